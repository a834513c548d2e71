// The discharge window: what it shows of the admission, the result and disposition rules, the clock
// carried from one reading of the server's, the Save with its checks, failures and retries, the
// look-up of a code typed just before Save, Exit and the keys; and the discharge as the clerk makes
// it from the main window, whose lists follow.
#include "Counts.h"
#include "DischargeSeed.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/RoomLedger.h"

#include "discharge/frmDischarge.h"
#include "discharge/rules/DischargeTexts.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/classlib/Searcher.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = discharge::Text;

namespace {
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// Seeded with two beds. Tests fill the second one when they need to see whether a bed is given
// back twice.
const QString kRoom = QStringLiteral("208");
// The server's clock: another day than the workstation's, so nothing can pass on the wrong one.
const QDateTime kServerNow(QDate(2027, 3, 2), QTime(10, 0));
// The window shows both parts of it, and the "before" row of save() sets a discharge one day
// earlier than it.
const QDateTime kAdmitted(QDate(2027, 2, 20), QTime(9, 5));
} // namespace

// Each test gets one confined patient, REYES, in a two-bed room, and a signed-in clerk. Tests open
// the window on that stay, work its controls, script the answers to the boxes and then check the
// boxes shown, the controls and the database rows.
class tst_dischargewindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void showsTheAdmission();
    void rules_data();
    void rules();
    void leavingATransferKeepsTheHospital();
    void autopsiedWithoutADiedResult();
    void clockIsReadOnceAndCarried_data();
    void clockIsReadOnceAndCarried();
    void save_data();
    void save();
    void failedSaveIsRolledBackAndRetriedFromTheStart();
    void dischargedMeanwhileAtAnotherWorkstation();
    void revokedMeanwhileAtAnotherWorkstation();
    void rightTakenBeforeTheSave();
    void confidentialPatientIsShownMaskedAndSavedWhole_data();
    void confidentialPatientIsShownMaskedAndSavedWhole();
    void codeTypedJustBeforeSaveIsLookedUp_data();
    void codeTypedJustBeforeSaveIsLookedUp();
    void exit_data();
    void exit();
    void keys();
    void remarksStopAtTheDispositionsLimitWhileTyping_data();
    void remarksStopAtTheDispositionsLimitWhileTyping();
    void mainWindowListsFollowTheDischarge();
    void aBabyRoomingInWithTheMotherStaysAndIsNamed_data();
    void aBabyRoomingInWithTheMotherStaysAndIsNamed();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Loads the stay of m_idNum and builds the window on it without showing it; returns null when
    // the stay cannot be opened, so callers wrap it in QVERIFY.
    frmDischarge* openWindow();
    // Finds a child of the window by object name and type. An unknown name gives null, which the
    // callers use unchecked, so renaming a control in the window means renaming it here too.
    template <typename T> T* control(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    void choose(const char* list, const QString& text);
    // Asks the database, not the window, whether the stay has ended: a stay is confined as long as
    // its DcrDate is null.
    bool discharged() const
    {
        return !db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {m_idNum})
                    .isNull();
    }
    // Scripts a whole Save: the answers to the boxes in the order they will appear, and one
    // password.
    void saveAnswering(std::initializer_list<ui::Answer> answers, const QString& password = kPassword);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmDischarge> m_window;
    // Counts the calls of the overridden clock, so that a test can prove the window asks for the
    // server's time once.
    int m_clockReads = 0;
    // The patient's own number; m_idNum below is the number of this one stay, the key of most
    // queries here.
    QString m_hospNum;
    QString m_idNum;
};

void tst_dischargewindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    m_clockReads = 0;
    // The lambda writes to this object, so cleanup() has to take it out again.
    db::setClockOverride([this] {
        ++m_clockReads;
        return kServerNow;
    });
    seed::hospital(db());
    // Right 4 is the one the Save asks for, see rightTakenBeforeTheSave(). Right 8, View Patient
    // Info, is left out, so confidential names show masked unless a test grants it.
    seed::clerk(db(), kClerk, kPassword, {.rights = "|4"});
    // The results and dispositions have to be in place before a window opens, since its lists are
    // filled from them.
    dischargeseed::lists(db());
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    // A second doctor, so that a code typed over DR001 can be told from the one the stay began
    // with.
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "DIMACULANGAN", .firstName = "TERESITA"});
    // The hospital that the look-up of the transfer-to code is expected to find under PGH.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) "
                                  "VALUES ('PGH', 'PHILIPPINE GENERAL HOSPITAL', 'A')"));
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_idNum = seed::admit(
        db(), m_hospNum, kRoom,
        {.admDate = kAdmitted, .doctor = QStringLiteral("DR001"), .billingDate = kServerNow.addSecs(-3600)});
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    // The window works on these shared objects, which belong to the signed-in user, so they can be
    // set only after signIn(). openWindow() loads the stay into CurrentAdmission.
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    // With this off, the discharge date and time are locked and follow the clock. A test that
    // wants them editable turns it on before opening the window.
    IsAllowEditAdmissionDate = false;
}

