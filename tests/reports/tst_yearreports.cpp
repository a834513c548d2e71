// The year dialog's reports on one small hospital whose year 2025 is counted by hand below: the
// patients by area and month, the new and returning patients, the occupancy rate with its quarter
// and year lines worked out from their sums, the edges of a year (its first and last second, a leap
// year), a year still running, an unreadable date, and each definition prepared into its lines.
//
// Rooms: 101 WARD 2 beds, 102 PRIVATE 1 bed, 103 inactive (its 3 beds not counted): 3 beds.
// Addresses: 1003 STA. CRUZ and 1100 QUEZON CITY in METRO MANILA, 4026 SANTA ROSA in LAGUNA.
// Patients: P1 1003, P2 1100, P3 4026, P4 a foreign address without a zip code, P5 no address,
// P6 zip code 9999 (not on file).
// Admissions (N new, O returning; every one discharged unless said):
//   a6  P5 12/31/2024 22:00  101 O  out 01/02/2025 09:00  (2024: not counted; 1 patient-day of 2025)
//   a1  P1 01/01/2025 00:00  101 N  out 01/03/2025 10:00  (PD 2, LOS 2)
//   a3  P2 02/05/2025 14:00  102 N  out 02/05/2025 18:00  (a same-day stay: PD 1, LOS 1)
//   a2  P1 03/10/2025 09:00  101 O  out 03/15/2025 08:00  (PD 5, LOS 5)
//   a9  P1 04/01/2025 10:00  101 O  out 04/04/2025 10:00  (PD 3, LOS 3)
//   a11 P6 06/15/2025 10:00  101 O  out 06/16/2025 10:00  (PD 1, LOS 1)
//   a5  P4 07/20/2025 08:00  101 O  out 07/22/2025 08:00  (PD 2, LOS 2)
//   a8  P2 11/30/2025 10:00  102 N  newborn, out 12/02/2025 (not in occupancy)
//   a4  P3 12/31/2025 23:59:59 102 N out 01/02/2026 08:00 (PD 1 in 2025; a discharge of 2026, LOS 2)
//   a7  P6 01/01/2026 00:00  101 N  confined (2026)
//   r   P1 05/05/2025 10:00  101 O  revoked (never counts)
// For the edges of a year: P1 12/31/2027 23:59:59, 01/01/2028 00:00:00, 02/29/2028 12:00,
// 12/31/2028 23:59:59, 01/01/2029 00:00:00, each out an hour later.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "reports/MonthReports.h"
#include "reports/Patient_Data_YearReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReportSources.h"
#include "reports/YearReports.h"

#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

// Minutes and seconds default to zero, so at(2025, 1, 1, 0) is the first second of the year. The
// result is in local time.
QDateTime at(int y, int m, int d, int h, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// A value as the reports print it, near enough: numbers with two decimals, the rest as text.
QString figure(const QVariant& v)
{
    // Counts come as whole numbers and print without decimals, 31 and not 31.00, so a count turned
    // into a double would fail the comparisons. The n/a of a rate that can't be worked out is
    // already a text and passes through as it is.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// The year's parameters as the dialog passes them (reports::yearReportCall).
QVariantList yearParams(int year, bool withYear)
{
    // The day in June is arbitrary, since yearBounds widens it to the whole year: 2025 gives
    // 01/01/2025 and 12/31/2025. The order of dates, address and name must match paramNames().
    const reports::YearBounds y = reports::yearBounds(QDate(year, 6, 1));
    QVariantList params{y.firstText, y.lastText, QStringLiteral("1450 Rizal Avenue"),
                        QStringLiteral("SAN ISIDRO GENERAL HOSPITAL")};
    // withYear must be false for YearlyPatientPerArea and true for the two other sources;
    // otherwise the list has one value more or fewer than paramNames() has names.
    if (withYear)
        params << y.year;
    return params;
}

// Names and values are paired by position, so this list has to follow the order of yearParams():
// four names by area, and pYear as the fifth for the others.
QStringList paramNames(const QString& source)
{
    QStringList names{QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pAddress"),
                      QStringLiteral("pCompany")};
    if (source != reports::YearSourceName::YearlyPatientPerArea)
        names << QStringLiteral("pYear");
    return names;
}

} // namespace

// The cases share one database, seeded once in initTestCase and counted on by exact figures. A
// case that writes to it must undo its change, as the last one does by leaving its transaction
// uncommitted.
class tst_yearreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void patientsByArea_data();
    void patientsByArea();
    void newAndReturningByMonth_data();
    void newAndReturningByMonth();
    void occupancyByMonth_data();
    void occupancyByMonth();
    void admissionsAtTheEdgesOfAYear_data();
    void admissionsAtTheEdgesOfAYear();
    void yearStillRunningCountsItsDaysToToday();
    void monthInProgressAgreesWithTheYear_data();
    void monthInProgressAgreesWithTheYear();
    void unreadableOrEmptyPeriod_data();
    void unreadableOrEmptyPeriod();
    void definitionPrepares_data();
    void definitionPrepares();
    void dialogProcedureRunsOnTheConnection();
    void dialogProcedureRowsAreNotReadAgain();

private:
    // Dereferences m_db, so it may be called only between the creation in initTestCase and the
    // reset in cleanupTestCase.
    QSqlDatabase db() const { return m_db->db(); }
    // Runs a registered source directly, without loading a definition, and gives it the time to
    // take as now. The cases on the figures go through here; definitionPrepares goes through the
    // whole report.
    report::SourceResult run(const QString& source, const QVariantList& params, const QDateTime& now) const;
    QString stay(const QString& hospNum, const QString& room, const QDateTime& in, const QDateTime& out,
                 const QString& admType, const QString& service = {});
    std::unique_ptr<TestDb> m_db;
};

