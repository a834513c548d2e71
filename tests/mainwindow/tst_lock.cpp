// Lock (Maintenance, or Ctrl+L in any window but a modal question) and what the next clerk sees: while
// the lock window is up no window of the program shows, the inboxes (tool windows) included; after the
// unlock the window the clerk worked in last is active again; after another clerk unlocks, the open
// lists are read again as she would open them (masked, found by her rules), a window on one
// confidential patient (the admission form, the room transfer, the inquiry) stays hidden from a clerk
// without View Patient Info, keeping what was typed in it, until a clerk who may see him unlocks, and
// no window left open shows her a confidential name. Every window left open comes back only to a clerk
// who holds the right it was opened with (or says that the program gives it every clerk, and why); to
// another it stays held back, as it was, for a clerk who holds it.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/FormMirror.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmDefaults.h"
#include "admission/rules/FormLookups.h"
#include "discharge/frmDischargeInfo.h"
#include "handover/frmER_Communication.h"
#include "handover/frmNicuAdmittingCommunication.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmPatientInfo.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/classlib/qt/frmBrowse.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/Document.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reports/windows/frmMonthlyReport.h"
#include "reports/windows/frmReportMonth.h"
#include "reports/windows/frmSelectReligion.h"
#include "reservations/ReservationWindows.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/frmRecommendedRooms.h"
#include "reservations/frmRoomReservation.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmRoomTransferRequest.h"
#include "services/PollPause.h"
#include "services/ReservationHandOff.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/frmBalanceList.h"
#include "services/windows/frmUserUpdate.h"
#include "startup/frmStandBy.h"
#include "watchers/frmRoomClean.h"
#include "watchers/frmRoomsAvailable.h"
#include "watchers/frmWatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kPassword = QStringLiteral("ward3pass");
const QString kWithRight = QStringLiteral("1001");    // every right, View Patient Info (8) among them
const QString kOtherWithRight = QStringLiteral("1002");
// New Admission, Edit Patient Info, Room Transfer, Print Data Sheet, Admit Watcher, the View menu, View
// Room Info: no View Patient Info, no Reports.
const QString kWithoutRight = QStringLiteral("1003");
const QString kAllRights = QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19");
const QString kFewRights = QStringLiteral("|1|3|5|9|17|18|19");
const QDateTime kAdmitted(QDate(2026, 12, 1), QTime(9, 5));

using testsupport::windowOf;

// A top-level window's name for a message: its class.
QString nameOf(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className());
}

// Every text of a list: each cell of each row and its children, and the headings.
void addModelTexts(const QAbstractItemModel* m, const QModelIndex& parent, QStringList& texts)
{
    if (!m)
        return;
    if (!parent.isValid()) {
        for (int c = 0; c < m->columnCount(); ++c)
            texts << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->headerData(r, Qt::Vertical).toString();
    }
    for (int r = 0; r < m->rowCount(parent); ++r)
        for (int c = 0; c < m->columnCount(parent); ++c) {
            const QModelIndex i = m->index(r, c, parent);
            texts << m->data(i, Qt::DisplayRole).toString() << m->data(i, Qt::ToolTipRole).toString();
            if (c == 0 && m->hasChildren(i))
                addModelTexts(m, i, texts);
        }
}

// Every text of the program's windows that show, each with its window's class: titles, labels,
// buttons, boxes and the entries of their lists, lists, tabs, frames, status bars and tool tips,
// of every control the window holds, shown now or one click away.
QStringList textsShown()
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QStringList texts{window->windowTitle()};
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        controls.prepend(window);
        for (const QWidget* c : std::as_const(controls)) {
            if (c->window() != window)
                continue; // a window opened over this one: it shows, or not, on its own
            texts << c->toolTip();
            if (const auto* l = qobject_cast<const QLabel*>(c))
                texts << l->text();
            else if (const auto* b = qobject_cast<const QAbstractButton*>(c))
                texts << b->text();
            else if (const auto* e = qobject_cast<const QLineEdit*>(c))
                texts << e->text();
            else if (const auto* t = qobject_cast<const QTextEdit*>(c))
                texts << t->toPlainText();
            else if (const auto* p = qobject_cast<const QPlainTextEdit*>(c))
                texts << p->toPlainText();
            else if (const auto* g = qobject_cast<const QGroupBox*>(c))
                texts << g->title();
            else if (const auto* s = qobject_cast<const QStatusBar*>(c))
                texts << s->currentMessage();
            else if (const auto* box = qobject_cast<const QComboBox*>(c))
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
            else if (const auto* tabs = qobject_cast<const QTabWidget*>(c))
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            else if (const auto* view = qobject_cast<const QAbstractItemView*>(c))
                addModelTexts(view->model(), {}, texts);
        }
        for (const QString& t : std::as_const(texts))
            if (!t.isEmpty())
                shown << nameOf(window) + QStringLiteral(": ") + t;
    }
    return shown;
}

// The rights as they are stored: "|1|2|...".
QString rightsText(const QSet<int>& rights)
{
    QList<int> sorted(rights.cbegin(), rights.cend());
    std::sort(sorted.begin(), sorted.end());
    QString text;
    for (int r : sorted)
        text += QLatin1Char('|') + QString::number(r);
    return text;
}

// The texts shown that hold a part of a confidential patient's name.
QStringList confidentialNamesShown(const QStringList& parts)
{
    QStringList found;
    for (const QString& t : textsShown())
        for (const QString& part : parts)
            if (t.contains(part, Qt::CaseInsensitive)) {
                found << t;
                break;
            }
    return found;
}

} // namespace

