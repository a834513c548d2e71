// The required-entry and field-label settings windows as the administrator works them: opening on a
// database without the table, ticking and unticking entries, the locked entries' messages, Save and
// "Set Default" with their questions and the password asked again, the label window's edit frame,
// an open admission form taking the new settings at once, and the Maintenance menu's two items.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormLookups.h"
#include "platform/db/Transaction.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/PasswordAgain.h"
#include "services/modAdmitPatient.h"
#include "settings/EntrySettingsReload.h"
#include "settings/frmLabelEntrySettings.h"
#include "settings/frmReqEntrySettings2.h"
#include "settings/rules/EntrySettings.h"
#include "settings/rules/EntrySettingsTexts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = entrysettings::Text;

namespace {
// Drives the two settings windows against a fresh test database, with scripted boxes standing in
// for the user's answers. A test prepares the table, opens a window, clicks grid cells and buttons
// through the helpers below, and then compares four things: the grid, the stored rows, the global
// switches or captions, and the texts of the boxes shown. Answers and passwords have to be queued
// before the button is pressed, because the box is answered while the click is still running. The
// global switches and captions are shared by the whole program, so init and cleanup rebuild and
// reset them around each test.
const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QString kReqTable = QStringLiteral("Patient_Data.tbAdmReqEntrySettings");
const QString kLabelTable = QStringLiteral("Patient_Data.tbAdmLabelEntrySettings");

// Both settings windows give their grid the same object name, so this one helper and those built
// on it serve either window.
QTableWidget* gridOf(const QWidget* w)
{
    return w->findChild<QTableWidget*>(QStringLiteral("GrdReqEntrySettings"));
}

// Finds a row by the entry's code in column 1, compared as text. An entry that is not listed gives
// -1; the helpers below use the item at that row without a check, so they must be asked only for
// entries the grid holds.
int rowOf(const QWidget* w, const QString& entryId)
{
    const QTableWidget* g = gridOf(w);
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 1)->text() == entryId)
            return r;
    return -1;
}

// Reads the status the window holds in its grid, which may differ from the stored one until Save;
// statusOf reads the table.
QString gridStatus(const QWidget* w, const QString& entryId)
{
    return gridOf(w)->item(rowOf(w, entryId), frmReqEntrySettings2::kStatusColumn)->text();
}

// QIcon has no equality operator, so both pictures are drawn at the same 18 by 18 size and
// compared as images. Using one size matters: the same icon drawn at two sizes would compare
// unequal.
bool showsTick(const QWidget* w, const QString& entryId)
{
    const QImage shown = gridOf(w)->item(rowOf(w, entryId), 0)->icon().pixmap(18, 18).toImage();
    return shown == entrysettings::tickPicture().pixmap(18, 18).toImage();
}

// Sends real mouse events to the viewport, since item rectangles are in its coordinates. The
// window must be exposed and the row in sight, or the rectangle's centre does not lie on a visible
// cell.
void clickCell(QWidget* w, const QString& entryId, int column, bool twice = false)
{
    QTableWidget* g = gridOf(w);
    const QRect at = g->visualItemRect(g->item(rowOf(w, entryId), column));
    // A double-click is a press and release, then a second press that the view reads as the double-click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
    if (twice) {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at.center());
    }
}

// click() runs the button's slot before it returns, so when this helper ends the whole save or
// reset, with its boxes, is over and can be checked. It does nothing on a disabled button.
void press(QWidget* w, const char* button)
{
    w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Takes the connection as a parameter so that a test can also look at the table from a second
// workstation's session.
QString statusOf(const QSqlDatabase& d, const QString& id)
{
    return db::scalar(d, QStringLiteral("SELECT Status FROM Patient_Data.tbAdmReqEntrySettings WHERE EntryID = ?"), {id})
        .toString();
}

QString captionOf(const QSqlDatabase& d, const QString& id)
{
    return db::scalar(d, QStringLiteral("SELECT InUseLabel FROM Patient_Data.tbAdmLabelEntrySettings WHERE EntryID = ?"),
                      {id})
        .toString();
}
} // namespace

