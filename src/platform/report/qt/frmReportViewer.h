#pragma once
// The report viewer window: shows a prepared report page by page, prints it and exports it to Excel
// or PDF. The report engine opens a new window for every report, modally and maximised, captioned as
// its caller says (showModal); closing the window lets the report go (Released).
//
//   Toolbar1   "Export XLS" (Export), "Print" (pPrint), the two pictures Export2 and pPrint2, and the
//              large "PRINT" (cmdPrint) centred on the band; cmdShow ("<<"/">>") hides and shows it.
//   CRViewer1  the pages (drawn by report::PageRenderer), page navigation, zoom, "Export PDF", and
//              the group tree (the report's first group level; a click goes to the group's page),
//              shown when ShowGroupTree is set.
// Print and "PRINT" ask for the printer and print every page; DirectPrint prints as the window opens
// and the window stays open. Export XLS asks for the file ("Excel (*.xlsx)") and writes it with
// ".xlsx" added unless the name ends in it; Export PDF likewise. Each file dialog, and the print
// dialog's "Print to File", opens in the clerk's documents folder (the last folder a report file was
// written to, once there is one) offering the report's title and its day or period as the name
// (ExportFile.h): an installed program's own folder is not writable. A cancelled choice writes
// nothing and says nothing, a failed write says what failed; a written file is named on the status
// line (staViewer). A report that cannot be shown says "ReportViewer Form_Load " and what failed;
// the window opens all the same. A report whose pages take longer than a tenth of a second to lay out
// shows the progress dialog meanwhile (report/Progress.h), and its Cancel closes the window; so does a
// long Export PDF, whose Cancel leaves no file.
// The dialogs go through report/qt/Printing.h, so tests answer them.

#include "platform/report/Document.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class frmReportViewer;
}
class QTreeWidgetItem;

namespace report {
class PageRenderer;
}

// The window's messages.
namespace ReportViewerText {
QString FormLoadFailed(const QString& description); // "ReportViewer Form_Load " + description
// The progress dialog's caption while a long report's pages are laid out.
QString LayingOutPages(const QString& reportName);
// The progress dialog's caption while Export PDF writes the file.
QString WritingPdf(const QString& path);
QString PrintFailed(const QString& what);
QString ExportFailed(const QString& what);
// The status line once a file is written.
QString ExcelWritten(const QString& path);
QString PdfWritten(const QString& path);
QString PrintedToFile(const QString& path);
// The status line after a find.
QString FoundOnPage(const QString& text, int page); // page 1-based
QString NotFound(const QString& text);
} // namespace ReportViewerText

class frmReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Written before the window is shown.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    bool BareViewer = false;        // the pages only: no tool bar
    QString ExportReportCaption;    // a name for the export dialog to offer instead of the report's own
                                    // (emptied after each export)
    std::function<void()> Released; // run once, when the window closes

    void setReport(std::shared_ptr<const report::Document> document);
    const report::Document* report() const { return m_document.get(); }

    // Makes ahead, while the program waits for the clerk, what the process's first report would wait
    // for: the report type loaded and measured, and a viewer built and painted once off the screen (its
    // style sheet, pictures and type), each in a turn of the messages of its own, the first after
    // delayMs. A step due while a viewer is on the screen is left out, and so are the steps after it.
    static void prepareAhead(int delayMs);

    // A new window for the report, maximised and modal; returns when the clerk closed it.
    static void showModal(std::shared_ptr<const report::Document> document, bool showGroupTree, const QString& caption,
                          bool directPrint, bool bareViewer, std::function<void()> released);

    // ---- The pages ----
    int pageCount() const;
    int currentPage() const { return m_page; } // 0-based
    void showPage(int page);
    // The zoom: 1.0 is the page at its printed size; fit width follows the window.
    double zoom() const { return m_zoom; }
    bool fitsWidth() const { return m_fitWidth; }
    void setZoom(double zoom);
    void setFitWidth();
    // What the status line says (the file last written, the page a find went to).
    QString statusText() const;
    // Find Next: the next page from the one after the current (round to the first) that shows a
    // value holding the text of txtFind, matched whole however many lines it wraps onto; the status
    // line says where, or that no value holds it.
    void cmdFindNext_Click();

    // Writes the Excel file: report::writeXlsx unless replaced (tests).
    using XlsxWriter = std::function<bool(const report::Document& doc, const QString& path, QString* error)>;
    static inline XlsxWriter WriteXlsx;

    // The "PRINT" button's colours: as designed, with the mouse on it, with the mouse elsewhere.
    static const QColor PrintColour;
    static const QColor PrintHoverColour;
    static const QColor PrintAwayColour;
    QColor printButtonColour() const { return m_printColour; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;

    void Form_Load();
    // Lays the report's pages out under a progress watch; false when the clerk cancelled (the window
    // then closes).
    bool layOutPages();
    void Form_Resize();
    void cmdShow_Click();
    void fitGroupTree();
    void Print_Click();
    void Export_Click();
    void exportPdf();
    void groupTreeClicked(QTreeWidgetItem* item);
    void placePage();
    void setPrintButtonColour(const QColor& colour);
    // Prints the report; false with what failed.
    bool printReport(QString* error);
    void showStatus(const QString& text);

    std::unique_ptr<Ui::frmReportViewer> m_ui;
    std::shared_ptr<const report::Document> m_document;
    std::unique_ptr<report::PageRenderer> m_renderer;
    PageView* m_pageView = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_fitWidth = true;
    bool m_loaded = false;
    bool m_unloaded = false;
    QColor m_printColour;
};
