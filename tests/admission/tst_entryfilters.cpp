// The admission form's entry filters as the clerk types: what each box keeps of the keys, the name
// box's colour, the boxes whose Enter and apostrophe are their own, the hints and refusals when the
// telephone, cell phone, civil status and admission date are left, and the card number's barcode.
#include "Seed.h"
#include "TestDb.h"
#include "AdmissionFormFixture.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/Barcodes.h"
#include "admission/rules/EntryRules.h"
#include "admission/rules/FormLookups.h"
#include "platform/db/Database.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

using namespace testsupport;

namespace {

// Drives the real admission form with synthetic key, focus and clipboard events and compares what
// the boxes, the message list and the focus hold afterwards. Before each data row init() seeds the
// database and leaves the patient's number in m_hospNum; the test body then has to call openForm()
// before it touches m_form. The tests that check a box on leaving go through leave(), since those
// checks run on the change of focus. The barcode tests also call the rendering functions directly
// and compare pixels.
const QString kPassword = QStringLiteral("admit2026");
const QColor kLightRed(255, 192, 192);
const QColor kWhite(255, 255, 255);

// Takes either kind of text box, so that a data row can name one by object name alone. Any other
// widget gives a marker text, which makes the comparison fail with a readable value.
QString boxText(const QWidget* w)
{
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    return QStringLiteral("<no box>");
}

// Types the text key by key, as the clerk's keyboard sends it (letters beyond ASCII included).
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // QTest's char overload maps ASCII only, so other letters get a hand-made event. The key
        // code is that of the capital while the text stays as typed: for U+00F1 the key is 0xD1
        // and the text is still the small letter, which leaves the upper-casing to the form.
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Counts the pixels with a grey value below 64 of 255, so light backgrounds and pale anti-aliased
// edges do not count as drawn bars.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 64)
                ++dark;
    return dark;
}

} // namespace

// QObject has to stay the first base, as moc requires. QtTest runs init() and cleanup() around
// each data row, so every row works on a newly opened form.
class tst_entryfilters : public QObject, public testsupport::AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void typedKeys_data();
    void typedKeys();
    void pasteAndCopyPass_data();
    void pasteAndCopyPass();
    void nameBoxColour_data();
    void nameBoxColour();
    void enterKey_data();
    void enterKey();
    void leavingHints_data();
    void leavingHints();
    void civilStatusAgainstSex_data();
    void civilStatusAgainstSex();
    void admissionDateChecked_data();
    void admissionDateChecked();
    void cardNumberIsDrawnAsBarcode();
    void barcodePictureIsTheNumbersOwn();

private:
    // Returns a bool instead of using QVERIFY inside, because QVERIFY would only leave this helper
    // and the test would run on without a form. Callers wrap it in QVERIFY.
    bool openForm();
    // The clerk leaves `from` for `to` (the leave checks run); zero-time events are let through.
    void leave(QWidget* from, QWidget* to);

    // Hospital number of the patient seeded by init(); openForm() opens the form on it.
    QString m_hospNum;
};

void tst_entryfilters::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    // Only Widow is added here. WIDOWER is left to civilStatusAgainstSex(), whose outcome depends
    // on whether that entry is listed.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('W', 'Widow')"));
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .sex = "F"});
}

void tst_entryfilters::cleanup()
{
    tearDownForm();
}

bool tst_entryfilters::openForm()
{
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(m_hospNum, true));
    if (!m_form)
        return false;
    // The timer's handler is called directly, so the test does not have to wait for the interval
    // to pass.
    m_form->Timer1_Timer();
    m_form->activateWindow();
    // Focus events reach a widget only in the active window; without this wait the setFocus()
    // calls and the checks on leaving could do nothing.
    if (!QTest::qWaitForWindowActive(m_form))
        return false;
    // Drops whatever was shown while opening, so that later comparisons see only the messages
    // caused by the test's own steps.
    m_boxes->boxes.shown.clear();
    return true;
}

