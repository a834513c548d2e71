// The admission form's buttons into the class library, clicked in the window: the card number's
// "Save" writes only the master row the form shows; the patient buttons hand the form's numbers to
// the library's windows; "Auto-Charging" posts the admission package to the admission on the form;
// "Consent Form" opens the report viewer on the admission's consent form, drawn whole, or says why
// there is none to show; the photo's double click; the seafarer and days-used windows over the
// hospital's tables.
#include "SourcePaths.h"
#include "AdmissionFormFixture.h"
#include "Counts.h"
#include "DrawnWhole.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/PhotoChooser.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmCameraPhoto.h"
#include "admission/frmSeafarerInfo.h"
#include "admission/rules/CardNumber.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/PatientPhoto.h"
#include "admission/rules/SaveCommand.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/classlib/qt/frmInsuranceDays.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/report/qt/frmReportViewer.h"
#include "platform/user/clsWenlocke.h"
#include "reports/ReportSources.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/ReportWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using admission::SaveText::Saved;

namespace {

// One password for both ends: init() hands it to setUpForm(), and save() queues it as the answer
// to the form's password box. The two must stay the same constant.
const QString kPassword = QStringLiteral("admit2026");

// Reads a single value as text, with a mark for each way it can be missing, so a failed comparison
// tells an absent value, a NULL and an empty string apart.
QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// What a library window was asked to show.
struct Asked {
    // The fakes of the three library windows all fill this one type, so a test can compare which
    // window was asked and with what. The mode stays empty for the seafarer window, whose fake
    // records none.
    QString window;
    QString hospNum;
    QString idNum;
    QString mode;
};

// A report viewer as the clerk saw it open: its caption and the report it showed.
struct SeenViewer {
    // Holds copies, because the viewer is already closed when the test looks at them. opened stays
    // false when the click ended without a viewer, and document stays empty when the viewer had no
    // report.
    bool opened = false;
    QString caption;
    std::optional<report::Document> document;
};

// What the pages of a document draw: each field's lines by its label, each paragraph's lines, and the
// header's lines.
struct Drawn {
    // Fields are found by their label alone, so of two fields with the same label only one is
    // kept. Paragraphs keep the document's order, and the header is a flat list over all pages.
    int pages = 0;
    QMap<QString, QStringList> fields;
    QList<QStringList> paragraphs;
    QStringList header;
};

// Works in two steps: the drawn pieces are first gathered by their place in the document, then
// each label is matched with the value lines that share its place. The order in which the renderer
// gives the pieces of a field therefore doesn't matter.
Drawn drawnOf(const report::Document& doc)
{
    const report::PageRenderer renderer(doc);
    Drawn drawn;
    drawn.pages = renderer.pageCount();
    QMap<QPair<int, int>, QString> labels;
    QMap<QPair<int, int>, QStringList> values;
    QMap<QPair<int, int>, QStringList> paragraphs;
    for (int page = 0; page < renderer.pageCount(); ++page)
        for (const report::DrawnText& t : renderer.drawnTexts(page)) {
            // Block and line together name one field or paragraph. The page is left out of the
            // key, so pieces of the same block and line on a later page are added to the ones
            // before.
            const QPair<int, int> at{t.block, t.line};
            if (t.part == report::DrawnText::FieldLabel)
                labels[at] = t.text;
            else if (t.part == report::DrawnText::FieldValue)
                values[at] << t.text;
            else if (t.part == report::DrawnText::Paragraph)
                paragraphs[at] << t.text;
            else if (t.part == report::DrawnText::Header)
                drawn.header << t.text;
        }
    // A label without a value gets an empty list, which a comparison can still report. A value
    // without a label is dropped here.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        drawn.fields[it.value()] = values.value(it.key());
    // QMap::values() comes sorted by key, so the paragraphs stand in order of block, then line.
    drawn.paragraphs = paragraphs.values();
    return drawn;
}

// Whether one of the paragraphs, joined over the lines it wraps onto, holds the text.
bool anyParagraphHolds(const Drawn& drawn, const QString& text)
{
    // A wrapped sentence is joined with spaces and its white space folded to single ones, so the
    // text looked for must itself have single spaces. A text that runs over from one paragraph
    // into the next is not found.
    for (const QStringList& lines : drawn.paragraphs)
        if (lines.join(u' ').simplified().contains(text))
            return true;
    return false;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and again for every row of a test with
// a _data slot. The fixture supplies the database, the form and the recorded message boxes.
// QObject has to stay the first base class, as moc requires.
class tst_formbuttons : public QObject, public testsupport::AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void cardSaveWritesTheRowShown_data();
    void cardSaveWritesTheRowShown();
    void cardSaveRefusedWhenTheRecordChanged();
    void buttonsHandTheFormsPatientOn_data();
    void buttonsHandTheFormsPatientOn();
    void demographicsShowTheFormsPatient();
    void problemDescriptionIsReadAgainOnClick();
    void autoChargesGoToTheFormsAdmission();
    void consentFormShowsTheAdmission_data();
    void consentFormShowsTheAdmission();
    void consentFormWhenThereIsNoneToShow_data();
    void consentFormWhenThereIsNoneToShow();
    void photoDoubleClick_data();
    void photoDoubleClick();
    void photoChosenThenCancelledIsNotStored();
    void windowPositionIsKept();
    void seafarerWindowShowsTheAdmissionsEntries();
    void daysUsedCountPaidConfinementsOfTheYear();

private:
    // Opens the seeded admission for editing and gives null when its row did not come up. Tests
    // wrap the call in their own QVERIFY, since a QVERIFY can end only the function it stands in.
    frmAdmitPatient* openEdit();
    void save();
    // The report engine and its viewer as the program registers them, over the hospital's name.
    void useTheReportViewer();
    // Clicks "Consent Form"; a viewer that opens is read, once its pages are laid out, and closed.
    SeenViewer clickConsentForm();

    // The patient and admission that openEdit() opens. init() seeds them; a test that needs other
    // data replaces both before it opens the form.
    QString m_hospNum;
    QString m_idNum;
};

// Seeds afresh for every test and every data row, so one row's writes don't carry over into the
// expectations of the next. The card number OLD-1 is the value the card tests expect wherever
// nothing may be written.
void tst_formbuttons::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .cardNumber = "OLD-1"});
    m_idNum = seed::admit(db(), m_hospNum);
}

