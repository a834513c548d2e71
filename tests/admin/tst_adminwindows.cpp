// The user-rights and user-log windows driven as a clerk drives them, on a real database: search,
// take an employee, tick, Save, Select All; the log's filters, newest first, the detail of a row and
// the three print choices reaching the report engine.

#include "../reports/ReportDialogSupport.h"
#include "Seed.h"
#include "TestDb.h"

#include "admin/frmUserLog.h"
#include "admin/frmUserRights.h"
#include "admin/rules/AdminTexts.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/PasswordAgain.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// Drives the two windows through their child controls, found by object name, and checks what comes
// out on the other side. Before every test or data row a new database, a fixed clock, a signed-in
// clerk and a report folder are set up, and afterwards the process-wide settings are put back. A
// test seeds its own rows, shows a window, queues a password where Save will ask for one, and then
// clicks. Results are read from four places: the controls, the saved rights text in the database,
// the scripted message boxes, and the two lists that record report parameters and viewer requests.
const QString kAdmin = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QString kClerk = QStringLiteral("2002");
const QString kOther = QStringLiteral("3003");
// The time that init() installs as the program's clock. The dates the log window is expected to
// open on, 8 and 15 March 2026, are counted from it, and so is the choice of which seeded log rows
// fall inside that range.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 30));

// What the report source was given, print by print.
QList<QVariantList> g_printed;

// Notes the parameters in a file-level list, since a plain function has no test object to write
// to, and answers with one set that has a column but no rows. The print tests look at what was
// asked, not at the printed content.
report::SourceResult userLogSource(const report::SourceContext& ctx)
{
    g_printed << ctx.params;
    report::SourceResult r;
    report::RowSet rows;
    rows.columns = {QStringLiteral("Name")};
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// Keeps the order of the list, so a caller can compare against texts in the order the window shows
// them.
QStringList tickedTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

} // namespace

// One object serves all the tests, so whatever it keeps from one test to the next has to be
// renewed in init(). The database, boxes and folder are held by pointer so that cleanup() can drop
// them between tests.
class tst_adminwindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Answers the program's boxes without a person: passwords are taken from a queue filled
    // beforehand, and each message shown is kept for the test to read.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The requests that reached the report viewer; filled by the opener set in init().
    QList<ReportViewerRequest> m_shown;
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Looks a control up by type and object name, so renaming a control in a form breaks the tests
    // here. It stops the whole run with qFatal because the callers use the pointer without a
    // check, and QVERIFY cannot be used in a function that returns a value.
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    void takeEmployee(frmUserRights& w, const QString& search, const QString& code);

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();
    // user rights
    void opensWithNothingToSave();
    void takesTheEmployeeAndShowsTheirRights();
    void savesForTheTakenEmployeeOnly();
    void secondSaveWithoutAnEmployeeIsRefused();
    void saveAsksThePasswordAgain_data();
    void saveAsksThePasswordAgain();
    void selectAllTicksAndUnticksEveryRight();
    void searchWithoutRowsEmptiesTheGridAndSaysSo();
    void secondEmployeeShowsOnlyTheirRights();
    // user log
    void logOpensOnTheLastWeek();
    void logSearchListsNewestFirstAndShowsTheDetail();
    void logSearchWithoutRowsEmptiesTheGrid();
    void newSearchClearsTheFilterBoxAndTheDetail();
    void printReachesTheEngine_data();
    void printReachesTheEngine();
    void printRefusals_data();
    void printRefusals();
};

