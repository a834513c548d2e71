// The update log: its search (filters as bound values, the end date's whole day, the program that
// wrote a row, at most 500 rows), the window frmUserUpdate (grid, remarks, status bar, New Search) and
// its two ways in: the main window's User Updates and the admission form's "Update History...". A
// confidential patient's rows are masked for a clerk without View Patient Info: the name, the spellings
// of the names in the change lines, a watcher's name in a revocation's row, a revoked admission's rows
// and the rows of his earlier stays.
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "mainwindow/frmMainNew.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserUpdateLog.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmUserUpdate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace testsupport;

namespace {

// init() seeds this user and signs him in, and most tests log their rows under him; 3002 just
// supplies a second name.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");

// Writes a log row straight into the table, so a test chooses the time, user and program itself.
// Neither the patient nor the user is checked here, which lets a test log rows for numbers that
// have no record. The default module is in mixed case on purpose of the searches below: they ask
// for QUORVANDE and must still find Quorvande.
void logRow(const QSqlDatabase& d, const QString& hospNum, const QString& idNum, const QDateTime& when,
            const QString& user, const QString& remarks, const QString& module = QStringLiteral("Quorvande"))
{
    db::exec(
        d,
        QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate "
                       "(Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {hospNum, idNum, db::toDb(when), user, remarks, module, QStringLiteral("1.0.0")});
}

// A moment in December 2026. Tests that use it must set or clear the window's start date, which is
// filled with the current day; otherwise what they find would depend on the day they run.
QDateTime at(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// The remarks stand for the rows: tests give each row its own text and compare the list. The order
// is kept, so such a comparison checks the sorting too.
QStringList remarksOf(const QList<userupdatelog::Row>& rows)
{
    QStringList out;
    for (const userupdatelog::Row& r : rows)
        out << r.remarks;
    return out;
}

} // namespace

// Each test, and each data row of a test, gets a new database from init() and gives it back in
// cleanup(). Tests either call userupdatelog directly or drive the windows through their child
// widgets, found by object name. Message boxes go to a scripted stand-by that records them, so a
// test can compare their texts or check that none came up. Windows a test opens are entered in
// m_windows or m_main, from which cleanup() destroys them.
class tst_userupdates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void search_data();
    void search();
    void atMost500Rows();
    void modulesThatWroteRows();
    void dateTexts_data();
    void dateTexts();
    void transactionDateInTheLogsStyle_data();
    void transactionDateInTheLogsStyle();

    void windowListsTheRowsAndTheirRemarks();
    void windowReportsADateThatIsNotADate();
    void newSearchLeavesOnlyThePatientAndTheDates();
    void patientWindowIsReusedAndSearchesAtOnce();
    void userUpdatesOfTheMainWindow();
    void updateHistoryOfTheAdmissionForm_data();
    void updateHistoryOfTheAdmissionForm();
    void confidentialRowsAreMasked_data();
    void confidentialRowsAreMasked();
    void windowShowsAConfidentialPatientsChangesMasked();

private:
    // Valid after init() has made the database. The two tests that return early there have none
    // and must not call this.
    QSqlDatabase db() const { return m_db->db(); }
    // Like db(), this needs the object init() makes; it is null in the tests of plain texts.
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // The confidential patients of the masking tests, by what happened to them, with their admission.
    struct Seeded {
        // For the earlier stay, idNum is the discharged admission the log row belongs to, not the
        // confidential one that followed.
        QString hospNum, idNum;
    };
    QHash<QString, Seeded> seedConfidentialPatients();

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Guarded pointers, because a window can be destroyed before cleanup() reaches it, for example
    // along with the main window that owns it. The entry is null then, and deleting null does
    // nothing.
    QList<QPointer<frmUserUpdate>> m_windows;
    QPointer<frmMainNew> m_main;
    // Hospital number of REYES, ANA CRUZ, the patient seeded by init(). In a new database it comes
    // out as 000001, which search() checks before relying on it.
    QString m_reyes;
};

// Builds the surroundings in the order they depend on each other: the database, the recorder for
// message boxes, the hospital, the clerk, and last the sign-in with that clerk's code. Qt Test
// calls this before each data row, so rows logged for one case are not there for the next.
void tst_userupdates::init()
{
    // The texts of the date boxes and of the grid need no database.
    const QByteArray test = QTest::currentTestFunction();
    if (test == "dateTexts" || test == "transactionDateInTheLogsStyle")
        return;
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.lastName = "SANTOS", .firstName = "MARIA"});
    // A second user who only has to be named (no log-in).
    db::exec(db(),
             QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)"),
             {QStringLiteral("3002"), QStringLiteral("BAUTISTA"), QStringLiteral("RAMON")});
    // The middle name is given so that the grid's full form, REYES, ANA CRUZ, can be checked.
    m_reyes = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ"});
    modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
}