// Qt Test calls init and cleanup around each test function, and once more for each row that a
// function's _data partner supplies. No test may therefore count on what another one stored or
// loaded.
class tst_entrysettingswindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void opensOnADatabaseWithoutTheTable();
    void clickingAnEntry_data();
    void clickingAnEntry();
    void saveWritesEveryRowAndReloadsTheSwitches();
    void saveStopsWithoutWriting_data();
    void saveStopsWithoutWriting();
    void setDefaultRewritesTheTableAndReloads();
    void failedSaveIsReportedAndKeepsTheWindow();
    void anotherWorkstationsSaveInBetweenIsOverwrittenWhole();

    void labelWindowListsTheSeededRows();
    void labelSaveWritesTheRowOpened();
    void labelPastTheTableIsRefusedAtTheBox_data();
    void labelPastTheTableIsRefusedAtTheBox();
    void labelSaveByEnterAndAnswers_data();
    void labelSaveByEnterAndAnswers();
    void labelCancelHidesTheFrame();
    void labelRowOpenedStaysInSight();
    void labelSetDefault();

    void openAdmissionFormTakesTheNewSettings();
    void maintenanceItemsAskThePasswordFirst_data();
    void maintenanceItemsAskThePasswordFirst();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Queues one password for the next time it is asked. Leaving the queue empty plays a cancelled
    // password box, as the last test's cancelled case does.
    void passwordWillBe(const QString& p) { boxes().passwords.push_back(p); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null when the form is destroyed elsewhere, so cleanup cannot delete it
    // twice.
    QPointer<frmAdmitPatient> m_form;
};

// The order matters: the database comes first, then the clerk's row, then the sign-in with that
// clerk's password. The sign-in fills the globals ActiveUser and UserEmployeeCode, which later
// code in the tests reads.
void tst_entrysettingswindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings kept by an earlier test or run must not reach this one.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.allowSettings = true});
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    UserEmployeeCode = ActiveUser->employeecode();
}

