// The reservation list as the clerk uses it: the rows by last name and status, the initials, the
// reload as the search text changes, read aside with only the last search's rows shown, the keys,
// clearing out old reservations with the right and the question, the buttons that hand a reservation
// to the windows they open by name (while a search is still being read too), and Print.
#include "ClerkPaste.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/AsideWorker.h"
#include "platform/db/Database.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/Document.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/ReservationListModel.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/rules/ReservationListTexts.h"
#include "services/AsideReads.h"
#include "services/ReservationHandOff.h"
#include "services/modAdmitPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <future>

using namespace testsupport;
using namespace modAdmitPatient;
using reservations::ListColumn;
using reservations::ReservationListModel;
namespace Text = reservations::listtexts;

namespace {

const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// The fixed time the tests run at: init() gives it to the clock override, and addReservation()
// uses it as the default reservation date. A row added without a date is therefore brand new,
// never old enough for the 48 hour clean-up.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));

// What an opened window would have found in the modAdmitPatient globals. The fake openers copy the
// values at the moment they run, so a test can still check them after the list has changed the
// globals or closed.
struct Opened {
    QString window;
    QString mode, num, roomID, selected, recommendedRoom;
    bool parentSet = false;
};

// Holds the window's reads aside until release() (or the end of its scope): the worker is busy with a
// piece that waits, and every read the window asks meanwhile waits behind it. Nothing the window asks
// is read before.
class HeldReads {
public:
    // Takes the window whose worker is to be held. The piece goes to the very worker that window
    // reads through, so holding it delays the window's own reads and leaves the test's thread free
    // to type and click.
    explicit HeldReads(QObject* window)
    {
        // The waiting piece gets its own copy of the gate and shares ownership of the other
        // promise, so it touches no member of this object. It may still be finishing on the
        // worker's thread after the HeldReads is gone.
        std::shared_future<void> gate = m_open.get_future().share();
        // A promise can be moved but not copied. Behind a shared pointer the lambda that captures
        // it stays copyable.
        auto reached = std::make_shared<std::promise<void>>();
        m_reached = reached->get_future();
        modAdmitPatient::asideWorker(window)->run<int>(
            window,
            [gate, reached](const QSqlDatabase&) {
                // Signalled before the wait, not after it: reached() has to return while the
                // worker is still blocked here. The other way round, a test calling reached()
                // before release() would wait for ever.
                reached->set_value();
                gate.wait();
                return 0;
            },
            [](int, std::exception_ptr) {});
    }
    ~HeldReads() { release(); }
    // Blocks until the worker holds: every read asked before has been read, its answer posted.
    void reached() { m_reached.wait(); }
    void release()
    {
        // Tests release early and the destructor releases again. A second set_value() on the same
        // promise throws, and an exception leaving the destructor would end the program, so the
        // flag lets the gate open once.
        if (!m_released)
            m_open.set_value();
        m_released = true;
    }

private:
    std::promise<void> m_open;
    std::future<void> m_reached;
    bool m_released = false;
};

} // namespace

// Each test gets a new database, scripted message boxes, a signed-in clerk and empty hand-off
// globals from init(). A test adds its rows first and then calls openList(), since the list reads
// as it opens. Whatever starts another read is followed by settle() before the rows are checked,
// unless the test is about the time before they arrive.
class tst_reservationlist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void opensWithEveryRowLabelledAndTheColumnsOfTheList();
    void statusFilterAndSearch_data();
    void statusFilterAndSearch();
    void initialsTakeEffectAtTheNextLoad();
    void firstChangeAfterEnteringACellDoesNotReload();
    void keysMoveBetweenSearchAndList();
    void deleteOlderThan48Hours_data();
    void deleteOlderThan48Hours();
    void deleteWithNothingOlderAsksNothing();
    void optionButtonsHandTheRowOn_data();
    void optionButtonsHandTheRowOn();
    void optionsWithoutARowDoNothing();
    void reservationWindowReloadsTheListBySlot();
    void eachOpeningIsAnotherList();
    void printSendsTheListAsItStands();
    void storedTextsKeepTheirColumns_data();
    void storedTextsKeepTheirColumns();
    void theOpeningListIsReadAside_data();
    void theOpeningListIsReadAside();
    void onlyTheLastSearchTypedIsShown_data();
    void onlyTheLastSearchTypedIsShown();
    void aRefusedTextReadsNothingAndTheSearchBeforeItIsShown();
    void aCommandWhileASearchIsReadActsOnTheRowShown_data();
    void aCommandWhileASearchIsReadActsOnTheRowShown();
    void newAndAvailableRoomsDoNotWaitForASearch_data();
    void newAndAvailableRoomsDoNotWaitForASearch();
    void namesAreListedAsStoredWhateverTheClerksRights_data();
    void namesAreListedAsStoredWhateverTheClerksRights();
    void longNumbersAndRowLabelsAreShownWhole();

private:
    QSqlDatabase db() const { return m_db->db(); }
    void openList();
    // Waits for the list's read under way (a search, a reload) and its rows shown.
    void settle();
    // Finds a control by its object name, so the names set in the window are part of what these
    // tests rely on. A renamed control gives null here, and the test using it would then
    // dereference null.
    template <typename T> T* child(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    const ReservationListModel* model() const { return m_window->model(); }
    // One column's texts from top to bottom in the model's order. Comparing the whole list checks
    // the order and the number of rows as well as their texts.
    QStringList column(ListColumn c) const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->text(r, c);
        return out;
    }
    // Reservations are numbered in the order they are added, starting at 1, and the tests count on
    // it: the second call makes number "2". An empty status is what the list files under Pending.
    void addReservation(const QString& last, const QString& first, const QString& room, const QString& status = {},
                        const QDateTime& reserved = kNow)
    {
        seed::reservation(db(), room,
                          {.lastName = last, .firstName = first, .status = status, .dateReserved = reserved});
    }
    // Replaces the three windows the list can open with recorders. Call it before the button is
    // pressed; the list looks the windows up by name.
    void registerFakeOpeners();

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScriptedBoxes> m_boxes;
    // A guarded pointer, because the list can delete itself when it is closed or when it hands
    // over to the recommended rooms. It then turns null, which the waits and cleanup() test for.
    QPointer<frmPendingRoomReservation> m_window;
    QList<Opened> m_opened;
};

