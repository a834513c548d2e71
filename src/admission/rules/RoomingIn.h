#pragma once
// A newborn rooming in with its mother: an admission under the newborn service, linked to its
// mother's admission, in the room she is confined in. It sleeps in a bassinet beside her, so it takes
// no bed of the room (the room ledger leaves it out of the beds, the census leaves newborns out), the
// room's occupancy is not asked about, and it is charged the room's room-in rate. Its row holds
// "room-in" 1; the admission save checks inside its transaction that the mother is still there.

#include "platform/db/Money.h"

#include <QSqlDatabase>
#include <QString>

namespace admission {

inline const QString kNewbornServiceCode = QStringLiteral("13");

// The room the mother's admission is confined in as the room list stores it; empty when she is not
// found, has left, or has no room.
QString motherRoom(const QSqlDatabase& db, const QString& motherIDNum);
// True when a newborn of that service and mother rooms in in that room (typed in any letter case).
bool roomsInWithMother(const QSqlDatabase& db, const QString& serviceID, const QString& motherIDNum,
                       const QString& roomID);
// The room's room-in rate; 0 when the room has none or does not exist.
Money roomInRate(const QSqlDatabase& db, const QString& roomID);
// Why a save with Rooming-In ticked was refused: the admission is no newborn of a mother confined in
// the room.
QString RoomingInRefusedText(const QString& roomID);

} // namespace admission
