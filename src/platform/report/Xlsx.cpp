#include "platform/report/Xlsx.h"

#include "platform/report/ExportFile.h"
#include "platform/report/Template.h"

#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QVector>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace report {

namespace {

// Excel's own limit on a cell's text.
constexpr int kMaxCellText = 32767;
// Column widths in characters: wide enough for a short code, never wider than a screen.
constexpr int kNarrowest = 8;
constexpr int kWidest = 60;

// The Excel number format that shows a value as the report printed it: as many decimals as the
// printed text has, thousands separators unless the text was printed without them, a printed "%"
// kept as a literal sign (the value is the percentage itself).
QString numberFormatFor(const QString& printed, double value)
{
    const QString t = printed.trimmed();
    const bool percent = t.endsWith(QLatin1Char('%'));
    const QString digits = percent ? t.chopped(1).trimmed() : t;
    const int dot = digits.lastIndexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(digits.size() - dot - 1);
    const bool thousands = digits.contains(QLatin1Char(',')) || std::fabs(value) < 1000 || digits.isEmpty();
    QString format = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (percent)
        format += QStringLiteral("\"%\"");
    return format;
}

// The Excel formats of the report's dates and times, as the pages print them (MM/dd/yyyy, hh:mm AP).
const QString kDateFormat = QStringLiteral("mm/dd/yyyy");
const QString kDateTimeFormat = QStringLiteral("mm/dd/yyyy hh:mm AM/PM");
const QString kTimeFormat = QStringLiteral("hh:mm AM/PM");

bool isDateType(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

// What the page prints after a date (an expired day's " *"), as a literal of the cell's number format
// so that the sheet shows it too; empty when the printed text is the date alone.
QString markAfter(const QString& printed, const QVariant& value)
{
    const Format kind = value.typeId() == QMetaType::QDate       ? Format::Date
                        : value.typeId() == QMetaType::QDateTime ? Format::DateTime
                                                                 : Format::Time;
    const QString own = formatValue(value, kind);
    const QString text = printed.trimmed();
    if (own.isEmpty() || text.size() <= own.size() || !text.startsWith(own))
        return {};
    QString mark = text.mid(own.size());
    mark.replace(QLatin1Char('"'), QStringLiteral("\"\\\"\""));
    return QLatin1Char('"') + mark + QLatin1Char('"');
}

// A header line that is a whole day as the reports print it ("11/20/2026"), else null.
QVariant headerDay(const QString& line)
{
    const QDate d = QDate::fromString(line.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

// A sheet name Excel accepts: the report file's name without ".rpt", without the characters a sheet
// name may not hold, at most 31 characters; empty gives Excel's default name.
QByteArray sheetNameFor(const Document& doc)
{
    QString name = QFileInfo(doc.reportName).completeBaseName();
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    name.removeIf([](QChar c) { return forbidden.contains(c); });
    name = name.left(31);
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.trimmed().toUtf8();
}

// Writes the rows of one sheet, one after another, and remembers how wide each column's texts are.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) { }

    void text(int col, const QString& value, bool bold = false, bool measured = true)
    {
        if (value.isEmpty())
            return;
        const QByteArray utf8 = value.left(kMaxCellText).toUtf8();
        worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(col), utf8.constData(), format(bold, {}, Align::Left));
        if (measured)
            widen(col, int(value.size()));
    }

    void number(int col, double value, const QString& printed, bool bold, Align align)
    {
        worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(col), value,
                               format(bold, numberFormatFor(printed, value), align));
        widen(col, int(printed.trimmed().size()));
    }

    // A date (QDate), a date and time (QDateTime) or a time of day (QTime) as Excel's date cell.
    void date(int col, const QVariant& value, const QString& printed, bool bold, Align align)
    {
        lxw_datetime when{};
        QString numberFormat = kTimeFormat;
        if (value.typeId() != QMetaType::QTime) {
            const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
            when.year = d.year();
            when.month = d.month();
            when.day = d.day();
            numberFormat = value.typeId() == QMetaType::QDate ? kDateFormat : kDateTimeFormat;
        }
        numberFormat += markAfter(printed, value);
        if (value.typeId() != QMetaType::QDate) {
            const QTime t = value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
            when.hour = t.hour();
            when.min = t.minute();
            when.sec = t.second();
        }
        worksheet_write_datetime(m_sheet, lxw_row_t(m_row), lxw_col_t(col), &when, format(bold, numberFormat, align));
        widen(col, int(printed.trimmed().size()));
    }

    void cell(int col, const QString& printed, const QVariant& value, bool bold, Align align)
    {
        if (isNumberType(value) && std::isfinite(value.toDouble()))
            number(col, value.toDouble(), printed, bold, align);
        else if (isDateType(value) && value.isValid() && !value.isNull() && isExcelDate(value))
            date(col, value, printed, bold, align);
        else if (!printed.isEmpty()) {
            const QByteArray utf8 = printed.left(kMaxCellText).toUtf8();
            worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(col), utf8.constData(), format(bold, {}, align));
            widen(col, int(printed.size()));
        }
    }