// The window goes before the state and the database it works on. The pointer is null when no
// window was opened or when it has already been destroyed.
void tst_dischargewindow::cleanup()
{
    if (m_window)
        delete m_window.data();
    ui::clearOpeners();
    // The pick window hook is static and would carry over into the next test.
    classlib::clsSearcher::setPickWindow({});
    ResetSharedState();
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

frmDischarge* tst_dischargewindow::openWindow()
{
    // The stay must be loaded first: the constructor is given no number and shows whatever the
    // shared admission holds.
    if (!CurrentAdmission->OpenAdmission(m_idNum))
        return nullptr;
    m_window = new frmDischarge();
    return m_window;
}

// Selects an entry by its exact text, as a clerk would, which sets off the window's rules.
// Selecting the entry that is already current changes nothing and runs no rule. A text not found
// fails the test, but QVERIFY2 returns only from this helper, so the caller goes on.
void tst_dischargewindow::choose(const char* list, const QString& text)
{
    QComboBox* c = combo(list);
    const int at = c->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    c->setCurrentIndex(at);
}

void tst_dischargewindow::saveAnswering(std::initializer_list<ui::Answer> answers, const QString& password)
{
    for (ui::Answer a : answers)
        boxes().answers.push_back(a);
    // The password is queued even where the Save stops before asking for it; it then simply stays
    // unused.
    boxes().passwords.push_back(password);
    // Button 0 is Save. The call returns when every box has been answered, so callers can check
    // the outcome at once.
    m_window->cmdOptions_Click(0);
}

void tst_dischargewindow::showsTheAdmission()
{
    // Turned off on purpose: the check further down then proves that opening the window turns it
    // on.
    IsAllowShowNewResult = false;
    QVERIFY(openWindow());
    QCOMPARE(m_window->windowTitle(), Text::DischargeCaption);
    QCOMPARE(control<QLabel>("lblBanner")->text(), Text::Banner);
    QCOMPARE(m_window->txtPatientName.at(0)->text(), QStringLiteral("REYES"));
    QCOMPARE(m_window->txtPatientName.at(1)->text(), QStringLiteral("ANA"));
    QCOMPARE(m_window->txtPatientName.at(2)->text(), QStringLiteral("CRUZ"));
    QCOMPARE(control<QLineEdit>("txtBirthDate")->text(), QStringLiteral("01/15/1980"));
    // Born on 15 January 1980, the patient has had the birthday of 2027 by both the admission and
    // the server's day: 47.
    QCOMPARE(control<QLineEdit>("txtAge")->text(), QStringLiteral("47"));
    QVERIFY(!m_window->optSex.at(0)->isChecked());
    QVERIFY(m_window->optSex.at(1)->isChecked());
    QCOMPARE(control<QLineEdit>("txtHospNum")->text(), m_hospNum);
    QCOMPARE(control<QLineEdit>("txtIDNum")->text(), m_idNum);
    QCOMPARE(control<QLineEdit>("txtAdmStatus")->text(), Text::Confined);
    QCOMPARE(control<QLineEdit>("txtDoctorID")->text(), QStringLiteral("DR001"));
    QCOMPARE(control<QLineEdit>("txtDoctorName")->text(), QStringLiteral("VILLANUEVA, RAMON"));
    QCOMPARE(control<QLineEdit>("txtRoom")->text(), kRoom);
    QCOMPARE(control<QDateEdit>("dtpAdmDate")->date(), kAdmitted.date());
    QCOMPARE(control<QTimeEdit>("dtpAdmTime")->time(), kAdmitted.time());
    // The discharge day is the server's, not the workstation's.
    QCOMPARE(control<QDateEdit>("dtpDcrDate")->date(), kServerNow.date());
    QCOMPARE(control<QDateEdit>("dtpDeathDate")->date(), kServerNow.date());
    // The lists in use, in the order of their ids, opened on their first entries.
    QVERIFY(IsAllowShowNewResult);
    QCOMPARE(combo("cmbResult")->count(), 4);
    QCOMPARE(combo("cmbResult")->currentText(), QStringLiteral("Recovered"));
    // Each result carries its id as item data. The position starts at 0 and the ids at 1, so
    // position 3 holds id 4.
    QCOMPARE(combo("cmbResult")->itemData(3).toInt(), 4);
    QCOMPARE(combo("cmbDisposition")->count(), 6);
    QCOMPARE(combo("cmbDisposition")->currentText(), QStringLiteral("Discharged"));
    QCOMPARE(combo("cmbDispositionID")->currentText(), QStringLiteral("1"));
    // The window has not been shown, so isVisible() would be false for every control. isHidden()
    // tells whether the control itself was hidden, which is why the checks here use it.
    QVERIFY(combo("cmbDispositionID")->isHidden());
    QVERIFY(control<QGroupBox>("FraResult")->title().isEmpty());
    QVERIFY(control<QGroupBox>("fraDeathDate")->isHidden());
    QVERIFY(!control<QWidget>("fraTransferedTo")->isEnabled());
    // No way of leaving is chosen beforehand, so the clerk has to pick one; without it the Save is
    // refused.
    for (QRadioButton* o : m_window->OptMDischarge)
        QVERIFY(!o->isChecked());
    // The caption is compared as it stands, with its spelling and its two spaces.
    QCOMPARE(m_window->OptMDischarge.at(5)->text(), QStringLiteral("Release Againts  Advice of Doctor"));
    QVERIFY(boxes().shown.empty());
}

void tst_dischargewindow::rules_data()
{
    QTest::addColumn<bool>("diedFirst");      // "Died" heads the results (it is no longer the fourth)
    QTest::addColumn<QStringList>("choices"); // "R:text" a result, "D:text" a disposition, in turn
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("dispositionID");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("death");
    QTest::addColumn<bool>("transferTo");
    // The two hints the result frame can show: one when the window changed the disposition by
    // itself, one when it refused the clerk's choice.
    const QString selected = Text::DischargedSelected;
    const QString only = Text::OnlyDischargedExpiredAutopsied;
    QTest::newRow("a plain discharge") << false << QStringList{"R:Improved", "D:Absconded"} << "Improved"
                                       << "Absconded"
                                       << "4"
                                       << "" << false << false;
    // The disposition is chosen first and the death second, so this row checks that the result
    // overrides an earlier choice and puts the disposition back to Discharged, id 1.
    QTest::newRow("died: discharged is chosen")
        << false << QStringList{"D:Home Against Medical Advice", "R:Died"} << "Died"
        << "Discharged"
        << "1" << selected << true << false;
    QTest::newRow("died keeps expired") << false << QStringList{"R:Died", "D:Expired"} << "Died"
                                        << "Expired"
                                        << "5" << selected << true << false;
    // The same pair the other way round: with Died already chosen, Absconded is turned back to
    // Discharged and the hint says which dispositions are allowed.
    QTest::newRow("died refuses another disposition") << false << QStringList{"R:Died", "D:Absconded"} << "Died"
                                                      << "Discharged"
                                                      << "1" << only << true << false;
    // Expired shows the date of death but leaves the result alone: it is still Recovered, the
    // entry the list opened on.
    QTest::newRow("expired alone shows the death") << false << QStringList{"D:Expired"} << "Recovered"
                                                   << "Expired"
                                                   << "5"
                                                   << "" << true << false;
    // Choosing Autopsied first only sets the result to Died, which in turn sets the disposition
    // back to Discharged. The next row chooses Autopsied again, now with a death, and it stays.
    QTest::newRow("autopsied without a death: died is chosen") << false << QStringList{"D:Autopsied"} << "Died"
                                                               << "Discharged"
                                                               << "1" << selected << true << false;
    QTest::newRow("autopsied again then stays") << false << QStringList{"D:Autopsied", "D:Autopsied"} << "Died"
                                                << "Autopsied"
                                                << "6" << selected << true << false;
    QTest::newRow("a transfer opens the transfer-to fields") << false << QStringList{"D:Transfered"} << "Recovered"
                                                             << "Transfered"
                                                             << "2"
                                                             << "" << false << true;
    // The rule follows the result's text, not its place in the list.
    QTest::newRow("the fourth result is no death")
        << true << QStringList{"R:Recovered", "D:Home Against Medical Advice", "R:Unimproved"} << "Unimproved"
        << "Home Against Medical Advice"
        << "3" << selected << false << false;
    // The list opens on Died here, so Recovered is chosen first; choosing Died afterwards is then
    // a real change that runs the rule.
    QTest::newRow("died heading the list") << true << QStringList{"R:Recovered", "D:Absconded", "R:Died"} << "Died"
                                           << "Discharged"
                                           << "1" << selected << true << false;
}

void tst_dischargewindow::rules()
{
    QFETCH(bool, diedFirst);
    QFETCH(QStringList, choices);
    QFETCH(QString, result);
    QFETCH(QString, disposition);
    QFETCH(QString, dispositionID);
    QFETCH(QString, hint);
    QFETCH(bool, death);
    QFETCH(bool, transferTo);
    // Id 0 sorts before the others, which moves Died to the top and leaves Unimproved fourth. It
    // has to be done before the window opens and fills its lists.
    if (diedFirst)
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmResult SET ResultID = '0' WHERE Result = 'Died'"));
    QVERIFY(openWindow());
    // The first letter picks the list and mid(2) drops the prefix, so "D:Expired" chooses Expired
    // among the dispositions. The order of the choices matters, since each may change the other
    // list.
    for (const QString& c : choices)
        choose(c.startsWith(u'R') ? "cmbResult" : "cmbDisposition", c.mid(2));
    QCOMPARE(combo("cmbResult")->currentText(), result);
    QCOMPARE(combo("cmbDisposition")->currentText(), disposition);
    QCOMPARE(combo("cmbDispositionID")->currentText(), dispositionID);
    QCOMPARE(control<QGroupBox>("FraResult")->title(), hint);
    QCOMPARE(!control<QGroupBox>("fraDeathDate")->isHidden(), death);
    QCOMPARE(control<QWidget>("fraTransferedTo")->isEnabled(), transferTo);
    QVERIFY(boxes().shown.empty());
}

void tst_dischargewindow::leavingATransferKeepsTheHospital()
{
    QVERIFY(openWindow());
    // Set first because the transfer-to fields are open only for a transfer.
    choose("cmbDisposition", QStringLiteral("Transfered"));
    m_window->txtTranferedTo.at(0)->setText(QStringLiteral("PGH"));
    m_window->txtTranferedTo.at(1)->setText(QStringLiteral("PHILIPPINE GENERAL HOSPITAL"));
    // Going back to Discharged locks the fields but does not empty them, so a clerk who changes
    // her mind again need not retype the hospital.
    choose("cmbDisposition", QStringLiteral("Discharged"));
    QVERIFY(!control<QWidget>("fraTransferedTo")->isEnabled());
    QCOMPARE(m_window->txtTranferedTo.at(1)->text(), QStringLiteral("PHILIPPINE GENERAL HOSPITAL"));
    // Saved as a plain discharge, the hospital is not the patient's transfer.
    m_window->OptMDischarge.at(2)->setChecked(true);
    saveAnswering({ui::Answer::Yes});
    QVERIFY(discharged());
    // The text still in the locked fields must not reach the row: what is saved depends on the
    // disposition, not on what the fields hold.
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT HospID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .isNull());
}

