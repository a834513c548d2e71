// The census arithmetic of the daily and period reports: the room at a moment worked out from the
// moves agrees with the rule in SQL; ratios print "n/a" where the divisor is zero or less; a death
// within 48 hours at its boundary; adults and children at the pedia age limit; patient-days of a
// station's day with a move between stations.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/report/Progress.h"
#include "reports/CensusFigures.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Most moments in the tests are offsets from this day: addDays(-2) is 12/11 and addDays(2) is
// 12/15. The birth dates of the age rows are written out in full, so changing this day alone moves
// those rows off their boundaries.
const QDate kDay(2026, 12, 13);

QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

// Figures are compared as text with two decimals, so 3 of 9 beds, 33.333..., equals "33.33". A
// missing value becomes the constant the reports use.
QString printed(const std::optional<double>& v)
{
    return v ? QString::number(*v, 'f', 2) : census::NotApplicable;
}

} // namespace

// QtTest calls init and cleanup around every data row, so each row gets its own database and the
// same fixed clock, and no row sees what an earlier one seeded. The tests that need data write it
// through the seed helpers or plain SQL and read it back through the census functions. The ratio,
// death and age tests pass plain values and seed nothing.
class tst_censusfigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void roomAtAMomentAgreesWithSql_data();
    void roomAtAMomentAgreesWithSql();
    void ratios_data();
    void ratios();
    void deathWithin48Hours_data();
    void deathWithin48Hours();
    void adultOrChild_data();
    void adultOrChild();
    void stationDayWithAMoveBetweenStations();
    void roomsOfAStayAreTheRoomFilesRooms_data();
    void roomsOfAStayAreTheRoomFilesRooms();
    void longReadsAskWhetherTheReportGoesOn();

private:
    // Dereferences m_db, so it is valid only between init and cleanup.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_censusfigures::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The code under test that asks this clock gets 10:00 on kDay whatever the real time, until
    // cleanup sets an empty override.
    db::setClockOverride([] { return at(kDay, 10); });
}

void tst_censusfigures::cleanup()
{
    db::setClockOverride({});
    m_db.reset();
}

void tst_censusfigures::roomAtAMomentAgreesWithSql_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("room");
    // Admitted 12/11 09:00 to 101, moved to 201 on 12/12 10:00 and to 301 on 12/14 15:00.
    QTest::newRow("at admission, before the first move") << true << at(kDay.addDays(-2), 9) << "101";
    QTest::newRow("a second before the first move") << true << at(kDay.addDays(-1), 9, 59, 59) << "101";
    // A move counts from its own second: at 10:00:00 the patient is already in the new room, at
    // 09:59:59 still in the old one.
    QTest::newRow("at the first move") << true << at(kDay.addDays(-1), 10) << "201";
    // The last second of the day stands for the whole day's census, so the move of 12/14 must not
    // show yet.
    QTest::newRow("a census of 12/13: 23:59:59") << true << at(kDay, 23, 59, 59) << "201";
    QTest::newRow("after the last move") << true << at(kDay.addDays(2), 8) << "301";
    // Without moves the room on the admission itself is the answer for any moment.
    QTest::newRow("never moved") << false << at(kDay, 12) << "301";
}

