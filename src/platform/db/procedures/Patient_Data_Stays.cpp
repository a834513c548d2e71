/*
 * Tells a revoked admission from an unknown one with a single query, and words the message for
 * each.
 */
#include "platform/db/procedures/Patient_Data_Stays.h"

namespace Patient_Data {

bool AdmissionRevoked(const QSqlDatabase& db, const QString& idNum)
{
    const QString id = idNum.trimmed();
    // The revoked row alone is not enough: an admission that also has a row in tbPatient counts as
    // present, so the answer is false.
    return db::scalar(db,
                      QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient_Revoke R WHERE R.IDNum = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = R.IDNum)"),
                      {id})
        .isValid();
}

namespace StayText {

QString NoAdmission(const QString& idNum)
{
    return QStringLiteral("There is no admission %1.").arg(idNum.trimmed());
}

QString RevokedElsewhere(const QString& idNum)
{
    return QStringLiteral("Admission %1 was revoked at another workstation. Nothing was saved.").arg(idNum.trimmed());
}

// Meant for after the row was not found; it does not check that itself.
QString Missing(const QSqlDatabase& db, const QString& idNum)
{
    return AdmissionRevoked(db, idNum) ? RevokedElsewhere(idNum) : NoAdmission(idNum);
}

} // namespace StayText

} // namespace Patient_Data
