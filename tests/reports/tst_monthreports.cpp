// The reports of the month dialog on one small hospital and one month, February 2028, whose figures
// are counted by hand (MonthReportFixture.h): each report is asked for the way the dialog asks for it
// (its catalogue entry, its definition's parameter fields and source), and its admissions,
// discharges, deaths, patient-days, occupancy and lengths of stay are compared with the hand
// counts; the month's last day counts to its last second and the next month's first second does
// not; the census of every day follows the day before; each grouping adds up to the hospital; the
// occupancy equals the statistics' bed occupancy; a first day after the last and an unreadable day;
// and each definition prepared into its printed lines.
#include "SourcePaths.h"
#include "MonthReportFixture.h"
#include "ReportRows.h"

#include "platform/db/Transaction.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "reports/MonthReportSources.h"
#include "reports/MonthReports.h"
#include "reports/Patient_Data_DateReports.h"
#include "reports/ReportSources.h"

#include <QtTest>

using namespace reportrows;
using namespace monthreports;

namespace {

const QDate kPicked(2028, 2, 14); // any day of the month gives the month
// Goes into the catalogue call of both run() and definitionPrepares(). The latter also expects its
// company and address back as the first two header lines of the printed report.
const reports::HospitalTexts kHospital{QStringLiteral("SIGH"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"),
                                       QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila")};

// A value as the reports print it, near enough: numbers with two decimals, dates "mm/dd/yyyy".
QString figure(const QVariant& v)
{
    // The exact type decides the form: a double 1.5172 becomes "1.52", while an integer count 44
    // falls through to toString() and stays "44". A count that turned into a double would read
    // "44.00" and fail its check, so the checks pin the type as well as the number.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    // Texts pass unchanged, so a rate given as "n/a" or "33.33%" is compared as written, and an
    // invalid value gives an empty text. The check "rows[Category=Newborns].ADC=" relies on that
    // blank.
    return v.toString();
}

// What a check names: "Name" a value of the source; "set[Key=value].Column" the column of the row of
// the set whose Key column holds the value ("Key1+Key2=value1+value2" for a key of two columns).
QString cellOf(const report::SourceResult& r, const QString& what)
{
    const qsizetype open = what.indexOf(u'[');
    if (open < 0)
        return r.values.contains(what) ? figure(r.values.value(what)) : QStringLiteral("<no value %1>").arg(what);
    const qsizetype close = what.indexOf(u']');
    // A set name the source did not return gives an empty row set here; the loop then finds
    // nothing and the result is "<no row ...>".
    const report::RowSet rows = r.sets.value(what.left(open));
    const QString key = what.mid(open + 1, close - open - 1);
    const QStringList keyColumns = key.section(u'=', 0, 0).split(u'+');
    // Takes everything after the first "=", so a key value may itself hold that sign. For
    // "Dimension+Category=By Service+MEDICINE" the columns are Dimension and Category and the
    // value is "By Service+MEDICINE".
    const QString keyValue = key.section(u'=', 1);
    // Skips two characters, the "]" and the dot after it. A check written without the dot would
    // lose the first letter of its column name.
    const QString column = what.mid(close + 2);
    for (int i = 0; i < rows.rows.size(); ++i) {
        QStringList values;
        // Keys are compared in their printed form, which is why a check can write a date key as
        // "Date=02/15/2028" although the row holds a date value.
        for (const QString& k : keyColumns)
            values << figure(rows.value(i, k));
        // The first row that matches answers. Key columns must therefore tell the rows apart: the
        // summary of statistics groups its categories by Dimension, so its checks name both
        // columns.
        if (values.join(u'+') == keyValue)
            return rows.column(column) < 0 ? QStringLiteral("<no column %1>").arg(column) : figure(rows.value(i, column));
    }
    return QStringLiteral("<no row %1>").arg(key);
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() before the first and
// cleanupTestCase() after the last; a slot ending in "_data" feeds the rows of the slot it is
// named after. The tests share one seeded database and one clock and change neither, so they can
// also be run singly.
class tst_monthreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void figuresOfTheMonth_data();
    void figuresOfTheMonth();
    void listsHoldTheMonthsAdmissions_data();
    void listsHoldTheMonthsAdmissions();
    void eachDaysCensusFollowsTheDayBefore();
    void logbookCountsAsTheStatisticsAndTheDailyCensus();
    void sourcesAndNewOldAddUpOnEveryService();
    void matrixDaysAddUpToTheDailyCensus_data();
    void matrixDaysAddUpToTheDailyCensus();
    void everyGroupingAddsUpToTheHospital();
    void occupancyIsTheStatisticsBedOccupancy();
    void doctorsByRole_data();
    void doctorsByRole();
    void firstDayAfterTheLast_data();
    void firstDayAfterTheLast();
    void unreadableMonth_data();
    void unreadableMonth();
    void definitionPrepares_data();
    void definitionPrepares();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // The report of the name as the dialog asks for it on the fixture's month: its source run with
    // the catalogue's list under the definition's parameter names (or with params, when given).
    report::SourceResult run(const QString& name, const QString& caseType = {}, const QVariantList& params = {});
    // Turns the fixture's patient letters into their sorted ID numbers, so that expected lists can
    // be written as letters while the reports are compared by IDNum.
    QStringList idsOf(const QStringList& letters) const;

    // Held by pointer because the database is made in initTestCase(), after the test environment
    // is set up, and dropped in cleanupTestCase() rather than with the test object.
    std::unique_ptr<TestDb> m_db;
    Fixture m_fixture;
    // One value serves two readers: the clock override returns it to the database code, and run()
    // and definitionPrepares() pass it to the reports as their current time. March 2 lies after
    // the reported month, so the month is seen when it is over.
    QDateTime m_clock = QDateTime(QDate(2028, 3, 2), QTime(8, 0));
};

// The reports only read: the month is written once, in one transaction, and every test reads it.
void tst_monthreports::initTestCase()
{
    initTestEnvironment();
    // Emptied first so that the registry holds just what registerSources() adds; run() later looks
    // the sources up there by the name in the definition.
    report::clearSources();
    reports::registerSources();
    // Has to come before the first findReportFile(), so that the definitions are looked for in the
    // source tree.
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The lambda reads m_clock at each call and does not copy it, so a later assignment to the
    // member moves the clock without setting the override again.
    db::setClockOverride([this] { return m_clock; });
    db::Transaction tx(db());
    // The callback lets the seeding move the clock to the moment of the record it is about to
    // write. The override must already be in place by now, or what is stamped from the clock would
    // not follow the fixture's times.
    m_fixture = seedMonth(db(), [this](const QDateTime& t) { m_clock = t; });
    tx.commit();
    // The seeding leaves the clock at the last time it set, so it is put back before the reports
    // take it as their current time.
    m_clock = QDateTime(QDate(2028, 3, 2), QTime(8, 0));
}

void tst_monthreports::cleanupTestCase()
{
    // The override captured this object, so it is cleared before the object goes away; left in
    // place it would read a destroyed member.
    db::setClockOverride({});
    m_db.reset();
}

report::SourceResult tst_monthreports::run(const QString& name, const QString& caseType, const QVariantList& params)
{
    // The catalogue turns a menu name, a case letter and any day of the month into a report file
    // with its parameter values. The tests go through it so that a wrong parameter in the
    // catalogue shows up as a wrong figure.
    const std::optional<reports::ReportCall> call = reports::monthReportCall(name, caseType, kPicked, kHospital);
    if (!call)
        throw std::runtime_error("The name is not in the catalogue.");
    // The definition is loaded for two things, its parameter names and the name of its source; the
    // printed layout is left to definitionPrepares().
    const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
    report::SourceContext ctx;
    ctx.db = db();
    ctx.database = QStringLiteral("Patient_Data");
    // Names and values are matched by position: the definition gives the names, and the catalogue
    // or the caller gives the values in the same order. A list passed in params must therefore
    // follow the order of the definition's fields.
    ctx.paramNames = def.params;
    // An empty list means "use the catalogue's", so a test cannot ask for a call without
    // parameters through here. A list that is given replaces the catalogue's as a whole; the two
    // are not merged.
    ctx.params = params.isEmpty() ? call->params : params;
    ctx.now = m_clock;
    return report::findSource(def.source)(ctx);
}

QStringList tst_monthreports::idsOf(const QStringList& letters) const
{
    QStringList out;
    for (const QString& l : letters)
        out << m_fixture.id.value(l);
    // The letters stand in the order that reads best in the test data. Sorting here and in
    // listsHoldTheMonthsAdmissions() leaves the order of the report's rows out of the comparison.
    out.sort();
    return out;
}

// ---- The figures of the month ----

void tst_monthreports::figuresOfTheMonth_data()
{
    QTest::addColumn<QString>("name"); // as the menus write it
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QStringList>("checks"); // "what=figure" (cellOf)
    // The census balances: 3 at the start + 5 admitted - 6 discharged = 2 at the end. Both splits
    // give the 5 admissions again: 2 new + 3 old, and 1 ER + 1 OPD + 3 direct. The newborn stands
    // beside the 5 and is not one of them.
    QTest::newRow("statistics: census, admissions and discharges")
        << "MONTHLY STATISTICAL REPORT" << ""
        << QStringList{"rows[Label=In hospital at start].ValueText=3",
                       "rows[Label=Admitted].ValueText=5",
                       "rows[Label=Discharged].ValueText=6",
                       "rows[Label=In hospital at end].ValueText=2",
                       "rows[Label=New].ValueText=2",
                       "rows[Label=Old].ValueText=3",
                       "rows[Label=ER].ValueText=1",
                       "rows[Label=OPD].ValueText=1",
                       "rows[Label=Direct].ValueText=3",
                       "rows[Label=Newborns].ValueText=1"};
    // Deaths are among the 6 discharges. Gross rate: 2 / 6 = 33.33%. Net rate leaves out the death
    // under 48 hours above and below the line: 1 / 5 = 20.00%. Census: 44 patient-days / 29 days =
    // 1.52. Occupancy: 44 / (5 beds x 29 days) = 30.34%. The 6 stays add up to 23 days: 23 / 6 =
    // 3.83.
    QTest::newRow("statistics: deaths, patient-days, occupancy, length of stay")
        << "MONTHLY STATISTICAL REPORT" << ""
        << QStringList{"rows[Label=Total deaths].ValueText=2",
                       "rows[Label=Deaths < 48 h].ValueText=1",
                       "rows[Label=Deaths ≥ 48 h].ValueText=1",
                       "rows[Label=Gross death rate].ValueText=33.33%",
                       "rows[Label=Net death rate].ValueText=20.00%",
                       "rows[Label=Beds].ValueText=5",
                       "rows[Label=Patient-days].ValueText=44",
                       "rows[Label=Newborn patient-days].ValueText=2",
                       "rows[Label=Average daily census].ValueText=1.52",
                       "rows[Label=Bed occupancy rate].ValueText=30.34%",
                       "rows[Label=Average length of stay].ValueText=3.83"};
    // The same hand counts as in the monthly statistics, but under other names and as numbers, so
    // the rates carry no percent sign here.
    QTest::newRow("summary of hospital statistics: the hospital")
        << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << ""
        << QStringList{"HeaderLine=For the month of February 2028",
                       "Admissions=5",
                       "Discharges=6",
                       "Deaths=2",
                       "Beds=5",
                       "PatientDays=44",
                       "ADC=1.52",
                       "BOR=30.34",
                       "ALOS=3.83",
                       "GrossDeathRate=33.33",
                       "NetDeathRate=20.00"};
    // MEDICINE has 3 discharged alive and 2 deaths, so its 18 days of stay are divided by 5: 3.60.
    // Its share is 38 / 44 = 86.36. With SURGERY's 6 patient-days the services reach the
    // hospital's 44; the 2 days of the newborn are outside that sum.
    QTest::newRow("summary of hospital statistics: by service, newborns apart")
        << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << ""
        << QStringList{"rows[Dimension+Category=By Service+MEDICINE].Admissions=3",
                       "rows[Dimension+Category=By Service+MEDICINE].DischargedAlive=3",
                       "rows[Dimension+Category=By Service+MEDICINE].DeathsUnder48h=1",
                       "rows[Dimension+Category=By Service+MEDICINE].DeathsOver48h=1",
                       "rows[Dimension+Category=By Service+MEDICINE].PatientDays=38",
                       "rows[Dimension+Category=By Service+MEDICINE].ALOS=3.60",
                       "rows[Dimension+Category=By Service+MEDICINE].PercentPatientDays=86.36",
                       "rows[Dimension+Category=By Service+SURGERY].PatientDays=6",
                       "rows[Dimension+Category=By Service+SURGERY].ALOS=5.00",
                       "rows[Dimension+Category=By Service+Newborns].Admissions=1",
                       "rows[Dimension+Category=By Service+Newborns].PatientDays=2"};
    // By plan the patient-days are 36 for the HMOs, 3 self-paid and the remaining 5 for the
    // company patient, 44 again. A patient without a class is kept under "(none)", since dropping
    // him would leave that grouping short of the hospital's total.
    QTest::newRow("summary of hospital statistics: by plan and class")
        << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << ""
        << QStringList{"rows[Dimension+Category=By Hospitalization Plan+HMO/Insurance].PatientDays=36",
                       "rows[Dimension+Category=By Hospitalization Plan+Company].Admissions=1",
                       "rows[Dimension+Category=By Hospitalization Plan+Self-Pay].PatientDays=3",
                       "rows[Dimension+Category=By PhilHealth Membership+EMPLOYED - PRIVATE SECTOR].PatientDays=5",
                       "rows[Dimension+Category=By Patient Class+HOUSE CASE].PatientDays=32",
                       "rows[Dimension+Category=By Patient Class+(none)].Admissions=1"};
    // Discharges contain the deaths here too: Non-PhilHealth has 5 discharges, 2 of them deaths,
    // and 18 / 5 = 3.60 days. WithPHICNumber counts the admissions with a number, 2, and is not
    // the same as the one admission in a membership category.
    QTest::newRow("membership by PhilHealth category")
        << "Membership" << ""
        << QStringList{"HeaderLine=Report Month: February, 2028",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].Admissions=1",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].PatientDays=5",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].ADC=0.17",
                       "rows[Membership=Non-PhilHealth].Discharges=5",
                       "rows[Membership=Non-PhilHealth].Deaths=2",
                       "rows[Membership=Non-PhilHealth].ALOS=3.60",
                       "rows[Membership=Total].Admissions=5",
                       "rows[Membership=Total].Percent=100.00",
                       "rows[Membership=Total].PatientDays=44",
                       "rows[Membership=Total].ALOS=3.83",
                       "WithPHICNumber=2",
                       "NewbornAdmissions=1"};
    // Bed-days are beds x 29: WARD has 4 x 29 = 116 and 22 / 116 = 18.97; PRIVATE has one bed, so
    // 22 / 29 = 75.86. The total is taken from the sums, 44 / 145 = 30.34, and is not the mean of
    // the two rates, which would be 47.42.
    QTest::newRow("occupancy by accommodation")
        << "MONTHLY OCCUPANCY REPORT" << ""
        << QStringList{"rows[Accommodation=WARD].Rooms=2",
                       "rows[Accommodation=WARD].Beds=4",
                       "rows[Accommodation=WARD].BedDays=116",
                       "rows[Accommodation=WARD].PatientDays=22",
                       "rows[Accommodation=WARD].Occupancy=18.97",
                       "rows[Accommodation=WARD].Admissions=3",
                       "rows[Accommodation=PRIVATE].PatientDays=22",
                       "rows[Accommodation=PRIVATE].Occupancy=75.86",
                       "rows[Accommodation=PRIVATE].ADC=0.76",
                       "TotalBeds=5",
                       "TotalBedDays=145",
                       "TotalPatientDays=44",
                       "TotalOccupancy=30.34",
                       "TotalADC=1.52",
                       "TotalAdmissions=5"};
    // TotalCensus is the census at the last midnight, not a sum over the days. PhilHealth and
    // non-PhilHealth split the 5 admissions as 2 + 3, with the newborn in neither.
    QTest::newRow("summary admission logbook: the month")
        << "Monthly Summary Admission Logbook" << ""
        << QStringList{"TotalAdmissions=5", "TotalNew=2",    "TotalOld=3",        "TotalER=1",
                       "TotalOPD=1",        "TotalDirect=3", "TotalPhilHealth=2", "TotalNonPHIC=3",
                       "TotalNewborns=1",   "TotalDischarges=6", "TotalDeaths=2", "TotalCensus=2",
                       "CensusAtStart=3"};
    // The newborn is admitted on the 15th and gone on the 17th. His admission shows under Newborns
    // while Total, New, Direct and NonPHIC stay 0; the midnights of the 15th and 16th remain at 1,
    // and the 17th shows no discharge.
    QTest::newRow("summary admission logbook: the newborn in its column only")
        << "Monthly Summary Admission Logbook" << ""
        << QStringList{"rows[Date=02/15/2028].Newborns=1", "rows[Date=02/15/2028].Total=0",
                       "rows[Date=02/15/2028].New=0",      "rows[Date=02/15/2028].Direct=0",
                       "rows[Date=02/15/2028].NonPHIC=0",  "rows[Date=02/15/2028].Census=1",
                       "rows[Date=02/16/2028].Census=1",   "rows[Date=02/17/2028].Discharges=0",
                       "rows[Date=02/17/2028].Census=1"};
    // An admission in the last second of the 29th raises that day's Total and its midnight census
    // from 1 to 2. At the other end, one of the 3 patients present at the start leaves on the 1st,
    // so that day closes at 2.
    QTest::newRow("summary admission logbook: the last second of the month counts")
        << "Monthly Summary Admission Logbook" << ""
        << QStringList{"rows[Date=02/29/2028].Total=1", "rows[Date=02/29/2028].OPD=1",
                       "rows[Date=02/29/2028].Census=2", "rows[Date=02/01/2028].Discharges=1",
                       "rows[Date=02/01/2028].Census=2", "rows[Date=02/11/2028].Deaths=1"};
    // The two total lines differ by the newborn: on the 15th 2 against 1, and over the month 46
    // patient-days against 44. The average 1.52 is 44 / 29, without newborns, and the newborn line
    // leaves its average blank.
    QTest::newRow("daily census by service: the newborns last")
        << "DAILY CENCUS BY SERVICE" << ""
        << QStringList{"rows[Category=MEDICINE].D1=2",     "rows[Category=MEDICINE].D3=1",
                       "rows[Category=MEDICINE].PatientDays=38", "rows[Category=SURGERY].D29=1",
                       "rows[Category=SURGERY].Admissions=2",   "rows[Category=Newborns].D15=1",
                       "rows[Category=Newborns].ADC=",          "totals[Category=Total].D15=2",
                       "totals[Category=Total excluding newborns].D15=1",
                       "totals[Category=Total excluding newborns].ADC=1.52",
                       "totals[Category=Total].PatientDays=46"};
    // One patient is in all month, a second on the 1st and 2nd, a third from the 20th to the 24th:
    // 29 + 2 + 5 = 36 patient-days, and 36 / 29 = 1.24. Admissions is 1, because the first two
    // came before February.
    QTest::newRow("daily census of the HMOs")
        << "DAILY CENCUS TOTAL HMO" << ""
        << QStringList{"rows[Category=MAXICARE].D1=2",          "rows[Category=MAXICARE].D3=1",
                       "rows[Category=MAXICARE].D20=2",         "rows[Category=MAXICARE].D25=1",
                       "rows[Category=MAXICARE].Admissions=1",  "rows[Category=MAXICARE].PatientDays=36",
                       "rows[Category=MAXICARE].ADC=1.24",      "Categories=1"};
    QTest::newRow("daily census by patient class")
        << "DAILY CENCUS BY PATIENT TYPE" << ""
        << QStringList{"rows[Category=HOUSE CASE].D1=2",        "rows[Category=HOUSE CASE].D29=2",
                       "rows[Category=HOUSE CASE].PatientDays=32", "rows[Category=SERVICE CASE].D20=1",
                       "rows[Category=(none)].D10=1",           "rows[Category=(none)].PatientDays=1"};
    // Newborns are counted with the rest here, so the month has 6 admissions and not 5. MEDICINE:
    // 2 of 3 are re-admissions, 66.67; the hospital: 3 of 6, 50.00.
    QTest::newRow("new admissions and re-admissions by service")
        << "Monthly Admission And Re-Admission" << ""
        << QStringList{"rows[Service=MEDICINE].New=1",      "rows[Service=MEDICINE].ReAdmission=2",
                       "rows[Service=MEDICINE].PercentReAdmission=66.67", "rows[Service=Newborns].New=1",
                       "TotalNew=3",                         "TotalReAdmission=3", "TotalAdmissions=6",
                       "TotalPercentReAdmission=50.00"};
    // With the newborn counted as new and direct, TotalDirect is 4 and TotalNew 3, one more each
    // than in the statistics, while the old ones stay at 3.
    QTest::newRow("admissions by service, source and new or old")
        << "ListOfAdmBasedOnAdm" << ""
        << QStringList{"HeaderLine=For the month of February 2028",
                       "rows[Service=MEDICINE].ER=1",      "rows[Service=MEDICINE].Direct=2",
                       "rows[Service=SURGERY].OPD=1",      "rows[Service=SURGERY].Total=2",
                       "rows[Service=Newborns].Direct=1",  "TotalER=1", "TotalOPD=1", "TotalDirect=4",
                       "TotalAdmissions=6",                "TotalNew=3", "TotalOld=3"};
    QTest::newRow("company admissions") << "ADMISSION BY COMPANY" << ""
                                        << QStringList{"Admissions=1", "companies[Company=ACME CORPORATION].Admissions=1"};
    QTest::newRow("monthly admission logbook") << "Monthly Admission Logbook" << ""
                                               << QStringList{"Admissions=6", "New=3", "Old=3", "Newborns=1"};
    // Admissions and census count different people. One house case is admitted on the 29th, but
    // two are in at the last midnight, as one has been there all month. The days are 29 + 2 + 1 =
    // 32.
    QTest::newRow("house cases: the type's discharges, census and patient-days")
        << "Monthly Report of Patient Type" << "H"
        << QStringList{"CaseTitle=HOUSE CASE", "Admissions=1", "Discharges=1", "Census=2", "PatientDays=32",
                       "HeaderLine=For the month of February 2028"};
    // "W" does not exclude the patient classes: listsHoldTheMonthsAdmissions() finds B and G under
    // "P" and under "W", so the case letters do not add up to the month.
    QTest::newRow("walk-in cases") << "Monthly Report of Patient Type" << "W"
                                   << QStringList{"CaseTitle=WALK-IN CASE", "Admissions=4", "PatientDays=40"};
    QTest::newRow("no case letter: every patient type") << "Monthly Report of Patient Type" << ""
                                                        << QStringList{"CaseTitle=ALL PATIENT TYPES", "Admissions=6", "PatientDays=46"};
    // The list goes by discharge, not by admission. Its 7 discharges, 1 member and 6 others, are
    // the 6 of the statistics and the newborn.
    QTest::newRow("PhilHealth members discharged")
        << "MONTHLY PHIC REPORT" << ""
        << QStringList{"MemberDischarges=1", "NonMemberDischarges=6",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].PHICNumber=19-000965737-1",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].Claimant=Y",
                       "rows[Membership=EMPLOYED - PRIVATE SECTOR].LOS=5"};
    // Days are cut to the month: HIZON stays throughout and counts 29, ABAD leaves on the 3rd and
    // counts the 1st and 2nd. With 5 each for the other two that gives 41. A patient still in has
    // "CONFINED" where the others have a discharge date.
    QTest::newRow("HMO and company patients in the hospital")
        << "MONTHLY HMO & COMPANY" << ""
        << QStringList{"Patients=4", "DaysInMonth=41", "rows[PatientName=HIZON, HILDA].DaysInMonth=29",
                       "rows[PatientName=HIZON, HILDA].DcrText=CONFINED",
                       "rows[PatientName=ABAD, ANTONIO].DcrText=02/03/2028",
                       "rows[PatientName=BAUTISTA, BENITO].PlanGroup=COMPANY"};
    QTest::newRow("direct to room admissions")
        << "DirectToRoomAdm" << ""
        << QStringList{"Admissions=4", "HeaderLine=For the month of February 2028",
                       "services[Service=MEDICINE].Admissions=2"};
    QTest::newRow("HMO admissions") << "HMOAdm" << ""
                                    << QStringList{"Admissions=1", "rows[HMO=MAXICARE].PatientName=DIMAGIBA, DANILO"};
}

