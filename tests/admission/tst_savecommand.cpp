// The admission form's Save command: the checks before it writes, the one transaction over the
// writers with its failure paths, the steps after the commit, Reprint Datasheet, and the supervisor's
// confirmation.
#include "NewbornBeds.h"
#include "PressButton.h"
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmSupervisorConfirmation.h"
#include "admission/rules/AdmissionRules.h"
#include "admission/rules/Barcodes.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/SaveCommand.h"
#include "admission/rules/Seafarer.h"
#include "platform/db/Counters.h"
#include "platform/db/Money.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Numbers.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using admission::SaveText::Saved;

namespace {

const QString kPassword = QStringLiteral("admit2026");

// Scripted boxes that also note, for every box, how many transactions were open on the clerk's
// connection and whether the hand-over poll stood still, and may answer a box from a hook.
class SaveBoxes : public ui::ScriptedBoxes {
public:
    std::function<std::optional<ui::Answer>(const ui::Box&)> onBox;
    std::function<void()> onPassword; // runs as the clerk is asked her password again
    std::vector<int> depths;
    std::vector<bool> pollsPaused;

    ui::Answer message(const ui::Box& box) override
    {
        depths.push_back(
            modAdmitPatient::ActiveUser ? db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()) : 0);
        pollsPaused.push_back(polls::isPaused(polls::Poll::Communication) &&
                              polls::isPaused(polls::Poll::RoomTransfer));
        if (onBox)
            if (const std::optional<ui::Answer> a = onBox(box)) {
                ui::Box b = box;
                if (b.title.isEmpty())
                    b.title = ui::programTitle();
                shown.push_back(b);
                return *a;
            }
        return ScriptedBoxes::message(box);
    }
    std::optional<QString> password(const QString& employeeCode, const QString& title) override
    {
        if (onPassword)
            onPassword();
        return ScriptedBoxes::password(employeeCode, title);
    }
    void clear()
    {
        shown.clear();
        depths.clear();
        pollsPaused.clear();
    }
};

QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Answers the supervisor dialog once it is shown: each try fills the user ID and password and presses
// Confirm; when no try was accepted it presses "Cancel ".
void answerSupervisor(const QList<QPair<QString, QString>>& tries, int waited = 0)
{
    QTimer::singleShot(10, [tries, waited] {
        frmSupervisorConfirmation* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmSupervisorConfirmation*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog) {
            if (waited < 200)
                answerSupervisor(tries, waited + 1);
            return;
        }
        for (const auto& [code, password] : tries) {
            dialog->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(code);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))->setText(password);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
            if (!dialog->isVisible())
                return;
        }
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
}

} // namespace

class tst_savecommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The command
    void newAdmissionEndToEnd();
    void editSave_data();
    void editSave();
    void anotherWorkstationSavesWhileTheChangesAreAsked();
    void secondSaveOfAnEditWritesOverItsOwnSave();
    void aRoomingInNewbornsServiceEditedTakesABedOfTheRoom_data();
    void aRoomingInNewbornsServiceEditedTakesABedOfTheRoom();
    void aMotherMovedByHerRoomNamesHerBabiesLeftRoomingIn();
    void roomingInTickedAgainUnderAnotherServiceIsRefusedOnce();
    void openNurseRequestsRefuseTheRenumberingOnce_data();
    void openNurseRequestsRefuseTheRenumberingOnce();
    void anEditKeepsTheTimeOfBirth_data();
    void anEditKeepsTheTimeOfBirth();
    void editWhoseStayIsNotShownIsNotSaved();
    void editSaveNeedsTheEditRightStill();
    void userRecheck_data();
    void userRecheck();
    void supervisor_data();
    void supervisor();
    void membershipDefaults_data();
    void membershipDefaults();
    void questionsComeBeforeTheTransaction_data();
    void questionsComeBeforeTheTransaction();
    void incompleteMasterRecordIsNotSaved();
    void aCodeTheRulesReadIsCheckedBeforeThem_data();
    void aCodeTheRulesReadIsCheckedBeforeThem();
    void requiredPlanIsChosenBeforeTheSave();
    void planStoredEmptyShowsNoneAndAChangeIsListedOnce();
    void philHealthNumbersOfAStayThatClaimsNothingAreKept();

    // The room typed
    void reservedRoomIsAskedAboutOnANewAdmission_data();
    void reservedRoomIsAskedAboutOnANewAdmission();
    void bedKindIsTheClerksAnswerWhateverThePeriodicCheck_data();
    void bedKindIsTheClerksAnswerWhateverThePeriodicCheck();
    void roomClosedToNewcomersIsRefusedAtItsBox_data();
    void roomClosedToNewcomersIsRefusedAtItsBox();
    void roomClosedAtAnotherWorkstationBeforeTheSave();
    void roomChangedSinceItsCheckIsCheckedAgain_data();
    void roomChangedSinceItsCheckIsCheckedAgain();

    // Failures
    void writerFailureIsRetried_data();
    void writerFailureIsRetried();
    void writerFailureOfTheDatabaseReadsWithoutTheWritersName();
    void editOfAStayRevokedAtAnotherWorkstation();
    void busyDatabaseAsksToRetry_data();
    void busyDatabaseAsksToRetry();
    void failureAfterTheWritersPutsTheNumbersBack();
    void aControlNumberThatCannotBeDrawnIsToldAfterTheCommit();
    void rolledBackRenumberingKeepsTheStoredNumber();
    void unreadableBirthDateKeepsTheStoredOne_data();
    void searchedBarangayIsShownAndSaved();
    void seafarerEntriesAreStoredAndLoadedBack();
    void secondSaveWritesItsOwnVitalSignsEntry();
    void accountRemarksLoseOnlyTheirBlanks_data();
    void accountRemarksLoseOnlyTheirBlanks();
    void storedTextsComeBackAndAreSavedUnchanged_data();
    void storedTextsComeBackAndAreSavedUnchanged();
    void unreadableBirthDateKeepsTheStoredOne();
    void closingTheFormForgetsTheWellBabyTag();

    // After the commit
    void failureAfterTheCommitNamesTheStep_data();
    void failureAfterTheCommitNamesTheStep();
    void barcodePictures_data();
    void barcodePictures();
    void automaticCharges_data();
    void automaticCharges();
    void packageAndCF4Entries();
    void reprint_data();
    void reprint();
    void printCommandsWaitForTheReportEngine();

    // The supervisor dialog
    void supervisorDialog_data();
    void supervisorDialog();
    void supervisorDialogStartsUnverified();

private:
    QSqlDatabase db() const { return m_db->db(); }
    frmAdmitPatient* openNewPatient();
    frmAdmitPatient* openEdit(QString* hospNum = nullptr, QString* idNum = nullptr);
    // The stored admission opened for editing and settled as openEdit does.
    frmAdmitPatient* openEditOf(const QString& hospNum, const QString& idNum);
    // An adult's admission opened for editing (openEdit) and marked a well baby on the form, which the
    // save numbers anew as a newborn's.
    frmAdmitPatient* openEditMadeWellBaby(QString* idNum);
    // Room ROOM of STATION (a ward of two beds) with MARIA SANTOS admitted and her well baby rooming in
    // beside her under NEWBORN (service 13; MED, MEDICINE, is seeded too): the baby's hospital number and
    // admission.
    std::pair<QString, QString> seedRoomingInNewborn(const QString& room, const QString& station);
    // The clerk types into the box and leaves it with Tab.
    void typeAndTab(QLineEdit* box, const QString& text);
    // The form closed and the admission opened again for editing, shown.
    frmAdmitPatient* reopen(const QString& hospNum, const QString& idNum);
    // Save, answering Yes to the confirmation of the changes.
    void saveConfirmed();
    // The clerk presses Save (or Save & Print), typing the password when asked.
    void save(int index = 0, const QString& password = kPassword);
    // On the shown form, the clerk types the room in its box and leaves it with Tab.
    bool typeRoom(const QString& room);
    // The clerk clicks Save, typing the password when asked.
    void clickSave();
    int masterRows() const;
    QString remarks() const;

    std::unique_ptr<TestDb> m_db;
    SaveBoxes m_boxes;
    QPointer<frmAdmitPatient> m_form;
    qint64 m_login = 0;
    QList<QStringList> m_listLoads; // the main window's LoadPatientList calls
};

void tst_savecommand::initTestCase()
{
    initTestEnvironment();
}

void tst_savecommand::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = SaveBoxes();
    ui::setBoxes(&m_boxes);
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), kPassword, {.rights = "|1|3"});
    seed::clerk(db(), QStringLiteral("2001"), QStringLiteral("super2026"),
                {.lastName = "REYES", .firstName = "JOSE", .supervisor = true});
    signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    m_login = seed::loginRow(db(), modAdmitPatient::UserEmployeeCode);
    modAdmitPatient::LoginSequence = m_login;
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('S', 'Single'), ('M', 'Married')"));
    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    frmAdmitPatient::resetState();
    m_listLoads.clear();
    modAdmitPatient::LoadPatientListHook = [this](const QString& a, const QString& b, const QString& c) {
        m_listLoads << QStringList{a, b, c};
    };
    QDir(admission::BarcodeFolder()).removeRecursively();
}

void tst_savecommand::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    admission::setCodeSearcher({});
    modAdmitPatient::LoadPatientListHook = {};
    modAdmitPatient::SetDataSheetPrinter({});
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    ui::setBoxes(nullptr);
    m_db.reset();
}

frmAdmitPatient* tst_savecommand::openNewPatient()
{
    m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                                                                QDate(1990, 5, 1), QStringLiteral("F")));
    if (m_form)
        m_form->Timer1_Timer(); // the form is the clerk's: the validation timer runs
    m_boxes.clear();
    return m_form;
}

frmAdmitPatient* tst_savecommand::openEdit(QString* hospNum, QString* idNum)
{
    const QString h = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    const QString i = seed::admit(db(), h);
    if (hospNum)
        *hospNum = h;
    if (idNum)
        *idNum = i;
    return openEditOf(h, i);
}

std::pair<QString, QString> tst_savecommand::seedRoomingInNewborn(const QString& room, const QString& station)
{
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::room(db(), room, station, QStringLiteral("WRD"), 2, {.rate = 900});
    const QString mother =
        seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA", .sex = "F"}), room);
    const QString babyHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "BABY BOY"});
    const QString baby = seed::admit(db(), babyHosp, room, {.service = "13", .motherIDNum = mother, .roomingIn = true});
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 1 WHERE IDNum = ?"), {baby});
    return {babyHosp, baby};
}

frmAdmitPatient* tst_savecommand::openEditMadeWellBaby(QString* idNum)
{
    if (!openEdit(nullptr, idNum))
        return nullptr;
    frmAdmitPatient::FormState& s = frmAdmitPatient::state();
    s.StoredWellBabyTag = QStringLiteral("N");
    m_form->optWellBaby[0]->setChecked(true);
    s.WellBabyTag = QStringLiteral("Y");
    return m_form;
}

frmAdmitPatient* tst_savecommand::openEditOf(const QString& h, const QString& i)
{
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(h, i));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    if (!frmAdmitPatient::state().AdmissionRowShown) // the admission loader has shown the stay
        return nullptr;
    // The admission as this form saves it (the seeded rows lack what the form writes), so that a save
    // without entries changes nothing; the clerk goes on with validation running.
    m_boxes.onBox = [](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text.startsWith(u"Save Data?"))
            return ui::Answer::Yes;
        return std::nullopt;
    };
    save();
    const bool settled = m_boxes.texts().endsWith(Saved);
    m_boxes.onBox = {};
    m_boxes.clear();
    if (!settled || !m_form)
        return nullptr;
    m_form->tmrValidate->start();
    return m_form;
}

frmAdmitPatient* tst_savecommand::reopen(const QString& hospNum, const QString& idNum)
{
    if (m_form)
        m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    m_form->show();
    return m_form;
}

