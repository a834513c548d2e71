// The report viewer window: its tool bar and the "<<"/">>" toggle, the print buttons and the direct
// print, the Excel export's file name, cancel and failure, where the export and print dialogs open and
// the name they offer, the status line naming the file written, the group tree, a report it cannot show;
// and, opened by the engine's ShowReportViewer, the window as the clerk gets it: modal, maximised,
// captioned, the hand-over poll paused while it is open, the report let go when it closes. The print
// and save dialogs are answered through report/qt/Printing.h.
#include "ReportFixture.h"
#include "TestDb.h"

#include "mainwindow/rules/Polls.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/report/qt/Printing.h"
#include "platform/report/qt/ProgressDialogWatch.h"
#include "platform/report/qt/frmReportViewer.h"
#include "services/PollPause.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/ReportWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// Builds one table block whose four lines are a day header and its patient row, twice over, so the
// headers sit at line indexes 0 and 2. Tests that need a different report take a copy or another
// document; this one fits on a single page.
std::shared_ptr<const report::Document> sampleReport()
{
    auto doc = std::make_shared<report::Document>();
    doc->reportName = QStringLiteral("DailyAdmissionList.rpt");
    doc->title = QStringLiteral("DAILY ADMISSION LIST");
    // The title and this day come back in the names the file dialogs are expected to offer, as
    // DAILY ADMISSION LIST 12-01-2026; a change here means a change to those expectations.
    doc->headerLines = {QStringLiteral("Date: 12/01/2026")};
    report::Block table;
    table.layout = {{report::ColumnLayout{QStringLiteral("Adm.#"), 1, report::Align::Left},
                     report::ColumnLayout{QStringLiteral("Patient Name"), 3, report::Align::Left}}};
    for (const char* day : {"12/01/2026", "12/02/2026"}) {
        report::TableLine header;
        header.kind = report::TableLine::GroupHeader;
        header.text = QString::fromLatin1(day);
        table.lines << header;
        report::TableLine line;
        line.cells = {QStringLiteral("00026104"), QStringLiteral("CRUZ, ANA")};
        table.lines << line;
    }
    doc->blocks << table;
    doc->tree = {{QStringLiteral("12/01/2026"), 0, 0}, {QStringLiteral("12/02/2026"), 0, 2}};
    return doc;
}

// The daily admission list with 3,000 admissions: dozens of pages.
std::shared_ptr<const report::Document> longReport()
{
    // sampleReport hands out a const document, so a copy is made to have one that can be added to.
    // The existing lines keep their indexes, and the tree entries therefore still point at the two
    // day headers.
    auto doc = std::make_shared<report::Document>(*sampleReport());
    for (int i = 0; i < 3000; ++i) {
        report::TableLine line;
        // Pads the number to eight digits with zeros: i = 0 gives 00030000 and i = 2999 gives
        // 00032999, so no two added rows share one.
        line.cells = {QStringLiteral("%1").arg(30000 + i, 8, 10, QLatin1Char('0')),
                      QStringLiteral("DELA CRUZ, JUAN %1").arg(i)};
        // The rows go at the end of the only block, after the second day's header, so all 3,000
        // fall under 12/02/2026.
        doc->blocks[0].lines << line;
    }
    return doc;
}

// The program's progress dialogs on a clock that moves 20 ms at each look: a dialog shows once a tenth
// of a second has gone. With cancel, the first dialog seen has its Cancel clicked.
struct SteppingProgress {
    // Installs a process-wide factory whose clock is this object's lambda. The clock is also the
    // test's eye on the dialogs: the code under test calls it while it works, and each call can
    // look at the screen and press Cancel in the middle of that work.
    explicit SteppingProgress(bool cancel)
    {
        report::setProgressFactory(report::progressDialogFactory([this, cancel] {
            ++looks;
            // Time moves only when the clock is read, so the result does not depend on the
            // machine's speed. Five steps of 20 ms make the tenth of a second; the seven looks
            // asked of a cancelled run leave room for one to start the count, five to reach the
            // limit and one to find the dialog and click.
            now += 20;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(w);
                // A progress dialog can exist before it is shown; one still hidden must give no
                // caption and take no click.
                if (!dialog || !dialog->isVisible())
                    continue;
                // Keeps the text of the last visible dialog, since the dialog itself is gone by
                // the time the test compares it.
                caption = dialog->labelText();
                if (cancel && !cancelled) {
                    // Set before the click, so that a look at the clock made while the click is
                    // being handled cannot click a second time.
                    cancelled = true;
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                }
            }
            return now;
        }));
    }
    // The installed lambda holds this object's address, so it has to be taken out before the
    // object goes out of scope, also when a failed check leaves the test early.
    ~SteppingProgress() { report::setProgressFactory({}); }
    // Used after the work is done, to prove that no progress dialog was left on the screen.
    static bool dialogShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                return true;
        return false;
    }

    qint64 now = 0;
    int looks = 0;
    QString caption;
    bool cancelled = false;
};

