// The admission form's hospitalization plan through the window, with a scripted clerk: the plan
// options open and empty the account boxes, an account code is checked against the company file when
// the clerk leaves its box (and not again while it stays the same), an unknown code goes to the
// company search with what was typed, employees'-medicine and nameless insurer accounts are refused,
// the "..." and "Search" buttons, and the remarks upper-cased as typed.
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "platform/classlib/Searcher.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace testsupport;

namespace {

// Both texts are compared in full with what the form showed, so a change of wording in the form
// has to be made here too. The first also picks out the Yes/No question in leavingTheCodeBox.
const QString kEmployeesMedicine =
    QStringLiteral("This Account is for employees medicine only. Do you wish to continue?");
const QString kVerifyInsurance = QStringLiteral("Please verify patients Health Insurance account.");
// The two look-up texts tell which list a search went to. They are compared as they stand, with
// '##' still in place, because the typed text reaches the pick window apart from them, as the
// criteria.
const QString kCompanyLookup = QStringLiteral("Patient_Data..sp_Adm_SearchCompany '##'");
const QString kInsuranceLookup = QStringLiteral("Patient_Data..sp_Adm_SearchInsurance '##'");

// The values are indexes into optHospPlan, so their order must follow the form's options. The data
// rows cast them to int because their columns are declared int and Qt Test wants the exact type.
enum Plan { SelfPay = 0, Company = 1, Insurance = 2, Others = 3 };

} // namespace

// Drives a real admission form on a freshly seeded database. For each data row Qt Test runs init,
// the test and then cleanup, pairing a test with its rows by the "_data" ending. A test opens the
// form, chooses a plan, scripts the clerk's answers and picks, acts by focus, keys or clicks, and
// then reads the boxes, the messages shown and the searches asked. The module's shared variables
// outlive a form, so init sets them and cleanup puts them back; a test that changes another one
// has to set it itself.
class tst_planaccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void planOptions_data();
    void planOptions();
    void leavingTheCodeBox_data();
    void leavingTheCodeBox();
    void anAcceptedCodeIsNotReadAgain();
    void selfPayChecksNothing_data();
    void selfPayChecksNothing();
    void searchButtons_data();
    void searchButtons();
    void searchCompButtons_data();
    void searchCompButtons();
    void remarksUpperCasedAsTyped_data();
    void remarksUpperCasedAsTyped();

private:
    QSqlDatabase db() const { return m_db->db(); }
    template <typename T = QWidget> T* child(const QString& name) const
    {
        // Finds a control by its object name anywhere below the form. With the default QWidget any
        // kind of control matches, which lets one loop go over text boxes and buttons together. A
        // missing name gives null, and the warning says which one it was.
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    bool openForm();
    // Chooses a plan as the clerk does (no plan chosen before).
    void choosePlan(int plan);
    // The clerk leaves the code box for the remarks; true when the check kept the focus in the box.
    bool leave(QLineEdit* box);

    // The database is declared first so that it is destroyed last, the same order in which cleanup
    // releases things.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Turns null by itself when the form is deleted, so child() can test it without ever holding a
    // dead form.
    QPointer<frmAdmitPatient> m_form;
    // The company search's pick window: what it was asked, and the clerk's picks in turn ("" none).
    QList<classlib::ListingPickRequest> m_asked;
    // Used up from the front, one for each time the pick window opens. A pick the form never asked
    // for stays in the list, so m_asked is what proves whether a window opened.
    QStringList m_picks;
};

void tst_planaccounts::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings kept by an earlier row or run would otherwise reach the form opened next.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('C', 'CHILD'), ('S', 'SINGLE'), ('M', 'MARRIED')"));
    // The rows are chosen for their matches. CORPORATION is in two names, SMC and MAXI, but only
    // MAXI has type I, so the same text gives several companies and one insurer. EMP leads to the
    // single type S account, NONAME has no name at all, and XYZ matches nothing. A new row
    // containing one of these texts would change the expected results.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES "
                                  "('SMC', 'SAN MIGUEL CORPORATION', NULL), "
                                  "('MERALCO', 'MANILA ELECTRIC COMPANY', 'C'), "
                                  "('MAXI', 'MAXICARE HEALTHCARE CORPORATION', 'I'), "
                                  "('MEDI', 'MEDICARD PHILIPPINES, INC.', 'I'), "
                                  "('NONAME', NULL, 'I'), "
                                  "('EMPMED', 'EMPLOYEES MEDICINE FUND', 'S')"));
    // The clerk's row has to be in the database before this sign-in, and the next line reads the
    // employee code from the user it returns.
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    modAdmitPatient::PediaAgeLimit = 12;
    modAdmitPatient::SearchButtonPressed = false;
    m_asked.clear();
    m_picks.clear();
    // Stands in for the pick window. It notes the request first, so a search closed without a pick
    // is counted too. An empty pick, or a list already used up, returns no value, as when the
    // clerk closes the window; "SMC" returns that code with an empty second text.
    classlib::clsSearcher::setPickWindow([this](const classlib::ListingPickRequest& r) {
        m_asked << r;
        const QString pick = m_picks.isEmpty() ? QString() : m_picks.takeFirst();
        return pick.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({pick, QString()});
    });
    frmAdmitPatient::resetState();
}

