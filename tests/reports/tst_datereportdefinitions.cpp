// The definitions of the date dialog's reports in the repository's reports/ folder, read and prepared
// on the small hospital day of DateReportFixture.h: each gives its title, page, header lines, first
// column heading and the group, total and closing lines counted by hand; each sub-report the dialog
// opens is there under its name; a date that cannot be read prints "Invalid report date".
#include "SourcePaths.h"
#include "ReportRows.h"
#include "DateReportFixture.h"

#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "reports/Census.h"
#include "reports/ReportSources.h"

#include <QtTest>

using namespace testsupport;
using namespace datereports;

using namespace reportrows;

namespace {

// Whether `wanted` appears in `lines` in that order (other lines may stand between).
bool inOrder(const QStringList& lines, const QStringList& wanted, QString* missing)
{
    // The position is kept across the wanted lines, so the search only moves forward. With lines
    // A, B, C, wanted {A, C} matches, but {C, A} fails on A because nothing stands after C.
    int at = 0;
    for (const QString& w : wanted) {
        // Lines are compared whole, not by substring: "Transfers: 2" is not met by "Transfers: 2;
        // of which between stations: 1".
        while (at < lines.size() && lines.at(at) != w)
            ++at;
        // Reaching the end means `w` does not stand after the previous match; it may still stand
        // earlier in the list.
        if (at == lines.size()) {
            *missing = w;
            // `missing` is written only on this path, so a caller can use one variable for several
            // calls.
            return false;
        }
        // Stepping past the match keeps one printed line from serving two equal wanted lines. The
        // financial status relies on this: its "Total Self-Pay" line is wanted twice and must be
        // printed twice.
        ++at;
    }
    // An empty `wanted` list ends up here at once, so a data row with an empty list checks nothing
    // for that column.
    return true;
}

// Gives the text of a day counted from the fixture's day: day(0) is 12/13/2026 and day(-1) is
// 12/12/2026, the form in which the reports take their date parameters.
QString day(int offset)
{
    return census::dateText(kDay.addDays(offset));
}

} // namespace

// Qt Test runs the slots: initTestCase() once, then init(), a test function and cleanup() for each
// data row, and cleanupTestCase() at the end. A slot ending in _data fills the table for the test
// of the same name, which reads its row with QFETCH.
class tst_datereportdefinitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyDefinitionLoads_data();
    void everyDefinitionLoads();
    void prepared_data();
    void prepared();
    void subreports_data();
    void subreports();

private:
    // Dereferences m_db, so it may be called only between init() and cleanup(), that is, from a
    // running test.
    QSqlDatabase db() const { return m_db->db(); }
    report::PrepareInput input(const QString& report, const QVariantList& params) const;
    // The day's hospital, seeded once: the tests here only read it.
    SharedTestDb m_shared{TestDb::SchemaOnly, [](const QSqlDatabase& d) { seedDay(d); }};
    // Points at the database held by m_shared and does not own it; set in init() and null again
    // after cleanup().
    TestDb* m_db = nullptr;
};

void tst_datereportdefinitions::initTestCase()
{
    initTestEnvironment();
    // The registered sources are cleared before the reports' own are added, so the order of these
    // two calls matters. Both precede the first test, since preparing a report needs its source.
    report::clearSources();
    reports::registerSources();
    // The tests pass bare file names such as "GrandCensus.rpt" to findReportFile(), so the folder
    // has to be set before any definition is loaded.
    report::setProgramFolder(sourcepaths::sourceFolder());
}

void tst_datereportdefinitions::init()
{
    // Stands first, ahead of the clock override and of the first use of the shared database.
    QUORVANDE_REQUIRE_ENGINE();
    // The clock stands at 8:00 on the morning after the reported day. input() passes the same
    // moment as `now`, and the expected "amounts as of 12/14/2026 08:00 AM" depends on it, so all
    // of them have to change together.
    db::setClockOverride([] { return at(kDay.addDays(1), 8); });
    m_db = &m_shared.get();
}

void tst_datereportdefinitions::cleanup()
{
    // The changes are read first but checked last: QVERIFY2 returns from the function when it
    // fails, and the clock override and m_db must be reset even then.
    const QString changed = m_shared.changes();
    db::setClockOverride({});
    m_db = nullptr;
    // Any change left in the shared database fails the data row that has just run, with the change
    // as the message, instead of upsetting the hand-counted figures of a later row.
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
}

