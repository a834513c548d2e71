// The definitions in the repository's reports/ folder, read and prepared on a small hospital: each
// gives its title, page, header lines, groups and closing counts, and the one body line of
// parameters it cannot use.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "reports/ReportSources.h"

#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

// Checks report definitions at two depths: what a loaded file declares, and what document comes
// out when it is prepared on seeded rows. The sources are registered once for the whole run, while
// the database is set up before each data row and let go after it, so a row leans on the seeding
// in init and not on the rows before it. The expected counts in prepared_data are worked out from
// that seeding, so changing an admission, a log or a billing line in init changes them too. The
// seeded dates around the report day, the pinned clock and the time given to the engine all derive
// from kDay.
const QDate kDay(2026, 12, 13);

// Minutes and seconds default to zero, so at(d, 0) is the exact midnight that opens day d.
QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

} // namespace

class tst_reportdefinitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyDefinitionLoads_data();
    void everyDefinitionLoads();
    void prepared_data();
    void prepared();

private:
    // Dereferences m_db, so it may be called only between init and cleanup.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    QString m_hospNum; // the patient of the statement of unpaid accounts
};

void tst_reportdefinitions::initTestCase()
{
    initTestEnvironment();
    // The registry is emptied first, so the run starts from exactly what registerSources puts in.
    report::clearSources();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
}

// Admissions on 12/12 (from the ER), 12/13 (a newborn at 08:00, a new patient at 09:00), 12/14 00:00;
// two clerks' log-ins; a patient owing 2,500.00 on a discharged stay.
void tst_reportdefinitions::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Pinned before the seeding, so nothing that asks this clock depends on the day the test is
    // run.
    db::setClockOverride([] { return at(kDay, 16); });
    const QSqlDatabase d = db();
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("second2026"), {.lastName = "REYES", .firstName = "JOSE"});
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    // The visit is seeded before the admission that refers to it by ER-2026-1; that link is what
    // the period report counts as "ER: 1".
    seed::outPatientVisit(d, QStringLiteral("ER-2026-1"), QStringLiteral("000900"), {.erNum = "ER-0001"});
    seed::admit(d, seed::patient(d), {}, {.admDate = at(kDay.addDays(-1), 10), .opdIDNum = "ER-2026-1"});
    // Born and admitted on the report day under service 13, this is the one admission behind "Of
    // which newborns: 1".
    seed::admit(d, seed::patient(d, {.birthDate = kDay}), {},
                {.admDate = at(kDay, 8), .service = "13", .admType = "N"});
    seed::admit(d, seed::patient(d), {}, {.admDate = at(kDay, 9), .admType = "N"});
    // Midnight is the edge case: this admission must stay out of the 12/13 report and open the
    // 12/14 group of the period report.
    seed::admit(d, seed::patient(d), {}, {.admDate = at(kDay.addDays(1), 0)});

    const QString log = QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                       "LogOutDate, Remarks) VALUES (?, ?, ?, ?, 'LogIn: ')");
    db::exec(d, log,
             {1, QStringLiteral("1001"), db::toDb(at(kDay.addDays(-1), 7)), db::toDb(at(kDay.addDays(-1), 15))});
    db::exec(d, log,
             {2, QStringLiteral("1002"), db::toDb(at(kDay.addDays(-1), 15)), db::toDb(at(kDay.addDays(-1), 23))});
    // A log-in with no log-out time; it still counts, giving user 1001 two logs (1 and 3) and
    // three in all.
    db::exec(d, log, {3, QStringLiteral("1001"), db::toDb(at(kDay, 7)), db::toDb(QDateTime())});

    m_hospNum = seed::patient(d, {.lastName = "SANTOS", .firstName = "ERNESTO"});
    const QString owing = seed::admit(d, m_hospNum, {}, {.admDate = at(QDate(2026, 11, 1), 9)});
    seed::discharge(d, owing, at(QDate(2026, 11, 5), 10));
    seed::billingLine(d, owing, QStringLiteral("D"), QStringLiteral("4500.00"), {.revenueId = "RM"});
    // The credit is stored negative but printed as 2,000.00: 4,500.00 less 2,000.00 leaves the
    // 2,500.00 owing.
    seed::billingLine(d, owing, QStringLiteral("C"), QStringLiteral("-2000.00"), {.revenueId = "PY"});
}

void tst_reportdefinitions::cleanup()
{
    // An empty function takes the pinned clock away, so it does not outlast the test that set it.
    db::setClockOverride({});
    m_db.reset();
}

void tst_reportdefinitions::everyDefinitionLoads_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("source");
    // How many parameters the definition declares; 1, 3 and 5 are also the lengths of the lists
    // that prepared_data passes to these reports.
    QTest::addColumn<int>("params");
    QTest::newRow("daily admission list") << "DailyAdmissionList.rpt"
                                          << "sp_Adm_DailyAdmission" << 1;
    QTest::newRow("user logs") << "listuserlogs.rpt"
                               << "listuserlogs" << 3;
    QTest::newRow("unpaid accounts") << "ConfinementBalances.rpt"
                                     << "ConfinementBalances" << 5;
}

void tst_reportdefinitions::everyDefinitionLoads()
{
    QFETCH(QString, report);
    QFETCH(QString, source);
    QFETCH(int, params);
    // The fetched variable report does not get in the way of the namespace: before :: C++ looks up
    // only namespaces and types.
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    QCOMPARE(def.source, source);
    QCOMPARE(def.params.size(), params);
}