void tst_censusfigures::roomAtAMomentAgreesWithSql()
{
    QFETCH(bool, moved);
    QFETCH(QDateTime, moment);
    QFETCH(QString, room);
    // The first digit of the code gives the station: 101 lies in NS1, 201 in NS2 and 301 in NS3.
    for (const char* r : {"101", "201", "301"})
        seed::room(db(), QString::fromLatin1(r), QStringLiteral("NS%1").arg(QChar::fromLatin1(r[0])),
                   QStringLiteral("WRD"), 2);
    // The admission is seeded with 301, the room where the last move ends. That the patient began
    // in 101 is known only from the oldRoom of the earliest move.
    const QString idNum =
        seed::admit(db(), seed::patient(db()), QStringLiteral("301"), {.admDate = at(kDay.addDays(-2), 9)});
    if (moved) {
        // The later move is inserted first, so an answer that relied on insertion order instead of
        // transferDate would name the wrong room.
        seed::roomTransfer(db(), idNum, {.oldRoom = "201", .newRoom = "301", .transferDate = at(kDay.addDays(1), 15)});
        seed::roomTransfer(db(), idNum, {.oldRoom = "101", .newRoom = "201", .transferDate = at(kDay.addDays(-1), 10)});
    }
    // The period runs from 12/11 to 12/15 and so covers both moves and every moment in the table.
    const QVector<census::Stay> stays = census::readStays(db(), {kDay.addDays(-2), kDay.addDays(2)});
    QCOMPARE(stays.size(), 1);
    QCOMPARE(stays.first().moves.size(), moved ? 2 : 0);
    QCOMPARE(stays.first().roomAt(moment), room);
    // The same stay and moment are asked of the database directly; both ways must name the same
    // room, or a report and a single admission's facts would disagree.
    QCOMPARE(census::admissionFacts(db(), idNum, moment)->roomAtMoment, room);
}

void tst_censusfigures::ratios_data()
{
    QTest::addColumn<QString>("ratio");
    // The length of the list depends on the ratio: three numbers for "bor" and "net", two for the
    // others.
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QString>("value");
    QTest::newRow("ADC") << "adc" << QList<int>{45, 30} << "1.50";
    QTest::newRow("ADC of no day") << "adc" << QList<int>{45, 0} << "n/a";
    QTest::newRow("ADC of a period whose first day is after its last") << "adc" << QList<int>{0, -1} << "n/a";
    // 45 patient-days over 10 beds times 30 days is 45 / 300, or 15 percent.
    QTest::newRow("BOR") << "bor" << QList<int>{45, 10, 30} << "15.00";
    QTest::newRow("BOR without beds") << "bor" << QList<int>{45, 0, 30} << "n/a";
    QTest::newRow("BOR of no day") << "bor" << QList<int>{45, 10, 0} << "n/a";
    QTest::newRow("occupancy") << "occupancy" << QList<int>{3, 9} << "33.33";
    QTest::newRow("occupancy without beds") << "occupancy" << QList<int>{3, 0} << "n/a";
    QTest::newRow("ALOS") << "alos" << QList<int>{21, 5} << "4.20";
    QTest::newRow("ALOS without discharges") << "alos" << QList<int>{0, 0} << "n/a";
    QTest::newRow("gross death rate") << "gross" << QList<int>{2, 5} << "40.00";
    // Deaths within 48 hours leave both sides of the division: (2 - 1) / (5 - 1) is 25 percent.
    QTest::newRow("net death rate") << "net" << QList<int>{2, 1, 5} << "25.00";
    // Here the divisor is 2 - 2 = 0 although there were discharges, so the check for zero must
    // come after the subtraction.
    QTest::newRow("net death rate: every discharge died within 48 hours") << "net" << QList<int>{2, 2, 2} << "n/a";
    QTest::newRow("gross death rate without discharges") << "gross" << QList<int>{0, 0} << "n/a";
}

void tst_censusfigures::ratios()
{
    QFETCH(QString, ratio);
    QFETCH(QList<int>, args);
    QFETCH(QString, value);
    std::optional<double> v;
    // A name not listed falls through to the net death rate, which reads a third argument; a new
    // ratio needs its own branch.
    if (ratio == u"adc")
        v = census::averageDailyCensus(args.at(0), args.at(1));
    else if (ratio == u"bor")
        v = census::bedOccupancyRate(args.at(0), args.at(1), args.at(2));
    else if (ratio == u"occupancy")
        v = census::occupancyRate(args.at(0), args.at(1));
    else if (ratio == u"alos")
        v = census::averageLengthOfStay(args.at(0), args.at(1));
    else if (ratio == u"gross")
        v = census::grossDeathRate(args.at(0), args.at(1));
    else
        v = census::netDeathRate(args.at(0), args.at(1), args.at(2));
    QCOMPARE(printed(v), value);
    // What a report prints: the number, or the text "n/a".
    const QVariant shown = census::figureValue(v);
    // The variant must hold text exactly when there is no value, so a real figure stays a number
    // for whoever prints it.
    QCOMPARE(shown.typeId() == QMetaType::QString, !v.has_value());
    if (!v)
        QCOMPARE(shown.toString(), QStringLiteral("n/a"));
}

