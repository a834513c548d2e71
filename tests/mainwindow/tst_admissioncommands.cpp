// The main window's New Admission, Edit Patient Info and Patient Problem commands and the re-admit
// hand-over: what each hands to the patient search, the admission form's opener and the
// patient-problem window, and the rights that switch them and their tool-bar buttons.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBlocklisted.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <tuple>

using namespace testsupport;
using namespace modAdmitPatient;
using classlib::PatientSearchChoice;

// Drives the real main window over a database seeded afresh for each test, and checks what its
// commands hand on rather than the forms they would open. init() seeds a clerk, a room, one
// confined and one discharged patient, and installs an opener that records admissions in
// m_openings; a test then sets its own search or problem window, stores rights where it needs
// them, and calls openWindow() to log in. Message boxes are scripted, so their texts can be
// compared after a command. The openers and windows set this way outlive a test, so cleanup()
// takes them out again, the main window first and the database last.
Q_DECLARE_METATYPE(std::optional<PatientSearchChoice>)

namespace {
// init() seeds the clerk with this password and openWindow() logs in with the same pair, so the
// two uses have to stay in step.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
const QString kRoom = QStringLiteral("208");
} // namespace

// Qt Test runs a slot once for each row of its _data twin, with init() and cleanup() around each
// row, so rows share no database, window or recorded calls.
class tst_admissioncommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void newAdmission_data();
    void newAdmission();
    void newAdmissionOfAKnownPatientNamesHimWithoutMiddleName();
    void editPatientInfo_data();
    void editPatientInfo();
    void editShowsAnOpenersFailureAlone();
    void patientProblemGetsTheSelectedPatient();
    void readmitHandsThePatientToTheChecks();
    void confidentialPatientIsReadmittedOnlyWithTheViewRight_data();
    void confidentialPatientIsReadmittedOnlyWithTheViewRight();
    void newAdmissionSearchFindsAConfidentialPatientOnlyByTheWholeName_data();
    void newAdmissionSearchFindsAConfidentialPatientOnlyByTheWholeName();
    void newAdmissionSearchOrdersAMaskedRowByItsMask_data();
    void newAdmissionSearchOrdersAMaskedRowByItsMask();
    void mainListOrdersAConfidentialRowByItsMask_data();
    void mainListOrdersAConfidentialRowByItsMask();
    void rightsSwitchTheCommandsAndButtons_data();
    void rightsSwitchTheCommandsAndButtons();
    void warningsGiveTheListControlsBack();
    void savedAdmissionIsListed();

private:
    // Usable only between init() and cleanup(), while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openWindow();
    void select(const QString& idNum);
    // New Admission's patient search as the clerk uses it: New Admission, the names and the birth date
    // (digits) typed into its boxes, Search; the rows it lists (hospital number, last, first and middle
    // name, birth date) and its count line; then Cancel.
    struct SearchShown {
        bool seen = false; // the search window came up
        QStringList rows;
        QString found;
    };
    SearchShown searchAsTheClerk(const QString& lastName, const QString& firstName, const QString& birthDate);
    // Looks the action up by object name and gives null when none has it; the tests use the result
    // unchecked, so a renamed action stops them here.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Turns null by itself when the window is deleted, so a test may delete the window early and
    // cleanup() will not delete it twice.
    QPointer<frmMainNew> m_window;
    // One entry for each call of the opener set in init(). Its size is how the tests show that a
    // command opened one form or none; a test that sets its own opener leaves it empty.
    QList<AdmissionOpening> m_openings;
    QList<classlib::PatientSearchRequest> m_searches;
    QString m_confined;   // REYES, ANA CRUZ in room 208
    QString m_discharged; // SANTOS, PEDRO LIM, discharged from room 208
    // Admission numbers, where m_confined and m_discharged are hospital numbers. A patient keeps
    // one hospital number over several stays, and each stay has its own admission number.
    QString m_confinedIDNum;
    QString m_dischargedIDNum;
};

