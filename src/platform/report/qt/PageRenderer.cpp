#include "platform/report/qt/PageRenderer.h"

#include "platform/report/ExportFile.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <zint.h>

#include <algorithm>
#include <optional>

namespace report {

// The page model and the layout that fills it; internal to this file.
namespace pagemodel {

// Spacing, in points.
constexpr double kCellPad = 2.0;    // between a cell's text and its column's edges
constexpr double kLevelIndent = 12; // per group level of headers, footers and notes
constexpr double kBlockGap = 8;     // between two blocks on a page
constexpr double kRule = 0.5;       // the width of a ruled line
constexpr double kHeaderGap = 8;    // between the standard header and the body
constexpr double kFooterGap = 6;    // between the body and the standard footer

constexpr double kHospitalSize = 12;
constexpr double kTitleSize = 11;
constexpr double kHeaderSize = 9;
constexpr double kFooterSize = 8;
constexpr double kBarcodeTextSize = 8;
// A linear barcode's white on each side of its bars, in modules, inside its space: the ten of the
// quiet zone Code 128 and Code 39 ask for, and one to spare for the rounding to the device's dots.
constexpr int kBarcodeQuietZone = 11;
// The narrowest module a printer resolves: one dot at 300 dpi, in points. A linear barcode whose
// bars and quiet zones would need narrower modules in its space prints its data as text.
constexpr double kNarrowestModule = 72.0 / 300;

struct TextStyle {
    double size = 8;
    bool bold = false;
};

// One family everywhere: Arial where it is installed, a metric twin (Liberation or Nimbus Sans) on
// Linux. Hinting is off so that a text's width is the same at every resolution and a layout measured
// once fits on every device.
QFont fontOf(TextStyle style, double pointSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(pointSize);
    f.setBold(style.bold);
    return f;
}

// The layout is measured on a 72-dpi image: one pixel is one point, whatever screen or printer the
// pages end on.
const QPaintDevice* referenceDevice()
{
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835); // 72 dpi
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &reference;
}

// Measured often (every cell of every line): kept per size and weight, per thread.
QFontMetricsF metricsOf(TextStyle style)
{
    thread_local QHash<QPair<double, bool>, QFontMetricsF> known;
    const QPair<double, bool> key(style.size, style.bold);
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, QFontMetricsF(fontOf(style, style.size), referenceDevice()));
    return *it;
}

double lineHeight(TextStyle style)
{
    const QFontMetricsF fm = metricsOf(style);
    return std::max(fm.lineSpacing(), fm.height());
}

QString elided(const QString& text, TextStyle style, double width)
{
    if (width <= 0)
        return {};
    return metricsOf(style).elidedText(text, Qt::ElideRight, width);
}

// The text broken into lines no wider than width, at word boundaries where it can be (anywhere in a
// word longer than the line). A line break in the text starts a new line; an empty text is one
// empty line.
QStringList wrapped(const QString& text, TextStyle style, double width)
{
    QStringList lines;
    const QFont font = fontOf(style, style.size);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& part : flat.split(QLatin1Char('\n'))) {
        if (part.trimmed().isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(part, font, referenceDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1.0));
            lines << part.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

Qt::Alignment horizontal(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A barcode as zint draws it: its bars (rectangles in zint's units) within its whole size, the
// quiet zones of a linear one included.
struct BarcodeShape {
    QSizeF size;
    QVector<QRectF> bars;
    bool square = false; // two-dimensional: keeps its proportions
    int modules = 0;     // across its whole width
};

int symbologyOf(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n.isEmpty() || n == QLatin1String("code128"))
        return BARCODE_CODE128;
    if (n == QLatin1String("code39"))
        return BARCODE_CODE39;
    if (n == QLatin1String("qr") || n == QLatin1String("qrcode"))
        return BARCODE_QRCODE;
    return 0;
}

// The data encoded by zint as vectors (sharp at every resolution); nothing when the symbology is
// unknown or zint refuses the data.
std::optional<BarcodeShape> encodeBarcode(const QString& symbology, const QString& data)
{
    const int type = symbologyOf(symbology);
    if (type == 0 || data.isEmpty())
        return std::nullopt;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        return std::nullopt;
    symbol->symbology = type;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the text below is ours, drawn like every other text
    if (type != BARCODE_QRCODE)
        symbol->whitespace_width = kBarcodeQuietZone;
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()),
                                                     int(utf8.size()), 0);
    std::optional<BarcodeShape> shape;
    if (rc < ZINT_ERROR && symbol->vector && symbol->vector->width > 0 && symbol->vector->height > 0) {
        BarcodeShape s;
        s.size = QSizeF(symbol->vector->width, symbol->vector->height);
        s.square = type == BARCODE_QRCODE;
        s.modules = symbol->width + 2 * symbol->whitespace_width;
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
            if (r->colour == 8) // white: the background shows through
                continue;
            s.bars << QRectF(r->x, r->y, r->width, r->height);
        }
        if (!s.bars.isEmpty())
            shape = std::move(s);
    }
    ZBarcode_Delete(symbol);
    return shape;
}

