// The main window's polls as the clerk sees them: tool-bar buttons 9, 10, 12 and 13 blinking amber and
// white while work waits, View, Refresh and the public one-check handlers, the windows of those
// buttons pausing their poll until they close, one box for a failing poll, and the polls stopping
// when the window closes.
#include "MainWindowFixture.h"
#include "PollWork.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/Polls.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
#include "services/modAdmitPatient.h"

#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
using polls::Poll;

Q_DECLARE_METATYPE(polls::Poll)

namespace {
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
const QString kRoom = QStringLiteral("208");
const QColor kAmber(255, 200, 0);
const QColor kWhite(255, 255, 255);

const char* windowOf(Poll p)
{
    switch (p) {
    case Poll::Communication: return "frmER_Communication";
    case Poll::NicuRevisions: return "frmNicuAdmittingCommunication";
    case Poll::DischargeNotice: return "frmDischargeInfo";
    case Poll::RoomTransfer: return "frmRoomTransferRequest";
    }
    return "";
}

const char* tableOf(Poll p)
{
    switch (p) {
    case Poll::Communication: return "Patient_Data.tbEr_Admitting_Communication";
    case Poll::NicuRevisions: return "Station.tbNewBornRegistration";
    case Poll::DischargeNotice: return "Station.tbNurseDischargeNotice";
    case Poll::RoomTransfer: return "Station.tbRoomTransferRequest";
    }
    return "";
}
} // namespace

class tst_mainpolls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void buttonsBlinkWhileWorkWaits_data();
    void buttonsBlinkWhileWorkWaits();
    void refreshAndTheHandlersCheckNow();
    void buttonWindowsPauseTheirPollUntilTheyClose_data();
    void buttonWindowsPauseTheirPollUntilTheyClose();
    void handOverInboxTurnsWhiteWhenTheLastRequestIsHandled();
    void aFailingPollShowsOneBox_data();
    void aFailingPollShowsOneBox();
    void roomCleanStepFlipsButton11();
    void closingTheWindowStopsThePolls();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openWindow();
    void shorten(int pollMs = 40, int blinkMs = 25);
    QPushButton* button(Poll p) const { return m_window->cmdToolBar.at(polls::info(p).button); }
    QTimer* pollTimer(Poll p) const
    {
        return m_window->findChild<QTimer*>(QString::fromLatin1(polls::info(p).pollTimer));
    }
    void addWork(Poll p);
    // A plain window in place of the poll button's window, opened by its name.
    QWidget* standIn(Poll p);
    void settleWork(Poll p) { testsupport::settleWork(db(), p); }
    // Waits until the button has changed colour three times, amber and white in turn.
    void waitForBlinking(Poll p);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
    QString m_idNum;
    QHash<QString, QWidget*> m_windows; // the stand-ins for the windows of buttons 9 to 13
};

void tst_mainpolls::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3|4|5|18|19"), kClerk);
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_idNum = seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .sex = "F"}), kRoom);
}

