// The contact-person control: its texts, rows, required captions and completeness; the copy and
// paste buttons and the program's one contact clipboard; typing, the address's length and the
// telephone's hint.
#include "Seed.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace testsupport;

// Drives ctlContact as a clerk would: texts go in through its setters or as key and mouse events,
// and the results are read back from its boxes, palettes and tooltips. Child widgets without an
// accessor are found by object name, so renaming one in the control breaks these tests. Qt Test
// runs init and cleanup around each function and each data row, so a row starts with a new
// database, two relationships and an empty contact clipboard. The copy tests use two controls at
// once, because the clipboard belongs to the program and not to a control.
class tst_contact : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textsAreTheBoxes();
    void rowsShowAndHide_data();
    void rowsShowAndHide();
    void relationListIsReadOncePerRun();
    void requireColoursTheCaptions();
    void completeMarksWhatIsMissing_data();
    void completeMarksWhatIsMissing();
    void enabledSwitchesTheWholeControl();
    void copyAndPaste_data();
    void copyAndPaste();
    void pasteBeforeAnyCopyEmptiesAllSix_data();
    void pasteBeforeAnyCopyEmptiesAllSix();
    void copyOnTheHeaderFlipsItsColour();
    void sameAsPatient();
    void buttonsLeaveTheFocusInTheBox_data();
    void buttonsLeaveTheFocusInTheBox();
    void labelsActOnlyAsButtons();
    void typing_data();
    void typing();
    void addressTakesAtMost200_data();
    void addressTakesAtMost200();
    void telephoneHint_data();
    void telephoneHint();

private:
    std::unique_ptr<TestDb> m_db;
    // Stands in for message boxes while a test runs and records those shown; telephoneHint reads
    // that record to prove that none came up.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_contact::initTestCase()
{
    initTestEnvironment();
}

void tst_contact::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::clerk(m_db->db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
    // The tests count on exactly these two rows: the relation list must hold 2 entries with SISTER
    // at index 1. Adding a row or changing the order means changing those checks too.
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES "
                                        "('01', 'MOTHER'), ('02', 'SISTER')"));
}

