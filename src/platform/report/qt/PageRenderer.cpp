#include "platform/report/qt/PageRenderer.h"

#include "platform/report/ExportFile.h"
#include "platform/report/Progress.h"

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
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
// A long table's layout lets the window answer (report/Progress.h) every so many lines.
constexpr int kLinesBetweenChecks = 256;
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

// fontOf, made once per size and weight for the thread: painting a page sets a font for every run of
// texts of one style.
const QFont& paintFontOf(TextStyle style, double pointSize)
{
    thread_local QHash<QPair<double, bool>, QFont> known;
    const QPair<double, bool> key(pointSize, style.bold);
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, fontOf(style, pointSize));
    return *it;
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
QStringList wrappedIn(const QString& text, const QFont& font, double width)
{
    QStringList lines;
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

QStringList wrapped(const QString& text, TextStyle style, double width)
{
    return wrappedIn(text, fontOf(style, style.size), width);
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

// The width of plain text (ASCII from space to tilde, and the Latin-1 letters and signs: "Ñ", "É")
// from the widths of its characters and of each pair of neighbours: shaping moves a glyph of such
// text only by the kerning of its pair (Arial and its twins join none of these letters), so the sum is
// the width QFontMetricsF gives for the whole text, to the bit. A layout measures tens of thousands of
// cells; this takes a few table look-ups for each. The no-break space and the soft hyphen are left to
// the font metrics: the one is a blank between words, the other is not drawn.
class AsciiWidths {
public:
    explicit AsciiWidths(const QFontMetricsF& metrics) : m_metrics(metrics)
    {
        m_single.fill(kUnknown);
        m_pair.fill(kUnknownPair);
        m_breakMargin.fill(kUnknown);
    }

    static bool covers(QStringView text)
    {
        for (const QChar c : text)
            if (indexOf(c.unicode()) < 0)
                return false;
        return true;
    }

    // How far the measured width of a line ending in c (one of breakAtSpaces' characters) may fall
    // short of the width the line breaker takes it to have: what the glyph reaches past its advance
    // (its negative right bearing), the kerning of c with a space after it, and the rounding to 1/64
    // point.
    double breakMargin(char16_t c)
    {
        const int i = indexOf(c);
        double& m = m_breakMargin[i];
        if (m == kUnknown)
            m = std::max(0.0, -m_metrics.rightBearing(QChar(c))) + std::abs(pairing(i, kSpace)) + 0.1;
        return m;
    }
    // The characters of breakAtSpaces' texts: letters, digits and the marks between them.
    static bool breaksOnlyAtSpaces(char16_t c)
    {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               (c >= 0xc0 && c <= 0xff && c != 0xd7 && c != 0xf7) || c == u'.' ||
               c == u',' || c == u':' || c == u'-' || c == u'/' || c == u'(' || c == u')';
    }

    // text: every character covered.
    double of(QStringView text)
    {
        double w = 0;
        measure(text, &w);
        return w;
    }
    // The width of text into *whole and of its widest word (its runs of characters between spaces)
    // into *widest, each summed as measure() sums it, when every character is covered; else false.
    bool measureWords(QStringView text, double* whole, double* widest)
    {
        constexpr int space = kSpace;
        double w = 0;
        double word = 0;
        double most = 0;
        int before = -1;
        int beforeInWord = -1;
        for (const QChar ch : text) {
            const int c = indexOf(ch.unicode());
            if (c < 0)
                return false;
            const double one = single(c);
            w += one;
            if (before >= 0)
                w += pairing(before, c);
            before = c;
            if (c == space) {
                most = std::max(most, word);
                word = 0;
                beforeInWord = -1;
                continue;
            }
            word += one;
            if (beforeInWord >= 0)
                word += pairing(beforeInWord, c);
            beforeInWord = c;
        }
        *whole = w;
        *widest = std::max(most, word);
        return true;
    }
    // measure() of a longer text, carried on: *width and *last hold what it summed up to text (0 and -1
    // at the start), and text's characters, every one covered, are added as measure() adds them.
    void measureOn(QStringView text, double* width, int* last)
    {
        double w = *width;
        int before = *last;
        for (const QChar ch : text) {
            const int c = indexOf(ch.unicode());
            if (c < 0)
                continue; // not given
            w += single(c);
            if (before >= 0)
                w += pairing(before, c);
            before = c;
        }
        *width = w;
        *last = before;
    }
    // The width of text into *width when every character is covered, else false.
    bool measure(QStringView text, double* width)
    {
        double w = 0;
        int before = -1;
        for (const QChar ch : text) {
            const int c = indexOf(ch.unicode());
            if (c < 0)
                return false;
            w += single(c);
            if (before >= 0)
                w += pairing(before, c);
            before = c;
        }
        *width = w;
        return true;
    }

private:
    // The characters measured here: ASCII from space to tilde, then the Latin-1 signs and letters.
    static constexpr int kAscii = 0x7e - 0x20 + 1;
    static constexpr int kCount = kAscii + 0xff - 0xa1 + 1;
    static constexpr int kSpace = 0;
    static int indexOf(char16_t c)
    {
        if (c >= 0x20 && c <= 0x7e)
            return c - 0x20;
        if (c >= 0xa1 && c <= 0xff && c != 0xad)
            return kAscii + c - 0xa1;
        return -1;
    }
    static QChar charOf(int i) { return QChar(i < kAscii ? i + 0x20 : i - kAscii + 0xa1); }
    static constexpr double kUnknown = -1e300;
    static constexpr float kUnknownPair = -1e30f;

    // Each character and pair is looked up for every character of every cell: the look-up is kept
    // inline, the measuring of one not known yet apart.
    double single(int c)
    {
        const double w = m_single[c];
        return Q_LIKELY(w != kUnknown) ? w : measureSingle(c);
    }
    Q_NEVER_INLINE double measureSingle(int c)
    {
        return m_single[c] = m_metrics.horizontalAdvance(QString(charOf(c)));
    }
    // What a pair adds to its two characters' widths: its kerning. Kept as a float, which holds it
    // exactly (widths are whole 64ths of a point), so that the table takes half the room in the
    // processor's caches.
    double pairing(int a, int b)
    {
        const float w = m_pair[a * kCount + b];
        return Q_LIKELY(w != kUnknownPair) ? w : measurePairing(a, b);
    }
    Q_NEVER_INLINE double measurePairing(int a, int b)
    {
        const QChar pair[2] = {charOf(a), charOf(b)};
        const float w = float(m_metrics.horizontalAdvance(QString(pair, 2)) - single(a) - single(b));
        m_pair[a * kCount + b] = w;
        return w;
    }

    QFontMetricsF m_metrics;
    std::array<double, kCount> m_single;
    std::array<double, kCount> m_breakMargin;
    std::array<float, kCount * kCount> m_pair;
};

// A plain text broken into lines at its spaces as the line breaker (wrappedIn) breaks it, found from
// the widths alone: a line takes words while it stays within width, the word that does not fit starts
// the next. Only where every choice is clear: the text holds letters, digits, ". , :", a "-" or "/"
// between two digits ("3-6", "11/18/2026"), "(" opening a word and ")" closing one, none of which
// offers a break, and one space between words; no line, with or without the word after it, comes
// within the break margin of its last character of the width, nor is a word wider than the width.
// Else false, and the line breaker decides. A report wraps tens of thousands of names and addresses,
// nearly all of them so. Each line found is given to line (a QStringView into text), in order; a
// false answer may come after some lines were given.
template <typename LineSink>
bool breakAtSpacesInto(AsciiWidths& ascii, QStringView text, double width, LineSink&& line)
{
    const qsizetype n = text.size();
    if (n == 0 || text.front() == u' ' || text.back() == u' ')
        return false;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            if (text[i - 1] == u' ')
                return false;
        } else if (c == u'-' || c == u'/') {
            if (i == 0 || i + 1 == n || !isDigit(text[i - 1]) || !isDigit(text[i + 1]))
                return false;
        } else if (c == u'(') {
            if (i > 0 && text[i - 1] != u' ')
                return false;
        } else if (c == u')') {
            if (i + 1 < n && text[i + 1] != u' ')
                return false;
        } else if (!AsciiWidths::breaksOnlyAtSpaces(c)) {
            return false;
        }
    }
    const double room = std::max(width, 1.0);
    qsizetype start = 0; // the line: [start, end)
    qsizetype end = 0;
    qsizetype word = 0;
    // The width of [start, upTo), summed as AsciiWidths::of sums it, and its last character.
    double w = 0;
    int last = -1;
    qsizetype upTo = 0;
    while (word < text.size()) {
        qsizetype next = text.indexOf(u' ', word);
        if (next < 0)
            next = text.size();
        ascii.measureOn(text.sliced(upTo, next - upTo), &w, &last);
        upTo = next;
        const double margin = ascii.breakMargin(text[next - 1].unicode());
        if (end == start) {
            if (w > room - margin)
                return false; // a word as wide as the line: broken inside, or a close call
        } else if (w > room + margin) {
            line(text.sliced(start, end - start));
            start = end = upTo = word;
            w = 0;
            last = -1;
            continue; // the word starts the next line
        } else if (w > room - margin) {
            return false;
        }
        end = next;
        word = next + 1;
    }
    line(text.sliced(start, end - start));
    return true;
}