void tst_monthreports::figuresOfTheMonth()
{
    QFETCH(QString, name);
    QFETCH(QString, caseType);
    QFETCH(QStringList, checks);
    const report::SourceResult r = run(name, caseType);
    // Checked first, because a source that refuses its parameters answers with a message and no
    // figures; the message then shows in the failure instead of a row of missing values.
    QCOMPARE(r.message, QString());
    for (const QString& c : checks) {
        const qsizetype close = c.indexOf(u']');
        // The separating "=" is looked for after the bracket, since the key holds one too.
        // "rows[Label=Admitted].ValueText=5" is cut before "=5"; a check without a bracket is cut
        // at its first "=".
        const qsizetype eq = c.indexOf(u'=', close < 0 ? 0 : close);
        const QString what = c.left(eq);
        // The name is put back before comparing, so a failure prints the whole check, as in
        // "Deaths=3" against "Deaths=2", and not two bare numbers.
        QCOMPARE(what + u'=' + cellOf(r, what), c);
    }
}

// The month's admissions in the lists: the last second of its last day is in, the revoked
// admission and the first second of the next month are not.
void tst_monthreports::listsHoldTheMonthsAdmissions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("monthly logbook") << "Monthly Admission Logbook" << ""
                                     << QStringList{"B", "C", "G", "F", "D", "E"};
    QTest::newRow("house cases") << "Monthly Report of Patient Type" << "H" << QStringList{"E"};
    QTest::newRow("private cases") << "Monthly Report of Patient Type" << "P" << QStringList{"B", "G"};
    QTest::newRow("service cases") << "Monthly Report of Patient Type" << "S" << QStringList{"D"};
    QTest::newRow("walk-ins") << "Monthly Report of Patient Type" << "W" << QStringList{"B", "C", "G", "F"};
    QTest::newRow("direct to room") << "DirectToRoomAdm" << "" << QStringList{"B", "C", "G", "F"};
    QTest::newRow("company") << "ADMISSION BY COMPANY" << "" << QStringList{"B"};
    QTest::newRow("HMO") << "HMOAdm" << "" << QStringList{"D"};
    // H and A were admitted before February and are listed all the same: this report takes whoever
    // was in the hospital during the month, unlike the admission lists above.
    QTest::newRow("in the hospital on an HMO or a company")
        << "MONTHLY HMO & COMPANY" << "" << QStringList{"H", "A", "B", "D"};
    QTest::newRow("PhilHealth members discharged") << "MONTHLY PHIC REPORT" << "" << QStringList{"B"};
}