void tst_contact::cleanup()
{
    // The clipboard outlives the controls, so without this a contact copied in one row would still
    // be there in the next, and "nothing copied in this run" would paste it instead of empty
    // texts.
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// Each accessor is a pair under one name: with an argument it sets, without one it reads. The
// widgets are checked before the getters, so a failure tells whether the setting or the reading
// went wrong.
void tst_contact::textsAreTheBoxes()
{
    ctlContact c;
    c.ContactType(QStringLiteral("Guarantor"));
    c.ContactName(QStringLiteral("LUZ REYES"));
    // The line break must come back as a plain \n, both from the box and from the getter.
    c.Address(QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    c.Tel(QStringLiteral("8711-4200"));
    c.Occupation(QStringLiteral("TEACHER"));
    c.Employer(QStringLiteral("SCHOOL"));
    // The relation is set without ShowRelation having been called, and the combo box must report
    // it all the same.
    c.Relationship(QStringLiteral("SISTER"));
    QCOMPARE(c.lblHeader()->text(), QStringLiteral("Guarantor"));
    QCOMPARE(c.txtName()->text(), QStringLiteral("LUZ REYES"));
    QCOMPARE(c.txtAddr()->toPlainText(), QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    QCOMPARE(c.txtTel()->text(), QStringLiteral("8711-4200"));
    QCOMPARE(c.txtOcc()->text(), QStringLiteral("TEACHER"));
    QCOMPARE(c.txtEmp()->text(), QStringLiteral("SCHOOL"));
    QCOMPARE(c.cmbRelation()->currentText(), QStringLiteral("SISTER"));
    QCOMPARE(c.ContactType(), QStringLiteral("Guarantor"));
    QCOMPARE(c.ContactName(), QStringLiteral("LUZ REYES"));
    QCOMPARE(c.Address(), QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    QCOMPARE(c.Tel(), QStringLiteral("8711-4200"));
    QCOMPARE(c.Occupation(), QStringLiteral("TEACHER"));
    QCOMPARE(c.Employer(), QStringLiteral("SCHOOL"));
    QCOMPARE(c.Relationship(), QStringLiteral("SISTER"));
    // The designed lengths.
    QCOMPARE(c.txtName()->maxLength(), 50);
    // These three are line edits and carry their own maximum length. The address is a
    // QPlainTextEdit, which has no such property, so its limit is tested by behaviour in
    // addressTakesAtMost200.
    QCOMPARE(c.txtOcc()->maxLength(), 200);
    QCOMPARE(c.txtEmp()->maxLength(), 30);
}

// The two "in place of" columns name a caption in a control with every row shown; the moved row
// must stand at the height of that caption. They are empty when the row is hidden and there is
// nothing to compare.
void tst_contact::rowsShowAndHide_data()
{
    QTest::addColumn<bool>("occupation");
    QTest::addColumn<bool>("employer");
    QTest::addColumn<bool>("relation");
    QTest::addColumn<QString>("relationInPlaceOf");
    QTest::addColumn<QString>("employerInPlaceOf");
    // With occupation and employer both hidden, the relation moves up two rows to where the
    // occupation stands in the full control.
    QTest::newRow("emergency contact: relation in the occupation row") << false << false << true << "lblOcc"
                                                                       << "";
    // Only the employer is hidden here, so the relation moves up one row and takes its place.
    QTest::newRow("informant: relation in the employer row") << true << false << true << "lblEmp"
                                                             << "";
    QTest::newRow("guarantor: every row") << true << true << true << "lblRel"
                                          << "lblEmp";
    QTest::newRow("employer: name, address and telephone") << false << false << false << ""
                                                           << "";
    // A shown employer holds the relation in its own row. The employer goes up to the occupation's
    // place, and the relation does not follow it into the row left free.
    QTest::newRow("no occupation: the employer moves up, the relation keeps its place")
        << false << true << true << "lblRel"
        << "lblOcc";
    QTest::newRow("no occupation, no relation: the employer moves up") << false << true << false << ""
                                                                       << "lblOcc";
}

void tst_contact::rowsShowAndHide()
{
    QFETCH(bool, occupation);
    QFETCH(bool, employer);
    QFETCH(bool, relation);
    QFETCH(QString, relationInPlaceOf);
    QFETCH(QString, employerInPlaceOf);
    ctlContact full; // every row shown: where each row stands
    // Only the relation is switched on, so this reference relies on a new control showing
    // occupation and employer without being asked.
    full.ShowRelation(true);
    full.show();
    ctlContact c;
    c.ShowOccupation(occupation);
    c.ShowEmployer(employer);
    c.ShowRelation(relation);
    // A child's isVisible() is true only when its parents are shown too, so the control has to be
    // on screen before the captions are checked.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QCOMPARE(c.OccupationShown(), occupation);
    QCOMPARE(c.EmployerShown(), employer);
    QCOMPARE(c.RelationShown(), relation);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblOcc"))->isVisible(), occupation);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblEmp"))->isVisible(), employer);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblRel"))->isVisible(), relation);
    if (employer) {
        // geometry() is relative to the parent widget, so the heights of captions in two separate
        // controls can be compared wherever their windows stand.
        const int y = c.findChild<QLabel*>(QStringLiteral("lblEmp"))->geometry().top();
        const int place = full.findChild<QLabel*>(employerInPlaceOf)->geometry().top();
        // A difference of up to 3 pixels passes: tops of 100 and 103 count as the same row, 100
        // and 104 do not.
        QVERIFY2(std::abs(y - place) <= 3, qPrintable(QStringLiteral("%1 against %2").arg(y).arg(place)));
    }
    if (relation) {
        const int y = c.findChild<QLabel*>(QStringLiteral("lblRel"))->geometry().top();
        const int place = full.findChild<QLabel*>(relationInPlaceOf)->geometry().top();
        QVERIFY2(std::abs(y - place) <= 3, qPrintable(QStringLiteral("%1 against %2").arg(y).arg(place)));
        // The relation list holds the cached relationships.
        QCOMPARE(c.cmbRelation()->count(), 2);
        QCOMPARE(c.cmbRelation()->itemText(1), QStringLiteral("SISTER"));
    }
}

void tst_contact::relationListIsReadOncePerRun()
{
    ctlContact first;
    // COUSIN is not among the seeded relationships, so it can only survive the filling of the list
    // as free text.
    first.Relationship(QStringLiteral("COUSIN"));
    first.ShowRelation(true);
    QCOMPARE(first.cmbRelation()->count(), 2);
    // A relation typed before the list was filled stays.
    QCOMPARE(first.Relationship(), QStringLiteral("COUSIN"));
    // With the table emptied, a second read would give 0 entries. The 2 found in the second
    // control therefore come from the list kept in memory.
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Build_File.tbCoRelationship"));
    ctlContact second;
    second.ShowRelation(true);
    QCOMPARE(second.cmbRelation()->count(), 2);
}

// Require colours captions through the palette's text colour. The relation caption turns blue even
// though its row was not switched on here, while occupation and employer are left out because they
// are not required.
void tst_contact::requireColoursTheCaptions()
{
    ctlContact c;
    c.Require(true);
    for (const char* name : {"lblName", "lblAddr", "lblTel", "lblRel"})
        QCOMPARE(c.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
    for (const char* name : {"lblOcc", "lblEmp"})
        QVERIFY(c.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText) !=
                QColor(0, 0, 255));
    QVERIFY(c.Required());
    c.Require(false);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblName"))->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(!c.Required());
}

// No row sets a telephone, so "all three" also shows that Complete does not ask for one, although
// Require colours its caption. Texts are judged without their outer blanks: an address of three
// blanks is missing.
void tst_contact::completeMarksWhatIsMissing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<bool>("complete");
    QTest::newRow("all three") << "LUZ"
                               << "LUNA ST."
                               << "SISTER" << true;
    QTest::newRow("address of blanks") << "LUZ"
                                       << "   "
                                       << "SISTER" << false;
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << false;
    QTest::newRow("no relation") << "LUZ"
                                 << "LUNA ST."
                                 << " " << false;
}

