#include "platform/report/qt/PageRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

struct PageRenderer::Impl {
    Document doc;
};

PageRenderer::PageRenderer(const Document& doc) : d(std::make_unique<Impl>(Impl{doc})) { }
PageRenderer::~PageRenderer() = default;
const Document& PageRenderer::document() const { return d->doc; }
int PageRenderer::pageCount() const { return 1; }
QSizeF PageRenderer::pageSizePoints() const { return d->doc.page.pageIn() * 72.0; }
void PageRenderer::paintPage(QPainter&, int, const QRectF&) const { }
QStringList PageRenderer::pageTexts(int) const { return {}; }
int PageRenderer::pageOf(int, int) const { return 0; }

bool renderToDevice(const Document&, QPagedPaintDevice&, QString* error)
{
    if (error)
        *error = QStringLiteral("Printing is not built yet.");
    return false;
}

bool writePdf(const Document&, const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("The PDF export is not built yet.");
    return false;
}

} // namespace report