bool breakAtSpaces(AsciiWidths& ascii, QStringView text, double width, QStringList* lines)
{
    QStringList out;
    if (!breakAtSpacesInto(ascii, text, width, [&out](QStringView line) { out << line.toString(); }))
        return false;
    *lines = std::move(out);
    return true;
}

// The ASCII widths of a size and weight, kept for the thread like the font metrics (and as long as a
// layout that took them lives).
std::shared_ptr<AsciiWidths> asciiWidthsOf(TextStyle style)
{
    thread_local QHash<QPair<double, bool>, std::shared_ptr<AsciiWidths>> known;
    const QPair<double, bool> key(style.size, style.bold);
    auto it = known.find(key);
    if (it == known.end())
        it = known.insert(key, std::make_shared<AsciiWidths>(metricsOf(style)));
    return *it;
}

// The measures of one layout, each taken once: a report repeats its names, dates and words over
// thousands of cells, and every table is measured at each type size it tries. Each gives what the
// function it is named after gives.
class Measures {
public:
    // What is measured in one size and weight.
    struct Style {
        explicit Style(TextStyle s)
            : style(s), font(fontOf(s, s.size)), metrics(metricsOf(s)), asciiWidths(asciiWidthsOf(s)),
              ascii(*asciiWidths)
        {
        }
        TextStyle style;
        QFont font;
        QFontMetricsF metrics;
        std::shared_ptr<AsciiWidths> asciiWidths;
        AsciiWidths& ascii;
        QHash<QString, double> advances; // texts other than plain ASCII
        QHash<QString, double> words;    // the same
        QHash<QPair<QString, double>, QStringList> wraps;
    };

