#pragma once
// The order of a list's rows by some of their columns, for the preparation of a report and for the
// sources that sort their own rows. Each key cell is looked at once per row, not at every comparison:
// its kind found, a number or a day taken out, a text lowered when it is plain ASCII (the first time it
// is compared: rows already in order by a first key compare few texts). Two cells of one
// kind are compared where they are; a NULL comes before any value; every other pair goes to the
// caller's comparison, which decides as it would have decided the two values themselves.

#include <QList>
#include <QPair>
#include <QVariant>
#include <vector>

namespace report {

struct SortRules {
    bool (*isNumber)(int typeId);                     // the kinds of value compared as numbers
    int (*compare)(const QVariant&, const QVariant&); // any other pair: below, at or above zero
};

// The positions of the rows in their order by keys (each a column and whether it goes down), stable:
// rows that compare equal keep their order; rows already in order come back as they are. A column
// past the end of a row is NULL there.
std::vector<int> sortedOrder(const QList<QVariantList>& rows, const QList<QPair<int, bool>>& keys,
                             const SortRules& rules);

} // namespace report