// QtTest calls this before each test function and again before each data row, so no row sees what
// another one saved.
void tst_adminwindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Set before anything is seeded and before a window exists, so that everything that asks the
    // program's clock gets the same moment.
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), kAdmin, kPassword, {.allowSettings = true});
    // The two names and codes are what the searches look for: REYES, ANA is 2002 and CRUZ, PEDRO
    // is 3003.
    seed::clerk(db(), kClerk, "clerk2026", {.lastName = "REYES", .firstName = "ANA"});
    seed::clerk(db(), kOther, "clerk2026", {.lastName = "CRUZ", .firstName = "PEDRO"});
    // The ids are chosen so that one is the beginning of another: 1, 12 and 120. A saved text such
    // as "|12" must tick 12 alone, which fails if ids are matched as loose pieces of text. Id 2 is
    // inactive and so is kept out of the window's list.
    for (const auto& [id, text, status] :
         {std::tuple{"1", "New Admission", "A"}, std::tuple{"2", "Discharge Watcher / Non - Patient", "I"},
          std::tuple{"3", "Edit Patient Info", "A"}, std::tuple{"12", "New Reservation", "A"},
          std::tuple{"120", "Night Desk", "A"}})
        db::execute(db(),
                    QStringLiteral("INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) "
                                   "VALUES (?, ?, ?)"),
                    {QString::fromLatin1(id), QString::fromLatin1(text), QString::fromLatin1(status)});
    // Needs the clerk seeded above. The employee code is then copied from the signed-in user, so
    // the two shared values agree.
    ActiveUser = signIn(*m_db, kAdmin, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();

    m_folder = std::make_unique<QTemporaryDir>();
    // The folder has to exist before the definition file is opened, because QFile creates files
    // but not the folders above them.
    QDir(m_folder->path()).mkpath(QStringLiteral("reports"));
    report::setProgramFolder(m_folder->path());
    // The name must be the same as the one written into the definition below; that is how the
    // report finds its way to userLogSource().
    report::registerSource(QStringLiteral("test_userlogs"), userLogSource);
    QFile f(QDir(m_folder->path()).filePath(QStringLiteral("reports/listuserlogs.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The three names stand in the order in which the print tests list their expected values, such
    // as "1", "2002" and an empty text.
    f.write(testDefinition(QStringLiteral("test_userlogs"), {"pMode", "pValue", "pUnused"}));
    f.close();
    // Both lists outlive a single test; left alone, a print from an earlier data row would be
    // counted in the next.
    g_printed.clear();
    m_shown.clear();
    // Keeps the request in place of opening a viewer, and calls its release callback at once when
    // there is one, since no viewer window remains to call it later. The lambda holds this object,
    // so cleanup() takes it out again.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        m_shown << r;
        if (r.released)
            r.released();
    });
}

// Undoes what init() set outside the test object: viewer opener, other openers, shared state,
// clock and program folder. Only then do the owned objects go, in the reverse order of their
// making.
void tst_adminwindows::cleanup()
{
    SetReportViewerWindow({});
    ui::clearOpeners();
    ResetSharedState();
    db::setClockOverride({});
    // Cleared before m_folder goes, because the program folder points into that temporary
    // directory and the directory is deleted with its object.
    report::setProgramFolder({});
    m_folder.reset();
    m_boxes.reset();
    m_db.reset();
}

// Goes from a typed search to a taken employee: type, Enter, find the row whose column 1 holds the
// code, double-click, and see the list close. The window must already be shown, or the visibility
// checks fail. A failed QVERIFY here leaves only this helper; the calling test is marked failed
// but runs on.
void tst_adminwindows::takeEmployee(frmUserRights& w, const QString& search, const QString& code)
{
    auto* box = child<QLineEdit>(&w, "txtEmployeeID");
    // keyClicks() adds to what the box holds, so text from an earlier search would otherwise
    // become part of this one.
    box->clear();
    QTest::keyClicks(box, search);
    QTest::keyClick(box, Qt::Key_Return); // Enter searches
    auto* grid = child<QTableWidget>(&w, "grdUsers");
    QVERIFY(child<QWidget>(&w, "fmeUsers")->isVisible());
    // Stays at -1 when no row has the code, which the check below reports together with that code.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == code)
            row = r;
    QVERIFY2(row >= 0, qPrintable(code));
    // Emitting the signal does not move the current cell as a real double-click would, so it is
    // moved by hand first.
    grid->setCurrentCell(row, 1);
    // The list's double-click, as the view reports it.
    Q_EMIT grid->cellDoubleClicked(row, 2);
    QVERIFY(!child<QWidget>(&w, "fmeUsers")->isVisible());
}

// ---- user rights ----

void tst_adminwindows::opensWithNothingToSave()
{
    // No employee has been taken yet, so the rights frame and Save must both be off while the list
    // of rights is already filled.
    frmUserRights w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("User Rights"));
    QVERIFY(!child<QGroupBox>(&w, "fraRights")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "cmdSave")->isEnabled());
    auto* list = child<QListWidget>(&w, "lstRights");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // The inactive right is not offered; the three-digit one is.
    QCOMPARE(shown.size(), 4);
    QVERIFY(!shown.contains(QStringLiteral("Discharge Watcher / Non - Patient")));
    QVERIFY(shown.contains(QStringLiteral("Night Desk")));
    QVERIFY(tickedTexts(list).isEmpty());
}