// Runs after a failed test too, which is why the admission form is deleted here and not at the end
// of its test. The database goes last, after the form and the shared state that work with it.
void tst_entrysettingswindows::cleanup()
{
    if (m_form)
        delete m_form.data();
    ui::clearOpeners();
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// The window is not shown here: the constructor alone must cope with the dropped table and fill
// the grid with the default entries.
void tst_entrysettingswindows::opensOnADatabaseWithoutTheTable()
{
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmReqEntrySettings"));
    frmReqEntrySettings2 w;
    QCOMPARE(w.windowTitle(), Text::ReqEntryCaption);
    QTableWidget* g = gridOf(&w);
    QVERIFY(g->isEnabled());
    QCOMPARE(g->rowCount(), 28);
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Code "));
    QCOMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Menu Description"));
    // The defaults split at 23: entry 23 must read "1" with a tick, entry 24 "0" without one. Text
    // and picture are both checked because they are separate cells that could drift apart.
    for (int id = 1; id <= 28; ++id) {
        const QString e = QString::number(id);
        QCOMPARE(gridStatus(&w, e), id <= 23 ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(showsTick(&w, e), id <= 23);
    }
    QCOMPARE(g->item(rowOf(&w, QStringLiteral("27")), 2)->text(), QStringLiteral("No Balance Biling"));
    // Making up for the absent table is silent; the administrator sees no box.
    QVERIFY(boxes().shown.empty());
}

// The lock works one way. Entries 1 and 17 refuse to go from 1 to 0 and show a message, while
// entry 4, stored as 0, may go to 1 without one. Only column 0 reacts to a click.
void tst_entrysettingswindows::clickingAnEntry_data()
{
    QTest::addColumn<QString>("entryId");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("stored"); // the entry's status in the table when the window opens
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("locked last name stays ticked")
        << "1" << 0 << 1 << "1" << "Patient's lastname with ID:1 should always be required";
    QTest::newRow("locked room stays ticked") << "17" << 0 << 1 << "1" << "Patient's room with ID:17 should always be required";
    QTest::newRow("middle name is unticked") << "3" << 0 << 1 << "0" << "";
    QTest::newRow("mobile number is ticked") << "28" << 0 << 0 << "1" << "";
    QTest::newRow("a locked entry found off may be switched on") << "4" << 0 << 0 << "1" << "";
    QTest::newRow("the code column changes nothing") << "3" << 1 << 1 << "1" << "";
    QTest::newRow("the description column changes nothing") << "3" << 2 << 1 << "1" << "";
}

void tst_entrysettingswindows::clickingAnEntry()
{
    QFETCH(QString, entryId);
    QFETCH(int, column);
    QFETCH(int, stored);
    QFETCH(QString, status);
    QFETCH(QString, message);
    // The rows must exist before the UPDATE; if it hit no row, the case would quietly test the
    // default status and not the one named in its data.
    entrysettings::CreateReqEntryTable(db());
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = ? WHERE EntryID = ?"),
             {stored, entryId});
    frmReqEntrySettings2 w;
    w.show();
    // The click is aimed by the cell's rectangle, so the window has to be laid out and on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, entryId, column);
    QCOMPARE(gridStatus(&w, entryId), status);
    QCOMPARE(showsTick(&w, entryId), status == u"1");
    // The whole list is compared, so an unexpected extra box fails the case as well; an empty
    // message means that no box may appear.
    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(boxes().shown.back().icon, ui::Icon::Information);
    QCOMPARE(statusOf(db(), entryId), QString::number(stored)); // clicks change only the grid
}

void tst_entrysettingswindows::saveWritesEveryRowAndReloadsTheSwitches()
{
    entrysettings::CreateReqEntryTable(db());
    // Loads the switches from the defaults first, so that the checks after Save show a change:
    // middle name goes from on to off and entry 28 from off to on.
    Load_RegistrationReqEntries();
    QVERIFY(RequiredMiddleName);
    QVERIFY(!RequiredEntryExtra[28]);
    frmReqEntrySettings2 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("3"), 0);
    clickCell(&w, QStringLiteral("28"), 0);
    // One Yes for the question and one password for the prompt that follows it.
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdSave");
    // The password prompt leaves no text in this list, so a full save shows just the question and
    // the success message.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmSave, Text::Saved}));
    QCOMPARE(boxes().shown.at(0).buttons, ui::Buttons::YesNo);
    QCOMPARE(statusOf(db(), QStringLiteral("3")), QStringLiteral("0"));
    QCOMPARE(statusOf(db(), QStringLiteral("28")), QStringLiteral("1"));
    // An entry that was not clicked keeps its value although Save writes its row too.
    QCOMPARE(statusOf(db(), QStringLiteral("1")), QStringLiteral("1"));
    QVERIFY(!RequiredMiddleName);
    QVERIFY(RequiredEntryExtra[28]);
    // A successful save closes this window, unlike the label window, which stays open.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
}

// A null password means that the prompt is not expected, so none is queued. With No the run ends
// at the question; with a wrong password it ends at the refusal.
void tst_entrysettingswindows::saveStopsWithoutWriting_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("No to the question") << ui::Answer::No << QString() << QStringList{Text::ConfirmSave};
    QTest::newRow("a wrong password") << ui::Answer::Yes << QStringLiteral("wrong")
                                      << QStringList{Text::ConfirmSave, modAdmitPatient::InvalidPasswordText};
}

void tst_entrysettingswindows::saveStopsWithoutWriting()
{
    QFETCH(ui::Answer, answer);
    QFETCH(QString, password);
    QFETCH(QStringList, said);
    entrysettings::CreateReqEntryTable(db());
    Load_RegistrationReqEntries();
    frmReqEntrySettings2 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("3"), 0);
    boxes().answers = {answer};
    if (!password.isNull())
        passwordWillBe(password);
    press(&w, "cmdSave");
    QCOMPARE(boxes().texts(), said);
    QCOMPARE(statusOf(db(), QStringLiteral("3")), QStringLiteral("1"));
    // The switches were loaded with middle name on and must still say so: a save that stops may
    // change neither the table nor the running program.
    QVERIFY(RequiredMiddleName);
    QVERIFY(w.isVisible());                                  // still open
    QCOMPARE(gridStatus(&w, QStringLiteral("3")), QStringLiteral("0")); // with the clerk's change
}

