/*
 * Turns a table model into a report document with a single table block. One pass over the columns
 * settles which are kept, and every row is then read through that same list, so cells stay in step
 * with their headings.
 */
#include "platform/report/GridDocument.h"

#include <QAbstractItemModel>

namespace report {

namespace {

Align gridAlignment(const QAbstractItemModel& model, int column)
{
    // With no rows there is no cell to ask for its alignment.
    if (model.rowCount() == 0)
        return Align::Left;
    const QVariant a = model.data(model.index(0, column), Qt::TextAlignmentRole);
    if (!a.isValid())
        return Align::Left;
    const auto flags = Qt::Alignment(a.toInt());
    if (flags & Qt::AlignRight)
        return Align::Right;
    if (flags & Qt::AlignHCenter)
        return Align::Center;
    return Align::Left;
}

} // namespace

Document gridDocument(const QString& title, const QAbstractItemModel& model, const QVector<int>& columnWidths)
{
    QVector<int> shown;
    QVector<ColumnLayout> layout;
    for (int c = 0; c < model.columnCount() && c < columnWidths.size(); ++c) {
        // Widths {80, 0, 60} leave shown as {0, 2}, and the layout gets two entries, of widths 80
        // and 60.
        if (columnWidths.at(c) <= 0)
            continue;
        shown << c;
        layout << ColumnLayout{model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                               double(columnWidths.at(c)), gridAlignment(model, c)};
    }

    Block table;
    table.kind = Block::Table;
    table.layout = {layout};
    for (int r = 0; r < model.rowCount(); ++r) {
        TableLine line;
        line.kind = TableLine::Detail;
        for (int c : shown) {
            line.cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
            // A null entry per cell keeps values as long as cells; only the display text is
            // carried.
            line.values << QVariant();
        }
        table.lines << line;
    }

    Document doc;
    doc.reportName = title;
    doc.title = title;
    doc.page.landscape = shown.size() > kGridPortraitColumns;
    doc.standardHeader = true;
    doc.standardFooter = true;
    doc.blocks << table;
    return doc;
}

} // namespace report
