#pragma once
// The room-status and room-information windows' rules: the status letter of the options, the status
// as words, and the amenities of a room.

#include "platform/db/Database.h"

#include <QString>

namespace rooms {

// The option a stored status selects: 0 "A", 1 "D", 2 "I" (exact), -1 for any other status.
int StatusOption(const QString& status);
// The letter of a selected option (0, 1, 2); empty for none.
QString StatusLetter(int option);
// "Inactive" for "I", "Defective" for "D", "Active" for anything else.
QString StatusText(const QString& status);
// Amenities of the room's Build_File.tbCoRoom row; empty for a null or without a row.
QString Amenities(const QSqlDatabase& db, const QString& roomID);

} // namespace rooms