void tst_planaccounts::cleanup()
{
    // Asks the form class for its current form instead of using m_form. Qt Test runs cleanup after
    // a failed test as well, so a form left open by an early return is still unloaded.
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // Deletions asked for with deleteLater wait for an event loop. Sending them now destroys the
    // form while the database, the scripted boxes and the pick window it may use are still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The function set in init holds a pointer to this test object, so it must not stay behind in
    // the searcher.
    classlib::clsSearcher::setPickWindow({});
    frmAdmitPatient::resetState();
    modAdmitPatient::SearchButtonPressed = false;
    modAdmitPatient::ResetSharedState();
    // The boxes and the database go last, after the form and the shared state that could still
    // reach them.
    m_boxes.reset();
    m_db.reset();
}

bool tst_planaccounts::openForm()
{
    // A new patient whose name and birth date came with the opening: the duplicate check finds
    // nobody and the tabs are the clerk's.
    m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                                                                QDate(1990, 5, 1), QStringLiteral("F")));
    if (!m_form)
        return false;
    // The timer's handler is called directly, so the test does not wait for the timer to fire. The
    // patient check follows it, and both are done before the window is shown.
    m_form->Timer1_Timer();
    m_form->CheckPatientMatch();
    m_form->show();
    m_form->activateWindow();
    // Qt gives the keyboard focus only to a control in the active window. Without this wait
    // hasFocus() could be false everywhere, and leave() would report on a box that was never
    // entered.
    if (!QTest::qWaitForWindowActive(m_form))
        return false;
    // A click on an option that is already checked changes nothing. With every option cleared, the
    // first choosePlan is a real change whichever plan the form opened with.
    clearOptions(m_form->optHospPlan);
    // Messages from the opening are dropped, so later comparisons see only what the test's own
    // actions brought up.
    m_boxes->boxes.shown.clear();
    return true;
}

