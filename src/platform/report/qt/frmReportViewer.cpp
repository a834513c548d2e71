/*
 * Shows one report document page by page in a window, with printing, export to Excel and PDF, a
 * text search and a group tree. The document and the options must be set before the window is
 * first shown, because the first show event runs Form_Load(), which lays the pages out into
 * m_renderer. The screen, the printer, the PDF export and the search share that layout, while the
 * Excel export reads the document itself. Page changes go through showPage(), which sets m_page;
 * placePage() then sizes the page widget from m_zoom, or from the viewport's width while
 * m_fitWidth holds.
 */
#include "platform/report/qt/frmReportViewer.h"

#include "platform/report/ExportFile.h"
#include "platform/report/Progress.h"
#include "platform/report/Xlsx.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/report/qt/Printing.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/Twips.h"
#include "ui_frmReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <stdexcept>

namespace {

// The band the tool bar fills above the viewer, and the tool-bar toggle beside the viewer's corner.
constexpr int kViewerBandTwips = 800;
constexpr int kViewerShowFromRightTwips = 465;
constexpr int kViewerShowBelowBandTwips = 100;
// The grey around a page, and the zoom steps offered.
constexpr int kViewerPageMargin = 12;
// Each factor is also stored as its combo entry's data, by which setZoom() finds the entry again.
const double kViewerZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
// The combo's first entry follows the window's width.
constexpr int kViewerFitWidthEntry = 0;

// Whether a viewer is on the screen: what is prepared ahead is then the clerk's to wait for.
bool viewerOnScreen()
{
    // Visibility is tested, so the hidden viewer that prepareAhead() makes does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<frmReportViewer*>(w))
            return true;
    return false;
}

} // namespace

QString ReportViewerText::FormLoadFailed(const QString& description)
{
    return QStringLiteral("ReportViewer Form_Load ") + description;
}

QString ReportViewerText::LayingOutPages(const QString& reportName)
{
    return QStringLiteral("Laying out the pages of ") + reportName;
}

QString ReportViewerText::WritingPdf(const QString& path)
{
    return QStringLiteral("Writing ") + QDir::toNativeSeparators(path);
}

QString ReportViewerText::PrintFailed(const QString& what)
{
    return QStringLiteral("The report was not printed: ") + what;
}

QString ReportViewerText::ExportFailed(const QString& what)
{
    // A writer may fail without giving a reason; the box then still says something.
    return what.isEmpty() ? QStringLiteral("The export file was not written.") : what;
}

QString ReportViewerText::ExcelWritten(const QString& path)
{
    return QStringLiteral("Exported to Excel: ") + QDir::toNativeSeparators(path);
}

QString ReportViewerText::PdfWritten(const QString& path)
{
    return QStringLiteral("Exported to PDF: ") + QDir::toNativeSeparators(path);
}

QString ReportViewerText::PrintedToFile(const QString& path)
{
    return QStringLiteral("Printed to file: ") + QDir::toNativeSeparators(path);
}

QString ReportViewerText::FoundOnPage(const QString& text, int page)
{
    // The text is shown with its runs of blanks reduced, as the search compares it; page counts
    // from 1 here.
    return QStringLiteral("\"%1\" found on page %2.").arg(text.simplified()).arg(page);
}

QString ReportViewerText::NotFound(const QString& text)
{
    return QStringLiteral("\"%1\" is not in the report.").arg(text.simplified());
}

// The button wears this colour only until the mouse first reaches it or the window; after that it
// changes between the other two.
const QColor frmReportViewer::PrintColour = QColor(163, 194, 241);
const QColor frmReportViewer::PrintHoverColour = QColor(158, 170, 121);
const QColor frmReportViewer::PrintAwayColour = QColor(56, 164, 252);

// One page of the report at the viewer's zoom, on white.
class frmReportViewer::PageView : public QWidget {
public:
    explicit PageView(frmReportViewer* viewer) : QWidget(nullptr), m_viewer(viewer)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Until the layout exists, or after it was cancelled, the page stays plain white.
        if (m_viewer->m_renderer && m_viewer->m_page < m_viewer->pageCount())
            m_viewer->m_renderer->paintPage(painter, m_viewer->m_page, QRectF(rect()));
    }

private:
    frmReportViewer* m_viewer;
};

