// The admission form's age, duplicate-patient check, doctor slots and roles, and pre-admission checks
// through the window, with a scripted clerk: the age follows the birth date (and a birth date that
// cannot be one changes nothing), the tabs of a new patient stay locked until the duplicate check
// lets them go, the slots' look-up and roles, and the checks of a returning patient on the demo
// hospital's patients.
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/DoctorRoles.h"
#include "admission/frmPatientMatch.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/classlib/Searcher.h"
#include "platform/db/Transaction.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBlocklisted.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kPassword = QStringLiteral("admit2026");
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));

// Runs `act` on the first modal window of type W that comes up (the test then goes on once it is
// closed); a window that never comes up fails the test at its check.
template <typename W> void whenShown(std::function<void(W*)> act, bool* seen = nullptr)
{
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("whenShown"));
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, seen] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            if (seen)
                *seen = true;
            act(w);
        }
    });
    poll->start();
    QTimer::singleShot(5000, poll, [poll] {
        poll->stop();
        poll->deleteLater();
    });
}

} // namespace

class tst_doctorslots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void ageFollowsBirthDate_data();
    void ageFollowsBirthDate();
    void birthDateTypedKeyByKey_data();
    void birthDateTypedKeyByKey();
    void duplicateCheck_data();
    void duplicateCheck();
    void sameDateAfterCancelShowsTheMatchesAgain();
    void pickOfTheSecondMatchGoesToReadmission();
    void ageGreysTheNewbornFrameAndEnterChecksAgain();
    void confidentialMatchFollowsTheViewRight_data();
    void confidentialMatchFollowsTheViewRight();
    void doctorLookUp_data();
    void doctorLookUp();
    void slotEmptiedAndRetyped();
    void firstDoctorsAccreditationAndService();
    void rolesLoadedChosenAndSaved();
    void failedRoleWriteFailsTheSave();
    void searchButtonFillsItsOwnSlot();
    void preAdmissionChecks_data();
    void preAdmissionChecks();

private:
    QSqlDatabase db() const { return m_db->db(); }
    template <typename T = QWidget> T* child(const QString& name) const
    {
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    frmAdmitPatient* openNew(const QDate& birthDate = {});
    void leaveDoctor(int slot, bool* cancel = nullptr);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmAdmitPatient> m_form;
};

void tst_doctorslots::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), kPassword);
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    const QDateTime inAYear = kNow.addYears(1);
    const char* const doctors[][2] = {
        {"DR001", "VILLANUEVA"}, {"DR002", "DIMACULANGAN"}, {"DR003", "MAGBANUA"}, {"DR004", "PANGILINAN"}};
    for (const auto& d : doctors) {
        const QString id = QString::fromLatin1(d[0]);
        seed::doctor(db(), id, {.lastName = d[1], .firstName = "ANA", .middleName = "CRUZ"});
        // Dr. Villanueva's specialisation is internal medicine, of the service MED.
        if (id == u"DR001")
            seed::doctorRecord(
                db(), id,
                {.prcExpires = inAYear, .phicExpires = inAYear, .specializationId = "IM", .serviceId = "MED"});
        else
            seed::doctorRecord(db(), id, {.prcExpires = inAYear, .phicExpires = inAYear});
    }
    seed::doctor(db(), QStringLiteral("DR008"), {.lastName = "LACSON", .firstName = "CRISTINA", .middleName = "A"});
    seed::doctorRecord(db(), QStringLiteral("DR008"), {.prcExpires = kNow.addDays(-7), .phicExpires = inAYear});
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('C', 'CHILD'), ('S', 'SINGLE'), ('M', 'MARRIED')"));
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    modAdmitPatient::PediaAgeLimit = 12;
    classlib::clsSearcher::setPickWindow({});
    frmAdmitPatient::resetState();
}

void tst_doctorslots::cleanup()
{
    // A window a test waited for in vain is no other test's.
    for (QTimer* poll : qApp->findChildren<QTimer*>(QStringLiteral("whenShown"), Qt::FindDirectChildrenOnly))
        delete poll;
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    db::setClockOverride(nullptr);
    m_boxes.reset();
    m_db.reset();
}