void tst_planaccounts::choosePlan(int plan)
{
    // On the option's circle: a click beside its caption is no click of the option.
    QRadioButton* option = m_form->optHospPlan[plan];
    // The point is counted from the option's own corner: 6 pixels in and half-way down. A mouse
    // click also runs what the form does on a click, which setting the option's state from code
    // might not.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

bool tst_planaccounts::leave(QLineEdit* box)
{
    // The check hangs on the box losing the focus, so the box must have it first. If it already
    // has it, this does nothing and the typed text stays. A disabled box cannot take the focus,
    // and the result would then be false just as for an accepted code; the warning tells the two
    // apart.
    box->setFocus(Qt::TabFocusReason);
    if (!box->hasFocus())
        qWarning("%s cannot take the focus", qPrintable(box->objectName()));
    child<QTextEdit>(QStringLiteral("txtAccountRemarks"))->setFocus(Qt::TabFocusReason);
    // Runs whatever the focus change left in the queue, so that a focus put back a moment later is
    // still seen by the return below.
    QCoreApplication::processEvents();
    return box->hasFocus();
}

// ---------------------------------------------------------------- plan options

void tst_planaccounts::planOptions_data()
{
    QTest::addColumn<int>("first"); // -1: none
    QTest::addColumn<int>("then");  // the boxes are filled between the two
    QTest::addColumn<bool>("accountI");
    QTest::addColumn<bool>("accountII");
    // True when all four boxes must be empty after the second choice, false when all four must
    // keep their text. The two account columns say which pair of boxes and buttons is open.
    QTest::addColumn<bool>("emptied");
    QTest::newRow("Self-Pay") << -1 << int(SelfPay) << false << false << true;
    QTest::newRow("Company") << -1 << int(Company) << true << false << true;
    QTest::newRow("Insurance/HMO") << -1 << int(Insurance) << false << true << true;
    QTest::newRow("Company after Insurance/HMO") << int(Insurance) << int(Company) << true << false << true;
    QTest::newRow("Others after Company changes nothing") << int(Company) << int(Others) << true << false << false;
    QTest::newRow("Others after Insurance/HMO changes nothing")
        << int(Insurance) << int(Others) << false << true << false;
}

void tst_planaccounts::planOptions()
{
    QFETCH(int, first);
    QFETCH(int, then);
    QFETCH(bool, accountI);
    QFETCH(bool, accountII);
    QFETCH(bool, emptied);
    QVERIFY(openForm());
    // The site's setting says no; any plan chosen turns the newer rule on for the rest of the run.
    modAdmitPatient::isAllowNewInsuranceHMOcondition = false;
    // The first plan is chosen before the boxes are filled, since choosing it may empty them. That
    // way any emptying seen later comes from the second choice.
    if (first >= 0)
        choosePlan(first);
    // The order is code and name of account I, then code and name of account II, and the list
    // below gives their texts in the same order. Text can be set from code in a disabled box, so
    // both accounts are filled whatever the plan.
    const QStringList names{"txtAccount_0", "txtAccount_1", "txtAccountII_0", "txtAccountII_1"};
    const QStringList filled{"SMC", "SAN MIGUEL CORPORATION", "MAXI", "MAXICARE HEALTHCARE CORPORATION"};
    for (int i = 0; i < names.size(); ++i)
        child<QLineEdit>(names[i])->setText(filled[i]);
    choosePlan(then);
    // Shows that the click landed on the option, without which the rows that expect no change
    // would pass for nothing.
    QVERIFY(m_form->optHospPlan[then]->isChecked());
    QVERIFY(modAdmitPatient::isAllowNewInsuranceHMOcondition);

    QStringList shown;
    for (const QString& n : names)
        shown << child<QLineEdit>(n)->text();
    const QStringList empty(names.size(), QString());
    // All four boxes are compared at once, so a plan that empties only its own account fails. For
    // Company, the insurer's MAXI has to go as well as SMC.
    QCOMPARE(shown, emptied ? empty : filled);
    // The name goes along as the failure message, because the loop would otherwise not tell which
    // control was wrong.
    for (const char* n : {"txtAccount_0", "txtAccount_1", "cmdSearch_9", "cmdSearchComp_0"})
        QVERIFY2(child(QString::fromLatin1(n))->isEnabled() == accountI, n);
    for (const char* n : {"txtAccountII_0", "txtAccountII_1", "cmdSearch_21", "cmdSearchComp_1"})
        QVERIFY2(child(QString::fromLatin1(n))->isEnabled() == accountII, n);
    // Emptying the boxes must not count as leaving one: no plan choice opens a company search.
    QCOMPARE(m_asked.size(), 0);
}

// ---------------------------------------------------------------- leaving a code box

void tst_planaccounts::leavingTheCodeBox_data()
{
    QTest::addColumn<int>("plan"); // Company: account I; Insurance/HMO: account II
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pick");   // the clerk's pick in the company search, "" none
    QTest::addColumn<QString>("answer"); // to the employees'-medicine question: "yes" or "no"
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // The "-" is needed because an empty text is itself a valid criterion, the one that asks for
    // the whole list.
    QTest::addColumn<QString>("searched"); // the company search's criteria; "-": no search window
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("refused"); // the focus stays in the code box
    const QStringList none;
    QTest::newRow("a code on file: its name, no search") << int(Company) << "SMC"
                                                         << ""
                                                         << ""
                                                         << "SMC"
                                                         << "SAN MIGUEL CORPORATION"
                                                         << "-" << none << false;
    // Only the exact code counts as being on file. "smc" therefore goes on to the search, which
    // finds one account and takes it without opening the window, and the box ends with the code as
    // it is stored.
    QTest::newRow("a code in another case: the search takes the one account") << int(Company) << "smc"
                                                                              << ""
                                                                              << ""
                                                                              << "SMC"
                                                                              << "SAN MIGUEL CORPORATION"
                                                                              << "-" << none << false;
    // Finding nothing is no refusal. The boxes are emptied and the clerk may go on, so the last
    // value is false.
    QTest::newRow("an unknown code: both emptied, the search from the typed code, nothing chosen")
        << int(Company) << "XYZ"
        << ""
        << ""
        << ""
        << ""
        << "XYZ" << none << false;
    QTest::newRow("an unknown code, the clerk picks") << int(Company) << "XYZ"
                                                      << "MERALCO"
                                                      << ""
                                                      << "MERALCO"
                                                      << "MANILA ELECTRIC COMPANY"
                                                      << "XYZ" << none << false;
    // "EMP" is no code on file, but the search finds EMPMED alone and takes it, and the question
    // follows from that account. Yes keeps it; No, in the next row, empties both boxes and holds
    // the focus.
    QTest::newRow("employees' medicine, Yes") << int(Company) << "EMP"
                                              << ""
                                              << "yes"
                                              << "EMPMED"
                                              << "EMPLOYEES MEDICINE FUND"
                                              << "-" << QStringList{kEmployeesMedicine} << false;
    QTest::newRow("employees' medicine, No") << int(Company) << "EMP"
                                             << ""
                                             << "no"
                                             << ""
                                             << ""
                                             << "-" << QStringList{kEmployeesMedicine} << true;
    QTest::newRow("an insurer on file") << int(Insurance) << "MAXI"
                                        << ""
                                        << ""
                                        << "MAXI"
                                        << "MAXICARE HEALTHCARE CORPORATION"
                                        << "-" << none << false;
    // Among companies "CORPORATION" would find both SMC and MAXI and open the window. Here SMC is
    // left out, one account remains, and no window opens.
    QTest::newRow("an insurer from a name: insurers only") << int(Insurance) << "CORPORATION"
                                                           << ""
                                                           << ""
                                                           << "MAXI"
                                                           << "MAXICARE HEALTHCARE CORPORATION"
                                                           << "-" << none << false;
    QTest::newRow("an unknown insurer: the insurers' list") << int(Insurance) << "XYZ"
                                                            << "MEDI"
                                                            << ""
                                                            << "MEDI"
                                                            << "MEDICARD PHILIPPINES, INC."
                                                            << "XYZ" << none << false;
    // Unlike a No to the employees'-medicine question, this refusal leaves the code in its box, so
    // the clerk sees what was turned down. Only the name is empty.
    QTest::newRow("an insurer without a name is refused") << int(Insurance) << "NONAME"
                                                          << ""
                                                          << ""
                                                          << "NONAME"
                                                          << ""
                                                          << "-" << QStringList{kVerifyInsurance} << true;
}

void tst_planaccounts::leavingTheCodeBox()
{
    QFETCH(int, plan);
    QFETCH(QString, typed);
    QFETCH(QString, pick);
    QFETCH(QString, answer);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, searched);
    QFETCH(QStringList, boxes);
    QFETCH(bool, refused);
    QVERIFY(openForm());
    choosePlan(plan);
    QLineEdit* codeBox = plan == Company ? m_form->txtAccount[0] : m_form->txtAccountII[0];
    QLineEdit* nameBox = plan == Company ? m_form->txtAccount[1] : m_form->txtAccountII[1];
    // An empty pick makes a list of one empty text, which the pick window function treats as
    // closed without a choice.
    m_picks = QStringList{pick};
    // An answer is scripted only for the rows that expect the question.
    if (!answer.isEmpty())
        m_boxes->boxes.answers.push_back(answer == u"yes" ? ui::Answer::Yes : ui::Answer::No);
    // Real key presses are used here, so the text arrives in the box the way a clerk enters it,
    // and not through setText.
    codeBox->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(codeBox, typed);

    // leave() comes first because it sets off the check; everything compared below is its outcome.
    QCOMPARE(leave(codeBox), refused);
    QCOMPARE(codeBox->text(), code);
    QCOMPARE(nameBox->text(), name);
    QCOMPARE(m_boxes->boxes.texts(), boxes);
    // The order and number of messages were compared above. This loop checks their kind: the
    // employees'-medicine text must be a Yes/No question, and any other must carry the critical
    // icon.
    for (const ui::Box& b : m_boxes->boxes.shown) {
        if (b.text == kEmployeesMedicine) {
            QCOMPARE(b.title, QStringLiteral("Message"));
            QCOMPARE(b.buttons, ui::Buttons::YesNo);
        } else {
            QCOMPARE(b.icon, ui::Icon::Critical);
        }
    }
    if (searched == u"-") {
        QCOMPARE(m_asked.size(), 0);
    } else {
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].criteria, searched);
        QCOMPARE(m_asked[0].lookup, plan == Insurance ? kInsuranceLookup : kCompanyLookup);
    }
    // What the check ended with is remembered, and the search flag is down.
    QCOMPARE(codeBox->toolTip(), code);
    QCOMPARE(nameBox->toolTip(), name);
    QVERIFY(!modAdmitPatient::SearchButtonPressed);
}

