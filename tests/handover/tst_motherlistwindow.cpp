// "Mother List" with a scripted clerk: the confined mothers it shows, the mark, the search box,
// Select (button and Space) with the spouse's data, closing without a mother; and the admission form's
// newborn service opening it through the window registry, taking the picked mother and her spouse,
// and losing the service when the clerk closes the list without one.
#include "MotherSeed.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "handover/frmMotherList.h"
#include "handover/rules/MotherList.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;
namespace Text = handover::MotherListText;

namespace {
// The day the whole suite runs on: init() puts it behind the program's clock, the discharged
// mother leaves one day earlier (6 December 2026), and the newborn's form is opened with its date.
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));
// The tests name mothers by row, and the rows follow these ascending numbers: kReyes is row 0,
// kSantos row 1, kDelaCruz row 2. A new mother numbered in between would shift the rows that the
// data tables expect.
const QString kReyes = QStringLiteral("1200001");
const QString kSantos = QStringLiteral("1250002");
const QString kDelaCruz = QStringLiteral("1300003");

// How the clerk ends the list.
enum class Ending { SelectButton, SpaceKey, ExitButton, CloseWindow, EscapeKey };
} // namespace
// Lets QTest::addColumn and QFETCH carry an Ending. The macro specialises a Qt template, so it has
// to stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Ending)

class tst_motherlistwindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void listsTheConfinedMothers();
    void marking_data();
    void marking();
    void searchMovesTheHighlight_data();
    void searchMovesTheHighlight();
    void downKeyGoesToTheFirstMother();
    void selectTakesTheMotherAndHerSpouse_data();
    void selectTakesTheMotherAndHerSpouse();
    void selectWithoutAMarkKeepsTheWindowOpen();
    void confidentialMotherNeedsTheViewRight_data();
    void confidentialMotherNeedsTheViewRight();
    void closingWithoutAMotherTellsTheClerk_data();
    void closingWithoutAMotherTellsTheClerk();

    void newbornServiceTakesThePickedMother();
    void anotherPickReplacesTheFirstMother();
    void babyOfAConfidentialMotherStartsConfidential_data();
    void babyOfAConfidentialMotherStartsConfidential();
    void noMotherTakesTheNewbornServiceOff();

private:
    // Good only between init() and cleanup(), since each test function and each data row gets a
    // database of its own.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMotherList* openList();
    static void clickRow(frmMotherList* list, int row);
    static void end(frmMotherList* list, Ending how);
    frmAdmitPatient* openNewborn();
    // The clerk types the service code and leaves the box; a list that opens is answered with the
    // mother of `row` (-1: Exit). Returns how many lists opened.
    int enterService(const QString& typed, int row);
    // Looks the contact up by object name and gives null when the form has no such child. The
    // callers use the result unchecked, so a renamed control ends the test in a crash, not in a
    // failed comparison.
    ctlContact* contact(const char* name) const { return m_form->findChild<ctlContact*>(QString::fromLatin1(name)); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Turns null by itself when the window is deleted, so cleanup() can delete it whether or not
    // the test opened a list.
    QPointer<frmMotherList> m_list;
    QPointer<frmAdmitPatient> m_form;
};

