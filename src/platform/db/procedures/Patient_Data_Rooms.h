#pragma once
// Patient_Data procedures and functions behind the main window's lists: the room availability
// and room status lists and the masking of a confidential patient's name.

#include "platform/db/Database.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QList>
#include <QStringList>

namespace Patient_Data {

// A result set read to the end: the column headings and the rows as display texts.
struct ResultRows {
    QStringList headings;
    QList<QStringList> rows;
};

// Rooms with their availability. station, accommodation and room filter when not empty (blanks at
// both ends are ignored); allRooms "Y" lists every room, anything else only the rooms open to patients
// (Status not 'I', inactive) with a bed left.
// Beds left and additional beds are counted by the room ledger's one definition (Build_File::RoomLedger:
// confined admissions and staying watchers), not read from the room's counters.
// Columns: mark ("*" when no bed is left), Room, Station, Accomodation, Rate, Beds, Patients,
// Room Status, Remarks (the room code is column 1).
ResultRows sp_Adm_LoadRooms(const QSqlDatabase& db, const QString& station, const QString& accommodation,
                            const QString& room, const QString& allRooms);

// Rooms with their status and bed counters; room and station filter when not empty.
// Columns: Room, Station, Accomodation, Total Beds, Beds Left, Add'l Beds, Status, Rate, Remarks
// (the room code is column 0).
ResultRows sp_adm_RoomStatus(const QSqlDatabase& db, const QString& room, const QString& station);

// Recounts a room's bed counters from its occupants, as the room ledger defines them
// (Build_File::RoomLedger::occupancy): BedsLeft = TotalBeds less the confined admissions on one of
// its beds (never below 0), AdditionalBed = the confined admissions on an additional bed. Runs in
// its own transaction, or as a savepoint of the caller's. Returns what it counted; a room that does
// not exist throws a db::DbError.
Build_File::RoomLedger::Occupancy sp_Adm_RecomputeRoom(const QSqlDatabase& db, const QString& roomID);
// Recounts every room the same way, in one transaction (or a savepoint of the caller's): counters
// that drifted from the occupants are put right, the others are left as they are. Returns the rooms
// it put right, as they were before.
QList<Build_File::RoomLedger::RoomCount> sp_Adm_RecomputeRoom(const QSqlDatabase& db);

// The admissions that hold a room's beds once it has none free: the room ledger's occupants of the
// room (Build_File::RoomLedger), oldest admission first, and none while a bed of the room is free
// (Build_File::RoomLedger::Occupancy::freeBeds). PatientName reads "LAST, FIRST MIDDLE", the parts
// of a confidential admission or patient (MaskedRowExpression) masked (ReplaceCharsAsterisks) as the
// room lists show them. A room
// that does not exist throws a db::DbError.
struct RoomOccupant {
    QString idNum;
    QString hospNum;
    QString patientName;
};
QList<RoomOccupant> sp_Adm_GetRoomStatus(const QSqlDatabase& db, const QString& roomID);

// A confidential patient's name as lists show it: the first letter kept, every other letter
// or digit replaced by an asterisk (blanks and ASCII's punctuation stay, so the shape of the name
// shows). A letter here is an ASCII letter or digit or any character beyond ASCII (Ñ, É), one asterisk
// each: a combining mark, a blank beyond ASCII (no-break, ideographic, a line separator) and each
// character of an emoji sequence too, a character beyond 16 bits once. The one mask of every list,
// box and printout, each giving it a name part as the program reads a stored text (db::trimmedText:
// only ASCII blanks around it dropped, which the mask keeps where they are). Statements order by the
// same mask through db::Dialect::replaceCharsAsterisks.
QString ReplaceCharsAsterisks(const QString& name);

} // namespace Patient_Data
