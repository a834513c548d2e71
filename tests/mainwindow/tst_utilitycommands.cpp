// The main window's utility commands: what each runs, shows and keeps.
#include "Counts.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
// The clerk init() seeds and openWindow() signs in with; the rights set for this user in init()
// apply to the tests below.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// Seeded with two beds, one of them taken by the patient in m_idNum, so its right counters are one
// bed left and no additional bed.
const QString kRoom = QStringLiteral("208");

using testsupport::Counters;
} // namespace

// Runs menu commands of the main window by triggering their QAction and then checks the scripted
// message boxes, the shared state and the database. Each test starts from a new database with one
// clerk, one room and one confined patient. Shared settings that decide what the window shows are
// set before openWindow(), and cleanup() takes down the window before the things it works on.
class tst_utilitycommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void recomputeRoomsPutsTheCountersRight();
    void recomputeRoomsFailureLeavesTheCounters();
    void stopSwitchesItselfOffForTheRun();
    void reportCallerChoiceIsKeptPerUser();
    // QtTest calls the slot ending in _data first and then runs aboutAndHelp() once per row, with
    // init() and cleanup() around each row. The same holds for the other pairs here.
    void aboutAndHelp_data();
    void aboutAndHelp();
    void updateModuleSaysWhoUpdatesTheProgram();
    void postCharge_data();
    void postCharge();
    void exitAsksFirst();
    void roomTransferLogOpensTheLibrarysBrowse();
    void cf4Entries_data();
    void cf4Entries();
    void memberEligibility_data();
    void memberEligibility();
    void claimItemsFollowTheSettings();
    void roomReservationWaitsForItsWindow();

private:
    // Shares its name with the namespace db. A call such as db::exec(db(), ...) still compiles
    // because the lookup of a name before :: ignores functions.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openWindow();
    void select(const QString& idNum);
    // Finds the item by its Qt object name, so renaming an item in the window makes this return
    // null. A window must be open.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    Counters counters(const QString& room) const;
    void setCounters(const QString& room, int bedsLeft, int additional) const;

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Turns null when the window is deleted. Tests may therefore delete the window halfway and
    // open another, and cleanup() will not delete it twice.
    QPointer<frmMainNew> m_window;
    QString m_hospNum; // REYES, ANA CRUZ, confined in room 208
    QString m_idNum;
};

// Order matters: the clerk must exist before the rights are saved, and the room and the patient
// before the admission that joins them.
void tst_utilitycommands::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings outlive a test run, so what an earlier test or run stored is removed before a
    // window can read it.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    // Rights are stored as one text with a bar before each number. The checks below that an item
    // is enabled hold for a clerk with just rights 1, 3 and 18.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3|18"), kClerk);
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    // The fixed date puts the stay at the start of December 2026; the room-transfer test adds a
    // transfer on the following day.
    m_idNum = seed::admit(db(), m_hospNum, kRoom, {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
}

// Runs after a failed test as well, so nothing a test registers or opens may depend on the test
// reaching its last line.
void tst_utilitycommands::cleanup()
{
    // These hooks are static and hold lambdas that capture a test's local variables by reference.
    // Left in place, they would point to variables that no longer exist when the next test runs.
    classlib::clsProgram::setBrowseWindow({});
    classlib::clsCF4::setEntryWindow({});
    ui::clearOpeners();
    // The window goes first, while the shared state, the scripted boxes and the database it works
    // with are still there.
    if (m_window)
        delete m_window.data();
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// Signs the clerk in and opens the window, then forgets the boxes shown so far. A test can then
// compare the whole list of boxes with what its own command showed.
frmMainNew* tst_utilitycommands::openWindow()
{
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    boxes().shown.clear();
    return m_window;
}

// Must return void because QVERIFY2 leaves the function with a plain return. A failure ends this
// helper and marks the test as failed, but the caller goes on with its next line.
void tst_utilitycommands::select(const QString& idNum)
{
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum + QStringLiteral(" is not listed")));
}

Counters tst_utilitycommands::counters(const QString& room) const
{
    // Qualified because the plain name would find this member function, which hides the one in
    // testsupport.
    return testsupport::counters(db(), room);
}

// Writes the stored counters directly, without any admission behind them, so that a test can make
// them disagree with the patients in the room.
void tst_utilitycommands::setCounters(const QString& room, int bedsLeft, int additional) const
{
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ?, AdditionalBed = ? WHERE RoomID = ?"),
             {bedsLeft, additional, room});
}

