// The newborn admission inbox as the clerk works it: the list, Revoke (only a pending registration),
// Admit opening the admission form filled from the registration and the mother's admission, the save
// that accepts the registration (and refuses when another workstation took it meanwhile), the next
// ordinary admission after a newborn, and a list that cannot be read.
#include "AdmissionFormFixture.h"

#include "admission/ctlContact.h"
#include "admission/rules/HandOverClosing.h"
#include "handover/frmNicuAdmittingCommunication.h"
#include "admission/rules/RoomingIn.h"
#include "handover/rules/NewbornTexts.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "services/WorkRights.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
namespace Text = handover::NewbornText;

namespace {
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));
const QDateTime kBorn(QDate(2026, 12, 6), QTime(15, 40));
const QString kRoom = QStringLiteral("NUR1");
} // namespace

class tst_newborninboxwindow : public QObject, public AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void listAndTheCaptionRow();
    void revoke_data();
    void revoke();
    void admitAndRevokeNeedTheNewAdmissionRight_data();
    void admitAndRevokeNeedTheNewAdmissionRight();
    void confidentialMotherFollowsTheViewRight_data();
    void confidentialMotherFollowsTheViewRight();
    void admitFillsTheForm();
    void babyOfAConfidentialMotherStartsConfidential_data();
    void babyOfAConfidentialMotherStartsConfidential();
    void sexCellThatMeansNeitherLeavesBothOff();
    void savingAdmitsTheBabyInKilograms();
    void roomingInWithTheMother_data();
    void roomingInWithTheMother();
    void roomingInRefusedWhenTheMotherHasMoved();
    void roomingInWaitsForTheMothersTransferAtAnotherDesk();
    void roomingInAndTheMothersWatcherSaveOneAfterTheOther();
    void secondWorkstationCannotAdmitItAgain();
    void nextOrdinaryAdmissionIsNoNewborns();
    void failingListIsShownAndTheWindowStays();

private:
    frmNicuAdmittingCommunication* openInbox()
    {
        m_inbox = new frmNicuAdmittingCommunication;
        m_inbox->show();
        return m_inbox;
    }
    // Admit on the inbox's first row, answered Yes; the form it opened.
    frmAdmitPatient* admitFirstRow()
    {
        openInbox();
        m_inbox->gridBabies()->setCurrentCell(0, handover::colIDNum);
        m_boxes->boxes.answers.push_back(ui::Answer::Yes);
        m_inbox->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
        m_form = frmAdmitPatient::current();
        return m_form;
    }
    QString statusOf(const QString& id) const
    {
        return db::scalar(db(), QStringLiteral("SELECT Status FROM Station.tbNewBornRegistration WHERE IDNum = ?"), {id})
            .toString();
    }
    QString lineText(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name))->text(); }
    // The clerk leaves a box for another, as Tab does.
    void leave(QLineEdit* from)
    {
        m_form->show();
        m_form->activateWindow();
        from->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(from->hasFocus());
        child<QLineEdit>(QStringLiteral("txtFileNum"))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // The mother confined in a room of that many beds with the room-in rate of the maternity rooms, the
    // room counters moved for her.
    void motherInRoom(const QString& room, int beds)
    {
        seed::room(db(), room, QStringLiteral("NS4"), QStringLiteral("PRV"), beds, {.rate = 3500});
        db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomInRate = 500, BedsLeft = BedsLeft - 1 "
                                      "WHERE RoomID = ?"),
                 {room});
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                 {room, m_motherIdNum});
    }
    // The newborn admitted from the inbox into its mother's room MOM1 (her one bed): the form ticks
    // Rooming-In; the save is the clerk's next step.
    bool babyToRoomInWithItsMother()
    {
        motherInRoom(QStringLiteral("MOM1"), 1);
        if (!admitFirstRow())
            return false;
        m_form->txtRoom[0]->setText(QStringLiteral("MOM1"));
        leave(m_form->txtRoom[0]);
        m_form->optLocation[0]->setChecked(true);
        return child<QCheckBox>(QStringLiteral("chkRoomingIn"))->isChecked();
    }
    // The clerk puts the baby on a regular bed of the nursery and saves: the saved admission's number,
    // or empty with why in *why.
    QString savedInTheNursery(QString* why)
    {
        m_form->txtRoom[0]->setText(kRoom);
        m_form->optAdditionalBed[0]->setChecked(true);
        m_form->optLocation[0]->setChecked(true);
        clearBoxes();
        const admission::AdmissionSaveOutcome saved = m_form->SaveAdmission();
        if (saved.status != admission::AdmissionSaveStatus::Saved) {
            *why = saved.refusal + boxes().join(u'|');
            return {};
        }
        return lineText("txtIDNum");
    }
    int roomCounter(const char* column, const QString& room) const
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM Build_File.tbCoRoom WHERE RoomID = ?")
                                    .arg(QLatin1String(column)),
                          {room})
            .toInt();
    }

    QString m_motherIdNum;
    QString m_registration;
    QPointer<frmNicuAdmittingCommunication> m_inbox;
};

