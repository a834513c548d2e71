// The report sources on small hospitals: the daily admission list by day and by period (a revoked
// admission absent, a newborn flagged, a confidential name masked, the admission room kept after a
// transfer), the user log by its print options, and the statement of unpaid accounts with and
// without the doctors' fees, its figures those of the account status.
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Counters.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/user/clsWenlocke.h"
#include "reports/Census.h"
#include "reports/Patient_Data_Reports.h"
#include "reports/ReportSources.h"
#include "services/DemoDatabase.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"

#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

// The day that counts as today in these tests. Literals further down hang on it: the dates typed
// as 12/13/2026, the ages (born 03/02/1981 gives 45) and the log times built with addDays, so
// moving it means reworking those too.
const QDate kDay(2026, 12, 13);

QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

// Calls a registered source directly, with no report layout or printing, and hands back its
// message, single values and row sets for checking. The names and values go in as two separate
// lists, so a caller has to keep both in the same order.
report::SourceResult run(const QString& name, const QSqlDatabase& db, const QStringList& paramNames,
                         const QVariantList& params)
{
    report::Source source = report::findSource(name);
    // An exception and not QVERIFY: that macro leaves the function with a bare return, which does
    // not compile in a function that returns a value.
    if (!source)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db;
    // The balances statement is run as a Billing report, every other source named in this file as
    // a Patient_Data one.
    ctx.database =
        name == reports::SourceName::ConfinementBalances ? QStringLiteral("Billing") : QStringLiteral("Patient_Data");
    ctx.paramNames = paramNames;
    ctx.params = params;
    // The same instant that init gives the db clock, so a source gets one answer whether it reads
    // the context or the clock.
    ctx.now = at(kDay, 16);
    return source(ctx);
}

} // namespace

// QtTest runs init and cleanup around each test function, and again around each row of its _data
// function, so every row works on a newly seeded database. A test seeds one of the three fixtures,
// runs a source or procedure, and compares the result with admissions looked up in m_id. The seed
// helpers are plain private methods because QtTest would run a private slot as a test.
class tst_reportsources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // DailyAdmissionList.rpt
    void dailyAdmissionsOfADayOrAPeriod_data();
    void dailyAdmissionsOfADayOrAPeriod();
    void dailyAdmissionDescribesTheAdmission();
    void dailyAdmissionCounts();
    void confidentialNameIsMaskedAndKeepsItsPlace();
    // listuserlogs.rpt
    void userLogsByPrintOption_data();
    void userLogsByPrintOption();
    void userLogRowShowsOpenAndDuration();
    // ConfinementBalances.rpt
    void unpaidAccounts_data();
    void unpaidAccounts();
    void accountFiguresAreTheAccountStatus();
    // The program's demo
    void demoDayHasAdmissionsAndLogIns();

private:
    // Usable only between init and cleanup, since m_db is empty outside them. Copies of the handle
    // share one connection, so what a seed helper writes is seen by the report.
    QSqlDatabase db() const { return m_db->db(); }
    void seedAdmissions();
    void seedLogs();
    void seedAccounts();
    std::unique_ptr<TestDb> m_db;
    // Admission numbers are handed out while seeding, so the tests refer to a letter and look the
    // number up here. A name that was not seeded gives an empty string, not an error.
    QMap<QString, QString> m_id; // the fixture's admissions by name
    // Filled by seedAccounts, so a test that reads it must call that first.
    QString m_hospNum;           // the patient of the statement
};

void tst_reportsources::initTestCase()
{
    initTestEnvironment();
    // The registry belongs to the process, not to a database, so it is emptied and filled once for
    // all the tests. Without the registration, run would throw for every source name.
    report::clearSources();
    reports::registerSources();
}

void tst_reportsources::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // A new database for each test and each data row. The tests compare whole lists and counts, so
    // rows left by an earlier one would make them fail.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Set before any seeding, so that whatever asks the db clock from here on gets 12/13/2026
    // 16:00 and not the time of the machine.
    db::setClockOverride([] { return at(kDay, 16); });
    seed::hospital(db());
    // This clerk admits the fixture's patients, owns logs 1 and 3 and is the one who signs in. No
    // name is given, so the SANTOS, MARIA expected in the lists is the seed's default.
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    m_id.clear();
}