// Builds the controls and connects them without touching a report, so a viewer can be made before
// there is a document; what depends on the document waits for Form_Load().
frmReportViewer::frmReportViewer(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmReportViewer>())
{
    m_ui->setupUi(this);
    m_ui->Toolbar1->setFixedHeight(ui::twips(kViewerBandTwips));
    // Hiding the tool bar leaves the viewer where it is.
    QSizePolicy band = m_ui->Toolbar1->sizePolicy();
    band.setRetainSizeWhenHidden(true);
    m_ui->Toolbar1->setSizePolicy(band);

    m_ui->Export2->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    m_ui->pPrint2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    QFont big(QStringLiteral("Georgia"));
    big.setPointSizeF(20.25);
    big.setBold(true);
    m_ui->cmdPrint->setFont(big);
    setPrintButtonColour(PrintColour);

    m_pageView = new PageView(this);
    // The scroll area takes ownership of the page widget, which was made without a parent.
    m_ui->scrPages->setWidget(m_pageView);
    m_ui->scrPages->setBackgroundRole(QPalette::Dark);
    m_ui->splViewer->setStretchFactor(0, 0);
    m_ui->splViewer->setStretchFactor(1, 1);
    m_ui->splViewer->setSizes({ui::twips(3000), ui::twips(12000)});
    m_ui->tvwGroupTree->setVisible(false);

    m_ui->cboZoom->addItem(QStringLiteral("Fit width"));
    for (double z : kViewerZoomSteps)
        m_ui->cboZoom->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);

    connect(m_ui->cmdShow, &QPushButton::clicked, this, &frmReportViewer::cmdShow_Click);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &frmReportViewer::Print_Click);
    connect(m_ui->pPrint, &QPushButton::clicked, this, &frmReportViewer::Print_Click);
    connect(m_ui->Export, &QPushButton::clicked, this, &frmReportViewer::Export_Click);
    connect(m_ui->cmdExportPdf, &QToolButton::clicked, this, &frmReportViewer::exportPdf);
    connect(m_ui->cmdFirstPage, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_ui->cmdPreviousPage, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_ui->cmdNextPage, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_ui->cmdLastPage, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_ui->cmdFitWidth, &QToolButton::clicked, this, &frmReportViewer::setFitWidth);
    connect(m_ui->cmdActualSize, &QToolButton::clicked, this, [this] { setZoom(1.0); });
    // activated comes only from the clerk's own choice, so the setCurrentIndex() calls in
    // setZoom() and setFitWidth() do not come back here.
    connect(m_ui->cboZoom, &QComboBox::activated, this, [this](int index) {
        if (index == kViewerFitWidthEntry)
            setFitWidth();
        else
            setZoom(m_ui->cboZoom->itemData(index).toDouble());
    });
    connect(m_ui->tvwGroupTree, &QTreeWidget::itemClicked, this, &frmReportViewer::groupTreeClicked);
    connect(m_ui->cmdFindNext, &QToolButton::clicked, this, &frmReportViewer::cmdFindNext_Click);
    connect(m_ui->txtFind, &QLineEdit::returnPressed, this, &frmReportViewer::cmdFindNext_Click);

    // The "PRINT" button's colour follows the mouse.
    setMouseTracking(true);
    m_ui->cmdPrint->installEventFilter(this);
    m_ui->Toolbar1->installEventFilter(this);
    // The window filters its own events too, so that eventFilter() sees the mouse leave the button
    // onto bare window.
    installEventFilter(this);
    // A page fitted to the width follows the room the pages get.
    m_ui->scrPages->viewport()->installEventFilter(this);
}

// Defined here, where the classes behind m_ui and m_renderer are complete, as deleting them needs.
frmReportViewer::~frmReportViewer() = default;

// Only keeps the document. Pages are laid out once, at the first show, so a document set after
// that does not change the pages on screen.
void frmReportViewer::setReport(std::shared_ptr<const report::Document> document)
{
    m_document = std::move(document);
}

void frmReportViewer::showModal(std::shared_ptr<const report::Document> document, bool showGroupTree,
                                const QString& caption, bool directPrint, bool bareViewer,
                                std::function<void()> released)
{
    // The viewer lives on the stack for as long as exec() runs. All options are set before exec(),
    // since Form_Load() reads them during the first show.
    frmReportViewer viewer;
    viewer.ShowGroupTree = showGroupTree;
    viewer.DirectPrint = directPrint;
    viewer.BareViewer = bareViewer;
    viewer.Released = std::move(released);
    viewer.setWindowTitle(caption);
    viewer.setReport(std::move(document));
    viewer.setWindowState(viewer.windowState() | Qt::WindowMaximized);
    viewer.exec();
}

