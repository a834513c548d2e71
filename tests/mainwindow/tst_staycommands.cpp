// The main window's Discharge Patient, Room Transfer and watcher commands: the checks each makes
// before its window, the messages the clerk reads, what the window is opened on (through openers
// registered here in place of the later windows) and what a check that cannot be made does.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/StayChecks.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = staychecks::Text;

namespace {
// Seeded as a user in init(), then used to log in and open the main window. discharge() also
// expects the CF4 object to carry this number as its employee code.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");

// What an opener registered here saw when it was called.
struct Opening {
    QString window;
    QString admission; // CurrentAdmission's number at that moment
    bool watcherAdmitMode = false;
    bool watcherRoomPreset = true;
    QString hospNumWatcher;
};
} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a _data
// table, so a row starts on a fresh database, with no openings recorded and no main window. A test
// opens its window itself, because rights and seeded records have to be in place first.
class tst_staycommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void discharge_data();
    void discharge();
    void dischargeFromTheToolBar();
    void dischargeWithoutASelectedPatient();
    void dischargeStopsOnACheckThatFails_data();
    void dischargeStopsOnACheckThatFails();
    void dischargeChecksShowTheirOwnErrors();
    void transfer_data();
    void transfer();
    void transferStopsOnACheckThatFails();
    void pendingStationIsKeptWhenNothingIsFound();
    void watchers_data();
    void watchers();
    void watchersWithoutASelectedPatientDoNothing();
    void dischargeWatcherStopsOnACheckThatFails();
    void commandsFollowTheRights();

private:
    // Valid only between init() and cleanup(), since it goes through m_db. The QSqlDatabase
    // returned is a handle on the same connection, not a second connection.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Logs the clerk in with the given rights and returns the new window. The default list turns
    // on the discharge, transfer and both watcher commands; commandsFollowTheRights() passes
    // shorter lists to see them go off.
    frmMainNew* openWindow(const QString& rights = QStringLiteral("|2|4|5|17|18"));
    void select(const QString& idNum);
    void registerOpeners();
    // Looks the action up by object name in the open window. A name that matches nothing gives
    // null, which the callers dereference, so a renamed menu item ends in a crash and not in a
    // failed check.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    QString applicationError(const QString& procedure) const;

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null when its window is deleted, so a test may delete the window early, as
    // commandsFollowTheRights() does, and cleanup() will not delete it twice.
    QPointer<frmMainNew> m_window;
    // One entry for each opener call, in call order. An empty list is how the tests prove that a
    // refused command opened nothing.
    QList<Opening> m_openings;
    QPointer<QWidget> m_opened; // the stand-in of the room-transfer window
    QString m_member;           // REYES, ANA CRUZ in room 208, a PhilHealth member
    QString m_memberHospNum;
    QString m_other; // LIM, TOMAS UY in room 209, not a member
};

void tst_staycommands::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Removes settings kept from an earlier run or test, so that the window cannot start from
    // them.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    // The station name given here is the one the transfer refusal must quote. Room 209 is seeded
    // on the same station code without naming the station again.
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2,
               {.stationName = "NURSE STATION 2"});
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    // Two numbers are kept for this patient: the hospital number returned here, which the watcher
    // window needs, and the admission number returned by seed::admit, by which the list, the
    // billing date and the nurse requests are found.
    m_memberHospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_member = seed::admit(db(), m_memberHospNum, QStringLiteral("208"),
                           {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
    seed::philHealthMember(db(), m_member);
    m_other = seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "TOMAS", .middleName = "UY"}),
                          QStringLiteral("209"), {.admDate = QDateTime(QDate(2026, 12, 2), QTime(10, 0))});
    m_openings.clear();
    registerOpeners();
}