void tst_yearreports::initTestCase()
{
    initTestEnvironment();
    // The registry is emptied before the sources are registered, so run() finds what
    // registerSources put there and nothing from before.
    report::clearSources();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    const QSqlDatabase d = db();
    // A fixed clock keeps the seed independent of the real day. It shows the same moment that most
    // cases hand over as now. The stays of 2027 to 2029 lie after it, so the cases on the edges of
    // a year also cover admissions later than the clock.
    db::setClockOverride([] { return at(2026, 12, 14, 9); });
    // The whole seed is one transaction, committed at the end, so a failure halfway does not leave
    // a partly filled hospital behind.
    db::Transaction tx(d);
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    seed::room(d, QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("PRV"), 3);
    // The room keeps its three beds and only its status changes. If inactive rooms were counted,
    // the beds would be 6 instead of 3 and each BOR would be halved.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '103'"));
    // 9999 is left out on purpose: P6 has that zip code, and the report by area must still count
    // the stay, under (no address).
    for (const auto& [zip, town, province] :
         {std::tuple{"1003", "STA. CRUZ", "METRO MANILA"}, std::tuple{"1100", "QUEZON CITY", "METRO MANILA"},
          std::tuple{"4026", "SANTA ROSA", "LAGUNA"}})
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
                 {QLatin1String(zip), QLatin1String(town), QLatin1String(province)});

    const QString p1 = seed::patient(d, {.lastName = "ABAD", .firstName = "ANA", .zipCode = "1003"});
    const QString p2 = seed::patient(d, {.lastName = "BAUTISTA", .firstName = "BEN", .zipCode = "1100"});
    const QString p3 = seed::patient(d, {.lastName = "CRUZ", .firstName = "CARLO", .zipCode = "4026"});
    // P4 is seeded without a zip code, so the foreign address set below is the one thing that can
    // place the stay, under FOREIGN.
    const QString p4 = seed::patient(d, {.lastName = "DIAZ", .firstName = "DINA"});
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbMaster SET ForeignAddress = '1-2 Shibuya, Tokyo' WHERE HospNum = ?"),
             {p4});
    const QString p5 = seed::patient(d, {.lastName = "ESTRADA", .firstName = "EMIL"});
    const QString p6 = seed::patient(d, {.lastName = "FLORES", .firstName = "FE", .zipCode = "9999"});

    // This stay crosses into 2025. Its admission belongs to 2024, but its night of 01/01/2025 and
    // its discharge on 01/02/2025 count in the occupancy of January 2025.
    stay(p5, QStringLiteral("101"), at(2024, 12, 31, 22), at(2025, 1, 2, 9), QStringLiteral("O"));
    stay(p1, QStringLiteral("101"), at(2025, 1, 1, 0), at(2025, 1, 3, 10), QStringLiteral("N"));
    stay(p2, QStringLiteral("102"), at(2025, 2, 5, 14), at(2025, 2, 5, 18), QStringLiteral("N"));
    stay(p1, QStringLiteral("101"), at(2025, 3, 10, 9), at(2025, 3, 15, 8), QStringLiteral("O"));
    stay(p1, QStringLiteral("101"), at(2025, 4, 1, 10), at(2025, 4, 4, 10), QStringLiteral("O"));
    // Seeded without a discharge, so the admission is still open when it is revoked. Its id is
    // needed for that, which is why stay() returns it.
    const QString revoked = stay(p1, QStringLiteral("101"), at(2025, 5, 5, 10), {}, QStringLiteral("O"));
    Patient_Data::sp_Adm_RevokeAdmission(d, revoked, QStringLiteral("1001"), QString());
    stay(p6, QStringLiteral("101"), at(2025, 6, 15, 10), at(2025, 6, 16, 10), QStringLiteral("O"));
    stay(p4, QStringLiteral("101"), at(2025, 7, 20, 8), at(2025, 7, 22, 8), QStringLiteral("O"));
    // Service 13 marks the newborn. The stay counts among the admissions and the new patients, but
    // neither its nights nor its discharge enter the occupancy.
    stay(p2, QStringLiteral("102"), at(2025, 11, 30, 10), at(2025, 12, 2, 10), QStringLiteral("N"),
         QStringLiteral("13"));
    // Admitted in the last second of 2025, this stay shows whether the upper bound takes in the
    // whole last day. A bound at 12/31/2025 00:00 would lose it, and December would have no
    // admission.
    stay(p3, QStringLiteral("102"), at(2025, 12, 31, 23, 59, 59), at(2026, 1, 2, 8), QStringLiteral("N"));
    // Without a discharge the patient stays confined, which gives the year still running a stay
    // with nights yet to come.
    stay(p6, QStringLiteral("101"), at(2026, 1, 1, 0), {}, QStringLiteral("N"));
    // The first of these ends at 00:59:59 on 01/01/2028, after the next one has begun at 00:00:00.
    // That works because stay() records the discharge before the next admission is made. The
    // hour's length does not matter, as the edge cases look at the admission date alone.
    for (const QDateTime& edge : {at(2027, 12, 31, 23, 59, 59), at(2028, 1, 1, 0), at(2028, 2, 29, 12),
                                  at(2028, 12, 31, 23, 59, 59), at(2029, 1, 1, 0)})
        stay(p1, QStringLiteral("102"), edge, edge.addSecs(3600), QStringLiteral("O"));
    tx.commit();
}