void tst_savecommand::saveConfirmed()
{
    m_boxes.onBox = [](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text.startsWith(u"Save Data?"))
            return ui::Answer::Yes;
        return std::nullopt;
    };
    save();
    m_boxes.onBox = {};
}

void tst_savecommand::save(int index, const QString& password)
{
    m_boxes.passwords.push_back(password);
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_%1").arg(index)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_savecommand::typeRoom(const QString& room)
{
    // The admission's tab opens once the patient is told apart from those on file.
    m_form->CheckPatientMatch();
    m_form->EnableAdmTab();
    m_form->show();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form))
        return false;
    QLineEdit* box = m_form->txtRoom[0];
    box->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (!box->hasFocus()) {
        qWarning("the room box takes no focus");
        return false;
    }
    QTest::keyClicks(box, room);
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return true;
}

void tst_savecommand::typeAndTab(QLineEdit* box, const QString& text)
{
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void tst_savecommand::clickSave()
{
    m_boxes.passwords.push_back(kPassword);
    QTest::mouseClick(m_form->cmdOptions[0], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int tst_savecommand::masterRows() const
{
    return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt();
}

QString tst_savecommand::remarks() const
{
    return db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                      {m_login})
        .toString();
}

// ---------------------------------------------------------------- the room typed

void tst_savecommand::reservedRoomIsAskedAboutOnANewAdmission_data()
{
    QTest::addColumn<QString>("lastName"); // the reservation's
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("yes");
    QTest::newRow("reserved for her, Yes") << "CRUZ"
                                           << "ANA" << true;
    QTest::newRow("reserved for her, No") << "CRUZ"
                                          << "ANA" << false;
    QTest::newRow("reserved for another, Yes") << "TORRES"
                                               << "MIGUEL" << true;
    QTest::newRow("reserved for another, No") << "TORRES"
                                              << "MIGUEL" << false;
}

// A new admission's room box asks about the room's open reservation, whoever it is for: Yes takes the
// room and the save revokes the reservation with the bed it takes (asked once: the save's own room
// check does not ask again); No refuses the room, and the reservation stays open.
void tst_savecommand::reservedRoomIsAskedAboutOnANewAdmission()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(bool, yes);
    seed::room(db(), QStringLiteral("205"), QStringLiteral("NS2"), QStringLiteral("PRV"), 2);
    const QString number =
        seed::reservation(db(), QStringLiteral("205"), {.lastName = lastName, .firstName = firstName});
    QVERIFY(openNewPatient());
    m_boxes.answers.push_back(yes ? ui::Answer::Yes : ui::Answer::No);
    QVERIFY(typeRoom(QStringLiteral("205")));
    const QString asked = modAdmitPatient::PatientCheckText::RoomReserved(firstName, lastName);
    QCOMPARE(m_boxes.texts(), QStringList{asked});
    QCOMPARE(m_form->txtRoom[0]->text(), yes ? QStringLiteral("205") : QString());
    // Nothing is written until the save.
    const QString status = QStringLiteral("SELECT COALESCE(ReservationStatus, '') FROM Patient_Data.tbAdmWaitingList "
                                          "WHERE ReservationNum = ?");
    QCOMPARE(db::scalar(db(), status, {number}).toString(), QString());

    clickSave();
    QCOMPARE(m_boxes.texts(), (QStringList{asked, Saved}));
    QCOMPARE(m_boxes.depths, std::vector<int>(m_boxes.shown.size(), 0));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COALESCE(RoomID, '') FROM Patient_Data.tbPatient")).toString(),
             yes ? QStringLiteral("205") : QString());
    QCOMPARE(db::scalar(db(), status, {number}).toString(), yes ? QStringLiteral("Revoked") : QString());
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '205'")).toInt(),
             yes ? 1 : 2);
}

void tst_savecommand::bedKindIsTheClerksAnswerWhateverThePeriodicCheck_data()
{
    QTest::addColumn<int>("beds");        // of room 107, at 3,500
    QTest::addColumn<int>("occupants");   // admitted before
    QTest::addColumn<bool>("reserved");   // for MIGUEL TORRES
    QTest::addColumn<bool>("sharing");    // IsAllowAdmitOnOccupiedRoom
    QTest::addColumn<bool>("byHand");     // the clerk then clicks "Additional Bed"
    QTest::addColumn<bool>("additional"); // the bed option and what the save stores
    QTest::addColumn<QString>("rate");    // shown and stored
    QTest::addColumn<int>("bedsLeft");
    QTest::addColumn<int>("additionalBeds");
    QTest::newRow("a free private room, reserved, Yes: a regular bed")
        << 1 << 0 << true << false << false << false << "3500" << 0 << 0;
    QTest::newRow("a semi-private room with one bed free, reserved, Yes: a regular bed")
        << 2 << 1 << true << false << false << false << "3500" << 0 << 0;
    QTest::newRow("an occupied room, Yes: an additional bed")
        << 1 << 1 << false << true << false << true << "1750" << 0 << 1;
    QTest::newRow("a free room, an additional bed chosen by hand")
        << 1 << 0 << false << false << true << true << "1750" << 1 << 1;
}

// The room box's bed option is the answer the clerk gave to its own questions, whenever the form's
// periodic check comes: a tick that comes while a question is open is skipped, and none writes
// anything the room check or the save reads. The save stores the bed option shown, at its rate, and
// moves the counter of that kind.
void tst_savecommand::bedKindIsTheClerksAnswerWhateverThePeriodicCheck()
{
    QFETCH(int, beds);
    QFETCH(int, occupants);
    QFETCH(bool, reserved);
    QFETCH(bool, sharing);
    QFETCH(bool, byHand);
    QFETCH(bool, additional);
    QFETCH(QString, rate);
    QFETCH(int, bedsLeft);
    QFETCH(int, additionalBeds);
    const QString room = QStringLiteral("107");
    seed::room(db(), room, QStringLiteral("NS1"), beds == 1 ? QStringLiteral("PRV") : QStringLiteral("SPR"), beds,
               {.rate = 3500});
    for (int i = 0; i < occupants; ++i)
        seed::admit(db(), seed::patient(db(), {.lastName = "AQUINO", .firstName = "PEDRO"}), room);
    if (reserved)
        seed::reservation(db(), room);
    modAdmitPatient::IsAllowAdmitOnOccupiedRoom = sharing;
    modAdmitPatient::AdditionalRate = 0.5;
    QVERIFY(openNewPatient());
    const int questions = (occupants >= beds ? 1 : 0) + (reserved ? 1 : 0);
    for (int i = 0; i < questions; ++i)
        m_boxes.answers.push_back(ui::Answer::Yes);
    // The form's check comes while each question is open (a real box's event loop runs the timer).
    bool skipped = true;
    m_boxes.onBox = [&](const ui::Box&) -> std::optional<ui::Answer> {
        frmAdmitPatient::state().ValidatingByTimer = false;
        m_form->tmrValidate_Timer();
        skipped = skipped && !frmAdmitPatient::state().ValidatingByTimer;
        return std::nullopt;
    };
    QVERIFY(typeRoom(room));
    m_boxes.onBox = {};
    QCOMPARE(int(m_boxes.shown.size()), questions);
    QCOMPARE(m_form->txtRoom[0]->text(), room);
    if (byHand)
        QTest::mouseClick(m_form->optAdditionalBed[1], Qt::LeftButton);
    m_form->tmrValidate_Timer(); // and again once the clerk has answered
    QVERIFY(m_form->optAdditionalBed[additional ? 1 : 0]->isChecked());
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblRoomRate"))->text(), rate);

    clickSave();
    QCOMPARE(m_boxes.texts().mid(questions), QStringList{Saved});
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT p.BedKind, p.RoomRate FROM Patient_Data.tbPatient p "
                                                "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                                "WHERE m.LastName = 'CRUZ'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), additional ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(Money::fromDb(q.value(1))->toPlainText(), rate);
    q.finish();
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}).toInt(),
        bedsLeft);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
                 .toInt(),
             additionalBeds);
    // No tick ran while a question was open.
    QVERIFY(skipped);
}

void tst_savecommand::roomClosedToNewcomersIsRefusedAtItsBox_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("inactive") << "I";
    QTest::newRow("defective") << "D";
}

// A room closed to newcomers typed in the room box is refused in the room transfer's words, and the
// box keeps nothing of it.
void tst_savecommand::roomClosedToNewcomersIsRefusedAtItsBox()
{
    QFETCH(QString, status);
    seed::room(db(), QStringLiteral("114"), QStringLiteral("NS1"), QStringLiteral("PRV"), 4,
               {.remarks = QStringLiteral("CLOSED FOR RENOVATION")});
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ? WHERE RoomID = '114'"), {status});
    QVERIFY(openNewPatient());
    QVERIFY(typeRoom(QStringLiteral("114")));
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Room is currently deactivated.Kindly coordinate to House "
                                                         "Keeping department.")});
    QCOMPARE(m_boxes.shown.at(0).icon, ui::Icon::Information);
    QCOMPARE(m_form->txtRoom[0]->text(), QString());
    QCOMPARE(m_form->txtRoom[1]->text(), QString());
}