void tst_newborninboxwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(QStringLiteral("admit2026"));
    db::setClockOverride([] { return kNow; });
    frmAdmitPatient::registerAsAdmissionFormOpener();
    classlib::clsSearcher::setPickWindow({});
    seed::room(db(), kRoom, QStringLiteral("NS4"), QStringLiteral("NUR"), 4);
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "SANTOS", .firstName = "ELENA"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "GARCIA", .firstName = "PAOLO"});
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    // "Child" listed last by its code, after Married and Single.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('X', 'Child')"));
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) "
                                  "VALUES ('1100', 'QUEZON CITY', 'METRO MANILA')"));
    const QString mother = seed::patient(db(), {.lastName = "REYES", .firstName = "MARIA", .middleName = "LOPEZ",
                                                .sex = "F", .houseStreet = "12 MABINI ST", .barangay = "SAN ROQUE",
                                                .zipCode = "1100"});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, Spouse, SpouseTelNum, ContactName) "
                                  "VALUES (?, 'REYES, JOSE', '555-0101', 'LOPEZ, ANA')"),
             {mother});
    m_motherIdNum = seed::admit(db(), mother);
    m_registration = seed::newbornRegistration(
        db(), {.lastName = "reyes", .firstName = "baby girl", .gender = "f", .motherIdNum = m_motherIdNum,
               .admissionDateTime = kBorn, .weight = "3200", .weightUnit = "G", .height = "", .length = "49",
               .admittingPhysician = "DR001", .attendingPhysician = "DR002", .diagnosis = "LIVE BIRTH",
               .nameOfMother = "MARIA REYES"});
}

void tst_newborninboxwindow::cleanup()
{
    delete m_inbox.data();
    tearDownForm();
    db::setClockOverride(nullptr);
    classlib::clsSearcher::setPickWindow({});
}

void tst_newborninboxwindow::listAndTheCaptionRow()
{
    seed::newbornRegistration(db(), {.status = "R", .idNum = "NBR"});
    seed::newbornRegistration(db(), {.status = "O", .idNum = "NBO"});
    openInbox();
    QCOMPARE(m_inbox->windowTitle(), Text::Caption);
    QTableWidget* g = m_inbox->gridBabies();
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->item(0, handover::colIDNum)->text(), m_registration);
    QCOMPARE(g->item(0, handover::colFirstName)->text(), QStringLiteral("BABY GIRL"));
    QCOMPARE(g->item(0, handover::colMotherIDNum)->text(), m_motherIdNum);
    QVERIFY(g->isColumnHidden(handover::colMotherIDNum));
    // No row current: neither command asks anything or opens anything.
    QCOMPARE(g->currentRow(), -1);
    m_inbox->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
    m_inbox->findChild<QPushButton*>(QStringLiteral("cmdRevoke"))->click();
    QVERIFY(boxes().isEmpty());
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(statusOf(m_registration), QStringLiteral("X"));
}

void tst_newborninboxwindow::revoke_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("elsewhere"); // what another workstation did after the list was read
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("answered No: nothing written") << false << "" << "X" << "" << 1;
    QTest::newRow("answered Yes: revoked") << true << "" << "R" << Text::Revoked(QStringLiteral("BABY GIRL REYES")) << 0;
    QTest::newRow("accepted meanwhile: stays accepted")
        << true << "O" << "O" << Text::NoLongerPending(QStringLiteral("BABY GIRL REYES")) << 0;
}