// Takes things down in the reverse sense of their use: the forms first, then the state they share,
// then the box recorder, and the database last. It also runs after the tests that init() left
// without a database, where the pointers are null and nothing is deleted.
void tst_userupdates::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // A log window opened from the main window's menu is its child and is destroyed here. Its
    // entry in m_windows turns null, so the loop below does not delete it twice.
    delete m_main.data();
    // Carries out deletions still queued by deleteLater() now, while the database and the shared
    // state exist, instead of during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    for (const QPointer<frmUserUpdate>& w : m_windows)
        delete w.data();
    m_windows.clear();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// The rows r1 to r5 are logged by search(). By time they are r1 (the 10th, 9:00), r2 (the 13th,
// midnight), r5 (the 13th, 10:00), r3 (the 13th, 23:59:59) and r4 (the 14th, 8:00). Each expected
// list is in this order, oldest first.
void tst_userupdates::search_data()
{
    QTest::addColumn<userupdatelog::Filter>("filter");
    QTest::addColumn<QStringList>("found");
    const QStringList all{"r1", "r2", "r5", "r3", "r4"};
    // ALL and an empty module mean the same: no restriction by program.
    QTest::newRow("no filter, every program") << userupdatelog::Filter{.module = "ALL"} << all;
    QTest::newRow("no filter, no module") << userupdatelog::Filter{} << all;
    // r5 drops out because it was logged by ER; the other four are stored as Quorvande and match
    // regardless of case.
    QTest::newRow("this program's rows") << userupdatelog::Filter{.module = "QUORVANDE"}
                                         << QStringList{"r1", "r2", "r3", "r4"};
    QTest::newRow("another program, any letter case") << userupdatelog::Filter{.module = "er"} << QStringList{"r5"};
    QTest::newRow("hospital number") << userupdatelog::Filter{.hospNum = "000001"} << QStringList{"r1", "r2", "r3"};
    // The number is compared as given. The trailing blank is not trimmed, so it matches nothing.
    QTest::newRow("hospital number with a trailing blank")
        << userupdatelog::Filter{.hospNum = "000001 "} << QStringList{};
    QTest::newRow("admission number") << userupdatelog::Filter{.idNum = "A2"} << QStringList{"r2", "r3"};
    QTest::newRow("user") << userupdatelog::Filter{.userID = "3002"} << QStringList{"r2"};
    // If the text were pasted into the statement, the OR would make the condition true and return
    // rows. As a bound value it is just a number no patient has.
    QTest::newRow("a quote is a letter like any other")
        << userupdatelog::Filter{.hospNum = "000001' OR '1'='1"} << QStringList{};
    QTest::newRow("a quote in the admission number and the user")
        << userupdatelog::Filter{.idNum = "A2' OR '1'='1", .userID = "3002' OR '1'='1"} << QStringList{};
    QTest::newRow("a quote in the program") << userupdatelog::Filter{.module = "QUORVANDE' OR '1'='1"} << QStringList{};
    // The start is inclusive: r2, at exactly 00:00:00 on the 13th, is found, while r1 of the 10th
    // is not.
    QTest::newRow("start date, from its midnight")
        << userupdatelog::Filter{.startDate = "12/13/2026"} << QStringList{"r2", "r5", "r3", "r4"};
    // With a time the start moves into the day. r5, at exactly 10:00, is still in; r2 at midnight
    // is out.
    QTest::newRow("start date with a time")
        << userupdatelog::Filter{.startDate = "12/13/2026 10:00"} << QStringList{"r5", "r3", "r4"};
    // Without a time the end reaches to the end of the day, so r3 at 23:59:59 counts and r4 of the
    // 14th does not.
    QTest::newRow("end date takes in its whole day")
        << userupdatelog::Filter{.endDate = "12/13/2026"} << QStringList{"r1", "r2", "r5", "r3"};
    // A time given with the end date switches the whole-day rule off: r5 at 10:00 is the last row
    // in, and r3, later that day, is out.
    QTest::newRow("end date with a time ends there")
        << userupdatelog::Filter{.endDate = "12/13/2026 10:00 AM"} << QStringList{"r1", "r2", "r5"};
    QTest::newRow("one day") << userupdatelog::Filter{.startDate = "2026-12-13", .endDate = "2026-12-13"}
                             << QStringList{"r2", "r5", "r3"};
    // The filters are combined with AND. r1 fails on the admission and the date, r2 on the user,
    // r4 and r5 on the patient, which leaves r3.
    QTest::newRow("everything at once") << userupdatelog::Filter{.hospNum = "000001",
                                                                 .idNum = "A2",
                                                                 .userID = "3001",
                                                                 .startDate = "12/13/2026",
                                                                 .endDate = "12/13/2026",
                                                                 .module = "QUORVANDE"}
                                        << QStringList{"r3"};
}

