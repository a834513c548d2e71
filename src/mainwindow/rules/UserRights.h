#pragma once
// The logged-in user's rights, numbered 1 to 19, each switching on fixed commands of the main window.

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include "services/WorkRights.h"

namespace userrights {

using workrights::FirstRight;
using workrights::LastRight;
using workrights::RightNumber;

// Reads an employee's rights back through the work table: the employee's old rows there are
// deleted, the rights procedure writes them anew, and each row whose RightsID, trimmed, is exactly
// one of "1" to "19" counts ("04", "20" or "A" count for nothing). Failures reach the caller.
QSet<int> ReadUserRights(const QSqlDatabase& db, const QString& employeeCode);

} // namespace userrights
