// The main window: its frame, the patient list and room tree, and the selected patient.
#include "TestDb.h"
#include "services/AsideReads.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/SelectedPatient.h"
#include "platform/db/Transaction.h"
#include "platform/ui/qt/Twips.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>
#include <QFrame>
#include <QSignalSpy>
#include <QtTest>
#include <future>

using namespace testsupport;

// Drives the main window against a new test database for each test row and checks what the clerk
// would see: grid, tree, menus, selected-patient boxes and messages. A typical test calls
// openWindow, which logs in with queued answers and loads the first list, then acts through
// widgets or the window's own handlers and compares the result with the demo ward's known rows.
// Message boxes are scripted: answers are queued before the action that asks, and the texts shown
// are read afterwards. The user, the current admission and the bar code choice live in
// modAdmitPatient and outlast a window, so cleanup resets them between tests.
class tst_mainwindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Frame
    void firstTickLoadsTheConfinedList_data();
    void firstTickLoadsTheConfinedList();
    void aListChosenWhileTheFirstIsReadStays();
    void aSlowListLeavesTheWindowLive();
    void menusAndToolBar();
    void menuShortcutsWinInTheSearchBox_data();
    void menuShortcutsWinInTheSearchBox();
    void splitterStaysWithinBounds_data();
    void splitterStaysWithinBounds();
    void lockHidesTheWorkUntilALogIn();
    void closingAsksAndStoresPlacement_data();
    void closingAsksAndStoresPlacement();
    void loadTakesTheWorkstationChoices_data();
    void loadTakesTheWorkstationChoices();
    void logoAndNameOfTheHospital_data();
    void logoAndNameOfTheHospital();

    // Tree and list
    void treeHoldsTheCategories();
    void treeReadsEachListOnce_data();
    void treeReadsEachListOnce();
    void treeClickChoosesTheList_data();
    void treeClickChoosesTheList();
    void search_data();
    void search();
    void admissionWithSeveralNoticesIsListedOnce();
    void legendColours_data();
    void legendColours();
    void legendOpensAndClosesFromItsLink();
    void backAndForwardRestoreTheKindOfList();
    void viewItems();
    void roomAvailabilityOffersNoClosedRoom();
    void failingQueryLogsOnlyTheStatement();
    void typingInTheGridStartsASearch();
    void sortingByAdmissionDate();
    void demoWardIsConsistent();
    void treeCategoryFailureNamesTheStatement();

    // Selected patient
    void noSelectedPatient();
    void pressingARowTakesItsPatient_data();
    void pressingARowTakesItsPatient();
    void loadPatientWithoutBirthDate();
    void loadPatientOpensTheAdmission();
    void computeAdmissionAge_data();
    void computeAdmissionAge();
    void blacklisted();
    void loadSelectedRoom_data();
    void loadSelectedRoom();
    void admissionLookups();

private:
    frmMainNew* openWindow(); // logged in, first list loaded
    int rowOf(const QString& idNum) const;
    void search(const QString& mode, const QString& text);
    // The window works on the database and the scripted boxes, so it must be gone before either of
    // them; cleanup releases the members in that order by hand.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer, because a window that is closed with Yes deletes itself: the pointer then turns
    // null, and cleanup does not delete it a second time.
    QPointer<frmMainNew> m_window;
};

void tst_mainwindow::initTestCase()
{
    initTestEnvironment();
}

// Runs before each test function and again before each row of its data, so a test may drop tables
// or update rows without touching the next one. The stored settings are cleared as well, since
// some tests leave a bar code choice or a window placement in them.
void tst_mainwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
}

// Runs after a failed check too, so it must cope with a test that stopped halfway, with or without
// a window. The window goes first, then the shared state it used, and the boxes and the database
// last.
void tst_mainwindow::cleanup()
{
    if (m_window)
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    // The bar code flag is set back by name, because several tests turn it on and the next window
    // must not start with it.
    modAdmitPatient::isAllowBarcode = false;
    m_boxes.reset();
    m_db.reset();
}

// Logs in as the demo clerk and returns a window with its first list loaded, or null when the
// log-in fails; callers therefore wrap the call in QVERIFY. The window is not shown, so a test
// that needs focus, mouse positions or an active window must call show() itself.
frmMainNew* tst_mainwindow::openWindow()
{
    using namespace modAdmitPatient;
    // The log-in answers have to be queued before ShowMain, which asks for them.
    queueLogin(m_boxes->boxes, QStringLiteral("1001"), QStringLiteral("admit2026"));
    auto u = std::make_shared<user::clsWenlocke>();
    u->ShowMain();
    if (!u->Connected())
        return nullptr;
    ActiveUser = u;
    UserEmployeeCode = u->employeecode();
    // The shared class and admission are taken from the user who has just logged in. Tests read
    // the opened admission and the chosen room through these two pointers, so they must be set
    // before the window works with them.
    CurrentPatientClass = u->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = u->TAVRENClasses().clsPatientSearch.Admission;
    m_window = new frmMainNew();
    // The first list is normally loaded by the timer's tick. Here the timer is stopped and the
    // list loaded directly, so that no second load arrives in the middle of a test and the history
    // starts at exactly one entry.
    m_window->Timer1->stop();
    m_window->LoadPatientList(QStringLiteral("ADD"));
    // Messages from the log-in and the first load are dropped, so that a test can compare the
    // complete list of boxes with what its own actions caused.
    m_boxes->boxes.shown.clear();
    return m_window;
}

// Finds the row by admission number, or gives -1 when the patient is not listed. Row numbers
// change with each sort and each new list, so tests look the row up again instead of keeping it.
int tst_mainwindow::rowOf(const QString& idNum) const
{
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        if (m_window->model()->text(r, patientlist::colIDNum) == idNum)
            return r;
    return -1;
}

// Searches the way the clerk does: mode first, then text, then the Find button's handler, which
// reads both. It shares its name with the test slot search(), but it stands outside the slots and
// takes arguments, so the test runner does not call it.
void tst_mainwindow::search(const QString& mode, const QString& text)
{
    m_window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->setCurrentText(mode);
    m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(text);
    m_window->cmdFind_Click();
}

// ---------------------------------------------------------------- frame

void tst_mainwindow::firstTickLoadsTheConfinedList_data()
{
    // Built whole after the log-in, or its widgets built ahead (while the log-in box waited).
    QTest::addColumn<bool>("builtAhead");
    QTest::newRow("built after the log-in") << false;
    QTest::newRow("widgets built ahead") << true;
}

// Follows a start from log-in to the first list without openWindow, because here the timer must be
// left running. With builtAhead, prepare() runs before the log-in and create() hands out the
// window afterwards; both ways must end in the same state.
void tst_mainwindow::firstTickLoadsTheConfinedList()
{
    using namespace modAdmitPatient;
    QFETCH(bool, builtAhead);
    if (builtAhead)
        frmMainNew::prepare();
    queueLogin(m_boxes->boxes, QStringLiteral("1001"), QStringLiteral("admit2026"));
    ActiveUser = std::make_shared<user::clsWenlocke>();
    ActiveUser->ShowMain();
    QVERIFY(ActiveUser->Connected());
    UserEmployeeCode = ActiveUser->employeecode();
    m_window = builtAhead ? frmMainNew::create() : new frmMainNew();
    QVERIFY(m_window);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("TAVREN - Admission System  v.") + ProgramVersion());
    // The constructor loads nothing: the grid is empty and the timer is still waiting, which is
    // what lets the window appear before the list is read.
    QCOMPARE(m_window->model()->rowCount(), 0);
    QVERIFY(m_window->Timer1->isActive());
    // QTRY_COMPARE keeps the event loop turning while it waits, which the timer's tick and the
    // returning read both need. The 40 are the demo ward's confined patients, counted in SQL by
    // demoWardIsConsistent.
    QTRY_COMPARE(m_window->model()->rowCount(), 40);
    // The timer serves the first list alone and must be off afterwards, or it would load that list
    // again over whatever the clerk has chosen since.
    QVERIFY(!m_window->Timer1->isActive());
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlRecord"))->text(), QStringLiteral("Tot.Rec.: 40"));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlUser"))->text(), QStringLiteral("User: Maria Santos"));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblTitle_0"))->text(), QStringLiteral("All Patients"));
    QCOMPARE(m_window->NodeCategory(), QStringLiteral("A"));
    QCOMPARE(m_window->QueryPosition(), 1);
    QCOMPARE(m_window->model()->headings(), patientlist::patientHeadings());
    QTableView* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    // The hidden column carries the admission date in a form that sorts as text;
    // sortingByAdmissionDate reads it back.
    QVERIFY(grid->isColumnHidden(patientlist::colAdmDateSort));
    // The given widths are kept at least, and a date is not cut whatever the screen font.
    QVERIFY(grid->columnWidth(patientlist::colSex) >= 400 / 15);
    // The width is compared with the first row's date measured in the grid's own font, so the
    // check holds for whatever font the machine uses. It must be strictly greater, since a cell
    // also needs some margin.
    for (int col : {patientlist::colBirthDate, patientlist::colAdmDate})
        QVERIFY(grid->columnWidth(col) > grid->fontMetrics().horizontalAdvance(m_window->model()->text(0, col)));
    // Every listed admission is confined.
    for (int r = 0; r < 40; ++r)
        QVERIFY(m_window->model()->text(r, patientlist::colDcrDate).isEmpty());
}