void tst_datereportdefinitions::cleanupTestCase()
{
    // Done once here and not in cleanup(), because every data row uses the same seeded database
    // and cleanup() still asks it for changes.
    m_shared.release();
}

// Builds what prepare() and prepareSubreport() need besides the definition. The parameter values
// are matched to the definition's names by position, so their order has to follow `params` in
// everyDefinitionLoads_data().
report::PrepareInput tst_datereportdefinitions::input(const QString& report, const QVariantList& params) const
{
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    // Differs from the "Manila" that the admission logbook and financial status rows pass, so the
    // address check in prepared() holds only if the parameter has taken the place of this value.
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = at(kDay.addDays(1), 8);
    return in;
}

void tst_datereportdefinitions::everyDefinitionLoads_data()
{
    // The columns are read back by name and type in everyDefinitionLoads(), and each row must
    // stream one value per column in this order; a report without sub-reports still needs its
    // empty list.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QStringList>("subreports");
    QTest::newRow("discharge list") << "DailyDischargeList.rpt" << "sp_Adm_DailyDischarges" << QStringList{"pDate"} << QStringList{};
    QTest::newRow("census by station") << "CensusByStation.rpt" << "sp_Adm_CensusByStation" << QStringList{"pDate"}
                         << QStringList{"Summary"};
    QTest::newRow("census of all patients") << "CensusAllPatient.rpt" << "CensusAllPatient" << QStringList{"pDate", "pStation"}
                         << QStringList{};
    QTest::newRow("grand census") << "GrandCensus.rpt" << "sp_Adm_GrandCensus" << QStringList{"pDate"} << QStringList{};
    // Five parameters are declared, but the daily row of prepared_data() passes only the first
    // three: pFrom and pTo may be left out.
    QTest::newRow("statistics") << "Statistics.rpt" << "sp_Adm_Statistics"
                         << QStringList{"pHeading", "pTitle", "pDays", "pFrom", "pTo"} << QStringList{"DeathCounts"};
    QTest::newRow("room transfers") << "DailySummaryOfRoomTransfer.rpt" << "DailySummaryOfRoomTransfer"
                         << QStringList{"pFrom", "pTo"} << QStringList{};
    QTest::newRow("reservations") << "ListOfReservations.rpt" << "ListOfReservations" << QStringList{"pDate"} << QStringList{};
    QTest::newRow("admission logbook") << "DailyAdmissionLogbook.rpt" << "DailyAdmissionLogbook" << QStringList{"pDate", "pAddress"}
                         << QStringList{};
    QTest::newRow("narrative") << "NarrativeReport.rpt" << "NarrativeReport" << QStringList{"pDate"}
                         << QStringList{"Occupancy", "Doctors"};
    // The sub-report names are compared letter for letter and are also the keys used in
    // subreports_data(), so a changed spelling has to be changed in the definition and in both
    // tables.
    QTest::newRow("financial status") << "FinancialStatus.rpt" << "FinancialStatus" << QStringList{"pDate", "pAddress"}
                         << QStringList{"Occupany", "AdmissionType", "AccomodationAdult", "SCUAccomodation", "Summary"};
    QTest::newRow("patient types") << "DailyPatientCaseReport.rpt" << "DailyPatientCaseReport"
                         << QStringList{"pFrom", "pTo", "pCaseType"} << QStringList{};
    QTest::newRow("census with deposits") << "CensusWithDeposits.rpt" << "CensusWithDeposits" << QStringList{"pDate", "pDateISO"}
                         << QStringList{};
    QTest::newRow("admission summary") << "Admission_Summary.rpt" << "Admission_Summary" << QStringList{"pDate", "pDateISO"}
                         << QStringList{};
    QTest::newRow("nursing statistics") << "Nursing_Statistics.rpt" << "Nursing_Statistics" << QStringList{"pDate"} << QStringList{};
    QTest::newRow("discharge logbook") << "DischargesForTheDay.rpt" << "DischargesForTheDay" << QStringList{"pCompany", "pDate"}
                         << QStringList{};
    QTest::newRow("census by room status") << "CensusByRoomStatus.rpt" << "CensusByRoomStatus" << QStringList{"pDate"} << QStringList{};
}

