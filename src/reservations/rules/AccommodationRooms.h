#pragma once
// What the accommodation picker lists: the accommodation types by a part of their name, and the rooms
// of one type with their beds. Only reads.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace reservations {

struct AccomodationType {
    QString name; // Accomodation
    QString id;   // AccomodationID
};

// The accommodation types whose name holds the text anywhere (blanks around the text ignored, letter
// case ignored; % _ and ' are plain letters there), of every status, by name. Blanks alone, or
// nothing, list every type.
QList<AccomodationType> LoadAccomodations(const QSqlDatabase& db, const QString& text);

struct AccommodationRoom {
    QString roomID;
    QString station;                // the station's name; empty when the room has none
    int totalBeds = 0;              // the bed capacity
    int bedsLeft = 0;               // free beds as the room ledger counts them, never below 0
    std::optional<double> roomRate; // none when the room has no rate
    QString remarks;
    // The flag the list shows in front of a room with no bed left.
    bool full() const { return bedsLeft <= 0; }
};

// The rooms of the accommodation type of that code (an empty code: of every type) that are not
// inactive (Status other than 'I': active and defective rooms), by room code. The beds left are the
// room ledger's free beds (Build_File::RoomLedger::freeBedsExpression), the count the available beds
// and the reservation's room check use.
QList<AccommodationRoom> LoadAccomodationRooms(const QSqlDatabase& db, const QString& accomodationID);

} // namespace reservations