// The arguments of one request for a file name, kept in the order of the requests so that a test
// can compare the first start path with a later one.
struct SaveCall {
    QString caption;
    QString startPath;
    QString filter;
};

} // namespace

class tst_reportviewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void toolBarAsDesigned_data();
    void toolBarAsDesigned();
    void showButtonHidesAndShowsTheToolBar();
    void printButtonColourFollowsTheMouse();
    void printButtonsAskForThePrinter_data();
    void printButtonsAskForThePrinter();
    void directPrintPrintsOnceAsTheWindowOpens();
    void exportWritesTheChosenName_data();
    void exportWritesTheChosenName();
    void fileDialogsOfferTheReportInTheDocumentsFolder_data();
    void fileDialogsOfferTheReportInTheDocumentsFolder();
    void printToFileOffersTheReportAndNamesTheFile();
    void cancelledExportWritesNothingAndSaysNothing();
    void exportAndPrintWriteTheirFiles();
    void failedExportSaysWhatFailed();
    void groupTreeAsAsked_data();
    void groupTreeAsAsked();
    void pagesAndZoom();
    void findNextGoesToAWrappedValue();
    void reportThatCannotBeShownSaysSoAndStillOpens();
    void aLongLayoutShowsItsProgressAndCanBeCancelled_data();
    void aLongLayoutShowsItsProgressAndCanBeCancelled();
    void aLongPdfExportShowsItsProgressAndCanBeCancelled_data();
    void aLongPdfExportShowsItsProgressAndCanBeCancelled();
    void engineOpensTheViewerModalAndLetsTheReportGo();
    void handOverPollWhileTheViewerIsOpen_data();
    void handOverPollWhileTheViewerIsOpen();
    void gridPrintingAsksForThePrinter();
    void preparingAheadLeavesNoWindowBehind_data();
    void preparingAheadLeavesNoWindowBehind();

private:
    frmReportViewer* openViewer(bool showGroupTree = false, bool directPrint = false);
    // Finds a widget by its object name inside the open viewer. It gives null when the name is
    // absent or belongs to a widget of another type, and it needs m_viewer to be set first.
    template <typename T> T* child(const char* name) const
    {
        return m_viewer->findChild<T*>(QString::fromLatin1(name));
    }

    // Collects the message boxes instead of showing them; an empty list at the end of a test is
    // how the tests prove that nothing was said.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_home; // the clerk's home, with its documents folder
    // HOME as it was before init pointed it at m_home, kept so that cleanup can put it back.
    QByteArray m_realHome;
    // A guarded pointer: it turns null if the viewer is destroyed during a test, so the delete in
    // cleanup then has nothing to do.
    QPointer<frmReportViewer> m_viewer;
    int m_printerAsked = 0;
    // False stands for a cancelled print dialog.
    bool m_printerAnswer = false;
    QPageLayout::Orientation m_printerOrientation = QPageLayout::Portrait;
    QString m_printerDocName;
    QList<SaveCall> m_saveCalls;
    QString m_saveAnswer;
    QStringList m_written;
    QString m_writeError;
};

void tst_reportviewer::init()
{
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    m_folder = std::make_unique<QTemporaryDir>();
    report::setProgramFolder(m_folder->path());
    m_home = std::make_unique<QTemporaryDir>();
    QDir(m_home->path()).mkpath(QStringLiteral("Documents"));
    // Read before the next line overwrites it. The documents folder the tests expect is the one
    // made under the temporary home.
    m_realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    // Settings outlive a viewer and a test. Clearing this group before and after each test keeps
    // one test's files from deciding where another's dialog opens.
    QSettings().remove(QStringLiteral("Report Files"));
    m_printerAsked = 0;
    m_printerAnswer = false;
    m_saveCalls.clear();
    m_saveAnswer.clear();
    m_written.clear();
    m_writeError.clear();
    // Takes the place of the print dialog: it counts the request and notes how the printer was set
    // up beforehand, then answers with m_printerAnswer. Tests that keep it see a cancelled print;
    // those that want a printed file install their own answer.
    report::setPrinterChoice([this](QPrinter& printer, QWidget*) {
        ++m_printerAsked;
        m_printerOrientation = printer.pageLayout().orientation();
        m_printerDocName = printer.docName();
        return m_printerAnswer;
    });
    // Takes the place of the save dialog. It returns m_saveAnswer untouched, so any extension
    // found on the written path was added by the viewer.
    report::setSaveFileChoice(
        [this](QWidget*, const QString& caption, const QString& startPath, const QString& filter) {
            m_saveCalls << SaveCall{caption, startPath, filter};
            return m_saveAnswer;
        });
    // The writer is a static member shared by all viewers, so it is replaced once here and emptied
    // in cleanup. The real writer returns for the test that empties it.
    frmReportViewer::WriteXlsx = [this](const report::Document&, const QString& path, QString* error) {
        m_written << path;
        *error = m_writeError;
        return m_writeError.isEmpty();
    };
}