void tst_mainpolls::cleanup()
{
    if (m_window)
        delete m_window.data();
    qDeleteAll(m_windows);
    m_windows.clear();
    ui::clearOpeners();
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmMainNew* tst_mainpolls::openWindow()
{
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    boxes().shown.clear();
    return m_window;
}

void tst_mainpolls::shorten(int pollMs, int blinkMs)
{
    for (Poll p : polls::kAllPolls) {
        m_window->Polls()->pollTimer(p)->setInterval(pollMs);
        m_window->Polls()->blinkTimer(p)->setInterval(blinkMs);
    }
}

QWidget* tst_mainpolls::standIn(Poll p)
{
    const QString name = QString::fromLatin1(windowOf(p));
    auto* window = new QWidget;
    window->setObjectName(name);
    m_windows.insert(name, window);
    ui::registerOpener(name, [window] {
        window->show();
        return window;
    });
    return window;
}

void tst_mainpolls::addWork(Poll p)
{
    const QDateTime now = db::serverNow(db());
    switch (p) {
    case Poll::Communication: seed::admissionRequest(db(), QStringLiteral("000001")); break;
    case Poll::NicuRevisions: seed::newbornRegistration(db(), {.motherIdNum = m_idNum}); break;
    case Poll::DischargeNotice: seed::dischargeNotice(db(), m_idNum, {.noticeDate = now, .paidDate = now}); break;
    case Poll::RoomTransfer: seed::roomTransferRequest(db(), m_idNum); break;
    }
}

void tst_mainpolls::waitForBlinking(Poll p)
{
    // The colour changes are counted as they happen: looking at the button now and then could keep
    // meeting the same colour of a fast blink.
    QList<bool> steps;
    const QMetaObject::Connection counting =
        connect(m_window->Polls(), &polls::PollBoard::colourChanged, this, [&steps, p](Poll changed, bool amber) {
            if (changed == p)
                steps << amber;
        });
    const auto stopCounting = qScopeGuard([counting] { disconnect(counting); });
    QTRY_VERIFY(steps.size() >= 3);
    for (qsizetype i = 1; i < steps.size(); ++i)
        QVERIFY(steps.at(i) != steps.at(i - 1));
    QCOMPARE(m_window->ToolBarBackColor(polls::info(p).button), steps.last() ? kAmber : kWhite);
}

void tst_mainpolls::buttonsBlinkWhileWorkWaits_data()
{
    QTest::addColumn<Poll>("poll");
    QTest::newRow("ER/OPD requests, button 9") << Poll::Communication;
    QTest::newRow("newborns, button 10") << Poll::NicuRevisions;
    QTest::newRow("discharge notices, button 12") << Poll::DischargeNotice;
    QTest::newRow("transfer requests, button 13") << Poll::RoomTransfer;
}

void tst_mainpolls::buttonsBlinkWhileWorkWaits()
{
    QFETCH(Poll, poll);
    addWork(poll);
    openWindow();
    // At load: every poll runs a minute apart, no button blinks, all are white.
    for (Poll p : polls::kAllPolls) {
        QVERIFY(pollTimer(p)->isActive());
        QCOMPARE(pollTimer(p)->interval(), 60000);
        QCOMPARE(m_window->ToolBarBackColor(polls::info(p).button), kWhite);
    }
    shorten();
    waitForBlinking(poll);
    QVERIFY(!pollTimer(poll)->isActive());
    // The button shows it although its window is not part of the program yet.
    QVERIFY(!button(poll)->isEnabled());
    // Amber on every other blink step: it shows within a step or two, however late this test looks.
    QTRY_VERIFY(button(poll)->styleSheet().contains(kAmber.name()));
    for (Poll p : polls::kAllPolls)
        if (p != poll)
            QCOMPARE(m_window->ToolBarBackColor(polls::info(p).button), kWhite);

    // The work is handled elsewhere; View, Refresh looks again: white, and the poll runs again.
    settleWork(poll);
    m_window->cmdToolBar.at(8)->click();
    QTRY_VERIFY(!m_window->Polls()->isChecking(poll));
    QTRY_VERIFY(!m_window->Polls()->isSignalling(poll));
    QCOMPARE(m_window->ToolBarBackColor(polls::info(poll).button), kWhite);
    QVERIFY(button(poll)->styleSheet().isEmpty());
    QVERIFY(pollTimer(poll)->isActive());
    // New work is signalled again by the running poll.
    addWork(poll);
    waitForBlinking(poll);
    QVERIFY(boxes().shown.empty());
}

void tst_mainpolls::refreshAndTheHandlersCheckNow()
{
    openWindow(); // the polls keep their minute: only a check asked now can tell
    for (Poll p : polls::kAllPolls)
        addWork(p);
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRefresh"))->trigger();
    for (Poll p : polls::kAllPolls) {
        QTRY_VERIFY(m_window->Polls()->isSignalling(p));
        QVERIFY(!pollTimer(p)->isActive());
    }
    // Each public handler runs one check of its own poll.
    using Handler = void (frmMainNew::*)();
    const QList<QPair<Poll, Handler>> handlers{{Poll::Communication, &frmMainNew::tmrCheckCommunication_Timer},
                                               {Poll::NicuRevisions, &frmMainNew::tmrNicuRevisions_Timer},
                                               {Poll::DischargeNotice, &frmMainNew::timerDischargeNotice_Timer},
                                               {Poll::RoomTransfer, &frmMainNew::tmrRoomTransfer_Timer}};
    for (const auto& [poll, handler] : handlers) {
        settleWork(poll);
        (m_window->*handler)();
        QTRY_VERIFY(!m_window->Polls()->isSignalling(poll));
        QVERIFY(pollTimer(poll)->isActive());
        for (Poll other : polls::kAllPolls)
            if (other > poll)
                QVERIFY(m_window->Polls()->isSignalling(other));
    }
}

void tst_mainpolls::buttonWindowsPauseTheirPollUntilTheyClose_data()
{
    QTest::addColumn<Poll>("poll");
    QTest::addColumn<bool>("pauses"); // the poll stands still while the window is open
    QTest::newRow("ER/OPD inbox, button 9") << Poll::Communication << false;
    QTest::newRow("newborn inbox, button 10") << Poll::NicuRevisions << true;
    QTest::newRow("discharge status, button 12") << Poll::DischargeNotice << true;
    QTest::newRow("transfer requests, button 13") << Poll::RoomTransfer << true;
}

void tst_mainpolls::buttonWindowsPauseTheirPollUntilTheyClose()
{
    QFETCH(Poll, poll);
    QFETCH(bool, pauses);
    const QString name = QString::fromLatin1(windowOf(poll));
    QWidget* inbox = standIn(poll);
    openWindow();
    QVERIFY(button(poll)->isEnabled());

    // The clerk opens the window from its button; work comes in while it is open.
    button(poll)->click();
    QVERIFY(inbox->isVisible());
    QCOMPARE(inbox->pos(), m_window->pos() + QPoint(ui::twips(50), ui::twips(1600))); // PositionChildForm
    QCOMPARE(polls::pauseCount(poll), pauses ? 1 : 0);
    QCOMPARE(pollTimer(poll)->isActive(), !pauses);
    button(poll)->click(); // shown again: still one pause
    QCOMPARE(polls::pauseCount(poll), pauses ? 1 : 0);
    addWork(poll);
    shorten(60000);
    // Closing it looks at once: the new work is signalled.
    inbox->close();
    QCOMPARE(polls::pauseCount(poll), 0);
    QTRY_VERIFY(m_window->Polls()->isSignalling(poll));
    waitForBlinking(poll);

    // The clerk handles the work in the window and closes it: white, and the poll runs again.
    button(poll)->click();
    settleWork(poll);
    inbox->close();
    QTRY_VERIFY(!m_window->Polls()->isSignalling(poll));
    QCOMPARE(m_window->ToolBarBackColor(polls::info(poll).button), kWhite);
    QVERIFY(pollTimer(poll)->isActive());

    // Another window's pause (the admission form, the report viewer) outlasts the window's.
    {
        polls::PollPause form(poll);
        button(poll)->click();
        inbox->close();
        QTRY_VERIFY(!m_window->Polls()->isChecking(poll));
        QVERIFY(!pollTimer(poll)->isActive());
        QCOMPARE(polls::pauseCount(poll), 1);
    }
    QVERIFY(pollTimer(poll)->isActive());

    // A window that goes without closing first also gives its pause back.
    button(poll)->click();
    delete inbox;
    m_windows.remove(name);
    QCOMPARE(polls::pauseCount(poll), 0);
    QVERIFY(pollTimer(poll)->isActive());
    QVERIFY(boxes().shown.empty());
}

// Button 9 blinks; the clerk opens the inbox from it and handles the requests there, the inbox
// staying open: the poll runs on beside the inbox, and the button turns white after the last one.
void tst_mainpolls::handOverInboxTurnsWhiteWhenTheLastRequestIsHandled()
{
    const Poll poll = Poll::Communication;
    QWidget* inbox = standIn(poll);
    addWork(poll);
    openWindow();
    m_window->tmrCheckCommunication_Timer();
    QTRY_VERIFY(m_window->Polls()->isSignalling(poll));
    QVERIFY(!pollTimer(poll)->isActive());

    button(poll)->click();
    QVERIFY(inbox->isVisible());
    QVERIFY(pollTimer(poll)->isActive()); // on again, though the button blinks
    shorten();
    waitForBlinking(poll);
    QVERIFY(pollTimer(poll)->isActive()); // a check that still finds work leaves it running
    settleWork(poll);
    QTRY_VERIFY(!m_window->Polls()->isSignalling(poll));
    QCOMPARE(m_window->ToolBarBackColor(polls::info(poll).button), kWhite);
    QVERIFY(inbox->isVisible());
    // A request that comes in meanwhile blinks again.
    addWork(poll);
    waitForBlinking(poll);

    // The inbox closes with the request still waiting: the button blinks on and the poll stands still.
    inbox->close();
    QTRY_VERIFY(!m_window->Polls()->isChecking(poll));
    QVERIFY(m_window->Polls()->isSignalling(poll));
    QVERIFY(!pollTimer(poll)->isActive());
    QVERIFY(boxes().shown.empty());
}

void tst_mainpolls::aFailingPollShowsOneBox_data()
{
    QTest::addColumn<Poll>("poll");
    QTest::newRow("hand-over") << Poll::Communication;
    QTest::newRow("newborn") << Poll::NicuRevisions;
    QTest::newRow("discharge notice") << Poll::DischargeNotice;
    QTest::newRow("transfer") << Poll::RoomTransfer;
}

void tst_mainpolls::aFailingPollShowsOneBox()
{
    QFETCH(Poll, poll);
    openWindow();
    const QString table = QString::fromLatin1(tableOf(poll));
    const QString away = table.section(QLatin1Char('.'), 1) + QStringLiteral("Away");
    int answers = 0;
    connect(m_window->Polls(), &polls::PollBoard::checked, this, [&](Poll p) { answers += p == poll; });
    db::exec(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, away));
    shorten(30);
    QTRY_COMPARE(int(boxes().shown.size()), 1);
    const ui::Box box = boxes().shown.front();
    QVERIFY2(box.text.startsWith(QString::fromLatin1(polls::info(poll).handler) + QLatin1Char(' ')),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(table.section(QLatin1Char('.'), 1), Qt::CaseInsensitive), qPrintable(box.text));
    QCOMPARE(box.title, ui::programTitle()); // a plain box under the program's title
    QCOMPARE(box.buttons, ui::Buttons::OK);
    // A minute later, and the next: quiet, and the poll goes on.
    const int before = answers;
    QTRY_VERIFY(answers >= before + 4);
    QCOMPARE(int(boxes().shown.size()), 1);
    QVERIFY(pollTimer(poll)->isActive());

    // Once a check succeeds again, the next failure is shown again.
    const QString schema = table.section(QLatin1Char('.'), 0, 0);
    db::exec(db(), QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, away, table.section(u'.', 1)));
    QTRY_VERIFY(!m_window->Polls()->isFailing(poll));
    db::exec(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, away));
    QTRY_COMPARE(int(boxes().shown.size()), 2);
    db::exec(db(), QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, away, table.section(u'.', 1)));
}

void tst_mainpolls::roomCleanStepFlipsButton11()
{
    openWindow();
    QVERIFY(!m_window->tmrRoomClean->isActive());
    QCOMPARE(m_window->tmrRoomClean->interval(), 1000);
    QCOMPARE(m_window->ToolBarBackColor(11), kWhite);
    m_window->tmrRoomClean_Timer();
    QCOMPARE(m_window->ToolBarBackColor(11), kAmber);
    m_window->tmrRoomClean_Timer();
    QCOMPARE(m_window->ToolBarBackColor(11), kWhite);
}

void tst_mainpolls::closingTheWindowStopsThePolls()
{
    addWork(Poll::Communication);
    openWindow();
    shorten();
    waitForBlinking(Poll::Communication);
    boxes().answers.push_back(ui::Answer::Yes);
    QList<QTimer*> timers;
    for (Poll p : polls::kAllPolls)
        timers << m_window->Polls()->pollTimer(p) << m_window->Polls()->blinkTimer(p);
    QVERIFY(m_window->close());
    for (QTimer* t : timers)
        QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
}

QTEST_MAIN(tst_mainpolls)
#include "tst_mainpolls.moc"
