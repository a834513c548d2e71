// The main window's printing commands of the Admission menu, clicked as the clerk clicks them: the
// name tag's question (print at once, view, or nothing), the discharge summary and the certification
// in the viewer under their captions, on the selected patient (or "No admission found" without one),
// a failure told while the program goes on; and the room label: which installed printer it goes to,
// the one line drawn on it (captured from the painting), the printer left as the reports found it,
// and the messages without a label printer or with one that cannot be used. The viewer is a recorder
// (the engine's viewer hook); the printers are the label printer's seams.
#include "SourcePaths.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/RoomLabelPrinter.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/PatientList.h"
#include "mainwindow/rules/PrintCommands.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ExportFile.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/report/qt/Printing.h"
#include "reports/ReportSources.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
using namespace modAdmitPatient;
namespace Text = printcommands::Text;

namespace {

// init() seeds this clerk and saves its rights, and openWindow() signs in with the same number and
// password, so the pair has to stay in step with both.
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// The order counts: the first name with "label" in it, in whatever letter case, gets the room
// label. From this list that is "Ward Label 1"; "Office Laser" is passed over and "label 2" comes
// too late.
const QStringList kPrinters{QStringLiteral("Office Laser"), QStringLiteral("Ward Label 1"), QStringLiteral("label 2")};

// What is painted on a label: each text with its type size and where its base line starts.
struct DrawnText {
    QString text;
    double pointSize = 0;
    // The point as the painter hands it to the engine. RecordingEngine claims every feature, so
    // the painter leaves transformations to it, and a shifted origin would not show in this value.
    QPointF at;
};

// Keeps the text items and the number of finished paintings. State changes and pixmaps are
// dropped, so a test cannot tell from this engine whether a picture or another pen was used.
class RecordingEngine : public QPaintEngine {
public:
    // With every feature claimed, QPainter does not fall back to emulation, and text arrives in
    // drawTextItem() as text instead of as filled outlines.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    // False here would make QPainter::begin() fail, and no text would reach the engine.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        // QPainter calls this once as a painting is closed. A count of 1 after a label therefore
        // shows both that the painter was ended and that there was a single painting.
        ++ended;
        return true;
    }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The size is kept in points, as set on the font; a font sized in pixels would give -1
        // here. One drawn line makes one entry as long as Qt does not split it into several items.
        texts << DrawnText{item.text(), item.font().pointSizeF(), p};
    }
    Type type() const override { return QPaintEngine::User; }

    // Not emptied by begin() or end(), so texts of several paintings would add up; init() clears
    // the list and the counter before a test.
    QList<DrawnText> texts;
    int ended = 0;
};

// A 300-dpi label, 3.5 x 1.2 in, that keeps what is painted on it.
class RecordingDevice : public QPaintDevice {
public:
    // metric() reports this resolution and the room label test works out its expected positions
    // from it, so a change here moves both together.
    static constexpr int Dpi = 300;
    // Qt declares this function const but wants a pointer to a modifiable engine, which is why the
    // engine member is mutable.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    // Qt asks here for the size and resolution of the label and scales fonts by the answer: 12
    // points become 300 * 12 / 72 = 50 pixels.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        // 3.5 in * 300 = 1050 pixels across and 1.2 in * 300 = 360 down; in millimetres 88.9 and
        // 30.48, rounded to 89 and 30. The four values have to agree with Dpi.
        case PdmWidth: return 1050;
        case PdmHeight: return 360;
        case PdmWidthMM: return 89;
        case PdmHeightMM: return 30;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return Dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this value by the same scale to get the fractional pixel ratio, so returning
        // the scale itself means 1.0. The default branch's 0 would give a ratio of 0.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

} // namespace

// Qt Test runs init() and cleanup() around every data row as well as every plain test, so a row
// starts with its own database and no window, while this object and its members live through the
// whole run.
class tst_printcommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandsAreBuilt();
    void nameTagQuestion_data();
    void nameTagQuestion();
    void reportsOfTheSelectedPatient_data();
    void reportsOfTheSelectedPatient();
    void withoutASelectedPatient_data();
    void withoutASelectedPatient();
    void reportCallerShowsTheTagWhateverTheAnswer_data();
    void reportCallerShowsTheTagWhateverTheAnswer();
    void reportFailureIsToldAndTheProgramGoesOn();
    void missingReportFileIsTold();

    void roomLabelGoesToTheFirstLabelPrinter_data();
    void roomLabelGoesToTheFirstLabelPrinter();
    void roomLabelLeavesTheListWhereItWas();
    void roomLabelOfAnEmptyDoctorCell();
    void noLabelPrinter_data();
    void noLabelPrinter();
    void printerThatCannotBeUsedIsTold();
    void labelPrinterIsNotKeptForTheReports();

