// Revoke Admission and Revoke Discharge of the main window: the checks and their messages, the
// revocation written in one transaction (all of it, or, when a step fails, nothing), the patient's
// watchers leaving with a revoked stay, a stay revoked at another desk meanwhile, the clock read at the
// moment of the command, the list loaded again afterwards, and the rights that switch the commands and
// their tool-bar buttons.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/Revocations.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmBalanceList.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;
using namespace revocations;

namespace {

// The expected BedsLeft and AdditionalBed numbers count on this being the room init() creates with
// two beds and admit() uses by default, so two adults fill it.
const QString kRoom = QStringLiteral("208");
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");

// A NULL, or a query that yields no value, comes back as 0 because an empty QVariant converts to
// 0. A caller that expects 0 therefore can't tell "no row" from a stored zero.
int count(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(db, sql, params).toInt();
}

// Every row of the tables a revocation may touch, as text: equal snapshots mean nothing was written.
QStringList snapshot(const QSqlDatabase& db)
{
    // The tests that expect nothing to be written compare these tables alone, so a revocation step
    // that writes to a further table is covered by them once that table is listed here.
    static const char* const tables[] = {"Patient_Data.tbPatient",
                                         "Patient_Data.tbPatient2",
                                         "Patient_Data.tbPatient_Revoke",
                                         "Patient_Data.tbPatient2_Revoke",
                                         "Patient_Data.tbpatient_Revoke_Report",
                                         "Patient_Data.tbPatient_RevokeDischarge",
                                         "Patient_Data.tbAdmPatientInfoUpdate",
                                         "Build_File.tbCoRoom",
                                         "Billing.BillingOthersSOA",
                                         "Billing.BillingDrugsSOA",
                                         "Billing.tbConsolidatedAccount"};
    QStringList out;
    for (const char* table : tables) {
        // The sort keeps two snapshots comparable, since neither engine promises an order without
        // ORDER BY. Sorting by position lets one statement serve tables whose key columns have
        // different names.
        QSqlQuery q =
            db::exec(db, QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" ORDER BY 1, 2"));
        const int columns = q.record().count(); // once: a record per row would convert every value
        while (q.next()) {
            // The table name leads each row, so equal cells in two tables still give different
            // lines, and a failed comparison shows which table changed.
            QStringList cells{QLatin1String(table)};
            // NULL gets a mark of its own, because toString() would turn both NULL and an empty
            // string into "". Otherwise a column changed from NULL to "" would pass as unchanged.
            for (int i = 0; i < columns; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Makes every audit row fail to be written: the last step of both revocations.
void refuseAuditRows(const QSqlDatabase& db)
{
    // PostgreSQL needs a separate trigger function, while the other branch raises the error in the
    // trigger body, in SQLite's syntax. Both abort the INSERT itself, so the failure arrives as an
    // ordinary database error after the earlier steps have already written. Neither statement
    // replaces an existing object: call this once per database, after the seeding.
    if (db::engineOf(db) == db::Engine::PostgreSQL) {
        db::exec(db, QStringLiteral("CREATE FUNCTION Patient_Data.refuse_row() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'The audit row was refused.'; END $$"));
        db::exec(db,
                 QStringLiteral("CREATE TRIGGER trg_refuse_audit BEFORE INSERT ON Patient_Data.tbAdmPatientInfoUpdate "
                                "FOR EACH ROW EXECUTE FUNCTION Patient_Data.refuse_row()"));
    } else {
        db::exec(db,
                 QStringLiteral("CREATE TRIGGER Patient_Data.trg_refuse_audit BEFORE INSERT ON tbAdmPatientInfoUpdate "
                                "BEGIN SELECT RAISE(ABORT, 'The audit row was refused.'); END"));
    }
}

// Boxes that let another workstation act while the clerk types the password again.
class OtherDeskBoxes : public ui::ScriptedBoxes {
public:
    // Left empty, the hook does nothing and the box behaves like its base class.
    std::function<void()> atPassword; // runs once
    std::optional<QString> password(const QString& employeeCode, const QString& title) override
    {
        // The exchange empties the member before the old function runs, so a second password
        // prompt, even one raised from inside the hook, doesn't run it again. The scripted
        // password is handed back after the hook, so the other desk's work is committed by the
        // time the clerk's command goes on.
        if (atPassword)
            std::exchange(atPassword, {})();
        return ScriptedBoxes::password(employeeCode, title);
    }
};

} // namespace

// QtTest runs init() before and cleanup() after each data row, so a row starts with its own
// database, boxes and clock. A test seeds its patients, opens the window, queues the clerk's
// answers, triggers the command, and then compares the boxes shown and the rows in the database.
// The order matters: the window loads its list while opening, and openWindow() forgets the boxes
// shown up to then.
class tst_revocations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // The rules.
    void hourBoundaries_data();
    void hourBoundaries();
    void dischargeDay_data();
    void dischargeDay();
    void remarks_data();
    void remarks();

    // Revoke Admission.
    void revokeAdmissionRefuses_data();
    void revokeAdmissionRefuses();
    void revokeAdmissionWritesEverythingOnce();
    void revokeAdmissionFailureLeavesTheAdmission();
    void aPaymentPostedMeanwhileStopsTheRevocation();
    void twentyFourHoursCountToTheServerClockNow();
    void revokeAdmissionEndsTheWatchersStays();
    void aBabyRoomingInWithARevokedMotherStaysAndIsNamed_data();
    void aBabyRoomingInWithARevokedMotherStaysAndIsNamed();
    void revokedAtAnotherWorkstationMeanwhile_data();
    void revokedAtAnotherWorkstationMeanwhile();

    // Revoke Discharge.
    void revokeDischargeRefuses_data();
    void revokeDischargeRefuses();
    void revokeDischargeRestores_data();
    void revokeDischargeRestores();
    void revokeDischargeFailureLeavesTheDischarge();
    void aRoomingInBabyRestoredAfterItsMotherLeft_data();
    void aRoomingInBabyRestoredAfterItsMotherLeft();

    // Rights and the demo.
    void rightsSwitchTheCommandsAndButtons_data();
    void rightsSwitchTheCommandsAndButtons();
    void demoShowsEachOutcome_data();
    void demoShowsEachOutcome();
    void demoRestoresTodaysDischarges_data();
    void demoRestoresTodaysDischarges();

private:
    // Asks m_db each time, so after a demo test has replaced the database the helpers work on the
    // new one. Don't keep the returned connection across such a replacement.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openWindow(const QString& code = kClerk, const QString& password = kPassword);
    QString admit(const QString& lastName, const QDateTime& admDate, const seed::Admission& extra = {},
                  const QString& room = kRoom);
    void select(const QString& idNum);
    void showDischarged(const QString& lastName);
    // Gives null when the window has no action of that name, and the callers trigger the result
    // unchecked, so renaming an action in the window means renaming it here too.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    bool listed(const QString& idNum) const;
    // The clerk selects the admission and revokes it with tool-bar button 5: the remarks "WRONG
    // PATIENT", Yes and her password.
    bool revokeFromTheToolBar(const QString& idNum)
    {
        // The window has to be open before the answers are queued and the admission selected: it
        // loads the list that select() searches.
        if (!openWindow())
            return false;
        select(idNum);
        // Yes/No answers, typed inputs and passwords are separate queues. Their order against each
        // other is not written here; the command decides it by the order in which it asks.
        boxes().answers = {ui::Answer::Yes};
        boxes().inputs = {QStringLiteral("WRONG PATIENT")};
        boxes().passwords = {kPassword};
        // Index 5 is Revoke Admission and index 6 Revoke Discharge. click() does nothing on a
        // disabled button, so this path also needs the clerk to hold the right.
        m_window->findChild<QPushButton*>(QStringLiteral("cmdToolBar_5"))->click();
        return true;
    }

    // Owned per test row. The demo tests assign a new one over the database made by init() and
    // must then call useForLogins() again before signing in.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null by itself when the window is destroyed, so cleanup() can't delete it
    // twice.
    QPointer<frmMainNew> m_window;
    // The server clock of the tests. The override installed by init() reads it at each call, so
    // assigning a new time in the middle of a test moves the clock for the next command.
    QDateTime m_now{QDate(2026, 12, 13), QTime(10, 0)};
};

// Builds the common ground: a hospital, one clerk with her rights, one room and one doctor, but no
// patients. The clerk is seeded before her rights are saved, and all of it exists before
// openWindow() signs her in.
void tst_revocations::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Set again because several tests move the clock, and the same object serves all of them.
    m_now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    // The lambda captures this and reads the member late. It must be taken out again in cleanup(),
    // or the override would go on pointing at this object.
    db::setClockOverride([this] { return m_now; });
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings outlive a test, so what an earlier window saved could otherwise change how the next
    // one opens.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    // Rights 6 and 7 switch on the two revoke commands. Right 8, View Patient Info, is left out on
    // purpose: the newborn test expects masked names without it and adds it in one row.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|6|7|18"), kClerk);
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::doctor(db(), QStringLiteral("DR001"));
}

// Tears down in the reverse order of use: the window first, while the shared state and the
// database it works with still exist, then the shared state, the clock override, the boxes, and
// the database last.
void tst_revocations::cleanup()
{
    if (m_window) // its balance lists go with it
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

// Signs the clerk in and does by hand what program start-up would do: it fills the shared employee
// code, patient class and admission objects before the window is built on them. Patients have to
// be admitted or discharged before this call for the first list to show them.
frmMainNew* tst_revocations::openWindow(const QString& code, const QString& password)
{
    using namespace modAdmitPatient;
    const auto u = signIn(*m_db, code, password);
    UserEmployeeCode = u->employeecode();
    CurrentPatientClass = u->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = u->TAVRENClasses().clsPatientSearch.Admission;
    // Start-up's reading of the server clock, which the commands must not rely on.
    ServerCurDate = m_now;
    m_window = new frmMainNew();
    // Stopped so that no timed work runs between the steps of a test and shows a box or reloads
    // the list on its own.
    m_window->Timer1->stop();
    m_window->LoadPatientList(QStringLiteral("ADD"));
    // Drops what was shown during opening, so boxes().texts() later holds the command's boxes
    // alone. Answers have to be queued after this call, as the tests do.
    boxes().shown.clear();
    return m_window;
}

// Admits a new patient "<lastName>, ANA CRUZ" and returns the admission's IDNum. The fields of
// extra are taken over except admDate and doctor, which are overwritten after the copy. The audit
// texts expected further down spell out this name.
QString tst_revocations::admit(const QString& lastName, const QDateTime& admDate, const seed::Admission& extra,
                               const QString& room)
{
    seed::Admission a = extra;
    a.admDate = admDate;
    a.doctor = QStringLiteral("DR001");
    return seed::admit(db(), seed::patient(db(), {.lastName = lastName, .firstName = "ANA", .middleName = "CRUZ"}),
                       room, a);
}

// Searches the rows the model holds at this moment, so after a command it tells whether the list
// was really loaded again and not just whether the database changed.
bool tst_revocations::listed(const QString& idNum) const
{
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        if (m_window->model()->text(r, patientlist::colIDNum) == idNum)
            return true;
    return false;
}

void tst_revocations::select(const QString& idNum)
{
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        if (m_window->model()->text(r, patientlist::colIDNum) == idNum) {
            m_window->selectGridRow(r);
            return;
        }
    // QFAIL marks the test as failed but returns from this helper alone; the calling test goes on
    // to its next statement.
    QFAIL(qPrintable(QStringLiteral("%1 is not listed").arg(idNum)));
}

// A discharged patient isn't in the list openWindow() loads, so this has to come before select()
// for one. The name is filled in before the view is switched, so that it is there when the
// discharged list is fetched.
void tst_revocations::showDischarged(const QString& lastName)
{
    m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(lastName);
    action("mnuViewPatientDischarge")->trigger();
}

// ---------------------------------------------------------------- the rules

void tst_revocations::hourBoundaries_data()
{
    // The expected marks count how often the clock passes a full hour, not the time elapsed, so
    // the same number of minutes can give different results depending on where in the hour it
    // starts.
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<qint64>("marks");
    QTest::addColumn<bool>("within");
    const QDate day(2026, 12, 13);
    QTest::newRow("within the hour") << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(9, 59)) << qint64(0)
                                     << true;
    QTest::newRow("one minute across the hour")
        << QDateTime(day, QTime(9, 59)) << QDateTime(day, QTime(10, 0)) << qint64(1) << true;
    QTest::newRow("across midnight") << QDateTime(day, QTime(23, 50)) << QDateTime(day.addDays(1), QTime(0, 10))
                                     << qint64(1) << true;
    // From 10:30 to 10:59 the next day is 24 hours and 29 minutes, yet the clock passes 11:00,
    // 12:00 and so on to 10:00, which is 24 marks. The limit is inclusive, so this is still
    // allowed.
    QTest::newRow("exactly 24 marks") << QDateTime(day, QTime(10, 30)) << QDateTime(day.addDays(1), QTime(10, 59))
                                      << qint64(24) << true;
    // Shorter than the row above, 24 hours and 1 minute, but refused: starting at 9:59 it passes
    // 10:00 on both days, so 25 marks are counted.
    QTest::newRow("25 marks in 24 hours and a minute")
        << QDateTime(day, QTime(9, 59)) << QDateTime(day.addDays(1), QTime(10, 0)) << qint64(25) << false;
    // The count is signed: 8:00 against an admission at 10:00 gives -2. Only the upper limit
    // refuses, so an admission slightly ahead of the server's clock can still be revoked.
    QTest::newRow("a clock behind the admission")
        << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(8, 0)) << qint64(-2) << true;
}