void tst_monthreports::listsHoldTheMonthsAdmissions()
{
    QFETCH(QString, name);
    QFETCH(QString, caseType);
    QFETCH(QStringList, letters);
    const report::SourceResult r = run(name, caseType);
    QCOMPARE(r.message, QString());
    QStringList found = columnOf(r.sets.value(QStringLiteral("rows")), QStringLiteral("IDNum"));
    found.sort();
    // Whole sorted lists are compared, so an admission listed twice fails just as a missing one
    // does.
    QCOMPARE(found, idsOf(letters));
}

// census(d) = census(d - 1) + admitted(d) - discharged(d), from the midnight before the month.
void tst_monthreports::eachDaysCensusFollowsTheDayBefore()
{
    const report::SourceResult r = run(QStringLiteral("Monthly Summary Admission Logbook"));
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // 2028 is a leap year, so the logbook must have a row for the 29th, with no gaps for days on
    // which nobody came or left.
    QCOMPARE(rows.rows.size(), 29);
    int census = r.values.value(QStringLiteral("CensusAtStart")).toInt();
    for (int i = 0; i < rows.rows.size(); ++i) {
        // Deaths need no term of their own, as they are among the discharges. The 1st: 3 + 0 - 1 =
        // 2; the 29th: 1 + 1 - 0 = 2. The sum runs on from the computed census, not from the
        // printed one, so one wrong day is not carried along as correct.
        census += rows.value(i, QStringLiteral("Total")).toInt() - rows.value(i, QStringLiteral("Discharges")).toInt();
        QCOMPARE(rows.value(i, QStringLiteral("Census")).toInt(), census);
        QCOMPARE(rows.value(i, QStringLiteral("Total")).toInt(),
                 rows.value(i, QStringLiteral("New")).toInt() + rows.value(i, QStringLiteral("Old")).toInt());
        QCOMPARE(rows.value(i, QStringLiteral("Total")).toInt(),
                 rows.value(i, QStringLiteral("ER")).toInt() + rows.value(i, QStringLiteral("OPD")).toInt() +
                     rows.value(i, QStringLiteral("Direct")).toInt());
    }
    QCOMPARE(census, r.values.value(QStringLiteral("TotalCensus")).toInt());
}