void tst_reservationlist::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScriptedBoxes>();
    // The boxes are handed over as a plain pointer and stay owned by this fixture. From here on,
    // questions take their answers from the script and what was said is kept for the test to
    // compare.
    ui::setBoxes(m_boxes.get());
    // With the clock at Dec 13 10:00, the 48 hour limit falls exactly on Dec 11 10:00, whatever
    // day the tests are run.
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    // Right 14 is the one that clearing out old reservations needs. Tests about that right save
    // another set over this one after signing in.
    seed::clerk(db(), kClerk, kPassword, {.rights = "|12|13|14"});
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    // Needs the hospital and the clerk seeded above, and useForLogins() before them, as it signs
    // in with the seeded code and password.
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    // Openers are registered for the whole process. Clearing first drops the fakes of an earlier
    // test, so that only the real list is registered when a test starts.
    ui::clearOpeners();
    frmPendingRoomReservation::registerAsOpener();
    // These globals outlive a test. Left as they were, a reservation number from the test before
    // could pass for one handed on by this test.
    ReservationParentForm = nullptr;
    ReservationMode.clear();
    ReservationNum.clear();
    ReservationRoomID.clear();
    SelectedReservationNum.clear();
    RecommendedRoomsRoomID.clear();
    m_opened.clear();
}

void tst_reservationlist::cleanup()
{
    // The window goes first, while the database, the boxes and the signed-in clerk it may use
    // still exist. Then each global hook is taken back before the object behind it is destroyed:
    // setBoxes(nullptr) has to come before m_boxes.reset(), or the hook would point at freed
    // memory.
    if (m_window)
        delete m_window.data();
    ui::clearOpeners();
    ActiveUser.reset();
    ui::setBoxes(nullptr);
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

// Opens the list the way the program does, by its registered name, and waits until the opening
// rows are in. A test that looks at the time before those rows arrive opens the window itself
// instead.
void tst_reservationlist::openList()
{
    m_window = qobject_cast<frmPendingRoomReservation*>(ui::openWindow(QStringLiteral("frmPendingRoomReservation")));
    QVERIFY(m_window);
    // The opening rows come back through the event queue.
    QVERIFY(QTest::qWaitFor([this] { return !m_window || !m_window->isReading(); }, 10000));
}

// Starts no read of its own: call it after the key or click that does. When several keys each
// asked for a read, it returns after the last one, since the window counts as reading until then.
void tst_reservationlist::settle()
{
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitFor([this] { return !m_window || !m_window->isReading(); }, 10000));
}

void tst_reservationlist::registerFakeOpeners()
{
    for (const char* name : {"frmRoomReservation", "frmRecommendedRooms", "frmRoomsAvailable"}) {
        const QString window = QString::fromLatin1(name);
        // The name is captured by value because the loop variable is gone when the opener runs.
        // The globals are read inside the lambda, at the time of the call, so the list must have
        // set them before it asks for the window.
        ui::registerOpener(window, [this, window]() -> QWidget* {
            m_opened << Opened{window,
                               ReservationMode,
                               ReservationNum,
                               ReservationRoomID,
                               SelectedReservationNum,
                               RecommendedRoomsRoomID,
                               ReservationParentForm == m_window};
            // No window is made: the list has to cope with an opener that gives it nothing.
            return nullptr;
        });
    }
}

void tst_reservationlist::opensWithEveryRowLabelledAndTheColumnsOfTheList()
{
    // Numbers 1 to 10: the list orders them as whole numbers.
    for (int i = 1; i <= 10; ++i)
        addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Room Reservation"));
    QCOMPARE(child<QLabel>("lblTotal")->text(), QStringLiteral("10"));
    // Ordered as text, "10" would stand right after "1" and the last row would be "9". Having "10"
    // last and "9" at index 8 shows the order by value.
    QCOMPARE(column(ListColumn::Number).last(), QStringLiteral("10"));
    QCOMPARE(column(ListColumn::Number).at(8), QStringLiteral("9"));
    QCOMPARE(model()->columnCount(), 17);
    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Q#"));
    QCOMPARE(model()->index(0, 0).data().toString(), QStringLiteral("#1"));
    QCOMPARE(model()->index(9, 0).data().toString(), QStringLiteral("#10"));
    QCOMPARE(model()->text(0, ListColumn::DateReserved), QStringLiteral("Dec 13 2026 10:00AM"));
    auto* grid = child<QTableView>("grdReservation");
    // Seven of the 17 columns are hidden, which leaves ten to be seen.
    // printSendsTheListAsItStands() and storedTextsKeepTheirColumns() expect the same ten on
    // paper.
    const QList<int> hidden{3, 4, 7, 8, 13, 14, 15};
    for (int c = 0; c < 17; ++c)
        QCOMPARE(grid->isColumnHidden(c), hidden.contains(c));
    // Whole-number division: 500 / 15 is 33 pixels. With labels up to "#10" the column keeps
    // exactly this width; longNumbersAndRowLabelsAreShownWhole() covers the labels that need more.
    QCOMPARE(grid->columnWidth(0), 500 / 15);
    // At least the widths the list is drawn with, and the whole date text readable.
    QVERIFY(grid->columnWidth(2) >= 2000 / 15);
    QVERIFY(grid->columnWidth(5) >= 800 / 15);
    for (int c : {10, 11, 12})
        QVERIFY(grid->columnWidth(c) > grid->fontMetrics().horizontalAdvance(QStringLiteral("Dec 13 2026 10:00AM")));
    auto* status = child<QComboBox>("cboStatus");
    QCOMPARE(status->currentText(), QStringLiteral("All"));
    QCOMPARE(status->count(), 5);
    QVERIFY(status->isEditable());
    QVERIFY(!child<QPushButton>("cmdPrint")->isEnabled()); // no grid printing in place
    // The buttons in their column, top to bottom.
    QStringList order;
    // The object names do not follow the order of the buttons, so this list ties each name to its
    // caption. The captions are compared exactly, the leading blank of " Recomended" included.
    for (const char* name : {"cmdOptions_1", "cmdFind", "cmdOptions_2", "cmdOptions_3", "cmdOptions_0", "cmdOptions_4",
                             "cmdOptions_5", "cmdPrint", "cmdDeleteOld"})
        order << child<QPushButton>(name)->text();
    QCOMPARE(order, (QStringList{"&Close", "Refresh", "&New", "&Edit", " Recomended", "&Revoke", "Available Rooms",
                                 "Print", "Delete older than 48 hours"}));
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationlist::statusFilterAndSearch_data()
{
    QTest::addColumn<QString>("search");
    // An index into cboStatus: 0 is All, 1 Pending, 2 Cancelled. With -1 the text of the "typed"
    // column goes into the box instead.
    QTest::addColumn<int>("statusItem"); // -1: typed, then Refresh
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Pending: empty status") << QString() << 1 << QString() << QStringList{"CRUZ, ANA", "SANTOS, JOSE"};
    QTest::newRow("Cancelled") << QString() << 2 << QString() << QStringList{"REYES, LUZ"};
    QTest::newRow("typed status matched exactly")
        << QString() << -1 << QStringLiteral("ON HOLD") << QStringList{"O'BRIEN, ANA"};
    // The search looks in the last name: "AN" stands inside SANTOS, while CRUZ, ANA and O'BRIEN,
    // ANA have it in the first name and are left out.
    QTest::newRow("two letters anywhere") << QStringLiteral("AN") << 0 << QString() << QStringList{"SANTOS, JOSE"};
    QTest::newRow("apostrophe is a letter") << QStringLiteral("O'B") << 0 << QString() << QStringList{"O'BRIEN, ANA"};
    // Taken as a wildcard, "%" would match all four rows. No last name contains the character
    // itself, so the list has to be empty.
    QTest::newRow("percent is a letter") << QStringLiteral("%") << 0 << QString() << QStringList{};
    QTest::newRow("lower case finds the names") << QStringLiteral("rey") << 0 << QString() << QStringList{"REYES, LUZ"};
}

void tst_reservationlist::statusFilterAndSearch()
{
    QFETCH(QString, search);
    QFETCH(int, statusItem);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("103"));
    addReservation(QStringLiteral("REYES"), QStringLiteral("LUZ"), QStringLiteral("213"), QStringLiteral("Cancelled"));
    addReservation(QStringLiteral("O'BRIEN"), QStringLiteral("ANA"), QStringLiteral("103"), QStringLiteral("ON HOLD"));
    openList();
    QCOMPARE(model()->rowCount(), 4);
    auto* status = child<QComboBox>("cboStatus");
    if (statusItem >= 0) {
        status->setCurrentIndex(statusItem);
        // setCurrentIndex() called from code does not emit activated(), which Qt keeps for a
        // choice made by the user, so the test sends the signal itself.
        Q_EMIT status->activated(statusItem); // the clerk's pick reloads
    } else {
        status->setEditText(typed);
        QVERIFY(!m_window->isReading()); // typing a status alone does not reload
        QCOMPARE(model()->rowCount(), 4);
        child<QPushButton>("cmdFind")->click();
    }
    // The status is settled first, then each letter asks for a read of its own. settle() waits for
    // the last one, so "O'B" is judged by the whole text and not by "O".
    if (!search.isEmpty())
        QTest::keyClicks(child<QLineEdit>("txtSearch"), search);
    settle();
    QCOMPARE(column(ListColumn::Name), names);
    QCOMPARE(child<QLabel>("lblTotal")->text(), QString::number(names.size()));
}

