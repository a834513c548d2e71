/*
 * Keeps one counter row per employee code and workstation in the database and turns it into a wait
 * in seconds. recordLoginFailure adds the row or raises its count, loginWaitLeft weighs it against
 * the server's clock, and clearLoginFailures deletes it, so a missing row means no failures. The
 * queries all take their parameters from key(), so they meet the same row.
 */
#include "platform/user/LoginFailures.h"

#include "platform/db/Transaction.h"

#include <algorithm>
#include <cmath>

namespace user {

namespace {
constexpr int kFreeFailures = 3;
constexpr int kLongestWait = 60;

// The keys as stored (the columns are wide enough for any code the dialog takes).
QVariantList key(const QString& employeeCode, const QString& workstation)
{
    // Cut alike for reading and writing, so an overlong code still finds its row; codes alike in
    // their first 50 characters share one.
    return {employeeCode.left(50), workstation.left(100)};
}
} // namespace

int loginWaitAfter(int failures)
{
    if (failures < kFreeFailures)
        return 0;
    const int doublings = failures - kFreeFailures;
    // Failure 3 gives 1 << 0 = 1 second and failure 8 gives 32; from 9 on the shift is skipped, so
    // a large count cannot overflow it.
    return doublings >= 6 ? kLongestWait : std::min(kLongestWait, 1 << doublings);
}

int loginWaitLeft(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT Failures, LastFailure FROM Password.tbAdmLoginFailure "
                                          "WHERE EmployeeID = ? AND Workstation = ?"),
                           key(employeeCode, workstation));
    if (!q.next())
        return 0;
    const int wait = loginWaitAfter(q.value(0).toInt());
    const QDateTime last = db::fromDb(q.value(1));
    q.finish(); // ended before the server's clock is read (Database.cpp, checkNoOpenRead)
    if (wait == 0)
        return 0;
    // A remainder is rounded up below: 200 ms left answers 1, as 0 would mean try now.
    const qint64 ms = db::serverNow(db).msecsTo(last.addSecs(wait));
    if (ms <= 0)
        return 0;
    // A clock set back since the failure makes the code wait no longer than the wait itself.
    return std::min<int>(wait, static_cast<int>(std::ceil(ms / 1000.0)));
}

void recordLoginFailure(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation)
{
    db::Transaction tx(db);
    // Adding and raising in one statement counts both of two simultaneous failures.
    db::exec(db,
             QStringLiteral("INSERT INTO Password.tbAdmLoginFailure AS f (EmployeeID, Workstation, Failures, "
                            "LastFailure) VALUES (?, ?, 1, ?) ON CONFLICT (EmployeeID, Workstation) "
                            "DO UPDATE SET Failures = f.Failures + 1, LastFailure = excluded.LastFailure"),
             key(employeeCode, workstation) << db::toDb(db::serverNow(db)));
    tx.commit();
}

bool hasLoginFailures(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation)
{
    return db::scalar(
               db, QStringLiteral("SELECT 1 FROM Password.tbAdmLoginFailure WHERE EmployeeID = ? AND Workstation = ?"),
               key(employeeCode, workstation))
        .isValid();
}

void clearLoginFailures(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation)
{
    db::exec(db, QStringLiteral("DELETE FROM Password.tbAdmLoginFailure WHERE EmployeeID = ? AND Workstation = ?"),
             key(employeeCode, workstation));
}

} // namespace user
