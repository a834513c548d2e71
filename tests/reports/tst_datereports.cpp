// The date dialog's report sources on one small hospital day (DateReportFixture.h): the census by
// station at a midnight with a move between stations, the grand census, the statistics with their
// death rates and averages, the nursing statistics' movements per station, the discharge lists, the
// room transfers, reservations, logbook, patient types, admission summary, accounts, occupancy and
// room status; a first date after the last date and dates that cannot be read.
#include "ReportRows.h"
#include "DateReportFixture.h"

#include "platform/report/Template.h"
#include "reports/AdmissionRows.h"
#include "reports/CensusFigures.h"
#include "reports/DateReportSources.h"
#include "reports/Patient_Data_DateReports.h"
#include "reports/ReportSources.h"

#include <QtTest>

using namespace testsupport;
using namespace datereports;

using namespace reportrows;

namespace {

// Goes through the registry by name, as a report would, and hands the source parallel lists of
// parameter names and values. Either list may be longer than the other, because several rows below
// pass fewer values than names.
report::SourceResult run(const QString& name, const QSqlDatabase& db, const QStringList& paramNames,
                         const QVariantList& params)
{
    const report::Source source = report::findSource(name);
    // A thrown exception is used because QtTest's check macros return without a value and so can't
    // stand in a function that returns a result.
    if (!source)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db;
    ctx.database = QStringLiteral("Patient_Data");
    ctx.paramNames = paramNames;
    ctx.params = params;
    // The source's own clock is 08:00 on the day after the fixture's day, the same moment init()
    // sets for the database clock. If the two differed, figures taken "as of now" could disagree
    // with the header that states the time.
    ctx.now = at(kDay.addDays(1), 8);
    return source(ctx);
}

// Date text in the form the sources take for their date parameters: day(0) is "12/13/2026" and
// day(-1) is "12/12/2026". The expected header lines below spell these dates out, so they depend
// on kDay staying where it is.
QString day(int offset)
{
    return census::dateText(kDay.addDays(offset));
}

// The station movements of day d as the nursing statistics print them: item -> count, per station.
QMap<QString, QMap<QString, int>> nursingCounts(const report::SourceResult& r)
{
    QMap<QString, QMap<QString, int>> out;
    // The hospital's own lines come in a separate set and get the key HOSPITAL. Callers can then
    // look them up, or loop over them, just like a station.
    for (const QString& set : {QStringLiteral("rows"), QStringLiteral("hospital")}) {
        const report::RowSet rows = r.sets.value(set);
        for (int i = 0; i < rows.rows.size(); ++i) {
            const QString item = rows.value(i, QStringLiteral("Item")).toString();
            // Lines without an Item carry no count of their own. Stored under an empty key they
            // would only overwrite one another.
            if (item.isEmpty())
                continue;
            const QString station = set == u"hospital" ? QStringLiteral("HOSPITAL")
                                                        : rows.value(i, QStringLiteral("StationID")).toString();
            // An item that appears twice for one station keeps its last count, so this map can't
            // show duplicates. Lines are told apart by Item and not by Label, because the
            // hospital's labels have words added to them.
            out[station][item] = rows.value(i, QStringLiteral("Count")).toInt();
        }
    }
    return out;
}

} // namespace

// QtTest runs init() before and cleanup() after each test, and again for each row of a test that
// has a matching _data slot. The database is shared by all of them, so a test may read it but must
// leave it as it found it.
class tst_datereports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void censusByStation_data();
    void censusByStation();
    void censusByStationHoldsWithMovesDayByDay();
    void grandCensus_data();
    void grandCensus();
    void grandCensusLinesBalanceEveryDay();
    void grandCensusPlansAndBeds();
    void statistics_data();
    void statistics();
    void nursingStatistics_data();
    void nursingStatistics();
    void nursingRemainingBalancesPerStation();
    void dischargeLists_data();
    void dischargeLists();
    void lists_data();
    void lists();
    void accounts_data();
    void accounts();
    void occupancyAndAdmissionTypes();
    void roomStatus();
    void unreadableDates_data();
    void unreadableDates();

private:
    // Valid only between init() and cleanup(), because m_db is null outside a running test.
    QSqlDatabase db() const { return m_db->db(); }
    // Turns the fixture's patient letters into the identifiers the reports print, keeping their
    // order. A letter the fixture doesn't know becomes an empty string, which then shows up as a
    // mismatch in the comparison.
    QStringList ids(const QStringList& letters) const
    {
        QStringList out;
        for (const QString& l : letters)
            out << m_fixture.id.value(l);
        return out;
    }
    // The day's hospital, seeded once: the tests here only read it.
    SharedTestDb m_shared{TestDb::SchemaOnly, [this](const QSqlDatabase& d) { m_fixture = seedDay(d); }};
    // Borrowed from m_shared for the length of one test and never deleted here.
    TestDb* m_db = nullptr;
    // Filled by the seeding callback above, so the letters have identifiers only once the shared
    // database has been set up.
    Fixture m_fixture;
};

// The registry is emptied before the report sources are registered, so run() finds what this one
// registration put there and nothing left from before.
void tst_datereports::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
}

void tst_datereports::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Pins the database clock to the same moment that run() puts in its context, so results don't
    // depend on the day the tests are run.
    db::setClockOverride([] { return at(kDay.addDays(1), 8); });
    m_db = &m_shared.get();
}

// The changes are read first and checked last. QVERIFY2 returns on failure, so checking earlier
// would leave the clock override and m_db in place for the next test. A test that wrote to the
// shared database fails here under its own name, instead of upsetting a later one.
void tst_datereports::cleanup()
{
    const QString changed = m_shared.changes();
    db::setClockOverride({});
    m_db = nullptr;
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
}

// Releases the shared database once, after the last test. Doing it in cleanup() would take away
// the data the remaining rows still need.
void tst_datereports::cleanupTestCase()
{
    m_shared.release();
}

// ---- CensusByStation.rpt and its summary ----

void tst_datereports::censusByStation_data()
{
    // The figures are in the order of the column names that censusByStation() loops over, so a
    // change to one list needs the same change to the other.
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("patients"); // in print order: room, then name
    QTest::addColumn<QList<int>>("figures");   // beds, adult, pedia, newborn, census, vacant
    QTest::addColumn<QString>("occupancy");
    // At the midnight ending 12/13: A in 101, I moved to 102 within NS1; B moved to NS2, F the newborn.
    QTest::newRow("NS1: a child moved within the station") << "NS1" << QStringList{"A", "I"}
                                                          << QList<int>{6, 1, 1, 0, 2, 4} << "33.33%";
    // F is listed in the room but takes no bed: the station has 3 beds, 1 adult and 1 newborn,
    // which gives a census of 1, 2 vacant and 1 / 3 = 33.33%. F prints before B because both are
    // in room 201 and BABY BOY sorts before BENITO.
    QTest::newRow("NS2: the patient moved in, a newborn not in the census")
        << "NS2" << QStringList{"F", "B"} << QList<int>{3, 1, 0, 1, 1, 2} << "33.33%";
}

