/*
 * Grants access when the password is right, the account is active and an access row for department
 * '1' exists, all read in one statement.
 */
#include "platform/user/DepartmentAccess.h"

#include "platform/user/Credentials.h"

namespace Patient_Data {

bool sp_Adm_User_Department_Access(const QSqlDatabase& db, const QString& userID, const QString& password)
{
    const user::CredentialCheck check = user::checkCredentials(
        db, userID, password,
        {.columns = QStringLiteral("(SELECT COUNT(*) FROM Password.tbPasswordAccess A "
                                   "WHERE A.EmployeeID = M.EmployeeID AND A.DeptCode = '1')")});
    // Column 0 is the count, as the row leaves out hash and status.
    return check.accepted() && check.row.value(0).toInt() > 0;
}

} // namespace Patient_Data
