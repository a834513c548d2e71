// The room ledger: beds are taken and given back by conditional updates inside the caller's
// transaction, never past a counter's bounds; an admission gives back the kind of bed it took; a bed
// kind a room check gave is taken only while the room is as the check found it, read under the room's
// lock, also when another workstation frees or takes a bed meanwhile; the
// counters are recounted from the confined admissions and their staying watchers, and the demo ward
// agrees with that count.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QtTest>

using namespace testsupport;
using namespace Build_File;
using RoomLedger::BedKind;

namespace {

using testsupport::Counters;
using testsupport::counters;

void setCounters(const QSqlDatabase& db, const QString& room, int bedsLeft, int additional)
{
    db::exec(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ?, AdditionalBed = ? WHERE RoomID = ?"),
             {bedsLeft, additional, room});
}

// The admission's BedKind, after checking that AdditionalBed (what the hospital's other programs read)
// says the same: "1" with 'A', "0" with 'R'.
QString bedKindOf(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT BedKind, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {idNum});
    if (!q.next())
        return {};
    const QString kind = q.value(0).toString();
    const QString flag = q.value(1).toString();
    if (flag != (kind == u"A" ? QStringLiteral("1") : QStringLiteral("0")))
        return kind + QStringLiteral(" but AdditionalBed ") + flag;
    return kind;
}

} // namespace

class tst_roomledger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void movesStayWithinTheCounters_data();
    void movesStayWithinTheCounters();
    void movesOnlyInsideATransaction();
    void unknownRoomIsRefused();
    void admissionGivesBackTheKindItTook();
    void fullRoomRefusesAndTheSaveRollsBack();
    void kindOfTheRoomCheckOnlyWhileTheRoomIsAsFound_data();
    void kindOfTheRoomCheckOnlyWhileTheRoomIsAsFound();
    void bedFreedOrTakenAtAnotherDeskIsSeenUnderTheRoomsLock_data();
    void bedFreedOrTakenAtAnotherDeskIsSeenUnderTheRoomsLock();
    void movesInOppositeDirectionsDoNotDeadlock();
    void recomputeCountsTheConfinedAdmissions();
    void recomputeOfAllRoomsPutsRightWhatDrifted();
    void aWatcherOfAStayThatEndedHoldsNoBed_data();
    void aWatcherOfAStayThatEndedHoldsNoBed();
    void roomStatusNamesTheOccupantsOfAFullRoom_data();
    void roomStatusNamesTheOccupantsOfAFullRoom();
    void babiesRoomingInAreMaskedByTheirOwnOrTheirMothersStay_data();
    void babiesRoomingInAreMaskedByTheirOwnOrTheirMothersStay();
    void demoWardAgreesWithTheLedger();

private:
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_roomledger::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
}

void tst_roomledger::movesStayWithinTheCounters_data()
{
    QTest::addColumn<bool>("take");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<int>("bedsLeft");
    QTest::addColumn<int>("additionalBeds");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("bedsLeftAfter");
    QTest::addColumn<int>("additionalAfter");
    QTest::newRow("take a bed") << true << false << 2 << 0 << true << 1 << 0;
    QTest::newRow("take the last bed") << true << false << 1 << 0 << true << 0 << 0;
    QTest::newRow("no bed left") << true << false << 0 << 0 << false << 0 << 0;
    QTest::newRow("take an additional bed") << true << true << 0 << 1 << true << 0 << 2;
    QTest::newRow("give a bed back") << false << false << 0 << 0 << true << 1 << 0;
    QTest::newRow("never above the room's beds") << false << false << 2 << 0 << false << 2 << 0;
    QTest::newRow("give an additional bed back") << false << true << 0 << 1 << true << 0 << 0;
    QTest::newRow("no additional bed to give back") << false << true << 1 << 0 << false << 1 << 0;
}

void tst_roomledger::movesStayWithinTheCounters()
{
    QFETCH(bool, take);
    QFETCH(bool, additional);
    QFETCH(int, bedsLeft);
    QFETCH(int, additionalBeds);
    QFETCH(bool, moved);
    QFETCH(int, bedsLeftAfter);
    QFETCH(int, additionalAfter);
    const QString room = QStringLiteral("208");
    setCounters(db(), room, bedsLeft, additionalBeds);
    const BedKind kind = additional ? BedKind::Additional : BedKind::Regular;
    db::Transaction tx(db());
    QCOMPARE(take ? RoomLedger::takeBed(db(), room, kind) : RoomLedger::giveBedBack(db(), room, kind), moved);
    tx.commit();
    QCOMPARE(counters(db(), room), (Counters{bedsLeftAfter, additionalAfter}));
}

