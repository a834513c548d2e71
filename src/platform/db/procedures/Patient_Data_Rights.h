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
// The one reading of a rights text: the pieces between the "|" separators, empty pieces left out,
// each as stored ("|1|3|" gives "1" and "3"; "|120" gives "120").
QStringList UserRightItems(const QString& rightsText);
// The stored rights text of the employee (empty when there is none).
QString SavedUserRightsText(const QSqlDatabase& db, const QString& employeeID);

// The employees the user-rights window may choose from: mode "1" finds the active employees whose
// code begins with the text, or whose last or first name does (case ignored; an empty text finds
// all), ordered by name. Each row: code, name ("LAST, FIRST MIDDLE"), position (the employee table
// keeps none, so it is empty).
struct AdmUser {
    QString employeeID;
    QString name;
    QString position;
};
QList<AdmUser> sp_Adm_SearchAdmUsers(const QSqlDatabase& db, const QString& mode, const QString& text);

// One row of the user log, mode "2" by its log number (value); nothing for another mode or a value
// that is not a number. Name as the log window's grid shows it ("LAST, FIRST MIDDLE", a missing
// employee giving ",  ").
struct UserLogDetail {
    bool found = false;
    QString employeeID;
    QString name;
    QDateTime logInDate;
    QDateTime logoutDate;
    QString remarks;
};
UserLogDetail sp_Adm_Search_User(const QSqlDatabase& db, const QString& mode, const QString& value,
                                 const QString& unused);
// The log's name of an employee: last name, ", ", first name, " ", middle, each trimmed.
QString userLogName(const QString& last, const QString& first, const QString& middle);

} // namespace Patient_Data