void tst_entrysettingswindows::setDefaultRewritesTheTableAndReloads()
{
    entrysettings::CreateReqEntryTable(db());
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = 0 WHERE EntryID IN ('3', '12')"));
    // Entry 40 is not among the 28 defaults. It makes the grid open with 28 + 1 = 29 rows, and its
    // absence afterwards shows that the reset replaces the table's content and does not merely
    // switch the known entries back.
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES "
                                  "('40', 'Extra', 1)"));
    Load_RegistrationReqEntries();
    QVERIFY(!RequiredMiddleName);
    frmReqEntrySettings2 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(gridOf(&w)->rowCount(), 29);
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdReset");
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmReset, Text::ResetDone}));
    QCOMPARE(boxes().shown.back().icon, ui::Icon::None);
    QCOMPARE(gridOf(&w)->rowCount(), 28);
    QCOMPARE(gridStatus(&w, QStringLiteral("3")), QStringLiteral("1"));
    QVERIFY(showsTick(&w, QStringLiteral("12")));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings")).toInt(), 28);
    QVERIFY(RequiredMiddleName); // the program's switches follow at once
    QVERIFY(RequiredGuarantor);
    // The window stays open after a reset and shows the rewritten rows.
    QVERIFY(w.isVisible());
}

// A table that refuses one of the statuses: the "Application Error" box, nothing written, and the
// window stays open with the clerk's choices.
void tst_entrysettingswindows::failedSaveIsReportedAndKeepsTheWindow()
{
    // The replacement table starts empty and refuses status 0 for entry 20. Opening the window
    // fills it with the defaults, which pass the check because entry 20 starts at 1.
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmReqEntrySettings"));
    db::exec(db(), QStringLiteral("CREATE TABLE Patient_Data.tbAdmReqEntrySettings (EntryID VARCHAR(10), Entry "
                                  "VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 1, CHECK (EntryID <> '20' OR Status = 1))"));
    frmReqEntrySettings2 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Entry 3 is a change the table accepts, entry 20 one that it refuses. If the rows were
    // written without a common transaction, entry 3 could stay stored as 0; the later check for
    // "1" rules that out.
    clickCell(&w, QStringLiteral("3"), 0);
    clickCell(&w, QStringLiteral("20"), 0);
    // Comes after the window has filled the table, so that there are rows to load and the switch
    // for middle name is on before the failing save.
    Load_RegistrationReqEntries();
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdSave");
    // The question and the error box, with no success message between or after them.
    QCOMPARE(boxes().shown.size(), size_t(2));
    QCOMPARE(boxes().shown.back().title, QStringLiteral("Application Error"));
    QVERIFY(boxes().shown.back().text.contains(QStringLiteral("frmReqEntrySettings2.cmdSave_Click")));
    QCOMPARE(statusOf(db(), QStringLiteral("3")), QStringLiteral("1"));
    QVERIFY(RequiredMiddleName);
    QVERIFY(w.isVisible());
    QCOMPARE(gridStatus(&w, QStringLiteral("3")), QStringLiteral("0"));
    // No transaction may be left open after the failure, or later work on this connection would
    // run inside it.
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// Another administrator saves while this window is open: this window's Save writes all its rows.
void tst_entrysettingswindows::anotherWorkstationsSaveInBetweenIsOverwrittenWhole()
{
    // Last save wins. This grid was read while entries 20 and 21 were 1; the other workstation
    // then stores 0 for both, and this window's Save puts them back to 1 together with its own
    // change to entry 3. Nothing is merged and no conflict is reported.
    entrysettings::CreateReqEntryTable(db());
    frmReqEntrySettings2 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("3"), 0);
    auto other = m_db->openAnother();
    db::exec(other->database(),
             QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = 0 WHERE EntryID IN ('20', '21')"));
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdSave");
    // Read through the other connection, which sees the new values only once the save has been
    // committed.
    QCOMPARE(statusOf(other->database(), QStringLiteral("3")), QStringLiteral("0"));
    QCOMPARE(statusOf(other->database(), QStringLiteral("20")), QStringLiteral("1"));
    QCOMPARE(statusOf(other->database(), QStringLiteral("21")), QStringLiteral("1"));
}

// In this grid column 1 is the entry's code, column 2 the caption in use and column 3 the original
// one. The sex row's original caption ends in three blanks, which the comparison includes.
void tst_entrysettingswindows::labelWindowListsTheSeededRows()
{
    frmLabelEntrySettings w;
    QCOMPARE(w.windowTitle(), Text::LabelEntryCaption);
    QTableWidget* g = gridOf(&w);
    QCOMPARE(g->rowCount(), 15);
    QCOMPARE(g->item(rowOf(&w, QStringLiteral("5")), 2)->text(), QStringLiteral("Birth"));
    QCOMPARE(g->item(rowOf(&w, QStringLiteral("6")), 3)->text(), QStringLiteral("Sex   "));
    // isHidden() and not isVisible(): the window itself is not shown here, so isVisible() would be
    // false for any child and prove nothing.
    QVERIFY(w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"))->isHidden());
}

// The clerk opens row 4, then clicks row 9 and saves: the text goes to row 4, the row opened.
void tst_entrysettingswindows::labelSaveWritesTheRowOpened()
{
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("4"), 2, true);
    auto* frame = w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"));
    QVERIFY(frame->isVisible());
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtOriginal"))->text(), QStringLiteral("Title"));
    auto* toUse = w.findChild<QLineEdit*>(QStringLiteral("txtToUse"));
    QCOMPARE(toUse->text(), QStringLiteral("Title"));
    toUse->setText(QStringLiteral("Salutation"));
    // A single click moves the current row without opening it, so the current row and the row
    // being edited now differ.
    clickCell(&w, QStringLiteral("9"), 2);
    // Makes sure that the selection really moved; otherwise a save that wrongly followed the
    // current row would pass unnoticed.
    QCOMPARE(gridOf(&w)->currentRow(), rowOf(&w, QStringLiteral("9")));
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdSave");
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmSave, Text::Saved}));
    QCOMPARE(captionOf(db(), QStringLiteral("4")), QStringLiteral("Salutation"));
    QCOMPARE(captionOf(db(), QStringLiteral("9")), QStringLiteral("Town/Province"));
    QCOMPARE(gridOf(&w)->item(rowOf(&w, QStringLiteral("4")), 2)->text(), QStringLiteral("Salutation"));
    // The program's own caption is reloaded by the save, not just the table and the grid.
    QCOMPARE(LabelTitle, QStringLiteral("Salutation"));
    QVERIFY(frame->isHidden());
    QVERIFY(w.isVisible());
}