// One thing drawn on a page, in points.
struct Item {
    enum Kind : quint8 { Text, Rule, Barcode, Picture };
    Kind kind = Text;
    QRectF rect;
    QString text;          // Text: as drawn (already elided or wrapped to fit rect)
    TextStyle font;         // Text
    Qt::Alignment align;   // Text: horizontal alignment within rect
    int shape = -1;        // Barcode: index into the barcodes; Picture: into the pictures
};

struct Page {
    QVector<Item> items;
};

Item textItem(const QRectF& rect, const QString& text, TextStyle font, Qt::Alignment align)
{
    Item i;
    i.kind = Item::Text;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.align = align;
    return i;
}

Item ruleItem(double x, double y, double width)
{
    Item i;
    i.kind = Item::Rule;
    i.rect = QRectF(x, y, width, 0);
    return i;
}

// The laid-out report: every page's items, and where each block and table line went.
struct Model {
    Document doc;
    QSizeF pageSize; // points, as the page lies
    QVector<Page> pages;
    QVector<int> blockPage;          // the page each block starts on
    QVector<QVector<int>> linePage;  // Table blocks: the page of each line
    QVector<BarcodeShape> barcodes;
    QVector<QImage> pictures;

    void layout();
};

// Lays the body out page after page; the standard header and footer are added to every page at the
// end, when the number of pages is known.
class Layouter {
public:
    Layouter(Model& out, double left, double width, double top, double bottom)
        : m_out(out), m_left(left), m_width(width), m_top(top), m_bottom(bottom)
    {
        m_out.pages.append(Page{});
        m_y = m_top;
    }

    void block(int index);

private:
    int page() const { return int(m_out.pages.size()) - 1; }
    bool pageEmpty() const { return m_y <= m_top + 0.001; }
    bool fits(double height) const { return m_y + height <= m_bottom + 0.001; }
    double available() const { return m_bottom - m_top; }
    void newPage()
    {
        m_out.pages.append(Page{});
        m_y = m_top;
    }
    void add(const Item& item) { m_out.pages[page()].items.append(item); }
    // The block's first lines need height: they go to a new page unless they fit here (or the page
    // is still empty), and the block starts on the page they go to.
    void start(double height)
    {
        if (!fits(height) && !pageEmpty())
            newPage();
        m_out.blockPage[m_block] = page();
    }

    // Places lines of text, one under another, breaking the page between lines where needed.
    void textLines(const QStringList& lines, TextStyle font, double x, double width, Qt::Alignment align)
    {
        const double h = lineHeight(font);
        for (const QString& line : lines) {
            if (!fits(h) && !pageEmpty())
                newPage();
            if (!line.isEmpty())
                add(textItem(QRectF(x, m_y, width, h), line, font, align));
            m_y += h;
        }
    }

    double headingHeight(const Block& b) const;
    void heading(const Block& b);

    void table(int index);
    void fields(const Block& b);
    void text(const Block& b);
    void barcode(const Block& b);
    void picture(const Block& b);

