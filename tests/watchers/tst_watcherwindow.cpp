// The watcher window and its pick list as the clerk uses them: opening only for a confined patient,
// the open-watcher question, the room typed and its rate, the save whose message follows the commit (and
// refuses a room whose beds changed since its check, which is checked again),
// the discharge of the watcher chosen with its own bed kind and date check; and the cleaning board's
// housekeeping colours.
#include "Counts.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "watchers/frmRoomClean.h"
#include "watchers/frmRoomsAvailable.h"
#include "watchers/frmWatcher.h"
#include "watchers/frmWatchersList.h"
#include "watchers/rules/WatcherSave.h"
#include "watchers/rules/WatcherState.h"
#include "watchers/rules/WatcherTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = watchers::Text;

namespace {

const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// The clock of the server and the workstation while a test runs: three days after the watcher of
// seedWatcher came.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));

// Boxes that also note, when a given message shows, how many watcher rows another workstation sees.
class WatchingBoxes : public ui::ScriptedBoxes {
public:
    QString watchFor;
    std::function<int()> probe;
    int seenByOthers = -1;
    ui::Answer message(const ui::Box& box) override
    {
        if (box.text == watchFor && probe)
            seenByOthers = probe();
        return ScriptedBoxes::message(box);
    }
};

} // namespace

class tst_watcherwindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void doesNotOpenForAPatientNotConfined();
    void openWatcherQuestionChoosesTheMode_data();
    void openWatcherQuestionChoosesTheMode();
    void admitsWithTheTypedRoomAndTellsAfterTheCommit();
    void rightTakenBeforeTheSave_data();
    void rightTakenBeforeTheSave();
    void stayRevokedAtAnotherWorkstation_data();
    void stayRevokedAtAnotherWorkstation();
    void confidentialPatientIsShownMasked_data();
    void confidentialPatientIsShownMasked();
    void namesKeepEveryCharacterButTheBlanks_data();
    void namesKeepEveryCharacterButTheBlanks();
    void savesNothingWithoutTheEntries_data();
    void savesNothingWithoutTheEntries();
    void dischargesTheWatcherChosen();
    void choiceThatLoadedNothingDoesNotBlockALaterOne();
    void twoWindowsKeepTheirOwnChoices();
    void datesCheckTheWorkstationsDay_data();
    void datesCheckTheWorkstationsDay();
    void dischargeShowsNoAdmissionDateBeforeAPick();
    void pickList_data();
    void pickList();
    void pickListOfAConfidentialStay_data();
    void pickListOfAConfidentialStay();
    void pickListOrdersAConfidentialStaysWatchersByTheMask_data();
    void pickListOrdersAConfidentialStaysWatchersByTheMask();
    void confidentialStaysWatcherIsChosenMaskedAndDischargedWhole_data();
    void confidentialStaysWatcherIsChosenMaskedAndDischargedWhole();
    void closedRoomIsRefusedAtItsBox_data();
    void closedRoomIsRefusedAtItsBox();
    void reservedRoomIsAskedAbout_data();
    void reservedRoomIsAskedAbout();
    void roomClosedAtAnotherWorkstationBeforeTheSave();
    void roomChangedSinceItsCheckIsCheckedAgain_data();
    void roomChangedSinceItsCheckIsCheckedAgain();
    void cleaningBoardColoursByHousekeeping();
    void availableBedsReadAgainOnRefresh();

private:
    // The window filled as the clerk fills it, up to the Save: admitting DIZON, TERESA to room 213, or
    // discharging the staying watcher LIM, picked by the first letters of his name, today.
    bool readyToSave(bool admitMode)
    {
        const qint64 staying = admitMode ? 0 : seedWatcher(QStringLiteral("LIM"));
        if (!admitMode)
            frmWatcher::setWatcherPick([staying](const QString&, const QString&) { return QString::number(staying); });
        if (!open(admitMode))
            return false;
        if (admitMode) {
            box("txtPatientName_4")->setText(QStringLiteral("DIZON"));
            box("txtPatientName_5")->setText(QStringLiteral("TERESA"));
            box("txtRoom_0")->setText(QStringLiteral("213"));
            return m_window->txtRoom_Validate();
        }
        box("txtPatientName_4")->setText(QStringLiteral("LI"));
        m_window->txtWatcherLastName_Validate();
        m_window->findChild<QDateEdit*>(QStringLiteral("dtpDcrDate"))->setDate(kNow.date());
        return box("txtPatientName_4")->text() == u"LIM";
    }
    QSqlDatabase db() const { return m_db->db(); }
    frmWatcher* open(bool admitMode);
    // The window shown for a new watcher, LIM, TERESA, a sister, with the room typed in its box and
    // left with Tab; false when the box could not be left.
    bool typeRoom(const QString& room);
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    qint64 seedWatcher(const QString& lastName, bool additional = false, const QString& firstName = QStringLiteral("TERESA"),
                       const QString& middleName = QString());
    // The names the pick list shows, row by row.
    static QStringList listedNames(const frmWatchersList* list);
    // The watchers REYES, JOSE SANTOS and DIZON, TERESA of the patient's stay, made confidential or
    // not, and the clerk's rights stored anew; REYES's number.
    qint64 watchersOfAStay(bool confidential, const QString& rights);
    QString logRemarks() const
    {
        return db::scalar(db(),
                          QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                          {LoginSequence})
            .toString();
    }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<WatchingBoxes> m_boxes;
    QPointer<frmWatcher> m_window;
    QString m_hospNum;
    QString m_idNum;
};

void tst_watcherwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    db::setClockOverride([] { return kNow; });
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<WatchingBoxes>();
    ui::setBoxes(m_boxes.get());
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.rights = "|2|17"});
    seed::room(
        db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
        {.rate = 900, .stationName = QStringLiteral("NURSE STATION 2"), .accommodationName = QStringLiteral("WARD")});
    m_hospNum =
        seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .birthDate = QDate(1990, 5, 1), .sex = "F"});
    m_idNum = seed::admit(db(), m_hospNum, QStringLiteral("213"));
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    frmWatcher::registerAsOpener();
}