// The room is closed at another workstation after the room box took it, while the clerk types her
// password for the save: the save refuses it inside its transaction, after the rollback, and nothing
// is written.
void tst_savecommand::roomClosedAtAnotherWorkstationBeforeTheSave()
{
    seed::room(db(), QStringLiteral("205"), QStringLiteral("NS2"), QStringLiteral("PRV"), 2);
    QVERIFY(openNewPatient());
    QVERIFY(typeRoom(QStringLiteral("205")));
    QVERIFY(m_boxes.shown.empty());
    QCOMPARE(m_form->txtRoom[0]->text(), QStringLiteral("205"));
    const auto other = m_db->openAnother();
    m_boxes.onPassword = [&] {
        db::exec(other->database(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '205'"));
    };
    clickSave();
    m_boxes.onPassword = {};
    QCOMPARE(m_boxes.texts(),
             (QStringList{QStringLiteral("Room is currently deactivated.Kindly coordinate to House Keeping department. "
                                         "Room 205 was closed after it was chosen here. Nothing was saved; choose "
                                         "another room."),
                          admission::SaveText::UnableToSave}));
    QCOMPARE(m_boxes.depths, std::vector<int>(m_boxes.shown.size(), 0));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 0);
    QCOMPARE(masterRows(), 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '205'")).toInt(),
             2);
    QCOMPARE(db::transactionDepth(db()), 0);
}

void tst_savecommand::roomChangedSinceItsCheckIsCheckedAgain_data()
{
    QTest::addColumn<int>("beds");        // of room 107, at 3,500
    QTest::addColumn<int>("occupants");   // when the room is typed
    QTest::addColumn<bool>("byHand");     // the clerk then clicks "Additional Bed"
    QTest::addColumn<bool>("discharge");  // while she types her password, another desk discharges an
                                          // occupant (else admits one)
    QTest::addColumn<QString>("refusal"); // "" none: saved at the first Save
    QTest::addColumn<bool>("additional"); // the bed option saved
    QTest::addColumn<QString>("rate");    // shown then, and stored
    QTest::addColumn<int>("bedsLeft");    // 107's counters at the end
    QTest::addColumn<int>("additionalBeds");
    const QString room = QStringLiteral("107");
    QTest::newRow("found full, its occupant discharged: a regular bed")
        << 1 << 1 << false << true << Build_File::RoomLedger::RoomFreedMeanwhileText(room) << false << "3500" << 0 << 0;
    QTest::newRow("found free, its bed taken: asked, an additional bed")
        << 1 << 0 << false << false << Build_File::RoomLedger::RoomFilledMeanwhileText(room) << true << "1750" << 0
        << 1;
    QTest::newRow("an additional bed chosen by hand with a bed free, that bed taken: as chosen")
        << 2 << 1 << true << false << QString() << true << "1750" << 0 << 1;
}

// Another desk discharges the occupant of the room after the clerk agreed to an additional bed (or takes
// its free bed after the room was found with one) while she types her password for the save: the save
// refuses after its rollback with the room's state now, writes nothing, and the room box checks the room
// again at once (asking again when it is full now); her next Save stores the bed that check gave, at its
// rate. An additional bed she chose by hand in a room with a bed free is hers, and saved as one.
void tst_savecommand::roomChangedSinceItsCheckIsCheckedAgain()
{
    QFETCH(int, beds);
    QFETCH(int, occupants);
    QFETCH(bool, byHand);
    QFETCH(bool, discharge);
    QFETCH(QString, refusal);
    QFETCH(bool, additional);
    QFETCH(QString, rate);
    QFETCH(int, bedsLeft);
    QFETCH(int, additionalBeds);
    const QString room = QStringLiteral("107");
    seed::room(db(), room, QStringLiteral("NS1"), beds == 1 ? QStringLiteral("PRV") : QStringLiteral("SPR"), beds,
               {.rate = 3500});
    QStringList stays;
    for (int i = 0; i < occupants; ++i)
        stays << seed::admit(db(), seed::patient(db(), {.lastName = "AQUINO", .firstName = "PEDRO"}), room);
    modAdmitPatient::IsAllowAdmitOnOccupiedRoom = true;
    modAdmitPatient::AdditionalRate = 0.5;
    QVERIFY(openNewPatient());
    const bool full = occupants >= beds;
    if (full)
        m_boxes.answers.push_back(ui::Answer::Yes); // sharing the full room
    QVERIFY(typeRoom(room));
    QCOMPARE(int(m_boxes.shown.size()), full ? 1 : 0);
    if (byHand)
        QTest::mouseClick(m_form->optAdditionalBed[1], Qt::LeftButton);
    m_boxes.clear();

    const auto other = m_db->openAnother();
    m_boxes.onPassword = [&] {
        if (discharge)
            seed::discharge(other->database(), stays.first());
        else
            seed::admit(other->database(), seed::patient(other->database(), {.lastName = "LIM", .firstName = "ROSA"}),
                        room);
    };
    if (!refusal.isEmpty() && additional) {
        m_boxes.answers.push_back(ui::Answer::OK);  // the refusal read
        m_boxes.answers.push_back(ui::Answer::Yes); // the room checked again is full: shared
    }
    clickSave();
    m_boxes.onPassword = {};
    if (!refusal.isEmpty()) {
        QStringList told{refusal};
        if (additional) {
            const Patient_Data::RoomOccupant o = Patient_Data::sp_Adm_GetRoomStatus(db(), room).value(0);
            told << modAdmitPatient::PatientCheckText::RoomOccupiedAsk(o.patientName, o.idNum);
        }
        QCOMPARE(m_boxes.texts(), told);
        QCOMPARE(m_boxes.depths, std::vector<int>(m_boxes.shown.size(), 0));
        QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE LastName = 'CRUZ'"))
                     .toInt(),
                 0);
        QCOMPARE(db::transactionDepth(db()), 0);
        QVERIFY(m_form);
        // The bed and rate the room's check gave now, shown before the clerk saves again.
        QCOMPARE(m_form->txtRoom[0]->text(), room);
        QVERIFY(m_form->optAdditionalBed[additional ? 1 : 0]->isChecked());
        QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblRoomRate"))->text(), rate);
        m_boxes.clear();
        clickSave();
    }
    QCOMPARE(m_boxes.texts(), QStringList{Saved});
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT p.BedKind, p.RoomRate FROM Patient_Data.tbPatient p "
                                                "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                                "WHERE m.LastName = 'CRUZ'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), additional ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(Money::fromDb(q.value(1))->toPlainText(), rate);
    QVERIFY(!q.next());
    q.finish();
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}).toInt(),
        bedsLeft);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
                 .toInt(),
             additionalBeds);
}

// ---------------------------------------------------------------- the command

void tst_savecommand::newAdmissionEndToEnd()
{
    QVERIFY(openNewPatient());
    save();

    // The master record, its hospital number drawn in the save.
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT HospNum, LastName, FirstName, Sex, CreatedBy, EditStamp "
                                                "FROM Patient_Data.tbMaster"));
    QVERIFY(q.next());
    const QString hospNum = q.value(0).toString();
    QCOMPARE(hospNum, QStringLiteral("000001"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("CRUZ"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("ANA"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("F"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("1001"));
    QCOMPARE(q.value(5).toInt(), 1);
    QVERIFY(!q.next());

    // The admission, under the number the writer drew.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                        {QStringLiteral("00000001")})
                 .toString(),
             hospNum);

    // One box, after the commit; the remark; the list; the form gone.
    QCOMPARE(m_boxes.texts(), QStringList{Saved});
    QCOMPARE(m_boxes.shown[0].icon, ui::Icon::Information);
    QCOMPARE(m_boxes.depths, (std::vector<int>{0}));
    QCOMPARE(remarks(), QStringLiteral("LogIn:000001 Admitted; "));
    QCOMPARE(m_listLoads, (QList<QStringList>{{"ADD", "N", "1"}}));
    QVERIFY(!m_form);
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

// While the clerk reads "Save Data? …", another workstation saves: it is not held up (no lock is taken
// yet), and when it saved this very admission the clerk's Yes is refused by the edit stamp.
void tst_savecommand::anotherWorkstationSavesWhileTheChangesAreAsked()
{
    QString hospNum;
    QString idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    auto other = m_db->openAnother();
    other->setLockTimeoutMs(200); // a lock held here would fail it at once
    bool otherSaved = false;
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (!b.text.startsWith(u"Save Data?"))
            return std::nullopt;
        db::Transaction tx(other->database());
        db::exec(other->database(),
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET EditDate = ?, EditBy = '1002' WHERE IDNum = ?"),
                 {db::toDb(QDateTime(QDate(2026, 12, 13), QTime(11, 0))), idNum});
        tx.commit();
        otherSaved = true;
        return ui::Answer::Yes;
    };
    save();
    QVERIFY(otherSaved);
    QVERIFY2(m_boxes.texts().join(u'|').contains(QStringLiteral("after it was opened here. Nothing was saved")),
             qPrintable(m_boxes.texts().join(u'|')));
    // The refusal, like every box of the save, comes with no transaction open.
    QCOMPARE(m_boxes.depths, std::vector<int>(m_boxes.shown.size(), 0));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("LUNA"));
    QCOMPARE(db::transactionDepth(db()), 0);
}

// The clerk asks for a control number the draw cannot give: the record is saved without one, and the
// clerk is told once, after the commit, not from inside the transaction (where the other workstations'
// saves would wait on the box) nor again for the run that finds the changes.
void tst_savecommand::aControlNumberThatCannotBeDrawnIsToldAfterTheCommit()
{
    QString hospNum;
    QVERIFY(openEdit(&hospNum));
    modAdmitPatient::NumberProcedures().fileNum = [](const QSqlDatabase& on) -> QVariant {
        db::exec(on, QStringLiteral("SELECT no_such_column FROM Patient_Data.tbAdmLastNumber"));
        return QStringLiteral("never");
    };
    auto restored = qScopeGuard([] { modAdmitPatient::ResetNumberProcedures(); });
    auto* fileNumber = m_form->findChild<QCheckBox*>(QStringLiteral("chkFileNum"));
    QVERIFY(fileNumber && !fileNumber->isChecked());
    QTest::mouseClick(fileNumber, Qt::LeftButton, {}, QPoint(2, fileNumber->height() / 2));
    QVERIFY(fileNumber->isChecked());
    save();

    QCOMPARE(m_boxes.texts(), (QStringList{QStringLiteral("Unable to assign a new Control Number"), Saved}));
    QCOMPARE(m_boxes.shown[0].icon, ui::Icon::Critical);
    QCOMPARE(m_boxes.depths, (std::vector<int>{0, 0}));
    QVERIFY(db::trimmedText(db::scalar(db(), QStringLiteral("SELECT FileNum FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                       {hospNum}))
                .isEmpty());
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

void tst_savecommand::editSave_data()
{
    QTest::addColumn<QString>("middleName"); // typed before the save
    QTest::addColumn<bool>("confirm");       // the answer to the change text
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("stored"); // the middle name afterwards
    QTest::addColumn<bool>("saved");
    const QString change = admission::SaveText::ConfirmChanges(QStringLiteral("MiddleName from `LUNA` to `SOL`\r\n"));
    QTest::newRow("no change: no question") << "LUNA" << false << QStringList{Saved} << "LUNA" << true;
    QTest::newRow("changes confirmed") << "SOL" << true << QStringList{change, Saved} << "SOL" << true;
    QTest::newRow("changes refused") << "SOL" << false << QStringList{change, admission::SaveText::SaveCancelled}
                                     << "LUNA" << false;
}

void tst_savecommand::editSave()
{
    QFETCH(QString, middleName);
    QFETCH(bool, confirm);
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    QFETCH(bool, saved);
    QString hospNum;
    QVERIFY(openEdit(&hospNum));
    const QString remarksBefore = remarks();
    m_form->txtPatientName[2]->setText(middleName);
    m_boxes.answers = {confirm ? ui::Answer::Yes : ui::Answer::No};
    save();

    QCOMPARE(m_boxes.texts(), boxes);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(), stored);
    QCOMPARE(remarks(), remarksBefore + (saved ? hospNum + QStringLiteral(" information was Updated; ") : QString()));
    // No box waits inside the transaction: the change text is asked before it, with the polls standing
    // still; the edit is written afterwards, on a database that no other workstation waited for.
    for (size_t i = 0; i < m_boxes.shown.size(); ++i) {
        const bool confirmation = m_boxes.shown[i].text.startsWith(u"Save Data?");
        QCOMPARE(m_boxes.depths[i], 0);
        QCOMPARE(m_boxes.pollsPaused[i], confirmation);
        if (confirmation)
            QCOMPARE(m_boxes.shown[i].buttons, ui::Buttons::YesNo);
    }
    QVERIFY(!polls::isPaused(polls::Poll::Communication));
    // An edit stays open; validation runs again only after a save that did not complete.
    QVERIFY(m_form);
    QCOMPARE(m_form->tmrValidate->isActive(), !saved);
    QCOMPARE(m_listLoads.size(), 0);
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

// The Edit right is taken from the clerk while her edit is open: the save is refused with the
// program's one refusal, before anything is asked or written, and the form stays open.
void tst_savecommand::editSaveNeedsTheEditRightStill()
{
    QVERIFY(openEdit());
    const QString remarksBefore = remarks();
    m_form->txtPatientName[2]->setText(QStringLiteral("DIZON"));
    Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1001"), QStringLiteral("|1"), QStringLiteral("2001"));
    saveConfirmed();
    QCOMPARE(m_boxes.texts(), QStringList{workrights::RefusalText(workrights::Work::EditAdmission)});
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("LUNA"));
    QCOMPARE(remarks(), remarksBefore);
    QVERIFY(m_form);
}

// Until the admission loader fills the form, an edit would write empty boxes over the stored stay:
// the save refuses before it asks for anything, and nothing changes. Here the admission could not be
// read when the form opened (its query failed).
void tst_savecommand::editWhoseStayIsNotShownIsNotSaved()
{
    const QString h = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, {.rate = 900});
    const QString i = seed::admit(db(), h, QStringLiteral("212"));
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME TO tbPatientAway"));
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(h, i));
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatientAway RENAME TO tbPatient"));
    QVERIFY(m_form);
    m_form->Timer1_Timer();
    QVERIFY(!frmAdmitPatient::state().AdmissionRowShown);
    m_boxes.clear();
    const QString roomBefore =
        db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {i}).toString();
    m_form->txtPatientName[2]->setText(QStringLiteral("CRUZ"));
    save();
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("This admission's stay (room, doctors, plan) is not shown on "
                                                         "the form, so saving it would empty what is stored. Nothing "
                                                         "was saved.")});
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {i}).toString(),
        roomBefore);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster WHERE HospNum = ?"), {h})
                 .toString(),
             QStringLiteral("LUNA"));
    QVERIFY(m_form);
}

