#pragma once
// Whether a printed document is drawn whole: every text the page renderer draws, joined over the lines
// a long value wraps onto, equals the value it shows; nothing ends in "…", nothing stands wider than
// its space or off the page, no type is smaller than 7 points, and every value of every record and
// total is drawn. Tests of printouts
// and reports call faultsOfDrawing and expect it empty; it names each fault it finds.
// Tests that use it link the report renderer (platform_report_qt).

#include "platform/report/Document.h"
#include "platform/report/qt/PageRenderer.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

namespace testsupport {

namespace drawing {

// The document's value a drawn text shows; null when the text shows none of it.
inline QString valueOf(const report::Document& doc, const report::DrawnText& t, int page, int pages)
{
    using report::DrawnText;
    const report::Block* b = t.block >= 0 && t.block < doc.blocks.size() ? &doc.blocks[t.block] : nullptr;
    switch (t.part) {
    case DrawnText::Header:
        return t.line == 0 ? doc.hospitalName
               : t.line == 1 ? doc.hospitalAddress
               : t.line == 2 ? doc.title
                             : doc.headerLines.value(t.line - 3);
    case DrawnText::Footer:
        return t.line == 0 ? QStringLiteral("Printed by: ") + doc.printedBy
               : t.line == 1
                   ? QStringLiteral("Date printed: ") + QLocale::c().toString(doc.printedAt, QStringLiteral("MM/dd/yyyy hh:mm AP"))
                   : QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages);
    case DrawnText::BlockHeading:
        return b ? b->heading : QString();
    case DrawnText::ColumnHeading:
        return b ? b->layout.value(t.line).value(t.column).heading : QString();
    case DrawnText::Cell:
        return b ? b->lines.value(t.line).cells.value(t.column) : QString();
    case DrawnText::Span:
        return b ? b->lines.value(t.line).text : QString();
    case DrawnText::FieldLabel:
        return b ? b->fields.value(t.line).first : QString();
    case DrawnText::FieldValue:
        return b ? b->fields.value(t.line).second : QString();
    case DrawnText::Paragraph:
        return b ? b->paragraphs.value(t.line).text : QString();
    case DrawnText::BarcodeText:
        return b ? b->barcodeData : QString();
    }
    return {};
}

// True when the lines, in order, make the value: each line a piece of it, a space or nothing between
// two (a line break at a space, or inside a word too long for its column).
inline bool makes(const QStringList& lines, const QString& value)
{
    const QString whole = value.simplified();
    qsizetype at = 0;
    for (const QString& drawn : lines) {
        const QString line = drawn.simplified();
        if (at < whole.size() && whole.at(at) == u' ' && at > 0)
            ++at;
        if (line.isEmpty() || whole.mid(at, line.size()) != line)
            return false;
        at += line.size();
    }
    return at == whole.size();
}

} // namespace drawing