class tst_lock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void noWindowShowsWhileLocked();
    void anotherClerksListsAreReadAgainForHer();
    void aWindowOnOnePatientWaitsForAClerkWhoMaySeeHim_data();
    void aWindowOnOnePatientWaitsForAClerkWhoMaySeeHim();
    void ctrlLLocksFromEveryWindow_data();
    void ctrlLLocksFromEveryWindow();
    void aModalQuestionKeepsCtrlL();
    void aToolBarWindowOpenComesForward_data();
    void aToolBarWindowOpenComesForward();
    void noWindowLeftOpenShowsTheNextClerkAConfidentialName();
    void aNewAdmissionAsksAboutTheHeldBackFormWithoutNamingHim_data();
    void aNewAdmissionAsksAboutTheHeldBackFormWithoutNamingHim();
    void aWindowLeftOpenComesBackOnlyWithItsRight_data();
    void aWindowLeftOpenComesBackOnlyWithItsRight();
    void aHeldBackFormOfWorkSheMayNotDoIsAskedAboutByItsRight();
    void aReportWindowKeptOpenAsksTheReportsRightAtEachRun_data();
    void aReportWindowKeptOpenAsksTheReportsRightAtEachRun();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    void openMainWindow(const QString& clerk);
    void select(const QString& idNum);
    // The program's windows as the clerk opens them from the main window.
    frmER_Communication* openERInbox();
    frmNicuAdmittingCommunication* openNewbornInbox();
    frmPendingRoomReservation* openReservationList();
    frmAdmitPatient* editPatientInfo(const QString& idNum);
    frmRoomTransfer* roomTransfer(const QString& idNum);
    frmPatientInfo* viewPatientInfo(const QString& idNum);
    frmRoomTransferRequest* openTransferRequests();
    frmWatcher* admitWatcher(const QString& idNum);
    // The window of the case opened by 1001 as the clerk opens it (the main window's menu, a tool-bar
    // button, a button of a window opened first); nullptr when it did not open.
    QWidget* openAsTheClerkDoes(const QString& window);
    // Clicks the reservation list's button (cmdOptions_<index>) on its first row.
    void pressOnFirstReservation(int index);
    void searchLastName(const QString& text);
    QStringList listedLastNames() const;
    // Lock from the main window's menu, or Ctrl+L pressed in pressedIn; then the unlock by the clerk.
    // shownWhileLocked gets the windows seen while the lock window was up, other than it and the main
    // window (whose work it hides).
    void lockAndUnlockAs(const QString& clerk, QStringList* shownWhileLocked = nullptr, QWidget* pressedIn = nullptr);
    // The program's windows of that class that show.
    static int shownWindows(const QString& className);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
    QPointer<frmER_Communication> m_erInbox;
    QPointer<frmNicuAdmittingCommunication> m_newbornInbox;
    QPointer<frmPendingRoomReservation> m_reservations;
    QPointer<frmRoomTransfer> m_transfer;
    QPointer<frmRoomTransferRequest> m_transferRequests;
    QPointer<frmWatcher> m_watcher;
    QString m_deGuzman; // DE GUZMAN, EMMANUEL PASCUAL: confined, confidential
    QString m_deGuzmanID;
    QString m_aguilar; // AGUILAR, MARIA SISON: confined, confidential; an ER request and a newborn wait
    QString m_aguilarID;
    QString m_reyes; // REYES, ANA CRUZ: confined
    QString m_reyesID;
    bool m_lockCame = false;
};

void tst_lock::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    const QSqlDatabase d = db();
    seed::hospital(d);
    seed::clerk(d, kWithRight, kPassword, {.lastName = "SANTOS", .firstName = "MARIA"});
    seed::clerk(d, kOtherWithRight, kPassword, {.lastName = "LIM", .firstName = "JOSE"});
    seed::clerk(d, kWithoutRight, kPassword, {.lastName = "CRUZ", .firstName = "ANA"});
    Patient_Data::sp_Adm_SaveUserRights(d, kWithRight, kAllRights, kWithRight);
    Patient_Data::sp_Adm_SaveUserRights(d, kOtherWithRight, kAllRights, kWithRight);
    Patient_Data::sp_Adm_SaveUserRights(d, kWithoutRight, kFewRights, kWithRight);
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                               "('S', 'Single'), ('M', 'Married')"));
    seed::room(d, QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 4);
    seed::room(d, QStringLiteral("305"), QStringLiteral("NS3"), QStringLiteral("WRD"), 4);

    m_deGuzman = seed::patient(
        d, {.lastName = "DE GUZMAN", .firstName = "EMMANUEL", .middleName = "PASCUAL", .cellNum = "09171234567"});
    m_deGuzmanID = seed::admit(d, m_deGuzman, QStringLiteral("208"), {.admDate = kAdmitted, .confidential = true});
    m_aguilar = seed::patient(d, {.lastName = "AGUILAR", .firstName = "MARIA", .middleName = "SISON", .sex = "F"});
    m_aguilarID = seed::admit(d, m_aguilar, QStringLiteral("305"), {.admDate = kAdmitted, .confidential = true});
    m_reyes = seed::patient(d, {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_reyesID = seed::admit(d, m_reyes, QStringLiteral("208"), {.admDate = kAdmitted});
    seed::outPatientVisit(d, QStringLiteral("ER-2026-00001"), m_aguilar, {.erNum = "ER-00001"});
    seed::admissionRequest(d, m_aguilar, {.opdIdNum = "ER-2026-00001", .requestBy = kWithRight});
    seed::newbornRegistration(d, {.lastName = "AGUILAR", .firstName = "BABY GIRL", .motherIdNum = m_aguilarID});
    seed::reservation(d, QStringLiteral("305"), {.lastName = "TORRES", .firstName = "MIGUEL"});
    seed::roomTransferRequest(d, m_aguilarID, {.newRoom = "208"});

    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    frmAdmitPatient::registerAsAdmissionFormOpener();
    frmER_Communication::registerAsOpener();
    frmNicuAdmittingCommunication::registerAsOpener();
    frmPendingRoomReservation::registerAsOpener();
    frmRoomTransfer::registerAsOpener();
    frmRoomTransferRequest::registerAsOpener();
    frmWatcher::registerAsOpener();
    frmRoomClean::registerAsOpener();
    frmDischargeInfo::registerAsOpener();
    frmRoomsAvailable::registerAsOpener();
    frmRoomReservation::registerAsOpener();
    frmDefaults::registerAsOpener();
    frmBrowse::registerAsBrowseWindow();
    reservations::registerWindows();
    frmReportMonth::registerAsOpener();
    frmMonthlyReport::registerAsOpener();
    frmSelectReligion::registerAsOpener();
}

void tst_lock::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    if (frmPatientInfo* w = frmPatientInfo::current())
        delete w;
    // One at a time: a window opened over another is its child, and goes with it.
    delete m_erInbox.data();
    delete m_newbornInbox.data();
    delete m_reservations.data();
    delete m_transfer.data();
    delete m_transferRequests.data();
    delete m_watcher.data();
    if (FormMirror* m = FormMirror::current())
        delete m;
    delete m_window.data();
    // Whatever else a case opened, held back by a lock or not.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() || ui::hiddenByLock(w))
            w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modAdmitPatient::SetAdmissionFormOpener({});
    classlib::TAVRENClasses::setMirrorWindow({});
    classlib::clsProgram::setBrowseWindow({});
    classlib::clsPatientSearch::setSearchWindow({});
    admission::setCodeSearcher({});
    db::setClockOverride({});
    ui::clearOpeners();
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_lock::openMainWindow(const QString& clerk)
{
    m_window = testsupport::openMainWindow(*m_db, clerk, kPassword);
    m_window->show();
    boxes().shown.clear();
}

void tst_lock::select(const QString& idNum)
{
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum + QStringLiteral(" is not listed")));
}