void tst_censusfigures::deathWithin48Hours_data()
{
    QTest::addColumn<QDateTime>("admitted");
    QTest::addColumn<QDateTime>("dateOfDeath"); // invalid: the discharge date is the time of death
    QTest::addColumn<QDateTime>("discharged");
    QTest::addColumn<bool>("within48h");
    QTest::addColumn<double>("hours");
    // Admission is 12/11 at 10:00, which puts the 48-hour boundary at 12/13 10:00.
    const QDateTime adm = at(kDay.addDays(-2), 10);
    // The stay lasts 47:59:59, yet 48.0 hours are expected: the printed hours are rounded, while
    // the 48-hour test uses the exact times. Deciding from the rounded hours would turn this row
    // false.
    QTest::newRow("a second under 48 hours") << adm << QDateTime() << at(kDay, 9, 59, 59) << true << 48.0;
    // The limit is exclusive: a death at exactly 48 hours is not within them.
    QTest::newRow("48 hours exactly") << adm << QDateTime() << at(kDay, 10) << false << 48.0;
    // Death at 09:00 gives 47 hours; the discharge at 11:00 would give 49 and the opposite answer.
    QTest::newRow("the date of death counts, not the discharge")
        << adm << at(kDay, 9) << at(kDay, 11) << true << 47.0;
    QTest::newRow("ten hours") << at(kDay.addDays(-1), 20) << QDateTime() << at(kDay, 6) << true << 10.0;
}

void tst_censusfigures::deathWithin48Hours()
{
    QFETCH(QDateTime, admitted);
    QFETCH(QDateTime, dateOfDeath);
    QFETCH(QDateTime, discharged);
    QFETCH(bool, within48h);
    QFETCH(double, hours);
    // Both checks below take the one moment chosen here, so the flag and the hours cannot rest on
    // different dates.
    const QDateTime death = census::timeOfDeath(dateOfDeath, discharged);
    QCOMPARE(census::diedWithin48Hours(admitted, death), within48h);
    QCOMPARE(census::hoursConfined(admitted, death), hours);
}

void tst_censusfigures::adultOrChild_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<bool>("adult");
    // The pedia age limit of 18: above it an adult.
    QTest::newRow("18 years: a child") << QDate(2008, 12, 13) << false;
    QTest::newRow("19 years the day of admission: an adult") << QDate(2007, 12, 13) << true;
    // This patient turns 19 on 12/14, so on kDay the age in full years is still 18, which is not
    // above the limit.
    QTest::newRow("a day short of 19: a child") << QDate(2007, 12, 14) << false;
    // A null date has no age to compare and must count as an adult, not as a child of age zero.
    QTest::newRow("no birth date: an adult") << QDate() << true;
}

void tst_censusfigures::adultOrChild()
{
    QFETCH(QDate, birth);
    QFETCH(bool, adult);
    QCOMPARE(census::isAdult(birth, kDay, 18), adult);
}

