#pragma once
// The rights a reservation save asks: the right of the window's mode, and the right of the status the
// save stores, however the clerk set it (a status button, or text typed into the free-text status box).
//
// A status is read as the lists and checks read it: trimmed, in any case ("Cancelled", " cancelled ").
// An empty status keeps the reservation open; any other closes it, since every test for an open
// reservation looks for an empty one. Closing it because the person was given the room ("Accomodated")
// is part of the mode's work. Closing it any other way is cancelling it and needs Cancel Reservation:
// "Cancelled", "Revoked" (the word a transfer or an admission writes when it takes the room, typed here
// by hand) and any other typed text. A status the save leaves as the reservation had it asks no right
// of its own: an edit of a reservation cancelled before only needs the mode's right.
//
//   status stored           new reservation        edit                   cancel mode
//   pending (empty)         New Reservation        Edit Reservation       Cancel Reservation
//   "Accomodated"           New Reservation        Edit Reservation       Cancel Reservation
//   "Cancelled"             New + Cancel           Edit + Cancel          Cancel Reservation
//   "Revoked", other text   New + Cancel           Edit + Cancel          Cancel Reservation

#include "services/WorkRights.h"

#include <QList>
#include <QString>

namespace reservations {

// A reservation's status as read: empty (open), one of the three words the program writes, or other text.
enum class Status { Pending, Cancelled, Accomodated, Revoked, Other };
Status statusOf(const QString& text);
// The two texts read as one status ("Cancelled" and "CANCELLED "; two other texts alike when equal so).
bool sameStatus(const QString& a, const QString& b);

// The work of the reservation window's mode: "NEW", "EDIT" or "CANCEL" in any case; any other is new.
workrights::Work workOfMode(const QString& mode);

// The works a save must be allowed, the mode's first: in that mode, storing status where the
// reservation had statusWas (a new reservation: empty).
QList<workrights::Work> worksOfSave(const QString& mode, const QString& statusWas, const QString& status);

} // namespace reservations