void tst_dischargewindow::autopsiedWithoutADiedResult()
{
    // Status 0 takes Died out of the list, so the rule for Autopsied finds no result to switch to.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmResult SET Status = 0 WHERE Result = 'Died'"));
    // Removes what earlier tests logged, so the line found below can come only from this window.
    QFile::remove(user::clsWenlocke::logFilePath());
    QVERIFY(openWindow());
    choose("cmbDisposition", QStringLiteral("Autopsied"));
    // With no Died to choose, the result stays as it was and Autopsied is not kept either: the
    // disposition falls back to Discharged, without a box.
    QCOMPARE(combo("cmbResult")->currentText(), QStringLiteral("Recovered"));
    QCOMPARE(combo("cmbDisposition")->currentText(), QStringLiteral("Discharged"));
    QFile log(user::clsWenlocke::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("not found died")));
}

void tst_dischargewindow::clockIsReadOnceAndCarried_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("the clock runs") << false;
    QTest::newRow("the clerk sets the time") << true;
}

void tst_dischargewindow::clockIsReadOnceAndCarried()
{
    QFETCH(bool, editable);
    // Set before opening, because the window decides then whether to run its timer or to unlock
    // the fields.
    IsAllowEditAdmissionDate = editable;
    // Seeding and signing in may have read the clock too; only the reads from here on count.
    m_clockReads = 0;
    QVERIFY(openWindow());
    // A single reading serves every date and time the window fills in while it opens.
    QCOMPARE(m_clockReads, 1);
    auto* time = control<QTimeEdit>("dtpDcrTime");
    QCOMPARE(time->time().hour(), 10);
    QCOMPARE(time->time().minute(), 0);
    // Either the timer moves the time or the clerk does. With both, a tick would overwrite what
    // she typed.
    QCOMPARE(m_window->TimerDischargeTime->isActive(), !editable);
    QCOMPARE(time->isEnabled(), editable);
    QCOMPARE(control<QDateEdit>("dtpDcrDate")->isEnabled(), editable);
    if (!editable) {
        // A minute later by the workstation's own count, without asking the server again.
        m_window->clock().startAt(kServerNow.addSecs(60));
        // Calls the tick by hand so the test need not wait. The carried clock was moved from 10:00
        // to 10:01, so the field must show minute 1.
        for (int i = 0; i < 5; ++i)
            m_window->TimerDischargeTime_Timer();
        QCOMPARE(time->time().minute(), 1);
        // The running timer's own ticks count on as well.
        for (int i = 0; i < 2; ++i)
            QVERIFY(QMetaObject::invokeMethod(m_window->TimerDischargeTime, "timeout"));
        // Still the one reading from the opening: the ticks count on from it without a call to the
        // server.
        QCOMPARE(m_clockReads, 1);
    } else {
        time->setTime(QTime(8, 30));
        // Nothing moves the time the clerk set.
        QCoreApplication::processEvents();
        QVERIFY(!m_window->TimerDischargeTime->isActive());
        QCOMPARE(time->time(), QTime(8, 30));
    }
}