frmAdmitPatient* tst_doctorslots::openNew(const QDate& birthDate)
{
    m_form = frmAdmitPatient::open(
        AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"), birthDate, QStringLiteral("F")));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    child<QDateEdit>(QStringLiteral("dtpAdmDate"))->setDate(kNow.date());
    // The form's timer checks a patient whose name and birth date came with the opening.
    if (birthDate.isValid())
        m_form->CheckPatientMatch();
    m_boxes->boxes.shown.clear();
    return m_form;
}

void tst_doctorslots::leaveDoctor(int slot, bool* cancel)
{
    bool c = false;
    m_form->txtDoctor_Validate(slot, c);
    if (cancel)
        *cancel = c;
}

// ---------------------------------------------------------------- age

void tst_doctorslots::ageFollowsBirthDate_data()
{
    QTest::addColumn<QString>("birthDate"); // typed, month/day/year
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("senior");
    QTest::addColumn<QString>("civilStatus");
    // Before each row the age box reads "35" and the civil status "MARRIED".
    QTest::newRow("adult") << "05/01/1990"
                           << "36" << false << "MARRIED";
    QTest::newRow("sixty today") << "12/07/1966"
                                 << "60" << true << "MARRIED";
    QTest::newRow("sixty tomorrow") << "12/08/1966"
                                    << "59" << false << "MARRIED";
    QTest::newRow("child at the pediatric limit") << "12/07/2014"
                                                  << "12" << false << "CHILD";
    QTest::newRow("under a year") << "10/20/2026"
                                  << "18D1M0Y" << false << "CHILD";
    QTest::newRow("born today") << "12/07/2026"
                                << "0D0M0Y" << false << "CHILD";
    // Refused: nothing follows from a birth date that cannot be one.
    QTest::newRow("after the admission date") << "12/08/2026"
                                              << "35" << false << "MARRIED";
    QTest::newRow("150 years back") << "12/07/1876"
                                    << "35" << false << "MARRIED";
}

void tst_doctorslots::ageFollowsBirthDate()
{
    QFETCH(QString, birthDate);
    QFETCH(QString, age);
    QFETCH(bool, senior);
    QFETCH(QString, civilStatus);
    QVERIFY(openNew());
    auto* ageBox = child<QLineEdit>(QStringLiteral("txtAge"));
    auto* civil = child<QComboBox>(QStringLiteral("cboCivilStatus"));
    ageBox->setText(QStringLiteral("35"));
    civil->setCurrentIndex(civil->findText(QStringLiteral("MARRIED")));
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    birthBox->setText(birthDate);
    m_form->txtBirthDate_Validate();

    QCOMPARE(ageBox->text(), age);
    QVERIFY(!ageBox->isEnabled());
    QCOMPARE(child<QCheckBox>(QStringLiteral("chkSeniorCitizen"))->isChecked(), senior);
    QCOMPARE(civil->currentText(), civilStatus);
    // The birth date was checked for duplicates (none): the tabs are the clerk's.
    QVERIFY(child<QTabWidget>(QStringLiteral("tabAdmission"))->isEnabled());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});

    // The ValidateAge refusal reaches its callers as the cancel flag.
    bool cancel = false;
    m_form->ValidateAge(cancel);
    QCOMPARE(cancel, age == u"35");
}

// ---------------------------------------------------------------- duplicate check

void tst_doctorslots::duplicateCheck_data()
{
    QTest::addColumn<QString>("lastName"); // as typed
    QTest::addColumn<QString>("clerk");    // what the clerk does in the match window
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<QString>("birthDateAfter");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("nothing matches") << "DELA ROSA"
                                     << "" << false << true << "05/01/1990" << QStringList{};
    QTest::newRow("cancel") << "DELA CRUZ"
                            << "cancel" << true << false << "  /  /    " << QStringList{};
    QTest::newRow("blanks and letter case still match") << "  dela cruz "
                                                        << "cancel" << true << false << "  /  /    " << QStringList{};
    QTest::newRow("new master file, password accepted")
        << "DELA CRUZ"
        << "new:admit2026" << true << true << "05/01/1990" << QStringList{};
    QTest::newRow("new master file, wrong password, then cancel")
        << "DELA CRUZ"
        << "new:wrong,cancel" << true << false << "  /  /    "
        << QStringList{"Unauthorized User! Please Check UserName and Password!"};
    // The re-admission takes over; this new patient's form stays locked whatever it then decides.
    QTest::newRow("a listed patient picked")
        << "DELA CRUZ"
        << "pick" << true << false << "05/01/1990"
        << QStringList{"Are you sure that DELA CRUZ, JUAN SANTOS is the patient you are admitting?"};
}

