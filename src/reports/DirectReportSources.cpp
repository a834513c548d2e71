/*
 * Builds the data behind nine lists of doctors, accounts, guarantors, watchers, patients and
 * rooms, and registers one builder function for each under its source name. A builder reads the
 * hospital's tables, directly or through the census and Patient_Data helpers, shapes a RowSet
 * named "rows", sorts it, and puts it into a SourceResult beside the totals and heading values.
 * Five builders do this inside openSource; the other four make the result themselves and call
 * stopIfCancelled before their first main read. The builders share no state: the context brings
 * the database, the parameters and the run's moment. In a hand-built set, the values of each
 * appended row must stand in the order of rows.columns, as nothing but position ties them
 * together.
 */
#include "reports/DirectReportSources.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/Patient_Data_DirectReports.h"
#include "reports/ReportSources.h"
#include "rooms/rules/RoomInfo.h"
#include "watchers/rules/RoomBoards.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

namespace {

// The moment a report counts from: the one the context carries when it is valid, else the database
// server's clock. A builder takes it once and keeps the result, so that its heading, ages and day
// counts cannot fall on two different days around midnight.
QDateTime directRunMoment(const report::SourceContext& ctx)
{
    return ctx.now.isValid() ? ctx.now : db::serverNow(ctx.db);
}

// A column of the described rows, by name, for the row of index i.
QVariant cell(const report::RowSet& rows, int i, const char* column)
{
    // The name is looked up at each call. That is fine for a few cells a row; doctorsPatientList
    // finds its columns once beforehand instead.
    return rows.value(i, QLatin1String(column));
}

// An expiry date as the doctors' list prints it: "mm/dd/yyyy", marked " *" once it has passed.
QString expiryText(const QVariant& stored, const QDate& today)
{
    const QDateTime dt = db::fromDb(stored);
    // A null or unreadable date prints as an empty text, without the mark.
    if (!dt.isValid())
        return {};
    // The day of expiry itself still counts as valid: with today 05/10/2024, a stored 05/10/2024
    // prints plain and 05/09/2024 prints "05/09/2024 *".
    return census::dateText(dt.date()) + (dt.date() < today ? QStringLiteral(" *") : QString());
}

// The day behind an expiry text, for the spreadsheet; null when none is stored.
QVariant expiryDay(const QVariant& stored)
{
    const QDateTime dt = db::fromDb(stored);
    // Kept as a date and not as text, since the printed text may carry the " *" mark and would not
    // sort or calculate as a date.
    return dt.isValid() ? QVariant(dt.date()) : QVariant();
}

// "Employer / Occupation": both when both are known, else whichever is.
QString employerAndOccupation(const QString& employer, const QString& occupation)
{
    // With at least one side empty, joining the two gives the other side alone, or an empty text
    // when both are missing, so no stray " / " is printed.
    if (employer.isEmpty() || occupation.isEmpty())
        return employer + occupation;
    return employer + QStringLiteral(" / ") + occupation;
}

// The parts of a contact's line that are known, joined by ", ".
QString joinedParts(const QStringList& parts)
{
    // Empty parts are dropped before the join, so that a missing address between a name and a
    // number leaves no ", , " behind.
    QStringList known;
    for (const QString& p : parts)
        if (!p.isEmpty())
            known << p;
    return known.join(QStringLiteral(", "));
}

// The admissions confined now, described with the room each is in (the columns needed, census::Needed).
report::RowSet confinedNowDescribed(const QSqlDatabase& db, census::Detail detail = census::Detail::Common,
                                    const census::Needed& needed = std::nullopt)
{
    // A caller that passes a needed set must name in it every column it later reads from the
    // result, including those it only tests, such as Masked in guarantorsList.
    return census::describeAdmissions(db, {census::confinedNow(), {}}, census::roomAsStored(), detail, needed);
}

// A room's housekeeping state in the reports' words, with the order the states print in.
std::pair<int, QString> housekeepingWords(const QString& hkStatus)
{
    // Ready leaves the switch and shares the last return with any value that has no case. A new
    // housekeeping state would therefore print as READY, in first place, until it is given a case
    // here.
    switch (bedboards::housekeepingOf(hkStatus)) {
    case bedboards::Housekeeping::Cleaning: return {2, QStringLiteral("FOR CLEANING")};
    case bedboards::Housekeeping::OnHold: return {3, QStringLiteral("ON HOLD")};
    case bedboards::Housekeeping::Defective: return {4, QStringLiteral("DEFECTIVE")};
    case bedboards::Housekeeping::Ready: break;
    }
    return {1, QStringLiteral("READY")};
}

} // namespace

