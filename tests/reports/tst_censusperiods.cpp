// The census of a period place by place: averages and rates that print "n/a" without a divisor, the
// room at a moment as the stays hold it (the same room the SQL rule gives), and one stay's movements
// between two stations: admission, transfers, discharge, patient-days at each midnight.
#include "Seed.h"
#include "TestDb.h"

#include "reports/CensusFigures.h"

#include <QtTest>

using namespace testsupport;

namespace {

// The day the seeded dates count from, and the day the clock is pinned to. The month/day dates in
// the remarks of the data tables are worked out from it, so moving it makes those remarks wrong
// while the offsets still agree.
const QDate kDay(2026, 12, 13);

// Hour 0 is the midnight that begins the day, so a stay discharged at(d, 0) ends on the very
// boundary between the day before and d.
QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

// A figure as the reports print it: numbers with two decimals, texts as they are.
QString figure(const QVariant& v)
{
    // A double is rounded here because its plain text would carry all its digits: 19 / 7 =
    // 2.714285... is compared as "2.71". The "n/a" text takes the other branch unchanged.
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// Rooms 101 and 102 in station NS1, 201 in NS2.
void rooms(const QSqlDatabase& d)
{
    // Four beds a room give NS1 8 beds, NS2 4 and the house 12, which the test of the two stations
    // checks at its end.
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::room(d, QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("PRV"), 4);
}

} // namespace

// Each _data() slot fills the table for the slot of the same name, and Qt Test calls init() and
// cleanup() around every row. A row therefore starts on an empty schema and seeds its own
// patients, so no row sees the stays of another.
class tst_censusperiods : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void averagesAndRates_data();
    void averagesAndRates();
    void roomAtAMomentAsTheStatementSaysIt_data();
    void roomAtAMomentAsTheStatementSaysIt();
    void oneStayBetweenTwoStations_data();
    void oneStayBetweenTwoStations();
    void staysAreTheAdmissionsConfinedDuringThePeriod();

private:
    // Usable only between init() and cleanup(), since it reads through m_db, which is null outside
    // them.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_censusperiods::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Pins the program's clock to 10:00 of kDay, so results do not depend on the day the tests
    // run. Some seeded times, such as a discharge at 23:00, lie after this "now".
    db::setClockOverride([] { return at(kDay, 10); });
}

void tst_censusperiods::cleanup()
{
    // The empty function takes the pinned clock away again, so it does not outlast the row that
    // set it.
    db::setClockOverride({});
    m_db.reset();
}

void tst_censusperiods::averagesAndRates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("a"); // patient-days, or the lengths of stay
    // One table serves three formulas: an ADC row leaves b at 0, and an ALOS row leaves days at 0.
    // Those zeros are fillers, not cases under test.
    QTest::addColumn<qint64>("b"); // beds, or discharges
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ADC: 19 patient-days in 7 days") << "ADC" << qint64(19) << qint64(0) << 7 << "2.71";
    QTest::newRow("ADC: no day") << "ADC" << qint64(19) << qint64(0) << 0 << "n/a";
    QTest::newRow("ADC: a first day after the last") << "ADC" << qint64(0) << qint64(0) << -3 << "n/a";
    // The divisor is beds times days: 19 / (6 * 7) = 0.45238, printed as the percentage 45.24.
    // With 42 patient-days the same divisor gives 100.00.
    QTest::newRow("BOR: 19 patient-days, 6 beds, 7 days") << "BOR" << qint64(19) << qint64(6) << 7 << "45.24";
    QTest::newRow("BOR: no bed") << "BOR" << qint64(19) << qint64(0) << 7 << "n/a";
    QTest::newRow("BOR: no day") << "BOR" << qint64(19) << qint64(6) << 0 << "n/a";
    QTest::newRow("BOR: a full house") << "BOR" << qint64(42) << qint64(6) << 7 << "100.00";
    QTest::newRow("ALOS: 11 days over 3 discharges") << "ALOS" << qint64(11) << qint64(3) << 0 << "3.67";
    QTest::newRow("ALOS: no discharge") << "ALOS" << qint64(0) << qint64(0) << 0 << "n/a";
}

void tst_censusperiods::averagesAndRates()
{
    QFETCH(QString, kind);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(int, days);
    QFETCH(QString, expected);
    std::optional<double> v;
    // A kind other than ADC or BOR falls to the length of stay, so a new kind in the table needs a
    // branch of its own here.
    if (kind == u"ADC")
        v = census::averageDailyCensus(a, days);
    else if (kind == u"BOR")
        v = census::bedOccupancyRate(a, int(b), days);
    else
        v = census::averageLengthOfStay(a, int(b));
    // A formula without a divisor leaves the optional empty, and figureValue() has to turn that
    // into the text "n/a", not into 0.
    QCOMPARE(figure(census::figureValue(v)), expected);
}

