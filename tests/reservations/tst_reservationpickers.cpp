// The accommodation picker and the recommended rooms as the clerk uses them: the accommodation search
// as typed, the rooms of a type with the beds left from the room ledger and the flag of a full room,
// the question before a full room is taken, Cancel giving no room; the recommended rooms read when the
// window becomes active, Reserve handing the reservation and the room picked to the reservation
// window, and Cancel going back to the reservation list.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/ReservationWindows.h"
#include "reservations/frmAccomodation.h"
#include "reservations/frmRecommendedRooms.h"
#include "reservations/rules/ReservationTexts.h"
#include "services/ReservationHandOff.h"
#include "services/modAdmitPatient.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// These two constants serve both to seed the clerk and to sign in as that clerk in init(), so the
// two uses stay in step.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");

// Gives one entry per row, with a missing item read as an empty string. A comparison with the
// result therefore checks the number of rows and their order as well as the texts.
QStringList column(const QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Matches the whole text, so "WARD" does not stop at "MOTHER'S WARD". Returns the first matching
// row, or -1 when there is none.
int rowOf(const QTableWidget* grid, int c, const QString& text)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, c) && grid->item(r, c)->text() == text)
            return r;
    return -1;
}

// An item view takes mouse input on its viewport, and visualRect() is in viewport coordinates. The
// plain click comes first because the view reports a double-click only on the cell that was
// pressed last.
void doubleClick(QTableWidget* grid, int row, int col)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// What the reservation window would have been handed when it was opened.
struct HandOffSeen {
    // Counts the calls of the fake opener. The strings beside it are copies of the hand-off
    // globals taken during that call, so clearing or changing the globals later does not alter
    // what a test compares.
    int opened = 0;
    QString mode;
    QString num;
    QString roomID;
};

} // namespace

class tst_reservationpickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // The accommodation picker.
    void pickerOpensWithTheTextHandedIn();
    void searchAsTyped_data();
    void searchAsTyped();
    void typingAfterMovingThroughTheListStillSearches();
    void roomsOfATypeWithBedsLeftFromTheLedger();
    void choosingARoom_data();
    void choosingARoom();
    void noRoomRowChoosesNothing();
    void cancelGivesNoRoom_data();
    void cancelGivesNoRoom();

    // The recommended rooms.
    void recommendedRoomsListedForTheRoomHandedOver();
    void aFailedReadIsShownOnce();
    void readAgainWhenActivatedAgain();
    void reserveHandsTheRoomToTheReservationWindow_data();
    void reserveHandsTheRoomToTheReservationWindow();
    void reserveWithoutARow_data();
    void reserveWithoutARow();
    void cancelGoesBackToTheList_data();
    void cancelGoesBackToTheList();

private:
    QSqlDatabase db() const { return m_db->db(); }
    void openPicker(const QString& text = {});
    // Widgets are found by object name, so these strings must match the names set in the form. The
    // result is null for an unknown name, and m_picker must exist.
    QTableWidget* grid(const char* name) const { return m_picker->findChild<QTableWidget*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) const { return m_picker->findChild<QLabel*>(QString::fromLatin1(name)); }
    QLineEdit* searchBox() const { return m_picker->findChild<QLineEdit*>(QStringLiteral("txtAccomodation")); }
    QPushButton* pickerButton(const char* name) const
    {
        return m_picker->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void chooseType(const QString& name);
    frmRecommendedRooms* openRecommended(const QString& room);
    QTableWidget* recommendedGrid() const
    {
        return m_recommended->findChild<QTableWidget*>(QStringLiteral("grdReservation"));
    }
    void fakeOpeners(bool reservationWindow = true);

    std::unique_ptr<TestDb> m_db;
    // The ui layer is given a plain pointer to this object, so it has to be detached before the
    // object is destroyed.
    std::unique_ptr<ui::ScriptedBoxes> m_boxes;
    std::unique_ptr<frmAccomodation> m_picker;
    // Goes null by itself when the window is deleted. That is how the tests see that the window
    // has closed, and it lets cleanup() tell whether anything is left to delete.
    QPointer<frmRecommendedRooms> m_recommended;
    HandOffSeen m_seen;
    int m_listOpened = 0;
    // The patient admitted in init(), kept so that a test can fill further beds later.
    QString m_hospNum;
};