// Undoes init in an order that matters: the viewer goes first, while its hooks and folders still
// exist, then the hooks, then the environment and the folders. The scripted boxes go last, so that
// they still catch a box raised while the rest is taken down.
void tst_reportviewer::cleanup()
{
    delete m_viewer.data();
    report::setPrinterChoice({});
    report::setSaveFileChoice({});
    frmReportViewer::WriteXlsx = {};
    // These hooks and the flag below belong to the whole process, not to a viewer, so they are
    // emptied whichever test ran.
    SetReportViewerWindow({});
    classlib::TAVRENClasses::setReportCaller({});
    classlib::TAVRENClasses::setGridPrinter({});
    report::setProgressFactory({});
    isAllowShowNewMainForm = false;
    ResetSharedState();
    report::setProgramFolder({});
    QSettings().remove(QStringLiteral("Report Files"));
    // Restored while the temporary home still exists; the lines below delete the folder it pointed
    // to.
    qputenv("HOME", m_realHome);
    m_home.reset();
    m_folder.reset();
    m_boxes.reset();
}

// Opens a viewer on the one-page sample and waits for one round of events, so that work queued by
// the opening has had its turn. The options are set before show() because the window acts on them
// as it opens. Cleanup deletes the viewer, not the caller.
frmReportViewer* tst_reportviewer::openViewer(bool showGroupTree, bool directPrint)
{
    m_viewer = new frmReportViewer();
    m_viewer->ShowGroupTree = showGroupTree;
    m_viewer->DirectPrint = directPrint;
    m_viewer->setWindowTitle(QStringLiteral("Daily Admission List"));
    m_viewer->setReport(sampleReport());
    m_viewer->show();
    QCoreApplication::processEvents();
    return m_viewer;
}

void tst_reportviewer::toolBarAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Export") << "Export"
                            << "Export XLS"
                            << "";
    QTest::newRow("pPrint") << "pPrint"
                            << "Print"
                            << "";
    QTest::newRow("Export2") << "Export2"
                             << ""
                             << "Export to Excel";
    QTest::newRow("pPrint2") << "pPrint2"
                             << ""
                             << "Print Report";
    QTest::newRow("cmdPrint") << "cmdPrint"
                              << "PRINT"
                              << "";
}

void tst_reportviewer::toolBarAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    openViewer();
    auto* toolbar = child<QWidget>("Toolbar1");
    auto* w = toolbar->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // A push button must carry the row's text. Anything else must be a label, for which the text
    // column is not compared and only the tool tip counts.
    if (auto* b = qobject_cast<QPushButton*>(w))
        QCOMPARE(b->text(), text);
    else
        QVERIFY(qobject_cast<QLabel*>(w));
    QCOMPARE(w->toolTip(), tip);
    if (name == QLatin1String("cmdPrint")) {
        QCOMPARE(w->font().family(), QStringLiteral("Georgia"));
        QCOMPARE(w->font().pointSizeF(), 20.25);
        QVERIFY(w->font().bold());
        // The colour before the mouse has entered anything; it differs from both colours that the
        // mouse brings.
        QCOMPARE(m_viewer->printButtonColour(), QColor(163, 194, 241));
        // Centred on the band.
        QVERIFY(qAbs(w->geometry().center().x() - m_viewer->width() / 2) <= 1);
    }
    QCOMPARE(child<QPushButton>("cmdShow")->text(), QStringLiteral("<<"));
    QCOMPARE(m_viewer->windowTitle(), QStringLiteral("Daily Admission List"));
}

// Clicks the toggle twice and checks that the bar, the toggle's own caption and the viewer's place
// each behave.
void tst_reportviewer::showButtonHidesAndShowsTheToolBar()
{
    openViewer();
    auto* toggle = child<QPushButton>("cmdShow");
    auto* toolbar = child<QWidget>("Toolbar1");
    auto* viewer = child<QWidget>("CRViewer1");
    const int top = viewer->y();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toolbar->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral(">>"));
    // A layout answers a hidden widget only when events are handled, so a shift of the viewer
    // would show only after this.
    QCoreApplication::processEvents();
    QCOMPARE(viewer->y(), top); // the viewer does not move
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toolbar->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("<<"));
}

void tst_reportviewer::printButtonColourFollowsTheMouse()
{
    openViewer();
    // An event made by hand, so that the result does not depend on where the real pointer rests.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(child<QPushButton>("cmdPrint"), &enter);
    QCOMPARE(m_viewer->printButtonColour(), QColor(158, 170, 121));
    // Entering the band around the button does not bring back the opening colour: it goes to 56,
    // 164, 252, not to 163, 194, 241.
    QCoreApplication::sendEvent(child<QWidget>("Toolbar1"), &enter);
    QCOMPARE(m_viewer->printButtonColour(), QColor(56, 164, 252));
}

void tst_reportviewer::printButtonsAskForThePrinter_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("PRINT") << "cmdPrint";
    QTest::newRow("Print") << "pPrint";
}