void tst_reservationlist::initialsTakeEffectAtTheNextLoad()
{
    seed::reservation(db(), QStringLiteral("213"), {.lastName = "DIAZ", .firstName = "JUAN"});
    // The update has no WHERE and gives the middle name to every row there is. DUNN must be added
    // after it to stay without one.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET MiddleName = 'SANTOS'"));
    seed::reservation(db(), QStringLiteral("103"), {.lastName = "DUNN", .firstName = "JOSE"}); // no middle name
    openList();
    QCOMPARE(column(ListColumn::Name), (QStringList{"DIAZ, JUAN SANTOS", "DUNN, JOSE"}));
    // Ticking the box starts no read and leaves the names shown as they are; Refresh then builds
    // them anew. DIAZ, JUAN SANTOS becomes "D.J.S.", and DUNN, JOSE, with no middle name, becomes
    // "D.J." with no empty place at the end.
    child<QCheckBox>("chkInitials")->setChecked(true);
    QVERIFY(!m_window->isReading());
    QCOMPARE(column(ListColumn::Name), (QStringList{"DIAZ, JUAN SANTOS", "DUNN, JOSE"}));
    child<QPushButton>("cmdFind")->click();
    settle();
    QCOMPARE(column(ListColumn::Name), (QStringList{"D.J.S.", "D.J."}));
}

// Entering a cell sets a mark that the next change of the search text uses up instead of
// reloading. The test follows the text through "S", "SX", "S", empty and "SX" again, and tells
// from the row counts 1, 1, 1, 2 and 0 which changes were read.
void tst_reservationlist::firstChangeAfterEnteringACellDoesNotReload()
{
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("103"));
    openList();
    auto* search = child<QLineEdit>("txtSearch");
    QTest::keyClicks(search, QStringLiteral("S"));
    settle();
    QCOMPARE(model()->rowCount(), 1);
    // The clerk clicks a cell of the list, then goes on typing.
    auto* grid = child<QTableView>("grdReservation");
    grid->setCurrentIndex(model()->index(0, 2));
    QTest::keyClicks(search, QStringLiteral("X"));
    QVERIFY(!m_window->isReading()); // the first letter after entering a cell only clears the mark
    // "SX" matches no name, so a reload would have emptied the list. The one row still there is
    // the answer to "S".
    QCOMPARE(model()->rowCount(), 1);
    QVERIFY(child<QPushButton>("cmdFind")->isEnabled());
    QTest::keyClick(search, Qt::Key_Backspace);
    // The mark is used up, so this change reads at once, although it brings the text back to the
    // "S" whose rows are already shown.
    QVERIFY(m_window->isReading());
    settle();
    QCOMPARE(model()->rowCount(), 1); // "S" again
    QTest::keyClick(search, Qt::Key_Backspace);
    settle();
    QCOMPARE(model()->rowCount(), 2);
    QTest::keyClicks(search, QStringLiteral("SX"));
    settle();
    QCOMPARE(model()->rowCount(), 0);
}

void tst_reservationlist::keysMoveBetweenSearchAndList()
{
    registerFakeOpeners();
    for (const char* last : {"CRUZ", "SANTOS", "REYES"})
        addReservation(QString::fromLatin1(last), QStringLiteral("ANA"), QStringLiteral("213"));
    m_window = nullptr;
    openList();
    m_window->show();
    // Focus and mouse positions mean something only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* search = child<QLineEdit>("txtSearch");
    auto* grid = child<QTableView>("grdReservation");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Down);
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(grid->currentIndex().row(), 0);
    // Arriving from the search box makes row 0 current. This Down moves on to row 1, which is why
    // Enter hands on number "2".
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return); // Enter: "&Edit" on the current row
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened[0].num, QStringLiteral("2"));
    const QPoint third = grid->visualRect(model()->index(2, 2)).center();
    // A real double-click arrives as a press and release followed by the double-click event.
    // Sending both and finding one more window opened shows that the single click opens nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third); // a double-click's first press
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened[1].num, QStringLiteral("3"));
    search->setText(QStringLiteral("CR"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backspace);
    QVERIFY(search->hasFocus());
    // The text comes back selected as a whole, so the next key typed replaces it.
    QCOMPARE(search->selectedText(), QStringLiteral("CR"));
}