void tst_reportdefinitions::prepared_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params"); // "@patient" stands for the statement's patient
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<int>("details");
    QTest::addColumn<QStringList>("texts"); // the printed lines beside the details, in order

    // Both 12/13 admissions are seeded with type N and without a visit, hence two new, none old
    // and two direct.
    const QStringList dayFooter{"Total admissions: 2", "New: 2    Old: 0", "ER: 0    OPD: 0    Direct: 2",
                                "PhilHealth: 0", "Of which newborns: 1"};
    QTest::newRow("admissions of a day") << "DailyAdmissionList.rpt" << QVariantList{"12/13/2026"}
                                         << "DAILY ADMISSION LIST" << true << QStringList{"Date: 12/13/2026"} << "Time"
                                         << 2 << dayFooter;
    // The groups add up as 1 + 2 + 1 = 4. The two admissions seeded without a type are counted as
    // old, and the one tied to the ER visit leaves three direct.
    QTest::newRow("admissions of a period: a group a day")
        << "DailyAdmissionList.rpt" << QVariantList{"12/12/2026-12/14/2026"} << "DAILY ADMISSION LIST" << true
        << QStringList{"Period: 12/12/2026 to 12/14/2026"} << "Date/Time" << 4
        << QStringList{"12/12/2026 Saturday", "Admissions: 1",       "12/13/2026 Sunday",
                       "Admissions: 2",       "12/14/2026 Monday",   "Admissions: 1",
                       "Total admissions: 4", "New: 2    Old: 2",    "ER: 1    OPD: 0    Direct: 3",
                       "PhilHealth: 0",       "Of which newborns: 1"};
    // The header repeats the text as it was given, and there is no table at all: the first heading
    // is empty and the message stands alone.
    QTest::newRow("admissions: an unreadable date")
        << "DailyAdmissionList.rpt" << QVariantList{"12/32/2026"} << "DAILY ADMISSION LIST" << true
        << QStringList{"Date: 12/32/2026"} << "" << 0 << QStringList{"Invalid report date"};
    // The first parameter chooses the listing: 3 lists all users, 1 the user in the second
    // parameter, 2 the single log whose number is there.
    QTest::newRow("user logs: all, by user")
        << "listuserlogs.rpt" << QVariantList{"3", "", ""} << "USER LOGS" << false << QStringList{"All users"}
        << "Log #" << 3
        << QStringList{"1001 - SANTOS, MARIA", "Logs: 2", "1002 - REYES, JOSE", "Logs: 1", "Total logs: 3"};
    QTest::newRow("user logs: one user") << "listuserlogs.rpt" << QVariantList{"1", "1002", ""} << "USER LOGS" << false
                                         << QStringList{"User: 1002 - REYES, JOSE"} << "Log #" << 1
                                         << QStringList{"1002 - REYES, JOSE", "Logs: 1", "Total logs: 1"};
    QTest::newRow("user logs: one row") << "listuserlogs.rpt" << QVariantList{"2", "3", ""} << "USER LOGS" << false
                                        << QStringList{"Log No. 3"} << "Log #" << 1 << QStringList{"Total logs: 1"};
    QTest::newRow("user logs: an unknown option")
        << "listuserlogs.rpt" << QVariantList{"5", "", ""} << "USER LOGS" << false << QStringList{} << "" << 0
        << QStringList{"Invalid print option"};
    // In the total line the cells are joined by "|", so the run of bars after "Total" stands for
    // columns left blank.
    QTest::newRow("unpaid accounts") << "ConfinementBalances.rpt"
                                     << QVariantList{"@patient", "", "false", "SANTOS, ERNESTO", "12 MABINI ST."}
                                     << "STATEMENT OF UNPAID ACCOUNTS" << false
                                     << QStringList{"SANTOS, ERNESTO", "12 MABINI ST.", "Hospital No. @patient"}
                                     << "Adm.#" << 1
                                     << QStringList{"Total|||4,500.00|0.00|0.00|2,000.00|2,500.00",
                                                    "Total unpaid balance: 2,500.00"};
    // With nothing to list the table keeps its headings, unlike the invalid-option case, and the
    // empty address leaves no blank header line.
    QTest::newRow("unpaid accounts: none")
        << "ConfinementBalances.rpt" << QVariantList{"000999", "", "false", "CRUZ, ANA", ""}
        << "STATEMENT OF UNPAID ACCOUNTS" << false << QStringList{"CRUZ, ANA", "Hospital No. 000999"} << "Adm.#" << 0
        << QStringList{"No unpaid balance."};
}

void tst_reportdefinitions::prepared()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QStringList, headerLines);
    QFETCH(QString, firstHeading);
    QFETCH(int, details);
    QFETCH(QStringList, texts);
    // The hospital number exists only once init has seeded the patient, which is after the data
    // rows are built, so the placeholder is replaced here.
    for (QVariant& p : params)
        if (p.toString() == u"@patient")
            p = m_hospNum;
    headerLines.replaceInStrings(QStringLiteral("@patient"), m_hospNum);

    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::PrepareInput in;
    in.db = db();
    // The statement is prepared against the billing database, the other reports against the
    // patient one.
    in.database = report == u"ConfinementBalances.rpt" ? QStringLiteral("Billing") : QStringLiteral("Patient_Data");
    in.reportName = report;
    in.params = params;
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = at(kDay, 16);
    const report::Document doc = report::prepare(def, in);

    QCOMPARE(doc.title, title);
    QCOMPARE(doc.page.landscape, landscape);
    QVERIFY(doc.standardHeader);
    QVERIFY(doc.standardFooter);
    QCOMPARE(doc.headerLines, headerLines);
    // value(0) yields an empty string when the document has no table, which is what the two
    // invalid-input rows expect.
    QCOMPARE(firstHeadings(doc).value(0), firstHeading);
    QCOMPARE(records(doc), details);
    QCOMPARE(printedTexts(doc), texts);
}

QTEST_MAIN(tst_reportdefinitions)
#include "tst_reportdefinitions.moc"