void tst_roomledger::movesOnlyInsideATransaction()
{
    QVERIFY_THROWS_EXCEPTION(db::DbError, RoomLedger::takeBed(db(), QStringLiteral("208"), BedKind::Regular));
    QVERIFY_THROWS_EXCEPTION(db::DbError, RoomLedger::giveBedBack(db(), QStringLiteral("208"), BedKind::Regular));
    QCOMPARE(counters(db(), QStringLiteral("208")), (Counters{2, 0}));
}

void tst_roomledger::unknownRoomIsRefused()
{
    db::Transaction tx(db());
    try {
        RoomLedger::takeBed(db(), QStringLiteral("999"), BedKind::Regular);
        QFAIL("A room that does not exist gave a bed.");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("There is no room 999."));
    }
    QVERIFY(!RoomLedger::giveBedBack(db(), QStringLiteral("999"), BedKind::Regular));
}

void tst_roomledger::admissionGivesBackTheKindItTook()
{
    const QString room = QStringLiteral("208");
    const QString first = seed::admit(db(), seed::patient(db()), room);
    const QString second = seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), room);
    const QString extra = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), room, {.additionalBed = true});
    QCOMPARE(bedKindOf(db(), first), QStringLiteral("R"));
    QCOMPARE(bedKindOf(db(), extra), QStringLiteral("A"));
    QCOMPARE(counters(db(), room), (Counters{0, 1}));

    // The additional occupant leaving gives back the additional bed, not one of the room's beds.
    seed::discharge(db(), extra);
    QCOMPARE(counters(db(), room), (Counters{0, 0}));
    seed::discharge(db(), first);
    QCOMPARE(counters(db(), room), (Counters{1, 0}));

    // By admission, inside a save: the kind comes from the row.
    db::Transaction tx(db());
    const RoomLedger::Bed bed = RoomLedger::release(db(), second);
    QCOMPARE(bed.roomID, room);
    QCOMPARE(bed.kind, BedKind::Regular);
    QVERIFY(bed.moved);
    tx.commit();
    QCOMPARE(counters(db(), room), (Counters{2, 0}));
}

void tst_roomledger::fullRoomRefusesAndTheSaveRollsBack()
{
    const QString room = QStringLiteral("208");
    seed::admit(db(), seed::patient(db()), room);
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), room);
    const QString waiting = seed::patient(db(), {.lastName = "CRUZ"});
    try {
        seed::admit(db(), waiting, room);
        QFAIL("A full room took a third patient.");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("Room 208 has no bed left."));
    }
    QCOMPARE(counters(db(), room), (Counters{0, 0}));
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE HospNum = ?"), {waiting})
            .toInt(),
        0);
}

Q_DECLARE_METATYPE(Build_File::RoomLedger::RoomFound)

void tst_roomledger::kindOfTheRoomCheckOnlyWhileTheRoomIsAsFound_data()
{
    using RoomLedger::RoomFound;
    QTest::addColumn<RoomFound>("found");     // what the window's room check found of room 208
    QTest::addColumn<bool>("additional");     // the kind the save takes
    QTest::addColumn<int>("bedsLeft");        // the room's beds free when the save runs (of 2)
    QTest::addColumn<RoomFound>("refusedAs"); // NotChecked: taken
    QTest::newRow("a bed free, as found: a regular bed") << RoomFound::FreeBed << false << 1 << RoomFound::NotChecked;
    QTest::newRow("full, as found: an additional bed") << RoomFound::Full << true << 0 << RoomFound::NotChecked;
    QTest::newRow("found full, a bed freed since") << RoomFound::Full << true << 1 << RoomFound::FreeBed;
    QTest::newRow("found with a bed free, the last one taken since")
        << RoomFound::FreeBed << false << 0 << RoomFound::Full;
    // A kind the check did not give is the clerk's own: taken whatever the room is now.
    QTest::newRow("an additional bed chosen by hand in a room found with a bed free")
        << RoomFound::FreeBed << true << 1 << RoomFound::NotChecked;
    QTest::newRow("an additional bed with no room check")
        << RoomFound::NotChecked << true << 2 << RoomFound::NotChecked;
    QTest::newRow("a regular bed chosen by hand in a room found full, a bed freed since")
        << RoomFound::Full << false << 1 << RoomFound::NotChecked;
}