void tst_yearreports::cleanupTestCase()
{
    // The clock goes back to normal here, and the database is released while the test application
    // is still running.
    db::setClockOverride({});
    m_db.reset();
}

// An admission, discharged at once when it has a discharge date (the beds stay free for the next).
QString tst_yearreports::stay(const QString& hospNum, const QString& room, const QDateTime& in, const QDateTime& out,
                              const QString& admType, const QString& service)
{
    // A stay given without a service gets MED, so the newborn's is the one that names its own.
    const QString id = seed::admit(db(), hospNum, room,
                                   {.admDate = in,
                                    .service = service.isEmpty() ? QStringLiteral("MED") : service,
                                    .admitClerk = QStringLiteral("1001"),
                                    .admType = admType});
    // An invalid date, passed as {}, means no discharge. It is used for the stay that is revoked
    // and for the one still confined.
    if (out.isValid())
        seed::discharge(db(), id, out, {.clerk = QStringLiteral("1001")});
    return id;
}

report::SourceResult tst_yearreports::run(const QString& source, const QVariantList& params, const QDateTime& now) const
{
    const report::Source s = report::findSource(source);
    // A name that is not registered gives an empty source. Throwing fails the case with a clear
    // text instead of calling nothing.
    if (!s)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db();
    ctx.paramNames = paramNames(source);
    ctx.params = params;
    // The source takes its present from here, so a case can run on 01/15/2026 while the clock
    // override stays at 12/14/2026.
    ctx.now = now;
    return s(ctx);
}

// ---------------------------------------------------------------- the figures of 2025

void tst_yearreports::patientsByArea_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("months"); // "Jan=1 Mar=1", the months with admissions
    QTest::addColumn<int>("total");
    // P1 has four counted-looking stays in 2025, but the one of May is revoked, so the town has
    // three: January, March and April.
    QTest::newRow("a town of three stays, the first at the year's first second") << "METRO MANILA"
                                                                                 << "STA. CRUZ"
                                                                                 << "Jan=1 Mar=1 Apr=1" << 3;
    QTest::newRow("a town with a newborn") << "METRO MANILA"
                                           << "QUEZON CITY"
                                           << "Feb=1 Nov=1" << 2;
    QTest::newRow("the year's last second") << "LAGUNA"
                                            << "SANTA ROSA"
                                            << "Dec=1" << 1;
    // Both columns read FOREIGN, so such stays form a province of their own with one town in it.
    QTest::newRow("a foreign address without a zip code") << "FOREIGN"
                                                          << "FOREIGN"
                                                          << "Jul=1" << 1;
    QTest::newRow("a zip code not on file") << "(no address)"
                                            << "(no address)"
                                            << "Jun=1" << 1;
}

void tst_yearreports::patientsByArea()
{
    QFETCH(QString, province);
    QFETCH(QString, town);
    QFETCH(QString, months);
    QFETCH(int, total);
    const report::SourceResult r =
        run(reports::YearSourceName::YearlyPatientPerArea, yearParams(2025, false), at(2026, 12, 14, 9));
    QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
    const report::RowSet& rows = r.sets.value(QStringLiteral("rows"));
    // Five towns, the patient without any address (P5) admitted only in 2024, the revoked stay not at all.
    QCOMPARE(rows.rows.size(), 5);
    // The five rows add up to the total: 3 for STA. CRUZ, 2 for QUEZON CITY and 1 for each of the
    // other three.
    QCOMPARE(r.values.value(QStringLiteral("Admissions")).toInt(), 8);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), QStringLiteral("For the year 2025"));
    // Province and town are compared together, since the town alone need not be unique. If no row
    // matches, -1 remains and the check below prints the towns that were found.
    int row = -1;
    for (int i = 0; i < rows.rows.size(); ++i)
        if (rows.value(i, QStringLiteral("Province")).toString() == province &&
            rows.value(i, QStringLiteral("Town")).toString() == town)
            row = i;
    QVERIFY2(row >= 0, qPrintable(columnOf(rows, QStringLiteral("Town")).join(u'|')));
    QStringList seen;
    // Months with zero admissions are skipped, so an admission counted in a wrong month shows up
    // as an extra entry. STA. CRUZ gives Jan=1 Mar=1 Apr=1.
    for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        if (const int n = rows.value(row, QLatin1String(m)).toInt())
            seen << QStringLiteral("%1=%2").arg(QLatin1String(m)).arg(n);
    QCOMPARE(seen.join(u' '), months);
    QCOMPARE(rows.value(row, QStringLiteral("Total")).toInt(), total);
}