// Runs before every test function and again before every data row, so a stay made confidential or
// a mother discharged in one row is not seen by the next.
void tst_motherlistwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings kept by an earlier run would otherwise carry over into the windows of this one.
    QSettings().clear();
    // Fixed before the seeding and before any window opens, so that whatever asks this clock gets
    // the same moment.
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    // The code that enterService() types; the form is expected to answer it with this name in the
    // second service box.
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::service(db(), QStringLiteral("16"), QStringLiteral("OBSTETRICS"));
    for (const char* room : {"OB1", "OB2", "OB3"})
        seed::room(db(), QString::fromLatin1(room), QStringLiteral("NS3"), QStringLiteral("WRD"), 2);
    // The one mother with a middle name, needed for the initial in the mother's contact: "DIAZ"
    // gives "REYES, ROSA D.".
    seed::mother(db(), {.patient = {.lastName = "REYES", .firstName = "ROSA", .middleName = "DIAZ", .sex = "F"},
                        .room = QStringLiteral("OB1"),
                        .spouse = seed::Spouse{"REYES, PEDRO", "5 LUNA ST.", "0918", "FARMER", "SELF"},
                        .idNum = kReyes});
    // Seeded without a spouse on purpose: she shows that selecting her yields empty father fields
    // and that picking her clears the father of an earlier pick.
    seed::mother(db(), {.patient = {.lastName = "SANTOS", .firstName = "MARIA", .sex = "F"},
                        .room = QStringLiteral("OB2"), .idNum = kSantos});
    seed::mother(db(), {.patient = {.lastName = "DELA CRUZ", .firstName = "LIZA", .sex = "F"},
                        .room = QStringLiteral("OB3"),
                        .spouse = seed::Spouse{"DELA CRUZ, JOSE", "12 RIZAL ST.", "0917", "DRIVER", "LTFRB"},
                        .idNum = kDelaCruz});
    // Discharged the day before kNow, so the list must leave her out. She shares the first name
    // LIZA with a confined mother, and is told apart by last name and number.
    seed::mother(db(), {.patient = {.lastName = "GONZAGA", .firstName = "LIZA", .sex = "F"},
                        .dischargedAt = kNow.addDays(-1), .idNum = QStringLiteral("1100004")});
    // Signs in the clerk seeded above, so it has to follow that seeding; the employee code on the
    // next line is read from the user it returns.
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    frmAdmitPatient::resetState();
}

// Takes things down in the reverse of their use: windows first, while the database and the
// scripted boxes still exist, then the shared state and the clock, and the database last.
void tst_motherlistwindow::cleanup()
{
    delete m_list.data();
    // Asks the form class for its open form and does not rely on m_form, so a form that a failed
    // test left behind is closed as well.
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // Outside an event loop a posted deletion would wait; delivering it here makes the form go
    // before the state and the database it may use are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    ui::clearOpeners();
    modAdmitPatient::ResetSharedState();
    db::setClockOverride(nullptr);
    m_boxes.reset();
    m_db.reset();
}

// Shows the list without a modal loop, so the test keeps control and can click and type itself.
// Gives null if the window never becomes active, because focus and key handling depend on that;
// the callers check it with QVERIFY.
frmMotherList* tst_motherlistwindow::openList()
{
    m_list = new frmMotherList();
    m_list->show();
    m_list->activateWindow();
    if (!QTest::qWaitForWindowActive(m_list))
        return nullptr;
    return m_list;
}

// Clicks the middle of the row's "Adm.# " cell. visualItemRect() answers in viewport coordinates,
// so the click must go to the viewport and not to the table around it.
void tst_motherlistwindow::clickRow(frmMotherList* list, int row)
{
    QTableWidget* g = list->grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 1)).center());
}

// Ends the list by one of the clerk's ways. The keys are sent to the grid, as when the clerk is in
// the list, and the buttons are found by object name.
void tst_motherlistwindow::end(frmMotherList* list, Ending how)
{
    switch (how) {
    case Ending::SelectButton: QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("btnSelect")), Qt::LeftButton); break;
    case Ending::SpaceKey: QTest::keyClick(list->grid(), Qt::Key_Space); break;
    case Ending::ExitButton: QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("btnExit")), Qt::LeftButton); break;
    case Ending::CloseWindow: list->close(); break;
    case Ending::EscapeKey: QTest::keyClick(list->grid(), Qt::Key_Escape); break;
    }
}

// ---------------------------------------------------------------- the window

void tst_motherlistwindow::listsTheConfinedMothers()
{
    QVERIFY(openList());
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Mother List"));
    QCOMPARE(m_list->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text(), Text::SearchPrompt);
    QTableWidget* g = m_list->grid();
    QStringList headers;
    for (int c = 0; c < g->columnCount(); ++c)
        headers << g->horizontalHeaderItem(c)->text();
    // The trailing blanks belong to the header texts and are compared too. The two columns without
    // a title are the tick at the left and the hidden mark flag at the right.
    QCOMPARE(headers, QStringList({"", "Adm.# ", "LastName ", "FirstName ", "MiddleName ", "Room #", ""}));
    QVERIFY(g->isColumnHidden(handover::mothers::colMarkFlag));
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        // Starts at 1 to pass over the tick column. The hidden flag is included, so a row reads
        // "1200001|REYES|ROSA|DIAZ|OB1|0", the last 0 meaning not marked; a missing middle name
        // leaves two bars side by side.
        for (int c = 1; c < g->columnCount(); ++c)
            cells << g->item(r, c)->text();
        rows << cells.join(u'|');
    }
    // The discharged mother is not among them; nobody is marked.
    QCOMPARE(rows, QStringList({"1200001|REYES|ROSA|DIAZ|OB1|0", "1250002|SANTOS|MARIA||OB2|0",
                                "1300003|DELA CRUZ|LIZA||OB3|0"}));
    // -1 is how the window says that no row is marked.
    QCOMPARE(m_list->markedRow(), -1);
}