frmER_Communication* tst_lock::openERInbox()
{
    QTest::mouseClick(m_window->cmdToolBar.at(9), Qt::LeftButton);
    m_erInbox = windowOf<frmER_Communication>();
    if (m_erInbox && !QTest::qWaitFor([this] { return !m_erInbox->isReading(); }, 10000))
        return nullptr;
    return m_erInbox;
}

frmNicuAdmittingCommunication* tst_lock::openNewbornInbox()
{
    QTest::mouseClick(m_window->cmdToolBar.at(10), Qt::LeftButton);
    return m_newbornInbox = windowOf<frmNicuAdmittingCommunication>();
}

frmPendingRoomReservation* tst_lock::openReservationList()
{
    action("mnuPendingRoomReservation")->trigger();
    m_reservations = windowOf<frmPendingRoomReservation>();
    if (m_reservations && !QTest::qWaitFor([this] { return !m_reservations->isReading(); }, 10000))
        return nullptr;
    return m_reservations;
}

frmAdmitPatient* tst_lock::editPatientInfo(const QString& idNum)
{
    select(idNum);
    action("mnuAdmissionEdit")->trigger();
    frmAdmitPatient* form = frmAdmitPatient::current();
    if (form)
        form->Timer1_Timer();
    return form;
}

frmRoomTransfer* tst_lock::roomTransfer(const QString& idNum)
{
    select(idNum);
    action("mnuAdmissionTransfer")->trigger();
    m_transfer = windowOf<frmRoomTransfer>();
    return m_transfer && m_transfer->loadedIDNum() == idNum ? m_transfer.data() : nullptr;
}

frmPatientInfo* tst_lock::viewPatientInfo(const QString& idNum)
{
    select(idNum);
    action("mnuAdmissionViewPxInfo")->trigger();
    return frmPatientInfo::current();
}

frmRoomTransferRequest* tst_lock::openTransferRequests()
{
    QTest::mouseClick(m_window->cmdToolBar.at(13), Qt::LeftButton);
    return m_transferRequests = windowOf<frmRoomTransferRequest>();
}

frmWatcher* tst_lock::admitWatcher(const QString& idNum)
{
    select(idNum);
    action("mnuAdmitNonPatient")->trigger();
    return m_watcher = windowOf<frmWatcher>();
}

void tst_lock::searchLastName(const QString& text)
{
    m_window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->setCurrentText(QStringLiteral("Last Name"));
    auto* search = m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    search->clear();
    QTest::keyClicks(search, text);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
}

QStringList tst_lock::listedLastNames() const
{
    QStringList names;
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        names << m_window->model()->text(r, patientlist::colLastName);
    return names;
}

void tst_lock::lockAndUnlockAs(const QString& clerk, QStringList* shownWhileLocked, QWidget* pressedIn)
{
    queueLogin(boxes(), clerk, kPassword);
    m_lockCame = false;
    QTimer::singleShot(0, this, [this, shownWhileLocked] {
        frmStandBy* lock = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* l = qobject_cast<frmStandBy*>(w); l && l->isVisible())
                lock = l;
            else if (w->isVisible() && w != m_window && shownWhileLocked)
                *shownWhileLocked << nameOf(w);
        }
        if (!lock)
            return;
        m_lockCame = true;
        if (shownWhileLocked)
            QVERIFY(!m_window->centralWidget()->isVisible());
        lock->cmdOK_Click();
    });
    if (pressedIn)
        QTest::keyClick(pressedIn, Qt::Key_L, Qt::ControlModifier);
    else
        action("mnuLock")->trigger();
    QVERIFY2(m_lockCame, "the lock window did not come");
    QCOMPARE(modAdmitPatient::ActiveUser->employeecode(), clerk);
}

int tst_lock::shownWindows(const QString& className)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && nameOf(w) == className ? 1 : 0;
    return n;
}

// Every window the clerk opened hides while the program is locked, the inboxes (tool windows) as much as
// the admission form; the same clerk unlocking gets them back as they were, with what she typed.
void tst_lock::noWindowShowsWhileLocked()
{
    openMainWindow(kWithRight);
    QVERIFY(openERInbox());
    QVERIFY(openNewbornInbox());
    QVERIFY(openReservationList());
    QVERIFY(roomTransfer(m_reyesID));
    QVERIFY(viewPatientInfo(m_deGuzmanID));
    frmAdmitPatient* form = editPatientInfo(m_deGuzmanID);
    QVERIFY(form);
    auto* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("8711-4200"));
    boxes().shown.clear();
    QList<QPointer<QWidget>> open{m_erInbox.data(),     m_newbornInbox.data(), m_reservations.data(),
                                  m_transfer.data(),    frmPatientInfo::current(), form};
    QCoreApplication::processEvents();
    QList<QPoint> placed;
    for (const QPointer<QWidget>& w : open) {
        QVERIFY2(w && w->isVisible(), qPrintable(w ? nameOf(w) : QStringLiteral("a window")));
        placed << w->pos();
    }
    // Where the clerk put them.
    for (const QPointer<QWidget>& w : open)
        w->move(w->pos() + QPoint(7, 5));
    for (int i = 0; i < open.size(); ++i)
        placed[i] = open.at(i)->pos();

    // The newborn inbox holds its poll still while it is open.
    QVERIFY(polls::isPaused(polls::Poll::NicuRevisions));
    // The clerk works in the form, then clicks the main window, and locks there.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QStringList shownWhileLocked;
    lockAndUnlockAs(kWithRight, &shownWhileLocked);
    QCOMPARE(shownWhileLocked, QStringList());
    // Hidden by the lock, the inbox was not closed: its poll stays still until the clerk closes it.
    QVERIFY(polls::isPaused(polls::Poll::NicuRevisions));

    QCoreApplication::processEvents();
    for (int i = 0; i < open.size(); ++i) {
        QVERIFY2(open.at(i) && open.at(i)->isVisible(), qPrintable(nameOf(open.at(i))));
        QCOMPARE(open.at(i)->pos(), placed.at(i));
    }
    QCOMPARE(frmAdmitPatient::current(), form);
    QCOMPARE(tel->text(), QStringLiteral("8711-4200"));
    // She goes on in it: the form is the active window again, not the main window.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
    QVERIFY(m_window->centralWidget()->isVisible());
    QCOMPARE(boxes().texts(), QStringList());
    m_newbornInbox->close();
    QVERIFY(!polls::isPaused(polls::Poll::NicuRevisions));
}