void tst_admissioncommands::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings outlast a window, so whatever an earlier test left is dropped before the next
    // window can read it.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    // By the rights tables below, 1 goes with New Admission, 3 with Edit Patient Info and 8 with
    // View Patient Info. The clerk thus starts with both commands but without the right to see
    // confidential patients whole.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3|18"), kClerk);
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    // REYES has to be seeded first and SANTOS second: the rows of newAdmission_data() name them as
    // 000001 and 000002, because a _data function runs before init() and cannot read these
    // members.
    m_confined = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_discharged = seed::patient(db(), {.lastName = "SANTOS", .firstName = "PEDRO", .middleName = "LIM"});
    m_confinedIDNum = seed::admit(db(), m_confined, kRoom, {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
    m_dischargedIDNum =
        seed::admit(db(), m_discharged, kRoom, {.admDate = QDateTime(QDate(2026, 11, 20), QTime(8, 0))});
    // A stay from 20 to 25 November, already over, so SANTOS is on file without being confined and
    // a new admission for him raises no question.
    seed::discharge(db(), m_dischargedIDNum, QDateTime(QDate(2026, 11, 25), QTime(10, 0)));
    m_openings.clear();
    m_searches.clear();
    // The opener captures this test object, which is one reason cleanup() replaces it with an
    // empty one.
    SetAdmissionFormOpener([this](const AdmissionOpening& o) {
        m_openings << o;
        return true;
    });
}

void tst_admissioncommands::cleanup()
{
    // The window goes first, while the database, the boxes and the hooks it may use in closing are
    // still there.
    if (m_window)
        delete m_window.data();
    SetAdmissionFormOpener({});
    classlib::clsPatientSearch::setSearchWindow({});
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    m_searches.clear(); // they hold the user's connection
    ResetSharedState();
    m_boxes.reset();
    // Last, after the window and the stored search requests that hold a connection to it.
    m_db.reset();
}

// The rights stored when this is called decide which commands the window enables. A test that
// wants other commands saves the rights first; one that saves them afterwards is checking that a
// right is read again later.
frmMainNew* tst_admissioncommands::openWindow()
{
    isAllowCheckOPDConsultation = true;
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    // Drops whatever the login itself showed, so a later comparison of the texts covers only the
    // command under test.
    boxes().shown.clear();
    return m_window;
}

void tst_admissioncommands::select(const QString& idNum)
{
    // A failed check in here marks the test as failed but returns only from select(); the lines
    // after the call in the test still run.
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum + QStringLiteral(" is not listed")));
}

void tst_admissioncommands::newAdmission_data()
{
    // Qt Test carries column values through the meta-type system, so this column and its QFETCH
    // depend on the Q_DECLARE_METATYPE at the top of the file.
    QTest::addColumn<std::optional<PatientSearchChoice>>("choice");
    QTest::addColumn<bool>("fromToolBar");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("opened"); // "new", "known" or empty
    const PatientSearchChoice fresh{true, "", "GARCIA", "LUIS", "", QDate(2001, 2, 3), "M"};
    QTest::newRow("left without a choice") << std::optional<PatientSearchChoice>() << false << QStringList{} << "";
    QTest::newRow("a new patient") << std::optional(fresh) << false << QStringList{} << "new";
    QTest::newRow("a new patient, from the tool bar") << std::optional(fresh) << true << QStringList{} << "new";
    QTest::newRow("a patient on file, discharged")
        << std::optional(PatientSearchChoice{false, "000002", "SANTOS", "PEDRO", "LIM", QDate(1980, 1, 15), "M"})
        << false << QStringList{} << "known";
    // Two boxes are expected, first the statement that she is still confined and then the
    // question. The test scripts no answer to it, and the empty last column expects the admission
    // to stop there.
    QTest::newRow("a patient on file, still confined, No")
        << std::optional(PatientSearchChoice{false, "000001", "REYES", "ANA", "CRUZ", QDate(1980, 1, 15), "F"}) << true
        << QStringList{OpenerText::StillConfined(QStringLiteral("REYES, ANA CRUZ")), OpenerText::ContinueAdmission}
        << "";
}

void tst_admissioncommands::newAdmission()
{
    QFETCH(std::optional<PatientSearchChoice>, choice);
    QFETCH(bool, fromToolBar);
    QFETCH(QStringList, shown);
    QFETCH(QString, opened);
    classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest& r) {
        m_searches << r;
        return choice;
    });
    QVERIFY(openWindow());
    // A patient is put into the header boxes on purpose: without one, the later check that New
    // Admission empties txtHospNum would pass even if it cleared nothing.
    select(m_confinedIDNum);
    QCOMPARE(box("txtHospNum")->text(), m_confined);
    // Button 0 is New Admission and button 1 is Edit Patient Info; the tests reach both by
    // position, so the order of the tool bar matters here.
    if (fromToolBar)
        m_window->cmdToolBar.at(0)->click();
    else
        action("mnuFileNew")->trigger();
    QCOMPARE(m_searches.size(), 1);
    // The search must offer both ways out, entering a new patient and picking one on file, since
    // the rows return either kind of choice.
    QVERIFY(m_searches.at(0).allowNewPatient && m_searches.at(0).allowRegistered);
    QVERIFY(box("txtHospNum")->text().isEmpty()); // cleared first, and nothing put back
    QCOMPARE(boxes().texts(), shown);
    QCOMPARE(m_openings.size(), opened.isEmpty() ? 0 : 1);
    if (opened == u"new") {
        // A new patient has no hospital number to look him up by, so the names, birth date and sex
        // typed in the search must all reach the form.
        const AdmissionOpening& o = m_openings.at(0);
        QVERIFY(o.newPatient && o.newAdmission && !o.isFromERCommunication);
        QCOMPARE(o.lastName, QStringLiteral("GARCIA"));
        QCOMPARE(o.firstName, QStringLiteral("LUIS"));
        QCOMPARE(o.birthDate, QDate(2001, 2, 3));
        QCOMPARE(o.sex, QStringLiteral("M"));
    } else if (opened == u"known") {
        // A patient on file is handed over by hospital number alone; the last name stays empty
        // even though the search returned SANTOS.
        const AdmissionOpening& o = m_openings.at(0);
        QVERIFY(!o.newPatient && o.newAdmission && !o.isFromERCommunication);
        QCOMPARE(o.hospNum, choice->hospNum);
        QVERIFY(o.lastName.isEmpty());
    }
}

