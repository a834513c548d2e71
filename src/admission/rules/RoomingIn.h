#pragma once
// A newborn rooming in with its mother: an admission under the newborn service, linked to its
// mother's admission, in the room she is confined in. It sleeps in a bassinet beside her, so it takes
// no bed of the room (the room ledger leaves it out of the beds, the census leaves newborns out), the
// room's occupancy is not asked about, and it is charged the room's room-in rate. Its row holds
// "room-in" 1; the admission save checks inside its transaction, with the mother's row locked, that
// she is still there. The rule itself is the room ledger's (Build_File::RoomLedger), which the room
// transfer checks too.

#include "platform/db/Money.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlDatabase>
#include <QString>

namespace admission {

using Build_File::RoomLedger::kNewbornServiceCode;
using Build_File::RoomLedger::motherRoom;
using Build_File::RoomLedger::RoomingInRefusedText;
using Build_File::RoomLedger::roomingInRefusal;
using Build_File::RoomLedger::RoomingInUntickedText;
using Build_File::RoomLedger::roomsInWithMother;

// The room's room-in rate; 0 when the room has none or does not exist.
Money roomInRate(const QSqlDatabase& db, const QString& roomID);

} // namespace admission
