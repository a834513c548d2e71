// The list of discharge orders and the discharge status board: which notices they show and how,
// the list's sorting and its "&Reserve" hand-off to a new room reservation, the board's grid.
#include "Seed.h"
#include "TestDb.h"

#include "discharge/frmDischargeInfo.h"
#include "discharge/frmViewHBPS.h"
#include "discharge/rules/DischargeOrders.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/ReservationHandOff.h"
#include "services/modAdmitPatient.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = discharge::OrderText;

namespace {
// The pair init() both seeds and signs in with, so a change here stays consistent on both sides.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// What the overridden clock returns. Notices are placed at offsets from it, so the expected texts
// follow from it: ten o'clock less five hours is the "05:00 AM" of the list test.
const QDateTime kServerNow(QDate(2027, 3, 2), QTime(10, 0));
// Ten days before kServerNow, so that a notice dated yesterday still falls within the stay.
const QDateTime kAdmitted(QDate(2027, 2, 20), QTime(9, 5));
} // namespace

// Each test, and each row of a data-driven one, runs between its own init() and cleanup(), on a
// fresh database with a freshly signed-in clerk. A test only seeds the notices it needs, builds
// the window and reads the widgets back.
class tst_dischargeorders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void listShowsStandingNotices();
    void emptyListIsDisabled();
    void headerClickFlipsOneOrder_data();
    void headerClickFlipsOneOrder();
    void reserve_data();
    void reserve();
    void statusBoardShowsTodaysNotices();
    void emptyStatusBoard();
    void closingTheBoardIsSeen();
    void confidentialNamesAreMasked();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Answers are queued here before the call that asks for them; the boxes shown are recorded, so
    // an empty record proves that nothing was asked.
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Returns the number of the stay, which is what the notices refer to and what the ID column
    // shows.
    QString admit(const QString& room, const seed::Patient& p);
    QStringList column(QTreeWidget* l, int c) const;

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // The windows are watched, not owned: the pointer turns null when the widget is destroyed, so
    // cleanup() can delete whatever is left without freeing it twice.
    QPointer<frmViewHBPS> m_list;
    QPointer<frmDischargeInfo> m_board;
};

void tst_dischargeorders::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Set before the seeding and the sign-in, so that nothing in the test sees the real time.
    db::setClockOverride([] { return kServerNow; });
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    for (const char* room : {"201", "202", "203", "204"})
        seed::room(db(), QString::fromLatin1(room), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
    // The reservation values are globals that outlive a test. A "NEW" left by one row of reserve()
    // would fail the "no" row, which expects the mode to be empty.
    ReservationMode.clear();
    ReservationRoomID.clear();
}