void tst_censusfigures::stationDayWithAMoveBetweenStations()
{
    // Two stations; P1 confined in NS1 and moved to NS2 at noon; P2 a same-day stay in NS2 moved to
    // NS1 before leaving; P3 moved within NS1 (not a move between stations).
    seed::hospital(db());
    // Each room has two beds, which gives the 4 beds of NS1 and the 6 of the whole file checked at
    // the end.
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    const QString p1 = seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(kDay.addDays(-3), 9)});
    seed::roomTransfer(db(), p1, {.oldRoom = "101", .newRoom = "201", .transferDate = at(kDay, 12)});
    const QString p2 = seed::admit(db(), seed::patient(db()), QStringLiteral("201"), {.admDate = at(kDay, 8)});
    seed::roomTransfer(db(), p2, {.oldRoom = "201", .newRoom = "101", .transferDate = at(kDay, 9)});
    // P2 leaves at 16:00, after the 09:00 move, so the discharge belongs to NS1 although the
    // admission belongs to NS2.
    seed::discharge(db(), p2, at(kDay, 16));
    const QString p3 = seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(kDay.addDays(-1), 9)});
    // Rooms 101 and 102 share a station, so this move must add nothing to transfersIn or
    // transfersOut.
    seed::roomTransfer(db(), p3, {.oldRoom = "101", .newRoom = "102", .transferDate = at(kDay, 10)});

    const census::RoomFile rooms = census::readRoomFile(db());
    const QMap<QString, census::StationDay> days =
        census::stationDays(census::readStays(db(), census::Period::day(kDay)), rooms, kDay);
    // The lists must balance: previous plus admissions plus transfers in, less transfers out and
    // discharges, is remaining. For NS1 that is 2 + 0 + 1 - 1 - 1 = 1, for NS2 0 + 1 + 1 - 1 - 0 =
    // 1. A station missing from the map would give an empty value here and fail the counts.
    const census::StationDay ns1 = days.value(QStringLiteral("NS1"));
    const census::StationDay ns2 = days.value(QStringLiteral("NS2"));
    // NS1: P1 and P3 the night before; P2 in, P1 out; P2 left from NS1; P3 remains.
    QCOMPARE(QList<qsizetype>({ns1.previous.size(), ns1.admissions.size(), ns1.transfersIn.size(),
                               ns1.transfersOut.size(), ns1.dischargedAlive.size(), ns1.remaining.size()}),
             QList<qsizetype>({2, 0, 1, 1, 1, 1}));
    // NS2: P2 admitted and moved out; P1 in and remains.
    QCOMPARE(QList<qsizetype>({ns2.previous.size(), ns2.admissions.size(), ns2.transfersIn.size(),
                               ns2.transfersOut.size(), ns2.dischargedAlive.size(), ns2.remaining.size()}),
             QList<qsizetype>({0, 1, 1, 1, 0, 1}));
    // Patient-days: the remaining, and the same-day stay where it left from.
    QCOMPARE(ns1.patientDays, 2);
    // Only P1 counts for NS2. P2's same-day stay is one of the two patient-days of NS1, the other
    // being P3, so it is not counted twice.
    QCOMPARE(ns2.patientDays, 1);
    QCOMPARE(rooms.bedsOfStation(QStringLiteral("NS1")), 4);
    QCOMPARE(rooms.beds(), 6);
}