// Ward rooms 211 (2 beds, 1 confined), 212 (2 beds, 3 confined), 213 (defective, empty) and 214
// (inactive); private room 301; semi-private 401 (2 beds, empty).
void tst_reservationpickers::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Has to come before signIn() at the end of init(), which logs in against this database.
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScriptedBoxes>();
    // From here on message boxes are recorded in m_boxes->shown and answered from
    // m_boxes->answers, so a test does not stop to wait for a click.
    ui::setBoxes(m_boxes.get());
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    const QSqlDatabase d = db();
    seed::accommodation(d, QStringLiteral("WRD"), QStringLiteral("WARD"));
    seed::accommodation(d, QStringLiteral("PRV"), QStringLiteral("PRIVATE"));
    seed::accommodation(d, QStringLiteral("SPR"), QStringLiteral("SEMI-PRIVATE"));
    seed::accommodation(d, QStringLiteral("MTR"), QStringLiteral("MOTHER'S WARD"));
    // Inactive, yet the picker still lists this type: an unfiltered search gives four types, not
    // three.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoAccomodation SET Status = 'I' WHERE AccomodationID = 'MTR'"));
    const seed::Room ward{.rate = 900, .stationName = QStringLiteral("NURSE STATION 2")};
    seed::room(d, QStringLiteral("211"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, ward);
    // Seeded with five beds so that the three admissions below fit. The update after them cuts the
    // room to two beds with none left, which makes it the overfull room of these tests.
    seed::room(d, QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 5, ward);
    seed::room(d, QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, ward);
    seed::room(d, QStringLiteral("214"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, ward);
    seed::room(d, QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1, {.rate = 3500});
    seed::room(d, QStringLiteral("401"), QStringLiteral("NS4"), QStringLiteral("SPR"), 2, {.rate = 2200});
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'D' WHERE RoomID = '213'"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '214'"));
    m_hospNum = seed::patient(d);
    // One of the two beds of 211 is taken, so the lists must show one bed left.
    seed::admit(d, m_hospNum, QStringLiteral("211"));
    for (int i = 0; i < 3; ++i)
        seed::admit(d, m_hospNum, QStringLiteral("212"));
    // Three patients in a room of two beds: the ledger's count goes no lower than 0.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET TotalBeds = 2, BedsLeft = 0 WHERE RoomID = '212'"));
    // The clerk must be seeded before this. The recommended rooms cannot be read without
    // ActiveUser, as aFailedReadIsShownOnce() shows by resetting it.
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
}

void tst_reservationpickers::cleanup()
{
    // Windows go first, while the database, the openers and the message boxes they may use still
    // exist.
    m_picker.reset();
    // Null when the test never opened the window or the window has already closed and been
    // deleted.
    if (m_recommended)
        delete m_recommended.data();
    // The fake openers capture this fixture and would otherwise still be registered for the next
    // test.
    ui::clearOpeners();
    // These globals outlive a test. A reservation number or room left over here would be taken for
    // the hand-off of the next one.
    ReservationMode.clear();
    ReservationRoomID.clear();
    ReservationNum.clear();
    SelectedReservationNum.clear();
    RecommendedRoomsRoomID.clear();
    m_seen = {};
    m_listOpened = 0;
    ResetSharedState();
    // Detach before destroying, or the ui layer would be left with a dangling pointer.
    ui::setBoxes(nullptr);
    m_boxes.reset();
    m_db.reset();
}

void tst_reservationpickers::openPicker(const QString& text)
{
    m_picker = std::make_unique<frmAccomodation>();
    // The text is set before the window is shown, because the opening itself lists the matching
    // types.
    m_picker->setAccommodation(text);
    m_picker->show();
    // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
    // calling function carries on.
    QVERIFY(QTest::qWaitForWindowExposed(m_picker.get()));
}