void tst_dischargewindow::save_data()
{
    // Words that save() looks for in turn. "transfer, hospital, reason" builds on the shorter two,
    // so each row gives one more thing than the one before.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<int>>("answers"); // ui::Answer of the message boxes, in turn
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("clicked"); // the clerk clicks Save (else its slot is called)
    const QList<int> yes{int(ui::Answer::Yes)};
    // The one row that goes through a real mouse click, which proves that the button is connected
    // to the slot; the others call the slot directly.
    QTest::newRow("saved") << "" << yes << kPassword << QStringList{Text::ConfirmDischarge, Text::Discharged_OK} << true
                           << true;
    QTest::newRow("no to the question") << "" << QList<int>{int(ui::Answer::No)} << kPassword
                                        << QStringList{Text::ConfirmDischarge} << false << false;
    // The password is asked for only after Yes to the question, so both boxes appear and nothing
    // is written.
    QTest::newRow("another password") << "" << yes << QStringLiteral("wrong")
                                      << QStringList{Text::ConfirmDischarge, user::PasswordNotCorrectText()} << false
                                      << false;
    // The checks of the form come before the question: a refused Save shows its reason only, and
    // the queued answer stays unused.
    QTest::newRow("a watcher still in") << "watcher" << yes << kPassword << QStringList{Text::WatcherStillIn} << false
                                        << false;
    QTest::newRow("how the patient left missing")
        << "no how" << yes << kPassword << QStringList{Text::HowDischargedMissing} << false << false;
    // Two boxes in a row: the date is reported first, then the discharge is called invalid, and
    // the question is never asked.
    QTest::newRow("discharged before the admission")
        << "before" << yes << kPassword << QStringList{Text::DateBeforeAdmission, Text::InvalidDischargeDate} << false
        << false;
    QTest::newRow("transfer without a hospital")
        << "transfer" << yes << kPassword << QStringList{Text::TransferHospitalMissing} << false << false;
    QTest::newRow("transfer without a reason")
        << "transfer, hospital" << yes << kPassword << QStringList{Text::TransferReasonMissing} << false << false;
    QTest::newRow("transfer with both") << "transfer, hospital, reason" << yes << kPassword
                                        << QStringList{Text::ConfirmDischarge, Text::Discharged_OK} << true << false;
}