void tst_reservationlist::deleteOlderThan48Hours_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("said");
    // Two of the three rows added by the test are past the limit, and the question has to name
    // that number before anything is deleted.
    const QString question = Text::DeleteOldQuestion.arg(2);
    // The codes 1 and 13 are there but not 14, so neither the "1" nor the "13" may be taken for
    // it. The answer list is empty because the refusal asks nothing.
    QTest::newRow("without the right nothing is asked")
        << QStringLiteral("|1|13") << QList<ui::Answer>{} << QStringList{"1", "2", "3"} << Text::DeleteOldRefused;
    QTest::newRow("No deletes nothing") << QStringLiteral("|14") << QList<ui::Answer>{ui::Answer::No}
                                        << QStringList{"1", "2", "3"} << question;
    QTest::newRow("Yes deletes the rows counted, pending ones too")
        << QStringLiteral("|1|14") << QList<ui::Answer>{ui::Answer::Yes} << QStringList{"3"} << question;
}

void tst_reservationlist::deleteOlderThan48Hours()
{
    QFETCH(QString, rights);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, left);
    QFETCH(QString, said);
    // Saved after init() signed the clerk in with right 14. The row without the right is refused
    // all the same, so the rights count as they stand now and not as they were at sign-in.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1001"));
    // The three rows stand around the limit of Dec 11 10:00. This one, from 09:59 that day, is one
    // minute past it and goes. The Cancelled one is three days old and goes too. SANTOS is
    // reserved at exactly 10:00, is not older than 48 hours, and stays.
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"), {},
                   kNow.addDays(-2).addSecs(-60));
    addReservation(QStringLiteral("REYES"), QStringLiteral("LUZ"), QStringLiteral("213"), QStringLiteral("Cancelled"),
                   kNow.addDays(-3));
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("103"), {}, kNow.addDays(-2));
    openList();
    // The answers have to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    for (ui::Answer a : answers)
        m_boxes->answers.push_back(a);
    child<QPushButton>("cmdDeleteOld")->click();
    settle();
    QCOMPARE(m_boxes->texts(), QStringList{said});
    QCOMPARE(column(ListColumn::Number), left);
    // Counted in the table itself: the rows must really be gone, or really be there, and not just
    // be missing from the list.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")).toInt(),
             int(left.size()));
}

void tst_reservationlist::deleteWithNothingOlderAsksNothing()
{
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|14"), QStringLiteral("1001"));
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    child<QPushButton>("cmdDeleteOld")->click();
    // The one row dates from kNow, so there is nothing to count. The clerk is told so in a single
    // box, and no answer is scripted because no question may come.
    QCOMPARE(m_boxes->texts(), QStringList{Text::NothingOlder});
    QCOMPARE(model()->rowCount(), 1);
}

// What each button should leave in the globals for the window it opens. Mode, number and room are
// compared for frmRoomReservation alone; the empty values in the rows of the other two windows
// just fill those columns.
void tst_reservationlist::optionButtonsHandTheRowOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("num");
    QTest::addColumn<QString>("roomID");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("recommendedRoom");
    QTest::addColumn<bool>("listStaysOpen");
    // The second row (number 2, room 103) is current.
    QTest::newRow("&New") << "cmdOptions_2"
                          << "frmRoomReservation"
                          << "NEW"
                          << ""
                          << ""
                          << ""
                          << "" << true;
    QTest::newRow("&Edit") << "cmdOptions_3"
                           << "frmRoomReservation"
                           << "edit"
                           << "2"
                           << "103"
                           << "2"
                           << "" << true;
    // Revoke hands on the number but no room, although the current row has room 103: the room has
    // to be cleared and not merely left alone.
    QTest::newRow("&Revoke") << "cmdOptions_4"
                             << "frmRoomReservation"
                             << "CANCEL"
                             << "2"
                             << ""
                             << "2"
                             << "" << true;
    QTest::newRow("Recomended closes the list") << "cmdOptions_0"
                                                << "frmRecommendedRooms"
                                                << ""
                                                << ""
                                                << ""
                                                << "2"
                                                << "103" << false;
    QTest::newRow("Available Rooms") << "cmdOptions_5"
                                     << "frmRoomsAvailable"
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "" << true;
}

void tst_reservationlist::optionButtonsHandTheRowOn()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    QFETCH(QString, num);
    QFETCH(QString, roomID);
    QFETCH(QString, selected);
    QFETCH(QString, recommendedRoom);
    QFETCH(bool, listStaysOpen);
    registerFakeOpeners();
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("103"));
    // Left behind as if by an earlier use. New expects both empty and Revoke expects an empty
    // room, so a button that forgets to clear them is caught here.
    ReservationRoomID = QStringLiteral("STALE");
    ReservationNum = QStringLiteral("99");
    openList();
    // Index 1 is the second row: SANTOS, number 2, room 103. Without this the first row would be
    // the one handed on.
    child<QTableView>("grdReservation")->setCurrentIndex(model()->index(1, 2));
    auto* b = m_window->findChild<QPushButton*>(button);
    QVERIFY(b->isEnabled());
    b->click();
    QCOMPARE(m_opened.size(), 1);
    const Opened& o = m_opened.first();
    QCOMPARE(o.window, window);
    // The parent is required just where the list stays open. A list about to close has no need to
    // be named as the parent.
    QVERIFY(o.parentSet || !listStaysOpen); // the list is the reservation window's parent
    if (window == QLatin1String("frmRoomReservation")) {
        QCOMPARE(o.mode, mode);
        QCOMPARE(o.num, num);
        QCOMPARE(o.roomID, roomID);
    }
    QCOMPARE(o.selected, selected);
    QCOMPARE(o.recommendedRoom, recommendedRoom);
    // Repeated until it holds, as the closing may need some turns of the event loop. A deleted
    // window counts as not visible.
    QTRY_COMPARE(!m_window.isNull() && m_window->isVisible(), listStaysOpen);
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationlist::optionsWithoutARowDoNothing()
{
    registerFakeOpeners();
    openList();
    QCOMPARE(model()->rowCount(), 0);
    // Edit, Revoke and Recomended need a row. Each asks the clerk to select one, hence the same
    // text three times, and leaves SelectedReservationNum empty and the list open.
    for (const char* name : {"cmdOptions_3", "cmdOptions_4", "cmdOptions_0"})
        child<QPushButton>(name)->click();
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_boxes->texts(), (QStringList{Text::SelectFirst, Text::SelectFirst, Text::SelectFirst}));
    QVERIFY(SelectedReservationNum.isEmpty());
    QVERIFY(m_window);
}