// The type has to be in the list as currently filtered, so the search text must let it through
// first. Selecting it fills and enables the room list.
void tst_reservationpickers::chooseType(const QString& name)
{
    QTableWidget* types = grid("grdAccomodation");
    const int row = rowOf(types, 0, name);
    QVERIFY2(row >= 0, qPrintable(name));
    types->setCurrentCell(row, 0);
    pickerButton("cmdSelect")->click();
}

// ---- The accommodation picker ----

void tst_reservationpickers::pickerOpensWithTheTextHandedIn()
{
    openPicker(QStringLiteral("PRIV"));
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("List of Accomodations"));
    QVERIFY(m_picker->windowState() & Qt::WindowMaximized);
    QCOMPARE(searchBox()->text(), QStringLiteral("PRIV"));
    // The text may match anywhere in the name: PRIV finds PRIVATE and also SEMI-PRIVATE.
    QCOMPARE(column(grid("grdAccomodation"), 0), (QStringList{"PRIVATE", "SEMI-PRIVATE"}));
    QCOMPARE(column(grid("grdAccomodation"), 1), (QStringList{"PRV", "SPR"}));
    QCOMPARE(label("lblTotal")->text(), QStringLiteral("2"));
    // Rooms stay out of reach until a type is selected, and Find stays off until the clerk changes
    // the text, even though the text handed in has already been searched.
    QVERIFY(!grid("grdRooms")->isEnabled());
    QVERIFY(!pickerButton("cmdSelectRoom")->isEnabled());
    QVERIFY(!pickerButton("cmdFind")->isEnabled());
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationpickers::searchAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<QStringList>("listed");
    const QStringList every{"MOTHER'S WARD", "PRIVATE", "SEMI-PRIVATE", "WARD"};
    // WARD is also the end of MOTHER'S WARD, so two types remain.
    QTest::newRow("letters upper-cased") << QStringLiteral("ward") << QStringLiteral("WARD")
                                         << QStringList{"MOTHER'S WARD", "WARD"};
    // Without its apostrophe the text is RS, which no name contains. MOTHER'S WARD has the
    // apostrophe between these letters.
    QTest::newRow("an apostrophe is dropped") << QStringLiteral("r's") << QStringLiteral("RS") << QStringList{};
    // The blanks stay in the box but do not count as a search text. No type name has three blanks
    // in a row, so a literal match would list nothing.
    QTest::newRow("blanks list every type, inactive ones too")
        << QStringLiteral("   ") << QStringLiteral("   ") << every;
    // As a wildcard the sign would match all four types. Taken literally it matches none.
    QTest::newRow("a percent sign is a letter") << QStringLiteral("%") << QStringLiteral("%") << QStringList{};
}

void tst_reservationpickers::searchAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, inBox);
    QFETCH(QStringList, listed);
    openPicker(QStringLiteral("SEMI"));
    // One type is listed before the typing, so a different list afterwards comes from the typed
    // text.
    QCOMPARE(label("lblTotal")->text(), QStringLiteral("1"));
    // The text handed in opens selected: typing replaces it.
    QTest::keyClicks(searchBox(), typed);
    QCOMPARE(searchBox()->text(), inBox);
    QCOMPARE(column(grid("grdAccomodation"), 0), listed);
    QCOMPARE(label("lblTotal")->text(), QString::number(listed.size()));
    QVERIFY(pickerButton("cmdFind")->isEnabled());
}