void tst_dischargewindow::save()
{
    QFETCH(QString, setup);
    QFETCH(QList<int>, answers);
    QFETCH(QString, password);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    QFETCH(bool, clicked);
    if (setup == u"watcher")
        dischargeseed::watcher(db(), 1, m_idNum);
    QVERIFY(openWindow());
    // Every row but one picks a way of leaving, so that the check for it does not stop the Save
    // before the point the row is about.
    if (setup != u"no how")
        m_window->OptMDischarge.at(4)->setChecked(true);
    // The field is locked for this clerk, but a change made by code still gets through, which is
    // how the test reaches the check.
    if (setup == u"before")
        control<QDateEdit>("dtpDcrDate")->setDate(kAdmitted.date().addDays(-1));
    if (setup.startsWith(u"transfer"))
        choose("cmbDisposition", QStringLiteral("Transfered"));
    // Only the name is filled in, without a code: a hospital that is not in the list is accepted
    // by name.
    if (setup.contains(u"hospital"))
        m_window->txtTranferedTo.at(1)->setText(QStringLiteral("EAST AVENUE MEDICAL CENTER"));
    if (setup.contains(u"reason"))
        control<QTextEdit>("txtRemarks")->setPlainText(QStringLiteral("FOR DIALYSIS"));
    for (int a : answers)
        boxes().answers.push_back(ui::Answer(a));
    boxes().passwords.push_back(password);
    if (clicked)
        QTest::mouseClick(control<QPushButton>("cmdOptions_0"), Qt::LeftButton);
    else
        m_window->cmdOptions_Click(0);

    QCOMPARE(boxes().texts(), messages);
    QCOMPARE(discharged(), saved);
    // One patient in a two-bed room leaves one bed free. A saved discharge gives the bed back,
    // making it two; a refused one must leave the count alone.
    QCOMPARE(counters(db(), kRoom), saved ? (Counters{2, 0}) : (Counters{1, 0}));
    QCOMPARE(m_window->result(), saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The log line belongs to the discharge: exactly one when it is saved, none when it is
    // refused.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ? "
                                  "AND Remarks LIKE 'Discharge Patient: REYES,ANA CRUZ%'"),
                   {m_idNum}),
             saved ? 1 : 0);
    if (setup == u"watcher")
        QCOMPARE(boxes().shown.front().title, Text::WatcherTitle);
    const QColor red(Qt::red);
    // The label of the field that stopped the Save turns red, so the clerk sees where to go.
    if (setup == u"transfer")
        QCOMPARE(control<QLabel>("labelTransferTo")->palette().color(QPalette::WindowText), red);
    if (setup == u"transfer, hospital") {
        // With the hospital given, the mark is on the remarks, where the reason for the transfer
        // is entered, and no longer on the hospital.
        QVERIFY(control<QLabel>("labelTransferTo")->palette().color(QPalette::WindowText) != red);
        QCOMPARE(control<QGroupBox>("fraRemarks")->palette().color(QPalette::WindowText), red);
    }
    if (setup == u"transfer, hospital, reason") {
        QSqlQuery q = db::exec(db(),
                               QStringLiteral("SELECT ReferredTo, ReasonReferredTo, TransferDate, DispositionID "
                                              "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                               {m_idNum});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("EAST AVENUE MEDICAL CENTER"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("FOR DIALYSIS"));
        // The transfer is stored as a day without a time, so it compares with the start of the
        // server's day, not with 10:00.
        QCOMPARE(db::fromDb(q.value(2)), kServerNow.date().startOfDay());
        QCOMPARE(q.value(3).toString(), QStringLiteral("2"));
    }
}

void tst_dischargewindow::failedSaveIsRolledBackAndRetriedFromTheStart()
{
    QVERIFY(openWindow());
    m_window->OptMDischarge.at(0)->setChecked(true);
    // Makes the Save fail once it is under way, after the checks, the question and the password,
    // so that there is something to roll back.
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmDischarge"));
    // Yes to the question; each failure shows its error box, then Retry (then Cancel) is chosen.
    saveAnswering({ui::Answer::Yes, ui::Answer::OK, ui::Answer::Retry, ui::Answer::OK, ui::Answer::Cancel});
    // Five boxes: the question, then an error and a Retry/Cancel box for each of the two tries.
    // The question comes once and one password is queued, so a retry asks for neither again.
    const QStringList shown = boxes().texts();
    QVERIFY2(shown.size() == 5, qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(shown.at(0), Text::ConfirmDischarge);
    // The error boxes stand at 1 and 3, and each is followed by its Retry/Cancel box, at 2 and 4.
    for (int i : {1, 3}) {
        QVERIFY2(shown.at(i).contains(QStringLiteral("in Quorvande.frmDischarge.cmdOptions_Click ")),
                 qPrintable(shown.at(i)));
        QVERIFY(shown.at(i + 1).startsWith(Text::DischargeFailed));
        QCOMPARE(boxes().shown.at(i + 1).buttons, ui::Buttons::RetryCancel);
    }
    // Each try was undone whole: still confined, the bed held, no remark, no snapshot; the window open.
    QVERIFY(!discharged());
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomStatus")), 0);
    // Looks at the clerk's own connection, the one the Save runs on. A transaction left open there
    // would draw later work into it.
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    QVERIFY(!shown.contains(Text::Discharged_OK));
}

void tst_dischargewindow::dischargedMeanwhileAtAnotherWorkstation()
{
    // Both beds of the room taken, so a bed given back twice would show.
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    // No bed is free to begin with. The other workstation's discharge makes it one, and a second
    // release would make it two.
    QCOMPARE(counters(db(), kRoom), (Counters{0, 0}));
    QVERIFY(openWindow());
    m_window->OptMDischarge.at(1)->setChecked(true);
    // Happens after the window has loaded the stay, so the window still believes the patient
    // confined and only the Save can find out.
    seed::discharge(db(), m_idNum, kServerNow.addSecs(-600), {.clerk = QStringLiteral("1002")});
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    saveAnswering({ui::Answer::Yes});
    // The question is still asked, because the stay is checked again only when the Save runs; the
    // clerk then learns of the earlier discharge.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmDischarge, Text::AlreadyDischarged}));
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    // The first discharge stays as it was written, with clerk 1002 and not the clerk of this
    // window.
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT DischargeClerk FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
            .toString(),
        QStringLiteral("1002"));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 0);
}

// Another workstation revokes the admission while the window shows it: the clerk is told so in those
// words, nothing is written, no transaction stays open, and the window stays for her to close.
void tst_dischargewindow::revokedMeanwhileAtAnotherWorkstation()
{
    // Fills the second bed, so that after the revocation one bed is free and a second release
    // would show as two.
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    QVERIFY(openWindow());
    m_window->OptMDischarge.at(1)->setChecked(true);
    {
        // A connection of its own stands for the other workstation. The block closes it before the
        // Save begins.
        auto other = m_db->openAnother();
        Patient_Data::sp_Adm_RevokeAdmission(other->database(), m_idNum, QStringLiteral("1002"),
                                             QStringLiteral("1.0.1"));
    }
    // The revocation has already freed the bed; the Save must leave this count as it is.
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    saveAnswering({ui::Answer::Yes});
    QCOMPARE(boxes().texts(),
             (QStringList{
                 Text::ConfirmDischarge,
                 QStringLiteral("Admission %1 was revoked at another workstation. Nothing was saved.").arg(m_idNum)}));
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomStatus")), 0);
    // The revoked stay is found in the revoke table without a discharge date, so the failed Save
    // did not mark it as discharged there either.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke WHERE DcrDate IS NULL")),
             1);
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
}