void tst_newborninboxwindow::revoke()
{
    QFETCH(bool, yes);
    QFETCH(QString, elsewhere);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(int, rowsAfter);
    openInbox();
    if (!elsewhere.isEmpty()) {
        const auto other = m_db->openAnother();
        db::Transaction tx(other->database());
        admission::AcceptNewbornRegistration(other->database(), m_registration, kNow);
        tx.commit();
    }
    m_inbox->gridBabies()->setCurrentCell(0, handover::colIDNum);
    m_boxes->boxes.answers.push_back(yes ? ui::Answer::Yes : ui::Answer::No);
    m_inbox->findChild<QPushButton*>(QStringLiteral("cmdRevoke"))->click();
    QStringList expected{Text::ConfirmRevoke(QStringLiteral("BABY GIRL REYES"))};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(boxes(), expected);
    QCOMPARE(statusOf(m_registration), status);
    QCOMPARE(m_inbox->gridBabies()->rowCount(), rowsAfter); // read again whatever the answer
    QCOMPARE(db::Transaction::depth(db()), 0);
}

void tst_newborninboxwindow::admitAndRevokeNeedTheNewAdmissionRight_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Admit") << "cmdConfirm";
    QTest::newRow("Revoke") << "cmdRevoke";
}

// The New Admission right taken from the clerk after the inbox opened: Admit and Revoke are refused
// with the program's one refusal, nothing is asked, no form opens and the registration stays pending.
void tst_newborninboxwindow::admitAndRevokeNeedTheNewAdmissionRight()
{
    QFETCH(QString, button);
    openInbox();
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), kClerk);
    m_inbox->gridBabies()->setCurrentCell(0, handover::colIDNum);
    m_inbox->findChild<QPushButton*>(button)->click();
    QCOMPARE(boxes(), QStringList{workrights::RefusalText(workrights::Work::AdmitFromRequest)});
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(statusOf(m_registration), QStringLiteral("X"));
}

void tst_newborninboxwindow::confidentialMotherFollowsTheViewRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("afterTheList"); // the mother's stay made confidential after the list was read
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("listed"); // last, first name, mother, father as the list shows them
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("formOpens");
    QTest::addColumn<QString>("status");
    const QStringList masked{"R****", "B*** ****", "M**** *****", "J*** *****"};
    const QStringList whole{"REYES", "BABY GIRL", "MARIA REYES", "JOSE REYES"};
    QTest::newRow("without View Patient Info: masked, Admit refused")
        << "|1|3" << false << "cmdConfirm" << masked << QStringList{confidential::NoPermissionText} << false << "X";
    QTest::newRow("without it: Revoke works, naming the newborn masked")
        << "|1|3" << false << "cmdRevoke" << masked
        << QStringList{Text::ConfirmRevoke(QStringLiteral("B*** **** R****")),
                       Text::Revoked(QStringLiteral("B*** **** R****"))}
        << false << "R";
    QTest::newRow("with it: whole, Admit opens the form")
        << "|1|3|8" << false << "cmdConfirm" << whole
        << QStringList{Text::ConfirmAdmit(QStringLiteral("BABY GIRL REYES"))} << true << "X";
    QTest::newRow("without it, confidential once the list was read: refused at Admit")
        << "|1|3" << true << "cmdConfirm" << whole
        << QStringList{Text::ConfirmAdmit(QStringLiteral("BABY GIRL REYES")), confidential::NoPermissionText} << false
        << "X";
}

// A newborn whose mother's stay is confidential: a clerk without View Patient Info sees the
// newborn's, the mother's and the father's names masked, may revoke the registration, and is refused
// the admission (its form would show the mother's record: her name, address and spouse), also when
// the stay became confidential after the list was read.
void tst_newborninboxwindow::confidentialMotherFollowsTheViewRight()
{
    QFETCH(QString, rights);
    QFETCH(bool, afterTheList);
    QFETCH(QString, button);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, shown);
    QFETCH(bool, formOpens);
    QFETCH(QString, status);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, kClerk);
    db::execute(db(), QStringLiteral("UPDATE Station.tbNewBornRegistration SET NameofFather = 'JOSE REYES'"));
    const auto makeConfidential = [this] {
        db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"),
                    {m_motherIdNum});
    };
    if (!afterTheList)
        makeConfidential();
    openInbox();
    if (afterTheList)
        makeConfidential();
    QTableWidget* g = m_inbox->gridBabies();
    QCOMPARE(QStringList({g->item(0, handover::colLastName)->text(), g->item(0, handover::colFirstName)->text(),
                          g->item(0, handover::colMotherName)->text(), g->item(0, handover::colFatherName)->text()}),
             listed);
    g->setCurrentCell(0, handover::colIDNum);
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    m_inbox->findChild<QPushButton*>(button)->click();
    QCOMPARE(boxes(), shown);
    m_form = frmAdmitPatient::current();
    QCOMPARE(bool(m_form), formOpens);
    if (formOpens)
        QCOMPARE(lineText("txtPatientName_0"), QStringLiteral("REYES"));
    QCOMPARE(statusOf(m_registration), status);
}

