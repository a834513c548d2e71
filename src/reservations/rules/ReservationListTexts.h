#pragma once
// The reservation list's words, shared by the list window and its tests.

#include <QString>

namespace reservations::listtexts {

inline const QString Caption = QStringLiteral("Room Reservation");
inline const QString PrintTitle = QStringLiteral("Room Reservation List");
// The search box's caption, as its refusals name it.
inline const QString SearchCaption = QStringLiteral("Last Name");
// Clearing out old reservations without the right to (workrights::Work::DeleteReservations).
inline const QString DeleteOldRefused =
    QStringLiteral("You have no right to delete reservations (Cancel Reservation).");
inline const QString NothingOlder = QStringLiteral("There are no reservations older than 48 hours.");
// "%1": how many reservations the delete removes.
inline const QString DeleteOldQuestion =
    QStringLiteral("%1 reservation(s) started more than 48 hours ago, whatever their status.\n\n"
                   "Do you want to delete them?");
inline const QString SelectFirst = QStringLiteral("Select a reservation first.");

} // namespace reservations::listtexts
