#pragma once
// The room ledger: the one place where the bed counters of Build_File.tbCoRoom move.
//
// A room has TotalBeds beds; BedsLeft counts those still free, AdditionalBed the additional beds put
// in for patients who came when none was left. An admission occupies a bed of its room while it is
// confined (Patient_Data.tbPatient with DcrDate NULL); the kind of bed it holds is kept on its own row
// (tbPatient.BedKind, 'R' or 'A'), so a discharge or a revocation gives back the kind it took, never
// a kind remembered elsewhere.
//
// A newborn rooming in with its mother (tbPatient."room-in" 1) sleeps in a bassinet beside her: it
// holds no bed of the room, moves no counter and is not counted among the room's occupied beds.
//
// A watcher (Patient_Data.tbAdmWatcherMaster) holds a bed of the room it stays in, the same way, while
// its row is open (DCRDate NULL) and his patient's admission is confined; the kind of bed it holds is
// on its row too (AdditionalBed '1' an additional bed, anything else a regular one). A row left open
// after its admission ended (written before a revocation ended its watchers' stays) holds no bed.
// Every list, board and pick window counts occupied and free beds from both through this module.
//
// Every move is one conditional UPDATE whose row count is checked, so two workstations never take the
// same last bed and no counter goes below 0 (nor BedsLeft above TotalBeds). The moves run inside the
// caller's saving transaction (db::Transaction on the same connection) and refuse to run outside
// one: a save that finds no bed left fails and its transaction rolls back with everything else.

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

