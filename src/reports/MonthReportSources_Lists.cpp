// The month dialog's lists: the company admissions, the monthly admission logbook, the admissions of
// a patient type, the doctors' involvement, the discharges of PhilHealth members, the HMO and company
// patients in the hospital, the direct admissions and the HMO admissions.
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/DateReportSources.h"
#include "reports/MonthReportSources.h"
#include "reports/ReportSources.h"

#include <QLocale>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>
#include <functional>

namespace reports::months {

namespace {

// The admissions' own values of a few columns, by admission number, for the admissions a clause
// selects ("SELECT P.IDNum, <columns> FROM Patient_Data.tbPatient P <joins> WHERE <clause>").
QHash<QString, QVariantList> valuesOf(const QSqlDatabase& db, const QString& columns, const QString& joins,
                                      const census::Clause& where, int count)
{
    // Keyed by the trimmed admission number, so a caller looks values up by IDNum and needs no
    // common row order between this query and its list. A join that gives an admission several
    // rows leaves the last one read.
    QHash<QString, QVariantList> out;
    db::Rows q = db::read(db,
                           QStringLiteral("SELECT P.IDNum, ") + columns +
                               QStringLiteral(" FROM Patient_Data.tbPatient P ") + joins + QStringLiteral(" WHERE ") +
                               where.sql,
                           where.params);
    while (q.next()) {
        QVariantList values;
        // Column 0 is IDNum, so the caller's first column is q.value(1) and lands at index 0 of
        // the list. count must match the number of columns named in the select.
        for (int i = 1; i <= count; ++i)
            values << q.value(i);
        out.insert(db::trimmedText(q.value(0)), values);
    }
    return out;
}

// "CONFINED" for an admission still in the hospital, else its discharge date.
QString dischargeText(const QVariant& dcrDate)
{
    // Tested on the stored discharge date and not on the month's end: an admission of March
    // discharged on 2 April shows that April date, not "CONFINED".
    return dcrDate.isNull() ? MonthText::Confined : census::dateText(dcrDate.toDateTime().date());
}

} // namespace

// ---- rptAdmissionByCompany.rpt ----

report::SourceResult admissionByCompany(const report::SourceContext& ctx)
{
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The plan stored on the admission decides: a company account on a self-pay admission is not one.
        report::RowSet rows =
            admittedInOrder(ctx, p, census::Detail::Common, census::hospPlan() + QStringLiteral(" = 'C'"));
        const auto account = columnOf(rows, QStringLiteral("Account"));
        // A QMap iterates in ascending key order, which gives the companies set its order without
        // a sort; "(none)" comes before names that start with a letter.
        QMap<QString, int> byCompany;
        // The callback gives the column its value and tallies it in the same pass, so the tally
        // relies on one call per row. Accounts "A", "" and "A" give the column A, (none), A and
        // the counts (none) 1, A 2.
        census::addColumn(rows, QStringLiteral("Company"), [&](int i) {
            const QString company = account(i).toString().isEmpty() ? MonthText::None : account(i).toString();
            ++byCompany[company];
            return company;
        });
        report::RowSet companies;
        companies.columns = QStringList{QStringLiteral("Company"), QStringLiteral("Admissions")};
        // Built from the tally and therefore only after the Company column is filled; before that
        // the map is empty.
        for (auto it = byCompany.cbegin(); it != byCompany.cend(); ++it)
            companies.rows.append(QVariantList{it.key(), *it});
        r.sets.insert(QStringLiteral("rows"), rows);
        r.sets.insert(QStringLiteral("companies"), companies);
        census::putAdmissionCounts(r.values, rows);
    });
}

// ---- MonthlyAdmissionLogbook.rpt ----