void tst_watcherwindow::cleanup()
{
    if (m_window)
        delete m_window.data();
    frmWatcher::setWatcherPick({});
    ui::clearOpeners();
    ResetSharedState();
    ui::setBoxes(nullptr);
    m_boxes.reset();
    m_db.reset();
    db::setClockOverride({});
    db::setWorkstationClockOverride({});
}

frmWatcher* tst_watcherwindow::open(bool admitMode)
{
    WatcherAdmitMode = admitMode;
    HospNumWatcher = m_hospNum;
    m_window = qobject_cast<frmWatcher*>(ui::openWindow(QStringLiteral("frmWatcher")));
    return m_window;
}

bool tst_watcherwindow::typeRoom(const QString& room)
{
    if (!open(true))
        return false;
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return false;
    box("txtPatientName_4")->setText(QStringLiteral("LIM"));
    box("txtPatientName_5")->setText(QStringLiteral("TERESA"));
    box("txtRelation")->setText(QStringLiteral("SISTER"));
    QLineEdit* roomBox = box("txtRoom_0");
    roomBox->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (!roomBox->hasFocus())
        return false;
    QTest::keyClicks(roomBox, room);
    QTest::keyClick(roomBox, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return true;
}

qint64 tst_watcherwindow::seedWatcher(const QString& lastName, bool additional, const QString& firstName,
                                     const QString& middleName)
{
    watchers::WatcherEntry w;
    w.idNum = m_idNum;
    w.hospNum = m_hospNum;
    w.lastName = lastName;
    w.firstName = firstName;
    w.middleName = middleName;
    w.sex = QStringLiteral("F");
    w.roomID = QStringLiteral("213");
    w.roomRate = 1350;
    w.admDate = QDateTime(QDate(2026, 12, 10), QTime(19, 0));
    w.relation = QStringLiteral("SISTER");
    w.additionalBed = additional;
    return watchers::AdmitWatcher(db(), w).watcherID;
}

QStringList tst_watcherwindow::listedNames(const frmWatchersList* list)
{
    const auto* grid = list->findChild<QTableWidget*>(QStringLiteral("grdReferredFrom"));
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        names << grid->item(r, 2)->text();
    return names;
}

qint64 tst_watcherwindow::watchersOfAStay(bool confidential, const QString& rights)
{
    const qint64 reyes = seedWatcher(QStringLiteral("REYES"), false, QStringLiteral("JOSE"), QStringLiteral("SANTOS"));
    seedWatcher(QStringLiteral("DIZON"), true);
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
             {confidential ? 1 : 0, m_idNum});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    return reyes;
}

void tst_watcherwindow::doesNotOpenForAPatientNotConfined()
{
    seed::discharge(db(), m_idNum);
    QVERIFY(!open(true));
    QCOMPARE(m_boxes->texts(), QStringList{Text::NotConfined});
}

void tst_watcherwindow::openWatcherQuestionChoosesTheMode_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Yes: discharge mode") << true << Text::DischargeButton << false;
    QTest::newRow("No: another watcher") << false << Text::SaveButton << true;
}

void tst_watcherwindow::openWatcherQuestionChoosesTheMode()
{
    QFETCH(bool, yes);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    seedWatcher(QStringLiteral("LIM"));
    m_boxes->answers.push_back(yes ? ui::Answer::Yes : ui::Answer::No);
    QVERIFY(open(true));
    QCOMPARE(m_boxes->texts(), QStringList{Text::AlreadyAdmitted});
    QCOMPARE(m_boxes->shown.at(0).title, Text::AlreadyAdmittedTitle);
    QCOMPARE(button("cmdOptions_0")->text(), caption);
    QCOMPARE(button("cmdOptions_0")->isEnabled(), enabled);
    QCOMPARE(m_window->admitMode(), !yes);
    QCOMPARE(m_window->windowTitle(), Text::WatcherCaption);
    QCOMPARE(box("txtIDNum")->text(), m_idNum);
    QCOMPARE(box("txtBirthDate")->text(), QStringLiteral("05/01/1990"));
}

void tst_watcherwindow::admitsWithTheTypedRoomAndTellsAfterTheCommit()
{
    QVERIFY(open(true));
    box("txtPatientName_4")->setText(QStringLiteral("LIM"));
    box("txtPatientName_5")->setText(QStringLiteral("TERESA"));
    box("txtRelation")->setText(QStringLiteral("SISTER"));
    box("txtRoom_0")->setText(QStringLiteral(" 213 "));
    QVERIFY(m_window->txtRoom_Validate());
    QCOMPARE(box("txtRoom_0")->text(), QStringLiteral("213"));
    QCOMPARE(box("txtStation")->text(), QStringLiteral("NURSE STATION 2"));
    QCOMPARE(box("txtStation")->cursorPosition(), 0); // shown from its start in the narrow box
    QCOMPARE(box("txtRoomRate")->text(), QStringLiteral("1350"));

    const auto other = m_db->openAnother();
    m_boxes->watchFor = Text::Admitted;
    m_boxes->probe = [&] {
        return count(other->database(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster"));
    };
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmAdmit, Text::Admitted}));
    QCOMPARE(m_boxes->seenByOthers, 1); // committed before the clerk is told
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT LastName, FirstName, Sex, RoomID, RoomRate, AdditionalBed, "
                                                "Relation, HospNum FROM Patient_Data.tbAdmWatcherMaster"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("LIM"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("M"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("213"));
    QCOMPARE(q.value(4).toDouble(), 1350.0);
    QCOMPARE(q.value(5).toString(), QStringLiteral("0"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("SISTER"));
    QCOMPARE(q.value(7).toString(), m_hospNum);
    q.finish();
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 0);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT WatcherRate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
            .toDouble(),
        1350.0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:Save Watcher; "));
    QTRY_VERIFY(!m_window);
}

