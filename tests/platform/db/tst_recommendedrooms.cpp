// The rooms recommended in place of a reserved room: active rooms of the reserved room's type with a
// free bed by the room ledger, the room itself left out, most free beds first; every type for a room
// the database does not know. The room code is the second of eight columns.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_RecommendedRooms.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Keeps the order of the rows, so a comparison checks the ranking as well as the choice of rooms.
// QVariantList::value() gives an invalid QVariant for a row that is too short, which shows up here
// as an empty text.
QStringList roomsOf(const Patient_Data::ResultTable& t)
{
    QStringList out;
    for (const QVariantList& row : t.rows)
        out << row.value(1).toString();
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so the
// updates one test makes never reach the next.
class tst_recommendedrooms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void recommendedRooms_data();
    void recommendedRooms();
    void eightColumnsWithTheRoomSecond();
    void aRoomWithoutATypeGetsEveryType();

private:
    // Dereferences m_db, so it may be called only between init() and cleanup().
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

// Ward rooms 211 to 216, a private room 301 and a semi-private room 401:
//   211 2 beds, 1 confined                 -> 1 free
//   212 4 beds, 1 confined and his watcher -> 2 free
//   213 2 beds (the reserved room), empty  -> 2 free
//   214 3 beds, defective                  -> not recommended
//   215 3 beds, inactive                   -> not recommended
//   216 2 beds, 2 confined                 -> full
//   217 3 beds, 1 discharged               -> 3 free
//   301 private, 1 bed                     -> 1 free
//   401 semi-private, 2 beds, 1 confined and 2 on additional beds -> 1 free
void tst_recommendedrooms::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    const QSqlDatabase d = db();
    const QString ns = QStringLiteral("NS2");
    const QString wrd = QStringLiteral("WRD");
    seed::room(d, QStringLiteral("211"), ns, wrd, 2);
    seed::room(d, QStringLiteral("212"), ns, wrd, 4);
    seed::room(d, QStringLiteral("213"), ns, wrd, 2);
    seed::room(d, QStringLiteral("214"), ns, wrd, 3);
    seed::room(d, QStringLiteral("215"), ns, wrd, 3);
    seed::room(d, QStringLiteral("216"), ns, wrd, 2);
    seed::room(d, QStringLiteral("217"), ns, wrd, 3);
    seed::room(d, QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    seed::room(d, QStringLiteral("401"), QStringLiteral("NS4"), QStringLiteral("SPR"), 2);
    // Both rooms keep 3 empty beds and would rank level with 217 at the top, so only their status
    // can keep them out of the expected lists.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'D' WHERE RoomID = '214'"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '215'"));
    // One patient holds all the admissions, so 216 is full only if its two admissions count
    // separately.
    const QString hospNum = seed::patient(d);
    seed::admit(d, hospNum, QStringLiteral("211"));
    // The watcher takes a bed too: 4 - 1 - 1 = 2. Without him 212 would have 3 free and tie with
    // 217.
    seed::watcher(d, seed::admit(d, hospNum, QStringLiteral("212")), QStringLiteral("212"));
    seed::admit(d, hospNum, QStringLiteral("216"));
    seed::admit(d, hospNum, QStringLiteral("216"));
    // A discharged admission frees its bed. Were it still counted, 217 would have 2 free and lose
    // its first place.
    seed::discharge(d, seed::admit(d, hospNum, QStringLiteral("217")));
    seed::admit(d, hospNum, QStringLiteral("401"));
    // The stored BedsLeft says 0, yet the lists of every type still expect 401. Additional beds do
    // not use up the room's own: 2 - 1 = 1, where counting them would give 2 - 3 = -1.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 0 WHERE RoomID = '401'"));
    seed::admit(d, hospNum, QStringLiteral("401"), {.additionalBed = true});
    seed::admit(d, hospNum, QStringLiteral("401"), {.additionalBed = true});
}

void tst_recommendedrooms::recommendedRooms_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("expected");
    // Rooms with equally many free beds follow by room number: 217 has 3, then 212 and 213 have 2,
    // then 211, 301 and 401 have 1.
    const QStringList everyType{"217", "212", "213", "211", "301", "401"};
    QTest::newRow("same type, itself left out, most free beds first")
        << QStringLiteral("213") << QStringList{"217", "212", "211"};
    // Untrimmed, this would be an unknown room and bring every type.
    QTest::newRow("blanks around the room") << QStringLiteral(" 213 ") << QStringList{"217", "212", "211"};
    QTest::newRow("a full room of the type") << QStringLiteral("216") << QStringList{"217", "212", "213", "211"};
    // The status bars a room from being recommended, not from having its type looked up.
    QTest::newRow("a defective room of the type") << QStringLiteral("214") << QStringList{"217", "212", "213", "211"};
    // A known type without another free room gives an empty list; it does not fall back to every
    // type.
    QTest::newRow("the only room of its type") << QStringLiteral("301") << QStringList{};
    QTest::newRow("empty: every type") << QString() << everyType;
    QTest::newRow("unknown: every type") << QStringLiteral("999") << everyType;
    // Taken as one value the text is an unknown room, so 213 itself stays in the list.
    QTest::newRow("a quote that would end a spliced text") << QStringLiteral("213' OR '1'='1") << everyType;
}