void tst_newborninboxwindow::admitFillsTheForm()
{
    QVERIFY(admitFirstRow());
    QVERIFY(!m_inbox || !m_inbox->isVisible()); // the inbox has gone
    QCOMPARE(boxes().value(0), Text::ConfirmAdmit(QStringLiteral("BABY GIRL REYES")));
    QVERIFY2(boxes().size() == 1, qPrintable(boxes().join(u'|')));

    QVERIFY(m_form->isNewBorn());
    QCOMPARE(m_form->NewBornIDCommunication(), m_registration);
    QCOMPARE(m_form->MIDnum(), m_motherIdNum);
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpAdmDate"))->date(), kBorn.date());
    QCOMPARE(child<QTimeEdit>(QStringLiteral("txtAdmTime"))->time(), kBorn.time());
    QCOMPARE(lineText("txtBirthDate"), QStringLiteral("12/06/2026"));
    QCOMPARE(child<QTimeEdit>(QStringLiteral("BirthTime"))->time(), kBorn.time());
    QCOMPARE(lineText("txtPatientName_0"), QStringLiteral("REYES"));
    QCOMPARE(lineText("txtPatientName_1"), QStringLiteral("BABY GIRL"));
    QVERIFY(m_form->optSex[1]->isChecked());
    QVERIFY(!m_form->optSex[0]->isChecked());
    // A newborn is a child, whatever place the code list gives "Child".
    QCOMPARE(child<QComboBox>(QStringLiteral("cboCivilStatus"))->currentText().toUpper(), QStringLiteral("CHILD"));
    QCOMPARE(child<QPlainTextEdit>(QStringLiteral("txtDiagnosis"))->toPlainText(), QStringLiteral("LIVE BIRTH"));
    // The doctors, completed through the class library's searcher.
    QCOMPARE(m_form->txtDoctor[1]->text(), QStringLiteral("DR001"));
    QCOMPARE(m_form->txtDoctor[12]->text(), QStringLiteral("SANTOS, ELENA"));
    QCOMPARE(m_form->txtDoctor[0]->text(), QStringLiteral("DR002"));
    QCOMPARE(m_form->txtDoctor[11]->text(), QStringLiteral("GARCIA, PAOLO"));
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("13"));
    QCOMPARE(m_form->txtService[1]->text(), QStringLiteral("NEWBORN"));
    // The mother's admission: the address and the contacts.
    QCOMPARE(m_form->txtPersonal.value(1)->text(), QStringLiteral("12 MABINI ST"));
    QCOMPARE(m_form->txtPersonal.value(4)->text(), QStringLiteral("QUEZON CITY,METRO MANILA"));
    QCOMPARE(lineText("txtZipcode"), QStringLiteral("1100"));
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactFather"))->ContactName(), QStringLiteral("REYES, JOSE"));
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactMother"))->ContactName(), QStringLiteral("MARIA REYES"));
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactE"))->ContactName(), QStringLiteral("LOPEZ, ANA"));
    // Self-Pay for a blank account; the measurements in kilograms and centimetres.
    QVERIFY(m_form->optHospPlan[0]->isChecked());
    QCOMPARE(lineText("txtWeight"), QStringLiteral("3.2"));
    QCOMPARE(lineText("txtHeight"), QStringLiteral("49"));
    QCOMPARE(m_form->NWeight(), QStringLiteral("3.2"));
    QCOMPARE(m_form->nHeight(), QStringLiteral("49"));
}

void tst_newborninboxwindow::babyOfAConfidentialMotherStartsConfidential_data()
{
    QTest::addColumn<bool>("motherConfidential");
    QTest::addColumn<bool>("untick"); // the clerk clicks the tag off before the save
    QTest::addColumn<bool>("ticked"); // "Confidential" as the form opens
    QTest::addColumn<int>("stored");  // the baby's admission, tbPatient2.Confidential
    QTest::newRow("an ordinary mother: unticked") << false << false << false << 0;
    QTest::newRow("a confidential mother: ticked and saved so") << true << false << true << 1;
    QTest::newRow("a confidential mother, the clerk unticks it: saved without") << true << true << true << 0;
}