void tst_reportsources::cleanup()
{
    // The active user is global and outlives the database, so it is dropped here to keep a sign-in
    // from reaching the next test.
    modAdmitPatient::ActiveUser.reset();
    db::setClockOverride({});
    m_db.reset();
}

// Admissions around 12/13: A (direct, company, PhilHealth, moved after admission), B (confidential,
// the same minute as A), C (a newborn at 23:59:59), E (the day before, from the ER), D (the next day
// at 00:00:00, from the OPD), R (revoked).
void tst_reportsources::seedAdmissions()
{
    const QSqlDatabase d = db();
    // The two rooms lie at different stations, so that A's move from 101 to 201 would show in both
    // the room and the station column if the list used the present room.
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 1"});
    seed::room(d, QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("PRV"), 4,
               {.stationName = "NURSE STATION 2"});
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON", .middleName = "CRUZ"});
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::company(d, QStringLiteral("ACME"), QStringLiteral("ACME CORPORATION"));
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) "
                               "VALUES ('EL', 'ELECTIVE')"));
    // Takes the admission by value, so it can fill in the doctor and the clerk before passing it
    // on. The order of the calls matters: A must get its number before B, because the two share a
    // minute and the list then goes by admission number.
    auto admit = [&](const QString& name, const seed::Patient& p, const QString& room, seed::Admission a) {
        a.doctor = QStringLiteral("DR001");
        a.admitClerk = QStringLiteral("1001");
        m_id.insert(name, seed::admit(d, seed::patient(d, p), room, a));
    };
    admit(QStringLiteral("A"),
          {.lastName = "ZAMORA", .firstName = "JOSE", .middleName = "RIZAL", .birthDate = {1981, 3, 2}},
          QStringLiteral("101"), {.admDate = at(kDay, 8), .service = "MED", .admType = "N"});
    // Put at A's very minute to force a tie. ABAD comes before ZAMORA, so a list that settled the
    // tie by name would put B first and be caught. No admType is given, and the counts expect such
    // an admission among the old patients.
    admit(QStringLiteral("B"), {.lastName = "ABAD", .firstName = "LUZ", .birthDate = {1990, 5, 5}, .sex = "F"},
          QStringLiteral("101"), {.admDate = at(kDay, 8), .service = "MED", .confidential = true});
    // The last second of the day: a range that ended at 23:59:00, or at the start of the 13th,
    // would lose this row.
    admit(QStringLiteral("C"), {.lastName = "REYES", .firstName = "BABY GIRL", .birthDate = {2026, 12, 13}, .sex = "F"},
          QStringLiteral("201"), {.admDate = at(kDay, 23, 59, 59), .service = "13", .admType = "N"});
    // The visit is written before the admission that refers to it through opdIDNum. It carries an
    // ER number and D's visit does not, and this is what separates the two in the expected ER and
    // OPD counts.
    seed::outPatientVisit(d, QStringLiteral("ER-2026-1"), QStringLiteral("000900"), {.erNum = "ER-0001"});
    admit(QStringLiteral("E"), {.lastName = "CRUZ", .firstName = "ANA"}, QStringLiteral("201"),
          {.admDate = at(kDay.addDays(-1), 10), .service = "MED", .opdIDNum = "ER-2026-1"});
    seed::outPatientVisit(d, QStringLiteral("OPD-2026-1"), QStringLiteral("000901"));
    // The first instant of the 14th, so it must be absent from the list of the 13th and present in
    // a period that ends on the 14th.
    admit(QStringLiteral("D"), {.lastName = "DIZON", .firstName = "RAUL"}, QStringLiteral("201"),
          {.admDate = at(kDay.addDays(1), 0), .service = "MED", .opdIDNum = "OPD-2026-1"});
    // Admitted at 09:00 on the day itself, so only the revocation keeps it out; otherwise it would
    // stand between B and C.
    admit(QStringLiteral("R"), {.lastName = "TORRES", .firstName = "MIGUEL"}, QStringLiteral("101"),
          {.admDate = at(kDay, 9), .service = "MED"});
    // Revoked through the program's own procedure and not by editing the table, so the list meets
    // the data just as a revocation leaves it.
    Patient_Data::sp_Adm_RevokeAdmission(d, m_id.value(QStringLiteral("R")), QStringLiteral("1001"), QString());

    // A: paid by a company, a PhilHealth member, elective, moved to 201 in the afternoon.
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'ACME', "
                            "Used_PHICMemberNumber = '19-000965737-1' WHERE IDNum = ?"),
             {m_id.value(QStringLiteral("A"))});
    // The admission type is kept in tbPatient2, apart from the plan and the PhilHealth number in
    // tbPatient, so the list has to bring both tables together for one row.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EL' WHERE IDNum = ?"),
             {m_id.value(QStringLiteral("A"))});
    // At 14:00, two hours before the tests' clock, so the move has already happened when the list
    // is made and A's present room is 201.
    seed::roomTransfer(d, m_id.value(QStringLiteral("A")),
                       {.oldRoom = "101", .newRoom = "201", .transferDate = at(kDay, 14)});
}