// An accepted code is remembered: leaving the box again reads nothing; an emptied code goes to the
// company search with an empty text; a box empty from the start is not checked.
void tst_planaccounts::anAcceptedCodeIsNotReadAgain()
{
    QVERIFY(openForm());
    choosePlan(Company);
    QLineEdit* codeBox = m_form->txtAccount[0];
    QLineEdit* nameBox = m_form->txtAccount[1];

    // Empty from the start: not checked (a look-up of the empty code would empty the name).
    nameBox->setText(QStringLiteral("KEPT"));
    QVERIFY(!leave(codeBox));
    QCOMPARE(nameBox->text(), QStringLiteral("KEPT"));
    QCOMPARE(m_asked.size(), 0);

    codeBox->setText(QStringLiteral("SMC"));
    // This departure does read the company file, and it leaves SMC remembered. The next step
    // relies on that.
    QVERIFY(!leave(codeBox));
    QCOMPARE(nameBox->text(), QStringLiteral("SAN MIGUEL CORPORATION"));

    // Gone from the company file: a read would no longer find it and would open the search.
    db::exec(db(), QStringLiteral("DELETE FROM Build_File.tbCoCompany WHERE AccountNum = 'SMC'"));
    QVERIFY(!leave(codeBox));
    QCOMPARE(codeBox->text(), QStringLiteral("SMC"));
    QCOMPARE(nameBox->text(), QStringLiteral("SAN MIGUEL CORPORATION"));
    QCOMPARE(m_asked.size(), 0);

    // Emptied: the company search with an empty text (the whole list); nothing chosen, nothing refused.
    codeBox->clear();
    // The empty box now differs from the remembered SMC, so it is checked, while the equally empty
    // box at the start had nothing to differ from. The count of 1 below also covers all the
    // earlier departures.
    QVERIFY(!leave(codeBox));
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked[0].criteria, QString());
    QCOMPARE(codeBox->text(), QString());
    QCOMPARE(nameBox->text(), QString());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
}

