// The administration windows' rules on a real database: the rights read with the log-in's own
// reading, a save that keeps what the window does not list and runs in one transaction, two
// administrators at once; the user log's filters and order, its date form and its print requests.

#include "Seed.h"
#include "TestDb.h"

#include "admin/rules/AdminTexts.h"
#include "admin/rules/UserLogRules.h"
#include "admin/rules/UserRightsRules.h"
#include "mainwindow/rules/UserRights.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Both employees are seeded before each test. Several expected rows spell the clerk's code out,
// such as the user filter " 2002 " and the code prefix "20", so changing kClerk means changing
// those rows too.
const QString kAdmin = QStringLiteral("1001");
const QString kClerk = QStringLiteral("2002");

// A status of "I" makes the right inactive, which keeps it out of what LoadRightsCatalogue
// returns.
void catalogue(const QSqlDatabase& db, const QString& id, const QString& description, const QString& status = "A")
{
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) "
                               "VALUES (?, ?, ?)"),
                {id, description, status});
}

// The caller picks the log number, so expected lists can name rows by it. Without a valid out the
// log-out date is stored as NULL, a session still open. The employee needs no record of his own:
// some tests log in "9999", whom nobody seeds.
void logIn(const QSqlDatabase& db, qint64 seq, const QString& employee, const QDateTime& in,
           const QDateTime& out = {}, const QString& remarks = {})
{
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                               "LogOutDate, Remarks, Workstation) VALUES (?, ?, ?, ?, ?, 'WS-01')"),
                {seq, employee, db::toDb(in), out.isValid() ? db::toDb(out) : QVariant(), remarks});
}

// Keeps the order of the result, so a single comparison with the expected list checks both which
// rows were found and how they are sorted.
QStringList sequences(const QList<admin::UserLogRow>& rows)
{
    QStringList out;
    for (const admin::UserLogRow& r : rows)
        out << r.logSequence;
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of its _data
// function, so every row starts on a new TestDb and may alter data or even the schema without
// touching the next one.
class tst_adminrules : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Valid only between init() and cleanup(), since m_db is empty outside them.
    QSqlDatabase db() const { return m_db->db(); }

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }
    void tickedRights_data();
    void tickedRights();
    void rightsText();
    void saveKeepsWhatTheWindowDoesNotList();
    void saveNeedsAnEmployee_data();
    void saveNeedsAnEmployee();
    void failedSaveLeavesNothing();
    void twoAdministratorsAtOnce();
    void searchAdmUsers_data();
    void searchAdmUsers();
    void logFilters_data();
    void logFilters();
    void logRowShowsItsNameAndDates();
    void logDateText_data();
    void logDateText();
    void printRequests_data();
    void printRequests();
};

void tst_adminrules::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Tests rely on starting without rows of their own kind: saveNeedsAnEmployee counts no rights
    // rows at all, and logFilters expects exactly the six log rows it adds.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The administrator keeps the default name of seed::clerk. The search test depends on it,
    // because its "all, by name" row expects him after REYES.
    seed::clerk(db(), kAdmin, QStringLiteral("admit2026"), {.allowSettings = true});
    seed::clerk(db(), kClerk, QStringLiteral("clerk2026"), {.lastName = "REYES", .firstName = "ANA"});
}

// Each row gives the stored text, the IDs the window lists and the IDs it must tick. The outcome
// is the listed IDs that occur in the text as whole items, in the order of the list.
void tst_adminrules::tickedRights_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("ticked");
    const QStringList ids{"1", "3", "5", "12"};
    QTest::newRow("each right after its separator") << "|1|3|12" << ids << QStringList{"1", "3", "12"};
    QTest::newRow("a separator at the end") << "|1|3|" << ids << QStringList{"1", "3"};
    QTest::newRow("no leading separator: the first right counts too") << "1|3" << ids << QStringList{"1", "3"};
    QTest::newRow("three-digit rights") << "|120|3" << QStringList{"3", "12", "120"} << QStringList{"3", "120"};
    // Guards against a plain substring search, which would find "12" inside "|112".
    QTest::newRow("twelve is not one hundred and twelve") << "|112" << ids << QStringList{};
    // The blanks around 5 are dropped before comparing, while "04" matches none of the listed IDs.
    QTest::newRow("blanks around a right") << "| 5 |04" << ids << QStringList{"5"};
    QTest::newRow("a lone separator") << "|" << ids << QStringList{};
    QTest::newRow("nothing stored") << "" << ids << QStringList{};
    QTest::newRow("a right the list lacks") << "|7|3" << ids << QStringList{"3"};
    // The stored text has 12 before 1, but the ticks follow the window's list and come out as 1,
    // 12.
    QTest::newRow("in list order, not stored order") << "|12|1" << ids << QStringList{"1", "12"};
}