report::SourceResult admissionLogbook(const report::SourceContext& ctx)
{
    // The month of its first day: the logbook is given no last day.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) -> std::optional<census::Period> {
        const QString from = c.text(QStringLiteral("pFrom")).trimmed();
        const std::optional<QDate> f = census::parseReportDate(from);
        // Set before the date is checked, so a month that cannot be read still has a header, with
        // pFrom as it was passed.
        r.values.insert(QStringLiteral("HeaderLine"), f ? monthHeading(*f) : MonthText::ForTheMonthOf + from);
        if (!f) {
            r.message = SourceText::InvalidReportDate;
            return std::nullopt;
        }
        // Goes back to the 1st, on to the next month's 1st, then back a day: 15 March 2024 gives 1
        // March, 1 April, 31 March, hence the period 15 to 31 March. Adding the month straight to
        // 31 January 2024 would clamp to 29 February, and a day less would end the period on 28
        // February.
        const census::Period p{*f, f->addDays(-(f->day() - 1)).addMonths(1).addDays(-1)};
        // Counted over the period from pFrom's own day, so a pFrom after the 1st gives fewer days
        // than the calendar month has.
        r.values.insert(QStringLiteral("Days"), p.days());
        return p;
    };
    // Passes its own reader to openSource where the other lists go through onMonth, because
    // readMonth also wants pTo.
    return openSource(ctx, read, [&](const census::Period& p, report::SourceResult& r) {
        const report::RowSet rows = census::logbookRows(ctx.db, census::admittedIn(p), ctx.namesUsed);
        stopIfCancelled(ctx);
        putAdmissionList(r, rows);
    });
}

// ---- MonthlyPatientCaseReport.rpt ----

report::SourceResult patientCaseReport(const report::SourceContext& ctx)
{
    // The daily report of the patient type over the month (its patient-days included), with the
    // month's header.
    report::SourceResult r = dates::patientCaseReport(ctx);
    // A scratch result: whatever readMonth writes, its message included, stays here, and just the
    // header and the day count are copied over. The message and sets of the daily report remain as
    // that report left them.
    report::SourceResult month;
    const std::optional<census::Period> p = readMonth(ctx, month);
    // Copied whether or not the month could be read, replacing the header the daily report may
    // have set.
    r.values.insert(QStringLiteral("HeaderLine"), month.values.value(QStringLiteral("HeaderLine")));
    if (p)
        r.values.insert(QStringLiteral("Days"), p->days());
    return r;
}

// ---- DoctorsInvolvement.rpt ----