void tst_reservationpickers::typingAfterMovingThroughTheListStillSearches()
{
    openPicker();
    QTableWidget* types = grid("grdAccomodation");
    QCOMPARE(types->rowCount(), 4);
    searchBox()->setFocus();
    // Down in the search box moves to the list and copies the name of the current row into the
    // box. That copy changes the text, and a search on it would shrink the list under the clerk's
    // cursor.
    QTest::keyClick(searchBox(), Qt::Key_Down);
    QCOMPARE(types->currentRow(), 0);
    QCOMPARE(searchBox()->text(), QStringLiteral("MOTHER'S WARD"));
    QCOMPARE(types->rowCount(), 4); // copying the row did not search
    QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(searchBox()->text(), QStringLiteral("PRIVATE"));
    QCOMPARE(types->rowCount(), 4);
    // Back in the box, each change searches again.
    searchBox()->setFocus();
    searchBox()->selectAll();
    // S occurs in MOTHER'S WARD and SEMI-PRIVATE. Adding E leaves only SEMI-PRIVATE, and Backspace
    // brings both back, so three changes in a row each search.
    QTest::keyClicks(searchBox(), QStringLiteral("s"));
    QCOMPARE(column(types, 0), (QStringList{"MOTHER'S WARD", "SEMI-PRIVATE"}));
    QTest::keyClicks(searchBox(), QStringLiteral("e"));
    QCOMPARE(column(types, 0), QStringList{"SEMI-PRIVATE"});
    QTest::keyClick(searchBox(), Qt::Key_Backspace);
    QCOMPARE(types->rowCount(), 2);

    // A copy that leaves the box as it was does not swallow the next change either.
    searchBox()->setText(QStringLiteral("SEMI"));
    QCOMPARE(column(types, 0), QStringList{"SEMI-PRIVATE"});
    QTest::keyClick(searchBox(), Qt::Key_Down);
    QCOMPARE(searchBox()->text(), QStringLiteral("SEMI-PRIVATE"));
    searchBox()->setFocus();
    QTest::keyClick(searchBox(), Qt::Key_Down); // copies the same name again
    searchBox()->setFocus();
    // Setting a line edit to the text it already holds emits no change signal, so a "skip the next
    // change" mark set for that copy would still be waiting here. Backspace at position 4 removes
    // the I, and the empty list proves that this edit was searched.
    searchBox()->setCursorPosition(4);
    QTest::keyClick(searchBox(), Qt::Key_Backspace); // "SEM-PRIVATE"
    QCOMPARE(types->rowCount(), 0);
    QCOMPARE(label("lblTotal")->text(), QStringLiteral("0"));
}

void tst_reservationpickers::roomsOfATypeWithBedsLeftFromTheLedger()
{
    openPicker(QStringLiteral("WARD"));
    chooseType(QStringLiteral("WARD"));
    QTableWidget* rooms = grid("grdRooms");
    QVERIFY(rooms->isEnabled());
    QCOMPARE(rooms->columnCount(), 7);
    QStringList headers;
    for (int c = 0; c < rooms->columnCount(); ++c)
        headers << rooms->horizontalHeaderItem(c)->text();
    // The first column has no heading. It holds the asterisk that flags a full room.
    QCOMPARE(headers, (QStringList{"", "Room #", "Station", "Bed Capacity", "Beds Left", "Room Rate", "Remarks"}));
    // 211: 2 beds, 1 confined; 212: 2 beds, 3 confined; 213 defective; 214 inactive is not listed.
    QCOMPARE(column(rooms, 1), (QStringList{"211", "212", "213"}));
    // The flag follows the beds left, not the room's status: defective 213 has two free beds and
    // carries no asterisk.
    QCOMPARE(column(rooms, 0), (QStringList{"", "*", ""}));
    QCOMPARE(column(rooms, 2), (QStringList{"NURSE STATION 2", "NURSE STATION 2", "NURSE STATION 2"}));
    QCOMPARE(column(rooms, 3), (QStringList{"2", "2", "2"}));
    // 211 has 2 - 1 = 1 bed left. 212 shows the ledger's 0, not 2 - 3 = -1, and the empty 213
    // shows both beds.
    QCOMPARE(column(rooms, 4), (QStringList{"1", "0", "2"}));
    QCOMPARE(column(rooms, 5), (QStringList{"900.00", "900.00", "900.00"}));
    QCOMPARE(label("lblTotalRooms")->text(), QStringLiteral("3"));
    // The first room is current as soon as a type is selected, so Enter alone takes it.
    // cancelGivesNoRoom() relies on this.
    QCOMPARE(rooms->currentRow(), 0);
    QCOMPARE(m_picker->Accomodation(), QStringLiteral("WARD"));

    // Another type replaces the rooms.
    searchBox()->clear();
    // This works because the box was just cleared. Under the search text WARD, PRIVATE would not
    // be in the list.
    chooseType(QStringLiteral("PRIVATE"));
    QCOMPARE(column(rooms, 1), QStringList{"301"});
    QCOMPARE(column(rooms, 5), QStringList{"3,500.00"});
    QCOMPARE(label("lblTotalRooms")->text(), QStringLiteral("1"));
    QCOMPARE(m_picker->Accomodation(), QStringLiteral("PRIVATE"));
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationpickers::choosingARoom_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("a room with a bed left, Enter") << QStringLiteral("211") << true << false << ui::Answer::OK << true;
    // A defective room is taken without a question, since only a room with no bed left raises one.
    // The answer column is unused in rows where nothing is asked.
    QTest::newRow("a room with a bed left, double-click")
        << QStringLiteral("213") << false << false << ui::Answer::OK << true;
    QTest::newRow("a full room, Yes") << QStringLiteral("212") << true << true << ui::Answer::Yes << true;
    QTest::newRow("a full room, No") << QStringLiteral("212") << false << true << ui::Answer::No << false;
}