void tst_adminwindows::takesTheEmployeeAndShowsTheirRights()
{
    // The stored text begins and ends with a bar; it must tick 1 and 120 and leave 12 alone,
    // although 120 begins with 12.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|120|"), kAdmin);
    frmUserRights w;
    w.show();
    // Searches by the beginning of the last name here; other tests search by the code.
    takeEmployee(w, QStringLiteral("REY"), kClerk);
    QCOMPARE(child<QLineEdit>(&w, "txtEmployeeID")->text(), kClerk);
    QCOMPARE(child<QLineEdit>(&w, "txtEmployee")->text(), QStringLiteral("REYES, ANA"));
    QCOMPARE(w.takenEmployee(), kClerk);
    QVERIFY(child<QGroupBox>(&w, "fraRights")->isEnabled());
    QVERIFY(child<QPushButton>(&w, "cmdSave")->isEnabled());
    QCOMPARE(tickedTexts(child<QListWidget>(&w, "lstRights")),
             (QStringList{QStringLiteral("New Admission"), QStringLiteral("Night Desk")}));
    // Enter in the list takes the employee too.
    auto* box = child<QLineEdit>(&w, "txtEmployeeID");
    box->setText(QStringLiteral("3003"));
    QTest::keyClick(box, Qt::Key_Return);
    auto* grid = child<QTableWidget>(&w, "grdUsers");
    // A full code finds a single employee, so row 0 below can only be 3003.
    QCOMPARE(grid->rowCount(), 1);
    grid->setCurrentCell(0, 1);
    // The second way to take an employee. 3003 has no saved rights, so the two ticks of 2002 must
    // disappear.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(w.takenEmployee(), kOther);
    QVERIFY(tickedTexts(child<QListWidget>(&w, "lstRights")).isEmpty());
}

void tst_adminwindows::savesForTheTakenEmployeeOnly()
{
    // Starts with one right the window shows, 3, and one it does not, so the test can see what
    // Save does with a right the clerk could not untick.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|2|3"), kAdmin); // 2 is inactive
    frmUserRights w;
    w.show();
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    auto* list = child<QListWidget>(&w, "lstRights");
    // Ticks 1 and 120, takes the tick off 3 and leaves 12 as it was, which is unticked.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->text() == u"New Admission" || item->text() == u"Night Desk")
            item->setCheckState(Qt::Checked);
        if (item->text() == u"Edit Patient Info")
            item->setCheckState(Qt::Unchecked);
    }
    // What the box holds by the time of Save does not choose the employee.
    child<QLineEdit>(&w, "txtEmployeeID")->setText(kOther);
    // Queued before the click, because the question is asked and answered while click() is still
    // running.
    boxes().passwords.push_back(kPassword);
    child<QPushButton>(&w, "cmdSave")->click();
    QCOMPARE(boxes().texts(), QStringList{admin::Text::RightsUpdated});
    QCOMPARE(boxes().shown.back().title, admin::Text::MessageTitle);
    // From "|2|3" to "|1|120|2": the ticked rights come first in list order, 3 is gone, and the
    // inactive 2 is carried over at the end instead of being lost.
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|1|120|2"));
    // An employee without a saved row reads as an empty text.
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kOther), QString());
    // One row in all: the row of 2002 was changed, not joined by a second one, and 3003 got none.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmUserRights")).toInt(), 1);
    // Ready for the next employee.
    QVERIFY(child<QLineEdit>(&w, "txtEmployeeID")->text().isEmpty());
    QVERIFY(child<QLineEdit>(&w, "txtEmployee")->text().isEmpty());
    QVERIFY(tickedTexts(list).isEmpty());
    QVERIFY(!child<QCheckBox>(&w, "chkSelectAll")->isChecked());
}