void tst_entryfilters::leave(QWidget* from, QWidget* to)
{
    // The box must hold the focus first, otherwise moving to the other one gives it no focus-out
    // event and its check does not run.
    from->setFocus(Qt::TabFocusReason);
    to->setFocus(Qt::TabFocusReason);
    // A focus change that was queued during the check takes effect here, before the caller looks
    // at where the focus is.
    QCoreApplication::processEvents();
}

void tst_entryfilters::typedKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("last name: the case and the apostrophe as typed") << "txtPatientName_0" << "o'brien" << "o'brien";
    // The literals are split after the escape because a hex escape takes in every hex digit that
    // follows: unsplit, the a or A would become part of the character code.
    QTest::newRow("birth place: a small n with tilde becomes capital, a digit is dropped")
        << "txtPersonal_0" << QString::fromUtf8("pe\xc3\xb1" "a1s") << QString::fromUtf8("PE\xc3\x91" "AS");
    QTest::newRow("birth place: the apostrophe (a backquote by then) is dropped") << "txtPersonal_0" << "o'hara"
                                                                                 << "OHARA";
    QTest::newRow("house and street: upper-cased, digits kept") << "txtPersonal_1" << "12 rizal st." << "12 RIZAL ST.";
    QTest::newRow("reason of transfer: upper-cased") << "txtPersonal_10" << "no bed" << "NO BED";
    // The digit goes but the space before it stays, so the seven typed characters leave six, with
    // a blank at the end.
    QTest::newRow("occupation: the name filter") << "txtPersonal_5" << "nurse 2" << "NURSE ";
    QTest::newRow("telephone: digits and dash") << "txtPersonal_2" << "02-1234567" << "02-1234567";
    QTest::newRow("telephone: a letter is dropped") << "txtPersonal_2" << "02a1" << "021";
    // The same dash that the telephone box keeps is dropped here, so 0917-abc12 leaves 0917 and
    // 12.
    QTest::newRow("cell phone: dash and letters are ignored") << "txtCellNumber" << "0917-abc12" << "091712";
    QTest::newRow("PhilHealth number: digits and dash") << "txtPHICNum" << "12-ab3" << "12-3";
    QTest::newRow("SSS number: digits and dash") << "txtSSSNum" << "33-x1" << "33-1";
    QTest::newRow("country: the name filter") << "txtCountry" << "japan9" << "JAPAN";
    // Contrast with the last name and the chief complaint, which keep a true apostrophe: here the
    // form's own replacement shows in the text.
    QTest::newRow("HMO number: as typed, the form's backquote") << "txtHMONum" << "ab'c" << "ab`c";
    QTest::newRow("chief complaint: the apostrophe stays") << "txtChiefComplaint" << "it's" << "it's";
}

void tst_entryfilters::typedKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QVERIFY(openForm());
    QWidget* w = child<QWidget>(box);
    QVERIFY(w);
    // Boxes the form switches on with another entry (the claimant box, the transfer) are on.
    for (QWidget* p = w; p && p != m_form; p = p->parentWidget())
        p->setEnabled(true);
    // The Tab reason matters: QLineEdit then selects its whole text, so the typed keys replace
    // what the seeded patient brought into the box and the result can be compared as a whole.
    w->setFocus(Qt::TabFocusReason);
    // A box that is disabled or hidden would not take the focus; failing here tells that apart
    // from a filter that dropped the keys.
    QCOMPARE(QApplication::focusWidget(), w);
    typeText(w, typed);
    QCOMPARE(boxText(w), kept);
}

void tst_entryfilters::pasteAndCopyPass_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("telephone") << "txtPersonal_2";
    QTest::newRow("PhilHealth PIN") << "txtPHICPIN";
    QTest::newRow("cell phone") << "txtCellNumber";
}

// The filters judge typed characters, not the Ctrl shortcuts or the text they bring in. The dash
// in 02-555 shows it for the cell phone box, which ignores a typed dash but keeps a pasted one.
void tst_entryfilters::pasteAndCopyPass()
{
    QFETCH(QString, box);
    QVERIFY(openForm());
    auto* w = child<QLineEdit>(box);
    QVERIFY(w);
    for (QWidget* p = w; p && p != m_form; p = p->parentWidget())
        p->setEnabled(true);
    w->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("02-555"));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->text(), QStringLiteral("02-555"));
    w->selectAll();
    // Emptied before copying, otherwise the text set for the paste would still be there and the
    // last comparison would pass even if Ctrl+C did nothing.
    QApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("02-555"));
}