// ---------------------------------------------------------------- Recompute Rooms

void tst_utilitycommands::recomputeRoomsPutsTheCountersRight()
{
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), QStringLiteral("209"));
    seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), QStringLiteral("209"));
    // Room 209 has two beds. LIM and SY take both and UY lies on an additional one, so the right
    // counters are 0 beds left and 1 additional.
    seed::admit(db(), seed::patient(db(), {.lastName = "UY"}), QStringLiteral("209"), {.additionalBed = true});
    // All four stored values are made wrong: room 208 should hold 1 and 0, room 209 should hold 0
    // and 1. A counter the command failed to rewrite would show up below.
    setCounters(kRoom, 2, 1);
    setCounters(QStringLiteral("209"), 1, 0);
    QVERIFY(openWindow());
    QVERIFY(action("mnuRecomputeRooms")->isEnabled());
    action("mnuRecomputeRooms")->trigger();
    QCOMPARE(counters(kRoom), (Counters{1, 0}));
    QCOMPARE(counters(QStringLiteral("209")), (Counters{0, 1}));
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("Rooms are Recomputed")});
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Information);
    QCOMPARE(boxes().shown.at(0).title, QStringLiteral("Quorvande"));
    // Checks that no busy cursor is left on the window once the command is done.
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void tst_utilitycommands::recomputeRoomsFailureLeavesTheCounters()
{
    setCounters(kRoom, 2, 1);
    QVERIFY(openWindow());
    // Taking the patient table away makes the command fail in the database. It is done only after
    // the window has opened, so that only the command meets the missing table.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME TO tbPatientAway"));
    action("mnuRecomputeRooms")->trigger();
    // Put back before the first check, since a failing check would leave the test at once.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatientAway RENAME TO tbPatient"));
    QCOMPARE(boxes().shown.size(), size_t(1));
    // Only the success message is ruled out; the wording of the error is left open.
    QVERIFY(boxes().shown.at(0).text != QLatin1String("Rooms are Recomputed"));
    // Still the wrong values set at the start. Had the command reset the counters before it
    // failed, they would differ here.
    QCOMPARE(counters(kRoom), (Counters{2, 1}));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

// ---------------------------------------------------------------- small commands

void tst_utilitycommands::stopSwitchesItselfOffForTheRun()
{
    QVERIFY(openWindow());
    QAction* stop = action("mnuNewStop");
    QVERIFY(stop->isEnabled());
    stop->trigger();
    QVERIFY(!stop->isEnabled());
    // Neither a new list nor the rights of the user switch it on again.
    m_window->mnuViewRefresh_Click();
    m_window->ApplyUserRights();
    QVERIFY(!stop->isEnabled());
    // The command does its work without a word; the item going grey is the only sign checked.
    QVERIFY(boxes().shown.empty());
}

void tst_utilitycommands::reportCallerChoiceIsKeptPerUser()
{
    // The choice is kept under an application name given explicitly here, so this test clears that
    // store itself, before and after, and does not rely on init().
    QSettings tavren(QCoreApplication::organizationName(), QStringLiteral("TAVREN"));
    tavren.clear();
    tavren.sync();
    QVERIFY(openWindow());
    QAction* caller = action("mReportCallerv2");
    QVERIFY(!caller->isChecked());
    caller->trigger();
    QVERIFY(caller->isChecked());
    // Writes out pending changes and takes in what was stored through other QSettings objects, so
    // the check reads the current value.
    tavren.sync();
    // The mark is stored as the text "True" or "False", and the check compares that exact
    // spelling.
    QCOMPARE(tavren.value(QStringLiteral("ComputerSetup/ReportCallerv2")).toString(), QStringLiteral("True"));
    // The next start shows the mark as it was left.
    delete m_window.data();
    // Made directly, without a new login: only the window was deleted, so the user signed in by
    // openWindow() is still there. The mark can then come only from the stored choice.
    m_window = new frmMainNew();
    QVERIFY(action("mReportCallerv2")->isChecked());
    action("mReportCallerv2")->trigger();
    QVERIFY(!action("mReportCallerv2")->isChecked());
    tavren.sync();
    QCOMPARE(tavren.value(QStringLiteral("ComputerSetup/ReportCallerv2")).toString(), QStringLiteral("False"));
    tavren.clear();
}

void tst_utilitycommands::aboutAndHelp_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ui::Icon>("icon");
    QTest::addColumn<bool>("titledWithTheWindow"); // else the program's title
    const QString noHelp =
        QStringLiteral("Unable to display Help Contents. There is no Help associated with this project.");
    // Built from ProgramVersion(), so a new version number needs no change here.
    QTest::newRow("About") << "mnuHelpAbout" << QStringLiteral("Version ") + ProgramVersion() << ui::Icon::None
                           << false;
    QTest::newRow("Contents") << "mnuHelpContents" << noHelp << ui::Icon::Information << true;
    QTest::newRow("Search For Help On") << "mnuHelpSearchForHelpOn" << noHelp << ui::Icon::Information << true;
}

