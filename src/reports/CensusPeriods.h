#pragma once
// The census of a period, place by place: the stays of the admissions confined at some moment of a
// period, each with its room moves, and what they add up to in a station (or any place the rooms lie
// in) over the period: admissions (the admission room's place), transfers in and out (moves between
// rooms of different places, on the day of the move), discharges alive and deaths (the place at
// discharge), patient-days (the place at each midnight, and a same-day stay's place at its end) and
// the lengths of stay of the discharges. Then the averages and rates of a period, which print "n/a"
// where their divisor is not above zero.
//
// The stays are read in one statement (the admissions joined to their moves and results); the rest
// is arithmetic on what was read, by the rules of Census.h: the room at a moment, the midnight census,
// patient-days and lengths of stay, the death rule. With those, for any place and any day d,
// census(d) = census(d-1) + admitted(d) - discharged(d) + transfers in(d) - transfers out(d).
// Newborns are stays like the others: a caller that leaves them out of occupancy filters them.

#include "reports/Census.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <functional>

namespace census {

// The text a rate or an average prints when its divisor is zero (or below, for a period whose first
// day is after its last).
inline const QString NotApplicable = QStringLiteral("n/a");

// numerator * factor / divisor as a number, or "n/a" when the divisor is not above zero.
QVariant ratio(double numerator, double divisor, double factor = 1);
// Average daily census: patient-days / days.
QVariant averageDailyCensus(qint64 patientDays, int days);
// Bed occupancy rate in per cent: patient-days * 100 / (beds * days).
QVariant bedOccupancyRate(qint64 patientDays, qint64 beds, int days);
// Average length of stay: the lengths of stay of the discharges / the discharges (deaths included).
QVariant averageLengthOfStay(qint64 sumOfLengthsOfStay, int discharges);

// ---- The discharge record (SQL over the admission row, an alias of Patient_Data.tbPatient) ----

// The disposition code of the admission's discharge record: its newest tbAdmDischarge row (highest
// DischargeID), else the admission's own DispositionID. Meaningful while DcrDate is set.
QString dischargeDispositionId(const QString& alias = QStringLiteral("P"));
// The clerk of the discharge record (its userid), else the admission's DischargeClerk.
QString dischargeClerkId(const QString& alias = QStringLiteral("P"));
// A discharge whose disposition text, trimmed and in small letters, is "absconded".
QString isAbsconded(const QString& alias = QStringLiteral("P"));
// A discharge with disposition '2', the transfer to another hospital.
QString isTransferredToAnotherHospital(const QString& alias = QStringLiteral("P"));

// ---- Stays ----

// One move of an admission from a room to another (Patient_Data.tbAdmRoomTransfer).
struct Move {
    qint64 id = 0;
    QDateTime when; // invalid when the row has no date
    QString oldRoom;
    QString newRoom;
};

// An admission as the period arithmetic needs it.
struct Stay {
    QString idNum;
    QDateTime admDate;
    QDateTime dcrDate; // invalid while confined
    QString roomId;    // tbPatient.RoomID
    QString serviceId;
    bool newborn = false;
    bool death = false;  // discharged, by the death rule
    QVector<Move> moves; // by date, then number

    // The room held at a moment, by the rule of census::roomAt.
    QString roomAt(const QDateTime& moment) const;
    QString admissionRoom() const { return roomAt(admDate); }
    bool dischargedIn(const Period& p) const { return dcrDate.isValid() && p.contains(dcrDate.date()); }
    bool admittedIn(const Period& p) const { return p.contains(admDate.date()); }
};

// The admissions confined at some moment of the period (the rows confinedDuring(p) selects) as a
// statement of the given columns of the admission row "P", to read as a table. It is written in
// three parts, each found by the discharge date: confined now, discharged in the period, discharged
// after it; on a large hospital the discharge date narrows a recent period where the admission date
// does not. A period whose first day is after its last selects nothing.
Clause confinedDuringRows(const QSqlDatabase& db, const Period& p, const QString& columns);

// The admissions confined at some moment of the period, with their moves; none for a period whose
// first day is after its last.
QVector<Stay> staysDuring(const QSqlDatabase& db, const Period& p);

// What the stays add up to in one place over a period.
struct Movements {
    int admissions = 0;
    int transfersIn = 0;
    int transfersOut = 0;
    int dischargedAlive = 0;
    int deaths = 0;
    qint64 patientDays = 0;
    qint64 sumOfLengthsOfStay = 0; // of the discharges
    int discharges() const { return dischargedAlive + deaths; }
    Movements& operator+=(const Movements& o);
};

// The movements of the stays by the place their rooms lie in; placeOf gives a room's place (an empty
// room code is a stay without a room). A place with no movement is absent.
using PlaceOfRoom = std::function<QString(const QString& roomId)>;
QHash<QString, Movements> movementsByPlace(const QVector<Stay>& stays, const Period& p, const PlaceOfRoom& placeOf);

// The room file as the census reads it (it keeps no history): each room's station and accommodation
// and its beds; a room with Status 'I' (inactive) has no beds that count.
struct RoomFile {
    struct Room {
        QString stationId;
        QString accommodationId;
        int beds = 0; // counted beds: 0 for an inactive room
    };
    QHash<QString, Room> rooms;
    QMap<QString, QString> stations; // StationID -> Station (the code where the name is missing)

    QString stationOf(const QString& roomId) const { return rooms.value(roomId.trimmed()).stationId; }
    // Σ TotalBeds of the rooms that are not inactive, by station and over the hospital.
    QHash<QString, qint64> bedsByStation() const;
    qint64 beds() const;
};
RoomFile readRoomFile(const QSqlDatabase& db);

} // namespace census