// The hooks are set through static functions and outlive a test, while several of the fakes hold
// references to a test's local variables. They are emptied here, also after a failed check, so
// that no later test calls into a variable that is gone.
void tst_formbuttons::cleanup()
{
    classlib::TAVRENClasses::setDiagramViewer({});
    classlib::TAVRENClasses::setReportCaller({});
    classlib::TAVRENClasses::setGridPrinter({});
    classlib::setLayoutPrinter({});
    modAdmitPatient::SetReportViewerWindow({});
    modAdmitPatient::SetDataSheetPrinter({});
    report::setProgressFactory({});
    report::setProgramFolder({});
    admission::setPhotoChooser({});
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    classlib::clsRegistration::setSeafarerWindow({});
    classlib::clsInsurance::setInsuranceWindow({});
    tearDownForm();
}

// AdmissionRowShown decides the result, not the mere existence of the form: a form that opened
// without showing the admission's row counts as not opened.
frmAdmitPatient* tst_formbuttons::openEdit()
{
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(m_hospNum, m_idNum));
    if (!m_form)
        return nullptr;
    // The timer's handler is called directly, so the test doesn't have to wait for the event loop
    // to fire it.
    m_form->Timer1_Timer();
    // Boxes shown while opening are dropped, which lets the tests compare boxes() with exactly
    // what their own click brought up.
    clearBoxes();
    return frmAdmitPatient::state().AdmissionRowShown ? m_form.data() : nullptr;
}

// Called before the form is opened. The hospital's name set here is the one the consent test
// expects both in the page header and in the consent sentence, so a change must be made in both
// places.
void tst_formbuttons::useTheReportViewer()
{
    modAdmitPatient::RegisterReportWindows();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
    modAdmitPatient::HospitalCompany = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    modAdmitPatient::HospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
}

// The viewer is modal, so click() doesn't return while it is open. The reading and closing must
// happen from inside the click, by a timer that its message loop serves. If a message box comes
// instead of a viewer, the result comes back with opened still false.
SeenViewer tst_formbuttons::clickConsentForm()
{
    SeenViewer seen;
    // Looked for at every turn of the messages while the click runs: a progress dialog of the
    // preparation or of the page layout may come first on a busy machine.
    QTimer look;
    // The lambda holds references to two locals of this function, which is sound because the timer
    // is a local too and dies with them.
    connect(&look, &QTimer::timeout, this, [&seen, &look] {
        auto* viewer = qobject_cast<frmReportViewer*>(QApplication::activeModalWidget());
        // Another modal window, or a viewer whose pages are not laid out yet, is left alone; the
        // next turn looks again.
        if (!viewer || viewer->pageCount() == 0)
            return;
        // Stopped before anything else, so the viewer is not read and closed a second time if
        // messages are handled while it closes.
        look.stop();
        seen.opened = true;
        seen.caption = viewer->windowTitle();
        if (viewer->report())
            seen.document = *viewer->report();
        // Ends the viewer's modal loop, which lets the click() below return. Everything wanted
        // from the viewer has to be copied before this.
        viewer->close();
    });
    // An interval of 0 makes Qt fire the timer each time the waiting events have been handled,
    // including inside a modal window's own loop.
    look.start(0);
    auto* button = child<QPushButton>(QStringLiteral("cmdConsent"));
    if (button)
        button->click();
    // Needed for the case where no viewer came up and the lambda never stopped the timer itself.
    look.stop();
    return seen;
}