void tst_utilitycommands::aboutAndHelp()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(ui::Icon, icon);
    QFETCH(bool, titledWithTheWindow);
    QVERIFY(openWindow());
    // The byte array is a temporary that lives until the end of this statement, which is long
    // enough for the lookup to use its pointer.
    QAction* a = action(item.toLatin1().constData());
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(boxes().texts(), QStringList{text});
    QCOMPARE(boxes().shown.at(0).icon, icon);
    QCOMPARE(boxes().shown.at(0).buttons, ui::Buttons::OK);
    // Two titles are in use: About carries the program's short title, while the help items carry
    // the window's title with the version in it.
    QCOMPARE(boxes().shown.at(0).title, titledWithTheWindow
                                            ? QStringLiteral("TAVREN - Admission System  v.") + ProgramVersion()
                                            : QStringLiteral("Quorvande"));
}

void tst_utilitycommands::updateModuleSaysWhoUpdatesTheProgram()
{
    QVERIFY(openWindow());
    // Kept for comparison: a command that signed the user on again would leave a different object
    // in ActiveUser.
    const auto before = ActiveUser;
    action("mUpdateModule")->trigger();
    QCOMPARE(boxes().texts(), QStringList{user::clsWenlocke::UpdatesByPackageManagerText()});
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Information);
    // The comparison above takes its text from the same function as the command and would pass
    // with any wording, so the key words are checked separately.
    QVERIFY(boxes().texts().at(0).contains(QStringLiteral("package manager")));
    // The user logged in stays as they were.
    QCOMPARE(ActiveUser, before);
    QVERIFY(ActiveUser->Connected());
}

// ---------------------------------------------------------------- Post Charge Admission Package

void tst_utilitycommands::postCharge_data()
{
    QTest::addColumn<QString>("selection"); // "patient", "none" or "empty list"
    QTest::addColumn<QString>("package");   // the admitting setup's package
    QTest::addColumn<QString>("answer");    // the box shown; "*" for the posting of m_idNum
    QTest::addColumn<ui::Icon>("icon");
    QTest::addColumn<int>("asked"); // requests the class library received
    QTest::newRow("the selected patient") << "patient"
                                          << "ADMKIT"
                                          << "*" << ui::Icon::Information << 1;
    // With an empty package the request still reaches the library and is recorded, hence 1 in the
    // last column; the refusal comes back as a warning.
    QTest::newRow("no package set up: the library is still asked")
        << "patient"
        << "" << QStringLiteral("No admission package is set up; nothing was posted.") << ui::Icon::Warning << 1;
    QTest::newRow("no row selected") << "none"
                                     << "ADMKIT" << QStringLiteral("No patient selected") << ui::Icon::Information << 0;
    QTest::newRow("an empty list") << "empty list"
                                   << "ADMKIT" << QStringLiteral("No patient selected") << ui::Icon::Information << 0;
}