// Logs five rows for two patients and compares what one filter finds.
void tst_userupdates::search()
{
    QFETCH(userupdatelog::Filter, filter);
    QFETCH(QStringList, found);
    const QString other = seed::patient(db(), {.lastName = "SANTOS", .firstName = "PEDRO"});
    // The table holds the number as a literal, because Qt Test calls the data function before
    // init(), when m_reyes is not yet set.
    QCOMPARE(m_reyes, QStringLiteral("000001"));
    logRow(db(), m_reyes, QStringLiteral("A1"), at(10, 9), kClerk, QStringLiteral("r1"));
    logRow(db(), m_reyes, QStringLiteral("A2"), at(13, 0), QStringLiteral("3002"), QStringLiteral("r2"));
    logRow(db(), m_reyes, QStringLiteral("A2"), at(13, 23, 59, 59), kClerk, QStringLiteral("r3"));
    logRow(db(), other, QStringLiteral("B1"), at(14, 8), kClerk, QStringLiteral("r4"));
    // Logged last although its time lies between r2 and r3. Its place in the expected lists
    // therefore shows sorting by time, not by insertion.
    logRow(db(), other, QStringLiteral("B1"), at(13, 10), kClerk, QStringLiteral("r5"), QStringLiteral("ER"));
    QCOMPARE(remarksOf(userupdatelog::Search(db(), filter)), found);
}

// Logs one row more than the limit, a second apart, and checks which one is lost. The rows are
// numbered 0 to 500; the search keeps 0 to 499, so it is the newest that falls away.
void tst_userupdates::atMost500Rows()
{
    {
        // One transaction covers the 501 inserts. It is committed, and its scope closed, before
        // the search reads the rows.
        db::Transaction tx(db());
        for (int i = 0; i < 501; ++i)
            logRow(db(), m_reyes, QStringLiteral("A1"), at(1, 8).addSecs(i), kClerk, QString::number(i));
        tx.commit();
    }
    const QList<userupdatelog::Row> rows = userupdatelog::Search(db(), {});
    QCOMPARE(rows.size(), userupdatelog::MaxRows);
    QCOMPARE(rows.first().remarks, QStringLiteral("0"));
    QCOMPARE(rows.last().remarks, QStringLiteral("499"));

    auto* w = new frmUserUpdate();
    m_windows << w;
    // The box starts with the current day, which would filter rows dated December 1, 2026 by the
    // day the test runs.
    w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->clear();
    w->Load_Grid();
    // The status bar counts the rows listed, so it says 500 although 501 are stored.
    QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("grdLog"))->rowCount(), 500);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnlRecords"))->text(), QStringLiteral("Total Records: 500"));
}

// Checks the list of programs and the order in which the window offers them.
void tst_userupdates::modulesThatWroteRows()
{
    QCOMPARE(userupdatelog::Modules(db()), QStringList{});
    logRow(db(), m_reyes, QStringLiteral("A1"), at(1, 8), kClerk, QStringLiteral("x"));
    logRow(db(), m_reyes, QStringLiteral("A1"), at(1, 9), kClerk, QStringLiteral("x"), QStringLiteral(" billing "));
    logRow(db(), m_reyes, QStringLiteral("A1"), at(1, 9), kClerk, QStringLiteral("x"), QStringLiteral("ER"));
    logRow(db(), m_reyes, QStringLiteral("A1"), at(1, 9), kClerk, QStringLiteral("x"), QString());
    // Names are trimmed, put in capitals and sorted, and a row without a module adds none: \"
    // billing \" becomes BILLING, and the four rows give three names.
    QCOMPARE(userupdatelog::Modules(db()), (QStringList{"BILLING", "ER", "QUORVANDE"}));

    // The window offers this program first (chosen), then the others, then every program.
    auto* w = new frmUserUpdate();
    m_windows << w;
    const auto* modules = w->findChild<QComboBox*>(QStringLiteral("cboModule"));
    QStringList items;
    for (int i = 0; i < modules->count(); ++i)
        items << modules->itemText(i);
    // QUORVANDE would come last by the alphabet but is moved to the front. ALL is not a name from
    // the log; the window adds it at the end.
    QCOMPARE(items, (QStringList{"QUORVANDE", "BILLING", "ER", "ALL"}));
    QCOMPARE(modules->currentText(), QStringLiteral("QUORVANDE"));
}

// Texts a clerk may type in a date box, with the moment they stand for. Without a time the moment
// is midnight and hasTime is false, which is how a search tells a whole day from a point in time.
void tst_userupdates::dateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("when"); // invalid: not a date
    QTest::addColumn<bool>("hasTime");
    QTest::newRow("mm/dd/yyyy") << "12/13/2026" << at(13, 0) << false;
    QTest::newRow("m/d/yyyy") << "1/5/2026" << QDateTime(QDate(2026, 1, 5), QTime(0, 0)) << false;
    QTest::newRow("blanks around") << "  12/13/2026 " << at(13, 0) << false;
    QTest::newRow("ISO day") << "2026-12-13" << at(13, 0) << false;
    QTest::newRow("month name") << "Dec 13 2026" << at(13, 0) << false;
    QTest::newRow("24-hour time") << "12/13/2026 14:30" << at(13, 14, 30) << true;
    QTest::newRow("seconds") << "12/13/2026 14:30:15" << at(13, 14, 30, 15) << true;
    QTest::newRow("PM") << "12/13/2026 2:30 PM" << at(13, 14, 30) << true;
    // The blank before am may be missing, and 12 am is hour 0: 12:05am is five past midnight.
    QTest::newRow("am, run on") << "12/13/2026 12:05am" << at(13, 0, 5) << true;
    // An impossible day is refused, not rolled over into March.
    QTest::newRow("no such day") << "02/30/2026" << QDateTime() << false;
    // 13 cannot be a month. The parser does not swap day and month to make the text fit.
    QTest::newRow("day first") << "13/12/2026" << QDateTime() << false;
    QTest::newRow("words") << "yesterday" << QDateTime() << false;
    QTest::newRow("empty") << "" << QDateTime() << false;
}