// Presses the form's save button with the answers to its questions queued beforehand, because the
// boxes are answered during the press and there is no chance to do it afterwards.
void tst_formbuttons::save()
{
    m_boxes->boxes.passwords.push_back(kPassword);
    m_boxes->boxes.answers.push_back(ui::Answer::Yes); // "Save Data?" when something changed
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    // Objects given to deleteLater() are normally destroyed only once control is back in an event
    // loop. This destroys them now, so the checks after save() see the state the user would be
    // left with.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // When nothing had changed, the Yes was not used up. Left in the queue it would answer some
    // later box.
    m_boxes->boxes.answers.clear();
}

// ---------------------------------------------------------------- the card number

void tst_formbuttons::cardSaveWritesTheRowShown_data()
{
    QTest::addColumn<bool>("historical"); // the admission's version is on the form
    // The two rows expect opposite results: here the master row changes to NEW-77 and the version
    // keeps OLD-1, in the second row it is the other way round.
    QTest::newRow("current record: the master row only") << false;
    QTest::newRow("the admission's version: that version's row only") << true;
}

// Saves a new card number from the form and then reads all three rows that carry one, so that a
// write to too many rows fails as surely as a write to the wrong one.
void tst_formbuttons::cardSaveWritesTheRowShown()
{
    QFETCH(bool, historical);
    const QSqlDatabase d = db();
    // Two versions of the record: this admission's and an earlier one's.
    for (const QString& version : {m_idNum, QStringLiteral("EARLIER")})
        db::execute(d,
                    "INSERT INTO Patient_Data.tbMasterHist (HospNum, VER, LastName, FirstName, Sex, CardNumber) "
                    "VALUES (?, ?, 'REYES', 'ANA', 'M', 'OLD-1')",
                    {m_hospNum, version});
    QVERIFY(openEdit());
    // Puts the admission's version on the form in place of the current record; the same Save
    // button must then write to that version.
    if (historical)
        child<QPushButton>(QStringLiteral("cmdLoadHistorical"))->click();
    QVERIFY(child<QPushButton>(QStringLiteral("cmdSaveCard"))->isEnabled());
    // Cleared again because loading the version may have shown a box, and the next comparison
    // allows the card's message alone.
    clearBoxes();
    child<QLineEdit>(QStringLiteral("txtSmartCardNo"))->setText(QStringLiteral("NEW-77"));
    child<QPushButton>(QStringLiteral("cmdSaveCard"))->click();
    QCOMPARE(boxes(), QStringList{admission::CardText::Saved});

    // An empty version stands for the master row, anything else for that version in the history
    // table.
    const auto card = [&](const QString& version) {
        return version.isEmpty()
                   ? text(d, "SELECT CardNumber FROM Patient_Data.tbMaster WHERE HospNum = ?", {m_hospNum})
                   : text(d, "SELECT CardNumber FROM Patient_Data.tbMasterHist WHERE HospNum = ? AND VER = ?",
                          {m_hospNum, version});
    };
    QCOMPARE(card({}), historical ? QStringLiteral("OLD-1") : QStringLiteral("NEW-77"));
    QCOMPARE(card(m_idNum), historical ? QStringLiteral("NEW-77") : QStringLiteral("OLD-1"));
    // Expected in both rows. The earlier version has the same hospital number, so an update that
    // forgot the version in its condition would show up here.
    QCOMPARE(card(QStringLiteral("EARLIER")), QStringLiteral("OLD-1"));
    // The change is in the update log.
    QCOMPARE(count(d,
                   "SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate WHERE HospNum = ? AND Module = "
                   "'Quorvande'",
                   {m_hospNum}),
             1);

    // The form's own save goes on from the row as the card's save left it.
    clearBoxes();
    save();
    // Only the last box is compared, since the questions asked on the way to saving are recorded
    // before it.
    QCOMPARE(boxes().last(), Saved);
}