// Every text drawn on the pages: what is wrong with it, or nothing; counts the texts checked.
inline QStringList faultsOfDrawing(const report::Document& doc, int* checked = nullptr)
{
    using report::DrawnText;
    const report::PageRenderer pages(doc);
    QStringList faults;
    // The lines of each value, in drawing order; a heading or the page's header and footer once per page.
    QMap<QString, QStringList> linesOf;
    QMap<QString, QString> valueOfKey;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const DrawnText& t : pages.drawnTexts(page)) {
            if (checked)
                ++*checked;
            const bool perPage = t.part == DrawnText::Header || t.part == DrawnText::Footer
                                 || t.part == DrawnText::ColumnHeading;
            const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                                    .arg(int(t.part))
                                    .arg(t.block)
                                    .arg(t.line)
                                    .arg(t.column)
                                    .arg(perPage ? page : -1);
            linesOf[key] << t.text;
            valueOfKey[key] = drawing::valueOf(doc, t, page, pages.pageCount());
            if (t.text.endsWith(QChar(0x2026)))
                faults << QStringLiteral("page %1: \"%2\" is cut").arg(page + 1).arg(t.text);
            if (t.width > t.rect.width() + 0.5 || t.rect.left() < -0.01
                || t.rect.right() > pages.pageSizePoints().width() + 0.01)
                faults << QStringLiteral("page %1: \"%2\" (%3 pt) stands in %4 pt")
                              .arg(page + 1)
                              .arg(t.text)
                              .arg(t.width)
                              .arg(t.rect.width());
            if (t.pointSize < 7)
                faults << QStringLiteral("page %1: \"%2\" is drawn at %3 pt").arg(page + 1).arg(t.text).arg(t.pointSize);
        }
    }
    for (auto it = linesOf.constBegin(); it != linesOf.constEnd(); ++it)
        if (!drawing::makes(*it, valueOfKey.value(it.key())))
            faults << QStringLiteral("drawn \"%1\" for \"%2\"").arg(it->join(u'|'), valueOfKey.value(it.key()));
    // And every value of every record and total is drawn.
    for (int b = 0; b < doc.blocks.size(); ++b)
        for (int l = 0; l < doc.blocks[b].lines.size(); ++l) {
            const report::TableLine& line = doc.blocks[b].lines[l];
            // A header, footer or note is drawn as its text; its cells are the spreadsheet's pieces.
            if (line.kind != report::TableLine::Detail && line.kind != report::TableLine::Total)
                continue;
            for (int c = 0; c < line.cells.size(); ++c)
                if (!line.cells[c].trimmed().isEmpty()
                    && !linesOf.contains(QStringLiteral("%1/%2/%3/%4/-1").arg(int(DrawnText::Cell)).arg(b).arg(l).arg(c)))
                    faults << QStringLiteral("\"%1\" is not drawn").arg(line.cells[c]);
        }
    return faults;
}

// Every table cell drawn on the pages whose lines break it inside a word: a figure ("1,002",
// "313.20") drawn over two lines, a name broken between its letters ("CAR|DIOL|OGY"). A cell's lines
// joined by one blank must give its value with its runs of blanks made one, so a line ends only where
// the value has a blank. Names the cell and its lines for each fault.
inline QStringList wordsBrokenInCells(const report::Document& doc)
{
    using report::DrawnText;
    const report::PageRenderer pages(doc);
    QMap<QString, QStringList> linesOf;
    QMap<QString, QString> valueOfKey;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const DrawnText& t : pages.drawnTexts(page)) {
            if (t.part != DrawnText::Cell)
                continue;
            const QString key = QStringLiteral("block %1, line %2, column %3").arg(t.block).arg(t.line).arg(t.column);
            linesOf[key] << t.text.simplified();
            valueOfKey[key] = drawing::valueOf(doc, t, page, pages.pageCount()).simplified();
        }
    QStringList faults;
    for (auto it = linesOf.constBegin(); it != linesOf.constEnd(); ++it)
        if (it->join(u' ') != valueOfKey.value(it.key()))
            faults << QStringLiteral("%1: drawn \"%2\" for \"%3\"").arg(it.key(), it->join(u'|'), valueOfKey.value(it.key()));
    return faults;
}

// The same for the column headings: a heading drawn over more lines of its column ("Patient|Class")
// breaks only at its blanks, on every page it is drawn on.
inline QStringList wordsBrokenInHeadings(const report::Document& doc)
{
    using report::DrawnText;
    const report::PageRenderer pages(doc);
    QMap<QString, QStringList> linesOf;
    QMap<QString, QString> valueOfKey;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const DrawnText& t : pages.drawnTexts(page)) {
            if (t.part != DrawnText::ColumnHeading)
                continue;
            const QString key = QStringLiteral("page %1, block %2, print line %3, column %4")
                                    .arg(page + 1)
                                    .arg(t.block)
                                    .arg(t.line)
                                    .arg(t.column);
            linesOf[key] << t.text.simplified();
            valueOfKey[key] = drawing::valueOf(doc, t, page, pages.pageCount()).simplified();
        }
    QStringList faults;
    for (auto it = linesOf.constBegin(); it != linesOf.constEnd(); ++it)
        if (it->join(u' ') != valueOfKey.value(it.key()))
            faults << QStringLiteral("%1: drawn \"%2\" for \"%3\"").arg(it.key(), it->join(u'|'), valueOfKey.value(it.key()));
    return faults;
}

} // namespace testsupport