    void nextRow() { ++m_row; }
    void skipRow()
    {
        if (m_row > 0)
            ++m_row;
    }

    void setWidths()
    {
        for (int c = 0; c < m_widths.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                 double(std::clamp(m_widths[c] + 2, kNarrowest, kWidest)), nullptr);
    }

private:
    // Excel counts days from 1900: an earlier day (or an invalid one) stays the text printed.
    static bool isExcelDate(const QVariant& value)
    {
        if (value.typeId() == QMetaType::QTime)
            return value.toTime().isValid();
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        return d.isValid() && d.year() >= 1900 && d.year() <= 9999;
    }

    void widen(int col, int chars)
    {
        if (col >= m_widths.size())
            m_widths.resize(col + 1, 0);
        m_widths[col] = std::max(m_widths[col], chars);
    }

    lxw_format* format(bool bold, const QString& numberFormat, Align align)
    {
        if (!bold && numberFormat.isEmpty() && align == Align::Left)
            return nullptr;
        const QString key = QStringLiteral("%1|%2|%3").arg(int(bold)).arg(int(align)).arg(numberFormat);
        if (lxw_format* known = m_formats.value(key))
            return known;
        lxw_format* f = workbook_add_format(m_book);
        if (bold)
            format_set_bold(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (align == Align::Center)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (align == Align::Right)
            format_set_align(f, LXW_ALIGN_RIGHT);
        m_formats.insert(key, f);
        return f;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    int m_row = 0;
    QVector<int> m_widths;
    QHash<QString, lxw_format*> m_formats;
};

void writeTable(SheetWriter& out, const Block& b)
{
    for (const QVector<ColumnLayout>& line : b.layout) {
        for (int c = 0; c < line.size(); ++c)
            out.text(c, line[c].heading, true);
        out.nextRow();
    }
    const QVector<ColumnLayout> none;
    for (const TableLine& l : b.lines) {
        switch (l.kind) {
        case TableLine::Detail:
        case TableLine::Total: {
            const int layoutLine = l.kind == TableLine::Total ? 0 : l.printLine;
            const QVector<ColumnLayout>& cols = layoutLine < b.layout.size() ? b.layout[layoutLine] : none;
            const bool bold = l.bold || l.kind == TableLine::Total;
            // A cell in pieces takes as many columns as it has pieces, from its own on; a cell after
            // it stands in its own column or, when the pieces reach that far, after them.
            int next = 0;
            for (int c = 0; c < l.cells.size(); ++c) {
                const int at = std::max(c, next);
                if (c < l.cellPieces.size() && !l.cellPieces[c].isEmpty()) {
                    const QStringList& pieces = l.cellPieces[c];
                    for (int p = 0; p < pieces.size(); ++p)
                        out.cell(at + p, pieces[p], l.cellPieceValues[c].value(p), bold, Align::Left);
                    next = at + int(pieces.size());
                    continue;
                }
                if (l.cells[c].isEmpty() && !(c < l.values.size() && !l.values[c].isNull()))
                    continue;
                out.cell(at, l.cells[c], c < l.values.size() ? l.values[c] : QVariant(), bold,
                         c < cols.size() ? cols[c].align : Align::Left);
                next = at + 1;
            }
            break;
        }
        case TableLine::GroupHeader:
        case TableLine::GroupFooter:
        case TableLine::Note:
            if (!l.cells.isEmpty()) {
                // A text that holds figures or dates: its pieces side by side, each typed.
                for (int c = 0; c < l.cells.size(); ++c)
                    out.cell(c, l.cells[c], c < l.values.size() ? l.values[c] : QVariant(),
                             l.bold || l.kind == TableLine::GroupHeader, Align::Left);
                break;
            }
            // A text across the printed width: one cell, left to run over the empty ones beside it.
            out.text(0, l.text, l.bold || l.kind == TableLine::GroupHeader, false);
            break;
        }
        out.nextRow();
    }
}

void writeBlock(SheetWriter& out, const Block& b)
{
    out.skipRow();
    if (!b.heading.isEmpty()) {
        out.text(0, b.heading, true, false);
        out.nextRow();
    }
    switch (b.kind) {
    case Block::Table:
        writeTable(out, b);
        break;
    case Block::Fields:
        for (int f = 0; f < b.fields.size(); ++f) {
            out.text(0, b.fields[f].first, true);
            out.cell(1, b.fields[f].second, f < b.fieldValues.size() ? b.fieldValues[f] : QVariant(), false,
                     Align::Left);
            out.nextRow();
        }
        break;
    case Block::Text:
        for (const Paragraph& p : b.paragraphs) {
            if (p.pieces.isEmpty())
                out.text(0, p.text, p.bold, false);
            for (int c = 0; c < p.pieces.size(); ++c)
                out.cell(c, p.pieces[c], c < p.values.size() ? p.values[c] : QVariant(), p.bold, Align::Left);
            out.nextRow();
        }
        break;
    case Block::Barcode:
        out.text(0, b.barcodeData);
        out.nextRow();
        break;
    case Block::Picture:
        break;
    }
}

// Joins the lines of a stretch of a table (Block::stretchOf) to the right of those of the table as
// the sheet shows it so far: the layout's columns and each record's and total's cells after the
// stretch's lead columns. false, leaving the table as it was, when the stretch's lines are not the
// table's one for one (its lines of text aside).
bool joinStretch(Block& table, const Block& stretch)
{
    const auto cellLines = [](const Block& b) {
        QVector<int> out;
        for (int i = 0; i < b.lines.size(); ++i)
            if (b.lines[i].kind != TableLine::Note)
                out.append(i);
        return out;
    };
    const QVector<int> ours = cellLines(table);
    const QVector<int> theirs = cellLines(stretch);
    if (table.layout.size() != 1 || stretch.layout.size() != 1 || ours.size() != theirs.size())
        return false;
    for (int i = 0; i < ours.size(); ++i)
        if (table.lines[ours[i]].kind != stretch.lines[theirs[i]].kind)
            return false;
    const int lead = stretch.stretchLead;
    const int width = int(table.layout[0].size());
    table.layout[0] += stretch.layout[0].mid(lead);
    for (int i = 0; i < ours.size(); ++i) {
        TableLine& line = table.lines[ours[i]];
        const TableLine& more = stretch.lines[theirs[i]];
        if (line.kind != TableLine::Detail && line.kind != TableLine::Total)
            continue;
        // Each cell stays in its column: a line of fewer cells than columns is filled out first.
        line.cells.resize(width);
        line.values.resize(width);
        line.cells += more.cells.mid(lead);
        line.values += more.values.mid(lead);
        line.values.resize(line.cells.size());
        if (!line.cellPieces.isEmpty() || !more.cellPieces.isEmpty()) {
            line.cellPieces.resize(width);
            line.cellPieceValues.resize(width);
            line.cellPieces += more.cellPieces.mid(lead);
            line.cellPieceValues += more.cellPieceValues.mid(lead);
            line.cellPieces.resize(line.cells.size());
            line.cellPieceValues.resize(line.cells.size());
        }
    }
    // Its closing lines (a footer the last stretch prints) after the table's.
    for (const TableLine& l : stretch.lines)
        if (l.kind == TableLine::Note)
            table.lines.append(l);
    return true;
}

} // namespace

QVector<Block> sheetBlocks(const Document& doc)
{
    QVector<Block> out;
    QHash<int, int> placed; // a document block -> its place in out
    for (int i = 0; i < doc.blocks.size(); ++i) {
        const Block& b = doc.blocks[i];
        if (b.kind == Block::Table && b.stretchOf >= 0) {
            const auto joined = placed.constFind(b.stretchOf);
            if (joined != placed.constEnd() && joinStretch(out[*joined], b))
                continue;
            // Not joined: neither are the stretches after it, which would stand in its place.
            placed.remove(b.stretchOf);
        }
        placed.insert(i, int(out.size()));
        out.append(b);
    }
    return out;
}

QString xlsxFileName(const QString& chosen)
{
    return chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".xlsx");
}

