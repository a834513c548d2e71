// The admission form's validation through the window, with a scripted clerk: the required entries and
// the rows that refuse or only warn, the notes in txtValid, the admission date, the three runs (the
// timer never shows a box, runs never interleave, the save always checks the room of a new admission,
// a failed read is reported once and refuses), the accreditation question at the save, the captions
// of the required entries, and the form's civil-status and PhilHealth rules.
#include "PressButton.h"
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "admission/rules/FormLookups.h"
#include "platform/user/clsWenlocke.h"
#include "services/Money.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBlock>
#include <QApplication>
#include <QtTest>

using namespace testsupport;

namespace {

// init() seeds the clerk's account with this password and save() queues the same one for the
// form's password box, so both must go on using this one constant.
const QString kPassword = QStringLiteral("admit2026");
// The fixed "now" of every test, handed to the application through the clock override. The
// expected dates are worked out from it: today is 7 December 2026, and a stay that began three
// days ago began on 4 December.
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));
const QColor kMissing(255, 255, 0); // yellow, as the contacts' missing entries
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Scripted boxes that may answer a box from a hook.
class ClerkBoxes : public ui::ScriptedBoxes {
public:
    // Asked first for each box. An engaged answer settles the box; std::nullopt leaves it to the
    // scripted answers of the base class, so a hook can pick out one box by its text and ignore
    // the rest.
    std::function<std::optional<ui::Answer>(const ui::Box&)> onBox;
    // The hook runs before the box is recorded. A box raised from inside the hook therefore stands
    // earlier in the record than the box that was being answered.
    ui::Answer message(const ui::Box& box) override
    {
        if (onBox)
            if (const std::optional<ui::Answer> a = onBox(box)) {
                // The base class is not called on this path, so the box must be recorded here, or
                // texts() and shown would miss the boxes that a hook answered.
                shown.push_back(box);
                return *a;
            }
        return ScriptedBoxes::message(box);
    }
};

// Switches one required entry by its number. Numbers start at 1 and the table at 0, so entry 5 is
// index 4; entry 28 lives outside the table and is set directly. An entry whose slot holds a null
// pointer is skipped without a word. The number is not range-checked, and 0 would wrap to a huge
// index.
void require(int entry, bool on)
{
    if (entry == 28)
        modAdmitPatient::RequiredEntryExtra[28] = on;
    else if (bool* flag = modAdmitPatient::RequiredEntrySwitches()[size_t(entry - 1)])
        *flag = on;
}

// Base is the palette role for the background of text entries, which is where the validation shows
// a missing entry. Captions are tested through WindowText instead.
QColor baseOf(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets its own database, form
// and script. A test opens the form with openNew() or openEdit(), changes entries through the
// widgets, starts a run (button, timer handler or save) and then judges three outputs: the notes
// read by shown(), the boxes recorded in m_boxes, and the rows in the database. The form's state
// and the modAdmitPatient flags live outside the form, which is why both init() and cleanup()
// reset them.
class tst_validation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void requiredEntries_data();
    void requiredEntries();
    void rows_data();
    void rows();
    void notes();
    void admissionDate_data();
    void admissionDate();
    void roomChangeWithPendingRequest_data();
    void roomChangeWithPendingRequest();
    void timerShowsNoBox_data();
    void timerShowsNoBox();
    void roomOfANewAdmissionAtEverySave_data();
    void roomOfANewAdmissionAtEverySave();
    void recheckKeepsTheClerksBedOption_data();
    void recheckKeepsTheClerksBedOption();
    void runsNeverInterleave();
    void validControlLogsTheControlsText();
    void accreditationAtTheSave_data();
    void accreditationAtTheSave();
    void expiredAccreditationGoesWithItsDoctor();
    void captions_data();
    void captions();
    void civilStatus_data();
    void civilStatus();
    void consumedDays();
    void checkListLineGoesToItsEntry_data();
    void checkListLineGoesToItsEntry();

private:
    // Usable only between init() and cleanup(), while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    // Finds a control of the open form by object name; members of a control array carry their
    // index, as in txtRoom_0. The type must match too, or the result is null. Most callers use the
    // result at once, so the warning is what names the control when a test then crashes on a null
    // pointer.
    template <typename T = QWidget> T* child(const QString& name) const
    {
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    frmAdmitPatient* openNew();
    frmAdmitPatient* openEdit(const QString& room = QStringLiteral("212"));
    // The clerk presses "&Validate"; the answer of that run.
    bool validateByButton();
    // The findings txtValid shows, one per line ("Check:" dropped; none for "All valid").
    QStringList shown() const;
    void save();
    int admissions() const;

    // Rebuilt by init() for every row and released last in cleanup(), because the form has to be
    // unloaded while its database still exists.
    std::unique_ptr<TestDb> m_db;
    // ui::setBoxes() is given the address of this member, so init() assigns a fresh value into it
    // rather than putting another object in its place.
    ClerkBoxes m_boxes;
    // The form can delete itself after a save. QPointer turns null when that happens, so the tests
    // read !m_form as "the form has closed", and child() can tell that there is nothing to search.
    QPointer<frmAdmitPatient> m_form;
    QString m_idNum; // the edited admission
};

// Prepares one row: database, boxes and clock first, then the seeded hospital, then the signed-in
// clerk, and the form's state last. The rooms and doctors seeded here are named by code all over
// the tests, and their details appear in expected texts.
void tst_validation::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Drops the answers, passwords, recorded boxes and hook of the row before. The hook matters
    // most: runsNeverInterleave() installs one that captures its local variables by reference, and
    // it must not outlive that test.
    m_boxes = ClerkBoxes();
    ui::setBoxes(&m_boxes);
    // Settings kept on disk outlive the process, so they are cleared to keep one run of the tests
    // from steering the next.
    QSettings().clear();
    // Without a fixed clock the rows about tomorrow, the 28 days, the expired licence and the days
    // used this year would change their outcome with the day they run on.
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), kPassword, {.rights = "|1|3"});
    // Room 212 is where openEdit() admits its patient, and it has beds to spare. Its station name
    // is part of the refusal text that roomChangeWithPendingRequest_data() and
    // checkListLineGoesToItsEntry_data() expect, so it cannot be changed here alone.
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 2 - SURGICAL WARD"});
    seed::room(db(), QStringLiteral("305"), QStringLiteral("NS3"), QStringLiteral("WRD"), 4);
    // The room of the intensive care rows. Its station NS1 is what rows() expects to find in
    // txtRoom[1] once the button's run has looked the room up.
    seed::room(db(), QStringLiteral("ICU1"), QStringLiteral("NS1"), QStringLiteral("Z"), 2, {.rate = 8000});
    const QDateTime inAYear = kNow.addYears(1);
    // Three doctors cover the accreditation cases: DR001 has nothing to report, DR009 differs by
    // category V, which brings the intensive care warning, and DR005 has an expired PRC date.
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON", .middleName = "CRUZ"});
    seed::doctorRecord(db(), QStringLiteral("DR001"), {.prcExpires = inAYear, .phicExpires = inAYear});
    seed::doctor(db(), QStringLiteral("DR009"), {.lastName = "TOLENTINO", .firstName = "RAFAEL", .middleName = "G"});
    seed::doctorRecord(db(), QStringLiteral("DR009"), {.category = "V", .prcExpires = inAYear, .phicExpires = inAYear});
    seed::doctor(db(), QStringLiteral("DR005"), {.lastName = "SALVADOR", .firstName = "ANTONIO", .middleName = "D"});
    // Only the PRC date is past (5 December 2026); the PHIC date is a year ahead. The expected
    // messages for this doctor therefore speak of the PRC alone.
    seed::doctorRecord(db(), QStringLiteral("DR005"), {.prcExpires = kNow.addDays(-2), .phicExpires = inAYear});
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('S', 'SINGLE'), ('M', 'MARRIED'), ('C', 'CHILD')"));
    // Signing in comes before the next lines because they read the employee code from ActiveUser,
    // and the login row is then looked up by that code.
    signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    modAdmitPatient::LoginSequence = seed::loginRow(db(), modAdmitPatient::UserEmployeeCode);
    // The civil status rows are built around this limit: a Child aged 8 passes, a Child aged 13 is
    // refused, and a SINGLE aged 5 brings a question.
    modAdmitPatient::PediaAgeLimit = 12;
    // Stands in for the code search and always comes back with no choice, so no test waits for
    // somebody to pick a row in a search.
    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    frmAdmitPatient::resetState();
}

// Qt Test calls this after a failed row as well, so it cannot assume that the test got as far as
// closing its form or even opening one.
void tst_validation::cleanup()
{
    // Unloaded first, while the database, the boxes and the clock it may use are still in place.
    // current() is asked rather than m_form, so it also works for a form that the test did not
    // keep.
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // deleteLater() normally waits for an event loop, and none runs between tests. Sending the
    // deferred deletions here destroys the form now, before the database goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    admission::setCodeSearcher({});
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    // The spouse rows of rows() and civilStatus() turn this flag on, and a row that fails early
    // leaves it on.
    modAdmitPatient::RequiredSpouse = false;
    db::setClockOverride(nullptr);
    ui::setBoxes(nullptr);
    m_db.reset();
}