// Windows go first, while the database and the clock they were built on still exist; the database
// goes last. Deleting a null pointer does nothing, so tests that opened one window or none need no
// special case.
void tst_dischargeorders::cleanup()
{
    delete m_list.data();
    delete m_board.data();
    // The openers registered by the tests capture local variables by reference, so none may stay
    // registered after its test has returned.
    ui::clearOpeners();
    ResetSharedState();
    ReservationMode.clear();
    ReservationRoomID.clear();
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

QString tst_dischargeorders::admit(const QString& room, const seed::Patient& p)
{
    return seed::admit(db(), seed::patient(db(), p), room, {.admDate = kAdmitted});
}

// Reads one column from top to bottom, so a single comparison checks the number of rows, their
// texts and their order. An empty list gives an empty result.
QStringList tst_dischargeorders::column(QTreeWidget* l, int c) const
{
    QStringList texts;
    for (int r = 0; r < l->topLevelItemCount(); ++r)
        texts << l->topLevelItem(r)->text(c);
    return texts;
}

void tst_dischargeorders::listShowsStandingNotices()
{
    const QString reyes = admit(QStringLiteral("201"), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ"});
    const QString santos = admit(QStringLiteral("202"), {.lastName = "SANTOS", .firstName = "JOSE"});
    const QString recalled = admit(QStringLiteral("203"), {.lastName = "LIM", .firstName = "ROSA"});
    const QString leftBefore = admit(QStringLiteral("204"), {.lastName = "TAN", .firstName = "LEO"});
    // SANTOS is noticed at 08:00 and seeded before the 05:00 notice of REYES, so rows in order of
    // insertion would fail the comparison below.
    seed::dischargeNotice(db(), santos, {.noticeDate = kServerNow.addSecs(-2 * 3600)});
    seed::dischargeNotice(db(), reyes,
                          {.noticeDate = kServerNow.addSecs(-5 * 3600), .billedDate = kServerNow.addSecs(-3600)});
    // A second notice for the same stay, without a date: it must give a row of its own, not merge
    // with the first.
    seed::dischargeNotice(db(), reyes, {.withoutDate = true});
    // Record status "R" alone keeps this notice out; its date and its stay would both qualify.
    seed::dischargeNotice(db(), recalled, {.noticeDate = kServerNow, .recordStatus = "R"});
    // A notice of a stay that ended before it was written is no order to reserve from.
    seed::discharge(db(), leftBefore, kServerNow.addDays(-1));
    seed::dischargeNotice(db(), leftBefore, {.noticeDate = kServerNow});

    m_list = new frmViewHBPS();
    QTreeWidget* l = m_list->list();
    QCOMPARE(m_list->windowTitle(), Text::ListCaption);
    QCOMPARE(l->columnCount(), discharge::OrderColumnCount);
    QCOMPARE(l->headerItem()->text(discharge::colRoomID), QStringLiteral("ROOM #"));
    // Widths are given in twips, 15 to a pixel, with whole-number division: 3500 / 15 is 233
    // pixels.
    QCOMPARE(l->columnWidth(discharge::colPatientName), 3500 / 15);
    // One row per notice, oldest first, the undated one last; a missing middle name keeps the rest.
    QCOMPARE(column(l, discharge::colPatientName), (QStringList{"REYES, ANA CRUZ", "SANTOS, JOSE", "REYES, ANA CRUZ"}));
    QCOMPARE(column(l, discharge::colIdNum), (QStringList{reyes, santos, reyes}));
    QCOMPARE(column(l, discharge::colRoomID), (QStringList{"201", "202", "201"}));
    // A notice without a date shows empty cells for date and time, not a placeholder date.
    QCOMPARE(column(l, discharge::colNoticeDate), (QStringList{"03/02/2027", "03/02/2027", ""}));
    QCOMPARE(column(l, discharge::colNoticeTime), (QStringList{"05:00 AM", "08:00 AM", ""}));
    QCOMPARE(column(l, discharge::colBillingDate), (QStringList{"03/02/2027", "", ""}));
    QCOMPARE(column(l, discharge::colDischargeDate), (QStringList{"", "", ""}));
    QVERIFY(l->isEnabled());
    QVERIFY(m_list->findChild<QPushButton*>("cmdReserve")->isEnabled());
    // The first row is current from the start, so a click on Reserve without a selection still has
    // a row to act on.
    QCOMPARE(l->currentItem(), l->topLevelItem(0));
    QVERIFY(boxes().shown.empty());
}

void tst_dischargeorders::emptyListIsDisabled()
{
    // A stay without a notice, so the list is empty although the hospital has a patient.
    admit(QStringLiteral("201"), {});
    m_list = new frmViewHBPS();
    QCOMPARE(m_list->list()->topLevelItemCount(), 0);
    QVERIFY(!m_list->list()->isEnabled());
    QVERIFY(!m_list->findChild<QPushButton*>("cmdReserve")->isEnabled());
    // A disabled list asks nothing and opens nothing.
    bool opened = false;
    // The opener only records that it was called and hands back no window; the cast gives the
    // lambda the pointer type of a window.
    ui::registerOpener(QStringLiteral("frmRoomReservation"), [&opened] {
        opened = true;
        return static_cast<QWidget*>(nullptr);
    });
    // Called directly because a disabled button sends no click: the slot itself has to stop when
    // there is no row.
    m_list->cmdReserve_Click();
    QVERIFY(boxes().shown.empty());
    QVERIFY(!opened);
}

void tst_dischargeorders::headerClickFlipsOneOrder_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("rooms");
    // Rooms 203, 201, 202 in notice order; the first click flips the list's ascending order.
    QTest::newRow("room once: descending") << QList<int>{discharge::colRoomID} << QStringList{"203", "202", "201"};
    QTest::newRow("room twice: ascending")
        << QList<int>{discharge::colRoomID, discharge::colRoomID} << QStringList{"201", "202", "203"};
    // All columns share one direction. The click on the name turns it to descending, the click on
    // the room turns it back to ascending: 201, 202, 203. A direction kept per column would give
    // 203, 202, 201.
    QTest::newRow("name, then room: the one order flipped")
        << QList<int>{discharge::colPatientName, discharge::colRoomID} << QStringList{"201", "202", "203"};
    // Descending, ascending, descending: CASTRO in 202, BAUTISTA in 201, AQUINO in 203.
    QTest::newRow("name three times: descending")
        << QList<int>{discharge::colPatientName, discharge::colPatientName, discharge::colPatientName}
        << QStringList{"202", "201", "203"};
}

void tst_dischargeorders::headerClickFlipsOneOrder()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, rooms);
    const QString a = admit(QStringLiteral("201"), {.lastName = "BAUTISTA"});
    const QString b = admit(QStringLiteral("202"), {.lastName = "CASTRO"});
    const QString c = admit(QStringLiteral("203"), {.lastName = "AQUINO"});
    // The notices run 203, 201, 202, which differs from the room order both ways. Ascending by
    // name gives the same 203, 201, 202, so the row that sorts by name alone ends on descending,
    // where the sort shows.
    seed::dischargeNotice(db(), c, {.noticeDate = kServerNow.addSecs(-300)});
    seed::dischargeNotice(db(), a, {.noticeDate = kServerNow.addSecs(-200)});
    seed::dischargeNotice(db(), b, {.noticeDate = kServerNow.addSecs(-100)});
    m_list = new frmViewHBPS();
    QCOMPARE(column(m_list->list(), discharge::colRoomID), (QStringList{"203", "201", "202"}));
    // Emits the header's signal in place of a mouse click. The loop variable is a column number
    // and hides the outer c, an admission number.
    for (int c : clicks)
        m_list->list()->header()->sectionClicked(c);
    QCOMPARE(column(m_list->list(), discharge::colRoomID), rooms);
}

