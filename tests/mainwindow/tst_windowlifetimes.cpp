// A window that closes itself leaves what it opened usable. The patient inquiry closes itself 30
// seconds after it opened, whatever the clerk is doing: the window its Menu or Member Info button
// opened over it stays up, modal, showing the patient, until the clerk closes it, and the program goes
// on (the sanitizer build runs this test: the window was made on the stack under the inquiry and freed
// by the inquiry's deferred delete inside its own wait). The inquiry's timer is fired by the test.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmSeafarerInfo.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmPatientInfo.h"
#include "platform/classlib/qt/frmPatientProblems.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");

// Clicks the button as the window system delivers a click: to its window, which hands it on.
void click(QPushButton* button)
{
    QWidget* window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}
} // namespace

class tst_windowlifetimes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void theInquirysWindowsOutliveIt_data();
    void theInquirysWindowsOutliveIt();

private:
    QSqlDatabase db() const { return m_db->db(); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
    QString m_hospNum; // AQUINO, ROSA LIM: confined, with a problem on her admission
    QString m_idNum;
};

void tst_windowlifetimes::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|8"), kClerk);
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_hospNum = seed::patient(db(), {.lastName = "AQUINO", .firstName = "ROSA", .middleName = "LIM", .sex = "F"});
    m_idNum =
        seed::admit(db(), m_hospNum, QStringLiteral("208"), {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    seed::patientProblem(db(), m_idNum, QStringLiteral("CAP"));
    frmPatientProblems::registerAsProblemsWindow();
    frmSeafarerInfo::registerAsSeafarerWindow();
}

void tst_windowlifetimes::cleanup()
{
    if (frmPatientInfo* w = frmPatientInfo::current())
        delete w;
    delete m_window.data();
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    classlib::clsRegistration::setSeafarerWindow({});
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_windowlifetimes::theInquirysWindowsOutliveIt_data()
{
    QTest::addColumn<QString>("button");      // the inquiry's button that opens it
    QTest::addColumn<QString>("window");      // its class
    QTest::addColumn<QString>("closeButton"); // where the clerk closes it
    QTest::newRow("Menu: patient problems") << "cmdPatientMenu"
                                            << "frmPatientProblems"
                                            << "cmdClose";
    QTest::newRow("Member Info: seafarer information") << "cmdMemberInfo"
                                                       << "frmSeafarerInfo"
                                                       << "cmdClose";
}

void tst_windowlifetimes::theInquirysWindowsOutliveIt()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, closeButton);
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    SeaFarerEnabled = true;
    m_window->show();
    QVERIFY(selectAdmission(m_window, m_idNum));
    m_window->findChild<QAction*>(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    QPointer<frmPatientInfo> inquiry = frmPatientInfo::current();
    QVERIFY(inquiry);
    QVERIFY(inquiry->Timer1->isActive());
    QApplication::setActiveWindow(inquiry);

    struct {
        QString opened;
        bool inquiryGone = false;
        bool shown = false;
        bool modal = false;
        QString patient;
        int problems = -1;
    } seen;
    QPointer<QDialog> opened;
    // Runs inside the window's own wait, as the clerk leaves it open.
    QTimer::singleShot(0, this, [&] {
        opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!opened)
            return;
        seen.opened = QString::fromLatin1(opened->metaObject()->className());
        // Its 30 seconds are over.
        inquiry->Timer1->start(0);
        for (int i = 0; i < 200 && inquiry; ++i)
            QTest::qWait(5);
        seen.inquiryGone = !inquiry && !frmPatientInfo::current();
        if (!opened)
            return;
        seen.shown = opened->isVisible();
        seen.modal = QApplication::activeModalWidget() == opened;
        seen.patient = opened->findChild<QLabel*>(QStringLiteral("lblPatient"))->text();
        if (auto* grid = opened->findChild<QTableWidget*>(QStringLiteral("grdProblems")))
            seen.problems = grid->rowCount();
        click(opened->findChild<QPushButton*>(closeButton));
    });
    click(inquiry->findChild<QPushButton*>(button));
    QCOMPARE(seen.opened, window);
    QVERIFY(seen.inquiryGone);
    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.patient, QStringLiteral("AQUINO, ROSA LIM"));
    if (window == u"frmPatientProblems")
        QCOMPARE(seen.problems, 1);
    QVERIFY(!opened); // closed by the clerk, and let go once
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_boxes->boxes.shown.empty());
    // The program goes on: the next View Patient Info opens the inquiry again.
    m_window->findChild<QAction*>(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    QVERIFY(frmPatientInfo::current());
}

QTEST_MAIN(tst_windowlifetimes)
#include "tst_windowlifetimes.moc"