void tst_doctorslots::duplicateCheck()
{
    QFETCH(QString, lastName);
    QFETCH(QString, clerk);
    QFETCH(bool, shown);
    QFETCH(bool, unlocked);
    QFETCH(QString, birthDateAfter);
    QFETCH(QStringList, boxes);
    seed::patient(
        db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS", .birthDate = QDate(1990, 5, 1)});
    QVERIFY(openNew());
    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    QVERIFY(!tabs->isEnabled()); // a new patient's tabs wait for the check
    m_form->txtPatientName[0]->setReadOnly(false);
    m_form->txtPatientName[0]->setText(lastName);
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    birthBox->setText(QStringLiteral("05/01/1990"));
    QVERIFY(!tabs->isEnabled());

    bool seen = false;
    QStringList listed;
    whenShown<frmPatientMatch>(
        [&](frmPatientMatch* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdPatientMatch"));
            for (int r = 0; r < grid->rowCount(); ++r)
                listed << grid->item(r, 0)->text() + QLatin1Char(' ') + grid->item(r, 2)->text();
            const QStringList steps = clerk.startsWith(u"new:") ? clerk.mid(4).split(u',') : QStringList{clerk};
            for (const QString& step : steps) {
                if (step == u"cancel") {
                    w->findChild<QPushButton*>(QStringLiteral("cmdNo"))->click();
                } else if (step == u"pick") {
                    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
                    w->grdPatientMatch_DblClick(0);
                } else {
                    w->findChild<QPushButton*>(QStringLiteral("cmdAdmit"))->click();
                    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->text(), QStringLiteral("1001"));
                    w->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))->setText(step);
                    w->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
                }
            }
        },
        &seen);
    m_form->txtBirthDate_Validate();
    QCOMPARE(seen, shown);
    if (shown)
        QCOMPARE(listed.size(), 1);
    QCOMPARE(tabs->isEnabled(), unlocked);
    QCOMPARE(birthBox->displayText(), birthDateAfter);
    QCOMPARE(m_boxes->boxes.texts(), boxes);
}

void tst_doctorslots::sameDateAfterCancelShowsTheMatchesAgain()
{
    seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA", .birthDate = QDate(1990, 5, 1)});
    QVERIFY(openNew());
    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        birthBox->setText(QStringLiteral("05/01/1990"));
        bool seen = false;
        whenShown<frmPatientMatch>([](frmPatientMatch* w) { w->cmdNo_Click(); }, &seen);
        m_form->txtBirthDate_Validate();
        QVERIFY2(seen, qPrintable(QStringLiteral("attempt %1").arg(attempt)));
        QVERIFY(!tabs->isEnabled());
        QCOMPARE(birthBox->displayText(), modAdmitPatient::BlankDateMask);
    }
    // The last name left with no birth date: nothing is searched, the tabs stay locked.
    m_form->CheckPatientMatch();
    QVERIFY(!tabs->isEnabled());
}

// Two listed patients, the clerk double-clicks the second: the main window's re-admission gets that
// patient's number and name and its timer starts. Should the re-admission stop, the form says why it
// stays locked (and refuses a save), and the same birth date entered again shows the matches again.
void tst_doctorslots::pickOfTheSecondMatchGoesToReadmission()
{
    seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS",
                         .birthDate = QDate(1990, 5, 1)});
    const QString second = seed::patient(
        db(), {.lastName = "DELA CRUZ", .firstName = "PEDRO", .middleName = "REYES", .birthDate = QDate(1990, 5, 1)});
    // The main window's re-admit frame, as the pick finds it.
    QWidget main;
    main.setObjectName(QStringLiteral("frmMainNew"));
    auto* hospNumR = new QLineEdit(&main);
    hospNumR->setObjectName(QStringLiteral("txtHospNumR"));
    auto* nameR = new QLineEdit(&main);
    nameR->setObjectName(QStringLiteral("txtPatientNameR"));
    auto* frame = new QGroupBox(&main);
    frame->setObjectName(QStringLiteral("fraReadmit"));
    frame->hide();
    auto* readmit = new QTimer(&main);
    readmit->setObjectName(QStringLiteral("tmrReadmit"));
    readmit->setSingleShot(true);
    readmit->setInterval(200);

    QVERIFY(openNew());
    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    m_form->txtPatientName[0]->setReadOnly(false);
    m_form->txtPatientName[0]->setText(QStringLiteral("DELA CRUZ"));
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    birthBox->setText(QStringLiteral("05/01/1990"));
    bool seen = false;
    whenShown<frmPatientMatch>(
        [&](frmPatientMatch* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdPatientMatch"));
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(grid->item(1, 0)->text(), second);
            m_boxes->boxes.answers.push_back(ui::Answer::Yes);
            w->grdPatientMatch_DblClick(1);
        },
        &seen);
    m_form->txtBirthDate_Validate();
    QVERIFY(seen);
    QCOMPARE(m_boxes->boxes.texts(),
             QStringList{"Are you sure that DELA CRUZ, PEDRO REYES is the patient you are admitting?"});
    QCOMPARE(hospNumR->text(), second);
    QCOMPARE(nameR->text(), QStringLiteral("DELA CRUZ, PEDRO REYES"));
    QVERIFY(frame->isVisibleTo(&main));
    QVERIFY(readmit->isActive());
    readmit->stop(); // the re-admission is the main window's: here it stops

    // The form stays locked and says why, and what the clerk can do; the save is refused.
    QVERIFY(!tabs->isEnabled());
    auto* notes = child<QPlainTextEdit>(QStringLiteral("txtValid"));
    QVERIFY(notes->isVisibleTo(m_form));
    QVERIFY2(notes->toPlainText().contains(QStringLiteral("NEW Master File")), qPrintable(notes->toPlainText()));
    QVERIFY(!m_form->ValidateData(false));
    QVERIFY(frmAdmitPatient::state().ValidationList.contains(QStringLiteral("Re-Admission")));

    // The same birth date entered again: the matches once more, and a new master record after the
    // password opens the form.
    bool again = false;
    whenShown<frmPatientMatch>(
        [&](frmPatientMatch* w) {
            w->findChild<QPushButton*>(QStringLiteral("cmdAdmit"))->click();
            w->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))->setText(kPassword);
            w->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
        },
        &again);
    birthBox->setFocus();
    QTest::keyClick(birthBox, Qt::Key_Return);
    QVERIFY(again);
    QVERIFY(tabs->isEnabled());
    m_form->ValidateData(false);
    QVERIFY(!frmAdmitPatient::state().ValidationList.contains(QStringLiteral("Re-Admission")));
}

