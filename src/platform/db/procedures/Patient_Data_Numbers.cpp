#include "platform/db/procedures/Patient_Data_Numbers.h"

#include "platform/db/Counters.h"

namespace Patient_Data {

namespace {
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
// An admission number the counter gives may be on file already (rows written by another program, or a
// counter set back): the draw goes on to the next free one, as the hospital number's draw does.
QString freeAdmissionNumber(const QSqlDatabase& db, db::Counter counter, QString (*format)(qint64))
{
    constexpr int kMaxTries = 100000;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const QString number = format(db::nextNumber(db, counter));
        if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {number})
                 .isValid())
            return number;
    }
    throw db::DbError(QStringLiteral("No free admission number was found."));
}
} // namespace

QVariant sp_adm_GetNewIDNum(const QSqlDatabase& db)
{
    return freeAdmissionNumber(db, db::Counter::IDNum, &formatIDNum);
}

QVariant sp_Adm_GetNewBornIDNum(const QSqlDatabase& db)
{
    return freeAdmissionNumber(db, db::Counter::NewBornIDNum, &formatNewBornIDNum);
}

int sp_Adm_UpdateLogRemarks(const QSqlDatabase& db, const QString& employeeCode, const QString& remark,
                            qint64 logSequence)
{
    // A null text would bind as NULL and empty the stored remarks; it appends nothing instead.
    const QString text = remark.isNull() ? QStringLiteral("") : remark;
    if (logSequence > 0) {
        return db::execute(db,
                           QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin "
                                          "SET Remarks = COALESCE(Remarks, '') || COALESCE(?, '') "
                                          "WHERE LogSequence = ? AND LogOutDate IS NULL"),
                           {text, logSequence});
    }
    return db::execute(db,
                       QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin "
                                      "SET Remarks = COALESCE(Remarks, '') || COALESCE(?, '') "
                                      "WHERE LogSequence = (SELECT MAX(LogSequence) FROM Patient_Data.tbAdm_UserLogin "
                                      "WHERE EmployeeID = ? AND LogOutDate IS NULL)"),
                       {text, employeeCode});
}

} // namespace Patient_Data