private:
    // Usable only between init() and cleanup(), while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openWindow();
    void select(const QString& idNum);
    void trigger(const char* action);
    QStringList shownTexts(int request = 0) const;

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A guarded pointer: it turns null when the window is deleted by other hands, so cleanup()
    // cannot delete it twice.
    QPointer<frmMainNew> m_window;
    QList<ReportViewerRequest> m_shown;
    // Looked at on each call of the viewer hook, so a test can make one command fail and let the
    // next one through without setting the hook again.
    bool m_viewerFails = false;
    QString m_confidential; // REYES, ANA CRUZ in 208, confidential, attended by VILLANUEVA, RAMON
    QString m_noDoctor;     // LIM, TOMAS UY in 209, no attending doctor
    // The label's printer as the seam saw it.
    QStringList m_labelPrinters;
    // Noted together with the printer's name before a failure is thrown, so a printer that is
    // refused is still on record.
    QList<QPageLayout::Orientation> m_labelOrientations;
    // Empty means the seam hands out m_label; any other text is thrown as the error of the
    // printer.
    QString m_deviceFailure;
    // The seam gives out the address of this member, so whoever paints on it must not delete it.
    RecordingDevice m_label;
};

// The source registry is shared by the whole process and is filled once for the run: first
// emptied, then given the real report sources, which the printed documents are made from.
void tst_printcommands::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
}

// The database comes first, since the clerk, rooms, doctor and admissions are written to it, then
// the recorders. Rooms and doctor are seeded before the admissions that refer to them.
void tst_printcommands::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings saved by the window of an earlier test would otherwise carry over into the next
    // one.
    QSettings().clear();
    // Expected texts depend on this day: the export name "Name Tag 12-14-2026.pdf" and the
    // certification's "as of 12/14/2026".
    db::setClockOverride([] { return QDateTime(QDate(2026, 12, 14), QTime(16, 0)); });
    // The report files are looked up from here; missingReportFileIsTold() later points it at an
    // empty folder to make that lookup fail.
    report::setProgramFolder(sourcepaths::sourceFolder());
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    // The one-patient printouts of a confidential admission are for a clerk with View Patient Info.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|8"), kClerk);
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    m_confidential = seed::admit(
        db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"}),
        QStringLiteral("208"),
        {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)),
         .doctor = QStringLiteral("DR001"),
         .confidential = true});
    // No doctor is given for this admission, which leaves the doctor's cell empty for
    // roomLabelOfAnEmptyDoctorCell().
    m_noDoctor = seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "TOMAS", .middleName = "UY"}),
                             QStringLiteral("209"), {.admDate = QDateTime(QDate(2026, 12, 2), QTime(10, 0))});

    m_shown.clear();
    m_viewerFails = false;
    // Stands in for a viewer that is closed the moment it is opened: the request is kept, then its
    // release callback runs, so the tests can expect CurrentReport to be empty once a command
    // returns.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        // Thrown before the request is recorded and before the release callback, so after a
        // failure m_shown stays as it was and the command has to let go of the report itself.
        if (m_viewerFails)
            throw std::runtime_error("The viewer cannot be shown.");
        m_shown << r;
        // A request may come without a callback, and calling an empty one would throw.
        if (r.released)
            r.released();
    });

    m_labelPrinters.clear();
    m_labelOrientations.clear();
    m_deviceFailure.clear();
    m_label.engine.texts.clear();
    m_label.engine.ended = 0;
    printcommands::setPrinterNames([] { return kPrinters; });
    // Takes the place of the real printer. The orientation is read at this moment, so the printer
    // must already be set up when the device is asked for; a later change would not be seen.
    printcommands::setLabelDevice([this](QPrinter& printer, const QString& name) -> QPaintDevice* {
        m_labelPrinters << name;
        m_labelOrientations << printer.pageLayout().orientation();
        if (!m_deviceFailure.isEmpty())
            throw std::runtime_error(m_deviceFailure.toStdString());
        return &m_label;
    });
}

