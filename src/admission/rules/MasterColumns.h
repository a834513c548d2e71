#pragma once
// Between the master record's members and its columns: the reader and the save fill the record's
// groups through these, from a query's row or from the rows just written.

#include "admission/rules/MasterRecord.h"

#include <QVariant>
#include <functional>

namespace admission::detail {

// A column's value by name (an invalid QVariant for a column that is not there).
using ValueOf = std::function<QVariant(const QString& column)>;

void fill(MasterRecord::Master& g, const ValueOf& value);
void fill(MasterRecord::Master2& g, const ValueOf& value);
void fill(MasterRecord::Allergies& g, const ValueOf& value);

} // namespace admission::detail