    Model& m_out;
    double m_left;
    double m_width;
    double m_top;
    double m_bottom;
    double m_y = 0;
    int m_block = 0;
};

TextStyle headingFont(const Block& b) { return TextStyle{std::max(b.pointSize + 2, 9.0), true}; }

double Layouter::headingHeight(const Block& b) const
{
    if (b.heading.isEmpty())
        return 0;
    const TextStyle font = headingFont(b);
    return wrapped(b.heading, font, m_width).size() * lineHeight(font) + 2;
}

void Layouter::heading(const Block& b)
{
    if (b.heading.isEmpty())
        return;
    const TextStyle font = headingFont(b);
    textLines(wrapped(b.heading, font, m_width), font, m_left, m_width, Qt::AlignLeft);
    m_y += 2;
}

void Layouter::block(int index)
{
    const Block& b = m_out.doc.blocks[index];
    m_block = index;
    if (b.newPage && !pageEmpty())
        newPage();
    else if (!pageEmpty())
        m_y += kBlockGap;
    switch (b.kind) {
    case Block::Table:
        table(index);
        break;
    case Block::Fields:
        fields(b);
        break;
    case Block::Text:
        text(b);
        break;
    case Block::Barcode:
        barcode(b);
        break;
    case Block::Picture:
        picture(b);
        break;
    }
}

