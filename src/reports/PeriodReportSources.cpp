/*
 * Builds the data behind the period reports: for each report one function takes the run's context
 * and returns a result made of single values and row sets, and a registration function ties each
 * of them to a source name. All but the newborn list, which reads its parameter itself, go through
 * onPeriod, which reads the period and puts in Days for the function's own lambda to work on. The
 * lambdas query admissions, stays or revocations, add derived columns or count in memory, and
 * store rows under set names and totals under value names.
 */
#include "reports/PeriodReportSources.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/Patient_Data_PeriodReports.h"
#include "reports/ReportSources.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <utility>

namespace reports {

namespace {

// The one way into a source of the period (openSource): the period read (readPeriod) with its day
// count N (0 for a first day after the last), then body on it. A period that reaches past the day
// the report runs is counted up to that day, whose census is the patients confined now: no midnight
// still to come is counted (the header keeps the dates passed).
report::SourceResult onPeriod(const report::SourceContext& ctx,
                              const std::function<void(const census::Period&, report::SourceResult&)>& body)
{
    // Days is put in after the period is cut to the run day, so it matches the period that body
    // gets: 1 to 31 March, run on 10 March, is counted over 10 days. When readPeriod yields
    // nothing, the empty optional is passed on and no Days is set.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) {
        std::optional<census::Period> p = readPeriod(c, r);
        if (p) {
            p = p->countedTo(runDay(c));
            r.values.insert(QStringLiteral("Days"), p->days());
        }
        return p;
    };
    return openSource(ctx, read, body);
}

// Gives admissions without a value a line of their own instead of an empty label. labelKey
// recognises exactly this text, so a label has to pass through here before its key is made; an
// empty one would get the key "0" and sort first.
QString orNone(const QString& label)
{
    return label.isEmpty() ? PeriodText::None : label;
}

// A text sort key that puts "(none)" after every label.
QString labelKey(const QString& label)
{
    // "Surgery" becomes "0SURGERY" and the none label "1". The leading digit outranks whatever the
    // label begins with, and the capitals make the order ignore case.
    return label == PeriodText::None ? QStringLiteral("1") : QStringLiteral("0") + label.toUpper();
}

// The moment the run counts as now: the context's when it holds a valid one, else the one
// db::serverNow gives for the connection.
QDateTime runMoment(const report::SourceContext& ctx)
{
    return ctx.now.isValid() ? ctx.now : db::serverNow(ctx.db);
}

// The field comes as a pointer to member, so one loop serves all the sums. The adding is done in
// Money, and the callers turn only the finished sum into a double.
Money sumOf(const QList<census::AccountFigures>& figures, Money census::AccountFigures::*field)
{
    Money m;
    for (const census::AccountFigures& f : figures)
        m += f.*field;
    return m;
}

// The accounts of the admissions a clause selects, as the account status sums them.
QHash<QString, census::AccountFigures> accountsOf(const QSqlDatabase& db, const census::Clause& where)
{
    // The condition is reused in a subquery that picks the admission numbers, so it has to be
    // written for tbPatient under the alias P, and its bound values travel with it. Given the
    // clause that read a report's rows, this returns figures for the same admissions.
    return census::accountFigures(
        db, {QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE ") + where.sql, where.params});
}

} // namespace

void registerPeriodReportSources()
{
    using namespace PeriodSourceName;
    report::registerSource(TypeOfAdmissionSummary, typeOfAdmissionSummary);
    report::registerSource(WalkIn, walkIn);
    report::registerSource(RevokeDischarges, revokeDischarges);
    report::registerSource(Absconded, absconded);
    report::registerSource(TransferredToOtherHospital, transferredToOtherHospital);
    report::registerSource(AdmissionLogbookByPeriod, admissionLogbookByPeriod);
    report::registerSource(NewbornAdmissions, newbornAdmissions);
    report::registerSource(HmoLoaMonitoring, hmoLoaMonitoring);
    report::registerSource(StatisticsByStation, statisticsByStation);
    report::registerSource(DoctorPatientLoad, doctorPatientLoad);
    report::registerSource(RevokedAdmissions, revokedAdmissions);
    report::registerSource(PackageCensus, packageCensus);
    report::registerSource(AdmissionSummaryByRange, admissionSummaryByRange);
    report::registerSource(AdmittingDoctors, admittingDoctors);
    report::registerSource(CensusByService, censusByService);
}

// ---- TypeOfAdmissionSummary.rpt ----

report::SourceResult typeOfAdmissionSummary(const report::SourceContext& ctx)
{
    // Counts each admission twice under its type, once by source and once as new or old. A type
    // with 3 admissions from the ER, 1 from the OPD and 1 direct has a total of 5, and its new and
    // old add up to 5 as well.
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const report::RowSet admissions = admittedInOrder(ctx, p, census::Detail::Common);
        struct Line {
            int er = 0, opd = 0, direct = 0, isNew = 0, old = 0;
            int total() const { return er + opd + direct; }
        };
        QMap<QString, Line> byType;
        const auto type = columnOf(admissions, QStringLiteral("AdmissionType"));
        const auto source = columnOf(admissions, QStringLiteral("Source"));
        const auto isNew = columnOf(admissions, QStringLiteral("IsNew"));
        for (int i = 0; i < admissions.rows.size(); ++i) {
            Line& l = byType[orNone(type(i).toString())];
            const QString from = source(i).toString();
            // Direct is the remainder: whatever is neither ER nor OPD lands there, which keeps
            // total() equal to the number of admissions of the type.
            ++(from == u"ER" ? l.er : (from == u"OPD" ? l.opd : l.direct));
            ++(isNew(i).toBool() ? l.isNew : l.old);
        }
        const int all = int(admissions.rows.size());
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("AdmissionType"), QStringLiteral("SortKey"), QStringLiteral("ER"),
                        QStringLiteral("OPD"),           QStringLiteral("Direct"),  QStringLiteral("Total"),
                        QStringLiteral("New"),           QStringLiteral("Old"),     QStringLiteral("Percent")};
        for (auto it = byType.cbegin(); it != byType.cend(); ++it)
            rows.rows.append(QVariantList{it.key(), labelKey(it.key()), it->er, it->opd, it->direct, it->total(),
                                          it->isNew, it->old, percentValue(it->total(), all)});
        census::putAdmissionCounts(r.values, admissions);
        r.values.insert(QStringLiteral("TotalPercent"), percentValue(all, all));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- WalkIn.rpt ----

report::SourceResult walkIn(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // ER hand-overs are left out: the walk-ins (direct to room) and the admissions from an
        // out-patient visit that was not the emergency room's.
        report::RowSet admissions =
            admittedInOrder(ctx, p, census::Detail::Full, census::sourceOfAdmission() + QStringLiteral(" <> 'ER'"));
        // With the ER left out by the condition, one flag tells the two groups apart: what is not
        // OPD is a walk-in and gets order 1, and OPD follows with 2.
        const auto opd = columnOf(admissions, QStringLiteral("IsOPD"));
        const auto visit = columnOf(admissions, QStringLiteral("OPDIDNum"));
        census::addColumn(admissions, QStringLiteral("SourceGroup"),
                          [&](int i) { return opd(i).toBool() ? PeriodText::OpdGroup : PeriodText::WalkInGroup; });
        census::addColumn(admissions, QStringLiteral("SourceOrder"), [&](int i) { return opd(i).toBool() ? 2 : 1; });
        census::addColumn(admissions, QStringLiteral("OPDVisit"),
                          [&](int i) { return opd(i).toBool() ? visit(i) : QVariant(); });
        putAdmissionList(r, admissions);
    });
}