// The summary logbook counts each day as the statistics of that day and the daily census by service
// count it: admissions, discharges and the midnight census without the newborn (confined over the
// midnights of the 15th and 16th), the newborns admitted apart; and its month as the monthly
// statistics.
void tst_monthreports::logbookCountsAsTheStatisticsAndTheDailyCensus()
{
    const report::SourceResult logbook = run(QStringLiteral("Monthly Summary Admission Logbook"));
    const report::RowSet days = logbook.sets.value(QStringLiteral("rows"));
    const report::RowSet byService = run(QStringLiteral("DAILY CENCUS BY SERVICE")).sets.value(QStringLiteral("totals"));
    // Guards the row order of the totals set: the loop below reads row 0 as the line without
    // newborns, and with the other line first it would differ on the 15th and 16th.
    QCOMPARE(byService.value(0, QStringLiteral("Category")).toString(), QStringLiteral("Total excluding newborns"));
    QCOMPARE(days.rows.size(), 29);
    // Turns the label and value rows into a map for lookup by label. The labels used below must be
    // spelt as the statistics write them, because an absent one reads as 0.
    const auto statistics = [](const report::RowSet& rows) {
        QMap<QString, int> out;
        for (int i = 0; i < rows.rows.size(); ++i)
            out.insert(rows.value(i, QStringLiteral("Label")).toString(), rows.value(i, QStringLiteral("Value")).toInt());
        return out;
    };
    for (int i = 0; i < days.rows.size(); ++i) {
        const QDate d = days.value(i, QStringLiteral("Date")).toDate();
        // The statistics are asked for a range of one day, first and last day alike, so their "In
        // hospital at end" is the census at that day's midnight.
        const QMap<QString, int> day = statistics(Patient_Data::sp_Adm_Statistics(db(), d, d, std::nullopt));
        const auto logbookOf = [&](const char* column) { return days.value(i, QLatin1String(column)).toInt(); };
        const QString on = d.toString(QStringLiteral("MM/dd"));
        // QVERIFY2 is used instead of QCOMPARE so that a failure names the day; the loop compares
        // 29 of them.
        QVERIFY2(logbookOf("Census") == day.value(QStringLiteral("In hospital at end")), qPrintable(on));
        // Row i of the logbook belongs to column D(i + 1) of the matrix, which holds because the
        // logbook starts on the 1st and has a row for each day.
        QVERIFY2(logbookOf("Census") == byService.value(0, QStringLiteral("D%1").arg(i + 1)).toInt(), qPrintable(on));
        QVERIFY2(logbookOf("Total") == day.value(QStringLiteral("Admitted")), qPrintable(on));
        QVERIFY2(logbookOf("Discharges") == day.value(QStringLiteral("Discharged")), qPrintable(on));
        QVERIFY2(logbookOf("Deaths") == day.value(QStringLiteral("Total deaths")), qPrintable(on));
        QVERIFY2(logbookOf("Newborns") == day.value(QStringLiteral("Newborns")), qPrintable(on));
        for (const char* column : {"New", "Old", "ER", "OPD", "Direct", "PhilHealth"})
            QVERIFY2(logbookOf(column) == day.value(QLatin1String(column)), qPrintable(on + u' ' + QLatin1String(column)));
    }
    const QMap<QString, int> month = statistics(run(QStringLiteral("MONTHLY STATISTICAL REPORT")).sets.value(QStringLiteral("rows")));
    QCOMPARE(logbook.values.value(QStringLiteral("CensusAtStart")).toInt(), month.value(QStringLiteral("In hospital at start")));
    QCOMPARE(logbook.values.value(QStringLiteral("TotalCensus")).toInt(), month.value(QStringLiteral("In hospital at end")));
    QCOMPARE(logbook.values.value(QStringLiteral("TotalAdmissions")).toInt(), month.value(QStringLiteral("Admitted")));
    QCOMPARE(logbook.values.value(QStringLiteral("TotalDischarges")).toInt(), month.value(QStringLiteral("Discharged")));
    QCOMPARE(logbook.values.value(QStringLiteral("TotalNewborns")).toInt(), month.value(QStringLiteral("Newborns")));
}

