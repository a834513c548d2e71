#pragma once
// A grid printed as it stands on screen (the class library's PrintGrid): the title line, the grid's
// visible columns with their headings (repeated on every page by the renderer) and every row, the
// standard footer; landscape when more than ten columns are visible. No totals: a grid has none.

#include "platform/report/Document.h"

#include <QString>
#include <QVector>

class QAbstractItemModel;

namespace report {

// The landscape page is taken when more columns than this are visible.
inline constexpr int kGridPortraitColumns = 10;

// The document of the model's rows under title. columnWidths holds the width of each model column as
// the grid shows it (0: hidden); a column with no width given is left out. The texts are the model's
// display texts; a column right-aligned in its first row is printed right-aligned.
Document gridDocument(const QString& title, const QAbstractItemModel& model, const QVector<int>& columnWidths);

} // namespace report