// The clerk picks a list before the first one is back from its read aside: his list stays, the first
// one's rows are dropped when they come. The windows he opens read aside through the main window's
// worker, one connection kept for them all.
void tst_mainwindow::aListChosenWhileTheFirstIsReadStays()
{
    using namespace modAdmitPatient;
    queueLogin(m_boxes->boxes, QStringLiteral("1001"), QStringLiteral("admit2026"));
    ActiveUser = std::make_shared<user::clsWenlocke>();
    ActiveUser->ShowMain();
    QVERIFY(ActiveUser->Connected());
    UserEmployeeCode = ActiveUser->employeecode();
    m_window = new frmMainNew();
    m_window->show();
    // The worker is held by a piece of work of its own until the clerk has chosen.
    db::AsideWorker* worker = shareAsideWorker(m_window);
    QVERIFY(worker);
    // The promise is the gate that holds the worker. If a check fails before set_value is reached,
    // the promise's destructor also makes the future ready, so the wait ends and the worker is not
    // held for good.
    std::promise<void> open;
    // This job is queued before the timer has ticked, so the first list's read lines up behind it.
    // share() turns the future into a copyable one, which lets the lambda that holds it be copied
    // too.
    worker->run<int>(
        m_window, [gate = open.get_future().share()](const QSqlDatabase&) { gate.wait(); return 0; },
        [](int, std::exception_ptr) {});
    QTRY_VERIFY(!m_window->Timer1->isActive()); // the first list asked for
    // Two jobs are pending: the gate, which is running, and the first list's read behind it. The
    // clerk's choice below is thus certain to come before the first list's rows.
    QCOMPARE(worker->pending(), 2);
    QTreeWidget* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QTreeWidgetItem* node = m_window->treeNode(QStringLiteral("R"));
    // visualItemRect gives a usable point only for an item inside the viewport, so the node is
    // scrolled into view before it is clicked.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QVERIFY(!m_window->IsPatientView());
    // The gate is still shut here, yet the room list must already be in the grid: it cannot have
    // waited behind the held job. Its row count and headings are kept, to be compared once the
    // late rows have come.
    const int rooms = m_window->model()->rowCount();
    const QStringList roomHeadings = m_window->model()->headings();
    QVERIFY(rooms > 0);
    QVERIFY(roomHeadings != patientlist::patientHeadings());
    open.set_value();
    // First the worker has to finish both jobs, then the events still queued for this thread are
    // handled. Without these two steps the checks below could pass merely because the late rows
    // had not arrived yet.
    QTRY_COMPARE(worker->pending(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!m_window->IsPatientView());
    QCOMPARE(m_window->model()->headings(), roomHeadings);
    QCOMPARE(m_window->model()->rowCount(), rooms);
    // The dropped read must still end the waiting state, or the busy pointer would stay over a
    // list that is complete.
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    // A window opened from here shares the worker.
    QWidget inbox(m_window);
    // The widget has no worker of its own and finds the shared one through its parent. It lives on
    // the stack and so leaves its parent when the test returns, before cleanup deletes the window.
    QCOMPARE(asideWorker(&inbox), worker);
}

// A list that is not back within the window's wait (here none: a list held up behind another
// workstation's lock): the window goes on live with the busy pointer, the list before it still shown,
// and shows the new one when it comes.
void tst_mainwindow::aSlowListLeavesTheWindowLive()
{
    // With a wait of 0 milliseconds the window does not stay for a list, so the slow case is
    // reached without a long lock. It is set before the window is opened, and the guard puts 30000
    // back even when a check fails.
    qputenv("QUORVANDE_LIST_WAIT_MS", "0");
    const auto restore = qScopeGuard([] { qputenv("QUORVANDE_LIST_WAIT_MS", "30000"); });
    QVERIFY(openWindow());
    // The wait of 0 also applies to the first list, which may therefore come after openWindow has
    // returned. Rows and the arrow pointer are both awaited, so that the search below starts from
    // a finished list.
    QTRY_VERIFY(m_window->model()->rowCount() > 0);
    QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    const int shownBefore = m_window->model()->rowCount();
    // The search text is the first two letters of a listed last name. Names with an asterisk are
    // passed over: they are masked, and the masked text is not what the database holds.
    QString name;
    for (int r = 0; r < shownBefore && name.isEmpty(); ++r)
        if (const QString last = m_window->model()->text(r, patientlist::colLastName); !last.contains(u'*'))
            name = last.left(2);
    QVERIFY(!name.isEmpty());

    // Another workstation holds the admissions until it is let go.
    const auto other = m_db->openAnother();
    const QSqlDatabase o = other->database();
    const LockWaitWatch watch;
    // SQLite has no statement that locks a single table, so the whole database is taken. On the
    // other engine the mode matters: ACCESS EXCLUSIVE is the one table lock that also holds up a
    // plain SELECT.
    if (db::engineOf(o) == db::Engine::SQLite) {
        db::exec(o, QStringLiteral("BEGIN EXCLUSIVE"));
    } else {
        db::exec(o, QStringLiteral("BEGIN"));
        db::exec(o, QStringLiteral("LOCK TABLE Patient_Data.tbPatient IN ACCESS EXCLUSIVE MODE"));
    }
    m_window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->setCurrentText(QStringLiteral("Last Name"));
    QLineEdit* box = m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    box->clear();
    // The text is typed and the button clicked as real input events, so the search takes the path
    // it takes under the clerk's hands.
    QTest::keyClicks(box, name);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
    // Back here while the read waits: the window answers, the former list still in it.
    QVERIFY(watch.anotherWaits(o));
    // The read is waiting on the lock at this point. The busy pointer and the unchanged row count
    // show that control came back with the former list intact, and the events handled next must
    // not empty it either.
    QCOMPARE(m_window->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(m_window->model()->rowCount(), shownBefore);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->model()->rowCount(), shownBefore);

    // Ending the other transaction releases its lock, which lets the waiting read go on and
    // deliver its rows.
    db::exec(o, QStringLiteral("ROLLBACK"));
    QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    const int found = m_window->model()->rowCount();
    QVERIFY(found > 0);
    QVERIFY(found < shownBefore || name.size() == 0);
    // A masked name is accepted as it stands, because the search matches the stored name while the
    // grid shows asterisks. Every other row must start with the typed letters, in either case.
    for (int r = 0; r < found; ++r) {
        const QString last = m_window->model()->text(r, patientlist::colLastName);
        QVERIFY2(last.contains(u'*') || last.startsWith(name, Qt::CaseInsensitive), qPrintable(last));
    }
}

// Checks the menus and the tool bar right after the first list, a patient list: which titles show,
// which marks are set, which commands are enabled. The enabled state depends on the kind of list
// and on the clerk's rights, so another log-in could give other results.
void tst_mainwindow::menusAndToolBar()
{
    QVERIFY(openWindow());
    QStringList titles;
    // The order and the exact captions are compared, including the ampersands for the access keys
    // and the trailing blank of "&View ".
    for (QAction* a : m_window->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&View ", "&Admission", "Reservation", "&Room", "Re&port", "Reports",
                                  "Maintenance", "&Go", "&Help"}));
    // "Reservation" and "Reports" are hidden in the window's design.
    QStringList shown;
    for (QAction* a : m_window->menuBar()->actions())
        if (a->isVisible())
            shown << a->text();
    QCOMPARE(shown, (QStringList{"&File", "&View ", "&Admission", "&Room", "Re&port", "Maintenance", "&Go", "&Help"}));
    auto action = [this](const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); };
    QCOMPARE(action("mnuFileNew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(action("mnuAdmissionDischarge")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QCOMPARE(action("mnuLock")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QVERIFY(action("mnuViewPatientConfined")->isChecked());
    QVERIFY(action("mnuViewRoomAvailable")->isChecked());
    QVERIFY(action("mnuAutoSearch")->isChecked());
    action("mnuAutoSearch")->trigger(); // no command: the mark stays
    QVERIFY(action("mnuAutoSearch")->isChecked());
    QVERIFY(!action("mTest")->isChecked());
    QVERIFY(!action("mnuWithBarcode")->isChecked());
    // The "Room" menus wait for a room list; the Reservation menu is hidden.
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("mnuRoom"))->menuAction()->isEnabled());
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("mnuViewRoom"))->menuAction()->isEnabled());
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("mnuRoomReservation"))->menuAction()->isVisible());
    // Built commands are on; commands whose windows come later are off.
    for (const char* on : {"mnuFileExit", "mnuViewRefresh", "mnuGoBack", "mnuGoForward", "mnuLock", "mTest",
                           "mnuFileNew", "mnuAdmissionEdit", "mnuPatientMenu", "mnuHelpAbout", "mnuAdmissionDischarge",
                           "mnuAdmissionTransfer", "mListRoomTransfers"})
        QVERIFY2(action(on)->isEnabled(), on);
    QCOMPARE(action("mnuAdmissionEdit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QVERIFY(!action("mnuPatientProblem")->isVisible()); // the hidden "Patient's Problem" carries no command
    for (const char* off : {"mnuPendingRoomReservation", "mnuAdmissionDataSheet", "mnuRoomUpdate", "mnuUserSettings",
                            "mnuReportCensusAllPatient", "mnuUserlogbook"})
        QVERIFY2(!action(off)->isEnabled(), off);
    // The buttons are addressed by position, so the number of buttons and their names cmdToolBar_0
    // to cmdToolBar_14 belong together. They carry a picture and no text.
    QCOMPARE(m_window->cmdToolBar.size(), 15);
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(m_window->cmdToolBar.at(i)->objectName(), QStringLiteral("cmdToolBar_%1").arg(i));
        QVERIFY(m_window->cmdToolBar.at(i)->text().isEmpty());
        QVERIFY(!m_window->cmdToolBar.at(i)->icon().isNull());
    }
    QVERIFY(m_window->cmdToolBar.at(8)->isEnabled());  // Refresh
    QVERIFY(m_window->cmdToolBar.at(0)->isEnabled());  // New Admission and Edit Patient Info: the demo clerk's
    QVERIFY(m_window->cmdToolBar.at(1)->isEnabled());  // rights 1 and 3
    QVERIFY(!m_window->cmdToolBar.at(2)->isEnabled()); // Print Data Sheet: a later window
    m_window->cmdToolBar.at(8)->click();
    QCOMPARE(m_window->QueryPosition(), 1); // Refresh runs the same list again
    QCOMPARE(m_window->model()->rowCount(), 40);
}

