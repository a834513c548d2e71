#pragma once
// The census arithmetic of the daily and period reports, beside the rules of Census.h: the stays a
// day or period touches read in one statement, the room an admission held at a moment worked out from
// its moves, the census of a station at a midnight with the moves between stations, the movements of
// any place (station, accommodation) over a period, the discharge record's disposition, patient-days,
// adults and children, deaths and deaths within 48 hours, and the ratios (average daily census, bed
// occupancy, occupancy of a day, average length of stay, death rates) with "n/a" where the divisor is
// zero or less. Newborns are counted on their own and never in beds, occupancy, patient-days used for
// occupancy, average daily census, average length of stay or death rates.
//
// Everything here only reads. The readers run one statement per row set on the connection they are
// given; the rest is arithmetic on what they read, so that every report and test counts the same way.

#include "platform/db/Dialect.h"
#include "reports/Census.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <functional>
#include <optional>

namespace census {

// Adds each of the counters named (members of one line of figures) of from to to: the sum of a
// line over groups, days or months.
template <typename Line, typename... Counter>
Line& addEach(Line& to, const Line& from, Counter Line::*... counters)
{
    ((to.*counters += from.*counters), ...);
    return to;
}

// What a ratio prints when its divisor is zero or less.
inline const QString NotApplicable = QStringLiteral("n/a");

// ---- Ratios ----

// numerator / divisor, or nothing when the divisor is zero or less.
std::optional<double> quotient(double numerator, double divisor);
// The value a report prints for a ratio: the number, or the text "n/a".
QVariant figureValue(const std::optional<double>& ratio);

// part x 100 / whole: the share of a line in a total, in per cent.
std::optional<double> percentOf(double part, double whole);
// ADC = patient-days / days.
std::optional<double> averageDailyCensus(qint64 patientDays, int days);
// BOR = patient-days x 100 / (beds x days).
std::optional<double> bedOccupancyRate(qint64 patientDays, int beds, int days);
// Occupancy of a day = census x 100 / beds.
std::optional<double> occupancyRate(int census, int beds);
// ALOS = the discharges' lengths of stay / discharges.
std::optional<double> averageLengthOfStay(qint64 lengthsOfStay, int discharges);
// Gross death rate = deaths x 100 / discharges.
std::optional<double> grossDeathRate(int deaths, int discharges);
// Net death rate = (deaths - deaths within 48 hours) x 100 / (discharges - deaths within 48 hours).
std::optional<double> netDeathRate(int deaths, int deathsWithin48h, int discharges);
// Beds left over: beds - occupied, never below 0.
int vacantBeds(int beds, int occupied);

// ---- Deaths and ages ----

// The moment of death: the discharge record's date of death, else the discharge date.
QDateTime timeOfDeath(const QDateTime& dateOfDeath, const QDateTime& dcrDate);
// Died less than 48 hours after admission.
bool diedWithin48Hours(const QDateTime& admDate, const QDateTime& timeOfDeath);
// Whole hours and tenths from admission to death (0.0 when either is missing).
double hoursConfined(const QDateTime& admDate, const QDateTime& timeOfDeath);
// A non-newborn is an adult when the age at admission in whole years is above the hospital's
// PediaAgeLimit, else a child; without a birth date, an adult.
bool isAdult(const QDate& birthDate, const QDate& admDate, int pediaAgeLimit);
// tbHospitalInfo.PediaAgeLimit (18 when it is not set).
int pediaAgeLimit(const QSqlDatabase& db);

// ---- The discharge record (SQL over the admission row, an alias of Patient_Data.tbPatient) ----

// The number of the admission's discharge record: its newest tbAdmDischarge row (highest
// DischargeID). It counts only while the admission has a discharge date.
QString dischargeRecordId(const QString& alias = QStringLiteral("P"));
// The admission's discharge record joined beside the admission row `alias` under the name `record`
// (a LEFT OUTER JOIN: its columns NULL when it has none), with the given columns at least: each
// admission's record is found once, from the index of its own discharge numbers, and read once, however
// many of its columns a list prints. A list never reads the whole discharge file to join it, which
// grows with the hospital while a day's or a month's discharges do not. `record` and `columns` are our
// own names, never input.
QString joinDischargeRecord(const db::Dialect& dialect, const QString& record, const QStringList& columns,
                            const QString& alias = QStringLiteral("P"));
// The disposition code of the discharge: the record's, else the admission's own DispositionID.
QString dischargeDispositionId(const QString& alias = QStringLiteral("P"));
// A discharge whose disposition text, trimmed and in small letters, is "absconded".
QString isAbsconded(const QString& alias = QStringLiteral("P"));
// A discharge with disposition '2', the transfer to another hospital.
QString isTransferredToAnotherHospital(const QString& alias = QStringLiteral("P"));

// ---- Rooms ----

// One room of the room file as it stands (it keeps no history).
struct RoomInfo {
    QString roomId;
    QString stationId;
    QString station;         // the station's name, its code when the name is missing
    QString accommodationId;
    QString accommodation;   // the same for the accommodation
    QString roomClass;
    bool specialCare = false; // the accommodation is a special-care unit (ICU, CCU, NICU, ...)
    double rate = 0;
    int totalBeds = 0;
    QString status;   // 'A' active, 'D' defective, 'I' inactive
    QString hkStatus; // housekeeping: 'C', 'H', 'D', else ready
    bool countsBeds() const { return status != u"I"; }
};
struct RoomFile {
    QHash<QString, RoomInfo> rooms; // by room code
    // Stations and accommodations by code, with their names, every one that has a room.
    QMap<QString, QString> stations;
    QMap<QString, QString> accommodations;
    const RoomInfo* room(const QString& roomId) const;
    QString stationOf(const QString& roomId) const;       // its code; empty for an unknown room
    QString accommodationOf(const QString& roomId) const; // the same
    // Beds of the rooms whose Status is not 'I': of the hospital, of a station, of an accommodation.
    int beds() const;
    int bedsOfStation(const QString& stationId) const;
    int bedsOfAccommodation(const QString& accommodationId) const;
};
// Every room with its station, accommodation and room class (one statement). The special-care mark
// is read where the accommodation file has it (Build_File.tbCoAccomodation.IsSpecialCare).
RoomFile readRoomFile(const QSqlDatabase& db);
// The same for the rooms of the given codes alone (as the room file finds them: without the blanks
// around), with their stations and accommodations: for a list that names a few rooms.
RoomFile readRoomsOf(const QSqlDatabase& db, const QStringList& roomIds);

// One move of an admission (Patient_Data.tbAdmRoomTransfer), as the rule of the room at a moment
// reads it.
struct Move {
    qint64 transferId = 0;
    QDateTime when;
    QString oldRoomId;
    QString newRoomId;
};
// The room at a moment, from the admission's moves in order of TransferDate and TransferID (moves
// without a date left out): the room moved into by the last move made by then; before the first,
// the room it left; without moves, the admission's RoomID. The same rule as roomAt() in SQL.
QString roomAtMoment(const QVector<Move>& moves, const QString& admissionRoomId, const QDateTime& moment);

// ---- Stays ----

// The days of a stay and whether it is a newborn's: all the census, admissions, discharges,
// patient-days and lengths of stay ask of it.
struct StayDates {
    QDate admDay;
    QDate dcrDay; // null while confined
    bool newborn = false;

