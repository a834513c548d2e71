// The reservation window as the clerk uses it: a new reservation saved with the clerk and the log
// remark, an edited one saved unchanged, the cancel mode's locked boxes, the names, the room check of a
// typed, listed or picked room, the service look-up that refuses an unknown code, the status buttons,
// the date checks, the keys, and the reservation list reloaded after a save.
#include "Counts.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/Searcher.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/ReservationWindows.h"
#include "reservations/frmRoomReservation.h"
#include "reservations/rules/ReservationList.h"
#include "reservations/rules/ReservationRules.h"
#include "reservations/rules/ReservationStatusDate.h"
#include "reservations/rules/ReservationTexts.h"
#include "reservations/rules/RoomReservationTexts.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "services/ReservationHandOff.h"
#include "services/WorkRights.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace texts = reservations::texts;

namespace {

// init() seeds this clerk with her rights and signs her in, so a save made by a test carries her
// code as the reservation's clerk. The reservation tests seed other clerk codes, such as 1001 or
// 1002, to tell her saves from earlier ones.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// The 30 seconds matter. The pickers show the time to the minute, so a new reservation opens at
// 10:00:00, which is already earlier than this clock. The row "start this minute" in
// dateChecks_data() rests on that difference, and statusButtons() checks that the seconds reach
// the stored status date.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 30));

// Whether the window it watches was closed (the reservation window closes when its save went through).
class CloseSeen : public QObject {
public:
    // Set as soon as a Close event reaches the watched window, before the window handles it. It is
    // never set back, so clickSave() makes a new watcher for each click.
    bool closed = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            closed = true;
        // False lets the event go on to the window. With true the filter would swallow the Close
        // event and the window would stay open after its save.
        return false;
    }
};

} // namespace

// Stands in for the reservation list: the window runs its LoadReservations slot by name.
class FakeReservationList : public QObject {
    Q_OBJECT
public:
    // Counts the calls, so a test can tell one reload from none or from two.
    int loads = 0;
public Q_SLOTS:
    // Has to stay a slot of a Q_OBJECT class, since a call by name finds it through the
    // meta-object. The name must match to the letter; a renamed slot would still compile but no
    // longer be run.
    void LoadReservations() { ++loads; }
};

// Qt Test runs each private slot as a test and, where a slot of the same name with _data exists,
// once for each of its rows. init() and cleanup() run around every single row, so no row sees the
// reservations, answers or window of the one before. That is why the tests can count on a first
// reservation being number 1.
class tst_reservationwindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, ahead of all tests; what has to be new for each row belongs in init().
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void newReservationIsSavedWithTheClerkAndClosed_data();
    void newReservationIsSavedWithTheClerkAndClosed();
    void editedReservationSavesUnchanged_data();
    void editedReservationSavesUnchanged();
    void storedTextsComeBackAndAreSavedUnchanged_data();
    void storedTextsComeBackAndAreSavedUnchanged();
    void recommendedRoomReplacesTheLoadedOne();
    void handedOverRoomIsCheckedAtTheSave_data();
    void handedOverRoomIsCheckedAtTheSave();
    void cancelModeLocksTheListedBoxes();
    void rightTakenBeforeTheSave_data();
    void rightTakenBeforeTheSave();
    void statusNeedsItsRight_data();
    void statusNeedsItsRight();
    void cancelAsksTheRightOfTheClerkWhoUnlocked();
    void namesMissing_data();
    void namesMissing();
    void namesAreCheckedBeforeTheCodes_data();
    void namesAreCheckedBeforeTheCodes();
    void typedRoomCheck_data();
    void typedRoomCheck();
    void refusedRoomKeepsTheFocus();
    void editModeChecksOnlyAChangedRoom();
    void listedRoomIsChecked();
    void pickedRoomIsCheckedOnce_data();
    void pickedRoomIsCheckedOnce();
    void serviceLookup_data();
    void serviceLookup();
    void unknownServiceKeepsTheFocusAndIsNotSaved();
    void admissionTypeLookup();
    void statusButtons_data();
    void statusButtons();
    void statusDateReadsBack_data();
    void statusDateReadsBack();
    void dateChecks_data();
    void dateChecks();
    void typedEndDateIsSavedAsTypedOrNotAtAll();
    void endIsStoredAsShownUnlessLeftAloneOnAnEditWithout_data();
    void endIsStoredAsShownUnlessLeftAloneOnAnEditWithout();
    void typedStartTime_data();
    void typedStartTime();
    void arrowKeysStepATypedTime();
    void typedEndDateDoesNotUndoAnotherWorkstationsCancel();
    void reservationDeletedAtAnotherWorkstationIsNotWrittenBack();
    void keysAreFiltered();
    void optionButtonsChooseTheEntry();
    void listIsReloadedAfterTheSave();
    void openedAgainShowsTheNewReservation();
    void availableRoomsOpensByName();
    void escapeClosesWithoutSaving();

private:
    // The handle belongs to the TestDb made by init(), so it can be used from there until
    // cleanup() resets m_db. The _data slots run before init() and must not call it.
    QSqlDatabase db() const { return m_db->db(); }
    // Opens the window the way the program does, through shared variables, and keeps it in
    // m_window for the helpers below. An empty number or room means that none is handed over.
    frmRoomReservation* open(const QString& mode, const QString& number = {}, const QString& room = {},
                             QObject* parent = nullptr);
    // Looks the control up by object name each time instead of keeping a pointer, because a test
    // may close its window and open another. The name must be that of a QLineEdit in the window,
    // since findChild() gives null for anything else.
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // For the controls that are neither line edits nor push buttons. The type is part of the
    // search: txtReservationTime, for example, is found as a QTimeEdit, in spite of its prefix.
    template <typename T> T* control(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    // Sets the texts directly, without key events or a change of focus. So the key filter tested
    // in keysAreFiltered() does not act on them, and a name of blanks or an empty one reaches the
    // save exactly as given.
    void fillNames(const QString& last = QStringLiteral("TORRES"), const QString& first = QStringLiteral("MIGUEL"))
    {
        box("txtLastName")->setText(last);
        box("txtFirstName")->setText(first);
    }
    // Goes through the same SaveReservation() rule that gives out the numbers, so seeded
    // reservations are numbered like saved ones: in an empty table the first is "1". Returns that
    // number.
    QString seedReservation(const reservations::Reservation& r) { return reservations::SaveReservation(db(), r); }
    // Teresa Lim's reservation, from and to Dec 15 8:00, on the room (or none), with the status (or
    // pending); returns its number.
    QString seedLim(const QString& room = {}, const QString& status = {})
    {
        reservations::Reservation r;
        r.lastName = QStringLiteral("LIM");
        r.firstName = QStringLiteral("TERESA");
        r.roomID = room;
        r.status = status;
        // The end equals the start, which is allowed: only an end before the start is refused at a
        // save.
        r.start = r.end = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
        return seedReservation(r);
    }
    // A number not on file gives an empty Reservation, not a failure. A check that a field is
    // empty would then pass as well, so such checks stand beside a count from reservations() or a
    // check of a field that must be filled.
    reservations::Reservation stored(const QString& number) const
    {
        return reservations::LoadReservation(db(), number).value_or(reservations::Reservation{});
    }
    // Counts the rows whatever their status, so a cancelled reservation still counts. The name is
    // also that of the namespace; this does no harm, because before "::" C++ looks up namespaces
    // and types and passes over functions.
    int reservations() const
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList"));
    }
    // Reads the log row that init() added for this sign-in, found by LoginSequence. The row starts
    // with "LogIn:" and a save appends its remark, so "LogIn:" alone shows that no save was
    // logged.
    QString logRemarks() const
    {
        return db::scalar(db(),
                          QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                          {LoginSequence})
            .toString();
    }
    // Clicks Save as the clerk does; true when the reservation was saved (the window then closes).
    bool clickSave()
    {
        // Watches from before the click, since the window closes while the click is still being
        // handled. Looking at the window afterwards would not do: it may still exist for a while
        // after it has closed.
        CloseSeen seen;
        m_window->installEventFilter(&seen);
        const bool pressed = pressButton(m_window, QStringLiteral("cmdOK"));
        // m_window is a QPointer, so it is null here if the close has deleted the window already.
        // After a refused save the window lives on, and the watcher, a local object, has to come
        // off it before this method returns.
        if (m_window)
            m_window->removeEventFilter(&seen);
        // Both are needed: a button that could not be pressed is no save, and a press that leaves
        // the window open means that the save was refused. The tests read false as "refused".
        return pressed && seen.closed;
    }
    // Needed by the tests that type keys or look at the focus, because a widget has the keyboard
    // focus only while its window is the active one. A failed QVERIFY here marks the test as
    // failed but returns just from this helper; the caller goes on.
    void showAndActivate()
    {
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    // A new database for each row. It has to outlive the window and the sign-in, which is why
    // cleanup() lets it go last.
    std::unique_ptr<TestDb> m_db;
    // Takes the place of the message boxes. A test puts its answers into "answers" before the step
    // that asks and finds what was asked in "shown" or, as plain texts, in texts(). Tests clear
    // "shown" between two steps to look at the second alone.
    std::unique_ptr<ui::ScriptedBoxes> m_boxes;
    // A QPointer because the window goes away by itself after a save or Escape. Tests wait for it
    // to turn null, and cleanup() can tell whether a window is left.
    QPointer<frmRoomReservation> m_window;
};

// Builds the whole state for one row. The order counts: the database comes first since the seeds
// and the sign-in need it, the fixed clock is set before anything is dated, and the sign-in comes
// after the clerk is seeded.
void tst_reservationwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScriptedBoxes>();
    // Hands over a plain pointer while m_boxes keeps the ownership. cleanup() must therefore call
    // setBoxes(nullptr) before it destroys the object.
    ui::setBoxes(m_boxes.get());
    // Fixes the program's "now" to kNow. The dates the window proposes, the checks against the
    // present and the status date then come out the same on any day the tests run.
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    // The rights the three modes need. Tests that take some away write a shorter list over it:
    // with "|12|13" a cancellation is refused, and with "|3" none of the three modes may save.
    seed::clerk(db(), kClerk, kPassword, {.rights = "|12|13|14"});
    // The rooms each stand for one case of the room check: 213 has two beds and is free, 107 is
    // free until a test reserves it for somebody else, 115 is full, 120 is inactive. Room 999 is
    // never seeded and serves as the unknown one.
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.accommodationName = QStringLiteral("WARD")});
    seed::room(db(), QStringLiteral("107"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.accommodationName = QStringLiteral("PRIVATE")});
    seed::room(db(), QStringLiteral("115"), QStringLiteral("NS1"), QStringLiteral("ICU"), 1);
    seed::room(db(), QStringLiteral("120"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    // seed::room() is given no status here, so the room is made inactive afterwards by hand.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '120'"));
    // MED and PED share the letter E on purpose: the look-up of "E" in serviceLookup() has to meet
    // several services and open the pick window.
    seed::service(db(), QStringLiteral("SUR"), QStringLiteral("SURGERY"));
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(db(), QStringLiteral("PED"), QStringLiteral("PEDIATRICS"));
    for (const auto& [code, name] : {std::pair{"ELEC", "ELECTIVE"}, std::pair{"EMER", "EMERGENCY"}})
        db::exec(db(),
                 QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) "
                                "VALUES (?, ?, 'A')"),
                 {QString::fromLatin1(code), QString::fromLatin1(name)});
    // Room 115 is full: its one bed is taken.
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"}), QStringLiteral("115"));
    // The next two lines depend on this one: the employee code is read from the signed-in user,
    // and the log row is written for that code. LoginSequence is then the key by which
    // logRemarks() finds the row again.
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    // Makes the window known under the name that open() asks for. cleanup() clears the openers, so
    // this is repeated for each row.
    reservations::registerWindows();
}