// The search box keeps the focus after every search; Ctrl+A and Ctrl+X still reach the menu there,
// and the box's text stays as it was (neither selected nor cut).
void tst_mainwindow::menuShortcutsWinInTheSearchBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("Ctrl+A: New Admission") << int(Qt::Key_A) << "mnuFileNew";
    QTest::newRow("Ctrl+X: Exit") << int(Qt::Key_X) << "mnuFileExit";
}

// A line edit has its own use for Ctrl+A and Ctrl+X and would normally take them before a menu
// shortcut fires. The test gives the box the focus and checks that the menu command still gets the
// key.
void tst_mainwindow::menuShortcutsWinInTheSearchBox()
{
    QFETCH(int, key);
    QFETCH(QString, item);
    QVERIFY(openWindow());
    m_window->show();
    m_window->activateWindow();
    // Shortcuts and keyboard focus work in an active window alone, so the test waits for the
    // activation before it goes on.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QAction* command = m_window->findChild<QAction*>(item);
    QVERIFY(command);
    // The order matters: this call cuts every receiver off the signal, so the spy has to be
    // attached after it, or it would be cut off too and count nothing.
    QObject::disconnect(command, &QAction::triggered, nullptr, nullptr); // counted, not run
    QSignalSpy triggered(command, &QAction::triggered);
    auto* box = m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    box->setText(QStringLiteral("DELA"));
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(box->text(), QStringLiteral("DELA"));
}

void tst_mainwindow::splitterStaysWithinBounds_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("kept"); // -1: the window's width less 1500
    QTest::newRow("far left") << 100 << 1500;
    QTest::newRow("the default") << 2205 << 2205;
    QTest::newRow("far right") << 999999 << -1;
}

// SizeControls takes the asked position by reference and writes back the one it kept. Positions
// are in twips, 15 to the pixel: a width of 1200 pixels is 18000 twips, so 999999 comes back as
// 18000 - 1500 = 16500, and 100 comes back as 1500.
void tst_mainwindow::splitterStaysWithinBounds()
{
    QFETCH(int, asked);
    QFETCH(int, kept);
    QVERIFY(openWindow());
    m_window->resize(1200, 800);
    int p = asked;
    m_window->SizeControls(p);
    QCOMPARE(p, kept < 0 ? 1200 * 15 - 1500 : kept);
}

// Locks the window and lets a second user in. The log-in for 1002 is queued first, since it is
// asked for from inside the lock window.
void tst_mainwindow::lockHidesTheWorkUntilALogIn()
{
    QVERIFY(openWindow());
    const auto before = modAdmitPatient::ActiveUser;
    queueLogin(m_boxes->boxes, QStringLiteral("1002"), QStringLiteral("admit2026"));
    // Starts as false, so the test also fails when the lock window never appears: a QVERIFY inside
    // the lambda leaves only the lambda, not the test.
    bool hiddenWhileLocked = false;
    // Triggering the lock command does not return until the lock is over. The zero timer fires in
    // the event loop that runs meanwhile, and so it must be set before the trigger.
    QTimer::singleShot(0, this, [&] {
        // The lock window is normally the active modal widget. When none is reported, a visible
        // one is looked for among the top-level windows.
        auto* lock = qobject_cast<frmStandBy*>(QApplication::activeModalWidget());
        if (!lock)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<frmStandBy*>(w); l && l->isVisible())
                    lock = l;
        QVERIFY(lock);
        // Read before OK is pressed, because OK leads to the log-in, and the work is shown again
        // after it.
        hiddenWhileLocked = m_window->centralWidget()->isHidden();
        lock->cmdOK_Click();
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuLock"))->trigger();
    QVERIFY(hiddenWhileLocked);
    QVERIFY(!m_window->centralWidget()->isHidden());
    // The log-in must put a new user object in place, not change the old one. The copy in before
    // keeps the old object alive, so a new one cannot have the same address by chance.
    QVERIFY(modAdmitPatient::ActiveUser != before);
    QCOMPARE(modAdmitPatient::ActiveUser->employeecode(), QStringLiteral("1002"));
}

void tst_mainwindow::closingAsksAndStoresPlacement_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("minimized");
    QTest::newRow("No keeps the program open") << false << false;
    QTest::newRow("Yes stores the placement") << true << false;
    QTest::newRow("Yes while minimized stores no placement") << true << true;
}

// Closes the window with each answer and checks what is stored. The bar code choice of the
// admission form is stored whatever the answer; the placement and the window's own choice need a
// Yes and a window that is not minimized.
void tst_mainwindow::closingAsksAndStoresPlacement()
{
    QFETCH(bool, yes);
    QFETCH(bool, minimized);
    QVERIFY(openWindow());
    // Taken before the window is minimized and before it closes, to be compared with the stored
    // placement.
    const QRect given = m_window->geometry();
    if (minimized)
        m_window->showMinimized();
    QAction* barcode = m_window->findChild<QAction*>(QStringLiteral("mnuWithBarcode"));
    barcode->trigger();
    QVERIFY(m_window->WithBarcode());
    QVERIFY(modAdmitPatient::isAllowBarcode);
    // The answer must be waiting before close() asks its question. close() gives false when the
    // window refuses, which is how No keeps the program open.
    m_boxes->boxes.answers.push_back(yes ? ui::Answer::Yes : ui::Answer::No);
    const bool closed = m_window->close();
    QCOMPARE(closed, yes);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Are you sure you want to exit?")});
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    // The admission form's check box reads "1" (ticked) or "0".
    QCOMPARE(s.value(QStringLiteral("chkWithBarcode")).toString(), QStringLiteral("1"));
    const bool stored = yes && !minimized;
    QCOMPARE(s.contains(QStringLiteral("Barcode")), stored);
    QCOMPARE(s.contains(QStringLiteral("MainWidth")), stored);
    QCOMPARE(s.contains(QStringLiteral("MainSplitter")), stored);
    // A Yes ends the log-in and leaves no active user, while a No keeps the user.
    QCOMPARE(!modAdmitPatient::ActiveUser, yes);
    if (stored) {
        QCOMPARE(s.value(QStringLiteral("Barcode")).toString(), QStringLiteral("True"));
        QVERIFY(s.value(QStringLiteral("MainSplitter")).toInt() >= 1500);
        // The placement is stored in twips, so each value is divided by 15 to get pixels: a width
        // of 1200 pixels is stored as 18000 and comes back as 1200. A whole number of pixels
        // survives this without rounding.
        const QRect kept(
            s.value(QStringLiteral("MainLeft")).toInt() / 15, s.value(QStringLiteral("MainTop")).toInt() / 15,
            s.value(QStringLiteral("MainWidth")).toInt() / 15, s.value(QStringLiteral("MainHeight")).toInt() / 15);
        QCOMPARE(kept, given);
        // The next start comes back with the workstation's choice.
        modAdmitPatient::isAllowBarcode = false;
        // The closed window deletes itself later, from the event loop. The test waits for that,
        // because openWindow puts the next window in the same pointer and a window still alive
        // would then escape cleanup.
        QTRY_VERIFY(!m_window);
        QVERIFY(openWindow());
        QVERIFY(m_window->findChild<QAction*>(QStringLiteral("mnuWithBarcode"))->isChecked());
        QVERIFY(modAdmitPatient::isAllowBarcode);
    }
}