// A new patient's admission with nothing to report: names, birth date and sex from the patient
// search, the plan Self-Pay.
frmAdmitPatient* tst_validation::openNew()
{
    m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                                                                QDate(1990, 5, 1), QStringLiteral("F")));
    if (!m_form)
        return nullptr;
    // The handler is called directly, so the test does not have to wait for the timer to fire.
    m_form->Timer1_Timer();
    // A form without a plan lists "Hospital Plan." at every run, so the plan is chosen here to let
    // the other rows expect an empty list.
    m_form->optHospPlan[0]->setChecked(true);
    m_form->optAdditionalBed[0]->setChecked(true);
    // Boxes shown while opening are not the test's concern. They are dropped so that the counts
    // and indexes in the tests begin with the first box the test itself causes.
    m_boxes.shown.clear();
    return m_form;
}

// An admission in room 212 since three days ago, edited; the stay as the loader would show it.
frmAdmitPatient* tst_validation::openEdit(const QString& room)
{
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    m_idNum = seed::admit(db(), hospNum, room, {.admDate = kNow.addDays(-3)});
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, m_idNum));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    frmAdmitPatient::state().AdmissionRowShown = true;
    m_form->txtRoom[0]->setText(room);
    m_form->optHospPlan[0]->setChecked(true);
    // Date and time are set to those of the stored stay. The rule on moving the date measures from
    // there: 28 days before 4 December is refused and 27 days is accepted.
    m_form->findChild<QDateEdit*>(QStringLiteral("dtpAdmDate"))->setDate(kNow.addDays(-3).date());
    m_form->findChild<QTimeEdit*>(QStringLiteral("txtAdmTime"))->setTime(kNow.time());
    m_boxes.shown.clear();
    return m_form;
}

// Two validations run here, the click and the direct call, so a rule that shows a box shows it
// twice and uses up two scripted answers. Tests that count boxes or script an answer click the
// button themselves.
bool tst_validation::validateByButton()
{
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdValidate")), Qt::LeftButton);
    return m_form->ValidateData(false); // the same run again, for its answer
}

// Turns the text box back into a list that can be compared with the expected findings. Blank lines
// are kept as empty strings, which is why some rows expect an empty entry before "Hospital Plan.".
// A completely empty box gives one empty string, not an empty list.
QStringList tst_validation::shown() const
{
    QStringList lines = child<QPlainTextEdit>(QStringLiteral("txtValid"))->toPlainText().split(QLatin1Char('\n'));
    if (lines == QStringList{QStringLiteral("All valid")})
        return {};
    if (!lines.isEmpty() && lines.first() == u"Check:")
        lines.removeFirst();
    return lines;
}

// Saves as the clerk does, with the password queued before the button is pressed because the box
// comes up during the press. A QVERIFY that fails in here only leaves this helper; the calling
// test carries on to its own checks.
void tst_validation::save()
{
    m_boxes.passwords.push_back(kPassword);
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    // A form that closed itself is only marked for deletion at this point. Sending the deferred
    // deletions makes m_form null before the caller looks at it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compared before and after a save to tell whether an admission was written.
int tst_validation::admissions() const
{
    return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt();
}

// ---------------------------------------------------------------- required entries

void tst_validation::requiredEntries_data()
{
    // Each row is an entry that is one text box or combo box, blank and then filled. Entries 5, 10
    // to 13, 26 and 27 involve options, contacts or several controls and are tested by rows().
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("findings"); // with the control blank
    QTest::newRow("1 last name") << 1 << "txtPatientName_0" << QStringList{"Patient's lastname."};
    QTest::newRow("2 first name") << 2 << "txtPatientName_1" << QStringList{"Patient's firstname."};
    QTest::newRow("3 middle name") << 3 << "txtPatientName_2" << QStringList{"Patient's middle name."};
    QTest::newRow("4 birth date, the blank mask") << 4 << "txtBirthDate" << QStringList{"Patient's birthdate."};
    QTest::newRow("6 civil status") << 6 << "cboCivilStatus" << QStringList{"Patient Civil Status."};
    // A blank nationality is not the Filipino code either, so the type of stay is asked for in the
    // same run and the row expects two findings.
    QTest::newRow("7 town and province") << 7 << "txtZipcode" << QStringList{"Patient zipcode."};
    QTest::newRow("8 nationality, and so the type of stay")
        << 8 << "txtNationality" << QStringList{"Patient nationality.", "Patient type of stay. "};
    QTest::newRow("9 religion") << 9 << "txtReligion" << QStringList{"Patient religion."};
    QTest::newRow("14 patient class") << 14 << "txtPatientClass_0" << QStringList{"Patient PatientClass."};
    QTest::newRow("15 admission type") << 15 << "txtAdmissionType_0" << QStringList{"Patient admission type."};
    QTest::newRow("16 notice of admission") << 16 << "TxtNoticeOfAdmID" << QStringList{"Notice of admission."};
    QTest::newRow("17 room") << 17 << "txtRoom_0" << QStringList{"Patient Room."};
    QTest::newRow("18 service") << 18 << "txtService_0" << QStringList{"Select Service."};
    QTest::newRow("19 attending doctor") << 19 << "txtDoctor_0" << QStringList{"Select Attending doctor."};
    QTest::newRow("20 admitting diagnosis") << 20 << "txtDiagnosis" << QStringList{"Admitting diagnosis."};
    QTest::newRow("21 chief complaint") << 21 << "txtChiefComplaint" << QStringList{"Chiefcomplaint."};
    QTest::newRow("22 precautions") << 22 << "txtPrecautions" << QStringList{"Admission precaution."};
    QTest::newRow("23 admitting impression") << 23 << "txtImpression" << QStringList{"Admitting impression."};
    QTest::newRow("28 mobile number") << 28 << "txtCellNumber" << QStringList{"Mobile Number."};
}

// A required box left blank (or holding only blanks) refuses and turns light yellow; filled, the next
// run finds nothing and paints it white.
void tst_validation::requiredEntries()
{
    QFETCH(int, entry);
    QFETCH(QString, control);
    QFETCH(QStringList, findings);
    QVERIFY(openNew());
    QWidget* box = child(control);
    // Sets the text of whichever of the three kinds of control the row names. Any other kind is
    // left untouched, so a new row with another type of control needs a branch here.
    auto fill = [&](const QString& value) {
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->setText(value);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(box))
            t->setPlainText(value);
        else if (auto* c = qobject_cast<QComboBox*>(box))
            c->setEditText(value);
    };
    // Switched off, a blank box is not looked at.
    fill(QStringLiteral("   "));
    // First with the switch off, which shows that blanks alone are no finding. The switch goes on
    // with the form already open, so the next run passes only if the validation reads the switches
    // at each run.
    QVERIFY(validateByButton());
    QCOMPARE(shown(), QStringList());
    require(entry, true);
    QVERIFY(!validateByButton());
    QCOMPARE(shown(), findings);
    QCOMPARE(baseOf(box), kMissing);
    QVERIFY(frmAdmitPatient::state().RequiredEntryMissing);

    // A room on file for a new admission (the button's run looks it up), a doctor with a role.
    const QMap<QString, QString> filled{
        {"txtBirthDate", "05/01/1990"}, {"txtNationality", "1"}, {"txtRoom_0", "212"}, {"txtDoctor_0", "DR001"}};
    fill(filled.value(control, QStringLiteral("X")));
    // Needed for the row of the attending doctor, since a doctor without a role brings "No Doctor
    // Type 1." instead. The other rows leave the doctor blank and are not affected.
    m_form->cmdDrType[0]->setText(QStringLiteral("Attending"));
    QVERIFY2(validateByButton(), qPrintable(shown().join(u'|')));
    QCOMPARE(shown(), QStringList());
    QCOMPARE(baseOf(box), kWhite);
    QVERIFY(m_boxes.shown.empty());
}

// ---------------------------------------------------------------- the other rows