void tst_savecommand::aRoomingInNewbornsServiceEditedTakesABedOfTheRoom_data()
{
    QTest::addColumn<bool>("full"); // another adult shares the mother's room of two beds
    QTest::newRow("a bed left: a regular bed") << false;
    QTest::newRow("the room full: shared, an additional bed") << true;
}

// A newborn rooming in beside its mother, its service changed on its form: leaving the service box unticks
// Rooming-In and says so, and the room is checked as for any patient (a full room asked about and shared on
// an additional bed). The save stores it on that bed; two adults admitted since never put the room over its
// beds.
void tst_savecommand::aRoomingInNewbornsServiceEditedTakesABedOfTheRoom()
{
    QFETCH(bool, full);
    const QString room = QStringLiteral("212");
    const auto [babyHosp, baby] = seedRoomingInNewborn(room, QStringLiteral("NS2"));
    if (full)
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}), room);
    modAdmitPatient::IsAllowAdmitOnOccupiedRoom = true;
    const auto restore = qScopeGuard([] { modAdmitPatient::IsAllowAdmitOnOccupiedRoom = false; });
    QVERIFY(openEditOf(babyHosp, baby));
    auto* roomingIn = m_form->findChild<QCheckBox*>(QStringLiteral("chkRoomingIn"));
    QVERIFY(roomingIn->isChecked());

    m_boxes.onBox = [](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text.startsWith(u"Warning! The room is already occupied by "))
            return ui::Answer::Yes; // a full room is shared with its occupants
        return std::nullopt;
    };
    typeAndTab(m_form->txtService[0], QStringLiteral("MED"));
    m_boxes.onBox = {};
    const QStringList told = m_boxes.texts();
    QVERIFY2(told.size() == (full ? 2 : 1), qPrintable(told.join(u'|')));
    QCOMPARE(told.at(0), Build_File::RoomLedger::RoomingInUntickedText(room, false));
    QCOMPARE(m_boxes.shown.front().icon, ui::Icon::Information);
    if (full)
        QVERIFY2(told.at(1).startsWith(QStringLiteral("Warning! The room is already occupied by ")) &&
                     told.at(1).endsWith(QStringLiteral("Do you want to continue?")),
                 qPrintable(told.at(1)));
    QVERIFY(!roomingIn->isChecked());
    QCOMPARE(m_form->txtRoom[0]->text(), room);
    QVERIFY(m_form->optAdditionalBed[full ? 1 : 0]->isChecked());
    QVERIFY(m_form->optAdditionalBed[1]->isEnabled());

    m_boxes.clear();
    saveConfirmed();
    QVERIFY2(m_boxes.texts().endsWith(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT ServiceID, \"room-in\", BedKind, RoomID FROM Patient_Data.tbPatient "
                                          "WHERE IDNum = ?"),
                           {baby});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("MED"));
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toString(), full ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(q.value(3).toString().trimmed(), room);
    q.finish();

    for (const char* name : {"DIZON", "LIM"}) {
        try {
            seed::admit(db(), seed::patient(db(), {.lastName = name, .firstName = "LUIS"}), room);
        } catch (const std::exception&) {
            // no bed left
        }
    }
    QVERIFY2(nonNewbornsOverBeds(db(), room).isEmpty(), qPrintable(nonNewbornsOverBeds(db(), room)));
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

// A mother moved to another room by editing her room on the admission form: after the save, the form names
// her baby left rooming in, in the room she left, as the transfer does; no transaction is open meanwhile.
void tst_savecommand::aMotherMovedByHerRoomNamesHerBabiesLeftRoomingIn()
{
    const QString room = QStringLiteral("212");
    const QString moved = QStringLiteral("215");
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::room(db(), room, QStringLiteral("NS2"), QStringLiteral("WRD"), 2, {.rate = 900});
    seed::room(db(), moved, QStringLiteral("NS2"), QStringLiteral("WRD"), 2, {.rate = 900});
    const QString motherHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA", .sex = "F"});
    const QString mother = seed::admit(db(), motherHosp, room);
    const QString baby = seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "BABY BOY"}), room,
                                     {.service = "13", .motherIDNum = mother, .roomingIn = true});
    QVERIFY(openEditOf(motherHosp, mother));

    typeAndTab(m_form->txtRoom[0], moved);
    QVERIFY2(m_boxes.texts().isEmpty(), qPrintable(m_boxes.texts().join(u'|')));
    saveConfirmed();

    const QString named = QStringLiteral("The newborn SANTOS, BABY BOY (%1) stays rooming in, in a bassinet of room "
                                         "%2. Transfer or discharge the baby as a patient of its own.")
                              .arg(baby, room);
    QVERIFY2(m_boxes.texts().contains(named), qPrintable(m_boxes.texts().join(u'|')));
    QVERIFY(m_boxes.texts().endsWith(Saved));
    for (size_t i = 0; i < m_boxes.shown.size(); ++i)
        QCOMPARE(m_boxes.depths[i], 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {mother})
                 .toString()
                 .trimmed(),
             moved);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT \"room-in\" FROM Patient_Data.tbPatient WHERE IDNum = ?"), {baby})
                 .toInt(),
             1);
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
}

// A newborn rooming in beside its mother in room 403, its service changed to MED (Rooming-In unticked, as
// the form says) and Rooming-In ticked again by hand: the save says once that only a newborn rooms in,
// naming the service, and ends there, without the failed-save box; nothing is written.
void tst_savecommand::roomingInTickedAgainUnderAnotherServiceIsRefusedOnce()
{
    const QString room = QStringLiteral("403");
    const auto [babyHosp, baby] = seedRoomingInNewborn(room, QStringLiteral("NS4"));
    QVERIFY(openEditOf(babyHosp, baby));
    auto* roomingIn = m_form->findChild<QCheckBox*>(QStringLiteral("chkRoomingIn"));
    typeAndTab(m_form->txtService[0], QStringLiteral("MED"));
    QCOMPARE(m_boxes.texts(), QStringList{Build_File::RoomLedger::RoomingInUntickedText(room, false)});
    QVERIFY(!roomingIn->isChecked());
    QVERIFY(roomingIn->isVisible());
    QTest::mouseClick(roomingIn, Qt::LeftButton);
    QVERIFY(roomingIn->isChecked());
    m_boxes.clear();
    save();

    QCOMPARE(m_boxes.texts(), QStringList{Build_File::RoomLedger::NotANewbornRefusedText(QStringLiteral("MED"))});
    QVERIFY(m_boxes.texts().front().contains(QStringLiteral("service MED")));
    QCOMPARE(m_boxes.depths, std::vector<int>{0});
    QSqlQuery q = db::exec(
        db(), QStringLiteral("SELECT ServiceID, \"room-in\" FROM Patient_Data.tbPatient WHERE IDNum = ?"), {baby});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("13"));
    QCOMPARE(q.value(1).toInt(), 1);
    q.finish();
    QVERIFY(m_form);
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

void tst_savecommand::openNurseRequestsRefuseTheRenumberingOnce_data()
{
    QTest::addColumn<bool>("whileAsked"); // the request is filed while "Update Patient's IDNum?" is open
    QTest::addColumn<QVariant>("status"); // the request's RecordStatus
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("a request open before the save") << false << null;
    QTest::newRow("a request filed while the renumbering is asked") << true << null;
    QTest::newRow("a request of empty status") << false << QVariant(QStringLiteral(""));
    QTest::newRow("a request of a blank status") << false << QVariant(QStringLiteral("   "));
}

// An edited newborn whose well/sick tag changed while newborn numbers are in use, with a nurse request of
// its admission open: the save names the admission's pending requests once and ends there, without the
// failed-save box; the admission keeps its number.
void tst_savecommand::openNurseRequestsRefuseTheRenumberingOnce()
{
    QFETCH(bool, whileAsked);
    QFETCH(QVariant, status);
    const std::optional<QString> recordStatus =
        status.isNull() ? std::nullopt : std::optional<QString>(status.toString());
    modAdmitPatient::isAllowNewbornID = true;
    const auto restore = qScopeGuard([] { modAdmitPatient::isAllowNewbornID = false; });
    QString idNum;
    QVERIFY(openEditMadeWellBaby(&idNum));
    if (!whileAsked)
        seed::nurseCommunication(db(), idNum, recordStatus);
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text != admission::SaveText::UpdateIDNum)
            return std::nullopt;
        seed::nurseCommunication(db(), idNum, recordStatus); // the nurse's station files it meanwhile
        return ui::Answer::Yes;
    };
    save();

    QStringList expected;
    if (whileAsked)
        expected << admission::SaveText::UpdateIDNum;
    expected << admission::SaveText::PendingRequests(idNum);
    QCOMPARE(m_boxes.texts(), expected);
    QCOMPARE(m_boxes.depths, std::vector<int>(expected.size(), 0));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                 .toInt(),
             1);
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), idNum);
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

void tst_savecommand::anEditKeepsTheTimeOfBirth_data()
{
    QTest::addColumn<QString>("who");   // "newborn" (service 13, rooming in), "adult" (service MED)
    QTest::addColumn<QString>("typed"); // the birth date typed; "" types the service MED instead
    QTest::addColumn<QDateTime>("stored");
    const QDateTime born(QDate(2025, 12, 17), QTime(15, 48));
    QTest::newRow("a newborn's service changed: the time of birth stays") << "newborn" << "" << born;
    QTest::newRow("an adult's birth date changed: the date alone")
        << "adult" << "02201980" << QDateTime(QDate(1980, 2, 20), QTime(0, 0));
}

// The birth date as stored with its time: an edit that leaves the date keeps the time whatever the
// service, and lists no BirthDate line; a date the clerk changes under another service than the
// newborn's is written alone.
void tst_savecommand::anEditKeepsTheTimeOfBirth()
{
    QFETCH(QString, who);
    QFETCH(QString, typed);
    QFETCH(QDateTime, stored);
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    const QString room = QStringLiteral("403");
    seed::room(db(), room, QStringLiteral("NS4"), QStringLiteral("WRD"), 2, {.rate = 900});
    QString hospNum;
    QString idNum;
    QDateTime before;
    if (who == u"newborn") {
        const QString mother =
            seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA", .sex = "F"}), room);
        hospNum =
            seed::patient(db(), {.lastName = "SANTOS", .firstName = "BABY BOY", .birthDate = QDate(2025, 12, 17)});
        idNum = seed::admit(db(), hospNum, room, {.service = "13", .motherIDNum = mother, .roomingIn = true});
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 1 WHERE IDNum = ?"), {idNum});
        before = QDateTime(QDate(2025, 12, 17), QTime(15, 48));
    } else {
        hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .birthDate = QDate(1980, 1, 15)});
        idNum = seed::admit(db(), hospNum, room, {.service = "MED"});
        before = QDateTime(QDate(1980, 1, 15), QTime(10, 30));
    }
    const QString birthDate = QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?");
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
             {db::toDb(before), hospNum});
    QVERIFY(openEditOf(hospNum, idNum));
    QCOMPARE(db::fromDb(db::scalar(db(), birthDate, {hospNum})), before);
    if (who == u"newborn")
        QCOMPARE(m_form->findChild<QTimeEdit*>(QStringLiteral("BirthTime"))->time(), QTime(15, 48));

    if (!typed.isEmpty())
        typeAndTab(m_form->findChild<QLineEdit*>(QStringLiteral("txtBirthDate")), typed);
    else
        typeAndTab(m_form->txtService[0], QStringLiteral("MED"));
    QString changes;
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (!b.text.startsWith(u"Save Data?"))
            return std::nullopt;
        changes = b.text;
        return ui::Answer::Yes;
    };
    m_boxes.clear();
    save();
    m_boxes.onBox = {};

    QVERIFY2(m_boxes.texts().endsWith(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QVERIFY2(!changes.isEmpty(), "no change listed");
    QCOMPARE(changes.contains(QStringLiteral("BirthDate from ")), !typed.isEmpty());
    QCOMPARE(db::fromDb(db::scalar(db(), birthDate, {hospNum})), stored);
}

// The form saves the next time from the rows it wrote, not from those it first read.
void tst_savecommand::secondSaveOfAnEditWritesOverItsOwnSave()
{
    QVERIFY(openEdit());
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    m_boxes.answers = {ui::Answer::Yes};
    save();
    m_form->txtPatientName[2]->setText(QStringLiteral("LUZ"));
    m_boxes.answers = {ui::Answer::Yes};
    save();
    QCOMPARE(m_boxes.texts().last(), Saved);
    QCOMPARE(m_boxes.texts().size(), 4);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("LUZ"));
}

