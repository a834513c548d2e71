#pragma once
// The demo database: the schema, a demo hospital with its settings, rooms and code tables, and
// two demo clerks (codes and passwords in the README).

#include "platform/db/Database.h"

namespace demo {

inline const QString ClerkCode = QStringLiteral("1001");
inline const QString ClerkPassword = QStringLiteral("admit2026");
inline const QString SecondClerkCode = QStringLiteral("1002");
// A clerk with few rights: New Admission, Edit Patient Info, View Patient Info, Print Data Sheet, the
// View menu and View Room Info; no report menu, discharge, transfer or revocation.
inline const QString RestrictedClerkCode = QStringLiteral("1003");

// Fills an empty database (schema, demo rows, demo clerks).
// The clerks' password is stored in schema/demo.sql as its argon2id hash only.
void fill(const QSqlDatabase& db);
// Makes sure FOLDER holds a current demo database (made again when the program's schema changed);
// returns its settings.
db::ConnectionSettings ensureSqliteDemo(const QString& folder);
QString defaultDemoFolder();

} // namespace demo