// The row is changed after the form has read it, as a second user would do. The card's save must
// then refuse with one box and write nothing, neither the card nor the older name the form still
// shows.
void tst_formbuttons::cardSaveRefusedWhenTheRecordChanged()
{
    QVERIFY(openEdit());
    const QSqlDatabase d = db();
    db::execute(d,
                "UPDATE Patient_Data.tbMaster SET EditStamp = EditStamp + 1, EditedBy = '1001', FirstName = 'ANNA' "
                "WHERE HospNum = ?",
                {m_hospNum});
    child<QLineEdit>(QStringLiteral("txtSmartCardNo"))->setText(QStringLiteral("NEW-77"));
    child<QPushButton>(QStringLiteral("cmdSaveCard"))->click();
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].contains(u"was changed by"), qPrintable(boxes()[0]));
    QCOMPARE(text(d, "SELECT CardNumber FROM Patient_Data.tbMaster WHERE HospNum = ?", {m_hospNum}),
             QStringLiteral("OLD-1"));
    // ANNA is the other user's change. ANA here would mean the form had put its own stale copy
    // back over it.
    QCOMPARE(text(d, "SELECT FirstName FROM Patient_Data.tbMaster WHERE HospNum = ?", {m_hospNum}),
             QStringLiteral("ANNA"));
}

// ---------------------------------------------------------------- the patient buttons

void tst_formbuttons::buttonsHandTheFormsPatientOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");
    QTest::newRow("set: the patient problems") << "cmdPatientProblems" << "problems" << "";
    QTest::newRow("Member Info: the seafarer information") << "cmdMemberInfo" << "seafarer" << "";
    QTest::newRow("Check Days Used: the days, look only") << "cmdCheckDays_0" << "insurance" << "I";
}

// All three windows are replaced for every row, not just the expected one. A button that opens the
// wrong window, or two of them, is caught by the count and the window's name instead of bringing
// up a real window.
void tst_formbuttons::buttonsHandTheFormsPatientOn()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    // The fakes append to this local by reference, which is why cleanup() has to take them back.
    QList<Asked> asked;
    classlib::TAVRENClasses::setPatientProblemsWindow([&](const classlib::PatientProblemsRequest& r) {
        asked.append({QStringLiteral("problems"), r.hospNum, r.idNum, r.mode});
    });
    classlib::clsRegistration::setSeafarerWindow([&](const classlib::SeafarerRequest& r) {
        asked.append({QStringLiteral("seafarer"), r.hospNum, r.idNum, QString()});
    });
    classlib::clsInsurance::setInsuranceWindow([&](const classlib::InsuranceRequest& r) {
        asked.append({QStringLiteral("insurance"), r.hospNum, r.idNum, r.mode});
    });
    QVERIFY(openEdit());
    auto* b = child<QPushButton>(button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    b->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].window, window);
    QCOMPARE(asked[0].hospNum, m_hospNum);
    QCOMPARE(asked[0].idNum, m_idNum);
    QCOMPARE(asked[0].mode, mode);
    QCOMPARE(boxes(), QStringList());
}

// Checks the header line in three places: it starts with the hospital number, holds the name and
// ends with the admission number. What stands between them is left open.
void tst_formbuttons::demographicsShowTheFormsPatient()
{
    QVERIFY(openEdit());
    auto* header = m_form->findChild<QWidget*>(QStringLiteral("ctlHeader1"));
    QVERIFY(header);
    child<QPushButton>(QStringLiteral("cmdDemographics"))->click();
    const QString line = header->findChild<QLabel*>(QStringLiteral("lblHeaderLine"))->text();
    QVERIFY2(line.startsWith(m_hospNum), qPrintable(line));
    QVERIFY2(line.contains(u"REYES, ANA"), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("Adm. No. ") + m_idNum), qPrintable(line));
    QCOMPARE(boxes(), QStringList());
}