// Every service of the admissions based on admitting: ER + OPD + Direct = New + Old = Total, and
// the lines add up to the month's totals.
void tst_monthreports::sourcesAndNewOldAddUpOnEveryService()
{
    const report::SourceResult r = run(QStringLiteral("ListOfAdmBasedOnAdm"));
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // The month has MEDICINE, SURGERY and Newborns at least. Without this check an empty set would
    // pass the loop without comparing anything.
    QVERIFY(rows.rows.size() >= 3);
    QMap<QString, int> sums;
    for (int i = 0; i < rows.rows.size(); ++i) {
        const auto n = [&](const char* column) { return rows.value(i, QLatin1String(column)).toInt(); };
        const QString service = rows.value(i, QStringLiteral("Service")).toString();
        QVERIFY2(n("ER") + n("OPD") + n("Direct") == n("Total"), qPrintable(service));
        QVERIFY2(n("New") + n("Old") == n("Total"), qPrintable(service));
        for (const char* column : {"ER", "OPD", "Direct", "Total", "New", "Old"})
            sums[QLatin1String(column)] += n(column);
    }
    for (const char* column : {"ER", "OPD", "Direct", "New", "Old"})
        QCOMPARE(sums.value(QLatin1String(column)), r.values.value(QStringLiteral("Total") + QLatin1String(column)).toInt());
    // Compared outside the loop because the month's value is named TotalAdmissions and does not
    // follow the pattern "Total" + column.
    QCOMPARE(sums.value(QStringLiteral("Total")), r.values.value(QStringLiteral("TotalAdmissions")).toInt());
}