QString xlsxErrorText(int lxwError, int sysErrno, const QString& path)
{
    if (lxwError == LXW_NO_ERROR)
        return {};
    if (lxwError == LXW_ERROR_MEMORY_MALLOC_FAILED)
        return exportErrorText(ExportFault::NoMemory, path);
    const ExportFault fault = faultOfErrno(sysErrno);
    if (fault != ExportFault::Failed)
        return exportErrorText(fault, path);
    QString detail = QString::fromUtf8(lxw_strerror(lxw_error(lxwError)));
    while (detail.endsWith(QLatin1Char('.')))
        detail.chop(1);
    if (sysErrno != 0)
        detail += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(sysErrno)));
    return exportErrorText(ExportFault::Failed, path, detail);
}

bool writeXlsx(const Document& doc, const QString& path, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (const ExportFault fault = exportPathFault(path); fault != ExportFault::None)
        return fail(exportErrorText(fault, path));

    ReplacingFile file(path);
    const QByteArray tempName = QFile::encodeName(file.tempPath());
    lxw_workbook* book = workbook_new(tempName.constData());
    if (!book)
        return fail(exportErrorText(ExportFault::NoMemory, path));
    const QByteArray sheetName = sheetNameFor(doc);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    if (doc.page.landscape)
        worksheet_set_landscape(sheet);

    SheetWriter out(book, sheet);
    // The standard header's lines, as the pages print them.
    const QStringList header{doc.hospitalName, doc.hospitalAddress, doc.title};
    for (int i = 0; i < header.size(); ++i) {
        if (header[i].isEmpty())
            continue;
        out.text(0, header[i], i != 1, false);
        out.nextRow();
    }
    for (const QString& line : doc.headerLines) {
        // A line that is only the report's day is that day, in the report's date format.
        if (const QVariant day = headerDay(line); !day.isNull())
            out.date(0, day, line, false, Align::Left);
        else
            out.text(0, line, false, false);
        out.nextRow();
    }
    for (const Block& b : sheetBlocks(doc))
        writeBlock(out, b);
    out.setWidths();

    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closeErrno = errno;
    if (closed != LXW_NO_ERROR) {
        // The zip writer does not always leave errno set; a folder with no room left explains it.
        const QStorageInfo storage(QFileInfo(path).absolutePath());
        if (closeErrno == 0 && closed != LXW_ERROR_MEMORY_MALLOC_FAILED && storage.isValid()
            && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < 1024 * 1024)
            return fail(exportErrorText(ExportFault::DiskFull, path));
        return fail(xlsxErrorText(closed, closeErrno, path));
    }
    return file.commit(error);
}

} // namespace report