void tst_revocations::hourBoundaries()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(qint64, marks);
    QFETCH(bool, within);
    QCOMPARE(HourBoundaries(from, to), marks);
    QCOMPARE(WithinRevokeHours(from, to), within);
}

// Revoke Discharge goes by the calendar day, not by hours: 23 hours and 58 minutes pass the check
// within one day, while one minute across midnight does not.
void tst_revocations::dischargeDay_data()
{
    QTest::addColumn<QDateTime>("discharged");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("check");
    const QDate day(2026, 12, 13);
    QTest::newRow("same day, morning and night")
        << QDateTime(day, QTime(0, 1)) << QDateTime(day, QTime(23, 59)) << int(DischargeCheck::Allowed);
    QTest::newRow("the day before, a minute ago")
        << QDateTime(day.addDays(-1), QTime(23, 59)) << QDateTime(day, QTime(0, 0)) << int(DischargeCheck::NotToday);
    // A discharge dated tomorrow is refused like one of yesterday: the days have to be equal, not
    // merely recent.
    QTest::newRow("a later day") << QDateTime(day.addDays(1), QTime(8, 0)) << QDateTime(day, QTime(9, 0))
                                 << int(DischargeCheck::NotToday);
    // A default QDateTime is null and stands for a stay without a discharge date. It has a result
    // of its own because the clerk gets a different message for it.
    QTest::newRow("not discharged") << QDateTime() << QDateTime(day, QTime(9, 0)) << int(DischargeCheck::NotDischarged);
}