void tst_entryfilters::nameBoxColour_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("letters, comma, period, parenthesis: white") << "dela cruz, jr. (ii)" << kWhite;
    QTest::newRow("a digit: light red, the digit stays") << "reyes2" << kLightRed;
    // The colour follows the last character typed, not the whole text: in reyes2a the digit is
    // still there, yet the box is white.
    QTest::newRow("a name character after it: white again") << "reyes2a" << kWhite;
}

void tst_entryfilters::nameBoxColour()
{
    QFETCH(QString, typed);
    QFETCH(QColor, colour);
    QVERIFY(openForm());
    QLineEdit* first = m_form->txtPatientName[1];
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(first, typed);
    QCOMPARE(first->text(), typed);
    // Base is the palette role a line edit paints its background with.
    QCOMPARE(first->palette().color(QPalette::Base), colour);
}

void tst_entryfilters::enterKey_data()
{
    QTest::addColumn<QString>("box");
    // Besides an object name or the empty string, a row may give an asterisk: the focus must leave
    // the box, but where it goes is not pinned down.
    QTest::addColumn<QString>("focusAfter"); // "" when the focus stays
    QTest::newRow("last name: the next field") << "txtPatientName_0"
                                               << "txtPatientName_1";
    QTest::newRow("chief complaint: a new line, the focus stays") << "txtChiefComplaint" << "";
    QTest::newRow("Confidential: on to the diagnosis") << "chkConfidential"
                                                       << "txtDiagnosis";
    QTest::newRow("admission date: the next field") << "dtpAdmDate"
                                                    << "*";
    QTest::newRow("admission time: the next field") << "txtAdmTime"
                                                    << "*";
}

void tst_entryfilters::enterKey()
{
    QFETCH(QString, box);
    QFETCH(QString, focusAfter);
    QVERIFY(openForm());
    QWidget* w = child<QWidget>(box);
    QVERIFY(w);
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (focusAfter.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), w);
        // Expects exactly one line break, so the box must have been empty when the form opened and
        // Enter must not be handled twice.
        QCOMPARE(boxText(w), QStringLiteral("\n"));
    } else if (focusAfter == u"*") {
        QVERIFY(QApplication::focusWidget() != w);
    } else {
        // Checked first because the next line reads the name through this pointer.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }
    // The form's own key handling is on again once the box is left.
    m_form->txtPersonal[1]->setFocus(Qt::TabFocusReason);
    QVERIFY(m_form->KeyPreview());
}

void tst_entryfilters::leavingHints_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint"); // "" for none
    QTest::addColumn<bool>("focusBack");
    // The expected hints come from the constants in EntryText, so a change of wording there needs
    // no change in these rows.
    const QString tel = admission::EntryText::TelephoneFormat;
    const QString cell = admission::EntryText::CellPhoneFormat;
    QTest::newRow("telephone of 7") << "txtPersonal_2" << "1234567" << "" << false;
    // Counts the dashes too: 2 + 1 + 7 + 1 + 4 characters make 15.
    QTest::newRow("telephone of 15") << "txtPersonal_2" << "02-1234567-1234" << "" << false;
    QTest::newRow("telephone of 8: the hint, the text kept") << "txtPersonal_2" << "12345678" << tel << false;
    QTest::newRow("telephone blank: no hint") << "txtPersonal_2" << "" << "" << false;
    QTest::newRow("cell phone 0917: no hint") << "txtCellNumber" << "0917" << "" << false;
    // Differs from the accepted row only in its first digit. Unlike the telephone hint, this one
    // also holds the clerk in the box.
    QTest::newRow("cell phone 1917: the hint, the focus back") << "txtCellNumber" << "1917" << cell << true;
}