    bool confinedAtEndOf(const QDate& d) const { return isConfinedAtEndOf(admDay, dcrDay, d); }
    bool admittedIn(const Period& p) const { return !p.isEmpty() && admDay.isValid() && p.contains(admDay); }
    bool dischargedIn(const Period& p) const { return dcrDay.isValid() && p.contains(dcrDay); }
    int lengthOfStay() const { return census::lengthOfStay(admDay, dcrDay); }
    int patientDays(const Period& p) const { return census::patientDays(admDay, dcrDay, p); }
};

// An admission that was in the hospital at some moment of a period, with what the census needs.
// Its days are those of its moments (a null day for an invalid moment).
struct Stay : StayDates {
    QDateTime admDate;
    QDateTime dcrDate; // invalid while confined
    QString idNum;
    QString hospNum;
    QString serviceId; // trimmed
    QString roomId;    // tbPatient.RoomID, the room it is in now (or left from)
    bool adult = false; // a non-newborn above the pedia age limit
    int wellBaby = -1;  // isWellBaby: 1 well, 0 sick, -1 not tagged
    QString source;     // "ER", "OPD", "DIRECT"
    bool isNew = false;
    bool philHealth = false;
    QString hospPlan;
    QString accountNumII; // the HMO of an HMO admission
    QString medicareType; // the PhilHealth membership code
    QString patientClass; // the class code: tbPatient2.PatientClass, else tbMaster.PatientType
    QString attendingDr;
    QString admissionTypeId;
    // The discharge (empty while confined).
    QString resultId;
    QString dispositionId;
    QString howDischargeId;
    bool death = false;
    QDateTime timeOfDeath;
    bool within48h = false;
    QVector<Move> moves; // in order