void tst_yearreports::newAndReturningByMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("quarter");
    QTest::addColumn<int>("isNew");
    QTest::addColumn<int>("returning");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("quarterPercent"); // of the month's quarter, from the quarter's sums
    // The quarter has two new patients, in January and February, and one returning, in March: 1 of
    // 3 is 33.33. Averaging the three monthly percentages, 0, 0 and 100, would give the same here,
    // so the second quarter's row for May is the better proof that sums are used.
    QTest::newRow("January: the year's first second") << "January"
                                                      << "1st Quarter" << 1 << 0 << "0.00"
                                                      << "33.33";
    QTest::newRow("February") << "February"
                              << "1st Quarter" << 1 << 0 << "0.00"
                              << "33.33";
    QTest::newRow("March") << "March"
                           << "1st Quarter" << 0 << 1 << "100.00"
                           << "33.33";
    // A month without admissions has no percentage and shows n/a, not 0.00. Its quarter still has
    // one: April and June bring two returning patients out of two, so 100.00.
    QTest::newRow("May: the revoked stay does not count") << "May"
                                                          << "2nd Quarter" << 0 << 0 << "n/a"
                                                          << "100.00";
    QTest::newRow("June") << "June"
                          << "2nd Quarter" << 0 << 1 << "100.00"
                          << "100.00";
    // The third quarter holds one admission, the returning patient of July, so 1 of 1 gives 100.00
    // although August itself is empty.
    QTest::newRow("August: nobody") << "August"
                                    << "3rd Quarter" << 0 << 0 << "n/a"
                                    << "100.00";
    // The quarter's two admissions, of November and December, are both new. That gives a real
    // 0.00, unlike the n/a of a month with nobody.
    QTest::newRow("November: a newborn is a new patient") << "November"
                                                          << "4th Quarter" << 1 << 0 << "0.00"
                                                          << "0.00";
    QTest::newRow("December: the year's last second") << "December"
                                                      << "4th Quarter" << 1 << 0 << "0.00"
                                                      << "0.00";
}

void tst_yearreports::newAndReturningByMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, quarter);
    QFETCH(int, isNew);
    QFETCH(int, returning);
    QFETCH(QString, percent);
    QFETCH(QString, quarterPercent);
    const report::SourceResult r =
        run(reports::YearSourceName::NewAndReturningPatient, yearParams(2025, true), at(2026, 12, 14, 9));
    const report::RowSet& rows = r.sets.value(QStringLiteral("rows"));
    // Months without admissions keep their row, so there are twelve whatever the data.
    QCOMPARE(rows.rows.size(), 12);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), QStringLiteral("For the year 2025"));
    // New are a1, a3, a8 and a4, returning are a2, a9, a11 and a5: 4 of 8 is 50.00. The newborn a8
    // is included in the 4 and also counted by itself below.
    QCOMPARE(r.values.value(QStringLiteral("TotalNew")).toInt(), 4);
    QCOMPARE(r.values.value(QStringLiteral("TotalReturning")).toInt(), 4);
    QCOMPARE(r.values.value(QStringLiteral("TotalAdmissions")).toInt(), 8);
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalPercentReturning"))), QStringLiteral("50.00"));
    QCOMPARE(r.values.value(QStringLiteral("Newborns")).toInt(), 1);
    const int row = rowWhere(rows, QStringLiteral("Month"), month);
    QVERIFY(row >= 0);
    QCOMPARE(rows.value(row, QStringLiteral("Quarter")).toString(), quarter);
    QCOMPARE(rows.value(row, QStringLiteral("New")).toInt(), isNew);
    QCOMPARE(rows.value(row, QStringLiteral("Returning")).toInt(), returning);
    QCOMPARE(rows.value(row, QStringLiteral("Total")).toInt(), isNew + returning);
    QCOMPARE(figure(rows.value(row, QStringLiteral("PercentReturning"))), percent);
    // The same name is used twice: in the values it is the year's percentage, in a row it is that
    // of the month's quarter.
    QCOMPARE(figure(rows.value(row, QStringLiteral("TotalPercentReturning"))), quarterPercent);
}

void tst_yearreports::occupancyByMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("figures"); // Days|PatientDays|ADC|BOR|Discharges|ALOS
    QTest::addColumn<QString>("quarter"); // the quarter's ADC|BOR|ALOS, from its sums
    // a6 and a1 have 1 and 2 nights in January: 3 patient-days over 31 days is 0.10, and over 3
    // beds times 31 days 3.23%. The ALOS takes whole stays, so a6 counts with 2 days although one
    // of them lies in 2024: (2 + 2) / 2 = 2.00. The quarter has 9 patient-days in 90 days and 10
    // days of stay in 4 discharges, hence 0.10, 3.33 and 2.50.
    QTest::newRow("January: a stay of 2024 ends, one begins at the first second") << "January"
                                                                                  << "31|3|0.10|3.23|2|2.00"
                                                                                  << "0.10|3.33|2.50";
    // A patient in and out on the same day would have no night, so the stay is raised to one day:
    // 1 / 28 is 0.04, and 1 / (3 x 28) is 1.19%.
    QTest::newRow("February: a same-day stay is one day") << "February"
                                                          << "28|1|0.04|1.19|1|1.00"
                                                          << "0.10|3.33|2.50";
    QTest::newRow("March") << "March"
                           << "31|5|0.16|5.38|1|5.00"
                           << "0.10|3.33|2.50";
    // No patient-days is a true zero, but without discharges there is nothing to average, so the
    // ALOS is n/a. The quarter has a9 and a11: 4 patient-days in 91 days give 0.04 and 1.47%, and
    // 4 days in 2 discharges give 2.00.
    QTest::newRow("May: the revoked stay holds no bed") << "May"
                                                        << "31|0|0.00|0.00|0|n/a"
                                                        << "0.04|1.47|2.00";
    // The quarter holds the 2 patient-days of July alone: 2 / 92 is 0.02 and 2 / (3 x 92) is
    // 0.72%. Averaging months that are empty would not change the ALOS of 2.00, as they have none.
    QTest::newRow("July") << "July"
                          << "31|2|0.06|2.15|1|2.00"
                          << "0.02|0.72|2.00";
    QTest::newRow("November: a newborn is not counted") << "November"
                                                        << "30|0|0.00|0.00|0|n/a"
                                                        << "0.01|0.36|n/a";
    // a4 spends one night in 2025, but its discharge falls on 01/02/2026, so the patient-day
    // counts here and the discharge does not. The quarter's 1 patient-day in 92 days gives 0.01
    // and 0.36%.
    QTest::newRow("December: the last second's night, its discharge next year") << "December"
                                                                                << "31|1|0.03|1.08|0|n/a"
                                                                                << "0.01|0.36|n/a";
}