void tst_reportviewer::printButtonsAskForThePrinter()
{
    QFETCH(QString, button);
    openViewer();
    QCOMPARE(m_printerAsked, 0);
    QTest::mouseClick(m_viewer->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_printerAsked, 1);
    QVERIFY(m_boxes->boxes.shown.empty()); // cancelled at the print dialog: nothing to say
    QVERIFY(m_viewer->isVisible());
}

void tst_reportviewer::directPrintPrintsOnceAsTheWindowOpens()
{
    openViewer(false, true);
    // The request may come a turn or more after the window shows, so this waits for it. The round
    // of events after it gives a second, unwanted request the chance to appear.
    QTRY_COMPARE(m_printerAsked, 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_printerAsked, 1);
    QVERIFY(m_viewer->isVisible()); // the window stays open
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::exportWritesTheChosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("a bare name gets .xlsx") << "report"
                                            << "report.xlsx";
    QTest::newRow(".xlsx is not doubled") << "report.xlsx"
                                          << "report.xlsx";
    QTest::newRow("in any case") << "REPORT.XLSX"
                                 << "REPORT.XLSX";
    // Only .xlsx, in upper or lower case, counts as the extension already being there; report.xls
    // is taken as a bare name and becomes report.xls.xlsx.
    QTest::newRow("the old extension is kept in the name") << "report.xls"
                                                           << "report.xls.xlsx";
}

void tst_reportviewer::exportWritesTheChosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    openViewer();
    m_saveAnswer = m_folder->filePath(chosen);
    QTest::mouseClick(child<QPushButton>("Export"), Qt::LeftButton);
    // A second export asks for the name again and writes to the same path again, without growing
    // the extension or raising a message.
    QTest::mouseClick(child<QPushButton>("Export"), Qt::LeftButton);
    QCOMPARE(m_written, (QStringList{m_folder->filePath(written), m_folder->filePath(written)}));
    QCOMPARE(m_saveCalls.size(), 2);
    for (const SaveCall& c : m_saveCalls)
        QCOMPARE(c.filter, QStringLiteral("Excel (*.xlsx)"));
    QCOMPARE(m_viewer->statusText(), QStringLiteral("Exported to Excel: ") + m_folder->filePath(written));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::fileDialogsOfferTheReportInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("status");
    // The status text ends in a space because the path is joined straight on to it.
    QTest::newRow("Export XLS") << "Export" << ".xlsx" << "Exported to Excel: ";
    QTest::newRow("Export PDF") << "cmdExportPdf" << ".pdf" << "Exported to PDF: ";
}

void tst_reportviewer::fileDialogsOfferTheReportInTheDocumentsFolder()
{
    // The program's folder is not the clerk's to write to: the dialog opens in the documents folder
    // with the report's title and day, then in the folder last written to; the status line names
    // the file written.
    QFETCH(QString, button);
    QFETCH(QString, extension);
    QFETCH(QString, status);
    openViewer();
    // Export is a push button and cmdExportPdf a tool button, so the lookup goes through their
    // common base class. A missing button clicks nothing, and the count of save calls then fails.
    const auto click = [&] {
        if (auto* b = child<QAbstractButton>(qPrintable(button)))
            QTest::mouseClick(b, Qt::LeftButton);
    };
    // The day's slashes become hyphens, since 12/01/2026 inside a file name would be read as
    // folders.
    const QString name = QStringLiteral("DAILY ADMISSION LIST 12-01-2026") + extension;
    QVERIFY(m_viewer->statusText().isEmpty());
    click(); // cancelled
    QCOMPARE(m_saveCalls.size(), 1);
    QCOMPARE(m_saveCalls[0].startPath, QDir(m_home->path()).filePath(QStringLiteral("Documents/")) + name);
    QVERIFY(m_viewer->statusText().isEmpty());

    // The PDF is really written, so its folder has to exist before the click.
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("monthly")));
    const QString chosen = m_folder->filePath(QStringLiteral("monthly/") + name);
    m_saveAnswer = chosen;
    click();
    QCOMPARE(m_saveCalls.size(), 2);
    QCOMPARE(m_viewer->statusText(), status + chosen);
    if (extension == u".xlsx")
        QCOMPARE(m_written, QStringList{chosen});
    else
        QVERIFY(QFileInfo(chosen).size() > 0);
    m_saveAnswer.clear();
    click();
    QCOMPARE(m_saveCalls.size(), 3);
    // The dialog now starts in the monthly folder, with the same offered name, so the whole start
    // path equals the file written before.
    QCOMPARE(m_saveCalls[2].startPath, chosen);
    QCOMPARE(m_viewer->statusText(), status + chosen); // a cancel leaves the line as it was
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::printToFileOffersTheReportAndNamesTheFile()
{
    // The real print dialog: its "Print to File" entry offers the report's name in the documents
    // folder; printed to a file, the status line names it and the next dialog opens where it went.
    report::setPrinterChoice({});
    openViewer();
    const QString written = m_folder->filePath(QStringLiteral("census.pdf"));
    QString offered;
    bool answered = false;
    // Queues the answer before the click that opens the dialog. The dialog runs its own event loop
    // and the click does not return until it closes, so only a timer already waiting can fill it
    // in. The file name is copied into the timer because the parameter is gone when it fires.
    const auto answer = [&](const QString& file) {
        QTimer::singleShot(0, this, [&, file] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // A failed check leaves only this lambda, not the test, which is why the test also
            // checks that answered became true.
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(name && printers);
            // Read before the field is changed, so it holds what the dialog offered by itself.
            offered = name->text();
            answered = true;
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            // The file entry is the last in the list. The name is typed after the switch, so that
            // nothing the switch does to the field can replace it.
            printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
            name->setText(file);
            dialog->accept();
        });
    };
    answer(written);
    QTest::mouseClick(child<QPushButton>("pPrint"), Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(offered, QDir(m_home->path()).filePath(QStringLiteral("Documents/DAILY ADMISSION LIST 12-01-2026.pdf")));
    QVERIFY(QFileInfo(written).size() > 0);
    QCOMPARE(m_viewer->statusText(), QStringLiteral("Printed to file: ") + written);
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));

    answered = false;
    answer(QString());
    QTest::mouseClick(child<QPushButton>("pPrint"), Qt::LeftButton);
    QVERIFY(answered);
    // Only the folder of census.pdf is carried over; the name offered is again the report's own.
    QCOMPARE(offered, m_folder->filePath(QStringLiteral("DAILY ADMISSION LIST 12-01-2026.pdf")));
    QCOMPARE(m_viewer->statusText(), QStringLiteral("Printed to file: ") + written);
}