void tst_dischargewindow::rightTakenBeforeTheSave()
{
    QVERIFY(openWindow());
    // Chosen so that the Save gets past its form checks and reaches the one for the right.
    m_window->OptMDischarge.at(1)->setChecked(true);
    // An administrator takes Discharge Patient from the clerk while the window is open.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3"), QStringLiteral("1002"));
    saveAnswering({ui::Answer::Yes});
    // The right is read again at the Save, not remembered from the sign-in. The question still
    // comes first, and the refusal names the right so the clerk can ask for it.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmDischarge,
                                           QStringLiteral("You have no right to discharge patients (Discharge Patient).")}));
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .isNull());
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 0);
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
}

void tst_dischargewindow::confidentialPatientIsShownMaskedAndSavedWhole_data()
{
    // The rights the clerk holds when the window opens. Right 4 lets her discharge; right 8 lets
    // her see confidential names.
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("without View Patient Info") << "|4" << QStringList{"R****", "A**", "C***"};
    QTest::newRow("with it") << "|4|8" << QStringList{"REYES", "ANA", "CRUZ"};
}

// A confidential stay discharged by a clerk without View Patient Info: the window works for her and
// shows the name masked, and the discharge row and the log keep the patient's whole name.
void tst_dischargewindow::confidentialPatientIsShownMaskedAndSavedWhole()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, shown);
    // The confidential mark belongs to the stay, not to the patient, and has to be set before the
    // window loads it.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"), {m_idNum});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    QVERIFY(openWindow());
    // The three name fields are masked one by one; the first letter and the length of each name
    // remain.
    QCOMPARE(QStringList({m_window->txtPatientName.at(0)->text(), m_window->txtPatientName.at(1)->text(),
                          m_window->txtPatientName.at(2)->text()}),
             shown);
    m_window->OptMDischarge.at(1)->setChecked(true);
    saveAnswering({ui::Answer::Yes});
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmDischarge, Text::Discharged_OK}));
    QVERIFY(discharged());
    // The name written must come from the admission, not from the window's fields, or a discharge
    // by this clerk would store the stars.
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbAdmDischarge"));
    QVERIFY(q.next());
    QCOMPARE(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}),
             (QStringList{"REYES", "ANA", "CRUZ"}));
    // Ends the open result before the next query runs on the same connection.
    q.finish();
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate"))
                .toString()
                .contains(QStringLiteral("REYES,ANA CRUZ")));
}

void tst_dischargewindow::aBabyRoomingInWithTheMotherStaysAndIsNamed_data()
{
    QTest::addColumn<QString>("rights");
    // Either mark is enough to mask the baby's name, so the rows set them one at a time.
    QTest::addColumn<bool>("confidential");       // the baby's own stay
    QTest::addColumn<bool>("motherConfidential"); // the mother's stay
    QTest::addColumn<QString>("shownName");
    QTest::newRow("the baby named") << "|4" << false << false << "REYES, BABY GIRL";
    // Each word is masked, but only the first letter of the first name is kept: BABY GIRL becomes
    // "B*** ****".
    QTest::newRow("a confidential baby masked for a clerk without View Patient Info")
        << "|4" << true << false << "R****, B*** ****";
    QTest::newRow("a baby admitted unticked under a confidential mother: masked the same")
        << "|4" << false << true << "R****, B*** ****";
    // The same stays as in the row before, with right 8 added: the mask depends on the clerk as
    // well as on the stay.
    QTest::newRow("a confidential mother's baby named to a clerk with View Patient Info")
        << "|4|8" << false << true << "REYES, BABY GIRL";
}

// The mother goes home while her baby rooms in with her: her discharge ends her stay alone, the baby
// stays in its bassinet of the room, and after the commit the clerk is told so by the baby's name,
// masked for a clerk without View Patient Info when the baby's stay or its mother's is confidential.
void tst_dischargewindow::aBabyRoomingInWithTheMotherStaysAndIsNamed()
{
    QFETCH(QString, rights);
    QFETCH(bool, confidential);
    QFETCH(bool, motherConfidential);
    QFETCH(QString, shownName);
    // Given before the window opens, and used for both the discharge and the name in the last
    // message.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
             {motherConfidential ? 1 : 0, m_idNum});
    // A stay of its own in the same room, tied to the mother by her number and marked as rooming
    // in. That tie is what the message after the Save goes by.
    const QString baby =
        seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "BABY GIRL", .sex = "F"}), kRoom,
                    {.admDate = kAdmitted,
                     .service = "13",
                     .confidential = confidential,
                     .motherIDNum = m_idNum,
                     .roomingIn = true});
    QVERIFY(openWindow());
    m_window->OptMDischarge.at(1)->setChecked(true);
    // Queued by hand rather than through saveAnswering(), because this test presses the button
    // itself.
    boxes().answers.push_back(ui::Answer::Yes);
    boxes().passwords.push_back(kPassword);
    m_window->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    // The order matters: the news of the baby follows the confirmation, so it is shown only when
    // the mother's discharge is done.
    QCOMPARE(boxes().texts(),
             (QStringList{Text::ConfirmDischarge, Text::Discharged_OK,
                          QStringLiteral("The newborn %1 (%2) stays rooming in, in a bassinet of room %3. "
                                         "Transfer or discharge the baby as a patient of its own.")
                              .arg(shownName, baby, kRoom)}));
    QVERIFY(discharged());
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {baby})
                .isNull());
    // For each room, the kept counts must agree with the patients actually in it. A discharge that
    // also gave up the baby's place would show here as a drift.
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
}