// 1001 sees the confidential AGUILAR whole in the inboxes and finds her by the start of her name; after
// 1003 (no View Patient Info) unlocks, each open list has read again as 1003 opens it: masked, and not
// found by a part of her name. When 1001 unlocks again, she sees them as before.
void tst_lock::anotherClerksListsAreReadAgainForHer()
{
    openMainWindow(kWithRight);
    searchLastName(QStringLiteral("AGUI"));
    QCOMPARE(listedLastNames(), QStringList{QStringLiteral("A******")});
    QVERIFY(openERInbox());
    QVERIFY(openNewbornInbox());
    QVERIFY(openReservationList());
    QVERIFY(openTransferRequests());
    const auto erName = [this] { return m_erInbox->list()->topLevelItem(0)->text(1); };
    const auto babyName = [this] {
        const QTableWidget* g = m_newbornInbox->gridBabies();
        return g->item(0, 4)->text() + QStringLiteral(", ") + g->item(0, 5)->text();
    };
    const auto requestName = [this] { return m_transferRequests->grid()->item(0, 1)->text(); };
    const auto reservationsListed = [this] {
        return m_reservations->findChild<QTableView*>(QStringLiteral("grdReservation"))->model()->rowCount();
    };
    QCOMPARE(erName(), QStringLiteral("AGUILAR, MARIA SISON"));
    QCOMPARE(babyName(), QStringLiteral("AGUILAR, BABY GIRL"));
    QCOMPARE(requestName(), QStringLiteral("AGUILAR, MARIA SISON"));
    QCOMPARE(reservationsListed(), 1);
    // Another workstation reserves a room meanwhile.
    seed::reservation(db(), QStringLiteral("208"), {.lastName = "TAN", .firstName = "ROSA"});

    lockAndUnlockAs(kWithoutRight);
    QVERIFY(QTest::qWaitFor([this] { return !m_erInbox->isReading() && !m_reservations->isReading(); }, 10000));
    for (QWidget* w : {static_cast<QWidget*>(m_erInbox.data()), static_cast<QWidget*>(m_newbornInbox.data()),
                       static_cast<QWidget*>(m_reservations.data()), static_cast<QWidget*>(m_transferRequests.data())})
        QVERIFY2(w->isVisible(), qPrintable(nameOf(w)));
    QCOMPARE(listedLastNames(), QStringList());
    QCOMPARE(m_erInbox->list()->topLevelItemCount(), 1);
    QCOMPARE(erName(), QStringLiteral("A******, M**** S****"));
    QCOMPARE(babyName(), QStringLiteral("A******, B*** ****"));
    QCOMPARE(requestName(), QStringLiteral("A******, M**** S****"));
    QCOMPARE(reservationsListed(), 2);
    QCOMPARE(boxes().texts(), QStringList());

    lockAndUnlockAs(kWithRight);
    QVERIFY(QTest::qWaitFor([this] { return !m_erInbox->isReading(); }, 10000));
    QCOMPARE(listedLastNames(), QStringList{QStringLiteral("A******")});
    QCOMPARE(erName(), QStringLiteral("AGUILAR, MARIA SISON"));
    QCOMPARE(babyName(), QStringLiteral("AGUILAR, BABY GIRL"));
    QCOMPARE(requestName(), QStringLiteral("AGUILAR, MARIA SISON"));
    QCOMPARE(boxes().texts(), QStringList());
}

void tst_lock::aWindowOnOnePatientWaitsForAClerkWhoMaySeeHim_data()
{
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QString>("unlockedBy");
    QTest::addColumn<bool>("shown");
    QTest::newRow("confidential, unlocked by a clerk without View Patient Info") << true << kWithoutRight << false;
    QTest::newRow("confidential, unlocked by another clerk with it") << true << kOtherWithRight << true;
    QTest::newRow("an ordinary patient, unlocked by a clerk without it") << false << kWithoutRight << true;
}

// 1001 edits a patient, typing his telephone, with his room transfer, a watcher's entry and his inquiry
// open beside. A clerk who
// unlocks and may not see him is shown none of these windows (nor the form's mirror to the patient): they
// stay hidden while she works, through her own Lock and unlock, and come back with what 1001 typed when a
// clerk who may see him unlocks.
void tst_lock::aWindowOnOnePatientWaitsForAClerkWhoMaySeeHim()
{
    QFETCH(bool, confidential);
    QFETCH(QString, unlockedBy);
    QFETCH(bool, shown);
    const QString idNum = confidential ? m_deGuzmanID : m_reyesID;
    openMainWindow(kWithRight);
    QVERIFY(roomTransfer(idNum));
    QVERIFY(admitWatcher(idNum));
    auto* watcherName = m_watcher->findChild<QLineEdit*>(QStringLiteral("txtPatientName_3"));
    QTest::keyClicks(watcherName, QStringLiteral("DE GUZMAN"));
    QPointer<frmPatientInfo> inquiry = viewPatientInfo(idNum);
    QVERIFY(inquiry);
    QPointer<frmAdmitPatient> form = editPatientInfo(idNum);
    QVERIFY(form);
    auto* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("8711-4200"));
    auto* reason = m_transfer->findChild<QTextEdit*>(QStringLiteral("txtReason"));
    QVERIFY(reason);
    QTest::keyClicks(reason, QStringLiteral("NEEDS A QUIET ROOM"));
    form->findChild<QCheckBox*>(QStringLiteral("chkMirrorForm"))->setChecked(true);
    form->tmrMirror_Timer();
    QPointer<FormMirror> mirror = FormMirror::current();
    QVERIFY(mirror && mirror->isVisible());
    boxes().shown.clear();
    const QList<QPointer<QWidget>> windows{form.data(), m_transfer.data(), m_watcher.data(), inquiry.data(),
                                           mirror.data()};

    lockAndUnlockAs(unlockedBy);
    for (const QPointer<QWidget>& w : windows) {
        QVERIFY(w);
        QVERIFY2(w->isVisible() == shown, qPrintable(nameOf(w)));
        QCOMPARE(ui::hiddenByLock(w), !shown);
    }
    // The mirror's refresh does not bring the patient's picture back while the form is hidden.
    form->tmrMirror_Timer();
    QCOMPARE(mirror->isVisible(), shown);
    QCOMPARE(boxes().texts(), QStringList());
    if (shown)
        return;

    // She locks and unlocks again herself: still nothing of him.
    lockAndUnlockAs(unlockedBy);
    for (const QPointer<QWidget>& w : windows)
        QVERIFY2(w && !w->isVisible(), qPrintable(nameOf(w)));
    // The clerk who may see him unlocks: everything as it was, with what was typed.
    lockAndUnlockAs(kWithRight);
    for (const QPointer<QWidget>& w : windows)
        QVERIFY2(w && w->isVisible(), qPrintable(nameOf(w)));
    QCOMPARE(frmAdmitPatient::current(), form.data());
    QCOMPARE(tel->text(), QStringLiteral("8711-4200"));
    QCOMPARE(reason->toPlainText(), QStringLiteral("NEEDS A QUIET ROOM"));
    QCOMPARE(watcherName->text(), QStringLiteral("DE GUZMAN"));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text(), m_deGuzman);
    QCOMPARE(boxes().texts(), QStringList());
}