void tst_validation::rows_data()
{
    // The setup word selects the steps in rows(). Several branches there match only the beginning
    // of the word (company, newborn, role, claimant, seafarer, icu), so a new word that starts
    // like one of these also runs its steps.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<bool>("answer");
    QTest::newRow("5 no sex") << "sex" << QStringList{"Enter patient's sex."} << false;
    QTest::newRow("26 house and barangay") << "house" << QStringList{"Patient House street and  barangay"} << false;
    QTest::newRow("26 the barangay alone will do") << "barangay" << QStringList{} << true;
    QTest::newRow("8 a foreigner without a type of stay")
        << "foreigner" << QStringList{"Patient type of stay. "} << false;
    QTest::newRow("8 a Filipino needs none") << "filipino" << QStringList{} << true;
    // A finding together with the answer true is a warning: the line is listed, yet the validation
    // passes. The plan row and the intensive care row work the same way.
    QTest::newRow("10 the emergency contact only warns")
        << "emergency" << QStringList{"Who to notify incase of emergency."} << true;
    QTest::newRow("spouse") << "spouse" << QStringList{"Spouse."} << false;
    QTest::newRow("11 informant") << "informant" << QStringList{"Patient informant."} << false;
    QTest::newRow("12 guarantor") << "guarantor"
                                  << QStringList{"Patient guarantor or responsible for patient's account."} << false;
    QTest::newRow("13 a company without its account") << "company" << QStringList{"Patient's Account I."} << false;
    QTest::newRow("13 a company account is not required when off") << "company off" << QStringList{} << true;
    // The empty string is the blank line that the validation writes ahead of this finding; the
    // newborn tags have one as well.
    QTest::newRow("no hospital plan only warns") << "no plan" << QStringList{"", "Hospital Plan."} << true;
    QTest::newRow("newborn tags") << "newborn" << QStringList{"", "Tagging of well baby."} << false;
    QTest::newRow("newborn tagged") << "newborn tagged" << QStringList{} << true;
    QTest::newRow("first doctor without a role") << "role 0" << QStringList{"No Doctor Type 1."} << false;
    QTest::newRow("second doctor without a role") << "role 1" << QStringList{"No Doctor Type 2."} << false;
    QTest::newRow("27 no balance billing") << "nbb" << QStringList{"Patient if No Balance Billing."} << false;
    QTest::newRow("transfer without the hospital")
        << "transfer"
        << QStringList{"Cannot save,The patient is transferred from other hospital   Hospital and Reason of Transfer."}
        << false;
    QTest::newRow("claimant without a membership type")
        << "claimant blanks"
        << QStringList{" Admission is tagged as claimant,Enter philhealth number or enter membership type."} << false;
    QTest::newRow("claimant without its kind")
        << "claimant kind" << QStringList{"Patient is a Claimant,  fill if Self or c/o claimant."} << false;
    QTest::newRow("seafarer's entries") << "seafarer" << QStringList{"Seafarer's vessel.", "Seafarer's manning agency."}
                                        << false;
    QTest::newRow("FOC: the seafarer panel is not asked") << "seafarer FOC" << QStringList{} << true;
    QTest::newRow("intensive care with a visiting doctor only warns")
        << "icu visiting" << QStringList{admission::RuleText::IntensiveCareWithVisitingDoctor} << true;
    QTest::newRow("intensive care with a resident") << "icu" << QStringList{} << true;
    QTest::newRow("newborn service skips the clinical entries") << "service 13" << QStringList{} << true;
    // This word is matched by both the sex branch and the house branch of rows(), so one run has
    // two findings and their order can be checked.
    QTest::newRow("two findings in their order")
        << "two" << QStringList{"Enter patient's sex.", "Patient House street and  barangay"} << false;
}

// Applies the steps of the setup word to a form that has nothing to report, so what the run lists
// comes from those steps alone. The checks after the run are shared, with a few extra ones for
// rows that also change a colour or a looked-up value.
void tst_validation::rows()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, findings);
    QFETCH(bool, answer);
    QVERIFY(openNew());
    frmAdmitPatient& f = *m_form;
    auto line = [&](const char* name) { return child<QLineEdit>(QString::fromLatin1(name)); };
    if (setup == u"sex" || setup == u"two") {
        require(5, true);
        // openNew() brings the sex from the patient search, so the options must be cleared before
        // the entry can be missing.
        clearOptions(f.optSex);
    }
    if (setup == u"house" || setup == u"barangay" || setup == u"two") {
        require(26, true);
        // txtPersonal_3 is filled and the house is left blank, which shows that one of the two is
        // enough.
        if (setup == u"barangay")
            line("txtPersonal_3")->setText(QStringLiteral("BRGY. 310"));
    }
    if (setup == u"foreigner" || setup == u"filipino") {
        require(8, true);
        line("txtNationality")->setText(setup == u"foreigner" ? QStringLiteral("2") : QStringLiteral("1"));
    }
    if (setup == u"emergency")
        require(10, true);
    if (setup == u"spouse")
        modAdmitPatient::RequiredSpouse = true;
    if (setup == u"informant")
        require(11, true);
    if (setup == u"guarantor")
        require(12, true);
    if (setup.startsWith(u"company")) {
        // Only the word "company" itself switches the entry on. "company off" leaves the same
        // blank account in place with the switch off and must pass.
        require(13, setup == u"company");
        f.optHospPlan[1]->setChecked(true);
        f.txtAccount[0]->setEnabled(true);
        f.txtAccount[0]->clear();
    }
    if (setup == u"no plan")
        clearOptions(f.optHospPlan);
    if (setup.startsWith(u"newborn")) {
        f.EnableNewBornFrame();
        if (setup == u"newborn tagged")
            f.optNormal[0]->setChecked(true);
    }
    if (setup.startsWith(u"role")) {
        // The last character of the word is the slot, and the finding counts from 1: "role 1"
        // expects "No Doctor Type 2.". In "role 0" the second doctor is blank, and its "..."
        // caption brings no finding because a role is only asked for where there is a doctor.
        const int slot = setup.right(1).toInt();
        f.txtDoctor[0]->setText(QStringLiteral("DR001"));
        f.cmdDrType[0]->setText(slot == 0 ? QStringLiteral("select type...") : QStringLiteral("Attending"));
        f.txtDoctor[1]->setText(slot == 1 ? QStringLiteral("DR009") : QString());
        f.cmdDrType[1]->setText(QStringLiteral("..."));
    }
    if (setup == u"nbb") {
        require(27, true);
        clearOptions(f.optNBB);
    }
    if (setup == u"transfer") {
        child<QCheckBox>(QStringLiteral("chkTransfered"))->setChecked(true);
        // The reason is given and the hospital is not. The finding names both, so one of the two
        // missing is enough to refuse.
        line("txtPersonal_10")->setText(QStringLiteral("NO ICU BED"));
    }
    if (setup.startsWith(u"claimant")) {
        child<QCheckBox>(QStringLiteral("chkMedicareMember"))->setChecked(true);
        // Each claimant row leaves a single gap. "claimant blanks" has a type made of spaces but a
        // kind chosen; "claimant kind" has the type EP but no kind.
        f.txtMedicareType[0]->setText(setup == u"claimant blanks" ? QStringLiteral("   ") : QStringLiteral("EP"));
        if (setup == u"claimant blanks")
            f.optPHIC_MedicareMember[0]->setChecked(true);
        else
            clearOptions(f.optPHIC_MedicareMember);
    }
    if (setup.startsWith(u"seafarer")) {
        modAdmitPatient::SeaFarerEnabled = true;
        // SeaFarerEnabled is on in both rows, so the patient class alone decides whether the
        // vessel and the agency are asked for: PHIC asks, FOC does not.
        f.txtPatientClass[0]->setText(setup == u"seafarer" ? QStringLiteral("PHIC") : QStringLiteral("FOC"));
    }
    if (setup.startsWith(u"icu")) {
        f.txtRoom[0]->setText(QStringLiteral("ICU1"));
        f.txtDoctor[0]->setText(setup == u"icu visiting" ? QStringLiteral("DR009") : QStringLiteral("DR001"));
        f.cmdDrType[0]->setText(QStringLiteral("Attending"));
    }
    if (setup == u"service 13") {
        // The four clinical entries are required and left blank on purpose. The row passes only if
        // service 13 makes the validation leave them out.
        for (int entry : {20, 21, 22, 23})
            require(entry, true);
        f.txtService[0]->setText(QStringLiteral("13"));
    }

    QCOMPARE(validateByButton(), answer);
    QCOMPARE(shown(), findings);
    // All of these rules report through the list, so a box here would mean that a rule interrupts
    // the clerk.
    QCOMPARE(m_boxes.texts(), QStringList());
    if (setup == u"company")
        QCOMPARE(baseOf(f.txtAccount[0]), kMissing);
    if (setup == u"claimant blanks")
        QCOMPARE(baseOf(f.txtMedicareType[0]), kMissing);
    if (setup.startsWith(u"role")) {
        const int slot = setup.right(1).toInt();
        // The missing role is shown on the doctor's box, not on the role button. The colour has to
        // go back to white at the next run once a role is chosen.
        QCOMPARE(baseOf(f.txtDoctor[slot]), kMissing);
        // A role chosen: the next run paints it white.
        f.cmdDrType[slot]->setText(QStringLiteral("Attending"));
        QVERIFY(validateByButton());
        QCOMPARE(baseOf(f.txtDoctor[slot]), kWhite);
    }
    if (setup == u"emergency" || setup == u"informant") {
        // The empty boxes of every contact turn yellow, whatever its switch.
        QCOMPARE(baseOf(child<ctlContact>(QStringLiteral("ctlContactE"))->txtName()), QColor(255, 255, 0));
        QCOMPARE(baseOf(child<ctlContact>(QStringLiteral("ctlContactG"))->txtName()), QColor(255, 255, 0));
    }
    if (setup.startsWith(u"icu")) // the room of a new admission was looked up by the button's run
        QCOMPARE(f.txtRoom[1]->text(), QStringLiteral("NS1"));
    // Row 9: the plan for the save.
    QCOMPARE(frmAdmitPatient::state().IsCompanyPlan, setup.startsWith(u"company"));
}

