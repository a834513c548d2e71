#pragma once
// The hospital's stored procedure Patient_Data.sp_Adm_User_Department_Access, in C++: whether a user
// who re-enters the password may act for the admitting section (department "1" in
// Password.tbPasswordAccess). It lives with the password hashes, as the supervisor check does.
//
// The user must be active (Status 'A'), the password must match the user's argon2id hash, and the
// user must have the admitting section's access. A wrong password (or an unknown code) counts as a
// failed try of that code on this workstation, as a failed log-in does; while the code waits after
// repeated failures it is refused without a check.

#include "platform/db/Database.h"

namespace user {
// What the windows that ask for another user's code and password answer when the check refuses it.
inline const QString UnauthorizedUser = QStringLiteral("Unauthorized User! Please Check UserName and Password!");
} // namespace user

namespace Patient_Data {

bool sp_Adm_User_Department_Access(const QSqlDatabase& db, const QString& userID, const QString& password);

} // namespace Patient_Data
