// The admission form's PhilHealth member search and its SMS choices, as the clerk works them: the
// member list's search, the single-hit question, where a picked number goes by the button and the
// "Self" option; the SMS choices loaded from the admission on the form, saved with it, and never
// carried over to the next admission.
#include "AdmissionFormFixture.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/frmSMS.h"
#include "admission/frmSelectMember.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/SaveCommand.h"
#include "admission/rules/SmsChoices.h"
#include "platform/db/procedures/MEDICARE.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace testsupport;
using admission::SmsChoices;
using admission::SaveText::Saved;

namespace {

// setUpForm takes this password in init and save() queues the same one for the password prompt, so
// both uses have to come from this one constant.
const QString kPassword = QStringLiteral("admit2026");

QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    // isValid has to be asked first: an invalid QVariant also reports isNull, so the other order
    // would show a missing row as "<null>".
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Sex and birth date are the same for each member. memberListSearch and singleHitQuestion expect
// that date back as "04/05/1960", so a change here has to be made there too. An empty pin is
// stored as NULL, not as an empty string.
void addMember(const QSqlDatabase& d, const QString& phicNum, const QString& last, const QString& first,
               const QString& middle, const QString& pin = {})
{
    db::execute(d,
                "INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                "PIN) VALUES (?, ?, ?, ?, 'M', ?, ?)",
                {phicNum, last, first, middle, db::toDb(QDateTime(QDate(1960, 4, 5), QTime(0, 0))),
                 pin.isEmpty() ? QVariant() : QVariant(pin)});
}

// Runs work on the modal window that the next step opens, once it is open; the work is dropped
// when the object goes (the step opened no window).
class OnModal {
public:
    // Must be constructed before the click that opens the window. The zero timer cannot fire until
    // an event loop runs, and the first one to run is the loop of the modal window itself, so work
    // is called while the opening click is still waiting.
    explicit OnModal(std::function<void(QWidget*)> work)
    {
        m_timer.setSingleShot(true);
        // The connection has no context object, so it lives as long as its sender. Destroying
        // m_timer with the OnModal is what drops work that has not run yet, and with it the
        // references to the test's locals that work may hold.
        QObject::connect(&m_timer, &QTimer::timeout, [work = std::move(work)] {
            if (QWidget* modal = QApplication::activeModalWidget())
                work(modal);
        });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

// Turns expected digits into the form that ticks() returns. Only zero or not zero matters here:
// "1200" becomes x, x, -, -.
QStringList ticksOf(const QString& digits)
{
    QStringList t;
    for (const QChar c : digits)
        t << (c == u'0' ? "-" : "x");
    return t;
}

// The order of the names is the order of the stored digits: chkRD is the first, chkPB the second,
// chkXR the third and chkLR the fourth. Changing it here would break the comparison with
// ticksOf().
QStringList ticks(const frmSMS* sms)
{
    QStringList t;
    for (const char* name : {"chkRD", "chkPB", "chkXR", "chkLR"})
        t << (sms->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked() ? "x" : "-");
    return t;
}

} // namespace

// Qt Test runs init and cleanup around each data row, not just around each test function, so each
// row starts with a freshly seeded patient and admission. Tests of the form open that admission
// through openEdit; the others work on the procedure, the list window or the stored value
// directly.
class tst_memberpick : public QObject, public testsupport::AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // The member list
    void memberListSearch_data();
    void memberListSearch();
    void singleHitQuestion_data();
    void singleHitQuestion();
    void pickedNumberGoesWhereTheButtonSays_data();
    void pickedNumberGoesWhereTheButtonSays();
    void searchBoxTakesThePhilHealthNumberAndEnterSearches();

    // The SMS choices
    void storedValueReadsAsChoices_data();
    void storedValueReadsAsChoices();
    void cellNumberIsCheckedFirst_data();
    void cellNumberIsCheckedFirst();
    void choicesAreLoadedFromTheAdmissionAndSavedWithIt_data();
    void choicesAreLoadedFromTheAdmissionAndSavedWithIt();
    void choicesAreNotCarriedToTheNextAdmission();
    void failedReadOpensNothing();

private:
    frmAdmitPatient* openNewAdmission();
    frmAdmitPatient* openEdit(const QString& hospNum, const QString& idNum);
    void save();
    // "SMS setting" with the boxes to click in the window (by name) before "OK"; what it showed.
    QStringList openSms(const QStringList& toClick);

