#pragma once
// The growing wait after failed log-ins of one employee code on one workstation
// (Password.tbAdmLoginFailure). The first three failures cost nothing; after failure n (n >= 3) the
// code is refused without a password check until 2^(n-3) seconds (at most 60) after that failure.
// Tries refused for the wait are not failures. Times come from the server clock.

#include "platform/db/Database.h"

namespace user {

// The wait after the given number of failures, in seconds.
int loginWaitAfter(int failures);
// Seconds before the code may be tried again on the workstation; 0 when it may be tried now.
int loginWaitLeft(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation);
// One more failure, stamped now (insert-or-update in a transaction of its own, or a savepoint).
void recordLoginFailure(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation);
// A good log-in starts the count again; call it inside the caller's transaction.
// Whether the code has failed tries counted on this workstation.
bool hasLoginFailures(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation);
void clearLoginFailures(const QSqlDatabase& db, const QString& employeeCode, const QString& workstation);

} // namespace user