    Style& of(TextStyle style)
    {
        const QPair<double, bool> key(style.size, style.bold);
        auto it = m_styles.find(key);
        if (it == m_styles.end())
            it = m_styles.insert(key, std::make_shared<Style>(style));
        return **it;
    }

    // QFontMetricsF::horizontalAdvance.
    static double advance(Style& s, QStringView text)
    {
        double w = 0;
        if (s.ascii.measure(text, &w))
            return w;
        const QString key = text.toString();
        auto it = s.advances.constFind(key);
        if (it == s.advances.constEnd())
            it = s.advances.insert(key, s.metrics.horizontalAdvance(key));
        return *it;
    }
    // textWidth.
    static double width(Style& s, const QString& text)
    {
        if (text.indexOf(QLatin1Char('\n')) < 0)
            return advance(s, QStringView(text).trimmed());
        double w = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            w = std::max(w, advance(s, QStringView(line).trimmed()));
        return w;
    }
    // widestWord.
    static double widestWord(Style& s, const QString& text)
    {
        if (AsciiWidths::covers(text)) {
            // The only blank of the texts measured from the table is the space itself.
            double w = 0;
            qsizetype start = 0;
            for (qsizetype i = 0; i <= text.size(); ++i)
                if (i == text.size() || text[i] == QLatin1Char(' ')) {
                    if (i > start)
                        w = std::max(w, s.ascii.of(QStringView(text).sliced(start, i - start)));
                    start = i + 1;
                }
            return w;
        }
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        auto it = s.words.constFind(text);
        if (it == s.words.constEnd()) {
            double w = 0;
            for (const QString& word : text.split(spaces, Qt::SkipEmptyParts))
                w = std::max(w, advance(s, word));
            it = s.words.insert(text, w);
        }
        return *it;
    }
    // width and widestWord of a text of one line that neither starts nor ends with a blank, in one
    // walk over it: false for any other text.
    static bool widthAndWidestWord(Style& s, QStringView text, double* width, double* widest)
    {
        if (text.isEmpty() || text.front() == u' ' || text.back() == u' ')
            return false;
        return s.ascii.measureWords(text, width, widest);
    }
    // wrapped.
    static const QStringList& wrapped(Style& s, const QString& text, double width)
    {
        const QPair<QString, double> key(text, width);
        auto it = s.wraps.constFind(key);
        if (it == s.wraps.constEnd()) {
            QStringList lines;
            if (!breakAtSpaces(s.ascii, text, width, &lines))
                lines = wrappedIn(text, s.font, width);
            it = s.wraps.insert(key, lines);
        }
        return *it;
    }
    // wrapped(s, text, width).size(), without keeping the lines where they are found from the widths.
    static int lineCount(Style& s, const QString& text, double width)
    {
        int count = 0;
        if (breakAtSpacesInto(s.ascii, text, width, [&count](QStringView) { ++count; }))
            return count;
        return int(wrapped(s, text, width).size());
    }
    // isFigure.
    bool figure(const QString& text)
    {
        // Every figure holds a digit; one made of digits and the marks between them is one. None holds
        // more than eleven letters (a month's name and "PM"): an address with its house number is no
        // figure.
        const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        bool digit = false;
        bool plain = !text.isEmpty() && isDigit(text[0].unicode());
        int letters = 0;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (isDigit(c)) {
                digit = true;
            } else if (c != u',' && c != u'.' && c != u'/' && c != u':' && c != u'-') {
                plain = false;
                letters += (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ? 1 : 0;
            }
        }
        if (!digit || plain)
            return digit;
        if (letters > 11)
            return false;
        if (dateAndTime(text))
            return true;
        auto it = m_figures.constFind(text);
        if (it == m_figures.constEnd())
            it = m_figures.insert(text, isFigure(text));
        return *it;
    }

private:
    // A date and a time as a list prints them ("12/12/2026 08:00 AM", "2026-12-12 20:00"): a run of
    // digits and the marks between them, another after one blank, and "AM" or "PM" after a blank or
    // none; each such text is a figure (isFigure's pattern takes it), known without the pattern.
    static bool dateAndTime(const QString& text)
    {
        const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        const auto isMark = [](char16_t c) { return c == u',' || c == u'.' || c == u'/' || c == u':' || c == u'-'; };
        const qsizetype n = text.size();
        qsizetype i = 0;
        // A run: a digit, then digits and marks.
        const auto run = [&] {
            if (i >= n || !isDigit(text[i].unicode()))
                return false;
            while (i < n && (isDigit(text[i].unicode()) || isMark(text[i].unicode())))
                ++i;
            return true;
        };
        if (!run())
            return false;
        if (i + 1 < n && text[i] == u' ' && isDigit(text[i + 1].unicode())) {
            ++i;
            run();
        }
        if (i < n && text[i] == u' ')
            ++i;
        if (i == n)
            return text.back() != u' ';
        return n - i == 2 && (text[i] == u'A' || text[i] == u'a' || text[i] == u'P' || text[i] == u'p') &&
               (text[i + 1] == u'M' || text[i + 1] == u'm');
    }

    QHash<QPair<double, bool>, std::shared_ptr<Style>> m_styles;
    QHash<QString, bool> m_figures;
};

