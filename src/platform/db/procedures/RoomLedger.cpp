/*
 * Keeps the two bed counters of a room, BedsLeft and AdditionalBed, in step with the admissions
 * and watchers that hold its beds. The counters change in takeBed and giveBedBack alone;
 * occupying, moving and releasing settle which room and kind of bed is meant and then call those
 * two, inside a transaction the caller has opened. The kind taken is stored on the admission,
 * because the release reads it back to know which counter to restore. Apart from the counters, the
 * occupancy functions count beds from the patient and watcher rows themselves. The rooming-in
 * functions decide when a newborn shares its mother's room and so takes no bed.
 */
#include "platform/db/procedures/RoomLedger.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace Build_File::RoomLedger {

namespace {

// The ledger moves counters only within a save: outside a transaction a failure after the move
// would leave the counter moved for nothing.
void requireTransaction(const QSqlDatabase& db)
{
    // The functions that move beds run this check before their first statement, so a call made
    // outside a save fails with nothing changed.
    if (db::transactionDepth(db) == 0)
        throw db::DbError(QStringLiteral("The room ledger moves beds only inside a saving transaction."));
}

// Compares the code exactly, without trimming or folding case. takeBed uses it to tell a missing
// room from a full one.
bool roomExists(const QSqlDatabase& db, const QString& roomID)
{
    return db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbCoRoom WHERE RoomID = ?"), {roomID}).isValid();
}

// What the row of an admission or a watcher says it holds. For an admission holdsBed keeps its
// default; releaseWatcher is the one reader of it.
struct AdmissionRoom {
    QString roomID;
    BedKind kind = BedKind::Regular;
    bool holdsBed = true; // a watcher's: his patient's admission is confined
};

// Reads the admission whether or not it has a discharge date, unlike bedHeld, so a release finds
// the room and the kind of bed before or after that date is written. An unknown number throws.
AdmissionRoom roomOf(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT RoomID, BedKind, \"room-in\" FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (!q.next())
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(idNum));
    AdmissionRoom r;
    r.roomID = q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
    // The room-in flag has to win over BedKind: a baby rooming in is stored with BedKind 'R', as
    // code() has no letter for None, and going by the letter would give back a regular bed that
    // was never taken.
    r.kind = q.value(2).toInt() == 1 ? BedKind::None : kindFromCode(q.value(1));
    q.finish();
    return r;
}

// The room and the kind of bed a watcher's row holds, and whether his patient is confined.
AdmissionRoom roomOfWatcher(const QSqlDatabase& db, qint64 watcherID)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT W.RoomID, W.AdditionalBed, CASE WHEN EXISTS (SELECT 1 FROM "
                                          "Patient_Data.tbPatient P WHERE P.IDNum = W.IDNum AND P.DcrDate IS NULL) "
                                          "THEN 1 ELSE 0 END FROM Patient_Data.tbAdmWatcherMaster W "
                                          "WHERE W.watcherID = ?"),
                           {watcherID});
    if (!q.next())
        throw db::DbError(QStringLiteral("There is no watcher %1.").arg(watcherID));
    AdmissionRoom r;
    r.roomID = q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
    // Additional needs exactly "1" after trimming; null, blank or "0" means a regular bed. A
    // watcher is never of kind None.
    r.kind = !q.value(1).isNull() && q.value(1).toString().trimmed() == QLatin1String("1") ? BedKind::Additional
                                                                                           : BedKind::Regular;
    // Comes out false both for a discharged admission and for one that is not on file.
    r.holdsBed = q.value(2).toInt() == 1;
    q.finish();
    return r;
}

// Gives back the bed an admission or a watcher holds in its room (nothing when it has no room).
Bed giveBackHeld(const QSqlDatabase& db, const AdmissionRoom& held)
{
    Bed bed;
    bed.roomID = held.roomID;
    bed.kind = held.kind;
    // moved stays false when the counter was already at its limit or the holder was rooming in, so
    // it tells whether a counter really changed.
    if (!bed.roomID.isEmpty())
        bed.moved = giveBedBack(db, bed.roomID, bed.kind);
    return bed;
}