void tst_dischargewindow::codeTypedJustBeforeSaveIsLookedUp_data()
{
    QTest::addColumn<QString>("doctor");   // typed into the doctor's code box
    QTest::addColumn<QString>("hospital"); // typed into the transfer-to code box (a transfer)
    QTest::addColumn<QStringList>("messages");
    // Doubles as the expected outcome: when it is empty, the Save must have been stopped.
    QTest::addColumn<QString>("savedDoctor"); // empty: nothing saved
    // Typed in small letters and saved as DR002: the look-up ignores case and the code of the list
    // is what gets stored.
    QTest::newRow("a doctor") << "dr002"
                              << "" << QStringList{Text::ConfirmDischarge, Text::Discharged_OK} << "DR002";
    // An unknown code stops the Save before its question, so one box is all that appears.
    QTest::newRow("an unknown doctor") << "DR999"
                                       << "" << QStringList{"Invalid Code!"} << "";
    // The doctor is left alone here, so DR001 of the admission is what the discharge must carry.
    QTest::newRow("a hospital") << ""
                                << "pgh" << QStringList{Text::ConfirmDischarge, Text::Discharged_OK} << "DR001";
    QTest::newRow("an unknown hospital") << ""
                                         << "XYZ" << QStringList{"Invalid Code!"} << "";
}

void tst_dischargewindow::codeTypedJustBeforeSaveIsLookedUp()
{
    QFETCH(QString, doctor);
    QFETCH(QString, hospital);
    QFETCH(QStringList, messages);
    QFETCH(QString, savedDoctor);
    QVERIFY(openWindow());
    m_window->OptMDischarge.at(2)->setChecked(true);
    if (!doctor.isEmpty()) {
        auto* box = control<QLineEdit>("txtDoctorID");
        box->clear();
        // Typed key by key and never left, so the look-up that leaving the box would bring has not
        // run when the Save begins. The Save has to do it itself.
        QTest::keyClicks(box, doctor);
    }
    if (!hospital.isEmpty()) {
        // Comes before the typing, because a locked field takes no keys. The reason is filled in
        // as well, or the Save would stop for want of it.
        choose("cmbDisposition", QStringLiteral("Transfered"));
        control<QTextEdit>("txtRemarks")->setPlainText(QStringLiteral("NO ICU BED"));
        QTest::keyClicks(m_window->txtTranferedTo.at(0), hospital);
    }
    saveAnswering({ui::Answer::Yes});
    QCOMPARE(boxes().texts(), messages);
    QCOMPARE(discharged(), !savedDoctor.isEmpty());
    if (savedDoctor.isEmpty())
        return;
    // Read from the discharge row itself, which shows that the code looked up at the last moment
    // is the one written.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT AttendingDr1 FROM Patient_Data.tbAdmDischarge")).toString(),
             savedDoctor);
    // The name beside the code has to change with it, or the window would show DR002 under the
    // name of DR001.
    if (doctor == u"dr002")
        QCOMPARE(control<QLineEdit>("txtDoctorName")->text(), QStringLiteral("DIMACULANGAN, TERESITA"));
    // Code and name in one text: only the code was typed, so the name must come from the look-up.
    // If either column were null, the joined text would be null and the check would fail.
    if (!hospital.isEmpty())
        QCOMPARE(db::scalar(db(),
                            QStringLiteral("SELECT HospID || ' ' || ReferredTo FROM Patient_Data.tbPatient "
                                           "WHERE IDNum = ?"),
                            {m_idNum})
                     .toString(),
                 QStringLiteral("PGH PHILIPPINE GENERAL HOSPITAL"));
}

void tst_dischargewindow::exit_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("doctor"); // a code typed, not looked up; Exit then clicked with the mouse
    QTest::newRow("Exit, no") << false << int(ui::Answer::No) << false << "";
    QTest::newRow("Exit, yes") << false << int(ui::Answer::Yes) << true << "";
    QTest::newRow("Esc, yes") << true << int(ui::Answer::Yes) << true << "";
    // Leaving the code box would normally look the code up and complain. On the way to Exit that
    // must not happen, since the clerk is giving up the window.
    QTest::newRow("Exit clicked from an unknown doctor's code: no look-up, yes")
        << false << int(ui::Answer::Yes) << true << "DR999";
}

void tst_dischargewindow::exit()
{
    QFETCH(bool, escape);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, doctor);
    QVERIFY(openWindow());
    // Shown for real, because the outcome is read from isVisible().
    m_window->show();
    m_window->OptMDischarge.at(2)->setChecked(true);
    boxes().answers.push_back(ui::Answer(answer));
    if (escape) {
        QTest::keyClick(m_window, Qt::Key_Escape);
    } else if (!doctor.isEmpty()) {
        // The mouse has to take the focus away from the code box for this case to mean anything,
        // so the window must be active and the box focused first.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto* box = control<QLineEdit>("txtDoctorID");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->clear();
        QTest::keyClicks(box, doctor);
        // A real click moves the focus out of the box before it presses the button; click(), used
        // in the other case, would leave the focus where it is.
        QTest::mouseClick(control<QPushButton>("cmdOptions_1"), Qt::LeftButton);
    } else
        control<QPushButton>("cmdOptions_1")->click();
    // One box only: the question about leaving, with no "Invalid Code!" before it.
    QCOMPARE(boxes().texts(), QStringList{Text::ConfirmExit});
    QCOMPARE(m_window->isVisible(), !closed);
    // Asking to leave does not clear what was chosen, so a clerk who answers No carries on where
    // she was.
    QCOMPARE(m_window->OptMDischarge.at(2)->isChecked(), true);
    // Exit writes nothing, whatever the answer.
    QVERIFY(!discharged());
}

void tst_dischargewindow::keys()
{
    QVERIFY(openWindow());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // A typed apostrophe is dropped.
    auto* remarks = control<QTextEdit>("txtRemarks");
    // The key is dropped as it is typed; the letters on either side close up.
    QTest::keyClicks(remarks, QStringLiteral("O'HARA"));
    QCOMPARE(remarks->toPlainText(), QStringLiteral("OHARA"));
    // Enter moves on to the next field.
    auto* doctor = control<QLineEdit>("txtDoctorID");
    doctor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), doctor);
    // Enter acts like Tab here and must not press a default button: the focus goes to the search
    // button beside the code, and no box appears.
    QTest::keyClick(doctor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>("cmdSearch"));
    QVERIFY(boxes().shown.empty());
}