// The search returns the middle name ABAD, yet the question must read DIZON, JOSE. The
// still-confined message in newAdmission_data() differs: it expects REYES, ANA CRUZ with the
// middle name.
void tst_admissioncommands::newAdmissionOfAKnownPatientNamesHimWithoutMiddleName()
{
    // A patient who died at an earlier stay: the question names him as the search gave him.
    const QDateTime before(QDate(2026, 10, 1), QTime(9, 0));
    const QString died = seed::patient(db(), {.lastName = "DIZON", .firstName = "JOSE", .middleName = "ABAD"});
    // The inner call admits him and yields the admission number that the discharge needs. The
    // result code is what sets this discharge apart from the one in init(), which leads to no
    // question.
    seed::discharge(db(), seed::admit(db(), died, kRoom, {.admDate = before}), before.addDays(2), {.result = "4"});
    classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest&) {
        return std::optional(PatientSearchChoice{false, died, "DIZON", "JOSE", "ABAD", QDate(1950, 3, 3), "M"});
    });
    QVERIFY(openWindow());
    // Scripted before the command runs, because the question is put while trigger() is still
    // working. Yes lets the admission go on, so one opening is expected.
    boxes().answers = {ui::Answer::Yes};
    action("mnuFileNew")->trigger();
    QCOMPARE(boxes().texts(), QStringList{OpenerText::Deceased(QStringLiteral("DIZON, JOSE"))});
    QCOMPARE(m_openings.size(), 1);
    QCOMPARE(m_openings.at(0).hospNum, died);
}

void tst_admissioncommands::editPatientInfo_data()
{
    QTest::addColumn<QString>("row"); // "confined", "discharged", or "none" (an empty list)
    QTest::addColumn<bool>("fromToolBar");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a confined admission") << "confined" << false << QStringList{} << true;
    QTest::newRow("a confined admission, from the tool bar") << "confined" << true << QStringList{} << true;
    QTest::newRow("a discharged admission")
        << "discharged" << false << QStringList{"This patient is already discharged. Cannot edit this record..."}
        << false;
    // With nothing selected the command is expected to be silent: no box and no form.
    QTest::newRow("no admission selected") << "none" << false << QStringList{} << false;
}

void tst_admissioncommands::editPatientInfo()
{
    QFETCH(QString, row);
    QFETCH(bool, fromToolBar);
    QFETCH(QStringList, shown);
    QFETCH(bool, opens);
    QVERIFY(openWindow());
    if (row == u"discharged") {
        // The search text is typed before the list is switched, so that it is already in place
        // when the discharged patients are loaded.
        box("txtSearch")->setText(QStringLiteral("SANTOS"));
        action("mnuViewPatientDischarge")->trigger();
        select(m_dischargedIDNum);
    } else if (row == u"confined") {
        select(m_confinedIDNum);
    } else {
        // A name that no seeded patient has empties the list, which leaves the command no row to
        // act on.
        box("txtSearch")->setText(QStringLiteral("NOBODY"));
        m_window->cmdFind_Click();
        QCOMPARE(m_window->model()->rowCount(), 0);
    }
    // Finding or switching lists may have shown boxes of its own; from here on only those of the
    // edit command count.
    boxes().shown.clear();
    // The plain rows call the slot directly, so whether the menu action is enabled plays no part
    // in them; the tool-bar row goes through the button.
    if (fromToolBar)
        m_window->cmdToolBar.at(1)->click();
    else
        m_window->mnuAdmissionEdit_Click();
    QCOMPARE(boxes().texts(), shown);
    // Guarded because at(0) needs an entry; the rows that expect no box have none to look at.
    if (!shown.isEmpty())
        QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Critical);
    QCOMPARE(m_openings.size(), opens ? 1 : 0);
    if (opens) {
        const AdmissionOpening& o = m_openings.at(0);
        // An edit works on an existing stay, so all the flags for new patients and new admissions
        // must be off, and both numbers must be those of the selected row.
        QVERIFY(!o.newPatient && !o.newAdmission && !o.firstTimePat && !o.isFromERCommunication);
        QCOMPARE(o.hospNum, m_confined);
        QCOMPARE(o.idNum, m_confinedIDNum);
        QVERIFY(o.opdIdNum.isEmpty());
    }
}