// One text parameter carries either a single day or two days joined by a hyphen. In the rows with
// a message, the mode and the admissions are placeholders, because the test stops before comparing
// them.
void tst_reportsources::dailyAdmissionsOfADayOrAPeriod_data()
{
    QTest::addColumn<QString>("pDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("headerLine");
    QTest::addColumn<bool>("periodMode");
    QTest::addColumn<QStringList>("admissions"); // by fixture name, in print order
    QTest::newRow("a day: 00:00:00 to 23:59:59, the revoked admission absent")
        << "12/13/2026"
        << ""
        << "Date: 12/13/2026" << false << QStringList{"A", "B", "C"};
    // The order is by admission time: E on the 12th at 10:00, A and B on the 13th at 08:00, C at
    // 23:59:59, D on the 14th at 00:00:00.
    QTest::newRow("a period: both days whole")
        << "12/12/2026-12/14/2026"
        << ""
        << "Period: 12/12/2026 to 12/14/2026" << true << QStringList{"E", "A", "B", "C", "D"};
    // Two equal days are still a period: the form of the text decides the mode, not the number of
    // days it covers.
    QTest::newRow("a period of one day") << "12/14/2026-12/14/2026"
                                         << ""
                                         << "Period: 12/14/2026 to 12/14/2026" << true << QStringList{"D"};
    // Reversed days are neither swapped nor refused. The list is just empty, and the header
    // repeats them in the order given.
    QTest::newRow("first day after the last: no day") << "12/14/2026-12/12/2026"
                                                      << ""
                                                      << "Period: 12/14/2026 to 12/12/2026" << true << QStringList{};
    // The text is read as month/day/year, so there is no month 13. The header still shows what was
    // typed, next to the message.
    QTest::newRow("an unreadable date") << "13/12/2026"
                                        << "Invalid report date"
                                        << "Date: 13/12/2026" << false << QStringList{};
    QTest::newRow("no date") << ""
                             << "Invalid report date"
                             << "Date: " << false << QStringList{};
}

void tst_reportsources::dailyAdmissionsOfADayOrAPeriod()
{
    QFETCH(QString, pDate);
    QFETCH(QString, message);
    QFETCH(QString, headerLine);
    QFETCH(bool, periodMode);
    QFETCH(QStringList, admissions);
    seedAdmissions();
    const report::SourceResult r = run(reports::SourceName::DailyAdmission, db(), {QStringLiteral("pDate")}, {pDate});
    QCOMPARE(r.message, message);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), headerLine);
    // After a message only the header is promised, so the modes, rows and count are left
    // unchecked.
    if (!message.isEmpty())
        return;
    QCOMPARE(r.values.value(QStringLiteral("PeriodMode")).toBool(), periodMode);
    // The two flags must be opposites, so exactly one of them is on for a valid date.
    QCOMPARE(r.values.value(QStringLiteral("DayMode")).toBool(), !periodMode);
    QStringList expected;
    for (const QString& name : admissions)
        expected << m_id.value(name);
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // Compares the lists as they stand, so a wrong order fails as well as a missing or extra
    // admission.
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")), expected);
    QCOMPARE(r.values.value(QStringLiteral("Admissions")).toInt(), expected.size());
}