void tst_yearreports::occupancyByMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, figures);
    QFETCH(QString, quarter);
    const report::SourceResult r =
        run(reports::YearSourceName::OccupancyRate, yearParams(2025, true), at(2026, 12, 14, 9));
    const report::RowSet& rows = r.sets.value(QStringLiteral("rows"));
    QCOMPARE(rows.rows.size(), 12);
    // Today's beds: 101 and 102; the inactive 103 is not counted.
    QCOMPARE(r.values.value(QStringLiteral("Beds")).toInt(), 3);
    // The year: 365 days, 16 patient-days, 7 discharges of 16 days in all.
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalADC"))), QStringLiteral("0.04"));
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalBOR"))), QStringLiteral("1.46"));
    // The two sums of 16 agree by chance. The patient-days include a4's night in December, whose
    // discharge is in 2026, while the days of stay include a6's night in 2024. 16 / 7 is 2.29;
    // changing one of these stays in the seed moves the sums apart.
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalALOS"))), QStringLiteral("2.29"));
    // The run is dated 12/14/2026, after the end of 2025, so the whole year is counted and it is
    // not partial.
    QVERIFY(!r.values.value(QStringLiteral("Partial")).toBool());
    const int row = rowWhere(rows, QStringLiteral("Month"), month);
    QVERIFY(row >= 0);
    QStringList got;
    for (const char* c : {"Days", "PatientDays", "ADC", "BOR", "Discharges", "ALOS"})
        got << figure(rows.value(row, QLatin1String(c)));
    QCOMPARE(got.join(u'|'), figures);
    QStringList q;
    for (const char* c : {"TotalADC", "TotalBOR", "TotalALOS"})
        q << figure(rows.value(row, QLatin1String(c)));
    QCOMPARE(q.join(u'|'), quarter);
}

// ---------------------------------------------------------------- the edges of a year

void tst_yearreports::admissionsAtTheEdgesOfAYear_data()
{
    QTest::addColumn<QDate>("picked"); // any day of the year
    QTest::addColumn<QString>("months");
    QTest::addColumn<int>("total");
    QTest::newRow("2027: its last second counts") << QDate(2027, 3, 1) << "Dec=1" << 1;
    // The stays one second before and one day after the year's end are seeded as well, so a bound
    // off by a single second changes the total of 3.
    QTest::newRow("2028, a leap year: its first second, February 29 and its last second")
        << QDate(2028, 2, 29) << "Jan=1 Feb=1 Dec=1" << 3;
    QTest::newRow("2029: its first second, not the year before's last") << QDate(2029, 12, 31) << "Jan=1" << 1;
    // This is a6, the stay left out of the 2025 admissions: together the two years show that it is
    // counted once, in the year it began.
    QTest::newRow("2024: the last evening only") << QDate(2024, 1, 1) << "Dec=1" << 1;
}

void tst_yearreports::admissionsAtTheEdgesOfAYear()
{
    QFETCH(QDate, picked);
    QFETCH(QString, months);
    QFETCH(int, total);
    // The dialog's bounds of the year, as the procedure takes them: both days whole.
    const reports::YearBounds y = reports::yearBounds(picked);
    // Calls the procedure itself and not the report's source, with dates instead of texts, so a
    // wrong bound shows here without any parsing in between.
    const report::RowSet byMonth = Patient_Data::sp_adm_YearlyPatientPerArea(db(), y.first, y.last);
    // QMap sorts by key, so the months come out in calendar order whatever the order of the rows.
    // The counts are added up because a month may be spread over several rows.
    QMap<int, qint64> perMonth;
    qint64 all = 0;
    for (int i = 0; i < byMonth.rows.size(); ++i) {
        // Checked for each row, so an admission from a neighbouring year fails here even if its
        // month would fit.
        QCOMPARE(byMonth.value(i, QStringLiteral("Year")).toInt(), picked.year());
        perMonth[byMonth.value(i, QStringLiteral("Month")).toInt()] +=
            byMonth.value(i, QStringLiteral("Admissions")).toLongLong();
        all += byMonth.value(i, QStringLiteral("Admissions")).toLongLong();
    }
    QStringList seen;
    // The month names are taken from the English locale, so the result does not depend on the
    // language of the machine.
    for (auto it = perMonth.cbegin(); it != perMonth.cend(); ++it)
        seen << QStringLiteral("%1=%2")
                    .arg(QLocale(QLocale::English).monthName(it.key(), QLocale::ShortFormat))
                    .arg(it.value());
    QCOMPARE(seen.join(u' '), months);
    QCOMPARE(all, qint64(total));
}

