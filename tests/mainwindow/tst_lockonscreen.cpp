// The main window on a real X server with a window manager, as on a clerk's desk (the program runs
// through support/on-x-server.sh). Lock: the windows the clerk left open come back above the maximized
// main window in the order they stood in, and the one she worked in last is the active window again,
// as the X server and its window manager report them, not as Qt believes. The placement: shown
// maximized, the window keeps the place it goes back to, which the exit stores.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormLookups.h"
#include "handover/frmER_Communication.h"
#include "handover/frmNicuAdmittingCommunication.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmPatientInfo.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <xcb/xcb.h>

using namespace testsupport;

namespace {

const QString kPassword = QStringLiteral("ward3pass");
const QString kClerk = QStringLiteral("1001");
const QString kAllRights = QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19");
const QDateTime kAdmitted(QDate(2026, 12, 1), QTime(9, 5));

// The X server as its window manager describes it (the EWMH properties of the root window): the
// managed windows from the lowest to the one on top, and the active one.
class XServer {
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool connected() const { return m_root != 0; }
    bool windowManagerRuns() { return !windows("_NET_SUPPORTING_WM_CHECK").isEmpty(); }
    QList<xcb_window_t> stacking() { return windows("_NET_CLIENT_LIST_STACKING"); }
    xcb_window_t active()
    {
        const QList<xcb_window_t> w = windows("_NET_ACTIVE_WINDOW");
        return w.isEmpty() ? 0 : w.first();
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    QList<xcb_window_t> windows(const char* property)
    {
        QList<xcb_window_t> list;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (r) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / int(sizeof(xcb_window_t)); ++i)
                list << ids[i];
        }
        free(r);
        return list;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

} // namespace

class tst_lockonscreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theClerksWindowsComeBackOnTopAsTheyStood();
    void theMaximizedWindowKeepsThePlaceItGoesBackTo();

private:
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    // The program's windows among those the window manager stacks, the lowest first.
    QList<QWidget*> stacked(const QList<QWidget*>& windows);
    // Waits until the window manager has the window active.
    bool activeOnTheServer(QWidget* w);

    std::unique_ptr<XServer> m_x;
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
    QString m_reyesID;
};

void tst_lockonscreen::initTestCase()
{
    initTestEnvironment();
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP(qPrintable(QStringLiteral("No X server: ") + qEnvironmentVariable("QUORVANDE_NO_X_SERVER")));
    m_x = std::make_unique<XServer>();
    QVERIFY(m_x->connected());
    QVERIFY2(QTest::qWaitFor([this] { return m_x->windowManagerRuns(); }, 10000), "no window manager came up");
}