// What was found of the texts of one table column, by text: a column names its doctors, services,
// codes and plans over and over, and each text is measured once. A column whose texts hardly repeat
// (numbers, names, addresses) soon stops keeping them: looking them up would cost more than
// measuring them again.
template <typename Found>
class RepeatedTexts {
public:
    std::optional<Found> find(const QString& text)
    {
        if (!m_on)
            return std::nullopt;
        ++m_asked;
        // The same text as the last one asked for (one text a source gave every row): no look-up.
        if (m_last && text.constData() == m_lastData && text.size() == m_lastSize) {
            ++m_found;
            return m_last;
        }
        const auto it = m_known.constFind(text);
        if (it == m_known.cend())
            return std::nullopt;
        ++m_found;
        remember(text, *it);
        return *it;
    }
    void keep(const QString& text, const Found& found)
    {
        if (!m_on)
            return;
        if (m_asked >= kTrial && m_found * 4 < m_asked) {
            m_on = false;
            m_known.clear();
            m_last.reset();
            return;
        }
        m_known.insert(text, found);
        remember(text, found);
    }

private:
    static constexpr int kTrial = 64; // texts asked for before a column is judged
    void remember(const QString& text, const Found& found)
    {
        m_lastData = text.constData();
        m_lastSize = text.size();
        m_last = found;
    }
    bool m_on = true;
    int m_asked = 0;
    int m_found = 0;
    QHash<QString, Found> m_known;
    const QChar* m_lastData = nullptr;
    qsizetype m_lastSize = 0;
    std::optional<Found> m_last;
};

// Asks the processor for the texts of the table lines after line i while line i is measured: a long
// table's texts lie all over the memory, and each is read once per measuring.
void fetchAhead(const QVector<TableLine>& lines, int i)
{
#if defined(__GNUC__)
    if (i + 2 < lines.size())
        __builtin_prefetch(lines[i + 2].cells.constData());
    if (i + 1 < lines.size())
        for (const QString& cell : lines[i + 1].cells)
            __builtin_prefetch(cell.constData());
#else
    Q_UNUSED(lines)
    Q_UNUSED(i)
#endif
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
    // Cells: the cells of a table's lines first..end, the first standing at rect's top; their texts
    // are made when the page is drawn or read.
    enum Kind : quint8 { Text, Rule, Barcode, Picture, Cells };
    Kind kind = Text;
    QRectF rect;
    QString text;          // Text: as drawn (one line of it, wrapped to fit rect)
    TextStyle font;         // Text
    Qt::Alignment align;   // Text: horizontal alignment within rect
    int shape = -1;        // Barcode: index into the barcodes; Picture: into the pictures; Cells: the table
    int first = 0;         // Cells
    int end = 0;           // Cells
    Origin source;         // Text: what of the document it shows
};

// A column of a table's layout line, in points.
struct TableColumn {
    double x, w;
    Qt::Alignment align;
};

// What a table's cells need to be drawn, kept from its layout.
struct TablePlan {
    int block = 0;
    QVector<QVector<TableColumn>> columns; // per layout line
    TextStyle body;
    TextStyle bold;
    double rowH = 0;
    QVector<double> heights;               // per table line
    // Whether a cell is drawn as the lines of its text wrapped in its width (else as one line of its
    // text), by its place in the table: line i's cell c at firstCell[i] + c. Its lines are made when
    // it is drawn.
    QVector<qsizetype> firstCell;
    std::vector<char> wraps;
};

// A page's own items: its run of the body's (the body is laid out page after page), then its footer.
struct Page {
    qsizetype first = 0;
    qsizetype end = 0;
    QVector<Item> footer;
};

} // namespace pagemodel
} // namespace report

// Moved in memory as they are: a page holds thousands.
Q_DECLARE_TYPEINFO(report::pagemodel::Item, Q_RELOCATABLE_TYPE);

namespace report {
namespace pagemodel {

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
    QVector<Item> header; // the standard header, drawn first on every page
    QVector<Item> body;   // every page's body, in page order
    QVector<Page> pages;
    QVector<int> blockPage;          // the page each block starts on
    QVector<QVector<int>> linePage;  // Table blocks: the page of each line
    QVector<BarcodeShape> barcodes;
    QVector<QImage> pictures;
    std::vector<TablePlan> tables;
    // The layout's measures, kept for the lines of wrapped cells made as their pages are drawn or read.
    mutable Measures measures;