// Qt Test calls this after a failed row too, so whatever a test left behind half-way is removed
// here and cannot spoil the next row. It undoes init() from the outside in: window, hooks, shared
// variables, then boxes and database.
void tst_reservationwindow::cleanup()
{
    // The window goes first, while the message boxes and the database it may use are still there.
    // Null means that it closed and was deleted during the test.
    if (m_window)
        delete m_window.data();
    // The hooks are static and hold lambdas that capture local variables of a test by reference,
    // such as "criteria" or "asked". Those variables are gone by now, so a hook left in place
    // would write to dead memory in the next test.
    frmRoomReservation::setAccommodationPick({});
    classlib::clsSearcher::setPickWindow({});
    clsSearch::setPickWindow({});
    // Removes the window openers, including the one of availableRoomsOpensByName(), which captures
    // a local counter by reference.
    ui::clearOpeners();
    ResetSharedState();
    // These four carry the arguments of open(). Left as they are, they would hand the last test's
    // reservation, room or parent to the next window.
    ReservationMode.clear();
    ReservationNum.clear();
    ReservationRoomID.clear();
    ReservationParentForm = nullptr;
    db::setClockOverride({});
    // Has to come before the reset on the next line; otherwise the user interface would keep a
    // pointer to destroyed boxes.
    ui::setBoxes(nullptr);
    m_boxes.reset();
    m_db.reset();
}

// The window takes its mode, number, room and parent from shared variables when it opens, so they
// are set before openWindow() is called. If a window is open already, the same one is filled anew,
// as openedAgainShowsTheNewReservation() checks.
frmRoomReservation* tst_reservationwindow::open(const QString& mode, const QString& number, const QString& room,
                                                QObject* parent)
{
    ReservationMode = mode;
    ReservationNum = number;
    ReservationRoomID = room;
    ReservationParentForm = parent;
    // The cast gives null when no window came back or one of another class did, and the QVERIFY
    // around the call then fails the test at once.
    m_window = qobject_cast<frmRoomReservation*>(ui::openWindow(QStringLiteral("frmRoomReservation")));
    return m_window;
}

// ---------------------------------------------------------------- new and edited reservations

void tst_reservationwindow::newReservationIsSavedWithTheClerkAndClosed_data()
{
    // Qt Test runs a _data slot before init(), so there is neither a database nor a signed-in
    // clerk yet. Rows can be built from constants and fixed texts, while whatever needs the
    // database is seeded in the test itself.
    QTest::addColumn<QString>("presetRoom"); // the discharge orders list hands over a room
    QTest::addColumn<QString>("number");     // the number the save draws
    QTest::addColumn<int>("before");         // reservations on file before
    QTest::newRow("from the reservation list, an empty table") << ""
                                                               << "1" << 0;
    QTest::newRow("from the discharge orders, a full room") << "115"
                                                            << "1" << 0;
    QTest::newRow("after 9 and 10 on file") << ""
                                            << "11" << 2;
}

// Follows one new reservation from the opening to the table: what the window proposes, what the
// clerk enters, what is stored, and the remark in the log. The room box stays disabled throughout,
// and still the room handed over is saved.
void tst_reservationwindow::newReservationIsSavedWithTheClerkAndClosed()
{
    QFETCH(QString, presetRoom);
    QFETCH(QString, number);
    QFETCH(int, before);
    // With "before" at 2 this writes the numbers 9 and 10, and the save must draw 11. Compared as
    // text, "9" would be the highest and the next number 10, which is taken. The rows are inserted
    // by hand because SaveReservation() chooses its numbers itself.
    for (int n = 9; n < 9 + before; ++n)
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName) "
                                "VALUES (?, 'CRUZ', 'JUAN')"),
                 {QString::number(n)});
    QVERIFY(open(QStringLiteral("NEW"), QString(), presetRoom));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Room Reservation"));
    QCOMPARE(m_window->mode(), QStringLiteral("NEW"));
    QCOMPARE(box("txtRoom")->text(), presetRoom);
    QVERIFY(!box("txtRoom")->isEnabled()); // waits for the option button
    QCOMPARE(control<QDateEdit>("dtpReservationDate")->date(), kNow.date());
    QCOMPARE(control<QTimeEdit>("txtReservationTime")->time(), QTime(10, 0)); // to the minute
    QCOMPARE(control<QDateEdit>("dtpEndReservationDate")->date(), kNow.date());

    fillNames(QStringLiteral("DELA CRUZ"), QStringLiteral("JUANA"));
    box("txtMiddleName")->setText(QStringLiteral("SANTOS"));
    // Typed in small letters, and the service below with a leading blank. The look-ups must still
    // find them, and the codes must be stored as "ELEC" and "SUR".
    m_window->txtAdmissionType[0]->setText(QStringLiteral("elec"));
    // setText() does not leave the box, so the check that leaving it would run is called directly.
    QVERIFY(m_window->txtAdmissionType_Validate());
    m_window->txtService[0]->setText(QStringLiteral(" sur"));
    QVERIFY(m_window->txtService_Validate());
    QCOMPARE(m_window->txtService[1]->text(), QStringLiteral("SURGERY"));
    // Only the date is moved. The time stays at the 10:00 the window proposed, which makes the
    // stored end Dec 15, 10:00.
    control<QDateEdit>("dtpEndReservationDate")->setDate(kNow.date().addDays(2));
    control<QPlainTextEdit>("txtRemarks")->setPlainText(QStringLiteral("FOR SURGERY\nNPO AFTER MIDNIGHT"));

    QVERIFY(clickSave());
    // Room 115 of the second row is full, yet no question may appear: the handed-over room is not
    // checked for free beds again.
    QCOMPARE(m_boxes->texts(), QStringList()); // the preset room is not asked about
    QCOMPARE(reservations(), before + 1);
    const reservations::Reservation r = stored(number);
    QCOMPARE(r.lastName, QStringLiteral("DELA CRUZ"));
    QCOMPARE(r.firstName, QStringLiteral("JUANA"));
    QCOMPARE(r.middleName, QStringLiteral("SANTOS"));
    QCOMPARE(r.roomID, presetRoom);
    QCOMPARE(r.clerk, kClerk);
    QCOMPARE(r.admissionType, QStringLiteral("ELEC"));
    QCOMPARE(r.admissionTypeName, QStringLiteral("ELECTIVE"));
    QCOMPARE(r.serviceID, QStringLiteral("SUR"));
    QCOMPARE(r.start, QDateTime(kNow.date(), QTime(10, 0)));
    QCOMPARE(r.end, QDateTime(kNow.date().addDays(2), QTime(10, 0)));
    QCOMPARE(r.remarks, QStringLiteral("FOR SURGERY\nNPO AFTER MIDNIGHT"));
    QCOMPARE(r.status, QString());
    QVERIFY(!r.statusDate.isValid());
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:") + texts::SavedRemark);
    // The window closes during the save but is deleted a little later by the event loop, so the
    // check has to wait for it instead of looking once.
    QTRY_VERIFY(!m_window);
}

void tst_reservationwindow::editedReservationSavesUnchanged_data()
{
    QTest::addColumn<bool>("nullEnd");
    QTest::addColumn<QDateTime>("end");    // what the window shows and saves
    QTest::addColumn<QString>("clerkWas"); // the clerk of the last save
    QTest::newRow("its own end, days after its start")
        << false << QDateTime(QDate(2026, 12, 18), QTime(17, 45)) << "1001";
    QTest::newRow("no end: the server clock shown, none written") << true << QDateTime(kNow.date(), QTime(10, 0))
                                                                  << "1001";
}

// An edit in which the clerk changes nothing must write back each field as it was, apart from the
// clerk's code. All the fields are filled so that one lost on its way through the window shows up
// in the comparison.
void tst_reservationwindow::editedReservationSavesUnchanged()
{
    QFETCH(bool, nullEnd);
    QFETCH(QDateTime, end);
    QFETCH(QString, clerkWas);
    reservations::Reservation r;
    r.lastName = QStringLiteral("O BRIEN");
    r.firstName = QStringLiteral("PAT");
    r.roomID = QStringLiteral("213");
    r.accommodation = QStringLiteral("WARD");
    r.start = QDateTime(QDate(2026, 12, 15), QTime(8, 30));
    r.end = QDateTime(QDate(2026, 12, 18), QTime(17, 45));
    r.clerk = clerkWas;
    r.remarks = QStringLiteral("SECOND FLOOR PLEASE");
    r.serviceID = QStringLiteral("MED");
    r.admissionType = QStringLiteral("EMER");
    r.status = QStringLiteral("Accomodated");
    // The 42 seconds make the check strict. If the save rounded the status date to the minute,
    // 14:05:00 would come back and the comparison near the end would fail.
    r.statusDate = QDateTime(QDate(2026, 12, 12), QTime(14, 5, 42));
    const QString number = seedReservation(r);
    // The end is emptied by hand after seeding. No WHERE is needed, as this is the one reservation
    // in the table.
    if (nullEnd)
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET EndDateReserved = NULL"));

    // The mode is given in small letters here and in capitals elsewhere; the window takes both and
    // reports "EDIT".
    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("213")));
    QCOMPARE(m_window->mode(), QStringLiteral("EDIT"));
    QCOMPARE(box("txtLastName")->text(), r.lastName);
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("213"));
    QCOMPARE(box("txtAccomodation")->text(), QStringLiteral("WARD"));
    QCOMPARE(m_window->txtService[1]->text(), QStringLiteral("MEDICINE"));
    QCOMPARE(m_window->txtAdmissionType[1]->text(), QStringLiteral("EMERGENCY"));
    QCOMPARE(box("txtEditBY")->text(), clerkWas);
    QCOMPARE(box("txtReservationStatus")->text(), QStringLiteral("Accomodated"));
    QCOMPARE(box("txtDateAccomodated")->text(), reservations::statusDateText(r.statusDate));
    // In the row without an end, the pickers show Dec 13, 10:00, the present time, since a date
    // picker cannot show "none".
    QCOMPARE(control<QDateEdit>("dtpEndReservationDate")->date(), end.date());
    QCOMPARE(control<QTimeEdit>("dtpEndReservationTime")->time(), end.time());
    QVERIFY(button("cmdOK")->isVisible());

    QVERIFY(clickSave());
    QCOMPARE(m_boxes->texts(), QStringList());
    QCOMPARE(reservations(), 1);
    const reservations::Reservation after = stored(number);
    QCOMPARE(after.lastName, r.lastName);
    QCOMPARE(after.roomID, r.roomID);
    QCOMPARE(after.accommodation, r.accommodation);
    QCOMPARE(after.start, r.start);
    // The shown end must not be written when the file had none. It would even lie before the
    // start: Dec 13, 10:00 against Dec 15, 8:30. That the save passes without a message shows that
    // an end left alone is not checked either.
    QCOMPARE(after.end, nullEnd ? QDateTime() : end);
    QCOMPARE(after.remarks, r.remarks);
    QCOMPARE(after.serviceID, r.serviceID);
    QCOMPARE(after.admissionType, r.admissionType);
    QCOMPARE(after.status, r.status);
    QCOMPARE(after.statusDate, r.statusDate); // seconds and all
    // The seeded 1001 is replaced, which proves that the save did write the row and the equal
    // fields above are not just an untouched record.
    QCOMPARE(after.clerk, kClerk);            // the clerk of this save
    QTRY_VERIFY(!m_window);
}

