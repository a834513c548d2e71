// The class library's windows: the patient search (typing, the list of matches, picking a patient
// or going on with a new one, leaving it), the patient-problem window of an admission, the browse
// window over the room-transfer log and the CF4 entry window; and the saves of the problem and CF4
// windows refusing a patient the clerk may not see whole, or a text the database cannot keep.
#include "ClerkPaste.h"
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/qt/frmBrowse.h"
#include "platform/classlib/qt/frmCF4Entries.h"
#include "platform/classlib/qt/frmPatientProblems.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {
// Types the text key by key, letters beyond ASCII (ñ) included.
void type(QWidget* w, const QString& text)
{
    // Goes one UTF-16 unit at a time. For ASCII, keyClick works out the key code from the char it
    // is given. For ñ no such key code is at hand, so the event is sent as Key_unknown and carries
    // the letter as its text, which is what a line edit inserts.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

// Each test function runs between its own init and cleanup, so each starts from the same seeded
// hospital in a database of its own and may change rows or rename tables freely. The windows are
// driven through their child widgets, looked up by object name, and what they say in message boxes
// is read back from m_boxes.
class tst_classlibwindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void typedNamesListTheMatches();
    void typedBirthDateNarrowsOrIsRefused_data();
    void typedBirthDateNarrowsOrIsRefused();
    void listFollowsTheTypingAfterAPause();
    void pickingAPatientOnFile();
    void newPatient_data();
    void newPatient();
    void buttonsFollowWhatIsAllowed();
    void leavingChoosesNothing();
    void searchPatientShowsTheRegisteredWindow();
    void problemsWindowWithoutAnAdmission();
    void problemsWindowAddsRemovesAndMarks();
    void problemsWindowOnlyShowsInInquiryMode();
    void problemChangesRefuseAPatientTheClerkMayNotSee_data();
    void problemChangesRefuseAPatientTheClerkMayNotSee();
    void browseWindowListsAPeriod();
    void browseWindowStandsOverItsCaller();
    void cf4WindowShowsTheMembershipAndSaves();
    void cf4WindowWithoutAnAdmission();
    void cf4BoxesTakeWhatTheirColumnsKeep_data();
    void cf4BoxesTakeWhatTheirColumnsKeep();
    void cf4WindowShowsWhereFromAndTheAdmissionsComplaint_data();
    void cf4WindowShowsWhereFromAndTheAdmissionsComplaint();
    void cf4SaveRefusesAPatientTheClerkMayNotSee_data();
    void cf4SaveRefusesAPatientTheClerkMayNotSee();

private:
    // Goes through m_db at each call, so it may be used only between init, which makes the
    // database, and cleanup, which drops it.
    QSqlDatabase db() const { return m_db->db(); }
    // By default both ways out of the search are open: a patient on file and a new one.
    // buttonsFollowWhatIsAllowed closes one at a time.
    classlib::PatientSearchRequest request(bool allowNew = true, bool allowRegistered = true) const
    {
        return {allowNew, allowRegistered, db()};
    }
    // Looks below the window by object name and by type together. A renamed widget, or one of
    // another class, gives null, and the callers use the pointer unchecked, so a change of a name
    // in a window has to be followed here.
    template <typename T> static T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    static QStringList column(QTableWidget* grid, int c);
    // The clerks of the confidentiality checks, without and with View Patient Info.
    void seedClerks();
    // Another workstation marks the admission confidential, as the window stands open.
    void markConfidentialElsewhere();
    // An empty mode lets the window change the problems; "I" is the inquiry mode, which shows them
    // read-only. The clerk is 1001 unless a test puts another into userID, as the confidentiality
    // test does.
    classlib::PatientProblemsRequest problems(const QString& mode = {}) const
    {
        return {QStringLiteral("000101"), m_idNum, mode, false, db(), QStringLiteral("1001")};
    }

    // Made first in init and dropped last in cleanup, as the seeding and the windows' requests
    // take their connection from it.
    std::unique_ptr<TestDb> m_db;
    // Stands in for the message boxes while a test runs: the texts shown are collected for the
    // test to compare, and a question takes its reply from the answers queued beforehand, so no
    // box waits for a person.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // The admission of patient 000101 to room 208, as seed::admit returned it. The problem, CF4
    // and room-transfer rows of the tests hang on this number.
    QString m_idNum;
};