void tst_userupdates::dateTexts()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, when);
    QFETCH(bool, hasTime);
    // Starts as the opposite of what is expected, so the comparison passes just when ParseDateText
    // has set the flag itself.
    bool timeGiven = !hasTime;
    const std::optional<QDateTime> parsed = userupdatelog::ParseDateText(text, &timeGiven);
    QCOMPARE(parsed.has_value(), when.isValid());
    // For a text that is not a date, neither the moment nor the flag is compared.
    if (parsed) {
        QCOMPARE(*parsed, when);
        QCOMPARE(timeGiven, hasTime);
    }
}

// The log's style pads day and hour to two places with a blank, puts a colon before the three
// digits of the milliseconds and runs AM or PM on. The 1st at 9:05:07 and 30 ms thus has two
// blanks before the 1 and two before the 9, and ends in 07:030AM.
void tst_userupdates::transactionDateInTheLogsStyle_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7, 30)) << "Dec  1 2026  9:05:07:030AM";
    // Hour 0 is written as 12 AM and, in the next row, hour 12 as 12 PM.
    QTest::newRow("midnight") << at(13, 0) << "Dec 13 2026 12:00:00:000AM";
    QTest::newRow("noon") << at(13, 12) << "Dec 13 2026 12:00:00:000PM";
    QTest::newRow("evening") << QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59, 999)) << "Mar 14 2026 11:59:59:999PM";
    // An invalid moment gives an empty text instead of a made-up date.
    QTest::newRow("none") << QDateTime() << "";
}

void tst_userupdates::transactionDateInTheLogsStyle()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(userupdatelog::FormatTransDate(when), text);
}

// Follows the window from opening to closing: its first state, a search with Enter, the grid's
// columns, the remarks of the chosen row, a search without result and Exit.
void tst_userupdates::windowListsTheRowsAndTheirRemarks()
{
    logRow(db(), m_reyes, QStringLiteral("A1"), at(10, 9, 15), kClerk,
           QStringLiteral("CellNum from `0917` to `0918`\nTelNum from `` to `8711`\n"));
    logRow(db(), m_reyes, QStringLiteral("A1"), at(11, 14), QStringLiteral("3002"), QStringLiteral("second"));
    // Neither the patient 999999 nor the user 9999 has a record. The row must be listed all the
    // same, so looking up the names may not drop it.
    logRow(db(), QStringLiteral("999999"), QStringLiteral("Z1"), at(12, 8), QStringLiteral("9999"),
           QStringLiteral("nobody's"));

    auto* w = new frmUserUpdate();
    m_windows << w;
    QCOMPARE(w->windowTitle(), QStringLiteral("User Updates"));
    auto* start = w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"));
    QCOMPARE(start->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtEndDate"))->text().isEmpty());
    auto* search = w->findChild<QPushButton*>(QStringLiteral("cmdSearch"));
    QCOMPARE(search->text(), QStringLiteral("&Search"));
    QVERIFY(search->isDefault());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // Replaces the current day, so that the three rows of December 10 to 12 fall in the range.
    start->setText(QStringLiteral("12/01/2026"));
    QTest::keyClick(start, Qt::Key_Return); // Enter runs the search
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdLog"));
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Hosp. No.", "Adm. No.", "Patient Name", "Transaction Date", "User Name", "Remarks",
                                   "Module", "Version"}));
    // The remarks can run over several lines, so their column stays hidden and the box below the
    // grid shows them for the current row.
    QVERIFY(grid->isColumnHidden(5));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(0, 0)->text(), m_reyes);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("A1"));
    // Patients are named last name first with a comma, users first name first without one, as in
    // MARIA SANTOS below.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("REYES, ANA CRUZ"));
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("Dec 10 2026  9:15:00:000AM"));
    QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("MARIA SANTOS"));
    QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("Quorvande"));
    QCOMPARE(grid->item(0, 7)->text(), QStringLiteral("1.0.0"));
    QCOMPARE(grid->item(1, 4)->text(), QStringLiteral("RAMON BAUTISTA"));
    QVERIFY(grid->item(2, 2)->text().isEmpty()); // no master record, no user of that code
    QVERIFY(grid->item(2, 4)->text().isEmpty());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnlRecords"))->text(), QStringLiteral("Total Records: 3"));
    auto* changes = w->findChild<QTextEdit*>(QStringLiteral("txtChanges"));
    // No row has been clicked yet: the search itself brings up the remarks of the first row.
    QCOMPARE(changes->toPlainText(), QStringLiteral("CellNum from `0917` to `0918`\nTelNum from `` to `8711`\n"));
    // Making another row current is enough to change the remarks; no new search is needed.
    grid->setCurrentCell(1, 0);
    QCOMPARE(changes->toPlainText(), QStringLiteral("second"));

    // A search that finds nothing empties the grid and the remarks.
    w->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("7777"));
    search->click();
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(changes->toPlainText().isEmpty());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnlRecords"))->text(), QStringLiteral("Total Records: 0"));
    // Finding nothing is not reported in a message box; the emptied grid and the count of 0 say
    // it.
    QVERIFY(boxes().shown.empty());

    // Exit closes it.
    w->findChild<QPushButton*>(QStringLiteral("Exit"))->click();
    QTRY_VERIFY(!w || !w->isVisible());
}