void tst_motherlistwindow::marking_data()
{
    // The rows to click, in order. With {0, 2} the mark goes to row 0 and then moves to row 2;
    // with {1, 1} the second click takes it off again, which is expected as -1.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("marked");
    QTest::newRow("a click marks the row") << QList<int>{1} << 1;
    QTest::newRow("a second row takes the mark") << QList<int>{0, 2} << 2;
    QTest::newRow("the marked row clicked again is cleared") << QList<int>{1, 1} << -1;
    QTest::newRow("cleared, then marked again") << QList<int>{1, 1, 1} << 1;
}

void tst_motherlistwindow::marking()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, marked);
    QVERIFY(openList());
    for (int row : clicks)
        clickRow(m_list, row);
    QTableWidget* g = m_list->grid();
    // Checks every row, not just the marked one, so a mark left behind on an earlier row is
    // caught. When -1 is expected no row equals it, and all flags must read "0".
    for (int r = 0; r < g->rowCount(); ++r) {
        QCOMPARE(g->item(r, handover::mothers::colMarkFlag)->text(), r == marked ? QStringLiteral("1") : QStringLiteral("0"));
        // The tick is drawn on the marked row only.
        const QPixmap mark = g->item(r, handover::mothers::colMark)->data(Qt::DecorationRole).value<QPixmap>();
        // One pixel stands for the whole tick: it must be painted on the marked row and fully
        // transparent on the others. If the tick is drawn differently, this point has to be moved
        // to where it still lies on the stroke.
        QCOMPARE(mark.toImage().pixelColor(7, 11).alpha() > 0, r == marked);
    }
    // After a mark is cleared there is no row to expect, so the highlight is compared only when
    // one is marked.
    if (marked >= 0)
        QCOMPARE(g->currentRow(), marked);
}

void tst_motherlistwindow::searchMovesTheHighlight_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // "125" fits only 1250002, which is row 1.
    QTest::newRow("digits: the admission number that begins with them") << "125" << 1;
    QTest::newRow("letters, upper-cased as typed: the last name") << "dela" << 2;
    // The search text runs on past the last name: "REYES, R" is the beginning of "REYES, ROSA" in
    // row 0.
    QTest::newRow("last, first name") << "reyes, r" << 0;
    // Typed key by key: "13" leads to 1300003 in row 2, then "13Z" fits nobody and the highlight
    // has to stay on row 2.
    QTest::newRow("a text that leads nowhere leaves the highlight") << "13z" << 2;
}

void tst_motherlistwindow::searchMovesTheHighlight()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    QVERIFY(openList());
    auto* search = m_list->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    search->setFocus(Qt::MouseFocusReason);
    // Focus selects the whole prompt, so the first key replaces it. The wait matters: keys typed
    // before the selection is made would be added to the prompt text.
    QTRY_COMPARE(search->selectedText(), Text::SearchPrompt); // the prompt goes with the first key
    QTest::keyClicks(search, typed);
    QCOMPARE(search->text(), typed.toUpper());
    QCOMPARE(m_list->grid()->currentRow(), row);
    QVERIFY(m_list->grid()->selectionModel()->isRowSelected(row, {}));
    // Highlight and mark are separate things: Select goes by the mark, so a search alone chooses
    // nobody.
    QCOMPARE(m_list->markedRow(), -1); // the search does not mark
}