void tst_staycommands::cleanup()
{
    // The window goes first, while the database, the scripted boxes and the openers it may use
    // still exist. The pointer is null if the test opened no window or has deleted it already.
    if (m_window)
        delete m_window.data();
    if (m_opened)
        delete m_opened.data();
    // The openers hold a pointer to this test object and write to its members, so they are dropped
    // after each test and registered again by init().
    ui::clearOpeners();
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_staycommands::registerOpeners()
{
    // The name is captured by value. It is a reference into a temporary list that is gone when the
    // loop ends, while the opener runs much later, when a command is triggered.
    for (const QString& name :
         {QStringLiteral("frmDischarge"), QStringLiteral("frmRoomTransfer"), QStringLiteral("frmWatcher")})
        ui::registerOpener(name, [this, name]() -> QWidget* {
            Opening o;
            o.window = name;
            // A missing or closed admission is recorded as an empty string and not dereferenced. A
            // command that opened its window before loading the admission would then fail the
            // comparison with the expected number.
            o.admission = CurrentAdmission && CurrentAdmission->IsOpen() ? CurrentAdmission->IDNumber : QString();
            // The shared values are copied at the moment of the call, because the command or the
            // test may change them before the checks run.
            o.watcherAdmitMode = WatcherAdmitMode;
            o.watcherRoomPreset = WatcherRoomPreset;
            o.hospNumWatcher = HospNumWatcher;
            m_openings << o;
            if (name != u"frmRoomTransfer")
                return nullptr; // the discharge window has closed again when its opener returns
            // This window has no parent, so cleanup() has to delete it. It starts at 0,0 so that
            // transfer() can tell that the command itself moved it to its place beside the main
            // window's corner.
            m_opened = new QWidget();
            m_opened->move(0, 0);
            return m_opened.data();
        });
}

// The rights are saved before the login, so they are in the database when the window is built. A
// second call replaces the clerk's earlier rights: after "|4|18", a call with "|2|5|17|18" leaves
// the discharge command off.
frmMainNew* tst_staycommands::openWindow(const QString& rights)
{
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    // Boxes shown during the login or the opening are forgotten, so a test counts only what its
    // own command shows.
    boxes().shown.clear();
    return m_window;
}

// Selects the admission in the patient list. A failed QVERIFY2 marks the test as failed but
// returns from this helper only, so the caller's next lines still run.
void tst_staycommands::select(const QString& idNum)
{
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum + QStringLiteral(" is not listed")));
}

// Gives the part of an error text that names the procedure which reported it. It stops just before
// the line number, so the tests hold when code moves within the window's source.
QString tst_staycommands::applicationError(const QString& procedure) const
{
    return QStringLiteral("in Quorvande.frmMainNew.") + procedure + QStringLiteral(" at line ");
}

// ---------------------------------------------------------------- Discharge Patient

void tst_staycommands::discharge_data()
{
    // The rows fix the order of the checks: discharge date first, then CF4 for members, then the
    // bill. At most one box is shown, from the first check that refuses.
    QTest::addColumn<QString>("patient");  // "member" or "other"
    QTest::addColumn<bool>("cf4Required"); // required entry 25
    QTest::addColumn<QString>("cf4");      // "none", "partial" or "complete"
    QTest::addColumn<bool>("billed");
    QTest::addColumn<bool>("withoutBillingDate"); // isAllowDischargewithoutBillingDate
    QTest::addColumn<bool>("dischargedMeanwhile");
    QTest::addColumn<QString>("shown"); // the one box shown: "already", "cf4", "billing" or empty
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("reloaded");
    // CF4 is required here and the patient has none, yet the window opens, because the requirement
    // applies to PhilHealth members only.
    QTest::newRow("billed") << "other" << true << "none" << true << false << false << "" << true << true;
    // The list is loaded again although the window stays closed: reaching the bill check is enough
    // for that. The discharge date and CF4 refusals stop earlier and leave the list as it was.
    QTest::newRow("not billed") << "other" << false << "none" << false << false << false << "billing" << false << true;
    QTest::newRow("not billed, the hospital discharges without a billing date")
        << "other" << false << "none" << false << true << false << "" << true << true;
    // The admission is billed, so the discharge date alone can be what stops the command.
    QTest::newRow("discharged since the list was loaded")
        << "other" << false << "none" << true << false << true << "already" << false << false;
    QTest::newRow("a member, CF4 required and missing")
        << "member" << true << "none" << true << false << false << "cf4" << false << false;
    // Discharging without a billing date is allowed in this row, which shows that this setting
    // does not get a member past the CF4 check.
    QTest::newRow("a member, CF4 required and incomplete")
        << "member" << true << "partial" << true << true << false << "cf4" << false << false;
    QTest::newRow("a member, CF4 required and complete")
        << "member" << true << "complete" << true << false << false << "" << true << true;
    QTest::newRow("a member, CF4 complete, not billed")
        << "member" << true << "complete" << false << false << false << "billing" << false << true;
    // The counterpart of the row with CF4 missing: same member, same bill, no entries, and only
    // the requirement switched off, so the window opens.
    QTest::newRow("a member, CF4 not required")
        << "member" << false << "none" << true << false << false << "" << true << true;
}