void tst_formbuttons::problemDescriptionIsReadAgainOnClick()
{
    QVERIFY(openEdit());
    auto* description = child<QLabel>(QStringLiteral("lblPPCodeDesc"));
    // Empty at first, which proves that the text found at the end came from the click and not from
    // opening the form.
    QCOMPARE(description->text(), QString());
    // The problem is entered meanwhile (in the library's problem window, or at a nursing station).
    db::execute(db(), "INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) VALUES ('CAP', "
                      "'COMMUNITY ACQUIRED PNEUMONIA', 'A')");
    // The admission's row holds just the code CAP; the words come from the build file's row with
    // the same PPCode. A label reading CAP would mean the code was shown without being looked up.
    db::execute(db(), "INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem) VALUES (?, 'CAP', 'CAP')",
                {m_idNum});
    QTest::mouseClick(description, Qt::LeftButton);
    QCOMPARE(description->text(), QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA"));
}

void tst_formbuttons::autoChargesGoToTheFormsAdmission()
{
    const QSqlDatabase d = db();
    // The package alone is not enough: the setup row below must name its ID, KIT, as the one for
    // admissions. The posted line is then found under the reference PKG-KIT.
    db::execute(d, "INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('KIT', "
                   "'ADMISSION KIT', 850, 'A')");
    db::execute(d, "UPDATE Patient_Data.tbAdmittingSetup SET AutoChargeAdmissionPackageID = 'KIT'");
    // A second admission for the charge to go astray to. The library is told of it after the form
    // has opened, so a button relying on the library's last patient would charge this one, and its
    // count would be 1 instead of 0.
    const QString other = seed::admit(d, seed::patient(d, {.lastName = "CRUZ"}));
    QVERIFY(openEdit());
    // Another window told the library of another admission before.
    modAdmitPatient::ActiveUser->TAVRENClasses().SetPatient(QStringLiteral("X"), other);
    child<QPushButton>(QStringLiteral("cmdAutoCharges"))->click();
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].contains(QStringLiteral("posted to admission ") + m_idNum), qPrintable(boxes()[0]));
    const char* lines = "SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ? AND RefNum = 'PKG-KIT'";
    QCOMPARE(count(d, lines, {m_idNum}), 1);
    QCOMPARE(count(d, lines, {other}), 0);
    // Never twice.
    clearBoxes();
    // The second click must answer with a different box and leave the count at 1.
    child<QPushButton>(QStringLiteral("cmdAutoCharges"))->click();
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].contains(u"already posted"), qPrintable(boxes()[0]));
    QCOMPARE(count(d, lines, {m_idNum}), 1);
}

// ---------------------------------------------------------------- the consent form

void tst_formbuttons::consentFormShowsTheAdmission_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("middleName");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("houseStreet");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<bool>("clerkMayView"); // the clerk holds View Patient Info
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // The expected address is put together from two sources: house, street and barangay from the
    // patient, and CALAMBA, LAGUNA from the address table by the patient's zip code 4027.
    QTest::newRow("a patient on file")
        << "REYES" << "ANA" << "LIM" << "F" << "12 MABINI ST." << false << false << "REYES, ANA LIM"
        << "12 MABINI ST., POBLACION, CALAMBA, LAGUNA";
    QTest::newRow("a confidential patient, to a clerk with View Patient Info: the real name")
        << "SANTOS" << "PEDRO" << "GO" << "M" << "3 RIZAL AVE." << true << true << "SANTOS, PEDRO GO"
        << "3 RIZAL AVE., POBLACION, CALAMBA, LAGUNA";
    // Every name as long as its column holds, one of them a single word of the widest capital, and an
    // address as long as the form's address runs (100 characters).
    const QString street = QStringLiteral("BLOCK 12 LOT 34 PHASE 5 SAMPAGUITA STREET CORNER ILANG-ILANG AVENUE "
                                          "GREENFIELDS SUBDIVISION ANNEX 2B");
    // The street alone fills the 100 characters, so nothing of barangay, town or province is
    // expected after it. Last and first name are 50 characters each, and the middle name has no
    // space at which a line could break.
    QTest::newRow("the longest names and address the record holds")
        << "DELA CRUZ-MACARAEG Y ESPIRITU SANTO DE LOS REYES I" << "MARIA CONCEPCION LOURDES ANGELICA FRANCESCA ISABEL"
        << "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" << "F" << street << false << false
        << "DELA CRUZ-MACARAEG Y ESPIRITU SANTO DE LOS REYES I, MARIA CONCEPCION LOURDES ANGELICA FRANCESCA "
           "ISABEL WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
        << street;
}