void tst_motherlistwindow::downKeyGoesToTheFirstMother()
{
    QVERIFY(openList());
    auto* search = m_list->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    search->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(search->selectedText(), Text::SearchPrompt);
    // Moves the highlight to row 2 first; only then does finding it on row 0 prove that Down goes
    // to the first row and does not stay where the search left off.
    QTest::keyClicks(search, QStringLiteral("DELA"));
    QCOMPARE(m_list->grid()->currentRow(), 2);
    QTest::keyClick(search, Qt::Key_Down);
    QVERIFY(m_list->grid()->hasFocus());
    QCOMPARE(m_list->grid()->currentRow(), 0);
    // Space there selects, and nothing is marked yet: the window stays.
    QTest::keyClick(m_list->grid(), Qt::Key_Space);
    QVERIFY(m_list->isVisible());
}

void tst_motherlistwindow::selectTakesTheMotherAndHerSpouse_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Ending>("how");
    QTest::addColumn<QString>("idNum");
    // Position comes before telephone here, while seed::Spouse is filled with the telephone first;
    // keep the two orders apart when adding a row.
    QTest::addColumn<QStringList>("father"); // name, address, position, telephone, employer
    QTest::newRow("Select") << 0 << Ending::SelectButton << kReyes
                            << QStringList{"REYES, PEDRO", "5 LUNA ST.", "FARMER", "0918", "SELF"};
    QTest::newRow("Space in the list") << 2 << Ending::SpaceKey << kDelaCruz
                                       << QStringList{"DELA CRUZ, JOSE", "12 RIZAL ST.", "DRIVER", "0917", "LTFRB"};
    QTest::newRow("a mother without spouse data: no father")
        << 1 << Ending::SelectButton << kSantos << QStringList{"", "", "", "", ""};
}

void tst_motherlistwindow::selectTakesTheMotherAndHerSpouse()
{
    QFETCH(int, row);
    QFETCH(Ending, how);
    QFETCH(QString, idNum);
    QFETCH(QStringList, father);
    QVERIFY(openList());
    // The click sets the mark, and the mark is what Select and Space take.
    clickRow(m_list, row);
    end(m_list, how);
    // Accepting hides the window but does not delete it, so its result and fields can still be
    // read below.
    QVERIFY(!m_list->isVisible());
    QCOMPARE(m_list->result(), int(QDialog::Accepted));
    QCOMPARE(m_list->strMotherIDNum, idNum);
    QCOMPARE(QStringList({m_list->strFatherName, m_list->strFatherAddress, m_list->strFatherPosition,
                          m_list->strFatherTelNum, m_list->strFatherEmpName}),
             father);
    // The admission form reads them as the window's properties.
    QCOMPARE(m_list->property("strMotherIDNum").toString(), idNum);
    QCOMPARE(m_list->property("strFatherName").toString(), father.at(0));
    QVERIFY(boxes().shown.empty());
}

void tst_motherlistwindow::selectWithoutAMarkKeepsTheWindowOpen()
{
    QVERIFY(openList());
    // Two clicks on the same row set the mark and take it off again, so Select finds nothing to
    // take: the window stays, and no message is shown.
    clickRow(m_list, 1);
    clickRow(m_list, 1);
    end(m_list, Ending::SelectButton);
    QVERIFY(m_list->isVisible());
    QVERIFY(m_list->strMotherIDNum.isEmpty());
    QVERIFY(boxes().shown.empty());
}

void tst_motherlistwindow::confidentialMotherNeedsTheViewRight_data()
{
    // The two lists of rights differ only in the 8, which is what lets the clerk see the mother
    // unmasked and take her.
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("listed"); // the confidential mother's row: last, first, middle name
    QTest::addColumn<bool>("taken");
    // The mask keeps the first letter and the blanks and stars the rest, so "DELA CRUZ" becomes
    // "D*** ****"; an empty middle name stays empty.
    QTest::newRow("without View Patient Info") << "|1|3" << QStringList{"D*** ****", "L***", ""} << false;
    QTest::newRow("with it") << "|1|3|8" << QStringList{"DELA CRUZ", "LIZA", ""} << true;
}

