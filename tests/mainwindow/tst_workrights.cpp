// The rights asked wherever the work starts: one table of (clerk's rights, way in) -> allowed or
// refused, through the real main window: its tool-bar buttons (also one left on), its menu commands
// as their shortcuts run them, the room list's double-click, and the inboxes' buttons; then the
// rights of the clerk who unlocks, and the rights read again when a right is taken while she works.
#include "MainWindowFixture.h"
#include "TestDb.h"
#include "mainwindow/frmMainNew.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "services/DemoDatabase.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace testsupport;
using workrights::Work;

// Signs a restricted clerk in to the main window, takes one way into a piece of work and compares
// what the message boxes said with the refusal expected for that work. A data row carries the
// rights, the way and the expected text; an empty text means the work must not be refused. The
// rights are written to the database before the window opens, so that both the state of the button
// or command and the answer to the click come from them. The scripted boxes collect the texts in
// place of a person, and the openers registered by init() keep an allowed click from building a
// further window. One test works without the window and pins the wording itself, which the other
// tables then take from RefusalText.
Q_DECLARE_METATYPE(workrights::Work)

class tst_workrights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void refusalTexts_data();
    void refusalTexts();
    void waysIn_data();
    void waysIn();
    void rightTakenWhileSheWorks();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null by itself when the window is destroyed, so cleanup() can't delete it a
    // second time.
    QPointer<frmMainNew> m_window;
};

// QtTest calls init() and cleanup() around each data row, so every row signs in against a newly
// made database, with cleared settings and no texts left in the boxes.
void tst_workrights::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    // The windows these ways open stand in as built, opening nothing: the rights are what is looked at.
    for (const char* name : {"frmRoomInfo", "frmRoomStatus", "frmER_Communication", "frmNicuAdmittingCommunication",
                             "frmRoomClean", "frmDischargeInfo", "frmRoomTransferRequest", "frmPendingRoomReservation"})
        ui::registerOpener(QString::fromLatin1(name), [] { return static_cast<QWidget*>(nullptr); });
}

// The window goes first, while the database and the boxes it was opened with still exist. The
// shared admission state and the registered openers aren't members of this object, so they have to
// be reset by hand or the next row would start with them.
void tst_workrights::cleanup()
{
    if (m_window)
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    ui::clearOpeners();
    m_boxes.reset();
    m_db.reset();
}

void tst_workrights::refusalTexts_data()
{
    // The enum travels through the data table as a meta-type, which is what the Q_DECLARE_METATYPE
    // above the class is for.
    QTest::addColumn<Work>("work");
    QTest::addColumn<QString>("text");
    QTest::newRow("the program's first refusal")
        << Work::DeleteReservations << "You have no right to delete reservations (Cancel Reservation).";
    QTest::newRow("accepting a transfer request")
        << Work::RoomTransfer << "You have no right to transfer patients (Room Transfer).";
    // The words before the brackets name the work and those in brackets the right it hangs on.
    // Admitting from an inbox has no right of its own: it names New Admission.
    QTest::newRow("admitting from an inbox") << Work::AdmitFromRequest
                                             << "You have no right to admit patients (New Admission).";
    QTest::newRow("refresh") << Work::View << "You have no right to use the View menu (View Menu).";
}

void tst_workrights::refusalTexts()
{
    QFETCH(Work, work);
    QFETCH(QString, text);
    QCOMPARE(workrights::RefusalText(work), text);
    // Both ends of the rule: an empty set of rights refuses the work, and a set holding nothing
    // but the right that RightOf names is enough to allow it.
    QVERIFY(!workrights::Allows({}, work));
    QVERIFY(workrights::Allows({workrights::RightOf(work)}, work));
}