void tst_mainwindow::loadTakesTheWorkstationChoices_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("barcode");      // stored "Barcode"; empty: none stored
    QTest::addColumn<QString>("reportCaller"); // stored "ReportCallerv2"; empty: none stored
    QTest::addColumn<QString>("guarantorItem");
    QTest::newRow("first start") << "SIGH"
                                 << ""
                                 << ""
                                 << "Daily Guarantor's List";
    QTest::newRow("stored choices") << "SIGH"
                                    << "True"
                                    << "True"
                                    << "Daily Guarantor's List";
    QTest::newRow("site ZXQWVJ") << "ZXQWVJ"
                                 << "False"
                                 << "False"
                                 << "Daily Payor's List";
}

// The choices come from two stores: the bar code mark from this program's own settings, and the
// report caller from the settings of the application TAVREN under the same organization. Both have
// to be filled before openWindow, since the window reads them while it loads.
void tst_mainwindow::loadTakesTheWorkstationChoices()
{
    QFETCH(QString, site);
    QFETCH(QString, barcode);
    QFETCH(QString, reportCaller);
    QFETCH(QString, guarantorItem);
    QSettings tavren(QCoreApplication::organizationName(), QStringLiteral("TAVREN"));
    // init clears this program's settings but not this second store. It is cleared here as well as
    // at the end, because a check that fails returns before the last line and would leave its
    // values to the next row.
    tavren.clear();
    // An empty column means that no value is written at all, which is the state of a first start;
    // a stored "False" is a different case that must give the same unticked mark.
    if (!barcode.isEmpty())
        QSettings().setValue(QStringLiteral("Settings/Barcode"), barcode);
    if (!reportCaller.isEmpty())
        tavren.setValue(QStringLiteral("ComputerSetup/ReportCallerv2"), reportCaller);
    tavren.sync();
    // The site's name decides the caption of the guarantor item, so it has to be set before the
    // window is built.
    modAdmitPatient::ClientName = site;
    modAdmitPatient::isAllowBarcode = true; // the admitting setup's value gives way to the workstation's
    QVERIFY(openWindow());
    auto action = [this](const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); };
    QCOMPARE(action("mnuWithBarcode")->isChecked(), barcode == QLatin1String("True"));
    QCOMPARE(m_window->WithBarcode(), barcode == QLatin1String("True"));
    QCOMPARE(modAdmitPatient::isAllowBarcode, barcode == QLatin1String("True"));
    QCOMPARE(action("mReportCallerv2")->isChecked(), reportCaller == QLatin1String("True"));
    QCOMPARE(action("mnuDailyGuarantorsList")->text(), guarantorItem);
    QVERIFY(!action("mTest")->isChecked());
    action("mTest")->trigger(); // Trace Mode: the mark alone
    QVERIFY(action("mTest")->isChecked());
    // A window made narrower than its least width (never under 3000 twips) snaps back.
    m_window->resize(50, 400);
    QVERIFY(m_window->minimumWidth() >= ui::twips(3000));
    QCOMPARE(m_window->width(), m_window->minimumWidth());
    tavren.clear();
}

void tst_mainwindow::logoAndNameOfTheHospital_data()
{
    QTest::addColumn<QString>("logo"); // "demo", "none" or "not a picture"
    QTest::newRow("the demo hospital's logo") << "demo";
    QTest::newRow("no logo") << "none";
    QTest::newRow("data that is not a picture") << "not a picture";
}

// The logo is read from the database when the window loads, so the row is changed first. Without a
// logo, or with bytes that cannot be decoded, the label has no picture but the hospital's name
// still shows.
void tst_mainwindow::logoAndNameOfTheHospital()
{
    QFETCH(QString, logo);
    QVariant stored = demo::hospitalLogo();
    // A null variant that has the byte array type is bound as SQL NULL, which is a missing logo
    // and not an empty one.
    if (logo == u"none")
        stored = QVariant(QMetaType::fromType<QByteArray>());
    else if (logo == u"not a picture")
        stored = QByteArray("GIF8 but not really");
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET Logo = ?"), {stored});
    QVERIFY(openWindow());
    const QLabel* picL = m_window->findChild<QLabel*>(QStringLiteral("picL"));
    QCOMPARE(picL->pixmap().isNull(), logo != u"demo");
    if (logo == u"demo")
        QCOMPARE(picL->pixmap().size(), QSize(96, 96));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblCleintName"))->text(),
             QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QVERIFY(m_boxes->boxes.shown.empty());
}

// ---------------------------------------------------------------- tree and list

void tst_mainwindow::treeHoldsTheCategories()
{
    QVERIFY(openWindow());
    QTreeWidget* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i)->text(0);
    QCOMPARE(roots, (QStringList{"Patient List", "Room Availability", "Room Status"}));
    for (const char* key :
         {"A", "B", "C", "D", "R", "E", "F", "S", "V", "BNS1", "CPRV", "DMED", "ENS4", "FWRD", "VNS2"})
        QVERIFY2(m_window->treeNode(QString::fromLatin1(key)), key);
    QCOMPARE(m_window->treeNode(QStringLiteral("B"))->childCount(), 4);
    QCOMPARE(m_window->treeNode(QStringLiteral("BNS1"))->text(0), QStringLiteral("NURSE STATION 1 - MEDICAL WARD"));
    // A node keeps its own key under Qt::UserRole, so the parent folder can be recognised without
    // its caption.
    QCOMPARE(m_window->treeNode(QStringLiteral("BNS1"))->parent()->data(0, Qt::UserRole).toString(),
             QStringLiteral("B"));
}

void tst_mainwindow::treeReadsEachListOnce_data()
{
    // The enum value travels as an int, a type the test data can hold without registering the
    // enum, and is cast back in the test.
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("stations") << int(patientlist::TreeSource::Stations) << QStringList{"B", "E", "V"};
    QTest::newRow("accommodations") << int(patientlist::TreeSource::Accomodations) << QStringList{"C", "F"};
    QTest::newRow("services") << int(patientlist::TreeSource::Services) << QStringList{"D"};
}

// The stations and accommodations are listed under more than one folder; the tree reads each list
// once (a round trip each on the shared server) and every folder of it gets the same leaves.
void tst_mainwindow::treeReadsEachListOnce()
{
    QFETCH(int, source);
    QFETCH(QStringList, folders);
    QVERIFY(openWindow());
    // Counting is done on the exact statement text, so other queries sent while the tree is built
    // do not disturb the count.
    const QString statement = patientlist::treeStatement(patientlist::TreeSource(source));
    int sent = 0;
    db::setStatementObserver([&](const QSqlDatabase&, const QString& sql, const QVariantList&) {
        if (sql == statement)
            ++sent;
    });
    // The observer is global and refers to a local counter, so it must be removed before this
    // function returns, on a failed check too.
    const auto stopWatching = qScopeGuard([] { db::setStatementObserver({}); });
    m_window->loadTree();
    QCOMPARE(sent, 1);
    // Gives the captions under one folder. An unknown folder gives an empty list, which the next
    // check turns into a failure; otherwise two missing folders would compare as equal.
    auto leaves = [this](const QString& folder) {
        QStringList texts;
        QTreeWidgetItem* node = m_window->treeNode(folder);
        for (int i = 0; node && i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    };
    const QStringList first = leaves(folders.first());
    QVERIFY(!first.isEmpty());
    for (const QString& folder : folders) {
        QCOMPARE(leaves(folder), first);
        // The captions are shared but the keys are not: each leaf's key must start with its own
        // folder's key, or a click on it would choose the wrong kind of list.
        QCOMPARE(m_window->treeNode(folder)->child(0)->data(0, Qt::UserRole).toString().left(folder.size()), folder);
    }
    // Built again, the tree reads the lists again: what it read last time is not kept.
    m_window->loadTree();
    QCOMPARE(sent, 2);
}

void tst_mainwindow::treeClickChoosesTheList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("patientView");
    QTest::addColumn<int>("rows");
    QTest::newRow("a station's patients") << "BNS3" << true << true << 9;
    QTest::newRow("a service's patients") << "DPED" << true << true << 9;
    QTest::newRow("an accommodation's patients") << "CZ" << true << true << 1;
    QTest::newRow("a category folder changes nothing") << "B" << false << true << 40;
    QTest::newRow("the shown node again changes nothing") << "A" << false << true << 40;
    QTest::newRow("rooms with a bed left") << "R" << true << false << 40;
    QTest::newRow("a station's rooms with a bed left") << "ENS1" << true << false << 8;
    QTest::newRow("room status of a station") << "VNS2" << true << false << 15;
}

