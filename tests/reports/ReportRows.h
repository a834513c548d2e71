#pragma once
// Reading what a report source gave and what a report prepared, for the report tests.
#include "platform/report/Document.h"
#include "platform/report/Sources.h"

#include <QStringList>

namespace reportrows {

// One column of every row, as text.
inline QStringList columnOf(const report::RowSet& rows, const QString& column)
{
    QStringList out;
    for (int i = 0; i < rows.rows.size(); ++i)
        out << rows.value(i, column).toString();
    return out;
}

// The first row whose column holds the text; -1 when none does.
inline int rowWhere(const report::RowSet& rows, const QString& column, const QString& value)
{
    for (int i = 0; i < rows.rows.size(); ++i)
        if (rows.value(i, column).toString() == value)
            return i;
    return -1;
}

// The detail lines of the blocks from fromBlock on, cells joined by "|".
inline QStringList detailLines(const report::Document& doc, int fromBlock = 0)
{
    QStringList out;
    for (int i = fromBlock; i < doc.blocks.size(); ++i)
        for (const report::TableLine& l : doc.blocks.at(i).lines)
            if (l.kind == report::TableLine::Detail)
                out << l.cells.join(QLatin1Char('|'));
    return out;
}

// The headings of the first table's first print line.
inline QStringList firstHeadings(const report::Document& doc)
{
    for (const report::Block& b : doc.blocks)
        if (b.kind == report::Block::Table && !b.layout.isEmpty()) {
            QStringList out;
            for (const report::ColumnLayout& c : b.layout.first())
                out << c.heading;
            return out;
        }
    return {};
}

// Every line a reader sees beside the detail lines, from block fromBlock on: block headings, group
// headers and footers, total lines (cells joined by "|"), notes and paragraphs, in print order.
inline QStringList printedTexts(const report::Document& doc, int fromBlock = 0)
{
    QStringList out;
    for (int i = fromBlock; i < doc.blocks.size(); ++i) {
        const report::Block& b = doc.blocks.at(i);
        if (!b.heading.isEmpty())
            out << b.heading;
        for (const report::TableLine& l : b.lines) {
            if (l.kind == report::TableLine::Total)
                out << l.cells.join(QLatin1Char('|'));
            else if (l.kind != report::TableLine::Detail)
                out << l.text;
        }
        for (const report::Paragraph& p : b.paragraphs)
            out << p.text;
    }
    return out;
}

// The records printed: a record's first print line (some print a second line per record).
inline int records(const report::Document& doc)
{
    int n = 0;
    for (const report::Block& b : doc.blocks)
        for (const report::TableLine& l : b.lines)
            n += l.kind == report::TableLine::Detail && l.printLine == 0 ? 1 : 0;
    return n;
}

} // namespace reportrows