void tst_datereports::censusByStation()
{
    QFETCH(QString, station);
    QFETCH(QStringList, patients);
    QFETCH(QList<int>, figures);
    QFETCH(QString, occupancy);
    // The two procedures are called directly with a QDate first, so a wrong figure can be told
    // apart from a fault in reading the date text or building the header, which the source calls
    // further down cover.
    const report::RowSet rows = Patient_Data::sp_Adm_CensusByStation(db(), kDay, station);
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")), ids(patients));
    const report::RowSet totals = Patient_Data::sp_Adm_CensusTotal(db(), kDay);
    const int s = rowWhere(totals, QStringLiteral("StationID"), station);
    // Stops here if the station has no line, before its row number is used to read cells.
    QVERIFY(s >= 0);
    QList<int> found;
    for (const char* c : {"Beds", "Adult", "Pedia", "Newborn", "Census", "Vacant"})
        found << totals.value(s, QLatin1String(c)).toInt();
    QCOMPARE(found, figures);
    QCOMPARE(report::formatValue(totals.value(s, QStringLiteral("Occupancy")), report::Format::Percent), occupancy);

    // The report's source: the whole census, its summary's total the day's hospital occupancy.
    const report::SourceResult all = run(QStringLiteral("sp_Adm_CensusByStation"), db(), {QStringLiteral("pDate")}, {day(0)});
    QCOMPARE(all.values.value(QStringLiteral("HeaderLine")).toString(), QStringLiteral("As of 12:00 midnight, 12/13/2026"));
    QCOMPARE(all.values.value(QStringLiteral("Census")).toInt(), 3);
    QCOMPARE(all.values.value(QStringLiteral("Newborns")).toInt(), 1);
    // The hospital's occupancy follows from its totals, 3 patients in 9 beds. Here both stations
    // also stand at 33.33%, so this row alone wouldn't show a mistaken average of the two
    // percentages.
    const report::SourceResult summary = run(QStringLiteral("sp_Adm_CensusTotal"), db(), {QStringLiteral("pDate")}, {day(0)});
    QCOMPARE(summary.values.value(QStringLiteral("TotalBeds")).toInt(), 9);
    QCOMPARE(summary.values.value(QStringLiteral("TotalCensus")).toInt(), 3);
    QCOMPARE(summary.values.value(QStringLiteral("TotalVacant")).toInt(), 6);
    QCOMPARE(report::formatValue(summary.values.value(QStringLiteral("TotalOccupancy")), report::Format::Percent),
             QStringLiteral("33.33%"));
}

// Checks two independent ways of placing a patient against each other. Newborns are in both sides,
// since the station list prints them. For NS2 on 12/13 that gives 2 before, 1 admitted, 1 moved in
// and 2 deaths, so 2 remain; NS1 goes 4 + 2 - 1 - 3 = 2.
void tst_datereports::censusByStationHoldsWithMovesDayByDay()
{
    // census_S(d) = census_S(d-1) + admitted into S + moved in - moved out - discharged from S, with
    // the census read by the SQL rule of the room at a moment and the moves by the C++ one.
    const census::RoomFile rooms = census::readRoomFile(db());
    // Covers 12/10 to 12/14, so the days around the moves are tested as well as the day itself.
    // The room file is read once, because it doesn't change between the days.
    for (int offset = -3; offset <= 1; ++offset) {
        const QDate d = kDay.addDays(offset);
        const QMap<QString, census::StationDay> days =
            census::stationDays(census::readStays(db(), census::Period::day(d)), rooms, d);
        for (const QString& station : {QStringLiteral("NS1"), QStringLiteral("NS2")}) {
            // A station missing from the map gives an empty StationDay. Its sizes are then all 0,
            // and the comparisons below fail if the procedure still finds patients there.
            const census::StationDay sd = days.value(station);
            const int before = int(Patient_Data::sp_Adm_CensusByStation(db(), d.addDays(-1), station).rows.size());
            const int after = int(Patient_Data::sp_Adm_CensusByStation(db(), d, station).rows.size());
            // Both ends are compared on their own before the balance. Otherwise the same error at
            // the start and at the end of the day would cancel out in the sum and go unseen.
            QCOMPARE(int(sd.previous.size()), before);
            QCOMPARE(int(sd.remaining.size()), after);
            QCOMPARE(after, before + int(sd.admissions.size()) + int(sd.transfersIn.size()) -
                                int(sd.transfersOut.size()) - int(sd.dischargedAlive.size()) - int(sd.deaths.size()));
        }
    }
}

// ---- GrandCensus.rpt ----

void tst_datereports::grandCensus_data()
{
    // In each row, present = previous + admitted - discharged alive - died. MEDICINE gives 4 + 1 -
    // 1 - 2 = 2.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("figures"); // previous, admitted, discharged alive, died, present
    QTest::newRow("MEDICINE: two deaths, a child admitted") << "MEDICINE" << QList<int>{4, 1, 1, 2, 2};
    // A stay that begins and ends on the day counts once as admitted and once as discharged alive,
    // but in neither census: 2 + 1 - 2 = 1.
    QTest::newRow("SURGERY: a same-day stay") << "SURGERY" << QList<int>{2, 1, 2, 0, 1};
    QTest::newRow("NEWBORN last") << "NEWBORN" << QList<int>{0, 1, 0, 0, 1};
    // The sum of MEDICINE and SURGERY: 4 + 2 previous, 1 + 1 admitted, 1 + 2 discharged alive, 2 +
    // 0 died and 2 + 1 present. The grand total then adds the newborn line to it.
    QTest::newRow("total without newborns") << "Total (excluding newborns)" << QList<int>{6, 2, 3, 2, 3};
    QTest::newRow("newborns") << "Newborns" << QList<int>{0, 1, 0, 0, 1};
    QTest::newRow("grand total") << "Grand total" << QList<int>{6, 3, 3, 2, 4};
}

void tst_datereports::grandCensus()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, figures);
    // The procedure takes its date as year/month/day, while the source of the same name is given
    // month/day/year in grandCensusPlansAndBeds(). The readable flag reports whether the text was
    // understood.
    const Patient_Data::GrandCensusRows g = Patient_Data::sp_Adm_GrandCensus(db(), QStringLiteral("2026/12/13"));
    QVERIFY(g.readable);
    // Fixes the order of the lines as well as their names, and so also proves that the line looked
    // up next exists.
    QCOMPARE(columnOf(g.services, QStringLiteral("Service")),
             (QStringList{"MEDICINE", "SURGERY", "NEWBORN", "Total (excluding newborns)", "Newborns", "Grand total"}));
    const int r = rowWhere(g.services, QStringLiteral("Service"), line);
    QList<int> found;
    for (const char* c : {"Previous", "Admitted", "DischargedAlive", "Died", "Present"})
        found << g.services.value(r, QLatin1String(c)).toInt();
    QCOMPARE(found, figures);
}

void tst_datereports::grandCensusLinesBalanceEveryDay()
{
    // Runs from 12/02 to 12/15, which takes in days before, during and after the fixture's events.
    // The equation is checked on each service line and on the three total lines, so a patient
    // counted under one service on arrival and another on leaving would show up.
    for (int offset = -11; offset <= 2; ++offset) {
        const Patient_Data::GrandCensusRows g = Patient_Data::grandCensusOf(db(), kDay.addDays(offset));
        for (int r = 0; r < g.services.rows.size(); ++r) {
            const auto v = [&](const char* c) { return g.services.value(r, QLatin1String(c)).toInt(); };
            // There are no data rows here to name a failure, so the message gives the service and
            // the date.
            QVERIFY2(v("Present") == v("Previous") + v("Admitted") - v("DischargedAlive") - v("Died"),
                     qPrintable(QStringLiteral("%1 on %2").arg(g.services.value(r, QStringLiteral("Service")).toString(),
                                                               day(offset))));
        }
        // The present census of one day is the previous census of the next.
        const Patient_Data::GrandCensusRows next = Patient_Data::grandCensusOf(db(), kDay.addDays(offset + 1));
        // The grand total is the last line, as grandCensus() checks, and it is found by position
        // because the number of services can differ from one day to the next. Single services
        // aren't compared across days, only the hospital as a whole.
        const int last = int(g.services.rows.size()) - 1;
        QCOMPARE(next.services.value(int(next.services.rows.size()) - 1, QStringLiteral("Previous")).toInt(),
                 g.services.value(last, QStringLiteral("Present")).toInt());
    }
}