// ---- RevokeDischarges.rpt, ListOfRevokeAdmission.rpt ----

namespace {

// A list of what was revoked in the period, read by one statement whose condition ends on its revoke
// date's bounds ("… >= ? AND … < ?", bound here to the period): each row made into a line by lineOf,
// the lines in set "rows" and their count in the value countName.
report::SourceResult revokedInPeriod(const report::SourceContext& ctx, const QStringList& columns, const QString& sql,
                                     const QString& countName,
                                     const std::function<QVariantList(const QSqlQuery&)>& lineOf)
{
    // sql must carry exactly two placeholders, for the start and the end in that order, and its
    // "<" excludes the end. lineOf is called with the query standing on a row and has to return
    // the values in the order of columns.
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        report::RowSet rows;
        rows.columns = columns;
        // An empty period skips the query but still leaves a set with its columns and a count of
        // 0, so the report finds both.
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            QSqlQuery q = db::exec(ctx.db, sql, {db::toDb(p.start()), db::toDb(p.end())});
            while (q.next())
                rows.rows.append(lineOf(q));
        }
        r.values.insert(countName, int(rows.rows.size()));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

} // namespace

// Starts from the revoke records, so an admission whose discharge was revoked twice in the period
// gives two rows, told apart by ID. The inner join drops a revocation whose admission is not in
// tbPatient; the other joins are outer, so a missing clerk, result or master record leaves the row
// in place.
report::SourceResult revokeDischarges(const report::SourceContext& ctx)
{
    // The revoked discharges of admissions that still stand (a revoked admission never counts), with
    // the discharge as it was and the admission as it is now.
    return revokedInPeriod(
        ctx,
        QStringList{QStringLiteral("RevokeDate"),     QStringLiteral("IDNum"),     QStringLiteral("PatientName"),
                    QStringLiteral("DcrDate"),        QStringLiteral("Result"),    QStringLiteral("Disposition"),
                    QStringLiteral("DischargedBy"),   QStringLiteral("RevokedBy"), QStringLiteral("PresentStatus"),
                    QStringLiteral("PresentDcrDate"), QStringLiteral("ID")},
        QStringLiteral("SELECT RD.ID, RD.IDNum, RD.DcrDate, RD.ResultID, RS.Result, RD.DispositionID, DS.Disposition, "
                       "RD.DischargeClerk, U1.EmployeeID, U1.LastName, U1.FirstName, RD.RevokeDate, RD.RevokedBy, "
                       "U2.EmployeeID, U2.LastName, U2.FirstName, P.DcrDate, M.LastName, M.FirstName, M.MiddleName, ") +
            Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                              QStringLiteral("P.HospNum")) +
            QStringLiteral(" FROM Patient_Data.tbPatient_RevokeDischarge RD "
                           "JOIN Patient_Data.tbPatient P ON P.IDNum = RD.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                           "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbAdmResult RS ON RS.ResultID = RD.ResultID "
                           "LEFT OUTER JOIN Patient_Data.tbAdmDisposition DS ON DS.DispositionID = RD.DispositionID "
                           "LEFT OUTER JOIN Password.tbPasswordMain U1 ON U1.EmployeeID = RD.DischargeClerk "
                           "LEFT OUTER JOIN Password.tbPasswordMain U2 ON U2.EmployeeID = RD.RevokedBy "
                           "WHERE RD.RevokeDate >= ? AND RD.RevokeDate < ?"),
        QStringLiteral("RevokedDischarges"), [](const QSqlQuery& q) {
            // The numbers are positions in the select list above, so a column inserted there moves
            // those after it. Positions 2 to 10 describe the discharge that was revoked, 11 to 15
            // the revocation, and 16 is the discharge date the admission has now.
            const auto text = [&q](int i) { return db::trimmedText(q.value(i)); };
            const auto orCode = [&](int description, int code) {
                const QString d = text(description);
                return d.isEmpty() ? text(code) : d;
            };
            // A valid date means that a discharge stands now: one of 3 March, revoked on the 4th
            // and followed by another on the 6th, shows the 3rd in DcrDate and the 6th in
            // PresentDcrDate. Without one the patient is shown as confined and PresentDcrDate
            // stays null.
            const QDateTime present = db::fromDb(q.value(16));
            return QVariantList{
                db::fromDb(q.value(11)), text(1),
                census::patientName(text(17), text(18), text(19), q.value(20).toInt() == 1), db::fromDb(q.value(2)),
                orCode(4, 3), orCode(6, 5), census::userName(text(7), !q.value(8).isNull(), text(9), text(10)),
                census::userName(text(12), !q.value(13).isNull(), text(14), text(15)),
                present.isValid() ? PeriodText::Discharged + QLatin1Char(' ') + census::dateText(present.date())
                                  : PeriodText::Confined,
                present.isValid() ? QVariant(present) : QVariant(), q.value(0).toLongLong()};
        });
}