// Undone from the user inwards: the window first, because it works on the database, then the kept
// documents and the hooks, the shared state, the scripted boxes, and the database last.
void tst_printcommands::cleanup()
{
    // A test that stopped before openWindow() leaves no window to delete.
    if (m_window)
        delete m_window.data();
    m_shown.clear(); // the documents hold the connection they were prepared on
    // An empty function takes the recorder out of the hook. The recorders capture this test
    // object, and the next init() sets them anew.
    SetReportViewerWindow({});
    printcommands::setPrinterNames({});
    printcommands::setLabelDevice({});
    classlib::TAVRENClasses::setReportCaller({});
    report::setPrinterChoice({});
    report::setProgramFolder({});
    db::setClockOverride({});
    ResetSharedState();
    // Released only after the window is gone, so a message shown while it closes still meets the
    // scripted boxes.
    m_boxes.reset();
    m_db.reset();
}

frmMainNew* tst_printcommands::openWindow()
{
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    // Boxes shown while signing in and opening are dropped, so a test that expects one box counts
    // only those of its own command.
    boxes().shown.clear();
    return m_window;
}

void tst_printcommands::select(const QString& idNum)
{
    // A failed check leaves only this helper, not the test that called it; the test goes on and
    // its own checks then fail as well. The same holds for trigger().
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum + QStringLiteral(" is not listed")));
}

void tst_printcommands::trigger(const char* action)
{
    auto* a = m_window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    // QAction::trigger() does nothing on a disabled action and reports nothing, so without this
    // check a disabled item would look like a command without effect.
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// The texts drawn on the first page of a document the viewer was given.
QStringList tst_printcommands::shownTexts(int request) const
{
    // An empty list is the answer when there is no such request or it carries no document, so
    // callers fail on a missing text and not on a bad index.
    if (request >= m_shown.size() || !m_shown.at(request).document)
        return {};
    return report::PageRenderer(*m_shown.at(request).document).pageTexts(0);
}

// ---------------------------------------------------------------- the reports

void tst_printcommands::commandsAreBuilt()
{
    // IsCommandBuilt() is static and is asked before a window exists; the second loop then checks
    // that the same four items are enabled in a real window.
    for (const char* name : {"mnuPrintNameTag", "mnuDischargeSummary", "mnuCertification", "mnuPrintRoomLabel"})
        QVERIFY2(frmMainNew::IsCommandBuilt(QString::fromLatin1(name)), name);
    openWindow();
    for (const char* name : {"mnuPrintNameTag", "mnuDischargeSummary", "mnuCertification", "mnuPrintRoomLabel"})
        QVERIFY2(m_window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
}

void tst_printcommands::nameTagQuestion_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("directPrint");
    // Printing at once goes through the same viewer hook as viewing; the only difference in the
    // request is directPrint. So Yes and No both give one request, and Cancel gives none.
    QTest::newRow("Yes: printed at once") << ui::Answer::Yes << true << true;
    QTest::newRow("No: shown in the viewer") << ui::Answer::No << true << false;
    QTest::newRow("Cancel: nothing") << ui::Answer::Cancel << false << false;
}

void tst_printcommands::nameTagQuestion()
{
    QFETCH(ui::Answer, answer);
    QFETCH(bool, shown);
    QFETCH(bool, directPrint);
    openWindow();
    select(m_confidential);
    // Queued before the click, because the question is asked and answered while trigger() is still
    // running.
    boxes().answers.push_back(answer);
    trigger("mnuPrintNameTag");

    QCOMPARE(int(boxes().shown.size()), 1);
    const ui::Box& question = boxes().shown.front();
    QCOMPARE(question.text, Text::NameTagQuestion);
    QCOMPARE(question.buttons, ui::Buttons::YesNoCancel);
    QCOMPARE(question.icon, ui::Icon::None);
    QCOMPARE(m_shown.size(), shown ? 1 : 0);
    QVERIFY(!CurrentReport); // let go when the viewer closed, or never made
    // After Cancel there is no request, so first() below would have nothing to return.
    if (!shown)
        return;
    const ReportViewerRequest& r = m_shown.first();
    QCOMPARE(r.caption, QStringLiteral("Name Tag"));
    QCOMPARE(r.directPrint, directPrint);
    QVERIFY(!r.showGroupTree);
    QVERIFY(!r.bareViewer);
    QCOMPARE(r.document->reportName, QStringLiteral("rptNameTag.rpt"));
    QCOMPARE(ReportFileName, QStringLiteral("rptNameTag.rpt"));
    // Printed to a file or written as a PDF, it is offered under its own title and the day printed,
    // not its report file's name.
    QCOMPARE(QFileInfo(report::offeredExportFile(*r.document, QStringLiteral(".pdf"))).fileName(),
             QStringLiteral("Name Tag 12-14-2026.pdf"));
    // The header boxes were filled from the row: the tag is the selected admission's, name masked.
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), m_confidential);
    const QStringList texts = shownTexts();
    // Each part of the name keeps its first letter and turns the rest into stars: REYES gives R
    // and four stars, ANA gives A and two, CRUZ gives C and three.
    QVERIFY2(texts.contains(QStringLiteral("R****, A** C***")), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(m_confidential));
    QVERIFY(texts.contains(QStringLiteral("VILLANUEVA, RAMON")));
    // Searched in the joined texts, so the surname is also found inside a longer text. The
    // doctor's name above stays readable; only the patient's is masked.
    QVERIFY(!texts.join(u'|').contains(QStringLiteral("REYES")));
    QCOMPARE(r.document->blocks.last().kind, report::Block::Picture); // the admission number's barcode
}