void tst_datereports::grandCensusPlansAndBeds()
{
    // The plans count 4 patients, 1 with PhilHealth and 3 without, while Occupied is 3. The
    // difference is the newborn, who has a plan but takes no bed. Plans without patients are still
    // printed, with zeros.
    const report::SourceResult r = run(QStringLiteral("sp_Adm_GrandCensus"), db(), {QStringLiteral("pDate")}, {day(0)});
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(),
             QStringLiteral("For the 24 hours ending 12:00 midnight, 12/13/2026"));
    const report::RowSet plans = r.sets.value(QStringLiteral("plans"));
    QCOMPARE(columnOf(plans, QStringLiteral("Plan")),
             (QStringList{"Self-Pay", "Company", "HMO/Insurance", "Others", "Total"}));
    QCOMPARE(columnOf(plans, QStringLiteral("PhilHealth")), (QStringList{"0", "1", "0", "0", "1"}));
    QCOMPARE(columnOf(plans, QStringLiteral("NonPhilHealth")), (QStringList{"3", "0", "0", "0", "3"}));
    QCOMPARE(r.values.value(QStringLiteral("Beds")).toInt(), 9);
    QCOMPARE(r.values.value(QStringLiteral("Occupied")).toInt(), 3);
    QCOMPARE(r.values.value(QStringLiteral("Vacant")).toInt(), 6);
    QCOMPARE(report::formatValue(r.values.value(QStringLiteral("Occupancy")), report::Format::Percent),
             QStringLiteral("33.33%"));
}

// ---- Statistics.rpt ----

void tst_datereports::statistics_data()
{
    QTest::addColumn<QVariantList>("params"); // pHeading, pTitle, pDays, pFrom, pTo
    QTest::addColumn<QStringList>("figures"); // "Section/Label=printed value"
    // Passes no first or last date, so the source has to read the day from the heading text. The 1
    // is the day count that the averages are divided by.
    const QVariantList daily{QStringLiteral("Report Date: 12/13/2026"), QStringLiteral("Daily  Hospital Statistics"), 1};
    QTest::newRow("the day: census and admissions")
        << daily
        << QStringList{"Census/In hospital at start=6", "Census/Admitted=2", "Census/Discharged=5",
                       "Census/In hospital at end=3", "Census/Newborns in hospital at end=1",
                       "Admissions/Total admissions=2", "Admissions/New=1", "Admissions/Old=1", "Admissions/ER=1",
                       "Admissions/OPD=0", "Admissions/Direct=1", "Admissions/Self-Pay=1", "Admissions/Company=1",
                       "Admissions/PhilHealth=1", "Admissions/Non-PhilHealth=1", "Admissions/Newborns=1",
                       "Admissions/Newborns: well babies=1", "Admissions/Newborns: sick babies=0"};
    // Gross death rate is 2 deaths in 5 discharges, 40%. The net rate leaves the death under 48
    // hours out of both sides: 1 / 4 = 25%. Patient-days are 4 although 3 remain at the end,
    // because the same-day stay counts as a day, and 4 / 9 beds gives 44.44%. The five stays add
    // up to 21 days, so the average is 4.20.
    QTest::newRow("the day: discharges, deaths, use of beds")
        << daily
        << QStringList{"Discharges/Total discharges=5", "Discharges/Result: Recovered=3", "Discharges/Result: Died=2",
                       "Discharges/Disposition: Discharged=4", "Discharges/Disposition: Transfered=1",
                       "Discharges/HAMA=1", "Deaths/Total deaths=2", "Deaths/Deaths < 48 h=1",
                       "Deaths/Deaths ≥ 48 h=1", "Deaths/Gross death rate=40.00%", "Deaths/Net death rate=25.00%",
                       "Utilization/Beds=9", "Utilization/Patient-days=4", "Utilization/Newborn patient-days=1",
                       "Utilization/Average daily census=4.00", "Utilization/Bed occupancy rate=44.44%",
                       "Utilization/Average length of stay=4.20"};
    // 12/12 adds 6 patient-days to the 4 of 12/13. Divided by the 2 days passed, 10 gives a daily
    // census of 5.00, and 10 of 18 bed-days is 55.56%. The census line still balances: 5 + 3 - 5 =
    // 3.
    QTest::newRow("the period from the dates passed, averages by the days passed")
        << QVariantList{QStringLiteral("for the period 12/12/2026 to 12/13/2026"), QStringLiteral("Statistics"), 2,
                        day(-1), day(0)}
        << QStringList{"Census/In hospital at start=5", "Census/Admitted=3", "Census/Discharged=5",
                       "Census/In hospital at end=3", "Utilization/Patient-days=10",
                       "Utilization/Average daily census=5.00", "Utilization/Bed occupancy rate=55.56%"};
    // The heading names a month, which stands for its first to its last day. Eight of the 9
    // admissions fall by 12/13 and one comes later, so 4 are in hospital at the end of the month
    // where 12/13 itself ended with 3: 0 + 9 - 5 = 4.
    QTest::newRow("a month read from the heading")
        << QVariantList{QStringLiteral("Report Month: December, 2026"), QStringLiteral("MONTHLY STATISTICAL REPORT"), 31}
        << QStringList{"Census/In hospital at start=0", "Census/Admitted=9", "Census/Discharged=5",
                       "Census/In hospital at end=4", "Deaths/Total deaths=2"};
    // Dates in the wrong order are readable, so this is an empty report and not an error. Counts
    // print as 0, while anything that would be divided by 0 days, discharges or patients prints
    // n/a.
    QTest::newRow("first day after the last: nothing counted, averages and rates n/a")
        << QVariantList{QStringLiteral("for the period 12/13/2026 to 12/12/2026"), QStringLiteral("Statistics"), 0,
                        day(0), day(-1)}
        << QStringList{"Census/In hospital at start=0", "Census/Admitted=0", "Census/In hospital at end=0",
                       "Admissions/Total admissions=0", "Discharges/Total discharges=0", "Deaths/Total deaths=0",
                       "Deaths/Gross death rate=n/a", "Deaths/Net death rate=n/a", "Utilization/Patient-days=0",
                       "Utilization/Average daily census=n/a", "Utilization/Bed occupancy rate=n/a",
                       "Utilization/Average length of stay=n/a"};
    // Shows which figures use the passed day count. Patient-days come from the dates and stay 4,
    // and the average stay is divided by the discharges, 21 / 5. The daily census and the
    // occupancy need the day count, so they become n/a.
    QTest::newRow("a day count of 0 passed for a real day: n/a, nothing divided")
        << QVariantList{QStringLiteral("Report Date: 12/13/2026"), QStringLiteral("Statistics"), 0}
        << QStringList{"Utilization/Patient-days=4", "Utilization/Average daily census=n/a",
                       "Utilization/Bed occupancy rate=n/a", "Utilization/Average length of stay=4.20"};
}