void tst_watcherwindow::rightTakenBeforeTheSave_data()
{
    QTest::addColumn<bool>("admitMode");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("admit") << true << Text::ConfirmAdmit << workrights::RefusalText(workrights::Work::AdmitWatcher);
    QTest::newRow("discharge") << false << Text::ConfirmDischarge
                               << workrights::RefusalText(workrights::Work::DischargeWatcher);
}

// The watcher right taken from the clerk while the window is open: the save is refused with the
// program's one refusal after her Yes, nothing is written, and the window stays.
void tst_watcherwindow::rightTakenBeforeTheSave()
{
    QFETCH(bool, admitMode);
    QFETCH(QString, confirm);
    QFETCH(QString, refusal);
    QVERIFY(readyToSave(admitMode));
    const int bedsLeft = count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'"));
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), QStringLiteral("1002"));
    m_boxes->shown.clear();
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{confirm, refusal}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), admitMode ? 0 : 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL")),
             admitMode ? 0 : 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), bedsLeft);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
}

void tst_watcherwindow::stayRevokedAtAnotherWorkstation_data()
{
    QTest::addColumn<bool>("admitMode");
    QTest::addColumn<QString>("confirm");
    QTest::newRow("admit") << true << Text::ConfirmAdmit;
    QTest::newRow("discharge") << false << Text::ConfirmDischarge;
}

// Another workstation revokes the patient's admission while the window is open (its watchers leave with
// it): the clerk's save says so in those words, writes nothing, and leaves no transaction open.
void tst_watcherwindow::stayRevokedAtAnotherWorkstation()
{
    QFETCH(bool, admitMode);
    QFETCH(QString, confirm);
    QVERIFY(readyToSave(admitMode));
    {
        const auto other = m_db->openAnother();
        Patient_Data::sp_Adm_RevokeAdmission(other->database(), m_idNum, QStringLiteral("1002"),
                                             QStringLiteral("1.0.1"));
    }
    const QString watchers = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE UserDischarge "
                                            "IS NULL OR UserDischarge <> '1002'");
    m_boxes->shown.clear();
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(),
             (QStringList{
                 confirm,
                 QStringLiteral("Admission %1 was revoked at another workstation. Nothing was saved.").arg(m_idNum)}));
    QCOMPARE(count(db(), watchers), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 2);
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
    QVERIFY(!button("cmdOptions_0")->isEnabled());
}

void tst_watcherwindow::confidentialPatientIsShownMasked_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("without View Patient Info") << "|2|17" << QStringList{"R****", "A**"};
    QTest::newRow("with it") << "|2|8|17" << QStringList{"REYES", "ANA"};
}

// A watcher for a confidential stay, admitted by a clerk without View Patient Info: the window
// works for her and shows the patient's name masked.
void tst_watcherwindow::confidentialPatientIsShownMasked()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, shown);
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"), {m_idNum});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    QVERIFY(open(true));
    QCOMPARE(QStringList({box("txtPatientName_0")->text(), box("txtPatientName_1")->text()}), shown);
    QCOMPARE(box("txtIDNum")->text(), m_idNum);
    box("txtPatientName_4")->setText(QStringLiteral("LIM"));
    box("txtPatientName_5")->setText(QStringLiteral("TERESA"));
    box("txtRoom_0")->setText(QStringLiteral("213"));
    QVERIFY(m_window->txtRoom_Validate());
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmAdmit, Text::Admitted}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 1);
}

void tst_watcherwindow::namesKeepEveryCharacterButTheBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks around") << QStringLiteral("  LIM  ") << QStringLiteral("LIM");
    QTest::newRow("no-break and ideographic spaces")
        << QStringLiteral(" \u00A0LIM\u3000 ") << QStringLiteral("\u00A0LIM\u3000");
    QTest::newRow("em space and tab") << QStringLiteral("\u2003LIM\t") << QStringLiteral("\u2003LIM\t");
    QTest::newRow("zero-width no-break space inside") << QStringLiteral("LI\uFEFFM") << QStringLiteral("LI\uFEFFM");
}

// The watcher's names and relation are stored as typed, only the blanks at their ends taken away.
void tst_watcherwindow::namesKeepEveryCharacterButTheBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVERIFY(open(true));
    for (const char* name : {"txtPatientName_4", "txtPatientName_5", "txtPatientName_3", "txtRelation"})
        box(name)->setText(typed);
    box("txtRoom_0")->setText(QStringLiteral("213"));
    QVERIFY(m_window->txtRoom_Validate());
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmAdmit, Text::Admitted}));
    QSqlQuery q = db::exec(
        db(), QStringLiteral("SELECT LastName, FirstName, MiddleName, Relation FROM Patient_Data.tbAdmWatcherMaster"));
    QVERIFY(q.next());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(q.value(i).toString(), stored);
    q.finish();
    QTRY_VERIFY(!m_window);
}

void tst_watcherwindow::savesNothingWithoutTheEntries_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QDate>("admDate");
    QTest::addColumn<QString>("message");
    const QDate today = kNow.date();
    QTest::newRow("no last name") << QString() << QStringLiteral("213") << today << Text::InvalidName;
    QTest::newRow("no room") << QStringLiteral("LIM") << QString() << today << Text::NoRoom;
    QTest::newRow("tomorrow") << QStringLiteral("LIM") << QStringLiteral("213") << today.addDays(1)
                              << Text::AdmissionLater;
    QTest::newRow("before the patient was born")
        << QStringLiteral("LIM") << QStringLiteral("213") << QDate(1989, 1, 1) << Text::AdmissionBeforeBirth;
    // PostgreSQL would give such a name back without its first character.
    const QString markFirst = QStringLiteral("Last Name begins with an invisible character that cannot be stored.");
    QTest::newRow("a zero-width no-break space first")
        << QStringLiteral("\uFEFFLIM") << QStringLiteral("213") << today << markFirst;
    QTest::newRow("a zero-width no-break space alone")
        << QStringLiteral("\uFEFF") << QStringLiteral("213") << today << markFirst;
    // SQLite would give such a name back with U+FFFD in its place.
    const QString unstorable = QStringLiteral("Last Name holds a character that cannot be stored.");
    QTest::newRow("U+FFFF") << QStringLiteral("LIM") + QChar(0xFFFF) << QStringLiteral("213") << today << unstorable;
    QTest::newRow("U+FFFE") << QChar(0xFFFE) + QStringLiteral("LIM") << QStringLiteral("213") << today << unstorable;
    // Refused with the other boxes before anything is looked up or written.
    QTest::newRow("a NUL in the room") << QStringLiteral("LIM") << QStringLiteral("213") + QChar(0) << today
                                       << QStringLiteral("Room No. holds a character that cannot be stored.");
}