report::SourceResult doctorsInvolvement(const report::SourceContext& ctx)
{
    // Works in three steps: the stored letters are read per admission, the doctor slots are read
    // and merged with them into rolesOf, and rolesOf is then turned into one row per doctor with a
    // count for each role.
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The roles the report counts, by the letters of the doctors' roles; C and F are both
        // co-management, any other letter is "Others".
        static const QStringList roleColumns{QStringLiteral("Attending"),        QStringLiteral("Admitting"),
                                             QStringLiteral("Referring"),        QStringLiteral("Surgeon"),
                                             QStringLiteral("Anesthesiologist"), QStringLiteral("CoManagement"),
                                             QStringLiteral("Visiting"),         QStringLiteral("Others")};
        // A letter's position in "PURSACV" is its column in roleColumns: P is 0 (Attending), S is
        // 3 (Surgeon), V is 6 (Visiting). The two orders must change together, as must the fixed 5
        // for F and 7 for Others.
        const auto roleIndex = [](const QString& letter) {
            static const QString letters = QStringLiteral("PURSACV");
            const QString l = letter.trimmed().toUpper();
            if (l == u"F")
                return 5;
            // The length test matters: indexOf finds an empty string at 0 and "UR" at 1, which
            // would count them as Attending and Admitting. With it both give -1 and go to Others.
            const int i = l.size() == 1 ? int(letters.indexOf(l)) : -1;
            return i >= 0 ? i : 7;
        };
        // The doctors of each admission: the role stored for the doctor on the admission
        // (tbAdmDoctor), else the roles of the slots the doctor fills. The roles of a doctor on an
        // admission are bits (1 << the role's column), one small value per pair instead of a set.
        QHash<QString, QHash<QString, quint8>> rolesOf; // doctor -> admission -> roles
        // With a first day after the last, rolesOf stays empty, and the code below then gives no
        // rows and totals of 0.
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            // Both queries use this one clause, so they select by the same condition. It is
            // written for the alias P, which is why the role query joins tbPatient under that
            // name.
            const census::Clause admitted = census::admittedIn(p);
            // The order carries meaning: indexes 0 to 4 are attending, 5 is admitting and 6 to 10
            // are referring. The fallback role below is chosen by these positions, so a slot added
            // or moved here needs that choice changed too.
            const QStringList slots{
                QStringLiteral("AttendingDr1"), QStringLiteral("AttendingDr2"), QStringLiteral("AttendingDr3"),
                QStringLiteral("AttendingDr4"), QStringLiteral("AttendingDr5"), QStringLiteral("AdmittingDr"),
                QStringLiteral("ReferringDr"),  QStringLiteral("ReferringDr2"), QStringLiteral("ReferringDr3"),
                QStringLiteral("ReferringDr4"), QStringLiteral("ReferringDr5")};
            // admission -> its doctors with their letters (a few each: a list, not a hash per admission)
            struct StoredRole {
                QString doctor;
                QString letter;
            };
            QHash<QString, QVector<StoredRole>> stored;
            db::Rows t =
                db::read(ctx.db,
                         QStringLiteral("SELECT T.IDNum, T.DoctorID, T.DoctorType FROM Patient_Data.tbAdmDoctor T "
                                        "JOIN Patient_Data.tbPatient P ON P.IDNum = T.IDNum WHERE ") +
                             admitted.sql,
                         admitted.params);
            while (t.next()) {
                // operator[] creates the empty list at an admission's first row. The reference is
                // good for this pass, since nothing else is inserted into stored before the next
                // lookup.
                QVector<StoredRole>& roles = stored[db::trimmedText(t.value(0))];
                const QString doctor = db::trimmedText(t.value(1));
                const QString letter = db::trimmedText(t.value(2));
                // A doctor stored twice on an admission keeps the last letter read.
                const auto same = std::find_if(roles.begin(), roles.end(),
                                               [&doctor](const StoredRole& r) { return r.doctor == doctor; });
                if (same != roles.end())
                    same->letter = letter;
                else
                    roles.append({doctor, letter});
            }
            // The "P." before the join covers the first slot and the separator the others:
            // "P.AttendingDr1, P.AttendingDr2, ...". Slot n is therefore result column 1 + n.
            db::Rows q = db::read(ctx.db,
                                   QStringLiteral("SELECT P.IDNum, P.") + slots.join(QStringLiteral(", P.")) +
                                       QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
                                   admitted.params);
            while (q.next()) {
                const QString idNum = db::trimmedText(q.value(0));
                // An admission without stored roles gives an empty list, and its doctors then take
                // the roles of their slots.
                const QVector<StoredRole> roles = stored.value(idNum);
                // An empty answer means either that the doctor has no stored role here or that the
                // stored letter is blank; both fall back to the slot.
                const auto letterOf = [&roles](const QString& doctor) {
                    for (const StoredRole& r : roles)
                        if (r.doctor == doctor)
                            return r.letter;
                    return QString();
                };
                // The doctors who fill a slot of this admission, kept so that the loop after the
                // slots adds just those named in tbAdmDoctor alone. Its inline room of 11 is the
                // number of slots.
                QVarLengthArray<QString, 11> seen;
                for (int slot = 0; slot < slots.size(); ++slot) {
                    const QString doctor = db::trimmedText(q.value(1 + slot));
                    if (doctor.isEmpty())
                        continue;
                    seen.append(doctor);
                    const QString letter = letterOf(doctor);
                    // A stored letter overrides the slot. A doctor in AttendingDr1 and ReferringDr
                    // without a letter gets bits 1 and 4, so 5, and counts in both columns; with
                    // the letter S both slots set bit 8, and the doctor counts once, as Surgeon.
                    // The OR keeps a repeated role from counting twice. Eight roles fill the
                    // quint8, so a ninth needs a wider type.
                    rolesOf[doctor][idNum] |= quint8(1u << (!letter.isEmpty() ? roleIndex(letter)
                                                                               : (slot < 5 ? 0 : (slot == 5 ? 1 : 2))));
                }
                // A doctor named only in the doctors' roles of the admission, with a role.
                for (const StoredRole& r : roles)
                    if (!seen.contains(r.doctor) && !r.doctor.isEmpty() && !r.letter.isEmpty())
                        rolesOf[r.doctor][idNum] |= quint8(1u << roleIndex(r.letter));
            }
            stopIfCancelled(ctx);
        }
        // The doctors' file is read whole and keyed by trimmed DoctorID, to match the trimmed keys
        // of rolesOf. The lists hold last, first and middle name at 0, 1 and 2.
        const QHash<QString, QVariantList> doctors = [&] {
            QHash<QString, QVariantList> out;
            db::Rows d = db::read(ctx.db, QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName "
                                                          "FROM Build_File.tbCoDoctor"));
            while (d.next())
                out.insert(db::trimmedText(d.value(0)),
                           {db::textOf(d.value(1)), db::textOf(d.value(2)), db::textOf(d.value(3))});
            return out;
        }();
        report::RowSet rows;
        // The rows below are filled by position and must keep this order: name, ID, the eight role
        // counts, then the admissions.
        rows.columns = QStringList{QStringLiteral("Doctor"), QStringLiteral("DoctorID")} + roleColumns +
                       QStringList{QStringLiteral("Admissions")};
        // Sums over doctors, so an admission with two attending doctors adds 2 to Attending here.
        QVector<int> totals(roleColumns.size(), 0);
        // A set, because an admission appears under each of its doctors: one with three doctors
        // adds three to the doctors' Admissions columns together but one to TotalAdmissions.
        QSet<QString> allAdmissions;
        for (auto it = rolesOf.cbegin(); it != rolesOf.cend(); ++it) {
            // A doctor who is not on file still gets a row: known is false, the name parts are
            // empty and the ID is passed on to doctorName.
            const auto found = doctors.constFind(it.key());
            const bool known = found != doctors.cend();
            QVariantList row{census::doctorName(it.key(), known, known ? found->at(0).toString() : QString(),
                                                known ? found->at(1).toString() : QString(),
                                                known ? found->at(2).toString() : QString()),
                             it.key()};
            QVector<int> counts(roleColumns.size(), 0);
            // Unpacks the bits into columns: a value of 5 adds one to Attending (1) and one to
            // Referring (4).
            for (auto a = it->cbegin(); a != it->cend(); ++a) {
                for (int role = 0; role < counts.size(); ++role)
                    if (*a & (1u << role))
                        ++counts[role];
                allAdmissions.insert(a.key());
            }
            for (int c = 0; c < counts.size(); ++c) {
                row << counts.at(c);
                totals[c] += counts.at(c);
            }
            // The number of distinct admissions, not the sum of the role counts: a doctor who is
            // both attending and referring on a single admission shows 1 in both columns and 1
            // here.
            row << int(it->size());
            rows.rows.append(row);
        }
        // Needed because a QHash iterates in no fixed order. DoctorID separates doctors of the
        // same name and keeps their order stable.
        census::sortRows(rows, {QStringLiteral("Doctor"), QStringLiteral("DoctorID")});
        r.sets.insert(QStringLiteral("rows"), rows);
        // Gives the values TotalAttending, TotalAdmitting and so on; renaming a role column
        // renames its total as well.
        for (int c = 0; c < roleColumns.size(); ++c)
            r.values.insert(QStringLiteral("Total") + roleColumns.at(c), totals.at(c));
        r.values.insert(QStringLiteral("TotalAdmissions"), int(allAdmissions.size()));
        r.values.insert(QStringLiteral("Doctors"), int(rows.rows.size()));
    });
}