void tst_doctorslots::birthDateTypedKeyByKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the box's text once left
    QTest::addColumn<QString>("age");   // "": none counted
    const QString born = QStringLiteral("05/01/1990");
    QTest::newRow("digits only") << "05011990" << born << "36";
    QTest::newRow("with slashes") << "05/01/1990" << born << "36";
    QTest::newRow("one-digit month and day") << "5/1/1990" << born << "36";
    QTest::newRow("dashes") << "5-1-1990" << born << "36";
    QTest::newRow("the year first: kept as typed") << "1990-05-01"
                                                   << "1990-05-01"
                                                   << "";
    QTest::newRow("the year first with slashes: kept as typed") << "1990/05/01"
                                                                << "1990/05/01"
                                                                << "";
    QTest::newRow("no such month or day") << "13/45/1990"
                                          << "13/45/1990"
                                          << "";
    QTest::newRow("no year") << "05/01"
                             << "05/01/    "
                             << "";
}

// The birth date typed key by key, then a click on the next box: the mask never puts a typed digit in
// a part the clerk did not type it for; a text that is no date stays as typed, is said so at once, and
// the focus goes to the box clicked; the save refuses it still.
void tst_doctorslots::birthDateTypedKeyByKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, age);
    QVERIFY(openNew());
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    auto* firstName = child<QLineEdit>(QStringLiteral("txtPatientName_1"));
    birthBox->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), birthBox);
    birthBox->selectAll();
    QTest::keyClicks(birthBox, typed);
    QTest::mouseClick(firstName, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), firstName);
    QCOMPARE(birthBox->displayText(), shown);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtAge"))->text(), age);
    if (!age.isEmpty()) {
        QCOMPARE(m_boxes->boxes.texts(), QStringList{});
        return;
    }
    QCOMPARE(m_boxes->boxes.texts(),
             QStringList{QStringLiteral("Birthdate: \"%1\" is not a whole date.\nType it as mm/dd/yyyy.")
                             .arg(shown.trimmed())});
    // What the clerk types next lands where she clicked.
    QTest::keyClicks(firstName, QStringLiteral("ANA"));
    QCOMPARE(firstName->text(), QStringLiteral("ANA"));
    QCOMPARE(birthBox->displayText(), shown);
    m_form->ValidateData(false);
    QVERIFY2(frmAdmitPatient::state().ValidationList.contains(QStringLiteral("is not a date (mm/dd/yyyy)")),
             qPrintable(frmAdmitPatient::state().ValidationList));
}