void tst_lock::ctrlLLocksFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("the admission form") << QStringLiteral("frmAdmitPatient");
    QTest::newRow("the hand-over inbox, a tool window") << QStringLiteral("frmER_Communication");
    QTest::newRow("the patient's inquiry") << QStringLiteral("frmPatientInfo");
    QTest::newRow("the main window") << QStringLiteral("frmMainNew");
}

// Ctrl+L pressed in the window the clerk works in locks, whichever window of the program it is; after
// the unlock she goes on in that window.
void tst_lock::ctrlLLocksFromEveryWindow()
{
    QFETCH(QString, window);
    openMainWindow(kWithRight);
    QWidget* w = m_window;
    if (window == u"frmAdmitPatient")
        w = editPatientInfo(m_reyesID);
    else if (window == u"frmER_Communication")
        w = openERInbox();
    else if (window == u"frmPatientInfo")
        w = viewPatientInfo(m_reyesID);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    boxes().shown.clear();
    QWidget* focus = QApplication::focusWidget();
    lockAndUnlockAs(kWithRight, nullptr, focus && focus->window() == w ? focus : w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(boxes().texts(), QStringList());
}

// A modal question waits for its answer: Ctrl+L pressed in it does not lock.
void tst_lock::aModalQuestionKeepsCtrlL()
{
    openMainWindow(kWithRight);
    frmAdmitPatient* form = editPatientInfo(m_reyesID);
    QVERIFY(form);
    QDialog question(form);
    queueLogin(boxes(), kWithRight, kPassword);
    m_lockCame = false;
    QTimer::singleShot(0, &question, [&] {
        // Should a lock come, it is unlocked, and the test goes on to fail.
        QTimer::singleShot(0, this, [this] {
            if (auto* lock = windowOf<frmStandBy>(); lock && lock->isVisible()) {
                m_lockCame = true;
                lock->cmdOK_Click();
            }
        });
        QTest::keyClick(&question, Qt::Key_L, Qt::ControlModifier);
        question.accept();
    });
    question.exec();
    QCoreApplication::processEvents();
    QVERIFY(!m_lockCame);
    QVERIFY(form->isVisible());
}

void tst_lock::aToolBarWindowOpenComesForward_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("9, the hand-over inbox") << 9 << QStringLiteral("frmER_Communication");
    QTest::newRow("10, the newborn inbox") << 10 << QStringLiteral("frmNicuAdmittingCommunication");
    QTest::newRow("11, the cleaning board") << 11 << QStringLiteral("frmRoomClean");
    QTest::newRow("12, the discharge status") << 12 << QStringLiteral("frmDischargeInfo");
    QTest::newRow("13, the transfer requests") << 13 << QStringLiteral("frmRoomTransferRequest");
}

// The clerk opens a window from its tool-bar button, locks and unlocks, clicks the main window and
// the button again: the window she has comes forward, active, and no second one opens.
void tst_lock::aToolBarWindowOpenComesForward()
{
    QFETCH(int, button);
    QFETCH(QString, window);
    openMainWindow(kWithRight);
    QTest::mouseClick(m_window->cmdToolBar.at(button), Qt::LeftButton);
    QCOMPARE(shownWindows(window), 1);
    lockAndUnlockAs(kWithRight);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QTest::mouseClick(m_window->cmdToolBar.at(button), Qt::LeftButton);
    QCOMPARE(shownWindows(window), 1);
    QTRY_VERIFY(QApplication::activeWindow() && nameOf(QApplication::activeWindow()) == window);
}

// 1001 leaves open every window the program shows without blocking, those on the confidential
// DE GUZMAN (the admission form with its update history and its mirror, his transfer, a watcher's
// entry, his inquiry) and the lists and boards that name the confidential AGUILAR or nobody, and locks.
// Each window told the lock how it comes back. 1003, without View Patient Info, unlocks: no text of
// any window shown names either of them, and the update history searched again for her.
void tst_lock::noWindowLeftOpenShowsTheNextClerkAConfidentialName()
{
    const QStringList names{QStringLiteral("GUZMAN"), QStringLiteral("EMMANUEL"), QStringLiteral("PASCUAL"),
                            QStringLiteral("PASCUAO"), QStringLiteral("AGUILAR"), QStringLiteral("SISON")};
    modAdmitPatient::LogPatientInfoUpdate(db(), kWithRight, m_deGuzman, m_deGuzmanID,
                                          QStringLiteral("Updated MiddleName from `PASCUAL` to `PASCUAO`"));
    seed::dischargeNotice(db(), m_deGuzmanID);
    openMainWindow(kWithRight);
    QVERIFY(openERInbox());
    QVERIFY(openNewbornInbox());
    QVERIFY(openReservationList());
    QVERIFY(openTransferRequests());
    for (int button : {11, 12})
        QTest::mouseClick(m_window->cmdToolBar.at(button), Qt::LeftButton);
    action("mListRoomTransfers")->trigger();
    action("mDefaults")->trigger();
    modAdmitPatient::ReservationMode = QStringLiteral("NEW");
    QVERIFY(ui::openWindow(QStringLiteral("frmRoomReservation")));
    QVERIFY(ui::openWindow(QStringLiteral("frmRoomsAvailable")));
    QVERIFY(roomTransfer(m_deGuzmanID));
    QVERIFY(admitWatcher(m_deGuzmanID));
    QVERIFY(viewPatientInfo(m_deGuzmanID));
    frmAdmitPatient* form = editPatientInfo(m_deGuzmanID);
    QVERIFY(form);
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2")), QStringLiteral("8711-4200"));
    form->findChild<QCheckBox*>(QStringLiteral("chkMirrorForm"))->setChecked(true);
    form->tmrMirror_Timer();
    // Options, "Update History...".
    auto* history = form->findChild<QLabel*>(QStringLiteral("lblHistory"));
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("tabAdmission"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(history))
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    QTest::mouseClick(history, Qt::LeftButton, {}, QPoint(8, history->height() / 2));
    QPointer<frmUserUpdate> updates = windowOf<frmUserUpdate>();
    QVERIFY(updates && updates->isVisible());
    QCOMPARE(updates->rows().size(), 1);
    QCOMPARE(updates->rows().at(0).remarks, QStringLiteral("Updated MiddleName from `PASCUAL` to `PASCUAO`"));
    // 1001 sees them whole.
    QVERIFY(!confidentialNamesShown(names).isEmpty());
    // Every window left open has told the lock how it comes back.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_window)
            QVERIFY2(ui::registeredWithLock(w), qPrintable(nameOf(w)));
    boxes().shown.clear();

    lockAndUnlockAs(kWithoutRight);
    QVERIFY(QTest::qWaitFor([this] { return !m_erInbox->isReading() && !m_reservations->isReading(); }, 10000));
    const QStringList seen = confidentialNamesShown(names);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char('\n'))));
    // The update history is back, searched again as 1003 searches: masked.
    QVERIFY(updates && updates->isVisible());
    QCOMPARE(updates->rows().size(), 1);
    QVERIFY(updates->rows().at(0).patientName.startsWith(QStringLiteral("D* ******")));
    QCOMPARE(boxes().texts(), QStringList());
}

