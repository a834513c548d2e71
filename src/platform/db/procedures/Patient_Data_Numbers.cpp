/*
 * Draws counter values, turns them into fixed-width texts and appends remarks to log-in rows.
 * Every format goes through one helper, which refuses a value that would break the width and with
 * it the text order. The admission and newborn series use separate counters but are checked
 * against the same column.
 */
#include "platform/db/procedures/Patient_Data_Numbers.h"

#include "platform/db/Counters.h"

namespace Patient_Data {

namespace {
// With 8 digits, 42 becomes "00000042", while 100000000 has nine digits and throws. The sign needs
// its own test, because -5 would pad to "000000-5" and pass the length check.
QString fixedWidth(const QString& prefix, qint64 n, int digits)
{
    const QString text = QString::number(n).rightJustified(digits, QLatin1Char('0'));
    if (n < 0 || text.size() > digits)
        throw db::DbError(QStringLiteral("The number range of %1 is used up.")
                              .arg(prefix.isEmpty() ? QStringLiteral("this counter") : prefix));
    return prefix + text;
}
} // namespace

QString formatFileNum(qint64 n)
{
    return fixedWidth({}, n, 8);
}
QString formatIDNum(qint64 n)
{
    return fixedWidth({}, n, 8);
}
QString formatNewBornIDNum(qint64 n)
{
    return fixedWidth(QStringLiteral("NB"), n, 8);
}

QVariant sp_Adm_GetNewFileNum(const QSqlDatabase& db)
{
    return formatFileNum(db::nextNumber(db, db::Counter::FileNum));
}

namespace {
// Shared by both admission series, since regular and newborn numbers are stored in the same IDNum
// column.
const QString kAdmissionOnFile = QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?");
const QString kAdmissionNumber = QStringLiteral("admission number");
} // namespace

QVariant sp_adm_GetNewIDNum(const QSqlDatabase& db)
{
    return db::nextFreeNumber(db, db::Counter::IDNum, &formatIDNum, kAdmissionOnFile, kAdmissionNumber);
}

QVariant sp_Adm_GetNewBornIDNum(const QSqlDatabase& db)
{
    return db::nextFreeNumber(db, db::Counter::NewBornIDNum, &formatNewBornIDNum, kAdmissionOnFile,
                              kAdmissionNumber);
}

int sp_Adm_UpdateLogRemarks(const QSqlDatabase& db, const QString& employeeCode, const QString& remark,
                            qint64 logSequence)
{
    // A null text would bind as NULL and empty the stored remarks; it appends nothing instead.
    const QString text = remark.isNull() ? QStringLiteral("") : remark;
    // A given sequence ignores the employee code. If that row is already logged out the result is
    // 0, with no fallback to another open row.
    if (logSequence > 0) {
        return db::execute(db,
                           QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin "
                                          "SET Remarks = COALESCE(Remarks, '') || COALESCE(?, '') "
                                          "WHERE LogSequence = ? AND LogOutDate IS NULL"),
                           {text, logSequence});
    }
    // With no open row the MAX is NULL, the comparison matches nothing and the call returns 0.
    return db::execute(db,
                       QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin "
                                      "SET Remarks = COALESCE(Remarks, '') || COALESCE(?, '') "
                                      "WHERE LogSequence = (SELECT MAX(LogSequence) FROM Patient_Data.tbAdm_UserLogin "
                                      "WHERE EmployeeID = ? AND LogOutDate IS NULL)"),
                       {text, employeeCode});
}

} // namespace Patient_Data