    void layout();
    // Every item of a page in drawing order: the header's, then the page's own, a run of cells as
    // the texts of its cells.
    template <typename F>
    void forEachItem(int page, F f) const
    {
        for (const Item& item : header)
            f(item);
        const Page& p = pages[page];
        for (qsizetype i = p.first; i < p.end; ++i) {
            if (body[i].kind == Item::Cells)
                forEachCell(body[i], f);
            else
                f(body[i]);
        }
        for (const Item& item : p.footer)
            f(item);
    }
    template <typename F>
    void forEachCell(const Item& run, F f) const;
};

// The width a cell prints in: its column's; a total line's left-aligned label ("Total Self-Pay") runs
// on over the empty columns after it, up to the first figure.
double cellWidth(const TableLine& l, const QVector<TableColumn>& cols, int c)
{
    double w = cols[c].w;
    if (l.kind == TableLine::Total && (cols[c].align & Qt::AlignLeft)) {
        const int n = std::min(int(cols.size()), int(l.cells.size()));
        for (int next = c + 1; next < n && l.cells[next].isEmpty(); ++next)
            w = cols[next].x + cols[next].w - cols[c].x;
    }
    return w;
}

template <typename F>
void Model::forEachCell(const Item& run, F f) const
{
    const TablePlan& plan = tables[run.shape];
    const QVector<TableLine>& lines = doc.blocks[plan.block].lines;
    double top = run.rect.top();
    for (int k = run.first; k < run.end; ++k) {
        const TableLine& l = lines[k];
        const QVector<TableColumn>& cols = plan.columns[l.kind == TableLine::Total ? 0 : l.printLine];
        const TextStyle font = l.bold || l.kind == TableLine::Total ? plan.bold : plan.body;
        const int n = std::min(int(cols.size()), int(l.cells.size()));
        for (int c = 0; c < n; ++c) {
            const double x = cols[c].x + kCellPad;
            const double w = cellWidth(l, cols, c) - 2 * kCellPad;
            const Origin origin{DrawnText::Cell, plan.block, k, c};
            if (!plan.wraps[size_t(plan.firstCell[k] + c)]) {
                if (!l.cells[c].isEmpty())
                    f(textItem(QRectF(x, top, w, plan.rowH), l.cells[c], font, cols[c].align, origin));
                continue;
            }
            double y = top;
            for (const QString& line : Measures::wrapped(measures.of(font), l.cells[c], w)) {
                if (!line.isEmpty())
                    f(textItem(QRectF(x, y, w, plan.rowH), line, font, cols[c].align, origin));
                y += plan.rowH;
            }
        }
        top += plan.heights[k];
    }
}

// Lays the body out page after page; the standard header and footer are added to every page at the
// end, when the number of pages is known.
class Layouter {
public:
    Layouter(Model& out, double left, double width, double top, double bottom)
        : m_out(out), m_left(left), m_width(width), m_top(top), m_bottom(bottom), m_measures(out.measures)
    {
        m_out.pages.append(Page{m_out.body.size(), m_out.body.size(), {}});
        m_y = m_top;
        const QVector<Block>& blocks = m_out.doc.blocks;
        for (int i = 0; i < blocks.size(); ++i) {
            const int first = blocks[i].columnsOf;
            if (blocks[i].kind != Block::Table || first < 0 || first >= blocks.size() ||
                blocks[first].kind != Block::Table)
                continue;
            QVector<int>& sharing = m_sharing[first];
            if (sharing.isEmpty())
                sharing << first;
            sharing << i;
        }
    }

