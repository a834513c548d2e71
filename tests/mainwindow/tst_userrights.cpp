// User rights and the report menu: the rights read back through the work table, the main window's
// guarded commands and the report items shown by the report-setup flags.
#include "MainWindowFixture.h"
#include "TestDb.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/UserRights.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

using namespace testsupport;

class tst_userrights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void rightNumbers_data();
    void rightNumbers();
    void rightsAreReadBackThroughTheWorkTable();
    void guardedMenusFollowTheClerk_data();
    void guardedMenusFollowTheClerk();
    void reportItemsFollowTheirFlags_data();
    void reportItemsFollowTheirFlags();
    void unlockAppliesTheNewUsersRights();

private:
    frmMainNew* openWindowAs(const QString& code);
    QAction* action(const char* name) const;
    QAction* menu(const char* name) const;
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
};

void tst_userrights::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
}

void tst_userrights::cleanup()
{
    if (m_window)
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmMainNew* tst_userrights::openWindowAs(const QString& code)
{
    m_window = openMainWindow(*m_db, code, QStringLiteral("admit2026"));
    return m_window;
}

QAction* tst_userrights::action(const char* name) const
{
    return m_window->findChild<QAction*>(QString::fromLatin1(name));
}

QAction* tst_userrights::menu(const char* name) const
{
    return m_window->findChild<QMenu*>(QString::fromLatin1(name))->menuAction();
}

void tst_userrights::rightNumbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("right");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("nineteen") << "19" << 19;
    QTest::newRow("blanks around") << " 4 " << 4;
    QTest::newRow("leading zero") << "04" << 0;
    QTest::newRow("past the last") << "20" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("letter") << "A" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_userrights::rightNumbers()
{
    QFETCH(QString, stored);
    QFETCH(int, right);
    QCOMPARE(userrights::RightNumber(stored), right);
}

void tst_userrights::rightsAreReadBackThroughTheWorkTable()
{
    const QSqlDatabase d = m_db->db();
    Patient_Data::sp_Adm_SaveUserRights(d, QStringLiteral("7001"), QStringLiteral("|1|3| 4 |04|20|A||16|3"),
                                        QStringLiteral("1001"));
    const QSet<int> expected{1, 3, 4, 16};
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral("7001")), expected);
    // Read again: the employee's old work rows go first, so nothing doubles.
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral(" 7001 ")), expected);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDumpUserRights WHERE EmployeeID = ?"),
                        {QStringLiteral("7001")})
                 .toInt(),
             8); // one row per stored item, duplicates and unknown items included
    // Saving again replaces the rights; an employee without stored rights has none.
    Patient_Data::sp_Adm_SaveUserRights(d, QStringLiteral("7001"), QStringLiteral("|18"), QStringLiteral("1001"));
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral("7001")), QSet<int>{18});
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral("7002")), QSet<int>());
    // Work rows that do not match the stored rights (left by another program) are written anew.
    for (const char* stray : {"7001", "7002"})
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmDumpUserRights (EmployeeID, RightsID) VALUES (?, '5')"),
                 {QString::fromLatin1(stray)});
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral("7001")), QSet<int>{18});
    QCOMPARE(userrights::ReadUserRights(d, QStringLiteral("7002")), QSet<int>());
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDumpUserRights")).toInt(), 1);
}

void tst_userrights::guardedMenusFollowTheClerk_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("reports");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("admits"); // rights 1 and 3: New Admission and Edit Patient Info
    QTest::addColumn<bool>("stays");  // rights 4, 5, 17 and 2: discharge, transfer and the watchers
    QTest::newRow("every right") << demo::ClerkCode << true << true << true << true;
    QTest::newRow("restricted clerk") << demo::RestrictedClerkCode << false << true << true << false;
    QTest::newRow("no rights stored") << QStringLiteral("2001") << false << false << false << false;
}