// Each stored text is read twice, by the window's parser and by the log-in's reader, so that the
// two cannot drift apart in what they make of odd separators and blanks.
void tst_adminrules::tickedRights()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, ticked);
    QCOMPARE(admin::tickedRights(stored, shown), ticked);
    // What the window ticks is what the log-in reads from the same text.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, stored, kAdmin);
    // Only items the window lists are collected, since the stored text may hold others, such as 7
    // in "|7|3". The comparison below runs one way: every ticked right must be among those read,
    // while an extra one read would not fail the test.
    QStringList read;
    for (const QString& item : Patient_Data::SavedUserRightItems(db(), kClerk))
        if (shown.contains(item.trimmed()))
            read << item.trimmed();
    for (const QString& id : ticked)
        QVERIFY2(read.contains(id), qPrintable(id));
}

// A separator goes before each ID and none after the last. An empty list gives an empty text, not
// a lone separator.
void tst_adminrules::rightsText()
{
    QCOMPARE(admin::rightsText({}), QString());
    QCOMPARE(admin::rightsText({"1", "3", "12"}), QStringLiteral("|1|3|12"));
}

// The save may only change rights the window showed. Here 3 is shown and unticked, so it goes; 1
// is shown and ticked, so it is added; 2 (inactive) and 25 (not in the catalogue) were not shown,
// so they stay. "|2|3|25" therefore becomes "|1|2|25".
void tst_adminrules::saveKeepsWhatTheWindowDoesNotList()
{
    catalogue(db(), "1", "New Admission");
    catalogue(db(), "2", "Discharge Watcher / Non - Patient", "I");
    catalogue(db(), "3", "Edit Patient Info");
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|2|3|25"), kAdmin);
    const QList<admin::CatalogueRight> listed = admin::LoadRightsCatalogue(db());
    QCOMPARE(listed.size(), 2); // the inactive right is not offered
    const admin::RightsSaveResult r =
        admin::SaveUserRights(db(), {.employeeID = kClerk, .shownIDs = {"1", "3"}, .tickedIDs = {"1"}, .savedBy = kAdmin});
    QCOMPARE(r.outcome, admin::RightsSaveOutcome::Saved);
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|1|2|25"));
    // The first save was also made by kAdmin, so this checks that the column still names him after
    // the second.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT UpdatedBy FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ?"),
                        {kClerk})
                 .toString(),
             kAdmin);
    // At the next start the employee holds the ticked right and keeps the inactive one.
    QCOMPARE(userrights::ReadUserRights(db(), kClerk), (QSet<int>{1, 2}));
}