// The limit is 300 characters, and for the sex row 300 - 3 = 297, as its three blanks take room
// too: 298 letters would need 301.
void tst_entrysettingswindows::labelPastTheTableIsRefusedAtTheBox_data()
{
    QTest::addColumn<QString>("entryId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: saved exactly
    // One character outside the basic plane takes two UTF-16 units in a QString, so 300 of them
    // have a size() of 600. The case passes only if the limit counts characters and not units.
    const QString astral = QString::fromUcs4(U"\U0001D400");
    QTest::newRow("300 letters") << "4" << QString(300, u'A') << QString();
    QTest::newRow("300 letters outside the basic plane") << "4" << astral.repeated(300) << QString();
    QTest::newRow("301 letters") << "4" << QString(301, u'A')
                                 << "In Use holds at most 300 characters; this text has 301.";
    QTest::newRow("500 letters") << "4" << QString(500, u'A')
                                 << "In Use holds at most 300 characters; this text has 500.";
    // The sex row's caption is stored with three blanks after it.
    QTest::newRow("the sex row: 298 letters") << "6" << QString(298, u'A')
                                              << "In Use holds at most 297 characters; this text has 298.";
}

// A caption the table cannot hold is never cut nor saved with the success message: the save refuses it
// at the "In Use:" box, which shows why, and the frame stays open with the clerk's text. A paste past
// the limit is not taken at all.
void tst_entrysettingswindows::labelPastTheTableIsRefusedAtTheBox()
{
    QFETCH(QString, entryId);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    entrysettings::CreateLabelEntryTable(db());
    // With the original caption stored without its blanks, the row must still be held to 297
    // characters.
    if (entryId == u"6")
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET Entry = 'Sex' WHERE EntryID = '6'"));
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Taken before anything is typed, to compare with both the box after a refused paste and the
    // table after a refused save.
    const QString before = captionOf(db(), entryId);
    clickCell(&w, entryId, 2, true);
    auto* toUse = w.findChild<QLineEdit*>(QStringLiteral("txtToUse"));
    toUse->selectAll();
    toUse->insert(text); // as a paste
    QCOMPARE(toUse->text(), refusal.isEmpty() ? text : before);
    // The refused paste already leaves a note on the box, before any save is tried.
    QCOMPARE(toUse->property("limitNote").toString().isEmpty(), refusal.isEmpty());
    // setText() puts in what the paste could not, so that the text too long for the table gets as
    // far as Save and the second check is tested on its own.
    toUse->setText(text); // as the program puts it in
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdSave");
    if (refusal.isEmpty()) {
        QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmSave, Text::Saved}));
        QCOMPARE(captionOf(db(), entryId), text);
        // A successful save ends here; the checks below describe the refused one.
        return;
    }
    // The question still comes first; the refusal then takes the place of the success message.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmSave, refusal}));
    QCOMPARE(toUse->property("limitNote").toString(), refusal);
    QCOMPARE(toUse->text(), text);
    QVERIFY(w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"))->isVisible());
    QCOMPARE(captionOf(db(), entryId), before);
}

