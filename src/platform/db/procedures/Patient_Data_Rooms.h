#pragma once
// Patient_Data procedures and functions behind the main window's lists: the room availability
// and room status lists and the masking of a confidential patient's name.

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

namespace Patient_Data {

// A result set read to the end: the column headings and the rows as display texts.
struct ResultRows {
    QStringList headings;
    QList<QStringList> rows;
};

// Rooms with their availability. station, accomodation and room filter when not empty (blanks at
// both ends are ignored); allRooms "Y" lists every room, anything else only rooms with a bed left.
// Columns: mark ("*" when no bed is left), Room, Station, Accomodation, Rate, Beds, Patients,
// Room Status, Remarks (the room code is column 1).
ResultRows sp_Adm_LoadRooms(const QSqlDatabase& db, const QString& station, const QString& accomodation,
                            const QString& room, const QString& allRooms);

// Rooms with their status and bed counters; room and station filter when not empty.
// Columns: Room, Station, Accomodation, Total Beds, Beds Left, Add'l Beds, Status, Rate, Remarks
// (the room code is column 0).
ResultRows sp_adm_RoomStatus(const QSqlDatabase& db, const QString& room, const QString& station);

// A confidential patient's name as lists show it: the first letter kept, every other letter
// or digit replaced by an asterisk (blanks and punctuation stay, so the shape of the name shows).
QString ReplaceCharsAsterisks(const QString& name);

} // namespace Patient_Data
