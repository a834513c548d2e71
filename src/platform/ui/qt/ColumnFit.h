#pragma once
// The hospital's grids give their columns' widths in twips, sized for its own fonts and numbers. On a
// clerk's desktop a heading or a value can be wider: a shown column then grows to show it whole, and
// never shrinks below its given width. Hidden columns are left as they are.

#include <QHeaderView>
#include <QTableView>

namespace ui {

inline void widenColumnsToFit(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int needed = qMax(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (needed > view->columnWidth(c))
            view->setColumnWidth(c, needed);
    }
}

} // namespace ui