void tst_reservationlist::reservationWindowReloadsTheListBySlot()
{
    registerFakeOpeners();
    openList();
    child<QPushButton>("cmdOptions_2")->click();
    // New makes the list the parent as it opens the reservation window. That window can then have
    // the list read again without knowing its class.
    QCOMPARE(ReservationParentForm.data(), static_cast<QObject*>(m_window.data()));
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    QCOMPARE(model()->rowCount(), 0);
    // Called by its name as text, so the compiler will not notice if LoadReservations is renamed
    // or stops being a slot. The result checked here is then the only warning.
    QVERIFY(QMetaObject::invokeMethod(ReservationParentForm.data(), "LoadReservations"));
    settle();
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(child<QLabel>("lblTotal")->text(), QStringLiteral("1"));
    // Closed, the list is no one's parent any more.
    m_window->close();
    // The global is a guarded pointer and becomes null by itself once the closed list is deleted.
    // Nothing else has to reset it.
    QTRY_VERIFY(ReservationParentForm.isNull());
}

void tst_reservationlist::eachOpeningIsAnotherList()
{
    openList();
    QPointer<frmPendingRoomReservation> first = m_window;
    QPointer<QWidget> second = ui::openWindow(QStringLiteral("frmPendingRoomReservation"));
    QVERIFY(second);
    QVERIFY(second.data() != first.data());
    // The second list is not in m_window, so cleanup() would not delete it. It has to go here,
    // before the database and the boxes do.
    delete second.data();
}

void tst_reservationlist::printSendsTheListAsItStands()
{
    QList<report::Document> printed;
    // Installed before the list opens, the printer makes the Print button usable;
    // opensWithEveryRowLabelledAndTheColumnsOfTheList() finds it disabled without one.
    classlib::TAVRENClasses::setGridPrinter([&printed](const report::Document& doc) { printed << doc; });
    addReservation(QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("213"));
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("JOSE"), QStringLiteral("103"));
    openList();
    auto* print = child<QPushButton>("cmdPrint");
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    // The printer is set for the whole process and its lambda refers to the local list of
    // documents. Taking it back keeps it from writing to that list after the test has ended.
    classlib::TAVRENClasses::setGridPrinter({});

    QCOMPARE(printed.size(), 1);
    const report::Document& doc = printed.at(0);
    QCOMPARE(doc.title, Text::PrintTitle);
    QCOMPARE(doc.title, QStringLiteral("Room Reservation List"));
    // The columns the list shows, in its order, with their headings; ten of them: a portrait page.
    const auto* grid = child<QTableView>("grdReservation");
    QStringList shown;
    // The expected headings are taken from the grid as it is, so the printed columns must follow
    // what is hidden and not a fixed list of their own.
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown << model()->headerData(c, Qt::Horizontal).toString();
    QStringList headings;
    for (const report::ColumnLayout& c : doc.blocks.at(0).layout.at(0))
        headings << c.heading;
    QCOMPARE(headings, shown);
    QCOMPARE(headings.size(), 10);
    QVERIFY(!doc.page.landscape);
    QCOMPARE(doc.blocks.at(0).lines.size(), 2);
    QVERIFY(doc.blocks.at(0).lines.at(0).cells.contains(QStringLiteral("#1")));
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationlist::storedTextsKeepTheirColumns_data()
{
    QTest::addColumn<QString>("character");
    // Characters that could serve to part fields or rows in a joined text. If the rows were passed
    // on that way, a name holding one would be split and push the later columns along.
    QTest::newRow("unit separator") << QString(QChar(0x1f));
    QTest::newRow("record separator") << QString(QChar(0x1e));
    QTest::newRow("tab") << QStringLiteral("\t");
}