// ---------------------------------------------------------------- Self-Pay

void tst_planaccounts::selfPayChecksNothing_data()
{
    QTest::addColumn<bool>("accountII");
    QTest::newRow("account I") << false;
    QTest::newRow("account II") << true;
}

void tst_planaccounts::selfPayChecksNothing()
{
    QFETCH(bool, accountII);
    QVERIFY(openForm());
    choosePlan(SelfPay);
    QLineEdit* codeBox = accountII ? m_form->txtAccountII[0] : m_form->txtAccount[0];
    QLineEdit* nameBox = accountII ? m_form->txtAccountII[1] : m_form->txtAccount[1];
    // Self-Pay disables the code boxes, so they cannot take the focus and leave() is of no use
    // here. The check is called directly instead; a true result would mean that the focus is held.
    auto check = [&] {
        bool cancel = false;
        if (accountII)
            m_form->txtAccountII_Validate(0, cancel);
        else
            m_form->txtAccount_Validate(0, cancel);
        return cancel;
    };
    // The buttons are off; a code the loaders put there is not checked, even with the "..." flag up.
    QVERIFY(!child(accountII ? QStringLiteral("cmdSearch_21") : QStringLiteral("cmdSearch_9"))->isEnabled());
    codeBox->setText(QStringLiteral("XYZ"));
    nameBox->setText(QStringLiteral("SOMEONE"));
    // XYZ is not in the company file, so a check that did run would show: it would empty both
    // boxes and open the search.
    QVERIFY(!check());
    modAdmitPatient::SearchButtonPressed = true;
    QVERIFY(!check());
    QVERIFY(modAdmitPatient::SearchButtonPressed); // left for the look-up that clears it
    QCOMPARE(codeBox->text(), QStringLiteral("XYZ"));
    QCOMPARE(nameBox->text(), QStringLiteral("SOMEONE"));
    // Nothing may be remembered either, or a code that was never checked could later pass as an
    // accepted one.
    QCOMPARE(codeBox->toolTip(), QString());
    QCOMPARE(m_asked.size(), 0);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
}