void tst_admissioncommands::editShowsAnOpenersFailureAlone()
{
    // Replaces the recording opener from init() with one that throws. The window has to catch the
    // exception at the command and show its text as the only box, with no icon and the program's
    // title.
    SetAdmissionFormOpener([](const AdmissionOpening&) -> bool { throw std::runtime_error("The form broke."); });
    QVERIFY(openWindow());
    select(m_confinedIDNum);
    m_window->mnuAdmissionEdit_Click();
    QCOMPARE(boxes().texts(), QStringList{"The form broke."});
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::None);
    QCOMPARE(boxes().shown.at(0).title, ui::programTitle());
}

// Sends the command twice, once with a row selected and once after the list has been emptied, and
// keeps a copy of each request. The second call shows that the command goes through without a
// patient and shows no warning.
void tst_admissioncommands::patientProblemGetsTheSelectedPatient()
{
    QList<classlib::PatientProblemsRequest> shown;
    classlib::TAVRENClasses::setPatientProblemsWindow([&](const classlib::PatientProblemsRequest& r) { shown << r; });
    QVERIFY(openWindow());
    select(m_confinedIDNum);
    action("mnuPatientMenu")->trigger();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).hospNum, m_confined);
    QCOMPARE(shown.at(0).idNum, m_confinedIDNum);
    QVERIFY(shown.at(0).mode.isEmpty());
    QVERIFY(!shown.at(0).flag);
    QCOMPARE(shown.at(0).userID, kClerk);
    // With no patient in the header boxes the empty texts go to the library.
    box("txtSearch")->setText(QStringLiteral("NOBODY"));
    m_window->cmdFind_Click();
    action("mnuPatientMenu")->trigger();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(1).hospNum.isEmpty() && shown.at(1).idNum.isEmpty());
    QVERIFY(boxes().shown.empty());
}

void tst_admissioncommands::readmitHandsThePatientToTheChecks()
{
    QVERIFY(openWindow());
    QVERIFY(!m_window->fraReadmit->isVisible());
    QCOMPARE(m_window->fraReadmit->title(), QStringLiteral("Re-Admit"));
    // Checked before the test shortens it two lines below, so this pins the window's own period of
    // 200 ms.
    QCOMPARE(m_window->tmrReadmit->interval(), 200);
    QVERIFY(!m_window->tmrReadmit->isActive());
    m_window->tmrReadmit->setInterval(1); // shortened: the test does not wait for its period
    // isVisible() is true for a child widget only when its parents are shown too, so the frame
    // could not be seen as visible without this.
    m_window->show();
    // The patient-match window chose the discharged patient.
    m_window->ReadmitPatient(m_discharged, QStringLiteral("SANTOS, PEDRO LIM"));
    // The event loop has not run since ReadmitPatient() returned, so the timer cannot have fired
    // yet, even at 1 ms. These three checks therefore see the state between the choice and the
    // hand-over.
    QVERIFY(m_window->fraReadmit->isVisible());
    QVERIFY(m_window->tmrReadmit->isActive());
    QCOMPARE(m_window->txtHospNumR->text(), m_discharged);
    // Runs the event loop until the timer fires and the opener is called. Afterwards the timer
    // must be stopped and the frame hidden and emptied, or the same patient would be handed over
    // again.
    QTRY_COMPARE(m_openings.size(), 1);
    QVERIFY(!m_window->tmrReadmit->isActive());
    QVERIFY(!m_window->fraReadmit->isVisible());
    QVERIFY(m_window->txtHospNumR->text().isEmpty() && m_window->txtPatientNameR->text().isEmpty());
    QCOMPARE(m_openings.at(0).hospNum, m_discharged);
    QVERIFY(!m_openings.at(0).newPatient && m_openings.at(0).newAdmission);
    // A patient with a waiting emergency-room request is named as the match window gave him.
    seed::admissionRequest(db(), m_discharged, {.opdIdNum = "ER-2026-0001"});
    // The frame is filled by hand here, in place of ReadmitPatient(), with a name lacking the LIM
    // that is on file. The message must repeat that shorter name, which shows that it comes from
    // the frame and not from the patient's record.
    m_window->txtHospNumR->setText(m_discharged);
    m_window->txtPatientNameR->setText(QStringLiteral("SANTOS, PEDRO"));
    m_window->fraReadmit->show();
    m_window->tmrReadmit->start();
    QTRY_VERIFY(!m_window->fraReadmit->isVisible());
    QCOMPARE(boxes().texts(), QStringList{OpenerText::RequestWaiting(QStringLiteral("SANTOS, PEDRO"))});
    // Still the one opening from the first half: the waiting request stopped the second.
    QCOMPARE(m_openings.size(), 1);
}

void tst_admissioncommands::confidentialPatientIsReadmittedOnlyWithTheViewRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("way"); // "search": New Admission's patient search; "match": the re-admit frame
    QTest::addColumn<bool>("opens");
    // Each way of picking the patient is tried with and without right 8; the rest of the rights
    // string is the same, so only that right can change the outcome.
    QTest::newRow("search, without View Patient Info") << "|1|3|18" << "search" << false;
    QTest::newRow("search, with it") << "|1|3|18|8" << "search" << true;
    QTest::newRow("match list, without View Patient Info") << "|1|3|18" << "match" << false;
    QTest::newRow("match list, with it") << "|1|3|18|8" << "match" << true;
}