void tst_entryfilters::leavingHints()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, focusBack);
    QVERIFY(openForm());
    auto* w = child<QLineEdit>(box);
    QVERIFY(w);
    // setText() sends no key events, so the typing filter plays no part and the check on leaving
    // is tested alone.
    w->setText(text);
    leave(w, m_form->txtPersonal[1]);
    // Compares the whole list, so a second message or a repeated hint fails as well as a missing
    // one.
    QCOMPARE(boxes(), hint.isEmpty() ? QStringList() : QStringList{hint});
    QCOMPARE(w->text(), text);
    QCOMPARE(QApplication::focusWidget(), focusBack ? static_cast<QWidget*>(w) : m_form->txtPersonal[1]);
}

void tst_entryfilters::civilStatusAgainstSex_data()
{
    QTest::addColumn<bool>("widowerListed");
    QTest::addColumn<int>("sex"); // 0 M, 1 F
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("refusal"); // "" when accepted
    const QString widow = admission::EntryText::WidowForMale;
    const QString widower = admission::EntryText::WidowerForFemale;
    QTest::newRow("Widow, male, WIDOWER listed: refused") << true << 0 << "Widow" << widow;
    // The same entry that is refused in the row above passes here, since the list offers no
    // WIDOWER to choose instead.
    QTest::newRow("Widow, male, no WIDOWER: accepted") << false << 0 << "Widow" << "";
    QTest::newRow("Widow, female: accepted") << true << 1 << "Widow" << "";
    QTest::newRow("WIDOWER, female: refused") << true << 1 << "WIDOWER" << widower;
    // The comparison is case-sensitive: only the spelling Widow is judged.
    QTest::newRow("widow in small letters, male: not judged") << true << 0 << "widow" << "";
}

