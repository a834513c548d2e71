#pragma once
// Draws a prepared report as pages. The one renderer behind the viewer, the printer and PDF: the
// layout is computed once (in points, 1/72 inch) and each page is painted onto any device.

#include "platform/report/Document.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace report {

// A text as the renderer drew it (one line of it), and what of the document it shows.
struct DrawnText {
    enum Part : quint8 {
        Header,        // line: 0 the hospital's name, 1 its address, 2 the title, 3 and on the header lines
        Footer,        // line: 0 printed by, 1 date printed, 2 the page number
        BlockHeading,  // the block's heading
        ColumnHeading, // line: the layout line, column: its column
        Cell,          // line: the table line, column: its cell
        Span,          // line: the table line (a group header or footer, or a note)
        FieldLabel,    // line: the field
        FieldValue,    // line: the field
        Paragraph,     // line: the paragraph
        BarcodeText    // the data printed under (or instead of) the bars
    };
    Part part = Header;
    int block = -1;
    int line = -1;
    int column = -1;
    QString text;
    QRectF rect;       // where it stands on the page, in points
    double pointSize = 0;
    bool bold = false;
    double width = 0;  // the text's width in its font, in points
};

class PageRenderer {
public:
    // Lays the document out. A long layout calls report::checkProgress() as it goes, so that under a
    // ProgressScope the window answers meanwhile and a cancel throws Cancelled.
    explicit PageRenderer(const Document& doc);
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    const Document& document() const;
    int pageCount() const;
    QSizeF pageSizePoints() const; // the page as it lies

    // Paints page (0-based) into target (device coordinates); the page is scaled to fit. The lines of
    // a wrapped cell are made as its page is painted or read, so one renderer serves one thread at a
    // time.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // The texts drawn on a page, in drawing order (for tests and the viewer's find).
    QStringList pageTexts(int page) const;
    // The same texts with where they stand and what they show.
    QVector<DrawnText> drawnTexts(int page) const;
    // The page on which a table line (or a block, line 0) is printed.
    int pageOf(int block, int line) const;
    // The first page from fromPage on (then from the first page up to fromPage) that shows a value
    // holding text, ignoring case and runs of blanks: each value is matched whole, however many lines
    // it wraps onto. -1 when none does (or text is blank).
    int findText(const QString& text, int fromPage) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The width the layout takes a text (one line) to have in the report type of a size and weight, in
// points: what DrawnText::width gives for it (for tests).
double layoutWidth(const QString& text, double pointSize, bool bold);
// The report type of a size and weight, as the layout measures and breaks texts in it (for tests).
QFont layoutFont(double pointSize, bool bold);

// Lays out and paints a page of a few lines, so that the report type is found, loaded and measured
// before the process's first report needs it (tens of milliseconds the first time, nothing after).
void warmUpRenderer();

// Prints every page onto a paged device (QPrinter, QPdfWriter) set up by the caller; the device's
// page layout is set from the document. false with a message when the device cannot be painted. Calls
// report::checkProgress() before each page, as the layout does.
bool renderToDevice(const Document& doc, QPagedPaintDevice& device, QString* error);
bool writePdf(const Document& doc, const QString& path, QString* error);
// The same with the pages as a renderer laid them out (the viewer's): the layout is in points, the
// same on every device, so it is not done again.
bool renderToDevice(const PageRenderer& pages, QPagedPaintDevice& device, QString* error);
bool writePdf(const PageRenderer& pages, const QString& path, QString* error);

} // namespace report
