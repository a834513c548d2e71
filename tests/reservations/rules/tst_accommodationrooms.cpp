// What the accommodation picker lists, without its window: the accommodation types by a part of their
// name (the typed text bound as it is), and the rooms of a type with the beds left as the room ledger
// counts them (the count the reservation's room check uses), inactive rooms left out.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "reservations/rules/AccommodationRooms.h"
#include "reservations/rules/ReservationRules.h"

#include <QtTest>

using namespace testsupport;
using namespace reservations;

namespace {

// Keeps the order of the list it is given, so comparing its result with an expected list checks
// the sort order as well as the content.
QStringList names(const QList<AccomodationType>& types)
{
    QStringList out;
    for (const auto& t : types)
        out << t.name;
    return out;
}

QStringList roomIDs(const QList<AccommodationRoom>& rooms)
{
    QStringList out;
    for (const auto& r : rooms)
        out << r.roomID;
    return out;
}

// Returns a pointer into the caller's list, so it holds only while that list lives unchanged. An
// unknown room gives nullptr, which is why callers check the pointer with QVERIFY before reading
// through it.
const AccommodationRoom* find(const QList<AccommodationRoom>& rooms, const QString& roomID)
{
    for (const auto& r : rooms)
        if (r.roomID == roomID)
            return &r;
    return nullptr;
}

// The room must have been seeded first: an UPDATE adds no row. Both values are bound, in the order
// of the question marks.
void setRoomStatus(const QSqlDatabase& db, const QString& roomID, const QString& status)
{
    db::exec(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ? WHERE RoomID = ?"), {status, roomID});
}


} // namespace

// QtTest calls initTestCase once, then init and cleanup around every test function and, for the
// data-driven ones, around every data row. No row therefore sees rooms or admissions left by
// another.
class tst_accommodationrooms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void typesByAPartOfTheirName_data();
    void typesByAPartOfTheirName();
    void typesCarryTheirCodes();
    void bedsLeftFromTheLedger_data();
    void bedsLeftFromTheLedger();
    void roomsOfATypeNotInactiveByRoom();
    void emptyCodeListsTheRoomsOfEveryType();
    void roomColumns();

private:
    // Dereferences m_db, so it may be called only between init and cleanup. QtTest runs the _data
    // functions before init, so they must build their rows without the database.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_accommodationrooms::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // A new database for each row lets bedsLeftFromTheLedger seed rooms 213 and 214 again every
    // time.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The types are seeded out of name order, so the sorted lists expected later can't come from
    // insertion order. Their names overlap on purpose: WARD occurs in three of them and PRIVATE in
    // two.
    seed::accommodation(db(), QStringLiteral("WRD"), QStringLiteral("WARD"));
    seed::accommodation(db(), QStringLiteral("PRV"), QStringLiteral("PRIVATE"));
    seed::accommodation(db(), QStringLiteral("SPR"), QStringLiteral("SEMI-PRIVATE"));
    seed::accommodation(db(), QStringLiteral("MTR"), QStringLiteral("MOTHER'S WARD"));
    seed::accommodation(db(), QStringLiteral("ISO"), QStringLiteral("ISOLATION 100%"));
    seed::accommodation(db(), QStringLiteral("ICU"), QStringLiteral("ICU_A"));
    seed::accommodation(db(), QStringLiteral("OLD"), QStringLiteral("OLD PAY WARD"));
    // Must follow the seeding of OLD. The type search is expected to list this type although it is
    // inactive, unlike inactive rooms, which are left out.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoAccomodation SET Status = 'I' WHERE AccomodationID = 'OLD'"));
}