void tst_staycommands::discharge()
{
    QFETCH(QString, patient);
    QFETCH(bool, cf4Required);
    QFETCH(QString, cf4);
    QFETCH(bool, billed);
    QFETCH(bool, withoutBillingDate);
    QFETCH(bool, dischargedMeanwhile);
    QFETCH(QString, shown);
    QFETCH(bool, opened);
    QFETCH(bool, reloaded);
    const QString idNum = patient == u"member" ? m_member : m_other;
    // One empty field, the course in the ward, is enough to make the entries incomplete. With
    // "none" no CF4 record is written at all.
    if (cf4 == u"partial")
        seed::cf4(db(), idNum, {.courseInTheWard = ""});
    else if (cf4 == u"complete")
        seed::cf4(db(), idNum);
    if (billed)
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                 {db::toDb(QDateTime(QDate(2026, 12, 12), QTime(16, 0))), idNum});
    QVERIFY(openWindow());
    // Both settings are shared values, set once the window is open so that nothing done during the
    // login can replace what the row asks for.
    RequiredCF4Entries = cf4Required;
    isAllowDischargewithoutBillingDate = withoutBillingDate;
    select(idNum);
    // The discharge is written behind the window's back, after the selection. The list still shows
    // the admission as it was loaded, so the command has to ask the database.
    if (dischargedMeanwhile)
        seed::discharge(db(), idNum, QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    // An admission made after the list was loaded shows once the list is loaded again.
    const int rows = m_window->model()->rowCount();
    seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), QStringLiteral("209"));

    QVERIFY(action("mnuAdmissionDischarge")->isEnabled());
    action("mnuAdmissionDischarge")->trigger();

    if (shown.isEmpty()) {
        QVERIFY(boxes().shown.empty());
    } else {
        // The size is compared first because a failed QCOMPARE leaves the test, which keeps at(0)
        // from reading an empty list.
        QCOMPARE(boxes().shown.size(), size_t(1));
        const ui::Box& box = boxes().shown.at(0);
        if (shown == u"already") {
            QCOMPARE(box.text, Text::AlreadyDischarged);
            QCOMPARE(box.icon, ui::Icon::Critical);
        } else if (shown == u"cf4") {
            QCOMPARE(box.title, QStringLiteral("CF4 Entries")); // the class library's own box
            QVERIFY(box.text.contains(idNum));
        } else {
            // A blank, then the name as the header box holds it.
            QCOMPARE(box.text,
                     patient == u"member"
                         ? QStringLiteral(" REYES, ANA CRUZ is not yet billed. Please refer to Billing Department")
                         : QStringLiteral(" LIM, TOMAS UY is not yet billed. Please refer to Billing Department"));
            QCOMPARE(box.title, Text::DischargeTitle);
            QCOMPARE(box.icon, ui::Icon::Warning);
        }
    }
    QCOMPARE(m_openings.size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(m_openings.at(0).window, QStringLiteral("frmDischarge"));
        QCOMPARE(m_openings.at(0).admission, idNum); // opened on the selected admission
    }
    // The extra admission serves as the marker: with 2 rows listed before the command, 3
    // afterwards mean a reload and 2 mean none.
    QCOMPARE(m_window->model()->rowCount(), reloaded ? rows + 1 : rows);
    // The discharge date check stops the command before the CF4 step, so nothing is expected of
    // the CF4 object. In the other rows it must be filled, even for a patient who is not a member
    // or when CF4 is not required.
    if (shown == u"already")
        return;
    // The CF4 object was given the admission and the clerk.
    QCOMPARE(ActiveUser->TAVRENClasses().clsCF4.IdNum, idNum);
    QCOMPARE(ActiveUser->TAVRENClasses().clsCF4.employeecode, kClerk);
}