void tst_watcherwindow::savesNothingWithoutTheEntries()
{
    QFETCH(QString, lastName);
    QFETCH(QString, room);
    QFETCH(QDate, admDate);
    QFETCH(QString, message);
    QVERIFY(open(true));
    box("txtPatientName_4")->setText(lastName);
    box("txtPatientName_5")->setText(QStringLiteral("TERESA"));
    box("txtRoom_0")->setText(room);
    m_window->findChild<QDateEdit*>(QStringLiteral("dtpAdmDate"))->setDate(admDate);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), QStringList{message});
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
}

void tst_watcherwindow::dischargesTheWatcherChosen()
{
    seedWatcher(QStringLiteral("LIM"));
    const qint64 sharing = seedWatcher(QStringLiteral("DIZON"), true); // on an additional bed
    QString handedOver;
    frmWatcher::setWatcherPick([&](const QString& lastName, const QString& idNum) {
        handedOver = lastName + QLatin1Char('/') + idNum;
        return QString::number(sharing);
    });
    QVERIFY(open(false));
    box("txtPatientName_4")->setText(QStringLiteral("DI"));
    m_window->txtWatcherLastName_Validate();
    QCOMPARE(handedOver, QStringLiteral("DI/") + m_idNum);
    QCOMPARE(box("txtPatientName_4")->text(), QStringLiteral("DIZON"));
    QCOMPARE(box("txtRoomRate")->text(), QStringLiteral("1350"));
    QVERIFY(box("txtPatientName_4")->isReadOnly());
    QVERIFY(button("cmdOptions_0")->isEnabled());
    // Leaving the room box changes nothing about the watcher's bed (the discharge below gives back
    // the additional bed he holds).
    QVERIFY(m_window->txtRoom_Validate());
    QVERIFY(m_boxes->texts().isEmpty());

    // A discharge before the watcher came is refused.
    auto* dcr = m_window->findChild<QDateEdit*>(QStringLiteral("dtpDcrDate"));
    dcr->setDate(QDate(2026, 12, 9));
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), QStringList{Text::DischargeBeforeAdmission});
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL")),
             2);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));

    m_boxes->shown.clear();
    dcr->setDate(kNow.date());
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmDischarge, Text::Discharged}));
    // The additional bed went back; the other watcher still holds its regular bed.
    QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT WithWatcher FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum}),
             1);
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT UserDischarge FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
                        {sharing})
                 .toString(),
             kClerk);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:Save Watcher; "));
    QTRY_VERIFY(!m_window);
}

// Two watcher windows open on one stay: each discharges the watcher it shows, and closing one does
// not take away the additional bed the clerk agreed to in the other.
void tst_watcherwindow::twoWindowsKeepTheirOwnChoices()
{
    const qint64 first = seedWatcher(QStringLiteral("LIM"));
    const qint64 second = seedWatcher(QStringLiteral("DIZON"), true);
    QList<QString> picks{QString::number(first), QString::number(second)};
    frmWatcher::setWatcherPick([&](const QString&, const QString&) { return picks.takeFirst(); });
    QPointer<frmWatcher> a = open(false);
    QVERIFY(a);
    box("txtPatientName_4")->setText(QStringLiteral("LIM"));
    a->txtWatcherLastName_Validate();
    QPointer<frmWatcher> b = open(false);
    QVERIFY(b);
    box("txtPatientName_4")->setText(QStringLiteral("DIZON"));
    b->txtWatcherLastName_Validate();
    QCOMPARE(a->findChild<QLineEdit*>(QStringLiteral("txtPatientName_4"))->text(), QStringLiteral("LIM"));

    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(a, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmDischarge, Text::Discharged}));
    const QString stillStaying = QStringLiteral(
        "SELECT watcherID FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL ORDER BY watcherID");
    QCOMPARE(count(db(), stillStaying), int(second)); // LIM left; DIZON, shown in the other window, stays
    delete b.data();
    QTRY_VERIFY(!a);

    // The room is full: the clerk agrees to an additional bed in one window, another window closes.
    seedWatcher(QStringLiteral("SY"));
    m_boxes->shown.clear();
    IsAllowAdmitOnOccupiedRoom = true;
    m_boxes->answers = {ui::Answer::No, ui::Answer::Yes};
    QPointer<frmWatcher> admitting = open(true);
    QVERIFY(admitting);
    box("txtPatientName_4")->setText(QStringLiteral("CRUZ"));
    box("txtPatientName_5")->setText(QStringLiteral("JOSE"));
    box("txtRoom_0")->setText(QStringLiteral("213"));
    QVERIFY(admitting->txtRoom_Validate());
    QCOMPARE(m_boxes->texts().size(), 2); // the open watchers' question, then the full room's
    QPointer<frmWatcher> closing = open(false);
    QVERIFY(closing);
    delete closing.data();
    m_boxes->answers = {ui::Answer::Yes};
    QVERIFY(pressButton(admitting, QStringLiteral("cmdOptions_0")));
    QVERIFY2(m_boxes->texts().contains(Text::Admitted), qPrintable(m_boxes->texts().join(QStringLiteral(" | "))));
    QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE LastName = "
                                        "'CRUZ'")),
             1);
    m_window = admitting;
}