// ---- Absconded.rpt, TransfertoOtherHospital.rpt ----

namespace {

enum class DischargeKind { Absconded, TransferredOut };

// Serves both discharge lists. They differ in the condition on the disposition, and only the
// absconded list has its accounts read and gets the Balance column. The same clause selects the
// rows and the accounts, so both cover the same admissions.
report::SourceResult dischargesOfKind(const report::SourceContext& ctx, DischargeKind kind)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The disposition of the discharge record that stands decides.
        const census::Clause where = census::andAlso(
            census::dischargedIn(p),
            kind == DischargeKind::Absconded ? census::isAbsconded() : census::isTransferredToAnotherHospital());
        stopIfCancelled(ctx);
        report::RowSet discharges = census::admissionsInOrder(ctx.db, where, census::Detail::Full);
        stopIfCancelled(ctx);
        // Stays at its starting value for transfers, yet TotalBalance is put in for both kinds, so
        // the value exists whichever report asks.
        Money totalBalance;
        if (kind == DischargeKind::Absconded) {
            // What each still owes, as of the run.
            const QHash<QString, census::AccountFigures> accounts = accountsOf(ctx.db, where);
            const auto idNum = columnOf(discharges, QStringLiteral("IDNum"));
            // The total is gathered inside the column's callback, so it relies on one call per row
            // and is complete only once addColumn has returned. An admission without an entry in
            // accounts gets default figures.
            census::addColumn(discharges, QStringLiteral("Balance"), [&](int i) {
                const Money balance = accounts.value(idNum(i).toString()).balance;
                totalBalance += balance;
                return QVariant(balance.toDouble());
            });
        }
        r.sets.insert(QStringLiteral("rows"), discharges);
        r.values.insert(QStringLiteral("Discharges"), int(discharges.rows.size()));
        r.values.insert(QStringLiteral("TotalBalance"), totalBalance.toDouble());
    });
}

} // namespace

report::SourceResult absconded(const report::SourceContext& ctx)
{
    return dischargesOfKind(ctx, DischargeKind::Absconded);
}

report::SourceResult transferredToOtherHospital(const report::SourceContext& ctx)
{
    return dischargesOfKind(ctx, DischargeKind::TransferredOut);
}

// ---- AdmissionLogbookbyPeriod.rpt ----

report::SourceResult admissionLogbookByPeriod(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The rows come from census::logbookRows, which is given the names the report uses, and
        // not from the readers that the other admission lists share.
        const report::RowSet admissions = census::logbookRows(ctx.db, census::admittedIn(p), ctx.namesUsed);
        stopIfCancelled(ctx);
        putAdmissionList(r, admissions);
    });
}

// ---- NewBornAdmissionList.rpt ----