void tst_revocations::dischargeDay()
{
    QFETCH(QDateTime, discharged);
    QFETCH(QDateTime, now);
    QFETCH(int, check);
    QCOMPARE(int(CheckRevokeDischarge(discharged, now)), check);
}

void tst_revocations::remarks_data()
{
    // An empty optional means there are no usable remarks. Cancel and a text of blanks end in that
    // same state, which is why the command answers both with one message.
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<std::optional<QString>>("accepted");
    QTest::newRow("as typed") << std::optional<QString>(QStringLiteral("WRONG PATIENT"))
                              << std::optional<QString>(QStringLiteral("WRONG PATIENT"));
    QTest::newRow("blanks around") << std::optional<QString>(QStringLiteral("  PATIENT'S WISH "))
                                   << std::optional<QString>(QStringLiteral("PATIENT'S WISH"));
    QTest::newRow("blanks only") << std::optional<QString>(QStringLiteral("   ")) << std::optional<QString>();
    QTest::newRow("cancelled") << std::optional<QString>() << std::optional<QString>();
}

void tst_revocations::remarks()
{
    QFETCH(std::optional<QString>, typed);
    QFETCH(std::optional<QString>, accepted);
    QCOMPARE(AcceptedRemarks(typed), accepted);
}

// ---------------------------------------------------------------- Revoke Admission

void tst_revocations::revokeAdmissionRefuses_data()
{
    // A word naming the bill or age the test function prepares, "plain" being a recent admission
    // without a bill. The rows follow the order of the command's checks: age, balance,
    // consolidation, remarks, confirmation, password.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("inputs");    // remarks typed; "<cancel>": Cancel
    QTest::addColumn<QList<int>>("answers");    // Yes/No answers in turn
    QTest::addColumn<QStringList>("passwords"); // password re-checks
    QTest::addColumn<QStringList>("shown");     // every box, in order
    QTest::addColumn<int>("lastIcon");
    QTest::addColumn<bool>("balanceList");
    const int yes = int(ui::Answer::Yes);
    const int no = int(ui::Answer::No);
    const QString confirm = ConfirmRevokeAdmissionText(QStringLiteral("WRONG ROOM"));
    // The age is checked first: neither the balance list nor the remarks prompt appears.
    QTest::newRow("25 hour marks after the admission")
        << "old" << QStringList() << QList<int>() << QStringList() << QStringList{Text::OlderThan24Hours}
        << int(ui::Icon::Critical) << false;
    QTest::newRow("an open balance") << "balance" << QStringList() << QList<int>() << QStringList()
                                     << QStringList{Text::ClearTheBill} << int(ui::Icon::Critical) << true;
    // The balance is zero here, so it is the payment itself that refuses. An amount owed gives the
    // other message, as in the row above.
    QTest::newRow("settled by a payment") << "payment" << QStringList() << QList<int>() << QStringList()
                                          << QStringList{Text::WithPayment} << int(ui::Icon::Information) << true;
    // 1500.00 charged less 2000.00 deposited leaves -500.00. A credit balance isn't treated as an
    // open bill but as money received, so the message is the one for payments.
    QTest::newRow("a deposit beyond the charges")
        << "deposit" << QStringList() << QList<int>() << QStringList() << QStringList{Text::WithPayment}
        << int(ui::Icon::Information) << true;
    // The bill is settled by a DS line, which isn't counted as a payment, so the command gets as
    // far as asking about the consolidation. Answering No ends it there, before the remarks.
    QTest::newRow("consolidated, not to be unconsolidated")
        << "consolidated" << QStringList() << QList<int>{no} << QStringList()
        << QStringList{Text::AskUnconsolidate, Text::MustUnconsolidate} << int(ui::Icon::Critical) << true;
    QTest::newRow("remarks of blanks only")
        << "plain" << QStringList{"   "} << QList<int>() << QStringList()
        << QStringList{Text::AskRemarks, Text::EnterRemarks} << int(ui::Icon::Critical) << false;
    QTest::newRow("remarks cancelled") << "plain" << QStringList{"<cancel>"} << QList<int>() << QStringList()
                                       << QStringList{Text::AskRemarks, Text::EnterRemarks} << int(ui::Icon::Critical)
                                       << false;
    // Remarks their column cannot keep as they are: said before the confirmation, nothing written.
    const QString unstorable = QStringLiteral("Remarks holds a character that cannot be stored.");
    QTest::newRow("remarks with a NUL") << "plain" << QStringList{QStringLiteral("WRONG") + QChar(0) + "ROOM"}
                                        << QList<int>() << QStringList() << QStringList{Text::AskRemarks, unstorable}
                                        << int(ui::Icon::Warning) << false;
    QTest::newRow("remarks with U+FFFF") << "plain" << QStringList{QStringLiteral("WRONG ROOM") + QChar(0xFFFF)}
                                         << QList<int>() << QStringList() << QStringList{Text::AskRemarks, unstorable}
                                         << int(ui::Icon::Warning) << false;
    // The limit is 500 characters, and a longer text is refused with both numbers named instead of
    // being cut short.
    QTest::newRow("remarks of 10,000 characters")
        << "plain" << QStringList{QString(10000, u'R')} << QList<int>() << QStringList()
        << QStringList{Text::AskRemarks, QStringLiteral("Remarks holds at most 500 characters; this text has 10000.")}
        << int(ui::Icon::Warning) << false;
    QTest::newRow("not confirmed") << "plain" << QStringList{"WRONG ROOM"} << QList<int>{no} << QStringList()
                                   << QStringList{Text::AskRemarks, confirm} << int(ui::Icon::Question) << false;
    QTest::newRow("wrong password") << "plain" << QStringList{"WRONG ROOM"} << QList<int>{yes} << QStringList{"wrong"}
                                    << QStringList{Text::AskRemarks, confirm, Text::WrongPassword}
                                    << int(ui::Icon::Critical) << false;
    // An empty password queue plays Cancel. It gives the same message as a wrong password, and the
    // revocation isn't attempted.
    QTest::newRow("password cancelled") << "plain" << QStringList{"WRONG ROOM"} << QList<int>{yes} << QStringList()
                                        << QStringList{Text::AskRemarks, confirm, Text::WrongPassword}
                                        << int(ui::Icon::Critical) << false;
}