// The window starts on node A with one list in its history, so a click that loads moves the
// position to 2 and one that changes nothing leaves it at 1. The enabled menus and the search mode
// must follow the kind of list: Last Name for patients, Room # for rooms.
void tst_mainwindow::treeClickChoosesTheList()
{
    QFETCH(QString, key);
    QFETCH(bool, loads);
    QFETCH(bool, patientView);
    QFETCH(int, rows);
    QVERIFY(openWindow());
    m_window->tvTreeView_NodeClick(m_window->treeNode(key));
    QCOMPARE(m_window->QueryPosition(), loads ? 2 : 1);
    QCOMPARE(m_window->IsPatientView(), patientView);
    QCOMPARE(m_window->model()->rowCount(), rows);
    QCOMPARE(m_window->findChild<QMenu*>(QStringLiteral("mnuAdmission"))->menuAction()->isEnabled(), patientView);
    QCOMPARE(m_window->findChild<QMenu*>(QStringLiteral("mnuRoom"))->menuAction()->isEnabled(), !patientView);
    QCOMPARE(m_window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->currentText(),
             patientView ? QStringLiteral("Last Name") : QStringLiteral("Room #"));
    // The row count alone could match by accident, so for this station the room numbers are
    // checked too: each must begin with 3.
    if (key == QLatin1String("BNS3"))
        for (int r = 0; r < rows; ++r)
            QVERIFY(m_window->model()->text(r, patientlist::colRoom).startsWith(u'3'));
}

void tst_mainwindow::search_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("idNums");
    QTest::newRow("last name with Ñ") << "Last Name"
                                      << "PEÑA" << QStringList{"00026107"};
    QTest::newRow("last name with ñ typed small") << "Last Name"
                                                  << "peña" << QStringList{"00026107"};
    QTest::newRow("last name with an apostrophe") << "Last Name"
                                                  << "O'HARA" << QStringList{"00026109"};
    // The comma divides the text into last name and first name, so this does not look for a last
    // name that contains a comma.
    QTest::newRow("last name, first name") << "Last Name"
                                           << "DE LEON, RIC" << QStringList{"00026136"};
    QTest::newRow("last name prefix") << "Last Name"
                                      << "MA" << QStringList{"00026120", "00026137", "00026117"};
    // As a LIKE wildcard the percent sign would match every name. No row may come back, so it has
    // to be matched as an ordinary character.
    QTest::newRow("wildcards are letters") << "Last Name"
                                           << "%" << QStringList{};
    // The blanks around the number do not take part in the search, though the box keeps them as
    // typed.
    QTest::newRow("hospital number") << "Hospital #"
                                     << " 000120 " << QStringList{"00026120"};
    QTest::newRow("admission number") << "Admission #"
                                      << "00026120" << QStringList{"00026120"};
    QTest::newRow("room") << "Room #"
                          << "112" << QStringList{"00026110", "00026112", "00026113"};
    QTest::newRow("card number") << "Card #"
                                 << "SC-005000" << QStringList{"00026101"};
    QTest::newRow("nobody") << "Last Name"
                            << "ZZZ" << QStringList{};
}

// Runs one search per row among the confined patients and checks the rows found, together with
// what must follow from them: the grid's state, the count, the boxes of the selected patient and
// the headings.
void tst_mainwindow::search()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, idNums);
    QVERIFY(openWindow());
    search(mode, text);
    QStringList got;
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        got << m_window->model()->text(r, patientlist::colIDNum);
    // The sets make the comparison independent of the list's order. They would also swallow a
    // patient listed twice, which is why the sizes are compared on the next line.
    QCOMPARE(QSet<QString>(got.begin(), got.end()), QSet<QString>(idNums.begin(), idNums.end()));
    QCOMPARE(got.size(), idNums.size());
    QTableView* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    QCOMPARE(grid->isEnabled(), !idNums.isEmpty());
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlRecord"))->text(),
             QStringLiteral("Tot.Rec.: %1").arg(idNums.size()));
    QVERIFY(m_boxes->boxes.shown.empty());
    // The first row found is the selected patient; an empty list is cleared, headings included.
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(),
             idNums.isEmpty() ? QString() : m_window->model()->text(0, patientlist::colIDNum));
    // An empty result is compared with a list of as many empty strings as there are patient
    // columns: the columns remain while their titles are blank.
    QCOMPARE(m_window->model()->headings(),
             idNums.isEmpty() ? QStringList(patientlist::PatientColumnCount) : patientlist::patientHeadings());
    // The box keeps what was typed, apostrophes included.
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text(), text);
}

// An admission can have several discharge notices, and a list that simply joined them would show
// the patient once for each. The test adds a third notice to the two in the demo data and expects
// one row still marked as able to go home.
void tst_mainwindow::admissionWithSeveralNoticesIsListedOnce()
{
    QVERIFY(openWindow());
    const QSqlDatabase d = m_db->db();
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Station.tbNurseDischargeNotice WHERE IDNum = '00026109'"))
            .toInt(),
        2);
    // A third, recalled notice does not take the patient off the list of those who may go home.
    db::exec(d,
             QStringLiteral(
                 "INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus) VALUES (?, ?, 'R')"),
             {QStringLiteral("00026109"), db::toDb(QDateTime(QDate(2026, 12, 13), QTime(9, 0)))});
    m_window->LoadPatientList(QStringLiteral("Refresh"));
    // The total must stay at 40: each duplicated row would raise it by one.
    QCOMPARE(m_window->model()->rowCount(), 40);
    int seen = 0;
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        if (m_window->model()->text(r, patientlist::colIDNum) == QLatin1String("00026109")) {
            ++seen;
            QCOMPARE(m_window->model()->text(r, patientlist::colMayGoHome), QStringLiteral("1"));
        }
    QCOMPARE(seen, 1);
    // Only a recalled notice, or one without a date: not yet.
    QCOMPARE(m_window->model()->text(rowOf(QStringLiteral("00026136")), patientlist::colMayGoHome),
             QStringLiteral("0"));
    QCOMPARE(m_window->model()->text(rowOf(QStringLiteral("00026129")), patientlist::colMayGoHome),
             QStringLiteral("0"));
}

// Each row names one cell and its expected colour. An invalid QColor stands for a cell without a
// colour of its own. The first three rows settle what happens when a confidential patient is also
// billed or may go home.
void tst_mainwindow::legendColours_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("confidential, confined: grey") << "00026112" << 5 << QColor(0x80, 0x80, 0x80) << "112";
    QTest::newRow("confidential and billed: not grey") << "00026127" << 5 << QColor() << "412";
    QTest::newRow("confidential, may go home: yellow") << "00026132" << 1 << QColor(0xFF, 0xFF, 0x80) << "00026132";
    QTest::newRow("may go home") << "00026102" << 2 << QColor(0xFF, 0xFF, 0x80) << "SANTOS";
    QTest::newRow("with insurance") << "00026103" << 14 << QColor(0xFF, 0x80, 0x80) << "Y";
    QTest::newRow("billed") << "00026106" << 15 << QColor(0x00, 0xFF, 0x00) << "Y";
    QTest::newRow("multi-diagnosis") << "00026105" << 16 << QColor(0xFF, 0x00, 0x00) << "1";
    QTest::newRow("cash basis") << "00026110" << 19 << QColor(0xFF, 0x80, 0x00) << "YES";
    QTest::newRow("plain") << "00026101" << 2 << QColor() << "DELA CRUZ";
}

// The row is found by admission number, and the cell's text is compared before its colour, so that
// a moved column shows up as wrong text and not as a puzzling colour.
void tst_mainwindow::legendColours()
{
    QFETCH(QString, idNum);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    QVERIFY(openWindow());
    const int r = rowOf(idNum);
    QVERIFY(r >= 0);
    QCOMPARE(m_window->model()->text(r, column), text);
    QCOMPARE(m_window->model()->background(r, column), colour);
    // A confidential patient's names are masked.
    if (idNum == QLatin1String("00026112"))
        QCOMPARE(m_window->model()->text(r, patientlist::colLastName), QStringLiteral("D* ******"));
}