void tst_classlibwindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Has to come before the first seed call, since db() reads m_db.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::hospital(db());
    // Room 208 is put on file before the admission below that names it.
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    // Three patients chosen to be told apart: two share the last name DELA CRUZ and differ in
    // first name, birth date and sex, so a name search gives two rows and a birth date one; the
    // third has an Ñ in the name. Only 000101 is admitted.
    seed::patient(db(), {.lastName = "PEÑA",
                         .firstName = "FRANCISCO",
                         .middleName = "DELOS SANTOS",
                         .birthDate = QDate(1977, 2, 21),
                         .hospNum = "000107"});
    seed::patient(db(), {.lastName = "DELA CRUZ",
                         .firstName = "JUAN",
                         .middleName = "SANTOS",
                         .birthDate = QDate(1980, 1, 15),
                         .hospNum = "000101"});
    seed::patient(db(), {.lastName = "DELA CRUZ",
                         .firstName = "MARIA",
                         .birthDate = QDate(1990, 5, 5),
                         .sex = "F",
                         .hospNum = "000102"});
    m_idNum = seed::admit(db(), QStringLiteral("000101"), QStringLiteral("208"),
                          {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
}

void tst_classlibwindows::cleanup()
{
    // The window hooks and the clock override are static, so they outlive the test that set them.
    // Emptying them here keeps a window registered by one test, or its fixed date, from reaching
    // the next; the call does no harm in tests that registered nothing.
    classlib::clsPatientSearch::setSearchWindow({});
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    classlib::clsProgram::setBrowseWindow({});
    classlib::clsCF4::setEntryWindow({});
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

// A cell without an item counts as an empty text, so the list has one entry for each row and can
// be compared whole with the expected column.
QStringList tst_classlibwindows::column(QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

void tst_classlibwindows::typedNamesListTheMatches()
{
    // The window is never shown here: the keys and clicks are sent straight to its widgets. Where
    // a test depends on focus or on visibility, it shows the window first.
    frmPatientSearch w(request());
    auto* last = child<QLineEdit>(&w, "txtLastName");
    auto* grid = child<QTableWidget>(&w, "grdPatients");
    QTest::keyClicks(last, QStringLiteral("dela cruz"));
    QCOMPARE(last->text(), QStringLiteral("DELA CRUZ")); // upper-cased as typed
    // Enter searches at once, so the list can be checked on the next line without waiting for the
    // pause that listFollowsTheTypingAfterAPause covers.
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(column(grid, 0), (QStringList{"000101", "000102"}));
    QCOMPARE(grid->horizontalHeaderItem(6)->text(), QStringLiteral("Last Admission"));
    QCOMPARE(column(grid, 4), (QStringList{"01/15/1980", "05/05/1990"}));
    // 000101 was admitted on 12/01/2026 in init and has not left, hence "(confined)"; 000102 has
    // no admission and shows an empty cell.
    QCOMPARE(column(grid, 6), (QStringList{"12/01/2026  (confined)", ""}));
    QCOMPARE(child<QLabel>(&w, "lblFound")->text(), QStringLiteral("2 patient(s) on file match."));
    // A birth date narrows the list.
    QTest::keyClicks(child<QDateEdit>(&w, "dtpBirthDate"), QStringLiteral("05051990"));
    // Last name and birth date both have to match: of the two DELA CRUZ, 05/05/1990 leaves 000102.
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(column(grid, 0), QStringList{"000102"});
    // Ñ typed in small letters; a character a name does not take turns the box light red.
    last->clear();
    type(last, QStringLiteral("peña"));
    QCOMPARE(last->text(), QStringLiteral("PEÑA"));
    QVERIFY(last->styleSheet().isEmpty());
    // The birth date emptied as the clerk does: all of it selected and deleted.
    QTest::keyClick(child<QDateEdit>(&w, "dtpBirthDate"), Qt::Key_A, Qt::ControlModifier);
    // The date has to go before the next search: with 05/05/1990 still in the box, PEÑA, born
    // 02/21/1977, would not be listed.
    QTest::keyClick(child<QDateEdit>(&w, "dtpBirthDate"), Qt::Key_Backspace);
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(column(grid, 0), QStringList{"000107"});
    // The box now holds "PEÑA1". The digit is marked by colour but not taken out, and the search
    // still runs with it: it finds nobody and says so in the label under the list, not in a
    // message box.
    QTest::keyClicks(last, QStringLiteral("1"));
    QVERIFY(last->styleSheet().contains(QStringLiteral("#FFC0C0")));
    child<QPushButton>(&w, "cmdSearch")->click();
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(child<QLabel>(&w, "lblFound")->text(), QStringLiteral("No patient on file matches."));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_classlibwindows::typedBirthDateNarrowsOrIsRefused_data()
{
    QTest::addColumn<QString>("typed");     // into the birth date box, then Enter there
    QTest::addColumn<QStringList>("listed"); // the hospital numbers listed
    QTest::addColumn<QString>("message");   // the refusal, naming the box; empty: none
    // The %1 takes the text exactly as the clerk typed it, so the expected message of each refused
    // row is built from the same string that is typed.
    const QString notWhole = QStringLiteral("Birth Date: \"%1\" is not a whole date.\nType it as mm/dd/yyyy.");
    QTest::newRow("with its slashes") << "05/05/1990" << QStringList{"000102"} << "";
    QTest::newRow("digits only") << "05051990" << QStringList{"000102"} << "";
    QTest::newRow("one-digit month and day") << "5/5/1990" << QStringList{"000102"} << "";
    QTest::newRow("another day") << "01/15/1980" << QStringList{"000101"} << "";
    QTest::newRow("left empty: the names alone") << "" << QStringList{"000101", "000102"} << "";
    // A year of two digits is refused rather than completed to a century. This row and the two
    // below also expect an empty list: a refused date does not fall back to a search by the name
    // alone, which would have listed two patients.
    QTest::newRow("two-digit year") << "5/5/90" << QStringList{} << notWhole.arg(QStringLiteral("5/5/90"));
    QTest::newRow("no such day") << "02/30/1990" << QStringList{} << notWhole.arg(QStringLiteral("02/30/1990"));
    QTest::newRow("month and day only") << "05/05" << QStringList{} << notWhole.arg(QStringLiteral("05/05"));
}

void tst_classlibwindows::typedBirthDateNarrowsOrIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    frmPatientSearch w(request());
    w.show();
    // A widget reports hasFocus only in the active window, so the window is shown and made active
    // before the focus check further down can hold.
    QApplication::setActiveWindow(&w);
    QTest::keyClicks(child<QLineEdit>(&w, "txtLastName"), QStringLiteral("DELA CRUZ"));
    auto* birth = child<QDateEdit>(&w, "dtpBirthDate");
    birth->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(birth, typed);
    QTest::keyClick(birth, Qt::Key_Return);
    QCOMPARE(column(child<QTableWidget>(&w, "grdPatients"), 0), listed);
    // Compares the whole list of boxes, so an accepted date must pass without any message and a
    // refused one must give exactly one.
    QCOMPARE(m_boxes->boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        // The text stays as typed, to mend, and the cursor is in the box.
        QCOMPARE(birth->text(), typed);
        QVERIFY(birth->hasFocus());
    }
    // Enter in the date box searches and goes no further: even when a single patient is listed,
    // nobody is picked by it.
    QVERIFY(!w.Choice().has_value());
}

void tst_classlibwindows::listFollowsTheTypingAfterAPause()
{
    frmPatientSearch w(request());
    auto* grid = child<QTableWidget>(&w, "grdPatients");
    QTest::keyClicks(child<QLineEdit>(&w, "txtLastName"), QStringLiteral("DELA"));
    // The keys are sent without going back to the event loop, so the delayed search has had no
    // chance to run yet.
    QCOMPARE(grid->rowCount(), 0); // not at every key
    // QTRY_COMPARE keeps the event loop running until the value is right or its time is up, which
    // lets the delayed search happen. No Enter and no Search button are involved. "DELA" is the
    // beginning of both DELA CRUZ names, hence two rows.
    QTRY_COMPARE(grid->rowCount(), 2);
}

void tst_classlibwindows::pickingAPatientOnFile()
{
    frmPatientSearch w(request());
    QTest::keyClicks(child<QLineEdit>(&w, "txtLastName"), QStringLiteral("DELA"));
    child<QPushButton>(&w, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&w, "grdPatients");
    // Rows count from 0, and the list stands as 000101, 000102, so row 1 is MARIA. The column does
    // not matter: the whole row is the patient.
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    // The choice is filled from the row picked, not from what was typed: "DELA" was typed and the
    // full last name comes back, along with the first name, birth date and sex.
    QVERIFY(w.Choice().has_value());
    const classlib::PatientSearchChoice c = *w.Choice();
    QVERIFY(!c.newPatient);
    QCOMPARE(c.hospNum, QStringLiteral("000102"));
    QCOMPARE(c.lastName, QStringLiteral("DELA CRUZ"));
    QCOMPARE(c.firstName, QStringLiteral("MARIA"));
    QCOMPARE(c.birthDate, QDate(1990, 5, 5));
    QCOMPARE(c.sex, QStringLiteral("F"));
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void tst_classlibwindows::newPatient_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("birthDate"); // digits typed into the date box
    // The number is also the end of the radio button's object name: 1 ticks optSex_1. With -1
    // neither is touched.
    QTest::addColumn<int>("sex");           // the option ticked: 0 M, 1 F, -1 none
    QTest::addColumn<QString>("message");   // empty: the window closes with the new patient
    QTest::addColumn<QDate>("born");
    QTest::newRow("every entry") << "reyes"
                                 << "ana"
                                 << "02032001" << 1 << "" << QDate(2001, 2, 3);
    // Last and first name are enough for a new patient. A birth date left empty comes back as a
    // null QDate, and a sex left unticked as an empty string.
    QTest::newRow("names only") << "REYES"
                                << "ANA"
                                << "" << -1 << "" << QDate();
    QTest::newRow("no first name") << "REYES"
                                   << ""
                                   << "" << 0 << "Type the new patient's last name and first name." << QDate();
    // A last name of one blank counts as none, so the check has to look at the trimmed text.
    QTest::newRow("no last name") << " "
                                  << "ANA"
                                  << "" << 0 << "Type the new patient's last name and first name." << QDate();
    QTest::newRow("no such day") << "REYES"
                                 << "ANA"
                                 << "02302001" << 0
                                 << "Birth Date: \"02302001\" is not a whole date.\nType it as mm/dd/yyyy." << QDate();
    // Four digits fill month and day but no year. An empty date passes, a begun one has to be
    // finished: "0203" is refused where "" is not.
    QTest::newRow("half a date") << "REYES"
                                 << "ANA"
                                 << "0203" << 0 << "Birth Date: \"0203\" is not a whole date.\nType it as mm/dd/yyyy."
                                 << QDate();
    QTest::newRow("slashes typed") << "REYES"
                                   << "ANA"
                                   << "2/3/2001" << -1 << "" << QDate(2001, 2, 3);
}

void tst_classlibwindows::newPatient()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, birthDate);
    QFETCH(int, sex);
    QFETCH(QString, message);
    QFETCH(QDate, born);
    frmPatientSearch w(request());
    QTest::keyClicks(child<QLineEdit>(&w, "txtLastName"), lastName);
    QTest::keyClicks(child<QLineEdit>(&w, "txtFirstName"), firstName);
    QTest::keyClicks(child<QDateEdit>(&w, "dtpBirthDate"), birthDate);
    if (sex >= 0)
        w.findChild<QRadioButton*>(QStringLiteral("optSex_%1").arg(sex))->setChecked(true);
    child<QPushButton>(&w, "cmdNewPatient")->click();
    // A refused row ends here: the message is the one box shown and no choice has been made, so
    // the fields of a choice below must not be read.
    if (!message.isEmpty()) {
        QCOMPARE(m_boxes->boxes.texts(), QStringList{message});
        QVERIFY(!w.Choice().has_value());
        return;
    }
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(w.Choice().has_value());
    const classlib::PatientSearchChoice c = *w.Choice();
    QVERIFY(c.newPatient);
    // A new patient has no hospital number in the choice; newPatient is what tells the caller
    // which kind of answer it got.
    QVERIFY(c.hospNum.isEmpty());
    QCOMPARE(c.lastName, QStringLiteral("REYES"));
    QCOMPARE(c.firstName, QStringLiteral("ANA"));
    QCOMPARE(c.birthDate, born);
    // The rows that tick M (0) all end in a refusal above, so a row reaching this line has either
    // F ticked or nothing, and nothing gives an empty sex.
    QCOMPARE(c.sex, sex == 1 ? QStringLiteral("F") : QString());
}

void tst_classlibwindows::buttonsFollowWhatIsAllowed()
{
    frmPatientSearch onlyNew(request(true, false));
    // isVisibleTo tells whether the button would be seen if its window were, so it works on a
    // window that is never shown; isVisible would be false for both buttons here.
    QVERIFY(!child<QPushButton>(&onlyNew, "cmdSelect")->isVisibleTo(&onlyNew));
    QVERIFY(child<QPushButton>(&onlyNew, "cmdNewPatient")->isVisibleTo(&onlyNew));
    QTest::keyClicks(child<QLineEdit>(&onlyNew, "txtLastName"), QStringLiteral("DELA"));
    child<QPushButton>(&onlyNew, "cmdSearch")->click();
    auto* grid = child<QTableWidget>(&onlyNew, "grdPatients");
    // With patients on file not allowed, the matches are still listed, so the clerk can see that
    // the name is already there. Enter on the list then chooses nobody, just as the Select button
    // is hidden.
    QCOMPARE(grid->rowCount(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!onlyNew.Choice().has_value());

    frmPatientSearch onlyKnown(request(false, true));
    QVERIFY(!child<QPushButton>(&onlyKnown, "cmdNewPatient")->isVisibleTo(&onlyKnown));
    auto* select = child<QPushButton>(&onlyKnown, "cmdSelect");
    QVERIFY(select->isVisibleTo(&onlyKnown));
    QVERIFY(!select->isEnabled()); // nothing listed yet
    // "PE" matches PEÑA alone. The test sets no current row before it clicks Select, so the search
    // itself has to leave the first match ready to be taken.
    QTest::keyClicks(child<QLineEdit>(&onlyKnown, "txtLastName"), QStringLiteral("PE"));
    child<QPushButton>(&onlyKnown, "cmdSearch")->click();
    QVERIFY(select->isEnabled());
    select->click();
    QCOMPARE(onlyKnown.Choice()->hospNum, QStringLiteral("000107"));
}

void tst_classlibwindows::leavingChoosesNothing()
{
    frmPatientSearch cancelled(request());
    QTest::keyClicks(child<QLineEdit>(&cancelled, "txtLastName"), QStringLiteral("DELA"));
    child<QPushButton>(&cancelled, "cmdSearch")->click();
    child<QPushButton>(&cancelled, "cmdCancel")->click();
    QVERIFY(!cancelled.Choice().has_value());
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));

    // Shown first, unlike the cancelled one: on a window never shown, the check that Escape hides
    // it would hold whatever the key did.
    frmPatientSearch escaped(request());
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QVERIFY(!escaped.Choice().has_value());
}