// A birth date that gives an age in whole years closes the newborn frame and greys its captions; Enter
// on the birth date checks the age again, for the date already checked, after the admission date moved.
void tst_doctorslots::ageGreysTheNewbornFrameAndEnterChecksAgain()
{
    QVERIFY(openNew());
    m_form->EnableNewBornFrame();
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    birthBox->setText(QStringLiteral("05/01/1990"));
    m_form->txtBirthDate_Validate();
    auto* ageBox = child<QLineEdit>(QStringLiteral("txtAge"));
    QCOMPARE(ageBox->text(), QStringLiteral("36"));
    QVERIFY(!child<QWidget>(QStringLiteral("fraNewBornBaby"))->isEnabled());
    const QColor grey(0x80, 0x80, 0x80);
    for (const char* caption : {"lblNewBorn1", "lblNewBorn2", "lblNewBorn3"})
        QCOMPARE(child<QWidget>(QString::fromLatin1(caption))->palette().color(QPalette::WindowText), grey);
    QCOMPARE(m_form->optWellBaby[0]->palette().color(QPalette::ButtonText), grey);

    child<QDateEdit>(QStringLiteral("dtpAdmDate"))->setDate(QDate(2026, 4, 1));
    birthBox->setFocus();
    QTest::keyClick(birthBox, Qt::Key_Return);
    QCOMPARE(ageBox->text(), QStringLiteral("35"));
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
}

void tst_doctorslots::confidentialMatchFollowsTheViewRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("row");    // the match list's row: names, birth date and address
    QTest::addColumn<QStringList>("picked"); // what a double-click on it shows (answered No)
    QTest::newRow("without View Patient Info")
        << "|1|3" << QStringList{"D*** ****", "J***", "S*****", "05/01/1990", "1* ****** ** *** *****, ,"}
        << QStringList{confidential::NoPermissionText};
    QTest::newRow("with it") << "|1|3|8"
                             << QStringList{"DELA CRUZ", "JUAN", "SANTOS", "05/01/1990", "12 MABINI ST SAN ROQUE, ,"}
                             << QStringList{"Are you sure that DELA CRUZ, JUAN SANTOS is the patient you are admitting?"};
}

// A patient whose stay is confidential matches the new patient's last name and birth date: a clerk
// without View Patient Info sees him masked, address included, and may not pick him (the
// re-admission would show his record); the list stays open for NEW or Cancel.
void tst_doctorslots::confidentialMatchFollowsTheViewRight()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, row);
    QFETCH(QStringList, picked);
    Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1001"), rights, QStringLiteral("1002"));
    const QString hidden = seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS",
                                                .birthDate = QDate(1990, 5, 1), .houseStreet = "12 MABINI ST",
                                                .barangay = "SAN ROQUE"});
    seed::admit(db(), hidden, {}, {.admDate = kNow.addDays(-1), .confidential = true});
    QVERIFY(openNew());
    m_form->txtPatientName[0]->setReadOnly(false);
    m_form->txtPatientName[0]->setText(QStringLiteral("DELA CRUZ"));
    child<QLineEdit>(QStringLiteral("txtBirthDate"))->setText(QStringLiteral("05/01/1990"));
    bool seen = false;
    QStringList listed;
    bool open = false;
    whenShown<frmPatientMatch>(
        [&](frmPatientMatch* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("grdPatientMatch"));
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->item(0, 0)->text(), hidden);
            for (int c = 1; c < 6; ++c)
                listed << grid->item(0, c)->text().trimmed();
            m_boxes->boxes.answers.push_back(ui::Answer::No);
            w->grdPatientMatch_DblClick(0);
            open = w->isVisible();
            w->cmdNo_Click();
        },
        &seen);
    m_form->txtBirthDate_Validate();
    QVERIFY(seen);
    QCOMPARE(listed, row);
    QCOMPARE(m_boxes->boxes.texts(), picked);
    QVERIFY(open); // either way the list stays for NEW or Cancel
}

// ---------------------------------------------------------------- doctor slots

void tst_doctorslots::doctorLookUp_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("buttonEnabled");
    QTest::newRow("first attending") << 0 << "Attending" << false;
    QTest::newRow("second attending") << 1 << "Attending" << true;
    QTest::newRow("fifth attending") << 4 << "Attending" << true;
    QTest::newRow("admitting") << 5 << "Adm. DR." << false;
    QTest::newRow("first referring") << 6 << "Referred" << true;
    QTest::newRow("fifth referring") << 10 << "Referred" << true;
}