void tst_entryfilters::civilStatusAgainstSex()
{
    QFETCH(bool, widowerListed);
    QFETCH(int, sex);
    QFETCH(QString, status);
    QFETCH(QString, refusal);
    // Added before the form is opened, so the form meets the list in this state from the start.
    if (widowerListed)
        db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                      "('WR', 'WIDOWER')"));
    QVERIFY(openForm());
    // Overrides the seeded patient's sex, which is F, for the rows that need a male.
    m_form->optSex[sex]->setChecked(true);
    QComboBox* civil = child<QComboBox>(QStringLiteral("cboCivilStatus"));
    civil->setEditable(true); // the clerk's text as typed, whatever the list holds
    civil->setEditText(status);
    leave(civil, m_form->txtPersonal[1]);
    QCOMPARE(boxes(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // Ties the two effects together: a refusal must bring the focus back and an accepted entry
    // must let it go.
    QCOMPARE(QApplication::focusWidget() == civil, !refusal.isEmpty());
}

void tst_entryfilters::admissionDateChecked_data()
{
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<QString>("finding"); // "" when the date is accepted
    QTest::newRow("today: accepted") << 0 << "";
    QTest::newRow("tomorrow: refused and told") << 1 << "Admission must not be later than the current date...";
}

void tst_entryfilters::admissionDateChecked()
{
    QFETCH(int, daysFromToday);
    QFETCH(QString, finding);
    QVERIFY(openForm());
    auto* date = child<QDateEdit>(QStringLiteral("dtpAdmDate"));
    // Counted from the database server's date, so a workstation clock that differs from it does
    // not turn today into tomorrow.
    date->setDate(db::serverNow(db()).date().addDays(daysFromToday));
    // Planted to prove that leaving the date shows its own finding only. With tomorrow's date the
    // list must hold the one new message, and with today's none, so the older text must not turn
    // up in either case.
    frmAdmitPatient::state().ValidationList = QStringLiteral("an older finding");
    leave(date, m_form->txtPersonal[1]);
    QCOMPARE(boxes(), finding.isEmpty() ? QStringList() : QStringList{finding});
    QCOMPARE(QApplication::focusWidget() == date, !finding.isEmpty());
}

void tst_entryfilters::barcodePictureIsTheNumbersOwn()
{
    // The picture a printout carries is the BMP of zint's bitmap of that very number, two pixels a
    // module: its bars along the middle row are those of the window's bitmap.
    auto darkColumns = [](const QImage& image, int step) {
        QString bars;
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); x += step)
            bars += qGray(image.pixel(x, y)) < 128 ? u'1' : u'0';
        return bars;
    };
    QStringList seen;
    // The first two numbers differ only in their last digit, the closest case for telling two
    // pictures apart.
    for (const QString& number : {QStringLiteral("00026101"), QStringLiteral("00026102"), QStringLiteral("000104")}) {
        const QByteArray bmp = admission::BarcodePicture(number);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        const QImage picture = QImage::fromData(bmp, "BMP");
        QVERIFY(!picture.isNull());
        const admission::BarcodeBitmap b = admission::RenderBarcode(number);
        // QImage reads these bytes in place, so b has to outlive bitmap. The row length is given
        // because the rows are packed without padding, while QImage would otherwise assume 4-byte
        // alignment: a width of 101 means 303 bytes, not 304.
        const QImage bitmap(reinterpret_cast<const uchar*>(b.rgb.constData()), b.width, b.height, b.width * 3,
                            QImage::Format_RGB888);
        // The same bars, two pixels a module, with more white beside them than the window shows: the
        // printout's quiet zone (measured in modules by the printouts' own test).
        const QString printed = darkColumns(picture, 2);
        const QString shown = darkColumns(bitmap, 1);
        // Cuts the margins off from the first bar to the last: 0011010 has them at 2 and 5, so
        // four columns remain, 1101.
        auto bars = [](const QString& columns) {
            return columns.mid(columns.indexOf(u'1'), columns.lastIndexOf(u'1') - columns.indexOf(u'1') + 1);
        };
        QCOMPARE(bars(printed), bars(shown));
        // The left margin is the index of the first bar, and the next line does the same for the
        // right by counting from the last bar to the end. Both must be wider in the printout.
        QVERIFY(printed.indexOf(u'1') > shown.indexOf(u'1'));
        QVERIFY(printed.size() - printed.lastIndexOf(u'1') > shown.size() - shown.lastIndexOf(u'1'));
        seen << printed;
    }
    QCOMPARE(QSet<QString>(seen.cbegin(), seen.cend()).size(), seen.size()); // each number its own bars
    // A blank number throws here, whereas RenderBarcode() answers it with a null bitmap, so
    // callers of the two have to handle it differently.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, admission::BarcodePicture(QStringLiteral("  ")));
}

void tst_entryfilters::cardNumberIsDrawnAsBarcode()
{
    QVERIFY(admission::RenderBarcode(QStringLiteral("   ")).isNull());
    const admission::BarcodeBitmap drawn = admission::RenderBarcode(QStringLiteral("C-9"));
    QVERIFY(!drawn.isNull());
    // Three bytes per pixel and no padding at the row ends, the layout on which the wrapping in
    // QImage relies. The cast makes the product the same type as size().
    QCOMPARE(drawn.rgb.size(), qsizetype(drawn.width) * drawn.height * 3);

    QVERIFY(openForm());
    auto* card = child<QLineEdit>(QStringLiteral("txtSmartCardNo"));
    auto* bar = child<QLabel>(QStringLiteral("barCardNo"));
    card->setText(QStringLiteral("C-9"));
    // The label follows the text at once; the card number box needs neither the focus nor to be
    // left.
    QCOMPARE(bar->text(), QStringLiteral("C-9"));
    const QImage shownCard = bar->grab().toImage();
    QVERIFY(darkPixels(shownCard) > 0);
    card->clear();
    // An emptied box is drawn as the number 0, so the label still shows bars instead of going
    // blank.
    QCOMPARE(bar->text(), QStringLiteral("0"));
    const QImage shownZero = bar->grab().toImage();
    QVERIFY(darkPixels(shownZero) > 0);
    // Dark pixels alone would also be found if the old picture had stayed, so the two grabs must
    // differ.
    QVERIFY(shownZero != shownCard);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_entryfilters)
#include "tst_entryfilters.moc"