void tst_staycommands::dischargeFromTheToolBar()
{
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
             {db::toDb(QDateTime(QDate(2026, 12, 12), QTime(16, 0))), m_other});
    QVERIFY(openWindow());
    select(m_other);
    // Button 3 is the tool bar's way to the discharge command. The admission is billed and not a
    // member's, so no check stands in the way and one opening is expected.
    QVERIFY(m_window->cmdToolBar.at(3)->isEnabled());
    m_window->cmdToolBar.at(3)->click();
    QCOMPARE(m_openings.size(), 1);
    QCOMPARE(m_openings.at(0).admission, m_other);
}

void tst_staycommands::dischargeWithoutASelectedPatient()
{
    QVERIFY(openWindow());
    // Row -1 clears the selection. The command must then say so in a single box and stop before
    // any opener is called.
    m_window->selectGridRow(-1);
    action("mnuAdmissionDischarge")->trigger();
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("No patient selected")});
    QVERIFY(m_openings.isEmpty());
}

void tst_staycommands::dischargeStopsOnACheckThatFails_data()
{
    // The table is named with its schema, the other name without one, because RENAME TO takes a
    // bare table name.
    QTest::addColumn<QString>("table"); // taken away while the command runs
    QTest::addColumn<QString>("away");
    QTest::newRow("membership") << "MEDICARE.tbMedActual"
                                << "tbMedActualAway";
    QTest::newRow("CF4 entries") << "MEDICARE.tbCF4"
                                 << "tbCF4Away";
}

void tst_staycommands::dischargeStopsOnACheckThatFails()
{
    QFETCH(QString, table);
    QFETCH(QString, away);
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
             {db::toDb(QDateTime(QDate(2026, 12, 12), QTime(16, 0))), m_member});
    QVERIFY(openWindow());
    // The requirement makes the command reach both the membership and the CF4 lookup. The bill is
    // dated and also waived, so a missing bill cannot be the reason why the window stays closed.
    RequiredCF4Entries = true;
    isAllowDischargewithoutBillingDate = true;
    select(m_member);
    const int rows = m_window->model()->rowCount();
    seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), QStringLiteral("209"));
    db::exec(db(), QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") + away);
    action("mnuAdmissionDischarge")->trigger();
    // The table gets its name back before anything is checked, since a failed check would leave
    // the test at once. For "MEDICARE.tbCF4" the two sections are "MEDICARE" and "tbCF4", giving
    // ALTER TABLE MEDICARE.tbCF4Away RENAME TO tbCF4.
    db::exec(db(), QStringLiteral("ALTER TABLE ") + table.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + away +
                       QStringLiteral(" RENAME TO ") + table.section(QLatin1Char('.'), 1));
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, QStringLiteral("Application Error"));
    // Both lookups leave their error to the menu handler, so its name is expected whichever table
    // is gone. That differs from the discharge date and bill checks, which report under their own
    // names.
    QVERIFY2(boxes().shown.at(0).text.contains(applicationError(QStringLiteral("mnuAdmissionDischarge_Click"))),
             qPrintable(boxes().shown.at(0).text));
    QVERIFY(m_openings.isEmpty()); // the window does not open on what could not be checked
    QCOMPARE(m_window->model()->rowCount(), rows);
}

void tst_staycommands::dischargeChecksShowTheirOwnErrors()
{
    QVERIFY(openWindow());
    select(m_other);
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME TO tbPatientAway"));
    // On an error this check shows its own box and returns false, the same answer as for an
    // admission without a discharge date. The return value alone therefore does not tell a caller
    // that the check was made.
    const bool discharged = m_window->PatientAlreadyWithDcrDate();
    m_window->Procedure_CheckPatientBillDate();
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatientAway RENAME TO tbPatient"));
    QVERIFY(!discharged);
    QCOMPARE(boxes().shown.size(), size_t(2));
    QVERIFY(boxes().shown.at(0).text.contains(applicationError(QStringLiteral("PatientAlreadyWithDcrDate"))));
    QVERIFY(boxes().shown.at(1).text.contains(applicationError(QStringLiteral("Procedure_CheckPatientBillDate"))));
    QVERIFY(m_openings.isEmpty());
    // An admission that is not on file is not taken for one without a discharge date.
    boxes().shown.clear();
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_other});
    QVERIFY(!m_window->PatientAlreadyWithDcrDate());
    QCOMPARE(boxes().shown.size(), size_t(1));
    QVERIFY(boxes().shown.at(0).text.startsWith(QStringLiteral("Admission %1 is not on file.").arg(m_other)));
    // The bill check says nothing of an admission that is not there.
    boxes().shown.clear();
    m_window->Procedure_CheckPatientBillDate();
    QVERIFY(boxes().shown.empty());
    QVERIFY(m_openings.isEmpty());
}