report::SourceResult newbornAdmissions(const report::SourceContext& ctx)
{
    // One parameter, a day or a period; one day, passed alone or as a period of one day, is a date.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) -> std::optional<census::Period> {
        // Reads pPeriod itself rather than through onPeriod, so this source puts in no Days and
        // does not cut the period to the run day: the dates reach the procedure as they were
        // passed.
        const QString passed = c.text(QStringLiteral("pPeriod")).trimmed();
        const std::optional<census::DateParameter> date = census::parseDateParameter(passed);
        // A text that is no date still goes into HeaderLine, so the header can show what was
        // passed beside the message. The empty optional says that there is no period to count.
        if (!date) {
            r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("Period: ") + passed);
            r.message = SourceText::InvalidReportDate;
            return std::nullopt;
        }
        const census::Period& p = date->period;
        r.values.insert(QStringLiteral("HeaderLine"),
                        p.from == p.to ? QStringLiteral("Date: ") + census::dateText(p.from)
                                       : periodLine(census::dateText(p.from), census::dateText(p.to)));
        return p;
    };
    return openSource(ctx, read, [&](const census::Period& p, report::SourceResult& r) {
        const report::RowSet rows = Patient_Data::sp_Adm_DailyAdmissionNewBorn(ctx.db, p.from, p.to);
        stopIfCancelled(ctx);
        r.values.insert(QStringLiteral("Newborns"), int(rows.rows.size()));
        // Male and Female are counted from their own flags instead of by subtraction, so a newborn
        // with neither flag set is in Newborns but in neither of these.
        r.values.insert(QStringLiteral("Male"), census::countOf(rows, QStringLiteral("IsMale")));
        r.values.insert(QStringLiteral("Female"), census::countOf(rows, QStringLiteral("IsFemale")));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- HMOLOAMonitoringSummary.rpt ----

report::SourceResult hmoLoaMonitoring(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The clause is kept because it is used twice, for the admissions and for their accounts,
        // and both reads have to cover the same patients of plan 'I'.
        const census::Clause where =
            census::andAlso(census::admittedIn(p), census::hospPlan() + QStringLiteral(" = 'I'"));
        stopIfCancelled(ctx);
        report::RowSet admissions = census::admissionsInOrder(ctx.db, where, census::Detail::Full);
        const QHash<QString, census::AccountFigures> accounts = accountsOf(ctx.db, where);
        stopIfCancelled(ctx);
        const auto account = columnOf(admissions, QStringLiteral("Account"));
        const auto dcrDate = columnOf(admissions, QStringLiteral("DcrDate"));
        const auto loaNumber = columnOf(admissions, QStringLiteral("HMONum"));
        const auto idNum = columnOf(admissions, QStringLiteral("IDNum"));
        QList<census::AccountFigures> figures;
        // Puts the figures in row order, one for each admission, with default figures where
        // accounts has none. The columns below depend on figures.at(i) belonging to row i, so no
        // row may be added, dropped or moved after this.
        for (int i = 0; i < admissions.rows.size(); ++i)
            figures << accounts.value(idNum(i).toString());
        // HMONum alone decides: filled means a LOA on file, empty means none. LOA carries that as
        // text for printing and NoLOA as a flag that countOf adds up below.
        const auto hasLoa = [&](int i) { return !loaNumber(i).toString().isEmpty(); };
        census::addColumn(admissions, QStringLiteral("HMO"), [&](int i) {
            const QString hmo = account(i).toString();
            return hmo.isEmpty() ? PeriodText::NoHmoAccount : hmo;
        });
        // The text printed for a missing account could sort among the real names; this column, 0
        // with an account and 1 without, lets the report put those rows after them.
        census::addColumn(admissions, QStringLiteral("HMOOrder"),
                          [&](int i) { return account(i).toString().isEmpty() ? 1 : 0; });
        census::addColumn(admissions, QStringLiteral("DcrText"), [&](int i) {
            const QVariant dcr = dcrDate(i);
            return dcr.isNull() ? PeriodText::Confined : census::dateText(dcr.toDateTime().date());
        });
        census::addColumn(admissions, QStringLiteral("LOA"),
                          [&](int i) { return hasLoa(i) ? PeriodText::LoaOnFile : PeriodText::LoaNone; });
        census::addColumn(admissions, QStringLiteral("NoLOA"), [&](int i) { return !hasLoa(i); });
        census::addColumn(admissions, QStringLiteral("Charges"),
                          [&](int i) { return figures.at(i).charges.toDouble(); });
        census::addColumn(admissions, QStringLiteral("PF"), [&](int i) { return figures.at(i).pf.toDouble(); });
        census::addColumn(admissions, QStringLiteral("Deposits"),
                          [&](int i) { return figures.at(i).deposits.toDouble(); });
        census::addColumn(admissions, QStringLiteral("Payments"),
                          [&](int i) { return figures.at(i).payments.toDouble(); });
        // Added as Money before the change to double: deposits of 500.00 and payments of 250.00
        // show as 750.00. Balance, in contrast, is taken over as accountFigures gives it and not
        // computed from these columns.
        census::addColumn(admissions, QStringLiteral("DepositsPayments"),
                          [&](int i) { return (figures.at(i).deposits + figures.at(i).payments).toDouble(); });
        census::addColumn(admissions, QStringLiteral("Balance"),
                          [&](int i) { return figures.at(i).balance.toDouble(); });
        r.sets.insert(QStringLiteral("rows"), admissions);
        r.values.insert(QStringLiteral("Patients"), int(admissions.rows.size()));
        r.values.insert(QStringLiteral("WithoutLOA"), census::countOf(admissions, QStringLiteral("NoLOA")));
        r.values.insert(QStringLiteral("TotalCharges"), sumOf(figures, &census::AccountFigures::charges).toDouble());
        r.values.insert(QStringLiteral("TotalPF"), sumOf(figures, &census::AccountFigures::pf).toDouble());
        r.values.insert(QStringLiteral("TotalDepositsPayments"), (sumOf(figures, &census::AccountFigures::deposits) +
                                                                  sumOf(figures, &census::AccountFigures::payments))
                                                                     .toDouble());
        r.values.insert(QStringLiteral("TotalBalance"), sumOf(figures, &census::AccountFigures::balance).toDouble());
    });
}

// ---- StatisticsByStation.rpt ----

report::SourceResult statisticsByStation(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The divisor for the daily census and the occupancy. It belongs to the period already cut
        // to the run day, so a month still running is measured over the days it has had.
        const int days = p.days();
        const census::RoomFile rooms = census::readRoomFile(ctx.db);
        const QVector<census::Stay> stays = census::readStays(ctx.db, p);
        stopIfCancelled(ctx);

        // Newborns are out of every station line (bassinets are not beds); they have a line of their own.
        QVector<census::Stay> patients;
        QVector<census::Stay> newborns;
        // Each stay goes to exactly one of the two lists. Splitting them before the movements are
        // worked out is what keeps the newborns out of the station lines and the totals.
        for (const census::Stay& s : stays)
            (s.newborn ? newborns : patients).append(s);
        // This function decides what counts as a place. For the patients it is the station of the
        // room; for the newborns below it is one empty name whatever the room, which gathers all
        // their figures under a single key.
        const census::PlaceOfRoom stationOf = [&rooms](const QString& room) { return rooms.stationOf(room); };
        const QHash<QString, census::Movements> byStation = census::movementsByPlace(patients, p, stationOf);
        const census::Movements ofNewborns =
            census::movementsByPlace(newborns, p, [](const QString&) { return QString(); }).value(QString());

        // The stations with beds, and any other place a patient was (a room not on file).
        QSet<QString> stations;
        // A station with beds is listed even when nobody stayed there, and one without beds only
        // when byStation has figures for it. The set keeps a station found both ways from being
        // listed twice.
        for (auto it = rooms.stations.cbegin(); it != rooms.stations.cend(); ++it)
            if (rooms.bedsOfStation(it.key()) > 0)
                stations.insert(it.key());
        for (auto it = byStation.cbegin(); it != byStation.cend(); ++it)
            stations.insert(it.key());
        struct Line {
            QString label;
            QString id;
        };
        QVector<Line> lines;
        // An empty id gets the NoStation label; any other shows the station's name, or the id
        // itself when the station is not on file.
        for (const QString& id : stations)
            lines.append({id.isEmpty() ? PeriodText::NoStation : rooms.stations.value(id, id), id});
        std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            if (a.id.isEmpty() != b.id.isEmpty())
                return b.id.isEmpty(); // the stays without a station last
            // Names are compared without regard to case, and the id settles equal names. A QSet
            // gives its members in no fixed order, so without this second step two stations of one
            // name could change places between runs.
            const int c = QString::compare(a.label, b.label, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.id < b.id;
        });

        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("Station"),    QStringLiteral("StationID"),   QStringLiteral("Beds"),
                        QStringLiteral("Admissions"), QStringLiteral("TransfersIn"), QStringLiteral("TransfersOut"),
                        QStringLiteral("Discharged"), QStringLiteral("Deaths"),      QStringLiteral("PatientDays"),
                        QStringLiteral("ADC"),        QStringLiteral("BOR"),         QStringLiteral("ALOS"),
                        QStringLiteral("IsNewborn")};
        census::Movements total;
        int totalBeds = 0;
        for (const Line& l : lines) {
            const census::Movements m = byStation.value(l.id);
            const int b = rooms.bedsOfStation(l.id);
            total += m;
            totalBeds += b;
            rows.rows.append(
                QVariantList{l.label, l.id, b, m.admissions, m.transfersIn, m.transfersOut, m.dischargedAlive, m.deaths,
                             m.patientDays, census::figureValue(census::averageDailyCensus(m.patientDays, days)),
                             census::figureValue(census::bedOccupancyRate(m.patientDays, b, days)),
                             census::figureValue(census::averageLengthOfStay(m.lengthsOfStay, m.discharges())), false});
        }
        // The null cells mark figures that are not given for newborns; a 0 would read as no beds
        // or no transfers. The line is appended after the loop, so it does not enter total, and
        // IsNewborn lets the report set it apart.
        rows.rows.append(QVariantList{PeriodText::Newborns, QString(), QVariant(), ofNewborns.admissions, QVariant(),
                                      QVariant(), ofNewborns.dischargedAlive, ofNewborns.deaths, ofNewborns.patientDays,
                                      QVariant(), QVariant(), QVariant(), true});
        r.sets.insert(QStringLiteral("rows"), rows);

        // The hospital without its newborns: a transfer between stations is in one and out of another.
        r.values.insert(QStringLiteral("TotalBeds"), totalBeds);
        r.values.insert(QStringLiteral("TotalAdmissions"), total.admissions);
        r.values.insert(QStringLiteral("TotalTransfersIn"), total.transfersIn);
        r.values.insert(QStringLiteral("TotalTransfersOut"), total.transfersOut);
        r.values.insert(QStringLiteral("TotalDischarged"), total.dischargedAlive);
        r.values.insert(QStringLiteral("TotalDeaths"), total.deaths);
        r.values.insert(QStringLiteral("TotalPatientDays"), total.patientDays);
        // The hospital's rates are worked out from summed parts, not from the stations' rates. For
        // the occupancy, 150 patient-days on 10 beds and 810 on 30 go in as 960 patient-days on 40
        // beds; averaging the two rates would give both stations equal weight.
        r.values.insert(QStringLiteral("TotalADC"),
                        census::figureValue(census::averageDailyCensus(total.patientDays, days)));
        r.values.insert(QStringLiteral("TotalBOR"),
                        census::figureValue(census::bedOccupancyRate(total.patientDays, totalBeds, days)));
        r.values.insert(QStringLiteral("TotalALOS"),
                        census::figureValue(census::averageLengthOfStay(total.lengthsOfStay, total.discharges())));
    });
}