// Does the slow first-time work of a viewer in idle moments: the report type first, then a hidden
// viewer, then one painting of it. Each step is a timer shot of its own, so waiting events are
// handled in between, and each looks again whether a real viewer has come up meanwhile.
void frmReportViewer::prepareAhead(int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [] {
        if (viewerOnScreen())
            return;
        report::warmUpRenderer();
        QTimer::singleShot(0, qApp, [] {
            if (viewerOnScreen())
                return;
            const QPointer<frmReportViewer> ahead = new frmReportViewer;
            ahead->resize(1366, 700);
            // If the program quits before the last step, the viewer is deleted while the
            // application object still exists. The viewer is also the connection's context, so the
            // connection goes with it.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, ahead, [ahead] { delete ahead.data(); });
            QTimer::singleShot(0, ahead, [ahead] {
                if (!viewerOnScreen()) {
                    QPixmap picture(ahead->size());
                    // Painting into a pixmap lays out and styles the controls without showing the
                    // window, so no show event comes and Form_Load() does not run without a
                    // document.
                    ahead->render(&picture);
                }
                // Reached whether or not the picture was painted, so the spare viewer is not left
                // behind.
                ahead->deleteLater();
            });
        });
    });
}

void frmReportViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window also gets show events when it is restored from minimised; the report must be loaded
    // at the first one only.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

// Lays out the pages, fills the group tree, applies the options and shows the first page. A
// failure is reported in a box and the window stays open, without pages if the layout itself
// failed. A cancelled layout returns early, because the closing of the window is already queued.
void frmReportViewer::Form_Load()
{
    try {
        if (!m_document)
            throw std::runtime_error("No report is open.");
        if (!layOutPages())
            return;
        m_page = 0;

        m_ui->tvwGroupTree->clear();
        for (const report::TreeNode& node : m_document->tree) {
            auto* item = new QTreeWidgetItem(m_ui->tvwGroupTree, QStringList{node.label});
            // The block and line are what groupTreeClicked() hands to pageOf() to find the group's
            // page.
            item->setData(0, Qt::UserRole, node.block);
            item->setData(0, Qt::UserRole + 1, node.line);
            item->setToolTip(0, node.label);
        }
        m_ui->tvwGroupTree->setVisible(ShowGroupTree);
        if (ShowGroupTree)
            fitGroupTree();

        if (BareViewer) {
            // A fresh size policy drops the "retain size when hidden" set in the constructor, so
            // the hidden bar gives its room to the pages.
            m_ui->Toolbar1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            m_ui->Toolbar1->hide();
            m_ui->cmdShow->hide();
        }
        // Set before showPage(), whose placePage() decides by this flag how the zoom is found.
        m_fitWidth = true;
        m_ui->cboZoom->setCurrentIndex(kViewerFitWidthEntry);
        showPage(0);

        if (DirectPrint) {
            // The window is on screen first; the print dialog stands over it.
            QTimer::singleShot(0, this, [this] {
                QString error;
                // A cancelled print dialog counts as success here, so no box appears for it.
                if (!printReport(&error))
                    ui::msgBox(ReportViewerText::FormLoadFailed(error));
            });
        }
    } catch (const std::exception& e) {
        ui::msgBox(ReportViewerText::FormLoadFailed(QString::fromUtf8(e.what())));
    }
    // Also runs after a failure, so that the buttons stand in their places in an empty viewer.
    Form_Resize();
}

bool frmReportViewer::layOutPages()
{
    // A long report takes a moment to lay out: the window answers meanwhile, the progress dialog shows
    // once it takes longer than a tenth of a second, and its Cancel closes the viewer.
    const std::unique_ptr<report::ProgressWatch> watch =
        report::startProgress(ReportViewerText::LayingOutPages(m_document->reportName));
    try {
        // While this scope lives, the renderer's constructor asks the watch as it goes, and a
        // cancel leaves it as the exception caught below. Other exceptions go on to Form_Load(),
        // which reports them.
        const report::ProgressScope scope(report::checkOf(watch.get()));
        m_renderer = std::make_unique<report::PageRenderer>(*m_document);
        return true;
    } catch (const report::Cancelled&) {
        m_renderer.reset();
        // Queued, so that the window closes after its show event has finished and not in the
        // middle of it.
        QTimer::singleShot(0, this, &frmReportViewer::reject);
        return false;
    }
}

void frmReportViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmReportViewer::Form_Resize()
{
    const int band = ui::twips(kViewerBandTwips);
    m_ui->cmdShow->move(width() - ui::twips(kViewerShowFromRightTwips), band + ui::twips(kViewerShowBelowBandTwips));
    // The button is placed by hand over the viewer, so it must be kept above its siblings to stay
    // visible and clickable.
    m_ui->cmdShow->raise();
    // Centred, but never left of the window's edge: a width of 1000 with a button of 200 puts it
    // at 400, and a window narrower than the button gives 0.
    m_ui->cmdPrint->move(std::max(0, (width() - m_ui->cmdPrint->width()) / 2), m_ui->cmdPrint->y());
    // With a fixed zoom the page's size does not depend on the window, so nothing needs placing.
    if (m_fitWidth)
        placePage();
}

// Accepting, rejecting and closing the window all end here. The flag makes Released run at most
// once, even if done() is called again, and it runs before the dialog is hidden and exec()
// returns.
void frmReportViewer::done(int result)
{
    if (!m_unloaded) {
        m_unloaded = true;
        if (Released)
            Released();
    }
    QDialog::done(result);
}

// ---- Tool bar ----

// The group tree is as wide as its longest group's name ("NURSE STATION 1 - MEDICAL WARD") needs, up
// to a third of the window; a name longer still is read whole in its tool tip.
void frmReportViewer::fitGroupTree()
{
    QTreeWidget* tree = m_ui->tvwGroupTree;
    const int textMargin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    int widest = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        widest = std::max(widest, tree->fontMetrics().horizontalAdvance(tree->topLevelItem(i)->text(0)));
    const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    // The scroll bar's width is counted even when none shows, so that its appearing does not cut
    // the names.
    const int needed = widest + 2 * textMargin + (tree->rootIsDecorated() ? tree->indentation() : 0) +
                       2 * tree->frameWidth() + scrollBar + 2;
    // The lower bound wins over the third of the window. With a bound of 200 pixels and a window
    // of 1500, a need of 620 gives 500 and a need of 150 gives 200; in a window of 450 the result
    // is 200, although a third is 150.
    const int shown = std::min(std::max(needed, ui::twips(3000)), std::max(ui::twips(3000), width() / 3));
    tree->setMinimumWidth(shown);
    // The splitter may still be narrow before its first layout; the minimum leaves the pages' side
    // a positive size.
    const int total = std::max(m_ui->splViewer->width(), shown + ui::twips(3000));
    m_ui->splViewer->setSizes({shown, total - shown});
}

void frmReportViewer::cmdShow_Click()
{
    // The button's own text is the state: "<<" while the bar shows, ">>" while it is hidden.
    // Changing the caption means changing this test as well.
    if (m_ui->cmdShow->text() == QLatin1String("<<")) {
        m_ui->Toolbar1->hide();
        m_ui->cmdShow->setText(QStringLiteral(">>"));
    } else {
        m_ui->Toolbar1->show();
        m_ui->cmdShow->setText(QStringLiteral("<<"));
    }
}

// Answers false only when printing failed, with the reason in error, which must not be null. A
// cancel answers true with no status text, so callers can show a box on every false.
bool frmReportViewer::printReport(QString* error)
{
    if (!m_document) {
        *error = QStringLiteral("No report is open.");
        return false;
    }
    QString file;
    // The pages as the viewer laid them out: the layout is the same on every device.
    if (report::printDocument(*m_document, this, error, &file, m_renderer.get()) == report::PrintOutcome::Failed)
        return false;
    if (!file.isEmpty())
        showStatus(ReportViewerText::PrintedToFile(file));
    return true;
}

void frmReportViewer::showStatus(const QString& text)
{
    m_ui->staViewer->showMessage(text);
}

QString frmReportViewer::statusText() const
{
    return m_ui->staViewer->currentMessage();
}

