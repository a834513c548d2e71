#pragma once
// Stored procedures and functions of the Patient_Data database, written in C++ on portable SQL.
// Each takes the connection it runs on; failures throw db::DbError.

#include "platform/db/Database.h"

#include <initializer_list>

namespace Patient_Data {

// Opens the log-in row of a user. sequence: the log-in number; loginDateText: mm/dd/yyyy;
// workstation: free text kept with the row.
void SP_Adm_UserLogin(const QSqlDatabase& db, const QString& sequence, const QString& employeeCode,
                      const QString& remark, const QString& loginDateText, const QString& workstation);
// Closes a log-in row. With a sequence number, exactly that row; without one, the user's open rows.
void SP_Adm_UserLogin_Update(const QSqlDatabase& db, const QString& employeeCode, const QString& sequence = {});
// Adds one row to the patient-information update log (Patient_Data.tbAdmPatientInfoUpdate), module
// "Quorvande": the patient's and the admission's numbers trimmed, at transDate, by the clerk userID,
// the remarks as they are and the program's version. The one writer of that log: every save names
// its own connection and clerk.
void addPatientInfoUpdate(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                          const QVariant& transDate, const QString& userID, const QString& remarks,
                          const QString& version);
// The room's original (undiscounted) rate; no row when the room does not exist.
QVariant sp_Adm_CheckOriginalPrice(const QSqlDatabase& db, const QString& roomID);
// The clerk's display name, or an invalid QVariant when the code is unknown.
QVariant sp_Adm_GetClerkName(const QSqlDatabase& db, const QString& employeeCode);
// The patient's name as the hospital's papers print it: "LAST, FIRST MIDDLE" (a missing part left
// out, with its blank). Null when the patient has no master record.
QVariant fn_GetPatientName(const QSqlDatabase& db, const QString& hospNum);
// The patient's address on one line: house and street, barangay, town and province.
// Null when the patient has no master record.
QVariant fn_GetCompleteAddress(const QSqlDatabase& db, const QString& hospNum);
// The address line of fn_GetCompleteAddress from its parts (house and street, barangay, town,
// province): the parts that are not empty, trimmed, joined by ", ", at most 100 characters. For a
// list that reads the parts of many patients in one statement.
QString completeAddressText(const QStringList& parts);
// The same of parts given as views (a list's rows read theirs into texts they use again).
QString completeAddressText(std::initializer_list<QStringView> parts);

} // namespace Patient_Data
