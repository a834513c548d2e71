#pragma once
// The users' rights: each employee's chosen rights are kept as one text in which every right's
// number follows a "|" ("|1|3|16"), and read back one row per right through a work table.

#include "platform/db/Database.h"

namespace Patient_Data {

// Stores an employee's rights text (replacing what was there), with who saved it and when.
void sp_Adm_SaveUserRights(const QSqlDatabase& db, const QString& employeeID, const QString& rightsText,
                           const QString& savedBy);
// Writes the employee's rights into Patient_Data.tbAdmDumpUserRights, one row per "|"-separated item
// of the stored text (EmployeeID = the code, RightsID = the item as stored). An employee without
// stored rights gets no rows.
void sp_Adm_GetSavedUserRights(const QSqlDatabase& db, const QString& employeeID);
// The items sp_Adm_GetSavedUserRights writes for the employee, in the stored order.
QStringList SavedUserRightItems(const QSqlDatabase& db, const QString& employeeID);

} // namespace Patient_Data