void frmReportViewer::cmdFindNext_Click()
{
    const QString text = m_ui->txtFind->text();
    if (text.simplified().isEmpty() || !m_renderer)
        return;
    // Starting behind the current page makes repeated searches walk through the report: from index
    // 2 it looks at 3 and on, goes round to 0, and comes to 2 last.
    const int page = m_renderer->findText(text, m_page + 1);
    if (page < 0) {
        showStatus(ReportViewerText::NotFound(text));
        return;
    }
    showPage(page);
    showStatus(ReportViewerText::FoundOnPage(text, page + 1));
}

void frmReportViewer::Print_Click()
{
    QString error;
    if (!printReport(&error))
        ui::msgBox(ReportViewerText::PrintFailed(error));
}

void frmReportViewer::Export_Click()
{
    if (!m_document)
        return;
    // The report's own name in the folder of report files, unless a caller gave another.
    const QString offered = ExportReportCaption.isEmpty()
                                ? report::offeredExportFile(*m_document, QStringLiteral(".xlsx"))
                                : QDir(report::exportFolder()).filePath(ExportReportCaption);
    const QString chosen =
        report::chooseSaveFile(this, QStringLiteral("Export to Excel"), offered, QStringLiteral("Excel (*.xlsx)"));
    if (chosen.isEmpty())
        return;
    // A caller's name is offered until a file is chosen; a cancelled dialog keeps it for the next
    // try.
    ExportReportCaption.clear();
    QString error;
    // From here on this path is used and not the clerk's raw choice, so the folder and the message
    // fit the file written.
    const QString path = report::xlsxFileName(chosen);
    // WriteXlsx, when set, takes the place of the standard writer and must report in the same way.
    const bool written =
        WriteXlsx ? WriteXlsx(*m_document, path, &error) : report::writeXlsx(*m_document, path, &error);
    if (!written) {
        ui::msgBox(ReportViewerText::ExportFailed(error));
        return;
    }
    // Reached only after a successful write, so a folder that failed is not offered next time.
    report::rememberExportFolder(path);
    showStatus(ReportViewerText::ExcelWritten(path));
}

void frmReportViewer::exportPdf()
{
    if (!m_document)
        return;
    QString path = report::chooseSaveFile(this, QStringLiteral("Export to PDF"),
                                          report::offeredExportFile(*m_document, QStringLiteral(".pdf")),
                                          QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // "a.PDF" stays as it is, "a" becomes "a.pdf" and "a.txt" becomes "a.txt.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    // Declared outside the block, whose end destroys the watch before a message box can open.
    bool written = false;
    {
        // Every page of a long report takes seconds: the window answers meanwhile, the progress
        // dialog shows, and its Cancel leaves no file and says nothing.
        const std::unique_ptr<report::ProgressWatch> watch = report::startProgress(ReportViewerText::WritingPdf(path));
        try {
            const report::ProgressScope scope(report::checkOf(watch.get()));
            // The viewer's layout is used again when there is one; otherwise the pages are laid
            // out here, under the same progress scope.
            written = m_renderer ? report::writePdf(*m_renderer, path, &error)
                                 : report::writePdf(*m_document, path, &error);
        } catch (const report::Cancelled&) {
            return;
        }
    }
    if (!written) {
        ui::msgBox(ReportViewerText::ExportFailed(error));
        return;
    }
    report::rememberExportFolder(path);
    showStatus(ReportViewerText::PdfWritten(path));
}

// Watches without swallowing: the viewport for its size, and the button, the tool bar and the
// window for the mouse. Events go on to the base class whatever was done here.
bool frmReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // The viewport also changes size when the splitter is moved or a scroll bar comes or goes,
    // which the window's own resizeEvent() does not see.
    if (watched == m_ui->scrPages->viewport() && t == QEvent::Resize && m_fitWidth) {
        placePage();
        return QDialog::eventFilter(watched, event);
    }
    if (watched == m_ui->cmdPrint) {
        if (t == QEvent::Enter || t == QEvent::MouseMove || t == QEvent::HoverMove)
            setPrintButtonColour(PrintHoverColour);
        else if (t == QEvent::Leave)
            setPrintButtonColour(PrintAwayColour);
    } else if ((watched == m_ui->Toolbar1 || watched == this) && (t == QEvent::MouseMove || t == QEvent::Enter)) {
        // A quick mouse may reach the bar or the window without the button's Leave having set this
        // colour; setting it again costs nothing.
        setPrintButtonColour(PrintAwayColour);
    }
    return QDialog::eventFilter(watched, event);
}

