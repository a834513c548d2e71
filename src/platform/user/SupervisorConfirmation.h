#pragma once
// The hospital's stored procedure Patient_Data.sp_Adm_SupervisorConfirmation, in C++. It lives with
// the password hashes (this library is the one that checks passwords) rather than with the other
// procedures of the database layer, which hashes nothing.
//
// A supervisor is an active user (Status 'A') marked IsSupervisor in Password.tbPasswordMain. The
// password is checked against the user's argon2id hash and is never compared or kept in clear. An
// unknown code, a user who is no supervisor and a wrong password are all refused, each after one
// password check, under the rules of every password box (user::checkCredentials, Credentials.h): the
// wait after failures, a failure counted for a wrong password or an unknown code, the count started
// again by a right password, the supervisor's or not.

#include "platform/db/Database.h"

namespace Patient_Data {

// True when userID (blanks around it ignored) names a supervisor and password is that user's password.
bool sp_Adm_SupervisorConfirmation(const QSqlDatabase& db, const QString& userID, const QString& password);

} // namespace Patient_Data