void tst_dischargeorders::reserve_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("room"); // handed to the reservation; null: none opened
    QTest::newRow("yes, first row") << ui::Answer::Yes << 0 << QStringLiteral("201");
    QTest::newRow("yes, selected row") << ui::Answer::Yes << 1 << QStringLiteral("202");
    // An empty string, not a null one: reserve() reads null as "nothing opened", so a notice
    // without a room still has to open the reservation, with an empty room.
    QTest::newRow("yes, a notice without a room") << ui::Answer::Yes << 2 << QStringLiteral("");
    QTest::newRow("no") << ui::Answer::No << 1 << QString();
}

void tst_dischargeorders::reserve()
{
    QFETCH(ui::Answer, answer);
    QFETCH(int, row);
    QFETCH(QString, room);
    seed::dischargeNotice(db(), admit(QStringLiteral("201"), {}), {.noticeDate = kServerNow.addSecs(-300)});
    seed::dischargeNotice(db(), admit(QStringLiteral("202"), {}), {.noticeDate = kServerNow.addSecs(-200)});
    seed::dischargeNotice(db(), admit(QString(), {}), {.noticeDate = kServerNow.addSecs(-100)});
    int opened = 0;
    // Starts as true so that the check below passes only if the opener ran and found the list gone
    // or hidden.
    bool listOpenMeanwhile = true;
    ui::registerOpener(QStringLiteral("frmRoomReservation"), [&] {
        ++opened;
        listOpenMeanwhile = m_list && m_list->isVisible();
        return static_cast<QWidget*>(nullptr);
    });
    m_list = new frmViewHBPS();
    m_list->show();
    m_list->list()->setCurrentItem(m_list->list()->topLevelItem(row));
    // Queued before the click, because the question is asked and answered inside the slot.
    boxes().answers.push_back(answer);
    m_list->cmdReserve_Click();

    QCOMPARE(boxes().texts(), QStringList{Text::ConfirmReserve});
    QCOMPARE(boxes().shown.front().buttons, ui::Buttons::YesNo);
    // The refusal: nothing is opened or handed over, and the list stays up with its three rows and
    // the same row selected.
    if (room.isNull()) {
        QCOMPARE(opened, 0);
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_list->list()->topLevelItemCount(), 3);
        QCOMPARE(m_list->list()->currentItem(), m_list->list()->topLevelItem(row));
        QVERIFY(ReservationMode.isEmpty());
        return;
    }
    QCOMPARE(opened, 1);
    QVERIFY(!listOpenMeanwhile);
    // The hand-off travels through these two globals, not through arguments of the opener.
    QCOMPARE(ReservationMode, QStringLiteral("NEW"));
    QCOMPARE(ReservationRoomID, room);
}