// A bed kind the window's room check gave rests on what it found of the room: the move takes it only
// while the room is still so, and refuses otherwise with the room's state now, nothing moved.
void tst_roomledger::kindOfTheRoomCheckOnlyWhileTheRoomIsAsFound()
{
    using RoomLedger::RoomFound;
    QFETCH(RoomFound, found);
    QFETCH(bool, additional);
    QFETCH(int, bedsLeft);
    QFETCH(RoomFound, refusedAs);
    const QString room = QStringLiteral("208");
    const QString idNum = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}));
    setCounters(db(), room, bedsLeft, 0);
    const BedKind kind = additional ? BedKind::Additional : BedKind::Regular;
    const auto takeAsSaved = [&] {
        db::Transaction tx(db());
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"), {room, idNum});
        RoomLedger::move(db(), idNum, {}, room, kind, found);
        tx.commit();
    };
    if (refusedAs == RoomFound::NotChecked) {
        takeAsSaved();
        QCOMPARE(counters(db(), room), (Counters{additional ? bedsLeft : bedsLeft - 1, additional ? 1 : 0}));
        QCOMPARE(bedKindOf(db(), idNum), additional ? QStringLiteral("A") : QStringLiteral("R"));
        return;
    }
    try {
        takeAsSaved();
        QFAIL("A room that changed since its check gave the bed kind the check found for it.");
    } catch (const RoomLedger::RoomChangedError& e) {
        QCOMPARE(e.now(), refusedAs);
        QCOMPARE(e.roomID(), room);
        QCOMPARE(e.message(), refusedAs == RoomFound::FreeBed ? RoomLedger::RoomFreedMeanwhileText(room)
                                                              : RoomLedger::RoomFilledMeanwhileText(room));
    }
    QCOMPARE(counters(db(), room), (Counters{bedsLeft, 0}));
    QCOMPARE(db::transactionDepth(db()), 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COALESCE(RoomID, '') FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                        {idNum})
                 .toString(),
             QString());
}

void tst_roomledger::bedFreedOrTakenAtAnotherDeskIsSeenUnderTheRoomsLock_data()
{
    QTest::addColumn<bool>("freed"); // the other desk discharges an occupant (else admits into the last bed)
    QTest::newRow("an occupant discharged at another desk") << true;
    QTest::newRow("the last bed taken at another desk") << false;
}

// Another workstation has discharged an occupant of the room (or taken its last bed) and not committed
// yet when this save takes the kind its room check gave: the save waits for the room's row, then sees
// the other's work and refuses, nothing moved, and the other's commit stands.
void tst_roomledger::bedFreedOrTakenAtAnotherDeskIsSeenUnderTheRoomsLock()
{
    using RoomLedger::RoomFound;
    QFETCH(bool, freed);
    const QString room = QStringLiteral("208");
    const QString first = seed::admit(db(), seed::patient(db()), room);
    if (freed)
        seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), room);
    const QString idNum = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}));
    // As the room check found it: full (the clerk agreed to an additional bed), or with its last bed free.
    QCOMPARE(counters(db(), room), (Counters{freed ? 0 : 1, 0}));
    std::optional<RoomFound> refusedAs;
    const QString problem = whileAnotherHolds(
        *m_db,
        [&](const QSqlDatabase& c) {
            if (freed)
                seed::discharge(c, first);
            else
                seed::admit(c, seed::patient(c, {.lastName = "LIM"}), room);
        },
        [&] {
            try {
                db::Transaction tx(db());
                db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                         {room, idNum});
                RoomLedger::move(db(), idNum, {}, room, freed ? BedKind::Additional : BedKind::Regular,
                                 freed ? RoomFound::Full : RoomFound::FreeBed);
                tx.commit();
            } catch (const RoomLedger::RoomChangedError& e) {
                refusedAs = e.now();
            }
        });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(refusedAs);
    QCOMPARE(*refusedAs, freed ? RoomFound::FreeBed : RoomFound::Full);
    QCOMPARE(counters(db(), room), (Counters{freed ? 1 : 0, 0}));
    QCOMPARE(bedKindOf(db(), idNum), QStringLiteral("R")); // as admitted without a room
    for (const RoomLedger::RoomCount& c : RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
}