// Admit of a newborn whose mother's stay is confidential opens the form with the Tags box
// "Confidential" ticked, and the save keeps the baby confidential: its name, most often hers, is
// masked wherever the baby is listed. The clerk may untick it like any tag.
void tst_newborninboxwindow::babyOfAConfidentialMotherStartsConfidential()
{
    QFETCH(bool, motherConfidential);
    QFETCH(bool, untick);
    QFETCH(bool, ticked);
    QFETCH(int, stored);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3|8"), kClerk);
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
                {motherConfidential ? 1 : 0, m_motherIdNum});
    QVERIFY(admitFirstRow());
    auto* tag = child<QCheckBox>(QStringLiteral("chkConfidential"));
    QCOMPARE(tag->isChecked(), ticked);
    QVERIFY(tag->isEnabled());
    if (untick) {
        m_form->show();
        QTest::mouseClick(tag, Qt::LeftButton);
        QVERIFY(!tag->isChecked());
    }
    QString why;
    const QString idNum = savedInTheNursery(&why);
    QVERIFY2(!idNum.isEmpty(), qPrintable(why));
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT Confidential FROM Patient_Data.tbPatient2 WHERE IDNum = ?"), {idNum})
            .toInt(),
        stored);
    QCOMPARE(statusOf(m_registration), QStringLiteral("O"));
}

void tst_newborninboxwindow::sexCellThatMeansNeitherLeavesBothOff()
{
    db::exec(db(), QStringLiteral("UPDATE Station.tbNewBornRegistration SET Gender = 'U' WHERE IDNum = ?"),
             {m_registration});
    QVERIFY(admitFirstRow());
    QVERIFY(!m_form->optSex[0]->isChecked());
    QVERIFY(!m_form->optSex[1]->isChecked());
}