// ---- DoctorPatientLoadByPeriod.rpt ----

report::SourceResult doctorPatientLoad(const report::SourceContext& ctx)
{
    // Gathers sets of admission numbers for each doctor code, then counts the sets. A set holds a
    // number once, so a doctor entered in two slots of one admission is not counted twice; a
    // person admitted twice has two numbers and counts as two.
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        struct Stay {
            QDateTime adm, dcr;
        };
        struct Load {
            QString name;
            QSet<QString> patients, first, other;
        };
        QHash<QString, Stay> stays;
        QHash<QString, Load> loads;
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            // The admissions confined during the period with the doctors of their five attending slots,
            // one row each; a row per doctor and admission is made of it here.
            const census::Clause during = census::confinedDuringRows(
                ctx.db, p,
                QStringLiteral("P.IDNum, P.AdmDate, P.DcrDate, P.AttendingDr1, P.AttendingDr2, P.AttendingDr3, "
                               "P.AttendingDr4, P.AttendingDr5"));
            QString names;
            QString joins;
            // Each slot gets its own join, D1 to D5, and its four name columns are added in slot
            // order, which the position arithmetic below counts on. arg() puts the slot number in
            // place of each %1.
            for (int slot = 1; slot <= 5; ++slot) {
                names += QStringLiteral(", D%1.DoctorID, D%1.LastName, D%1.FirstName, D%1.MiddleName").arg(slot);
                joins += QStringLiteral(" LEFT OUTER JOIN Build_File.tbCoDoctor D%1 ON D%1.DoctorID = X.AttendingDr%1")
                             .arg(slot);
            }
            // Read as the rows come: a doctor's name is taken only where the doctor is first met.
            db::Rows q =
                db::read(ctx.db,
                         QStringLiteral("SELECT X.IDNum, X.AdmDate, X.DcrDate, X.AttendingDr1, X.AttendingDr2, "
                                        "X.AttendingDr3, X.AttendingDr4, X.AttendingDr5") +
                             names + QStringLiteral(" FROM (") + during.sql + QStringLiteral(") X") + joins,
                         during.params);
            while (q.next()) {
                const QString idNum = q.value(0).toString();
                // Positions 3 to 7 hold the doctor codes, and from 8 on each slot has four
                // columns: slot 3 has its code at 5 and its doctor at 16 to 19. An empty slot is
                // skipped.
                for (int slot = 1; slot <= 5; ++slot) {
                    const QString code = q.text(2 + slot);
                    if (code.isEmpty())
                        continue;
                    const int name = 8 + (slot - 1) * 4; // the slot's doctor: found, last, first, middle
                    // The dates are kept once per admission, however many doctors it has. This
                    // comes after the test for an empty code, so an admission without any doctor
                    // is in neither stays nor the totals.
                    if (!stays.contains(idNum))
                        stays.insert(idNum, {db::fromDb(q.value(1)), db::fromDb(q.value(2))});
                    Load& l = loads[code];
                    if (l.name.isEmpty())
                        l.name = census::doctorName(code, !q.isNull(name), db::textOf(q.value(name + 1)),
                                                    db::textOf(q.value(name + 2)), db::textOf(q.value(name + 3)));
                    l.patients.insert(idNum);
                    (slot == 1 ? l.first : l.other).insert(idNum);
                }
            }
        }
        // A patient counts once per doctor: as attending 1 where the doctor holds that slot, else as
        // co-attending.
        const auto figures = [&](const QSet<QString>& patients) {
            int admitted = 0, discharged = 0;
            qint64 pd = 0;
            for (const QString& id : patients) {
                // The id is always found, because it went into stays before it went into a
                // doctor's set. Admitted and discharged ask whether the date lies in the period,
                // so a patient who came before it and left after it counts in neither but can
                // still have patient-days.
                const Stay& s = stays[id];
                admitted += p.contains(s.adm.date()) ? 1 : 0;
                discharged += s.dcr.isValid() && p.contains(s.dcr.date()) ? 1 : 0;
                pd += census::patientDays(s.adm, s.dcr, p);
            }
            return std::tuple{admitted, discharged, pd};
        };
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("Doctor"),     QStringLiteral("DoctorID"),    QStringLiteral("Patients"),
                        QStringLiteral("Attending1"), QStringLiteral("CoAttending"), QStringLiteral("Admitted"),
                        QStringLiteral("Discharged"), QStringLiteral("PatientDays")};
        QSet<QString> all, allFirst, allOther;
        for (auto it = loads.cbegin(); it != loads.cend(); ++it) {
            // Takes out the admissions where the doctor is attending 1 as well, so Attending1 and
            // CoAttending add up to Patients.
            const QSet<QString> other = it->other - it->first;
            const auto [admitted, discharged, pd] = figures(it->patients);
            rows.rows.append(QVariantList{it->name, it.key(), int(it->patients.size()), int(it->first.size()),
                                          int(other.size()), admitted, discharged, pd});
            // The totals are unions, not sums of the lines. One admission with doctor A in slot 1
            // and doctor B in slot 2 is a patient on both lines but 1 in TotalPatients. It is also
            // 1 in TotalAttending1 and 1 in TotalCoAttending, so those two need not add up to
            // TotalPatients.
            all += it->patients;
            allFirst += it->first;
            allOther += other;
        }
        const auto [admitted, discharged, pd] = figures(all);
        r.values.insert(QStringLiteral("TotalPatients"), int(all.size()));
        r.values.insert(QStringLiteral("TotalAttending1"), int(allFirst.size()));
        r.values.insert(QStringLiteral("TotalCoAttending"), int(allOther.size()));
        r.values.insert(QStringLiteral("TotalAdmitted"), admitted);
        r.values.insert(QStringLiteral("TotalDischarged"), discharged);
        r.values.insert(QStringLiteral("TotalPatientDays"), pd);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- ListOfRevokeAdmission.rpt ----