void tst_adminwindows::secondSaveWithoutAnEmployeeIsRefused()
{
    frmUserRights w;
    w.show();
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    // Item 0 is right 1, New Admission, as the saved "|1" below confirms.
    child<QListWidget>(&w, "lstRights")->item(0)->setCheckState(Qt::Checked);
    boxes().passwords.push_back(kPassword);
    child<QPushButton>(&w, "cmdSave")->click();
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|1"));
    QVERIFY(!child<QPushButton>(&w, "cmdSave")->isEnabled());
    // Even with a code typed and a right ticked, nothing is saved until an employee is taken.
    child<QLineEdit>(&w, "txtEmployeeID")->setText(kOther);
    child<QListWidget>(&w, "lstRights")->item(1)->setCheckState(Qt::Checked);
    // Drops the success message of the first Save, so that the next check sees the refusal alone.
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    // Called directly because the button is disabled and click() on a disabled button does
    // nothing. The method has to refuse by itself.
    w.cmdSave_Click();
    QCOMPARE(boxes().texts(), QStringList{admin::Text::NoEmployeeTaken});
    QCOMPARE(boxes().passwords.size(), size_t(1)); // not even asked
    // The one row is from the first Save. The next count makes sure that no row was written under
    // a blank employee either.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmUserRights")).toInt(), 1);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ''"))
                 .toInt(),
             0);
}

void tst_adminwindows::saveAsksThePasswordAgain_data()
{
    QTest::addColumn<QString>("password"); // "-": the clerk cancels
    QTest::addColumn<bool>("saved");
    QTest::newRow("the right password") << kPassword << true;
    QTest::newRow("a wrong password") << "wrong" << false;
    QTest::newRow("cancelled") << "-" << false;
}

void tst_adminwindows::saveAsksThePasswordAgain()
{
    QFETCH(QString, password);
    QFETCH(bool, saved);
    frmUserRights w;
    w.show();
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    child<QListWidget>(&w, "lstRights")->item(0)->setCheckState(Qt::Checked);
    // For a cancel nothing is queued; the box then has no password to give and Save goes no
    // further.
    if (password != u"-")
        boxes().passwords.push_back(password);
    child<QPushButton>(&w, "cmdSave")->click();
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), saved ? QStringLiteral("|1") : QString());
    // A cancel brings the same message as a wrong password, so both refused rows expect it.
    QCOMPARE(boxes().texts().contains(modAdmitPatient::InvalidPasswordText), !saved);
    // A refused Save keeps the employee and the ticks for another try.
    QCOMPARE(w.takenEmployee(), saved ? QString() : kClerk);
}

void tst_adminwindows::selectAllTicksAndUnticksEveryRight()
{
    frmUserRights w;
    w.show();
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    auto* all = child<QCheckBox>(&w, "chkSelectAll");
    auto* list = child<QListWidget>(&w, "lstRights");
    all->click();
    QCOMPARE(tickedTexts(list).size(), list->count());
    boxes().passwords.push_back(kPassword);
    child<QPushButton>(&w, "cmdSave")->click();
    // The ids follow their numeric order; sorted as text, 12 and 120 would come before 3.
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QStringLiteral("|1|3|12|120"));
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    QCOMPARE(tickedTexts(list).size(), list->count());
    // All rights are ticked from the database by now, yet the box itself is still off after the
    // Save. The first click therefore turns it on, and only the second takes the ticks away.
    all->click();
    QVERIFY(all->isChecked());
    all->click();
    QVERIFY(tickedTexts(list).isEmpty());
    boxes().passwords.push_back(kPassword);
    child<QPushButton>(&w, "cmdSave")->click();
    // The row stays, with an empty text in it, as the count of 1 after this shows.
    QCOMPARE(Patient_Data::SavedUserRightsText(db(), kClerk), QString()); // nothing ticked: an empty text
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmUserRights")).toInt(), 1);
}