// ---- MonthlyMonitoringOfPhicMember.rpt ----

report::SourceResult philHealthMembers(const report::SourceContext& ctx)
{
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // The month is decided by the discharge date here, so a patient admitted in an earlier
        // month is included.
        const census::Clause discharged = census::dischargedIn(p);
        const census::Clause members = census::andAlso(discharged, census::isPhilHealth() + QStringLiteral(" = 1"));
        stopIfCancelled(ctx);
        report::RowSet rows = census::describeAdmissions(ctx.db, members, census::roomAsStored());
        // Uses the same clause as the list, so its admissions can be found by number; the 2 is for
        // the two columns asked for.
        const QHash<QString, QVariantList> numbers =
            valuesOf(ctx.db, QStringLiteral("P.Used_PHICMemberNumber, P.isPHIC"), QString(), members, 2);
        // Takes the parameters of discharged alone, which fits because the added condition is
        // plain text with no placeholder. A condition with a parameter of its own would need the
        // combined clause's params.
        const int nonMembers =
            db::scalar(ctx.db,
                       QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE ") +
                           census::andAlso(discharged, census::isPhilHealth() + QStringLiteral(" = 0")).sql,
                       discharged.params)
                .toInt();
        stopIfCancelled(ctx);
        const auto idNum = columnOf(rows, QStringLiteral("IDNum"));
        // Looked up by admission number and not by row position, as the two queries share no
        // stated order. A number not found gives an empty list, whose value(0) is an invalid
        // QVariant and not an out-of-range access.
        census::addColumn(rows, QStringLiteral("PHICNumber"),
                          [&](int i) { return db::trimmedText(numbers.value(idNum(i).toString()).value(0)); });
        // "Y" for a stored isPHIC of 1; null or another value leaves the column empty.
        census::addColumn(rows, QStringLiteral("Claimant"), [&](int i) {
            const QVariant claimant = numbers.value(idNum(i).toString()).value(1);
            return !claimant.isNull() && claimant.toInt() == 1 ? QStringLiteral("Y") : QString();
        });
        // Membership comes first so that the rows of one membership stand together, by discharge
        // date within it.
        census::sortRows(rows, {QStringLiteral("Membership"), QStringLiteral("DcrDate"), QStringLiteral("IDNum")});
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("MemberDischarges"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("NonMemberDischarges"), nonMembers);
    });
}

