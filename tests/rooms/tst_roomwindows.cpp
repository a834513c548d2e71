// The room windows as the clerk works them: the transfer window's room check and its Save (what is
// written, what stops it, the patient it was loaded for, a new room whose beds changed since its check);
// the request list's Accept and Revoke; the
// room-status window's save, its refusal of a room with none of the three statuses and of a remark
// its column cannot take; the room information and its timed close.
#include "ClerkPaste.h"
#include "Counts.h"
#include "LoginRemark.h"
#include "PressButton.h"
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Money.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmRoomTransferRequest.h"
#include "rooms/rules/RoomInfo.h"
#include "rooms/rules/RoomTexts.h"
#include "rooms/rules/TransferRequests.h"
#include "services/WorkRights.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_SearchButton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <thread>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = rooms::Text;

namespace {
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
const QString kOld = QStringLiteral("208");
const QString kNew = QStringLiteral("305");
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));

// Scripted boxes under which other work runs while a box stands open, as a real box's event loop
// runs the program's timers.
class TickingBoxes : public ui::ScriptedBoxes {
public:
    std::function<void()> whileOpen;
    ui::Answer message(const ui::Box& box) override
    {
        if (whileOpen)
            whileOpen();
        return ScriptedBoxes::message(box);
    }
};

} // namespace

class tst_roomwindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void roomCheck_data();
    void roomCheck();
    void reservedRoomIsARegularBedWhateverTheAdmissionFormShows_data();
    void reservedRoomIsARegularBedWhateverTheAdmissionFormShows();
    void save_data();
    void save();
    void openCommunicationItemsStopTheTransfer_data();
    void openCommunicationItemsStopTheTransfer();
    void reasonStopsAtItsLimitWhileTyping();
    void movesThePatientItWasLoadedFor();
    void aPatientMovedElsewhereMeanwhileIsNotMovedAgain();
    void aStayRevokedMeanwhileIsNotMoved();
    void roomChangedSinceItsCheckIsCheckedAgain_data();
    void roomChangedSinceItsCheckIsCheckedAgain();
    void rightTakenBeforeTheSave();
    void confidentialPatientIsShownMaskedAndLoggedWhole_data();
    void confidentialPatientIsShownMaskedAndLoggedWhole();
    void aWatcherLeftInTheOldRoomIsNamed_data();
    void aWatcherLeftInTheOldRoomIsNamed();
    void aWatcherStayingIsNamedBeforeTheClerkConfirms_data();
    void aWatcherStayingIsNamedBeforeTheClerkConfirms();
    void roomingIn_data();
    void roomingIn();
    void aMothersBabyRoomingInStaysAndIsNamed_data();
    void aMothersBabyRoomingInStaysAndIsNamed();
    void searchButtonPicksFromTheRooms_data();
    void searchButtonPicksFromTheRooms();
    void acceptedRequestIsSaved_data();
    void acceptedRequestIsSaved();
    void acceptWaitsForAnOpenLogBookRequest_data();
    void acceptWaitsForAnOpenLogBookRequest();
    void requestListFollowsItsSize();
    void requestsNeedTheRoomTransferRight_data();
    void requestsNeedTheRoomTransferRight();
    void revoke_data();
    void revoke();
    void roomStatus_data();
    void roomStatus();
    void roomStatusRemarkGoesWhereTheSaveIsGiven();
    void roomStatusRemarksAreCheckedBeforeTheUpdate_data();
    void roomStatusRemarksAreCheckedBeforeTheUpdate();
    void roomInfoShowsAndClosesByItself();
    void transferDateChecksTheWorkstationsDay_data();
    void transferDateChecksTheWorkstationsDay();
    void wrongPasswordMayBeTypedAgain();
    void saveChecksTheDateAndTheFeeAgain_data();
    void saveChecksTheDateAndTheFeeAgain();
    void feeBoxTakesWhatTheBillKeeps_data();
    void feeBoxTakesWhatTheBillKeeps();
    void cancelRunsNoFieldCheck_data();
    void cancelRunsNoFieldCheck();
    void refusedTransferDateSaysWhyAndLetsTheClerkGoOn_data();
    void refusedTransferDateSaysWhyAndLetsTheClerkGoOn();
    void aFullOrReadOnlyDatabaseIsSaidSo_data();
    void aFullOrReadOnlyDatabaseIsSaidSo();
    void aSilentServerIsGivenUpBeforeTheTransaction();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // After a failed save: the clerk saves again with her password and the patient moves.
    void saveAgainGoesThrough(frmRoomTransfer* w);
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmRoomTransfer* openTransfer(const QString& idNum);
    template <typename T> static T* control(const QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    QString roomOf(const QString& idNum) const
    {
        return db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
            .toString()
            .trimmed();
    }
    void typeRoom(frmRoomTransfer* w, const QString& room);
    void loadRoom(const QString& room);
    frmRoomTransfer* transferReadyToSave();

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmRoomTransfer> m_transfer;
    QString m_hospNum;
    QString m_idNum;
    int m_listReloads = 0;
};

void tst_roomwindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.rights = "|5|15|19"});
    seed::room(db(), kOld, QStringLiteral("NS2"), QStringLiteral("SPR"), 2, {.rate = 2200, .stationName = "STATION 2"});
    seed::room(db(), kNew, QStringLiteral("NS3"), QStringLiteral("PRV"), 1,
               {.rate = 3500, .stationName = "STATION 3", .accommodationName = "PRIVATE"});
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    // Admitted two days before the workstation's today, so today's transfer date passes.
    m_idNum = seed::admit(db(), m_hospNum, kOld, {.admDate = kNow.addDays(-2)});
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomRate = 2200 WHERE IDNum = ?"), {m_idNum});
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    AdditionalRate = 1.5;
    m_listReloads = 0;
    LoadPatientListHook = [this](const QString&, const QString&, const QString&) { ++m_listReloads; };
}

void tst_roomwindows::cleanup()
{
    if (m_transfer)
        delete m_transfer.data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmRoomTransfer*>(w) || qobject_cast<frmRoomTransferRequest*>(w))
            delete w;
    ui::clearOpeners();
    classlib::clsSearcher::setPickWindow({});
    ResetSharedState();
    db::setClockOverride({});
    db::setWorkstationClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

frmRoomTransfer* tst_roomwindows::openTransfer(const QString& idNum)
{
    if (!CurrentAdmission->OpenAdmission(idNum))
        return nullptr;
    m_transfer = new frmRoomTransfer();
    return m_transfer;
}

// The transfer window with the new room checked and a reason: Save needs only the password.
frmRoomTransfer* tst_roomwindows::transferReadyToSave()
{
    frmRoomTransfer* w = openTransfer(m_idNum);
    if (!w)
        return nullptr;
    w->show();
    typeRoom(w, kNew);
    if (!w->txtRoom_Validate())
        return nullptr;
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    boxes().shown.clear();
    return w;
}

// The room typed as the clerk types it (the box marks it unchecked); one holding what no key types,
// pasted.
void tst_roomwindows::typeRoom(frmRoomTransfer* w, const QString& room)
{
    QLineEdit* box = control<QLineEdit>(w, "txtRoom");
    box->clear();
    if (std::all_of(room.cbegin(), room.cend(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 128; })) {
        QTest::keyClicks(box, room);
        return;
    }
    pasteOver(box, room);
}

void tst_roomwindows::loadRoom(const QString& room)
{
    QVERIFY(CurrentPatientClass->clsRoom.LoadRoom(room));
}

// ---------------------------------------------------------------- the transfer window

void tst_roomwindows::roomCheck_data()
{
    QTest::addColumn<QString>("setup"); // what stands in the way: "", "inactive", "occupied", "reserved"
    QTest::addColumn<bool>("allowOccupied");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message"); // "" none; "occupied" the occupant's warning
    QTest::addColumn<QString>("rate");    // the rate box afterwards
    QTest::addColumn<int>("bedOption");   // the new room's option checked (0 regular, 1 additional)
    const QList<ui::Answer> none;
    QTest::newRow("a free room, typed in small letters") << "" << false << none << "305" << true << ""
                                                         << "3500" << 0;
    QTest::newRow("no such room") << "" << false << none << "999" << false << Text::InvalidRoom << "" << 0;
    QTest::newRow("the patient's own room") << "" << false << none << kOld << false << Text::SameRoom << "" << 0;
    // Not looked up: the database cannot look for it as it is.
    const QString unsearchable = QStringLiteral("Room No. holds a character that cannot be searched for.");
    QTest::newRow("a NUL pasted") << "" << false << none << kNew + QChar(0) << false << unsearchable << "" << 0;
    QTest::newRow("U+FFFF pasted") << "" << false << none << kNew + QChar(0xFFFF) << false << unsearchable << "" << 0;
    QTest::newRow("an inactive room") << "inactive" << false << none << kNew << false << Text::RoomDeactivated << ""
                                      << 0;
    QTest::newRow("occupied, the hospital refuses") << "occupied" << false << none << kNew << false << "occupied"
                                                    << "" << 0;
    QTest::newRow("occupied, the clerk shares it on an additional bed")
        << "occupied" << true << QList<ui::Answer>{ui::Answer::Yes} << kNew << true << "occupied"
        << "5250" << 1;
    QTest::newRow("occupied, the clerk declines")
        << "occupied" << true << QList<ui::Answer>{ui::Answer::No} << kNew << false << "occupied"
        << "" << 0;
    QTest::newRow("reserved, the clerk goes on")
        << "reserved" << false << QList<ui::Answer>{ui::Answer::Yes} << kNew << true
        << Text::RoomReserved(QStringLiteral("MIGUEL"), QStringLiteral("TORRES")) << "3500" << 0;
    QTest::newRow("reserved, the clerk declines")
        << "reserved" << false << QList<ui::Answer>{ui::Answer::No} << kNew << false
        << Text::RoomReserved(QStringLiteral("MIGUEL"), QStringLiteral("TORRES")) << "3500" << 0;
}