void tst_adminrules::saveNeedsAnEmployee_data()
{
    QTest::addColumn<QString>("employee");
    QTest::newRow("none") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

// An empty code and one made only of blanks are refused alike, with an outcome rather than an
// exception.
void tst_adminrules::saveNeedsAnEmployee()
{
    QFETCH(QString, employee);
    const admin::RightsSaveResult r =
        admin::SaveUserRights(db(), {.employeeID = employee, .shownIDs = {"1"}, .tickedIDs = {"1"}, .savedBy = kAdmin});
    QCOMPARE(r.outcome, admin::RightsSaveOutcome::NoEmployee);
    // Counts the whole table instead of one employee's rows, so a row stored under a blank code
    // would be noticed as well.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmUserRights")).toInt(), 0);
}

void tst_adminrules::failedSaveLeavesNothing()
{
    // Has to come before the column is renamed, because this write needs the column too. It leaves
    // "|3" as the state the failed save must preserve.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), kAdmin);
    // The write fails after the read: the column it writes is gone.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmUserRights RENAME COLUMN UpdatedOn TO ChangedOn"));
    bool failed = false;
    try {
        admin::SaveUserRights(db(), {.employeeID = kClerk, .shownIDs = {"1", "3"}, .tickedIDs = {"1"}, .savedBy = kAdmin});
    } catch (const std::exception&) {
        failed = true;
    }
    QVERIFY(failed);
    // A depth of 0 shows that the exception closed the transaction on its way out. Were it still
    // open, later work on this connection would run inside it.
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|3"));
}

void tst_adminrules::twoAdministratorsAtOnce()
{
    catalogue(db(), "1", "New Admission");
    catalogue(db(), "3", "Edit Patient Info");
    // init() seeds only two employees, and each worker needs one of his own to save.
    seed::clerk(db(), "3003", "clerk2026");
    // Two administrators save two employees at the same time.
    const QStringList failures = onTwoWorkstations(*m_db, [](const QSqlDatabase& c, int worker) {
        // The workers differ in both employee and ticked right, so a save that mixed up the two
        // would show in the stored texts: "|1" belongs to kClerk and "|3" to 3003.
        admin::SaveUserRights(c, {.employeeID = worker == 0 ? kClerk : QStringLiteral("3003"),
                                  .shownIDs = {"1", "3"},
                                  .tickedIDs = {worker == 0 ? QStringLiteral("1") : QStringLiteral("3")},
                                  .savedBy = kAdmin});
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|1"));
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), "3003"), QStringLiteral("|3"));
    // One administrator has the list open while the other's workstation stores a right this list
    // lacks: the save keeps it, read again inside its transaction.
    auto other = m_db->openAnother();
    // Written over a second connection after the first part left kClerk with "|1". The save that
    // follows shows 1 and 3 and ticks 3, so 1 is dropped, 3 is added and the unlisted 25 survives,
    // giving "|3|25".
    Patient_Data::sp_Adm_SaveUserRights(other->database(), kClerk, QStringLiteral("|1|25"), kAdmin);
    admin::SaveUserRights(db(), {.employeeID = kClerk, .shownIDs = {"1", "3"}, .tickedIDs = {"3"}, .savedBy = kAdmin});
    // Read through the other connection, which sees the new text only once the save has committed.
    QCOMPARE(Patient_Data::SavedUserRightsText(other->database(), kClerk), QStringLiteral("|3|25"));
}

void tst_adminrules::searchAdmUsers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The order is by name, not by code: CRUZ (4004), REYES (2002), then the administrator.
    QTest::newRow("all, by name") << "" << QStringList{"4004", kClerk, kAdmin};
    QTest::newRow("code prefix") << "20" << QStringList{kClerk};
    QTest::newRow("last name, any case") << "rey" << QStringList{kClerk};
    QTest::newRow("first name") << "PEDRO" << QStringList{"4004"};
    // Used as a LIKE wildcard, the percent sign would match every employee. Finding nobody proves
    // it is taken literally.
    QTest::newRow("a wildcard stands for itself") << "%" << QStringList{};
    QTest::newRow("an inactive employee is not found") << "5005" << QStringList{};
    // No seeded name contains this text, so the point is that the quote neither breaks the
    // statement nor matches anything.
    QTest::newRow("a quote is a letter") << "O'" << QStringList{};
}

void tst_adminrules::searchAdmUsers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    seed::clerk(db(), "4004", "x", {.lastName = "CRUZ", .firstName = "PEDRO"});
    seed::clerk(db(), "5005", "x", {.lastName = "GONE", .status = "I"});
    QStringList codes;
    const QList<Patient_Data::AdmUser> users = Patient_Data::sp_Adm_SearchAdmUsers(db(), "1", text);
    for (const Patient_Data::AdmUser& u : users)
        codes << u.employeeID;
    QCOMPARE(codes, found);
    // This name has no trailing blank, unlike the user log's "REYES, ANA ", which
    // logRowShowsItsNameAndDates expects.
    if (!found.isEmpty() && found.first() == kClerk)
        QCOMPARE(users.first().name, QStringLiteral("REYES, ANA"));
}