void tst_classlibwindows::searchPatientShowsTheRegisteredWindow()
{
    frmPatientSearch::registerAsSearchWindow();
    // The library gets a function that hands out the database rather than the database itself. The
    // lambda takes a copy of the connection member, so it does not depend on this test object.
    classlib::TAVRENClasses lib([c = m_db->connection] { return c->database(); });
    bool seen = false;
    // SearchPatient does not return while its window is open. The timer is therefore set before
    // the call and fires inside the window's own event loop, where the lambda plays the clerk; its
    // click on Select closes the window and lets SearchPatient go on.
    QTimer::singleShot(0, this, [&] {
        auto* w = qobject_cast<frmPatientSearch*>(QApplication::activeModalWidget());
        QVERIFY(w);
        seen = true;
        type(child<QLineEdit>(w, "txtLastName"), QStringLiteral("PEÑA"));
        QTest::keyClick(child<QLineEdit>(w, "txtLastName"), Qt::Key_Return);
        child<QPushButton>(w, "cmdSelect")->click();
    });
    lib.clsPatientSearch.AllowNewPat = true;
    lib.clsPatientSearch.AllowReg = true;
    lib.clsPatientSearch.SearchPatient();
    // A QVERIFY that fails inside the lambda leaves only the lambda. This flag shows that the
    // window did open and was worked on.
    QVERIFY(seen);
    QVERIFY(!lib.clsPatientSearch.selNewPatient);
    QCOMPARE(lib.clsPatientSearch.selHospNum, QStringLiteral("000107"));
    QCOMPARE(lib.clsPatientSearch.selLastName, QStringLiteral("PEÑA"));
    QCOMPARE(lib.clsPatientSearch.selFirstName, QStringLiteral("FRANCISCO"));
    // Here the birth date is a text as mm/dd/yyyy, where the window's own choice holds a QDate.
    QCOMPARE(lib.clsPatientSearch.selBirthDate, QStringLiteral("02/21/1977"));
}