void tst_datereports::statistics()
{
    // The five parameter names are passed in each case, while the rows that rely on the heading
    // give three values. pFrom and pTo are then names without a value, and the source has to fall
    // back on the heading.
    QFETCH(QVariantList, params);
    QFETCH(QStringList, figures);
    const report::SourceResult r =
        run(QStringLiteral("sp_Adm_Statistics"), db(),
            {QStringLiteral("pHeading"), QStringLiteral("pTitle"), QStringLiteral("pDays"), QStringLiteral("pFrom"),
             QStringLiteral("pTo")},
            params);
    QCOMPARE(r.message, QString());
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // The section is part of the key because the same label could appear in two sections. Within
    // one section a repeated label would keep its last value.
    QMap<QString, QString> printed;
    for (int i = 0; i < rows.rows.size(); ++i)
        printed.insert(rows.value(i, QStringLiteral("Section")).toString() + QLatin1Char('/') +
                           rows.value(i, QStringLiteral("Label")).toString(),
                       rows.value(i, QStringLiteral("ValueText")).toString());
    // Splits at the first equals sign: "Deaths/Gross death rate=40.00%" gives the key
    // "Deaths/Gross death rate" and the value "40.00%". A key is first checked to exist, so a
    // renamed label is reported by name. Printed lines that a row doesn't mention aren't checked.
    for (const QString& f : figures) {
        const QString key = f.section(QLatin1Char('='), 0, 0);
        QVERIFY2(printed.contains(key), qPrintable(key));
        QCOMPARE(printed.value(key), f.section(QLatin1Char('='), 1));
    }
}

// ---- Nursing_Statistics.rpt ----

void tst_datereports::nursingStatistics_data()
{
    QTest::addColumn<QString>("station");
    // The first seven figures balance: remaining = previous + admissions + in - out - alive -
    // deaths. For NS1 that is 4 + 2 + 0 - 1 - 3 - 0 = 2. They include newborns, while patient-days
    // and occupancy don't.
    QTest::addColumn<QList<int>>("counts"); // previous, admissions, in, out, alive, deaths, remaining, beds, PD
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("occupancy");
    QTest::newRow("NS1: the patient moved out, a move within the station not counted")
        << "NS1" << QList<int>{4, 2, 0, 1, 3, 0, 2, 6, 3} << "Adult 1 / Pedia 1 / Newborn 0" << "33.33%";
    // Two remain but only the adult counts for the beds, so occupancy is 1 / 3 and not 2 / 3.
    QTest::newRow("NS2: the patient moved in, two deaths, a newborn")
        << "NS2" << QList<int>{2, 1, 1, 0, 0, 2, 2, 3, 1} << "Adult 1 / Pedia 0 / Newborn 1" << "33.33%";
    // The move from NS1 to NS2 appears once as in and once as out, so it leaves the hospital's
    // balance alone: 6 + 3 + 1 - 1 - 3 - 2 = 4. Occupancy is 3 / 9, again without the newborn.
    QTest::newRow("the hospital: moves between stations cancel out")
        << "HOSPITAL" << QList<int>{6, 3, 1, 1, 3, 2, 4, 9, 4} << "Adult 2 / Pedia 1 / Newborn 1" << "33.33%";
}

void tst_datereports::nursingStatistics()
{
    QFETCH(QString, station);
    QFETCH(QList<int>, counts);
    QFETCH(QString, remaining);
    QFETCH(QString, occupancy);
    const report::SourceResult r = run(QStringLiteral("Nursing_Statistics"), db(), {QStringLiteral("pDate")}, {day(0)});
    const QMap<QString, int> c = nursingCounts(r).value(station);
    QList<int> found;
    // The default of -1 tells a missing line from one that prints 0. No expected figure is
    // negative, so a missing line always fails the comparison.
    for (const char* item : {"Remaining from previous day", "Admissions", "Transfers in", "Transfers out",
                             "Discharged alive", "Deaths", "Remaining at midnight", "Beds", "Patient-days"})
        found << c.value(QLatin1String(item), -1);
    QCOMPARE(found, counts);
    // The hospital's lines have a set to themselves, so the station filter in the loop below is
    // skipped for them.
    const report::RowSet rows = r.sets.value(station == u"HOSPITAL" ? QStringLiteral("hospital") : QStringLiteral("rows"));
    bool seenRemaining = false, seenOccupancy = false;
    // The hospital's lines say where their counts take in the newborns (the statistics' census
    // leaves them out): every count of patients, not the beds, the occupancy or the patient-days.
    const QStringList withNewborns{"Remaining from previous day", "Admissions", "Transfers in", "Transfers out",
                                   "Discharged alive", "Deaths", "Remaining at midnight"};
    for (int i = 0; i < rows.rows.size(); ++i) {
        if (station != u"HOSPITAL" && rows.value(i, QStringLiteral("StationID")).toString() != station)
            continue;
        const QString item = rows.value(i, QStringLiteral("Item")).toString();
        const QString label = rows.value(i, QStringLiteral("Label")).toString();
        // Lines without an Item have nothing to compare their label with. For the others the label
        // is the item itself, with the note on newborns added just for the hospital's patient
        // counts.
        if (!item.isEmpty())
            QCOMPARE(label, station == u"HOSPITAL" && withNewborns.contains(item)
                                ? item + QStringLiteral(" (newborns included)")
                                : item);
        // The split by age group is printed in the Name column of this line, and the occupancy in
        // CountText, because neither is a plain count that nursingCounts() could carry.
        if (item == u"Remaining at midnight") {
            QCOMPARE(rows.value(i, QStringLiteral("Name")).toString(), remaining);
            seenRemaining = true;
        } else if (item == u"Occupancy %") {
            QCOMPARE(rows.value(i, QStringLiteral("CountText")).toString(), occupancy);
            seenOccupancy = true;
        }
    }
    // Without the two flags the test would pass if either line were absent, since the comparisons
    // inside the loop would simply never run.
    QVERIFY(seenRemaining && seenOccupancy);
}

void tst_datereports::nursingRemainingBalancesPerStation()
{
    // Covers 12/03 to 12/14. The map also holds the HOSPITAL entry, so the loop checks the
    // stations and the hospital's lines with the same equation.
    for (int offset = -10; offset <= 1; ++offset) {
        const report::SourceResult r =
            run(QStringLiteral("Nursing_Statistics"), db(), {QStringLiteral("pDate")}, {day(offset)});
        const QMap<QString, QMap<QString, int>> all = nursingCounts(r);
        // Both stations must be there before the loop, because an empty map would pass with
        // nothing checked. A missing count reads as 0 below, which is why the exact lines are
        // tested separately in nursingStatistics().
        QVERIFY(all.contains(QStringLiteral("NS1")) && all.contains(QStringLiteral("NS2")));
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QMap<QString, int>& c = it.value();
            QVERIFY2(c.value(QStringLiteral("Remaining at midnight")) ==
                         c.value(QStringLiteral("Remaining from previous day")) + c.value(QStringLiteral("Admissions")) +
                             c.value(QStringLiteral("Transfers in")) - c.value(QStringLiteral("Transfers out")) -
                             c.value(QStringLiteral("Discharged alive")) - c.value(QStringLiteral("Deaths")),
                     qPrintable(it.key() + QStringLiteral(" on ") + day(offset)));
        }
    }
}