// Runs one refusal through tool-bar button 5 and checks that the boxes, the tables and the list
// are as expected. For "old", 10:00 less 24 hours and one minute is 9:59 of the day before, which
// makes 25 hour marks; other setups admit at 8:00, two marks ago.
void tst_revocations::revokeAdmissionRefuses()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, inputs);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, passwords);
    QFETCH(QStringList, shown);
    QFETCH(int, lastIcon);
    QFETCH(bool, balanceList);
    // Admitted two hours ago, or 25 hour marks ago.
    const QDateTime admitted = setup == u"old" ? m_now.addSecs(-24 * 3600 - 60) : m_now.addSecs(-7200);
    const QString idNum =
        admit(QStringLiteral("REYES"), admitted, {.opdIDNum = setup == u"consolidated" ? "ER-2026-001" : ""});
    auto line = [&](const char* kind, const char* amount, const char* code) {
        seed::billingLine(db(), idNum, QString::fromLatin1(kind), QString::fromLatin1(amount),
                          {.revenueId = QString::fromLatin1(code)});
    };
    if (setup == u"balance") {
        // 1500.00 - 1499.99 leaves 0.01: a single centavo owed is enough to refuse.
        line("D", "1500.00", "RM");
        line("C", "-1499.99", "DS");
    } else if (setup == u"payment") {
        line("D", "1500.00", "RM");
        line("C", "-1500.00", "PY");
    } else if (setup == u"deposit") {
        line("D", "1500.00", "RM");
        line("C", "-2000.00", "DE");
    } else if (setup == u"consolidated") {
        line("D", "1500.00", "RM");
        line("C", "-1500.00", "DS");
        // Needed to be asked at all whether to unconsolidate; the flag is shared state, so it is
        // set here for this one setup.
        modAdmitPatient::IsAllowAccountUnConsolidation = true;
    }
    QVERIFY(openWindow());
    select(idNum);
    // A null optional plays the Cancel button, while an empty or blank string would play OK with
    // that text.
    for (const QString& i : inputs)
        boxes().inputs.push_back(i == u"<cancel>" ? std::nullopt : std::optional<QString>(i));
    for (int a : answers)
        boxes().answers.push_back(ui::Answer(a));
    for (const QString& p : passwords)
        boxes().passwords.push_back(p);
    // Taken after the sign-in and the loading of the list, so whatever those write isn't counted
    // against the command.
    const QStringList before = snapshot(db());

    m_window->findChild<QPushButton*>(QStringLiteral("cmdToolBar_5"))->click();

    // texts() holds the remarks prompt as well as the messages, but not the password prompt: in
    // the wrong-password row the confirmation is followed directly by Text::WrongPassword.
    QCOMPARE(boxes().texts(), shown);
    QCOMPARE(int(boxes().shown.back().icon), lastIcon);
    QCOMPARE(snapshot(db()), before);
    QVERIFY(listed(idNum));
    // Found as children of the main window, which is why deleting the window in cleanup() removes
    // them too. "plain" has no bill, so no balance list opens for it.
    const QList<frmBalanceList*> lists = m_window->findChildren<frmBalanceList*>();
    QCOMPARE(lists.size(), balanceList ? 1 : 0);
    if (balanceList)
        QVERIFY(lists.at(0)->isVisible()); // it stays open beside the messages
}

// Follows one successful revocation of a consolidated admission through each table it changes. The
// bill is 800.00 charged and 800.00 credited by a DS line, so it is settled without a payment and
// the command may go on to the questions.
void tst_revocations::revokeAdmissionWritesEverythingOnce()
{
    modAdmitPatient::IsAllowAccountUnConsolidation = true;
    const QString visit = QStringLiteral("ER-2026-001");
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200), {.opdIDNum = visit});
    const QString hospNum =
        db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
            .toString();
    const QString stays = admit(QStringLiteral("LIM"), m_now.addSecs(-3600));
    // The emergency room's bill, credited in full, was taken into the admission.
    seed::billingLine(db(), visit, QStringLiteral("D"), QStringLiteral("800.00"), {.revenueId = "ER"});
    seed::billingLine(db(), visit, QStringLiteral("C"), QStringLiteral("-800.00"), {.revenueId = "DS"});
    // Moves the visit's two billing lines onto the admission. The revocation has to undo this,
    // since otherwise the lines would stay with an admission that no longer exists.
    seed::consolidate(db(), idNum, visit, hospNum);
    // REYES and LIM hold the two beds. Starting from 0 makes the returned bed visible as exactly 1
    // afterwards.
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kRoom}), 0);
    QVERIFY(openWindow());
    select(idNum);
    // The blanks are there on purpose: the confirmation is built from the text as typed, while the
    // stored remarks are expected trimmed.
    const QString typed = QStringLiteral("  PATIENT'S FAMILY CHOSE ANOTHER HOSPITAL ");
    // The first Yes agrees to unconsolidate, the second confirms the revocation. The success of
    // both is told in one box at the end, because neither is final before the common commit.
    boxes().answers = {ui::Answer::Yes, ui::Answer::Yes};
    boxes().inputs = {typed};
    boxes().passwords = {kPassword};

    action("mnuAdmissionRevokeAdm")->trigger();

    QCOMPARE(boxes().texts(), (QStringList{Text::AskUnconsolidate, Text::AskRemarks, ConfirmRevokeAdmissionText(typed),
                                           Text::Unconsolidated + Text::AdmissionRevoked}));
    QCOMPARE(boxes().shown.back().icon, ui::Icon::Information);
    // The admission left the confined list and its bed went back to the room.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}), 0);
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke WHERE IDNum = ? AND "
                                  "RevokedBy = ?"),
                   {idNum, kClerk}),
             1);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kRoom}), 1);
    // The remarks are stored as typed, the apostrophe included, without the blanks around them.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT Remarks FROM Patient_Data.tbpatient_Revoke_Report WHERE IDNum = ?"),
                        {idNum})
                 .toString(),
             QStringLiteral("PATIENT'S FAMILY CHOSE ANOTHER HOSPITAL"));
    // The visit's bill is the visit's again.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ?"), {visit}), 2);
    // The consolidation record is kept and marked with the clerk who undid it, not deleted.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Billing.tbConsolidatedAccount WHERE UnconsolidatedBy = ?"),
                   {kClerk}),
             1);
    QSqlQuery q =
        db::exec(db(),
                 QStringLiteral("SELECT Hospnum, UserID, Remarks, Module FROM Patient_Data.tbAdmPatientInfoUpdate "
                                "WHERE IDNum = ?"),
                 {idNum});
    // Checked together with the second q.next() below: exactly one audit row for the admission, so
    // a step that logs twice fails here.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), hospNum);
    QCOMPARE(q.value(1).toString(), kClerk);
    QCOMPARE(q.value(2).toString(),
             QStringLiteral("Patient REYES, ANA CRUZ with IDnum: %1 was revoked by MARIA SANTOS ").arg(idNum));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Quorvande"));
    QVERIFY(!q.next());
    // Releases the finished result before the test goes on; an open read can keep a lock or a
    // statement alive on the connection.
    q.finish();
    // The list was loaded again: the revoked admission is gone, the other patient stays.
    QVERIFY(!listed(idNum));
    QVERIFY(listed(stays));
    // The shared admission object must not go on holding the revoked stay, or a later command
    // could act on a record that is gone.
    QVERIFY(!modAdmitPatient::CurrentAdmission->IsOpen());
}

// The command's checks passed; while the clerk typed the remarks and the password, the cashier posted a
// payment at another workstation. The revocation checks the bill again inside its transaction and
// refuses: the payment is not revoked with the admission.
void tst_revocations::aPaymentPostedMeanwhileStopsTheRevocation()
{
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200));
    seed::billingLine(db(), idNum, QStringLiteral("D"), QStringLiteral("1500.00"), {.revenueId = "RM"});
    seed::billingLine(db(), idNum, QStringLiteral("C"), QStringLiteral("-1500.00"), {.revenueId = "DS"});
    QVERIFY(openWindow()); // the clerk is logged in
    // The same check the command makes before asking anything. The bill is 1500.00 less 1500.00 by
    // a DS line, so it gives an empty refusal at this point.
    clsAccountStatus before;
    QVERIFY(before.ComputeDebitCreditAndBalance(idNum, true));
    QCOMPARE(revocations::BalanceRefusal(before), QString()); // the command would go on
    {
        // A second connection plays the cashier's desk. The block closes it before the revocation
        // starts, so its line is written and no lock of its own stands in the way.
        auto cashier = m_db->openAnother();
        seed::billingLine(cashier->database(), idNum, QStringLiteral("C"), QStringLiteral("-200.00"),
                          {.revenueId = "PY"});
    }
    const QStringList rows = snapshot(db());
    // The revocation is called directly and not through the window: the command would read the
    // bill anew at its start and refuse there, and the check inside the transaction would never be
    // reached.
    revocations::RevokeAdmissionRequest request;
    request.idNum = idNum;
    request.hospNum =
        db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
            .toString();
    request.employeeCode = kClerk;
    request.remarks = QStringLiteral("WRONG PATIENT");
    try {
        revocations::RevokeAdmission(request);
        QFAIL("the admission was revoked with its payment");
    } catch (const revocations::RevokeRefused& e) {
        QCOMPARE(e.text, Text::WithPayment);
        // Tells the caller to show the refusal as information, the icon the window uses for the
        // same message when the payment is already there at the start.
        QVERIFY(e.information);
    }
    QCOMPARE(snapshot(db()), rows);
    // Depth 0 shows that the refusal closed the transaction it had opened. One left open would
    // swallow the next command's writes into itself.
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}), 1);
}