    // The keys of the patient and admission seeded by init. They also serve to exclude that row
    // when a test looks for the admission that a new form has saved.
    QString m_hospNum;
    QString m_idNum;
};

void tst_memberpick::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    // The patient comes first because the admission is made for the hospital number this returns.
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    m_idNum = seed::admit(db(), m_hospNum);
}

void tst_memberpick::cleanup()
{
    tearDownForm();
}

// Opens the form for a second patient, so the admission it saves can be told from the one seeded
// by init. A form that is still open is unloaded first. The result may be null, which the caller
// checks.
frmAdmitPatient* tst_memberpick::openNewAdmission()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // deleteLater normally waits for the event loop, which does not run between two steps of a
    // test. Sending the deferred deletes by hand removes the old form before the next one is
    // opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString hospNum = seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"});
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum, true));
    // The handler is called directly, so the form finishes its opening steps without the test
    // waiting for a timer.
    if (m_form)
        m_form->Timer1_Timer();
    // Messages shown while opening are forgotten, so that a later check of boxes() sees just what
    // the test itself caused.
    m_boxes->boxes.shown.clear();
    return m_form;
}

// Gives null both when the form does not open and when it opens without showing the admission's
// row. The QVERIFY around each call then stops the test before it works on an unfilled form.
frmAdmitPatient* tst_memberpick::openEdit(const QString& hospNum, const QString& idNum)
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    // This flag can be judged only after Timer1_Timer has run, so the check must stay below that
    // call.
    if (!frmAdmitPatient::state().AdmissionRowShown)
        return nullptr;
    m_boxes->boxes.shown.clear();
    return m_form;
}

// The answers are queued before the button is pressed, because the prompts come up during the
// press. QVERIFY in a helper returns from the helper alone, so the callers check the outcome
// themselves, by the last message and the stored value.
void tst_memberpick::save()
{
    m_boxes->boxes.passwords.push_back(kPassword);
    if (!frmAdmitPatient::state().NewAdmission)
        m_boxes->boxes.answers.push_back(ui::Answer::Yes); // "Save Data?" when something changed
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The Yes stays in the queue if the question was not asked. Left there, it would answer the
    // next question of the same test.
    m_boxes->boxes.answers.clear();
}

// Returns the ticks as the window showed them on opening, before any of toClick is clicked. If no
// window opens, the marker set at the start comes back unchanged, so one return value covers both
// outcomes.
QStringList tst_memberpick::openSms(const QStringList& toClick)
{
    QStringList shown{QStringLiteral("<not opened>")};
    const OnModal onModal([&](QWidget* modal) {
        auto* sms = qobject_cast<frmSMS*>(modal);
        QVERIFY(sms);
        shown = ticks(sms);
        for (const QString& name : toClick)
            sms->findChild<QCheckBox*>(name)->click();
        // Clicked last, since it ends the window; the boxes have to be set by then.
        sms->findChild<QPushButton*>(QStringLiteral("cmdSMS"))->click();
    });
    // The work above runs inside this click, while the window is open. By the time click()
    // returns, shown has been filled, which is why capturing it by reference works.
    child<QPushButton>("btnSMS")->click();
    return shown;
}

// ---------------------------------------------------------------- the member list

void tst_memberpick::memberListSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found"); // PhilHealth numbers, in the list's order
    // These are the members added by memberListSearch: a is SANTOS, ERNESTO, b is SANTOS,
    // CARMELITA and c is O'BRIEN, PAT. Ordered by last name and then first name, that makes c, b,
    // a.
    const QString a = QStringLiteral("19-000000001-1"), b = QStringLiteral("19-000000002-2"),
                  c = QStringLiteral("20-000000003-3");
    QTest::newRow("empty: every member, by name") << "" << QStringList{c, b, a};
    QTest::newRow("number as typed") << "19-000000001" << QStringList{a};
    // The typed text is also incomplete: without dashes the stored number is 190000000022, and the
    // search gives its first eleven digits. So the start of a number is enough, with or without
    // dashes.
    QTest::newRow("number without its dashes") << "19000000002" << QStringList{b};
    QTest::newRow("PIN") << "PIN-77" << QStringList{c};
    QTest::newRow("last name, any case, blanks trimmed") << "  santos " << QStringList{b, a};
    // The part after the comma narrows by first name: "ER" begins ERNESTO but not CARMELITA, which
    // leaves a alone.
    QTest::newRow("last name and first name") << "SANTOS, ER" << QStringList{a};
    // Passed on as an SQL pattern, a bare percent sign would match all three members; the empty
    // result shows it is compared as a plain character.
    QTest::newRow("a wildcard typed is a letter") << "%" << QStringList{};
    QTest::newRow("an apostrophe is a letter") << "O'BRIEN" << QStringList{c};
    QTest::newRow("nothing matches") << "ZZZ" << QStringList{};
}