// A table: column headings (every print line of a record) on top of each page it runs over, then its
// lines in order. A record's print lines stay together, a group header stays with what follows it.
void Layouter::table(int index)
{
    const Block& b = m_out.doc.blocks[index];
    const TextStyle body{b.pointSize, false};
    const TextStyle bold{b.pointSize, true};
    const double rowH = std::max(lineHeight(body), lineHeight(bold)) + 1;

    // Column edges of every layout line: the widths share the printable width in proportion.
    struct Column {
        double x, w;
        Qt::Alignment align;
        bool wrap;
    };
    QVector<QVector<Column>> columns;
    for (const QVector<ColumnLayout>& line : b.layout) {
        double total = 0;
        for (const ColumnLayout& c : line)
            total += std::max(c.width, 0.0);
        QVector<Column> cols;
        double x = m_left;
        for (const ColumnLayout& c : line) {
            const double w = total > 0 ? m_width * std::max(c.width, 0.0) / total : m_width / line.size();
            cols.append(Column{x, w, horizontal(c.align), c.wrap});
            x += w;
        }
        columns.append(cols);
    }

    // The headings: each heading wrapped within its column (three lines at most, the last elided).
    struct HeadingRow {
        QVector<QStringList> cells;
        double height = 0;
    };
    QVector<HeadingRow> headingRows;
    double headingsH = 0;
    for (int l = 0; l < b.layout.size(); ++l) {
        HeadingRow row;
        int most = 0;
        for (int c = 0; c < b.layout[l].size(); ++c) {
            const double w = columns[l][c].w - 2 * kCellPad;
            QStringList lines = wrapped(b.layout[l][c].heading, bold, w);
            if (lines.size() > 3) {
                lines = lines.mid(0, 3);
                lines[2] = elided(lines[2] + QStringLiteral(" …"), bold, w);
            }
            for (QString& line : lines)
                line = elided(line, bold, w);
            most = std::max(most, int(lines.size()));
            row.cells.append(lines);
        }
        row.height = most * rowH;
        headingsH += row.height;
        headingRows.append(row);
    }
    if (!headingRows.isEmpty())
        headingsH += 2;

    auto placeHeadings = [&] {
        for (int l = 0; l < headingRows.size(); ++l) {
            for (int c = 0; c < headingRows[l].cells.size(); ++c) {
                const Column& col = columns[l][c];
                double y = m_y;
                for (const QString& line : headingRows[l].cells[c]) {
                    if (!line.isEmpty())
                        add(textItem(QRectF(col.x + kCellPad, y, col.w - 2 * kCellPad, rowH), line, bold, col.align));
                    y += rowH;
                }
            }
            m_y += headingRows[l].height;
        }
        if (!headingRows.isEmpty()) {
            add(ruleItem(m_left, m_y + 0.5, m_width));
            m_y += 2;
        }
    };

    auto spanLines = [&](const TableLine& l) {
        const double indent = kLevelIndent * l.level;
        return wrapped(l.text, TextStyle{b.pointSize, l.bold}, m_width - indent - 2 * kCellPad);
    };
    // A cell as printed: one line cut short to its column, or, in a column that wraps, its lines.
    // The width a cell prints in: its column's; a total line's left-aligned label ("Total
    // Self-Pay") runs on over the empty columns after it, up to the first figure.
    auto cellWidth = [&](const TableLine& l, const QVector<Column>& cols, int c) {
        double w = cols[c].w;
        if (l.kind == TableLine::Total && (cols[c].align & Qt::AlignLeft)) {
            const int n = std::min(int(cols.size()), int(l.cells.size()));
            for (int next = c + 1; next < n && l.cells[next].isEmpty(); ++next)
                w = cols[next].x + cols[next].w - cols[c].x;
        }
        return w;
    };
    auto cellLines = [&](const TableLine& l, const QVector<Column>& cols, int c, TextStyle font) {
        const double w = cellWidth(l, cols, c) - 2 * kCellPad;
        if (!cols[c].wrap)
            return QStringList{elided(l.cells[c], font, w)};
        QStringList out = wrapped(l.cells[c], font, w);
        for (QString& line : out)
            line = elided(line, font, w);
        return out;
    };
    auto lineHeightOf = [&](const TableLine& l) {
        switch (l.kind) {
        case TableLine::Detail: {
            if (l.printLine >= columns.size())
                return rowH;
            const QVector<Column>& cols = columns[l.printLine];
            int most = 1;
            for (int c = 0; c < std::min(int(cols.size()), int(l.cells.size())); ++c)
                if (cols[c].wrap)
                    most = std::max(most, int(cellLines(l, cols, c, TextStyle{b.pointSize, l.bold}).size()));
            return most * rowH;
        }
        case TableLine::Total:
            return rowH;
        case TableLine::GroupHeader:
        case TableLine::GroupFooter:
        case TableLine::Note:
            break;
        }
        return spanLines(l).size() * rowH;
    };

    const QVector<TableLine>& lines = b.lines;
    QVector<int>& pageOfLine = m_out.linePage[index];
    pageOfLine.resize(lines.size());

    // A chunk: the lines that must stand on one page (a record's print lines, or one other line).
    auto chunkEnd = [&](int i) {
        int j = i + 1;
        if (lines[i].kind == TableLine::Detail)
            while (j < lines.size() && lines[j].kind == TableLine::Detail && lines[j].printLine != 0)
                ++j;
        return j;
    };
    auto chunkHeight = [&](int i, int j) {
        double h = 0;
        for (int k = i; k < j; ++k)
            h += lineHeightOf(lines[k]);
        return h;
    };
    // What must follow a line on its page: a group header takes the headers under it and the first
    // line or record after them along.
    auto keepHeight = [&](int i) {
        int j = chunkEnd(i);
        double h = chunkHeight(i, j);
        while (lines[i].kind == TableLine::GroupHeader && j < lines.size()) {
            const int next = chunkEnd(j);
            h += chunkHeight(j, next);
            if (lines[j].kind != TableLine::GroupHeader)
                break;
            i = j;
            j = next;
        }
        return h;
    };

    // The block's heading and the column headings go on the page of the table's first line.
    start(headingHeight(b) + headingsH + (lines.isEmpty() ? 0 : keepHeight(0)));
    heading(b);
    placeHeadings();
    double pageStartY = m_y; // where lines start on this page, below the headings

    auto breakPage = [&] {
        newPage();
        placeHeadings();
        pageStartY = m_y;
    };

    for (int i = 0; i < lines.size();) {
        const int end = chunkEnd(i);
        if (!fits(keepHeight(i)) && m_y > pageStartY + 0.001)
            breakPage();
        for (int k = i; k < end; ++k) {
            const TableLine& l = lines[k];
            pageOfLine[k] = page();
            switch (l.kind) {
            case TableLine::Detail:
            case TableLine::Total: {
                const int layoutLine = l.kind == TableLine::Total ? 0 : l.printLine;
                const TextStyle font{b.pointSize, l.bold || l.kind == TableLine::Total};
                if (layoutLine < columns.size()) {
                    const QVector<Column>& cols = columns[layoutLine];
                    for (int c = 0; c < std::min(int(cols.size()), int(l.cells.size())); ++c) {
                        double y = m_y;
                        for (const QString& cell : cellLines(l, cols, c, font)) {
                            if (!cell.isEmpty())
                                add(textItem(QRectF(cols[c].x + kCellPad, y, cellWidth(l, cols, c) - 2 * kCellPad, rowH), cell,
                                             font, cols[c].align));
                            y += rowH;
                        }
                    }
                }
                m_y += lineHeightOf(l);
                break;
            }
            case TableLine::GroupHeader:
            case TableLine::GroupFooter:
            case TableLine::Note: {
                const double indent = kLevelIndent * l.level;
                const TextStyle font{b.pointSize, l.bold};
                const QStringList text = spanLines(l);
                if (text.size() * rowH <= available() - headingsH) {
                    for (const QString& line : text) {
                        if (!line.isEmpty())
                            add(textItem(QRectF(m_left + indent + kCellPad, m_y, m_width - indent - 2 * kCellPad, rowH),
                                         line, font, Qt::AlignLeft));
                        m_y += rowH;
                    }
                } else {
                    // Longer than a page: it runs on over the pages, line by line.
                    for (const QString& line : text) {
                        if (!fits(rowH) && m_y > pageStartY + 0.001)
                            breakPage();
                        if (!line.isEmpty())
                            add(textItem(QRectF(m_left + indent + kCellPad, m_y, m_width - indent - 2 * kCellPad, rowH),
                                         line, font, Qt::AlignLeft));
                        m_y += rowH;
                    }
                }
                break;
            }
            }
        }
        i = end;
    }
}