void tst_reportviewer::cancelledExportWritesNothingAndSaysNothing()
{
    openViewer();
    QTest::mouseClick(child<QPushButton>("Export"), Qt::LeftButton);
    QCOMPARE(m_saveCalls.size(), 1);
    QVERIFY(m_written.isEmpty());
    QVERIFY(m_boxes->boxes.shown.empty());
    // The temporary program folder started empty, so a single file in it would mean that the
    // cancel still wrote something.
    QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
}

void tst_reportviewer::exportAndPrintWriteTheirFiles()
{
    // The real Excel writer and the real pages, on a printer that writes PDF.
    frmReportViewer::WriteXlsx = {};
    const QString pdf = m_folder->filePath(QStringLiteral("printed.pdf"));
    report::setPrinterChoice([&](QPrinter& printer, QWidget*) {
        ++m_printerAsked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    openViewer();
    // A bare name, so the real writer shows that the extension is added, and added once.
    m_saveAnswer = m_folder->filePath(QStringLiteral("report"));
    QTest::mouseClick(child<QPushButton>("Export"), Qt::LeftButton);
    QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("report.xlsx"))).size() > 0);
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("report.xlsx.xlsx"))));
    QTest::mouseClick(child<QPushButton>("cmdPrint"), Qt::LeftButton);
    QCOMPARE(m_printerAsked, 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
}

void tst_reportviewer::failedExportSaysWhatFailed()
{
    openViewer();
    m_saveAnswer = m_folder->filePath(QStringLiteral("report"));
    // The text reaches the viewer through the writer's error argument together with a false
    // result; the box must show it word for word and alone.
    m_writeError = QStringLiteral("The file report.xlsx is open in another program; close it and export again.");
    QTest::mouseClick(child<QPushButton>("Export"), Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{m_writeError});
    QCOMPARE(m_boxes->boxes.shown.front().buttons, ui::Buttons::OK);
    QVERIFY(m_viewer->isVisible());
}

void tst_reportviewer::groupTreeAsAsked_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("group tree shown") << true;
    QTest::newRow("group tree hidden") << false;
}

void tst_reportviewer::groupTreeAsAsked()
{
    QFETCH(bool, shown);
    openViewer(shown);
    auto* tree = child<QTreeWidget>("tvwGroupTree");
    QCOMPARE(tree->isVisible(), shown);
    // The tree is filled whether or not it is shown; the option decides only its visibility.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("12/02/2026"));
    if (shown) {
        // A group's entry goes to the page its header is printed on.
        const QRect r = tree->visualItemRect(tree->topLevelItem(1));
        // The item's rectangle is measured in the viewport, so the click has to go there and not
        // to the tree widget itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        // Pages count from 0 here and from 1 on the label. Both day headers stand on the sample's
        // single page.
        QCOMPARE(m_viewer->currentPage(), 0);
    }
}