void tst_watcherwindow::choiceThatLoadedNothingDoesNotBlockALaterOne()
{
    const qint64 staying = seedWatcher(QStringLiteral("LIM"));
    QStringList picks{QString(), QString::number(staying)};
    frmWatcher::setWatcherPick([&](const QString&, const QString&) { return picks.takeFirst(); });
    QVERIFY(open(false));
    m_window->txtWatcherLastName_Validate(); // the clerk cancelled the list
    QVERIFY(!button("cmdOptions_0")->isEnabled());
    QVERIFY(!m_window->watcherLoaded());
    m_window->txtWatcherLastName_Validate();
    QVERIFY(button("cmdOptions_0")->isEnabled());

    // Meanwhile another workstation discharges that watcher: this save says so and changes nothing.
    watchers::DischargeWatcher(db(), staying, m_idNum, kNow, QStringLiteral("1002"));
    m_boxes->answers.push_back(ui::Answer::Yes);
    QVERIFY(pressButton(m_window, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmDischarge, Text::NotStaying}));
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT UserDischarge FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
                        {staying})
                 .toString(),
             QStringLiteral("1002"));
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 1);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:")); // nothing was saved
}

void tst_watcherwindow::pickList_data()
{
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("narrowed by the name, selected") << QStringLiteral("DIZ") << 1 << true << QStringLiteral("DIZON");
    QTest::newRow("every watcher, selected") << QString() << 2 << true << QStringLiteral("DIZON");
    QTest::newRow("cancelled") << QStringLiteral("DIZ") << 1 << false << QString();
    QTest::newRow("nobody by that name") << QStringLiteral("ZZZ") << 0 << true << QString();
}

void tst_watcherwindow::pickList()
{
    QFETCH(QString, handedOver);
    QFETCH(int, listed);
    QFETCH(bool, select);
    QFETCH(QString, chosen);
    const qint64 lim = seedWatcher(QStringLiteral("LIM"));
    const qint64 dizon = seedWatcher(QStringLiteral("DIZON"), true);
    watchers::SelectedWatcherID = QStringLiteral("stale");
    frmWatchersList list;
    list.watcherID = handedOver;
    list.IdNum = m_idNum;
    list.show();
    QVERIFY(watchers::SelectedWatcherID.isEmpty());
    auto* grid = list.findChild<QTableWidget*>(QStringLiteral("grdReferredFrom"));
    QCOMPARE(list.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QString::number(listed));
    QCOMPARE(grid->isEnabled(), listed > 0);
    if (select)
        list.findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    else
        list.findChild<QPushButton*>(QStringLiteral("cmdOptions_1"))->click();
    const QString expected = chosen.isEmpty() ? QString() : QString::number(chosen == u"DIZON" ? dizon : lim);
    QCOMPARE(list.watcherID, expected);
}

void tst_watcherwindow::pickListOfAConfidentialStay_data()
{
    QTest::addColumn<bool>("confidential"); // the patient's stay
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("typed");     // the search text the list starts with
    QTest::addColumn<QStringList>("listed"); // the names shown; the first one fills the search box on Down
    const QString without = QStringLiteral("|2|17");
    const QString with = QStringLiteral("|2|8|17");
    const QString reyes = QStringLiteral("REYES, JOSE SANTOS");
    const QString masked = QStringLiteral("R****, J*** S*****");
    const QStringList none;
    QTest::newRow("confidential, no right 8, start of the name") << true << without << "REY" << none;
    QTest::newRow("confidential, no right 8, all but a letter") << true << without << "REYE" << none;
    QTest::newRow("confidential, no right 8, the whole name") << true << without << "REYES" << QStringList{masked};
    QTest::newRow("confidential, no right 8, the whole name typed small")
        << true << without << "reyes" << QStringList{masked};
    QTest::newRow("confidential, no right 8, nothing typed")
        << true << without << "" << QStringList{"D****, T*****", masked};
    QTest::newRow("confidential, right 8, start of the name") << true << with << "REY" << QStringList{reyes};
    QTest::newRow("confidential, right 8, nothing typed") << true << with << "" << QStringList{"DIZON, TERESA", reyes};
    QTest::newRow("plain, no right 8, start of the name") << false << without << "REY" << QStringList{reyes};
    QTest::newRow("plain, no right 8, nothing typed")
        << false << without << "" << QStringList{"DIZON, TERESA", reyes};
}

// The pick list of a confidential stay's watchers, whose surname is often the patient's: a clerk
// without View Patient Info sees them masked, in the grid and in the search box a row fills, and her
// search finds one only by his whole last name. Selecting still hands back the watcher's number.
void tst_watcherwindow::pickListOfAConfidentialStay()
{
    QFETCH(bool, confidential);
    QFETCH(QString, rights);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    const qint64 reyes = watchersOfAStay(confidential, rights);
    frmWatchersList list;
    list.watcherID = typed;
    list.IdNum = m_idNum;
    list.show();
    QCOMPARE(listedNames(&list), listed);
    QCOMPARE(list.findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QString::number(listed.size()));
    if (!listed.isEmpty()) {
        auto* search = list.findChild<QLineEdit*>(QStringLiteral("txtWatcherID"));
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(search->text(), listed.at(0));
        QCOMPARE(listedNames(&list), listed); // taking the row's name searches nothing
        auto* grid = list.findChild<QTableWidget*>(QStringLiteral("grdReferredFrom"));
        grid->setCurrentCell(int(listed.size()) - 1, 1);
        list.findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
        QCOMPARE(list.watcherID, QString::number(reyes));
    }
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_watcherwindow::pickListOrdersAConfidentialStaysWatchersByTheMask_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no right 8: by the masked names") << "|2|17" << QStringList{"D* ******, T*****", "D****, T*****"};
    QTest::newRow("right 8: by the names") << "|2|8|17" << QStringList{"DAVID, TERESA", "DE GUZMAN, TERESA"};
}