// Each day column of a matrix: its categories add up to its total lines, and the census by service
// is the hospital's census of that midnight.
void tst_monthreports::matrixDaysAddUpToTheDailyCensus_data()
{
    QTest::addColumn<QString>("name");
    // False for the HMO matrix: it leaves out patients on other plans, so its days add up to its
    // own total lines but not to the hospital's census.
    QTest::addColumn<bool>("everyPatient"); // the categories take in every admission
    QTest::newRow("by service") << "DAILY CENCUS BY SERVICE" << true;
    QTest::newRow("by patient class") << "DAILY CENCUS BY PATIENT TYPE" << true;
    QTest::newRow("HMO") << "DAILY CENCUS TOTAL HMO" << false;
}

void tst_monthreports::matrixDaysAddUpToTheDailyCensus()
{
    QFETCH(QString, name);
    QFETCH(bool, everyPatient);
    const report::SourceResult r = run(name);
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    const report::RowSet totals = r.sets.value(QStringLiteral("totals"));
    const report::RowSet daily = run(QStringLiteral("Monthly Summary Admission Logbook")).sets.value(QStringLiteral("rows"));
    QCOMPARE(r.values.value(QStringLiteral("Days")).toInt(), 29);
    // Runs to 31 because the matrix has a fixed set of day columns, whatever the length of the
    // month.
    for (int d = 1; d <= 31; ++d) {
        const QString day = QStringLiteral("D%1").arg(d);
        int patients = 0, all = 0;
        for (int i = 0; i < rows.rows.size(); ++i) {
            all += rows.value(i, day).toInt();
            // Newborn rows enter the second total but not the first. On the 15th this gives
            // patients = 1 and all = 2, which are the two total lines in that order.
            patients += rows.value(i, QStringLiteral("IsNewborn")).toBool() ? 0 : rows.value(i, day).toInt();
        }
        if (d > 29) {
            // A day the month does not have must be null, not 0: a 0 would claim an empty hospital
            // on February 30.
            QVERIFY(totals.value(1, day).isNull()); // no such day in February 2028
            continue;
        }
        QCOMPARE(totals.value(0, day).toInt(), patients);
        QCOMPARE(totals.value(1, day).toInt(), all);
        // The logbook's census is without newborns, so it is held against patients and not against
        // all.
        if (everyPatient)
            QCOMPARE(patients, daily.value(d - 1, QStringLiteral("Census")).toInt());
    }
}

// Every grouping of the summary adds up to the hospital, and the newborns stand apart.
void tst_monthreports::everyGroupingAddsUpToTheHospital()
{
    const report::SourceResult r = run(QStringLiteral("MONTHLY SUMMARY OF HOSPITAL STATISTICS"));
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    QStringList totals;
    for (int i = 0; i < rows.rows.size(); ++i)
        if (rows.value(i, QStringLiteral("Style")).toString() == u"total") {
            QStringList sums;
            for (const char* c : {"Admissions", "DischargedAlive", "DeathsUnder48h", "DeathsOver48h", "PatientDays",
                                  "ALOS", "PercentPatientDays"})
                sums << figure(rows.value(i, QLatin1String(c)));
            totals << rows.value(i, QStringLiteral("Dimension")).toString() + u':' + sums.join(u' ');
        }
    // In the order of the columns read above: 5 admissions, 4 discharged alive, 1 death under 48
    // hours and 1 over, 44 patient-days, 3.83 days of stay, 100.00 percent. The newborn is in none
    // of them, otherwise the first figure would be 6.
    const QString hospital = QStringLiteral("5 4 1 1 44 3.83 100.00");
    // Comparing the whole list also fixes which groupings there are and their order; a grouping
    // without a total line would shorten the list and fail.
    QCOMPARE(totals, (QStringList{"By Service:" + hospital, "By Hospitalization Plan:" + hospital,
                                  "By PhilHealth Membership:" + hospital, "By Patient Class:" + hospital}));
}

void tst_monthreports::occupancyIsTheStatisticsBedOccupancy()
{
    const report::SourceResult occupancy = run(QStringLiteral("MONTHLY OCCUPANCY REPORT"));
    const report::SourceResult statistics = run(QStringLiteral("MONTHLY STATISTICAL REPORT"));
    // Reads the numeric Value column rather than ValueText, which carries a percent sign. Both
    // sides then go through figure() and are compared at two decimals.
    QCOMPARE(figure(occupancy.values.value(QStringLiteral("TotalOccupancy"))),
             cellOf(statistics, QStringLiteral("rows[Label=Bed occupancy rate].Value")));
    QCOMPARE(figure(occupancy.values.value(QStringLiteral("TotalPatientDays"))),
             cellOf(statistics, QStringLiteral("rows[Label=Patient-days].Value")));
}

// The role a doctor's record on the admission gives wins over the slot; a doctor in two slots of one
// role counts once.
void tst_monthreports::doctorsByRole_data()
{
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QStringList>("roles"); // "Column=count", the others 0
    QTest::newRow("DR001: attending of three, referring of one")
        << "VILLANUEVA, RAMON" << QStringList{"Attending=3", "Referring=1", "Admissions=4"};
    QTest::newRow("DR002: admitting, co-management on record, attending")
        << "BAUTISTA, LINA" << QStringList{"Attending=2", "Admitting=1", "CoManagement=1", "Admissions=4"};
    QTest::newRow("DR003: a surgeon on record only") << "AQUINO, CELSO" << QStringList{"Surgeon=1", "Admissions=1"};
    // The role columns add up over the doctors, 3 + 2 = 5 attending, but Admissions does not: 4 +
    // 4 + 1 is 9, while the month has 6, because an admission shared by several doctors counts
    // once in the total.
    QTest::newRow("the month") << "" << QStringList{"Attending=5", "Admitting=1", "Referring=1", "Surgeon=1",
                                                    "CoManagement=1", "Admissions=6"};
}

void tst_monthreports::doctorsByRole()
{
    QFETCH(QString, doctor);
    QFETCH(QStringList, roles);
    const report::SourceResult r = run(QStringLiteral("MONTHLY DOCTOR'S INVOLVEMENT REPORT"));
    QCOMPARE(r.values.value(QStringLiteral("Doctors")).toInt(), 3);
    QStringList seen;
    QStringList expected;
    // Goes through the whole set of role columns, not just those named in the test row, so a
    // doctor counted under a second role by mistake is found as well.
    for (const char* column : {"Attending", "Admitting", "Referring", "Surgeon", "Anesthesiologist", "CoManagement",
                               "Visiting", "Others", "Admissions"}) {
        const QString c = QLatin1String(column);
        // An empty doctor stands for the month: the figures then come from the source's values,
        // such as TotalAttending, instead of from a doctor's row.
        const QString what = doctor.isEmpty() ? QStringLiteral("Total") + c
                                              : QStringLiteral("rows[Doctor=%1].%2").arg(doctor, c);
        seen << c + u'=' + cellOf(r, what);
        QString count = QStringLiteral("0");
        for (const QString& role : roles)
            if (role.section(u'=', 0, 0) == c)
                count = role.section(u'=', 1);
        expected << c + u'=' + count;
    }
    QCOMPARE(seen, expected);
}

