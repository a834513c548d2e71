#pragma once
// The reservation windows' words, shared by the windows and their tests.

#include <QString>

namespace reservations::texts {

inline const QString RoomFull = QStringLiteral("Room is fully Occupied.  Do you still want to reserve the room?");
inline const QString StartDate =
    QStringLiteral("Please enter Correct Date for Reservation Date! It must higher than the Current Date");
inline const QString StartTime =
    QStringLiteral("Please enter Correct Date for Reservation Time! It must higher than the Current Time");
inline const QString EndDate =
    QStringLiteral("Please enter Correct Date for End Date! It must higher than the Reservation Date");
inline const QString EnterNames = QStringLiteral("Please enter Patient's ");
inline const QString SavedRemark = QStringLiteral("Saving Room Reservation; ");
inline const QString LoadFailed = QStringLiteral(
    "There was an error in loading the data.... Please contact the system administrator for assistance.");
inline const QString RemovedElsewhere =
    QStringLiteral("The reservation was removed at another workstation. Nothing was saved.");
inline const QString NoNumber = QStringLiteral("Unable to assign a new hospnum");
// The accommodation pick's search box, as its refusal names it, and the characters of the name it
// looks in.
inline const QString AccommodationSearchCaption = QStringLiteral("Accomodation");
inline constexpr int AccommodationSearchCharacters = 50;

} // namespace reservations::texts
