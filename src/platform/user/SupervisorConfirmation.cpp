#include "platform/user/SupervisorConfirmation.h"

#include "platform/db/Transaction.h"
#include "platform/user/LoginFailures.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"

#include <QSqlQuery>

namespace Patient_Data {

bool sp_Adm_SupervisorConfirmation(const QSqlDatabase& db, const QString& userID, const QString& password)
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
                           QStringLiteral("SELECT PasswordHash, IsSupervisor FROM Password.tbPasswordMain "
                                          "WHERE EmployeeID = ? AND Status = 'A'"),
                           {code});
    const bool known = q.next();
    const QString storedHash = known ? q.value(0).toString() : QString();
    const bool supervisor = known && q.value(1).toInt() == 1;
    q.finish(); // a read left open would hold the password file against other desks' saves
    if (!user::verifyPassword(storedHash, password) || !known) {
        user::recordLoginFailure(db, code, here);
        return false;
    }
    if (!supervisor)
        return false;
    if (user::hasLoginFailures(db, code, here)) {
        db::Transaction tx(db);
        user::clearLoginFailures(db, code, here);
        tx.commit();
    }
    return true;
}

} // namespace Patient_Data