void tst_reportsources::dailyAdmissionDescribesTheAdmission()
{
    seedAdmissions();
    // Calls the procedure itself and not the source, to check the cells of the rows without the
    // date text and the totals around them.
    const report::RowSet rows = Patient_Data::sp_Adm_DailyAdmission(db(), kDay, kDay);
    const int a = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(QStringLiteral("A")));
    // Stops here if A is not in the list, because the cells below could not be read with a
    // negative row number.
    QVERIFY(a >= 0);
    const QMap<QString, QVariant> expected{
        {QStringLiteral("PatientName"), QStringLiteral("ZAMORA, JOSE RIZAL")},
        {QStringLiteral("AgeSex"), QStringLiteral("45/M")},
        {QStringLiteral("AdmDate"), at(kDay, 8)},
        {QStringLiteral("AdmDay"), kDay},
        {QStringLiteral("RoomID"), QStringLiteral("101")}, // the admission room, not the room now
        {QStringLiteral("Station"), QStringLiteral("NURSE STATION 1")},
        {QStringLiteral("Service"), QStringLiteral("MEDICINE")},
        {QStringLiteral("AttendingDr"), QStringLiteral("VILLANUEVA, RAMON CRUZ")},
        {QStringLiteral("AdmissionType"), QStringLiteral("ELECTIVE")},
        {QStringLiteral("PlanAccount"), QStringLiteral("Company / ACME CORPORATION")},
        {QStringLiteral("PHIC"), QStringLiteral("Y")},
        {QStringLiteral("NewOld"), QStringLiteral("N")},
        {QStringLiteral("Source"), QStringLiteral("DIRECT")},
        {QStringLiteral("Clerk"), QStringLiteral("SANTOS, MARIA")},
        {QStringLiteral("IsNewborn"), false}};
    // QVERIFY2 in place of QCOMPARE, so that a failure names the column and shows the value found;
    // in a loop the line number alone would not tell which one it was.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(rows.value(a, it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + rows.value(a, it.key()).toString()));

    // The newborn is listed and flagged; self-pay, no PhilHealth; its age in days.
    const int c = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(QStringLiteral("C")));
    QVERIFY(c >= 0);
    QCOMPARE(rows.value(c, QStringLiteral("IsNewborn")).toBool(), true);
    QCOMPARE(rows.value(c, QStringLiteral("Service")).toString(), QStringLiteral("NEWBORN"));
    // Born and admitted on 12/13, so days, months and years are all zero. An adult such as A shows
    // the years alone, 45/M.
    QCOMPARE(rows.value(c, QStringLiteral("AgeSex")).toString(), QStringLiteral("0D0M0Y/F"));
    QCOMPARE(rows.value(c, QStringLiteral("PlanAccount")).toString(), QStringLiteral("Self-Pay"));
    QCOMPARE(rows.value(c, QStringLiteral("PHIC")).toString(), QString());
}

void tst_reportsources::dailyAdmissionCounts()
{
    seedAdmissions();
    // The three-day period is needed to take in E of the 12th and D of the 14th. Both ways of
    // splitting the total must add up to 5: 2 new and 3 old (B, D and E, which have no admType),
    // and 1 ER, 1 OPD and 3 direct.
    const report::SourceResult r = run(reports::SourceName::DailyAdmission, db(), {QStringLiteral("pDate")},
                                       {QStringLiteral("12/12/2026-12/14/2026")});
    // E from the ER, D from the OPD, A B C direct; A and C new; A a PhilHealth member; C a newborn.
    const QMap<QString, int> expected{{QStringLiteral("Admissions"), 5}, {QStringLiteral("New"), 2},
                                      {QStringLiteral("Old"), 3},        {QStringLiteral("ER"), 1},
                                      {QStringLiteral("OPD"), 1},        {QStringLiteral("Direct"), 3},
                                      {QStringLiteral("PhilHealth"), 1}, {QStringLiteral("Newborns"), 1}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(r.values.value(it.key()).toInt() == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + r.values.value(it.key()).toString()));
}

void tst_reportsources::confidentialNameIsMaskedAndKeepsItsPlace()
{
    seedAdmissions();
    const report::RowSet rows = Patient_Data::sp_Adm_DailyAdmission(db(), kDay, kDay);
    // A and B were admitted the same minute: by admission number, whatever the names.
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")).mid(0, 2),
             (QStringList{m_id.value(QStringLiteral("A")), m_id.value(QStringLiteral("B"))}));
    // Each part of the name keeps its first letter and gets a star for every other one: ABAD gives
    // A*** and LUZ gives L**. Row 1 is known to be B from the comparison just above.
    QCOMPARE(rows.value(1, QStringLiteral("PatientName")).toString(), QStringLiteral("A***, L**"));
    // Only the name is hidden; age and sex stay readable. Born 05/05/1990, B is 36 on the day.
    QCOMPARE(rows.value(1, QStringLiteral("AgeSex")).toString(), QStringLiteral("36/F"));
}