void tst_contact::completeMarksWhatIsMissing()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, relation);
    QFETCH(bool, complete);
    ctlContact c;
    c.ShowRelation(true);
    c.ContactName(name);
    c.Address(address);
    c.Relationship(relation);
    // Taken before Complete runs, because Complete paints the boxes as well as giving the answer.
    const QColor nameBefore = c.txtName()->palette().color(QPalette::Base);
    QCOMPARE(c.Complete(), complete);
    const QColor yellow(255, 255, 0);
    QCOMPARE(c.txtName()->palette().color(QPalette::Base), name.trimmed().isEmpty() ? yellow : nameBefore);
    // The two sides are compared as booleans, so the test fails both when an empty box is not
    // yellow and when a filled one is. In "address of blanks" the address alone turns yellow.
    QCOMPARE(c.txtAddr()->palette().color(QPalette::Base) == yellow, address.trimmed().isEmpty());
    QCOMPARE(c.cmbRelation()->palette().color(QPalette::Base) == yellow, relation.trimmed().isEmpty());
}

// A few boxes of different kinds are sampled in each direction, to show that the switch reaches
// the children and can be undone.
void tst_contact::enabledSwitchesTheWholeControl()
{
    ctlContact c;
    c.Enabled(false);
    QVERIFY(!c.Enabled());
    QVERIFY(!c.txtName()->isEnabled());
    QVERIFY(!c.cmbRelation()->isEnabled());
    c.Enabled(true);
    QVERIFY(c.txtAddr()->isEnabled());
}