// "All valid", a second identical run that leaves the box alone, the tool tip, a double-click that
// hides the notes until the next run, and a note put in front until a run replaces the box.
void tst_validation::notes()
{
    QVERIFY(openNew());
    auto* valid = child<QPlainTextEdit>(QStringLiteral("txtValid"));
    QVERIFY(validateByButton());
    QCOMPARE(valid->toPlainText(), QStringLiteral("All valid"));
    QCOMPARE(frmAdmitPatient::state().ValidationList, QStringLiteral("All valid"));
    QCOMPARE(valid->toolTip(), QStringLiteral("All valid"));
    QVERIFY(valid->isVisible());
    // Attached after the first run, so it counts only later changes. validateByButton() runs the
    // validation twice more, and neither may set the text again; setting it would put the cursor
    // back to the start of the box.
    QSignalSpy changes(valid, &QPlainTextEdit::textChanged);
    QVERIFY(validateByButton());
    QCOMPARE(changes.count(), 0);

    // A QPlainTextEdit receives its mouse events through its viewport, so the double-click is sent
    // there and not to the widget.
    QTest::mouseDClick(valid->viewport(), Qt::LeftButton);
    QVERIFY(!valid->isVisible());
    m_form->tmrValidate_Timer();
    QVERIFY(valid->isVisible());

    // The note is put above the current findings but is no finding itself: the next run writes its
    // own list over the whole box.
    m_form->AddInfo(QStringLiteral("Patient has an unpaid account."));
    QCOMPARE(valid->toPlainText(), QStringLiteral("Patient has an unpaid account.\nAll valid"));
    m_form->tmrValidate_Timer();
    QCOMPARE(valid->toPlainText(), QStringLiteral("All valid"));

    require(5, true);
    clearOptions(m_form->optSex);
    QVERIFY(!validateByButton());
    // The list in the state separates lines with a carriage return and a line feed, while the text
    // box gives back line feeds only. That is why this is compared with the raw string and not
    // through shown().
    QCOMPARE(frmAdmitPatient::state().ValidationList, QStringLiteral("Check:\r\nEnter patient's sex."));
    QCOMPARE(valid->toolTip(), QStringLiteral("Check:\r\nEnter patient's sex."));
}

// ---------------------------------------------------------------- the admission date

void tst_validation::admissionDate_data()
{
    // All the findings in this table refuse the validation, so the test takes its expected answer
    // from whether the list is empty.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QDate>("admDate");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QStringList>("findings");
    const QDate today = kNow.date();
    QTest::newRow("tomorrow") << false << today.addDays(1) << "05/01/1990"
                              << QStringList{"Admission must not be later than the current date..."};
    // The birth date is set back to 1970 so that only the 1980 limit is broken; with the 1990
    // birth date of openNew() the birth date rule would apply as well.
    QTest::newRow("before 1980") << false << QDate(1979, 12, 31) << "05/01/1970"
                                 << QStringList{"Invalid admission date..."};
    // 31 December 1969 breaks both rules, and only the birth date line is expected: that rule is
    // settled first, and the date is reported once.
    QTest::newRow("before the birth date, and before 1980")
        << false << QDate(1969, 12, 31) << "05/01/1970"
        << QStringList{"Admission date must not be earlier than the patient's birthdate..."};
    QTest::newRow("no birth date") << false << today << "" << QStringList{};
    // The stored stay began on 4 December, three days before today. Today minus 31 days is 6
    // November, exactly 28 days before it and refused; the next row lands on 7 November, 27 days
    // before it, and passes.
    QTest::newRow("edit moved 28 days earlier")
        << true << today.addDays(-3 - 28) << ""
        << QStringList{"You are trying to update admission date 28day earlier, format date as MM/DD/YYYY"};
    QTest::newRow("edit moved 27 days earlier") << true << today.addDays(-3 - 27) << "" << QStringList{};
}

void tst_validation::admissionDate()
{
    QFETCH(bool, edit);
    QFETCH(QDate, admDate);
    QFETCH(QString, birthDate);
    QFETCH(QStringList, findings);
    QVERIFY(edit ? openEdit() : openNew());
    // Written in every row, also when it is empty, because openNew() brings a birth date of its
    // own.
    child<QLineEdit>(QStringLiteral("txtBirthDate"))->setText(birthDate);
    child<QDateEdit>(QStringLiteral("dtpAdmDate"))->setDate(admDate);
    QCOMPARE(validateByButton(), findings.isEmpty());
    QCOMPARE(shown(), findings);
    // The date picker's own check.
    frmAdmitPatient::state().ValidationList.clear();
    // The answer is the other way round from ValidateData(): here true means that the date has a
    // problem. The list is emptied first so the check does not start from the findings of the run
    // above.
    QCOMPARE(m_form->ValidateAdmDate(), !findings.isEmpty());
}

// ---------------------------------------------------------------- a room change of an edit

void tst_validation::roomChangeWithPendingRequest_data()
{
    // The log book's request: "pending" (status empty), "blanks", "two blanks", "NULL", "served",
    // "X", or "unreadable".
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("roomOnForm");
    QTest::addColumn<QStringList>("findings");
    // The refusal names the nurses' station, taken from the seeding of room 212 in init(). In the
    // unreadable row the station is not known, so the text is built with an empty name.
    const QString refused =
        admission::RuleText::PendingRequestRoomChange(QStringLiteral("NURSE STATION 2 - SURGICAL WARD"));
    QTest::newRow("room changed, request pending") << "pending"
                                                   << "305" << QStringList{refused};
    QTest::newRow("room kept, request pending") << "pending"
                                                << "212" << QStringList{};
    QTest::newRow("room changed, request served") << "served"
                                                  << "305" << QStringList{};
    QTest::newRow("room changed, a status of blanks is pending") << "blanks"
                                                                 << "305" << QStringList{refused};
    QTest::newRow("room changed, a status of two blanks is pending") << "two blanks"
                                                                     << "305" << QStringList{refused};
    QTest::newRow("room changed, a NULL status is not pending") << "NULL"
                                                                << "305" << QStringList{};
    QTest::newRow("room changed, a status X is not pending") << "X"
                                                             << "305" << QStringList{};
    QTest::newRow("room changed, the log book unreadable")
        << "unreadable"
        << "305" << QStringList{admission::RuleText::PendingRequestRoomChange(QString())};
}

// A failed read is reported once and refuses, never taken as "nothing pending".
void tst_validation::roomChangeWithPendingRequest()
{
    QFETCH(QString, request);
    QFETCH(QString, roomOnForm);
    QFETCH(QStringList, findings);
    // The form is opened before the log book is changed or dropped, so the failure or the request
    // is met by the validation and not by the loading of the form.
    QVERIFY(openEdit());
    // A NULL status, and two blanks on PostgreSQL, only in a log book that keeps them.
    if (request == u"NULL" || request == u"two blanks")
        seed::nurseLogBookOfAnyStatus(db());
    // std::nullopt stands for a status of NULL, and an engaged but empty string for an empty
    // status. The two give opposite results: the empty one is pending and refuses the room change,
    // NULL does not.
    const QMap<QString, std::optional<QString>> statuses{{QStringLiteral("pending"), QString()},
                                                         {QStringLiteral("blanks"), QStringLiteral(" ")},
                                                         {QStringLiteral("two blanks"), QStringLiteral("  ")},
                                                         {QStringLiteral("NULL"), std::nullopt},
                                                         {QStringLiteral("served"), QStringLiteral("S")},
                                                         {QStringLiteral("X"), QStringLiteral("X")}};
    // Dropping the table makes the query itself fail, so the handling of a real database error is
    // tested.
    if (request == u"unreadable")
        db::exec(db(), QStringLiteral("DROP TABLE Station.tbNurseLogBook"));
    else
        seed::nurseRequest(db(), m_idNum, {.recordStatus = statuses.value(request)});
    m_form->txtRoom[0]->setText(roomOnForm);
    QCOMPARE(validateByButton(), findings.isEmpty());
    QCOMPARE(shown(), findings);
    if (request == u"unreadable") {
        // One box per run (the button's run and the one run again for its answer), naming the rule.
        QCOMPARE(m_boxes.shown.size(), size_t(2));
        QCOMPARE(m_boxes.shown[0].title, QStringLiteral("Application Error"));
        QVERIFY(m_boxes.shown[0].text.endsWith(u"in Quorvande.frmAdmitPatient.RoomWithPendingRequest at line 38"));
        // The timer lists it instead.
        m_boxes.shown.clear();
        m_form->tmrValidate_Timer();
        QVERIFY(m_boxes.shown.empty());
        // Under the timer the error takes a line of its own in front of the refusal, so the failed
        // read still refuses although no box came up.
        QVERIFY2(shown().size() == 2, qPrintable(shown().join(u'|')));
        QVERIFY(shown()[0].startsWith(u"RoomWithPendingRequest "));
        QCOMPARE(shown()[1], findings[0]);
    } else {
        QVERIFY(m_boxes.shown.empty());
    }
}