void tst_datereportdefinitions::everyDefinitionLoads()
{
    QFETCH(QString, report);
    QFETCH(QString, source);
    QFETCH(QStringList, params);
    QFETCH(QStringList, subreports);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    QCOMPARE(def.source, source);
    // Compared unsorted, unlike the sub-report names below, because the order of the parameters
    // decides which value each one gets.
    QCOMPARE(def.params, params);
    QStringList names;
    for (const report::SubreportDefinition& s : def.subreports)
        names << s.name;
    // Both lists are sorted, so the order of the sub-reports in the definition is free, while a
    // missing, extra or doubled name still fails.
    names.sort();
    subreports.sort();
    QCOMPARE(names, subreports);
    // DeathCounts takes a first and a last day, the others a single date. The comparison above has
    // returned already if a name was missing, so each lookup here finds its sub-report.
    for (const QString& s : subreports)
        QCOMPARE(def.subreport(s)->params.size(), s == u"DeathCounts" ? 2 : 1);
}

void tst_datereportdefinitions::prepared_data()
{
    // `texts` and `details` are searched with inOrder() and tolerate other lines in between; the
    // title, header lines and first heading must match exactly.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<QStringList>("texts");   // printed in this order, among others
    QTest::addColumn<QStringList>("details"); // detail lines printed, in this order, among others

    // The dates here and in the rows below are written out, so moving the fixture's day means
    // changing them too, along with the "Sunday" in the group headings.
    const QString asOf = QStringLiteral("As of 12:00 midnight, 12/13/2026");
    const QString hours = QStringLiteral("For the 24 hours ending 12:00 midnight, 12/13/2026");
    // Shared by the day list, the period list and the discharge logbook. The figures agree with
    // each other: 3 alive and 2 deaths make 5, and the deaths split 1 and 1. The "≥" needs this
    // source file to stay in UTF-8, which is how QString reads a narrow literal.
    const QStringList dischargeFooter{"Total discharges: 5", "Discharged alive: 3", "Deaths: 2 (< 48 h: 1, ≥ 48 h: 1)",
                                      "Discharges by disposition", "Of which newborns: 0"};
    // The dispositions split the same five discharges another way, 4 + 1, so the two deaths are
    // counted within these lines and not beside them.
    QTest::newRow("discharges of a day") << "DailyDischargeList.rpt" << QVariantList{day(0)} << "DAILY DISCHARGE LIST"
                                         << true << QStringList{"Date: 12/13/2026"} << "Time" << dischargeFooter
                                         << QStringList{"Discharged|4", "Transfered|1"};
    // A period is passed as one text, "12/12/2026-12/13/2026". It changes the header to "Period:"
    // and the first heading to "Date/Time" and adds a group per day. The footer stays at 5, so the
    // day before adds no discharge.
    QTest::newRow("discharges of a period, a group a day")
        << "DailyDischargeList.rpt" << QVariantList{day(-1) + QLatin1Char('-') + day(0)} << "DAILY DISCHARGE LIST"
        << true << QStringList{"Period: 12/12/2026 to 12/13/2026"} << "Date/Time"
        << (QStringList{"12/13/2026 Sunday", "Discharges: 5"} + dischargeFooter) << QStringList{};
    // There is no 32nd of December. The header still shows the text as it was passed, and the
    // empty first heading means that no column heading is printed.
    QTest::newRow("discharges: an unreadable date")
        << "DailyDischargeList.rpt" << QVariantList{"12/32/2026"} << "DAILY DISCHARGE LIST" << true
        << QStringList{"Date: 12/32/2026"} << "" << QStringList{"Invalid report date"} << QStringList{};
    // Newborns are counted in a station's patients but kept apart in the closing line: 2 + 2
    // patients are a census of 3 (2 adults, 1 pediatric) and 1 newborn.
    QTest::newRow("census by station") << "CensusByStation.rpt" << QVariantList{day(0)} << "CENSUS REPORT BY STATION"
                                       << true << QStringList{asOf} << "Room"
                                       << QStringList{"NURSE STATION 1", "Patients: 2 (adult 1 / pedia 1 / newborn 0)",
                                                      "NURSE STATION 2", "Patients: 2 (adult 1 / pedia 0 / newborn 1)",
                                                      "Census: 3    Newborns: 1"}
                                       << QStringList{};
    // The month comes first in these dates, so 13/12/2026 is unreadable and is not taken as the
    // 13th of December.
    QTest::newRow("census by station: an unreadable date")
        << "CensusByStation.rpt" << QVariantList{"13/12/2026"} << "CENSUS REPORT BY STATION" << true
        << QStringList{"As of 12:00 midnight, 13/12/2026"} << "" << QStringList{"Invalid report date"} << QStringList{};
    // An empty station means all stations. Here the census includes the newborn: 1 + 2 + 1 under
    // the letters makes 4, where the census by station closes with 3 and 1 apart.
    QTest::newRow("all patients by letter") << "CensusAllPatient.rpt" << QVariantList{day(0), QString()}
                                            << "CENSUS REPORT - ALL PATIENTS" << true << QStringList{asOf}
                                            << "Patient Name"
                                            << QStringList{"A", "Patients: 1", "B", "Patients: 2", "I", "Patients: 1",
                                                           "Census: 4, of which newborns: 1"}
                                            << QStringList{};
    // The station is passed as its code and printed by its name in a second header line.
    QTest::newRow("all patients of a station")
        << "CensusAllPatient.rpt" << QVariantList{day(0), QStringLiteral("NS2")} << "CENSUS REPORT - ALL PATIENTS"
        << true << QStringList{asOf, "Station: NURSE STATION 2"} << "Patient Name"
        << QStringList{"B", "Patients: 2", "Census: 2, of which newborns: 1"} << QStringList{};
    // Each service line balances: the first figure plus the second, less the third and fourth,
    // gives the last. MEDICINE is 4 + 1 - 1 - 2 = 2, and the grand total is 6 + 3 - 3 - 2 = 4. The
    // lines by plan end in the same 4 patients.
    QTest::newRow("grand census") << "GrandCensus.rpt" << QVariantList{day(0)} << "GRAND CENSUS REPORT" << false
                                  << QStringList{hours} << "Service"
                                  << QStringList{"Present census by hospitalization plan", "Beds"}
                                  << QStringList{"MEDICINE|4|1|1|2|2", "SURGERY|2|1|2|0|1", "NEWBORN|0|1|0|0|1",
                                                 "Total (excluding newborns)|6|2|3|2|3", "Newborns|0|1|0|0|1",
                                                 "Grand total|6|3|3|2|4", "Self-Pay|0|3|3", "Company|1|0|1",
                                                 "Total|1|3|4"};
    // The two spaces in the title must survive. The gross death rate is 2 deaths of 5 discharges,
    // 40%; the net rate leaves the death within 48 hours out of both, 1 of 4, 25%. The occupancy
    // is 4 of 9 beds, 44.44%, with the newborn counted, where the other reports give 3 of 9,
    // 33.33%.
    QTest::newRow("daily statistics: the title as passed")
        << "Statistics.rpt" << QVariantList{"Report Date: 12/13/2026", "Daily  Hospital Statistics", 1}
        << "Daily  Hospital Statistics" << false << QStringList{"Report Date: 12/13/2026"} << "Label"
        << QStringList{"Census", "Admissions", "Discharges", "Deaths", "Utilization"}
        << QStringList{"In hospital at start|6", "Gross death rate|40.00%", "Net death rate|25.00%",
                       "Average daily census|4.00", "Bed occupancy rate|44.44%", "Average length of stay|4.20"};
    // A reversed period holds no days: counts print as 0, and rates and averages print "n/a"
    // instead of dividing by zero.
    QTest::newRow("statistics of a period whose first day is after its last")
        << "Statistics.rpt"
        << QVariantList{"for the period 12/13/2026 to 12/12/2026", "Statistics by Period", 0, day(0), day(-1)}
        << "Statistics by Period" << false << QStringList{"for the period 12/13/2026 to 12/12/2026"} << "Label"
        << QStringList{"Census", "Utilization"}
        << QStringList{"In hospital at start|0", "Total admissions|0", "Gross death rate|n/a",
                       "Average daily census|n/a", "Bed occupancy rate|n/a", "Average length of stay|n/a"};
    // With only the first date passed the report covers that single day and its header reads
    // "Date:".
    QTest::newRow("room transfers of a day")
        << "DailySummaryOfRoomTransfer.rpt" << QVariantList{day(0)} << "SUMMARY OF ROOM TRANSFERS" << true
        << QStringList{"Date: 12/13/2026"} << "Date/Time"
        << QStringList{"Transfers: 2; of which between stations: 1"} << QStringList{};
    QTest::newRow("room transfers of a period")
        << "DailySummaryOfRoomTransfer.rpt" << QVariantList{day(-1), day(0)} << "SUMMARY OF ROOM TRANSFERS" << true
        << QStringList{"Period: 12/12/2026 to 12/13/2026"} << "Date/Time"
        << QStringList{"12/13/2026 Sunday", "Transfers: 2", "Transfers: 2; of which between stations: 1"}
        << QStringList{};
    // "Reservations: 1" is wanted once under each status, and inOrder() uses up a printed line per
    // match, so all three groups must print their own total.
    QTest::newRow("reservations") << "ListOfReservations.rpt" << QVariantList{day(0)} << "LIST OF RESERVATIONS" << true
                                  << QStringList{"Date: 12/13/2026"} << "Res.#"
                                  << QStringList{"Pending", "Reservations: 1", "Accomodated", "Reservations: 1",
                                                 "Cancelled", "Reservations: 1", "Total reservations: 3"}
                                  << QStringList{};
    // Both splits add up to the 3 admissions: 2 new and 1 old, and 1 + 0 + 2 by way of entry. The
    // newborn is among them, which is why the narrative below speaks of 2 admitted.
    QTest::newRow("admission logbook") << "DailyAdmissionLogbook.rpt" << QVariantList{day(0), QStringLiteral("Manila")}
                                       << "DAILY ADMISSION LOGBOOK" << true << QStringList{"Date: 12/13/2026"} << "No."
                                       << QStringList{"Total admissions: 3", "New: 2    Old: 1",
                                                      "ER: 1    OPD: 0    Direct: 2"}
                                       << QStringList{};
    // The adjacent literals form one string, since the paragraph is matched as a single printed
    // text. Its figures leave newborns out: 6 + 2 admitted - 3 sent home - 2 died = 3 patients,
    // and 3 of 9 beds is 33.33%.
    QTest::newRow("narrative") << "NarrativeReport.rpt" << QVariantList{day(0)} << "DAILY NARRATIVE REPORT" << false
                               << QStringList{hours} << "Service"
                               << QStringList{
                                      "At 12:00 midnight of 12/13/2026 there were 3 patients in the hospital (2 adults, "
                                      "1 pediatric) and 1 newborns, against 6 the night before. 2 patients were admitted "
                                      "(1 new, 1 old; 1 from the emergency room, 0 from the out-patient department, 1 "
                                      "direct), 1 of them PhilHealth members. 3 patients went home and 2 died (1 within "
                                      "48 hours). 2 patients were moved to other rooms. Bed occupancy for the day: "
                                      "33.33%."}
                               << QStringList{"Grand total|6|3|3|2|4"};
    // Self-Pay is both the outer group and the group inside it, so its heading and its total
    // appear twice. In each total the fifth amount is the first less the third and fourth: 8,000 -
    // 1,000 - 0 = 7,000 and 2,000 - 0 - 2,000 = 0.
    QTest::newRow("financial status") << "FinancialStatus.rpt" << QVariantList{day(0), QStringLiteral("Manila")}
                                      << "FINANCIAL STATUS REPORT (DAILY CENSUS)" << true
                                      << QStringList{asOf + QStringLiteral("; amounts as of 12/14/2026 08:00 AM")}
                                      << "Room"
                                      << QStringList{"Self-Pay", "Self-Pay",
                                                     "Total Self-Pay|||||8,000.00|0.00|1,000.00|0.00|7,000.00||",
                                                     "Total Self-Pay|||||8,000.00|0.00|1,000.00|0.00|7,000.00||",
                                                     "Company", "ACME CORPORATION",
                                                     "Total Company|||||2,000.00|500.00|0.00|2,000.00|0.00||",
                                                     "Grand total|||||10,000.00|500.00|1,000.00|2,000.00|7,000.00||",
                                                     "Patients: 4"}
                                      << QStringList{};
    // Equal first and last days print as "Date:" and not as a period. The type "H" selects the
    // cases and completes the title.
    QTest::newRow("house cases") << "DailyPatientCaseReport.rpt" << QVariantList{day(0), day(0), QStringLiteral("H")}
                                 << "DAILY REPORT OF PATIENT TYPE - HOUSE CASE" << true << QStringList{"Date: 12/13/2026"}
                                 << "Time"
                                 << QStringList{"Admissions: 2", "Discharges: 1", "Census at midnight of 12/13/2026: 1"}
                                 << QStringList{};
    // Leaving out the third parameter lifts the filter, so the counts rise to those of the whole
    // hospital: 3 admissions, 5 discharges, 4 patients at midnight.
    QTest::newRow("every patient type, no type passed")
        << "DailyPatientCaseReport.rpt" << QVariantList{day(0), day(0)} << "DAILY REPORT OF PATIENT TYPE - ALL PATIENT TYPES"
        << true << QStringList{"Date: 12/13/2026"} << "Time"
        << QStringList{"Admissions: 3", "Discharges: 5", "Census at midnight of 12/13/2026: 4"} << QStringList{};
    // The same day is passed twice, in the two forms the definition asks for. The last amount is
    // what remains after the two before it: 7,000 - 1,000 - 2,000 = 4,000 for the first station,
    // and 7,000 for both.
    QTest::newRow("census with deposits")
        << "CensusWithDeposits.rpt" << QVariantList{day(0), QStringLiteral("2026/12/13")} << "CENSUS REPORT BY DEPOSITS"
        << true << QStringList{asOf + QStringLiteral("; amounts as of 12/14/2026 08:00 AM")} << "Room"
        << QStringList{"NURSE STATION 1", "Total NURSE STATION 1||||||7,000.00|1,000.00|2,000.00|4,000.00|",
                       "NURSE STATION 2", "Total NURSE STATION 2||||||3,000.00|0.00|0.00|3,000.00|",
                       "Grand total||||||10,000.00|1,000.00|2,000.00|7,000.00|", "Patients: 4; without deposit: 3"}
        << QStringList{};
    // The third figure is the sum of the first two, and the percentage is its share of all 3
    // admissions: 2 of 3 is 66.67%.
    QTest::newRow("admission summary")
        << "Admission_Summary.rpt" << QVariantList{day(0), QStringLiteral("2026/12/13")} << "DAILY ADMISSION SUMMARY"
        << false << QStringList{"Date: 12/13/2026"} << "Label"
        << QStringList{"By Station", "By Service", "By Admission Type", "By Hospitalization Plan", "By Source",
                       "By PhilHealth", "By Patient Class", "Admissions: 3, of which newborns: 1"}
        << QStringList{"NURSE STATION 1|1|1|2|66.67%", "NURSE STATION 2|1|0|1|33.33%", "Total|2|1|3|100.00%"};
    // Blank cells stay as empty places between the bars, so the number of bars is part of the
    // match. The hospital's 4 at midnight include the newborn, while the occupancy of 33.33%
    // counts 3 of 9 beds.
    QTest::newRow("nursing statistics")
        << "Nursing_Statistics.rpt" << QVariantList{day(0)} << "NURSING DEPARTMENT STATISTICS" << false
        << QStringList{hours} << "Item" << QStringList{"NURSE STATION 1", "NURSE STATION 2", "Hospital"}
        << QStringList{"Remaining from previous day|4||||", "Transfers out|1||||", "Remaining at midnight|2||Adult 1 / "
                                                                                  "Pedia 1 / Newborn 0||",
                       "Transfers in|1||||", "Deaths|2||||", "Remaining from previous day (newborns included)|6|",
                       "Remaining at midnight (newborns included)|4|Adult 2 / Pedia 1 / Newborn 1",
                       "Occupancy %|33.33%|"};
    // The hospital's name comes first here and the date second, the other way round from the
    // admission logbook; prepared() reads the name back from position 0.
    QTest::newRow("discharge logbook") << "DischargesForTheDay.rpt"
                                       << QVariantList{QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"), day(0)}
                                       << "DAILY DISCHARGE LOGBOOK" << true << QStringList{"Date: 12/13/2026"} << "No."
                                       << dischargeFooter << QStringList{};
    // Reserved, vacant and defective rooms count in the closing line too: the two occupied groups
    // have 3 rooms and 5 beds, the whole hospital 6 and 9. "Vacant" must be a line of its own,
    // since "Vacant - Reserved" is not equal to it.
    QTest::newRow("census by room status")
        << "CensusByRoomStatus.rpt" << QVariantList{day(0)} << "CENSUS BY ROOM STATUS" << true << QStringList{asOf}
        << "Room"
        << QStringList{"Occupied - Full", "NURSE STATION 1", "Rooms: 1    Beds: 1    Occupied: 1",
                       "Occupied - With Vacancy", "Rooms: 2    Beds: 4    Occupied: 2", "Vacant - Reserved", "Vacant",
                       "Defective", "Rooms: 6    Beds: 9    Occupied: 3    Vacant: 6    Occupancy: 33.33%"}
        << QStringList{};
}

void tst_datereportdefinitions::prepared()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QStringList, headerLines);
    QFETCH(QString, firstHeading);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, details);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    const report::Document doc = report::prepare(def, input(report, params));
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.page.landscape, landscape);
    QVERIFY(doc.standardHeader);
    QVERIFY(doc.standardFooter);
    QCOMPARE(doc.headerLines, headerLines);
    // value(0) gives an empty string when the document has no column headings, which is what the
    // rows with an unreadable date expect.
    QCOMPARE(firstHeadings(doc).value(0), firstHeading);
    QString missing;
    // On failure the message holds the first line not found, followed by everything printed, so a
    // moved line can be told from a missing one.
    QVERIFY2(inOrder(printedTexts(doc), texts, &missing),
             qPrintable(missing + QStringLiteral("\n in: ") + printedTexts(doc).join(QStringLiteral("\n"))));
    QVERIFY2(inOrder(detailLines(doc), details, &missing),
             qPrintable(missing + QStringLiteral("\n in: ") + detailLines(doc).join(QStringLiteral("\n"))));
    // The parameter printed as the hospital's name or address.
    if (report == u"DailyAdmissionLogbook.rpt" || report == u"FinancialStatus.rpt")
        QCOMPARE(doc.hospitalAddress, params.at(1).toString());
    if (report == u"DischargesForTheDay.rpt")
        QCOMPARE(doc.hospitalName, params.at(0).toString());
    // Two print lines a record in the logbooks.
    if (report == u"DailyAdmissionLogbook.rpt" || report == u"DischargesForTheDay.rpt") {
        // Counts the detail lines with printLine 1, the second line of a record as numbering
        // starts at 0. One per record is due, so the sum equals the 3 admissions or the 5
        // discharges; headings and totals are kept out by the Detail check.
        int second = 0;
        for (const report::Block& b : doc.blocks)
            for (const report::TableLine& l : b.lines)
                second += l.kind == report::TableLine::Detail && l.printLine == 1 ? 1 : 0;
        QCOMPARE(second, report == u"DailyAdmissionLogbook.rpt" ? 3 : 5);
    }
}