// Two workstations move their patients between the same two rooms in opposite directions, over and
// over: each waits for the other's room instead of deadlocking (a deadlock is refused as busy).
void tst_roomledger::movesInOppositeDirectionsDoNotDeadlock()
{
    const QString a = QStringLiteral("208");
    const QString b = QStringLiteral("309");
    seed::room(db(), b, QStringLiteral("NS3"), QStringLiteral("SPR"), 2);
    const QStringList patients{seed::admit(db(), seed::patient(db()), a),
                               seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), b)};
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
        QString here = worker == 0 ? a : b;
        for (int i = 0; i < 40; ++i) {
            const QString there = here == a ? b : a;
            db::Transaction tx(c);
            db::exec(c, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                     {there, patients.at(worker)});
            RoomLedger::move(c, patients.at(worker), {here, BedKind::Regular, true}, there, BedKind::Regular);
            tx.commit();
            here = there;
        }
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(counters(db(), a), (Counters{1, 0}));
    QCOMPARE(counters(db(), b), (Counters{1, 0}));
}

void tst_roomledger::recomputeCountsTheConfinedAdmissions()
{
    const QString room = QStringLiteral("208");
    const QString gone = seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS"}), room);
    seed::discharge(db(), gone);
    seed::admit(db(), seed::patient(db()), room);
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), room);
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), room, {.additionalBed = true});
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), QStringLiteral("209"));

    // Counters that drifted (a failed program of old, a hand edit) are set right from the occupants.
    setCounters(db(), room, 2, 5);
    setCounters(db(), QStringLiteral("209"), 0, 1);
    const RoomLedger::Occupancy o = Patient_Data::sp_Adm_RecomputeRoom(db(), room);
    QCOMPARE(o.totalBeds, 2);
    QCOMPARE(o.regular, 2);
    QCOMPARE(o.additional, 1);
    QCOMPARE(o.occupied(), 3);
    QCOMPARE(o.freeBeds(), 0);
    QCOMPARE(counters(db(), room), (Counters{0, 1}));
    Patient_Data::sp_Adm_RecomputeRoom(db(), QStringLiteral("209"));
    QCOMPARE(counters(db(), QStringLiteral("209")), (Counters{1, 0}));
    // Inside a save that rolls back, the recount goes with it.
    {
        setCounters(db(), room, 2, 0);
        db::Transaction tx(db());
        Patient_Data::sp_Adm_RecomputeRoom(db(), room);
        QCOMPARE(counters(db(), room), (Counters{0, 1}));
    }
    QCOMPARE(counters(db(), room), (Counters{2, 0}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_Adm_RecomputeRoom(db(), QStringLiteral("999")));
}

void tst_roomledger::recomputeOfAllRoomsPutsRightWhatDrifted()
{
    // 208: two beds, both taken, and an additional bed; 209: one of two beds taken; 210: empty.
    const QString full = QStringLiteral("208");
    const QString half = QStringLiteral("209");
    const QString empty = QStringLiteral("210");
    seed::room(db(), half, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::room(db(), empty, QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    seed::admit(db(), seed::patient(db()), full);
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), full);
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), full, {.additionalBed = true});
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), half);
    const QString gone = seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), half);
    seed::discharge(db(), gone);
    // Every room agrees with its occupants: nothing to put right.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
    QCOMPARE(counters(db(), full), (Counters{0, 1}));

    setCounters(db(), full, 1, 0);
    setCounters(db(), half, 2, 3);
    // Inside a save that rolls back, the recount goes with it.
    {
        db::Transaction tx(db());
        QCOMPARE(Patient_Data::sp_Adm_RecomputeRoom(db()).size(), 2);
        QCOMPARE(counters(db(), full), (Counters{0, 1}));
    }
    QCOMPARE(counters(db(), full), (Counters{1, 0}));

    const QList<RoomLedger::RoomCount> corrected = Patient_Data::sp_Adm_RecomputeRoom(db());
    QCOMPARE(corrected.size(), 2);
    QCOMPARE(corrected.at(0).roomID, full);
    QCOMPARE((Counters{corrected.at(0).bedsLeft, corrected.at(0).additionalBeds}), (Counters{1, 0}));
    QCOMPARE(corrected.at(0).counted.regular, 2);
    QCOMPARE(corrected.at(0).counted.additional, 1);
    QCOMPARE(corrected.at(1).roomID, half);
    QCOMPARE((Counters{corrected.at(1).bedsLeft, corrected.at(1).additionalBeds}), (Counters{2, 3}));
    QCOMPARE(counters(db(), full), (Counters{0, 1}));
    QCOMPARE(counters(db(), half), (Counters{1, 0}));
    QCOMPARE(counters(db(), empty), (Counters{4, 0}));
}