// The month the wrong way round has no day: empty lists, counts of 0, averages and rates "n/a".
void tst_monthreports::firstDayAfterTheLast_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("checks");
    // Two readable days in the wrong order. This is what sets these rows apart from
    // unreadableMonth(), where the day itself cannot be read.
    const QString f = QStringLiteral("02/29/2028");
    const QString l = QStringLiteral("02/01/2028");
    QTest::newRow("summary of statistics") << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << QVariantList{f, l}
                                           << QStringList{"Admissions=0", "PatientDays=0", "ADC=n/a", "BOR=n/a",
                                                          "ALOS=n/a", "GrossDeathRate=n/a"};
    // The lists differ in length because each has to fill the fields of its own report's
    // definition, in their order.
    QTest::newRow("occupancy") << "MONTHLY OCCUPANCY REPORT" << QVariantList{f, l, QString(), 0}
                               << QStringList{"TotalPatientDays=0", "TotalOccupancy=n/a", "TotalADC=n/a"};
    QTest::newRow("summary logbook") << "Monthly Summary Admission Logbook" << QVariantList{f, l}
                                     << QStringList{"TotalAdmissions=0", "TotalCensus=0", "Days=0"};
    QTest::newRow("daily census by service") << "DAILY CENCUS BY SERVICE" << QVariantList{f, l}
                                             << QStringList{"Categories=0", "Days=0"};
    QTest::newRow("doctors") << "MONTHLY DOCTOR'S INVOLVEMENT REPORT" << QVariantList{f, l, QString()}
                             << QStringList{"Doctors=0", "TotalAdmissions=0"};
    QTest::newRow("HMO and company") << "MONTHLY HMO & COMPANY" << QVariantList{f, l}
                                     << QStringList{"Patients=0", "DaysInMonth=0"};
}

void tst_monthreports::firstDayAfterTheLast()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, checks);
    const report::SourceResult r = run(name, {}, params);
    // An empty range is a valid question with an empty answer, so no message is expected, unlike
    // with an unreadable day.
    QCOMPARE(r.message, QString());
    for (const QString& c : checks) {
        // Cutting at the first "=" is enough as long as these checks name plain values; a check
        // with a bracketed key would need the search used in figuresOfTheMonth().
        const QString what = c.section(u'=', 0, 0);
        QCOMPARE(what + u'=' + cellOf(r, what), c);
    }
    // Looks at whichever sets the source returns and tests the columns it finds. Lists of
    // admissions must be empty, while tables may keep their category lines as long as the counts
    // are 0.
    for (const report::RowSet& rows : r.sets) {
        if (rows.column(QStringLiteral("IDNum")) >= 0)
            QCOMPARE(rows.rows.size(), 0); // no admission listed
        for (int i = 0; i < rows.rows.size(); ++i)
            for (const char* column : {"Admissions", "PatientDays", "Total"})
                if (rows.column(QLatin1String(column)) >= 0)
                    QCOMPARE(rows.value(i, QLatin1String(column)).toInt(), 0);
    }
}

// A day or a month it cannot read: the one line "Invalid report date".
void tst_monthreports::unreadableMonth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("header");
    // Written in the right form, but February 2028 ends on the 29th.
    const QString bad = QStringLiteral("02/30/2028");
    for (const char* name : {"DAILY CENCUS TOTAL HMO", "DAILY CENCUS BY SERVICE", "DAILY CENCUS BY PATIENT TYPE",
                             "MONTHLY SUMMARY OF HOSPITAL STATISTICS", "ADMISSION BY COMPANY",
                             "Monthly Summary Admission Logbook", "MONTHLY PHIC REPORT", "MONTHLY HMO & COMPANY"})
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QVariantList{bad, QStringLiteral("02/29/2028")}
                                  << "For the month of 02/30/2028";
    QTest::newRow("logbook") << "Monthly Admission Logbook" << QVariantList{bad, QString()}
                             << "For the month of 02/30/2028";
    // February 1 is a real day, but it is written without leading zeros; the reports expect two
    // digits for month and day and refuse it.
    QTest::newRow("patient type") << "Monthly Report of Patient Type"
                                  << QVariantList{QStringLiteral("2/1/2028"), QStringLiteral("02/29/2028"), "H"}
                                  << "For the month of 2/1/2028";
    QTest::newRow("doctors") << "MONTHLY DOCTOR'S INVOLVEMENT REPORT" << QVariantList{bad, bad, QString()}
                             << "For the month of 02/30/2028";
    QTest::newRow("occupancy") << "MONTHLY OCCUPANCY REPORT" << QVariantList{QString(), QString(), QString(), 29}
                               << "For the month of ";
    // This report gets its month as a heading text, not as a day, so the unreadable part is the
    // month's name. The text comes back unchanged as the header line.
    QTest::newRow("membership: no month named")
        << "Membership" << QVariantList{QStringLiteral("Report Month: Febtober, 2028"), QString(), 29}
        << "Report Month: Febtober, 2028";
    QTest::newRow("re-admissions: no heading") << "Monthly Admission And Re-Admission" << QVariantList{QString()}
                                               << "";
    QTest::newRow("statistics: no month named")
        << "MONTHLY STATISTICAL REPORT" << QVariantList{QStringLiteral("Report Month: 2028"), QString(), 29} << "";
}

void tst_monthreports::unreadableMonth()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, params);
    QFETCH(QString, header);
    const report::SourceResult r = run(name, {}, params);
    QCOMPARE(r.message, QStringLiteral("Invalid report date"));
    // With the message there must be no set at all, not even an empty one, so no table can be
    // printed under it.
    QVERIFY(r.sets.isEmpty());
    // An empty expectation means that the header line is not checked for that row, not that it has
    // to be empty.
    if (!header.isEmpty())
        QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), header);
}

// ---- The printed report ----