// The three answers differ in two ways: whether the caption is written and whether the window
// reads the table again. Yes does both, No only reads again, and a wrong password does neither.
void tst_entrysettingswindows::labelSaveByEnterAndAnswers_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("frameOpen");
    QTest::newRow("Yes: written") << ui::Answer::Yes << kPassword << "Purok"
                                  << QStringList{Text::ConfirmSave, Text::Saved} << false;
    QTest::newRow("No: not written, still read again") << ui::Answer::No << QString() << "Barangay"
                                                       << QStringList{Text::ConfirmSave} << true;
    QTest::newRow("a wrong password: not written") << ui::Answer::Yes << "wrong" << "Barangay"
                                                   << QStringList{Text::ConfirmSave, modAdmitPatient::InvalidPasswordText} << true;
}

void tst_entrysettingswindows::labelSaveByEnterAndAnswers()
{
    QFETCH(ui::Answer, answer);
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(QStringList, said);
    QFETCH(bool, frameOpen);
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("8"), 1, true);
    auto* toUse = w.findChild<QLineEdit*>(QStringLiteral("txtToUse"));
    toUse->setText(QStringLiteral("Purok"));
    // Meanwhile another workstation renames row 11: the grid and the captions are read again either way.
    db::exec(m_db->openAnother()->database(),
             QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = 'Nation' WHERE EntryID = '11'"));
    boxes().answers = {answer};
    if (!password.isNull())
        passwordWillBe(password);
    // Return in the text box must do the same as the Save button.
    QTest::keyClick(toUse, Qt::Key_Return);
    QCOMPARE(boxes().texts(), said);
    QCOMPARE(captionOf(db(), QStringLiteral("8")), stored);
    QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"))->isVisible(), frameOpen);
    // Row 11 tells whether the table was read again: "Nation" can only come from the other
    // workstation's change. After a wrong password the grid keeps "Country", and the global
    // caption stays empty because this test has not loaded the captions before.
    const bool readAgain = password != u"wrong";
    QCOMPARE(gridOf(&w)->item(rowOf(&w, QStringLiteral("11")), 2)->text(),
             readAgain ? QStringLiteral("Nation") : QStringLiteral("Country"));
    QCOMPARE(LabelCountry, readAgain ? QStringLiteral("Nation") : QString());
}