// A patient whose latest stay was confidential, picked for a new admission: the form would show his
// whole record, so a clerk without View Patient Info (as stored when she picks him) is refused with
// the one message before any other check, and nothing opens.
void tst_admissioncommands::confidentialPatientIsReadmittedOnlyWithTheViewRight()
{
    QFETCH(QString, rights);
    QFETCH(QString, way);
    QFETCH(bool, opens);
    const QString hidden = seed::patient(db(), {.lastName = "DE GUZMAN", .firstName = "ELENA", .middleName = "PAZ"});
    const QDateTime admitted(QDate(2026, 11, 2), QTime(8, 0));
    // The stay ends after three days, on 5 November, so he is not confined and no question about a
    // current stay can mix with the refusal.
    seed::discharge(db(), seed::admit(db(), hidden, kRoom, {.admDate = admitted, .confidential = true}),
                    admitted.addDays(3));
    classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest& r) {
        m_searches << r;
        return std::optional(PatientSearchChoice{false, hidden, "D* *****", "E****", "P**", QDate(1985, 4, 4), "F"});
    });
    QVERIFY(openWindow());
    // The right as stored when she picks, not as it was when she logged in.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    if (way == u"search") {
        action("mnuFileNew")->trigger();
    } else {
        m_window->tmrReadmit->setInterval(1); // shortened: the test does not wait for its period
        m_window->show();
        m_window->ReadmitPatient(hidden, QStringLiteral("D* *****, E**** P**"));
        // Waits for the frame to close and not for an opening, because the refused rows never have
        // one.
        QTRY_VERIFY(!m_window->fraReadmit->isVisible());
    }
    // The permitted rows expect no box at all, so holding the right brings no warning of its own.
    QCOMPARE(boxes().texts(), opens ? QStringList{} : QStringList{confidential::NoPermissionText});
    QCOMPARE(m_openings.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(m_openings.at(0).hospNum, hidden);
}

void tst_admissioncommands::newAdmissionSearchFindsAConfidentialPatientOnlyByTheWholeName_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("lastName");  // typed into the search's boxes
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("birthDate"); // digits
    QTest::addColumn<QStringList>("listed"); // AGUILAR: the confidential patient whole, A******: masked
    // Month, day, year: 4 March 1961, the date the test gives both patients and the list shows as
    // 03/04/1961.
    const QString born = QStringLiteral("03041961");
    const QStringList both{"AGUILAR", "AGUINALDO"};
    const QStringList plain{"AGUINALDO"};
    const QStringList none;
    // Builds nine searches for each of the two clerks, 18 rows in all, so every search is checked
    // against the same typing by someone who may see the names whole.
    for (const bool may : {true, false}) {
        const char* who = may ? "with View Patient Info" : "without it";
        const QString rights = may ? QStringLiteral("|1|3|18|8") : QStringLiteral("|1|3|18");
        // The mask keeps the first letter and the length: AGUILAR has seven letters and becomes A
        // and six stars.
        const QStringList hidden{may ? "AGUILAR" : "A******"};
        // AGUI begins both AGUILAR and AGUINALDO. The plain patient still turns up for either
        // clerk, so it is only the confidential one that a partial name leaves out.
        QTest::addRow("start of the last name, %s", who) << rights << "AGUI" << "" << "" << (may ? both : plain);
        QTest::addRow("all but the last letter, %s", who)
            << rights << "AGUILA" << "" << "" << (may ? QStringList{"AGUILAR"} : none);
        QTest::addRow("the whole last name, %s", who) << rights << "AGUILAR" << "" << "" << hidden;
        // The whole last name alone would find him, but adding the partial RAM loses him again:
        // each name that is typed has to be whole.
        QTest::addRow("whole last name, start of the first, %s", who)
            << rights << "AGUILAR" << "RAM" << "" << (may ? QStringList{"AGUILAR"} : none);
        QTest::addRow("whole last and first name, %s", who) << rights << "AGUILAR" << "RAMONA" << "" << hidden;
        QTest::addRow("the whole first name alone, %s", who) << rights << "" << "RAMONA" << "" << (may ? both : plain);
        QTest::addRow("start of the first name alone, %s", who) << rights << "" << "RAM" << "" << (may ? both : plain);
        // The order is the same for both clerks: AGUILAR comes before AGUINALDO by L before N, and
        // A****** comes before it because a star sorts before letters.
        QTest::addRow("the birth date alone, %s", who) << rights << "" << "" << born << (hidden + plain);
        QTest::addRow("whole last name and birth date, %s", who) << rights << "AGUILAR" << "" << born << hidden;
    }
}

