/*
 * Turns the admissions of a period into finished report rows, with names, texts and true/false
 * flags ready to print and count. One joined statement fetches the raw values: its inner select
 * applies the census rules to tbPatient, and the outer one adds the names and descriptions behind
 * the codes. Each fetched row is read by position, run through the census text helpers and written
 * in the order of the column list; the finished rows are then sorted in memory. The select list,
 * the position numbers and the column list therefore have to change together.
 */
#include "reports/Patient_Data_Reports.h"

#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "reports/Census.h"

#include <QSqlQuery>
#include <algorithm>

namespace Patient_Data {

report::RowSet sp_Adm_DailyAdmission(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet out;
    out.columns =
        QStringList{QStringLiteral("IDNum"),         QStringLiteral("HospNum"),  QStringLiteral("PatientName"),
                    QStringLiteral("AgeText"),       QStringLiteral("Sex"),      QStringLiteral("AgeSex"),
                    QStringLiteral("AdmDate"),       QStringLiteral("AdmDay"),   QStringLiteral("RoomID"),
                    QStringLiteral("Station"),       QStringLiteral("Service"),  QStringLiteral("AttendingDr"),
                    QStringLiteral("AdmissionType"), QStringLiteral("Plan"),     QStringLiteral("Account"),
                    QStringLiteral("PlanAccount"),   QStringLiteral("PHIC"),     QStringLiteral("NewOld"),
                    QStringLiteral("Source"),        QStringLiteral("Clerk"),    QStringLiteral("IsNewborn"),
                    QStringLiteral("IsNew"),         QStringLiteral("IsOld"),    QStringLiteral("IsER"),
                    QStringLiteral("IsOPD"),         QStringLiteral("IsDirect"), QStringLiteral("IsPHIC")};
    // An empty period returns before the statement is built or run, but with the column names
    // already set, so a caller can still look up a column in a result without rows.
    const census::Period period{from, to};
    if (period.isEmpty())
        return out;

    // The admissions of the period with what the census rules say of them, then their names, codes
    // and accounts joined: one statement.
    const census::Clause admitted = census::admittedIn(period);
    // The census expressions stand in the inner select, where tbPatient is P; the outer part sees
    // their results as columns of X. The joins are all left outer, so an admission whose master
    // record, room, service or doctor is not found keeps its row, with nulls there. tbCoCompany is
    // joined twice because an admission carries two account numbers.
    const QString sql =
        QStringLiteral("SELECT X.IDNum, X.HospNum, X.AdmDate, X.AdmRoomID, X.ServiceID, X.HospPlan, X.AccountNum, "
                       "X.AccountNumII, X.AttendingDr1, X.AdmittingClerk, X.PHIC, X.NewOld, X.Source, X.Newborn, "
                       "M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, ") +
        Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("X.HospNum")) +
        QStringLiteral(", P2.AdmissionTypeID, TY.AdmissionType, ST.Station, SV.Service, "
                       "D.DoctorID, D.LastName, D.FirstName, D.MiddleName, U.EmployeeID, U.LastName, U.FirstName, "
                       "C1.Company, C2.Company, R.StationID "
                       "FROM (SELECT P.IDNum, P.HospNum, P.AdmDate, ") +
        census::admissionRoom() +
        QStringLiteral(" AS AdmRoomID, P.ServiceID, P.HospPlan, P.AccountNum, P.AccountNumII, P.AttendingDr1, "
                       "P.AdmittingClerk, ") +
        census::isPhilHealth() + QStringLiteral(" AS PHIC, ") + census::newOld() + QStringLiteral(" AS NewOld, ") +
        census::sourceOfAdmission() + QStringLiteral(" AS Source, CASE WHEN ") + census::isNewborn() +
        QStringLiteral(" THEN 1 ELSE 0 END AS Newborn FROM Patient_Data.tbPatient P WHERE ") + admitted.sql +
        QStringLiteral(") X "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = X.HospNum "
                       "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = X.IDNum "
                       "LEFT OUTER JOIN Build_File.tbCoAdmissionType TY ON TY.AdmissionTypeID = P2.AdmissionTypeID "
                       "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = X.AdmRoomID "
                       "LEFT OUTER JOIN Build_File.tbCoStation ST ON ST.StationID = R.StationID "
                       "LEFT OUTER JOIN Build_File.tbCoService SV ON SV.ServiceID = X.ServiceID "
                       "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = X.AttendingDr1 "
                       "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = X.AdmittingClerk "
                       "LEFT OUTER JOIN Build_File.tbCoCompany C1 ON C1.AccountNum = X.AccountNum "
                       "LEFT OUTER JOIN Build_File.tbCoCompany C2 ON C2.AccountNum = X.AccountNumII");
    // Fetched once before the loop, as it is the same for every row.
    const QString client = census::clientName(db);
    db::Rows q = db::read(db, sql, admitted.params);
    while (q.next()) {
        auto text = [&q](int i) { return db::trimmedText(q.value(i)); };
        // Prefers the description and falls back to the code: orCode(22, 33) gives the station's
        // name or, when that is null or blank, its StationID, so a code without a description
        // still shows.
        auto orCode = [&q](int description, int code) {
            const QString d = db::trimmedText(q.value(description));
            return d.isEmpty() ? db::trimmedText(q.value(code)) : d;
        };
        const QString idNum = text(0);
        const QString hospNum = text(1);
        const QDateTime admDate = db::fromDb(q.value(2));
        const QString hospPlan = text(5);
        const bool phic = q.value(10).toInt() == 1;
        const QString newOld = q.value(11).toString();
        const QString source = q.value(12).toString();
        const QString sex = text(17);
        const QString age = census::ageAtAdmission(db::fromDb(q.value(18)).date(), admDate.date(), client);
        const QString plan = census::planText(hospPlan);
        const QString account = census::accountText(hospPlan, hospNum, text(6), q.value(31), text(7), q.value(32));
        QVariantList row;
        row.reserve(out.columns.size());
        // The values follow out.columns one for one, 27 of each; a value added or moved here alone
        // would put the later ones under wrong names. The flags come from the texts read above: a
        // NewOld of "O" gives IsNew false and IsOld true, and since IsOld means "not N", exactly
        // one of the two is set.
        row << idNum << hospNum << census::patientName(text(14), text(15), text(16), q.value(19).toInt() == 1) << age
            << sex << census::ageSex(age, sex) << admDate << admDate.date() << text(3) << orCode(22, 33)
            << orCode(23, 4) << census::doctorName(text(8), !q.value(24).isNull(), text(25), text(26), text(27))
            << orCode(21, 20) << plan << account << census::planAccountText(plan, account)
            << (phic ? QStringLiteral("Y") : QString()) << newOld << source
            << census::userName(text(9), !q.value(28).isNull(), text(29), text(30)) << (q.value(13).toInt() == 1)
            << (newOld == u"N") << (newOld != u"N") << (source == u"ER") << (source == u"OPD") << (source == u"DIRECT")
            << phic;
        out.rows.append(std::move(row));
    }
    // In the order of admission, then of number. Sorted here rather than by the statement: SQLite
    // sorts the joined rows several times slower than it reads them.
    const int admDate = out.column(QStringLiteral("AdmDate"));
    // Admissions of the same moment fall back to the number, which is compared as text: "1000"
    // comes before "999".
    const int number = out.column(QStringLiteral("IDNum"));
    std::stable_sort(out.rows.begin(), out.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        const QDateTime x = a.at(admDate).toDateTime(), y = b.at(admDate).toDateTime();
        return x != y ? x < y : a.at(number).toString() < b.at(number).toString();
    });
    return out;
}

} // namespace Patient_Data