// way: "button N" clicks tool-bar button N (switched on first, as one left on would be), "menu NAME"
// runs the menu command as its shortcut does, "room double-click" double-clicks the room list.
void tst_workrights::waysIn_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("refusal"); // empty: allowed
    // Not an empty list: it keeps 18, the number refresh depends on. That is why the refresh row
    // with "|18" is allowed, while its refused row has to use "|1" instead.
    const QString none = QStringLiteral("|18");
    // The expected text is built from the Work, so a row says which right must be asked; the
    // literal wording is checked in refusalTexts().
    const auto refused = [](Work w) { return workrights::RefusalText(w); };
    QTest::newRow("tool bar: discharge, refused") << none << "button 3" << refused(Work::Discharge);
    QTest::newRow("tool bar: discharge, allowed") << "|4|18" << "button 3" << QString();
    QTest::newRow("tool bar: room transfer, refused") << none << "button 4" << refused(Work::RoomTransfer);
    QTest::newRow("tool bar: revoke admission, refused") << none << "button 5" << refused(Work::RevokeAdmission);
    QTest::newRow("tool bar: revoke discharge, refused") << none << "button 6" << refused(Work::RevokeDischarge);
    QTest::newRow("tool bar: update room status, refused") << none << "button 7" << refused(Work::UpdateRoomStatus);
    QTest::newRow("tool bar: refresh, refused") << "|1" << "button 8" << refused(Work::View);
    QTest::newRow("tool bar: refresh, allowed") << none << "button 8" << QString();
    QTest::newRow("inbox ER/OPD, refused") << none << "button 9" << refused(Work::AdmitFromRequest);
    QTest::newRow("inbox ER/OPD, allowed") << "|1|18" << "button 9" << QString();
    QTest::newRow("inbox newborn, refused") << none << "button 10" << refused(Work::AdmitFromRequest);
    QTest::newRow("room cleaning, refused") << none << "button 11" << refused(Work::ViewRoomInfo);
    QTest::newRow("inbox discharge status, refused") << none << "button 12" << refused(Work::Discharge);
    QTest::newRow("inbox transfer requests, refused") << none << "button 13" << refused(Work::RoomTransfer);
    QTest::newRow("inbox transfer requests, allowed") << "|5|18" << "button 13" << QString();
    // An empty refusal together with the bare rights: opening this list must not be refused, even
    // to a clerk who may do nothing with it.
    QTest::newRow("reservation list: its commands ask") << none << "button 14" << QString();
    QTest::newRow("Ctrl+T: room transfer, refused") << none << "menu mnuAdmissionTransfer" << refused(Work::RoomTransfer);
    QTest::newRow("Ctrl+D: discharge, refused") << none << "menu mnuAdmissionDischarge" << refused(Work::Discharge);
    QTest::newRow("Ctrl+A: new admission, refused") << none << "menu mnuFileNew" << refused(Work::NewAdmission);
    QTest::newRow("Ctrl+E: edit, refused") << none << "menu mnuAdmissionEdit" << refused(Work::EditAdmission);
    QTest::newRow("Ctrl+R: revoke admission, refused")
        << none << "menu mnuAdmissionRevokeAdm" << refused(Work::RevokeAdmission);
    QTest::newRow("Ctrl+U: room status, refused") << none << "menu mnuRoomUpdate" << refused(Work::UpdateRoomStatus);
    QTest::newRow("Ctrl+W: room info, refused") << none << "menu mnuRoomViewInfo" << refused(Work::ViewRoomInfo);
    QTest::newRow("admit watcher, refused") << none << "menu mnuAdmitNonPatient" << refused(Work::AdmitWatcher);
    QTest::newRow("discharge watcher, refused")
        << none << "menu mnuDischargeNonPatient" << refused(Work::DischargeWatcher);
    QTest::newRow("room double-click, refused") << none << "room double-click" << refused(Work::ViewRoomInfo);
    QTest::newRow("room double-click, allowed") << "|18|19" << "room double-click" << QString();
}