// A name or remarks holding a separator character or a tab, as stored, stands whole in its own
// column (and in its tool tip), and every column after it keeps its place: in the list and in what
// Print draws.
void tst_reservationlist::storedTextsKeepTheirColumns()
{
    QFETCH(QString, character);
    const QString last = QStringLiteral("DELA") + character + QStringLiteral("CRUZ");
    const QString first = QStringLiteral("ANA") + character + QStringLiteral("MARIE");
    const QString remarks = QStringLiteral("NPO") + character + QStringLiteral("AFTER 10PM");
    // The number is kept because the remarks and the accommodation are written by the UPDATE
    // below, which has to find this row.
    const QString number =
        seed::reservation(db(), QStringLiteral("213"), {.lastName = last, .firstName = first, .status = "Cancelled"});
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET Remarks = ?, Accomodation = 'WARD' "
                            "WHERE ReservationNum = ?"),
             {remarks, number});
    // A plain second row: were the first one broken into extra rows or columns, this one would
    // lose its place as well.
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("103"));
    QList<report::Document> printed;
    classlib::TAVRENClasses::setGridPrinter([&printed](const report::Document& doc) { printed << doc; });
    openList();
    child<QPushButton>("cmdPrint")->click();
    classlib::TAVRENClasses::setGridPrinter({});

    // The shown columns: the row label, number, name, room, accommodation, remarks, the three dates
    // and the status.
    const QString day = QStringLiteral("Dec 13 2026 10:00AM");
    const QList<QStringList> shown{
        {"#1", "1", last + QStringLiteral(", ") + first, "213", "WARD", remarks, day, "", "", "Cancelled"},
        {"#2", "2", "SANTOS, JOSE", "103", "", "", day, "", "", ""}};
    const auto* grid = child<QTableView>("grdReservation");
    for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (int c = 0; c < model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) {
                cells << model()->index(r, c).data().toString();
                // A cell too narrow for its text shows it whole as its tool tip.
                QCOMPARE(model()->index(r, c).data(Qt::ToolTipRole).toString(), cells.last());
            }
        QCOMPARE(cells, shown.at(r));
    }
    // The hidden columns are checked too. An extra piece in the last name would show up here as a
    // wrong first name or a middle name that was never stored.
    QCOMPARE(model()->text(0, ListColumn::FirstName), first);
    QCOMPARE(model()->text(0, ListColumn::MiddleName), QString());
    QCOMPARE(model()->text(0, ListColumn::Clerk), QString());

    // The print: the lines drawn in each cell make the whole text of its column, at its line and
    // column (a cell runs on over more lines at a blank, which the break takes).
    QCOMPARE(printed.size(), 1);
    const report::PageRenderer pages(printed.at(0));
    QCOMPARE(pages.pageCount(), 1);
    // Two lines of ten columns, each with the pieces of text drawn in that cell from top to
    // bottom. A cell with nothing drawn keeps an empty list.
    QList<QList<QStringList>> drawn(2, QList<QStringList>(shown.at(0).size()));
    for (const report::DrawnText& t : pages.drawnTexts(0))
        if (t.part == report::DrawnText::Cell && t.block == 0 && t.line >= 0 && t.line < 2)
            drawn[t.line][t.column] << t.text;
    // Tells whether the drawn lines, joined again, give the value. "NPO", a tab and "AFTER 10PM"
    // make 14 characters; drawn as two lines broken before "10PM", the first ends at 9, the blank
    // there is skipped, and the second runs from 10 to 14. An empty value with no lines passes as
    // 0 equals 0.
    const auto makes = [](const QStringList& lines, const QString& value) {
        qsizetype at = 0;
        for (const QString& line : lines) {
            // Skips one blank between two lines, never one at the very start. A blank lost from
            // the front of the value is thus still noticed.
            if (at > 0 && at < value.size() && value.at(at).isSpace())
                ++at;
            if (value.mid(at, line.size()) != line)
                return false;
            at += line.size();
        }
        // The lines have to reach the end of the value; a text cut short on paper fails here even
        // if all that was drawn is right.
        return at == value.size();
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < shown.at(r).size(); ++c)
            QVERIFY2(makes(drawn[r][c], shown[r][c]),
                     qPrintable(QStringLiteral("row %1, column %2: drawn \"%3\" for \"%4\"")
                                    .arg(r)
                                    .arg(c)
                                    .arg(drawn[r][c].join(u'|'), shown[r][c])));
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationlist::theOpeningListIsReadAside_data()
{
    QTest::addColumn<QString>("before"); // what the clerk does before the opening rows are back
    QTest::addColumn<QString>("shown");  // the numbers listed then
    QTest::addColumn<int>("boxes");
    QTest::newRow("nothing: the rows come back") << "" << "1,2" << 0;
    QTest::newRow("searches: his search is listed") << "search" << "2" << 0;
    QTest::newRow("prints: every row printed") << "print" << "1,2" << 0;
    QTest::newRow("closes: nothing shown") << "close" << "" << 0;
    // The status column's check says it too, before the read.
    QTest::newRow("the read fails: said") << "fail" << "" << 2;
}

void tst_reservationlist::theOpeningListIsReadAside()
{
    QFETCH(QString, before);
    QFETCH(QString, shown);
    QFETCH(int, boxes);
    addReservation(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QStringLiteral("213"));
    addReservation(QStringLiteral("REYES"), QStringLiteral("JOSE"), QStringLiteral("103"));
    // Dropped before the window opens, so the read fails on the worker and the failure has to find
    // its way back to the clerk.
    if (before == u"fail")
        db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmWaitingList"));
    QList<int> printed; // the lines of each list printed
    classlib::TAVRENClasses::setGridPrinter(
        [&printed](const report::Document& doc) { printed << int(doc.blocks.at(0).lines.size()); });
    // Opened directly and not through openList(), which would wait for the rows and leave nothing
    // to see of the time before them.
    m_window = qobject_cast<frmPendingRoomReservation*>(ui::openWindow(QStringLiteral("frmPendingRoomReservation")));
    QVERIFY(m_window);
    // Shown at once, the rows still to come.
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->isReading());
    QCOMPARE(model()->rowCount(), 0);
    if (before == u"search") {
        // Typed while the opening read is still under way. Number 2 alone may be listed at the
        // end, so the full opening list must not replace the answer to "REY".
        QTest::keyClicks(child<QLineEdit>("txtSearch"), QStringLiteral("REY"));
    } else if (before == u"print") {
        QTest::mouseClick(child<QPushButton>("cmdPrint"), Qt::LeftButton);
        classlib::TAVRENClasses::setGridPrinter({});
        // Checked straight after the click: Print itself has waited for the opening rows and sent
        // both, not the empty list that was on the screen.
        QCOMPARE(printed, QList<int>{2});
    } else if (before == u"close") {
        QTest::keyClick(m_window, Qt::Key_Escape);
        // The closed window is deleted by a deferred delete, which processEvents() does not carry
        // out, so it is sent here. The events handled further down then show that an answer
        // arriving for the deleted window does no harm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }
    QCoreApplication::processEvents();
    QVERIFY(QTest::qWaitFor([this] { return !m_window || !m_window->isReading(); }, 10000));
    QCoreApplication::processEvents();
    if (m_window)
        QCOMPARE(column(ListColumn::Number).join(u','), shown);
    QCOMPARE(int(m_boxes->shown.size()), boxes);
}

void tst_reservationlist::onlyTheLastSearchTypedIsShown_data()
{
    QTest::addColumn<bool>("firstRead"); // the first search was read before the second key
    QTest::newRow("the first search not begun") << false;
    QTest::newRow("the first search read, its rows still to come") << true;
}