// The kind of bed of an admission row (alias P) or a watcher row (alias W), as 'A' or 'R'.
const char* const kAdmissionKind = "CASE WHEN UPPER(TRIM(COALESCE(P.BedKind, ''))) = 'A' THEN 'A' ELSE 'R' END";
// These two expressions are the SQL side of kindFromCode and of the flag test in roomOfWatcher. A
// change to one side needs the same change on the other, or the counted occupancy files a bed
// under another kind than the one a release gives back.
const char* const kWatcherKind = "CASE WHEN TRIM(COALESCE(W.AdditionalBed, '')) = '1' THEN 'A' ELSE 'R' END";

// Adds the counts of rows (kind, count) to an occupancy.
void addCounts(QSqlQuery& q, Occupancy& o)
{
    // Adds to the totals instead of setting them, since occupancy() runs it twice on one object:
    // first for patients, then for watchers.
    while (q.next()) {
        if (q.value(0).toString() == QLatin1String("A"))
            o.additional += q.value(1).toInt();
        else
            o.regular += q.value(1).toInt();
    }
}

// Before a move takes its bed: the room against what the window's room check found of it, for a kind
// that check gave. The room's row is locked first, for the rest of the transaction (PostgreSQL FOR
// UPDATE; a SQLite save holds the whole database): a discharge or a bed taken at another workstation
// either waits for this save or has committed and is seen here. Its counter is what a regular bed's
// take would find.
void requireAsFound(const QSqlDatabase& db, const QString& roomID, BedKind kind, RoomFound found)
{
    // When the kind is not the one the check led to, there is no earlier finding to compare with,
    // so the room is neither locked nor tested here.
    if (!kindFromCheck(found, kind) || roomID.isEmpty())
        return;
    const QVariant left = db::scalar(
        db, QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?") + db::Dialect(db).forUpdate(),
        {roomID});
    if (!left.isValid())
        return; // no such room: the take says so
    // Say the check found the room Full and the clerk agreed to an additional bed; if BedsLeft is
    // 1 by now, the state is FreeBed, differs from Full, and the save stops with RoomChangedError.
    const RoomFound now = left.toInt() > 0 ? RoomFound::FreeBed : RoomFound::Full;
    if (now != found)
        throw RoomChangedError(roomID, now);
}

} // namespace

// A free bed leads to a regular bed and a full room to an additional one. Other pairs give false,
// kind None among them, and requireAsFound then skips its comparison.
bool kindFromCheck(RoomFound found, BedKind kind)
{
    return (found == RoomFound::FreeBed && kind == BedKind::Regular) ||
           (found == RoomFound::Full && kind == BedKind::Additional);
}

// The message follows the state at the time of saving, not the earlier one: FreeBed now means that
// a bed was freed in the meantime. The same state is kept in m_now.
RoomChangedError::RoomChangedError(const QString& roomID, RoomFound now)
    : db::DbError(now == RoomFound::FreeBed ? RoomFreedMeanwhileText(roomID) : RoomFilledMeanwhileText(roomID)),
      m_roomID(roomID.trimmed()), m_now(now)
{
}

QString RoomFreedMeanwhileText(const QString& roomID)
{
    return QStringLiteral("Room %1 has a free bed now: one was freed after you agreed to an additional bed there. "
                          "Nothing was saved. The room is checked again before you save once more.")
        .arg(roomID.trimmed());
}

QString RoomFilledMeanwhileText(const QString& roomID)
{
    return QStringLiteral("Room %1 has no free bed now: its last one was taken after the room was checked here. "
                          "Nothing was saved. The room is checked again before you save once more.")
        .arg(roomID.trimmed());
}

// None is written as 'R' too, so the letter alone cannot show rooming-in; readers must look at the
// room-in flag first.
QString code(BedKind kind)
{
    return kind == BedKind::Additional ? QStringLiteral("A") : QStringLiteral("R");
}

// Repeats the kind for the AdditionalBed column. occupy and move write both columns in one
// statement so that they agree.
QString additionalFlag(BedKind kind)
{
    return kind == BedKind::Additional ? QStringLiteral("1") : QStringLiteral("0");
}

// Never yields None. Null, blank and unknown letters count as regular, while " a " counts as
// additional.
BedKind kindFromCode(const QVariant& code)
{
    return !code.isNull() && code.toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0
               ? BedKind::Additional
               : BedKind::Regular;
}