// ---- DailyDischargeList.rpt and DischargesForTheDay.rpt ----

void tst_datereports::dischargeLists_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("headerLine");
    QTest::addColumn<QStringList>("discharges"); // in print order
    QTest::addColumn<QList<int>>("counts");      // alive, deaths, < 48 h, >= 48 h, newborns
    QTest::addColumn<QStringList>("dispositions");
    // The same five discharges are expected for the single day, the three-day period and the
    // logbook, so the three rows also show that the neighbouring days add none.
    const QStringList dayOrder{"K", "D", "C", "E", "H"};
    // The 5 discharges are 3 alive and 2 deaths, and the deaths split into one under and one over
    // 48 hours. The dispositions add up to the same 5, with both deaths under Discharged.
    QTest::newRow("a day: 00:00:00 to 23:59:59")
        << "sp_Adm_DailyDischarges" << QVariantList{day(0)} << "Date: 12/13/2026" << dayOrder
        << QList<int>{3, 2, 1, 1, 0} << QStringList{"Discharged=4", "Transfered=1"};
    // A period is passed in the single pDate parameter as two dates joined by a hyphen,
    // "12/12/2026-12/14/2026". This is why the dates themselves are written with slashes.
    QTest::newRow("a period") << "sp_Adm_DailyDischarges" << QVariantList{day(-1) + QLatin1Char('-') + day(1)}
                              << "Period: 12/12/2026 to 12/14/2026" << dayOrder << QList<int>{3, 2, 1, 1, 0}
                              << QStringList{"Discharged=4", "Transfered=1"};
    // The header repeats the period as it was given, in the wrong order, and the report is empty
    // without an error message. Compare the unreadable dates at the end, which do give a message.
    QTest::newRow("first day after the last: no day")
        << "sp_Adm_DailyDischarges" << QVariantList{day(1) + QLatin1Char('-') + day(-1)}
        << "Period: 12/14/2026 to 12/12/2026" << QStringList{} << QList<int>{0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("the logbook of the day")
        << "DischargesForTheDay" << QVariantList{QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"), day(0)}
        << "Date: 12/13/2026" << dayOrder << QList<int>{3, 2, 1, 1, 0} << QStringList{"Discharged=4", "Transfered=1"};
}

void tst_datereports::dischargeLists()
{
    QFETCH(QString, source);
    QFETCH(QVariantList, params);
    QFETCH(QString, headerLine);
    QFETCH(QStringList, discharges);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, dispositions);
    // The logbook takes the company name before the date. Names and values are matched by
    // position, so this list has to follow the order in which the data rows give their values.
    const QStringList names = source == u"DischargesForTheDay"
                                  ? QStringList{QStringLiteral("pCompany"), QStringLiteral("pDate")}
                                  : QStringList{QStringLiteral("pDate")};
    const report::SourceResult r = run(source, db(), names, params);
    QCOMPARE(r.message, QString());
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), headerLine);
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")), ids(discharges));
    QList<int> found;
    for (const char* v : {"Alive", "Deaths", "Under48h", "Over48h", "Newborns"})
        found << r.values.value(QLatin1String(v)).toInt();
    QCOMPARE(found, counts);
    QStringList byDisposition;
    const report::RowSet d = r.sets.value(QStringLiteral("dispositions"));
    for (int i = 0; i < d.rows.size(); ++i)
        byDisposition << d.value(i, QStringLiteral("Disposition")).toString() + QLatin1Char('=') +
                             d.value(i, QStringLiteral("Discharges")).toString();
    QCOMPARE(byDisposition, dispositions);
    // With no discharges there are no lines to look up, so the cell checks below would have
    // nothing to read.
    if (discharges.isEmpty())
        return;
    // What the lines print of the two deaths and the transfer to another hospital.
    const auto cell = [&](const char* letter, const char* column) {
        return rows.value(rowWhere(rows, QStringLiteral("IDNum"), m_fixture.id.value(QLatin1String(letter))),
                          QLatin1String(column));
    };
    QCOMPARE(cell("D", "Class48h").toString(), QStringLiteral("< 48 h"));
    QCOMPARE(cell("D", "TimeOfDeath").toDateTime(), at(kDay, 6));
    QCOMPARE(cell("E", "Class48h").toString(), QStringLiteral("≥ 48 h"));
    QCOMPARE(cell("E", "TimeOfDeath").toDateTime(), at(kDay, 14, 30));
    // E's ten days and H's one day are two of the five stays behind the 4.20 average in the
    // statistics. H was admitted and discharged on the same day, and such a stay counts as 1 day,
    // not 0.
    QCOMPARE(cell("E", "LOS").toInt(), 10);
    QCOMPARE(cell("E", "DischargeRemarks").toString(), QStringLiteral("CARDIAC ARREST"));
    QCOMPARE(cell("K", "TransferredTo").toString(), QStringLiteral("PHILIPPINE GENERAL HOSPITAL"));
    // Matched character for character, including its spelling and the double space. Tidying the
    // text here alone would break the comparison.
    QCOMPARE(cell("H", "HowDischarged").toString(), QStringLiteral("Release Againts  Advice of Doctor"));
    QCOMPARE(cell("H", "LOS").toInt(), 1);
    QCOMPARE(cell("H", "Clerk").toString(), QStringLiteral("SANTOS, MARIA"));
    QCOMPARE(cell("C", "RoomID").toString(), QStringLiteral("102"));
}

// ---- The other lists: all patients, transfers, reservations, logbook, patient types, summary ----