// Two quick keys: the first search is still to be read, or its rows still to come, when the second
// is asked. The window stays live (the keys are taken, nothing is read on its thread), and only the
// last search's rows are ever shown.
void tst_reservationlist::onlyTheLastSearchTypedIsShown()
{
    QFETCH(bool, firstRead);
    for (const char* last : {"SANTOS", "SALAZAR", "REYES", "CRUZ"})
        addReservation(QString::fromLatin1(last), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QList<QStringList> shown; // the names each time the rows were replaced
    // The context object of the connection. The window lives on until cleanup(), but this object
    // goes at the end of the test, before the list the lambda writes to, and takes the connection
    // with it.
    QObject watching;
    connect(model(), &QAbstractItemModel::modelReset, &watching, [&] { shown << column(ListColumn::Name); });
    auto* search = child<QLineEdit>("txtSearch");
    QTest::mouseClick(search, Qt::LeftButton); // the clerk clicks in Last Name
    QVERIFY(search->hasFocus());
    {
        HeldReads held(m_window);
        // Built in place with emplace() when needed, as a HeldReads can be neither copied nor
        // moved. Declared after the first hold, it is released before it at the end of the block.
        std::optional<HeldReads> second;
        QTest::keyClicks(search, QStringLiteral("S"));
        if (firstRead) {
            // Puts the worker's queue in the order hold, read of "S", second hold. Once the first
            // is released and the second is reached, "S" has been read and its answer posted, but
            // the event loop has not delivered it yet. That is the moment the next key is to meet.
            second.emplace(m_window);
            held.release();
            second->reached();
        }
        QTest::keyClicks(search, QStringLiteral("A"));
        QCOMPARE(search->text(), QStringLiteral("SA"));
        QVERIFY(m_window->isReading());
        // The four opening rows stay while the search is read; the list is not emptied in the
        // meantime.
        QCOMPARE(model()->rowCount(), 4);
        QVERIFY(shown.isEmpty());
    }
    settle();
    // Exactly one replacement, with the names for "SA". The answer to "S" would list the same two
    // here, so it is the single entry that shows it was dropped.
    QCOMPARE(shown, (QList<QStringList>{{"SANTOS, ANA", "SALAZAR, ANA"}}));
    QCOMPARE(child<QLabel>("lblTotal")->text(), QStringLiteral("2"));
    QCOMPARE(child<QTableView>("grdReservation")->currentIndex().row(), 0);
    QVERIFY(m_boxes->shown.empty());
}

// A text the database cannot look for is refused at the box as before, while a search is being read:
// the refused text reads nothing, and the list becomes the rows of the search before it.
void tst_reservationlist::aRefusedTextReadsNothingAndTheSearchBeforeItIsShown()
{
    for (const char* last : {"SANTOS", "CRUZ"})
        addReservation(QString::fromLatin1(last), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    auto* search = child<QLineEdit>("txtSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    {
        HeldReads held(m_window);
        QTest::keyClicks(search, QStringLiteral("S"));
        // A NUL comes only by pasting.
        pasteOver(search, QStringLiteral("S") + QChar(0));
        QCOMPARE(search->text(), QStringLiteral("S") + QChar(0));
        QCOMPARE(model()->rowCount(), 2);
    }
    settle();
    const QString said = db::textFaultMessage(Text::SearchCaption, db::TextFault::Unstorable, db::TextUse::Searched);
    // One box, for the pasted text. The read of "S" that was already asked goes on and brings its
    // rows without a word.
    QCOMPARE(m_boxes->texts(), QStringList{said});
    QCOMPARE(column(ListColumn::Name), QStringList{"SANTOS, ANA"});
}

void tst_reservationlist::aCommandWhileASearchIsReadActsOnTheRowShown_data()
{
    QTest::addColumn<QString>("command");  // a button, or a double-click on a row of the list shown
    // The reservations are CRUZ 1, SANTOS 2 and SERRANO 3. After "S" row 0 is SANTOS and row 1
    // SERRANO; after "SE" SERRANO alone stands at row 0.
    QTest::addColumn<QString>("first");    // the search read first ("S" shows SANTOS, SERRANO)
    QTest::addColumn<int>("row");          // the row double-clicked
    QTest::addColumn<QString>("letter");   // typed next ("\b": Backspace), its search still being read
    QTest::addColumn<QString>("window");   // opened; empty: nothing, the clerk is asked to select
    QTest::addColumn<QString>("selected"); // the reservation handed on
    QTest::addColumn<QStringList>("names"); // listed afterwards
    const QStringList santos{"SANTOS, ANA"}, serrano{"SERRANO, ANA"};
    const QStringList both{"SANTOS, ANA", "SERRANO, ANA"};
    QTest::newRow("Edit: the row current still listed")
        << "cmdOptions_3" << "S" << -1 << "A" << "frmRoomReservation" << "2" << santos;
    // SERRANO is current at row 0 for "SE"; back at "S" it stands at row 1 and SANTOS is at row 0.
    // Number 3 must be handed on, so the row has to be remembered by its reservation and not by
    // its position.
    QTest::newRow("Edit: the row current listed second now")
        << "cmdOptions_3" << "SE" << -1 << "\b" << "frmRoomReservation" << "3" << both;
    // SANTOS is current for "S", and "SE" no longer lists it. Taking the new first row would edit
    // SERRANO, which the clerk did not choose.
    QTest::newRow("Edit: the row current no longer listed") << "cmdOptions_3" << "S" << -1 << "E" << "" << "" << serrano;
    QTest::newRow("Revoke: the row current still listed")
        << "cmdOptions_4" << "S" << -1 << "A" << "frmRoomReservation" << "2" << santos;
    QTest::newRow("Revoke: the row current no longer listed")
        << "cmdOptions_4" << "S" << -1 << "E" << "" << "" << serrano;
    QTest::newRow("Recomended: the row current still listed")
        << "cmdOptions_0" << "S" << -1 << "A" << "frmRecommendedRooms" << "2" << santos;
    QTest::newRow("double-click on a row still listed")
        << "double-click" << "S" << 1 << "E" << "frmRoomReservation" << "3" << serrano;
    QTest::newRow("double-click on a row no longer listed") << "double-click" << "S" << 1 << "A" << "" << "" << santos;
}

// A command given while a search is being read waits for it and acts on the row that was current
// when it came (the first the last search showed, or the one double-clicked) if the new rows list it
// too; else nothing opens and the clerk is asked to select one among the rows now shown. A row the
// clerk has not seen as current is never acted on.
void tst_reservationlist::aCommandWhileASearchIsReadActsOnTheRowShown()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(int, row);
    QFETCH(QString, letter);
    QFETCH(QString, window);
    QFETCH(QString, selected);
    QFETCH(QStringList, names);
    registerFakeOpeners();
    for (const char* last : {"CRUZ", "SANTOS", "SERRANO"})
        addReservation(QString::fromLatin1(last), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* search = child<QLineEdit>("txtSearch");
    auto* grid = child<QTableView>("grdReservation");
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, first);
    settle();
    QCOMPARE(model()->rowCount(), first == u"S" ? 2 : 1);
    {
        HeldReads held(m_window);
        if (letter == u"\b")
            QTest::keyClick(search, Qt::Key_Backspace);
        else
            QTest::keyClicks(search, letter);
        QVERIFY(m_window->isReading());
        // Read, its rows still to come through the event queue as the clerk acts.
        held.release();
        if (command == u"double-click") {
            // The place is worked out from the rows still shown, as the clerk sees them, though
            // other rows are on their way.
            const QPoint at = grid->visualRect(model()->index(row, 2)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); // a double-click's first press
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(child<QPushButton>(qPrintable(command)), Qt::LeftButton);
        }
    }
    // Recomended closes the list when it hands over; after the other commands the window has to be
    // there still.
    QVERIFY(!m_window.isNull() || window == u"frmRecommendedRooms");
    if (window.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_boxes->texts(), QStringList{Text::SelectFirst});
    } else {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].window, window);
        QCOMPARE(m_opened[0].selected, selected);
        QVERIFY(m_boxes->shown.empty());
    }
    if (m_window) {
        // No settle() before this: the command has already waited for the search, so the new rows
        // must be in when the click returns.
        QVERIFY(!m_window->isReading());
        QCOMPARE(column(ListColumn::Name), names);
        const int current = grid->currentIndex().row();
        QVERIFY(current >= 0);
        // The row current afterwards is the reservation handed on. After a refusal some row is
        // current too, so the clerk can go on from the new list.
        if (!window.isEmpty())
            QCOMPARE(model()->text(current, ListColumn::Number), selected);
    }
}