void tst_doctorslots::doctorLookUp()
{
    QFETCH(int, slot);
    QFETCH(QString, role);
    QFETCH(bool, buttonEnabled);
    QVERIFY(openNew(QDate(1990, 5, 1)));
    QPushButton* type = m_form->cmdDrType[slot];
    type->setEnabled(!buttonEnabled);
    m_form->txtDoctor[slot]->setText(QStringLiteral("dr002"));
    bool cancel = true;
    leaveDoctor(slot, &cancel);
    QVERIFY(!cancel);
    QCOMPARE(m_form->txtDoctor[slot]->text(), QStringLiteral("DR002"));
    QCOMPARE(m_form->txtDoctor[slot + 11]->text(), QStringLiteral("DIMACULANGAN, ANA CRUZ"));
    QCOMPARE(type->text(), role);
    QCOMPARE(type->toolTip(), role);
    QCOMPARE(type->isEnabled(), buttonEnabled);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});

    // The same doctor in another slot: one warning, and he is taken all the same.
    const int other = slot == 3 ? 7 : 3;
    m_form->txtDoctor[other]->setText(QStringLiteral("DR002"));
    leaveDoctor(other);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Selected Doctor is already assigned to the patient"});
    QCOMPARE(m_form->txtDoctor[other + 11]->text(), QStringLiteral("DIMACULANGAN, ANA CRUZ"));
    m_boxes->boxes.shown.clear();

    // Leaving the slot unchanged searches nothing and keeps a role chosen since.
    if (buttonEnabled) {
        m_form->cmdDrType_Click(slot);
        m_form->mnuDoctorsType->findChild<QAction*>(QStringLiteral("mnuSurgeon"))->trigger();
        m_form->mnuDoctorsType->hide();
        QCOMPARE(type->text(), QStringLiteral("Surgeon"));
        QCOMPARE(m_form->cmdDrType[other]->text(),
                 slot == 3 ? QStringLiteral("Referred") : QStringLiteral("Attending"));
    }
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoDoctor SET Status = 'I' WHERE DoctorID = 'DR002'"));
    leaveDoctor(slot, &cancel);
    QVERIFY(!cancel);
    QCOMPARE(type->text(), buttonEnabled ? QStringLiteral("Surgeon") : role);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
}

void tst_doctorslots::slotEmptiedAndRetyped()
{
    QVERIFY(openNew(QDate(1990, 5, 1)));
    m_form->txtDoctor[2]->setText(QStringLiteral("DR003"));
    leaveDoctor(2);
    QCOMPARE(m_form->txtDoctor[13]->text(), QStringLiteral("MAGBANUA, ANA CRUZ"));

    // Emptied: no name, no role, and the focus may go.
    m_form->txtDoctor[2]->clear();
    bool cancel = true;
    leaveDoctor(2, &cancel);
    QVERIFY(!cancel);
    QCOMPARE(m_form->txtDoctor[13]->text(), QString());
    QCOMPARE(m_form->cmdDrType[2]->text(), QStringLiteral("select type..."));

    // The same code typed again is looked up again.
    m_form->txtDoctor[2]->setText(QStringLiteral("DR003"));
    leaveDoctor(2, &cancel);
    QVERIFY(!cancel);
    QCOMPARE(m_form->txtDoctor[13]->text(), QStringLiteral("MAGBANUA, ANA CRUZ"));
    QCOMPARE(m_form->cmdDrType[2]->text(), QStringLiteral("Attending"));

    // A code nobody has: the searcher says so, the slot is emptied and keeps the focus.
    m_form->txtDoctor[2]->setText(QStringLiteral("DR404"));
    leaveDoctor(2, &cancel);
    QVERIFY(cancel);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Code!"});
    QCOMPARE(m_form->txtDoctor[2]->text(), QString());
    QCOMPARE(m_form->txtDoctor[13]->text(), QString());
    QCOMPARE(m_form->cmdDrType[2]->text(), QStringLiteral("select type..."));
}

void tst_doctorslots::firstDoctorsAccreditationAndService()
{
    QVERIFY(openNew(QDate(1990, 5, 1)));
    // An expired licence: its lines in a box; the service of a doctor with none goes unchanged.
    m_form->txtDoctor[0]->setText(QStringLiteral("DR008"));
    leaveDoctor(0);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"\r\nDoctor LACSON, CRISTINA A PRC is expired. "});
    QVERIFY(frmAdmitPatient::state().DoctorAccreditationExpired);
    QCOMPARE(m_form->txtService[0]->text(), QString());
    m_boxes->boxes.shown.clear();

    // A claimant's admission: the lines go to the validation list, without a box; an accredited
    // doctor's specialisation gives the service.
    child<QCheckBox>(QStringLiteral("chkMedicareMember"))->setChecked(true);
    frmAdmitPatient::state().ValidationList.clear();
    m_form->txtDoctor[0]->setText(QStringLiteral("DR001"));
    leaveDoctor(0);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
    QCOMPARE(frmAdmitPatient::state().ValidationList, QString());
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("MED"));
    m_form->txtService[0]->setText(QStringLiteral("SUR"));
    m_form->txtDoctor[0]->setText(QStringLiteral("DR008"));
    leaveDoctor(0);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
    QCOMPARE(frmAdmitPatient::state().ValidationList, QStringLiteral("\r\nDoctor LACSON, CRISTINA A PRC is expired. "));
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("SUR"));
}

