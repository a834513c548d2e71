#include "platform/db/procedures/Patient_Data_Confidential.h"

namespace Patient_Data {

QString ConfidentialPatientExpression(const QString& hospNumColumn)
{
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient F "
                          "JOIN Patient_Data.tbPatient2 F2 ON F2.IDNum = F.IDNum WHERE F.HospNum = %1 "
                          "AND F2.Confidential = 1 AND (F.DcrDate IS NULL OR F.AdmDate = "
                          "(SELECT MAX(L.AdmDate) FROM Patient_Data.tbPatient L WHERE L.HospNum = %1))) "
                          "THEN 1 ELSE 0 END")
        .arg(hospNumColumn);
}

bool IsConfidentialPatient(const QSqlDatabase& db, const QString& hospNum)
{
    const QVariant v = db::scalar(db,
                                  QStringLiteral("SELECT ") + ConfidentialPatientExpression(QStringLiteral("M.HospNum")) +
                                      QStringLiteral(" FROM Patient_Data.tbMaster M WHERE M.HospNum = ?"),
                                  {hospNum.trimmed()});
    return v.isValid() && v.toInt() == 1;
}

} // namespace Patient_Data