// Goes the whole way from seeded rows through the button and the viewer to the texts drawn on the
// page. The checks read the drawn pieces, so a value that is right in the data but cut off on
// paper still fails.
void tst_formbuttons::consentFormShowsTheAdmission()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, middleName);
    QFETCH(QString, sex);
    QFETCH(QString, houseStreet);
    QFETCH(bool, confidential);
    QFETCH(bool, clerkMayView);
    QFETCH(QString, name);
    QFETCH(QString, address);
    const QSqlDatabase d = db();
    db::execute(d, "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA')");
    seed::room(d, QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2,
               {.stationName = "NURSE STATION 2"});
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    // Replaces the patient from init(), and the next statement the admission, so openEdit() opens
    // these. Born on 15 January 1980, the patient is 46 on the admission date of 1 December 2026,
    // which is the age expected below.
    m_hospNum = seed::patient(d, {.lastName = lastName,
                                  .firstName = firstName,
                                  .middleName = middleName,
                                  .birthDate = QDate(1980, 1, 15),
                                  .sex = sex,
                                  .houseStreet = houseStreet,
                                  .barangay = "POBLACION",
                                  .zipCode = "4027"});
    m_idNum = seed::admit(d, m_hospNum, QStringLiteral("208"),
                          {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)),
                           .doctor = QStringLiteral("DR001"),
                           .confidential = confidential});
    // Granted before the form opens. Only the confidential row sets this, and there the real name
    // must appear on the form.
    if (clerkMayView)
        Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|1|3|8"), kClerk);
    useTheReportViewer();
    QVERIFY(openEdit());

    auto* button = child<QPushButton>(QStringLiteral("cmdConsent"));
    // isVisibleTo() asks whether the button would show if the form did, so the answer doesn't
    // depend on the form itself being on the screen.
    QVERIFY(button->isVisibleTo(m_form));
    QVERIFY(button->isEnabled());
    const SeenViewer seen = clickConsentForm();
    // Compared before the viewer is looked at: if the form was refused, the failure then prints
    // the box with the reason instead of just saying that nothing opened.
    QCOMPARE(boxes(), QStringList());
    QVERIFY(seen.opened);
    QCOMPARE(seen.caption, QStringLiteral("Consent Form"));
    // The document is optional and is dereferenced on the next line, so it must be checked first.
    QVERIFY(seen.document);
    const report::Document& doc = *seen.document;

    // One page, every text on it whole.
    const QStringList faults = faultsOfDrawing(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const Drawn drawn = drawnOf(doc);
    QCOMPARE(drawn.pages, 1);
    // value() gives an empty string for a header line that isn't there, so a short header fails
    // the comparison and doesn't stop the program.
    QCOMPARE(drawn.header.value(0), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QCOMPARE(drawn.header.value(2), QStringLiteral("CONSENT TO ADMISSION AND TREATMENT"));
    // The patient's and the admission's values, as the page draws them.
    const QList<QPair<QString, QString>> values{{QStringLiteral("Name"), name},
                                                {QStringLiteral("Hospital No."), m_hospNum},
                                                {QStringLiteral("Age"), QStringLiteral("46")},
                                                {QStringLiteral("Sex"), sex == u"F" ? QStringLiteral("FEMALE")
                                                                                    : QStringLiteral("MALE")},
                                                {QStringLiteral("Address"), address},
                                                {QStringLiteral("Admission No."), m_idNum},
                                                {QStringLiteral("Date and time"), QStringLiteral("12/01/2026 09:05 AM")},
                                                {QStringLiteral("Room"), QStringLiteral("208")},
                                                {QStringLiteral("Station"), QStringLiteral("NURSE STATION 2")},
                                                {QStringLiteral("Attending physician"), QStringLiteral("VILLANUEVA, RAMON")}};
    // The lines are handed over as a list because a long value, such as the longest name, can be
    // drawn over several. A failure shows them parted by a bar.
    for (const auto& [label, value] : values)
        QVERIFY2(drawing::makes(drawn.fields.value(label), value),
                 qPrintable(label + QStringLiteral(": ") + drawn.fields.value(label).join(u'|')));
    // The consent names the patient and the hospital; the lines to sign follow.
    QVERIFY(anyParagraphHolds(drawn, QStringLiteral("consent to the admission of ") + name +
                                         QStringLiteral(" to SAN ISIDRO GENERAL HOSPITAL")));
    for (const char* line : {"Signature over printed name of the patient or guardian", "Relation to the patient",
                             "Signature over printed name of the witness"})
        QVERIFY2(anyParagraphHolds(drawn, QString::fromLatin1(line)), line);
}

void tst_formbuttons::consentFormWhenThereIsNoneToShow_data()
{
    QTest::addColumn<bool>("newAdmission");
    QTest::addColumn<QString>("meanwhile"); // what another workstation does once the form is open
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("a new admission: not offered, and none yet")
        << true << "" << classlib::DiagramText::NoConsentFormYet << "Quorvande";
    // The word "revoked" is only a marker. The real message contains the admission number, which
    // init() seeds after this table has been built, so the test puts the message in itself.
    QTest::newRow("revoked at another workstation since the form loaded it")
        << false << "revoke" << "revoked" << "Quorvande";
    QTest::newRow("made confidential at another workstation: refused to a clerk without View Patient Info")
        << false << "confidential" << confidential::NoPermissionText << confidential::NoPermissionTitle;
}

// The form is opened first and the admission changed afterwards, so what the form loaded no longer
// holds. The click must go by the database as it is now, open no viewer and show a single box with
// the right text and title.
void tst_formbuttons::consentFormWhenThereIsNoneToShow()
{
    QFETCH(bool, newAdmission);
    QFETCH(QString, meanwhile);
    QFETCH(QString, box);
    QFETCH(QString, title);
    useTheReportViewer();
    if (newAdmission) {
        m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(m_hospNum));
        QVERIFY(m_form);
        m_form->Timer1_Timer();
        // Checked a second time because the handler just called may have closed the form, and the
        // lines below use it.
        QVERIFY(m_form);
        clearBoxes();
    } else {
        QVERIFY(openEdit());
    }
    auto* button = child<QPushButton>(QStringLiteral("cmdConsent"));
    // For a new admission the button is hidden. The test clicks it all the same, as click() works
    // on a hidden button that is enabled, to see that the message is right even then.
    QCOMPARE(button->isVisibleTo(m_form), !newAdmission);
    {
        // A connection of its own plays the other workstation. The block ends its use before the
        // button is clicked.
        auto other = m_db->openAnother();
        if (meanwhile == u"revoke")
            Patient_Data::sp_Adm_RevokeAdmission(other->database(), m_idNum, QStringLiteral("1002"),
                                                 QStringLiteral("1.0.1"));
        if (meanwhile == u"confidential")
            db::execute(other->database(), "UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = ?",
                        {m_idNum});
    }
    if (box == u"revoked")
        box = classlib::DiagramText::NoConsentFormFor(m_idNum);

    const SeenViewer seen = clickConsentForm();
    QVERIFY(!seen.opened);
    QCOMPARE(boxes(), QStringList{box});
    QCOMPARE(m_boxes->boxes.shown.front().title, title);
}