void tst_datereports::lists_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("paramNames");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("idColumn");
    // An entry starting with "=" is compared as written, without the sign; any other entry is a
    // patient letter to be looked up. "=1" therefore means reservation number 1, and "A" means the
    // identifier of patient A.
    QTest::addColumn<QStringList>("expected"); // letters of the fixture, or the values as they are
    QTest::addColumn<QStringList>("values");   // "Name=value"
    // Four patients are listed but the census is 3, as the newborn is counted apart.
    // "StationLine=" expects an empty text, which a value that isn't there would also satisfy.
    QTest::newRow("all patients by printed name")
        << "CensusAllPatient" << QStringList{"pDate", "pStation"} << QVariantList{day(0), QString()} << "IDNum"
        << QStringList{"A", "F", "B", "I"} << QStringList{"Census=3", "Newborns=1", "StationLine="};
    QTest::newRow("all patients of one station")
        << "CensusAllPatient" << QStringList{"pDate", "pStation"} << QVariantList{day(0), QStringLiteral("NS2")}
        << "IDNum" << QStringList{"F", "B"} << QStringList{"Census=1", "StationLine=Station: NURSE STATION 2"};
    // One value is given for two names, so there is no last date and the report covers the single
    // day, with "Date:" and not "Period:" in its header. I's move within NS1 counts as a transfer
    // but not as one between stations.
    QTest::newRow("room transfers of the day, one between stations")
        << "DailySummaryOfRoomTransfer" << QStringList{"pFrom", "pTo"} << QVariantList{day(0)} << "IDNum"
        << QStringList{"B", "I"} << QStringList{"Transfers=2", "BetweenStations=1", "HeaderLine=Date: 12/13/2026"};
    QTest::newRow("room transfers: first day after the last")
        << "DailySummaryOfRoomTransfer" << QStringList{"pFrom", "pTo"} << QVariantList{day(0), day(-1)} << "IDNum"
        << QStringList{} << QStringList{"Transfers=0", "HeaderLine=Period: 12/13/2026 to 12/12/2026"};
    QTest::newRow("reservations covering the day, by status")
        << "ListOfReservations" << QStringList{"pDate"} << QVariantList{day(0)} << "ReservationNum"
        << QStringList{"=1", "=2", "=3"} << QStringList{"Reservations=3", "Pending=1", "Accomodated=1", "Cancelled=1"};
    // The logbook counts the newborn with the others: 3 admissions, 2 of them new and 2 direct,
    // where the statistics of the same day have 2, 1 and 1.
    QTest::newRow("the admission logbook: the revoked admission absent")
        << "DailyAdmissionLogbook" << QStringList{"pDate", "pAddress"} << QVariantList{day(0), QStringLiteral("Manila")}
        << "IDNum" << QStringList{"F", "H", "I"}
        << QStringList{"Admissions=3", "New=2", "Old=1", "ER=1", "OPD=0", "Direct=2"};
    QTest::newRow("house cases") << "DailyPatientCaseReport" << QStringList{"pFrom", "pTo", "pCaseType"}
                                 << QVariantList{day(0), day(0), QStringLiteral("H")} << "IDNum" << QStringList{"H", "I"}
                                 << QStringList{"Admissions=2", "Discharges=1", "Census=1", "CaseTitle=HOUSE CASE",
                                                "HeaderLine=Date: 12/13/2026"};
    // H is listed both here and under house cases, so the types overlap and can't be added up: 1
    // and 5 discharges make 6, while the hospital had 5.
    QTest::newRow("walk-in cases") << "DailyPatientCaseReport" << QStringList{"pFrom", "pTo", "pCaseType"}
                                   << QVariantList{day(0), day(0), QStringLiteral("W")} << "IDNum" << QStringList{"F", "H"}
                                   << QStringList{"Admissions=2", "Discharges=5", "Census=3", "CaseTitle=WALK-IN CASE"};
    // An empty case type means no filter. The census of 4 takes in the newborn, unlike the 3
    // printed by the station census for the same midnight.
    QTest::newRow("every patient type over two days")
        << "DailyPatientCaseReport" << QStringList{"pFrom", "pTo", "pCaseType"}
        << QVariantList{day(-1), day(0), QString()} << "IDNum" << QStringList{"D", "F", "H", "I"}
        << QStringList{"Admissions=4", "Discharges=5", "Census=4", "CaseTitle=ALL PATIENT TYPES",
                       "HeaderLine=Period: 12/12/2026 to 12/13/2026"};
    QTest::newRow("patient types: first day after the last")
        << "DailyPatientCaseReport" << QStringList{"pFrom", "pTo", "pCaseType"}
        << QVariantList{day(0), day(-1), QString()} << "IDNum" << QStringList{}
        << QStringList{"Admissions=0", "Discharges=0", "Census=0"};
    // Seven breakdowns of the same 3 admissions, each closed by its own Total line. Admissions
    // with nothing entered are gathered under "(not recorded)", which is what lets each breakdown
    // reach 3. Labels without admissions, such as OPD, aren't printed.
    QTest::newRow("admission summary: every dimension adds up to the day")
        << "Admission_Summary" << QStringList{"pDate", "pDateISO"} << QVariantList{day(0), QStringLiteral("2026/12/13")}
        << "Label"
        << QStringList{"=NURSE STATION 1", "=NURSE STATION 2", "=Total", "=MEDICINE", "=NEWBORN", "=SURGERY", "=Total",
                       "=(not recorded)", "=EMERGENCY", "=Total", "=Company", "=Self-Pay", "=Total", "=Direct", "=ER",
                       "=Total", "=Non-PhilHealth", "=PhilHealth", "=Total", "=(not recorded)", "=HOUSE CASE",
                       "=Total"}
        << QStringList{"Admissions=3", "Newborns=1"};
}

void tst_datereports::lists()
{
    QFETCH(QString, source);
    QFETCH(QStringList, paramNames);
    QFETCH(QVariantList, params);
    QFETCH(QString, idColumn);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, values);
    const report::SourceResult r = run(source, db(), paramNames, params);
    QCOMPARE(r.message, QString());
    report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // The order the definition prints them in.
    if (source == u"Admission_Summary")
        census::sortRows(rows, {QStringLiteral("DimensionNo"), QStringLiteral("IsTotal"), QStringLiteral("Label")});
    // Builds the expected column in the same order as the rows, so the comparison checks the
    // sequence, the number of lines and any repeated line at once.
    QStringList wanted;
    for (const QString& e : expected)
        wanted << (e.startsWith(u'=') ? e.mid(1) : m_fixture.id.value(e));
    QCOMPARE(columnOf(rows, idColumn), wanted);
    // Numbers and texts alike are compared as text, so "Census=3" passes for a number 3. Just the
    // first "=" separates the name from the value.
    for (const QString& v : values)
        QCOMPARE(r.values.value(v.section(QLatin1Char('='), 0, 0)).toString(), v.section(QLatin1Char('='), 1));
    if (source == u"Admission_Summary") {
        // Each dimension's total is the day's admissions, and 100% of them.
        for (int i = 0; i < rows.rows.size(); ++i)
            if (rows.value(i, QStringLiteral("IsTotal")).toInt() == 1) {
                QCOMPARE(rows.value(i, QStringLiteral("Total")).toInt(), 3);
                QCOMPARE(rows.value(i, QStringLiteral("Percent")).toDouble(), 100.0);
            }
    }
}

// ---- Money: FinancialStatus.rpt and CensusWithDeposits.rpt ----

void tst_datereports::accounts_data()
{
    QTest::addColumn<QString>("letter");
    // The balance is charges less deposits and payments: A owes 5000 - 1000 = 4000. For I, 2000 -
    // 2000 gives 0, so the 500 under PF isn't added to what is owed.
    QTest::addColumn<QList<double>>("money"); // charges, PF, deposits, payments, balance
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("deposit");
    QTest::newRow("a deposit") << "A" << QList<double>{5000, 0, 1000, 0, 4000} << "" << "";
    // B is marked OVER at 3000 while A isn't at 4000, so the mark doesn't depend on the size of
    // the balance alone.
    QTest::newRow("over the credit line, no deposit") << "B" << QList<double>{3000, 0, 0, 0, 3000} << "OVER"
                                                      << "NO DEPOSIT";
    QTest::newRow("paid, a doctor's fee") << "I" << QList<double>{2000, 500, 0, 2000, 0} << "" << "NO DEPOSIT";
    // A patient without any entries still has a line, with zeros, and counts among those without a
    // deposit.
    QTest::newRow("a newborn without lines") << "F" << QList<double>{0, 0, 0, 0, 0} << "" << "NO DEPOSIT";
}