void tst_reservationpickers::choosingARoom()
{
    QFETCH(QString, room);
    QFETCH(bool, byEnter);
    QFETCH(bool, asked);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, closed);
    openPicker(QStringLiteral("WARD"));
    chooseType(QStringLiteral("WARD"));
    QTableWidget* rooms = grid("grdRooms");
    const int row = rowOf(rooms, 1, room);
    // Queued before the room is chosen, because the question is raised and answered while the key
    // press or double-click is being handled.
    if (asked)
        m_boxes->answers.push_back(answer);
    if (byEnter) {
        rooms->setCurrentCell(row, 1);
        QTest::keyClick(rooms, Qt::Key_Return);
    } else {
        doubleClick(rooms, row, 1);
    }
    if (asked) {
        // Compares the whole list of texts, so a second box would fail the test too.
        QCOMPARE(m_boxes->texts(), QStringList{reservations::texts::RoomFull});
        QCOMPARE(m_boxes->shown.at(0).title, QStringLiteral("Notification"));
        QCOMPARE(m_boxes->shown.at(0).buttons, ui::Buttons::YesNo);
        QCOMPARE(m_boxes->shown.at(0).icon, ui::Icon::Information);
    } else {
        QVERIFY(m_boxes->shown.empty());
    }
    QCOMPARE(m_picker->isVisible(), !closed);
    if (closed) {
        QCOMPARE(m_picker->result(), int(QDialog::Accepted));
        QCOMPARE(m_picker->RoomID(), room);
        QCOMPARE(m_picker->Accomodation(), QStringLiteral("WARD"));
    } else {
        // Still open: another room can be chosen.
        rooms->setCurrentCell(rowOf(rooms, 1, QStringLiteral("211")), 1);
        // 211 has a bed left, so this choice raises no question and needs no queued answer.
        QTest::keyClick(rooms, Qt::Key_Return);
        QVERIFY(!m_picker->isVisible());
        QCOMPARE(m_picker->RoomID(), QStringLiteral("211"));
    }
}

void tst_reservationpickers::noRoomRowChoosesNothing()
{
    openPicker(QStringLiteral("SEMI"));
    // The room list is off until a type is chosen.
    QTest::keyClick(grid("grdRooms"), Qt::Key_Return);
    QVERIFY(m_picker->isVisible());
    // A type without rooms: an empty room list.
    seed::accommodation(db(), QStringLiteral("SUI"), QStringLiteral("SUITE"));
    // SUITE was added while the picker was open. It is found because changing the text reads the
    // types again.
    searchBox()->setText(QStringLiteral("SUITE"));
    chooseType(QStringLiteral("SUITE"));
    QTableWidget* rooms = grid("grdRooms");
    QCOMPARE(rooms->rowCount(), 0);
    QCOMPARE(label("lblTotalRooms")->text(), QStringLiteral("0"));
    QTest::keyClick(rooms, Qt::Key_Return);
    QVERIFY(m_picker->isVisible());
    QVERIFY(m_boxes->shown.empty());
    QVERIFY(m_picker->RoomID().isEmpty());
}