void tst_reservationwindow::storedTextsComeBackAndAreSavedUnchanged_data()
{
    // Each text holds characters that are easily changed on the way. QPlainTextEdit::toPlainText()
    // turns both separators into line feeds and a no-break space into a plain one, and trimming
    // would strip the Unicode spaces at the ends.
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraph separator") << QStringLiteral("SECOND FLOOR\u2029NPO");
    QTest::newRow("line separator") << QStringLiteral("SECOND FLOOR\u2028NPO");
    QTest::newRow("carriage return and line feed") << QStringLiteral("SECOND FLOOR\r\nNPO\r");
    QTest::newRow("no-break and ideographic spaces at the ends") << QStringLiteral("\u00A0NPO\u3000");
    QTest::newRow("zero-width no-break space inside") << QStringLiteral("NPO\uFEFF AFTER 10PM");
}

// A reservation's remarks and names come back into the window as stored, and its save writes them
// back unchanged.
void tst_reservationwindow::storedTextsComeBackAndAreSavedUnchanged()
{
    QFETCH(QString, text);
    reservations::Reservation r;
    r.lastName = text;
    r.firstName = text;
    r.roomID = QStringLiteral("213");
    r.accommodation = QStringLiteral("WARD");
    r.start = QDateTime(QDate(2026, 12, 15), QTime(8, 30));
    r.end = QDateTime(QDate(2026, 12, 18), QTime(17, 45));
    r.clerk = QStringLiteral("1001");
    r.remarks = text;
    r.serviceID = QStringLiteral("MED");
    r.admissionType = QStringLiteral("EMER");
    const QString number = seedReservation(r);
    // Checks the seeding first. If the database itself changed the text, the test stops here and
    // the window is not blamed for it.
    QCOMPARE(stored(number).remarks, text);

    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("213")));
    // Read with exactText() because toPlainText() would already give back an altered text and hide
    // or invent a difference.
    QCOMPARE(ui::exactText(control<QPlainTextEdit>("txtRemarks")), text);
    QCOMPARE(box("txtLastName")->text(), text);
    QVERIFY(clickSave());
    QCOMPARE(m_boxes->texts(), QStringList());
    const reservations::Reservation after = stored(number);
    QCOMPARE(after.remarks, text);
    QCOMPARE(after.lastName, text);
    QCOMPARE(after.firstName, text);
}

// The reservation has room 107 on file and is opened with 213 handed over. The handed-over room
// wins over the loaded one, in the box and in the save, without the clerk touching the box.
void tst_reservationwindow::recommendedRoomReplacesTheLoadedOne()
{
    const QString number = seedLim(QStringLiteral("107"));
    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("213")));
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("213"));
    QVERIFY(clickSave());
    QCOMPARE(stored(number).roomID, QStringLiteral("213"));
}

// A room handed over by an opener is checked at the save for another person's open reservation
// (its opener asked about a full room already); the reservation's own room is not asked about.
void tst_reservationwindow::handedOverRoomIsCheckedAtTheSave_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("room");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    // In the rows with "asked" false the waiting answer is No. Should a question come up after
    // all, that No would stop the save and the row would fail twice over, by the text and by the
    // result.
    QTest::newRow("discharge orders, a reserved room, Yes") << "NEW"
                                                            << "107" << ui::Answer::Yes << true << true;
    QTest::newRow("discharge orders, a reserved room, No") << "NEW"
                                                           << "107" << ui::Answer::No << true << false;
    QTest::newRow("discharge orders, a full room") << "NEW"
                                                   << "115" << ui::Answer::No << false << true;
    QTest::newRow("recommended, a reserved room, No") << "edit"
                                                      << "107" << ui::Answer::No << true << false;
    QTest::newRow("the list, the row's own room") << "edit"
                                                  << "213" << ui::Answer::No << false << true;
}

void tst_reservationwindow::handedOverRoomIsCheckedAtTheSave()
{
    QFETCH(QString, mode);
    QFETCH(QString, room);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    // Seeded first, so that this rival reservation is number 1. The expected question names it as
    // "MIGUEL TORRES (#1)", and Lim's own reservation becomes number 2.
    seed::reservation(db(), QStringLiteral("107"), {.lastName = "TORRES", .firstName = "MIGUEL"});
    const QString number = mode == QLatin1String("edit") ? seedLim(QStringLiteral("213")) : QString();
    QVERIFY(open(mode, number, room));
    if (number.isEmpty())
        fillNames(QStringLiteral("DELA CRUZ"), QStringLiteral("JUANA"));
    const int before = reservations();
    // One answer is queued in each row, asked for or not. Whether it was used shows in the texts
    // compared below.
    m_boxes->answers.push_back(answer);
    QCOMPARE(clickSave(), saved);
    QCOMPARE(m_boxes->texts(),
             asked ? QStringList{texts::RoomReservedFor(QStringLiteral("107"), QStringLiteral("MIGUEL TORRES (#1)"))}
                   : QStringList());
    // A new reservation shows its refusal by the unchanged count. An edited one is in the table
    // either way, so there the room tells: on a refusal it is still 213.
    if (number.isEmpty())
        QCOMPARE(reservations(), before + (saved ? 1 : 0));
    else
        QCOMPARE(stored(number).roomID, saved ? room : QStringLiteral("213"));
}

// In cancel mode the person, the room, the remarks and the end are locked, while the start, the
// codes and the status stay open. The test then cancels and saves, to show that the locked boxes
// do not hinder the save.
void tst_reservationwindow::cancelModeLocksTheListedBoxes()
{
    const QString number = seedLim(QStringLiteral("213"));
    // No room is handed over, so the room box must show the one on file, 213, as checked further
    // down.
    QVERIFY(open(QStringLiteral("CANCEL"), number));
    const QStringList locked{
        "txtLastName", "txtFirstName",    "txtMiddleName", "optAccomodation",       "optRoom",
        "txtRoom",     "txtAccomodation", "txtRemarks",    "dtpEndReservationTime", "dtpEndReservationDate"};
    const QStringList usable{"dtpReservationDate",
                             "txtReservationTime",
                             "txtAdmissionType_0",
                             "txtService_0",
                             "cmdRevoke_0",
                             "cmdRevoke_1",
                             "cmdRevoke_2",
                             "txtReservationStatus",
                             "txtDateAccomodated",
                             "cmdOK",
                             "cmdExit",
                             "cmdOptions_5"};
    // Looked up as plain QWidgets because the list mixes line edits, radio buttons, pickers and
    // the remarks box.
    for (const QString& name : locked)
        QVERIFY2(!m_window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
    for (const QString& name : usable)
        QVERIFY2(m_window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("213"));

    // The number chooses the status: 0 is pending, 1 "Cancelled", 2 "Accomodated", in the order of
    // the three buttons.
    m_window->cmdRevoke_Click(1);
    QVERIFY(clickSave());
    QCOMPARE(stored(number).status, QStringLiteral("Cancelled"));
    QCOMPARE(stored(number).lastName, QStringLiteral("LIM"));
}

void tst_reservationwindow::rightTakenBeforeTheSave_data()
{
    // The three modes differ in the right they ask for and so in the refusal text. The rest of the
    // test is the same for all of them.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new") << "NEW" << workrights::RefusalText(workrights::Work::NewReservation);
    QTest::newRow("edit") << "EDIT" << workrights::RefusalText(workrights::Work::EditReservation);
    QTest::newRow("cancel") << "CANCEL" << workrights::RefusalText(workrights::Work::CancelReservation);
}

// The mode's right taken from the clerk while the window is open: the save is refused with the
// program's one refusal, nothing is written, and the window stays with the clerk's entries.
void tst_reservationwindow::rightTakenBeforeTheSave()
{
    QFETCH(QString, mode);
    QFETCH(QString, refusal);
    // A new reservation has no number yet. For the other two modes the reservation is put on file
    // before the window opens.
    const QString number = mode == u"NEW" ? QString() : seedLim(QStringLiteral("213"));
    QVERIFY(open(mode, number));
    if (mode == u"NEW")
        fillNames();
    else if (mode == u"EDIT")
        box("txtFirstName")->setText(QStringLiteral("TERESITA"));
    else
        m_window->cmdRevoke_Click(1);
    // Rewrites the stored rights after the window has opened, while ActiveUser stays as it was.
    // The refusal therefore proves that the save looks at the rights afresh and does not rely on
    // those held at opening.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), QStringLiteral("1002"));
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{refusal});
    QCOMPARE(reservations(), mode == u"NEW" ? 0 : 1);
    // Each mode made its own change, a first name or a status. Both are compared for either mode,
    // since neither may have reached the table.
    if (mode != u"NEW") {
        QCOMPARE(stored(number).firstName, QStringLiteral("TERESA"));
        QCOMPARE(stored(number).status, QString());
    }
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QVERIFY(m_window);
}