void tst_adminrules::logFilters_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("found");
    const QDate start(2026, 3, 8), end(2026, 3, 15);
    // Both days count in full: row 2 at 00:00:00 on the 8th and row 5 at 23:59:59 on the 15th are
    // found, while rows 1 and 6, each one second outside the range, are not.
    QTest::newRow("the default week, from its first moment to its last, newest first")
        << "" << true << start << end << QStringList{"5", "4", "3", "2"};
    // The user ID is trimmed before it is compared. Row 6 is also this clerk's, but the date
    // filter leaves it out.
    QTest::newRow("one user") << " 2002 " << true << start << end << QStringList{"4", "2"};
    QTest::newRow("blanks do not filter by user") << "   " << true << start << end << QStringList{"5", "4", "3", "2"};
    QTest::newRow("without the date filter, the whole log") << "" << false << start << end
                                                            << QStringList{"6", "5", "4", "3", "2", "1"};
    QTest::newRow("without the date filter, one user's whole log")
        << "2002" << false << start << end << QStringList{"6", "4", "2"};
    QTest::newRow("a start after the end lists nothing") << "" << true << end << start << QStringList{};
    QTest::newRow("a quote in the user ID is only text") << "20'02" << false << start << end << QStringList{};
}

void tst_adminrules::logFilters()
{
    QFETCH(QString, user);
    QFETCH(bool, byDate);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, found);
    // Numbers rise with the log-in time, so newest first reads as descending numbers in the
    // expected lists. Rows 1, 2, 5 and 6 sit right at the edges of the range.
    logIn(db(), 1, kAdmin, QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
    logIn(db(), 2, kClerk, QDateTime(QDate(2026, 3, 8), QTime(0, 0, 0)));
    logIn(db(), 3, kAdmin, QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
    logIn(db(), 4, kClerk, QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
    logIn(db(), 5, "9999", QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59)));
    logIn(db(), 6, kClerk, QDateTime(QDate(2026, 3, 16), QTime(0, 0, 0)));
    QCOMPARE(sequences(admin::SearchUserLog(db(), {.userID = user, .byLogDate = byDate, .start = start, .end = end})),
             found);
}

void tst_adminrules::logRowShowsItsNameAndDates()
{
    logIn(db(), 7, kClerk, QDateTime(QDate(2026, 3, 8), QTime(9, 5)), QDateTime(QDate(2026, 3, 8), QTime(17, 30)),
          QStringLiteral("LogIn:\nAdmitted 000123"));
    logIn(db(), 8, "9999", QDateTime(QDate(2026, 3, 9), QTime(13, 0)));
    const QList<admin::UserLogRow> rows =
        admin::SearchUserLog(db(), {.byLogDate = true, .start = QDate(2026, 3, 8), .end = QDate(2026, 3, 9)});
    // The newest row comes first, so index 0 is log 8 and index 1 is log 7.
    QCOMPARE(rows.size(), 2);
    // The name keeps a blank after the comma and another after the first name even when nothing
    // follows. That gives the trailing blank here and a comma with two blanks for an employee
    // without a record.
    QCOMPARE(rows.at(1).name, QStringLiteral("REYES, ANA "));
    QCOMPARE(rows.at(1).loginDate, QStringLiteral("Mar  8 2026  9:05AM"));
    QCOMPARE(rows.at(1).logoutDate, QStringLiteral("Mar  8 2026  5:30PM"));
    QCOMPARE(rows.at(1).remarks, QStringLiteral("LogIn:\nAdmitted 000123"));
    QCOMPARE(rows.at(0).name, QStringLiteral(",  ")); // no employee record
    QCOMPARE(rows.at(0).logoutDate, QString());
    // The detail of one row, by its log number.
    const Patient_Data::UserLogDetail d = Patient_Data::sp_Adm_Search_User(db(), "2", "7", "");
    QVERIFY(d.found);
    QCOMPARE(d.employeeID, kClerk);
    QCOMPARE(d.name, QStringLiteral("REYES, ANA "));
    QCOMPARE(d.remarks, QStringLiteral("LogIn:\nAdmitted 000123"));
    // The log number must match as a whole: 70 does not find row 7, and neither does a 7 followed
    // by a quote.
    QVERIFY(!Patient_Data::sp_Adm_Search_User(db(), "2", "70", "").found);
    QVERIFY(!Patient_Data::sp_Adm_Search_User(db(), "2", "7'", "").found);
}