void tst_reservationpickers::cancelGivesNoRoom_data()
{
    // Selects the way out in the test: 0 clicks Cancel, 1 presses Esc in the room list, and any
    // other value closes the window.
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

void tst_reservationpickers::cancelGivesNoRoom()
{
    QFETCH(int, how);
    // A room chosen at an earlier opening is not handed back by a cancelled one.
    openPicker(QStringLiteral("WARD"));
    chooseType(QStringLiteral("WARD"));
    QTest::keyClick(grid("grdRooms"), Qt::Key_Return);
    QCOMPARE(m_picker->RoomID(), QStringLiteral("211"));
    // The same object is shown a second time, so RoomID still holds 211 from the first opening
    // unless the picker clears it.
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker.get()));
    QVERIFY(!grid("grdRooms")->isEnabled()); // each opening starts with the room list off
    chooseType(QStringLiteral("WARD"));
    if (how == 0)
        pickerButton("cmdCancel")->click();
    else if (how == 1)
        QTest::keyClick(grid("grdRooms"), Qt::Key_Escape);
    else
        m_picker->close();
    QVERIFY(!m_picker->isVisible());
    // The first opening ended as Accepted, so the result has to be set anew as well. Only the room
    // is given up: the accommodation type stays readable after a cancel.
    QCOMPARE(m_picker->result(), int(QDialog::Rejected));
    QVERIFY(m_picker->RoomID().isEmpty());
    QCOMPARE(m_picker->Accomodation(), QStringLiteral("WARD"));
}

// ---- The recommended rooms ----

void tst_reservationpickers::fakeOpeners(bool reservationWindow)
{
    // Left out when a test needs the reservation window to be unavailable.
    if (reservationWindow)
        ui::registerOpener(QStringLiteral("frmRoomReservation"), [this] {
            // The globals are read at the moment of the call, so they must already be filled when
            // the window is opened.
            ++m_seen.opened;
            m_seen.mode = ReservationMode;
            m_seen.num = ReservationNum;
            m_seen.roomID = ReservationRoomID;
            // There is no real window to return. The recommended rooms window still counts this as
            // opened and closes itself.
            return static_cast<QWidget*>(nullptr);
        });
    // Stands in for the reservation list and only counts how often it is asked for.
    ui::registerOpener(QStringLiteral("frmPendingRoomReservation"), [this] {
        ++m_listOpened;
        return static_cast<QWidget*>(nullptr);
    });
}

// The order matters: the real openers are registered first, then the fakes take the place of the
// two that would open further windows, and the room is handed over before the window is created.
// Returns null if the window could not be opened as this type.
frmRecommendedRooms* tst_reservationpickers::openRecommended(const QString& room)
{
    reservations::registerWindows();
    fakeOpeners();
    RecommendedRoomsRoomID = room;
    m_recommended = qobject_cast<frmRecommendedRooms*>(ui::openWindow(QStringLiteral("frmRecommendedRooms")));
    if (m_recommended)
        (void)QTest::qWaitForWindowActive(m_recommended); // the list loads on activation; the tests look themselves
    return m_recommended;
}