// Label and value pairs, fieldColumns pairs to a row; a row never splits over two pages.
void Layouter::fields(const Block& b)
{
    const TextStyle labelFont{b.pointSize, true};
    const TextStyle valueFont{b.pointSize, false};
    const double rowH = std::max(lineHeight(labelFont), lineHeight(valueFont)) + 1;
    const int perRow = std::max(1, b.fieldColumns);
    const double colW = m_width / perRow;
    double labelW = 0;
    // A point to spare: the line breaker measures a little wider than the metrics at some sizes, and
    // the widest label would otherwise break onto a second line ("Age/" over "Sex").
    for (const auto& field : b.fields)
        labelW = std::max(labelW, metricsOf(labelFont).horizontalAdvance(field.first) + 2 * kCellPad + 1);
    labelW = std::min(labelW, colW * 0.45);
    const double valueW = colW - labelW;

    const int rows = (int(b.fields.size()) + perRow - 1) / perRow;
    bool first = true;
    for (int r = 0; r < rows; ++r) {
        QVector<QStringList> labels;
        QVector<QStringList> values;
        int most = 1;
        for (int c = 0; c < perRow; ++c) {
            const int f = r * perRow + c;
            if (f >= b.fields.size())
                break;
            labels << wrapped(b.fields[f].first, labelFont, labelW - 2 * kCellPad);
            values << wrapped(b.fields[f].second, valueFont, valueW - 2 * kCellPad);
            most = std::max({most, int(labels.last().size()), int(values.last().size())});
        }
        const double h = most * rowH;
        if (first) {
            start(h + headingHeight(b));
            heading(b);
        } else if (!fits(h)) {
            newPage();
        }
        first = false;
        for (int c = 0; c < labels.size(); ++c) {
            const double x = m_left + c * colW;
            double y = m_y;
            for (const QString& line : labels[c]) {
                if (!line.isEmpty())
                    add(textItem(QRectF(x + kCellPad, y, labelW - 2 * kCellPad, rowH), line, labelFont, Qt::AlignLeft));
                y += rowH;
            }
            y = m_y;
            for (const QString& line : values[c]) {
                if (!line.isEmpty())
                    add(textItem(QRectF(x + labelW + kCellPad, y, valueW - 2 * kCellPad, rowH), line, valueFont,
                                 Qt::AlignLeft));
                y += rowH;
            }
        }
        m_y += h;
    }
    if (rows == 0) {
        start(headingHeight(b));
        heading(b);
    }
}