// The occupancy of a year that has not ended counts its days up to the day it runs: a patient
// confined now fills no night still to come.
void tst_yearreports::yearStillRunningCountsItsDaysToToday()
{
    // The day passed as now decides how much of 2026 is counted: 15 days of January and none of
    // the later months.
    const report::SourceResult r =
        run(reports::YearSourceName::OccupancyRate, yearParams(2026, true), at(2026, 1, 15, 16));
    const report::RowSet& rows = r.sets.value(QStringLiteral("rows"));
    QCOMPARE(rows.rows.size(), 12);
    // January to the 15th: a4's night of 01/01 and a7's fifteen nights; a4's discharge (LOS 2).
    QStringList january;
    for (const char* c : {"Days", "PatientDays", "ADC", "BOR", "Discharges", "ALOS"})
        january << figure(rows.value(0, QLatin1String(c)));
    // 16 patient-days over 15 days are 1.07, and over 3 beds times 15 days 35.56%. Dividing by the
    // full 31 days would give 0.52 and 17.20%.
    QCOMPARE(january.join(u'|'), QStringLiteral("15|16|1.07|35.56|1|2.00"));
    QStringList february;
    for (const char* c : {"Days", "PatientDays", "ADC", "BOR"})
        february << figure(rows.value(1, QLatin1String(c)));
    // A month still to come has no days, so ADC and BOR have nothing to divide by and show n/a.
    // The confined a7 must add no patient-days to it.
    QCOMPARE(february.join(u'|'), QStringLiteral("0|0|n/a|n/a"));
    // The year's figures equal January's because the days not yet reached are left out of the
    // divisor as well as the patient-days.
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalADC"))), QStringLiteral("1.07"));
    QCOMPARE(figure(r.values.value(QStringLiteral("TotalBOR"))), QStringLiteral("35.56"));
    // Partial goes with CountedTo, the last day that was counted, here the day of the run.
    QVERIFY(r.values.value(QStringLiteral("Partial")).toBool());
    QCOMPARE(r.values.value(QStringLiteral("CountedTo")).toString(), QStringLiteral("01/15/2026"));
}

// A month report run in the middle of its month counts its days up to today, as the yearly report
// counts that month: on 01/15/2026 the month reports of January give the figures of the year's
// January row (days, patient-days, ADC, BOR; the discharges and their ALOS where they print them),
// the nights of the patient confined now still to come left out.
void tst_yearreports::monthInProgressAgreesWithTheYear_data()
{
    QTest::addColumn<QString>("reportType");
    QTest::addColumn<QStringList>("figures"); // value names of the month report, in the order of the year's
    QTest::addColumn<QStringList>("yearColumns");
    // The two lists are paired by position, so they must have the same length and order. This
    // report uses the same names as the year's columns.
    QTest::newRow("monthly summary of hospital statistics")
        << "MONTHLY SUMMARY OF HOSPITAL STATISTICS"
        << QStringList{"Days", "PatientDays", "ADC", "BOR", "Discharges", "ALOS"}
        << QStringList{"Days", "PatientDays", "ADC", "BOR", "Discharges", "ALOS"};
    // This report has its own names for the figures, TotalOccupancy standing against BOR for
    // instance, and the discharges are not compared.
    QTest::newRow("monthly occupancy report")
        << "MONTHLY OCCUPANCY REPORT" << QStringList{"PassedDays", "TotalPatientDays", "TotalADC", "TotalOccupancy"}
        << QStringList{"Days", "PatientDays", "ADC", "BOR"};
}