void tst_savecommand::userRecheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("shown");
    // The password box says a wrong password itself (Cancel taken); the form adds nothing.
    QTest::newRow("wrong password") << "not-my-password" << QStringList{user::PasswordNotCorrectText()};
    QTest::newRow("password box cancelled") << QString() << QStringList();
}

void tst_savecommand::userRecheck()
{
    QFETCH(QString, password);
    QFETCH(QStringList, shown);
    QVERIFY(openNewPatient());
    if (password.isNull())
        QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0"))); // no answer queued: the box is cancelled
    else
        save(0, password);
    QCOMPARE(m_boxes.texts(), shown);
    if (!shown.isEmpty())
        QCOMPARE(m_boxes.shown.front().buttons, ui::Buttons::RetryCancel);
    QCOMPARE(masterRows(), 0);
    QCOMPARE(remarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_form);
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("NEW"));
    QVERIFY(m_form->tmrValidate->isActive());
    // Nothing was drawn: the next patient still gets the first number.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber")).toInt(), 0);
}

void tst_savecommand::supervisor_data()
{
    QTest::addColumn<bool>("asked"); // IsAllowSupervisorConfirmation
    QTest::addColumn<QList<QPair<QString, QString>>>("tries");
    QTest::addColumn<int>("refusals"); // "Unauthorized User! ..." boxes
    QTest::addColumn<bool>("saved");
    using Tries = QList<QPair<QString, QString>>;
    QTest::newRow("not asked") << false << Tries{} << 0 << true;
    QTest::newRow("supervisor accepted") << true << Tries{{" 2001 ", "super2026"}} << 0 << true;
    QTest::newRow("wrong password, then the right one")
        << true << Tries{{"2001", "guess"}, {"2001", "super2026"}} << 1 << true;
    QTest::newRow("a clerk who is no supervisor") << true << Tries{{"1001", kPassword}} << 1 << false;
    QTest::newRow("cancelled") << true << Tries{} << 0 << false;
}

void tst_savecommand::supervisor()
{
    QFETCH(bool, asked);
    using Tries = QList<QPair<QString, QString>>;
    QFETCH(Tries, tries);
    QFETCH(int, refusals);
    QFETCH(bool, saved);
    QVERIFY(openEdit());
    modAdmitPatient::IsAllowSupervisorConfirmation = asked;
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    m_boxes.onBox = [](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text.startsWith(u"Save Data?"))
            return ui::Answer::Yes;
        return std::nullopt;
    };
    if (asked)
        answerSupervisor(tries);
    save();

    const QString refused = QStringLiteral("Unauthorized User! Please Check UserName and Password!");
    QCOMPARE(m_boxes.texts().count(refused), refusals);
    for (const ui::Box& b : m_boxes.shown)
        if (b.text == refused) {
            QCOMPARE(b.title, QStringLiteral("Message"));
            QCOMPARE(b.icon, ui::Icon::Information);
        }
    QVERIFY2(m_boxes.texts().contains(Saved) == saved, qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             saved ? QStringLiteral("SOL") : QStringLiteral("LUNA"));
    if (!saved) // refused without a word of its own, and the clerk works on
        QVERIFY(m_form->tmrValidate->isActive());
}

void tst_savecommand::membershipDefaults_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("savedCode");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("empty") << ""
                           << ""
                           << "NN"
                           << "NON-PHIC";
    QTest::newRow("blanks stay") << "  "
                                 << " "
                                 << "  "
                                 << " ";
    QTest::newRow("a member") << "M"
                              << "MEMBER"
                              << "M"
                              << "MEMBER";
}

void tst_savecommand::membershipDefaults()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, savedCode);
    QFETCH(QString, savedName);
    QVERIFY(openEdit());
    m_form->txtMedicareType[0]->setText(code);
    m_form->txtMedicareType[1]->setText(name);
    m_boxes.onBox = [](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text.startsWith(u"Save Data?")) // the admission's membership changed
            return ui::Answer::Yes;
        return std::nullopt;
    };
    save();
    QCOMPARE(m_boxes.texts().last(), Saved);
    QCOMPARE(m_form->txtMedicareType[0]->text(), savedCode);
    QCOMPARE(m_form->txtMedicareType[1]->text(), savedName);
}

void tst_savecommand::questionsComeBeforeTheTransaction_data()
{
    QTest::addColumn<QString>("case_"); // "renumber", "linked visit"
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("told"); // after the commit
    using A = QList<ui::Answer>;
    using admission::SaveText::BillConsolidated;
    using admission::SaveText::ConsolidateBill;
    using admission::SaveText::ConsolidateCF4;
    using admission::SaveText::DischargeOutPatient;
    using admission::SaveText::UpdateIDNum;
    using admission::SaveText::VitalSignsFromOPD;
    QTest::newRow("renumber: yes") << "renumber" << A{ui::Answer::Yes} << QStringList{UpdateIDNum} << QStringList{Saved};
    QTest::newRow("renumber: no") << "renumber" << A{ui::Answer::No} << QStringList{UpdateIDNum} << QStringList{Saved};
    QTest::newRow("renumber: newborn numbers not in use") << "renumber off" << A{} << QStringList{} << QStringList{Saved};
    QTest::newRow("linked visit, discharged and consolidated")
        << "linked visit" << A{ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes, ui::Answer::No}
        << QStringList{VitalSignsFromOPD, DischargeOutPatient, ConsolidateBill, ConsolidateCF4}
        << QStringList{BillConsolidated, Saved};
    QTest::newRow("linked visit, not discharged: nothing about consolidation")
        << "linked visit" << A{ui::Answer::No, ui::Answer::No} << QStringList{VitalSignsFromOPD, DischargeOutPatient}
        << QStringList{Saved};
}

void tst_savecommand::questionsComeBeforeTheTransaction()
{
    QFETCH(QString, case_);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, told);
    if (case_.startsWith(u"renumber")) {
        modAdmitPatient::isAllowNewbornID = case_ == u"renumber";
        QVERIFY(openEdit());
        frmAdmitPatient::state().StoredWellBabyTag = QStringLiteral("Y");
        frmAdmitPatient::state().WellBabyTag = QStringLiteral("N");
        QCOMPARE(m_form->AdmissionWantsRenumberQuestion(), case_ == u"renumber");
    } else {
        QVERIFY(openNewPatient());
        seed::outPatientVisit(db(), QStringLiteral("OPD-3"), seed::patient(db(), {.lastName = "VISITOR"}));
        m_form->findChild<QLineEdit*>(QStringLiteral("txtOPDIDNum"))->setText(QStringLiteral("OPD-3"));
        frmAdmitPatient::state().OPDVisitLinked = true;
    }
    m_boxes.answers.assign(answers.cbegin(), answers.cend());
    save();

    // Each asked once, before the transaction; the writers ask nothing.
    const QStringList texts = m_boxes.texts();
    QCOMPARE(texts, questions + told);
    for (size_t i = 0; i < m_boxes.shown.size(); ++i) {
        QCOMPARE(m_boxes.depths[i], 0);
        if (i < size_t(questions.size()))
            QCOMPARE(m_boxes.shown[i].buttons, ui::Buttons::YesNo);
    }
}

void tst_savecommand::incompleteMasterRecordIsNotSaved()
{
    QVERIFY(openEdit());
    frmAdmitPatient::state().MasterLoadIncomplete = true;
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    save();
    QCOMPARE(m_boxes.texts(), QStringList{admission::SaveText::IncompleteMasterRecord});
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("LUNA"));
    QCOMPARE(m_boxes.passwords.size(), size_t(1)); // refused before the password was asked
}

void tst_savecommand::aCodeTheRulesReadIsCheckedBeforeThem_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("added"); // after what the box holds, as a paste leaves it
    QTest::addColumn<QString>("message");
    const QString unsearchable = QStringLiteral(" holds a character that cannot be searched for.");
    QTest::newRow("a NUL after the room") << "txtRoom_0" << QString(QChar(0)) << "Room" + unsearchable;
    QTest::newRow("a NUL after the first doctor") << "txtDoctor_0" << QString(QChar(0)) << "Attending 1" + unsearchable;
    QTest::newRow("U+FFFF after the membership")
        << "txtMedicareType_0" << QString(QChar(0xFFFF)) << "Membership" + unsearchable;
}

// A code box left holding what the database cannot look for as it is (its look-up refused it, and the
// clerk clicked Save): the save's run of the rules refuses it at its box before any rule reads it, so
// the clerk is told which box, never "Application Error", and nothing is written.
void tst_savecommand::aCodeTheRulesReadIsCheckedBeforeThem()
{
    QFETCH(QString, box);
    QFETCH(QString, added);
    QFETCH(QString, message);
    QVERIFY(openEdit());
    const auto audit = [this] {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")).toInt();
    };
    const int audited = audit();
    const QString logged = remarks();
    auto* code = m_form->findChild<QLineEdit*>(box);
    QVERIFY(code);
    code->setText(code->text() + added);
    save();
    QVERIFY2(!m_boxes.texts().isEmpty() && m_boxes.texts().constFirst() == message,
             qPrintable(m_boxes.texts().join(u'|')));
    for (const ui::Box& b : m_boxes.shown)
        QVERIFY2(b.title != u"Application Error", qPrintable(b.text));
    QVERIFY(!m_boxes.texts().contains(Saved));
    QCOMPARE(audit(), audited);
    QCOMPARE(remarks(), logged);
    QCOMPARE(code->property("limitNote").toString(), message);
}

// The hospital requires the plan: a new admission with none chosen is refused with the check list's
// line, and nothing is written; the plan chosen is the plan stored, in the admission and the master
// record, and the form loads it back as it was saved.
void tst_savecommand::requiredPlanIsChosenBeforeTheSave()
{
    modAdmitPatient::RequiredHospitalizationPlan = true;
    QVERIFY(openNewPatient());
    save();
    QCOMPARE(m_boxes.texts().size(), 1);
    QVERIFY2(m_boxes.texts().constFirst().contains(QStringLiteral("Hospital Plan.")), qPrintable(m_boxes.texts()[0]));
    QCOMPARE(masterRows(), 0);
    QVERIFY(m_form);

    m_boxes.clear();
    m_form->optHospPlan[0]->setChecked(true);
    save();
    QCOMPARE(m_boxes.texts(), QStringList{Saved});
    const QString hospNum = db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster")).toString();
    const QString idNum = db::scalar(db(), QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient")).toString();
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT HospPlan FROM Patient_Data.tbPatient")).toString(),
             QStringLiteral("P"));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT HospPlan FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("P"));
    QVERIFY(reopen(hospNum, idNum));
    QVERIFY(m_form->optHospPlan[0]->isChecked());
}