// Paragraphs wrapped at the printable width; a paragraph may run over to the next page.
void Layouter::text(const Block& b)
{
    auto fontOfParagraph = [](const Paragraph& p) { return TextStyle{p.pointSize > 0 ? p.pointSize : 10, p.bold}; };
    const double first = b.paragraphs.isEmpty() ? 0 : lineHeight(fontOfParagraph(b.paragraphs[0]));
    start(headingHeight(b) + first);
    heading(b);
    for (const Paragraph& p : b.paragraphs) {
        const TextStyle font = fontOfParagraph(p);
        textLines(wrapped(p.text, font, m_width), font, m_left, m_width, horizontal(p.align));
        m_y += lineHeight(font) * 0.4;
    }
}

void Layouter::barcode(const Block& b)
{
    std::optional<BarcodeShape> shape = encodeBarcode(b.symbology, b.barcodeData);
    QSizeF size = b.sizeIn * 72.0;
    if (size.width() <= 0 || size.height() <= 0)
        size = shape && shape->square ? QSizeF(72, 72) : QSizeF(180, 45);
    size = size.boundedTo(QSizeF(m_width, available()));
    if (shape && !shape->square && size.width() / shape->modules < kNarrowestModule)
        shape.reset(); // too narrow a space to scan: the data as text
    const TextStyle font{kBarcodeTextSize, false};
    const double textH = b.humanReadable && shape ? lineHeight(font) : 0;
    start(headingHeight(b) + size.height() + textH);
    heading(b);
    double x = m_left;
    if (b.align == Align::Center)
        x += (m_width - size.width()) / 2;
    else if (b.align == Align::Right)
        x += m_width - size.width();
    const QRectF rect(QPointF(x, m_y), size);
    if (shape) {
        Item item;
        item.kind = Item::Barcode;
        item.rect = rect;
        item.shape = int(m_out.barcodes.size());
        m_out.barcodes.append(*shape);
        add(item);
        if (b.humanReadable && !b.barcodeData.isEmpty())
            add(textItem(QRectF(x, rect.bottom(), size.width(), textH), elided(b.barcodeData, font, size.width()), font,
                         Qt::AlignHCenter));
    } else if (!b.barcodeData.isEmpty()) {
        // zint refused the data, the symbology is unknown or the space too narrow: the data is
        // printed as it is.
        const TextStyle fallback{10, false};
        add(textItem(rect, elided(b.barcodeData, fallback, size.width()), fallback, Qt::AlignHCenter));
    }
    m_y += size.height() + textH;
}

void Layouter::picture(const Block& b)
{
    const QImage image = QImage::fromData(b.picture);
    QSizeF box = b.sizeIn * 72.0;
    if (!image.isNull() && (box.width() <= 0 || box.height() <= 0)) {
        // No size given: the image's own size at its resolution (96 dpi when it names none).
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
        box = QSizeF(image.width() / dpmX / 0.0254 * 72, image.height() / dpmY / 0.0254 * 72);
    }
    box = box.boundedTo(QSizeF(m_width, available() - headingHeight(b)));
    if (image.isNull() || box.isEmpty()) {
        start(headingHeight(b));
        heading(b);
        return;
    }
    const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
    start(headingHeight(b) + size.height());
    heading(b);
    double x = m_left;
    if (b.align == Align::Center)
        x += (m_width - size.width()) / 2;
    else if (b.align == Align::Right)
        x += m_width - size.width();
    Item item;
    item.kind = Item::Picture;
    item.rect = QRectF(QPointF(x, m_y), size);
    item.shape = int(m_out.pictures.size());
    m_out.pictures.append(image);
    add(item);
    m_y += size.height();
}