// Returns false in one case: a regular bed is asked for and the existing room has none left. An
// additional bed has no upper limit, and an unknown room throws for any kind.
bool takeBed(const QSqlDatabase& db, const QString& roomID, BedKind kind)
{
    requireTransaction(db);
    if (kind == BedKind::None) {
        if (!roomExists(db, roomID))
            throw db::DbError(QStringLiteral("There is no room %1.").arg(roomID));
        return true;
    }
    // The test BedsLeft > 0 is part of the UPDATE, so checking and taking are one step. When two
    // saves go for the last bed, one changes a row and the other changes none; a separate SELECT
    // beforehand would let both through.
    const int changed =
        kind == BedKind::Regular
            ? db::execute(db,
                          QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1 "
                                         "WHERE RoomID = ? AND BedsLeft > 0"),
                          {roomID})
            : db::execute(db,
                          QStringLiteral("UPDATE Build_File.tbCoRoom SET AdditionalBed = AdditionalBed + 1 "
                                         "WHERE RoomID = ?"),
                          {roomID});
    if (changed == 1)
        return true;
    // No row changed, which means either a missing room or a full one.
    if (!roomExists(db, roomID))
        throw db::DbError(QStringLiteral("There is no room %1.").arg(roomID));
    return false;
}

// Reports false instead of throwing when no counter moved, be it for kind None, an unknown room or
// a counter at its limit.
bool giveBedBack(const QSqlDatabase& db, const QString& roomID, BedKind kind)
{
    requireTransaction(db);
    if (kind == BedKind::None)
        return false;
    // The conditions keep the counters in range. With TotalBeds 4 and BedsLeft 4 nothing changes,
    // so the room cannot show a fifth free bed; with AdditionalBed 0 the counter does not go below
    // zero. A negative BedsLeft is left as it is.
    const int changed =
        kind == BedKind::Regular
            ? db::execute(db,
                          QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft + 1 "
                                         "WHERE RoomID = ? AND BedsLeft < TotalBeds AND BedsLeft >= 0"),
                          {roomID})
            : db::execute(db,
                          QStringLiteral("UPDATE Build_File.tbCoRoom SET AdditionalBed = AdditionalBed - 1 "
                                         "WHERE RoomID = ? AND AdditionalBed > 0"),
                          {roomID});
    return changed == 1;
}