// A plan stored empty shows no option (the form shows what is stored, and an edit that leaves it
// changes nothing); a plan then chosen is one change, listed once although two rows hold it.
void tst_savecommand::planStoredEmptyShowsNoneAndAChangeIsListedOnce()
{
    QVERIFY(openEdit());
    for (QRadioButton* o : m_form->optHospPlan)
        QVERIFY(!o->isChecked());
    m_form->optHospPlan[3]->click();
    saveConfirmed();
    QCOMPARE(m_boxes.texts().size(), 2);
    QCOMPARE(m_boxes.texts().constFirst().count(QStringLiteral("HospPlan from ``")), 1);
    QVERIFY(m_boxes.texts().constFirst().contains(QStringLiteral("HospPlan from `` to `O`\r\n")));
    QCOMPARE(m_boxes.texts().constLast(), Saved);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT HospPlan FROM Patient_Data.tbPatient")).toString(),
             QStringLiteral("O"));
}

// The claimant box is off for a stay that claims nothing, which empties the PhilHealth boxes once the
// form is open; the patient's own PIN and his member's number stay on his master record all the same.
void tst_savecommand::philHealthNumbersOfAStayThatClaimsNothingAreKept()
{
    QString hospNum;
    QString idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '19-000000002-2', "
                            "SSSGSISNum = '19-000000003-3' WHERE HospNum = ?"),
             {hospNum});
    QVERIFY(reopen(hospNum, idNum));
    QVERIFY(!m_form->findChild<QCheckBox*>(QStringLiteral("chkMedicareMember"))->isChecked());
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtPHICPIN"))->text(), QString());
    m_form->txtPersonal[5]->setText(QStringLiteral("TEACHER")); // something else changes
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QVERIFY(!m_boxes.texts().constFirst().contains(QStringLiteral("PHICMemberNumber")));
    QVERIFY(!m_boxes.texts().constFirst().contains(QStringLiteral("SSSGSISNum")));
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT M.Own_PHICMemberNumber, M.SSSGSISNum, M.Occupation "
                                          "FROM Patient_Data.tbMaster M WHERE M.HospNum = ?"),
                           {hospNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("19-000000002-2"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("19-000000003-3"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("TEACHER"));
}

// ---------------------------------------------------------------- failures

void tst_savecommand::writerFailureIsRetried_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry after the entry is put right") << true;
    QTest::newRow("cancel") << false;
}

void tst_savecommand::writerFailureIsRetried()
{
    QFETCH(bool, retry);
    QVERIFY(openNewPatient());
    const qsizetype logBefore = technicalLog().size();
    // A middle name the master record cannot hold.
    QLineEdit* middle = m_form->txtPatientName[2];
    middle->setMaxLength(100);
    middle->setText(QString(60, QLatin1Char('X')));
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text != admission::SaveText::UnableToSave)
            return std::nullopt;
        if (!retry)
            return ui::Answer::Cancel;
        middle->setText(QStringLiteral("LUNA"));
        return ui::Answer::Retry;
    };
    save();

    // The clerk reads the sentence alone; the technical log keeps the writer's name with it.
    const QString refusal = QStringLiteral("Cannot update MiddleName to ") + QString(60, QLatin1Char('X')) +
                            QStringLiteral(". MiddleName holds at most 50 characters; this text has 60.");
    QVERIFY(technicalLog().mid(logBefore).contains(QStringLiteral("SaveMaster ") + refusal));
    QStringList expected{refusal, admission::SaveText::UnableToSave};
    if (retry)
        expected << Saved;
    QCOMPARE(m_boxes.texts(), expected);
    QCOMPARE(m_boxes.shown[1].buttons, ui::Buttons::RetryCancel);
    // Rolled back before any box showed.
    QCOMPARE(m_boxes.depths, std::vector<int>(expected.size(), 0));
    QCOMPARE(masterRows(), retry ? 1 : 0);
    if (retry) {
        QCOMPARE(db::scalar(db(), QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster")).toString(),
                 QStringLiteral("000001")); // the number the failed attempt drew was given back
        QVERIFY(!m_form);
    } else {
        QVERIFY(m_form);
        QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("NEW"));
        QVERIFY(m_form->tmrValidate->isActive());
    }
}

// A writer that fails for a cause of the database (its table gone): the box gives the database's
// sentence alone, never the writer's internal name; the technical log keeps the name with it.
void tst_savecommand::writerFailureOfTheDatabaseReadsWithoutTheWritersName()
{
    QVERIFY(openNewPatient());
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbPatient2"));
    const qsizetype logBefore = technicalLog().size();
    save();

    QCOMPARE(m_boxes.texts().size(), 2);
    const QString refusal = m_boxes.texts().at(0);
    QCOMPARE(m_boxes.texts().at(1), admission::SaveText::UnableToSave);
    QVERIFY2(refusal.contains(QStringLiteral("tbPatient2"), Qt::CaseInsensitive), qPrintable(refusal));
    QVERIFY2(!refusal.startsWith(QStringLiteral("Save")), qPrintable(refusal));
    // (The log keeps each entry on one line.)
    QVERIFY2(technicalLog().mid(logBefore).contains(
                 QString(QStringLiteral("SaveAdmission ") + refusal).replace(u'\n', u' ')),
             qPrintable(technicalLog().mid(logBefore)));
    QCOMPARE(m_boxes.depths, std::vector<int>(2, 0));
    QCOMPARE(masterRows(), 0);
    QCOMPARE(db::transactionDepth(db()), 0);
}

// Another workstation revokes the admission while this form shows it: the save says so in those words
// and writes nothing; no box waits inside a transaction, and none is left open.
void tst_savecommand::editOfAStayRevokedAtAnotherWorkstation()
{
    QString idNum;
    QVERIFY(openEdit(nullptr, &idNum));
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    {
        auto other = m_db->openAnother();
        Patient_Data::sp_Adm_RevokeAdmission(other->database(), idNum, QStringLiteral("1002"), QStringLiteral("1.0.1"));
    }
    m_boxes.answers = {ui::Answer::OK, ui::Answer::Cancel};
    save();

    QCOMPARE(
        m_boxes.texts(),
        (QStringList{QStringLiteral("Admission %1 was revoked at another workstation. Nothing was saved.").arg(idNum),
                     admission::SaveText::UnableToSave}));
    QCOMPARE(m_boxes.depths, std::vector<int>(2, 0));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MiddleName FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("LUNA"));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 0);
    QCOMPARE(db::transactionDepth(db()), 0);
    QVERIFY(m_form);
}

void tst_savecommand::busyDatabaseAsksToRetry_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("no: nothing is left open") << false;
    QTest::newRow("yes, once the other workstation is done") << true;
}

void tst_savecommand::busyDatabaseAsksToRetry()
{
    QFETCH(bool, retry);
    QVERIFY(openNewPatient());
    modAdmitPatient::ActiveUser->connectionHandle()->setLockTimeoutMs(300);
    // Another workstation is drawing a number and holds the counter.
    auto other = m_db->openAnother();
    auto held = std::make_unique<db::Transaction>(other->database());
    db::exec(other->database(),
             QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = hospnum WHERE ID = 1"));

    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (!b.text.startsWith(u"problem Saving "))
            return std::nullopt;
        if (!retry)
            return ui::Answer::No;
        held.reset(); // the other workstation is done
        return ui::Answer::Yes;
    };
    save();
    held.reset();

    const QStringList texts = m_boxes.texts();
    QVERIFY2(!texts.isEmpty() && texts[0].startsWith(u"problem Saving ") && texts[0].endsWith(u". Retry?"),
             qPrintable(texts.join(u'|')));
    QCOMPARE(m_boxes.shown[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(texts.size(), retry ? 2 : 1);
    if (retry)
        QCOMPARE(texts[1], Saved);
    QCOMPARE(m_boxes.depths, std::vector<int>(texts.size(), 0));
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
    QCOMPARE(masterRows(), retry ? 1 : 0);
    if (!retry) {
        // The clerk's connection holds nothing: the other workstation writes at once.
        db::Transaction tx(other->database());
        db::exec(other->database(), QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = 7 WHERE ID = 1"));
        tx.commit();
        QVERIFY(m_form->tmrValidate->isActive());
    }
}

void tst_savecommand::failureAfterTheWritersPutsTheNumbersBack()
{
    QVERIFY(openNewPatient());
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdm_UserLogin"));
    QString hospNumAtTheFailure;
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (hospNumAtTheFailure.isNull())
            hospNumAtTheFailure = m_form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text();
        return std::nullopt; // Cancel (no Retry)
    };
    save();

    const QStringList texts = m_boxes.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(!texts[0].isEmpty()); // the failure's description, not an empty box
    QCOMPARE(texts[1], admission::SaveText::UnableToSave);
    QCOMPARE(m_boxes.depths, (std::vector<int>{0, 0}));
    // The number the master writer had given went back with the rollback, before the first box.
    QCOMPARE(hospNumAtTheFailure, QStringLiteral("NEW"));
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("NEW"));
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("NEW"));
    QCOMPARE(masterRows(), 0);
}

// An edited newborn's admission renumbered by the writer, and the save rolled back afterwards: the
// form shows the stored number again, and the admission is still under it.
void tst_savecommand::rolledBackRenumberingKeepsTheStoredNumber()
{
    modAdmitPatient::isAllowNewbornID = true;
    QString idNum;
    QVERIFY(openEditMadeWellBaby(&idNum));
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdm_UserLogin")); // the remark fails
    QLineEdit* number = m_form->findChild<QLineEdit*>(QStringLiteral("txtIDNum"));
    QStringList numbers; // every number the box showed
    connect(number, &QLineEdit::textChanged, this, [&numbers](const QString& t) { numbers << t; });
    QString shownAtTheFailure;
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        if (b.text == admission::SaveText::UpdateIDNum || b.text.startsWith(u"Save Data?"))
            return ui::Answer::Yes;
        if (shownAtTheFailure.isNull())
            shownAtTheFailure = number->text();
        return std::nullopt; // no Retry
    };
    save();

    // Renumbered by the run that found the changes and by the save, both rolled back: the box never
    // showed a number the database does not hold.
    QCOMPARE(numbers, QStringList());
    QCOMPARE(m_boxes.texts().first(), admission::SaveText::UpdateIDNum);
    QCOMPARE(m_boxes.texts().last(), admission::SaveText::UnableToSave);
    QCOMPARE(shownAtTheFailure, idNum); // before the first box of the failure
    QCOMPARE(number->text(), idNum);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                 .toInt(),
             1);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 1);
}

// With the barangay search on, the one barangay box shown holds the stored barangay and saves what
// the clerk types into it.
void tst_savecommand::searchedBarangayIsShownAndSaved()
{
    modAdmitPatient::isAllowSearchBarangay = true;
    const auto off = qScopeGuard([] { modAdmitPatient::isAllowSearchBarangay = false; });
    QString hospNum;
    QString idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET Barangay = 'SAN ROQUE' WHERE HospNum = ?"),
             {hospNum});
    QVERIFY(reopen(hospNum, idNum));
    auto* searched = m_form->findChild<QLineEdit*>(QStringLiteral("txtBarangay"));
    auto* typed = m_form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_3"));
    QVERIFY(searched->isVisible());
    QVERIFY(!typed->isVisible());
    QCOMPARE(typed->text(), QStringLiteral("SAN ROQUE"));
    QCOMPARE(searched->text(), QStringLiteral("SAN ROQUE"));
    searched->clear();
    QTest::keyClicks(searched, QStringLiteral("POBLACION"));
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Barangay FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum})
                 .toString(),
             QStringLiteral("POBLACION"));
}