void tst_classlibwindows::problemsWindowWithoutAnAdmission()
{
    frmPatientProblems::registerAsProblemsWindow();
    classlib::TAVRENClasses lib([c = m_db->connection] { return c->database(); });
    // An empty admission number stops PatientProblems at its message. The window is registered
    // above, so its absence comes from that check and not from a missing window.
    lib.SetPatient(QString(), QString(), QString(), false);
    lib.PatientProblems();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"No patient selected"});
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_classlibwindows::problemsWindowAddsRemovesAndMarks()
{
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    seed::problemCode(db(), QStringLiteral("DM2"), QStringLiteral("TYPE 2 DIABETES MELLITUS"));
    // Stored before the window is built, so it must be listed from the start, not ticked for a
    // separate claim.
    seed::patientProblem(db(), m_idNum, QStringLiteral("DM2"));
    frmPatientProblems w(problems());
    QCOMPARE(child<QLabel>(&w, "lblPatient")->text(), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    QCOMPARE(child<QLabel>(&w, "lblIDNum")->text(), m_idNum);
    auto* grid = child<QTableWidget>(&w, "grdProblems");
    QCOMPARE(column(grid, 1), QStringList{"TYPE 2 DIABETES MELLITUS"});
    QCOMPARE(grid->item(0, 2)->checkState(), Qt::Unchecked);

    auto* list = child<QComboBox>(&w, "cboProblem");
    QCOMPARE(list->count(), 2);
    // The items carry the problem code as their data, so the choice is found by "CAP" and does not
    // depend on the order of the list or on its wording.
    list->setCurrentIndex(list->findData(QStringLiteral("CAP")));
    child<QCheckBox>(&w, "chkSeparateClaim")->setChecked(true);
    child<QPushButton>(&w, "cmdAdd")->click();
    QCOMPARE(column(grid, 0), (QStringList{"DM2", "CAP"}));
    QCOMPARE(grid->item(1, 2)->checkState(), Qt::Checked);
    // A problem added clears the choice, so a second click on Add cannot add it again; it gives
    // the message about choosing one instead.
    QCOMPARE(list->currentIndex(), -1);
    // The same problem twice, and nothing chosen.
    list->setCurrentIndex(list->findData(QStringLiteral("DM2")));
    child<QPushButton>(&w, "cmdAdd")->click();
    QCOMPARE(list->currentIndex(), list->findData(QStringLiteral("DM2"))); // kept for another choice
    list->setCurrentIndex(-1);
    child<QPushButton>(&w, "cmdAdd")->click();
    // Both refusals in the order of the clicks: first DM2, already listed, then no choice at all.
    // Neither adds a row.
    QCOMPARE(m_boxes->boxes.texts(),
             (QStringList{"The problem is already listed for this admission.", "Choose a problem from the list."}));
    QCOMPARE(grid->rowCount(), 2);

    // Ticking the box is written at once.
    grid->item(0, 2)->setCheckState(Qt::Checked);
    // Both rows count: CAP was added with the box ticked, and DM2 was ticked in the grid just
    // above. The count is read from the table because the grid alone would not show that the tick
    // was written without a Save.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT COUNT(*) FROM Station.tbPatientProblem "
                                       "WHERE IDNum = ? AND AllowSeparateClaim = 1"),
                        {m_idNum})
                 .toInt(),
             2);

    // Removing asks first; No keeps the problem.
    m_boxes->boxes.shown.clear();
    grid->setCurrentCell(1, 1);
    // The replies are used in order, one for each question: the first click on Remove gets No and
    // leaves two rows, the second gets Yes and removes CAP.
    m_boxes->boxes.answers = {ui::Answer::No, ui::Answer::Yes};
    child<QPushButton>(&w, "cmdRemove")->click();
    QCOMPARE(grid->rowCount(), 2);
    grid->setCurrentCell(1, 1);
    child<QPushButton>(&w, "cmdRemove")->click();
    QCOMPARE(m_boxes->boxes.texts().last(),
             QStringLiteral("Remove the problem \"COMMUNITY-ACQUIRED PNEUMONIA\" from this admission?"));
    QCOMPARE(column(grid, 0), QStringList{"DM2"});
    // The row has to be gone from the database too, not just from the grid.
    QCOMPARE(classlib::ReadPatientProblems(db(), m_idNum).size(), 1);
}