void tst_printcommands::reportsOfTheSelectedPatient_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    // The full name is expected although the admission is confidential, unlike on the name tag.
    // The last text follows from the seed, which gives the admission no discharge.
    QTest::newRow("discharge summary") << "mnuDischargeSummary"
                                       << "PatientDischargeSummary.rpt"
                                       << "Patient Discharge Summary"
                                       << QStringList{"PATIENT DISCHARGE SUMMARY", "REYES, ANA CRUZ",
                                                      "VILLANUEVA, RAMON", "NOT YET DISCHARGED"};
    // The certification keeps the summary's caption.
    QTest::newRow("certification") << "mnuCertification"
                                   << "Certification.rpt"
                                   << "Patient Discharge Summary"
                                   << QStringList{"CERTIFICATION", "TO WHOM IT MAY CONCERN:"};
}

void tst_printcommands::reportsOfTheSelectedPatient()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    openWindow();
    select(m_confidential);
    trigger(action.toLatin1().constData());

    // No answer is queued for these two commands; they go straight to the viewer.
    QVERIFY(boxes().shown.empty());
    QCOMPARE(m_shown.size(), 1);
    const ReportViewerRequest& r = m_shown.first();
    QCOMPARE(r.caption, caption);
    QCOMPARE(r.document->reportName, file);
    QVERIFY(!r.directPrint); // shown on screen first
    QVERIFY(!r.showGroupTree);
    const QStringList drawn = shownTexts();
    // contains() compares whole entries, so an expected text has to be drawn as one piece, exactly
    // as written.
    for (const QString& t : texts)
        QVERIFY2(drawn.contains(t), qPrintable(t + QStringLiteral("\n  drawn: ") + drawn.join(u'|')));
    // The sentence may be broken over several drawn lines, so the pieces are joined with spaces
    // before it is looked for.
    if (action == u"mnuCertification")
        QVERIFY2(drawn.join(u' ').contains(QStringLiteral("still confined as of 12/14/2026")),
                 qPrintable(drawn.join(u'|')));
}

void tst_printcommands::withoutASelectedPatient_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("name tag") << "mnuPrintNameTag";
    QTest::newRow("discharge summary") << "mnuDischargeSummary";
    QTest::newRow("certification") << "mnuCertification";
}

void tst_printcommands::withoutASelectedPatient()
{
    QFETCH(QString, action);
    openWindow();
    // Row -1 leaves no patient selected; the commands still run and still open the viewer.
    m_window->selectGridRow(-1);
    // Only the name tag takes this answer. The other two commands ask nothing and leave it in the
    // queue.
    boxes().answers.push_back(ui::Answer::No);
    trigger(action.toLatin1().constData());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(shownTexts().filter(QStringLiteral("No admission found")).size(), 1);
}

void tst_printcommands::reportCallerShowsTheTagWhateverTheAnswer_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::newRow("Yes") << ui::Answer::Yes;
    QTest::newRow("No") << ui::Answer::No;
}