// Works from the admission's stored row, so its RoomID and room-in flag must be written before
// this is called. The stored BedKind is not a request: a regular bed is tried first, and an
// additional one only if whenFull allows it.
Bed occupy(const QSqlDatabase& db, const QString& idNum, WhenFull whenFull)
{
    requireTransaction(db);
    Bed bed;
    const AdmissionRoom held = roomOf(db, idNum);
    bed.roomID = held.roomID;
    if (held.kind == BedKind::None && !bed.roomID.isEmpty()) {
        QSqlQuery q = db::exec(
            db, QStringLiteral("SELECT ServiceID, MotherIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
        const bool next = q.next();
        const QString serviceID = next ? db::trimmedText(q.value(0)) : QString();
        const QString motherIDNum = next ? db::trimmedText(q.value(1)) : QString();
        // The query object is still in scope while the updates below run, so its cursor is
        // released here.
        q.finish();
        // The flag was set earlier, and the mother may have moved or left since. Within the
        // transaction motherRoom reads her row with the dialect's share lock.
        if (roomsInWithMother(db, serviceID, motherIDNum, bed.roomID)) {
            bed.kind = BedKind::None; // rooming in: no bed to take
            return bed;
        }
        // Not beside its mother any more: a patient of the room like any other.
        db::execute(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET \"room-in\" = 0 WHERE IDNum = ?"), {idNum});
        // Tells the caller that the stored flag was cleared and the baby is now treated as taking
        // a bed.
        bed.roomingInEnded = true;
    }
    // Without a room no counter moves, but the bed columns are reset so that the row does not go
    // on claiming an additional bed.
    if (bed.roomID.isEmpty()) {
        db::execute(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET BedKind = 'R', AdditionalBed = '0' WHERE IDNum = ?"),
                    {idNum});
        return bed;
    }
    if (takeBed(db, bed.roomID, BedKind::Regular)) {
        bed.kind = BedKind::Regular;
    } else if (whenFull == WhenFull::AdditionalBed && takeBed(db, bed.roomID, BedKind::Additional)) {
        bed.kind = BedKind::Additional;
    } else {
        // A room-in flag cleared above is undone only if the caller rolls the transaction back.
        throw db::DbError(QStringLiteral("Room %1 has no bed left.").arg(bed.roomID));
    }
    bed.moved = true;
    // Written after the bed is taken, because the kind is known only then. A later release relies
    // on these values.
    db::execute(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET BedKind = ?, AdditionalBed = ? WHERE IDNum = ?"),
                {code(bed.kind), additionalFlag(bed.kind), idNum});
    return bed;
}

// The caller passes the bed held so far, as bedHeld returns it, and writes the new RoomID and
// room-in flag itself; this function stores only the kind of bed. An empty roomID just gives the
// old bed back.
Bed move(const QSqlDatabase& db, const QString& idNum, const Bed& from, const QString& roomID, BedKind kind,
         RoomFound found)
{
    requireTransaction(db);
    // Two rooms are locked in the order of their codes before either counter moves: two moves between
    // the same rooms in opposite directions then wait for each other instead of deadlocking.
    if (!from.roomID.isEmpty() && !roomID.isEmpty())
        lockRooms(db, {from.roomID, roomID});
    // The new room as the window's check found it, before the bed held is given back.
    requireAsFound(db, roomID, kind, found);
    // Giving back comes before taking so that a move within one room works: with BedsLeft 0,
    // returning the patient's regular bed makes it 1 and the take brings it to 0 again. The other
    // way round, the take would find the room full.
    if (!from.roomID.isEmpty())
        giveBedBack(db, from.roomID, from.kind);
    Bed bed;
    bed.roomID = roomID;
    bed.kind = kind;
    if (!roomID.isEmpty()) {
        if (!takeBed(db, roomID, kind))
            throw db::DbError(QStringLiteral("Room %1 has no bed left.").arg(roomID));
        // Speaks of the new room only; whether the old room's counter moved is not reported.
        bed.moved = kind != BedKind::None;
    }
    db::execute(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET BedKind = ?, AdditionalBed = ? WHERE IDNum = ?"),
                {code(kind), additionalFlag(kind), idNum});
    return bed;
}

// Looks without moving or locking anything, so it needs no transaction. A blank number, an unknown
// admission and a discharged one give a Bed without a room.
Bed bedHeld(const QSqlDatabase& db, const QString& idNum)
{
    Bed bed;
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return bed;
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT RoomID, BedKind, \"room-in\" FROM Patient_Data.tbPatient "
                                          "WHERE IDNum = ? AND DcrDate IS NULL"),
                           {id});
    if (!q.next())
        return bed;
    bed.roomID = db::trimmedText(q.value(0));
    bed.kind = q.value(2).toInt() == 1 ? BedKind::None : kindFromCode(q.value(1));
    q.finish();
    return bed;
}

// The admission's row is left unchanged, so nothing there shows that the bed was returned. A
// second call would give back another bed, as far as the room's limit allows.
Bed release(const QSqlDatabase& db, const QString& idNum)
{
    requireTransaction(db);
    return giveBackHeld(db, roomOf(db, idNum));
}

// The watcher's row must be saved first, since room and kind come from it. Unlike occupy, it does
// not fall back on an additional bed: a regular bed in a full room throws.
Bed occupyForWatcher(const QSqlDatabase& db, qint64 watcherID, RoomFound found)
{
    requireTransaction(db);
    const AdmissionRoom r = roomOfWatcher(db, watcherID);
    Bed bed;
    bed.roomID = r.roomID;
    bed.kind = r.kind;
    if (bed.roomID.isEmpty())
        return bed;
    requireAsFound(db, bed.roomID, bed.kind, found);
    if (!takeBed(db, bed.roomID, bed.kind))
        throw db::DbError(QStringLiteral("Room %1 has no bed left.").arg(bed.roomID));
    bed.moved = true;
    return bed;
}

Bed releaseWatcher(const QSqlDatabase& db, qint64 watcherID)
{
    requireTransaction(db);
    const AdmissionRoom held = roomOfWatcher(db, watcherID);
    // Once the patient's admission is discharged his watcher no longer counts as holding a bed,
    // the same rule as in watcherHoldsBedCondition. For the bed to be given back here, the call
    // must come before the discharge date is written.
    if (!held.holdsBed)
        return Bed{held.roomID, held.kind, false};
    return giveBackHeld(db, held);
}