void tst_classlibwindows::problemsWindowOnlyShowsInInquiryMode()
{
    seed::patientProblem(db(), m_idNum, QStringLiteral("DM2"), true);
    frmPatientProblems w(problems(QStringLiteral("I")));
    auto* grid = child<QTableWidget>(&w, "grdProblems");
    QCOMPARE(grid->rowCount(), 1);
    // The tick is still shown in inquiry mode, but without this flag the clerk cannot change it.
    // As a tick is written at once, disabling the buttons alone would leave one change open.
    QVERIFY(!(grid->item(0, 2)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!child<QWidget>(&w, "fraAdd")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "cmdRemove")->isEnabled());
}

void tst_classlibwindows::seedClerks()
{
    // The two clerks differ in the 8 alone, so a different outcome between them comes from that
    // one right.
    seed::clerk(db(), QStringLiteral("1002"), QStringLiteral("ward2026"), {.rights = "|1|3"});
    seed::clerk(db(), QStringLiteral("1003"), QStringLiteral("ward2026"), {.rights = "|1|3|8"});
}

void tst_classlibwindows::markConfidentialElsewhere()
{
    // A connection of its own, as a second workstation would have. The commit is what makes the
    // mark visible to the connection of the open window; without it the update would be undone
    // with the transaction and the clerk would not be refused.
    auto other = m_db->openAnother();
    db::Transaction tx(other->database());
    db::exec(other->database(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?"),
             {m_idNum});
    tx.commit();
}

void tst_classlibwindows::problemChangesRefuseAPatientTheClerkMayNotSee_data()
{
    QTest::addColumn<QString>("change"); // add, remove, claim (the separate claim ticked)
    QTest::addColumn<QString>("clerk");  // the clerk the window was opened for
    QTest::addColumn<bool>("refused");
    // Three changes by two clerks give six rows; the same change is refused to 1002 and written
    // for 1003.
    for (const char* change : {"add", "remove", "claim"}) {
        QTest::addRow("%s, no View Patient Info: refused", change) << change << "1002" << true;
        QTest::addRow("%s, View Patient Info: written", change) << change << "1003" << false;
    }
}

// The window stands open on a patient another workstation then marks confidential: each change is
// refused, as the window's opening would be now, to a clerk without View Patient Info, before it asks
// or writes anything; the grid shows what is stored.
void tst_classlibwindows::problemChangesRefuseAPatientTheClerkMayNotSee()
{
    QFETCH(QString, change);
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    seedClerks();
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    seed::problemCode(db(), QStringLiteral("DM2"), QStringLiteral("TYPE 2 DIABETES MELLITUS"));
    seed::patientProblem(db(), m_idNum, QStringLiteral("DM2"));
    classlib::PatientProblemsRequest r = problems();
    r.userID = clerk;
    // The window is built before the mark is set. The order is the point of the test: at opening
    // the patient was open to both clerks, so a refusal can come only from a check made again at
    // the change.
    frmPatientProblems w(r);
    auto* grid = child<QTableWidget>(&w, "grdProblems");
    QCOMPARE(grid->rowCount(), 1);
    markConfidentialElsewhere();
    // Two counts, because one would miss a change: from 1 problem and 0 ticks, adding makes the
    // first count 2, removing makes it 0, and ticking leaves it at 1 and makes the second count 1.
    const auto stored = [this] {
        return QStringList{
            QString::number(count(db(), QStringLiteral("SELECT COUNT(*) FROM Station.tbPatientProblem WHERE IDNum = ?"),
                                  {m_idNum})),
            QString::number(count(db(),
                                  QStringLiteral("SELECT COUNT(*) FROM Station.tbPatientProblem WHERE IDNum = ? "
                                                 "AND AllowSeparateClaim = 1"),
                                  {m_idNum}))};
    };
    const QStringList before = stored();
    // Used by the removal of the allowed clerk. For the refused one it stays unused, since the
    // refusal comes before the question.
    m_boxes->boxes.answers = {ui::Answer::Yes}; // "Remove the problem ... from this admission?"
    if (change == u"add") {
        auto* list = child<QComboBox>(&w, "cboProblem");
        list->setCurrentIndex(list->findData(QStringLiteral("CAP")));
        QTest::mouseClick(child<QPushButton>(&w, "cmdAdd"), Qt::LeftButton);
    } else if (change == u"remove") {
        grid->setCurrentCell(0, 1);
        QTest::mouseClick(child<QPushButton>(&w, "cmdRemove"), Qt::LeftButton);
    } else {
        grid->item(0, 2)->setCheckState(Qt::Checked);
    }
    // The tick is changed through the grid's item, and work put off until that change is over
    // needs a turn of the event loop before the boxes and the grid are compared.
    QCoreApplication::processEvents(); // the grid's own change has ended

    if (refused) {
        // Exactly one box: had the removal asked its question first, that text would be in the
        // list as well.
        QCOMPARE(m_boxes->boxes.texts(), QStringList{confidential::NoPermissionText});
        QCOMPARE(stored(), before);
        QCOMPARE(grid->rowCount(), 1);
        // The refused tick was already set in the grid by the test, so the window has to take it
        // back to what is stored.
        QCOMPARE(grid->item(0, 2)->checkState(), Qt::Unchecked);
    } else {
        QVERIFY(!m_boxes->boxes.texts().contains(confidential::NoPermissionText));
        // Checks that something was written, not what; the counts, joined by a slash, are printed
        // if it fails.
        QVERIFY2(stored() != before, qPrintable(stored().join(u'/')));
    }
}

// ---------------------------------------------------------------- browse

namespace {
// The request both browse tests use. Without a parent the window stands alone;
// browseWindowStandsOverItsCaller passes its caller.
classlib::BrowseRequest roomTransferLog(const QSqlDatabase& db, QObject* parent = nullptr)
{
    classlib::BrowseRequest r;
    r.table = QStringLiteral("tbAdmRoomTransfer");
    r.databaseName = QStringLiteral("PATIENT_DATA");
    r.windowTitle = QStringLiteral("Room Transfer Log");
    r.fieldList = QStringLiteral("[IDNum],[OldRoomID],[NewRoomID],[TransferDate],[OldRoomRate]");
    r.dateFilterField = QStringLiteral("TransferDate");
    r.fieldNameID = QStringLiteral("IDNum");
    r.fieldNameDesc = QStringLiteral("OldRoomID");
    r.useOnlyBrowseFields = true;
    r.parentWindow = parent;
    r.db = db;
    return r;
}
} // namespace

void tst_classlibwindows::browseWindowListsAPeriod()
{
    // The date is fixed so that the starting period is known: 30 days back from 12/13/2026 is
    // 11/13/2026. The override has to be in place before the window is built, as the window sets
    // its dates then.
    db::setClockOverride([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); });
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    // One transfer on each side of the starting period: 12/12/2026 is in it, 11/02/2026 is before
    // 11/13/2026 and appears once the From date is moved to 11/01/2026.
    seed::roomTransfer(db(), m_idNum,
                       {.oldRoom = "212",
                        .newRoom = "208",
                        .transferDate = QDateTime(QDate(2026, 12, 12), QTime(15, 30)),
                        .oldRoomRate = 900});
    seed::roomTransfer(
        db(), m_idNum,
        {.oldRoom = "208", .newRoom = "212", .transferDate = QDateTime(QDate(2026, 11, 2), QTime(8, 0))});
    frmBrowse w(roomTransferLog(db()));
    QCOMPARE(w.windowTitle(), QStringLiteral("Room Transfer Log"));
    // The last 30 days of the server's calendar.
    QCOMPARE(child<QDateEdit>(&w, "dtpFrom")->date(), QDate(2026, 11, 13));
    QCOMPARE(child<QDateEdit>(&w, "dtpTo")->date(), QDate(2026, 12, 13));
    auto* grid = child<QTableWidget>(&w, "grdBrowse");
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("IDNum"));
    QCOMPARE(column(grid, 1), QStringList{"212"});
    QCOMPARE(column(grid, 3), QStringList{"12/12/2026 3:30 PM"});
    QCOMPARE(column(grid, 4), QStringList{"900.00"});
    QCOMPARE(child<QLabel>(&w, "lblCount")->text(), QStringLiteral("Records: 1"));
    // A wider period, newest first; Find narrows it to the old room typed.
    child<QDateEdit>(&w, "dtpFrom")->setDate(QDate(2026, 11, 1));
    // Setting the date is enough to list again; no button is pressed.
    QCOMPARE(column(grid, 1), (QStringList{"212", "208"}));
    auto* find = child<QLineEdit>(&w, "txtSearch");
    QVERIFY(find->isEnabled());
    find->setText(QStringLiteral("208"));
    QTest::keyClick(find, Qt::Key_Return);
    // The transfer of 12/12/2026 went to room 208 and is not listed: Find looks at the field named
    // in fieldNameDesc, the old room, and not at the new one.
    QCOMPARE(column(grid, 1), QStringList{"208"});
    QVERIFY(m_boxes->boxes.shown.empty());
    // A failure is shown and leaves the list empty.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmRoomTransfer RENAME TO tbAdmRoomTransferAway"));
    QVERIFY(!w.LoadRows());
    // The table gets its name back before the results are compared, because a failing QCOMPARE
    // leaves the function at once.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmRoomTransferAway RENAME TO tbAdmRoomTransfer"));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    // The row found before the failure must not stay in the grid, where it would pass for the
    // result of the failed reading.
    QCOMPARE(grid->rowCount(), 0);
}