// ---------------------------------------------------------------- "..." buttons

void tst_planaccounts::searchButtons_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<QString>("before"); // a code accepted before the click, "" none
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("focus"); // where the focus is afterwards
    QTest::newRow("account I: the whole list, a pick") << int(Company) << ""
                                                       << "SMC"
                                                       << "SMC"
                                                       << "SAN MIGUEL CORPORATION" << QStringList{} << "txtAccount_0";
    QTest::newRow("account I: closed without a pick keeps the account")
        << int(Company) << "MERALCO"
        << ""
        << "MERALCO"
        << "MANILA ELECTRIC COMPANY" << QStringList{} << "txtAccount_0";
    // SMC was accepted before, but a No does not bring it back: the pick has already replaced it,
    // and both boxes end empty.
    QTest::newRow("account I: employees' medicine, No") << int(Company) << "SMC"
                                                        << "EMPMED"
                                                        << ""
                                                        << "" << QStringList{kEmployeesMedicine} << "txtAccount_0";
    QTest::newRow("account II: the insurers, a pick")
        << int(Insurance) << ""
        << "MEDI"
        << "MEDI"
        << "MEDICARD PHILIPPINES, INC." << QStringList{} << "txtAccountRemarks";
    QTest::newRow("account II: closed without a pick keeps the account")
        << int(Insurance) << "MAXI"
        << ""
        << "MAXI"
        << "MAXICARE HEALTHCARE CORPORATION" << QStringList{} << "txtAccountRemarks";
    QTest::newRow("account II: an insurer without a name") << int(Insurance) << ""
                                                           << "NONAME"
                                                           << "NONAME"
                                                           << "" << QStringList{kVerifyInsurance} << "txtAccountII_0";
}

void tst_planaccounts::searchButtons()
{
    QFETCH(int, plan);
    QFETCH(QString, before);
    QFETCH(QString, pick);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(QString, focus);
    QVERIFY(openForm());
    choosePlan(plan);
    QLineEdit* codeBox = plan == Company ? m_form->txtAccount[0] : m_form->txtAccountII[0];
    QLineEdit* nameBox = plan == Company ? m_form->txtAccount[1] : m_form->txtAccountII[1];
    if (!before.isEmpty()) {
        // Leaving the box makes this an accepted and remembered account, not just text in a box.
        // The name check after it shows that the look-up found the company.
        codeBox->setText(before);
        QVERIFY(!leave(codeBox));
        QVERIFY(!nameBox->text().isEmpty());
    }
    // Gives every row the same starting focus, including those with no earlier account, so that
    // the final focus can be compared.
    child<QTextEdit>(QStringLiteral("txtAccountRemarks"))->setFocus(Qt::TabFocusReason);
    m_picks = QStringList{pick};
    // Put in for every row, though only the EMPMED pick brings up the question. The list of
    // messages shows where it was asked.
    m_boxes->boxes.answers.push_back(ui::Answer::No);
    QTest::mouseClick(
        child<QPushButton>(plan == Company ? QStringLiteral("cmdSearch_9") : QStringLiteral("cmdSearch_21")),
        Qt::LeftButton);
    QCoreApplication::processEvents();

    // Exactly one request also proves that accepting the earlier code opened no search. Its
    // criteria are empty even with MERALCO in the box, so the button offers the whole list and
    // ignores what is there.
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked[0].criteria, QString());
    QCOMPARE(m_asked[0].lookup, plan == Insurance ? kInsuranceLookup : kCompanyLookup);
    QCOMPARE(codeBox->text(), code);
    QCOMPARE(nameBox->text(), name);
    // A pick made by the button is remembered like a typed code, and with no pick the earlier code
    // stays remembered.
    QCOMPARE(codeBox->toolTip(), code);
    QCOMPARE(m_boxes->boxes.texts(), boxes);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!modAdmitPatient::SearchButtonPressed);
}

// ---------------------------------------------------------------- "Search" buttons

