#pragma once
// Passwords are kept only as argon2id hashes (libsodium's own string form, salt included).

#include "platform/db/Database.h"

namespace user {

QString hashPassword(const QString& password);
bool verifyPassword(const QString& storedHash, const QString& password);

// Adds the user when missing, sets the password and grants the log-in to a department's program.
void setUserPassword(const QSqlDatabase& db, const QString& employeeCode, const QString& password);
void addUser(const QSqlDatabase& db, const QString& employeeCode, const QString& lastName,
             const QString& firstName, const QString& password, const QString& deptCode = QStringLiteral("1"),
             bool allowSettings = false);

} // namespace user