void tst_yearreports::monthInProgressAgreesWithTheYear()
{
    QFETCH(QString, reportType);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, yearColumns);
    const QDateTime now = at(2026, 1, 15, 16);
    // Both reports get the same moment as now; with different ones they would count different days
    // and the comparison would mean nothing.
    const report::SourceResult year = run(reports::YearSourceName::OccupancyRate, yearParams(2026, true), now);
    const report::RowSet& months = year.sets.value(QStringLiteral("rows"));
    QStringList january;
    for (const QString& c : yearColumns)
        january << figure(months.value(0, c));

    const std::optional<reports::ReportCall> call = reports::monthReportCall(
        reportType, QString(), QDate(2026, 1, 15),
        {QStringLiteral("SIGH"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"), QStringLiteral("1450 Rizal Avenue")});
    QVERIFY(call);
    // The definition names its own source and parameters, so this case follows the path from the
    // dialog's call to the source and does not use run() or paramNames().
    const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
    report::SourceContext ctx;
    ctx.db = db();
    // The month reports get the database by name as well, which run() leaves unset for the year's
    // sources.
    ctx.database = QStringLiteral("Patient_Data");
    ctx.paramNames = def.params;
    ctx.params = call->params;
    ctx.now = now;
    const report::SourceResult month = report::findSource(def.source)(ctx);
    QVERIFY2(month.message.isEmpty(), qPrintable(month.message));
    QStringList inMonth;
    for (const QString& name : figures)
        inMonth << figure(month.values.value(name));
    // Compared as printed, with two decimals, so differences in rounding beyond that do not count.
    QCOMPARE(inMonth, january);
    // The same figures as the year's, counted by hand: fifteen days, a4's night of 01/01 and a7's
    // fifteen nights on 3 beds, a4's discharge.
    QCOMPARE(january.mid(0, 4).join(u'|'), QStringLiteral("15|16|1.07|35.56"));
}

void tst_yearreports::unreadableOrEmptyPeriod_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("header");
    using namespace reports::YearSourceName;
    // 2025 has no February 29, so the text can't be read as a date. The header then repeats both
    // texts as they came, which lets the reader see what was asked for.
    QTest::newRow("by area, a day that does not exist")
        << YearlyPatientPerArea << "02/29/2025"
        << "12/31/2025"
        << "Invalid report date" << 0 << "For the period 02/29/2025 to 12/31/2025";
    // Only the order month, day, year is read; a date that begins with the year is refused and not
    // guessed at.
    QTest::newRow("by area, the year first") << YearlyPatientPerArea << "2025/01/01"
                                             << "12/31/2025"
                                             << "Invalid report date" << 0 << "For the period 2025/01/01 to 12/31/2025";
    // A period turned round is no error: there is no message, just no rows, and the header still
    // gives the year.
    QTest::newRow("by area, the first day after the last") << YearlyPatientPerArea << "12/31/2025"
                                                           << "01/01/2025"
                                                           << "" << 0 << "For the year 2025";
    // The message comes although the header can still name the year; this source also gets 2025 as
    // its fifth parameter.
    QTest::newRow("new and returning, an empty date") << NewAndReturningPatient << ""
                                                      << "12/31/2025"
                                                      << "Invalid report date" << 0 << "For the year 2025";
    // An empty period gives no rows at all, not twelve rows of zeros as a readable year does.
    QTest::newRow("new and returning, the first day after the last") << NewAndReturningPatient << "12/31/2025"
                                                                     << "01/01/2025"
                                                                     << "" << 0 << "For the year 2025";
    QTest::newRow("occupancy, the first day after the last") << OccupancyRate << "12/31/2025"
                                                             << "01/01/2025"
                                                             << "" << 0 << "For the year 2025";
}

void tst_yearreports::unreadableOrEmptyPeriod()
{
    QFETCH(QString, source);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(int, rows);
    QFETCH(QString, header);
    QVariantList params{from, to, QStringLiteral("1450 Rizal Avenue"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL")};
    // The fifth value has to follow the source, as in yearParams(), so that values and names stay
    // paired.
    if (source != reports::YearSourceName::YearlyPatientPerArea)
        params << QStringLiteral("2025");
    const report::SourceResult r = run(source, params, at(2026, 12, 14, 9));
    QCOMPARE(r.message, message);
    QCOMPARE(r.sets.value(QStringLiteral("rows")).rows.size(), rows);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), header);
}

// ---------------------------------------------------------------- the definitions

void tst_yearreports::definitionPrepares_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("tree");    // the group tree of the viewer
    QTest::addColumn<QStringList>("details"); // the detail lines of rows holding the text given
    // Detail lines are picked by how they begin, so one row of the table is enough to check the
    // columns without listing all the lines.
    QTest::addColumn<QString>("detailsWith");
    QTest::addColumn<QStringList>("totals"); // the total lines, in print order
    // FOREIGN and (no address) stand after the provinces and not in alphabetical order. A line has
    // the label, twelve months and the total: METRO MANILA adds STA. CRUZ (January, March, April)
    // and QUEZON CITY (February, November) to 5.
    QTest::newRow("patients by area") << "YearlyPatientPerArea.rpt" << yearParams(2025, false)
                                      << "YEARLY PATIENTS BY AREA" << true
                                      << QStringList{"LAGUNA", "METRO MANILA", "FOREIGN", "(no address)"}
                                      << QStringList{"QUEZON CITY|0|1|0|0|0|0|0|0|0|0|1|0|2"} << "QUEZON CITY"
                                      << QStringList{"LAGUNA total|0|0|0|0|0|0|0|0|0|0|0|1|1",
                                                     "METRO MANILA total|1|1|1|1|0|0|0|0|0|0|1|0|5",
                                                     "FOREIGN total|0|0|0|0|0|0|1|0|0|0|0|0|1",
                                                     "(no address) total|0|0|0|0|0|1|0|0|0|0|0|0|1",
                                                     "Grand total|1|1|1|1|0|1|1|0|0|0|1|1|8"};
    // The percentage in a total line is worked out from the counts beside it: 1 of 3 is 33.33%,
    // and for the year 4 of 8 is 50.00%.
    QTest::newRow("new and returning patients")
        << "NewAndReturningPatient.rpt" << yearParams(2025, true) << "NEW AND RETURNING PATIENTS" << false
        << QStringList{"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"} << QStringList{"March|0|1|1|100.00%"}
        << "March"
        << QStringList{"1st Quarter total|2|1|3|33.33%", "2nd Quarter total|0|2|2|100.00%",
                       "3rd Quarter total|0|1|1|100.00%", "4th Quarter total|2|0|2|0.00%",
                       "Total for the year|4|4|8|50.00%"};
    // Beds stay at 3 in the quarter and year lines, as they are not added up over the months,
    // while days and patient-days are: 9 / (90 x 3) is 3.33%.
    QTest::newRow("occupancy rate") << "OccupancyRate.rpt" << yearParams(2025, true) << "OCCUPANCY RATE REPORT" << false
                                    << QStringList{"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"}
                                    << QStringList{"January|31|3|3|0.10|3.23%|2|2.00"} << "January"
                                    << QStringList{"1st Quarter total|90|3|9|0.10|3.33%|4|2.50",
                                                   "2nd Quarter total|91|3|4|0.04|1.47%|2|2.00",
                                                   "3rd Quarter total|92|3|2|0.02|0.72%|1|2.00",
                                                   "4th Quarter total|92|3|1|0.01|0.36%|0|n/a",
                                                   "Total for the year|365|3|16|0.04|1.46%|7|2.29"};
}