void tst_classlibwindows::browseWindowStandsOverItsCaller()
{
    frmBrowse::registerAsBrowseWindow();
    QWidget caller;
    classlib::TAVRENClasses lib([c = m_db->connection] { return c->database(); });
    classlib::clsBrowse& b = lib.Tvrn.PROGRAM.browse;
    b.Init();
    const classlib::BrowseRequest r = roomTransferLog(db(), &caller);
    b.PropTable = r.table;
    b.PropDatabaseName = r.databaseName;
    b.PropWindowTitle = r.windowTitle;
    b.PropFieldList = r.fieldList;
    b.PropDateFilterField = r.dateFilterField;
    // The one property not copied from the request: the caller becomes the parent of the browse
    // window, which is how the test finds it below.
    b.PropParentWindow = &caller;
    b.PropFieldNameID = r.fieldNameID;
    b.PropFieldNameDesc = r.fieldNameDesc;
    b.PropFormUseOnlyBrowseFields = true;
    lib.Tvrn.PROGRAM.newbrowse();
    // newbrowse returns with the window still open, so no timer is needed as for the modal
    // windows. Finding it among the caller's children also shows that the parent was passed on.
    auto* shown = caller.findChild<frmBrowse*>();
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(!shown->isModal()); // the main window stays usable
    // A QPointer turns null when its object is destroyed. The deletion comes through the event
    // loop after close, so QTRY_VERIFY waits for it; the plain pointer must not be used from here
    // on.
    QPointer<frmBrowse> gone(shown);
    shown->close(); // it goes with its closing
    QTRY_VERIFY(!gone);
}

// ---------------------------------------------------------------- CF4 entries