void tst_reportsources::seedLogs()
{
    seed::clerk(db(), QStringLiteral("1002"), QStringLiteral("second2026"), {.lastName = "REYES", .firstName = "JOSE"});
    // The log number is written out here and not taken from the counter, so the tests can refer to
    // the logs as 1 to 4.
    const QString sql = QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                       "LogOutDate, Remarks, Workstation) VALUES (?, ?, ?, ?, ?, 'WS-01')");
    // An invalid date and time passed through toDb serves as the missing log-out, which marks a
    // session still open.
    const QVariant open = db::toDb(QDateTime());
    // From 07:00 to 15:30 on 12/10, which gives the expected duration of 8:30.
    db::exec(db(), sql,
             {1, QStringLiteral("1001"), db::toDb(at(kDay.addDays(-3), 7)), db::toDb(at(kDay.addDays(-3), 15, 30)),
              QStringLiteral("LogIn: 000101 Admitted; ")});
    db::exec(db(), sql,
             {2, QStringLiteral("1002"), db::toDb(at(kDay.addDays(-2), 8)), db::toDb(at(kDay.addDays(-2), 9, 5)),
              QStringLiteral("LogIn: ")});
    db::exec(db(), sql, {3, QStringLiteral("1001"), db::toDb(at(kDay, 7)), open, QStringLiteral("LogIn: ")});
    // X999 has no clerk record, so the reports have no name to show. The session runs from 22:00
    // on the 12th to 06:01 on the 13th, 8 hours and 1 minute over midnight.
    db::exec(db(), sql,
             {4, QStringLiteral("X999"), db::toDb(at(kDay.addDays(-1), 22)), db::toDb(at(kDay, 6, 1)),
              QStringLiteral("LogIn: ")});
}

void tst_reportsources::userLogsByPrintOption_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("headerLine");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QList<qint64>>("logs"); // in print order: by user, the newest first
    // User 1001 comes first with log 3 (12/13) before log 1 (12/10), then 1002 with log 2, then
    // X999 with log 4. Log 4 is newer than 1 and 2 yet stands last, since the user counts before
    // the time.
    QTest::newRow("3: every row") << "3"
                                  << ""
                                  << ""
                                  << "All users" << true << QList<qint64>{3, 1, 2, 4};
    QTest::newRow("1: one user") << "1"
                                 << "1001"
                                 << ""
                                 << "User: 1001 - SANTOS, MARIA" << true << QList<qint64>{3, 1};
    // A blank user must not turn into all users: the list is empty, and both halves of the header
    // label are blank.
    QTest::newRow("1: a blank user finds nobody") << "1"
                                                  << ""
                                                  << ""
                                                  << "User:  - " << true << QList<qint64>{};
    // With no clerk record, the number stands in for the name, and the logs are still found.
    QTest::newRow("1: a user not on file") << "1"
                                           << "X999"
                                           << ""
                                           << "User: X999 - X999" << true << QList<qint64>{4};
    // Here the value is a log number and not a user, and the report is a single log without
    // grouping.
    QTest::newRow("2: one row") << "2"
                                << "2"
                                << ""
                                << "Log No. 2" << false << QList<qint64>{2};
    // Text that is not a number finds nothing and raises no message; the header repeats it as
    // typed.
    QTest::newRow("2: not a log number") << "2"
                                         << "two"
                                         << ""
                                         << "Log No. two" << false << QList<qint64>{};
    QTest::newRow("an unknown option") << "4"
                                       << "1001"
                                       << "Invalid print option"
                                       << "" << false << QList<qint64>{};
    QTest::newRow("no option") << ""
                               << ""
                               << "Invalid print option"
                               << "" << false << QList<qint64>{};
}