void tst_accommodationrooms::typesByAPartOfTheirName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // All seven seeded types in name order. A type added in init has to be added here too, at its
    // sorted place.
    const QStringList every{"ICU_A",   "ISOLATION 100%", "MOTHER'S WARD", "OLD PAY WARD",
                            "PRIVATE", "SEMI-PRIVATE",   "WARD"};
    QTest::newRow("nothing lists every type") << QString() << every;
    QTest::newRow("blanks list every type") << QStringLiteral("   ") << every;
    QTest::newRow("anywhere in the name, inactive types too")
        << QStringLiteral("WARD") << QStringList{"MOTHER'S WARD", "OLD PAY WARD", "WARD"};
    QTest::newRow("blanks around are ignored")
        << QStringLiteral("  PRIVATE ") << QStringList{"PRIVATE", "SEMI-PRIVATE"};
    QTest::newRow("letter case ignored") << QStringLiteral("semi") << QStringList{"SEMI-PRIVATE"};
    // As a LIKE wildcard, a bare percent sign would match all seven names. Expecting one shows
    // that it is looked up as a character.
    QTest::newRow("a percent sign is a letter") << QStringLiteral("%") << QStringList{"ISOLATION 100%"};
    QTest::newRow("an underscore is a letter") << QStringLiteral("U_") << QStringList{"ICU_A"};
    QTest::newRow("an apostrophe is a letter") << QStringLiteral("R'S") << QStringList{"MOTHER'S WARD"};
    QTest::newRow("a quote that would end a spliced text") << QStringLiteral("' OR '1'='1") << QStringList{};
    QTest::newRow("no such type") << QStringLiteral("SUITE") << QStringList{};
}

// The typed text is passed on with its blanks and letter case untouched, so trimming and case
// matching are left to LoadAccomodations.
void tst_accommodationrooms::typesByAPartOfTheirName()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(names(LoadAccomodations(db(), typed)), expected);
}

void tst_accommodationrooms::typesCarryTheirCodes()
{
    const QList<AccomodationType> types = LoadAccomodations(db(), QStringLiteral("SEMI"));
    // A failed QCOMPARE returns from the test, so at(0) is never reached on an empty list.
    QCOMPARE(types.size(), 1);
    QCOMPARE(types.at(0).id, QStringLiteral("SPR"));
}

// The expected figure is beds minus regular minus watchers, floored at 0: 3 - 1 - 1 = 1 with a
// watcher, and 2 - 3 gives 0. Additional and discharged admissions don't enter it. Counting the
// two discharged patients would turn the expected 1 into 0.
void tst_accommodationrooms::bedsLeftFromTheLedger_data()
{
    QTest::addColumn<int>("beds");
    QTest::addColumn<int>("regular");    // confined admissions on the room's beds
    QTest::addColumn<int>("additional"); // confined admissions on an additional bed
    QTest::addColumn<int>("discharged");
    QTest::addColumn<int>("watchers"); // staying watchers on the room's beds
    QTest::addColumn<int>("bedsLeft");
    QTest::newRow("empty room") << 2 << 0 << 0 << 0 << 0 << 2;
    QTest::newRow("2 beds, 1 confined") << 2 << 1 << 0 << 0 << 0 << 1;
    QTest::newRow("discharged patients hold no bed") << 2 << 1 << 0 << 2 << 0 << 1;
    QTest::newRow("a watcher holds a bed") << 3 << 1 << 0 << 0 << 1 << 1;
    QTest::newRow("2 beds, 2 confined and 1 on an additional bed") << 2 << 2 << 1 << 0 << 0 << 0;
    QTest::newRow("2 beds, 3 confined: 0, never below") << 2 << 3 << 0 << 0 << 0 << 0;
}

void tst_accommodationrooms::bedsLeftFromTheLedger()
{
    QFETCH(int, beds);
    QFETCH(int, regular);
    QFETCH(int, additional);
    QFETCH(int, discharged);
    QFETCH(int, watchers);
    QFETCH(int, bedsLeft);
    const QString room = QStringLiteral("213");
    // Seeded with five spare beds so that the admissions below fit; the row with 2 beds and 3
    // confined starts from 7. The true size is set once they are in.
    seed::room(db(), room, QStringLiteral("NS2"), QStringLiteral("WRD"), beds + 5);
    // Belongs to another type, so it can house the watched patient without showing up in the WRD
    // list checked below.
    seed::room(db(), QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("SPR"), 1);
    const QString hospNum = seed::patient(db());
    for (int i = 0; i < discharged; ++i)
        seed::discharge(db(), seed::admit(db(), hospNum, room));
    QStringList onBeds;
    for (int i = 0; i < regular; ++i)
        onBeds << seed::admit(db(), hospNum, room);
    // A staying watcher holds a bed while his patient is confined; one confined elsewhere here.
    const QString watched = watchers > 0 ? seed::admit(db(), hospNum, QStringLiteral("214")) : QString();
    // With no watchers the loop doesn't run, so the empty admission number is never used.
    for (int i = 0; i < watchers; ++i)
        seed::watcher(db(), watched, room);
    // The room's real size: more patients than beds is what a ledger out of step would hold.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET TotalBeds = ?, BedsLeft = 0 WHERE RoomID = ?"),
             {beds, room});
    // Admitted after the UPDATE, when the room already has its real size and a stored BedsLeft of
    // 0.
    for (int i = 0; i < additional; ++i)
        seed::admit(db(), hospNum, room, {.additionalBed = true});

    // The stored BedsLeft was set to 0, so the 2 expected for the empty room has to come from
    // counting, not from that column.
    const QList<AccommodationRoom> rooms = LoadAccomodationRooms(db(), QStringLiteral("WRD"));
    QCOMPARE(roomIDs(rooms), QStringList{room});
    QCOMPARE(rooms.at(0).totalBeds, beds);
    QCOMPARE(rooms.at(0).bedsLeft, bedsLeft);
    QCOMPARE(rooms.at(0).full(), bedsLeft == 0);
    // The same count as the reservation's room check.
    QCOMPARE(checkReservationRoom(db(), room).bedsLeft, bedsLeft);
}

