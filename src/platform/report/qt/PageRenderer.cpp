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
#include <QRegularExpression>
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
constexpr double kLeastTableSize = 7; // a table's type steps down to this size at the least
constexpr double kLeastBarcodeTextSize = 6;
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
    // Named in order: fontconfig answers "Arial" with any sans serif (DejaVu Sans, a good deal
    // wider) when neither Arial nor a twin it knows as Arial is installed.
    static const QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                                      QStringLiteral("Nimbus Sans L"), QStringLiteral("Helvetica")};
    QFont f;
    f.setFamilies(families);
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

// What of the document a drawn text shows.
struct Origin {
    DrawnText::Part part = DrawnText::Header;
    int block = -1;
    int line = -1;
    int column = -1;
};

// One thing drawn on a page, in points.
struct Item {
    enum Kind : quint8 { Text, Rule, Barcode, Picture };
    Kind kind = Text;
    QRectF rect;
    QString text;          // Text: as drawn (one line of it, wrapped to fit rect)
    TextStyle font;         // Text
    Qt::Alignment align;   // Text: horizontal alignment within rect
    int shape = -1;        // Barcode: index into the barcodes; Picture: into the pictures
    Origin source;         // Text: what of the document it shows
};

struct Page {
    QVector<Item> items;
};