namespace {

// The six texts in the order of the clipboard: name, address, telephone, occupation, employer, relation.
QStringList textsOf(const ctlContact& c)
{
    // The getters also read rows that are hidden, which is how the tests can see an employer in an
    // informant that does not show one.
    return {c.ContactName(), c.Address(), c.Tel(), c.Occupation(), c.Employer(), c.Relationship()};
}

// Takes exactly six texts in the order of textsOf. The expected lists in copyAndPaste_data use the
// same positions, so a change of order has to be made in all of them.
void fill(ctlContact& c, const QStringList& texts)
{
    c.ContactName(texts[0]);
    c.Address(texts[1]);
    c.Tel(texts[2]);
    c.Occupation(texts[3]);
    c.Employer(texts[4]);
    c.Relationship(texts[5]);
}

// A guarantor and an informant as the admission form sets them up.
void setUpAsGuarantor(ctlContact& c)
{
    c.ContactType(QStringLiteral("Guarantor"));
    c.ShowOccupation(true);
    c.ShowEmployer(true);
    c.ShowRelation(true);
}

void setUpAsInformant(ctlContact& c)
{
    c.ContactType(QStringLiteral("Informant"));
    c.ShowOccupation(true);
    // The employer row is hidden but still holds a text: "header: all six" expects a paste to fill
    // it.
    c.ShowEmployer(false);
    c.ShowRelation(true);
}

// Differs from kInformant in all six positions, so a text that was not carried over, or landed in
// the wrong box, shows up in the comparison. The address also takes a backquote and a line break
// through the clipboard.
const QStringList kGuarantor = {QStringLiteral("DELA CRUZ, PAOLO"),
                                QStringLiteral("12 O`DONNELL ST.\nSTA. CRUZ"),
                                QStringLiteral("02-87114200"),
                                QStringLiteral("DRIVER"),
                                QStringLiteral("ACME"),
                                QStringLiteral("BROTHER")};
const QStringList kInformant = {QStringLiteral("REYES, JOSE"), QStringLiteral("1 LUNA ST."), QStringLiteral("8711420"),
                                QStringLiteral("FARMER"),      QStringLiteral("NONE"),       QStringLiteral("FATHER")};

void click(ctlContact& c, const QString& name)
{
    // Looked up as a plain QWidget because the names belong to push buttons and to labels alike.
    auto* w = c.findChild<QWidget*>(name);
    // A failure here returns from this helper only; the calling test is marked as failed but goes
    // on with its next line.
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Types a text key by key; a letter beyond ASCII comes with its own key code.
void typeInto(QWidget* w, const QString& text)
{
    // For ñ (U+00F1) the key code is that of Ñ (U+00D1), as Qt numbers letter keys by their
    // capitals, while the text sent stays small. The capital in the box is then the control's own
    // work.
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Counts the times a box is left.
class LeaveCounter : public QObject {
public:
    int left = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++left;
        // False lets the event go on to the box, so its check on leaving still runs while it is
        // being counted.
        return false;
    }
};

} // namespace

void tst_contact::copyAndPaste_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("paste");
    // For each of the six texts: "G" the guarantor's, "I" the informant's own, "" empty.
    QTest::addColumn<QStringList>("informantAfter");
    // The name row carries the first three texts in one press; occupation, employer and relation
    // stay the informant's.
    QTest::newRow("name row: name, address and telephone")
        << "cmdCopyName"
        << "cmdPasteName" << QStringList{"G", "G", "G", "I", "I", "I"};
    // The paste button's object name is cmdPastAddr, without an "e"; the lookup needs it spelled
    // this way.
    QTest::newRow("address row: the address") << "cmdCopyAddr"
                                              << "cmdPastAddr" << QStringList{"I", "G", "I", "I", "I", "I"};
    QTest::newRow("telephone row: the telephone") << "cmdCopyTel"
                                                  << "cmdPasteTel" << QStringList{"I", "I", "G", "I", "I", "I"};
    QTest::newRow("header: all six") << "lblCopy"
                                     << "lblPaste" << QStringList{"G", "G", "G", "G", "G", "G"};
    // What is pasted depends on the paste button and not on how much was copied: five of the
    // copied texts stay unused here.
    QTest::newRow("all six copied, the address pasted") << "lblCopy"
                                                        << "cmdPastAddr" << QStringList{"I", "G", "I", "I", "I", "I"};
    // The clipboard keeps its six texts apart: what the name row did not copy is still empty.
    QTest::newRow("name row copied, all six pasted") << "cmdCopyName"
                                                     << "lblPaste" << QStringList{"G", "G", "G", "", "", ""};
}