// A mother whose admission is confidential: a clerk without View Patient Info sees her masked, and
// Select refuses her with the one message and copies nothing of her spouse (the newborn's form would
// show him and her own record); the list stays open for another mother.
void tst_motherlistwindow::confidentialMotherNeedsTheViewRight()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, listed);
    QFETCH(bool, taken);
    // Must come before the list is opened, since the mothers and their masking are checked as the
    // list first shows them.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"), {kDelaCruz});
    Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1001"), rights, QStringLiteral("1002"));
    QVERIFY(openList());
    QTableWidget* g = m_list->grid();
    // The admission number is not masked, which lets the test make sure that row 2 is still this
    // mother.
    QCOMPARE(g->item(2, handover::mothers::colIdNum)->text(), kDelaCruz);
    QCOMPARE(QStringList({g->item(2, handover::mothers::colLastName)->text().trimmed(),
                          g->item(2, handover::mothers::colFirstName)->text().trimmed(),
                          g->item(2, handover::mothers::colMiddleName)->text().trimmed()}),
             listed);
    clickRow(m_list, 2);
    end(m_list, Ending::SelectButton);
    QCOMPARE(m_list->isVisible(), !taken);
    QCOMPARE(boxes().texts(), taken ? QStringList{} : QStringList{confidential::NoPermissionText});
    // After a refusal the fields must be as empty as before the click: neither the mother's number
    // nor anything of her spouse may reach the form.
    QCOMPARE(m_list->strMotherIDNum, taken ? kDelaCruz : QString());
    QCOMPARE(m_list->strFatherName, taken ? QStringLiteral("DELA CRUZ, JOSE") : QString());
    QCOMPARE(m_list->strFatherAddress, taken ? QStringLiteral("12 RIZAL ST.") : QString());
    if (taken)
        return;
    // Another mother is still taken, with her spouse.
    clickRow(m_list, 0);
    end(m_list, Ending::SelectButton);
    QVERIFY(!m_list->isVisible());
    QCOMPARE(m_list->strMotherIDNum, kReyes);
    QCOMPARE(m_list->strFatherName, QStringLiteral("REYES, PEDRO"));
}

void tst_motherlistwindow::closingWithoutAMotherTellsTheClerk_data()
{
    QTest::addColumn<Ending>("how");
    QTest::addColumn<bool>("noMothers");
    QTest::newRow("Exit") << Ending::ExitButton << false;
    QTest::newRow("the window's close button") << Ending::CloseWindow << false;
    QTest::newRow("Escape") << Ending::EscapeKey << false;
    QTest::newRow("no mother confined: Exit") << Ending::ExitButton << true;
}

void tst_motherlistwindow::closingWithoutAMotherTellsTheClerk()
{
    QFETCH(Ending, how);
    QFETCH(bool, noMothers);
    // Discharges all three at kNow before the list opens, which leaves a grid without rows.
    if (noMothers)
        for (const QString& idNum : {kReyes, kSantos, kDelaCruz})
            seed::discharge(db(), idNum, kNow);
    QVERIFY(openList());
    QCOMPARE(m_list->grid()->rowCount(), noMothers ? 0 : 3);
    // Without rows there is no item here and the click hits no mother; otherwise it marks Reyes,
    // so that closing is tested with a mark set and must still not count as a choice.
    clickRow(m_list, 0);
    if (!noMothers)
        QCOMPARE(m_list->markedRow(), 0); // marked, never selected
    end(m_list, how);
    QVERIFY(!m_list->isVisible());
    QVERIFY(m_list->strMotherIDNum.isEmpty());
    // Exactly one message for each way of closing: if a button's handler and the close that
    // follows both told the clerk, the count would be 2.
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.front().text, Text::NoMotherChosen);
    QCOMPARE(boxes().shown.front().icon, ui::Icon::Information);
}

// ---------------------------------------------------------------- from the admission form