void tst_userrights::guardedMenusFollowTheClerk()
{
    QFETCH(QString, code);
    QFETCH(bool, reports);
    QFETCH(bool, view);
    QFETCH(bool, admits);
    QFETCH(bool, stays);
    if (code == u"2001") { // a clerk of the demo hospital's other departments, given admitting access
        db::exec(m_db->db(),
                 QStringLiteral("INSERT INTO Password.tbPasswordAccess (EmployeeID, DeptCode) VALUES (?, '1')"),
                 {code});
        user::setUserPassword(m_db->db(), code, QStringLiteral("admit2026"));
    }
    QVERIFY(openWindowAs(code));
    QCOMPARE(menu("mnuReport")->isEnabled(), reports);
    QCOMPARE(menu("mnuView")->isEnabled(), view);
    // Commands whose windows are not built stay off whatever the rights.
    QVERIFY(!action("mnuAdmissionDataSheet")->isEnabled());
    QVERIFY(!m_window->cmdToolBar.at(2)->isEnabled());
    // Discharge Patient (right 4) and Room Transfer (right 5) run their checks now: they follow the
    // rights, menu item and tool-bar button alike, as do the watcher commands (rights 17 and 2).
    QCOMPARE(action("mnuAdmissionDischarge")->isEnabled(), stays);
    QCOMPARE(action("mnuAdmissionTransfer")->isEnabled(), stays);
    QCOMPARE(m_window->cmdToolBar.at(3)->isEnabled(), stays);
    QCOMPARE(m_window->cmdToolBar.at(4)->isEnabled(), stays);
    QCOMPARE(action("mnuAdmitNonPatient")->isEnabled(), stays);
    QCOMPARE(action("mnuDischargeNonPatient")->isEnabled(), stays);
    // New Admission (right 1) and Edit Patient Info (right 3) follow the rights, also after the list
    // kind changes; Edit acts on a patient only.
    QCOMPARE(action("mnuFileNew")->isEnabled(), admits);
    QCOMPARE(action("mnuAdmissionEdit")->isEnabled(), admits);
    QCOMPARE(m_window->cmdToolBar.at(0)->isEnabled(), admits);
    QCOMPARE(m_window->cmdToolBar.at(1)->isEnabled(), admits);
    QVERIFY(action("mnuPatientMenu")->isEnabled()); // not tied to a right
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
    QCOMPARE(m_window->cmdToolBar.at(0)->isEnabled(), admits);
    QVERIFY(!m_window->cmdToolBar.at(1)->isEnabled());
    QVERIFY(!m_window->cmdToolBar.at(3)->isEnabled()); // discharge and transfer act on a patient only
    QVERIFY(!m_window->cmdToolBar.at(4)->isEnabled());
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("A")));
    QCOMPARE(m_window->cmdToolBar.at(1)->isEnabled(), admits);
    QCOMPARE(m_window->cmdToolBar.at(3)->isEnabled(), stays);
}

void tst_userrights::reportItemsFollowTheirFlags_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("one item") << "DailyAdmSummary" << QStringList{"mnuDailySummary"}
                              << QStringList{"mnuDailyLogbook", "mnuReportHMOCompany"};
    QTest::newRow("one flag, two items") << "OtherTypeOfAdmissionSummaryReport"
                                         << QStringList{"mnuListOfDischargeOrders", "mnuTypeOfAdmission"}
                                         << QStringList{"mnuWalkIn"};
    QTest::newRow("a submenu hides what is under it")
        << "StatAdmissionLogBook" << QStringList{"mnuAdmLogbook"} << QStringList{"mnuReportHMOCompany"};
}

void tst_userrights::reportItemsFollowTheirFlags()
{
    QFETCH(QString, column);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET ") + column + QStringLiteral(" = 0"));
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::AdmittingReportSetup();
    QVERIFY(openWindowAs(demo::ClerkCode));
    auto isShown = [this](const QString& name) {
        if (auto* m = m_window->findChild<QMenu*>(name))
            return m->menuAction()->isVisible();
        return m_window->findChild<QAction*>(name)->isVisible();
    };
    for (const QString& name : hidden)
        QVERIFY2(!isShown(name), qPrintable(name));
    for (const QString& name : shown)
        QVERIFY2(isShown(name), qPrintable(name));
    // Hiding "Admission Logbook" hides "Monthly InPatient (HMO & Company)" under it, whatever its own flag.
    if (hidden.contains(QStringLiteral("mnuAdmLogbook")))
        QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("mnuAdmLogbook"))->menuAction()->isVisible());
}

void tst_userrights::unlockAppliesTheNewUsersRights()
{
    QVERIFY(openWindowAs(demo::ClerkCode));
    auto* pnlUser = m_window->findChild<QLabel*>(QStringLiteral("pnlUser"));
    QVERIFY(menu("mnuReport")->isEnabled());
    queueLogin(m_boxes->boxes, demo::RestrictedClerkCode, demo::ClerkPassword);
    QTimer::singleShot(0, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<frmStandBy*>(w); l && l->isVisible())
                l->cmdOK_Click();
    });
    action("mnuLock")->trigger();
    QCOMPARE(modAdmitPatient::ActiveUser->employeecode(), demo::RestrictedClerkCode);
    QVERIFY(!menu("mnuReport")->isEnabled());
    QCOMPARE(m_window->AppliedRights(), (QSet<int>{1, 3, 9, 18, 19}));
    QCOMPARE(pnlUser->text(), QStringLiteral("User: Ana Cruz"));
}

QTEST_MAIN(tst_userrights)
#include "tst_userrights.moc"