void lockRooms(const QSqlDatabase& db, QStringList rooms)
{
    if (db::engineOf(db) != db::Engine::PostgreSQL)
        return;
    for (QString& r : rooms)
        r = r.trimmed();
    rooms.removeAll(QString());
    // Sorting gives all callers the same locking order whichever room they name first, and brings
    // equal codes together, which std::unique needs. A move within one room then locks a single
    // row.
    std::sort(rooms.begin(), rooms.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
    if (rooms.isEmpty())
        return;
    // One statement locks them all, the rows in the order it returns them.
    QString marks;
    // For rooms 101 and 205 the marks become "?, ?" and the order " WHEN ? THEN 0 WHEN ? THEN 1".
    // The CASE carries the order sorted here into the statement, so the database's own collation
    // cannot change it.
    QString order;
    QVariantList params;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        order += QStringLiteral(" WHEN ? THEN %1").arg(i);
        params << rooms.at(i);
    }
    // The codes are bound a second time because the statement has two sets of placeholders, one in
    // the IN list and one in the CASE.
    for (const QString& r : rooms)
        params << r;
    db::exec(db,
             QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE RoomID IN (") + marks +
                 QStringLiteral(") ORDER BY CASE RoomID") + order + QStringLiteral(" END FOR UPDATE"),
             params);
}

// Gives the code as the room table spells it, or an empty text when blank or unknown. The counter
// updates compare RoomID exactly, so a typed "icu-1" must first become the stored "ICU-1".
QString storedRoomID(const QSqlDatabase& db, const QString& typed)
{
    const QString room = typed.trimmed();
    if (room.isEmpty())
        return {};
    // The code as typed first (the index finds it); another letter case through the room list.
    if (db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}).isValid())
        return room;
    const QVariant stored =
        db::scalar(db, QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE UPPER(RoomID) = UPPER(?)"), {room});
    return stored.isValid() ? stored.toString() : QString();
}

// Only status A, in either case and with blanks ignored, admits newcomers; an empty status does
// not.
bool takesNewcomers(const QString& status)
{
    return status.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
}

bool takesNewcomers(const QSqlDatabase& db, const QString& roomID)
{
    const QString room = roomID.trimmed();
    if (room.isEmpty())
        return true;
    const QVariant status =
        db::scalar(db, QStringLiteral("SELECT Status FROM Build_File.tbCoRoom WHERE UPPER(RoomID) = UPPER(?)"), {room});
    // A room that is not on file passes here, and takeBed reports it as missing.
    return !status.isValid() || takesNewcomers(status.toString());
}

QString RoomClosedMeanwhileText(const QString& roomID)
{
    return RoomDeactivatedText +
           QStringLiteral(" Room %1 was closed after it was chosen here. Nothing was saved; choose another room.")
               .arg(roomID.trimmed());
}

// Empty when the mother is unknown, discharged or without a room; callers cannot tell these apart.
QString motherRoom(const QSqlDatabase& db, const QString& motherIDNum)
{
    const QString mother = motherIDNum.trimmed();
    if (mother.isEmpty())
        return {};
    // Locked only within a save: outside one the lock would end with the statement, and a window's check
    // would wait for another desk's save for nothing.
    const QString lock = db::transactionDepth(db) > 0 ? db::Dialect(db).forShare() : QString();
    return db::trimmedText(db::scalar(
        db, QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL") + lock,
        {mother}));
}

// Needs the newborn service, a room, and a mother confined in that same room, letter case ignored.
// The first two are tested without a query.
bool roomsInWithMother(const QSqlDatabase& db, const QString& serviceID, const QString& motherIDNum,
                       const QString& roomID)
{
    if (serviceID.trimmed() != kNewbornServiceCode || roomID.trimmed().isEmpty())
        return false;
    const QString room = motherRoom(db, motherIDNum);
    return !room.isEmpty() && room.compare(roomID.trimmed(), Qt::CaseInsensitive) == 0;
}

QString RoomingInRefusedText(const QString& roomID)
{
    return QStringLiteral("A newborn rooms in only in the room its mother is confined in, and room %1 is not "
                          "hers. Nothing was saved: untick Rooming-In or choose her room.")
        .arg(roomID.trimmed());
}