// Uses the same consolidated bill as the successful case, so that the failing audit row comes
// after the unconsolidation, the move of the admission and the release of the bed, and all of
// these have to be taken back.
void tst_revocations::revokeAdmissionFailureLeavesTheAdmission()
{
    modAdmitPatient::IsAllowAccountUnConsolidation = true;
    const QString visit = QStringLiteral("ER-2026-001");
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200), {.opdIDNum = visit});
    const QString hospNum =
        db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
            .toString();
    seed::billingLine(db(), visit, QStringLiteral("D"), QStringLiteral("800.00"), {.revenueId = "ER"});
    seed::billingLine(db(), visit, QStringLiteral("C"), QStringLiteral("-800.00"), {.revenueId = "DS"});
    seed::consolidate(db(), idNum, visit, hospNum);
    // Installed after the seeding, which therefore runs without the trigger.
    refuseAuditRows(db());
    QVERIFY(openWindow());
    select(idNum);
    boxes().answers = {ui::Answer::Yes, ui::Answer::Yes};
    boxes().inputs = {QStringLiteral("WRONG ROOM")};
    boxes().passwords = {kPassword};
    const QStringList before = snapshot(db());

    action("mnuAdmissionRevokeAdm")->trigger();

    // The failure of the last step is shown, and nothing of the earlier steps stays.
    QCOMPARE(boxes().shown.size(), size_t(4));
    // The box texts are the remarks prompt, the two questions and the error. Neither form of the
    // success message may be among them, with or without the unconsolidation.
    QVERIFY(!boxes().texts().contains(Text::Unconsolidated + Text::AdmissionRevoked));
    QVERIFY(!boxes().texts().contains(Text::AdmissionRevoked));
    QVERIFY(boxes().shown.back().icon == ui::Icon::Critical || boxes().shown.back().icon == ui::Icon::Warning);
    QCOMPARE(snapshot(db()), before);
    // Both lines still belong to the admission and name the visit they came from: the
    // unconsolidation was part of the same transaction and was rolled back with it.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ? AND "
                                  "ConsolidatedFrom = ?"),
                   {idNum, visit}),
             2);
    QVERIFY(listed(idNum));
}

void tst_revocations::twentyFourHoursCountToTheServerClockNow()
{
    // 8:00, as the clock stands at 10:00. The test then sets the start-up reading and the clock
    // against each other in both directions, so using the wrong one fails either way.
    const QDateTime admitted = m_now.addSecs(-7200);
    const QString idNum = admit(QStringLiteral("REYES"), admitted);
    QVERIFY(openWindow());
    select(idNum);
    // Start-up read the clock long after the admission; the clock now is what counts.
    modAdmitPatient::ServerCurDate = admitted.addDays(3);
    // No inputs are queued, so the remarks prompt counts as cancelled. Reaching it at all proves
    // that the age check passed, although the start-up reading lies three days after the
    // admission.
    action("mnuAdmissionRevokeAdm")->trigger();
    QCOMPARE(boxes().texts(), (QStringList{Text::AskRemarks, Text::EnterRemarks}));

    // The same admission a day and a minute later, though start-up's reading is still of the morning.
    boxes().shown.clear();
    modAdmitPatient::ServerCurDate = m_now;
    // The clock goes to 9:00 of the next day, 25 marks after 8:00. The start-up reading of 10:00
    // would give 2 marks and let the command through.
    m_now = QDateTime(admitted.date().addDays(1), QTime(admitted.time().hour() + 1, 0));
    action("mnuAdmissionRevokeAdm")->trigger();
    QCOMPARE(boxes().texts(), QStringList{Text::OlderThan24Hours});
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}), 1);
}

// The patient has a watcher in another room: the command asks and tells exactly what it always does,
// and the watcher leaves with the revoked stay, his bed given back and his leaving in the update log.
void tst_revocations::revokeAdmissionEndsTheWatchersStays()
{
    const QString r4 = QStringLiteral("R4");
    // One bed, which the watcher takes: BedsLeft goes from 1 to 0 and has to be 1 again after the
    // revocation.
    seed::room(db(), r4, QStringLiteral("NS4"), QStringLiteral("WRD"), 1);
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200));
    seed::watcher(db(), idNum, r4, {.lastName = "LIM", .firstName = "TERESA"});
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {r4}), 0);
    QVERIFY(revokeFromTheToolBar(idNum));

    QCOMPARE(boxes().texts(),
             (QStringList{Text::AskRemarks, ConfirmRevokeAdmissionText(QStringLiteral("WRONG PATIENT")),
                          Text::AdmissionRevoked}));
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND "
                                  "DCRDate IS NULL"),
                   {idNum}),
             0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {r4}), 1);
    // The patient was alone in this room, so with the admission gone both beds are free.
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kRoom}), 2);
    // Recompute Rooms finds nothing to put right.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
    // The revocation logs the patient under the same IDNum, so the LIKE picks out the watcher's
    // row, which must appear once.
    QSqlQuery q =
        db::exec(db(),
                 QStringLiteral("SELECT UserID, Remarks, Module, Version FROM Patient_Data.tbAdmPatientInfoUpdate "
                                "WHERE IDNum = ? AND Remarks LIKE 'Watcher %'"),
                 {idNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kClerk);
    QCOMPARE(q.value(1).toString(),
             QStringLiteral("Watcher LIM, TERESA left room R4: admission %1 was revoked.").arg(idNum));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Quorvande"));
    QCOMPARE(q.value(3).toString(), modAdmitPatient::ProgramVersion());
    QVERIFY(!q.next());
    q.finish();
    QVERIFY(!listed(idNum));
}

void tst_revocations::aBabyRoomingInWithARevokedMotherStaysAndIsNamed_data()
{
    // Saved over the rights given by init(). Right 8 is the one that decides whether the name is
    // shown.
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("confidential");       // the baby's own stay
    QTest::addColumn<bool>("motherConfidential"); // the mother's stay, moved away by the revoke
    QTest::addColumn<QString>("shownName");
    QTest::newRow("the baby named") << "|6|7|18" << false << false << "REYES, BABY GIRL";
    QTest::newRow("a confidential baby masked for a clerk without View Patient Info")
        << "|6|7|18" << true << false << "R****, B*** ****";
    // The baby's own flag is off; the mother's alone causes the masking. Her stay has already been
    // moved out of the current tables when the message is shown, so her flag can't simply be read
    // from there at that point.
    QTest::newRow("a baby admitted unticked under a confidential mother: masked the same")
        << "|6|7|18" << false << true << "R****, B*** ****";
    QTest::newRow("a confidential mother's baby named to a clerk with View Patient Info")
        << "|6|7|8|18" << false << true << "REYES, BABY GIRL";
}