void tst_classlibwindows::cf4WindowShowsTheMembershipAndSaves()
{
    seed::philHealthMember(db(), m_idNum, {.phicNum = "19-000965737-1"});
    // Two sections are made empty on purpose and the others keep the seed's text, so the window
    // has exactly these two to name as still to enter.
    seed::cf4(db(), m_idNum, {.physicalExamination = "", .courseInTheWard = ""});
    classlib::CF4EntryRequest r;
    r.idNum = m_idNum;
    r.stationID = QStringLiteral("Quorvande");
    r.title = QStringLiteral("CF4 Entries");
    r.employeeCode = QStringLiteral("1002");
    r.member = classlib::ReadMemberData(db(), m_idNum);
    r.db = db();
    frmCF4Entries w(r);
    QCOMPARE(w.windowTitle(), QStringLiteral("CF4 Entries"));
    QCOMPARE(child<QLabel>(&w, "lblPatient")->text(), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    QCOMPARE(child<QLabel>(&w, "lblIDNum")->text(), m_idNum);
    QCOMPARE(child<QLabel>(&w, "lblPHICNum")->text(), QStringLiteral("19-000965737-1"));
    QCOMPARE(child<QLabel>(&w, "lblMemberType")->text(), QStringLiteral("MEMBER"));
    QCOMPARE(child<QLabel>(&w, "lblStation")->text(), QStringLiteral("Quorvande"));
    QCOMPARE(child<QPlainTextEdit>(&w, "txtChiefComplaint")->toPlainText(),
             QStringLiteral("FEVER AND COUGH FOR 3 DAYS"));
    QCOMPARE(child<QLabel>(&w, "lblMissing")->text(),
             QStringLiteral("Still to enter: Physical Examination on Admission, Course in the Ward."));
    child<QPlainTextEdit>(&w, "txtPhysicalExam")->setPlainText(QStringLiteral("CRACKLES, RIGHT BASE"));
    child<QPlainTextEdit>(&w, "txtCourseInTheWard")->setPlainText(QStringLiteral("IMPROVED ON ANTIBIOTICS"));
    child<QPushButton>(&w, "cmdSave")->click();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"CF4 entries saved."});
    QVERIFY(child<QLabel>(&w, "lblMissing")->text().isEmpty());
    // Read again from the database, so the check does not rest on what the window holds. The
    // encoder stored is the employee code of the request.
    const std::optional<classlib::CF4Record> saved = classlib::ReadCF4(db(), m_idNum);
    QVERIFY(saved);
    QCOMPARE(saved->courseInTheWard, QStringLiteral("IMPROVED ON ANTIBIOTICS"));
    QCOMPARE(saved->encodedBy, QStringLiteral("1002"));
    QVERIFY(classlib::MissingCF4Sections(saved).isEmpty());
    // A save that fails is shown, and what was typed stays.
    m_boxes->boxes.shown.clear();
    db::exec(db(), QStringLiteral("ALTER TABLE MEDICARE.tbCF4 RENAME TO tbCF4Away"));
    child<QPlainTextEdit>(&w, "txtCourseInTheWard")->setPlainText(QStringLiteral("DISCHARGED IMPROVED"));
    // Called directly rather than by a click, to get its result: false when the save failed.
    QVERIFY(!w.cmdSave_Click());
    db::exec(db(), QStringLiteral("ALTER TABLE MEDICARE.tbCF4Away RENAME TO tbCF4"));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(child<QPlainTextEdit>(&w, "txtCourseInTheWard")->toPlainText(), QStringLiteral("DISCHARGED IMPROVED"));
}

void tst_classlibwindows::cf4BoxesTakeWhatTheirColumnsKeep_data()
{
    // The object name of the box the text goes into. The expected message begins with that
    // section's caption, which is how the clerk learns which box is meant.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("loaded"); // the text is the program's, not a paste
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message"); // the one box the Save shows
    const QString unstorable = QStringLiteral(" holds a character that cannot be stored.");
    // The character is appended as a QChar because a NUL inside a plain literal would end the text
    // there. The paste itself is taken by the box; the refusal comes with Save.
    QTest::newRow("a NUL pasted") << "txtPhysicalExam" << false << QStringLiteral("CRACKLES") + QChar(0)
                                  << "Physical Examination on Admission" + unstorable;
    QTest::newRow("U+FFFF pasted") << "txtCourseInTheWard" << false << QStringLiteral("IMPROVED") + QChar(0xFFFF)
                                   << "Course in the Ward" + unstorable;
    QTest::newRow("U+FFFE pasted") << "txtHistory" << false << QChar(0xFFFE) + QStringLiteral("COUGH")
                                   << "History of Present Illness" + unstorable;
    // Not taken by the box, which says so beside it: the Save keeps what the box holds.
    QTest::newRow("10,000 characters pasted")
        << "txtChiefComplaint" << false << QString(10000, u'C') << "CF4 entries saved.";
    // A text put in by the program is not held to the limit of typing, so 501 characters stay in
    // the box in full and Save has to catch the one too many.
    QTest::newRow("a complaint longer than its column, as read")
        << "txtChiefComplaint" << true << QString(501, u'C')
        << "Chief Complaint holds at most 500 characters; this text has 501.";
}

// Each box of the CF4 takes, typed or pasted, at most what its column keeps and says so beside it; the
// Save refuses a text the database cannot keep as it is at its box, by the section's caption, before
// anything is written, on either engine.
void tst_classlibwindows::cf4BoxesTakeWhatTheirColumnsKeep()
{
    QFETCH(QString, box);
    QFETCH(bool, loaded);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    seed::cf4(db(), m_idNum, {.physicalExamination = "", .courseInTheWard = ""});
    const std::optional<classlib::CF4Record> before = classlib::ReadCF4(db(), m_idNum);
    QVERIFY(before);
    classlib::CF4EntryRequest r;
    r.idNum = m_idNum;
    r.stationID = QStringLiteral("Quorvande");
    r.employeeCode = QStringLiteral("1002");
    r.db = db();
    frmCF4Entries w(r);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* text = child<QPlainTextEdit>(&w, qPrintable(box));
    // What the box held before the paste. A paste that is refused must leave this text, not an
    // empty or a shortened one.
    const QString kept = text->toPlainText();
    if (loaded)
        text->setPlainText(entered);
    else
        pasteOver(text, entered);
    // Of the rows, the 10,000 characters pasted are the one text not taken. The other pastes have
    // fewer than ten characters, and the 501 are set by the program.
    const bool taken = entered.size() <= 2000 || loaded;
    QCOMPARE(text->toPlainText(), taken ? entered : kept);
    QCOMPARE(text->property("limitNote").toString(),
             taken ? QString()
                   : QStringLiteral("This box takes at most 500 characters; what was typed or pasted was not taken."));

    child<QPushButton>(&w, "cmdSave")->click();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{message});
    const std::optional<classlib::CF4Record> after = classlib::ReadCF4(db(), m_idNum);
    QVERIFY(after);
    // Each section names its field by a pointer to member, so the loop compares all the sections
    // of the record before and after. Nothing may differ in any row: a refused Save writes
    // nothing, and the one that goes through saves the unchanged text.
    for (const classlib::CF4Section& s : classlib::CF4Sections())
        QCOMPARE((*after).*(s.text), (*before).*(s.text));
    // After a refused Save the same message stands beside the box as well as in the message box.
    if (message != u"CF4 entries saved.")
        QCOMPARE(text->property("limitNote").toString(), message);
}

