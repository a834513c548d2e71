/*
 * Leaves the password check to user::checkCredentials and has it fetch the supervisor mark along
 * the way.
 */
#include "platform/user/SupervisorConfirmation.h"

#include "platform/user/Credentials.h"

namespace Patient_Data {

bool sp_Adm_SupervisorConfirmation(const QSqlDatabase& db, const QString& userID, const QString& password)
{
    const user::CredentialCheck check =
        user::checkCredentials(db, userID, password, {.columns = QStringLiteral("M.IsSupervisor")});
    // A NULL mark reads as 0 and is refused.
    return check.accepted() && check.row.value(0).toInt() == 1;
}

} // namespace Patient_Data