// The mother's admission revoked while her baby rooms in with her: the revoke ends her stay alone, the
// baby stays in its bassinet of the room, and the clerk is told so after the commit, the baby masked
// for a clerk without View Patient Info when its stay or its mother's is confidential.
void tst_revocations::aBabyRoomingInWithARevokedMotherStaysAndIsNamed()
{
    QFETCH(QString, rights);
    QFETCH(bool, confidential);
    QFETCH(bool, motherConfidential);
    QFETCH(QString, shownName);
    // Comes before the window is opened, since the clerk's rights apply from her sign-in.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200));
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
             {motherConfidential ? 1 : 0, idNum});
    const QString baby = seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "BABY GIRL"}), kRoom,
                                     {.admDate = m_now.addSecs(-3600),
                                      .service = "13",
                                      .confidential = confidential,
                                      .motherIDNum = idNum,
                                      .roomingIn = true});
    QVERIFY(revokeFromTheToolBar(idNum));

    // The note on the newborn is a box of its own after the success message, not a line added to
    // it. It names the baby's own admission number, which isn't masked.
    QCOMPARE(boxes().texts(),
             (QStringList{Text::AskRemarks, ConfirmRevokeAdmissionText(QStringLiteral("WRONG PATIENT")),
                          Text::AdmissionRevoked,
                          QStringLiteral("The newborn %1 (%2) stays rooming in, in a bassinet of room "
                                         "%3. Transfer or discharge the baby as a patient of its own.")
                              .arg(shownName, baby, kRoom)}));
    // The baby's stay is still current and not discharged: revoking the mother doesn't reach it.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ? AND "
                                        "DcrDate IS NULL"),
                   {baby}),
             1);
    // Nothing to correct means the mother's bed was returned and the baby, in its bassinet, isn't
    // counted against the room's beds.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

void tst_revocations::revokedAtAnotherWorkstationMeanwhile_data()
{
    QTest::addColumn<bool>("discharged"); // the patient was discharged an hour ago
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("inputs");
    // The password comes at a different point in the two commands, but in both the other desk acts
    // after the first checks and before the transaction, so these boxes are the ones of an
    // undisturbed run.
    QTest::addColumn<QStringList>("asked"); // the boxes before the outcome
    QTest::newRow("Revoke Admission") << false << "mnuAdmissionRevokeAdm" << QStringList{"WRONG ROOM"}
                                      << QStringList{Text::AskRemarks,
                                                     ConfirmRevokeAdmissionText(QStringLiteral("WRONG ROOM"))};
    QTest::newRow("Revoke Discharge") << true << "mnuAdmissionRevokeDcr" << QStringList()
                                      << QStringList{Text::ConfirmRestore};
}

// Two desks revoke the same stay: while this clerk types her password, the other desk revokes the
// admission. She is told so in those words, nothing more is written, and no transaction stays open.
void tst_revocations::revokedAtAnotherWorkstationMeanwhile()
{
    QFETCH(bool, discharged);
    QFETCH(QString, command);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, asked);
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addSecs(-7200));
    // Both rows end with the other desk revoking the admission. In the discharged case the stay
    // that Revoke Discharge wants to restore has disappeared altogether.
    if (discharged)
        seed::discharge(db(), idNum, m_now.addSecs(-3600));
    QVERIFY(openWindow());
    if (discharged)
        showDischarged(QStringLiteral("REYES"));
    select(idNum);
    // Installed after openWindow(), so the list is loaded and the admission selected while it
    // still exists. The commands then find their answers in desk, not in boxes().
    OtherDeskBoxes desk;
    ui::setBoxes(&desk);
    // desk is a local object, so the global pointer has to go back to the fixture's boxes before
    // it is destroyed. The guard does this on an early return from a failed QCOMPARE too, and
    // being declared later it runs first.
    const auto restore = qScopeGuard([this] { ui::setBoxes(&boxes()); });
    QStringList afterTheOtherDesk;
    // The snapshot is taken straight after the other desk's revocation. What the clerk's own
    // command would write comes later and shows up as a difference.
    desk.atPassword = [&] {
        auto other = m_db->openAnother();
        Patient_Data::sp_Adm_RevokeAdmission(other->database(), idNum, QStringLiteral("3002"), QStringLiteral("1.0.1"));
        afterTheOtherDesk = snapshot(db());
    };
    for (const QString& i : inputs)
        desk.inputs.push_back(i);
    desk.answers = {ui::Answer::Yes};
    desk.passwords = {kPassword};

    action(command.toLatin1().constData())->trigger();

    QCOMPARE(desk.texts(), asked + QStringList{QStringLiteral("Admission %1 was revoked at another workstation. "
                                                              "Nothing was saved.")
                                                   .arg(idNum)});
    QCOMPARE(desk.shown.back().icon, ui::Icon::Information);
    // Shows that the hook ran. If the password were no longer asked, the list would stay empty.
    QVERIFY(!afterTheOtherDesk.isEmpty());
    QCOMPARE(snapshot(db()), afterTheOtherDesk);
    QCOMPARE(db::Transaction::depth(db()), 0);
    // One row by 3002: the clerk's attempt didn't archive the admission a second time.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke WHERE RevokedBy = '3002'")),
             1);
}

// ---------------------------------------------------------------- Revoke Discharge

void tst_revocations::revokeDischargeRefuses_data()
{
    // A shorter path than Revoke Admission: no remarks and no bill, just the discharge day, the
    // password and one question.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("not yet discharged") << "confined" << QList<int>() << QStringList()
                                        << QStringList{Text::NotYetDischarged};
    QTest::newRow("discharged the day before, a minute ago")
        << "yesterday" << QList<int>() << QStringList() << QStringList{Text::NotOnDischargeDay};
    // Here the password is asked before the confirmation, the other way round from Revoke
    // Admission. A wrong one therefore ends the command without any box.
    QTest::newRow("wrong password: no message") << "today" << QList<int>() << QStringList{"wrong"} << QStringList();
    QTest::newRow("not confirmed") << "today" << QList<int>{int(ui::Answer::No)} << QStringList{kPassword}
                                   << QStringList{Text::ConfirmRestore};
}

void tst_revocations::revokeDischargeRefuses()
{
    QFETCH(QString, setup);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, passwords);
    QFETCH(QStringList, shown);
    // Midnight exactly, set before the seeding so the dates follow from it. Sixty seconds earlier
    // is 23:59 of the day before and is refused; a discharge at this same moment is allowed.
    m_now = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addDays(-3));
    if (setup != u"confined")
        seed::discharge(db(), idNum, setup == u"yesterday" ? m_now.addSecs(-60) : m_now);
    QVERIFY(openWindow());
    if (setup != u"confined")
        showDischarged(QStringLiteral("REYES"));
    select(idNum);
    // Switching to the discharged list may have shown something; the comparison below is for the
    // command alone.
    boxes().shown.clear();
    for (int a : answers)
        boxes().answers.push_back(ui::Answer(a));
    for (const QString& p : passwords)
        boxes().passwords.push_back(p);
    const QStringList before = snapshot(db());

    m_window->findChild<QPushButton*>(QStringLiteral("cmdToolBar_6"))->click();

    QCOMPARE(boxes().texts(), shown);
    if (setup == u"confined")
        QCOMPARE(boxes().shown.back().icon, ui::Icon::None);
    if (setup == u"yesterday")
        QCOMPARE(boxes().shown.back().icon, ui::Icon::Critical);
    QCOMPARE(snapshot(db()), before);
}