frmAdmitPatient* tst_motherlistwindow::openNewborn()
{
    // The form opens the list through the window registry, so without this no list would come up;
    // cleanup() clears the registry again.
    frmMotherList::registerAsOpener();
    m_form = frmAdmitPatient::open(
        AdmissionOpening::newPatient(QStringLiteral("REYES"), QStringLiteral("BABY GIRL"), kNow.date(), QStringLiteral("F")));
    if (!m_form)
        return nullptr;
    // Carries out by hand, and in this order, the steps between opening the form and reaching its
    // admission tab, so the test does not depend on a timer firing.
    m_form->Timer1_Timer();
    m_form->CheckPatientMatch();
    m_form->EnableAdmTab();
    m_form->show();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form))
        return nullptr;
    // An age of zero days, months and years, as fits a newborn.
    m_form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("0D0M0Y"));
    // Drops any message shown while the form was being opened, so the tests count only the boxes
    // their own steps cause.
    boxes().shown.clear();
    return m_form;
}

// Works the service box and answers the list from within, because the list runs modally and blocks
// this function while it is open. Gives -1 when the form or the box never gets the focus, which no
// caller takes for a count of lists.
int tst_motherlistwindow::enterService(const QString& typed, int row)
{
    QLineEdit* service = m_form->txtService[0];
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form))
        return -1;
    service->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([service] { return service->hasFocus(); }))
        return -1;
    // A null string means the clerk only passes through the box; an empty but non-null one would
    // clear it. Typing the same code again is not the same as passing through: it opens the list
    // once more.
    if (!typed.isNull()) {
        service->clear();
        QTest::keyClicks(service, typed);
    }
    // Counted by the timer's function below, which holds a reference to it and so must have run
    // before this method returns.
    int opened = 0;
    // Runs inside the list's own event loop once it is up; a list that never opens is never answered.
    QTimer::singleShot(0, this, [&opened, row] {
        // Without a modal window, or with one of another kind, the cast gives null and nothing is
        // counted.
        auto* list = qobject_cast<frmMotherList*>(QApplication::activeModalWidget());
        if (!list)
            return;
        ++opened;
        if (row >= 0) {
            clickRow(list, row);
            end(list, Ending::SelectButton);
        } else {
            end(list, Ending::ExitButton);
        }
    });
    // Leaving the service box is what makes the form look at the code. The answer is scheduled
    // before this line because, when the list opens, the call does not return until the list is
    // closed.
    m_form->findChild<QLineEdit*>(QStringLiteral("txtFileNum"))->setFocus(Qt::TabFocusReason);
    // If no list opened, the timer is still waiting; it fires here and finds nothing, while the
    // counter it refers to still exists.
    QCoreApplication::processEvents();
    return opened;
}

void tst_motherlistwindow::newbornServiceTakesThePickedMother()
{
    QVERIFY(openNewborn());
    QCOMPARE(enterService(QStringLiteral("13"), 0), 1);
    QVERIFY(boxes().shown.empty());
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("13"));
    QCOMPARE(m_form->txtService[1]->text(), QStringLiteral("NEWBORN"));
    QCOMPARE(m_form->MIDnum(), kReyes);
    // The link must also be in the records gathered for saving, not just on the form.
    QCOMPARE(m_form->CollectSaveRecords().admission.MotherIDNum, kReyes);
    ctlContact* father = contact("ctlContactFather");
    QCOMPARE(QStringList({father->ContactName(), father->Address(), father->Occupation(), father->Tel(), father->Employer()}),
             QStringList({"REYES, PEDRO", "5 LUNA ST.", "FARMER", "0918", "SELF"}));
    ctlContact* mother = contact("ctlContactMother");
    // Last name, first name and the initial of the middle name: REYES, ROSA and DIAZ.
    QCOMPARE(mother->ContactName(), QStringLiteral("REYES, ROSA D."));
    QCOMPARE(mother->ContactType(), QStringLiteral("Mother data Loaded from PatID#") + kReyes);
    // Passing through the box again asks nothing: the mother stays linked.
    QCOMPARE(enterService(QString(), -1), 0);
    QCOMPARE(m_form->MIDnum(), kReyes);
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("13"));
}