void tst_formbuttons::photoDoubleClick_data()
{
    QTest::addColumn<bool>("newPatient");
    QTest::newRow("a new patient: nothing") << true;
    QTest::newRow("a patient on file without a camera: told so") << false;
}

void tst_formbuttons::photoDoubleClick()
{
    QFETCH(bool, newPatient);
    // The row for a patient on file expects the message that there is no camera, which can't come
    // up on a machine that has one.
    if (frmCameraPhoto::cameraPresent())
        QSKIP("This workstation has a camera.");
    if (newPatient) {
        m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("LIM"), QStringLiteral("ROY")));
        QVERIFY(m_form);
    } else {
        QVERIFY(openEdit());
    }
    clearBoxes();
    auto* photo = child<QLabel>(QStringLiteral("imgPatPhoto"));
    QTest::mouseDClick(photo, Qt::LeftButton);
    QCOMPARE(boxes(), newPatient ? QStringList() : QStringList{frmCameraPhoto::kNoCamera});
    // Holds for both rows: neither the ignored double click nor the refused one may leave a file
    // name behind for the next save.
    QVERIFY(m_form->PhotoFileName().isEmpty());
}

// Choosing a picture and then cancelling the dialog must take back the first choice, both the file
// name and the preview, and the save that follows must store no photo.
void tst_formbuttons::photoChosenThenCancelledIsNotStored()
{
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString path = files.filePath(QStringLiteral("chosen.png"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path, "PNG"));
    QVERIFY(openEdit());
    // One entry for each click on the button below; the empty path stands for a cancelled dialog.
    // takeFirst() needs an entry to take, so another click would need another answer.
    QStringList answers{path, QString()}; // a picture, then the dialog cancelled
    admission::setPhotoChooser([&](QWidget*) { return answers.takeFirst(); });
    child<QPushButton>(QStringLiteral("cmdOpenFile"))->click();
    QCOMPARE(m_form->PhotoFileName(), path);
    child<QPushButton>(QStringLiteral("cmdOpenFile"))->click();
    QCOMPARE(m_form->PhotoFileName(), QString());
    QVERIFY(child<QLabel>(QStringLiteral("PicFile"))->pixmap().isNull());
    // Changes something on the form, so that the save has data to write and the missing photo
    // isn't due to a save with nothing to do.
    m_form->txtPersonal[1]->setText(QStringLiteral("1 MABINI ST."));
    save();
    QCOMPARE(boxes().last(), Saved);
    QVERIFY(admission::LoadPhoto(db(), m_idNum).isEmpty());
}