// The rights must be saved before openMainWindow, because the checks below expect the buttons and
// commands to be off already when the window has opened.
void tst_workrights::waysIn()
{
    QFETCH(QString, rights);
    QFETCH(QString, way);
    QFETCH(QString, refusal);
    Patient_Data::sp_Adm_SaveUserRights(m_db->db(), demo::RestrictedClerkCode, rights, demo::ClerkCode);
    m_window = openMainWindow(*m_db, demo::RestrictedClerkCode, demo::ClerkPassword);
    QVERIFY(m_window);
    // "button 3" splits into "button" and "3", "menu mnuFileNew" into "menu" and the action's
    // object name. "room double-click" matches neither word and falls to the last branch.
    const QStringList parts = way.split(u' ');
    if (parts.at(0) == u"button") {
        const int i = parts.at(1).toInt();
        QPushButton* b = m_window->cmdToolBar.at(i);
        // A refused button is off; on or off, a click asks the right again.
        if (!refusal.isEmpty())
            QVERIFY(!b->isEnabled());
        // click() does nothing on a disabled button, so without this line a refused row would find
        // no message at all.
        b->setEnabled(true);
        b->click();
    } else if (parts.at(0) == u"menu") {
        // These two commands belong to the rooms, so node R of the tree is clicked first, as in
        // the double-click branch below.
        if (parts.at(1) == u"mnuRoomUpdate" || parts.at(1) == u"mnuRoomViewInfo")
            m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
        auto* a = m_window->findChild<QAction*>(parts.at(1));
        QVERIFY(a);
        if (!refusal.isEmpty())
            QVERIFY(!a->isEnabled());
        a->setEnabled(true); // as a shortcut left on would run it
        a->trigger();
    } else {
        m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
        auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
        // With an empty list the index below would be invalid, and the allowed row could pass
        // without a room having been double-clicked.
        QVERIFY(grid->model()->rowCount() > 0);
        // The signal is emitted directly, so the test needs no mouse position; row 0, column 1 is
        // simply a cell of the first room.
        Q_EMIT grid->doubleClicked(grid->model()->index(0, 1));
    }
    const QStringList texts = m_boxes->boxes.texts();
    if (refusal.isEmpty()) {
        // An allowed way in may still bring up other messages; just those that begin as a refusal
        // fail the row.
        for (const QString& t : texts)
            QVERIFY2(!t.startsWith(u"You have no right"), qPrintable(t));
    } else {
        // Asked before first(), which must not be called on an empty list. The refusal has to be
        // the first thing said; later boxes aren't looked at.
        QVERIFY2(!texts.isEmpty(), "nothing was said");
        QCOMPARE(texts.first(), refusal);
    }
    // Closes whatever an allowed way left open. The main window stays for cleanup(), and menus are
    // passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_window && w->isVisible() && !qobject_cast<QMenu*>(w))
            w->close();
}

// Nothing is saved before the window opens, so the clerk starts with the rights the test database
// gives her.
void tst_workrights::rightTakenWhileSheWorks()
{
    m_window = openMainWindow(*m_db, demo::RestrictedClerkCode, demo::ClerkPassword);
    QVERIFY(m_window->cmdToolBar.at(9)->isEnabled()); // New Admission: the ER/OPD inbox
    // An administrator takes New Admission from her: the button she left on asks again.
    Patient_Data::sp_Adm_SaveUserRights(m_db->db(), demo::RestrictedClerkCode, QStringLiteral("|3|18"),
                                        demo::ClerkCode);
    // The button isn't switched on by the test here. A disabled button would ignore click(), so
    // the refusal that follows also shows that it had stayed on.
    m_window->cmdToolBar.at(9)->click();
    QCOMPARE(m_boxes->boxes.texts().value(0), workrights::RefusalText(Work::AdmitFromRequest));
    // The inbox and New Admission are refused together because they share one right. Edit is still
    // allowed through the 3 in "|3|18": with "|18" alone, the table above has it refused.
    QVERIFY(workrights::RefusalForClerk(Work::NewAdmission).has_value());
    QVERIFY(!workrights::RefusalForClerk(Work::EditAdmission).has_value());
}

QTEST_MAIN(tst_workrights)
#include "tst_workrights.moc"