void tst_revocations::revokeDischargeRestores_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("roomFilledSince");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("bedsLeft");
    QTest::addColumn<int>("additionalBeds");
    const QDateTime today(QDate(2026, 12, 13), QTime(23, 30));
    // REYES and LIM fill the two beds, the discharge frees one and the restore takes it again: 0
    // left and no additional bed.
    QTest::newRow("back to a free bed") << today << false << Text::AdmissionRestored << 0 << 0;
    // CRUZ has taken the freed bed. The restore isn't refused for that: BedsLeft stays at 0, not
    // below, AdditionalBed becomes 1, and the message gets a second line.
    QTest::newRow("the room is full again: an additional bed")
        << today << true << Text::AdmissionRestored + QLatin1Char('\n') + Text::OnAdditionalBed(kRoom) << 0 << 1;
    // The server's day decides, whatever the workstation's calendar says.
    QTest::newRow("the server's day, not the workstation's")
        << QDateTime(QDate(2031, 2, 3), QTime(8, 0)) << false << Text::AdmissionRestored << 0 << 0;
}

void tst_revocations::revokeDischargeRestores()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, roomFilledSince);
    QFETCH(QString, message);
    QFETCH(int, bedsLeft);
    QFETCH(int, additionalBeds);
    m_now = now;
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addDays(-3));
    admit(QStringLiteral("LIM"), m_now.addDays(-2));
    // Discharged by another clerk, so that the record of the revocation can be checked for both
    // names: who discharged and who revoked.
    seed::discharge(db(), idNum, m_now.addSecs(-3600), {.clerk = "3002"});
    // Half an hour after the discharge, so the admission goes into the bed it left free.
    if (roomFilledSince)
        admit(QStringLiteral("CRUZ"), m_now.addSecs(-1800));
    QVERIFY(openWindow());
    showDischarged(QStringLiteral("REYES"));
    select(idNum);
    boxes().shown.clear();
    boxes().passwords = {kPassword};
    boxes().answers = {ui::Answer::Yes};

    action("mnuAdmissionRevokeDcr")->trigger();

    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmRestore, message}));
    QCOMPARE(boxes().shown.back().icon, ui::Icon::Information);
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                .isNull());
    QSqlQuery q = db::exec(
        db(), QStringLiteral("SELECT BedsLeft, AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kRoom});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), bedsLeft);
    QCOMPARE(q.value(1).toInt(), additionalBeds);
    q.finish();
    // The discharge date is cleared from the stay itself, so this row is what remains of who had
    // discharged the patient.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_RevokeDischarge WHERE IDNum = ? "
                                  "AND DischargeClerk = '3002' AND RevokedBy = ?"),
                   {idNum, kClerk}),
             1);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ?"),
                        {idNum})
                 .toString(),
             QStringLiteral("MARIA SANTOS cancelled REYES, ANA CRUZ`s discharged transaction. (%1) ").arg(idNum));
    // The list of discharged patients was loaded again: the patient is confined once more.
    QVERIFY(!listed(idNum));
}

// The refused audit row is the last write, so the cleared discharge date and the bed taken back
// have to be undone by the rollback.
void tst_revocations::revokeDischargeFailureLeavesTheDischarge()
{
    const QString idNum = admit(QStringLiteral("REYES"), m_now.addDays(-3));
    seed::discharge(db(), idNum, m_now.addSecs(-3600));
    refuseAuditRows(db());
    QVERIFY(openWindow());
    showDischarged(QStringLiteral("REYES"));
    select(idNum);
    boxes().shown.clear();
    boxes().passwords = {kPassword};
    boxes().answers = {ui::Answer::Yes};
    const QStringList before = snapshot(db());

    action("mnuAdmissionRevokeDcr")->trigger();

    QCOMPARE(boxes().shown.size(), size_t(2));
    QCOMPARE(boxes().texts().at(0), Text::ConfirmRestore);
    // Compares the beginning, because the success message can carry further lines, such as the one
    // about an additional bed.
    QVERIFY(!boxes().texts().at(1).startsWith(Text::AdmissionRestored));
    QCOMPARE(snapshot(db()), before);
    // Still in the list of discharged patients, the opposite of what a successful restore leaves.
    QVERIFY(listed(idNum));
}

void tst_revocations::aRoomingInBabyRestoredAfterItsMotherLeft_data()
{
    QTest::addColumn<QString>("mother");      // what became of the mother after her baby's discharge
    QTest::addColumn<bool>("roomFilledSince"); // two adults admitted into the room since
    QTest::addColumn<QStringList>("notes");    // the lines after "Admission successfully restored..."
    QTest::addColumn<int>("roomingIn");
    QTest::addColumn<QList<int>>("room"); // BedsLeft and AdditionalBed after the restore
    // The mother holds one of the two beds and the baby takes none, so 1 is left.
    QTest::newRow("the mother still in the room: back to its bassinet")
        << "stays" << false << QStringList{} << 1 << QList<int>{1, 0};
    // The same numbers for another reason: the mother's bed is free again and the baby now takes a
    // regular one, 2 - 1 = 1.
    QTest::newRow("the mother moved to another room: a bed of the room")
        << "moved" << false << QStringList{Text::NoLongerRoomingIn(kRoom)} << 0 << QList<int>{1, 0};
    QTest::newRow("the mother discharged: a bed of the room")
        << "discharged" << false << QStringList{Text::NoLongerRoomingIn(kRoom)} << 0 << QList<int>{1, 0};
    // CRUZ and LIM hold both beds, so the baby gets an additional one. Both notes appear, the end
    // of rooming-in first.
    QTest::newRow("the mother moved and the room filled since: an additional bed")
        << "moved" << true << QStringList{Text::NoLongerRoomingIn(kRoom), Text::OnAdditionalBed(kRoom)} << 0
        << QList<int>{0, 1};
}

