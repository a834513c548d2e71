/*
 * Writes one flag on one admission row, using the affected row count to tell a real update from a
 * number that matches nothing.
 */
#include "platform/db/procedures/Patient_Data_Discharge.h"

#include <QSqlQuery>

namespace Patient_Data {

void sp_Adm_UpdateRefuseDischarge(const QSqlDatabase& db, const QString& idNum, int refused)
{
    const QString id = idNum.trimmed();
    // Any nonzero argument is stored as 1.
    const int changed =
        db::exec(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET RefuseDischarge = ? WHERE IDNum = ?"),
                 {refused != 0 ? 1 : 0, id})
            .numRowsAffected();
    if (changed != 1)
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(id));
}

} // namespace Patient_Data