void tst_roomwindows::roomCheck()
{
    QFETCH(QString, setup);
    QFETCH(bool, allowOccupied);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QFETCH(QString, message);
    QFETCH(QString, rate);
    QFETCH(int, bedOption);

    QString occupant;
    QString reservation;
    if (setup == u"inactive")
        db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = ?"), {kNew});
    if (setup == u"occupied") {
        // Its one bed taken.
        occupant = seed::admit(db(), seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JOSE"}), kNew);
    }
    if (setup == u"reserved")
        reservation = seed::reservation(db(), kNew);
    IsAllowAdmitOnOccupiedRoom = allowOccupied;

    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    QVERIFY(boxes().shown.empty());
    QCOMPARE(control<QLineEdit>(w, "txtOldRoom")->text(), kOld);
    QCOMPARE(control<QLineEdit>(w, "txtOldRoomRate")->text(), QStringLiteral("2200"));
    for (ui::Answer a : answers)
        boxes().answers.push_back(a);
    typeRoom(w, typed);
    QCOMPARE(w->txtRoom_Validate(), passes);

    const QStringList shown = boxes().texts();
    if (message.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'|')));
    } else if (message == u"occupied") {
        QCOMPARE(shown.size(), 1);
        const Patient_Data::RoomOccupant o = Patient_Data::sp_Adm_GetRoomStatus(db(), kNew).value(0);
        QCOMPARE(o.idNum.trimmed(), occupant);
        QCOMPARE(shown.first(), allowOccupied ? Text::RoomOccupiedContinue(o.patientName, o.idNum)
                                              : Text::RoomOccupied(o.patientName, o.idNum));
    } else {
        QCOMPARE(shown, QStringList{message});
    }
    QCOMPARE(control<QLineEdit>(w, "txtRoomRate")->text(), rate);
    if (passes) {
        QCOMPARE(control<QLineEdit>(w, "txtRoom")->text(), kNew);
        QCOMPARE(control<QLineEdit>(w, "txtStation")->text(), QStringLiteral("STATION 3"));
        QCOMPARE(control<QLineEdit>(w, "txtAccomodation")->text(), QStringLiteral("PRIVATE"));
        QVERIFY(w->optAdditionalBed.at(bedOption)->isChecked());
    }
    if (setup == u"inactive")
        QVERIFY(control<QLineEdit>(w, "txtRoom")->text().isEmpty());
    // The reservation is only marked for revoking: it stays open until the transfer is saved.
    QCOMPARE(w->reservationToRevoke(), passes ? reservation : QString());
    if (!reservation.isEmpty())
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList WHERE "
                                            "ReservationStatus = 'Revoked'")),
                 0);
    // Nothing is written by the check.
    QCOMPARE(roomOf(m_idNum), kOld);
}

void tst_roomwindows::reservedRoomIsARegularBedWhateverTheAdmissionFormShows_data()
{
    QTest::addColumn<int>("formOption"); // the bed option the admission form shows, -1: none
    QTest::newRow("the form showing Additional Bed") << 1;
    QTest::newRow("the form with no bed option") << -1;
}

// The new room's bed option is the transfer window's own room check's answer: the admission form
// open behind it, its periodic check running while the reservation question is open, changes
// nothing of it, and a free room is taken and saved as a regular bed at the room's rate.
void tst_roomwindows::reservedRoomIsARegularBedWhateverTheAdmissionFormShows()
{
    QFETCH(int, formOption);
    seed::reservation(db(), kNew);
    QPointer<frmAdmitPatient> form = frmAdmitPatient::open(AdmissionOpening::newPatient(
        QStringLiteral("CRUZ"), QStringLiteral("ANA"), QDate(1990, 5, 1), QStringLiteral("F")));
    QVERIFY(form);
    const auto closeForm = qScopeGuard([&form] {
        if (form)
            form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAdmitPatient::resetState();
    });
    if (formOption >= 0)
        form->optAdditionalBed[formOption]->setChecked(true);
    QCOMPARE(form->optAdditionalBed[1]->isChecked(), formOption == 1);
    QVERIFY(!form->optAdditionalBed[0]->isChecked());

    TickingBoxes ticking;
    ticking.whileOpen = [&form] {
        if (form)
            form->tmrValidate_Timer();
    };
    ui::setBoxes(&ticking);
    const auto restoreBoxes = qScopeGuard([this] { ui::setBoxes(&boxes()); });
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, kNew);
    ticking.answers.push_back(ui::Answer::Yes);
    QVERIFY(w->txtRoom_Validate());
    QCOMPARE(ticking.texts(), QStringList{Text::RoomReserved(QStringLiteral("MIGUEL"), QStringLiteral("TORRES"))});
    QVERIFY(w->optAdditionalBed.at(0)->isChecked());
    QCOMPARE(control<QLineEdit>(w, "txtRoomRate")->text(), QStringLiteral("3500"));

    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    ticking.shown.clear();
    ticking.passwords.push_back(kPassword);
    QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(ticking.texts(), QStringList{Text::Transferred});
    QCOMPARE(roomOf(m_idNum), kNew);
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT BedKind, RoomRate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {m_idNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("R"));
    QCOMPARE(q.value(1).toDouble(), 3500.0);
    q.finish();
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}), 0);
}

void tst_roomwindows::save_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("checkFirst"); // the room passes the check before Save (else Save checks it)
    QTest::addColumn<bool>("additionalBed");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("storedRate");
    QTest::addColumn<bool>("clicked"); // the clerk clicks Save (else its slot is called)
    QTest::newRow("a regular bed with a fee")
        << kNew << true << false << "150"
        << "WANTS A PRIVATE ROOM" << kPassword << true << Text::Transferred << 3500.0 << true;
    QTest::newRow("an additional bed keeps its own rate")
        << kNew << true << true << ""
        << "WANTS A PRIVATE ROOM" << kPassword << true << Text::Transferred << 5250.0 << false;
    QTest::newRow("a room typed and not checked is checked by the Save")
        << kNew << false << false << ""
        << "WANTS A PRIVATE ROOM" << kPassword << true << Text::Transferred << 3500.0 << false;
    QTest::newRow("an unknown room typed just before the Save")
        << "999" << false << false << ""
        << "WANTS A PRIVATE ROOM" << kPassword << false << Text::InvalidRoom << 0.0 << false;
    QTest::newRow("no room") << "" << false << false << ""
                             << "WANTS A PRIVATE ROOM" << kPassword << false << Text::EnterRoom << 0.0 << false;
    QTest::newRow("no reason") << kNew << true << false << ""
                               << "  " << kPassword << false << Text::EnterReason << 0.0 << false;
    QTest::newRow("a fee that is no amount")
        << kNew << true << false << "1.5.0"
        << "WANTS A PRIVATE ROOM" << kPassword << false << Text::InvalidFee << 0.0 << false;
    // The password box says so itself; the window adds nothing.
    QTest::newRow("a wrong password") << kNew << true << false << ""
                                      << "WANTS A PRIVATE ROOM"
                                      << "wrong" << false << user::PasswordNotCorrectText() << 0.0 << false;
}

void tst_roomwindows::save()
{
    QFETCH(QString, room);
    QFETCH(bool, checkFirst);
    QFETCH(bool, additionalBed);
    QFETCH(QString, fee);
    QFETCH(QString, reason);
    QFETCH(QString, password);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(double, storedRate);
    QFETCH(bool, clicked);

    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, room);
    if (checkFirst)
        QVERIFY(w->txtRoom_Validate());
    if (additionalBed) {
        w->optAdditionalBed.at(1)->click();
        QCOMPARE(control<QLineEdit>(w, "txtRoomRate")->text(), QStringLiteral("5250"));
    }
    control<QLineEdit>(w, "txtTransferFee")->setText(fee);
    control<QTextEdit>(w, "txtReason")->setPlainText(reason);
    boxes().shown.clear();
    boxes().passwords.push_back(password);
    if (clicked)
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    else
        w->cmdOptions_Click(0);

    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(roomOf(m_idNum), saved ? kNew : kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), saved ? 1 : 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")), saved ? 1 : 0);
    QCOMPARE(m_listReloads, saved ? 1 : 0);
    if (saved) {
        QTRY_VERIFY(!m_transfer);
        QCOMPARE(
            db::scalar(db(), QStringLiteral("SELECT RoomRate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .toDouble(),
            storedRate);
        QCOMPARE(
            db::scalar(db(), QStringLiteral("SELECT BedKind FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .toString(),
            additionalBed ? QStringLiteral("A") : QStringLiteral("R"));
        // The old room's bed is free again; the new room's counter that moved is the bed option's.
        QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kOld}), 2);
        QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}),
                 additionalBed ? 1 : 0);
        QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}),
                 additionalBed ? 1 : 0);
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA")), fee.isEmpty() ? 0 : 1);
    } else {
        QVERIFY(m_transfer);
        QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}), 1);
    }
}