// ---------------------------------------------------------------- the runs

void tst_validation::timerShowsNoBox_data()
{
    QTest::addColumn<QString>("run"); // "timer", "button", "save"
    QTest::newRow("timer") << "timer";
    QTest::newRow("button") << "button";
    QTest::newRow("save") << "save";
}

// The first-charge rule shows its box at the save and by the button; the timer lists its words. The
// accreditation problems are listed by the timer and the button, asked at the save.
void tst_validation::timerShowsNoBox()
{
    QFETCH(QString, run);
    // The charge rule works only with this flag on. Without it the charge seeded below would bring
    // neither a box nor a line.
    modAdmitPatient::isAllowCheckAdmdateGreaterThanCharges = true;
    QVERIFY(openEdit());
    // The charge is dated four days ago and the stay began three days ago, so the admission is
    // later than its first charge.
    seed::charge(db(), m_idNum, kNow.addDays(-4), {.source = seed::Charge::Source::StockCard});
    m_form->txtDoctor[0]->setText(QStringLiteral("DR005"));
    m_form->cmdDrType[0]->setText(QStringLiteral("Attending"));
    // The trailing blank belongs to the message, and shown() does not trim, so the comparison
    // needs it.
    const QString expired = QStringLiteral("Doctor SALVADOR, ANTONIO D PRC is expired. ");
    const QString late = admission::RuleText::LaterThanCharges;

    if (run == u"timer") {
        m_form->tmrValidate_Timer();
        QCOMPARE(m_boxes.texts(), QStringList());
        QCOMPARE(shown(), (QStringList{late, expired}));
        QVERIFY(frmAdmitPatient::state().ValidatingByTimer);
    } else if (run == u"button") {
        // Clicked directly because validateByButton() would run the validation a second time and
        // show the box again. A rule that has shown its box does not list its words too, so only
        // the accreditation line remains.
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdValidate")), Qt::LeftButton);
        QCOMPARE(m_boxes.texts(), QStringList{late});
        QCOMPARE(m_boxes.shown[0].icon, ui::Icon::Critical);
        QCOMPARE(shown(), QStringList{expired});
        QVERIFY(!frmAdmitPatient::state().ValidatingByTimer);
    } else {
        // The timer's run leaves ValidatingByTimer set. Running it just before the save shows that
        // the save still brings up its boxes after a silent run.
        m_form->tmrValidate_Timer();
        m_boxes.answers = {ui::Answer::OK, ui::Answer::Yes}; // the late box; the accreditation question: go on
        const QString stored =
            db::scalar(db(), QStringLiteral("SELECT EditDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .toString();
        save();
        QCOMPARE(m_boxes.texts(),
                 (QStringList{late, QStringLiteral("\r\n") + expired + QStringLiteral("\r\nContinue Save?"),
                              QStringLiteral("All valid")}));
        // The edit date was read before the save and must be the same afterwards, which shows that
        // the stored admission was not written although the clerk answered Yes.
        QCOMPARE(
            db::scalar(db(), QStringLiteral("SELECT EditDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_idNum})
                .toString(),
            stored);
        QVERIFY(frmAdmitPatient::state().DoctorAccreditationExpired);
    }
}

void tst_validation::roomOfANewAdmissionAtEverySave_data()
{
    QTest::addColumn<QString>("before"); // the run before the save: "timer", "button", "none"
    QTest::newRow("after the timer's run") << "timer";
    QTest::newRow("after the button's run") << "button";
    QTest::newRow("the first run") << "none";
}

// The room of a new admission is checked at every save, whatever ran the validation before it: a room
// another admission now holds refuses the save, and nothing is written.
void tst_validation::roomOfANewAdmissionAtEverySave()
{
    QFETCH(QString, before);
    // A room with a single bed, so that one other admission is enough to fill it.
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    QVERIFY(openNew());
    m_form->txtRoom[0]->setText(QStringLiteral("101"));
    m_form->optAdditionalBed[0]->setChecked(true);
    if (before == u"timer")
        m_form->tmrValidate_Timer();
    else if (before == u"button")
        QVERIFY(validateByButton());
    QCOMPARE(m_boxes.texts(), QStringList()); // free until now
    // Only the button's run looks the room up and fills in its station. After the timer's run, or
    // no run, txtRoom[1] is still empty, so the save cannot lean on an earlier lookup.
    QCOMPARE(m_form->txtRoom[1]->text(), before == u"button" ? QStringLiteral("NS1") : QString());
    // Another workstation admits a patient into the room's one bed.
    seed::admit(db(), seed::patient(db(), {.lastName = "BAUTISTA", .firstName = "CARMELITA"}), QStringLiteral("101"));
    // Counted after the other patient is in, so the comparison below sees only what this form's
    // save writes.
    const int before_ = admissions();

    save();
    const QStringList texts = m_boxes.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith(u"Warning! The room is already occupied by"), qPrintable(texts[0]));
    QCOMPARE(texts[1], QStringLiteral("Check:\r\nCorrect room for the patient."));
    QCOMPARE(admissions(), before_);
    // A refused save leaves the form open with its validation timer running; had the timer stayed
    // stopped, the notes would no longer follow the clerk's corrections.
    QVERIFY(m_form);
    QVERIFY(m_form->tmrValidate->isActive()); // the form is the clerk's again
}

void tst_validation::recheckKeepsTheClerksBedOption_data()
{
    QTest::addColumn<QString>("run");      // "button": the clerk's Validate; "save"
    QTest::addColumn<bool>("additional");  // the clerk's choice
    QTest::addColumn<bool>("kept");        // an additional bed afterwards
    QTest::newRow("Validate: an additional bed in a room with beds left is the room's regular bed")
        << "button" << true << false;
    QTest::newRow("Validate: a regular bed") << "button" << false << false;
    QTest::newRow("the save keeps an additional bed") << "save" << true << true;
    QTest::newRow("the save keeps a regular bed") << "save" << false << false;
}

// The room's check that Validate runs sets the bed option from the room, as the room box does; the
// save's own check keeps the bed option the clerk chose, and the rate that goes with it.
void tst_validation::recheckKeepsTheClerksBedOption()
{
    QFETCH(QString, run);
    QFETCH(bool, additional);
    QFETCH(bool, kept);
    // A factor other than 1 makes the regular and the additional rate differ, so the rate shows
    // which bed option was used. At 8000, for example, an additional bed would cost 12000.
    modAdmitPatient::AdditionalRate = 1.5;
    QVERIFY(openNew());
    m_form->txtRoom[0]->setText(QStringLiteral("212"));
    m_form->optAdditionalBed[additional ? 1 : 0]->setChecked(true);
    const double rate =
        db::scalar(db(), QStringLiteral("SELECT RoomRate FROM Build_File.tbCoRoom WHERE RoomID = '212'")).toDouble();
    // Passed through Money so that the expected text has the same form as the label and as the
    // stored amount, which is converted by Money further down.
    const QString shownRate = Money::parse(QString::number(kept ? rate * 1.5 : rate, 'f', 2))->toPlainText();
    if (run == u"button") {
        // The answer is not checked: this row is about the option and the rate that the run leaves
        // on the form. Nothing is saved, and cleanup() unloads the form.
        validateByButton();
        QVERIFY(m_form->optAdditionalBed[kept ? 1 : 0]->isChecked());
        QCOMPARE(child<QLabel>(QStringLiteral("lblRoomRate"))->text(), shownRate);
        return;
    }
    save();
    QVERIFY2(!m_form, qPrintable(m_boxes.texts().join(u'|')));
    // No other admission is seeded in this test, so the table holds just the one saved and the
    // query needs no condition.
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT BedKind, RoomRate FROM Patient_Data.tbPatient"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kept ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(Money::fromDb(q.value(1))->toPlainText(), shownRate);
}

// A control whose value cannot be read is named in the technical log with its text, and neither
// coloured nor listed.
void tst_validation::validControlLogsTheControlsText()
{
    QVERIFY(openNew());
    QRadioButton* male = m_form->optSex[0];
    male->setText(QStringLiteral("M"));
    const QPalette before = male->palette();
    frmAdmitPatient::state().ValidationList.clear();
    // Called directly because the validation's own rules look at the sex through the options
    // together. A radio button has no entry to read, so it stands for any control of a kind that
    // ValidControl() does not handle.
    m_form->ValidControl(male, true, QStringLiteral("Patient's sex."));
    QFile log(user::clsWenlocke::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("ValidControl the control has no text optSex_0 M")), qPrintable(text.right(300)));
    QCOMPARE(frmAdmitPatient::state().ValidationList, QString());
    // Checked against a copy taken before the call, so that any change of colour shows, not only
    // the yellow of a missing entry.
    QCOMPARE(male->palette(), before);
}

// A timer tick or a click of Validate that comes while a run waits in one of its boxes starts nothing,
// and the save's validation refuses rather than run inside it.
void tst_validation::runsNeverInterleave()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    seed::admit(db(), seed::patient(db(), {.lastName = "BAUTISTA", .firstName = "CARMELITA"}), QStringLiteral("101"));
    // With this flag an occupied room brings a question that the clerk may answer with Yes. The
    // question holds the run open while the hook tries to start others.
    modAdmitPatient::IsAllowAdmitOnOccupiedRoom = true;
    QVERIFY(openNew());
    m_form->txtRoom[0]->setText(QStringLiteral("101"));
    QString listWhileWaiting;
    // These start with the values that fail the test, so a hook that is never called cannot pass
    // for a run that kept the others out.
    bool nestedSave = true;
    bool untouched = false;
    int questions = 0;
    m_boxes.onBox = [&](const ui::Box& b) -> std::optional<ui::Answer> {
        // Any other box is left to the scripted answers; only the question about the occupied room
        // starts the nested attempts.
        if (!b.text.startsWith(u"Warning! The room is already occupied by"))
            return std::nullopt;
        ++questions;
        // The hook is called from inside the run, so the tick, the click and the save's validation
        // below all arrive while that run is unfinished. If one of them began a run, it would
        // change the list, set ValidatingByTimer or ask the question again.
        listWhileWaiting = frmAdmitPatient::state().ValidationList;
        m_form->tmrValidate_Timer();
        m_form->cmdValidate_Click();
        nestedSave = m_form->ValidateData(true);
        untouched =
            frmAdmitPatient::state().ValidationList == listWhileWaiting && !frmAdmitPatient::state().ValidatingByTimer;
        return ui::Answer::Yes; // the clerk shares the room
    };
    // A plain click, because validateByButton() would add a second run and with it a second
    // question.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdValidate")), Qt::LeftButton);
    QCOMPARE(questions, 1);
    QVERIFY(!nestedSave);
    QVERIFY(untouched);
    QCOMPARE(shown(), QStringList());
    // Shared: the additional bed at the additional rate.
    QVERIFY(m_form->optAdditionalBed[1]->isChecked());
}

void tst_validation::accreditationAtTheSave_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("No: refused, the findings before it kept") << false;
    QTest::newRow("Yes: saved") << true;
}