report::SourceResult revokedAdmissions(const report::SourceContext& ctx)
{
    // The revoked admissions as they were taken out, with the remarks of the report of revoked
    // admissions.
    return revokedInPeriod(
        ctx,
        QStringList{QStringLiteral("RevokeDate"),  QStringLiteral("IDNum"),       QStringLiteral("HospNum"),
                    QStringLiteral("PatientName"), QStringLiteral("AdmDate"),     QStringLiteral("RoomID"),
                    QStringLiteral("Service"),     QStringLiteral("AttendingDr"), QStringLiteral("Clerk"),
                    QStringLiteral("RevokedBy"),   QStringLiteral("Remarks")},
        QStringLiteral("SELECT RV.IDNum, RV.HospNum, RV.AdmDate, RV.RoomID, RV.ServiceID, SV.Service, "
                       "RV.AttendingDr1, D.DoctorID, D.LastName, D.FirstName, D.MiddleName, RV.AdmittingClerk, "
                       "U1.EmployeeID, U1.LastName, U1.FirstName, RV.RevokeDate, RV.RevokedBy, U2.EmployeeID, "
                       "U2.LastName, U2.FirstName, RR.Remarks, M.LastName, M.FirstName, M.MiddleName, ") +
            Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                              QStringLiteral("RV.HospNum")) +
            QStringLiteral(" FROM Patient_Data.tbPatient_Revoke RV "
                           "LEFT OUTER JOIN Patient_Data.tbpatient_Revoke_Report RR ON RR.IDNum = RV.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = RV.HospNum "
                           "LEFT OUTER JOIN Patient_Data.tbPatient2_Revoke P2 ON P2.IDNum = RV.IDNum "
                           "LEFT OUTER JOIN Build_File.tbCoService SV ON SV.ServiceID = RV.ServiceID "
                           "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = RV.AttendingDr1 "
                           "LEFT OUTER JOIN Password.tbPasswordMain U1 ON U1.EmployeeID = RV.AdmittingClerk "
                           "LEFT OUTER JOIN Password.tbPasswordMain U2 ON U2.EmployeeID = RV.RevokedBy "
                           "WHERE RV.RevokeDate >= ? AND RV.RevokeDate < ?"),
        QStringLiteral("RevokedAdmissions"), [](const QSqlQuery& q) {
            // The positions follow the select list above: 6 to 10 for the doctor, 11 to 14 for the
            // admitting clerk, 15 for the revoke date and 16 to 19 for who revoked. The stay
            // itself is read from the revoke tables; tbMaster gives only the patient's name.
            const auto text = [&q](int i) { return db::trimmedText(q.value(i)); };
            const QString service = text(5);
            // A joined key that is not null, at 7, 12 or 17, shows that the code was found in its
            // table. It is passed along with the stored code, so the name helpers can tell an
            // unknown code from a known one.
            return QVariantList{db::fromDb(q.value(15)), text(0), text(1),
                                census::patientName(text(21), text(22), text(23), q.value(24).toInt() == 1),
                                db::fromDb(q.value(2)), text(3), service.isEmpty() ? text(4) : service,
                                census::doctorName(text(6), !q.value(7).isNull(), text(8), text(9), text(10)),
                                census::userName(text(11), !q.value(12).isNull(), text(13), text(14)),
                                census::userName(text(16), !q.value(17).isNull(), text(18), text(19)), text(20)};
        });
}

// ---- rptPackageCensusReport.rpt ----