// Calls the search procedure itself, without a window, and compares the numbers in order, so a
// wrong sort fails as well as a wrong match.
void tst_memberpick::memberListSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, found);
    addMember(db(), "19-000000001-1", "SANTOS", "ERNESTO", "LIM");
    addMember(db(), "19-000000002-2", "SANTOS", "CARMELITA", "DIAZ");
    addMember(db(), "20-000000003-3", "O'BRIEN", "PAT", "", "PIN-77");
    const QList<QStringList> rows = MEDICARE::sp_Med_Memberlist(db(), search);
    QStringList numbers;
    for (const QStringList& r : rows) {
        // The row's shape is part of the check because columns are read by position: 0 is the
        // number, 1 to 3 the last, first and middle name, and 8 the birth date.
        QCOMPARE(r.size(), 10);
        numbers << r[0];
    }
    QCOMPARE(numbers, found);
    // Applies to the rows whose first hit is ERNESTO: the number as typed and "SANTOS, ER". In the
    // other searches another member comes first or nothing is found.
    if (!rows.isEmpty() && rows[0][0] == u"19-000000001-1")
        QCOMPARE(rows[0].mid(1, 3) + QStringList{rows[0][8]}, (QStringList{"SANTOS", "ERNESTO", "LIM", "04/05/1960"}));
}

void tst_memberpick::singleHitQuestion_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Yes takes the member") << ui::Answer::Yes << true;
    QTest::newRow("No leaves the list open") << ui::Answer::No << false;
}

// The window is driven through its handlers and never shown, so no modal loop is needed and its
// state can be read after each step.
void tst_memberpick::singleHitQuestion()
{
    QFETCH(ui::Answer, answer);
    QFETCH(bool, taken);
    addMember(db(), "19-000000001-1", "SANTOS", "ERNESTO", "LIM");
    addMember(db(), "19-000000002-2", "SANTOS", "CARMELITA", "DIAZ");
    frmSelectMember pick;
    pick.strMode = QStringLiteral("1");
    // Two hits: no question.
    pick.Form_Load();
    QVERIFY(boxes().isEmpty());
    QCOMPARE(pick.grdMemberList()->rowCount(), 2);
    QVERIFY(pick.grdMemberList()->isColumnHidden(0));
    // CARMELITA sorts before ERNESTO, so her number stands in the first row. It is read from
    // column 1 because column 0 is hidden.
    QCOMPARE(pick.grdMemberList()->item(0, 1)->text(), QStringLiteral("19-000000002-2"));
    // One hit: the question, with the member's number, name and birth date, titled "Warning".
    m_boxes->boxes.answers.push_back(answer);
    pick.txtSearch()->setText(QStringLiteral("santos, er"));
    pick.cmdFind_Click();
    QCOMPARE(boxes(), QStringList{"Specific result found. Member # :'19-000000001-1' Name: 'SANTOS, ERNESTO LIM' "
                                  "Birthdate : '04/05/1960'?"});
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->boxes.shown.front().buttons, ui::Buttons::YesNo);
    QCOMPARE(pick.pickedNumber().has_value(), taken);
    // Rejected is also the result a dialog has before it is closed. For No the line therefore
    // shows that nothing accepted the window, not that something closed it.
    QCOMPARE(pick.result(), taken ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(pick.grdMemberList()->rowCount(), 1);
    // The optional is read only after Yes, since it holds no number after No.
    if (taken)
        QCOMPARE(*pick.pickedNumber(), QStringLiteral("19-000000001-1"));
}