void tst_lock::aNewAdmissionAsksAboutTheHeldBackFormWithoutNamingHim_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("No: the form stays as it was") << false;
    QTest::newRow("Yes: the entries go, the new admission opens") << true;
}

// 1001 types into DE GUZMAN's form and locks; 1003 unlocks (the form is held back from her) and starts
// a new admission. She is asked about entries she cannot see: whose they are, not whose form it is.
void tst_lock::aNewAdmissionAsksAboutTheHeldBackFormWithoutNamingHim()
{
    QFETCH(bool, discard);
    classlib::clsPatientSearch::setSearchWindow([](const classlib::PatientSearchRequest&) {
        return std::optional(classlib::PatientSearchChoice{true, {}, "GARCIA", "LUIS", {}, QDate(2001, 2, 3), "M"});
    });
    openMainWindow(kWithRight);
    QPointer<frmAdmitPatient> form = editPatientInfo(m_deGuzmanID);
    QVERIFY(form);
    auto* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("8711-4200"));
    lockAndUnlockAs(kWithoutRight);
    QVERIFY(ui::hiddenByLock(form));
    boxes().shown.clear();

    boxes().answers.push_back(discard ? ui::Answer::Yes : ui::Answer::No);
    action("mnuFileNew")->trigger();
    QCOMPARE(boxes().texts().value(0),
             QStringLiteral("The admission form holds entries that are not saved, made by MARIA SANTOS (1001) for a "
                            "patient you may not view. Discard them?"));
    if (!discard) {
        QCOMPARE(boxes().texts().size(), 1);
        QCOMPARE(frmAdmitPatient::current(), form.data());
        QVERIFY(form && !form->isVisible() && ui::hiddenByLock(form));
        // 1001 unlocks: her form is back with what she typed.
        lockAndUnlockAs(kWithRight);
        QVERIFY(form->isVisible());
        QCOMPARE(tel->text(), QStringLiteral("8711-4200"));
    } else {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QVERIFY(frmAdmitPatient::current() && frmAdmitPatient::current()->isVisible());
    }
}

QWidget* tst_lock::openAsTheClerkDoes(const QString& window)
{
    const auto button = [this](int i) { QTest::mouseClick(m_window->cmdToolBar.at(i), Qt::LeftButton); };
    const auto shown = [](const QString& className) -> QWidget* {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && nameOf(w) == className)
                found = w;
        return found;
    };
    if (window == u"frmER_Communication")
        return openERInbox();
    if (window == u"frmNicuAdmittingCommunication")
        return openNewbornInbox();
    if (window == u"frmRoomClean" || window == u"frmDischargeInfo") {
        button(window == u"frmRoomClean" ? 11 : 12);
        return shown(window);
    }
    if (window == u"frmRoomTransferRequest")
        return openTransferRequests();
    if (window == u"frmRoomTransfer")
        return roomTransfer(m_reyesID);
    if (window == u"frmWatcher")
        return admitWatcher(m_reyesID);
    if (window == u"frmAdmitPatient, edit")
        return editPatientInfo(m_reyesID);
    if (window == u"frmAdmitPatient, new") {
        classlib::clsPatientSearch::setSearchWindow([](const classlib::PatientSearchRequest&) {
            return std::optional(classlib::PatientSearchChoice{true, {}, "GARCIA", "LUIS", {}, QDate(2001, 2, 3), "M"});
        });
        action("mnuFileNew")->trigger();
        frmAdmitPatient* form = frmAdmitPatient::current();
        if (form)
            form->Timer1_Timer();
        return form;
    }
    if (window == u"FormMirror") {
        frmAdmitPatient* form = editPatientInfo(m_reyesID);
        if (!form)
            return nullptr;
        form->findChild<QCheckBox*>(QStringLiteral("chkMirrorForm"))->setChecked(true);
        form->tmrMirror_Timer();
        return FormMirror::current();
    }
    if (window == u"frmUserUpdate") {
        // The admission form's Options, "Update History...".
        frmAdmitPatient* form = editPatientInfo(m_reyesID);
        if (!form)
            return nullptr;
        auto* history = form->findChild<QLabel*>(QStringLiteral("lblHistory"));
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("tabAdmission"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(history))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        QTest::mouseClick(history, Qt::LeftButton, {}, QPoint(8, history->height() / 2));
        return windowOf<frmUserUpdate>();
    }
    if (window == u"frmPatientInfo")
        return viewPatientInfo(m_reyesID);
    if (window == u"frmBrowse") {
        action("mListRoomTransfers")->trigger();
        return shown(window);
    }
    if (window == u"frmDefaults") {
        action("mDefaults")->trigger();
        return shown(window);
    }
    if (window == u"frmBalanceList") {
        // Revoke Admission on an admission of two hours ago with a balance: the bill's breakdown stays
        // open beside the refusal.
        db::setClockOverride([] { return kAdmitted.addSecs(7200); });
        seed::billingLine(db(), m_reyesID, QStringLiteral("D"), QStringLiteral("1500.00"), {.revenueId = "RM"});
        seed::billingLine(db(), m_reyesID, QStringLiteral("C"), QStringLiteral("-1499.99"), {.revenueId = "DS"});
        select(m_reyesID);
        button(5);
        return shown(window);
    }
    if (window == u"frmPendingRoomReservation")
        return openReservationList();
    if (window.startsWith(u"frmRoomReservation")) {
        if (!openReservationList())
            return nullptr;
        // The list's New, or Edit or Revoke on its reservation.
        pressOnFirstReservation(window.endsWith(u"new") ? 2 : window.endsWith(u"edit") ? 3 : 4);
        return shown(QStringLiteral("frmRoomReservation"));
    }
    if (window == u"frmRecommendedRooms" || window == u"frmRoomsAvailable") {
        // Another ward room, free, that the reservation's room 305 can be moved to.
        seed::room(db(), QStringLiteral("306"), QStringLiteral("NS3"), QStringLiteral("WRD"), 2);
        if (!openReservationList())
            return nullptr;
        pressOnFirstReservation(window == u"frmRecommendedRooms" ? 0 : 5);
        return shown(window);
    }
    if (window == u"frmReportMonth") {
        action("mnuDirectToRoomAdm")->trigger(); // Report, Other Reports, List of Direct to Room Admission
        return frmReportMonth::current();
    }
    if (window == u"frmMonthlyReport") {
        action("mnuMonthlyReport")->trigger();
        return frmMonthlyReport::current();
    }
    if (window == u"frmSelectReligion") {
        action("mnuPatientByReligion")->trigger();
        return frmSelectReligion::current();
    }
    return nullptr;
}