// A newborn discharged while it roomed in with its mother, restored with Revoke Discharge: it goes back
// to its bassinet only while its mother is still confined in the room; otherwise it takes a bed of the
// room (an additional one when none is left), Rooming-In cleared, and the restore message says so.
void tst_revocations::aRoomingInBabyRestoredAfterItsMotherLeft()
{
    QFETCH(QString, mother);
    QFETCH(bool, roomFilledSince);
    QFETCH(QStringList, notes);
    QFETCH(int, roomingIn);
    QFETCH(QList<int>, room);
    m_now = QDateTime(QDate(2026, 12, 13), QTime(23, 30));
    const QString other = QStringLiteral("209");
    seed::room(db(), other, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString motherID = admit(QStringLiteral("REYES"), m_now.addDays(-2));
    const QString baby = seed::admit(db(), seed::patient(db(), {.lastName = "DIZON", .firstName = "BABY GIRL"}), kRoom,
                                     {.admDate = m_now.addDays(-1),
                                      .doctor = "DR001",
                                      .service = "13",
                                      .motherIDNum = motherID,
                                      .roomingIn = true});
    seed::discharge(db(), baby, m_now.addSecs(-3600));
    if (mother == u"moved") {
        // The bed counts and the RoomID on the stay have to change together, so both are in one
        // transaction. Committing just one of them would leave the rooms not matching their
        // patients, which the Recompute Rooms check at the end would report.
        db::Transaction tx(db());
        Build_File::RoomLedger::move(db(), motherID, {kRoom, Build_File::RoomLedger::BedKind::Regular, false}, other,
                                     Build_File::RoomLedger::BedKind::Regular);
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                 {other, motherID});
        tx.commit();
    } else if (mother == u"discharged") {
        seed::discharge(db(), motherID, m_now.addSecs(-1800));
    }
    if (roomFilledSince) {
        // These admissions have to follow the mother's move, because as long as she holds a bed
        // the room has space for just one of them.
        admit(QStringLiteral("CRUZ"), m_now.addSecs(-1200));
        admit(QStringLiteral("LIM"), m_now.addSecs(-600));
    }
    QVERIFY(openWindow());
    showDischarged(QStringLiteral("DIZON"));
    select(baby);
    boxes().shown.clear();
    boxes().passwords = {kPassword};
    boxes().answers = {ui::Answer::Yes};

    action("mnuAdmissionRevokeDcr")->trigger();

    // The notes are lines of the one success box, unlike the newborn's note after Revoke
    // Admission. With no notes, join() adds no line break.
    QCOMPARE(boxes().texts(),
             (QStringList{Text::ConfirmRestore, (QStringList{Text::AdmissionRestored} + notes).join(u'\n')}));
    // The column name has a hyphen and needs the quotes; without them it would be read as a
    // subtraction.
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT \"room-in\", DcrDate, RoomID FROM Patient_Data.tbPatient "
                                          "WHERE IDNum = ?"),
                           {baby});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), roomingIn);
    QVERIFY(q.value(1).isNull());
    QCOMPARE(q.value(2).toString().trimmed(), kRoom);
    q.finish();
    q = db::exec(db(), QStringLiteral("SELECT BedsLeft, AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                 {kRoom});
    QVERIFY(q.next());
    QCOMPARE((QList<int>{q.value(0).toInt(), q.value(1).toInt()}), room);
    q.finish();
    // No patient who is no newborn of a mother in the room stays without a bed: Recompute Rooms changes nothing.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

// ---------------------------------------------------------------- rights

void tst_revocations::rightsSwitchTheCommandsAndButtons_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("every right") << demo::ClerkCode << true;
    QTest::newRow("without rights 6 and 7") << demo::RestrictedClerkCode << false;
}

void tst_revocations::rightsSwitchTheCommandsAndButtons()
{
    QFETCH(QString, code);
    QFETCH(bool, allowed);
    // The demo data brings its own clerks and stations and takes the place of the database from
    // init(), so logins have to be pointed at it before signing in.
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    QVERIFY(openWindow(code, demo::ClerkPassword));
    QPushButton* revokeAdm = m_window->cmdToolBar.at(5);
    QPushButton* revokeDcr = m_window->cmdToolBar.at(6);
    QCOMPARE(action("mnuAdmissionRevokeAdm")->isEnabled(), allowed);
    QCOMPARE(action("mnuAdmissionRevokeDcr")->isEnabled(), allowed);
    QCOMPARE(revokeAdm->isEnabled(), allowed);
    QCOMPARE(revokeDcr->isEnabled(), allowed);
    // A room list: the buttons act on patients only.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("R")));
    // Makes sure the click really left the patient view, as the buttons would otherwise be off for
    // lack of rights and the next checks would prove nothing for the restricted clerk.
    QVERIFY(!m_window->IsPatientView());
    QVERIFY(!revokeAdm->isEnabled());
    QVERIFY(!revokeDcr->isEnabled());
    // Back to the patients of a station: on again only with the rights.
    m_window->tvTreeView_NodeClick(m_window->treeNode(QStringLiteral("BNS1")));
    QVERIFY(m_window->IsPatientView());
    // Coming back must not simply switch the buttons on: for the restricted clerk they have to
    // stay off.
    QCOMPARE(revokeAdm->isEnabled(), allowed);
    QCOMPARE(revokeDcr->isEnabled(), allowed);
    // A disabled button does nothing.
    revokeAdm->click();
    // For the clerk with every right the click runs the command, and which box that shows isn't
    // looked at here.
    if (!allowed)
        QVERIFY(boxes().shown.empty());
}

// ---------------------------------------------------------------- the demo

void tst_revocations::demoShowsEachOutcome_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QTime>("at"); // on the demo's day
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("balanceList");
    // A clerk who goes on past the checks is asked for remarks; cancelling them ends the command.
    const QStringList goesOn{Text::AskRemarks, Text::EnterRemarks};
    // Shortly after and shortly before midnight of the same demo day: the admission times in the
    // demo data have to give the same outcome over the whole of it.
    for (const QTime& at : {QTime(0, 50), QTime(23, 50)}) {
        const QString when = at.toString(QStringLiteral("HH:mm"));
        QTest::addRow("no bill, %s", qPrintable(when)) << "00026109" << at << goesOn << false;
        // Goes on like the admission without a bill, but the balance list opens because there are
        // lines to show.
        QTest::addRow("credited in full, %s", qPrintable(when)) << "00026128" << at << goesOn << true;
        QTest::addRow("four centavos owed, %s", qPrintable(when))
            << "00026125" << at << QStringList{Text::ClearTheBill} << true;
        QTest::addRow("paid in full, %s", qPrintable(when))
            << "00026117" << at << QStringList{Text::WithPayment} << true;
        QTest::addRow("older than 24 hours, %s", qPrintable(when))
            << "00026106" << at << QStringList{Text::OlderThan24Hours} << false;
    }
}

void tst_revocations::demoShowsEachOutcome()
{
    QFETCH(QString, idNum);
    QFETCH(QTime, at);
    QFETCH(QStringList, shown);
    QFETCH(bool, balanceList);
    // The clock is set before the demo database is built and the window opened, so both see the
    // demo's day.
    m_now = QDateTime(demo::Today, at);
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    QVERIFY(openWindow(demo::ClerkCode, demo::ClerkPassword));
    select(idNum);
    const QStringList before = snapshot(db());
    // Nothing is queued in the boxes, so an admission that passes the checks stops at the remarks
    // prompt as cancelled. That is why even those rows leave the tables unchanged.
    action("mnuAdmissionRevokeAdm")->trigger();
    QCOMPARE(boxes().texts(), shown);
    QCOMPARE(m_window->findChildren<frmBalanceList*>().size(), balanceList ? 1 : 0);
    QCOMPARE(snapshot(db()), before);
}

void tst_revocations::demoRestoresTodaysDischarges_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("additionalBeds");
    QTest::newRow("a free bed in room 410") << "00026154" << Text::AdmissionRestored << "410" << 0;
    QTest::newRow("room 108 is full") << "00026155"
                                      << Text::AdmissionRestored + QLatin1Char('\n') +
                                             Text::OnAdditionalBed(QStringLiteral("108"))
                                      << "108" << 1;
}

void tst_revocations::demoRestoresTodaysDischarges()
{
    QFETCH(QString, idNum);
    QFETCH(QString, message);
    QFETCH(QString, room);
    QFETCH(int, additionalBeds);
    m_now = QDateTime(demo::Today, QTime(17, 0));
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    QVERIFY(openWindow(demo::ClerkCode, demo::ClerkPassword));
    // The list of the day's discharges, reached without a search text, unlike showDischarged().
    action("mnuCurrentDischarges")->trigger();
    select(idNum);
    boxes().shown.clear();
    boxes().passwords = {demo::ClerkPassword};
    boxes().answers = {ui::Answer::Yes};
    action("mnuAdmissionRevokeDcr")->trigger();
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmRestore, message}));
    // Room 410 still has one free bed after the restore; room 108 was full and stays at 0, its
    // patient counted under AdditionalBed below.
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}),
             room == u"410" ? 1 : 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}),
             additionalBeds);
    QVERIFY(!listed(idNum)); // no longer among today's discharges
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file; without it the meta-object code
// is missing at link time.
QTEST_MAIN(tst_revocations)
#include "tst_revocations.moc"