// The stays of a busy period are many: their readers ask the report under way whether it goes on
// every few hundred rows (so the window repaints and takes a Cancel meanwhile), stop when it does not,
// and outside a report read to the end.
void tst_censusfigures::longReadsAskWhetherTheReportGoesOn()
{
    // With integer division 1200 / 512 is 2, so the readers must ask at least twice. The cancelled
    // run below needs that second question.
    constexpr int kStays = 1200;
    {
        const QString hospNum = seed::patient(db());
        db::Transaction tx(db());
        // All the stays share one patient and differ by IDNum, 90000000 to 90001199. They begin
        // the day before kDay and have no discharge, so all of them are still in on kDay.
        for (int i = 0; i < kStays; ++i)
            db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, ServiceID) "
                                          "VALUES (?, ?, ?, 'MED')"),
                     {QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')), hospNum,
                      db::toDb(at(kDay.addDays(-1), 8))});
        tx.commit();
    }
    const census::Period day = census::Period::day(kDay);
    // The lambda is generic because the two readers return different types; it needs only size()
    // and a form of censusOf that accepts the result.
    const auto check = [&](auto read) {
        int asked = 0;
        {
            // This callback counts the questions and always answers yes. The inner block ends the
            // scope before the next one is set up.
            const report::ProgressScope goesOn([&asked] { return ++asked > 0; });
            QCOMPARE(read(db(), day).size(), kStays);
        }
        QVERIFY2(asked >= kStays / 512, qPrintable(QString::number(asked)));
        asked = 0;
        {
            // The first question is answered yes and the second no, so the reader must throw in
            // the middle of the rows.
            const report::ProgressScope cancelled([&asked] { return ++asked < 2; });
            QVERIFY_THROWS_EXCEPTION(report::Cancelled, read(db(), day));
        }
        // Exactly two questions means the read stopped at the first refusal and did not ask again.
        QCOMPARE(asked, 2);
        // No scope is active here, so the read must reach the last row without anyone to ask.
        QCOMPARE(census::censusOf(read(db(), day), kDay, census::Newborns::Counted), kStays);
    };
    check(census::readStays);
    // A failed check inside the lambda returns only from the lambda, so the failure has to be
    // tested here to keep the second reader from running after it.
    if (QTest::currentTestFailed())
        return;
    check(census::readStayDates);
}

void tst_censusfigures::roomsOfAStayAreTheRoomFilesRooms_data()
{
    QTest::addColumn<QStringList>("asked");
    // The codes are listed in sorted order and without blanks, since the test sorts and compares
    // the keys it finds.
    QTest::addColumn<QStringList>("found");
    QTest::newRow("one room") << QStringList{u"101"_qs} << QStringList{u"101"_qs};
    // A code asked for twice must give one room.
    QTest::newRow("rooms of two stations, one twice") << QStringList{u"201"_qs, u"101"_qs, u"201"_qs}
                                                      << QStringList{u"101"_qs, u"201"_qs};
    QTest::newRow("a code with blanks around, and one stored with them")
        << QStringList{u" 101 "_qs, u"301"_qs} << QStringList{u"101"_qs, u"301"_qs};
    // An unknown code and a null one are passed over without an error.
    QTest::newRow("a code not on file, and none") << QStringList{u"999"_qs, QString()} << QStringList{};
    // An empty list must give no rooms, not the whole room file.
    QTest::newRow("no code") << QStringList{} << QStringList{};
}

// The rooms read for a few codes are the room file's own, station and accommodation named alike.
void tst_censusfigures::roomsOfAStayAreTheRoomFilesRooms()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, found);
    seed::hospital(db());
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    // No row asks for 102, so it would show up in the keys if the reader returned more than it was
    // asked for.
    seed::room(db(), QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("301"), QStringLiteral("NS2"), QStringLiteral("WRD"), 1);
    // A code stored with a blank after it, as a fixed-width column keeps it.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomID = '301 ' WHERE RoomID = '301'"));
    // Both reads come after the update, so both meet the stored blank and must still offer the
    // room under "301".
    const census::RoomFile all = census::readRoomFile(db());
    const census::RoomFile some = census::readRoomsOf(db(), asked);
    QStringList codes = some.rooms.keys();
    codes.sort();
    QCOMPARE(codes, found);
    // When nothing is expected this loop does not run, and the comparison of the keys is the whole
    // test.
    for (const QString& code : found) {
        const census::RoomInfo* r = some.room(code);
        const census::RoomInfo* whole = all.room(code);
        // Both pointers are checked before the fields are read, so a room that is not found fails
        // the test instead of crashing it.
        QVERIFY(r && whole);
        QCOMPARE(QStringList({r->roomId, r->stationId, r->station, r->accommodationId, r->accommodation, r->status}),
                 QStringList({whole->roomId, whole->stationId, whole->station, whole->accommodationId,
                              whole->accommodation, whole->status}));
        QCOMPARE(r->totalBeds, whole->totalBeds);
        QCOMPARE(some.stationOf(code), all.stationOf(code));
    }
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_censusfigures)
#include "tst_censusfigures.moc"