// ---------------------------------------------------------------- Room Transfer

void tst_staycommands::transfer_data()
{
    // With a pending request, "0" and "unset" both make the transfer wait, while "1" and "NULL"
    // both let it go on. Unset and NULL are thus different cases and must not be merged.
    QTest::addColumn<QString>("setting"); // IsAllowRoomTransferWithPendingRequest: "0", "1", "NULL" or "unset"
    // The log book's request: "pending" (status empty), "blanks" (one), "two blanks", "NULL", "served",
    // "X", or none.
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a pending request, transfers wait") << "0"
                                                       << "pending" << true;
    QTest::newRow("a status of blanks is pending") << "0"
                                                   << "blanks" << true;
    QTest::newRow("a status of two blanks is pending") << "0"
                                                       << "two blanks" << true;
    // Only a status that is empty or made of blanks counts as pending. NULL and any letter tried
    // here, such as S or X, let the transfer through.
    QTest::newRow("a NULL status is not pending") << "0"
                                                  << "NULL" << false;
    QTest::newRow("a status X is not pending") << "0"
                                               << "X" << false;
    QTest::newRow("a pending request, setting unset") << "unset"
                                                      << "pending" << true;
    QTest::newRow("a served request") << "0"
                                      << "served" << false;
    QTest::newRow("no request") << "0"
                                << "" << false;
    QTest::newRow("a pending request, transfers allowed") << "1"
                                                          << "pending" << false;
    QTest::newRow("a pending request, setting NULL") << "NULL"
                                                     << "pending" << false;
}

void tst_staycommands::transfer()
{
    QFETCH(QString, setting);
    QFETCH(QString, request);
    QFETCH(bool, refused);
    // A NULL status, and two blanks on PostgreSQL, only in a log book that keeps them.
    if (request == u"NULL" || request == u"two blanks")
        seed::nurseLogBookOfAnyStatus(db());
    // An empty request column matches none of these branches, so that row has no request for the
    // selected admission.
    if (request == u"pending")
        seed::nurseRequest(db(), m_member);
    else if (request == u"blanks")
        seed::nurseRequest(db(), m_member, {.recordStatus = " "});
    else if (request == u"two blanks")
        seed::nurseRequest(db(), m_member, {.recordStatus = "  "});
    else if (request == u"NULL")
        seed::nurseRequest(db(), m_member, {.recordStatus = std::nullopt});
    else if (request == u"served")
        seed::nurseRequest(db(), m_member, {.recordStatus = "S"});
    else if (request == u"X")
        seed::nurseRequest(db(), m_member, {.recordStatus = "X"});
    seed::nurseRequest(db(), m_other); // another admission's request does not count
    QVERIFY(openWindow());
    // The NULL case is a typed null int: the QVariant is valid, isNull() is true and toInt() gives
    // 0. Code that looked at toInt() alone would take it for "0" and refuse, whereas the row
    // expects the transfer to open.
    if (setting == u"unset")
        IsAllowRoomTransferWithPendingRequest.reset();
    else if (setting == u"NULL")
        IsAllowRoomTransferWithPendingRequest = QVariant(QMetaType::fromType<int>());
    else
        IsAllowRoomTransferWithPendingRequest = QVariant(setting.toInt());
    select(m_member);
    QVERIFY(m_window->cmdToolBar.at(4)->isEnabled());
    m_window->cmdToolBar.at(4)->click();
    if (refused) {
        QCOMPARE(boxes().texts(),
                 QStringList{QStringLiteral("Please contact station 'NURSE STATION 2' to cancel/process pending "
                                            "request before transferring patient.")});
        QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Information);
        QVERIFY(m_openings.isEmpty());
        // The outcome of the search stays readable on the window after the refusal, together with
        // the station that the message quoted.
        QCOMPARE(m_window->PendingRequestFound(), QVariant(true));
        QCOMPARE(m_window->PendingRequestStation(), QStringLiteral("NURSE STATION 2"));
        return;
    }
    QVERIFY(boxes().shown.empty());
    QCOMPARE(m_openings.size(), 1);
    QCOMPARE(m_openings.at(0).window, QStringLiteral("frmRoomTransfer"));
    QCOMPARE(m_openings.at(0).admission, m_member); // the admission is loaded before the window opens
    QVERIFY(m_opened);
    // The window is placed relative to the main window's own position, with offsets of 50 and 1600
    // twips converted to pixels, so the check holds wherever the main window stands.
    QCOMPARE(m_opened->pos(), QPoint(m_window->x() + ui::twips(50), m_window->y() + ui::twips(1600)));
}