void tst_formbuttons::windowPositionIsKept()
{
    QVERIFY(openEdit());
    m_form->setGeometry(40, 50, 900, 600);
    // Read back instead of using the numbers above, because a window's minimum size can make Qt
    // settle on another geometry than the one asked for.
    const QRect placed = m_form->geometry();
    child<QPushButton>(QStringLiteral("cmdSaveSet"))->click();
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    // Positions and sizes are stored as 15 times the pixels: a left edge of 40 is kept as 600, a
    // width of 900 as 13500. Code that reads these settings has to divide by the same number.
    QCOMPARE(s.value(QStringLiteral("AdmitPatientLeft")).toInt(), placed.left() * 15);
    QCOMPARE(s.value(QStringLiteral("AdmitPatientTop")).toInt(), placed.top() * 15);
    QCOMPARE(s.value(QStringLiteral("AdmitPatientWidth")).toInt(), placed.width() * 15);
    QCOMPARE(s.value(QStringLiteral("AdmitPatientHeight")).toInt(), placed.height() * 15);
}

// ---------------------------------------------------------------- the library's windows

void tst_formbuttons::seafarerWindowShowsTheAdmissionsEntries()
{
    db::execute(db(),
                "INSERT INTO Patient_Data.tbAdmSeafarer (IDNum, HospNum, Vessel, Agency, SeafarerRank, Principal) "
                "VALUES (?, ?, 'MV STAR', 'BLUE SEAS', 'BOSUN', 'OCEANIC')",
                {m_idNum, m_hospNum});
    // Built directly, without the form or its button. The name shown comes from the patient's
    // record, the other texts from the admission's seafarer row.
    frmSeafarerInfo window({m_hospNum, m_idNum, db()});
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPatient"))->text(), QStringLiteral("REYES, ANA"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtVessel"))->text(), QStringLiteral("MV STAR"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtAgency"))->text(), QStringLiteral("BLUE SEAS"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtRank"))->text(), QStringLiteral("BOSUN"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtPrincipal"))->text(), QStringLiteral("OCEANIC"));
    QCOMPARE(boxes(), QStringList());
}

void tst_formbuttons::daysUsedCountPaidConfinementsOfTheYear()
{
    const QSqlDatabase d = db();
    // The year is taken from the database server's clock, so the test's dates don't hang on the
    // workstation's own.
    const QDate today = db::serverNow(d).date();
    const QDate jan2(today.year(), 1, 2);
    // Paid this year (4 days), not paid this year, paid last year, and the open admission.
    const QString paid = seed::admit(d, m_hospNum, {}, {.admDate = jan2.startOfDay()});
    // Admitted on 2 January and discharged on the 6th, which counts as 4 days: the day of
    // discharge is not added.
    seed::discharge(d, paid, jan2.addDays(4).startOfDay());
    const QString unpaid = seed::admit(d, m_hospNum, {}, {.admDate = jan2.startOfDay()});
    seed::discharge(d, unpaid, jan2.addDays(2).startOfDay());
    // The lengths differ so that the total tells what went wrong: 4 is right, 6 would include the
    // unpaid stay, 7 last year's, and 9 both.
    const QString lastYear = seed::admit(d, m_hospNum, {}, {.admDate = jan2.addYears(-1).startOfDay()});
    seed::discharge(d, lastYear, jan2.addYears(-1).addDays(3).startOfDay());
    for (const QString& idNum : {paid, lastYear})
        db::execute(d, "INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MedRoomBoard) VALUES (?, ?, "
                       "'12-3', 1500)",
                    {idNum, m_hospNum});
    // The same row as for the paid stays but with 0 for room and board. That amount is the one
    // thing that marks this confinement as not paid; the mere presence of a row must not count.
    db::execute(d, "INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MedRoomBoard) VALUES (?, ?, '12-3', 0)",
                {unpaid, m_hospNum});

    frmInsuranceDays window({m_hospNum, m_idNum, QStringLiteral("I"), d});
    QCOMPARE(window.TotalDays(), 4);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grdDays"));
    // The grid lists the counted confinement alone, so the total can't be right by chance from
    // other rows.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 0)->text(), paid);
    QCOMPARE(boxes(), QStringList());
}

// Supplies main() with the application object that the widgets need. The .moc file must be
// included at the end because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_formbuttons)
#include "tst_formbuttons.moc"