// A valid search fills the grid first, so that the test can tell a list left alone from one
// emptied by the refused date.
void tst_userupdates::windowReportsADateThatIsNotADate()
{
    logRow(db(), m_reyes, QStringLiteral("A1"), at(10, 9), kClerk, QStringLiteral("r1"));
    auto* w = new frmUserUpdate();
    m_windows << w;
    w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->setText(QStringLiteral("12/01/2026"));
    w->Load_Grid();
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdLog"));
    QCOMPARE(grid->rowCount(), 1);
    w->findChild<QLineEdit*>(QStringLiteral("txtEndDate"))->setText(QStringLiteral("12/45/2026"));
    w->Load_Grid();
    // Said in the clerk's words, not as an application error; what the list showed stays.
    QCOMPARE(boxes().texts(), QStringList{userupdatelog::NotADateText(QStringLiteral("end date"),
                                                                      QStringLiteral("12/45/2026"))});
    // The comparison above uses the program's own function for the text. This one spells the
    // sentence out, so a change of wording shows.
    QCOMPARE(boxes().shown.at(0).text,
             QStringLiteral("The end date \"12/45/2026\" is not a date. Type it as mm/dd/yyyy."));
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Warning);
    QCOMPARE(grid->rowCount(), 1);
    // Empties the record, so the count after the next search covers that search alone.
    boxes().shown.clear();
    w->findChild<QLineEdit*>(QStringLiteral("txtEndDate"))->setText(QStringLiteral("yesterday"));
    w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->setText(QStringLiteral("12/01/2026"));
    // One box comes up for this search too, and the row from the first search is still listed.
    w->Load_Grid();
    QCOMPARE(boxes().texts().size(), 1);
    QCOMPARE(grid->rowCount(), 1);
}

// Fills all the boxes and finds a row, then checks what New Search clears, locks and keeps.
void tst_userupdates::newSearchLeavesOnlyThePatientAndTheDates()
{
    logRow(db(), m_reyes, QStringLiteral("A1"), at(10, 9), kClerk, QStringLiteral("r1"));
    auto* w = new frmUserUpdate();
    m_windows << w;
    auto box = [w](const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    box("txtHospNum")->setText(m_reyes);
    box("txtIDNum")->setText(QStringLiteral("A1"));
    box("txtUserID")->setText(kClerk);
    box("txtStartDate")->setText(QStringLiteral("12/01/2026"));
    box("txtEndDate")->setText(QStringLiteral("12/31/2026"));
    w->Load_Grid();
    // One row has to be listed here, or the empty grid after New Search would prove nothing.
    QCOMPARE(w->rows().size(), 1);

    w->findChild<QPushButton*>(QStringLiteral("cmdNewSearch"))->click();
    for (const char* name : {"txtHospNum", "txtIDNum", "txtUserID"})
        QVERIFY2(box(name)->text().isEmpty(), name);
    // Just the hospital number stays open for typing. The other two boxes are disabled, and the
    // user's label turns grey as well, while the label of the hospital number stays white.
    QVERIFY(box("txtHospNum")->isEnabled());
    QVERIFY(!box("txtIDNum")->isEnabled());
    QVERIFY(!box("txtUserID")->isEnabled());
    QVERIFY(box("txtIDNum")->styleSheet().contains(QStringLiteral("#E0E0E0")));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblUserID"))->styleSheet().contains(QStringLiteral("#E0E0E0")));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblHospNum"))->styleSheet().contains(QStringLiteral("#FFFFFF")));
    QCOMPARE(box("txtStartDate")->text(), QStringLiteral("12/01/2026"));
    QCOMPARE(box("txtEndDate")->text(), QStringLiteral("12/31/2026"));
    // The click does not search. With the dates kept, a search would find r1 again, since December
    // 10 lies between the 1st and the 31st.
    QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("grdLog"))->rowCount(), 0);
    QVERIFY(w->findChild<QTextEdit*>(QStringLiteral("txtChanges"))->toPlainText().isEmpty());
}