report::SourceResult packageCensus(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // P is the admission in the query that admittedInOrder builds, so the condition works only
        // inside it; the alias XK keeps the subquery's own table apart. Null and blank package ids
        // both count as no package.
        report::RowSet admissions =
            admittedInOrder(ctx, p, census::Detail::Full,
                            QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbPatient2 XK WHERE "
                                           "XK.IDNum = P.IDNum AND TRIM(COALESCE(XK.PackageID, '')) <> '')"));
        // A stay's length when it is over, else its days so far.
        const QDate today = runMoment(ctx).date();
        const auto admDate = columnOf(admissions, QStringLiteral("AdmDate"));
        const auto los = columnOf(admissions, QStringLiteral("LOS"));
        // While LOS is null the days are counted to the date of the run, not to the end of the
        // period, so the same period run a day later can show a higher figure.
        census::addColumn(admissions, QStringLiteral("LOSDays"), [&](int i) {
            return los(i).isNull() ? census::censusDays(admDate(i).toDateTime(), today) : los(i).toInt();
        });
        putAdmissionList(r, admissions);
    });
}

// ---- Admission_SummaryByRange.rpt ----

report::SourceResult admissionSummaryByRange(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const report::RowSet admissions = admittedInOrder(ctx, p, census::Detail::Common);
        const int all = int(admissions.rows.size());
        struct Count {
            int isNew = 0, old = 0;
        };
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Dimension"), QStringLiteral("DimensionOrder"),
                                   QStringLiteral("Label"),     QStringLiteral("SortKey"),
                                   QStringLiteral("New"),       QStringLiteral("Old"),
                                   QStringLiteral("Total"),     QStringLiteral("Percent"),
                                   QStringLiteral("Style")};
        // A dimension's values, then its total line (printed bold, after them): the sum of its rows,
        // which is the period's admissions.
        Count dimensionTotal;
        // Besides writing the line it adds to dimensionTotal, so the lines of one dimension have
        // to be appended together and closed before the next begins.
        const auto append = [&](const QString& dimension, int order, const QString& label, const QString& key,
                                const Count& c) {
            rows.rows.append(QVariantList{dimension, order, label, key, c.isNew, c.old, c.isNew + c.old,
                                          percentValue(c.isNew + c.old, all), QString()});
            dimensionTotal.isNew += c.isNew;
            dimensionTotal.old += c.old;
        };
        const auto closeDimension = [&](const QString& dimension, int order) {
            // exchange takes the sum and sets it back to zero in one step, ready for the next
            // dimension. The key "2" sorts after both forms of label key, "0..." and "1".
            const Count c = std::exchange(dimensionTotal, Count());
            rows.rows.append(QVariantList{dimension, order, QStringLiteral("Total"), QStringLiteral("2"), c.isNew,
                                          c.old, c.isNew + c.old, percentValue(c.isNew + c.old, all),
                                          QStringLiteral("total")});
        };
        // Each admission is counted once in each dimension, under the value it has there.
        const auto field = [&admissions](const char* name) {
            // The accessor is captured by value because the returned function outlives this call;
            // a reference to it would dangle.
            const auto value = columnOf(admissions, QLatin1String(name));
            return [value](int i) { return value(i).toString(); };
        };
        const auto isNew = columnOf(admissions, QStringLiteral("IsNew"));
        const auto isPhilHealth = columnOf(admissions, QStringLiteral("IsPHIC"));
        // The place in this list becomes DimensionOrder, 1 to 7, and "By Date" follows as 8, so
        // moving an entry also changes its order number.
        const QVector<QPair<QString, std::function<QString(int)>>> dimensions{
            {QStringLiteral("By Station"), field("Station")},
            {QStringLiteral("By Service"), field("Service")},
            {QStringLiteral("By Admission Type"), field("AdmissionType")},
            {QStringLiteral("By Hospitalization Plan"), field("Plan")},
            {QStringLiteral("By Source"), field("Source")},
            {QStringLiteral("By PhilHealth"),
             [&](int i) {
                 return isPhilHealth(i).toBool() ? QStringLiteral("PhilHealth") : QStringLiteral("Non-PhilHealth");
             }},
            {QStringLiteral("By Patient Class"), field("PatientClassName")}};
        for (int d = 0; d < dimensions.size(); ++d) {
            QMap<QString, Count> counts;
            for (int i = 0; i < admissions.rows.size(); ++i) {
                // Admissions without a value are gathered under the none label; dropping them
                // would leave the Total short of the period's admissions. Of 10 admissions, 6 in
                // one station and 4 in none, the lines show 6 and 4 and the Total 10.
                Count& c = counts[orNone(dimensions.at(d).second(i))];
                ++(isNew(i).toBool() ? c.isNew : c.old);
            }
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                append(dimensions.at(d).first, d + 1, it.key(), labelKey(it.key()), it.value());
            closeDimension(dimensions.at(d).first, d + 1);
        }
        // Every day of the period, with or without admissions.
        QHash<QDate, Count> byDay;
        const auto admDay = columnOf(admissions, QStringLiteral("AdmDay"));
        for (int i = 0; i < admissions.rows.size(); ++i) {
            Count& c = byDay[admDay(i).toDate()];
            ++(isNew(i).toBool() ? c.isNew : c.old);
        }
        // value() gives a day without admissions a zero count, which is what makes it appear. The
        // key uses the ISO date, whose text order is the order of the days, while the label has
        // the printed form. An empty period writes no day, only the Total line.
        for (QDate day = p.from; !p.isEmpty() && day <= p.to; day = day.addDays(1))
            append(QStringLiteral("By Date"), int(dimensions.size()) + 1, census::dateText(day),
                   QStringLiteral("0") + day.toString(Qt::ISODate), byDay.value(day));
        closeDimension(QStringLiteral("By Date"), int(dimensions.size()) + 1);
        r.sets.insert(QStringLiteral("rows"), rows);
        census::putAdmissionCounts(r.values, admissions);
        r.values.insert(QStringLiteral("TotalPercent"), percentValue(all, all));
    });
}

// ---- ListofAdmittingDoctor.rpt ----