void tst_lockonscreen::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    const QSqlDatabase d = m_db->db();
    seed::hospital(d);
    seed::clerk(d, kClerk, kPassword, {.lastName = "SANTOS", .firstName = "MARIA"});
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, kAllRights, kClerk);
    seed::room(d, QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 4);
    const QString reyes = seed::patient(d, {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_reyesID = seed::admit(d, reyes, QStringLiteral("208"), {.admDate = kAdmitted});
    const QString cruz = seed::patient(d, {.lastName = "CRUZ", .firstName = "JUAN", .sex = "M"});
    seed::outPatientVisit(d, QStringLiteral("ER-2026-00001"), cruz, {.erNum = "ER-00001"});
    seed::admissionRequest(d, cruz, {.opdIdNum = "ER-2026-00001", .requestBy = kClerk});
    seed::newbornRegistration(d, {.lastName = "REYES", .firstName = "BABY BOY", .motherIdNum = m_reyesID});

    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    frmAdmitPatient::registerAsAdmissionFormOpener();
    frmER_Communication::registerAsOpener();
    frmNicuAdmittingCommunication::registerAsOpener();
}

void tst_lockonscreen::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    if (frmPatientInfo* w = frmPatientInfo::current())
        delete w;
    delete m_window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modAdmitPatient::SetAdmissionFormOpener({});
    admission::setCodeSearcher({});
    ui::clearOpeners();
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

QList<QWidget*> tst_lockonscreen::stacked(const QList<QWidget*>& windows)
{
    QList<QWidget*> order;
    for (xcb_window_t id : m_x->stacking())
        for (QWidget* w : windows)
            if (w->isVisible() && w->winId() == id)
                order << w;
    return order;
}

bool tst_lockonscreen::activeOnTheServer(QWidget* w)
{
    return QTest::qWaitFor([&] { return m_x->active() == w->winId() && QApplication::activeWindow() == w; }, 5000);
}

// The clerk opens the hand-over inbox and the newborn inbox from the tool bar, edits a patient and
// types his telephone; she clicks the maximized main window, which comes over the form, and locks.
// She unlocks: her windows stand above the main window as they stood, the form she worked in on top
// and active, with what she typed.
void tst_lockonscreen::theClerksWindowsComeBackOnTopAsTheyStood()
{
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    m_window->showMaximized();
    QVERIFY(activeOnTheServer(m_window));
    QTest::mouseClick(m_window->cmdToolBar.at(9), Qt::LeftButton);
    QPointer<frmER_Communication> erInbox = windowOf<frmER_Communication>();
    QVERIFY(erInbox && QTest::qWaitFor([&] { return !erInbox->isReading(); }, 10000));
    QTest::mouseClick(m_window->cmdToolBar.at(10), Qt::LeftButton);
    QPointer<frmNicuAdmittingCommunication> newbornInbox = windowOf<frmNicuAdmittingCommunication>();
    QVERIFY(newbornInbox);
    QVERIFY(selectAdmission(m_window, m_reyesID));
    action("mnuAdmissionEdit")->trigger();
    QPointer<frmAdmitPatient> form = frmAdmitPatient::current();
    QVERIFY(form);
    form->Timer1_Timer();
    const QList<QWidget*> windows{m_window.data(), erInbox.data(), newbornInbox.data(), form.data()};
    QVERIFY(QTest::qWaitFor([&] { return stacked(windows).size() == windows.size(); }, 5000));

    // She works in the form, then clicks the main window.
    form->activateWindow();
    QVERIFY(activeOnTheServer(form));
    auto* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("8711-4200"));
    m_window->activateWindow();
    QVERIFY(activeOnTheServer(m_window));
    QTest::mouseClick(m_window->findChild<QTableView*>(QStringLiteral("grdPatient"))->viewport(), Qt::LeftButton);
    QTRY_VERIFY(stacked(windows).indexOf(m_window) > stacked(windows).indexOf(form)); // over the form
    const QList<QWidget*> before = stacked(windows);

    // Lock, and the unlock by the same clerk.
    queueLogin(m_boxes->boxes, kClerk, kPassword);
    bool locked = false;
    QTimer::singleShot(0, this, [&] {
        if (auto* lock = windowOf<frmStandBy>(); lock && lock->isVisible()) {
            locked = true;
            lock->cmdOK_Click();
        }
    });
    action("mnuLock")->trigger();
    QVERIFY(locked);

    // The form active on the server, on top of the program's windows, the main window lowest.
    QVERIFY2(activeOnTheServer(form), qPrintable(QStringLiteral("active: %1").arg(m_x->active())));
    QTRY_COMPARE(stacked(windows).constLast(), static_cast<QWidget*>(form));
    const QList<QWidget*> after = stacked(windows);
    QCOMPARE(after.size(), windows.size());
    QCOMPARE(after.constFirst(), static_cast<QWidget*>(m_window));
    // The others as they stood before the lock.
    QList<QWidget*> othersBefore = before;
    QList<QWidget*> othersAfter = after;
    for (QWidget* w : {static_cast<QWidget*>(m_window), static_cast<QWidget*>(form)}) {
        othersBefore.removeAll(w);
        othersAfter.removeAll(w);
    }
    QCOMPARE(othersAfter, othersBefore);
    QCOMPARE(tel->text(), QStringLiteral("8711-4200"));
    QCOMPARE(m_boxes->boxes.texts(), QStringList());
}

// Every start shows the main window maximized over the placement the workstation keeps. The place it
// goes back to stays that placement once the window stands maximized on the screen, and the exit
// stores it (a window made wider at its first show used to lose it, and stored a place of no size).
void tst_lockonscreen::theMaximizedWindowKeepsThePlaceItGoesBackTo()
{
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    const QRect given = m_window->geometry();
    QVERIFY(given.isValid());
    m_window->showMaximized();
    QVERIFY(activeOnTheServer(m_window));
    QTRY_VERIFY(m_window->isMaximized() && m_window->width() > given.width());
    QCOMPARE(m_window->normalGeometry(), given);
    // File > Exit by its key, and Yes to the question.
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    QTest::keyClick(m_window, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Are you sure you want to exit?")});
    QTRY_VERIFY(!m_window);
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    const QRect kept(s.value(QStringLiteral("MainLeft")).toInt() / 15, s.value(QStringLiteral("MainTop")).toInt() / 15,
                     s.value(QStringLiteral("MainWidth")).toInt() / 15,
                     s.value(QStringLiteral("MainHeight")).toInt() / 15);
    QCOMPARE(kept, given);
}

QTEST_MAIN(tst_lockonscreen)
#include "tst_lockonscreen.moc"