void tst_adminwindows::searchWithoutRowsEmptiesTheGridAndSaysSo()
{
    frmUserRights w;
    w.show();
    auto* box = child<QLineEdit>(&w, "txtEmployeeID");
    // Of the three seeded codes only 2002 contains a 2, so one row is expected. It gives the
    // second search something to clear.
    box->setText(QStringLiteral("2"));
    child<QPushButton>(&w, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&w, "grdUsers");
    QCOMPARE(grid->rowCount(), 1);
    box->setText(QStringLiteral("NOBODY"));
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(grid->rowCount(), 0);
    // A single message over both searches: the one that found a row said nothing.
    QCOMPARE(boxes().texts(), QStringList{admin::Text::NoUserFound});
    QCOMPARE(w.takenEmployee(), QString());
}

void tst_adminwindows::secondEmployeeShowsOnlyTheirRights()
{
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3"), kAdmin);
    Patient_Data::sp_Adm_SaveUserRights(db(), kOther, QStringLiteral("|12"), kAdmin);
    frmUserRights w;
    w.show();
    takeEmployee(w, QStringLiteral("2002"), kClerk);
    // Taking the second employee must first clear 1 and 3 of the first. "|12" must also not tick
    // 1, with which it begins.
    takeEmployee(w, QStringLiteral("CRUZ"), kOther);
    QCOMPARE(tickedTexts(child<QListWidget>(&w, "lstRights")), QStringList{QStringLiteral("New Reservation")});
}

// ---- user log ----

namespace {
// Writes a log row straight into the table, logged out 3600 seconds, one hour, after the log-in. A
// log-in at midnight therefore shows 1:00AM as its log-out.
void logIn(const QSqlDatabase& db, qint64 seq, const QString& employee, const QDateTime& in, const QString& remarks)
{
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                               "LogOutDate, Remarks, Workstation) VALUES (?, ?, ?, ?, ?, 'WS-01')"),
                {seq, employee, db::toDb(in), db::toDb(in.addSecs(3600)), remarks});
}
// Every cell of the column must hold an item, since its text is read without a check.
QStringList column(const QTableWidget* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, c)->text();
    return out;
}
} // namespace

void tst_adminwindows::logOpensOnTheLastWeek()
{
    frmUserLog w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("User Logs"));
    // Seven days before the fixed 15 March.
    QCOMPARE(child<QDateEdit>(&w, "StartDate")->date(), QDate(2026, 3, 8));
    QCOMPARE(child<QDateEdit>(&w, "EndDate")->date(), QDate(2026, 3, 15));
    QVERIFY(child<QCheckBox>(&w, "chkLogDate")->isChecked());
    QVERIFY(child<QDateEdit>(&w, "StartDate")->isEnabled());
    auto* grid = child<QTableWidget>(&w, "gridLog");
    QCOMPARE(grid->rowCount(), 0); // no search on opening
    QCOMPARE(grid->columnCount(), 6);
    // The blank at the end belongs to the header text and is compared with it.
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Log-In Date "));
    // A hidden column still holds its texts: the tests below read the log numbers from column 0.
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(grid->isColumnHidden(5));
    child<QCheckBox>(&w, "chkLogDate")->click();
    QVERIFY(!child<QDateEdit>(&w, "StartDate")->isEnabled());
    QVERIFY(!child<QDateEdit>(&w, "EndDate")->isEnabled());
    QVERIFY(!child<QWidget>(&w, "frPrint")->isVisible());
}