// ---- CensusHMOCompany.rpt ----

report::SourceResult censusHmoCompany(const report::SourceContext& ctx)
{
    // Chosen by presence in the month and not by admission date, so the list also holds patients
    // admitted before it. The columns the code below computes from are passed to neededWith along
    // with the names the report uses.
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        // In the hospital at some moment of the month, on an HMO's or a company's account.
        report::RowSet rows = census::describeAdmissions(
            ctx.db, census::andAlso(census::confinedDuring(p), census::hospPlan() + QStringLiteral(" IN ('I', 'C')")),
            census::roomAsStored(), census::Detail::Common,
            census::neededWith(ctx.namesUsed, {QStringLiteral("HospPlan"), QStringLiteral("Account"),
                                               QStringLiteral("AdmDate"), QStringLiteral("DcrDate"),
                                               QStringLiteral("IDNum")}));
        stopIfCancelled(ctx);
        const auto plan = columnOf(rows, QStringLiteral("HospPlan"));
        const auto account = columnOf(rows, QStringLiteral("Account"));
        const auto adm = columnOf(rows, QStringLiteral("AdmDate"));
        const auto dcr = columnOf(rows, QStringLiteral("DcrDate"));
        const auto isHmo = [&](int i) { return plan(i).toString().trimmed().toUpper() == u"I"; };
        census::addColumn(rows, QStringLiteral("PlanGroup"),
                          [&](int i) { return isHmo(i) ? MonthText::Hmo : MonthText::Company; });
        // A number to sort by, since by name COMPANY would come before HMO.
        census::addColumn(rows, QStringLiteral("PlanGroupOrder"), [&](int i) { return isHmo(i) ? 1 : 2; });
        // A blank account still gets a group, named by its plan: "(no HMO account)" for an HMO
        // patient and "(none)" for a company's.
        census::addColumn(rows, QStringLiteral("AccountGroup"), [&](int i) {
            const QString a = account(i).toString();
            return !a.isEmpty() ? a : (isHmo(i) ? MonthText::NoHmoAccount : MonthText::None);
        });
        census::addColumn(rows, QStringLiteral("DcrText"), [&](int i) { return dischargeText(dcr(i)); });
        qint64 days = 0;
        // Adds up the month's total while filling the column, so days is complete only after this
        // call. A patient still confined has a null discharge date, which reaches patientDays as
        // an invalid QDateTime.
        census::addColumn(rows, QStringLiteral("DaysInMonth"), [&](int i) {
            const int d = census::patientDays(adm(i).toDateTime(), dcr(i).toDateTime(), p);
            days += d;
            return d;
        });
        // Must follow the added columns, as PlanGroupOrder and AccountGroup are two of its keys.
        census::sortRows(rows, {QStringLiteral("PlanGroupOrder"), QStringLiteral("AccountGroup"),
                                QStringLiteral("AdmDate"), QStringLiteral("IDNum")});
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
        // The total over the listed patients, under the same name as the column that holds one
        // patient's days.
        r.values.insert(QStringLiteral("DaysInMonth"), days);
    });
}

// ---- DirecttoRoomAdmission.rpt ----