void tst_motherlistwindow::anotherPickReplacesTheFirstMother()
{
    QVERIFY(openNewborn());
    QCOMPARE(enterService(QStringLiteral("13"), 0), 1);
    // Typing the code again, though it is unchanged, asks for a mother again; row 2 is Dela Cruz.
    QCOMPARE(enterService(QStringLiteral("13"), 2), 1);
    QCOMPARE(m_form->MIDnum(), kDelaCruz);
    // She has no middle name, so no initial and no stray point may follow LIZA.
    QCOMPARE(contact("ctlContactMother")->ContactName(), QStringLiteral("DELA CRUZ, LIZA"));
    QCOMPARE(contact("ctlContactMother")->ContactType(), QStringLiteral("Mother data Loaded from PatID#") + kDelaCruz);
    QCOMPARE(contact("ctlContactFather")->ContactName(), QStringLiteral("DELA CRUZ, JOSE"));
    // The one mother without spouse data leaves no father behind.
    QCOMPARE(enterService(QStringLiteral("13"), 1), 1);
    QCOMPARE(m_form->MIDnum(), kSantos);
    QCOMPARE(contact("ctlContactFather")->ContactName(), QString());
    QCOMPARE(contact("ctlContactFather")->Employer(), QString());
}

void tst_motherlistwindow::babyOfAConfidentialMotherStartsConfidential_data()
{
    // Dela Cruz's stay is made confidential for both rows; only the mother picked differs. The
    // first row thus shows that the tick follows the linked mother and not the mere presence of a
    // confidential one in the list.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("an ordinary mother: unticked") << 0 << kReyes << false;
    QTest::newRow("a confidential mother: ticked") << 2 << kDelaCruz << true;
}

// A newborn linked to a mother whose stay is confidential starts with the Tags box "Confidential"
// ticked, as from the newborn inbox, and the save takes it; the clerk may untick it like any tag.
void tst_motherlistwindow::babyOfAConfidentialMotherStartsConfidential()
{
    QFETCH(int, row);
    QFETCH(QString, idNum);
    QFETCH(bool, ticked);
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"),
                {kDelaCruz});
    // The clerk needs the 8 here, as without it the list would refuse the confidential mother and
    // no newborn could be linked to her.
    Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1001"), QStringLiteral("|1|3|8"), QStringLiteral("1002"));
    QVERIFY(openNewborn());
    auto* tag = m_form->findChild<QCheckBox*>(QStringLiteral("chkConfidential"));
    // Unticked before the pick, so a tick found afterwards comes from the mother.
    QVERIFY(!tag->isChecked());
    QCOMPARE(enterService(QStringLiteral("13"), row), 1);
    QCOMPARE(m_form->MIDnum(), idNum);
    QCOMPARE(tag->isChecked(), ticked);
    QCOMPARE(m_form->CollectSaveRecords().extras.Confidential, ticked);
    if (!ticked)
        return;
    // Unticking by hand has to reach the save records as well, so the mother only sets the
    // starting value.
    QTest::mouseClick(tag, Qt::LeftButton);
    QVERIFY(!tag->isChecked());
    QVERIFY(!m_form->CollectSaveRecords().extras.Confidential);
    // Passing through the service box again keeps the clerk's choice.
    QCOMPARE(enterService(QString(), -1), 0);
    QVERIFY(!tag->isChecked());
}

void tst_motherlistwindow::noMotherTakesTheNewbornServiceOff()
{
    // A first newborn gets her mother; the next newborn's list is closed without one.
    QVERIFY(openNewborn());
    QCOMPARE(enterService(QStringLiteral("13"), 0), 1);
    // Closes the first newborn's form and, with the next line, has it really deleted before
    // another opens; whatever it left in shared state would then show up as a mother on the second
    // form.
    m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openNewborn());
    // The -1 presses Exit: the list did open once, but no mother was taken.
    QCOMPARE(enterService(QStringLiteral("13"), -1), 1);
    QCOMPARE(boxes().texts(), QStringList{Text::NoMotherChosen});
    QCOMPARE(m_form->txtService[0]->text(), QString());
    QCOMPARE(m_form->txtService[1]->text(), QString());
    QCOMPARE(m_form->MIDnum(), QString());
    // Nothing of the first newborn's mother may be saved with this one: the link is empty in the
    // records too, as are both contacts below.
    QCOMPARE(m_form->CollectSaveRecords().admission.MotherIDNum, QString());
    QCOMPARE(contact("ctlContactFather")->ContactName(), QString());
    QCOMPARE(contact("ctlContactMother")->ContactName(), QString());
}

// Supplies main() with a QApplication, which the windows need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_motherlistwindow)
#include "tst_motherlistwindow.moc"