void frmReportViewer::setPrintButtonColour(const QColor& colour)
{
    // Mouse moves come in streams, and setting a style sheet makes Qt style the button anew each
    // time.
    if (colour == m_printColour)
        return;
    m_printColour = colour;
    m_ui->cmdPrint->setStyleSheet(QStringLiteral("QPushButton#cmdPrint { background-color: %1; }").arg(colour.name()));
}

// ---- Pages ----

int frmReportViewer::pageCount() const
{
    return m_renderer ? m_renderer->pageCount() : 0;
}

void frmReportViewer::showPage(int page)
{
    const int count = pageCount();
    // Callers may pass one page too few or too many: with 5 pages, -1 becomes 0 and 5 becomes 4.
    // The empty case is taken apart because std::clamp needs its lower bound not above the upper
    // one, and count - 1 would be -1.
    m_page = count == 0 ? 0 : std::clamp(page, 0, count - 1);
    m_ui->lblPage->setText(QStringLiteral("Page %1 of %2").arg(count == 0 ? 0 : m_page + 1).arg(count));
    m_ui->cmdFirstPage->setEnabled(m_page > 0);
    m_ui->cmdPreviousPage->setEnabled(m_page > 0);
    // With no pages this is 1 < 0, so the forward buttons are off as well.
    m_ui->cmdNextPage->setEnabled(m_page + 1 < count);
    m_ui->cmdLastPage->setEnabled(m_page + 1 < count);
    placePage();
    // A new page starts at its top, wherever the last one was scrolled to.
    m_ui->scrPages->verticalScrollBar()->setValue(0);
    m_pageView->update();
}

void frmReportViewer::setZoom(double zoom)
{
    // Cleared first, or placePage() would replace the zoom by the fitted one.
    m_fitWidth = false;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    // A zoom that is not among the steps gives -1, which leaves no entry selected.
    const int entry = m_ui->cboZoom->findData(m_zoom);
    m_ui->cboZoom->setCurrentIndex(entry);
    placePage();
}

void frmReportViewer::setFitWidth()
{
    m_fitWidth = true;
    m_ui->cboZoom->setCurrentIndex(kViewerFitWidthEntry);
    placePage();
}

// Sets the page widget's size in pixels from the page's points, the screen's resolution and the
// zoom. While fitting, it works the zoom out first and stores it in m_zoom.
void frmReportViewer::placePage()
{
    if (!m_renderer)
        return;
    const QSizeF points = m_renderer->pageSizePoints();
    // An empty page size would make the division below one by zero.
    if (points.isEmpty())
        return;
    // Points are 1/72 inch; the screen's logical resolution gives the printed size.
    const double screenPerPoint = logicalDpiX() / 72.0;
    if (m_fitWidth) {
        // The vertical scroll bar is counted in, so that fitting never brings a horizontal one.
        const int bar = m_ui->scrPages->verticalScrollBar()->isVisible()
                            ? 0
                            : m_ui->scrPages->verticalScrollBar()->sizeHint().width();
        const int room = m_ui->scrPages->viewport()->width() - 2 * kViewerPageMargin - bar;
        // At 96 dpi a page 612 points wide is 816 pixels. A viewport of 1265 less margins of 24
        // and a bar of 17 leaves 1224, so the zoom is 1.5. Once the bar shows, the viewport is
        // 1248 and the bar counts 0: again 1224, so the resize that this brings settles at the
        // same zoom. The floor of 0.1 also catches a room of zero or less.
        m_zoom = std::max(0.1, room / (points.width() * screenPerPoint));
    }
    const QSize size(qRound(points.width() * screenPerPoint * m_zoom),
                     qRound(points.height() * screenPerPoint * m_zoom));
    m_pageView->resize(size);
    m_pageView->update();
}

void frmReportViewer::groupTreeClicked(QTreeWidgetItem* item)
{
    if (!item || !m_renderer)
        return;
    // Reads the block and line under the two roles that Form_Load() filled; showPage() clamps
    // whatever page comes back.
    showPage(m_renderer->pageOf(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toInt()));
}