void tst_lock::pressOnFirstReservation(int index)
{
    auto* grid = m_reservations->findChild<QTableView*>(QStringLiteral("grdReservation"));
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    m_reservations->findChild<QPushButton*>(QStringLiteral("cmdOptions_%1").arg(index))->click();
}

void tst_lock::aWindowLeftOpenComesBackOnlyWithItsRight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("right"); // 0: the program gives it every clerk
    // Given every clerk: the buttons she presses in it, each refused with the right its work asks.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("refusals");
    using workrights::RefusalText;
    using workrights::RightOf;
    using W = workrights::Work;
    const auto needs = [](const char* window, W work) {
        QTest::newRow(window) << QString::fromLatin1(window) << RightOf(work) << QStringList() << QStringList();
    };
    needs("frmER_Communication", W::AdmitFromRequest);
    needs("frmNicuAdmittingCommunication", W::AdmitFromRequest);
    needs("frmRoomClean", W::ViewRoomInfo);
    needs("frmDischargeInfo", W::Discharge);
    needs("frmRoomTransferRequest", W::RoomTransfer);
    needs("frmRoomTransfer", W::RoomTransfer);
    needs("frmWatcher", W::AdmitWatcher);
    needs("frmAdmitPatient, edit", W::EditAdmission);
    needs("frmAdmitPatient, new", W::NewAdmission);
    needs("FormMirror", W::EditAdmission);
    needs("frmBrowse", W::View);
    needs("frmBalanceList", W::RevokeAdmission);
    needs("frmRoomReservation, new", W::NewReservation);
    needs("frmRoomReservation, edit", W::EditReservation);
    needs("frmRoomReservation, cancel", W::CancelReservation);
    needs("frmReportMonth", W::Reports);
    needs("frmMonthlyReport", W::Reports);
    needs("frmSelectReligion", W::Reports);
    // The patient list opens the inquiry whatever the clerk's rights; its Edit asks Edit Patient Info.
    QTest::newRow("frmPatientInfo") << QStringLiteral("frmPatientInfo") << 0 << QStringList{QStringLiteral("cmdEdit")}
                                    << QStringList{RefusalText(W::EditAdmission)};
    // The list of reservations is every clerk's; its commands ask their own rights.
    QTest::newRow("frmPendingRoomReservation")
        << QStringLiteral("frmPendingRoomReservation") << 0
        << QStringList{QStringLiteral("cmdOptions_2"), QStringLiteral("cmdOptions_3"), QStringLiteral("cmdOptions_4"),
                       QStringLiteral("cmdDeleteOld")}
        << QStringList{RefusalText(W::NewReservation), RefusalText(W::EditReservation),
                       RefusalText(W::CancelReservation), RefusalText(W::DeleteReservations)};
    // Rooms only, from the list of reservations; Reserve opens the reservation window, which asks its right.
    QTest::newRow("frmRecommendedRooms") << QStringLiteral("frmRecommendedRooms") << 0
                                         << QStringList{QStringLiteral("cmdOptions_0")}
                                         << QStringList{RefusalText(W::EditReservation)};
    QTest::newRow("frmRoomsAvailable") << QStringLiteral("frmRoomsAvailable") << 0 << QStringList() << QStringList();
    // Maintenance's Defaults and User Updates, which no right guards.
    QTest::newRow("frmDefaults") << QStringLiteral("frmDefaults") << 0 << QStringList() << QStringList();
    QTest::newRow("frmUserUpdate") << QStringLiteral("frmUserUpdate") << 0 << QStringList() << QStringList();
}