// The legend is made on its first opening; the link opens and closes it.
void tst_mainwindow::legendOpensAndClosesFromItsLink()
{
    QVERIFY(openWindow());
    // Nothing has been opened yet, so the frame must not exist. Building it at the start would
    // cost time for a legend that may never be looked at.
    QVERIFY(!m_window->findChild<QFrame*>(QStringLiteral("fraLegend")));
    auto* link = m_window->findChild<QLabel*>(QStringLiteral("lblLegend"));
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    auto* legend = m_window->findChild<QFrame*>(QStringLiteral("fraLegend"));
    QVERIFY(legend && !legend->isHidden());
    QStringList rows;
    // The window is not shown in this test, so isVisible() would be false for each label.
    // isVisibleTo() asks whether the label would show if the legend did, which leaves out labels
    // hidden on purpose.
    for (QLabel* l : legend->findChildren<QLabel*>())
        if (l->isVisibleTo(legend))
            rows << l->text();
    QCOMPARE(rows.size(), 6);
    QVERIFY(rows.contains(QStringLiteral("May go home")));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(legend->isHidden());
}

// Walks the history in both directions between a patient list and a room list. A step must restore
// more than the rows: the kind of list, the headings, the menus, the title, the colours and the
// tree's current node all have to match the entry reached.
void tst_mainwindow::backAndForwardRestoreTheKindOfList()
{
    QVERIFY(openWindow());
    QAction* back = m_window->findChild<QAction*>(QStringLiteral("mnuGoBack"));
    QAction* forward = m_window->findChild<QAction*>(QStringLiteral("mnuGoForward"));
    back->trigger(); // one list only: nothing
    QCOMPARE(m_window->QueryPosition(), 1);
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("ENS2")));
    QVERIFY(!m_window->IsPatientView());
    QCOMPARE(m_window->QueryPosition(), 2);

    back->trigger();
    QCOMPARE(m_window->QueryPosition(), 1);
    QVERIFY(m_window->IsPatientView()); // patients again, and the commands know it
    QCOMPARE(m_window->NodeCategory(), QStringLiteral("A"));
    QCOMPARE(m_window->model()->headings(), patientlist::patientHeadings());
    QCOMPARE(m_window->model()->rowCount(), 40);
    QVERIFY(m_window->findChild<QMenu*>(QStringLiteral("mnuAdmission"))->menuAction()->isEnabled());
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("mnuRoom"))->menuAction()->isEnabled());
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblTitle_0"))->text(), QStringLiteral("All Patients"));
    // Colours belong to the loaded rows and not to the history entry, so they have to be set again
    // when an older list comes back.
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026112")), 5), QColor(0x80, 0x80, 0x80));
    QTreeWidget* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QCOMPARE(tree->currentItem(), m_window->treeNode(QStringLiteral("A"))); // the tree follows the list

    forward->trigger();
    QCOMPARE(m_window->QueryPosition(), 2);
    QVERIFY(!m_window->IsPatientView());
    QCOMPARE(m_window->NodeCategory(), QStringLiteral("E"));
    QCOMPARE(m_window->model()->text(0, 1), QStringLiteral("202"));
    QCOMPARE(tree->currentItem(), m_window->treeNode(QStringLiteral("ENS2")));
    forward->trigger(); // the last one: nothing
    QCOMPARE(m_window->QueryPosition(), 2);

    // A new list after Back drops what lay ahead.
    back->trigger();
    // Back has left the position at 1 with a second entry ahead. The search replaces that entry:
    // the history still holds 2 lists, the position is 2, and Forward finds nothing more.
    search(QStringLiteral("Last Name"), QStringLiteral("REYES"));
    QCOMPARE(m_window->QueryPosition(), 2);
    QCOMPARE(m_window->QueryHistory().size(), 2);
    forward->trigger();
    QCOMPARE(m_window->QueryPosition(), 2);
    QVERIFY(m_window->IsPatientView());
}

// Goes through the View choices. They are filters on the present list: choosing one runs the same
// search or node again with another condition, and the tick moves with it.
void tst_mainwindow::viewItems()
{
    QVERIFY(openWindow());
    QAction* all = m_window->findChild<QAction*>(QStringLiteral("mnuViewPatientAll"));
    QAction* discharged = m_window->findChild<QAction*>(QStringLiteral("mnuViewPatientDischarge"));
    QAction* confined = m_window->findChild<QAction*>(QStringLiteral("mnuViewPatientConfined"));
    // Without a search text, All is refused with a message. The refusal must leave no trace: the
    // old tick stays and no list is added to the history.
    all->trigger();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Please enter a search criteria!")});
    QVERIFY(confined->isChecked());
    QVERIFY(!all->isChecked());
    QCOMPARE(m_window->QueryPosition(), 1);

    search(QStringLiteral("Last Name"), QStringLiteral("ESTRADA"));
    QCOMPARE(m_window->model()->rowCount(), 0); // discharged: not among the confined
    // The search text is still in force, so the same name now finds the one discharged patient
    // without being searched for again. That row is marked with an asterisk.
    discharged->trigger();
    QVERIFY(discharged->isChecked());
    QVERIFY(!confined->isChecked());
    QCOMPARE(m_window->model()->rowCount(), 1);
    QVERIFY(m_window->model()->text(0, patientlist::colMarks).startsWith(u'*'));
    confined->trigger();
    QVERIFY(confined->isChecked() && !discharged->isChecked());

    // The node R lists the 40 rooms that have a bed left; All lifts that condition and gives the
    // 60 rooms of the demo ward.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
    QCOMPARE(m_window->model()->rowCount(), 40);
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRoomAll"))->trigger();
    QCOMPARE(m_window->model()->rowCount(), 60);
    QVERIFY(!m_window->findChild<QAction*>(QStringLiteral("mnuViewRoomAvailable"))->isChecked());
    // An empty room list keeps its headings.
    search(QStringLiteral("Room #"), QStringLiteral("999"));
    QCOMPARE(m_window->model()->rowCount(), 0);
    QCOMPARE(m_window->model()->headings().value(1), QStringLiteral("Room"));
    QVERIFY(!m_window->findChild<QTableView*>(QStringLiteral("grdPatient"))->isEnabled());
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlRecord"))->text(), QStringLiteral("Tot.Rec.: 0"));
}

// Room 114 of the demo ward is closed for renovation, its four beds free: Room Availability does not
// offer it (the admission form would refuse it); the list of all rooms still shows it.
void tst_mainwindow::roomAvailabilityOffersNoClosedRoom()
{
    QVERIFY(openWindow());
    QTreeWidget* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QTreeWidgetItem* node = m_window->treeNode(QStringLiteral("R"));
    QVERIFY(tree && node);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QVERIFY(!m_window->IsPatientView());
    // Reads the room numbers from column 1, where they stand in the availability list and in the
    // list of all rooms.
    auto rooms = [this] {
        QStringList shown;
        for (int r = 0; r < m_window->model()->rowCount(); ++r)
            shown << m_window->model()->text(r, 1);
        return shown;
    };
    QVERIFY(!rooms().isEmpty());
    QVERIFY(!rooms().contains(QStringLiteral("114")));
    // Its neighbour is still offered, so it is the one closed room that is left out and not a
    // whole range of rooms.
    QVERIFY(rooms().contains(QStringLiteral("113")));
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRoomAll"))->trigger();
    QVERIFY(rooms().contains(QStringLiteral("114")));
}

// Breaks the list's query and checks what reaches the log. The statement should be there for
// whoever looks into the failure, but a name typed by the clerk must not be written to a file.
void tst_mainwindow::failingQueryLogsOnlyTheStatement()
{
    QVERIFY(openWindow());
    // The old log is removed so that what is read below was written by this failure.
    QFile::remove(user::clsWenlocke::logFilePath());
    // The table is dropped after the window has its first list, so that the search is the first
    // statement to need it and fail.
    db::exec(m_db->db(), QStringLiteral("DROP TABLE Station.tbPatientProblem"));
    search(QStringLiteral("Last Name"), QStringLiteral("VILLAREAL-SECRET"));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QVERIFY(m_boxes->boxes.texts().at(0).startsWith(QStringLiteral("Load PatientList ")));
    QCOMPARE(m_window->model()->rowCount(), 0);
    QVERIFY(!m_window->findChild<QTableView*>(QStringLiteral("grdPatient"))->isEnabled());
    QFile log(user::clsWenlocke::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.contains(QStringLiteral("Load PatientList failed")));
    // The engines need different text for a comparison that ignores case, so either form is
    // accepted. In both, a question mark stands where the value is bound, which is what keeps the
    // name out of the statement.
    QVERIFY(text.contains(QStringLiteral("M.LastName LIKE ?")) ||
            text.contains(QStringLiteral("lower(M.LastName) LIKE lower(?)")));
    QVERIFY(!text.contains(QStringLiteral("SECRET")));
}