// The day on which a birthday is kept in the given year. An invalid birth date gives an invalid
// date, which the caller has to rule out before comparing.
QDate birthdayIn(const QDate& birthDate, int year)
{
    if (!birthDate.isValid())
        return {};
    // 29 February does not exist in a common year and QDate would be invalid, matching no day at
    // all. Someone born on 02/29/2000 thus has the birthday on 02/28 in 2023 and on 02/29 in 2024.
    if (birthDate.month() == 2 && birthDate.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birthDate.month(), birthDate.day());
}

// Ties each source name to its builder. It has to run before a report asks for one of these
// sources by name; a new builder needs its line here as well.
void registerDirectReportSources()
{
    using namespace DirectSourceName;
    report::registerSource(ListDoctors, listDoctors);
    report::registerSource(CompanyList, companyList);
    report::registerSource(GuarantorsList, guarantorsList);
    report::registerSource(WatchersList, watchersList);
    report::registerSource(PatientsWithBirthdays, patientsWithBirthdays);
    report::registerSource(DoctorsPatientList, doctorsPatientList);
    report::registerSource(RoomAvailability, roomAvailability);
    report::registerSource(RoomStatus, roomStatus);
    report::registerSource(SummaryOfRoomTransfer, summaryOfRoomTransfer);
}

// ---- ListDoctors.rpt ----