void tst_datereportdefinitions::subreports_data()
{
    // `subreport` is the name inside the definition of `report`, and `params` are the values
    // handed to the sub-report, not those of the main report.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("subreport");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("details");
    // The newborn takes no bed: 2 adults and 1 pediatric patient occupy 3 of 9 beds, leaving 6.
    // Each station is reckoned on its own beds, 2 of 6 and 1 of 3, hence 33.33% throughout.
    QTest::newRow("census summary") << "CensusByStation.rpt" << "Summary" << QVariantList{day(0)} << "Summary"
                                    << QStringList{"Total|9|2|1|1|3|6|33.33%"}
                                    << QStringList{"NURSE STATION 1|6|1|1|0|2|4|33.33%",
                                                   "NURSE STATION 2|3|1|0|1|1|2|33.33%"};
    // Equal first and last days give one date in the heading; the next row, with different days,
    // gets both.
    QTest::newRow("deaths of the day") << "Statistics.rpt" << "DeathCounts" << QVariantList{day(0), day(0)}
                                       << "Deaths, 12/13/2026"
                                       << QStringList{"Deaths: 2    < 48 h: 1    ≥ 48 h: 1    of which newborns: 0"}
                                       << QStringList{};
    QTest::newRow("deaths: first day after the last")
        << "Statistics.rpt" << "DeathCounts" << QVariantList{day(0), day(-1)} << "Deaths, 12/13/2026 to 12/12/2026"
        << QStringList{"No deaths."} << QStringList{};
    // Only two accommodations are listed. They cover 8 beds, all 3 occupied ones among them, so
    // the ninth bed of the total is a free one in a line not asked for here.
    QTest::newRow("occupancy of the narrative") << "NarrativeReport.rpt" << "Occupancy" << QVariantList{day(0)}
                                                << "Occupancy by accommodation" << QStringList{"Total|9|3|6|33.33%"}
                                                << QStringList{"PRIVATE|2|1|1|50.00%", "WARD|6|2|4|33.33%"};
    QTest::newRow("doctors of the day before") << "NarrativeReport.rpt" << "Doctors" << QVariantList{day(-1)}
                                               << "Doctors' patients, 12/12/2026" << QStringList{}
                                               << QStringList{"BAUTISTA, LINA|1|3", "VILLANUEVA, RAMON|0|3"};
    QTest::newRow("occupancy of the financial status") << "FinancialStatus.rpt" << "Occupany" << QVariantList{day(0)}
                                                       << "Occupancy" << QStringList{"Total|9|3|6|33.33%"}
                                                       << QStringList{};
    QTest::newRow("admission types") << "FinancialStatus.rpt" << "AdmissionType" << QVariantList{day(0)}
                                     << "Admission type" << QStringList{"Total|4|3"}
                                     << QStringList{"ELECTIVE|1|0", "EMERGENCY|1|1"};
    // Repeats the totals of the main financial status for the same day, so a change in how the
    // amounts are reckoned has to be made in both rows.
    QTest::newRow("financial summary") << "FinancialStatus.rpt" << "Summary" << QVariantList{day(0)} << "Summary"
                                       << QStringList{"Total|4|10,000.00|500.00|1,000.00|2,000.00|7,000.00"}
                                       << QStringList{"Self-Pay|3|8,000.00|0.00|1,000.00|0.00|7,000.00"};
    // Both lists are empty, so this row checks only that the sub-report gives a block with this
    // heading.
    QTest::newRow("special-care units") << "FinancialStatus.rpt" << "SCUAccomodation" << QVariantList{day(0)}
                                        << "Special care units" << QStringList{} << QStringList{};
    QTest::newRow("accommodations") << "FinancialStatus.rpt" << "AccomodationAdult" << QVariantList{day(0)}
                                    << "Accommodation" << QStringList{} << QStringList{"WARD|6|2|0|2|4|33.33%"};
    // "12/12" lacks a year. Unlike the main reports' header lines, the heading does not show the
    // unreadable text: the date is left blank and the space after the comma remains.
    QTest::newRow("a sub-report's unreadable date") << "NarrativeReport.rpt" << "Doctors" << QVariantList{"12/12"}
                                                    << "Doctors' patients, " << QStringList{"Invalid report date"}
                                                    << QStringList{};
}

