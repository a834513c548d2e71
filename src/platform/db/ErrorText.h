#pragma once
// What a clerk reads when a statement fails: a plain sentence for each kind of failure, never the
// engine's own text for the kinds the program expects (busy, timeouts, a lost connection, a number
// or bed just taken by another workstation).

#include "platform/db/Database.h"

namespace db {

extern const QString kBusyText; // "The database is busy; another workstation is saving. Try again."

// The sentence for a failure. For ErrorKind::Other it is the engine's text.
QString describe(const DbError& e);

// Names what a unique key guards, so its violation reads "This <what> was just taken by another
// workstation; the save was undone." sqliteKey is the table and column SQLite names
// ("tbPatient.IDNum"), pgConstraint the constraint or index PostgreSQL names ("tbpatient_pkey").
void registerUniqueKey(const QString& sqliteKey, const QString& pgConstraint, const QString& what);

} // namespace db