void Model::layout()
{
    pageSize = doc.page.pageIn() * 72.0;
    const double margin = std::max(0.0, doc.page.marginIn) * 72.0;
    const double left = margin;
    const double width = std::max(pageSize.width() - 2 * margin, 72.0);

    // The standard header: the same items at the top of every page.
    QVector<Item> header;
    double top = margin;
    if (doc.standardHeader) {
        auto centred = [&](const QString& text, TextStyle font) {
            if (text.isEmpty())
                return;
            const double h = lineHeight(font);
            for (const QString& line : wrapped(text, font, width)) {
                if (!line.isEmpty())
                    header.append(textItem(QRectF(left, top, width, h), line, font, Qt::AlignHCenter));
                top += h;
            }
        };
        centred(doc.hospitalName, TextStyle{kHospitalSize, true});
        centred(doc.hospitalAddress, TextStyle{kHeaderSize, false});
        // The title prints as the definition gives it: most are written in capitals, and a title a
        // dialog passes ("Mothly Statistical Report") prints exactly as passed.
        centred(doc.title, TextStyle{kTitleSize, true});
        for (const QString& line : doc.headerLines)
            centred(line, TextStyle{kHeaderSize, false});
        top += kHeaderGap;
    }

    // The standard footer: one line at the bottom, its page number filled in per page.
    const TextStyle footerFont{kFooterSize, false};
    const double footerH = lineHeight(footerFont);
    const double footerTop = pageSize.height() - margin - footerH;
    double bottom = pageSize.height() - margin;
    if (doc.standardFooter)
        bottom = footerTop - kFooterGap;
    bottom = std::max(bottom, top + 72);

    blockPage = QVector<int>(doc.blocks.size(), 0);
    linePage = QVector<QVector<int>>(doc.blocks.size());
    Layouter layouter(*this, left, width, top, bottom);
    for (int b = 0; b < doc.blocks.size(); ++b)
        layouter.block(b);

    const int count = int(pages.size());
    const QString printed =
        QLocale::c().toString(doc.printedAt, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const double third = width / 3;
    for (int p = 0; p < count; ++p) {
        QVector<Item> items = header;
        items += pages[p].items;
        if (doc.standardFooter) {
            items.append(ruleItem(left, footerTop - 2, width));
            const QString by = QStringLiteral("Printed by: ") + doc.printedBy;
            const QString at = QStringLiteral("Date printed: ") + printed;
            const QString number = QStringLiteral("Page %1 of %2").arg(p + 1).arg(count);
            items.append(textItem(QRectF(left, footerTop, third - kCellPad, footerH),
                                  elided(by, footerFont, third - kCellPad), footerFont, Qt::AlignLeft));
            items.append(textItem(QRectF(left + third, footerTop, third, footerH), elided(at, footerFont, third),
                                  footerFont, Qt::AlignHCenter));
            items.append(textItem(QRectF(left + 2 * third + kCellPad, footerTop, third - kCellPad, footerH),
                                  elided(number, footerFont, third - kCellPad), footerFont, Qt::AlignRight));
        }
        pages[p].items = items;
    }
}

} // namespace pagemodel

using namespace pagemodel;

struct PageRenderer::Impl : Model { };

PageRenderer::PageRenderer(const Document& doc) : d(std::make_unique<Impl>())
{
    d->doc = doc;
    d->layout();
}

PageRenderer::~PageRenderer() = default;

const Document& PageRenderer::document() const { return d->doc; }

int PageRenderer::pageCount() const { return int(d->pages.size()); }

QSizeF PageRenderer::pageSizePoints() const { return d->pageSize; }