void tst_planaccounts::searchCompButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("searched"); // the pick window's criteria, "-" not opened
    // Before each click the name box reads "BEFORE".
    QTest::newRow("account I: the typed code") << 0 << "meralco"
                                               << ""
                                               << "MERALCO"
                                               << "MANILA ELECTRIC COMPANY"
                                               << "-";
    // Two companies match, so the window opens with the typed text and the pick decides. The same
    // text for account II matches one insurer and is taken at once.
    QTest::newRow("account I: several, the pick") << 0 << "CORPORATION"
                                                  << "SMC"
                                                  << "SMC"
                                                  << "SAN MIGUEL CORPORATION"
                                                  << "CORPORATION";
    // This differs from leaving the box with an unknown code, which empties both boxes. Here the
    // typed code and the old name both stay.
    QTest::newRow("account I: no result keeps the boxes") << 0 << "XYZ"
                                                          << ""
                                                          << "XYZ"
                                                          << "BEFORE"
                                                          << "XYZ";
    QTest::newRow("account I: an empty box, the whole list, nothing chosen") << 0 << ""
                                                                             << ""
                                                                             << ""
                                                                             << "BEFORE"
                                                                             << "";
    QTest::newRow("account II: insurers only") << 1 << "CORPORATION"
                                               << ""
                                               << "MAXI"
                                               << "MAXICARE HEALTHCARE CORPORATION"
                                               << "-";
    // SMC is in the company file but is not an insurer, so the insurers' search finds nothing and
    // opens with that text.
    QTest::newRow("account II: no result keeps the boxes") << 1 << "SMC"
                                                           << ""
                                                           << "SMC"
                                                           << "BEFORE"
                                                           << "SMC";
}

void tst_planaccounts::searchCompButtons()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, pick);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, searched);
    QVERIFY(openForm());
    choosePlan(index == 0 ? Company : Insurance);
    QLineEdit* codeBox = index == 0 ? m_form->txtAccount[0] : m_form->txtAccountII[0];
    QLineEdit* nameBox = index == 0 ? m_form->txtAccount[1] : m_form->txtAccountII[1];
    // What the loaders put there (the code box has not been left since).
    codeBox->setText(typed);
    nameBox->setText(QStringLiteral("BEFORE"));
    m_picks = QStringList{pick};
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdSearchComp_%1").arg(index)), Qt::LeftButton);

    QCOMPARE(codeBox->text(), code);
    QCOMPARE(nameBox->text(), name);
    if (searched == u"-") {
        QCOMPARE(m_asked.size(), 0);
    } else {
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].criteria, searched);
        QCOMPARE(m_asked[0].lookup, index == 1 ? kInsuranceLookup : kCompanyLookup);
    }
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
    // The remembered code is not touched: the next departure from the box checks what is there now.
    QCOMPARE(codeBox->toolTip(), QString());
    // Only rows where the button found an account go on. Leaving the box with XYZ, or with SMC as
    // an insurer, would open another search and empty the boxes. For MERALCO the check passes, and
    // only then is the code remembered.
    if (!code.isEmpty() && name != u"BEFORE") {
        QVERIFY(!leave(codeBox));
        QCOMPARE(codeBox->toolTip(), code);
        QCOMPARE(nameBox->text(), name);
    }
}

// ---------------------------------------------------------------- remarks

void tst_planaccounts::remarksUpperCasedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "pays by check"
                             << "PAYS BY CHECK";
    QTest::newRow("digits and signs stay") << "hmo #12-b, 50%"
                                           << "HMO #12-B, 50%";
    // A letter outside plain ASCII has to be raised too: U+00F1 becomes U+00D1.
    QTest::newRow("n with tilde") << QString::fromUtf8("se\u00f1or") << QString::fromUtf8("SE\u00d1OR");
    // The apostrophe is replaced, not just kept, so the expected text has a backquote between N
    // and T.
    QTest::newRow("an apostrophe is the form's backquote") << "don't"
                                                           << "DON`T";
}

void tst_planaccounts::remarksUpperCasedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(openForm());
    auto* remarks = child<QTextEdit>(QStringLiteral("txtAccountRemarks"));
    remarks->setFocus(Qt::TabFocusReason);
    QVERIFY(remarks->hasFocus());
    // Typed one key at a time, as a keyboard sends them (with the character each one types).
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, remarks, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    // Each key was sent with the character as typed, in small letters; only its key code was
    // raised, because Qt's letter keys are numbered by their capitals. The capitals read here
    // therefore come from the form.
    QCOMPARE(remarks->toPlainText(), shown);
}

// Supplies a main function with a QApplication, which the widgets need. The include after it
// brings in the moc output, required because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(tst_planaccounts)
#include "tst_planaccounts.moc"
