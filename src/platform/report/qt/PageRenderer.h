#pragma once
// Draws a prepared report as pages. The one renderer behind the viewer, the printer and PDF: the
// layout is computed once (in points, 1/72 inch) and each page is painted onto any device.

#include "platform/report/Document.h"

#include <QRectF>
#include <QStringList>
#include <QVector>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace report {

class PageRenderer {
public:
    explicit PageRenderer(const Document& doc);
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    const Document& document() const;
    int pageCount() const;
    QSizeF pageSizePoints() const; // the page as it lies

    // Paints page (0-based) into target (device coordinates); the page is scaled to fit.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // The texts drawn on a page, in drawing order (for tests and the viewer's find).
    QStringList pageTexts(int page) const;
    // The page on which a table line (or a block, line 0) is printed.
    int pageOf(int block, int line) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Prints every page onto a paged device (QPrinter, QPdfWriter) set up by the caller; the device's
// page layout is set from the document. false with a message when the device cannot be painted.
bool renderToDevice(const Document& doc, QPagedPaintDevice& device, QString* error);
bool writePdf(const Document& doc, const QString& path, QString* error);

} // namespace report