// With the seafarer module on, the panel's entries are stored with the admission and shown again when
// it is opened; an edit that leaves them alone is not refused for their lack.
void tst_savecommand::seafarerEntriesAreStoredAndLoadedBack()
{
    QString hospNum;
    QString idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    modAdmitPatient::SeaFarerEnabled = true;
    const auto off = qScopeGuard([] { modAdmitPatient::SeaFarerEnabled = false; });
    QVERIFY(reopen(hospNum, idNum));
    const auto entry = [this](const char* name) { return m_form->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    QTest::keyClicks(entry("txtVessel"), QStringLiteral("MV PACIFIC STAR"));
    QTest::keyClicks(entry("txtAgency"), QStringLiteral("MANILA CREW INC"));
    QTest::keyClicks(entry("txtRank"), QStringLiteral("BOSUN"));
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));

    QVERIFY(reopen(hospNum, idNum));
    QCOMPARE(entry("txtVessel")->text(), QStringLiteral("MV PACIFIC STAR"));
    QCOMPARE(entry("txtAgency")->text(), QStringLiteral("MANILA CREW INC"));
    QCOMPARE(entry("txtRank")->text(), QStringLiteral("BOSUN"));
    QCOMPARE(entry("txtPrincipal")->text(), QString());
    // Saved again untouched: nothing to refuse, the entries stay.
    m_boxes.clear();
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(admission::LoadSeafarer(db(), idNum).Vessel, QStringLiteral("MV PACIFIC STAR"));
}

// The entry of vital signs a save wrote is the one the form's next save writes, even when a nurse has
// since added an earlier-dated entry of her own.
void tst_savecommand::secondSaveWritesItsOwnVitalSignsEntry()
{
    QString idNum;
    QVERIFY(openEdit(nullptr, &idNum)); // its first save wrote the form's entry
    const auto entries = [&] {
        QStringList out;
        QSqlQuery q = db::exec(db(),
                               QStringLiteral("SELECT COALESCE(NInitial, ''), COALESCE(Temperature, '') FROM "
                                              "Station.tbNurseVitalSigns WHERE IDNum = ? ORDER BY TransNum"),
                               {idNum});
        while (q.next())
            out << q.value(0).toString() + u'/' + q.value(1).toString();
        return out;
    };
    QCOMPARE(entries().size(), 1);
    db::exec(db(),
             QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, Temperature) VALUES "
                            "(?, ?, 'RN', '36.8')"),
             {idNum, db::toDb(QDateTime(QDate(2026, 11, 30), QTime(8, 0)))});
    auto* temp = m_form->findChild<QLineEdit*>(QStringLiteral("txtTemp"));
    temp->clear();
    QTest::keyClicks(temp, QStringLiteral("38.2"));
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(entries(), (QStringList{QStringLiteral("/38.2"), QStringLiteral("RN/36.8")}));
}

void tst_savecommand::accountRemarksLoseOnlyTheirBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks around") << "  PAYS IN CASH  " << "PAYS IN CASH";
    QTest::newRow("other spaces stay") << QStringLiteral("  \u00A0PAYS\u2003  ") << QStringLiteral("\u00A0PAYS\u2003");
    QTest::newRow("a line break stays") << "PAYS\nIN CASH " << "PAYS\nIN CASH";
}

// The save takes only the blanks before and after the account remarks away; every other character
// is stored as typed.
void tst_savecommand::accountRemarksLoseOnlyTheirBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QString idNum;
    QVERIFY(openEdit(nullptr, &idNum));
    m_form->findChild<QTextEdit*>(QStringLiteral("txtAccountRemarks"))->setPlainText(typed);
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbPatient2 WHERE IDNum = ?"), {idNum})
                 .toString(),
             stored);
}

void tst_savecommand::storedTextsComeBackAndAreSavedUnchanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("paragraph separator") << QStringLiteral("BLK 4\u2029LOT 7");
    QTest::newRow("line separator") << QStringLiteral("BLK 4\u2028LOT 7");
    QTest::newRow("carriage return and line feed") << QStringLiteral("BLK 4\r\nLOT 7\r");
    QTest::newRow("no-break and ideographic spaces at the ends") << QStringLiteral("\u00A0ACME\u3000");
    QTest::newRow("em space and tab at the ends") << QStringLiteral("\u2003ACME \u00A0 INC\t");
    QTest::newRow("zero-width no-break space inside") << QStringLiteral("AC\uFEFFME");
    QTest::newRow("letters outside the basic plane") << QStringLiteral("ACME \U0001F600");
}

// What another program stored in the boxes of several lines, the contact addresses and the employers
// comes back into the form as stored, and a save of the form writes it back unchanged.
void tst_savecommand::storedTextsComeBackAndAreSavedUnchanged()
{
    QFETCH(QString, stored);
    QString hospNum;
    QString idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    const QVariant t = stored;
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Remarks = ? WHERE IDNum = ?"), {t, idNum});
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {idNum});
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, "
                            "MedicoLegal) VALUES (?, ?, ?, 'N')"),
             {idNum, t, t});
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatientGuarantor WHERE IDNum = ?"), {idNum});
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, "
                            "GuarantorEmployer) VALUES (?, 'REYES PEDRO', ?, ?)"),
             {idNum, t, t});
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbMaster2 SET FatherAddress = ?, FatherEmployer = ?, "
                            "SpouseEmpName = ? WHERE HospNum = ?"),
             {t, t, t, hospNum});
    const QStringList columns{"Patient_Data.tbPatient2.Remarks.IDNum",
                              "Patient_Data.tbPatientHistory.AdmDiagnosis.IDNum",
                              "Patient_Data.tbPatientHistory.ChiefComplaint.IDNum",
                              "Patient_Data.tbPatientGuarantor.GuarantorAddress.IDNum",
                              "Patient_Data.tbPatientGuarantor.GuarantorEmployer.IDNum",
                              "Patient_Data.tbMaster2.FatherAddress.HospNum",
                              "Patient_Data.tbMaster2.FatherEmployer.HospNum",
                              "Patient_Data.tbMaster2.SpouseEmpName.HospNum"};
    const auto read = [&] {
        QStringList values;
        for (const QString& c : columns) {
            const QStringList p = c.split(u'.');
            const QString key = p.at(3) == u"IDNum" ? idNum : hospNum;
            values << db::scalar(
                          db(),
                          QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 = ?").arg(p.at(2), p.at(0), p.at(1), p.at(3)),
                          {key})
                          .toString();
        }
        return values;
    };
    const QStringList expected(columns.size(), stored);
    QCOMPARE(read(), expected);

    QVERIFY(reopen(hospNum, idNum));
    const auto contact = [this](const char* name) { return m_form->findChild<ctlContact*>(QLatin1String(name)); };
    QCOMPARE(ui::exactText(m_form->findChild<QTextEdit*>(QStringLiteral("txtAccountRemarks"))), stored);
    QCOMPARE(ui::exactText(m_form->findChild<QPlainTextEdit*>(QStringLiteral("txtDiagnosis"))), stored);
    QCOMPARE(contact("ctlContactG")->Address(), stored);
    QCOMPARE(contact("ctlContactG")->Employer(), stored);
    QCOMPARE(contact("ctlContactFather")->Employer(), stored);
    QCOMPARE(contact("ctlContactSpouse")->Employer(), stored);
    // Something else changes, so that the form writes its rows.
    contact("ctlContactG")->ContactName(QStringLiteral("REYES PABLO"));
    saveConfirmed();
    QVERIFY2(m_boxes.texts().contains(Saved), qPrintable(m_boxes.texts().join(u'|')));
    QCOMPARE(read(), expected);
}

void tst_savecommand::unreadableBirthDateKeepsTheStoredOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("no such day") << "02/30/1990";
    QTest::newRow("two-digit year") << "03/05/50";
    QTest::newRow("no such month") << "13/05/1950";
    QTest::newRow("half typed") << "03/  /1950";
}

// A birth date box holding what is no date: the save is refused naming the box, the stored date stays,
// and the record the save would write keeps it too.
void tst_savecommand::unreadableBirthDateKeepsTheStoredOne()
{
    QFETCH(QString, typed);
    QString hospNum;
    QVERIFY(openEdit(&hospNum));
    const QString stored = QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?");
    const QDateTime before = db::fromDb(db::scalar(db(), stored, {hospNum}));
    QVERIFY(before.isValid());
    m_form->findChild<QLineEdit*>(QStringLiteral("txtBirthDate"))->setText(typed);
    save();
    QVERIFY2(m_boxes.texts().join(u'|').contains(admission::UnreadableBirthDateText(typed)),
             qPrintable(m_boxes.texts().join(u'|')));
    QVERIFY(!m_boxes.texts().contains(Saved));
    QCOMPARE(db::fromDb(db::scalar(db(), stored, {hospNum})), before);
    QCOMPARE(m_form->CollectMasterRecord().master.BirthDate, before);
}

// The well-baby tag of an edited newborn goes with its form: a newborn admitted next does not
// inherit it. The values the hospital keeps between openings (height, weight) stay.
void tst_savecommand::closingTheFormForgetsTheWellBabyTag()
{
    QVERIFY(openEdit());
    frmAdmitPatient::FormState& s = frmAdmitPatient::state();
    s.StoredWellBabyTag = QStringLiteral("Y");
    s.WellBabyTag = QStringLiteral("N");
    s.nHeight = QStringLiteral("50");
    m_form->close();
    QTRY_VERIFY(!m_form || !m_form->isVisible());
    QCOMPARE(s.WellBabyTag, QString());
    QCOMPARE(s.StoredWellBabyTag, QString());
    QCOMPARE(s.nHeight, QStringLiteral("50"));
}

// ---------------------------------------------------------------- after the commit

void tst_savecommand::failureAfterTheCommitNamesTheStep_data()
{
    QTest::addColumn<bool>("withBarcode");
    QTest::newRow("reported by name") << false;
    QTest::newRow("with barcode: skipped") << true;
}

void tst_savecommand::failureAfterTheCommitNamesTheStep()
{
    QFETCH(bool, withBarcode);
    modAdmitPatient::IsAllowAutoChargeAdmissionKit = true; // but no kit is set up
    QVERIFY(openNewPatient());
    m_form->findChild<QCheckBox*>(QStringLiteral("chkWithBarcode"))->setChecked(withBarcode);
    save();

    const QString failure = admission::SaveText::FollowUpFailed(
        admission::FollowUpStep::AdmissionKit, QStringLiteral("No admission kit is set up for the automatic charges."));
    QCOMPARE(m_boxes.texts(), withBarcode ? QStringList{Saved} : (QStringList{Saved, failure}));
    for (const ui::Box& b : m_boxes.shown)
        QCOMPARE(b.buttons, ui::Buttons::OK); // nothing offers to save again
    if (withBarcode)
        QVERIFY(technicalLog().contains(u"the admission kit charge failed and was skipped"));
    // Written once; the form goes and the list is loaded all the same.
    QCOMPARE(masterRows(), 1);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT EditStamp FROM Patient_Data.tbMaster")).toInt(), 1);
    QCOMPARE(remarks(), QStringLiteral("LogIn:000001 Admitted; "));
    QCOMPARE(m_listLoads.size(), 1);
    QVERIFY(!m_form);
}

void tst_savecommand::barcodePictures_data()
{
    QTest::addColumn<bool>("withBarcode");
    QTest::newRow("with barcode") << true;
    QTest::newRow("without") << false;
}