void tst_newborninboxwindow::savingAdmitsTheBabyInKilograms()
{
    db::exec(db(), QStringLiteral("UPDATE Station.tbNewBornRegistration SET Weight = '7', WeightUnit = 'lb' "
                                  "WHERE IDNum = ?"),
             {m_registration});
    QVERIFY(admitFirstRow());
    QCOMPARE(lineText("txtWeight"), QStringLiteral("3.17"));
    QString why;
    const QString idNum = savedInTheNursery(&why);
    QVERIFY2(!idNum.isEmpty(), qPrintable(why));
    QCOMPARE(statusOf(m_registration), QStringLiteral("O"));
    const db::RowRead history = db::readRow(
        db(), QStringLiteral("SELECT Weight, Height FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {idNum});
    QVERIFY(history.found);
    QCOMPARE(history.record.value(0).toString().trimmed(), QStringLiteral("3.17"));
    QCOMPARE(history.record.value(1).toString().trimmed(), QStringLiteral("49"));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MotherIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                 .toString()
                 .trimmed(),
             m_motherIdNum);
    // The inbox no longer lists it.
    openInbox();
    QCOMPARE(m_inbox->gridBabies()->rowCount(), 0);
}

// A newborn in its mother's room rooms in: a bassinet, not a bed. Nothing is asked about her, the
// room-in rate is charged and the room's counters and occupied beds stay as they were. In another
// patient's full room the baby takes an additional bed like anyone, and the clerk is asked once, at
// the room box, not again by the room check of the validation.
void tst_newborninboxwindow::roomingInWithTheMother_data()
{
    QTest::addColumn<int>("motherRoomBeds");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("roomingIn");
    QTest::addColumn<int>("asked"); // the "already occupied" question
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("bedsLeft");
    QTest::addColumn<int>("additionalBeds");
    QTest::addColumn<int>("occupied"); // the room's occupied beds as every list counts them
    QTest::newRow("her full private room: rooming in") << 1 << "MOM1" << true << 0 << "500" << 0 << 0 << 1;
    QTest::newRow("her room with a bed free: the bed stays free") << 2 << "MOM1" << true << 0 << "500" << 1 << 0 << 1;
    QTest::newRow("another patient's full room: an additional bed, asked once")
        << 1 << "FULL1" << false << 1 << "1750" << 0 << 1 << 2;
}

void tst_newborninboxwindow::roomingInWithTheMother()
{
    QFETCH(int, motherRoomBeds);
    QFETCH(QString, room);
    QFETCH(bool, roomingIn);
    QFETCH(int, asked);
    QFETCH(QString, rate);
    QFETCH(int, bedsLeft);
    QFETCH(int, additionalBeds);
    QFETCH(int, occupied);
    motherInRoom(QStringLiteral("MOM1"), motherRoomBeds);
    seed::room(db(), QStringLiteral("FULL1"), QStringLiteral("NS4"), QStringLiteral("PRV"), 1, {.rate = 3500});
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA", .sex = "F"}), QStringLiteral("FULL1"));
    modAdmitPatient::AdditionalRate = 0.5;
    modAdmitPatient::IsAllowAdmitOnOccupiedRoom = true;
    const auto restore = qScopeGuard([] {
        modAdmitPatient::AdditionalRate = 0;
        modAdmitPatient::IsAllowAdmitOnOccupiedRoom = false;
    });

    QVERIFY(admitFirstRow());
    clearBoxes();
    for (int i = 0; i < asked; ++i)
        m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    m_form->txtRoom[0]->setText(room);
    leave(m_form->txtRoom[0]);
    QCOMPARE(m_form->txtRoom[0]->text(), room);
    auto* roomingInBox = child<QCheckBox>(QStringLiteral("chkRoomingIn"));
    QCOMPARE(roomingInBox->isChecked(), roomingIn);
    QCOMPARE(m_form->optAdditionalBed[1]->isEnabled(), !roomingIn);
    QCOMPARE(child<QLabel>(QStringLiteral("lblRoomRate"))->text(), rate);
    // The clerk validates (the room is checked again), then saves.
    child<QPushButton>(QStringLiteral("cmdValidate"))->click();
    m_form->optLocation[0]->setChecked(true);
    const admission::AdmissionSaveOutcome saved = m_form->SaveAdmission();
    QVERIFY2(saved.status == admission::AdmissionSaveStatus::Saved, qPrintable(saved.refusal + boxes().join(u'|')));
    const QStringList shown = boxes();
    const int questions = int(std::count_if(shown.cbegin(), shown.cend(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Warning! The room is already occupied by "));
    }));
    QCOMPARE(questions, asked);

    const QString idNum = lineText("txtIDNum");
    const db::RowRead row = db::readRow(
        db(), QStringLiteral("SELECT \"room-in\", BedKind, RoomRate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
        {idNum});
    QVERIFY(row.found);
    QCOMPARE(row.record.value(0).toInt(), roomingIn ? 1 : 0);
    QCOMPARE(row.record.value(1).toString(), roomingIn ? QStringLiteral("R") : QStringLiteral("A"));
    QCOMPARE(row.record.value(2).toDouble(), rate.toDouble());
    QCOMPARE(roomCounter("BedsLeft", room), bedsLeft);
    QCOMPARE(roomCounter("AdditionalBed", room), additionalBeds);
    QCOMPARE(Build_File::RoomLedger::occupancy(db(), room).occupied(), occupied);
    // The counters agree with the room's occupants.
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// The mother moved to another room at another workstation after the clerk chose her room: the save
// refuses the rooming-in and writes nothing.
void tst_newborninboxwindow::roomingInRefusedWhenTheMotherHasMoved()
{
    QVERIFY(babyToRoomInWithItsMother());
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"), {kRoom, m_motherIdNum});
    const int admissions = db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt();
    const admission::AdmissionSaveOutcome saved = m_form->SaveAdmission();
    QVERIFY(saved.status != admission::AdmissionSaveStatus::Saved);
    QVERIFY2(saved.refusal.contains(admission::RoomingInRefusedText(QStringLiteral("MOM1"))), qPrintable(saved.refusal));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), admissions);
    QCOMPARE(statusOf(m_registration), QStringLiteral("X"));
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// Another desk is moving the mother out of her room, and has not committed, when the clerk saves her
// baby rooming in with her: the save waits for that transfer, then sees her gone, refuses and writes
// nothing.
void tst_newborninboxwindow::roomingInWaitsForTheMothersTransferAtAnotherDesk()
{
    QVERIFY(babyToRoomInWithItsMother());
    const int admissions = db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt();
    admission::AdmissionSaveOutcome saved;
    const QString problem = whileAnotherHolds(
        *m_db,
        [this](const QSqlDatabase& c) {
            classlib::Admission mother([c] { return c; });
            if (!mother.RoomTransfer(m_motherIdNum, kRoom, QStringLiteral("12/07/2026 10:00 AM"), kClerk,
                                     QStringLiteral("1000"), QStringLiteral("0")))
                throw std::runtime_error(mother.TransferError.toStdString());
        },
        [&] { saved = m_form->SaveAdmission(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(saved.status != admission::AdmissionSaveStatus::Saved);
    QVERIFY2(saved.refusal.contains(admission::RoomingInRefusedText(QStringLiteral("MOM1"))), qPrintable(saved.refusal));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), admissions);
    QCOMPARE(statusOf(m_registration), QStringLiteral("X"));
    QCOMPARE(db::Transaction::depth(db()), 0);
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
}

// Another desk is admitting a watcher of the mother (her row held, then the watcher's number drawn)
// while the clerk saves her baby rooming in with her: the baby's save takes the mother's row before it
// draws its numbers, so it waits for the watcher's save instead of deadlocking with it, and both save.
void tst_newborninboxwindow::roomingInAndTheMothersWatcherSaveOneAfterTheOther()
{
    QVERIFY(babyToRoomInWithItsMother());
    admission::AdmissionSaveOutcome saved;
    const QString problem = whileAnotherHolds(
        *m_db,
        [this](const QSqlDatabase& c) {
            db::exec(c,
                     QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum = ?") +
                         db::Dialect(c).forUpdate(),
                     {m_motherIdNum});
        },
        [&] { saved = m_form->SaveAdmission(); },
        [](const QSqlDatabase& c) { Patient_Data::NextWatcherID(c); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(saved.status == admission::AdmissionSaveStatus::Saved, qPrintable(saved.refusal + boxes().join(u'|')));
    QCOMPARE(statusOf(m_registration), QStringLiteral("O"));
    QCOMPARE(db::Transaction::depth(db()), 0);
}

void tst_newborninboxwindow::secondWorkstationCannotAdmitItAgain()
{
    QVERIFY(admitFirstRow());
    m_form->txtRoom[0]->setText(kRoom);
    m_form->optAdditionalBed[0]->setChecked(true);
    m_form->optLocation[0]->setChecked(true);
    // Another workstation opened the same registration and saved it first.
    {
        const auto other = m_db->openAnother();
        db::Transaction tx(other->database());
        admission::AcceptNewbornRegistration(other->database(), m_registration, kNow);
        tx.commit();
    }
    const int admissions = db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt();
    const admission::AdmissionSaveOutcome saved = m_form->SaveAdmission();
    QVERIFY(saved.status != admission::AdmissionSaveStatus::Saved);
    QVERIFY2(saved.refusal.endsWith(admission::NewbornTakenText(m_registration)), qPrintable(saved.refusal));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), admissions);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE LastName = 'REYES' "
                                             "AND FirstName = 'BABY GIRL'"))
                 .toInt(),
             0);
    QCOMPARE(db::Transaction::depth(db()), 0);
}

void tst_newborninboxwindow::nextOrdinaryAdmissionIsNoNewborns()
{
    QVERIFY(admitFirstRow());
    QVERIFY(m_form->isNewBorn());
    m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(modAdmitPatient::ShowAdmissionForm(true, true, QString(), QString(), QString(), false));
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    QVERIFY(!m_form->isNewBorn());
    QVERIFY(m_form->NewBornIDCommunication().isEmpty());
    QVERIFY(m_form->MIDnum().isEmpty());
    // The clock fills the admission date and time again.
    m_form->tmrAdmTime_Timer();
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpAdmDate"))->date(), kNow.date());
}

void tst_newborninboxwindow::failingListIsShownAndTheWindowStays()
{
    db::exec(db(), QStringLiteral("ALTER TABLE Station.tbNewBornRegistration RENAME TO tbNewBornRegistrationGone"));
    openInbox();
    QCOMPARE(m_inbox->gridBabies()->rowCount(), 0);
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    QVERIFY(boxes().value(0).contains(QStringLiteral("in Quorvande.frmNicuAdmittingCommunication.LoadGridRecords")));
    QVERIFY(m_inbox->isVisible());
}

QTEST_MAIN(tst_newborninboxwindow)
#include "tst_newborninboxwindow.moc"