void tst_reportsources::userLogsByPrintOption()
{
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, headerLine);
    QFETCH(bool, grouped);
    QFETCH(QList<qint64>, logs);
    seedLogs();
    const report::SourceResult r =
        run(reports::SourceName::UserLogs, db(),
            {QStringLiteral("pMode"), QStringLiteral("pValue"), QStringLiteral("pUnused")}, {mode, value, QString()});
    QCOMPARE(r.message, message);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), headerLine);
    if (!message.isEmpty())
        return;
    QCOMPARE(r.values.value(QStringLiteral("Grouped")).toBool(), grouped);
    QCOMPARE(r.values.value(QStringLiteral("Single")).toBool(), !grouped);
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    QList<qint64> found;
    for (int i = 0; i < rows.rows.size(); ++i)
        found << rows.value(i, QStringLiteral("LogSequence")).toLongLong();
    // The logs are gathered as numbers in row order, so this checks the order along with the
    // contents.
    QCOMPARE(found, logs);
    QCOMPARE(r.values.value(QStringLiteral("Logs")).toInt(), logs.size());
}

void tst_reportsources::userLogRowShowsOpenAndDuration()
{
    seedLogs();
    // Only pMode gets a value and pValue is left without one, which must be enough for option 3.
    const report::SourceResult r = run(reports::SourceName::UserLogs, db(),
                                       {QStringLiteral("pMode"), QStringLiteral("pValue")}, {QStringLiteral("3")});
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // Finds a row by its log number and not by position, so these checks do not depend on the
    // print order.
    const auto cell = [&rows](qint64 log, const char* column) {
        return rows.value(rowWhere(rows, QStringLiteral("LogSequence"), QString::number(log)), QLatin1String(column));
    };
    QCOMPARE(cell(1, "LogOut").toString(), QStringLiteral("12/10/2026 03:30 PM"));
    QCOMPARE(cell(1, "Duration").toString(), QStringLiteral("8:30"));
    QCOMPARE(cell(1, "UserLabel").toString(), QStringLiteral("1001 - SANTOS, MARIA"));
    QCOMPARE(cell(1, "Remarks").toString(), QStringLiteral("LogIn: 000101 Admitted; "));
    QCOMPARE(cell(3, "LogOut").toString(), QStringLiteral("OPEN"));
    // A session still open has no end to measure to, so its duration is blank and not the time up
    // to now.
    QCOMPARE(cell(3, "Duration").toString(), QString());
    QCOMPARE(cell(4, "Duration").toString(), QStringLiteral("8:01")); // across midnight
    QCOMPARE(cell(4, "UserLabel").toString(), QStringLiteral("X999 - X999"));
}

// The patient's admissions: K1 discharged, owing 2,500.00 (and 1,000.00 of doctors' fees); K2
// confined, owing only a doctor's fee of 800.00; K3 discharged, paid. Another patient owes too.
void tst_reportsources::seedAccounts()
{
    const QSqlDatabase d = db();
    m_hospNum = seed::patient(d, {.lastName = "SANTOS", .firstName = "ERNESTO"});
    // An invalid discharge date leaves the patient confined, as with K2. The number is both stored
    // by name and returned, because the billing lines need it at once.
    auto admitted = [&](const QString& name, const QDateTime& adm, const QDateTime& dcr) {
        const QString id = seed::admit(d, m_hospNum, {}, {.admDate = adm});
        if (dcr.isValid())
            seed::discharge(d, id, dcr);
        m_id.insert(name, id);
        return id;
    };
    const QString k1 = admitted(QStringLiteral("K1"), at(QDate(2026, 11, 1), 9), at(QDate(2026, 11, 5), 10));
    // K1 worked out: charges 4000.00 + 1000.50 = 5000.50, less payments of 2000.00 and deposits of
    // 500.50, leaves 2500.00. The doctor's fee of 1000.00 is kept apart and brings it to 3500.00
    // when included.
    seed::billingLine(d, k1, QStringLiteral("D"), QStringLiteral("4000.00"), {.revenueId = "RM"});
    seed::billingLine(d, k1, QStringLiteral("D"), QStringLiteral("1000.50"), {.revenueId = "PH", .drug = true});
    seed::billingLine(d, k1, QStringLiteral("P"), QStringLiteral("1000.00"), {.revenueId = "MD"});
    seed::billingLine(d, k1, QStringLiteral("C"), QStringLiteral("-2000.00"), {.revenueId = "PY"});
    seed::billingLine(d, k1, QStringLiteral("C"), QStringLiteral("-500.50"), {.revenueId = "DE"});
    // A zero amount under lower-case codes: whatever is done with those letters, K1's figures must
    // remain the sums above.
    seed::billingLine(d, k1, QStringLiteral("c"), QStringLiteral("-0.00"), {.revenueId = "ds"});
    const QString k2 = admitted(QStringLiteral("K2"), at(kDay.addDays(-3), 9), {});
    seed::billingLine(d, k2, QStringLiteral("P"), QStringLiteral("800.00"), {.revenueId = "MD"});
    const QString k3 = admitted(QStringLiteral("K3"), at(QDate(2026, 6, 1), 9), at(QDate(2026, 6, 3), 10));
    seed::billingLine(d, k3, QStringLiteral("D"), QStringLiteral("1500.00"), {.revenueId = "RM"});
    seed::billingLine(d, k3, QStringLiteral("C"), QStringLiteral("-1500.00"), {.revenueId = "PY"});
    // Owes 900.00 under another hospital number. If the statement did not keep to its patient,
    // this admission would appear in the list and in the total.
    const QString other = seed::admit(d, seed::patient(d), {}, {.admDate = at(QDate(2026, 10, 1), 9)});
    seed::billingLine(d, other, QStringLiteral("D"), QStringLiteral("900.00"), {.revenueId = "RM"});
}