void tst_roomledger::aWatcherOfAStayThatEndedHoldsNoBed_data()
{
    QTest::addColumn<QString>("ended"); // how his patient's stay ended
    QTest::newRow("discharged") << "discharged";
    QTest::newRow("revoked") << "revoked";
}

// A watcher's row left open after his patient's stay ended, as older programs left it (with the bed they
// took still off the counter): he is no occupant, so the recount gives the bed back, and his discharge
// afterwards gives back nothing more. The watcher of a confined patient keeps his bed throughout.
void tst_roomledger::aWatcherOfAStayThatEndedHoldsNoBed()
{
    QFETCH(QString, ended);
    const QString room = QStringLiteral("209");
    seed::room(db(), room, QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    const QString confined = seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), QStringLiteral("208"));
    seed::watcher(db(), confined, room, {.lastName = "TAN"});
    const QString hospNum = seed::patient(db(), {.lastName = "REYES"});
    const QString gone = seed::admit(db(), hospNum, QStringLiteral("208"));
    if (ended == u"discharged")
        seed::discharge(db(), gone);
    else
        Patient_Data::sp_Adm_RevokeAdmission(db(), gone, QStringLiteral("3001"), QStringLiteral("1.0.1"));
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, RoomID, AdditionalBed) VALUES (90, ?, ?, 'LIM', 'TERESA', ?, '0')"),
             {hospNum, gone, room});
    setCounters(db(), room, 0, 0);

    const RoomLedger::Occupancy o = RoomLedger::occupancy(db(), room);
    QCOMPARE(o.regular, 1);
    QCOMPARE(o.additional, 0);
    for (const RoomLedger::RoomCount& r : RoomLedger::occupancyOfAllRooms(db()))
        if (r.roomID == room) {
            QCOMPARE(r.counted.regular, 1);
            QVERIFY(r.drifted());
        }
    const QList<RoomLedger::RoomCount> corrected = Patient_Data::sp_Adm_RecomputeRoom(db());
    QCOMPARE(corrected.size(), 1);
    QCOMPARE(corrected.at(0).roomID, room);
    QCOMPARE(counters(db(), room), (Counters{1, 0}));
    QCOMPARE(counters(db(), QStringLiteral("208")), (Counters{1, 0}));

    // His discharge, when it comes, moves no counter.
    {
        db::Transaction tx(db());
        const RoomLedger::Bed bed = RoomLedger::releaseWatcher(db(), 90);
        QCOMPARE(bed.roomID, room);
        QVERIFY(!bed.moved);
        tx.commit();
    }
    QCOMPARE(counters(db(), room), (Counters{1, 0}));
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

void tst_roomledger::roomStatusNamesTheOccupantsOfAFullRoom_data()
{
    // Steps on the two beds of room 208: "+A" admits patient A (on an additional bed when none is
    // left), "-A" discharges A.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("occupants");
    const QString a = QStringLiteral("ALPHA, ANA CRUZ");
    const QString b = QStringLiteral("BRAVO, BEA CRUZ");
    const QString c = QStringLiteral("CHARLIE, CORA"); // no middle name
    QTest::newRow("nobody") << QStringList{} << QStringList{};
    QTest::newRow("a bed free") << QStringList{"+A"} << QStringList{};
    QTest::newRow("full, oldest first") << QStringList{"+B", "+A"} << QStringList{b, a};
    QTest::newRow("full, and an additional bed") << QStringList{"+A", "+B", "+C"} << QStringList{a, b, c};
    QTest::newRow("a discharge frees a bed") << QStringList{"+A", "+B", "-A"} << QStringList{};
    QTest::newRow("a regular bed free beside an additional one")
        << QStringList{"+A", "+B", "+C", "-B"} << QStringList{};
    QTest::newRow("a discharged patient is no occupant") << QStringList{"+A", "-A", "+B", "+C"} << QStringList{b, c};
}

