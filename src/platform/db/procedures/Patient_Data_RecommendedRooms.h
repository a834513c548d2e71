#pragma once
// The rooms the database recommends in place of a reserved room (the recommended rooms window lists
// them and moves the reservation to the one the clerk picks). Only reads.

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_DischargeNotices.h" // ResultTable

namespace Patient_Data {

// The recommended rooms for a room: the active rooms (Status 'A') of the same accommodation type as
// that room, the room itself left out, that have at least one free bed as the room ledger counts
// free beds (Build_File::RoomLedger: confined admissions and staying watchers on the room's beds).
// Most free beds first, then by room code.
//
// The room is looked for as typed, blanks around it ignored, in any letter case. An empty or unknown
// room, or a room without an accommodation type, gives the active rooms with a free bed of every type
// (the room itself still left out).
//
// Eight columns, one row per room, the room code second:
//   0 "Accomodation"  the type's name (text; empty when the room has none)
//   1 "Room #"        RoomID (text)
//   2 "Station"       the station's name (text; empty when none)
//   3 "Bed Capacity"  TotalBeds (int)
//   4 "Beds Left"     free beds by the room ledger (int, at least 1)
//   5 "Room Rate"     RoomRate (double; a null QVariant when the room has no rate)
//   6 "Room Class"    the class's name (text; empty when none)
//   7 "Remarks"       the room's remarks (text; empty when none)
ResultTable sp_Adm_LoadRecommendedRooms(const QSqlDatabase& db, const QString& roomID);

} // namespace Patient_Data