// New Admission's patient search, as the clerk types into it: a clerk without View Patient Info finds
// a confidential patient by his whole name only (the whole first name too when she types one), as the
// main window's list finds him, and sees him masked; the beginning of his name finds nothing, so the
// masked row never spells it out. A birth date alone lists him masked.
void tst_admissioncommands::newAdmissionSearchFindsAConfidentialPatientOnlyByTheWholeName()
{
    QFETCH(QString, rights);
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, birthDate);
    QFETCH(QStringList, listed);
    const QDate born(1961, 3, 4);
    const QString hidden = seed::patient(
        db(), {.lastName = "AGUILAR", .firstName = "RAMONA", .middleName = "SISON", .birthDate = born, .sex = "F"});
    // Only the confidential patient gets a stay. AGUINALDO has none and is still expected in the
    // results, so the search covers patients on file and not just admissions.
    seed::admit(db(), hidden, kRoom, {.confidential = true});
    const QString plain = seed::patient(
        db(), {.lastName = "AGUINALDO", .firstName = "RAMONA", .middleName = "LIM", .birthDate = born, .sex = "F"});
    // Turns the short names used in the data rows into whole result lines. This has to happen here
    // because the hospital numbers exist only once the patients are seeded.
    const QHash<QString, QString> rows{{"AGUILAR", hidden + QStringLiteral(" AGUILAR RAMONA SISON 03/04/1961")},
                                       {"A******", hidden + QStringLiteral(" A****** R***** S**** 03/04/1961")},
                                       {"AGUINALDO", plain + QStringLiteral(" AGUINALDO RAMONA LIM 03/04/1961")}};
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    QVERIFY(openWindow());
    const SearchShown shown = searchAsTheClerk(lastName, firstName, birthDate);
    QVERIFY(shown.seen);
    QStringList expected;
    for (const QString& key : listed)
        expected << rows.value(key);
    QCOMPARE(shown.rows, expected);
    QCOMPARE(shown.found, listed.isEmpty() ? QStringLiteral("No patient on file matches.")
                                           : QStringLiteral("%1 patient(s) on file match.").arg(listed.size()));
    QVERIFY(boxes().texts().isEmpty());
    // The search was left by Cancel, so nothing may have been opened for an admission.
    QVERIFY(m_openings.isEmpty());
}

void tst_admissioncommands::newAdmissionSearchOrdersAMaskedRowByItsMask_data()
{
    QTest::addColumn<QString>("rights");
    // The first word of each entry is only a key for finding the hospital number; what follows it
    // is the text the list must show.
    QTest::addColumn<QStringList>("listed"); // hospital number and names, in the list's order
    // AGUILAR and ACEBEDO are confidential, AGUILAR on file first; ABAD and ACOSTA are not.
    QTest::newRow("without View Patient Info: masked, by the mask, then the number")
        << "|1|3|18"
        << QStringList{"AGUILAR A****** R***** S****", "ACEBEDO A****** R***** S****", "ABAD ABAD ROSA LIM",
                       "ACOSTA ACOSTA ROSA LIM"};
    QTest::newRow("with View Patient Info: whole, by the name")
        << "|1|3|18|8"
        << QStringList{"ABAD ABAD ROSA LIM", "ACEBEDO ACEBEDO ROSITA SOTTO", "ACOSTA ACOSTA ROSA LIM",
                       "AGUILAR AGUILAR RAMONA SISON"};
}

// New Admission's patient search by a birth date alone: a confidential patient listed masked stands
// where his masked names sort, and two masked alike stand by their hospital numbers, so neither place
// tells more of the names than the mask; a clerk who sees the names whole has them by the names.
void tst_admissioncommands::newAdmissionSearchOrdersAMaskedRowByItsMask()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, listed);
    const QDate born(1961, 3, 4);
    QHash<QString, QString> numbers;
    // The order of seeding matters: AGUILAR must get a lower number than ACEBEDO, the reverse of
    // their alphabetical order, or the test could not tell sorting by number from sorting by the
    // hidden name.
    for (const auto& [last, first, middle, confidential] :
         {std::tuple{"AGUILAR", "RAMONA", "SISON", true}, std::tuple{"ABAD", "ROSA", "LIM", false},
          std::tuple{"ACEBEDO", "ROSITA", "SOTTO", true}, std::tuple{"ACOSTA", "ROSA", "LIM", false}}) {
        const QString hospNum = seed::patient(
            db(), {.lastName = last, .firstName = first, .middleName = middle, .birthDate = born, .sex = "F"});
        seed::admit(db(), hospNum, QString(), {.confidential = confidential});
        numbers.insert(QLatin1String(last), hospNum);
    }
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    QVERIFY(openWindow());
    const SearchShown shown = searchAsTheClerk(QString(), QString(), QStringLiteral("03041961"));
    QVERIFY(shown.seen);
    QStringList expected;
    for (const QString& row : listed) {
        // Swaps the key for the number. From "AGUILAR A****** R***** S****" it cuts the first
        // seven characters, keeps the rest with its leading space, and puts the hospital number in
        // front and the birth date behind.
        const QString patient = row.section(u' ', 0, 0);
        expected << numbers.value(patient) + row.mid(patient.size()) + QStringLiteral(" 03/04/1961");
    }
    QCOMPARE(shown.rows, expected);
    QVERIFY(boxes().texts().isEmpty());
}