void tst_utilitycommands::postCharge()
{
    QFETCH(QString, selection);
    QFETCH(QString, package);
    QFETCH(QString, answer);
    QFETCH(ui::Icon, icon);
    QFETCH(int, asked);
    // The amount is stored as 850 and shown in the message as 850.00.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) "
                                  "VALUES ('ADMKIT', 'ADMISSION KIT', 850, 'A')"));
    AutoChargeAdmissionPackageID = package;
    QVERIFY(openWindow());
    if (selection == u"patient") {
        select(m_idNum);
    } else if (selection == u"none") {
        // Clears the selection while the list keeps its rows. The branch below instead searches
        // for a name nobody has, which leaves no row to select.
        m_window->selectGridRow(-1);
    } else {
        m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("NOBODY"));
        m_window->cmdFind_Click();
    }
    QVERIFY(action("mPostCharge")->isEnabled());
    action("mPostCharge")->trigger();
    // The data function runs before init() has admitted the patient, so a row cannot hold the
    // admission number; "*" stands for the text completed here.
    if (answer == u"*")
        answer = QStringLiteral("Package ADMKIT (ADMISSION KIT, 850.00) posted to admission %1.").arg(m_idNum);
    QCOMPARE(boxes().texts(), QStringList{answer});
    QCOMPARE(boxes().shown.at(0).icon, icon);
    const QList<classlib::ChargePosting>& postings = ActiveUser->TAVRENClasses().clsbilling.Postings;
    QCOMPARE(postings.size(), asked);
    // The posting must name the patient, the admission and the package as set up, including the
    // empty package of the second row.
    if (asked) {
        QCOMPARE(postings.at(0).hospNum, m_hospNum);
        QCOMPARE(postings.at(0).idNum, m_idNum);
        QCOMPARE(postings.at(0).packageID, package);
    }
    // Only the first row goes on. The row without a package shows a warning, and the two rows
    // without a patient have asked equal to 0.
    if (icon != ui::Icon::Information || asked == 0)
        return;
    // Posted once: the menu asked again says so and the bill keeps one line.
    boxes().shown.clear();
    action("mPostCharge")->trigger();
    QCOMPARE(boxes().texts(),
             QStringList{QStringLiteral("Package ADMKIT was already posted to admission %1; it was not posted again.")
                             .arg(m_idNum)});
    // The bill line is found by its reference, "PKG-" followed by the package ID. A count of 1
    // after two triggers shows that the second one added nothing.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ? AND "
                                             "RefNum = 'PKG-ADMKIT'"),
                        {m_idNum})
                 .toInt(),
             1);
}

// ---------------------------------------------------------------- Exit and the room-transfer log

void tst_utilitycommands::exitAsksFirst()
{
    QVERIFY(openWindow());
    QAction* exit = action("mnuFileExit");
    QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    // The answer is queued before the trigger, because the box is answered from this list while
    // the command runs.
    boxes().answers.push_back(ui::Answer::No);
    exit->trigger();
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("Are you sure you want to exit?")});
    // The pointer would be null had the window been deleted, so after "No" both the window and the
    // signed-in user must still be there.
    QVERIFY(m_window);
    QVERIFY(ActiveUser);
}

void tst_utilitycommands::roomTransferLogOpensTheLibrarysBrowse()
{
    QList<classlib::BrowseRequest> shown;
    // Takes the place of the browse window and keeps a copy of each request, so the test sees what
    // was asked for without a window opening.
    classlib::clsProgram::setBrowseWindow([&](const classlib::BrowseRequest& r) { shown << r; });
    QVERIFY(openWindow());
    QAction* log = action("mListRoomTransfers");
    QCOMPARE(log->text(), QStringLiteral("Room Transfers"));
    QVERIFY(log->isEnabled());
    ActiveUser->TAVRENClasses().Tvrn.PROGRAM.browse.PropFormUseOnlyBrowseFields = false; // Init clears what was left
    log->trigger();
    QVERIFY(boxes().shown.empty());
    QCOMPARE(shown.size(), 1);
    const classlib::BrowseRequest& r = shown.at(0);
    QCOMPARE(r.table, QStringLiteral("tbAdmRoomTransfer"));
    QCOMPARE(r.databaseName, QStringLiteral("PATIENT_DATA"));
    QCOMPARE(r.windowTitle, QStringLiteral("Room Transfer Log"));
    QCOMPARE(r.fieldList, QStringLiteral("[IDNum],[OldRoomID],[OldStationID],[NewRoomID],[NewStationID],"
                                         "[TransferDate],[AdmitClerk],[OldRoomRate],[Reason]"));
    QCOMPARE(r.dateFilterField, QStringLiteral("TransferDate"));
    QCOMPARE(r.parentWindow, m_window.data());
    // The ID and description columns are the first two names of the field list above.
    QCOMPARE(r.fieldNameID, QStringLiteral("IDNum"));
    QCOMPARE(r.fieldNameDesc, QStringLiteral("OldRoomID"));
    // The flag was set to false before the trigger, so a true value here was set by the command
    // itself.
    QVERIFY(r.useOnlyBrowseFields);
    // What it asks for can be read.
    seed::roomTransfer(
        db(), m_idNum,
        {.oldRoom = kRoom, .newRoom = kRoom, .transferDate = QDateTime(QDate(2026, 12, 2), QTime(8, 0))});
    // Feeds the recorded request to the library's own reader. The transfer of 2 December lies
    // within the range of 1 to 31 December, so exactly one row is expected.
    const classlib::BrowseRows rows =
        classlib::ReadBrowseRows(r.db, classlib::ResolveBrowse(r), QDate(2026, 12, 1), QDate(2026, 12, 31));
    QCOMPARE(rows.rows.size(), 1);
    // One heading for each of the nine names in the field list.
    QCOMPARE(rows.headings.size(), 9);
}