void tst_adminrules::logDateText_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    // Day and hour each fill two places, padded with a blank, which is why two blanks stand before
    // the 8 and before the 9.
    QTest::newRow("morning, one-digit day and hour") << QDateTime(QDate(2026, 3, 8), QTime(9, 5)) << "Mar  8 2026  9:05AM";
    QTest::newRow("noon") << QDateTime(QDate(2026, 12, 15), QTime(12, 0)) << "Dec 15 2026 12:00PM";
    // In the 12-hour form the hour 0 is written as 12 with AM, just as noon is 12 with PM.
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 31), QTime(0, 7)) << "Jan 31 2026 12:07AM";
    // Seconds are cut off, not rounded: 23:59:59 stays 11:59PM and does not move on to the next
    // day.
    QTest::newRow("evening") << QDateTime(QDate(2026, 10, 1), QTime(23, 59, 59)) << "Oct  1 2026 11:59PM";
    QTest::newRow("none") << QDateTime() << "";
}

void tst_adminrules::logDateText()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(admin::logDateText(when), text);
}

void tst_adminrules::printRequests_data()
{
    // The option travels as an int, which Qt Test can hold without registering the enum, and is
    // cast back to LogPrint in the test.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("userBox");
    QTest::addColumn<QString>("current"); // "-": no current row
    QTest::addColumn<QString>("refusal"); // "-": not refused
    QTest::addColumn<QVariantList>("params");
    using admin::LogPrint;
    QTest::newRow("all users") << int(LogPrint::All) << "" << "-" << "-" << QVariantList{"3", "", ""};
    QTest::newRow("one user, trimmed") << int(LogPrint::User) << " 2002 " << "-" << "-"
                                       << QVariantList{"1", "2002", ""};
    // Only a box that is really empty is refused. Blanks pass that check and are trimmed
    // afterwards, so the request goes out with an empty user.
    QTest::newRow("one user of blanks passes") << int(LogPrint::User) << "   " << "-" << "-" << QVariantList{"1", "", ""};
    QTest::newRow("one user, box empty") << int(LogPrint::User) << "" << "17" << admin::Text::UserIdBlank
                                         << QVariantList{};
    QTest::newRow("the chosen row with the user box empty") << int(LogPrint::Selected) << "" << "17" << "-"
                                                            << QVariantList{"2", "17", ""};
    QTest::newRow("the chosen row, not the typed user") << int(LogPrint::Selected) << "2002" << "17" << "-"
                                                        << QVariantList{"2", "17", ""};
    QTest::newRow("no row chosen") << int(LogPrint::Selected) << "2002" << "-" << admin::Text::NoUserChosen
                                   << QVariantList{};
    // Refused with an empty message, which is why "-" rather than an empty text marks the rows
    // that are not refused.
    QTest::newRow("no option") << int(LogPrint::None) << "2002" << "17" << "" << QVariantList{};
}

void tst_adminrules::printRequests()
{
    QFETCH(int, option);
    QFETCH(QString, userBox);
    QFETCH(QString, current);
    QFETCH(QString, refusal);
    QFETCH(QVariantList, params);
    // A null pointer stands for no current row. The user box does not matter for the chosen row,
    // and the current row does not matter for the user option.
    const admin::LogPrintRequest r =
        admin::logPrintRequest(admin::LogPrint(option), userBox, current == u"-" ? nullptr : &current);
    QCOMPARE(r.refused, refusal != u"-");
    // The text is compared only for a refusal, since otherwise the column holds just the "-"
    // marker. The parameters are compared in both cases and must be empty when refused.
    if (r.refused)
        QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.params, params);
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_adminrules)
#include "tst_adminrules.moc"