void tst_validation::accreditationAtTheSave()
{
    QFETCH(bool, goOn);
    // The missing emergency contact and the missing plan are both warnings, so neither stops the
    // save. That leaves the answer to the accreditation question to decide it, while there are
    // findings whose fate can be checked.
    require(10, true);
    QVERIFY(openNew());
    clearOptions(m_form->optHospPlan);
    m_form->txtDoctor[0]->setText(QStringLiteral("DR005"));
    m_form->cmdDrType[0]->setText(QStringLiteral("Attending"));
    m_form->tmrValidate_Timer();
    // The leading line break is how the problem is added to a text: the question starts with it,
    // and the list at the end of the test carries the same piece after the earlier findings.
    const QString lines = QStringLiteral("\r\nDoctor SALVADOR, ANTONIO D PRC is expired. ");
    QCOMPARE(shown(), (QStringList{"Who to notify incase of emergency.", "", "Hospital Plan.",
                                   "Doctor SALVADOR, ANTONIO D PRC is expired. "}));
    m_boxes.answers = {goOn ? ui::Answer::Yes : ui::Answer::No};
    const int before = admissions();
    save();
    QCOMPARE(m_boxes.shown[0].text, lines + QStringLiteral("\r\nContinue Save?"));
    QCOMPARE(m_boxes.shown[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(m_boxes.shown[0].icon, ui::Icon::None);
    if (goOn) {
        QCOMPARE(admissions(), before + 1);
        QVERIFY(!m_form); // a new admission's form closes
    } else {
        // After No a second box shows the whole list, the two warnings first and the accreditation
        // problem last, so the clerk can read why the save stopped.
        QCOMPARE(m_boxes.texts().size(), 2);
        QCOMPARE(m_boxes.texts()[1],
                 QStringLiteral("Check:\r\nWho to notify incase of emergency.\r\n\r\nHospital Plan.") + lines);
        QCOMPARE(admissions(), before);
    }
}

// The expired accreditation found for the first doctor is forgotten when the slot is emptied or takes
// another doctor: the save's audit line then says nothing of an expired doctor.
void tst_validation::expiredAccreditationGoesWithItsDoctor()
{
    QVERIFY(openNew());
    m_form->txtDoctor[0]->setText(QStringLiteral("DR005"));
    m_form->cmdDrType[0]->setText(QStringLiteral("Attending"));
    m_form->tmrValidate_Timer();
    QVERIFY(frmAdmitPatient::state().DoctorAccreditationExpired);
    m_form->txtDoctor[0]->setText(QStringLiteral("DR001"));
    // Checked without a run in between: the change of the doctor's code must clear the flag
    // itself.
    QVERIFY(!frmAdmitPatient::state().DoctorAccreditationExpired);
    m_form->txtDoctor[0]->setText(QStringLiteral("DR005"));
    m_form->tmrValidate_Timer();
    QVERIFY(frmAdmitPatient::state().DoctorAccreditationExpired);
    m_form->txtDoctor[0]->clear();
    m_form->tmrValidate_Timer();
    QVERIFY(!frmAdmitPatient::state().DoctorAccreditationExpired);
    // Set again behind the form's back, the save's own check still clears it for an empty slot.
    frmAdmitPatient::state().DoctorAccreditationExpired = true;
    const int before = admissions();
    save();
    QCOMPARE(admissions(), before + 1);
    // MAX over no rows is NULL, which COALESCE turns into an empty text. The check for an empty
    // text comes first, because a missing audit line would otherwise also "not contain" the word.
    const QString remarks =
        db::scalar(db(), QStringLiteral("SELECT COALESCE(MAX(Remarks), '') FROM Patient_Data.tbAdmPatientInfoUpdate"))
            .toString();
    QVERIFY(!remarks.isEmpty());
    QVERIFY2(!remarks.contains(QStringLiteral("expired"), Qt::CaseInsensitive), qPrintable(remarks));
}

// ---------------------------------------------------------------- captions

void tst_validation::captions_data()
{
    QTest::addColumn<QList<int>>("entries"); // switched on
    QTest::addColumn<QStringList>("blue");
    QTest::addColumn<QList<bool>>("contactsRequired"); // emergency, informant, guarantor
    QTest::newRow("all off") << QList<int>{} << QStringList{} << QList<bool>{false, false, false};
    // One switch, two captions: the house and the barangay are required together as one entry.
    QTest::newRow("26: house and barangay")
        << QList<int>{26} << QStringList{"Lable1_8", "Lable1_3"} << QList<bool>{false, false, false};
    QTest::newRow("13: the plan's frame")
        << QList<int>{13} << QStringList{"Frame9_0"} << QList<bool>{false, false, false};
    QTest::newRow("10-12: the contacts") << QList<int>{10, 11, 12} << QStringList{} << QList<bool>{true, true, true};
    // Twenty blue captions belong to entries 1 to 9, 14 to 23 and 28; switching on 24, 25 and 27
    // adds none. Entries 10 to 13 and 26 stay off, so Frame9_0, Lable1_8 and Lable1_3 must still
    // be black and the contacts not required.
    QTest::newRow("every caption") << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  14, 15, 16,
                                                 17, 18, 19, 20, 21, 22, 23, 28, 24, 25, 27}
                                   << QStringList{"Lable1_0",  "Lable1_1", "Lable1_2",  "lblBirthDate", "lblSex",
                                                  "Lable1_48", "Lable1_9", "Lable1_10", "Lable1_11",    "lblPatClass",
                                                  "Lable1_57", "Label7",   "Lable1_36", "Lable1_35",    "Lable1_80",
                                                  "Frame15",   "Frame16",  "Frame21",   "Frame11",      "cpnumber_0"}
                                   << QList<bool>{false, false, false};
}

void tst_validation::captions()
{
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, blue);
    QFETCH(QList<bool>, contactsRequired);
    // Switched on before the form opens, since the captions are looked at straight after opening,
    // with no validation in between.
    for (int entry : entries)
        require(entry, true);
    QVERIFY(openNew());
    const QStringList all{"Lable1_0", "Lable1_1",  "Lable1_2",  "lblBirthDate", "lblSex",      "Lable1_48",
                          "Lable1_9", "Lable1_10", "Lable1_11", "Frame9_0",     "lblPatClass", "Lable1_57",
                          "Label7",   "Lable1_36", "Lable1_35", "Lable1_80",    "Frame15",     "Frame16",
                          "Frame21",  "Frame11",   "Lable1_8",  "Lable1_3",     "cpnumber_0"};
    for (const QString& name : all)
        QCOMPARE(qMakePair(name, child(name)->palette().color(QPalette::WindowText)),
                 qMakePair(name, blue.contains(name) ? kBlue : kBlack));
    // A frame's caption alone: the options in it keep their colour.
    QCOMPARE(child(QStringLiteral("optHospPlan_0"))->palette().color(QPalette::WindowText), kBlack);
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactE"))->Required(), contactsRequired[0]);
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactInformant"))->Required(), contactsRequired[1]);
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactG"))->Required(), contactsRequired[2]);
}