void tst_dischargeorders::statusBoardShowsTodaysNotices()
{
    const QString billed = admit(QStringLiteral("202"), {.lastName = "SANTOS", .firstName = "JOSE"});
    const QString waiting =
        admit(QStringLiteral("201"), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ"});
    const QString yesterday = admit(QStringLiteral("203"), {.lastName = "LIM"});
    seed::dischargeNotice(db(), billed, {.noticeDate = kServerNow.addSecs(-7200), .billedDate = kServerNow});
    seed::dischargeNotice(db(), waiting, {.noticeDate = kServerNow.addSecs(-3600)});
    // A notice of the day before, which the board leaves out; this is why two rows are expected
    // from three notices.
    seed::dischargeNotice(db(), yesterday, {.noticeDate = kServerNow.addDays(-1)});

    m_board = new frmDischargeInfo();
    m_board->show();
    QTableWidget* g = m_board->grid();
    QCOMPARE(m_board->windowTitle(), Text::StatusCaption);
    QCOMPARE(g->columnCount(), 10);
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Room"));
    QCOMPARE(g->horizontalHeaderItem(9)->text(), QStringLiteral("Status"));
    QCOMPARE(g->rowCount(), 2);
    // Room 201 comes first although its notice, at 09:00, is later than the 08:00 of room 202 and
    // was seeded after it, so the rows follow neither notice time nor insertion.
    QCOMPARE(g->item(0, 1)->text(), QStringLiteral("201"));
    QCOMPARE(g->item(0, 2)->text(), QStringLiteral("REYES, ANA CRUZ"));
    QCOMPARE(g->item(0, 3)->text(), waiting);
    QCOMPARE(g->item(0, 4)->text(), QStringLiteral("03/02/2027 09:00 AM"));
    QCOMPARE(g->item(0, 9)->text(), QStringLiteral("FOR BILLING"));
    QCOMPARE(g->item(1, 5)->text(), QStringLiteral("03/02/2027 10:00 AM"));
    QCOMPARE(g->item(1, 9)->text(), QStringLiteral("BILLED"));
    // Column widths in twips again, rounded down: 200 gives 13 pixels, 1600 gives 106.
    const QList<int> twips = {200, 700, 3000, 1600, 1600, 1600, 1600, 1600, 1600, 1500};
    for (int c = 0; c < twips.size(); ++c)
        QCOMPARE(g->columnWidth(c), twips.at(c) / 15);
    QCOMPARE(g->currentRow(), 0);
    QCOMPARE(g->currentColumn(), 1);
    // Focus can arrive only once the window is on the screen, so the test waits for that and then
    // polls.
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    QTRY_VERIFY(g->hasFocus());
}

void tst_dischargeorders::emptyStatusBoard()
{
    m_board = new frmDischargeInfo();
    m_board->show();
    QTableWidget* g = m_board->grid();
    QCOMPARE(g->rowCount(), 0);
    QCOMPARE(g->columnCount(), 10);
    // Qt reports -1 when a table has no current cell.
    QCOMPARE(g->currentRow(), -1);
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    // Checked after the window is exposed; earlier, the grid would lack focus whatever the board
    // did.
    QVERIFY(!g->hasFocus());
    QVERIFY(boxes().shown.empty());
}

void tst_dischargeorders::closingTheBoardIsSeen()
{
    // The main window polls again when the board is gone: closing it (the button or Esc) ends it.
    frmDischargeInfo::registerAsOpener();
    QPointer<QWidget> board = ui::openWindow(QStringLiteral("frmDischargeInfo"));
    QVERIFY(board && board->isVisible());
    QTest::keyClick(board, Qt::Key_Escape);
    // Polls with the event loop running, which a deferred deletion needs; the pointer turns null
    // when the board is really destroyed, not merely hidden.
    QTRY_VERIFY(!board);
}

QTEST_MAIN(tst_dischargeorders)
// A confidential patient's name shows masked in both lists, as in the other patient lists.
void tst_dischargeorders::confidentialNamesAreMasked()
{
    const QString hidden =
        seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ"}),
                    QStringLiteral("201"), {.admDate = kAdmitted, .confidential = true});
    seed::dischargeNotice(db(), hidden, {.noticeDate = kServerNow.addSecs(-3600)});
    // The first letter of each name stays and each further letter becomes a star, so the length
    // still shows: REYES gives R****, CRUZ gives C***.
    const QString masked = QStringLiteral("R****, A** C***");

    m_list = new frmViewHBPS();
    QCOMPARE(column(m_list->list(), discharge::colPatientName), QStringList{masked});
    // Only the name is masked; the admission number stays readable.
    QCOMPARE(column(m_list->list(), discharge::colIdNum), QStringList{hidden});

    m_board = new frmDischargeInfo();
    // The board is read without being shown: its rows are filled by the constructor.
    QTableWidget* g = m_board->grid();
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->item(0, 2)->text(), masked);
}

#include "tst_dischargeorders.moc"