void tst_recommendedrooms::recommendedRooms()
{
    QFETCH(QString, room);
    QFETCH(QStringList, expected);
    QCOMPARE(roomsOf(Patient_Data::sp_Adm_LoadRecommendedRooms(db(), room)), expected);
}

void tst_recommendedrooms::eightColumnsWithTheRoomSecond()
{
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.TbCoRoomClass (RoomClassID, RoomClass) VALUES ('C1', "
                                  "'WINDOW SIDE')"));
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomClassID = 'C1', RoomRate = 1350.5, "
                                  "Remarks = 'NEAR THE STATION' WHERE RoomID = '212'"));
    // 211 gets no rate, for the null check on the last row.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = NULL WHERE RoomID = '211'"));
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoStation SET Station = 'NURSE STATION 2' "
                                  "WHERE StationID = 'NS2'"));
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoAccomodation SET Accomodation = 'WARD' "
                                  "WHERE AccomodationID = 'WRD'"));
    const Patient_Data::ResultTable t = Patient_Data::sp_Adm_LoadRecommendedRooms(db(), QStringLiteral("213"));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(t.columns, (QStringList{"Accomodation", "Room #", "Station", "Bed Capacity", "Beds Left", "Room Rate",
                                     "Room Class", "Remarks"}));
    // A failed QCOMPARE returns from the test, so this also guards the at(1) and at(2) below.
    QCOMPARE(t.rows.size(), 3);
    const QVariantList row = t.rows.at(1);
    QCOMPARE(row.size(), 8);
    QCOMPARE(row.at(0).toString(), QStringLiteral("WARD"));
    QCOMPARE(row.at(1).toString(), QStringLiteral("212"));
    QCOMPARE(row.at(2).toString(), QStringLiteral("NURSE STATION 2"));
    // The type is checked apart from the value, since toInt() would also convert a number held as
    // text.
    QCOMPARE(row.at(3).typeId(), int(QMetaType::Int));
    QCOMPARE(row.at(3).toInt(), 4);
    QCOMPARE(row.at(4).typeId(), int(QMetaType::Int));
    QCOMPARE(row.at(4).toInt(), 2);
    QCOMPARE(row.at(5).typeId(), int(QMetaType::Double));
    QCOMPARE(row.at(5).toDouble(), 1350.5);
    QCOMPARE(row.at(6).toString(), QStringLiteral("WINDOW SIDE"));
    QCOMPARE(row.at(7).toString(), QStringLiteral("NEAR THE STATION"));
    const QVariantList noRate = t.rows.at(2);
    QCOMPARE(noRate.at(1).toString(), QStringLiteral("211"));
    // A missing rate has to stay null and not turn into 0.
    QVERIFY(noRate.at(5).isNull());
    // This test gives a class to 212 alone; a room without one is still listed, with an empty
    // text.
    QCOMPARE(noRate.at(6).toString(), QString());
}

// Unlike an unknown room, 213 is still found and so left out itself, though rooms of every type
// are offered.
void tst_recommendedrooms::aRoomWithoutATypeGetsEveryType()
{
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET AccomodationID = NULL WHERE RoomID = '213'"));
    QCOMPARE(roomsOf(Patient_Data::sp_Adm_LoadRecommendedRooms(db(), QStringLiteral("213"))),
             (QStringList{"217", "212", "211", "301", "401"}));
}

QTEST_GUILESS_MAIN(tst_recommendedrooms)
#include "tst_recommendedrooms.moc"