// Room Transfer taken from the clerk while the window is open: the save is refused with the
// program's one refusal, nothing is written, and the window stays.
// The reason takes, while it is pasted or typed, at most what its column holds, and the box says why;
// the Save, after the password, is not where the clerk learns it.
void tst_roomwindows::openCommunicationItemsStopTheTransfer_data()
{
    QTest::addColumn<QVariant>("status"); // the item's RecordStatus; an invalid QVariant: no item
    QTest::addColumn<bool>("saved");
    QTest::newRow("NULL status") << QVariant(QMetaType::fromType<QString>()) << false;
    QTest::newRow("empty status") << QVariant(QStringLiteral("")) << false;
    QTest::newRow("status of blanks") << QVariant(QStringLiteral("   ")) << false;
    QTest::newRow("served") << QVariant(QStringLiteral("S")) << true;
    QTest::newRow("no item") << QVariant() << true;
}

// With transfers waiting for the stations' open items, the Save stops on an item whose status is
// NULL, empty or blanks, and goes through past a served one.
void tst_roomwindows::openCommunicationItemsStopTheTransfer()
{
    QFETCH(QVariant, status);
    QFETCH(bool, saved);
    IsAllowCheckPendingRequestOnRoomTransfer = true;
    const auto restore = qScopeGuard([] { IsAllowCheckPendingRequestOnRoomTransfer = false; });
    if (status.isValid())
        seed::nurseCommunication(db(), m_idNum,
                                 status.isNull() ? std::nullopt : std::optional<QString>(status.toString()));

    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, kNew);
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);

    QCOMPARE(boxes().texts(), QStringList{saved ? Text::Transferred : Text::PendingNurseRequests});
    QCOMPARE(roomOf(m_idNum), saved ? kNew : kOld);
}

void tst_roomwindows::reasonStopsAtItsLimitWhileTyping()
{
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    auto* reason = control<QTextEdit>(w, "txtReason");
    reason->setFocus();
    reason->insertPlainText(QString(199, u'A'));    // as a paste
    QTest::keyClicks(reason, QStringLiteral("BC")); // the 200th character, then one more
    const QString upToTheLimit = QString(199, u'A') + u'B';
    QCOMPARE(reason->toPlainText(), upToTheLimit);
    QCOMPARE(reason->property("limitNote").toString(),
             QStringLiteral("This box takes at most 200 characters; what was typed or pasted was not taken."));
    reason->insertPlainText(QStringLiteral("MORE")); // a paste past the limit is not taken at all
    QCOMPARE(reason->toPlainText(), upToTheLimit);
    QTest::keyClick(reason, Qt::Key_Backspace); // an edit that fits is taken and clears the note
    QCOMPARE(reason->toPlainText(), QString(199, u'A'));
    QVERIFY(reason->property("limitNote").toString().isEmpty());
    QVERIFY(boxes().shown.empty());
}

void tst_roomwindows::rightTakenBeforeTheSave()
{
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    typeRoom(w, kNew);
    QVERIFY(w->txtRoom_Validate());
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|15|19"), QStringLiteral("1002"));
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(), QStringList{workrights::RefusalText(workrights::Work::RoomTransfer)});
    QCOMPARE(roomOf(m_idNum), kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kOld}), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}), 1);
    QVERIFY(m_transfer);
}

void tst_roomwindows::confidentialPatientIsShownMaskedAndLoggedWhole_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("without View Patient Info") << "|5|15|19" << QStringList{"R****", "A**", "C***"};
    QTest::newRow("with it") << "|5|8|15|19" << QStringList{"REYES", "ANA", "CRUZ"};
}

// A confidential stay moved by a clerk without View Patient Info: the window works for her and
// shows the name masked; the transfer's log names the patient whole.
void tst_roomwindows::confidentialPatientIsShownMaskedAndLoggedWhole()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, shown);
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"), {m_idNum});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    QCOMPARE(QStringList({control<QLineEdit>(w, "txtPatientName_0")->text(),
                          control<QLineEdit>(w, "txtPatientName_1")->text(),
                          control<QLineEdit>(w, "txtPatientName_2")->text()}),
             shown);
    typeRoom(w, kNew);
    QVERIFY(w->txtRoom_Validate());
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    saveAgainGoesThrough(w);
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate"))
                .toString()
                .startsWith(QStringLiteral("Patient REYES,ANA CRUZ was transfered from room 208 to 305")));
}

void tst_roomwindows::movesThePatientItWasLoadedFor()
{
    const QString otherHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "LUIS"});
    const QString other = seed::admit(db(), otherHosp, kOld);
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    typeRoom(w, kNew);
    QVERIFY(w->txtRoom_Validate());
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    // The main window selects another patient meanwhile.
    QVERIFY(CurrentAdmission->OpenAdmission(other));
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(), QStringList{Text::Transferred});
    QCOMPARE(roomOf(m_idNum), kNew);
    QCOMPARE(roomOf(other), kOld);
}

// Another workstation moves the patient while this window shows the old room: the clerk is told where
// he is now, nothing is written and the window stays open.
void tst_roomwindows::aPatientMovedElsewhereMeanwhileIsNotMovedAgain()
{
    seed::room(db(), QStringLiteral("410"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4,
               {.rate = 900, .stationName = "STATION 4"});
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    {
        auto other = m_db->openAnother();
        db::exec(other->database(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = '410' WHERE IDNum = ?"),
                 {m_idNum});
    }
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(), QStringList{Text::MovedMeanwhile(QStringLiteral("410"))});
    QCOMPARE(roomOf(m_idNum), QStringLiteral("410"));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")).toInt(), 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")).toInt(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(m_listReloads, 0);
}

// Another workstation revokes the admission while this window shows it: the clerk is told so in those
// words, nothing is written, no transaction stays open, and the window stays open.
void tst_roomwindows::aStayRevokedMeanwhileIsNotMoved()
{
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    {
        auto other = m_db->openAnother();
        Patient_Data::sp_Adm_RevokeAdmission(other->database(), m_idNum, QStringLiteral("1002"),
                                             QStringLiteral("1.0.1"));
    }
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(),
             QStringList{
                 QStringLiteral("Admission %1 was revoked at another workstation. Nothing was saved.").arg(m_idNum)});
    QCOMPARE(counters(db(), kOld), (Counters{2, 0}));
    QCOMPARE(counters(db(), kNew), (Counters{1, 0}));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")).toInt(), 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")).toInt(), 0);
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(m_listReloads, 0);
}

void tst_roomwindows::roomChangedSinceItsCheckIsCheckedAgain_data()
{
    QTest::addColumn<bool>("occupied");     // room 305 (one bed) has an occupant when the room is typed
    QTest::addColumn<bool>("byHand");       // the clerk then clicks "Additional Bed" herself
    QTest::addColumn<QString>("meanwhile"); // at another desk before the Save: "discharge" the occupant, "admit" one
    QTest::addColumn<QString>("refusal");   // "" none: transferred at the first Save
    QTest::addColumn<int>("option");        // the new room's bed option the transfer is saved with
    QTest::addColumn<QString>("rate");      // shown then, and stored
    QTest::addColumn<Counters>("after");    // 305's counters after the transfer
    QTest::newRow("found full, its occupant discharged: a regular bed")
        << true << false << "discharge" << Build_File::RoomLedger::RoomFreedMeanwhileText(kNew) << 0 << "3500"
        << Counters{0, 0};
    QTest::newRow("found free, its bed taken: asked, an additional bed")
        << false << false << "admit" << Build_File::RoomLedger::RoomFilledMeanwhileText(kNew) << 1 << "5250"
        << Counters{0, 1};
    QTest::newRow("an additional bed chosen by hand in the free room, its bed taken: as chosen")
        << false << true << "admit" << QString() << 1 << "5250" << Counters{0, 1};
}

// Another desk discharges the occupant of the new room after the clerk agreed to an additional bed (or
// takes its bed after the room was found free), before she saves: the transfer is refused with the room's
// state now, nothing written, and the room is checked again at once (asked again when it is full now);
// her next Save transfers the patient on the bed that check gave, at its rate. An additional bed she chose
// by hand is hers, and saved as one.
void tst_roomwindows::roomChangedSinceItsCheckIsCheckedAgain()
{
    QFETCH(bool, occupied);
    QFETCH(bool, byHand);
    QFETCH(QString, meanwhile);
    QFETCH(QString, refusal);
    QFETCH(int, option);
    QFETCH(QString, rate);
    QFETCH(Counters, after);
    IsAllowAdmitOnOccupiedRoom = true;
    const QString occupant =
        occupied ? seed::admit(db(), seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JOSE"}), kNew)
                 : QString();
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, kNew);
    if (occupied)
        boxes().answers.push_back(ui::Answer::Yes); // sharing the occupied room
    QVERIFY(w->txtRoom_Validate());
    if (byHand)
        w->optAdditionalBed.at(1)->click();
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    {
        const auto other = m_db->openAnother();
        if (meanwhile == u"discharge")
            seed::discharge(other->database(), occupant);
        else
            seed::admit(other->database(), seed::patient(other->database(), {.lastName = "LIM", .firstName = "ROSA"}),
                        kNew);
    }
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    if (!refusal.isEmpty() && option == 1) {
        boxes().answers.push_back(ui::Answer::OK);  // the refusal read
        boxes().answers.push_back(ui::Answer::Yes); // the room checked again is full: shared
    }
    QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    if (!refusal.isEmpty()) {
        QStringList told{refusal};
        if (option == 1) {
            const Patient_Data::RoomOccupant o = Patient_Data::sp_Adm_GetRoomStatus(db(), kNew).value(0);
            told << Text::RoomOccupiedContinue(o.patientName, o.idNum);
        }
        QCOMPARE(boxes().texts(), told);
        QCOMPARE(roomOf(m_idNum), kOld);
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
        QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
        QVERIFY(m_transfer);
        QCOMPARE(m_listReloads, 0);
        // The bed and rate the check gave now, shown before the clerk saves again.
        QVERIFY(w->optAdditionalBed.at(option)->isChecked());
        QCOMPARE(control<QLineEdit>(w, "txtRoomRate")->text(), rate);
        boxes().shown.clear();
        boxes().passwords.push_back(kPassword);
        QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    }
    QCOMPARE(boxes().texts(), QStringList{Text::Transferred});
    QCOMPARE(roomOf(m_idNum), kNew);
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT BedKind, RoomRate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {m_idNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), option == 1 ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(q.value(1).toDouble(), rate.toDouble());
    q.finish();
    QCOMPARE(counters(db(), kNew), after);
    QCOMPARE(counters(db(), kOld), (Counters{2, 0}));
}