    void block(int index);

private:
    int page() const { return int(m_out.pages.size()) - 1; }
    bool pageEmpty() const { return m_y <= m_top + 0.001; }
    bool fits(double height) const { return m_y + height <= m_bottom + 0.001; }
    double available() const { return m_bottom - m_top; }
    void newPage()
    {
        m_out.pages.append(Page{m_out.body.size(), m_out.body.size(), {}});
        m_y = m_top;
    }
    void add(Item&& item)
    {
        m_out.body.append(std::move(item));
        m_out.pages.last().end = m_out.body.size();
    }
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
    Measures& m_measures;
    // The tables that share their columns (Block::columnsOf), by the first of them.
    QHash<int, QVector<int>> m_sharing;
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
// too long for their column are broken, and past that any word. Tables that share their columns
// (Block::columnsOf) are measured together, every line of each, and so come to the same type size
// and the same columns.
void Layouter::table(int index)
{
    const Block& b = m_out.doc.blocks[index];
    const QVector<TableLine>& lines = b.lines;
    QVector<int> sharing = m_sharing.value(b.columnsOf >= 0 ? b.columnsOf : index);
    sharing.removeOne(index);

    using Column = TableColumn;
    // Every cell by its place in the table, line after line.
    QVector<qsizetype> firstCell(lines.size() + 1, 0);
    for (int i = 0; i < lines.size(); ++i)
        firstCell[i + 1] = firstCell[i] + lines[i].cells.size();
    // Which cells are figures, known once: found as each is first measured, while its text is at hand
    // (a long table's texts are far more than the processor's caches hold).
    constexpr char kNotYetKnown = -1;
    std::vector<char> figure(size_t(firstCell.last()), kNotYetKnown);
    // The width of each cell's text at the size last measured, where it was measured whole on one
    // line (NaN where not): the width the cell is then set in decides whether it wraps.
    std::vector<double> measuredWidth(size_t(firstCell.last()), std::nan(""));
    // What the columns of each layout line need at a type size: their widest figure, widest word
    // (which may not be broken) and widest text; measured once per size.
    struct Needs {
        QVector<double> figures, words, natural;
    };
    QVector<Needs> needs;
    double measuredSize = -1;
    // What one cell's text gives the needs of its column at a size, as measureAt finds it.
    struct CellMeasure {
        double measured; // measuredWidth
        double figure;   // its width, for a figure
        double word;     // its widest word and whole width, for another text
        double natural;
        bool isFigure;
    };
    auto measureAt = [&](double size) {
        if (size == measuredSize)
            return;
        measuredSize = size;
        Measures::Style& plainMeasures = m_measures.of(TextStyle{size, false});
        Measures::Style& strongMeasures = m_measures.of(TextStyle{size, true});
        needs = QVector<Needs>(b.layout.size());
        // The body's detail cells of each layout line and column, by text.
        QVector<QVector<RepeatedTexts<CellMeasure>>> repeated(b.layout.size());
        for (int l = 0; l < b.layout.size(); ++l) {
            const int n = int(b.layout[l].size());
            needs[l] = Needs{QVector<double>(n, 0), QVector<double>(n, 0), QVector<double>(n, 0)};
            repeated[l].resize(n);
        }
        // What a line's cells need of their columns; measured and isFigure (by column) keep, for a
        // line of this table, what its cells were found to be.
        const auto measureLine = [&](const TableLine& line, double* measuredOf, char* figureOf) {
            const bool total = line.kind == TableLine::Total;
            const int l = total ? 0 : line.printLine;
            if (!(line.kind == TableLine::Detail || total) || l < 0 || l >= needs.size())
                return;
            Needs& need = needs[l];
            double* const figures = need.figures.data();
            double* const words = need.words.data();
            double* const natural = need.natural.data();
            Measures::Style& font = line.bold || total ? strongMeasures : plainMeasures;
            const int n = std::min(int(need.figures.size()), int(line.cells.size()));
            const bool body = &font == &plainMeasures;
            for (int c = 0; c < n; ++c) {
                const QString& cell = line.cells[c];
                if (cell.isEmpty())
                    continue;
                double& measured = measuredOf[c];
                char& isFigure = figureOf[c];
                std::optional<CellMeasure> known = body ? repeated[l][c].find(cell) : std::nullopt;
                if (!known) {
                    CellMeasure m{};
                    double whole = 0;
                    double widest = 0;
                    const bool plain = Measures::widthAndWidestWord(font, cell, &whole, &widest);
                    m.measured = plain ? whole : std::nan("");
                    m.isFigure = isFigure == kNotYetKnown ? m_measures.figure(cell) : isFigure == 1;
                    if (m.isFigure) {
                        m.figure = plain ? whole : Measures::width(font, cell);
                    } else {
                        m.word = plain ? widest : Measures::widestWord(font, cell);
                        m.natural = plain ? whole : Measures::width(font, cell);
                    }
                    if (body)
                        repeated[l][c].keep(cell, m);
                    known = m;
                }
                measured = known->measured;
                isFigure = known->isFigure ? 1 : 0;
                if (known->isFigure) {
                    figures[c] = std::max(figures[c], known->figure);
                } else {
                    words[c] = std::max(words[c], known->word);
                    // A total's label runs on over the empty columns after it: it asks no room.
                    if (!total)
                        natural[c] = std::max(natural[c], known->natural);
                }
            }
        };
        for (int i = 0; i < lines.size(); ++i) {
            if (i % kLinesBetweenChecks == kLinesBetweenChecks - 1)
                checkProgress();
            fetchAhead(lines, i);
            measureLine(lines[i], measuredWidth.data() + firstCell[i], figure.data() + firstCell[i]);
        }
        // The tables this one shares its columns with: their cells need room in the same columns.
        for (const int other : sharing) {
            for (const TableLine& line : m_out.doc.blocks[other].lines) {
                std::vector<double> measured(size_t(line.cells.size()));
                std::vector<char> isFigure(size_t(line.cells.size()), kNotYetKnown);
                measureLine(line, measured.data(), isFigure.data());
            }
        }
    };
    // What may be broken inside a word when the columns do not fit: nothing, a heading's words (a
    // grid's "ReservationStatus"), or any word.
    enum class Breaking { Nothing, Headings, Anything };
    // The width of every layout line's columns at a type size; false when the figures and the words
    // that may not be broken do not fit side by side.
    auto fitAt = [&](double size, Breaking breaking, QVector<QVector<Column>>& columns) {
        const TextStyle plain{size, false};
        const TextStyle strong{size, true};
        Measures::Style& plainMeasures = m_measures.of(plain);
        Measures::Style& strongMeasures = m_measures.of(strong);
        measureAt(size);
        bool fitsAll = true;
        columns.clear();
        for (int l = 0; l < b.layout.size(); ++l) {
            const QVector<ColumnLayout>& layout = b.layout[l];
            const int n = int(layout.size());
            const QVector<double>& figures = needs[l].figures;
            const QVector<double>& words = needs[l].words;
            const QVector<double>& natural = needs[l].natural;
            QVector<double> headingWords(n, 0), weight(n, 0);
            for (int c = 0; c < n; ++c) {
                weight[c] = std::max(layout[c].width, 0.01);
                headingWords[c] = Measures::widestWord(strongMeasures, layout[c].heading);
            }
            // A point to spare in each: the line breaker measures a little wider than the metrics.
            const double pad = 2 * kCellPad + 1;
            const double shortest = Measures::advance(plainMeasures, QStringLiteral("MMM"));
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
    bool fitsWhole = false;
    while (!(fitsWhole = fitAt(size, Breaking::Nothing, columns)) && size > least + 0.001)
        size = std::max(least, size - 1);
    if (!fitsWhole && !fitAt(size, Breaking::Headings, columns))
        fitAt(size, Breaking::Anything, columns);

    const TextStyle body{size, false};
    const TextStyle bold{size, true};
    const double rowH = std::max(lineHeight(body), lineHeight(bold)) + 1;

    // Whether a text prints as one line of itself in its width.
    auto onOneLine = [&](const QString& text, Measures::Style& font, double w) {
        return text.indexOf(QLatin1Char('\n')) < 0 && Measures::advance(font, text) <= w;
    };
    // A text in its width: one line when it fits, else its wrapped lines.
    auto fitted = [&](const QString& text, TextStyle font, double w) {
        Measures::Style& measures = m_measures.of(font);
        if (onOneLine(text, measures, w))
            return QStringList{text};
        return Measures::wrapped(measures, text, w);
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

    // Every line's height, measured once. A cell drawn as one line of its text needs nothing more; the
    // lines of the others are kept, and the lines of a spanning text.
    const int planIndex = int(m_out.tables.size());
    m_out.tables.push_back(TablePlan{index, columns, body, bold, rowH, QVector<double>(lines.size()), firstCell,
                                     std::vector<char>(size_t(firstCell.last()), 0)});
    TablePlan& plan = m_out.tables.back();
    QVector<double>& heights = plan.heights;
    QHash<int, QStringList> spanning;
    Measures::Style& bodyMeasures = m_measures.of(body);
    Measures::Style& boldMeasures = m_measures.of(bold);
    // The lines a wrapped detail cell takes, by text, for each layout line and column (whose width is
    // the same on every line).
    QVector<QVector<RepeatedTexts<int>>> wrappedLines(columns.size());
    for (int l = 0; l < columns.size(); ++l)
        wrappedLines[l].resize(columns[l].size());
    for (int i = 0; i < lines.size(); ++i) {
        if (i % kLinesBetweenChecks == kLinesBetweenChecks - 1)
            checkProgress();
        const TableLine& l = lines[i];
        int most = 1;
        switch (l.kind) {
        case TableLine::Detail:
        case TableLine::Total: {
            const int layoutLine = l.kind == TableLine::Total ? 0 : l.printLine;
            if (layoutLine >= columns.size())
                break;
            const QVector<Column>& cols = columns[layoutLine];
            Measures::Style& font = l.bold || l.kind == TableLine::Total ? boldMeasures : bodyMeasures;
            const bool detail = l.kind == TableLine::Detail && &font == &bodyMeasures;
            for (int c = 0; c < std::min(int(cols.size()), int(l.cells.size())); ++c) {
                const double w = cellWidth(l, cols, c) - 2 * kCellPad;
                const double measured = measuredWidth[size_t(firstCell[i] + c)];
                if (std::isnan(measured) ? onOneLine(l.cells[c], font, w) : measured <= w)
                    continue;
                plan.wraps[size_t(firstCell[i] + c)] = 1;
                std::optional<int> count = detail ? wrappedLines[layoutLine][c].find(l.cells[c]) : std::nullopt;
                if (!count) {
                    count = Measures::lineCount(font, l.cells[c], w);
                    if (detail)
                        wrappedLines[layoutLine][c].keep(l.cells[c], *count);
                }
                most = std::max(most, *count);
            }
            break;
        }
        case TableLine::GroupHeader:
        case TableLine::GroupFooter:
        case TableLine::Note: {
            const QStringList& wrapped = Measures::wrapped(m_measures.of(TextStyle{size, l.bold}), l.text,
                                                           m_width - kLevelIndent * l.level - 2 * kCellPad);
            spanning.insert(i, wrapped);
            most = int(wrapped.size());
            break;
        }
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

    int nextCheck = kLinesBetweenChecks;
    for (int i = 0; i < lines.size();) {
        if (i >= nextCheck) {
            checkProgress();
            nextCheck = i + kLinesBetweenChecks;
        }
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
                    // The line joins the run of cells just before it on this page, or starts one.
                    const qsizetype last = m_out.body.size() - 1;
                    Item* run = last >= m_out.pages.last().first ? &m_out.body[last] : nullptr;
                    if (run && run->kind == Item::Cells && run->shape == planIndex && run->end == k) {
                        run->end = k + 1;
                    } else {
                        Item cells;
                        cells.kind = Item::Cells;
                        cells.rect = QRectF(m_left, m_y, m_width, 0);
                        cells.shape = planIndex;
                        cells.first = k;
                        cells.end = k + 1;
                        add(std::move(cells));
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
                const QStringList& text = spanning[k];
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

// Label and value pairs, fieldColumns pairs to a row, kept on one page with the block's heading (see
// below); a row never splits over two pages.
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

    // Each row's labels and values as wrapped, and its height.
    struct FieldRow {
        QVector<QStringList> labels;
        QVector<QStringList> values;
        QVector<int> ofField;
        double height = 0;
    };
    const int rows = (int(b.fields.size()) + perRow - 1) / perRow;
    QVector<FieldRow> laid(rows);
    double rowsH = 0;
    for (int r = 0; r < rows; ++r) {
        FieldRow& row = laid[r];
        int most = 1;
        for (int c = 0; c < perRow; ++c) {
            const int f = r * perRow + c;
            if (f >= b.fields.size())
                break;
            row.ofField << f;
            row.labels << wrapped(b.fields[f].first, labelFont, labelW - 2 * kCellPad);
            row.values << wrapped(b.fields[f].second, valueFont, valueW - 2 * kCellPad);
            most = std::max({most, int(row.labels.last().size()), int(row.values.last().size())});
        }
        row.height = most * rowH;
        rowsH += row.height;
    }
    // The block is read as one: its heading and every row go on one page, to the next page whole when
    // they do not fit under what stands on this one. Only a block longer than a page runs over, its
    // heading printed again on top of each page it runs onto, so no value stands without it.
    const double whole = headingHeight(b) + rowsH;
    const bool runsOver = whole > available() + 0.001;
    for (int r = 0; r < rows; ++r) {
        const FieldRow& row = laid[r];
        const double h = row.height;
        if (r == 0) {
            start(runsOver ? h + headingHeight(b) : whole);
            heading(b);
        } else if (!fits(h)) {
            newPage();
            heading(b);
        }
        for (int c = 0; c < row.labels.size(); ++c) {
            const double x = m_left + c * colW;
            double y = m_y;
            for (const QString& line : row.labels[c]) {
                if (!line.isEmpty())
                    add(textItem(QRectF(x + kCellPad, y, labelW - 2 * kCellPad, rowH), line, labelFont, Qt::AlignLeft,
                                 Origin{DrawnText::FieldLabel, m_block, row.ofField[c]}));
                y += rowH;
            }
            y = m_y;
            for (const QString& line : row.values[c]) {
                if (!line.isEmpty())
                    add(textItem(QRectF(x + labelW + kCellPad, y, valueW - 2 * kCellPad, rowH), line, valueFont,
                                 Qt::AlignLeft, Origin{DrawnText::FieldValue, m_block, row.ofField[c]}));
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
        add(std::move(item));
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
    add(std::move(item));
    m_y += size.height();
}

void Model::layout()
{
    pageSize = doc.page.pageIn() * 72.0;
    const double margin = std::max(0.0, doc.page.marginIn) * 72.0;
    const double left = margin;
    const double width = std::max(pageSize.width() - 2 * margin, 72.0);

    // The header's and footer's texts wrapped as the line breaker wraps them: the page number's is
    // wrapped for every page.
    const auto wrapped = [this](const QString& text, TextStyle font, double width) {
        return Measures::wrapped(measures.of(font), text, width);
    };

    // The standard header: the same items at the top of every page.
    header.clear();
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
    for (int b = 0; b < doc.blocks.size(); ++b) {
        checkProgress();
        layouter.block(b);
    }

    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        QVector<Item>& items = pages[p].footer;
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
    }
}

} // namespace pagemodel

using namespace pagemodel;

struct PageRenderer::Impl : Model { };

namespace {
// Qt's PDF engine (behind QPdfWriter and a printer's PDF) takes two 10 MB buffers for every page it
// finishes, and a long report's layout grows its lists of items and cells to as much. glibc maps each
// afresh and gives it back at once, and the kernel clears the memory every time: that took more than
// drawing the page. Buffers this size are kept in the heap instead, and the heap is not trimmed below
// them, so every page and every layout reuses the same memory.
void keepPageBuffers()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}
} // namespace

PageRenderer::PageRenderer(const Document& doc) : d(std::make_unique<Impl>())
{
    keepPageBuffers();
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
    // The same font object for every text of a style: the painter finds the font it was given last
    // at once, where a font made afresh is looked up among the installed ones for every text.
    std::optional<TextStyle> current;
    d->forEachItem(page, [&](const Item& item) {
        switch (item.kind) {
        case Item::Text:
            painter.setPen(Qt::black);
            if (!current || current->size != item.font.size || current->bold != item.font.bold) {
                painter.setFont(paintFontOf(item.font, item.font.size * 72.0 / dpi));
                current = item.font;
            }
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
        case Item::Cells: // given as its texts
            break;
        }
    });
    painter.restore();
}

QVector<DrawnText> PageRenderer::drawnTexts(int page) const
{
    QVector<DrawnText> out;
    if (page < 0 || page >= d->pages.size())
        return out;
    d->forEachItem(page, [&](const Item& item) {
        if (item.kind != Item::Text)
            return;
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
    });
    return out;
}

QStringList PageRenderer::pageTexts(int page) const
{
    QStringList texts;
    if (page < 0 || page >= d->pages.size())
        return texts;
    d->forEachItem(page, [&](const Item& item) {
        if (item.kind == Item::Text)
            texts << item.text;
    });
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

double layoutWidth(const QString& text, double pointSize, bool bold)
{
    Measures measures;
    return Measures::advance(measures.of(TextStyle{pointSize, bold}), text);
}

QFont layoutFont(double pointSize, bool bold)
{
    return fontOf(TextStyle{pointSize, bold}, pointSize);
}

void warmUpRenderer()
{
    // A table in the body's sizes and weights, under the standard header and footer, painted at the
    // screen's scale.
    Document doc;
    doc.hospitalName = QStringLiteral("HOSPITAL");
    doc.title = QStringLiteral("REPORT");
    doc.printedBy = QStringLiteral("CLERK");
    doc.printedAt = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    Block table;
    table.layout = {{ColumnLayout{QStringLiteral("Name"), 2}, ColumnLayout{QStringLiteral("Date"), 1}}};
    for (const bool bold : {false, true}) {
        TableLine line;
        line.bold = bold;
        line.cells = {QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("01/01/2026 08:00 AM")};
        table.lines << line;
    }
    doc.blocks << table;
    const PageRenderer pages(doc);
    const QSizeF size = pages.pageSizePoints() * (96.0 / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    pages.paintPage(painter, 0, QRectF(QPointF(0, 0), size));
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
    keepPageBuffers();
    const PageRenderer renderer(doc);
    return renderToDevice(renderer, device, error);
}

bool renderToDevice(const PageRenderer& renderer, QPagedPaintDevice& device, QString* error)
{
    keepPageBuffers();
    const PageSetup& setup = renderer.document().page;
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
        checkProgress();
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

namespace {

bool pathRefused(const QString& path, QString* error)
{
    if (const ExportFault fault = exportPathFault(path); fault != ExportFault::None) {
        if (error)
            *error = exportErrorText(fault, path);
        return true;
    }
    return false;
}

} // namespace

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    if (pathRefused(path, error))
        return false;
    const PageRenderer pages(doc);
    return writePdf(pages, path, error);
}

bool writePdf(const PageRenderer& pages, const QString& path, QString* error)
{
    if (pathRefused(path, error))
        return false;
    ReplacingFile file(path);
    {
        QPdfWriter writer(file.tempPath());
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Quorvande"));
        writer.setTitle(pages.document().title);
        QString why;
        if (!renderToDevice(pages, writer, &why)) {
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