void tst_memberpick::pickedNumberGoesWhereTheButtonSays_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("self");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("number");
    // "OLD" is what the test puts into both fields beforehand, so a field that still reads "OLD"
    // is one the pick did not touch.
    const QString picked = QStringLiteral("19-000000001-1"), before = QStringLiteral("OLD");
    QTest::newRow("PIN search, Self: PIN and number") << 0 << true << picked << picked;
    QTest::newRow("PIN search, c/o Claimant: the PIN only") << 0 << false << picked << before;
    // The option is "Self" here as well, yet the PIN stays. "Self" therefore widens the PIN button
    // alone and not the number button.
    QTest::newRow("number search: the number only") << 1 << true << before << picked;
}

void tst_memberpick::pickedNumberGoesWhereTheButtonSays()
{
    QFETCH(int, button);
    QFETCH(bool, self);
    QFETCH(QString, pin);
    QFETCH(QString, number);
    addMember(db(), "19-000000001-1", "SANTOS", "ERNESTO", "LIM");
    QVERIFY(openEdit(m_hospNum, m_idNum));
    child<QLineEdit>("txtPHICPIN")->setText(QStringLiteral("OLD"));
    child<QLineEdit>("txtPHICNum")->setText(QStringLiteral("OLD"));
    child<QRadioButton>(self ? "optPHIC_MedicareMember_0" : "optPHIC_MedicareMember_1")->setChecked(true);
    // The claimant box enables the search buttons.
    child<QPushButton>(QStringLiteral("cmdSelectMemberNumber_%1").arg(button))->setEnabled(true);
    // The texts set above must not count as entries of the clerk. Only then does the true at the
    // end prove that the pick itself marked the form as changed.
    QVERIFY(!m_form->hasUnsavedEntries());
    // The one member is found as the list opens; Yes takes it, and the list is never shown.
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    child<QPushButton>(QStringLiteral("cmdSelectMemberNumber_%1").arg(button))->click();
    // The single box is the question about the one hit; taking the number brings no further
    // message.
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(child<QLineEdit>("txtPHICPIN")->text(), pin);
    QCOMPARE(child<QLineEdit>("txtPHICNum")->text(), number);
    QVERIFY(m_form->hasUnsavedEntries());
}

void tst_memberpick::searchBoxTakesThePhilHealthNumberAndEnterSearches()
{
    addMember(db(), "19-000000001-1", "SANTOS", "ERNESTO", "LIM");
    addMember(db(), "19-000000002-2", "SANTOS", "CARMELITA", "DIAZ");
    QVERIFY(openEdit(m_hospNum, m_idNum));
    // The number is left without its last part. The search still finds the member, and the full
    // number in this field at the end must then have come from the list.
    child<QLineEdit>("txtPHICNum")->setText(QStringLiteral("19-000000002"));
    child<QPushButton>("cmdSelectMemberNumber_1")->setEnabled(true);
    QString searched;
    const OnModal onModal([&](QWidget* modal) {
        auto* pick = qobject_cast<frmSelectMember*>(modal);
        QVERIFY(pick);
        searched = pick->txtSearch()->text();
        QCOMPARE(pick->grdMemberList()->rowCount(), 2); // the first search ran with an empty box
        // Enter searches: the one hit is asked about; No keeps the list, a double-click takes the row.
        m_boxes->boxes.answers.push_back(ui::Answer::No);
        // Return goes through the search box like a real key press, so this covers the key's
        // wiring and not just the search handler.
        QTest::keyClick(pick->txtSearch(), Qt::Key_Return);
        QCOMPARE(pick->grdMemberList()->rowCount(), 1);
        QVERIFY(pick->isVisible());
        pick->grdMemberList_DblClick(0);
    });
    child<QPushButton>("cmdSelectMemberNumber_1")->click();
    QCOMPARE(searched, QStringLiteral("19-000000002"));
    // One question in all: the first search had two hits and asked nothing, and the double-click
    // takes the row without asking.
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(child<QLineEdit>("txtPHICNum")->text(), QStringLiteral("19-000000002-2"));
}

// ---------------------------------------------------------------- the SMS choices