void tst_staycommands::transferStopsOnACheckThatFails()
{
    QVERIFY(openWindow());
    IsAllowRoomTransferWithPendingRequest = QVariant(0);
    select(m_member);
    // The log book is taken away only after the selection, so the pending request search is what
    // fails. It is put back before the checks, which also lets the second half of the test run on
    // a complete database.
    db::exec(db(), QStringLiteral("ALTER TABLE Station.tbNurseLogBook RENAME TO tbNurseLogBookAway"));
    action("mnuAdmissionTransfer")->trigger();
    db::exec(db(), QStringLiteral("ALTER TABLE Station.tbNurseLogBookAway RENAME TO tbNurseLogBook"));
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, QStringLiteral("Application Error"));
    // The search reports the error under its own name, and the command must still hold back the
    // window, since an unanswered search is not the same as no request.
    QVERIFY(boxes().shown.at(0).text.contains(applicationError(QStringLiteral("CheckWithPendingRequest"))));
    QVERIFY(m_openings.isEmpty());
    // Without a selected patient nothing is pending, and nothing opens.
    boxes().shown.clear();
    m_window->selectGridRow(-1);
    action("mnuAdmissionTransfer")->trigger();
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("No patient selected")});
    QVERIFY(m_openings.isEmpty());
}

void tst_staycommands::pendingStationIsKeptWhenNothingIsFound()
{
    seed::nurseRequest(db(), m_member);
    QVERIFY(openWindow());
    // The result has three states: invalid before the first search, then true or false.
    QVERIFY(!m_window->PendingRequestFound().isValid()); // not looked for yet
    select(m_member);
    m_window->CheckWithPendingRequest();
    QCOMPARE(m_window->PendingRequestFound(), QVariant(true));
    select(m_other);
    db::exec(db(), QStringLiteral("DELETE FROM Station.tbNurseLogBook"));
    m_window->CheckWithPendingRequest();
    QCOMPARE(m_window->PendingRequestFound(), QVariant(false));
    // A search that finds nothing resets the flag but leaves the station of the earlier hit, here
    // that of the other patient. The station is therefore meaningful only while
    // PendingRequestFound() is true.
    QCOMPARE(m_window->PendingRequestStation(), QStringLiteral("NURSE STATION 2"));
}

// ---------------------------------------------------------------- watchers

void tst_staycommands::watchers_data()
{
    // Both commands open the same window, and only the shared admit mode tells it which of the two
    // was chosen.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("admitMode");
    QTest::newRow("admit a watcher") << "mnuAdmitNonPatient" << true;
    QTest::newRow("discharge a watcher") << "mnuDischargeNonPatient" << false;
}