void tst_reportviewer::pagesAndZoom()
{
    openViewer();
    QCOMPARE(child<QLabel>("lblPage")->text(), QStringLiteral("Page 1 of %1").arg(m_viewer->pageCount()));
    QVERIFY(m_viewer->fitsWidth());
    QTest::mouseClick(child<QToolButton>("cmdActualSize"), Qt::LeftButton);
    QVERIFY(!m_viewer->fitsWidth());
    QCOMPARE(m_viewer->zoom(), 1.0);
    // The width at full size is 8.5 inches times the screen's dots per inch, so 816 pixels at 96.
    auto* page = child<QWidget>("pageView");
    // A Letter page at its printed size on this screen.
    QCOMPARE(page->width(), qRound(8.5 * m_viewer->logicalDpiX()));
    QTest::mouseClick(child<QToolButton>("cmdFitWidth"), Qt::LeftButton);
    QVERIFY(m_viewer->fitsWidth());
    QTest::mouseClick(child<QToolButton>("cmdLastPage"), Qt::LeftButton);
    QCOMPARE(m_viewer->currentPage(), m_viewer->pageCount() - 1);
    QTest::mouseClick(child<QToolButton>("cmdFirstPage"), Qt::LeftButton);
    QCOMPARE(m_viewer->currentPage(), 0);
}

void tst_reportviewer::findNextGoesToAWrappedValue()
{
    const auto doc = std::make_shared<const report::Document>(reportfixture::wrappedValuesDocument());
    // Two words of a remark, the last of one drawn line and the first of the next.
    const report::PageRenderer pages(*doc);
    // The search words are taken from the renderer's own line breaks in row 70, column 1, so the
    // test still finds a wrapped pair if the fonts change where lines break.
    QStringList lines;
    for (const report::DrawnText& t : pages.drawnTexts(pages.pageOf(0, 70)))
        if (t.part == report::DrawnText::Cell && t.block == 0 && t.line == 70 && t.column == 1)
            lines << t.text;
    // Without a second drawn line there is no wrap to search across, and lines[1] below would be
    // out of range.
    QVERIFY(lines.size() >= 2);
    // With the drawn lines "a b" and "c d" this gives "b c", a phrase that no single drawn line
    // holds.
    const QString words = lines[0].split(u' ').last() + u' ' + lines[1].split(u' ').first();

    m_viewer = new frmReportViewer();
    m_viewer->setReport(doc);
    m_viewer->show();
    QCoreApplication::processEvents();
    auto* find = child<QLineEdit>("txtFind");
    QTest::keyClicks(find, words);
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(m_viewer->currentPage(), pages.pageOf(0, 70));
    // The page index counts from 0, the message from 1.
    QCOMPARE(m_viewer->statusText(), ReportViewerText::FoundOnPage(words, pages.pageOf(0, 70) + 1));
    // Again: no later page holds it, so the search comes round to the same page.
    QTest::mouseClick(child<QToolButton>("cmdFindNext"), Qt::LeftButton);
    QCOMPARE(m_viewer->currentPage(), pages.pageOf(0, 70));
    // A text the report does not hold leaves the page as it is.
    find->setText(QStringLiteral("remark30"));
    QTest::mouseClick(child<QToolButton>("cmdFindNext"), Qt::LeftButton);
    QCOMPARE(m_viewer->currentPage(), pages.pageOf(0, 70));
    QCOMPARE(m_viewer->statusText(), QStringLiteral("\"remark30\" is not in the report."));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::reportThatCannotBeShownSaysSoAndStillOpens()
{
    m_viewer = new frmReportViewer();
    // Direct print is asked for on purpose: had the opening gone on after the failure, the printer
    // would have been asked and the count at the end would show it.
    m_viewer->DirectPrint = true;
    // Shown without a call to setReport, which is what makes the opening fail.
    m_viewer->show();
    QCoreApplication::processEvents();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("ReportViewer Form_Load No report is open.")});
    QCOMPARE(m_boxes->boxes.shown.front().icon, ui::Icon::None);
    QVERIFY(m_viewer->isVisible());
    QCOMPARE(m_printerAsked, 0); // the steps after the failure do not run
}

void tst_reportviewer::aLongLayoutShowsItsProgressAndCanBeCancelled_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("waited for: the pages show") << false;
    QTest::newRow("cancelled: the window closes") << true;
}

// The pages of a long report are laid out under the progress dialog of the preparation: on a clock
// that moves 20 ms at each look, the dialog shows once a tenth of a second has gone, the window gets
// its events meanwhile, and Cancel closes the viewer without a word.
void tst_reportviewer::aLongLayoutShowsItsProgressAndCanBeCancelled()
{
    QFETCH(bool, cancel);
    // Made before the viewer, since the pages are laid out as it opens and the stepping clock has
    // to be in place by then.
    SteppingProgress progress(cancel);
    // A count and not a flag, so that letting the report go twice would be noticed too.
    int released = 0;
    m_viewer = new frmReportViewer();
    m_viewer->Released = [&] { ++released; };
    m_viewer->setReport(longReport());
    m_viewer->show();
    QCoreApplication::processEvents();
    QCOMPARE(progress.caption, QStringLiteral("Laying out the pages of DailyAdmissionList.rpt"));
    // Looked at throughout the layout, not only before and after it.
    QVERIFY2(progress.looks >= (cancel ? 7 : 20), qPrintable(QString::number(progress.looks)));
    QCOMPARE(m_viewer->isVisible(), !cancel);
    QCOMPARE(released, cancel ? 1 : 0);
    if (!cancel) {
        // Proves that the report was long enough for the looks asked above to mean something.
        QVERIFY(m_viewer->pageCount() > 20);
        QCOMPARE(child<QLabel>("lblPage")->text(), QStringLiteral("Page 1 of %1").arg(m_viewer->pageCount()));
    }
    QVERIFY(!SteppingProgress::dialogShown());
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::aLongPdfExportShowsItsProgressAndCanBeCancelled_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("waited for: the file is written") << false;
    QTest::newRow("cancelled: no file") << true;
}

