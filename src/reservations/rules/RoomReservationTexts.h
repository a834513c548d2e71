#pragma once
// The reservation window's own words beside the shared ones of ReservationTexts.h: its caption, its
// titles, and what it says about a room that cannot be reserved or is reserved already.

#include <QString>

namespace reservations::texts {

inline const QString WindowCaption = QStringLiteral("Room Reservation");
inline const QString NotificationTitle = QStringLiteral("Notification");
inline const QString WarningTitle = QStringLiteral("Warning");
inline const QString ErrorTitle = QStringLiteral("Error");

// A typed or picked room that is not in the hospital's list of rooms.
inline QString RoomUnknown(const QString& room)
{
    return QStringLiteral("Room %1 is not in the list of rooms.").arg(room.trimmed());
}
// A room whose status is inactive.
inline QString RoomInactive(const QString& room)
{
    return QStringLiteral("Room %1 is inactive and cannot be reserved.").arg(room.trimmed());
}
// A room that another person's open reservation holds; `who` is "FIRST LAST (#n)".
inline QString RoomReservedFor(const QString& room, const QString& who)
{
    return QStringLiteral("Room %1 is already reserved for %2.  Do you still want to reserve the room?")
        .arg(room.trimmed(), who);
}
// A status date that is not a date and time.
inline const QString StatusDateInvalid =
    QStringLiteral("Please enter the status date as a date and time, or leave it empty.");

} // namespace reservations::texts