void tst_censusperiods::roomAtAMomentAsTheStatementSaysIt_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("room");
    // Admitted to 101 on 12/10 08:00, moved to 201 on 12/11 14:00 and to 102 on 12/12 09:00 (logged
    // in the other order), and a move row without a date, which the stays leave out.
    QTest::newRow("at the admission: the room the first move left") << at(kDay.addDays(-3), 8) << "101";
    // Together with the next row this fixes the boundary to the second: 13:59:59 still belongs to
    // the old room, 14:00:00 already to the new one.
    QTest::newRow("a second before the first move") << at(kDay.addDays(-2), 13, 59, 59) << "101";
    QTest::newRow("at the first move: the room moved into") << at(kDay.addDays(-2), 14) << "201";
    QTest::newRow("between the moves") << at(kDay.addDays(-1), 8) << "201";
    QTest::newRow("after the last move") << at(kDay, 23, 59, 59) << "102";
}

void tst_censusperiods::roomAtAMomentAsTheStatementSaysIt()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, room);
    rooms(db());
    const QString id =
        seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(kDay.addDays(-3), 8)});
    // The later move is written first, so reading the rows in the order they were logged would
    // give the wrong room; only their dates put them right.
    seed::roomTransfer(db(), id, {.oldRoom = "201", .newRoom = "102", .transferDate = at(kDay.addDays(-1), 9)});
    seed::roomTransfer(db(), id, {.oldRoom = "101", .newRoom = "201", .transferDate = at(kDay.addDays(-2), 14)});
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID) "
                            "VALUES (?, '999', '998')"),
             {id});
    // The period is 12/13 alone, yet both moves date from before it. A stay must carry its whole
    // history, or the earlier moments could not be answered.
    const QVector<census::Stay> stays = census::readStays(db(), census::Period::day(kDay));
    QCOMPARE(stays.size(), 1);
    // Two, not three: the row without a date is dropped. Had it been kept, its rooms 999 and 998
    // could turn up as an answer.
    QCOMPARE(stays.first().moves.size(), 2);
    QCOMPARE(stays.first().roomAt(moment), room);
    const census::Clause sql = census::roomAt(moment);
    // Parameters bind by position. The clause stands in the select list, ahead of the WHERE, so
    // its values must come before the IDNum.
    QCOMPARE(db::trimmedText(db::scalar(db(),
                                        QStringLiteral("SELECT ") + sql.sql +
                                            QStringLiteral(" FROM Patient_Data.tbPatient P WHERE P.IDNum = ?"),
                                        sql.params + QVariantList{id})),
             room);
}

void tst_censusperiods::oneStayBetweenTwoStations_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // The seven texts stand in the order in which the figures lambda of the test lists them;
    // change both together.
    QTest::addColumn<QStringList>("ns1"); // admissions, in, out, alive, deaths, patient-days, sum of LOS
    QTest::addColumn<QStringList>("ns2");
    // Admitted to 101 (NS1) on 12/08 20:00, moved to 201 (NS2) on 12/10 10:00, back to 102 (NS1) on
    // 12/10 16:00, to 201 again on 12/11 11:00, discharged from 201 on 12/13 09:00: LOS 5.
    const QDate d = kDay;
    // Midnights after 12/08, 12/09 and 12/10 find the patient in NS1, those after 12/11 and 12/12
    // in NS2: 3 + 2 = 5. The stay's full length goes to the station that discharges.
    QTest::newRow("the whole stay") << d.addDays(-5) << d << QStringList{"1", "1", "2", "0", "0", "3", "0"}
                                    << QStringList{"0", "2", "1", "1", "0", "2", "5"};
    QTest::newRow("the day of the two moves: back where it began by midnight")
        << d.addDays(-3) << d.addDays(-3) << QStringList{"0", "1", "1", "0", "0", "1", "0"}
        << QStringList{"0", "1", "1", "0", "0", "0", "0"};
    QTest::newRow("the day of admission")
        << d.addDays(-5) << d.addDays(-5) << QStringList{"1", "0", "0", "0", "0", "1", "0"}
        << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    // The patient is gone before this day's midnight, so the day adds no patient-day, while the
    // whole LOS of 5 counts here and not spread over the earlier days.
    QTest::newRow("the day of discharge")
        << d << d << QStringList{"0", "0", "0", "0", "0", "0", "0"} << QStringList{"0", "0", "0", "1", "0", "0", "5"};
    QTest::newRow("a first day after the last") << d << d.addDays(-5) << QStringList{"0", "0", "0", "0", "0", "0", "0"}
                                                << QStringList{"0", "0", "0", "0", "0", "0", "0"};
}