// The patient moves; the staying watcher keeps the bed in the old room, and the clerk is told so after
// the transfer is saved. The watcher's name is masked as the patient's is, for a confidential stay and a
// clerk without View Patient Info: a watcher's surname is often the patient's.
void tst_roomwindows::aWatcherLeftInTheOldRoomIsNamed_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<bool>("laterStayMarked");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("the watcher named") << "|5|15|19" << false << false << "LIM, TERESA";
    QTest::newRow("a confidential patient's watcher masked for a clerk without View Patient Info")
        << "|5|15|19" << true << false << "L**, T*****";
    QTest::newRow("a confidential patient's watcher named to a clerk with it")
        << "|5|8|15|19" << true << false << "LIM, TERESA";
    // The stay moved is not marked, but the patient's latest is: he is confidential, and so is what
    // names him.
    QTest::newRow("the watcher of a patient confidential by his latest stay masked")
        << "|5|15|19" << false << true << "L**, T*****";
}

void tst_roomwindows::aWatcherLeftInTheOldRoomIsNamed()
{
    QFETCH(QString, rights);
    QFETCH(bool, confidential);
    QFETCH(bool, laterStayMarked);
    QFETCH(QString, shownName);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
             {confidential ? 1 : 0, m_idNum});
    if (laterStayMarked)
        seed::admit(db(), m_hospNum, {}, {.admDate = kNow.addDays(-1), .confidential = true});
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, RoomID, AdditionalBed) VALUES (7, ?, ?, 'LIM', 'TERESA', ?, '0')"),
             {m_hospNum, m_idNum, kOld});
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    typeRoom(w, kNew);
    QVERIFY(w->txtRoom_Validate());
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    boxes().passwords.push_back(kPassword);
    boxes().answers.push_back(ui::Answer::Yes);
    control<QPushButton>(w, "cmdOptions_0")->click();
    QCOMPARE(boxes().texts(),
             (QStringList{Text::WatcherStays(shownName, kOld) + QStringLiteral("\n\n") + Text::TransferAllTheSame,
                          Text::Transferred}));
    QCOMPARE(roomOf(m_idNum), kNew);
}

void tst_roomwindows::aWatcherStayingIsNamedBeforeTheClerkConfirms_data()
{
    QTest::addColumn<QString>("watcherRoom");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("roomAfter");
    const QString asked = Text::WatcherStays(QStringLiteral("LIM, TERESA"), kOld) + QStringLiteral("\n\n") +
                          Text::TransferAllTheSame;
    QTest::newRow("the clerk stops to move the watcher first")
        << kOld << QList<ui::Answer>{ui::Answer::No} << QStringList{asked} << kOld;
    QTest::newRow("the clerk transfers all the same")
        << kOld << QList<ui::Answer>{ui::Answer::Yes} << QStringList{asked, Text::Transferred} << kNew;
    QTest::newRow("a watcher already in the new room is not asked about")
        << kNew << QList<ui::Answer>{} << QStringList{Text::Transferred} << kNew;
}

// Accepting a nursing station's request for a patient whose watcher stays in the old room: the watcher
// is named, with the question, before the clerk gives her password, so that she can move the watcher
// first; No writes nothing and asks no password. The request is served only by the transfer.
void tst_roomwindows::aWatcherStayingIsNamedBeforeTheClerkConfirms()
{
    QFETCH(QString, watcherRoom);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, told);
    QFETCH(QString, roomAfter);
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, RoomID, AdditionalBed) VALUES (7, ?, ?, 'LIM', 'TERESA', ?, '0')"),
             {m_hospNum, m_idNum, watcherRoom});
    const QString transID = seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew, .reason = "NEEDS ISOLATION"});
    QPointer<frmRoomTransferRequest> list = new frmRoomTransferRequest();
    list->show();
    list->grid()->setCurrentCell(0, rooms::colIDNum);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmAccept")), Qt::LeftButton);
    m_transfer = list ? list->lastTransferWindow() : nullptr;
    if (!m_transfer) // the list closed itself after the Accept
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<frmRoomTransfer*>(w))
                m_transfer = t;
    QVERIFY(m_transfer);
    QVERIFY(boxes().shown.empty());
    boxes().passwords.push_back(kPassword);
    for (ui::Answer a : answers)
        boxes().answers.push_back(a);
    QTest::mouseClick(control<QPushButton>(m_transfer, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(boxes().texts(), told);
    QCOMPARE(boxes().passwords.size(), size_t(roomAfter == kOld ? 1 : 0));
    QCOMPARE(roomOf(m_idNum), roomAfter);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest WHERE TransID = ?"),
                        {transID.toLongLong()})
                 .toString(),
             QString(roomAfter == kOld ? "P" : "S"));
    delete list.data();
}

// Rooming-In spares the room check only for a newborn going to its mother's room, where it takes no
// bed. Anyone else has the box unticked with a word why and takes a bed of the new room, the room check
// run as without the box. The clerk types and clicks; the counters equal the occupants after each.
void tst_roomwindows::roomingIn_data()
{
    QTest::addColumn<QString>("who");         // "adult", "baby" (in the nursery), "babyRoomingIn" (with mother)
    QTest::addColumn<bool>("tick");           // the clerk ticks Rooming-In before typing the room
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("messages"); // "occupied": the full room's occupant named
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("roomIn");           // the stored flag afterwards
    const QString motherRoom = kNew;            // full: its one bed is the mother's
    QTest::newRow("an adult ticked into a full room: unticked, the room refused")
        << "adult" << true << QList<ui::Answer>{} << motherRoom
        << QStringList{Text::RoomingInUnticked(motherRoom, false), QStringLiteral("occupied")} << false << 0;
    QTest::newRow("a baby into its mother's full room rooms in, asked nothing of the room")
        << "baby" << false << QList<ui::Answer>{ui::Answer::Yes} << motherRoom << QStringList{Text::Transferred}
        << true << 1;
    QTest::newRow("a baby moved away from its mother takes a bed")
        << "babyRoomingIn" << false << QList<ui::Answer>{} << QStringLiteral("410")
        << QStringList{Text::RoomingInUnticked(QStringLiteral("410"), true), Text::Transferred} << true << 0;
    QTest::newRow("a baby ticked into a full room not its mother's: unticked, the room refused")
        << "baby" << false << QList<ui::Answer>{ui::Answer::Yes} << kOld
        << QStringList{Text::RoomingInUnticked(kOld, true), QStringLiteral("occupied")} << false << 0;
}