QString NotANewbornRefusedText(const QString& serviceID)
{
    const QString service = serviceID.trimmed();
    return (service.isEmpty() ? QStringLiteral("Only a newborn rooms in with its mother, and no service is chosen. ")
                              : QStringLiteral("Only a newborn rooms in with its mother, and service %1 is not the "
                                               "newborn service. ")
                                    .arg(service)) +
           QStringLiteral("Nothing was saved: untick Rooming-In, or choose the newborn service.");
}

// Chooses the reason for a refusal already decided and does not test the mother's room. The
// service comes first, since another room would not help a patient who is no newborn.
QString roomingInRefusal(const QString& serviceID, const QString& roomID)
{
    if (serviceID.trimmed() != kNewbornServiceCode)
        return NotANewbornRefusedText(serviceID);
    return RoomingInRefusedText(roomID);
}

QString RoomingInUntickedText(const QString& roomID, bool newborn)
{
    return newborn ? QStringLiteral("The baby's mother is not confined in room %1, so the baby does not room in there: "
                                    "Rooming-In was unticked, and the baby takes a bed of the room.")
                         .arg(roomID)
                   : QStringLiteral("Only a newborn rooms in, in the room its mother is confined in: Rooming-In was "
                                    "unticked, and the patient takes a bed of room %1.")
                         .arg(roomID);
}

QList<BabyRoomingIn> babiesRoomingIn(const QSqlDatabase& db, const QString& motherIDNum)
{
    const QString mother = motherIDNum.trimmed();
    QList<BabyRoomingIn> babies;
    if (mother.isEmpty())
        return babies;
    // The outer join keeps a baby without a tbMaster row in the list, with blank names. The
    // columns fill BabyRoomingIn by position, so their order must match its fields.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT P.IDNum, M.LastName, M.FirstName, P.RoomID, ") +
                               Patient_Data::ConfidentialNewbornExpression(QStringLiteral("P")) +
                               QStringLiteral(" FROM Patient_Data.tbPatient P "
                                              "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                              "WHERE P.MotherIDNum = ? AND P.DcrDate IS NULL AND P.\"room-in\" = 1 "
                                              "ORDER BY P.IDNum"),
                           {mother});
    while (q.next())
        babies.push_back({db::trimmedText(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                          db::trimmedText(q.value(3)), q.value(4).toInt() == 1});
    return babies;
}

// When the mother moves from 101 to 205, a baby rooming in at 101 is listed and one already in 205
// is not.
QList<BabyRoomingIn> babiesLeftBehind(const QSqlDatabase& db, const QString& motherIDNum, const QString& newRoom)
{
    QList<BabyRoomingIn> left;
    for (const BabyRoomingIn& baby : babiesRoomingIn(db, motherIDNum))
        if (baby.roomID.compare(newRoom.trimmed(), Qt::CaseInsensitive) != 0)
            left.push_back(baby);
    return left;
}

// The COALESCE matters: a null flag compared with <> 1 yields null, and the patient would drop out
// of the count. The result is a bare chain of ANDs, so put it in parentheses before joining it
// with OR.
QString occupiesBedCondition(const QString& alias)
{
    return QStringLiteral("%1.DcrDate IS NULL AND %1.RoomID IS NOT NULL AND COALESCE(%1.\"room-in\", 0) <> 1").arg(alias);
}

// The inner alias is built from the outer one, W giving W_Stay, so that the subquery's table does
// not clash with the query around it.
QString watcherHoldsBedCondition(const QString& alias)
{
    return QStringLiteral("%1.DCRDate IS NULL AND %1.RoomID IS NOT NULL AND EXISTS (SELECT 1 FROM "
                          "Patient_Data.tbPatient %1_Stay WHERE %1_Stay.IDNum = %1.IDNum AND %1_Stay.DcrDate IS NULL)")
        .arg(alias);
}

// Returns a bracketed subquery that the caller must give an alias. UNION ALL is essential: two
// patients in regular beds of room 101 give identical rows, and a plain UNION would count them as
// one.
QString occupancyByRoomSelect()
{
    return QStringLiteral("(SELECT O.RoomID, SUM(CASE WHEN O.BedKind = 'A' THEN 0 ELSE 1 END) AS Regular, "
                          "SUM(CASE WHEN O.BedKind = 'A' THEN 1 ELSE 0 END) AS Additional FROM ("
                          "SELECT P.RoomID AS RoomID, ") +
           QLatin1String(kAdmissionKind) + QStringLiteral(" AS BedKind FROM Patient_Data.tbPatient P WHERE ") +
           occupiesBedCondition(QStringLiteral("P")) + QStringLiteral(" UNION ALL SELECT W.RoomID, ") +
           QLatin1String(kWatcherKind) + QStringLiteral(" FROM Patient_Data.tbAdmWatcherMaster W WHERE ") +
           watcherHoldsBedCondition(QStringLiteral("W")) + QStringLiteral(") O GROUP BY O.RoomID)");
}