// 1001 opens a window as the clerk does and locks; 1003 unlocks. Every window registered with the lock
// and open then says which right it needs, or that the program gives it every clerk and why. 1003
// holds every right but the window's (and View Patient Info): the window stays hidden, held back as it
// was, and comes back when 1001 unlocks; any other window open comes back to her by its own right. A
// window given every clerk comes back to a clerk who holds no right at all, and each of its commands
// that needs a right refuses her, naming it.
void tst_lock::aWindowLeftOpenComesBackOnlyWithItsRight()
{
    QFETCH(QString, window);
    QFETCH(int, right);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, refusals);
    openMainWindow(kWithRight);
    const QPointer<QWidget> w = openAsTheClerkDoes(window);
    QVERIFY2(w && w->isVisible(), "the window did not open");
    const std::optional<ui::LockRight> needs = ui::lockRightOf(w);
    QVERIFY2(needs, "the window did not register with the lock");
    QCOMPARE(needs->needed(), right);
    QCOMPARE(needs->everyClerkBecause().isEmpty(), right != 0);
    // Every window registered and open now says what it needs.
    QList<QPointer<QWidget>> open;
    for (QWidget* r : ui::windowsRegisteredWithLock())
        if (r->isVisible()) {
            const std::optional<ui::LockRight> n = ui::lockRightOf(r);
            QVERIFY2(n->needed() >= workrights::FirstRight && n->needed() <= workrights::LastRight
                         ? n->everyClerkBecause().isEmpty()
                         : n->needed() == 0 && !n->everyClerkBecause().isEmpty(),
                     qPrintable(nameOf(r)));
            open << r;
        }
    QSet<int> rights;
    if (right != 0)
        for (int r = workrights::FirstRight; r <= workrights::LastRight; ++r)
            if (r != right && r != workrights::RightOf(workrights::Work::ViewPatientInfo))
                rights.insert(r);
    Patient_Data::sp_Adm_SaveUserRights(db(), kWithoutRight, rightsText(rights), kWithRight);
    boxes().shown.clear();

    lockAndUnlockAs(kWithoutRight);
    for (const QPointer<QWidget>& r : std::as_const(open)) {
        QVERIFY(r);
        const std::optional<ui::LockRight> n = ui::lockRightOf(r);
        const bool hers = n->needed() == 0 || rights.contains(n->needed());
        QVERIFY2(r->isVisible() == hers, qPrintable(nameOf(r)));
        QVERIFY2(ui::hiddenByLock(r) == !hers, qPrintable(nameOf(r)));
    }
    QCOMPARE(boxes().texts(), QStringList());
    if (right == 0) {
        QVERIFY(w->isVisible());
        // She clicks the first row of its list, for the commands on a row.
        if (auto* list = w->findChild<QAbstractItemView*>(); list && list->model() && list->model()->rowCount() > 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 1)).center());
        for (qsizetype i = 0; i < commands.size(); ++i) {
            boxes().shown.clear();
            auto* b = w->findChild<QPushButton*>(commands.at(i));
            QVERIFY2(b && b->isEnabled(), qPrintable(commands.at(i)));
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(boxes().texts().value(0), refusals.at(i));
        }
        return;
    }
    QVERIFY(!w->isVisible());
    // 1001, who holds it, unlocks: the window is back.
    lockAndUnlockAs(kWithRight);
    QVERIFY(w && w->isVisible());
    QVERIFY(!ui::hiddenByLock(w));
}

// 1001 edits REYES's admission, types his telephone, and locks. A clerk without Edit Patient Info (she
// may admit) unlocks: the form is held back from her; when she starts a new admission she is asked
// about entries made in work she has no right to, and No leaves them for 1001.
void tst_lock::aHeldBackFormOfWorkSheMayNotDoIsAskedAboutByItsRight()
{
    classlib::clsPatientSearch::setSearchWindow([](const classlib::PatientSearchRequest&) {
        return std::optional(classlib::PatientSearchChoice{true, {}, "GARCIA", "LUIS", {}, QDate(2001, 2, 3), "M"});
    });
    Patient_Data::sp_Adm_SaveUserRights(db(), kWithoutRight, QStringLiteral("|1|18|19"), kWithRight);
    openMainWindow(kWithRight);
    QPointer<frmAdmitPatient> form = editPatientInfo(m_reyesID);
    QVERIFY(form);
    auto* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("8711-4200"));
    lockAndUnlockAs(kWithoutRight);
    QVERIFY(form && !form->isVisible() && ui::hiddenByLock(form));
    boxes().shown.clear();

    boxes().answers.push_back(ui::Answer::No);
    action("mnuFileNew")->trigger();
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral(
                                  "The admission form holds entries that are not saved, made by MARIA SANTOS (1001) "
                                  "in work you have no right to (Edit Patient Info). Discard them?")});
    QVERIFY(form && !form->isVisible() && ui::hiddenByLock(form));
    lockAndUnlockAs(kWithRight);
    QVERIFY(form->isVisible());
    QCOMPARE(tel->text(), QStringLiteral("8711-4200"));
}

void tst_lock::aReportWindowKeptOpenAsksTheReportsRightAtEachRun_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");
    QTest::newRow("List of Direct to Room Admission, OK")
        << QStringLiteral("frmReportMonth") << QStringLiteral("cmdOptions_0");
    QTest::newRow("Patient By Religion, OK") << QStringLiteral("frmSelectReligion") << QStringLiteral("Command2");
    QTest::newRow("Monthly Report, Refresh") << QStringLiteral("frmMonthlyReport") << QStringLiteral("cmdOK");
    QTest::newRow("Monthly Report, Print") << QStringLiteral("frmMonthlyReport") << QStringLiteral("cmdPrint");
}

// 1001 leaves a report window of the Report menu open across a Lock and unlocks herself; meanwhile her
// Reports right is taken at another workstation. Her OK, Refresh or Print in the window kept open asks
// the right again: refused, naming it, with no report run, shown (so none printed or exported from its
// viewer) or printed.
void tst_lock::aReportWindowKeptOpenAsksTheReportsRightAtEachRun()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    int viewers = 0;
    int printed = 0;
    modAdmitPatient::SetReportViewerWindow([&viewers](const modAdmitPatient::ReportViewerRequest&) { ++viewers; });
    classlib::TAVRENClasses::setGridPrinter([&printed](const report::Document&) { ++printed; });
    const auto restore = qScopeGuard([] {
        modAdmitPatient::SetReportViewerWindow({});
        classlib::TAVRENClasses::setGridPrinter({});
    });
    openMainWindow(kWithRight);
    const QPointer<QWidget> w = openAsTheClerkDoes(window);
    QVERIFY(w && w->isVisible());
    lockAndUnlockAs(kWithRight);
    QVERIFY(w && w->isVisible());
    QSet<int> rights;
    for (int r = workrights::FirstRight; r <= workrights::LastRight; ++r)
        if (r != workrights::RightOf(workrights::Work::Reports))
            rights.insert(r);
    Patient_Data::sp_Adm_SaveUserRights(db(), kWithRight, rightsText(rights), kOtherWithRight);
    const auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    const int gridRows = grid ? grid->rowCount() : 0;
    boxes().shown.clear();

    QTest::mouseClick(w->findChild<QPushButton*>(command), Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{workrights::RefusalText(workrights::Work::Reports)});
    QCOMPARE(viewers, 0);
    QCOMPARE(printed, 0);
    QVERIFY(w && w->isVisible()); // the window stays as it was
    if (grid)
        QCOMPARE(grid->rowCount(), gridRows);
}

QTEST_MAIN(tst_lock)
#include "tst_lock.moc"