namespace Build_File::RoomLedger {

// None: a newborn rooming in, in a bassinet (its row keeps BedKind 'R' and "room-in" 1).
enum class BedKind { Regular, Additional, None };

// 'R' or 'A', as tbPatient.BedKind stores it ('R' for None).
QString code(BedKind kind);
// "0" or "1", as tbPatient.AdditionalBed stores it for the hospital's other programs.
QString additionalFlag(BedKind kind);
// The kind a stored code names: 'A' (in any case, blanks around it ignored) an additional bed,
// anything else a regular one.
BedKind kindFromCode(const QVariant& code);

// ---- The room as the clerk was asked about it ----
// A window's room check finds the room it takes with a bed free (the stay takes a regular bed, nothing is
// asked) or full (the clerk is asked, and agrees to an additional bed). A bed kind a save takes from that
// answer rests on what the check found, and the room may change before the save: another workstation
// discharges an occupant, or takes the last bed. The moves below compare the room with what the check
// found, inside the save's transaction once they hold the room's row, and throw RoomChangedError when it
// changed either way, before any counter moves: the save rolls back, and the window tells the clerk the
// room's state now and checks the room again. A kind other than the one the check gave (an additional bed
// the clerk chose by hand in a room with a bed free) is the clerk's own choice and is taken as chosen.
enum class RoomFound {
    NotChecked, // no room check gave the kind: the stay's own room, a bassinet, a kind loaded with a record
    FreeBed,    // a bed of the room was free: a regular bed
    Full        // no bed of the room was free, and the clerk agreed to an additional bed
};
// True when kind is the one a check that found the room so gave: a regular bed in a room found with a bed
// free, an additional one in a room found full.
bool kindFromCheck(RoomFound found, BedKind kind);

// A save's refusal of a room whose beds changed since its room check: the message says the room's state
// now (see RoomFreedMeanwhileText and RoomFilledMeanwhileText). Nothing was moved.
class RoomChangedError : public db::DbError {
public:
    RoomChangedError(const QString& roomID, RoomFound now);
    QString roomID() const { return m_roomID; }
    // FreeBed: a bed was freed since the clerk agreed to an additional one; Full: the last bed was taken
    // since the room was found with one free.
    RoomFound now() const { return m_now; }

private:
    QString m_roomID;
    RoomFound m_now;
};
// "Room 305 has a free bed now: one was freed after you agreed to an additional bed there. Nothing was
// saved. The room is checked again before you save once more."
QString RoomFreedMeanwhileText(const QString& roomID);
// "Room 305 has no free bed now: its last one was taken after the room was checked here. Nothing was saved.
// The room is checked again before you save once more."
QString RoomFilledMeanwhileText(const QString& roomID);

// ---- Moves by room ----

// Takes a bed of the room: a regular one (BedsLeft - 1 while above 0), or an additional one
// (AdditionalBed + 1). False when no regular bed is left; nothing moved. A room that does not
// exist throws a db::DbError ("There is no room …").
bool takeBed(const QSqlDatabase& db, const QString& roomID, BedKind kind);
// Gives a bed of the kind back: a regular one (BedsLeft + 1 while below TotalBeds), an additional
// one (AdditionalBed - 1 while above 0). False when the counter already stood at its bound (or the
// room does not exist); nothing moved.
bool giveBedBack(const QSqlDatabase& db, const QString& roomID, BedKind kind);

// ---- Moves by admission: the room and the kind come from the admission's row ----

struct Bed {
    QString roomID; // empty: the admission has no room, and no counter moved
    BedKind kind = BedKind::Regular;
    bool moved = false; // a counter moved
    // occupy(): the row was flagged rooming in, but its stay no longer rooms in with its mother there (see
    // roomsInWithMother): the flag was cleared and the stay took a bed of the room.
    bool roomingInEnded = false;
};

// What to do when the admission's room has no regular bed left.
enum class WhenFull { Refuse, AdditionalBed };

// Takes a bed of the admission's room for it and writes the kind taken on its row: a regular bed,
// or, when none is left and whenFull allows it, an additional one. With no bed left and
// WhenFull::Refuse it throws a db::DbError ("Room … has no bed left."); an admission that does not
// exist throws too. A row flagged rooming in takes no bed while it still rooms in with its mother
// (roomsInWithMother, her row locked); one that does not (its mother has moved or left, or it is no
// newborn of hers) has its flag cleared and takes a bed (roomingInEnded).
Bed occupy(const QSqlDatabase& db, const QString& idNum, WhenFull whenFull = WhenFull::Refuse);
// Moves the admission's bed when its save changes its room or kind: gives back the bed it held (from,
// as its row held it before the save: a room left empty held none), then takes one of the kind asked
// in its new room (none when empty) and writes that kind on its row, without reading the row again.
// No regular bed left throws a db::DbError ("Room … has no bed left."), a room that does not exist
// too; the caller's transaction rolls the give-back back with the rest. found is what the window's room
// check found of the new room: one that changed since throws RoomChangedError before any counter moves.
Bed move(const QSqlDatabase& db, const QString& idNum, const Bed& from, const QString& roomID, BedKind kind,
         RoomFound found = RoomFound::NotChecked);
// The bed a confined admission holds now: its room as the room list stores it and the kind of bed on
// its row (None rooming in); roomID empty when the admission is not on file, has left or has no room.
// Reads only; moved is false.
Bed bedHeld(const QSqlDatabase& db, const QString& idNum);
// Gives back the bed the admission holds, of the kind on its row. moved is false when the counter
// already stood at its bound. An admission that does not exist throws a db::DbError.
Bed release(const QSqlDatabase& db, const QString& idNum);

// Locks the rooms' rows for the rest of the transaction, all in one order (by code, letter case aside),
// before a save moves the counters of more than one room: two saves that move the same rooms then wait
// for each other instead of deadlocking. PostgreSQL only (a SQLite save holds the whole database);
// blank codes are left out.
void lockRooms(const QSqlDatabase& db, QStringList rooms);

// The room's code as Build_File.tbCoRoom stores it, for a code typed in any letter case with blanks
// around it; empty when there is no such room (or nothing was typed).
QString storedRoomID(const QSqlDatabase& db, const QString& typed);

// ---- A room closed to newcomers ----
// Only an active room (Build_File.tbCoRoom.Status 'A') takes someone new: a patient admitted or moved
// in, or a watcher. An inactive room ('I', closed) and a defective one ('D', waiting for housekeeping)
// take nobody new; whoever is in one already stays. (A reservation is for a later day: the reservation
// window refuses only an inactive room.) Every room entry asks it when a room is chosen, and every save
// asks it again inside its transaction after it took the bed: the counter's UPDATE holds the room's row
// from then to the commit, so the status read is the one that stands, also when the room was closed at
// another workstation after the entry took it.
inline const QString RoomDeactivatedText =
    QStringLiteral("Room is currently deactivated.Kindly coordinate to House Keeping department.");
// True for a status that takes newcomers: "A" (in any case, blanks around it ignored).
bool takesNewcomers(const QString& status);
// The status of the room as stored (a code in any letter case): true when it takes newcomers, or when
// there is no such room (which the callers refuse in their own words).
bool takesNewcomers(const QSqlDatabase& db, const QString& roomID);
// A save's refusal of a room closed after its entry took it: RoomDeactivatedText, then "Room 114 was
// closed after it was chosen here. Nothing was saved; choose another room."
QString RoomClosedMeanwhileText(const QString& roomID);

// ---- Moves by watcher: the room and the kind come from the watcher's row ----

// Takes a bed of the watcher's room, of the kind its row holds. No regular bed left throws a
// db::DbError ("Room … has no bed left."), as does a watcher that does not exist; a watcher without a
// room moves nothing. found is what the window's room check found of the room: one that changed since
// throws RoomChangedError before the counter moves.
Bed occupyForWatcher(const QSqlDatabase& db, qint64 watcherID, RoomFound found = RoomFound::NotChecked);
// Gives back the bed of the kind the watcher's row holds, while his patient's admission is confined
// (a watcher of an admission that ended holds none: nothing moves); moved is false when nothing moved
// or the counter already stood at its bound. A watcher that does not exist throws a db::DbError.
Bed releaseWatcher(const QSqlDatabase& db, qint64 watcherID);

// ---- A newborn rooming in with its mother ----
// A newborn (service 13) rooms in only in the room its mother's admission (its MotherIDNum) is confined
// in. Every save that lets it stay without a bed (its admission, the newborn inbox's, a room transfer)
// checks that here, inside its transaction, where the mother's row is read with a lock against a change
// (PostgreSQL FOR SHARE; SQLite's write transaction already orders the saves): her transfer, discharge
// or revoke at another desk either waits for this save, or is waited for and then seen. The mother's own
// transfer, discharge and revoke leave her baby where it is (see babiesRoomingIn).

inline const QString kNewbornServiceCode = QStringLiteral("13");

// The room the mother's admission is confined in, as the room list stores it; empty when she is not
// found, has left, or has no room. Inside a transaction her row stays locked against a change until it
// ends.
QString motherRoom(const QSqlDatabase& db, const QString& motherIDNum);
// True when a newborn of that service and mother rooms in in that room (typed in any letter case).
bool roomsInWithMother(const QSqlDatabase& db, const QString& serviceID, const QString& motherIDNum,
                       const QString& roomID);
// Why a stay of that service was refused rooming in, in that room: the service is not the newborn
// service (NotANewbornRefusedText), or else its mother is not confined in the room (RoomingInRefusedText).
QString roomingInRefusal(const QString& serviceID, const QString& roomID);
// Why a newborn's rooming in was refused: its mother is not confined in the room.
QString RoomingInRefusedText(const QString& roomID);
// Why a stay of another service than the newborn's was refused rooming in.
QString NotANewbornRefusedText(const QString& serviceID);
// Rooming-In unticked by a window for a room where the patient does not room in (a newborn whose mother is
// not confined there, or no newborn at all): the patient takes a bed of the room.
QString RoomingInUntickedText(const QString& roomID, bool newborn);

// A newborn still confined and rooming in whose MotherIDNum is the given admission, with the room it
// rooms in.
struct BabyRoomingIn {
    QString idNum;
    QString lastName;
    QString firstName;
    QString roomID;
    // The baby is named masked: its own admission or its mother's is confidential
    // (Patient_Data::ConfidentialNewbornExpression), a baby admitted without the tag included.
    bool confidential = false;
};
// Read while the mother's admission is still on file (a revoke moves it away): her flag is read with it.
QList<BabyRoomingIn> babiesRoomingIn(const QSqlDatabase& db, const QString& motherIDNum);
// Those of her babies a move of the mother to newRoom leaves rooming in where they are (every one not in
// newRoom): the transfer and the admission form's room change name them.
QList<BabyRoomingIn> babiesLeftBehind(const QSqlDatabase& db, const QString& motherIDNum, const QString& newRoom);

// ---- The one definition of occupied and free beds ----

// The condition that an admission row (table alias given) occupies a bed of its room: confined, with a
// room, not rooming in.
QString occupiesBedCondition(const QString& alias);
// The condition that a watcher row (Patient_Data.tbAdmWatcherMaster, alias given) holds a bed of its
// room: still staying, with a room, and his patient's admission confined (looked up by its key).
QString watcherHoldsBedCondition(const QString& alias);
// A derived table of the beds held, one row per room: RoomID, Regular (occupants on one of the room's
// beds) and Additional (occupants on an additional bed), counting confined admissions and staying
// watchers alike. Rooms nobody occupies have no row: join it with a LEFT OUTER JOIN.
QString occupancyByRoomSelect();
// The free beds of a room (alias of Build_File.tbCoRoom) beside its row of occupancyByRoomSelect()
// (alias given): TotalBeds less the occupants on its beds, never below 0; 0 when TotalBeds is NULL.
QString freeBedsExpression(const QString& roomAlias, const QString& occupancyAlias);
// The occupied beds (regular and additional) of that row: 0 for a room nobody occupies.
QString occupiedBedsExpression(const QString& occupancyAlias);

struct Occupancy {
    int totalBeds = 0;
    int regular = 0;    // confined admissions and staying watchers of the room on one of its beds
    int additional = 0; // confined admissions and staying watchers of the room on an additional bed
    int occupied() const { return regular + additional; }
    // The free beds: the room's beds less those its confined admissions hold (never below 0).
    int freeBeds() const { return totalBeds > regular ? totalBeds - regular : 0; }
};
// Counts the room's occupants from the admissions; a room that does not exist throws a db::DbError.
Occupancy occupancy(const QSqlDatabase& db, const QString& roomID);

// The counters a room holds now, beside what its occupants make of them.
struct RoomCount {
    QString roomID;
    int bedsLeft = 0;       // as stored
    int additionalBeds = 0; // as stored
    Occupancy counted;      // from the admissions
    bool drifted() const { return bedsLeft != counted.freeBeds() || additionalBeds != counted.additional; }
};
// Every room, by room code, with its occupants counted as occupancy() counts them (two statements
// for the whole hospital).
QList<RoomCount> occupancyOfAllRooms(const QSqlDatabase& db);

} // namespace Build_File::RoomLedger