void tst_roomwindows::roomingIn()
{
    QFETCH(QString, who);
    QFETCH(bool, tick);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QString, room);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    QFETCH(int, roomIn);
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::room(db(), QStringLiteral("NUR1"), QStringLiteral("NS4"), QStringLiteral("NUR"), 4, {.rate = 800});
    seed::room(db(), QStringLiteral("410"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4,
               {.rate = 900, .stationName = "STATION 4"});
    // The mother in the one bed of the private room; 208 full too.
    const QString mother = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}),
                                       kNew, {.admDate = kNow.addDays(-2)});
    seed::admit(db(), seed::patient(db(), {.lastName = "TAN", .firstName = "ROY"}), kOld);
    QString moved = m_idNum;
    if (who != u"adult") {
        const bool withMother = who == u"babyRoomingIn";
        moved = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY BOY"}),
                            withMother ? kNew : QStringLiteral("NUR1"),
                            {.admDate = kNow.addDays(-1), .service = "13", .motherIDNum = mother,
                             .roomingIn = withMother});
    }
    const QString from = roomOf(moved);
    const auto occupancyKeptCount = [this] {
        for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
            QVERIFY2(!c.drifted(), qPrintable(c.roomID));
    };
    occupancyKeptCount();

    for (ui::Answer a : answers)
        boxes().answers.push_back(a);
    frmRoomTransfer* w = openTransfer(moved);
    QVERIFY(w);
    w->show();
    auto* roomingInBox = control<QCheckBox>(w, "chkRoomingIn");
    if (tick)
        QTest::mouseClick(roomingInBox, Qt::LeftButton, {}, QPoint(4, roomingInBox->height() / 2));
    QCOMPARE(roomingInBox->isChecked(), tick || who != u"adult");
    boxes().shown.clear();
    typeRoom(w, room);
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("ROOMED WITH THE MOTHER"));
    boxes().passwords.push_back(kPassword);
    control<QPushButton>(w, "cmdOptions_0")->click();

    QStringList shown = boxes().texts();
    if (messages.contains(QStringLiteral("occupied"))) {
        const Patient_Data::RoomOccupant o = Patient_Data::sp_Adm_GetRoomStatus(db(), room).value(0);
        messages.replace(messages.indexOf(QStringLiteral("occupied")), Text::RoomOccupied(o.patientName, o.idNum));
    }
    QCOMPARE(shown, messages);
    QCOMPARE(roomOf(moved), saved ? room : from);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COALESCE(\"room-in\", 0) FROM Patient_Data.tbPatient "
                                             "WHERE IDNum = ?"),
                        {moved})
                 .toInt(),
             saved ? roomIn : (who == u"babyRoomingIn" ? 1 : 0));
    if (!saved) {
        QVERIFY(!roomingInBox->isChecked());
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    }
    occupancyKeptCount();
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// The mother moves to another room, or is discharged, while her baby rooms in with her: the baby stays
// in its bassinet, and after the commit the clerk is told so.
void tst_roomwindows::aMothersBabyRoomingInStaysAndIsNamed_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<bool>("motherConfidential"); // the baby itself admitted without the tag
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("watcherName");
    QTest::newRow("the baby named") << "|5|15|19" << false << false << "CRUZ, BABY BOY"
                                    << "LIM, TERESA";
    QTest::newRow("a confidential baby masked for a clerk without View Patient Info")
        << "|5|15|19" << true << false << "C***, B*** ***"
        << "LIM, TERESA";
    QTest::newRow("a confidential baby named to a clerk with it") << "|5|8|15|19" << true << false << "CRUZ, BABY BOY"
                                                                  << "LIM, TERESA";
    QTest::newRow("a confidential mother's baby masked for a clerk without View Patient Info")
        << "|5|15|19" << false << true << "C***, B*** ***"
        << "L**, T*****";
    QTest::newRow("a confidential mother's baby named to a clerk with it")
        << "|5|8|15|19" << false << true << "CRUZ, BABY BOY"
        << "LIM, TERESA";
}

void tst_roomwindows::aMothersBabyRoomingInStaysAndIsNamed()
{
    QFETCH(QString, rights);
    QFETCH(bool, confidential);
    QFETCH(bool, motherConfidential);
    QFETCH(QString, shownName);
    QFETCH(QString, watcherName);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
                {motherConfidential ? 1 : 0, m_idNum});
    const QString baby =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY BOY"}), kOld,
                    {.service = "13", .confidential = confidential, .motherIDNum = m_idNum, .roomingIn = true});
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, RoomID, AdditionalBed) VALUES (7, ?, ?, 'LIM', 'TERESA', ?, '0')"),
             {m_hospNum, m_idNum, kOld});
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1 WHERE RoomID = ?"), {kOld});
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    boxes().passwords.push_back(kPassword);
    boxes().answers.push_back(ui::Answer::Yes);
    control<QPushButton>(w, "cmdOptions_0")->click();
    const QString babyText = QStringLiteral("The newborn %1 (%2) stays rooming in, in a bassinet of room %3. "
                                            "Transfer or discharge the baby as a patient of its own.")
                                 .arg(shownName, baby, kOld);
    // The watcher is named before the clerk confirms, the baby after the commit.
    QCOMPARE(boxes().texts(),
             (QStringList{Text::WatcherStays(watcherName, kOld) + QStringLiteral("\n\n") + Text::TransferAllTheSame,
                          Text::Transferred, babyText}));
    QCOMPARE(roomOf(m_idNum), kNew);
    QCOMPARE(roomOf(baby), kOld);
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
}

// The "..." button with an empty room box: the list of the active rooms to pick from.
void tst_roomwindows::searchButtonPicksFromTheRooms_data()
{
    QTest::addColumn<QString>("typed"); // in the box before "..." (the list opens all the same)
    QTest::addColumn<QString>("pick");  // "" the clerk closes the list
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a free room picked") << "" << kNew << true << QStringList();
    QTest::newRow("picked over a typed code") << "999" << kNew << true << QStringList();
    QTest::newRow("the list closed") << ""
                                     << "" << false << QStringList{Text::InvalidRoom};
    QTest::newRow("the patient's own room picked") << "" << kOld << false << QStringList{Text::SameRoom};
}

void tst_roomwindows::searchButtonPicksFromTheRooms()
{
    QFETCH(QString, typed);
    QFETCH(QString, pick);
    QFETCH(bool, passes);
    QFETCH(QStringList, messages);

    seed::room(db(), QStringLiteral("410"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4);
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '410'"));
    QList<classlib::ListingPickRequest> asked;
    QStringList listed;
    classlib::clsSearcher::setPickWindow(
        [&](const classlib::ListingPickRequest& r) -> std::optional<classlib::ListingPick> {
            asked << r;
            // The rooms the list shows, through the look-up it names.
            const Patient_Data::LookupProcedure lookup =
                Patient_Data::findLookupProcedure(r.lookup.section(QLatin1Char(' '), 0, 0));
            if (lookup) {
                QSqlQuery q = lookup(db(), r.criteria, 0);
                while (q.next())
                    listed << q.value(1).toString().trimmed() + QLatin1Char('=') + q.value(0).toString();
            }
            if (pick.isEmpty())
                return std::nullopt;
            return classlib::ListingPick{pick, {}};
        });

    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, typed);
    control<QPushButton>(w, "cmdSearch")->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().caption, QStringLiteral("Rooms"));
    QVERIFY(asked.first().criteria.isEmpty());
    // Every active room, the inactive one left out.
    listed.sort();
    QCOMPARE(listed,
             (QStringList{kOld + QStringLiteral("=SPR - STATION 2"), kNew + QStringLiteral("=PRIVATE - STATION 3")}));
    QCOMPARE(boxes().texts(), messages);
    QVERIFY(!SearchButtonPressed);
    if (passes) {
        QCOMPARE(control<QLineEdit>(w, "txtRoom")->text(), kNew);
        QCOMPARE(control<QLineEdit>(w, "txtRoomRate")->text(), QStringLiteral("3500"));
    }
    // Nothing is written by the pick.
    QCOMPARE(roomOf(m_idNum), kOld);
}

// ---------------------------------------------------------------- the request list

void tst_roomwindows::acceptedRequestIsSaved_data()
{
    QTest::addColumn<QString>("meanwhile"); // "" nothing; "occupied" the room taken; "revoked" elsewhere
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("requestStatus");
    QTest::newRow("served") << "" << QStringList{Text::Transferred} << true << "S";
    QTest::newRow("the requested room was taken since") << "occupied" << QStringList() << false << "P";
    QTest::newRow("revoked at another workstation")
        << "revoked" << QStringList{Text::RequestNoLongerPending} << false << "R";
}

void tst_roomwindows::acceptedRequestIsSaved()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    QFETCH(QString, requestStatus);

    const QString transID = seed::roomTransferRequest(db(), m_idNum, {.reason = "NEEDS ISOLATION"});
    QPointer<frmRoomTransferRequest> list = new frmRoomTransferRequest();
    QTableWidget* grid = list->grid();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, rooms::colTransID)->text().trimmed(), transID);
    QCOMPARE(grid->item(0, rooms::colIDNum)->text().trimmed(), m_idNum);
    grid->setCurrentCell(0, rooms::colIDNum);
    list->cmAccept_Click();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'|')));
    m_transfer = list ? list->lastTransferWindow() : nullptr;
    if (!m_transfer) // the list closed itself after the Accept
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<frmRoomTransfer*>(w))
                m_transfer = t;
    QVERIFY(m_transfer);
    QCOMPARE(m_transfer->RoomTransferID(), transID);
    QCOMPARE(m_transfer->loadedIDNum(), m_idNum);
    QCOMPARE(control<QLineEdit>(m_transfer, "txtRoom")->text(), kNew);
    QCOMPARE(control<QTextEdit>(m_transfer, "txtReason")->toPlainText(), QStringLiteral("NEEDS ISOLATION"));

    QString occupant;
    if (meanwhile == u"occupied")
        occupant = seed::admit(db(), seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JOSE"}), kNew);
    if (meanwhile == u"revoked")
        db::exec(db(), QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = 'R' WHERE TransID = ?"),
                 {transID.toLongLong()});
    boxes().passwords.push_back(kPassword);
    m_transfer->cmdOptions_Click(0);
    QStringList shown = boxes().texts();
    if (meanwhile == u"occupied") {
        // Refused by the room check, as a typed room would be.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(occupant), qPrintable(shown.first()));
    } else {
        QCOMPARE(shown, messages);
    }
    QCOMPARE(roomOf(m_idNum), saved ? kNew : kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), saved ? 1 : 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kOld}),
             saved ? 2 : 1);
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest WHERE TransID = ?"),
                        {transID.toLongLong()})
                 .toString(),
             requestStatus);
    delete list.data();
}

void tst_roomwindows::acceptWaitsForAnOpenLogBookRequest_data()
{
    QTest::addColumn<std::optional<QString>>("status"); // of the admission's log-book request; nullopt: NULL
    QTest::addColumn<bool>("waits");
    QTest::newRow("NULL is not open") << std::optional<QString>() << false;
    QTest::newRow("empty is open") << std::optional<QString>(QString()) << true;
    QTest::newRow("one blank is open") << std::optional<QString>(QStringLiteral(" ")) << true;
    QTest::newRow("two blanks are open") << std::optional<QString>(QStringLiteral("  ")) << true;
    QTest::newRow("X is not open") << std::optional<QString>(QStringLiteral("X")) << false;
}