void tst_doctorslots::rolesLoadedChosenAndSaved()
{
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("212"), {.doctor = "DR001"});
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DR002', AttendingDr3 = 'DR003', "
                            "ReferringDr = 'DR004' WHERE IDNum = ?"),
             {idNum});
    const char* const stored[][2] = {{"DR001", "P"}, {"DR002", "p"}, {"DR003", "S"}, {"DR004", "O"}, {"DR009", "V"}};
    for (const auto& r : stored)
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
                 {idNum, QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});

    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    QVERIFY(m_form);
    m_form->Timer1_Timer();
    QCOMPARE(m_form->cmdDrType[0]->text(), QStringLiteral("Attending"));
    QCOMPARE(m_form->cmdDrType[1]->text(), QString()); // a lower-case letter is no role
    QCOMPARE(m_form->cmdDrType[2]->text(), QStringLiteral("Surgeon"));
    QCOMPARE(m_form->cmdDrType[6]->text(), QStringLiteral("Others"));
    QCOMPARE(m_form->cmdDrType[6]->toolTip(), QStringLiteral("Others"));
    QCOMPARE(m_form->cmdDrType[3]->text(), QStringLiteral("select type...")); // no doctor

    // Leaving a loaded slot looks its doctor up and keeps the stored role; a slot without a role
    // takes the slot's default.
    leaveDoctor(2);
    QCOMPARE(m_form->cmdDrType[2]->text(), QStringLiteral("Surgeon"));
    leaveDoctor(1);
    QCOMPARE(m_form->cmdDrType[1]->text(), QStringLiteral("Attending"));
    // "ERConsultant" chosen for the referring doctor; the third attending doctor taken out.
    m_form->cmdDrType_Click(6);
    m_form->mnuDoctorsType->findChild<QAction*>(QStringLiteral("mnuOthers"))->trigger();
    m_form->mnuDoctorsType->hide();
    QCOMPARE(m_form->cmdDrType[6]->text(), QStringLiteral("ERConsultant"));
    m_form->txtDoctor[2]->clear();
    leaveDoctor(2);

    {
        // The roles as the save collects them from the slots, written as its transaction writes them.
        const admission::AdmissionSaveRecords r = m_form->CollectSaveRecords();
        db::Transaction tx(modAdmitPatient::ActiveUser->sqlconnection());
        admission::SaveDoctorRoles(modAdmitPatient::ActiveUser->sqlconnection(), idNum, r.doctors, r.loadedDoctors);
        tx.commit();
    }
    QStringList rows;
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT DoctorID, COALESCE(DoctorType, '') FROM Patient_Data.tbAdmDoctor "
                                          "WHERE IDNum = ? ORDER BY DoctorID"),
                           {idNum});
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    // DR003 was loaded and taken out: his row goes; DR009 was never on the form: his row stays.
    QCOMPARE(rows, (QStringList{"DR001=P", "DR002=P", "DR004=O", "DR009=V"}));
}

void tst_doctorslots::failedRoleWriteFailsTheSave()
{
    QVERIFY(openNew(QDate(1990, 5, 1)));
    m_form->txtDoctor[0]->setText(QStringLiteral("DR001"));
    leaveDoctor(0);
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmDoctor"));
    const admission::AdmissionSaveRecords r = m_form->CollectSaveRecords();
    QCOMPARE(r.doctors.value(0).code, QStringLiteral("DR001"));
    db::Transaction tx(modAdmitPatient::ActiveUser->sqlconnection());
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::SaveDoctorRoles(modAdmitPatient::ActiveUser->sqlconnection(),
                                                                     QStringLiteral("NEW"), r.doctors));
}

// With the focus in slot 3, a click on slot 0's "..." picks for slot 0: slot 3 keeps its doctor.
void tst_doctorslots::searchButtonFillsItsOwnSlot()
{
    QVERIFY(openNew(QDate(1990, 5, 1)));
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->txtDoctor[3]->setText(QStringLiteral("DR003"));
    leaveDoctor(3);
    m_form->txtDoctor[3]->setFocus();
    QVERIFY(m_form->txtDoctor[3]->hasFocus());
    QStringList asked;
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        asked << r.criteria;
        return std::optional<classlib::ListingPick>(classlib::ListingPick{QStringLiteral("DR002"), QString()});
    });
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("cmdSearch_2")), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(m_form->txtDoctor[0]->text(), QStringLiteral("DR002"));
    QCOMPARE(m_form->txtDoctor[3]->text(), QStringLiteral("DR003"));
    QCOMPARE(m_form->txtDoctor[14]->text(), QStringLiteral("MAGBANUA, ANA CRUZ"));
}

