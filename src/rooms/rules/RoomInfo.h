#pragma once
// The room-status and room-information windows' rules: the status letter of the options, the status
// as words, the remarks box as the status save writes it, and the amenities of a room.

#include "platform/db/Database.h"
#include "platform/db/TextLimits.h"

#include <QList>
#include <QString>

namespace rooms {

// The option a stored status selects: 0 "A", 1 "D", 2 "I" (exact), -1 for any other status.
int StatusOption(const QString& status);
// The letter of a selected option (0, 1, 2); empty for none.
QString StatusLetter(int option);
// "Inactive" for "I", "Defective" for "D", "Active" for anything else.
QString StatusText(const QString& status);
// The room-status window's box as its save writes it: the remarks as typed, in the room's column of 200
// characters. The window limits the box to it and checks it (db::firstTooLong) before the room object's
// UpdateStatus, so a text the column cannot take never reaches the database.
QList<db::BoxText> statusBoxTexts(const QString& remarks);
// Amenities of the room's Build_File.tbCoRoom row; empty for a null or without a row.
QString Amenities(const QSqlDatabase& db, const QString& roomID);

} // namespace rooms