// A copy in one contact and a paste in another carry the texts across; the copying contact keeps its own.
void tst_contact::copyAndPaste()
{
    QFETCH(QString, copy);
    QFETCH(QString, paste);
    QFETCH(QStringList, informantAfter);
    ctlContact guarantor;
    setUpAsGuarantor(guarantor);
    fill(guarantor, kGuarantor);
    // A second control with its own texts: whatever reaches it from the guarantor must have gone
    // through the shared clipboard.
    ctlContact informant;
    setUpAsInformant(informant);
    fill(informant, kInformant);

    click(guarantor, copy);
    QCOMPARE(textsOf(informant), kInformant); // a copy pastes nothing
    click(informant, paste);

    QStringList expected;
    // Turns the letters into texts. For "name row copied, all six pasted", position 0 is "G" and
    // gives DELA CRUZ, PAOLO, while position 3 is empty and expects an empty occupation in place
    // of FARMER.
    for (int i = 0; i < 6; ++i)
        expected << (informantAfter[i] == u"G" ? kGuarantor[i] : informantAfter[i] == u"I" ? kInformant[i] : QString());
    QCOMPARE(textsOf(informant), expected);
    QCOMPARE(textsOf(guarantor), kGuarantor);
}

void tst_contact::pasteBeforeAnyCopyEmptiesAllSix_data()
{
    QTest::addColumn<bool>("copiedBeforeAReset");
    QTest::newRow("nothing copied in this run") << false;
    QTest::newRow("copied before the program's state was reset") << true;
}

void tst_contact::pasteBeforeAnyCopyEmptiesAllSix()
{
    QFETCH(bool, copiedBeforeAReset);
    ctlContact guarantor;
    setUpAsGuarantor(guarantor);
    fill(guarantor, kGuarantor);
    if (copiedBeforeAReset) {
        click(guarantor, QStringLiteral("lblCopy"));
        // If the reset left the clipboard filled, the paste below would put the guarantor's own
        // six texts back and the comparison with empty texts would fail.
        modAdmitPatient::ResetSharedState();
    }
    // Pasted into a filled control on purpose: an empty clipboard must overwrite the texts, not
    // leave them alone.
    click(guarantor, QStringLiteral("lblPaste"));
    QCOMPARE(textsOf(guarantor), QStringList(6, QString()));
}

