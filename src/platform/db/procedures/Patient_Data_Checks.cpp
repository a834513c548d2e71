/*
 * Builds one SELECT for each check on a patient, runs it with the values bound, and returns either
 * the query for the caller to walk or a single optional text. The procedures share no state and
 * can be called in any order. Where a date is shown, its formatting is left to the engine, so the
 * wording of the SQL depends on the dialect of the connection passed in. Column names are spliced
 * into the text by the two date helpers and therefore must stay fixed names from the code, while
 * what the caller passes in travels as parameters.
 */
#include "platform/db/procedures/Patient_Data_Checks.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

namespace Patient_Data {

namespace {
// A stored date as "MM/dd/yyyy HH:mm" text, the same on both engines.
QString dateText(const db::Dialect& d, const QString& column)
{
    if (d.isPostgres())
        return QStringLiteral("TO_CHAR(%1, 'MM/DD/YYYY HH24:MI')").arg(column);
    // QString::arg fills only a percent sign followed by a number, so %m, %d, %Y, %H and %M reach
    // SQLite intact. Case matters here: %m is the month, %M the minutes.
    return QStringLiteral("strftime('%m/%d/%Y %H:%M', %1)").arg(column);
}
QString dayText(const db::Dialect& d, const QString& column)
{
    if (d.isPostgres())
        return QStringLiteral("TO_CHAR(%1, 'MM/DD/YYYY')").arg(column);
    return QStringLiteral("strftime('%m/%d/%Y', %1)").arg(column);
}
} // namespace

// The sort names P.DcrDate, the stored column, and not the dcrDate text of the result: as text,
// 12/31/2023 would count as later than 01/05/2024. Stays discharged at the same moment fall back
// to the admission number, highest first.
QSqlQuery sp_Adm_AbscondedInfo(const QSqlDatabase& db, const QString& hospNum)
{
    const db::Dialect d(db);
    const QString sql = QStringLiteral("SELECT ") + dateText(d, QStringLiteral("P.AdmDate")) +
                        QStringLiteral(" AS AdmDate, ") + dateText(d, QStringLiteral("P.DcrDate")) +
                        QStringLiteral(" AS dcrDate, P.IDNum AS IdNum FROM Patient_Data.tbPatient P "
                                       "WHERE P.HospNum = ? AND P.DcrDate IS NOT NULL AND ("
                                       "P.DispositionID IN (SELECT DispositionID FROM Patient_Data.tbAdmDisposition "
                                       "WHERE UPPER(TRIM(Disposition)) = 'ABSCONDED') OR "
                                       "P.DispositionID IN (SELECT DispositionID FROM Build_File.tbCoDisposition "
                                       "WHERE UPPER(TRIM(Disposition)) = 'ABSCONDED')) "
                                       "ORDER BY P.DcrDate DESC, P.IDNum DESC");
    return db::exec(db, sql, {hospNum.trimmed()});
}

QSqlQuery sp_Adm_ComputePatientsOldAccounts(const QSqlDatabase& db, const QString& hospNum)
{
    // A line counts as the account counts it (clsAccountStatus): charges and doctors' fees add,
    // credits, payments and deposits are stored negative, and the open balance is their sum. Each
    // statement table is reached from the patient's stays (hospital number, then admission number),
    // never read whole.
    static const QString lines =
        QStringLiteral("SELECT P.IDNum, S.Amount FROM Patient_Data.tbPatient P JOIN Billing.%1 S ON S.IDNum = P.IDNum "
                       "WHERE P.HospNum = ? AND P.DcrDate IS NOT NULL AND UPPER(TRIM(S.DRCR)) IN ('C', 'D', 'P') "
                       "AND S.Amount IS NOT NULL");
    // Balances are summed per admission before they are added up, and HAVING drops the settled and
    // overpaid ones, so credit on one stay never lowers the debt of another: stays at 500, -200
    // and 0 give 500, not 300. UNION ALL keeps equal lines, so two charges of 150 count as 300.
    // With no stay left, SUM is NULL and COALESCE makes it 0.
    static const QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(B.Balance), 0) AS VARCHAR(40)) AS Amount FROM ("
                                              "SELECT L.IDNum, SUM(L.Amount) AS Balance FROM (") +
                               lines.arg(QStringLiteral("BillingDrugsSOA")) + QStringLiteral(" UNION ALL ") +
                               lines.arg(QStringLiteral("BillingOthersSOA")) +
                               QStringLiteral(") L GROUP BY L.IDNum HAVING SUM(L.Amount) > 0) B");
    const QString number = hospNum.trimmed();
    // Bound twice, once for each statement table's half of the union.
    return db::exec(db, sql, {number, number});
}

QSqlQuery sp_Adm_PatientMatch(const QSqlDatabase& db, const QString& lastName, const QDate& birthDate)
{
    const db::Dialect d(db);
    // Joining text with a NULL gives NULL, so each address part has its own COALESCE; without it
    // one missing part would empty the whole address. The outer join keeps patients whose zip code
    // has no address row.
    const QString sql =
        QStringLiteral("SELECT A.HospNum AS HOSPNUM, A.LastName AS LASTNAME, A.FirstName AS FIRSTNAME, "
                       "A.MiddleName AS MIDDLENAME, ") +
        dayText(d, QStringLiteral("A.BirthDate")) +
        QStringLiteral(" AS BIRTHDATE, TRIM(COALESCE(A.HouseStreet, '')) || ' ' || TRIM(COALESCE(A.Barangay, '')) "
                       "|| ', ' || TRIM(COALESCE(B.Town, '')) || ', ' || TRIM(COALESCE(B.Province, '')) || '  ' || "
                       "TRIM(COALESCE(B.ZipCode, '')) AS ADDRESS, ") +
        ConfidentialPatientExpression(QStringLiteral("A.HospNum")) +
        QStringLiteral(" AS CONFIDENTIAL "
                       "FROM Patient_Data.tbMaster A LEFT OUTER JOIN Build_File.tbCoAddress B "
                       "ON A.ZipCode = B.ZipCode "
                       "WHERE UPPER(TRIM(A.LastName)) = ? AND A.BirthDate >= ? AND A.BirthDate < ? "
                       "ORDER BY A.HospNum");
    // The confidential expression takes no parameters, so these three line up with the WHERE
    // clause. The day is a half-open range: for May 14, a birth date stored as May 14 23:30
    // matches and May 15 00:00 does not.
    return db::exec(db, sql, {lastName.trimmed().toUpper(), db::toDb(birthDate), db::toDb(birthDate.addDays(1))});
}

// A NULL remark is read as an empty text, so std::nullopt means only that the patient has no log
// row. The first row is the one with the lowest LogID.
std::optional<QString> sp_Adm_BabyLogRemarks(const QSqlDatabase& db, const QString& hospNum)
{
    const db::RowRead row =
        db::readRow(db,
                    QStringLiteral("SELECT COALESCE(Remarks, '') FROM Patient_Data.tbAdmAdmitBabyLogs "
                                   "WHERE Hospnum = ? ORDER BY LogID") +
                        db::Dialect(db).limit(1),
                    {hospNum.trimmed()});
    if (!row.found)
        return std::nullopt;
    return row.record.value(0).toString();
}

} // namespace Patient_Data