// The pick list of a confidential stay's watchers orders them as it shows them: masked, DE GUZMAN's
// D* ****** comes before DAVID's D****, so the order tells nothing the masks do not.
void tst_watcherwindow::pickListOrdersAConfidentialStaysWatchersByTheMask()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, listed);
    seedWatcher(QStringLiteral("DAVID"));
    seedWatcher(QStringLiteral("DE GUZMAN"), true);
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"), {m_idNum});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    frmWatchersList list;
    list.IdNum = m_idNum;
    list.show();
    QCOMPARE(listedNames(&list), listed);
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_watcherwindow::confidentialStaysWatcherIsChosenMaskedAndDischargedWhole_data()
{
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("shown"); // the watcher's last, first and middle name boxes
    const QStringList whole{"REYES", "JOSE", "SANTOS"};
    QTest::newRow("confidential, no right 8") << true << "|2|17" << QStringList{"R****", "J***", "S*****"};
    QTest::newRow("confidential, right 8") << true << "|2|8|17" << whole;
    QTest::newRow("plain, no right 8") << false << "|2|17" << whole;
}

// Discharge Watcher on a confidential stay, through the watcher window and its real pick list: the
// watcher chosen fills the boxes masked for a clerk without View Patient Info, a second look at the
// list starts from every watcher (the masked name is no name to search by), and the discharge she
// saves keeps the watcher's whole names on file.
void tst_watcherwindow::confidentialStaysWatcherIsChosenMaskedAndDischargedWhole()
{
    QFETCH(bool, confidential);
    QFETCH(QString, rights);
    QFETCH(QStringList, shown);
    const qint64 reyes = watchersOfAStay(confidential, rights);
    QVERIFY(open(false));
    // In the list: what it starts with, and the choice of REYES.
    QStringList searched;
    QList<QStringList> listed;
    auto pickReyes = [&] {
        auto* list = qobject_cast<frmWatchersList*>(QApplication::activeModalWidget());
        if (!list)
            return;
        searched << list->findChild<QLineEdit*>(QStringLiteral("txtWatcherID"))->text();
        listed << listedNames(list);
        auto* grid = list->findChild<QTableWidget*>(QStringLiteral("grdReferredFrom"));
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == QString::number(reyes))
                grid->setCurrentCell(r, 1);
        list->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    };
    const bool masked = shown.at(0) != u"REYES";
    const QStringList everyone = masked
                                     ? QStringList{QStringLiteral("D****, T*****"), QStringLiteral("R****, J*** S*****")}
                                     : QStringList{QStringLiteral("DIZON, TERESA"), QStringLiteral("REYES, JOSE SANTOS")};
    for (int look = 0; look < 2; ++look) {
        QTimer::singleShot(0, this, pickReyes);
        button("cmdWatcherSearch_3")->click();
        QCOMPARE(listed.size(), look + 1);
        QCOMPARE(QStringList({box("txtPatientName_4")->text(), box("txtPatientName_5")->text(),
                              box("txtPatientName_3")->text()}),
                 shown);
    }
    // The second look searches by the name the box shows, unless it shows it masked.
    QCOMPARE(searched, (QStringList{QString(), masked ? QString() : QStringLiteral("REYES")}));
    QCOMPARE(listed.at(0), everyone);
    QCOMPARE(listed.at(1), masked ? everyone : QStringList{QStringLiteral("REYES, JOSE SANTOS")});
    QVERIFY(box("txtPatientName_4")->isReadOnly());

    m_window->findChild<QDateEdit*>(QStringLiteral("dtpDcrDate"))->setDate(kNow.date());
    m_boxes->answers.push_back(ui::Answer::Yes);
    button("cmdOptions_0")->click();
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmDischarge, Text::Discharged}));
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT LastName, FirstName, MiddleName, DCRDate, UserDischarge "
                                          "FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
                           {reyes});
    QVERIFY(q.next());
    QCOMPARE(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}),
             (QStringList{"REYES", "JOSE", "SANTOS"}));
    QVERIFY(!q.value(3).isNull());
    QCOMPARE(q.value(4).toString(), kClerk);
    q.finish();
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL")),
             1);
    QTRY_VERIFY(!m_window);
}

void tst_watcherwindow::closedRoomIsRefusedAtItsBox_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("inactive") << "I";
    QTest::newRow("defective") << "D";
}

// A room closed to newcomers typed in the room box is refused in the room transfer's words: the box
// keeps nothing of it, and the clerk stays in it.
void tst_watcherwindow::closedRoomIsRefusedAtItsBox()
{
    QFETCH(QString, status);
    seed::room(db(), QStringLiteral("114"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4,
               {.remarks = QStringLiteral("CLOSED FOR RENOVATION")});
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ? WHERE RoomID = '114'"), {status});
    QVERIFY(typeRoom(QStringLiteral("114")));
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Room is currently deactivated.Kindly coordinate to House "
                                                          "Keeping department.")});
    QCOMPARE(m_boxes->shown.at(0).icon, ui::Icon::Information);
    QCOMPARE(box("txtStation")->text(), QString());
    QTRY_VERIFY(box("txtRoom_0")->hasFocus());
}

void tst_watcherwindow::reservedRoomIsAskedAbout_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("formOption"); // the admission form open meanwhile shows: -2 no form, -1 no bed option
    QTest::newRow("Yes") << true << -2;
    QTest::newRow("No") << false << -2;
    QTest::newRow("Yes, the admission form showing Additional Bed") << true << 1;
    QTest::newRow("Yes, the admission form with no bed option") << true << -1;
}