// Cancel drops the typed text without a question or any other box, and the stored caption stays.
void tst_entrysettingswindows::labelCancelHidesTheFrame()
{
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(&w, QStringLiteral("8"), 2, true);
    w.findChild<QLineEdit*>(QStringLiteral("txtToUse"))->setText(QStringLiteral("Purok"));
    press(&w, "cmdCancelx");
    QVERIFY(w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"))->isHidden());
    QCOMPARE(captionOf(db(), QStringLiteral("8")), QStringLiteral("Barangay"));
    QVERIFY(boxes().shown.empty());
}

// The edit frame takes room from the grid; the row opened near the grid's foot is scrolled into sight.
void tst_entrysettingswindows::labelRowOpenedStaysInSight()
{
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget* g = gridOf(&w);
    int last = 0; // the lowest row whole in sight before the frame opens
    // Rows run from top to bottom, so the last one that lies wholly inside the viewport is kept.
    // Its position is the one most at risk when the frame shrinks the grid.
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->viewport()->rect().contains(g->visualItemRect(g->item(r, 1))))
            last = r;
    clickCell(&w, g->item(last, 1)->text(), 2, true);
    QVERIFY(w.findChild<QGroupBox*>(QStringLiteral("Frame_Menu"))->isVisible());
    // The rectangle is computed afresh, since both the viewport's size and the scroll position may
    // have changed.
    QVERIFY(g->viewport()->rect().contains(g->visualItemRect(g->item(last, 1))));
}

// Runs the reset twice on a changed caption, first answered No and then Yes, to show that the
// question alone changes nothing.
void tst_entrysettingswindows::labelSetDefault()
{
    entrysettings::CreateLabelEntryTable(db());
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = 'Purok' WHERE EntryID = '8'"));
    Load_RegistrationLabelEntries();
    QCOMPARE(LabelBarangay, QStringLiteral("Purok"));
    frmLabelEntrySettings w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    boxes().answers = {ui::Answer::No};
    press(&w, "cmdReset");
    QCOMPARE(captionOf(db(), QStringLiteral("8")), QStringLiteral("Purok"));
    boxes().answers = {ui::Answer::Yes};
    passwordWillBe(kPassword);
    press(&w, "cmdReset");
    // The list runs over both presses: the question from the refused one, then the question and
    // the success message from the second.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmReset, Text::ConfirmReset, Text::ResetDone}));
    QCOMPARE(captionOf(db(), QStringLiteral("8")), QStringLiteral("Barangay"));
    QCOMPARE(gridOf(&w)->item(rowOf(&w, QStringLiteral("8")), 2)->text(), QStringLiteral("Barangay"));
    QCOMPARE(LabelBarangay, QStringLiteral("Barangay"));
    QVERIFY(db::tableExists(db(), kLabelTable));
}