void tst_dischargewindow::remarksStopAtTheDispositionsLimitWhileTyping_data()
{
    QTest::addColumn<QString>("disposition");
    // Also used as a switch below: every expectation has one form for a limit and one for none.
    QTest::addColumn<int>("limit"); // 0: the column holds any length
    QTest::newRow("a transfer's reason: 500 characters") << "Transfered" << 500;
    QTest::newRow("a discharge's remarks: any length") << "Discharged" << 0;
}

// The remarks take, while they are pasted or typed, at most what the chosen disposition's column
// holds, and the box says why; the Save, after the password, is not where the clerk learns it.
void tst_dischargewindow::remarksStopAtTheDispositionsLimitWhileTyping()
{
    QFETCH(QString, disposition);
    QFETCH(int, limit);
    QVERIFY(openWindow());
    m_window->show();
    // The limit follows the last choice.
    choose("cmbDisposition", QStringLiteral("Transfered"));
    // For the "Transfered" row this picks the entry that is already current; for "Discharged" it
    // has to lift the limit that the transfer had just set.
    choose("cmbDisposition", disposition);
    auto* remarks = control<QTextEdit>("txtRemarks");
    remarks->setFocus();
    // One insertion of 499 characters, one short of the limit, so that the next key still fits and
    // the one after does not.
    remarks->insertPlainText(QString(499, u'A'));    // as a paste
    QTest::keyClicks(remarks, QStringLiteral("BC")); // the 500th character, then one more
    // What a limited box holds after typing "BC": the 499 letters and B make 500, and C is
    // refused.
    const QString upToTheLimit = QString(499, u'A') + u'B';
    const QString note =
        QStringLiteral("This box takes at most 500 characters; what was typed or pasted was not taken.");
    QCOMPARE(remarks->toPlainText(), limit ? upToTheLimit : upToTheLimit + u'C');
    // The note is kept as a property of the box itself and not shown in a message box, so the
    // typing is not interrupted.
    QCOMPARE(remarks->property("limitNote").toString(), limit ? note : QString());
    remarks->insertPlainText(QStringLiteral("MORE")); // a paste past the limit is not taken at all
    QCOMPARE(remarks->toPlainText(), limit ? upToTheLimit : upToTheLimit + QStringLiteral("CMORE"));
    // The cursor stands at the end, so with a limit B goes and 499 letters remain; without one the
    // last letter of MORE goes.
    QTest::keyClick(remarks, Qt::Key_Backspace); // an edit that fits is taken and clears the note
    QCOMPARE(remarks->toPlainText(), limit ? QString(499, u'A') : upToTheLimit + QStringLiteral("CMOR"));
    QVERIFY(remarks->property("limitNote").toString().isEmpty());
    QVERIFY(boxes().shown.empty());
}

void tst_dischargewindow::mainWindowListsFollowTheDischarge()
{
    // A one-bed room, full until the patient leaves.
    seed::room(db(), QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("SUI"), 1);
    // Takes the only bed of room 301, so the room can be listed as free only through this
    // discharge.
    const QString leaving = seed::admit(db(), seed::patient(db(), {.lastName = "ESPIRITU", .firstName = "GABRIEL"}),
                                        QStringLiteral("301"), {.billingDate = kServerNow.addSecs(-3600)});
    // The menu opens the window by its registered name, so without this the command would have
    // nothing to open.
    frmDischarge::registerAsOpener();
    QPointer<frmMainNew> main = openMainWindow(*m_db, kClerk, kPassword);
    isAllowDischargewithoutBillingDate = true;
    RequiredCF4Entries = false;
    // The menu command works on the admission selected in the list, so the selection has to come
    // first.
    QVERIFY(selectAdmission(main, leaving));

    bool opened = false;
    // The menu call below blocks while the window is open. A timer of zero, set beforehand, fires
    // inside the window's own event loop and does the clerk's part from there.
    QTimer::singleShot(0, [&] {
        // The window is found as the active modal one, since the menu call has not returned and
        // gives no pointer to it. If something else is in front, opened stays false and the check
        // below reports it.
        auto* w = qobject_cast<frmDischarge*>(QApplication::activeModalWidget());
        if (!w)
            return;
        opened = true;
        w->OptMDischarge.at(2)->setChecked(true);
        boxes().answers.push_back(ui::Answer::Yes);
        boxes().passwords.push_back(kPassword);
        // A Save that succeeds closes the window, which ends its event loop and lets the menu call
        // return.
        w->cmdOptions_Click(0);
    });
    main->mnuAdmissionDischarge_Click();
    QVERIFY(opened);
    QVERIFY2(boxes().texts().contains(Text::Discharged_OK), qPrintable(boxes().texts().join(QLatin1Char('|'))));
    // The confined list no longer holds the patient; the room's bed is free and listed as such.
    QCOMPARE(rowOfAdmission(main, leaving), -1);
    // The other patient is still listed, so the list was refreshed and not just emptied.
    QVERIFY(rowOfAdmission(main, m_idNum) >= 0);
    // Opens the list of rooms through its tree node, read after the discharge so that it shows the
    // room counts as they are now.
    main->tvTreeView_NodeClick(main->treeNode(QStringLiteral("R")));
    bool listed = false;
    for (int r = 0; r < main->model()->rowCount(); ++r)
        listed = listed || main->model()->text(r, 1) == u"301";
    QVERIFY(listed);
    // Deleted here because the fixture does not know this window; it has to be gone before
    // cleanup() drops the database.
    delete main.data();
}

QTEST_MAIN(tst_dischargewindow)
#include "tst_dischargewindow.moc"