// A watcher typed into a free room that another person reserved takes the reserved bed: the clerk is
// asked; Yes takes the room and the save revokes the reservation with the regular bed it takes, No
// refuses the room and leaves the reservation open. The bed kind is the window's own room check's
// answer: the admission form open meanwhile, its periodic check running while the question is open,
// changes nothing of it.
void tst_watcherwindow::reservedRoomIsAskedAbout()
{
    QFETCH(bool, yes);
    QFETCH(int, formOption);
    seed::room(db(), QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    const QString number = seed::reservation(db(), QStringLiteral("214"));
    const QString asked = PatientCheckText::RoomReserved(QStringLiteral("MIGUEL"), QStringLiteral("TORRES"));
    QPointer<frmAdmitPatient> form;
    const auto closeForm = qScopeGuard([&form] {
        if (form)
            form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAdmitPatient::resetState();
    });
    if (formOption > -2) {
        form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                                                                  QDate(1990, 5, 1), QStringLiteral("F")));
        QVERIFY(form);
        if (formOption >= 0)
            form->optAdditionalBed[formOption]->setChecked(true);
        QCOMPARE(form->optAdditionalBed[1]->isChecked(), formOption == 1);
        QVERIFY(!form->optAdditionalBed[0]->isChecked());
        m_boxes->watchFor = asked;
        m_boxes->probe = [&form] {
            if (form)
                form->tmrValidate_Timer();
            return 0;
        };
    }
    m_boxes->answers.push_back(yes ? ui::Answer::Yes : ui::Answer::No);
    QVERIFY(typeRoom(QStringLiteral("214")));
    QCOMPARE(m_boxes->texts(), QStringList{asked});
    const QString status = QStringLiteral("SELECT COALESCE(ReservationStatus, '') FROM Patient_Data.tbAdmWaitingList "
                                          "WHERE ReservationNum = ?");
    if (!yes) {
        QTRY_VERIFY(box("txtRoom_0")->hasFocus());
        QCOMPARE(box("txtStation")->text(), QString());
        QCOMPARE(db::scalar(db(), status, {number}).toString(), QString());
        return;
    }
    QCOMPARE(box("txtRoom_0")->text(), QStringLiteral("214"));
    QCOMPARE(db::scalar(db(), status, {number}).toString(), QString()); // not before the save
    m_boxes->answers.push_back(ui::Answer::Yes);
    QTest::mouseClick(button("cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), (QStringList{asked, Text::ConfirmAdmit, Text::Admitted}));
    QCOMPARE(db::scalar(db(), status, {number}).toString(), QStringLiteral("Revoked"));
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '214'")), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = '214'")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE RoomID = '214' "
                                        "AND AdditionalBed = '0'")),
             1);
}