// ---------------------------------------------------------------- CF4 Entries and Check Member Eligibility

void tst_utilitycommands::cf4Entries_data()
{
    QTest::addColumn<QString>("selection"); // "patient", "none" or "empty list"
    QTest::newRow("the selected patient") << "patient";
    QTest::newRow("no row selected") << "none";
    QTest::newRow("an empty list") << "empty list";
}

void tst_utilitycommands::cf4Entries()
{
    QFETCH(QString, selection);
    QList<classlib::CF4EntryRequest> shown;
    classlib::clsCF4::setEntryWindow([&](const classlib::CF4EntryRequest& r) { shown << r; });
    // Gives the admission the member number that the request is expected to carry.
    seed::philHealthMember(db(), m_idNum, {.phicNum = "19-000965885-5"});
    StationName = QStringLiteral("Quorvande");
    // Set before the window opens, because the window takes the item's visibility from this
    // setting; claimItemsFollowTheSettings() checks both cases.
    IsAllowCF4Entries = true;
    QVERIFY(openWindow());
    if (selection == u"patient") {
        select(m_idNum);
    } else if (selection == u"none") {
        m_window->selectGridRow(-1);
    } else {
        box("txtSearch")->setText(QStringLiteral("NOBODY"));
        m_window->cmdFind_Click();
    }
    QAction* cf4 = action("mnuCF4");
    QCOMPARE(cf4->text(), QStringLiteral("CF4 Entries"));
    QVERIFY(cf4->isEnabled());
    cf4->trigger();
    if (selection != u"patient") {
        QCOMPARE(boxes().texts(), QStringList{QStringLiteral("No patient selected")});
        QVERIFY(shown.isEmpty());
        // The library's own record must be empty too, which shows that the command stopped before
        // it reached the library.
        QVERIFY(ActiveUser->TAVRENClasses().clsCF4.Shown.isEmpty());
        return;
    }
    QVERIFY(boxes().shown.empty());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).idNum, m_idNum);
    QCOMPARE(shown.at(0).stationID, QStringLiteral("Quorvande"));
    QCOMPARE(shown.at(0).title, QStringLiteral("CF4 Entries"));
    // The clerk at work enters them, and is the one the window's save asks about.
    QCOMPARE(shown.at(0).employeeCode, ActiveUser->employeecode());
    // Put together from the seeded last, first and middle names: REYES, ANA and CRUZ.
    QCOMPARE(shown.at(0).member.patientName, QStringLiteral("REYES, ANA CRUZ"));
    QCOMPARE(shown.at(0).member.phicNum, QStringLiteral("19-000965885-5"));
}

void tst_utilitycommands::memberEligibility_data()
{
    QTest::addColumn<QString>("selection"); // "patient", "none"
    QTest::addColumn<bool>("component");    // start-up made the e-claims component
    QTest::newRow("the selected patient") << "patient" << true;
    QTest::newRow("no row selected") << "none" << true;
    // A patient is selected here, so the missing component is the only reason for the command to
    // fail.
    QTest::newRow("no e-claims component") << "patient" << false;
}