void tst_admissioncommands::mainListOrdersAConfidentialRowByItsMask_data()
{
    // The rights are the only column because the expected list is the same for both clerks: right
    // 8 changes neither the mask nor the order here.
    QTest::addColumn<QString>("rights");
    QTest::newRow("without View Patient Info") << "|1|3|18";
    QTest::newRow("with View Patient Info") << "|1|3|18|8";
}

// The main window's list masks a confidential admission for every clerk, so for every clerk it stands
// where its masked names sort (D* ****** before DAVID, not between DAVID and DIAZ where DE GUZMAN
// would), and two admissions masked alike stand by their admission numbers. A confidential patient's
// row is masked by the patient rule even when its own admission is not marked (DE LA PAZ: a plain stay
// still confined beside his latest, marked).
void tst_admissioncommands::mainListOrdersAConfidentialRowByItsMask()
{
    QFETCH(QString, rights);
    QHash<QString, QString> admissions{{QStringLiteral("REYES"), m_confinedIDNum}};
    // DE GUZMAN is admitted before DA GUZMAN on purpose. Both are masked as D* ******, E****, so
    // the admission numbers put DE first, whereas the real names would put DA first.
    for (const auto& [last, first, confidential] :
         {std::tuple{"DIAZ", "ELENA", false}, std::tuple{"DE GUZMAN", "ELENA", true},
          std::tuple{"CRUZ", "ELENA", false}, std::tuple{"DA GUZMAN", "ELISA", true},
          std::tuple{"DAVID", "ELENA", false}})
        admissions.insert(QLatin1String(last),
                          seed::admit(db(), seed::patient(db(), {.lastName = last, .firstName = first}), QString(),
                                      {.confidential = confidential}));
    const QString delaPaz = seed::patient(db(), {.lastName = "DE LA PAZ", .firstName = "EMIL"});
    admissions.insert(QStringLiteral("DE LA PAZ"),
                      seed::admit(db(), delaPaz, QString(), {.admDate = QDateTime(QDate(2026, 12, 1), QTime(8, 0))}));
    // The key with "marked" is only a label for his second stay; both stays belong to the same
    // hospital number and must be listed with the same masked name.
    admissions.insert(QStringLiteral("DE LA PAZ, marked"),
                      seed::admit(db(), delaPaz, QString(),
                                  {.admDate = QDateTime(QDate(2026, 12, 2), QTime(8, 0)), .confidential = true}));
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    QVERIFY(openWindow());
    QStringList shown, expected;
    // The admission number goes in front of the names because rows masked alike could not be told
    // apart by their text.
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        shown << m_window->model()->text(r, patientlist::colIDNum) + u' ' +
                     m_window->model()->text(r, patientlist::colLastName) + QStringLiteral(", ") +
                     m_window->model()->text(r, patientlist::colFirstName);
    // The order follows the characters: D* ** *** comes before D* ****** because a space sorts
    // before a star, and both come before DAVID because a star sorts before A. SANTOS is absent,
    // as he has been discharged.
    for (const auto& [patient, listedAs] :
         {std::pair{"CRUZ", "CRUZ, ELENA"}, std::pair{"DE LA PAZ", "D* ** ***, E***"},
          std::pair{"DE LA PAZ, marked", "D* ** ***, E***"}, std::pair{"DE GUZMAN", "D* ******, E****"},
          std::pair{"DA GUZMAN", "D* ******, E****"}, std::pair{"DAVID", "DAVID, ELENA"},
          std::pair{"DIAZ", "DIAZ, ELENA"}, std::pair{"REYES", "REYES, ANA"}})
        expected << admissions.value(QLatin1String(patient)) + u' ' + QLatin1String(listedAs);
    QCOMPARE(shown, expected);
}

tst_admissioncommands::SearchShown
tst_admissioncommands::searchAsTheClerk(const QString& lastName, const QString& firstName, const QString& birthDate)
{
    frmPatientSearch::registerAsSearchWindow();
    SearchShown shown;
    // The search is modal, so trigger() below does not return until it closes. The work is
    // therefore queued first and runs inside the search's own event loop; the references it
    // captures stay valid because this function is still waiting.
    QTimer::singleShot(0, this, [&] {
        auto* w = qobject_cast<frmPatientSearch*>(QApplication::activeModalWidget());
        // Leaves seen false when no search window came up, which the calling test then reports.
        if (!w)
            return;
        shown.seen = true;
        // Typed as key strokes, as a clerk would, and not set as text, so the boxes' own input
        // handling takes part. An empty string types nothing and leaves the box as it was.
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtLastName")), lastName);
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtFirstName")), firstName);
        QTest::keyClicks(w->findChild<QDateEdit*>(QStringLiteral("dtpBirthDate")), birthDate);
        w->findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
        const auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdPatients"));
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 1, 2, 3, 4})
                cells << grid->item(r, c)->text();
            shown.rows << cells.join(u' ');
        }
        shown.found = w->findChild<QLabel*>(QStringLiteral("lblFound"))->text();
        // Closes the search with no patient chosen, which ends the modal loop and lets trigger()
        // return. The rows and the count line are read before this, while the window is still
        // there.
        w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    action("mnuFileNew")->trigger();
    return shown;
}