void tst_accommodationrooms::roomsOfATypeNotInactiveByRoom()
{
    // Seeded out of order so that the expected 213, 214, 215 proves sorting by room.
    seed::room(db(), QStringLiteral("215"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    setRoomStatus(db(), QStringLiteral("214"), QStringLiteral("D"));
    setRoomStatus(db(), QStringLiteral("212"), QStringLiteral("I"));
    QCOMPARE(roomIDs(LoadAccomodationRooms(db(), QStringLiteral("WRD"))), (QStringList{"213", "214", "215"}));
    // Blanks around the code are ignored, as they are for the typed name.
    QCOMPARE(roomIDs(LoadAccomodationRooms(db(), QStringLiteral(" PRV "))), QStringList{"301"});
    // SPR exists as a type but has no room here, which gives an empty list.
    QCOMPARE(roomIDs(LoadAccomodationRooms(db(), QStringLiteral("SPR"))), QStringList{});
}

void tst_accommodationrooms::emptyCodeListsTheRoomsOfEveryType()
{
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    seed::room(db(), QStringLiteral("302"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    setRoomStatus(db(), QStringLiteral("302"), QStringLiteral("I"));
    // Without a code the type filter falls away, but the inactive 302 is still left out. Rooms of
    // both types come in one list ordered by room.
    QCOMPARE(roomIDs(LoadAccomodationRooms(db(), QString())), (QStringList{"213", "301"}));
}

void tst_accommodationrooms::roomColumns()
{
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.rate = 1350.5,
                .remarks = QStringLiteral("NEAR THE STATION"),
                .stationName = QStringLiteral("NURSE STATION 2")});
    seed::room(db(), QStringLiteral("214"), QString(), QStringLiteral("WRD"), 2);
    // A NULL rate must arrive as an empty optional, so that it can be told apart from a rate of 0.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = NULL WHERE RoomID = '214'"));
    const QList<AccommodationRoom> rooms = LoadAccomodationRooms(db(), QStringLiteral("WRD"));
    QCOMPARE(rooms.size(), 2);
    const AccommodationRoom* a = find(rooms, QStringLiteral("213"));
    QVERIFY(a);
    QCOMPARE(a->station, QStringLiteral("NURSE STATION 2"));
    QCOMPARE(a->totalBeds, 4);
    QCOMPARE(a->bedsLeft, 4);
    // Checked first because reading an empty optional is undefined; a failed QVERIFY leaves the
    // test here.
    QVERIFY(a->roomRate.has_value());
    QCOMPARE(*a->roomRate, 1350.5);
    QCOMPARE(a->remarks, QStringLiteral("NEAR THE STATION"));
    const AccommodationRoom* b = find(rooms, QStringLiteral("214"));
    QVERIFY(b);
    // QString compares null and empty as equal, so this accepts either for a room without a
    // station.
    QCOMPARE(b->station, QString());
    QVERIFY(!b->roomRate.has_value());
    QCOMPARE(b->remarks, QString());
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_accommodationrooms)
#include "tst_accommodationrooms.moc"