void tst_reservationwindow::statusNeedsItsRight_data()
{
    QTest::addColumn<QString>("rights");    // the clerk's rights
    QTest::addColumn<QString>("mode");      // "NEW": a new reservation; else Teresa Lim's is opened
    QTest::addColumn<QString>("statusWas"); // her reservation's status on file
    QTest::addColumn<int>("statusButton");  // the status button clicked; -1: the status typed; -2: left
    QTest::addColumn<QString>("typed");     // typed into the emptied status box
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("statusAfter"); // the status on file afterwards
    // The two lists differ in the last right alone, so a row that is refused with the first and
    // accepted with the second shows that this right decides.
    const QString editOnly = QStringLiteral("|12|13");
    const QString all = QStringLiteral("|12|13|14");
    // A clerk who may edit reservations but not cancel them.
    QTest::newRow("edit, Cancelled button, no Cancel Reservation")
        << editOnly << "EDIT" << "" << 1 << "" << false << "";
    QTest::newRow("edit, cancelled typed, no Cancel Reservation")
        << editOnly << "EDIT" << "" << -1 << "cancelled" << false << "";
    QTest::newRow("edit, Revoked typed, no Cancel Reservation")
        << editOnly << "EDIT" << "" << -1 << "Revoked" << false << "";
    QTest::newRow("edit, other text typed, no Cancel Reservation")
        << editOnly << "EDIT" << "" << -1 << "no show" << false << "";
    QTest::newRow("edit, Accomodated to Cancelled, no Cancel Reservation")
        << editOnly << "EDIT" << "Accomodated" << 1 << "" << false << "Accomodated";
    QTest::newRow("new, Cancelled button, no Cancel Reservation")
        << editOnly << "NEW" << "" << 1 << "" << false << "";
    // From here to the clerk who may cancel, the rows must be accepted without that right. What
    // counts is the step to a closing status: keeping a reservation cancelled, or opening a
    // cancelled one again, closes nothing and is allowed.
    QTest::newRow("edit, Pending, no Cancel Reservation") << editOnly << "EDIT" << "" << 0 << "" << true << "";
    QTest::newRow("edit, blanks typed: pending, no Cancel Reservation")
        << editOnly << "EDIT" << "" << -1 << "   " << true << "";
    QTest::newRow("edit, Accomodated button, no Cancel Reservation")
        << editOnly << "EDIT" << "" << 2 << "" << true << "Accomodated";
    QTest::newRow("edit, accomodated typed, no Cancel Reservation")
        << editOnly << "EDIT" << "" << -1 << "accomodated" << true << "ACCOMODATED";
    QTest::newRow("edit, a cancelled one kept so, no Cancel Reservation")
        << editOnly << "EDIT" << "Cancelled" << -2 << "" << true << "Cancelled";
    QTest::newRow("edit, a cancelled one opened again, no Cancel Reservation")
        << editOnly << "EDIT" << "Cancelled" << 0 << "" << true << "";
    QTest::newRow("new, Accomodated, no Cancel Reservation") << editOnly << "NEW" << "" << 2 << "" << true
                                                             << "Accomodated";
    // A clerk who may cancel.
    QTest::newRow("edit, Cancelled button, Cancel Reservation") << all << "EDIT" << "" << 1 << "" << true
                                                                << "Cancelled";
    // A typed status is stored in capitals, because the box changes the keys as they come, while
    // the button writes "Cancelled". Both spellings have to count as a cancellation.
    QTest::newRow("edit, cancelled typed, Cancel Reservation") << all << "EDIT" << "" << -1 << "cancelled" << true
                                                               << "CANCELLED";
    QTest::newRow("new, Cancelled button, Cancel Reservation") << all << "NEW" << "" << 1 << "" << true
                                                               << "Cancelled";
    // The mode's own right is enough here: this clerk may neither add nor edit, and still saves
    // from the cancel mode.
    QTest::newRow("cancel mode, Cancelled button, Cancel Reservation only")
        << "|14" << "CANCEL" << "" << 1 << "" << true << "Cancelled";
    QTest::newRow("cancel mode, Accomodated button, Cancel Reservation only")
        << "|14" << "CANCEL" << "" << 2 << "" << true << "Accomodated";
}

// The save asks the right of the status it stores, however the clerk set it: cancelling (the
// "Cancelled" button, or a closing status typed into the status box) needs Cancel Reservation and is
// refused as the list's Revoke is, before anything is written; keeping the reservation open or
// recording the person accommodated needs only the mode's right.
void tst_reservationwindow::statusNeedsItsRight()
{
    QFETCH(QString, rights);
    QFETCH(QString, mode);
    QFETCH(QString, statusWas);
    QFETCH(int, statusButton);
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(QString, statusAfter);
    // Set before the window opens, unlike in rightTakenBeforeTheSave(): here the rights stay the
    // same and the status changes.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1002"));
    const bool isNew = mode == u"NEW";
    const QString number = isNew ? QString() : seedLim(QStringLiteral("213"), statusWas);
    QVERIFY(open(mode, number));
    // The status is typed with real keys and clicked with the mouse in this test, so the window
    // has to be shown and active.
    showAndActivate();
    // Nothing is typed in cancel mode, because its name boxes are locked.
    if (isNew)
        fillNames();
    else if (mode == u"EDIT")
        box("txtFirstName")->setText(QStringLiteral("TERESITA"));
    // A value of -2 falls through both branches and leaves the status as loaded.
    if (statusButton >= 0) {
        QTest::mouseClick(m_window->cmdRevoke[statusButton], Qt::LeftButton);
    } else if (statusButton == -1) {
        QLineEdit* status = box("txtReservationStatus");
        status->setFocus();
        QTRY_VERIFY(status->hasFocus());
        // Emptied first, so that the typed text replaces the loaded status and is not added to it.
        // In the row with three blanks the box then holds blanks alone, which is stored as an
        // empty status: pending.
        status->clear();
        QTest::keyClicks(status, typed);
    }
    QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

    QCOMPARE(m_boxes->texts(),
             saved ? QStringList() : QStringList{workrights::RefusalText(workrights::Work::CancelReservation)});
    QCOMPARE(reservations(), isNew && !saved ? 0 : 1);
    // A refused new reservation leaves nothing to load, so the test ends here with the window
    // still open and the log untouched.
    if (isNew && !saved) {
        QVERIFY(m_window);
        QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
        return;
    }
    const reservations::Reservation after = stored(isNew ? QStringLiteral("1") : number);
    QCOMPARE(after.status, statusAfter);
    // The first name was changed along with the status. After a refusal it must be the old one
    // too, which shows that the save stops as a whole and does not just leave out the status.
    if (mode == u"EDIT")
        QCOMPARE(after.firstName, saved ? QStringLiteral("TERESITA") : QStringLiteral("TERESA"));
    QCOMPARE(logRemarks(), saved ? QStringLiteral("LogIn:") + texts::SavedRemark : QStringLiteral("LogIn:"));
    if (saved)
        QTRY_VERIFY(!m_window);
    else
        QVERIFY(m_window);
}

// Clerk 3001 opens a reservation and presses "Cancelled"; another clerk, who may edit reservations but
// not cancel them, unlocks the program. The save asks her rights: refused, nothing written. Once a
// clerk who may cancel works again, the same window saves it.
void tst_reservationwindow::cancelAsksTheRightOfTheClerkWhoUnlocked()
{
    // The right asked is that of whoever works at the moment of the save, not of the person who
    // opened the window or pressed the button.
    const QString number = seedLim(QStringLiteral("213"));
    QVERIFY(open(QStringLiteral("edit"), number));
    QTest::mouseClick(m_window->cmdRevoke[1], Qt::LeftButton);
    QCOMPARE(box("txtReservationStatus")->text(), QStringLiteral("Cancelled"));
    // Kept so that the first clerk can be put back below without a second sign-in.
    const auto first = ActiveUser;
    seed::clerk(db(), QStringLiteral("1003"), QStringLiteral("clerk3pass"), {.rights = "|12|13"});
    // Replaces just the active user; the window and the status chosen in it stay as they are.
    ActiveUser = signIn(*m_db, QStringLiteral("1003"), QStringLiteral("clerk3pass"));

    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{workrights::RefusalText(workrights::Work::CancelReservation)});
    QCOMPARE(stored(number).status, QString());
    QVERIFY(m_window);

    ActiveUser = first;
    // The same window is saved without pressing "Cancelled" again, so the refusal must have left
    // the clerk's choice in place.
    QVERIFY(clickSave());
    QCOMPARE(stored(number).status, QStringLiteral("Cancelled"));
    QCOMPARE(stored(number).clerk, kClerk);
}

void tst_reservationwindow::namesMissing_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("message"); // empty: saved
    // With both names missing, the first name is the one asked for, although the last name's
    // message exists as well. One message is shown, not two.
    QTest::newRow("both empty") << ""
                                << "" << texts::EnterNames + QStringLiteral("First Name");
    QTest::newRow("last name empty") << ""
                                     << "MIGUEL" << texts::EnterNames + QStringLiteral("Last Name");
    QTest::newRow("first name empty") << "TORRES"
                                      << "" << texts::EnterNames + QStringLiteral("First Name");
    // Emptiness is judged on the text as typed: two blanks are not empty, so this one is saved.
    QTest::newRow("a first name of blanks passes") << "TORRES"
                                                   << "  " << QString();
}

void tst_reservationwindow::namesMissing()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, message);
    QVERIFY(open(QStringLiteral("NEW")));
    fillNames(last, first);
    // An empty message in the row stands for "saved", and all the expectations below are derived
    // from it.
    QCOMPARE(clickSave(), message.isEmpty());
    QCOMPARE(m_boxes->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(reservations(), message.isEmpty() ? 1 : 0);
    QCOMPARE(logRemarks(),
             message.isEmpty() ? QStringLiteral("LogIn:") + texts::SavedRemark : QStringLiteral("LogIn:"));
    if (!message.isEmpty())
        QVERIFY(m_window);
}

void tst_reservationwindow::namesAreCheckedBeforeTheCodes_data()
{
    QTest::addColumn<QString>("boxName"); // a box holding a code that its look-up refuses
    QTest::addColumn<QString>("code");
    QTest::newRow("unknown admission type") << "txtAdmissionType_0"
                                            << "NOPE";
    QTest::newRow("unknown service") << "txtService_0"
                                     << "XYZ";
    QTest::newRow("deactivated room") << "txtRoom"
                                      << "120";
}

// The first name is missing and a code typed elsewhere was not looked up yet: Save names the missing
// name, and only that; the code's own refusal waits until the names are there.
void tst_reservationwindow::namesAreCheckedBeforeTheCodes()
{
    QFETCH(QString, boxName);
    QFETCH(QString, code);
    QVERIFY(open(QStringLiteral("NEW")));
    fillNames(QStringLiteral("TORRES"), QString());
    // Puts the code in without leaving the box, so its look-up has not run and is left to the
    // save. The room box is disabled at this point, but its text is still checked when saving.
    m_window->findChild<QLineEdit*>(boxName)->setText(code);
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{texts::EnterNames + QStringLiteral("First Name")});
    // Empties the record of messages so that the second save is judged by its own message and not
    // by the one about the name.
    m_boxes->shown.clear();
    fillNames();
    QVERIFY(!clickSave());
    // One message again: the save stops at the first code it refuses. The wording differs between
    // the rows, so the test just makes sure that it is no longer the one about the names.
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY(!m_boxes->texts().constFirst().startsWith(texts::EnterNames));
    QCOMPARE(reservations(), 0);
}

// ---------------------------------------------------------------- rooms