void tst_savecommand::barcodePictures()
{
    // No barcode picture is left in a file for a later print to pick up (every printout makes its
    // own); the reprint shows the form's barcode of the admission.
    QFETCH(bool, withBarcode);
    QVERIFY(openNewPatient());
    m_form->findChild<QCheckBox*>(QStringLiteral("chkWithBarcode"))->setChecked(withBarcode);
    save();
    QCOMPARE(m_boxes.texts(), QStringList{Saved});
    const QDir folder(admission::BarcodeFolder());
    QVERIFY2(folder.entryList(QDir::Files).isEmpty(), qPrintable(folder.entryList(QDir::Files).join(u' ')));
    // The folder is the user's alone.
    QCOMPARE(QFile(folder.path()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void tst_savecommand::automaticCharges_data()
{
    // The amounts as stored (SQL literals), and the lines posted ("": none).
    QTest::addColumn<QString>("kitAmount");
    QTest::addColumn<QString>("roomRate");
    QTest::addColumn<QString>("kitPosted");
    QTest::addColumn<QString>("roomPosted");
    QTest::addColumn<QString>("skipped"); // the charge the clerk is told of; "": none
    QTest::addColumn<QString>("why");
    QTest::newRow("as set up") << "350"
                               << "900"
                               << "350.00"
                               << "900.00"
                               << ""
                               << "";
    // SQLite keeps the third decimal the hospital's other programs may store, PostgreSQL rounds it on
    // the way in: either way the bill rounds it half away from zero. 1.005 is a hair below it as a
    // binary fraction (100.49999999999999 centavos), 10.005 a hair above.
    QTest::newRow("a third decimal stored") << "10.005"
                                            << "10.005"
                                            << "10.01"
                                            << "10.01"
                                            << ""
                                            << "";
    QTest::newRow("a third decimal a binary fraction takes down") << "1.005"
                                                                  << "1.005"
                                                                  << "1.01"
                                                                  << "1.01"
                                                                  << ""
                                                                  << "";
    QTest::newRow("a kit's amount that is no number: not posted, named")
        << "'NaN'"
        << "900"
        << ""
        << "900.00" << admission::FollowUpStep::AdmissionKit
        << "The admission kit's amount in the automatic charges is not a number; the charge was not posted.";
    QTest::newRow("a room's rate that is no number: not posted, named")
        << "350"
        << "'NaN'"
        << "350.00"
        << "" << admission::FollowUpStep::Room << "The rate of room 212 is not a number; the charge was not posted.";
}

// The automatic charges of a new admission read their amounts as the bill does; one whose amount is
// no number is not posted, the admission is saved all the same, and the clerk is told which charge
// was skipped once nothing is open any more (the technical log keeps it too).
void tst_savecommand::automaticCharges()
{
    QFETCH(QString, kitAmount);
    QFETCH(QString, roomRate);
    QFETCH(QString, kitPosted);
    QFETCH(QString, roomPosted);
    QFETCH(QString, skipped);
    QFETCH(QString, why);
    modAdmitPatient::IsAllowAutoChargeAdmissionKit = true;
    modAdmitPatient::isAllowAutoChargeRoom = true;
    // The literals are the test's own words, as the setup tables would hold them.
    db::exec(db(), QStringLiteral("INSERT INTO Billing.tbAutoMiscellaneousCharge (ChargeID, RevenueID, Description, "
                                  "Amount) VALUES ('ADMKIT', 'CS', 'ADMISSION KIT', %1), "
                                  "('ROOM', 'RB', 'ROOM AND BOARD', NULL)")
                       .arg(kitAmount));
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, {.rate = 900});
    QVERIFY(openNewPatient());
    m_form->txtRoom[0]->setText(QStringLiteral("212"));
    m_form->optAdditionalBed[0]->setChecked(true); // a regular bed
    QString idNum;
    modAdmitPatient::LoadPatientListHook = [&](const QString&, const QString&, const QString&) {
        idNum = frmAdmitPatient::current()->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text();
    };
    // The room's rate as the hospital's other programs left it, read by the charge after the commit.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = %1 WHERE RoomID = '212'").arg(roomRate));
    const qsizetype logBefore = technicalLog().size();
    save();
    QCOMPARE(idNum, QStringLiteral("00000001"));
    QCOMPARE(m_boxes.texts(), skipped.isEmpty()
                                  ? QStringList{Saved}
                                  : (QStringList{Saved, admission::SaveText::FollowUpFailed(skipped, why)}));
    QCOMPARE(m_boxes.depths, std::vector<int>(m_boxes.shown.size(), 0));
    if (!skipped.isEmpty())
        QVERIFY2(technicalLog().mid(logBefore).contains(
                     QStringLiteral("Admission 00000001 is saved; %1 failed: %2").arg(skipped, why)),
                 qPrintable(technicalLog().mid(logBefore)));
    QCOMPARE(masterRows(), 1);
    QStringList posted;
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT RefNum, Amount, UserID FROM Billing.BillingOthersSOA "
                                          "WHERE IDNum = ? ORDER BY RefNum"),
                           {idNum});
    while (q.next()) {
        QCOMPARE(q.value(2).toString(), QStringLiteral("1001"));
        posted << q.value(0).toString() + QLatin1Char(' ') + Money::fromDb(q.value(1)).value_or(Money()).toFixedText();
    }
    QStringList expected;
    if (!kitPosted.isEmpty())
        expected << QStringLiteral("AUTO-ADMKIT ") + kitPosted;
    if (!roomPosted.isEmpty())
        expected << QStringLiteral("AUTO-ROOM ") + roomPosted;
    QCOMPARE(posted, expected);
}

// The class library's side after the commit: the admission package posted to the new admission, and
// the CF4 entry window where the hospital takes CF4 entries at registration.
void tst_savecommand::packageAndCF4Entries()
{
    modAdmitPatient::AutoChargeAdmissionPackageID = QStringLiteral("ADMKIT");
    modAdmitPatient::IsAllowCF4Entries = true;
    modAdmitPatient::IsAllowCF4OnRegistration = true;
    modAdmitPatient::StationName = QStringLiteral("ADMITTING");
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) "
                                  "VALUES ('ADMKIT', 'ADMISSION KIT', 850, 'A')"));
    QVERIFY(openNewPatient());
    QString idNum;
    modAdmitPatient::LoadPatientListHook = [&](const QString&, const QString&, const QString&) {
        idNum = frmAdmitPatient::current()->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text();
    };
    save();

    classlib::TAVRENClasses& lib = modAdmitPatient::ActiveUser->TAVRENClasses();
    QCOMPARE(lib.clsCF4.Shown.size(), 1);
    QCOMPARE(lib.clsCF4.Shown[0].idNum, idNum);
    QCOMPARE(lib.clsCF4.Shown[0].title, QStringLiteral("CF4 Entries"));
    QCOMPARE(lib.clsCF4.Shown[0].stationID, QStringLiteral("ADMITTING"));
    QCOMPARE(lib.clsbilling.Postings.size(), 1);
    const classlib::ChargePosting& posting = lib.clsbilling.Postings[0];
    QCOMPARE(posting.packageID, QStringLiteral("ADMKIT"));
    QCOMPARE(posting.hospNum, QStringLiteral("000001"));
    QCOMPARE(posting.idNum, idNum);
    // Posted, or (without an admission on file) reported by name after the success.
    QCOMPARE(m_boxes.texts(),
             posting.posted ? QStringList{Saved}
                            : (QStringList{Saved, admission::SaveText::FollowUpFailed(admission::FollowUpStep::Package,
                                                                                      posting.message)}));
    QVERIFY(!m_form);

    // An edit shows the CF4 entries too, and posts no package.
    QString editedIdNum;
    QVERIFY(openEdit(nullptr, &editedIdNum));
    const qsizetype shown = lib.clsCF4.Shown.size();
    save();
    QCOMPARE(lib.clsCF4.Shown.size(), shown + 1);
    QCOMPARE(lib.clsCF4.Shown.last().idNum, editedIdNum);
    QCOMPARE(lib.clsbilling.Postings.size(), 1);
}

void tst_savecommand::reprint_data()
{
    QTest::addColumn<bool>("withBarcode");
    QTest::addColumn<bool>("printerFails");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("printed") << false << false << QStringList{};
    QTest::newRow("printer fails") << false << true << QStringList{QStringLiteral("paper jam RePrint.")};
    QTest::newRow("with barcode") << true << false << QStringList{};
    QTest::newRow("with barcode, printer fails: skipped") << true << true << QStringList{};
}

void tst_savecommand::reprint()
{
    QFETCH(bool, withBarcode);
    QFETCH(bool, printerFails);
    QFETCH(QStringList, boxes);
    QStringList printed;
    modAdmitPatient::SetDataSheetPrinter([&](const QString& idNum, const QString& hospNum) {
        if (printerFails)
            throw std::runtime_error("paper jam");
        printed << idNum + QLatin1Char('/') + hospNum;
    });
    QString hospNum, idNum;
    QVERIFY(openEdit(&hospNum, &idNum));
    auto* reprint = m_form->findChild<QPushButton*>(QStringLiteral("cmdRePrint"));
    QCOMPARE(reprint->text(), QStringLiteral("Reprint Datasheet"));
    QVERIFY(reprint->isEnabled());
    m_form->findChild<QCheckBox*>(QStringLiteral("chkWithBarcode"))->setChecked(withBarcode);
    modAdmitPatient::isAllowBarcode = !withBarcode;
    reprint->click();

    QCOMPARE(m_boxes.texts(), boxes);
    QCOMPARE(modAdmitPatient::isAllowBarcode, withBarcode);
    QCOMPARE(printed, printerFails ? QStringList{} : QStringList{idNum + QLatin1Char('/') + hospNum});
    QVERIFY(QDir(admission::BarcodeFolder()).entryList(QDir::Files).isEmpty()); // no picture left behind
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("barIDNum"))->text(), withBarcode ? idNum : QStringLiteral("0"));

    // Save & Print of an edit prints after the save and leaves the form open.
    if (!printerFails && !withBarcode) {
        m_boxes.clear();
        QVERIFY(m_form->cmdOptions[3]->isEnabled());
        save(3);
        QCOMPARE(m_boxes.texts(), QStringList{Saved});
        QCOMPARE(printed.size(), 2);
        QVERIFY(m_form);
    }
}

void tst_savecommand::printCommandsWaitForTheReportEngine()
{
    QVERIFY(openEdit());
    auto* reprint = m_form->findChild<QPushButton*>(QStringLiteral("cmdRePrint"));
    QVERIFY(!reprint->isEnabled());
    QVERIFY(!m_form->cmdOptions[3]->isEnabled());
    QVERIFY(m_form->cmdOptions[0]->isEnabled());
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblAdmissionCardNo"))->text(),
             QStringLiteral("Admission Card No."));
}

// ---------------------------------------------------------------- the supervisor dialog

void tst_savecommand::supervisorDialog_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<bool>("counted"); // a failed try of the code, as at the log-in
    QTest::newRow("a supervisor") << " 2001 "
                                  << "super2026" << true << false;
    QTest::newRow("wrong password") << "2001"
                                    << "super2027" << false << true;
    QTest::newRow("password with blanks around it") << "2001"
                                                    << " super2026 " << true << false;
    QTest::newRow("the right password of a user who is no supervisor") << "1001" << kPassword << false << false;
    QTest::newRow("unknown code") << "9999"
                                  << "super2026" << false << true;
    QTest::newRow("no code") << ""
                             << "super2026" << false << false;
    QTest::newRow("supervisor no longer active") << "2002"
                                                 << "super2026" << false << true;
}

void tst_savecommand::supervisorDialog()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, verified);
    QFETCH(bool, counted);
    seed::clerk(db(), QStringLiteral("2002"), QStringLiteral("super2026"), {.status = "I", .supervisor = true});
    frmSupervisorConfirmation dialog;
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Supervisor Confirmation"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("Cancel "));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))->echoMode(), QLineEdit::Password);
    answerSupervisor({{code, password}});
    dialog.exec();

    QCOMPARE(dialog.blnUserVerifies, verified);
    QCOMPARE(dialog.SupervisorID(), verified ? code.trimmed() : QString());
    QCOMPARE(m_boxes.texts(),
             verified ? QStringList{}
                      : QStringList{QStringLiteral("Unauthorized User! Please Check UserName and Password!")});
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Password.tbAdmLoginFailure WHERE EmployeeID = ?"),
                        {code.trimmed()})
                 .toInt(),
             counted ? 1 : 0);
    // The password is nowhere in the technical log.
    QVERIFY(!technicalLog().contains(password.trimmed()));
}

void tst_savecommand::supervisorDialogStartsUnverified()
{
    frmSupervisorConfirmation dialog;
    answerSupervisor({{QStringLiteral("2001"), QStringLiteral("super2026")}});
    dialog.exec();
    QVERIFY(dialog.blnUserVerifies);
    answerSupervisor({});
    dialog.exec();
    QVERIFY(!dialog.blnUserVerifies);
}

QTEST_MAIN(tst_savecommand)
#include "tst_savecommand.moc"