report::SourceResult listDoctors(const report::SourceContext& ctx)
{
    report::SourceResult r;
    // One day serves both the "As of" heading and the expiry marks, so a licence is marked as
    // passed exactly when its date lies before the day printed on top.
    const QDate today = directRunMoment(ctx).date();
    r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("As of ") + census::dateText(today));
    stopIfCancelled(ctx);
    // The active doctors, the service of each one's specialisation, and the confined admissions each
    // attends as doctor 1.
    db::Rows q = db::read(
        ctx.db,
        QStringLiteral("SELECT D.DoctorID, D.LastName, D.FirstName, D.MiddleName, D.CategoryID, D.PRC, "
                       "D.PRCDateExpired, D.PhilhealthNum, D.PHICExpireDate, S.ServiceID, SV.Service, "
                       "COALESCE(N.Patients, 0) FROM Build_File.tbCoDoctor D "
                       "LEFT OUTER JOIN Build_File.tbCoSpecialization S ON S.SpecializationID = D.SpecializationID "
                       "LEFT OUTER JOIN Build_File.tbCoService SV ON SV.ServiceID = S.ServiceID "
                       "LEFT OUTER JOIN (SELECT TRIM(P.AttendingDr1) AS DoctorID, COUNT(*) AS Patients "
                       "FROM Patient_Data.tbPatient P WHERE ") +
            census::confinedNow() +
            QStringLiteral(" GROUP BY TRIM(P.AttendingDr1)) N ON N.DoctorID = TRIM(D.DoctorID) "
                           "WHERE UPPER(TRIM(COALESCE(D.Status, ''))) = 'A'"));
    // Thirteen columns, filled by position in the loop below. The two Day columns at the end
    // repeat the expiry dates as real dates beside their printed texts.
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("DoctorID"),   QStringLiteral("Doctor"),        QStringLiteral("Category"),
                               QStringLiteral("PRC"),        QStringLiteral("PRCExpiry"),     QStringLiteral("PhilHealthNum"),
                               QStringLiteral("AccrExpiry"), QStringLiteral("PatientsNow"),   QStringLiteral("Department"),
                               QStringLiteral("DepartmentOrder"), QStringLiteral("DepartmentKey"),
                               QStringLiteral("PRCExpiryDay"), QStringLiteral("AccrExpiryDay")};
    // The confined admissions are counted in a subquery before they are joined, so they do not
    // multiply a doctor's rows; a doctor with none gets 0 from the COALESCE.
    while (q.next()) {
        const QString code = db::trimmedText(q.value(0));
        const QString category = db::trimmedText(q.value(4));
        // The service's name; its code where the service file lacks it; none without a service.
        QString department = db::trimmedText(q.value(10));
        if (department.isEmpty())
            department = db::trimmedText(q.value(9));
        // True only when both the service's name and its code are blank. It then drives three
        // columns together: the department's words, its order and its key.
        const bool none = department.isEmpty();
        // DepartmentKey starts with "0" for a known department and "1" for none, followed by the
        // name in capitals: "Surgery" gives "0SURGERY" and a doctor without a service gives "1".
        // Sorting by this one text keeps the doctors without a department last, whatever the
        // wording of NoDepartment.
        rows.rows.append(QVariantList{
            code, census::doctorName(code, true, db::textOf(q.value(1)), db::textOf(q.value(2)), db::textOf(q.value(3))),
            category.toUpper() == u"V" ? DirectText::Visiting : category, db::trimmedText(q.value(5)),
            expiryText(q.value(6), today), db::trimmedText(q.value(7)), expiryText(q.value(8), today),
            q.value(11).toInt(), none ? DirectText::NoDepartment : department, none ? 1 : 0,
            (none ? QStringLiteral("1") : QStringLiteral("0")) + department.toUpper(), expiryDay(q.value(6)),
            expiryDay(q.value(8))});
    }
    // DoctorID comes last to settle ties, so that two doctors printed with the same name keep the
    // same order from run to run.
    census::sortRows(rows, {QStringLiteral("DepartmentKey"), QStringLiteral("Doctor"), QStringLiteral("DoctorID")});
    r.values.insert(QStringLiteral("Doctors"), int(rows.rows.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- CompanyList.rpt ----

report::SourceResult companyList(const report::SourceContext& ctx)
{
    return openSource(ctx, [&](report::SourceResult& r) {
        report::RowSet rows = Patient_Data::sp_Adm_CompanyList(ctx.db);
        // The position is found once, before the columns below are added, and is still used after
        // TypeOrder has been. Added columns must therefore not shift the existing ones, and the
        // procedure's rows must carry AccountType.
        const int type = rows.column(QStringLiteral("AccountType"));
        // Type "I" sorts first, "S" last, and every other value, blank included, falls in the
        // middle as 2. The comparison is exact, so a small "i" counts as 2.
        census::addColumn(rows, QStringLiteral("TypeOrder"), [&](int i) {
            const QString t = rows.rows.at(i).at(type).toString();
            return t == u"I" ? 1 : t == u"S" ? 3 : 2;
        });
        // The same three-way choice as TypeOrder, in words. The two have to change together, or a
        // group's heading would no longer match the rows sorted under it.
        census::addColumn(rows, QStringLiteral("TypeGroup"), [&](int i) {
            const QString t = rows.rows.at(i).at(type).toString();
            return t == u"I"   ? DirectText::HmoInsurance
                   : t == u"S" ? DirectText::EmployeesMedicine
                               : DirectText::Company;
        });
        // A key in capitals, so that names differing only in case sort together; the Company
        // column itself keeps its spelling for print.
        census::addColumn(rows, QStringLiteral("CompanyKey"),
                          [&](int i) { return cell(rows, i, "Company").toString().toUpper(); });
        census::sortRows(rows,
                         {QStringLiteral("TypeOrder"), QStringLiteral("CompanyKey"), QStringLiteral("AccountNum")});
        // The total is the sum over the accounts' own counts.
        int patients = 0;
        for (int i = 0; i < rows.rows.size(); ++i)
            patients += cell(rows, i, "InPatientsNow").toInt();
        r.values.insert(QStringLiteral("Accounts"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("InPatients"), patients);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- GuarantorsList.rpt ----

report::SourceResult guarantorsList(const report::SourceContext& ctx)
{
    return openSource(ctx, [&](report::SourceResult& r) {
        // Only the columns the list copies from the confined rows are made.
        const report::RowSet confined = confinedNowDescribed(
            ctx.db, census::Detail::Common,
            QSet<QString>{QStringLiteral("RoomID"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                          QStringLiteral("AdmDate"), QStringLiteral("PlanAccount"), QStringLiteral("Masked")});
        struct Guarantor {
            QString name, relation, address, tel, employer, occupation;
        };
        // Keyed by the IDNum text exactly as read, since the loop below looks it up with the text
        // of the confined row's IDNum.
        QHash<QString, std::pair<Guarantor, Guarantor>> guarantors; // by admission: the guarantor, the other
        {
            // Left joins keep a confined patient who has neither kind of guarantor. The select
            // list gives the same six fields twice, first for the guarantor (columns 1 to 6), then
            // for the other one (7 to 12).
            db::Rows q = db::read(
                ctx.db,
                QStringLiteral("SELECT P.IDNum, G.GuarantorName, G.GuarantorRelation, G.GuarantorAddress, "
                               "G.GuarantorTelNum, G.GuarantorEmployer, G.GuarantorOccupation, O.GuarantorName, "
                               "O.GuarantorRelation, O.GuarantorAddress, O.GuarantorTelNum, O.GuarantorEmployer, "
                               "O.GuarantorOccupation FROM Patient_Data.tbPatient P "
                               "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor G ON G.IDNum = P.IDNum "
                               "LEFT OUTER JOIN Patient_Data.tbPatientOtherGuarantor O ON O.IDNum = P.IDNum WHERE ") +
                    census::confinedNow());
            while (q.next()) {
                // Reads six neighbouring columns from the given one into a Guarantor. The fields
                // are filled by position, so the order in the struct and in both halves of the
                // select list must agree.
                auto read = [&q](int from) {
                    auto t = [&q](int i) { return db::trimmedText(q.value(i)); };
                    return Guarantor{t(from), t(from + 1), t(from + 2), t(from + 3), t(from + 4), t(from + 5)};
                };
                // A second row for the same admission replaces the first, so each patient ends up
                // with one pair and is listed once.
                guarantors.insert(q.value(0).toString(), {read(1), read(7)});
            }
        }
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("RoomID"),      QStringLiteral("IDNum"),
                                   QStringLiteral("PatientName"), QStringLiteral("AdmDate"),
                                   QStringLiteral("PlanAccount"), QStringLiteral("Guarantor"),
                                   QStringLiteral("Relation"),    QStringLiteral("Address"),
                                   QStringLiteral("TelNum"),      QStringLiteral("EmployerOccupation"),
                                   QStringLiteral("HasOther"),    QStringLiteral("OtherGuarantor"),
                                   QStringLiteral("HasGuarantor")};
        int without = 0;
        for (int i = 0; i < confined.rows.size(); ++i) {
            const QString idNum = cell(confined, i, "IDNum").toString();
            // A copy, so masking the names below does not touch the map. An admission missing from
            // it gives two empty guarantors and counts as being without one; that can happen
            // because the confined rows and the guarantors come from two separate reads.
            auto [g, other] = guarantors.value(idNum);
            // A guarantor names the patient: masked with him.
            for (Guarantor* one : {&g, &other})
                one->name = confidential::ShownNameText(one->name, cell(confined, i, "Masked").toBool(), false);
            // The name alone decides whether there is a guarantor. Without it the relation,
            // address, number and employer are blanked too, so that NoGuarantor is not followed by
            // details belonging to nobody.
            const bool has = !g.name.isEmpty();
            without += has ? 0 : 1;
            const bool hasOther = !other.name.isEmpty();
            QString otherLine;
            // Independent of the first guarantor: a patient may show NoGuarantor and still have
            // this line. A name N with relation "Sister", no address, number 555 and occupation
            // "Nurse" gives "Other guarantor: N (Sister), 555, Nurse".
            if (hasOther)
                otherLine =
                    QStringLiteral("Other guarantor: ") +
                    joinedParts({other.name + (other.relation.isEmpty()
                                                   ? QString()
                                                   : QStringLiteral(" (") + other.relation + QLatin1Char(')')),
                                 other.address, other.tel, employerAndOccupation(other.employer, other.occupation)});
            rows.rows.append(QVariantList{
                cell(confined, i, "RoomID"), idNum, cell(confined, i, "PatientName"), cell(confined, i, "AdmDate"),
                cell(confined, i, "PlanAccount"), has ? g.name : DirectText::NoGuarantor, has ? g.relation : QString(),
                has ? g.address : QString(), has ? g.tel : QString(),
                has ? employerAndOccupation(g.employer, g.occupation) : QString(), hasOther, otherLine, has});
        }
        census::sortRows(rows, {QStringLiteral("RoomID"), QStringLiteral("PatientName"), QStringLiteral("IDNum")});
        r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("WithoutGuarantor"), without);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- WatchersList.rpt ----

report::SourceResult watchersList(const report::SourceContext& ctx)
{
    return openSource(ctx, [&](report::SourceResult& r) {
        // The watchers' patients, confined or not: a watcher left open after the patient went home is
        // listed so that someone closes it.
        const report::RowSet patients = census::describeAdmissions(
            ctx.db,
            {QStringLiteral("P.IDNum IN (SELECT WX.IDNum FROM Patient_Data.tbAdmWatcherMaster WX "
                            "WHERE WX.DCRDate IS NULL)"),
             {}},
            census::roomAsStored());
        // From an admission's IDNum to its row in patients, so that each watcher finds his patient
        // without a search. Several watchers may point to the same row.
        QHash<QString, int> patientRow;
        for (int i = 0; i < patients.rows.size(); ++i)
            patientRow.insert(cell(patients, i, "IDNum").toString(), i);

        // The same test for an open watcher, DCRDate IS NULL, as in the subquery above. The two
        // must stay alike, or watchers would be listed whose patients were not described.
        db::Rows q =
            db::read(ctx.db, QStringLiteral("SELECT W.watcherID, W.LastName, W.FirstName, W.MiddleName, W.Sex, "
                                            "W.Relation, W.AdmDate, W.RoomID, W.RoomRate, W.AdditionalBed, "
                                            "W.IDNum FROM Patient_Data.tbAdmWatcherMaster W "
                                            "WHERE W.DCRDate IS NULL"));
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("RoomID"),    QStringLiteral("PatientName"),    QStringLiteral("IDNum"),
                        QStringLiteral("WatcherID"), QStringLiteral("WatcherName"),    QStringLiteral("Sex"),
                        QStringLiteral("Relation"),  QStringLiteral("Since"),          QStringLiteral("Bed"),
                        QStringLiteral("Rate"),      QStringLiteral("OnAdditionalBed")};
        int additional = 0;
        while (q.next()) {
            const QString idNum = db::trimmedText(q.value(10));
            QString patient;
            bool masked = false; // the watcher names his patient: masked with him
            // A watcher whose admission is not among the described rows is still listed, with the
            // patient's name left blank.
            if (const auto it = patientRow.constFind(idNum); it != patientRow.constEnd()) {
                patient = cell(patients, *it, "PatientName").toString();
                masked = cell(patients, *it, "Masked").toBool();
                const QDateTime dcr = cell(patients, *it, "DcrDate").toDateTime();
                // The patient has gone home while the watcher is still open: the Discharged word
                // and the date are added to the name itself, and so take part in the sort by
                // PatientName as well.
                if (dcr.isValid())
                    patient +=
                        QLatin1Char(' ') + DirectText::Discharged + QLatin1Char(' ') + census::dateText(dcr.date());
            }
            // Only the text "1" means an additional bed; null, blank and anything else count as a
            // regular one. The flag feeds the total, the Bed words and the OnAdditionalBed column
            // alike.
            const bool onAdditional = db::trimmedText(q.value(9)) == u"1";
            additional += onAdditional ? 1 : 0;
            const QDateTime since = db::fromDb(q.value(6));
            // A missing start date or rate stays null and does not become a made-up date or 0, so
            // a rate that was never stored can be told from a rate of zero.
            rows.rows.append(QVariantList{
                db::trimmedText(q.value(7)), patient, idNum, q.value(0).toLongLong(),
                census::patientName(db::textOf(q.value(1)), db::textOf(q.value(2)), db::textOf(q.value(3)), masked),
                db::trimmedText(q.value(4)), db::trimmedText(q.value(5)),
                since.isValid() ? QVariant(since) : QVariant(),
                onAdditional ? DirectText::AdditionalBed : DirectText::RegularBed,
                q.value(8).isNull() ? QVariant() : QVariant(q.value(8).toDouble()), onAdditional});
        }
        census::sortRows(rows, {QStringLiteral("RoomID"), QStringLiteral("PatientName"), QStringLiteral("WatcherID")});
        r.values.insert(QStringLiteral("Watchers"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("OnAdditionalBeds"), additional);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- Patient_WithBirthDays.rpt ----

report::SourceResult patientsWithBirthdays(const report::SourceContext& ctx)
{
    report::SourceResult r;
    // The heading's date and the day the birthdays are compared with are the same value.
    const QDate today = directRunMoment(ctx).date();
    r.values.insert(QStringLiteral("HeaderLine"), census::dateText(today));
    stopIfCancelled(ctx);
    const report::RowSet confined = confinedNowDescribed(ctx.db, census::Detail::Full);
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("Station"),   QStringLiteral("RoomID"),    QStringLiteral("IDNum"),
                               QStringLiteral("PatientName"), QStringLiteral("BirthDate"), QStringLiteral("AgeToday"),
                               QStringLiteral("AdmDate")};
    for (int i = 0; i < confined.rows.size(); ++i) {
        // An absent birth date turns into an invalid QDate here, which the test below has to catch
        // first: birthdayIn would give an invalid date for it as well.
        const QDate birth = cell(confined, i, "BirthDate").toDate();
        // Patients without a birth date are left out; one born today has no birthday yet.
        if (!birth.isValid() || birth >= today || birthdayIn(birth, today.year()) != today)
            continue;
        // The year difference is the exact age only because the test above let through nobody but
        // those whose birthday is today: born 06/15/1950 and listed on 06/15/2024 gives "74". On
        // any other day of the year it could be one too high.
        rows.rows.append(QVariantList{cell(confined, i, "Station"), cell(confined, i, "RoomID"),
                                      cell(confined, i, "IDNum"), cell(confined, i, "PatientName"), birth,
                                      // The years the birthday completes (one born on 29 February turns a year
                                      // older on the day the list shows the birthday).
                                      QString::number(today.year() - birth.year()), cell(confined, i, "AdmDate")});
    }
    census::sortRows(rows, {QStringLiteral("Station"), QStringLiteral("RoomID"), QStringLiteral("PatientName"),
                            QStringLiteral("IDNum")});
    r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- DoctorPxList.rpt ----

report::SourceResult doctorsPatientList(const report::SourceContext& ctx)
{
    report::SourceResult r;
    // A blank pDoctorID asks for the patients of all doctors; otherwise only the rows of that code
    // are kept, compared exactly after trimming.
    const QString doctor = ctx.text(QStringLiteral("pDoctorID")).trimmed();
    // The heading prints pAsOf as the caller passed it, whereas the Days column counts to the
    // run's own day. The two agree only as long as the caller passes the current day.
    r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("As of ") + ctx.text(QStringLiteral("pAsOf")));
    const QDate today = directRunMoment(ctx).date();
    stopIfCancelled(ctx);
    // The described columns this list prints.
    const report::RowSet confined = confinedNowDescribed(
        ctx.db, census::Detail::Common,
        QSet<QString>{QStringLiteral("IDNum"), QStringLiteral("AdmDate"), QStringLiteral("RoomID"),
                      QStringLiteral("PatientName"), QStringLiteral("AgeSex"), QStringLiteral("Service"),
                      QStringLiteral("Diagnosis")});
    // From IDNum to the row of the described admission. The doctors come from a second query, and
    // this map joins the two.
    QHash<QString, int> described;
    for (int i = 0; i < confined.rows.size(); ++i)
        described.insert(cell(confined, i, "IDNum").toString(), i);
    // The described admission's columns, each found by its name once.
    const auto column = [&confined](const char* name) {
        // The inner function keeps the position c but only refers to confined, so it must not
        // outlive that set. A column that was not made gives null for every row.
        const int c = confined.column(QLatin1String(name));
        return [&confined, c](int row) { return c < 0 ? QVariant() : confined.rows.at(row).value(c); };
    };
    const auto admDate = column("AdmDate"), roomId = column("RoomID"), patientName = column("PatientName"),
               ageSex = column("AgeSex"), service = column("Service"), diagnosis = column("Diagnosis");

    // The doctors of the five attending slots of every confined admission.
    QString names;
    QString joins;
    for (int slot = 1; slot <= 5; ++slot) {
        // Each slot adds five columns, and arg puts the slot's number in every %1 of the text. The
        // loop over the result relies on this order and on the count of five.
        names += QStringLiteral(", P.AttendingDr%1, D%1.DoctorID, D%1.LastName, D%1.FirstName, D%1.MiddleName").arg(slot);
        // Left joins, so an empty slot or a code missing from the doctors' file does not drop the
        // admission.
        joins += QStringLiteral(" LEFT OUTER JOIN Build_File.tbCoDoctor D%1 ON D%1.DoctorID = P.AttendingDr%1").arg(slot);
    }
    db::Rows q = db::read(ctx.db, QStringLiteral("SELECT P.IDNum") + names +
                                       QStringLiteral(" FROM Patient_Data.tbPatient P") + joins +
                                       QStringLiteral(" WHERE ") + census::confinedNow());
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("DoctorID"), QStringLiteral("Doctor"),  QStringLiteral("DoctorKey"),
                               QStringLiteral("RoomID"),   QStringLiteral("IDNum"),   QStringLiteral("PatientName"),
                               QStringLiteral("AgeSex"),   QStringLiteral("AdmDate"), QStringLiteral("Days"),
                               QStringLiteral("Service"),  QStringLiteral("Role"),    QStringLiteral("Diagnosis")};
    QSet<QString> patients;
    while (q.next()) {
        const QString idNum = q.value(0).toString();
        const auto at = described.constFind(idNum);
        // The two reads run one after the other. An admission that became confined in between has
        // no described row, and is left out of this run.
        if (at == described.constEnd())
            continue;
        QSet<QString> listed; // a doctor in two slots of one admission is listed once, by the first
        for (int slot = 1; slot <= 5; ++slot) {
            // The first column of the slot, after IDNum in column 0: slot 1 starts at 1, slot 2 at
            // 6 and slot 5 at 21. There stands the code from the admission, then the doctor file's
            // DoctorID and the three parts of the name.
            const int c = 1 + (slot - 1) * 5;
            const QString code = db::trimmedText(q.value(c));
            // Slots are walked upwards, so a doctor in slots 1 and 3 is listed from slot 1 and
            // shown as AttendingFirst, not as CoAttending.
            if (code.isEmpty() || listed.contains(code) || (!doctor.isEmpty() && code != doctor))
                continue;
            listed.insert(code);
            // A set, because the Patients total counts admissions and not rows: one patient with
            // three different doctors prints three times but counts once.
            patients.insert(idNum);
            // The joined DoctorID is null when the code has no match in the doctors' file; that is
            // how doctorName learns whether the doctor is known.
            const QString name = census::doctorName(code, !q.value(c + 1).isNull(), db::textOf(q.value(c + 2)),
                                                    db::textOf(q.value(c + 3)), db::textOf(q.value(c + 4)));
            const QDateTime adm = admDate(*at).toDateTime();
            // DoctorKey is the name in capitals, a tab and the code. Two doctors with the same
            // name thus get different keys, and their patients are not mixed in the sort.
            rows.rows.append(QVariantList{code, name, name.toUpper() + QLatin1Char('\t') + code, roomId(*at), idNum,
                                          patientName(*at), ageSex(*at), adm, census::censusDays(adm, today),
                                          service(*at), slot == 1 ? DirectText::AttendingFirst : DirectText::CoAttending,
                                          diagnosis(*at)});
        }
    }
    census::sortRows(rows, {QStringLiteral("DoctorKey"), QStringLiteral("RoomID"), QStringLiteral("PatientName"),
                            QStringLiteral("IDNum")});
    r.values.insert(QStringLiteral("Patients"), int(patients.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- RoomAvailability.rpt ----

report::SourceResult roomAvailability(const report::SourceContext& ctx)
{
    return openSource(ctx, [&](report::SourceResult& r) {
        // The procedure returns one set of rooms; the columns added below only put its codes into
        // words, and the totals are summed from the same rows, so the foot always agrees with the
        // list.
        report::RowSet rows = Patient_Data::sp_Adm_RoomAvailability(ctx.db, directRunMoment(ctx));
        census::addColumn(rows, QStringLiteral("StatusText"),
                          [&](int i) { return rooms::StatusText(cell(rows, i, "Status").toString()).toUpper(); });
        // Only the words are taken here; the order that housekeepingWords gives with them is used
        // by roomStatus.
        census::addColumn(rows, QStringLiteral("Housekeeping"),
                          [&](int i) { return housekeepingWords(cell(rows, i, "HKStatus").toString()).second; });
        // A room that is not reserved gets a blank and not "NO".
        census::addColumn(rows, QStringLiteral("ReservedText"), [&](int i) {
            return cell(rows, i, "Reserved").toBool() ? QStringLiteral("YES") : QString();
        });
        int beds = 0, occupied = 0, additional = 0, available = 0, reserved = 0;
        for (int i = 0; i < rows.rows.size(); ++i) {
            beds += cell(rows, i, "TotalBeds").toInt();
            occupied += cell(rows, i, "Occupied").toInt();
            additional += cell(rows, i, "AdditionalInUse").toInt();
            available += cell(rows, i, "Available").toInt();
            // Counts reserved rooms, one for each row, while the sums above it add up beds.
            reserved += cell(rows, i, "Reserved").toBool() ? 1 : 0;
        }
        r.values.insert(QStringLiteral("Rooms"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("Beds"), beds);
        r.values.insert(QStringLiteral("Occupied"), occupied);
        r.values.insert(QStringLiteral("AdditionalInUse"), additional);
        r.values.insert(QStringLiteral("Available"), available);
        r.values.insert(QStringLiteral("ReservedRooms"), reserved);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- rptRoomStatus.rpt ----

report::SourceResult roomStatus(const report::SourceContext& ctx)
{
    return openSource(ctx, [&](report::SourceResult& r) {
        const census::RoomFile roomFile = census::readRoomFile(ctx.db);
        // Confined admissions counted by room. A room that is missing here has nobody in it, and
        // the lookup below then gives 0.
        const QHash<QString, int> occupied = Patient_Data::confinedByRoom(ctx.db);
        // Matched with the room file by the exact RoomID text; a room without a match prints blank
        // remarks and amenities.
        QHash<QString, std::pair<QString, QString>> notes; // remarks and amenities, by room
        {
            db::Rows q = db::read(ctx.db, QStringLiteral("SELECT RoomID, Remarks, Amenities FROM Build_File.tbCoRoom"));
            while (q.next())
                notes.insert(q.text(0), {q.text(1), q.text(2)});
        }
        report::RowSet rows;
        rows.columns = QStringList{
            QStringLiteral("RoomID"),     QStringLiteral("Station"),           QStringLiteral("Accommodation"),
            QStringLiteral("RoomClass"),  QStringLiteral("TotalBeds"),         QStringLiteral("Occupied"),
            QStringLiteral("Remarks"),    QStringLiteral("Amenities"),         QStringLiteral("StatusOrder"),
            QStringLiteral("RoomStatus"), QStringLiteral("HousekeepingOrder"), QStringLiteral("Housekeeping")};
        for (const census::RoomInfo& room : roomFile.rooms) {
            // The room's status in words, as the room window reads it (an unknown letter is active).
            const QString status = rooms::StatusText(room.status).toUpper();
            // The order is derived from the words in capitals, not from the stored letter, so a
            // change to the wording of StatusText has to be followed here. Any other word gets 1
            // and prints before the defective (2) and inactive (3) rooms.
            const int order = status == u"DEFECTIVE" ? 2 : status == u"INACTIVE" ? 3 : 1;
            // Both halves are kept: the number sorts the rooms within their status, the words are
            // printed.
            const auto [hkOrder, hk] = housekeepingWords(room.hkStatus);
            const auto [remarks, amenities] = notes.value(room.roomId);
            rows.rows.append(QVariantList{room.roomId, room.station, room.accommodation, room.roomClass, room.totalBeds,
                                          occupied.value(room.roomId), remarks, amenities, order, status, hkOrder, hk});
        }
        // Rooms sort by status, then by housekeeping state, then by number: a room with status
        // order 1 that is FOR CLEANING (1, 2) comes after the READY ones (1, 1) and before all
        // DEFECTIVE ones (2, any).
        census::sortRows(
            rows, {QStringLiteral("StatusOrder"), QStringLiteral("HousekeepingOrder"), QStringLiteral("RoomID")});
        r.values.insert(QStringLiteral("Rooms"), int(rows.rows.size()));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- SummaryOfRoomTransfer.rpt ----

report::SourceResult summaryOfRoomTransfer(const report::SourceContext& ctx)
{
    report::SourceResult r;
    // The admission number is the first parameter by position. With no parameter at all it comes
    // out empty, and is handled like a blank one below.
    const QString idNum = ctx.params.value(0).toString().trimmed();
    const QDateTime now = directRunMoment(ctx);
    stopIfCancelled(ctx);
    // A blank number does not reach the database: the default RowRead counts as not found, so a
    // blank and an unknown number end in the same message.
    const db::RowRead admission =
        idNum.isEmpty()
            ? db::RowRead{}
            : db::readRow(ctx.db,
                          QStringLiteral("SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, M.LastName, M.FirstName, "
                                         "M.MiddleName FROM Patient_Data.tbPatient P LEFT OUTER JOIN "
                                         "Patient_Data.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ?"),
                          {idNum});
    // The result then holds the message alone, with no values and no "rows" set.
    if (!admission.found) {
        r.message = DirectText::NoAdmissionFound;
        return r;
    }
    const QSqlRecord& a = admission.record;
    const QDateTime adm = db::fromDb(a.value(2));
    const QDateTime dcr = db::fromDb(a.value(3));
    r.values.insert(QStringLiteral("IDNum"), db::trimmedText(a.value(0)));
    r.values.insert(QStringLiteral("HospNum"), db::trimmedText(a.value(1)));
    r.values.insert(QStringLiteral("PatientName"),
                    census::patientName(db::textOf(a.value(4)), db::textOf(a.value(5)), db::textOf(a.value(6)), false));
    r.values.insert(QStringLiteral("AdmDate"), adm);
    // No valid discharge date means the patient is still in, and the Confined text takes the
    // date's place.
    r.values.insert(QStringLiteral("DcrDateText"), dcr.isValid() ? census::dateText(dcr.date()) : SourceText::Confined);
    // A stay that has ended is measured up to the discharge, an open one up to the run's moment.
    r.values.insert(QStringLiteral("TotalDays"), census::lengthOfStay(adm, dcr.isValid() ? dcr : now));
    // Given the same now as TotalDays, so that the room stays and the total are worked out from
    // one moment and not from two readings of the clock.
    const report::RowSet stays = Patient_Data::sp_Adm_SummaryOfRoomTransfer(ctx.db, idNum, now);
    r.values.insert(QStringLiteral("Stays"), int(stays.rows.size()));
    r.sets.insert(QStringLiteral("rows"), stays);
    return r;
}

} // namespace reports