report::SourceResult directToRoom(const report::SourceContext& ctx)
{
    report::SourceResult r;
    // Called directly and not through onMonth, because the header it puts into r is replaced
    // below, also when the month cannot be read.
    const std::optional<census::Period> p = readMonth(ctx, r);
    // "For the month of " and the month of the first day, then the year as the caller passes it.
    const QString from = ctx.text(QStringLiteral("pFrom")).trimmed();
    // Parsed again for the header alone: when pTo is what cannot be read, the header still names
    // the month of pFrom.
    const std::optional<QDate> f = census::parseReportDate(from);
    // pFrom "03/01/2024" with pYear "2024" gives "For the month of March 2024"; an unreadable
    // "abc" gives "For the month of abc 2024". The year is pYear as passed and is not compared
    // with pFrom's.
    r.values.insert(QStringLiteral("HeaderLine"),
                    MonthText::ForTheMonthOf + (f ? QLocale(QLocale::English).monthName(f->month()) : from) +
                        QLatin1Char(' ') + ctx.text(QStringLiteral("pYear")).trimmed());
    if (!p)
        return r;
    // The walk-ins: no out-patient visit and no emergency-room record, the patient list's "Direct
    // Admission".
    const census::Clause direct =
        census::andAlso(census::admittedIn(*p), census::sourceOfAdmission() + QStringLiteral(" = 'DIRECT'"));
    stopIfCancelled(ctx);
    report::RowSet rows = census::admissionsInOrder(ctx.db, direct, census::Detail::Common);
    // The outer joins keep an admission that has no tbPatient2 row or no matching notice; its
    // columns are then null.
    const QHash<QString, QVariantList> notices = valuesOf(
        ctx.db, QStringLiteral("P2.NoticeOfAdmID, N.NoticeOfAdm"),
        QStringLiteral("LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                       "LEFT OUTER JOIN Build_File.tbCoNoticeOfAdm N ON N.NoticeOfAdmID = P2.NoticeOfAdmID"),
        direct, 2);
    stopIfCancelled(ctx);
    const auto idNum = columnOf(rows, QStringLiteral("IDNum"));
    // Shows the notice's description, or its ID where the description is blank or the ID is not on
    // file; with neither, the column is empty.
    census::addColumn(rows, QStringLiteral("NoticeOfAdm"), [&](int i) {
        const QVariantList n = notices.value(idNum(i).toString());
        const QString name = db::trimmedText(n.value(1));
        return name.isEmpty() ? db::trimmedText(n.value(0)) : name;
    });
    const auto service = columnOf(rows, QStringLiteral("Service"));
    // Blank services are counted under "(none)" in this summary, while the rows keep the blank
    // Service. The map's key order is the order of the services set.
    QMap<QString, int> byService;
    for (int i = 0; i < rows.rows.size(); ++i)
        ++byService[service(i).toString().isEmpty() ? MonthText::None : service(i).toString()];
    report::RowSet services;
    services.columns = QStringList{QStringLiteral("Service"), QStringLiteral("Admissions")};
    for (auto it = byService.cbegin(); it != byService.cend(); ++it)
        services.rows.append(QVariantList{it.key(), *it});
    r.sets.insert(QStringLiteral("rows"), rows);
    r.sets.insert(QStringLiteral("services"), services);
    census::putAdmissionCounts(r.values, rows);
    return r;
}

// ---- HMOAdmission.rpt ----

report::SourceResult hmoAdmissions(const report::SourceContext& ctx)
{
    // Reads the month with readMonthAndYear, so the header comes from pMonth and pYear while the
    // admissions are chosen by the period.
    return openSource(ctx, readMonthAndYear, [&](const census::Period& p, report::SourceResult& r) {
        // Account and DcrDate are added to the needed columns because the columns computed below
        // read them, even if the report itself does not use them.
        report::RowSet rows =
            admittedInOrder(ctx, p, census::Detail::Full, census::hospPlan() + QStringLiteral(" = 'I'"),
                            census::neededWith(ctx.namesUsed, census::admissionCountColumns()
                                                                  << QStringLiteral("Account") << QStringLiteral("DcrDate")));
        const auto account = columnOf(rows, QStringLiteral("Account"));
        const auto dcr = columnOf(rows, QStringLiteral("DcrDate"));
        census::addColumn(rows, QStringLiteral("HMO"), [&](int i) {
            const QString hmo = account(i).toString();
            return hmo.isEmpty() ? MonthText::NoHmoAccount : hmo;
        });
        // 0 with an account and 1 without, so that a sort on it puts "(no HMO account)" after the
        // named HMOs; by name alone its bracket would come first. The rows are not sorted by it
        // here.
        census::addColumn(rows, QStringLiteral("HMOOrder"),
                          [&](int i) { return account(i).toString().isEmpty() ? 1 : 0; });
        census::addColumn(rows, QStringLiteral("DcrText"), [&](int i) { return dischargeText(dcr(i)); });
        putAdmissionList(r, rows);
    });
}

} // namespace reports::months
