#pragma once
// What a window that opens the room reservation window hands to it. Openers set these just before
// ui::openWindow("frmRoomReservation"); the reservation window takes them when it opens (or, when
// it is open already, when it is opened again for another reservation).
//
//   reservation list "&New":       Mode "NEW", Num empty, RoomID empty
//   reservation list "&Edit":      Mode "edit", Num = the row's number, RoomID = the row's room
//   reservation list "&Revoke":    Mode "CANCEL", Num = the row's number
//   recommended rooms "&Reserve":  Mode "edit", Num = SelectedReservationNum, RoomID = the room picked
//   discharge orders "&Reserve":   Mode "NEW", Num empty, RoomID = the room of the discharge order
//
// In "NEW" the room box starts with RoomID; in "EDIT" the room box takes RoomID after the
// reservation has loaded (the row's own room from the list, another room from the recommended
// rooms); "CANCEL" shows the reservation's own room.

#include <QObject>
#include <QPointer>
#include <QString>

namespace modAdmitPatient {

inline QString ReservationMode;   // "NEW", "EDIT" or "CANCEL", compared upper-cased
inline QString ReservationRoomID; // the room for the room box (see above), may be empty
inline QString ReservationNum;    // the reservation to load ("EDIT", "CANCEL"); empty for "NEW"

// The reservation list that opened the reservation window, or none: after a save the reservation
// window runs its LoadReservations slot while the list is still open.
inline QPointer<QObject> ReservationParentForm;

// The reservation on which the list's " Recomended", "&Edit" or "&Revoke" last acted, and the room
// of that reservation (the recommended rooms window lists the rooms recommended in its place).
inline QString SelectedReservationNum;
inline QString RecommendedRoomsRoomID;

} // namespace modAdmitPatient