report::SourceResult admittingDoctors(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The columns asked for are those the report names, those the admission counts need and
        // AdmittingDr, which this code reads itself whether or not the report shows it. The empty
        // braces stand for no further condition.
        report::RowSet admissions =
            admittedInOrder(ctx, p, census::Detail::Full, {},
                            census::neededWith(ctx.namesUsed, census::admissionCountColumns()
                                                                  << QStringLiteral("AdmittingDr")));
        struct Doctor {
            QString name;
            int admissions = 0;
        };
        // Keyed by code and not by name, so two doctors of the same name stay two lines.
        QMap<QString, Doctor> doctors; // by code, "" for none
        const auto code = columnOf(admissions, QStringLiteral("AdmittingDrID"));
        const auto admittingDr = columnOf(admissions, QStringLiteral("AdmittingDr"));
        const auto doctorOf = [&](int i) {
            return code(i).toString().isEmpty() ? PeriodText::None : admittingDr(i).toString();
        };
        for (int i = 0; i < admissions.rows.size(); ++i) {
            Doctor& d = doctors[code(i).toString()];
            d.name = doctorOf(i);
            ++d.admissions;
        }
        census::addColumn(admissions, QStringLiteral("Doctor"), doctorOf);
        // An empty code would sort before the others, so this flag, 1 without a doctor and 0 with
        // one, lets those admissions go to the end. The closing set carries the same flag, so both
        // sets can be ordered alike.
        census::addColumn(admissions, QStringLiteral("DoctorLast"),
                          [&](int i) { return code(i).toString().isEmpty() ? 1 : 0; });
        r.sets.insert(QStringLiteral("rows"), admissions);
        report::RowSet closing;
        closing.columns = QStringList{QStringLiteral("Doctor"), QStringLiteral("AdmittingDrID"),
                                      QStringLiteral("DoctorLast"), QStringLiteral("Admissions")};
        for (auto it = doctors.cbegin(); it != doctors.cend(); ++it)
            closing.rows.append(QVariantList{it->name, it.key(), it.key().isEmpty() ? 1 : 0, it->admissions});
        r.sets.insert(QStringLiteral("doctors"), closing);
        census::putAdmissionCounts(r.values, admissions);
    });
}

// ---- CensusByService.rpt ----

report::SourceResult censusByService(const report::SourceContext& ctx)
{
    return onPeriod(ctx, [&](const census::Period& p, report::SourceResult& r) {
        struct Line {
            int isNew = 0, returning = 0;
            qint64 patientDays = 0;
        };
        // Two reads add to this map: the period's admissions count as new or returning, and the
        // stays add patient-days. A patient admitted before the period gives only patient-days, so
        // a service can have days without an admission. Stays without patient-days are passed
        // over, so they do not create a line of zeros.
        QHash<QString, Line> byService; // by ServiceID
        QHash<QString, QString> names;
        // An empty period reads nothing; the newborns' line and the totals are still written, with
        // zeros in the counts.
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            const census::Clause admitted = census::admittedIn(p);
            db::Rows a = db::read(ctx.db,
                                   QStringLiteral("SELECT P.ServiceID, ") + census::newOld() +
                                       QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
                                   admitted.params);
            while (a.next()) {
                Line& l = byService[db::trimmedText(a.value(0))];
                ++(a.value(1).toString() == u"N" ? l.isNew : l.returning);
            }
            // Patient-days by the service stored with the admission.
            for (const census::Stay& s : census::readStays(ctx.db, p))
                if (const int pd = census::patientDays(s.admDate, s.dcrDate, p); pd > 0)
                    byService[s.serviceId].patientDays += pd;
            db::Rows n = db::read(ctx.db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
            while (n.next())
                names.insert(db::trimmedText(n.value(0)), db::trimmedText(n.value(1)));
            stopIfCancelled(ctx);
        }
        struct Row {
            QString label;
            QString id;
            Line line;
        };
        QVector<Row> services;
        Line newborns;
        for (auto it = byService.cbegin(); it != byService.cend(); ++it) {
            // Whatever isNewbornService accepts is folded into one line and kept out of the sorted
            // list, so that the line can be placed after the services.
            if (census::isNewbornService(it.key())) {
                newborns.isNew += it->isNew;
                newborns.returning += it->returning;
                newborns.patientDays += it->patientDays;
                continue;
            }
            const QString name = names.value(it.key());
            services.append({orNone(name.isEmpty() ? it.key() : name), it.key(), *it});
        }
        // labelKey keeps the none label last, and the id separates services of the same name,
        // since a QHash yields its entries in no fixed order.
        std::sort(services.begin(), services.end(), [](const Row& a, const Row& b) {
            const QString x = labelKey(a.label), y = labelKey(b.label);
            return x != y ? x < y : a.id < b.id;
        });
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("Service"),     QStringLiteral("ServiceID"), QStringLiteral("New"),
                        QStringLiteral("Returning"),   QStringLiteral("Total"),     QStringLiteral("PercentReturning"),
                        QStringLiteral("PatientDays"), QStringLiteral("IsNewborn")};
        Line total;
        // Writing a line also adds it to total, the newborns' line included, unlike in the station
        // statistics, where they stay out. PercentReturning is the share within the line, for
        // example 3 returning of 12 admissions.
        const auto append = [&](const QString& label, const QString& id, const Line& l, bool newborn) {
            const int all = l.isNew + l.returning;
            rows.rows.append(QVariantList{label, id, l.isNew, l.returning, all, percentValue(l.returning, all),
                                          l.patientDays, newborn});
            total.isNew += l.isNew;
            total.returning += l.returning;
            total.patientDays += l.patientDays;
        };
        for (const Row& s : services)
            append(s.label, s.id, s.line, false);
        append(PeriodText::Newborns, QStringLiteral("13"), newborns, true);
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("TotalNew"), total.isNew);
        r.values.insert(QStringLiteral("TotalReturning"), total.returning);
        r.values.insert(QStringLiteral("TotalAdmissions"), total.isNew + total.returning);
        // Worked out from the summed counts; averaging the lines' percentages would give a small
        // service the same weight as a large one.
        r.values.insert(QStringLiteral("TotalPercentReturning"),
                        percentValue(total.returning, total.isNew + total.returning));
        r.values.insert(QStringLiteral("TotalPatientDays"), total.patientDays);
    });
}

} // namespace reports