void tst_reportsources::unpaidAccounts_data()
{
    QTest::addColumn<QString>("idNum"); // a fixture name, or empty for every admission
    QTest::addColumn<QString>("withPF");
    QTest::addColumn<QStringList>("admissions");
    QTest::addColumn<QStringList>("balances");
    QTest::addColumn<double>("total");
    QTest::newRow("without the fees, as the window passes")
        << ""
        << "false" << QStringList{"K1"} << QStringList{"2500"} << 2500.0;
    // K1 with its fee is 2500 + 1000 = 3500, and K2 joins with 800, for a total of 4300.
    QTest::newRow("with the fees") << ""
                                   << "true" << QStringList{"K1", "K2"} << QStringList{"3500", "800"} << 4300.0;
    // The value also has a blank on each side, so the source has to ignore surrounding spaces as
    // well as letter case.
    QTest::newRow("with the fees, any letter case")
        << ""
        << " TRUE " << QStringList{"K1", "K2"} << QStringList{"3500", "800"} << 4300.0;
    // Naming an admission does not force it into the list: without the fees K2 owes nothing, so it
    // is left out.
    QTest::newRow("one admission owing only fees, without them") << "K2"
                                                                 << "false" << QStringList{} << QStringList{} << 0.0;
    QTest::newRow("one admission owing only fees, with them")
        << "K2"
        << "true" << QStringList{"K2"} << QStringList{"800"} << 800.0;
    QTest::newRow("a paid admission") << "K3"
                                      << "true" << QStringList{} << QStringList{} << 0.0;
}

void tst_reportsources::unpaidAccounts()
{
    QFETCH(QString, idNum);
    QFETCH(QString, withPF);
    QFETCH(QStringList, admissions);
    QFETCH(QStringList, balances);
    QFETCH(double, total);
    seedAccounts();
    // An empty pIDNum asks for every admission of the patient, a filled one for that admission
    // alone.
    const report::SourceResult r = run(reports::SourceName::ConfinementBalances, db(),
                                       {QStringLiteral("pHospNum"), QStringLiteral("pIDNum"), QStringLiteral("pWithPF"),
                                        QStringLiteral("pName"), QStringLiteral("pAddress")},
                                       {m_hospNum, idNum.isEmpty() ? QString() : m_id.value(idNum), withPF,
                                        QStringLiteral("SANTOS, ERNESTO"), QString()});
    QCOMPARE(r.message, QString());
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    QStringList expected;
    for (const QString& name : admissions)
        expected << m_id.value(name);
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")), expected);
    QCOMPARE(columnOf(rows, QStringLiteral("Balance")), balances);
    QCOMPARE(r.values.value(QStringLiteral("TotalBalance")).toDouble(), total);
    QCOMPARE(r.values.value(QStringLiteral("NoBalance")).toBool(), admissions.isEmpty());
    const int k1 = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(QStringLiteral("K1")));
    // K1 is absent from the rows that ask for K2 or K3; whether it should be there has already
    // been checked by the list comparison.
    if (k1 >= 0) {
        // The fees are shown whether or not they are in the balance.
        QCOMPARE(rows.value(k1, QStringLiteral("Charges")).toDouble(), 5000.5);
        QCOMPARE(rows.value(k1, QStringLiteral("PF")).toDouble(), 1000.0);
        // The credit lines were entered as negative amounts, yet the statement shows deposits and
        // payments as positive figures.
        QCOMPARE(rows.value(k1, QStringLiteral("Deposits")).toDouble(), 500.5);
        QCOMPARE(rows.value(k1, QStringLiteral("Payments")).toDouble(), 2000.0);
        QCOMPARE(rows.value(k1, QStringLiteral("DcrDateText")).toString(), QStringLiteral("11/05/2026"));
    }
    const int k2 = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(QStringLiteral("K2")));
    if (k2 >= 0)
        QCOMPARE(rows.value(k2, QStringLiteral("DcrDateText")).toString(), QStringLiteral("CONFINED"));
}