void tst_memberpick::storedValueReadsAsChoices_data()
{
    // Each position has its own digit, 1 to 4 from left to right, and 0 stands for not chosen.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("digits");
    QTest::newRow("remind doctor and X-ray") << "1030"
                                             << "1030";
    QTest::newRow("all four") << "1234"
                              << "1234";
    QTest::newRow("none") << "0000"
                          << "0000";
    QTest::newRow("empty") << ""
                           << "0000";
    QTest::newRow("shorter: the missing choices are off") << "12"
                                                          << "1200";
    // The 9 in the first place becomes 1 and the 9 in the fourth becomes 4, giving "1004". Reading
    // a value and writing it back can thus change the digits but not the choices.
    QTest::newRow("another digit counts as chosen, stored as the choice's own") << "9009"
                                                                                << "1004";
    QTest::newRow("a blank or a letter is not chosen") << " X34"
                                                       << "0034";
}

// The same value is checked twice, first through the conversion alone and then through the stored
// admission, so a failure shows whether the conversion or the read is at fault.
void tst_memberpick::storedValueReadsAsChoices()
{
    QFETCH(QString, stored);
    QFETCH(QString, digits);
    QCOMPARE(SmsChoices::fromStored(stored).text(), digits);
    db::execute(db(), "UPDATE Patient_Data.tbPatient SET SMSnotification = ? WHERE IDNum = ?", {stored, m_idNum});
    QCOMPARE(admission::ReadSmsChoices(db(), m_idNum).text(), digits);
}

void tst_memberpick::cellNumberIsCheckedFirst_data()
{
    QTest::addColumn<QString>("cellNumber");
    QTest::addColumn<QString>("message"); // "" : the window opens
    QTest::newRow("empty") << "" << frmAdmitPatient::kNoCellNumber;
    // Blanks get the message for a missing number and not the one for a wrong number, so the text
    // has to be trimmed before it is judged.
    QTest::newRow("blanks only") << "   " << frmAdmitPatient::kNoCellNumber;
    QTest::newRow("dashes between the groups") << "0917-123-4567" << frmAdmitPatient::kWrongCellNumber;
    QTest::newRow("a sign") << "+639171234567" << frmAdmitPatient::kWrongCellNumber;
    // A general number conversion would accept this as 100000. It is refused because nothing but
    // digits may stand in the field.
    QTest::newRow("an exponent") << "1e5" << frmAdmitPatient::kWrongCellNumber;
    QTest::newRow("digits") << "09171234567"
                            << "";
}

void tst_memberpick::cellNumberIsCheckedFirst()
{
    QFETCH(QString, cellNumber);
    QFETCH(QString, message);
    QVERIFY(openEdit(m_hospNum, m_idNum));
    child<QLineEdit>("txtCellNumber")->setText(cellNumber);
    const QStringList shown = openSms({});
    if (message.isEmpty()) {
        QCOMPARE(shown, (QStringList{"-", "-", "-", "-"}));
        QVERIFY(boxes().isEmpty());
    } else {
        QCOMPARE(shown, QStringList{"<not opened>"});
        QCOMPARE(boxes(), QStringList{message});
    }
}

void tst_memberpick::choicesAreLoadedFromTheAdmissionAndSavedWithIt_data()
{
    QTest::addColumn<QVariant>("stored"); // NULL: none stored
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("saved");
    QTest::newRow("1030 kept as it is") << QVariant("1030") << QStringList{"x", "-", "x", "-"} << QStringList{}
                                        << "1030";
    // From "1030" the third digit goes off and the second comes on: 1030 becomes 1000 and then
    // 1200.
    QTest::newRow("1030, X-ray off, bill on")
        << QVariant("1030") << QStringList{"x", "-", "x", "-"} << QStringList{"chkXR", "chkPB"} << "1200";
    QTest::newRow("none stored, laboratory on")
        << QVariant() << QStringList{"-", "-", "-", "-"} << QStringList{"chkLR"} << "0004";
}