    QString roomAt(const QDateTime& moment) const { return roomAtMoment(moves, roomId, moment); }
    // A move that counts as a transfer: made while confined (after the admission, not after the
    // discharge).
    bool movedWhileConfined(const Move& m) const
    {
        return m.when > admDate && (!dcrDate.isValid() || m.when <= dcrDate);
    }
    // The room of a census of d: the room at d+1 00:00 minus one second.
    QString roomAtEndOf(const QDate& d) const;
    QString admissionRoom() const { return roomAt(admDate); }
};

// The admissions confined at some moment of the period (the rows confinedDuring(p) selects) as a
// statement of the given columns of the admission row "P", to read as a table. It is written in
// three parts, each found by the discharge date: confined now, discharged in the period, discharged
// after it; on a large hospital the discharge date narrows a recent period where the admission date
// does not. A period whose first day is after its last selects nothing.
Clause confinedDuringRows(const QSqlDatabase& db, const Period& p, const QString& columns);

// The admissions in the hospital at some moment of the period (confinedDuringRows), with their
// moves; none for a period whose first day is after its last. Two statements: the stays, and their
// moves.
QVector<Stay> readStays(const QSqlDatabase& db, const Period& p);
// The same admissions with only their days (storedDay): enough for the census, patient-days and
// lengths of stay (censusOf, patientDaysOf, dischargeFigures without its deaths) of a long period. One
// statement; a year's stays are many, and a whole Stay each, or even a local time, would cost more
// than the statement.
QVector<StayDates> readStayDates(const QSqlDatabase& db, const Period& p);

// Counts over stays.
int censusOf(const QVector<Stay>& stays, const QDate& d, Newborns newborns);
int censusOf(const QVector<StayDates>& stays, const QDate& d, Newborns newborns);
int admittedOf(const QVector<Stay>& stays, const Period& p, Newborns newborns);
int dischargedOf(const QVector<Stay>& stays, const Period& p, Newborns newborns);
qint64 patientDaysOf(const QVector<Stay>& stays, const Period& p, Newborns newborns);
qint64 patientDaysOf(const QVector<StayDates>& stays, const Period& p, Newborns newborns);

// The discharges of a period without newborns, and their deaths.
struct DischargeFigures {
    int discharges = 0;
    int deaths = 0;
    int deathsWithin48h = 0;
    qint64 lengthsOfStay = 0;
    int alive() const { return discharges - deaths; }
    int deathsAfter48h() const { return deaths - deathsWithin48h; }
};
DischargeFigures dischargeFigures(const QVector<Stay>& stays, const Period& p);
// The same without the deaths (left 0): the discharges and their lengths of stay.
DischargeFigures dischargeFigures(const QVector<StayDates>& stays, const Period& p);

// ---- Stations over a day ----

// A move from one station (or accommodation) to another on the day: the rooms' places are those of
// the room file. Only moves made while the patient was confined count (after the admission, not after
// the discharge).
struct StationMove {
    int stay = -1; // index into the stays
    Move move;
    QString fromStation;
    QString toStation;
};

// The day of one station: who was there at the midnight before, who came and went, who is there at
// the midnight that ends the day. Indices are into the stays the day was computed from.
// remaining = previous + admissions + transfers in - transfers out - discharged alive - deaths.
struct StationDay {
    QString stationId;
    QVector<int> previous;    // confined at the end of the day before, in this station then
    QVector<int> admissions;  // admitted on the day into a room of this station
    QVector<StationMove> transfersIn;
    QVector<StationMove> transfersOut;
    QVector<int> dischargedAlive; // discharged on the day from a room of this station
    QVector<int> deaths;
    QVector<int> remaining;   // confined at the end of the day, in this station then
    int adult = 0, pedia = 0, newborn = 0; // of the remaining
    qint64 patientDays = 0;   // without newborns: the remaining and the same-day stays that left from here
};
// Every station with a room or a movement, by station code (an admission whose room is not on file
// counts under the empty code). The admissions, moves and discharges of each are in the order they
// happened.
QMap<QString, StationDay> stationDays(const QVector<Stay>& stays, const RoomFile& rooms, const QDate& d);

// ---- Places over a period ----

// What the stays add up to in one place (a station, an accommodation, ...) over a period:
// admissions (the admission room's place), transfers in and out (moves while confined between rooms
// of different places, on the day of the move), discharges alive and deaths (the place at
// discharge), patient-days (the place at each midnight census, and a same-day stay's place at its
// end) and the lengths of stay of the discharges. For any place and day d,
// census(d) = census(d-1) + admitted(d) - discharged(d) + transfers in(d) - transfers out(d).
struct Movements {
    int admissions = 0;
    int transfersIn = 0;
    int transfersOut = 0;
    int dischargedAlive = 0;
    int deaths = 0;
    qint64 patientDays = 0;
    qint64 lengthsOfStay = 0; // of the discharges
    int discharges() const { return dischargedAlive + deaths; }
    Movements& operator+=(const Movements& o);
};

// The movements of the stays by the place their rooms lie in; placeOf gives a room's place (an
// empty room code is a stay without a room). A place with no movement is absent. Newborns are
// stays like the others: a caller that leaves them out of occupancy filters them.
using PlaceOfRoom = std::function<QString(const QString& roomId)>;
QHash<QString, Movements> movementsByPlace(const QVector<Stay>& stays, const Period& p, const PlaceOfRoom& placeOf);

} // namespace census

// Their members are all moved as bytes, so a long list of stays grows without moving each one.
Q_DECLARE_TYPEINFO(census::StayDates, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(census::Move, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(census::Stay, Q_RELOCATABLE_TYPE);