// A station's request to move the patient, Accepted while the patient has a request of the nursing
// stations' log book: an open one (status empty or blanks) names the station and opens nothing; a
// closed one (NULL or another status) lets the transfer window open.
void tst_roomwindows::acceptWaitsForAnOpenLogBookRequest()
{
    QFETCH(std::optional<QString>, status);
    QFETCH(bool, waits);
    seed::nurseLogBookOfAnyStatus(db());
    seed::nurseRequest(db(), m_idNum, {.recordStatus = status});
    const QString transID = seed::roomTransferRequest(db(), m_idNum, {.reason = "NEEDS ISOLATION"});
    QPointer<frmRoomTransferRequest> list = new frmRoomTransferRequest();
    list->show();
    QTableWidget* grid = list->grid();
    QCOMPARE(grid->rowCount(), 1);
    grid->setCurrentCell(0, rooms::colIDNum);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmAccept")), Qt::LeftButton);

    QCOMPARE(boxes().texts(), waits ? QStringList{Text::ContactStation(QStringLiteral("STATION 2"))} : QStringList());
    m_transfer = list ? list->lastTransferWindow() : nullptr;
    if (!m_transfer)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<frmRoomTransfer*>(w))
                m_transfer = t;
    QCOMPARE(m_transfer.isNull(), waits);
    if (!waits)
        QCOMPARE(m_transfer->RoomTransferID(), transID);
    QCOMPARE(roomOf(m_idNum), kOld);
    delete list.data();
}

void tst_roomwindows::requestsNeedTheRoomTransferRight_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Accept") << "accept";
    QTest::newRow("a double-click on the request") << "double-click";
    QTest::newRow("Revoke") << "revoke";
}

// The inbox opens for a clerk whose Room Transfer right was taken away after she logged in (its
// button follows the rights read at log-in); her Accept, double-click and Revoke are refused with the
// program's one refusal and leave the request and the patient where they were.
void tst_roomwindows::requestsNeedTheRoomTransferRight()
{
    QFETCH(QString, way);
    const QString transID = seed::roomTransferRequest(db(), m_idNum);
    const auto statusOf = [&] {
        return db::scalar(db(), QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest WHERE TransID = ?"),
                          {transID.toLongLong()})
            .toString();
    };
    const QString before = statusOf();
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|15|19"), kClerk);
    frmRoomTransferRequest list;
    QTableWidget* grid = list.grid();
    QCOMPARE(grid->rowCount(), 1);
    grid->setCurrentCell(0, rooms::colIDNum);
    if (way == u"accept")
        list.cmAccept_Click();
    else if (way == u"double-click")
        Q_EMIT grid->cellDoubleClicked(0, rooms::colIDNum);
    else
        list.cmdRevoke_Click();
    QCOMPARE(boxes().texts(), QStringList{workrights::RefusalText(workrights::Work::RoomTransfer)});
    QVERIFY(!list.lastTransferWindow());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmRoomTransfer*>(w));
    QCOMPARE(roomOf(m_idNum), kOld);
    QCOMPARE(statusOf(), before);
}

// Resized, the list's grid takes the room gained, the buttons keep to the right edge and the title
// strip spans the window.
void tst_roomwindows::requestListFollowsItsSize()
{
    seed::roomTransferRequest(db(), m_idNum);
    frmRoomTransferRequest list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QWidget* buttons = control<QWidget>(&list, "fraCMD");
    QWidget* strip = control<QWidget>(&list, "Picture1");
    QTableWidget* grid = list.grid();
    struct Shape {
        int gridWidth, gridHeight, buttonsLeft, stripWidth;
    };
    const auto shapeAt = [&](int w, int h) {
        list.resize(w, h);
        list.layout()->activate();
        QCoreApplication::processEvents();
        return Shape{grid->width(), grid->height(), buttons->x(), strip->width()};
    };
    const Shape small = shapeAt(800, 400);
    const Shape large = shapeAt(1200, 700);
    QCOMPARE(large.gridWidth - small.gridWidth, 400);
    QCOMPARE(large.gridHeight - small.gridHeight, 300);
    QCOMPARE(large.buttonsLeft - small.buttonsLeft, 400);
    QCOMPARE(large.stripWidth - small.stripWidth, 400);
    QVERIFY(buttons->geometry().right() < list.width());
    QVERIFY(grid->geometry().right() < buttons->x());
}

void tst_roomwindows::revoke_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("servedElsewhere");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("revoked") << ui::Answer::Yes << false << Text::Revoked << "R" << 0;
    QTest::newRow("the clerk says no") << ui::Answer::No << false << ""
                                       << "P" << 1;
    QTest::newRow("served at another workstation meanwhile")
        << ui::Answer::Yes << true << Text::RevokeNoLongerPending << "S" << 0;
}

void tst_roomwindows::revoke()
{
    QFETCH(ui::Answer, answer);
    QFETCH(bool, servedElsewhere);
    QFETCH(QString, message);
    QFETCH(QString, status);
    QFETCH(int, rowsAfter);

    const QString transID = seed::roomTransferRequest(db(), m_idNum);
    frmRoomTransferRequest list;
    list.grid()->setCurrentCell(0, rooms::colIDNum);
    const QString name = list.grid()->item(0, rooms::colPatientName)->text().trimmed();
    if (servedElsewhere)
        db::exec(db(), QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = 'S' WHERE TransID = ?"),
                 {transID.toLongLong()});
    boxes().answers.push_back(answer);
    list.cmdRevoke_Click();
    QStringList expected{Text::ConfirmRevoke(name)};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(boxes().texts(), expected);
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest WHERE TransID = ?"),
                        {transID.toLongLong()})
                 .toString(),
             status);
    QCOMPARE(list.grid()->rowCount(), rowsAfter);
}

// ---------------------------------------------------------------- room status and information

void tst_roomwindows::roomStatus_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shownOption"); // the option checked on opening (-1 none)
    QTest::addColumn<int>("chosen");      // the option the clerk clicks (-1 none)
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("closed");
    QTest::newRow("active to defective") << "A" << 0 << 1 << ""
                                         << "D" << true;
    QTest::newRow("defective to inactive") << "D" << 1 << 2 << ""
                                           << "I" << true;
    QTest::newRow("inactive to active") << "I" << 2 << 0 << ""
                                        << "A" << true;
    QTest::newRow("an unknown status is not saved until chosen")
        << "X" << -1 << -1 << Text::ChooseStatus << "X" << false;
    QTest::newRow("an unknown status, then chosen") << "X" << -1 << 0 << ""
                                                    << "A" << true;
}

void tst_roomwindows::roomStatus()
{
    QFETCH(QString, stored);
    QFETCH(int, shownOption);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QFETCH(bool, closed);

    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ?, Remarks = 'OLD' WHERE RoomID = ?"),
             {stored, kNew});
    loadRoom(kNew);
    LoginSequence = seed::loginRow(db(), kClerk);
    frmRoomStatus w;
    QCOMPARE(control<QLineEdit>(&w, "txtRoom")->text(), kNew);
    QCOMPARE(control<QLineEdit>(&w, "txtStation")->text(), QStringLiteral("STATION 3"));
    QCOMPARE(control<QLineEdit>(&w, "txtRemarks")->text(), QStringLiteral("OLD"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.optRoomStatus.at(i)->isChecked(), i == shownOption);
    if (chosen >= 0)
        w.optRoomStatus.at(chosen)->click();
    control<QLineEdit>(&w, "txtRemarks")->setText(QStringLiteral("AIRCON REPAIRED"));
    w.open();
    QVERIFY(pressButton(&w, QStringLiteral("cmdOptions_0")));
    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}).toString(),
        after);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Remarks FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}).toString(),
        closed ? QStringLiteral("AIRCON REPAIRED") : QStringLiteral("OLD"));
    QCOMPARE(w.isVisible(), !closed);
    // The remark goes to the row start-up opened, with the status.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                        {LoginSequence})
                 .toString(),
             QStringLiteral("LogIn:") + (closed ? LogRemark::RoomStatusUpdated : QString()));
    if (closed) {
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentPatientClass->clsRoom.RoomStatus, after);
    }
}

// The status save's remark is written with the status, through the connection and to the log-in row
// the save is given.
void tst_roomwindows::roomStatusRemarkGoesWhereTheSaveIsGiven()
{
    loadRoom(kNew);
    checkRemarkGoesWhereTheSaveIsGiven(
        *m_db, LogRemark::RoomStatusUpdated, [](const QSqlDatabase& d, const QString& clerk, qint64 loginSequence) {
            QVERIFY(rooms::SaveRoomStatus(d, CurrentPatientClass->clsRoom, QStringLiteral("D"),
                                          QStringLiteral("LEAKING"), clerk, loginSequence));
        });
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}).toString(),
        QStringLiteral("D"));
}