void tst_userupdates::patientWindowIsReusedAndSearchesAtOnce()
{
    // Today's changes only: the start date is today.
    const QDateTime now = QDateTime::currentDateTime();
    logRow(db(), m_reyes, QStringLiteral("A1"), now.addDays(-3), kClerk, QStringLiteral("older"));
    // The first seconds of the day are within a search from today whatever the hour of the run,
    // and the seconds fix the order of the two rows.
    logRow(db(), m_reyes, QStringLiteral("A1"), QDateTime(now.date(), QTime(0, 0, 1)), kClerk, QStringLiteral("a1"));
    logRow(db(), m_reyes, QStringLiteral("A2"), QDateTime(now.date(), QTime(0, 0, 2)), kClerk, QStringLiteral("a2"));
    frmUserUpdate* w = frmUserUpdate::ShowForPatient(m_reyes, QStringLiteral("A1"));
    m_windows << w;
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    // Filled without a click on Search. The older row is cut off by the start date, a2 by the
    // admission number.
    QCOMPARE(remarksOf(w->rows()), QStringList{"a1"});

    // The next patient's history comes in the same window; without an admission number, every
    // admission of the patient.
    QCOMPARE(frmUserUpdate::ShowForPatient(m_reyes, QString()), w);
    QCOMPARE(remarksOf(w->rows()), (QStringList{"a1", "a2"}));
    // Without a start date the row from three days ago appears too, first because it is the
    // oldest.
    w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->clear();
    w->Load_Grid();
    QCOMPARE(remarksOf(w->rows()), (QStringList{"older", "a1", "a2"}));

    w->close();
    QTRY_VERIFY(!w || !w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmUserUpdate* again = frmUserUpdate::ShowForPatient(m_reyes, QStringLiteral("A2"));
    m_windows << again;
    QCOMPARE(remarksOf(again->rows()), QStringList{"a2"});
}

// Opens the log from the menu. Unlike ShowForPatient, this way leaves the filters empty, waits for
// the clerk to search and makes the window modal.
void tst_userupdates::userUpdatesOfTheMainWindow()
{
    modAdmitPatient::UserEmployeeCode = kClerk;
    frmMainNew* main = m_main = new frmMainNew();
    // Keeps the main window's timer from firing in the middle of the test.
    main->Timer1->stop();
    auto* item = main->findChild<QAction*>(QStringLiteral("mnuUserUpdates"));
    QCOMPARE(item->text(), QStringLiteral("User Updates"));
    QVERIFY(item->isEnabled()); // no right guards it
    logRow(db(), m_reyes, QStringLiteral("A1"), QDateTime::currentDateTime(), kClerk, QStringLiteral("today's"));
    item->trigger();
    // The log is found as a child of the main window, so it is destroyed with it.
    frmUserUpdate* log = main->findChild<frmUserUpdate*>();
    QVERIFY(log);
    m_windows << log;
    QVERIFY(log->isVisible());
    // Modal to the whole program, yet trigger() has already returned: the window is shown without
    // a loop of its own that would hold up the caller.
    QCOMPARE(log->windowModality(), Qt::ApplicationModal);
    // Without filters and without a search yet.
    for (const char* name : {"txtHospNum", "txtIDNum", "txtUserID", "txtEndDate"})
        QVERIFY2(log->findChild<QLineEdit*>(QString::fromLatin1(name))->text().isEmpty(), name);
    QCOMPARE(log->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->text(),
             QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // A row of today is in the log and fits the start date, so the empty grid shows that opening
    // did not search.
    QCOMPARE(log->findChild<QTableWidget*>(QStringLiteral("grdLog"))->rowCount(), 0);
    log->findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    QCOMPARE(remarksOf(log->rows()), QStringList{"today's"});
}

// The two ways of opening the form decide whether the log is limited to one admission.
void tst_userupdates::updateHistoryOfTheAdmissionForm_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("an admission edited: its changes") << true << QStringList{"this stay"};
    QTest::newRow("a new admission: every change of the patient") << false << QStringList{"last stay", "this stay"};
}

// Gives the patient a finished stay and a current one with changes in both, opens the form and
// follows its link to the log.
void tst_userupdates::updateHistoryOfTheAdmissionForm()
{
    QFETCH(bool, editing);
    QFETCH(QStringList, found);
    modAdmitPatient::UserEmployeeCode = kClerk;
    const QDateTime now = QDateTime::currentDateTime();
    const QString earlier = seed::admit(db(), m_reyes, {}, {.admDate = now.addDays(-40)});
    // The first stay is closed before the second admission is made.
    seed::discharge(db(), earlier, now.addDays(-35));
    const QString idNum = seed::admit(db(), m_reyes, {}, {.admDate = now.addDays(-1)});
    logRow(db(), m_reyes, earlier, QDateTime(now.date(), QTime(0, 0, 1)), kClerk, QStringLiteral("last stay"));
    logRow(db(), m_reyes, idNum, QDateTime(now.date(), QTime(0, 0, 2)), kClerk, QStringLiteral("this stay"));
    // Expected in neither case, because the log opens with today as its start date.
    logRow(db(), m_reyes, idNum, now.addDays(-2), kClerk, QStringLiteral("before today"));
    frmAdmitPatient* form = frmAdmitPatient::open(editing ? AdmissionOpening::edit(m_reyes, idNum)
                                                          : AdmissionOpening::knownPatient(m_reyes));
    QVERIFY(form);
    auto* history = form->findChild<QLabel*>(QStringLiteral("lblHistory"));
    QCOMPARE(history->text(), QStringLiteral("<a href=\"#\">Update History...</a>"));
    // Emits the label's signal directly, with the link's target as its argument, so the test need
    // not hit the link's text with the mouse.
    Q_EMIT history->linkActivated(QStringLiteral("#"));
    frmUserUpdate* log = nullptr;
    // The form does not hand out the window it opens, so it is looked up among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* u = qobject_cast<frmUserUpdate*>(w); u && u->isVisible())
            log = u;
    QVERIFY(log);
    m_windows << log;
    QVERIFY(!log->isModal());
    QCOMPARE(log->txtHospNum()->text(), m_reyes);
    // An edited admission fills in its number; a new one leaves the box empty, which brings in the
    // changes of both stays.
    QCOMPARE(log->txtIDNum()->text(), editing ? idNum : QString());
    QCOMPARE(remarksOf(log->rows()), found); // searched at once, from today
}

namespace {
// A change of the name as the admission form writes it: the old spelling, the new one (an apostrophe
// stored as a backquote), a guarantor's name and a field that names nobody.
const QString kNameChange = QStringLiteral("Updated LastName from `O'HARA` to `O`HARA`\r\n"
                                           "FirstName from `SEAN` to `SEAN PATRICK`\r\n"
                                           "GuarantorName from `O'HARA, MARY` to `O`HARA, MAIRE`\r\n"
                                           "TelNum from `` to `8711`\r\n");
} // namespace

// Seeds all three patients and returns them under the names that confidentialRowsAreMasked_data()
// uses in its patient column, so the two must be changed together.
QHash<QString, tst_userupdates::Seeded> tst_userupdates::seedConfidentialPatients()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    // Each reference taken from this hash is used up before the next entry is added. An insertion
    // can move the entries, and an older reference would then point nowhere.
    QHash<QString, Seeded> out;
    const QDateTime now = QDateTime::currentDateTime();
    // Renamed: O'HARA is O`HARA now, SEAN is SEAN PATRICK.
    Seeded& renamed = out[QStringLiteral("renamed")];
    // The record holds just the new spelling. The old one, O'HARA, stands in the log line alone,
    // so masking by the current name would miss it.
    renamed.hospNum = seed::patient(db(), {.lastName = "O`HARA", .firstName = "SEAN PATRICK"});
    renamed.idNum = seed::admit(db(), renamed.hospNum, QStringLiteral("101"), {.confidential = true});
    logRow(db(), renamed.hospNum, renamed.idNum, now.addDays(-1), kClerk, kNameChange);
    // Revoked, with the watcher who was staying with him.
    Seeded& revoked = out[QStringLiteral("revoked")];
    revoked.hospNum = seed::patient(db(), {.lastName = "AGUILAR", .firstName = "RAMON"});
    revoked.idNum = seed::admit(db(), revoked.hospNum, QStringLiteral("101"), {.confidential = true});
    // The watcher has to be there before the admission is revoked: the revocation itself logs that
    // she left the room, a row this function does not write.
    seed::watcher(db(), revoked.idNum, QStringLiteral("101"),
                  {.lastName = "AGUILAR", .firstName = "LUIS", .middleName = "SISON", .sex = "M"});
    Patient_Data::sp_Adm_RevokeAdmission(db(), revoked.idNum, kClerk, QStringLiteral("1.0.0"));
    // Dated a day ahead so that it sorts after the row the revocation has just logged.
    logRow(db(), revoked.hospNum, revoked.idNum, now.addDays(1), kClerk,
           QStringLiteral("Patient AGUILAR, RAMON with IDnum: %1 was revoked by MARIA SANTOS ").arg(revoked.idNum));
    // Confidential now, a row of his earlier stay, which was not.
    Seeded& earlier = out[QStringLiteral("earlier stay")];
    earlier.hospNum = seed::patient(db(), {.lastName = "DIAZ", .firstName = "DINA"});
    // Not confidential itself. The later admission is, and that has to be enough to mask the rows
    // of this one.
    earlier.idNum = seed::admit(db(), earlier.hospNum, QStringLiteral("101"), {.admDate = now.addDays(-30)});
    seed::discharge(db(), earlier.idNum, now.addDays(-25));
    seed::admit(db(), earlier.hospNum, QStringLiteral("101"), {.admDate = now.addDays(-2), .confidential = true});
    logRow(db(), earlier.hospNum, earlier.idNum, now.addDays(-25), kClerk,
           QStringLiteral("Discharge Patient: DIAZ,DINA with IDNum: %1 ").arg(earlier.idNum));
    return out;
}

