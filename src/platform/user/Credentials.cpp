#include "platform/user/Credentials.h"

#include "platform/db/TextLimits.h"
#include "platform/db/Transaction.h"
#include "platform/user/LoginFailures.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"

#include <QSqlField>
#include <QSqlQuery>

namespace user {

CredentialCheck checkCredentials(const QSqlDatabase& db, const QString& typedCode, const QString& password,
                                 const CredentialRead& read)
{
    const auto verify = [&](const QString& storedHash) {
        return read.aside ? verifyPasswordAside(storedHash, password) : verifyPassword(storedHash, password);
    };
    CredentialCheck check;
    const QString code = typedCode.trimmed();
    if (code.isEmpty() || db::unsearchable(code)) {
        verify(QString()); // the same work as for a code
        return check;
    }
    const QString here = clsWenlocke::workstation();
    if (const int wait = loginWaitLeft(db, code, here); wait > 0) {
        check.outcome = CredentialCheck::Outcome::Waiting;
        check.waitSeconds = wait;
        return check;
    }
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT M.PasswordHash, M.Status") +
                               (read.columns.isEmpty() ? QString() : QStringLiteral(", ") + read.columns) +
                               QStringLiteral(" FROM Password.tbPasswordMain M WHERE M.EmployeeID = ?"),
                           {code});
    // The row is read out and the read ended before the hash runs: a read left open would hold the
    // password file against other desks' saves.
    const bool found = q.next();
    const bool active = found && q.value(1).toString() == u"A";
    const bool known = found && (active || !read.inactiveIsUnknown);
    const QString storedHash = known ? q.value(0).toString() : QString();
    QSqlRecord row;
    if (known) {
        const QSqlRecord all = q.record();
        for (int i = 2; i < all.count(); ++i)
            row.append(all.field(i));
    }
    q.finish();
    if (!verify(storedHash) || !known) {
        recordLoginFailure(db, code, here);
        return check;
    }
    // Nothing is written (and no write lock awaited) when there is nothing to clear.
    if (hasLoginFailures(db, code, here)) {
        db::Transaction tx(db);
        clearLoginFailures(db, code, here);
        tx.commit();
    }
    check.outcome = CredentialCheck::Outcome::Accepted;
    check.storedHash = storedHash;
    check.active = active;
    check.row = row;
    return check;
}

} // namespace user