void tst_datereports::accounts()
{
    QFETCH(QString, letter);
    QFETCH(QList<double>, money);
    QFETCH(QString, over);
    QFETCH(QString, deposit);
    const report::SourceResult fin = run(QStringLiteral("FinancialStatus"), db(),
                                         {QStringLiteral("pDate"), QStringLiteral("pAddress")}, {day(0), QString()});
    const report::SourceResult dep = run(QStringLiteral("CensusWithDeposits"), db(),
                                         {QStringLiteral("pDate"), QStringLiteral("pDateISO")}, {day(0), QString()});
    // Two moments are in play: who is listed is settled at midnight, but the amounts run up to the
    // context's clock, 08:00 the next morning. Changing the time in run() changes this header too.
    QCOMPARE(fin.values.value(QStringLiteral("HeaderLine")).toString(),
             QStringLiteral("As of 12:00 midnight, 12/13/2026; amounts as of 12/14/2026 08:00 AM"));
    const report::RowSet f = fin.sets.value(QStringLiteral("rows"));
    const report::RowSet d = dep.sets.value(QStringLiteral("rows"));
    // The financial status by plan: self-pay first, then the company patient.
    QCOMPARE(columnOf(f, QStringLiteral("IDNum")), ids({"A", "F", "B", "I"}));
    // The row is looked up in each report separately, since nothing here requires the two to print
    // patients in the same order.
    const int fr = rowWhere(f, QStringLiteral("IDNum"), m_fixture.id.value(letter));
    const int dr = rowWhere(d, QStringLiteral("IDNum"), m_fixture.id.value(letter));
    QList<double> found;
    for (const char* c : {"Charges", "PF", "Deposits", "Payments", "Balance"})
        found << f.value(fr, QLatin1String(c)).toDouble();
    QCOMPARE(found, money);
    QCOMPARE(f.value(fr, QStringLiteral("Over")).toString(), over);
    QCOMPARE(d.value(dr, QStringLiteral("DepositNote")).toString(), deposit);
    // Both reports must arrive at the same totals, which are the sums of the four data rows: 5000
    // + 3000 + 2000 + 0 = 10000 in charges and 4000 + 3000 = 7000 in balances.
    for (const char* v : {"TotalCharges=10000", "TotalPF=500", "TotalDeposits=1000", "TotalPayments=2000",
                          "TotalBalance=7000"}) {
        const QString s = QLatin1String(v);
        QCOMPARE(fin.values.value(s.section(QLatin1Char('='), 0, 0)).toString(), s.section(QLatin1Char('='), 1));
        QCOMPARE(dep.values.value(s.section(QLatin1Char('='), 0, 0)).toString(), s.section(QLatin1Char('='), 1));
    }
    QCOMPARE(dep.values.value(QStringLiteral("WithoutDeposit")).toInt(), 3);
    // The summary by plan.
    const report::SourceResult sum = run(QStringLiteral("FinancialSummary"), db(), {QStringLiteral("pDate")}, {day(0)});
    const report::RowSet plans = sum.sets.value(QStringLiteral("rows"));
    QCOMPARE(columnOf(plans, QStringLiteral("Patients")), (QStringList{"3", "1", "0", "0"}));
    QCOMPARE(columnOf(plans, QStringLiteral("Balance")), (QStringList{"7000", "0", "0", "0"}));
    QCOMPARE(columnOf(plans, QStringLiteral("PF")), (QStringList{"0", "500", "0", "0"}));
}

void tst_datereports::occupancyAndAdmissionTypes()
{
    const report::SourceResult occ =
        run(QStringLiteral("AccommodationOccupancy"), db(), {QStringLiteral("pDate")}, {day(0)});
    const report::RowSet rows = occ.sets.value(QStringLiteral("rows"));
    // The three kinds of room add up to the hospital's figures: 1 + 2 + 6 = 9 beds, 0 + 1 + 2 = 3
    // occupied and 1 + 1 + 4 = 6 vacant.
    QCOMPARE(columnOf(rows, QStringLiteral("Accommodation")), (QStringList{"INTENSIVE CARE UNIT", "PRIVATE", "WARD"}));
    QCOMPARE(columnOf(rows, QStringLiteral("Beds")), (QStringList{"1", "2", "6"}));
    QCOMPARE(columnOf(rows, QStringLiteral("Occupied")), (QStringList{"0", "1", "2"}));
    QCOMPARE(columnOf(rows, QStringLiteral("Vacant")), (QStringList{"1", "1", "4"}));
    QCOMPARE(occ.values.value(QStringLiteral("TotalOccupied")).toInt(), 3);
    QCOMPARE(report::formatValue(occ.values.value(QStringLiteral("TotalOccupancy")), report::Format::Percent),
             QStringLiteral("33.33%"));

    const report::SourceResult types = run(QStringLiteral("AdmissionTypeCensus"), db(), {QStringLiteral("pDate")}, {day(0)});
    const report::RowSet t = types.sets.value(QStringLiteral("rows"));
    // Here the newborn is included: the census adds up to 4 and the admissions to 3. ELECTIVE has
    // a line without any admission that day, because a patient admitted earlier is still in
    // hospital.
    QCOMPARE(columnOf(t, QStringLiteral("AdmissionType")), (QStringList{"(not recorded)", "ELECTIVE", "EMERGENCY"}));
    QCOMPARE(columnOf(t, QStringLiteral("Census")), (QStringList{"2", "1", "1"}));
    QCOMPARE(columnOf(t, QStringLiteral("Admitted")), (QStringList{"2", "0", "1"}));

    // Special-care units apart where the accommodation file marks them.
    const report::SourceResult acc = run(QStringLiteral("AccommodationCensus"), db(), {QStringLiteral("pDate")}, {day(0)});
    // The column that marks special care may be missing from the schema, so the expected list
    // depends on it. The two regular figures don't: the intensive care unit is empty at this
    // midnight, so all 3 patients are regular either way.
    const bool marked =
        db::columnExists(db(), QStringLiteral("Build_File.tbCoAccomodation"), QStringLiteral("IsSpecialCare"));
    QCOMPARE(columnOf(acc.sets.value(QStringLiteral("specialCare")), QStringLiteral("Accommodation")),
             marked ? QStringList{"INTENSIVE CARE UNIT"} : QStringList{});
    QCOMPARE(acc.values.value(QStringLiteral("RegularCensus")).toInt(), 3);
    QCOMPARE(acc.values.value(QStringLiteral("RegularPedia")).toInt(), 1);

    // The doctors of the day before: D admitted by DR002; A, B, C and D, E, K under care at its end.
    const report::SourceResult doctors = run(QStringLiteral("DoctorsPatients"), db(), {QStringLiteral("pDate")}, {day(-1)});
    const report::RowSet dr = doctors.sets.value(QStringLiteral("rows"));
    QCOMPARE(columnOf(dr, QStringLiteral("Doctor")), (QStringList{"BAUTISTA, LINA", "VILLANUEVA, RAMON"}));
    QCOMPARE(columnOf(dr, QStringLiteral("Admitted")), (QStringList{"1", "0"}));
    // Three patients each make 6, the same number that the next day's reports start from as their
    // previous census.
    QCOMPARE(columnOf(dr, QStringLiteral("UnderCare")), (QStringList{"3", "3"}));

    // The narrative's figures.
    const report::SourceResult n = run(QStringLiteral("NarrativeReport"), db(), {QStringLiteral("pDate")}, {day(0)});
    QStringList figures;
    // The names and the expected values below are matched by position, so both lists must be
    // changed together. Newborns stand apart here: the census is 3 with 2 adults and 1 child, and
    // 6 + 2 - 3 - 2 = 3.
    for (const char* v : {"Census", "Adults", "Pedia", "Newborns", "Previous", "Admitted", "New", "Old", "ER", "OPD",
                          "Direct", "PHIC", "Alive", "Died", "Died48", "Transfers", "OccupancyText"})
        figures << n.values.value(QLatin1String(v)).toString();
    QCOMPARE(figures, (QStringList{"3", "2", "1", "1", "6", "2", "1", "1", "1", "0", "1", "1", "3", "2", "1", "2",
                                   "33.33%"}));
}