Item textItem(const QRectF& rect, const QString& text, TextStyle font, Qt::Alignment align, Origin source)
{
    Item i;
    i.kind = Item::Text;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.align = align;
    i.source = source;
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
    void textLines(const QStringList& lines, TextStyle font, double x, double width, Qt::Alignment align, Origin source)
    {
        const double h = lineHeight(font);
        for (const QString& line : lines) {
            if (!fits(h) && !pageEmpty())
                newPage();
            if (!line.isEmpty())
                add(textItem(QRectF(x, m_y, width, h), line, font, align, source));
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
    textLines(wrapped(b.heading, font, m_width), font, m_left, m_width, Qt::AlignLeft,
              Origin{DrawnText::BlockHeading, m_block});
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

// The natural width of a text: its widest line.
double textWidth(const QString& text, TextStyle style)
{
    const QFontMetricsF fm = metricsOf(style);
    double w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line.trimmed()));
    return w;
}

// A figure, a date, a time or a number (admission, hospital or visit number): printed on one line
// and never broken. Other texts may wrap at their spaces.
bool isFigure(const QString& text)
{
    // "1,043,010.00", "(25.00)", "12.5%", "#10", "00025123", "OPD-000123", "11/04/2026 08:00 AM", and
    // a date with its month's name ("Nov  3 2026  6:03PM", "December 4, 2026").
    static const QRegularExpression figure(
        QStringLiteral("^(?:[#(+\\-]?[A-Z]{0,4}[-#]?\\d[\\d,./:\\-]*[)%]?(?:\\s+\\d[\\d,./:\\-]*)?"
                       "|[A-Z][a-z]{2,8}\\.?\\s+\\d{1,2},?\\s+\\d{4}(?:\\s+\\d{1,2}:\\d\\d(?::\\d\\d)?)?)"
                       "(?:\\s?[AP]M)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return figure.match(text.trimmed()).hasMatch();
}

// The width of a text's widest word.
double widestWord(const QString& text, TextStyle style)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QFontMetricsF fm = metricsOf(style);
    double w = 0;
    for (const QString& word : text.split(spaces, Qt::SkipEmptyParts))
        w = std::max(w, fm.horizontalAdvance(word));
    return w;
}

// Shares width among columns: each gets at least lo and, while room lasts, up to hi; what is left
// over goes by the weights. The result is max(lo, min(hi, λ·weight)) for the λ that fills width, or,
// when every column has its hi and room remains, max(hi, μ·weight).
QVector<double> shareWidth(const QVector<double>& lo, QVector<double> hi, const QVector<double>& weight, double width)
{
    const int n = int(lo.size());
    double sumLo = 0, sumHi = 0;
    for (int i = 0; i < n; ++i) {
        hi[i] = std::max(hi[i], lo[i]);
        sumLo += lo[i];
        sumHi += hi[i];
    }
    if (n == 0)
        return {};
    if (sumLo >= width) {
        // Not even the least fits: every column gives in proportion (the last resort).
        QVector<double> out(n);
        for (int i = 0; i < n; ++i)
            out[i] = sumLo > 0 ? lo[i] * width / sumLo : width / n;
        return out;
    }
    const bool roomy = sumHi <= width;
    const QVector<double>& floor = roomy ? hi : lo;
    auto at = [&](double k, int i) { return roomy ? std::max(hi[i], k * weight[i]) : std::max(lo[i], std::min(hi[i], k * weight[i])); };
    double least = 0;
    double most = 1;
    auto total = [&](double k) {
        double s = 0;
        for (int i = 0; i < n; ++i)
            s += at(k, i);
        return s;
    };
    while (total(most) < width && most < 1e12)
        most *= 2;
    for (int step = 0; step < 60; ++step) {
        const double mid = (least + most) / 2;
        (total(mid) < width ? least : most) = mid;
    }
    QVector<double> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = std::max(floor[i], at(most, i));
    return out;
}

// A table: column headings (every print line of a record) on top of each page it runs over, then its
// lines in order. A record's print lines stay together, a group header stays with what follows it.
//
// Nothing is cut short. A figure (a number, an amount, a date or a time) is printed whole on one line,
// and its column is at least as wide as the widest figure the table holds; other texts and the
// headings wrap at their spaces within their column and the line grows (in every column, whether the
// definition marks it "wrap" or not). The columns share the width
// by the definition's proportions where that leaves each its widest text; a column with room to spare
// gives it to one that would wrap. When the figures and the longest words do not fit side by side,
// the type steps down a point at a time, to 7 points at the least; past that, the words of the headings
// too long for their column are broken, and past that any word.
void Layouter::table(int index)
{
    const Block& b = m_out.doc.blocks[index];
    const QVector<TableLine>& lines = b.lines;

    struct Column {
        double x, w;
        Qt::Alignment align;
    };
    // Which cells are figures, known once.
    QVector<QVector<bool>> figure(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        for (const QString& cell : lines[i].cells)
            figure[i].append(!cell.isEmpty() && isFigure(cell));
    // What may be broken inside a word when the columns do not fit: nothing, a heading's words (a
    // grid's "ReservationStatus"), or any word.
    enum class Breaking { Nothing, Headings, Anything };
    // The width of every layout line's columns at a type size; false when the figures and the words
    // that may not be broken do not fit side by side.
    auto fitAt = [&](double size, Breaking breaking, QVector<QVector<Column>>& columns) {
        const TextStyle plain{size, false};
        const TextStyle strong{size, true};
        bool fitsAll = true;
        columns.clear();
        for (int l = 0; l < b.layout.size(); ++l) {
            const QVector<ColumnLayout>& layout = b.layout[l];
            const int n = int(layout.size());
            QVector<double> figures(n, 0), words(n, 0), headingWords(n, 0), natural(n, 0), weight(n, 0);
            for (int c = 0; c < n; ++c) {
                weight[c] = std::max(layout[c].width, 0.01);
                headingWords[c] = widestWord(layout[c].heading, strong);
            }
            for (int i = 0; i < lines.size(); ++i) {
                const TableLine& line = lines[i];
                const bool total = line.kind == TableLine::Total;
                if (!(line.kind == TableLine::Detail && line.printLine == l) && !(total && l == 0))
                    continue;
                const TextStyle font = line.bold || total ? strong : plain;
                for (int c = 0; c < std::min(n, int(line.cells.size())); ++c) {
                    const QString& cell = line.cells[c];
                    if (cell.isEmpty())
                        continue;
                    if (figure[i][c]) {
                        figures[c] = std::max(figures[c], textWidth(cell, font));
                    } else {
                        words[c] = std::max(words[c], widestWord(cell, font));
                        // A total's label runs on over the empty columns after it: it asks no room.
                        if (!total)
                            natural[c] = std::max(natural[c], textWidth(cell, font));
                    }
                }
            }
            // A point to spare in each: the line breaker measures a little wider than the metrics.
            const double pad = 2 * kCellPad + 1;
            const double shortest = metricsOf(plain).horizontalAdvance(QStringLiteral("MMM"));
            QVector<double> lo(n), hi(n);
            double need = 0;
            for (int c = 0; c < n; ++c) {
                switch (breaking) {
                case Breaking::Nothing:
                    lo[c] = std::max({figures[c], words[c], headingWords[c]});
                    break;
                case Breaking::Headings:
                    lo[c] = std::max({figures[c], words[c], std::min(headingWords[c], shortest)});
                    break;
                case Breaking::Anything:
                    lo[c] = std::max(figures[c], std::min(std::max(words[c], headingWords[c]), shortest));
                    break;
                }
                lo[c] += pad;
                need += lo[c];
                hi[c] = std::max({figures[c], words[c], headingWords[c], natural[c]}) + pad;
            }
            fitsAll = fitsAll && need <= m_width + 0.001;
            const QVector<double> widths = shareWidth(lo, hi, weight, m_width);
            QVector<Column> cols;
            double x = m_left;
            for (int c = 0; c < n; ++c) {
                cols.append(Column{x, widths[c], horizontal(layout[c].align)});
                x += widths[c];
            }
            columns.append(cols);
        }
        return fitsAll;
    };
    // A point at a time: the type is measured in whole pixels of the 72-dpi reference.
    QVector<QVector<Column>> columns;
    double size = b.pointSize;
    const double least = std::min(b.pointSize, kLeastTableSize);
    while (!fitAt(size, Breaking::Nothing, columns) && size > least + 0.001)
        size = std::max(least, size - 1);
    if (!fitAt(size, Breaking::Nothing, columns) && !fitAt(size, Breaking::Headings, columns))
        fitAt(size, Breaking::Anything, columns);

    const TextStyle body{size, false};
    const TextStyle bold{size, true};
    const double rowH = std::max(lineHeight(body), lineHeight(bold)) + 1;

    // A text in its width: one line when it fits, else its wrapped lines.
    auto fitted = [&](const QString& text, TextStyle font, double w) {
        if (text.indexOf(QLatin1Char('\n')) < 0 && metricsOf(font).horizontalAdvance(text) <= w)
            return QStringList{text};
        return wrapped(text, font, w);
    };

    // The headings: each heading wrapped within its column.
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
            const QStringList lines = fitted(b.layout[l][c].heading, bold, columns[l][c].w - 2 * kCellPad);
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
                        add(textItem(QRectF(col.x + kCellPad, y, col.w - 2 * kCellPad, rowH), line, bold, col.align,
                                     Origin{DrawnText::ColumnHeading, m_block, l, c}));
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
    auto fontOfLine = [&](const TableLine& l) { return l.bold || l.kind == TableLine::Total ? bold : body; };
    // Every line's printed lines, measured once: a cell's lines per column, or a spanning text's lines.
    QVector<QVector<QStringList>> printed(lines.size());
    QVector<double> heights(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const TableLine& l = lines[i];
        int most = 1;
        switch (l.kind) {
        case TableLine::Detail:
        case TableLine::Total: {
            const int layoutLine = l.kind == TableLine::Total ? 0 : l.printLine;
            if (layoutLine >= columns.size())
                break;
            const QVector<Column>& cols = columns[layoutLine];
            for (int c = 0; c < std::min(int(cols.size()), int(l.cells.size())); ++c) {
                printed[i].append(fitted(l.cells[c], fontOfLine(l), cellWidth(l, cols, c) - 2 * kCellPad));
                most = std::max(most, int(printed[i].last().size()));
            }
            break;
        }
        case TableLine::GroupHeader:
        case TableLine::GroupFooter:
        case TableLine::Note:
            printed[i].append(wrapped(l.text, TextStyle{size, l.bold}, m_width - kLevelIndent * l.level - 2 * kCellPad));
            most = int(printed[i].last().size());
            break;
        }
        heights[i] = most * rowH;
    }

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
            h += heights[k];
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
                if (layoutLine < columns.size()) {
                    const QVector<Column>& cols = columns[layoutLine];
                    for (int c = 0; c < printed[k].size(); ++c) {
                        double y = m_y;
                        for (const QString& cell : printed[k][c]) {
                            if (!cell.isEmpty())
                                add(textItem(QRectF(cols[c].x + kCellPad, y, cellWidth(l, cols, c) - 2 * kCellPad, rowH),
                                             cell, fontOfLine(l), cols[c].align, Origin{DrawnText::Cell, m_block, k, c}));
                            y += rowH;
                        }
                    }
                }
                m_y += heights[k];
                break;
            }
            case TableLine::GroupHeader:
            case TableLine::GroupFooter:
            case TableLine::Note: {
                const double indent = kLevelIndent * l.level;
                const TextStyle font{size, l.bold};
                const QStringList& text = printed[k].first();
                const bool runsOver = text.size() * rowH > available() - headingsH;
                // Longer than a page: it runs on over the pages, line by line.
                for (const QString& line : text) {
                    if (runsOver && !fits(rowH) && m_y > pageStartY + 0.001)
                        breakPage();
                    if (!line.isEmpty())
                        add(textItem(QRectF(m_left + indent + kCellPad, m_y, m_width - indent - 2 * kCellPad, rowH),
                                     line, font, Qt::AlignLeft, Origin{DrawnText::Span, m_block, k, 0}));
                    m_y += rowH;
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
    const int perRow = std::max(1, b.fieldColumns);
    const double colW = m_width / perRow;
    // The labels' width at a type size, and whether every figure (a number, a date) and every word
    // of the values then fits beside them. The type steps down a point at a time, to 7 points at the
    // least, until they do; past that a value's long word is broken.
    double labelW = 0;
    auto fitsAt = [&](double size) {
        const TextStyle label{size, true};
        const TextStyle value{size, false};
        labelW = 0;
        // A point to spare: the line breaker measures a little wider than the metrics at some
        // sizes, and the widest label would otherwise break onto a second line ("Age/" over "Sex").
        for (const auto& field : b.fields)
            labelW = std::max(labelW, metricsOf(label).horizontalAdvance(field.first) + 2 * kCellPad + 1);
        labelW = std::min(labelW, colW * 0.45);
        const double room = colW - labelW - 2 * kCellPad - 1;
        for (const auto& field : b.fields)
            if ((isFigure(field.second) ? textWidth(field.second, value) : widestWord(field.second, value)) > room)
                return false;
        return true;
    };
    double size = b.pointSize;
    const double least = std::min(b.pointSize, kLeastTableSize);
    while (!fitsAt(size) && size > least + 0.001)
        size = std::max(least, size - 1);
    const TextStyle labelFont{size, true};
    const TextStyle valueFont{size, false};
    const double rowH = std::max(lineHeight(labelFont), lineHeight(valueFont)) + 1;
    const double valueW = colW - labelW;

    const int rows = (int(b.fields.size()) + perRow - 1) / perRow;
    bool first = true;
    for (int r = 0; r < rows; ++r) {
        QVector<QStringList> labels;
        QVector<QStringList> values;
        QVector<int> ofField;
        int most = 1;
        for (int c = 0; c < perRow; ++c) {
            const int f = r * perRow + c;
            if (f >= b.fields.size())
                break;
            ofField << f;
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
                    add(textItem(QRectF(x + kCellPad, y, labelW - 2 * kCellPad, rowH), line, labelFont, Qt::AlignLeft,
                                 Origin{DrawnText::FieldLabel, m_block, ofField[c]}));
                y += rowH;
            }
            y = m_y;
            for (const QString& line : values[c]) {
                if (!line.isEmpty())
                    add(textItem(QRectF(x + labelW + kCellPad, y, valueW - 2 * kCellPad, rowH), line, valueFont,
                                 Qt::AlignLeft, Origin{DrawnText::FieldValue, m_block, ofField[c]}));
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
    for (int i = 0; i < b.paragraphs.size(); ++i) {
        const Paragraph& p = b.paragraphs[i];
        const TextStyle font = fontOfParagraph(p);
        textLines(wrapped(p.text, font, m_width), font, m_left, m_width, horizontal(p.align),
                  Origin{DrawnText::Paragraph, m_block, i});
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
    // The text under the bars: smaller where it is wider than the bars, and wrapped past that.
    TextStyle font{kBarcodeTextSize, false};
    while (font.size > kLeastBarcodeTextSize && metricsOf(font).horizontalAdvance(b.barcodeData) > size.width())
        font.size -= 0.5;
    const QStringList under = wrapped(b.barcodeData, font, size.width());
    const double textH = b.humanReadable && shape && !b.barcodeData.isEmpty() ? under.size() * lineHeight(font) : 0;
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
        if (textH > 0) {
            double y = rect.bottom();
            for (const QString& line : under) {
                add(textItem(QRectF(x, y, size.width(), lineHeight(font)), line, font, Qt::AlignHCenter,
                             Origin{DrawnText::BarcodeText, m_block}));
                y += lineHeight(font);
            }
        }
    } else if (!b.barcodeData.isEmpty()) {
        // zint refused the data, the symbology is unknown or the space too narrow: the data is printed
        // as it is, over as many lines as it takes from the top of the barcode's space.
        const TextStyle fallback{10, false};
        double y = rect.top();
        for (const QString& line : wrapped(b.barcodeData, fallback, size.width())) {
            add(textItem(QRectF(x, y, size.width(), lineHeight(fallback)), line, fallback, Qt::AlignHCenter,
                         Origin{DrawnText::BarcodeText, m_block}));
            y += lineHeight(fallback);
        }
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
        // Which: 0 the hospital's name, 1 its address, 2 the title, 3 and on the header lines.
        auto centred = [&](const QString& text, TextStyle font, int which) {
            if (text.isEmpty())
                return;
            const double h = lineHeight(font);
            for (const QString& line : wrapped(text, font, width)) {
                if (!line.isEmpty())
                    header.append(textItem(QRectF(left, top, width, h), line, font, Qt::AlignHCenter,
                                           Origin{DrawnText::Header, -1, which}));
                top += h;
            }
        };
        centred(doc.hospitalName, TextStyle{kHospitalSize, true}, 0);
        centred(doc.hospitalAddress, TextStyle{kHeaderSize, false}, 1);
        // The title prints as the definition gives it: most are written in capitals, and a title a
        // dialog passes ("Mothly Statistical Report") prints exactly as passed.
        centred(doc.title, TextStyle{kTitleSize, true}, 2);
        for (int i = 0; i < doc.headerLines.size(); ++i)
            centred(doc.headerLines[i], TextStyle{kHeaderSize, false}, 3 + i);
        top += kHeaderGap;
    }

    // The standard footer at the bottom: who printed, when, and the page number (filled in per page),
    // each in a third of the width and wrapped there when it is longer.
    const TextStyle footerFont{kFooterSize, false};
    const QString printed = QLocale::c().toString(doc.printedAt, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const double third = width / 3;
    const QStringList by = wrapped(QStringLiteral("Printed by: ") + doc.printedBy, footerFont, third - kCellPad);
    const QStringList at = wrapped(QStringLiteral("Date printed: ") + printed, footerFont, third);
    const auto numbered = [&](int page, int count) {
        return wrapped(QStringLiteral("Page %1 of %2").arg(page).arg(count), footerFont, third - kCellPad);
    };
    const double lineH = lineHeight(footerFont);
    const double footerH =
        lineH * std::max({by.size(), at.size(), numbered(9999, 9999).size()});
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
    for (int p = 0; p < count; ++p) {
        QVector<Item> items = header;
        items += pages[p].items;
        if (doc.standardFooter) {
            items.append(ruleItem(left, footerTop - 2, width));
            const auto place = [&](const QStringList& lines, double x, double w, Qt::Alignment align, int which) {
                double y = footerTop;
                for (const QString& line : lines) {
                    items.append(textItem(QRectF(x, y, w, lineH), line, footerFont, align,
                                          Origin{DrawnText::Footer, -1, which}));
                    y += lineH;
                }
            };
            place(by, left, third - kCellPad, Qt::AlignLeft, 0);
            place(at, left + third, third, Qt::AlignHCenter, 1);
            place(numbered(p + 1, count), left + 2 * third + kCellPad, third - kCellPad, Qt::AlignRight, 2);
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

QVector<DrawnText> PageRenderer::drawnTexts(int page) const
{
    QVector<DrawnText> out;
    if (page < 0 || page >= d->pages.size())
        return out;
    for (const Item& item : d->pages[page].items) {
        if (item.kind != Item::Text)
            continue;
        DrawnText t;
        t.part = item.source.part;
        t.block = item.source.block;
        t.line = item.source.line;
        t.column = item.source.column;
        t.text = item.text;
        t.rect = item.rect;
        t.pointSize = item.font.size;
        t.bold = item.font.bold;
        t.width = metricsOf(item.font).horizontalAdvance(item.text);
        out.append(t);
    }
    return out;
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

namespace {

// The whole value a drawn text is a line of: the document's text for a table, field or paragraph;
// null for the page's own texts (header, footer), which are matched as drawn.
QString wholeValueOf(const Document& doc, const DrawnText& t)
{
    const Block* b = t.block >= 0 && t.block < doc.blocks.size() ? &doc.blocks[t.block] : nullptr;
    if (!b)
        return {};
    switch (t.part) {
    case DrawnText::BlockHeading: return b->heading;
    case DrawnText::ColumnHeading: return b->layout.value(t.line).value(t.column).heading;
    case DrawnText::Cell: return b->lines.value(t.line).cells.value(t.column);
    case DrawnText::Span: return b->lines.value(t.line).text;
    case DrawnText::FieldLabel: return b->fields.value(t.line).first;
    case DrawnText::FieldValue: return b->fields.value(t.line).second;
    case DrawnText::Paragraph: return b->paragraphs.value(t.line).text;
    case DrawnText::BarcodeText: return b->barcodeData;
    case DrawnText::Header:
    case DrawnText::Footer: break;
    }
    return {};
}

} // namespace

int PageRenderer::findText(const QString& text, int fromPage) const
{
    const QString wanted = text.simplified();
    const int pages = pageCount();
    if (wanted.isEmpty() || pages == 0)
        return -1;
    const int first = std::clamp(fromPage, 0, pages - 1);
    for (int i = 0; i < pages; ++i) {
        const int page = (first + i) % pages;
        for (const DrawnText& t : drawnTexts(page)) {
            const QString whole = wholeValueOf(d->doc, t);
            if ((whole.isNull() ? t.text : whole).simplified().contains(wanted, Qt::CaseInsensitive))
                return page;
        }
    }
    return -1;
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