// The room is closed at another workstation after the room box took it, while the clerk reads the
// confirmation: the save refuses it inside its transaction, writes nothing, and the clerk chooses
// another room.
void tst_watcherwindow::roomClosedAtAnotherWorkstationBeforeTheSave()
{
    seed::room(db(), QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    QVERIFY(typeRoom(QStringLiteral("214")));
    QVERIFY(m_boxes->shown.empty());
    QCOMPARE(box("txtRoom_0")->text(), QStringLiteral("214"));
    const auto other = m_db->openAnother();
    m_boxes->watchFor = Text::ConfirmAdmit;
    m_boxes->probe = [&] {
        db::exec(other->database(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '214'"));
        return 0;
    };
    m_boxes->answers.push_back(ui::Answer::Yes);
    QTest::mouseClick(button("cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(),
             (QStringList{Text::ConfirmAdmit,
                          QStringLiteral("Room is currently deactivated.Kindly coordinate to House Keeping department. "
                                         "Room 214 was closed after it was chosen here. Nothing was saved; choose "
                                         "another room.")}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '214'")), 2);
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
    QCOMPARE(box("txtRoom_0")->text(), QString());
}

void tst_watcherwindow::roomChangedSinceItsCheckIsCheckedAgain_data()
{
    QTest::addColumn<bool>("full"); // room 213 (two beds, the patient on one) is full when the room is typed
    QTest::newRow("found full, an occupant discharged: a regular bed") << true;
    QTest::newRow("found with a bed free, the bed taken: asked, an additional bed") << false;
}

// Another desk discharges an occupant of the room after the clerk agreed to an additional bed for the
// watcher (or takes its free bed after the room was found with one), while she reads the confirmation:
// the save refuses with the room's state now, writes nothing, and checks the room again at once (asking
// again when it is full now); her next Save admits the watcher on the bed that check gave.
void tst_watcherwindow::roomChangedSinceItsCheckIsCheckedAgain()
{
    QFETCH(bool, full);
    const QString room = QStringLiteral("213");
    IsAllowAdmitOnOccupiedRoom = true;
    const QString occupant =
        full ? seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "JOSE"}), room) : QString();
    if (full)
        m_boxes->answers.push_back(ui::Answer::Yes); // sharing the full room
    QVERIFY(typeRoom(room));
    QCOMPARE(int(m_boxes->shown.size()), full ? 1 : 0);
    QCOMPARE(box("txtRoom_0")->text(), room);
    m_boxes->shown.clear();

    const auto other = m_db->openAnother();
    m_boxes->watchFor = Text::ConfirmAdmit;
    m_boxes->probe = [&] {
        if (full)
            seed::discharge(other->database(), occupant);
        else
            seed::admit(other->database(), seed::patient(other->database(), {.lastName = "DIZON"}), room);
        return 0;
    };
    m_boxes->answers.push_back(ui::Answer::Yes); // the confirmation
    if (!full) {
        m_boxes->answers.push_back(ui::Answer::OK);  // the refusal read
        m_boxes->answers.push_back(ui::Answer::Yes); // the room checked again is full: shared
    }
    QTest::mouseClick(button("cmdOptions_0"), Qt::LeftButton);
    m_boxes->probe = {};
    QStringList told{Text::ConfirmAdmit, full ? Build_File::RoomLedger::RoomFreedMeanwhileText(room)
                                              : Build_File::RoomLedger::RoomFilledMeanwhileText(room)};
    if (!full) {
        const Patient_Data::RoomOccupant o = Patient_Data::sp_Adm_GetRoomStatus(db(), room).value(0);
        told << PatientCheckText::RoomOccupiedAsk(o.patientName, o.idNum);
    }
    QCOMPARE(m_boxes->texts(), told);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(db::transactionDepth(ActiveUser->sqlconnection()), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
    QCOMPARE(box("txtRoom_0")->text(), room);

    m_boxes->shown.clear();
    m_boxes->answers.push_back(ui::Answer::Yes);
    QTest::mouseClick(button("cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), (QStringList{Text::ConfirmAdmit, Text::Admitted}));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmWatcherMaster")).toString(),
             full ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(counters(db(), room), full ? (Counters{0, 0}) : (Counters{0, 1}));
    QTRY_VERIFY(!m_window);
}

void tst_watcherwindow::cleaningBoardColoursByHousekeeping()
{
    seed::room(db(), QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("215"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET HKStatus = 'C' WHERE RoomID = '214'"));
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET HKStatus = 'H', Status = 'D' WHERE RoomID = '215'"));
    frmRoomClean board;
    board.Form_Load();
    board.show();
    auto* grid = board.findChild<QTableWidget*>(QStringLiteral("grdRoom"));
    // Empty until the first refresh, but with its headers; the station and housekeeping columns hidden.
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("RoomID "));
    for (int c : {0, 1, 6})
        QVERIFY(grid->isColumnHidden(c));
    auto* accommodation = board.findChild<QComboBox*>(QStringLiteral("cboAccomodation"));
    accommodation->setCurrentText(QStringLiteral("WARD"));
    board.Show_Room();
    QCOMPARE(grid->rowCount(), 3);
    const QColor expected[] = {Qt::white, QColor(0x80, 0xFF, 0x80), QColor(0xFF, 0xFF, 0x80)};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(grid->item(r, 2)->text(), QStringLiteral("21%1").arg(r + 3));
        QCOMPARE(grid->item(r, 2)->background().color(), expected[r]);
        QCOMPARE(grid->item(r, 5)->background().color(), expected[r]);
    }
    QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("900.00"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("NS2")); // kept, though not shown
    QVERIFY(grid->isColumnHidden(1));
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0); // the shown columns fit the board
    // Typing a room number and Enter narrows the list.
    auto* room = board.findChild<QLineEdit*>(QStringLiteral("txtRoomID"));
    room->setText(QStringLiteral("215"));
    QTest::keyClick(room, Qt::Key_Return);
    QCOMPARE(grid->rowCount(), 1);
}

void tst_watcherwindow::availableBedsReadAgainOnRefresh()
{
    seed::room(db(), QStringLiteral("216"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    frmRoomsAvailable board;
    board.show();
    auto* grid = board.findChild<QTableWidget*>(QStringLiteral("grdR"));
    QVERIFY(grid->isColumnHidden(0));
    // 213: two beds, the patient on one; 216: two beds free.
    QCOMPARE(grid->rowCount(), 2);
    const QStringList first{grid->item(0, 2)->text(), grid->item(0, 3)->text(), grid->item(0, 4)->text()};
    QCOMPARE(first, (QStringList{QStringLiteral("213"), QStringLiteral("2"), QStringLiteral("1")}));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("WARD"));

    // A watcher takes 213's last bed: the board shows it only after Refresh.
    seedWatcher(QStringLiteral("LIM"));
    QCOMPARE(grid->rowCount(), 2);
    board.findChild<QPushButton*>(QStringLiteral("cmdFind"))->click();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("216"));
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_watcherwindow::datesCheckTheWorkstationsDay_data()
{
    QTest::addColumn<bool>("admitting");
    QTest::addColumn<int>("daysFromServersToday");
    QTest::addColumn<QString>("fault");
    // The server says Dec 13; the workstation's clock says Dec 15.
    QTest::newRow("came the server's tomorrow") << true << 1 << QString();
    QTest::newRow("came the workstation's today") << true << 2 << QString();
    QTest::newRow("came the workstation's tomorrow") << true << 3 << Text::AdmissionLater;
    QTest::newRow("left the server's tomorrow") << false << 1 << QString();
    QTest::newRow("left the workstation's tomorrow") << false << 3 << Text::DischargeLater;
}

// The watcher window's date checks end at the workstation's today, whatever the server's clock says.
void tst_watcherwindow::datesCheckTheWorkstationsDay()
{
    QFETCH(bool, admitting);
    QFETCH(int, daysFromServersToday);
    QFETCH(QString, fault);
    db::setWorkstationClockOverride([] { return kNow.addDays(2); });
    QVERIFY(open(admitting));
    const QDate picked = kNow.date().addDays(daysFromServersToday);
    m_window->findChild<QDateEdit*>(admitting ? QStringLiteral("dtpAdmDate") : QStringLiteral("dtpDcrDate"))
        ->setDate(picked);
    m_boxes->shown.clear();
    const bool refused =
        admitting ? m_window->ValidateWatcherAdmissionDate() : m_window->ValidateWatcherDischargeDate();
    QCOMPARE(refused, !fault.isEmpty());
    QCOMPARE(m_boxes->texts(), fault.isEmpty() ? QStringList() : QStringList{fault});
}

// Opened to discharge a watcher, the window shows no admission date until a watcher is chosen; the
// watcher chosen brings the day the watcher came.
void tst_watcherwindow::dischargeShowsNoAdmissionDateBeforeAPick()
{
    const qint64 staying = seedWatcher(QStringLiteral("LIM"));
    frmWatcher::setWatcherPick([&](const QString&, const QString&) { return QString::number(staying); });
    QVERIFY(open(false));
    auto* came = m_window->findChild<QDateEdit*>(QStringLiteral("dtpAdmDate"));
    QCOMPARE(came->text().trimmed(), QString());
    box("txtPatientName_4")->setText(QStringLiteral("LI"));
    m_window->txtWatcherLastName_Validate();
    QCOMPARE(box("txtPatientName_4")->text(), QStringLiteral("LIM"));
    QVERIFY(!came->text().trimmed().isEmpty());
    QVERIFY(came->date() > QDate(2000, 1, 1));
}

QTEST_MAIN(tst_watcherwindow)
#include "tst_watcherwindow.moc"