// Export PDF of a long report writes its pages under the progress dialog: the window answers between
// pages, and Cancel leaves no file behind and nothing on the status line.
void tst_reportviewer::aLongPdfExportShowsItsProgressAndCanBeCancelled()
{
    QFETCH(bool, cancel);
    m_viewer = new frmReportViewer();
    m_viewer->setReport(longReport());
    m_viewer->show();
    QCoreApplication::processEvents();
    // The pages are laid out by now and their number is known. The stepping clock is installed
    // only after this, so its looks belong to the export alone.
    const int pages = m_viewer->pageCount();
    SteppingProgress progress(cancel);
    // Given without an extension; the viewer adds .pdf, which makes long.pdf.
    m_saveAnswer = m_folder->filePath(QStringLiteral("long"));
    const QString pdf = m_saveAnswer + QStringLiteral(".pdf");
    QTest::mouseClick(child<QToolButton>("cmdExportPdf"), Qt::LeftButton);
    QCOMPARE(progress.caption, QStringLiteral("Writing ") + QDir::toNativeSeparators(pdf));
    // A finished export has to look at the clock at least once per page; a cancelled one only
    // needs enough looks to see the dialog and click.
    QVERIFY2(progress.looks >= (cancel ? 7 : pages), qPrintable(QString::number(progress.looks)));
    QCOMPARE(QFileInfo::exists(pdf), !cancel);
    // The whole folder is listed, so a half-written or temporary file under another name would be
    // found as well.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), cancel ? QStringList() : QStringList{QStringLiteral("long.pdf")});
    QCOMPARE(m_viewer->statusText(), cancel ? QString() : ReportViewerText::PdfWritten(pdf));
    QVERIFY(m_viewer->isVisible());
    QVERIFY(!SteppingProgress::dialogShown());
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::engineOpensTheViewerModalAndLetsTheReportGo()
{
    RegisterReportWindows();
    auto prepared = std::make_shared<PreparedReport>();
    prepared->document = *sampleReport();
    CurrentReport = prepared;
    // Leaves the engine's CurrentReport without a second owner in this test, as it stands in the
    // program.
    prepared.reset();

    bool seen = false;
    // ShowReportViewer does not return while its modal window is open, so the checks are queued
    // beforehand and run inside it. Closing the window at the end is what lets the call return.
    QTimer::singleShot(0, this, [&] {
        auto* w = qobject_cast<frmReportViewer*>(QApplication::activeModalWidget());
        QVERIFY(w);
        seen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Daily Admission List"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(w->findChild<QTreeWidget*>(QStringLiteral("tvwGroupTree"))->isVisible());
        // The report must stay current as long as the window is open, and be empty once the call
        // has returned.
        QVERIFY(CurrentReport);
        w->close();
    });
    ShowReportViewer(true, QStringLiteral("Daily Admission List"), false, false);
    QVERIFY(seen);
    QVERIFY(!CurrentReport);
    QVERIFY(!QApplication::activeModalWidget());
    // With nothing current nothing opens.
    ShowReportViewer(true, QStringLiteral("Daily Admission List"), false, false);
    // Reaching this line is itself part of the proof: no timer was queued to close a second modal
    // window, so one that opened would have held the call.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_reportviewer::handOverPollWhileTheViewerIsOpen_data()
{
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<bool>("runningWhileOpen");
    QTest::addColumn<bool>("runningAfter");
    QTest::newRow("on: paused while open") << true << true << false << true;
    // The viewer does not remember that the poll was off: with the flag set, closing it starts the
    // poll whatever its state before.
    QTest::newRow("on: a poll that was off runs after") << true << false << false << true;
    // Without the flag the viewer leaves the poll as it finds it, running here and stopped in the
    // next row.
    QTest::newRow("off: left running") << false << true << true << true;
    QTest::newRow("off: left off") << false << false << false << false;
}

void tst_reportviewer::handOverPollWhileTheViewerIsOpen()
{
    QFETCH(bool, allow);
    QFETCH(bool, runningBefore);
    QFETCH(bool, runningWhileOpen);
    QFETCH(bool, runningAfter);
    RegisterReportWindows();
    isAllowShowNewMainForm = allow;
    // The board is given no connection settings; the test only asks whether its timers are
    // running.
    polls::PollBoard board([] { return std::optional<db::ConnectionSettings>(); });
    QTimer* poll = board.pollTimer(polls::Poll::Communication);
    QCOMPARE(poll->objectName(), QStringLiteral("tmrCheckCommunication"));
    if (!runningBefore)
        poll->stop();
    QCOMPARE(poll->isActive(), runningBefore);
    const QList<bool> othersBefore{board.pollTimer(polls::Poll::NicuRevisions)->isActive(),
                                   board.pollTimer(polls::Poll::RoomTransfer)->isActive()};

    auto prepared = std::make_shared<PreparedReport>();
    prepared->document = *sampleReport();
    CurrentReport = prepared;
    prepared.reset();
    // Starts as the opposite of what the row expects, so the comparison fails if the queued timer
    // never ran.
    bool whileOpen = !runningWhileOpen;
    // Runs inside the modal window, the only moment when the paused state can be seen, and then
    // closes it so that the call below can return.
    QTimer::singleShot(0, this, [&] {
        whileOpen = poll->isActive();
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    ShowReportViewer(false, QStringLiteral("Daily Admission List"), false, false);
    QCOMPARE(whileOpen, runningWhileOpen);
    QCOMPARE(poll->isActive(), runningAfter);
    // Each pause has to be matched by a resume; a count left above zero would mean a pause
    // outlived the window.
    QCOMPARE(polls::pauseCount(polls::Poll::Communication), 0);
    // The other polls are not the viewer's.
    QCOMPARE((QList<bool>{board.pollTimer(polls::Poll::NicuRevisions)->isActive(),
                          board.pollTimer(polls::Poll::RoomTransfer)->isActive()}),
             othersBefore);
}

void tst_reportviewer::gridPrintingAsksForThePrinter()
{
    RegisterReportWindows();
    // Two empty rows are enough, since the number of columns and the title are what is checked.
    QStandardItemModel grid(2, 12);
    QVector<int> widths(12, 80);
    // The grid comes from the model, so the database handed over can be an unopened one.
    classlib::TAVRENClasses lib([] { return QSqlDatabase(); });
    lib.PrintGrid(QStringLiteral("Room Reservation List"), grid, widths);
    QCOMPARE(m_printerAsked, 1);
    QCOMPARE(m_printerOrientation, QPageLayout::Landscape); // twelve columns shown
    QVERIFY(m_boxes->boxes.shown.empty());                  // cancelled: nothing to say
    // The print dialog offers the document's name as the file to print to: a title with dates in
    // it must not name folders.
    lib.PrintGrid(QStringLiteral("Admission Report for 11/01/2026 to 11/30/2026"), grid, widths);
    // The slashes of both dates become hyphens and the rest of the title stays as it is.
    QCOMPARE(m_printerDocName, QStringLiteral("Admission Report for 11-01-2026 to 11-30-2026"));
}

namespace {

// Lists the viewers that exist at this moment, hidden ones included, which is how a window built
// off the screen can be counted.
QList<frmReportViewer*> viewers()
{
    QList<frmReportViewer*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewer*>(w))
            found << v;
    return found;
}

} // namespace

void tst_reportviewer::preparingAheadLeavesNoWindowBehind_data()
{
    QTest::addColumn<bool>("reportOpen");
    QTest::newRow("nothing open: one viewer built off the screen, then gone") << false;
    QTest::newRow("a report open: nothing built beside it") << true;
}

void tst_reportviewer::preparingAheadLeavesNoWindowBehind()
{
    QFETCH(bool, reportOpen);
    if (reportOpen)
        openViewer();
    // A viewer already open belongs to this list, so only windows made after it count as built
    // ahead.
    const QList<frmReportViewer*> before = viewers();
    // The preparation goes on in later turns of the event loop, so nothing can be judged right
    // after this call.
    frmReportViewer::prepareAhead(0);
    // Each step in a turn of its own: the steps and the deferred deletion, counted as they come.
    int mostBuilt = 0;
    for (int turn = 0; turn < 10; ++turn) {
        // processEvents alone does not carry out deferred deletions outside a running event loop,
        // so they are sent by hand; without this a finished viewer would still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        int built = 0;
        for (frmReportViewer* v : viewers()) {
            if (before.contains(v))
                continue;
            ++built;
            QVERIFY(!v->isVisible()); // never on the clerk's screen
        }
        // The window exists for some of the turns only, so the highest count is kept: one built
        // and already gone still counts, and two at once would show as 2.
        mostBuilt = std::max(mostBuilt, built);
    }
    // Carries out a deletion asked for in the last turn, before the list of viewers is compared
    // with the one from the start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(mostBuilt, reportOpen ? 0 : 1);
    QCOMPARE(viewers(), before);
    // A report opened after it shows as ever.
    delete m_viewer.data();
    openViewer();
    QCOMPARE(m_viewer->pageCount(), 1);
    QCOMPARE(child<QLabel>("lblPage")->text(), QStringLiteral("Page 1 of 1"));
}

// Makes main() with a QApplication. The moc output is included below because the Q_OBJECT class is
// declared in this source and not in a header.
QTEST_MAIN(tst_reportviewer)
#include "tst_reportviewer.moc"