void tst_printcommands::reportCallerShowsTheTagWhateverTheAnswer()
{
    QFETCH(ui::Answer, answer);
    QList<classlib::ReportCall> calls;
    // Keeps the call and passes it on to RunReportCall(), so the report really is prepared and
    // reaches the viewer hook, as it would through the report caller.
    classlib::TAVRENClasses::setReportCaller([&calls](const classlib::ReportCall& call) {
        calls << call;
        return RunReportCall(call);
    });
    openWindow();
    // This setting sends the name tag by way of the report caller; it has to be on before the
    // command is clicked.
    m_window->findChild<QAction*>(QStringLiteral("mReportCallerv2"))->setChecked(true);
    select(m_confidential);
    boxes().answers.push_back(answer);
    trigger("mnuPrintNameTag");

    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().fileName, QStringLiteral("rptNameTag.rpt"));
    QCOMPARE(calls.first().params, QVariantList{m_confidential});
    // The report caller shows it; nothing is printed at once.
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!m_shown.first().directPrint);
    QVERIFY(shownTexts().contains(QStringLiteral("R****, A** C***")));
}

void tst_printcommands::reportFailureIsToldAndTheProgramGoesOn()
{
    openWindow();
    select(m_confidential);
    m_viewerFails = true;
    trigger("mnuDischargeSummary");
    QCOMPARE(int(boxes().shown.size()), 1);
    QVERIFY2(boxes().shown.front().text.contains(QStringLiteral("The viewer cannot be shown.")),
             qPrintable(boxes().shown.front().text));
    QVERIFY(boxes().shown.front().text.contains(QStringLiteral("in Quorvande.frmMainNew.PrintDischargeSummary ")));
    // The hook threw before calling the release callback, so an empty CurrentReport shows that the
    // failing command cleaned up by itself.
    QVERIFY(!CurrentReport);
    // The window is still there and the next command works.
    m_viewerFails = false;
    boxes().shown.clear();
    trigger("mnuCertification");
    QCOMPARE(m_shown.size(), 1);
}

void tst_printcommands::missingReportFileIsTold()
{
    QTemporaryDir empty;
    // Replaces the folder set by init(). The temporary folder is empty, so the report's definition
    // is not found there.
    report::setProgramFolder(empty.path());
    openWindow();
    select(m_confidential);
    trigger("mnuCertification");
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(int(boxes().shown.size()), 1);
    // This beginning tells that the failure was reported where the report is opened, before the
    // viewer was reached.
    QVERIFY2(boxes().shown.front().text.startsWith(QStringLiteral("OpenMainReport ")),
             qPrintable(boxes().shown.front().text));
    QVERIFY(boxes().shown.front().text.contains(QStringLiteral("Certification")));
}

// ---------------------------------------------------------------- the room label

void tst_printcommands::roomLabelGoesToTheFirstLabelPrinter_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("chosen");
    // The three rows pin down the choice: list order decides between several matches, letter case
    // does not matter, and "Label" may be part of a longer word such as "LabelWriter".
    QTest::newRow("the first of two, after another printer") << kPrinters << "Ward Label 1";
    QTest::newRow("any letter case") << QStringList{"Office Laser", "label 2"} << "label 2";
    QTest::newRow("within a word") << QStringList{"DYMO LabelWriter 450", "Ward Label 1"} << "DYMO LabelWriter 450";
}

void tst_printcommands::roomLabelGoesToTheFirstLabelPrinter()
{
    QFETCH(QStringList, printers);
    QFETCH(QString, chosen);
    // The list is captured by value because the seam stays set until cleanup(), after this
    // function's variables are gone.
    printcommands::setPrinterNames([printers] { return printers; });
    openWindow();
    select(m_confidential);
    trigger("mnuPrintRoomLabel");

    QVERIFY(boxes().shown.empty());
    QCOMPARE(m_labelPrinters, QStringList{chosen});
    QCOMPARE(m_labelOrientations, QList<QPageLayout::Orientation>{QPageLayout::Landscape});
    // One line, 12 points, at the left edge, its top 200 twips from the top; the page is sent.
    QCOMPARE(m_label.engine.texts.size(), 1);
    const DrawnText& line = m_label.engine.texts.first();
    QCOMPARE(line.text, QStringLiteral("ATND DR: VILLANUEVA, RAMON"));
    QCOMPARE(line.pointSize, 12.0);
    QCOMPARE(line.at.x(), 0.0);
    // A twip is 1/1440 inch, so 200 twips at 300 dpi are about 41.7 pixels.
    const double top = RecordingDevice::Dpi * 200 / 1440.0;
    // 12 points are 50 pixels, and with 1.3 for line spacing 65. The base line lies below the top
    // by the font's ascent, which varies with the font, so any y between about 41.7 and 106.7 is
    // accepted.
    const double lineHeight = RecordingDevice::Dpi * 12 / 72.0 * 1.3;
    QVERIFY2(line.at.y() > top && line.at.y() < top + lineHeight, qPrintable(QString::number(line.at.y())));
    QCOMPARE(m_label.engine.ended, 1);
    // The doctor's cell is the list's current cell now.
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    QCOMPARE(grid->currentIndex().column(), int(patientlist::colDoctor));
    // The admission number is read from the current row, which shows that only the column moved
    // and the selected patient stayed.
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), patientlist::colIDNum).data().toString(), m_confidential);
}