void tst_roomwindows::roomStatusRemarksAreCheckedBeforeTheUpdate_data()
{
    QTest::addColumn<bool>("loaded"); // the text is the program's (a remark read from the room), not a paste
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");   // what the box holds after it
    QTest::addColumn<QString>("message"); // the one box the Save shows; empty: none, and it saves
    QTest::addColumn<QString>("stored");
    const QString typed = QStringLiteral("AIRCON REPAIRED");
    const QString unstorable = QStringLiteral("Remarks holds a character that cannot be stored.");
    QTest::newRow("a NUL pasted") << false << typed + QChar(0) << typed + QChar(0) << unstorable << "OLD";
    QTest::newRow("U+FFFF pasted") << false << typed + QChar(0xFFFF) << typed + QChar(0xFFFF) << unstorable << "OLD";
    QTest::newRow("U+FFFE pasted") << false << QChar(0xFFFE) + typed << QChar(0xFFFE) + typed << unstorable << "OLD";
    QTest::newRow("U+FEFF pasted first") << false << QChar(0xFEFF) + typed << QChar(0xFEFF) + typed
                                         << "Remarks begins with an invisible character that cannot be stored."
                                         << "OLD";
    // Not taken by the box, which says so beside it: the Save keeps the remark the box holds.
    QTest::newRow("10,000 characters pasted") << false << QString(10000, u'R') << "OLD"
                                              << ""
                                              << "OLD";
    QTest::newRow("200 characters pasted")
        << false << QString(200, u'R') << QString(200, u'R') << "" << QString(200, u'R');
    QTest::newRow("250 characters read from an older program")
        << true << QString(250, u'R') << QString(250, u'R')
        << "Remarks holds at most 200 characters; this text has 250."
        << "OLD";
}

// The remark is limited as it is typed or pasted, and Save checks it before the room object's update: a
// text the column cannot take is refused at the box, by its caption, and reaches neither engine, so the
// clerk never sees the database's answer nor the Retry question (which is for an update not stored).
void tst_roomwindows::roomStatusRemarksAreCheckedBeforeTheUpdate()
{
    QFETCH(bool, loaded);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'A', Remarks = 'OLD' WHERE RoomID = ?"),
             {kNew});
    loadRoom(kNew);
    frmRoomStatus w;
    w.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.optRoomStatus.at(1)->click();
    auto* remarks = control<QLineEdit>(&w, "txtRemarks");
    if (loaded)
        remarks->setText(entered);
    else
        pasteOver(remarks, entered);
    QCOMPARE(remarks->text(), shown);
    QCOMPARE(remarks->property("limitNote").toString(),
             shown == entered ? QString()
                              : QStringLiteral("This box takes at most 200 characters; what was typed or pasted "
                                               "was not taken."));

    QTest::mouseClick(control<QPushButton>(&w, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const bool saved = message.isEmpty();
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Remarks FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}).toString(),
        stored);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}).toString(),
        saved ? QStringLiteral("D") : QStringLiteral("A"));
    QCOMPARE(w.isVisible(), !saved);
    if (!saved)
        QCOMPARE(remarks->property("limitNote").toString(), message);
}

void tst_roomwindows::roomInfoShowsAndClosesByItself()
{
    db::exec(db(),
             QStringLiteral("UPDATE Build_File.tbCoRoom SET Amenities = 'AIRCON, TV', Status = 'D', "
                            "Remarks = 'LEAKING' WHERE RoomID = ?"),
             {kNew});
    // The room's class, not its accommodation, is its classification; and a stored counter that
    // drifted (nobody is in the room, yet it says no bed is left) does not hide the free bed.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.TbCoRoomClass (RoomClassID, RoomClass) VALUES ('DLX', 'DELUXE')"));
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomClassID = 'DLX', BedsLeft = 0 WHERE RoomID = ?"),
             {kNew});
    loadRoom(kNew);
    frmRoomInfo w;
    QCOMPARE(w.txtRoomInfo.at(0)->text(), QStringLiteral("AIRCON, TV"));
    QCOMPARE(w.txtRoomInfo.at(1)->text(), QStringLiteral("STATION 3"));
    QCOMPARE(w.txtRoomInfo.at(2)->text(), QStringLiteral("PRIVATE"));
    QCOMPARE(w.txtRoomInfo.at(3)->text(), QStringLiteral("DLX"));
    QCOMPARE(w.txtRoomInfo.at(4)->text(), QStringLiteral("1"));
    QCOMPARE(w.txtRoomInfo.at(5)->text(), QStringLiteral("1"));
    QCOMPARE(w.txtRoomInfo.at(6)->text(), QStringLiteral("Defective"));
    QCOMPARE(w.txtRoomInfo.at(7)->text(), QStringLiteral("LEAKING"));
    for (QLineEdit* box : w.txtRoomInfo)
        QVERIFY(box->isReadOnly() || !box->isEnabled());
    // Half a minute, then it closes by itself.
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 30000);
    w.open();
    QVERIFY(w.isVisible());
    w.Timer1->start(20);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(boxes().shown.empty());
}

void tst_roomwindows::transferDateChecksTheWorkstationsDay_data()
{
    QTest::addColumn<int>("daysFromServersToday");
    QTest::addColumn<bool>("accepted");
    // The server says Dec 13; the workstation's clock says Dec 15; the stay began on Dec 11.
    QTest::newRow("the server's tomorrow, before the workstation's today") << 1 << true;
    QTest::newRow("the workstation's today") << 2 << true;
    QTest::newRow("the workstation's tomorrow") << 3 << false;
    QTest::newRow("the day of the admission") << -2 << true;
    QTest::newRow("the day before the admission") << -3 << false;
}

// The transfer window's pickers start from the workstation's clock and its date check ends at the
// workstation's today, whatever the server's clock says.
void tst_roomwindows::transferDateChecksTheWorkstationsDay()
{
    QFETCH(int, daysFromServersToday);
    QFETCH(bool, accepted);
    db::setWorkstationClockOverride([] { return kNow.addDays(2); });
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    auto* date = control<QDateEdit>(w, "dtpDateTransfer");
    QCOMPARE(date->date(), kNow.date().addDays(2));
    date->setDate(kNow.date().addDays(daysFromServersToday));
    QCOMPARE(w->dtpDateTransfer_Validate(), accepted);
}

// A wrong password: the password box says so and Retry asks again; the right one then saves.
void tst_roomwindows::wrongPasswordMayBeTypedAgain()
{
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, kNew);
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    boxes().shown.clear();
    boxes().passwords.push_back(QStringLiteral("wrong"));
    boxes().passwords.push_back(kPassword);
    boxes().answers.push_back(ui::Answer::Retry);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts().value(0), user::PasswordNotCorrectText());
    QCOMPARE(roomOf(m_idNum), kNew);
}

void tst_roomwindows::saveChecksTheDateAndTheFeeAgain_data()
{
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("message");
    // The stay began two days before the workstation's today (Dec 13).
    QTest::newRow("tomorrow, the picker never left")
        << 1 << "" << Text::TransferDateAfterToday(kNow.date().addDays(1), kNow.date().addDays(-2), kNow.date());
    QTest::newRow("before the admission")
        << -3 << "" << Text::TransferDateBeforeAdmission(kNow.date().addDays(-3), kNow.date().addDays(-2), kNow.date());
    QTest::newRow("a negative fee pasted") << 0 << "-150" << Text::InvalidFee;
    QTest::newRow("a fee one digit past the bill's") << 0 << "10000000000000" << Text::InvalidFee;
    QTest::newRow("a fee with three decimals") << 0 << "150.255" << Text::InvalidFee;
    QTest::newRow("a fee written with an exponent") << 0 << "1e20" << Text::InvalidFee;
}

// Save checks the transfer date and the fee again, whatever the boxes were given and however:
// nothing is written, and the box says why.
void tst_roomwindows::saveChecksTheDateAndTheFeeAgain()
{
    QFETCH(int, daysFromToday);
    QFETCH(QString, fee);
    QFETCH(QString, message);
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    typeRoom(w, kNew);
    control<QDateEdit>(w, "dtpDateTransfer")->setDate(kNow.date().addDays(daysFromToday));
    control<QLineEdit>(w, "txtTransferFee")->setText(fee);
    control<QTextEdit>(w, "txtReason")->setPlainText(QStringLiteral("WANTS A PRIVATE ROOM"));
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(), QStringList{message});
    QCOMPARE(roomOf(m_idNum), kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA")), 0);
}

void tst_roomwindows::feeBoxTakesWhatTheBillKeeps_data()
{
    QTest::addColumn<bool>("pasted"); // else typed key by key
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");  // the fee box after it
    QTest::addColumn<bool>("noted");     // the box said why it did not take a key or the paste
    QTest::addColumn<QString>("posted"); // the fee line of the bill; "": none
    const QString largest = QStringLiteral("9999999999999.99");
    QTest::newRow("the largest amount that fits, typed") << false << largest << largest << false << largest;
    QTest::newRow("the largest amount that fits, pasted") << true << largest << largest << false << largest;
    QTest::newRow("one digit more, typed: the last key is not taken") << false << "99999999999999"
                                                                      << "9999999999999" << true << "9999999999999.00";
    QTest::newRow("one digit more, pasted: nothing is taken") << true << "10000000000000"
                                                              << "" << true << "";
    QTest::newRow("three decimals, typed: the third is not taken") << false << "150.255"
                                                                   << "150.25" << true << "150.25";
    QTest::newRow("three decimals, pasted: nothing is taken") << true << "150.255"
                                                              << "" << true << "";
    QTest::newRow("a pasted text") << true << "1,500.00"
                                   << "" << true << "";
    QTest::newRow("a pasted exponent") << true << "1e20"
                                       << "" << true << "";
}