void tst_utilitycommands::memberEligibility()
{
    QFETCH(QString, selection);
    QFETCH(bool, component);
    seed::philHealthMember(db(), m_idNum);
    IsAllowEclaimsChecking = true;
    QVERIFY(openWindow());
    // The lambda asks ActiveUser for its connection each time it is called, so the component holds
    // no connection of its own from this moment.
    if (component)
        EClaims = std::make_shared<classlib::EClaims>([this] { return ActiveUser->sqlconnection(); });
    if (selection == u"patient")
        select(m_idNum);
    else
        m_window->selectGridRow(-1);
    QAction* check = action("mnuMemberEligibility");
    QVERIFY(check->isVisible());
    // Holds in all three rows: neither a missing selection nor a missing component greys the item,
    // and both are reported only when it is triggered.
    QVERIFY(check->isEnabled());
    check->trigger();
    QCOMPARE(boxes().shown.size(), size_t(1));
    const ui::Box& shown = boxes().shown.at(0);
    if (selection != u"patient") {
        QCOMPARE(shown.text, QStringLiteral("No patient selected"));
        // EClaims can be used here because the row without a selection does have the component.
        QVERIFY(EClaims->EligibilityChecks.isEmpty());
    } else if (!component) {
        QCOMPARE(shown.title, QStringLiteral("Application Error"));
        // The missing component ends up in the command's error handler, whose box names the
        // procedure where it happened.
        QVERIFY(shown.text.contains(QStringLiteral("in Quorvande.frmMainNew.mnuMemberEligibility_Click ")));
    } else {
        QCOMPARE(shown.title, QStringLiteral("Check Member Eligibility"));
        // Only the first line of the answer is fixed here; what follows about the eligibility is
        // left open.
        QVERIFY(shown.text.startsWith(QStringLiteral("Admission %1: REYES, ANA CRUZ\n").arg(m_idNum)));
        QCOMPARE(EClaims->EligibilityChecks.size(), 1);
        QCOMPARE(EClaims->EligibilityChecks.at(0).idNum, m_idNum);
    }
}

void tst_utilitycommands::claimItemsFollowTheSettings()
{
    IsAllowEclaimsChecking = false;
    IsAllowCF4Entries = false;
    QVERIFY(openWindow());
    QVERIFY(!action("mnuMemberEligibility")->isVisible());
    QVERIFY(!action("mnuCF4")->isVisible());
    // Deleted before the settings change, because the next window must be built with the new
    // values. With both settings on, the same two items have to appear.
    delete m_window.data();
    IsAllowEclaimsChecking = true;
    IsAllowCF4Entries = true;
    QVERIFY(openWindow());
    QVERIFY(action("mnuMemberEligibility")->isVisible());
    QVERIFY(action("mnuCF4")->isVisible());
}

// ---------------------------------------------------------------- Room Reservation

void tst_utilitycommands::roomReservationWaitsForItsWindow()
{
    QVERIFY(openWindow());
    QAction* reservations = action("mnuPendingRoomReservation");
    QCOMPARE(reservations->shortcut(), QKeySequence(QStringLiteral("F4")));
    QVERIFY(!reservations->isEnabled()); // its window is not part of the program yet
    // The item is off in a window opened without a registered opener, so a new window is opened
    // after the registration below.
    delete m_window.data();
    int opened = 0;
    QPointer<QWidget> list;
    // Stands for the missing window: it counts how often it is asked and returns a plain widget.
    // It captures local variables by reference, which is why cleanup() clears the openers.
    ui::registerOpener(QStringLiteral("frmPendingRoomReservation"), [&]() -> QWidget* {
        ++opened;
        list = new QWidget;
        // Closing the widget also destroys it, and the QPointer then turns null, so an open list
        // can be told from a closed one.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
        return list.data();
    });
    QVERIFY(openWindow());
    QVERIFY(action("mnuPendingRoomReservation")->isEnabled());
    action("mnuPendingRoomReservation")->trigger();
    QCOMPARE(opened, 1);
    QVERIFY(boxes().shown.empty());
    // F4 again while the list is open brings that list forward; closed, F4 opens a new one.
    action("mnuPendingRoomReservation")->trigger();
    QCOMPARE(opened, 1);
    list->close();
    // close() only schedules the deletion, and no event loop is running to carry it out. Without
    // this line the closed widget would still exist at the next trigger.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    action("mnuPendingRoomReservation")->trigger();
    // The trigger while the list was open did not count, so two openings came from three triggers.
    QCOMPARE(opened, 2);
    // The second list was never closed, so the test deletes it itself.
    delete list.data();
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_utilitycommands)
#include "tst_utilitycommands.moc"