// The mask keeps the first letter of a name and puts one star for each further letter; blanks,
// commas, apostrophes and backquotes stay. PATRICK belongs to the first name and so becomes seven
// stars, while the middle name SISON keeps its own initial: S****.
void tst_userupdates::confidentialRowsAreMasked_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<bool>("mayView");
    QTest::addColumn<QStringList>("shown"); // each row's name and remarks; %1 its admission number
    QTest::newRow("renamed, without View Patient Info")
        << "renamed" << false
        << QStringList{"O`****, S*** ******* | Updated LastName from `O'****` to `O`****`\r\n"
                       "FirstName from `S***` to `S*** *******`\r\n"
                       "GuarantorName from `O'****, M***` to `O`****, M****`\r\n"
                       "TelNum from `` to `8711`\r\n"};
    QTest::newRow("renamed, with it") << "renamed" << true
                                      << QStringList{QStringLiteral("O`HARA, SEAN PATRICK | ") + kNameChange};
    // Two rows are expected, the watcher's from the revocation and the one logged by hand. The
    // user who revoked, MARIA SANTOS, is not a patient's name and stays readable.
    QTest::newRow("revoked, without View Patient Info")
        << "revoked" << false
        << QStringList{"A******, R**** | Watcher A******, L*** S**** left room 101: admission %1 was revoked.",
                       "A******, R**** | Patient A******, R**** with IDnum: %1 was revoked by MARIA SANTOS "};
    QTest::newRow("revoked, with it")
        << "revoked" << true
        << QStringList{"AGUILAR, RAMON | Watcher AGUILAR, LUIS SISON left room 101: admission %1 was revoked.",
                       "AGUILAR, RAMON | Patient AGUILAR, RAMON with IDnum: %1 was revoked by MARIA SANTOS "};
    // The names are masked where they stand in the text, so the missing blank after the comma
    // stays missing.
    QTest::newRow("earlier stay, without View Patient Info")
        << "earlier stay" << false << QStringList{"D***, D*** | Discharge Patient: D***,D*** with IDNum: %1 "};
    QTest::newRow("earlier stay, with it")
        << "earlier stay" << true << QStringList{"DIAZ, DINA | Discharge Patient: DIAZ,DINA with IDNum: %1 "};
}