void tst_reservationwindow::typedRoomCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("room"); // the room box afterwards
    // Two answers wait although a room brings up one question at most in these rows. A second,
    // unexpected question would be answered and then show up in the list of texts.
    const auto yes = QList<ui::Answer>{ui::Answer::Yes, ui::Answer::Yes};
    const auto no = QList<ui::Answer>{ui::Answer::No};
    // The rival is the first reservation seeded in the test, hence "#1".
    const QString reserved = texts::RoomReservedFor(QStringLiteral("107"), QStringLiteral("MIGUEL TORRES (#1)"));
    // The blanks around the number are dropped, and the box then holds "213".
    QTest::newRow("a free room, blanks around: no question") << " 213 " << yes << QStringList() << true << "213";
    QTest::newRow("unknown") << "999" << yes << QStringList{texts::RoomUnknown(QStringLiteral("999"))} << false
                             << "999";
    QTest::newRow("inactive") << "120" << yes << QStringList{texts::RoomInactive(QStringLiteral("120"))} << false
                              << "120";
    QTest::newRow("full, Yes") << "115" << yes << QStringList{texts::RoomFull} << true << "115";
    QTest::newRow("full, No") << "115" << no << QStringList{texts::RoomFull} << false << "115";
    QTest::newRow("another person's reservation, Yes") << "107" << yes << QStringList{reserved} << true << "107";
    QTest::newRow("another person's reservation, No") << "107" << no << QStringList{reserved} << false << "107";
    QTest::newRow("empty: nothing to check") << "" << yes << QStringList() << true << "";
}

// Checks the room twice over: by leaving the box, and by the save that follows. An accepted room
// must go through without a new question, and a refused one must be refused again by the save.
void tst_reservationwindow::typedRoomCheck()
{
    QFETCH(QString, typed);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, accepted);
    QFETCH(QString, room);
    const QString rival = seed::reservation(db(), QStringLiteral("107"), {.lastName = "TORRES", .firstName = "MIGUEL"});
    QVERIFY(open(QStringLiteral("NEW")));
    m_boxes->answers.assign(answers.begin(), answers.end());
    // The room box is locked until this option is chosen, so the click comes before any typing.
    m_window->findChild<QRadioButton*>(QStringLiteral("optRoom"))->click();
    QVERIFY(box("txtRoom")->isEnabled());
    // A marker that no pick has produced, so that it can be seen whether the room check emptied
    // the box or left it.
    box("txtAccomodation")->setText(QStringLiteral("SUITE"));
    box("txtRoom")->setText(typed);
    QCOMPARE(m_window->txtRoom_Validate(), accepted);
    QCOMPARE(m_boxes->texts(), boxes);
    // The question about a full room is the one whose title and buttons are checked too; Yes and
    // No have to be offered, since the clerk may take the room all the same.
    if (!boxes.isEmpty() && boxes.first() == texts::RoomFull) {
        QCOMPARE(m_boxes->shown.at(0).title, texts::NotificationTitle);
        QCOMPARE(m_boxes->shown.at(0).buttons, ui::Buttons::YesNo);
    }
    QCOMPARE(box("txtRoom")->text(), room);
    // A room taken empties the accommodation; a refused one leaves both as typed.
    QCOMPARE(box("txtAccomodation")->text(), accepted && !typed.isEmpty() ? QString() : QStringLiteral("SUITE"));
    // The other person's reservation stays open whatever the answer.
    QCOMPARE(stored(rival).status, QString());

    if (accepted) {
        fillNames();
        m_boxes->shown.clear();
        QVERIFY(clickSave());
        QCOMPARE(m_boxes->texts(), QStringList()); // an accepted room is not asked about again
        // The rival holds number 1, so the new reservation is number 2.
        QCOMPARE(stored(QStringLiteral("2")).roomID, room);
        QCOMPARE(stored(rival).status, QString());
    } else {
        // Going straight to Save checks the typed room too, and writes nothing.
        fillNames();
        m_boxes->shown.clear();
        // The first check has used up the answers, so the same ones are queued again for the check
        // made by the save.
        m_boxes->answers.assign(answers.begin(), answers.end());
        QVERIFY(!clickSave());
        QCOMPARE(m_boxes->texts(), boxes);
        // The rival's reservation is the one counted.
        QCOMPARE(reservations(), 1);
    }
}

// Goes through the real keys and focus, where typedRoomCheck() calls the check directly: Enter
// leaves the box, the check refuses, and the focus has to come back.
void tst_reservationwindow::refusedRoomKeepsTheFocus()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    m_window->findChild<QRadioButton*>(QStringLiteral("optRoom"))->click();
    QTRY_VERIFY(box("txtRoom")->hasFocus());
    QTest::keyClicks(box("txtRoom"), QStringLiteral("115"));
    // The answer has to be waiting before the key is pressed, because the question comes up while
    // the key is still being handled.
    m_boxes->answers.push_back(ui::Answer::No);
    QTest::keyClick(box("txtRoom"), Qt::Key_Return); // Enter moves on, and the room is checked
    QCOMPARE(m_boxes->texts(), QStringList{texts::RoomFull});
    QTRY_VERIFY(box("txtRoom")->hasFocus());
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("115"));

    // Yes this time: the focus moves on.
    m_boxes->answers.push_back(ui::Answer::Yes);
    // The text is the same 115 as before. It must be asked about again, since a refused room does
    // not count as checked.
    QTest::keyClick(box("txtRoom"), Qt::Key_Return);
    // The list stands in parentheses because the preprocessor would otherwise take the comma
    // inside the braces for a separator between macro arguments.
    QCOMPARE(m_boxes->texts(), (QStringList{texts::RoomFull, texts::RoomFull}));
    QTRY_VERIFY(!box("txtRoom")->hasFocus());
}

void tst_reservationwindow::editModeChecksOnlyAChangedRoom()
{
    // The reservation is for a room that is full in the meantime. Room and reservation both could
    // raise a question, and neither may, because the clerk has not changed the room.
    const QString number = seedLim(QStringLiteral("115")); // full now, reserved before
    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("115")));
    m_window->findChild<QRadioButton*>(QStringLiteral("optRoom"))->click();
    QVERIFY(m_window->txtRoom_Validate());
    QCOMPARE(m_boxes->texts(), QStringList()); // its own room: no question, nor about itself
    // As soon as the box holds another room than the one loaded, the check applies as for a new
    // reservation.
    box("txtRoom")->setText(QStringLiteral("999"));
    QVERIFY(!m_window->txtRoom_Validate());
    QCOMPARE(m_boxes->texts(), QStringList{texts::RoomUnknown(QStringLiteral("999"))});
}

void tst_reservationwindow::listedRoomIsChecked()
{
    // Starts as "-" so that the empty criteria expected below can only come from the request. An
    // empty start value would pass even if the pick window never opened.
    QString criteria = QStringLiteral("-");
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        criteria = r.criteria;
        return std::optional<classlib::ListingPick>({QStringLiteral("115"), QString()});
    });
    QVERIFY(open(QStringLiteral("NEW")));
    m_window->findChild<QRadioButton*>(QStringLiteral("optRoom"))->click();
    // A different room than the one picked, to show that the box is neither used as the search
    // text nor kept after the pick.
    box("txtRoom")->setText(QStringLiteral("213"));
    m_boxes->answers.push_back(ui::Answer::Yes);
    // The number tells which list to open: 0 rooms, 1 accommodations, 2 admission types, 3
    // services. The tests of those look-ups use the same numbers.
    m_window->cmdSearch_Click(0);
    QCOMPARE(criteria, QString()); // the whole list, whatever the box holds
    QCOMPARE(m_boxes->texts(), QStringList{texts::RoomFull});
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("115"));

    // Closed without a pick: the room stays as it was.
    classlib::clsSearcher::setPickWindow([](const classlib::ListingPickRequest&) { return std::nullopt; });
    // This time the hook gives no pick. The room must stay and no further question come up; no
    // answer is waiting for one.
    m_window->cmdSearch_Click(0);
    QCOMPARE(box("txtRoom")->text(), QStringLiteral("115"));
}

void tst_reservationwindow::pickedRoomIsCheckedOnce_data()
{
    QTest::addColumn<QString>("pickedRoom");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("room");
    const QString reserved = texts::RoomReservedFor(QStringLiteral("107"), QStringLiteral("MIGUEL TORRES (#1)"));
    QTest::newRow("a free room") << "213" << QList<ui::Answer>() << QStringList() << true << "213";
    // The accommodation picker has asked about a full room itself, so the window must not ask a
    // second time. A reservation by another person is still asked about, as the next two rows
    // show.
    QTest::newRow("full: the picker asked already") << "115" << QList<ui::Answer>() << QStringList() << true << "115";
    QTest::newRow("reserved, Yes") << "107" << QList<ui::Answer>{ui::Answer::Yes} << QStringList{reserved} << true
                                   << "107";
    QTest::newRow("reserved, No") << "107" << QList<ui::Answer>{ui::Answer::No} << QStringList{reserved} << false << "";
    QTest::newRow("cancelled: no room") << "" << QList<ui::Answer>() << QStringList() << true << "";
}

void tst_reservationwindow::pickedRoomIsCheckedOnce()
{
    QFETCH(QString, pickedRoom);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, accepted);
    QFETCH(QString, room);
    // Reserves 107 for somebody else, so that picking it raises the question. Rooms 213 and 115
    // bring none here.
    seed::reservation(db(), QStringLiteral("107"), {.lastName = "TORRES", .firstName = "MIGUEL"});
    QStringList asked;
    // Stands in for the accommodation picker: notes the text it is opened with and returns PRIVATE
    // with the room of the row.
    frmRoomReservation::setAccommodationPick([&](const QString& text) {
        asked << text;
        return frmRoomReservation::AccommodationChoice{QStringLiteral("PRIVATE"), pickedRoom};
    });
    // Opened with room 213 so that a change of the room box is visible: a refused pick and one
    // without a room must both empty it.
    QVERIFY(open(QStringLiteral("NEW"), QString(), QStringLiteral("213")));
    m_boxes->answers.assign(answers.begin(), answers.end());
    m_window->findChild<QRadioButton*>(QStringLiteral("optAccomodation"))->click();
    QVERIFY(box("txtAccomodation")->isEnabled());
    QVERIFY(!box("txtRoom")->isEnabled());
    // Part of a name, not the whole, so the picker has to open and complete it. It must receive
    // the text as it stands in the box.
    box("txtAccomodation")->setText(QStringLiteral("PRI"));
    QCOMPARE(m_window->txtAccomodation_Validate(), accepted);
    QCOMPARE(asked, QStringList{QStringLiteral("PRI")});
    QCOMPARE(m_boxes->texts(), boxes);
    // The accommodation is taken over even when the room is refused; just the room box is then
    // left empty.
    QCOMPARE(box("txtAccomodation")->text(), QStringLiteral("PRIVATE"));
    QCOMPARE(box("txtRoom")->text(), room);
    if (accepted) {
        // Leaving the box again with the picker's accommodation does not open it again.
        QVERIFY(m_window->txtAccomodation_Validate());
        // Still one call: the text in the box is now the one the picker gave, so there is nothing
        // to look up.
        QCOMPARE(asked.size(), 1);
    }
    // The "..." button opens it with an empty text, whatever the box holds.
    m_boxes->answers.assign(answers.begin(), answers.end());
    m_window->cmdSearch_Click(1);
    QCOMPARE(asked.last(), QString());
}