void tst_reservationpickers::recommendedRoomsListedForTheRoomHandedOver()
{
    QVERIFY(openRecommended(QStringLiteral("212")));
    QCOMPARE(m_recommended->windowTitle(), QStringLiteral("Recommended Rooms"));
    QCOMPARE(m_recommended->strRoomID, QStringLiteral("212"));
    QVERIFY(!(m_recommended->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m_recommended->windowFlags() & Qt::WindowMaximizeButtonHint));
    QTableWidget* list = recommendedGrid();
    QLabel* total = m_recommended->findChild<QLabel*>(QStringLiteral("lblTotal"));
    // The ward rooms with a bed left: 211; not 212 itself, the defective 213 nor the inactive 214.
    QTRY_COMPARE(column(list, 1), QStringList{"211"});
    QCOMPARE(column(list, 0), QStringList{"WARD"});
    QCOMPARE(column(list, 2), QStringList{"NURSE STATION 2"});
    QCOMPARE(column(list, 3), QStringList{"2"});
    QCOMPARE(column(list, 4), QStringList{"1"});
    QCOMPARE(column(list, 5), QStringList{"900.00"});
    QCOMPARE(total->text(), QStringLiteral("1"));
    QCOMPARE(list->currentRow(), 0);

    // A room of no known type: every type's active rooms with a free bed, most free beds first.
    m_recommended->strRoomID = QStringLiteral("999");
    m_recommended->LoadRecommendedRooms();
    // 999 is no known room, so no type narrows the list. 401 leads with two free beds, and 211 and
    // 301 follow with one each. 212 is full, 213 defective and 214 inactive.
    QCOMPARE(column(list, 1), (QStringList{"401", "211", "301"}));
    QCOMPARE(column(list, 0), (QStringList{"SEMI-PRIVATE", "WARD", "PRIVATE"}));
    QCOMPARE(column(list, 4), (QStringList{"2", "1", "1"}));
    QCOMPARE(total->text(), QStringLiteral("3"));

    // Nothing to recommend: no row, and the count says so.
    m_recommended->strRoomID = QStringLiteral("301");
    m_recommended->LoadRecommendedRooms();
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(total->text(), QStringLiteral("0"));
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationpickers::aFailedReadIsShownOnce()
{
    QVERIFY(openRecommended(QStringLiteral("212")));
    QTRY_COMPARE(recommendedGrid()->rowCount(), 1);
    const auto user = ActiveUser;
    // Without a signed-in user the read fails, which gives a failure that can be switched on and
    // off.
    ActiveUser.reset();
    // Each activation reads again; the same failure is not shown again and again.
    m_recommended->LoadRecommendedRooms();
    m_recommended->LoadRecommendedRooms();
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    QCOMPARE(m_boxes->shown.at(0).title, QStringLiteral("Application Error"));
    QVERIFY(m_boxes->shown.at(0).text.contains(QStringLiteral("frmRecommendedRooms.LoadRecommendedRooms")));
    ActiveUser = user;
    // A read that works ends the silence, so the next failure counts as new.
    m_recommended->LoadRecommendedRooms();
    QCOMPARE(recommendedGrid()->rowCount(), 1);
    ActiveUser.reset();
    m_recommended->LoadRecommendedRooms(); // a new failure after a read that worked is shown
    QCOMPARE(m_boxes->shown.size(), size_t(2));
    ActiveUser = user;
}

void tst_reservationpickers::readAgainWhenActivatedAgain()
{
    // With three free beds 215 ranks above 211, which has one. Three admissions later it has none
    // and must drop out.
    seed::room(db(), QStringLiteral("215"), QStringLiteral("NS2"), QStringLiteral("WRD"), 3);
    QVERIFY(openRecommended(QStringLiteral("212")));
    QTableWidget* list = recommendedGrid();
    QTRY_COMPARE(column(list, 1), (QStringList{"215", "211"}));
    list->setCurrentCell(1, 1); // 211 picked
    // Room 215 fills up while the clerk looks at another window.
    QWidget other;
    // The list is read on activation, so the window must first lose it to another one.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    for (int i = 0; i < 3; ++i)
        seed::admit(db(), m_hospNum, QStringLiteral("215"));
    m_recommended->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_recommended));
    QTRY_COMPARE(column(list, 1), QStringList{"211"});
    // 211 was picked in row 1, but after the new read it is the only row, so the current row has
    // to be 0.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(m_recommended->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("1"));
}

void tst_reservationpickers::reserveHandsTheRoomToTheReservationWindow_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Reserve") << false;
    QTest::newRow("double-click") << true;
}

