#pragma once
// Creating the hospital databases from the schema files built into the program.

#include "platform/db/Database.h"

namespace db {

// Creates every table of the eight hospital databases (PostgreSQL: their schemas first).
void createSchema(const QSqlDatabase& db);
// Runs the migrations the database has not had yet (schema/migrations/NNNN_*.sql), each in its
// own transaction; returns how many ran. createSchema runs them all after the base files. A
// migration made only of "CREATE INDEX CONCURRENTLY IF NOT EXISTS" statements builds its indexes on
// PostgreSQL outside a transaction (writes go on meanwhile) and is then recorded in one; the
// connection must not be inside a transaction then.
int upgradeSchema(const QSqlDatabase& db);
// The highest migration number recorded in the database (0: the base files only).
int schemaVersion(const QSqlDatabase& db);

// Adds the demo hospital, its settings, stations, rooms and the code tables (schema/demo.sql).
void loadDemoData(const QSqlDatabase& db);
// Text of a built-in schema file ("Patient_Data", "demo").
QString schemaFile(const QString& name);
// A fingerprint of the built-in schema and demo files; a demo database made from other files is stale.
QString schemaFingerprint();

// SQLite: creates the folder's database files (deleting none) and returns their settings.
ConnectionSettings prepareSqliteFolder(const QString& folder);
// PostgreSQL: makes the settings' database on its server when it is missing and the account may
// create databases (through the server's maintenance database "postgres"). Returns true when it made
// it; false when it was there. Throws when it is missing and cannot be made.
bool ensurePostgresDatabase(const ConnectionSettings& settings);
// PostgreSQL: drops the eight schemas with everything in them (tests and demo resets only).
void dropPostgresSchemas(const QSqlDatabase& db);

} // namespace db