void tst_reservationwindow::serviceLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listRequest");
    QTest::addColumn<QString>("picked"); // the pick window's answer; empty: closed
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("one code") << "med" << false << "" << true << "MED"
                              << "MEDICINE" << QStringList();
    // "E" is no code of its own but matches more than one service, so the pick window decides and
    // its PED is taken.
    QTest::newRow("several: the pick") << "E" << false << "PED" << true << "PED"
                                       << "PEDIATRICS" << QStringList();
    // The refused code stays in the box for the clerk to correct, and the name box still shows the
    // service found before it.
    QTest::newRow("unknown: refused") << "XYZ" << false << "" << false << "XYZ"
                                      << "SURGERY" << QStringList{QStringLiteral("Invalid Code!")};
    QTest::newRow("the list from the button") << "MED" << true << "SUR" << true << "SUR"
                                              << "SURGERY" << QStringList();
    QTest::newRow("emptied: no name left") << "" << false << "" << true << ""
                                           << "" << QStringList();
}

void tst_reservationwindow::serviceLookup()
{
    QFETCH(QString, typed);
    QFETCH(bool, listRequest);
    QFETCH(QString, picked);
    QFETCH(bool, found);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QString criteria = QStringLiteral("-");
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        criteria = r.criteria;
        // An empty pick in the row stands for a window closed without a choice.
        return picked.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({picked, QString()});
    });
    QVERIFY(open(QStringLiteral("NEW")));
    // Looks up SUR first, so that the name box holds SURGERY when the row's own text is tried.
    // Only so can it be seen whether a look-up replaces, empties or leaves the name.
    m_window->txtService[0]->setText(QStringLiteral("SUR"));
    QVERIFY(m_window->txtService_Validate());
    m_window->txtService[0]->setText(typed);
    // The button runs through cmdSearch_Click() and gives no result to compare, while leaving the
    // box returns whether the focus may move on.
    if (listRequest)
        m_window->cmdSearch_Click(3);
    else
        QCOMPARE(m_window->txtService_Validate(), found);
    QCOMPARE(m_boxes->texts(), boxes);
    QCOMPARE(m_window->txtService[0]->text(), code);
    QCOMPARE(m_window->txtService[1]->text(), name);
    // The box holds MED at that moment, yet the button must ask for the whole list.
    if (listRequest)
        QCOMPARE(criteria, QString());
}

void tst_reservationwindow::unknownServiceKeepsTheFocusAndIsNotSaved()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    fillNames();
    m_window->txtService[0]->setFocus();
    QTRY_VERIFY(m_window->txtService[0]->hasFocus());
    QTest::keyClicks(m_window->txtService[0], QStringLiteral("xyz"));
    // Tab leaves the box, which runs the look-up. The refusal has to bring the focus back, so the
    // wait on it follows the check of the message.
    QTest::keyClick(m_window->txtService[0], Qt::Key_Tab);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Invalid Code!")});
    QTRY_VERIFY(m_window->txtService[0]->hasFocus());
    QCOMPARE(m_window->txtService[0]->text(), QStringLiteral("XYZ"));
    // Save with the code still there: looked up again, refused, nothing written.
    m_boxes->shown.clear();
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Invalid Code!")});
    QCOMPARE(reservations(), 0);
    QVERIFY(m_window);
}

// Runs through the three results of one box in a row: an unknown code leaves the name empty, a
// known one fills it, and an emptied code empties it again without a message.
void tst_reservationwindow::admissionTypeLookup()
{
    QVERIFY(open(QStringLiteral("NEW")));
    m_window->txtAdmissionType[0]->setText(QStringLiteral("NOPE"));
    QVERIFY(!m_window->txtAdmissionType_Validate());
    QCOMPARE(m_boxes->texts().size(), 1); // the look-up's own message
    QVERIFY(m_window->txtAdmissionType[1]->text().isEmpty());
    m_window->txtAdmissionType[0]->setText(QStringLiteral("EMER"));
    QVERIFY(m_window->txtAdmissionType_Validate());
    QCOMPARE(m_window->txtAdmissionType[1]->text(), QStringLiteral("EMERGENCY"));
    m_window->txtAdmissionType[0]->clear();
    QVERIFY(m_window->txtAdmissionType_Validate());
    QCOMPARE(m_window->txtAdmissionType[1]->text(), QString());
    // The "..." button lists them all.
    QString criteria = QStringLiteral("-");
    // Admission types are picked through clsSearch, rooms and services through
    // classlib::clsSearcher, so each needs its own hook.
    clsSearch::setPickWindow([&](const clsSearch::PickRequest& r) -> std::optional<clsSearch::Picked> {
        criteria = r.criteria;
        return clsSearch::Picked{QStringLiteral("ELEC"), QStringLiteral("ELECTIVE")};
    });
    m_window->cmdSearch_Click(2);
    QCOMPARE(criteria, QString());
    QCOMPARE(m_window->txtAdmissionType[0]->text(), QStringLiteral("ELEC"));
}

// ---------------------------------------------------------------- status

void tst_reservationwindow::statusButtons_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("emptyTheDate");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("dated");
    QTest::newRow("Cancelled") << QList<int>{1} << false << "Cancelled" << true;
    QTest::newRow("Accomodated") << QList<int>{2} << false << "Accomodated" << true;
    // Going back to pending empties the status but still records the time of the click, so the
    // date on file is that of the reopening.
    QTest::newRow("Pending after Cancelled: open again") << QList<int>{1, 0} << false << "" << true;
    // The clerk may wipe the date the button has filled in. The status is then saved without one.
    QTest::newRow("emptied date: NULL") << QList<int>{2} << true << "Accomodated" << false;
}

void tst_reservationwindow::statusButtons()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, emptyTheDate);
    QFETCH(QString, status);
    QFETCH(bool, dated);
    const QString number = seedLim();
    QVERIFY(open(QStringLiteral("edit"), number));
    // The tooltips hold the status that each button sets, with an empty one for pending.
    QCOMPARE(m_window->cmdRevoke[0]->toolTip(), QString());
    QCOMPARE(m_window->cmdRevoke[1]->toolTip(), QStringLiteral("Cancelled"));
    QCOMPARE(m_window->cmdRevoke[2]->toolTip(), QStringLiteral("Accomodated"));
    for (int i : clicks)
        m_window->cmdRevoke_Click(i);
    QCOMPARE(box("txtReservationStatus")->text(), status);
    QVERIFY(!box("txtDateAccomodated")->text().isEmpty());
    if (emptyTheDate)
        box("txtDateAccomodated")->clear();
    QVERIFY(clickSave());
    const reservations::Reservation after = stored(number);
    QCOMPARE(after.status, status);
    QCOMPARE(after.statusDate.isValid(), dated);
    if (dated)
        QCOMPARE(after.statusDate, kNow); // the workstation's clock at the click
}

void tst_reservationwindow::statusDateReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("en_GB") << "en_GB";
    QTest::newRow("de_DE") << "de_DE";
}

void tst_reservationwindow::statusDateReadsBack()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    // Day and month are both below 13 on purpose. If writing and reading disagreed on their order,
    // Jan 2 would come back as Feb 1, and the comparison would catch it.
    const QDateTime when(QDate(2026, 1, 2), QTime(15, 4));
    // The locale is passed in explicitly, for writing and for reading, so the result does not
    // depend on the settings of the machine running the test.
    const QString text = reservations::statusDateText(when, l);
    QVERIFY2(text.contains(QStringLiteral("2026")), qPrintable(text)); // four-digit year
    QCOMPARE(reservations::statusDateFromText(text, l), when);
    // The program's own forms read back too.
    QCOMPARE(reservations::statusDateFromText(QStringLiteral("2026-01-02 15:04:00"), l), when);
    // A text that is no date must give an invalid date, not today's or a partly read one.
    QVERIFY(!reservations::statusDateFromText(QStringLiteral("SOON"), l).isValid());
}

// ---------------------------------------------------------------- dates and keys

void tst_reservationwindow::dateChecks_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("message");
    // Only an end before the start keeps the reservation from the file: the end the window shows (now,
    // to the minute) as well as one the clerk set.
    QTest::addColumn<bool>("saved");
    const QDate today = kNow.date();
    // A start in the past brings a message but does not block the save.
    QTest::newRow("start yesterday") << "dtpReservationDate" << today.addDays(-1) << QTime() << texts::StartDate
                                     << true;
    // Moving the start past the shown end says nothing at first: the end is still today at 10:00,
    // the start tomorrow at 10:00. The fault comes up at the save.
    QTest::newRow("start tomorrow, the end left as shown")
        << "dtpReservationDate" << today.addDays(1) << QTime() << QString() << false;
    // 10:00:00 is earlier than the clock's 10:00:30, so the message comes. Start and end are then
    // both 10:00, which is allowed, and the save goes through.
    QTest::newRow("start this minute: earlier than now, which has seconds")
        << "txtReservationTime" << QDate() << QTime(10, 0) << texts::StartTime << true;
    // One minute is enough: the start at 10:01 lies after the shown end at 10:00, so the save is
    // refused.
    QTest::newRow("start a minute later, the end left as shown")
        << "txtReservationTime" << QDate() << QTime(10, 1) << QString() << false;
    QTest::newRow("start later today, the end left as shown")
        << "txtReservationTime" << QDate() << QTime(11, 0) << QString() << false;
    QTest::newRow("end before the start") << "dtpEndReservationDate" << today.addDays(-1) << QTime() << texts::EndDate
                                          << false;
    QTest::newRow("end time before the start time, same day")
        << "dtpEndReservationTime" << QDate() << QTime(9, 59) << texts::StartTime << false;
    // Guards the turn of the year. Jan 3 comes before Dec 13 if the year is left out of the
    // comparison, but it is three weeks later.
    QTest::newRow("end the next January") << "dtpEndReservationDate" << QDate(2027, 1, 3) << QTime() << QString()
                                          << true;
}