void tst_reportsources::accountFiguresAreTheAccountStatus()
{
    seedAccounts();
    // accountFigures is handed the database, while clsAccountStatus is given none here, so the
    // sign-in comes before the first use of it.
    signIn(*m_db, QStringLiteral("1001"), QStringLiteral("admit2026"));
    // Takes a query that selects the admissions, with its bound value, and returns the figures of
    // all of them in one hash keyed by admission number. The account class below works them out
    // one admission at a time.
    const QHash<QString, census::AccountFigures> figures = census::accountFigures(
        db(), {QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE P.HospNum = ?"), {m_hospNum}});
    for (const QString& name : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}) {
        // A new object for each admission, so that no total is carried over from the one before.
        clsAccountStatus account;
        QVERIFY(account.ComputeDebitCreditAndBalance(m_id.value(name), true));
        const census::AccountFigures f = figures.value(m_id.value(name));
        QCOMPARE(f.charges, account.DebitWithoutMedicalFees());
        QCOMPARE(f.pf, account.MedicalFeeTotal());
        QCOMPARE(f.deposits, account.Deposit());
        QCOMPARE(f.payments, account.Payment());
        // The plain balance leaves the doctors' fees out and balanceWithPF adds them: 2500 and
        // 3500 for K1, 0 and 800 for K2, 0 and 0 for K3.
        QCOMPARE(f.balance, account.BalanceWithoutMedicalFees());
        QCOMPARE(f.balanceWithPF(), account.BalanceWithMedicalFees());
    }
}

void tst_reportsources::demoDayHasAdmissionsAndLogIns()
{
    if (usingPostgres())
        QSKIP("The program's demo is a SQLite database.");
    // Declared before the connection so that it is destroyed after it: the demo's file is closed
    // by the time the directory is deleted.
    QTemporaryDir dir;
    // This test reads the demo's own database and not m_db, and its dates follow demo::Today, not
    // kDay.
    auto demoDb = db::Connection::open(demo::ensureSqliteDemo(dir.filePath(QStringLiteral("demo")), demo::Today));
    const QSqlDatabase d = demoDb->database();
    // The demo's day has its admissions: four, in its first hour.
    const report::SourceResult admissions =
        run(reports::SourceName::DailyAdmission, d, {QStringLiteral("pDate")}, {census::dateText(demo::Today)});
    QCOMPARE(admissions.sets.value(QStringLiteral("rows")).rows.size(), 4);
    // A week of two shifts a day, every one closed before the demo's day.
    const report::SourceResult logs = run(reports::SourceName::UserLogs, d,
                                          {QStringLiteral("pMode"), QStringLiteral("pValue")}, {QStringLiteral("3")});
    const report::RowSet rows = logs.sets.value(QStringLiteral("rows"));
    QCOMPARE(rows.rows.size(), 14);
    QVERIFY(!columnOf(rows, QStringLiteral("LogOut")).contains(QStringLiteral("OPEN")));
    // The remarks are joined into one text, so this asks for an admission noted in at least one
    // log, not in each.
    QVERIFY(columnOf(rows, QStringLiteral("Remarks")).join(QString()).contains(QStringLiteral(" Admitted; ")));
    // The clerk's next log-in follows them.
    QCOMPARE(db::nextNumber(d, db::Counter::LogSequence), qint64(15));
}

// Supplies the program's main. The class is declared in a .cpp file, so its moc output has to be
// included at the end, after the class is known.
QTEST_MAIN(tst_reportsources)
#include "tst_reportsources.moc"
