#include "platform/user/DepartmentAccess.h"

#include "platform/db/Transaction.h"
#include "platform/user/LoginFailures.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"

#include <QSqlQuery>

namespace Patient_Data {

bool sp_Adm_User_Department_Access(const QSqlDatabase& db, const QString& userID, const QString& password)
{
    const QString code = userID.trimmed();
    const QString here = user::clsWenlocke::workstation();
    if (code.isEmpty()) {
        user::verifyPassword(QString(), password); // the same work as for a code
        return false;
    }
    if (user::loginWaitLeft(db, code, here) > 0)
        return false;
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT M.PasswordHash, "
                                          "(SELECT COUNT(*) FROM Password.tbPasswordAccess A "
                                          "WHERE A.EmployeeID = M.EmployeeID AND A.DeptCode = '1') "
                                          "FROM Password.tbPasswordMain M WHERE M.EmployeeID = ? AND M.Status = 'A'"),
                           {code});
    const bool known = q.next();
    const QString storedHash = known ? q.value(0).toString() : QString();
    const bool admitting = known && q.value(1).toInt() > 0;
    q.finish(); // a read left open would hold the password file against other desks' saves
    if (!user::verifyPassword(storedHash, password) || !known) {
        user::recordLoginFailure(db, code, here);
        return false;
    }
    if (user::hasLoginFailures(db, code, here)) {
        db::Transaction tx(db);
        user::clearLoginFailures(db, code, here);
        tx.commit();
    }
    return admitting;
}

} // namespace Patient_Data