void tst_reservationwindow::dateChecks()
{
    QFETCH(QString, picker);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    QVERIFY(open(QStringLiteral("NEW")));
    QVERIFY(m_boxes->texts().isEmpty()); // the window's own setting of the pickers checks nothing
    // A row fills in either the date or the time; an invalid date means that the picker is one for
    // times.
    if (date.isValid()) {
        control<QDateEdit>(qPrintable(picker))->setDate(date);
    } else {
        // From noon (no fault) to the time of the row, so that the time changes even when it is
        // the one the window set.
        control<QTimeEdit>(qPrintable(picker))->setTime(QTime(12, 0));
        QVERIFY(m_boxes->texts().isEmpty());
        control<QTimeEdit>(qPrintable(picker))->setTime(time);
    }
    QCOMPARE(m_boxes->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The value stays. The save goes on, unless the reservation would end before it starts: that is
    // said again and nothing is stored, until the clerk sets an end after the start.
    fillNames();
    m_boxes->shown.clear();
    // The first save goes ahead with whatever the row has set; a message about the start does not
    // stop it.
    QCOMPARE(clickSave(), saved);
    QCOMPARE(reservations(), saved ? 1 : 0);
    if (saved) {
        // The end shown is written, set by the clerk or not.
        const QDateTime shownEnd(control<QDateEdit>("dtpEndReservationDate")->date(),
                                 control<QTimeEdit>("dtpEndReservationTime")->time());
        // The window has closed but is not deleted yet, so it can still be asked for the number
        // its save has drawn. This has to happen before the event loop runs again.
        QCOMPARE(stored(m_window->reservationNum()).end, shownEnd);
        return;
    }
    QCOMPARE(m_boxes->texts(), QStringList{texts::EndDate});
    // Dec 15 lies after the latest start of the refused rows, which is Dec 14 at 10:00, so each of
    // them can now be saved from the same window.
    control<QDateEdit>("dtpEndReservationDate")->setDate(kNow.date().addDays(2));
    QVERIFY(clickSave());
    QCOMPARE(stored(m_window->reservationNum()).end.date(), kNow.date().addDays(2));
}

// The end date typed over the one shown: a two-digit year is refused by the box's name when the
// clerk saves, and nothing is saved; typed whole, it is the date saved.
void tst_reservationwindow::typedEndDateIsSavedAsTypedOrNotAtAll()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    fillNames();
    auto* end = control<QDateEdit>("dtpEndReservationDate");
    // The focus arrives as if by Tab, and the keys that follow then replace the date shown.
    end->setFocus(Qt::TabFocusReason);
    // A date before the start, typed over before the box is left: the end check that leaving the
    // box would run is not run on it, nor on the text that replaced it.
    QTest::keyClicks(end, QStringLiteral("12/05/2026"));
    // Selects what was just typed, so that the next date takes its place while the focus stays in
    // the box. Dec 5 is therefore never left standing and must bring no message.
    QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(end, QStringLiteral("12/16/26"));
    QTest::keyClick(end, Qt::Key_Tab);
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));

    // Leaving the box with an unfinished date was silent; it is the save that refuses it, names
    // the box and sends the clerk back to it.
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("End Date: \"12/16/26\" is not a whole date.\nType it as mm/dd/yyyy.")});
    QCOMPARE(reservations(), 0);
    QCOMPARE(end->text(), QStringLiteral("12/16/26"));
    QTRY_COMPARE(QApplication::focusWidget(), end);

    m_boxes->shown.clear();
    // Digits without slashes, typed right over the refused text. They are read as mm/dd/yyyy, so
    // 12162026 is Dec 16, 2026, and the time stays at 10:00.
    QTest::keyClicks(end, QStringLiteral("12162026"));
    QTest::keyClick(end, Qt::Key_Tab);
    QVERIFY(clickSave());
    QCOMPARE(m_boxes->texts(), QStringList());
    QCOMPARE(stored(m_window->reservationNum()).end, QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
}

void tst_reservationwindow::endIsStoredAsShownUnlessLeftAloneOnAnEditWithout_data()
{
    QTest::addColumn<QString>("mode");        // "NEW", or "edit" of a reservation seeded from Dec 13 8:00
    QTest::addColumn<QDateTime>("storedEnd"); // the edited reservation's end on file (null: NULL)
    QTest::addColumn<QString>("picker");      // the end picker the clerk types into, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDateTime>("shown"); // the end the pickers show at the save
    QTest::addColumn<QDateTime>("saved"); // EndDateReserved after the save (null: NULL)
    // The server's clock, to the minute.
    const QDateTime clock(kNow.date(), QTime(10, 0));
    const QDateTime ownEnd(QDate(2026, 12, 18), QTime(17, 45));
    // One null value with two uses: no end on file before the edit, and NULL expected after it.
    const QDateTime none;
    QTest::newRow("new, the end as shown") << "NEW" << none << ""
                                           << "" << clock << clock;
    QTest::newRow("new, the end date typed")
        << "NEW" << none << "dtpEndReservationDate"
        << "12/16/2026" << QDateTime(QDate(2026, 12, 16), QTime(10, 0)) << QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    QTest::newRow("new, the end time typed")
        << "NEW" << none << "dtpEndReservationTime"
        << "11:30 PM" << QDateTime(kNow.date(), QTime(23, 30)) << QDateTime(kNow.date(), QTime(23, 30));
    // The one row in which shown and saved differ. The pickers show the clock, and the table keeps
    // its NULL.
    QTest::newRow("edit of no end, left alone") << "edit" << none << ""
                                                << "" << clock << none;
    QTest::newRow("edit of no end, the end date typed")
        << "edit" << none << "dtpEndReservationDate"
        << "12/16/2026" << QDateTime(QDate(2026, 12, 16), QTime(10, 0)) << QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    QTest::newRow("edit of no end, the end time typed")
        << "edit" << none << "dtpEndReservationTime"
        << "11:30 PM" << QDateTime(kNow.date(), QTime(23, 30)) << QDateTime(kNow.date(), QTime(23, 30));
    QTest::newRow("edit of its own end, left alone") << "edit" << ownEnd << ""
                                                     << "" << ownEnd << ownEnd;
    // Typing the time alone keeps the date of the stored end: Dec 18 at 17:45 becomes Dec 18 at
    // 23:30.
    QTest::newRow("edit of its own end, the end time typed")
        << "edit" << ownEnd << "dtpEndReservationTime"
        << "11:30 PM" << QDateTime(ownEnd.date(), QTime(23, 30)) << QDateTime(ownEnd.date(), QTime(23, 30));
}

// "&Save" stores the end the window shows: a new reservation's always, as opened or as typed; an edited
// one's when it has an end on file or the clerk typed one. A reservation on file without an end keeps
// none while the clerk leaves the end date and time alone.
void tst_reservationwindow::endIsStoredAsShownUnlessLeftAloneOnAnEditWithout()
{
    QFETCH(QString, mode);
    QFETCH(QDateTime, storedEnd);
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(QDateTime, shown);
    QFETCH(QDateTime, saved);
    QString number;
    if (mode == u"edit") {
        reservations::Reservation r;
        r.lastName = QStringLiteral("LIM");
        r.firstName = QStringLiteral("TERESA");
        r.roomID = QStringLiteral("213");
        // Starts at 8:00, before the fixed clock, so that the 10:00 shown for a missing end is a
        // valid one and no row is refused.
        r.start = QDateTime(kNow.date(), QTime(8, 0));
        // SaveReservation() gets a real end in any case; where the row wants none, it is set to
        // NULL right after.
        r.end = storedEnd.isValid() ? storedEnd : r.start;
        number = seedReservation(r);
        if (!storedEnd.isValid())
            db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET EndDateReserved = NULL"));
    }
    QVERIFY(open(mode, number));
    showAndActivate();
    if (number.isEmpty())
        fillNames();
    if (!picker.isEmpty()) {
        QWidget* entry = m_window->findChild<QWidget*>(picker);
        entry->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), entry);
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Tab);
    }
    // Compared before the save, so that a wrong value in the pickers can be told from a wrong one
    // written.
    QCOMPARE(QDateTime(control<QDateEdit>("dtpEndReservationDate")->date(),
                       control<QTimeEdit>("dtpEndReservationTime")->time()),
             shown);

    QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList());
    QCOMPARE(reservations(), 1);
    const reservations::Reservation after = stored(number.isEmpty() ? QStringLiteral("1") : number);
    QCOMPARE(after.lastName, number.isEmpty() ? QStringLiteral("TORRES") : QStringLiteral("LIM"));
    QCOMPARE(after.end, saved);
    // Asks the column itself as well, because the row without an end must hold a true NULL and not
    // some value that is merely read back as an invalid date.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT EndDateReserved FROM Patient_Data.tbAdmWaitingList")).isNull(),
             !saved.isValid());
    QTRY_VERIFY(!m_window);
}

void tst_reservationwindow::typedStartTime_data()
{
    QTest::addColumn<QString>("typed");
    // The accepted times all lie after 10:00:30, so none of them brings the message about a start
    // in the past.
    QTest::addColumn<QTime>("saved"); // null: refused, nothing saved
    QTest::newRow("12-hour clock with PM") << "2:30 PM" << QTime(14, 30);
    QTest::newRow("24-hour clock") << "14:30" << QTime(14, 30);
    QTest::newRow("pm in small letters, no blank") << "2:30pm" << QTime(14, 30);
    QTest::newRow("P alone") << "02:30 P" << QTime(14, 30);
    QTest::newRow("digits only") << "1430" << QTime(14, 30);
    QTest::newRow("an hour with PM") << "3 PM" << QTime(15, 0);
    QTest::newRow("noon") << "12:00 PM" << QTime(12, 0);
    QTest::newRow("no such hour") << "25:00" << QTime();
    // Refused and not bent into shape: 14:30 with PM contradicts itself, and "2:3" could mean 2:03
    // or 2:30.
    QTest::newRow("PM after a 24-hour time") << "14:30 PM" << QTime();
    QTest::newRow("one digit of minutes") << "2:3" << QTime();
}

// The start time typed as the clerk types it, then Tab: a time is taken and saved as typed; a text that
// is no time stays in the box, and the save names the box and saves nothing.
void tst_reservationwindow::typedStartTime()
{
    QFETCH(QString, typed);
    QFETCH(QTime, saved);
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    fillNames();
    // An end after every start typed here: the end shown (now) is saved too, and would end before it.
    control<QDateEdit>("dtpEndReservationDate")->setDate(kNow.date().addDays(1));
    // Reached as by Tab, so the typed keys replace the time shown. The wait makes sure that the
    // first key does not get lost.
    auto* time = control<QTimeEdit>("txtReservationTime");
    time->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), time);
    QTest::keyClicks(time, typed);
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(m_boxes->texts(), QStringList());
    if (saved.isValid()) {
        QCOMPARE(time->time(), saved);
        // Whatever form was typed, the box shows the time in one way after Tab: "1430" turns into
        // "02:30 PM".
        QCOMPARE(time->text(), saved.toString(QStringLiteral("hh:mm AP")));
        QVERIFY(clickSave());
        QCOMPARE(stored(m_window->reservationNum()).start, QDateTime(kNow.date(), saved));
        return;
    }
    // A text that is no time stays as typed, so that the clerk can see and correct it. The message
    // at the save quotes the same text.
    QCOMPARE(time->text(), typed);
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Start Time: \"%1\" is not a time.\nType it as hh:mm AM or PM, or as hh:mm on "
                                        "the 24-hour clock.")
                             .arg(typed)});
    QCOMPARE(reservations(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), time);
}

// The arrow keys step the part of the time the cursor is in, from the time typed.
void tst_reservationwindow::arrowKeysStepATypedTime()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    auto* time = control<QTimeEdit>("dtpEndReservationTime");
    time->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), time);
    QTest::keyClicks(time, QStringLiteral("2:30 PM"));
    // Home puts the cursor in front of the hour, so Up adds an hour: 2:30 PM becomes 3:30 PM. Had
    // the step started from the time shown before the typing, 10:00, it would give another result.
    QTest::keyClick(time, Qt::Key_Home);
    QTest::keyClick(time, Qt::Key_Up);
    QCOMPARE(time->time(), QTime(15, 30));
    // End goes behind the last letter of "03:30 PM". Four steps to the left pass "M", "P", the
    // blank and the last digit, which leaves the cursor inside the minutes, and Down takes one
    // off.
    QTest::keyClick(time, Qt::Key_End);
    QTest::keyClick(time, Qt::Key_Left);
    QTest::keyClick(time, Qt::Key_Left);
    QTest::keyClick(time, Qt::Key_Left);
    QTest::keyClick(time, Qt::Key_Left);
    QTest::keyClick(time, Qt::Key_Down);
    QCOMPARE(time->time(), QTime(15, 29));
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(time->text(), QStringLiteral("03:29 PM"));
}