void tst_roomledger::roomStatusNamesTheOccupantsOfAFullRoom()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, occupants);
    const QMap<QChar, seed::Patient> patients{{u'A', {.lastName = "ALPHA", .firstName = "ANA", .middleName = "CRUZ"}},
                                              {u'B', {.lastName = "BRAVO", .firstName = "BEA", .middleName = "CRUZ"}},
                                              {u'C', {.lastName = "CHARLIE", .firstName = "CORA"}}};
    QMap<QChar, QString> idNums;
    QMap<QString, QString> names;
    int day = 1;
    for (const QString& step : steps) {
        const QChar who = step.at(1);
        const QDateTime when(QDate(2026, 12, day++), QTime(9, 0));
        if (step.at(0) == u'+') {
            const seed::Patient& p = patients.value(who);
            idNums[who] = seed::admit(db(), seed::patient(db(), p), QStringLiteral("208"),
                                      {.admDate = when, .additionalBed = true});
            names[idNums[who]] = p.lastName + QStringLiteral(", ") + p.firstName +
                                 (p.middleName.isEmpty() ? QString() : QLatin1Char(' ') + p.middleName);
        } else {
            seed::discharge(db(), idNums.value(who), when);
        }
    }
    QStringList got;
    for (const Patient_Data::RoomOccupant& o : Patient_Data::sp_Adm_GetRoomStatus(db(), QStringLiteral(" 208 "))) {
        QCOMPARE(o.patientName, names.value(o.idNum));
        QVERIFY(!o.hospNum.isEmpty());
        got << o.patientName;
    }
    QCOMPARE(got, occupants);
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_Adm_GetRoomStatus(db(), QStringLiteral("999")));
}

void tst_roomledger::babiesRoomingInAreMaskedByTheirOwnOrTheirMothersStay_data()
{
    QTest::addColumn<bool>("baby");   // the baby's own stay is confidential
    QTest::addColumn<bool>("mother"); // the mother's stay is
    QTest::addColumn<bool>("masked");
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("the baby's own stay") << true << false << true;
    QTest::newRow("the mother's stay, the baby admitted without the tag") << false << true << true;
    QTest::newRow("both") << true << true << true;
}

// The mother's newborns rooming in with her, as a transfer, discharge or revoke of hers names them: a
// baby is named masked when its own stay or its mother's is confidential. A baby of hers already gone
// home is not named.
void tst_roomledger::babiesRoomingInAreMaskedByTheirOwnOrTheirMothersStay()
{
    QFETCH(bool, baby);
    QFETCH(bool, mother);
    QFETCH(bool, masked);
    const QString motherID =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA", .sex = "F"}),
                    QStringLiteral("208"), {.service = "16", .confidential = mother});
    const QString babyID =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY BOY"}), QStringLiteral("208"),
                    {.service = "13", .confidential = baby, .motherIDNum = motherID, .roomingIn = true});
    const QString gone =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY GIRL"}), QStringLiteral("208"),
                    {.service = "13", .motherIDNum = motherID, .roomingIn = true});
    // Gone home: a baby rooming in held no bed to give back.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = AdmDate WHERE IDNum = ?"), {gone});
    const QList<RoomLedger::BabyRoomingIn> babies = RoomLedger::babiesRoomingIn(db(), motherID);
    QCOMPARE(babies.size(), 1);
    QCOMPARE(babies.at(0).idNum, babyID);
    QCOMPARE(QStringList({babies.at(0).lastName, babies.at(0).firstName, babies.at(0).roomID}),
             QStringList({"CRUZ", "BABY BOY", "208"}));
    QCOMPARE(babies.at(0).confidential, masked);
    // The same rule read on its own: the baby's stay and the mother's.
    QCOMPARE(Patient_Data::IsConfidentialStay(db(), babyID), baby);
    QCOMPARE(Patient_Data::IsConfidentialStay(db(), QLatin1Char(' ') + motherID + QLatin1Char(' ')), mother);
    QVERIFY(!Patient_Data::IsConfidentialStay(db(), QStringLiteral("NOSUCH")));
}

void tst_roomledger::demoWardAgreesWithTheLedger()
{
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    QStringList rooms;
    {
        QSqlQuery q = db::exec(db(), QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom ORDER BY RoomID"));
        while (q.next())
            rooms << q.value(0).toString();
    }
    QVERIFY(rooms.size() >= 60);
    for (const QString& room : rooms) {
        const RoomLedger::Occupancy o = RoomLedger::occupancy(db(), room);
        QCOMPARE(counters(db(), room), (Counters{o.freeBeds(), o.additional}));
    }
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

QTEST_MAIN(tst_roomledger)
#include "tst_roomledger.moc"