// ---------------------------------------------------------------- pre-admission checks

void tst_doctorslots::preAdmissionChecks_data()
{
    QTest::addColumn<QString>("hospNum"); // a returning patient of the demo hospital
    QTest::addColumn<QString>("clerk");   // answers: "yes"/"no" to boxes, "window:yes"/"window:no" in the
                                          // unpaid-bill window; "break" makes the old-accounts read fail
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("info"); // the information box afterwards
    const QString absconded =
        QStringLiteral("Computer record shows that the patient has an absconded. Confinement period: "
                       "11/23/2026 15:01-12/10/2026 12:53 with the Adm. # 00026144. Do you wish to continue?");
    QTest::newRow("nothing to stop") << "000142"
                                     << "" << false << QStringList{} << "bal: 0";
    QTest::newRow("absconded, No") << "000144"
                                   << "no" << true << QStringList{absconded} << "bal: 0";
    QTest::newRow("absconded, Yes") << "000144"
                                    << "yes" << false << QStringList{absconded} << "bal: 0";
    QTest::newRow("old accounts, No in the unpaid-bill window") << "000145"
                                                                << "window:no" << true << QStringList{} << "bal: 3500";
    QTest::newRow("old accounts, Yes with the password") << "000145"
                                                         << "window:yes" << false << QStringList{} << "bal: 3500";
    QTest::newRow("old accounts unreadable, Yes with the password")
        << "000145"
        << "break,window:yes" << false << QStringList{" Proc_ComputePatientsOldAccounts "} << "";
    QTest::newRow("old accounts unreadable, No")
        << "000145"
        << "break,window:no" << true << QStringList{" Proc_ComputePatientsOldAccounts "} << "";
    QTest::newRow("PhilHealth within 90 days, No") << "000143"
                                                   << "no" << true
                                                   << QStringList{"Patient YAP, HENRY GO was admitted not longer than "
                                                                  "ninety days heretofore,Do you want to continue?"}
                                                   << "bal: 0";
    QTest::newRow("blacklisted, not allowed") << "000141"
                                              << "" << true << QStringList{"blacklisted"} << "";
}

void tst_doctorslots::preAdmissionChecks()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    QFETCH(QStringList, boxes);
    QFETCH(QString, info);
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    modAdmitPatient::isAllowAdmitBlockListed = false;
    frmAdmitPatient::resetState();
    const QStringList steps = clerk.split(u',', Qt::SkipEmptyParts);
    bool windowShown = false;
    for (const QString& step : steps) {
        if (step == u"yes")
            m_boxes->boxes.answers.push_back(ui::Answer::Yes);
        else if (step == u"no")
            m_boxes->boxes.answers.push_back(ui::Answer::No);
        else if (step == u"break")
            db::exec(db(), QStringLiteral("DROP TABLE Billing.BillingOthersSOA"));
        else if (step.startsWith(u"window:")) {
            const bool yes = step.endsWith(u"yes");
            if (yes)
                m_boxes->boxes.passwords.push_back(kPassword);
            whenShown<frmBalanceCheck>(
                [yes](frmBalanceCheck* w) {
                    QCOMPARE(w->txtPatientName()->text().isEmpty(), false);
                    w->findChild<QPushButton*>(yes ? QStringLiteral("cmdYes") : QStringLiteral("cmdNo"))->click();
                },
                &windowShown);
        }
    }
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum));
    QVERIFY(m_form);
    m_boxes->boxes.shown.clear();
    auto* infoBox = child<QLineEdit>(QStringLiteral("txtInfo"));
    const QString infoBefore = infoBox->text();
    m_form->Timer1_Timer();
    const bool stillOpen = frmAdmitPatient::current() == m_form.data() && m_form->isVisible();
    if (!refused)
        QCOMPARE(infoBox->text(), infoBefore + info);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(stillOpen, !refused);
    QCOMPARE(frmAdmitPatient::state().PreAdmissionRefused, refused);
    QCOMPARE(windowShown, clerk.contains(u"window:"));
    const QStringList texts = m_boxes->boxes.texts();
    QCOMPARE(texts.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(texts[i].contains(boxes[i], Qt::CaseInsensitive) ||
                     m_boxes->boxes.shown[size_t(i)].title.contains(boxes[i]),
                 qPrintable(texts[i]));
}

QTEST_MAIN(tst_doctorslots)
#include "tst_doctorslots.moc"