// A letter typed on the grid goes to the search box and replaces its contents: OLD becomes P, not
// OLDP. The pending search text must follow it. Each new letter starts over, so the length stays
// at 1.
void tst_mainwindow::typingInTheGridStartsASearch()
{
    QVERIFY(openWindow());
    QTableView* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    QLineEdit* box = m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    box->setText(QStringLiteral("OLD"));
    QTest::keyClick(grid, Qt::Key_P, Qt::NoModifier);
    QCOMPARE(box->text(), QStringLiteral("P"));
    QCOMPARE(m_window->ItemSearch(), QStringLiteral("P"));
    QTest::keyClick(grid, Qt::Key_Ntilde, Qt::NoModifier); // text "ñ" on most layouts: a letter too
    QCOMPARE(box->text().size(), 1);
    QTest::keyClick(grid, Qt::Key_Comma, Qt::NoModifier); // not a letter or digit: the box keeps its text
    QCOMPARE(box->text().size(), 1);
}

// Clicks the admission date heading twice and expects ascending, then descending order. Sorting
// moves whole rows, so the selection and the colours must move with the patients and not stay at
// their old positions.
void tst_mainwindow::sortingByAdmissionDate()
{
    QVERIFY(openWindow());
    QTableView* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    // Collects the hidden sort keys in display order. They compare correctly as plain text, so
    // std::sort on the strings gives the expected order.
    auto sortKeys = [this] {
        QStringList keys;
        for (int r = 0; r < m_window->model()->rowCount(); ++r)
            keys << m_window->model()->text(r, patientlist::colAdmDateSort);
        return keys;
    };
    // Emitting the header's signal stands for a click on the heading and needs no visible window.
    Q_EMIT grid->horizontalHeader()->sectionClicked(patientlist::colAdmDate);
    QStringList keys = sortKeys();
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(keys, sorted);
    Q_EMIT grid->horizontalHeader()->sectionClicked(patientlist::colAdmDate);
    keys = sortKeys();
    // The second order is the exact reverse. Equal dates cause no trouble, because the keys are
    // compared and not the patients behind them.
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(keys, sorted);
    // The selected patient stays selected, and so do the row colours.
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("00026120"));
    // Fills the boxes again from the grid's current row. If the selection had stayed at its old
    // position, another patient would appear here.
    m_window->GetRowData();
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("00026120"));
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026112")), 5), QColor(0x80, 0x80, 0x80));
    // The cells' own colours stay with their patients too.
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026103")), patientlist::colInsurance),
             QColor(0xFF, 0x80, 0x80));
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026106")), patientlist::colBilled),
             QColor(0x00, 0xFF, 0x00));
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026105")), patientlist::colMultiDiag),
             QColor(0xFF, 0x00, 0x00));
    QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026110")), patientlist::colCashBasis),
             QColor(0xFF, 0x80, 0x00));
    for (const int column :
         {patientlist::colInsurance, patientlist::colBilled, patientlist::colMultiDiag, patientlist::colCashBasis})
        QCOMPARE(m_window->model()->background(rowOf(QStringLiteral("00026101")), column), QColor());
}

// Adds a category whose statement cannot run. The failure must be reported once, with the
// statement in it, and must not take the rest of the tree along.
void tst_mainwindow::treeCategoryFailureNamesTheStatement()
{
    QVERIFY(openWindow());
    QTreeWidget* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    const QString bad = QStringLiteral("SELECT Code, ItemDesc FROM Build_File.tbNoSuchTable");
    m_window->LoadToTreeView(tree, bad, QStringLiteral("G"), QStringLiteral("Grounds"), QStringLiteral("S"));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    const ui::Box& box = m_boxes->boxes.shown.front();
    QCOMPARE(box.title, QStringLiteral("Application Error"));
    // Only the end of the message is compared, because the beginning is the database's own error
    // text and differs between the engines.
    QVERIFY(box.text.endsWith(QStringLiteral("\nin Quorvande.frmMainNew.LoadToTreeView at line 2 ") + bad));
    // The category is kept, without leaves; the rest of the tree is untouched.
    QVERIFY(m_window->treeNode(QStringLiteral("G")));
    QCOMPARE(m_window->treeNode(QStringLiteral("G"))->childCount(), 0);
    QVERIFY(m_window->treeNode(QStringLiteral("VNS1")));
}

// Checks the demo data itself, without a window. Other tests rely on these numbers, so when
// several of them fail together this one tells whether the data is the cause.
void tst_mainwindow::demoWardIsConsistent()
{
    const QSqlDatabase d = m_db->db();
    // Counts the rooms whose stored number of free beds disagrees with the beds in use. A room of
    // 4 beds with 2 confined patients and 1 watcher on a regular bed must have 4 - 2 - 1 = 1 left.
    // A watcher on an additional bed takes none of the four.
    QCOMPARE(
        db::scalar(
            d, QStringLiteral(
                   "SELECT COUNT(*) FROM Build_File.tbCoRoom R WHERE R.BedsLeft <> R.TotalBeds - "
                   "(SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE P.RoomID = R.RoomID AND P.DcrDate IS NULL) - "
                   // a staying watcher on a regular bed holds one as well
                   "(SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster W WHERE W.RoomID = R.RoomID "
                   "AND W.DCRDate IS NULL AND W.AdditionalBed = '0')"))
            .toInt(),
        0);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom WHERE BedsLeft < 0")).toInt(), 0);
    // The 40 confined patients are the row count that many tests expect of the first list.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt(),
             40);
    QVERIFY(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL"))
                .toInt() >= 10);
    // Each admission needs its master record, found by hospital number; an admission without one
    // would be an orphan.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE NOT EXISTS "
                                          "(SELECT 1 FROM Patient_Data.tbMaster M WHERE M.HospNum = P.HospNum)"))
                 .toInt(),
             0);
}

// ---------------------------------------------------------------- the selected patient

void tst_mainwindow::noSelectedPatient()
{
    QVERIFY(openWindow());
    QLineEdit* idNum = m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"));
    QLineEdit* hospNum = m_window->findChild<QLineEdit*>(QStringLiteral("txtHospNum"));
    // A list that holds rows starts on its first row, and that patient is in the boxes.
    QCOMPARE(idNum->text(), m_window->model()->text(0, patientlist::colIDNum));
    QCOMPARE(hospNum->text(), m_window->model()->text(0, patientlist::colHospNum));

    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    QCOMPARE(idNum->text(), QStringLiteral("00026120"));
    // A room list leaves the boxes with the last patient; a room row is not a patient, and no
    // command takes the boxes' patient from a room list.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
    QCOMPARE(idNum->text(), QStringLiteral("00026120"));
    // A room row must leave the boxes as they are; its cells hold room data and not a patient's
    // numbers.
    m_window->selectGridRow(1);
    QCOMPARE(idNum->text(), QStringLiteral("00026120"));
    QVERIFY(!m_window->LoadPatient());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("No patient selected")});
    QVERIFY(!modAdmitPatient::CurrentAdmission->IsOpen());

    // An empty patient list: no patient, and the last one is not acted on in its place.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("A")));
    QCOMPARE(idNum->text(), m_window->model()->text(0, patientlist::colIDNum));
    search(QStringLiteral("Last Name"), QStringLiteral("ZZZ"));
    QVERIFY(idNum->text().isEmpty());
    QVERIFY(hospNum->text().isEmpty());
    // The first refusal is removed from the record, so that the comparison below sees the second
    // one alone.
    m_boxes->boxes.shown.clear();
    QVERIFY(!m_window->LoadPatient());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("No patient selected")});
    QVERIFY(!modAdmitPatient::CurrentAdmission->IsOpen());
}

void tst_mainwindow::pressingARowTakesItsPatient_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button, which also opens the Admission menu") << int(Qt::RightButton);
}

// The window is sized and shown, because the position of a cell is known only once the grid has
// been laid out. Row 2 is pressed because row 0 is selected already and would prove nothing.
void tst_mainwindow::pressingARowTakesItsPatient()
{
    QFETCH(int, button);
    QVERIFY(openWindow());
    m_window->resize(1200, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTableView* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    const int row = 2;
    const QPoint at = grid->visualRect(m_window->model()->index(row, patientlist::colLastName)).center();
    QTest::mousePress(grid->viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
    // Checked between press and release: the boxes must be filled by the press itself, so that a
    // menu opened by the right button already acts on the patient under the pointer.
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(),
             m_window->model()->text(row, patientlist::colIDNum));
    QTest::mouseRelease(grid->viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
    // An open popup takes the mouse and keyboard input of the whole program, so it is closed
    // before the test goes on.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(),
             m_window->model()->text(row, patientlist::colIDNum));
}

void tst_mainwindow::loadPatientWithoutBirthDate()
{
    QVERIFY(openWindow());
    // An age told before (the window keeps the last one): it must not stay.
    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    // The patient is first loaded with a birth date, so that there is an age that could wrongly
    // remain. Without this step an empty text at the end would prove nothing.
    QVERIFY(m_window->LoadPatient());
    QVERIFY(!m_window->PatientAgeText().isEmpty());
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = NULL WHERE HospNum = ?"),
             {QStringLiteral("000120")});
    // The boxes are filled from the listed row, so the list has to be read again before the
    // missing date can show.
    m_window->LoadPatientList(QStringLiteral("Refresh"));
    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    QVERIFY(m_window->findChild<QLineEdit*>(QStringLiteral("txtBirthDate"))->text().isEmpty());
    // No age can be told, but the admission opens and no error is shown.
    QVERIFY(m_window->LoadPatient());
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(m_window->PatientAgeText().isEmpty());
    QCOMPARE(modAdmitPatient::CurrentAdmission->IDNumber, QStringLiteral("00026120"));
}