void tst_printcommands::roomLabelLeavesTheListWhereItWas()
{
    // A window too narrow for the doctor's column: taking its cell does not scroll the list sideways.
    openWindow();
    m_window->resize(700, 500);
    m_window->show();
    // The scroll bar's range is settled only when the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    select(m_confidential);
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    // The precondition of the test: if every column fitted, the list could not scroll and the last
    // check would prove nothing.
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    trigger("mnuPrintRoomLabel");
    QCOMPARE(m_label.engine.texts.size(), 1);
    QCOMPARE(grid->currentIndex().column(), int(patientlist::colDoctor));
    // Making a cell current normally scrolls a Qt item view until the cell is visible, so an
    // unchanged 0 means that scrolling was prevented or undone.
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
}

void tst_printcommands::roomLabelOfAnEmptyDoctorCell()
{
    openWindow();
    select(m_noDoctor);
    trigger("mnuPrintRoomLabel");
    QCOMPARE(m_label.engine.texts.size(), 1);
    // The label is still printed, with the fixed words and their trailing space and no name after
    // them.
    QCOMPARE(m_label.engine.texts.first().text, QStringLiteral("ATND DR: "));
}

void tst_printcommands::noLabelPrinter_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::newRow("other printers only") << QStringList{"Office Laser", "Billing Dot Matrix"};
    QTest::newRow("no printer at all") << QStringList{};
}

void tst_printcommands::noLabelPrinter()
{
    QFETCH(QStringList, printers);
    printcommands::setPrinterNames([printers] { return printers; });
    openWindow();
    select(m_confidential);
    trigger("mnuPrintRoomLabel");
    QCOMPARE(int(boxes().shown.size()), 1);
    QCOMPARE(boxes().shown.front().text, Text::NoLabelPrinter);
    QCOMPARE(boxes().shown.front().buttons, ui::Buttons::OK);
    // The seam was not asked at all: without a matching name no printer is tried, not even one of
    // the others.
    QVERIFY(m_labelPrinters.isEmpty());
    QVERIFY(m_label.engine.texts.isEmpty());
}

void tst_printcommands::printerThatCannotBeUsedIsTold()
{
    m_deviceFailure = QStringLiteral("The printer \"Ward Label 1\" is off line.");
    openWindow();
    select(m_confidential);
    trigger("mnuPrintRoomLabel");
    // The error's description alone, with an OK button: no "Application Error" box.
    QCOMPARE(int(boxes().shown.size()), 1);
    // Compared for equality, so a place name or line number added to the description would fail
    // the test.
    QCOMPARE(boxes().shown.front().text, m_deviceFailure);
    QCOMPARE(boxes().shown.front().buttons, ui::Buttons::OK);
    QCOMPARE(boxes().shown.front().title, ui::programTitle());
    QVERIFY(m_label.engine.texts.isEmpty());
}

void tst_printcommands::labelPrinterIsNotKeptForTheReports()
{
    openWindow();
    select(m_confidential);
    trigger("mnuPrintRoomLabel");
    QCOMPARE(m_labelPrinters, QStringList{QStringLiteral("Ward Label 1")});
    // A report printed afterwards is offered the system's printer, standing as the report stands.
    QString offered;
    // Starts as the opposite of what is expected, so Portrait at the end also proves that the
    // choice was offered and this hook ran.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // Answering false is the clerk's Cancel: the printer is looked at as it was prepared and
    // nothing is printed, which gives the Cancelled outcome below.
    report::setPrinterChoice([&](QPrinter& printer, QWidget*) {
        offered = printer.printerName();
        orientation = printer.pageLayout().orientation();
        return false;
    });
    report::Document doc;
    doc.reportName = QStringLiteral("Certification.rpt");
    QString error;
    QCOMPARE(report::printDocument(doc, m_window, &error), report::PrintOutcome::Cancelled);
    QVERIFY(offered != u"Ward Label 1");
    QCOMPARE(orientation, QPageLayout::Portrait);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_printcommands)
#include "tst_printcommands.moc"