// Searches by one patient's number, once with and once without the right to see him, and compares
// name and remarks of each row found.
void tst_userupdates::confidentialRowsAreMasked()
{
    QFETCH(QString, patient);
    QFETCH(bool, mayView);
    QFETCH(QStringList, shown);
    const Seeded seeded = seedConfidentialPatients().value(patient);
    QStringList rows;
    // The right is passed in as an argument, so both cases run under the same signed-in clerk.
    for (const userupdatelog::Row& r : userupdatelog::Search(db(), {.hospNum = seeded.hospNum}, mayView)) {
        QCOMPARE(r.idNum, seeded.idNum);
        rows << r.patientName + QStringLiteral(" | ") + r.remarks;
    }
    // The admission number is known just after seeding, so the table carries %1 and it is filled
    // in here.
    QCOMPARE(rows, shown.replaceInStrings(QStringLiteral("%1"), seeded.idNum));
}

// The clerk logged in holds no View Patient Info: the grid's name and the changes below it are masked.
void tst_userupdates::windowShowsAConfidentialPatientsChangesMasked()
{
    const Seeded renamed = seedConfidentialPatients().value(QStringLiteral("renamed"));
    auto* w = new frmUserUpdate();
    m_windows << w;
    w->txtHospNum()->setText(renamed.hospNum);
    // The row was logged a day ago; the current day as start date would hide it.
    w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->clear();
    w->findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdLog"));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("O`****, S*** *******"));
    grid->setCurrentCell(0, 0);
    const QString changes = w->findChild<QTextEdit*>(QStringLiteral("txtChanges"))->toPlainText();
    QVERIFY2(changes.startsWith(QStringLiteral("Updated LastName from `O'****` to `O`****`")), qPrintable(changes));
    // Old and new spellings of the patient and the guarantor are looked for, and on a failure the
    // whole text is printed.
    for (const char* whole : {"HARA", "SEAN", "PATRICK", "MARY", "MAIRE"})
        QVERIFY2(!changes.contains(QLatin1String(whole)), qPrintable(changes));
    // A field that names nobody must come through the masking unchanged.
    QVERIFY(changes.contains(QStringLiteral("TelNum from `` to `8711`")));
    QVERIFY(boxes().shown.empty());
}

QTEST_MAIN(tst_userupdates)
#include "tst_userupdates.moc"