// Additional beds do not reduce the free ones. With 4 beds, 3 regular occupants leave 1 and 5
// leave 0, never a negative number. The COALESCE covers a room with no occupancy row in an outer
// join.
QString freeBedsExpression(const QString& roomAlias, const QString& occupancyAlias)
{
    return QStringLiteral("(CASE WHEN %1.TotalBeds > COALESCE(%2.Regular, 0) THEN %1.TotalBeds - COALESCE(%2.Regular, "
                          "0) ELSE 0 END)")
        .arg(roomAlias, occupancyAlias);
}

// May exceed the room's beds: 4 regular and 1 additional give 5.
QString occupiedBedsExpression(const QString& occupancyAlias)
{
    return QStringLiteral("(COALESCE(%1.Regular, 0) + COALESCE(%1.Additional, 0))").arg(occupancyAlias);
}

Occupancy occupancy(const QSqlDatabase& db, const QString& roomID)
{
    const QVariant total =
        db::scalar(db, QStringLiteral("SELECT TotalBeds FROM Build_File.tbCoRoom WHERE RoomID = ?"), {roomID});
    if (!total.isValid())
        throw db::DbError(QStringLiteral("There is no room %1.").arg(roomID));
    Occupancy o;
    o.totalBeds = total.toInt();
    // The room's admissions and watchers, each by the room index of its table.
    QSqlQuery patients = db::exec(db,
                                  QStringLiteral("SELECT ") + QLatin1String(kAdmissionKind) +
                                      QStringLiteral(", COUNT(*) FROM Patient_Data.tbPatient P WHERE ") +
                                      occupiesBedCondition(QStringLiteral("P")) +
                                      QStringLiteral(" AND P.RoomID = ? GROUP BY ") + QLatin1String(kAdmissionKind),
                                  {roomID});
    addCounts(patients, o);
    QSqlQuery watchers = db::exec(db,
                                  QStringLiteral("SELECT ") + QLatin1String(kWatcherKind) +
                                      QStringLiteral(", COUNT(*) FROM Patient_Data.tbAdmWatcherMaster W WHERE ") +
                                      watcherHoldsBedCondition(QStringLiteral("W")) +
                                      QStringLiteral(" AND W.RoomID = ? GROUP BY ") + QLatin1String(kWatcherKind),
                                  {roomID});
    addCounts(watchers, o);
    return o;
}

// Sets the stored counters of a room beside the occupants counted from the rows, so a caller can
// compare the two.
QList<RoomCount> occupancyOfAllRooms(const QSqlDatabase& db)
{
    QList<RoomCount> rooms;
    // Maps a room code to its index in the list; an index stays valid while append moves the
    // elements, which a pointer would not.
    QHash<QString, qsizetype> at;
    {
        QSqlQuery q = db::exec(
            db, QStringLiteral(
                    "SELECT RoomID, TotalBeds, BedsLeft, AdditionalBed FROM Build_File.tbCoRoom ORDER BY RoomID"));
        while (q.next()) {
            RoomCount r;
            r.roomID = q.value(0).toString();
            r.counted.totalBeds = q.value(1).toInt();
            r.bedsLeft = q.value(2).toInt();
            r.additionalBeds = q.value(3).toInt();
            at.insert(r.roomID, rooms.size());
            rooms.append(r);
        }
    }
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT O.RoomID, O.Regular, O.Additional FROM ") +
                                   occupancyByRoomSelect() + QStringLiteral(" O"));
    while (q.next()) {
        const auto found = at.constFind(q.value(0).toString());
        if (found == at.constEnd())
            continue; // an occupant of a room that is gone holds no bed of any room
        Occupancy& o = rooms[*found].counted;
        o.regular += q.value(1).toInt();
        o.additional += q.value(2).toInt();
    }
    return rooms;
}

} // namespace Build_File::RoomLedger