void tst_admissioncommands::rightsSwitchTheCommandsAndButtons_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("newAdmission");
    QTest::addColumn<bool>("edit");
    QTest::newRow("both") << "|1|3|18" << true << true;
    QTest::newRow("new admission only") << "|1|18" << true << false;
    QTest::newRow("edit only") << "|3|18" << false << true;
    QTest::newRow("neither") << "|18" << false << false;
}

void tst_admissioncommands::rightsSwitchTheCommandsAndButtons()
{
    QFETCH(QString, rights);
    QFETCH(bool, newAdmission);
    QFETCH(bool, edit);
    // Saved before openWindow(), because these checks concern what the window enables from the
    // rights at login.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    int searches = 0;
    // Counts the searches and always leaves without a choice, so New Admission can be clicked
    // without opening a form.
    classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest&) {
        ++searches;
        return std::optional<PatientSearchChoice>();
    });
    QVERIFY(openWindow());
    QCOMPARE(action("mnuFileNew")->isEnabled(), newAdmission);
    QCOMPARE(m_window->cmdToolBar.at(0)->isEnabled(), newAdmission);
    QCOMPARE(action("mnuAdmissionEdit")->isEnabled(), edit);
    QCOMPARE(m_window->cmdToolBar.at(1)->isEnabled(), edit);
    // Expected in all four rows, so neither of the two varied rights governs the Patient Problem
    // command.
    QVERIFY(action("mnuPatientMenu")->isEnabled());
    // A room list: New Admission stays, Edit acts on a patient only.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
    QCOMPARE(m_window->cmdToolBar.at(0)->isEnabled(), newAdmission);
    QVERIFY(!m_window->cmdToolBar.at(1)->isEnabled());
    // A disabled button does nothing.
    m_window->cmdToolBar.at(0)->click();
    // The click has to reach the search when the right is there; otherwise a count of zero would
    // not prove that the disabled button held it back.
    QCOMPARE(searches, newAdmission ? 1 : 0);
    // Goes back to a list that has the confined patient, so that Edit has a row to act on if the
    // right allows it.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("A")));
    select(m_confinedIDNum);
    m_window->cmdToolBar.at(1)->click();
    QCOMPARE(m_openings.size(), edit ? 1 : 0);
}

void tst_admissioncommands::warningsGiveTheListControlsBack()
{
    // No window exists yet at this point, so a hook already set would mean that an earlier test
    // had left one behind.
    QVERIFY(!frmBlocklisted::ShowControlsHook);
    QVERIFY(openWindow());
    QVERIFY(frmBlocklisted::ShowControlsHook);
    QVERIFY(frmBalanceCheck::ShowControlsHook);
    // Called while the window is alive, to show that the hook can really be used and is not merely
    // set.
    frmBlocklisted::ShowControlsHook();
    // Closing the window must clear both hooks, or a later warning would call into a window that
    // no longer exists. cleanup() then finds m_window null and deletes nothing.
    delete m_window.data();
    QVERIFY(!frmBlocklisted::ShowControlsHook);
    QVERIFY(!frmBalanceCheck::ShowControlsHook);
}

// The admission form's save of a new admission reloads the list through the main window's hook.
void tst_admissioncommands::savedAdmissionIsListed()
{
    QVERIFY(openWindow());
    const QString hospNum = seed::patient(db(), {.lastName = "TORRES", .firstName = "LIA"});
    // Admitted after the window has loaded its list, so the row is missing until something reloads
    // it; the -1 on the next line confirms that.
    const QString idNum = seed::admit(db(), hospNum, kRoom);
    QCOMPARE(rowOfAdmission(m_window, idNum), -1);
    // Each load of the list adds to this history, so a growth of exactly one shows that the hook
    // reloaded the list once and not twice.
    const qsizetype views = m_window->QueryHistory().size();
    QVERIFY(LoadPatientListHook);
    LoadPatientListHook(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
    QVERIFY(rowOfAdmission(m_window, idNum) >= 0);
    QCOMPARE(m_window->QueryHistory().size(), views + 1);
    // Once the window has gone, the hook does nothing.
    delete m_window.data();
    // There is no check after this call: getting past it is the test. The hook must stay callable
    // without touching the deleted window.
    LoadPatientListHook(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
}

// Supplies a main() with the application object that widgets need and runs the private slots. The
// moc file is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_admissioncommands)
#include "tst_admissioncommands.moc"