// The fee box takes, typed or pasted, only an amount the bill's line keeps as it is on either engine
// (two decimals, and the digits before the point both engines keep exactly); what it does not take it
// says beside it, and Save posts exactly what the box shows.
void tst_roomwindows::feeBoxTakesWhatTheBillKeeps()
{
    QFETCH(bool, pasted);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    QFETCH(bool, noted);
    QFETCH(QString, posted);
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    QLineEdit* fee = control<QLineEdit>(w, "txtTransferFee");
    fee->setFocus(Qt::TabFocusReason);
    if (pasted) {
        QApplication::clipboard()->setText(entered);
        QTest::keyClick(fee, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(fee, entered);
    }
    QCOMPARE(fee->text(), shown);
    QCOMPARE(fee->property("limitNote").toString(),
             noted ? QStringLiteral("This box takes an amount of at most 13 digits before the point and two after; "
                                    "what was typed or pasted was not taken.")
                   : QString());

    boxes().passwords.push_back(kPassword);
    QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{Text::Transferred});
    QCOMPARE(roomOf(m_idNum), kNew);
    QCOMPARE(testsupport::postedOtherCharges(db(), m_idNum), posted.isEmpty() ? QStringList() : QStringList{posted});
}

void tst_roomwindows::cancelRunsNoFieldCheck_data()
{
    QTest::addColumn<QString>("box"); // the box the clerk leaves for Cancel
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("daysFromToday");
    QTest::newRow("an unknown room typed") << "txtRoom"
                                           << "999" << 0;
    QTest::newRow("a transfer date after today") << "dtpDateTransfer"
                                                 << "" << 1;
}

// The clerk leaves a box whose check would refuse it by clicking Cancel: the one click asks the
// Cancel question, and Yes closes the window; the box's check does not run.
void tst_roomwindows::cancelRunsNoFieldCheck()
{
    QFETCH(QString, box);
    QFETCH(QString, room);
    QFETCH(int, daysFromToday);
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    control<QDateEdit>(w, "dtpDateTransfer")->setDate(kNow.date().addDays(daysFromToday));
    auto* left = w->findChild<QWidget*>(box);
    left->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), left);
    if (!room.isEmpty())
        typeRoom(w, room);
    boxes().shown.clear();
    boxes().answers.push_back(ui::Answer::Yes);
    // Clicked as the clerk clicks: the window's events run between the press and the release.
    auto* cancel = control<QPushButton>(w, "cmdOptions_1");
    QTest::mousePress(cancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(cancel, Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{Text::ConfirmCancel});
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(roomOf(m_idNum), kOld);
}

void tst_roomwindows::refusedTransferDateSaysWhyAndLetsTheClerkGoOn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The stay began on Dec 11; the workstation's today is Dec 13.
    const QDate admitted = kNow.date().addDays(-2);
    QTest::newRow("the day before the admission")
        << "12/10/2026" << Text::TransferDateBeforeAdmission(QDate(2026, 12, 10), admitted, kNow.date());
    QTest::newRow("tomorrow") << "12/14/2026" << Text::TransferDateAfterToday(QDate(2026, 12, 14), admitted, kNow.date());
    QTest::newRow("not a whole date")
        << "12/5/26" << QStringLiteral("Date Transferred: \"12/5/26\" is not a whole date.\nType it as mm/dd/yyyy.");
}

// The clerk types a transfer date the transfer does not take and clicks the reason: she is told why
// (before the admission, with its date; after today), the reason box takes the click, and what she
// types lands there, never over the date. The save refuses the date again, before the password.
void tst_roomwindows::refusedTransferDateSaysWhyAndLetsTheClerkGoOn()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    frmRoomTransfer* w = openTransfer(m_idNum);
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    typeRoom(w, kNew);
    QVERIFY(w->txtRoom_Validate());
    auto* date = control<QDateEdit>(w, "dtpDateTransfer");
    date->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), date);
    QTest::keyClicks(date, typed);
    boxes().shown.clear();

    auto* reason = control<QTextEdit>(w, "txtReason");
    QTest::mouseClick(reason->viewport(), Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{message});
    QTRY_COMPARE(QApplication::focusWidget(), reason);
    QTest::keyClicks(reason, QStringLiteral("WANTS A PRIVATE ROOM"));
    QCOMPARE(reason->toPlainText(), QStringLiteral("WANTS A PRIVATE ROOM"));
    QCOMPARE(date->text(), typed);
    // Back in the date box and out again with the same date: said once is enough.
    QTest::mouseClick(date->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), date);
    QTest::mouseClick(reason->viewport(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), reason);
    QCOMPARE(boxes().texts(), QStringList{message});

    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    QTest::mouseClick(control<QPushButton>(w, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{message});
    QCOMPARE(boxes().passwords.size(), size_t(1));
    QCOMPARE(roomOf(m_idNum), kOld);
    QTRY_COMPARE(QApplication::focusWidget(), date);
}

void tst_roomwindows::aFullOrReadOnlyDatabaseIsSaidSo_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("says");
    QTest::newRow("full disk") << "full" << "The disk that holds the database is full, so nothing was saved.";
    QTest::newRow("read-only") << "readonly" << "The database takes no changes now (its file or folder is read-only)";
}

// The transfer's save on a database that takes no more: the clerk reads what failed, that nothing was
// saved and what to do (never the engine's words, nor a rollback's), the patient stays where he was,
// and once there is room again the same window saves.
void tst_roomwindows::aFullOrReadOnlyDatabaseIsSaidSo()
{
    if (usingPostgres())
        QSKIP("SQLite's own failures: a size limit reached, a connection that takes no writes");
    QFETCH(QString, what);
    QFETCH(QString, says);
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    const QSqlDatabase u = ActiveUser->sqlconnection();
    const int auditRows = count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate"));
    if (what == u"full") {
        // The file may not grow, and the audit table's pages are filled up to the last row they take:
        // the transfer's audit row, written near the end of its transaction, finds the disk full.
        const int pages = db::scalar(u, QStringLiteral("PRAGMA Patient_Data.page_count")).toInt();
        db::exec(u, QStringLiteral("PRAGMA Patient_Data.max_page_count = %1").arg(pages));
        for (int rows = 4096; rows > 0;) {
            try {
                db::exec(u, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                           "INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum) SELECT 'F' FROM n"),
                         {rows});
            } catch (const db::DbError&) {
                rows /= 2;
            }
        }
    } else {
        db::exec(u, QStringLiteral("PRAGMA query_only = 1"));
    }
    const int filled = count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate"));
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    db::exec(u, QStringLiteral("PRAGMA query_only = 0"));
    db::exec(u, QStringLiteral("PRAGMA Patient_Data.max_page_count = 1073741823"));

    QCOMPARE(boxes().texts().size(), 1);
    const QString text = boxes().texts().constFirst();
    QVERIFY2(text.startsWith(Text::TransferNotSaved + QStringLiteral("\n\n") + says), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("nothing was saved")), qPrintable(text));
    QCOMPARE(db::Transaction::depth(u), 0);
    QCOMPARE(roomOf(m_idNum), kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")), filled);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew}), 1);
    QVERIFY(m_transfer);

    saveAgainGoesThrough(w);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")), filled + 1);
    QVERIFY(filled >= auditRows);
}

// A server that stopped answering while the window sat open: the save's first statement, the
// password's check before the transaction, is given up as soon as a statement inside the transaction
// would be (the lock timeout plus the answer grace), not after the command timeout of a long read;
// the clerk is told the connection was lost, and the next save opens it again and goes through.
void tst_roomwindows::aSilentServerIsGivenUpBeforeTheTransaction()
{
    if (!usingPostgres())
        QSKIP("Only a server can stop answering.");
    frmRoomTransfer* w = transferReadyToSave();
    QVERIFY(w);
    const std::shared_ptr<db::Connection> c = ActiveUser->connectionHandle();
    QVERIFY(c);
    c->setLockTimeoutMs(300);
    c->setAnswerGraceMs(200);
    const qint64 pid = db::scalar(c->database(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    if (::kill(pid_t(pid), SIGSTOP) != 0)
        QSKIP("This test cannot signal the server's processes.");
    // Should the window wait on, the backend is let go after a while, so the run fails instead of
    // hanging.
    QSemaphore done;
    std::thread rescue([&] {
        if (!done.tryAcquire(1, 8000))
            ::kill(pid_t(pid), SIGCONT);
    });
    QElapsedTimer clock;
    clock.start();
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    const qint64 waited = clock.elapsed();
    done.release();
    rescue.join();
    ::kill(pid_t(pid), SIGCONT);

    QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
    QCOMPARE(boxes().texts().size(), 1);
    QVERIFY2(boxes().texts().constFirst().contains(QStringLiteral("The connection to the database was lost")),
             qPrintable(boxes().texts().constFirst()));
    QCOMPARE(roomOf(m_idNum), kOld);
    QVERIFY(m_transfer);

    saveAgainGoesThrough(w);
}

void tst_roomwindows::saveAgainGoesThrough(frmRoomTransfer* w)
{
    boxes().shown.clear();
    boxes().passwords.push_back(kPassword);
    w->cmdOptions_Click(0);
    QCOMPARE(boxes().texts(), QStringList{Text::Transferred});
    QCOMPARE(roomOf(m_idNum), kNew);
}

QTEST_MAIN(tst_roomwindows)
#include "tst_roomwindows.moc"