void tst_datereports::roomStatus()
{
    const report::SourceResult r = run(QStringLiteral("CensusByRoomStatus"), db(), {QStringLiteral("pDate")}, {day(0)});
    report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // Room lines and patient lines share one set and are told apart by IsRoom and IsPatient. Each
    // room is joined into one text, status, occupied/beds and housekeeping, so that a mismatch
    // shows the whole line and the order of the rooms is checked too.
    QStringList rooms;
    for (int i = 0; i < rows.rows.size(); ++i)
        if (rows.value(i, QStringLiteral("IsRoom")).toBool())
            rooms << rows.value(i, QStringLiteral("RoomID")).toString() + QLatin1Char(' ') +
                         rows.value(i, QStringLiteral("RoomStatus")).toString() + QLatin1Char(' ') +
                         rows.value(i, QStringLiteral("Occupied")).toString() + QLatin1Char('/') +
                         rows.value(i, QStringLiteral("Beds")).toString() + QLatin1Char(' ') +
                         rows.value(i, QStringLiteral("Housekeeping")).toString();
    // Room 201 is 1/2 with two people in it, since the newborn takes no bed. The rooms being
    // cleaned or defective still count, which is how the beds reach 1 + 2 + 2 + 1 + 2 + 1 = 9.
    QCOMPARE(rooms, (QStringList{"102 Occupied - Full 1/1 Ready", "101 Occupied - With Vacancy 1/2 Ready",
                                 "201 Occupied - With Vacancy 1/2 Ready", "202 Vacant - Reserved 0/1 Ready",
                                 "103 Vacant 0/2 For Cleaning", "104 Defective 0/1 Defective"}));
    // The patients under their rooms: the newborn marked.
    QStringList patients;
    for (int i = 0; i < rows.rows.size(); ++i)
        if (rows.value(i, QStringLiteral("IsPatient")).toBool())
            patients << rows.value(i, QStringLiteral("RoomID")).toString() + QLatin1Char(' ') +
                            rows.value(i, QStringLiteral("PatientName")).toString() +
                            rows.value(i, QStringLiteral("Newborn")).toString();
    // The patients follow the order of the rooms above, 102 before 101, and within room 201 they
    // go by name.
    QCOMPARE(patients, (QStringList{"102 ILAGAN, IRMA", "101 ABAD, ANTONIO", "201 BAUTISTA, BABY BOY(newborn)",
                                    "201 BAUTISTA, BENITO"}));
    QCOMPARE(r.values.value(QStringLiteral("Rooms")).toInt(), 6);
    QCOMPARE(r.values.value(QStringLiteral("Beds")).toInt(), 9);
    QCOMPARE(r.values.value(QStringLiteral("Occupied")).toInt(), 3);
}

// ---- Dates that cannot be read ----

void tst_datereports::unreadableDates_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("paramNames");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("headerLine");
    const QStringList date{"pDate"};
    // In each row the header is expected to repeat the text exactly as it was passed, so that the
    // reader sees what couldn't be read. The sources without a header line expect an empty text.
    QTest::newRow("discharges: day and month swapped") << "sp_Adm_DailyDischarges" << date << QVariantList{"13/12/2026"}
                                                       << "Date: 13/12/2026";
    QTest::newRow("census by station: no such day") << "sp_Adm_CensusByStation" << date << QVariantList{"02/30/2026"}
                                                    << "As of 12:00 midnight, 02/30/2026";
    QTest::newRow("its summary") << "sp_Adm_CensusTotal" << date << QVariantList{""} << "As of 12:00 midnight, ";
    QTest::newRow("grand census: two-digit year") << "sp_Adm_GrandCensus" << date << QVariantList{"12/13/26"}
                                                  << "For the 24 hours ending 12:00 midnight, 12/13/26";
    QTest::newRow("statistics: a heading without a date")
        << "sp_Adm_Statistics" << QStringList{"pHeading", "pTitle", "pDays"}
        << QVariantList{"Report Date: ", "Daily  Hospital Statistics", 1} << "";
    // One readable date isn't enough: if either end of a period can't be read the whole report is
    // refused, and not cut down to the day that could be.
    QTest::newRow("deaths: an unreadable end") << "DeathCounts" << QStringList{"pFrom", "pTo"}
                                               << QVariantList{"12/01/2026", "12/32/2026"} << "";
    QTest::newRow("transfers: an unreadable end") << "DailySummaryOfRoomTransfer" << QStringList{"pFrom", "pTo"}
                                                  << QVariantList{"12/01/2026", "31/12/2026"}
                                                  << "Period: 12/01/2026 to 31/12/2026";
    QTest::newRow("reservations") << "ListOfReservations" << date << QVariantList{"tomorrow"} << "Date: tomorrow";
    // Month and day need two digits, so "1/5/2026" is refused. It could otherwise be taken for
    // either 5 January or 1 May.
    QTest::newRow("logbook") << "DailyAdmissionLogbook" << QStringList{"pDate", "pAddress"}
                             << QVariantList{"1/5/2026", "Manila"} << "Date: 1/5/2026";
    QTest::newRow("narrative") << "NarrativeReport" << date << QVariantList{"2026/12/13"}
                               << "For the 24 hours ending 12:00 midnight, 2026/12/13";
    QTest::newRow("financial status") << "FinancialStatus" << QStringList{"pDate", "pAddress"}
                                      << QVariantList{"", ""} << "As of 12:00 midnight, ";
    QTest::newRow("patient types") << "DailyPatientCaseReport" << QStringList{"pFrom", "pTo", "pCaseType"}
                                   << QVariantList{"12/13/2026", "12/13", "H"} << "Period: 12/13/2026 to 12/13";
    QTest::newRow("deposits") << "CensusWithDeposits" << date << QVariantList{"12-13-2026"}
                              << "As of 12:00 midnight, 12-13-2026";
    QTest::newRow("admission summary") << "Admission_Summary" << date << QVariantList{"00/13/2026"}
                                       << "Date: 00/13/2026";
    // Text after a correct date also makes it unreadable; the date isn't picked out of the front.
    QTest::newRow("nursing statistics") << "Nursing_Statistics" << date << QVariantList{"12/13/2026 08:00"}
                                        << "For the 24 hours ending 12:00 midnight, 12/13/2026 08:00";
    QTest::newRow("discharge logbook") << "DischargesForTheDay" << QStringList{"pCompany", "pDate"}
                                       << QVariantList{"SIGH", "12/13"} << "Date: 12/13";
    QTest::newRow("room status") << "CensusByRoomStatus" << date << QVariantList{"13/13/2026"}
                                 << "As of 12:00 midnight, 13/13/2026";
}

void tst_datereports::unreadableDates()
{
    QFETCH(QString, source);
    QFETCH(QStringList, paramNames);
    QFETCH(QVariantList, params);
    QFETCH(QString, headerLine);
    const report::SourceResult r = run(source, db(), paramNames, params);
    // The message is what separates this case from a day or period without any patients, which
    // returns its sets, zeros and no message.
    QCOMPARE(r.message, QStringLiteral("Invalid report date"));
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), headerLine);
    // No set at all may come back, not even an empty one, so a refused date can't be printed as a
    // report of an empty day.
    QVERIFY(r.sets.isEmpty());
}

// The test class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included at the end, after the class it refers to.
QTEST_MAIN(tst_datereports)
#include "tst_datereports.moc"