void tst_datereportdefinitions::subreports()
{
    QFETCH(QString, report);
    QFETCH(QString, subreport);
    QFETCH(QVariantList, params);
    QFETCH(QString, heading);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, details);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::Document doc;
    // The sub-report is prepared into an empty document by its name in the main definition, so the
    // blocks checked below are its own. The same values also go into the input, where a main
    // report's parameters would stand.
    report::prepareSubreport(doc, def, subreport, params, input(report, params));
    // Has to come before first(), which must not be called on an empty list; QVERIFY returns from
    // the function when it fails.
    QVERIFY(!doc.blocks.isEmpty());
    QCOMPARE(doc.blocks.first().heading, heading);
    QString missing;
    QVERIFY2(inOrder(printedTexts(doc), texts, &missing),
             qPrintable(missing + QStringLiteral("\n in: ") + printedTexts(doc).join(QStringLiteral("\n"))));
    QVERIFY2(inOrder(detailLines(doc), details, &missing),
             qPrintable(missing + QStringLiteral("\n in: ") + detailLines(doc).join(QStringLiteral("\n"))));
}

// Supplies main() and runs the class. The .moc file is included after it because a Q_OBJECT class
// declared in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(tst_datereportdefinitions)
#include "tst_datereportdefinitions.moc"