void tst_adminwindows::logSearchListsNewestFirstAndShowsTheDetail()
{
    // The three rows sit on the edges of 8 to 15 March: an hour before it begins, its first
    // moment, and its last second. Rows 2 and 3 are expected, so the end date counts for its whole
    // day.
    logIn(db(), 1, kClerk, QDateTime(QDate(2026, 3, 7), QTime(23, 0)), "LogIn:");
    logIn(db(), 2, kClerk, QDateTime(QDate(2026, 3, 8), QTime(0, 0)), "LogIn:\nAdmitted 000001");
    logIn(db(), 3, kOther, QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59)), "LogIn:");
    frmUserLog w;
    w.show();
    child<QPushButton>(&w, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&w, "gridLog");
    QCOMPARE(column(grid, 0), (QStringList{"3", "2"}));
    QCOMPARE(column(grid, 2), (QStringList{"CRUZ, PEDRO ", "REYES, ANA "}));
    // A day or hour of one digit is padded with a blank, hence two blanks before the 8 here and
    // before 1:00AM below.
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("Mar  8 2026 12:00AM"));
    // Moving the current cell is enough to fill the detail; no click is needed.
    grid->setCurrentCell(1, 2);
    QCOMPARE(child<QLineEdit>(&w, "txtUserIDDetail")->text(), kClerk);
    QCOMPARE(child<QLineEdit>(&w, "txtName")->text(), QStringLiteral("REYES, ANA "));
    QCOMPARE(child<QLineEdit>(&w, "txtLogout")->text(), QStringLiteral("Mar  8 2026  1:00AM"));
    QCOMPARE(child<QPlainTextEdit>(&w, "txtActivities")->toPlainText(), QStringLiteral("LogIn:\nAdmitted 000001"));
    // One user, the whole log.
    child<QLineEdit>(&w, "txtUserID")->setText(QStringLiteral(" 2002 "));
    // Turning the date filter off brings in row 1 of 7 March, while the user filter, with its
    // blanks trimmed, leaves out row 3 of the other clerk.
    child<QCheckBox>(&w, "chkLogDate")->click();
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(column(grid, 0), (QStringList{"2", "1"}));
    QVERIFY(boxes().shown.empty());
}

void tst_adminwindows::logSearchWithoutRowsEmptiesTheGrid()
{
    logIn(db(), 1, kClerk, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "LogIn:");
    frmUserLog w;
    w.show();
    child<QPushButton>(&w, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&w, "gridLog");
    QCOMPARE(grid->rowCount(), 1);
    // A name with an apostrophe is handled like any other unknown user: no error, the earlier row
    // removed, one message.
    child<QLineEdit>(&w, "txtUserID")->setText(QStringLiteral("O'BRIEN"));
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(boxes().texts(), QStringList{admin::Text::NoLogFound});
}

void tst_adminwindows::newSearchClearsTheFilterBoxAndTheDetail()
{
    logIn(db(), 1, kClerk, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "LogIn:");
    frmUserLog w;
    w.show();
    child<QLineEdit>(&w, "txtUserID")->setText(kClerk);
    child<QPushButton>(&w, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&w, "gridLog");
    // Fills the detail first, so that there is something for the new search to clear.
    grid->setCurrentCell(0, 1);
    QCOMPARE(child<QLineEdit>(&w, "txtUserIDDetail")->text(), kClerk);
    child<QPushButton>(&w, "cmdNewSearch")->click();
    QVERIFY(child<QLineEdit>(&w, "txtUserID")->text().isEmpty());
    QVERIFY(child<QLineEdit>(&w, "txtUserIDDetail")->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(&w, "txtActivities")->toPlainText().isEmpty());
    QCOMPARE(grid->rowCount(), 1); // the result stays
}