void tst_reservationwindow::typedEndDateDoesNotUndoAnotherWorkstationsCancel()
{
    const QString number = seedLim(QStringLiteral("213"));
    // Noted before the other desk writes, to show later that the end typed here has not reached
    // the table.
    const QDateTime endBefore = stored(number).end;
    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("213")));
    showAndActivate();

    // Another desk cancels the reservation while this window shows it open.
    {
        // A second connection to the same database plays the other desk. The block closes it again
        // before this window saves.
        const auto other = m_db->openAnother();
        // Sets the clerk along with the status, because the refusal names the person who made the
        // change.
        db::exec(other->database(),
                 QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET ReservationStatus = 'Cancelled', "
                                "Clerk = '1002' WHERE ReservationNum = ?"),
                 {number.toLongLong()});
    }
    // The clerk types a later end over the date shown and saves.
    auto* end = control<QDateEdit>("dtpEndReservationDate");
    end->setFocus(Qt::TabFocusReason);
    // A valid end, later than the start on Dec 15, so that nothing but the change made elsewhere
    // can be the reason for the refusal.
    QTest::keyClicks(end, QStringLiteral("12/20/2026"));
    QTest::keyClick(end, Qt::Key_Tab);
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The reservation was changed by 1002 after it was opened "
                                                          "here. Nothing was saved; open it again to see the changes.")});
    // The cancel stands, with the end it had; nothing is left open on this desk's connection.
    const reservations::Reservation after = stored(number);
    QCOMPARE(after.status, QStringLiteral("Cancelled"));
    QCOMPARE(after.end, endBefore);
    QCOMPARE(after.clerk, QStringLiteral("1002"));
    QCOMPARE(reservations(), 1);
    // The refusal comes from within the save, so it has to end the transaction it began. One left
    // open would hold on to this connection for the next save.
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// Reservation #1 is open for editing; another desk clears out the reservations older than 48 hours,
// this one among them. Save tells the clerk and writes nothing; the window stays open.
void tst_reservationwindow::reservationDeletedAtAnotherWorkstationIsNotWrittenBack()
{
    const QString number = seedLim(QStringLiteral("213"));
    QVERIFY(open(QStringLiteral("edit"), number, QStringLiteral("213")));
    {
        const auto other = m_db->openAnother();
        // Five days on it is Dec 18, 10:00, and 48 hours before that is Dec 16, 10:00. The
        // reservation of Dec 15, 8:00 is older and is deleted; the 1 confirms that it was this
        // row.
        QCOMPARE(reservations::deleteOlderThan48Hours(other->database(), kNow.addDays(5)), 1);
    }
    control<QPlainTextEdit>("txtRemarks")->setPlainText(QStringLiteral("CALL FIRST"));
    QVERIFY(!clickSave());
    QCOMPARE(m_boxes->texts(), QStringList{texts::RemovedElsewhere});
    // The save must not insert the missing reservation again, which would undo the clearing of the
    // other desk.
    QCOMPARE(reservations(), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
    QCOMPARE(db::Transaction::depth(db()), 0);
    QVERIFY(m_window);
}

void tst_reservationwindow::keysAreFiltered()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    box("txtLastName")->setFocus();
    QTRY_VERIFY(box("txtLastName")->hasFocus());
    // Typed with real keys since the filter acts on keys: the apostrophe is dropped and the
    // letters turn into capitals.
    QTest::keyClicks(box("txtLastName"), QStringLiteral("o'brien"));
    QCOMPARE(box("txtLastName")->text(), QStringLiteral("OBRIEN"));
    QTest::keyClick(box("txtLastName"), Qt::Key_Return);
    QTRY_VERIFY(box("txtFirstName")->hasFocus());
    auto* remarks = control<QPlainTextEdit>("txtRemarks");
    remarks->setFocus();
    QTRY_VERIFY(remarks->hasFocus());
    // The remarks take the same filter but treat Enter differently: it starts a new line and the
    // focus stays, where in a name box it moves on to the next one.
    QTest::keyClicks(remarks, QStringLiteral("it's ok"));
    QTest::keyClick(remarks, Qt::Key_Return);
    QTest::keyClicks(remarks, QStringLiteral("2nd"));
    QCOMPARE(remarks->toPlainText(), QStringLiteral("ITS OK\n2ND"));
    QVERIFY(remarks->hasFocus());
}

void tst_reservationwindow::optionButtonsChooseTheEntry()
{
    // Opened with a room in place, because whether the accommodation is kept depends on the room
    // box being filled.
    QVERIFY(open(QStringLiteral("NEW"), QString(), QStringLiteral("213")));
    auto* optRoom = control<QRadioButton>("optRoom");
    auto* optAccomodation = control<QRadioButton>("optAccomodation");
    // Neither option is chosen at first, so both boxes and their search buttons are locked until
    // the clerk picks one.
    QVERIFY(!optRoom->isChecked());
    QVERIFY(!optAccomodation->isChecked());
    for (const char* name : {"txtRoom", "txtAccomodation", "cmdSearch_0", "cmdSearch_1"})
        QVERIFY2(!m_window->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    optAccomodation->click();
    QVERIFY(box("txtAccomodation")->isEnabled() && button("cmdSearch_1")->isEnabled());
    QVERIFY(!box("txtRoom")->isEnabled() && !button("cmdSearch_0")->isEnabled());
    box("txtAccomodation")->setText(QStringLiteral("WARD"));
    optRoom->click();
    QVERIFY(box("txtRoom")->isEnabled() && button("cmdSearch_0")->isEnabled());
    QVERIFY(!box("txtAccomodation")->isEnabled());
    QCOMPARE(box("txtAccomodation")->text(), QStringLiteral("WARD")); // a room is there: kept
    // The switch there and back is repeated with an empty room box. WARD was kept the first time
    // and is now emptied, so the room makes the difference.
    box("txtRoom")->clear();
    optAccomodation->click();
    optRoom->click();
    QCOMPARE(box("txtAccomodation")->text(), QString()); // no room: the accommodation goes
}

// ---------------------------------------------------------------- the list, reopening, closing

void tst_reservationwindow::listIsReloadedAfterTheSave()
{
    // Held by a unique_ptr so that the test can destroy the list while the window is still open.
    auto list = std::make_unique<FakeReservationList>();
    QVERIFY(open(QStringLiteral("NEW"), QString(), QString(), list.get()));
    fillNames();
    QVERIFY(clickSave());
    // Once per save, no more: a second reload would show here.
    QCOMPARE(list->loads, 1);

    // A list closed in the meantime is not reloaded.
    QVERIFY(open(QStringLiteral("NEW"), QString(), QString(), list.get()));
    // Destroys the list between opening and saving. The window must notice that its parent is
    // gone; the save itself goes through all the same, as the count of 2 shows.
    list.reset();
    fillNames(QStringLiteral("SANTOS"));
    QVERIFY(clickSave());
    QCOMPARE(reservations(), 2);
}

void tst_reservationwindow::openedAgainShowsTheNewReservation()
{
    reservations::Reservation r;
    r.lastName = QStringLiteral("LIM");
    r.firstName = QStringLiteral("TERESA");
    r.start = r.end = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    const QString first = seedReservation(r);
    // The same record is used again with another name and status. Each SaveReservation() call
    // stores it as a new reservation, so the two get the numbers 1 and 2.
    r.lastName = QStringLiteral("DIZON");
    r.status = QStringLiteral("Cancelled");
    const QString second = seedReservation(r);

    QVERIFY(open(QStringLiteral("CANCEL"), first));
    // Kept beside m_window, which each open() sets anew, so that the two can be compared.
    QPointer<frmRoomReservation> window = m_window;
    QCOMPARE(box("txtLastName")->text(), QStringLiteral("LIM"));
    QVERIFY(open(QStringLiteral("edit"), second));
    QCOMPARE(m_window.data(), window.data()); // one window at a time
    QCOMPARE(m_window->reservationNum(), second);
    QCOMPARE(box("txtLastName")->text(), QStringLiteral("DIZON"));
    // The locks of the cancel mode must be lifted when the same window is filled for another mode,
    // or this reservation could not be edited.
    QVERIFY(box("txtLastName")->isEnabled()); // no longer in cancel mode
    QVERIFY(open(QStringLiteral("NEW")));
    QCOMPARE(m_window.data(), window.data());
    // Nothing of the reservation shown before may stay behind in a new one, neither its name nor
    // its status.
    QCOMPARE(box("txtLastName")->text(), QString());
    QCOMPARE(box("txtReservationStatus")->text(), QString());
    fillNames(QStringLiteral("NEW ONE"));
    QVERIFY(clickSave());
    // The last save must have added a third reservation. If the window still held the number of
    // the second, DIZON would have been overwritten.
    QCOMPARE(stored(first).lastName, QStringLiteral("LIM"));
    QCOMPARE(stored(second).lastName, QStringLiteral("DIZON"));
    QCOMPARE(stored(QStringLiteral("3")).lastName, QStringLiteral("NEW ONE"));
}

void tst_reservationwindow::availableRoomsOpensByName()
{
    int opened = 0;
    // Takes the place of the real room window, counts the calls and opens nothing. The cast gives
    // the null a widget type, which the lambda needs for its return type.
    ui::registerOpener(QStringLiteral("frmRoomsAvailable"), [&opened] {
        ++opened;
        return static_cast<QWidget*>(nullptr);
    });
    QVERIFY(open(QStringLiteral("NEW")));
    // Clicked once and without any room chosen; the button works in a new reservation straight
    // away.
    button("cmdOptions_5")->click();
    QCOMPARE(opened, 1);
    QCOMPARE(button("cmdOptions_5")->text(), QStringLiteral("Available Rooms"));
}

// The names are filled in, so the reservation could have been saved. That neither a row nor a log
// remark appears shows that Escape drops the entries.
void tst_reservationwindow::escapeClosesWithoutSaving()
{
    QVERIFY(open(QStringLiteral("NEW")));
    showAndActivate();
    fillNames();
    box("txtFirstName")->setFocus();
    QTest::keyClick(box("txtFirstName"), Qt::Key_Escape);
    QTRY_VERIFY(!m_window);
    QCOMPARE(reservations(), 0);
    QCOMPARE(logRemarks(), QStringLiteral("LogIn:"));
}

// Builds the main function with a QApplication, which the widgets need. The include below it
// brings in the meta-object code for the two Q_OBJECT classes; it is required because they are
// defined in a source file and not in a header.
QTEST_MAIN(tst_reservationwindow)
#include "tst_reservationwindow.moc"
