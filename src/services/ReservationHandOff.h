#pragma once
// What a window that opens the room reservation window hands to it (its ReservationMode and RoomID):
// the opener sets both just before ui::openWindow("frmRoomReservation"); the reservation window
// takes them when it loads.

#include <QString>

namespace modAdmitPatient {

inline QString ReservationMode;   // "NEW", "EDIT" or "CANCEL"
inline QString ReservationRoomID; // the room to reserve ("NEW"), may be empty

} // namespace modAdmitPatient