// Takes one patient from the grid row through the boxes to the opened admission. The boxes come
// from the list, while the admission is filled by LoadPatient, together with its patient, room and
// station.
void tst_mainwindow::loadPatientOpensTheAdmission()
{
    QVERIFY(openWindow());
    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    auto box = [this](const char* name) { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    QCOMPARE(box("txtHospNum"), QStringLiteral("000120"));
    QCOMPARE(box("txtPatientName"), QStringLiteral("MALLARI, RENATO AGUILAR"));
    QCOMPARE(box("txtBirthDate"), QStringLiteral("12/12/1960"));
    QCOMPARE(box("txtRoomID"), QStringLiteral("204"));
    QVERIFY(box("txtDCRDate").isEmpty());
    QVERIFY(m_window->LoadPatient());
    QVERIFY(m_boxes->boxes.shown.empty());
    const auto& a = *modAdmitPatient::CurrentAdmission;
    QCOMPARE(a.IDNumber, QStringLiteral("00026120"));
    QCOMPARE(a.HospitalNumber, QStringLiteral("000120"));
    QVERIFY(a.IsConfined());
    QCOMPARE(a.Patient.LastName, QStringLiteral("MALLARI"));
    QCOMPARE(a.Room.RoomID, QStringLiteral("204"));
    QCOMPARE(a.Room.Station.Description, QStringLiteral("NURSE STATION 2 - SURGICAL WARD"));
    // From one year on, the age is the number of whole years alone. Below a year it is given in
    // days, months and years, as for the newborn that follows.
    QCOMPARE(m_window->PatientAgeText(), QStringLiteral("65"));

    // The newborn: days and months at admission.
    m_window->selectGridRow(rowOf(QStringLiteral("00026139")));
    QVERIFY(m_window->LoadPatient());
    QCOMPARE(m_window->PatientAgeText(), QStringLiteral("0D0M0Y"));
}

void tst_mainwindow::computeAdmissionAge_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("age");
    // The expected values fit stepping back from the admission by whole months and counting the
    // days from the birth. One month before 03/05 is 02/05, and from 01/20 to 02/05 there are 16
    // days.
    QTest::newRow("borrowed month") << "01/20/2025"
                                    << "03/05/2025"
                                    << "SIGH"
                                    << "16D1M0Y";
    // This site wants the same age written the other way round, years first.
    QTest::newRow("borrowed month, QVJ") << "01/20/2025"
                                         << "03/05/2025"
                                         << "QVJ"
                                         << "0Y1M16D";
    // One month before 03/30 would be 02/30, which does not exist, so the last day of February
    // counts. From 01/31 to 02/28 there are 28 days, and in the leap year below 29 to 02/29.
    QTest::newRow("end of January, common year") << "01/31/2025"
                                                 << "03/30/2025"
                                                 << "SIGH"
                                                 << "28D1M0Y";
    QTest::newRow("end of January, leap year") << "01/31/2024"
                                               << "03/30/2024"
                                               << "SIGH"
                                               << "29D1M0Y";
    QTest::newRow("a year and more") << "01/15/2023"
                                     << "03/29/2024"
                                     << "SIGH"
                                     << "1";
    // Eleven months before 01/10 is 02/10, and from 01/15 to 02/10 there are 26 days. The year is
    // not full yet, so the long form is used.
    QTest::newRow("five days short of a year") << "01/15/2023"
                                               << "01/10/2024"
                                               << "SIGH"
                                               << "26D11M0Y";
    // The birthday itself completes the year. The site's order of the parts does not matter here,
    // because a full year is written as a bare number.
    QTest::newRow("first birthday") << "01/15/2023"
                                    << "01/15/2024"
                                    << "WJX"
                                    << "1";
    QTest::newRow("same day") << "06/01/2025"
                              << "06/01/2025"
                              << "SIGH"
                              << "0D0M0Y";
    QTest::newRow("same day, WJX") << "06/01/2025"
                                   << "06/01/2025"
                                   << "WJX"
                                   << "0Y0M0D";
    // The admission date may arrive in the style of the list, with a month name and a time. The
    // result must equal that of the same day written in figures.
    QTest::newRow("list date style") << "01/15/2023"
                                     << "Jan 10 2024 10:30AM"
                                     << "SIGH"
                                     << "26D11M0Y";
    // The years differ by 2, but the second birthday in December has not been reached in January,
    // so the age is 1. The fraction of a second must not keep the date from being read.
    QTest::newRow("fraction cut") << "12/20/2022"
                                  << "01/10/2024 10:30:00.123"
                                  << "SIGH"
                                  << "1";
    // One month before 05/30 is 04/30, and from 03/31 to 04/30 there are 30 days.
    QTest::newRow("borrow into a 30-day month") << "03/31/2025"
                                                << "05/30/2025"
                                                << "SIGH"
                                                << "30D1M0Y";
    QTest::newRow("no birth date") << ""
                                   << "01/10/2024"
                                   << "SIGH"
                                   << "";
}

// The age is worked out from three texts alone, so this test needs no window. A missing birth date
// gives an empty text and not an age of zero.
void tst_mainwindow::computeAdmissionAge()
{
    QFETCH(QString, birth);
    QFETCH(QString, admission);
    QFETCH(QString, site);
    QFETCH(QString, age);
    QCOMPARE(selectedpatient::ComputeAdmissionAgeText(birth, admission, site), age);
}

void tst_mainwindow::blacklisted()
{
    QVERIFY(openWindow());
    QVERIFY(!m_window->IsPatientBlacklisted()); // no row: no query, false
    m_window->selectGridRow(rowOf(QStringLiteral("00026120")));
    QVERIFY(!m_window->IsPatientBlacklisted());
    // The patient in question is discharged and so is not among the confined: the search finds
    // nobody until the Discharged view runs it again.
    search(QStringLiteral("Last Name"), QStringLiteral("ESTRADA"));
    m_window->findChild<QAction*>(QStringLiteral("mnuViewPatientDischarge"))->trigger();
    m_window->selectGridRow(0);
    QVERIFY(m_window->IsPatientBlacklisted());
}

void tst_mainwindow::loadSelectedRoom_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("room");
    // In this table -2 means that the row is looked up by admission number, while -1 is passed on
    // as it is and selects no row.
    QTest::newRow("a patient's room") << "A" << -2 << "204";
    QTest::newRow("room availability: column 1") << "ENS3" << 0 << "302";
    QTest::newRow("room status: column 0") << "VNS4" << 1 << "402";
    QTest::newRow("no row") << "VNS4" << -1 << "";
}

// The room number stands in a different column for each kind of list, so LoadSelectedRoom must
// know which list is shown. Without a row it returns false, leaves the room empty and asks the
// clerk to choose one.
void tst_mainwindow::loadSelectedRoom()
{
    QFETCH(QString, node);
    QFETCH(int, row);
    QFETCH(QString, room);
    QVERIFY(openWindow());
    m_window->tvTreeView_NodeClick(m_window->treeNode(node));
    m_window->selectGridRow(row == -2 ? rowOf(QStringLiteral("00026120")) : row);
    const bool loaded = m_window->LoadSelectedRoom();
    QCOMPARE(loaded, !room.isEmpty());
    QCOMPARE(modAdmitPatient::CurrentPatientClass->clsRoom.RoomID, room);
    QCOMPARE(m_boxes->boxes.texts(),
             room.isEmpty() ? QStringList{QStringLiteral("Select a room from this list first.")} : QStringList{});
}

// Lookups by admission number. One without an outpatient number and one that does not exist both
// give an empty text, so the caller cannot tell them apart. Blanks around the number do not matter
// to the membership check.
void tst_mainwindow::admissionLookups()
{
    QVERIFY(openWindow());
    QCOMPARE(m_window->GetOPDIDNum(QStringLiteral("00026104")), QStringLiteral("OPD-2026-04411"));
    QCOMPARE(m_window->GetOPDIDNum(QStringLiteral("00026101")), QString());
    QCOMPARE(m_window->GetOPDIDNum(QStringLiteral("99999")), QString());
    QVERIFY(m_window->IsPhilHealthMember(QStringLiteral(" 00026101 ")));
    QVERIFY(!m_window->IsPhilHealthMember(QStringLiteral("00026102")));
}

// Supplies a main() with the application object that the widgets need. Because the class with
// Q_OBJECT is declared in a source file, its generated moc code has to be included below it, or
// the program does not link.
QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