void tst_entrysettingswindows::openAdmissionFormTakesTheNewSettings()
{
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('S', 'SINGLE'), ('M', 'MARRIED')"));
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    // Answers any code search with no result, so that opening the form cannot stop at a search.
    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    frmAdmitPatient::resetState();
    entrysettings::CreateReqEntryTable(db());
    // The switches must be loaded before the form opens, because the colour noted below is meant
    // to be that of a required entry.
    Load_RegistrationReqEntries();
    m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA")));
    QVERIFY(m_form);
    // The label's index does not follow the entry's code in a fixed way: middle name is entry 3 at
    // index 2, but Barangay is entry 8 at index 8.
    QLabel* middleName = m_form->Lable1[2];
    QLabel* barangay = m_form->Lable1[8];
    const QColor required = middleName->palette().color(QPalette::WindowText);
    QCOMPARE(barangay->text(), QStringLiteral("Barangay"));
    // Drops any box from opening the form, so that the final list holds only those of the three
    // saves.
    boxes().shown.clear();
    {
        frmReqEntrySettings2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickCell(&w, QStringLiteral("3"), 0);
        boxes().answers = {ui::Answer::Yes};
        passwordWillBe(kPassword);
        press(&w, "cmdSave");
    }
    // The colour is compared with the one noted earlier, on the same label of the form that stayed
    // open throughout.
    QVERIFY(middleName->palette().color(QPalette::WindowText) != required);
    {
        frmLabelEntrySettings w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickCell(&w, QStringLiteral("8"), 2, true);
        w.findChild<QLineEdit*>(QStringLiteral("txtToUse"))->setText(QStringLiteral("Purok"));
        boxes().answers = {ui::Answer::Yes};
        passwordWillBe(kPassword);
        press(&w, "cmdSave");
    }
    QCOMPARE(barangay->text(), QStringLiteral("Purok"));
    // Emptied again: the form puts its own caption back at once.
    {
        frmLabelEntrySettings w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickCell(&w, QStringLiteral("8"), 2, true);
        w.findChild<QLineEdit*>(QStringLiteral("txtToUse"))->clear();
        boxes().answers = {ui::Answer::Yes};
        passwordWillBe(kPassword);
        press(&w, "cmdSave");
    }
    // An empty and a null QString compare equal, so this holds whether the table stores an empty
    // text or NULL.
    QCOMPARE(captionOf(db(), QStringLiteral("8")), QString());
    QCOMPARE(barangay->text(), QStringLiteral("Barangay"));
    // Three saves with two texts each: the question, then the success message.
    QCOMPARE(boxes().texts(), (QStringList{Text::ConfirmSave, Text::Saved, Text::ConfirmSave, Text::Saved,
                                           Text::ConfirmSave, Text::Saved}));
}

void tst_entrysettingswindows::maintenanceItemsAskThePasswordFirst_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    QTest::newRow("required entries") << "mnuAdmFillUpRequirement" << "frmReqEntrySettings2" << kPassword << true;
    QTest::newRow("required entries, wrong password") << "mnuAdmFillUpRequirement" << "frmReqEntrySettings2" << "x" << false;
    QTest::newRow("field labels") << "mnuLabelEntrySettings" << "frmLabelEntrySettings" << kPassword << true;
    QTest::newRow("field labels, password box cancelled") << "mnuLabelEntrySettings" << "frmLabelEntrySettings"
                                                          << QString() << false;
}

// Replaces the window's opener by a counter that builds no window, so the case tests only whether
// the menu item gets past the password.
void tst_entrysettingswindows::maintenanceItemsAskThePasswordFirst()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    int opened = 0;
    ui::registerOpener(window, [&opened] {
        ++opened;
        return static_cast<QWidget*>(nullptr);
    });
    QVERIFY(frmMainNew::IsCommandBuilt(item));
    // The main window is opened with the clerk whom init gave the settings right; without an
    // enabled menu item, trigger() would do nothing.
    std::unique_ptr<frmMainNew> main(openMainWindow(*m_db, kClerk, kPassword));
    auto* action = main->findChild<QAction*>(item);
    QVERIFY(action && action->isEnabled());
    // Boxes from opening the main window must not count against the menu item.
    boxes().shown.clear();
    if (!password.isNull())
        passwordWillBe(password);
    action->trigger();
    QCOMPARE(opened, opens ? 1 : 0);
    // A cancelled prompt ends with the same message as a wrong password.
    QCOMPARE(boxes().texts(), opens ? QStringList() : QStringList{modAdmitPatient::InvalidPasswordText});
}

QTEST_MAIN(tst_entrysettingswindows)
#include "tst_entrysettingswindows.moc"
