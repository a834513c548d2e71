#pragma once
// The room-status and room-information windows' rules: the status letter of the options, the status
// as words, the remarks box as the status save writes it, and the amenities of a room.

#include "platform/classlib/TAVRENClasses.h"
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
// The room-status window's save, in one transaction on db: the room object's UpdateStatus, then
// "Update Room Status; " appended to the log-in row of logEmployeeCode and loginSequence (the start-up
// clerk's row opened at start-up, as the window hands them in; clsAccountStatus::Update_LogFile).
// False, with nothing written, when the room's row was not written (no room loaded, no such row, a
// letter other than A, D and I). Database failures throw after the rollback.
bool SaveRoomStatus(const QSqlDatabase& db, classlib::clsRoom& room, const QString& letter, const QString& remarks,
                    const QString& logEmployeeCode, qint64 loginSequence);
// Amenities of the room's Build_File.tbCoRoom row; empty for a null or without a row.
QString Amenities(const QSqlDatabase& db, const QString& roomID);

} // namespace rooms