// The option is the object name of a radio button. The expected values are the print mode (3 all,
// 1 one user, 2 chosen row), then what it applies to, then an empty third. In the last row the
// second "2" is a log number, not a user.
void tst_adminwindows::printReachesTheEngine_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("userBox");
    QTest::addColumn<QVariantList>("params");
    QTest::newRow("all users") << "optAll" << "" << QVariantList{"3", "", ""};
    QTest::newRow("one user, trimmed") << "optUser" << " 2002 " << QVariantList{"1", "2002", ""};
    QTest::newRow("the chosen row, with the user box empty") << "optSelect" << "" << QVariantList{"2", "2", ""};
}

void tst_adminwindows::printReachesTheEngine()
{
    QFETCH(QString, option);
    QFETCH(QString, userBox);
    QFETCH(QVariantList, params);
    logIn(db(), 1, kOther, QDateTime(QDate(2026, 3, 9), QTime(9, 0)), "LogIn:");
    logIn(db(), 2, kClerk, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "LogIn:");
    frmUserLog w;
    w.show();
    child<QPushButton>(&w, "cmdSearch")->click();
    child<QTableWidget>(&w, "gridLog")->setCurrentCell(0, 1); // log number 2
    // Filled in after the search, so it affects the print alone and not the rows listed.
    child<QLineEdit>(&w, "txtUserID")->setText(userBox);
    child<QAbstractButton>(&w, "picPrint")->click();
    QVERIFY(child<QWidget>(&w, "frPrint")->isVisible());
    child<QRadioButton>(&w, option.toLatin1().constData())->click();
    child<QPushButton>(&w, "cmdPrint1")->click();
    QCOMPARE(ReportFileName, QStringLiteral("listuserlogs.rpt"));
    QCOMPARE(g_printed.size(), 1);
    // Compared as texts, so that a number and its written form count as the same parameter.
    QVariantList texts;
    for (const QVariant& v : g_printed.at(0))
        texts << v.toString();
    QCOMPARE(texts, params);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("User Logs"));
    QVERIFY(!m_shown.at(0).showGroupTree);
    QVERIFY(!m_shown.at(0).directPrint);
    QVERIFY(!w.isVisible()); // a print closes the window
    QVERIFY(boxes().shown.empty());
}

// An empty message means that no box may appear. The last column tells whether the print choices
// remain open: they do unless the refusal was for a row not chosen.
void tst_adminwindows::printRefusals_data()
{
    QTest::addColumn<QString>("option"); // "": none chosen
    QTest::addColumn<bool>("rowChosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("optionsOpen");
    QTest::newRow("one user with the box empty") << "optUser" << true << admin::Text::UserIdBlank << true;
    QTest::newRow("the chosen row with none chosen") << "optSelect" << false << admin::Text::NoUserChosen << false;
    QTest::newRow("no option") << "" << true << "" << true;
}

void tst_adminwindows::printRefusals()
{
    QFETCH(QString, option);
    QFETCH(bool, rowChosen);
    QFETCH(QString, message);
    QFETCH(bool, optionsOpen);
    logIn(db(), 1, kClerk, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "LogIn:");
    frmUserLog w;
    w.show();
    // Without a search the grid is empty, so there is no row to choose.
    if (rowChosen) {
        child<QPushButton>(&w, "cmdSearch")->click();
        child<QTableWidget>(&w, "gridLog")->setCurrentCell(0, 1);
    }
    w.picPrint_Click();
    if (!option.isEmpty())
        child<QRadioButton>(&w, option.toLatin1().constData())->click();
    child<QPushButton>(&w, "cmdPrint1")->click();
    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(boxes().shown.back().title, admin::Text::MessageTitle);
    // A refused print must stop before the report source is asked and before a viewer is
    // requested.
    QVERIFY(g_printed.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(w.isVisible()); // the window stays open for another choice
    QCOMPARE(child<QWidget>(&w, "frPrint")->isVisible(), optionsOpen);
}

// Makes a full QApplication, which widgets need.
QTEST_MAIN(tst_adminwindows)
#include "tst_adminwindows.moc"