void tst_staycommands::watchers()
{
    QFETCH(QString, command);
    QFETCH(bool, admitMode);
    QVERIFY(openWindow());
    // Both shared values start as the opposite of what is expected, so the test passes only if the
    // command sets them before it calls the opener.
    WatcherAdmitMode = !admitMode;
    WatcherRoomPreset = true;
    select(m_member);
    QAction* a = m_window->findChild<QAction*>(command);
    QVERIFY(a->isEnabled());
    a->trigger();
    QVERIFY(boxes().shown.empty());
    QCOMPARE(m_openings.size(), 1);
    const Opening& o = m_openings.at(0);
    QCOMPARE(o.window, QStringLiteral("frmWatcher"));
    QCOMPARE(o.watcherAdmitMode, admitMode);
    QVERIFY(!o.watcherRoomPreset);
    // The watcher window is given the patient's hospital number, not the number of the admission
    // selected in the list.
    QCOMPARE(o.hospNumWatcher, m_memberHospNum);
}

void tst_staycommands::watchersWithoutASelectedPatientDoNothing()
{
    QVERIFY(openWindow());
    m_window->selectGridRow(-1);
    // True is the value the discharge command would overwrite with false, so a change made before
    // the selection is checked would show at the end. Unlike discharge and transfer, these
    // commands show no box when nothing is selected.
    WatcherAdmitMode = true;
    for (const char* command : {"mnuAdmitNonPatient", "mnuDischargeNonPatient"})
        action(command)->trigger();
    QVERIFY(boxes().shown.empty());
    QVERIFY(m_openings.isEmpty());
    QVERIFY(WatcherAdmitMode); // untouched
}

void tst_staycommands::dischargeWatcherStopsOnACheckThatFails()
{
    QVERIFY(openWindow());
    select(m_member);
    // The watcher discharge reads the patient table before it opens its window, so with the table
    // gone it must report the error from its own handler and open nothing.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME TO tbPatientAway"));
    action("mnuDischargeNonPatient")->trigger();
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatientAway RENAME TO tbPatient"));
    QCOMPARE(boxes().shown.size(), size_t(1));
    QVERIFY(boxes().shown.at(0).text.contains(applicationError(QStringLiteral("mnuDischargeNonPatient_Click"))));
    QVERIFY(m_openings.isEmpty());
}

void tst_staycommands::commandsFollowTheRights()
{
    // The two lists are complements: "|4|18" turns on discharge alone among these four commands,
    // and "|2|5|17|18" turns on the other three and leaves discharge off. Menu items and tool-bar
    // buttons must agree in both.
    QVERIFY(openWindow(QStringLiteral("|4|18")));
    QVERIFY(action("mnuAdmissionDischarge")->isEnabled());
    QVERIFY(m_window->cmdToolBar.at(3)->isEnabled());
    for (const char* off : {"mnuAdmissionTransfer", "mnuAdmitNonPatient", "mnuDischargeNonPatient"})
        QVERIFY2(!action(off)->isEnabled(), off);
    QVERIFY(!m_window->cmdToolBar.at(4)->isEnabled());
    // A button that is off does nothing when clicked.
    select(m_member);
    m_window->cmdToolBar.at(4)->click();
    QVERIFY(m_openings.isEmpty());
    // The window is deleted before the next one opens, because openWindow() overwrites m_window
    // and cleanup() could then no longer reach the first.
    delete m_window.data();
    QVERIFY(openWindow(QStringLiteral("|2|5|17|18")));
    QVERIFY(!action("mnuAdmissionDischarge")->isEnabled());
    QVERIFY(!m_window->cmdToolBar.at(3)->isEnabled());
    for (const char* on : {"mnuAdmissionTransfer", "mnuAdmitNonPatient", "mnuDischargeNonPatient"})
        QVERIFY2(action(on)->isEnabled(), on);
    QVERIFY(m_window->cmdToolBar.at(4)->isEnabled());
    delete m_window.data();

    // Update Room Status: its tool-bar button follows right 15 as its menu item does.
    ui::registerOpener(QStringLiteral("frmRoomStatus"), [] { return static_cast<QWidget*>(nullptr); });
    QVERIFY(openWindow(QStringLiteral("|4|18")));
    QVERIFY(!action("mnuRoomUpdate")->isEnabled());
    QVERIFY(!m_window->cmdToolBar.at(7)->isEnabled());
    delete m_window.data();
    QVERIFY(openWindow(QStringLiteral("|15|18")));
    QVERIFY(action("mnuRoomUpdate")->isEnabled());
    QVERIFY(m_window->cmdToolBar.at(7)->isEnabled());
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_staycommands)
#include "tst_staycommands.moc"
