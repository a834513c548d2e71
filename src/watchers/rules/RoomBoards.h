#pragma once
// The two bed boards' room lists: the cleaning board (rooms of one accommodation with a free bed that
// are not inactive, with their housekeeping state) and the available beds (active rooms with a free
// bed). Both count occupied and free beds through the room ledger's one definition
// (Build_File::RoomLedger: confined admissions and staying watchers alike), never from a counter of
// their own; neither writes anything.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace bedboards {

// A room's housekeeping state (Build_File.tbCoRoom.HKStatus): "C" waiting for cleaning, "H" on hold,
// "D" defective, anything else (empty included) ready for a patient.
enum class Housekeeping { Ready, Cleaning, OnHold, Defective };
Housekeeping housekeepingOf(const QString& hkStatus);

struct CleanRoom {
    QString stationID;
    QString roomID;
    QString roomClass;
    QString remarks;
    double roomRate = 0;
    QString hkStatus; // as stored (blanks trimmed)
    int freeBeds = 0;
};
// The rooms of the accommodation named (its name, blanks around it ignored; an empty name names none)
// that have a free bed and are not inactive (Status 'I'), those whose code begins with roomPrefix
// when it is not empty (as typed: no wildcards), by room code.
QList<CleanRoom> cleanRooms(const QSqlDatabase& db, const QString& accommodation, const QString& roomPrefix = {});

struct AvailableRoom {
    QString accommodationType; // the accommodation's name
    QString roomID;
    int totalBeds = 0;
    int occupiedBeds = 0; // regular and additional beds held
    QString remarks;
};
// Every active room (Status 'A') with a free bed, by accommodation name and room code.
QList<AvailableRoom> availableBeds(const QSqlDatabase& db);

} // namespace bedboards