// ---------------------------------------------------------------- civil status and PhilHealth

void tst_validation::civilStatus_data()
{
    // An empty box text means that no box is expected. The ages are chosen around the limit of 12
    // that init() sets.
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("status");
    QTest::addColumn<ui::Answer>("answer"); // to a question
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");
    QTest::newRow("Child aged 8") << "8"
                                  << "Child" << ui::Answer::OK << true << "";
    QTest::newRow("Child aged 13") << "13"
                                   << "Child" << ui::Answer::OK << false << admission::RuleText::ChildAbovePediatricAge;
    QTest::newRow("SINGLE aged 5, confirmed")
        << "5"
        << "SINGLE" << ui::Answer::Yes << true << admission::RuleText::BelowPediatricAge;
    QTest::newRow("SINGLE aged 5, not confirmed")
        << "5"
        << "SINGLE" << ui::Answer::No << false << admission::RuleText::BelowPediatricAge;
    // Without an age there is nothing to hold against the limit, so the status is accepted without
    // a question.
    QTest::newRow("SINGLE, no age") << ""
                                    << "SINGLE" << ui::Answer::OK << true << "";
}

void tst_validation::civilStatus()
{
    QFETCH(QString, age);
    QFETCH(QString, status);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, result);
    QFETCH(QString, box);
    QVERIFY(openNew());
    child<QLineEdit>(QStringLiteral("txtAge"))->setText(age);
    child<QComboBox>(QStringLiteral("cboCivilStatus"))->setEditText(status);
    m_boxes.answers = {answer};
    QCOMPARE(m_form->CheckCivilStatus(), result);
    QCOMPARE(m_boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(m_boxes.shown[0].icon, result || answer == ui::Answer::No ? ui::Icon::Question : ui::Icon::Critical);

    // Married, typed in small letters: the spouse must be named, and the spouse flag stays off.
    modAdmitPatient::RequiredSpouse = true;
    child<QComboBox>(QStringLiteral("cboCivilStatus"))->setEditText(QStringLiteral("married"));
    m_form->ApplyCivilStatusToContacts();
    QVERIFY(child<ctlContact>(QStringLiteral("ctlContactSpouse"))->Required());
    QVERIFY(!modAdmitPatient::RequiredSpouse);
    QVERIFY(!m_form->blnWidowerAdded());
}

// "Check" beside the PhilHealth numbers: the note until the membership and numbers are given; then the
// days the member used this year.
void tst_validation::consumedDays()
{
    seed::phicType(db(), QStringLiteral("EP"), QStringLiteral("EMPLOYED - PRIVATE SECTOR"), true);
    QVERIFY(openEdit());
    // The number is read from the form so that the earlier stay goes to the same patient as the
    // open admission.
    const QString hospNum = child<QLineEdit>(QStringLiteral("txtHospNum"))->text();
    // From 1 to 6 June is five days, and they fall in the year of the fixed clock, so the answer
    // expected at the end is "5".
    const QString earlier = seed::admit(db(), hospNum, {}, {.admDate = QDateTime(QDate(2026, 6, 1), QTime(8, 0))});
    seed::discharge(db(), earlier, QDateTime(QDate(2026, 6, 6), QTime(10, 0)));
    // The earlier stay carries the same PhilHealth number that is typed into the form below, which
    // ties its days to the member.
    seed::philHealthBenefits(db(), earlier, {.phicNum = "19-000965737-1"});

    m_form->cmdCheckConsumedDays_Click();
    QCOMPARE(m_boxes.texts(), QStringList{admission::RuleText::CheckConsumedDaysIncomplete});
    m_boxes.shown.clear();
    m_form->txtMedicareType[0]->setText(QStringLiteral("EP"));
    m_form->txtMedicareType[1]->setText(QStringLiteral("EMPLOYED - PRIVATE SECTOR"));
    child<QLineEdit>(QStringLiteral("txtPHICNum"))->setText(QStringLiteral("19-000965737-1"));
    child<QLineEdit>(QStringLiteral("txtPHICPIN"))->setText(QStringLiteral("19-000965737-1"));
    m_form->optPHIC_MedicareMember[0]->setChecked(true);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdCheckConsumedDays")), Qt::LeftButton);
    QCOMPARE(m_boxes.texts(), QStringList{admission::RuleText::ConsumedDays(QStringLiteral("5"))});
}

// At 1366x768 the form scrolls: a click on a line of the check list brings the entry it names into
// view, on its tab, with the focus in it (in a contact, its box that misses its entry). Every line the
// validation writes leads somewhere.
void tst_validation::checkListLineGoesToItsEntry_data()
{
    QTest::addColumn<QString>("setup");   // what makes the line happen ("edit": on an edited admission;
                                          // "timer": the timer's run lists it)
    QTest::addColumn<QString>("line");    // the line, or its beginning
    QTest::addColumn<QString>("tab");     // the tab page shown after the click
    QTest::addColumn<QString>("control"); // the control (or the contact) the focus goes to
    const QString tab0 = QStringLiteral("tabAdmission_0");
    QTest::newRow("the plan, below the fold") << "no plan" << "Hospital Plan." << tab0 << "optHospPlan_0";
    QTest::newRow("the newborn's tags") << "newborn" << "Tagging of well baby." << tab0 << "optWellBaby_0";
    // The control of this row is a whole contact, so the focus is expected on a box inside it, and
    // that box must have the colour of a missing entry.
    QTest::newRow("the guarantor, on the contacts tab")
        << "guarantor" << "Patient guarantor or responsible for patient's account." << "tabAdmission_3" << "ctlContactG";
    QTest::newRow("the zip code, not the town beside it") << "zip" << "Patient zipcode." << tab0 << "txtZipcode";
    QTest::newRow("a birth date that is no date")
        << "edit unreadable birth date" << admission::UnreadableBirthDateText(QStringLiteral("13/45/1990")) << tab0
        << "txtBirthDate";
    QTest::newRow("admission date after today")
        << "tomorrow" << "Admission must not be later than the current date..." << tab0 << "dtpAdmDate";
    QTest::newRow("admission date before the birth date")
        << "before birth" << "Admission date must not be earlier than the patient's birthdate..." << tab0
        << "dtpAdmDate";
    QTest::newRow("admission date before 1980") << "before 1980" << "Invalid admission date..." << tab0 << "dtpAdmDate";
    QTest::newRow("admission date moved 28 days back")
        << "edit 28 days" << "You are trying to update admission date 28day earlier, format date as MM/DD/YYYY"
        << tab0 << "dtpAdmDate";
    QTest::newRow("admission date later than a charge")
        << "edit timer charge" << admission::RuleText::LaterThanCharges << tab0 << "dtpAdmDate";
    // This finding takes two lines in the list. Both rows use the same setup, because the second
    // line alone does not name the date and must still lead to it.
    QTest::newRow("admission date typed half, its first line")
        << "edit timer half date" << "Admission Date: \"12/0\" is not a whole date." << tab0 << "dtpAdmDate";
    QTest::newRow("admission date typed half, its second line")
        << "edit timer half date" << "Type it as mm/dd/yyyy." << tab0 << "dtpAdmDate";
    QTest::newRow("room change with a pending request")
        << "edit pending request"
        << admission::RuleText::PendingRequestRoomChange(QStringLiteral("NURSE STATION 2 - SURGICAL WARD")) << tab0
        << "txtRoom_0";
    // Only the beginning of the line is given; what follows it is the text of the database error.
    QTest::newRow("the nurses' requests unreadable, under the timer")
        << "edit timer unreadable requests" << "RoomWithPendingRequest " << tab0 << "txtRoom_0";
    QTest::newRow("intensive care with a visiting doctor")
        << "icu visiting" << admission::RuleText::IntensiveCareWithVisitingDoctor << tab0 << "txtDoctor_0";
    QTest::newRow("the first doctor's accreditation")
        << "expired doctor" << "Doctor SALVADOR, ANTONIO D PRC is expired." << tab0 << "txtDoctor_0";
    QTest::newRow("no balance billing") << "nbb" << "Patient if No Balance Billing." << tab0 << "optNBB_0";
    QTest::newRow("a diet not on file") << "diet" << "Diet" << tab0 << "txtDietID";
    QTest::newRow("claimant without a membership type")
        << "claimant blanks" << "Admission is tagged as claimant,Enter philhealth number or enter membership type."
        << tab0 << "txtMedicareType_0";
    QTest::newRow("claimant without its kind")
        << "claimant kind" << "Patient is a Claimant,  fill if Self or c/o claimant." << tab0
        << "optPHIC_MedicareMember_0";
    const QString transfer =
        QStringLiteral("Cannot save,The patient is transferred from other hospital   Hospital and Reason of Transfer.");
    QTest::newRow("transfer without the hospital") << "transfer" << transfer << tab0 << "txtReferredFrom_0";
    QTest::newRow("transfer without the reason") << "transfer reason" << transfer << tab0 << "txtPersonal_10";
    QTest::newRow("the seafarer's vessel") << "seafarer" << "Seafarer's vessel." << "tabAdmission_9" << "txtVessel";
}