void tst_memberpick::choicesAreLoadedFromTheAdmissionAndSavedWithIt()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, clicks);
    QFETCH(QString, saved);
    // The admission the main window holds is another one: the form's own admission counts.
    const QString other = seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "TOM"}));
    // All four choices are on for the other admission. If the form read that one by mistake, the
    // window would show four ticks, which no data row expects.
    db::execute(db(), "UPDATE Patient_Data.tbPatient SET SMSnotification = '1234' WHERE IDNum = ?", {other});
    db::execute(db(), "UPDATE Patient_Data.tbPatient SET SMSnotification = ? WHERE IDNum = ?", {stored, m_idNum});
    QVERIFY(openEdit(m_hospNum, m_idNum));
    child<QLineEdit>("txtCellNumber")->setText(QStringLiteral("09171234567"));
    QCOMPARE(openSms(clicks), shown);
    // Opened again in the same form: the choices made, not the stored ones.
    QCOMPARE(openSms({}), ticksOf(saved));
    save();
    // The last message is compared, since an edit may show "Save Data?" before it.
    QCOMPARE(boxes().last(), Saved);
    QCOMPARE(text(db(), "SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?", {m_idNum}), saved);
    // Saving must leave the other admission alone, so its value has to be the one written above.
    QCOMPARE(text(db(), "SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?", {other}), "1234");
}

void tst_memberpick::choicesAreNotCarriedToTheNextAdmission()
{
    // An edit that chose the patient bill, saved.
    QVERIFY(openEdit(m_hospNum, m_idNum));
    child<QLineEdit>("txtCellNumber")->setText(QStringLiteral("09171234567"));
    // The ticks returned are those from before the click, so chkPB still reads as off here. The
    // saved "0200" below is what proves the choice.
    QCOMPARE(openSms({"chkPB"}), (QStringList{"-", "-", "-", "-"}));
    save();
    QCOMPARE(boxes().last(), Saved);
    QCOMPARE(text(db(), "SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?", {m_idNum}), "0200");

    // A new admission afterwards: nothing chosen, whether the clerk opens the window or not.
    QVERIFY(openNewAdmission());
    child<QLineEdit>("txtCellNumber")->setText(QStringLiteral("09170000000"));
    QCOMPARE(openSms({}), (QStringList{"-", "-", "-", "-"}));
    save();
    // The whole list is compared this time: a new admission is saved without the "Save Data?"
    // question.
    QCOMPARE(boxes(), QStringList{Saved});
    QCOMPARE(text(db(), "SELECT SMSnotification FROM Patient_Data.tbPatient WHERE HospNum <> ? AND IDNum <> ?",
                  {m_hospNum, m_idNum}),
             "0000");

    // Another edit of a stored admission that did not open the window keeps what it stored.
    db::execute(db(), "UPDATE Patient_Data.tbPatient SET SMSnotification = '12' WHERE IDNum = ?", {m_idNum});
    QVERIFY(openEdit(m_hospNum, m_idNum));
    // A changed field gives the save something to write without touching the SMS window.
    child<QLineEdit>("txtPersonal_1")->setText(QStringLiteral("1 NEW ST."));
    save();
    QCOMPARE(boxes().last(), Saved);
    // The value stays "12" and is not rewritten as "1200", which shows that the column is left as
    // it was when the window was not opened.
    QCOMPARE(text(db(), "SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?", {m_idNum}), "12");
}

void tst_memberpick::failedReadOpensNothing()
{
    QVERIFY(openEdit(m_hospNum, m_idNum));
    child<QLineEdit>("txtCellNumber")->setText(QStringLiteral("09171234567"));
    // Renaming the column makes the read of the choices fail. It happens after the form is open,
    // so the failure belongs to the SMS button and not to the opening.
    db::exec(db(), "ALTER TABLE Patient_Data.tbPatient RENAME COLUMN SMSnotification TO SMSnotificationGone");
    const QStringList shown = openSms({});
    // The name is restored before the first check, because a failed QCOMPARE returns at once and
    // would leave the table altered.
    db::exec(db(), "ALTER TABLE Patient_Data.tbPatient RENAME COLUMN SMSnotificationGone TO SMSnotification");
    QCOMPARE(shown, QStringList{"<not opened>"});
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].contains(u"in Quorvande.frmAdmitPatient.btnSMS_Click "), qPrintable(boxes()[0]));
}

// Supplies main() with a QApplication, which the widgets need. The include below is required
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_memberpick)
#include "tst_memberpick.moc"