// Each press of "Copy" copies all six; the label turns light green, then back to the button face.
void tst_contact::copyOnTheHeaderFlipsItsColour()
{
    ctlContact guarantor;
    setUpAsGuarantor(guarantor);
    fill(guarantor, kGuarantor);
    ctlContact informant;
    setUpAsInformant(informant);
    auto* lblCopy = guarantor.findChild<QLabel*>(QStringLiteral("lblCopy"));
    // Taken from the application's palette and not as a fixed colour, since the button face
    // depends on the style and platform.
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(lblCopy->palette().color(QPalette::Window), face);

    click(guarantor, QStringLiteral("lblCopy"));
    QCOMPARE(lblCopy->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    click(informant, QStringLiteral("lblPaste"));
    QCOMPARE(textsOf(informant), kGuarantor);

    // The texts are changed between the presses so that the second copy can be told from the
    // first. The label going back to the button face must not mean that this press copied nothing.
    guarantor.ContactName(QStringLiteral("DELA CRUZ, PAULA"));
    guarantor.Relationship(QStringLiteral("SISTER"));
    click(guarantor, QStringLiteral("lblCopy"));
    QCOMPARE(lblCopy->palette().color(QPalette::Window), face);
    click(informant, QStringLiteral("lblPaste"));
    QCOMPARE(textsOf(informant), textsOf(guarantor));
    QCOMPARE(informant.ContactName(), QStringLiteral("DELA CRUZ, PAULA"));

    // "Paste" keeps its colour.
    auto* lblPaste = informant.findChild<QLabel*>(QStringLiteral("lblPaste"));
    QCOMPARE(lblPaste->palette().color(QPalette::Window), face);
    // Both show a pointing hand.
    QCOMPARE(lblCopy->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(lblPaste->cursor().shape(), Qt::PointingHandCursor);
}

void tst_contact::sameAsPatient()
{
    ctlContact informant;
    setUpAsInformant(informant);
    fill(informant, kInformant);
    // Only position 1, the address, is replaced; the informant's other texts must stay.
    click(informant, QStringLiteral("cmdSame"));
    QStringList expected = kInformant;
    expected[1] = QStringLiteral("SAME AS PATIENT");
    QCOMPARE(textsOf(informant), expected);
    QCOMPARE(informant.findChild<QPushButton*>(QStringLiteral("cmdSame"))->text(), QStringLiteral("same as pat."));
}

void tst_contact::buttonsLeaveTheFocusInTheBox_data()
{
    QTest::addColumn<QString>("button");
    for (const char* name : {"cmdCopyName", "cmdPasteName", "cmdCopyAddr", "cmdPastAddr", "cmdSame", "cmdCopyTel",
                             "cmdPasteTel", "lblCopy", "lblPaste"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A press of any copy, paste or "same as pat." button leaves the clerk in the box: the box is not
// left, so its check does not run (a telephone of 6 characters gets no hint); leaving it afterwards does.
void tst_contact::buttonsLeaveTheFocusInTheBox()
{
    QFETCH(QString, button);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The window is the parent and deletes the control, so there is no delete here.
    auto* c = new ctlContact(&window);
    layout->addWidget(c);
    setUpAsGuarantor(*c);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window. Without the wait, focusWidget() may not yet be the
    // telephone box.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QLineEdit* tel = c->txtTel();
    tel->setFocus(Qt::OtherFocusReason);
    // Six characters is a length that earns the hint, so a check set off by the button press would
    // show in the tooltip.
    QTest::keyClicks(tel, QStringLiteral("871142"));
    QCOMPARE(QApplication::focusWidget(), tel);
    LeaveCounter leaving;
    // Installed after the typing, so the count covers the button press and the later Tab only.
    tel->installEventFilter(&leaving);

    click(*c, button);
    QCOMPARE(QApplication::focusWidget(), tel);
    // The focus check alone would miss a box that was left and entered again; the count would show
    // it.
    QCOMPARE(leaving.left, 0);
    QVERIFY(tel->toolTip().isEmpty());

    // Some of the buttons paste from a clipboard that is empty here and so clear the telephone. An
    // empty box gets no hint, so the six characters are put back before the box is left.
    c->Tel(QStringLiteral("871142"));
    QTest::keyClick(tel, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != tel);
    QCOMPARE(leaving.left, 1);
    QCOMPARE(tel->toolTip(), ContactText::TelephoneFormat);
}

// "Copy" and "Paste" act on a left click released over them, and not while the control is disabled.
void tst_contact::labelsActOnlyAsButtons()
{
    ctlContact guarantor;
    setUpAsGuarantor(guarantor);
    fill(guarantor, kGuarantor);
    // Pasting with nothing copied makes any reaction visible, because it would empty all six
    // texts.
    auto* lblPaste = guarantor.findChild<QLabel*>(QStringLiteral("lblPaste"));
    QTest::mouseClick(lblPaste, Qt::RightButton, Qt::NoModifier, lblPaste->rect().center());
    QCOMPARE(textsOf(guarantor), kGuarantor);
    guarantor.Enabled(false);
    QTest::mouseClick(lblPaste, Qt::LeftButton, Qt::NoModifier, lblPaste->rect().center());
    QCOMPARE(textsOf(guarantor), kGuarantor);
    guarantor.Enabled(true);
    // The same click on the enabled control does empty the texts, which proves that the two clicks
    // before were ignored and not merely without effect.
    QTest::mouseClick(lblPaste, Qt::LeftButton, Qt::NoModifier, lblPaste->rect().center());
    QCOMPARE(textsOf(guarantor), QStringList(6, QString()));
}

void tst_contact::typing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name: upper-cased") << "txtName"
                                       << "dela cruz, jose"
                                       << "DELA CRUZ, JOSE";
    QTest::newRow("name: the allowed marks stay") << "txtName"
                                                  << "o'brien-sy/ana (ma.)"
                                                  << "O'BRIEN-SY/ANA (MA.)";
    // The 3, the #, the 2 and the semicolon go, but the blanks around them stay: "jose 3rd #2; jr"
    // leaves two blanks before JR.
    QTest::newRow("name: digits and other marks dropped") << "txtName"
                                                          << "jose 3rd #2; jr"
                                                          << "JOSE RD  JR";
    QTest::newRow("name: the enye") << "txtName" << QStringLiteral("pe\u00F1a") << QStringLiteral("PE\u00D1A");
    // The comma is allowed and stays, so dropping the 2 leaves "NURSE ," with a blank before it.
    QTest::newRow("occupation: as a name") << "txtOcc"
                                           << "nurse 2, icu!"
                                           << "NURSE , ICU";
    QTest::newRow("address: upper-cased, nothing dropped") << "txtAddr"
                                                           << "12 luna st., #4; 3/f"
                                                           << "12 LUNA ST., #4; 3/F";
    QTest::newRow("employer: upper-cased, nothing dropped") << "txtEmp"
                                                            << "acme & co. 1"
                                                            << "ACME & CO. 1";
    // The telephone box neither drops letters nor changes their case; its length is looked at when
    // the box is left.
    QTest::newRow("telephone: as typed") << "txtTel"
                                         << "(02) 871-abc"
                                         << "(02) 871-abc";
}

void tst_contact::typing()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ctlContact c;
    setUpAsGuarantor(c);
    auto* w = c.findChild<QWidget*>(box);
    QVERIFY(w);
    // The keys are sent straight to the widget, so the control needs neither to be shown nor to
    // have the focus.
    typeInto(w, typed);
    // Control keys still work: a backspace takes the last character.
    QTest::keyClick(w, Qt::Key_Backspace);
    // The address box is a QPlainTextEdit and is read through the control. The other boxes in the
    // data are line edits, which is what makes the cast valid.
    const QString text = box == u"txtAddr" ? c.Address() : static_cast<QLineEdit*>(w)->text();
    // The backspace takes the last character that was accepted: after "nurse 2, icu!" the U goes,
    // because the exclamation mark never got in.
    QCOMPARE(text, shown.chopped(1));
}

void tst_contact::addressTakesAtMost200_data()
{
    QTest::addColumn<QString>("how"); // "typed" or "pasted" by the clerk, or "set" by the program
    QTest::addColumn<QString>("put");
    QTest::addColumn<bool>("taken");
    // The box already holds "AB", so 198 more characters make exactly 200, and 199 make 201.
    QTest::newRow("pasted up to 200") << "pasted" << QString(198, u'A') << true;
    QTest::newRow("pasted past 200") << "pasted" << QString(199, u'A') << false;
    // 97 letters, one line break and 101 letters are 199, with "AB" 201. If the break did not
    // count, the total would be 200 and the text would be taken.
    QTest::newRow("line breaks count") << "pasted" << QString(97, u'A') + u'\n' + QString(101, u'B') << false;
    // Each of these letters takes two QChars, so the box ends with 398 QChars but 200 characters.
    // A limit on QString::size() would refuse it.
    QTest::newRow("letters outside the basic plane count once")
        << "pasted" << QString::fromUcs4(U"\U0001D400").repeated(198) << true;
    QTest::newRow("typed up to 200") << "typed" << QString(198, u'a') << true;
    QTest::newRow("a key past 200") << "typed" << QString(199, u'a') << false;
    QTest::newRow("the program's longer text") << "set" << QString(250, u'A') << true;
}

// The address box refuses what the clerk puts past 200 characters, whole, and says so; what fits is
// taken whole. The program's own texts are taken as they are.
void tst_contact::addressTakesAtMost200()
{
    QFETCH(QString, how);
    QFETCH(QString, put);
    QFETCH(bool, taken);
    ctlContact c;
    QPlainTextEdit* addr = c.txtAddr();
    c.Address(QStringLiteral("AB"));
    // insertPlainText and the keys work at the cursor, so it must stand behind "AB" for the
    // expected text to be right.
    addr->moveCursor(QTextCursor::End);
    QString expected = QStringLiteral("AB") + put;
    if (how == u"pasted") {
        addr->insertPlainText(put);
    } else if (how == u"typed") {
        // All but the last key are taken; the last one is refused when it is one too many.
        QTest::keyClicks(addr, put);
        // Typed letters are upper-cased by the box, so the expected text is too.
        expected = expected.toUpper();
        if (!taken)
            expected.chop(1);
    } else {
        QTest::keyClick(addr, Qt::Key_C); // an edit of the clerk's first
        // 250 characters must be taken whole even after an edit by the clerk: the limit does not
        // apply to texts set by the program.
        c.Address(put);
        expected = put;
    }
    // A paste that is too long is not cut to fit; the box still holds what it had before.
    if (how == u"pasted" && !taken)
        expected = QStringLiteral("AB");
    QCOMPARE(c.Address(), expected);
    // The refusal is announced through a dynamic property of the box. A property that was never
    // set reads as an empty string, so accepted text passes here as well.
    QCOMPARE(addr->property("limitNote").toString().isEmpty(), taken);
    if (!taken) {
        // The clerk goes on where the refused text would have gone; the next edit that fits is taken
        // and clears the note.
        QCOMPARE(addr->textCursor().position(), int(expected.size()));
        QTest::keyClick(addr, Qt::Key_Backspace);
        expected.chop(1);
        QCOMPARE(c.Address(), expected);
        QVERIFY(addr->property("limitNote").toString().isEmpty());
    }
}

// The length without outer blanks decides, and dashes count: 032-8711420 is 3 + 1 + 7 = 11. No
// hint comes for 0, 7, 10, 11, 14 or 15; the other lengths tried here get one.
void tst_contact::telephoneHint_data()
{
    QTest::addColumn<QString>("tel");
    QTest::addColumn<bool>("hinted");
    QTest::newRow("empty") << "" << false;
    // Six blanks are as long as "871142", which is hinted, so this row shows that blanks do not
    // count.
    QTest::newRow("blanks only") << "      " << false;
    QTest::newRow("7: XXXXXXX") << "8711420" << false;
    QTest::newRow("7 between blanks") << "  8711420  " << false;
    QTest::newRow("10") << "02-8711420" << false;
    QTest::newRow("11: XXX-XXXXXXX") << "032-8711420" << false;
    QTest::newRow("14") << "02-8711420-123" << false;
    QTest::newRow("15: XXX-XXXXXXX-XXX") << "032-8711420-123" << false;
    QTest::newRow("6") << "871142" << true;
    QTest::newRow("8") << "87114200" << true;
    QTest::newRow("12") << "032-87114200" << true;
    QTest::newRow("17") << "0032-8711420-1234" << true;
}

// Leaving the telephone box: an odd length only sets the hint (no box, the focus moves on, the text
// stays); the hint stays after the number is corrected.
void tst_contact::telephoneHint()
{
    QFETCH(QString, tel);
    QFETCH(bool, hinted);
    ctlContact c;
    setUpAsGuarantor(c);
    c.show();
    c.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QLineEdit* box = c.txtTel();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, tel);
    QTest::keyClick(box, Qt::Key_Tab);
    // Tab goes straight to the occupation box, so no copy or paste button may come between the two
    // in the tab order.
    QCOMPARE(QApplication::focusWidget(), c.txtOcc());
    // The blanks are ignored for the check only; the box keeps them as typed.
    QCOMPARE(box->text(), tel);
    QCOMPARE(box->toolTip(), hinted ? ContactText::TelephoneFormat : QString());
    QVERIFY(m_boxes->boxes.shown.empty());

    // Corrected and left again.
    box->setFocus(Qt::OtherFocusReason);
    box->setText(QStringLiteral("8711420"));
    QTest::keyClick(box, Qt::Key_Tab);
    // A correct number does not clear an earlier hint, and a number that had none still gets none.
    QCOMPARE(box->toolTip(), hinted ? ContactText::TelephoneFormat : QString());
}

// Makes the application object that widgets need and runs the slots. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_contact)
#include "tst_contact.moc"