void tst_yearreports::definitionPrepares()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, details);
    QFETCH(QString, detailsWith);
    QFETCH(QStringList, totals);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    // The hospital's own texts are set to something that must not appear, so a header that took
    // them instead of the parameters would fail the two checks below.
    in.hospitalName = QStringLiteral("SHOULD NOT PRINT");
    in.hospitalAddress = QStringLiteral("SHOULD NOT PRINT EITHER");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = at(2026, 12, 14, 9);
    const report::Document doc = report::prepare(def, in);
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.page.landscape, landscape);
    // Lines 1 and 2 of the header from the parameters: the name (parameter 3), the address (2).
    QCOMPARE(doc.hospitalName, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QCOMPARE(doc.hospitalAddress, QStringLiteral("1450 Rizal Avenue"));
    QCOMPARE(doc.headerLines, QStringList{QStringLiteral("For the year 2025")});
    QStringList treeTexts;
    // Only the labels of the top level are compared, one for each group of the report.
    for (const report::TreeNode& n : doc.tree)
        treeTexts << n.label;
    QCOMPARE(treeTexts, tree);
    QStringList with;
    for (const QString& line : detailLines(doc))
        if (line.startsWith(detailsWith))
            with << line;
    QCOMPARE(with, details);
    QStringList totalLines;
    // The blocks are walked in document order, so this checks the order of the total lines too:
    // each group's total, then the one for the whole report.
    for (const report::Block& b : doc.blocks)
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::Total)
                totalLines << l.cells.join(u'|');
    QCOMPARE(totalLines, totals);
}

// The dialog's own run of the source procedure for code "A": the rows on the clerk's connection,
// thrown away; a procedure this catalogue does not know is refused.
void tst_yearreports::dialogProcedureRunsOnTheConnection()
{
    // The hospital's texts may be empty here, because they go into the report's parameters and not
    // into the procedure's arguments.
    const std::optional<reports::ReportCall> call = reports::yearReportCall(QStringLiteral("A"), QDate(2025, 5, 1), {});
    QVERIFY(call);
    // Nothing is returned to compare, so the check is that the run throws nothing.
    reports::runSourceProcedures(db(), *call);
    reports::ReportCall unknown = *call;
    unknown.procedures.first().name = QStringLiteral("sp_adm_NoSuchProcedure");
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reports::runSourceProcedures(db(), unknown));
    reports::ReportCall badDate = *call;
    // The procedure's arguments must be written as month/day/year. 2025-01-01 is a real day but is
    // refused, as the year comes first.
    badDate.procedures.first().arguments = {QStringLiteral("2025-01-01"), QStringLiteral("12/31/2025")};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reports::runSourceProcedures(db(), badDate));
}

// What the dialog's procedure read goes to the report through the run's reads: the report prints the
// rows the procedure read, even when the year's admissions were gone by the time it was prepared (a
// second read would find none), and prints afresh without them. A cancelled run stops before it reads;
// a year is read a month at a time, the report under way asked before each month.
void tst_yearreports::dialogProcedureRowsAreNotReadAgain()
{
    int asked = 0;
    {
        // The callback returns true, which lets the read go on, and counts how often it was asked.
        // The block keeps it to this one read.
        const report::ProgressScope counted([&asked] { return ++asked > 0; });
        const report::RowSet year =
            Patient_Data::sp_adm_YearlyPatientPerArea(db(), QDate(2025, 1, 1), QDate(2025, 12, 31));
        qint64 admissions = 0;
        for (int r = 0; r < year.rows.size(); ++r)
            admissions += year.value(r, QStringLiteral("Admissions")).toLongLong();
        QCOMPARE(admissions, qint64(8));
    }
    // One question before each of the twelve months. Reading the year in one piece would leave a
    // cancelled report waiting for all of it.
    QCOMPARE(asked, 12);
    const std::optional<reports::ReportCall> call = reports::yearReportCall(QStringLiteral("A"), QDate(2025, 5, 1), {});
    QVERIFY(call);
    // A callback that answers false stops the run at the first question, and this reaches the
    // caller as Cancelled and not as an empty result.
    QVERIFY_THROWS_EXCEPTION(report::Cancelled, reports::runSourceProcedures(db(), *call, [] { return false; }));
    // Without a callback the run goes to its end and hands back what it read, for the report to
    // use.
    const std::shared_ptr<report::ReadCache> reads = reports::runSourceProcedures(db(), *call);
    QVERIFY(reads);
    QCOMPARE(reads->size(), 1);

    db::Transaction tx(db()); // rolled back: the other cases keep the year
    // The range is half open, from the first second of 2025 up to but not including that of 2026,
    // so the last second of the year is deleted too. The source reads on the same connection and
    // therefore sees the deletion before any commit.
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE AdmDate >= '2025-01-01 00:00:00' AND "
                                  "AdmDate < '2026-01-01 00:00:00'"));
    const report::Source source = report::findSource(reports::YearSourceName::YearlyPatientPerArea);
    report::SourceContext ctx;
    ctx.db = db();
    ctx.paramNames = paramNames(reports::YearSourceName::YearlyPatientPerArea);
    // The parameters come from the same call as the procedure's arguments, so both stand for the
    // same period, and the rows kept in reads fit the report.
    ctx.params = call->params;
    ctx.reads = reads;
    // The table holds no admission of 2025 now, so the 8 can come only from the rows the procedure
    // read.
    QCOMPARE(source(ctx).values.value(QStringLiteral("Admissions")).toInt(), 8);
    // The size stays at 1: the source used the read it was given and did not add another.
    QCOMPARE(reads->size(), 1);
    // With an empty cache the same source must read the table itself and finds nothing, which
    // proves that the deletion took effect and that the 8 above came from the cache.
    ctx.reads = std::make_shared<report::ReadCache>();
    QCOMPARE(source(ctx).values.value(QStringLiteral("Admissions")).toInt(), 0);
}

QTEST_MAIN(tst_yearreports)
#include "tst_yearreports.moc"