void tst_classlibwindows::cf4WindowWithoutAnAdmission()
{
    frmCF4Entries::registerAsEntryWindow();
    classlib::TAVRENClasses lib([c = m_db->connection] { return c->database(); });
    // Two blanks count as no admission, so the number has to be trimmed before it is tested.
    lib.clsCF4.IdNum = QStringLiteral("  ");
    lib.clsCF4.showEntry();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"No patient selected"});
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_classlibwindows::cf4WindowShowsWhereFromAndTheAdmissionsComplaint_data()
{
    // Null and empty are two different cases here: QString() means no CF4 row at all,
    // QStringLiteral("") a row whose complaint is empty. That is why the test asks isNull and not
    // isEmpty before seeding.
    QTest::addColumn<QString>("cf4Complaint"); // null: no CF4 yet
    QTest::addColumn<QString>("shown");
    QTest::newRow("no CF4: the admission's complaint, kept by Save")
        << QString() << QStringLiteral("DIFFICULTY OF BREATHING SINCE THIS MORNING");
    QTest::newRow("a CF4 without a complaint: the admission's")
        << QStringLiteral("") << QStringLiteral("DIFFICULTY OF BREATHING SINCE THIS MORNING");
    QTest::newRow("the CF4's own complaint stays")
        << QStringLiteral("CHEST PAIN") << QStringLiteral("CHEST PAIN");
}

// Opened as the main window and the admission form's save open it (the program's station name
// passed on), the window says where it was opened from, and its Chief Complaint is the one typed on
// the admission form until the CF4 holds its own.
void tst_classlibwindows::cf4WindowShowsWhereFromAndTheAdmissionsComplaint()
{
    QFETCH(QString, cf4Complaint);
    QFETCH(QString, shown);
    // The complaint of the admission form is kept in the patient history, apart from the CF4, so
    // the test can give the two different texts and see which one is shown.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint) "
                            "VALUES (?, ?, ?)"),
             {m_idNum, QStringLiteral("PNEUMONIA"), QStringLiteral("DIFFICULTY OF BREATHING SINCE THIS MORNING")});
    if (!cf4Complaint.isNull())
        seed::cf4(db(), m_idNum, {.chiefComplaint = cf4Complaint});
    frmCF4Entries::registerAsEntryWindow();
    classlib::TAVRENClasses lib([c = m_db->connection] { return c->database(); });
    lib.clsCF4.IdNum = m_idNum;
    lib.clsCF4.StationID = QStringLiteral("Quorvande");
    lib.clsCF4.Title = QStringLiteral("CF4 Entries");
    lib.clsCF4.employeecode = QStringLiteral("1002");
    bool seen = false;
    // As with the patient search, showEntry returns only when its window closes, so the clerk's
    // part is set up before the call.
    QTimer::singleShot(0, this, [&] {
        auto* w = qobject_cast<frmCF4Entries*>(QApplication::activeModalWidget());
        QVERIFY(w);
        seen = true;
        QCOMPARE(child<QLabel>(w, "lblStationCaption")->text(), QStringLiteral("From:"));
        QCOMPARE(child<QLabel>(w, "lblStation")->text(), QStringLiteral("Quorvande"));
        QCOMPARE(child<QPlainTextEdit>(w, "txtChiefComplaint")->toPlainText(), shown);
        // Save leaves the window open; the click on Close is what lets showEntry return.
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    });
    lib.clsCF4.showEntry();
    QVERIFY(seen);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"CF4 entries saved."});
    const std::optional<classlib::CF4Record> saved = classlib::ReadCF4(db(), m_idNum);
    QVERIFY(saved);
    // The complaint shown is also the one stored, so a text taken over from the admission becomes
    // the CF4's own with the first Save, even if the clerk changed nothing.
    QCOMPARE(saved->chiefComplaint, shown);
    QCOMPARE(saved->stationID, QStringLiteral("Quorvande"));
}

void tst_classlibwindows::cf4SaveRefusesAPatientTheClerkMayNotSee_data()
{
    QTest::addColumn<QString>("clerk"); // the clerk the window was opened for
    QTest::addColumn<bool>("refused");
    QTest::newRow("no View Patient Info: refused, what was typed stays") << "1002" << true;
    QTest::newRow("View Patient Info: saved") << "1003" << false;
}

// The window stands open on a patient another workstation then marks confidential: Save is refused,
// as the window's opening would be now, to a clerk without View Patient Info, and nothing is written.
void tst_classlibwindows::cf4SaveRefusesAPatientTheClerkMayNotSee()
{
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    seedClerks();
    classlib::CF4EntryRequest r;
    r.idNum = m_idNum;
    r.stationID = QStringLiteral("Quorvande");
    r.title = QStringLiteral("CF4 Entries");
    r.employeeCode = clerk;
    r.member = classlib::ReadMemberData(db(), m_idNum);
    r.db = db();
    // Opened while the patient is not yet confidential, then marked: the refusal has to come from
    // a check made at Save.
    frmCF4Entries w(r);
    markConfidentialElsewhere();
    child<QPlainTextEdit>(&w, "txtPhysicalExam")->setPlainText(QStringLiteral("CRACKLES, RIGHT BASE"));
    QTest::mouseClick(child<QPushButton>(&w, "cmdSave"), Qt::LeftButton);

    // No CF4 is seeded in this test, so the count tells by itself whether Save wrote: 0 after a
    // refusal, 1 after a save.
    const int cf4Rows =
        count(db(), QStringLiteral("SELECT COUNT(*) FROM MEDICARE.tbCF4 WHERE IDNum = ?"), {m_idNum});
    if (refused) {
        QCOMPARE(m_boxes->boxes.texts(), QStringList{confidential::NoPermissionText});
        QCOMPARE(cf4Rows, 0);
        // The text stays in the box after the refusal, so nothing the clerk typed is lost.
        QCOMPARE(child<QPlainTextEdit>(&w, "txtPhysicalExam")->toPlainText(), QStringLiteral("CRACKLES, RIGHT BASE"));
    } else {
        QCOMPARE(m_boxes->boxes.texts(), QStringList{"CF4 entries saved."});
        QCOMPARE(cf4Rows, 1);
        QCOMPARE(classlib::ReadCF4(db(), m_idNum)->encodedBy, clerk);
    }
}

// Makes the main function with a QApplication, which the widgets need, and runs the slots in the
// order they are declared. The moc file is included below because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(tst_classlibwindows)
#include "tst_classlibwindows.moc"