void tst_censusperiods::oneStayBetweenTwoStations()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, ns1);
    QFETCH(QStringList, ns2);
    rooms(db());
    const QDate d = kDay;
    const QString id =
        seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(d.addDays(-5), 20)});
    seed::roomTransfer(db(), id, {.oldRoom = "101", .newRoom = "201", .transferDate = at(d.addDays(-3), 10)});
    seed::roomTransfer(db(), id, {.oldRoom = "201", .newRoom = "102", .transferDate = at(d.addDays(-3), 16)});
    seed::roomTransfer(db(), id, {.oldRoom = "102", .newRoom = "201", .transferDate = at(d.addDays(-2), 11)});
    seed::discharge(db(), id, at(d, 9));

    const census::Period p{from, to};
    const census::RoomFile file = census::readRoomFile(db());
    // The lambda decides what a place is: rooms are mapped to stations, so the results are keyed
    // by station.
    const QHash<QString, census::Movements> m = census::movementsByPlace(
        census::readStays(db(), p), p, [&file](const QString& room) { return file.stationOf(room); });
    const auto figures = [](const census::Movements& x) {
        return QStringList{
            QString::number(x.admissions),        QString::number(x.transfersIn), QString::number(x.transfersOut),
            QString::number(x.dischargedAlive),   QString::number(x.deaths),      QString::number(x.patientDays),
            QString::number(x.lengthsOfStay)};
    };
    // value() gives a default Movements for a station without an entry, which must compare as
    // seven zeros, as for NS2 on the day of admission.
    QCOMPARE(figures(m.value(QStringLiteral("NS1"))), ns1);
    QCOMPARE(figures(m.value(QStringLiteral("NS2"))), ns2);
    // The places share the stay's patient-days.
    QCOMPARE(m.value(QStringLiteral("NS1")).patientDays + m.value(QStringLiteral("NS2")).patientDays,
             census::patientDaysIn(db(), p));
    QCOMPARE(file.bedsOfStation(QStringLiteral("NS1")), 8);
    QCOMPARE(file.beds(), 12);
}

void tst_censusperiods::staysAreTheAdmissionsConfinedDuringThePeriod()
{
    rooms(db());
    const QDate d = kDay;
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    // The text has blanks around it and mixed case, and must still be recognised as a death.
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) "
                                  "VALUES ('7', ' Expired ', 1)"));
    // Discharged the midnight the period begins (counted), the second before (not); admitted the
    // second before the period ends (counted); a newborn; a death by the result's text.
    const QString atStart = seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d.addDays(-4), 9)});
    seed::discharge(db(), atStart, at(d, 0));
    const QString before = seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d.addDays(-4), 9)});
    seed::discharge(db(), before, at(d.addDays(-1), 23, 59, 59));
    // The period runs to the end of its last day, so 23:59:59 is inside although it lies after the
    // pinned clock.
    const QString late = seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d.addDays(1), 23, 59, 59)});
    // The service code is stored with blanks around it and must still match service 13.
    const QString baby = seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d, 3), .service = " 13 "});
    const QString died = seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d, 5)});
    seed::discharge(db(), died, at(d, 23), {.result = "7"});
    // Admitted at the first moment after the period. Its ID is not kept, because the stay must not
    // appear in the result.
    seed::admit(db(), seed::patient(db()), {}, {.admDate = at(d.addDays(2), 0)});

    const QVector<census::Stay> stays = census::readStays(db(), {d, d.addDays(1)});
    QStringList ids;
    for (const census::Stay& s : stays)
        ids << s.idNum;
    // Both lists are sorted, so the test asks which stays are read and not in what order.
    ids.sort();
    QStringList expected{atStart, late, baby, died};
    expected.sort();
    QCOMPARE(ids, expected);
    for (const census::Stay& s : stays) {
        // Checked on every stay, so a flag set on the wrong one fails as well as a missing one.
        QCOMPARE(s.newborn, s.idNum == baby);
        QCOMPARE(s.death, s.idNum == died);
    }
    QVERIFY(census::readStays(db(), {d.addDays(1), d}).isEmpty());
    // The statement of three parts selects what the census rule selects, for any period.
    for (const census::Period& p : {census::Period{d, d.addDays(1)}, census::Period::day(d.addDays(-1)),
                                    census::Period{d.addDays(-10), d.addDays(10)}, census::Period{d.addDays(1), d}}) {
        // Counting the rows of the combined statement shows a stay that more than one of its parts
        // returns, since it would be counted twice against once by the rule. The last period, with
        // its days reversed, must agree too.
        const census::Clause rows = census::confinedDuringRows(db(), p, QStringLiteral("P.IDNum"));
        const census::Clause rule = census::confinedDuring(p);
        QCOMPARE(
            db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM (") + rows.sql + QStringLiteral(") X"), rows.params)
                .toInt(),
            db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE ") + rule.sql,
                       rule.params)
                .toInt());
    }
}

QTEST_MAIN(tst_censusperiods)
#include "tst_censusperiods.moc"