void tst_validation::checkListLineGoesToItsEntry()
{
    QFETCH(QString, setup);
    QFETCH(QString, line);
    QFETCH(QString, tab);
    QFETCH(QString, control);
    if (setup.contains(u"charge"))
        modAdmitPatient::isAllowCheckAdmdateGreaterThanCharges = true;
    QVERIFY(setup.startsWith(u"edit") ? openEdit() : openNew());
    frmAdmitPatient& f = *m_form;
    m_form->resize(1366, 768);
    m_form->show();
    m_form->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks further down depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    auto* admDate = child<QDateEdit>(QStringLiteral("dtpAdmDate"));
    if (setup == u"no plan")
        clearOptions(f.optHospPlan);
    if (setup == u"newborn")
        f.EnableNewBornFrame();
    if (setup == u"guarantor")
        require(12, true);
    if (setup == u"zip") {
        require(7, true);
        child<QLineEdit>(QStringLiteral("txtZipcode"))->clear();
    }
    if (setup == u"edit unreadable birth date")
        child<QLineEdit>(QStringLiteral("txtBirthDate"))->setText(QStringLiteral("13/45/1990"));
    if (setup == u"tomorrow")
        admDate->setDate(kNow.date().addDays(1));
    // One day before the birth date of 1 May 1990 that openNew() brings, the nearest date that
    // breaks the rule.
    if (setup == u"before birth")
        admDate->setDate(QDate(1990, 4, 30));
    if (setup == u"before 1980") {
        child<QLineEdit>(QStringLiteral("txtBirthDate"))->setText(QStringLiteral("05/01/1970"));
        admDate->setDate(QDate(1979, 12, 31));
    }
    if (setup == u"edit 28 days")
        admDate->setDate(kNow.date().addDays(-3 - 28));
    if (setup == u"edit timer charge")
        seed::charge(db(), m_idNum, kNow.addDays(-4), {.source = seed::Charge::Source::StockCard});
    if (setup == u"edit timer half date") {
        // The clerk is still typing the date when the timer runs.
        admDate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(admDate, QStringLiteral("12/0"));
    }
    if (setup == u"edit pending request") {
        seed::nurseRequest(db(), m_idNum, {});
        f.txtRoom[0]->setText(QStringLiteral("305"));
    }
    if (setup == u"edit timer unreadable requests") {
        db::exec(db(), QStringLiteral("DROP TABLE Station.tbNurseLogBook"));
        f.txtRoom[0]->setText(QStringLiteral("305"));
    }
    if (setup == u"icu visiting") {
        f.txtRoom[0]->setText(QStringLiteral("ICU1"));
        f.txtDoctor[0]->setText(QStringLiteral("DR009"));
        f.cmdDrType[0]->setText(QStringLiteral("Attending"));
    }
    if (setup == u"expired doctor") {
        f.txtDoctor[0]->setText(QStringLiteral("DR005"));
        f.cmdDrType[0]->setText(QStringLiteral("Attending"));
    }
    if (setup == u"nbb") {
        require(27, true);
        clearOptions(f.optNBB);
    }
    if (setup == u"diet")
        child<QLineEdit>(QStringLiteral("txtDietID"))->setText(QStringLiteral("XYZ"));
    if (setup.startsWith(u"claimant")) {
        child<QCheckBox>(QStringLiteral("chkMedicareMember"))->setChecked(true);
        f.txtMedicareType[0]->setText(setup == u"claimant blanks" ? QString() : QStringLiteral("EP"));
        if (setup == u"claimant blanks")
            f.optPHIC_MedicareMember[0]->setChecked(true);
        else
            clearOptions(f.optPHIC_MedicareMember);
    }
    if (setup.startsWith(u"transfer")) {
        // "transfer" gives the reason and lacks the hospital; "transfer reason" gives the hospital
        // and lacks the reason. The line is the same in both, but the click must lead to the box
        // that is empty.
        child<QCheckBox>(QStringLiteral("chkTransfered"))->setChecked(true);
        if (setup == u"transfer")
            f.txtPersonal[10]->setText(QStringLiteral("NO ICU BED"));
        else
            f.txtReferredFrom[0]->setText(QStringLiteral("PGH"));
    }
    if (setup == u"seafarer") {
        modAdmitPatient::SeaFarerEnabled = true;
        f.txtPatientClass[0]->setText(QStringLiteral("PHIC"));
    }
    // The charge rule and the unreadable requests show a box under the button and are listed only
    // by the timer, so these rows need the timer's run to have a line to click.
    if (setup.contains(u"timer"))
        m_form->tmrValidate_Timer();
    else
        validateByButton();
    // Compared by the beginning and without outer blanks, because some findings end in a blank or
    // go on with text that the row does not give.
    const auto listed = [&] {
        for (const QString& shownLine : shown())
            if (shownLine.trimmed().startsWith(line.trimmed()))
                return true;
        return false;
    };
    QVERIFY2(listed(), qPrintable(shown().join(u'|') + admDate->text()));
    // The focus is put on an entry that no row expects, so finding it on the target later shows
    // that the click moved it. The half date row is left out because a date box completes or
    // resets unfinished text when it loses the focus.
    if (!setup.contains(u"half date"))
        child(QStringLiteral("txtPatientName_0"))->setFocus(Qt::OtherFocusReason);

    // The clerk clicks the line.
    auto* list = child<QPlainTextEdit>(QStringLiteral("txtValid"));
    QTextCursor at(list->document());
    // A search that finds nothing gives a null cursor, whose block is not valid, so this check
    // stops the test before it clicks at a meaningless place.
    const QTextBlock block = list->document()->find(line.trimmed()).block();
    QVERIFY(block.isValid());
    at.setPosition(block.position());
    list->ensureCursorVisible();
    list->setTextCursor(at);
    // The line is scrolled into the box first, because cursorRect() is in viewport coordinates and
    // a line outside the view would put the click outside the widget.
    list->ensureCursorVisible();
    // The cursor stands at the left edge of the first character; four pixels to the right puts the
    // click on the text of the line.
    const QPoint point = list->cursorRect(at).center() + QPoint(4, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    // Lets the change of tab, the scrolling and the focus settle if part of that work is queued.
    QCoreApplication::processEvents();

    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    QCOMPARE(tabs->currentWidget()->objectName(), tab);
    QWidget* target = child(control);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY2(focused == target || target->isAncestorOf(focused), qPrintable(focused->objectName()));
    if (focused != target) // a contact: its box that misses its entry
        QCOMPARE(baseOf(focused), kMissing);
    // In view: inside the visible part of the page that scrolls.
    QScrollArea* area = nullptr;
    // Climbs from the focused box to the nearest scroll area around it. None is found for a
    // control that sits outside the scrolling pages.
    for (QWidget* w = focused->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area) { // the form's head, always shown
        QVERIFY(focused->isVisible());
        return;
    }
    // The box is translated into the coordinates of the viewport, where a scrolled-away control
    // lies outside the rectangle. Touching the visible part is enough; the box need not be shown
    // whole.
    const QRect shownRect(focused->mapTo(area->viewport(), QPoint(0, 0)), focused->size());
    QVERIFY2(area->viewport()->rect().intersects(shownRect), qPrintable(QStringLiteral("%1,%2").arg(shownRect.y()).arg(area->viewport()->height())));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file and not in a header, so its generated code has to be included below.
QTEST_MAIN(tst_validation)
#include "tst_validation.moc"