void tst_reservationlist::newAndAvailableRoomsDoNotWaitForASearch_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("&New") << "cmdOptions_2" << "frmRoomReservation";
    QTest::newRow("Available Rooms") << "cmdOptions_5" << "frmRoomsAvailable";
}

// A command that does not act on the list opens its window at once while a search is being read;
// the search's rows come afterwards.
void tst_reservationlist::newAndAvailableRoomsDoNotWaitForASearch()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    registerFakeOpeners();
    for (const char* last : {"CRUZ", "SANTOS"})
        addReservation(QString::fromLatin1(last), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    auto* search = child<QLineEdit>("txtSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    {
        HeldReads held(m_window);
        QTest::keyClicks(search, QStringLiteral("S"));
        held.release();
        QTest::mouseClick(child<QPushButton>(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].window, window);
        // Still reading after the click although the worker was let go: the opener ran without
        // waiting for the rows, and the old two are still listed.
        QVERIFY(m_window->isReading());
        QCOMPARE(model()->rowCount(), 2);
    }
    settle();
    QCOMPARE(column(ListColumn::Name), QStringList{"SANTOS, ANA"});
    QVERIFY(m_boxes->shown.empty());
}

void tst_reservationlist::namesAreListedAsStoredWhateverTheClerksRights_data()
{
    QTest::addColumn<QString>("rights");
    // The two sets differ in code 8 alone, so a difference in the names shown could come from
    // nothing else.
    QTest::newRow("without View Patient Info") << QStringLiteral("|12|13|14");
    QTest::newRow("with View Patient Info") << QStringLiteral("|8|12|13|14");
}

// A reservation names a person, not a patient on file: the list shows its names as stored to every
// clerk, a confidential patient's namesake too, the search read aside as the opening is.
void tst_reservationlist::namesAreListedAsStoredWhateverTheClerksRights()
{
    QFETCH(QString, rights);
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, rights, QStringLiteral("1001"));
    const QString hospNum =
        seed::patient(db(), {.lastName = QStringLiteral("SANTOS"), .firstName = QStringLiteral("JOSE")});
    // A confidential patient of the same name as the reservation added next. If the list hid names
    // by matching them with patients, SANTOS, JOSE would be affected for the clerk without the
    // right.
    seed::admit(db(), hospNum, QStringLiteral("103"), {.confidential = true});
    addReservation(QStringLiteral("SANTOS"), QStringLiteral("JOSE"), QStringLiteral("213"));
    addReservation(QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("213"));
    openList();
    QCOMPARE(column(ListColumn::Name), (QStringList{"SANTOS, JOSE", "REYES, ANA"}));
    auto* search = child<QLineEdit>("txtSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("san"));
    settle();
    QCOMPARE(column(ListColumn::Name), QStringList{"SANTOS, JOSE"});
    QCOMPARE(model()->text(0, ListColumn::FirstName), QStringLiteral("JOSE"));
    QVERIFY(m_boxes->shown.empty());
}

// The class is declared in this source file, so its moc output has to be included here. That
// output needs the class declaration and not the test bodies, which is why a test can be defined
// below it.
QTEST_MAIN(tst_reservationlist)
#include "tst_reservationlist.moc"

void tst_reservationlist::longNumbersAndRowLabelsAreShownWhole()
{
    // 1,200 reservations (row labels up to "#1200") and one numbered with all twenty places its
    // column holds: neither column cuts its text.
    db::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1199) "
                                  "INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                                  "RoomID, DateReserved, ReservationStatus) "
                                  "SELECT CAST(i AS VARCHAR(20)), 'CRUZ', 'ANA', '213', ?, '' FROM n"),
             {db::toDb(kNow)});
    // Twenty digits starting with 8 are more than a 64-bit integer can hold, signed or not, so
    // this row also checks that ordering by whole number copes with it. With the 1,199 rows above
    // it makes 1,200.
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                                  "RoomID, DateReserved, ReservationStatus) VALUES (?, 'REYES', 'JOSE', '213', ?, '')"),
             {QStringLiteral("88888888888888888888"), db::toDb(kNow)});
    openList();
    QCOMPARE(model()->rowCount(), 1200);
    auto* grid = child<QTableView>("grdReservation");
    const QFontMetrics fm = grid->fontMetrics();
    const int numberColumn = ReservationListModel::gridColumn(ListColumn::Number);
    QVERIFY(column(ListColumn::Number).contains(QStringLiteral("88888888888888888888")));
    QVERIFY(grid->columnWidth(numberColumn) > fm.horizontalAdvance(QStringLiteral("88888888888888888888")));
    QVERIFY(grid->columnWidth(ReservationListModel::LabelColumn) > fm.horizontalAdvance(QStringLiteral("#1200")));
    // A search that lists a few keeps the widths the list is drawn with at least.
    QTest::keyClicks(child<QLineEdit>("txtSearch"), QStringLiteral("REY"));
    settle();
    QCOMPARE(model()->rowCount(), 1);
    // The label column goes back to exactly 33 pixels once "#1" is all it has to show. The number
    // column stays wide, as the row found, REYES, is the one with the twenty digits.
    QCOMPARE(grid->columnWidth(ReservationListModel::LabelColumn), 500 / 15);
    QVERIFY(grid->columnWidth(numberColumn) > fm.horizontalAdvance(QStringLiteral("88888888888888888888")));
}