void tst_monthreports::definitionPrepares_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headerLines"); // the hospital's name and address, then the report's
    QTest::addColumn<QStringList>("texts");       // printed in this order
    const QString hospital = kHospital.company;
    const QString address = kHospital.address;
    const QString month = QStringLiteral("For the month of February 2028");
    // Joins cells with the same "|" that definitionPrepares() puts between the cells of detail and
    // total lines; the two have to stay alike.
    const auto cells = [](const QStringList& c) { return c.join(u'|'); };
    QTest::newRow("statistics: the title as passed, with the deaths")
        << "MONTHLY STATISTICAL REPORT" << "" << "Mothly Statistical Report"
        << QStringList{hospital, address, "Report Month: February, 2028"}
        << QStringList{"Census", "Utilization", "Deaths, 02/01/2028 to 02/29/2028",
                       "Deaths: 2    < 48 h: 1    ≥ 48 h: 1    of which newborns: 0"};
    // The census at each midnight of February 2028: H all month, A the 1st and 2nd, B the 5th to the
    // 9th, C the 10th, D the 20th to the 24th, E the 29th; the newborn F the 15th and 16th.
    const QStringList patients{"2", "2", "1", "1", "2", "2", "2", "2", "2", "2", "1", "1", "1", "1", "1",
                               "1", "1", "1", "1", "2", "2", "2", "2", "2", "1", "1", "1", "1", "2"};
    QStringList withNewborns = patients;
    // Indexes 14 and 15 are the 15th and 16th, the newborn's two midnights, which raise the line
    // from 1 to 2.
    withNewborns[14] = withNewborns[15] = QStringLiteral("2");
    // Days 1 to 16, then 17 to the month's last with the month's sums, each under its categories.
    QTest::newRow("daily census by service: the totals under the categories")
        << "DAILY CENCUS BY SERVICE" << "" << "DAILY CENSUS BY SERVICE" << QStringList{hospital, address, month}
        << QStringList{"MEDICINE", "SURGERY", "Newborns",
                       cells(QStringList{"Total excluding newborns"} + patients.mid(0, 16)),
                       cells(QStringList{"Total"} + withNewborns.mid(0, 16)),
                       "MEDICINE", "SURGERY", "Newborns",
                       cells(QStringList{"Total excluding newborns"} + patients.mid(16) + QStringList{"5", "44", "1.52"}),
                       cells(QStringList{"Total"} + withNewborns.mid(16) + QStringList{"6", "46", ""})};
    // A printed title and the document's title are separate things: the title is still compared
    // here although the report does not show it.
    QTest::newRow("membership: the heading as passed, the title not printed")
        << "Membership" << "" << "PHILHEALTH MEMBERSHIP REPORT"
        << QStringList{hospital, address, "Report Month: February, 2028"}
        << QStringList{cells({"EMPLOYED - PRIVATE SECTOR", "1", "20.00%", "1", "0", "5", "0.17", "5.00"}),
                       cells({"PhilHealth (all categories)", "1", "20.00%", "1", "0", "5", "0.17", "5.00"}),
                       cells({"Non-PhilHealth", "4", "80.00%", "5", "2", "39", "1.34", "3.60"}),
                       cells({"Total", "5", "100.00%", "6", "2", "44", "1.52", "3.83"}),
                       "Admissions with a PhilHealth number: 2"};
    QTest::newRow("occupancy: the total line")
        << "MONTHLY OCCUPANCY REPORT" << "" << "MONTHLY OCCUPANCY REPORT" << QStringList{hospital, address, month}
        << QStringList{cells({"Total", "3", "5", "145", "44", "30.34%", "1.52", "5"}),
                       "Bed-days are beds x 29 days; newborns are left out."};
    // In column order: new 2, old 3, total 5, ER 1, OPD 1, direct 3, PhilHealth 2, non-PhilHealth
    // 3, newborns 1, discharges 6, deaths 2, and the census at the last midnight, 2.
    QTest::newRow("summary logbook: the month's total")
        << "Monthly Summary Admission Logbook" << "" << "MONTHLY SUMMARY ADMISSION LOGBOOK"
        << QStringList{hospital, address, month}
        << QStringList{cells({"Total", "2", "3", "5", "1", "1", "3", "2", "3", "1", "6", "2", "2"})};
    // "Admissions: 1" stands twice on purpose: the search moves on after each find, so two
    // separate lines must carry it.
    QTest::newRow("house cases: by day, with the type's patient-days")
        << "Monthly Report of Patient Type" << "H" << "MONTHLY REPORT OF PATIENT TYPE - HOUSE CASE"
        << QStringList{hospital, address, month}
        << QStringList{"02/29/2028 Tuesday", "Admissions: 1", "Admissions: 1", "Discharges: 1",
                       "Census at midnight of 02/29/2028: 2", "Patient-days in the month: 32"};
    QTest::newRow("company: the name and address passed")
        << "ADMISSION BY COMPANY" << "" << "MONTHLY ADMISSION BY COMPANY" << QStringList{hospital, address, month}
        << QStringList{"ACME CORPORATION", "Admissions: 1", "Admissions by company", cells({"Total", "1"})};
    QTest::newRow("direct to room: the year passed")
        << "DirectToRoomAdm" << "" << "LIST OF DIRECT TO ROOM ADMISSIONS" << QStringList{hospital, address, month}
        << QStringList{"Direct to room admissions: 4", "By service", cells({"Total", "4"})};
    QTest::newRow("HMO admissions: the month's number named")
        << "HMOAdm" << "" << "LIST OF HMO ADMISSIONS" << QStringList{hospital, address, month}
        << QStringList{"MAXICARE", "Admissions: 1", "HMO admissions: 1"};
    QTest::newRow("in-patients of HMOs and companies")
        << "MONTHLY HMO & COMPANY" << "" << "MONTHLY IN-PATIENTS (HMO AND COMPANY)"
        << QStringList{hospital, address, month}
        << QStringList{"HMO", "MAXICARE", "Patients: 3    Days: 36", "HMO: patients 3, days 36", "COMPANY",
                       "ACME CORPORATION", "Patients: 1    Days: 5", "Patients: 4    Days in the month: 41"};
}

void tst_monthreports::definitionPrepares()
{
    QFETCH(QString, name);
    QFETCH(QString, caseType);
    QFETCH(QString, title);
    QFETCH(QStringList, headerLines);
    QFETCH(QStringList, texts);
    // Makes the catalogue call itself instead of using run(), because preparing needs the report
    // file, the parameters and the subreports, not the source's bare result.
    const std::optional<reports::ReportCall> call = reports::monthReportCall(name, caseType, kPicked, kHospital);
    QVERIFY(call);
    const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
    report::PrepareInput in;
    in.db = db();
    in.reportName = call->reportFile;
    in.params = call->params;
    in.hospitalName = kHospital.company;
    in.hospitalAddress = kHospital.address;
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = m_clock;
    report::Document doc = report::prepare(def, in);
    // Subreports are added to the same document, so this has to be done before its blocks are read
    // below; otherwise their lines would be missing from the printed text.
    for (const reports::SubreportCall& sub : call->subreports)
        report::prepareSubreport(doc, def, sub.name, sub.params, in);

    QCOMPARE(doc.title, title);
    QCOMPARE(QStringList({doc.hospitalName, doc.hospitalAddress}) + doc.headerLines, headerLines);
    // Every line in print order: headings, group lines, detail and total lines (cells joined by
    // "|"), notes and paragraphs.
    QStringList printed;
    for (const report::Block& b : doc.blocks) {
        if (!b.heading.isEmpty())
            printed << b.heading;
        // Detail and total lines keep their content in cells, the other kinds in text; reading the
        // wrong one would put blanks into the list.
        for (const report::TableLine& l : b.lines)
            printed << (l.kind == report::TableLine::Detail || l.kind == report::TableLine::Total
                            ? l.cells.join(u'|')
                            : l.text);
        for (const report::Paragraph& p : b.paragraphs)
            printed << p.text;
    }
    qsizetype from = 0;
    for (const QString& t : texts) {
        // Looks for a whole line equal to the text, not for a part of one. Lines in between are
        // allowed, so the test data names just the lines that matter, in print order.
        const qsizetype at = printed.indexOf(t, from);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral("\n  in: ") + printed.join(QStringLiteral("\n       "))));
        // Starting after the line just found is what checks the order; the failure text above
        // prints the lines so that a misplaced one can be seen.
        from = at + 1;
    }
}

// Supplies main() and the application object. The class with Q_OBJECT is declared in this .cpp, so
// its generated .moc has to be included after it.
QTEST_MAIN(tst_monthreports)
#include "tst_monthreports.moc"
