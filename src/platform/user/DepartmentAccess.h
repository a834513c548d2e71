#pragma once
// The hospital's stored procedure Patient_Data.sp_Adm_User_Department_Access, in C++: whether a user
// who re-enters the password may act for the admitting section (department "1" in
// Password.tbPasswordAccess). It lives with the password hashes, as the supervisor check does.
//
// The user must be active (Status 'A'), the password must match the user's argon2id hash, and the
// user must have the admitting section's access. The password is checked under the rules of every
// password box (user::checkCredentials, Credentials.h): the wait after failures, a failure counted for
// a wrong password or an unknown code, the count started again by a right one (with access or not).

#include "platform/db/Database.h"

namespace user {
// What the windows that ask for another user's code and password answer when the check refuses it.
inline const QString UnauthorizedUser = QStringLiteral("Unauthorized User! Please Check UserName and Password!");
} // namespace user

namespace Patient_Data {

bool sp_Adm_User_Department_Access(const QSqlDatabase& db, const QString& userID, const QString& password);

} // namespace Patient_Data