void tst_reservationpickers::reserveHandsTheRoomToTheReservationWindow()
{
    // This local hides the helper function of the same name, hence the :: in the call below.
    QFETCH(bool, doubleClick);
    // The reservation to be changed comes from the list window through this global. It must arrive
    // at the reservation window as ReservationNum.
    SelectedReservationNum = QStringLiteral("17");
    QVERIFY(openRecommended(QStringLiteral("999")));
    QTableWidget* list = recommendedGrid();
    QTRY_COMPARE(list->rowCount(), 3);
    // 301 is the last of the three rows, not the one current by default, so the room handed over
    // must be the one picked.
    const int row = rowOf(list, 1, QStringLiteral("301"));
    if (doubleClick) {
        ::doubleClick(list, row, 0);
    } else {
        list->setCurrentCell(row, 0);
        m_recommended->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    }
    QVERIFY(m_boxes->shown.empty());
    QCOMPARE(m_seen.opened, 1);
    QCOMPARE(m_seen.mode, QStringLiteral("edit"));
    QCOMPARE(m_seen.num, QStringLiteral("17"));
    QCOMPARE(m_seen.roomID, QStringLiteral("301"));
    QCOMPARE(m_listOpened, 0);
    // The window is deleted only once events are processed, so the pointer is polled until it goes
    // null.
    QTRY_VERIFY(!m_recommended); // closed
}

void tst_reservationpickers::reserveWithoutARow_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("reservation");
    QTest::addColumn<bool>("reservationWindow");
    // 211 is the only ward room that could be recommended, and it is the room handed over, so the
    // list is empty.
    QTest::newRow("nothing recommended") << QStringLiteral("211") << QStringLiteral("17") << true;
    QTest::newRow("no reservation") << QStringLiteral("999") << QString() << true;
    QTest::newRow("no reservation window") << QStringLiteral("999") << QStringLiteral("17") << false;
}

void tst_reservationpickers::reserveWithoutARow()
{
    QFETCH(QString, room);
    QFETCH(QString, reservation);
    QFETCH(bool, reservationWindow);
    SelectedReservationNum = reservation;
    QVERIFY(openRecommended(room));
    // The number of rows differs by case, 0 for 211 and 3 for 999, so the wait is for the label
    // and the grid to agree.
    QTRY_VERIFY(m_recommended->findChild<QLabel*>(QStringLiteral("lblTotal"))->text() ==
                QString::number(recommendedGrid()->rowCount()));
    if (!reservationWindow) {
        // openRecommended() has registered both fakes. All openers are dropped and only the one
        // for the list is put back.
        ui::clearOpeners();
        fakeOpeners(false);
    }
    // A marker: a hand-off would overwrite it with "edit", so finding it unchanged after the click
    // shows that nothing was written.
    ReservationMode = QStringLiteral("NEW");
    m_recommended->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    // The same message covers all three cases, including those where a row is current but the
    // reservation or its window is missing.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("No Item were selected")});
    QCOMPARE(m_boxes->shown.at(0).title, ui::programTitle());
    QCOMPARE(m_boxes->shown.at(0).icon, ui::Icon::None);
    QCOMPARE(m_boxes->shown.at(0).buttons, ui::Buttons::OK);
    QCOMPARE(m_seen.opened, 0);
    QCOMPARE(ReservationMode, QStringLiteral("NEW")); // nothing handed over
    QVERIFY(m_recommended);
    QVERIFY(m_recommended->isVisible());
}

void tst_reservationpickers::cancelGoesBackToTheList_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void tst_reservationpickers::cancelGoesBackToTheList()
{
    QFETCH(bool, escape);
    QVERIFY(openRecommended(QStringLiteral("999")));
    QTRY_COMPARE(recommendedGrid()->rowCount(), 3);
    if (escape)
        QTest::keyClick(recommendedGrid(), Qt::Key_Escape);
    else
        m_recommended->findChild<QPushButton*>(QStringLiteral("cmdOptions_1"))->click();
    // Cancelling opens the list exactly once and leaves the reservation window alone, the reverse
    // of what Reserve does.
    QCOMPARE(m_listOpened, 1);
    QCOMPARE(m_seen.opened, 0);
    QTRY_VERIFY(!m_recommended);
    QVERIFY(m_boxes->shown.empty());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_reservationpickers)
#include "tst_reservationpickers.moc"