void PageRenderer::paintPage(QPainter& painter, int page, const QRectF& target) const
{
    if (page < 0 || page >= d->pages.size() || target.isEmpty())
        return;
    const QSizeF size = d->pageSize;
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2));
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // A font's point size is turned into device pixels at the device's resolution before the
    // painter's scale applies; dividing that resolution out leaves the size in points of the page.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    for (const Item& item : d->pages[page].items) {
        switch (item.kind) {
        case Item::Text:
            painter.setPen(Qt::black);
            painter.setFont(fontOf(item.font, item.font.size * 72.0 / dpi));
            painter.drawText(item.rect, int(item.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                             item.text);
            break;
        case Item::Rule:
            painter.setPen(QPen(Qt::black, kRule));
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case Item::Barcode: {
            const BarcodeShape& shape = d->barcodes[item.shape];
            QRectF area = item.rect;
            if (shape.square) {
                const QSizeF fitted = shape.size.scaled(area.size(), Qt::KeepAspectRatio);
                area = QRectF(area.topLeft() + QPointF((area.width() - fitted.width()) / 2, 0), fitted);
            }
            const double sx = area.width() / shape.size.width();
            const double sy = area.height() / shape.size.height();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            // Bars drawn without smoothing: neighbouring modules meet without a grey seam.
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF& bar : shape.bars)
                painter.drawRect(QRectF(area.left() + bar.left() * sx, area.top() + bar.top() * sy, bar.width() * sx,
                                        bar.height() * sy));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case Item::Picture:
            painter.drawImage(item.rect, d->pictures[item.shape]);
            break;
        }
    }
    painter.restore();
}

QStringList PageRenderer::pageTexts(int page) const
{
    QStringList texts;
    if (page < 0 || page >= d->pages.size())
        return texts;
    for (const Item& item : d->pages[page].items)
        if (item.kind == Item::Text)
            texts << item.text;
    return texts;
}

int PageRenderer::pageOf(int block, int line) const
{
    if (block < 0 || block >= d->blockPage.size())
        return 0;
    const QVector<int>& lines = d->linePage[block];
    if (line >= 0 && line < lines.size())
        return lines[line];
    return d->blockPage[block];
}

bool renderToDevice(const Document& doc, QPagedPaintDevice& device, QString* error)
{
    const PageRenderer renderer(doc);
    const PageSetup& setup = doc.page;
    const QPageSize size(setup.sizeIn, QPageSize::Inch);
    const QPageLayout::Orientation orientation = setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The pages carry their own margins, so the device gets none; a printer that cannot print to the
    // edge of the sheet takes the document's margins instead (or its own least).
    if (!device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch))) {
        const double m = std::max(0.0, setup.marginIn);
        if (!device.setPageLayout(QPageLayout(size, orientation, QMarginsF(m, m, m, m), QPageLayout::Inch))) {
            device.setPageSize(size);
            device.setPageOrientation(orientation);
        }
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("The report could not be sent to the printer or file.");
        return false;
    }
    // The painter starts at the corner of the device's paintable area; the page is drawn whole, so
    // it is placed that much up and to the left.
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    const QRectF target(QPointF(full.left() - paint.left(), full.top() - paint.top()), QSizeF(full.size()));
    for (int p = 0; p < renderer.pageCount(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("The report stopped at page %1: the printer or file took no more pages.").arg(p + 1);
            return false;
        }
        renderer.paintPage(painter, p, target);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("The report could not be finished on the printer or file.");
        return false;
    }
    return true;
}

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    if (const ExportFault fault = exportPathFault(path); fault != ExportFault::None) {
        if (error)
            *error = exportErrorText(fault, path);
        return false;
    }
    ReplacingFile file(path);
    {
        QPdfWriter writer(file.tempPath());
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Quorvande"));
        writer.setTitle(doc.title);
        QString why;
        if (!renderToDevice(doc, writer, &why)) {
            if (error)
                *error = exportErrorText(ExportFault::Failed, path);
            return false;
        }
    }
    if (QFileInfo(file.tempPath()).size() == 0) {
        if (error)
            *error = exportErrorText(ExportFault::DiskFull, path);
        return false;
    }
    return file.commit(error);
}

} // namespace report
