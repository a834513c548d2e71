#pragma once
// The Patient_Data procedures that prepare the rows of the admitting desk's reports. They only read,
// run one joined statement on the connection they are given (every value bound), and describe the
// admissions by the census rules (reports/Census.h). The report dialogs call them with their
// arguments; the report definitions take their rows from the same functions.

#include "platform/db/Database.h"
#include "platform/report/Sources.h"

#include <QDate>

namespace Patient_Data {

// The admissions admitted from the first day to the last, both whole (none when from is after to),
// in the order of their admission date and number. One row per admission, columns:
//   IDNum, HospNum, PatientName (masked as every list masks it: Patient_Data::MaskedRowExpression),
//   AgeText, Sex, AgeSex,
//   AdmDate (date-time), AdmDay (its date), RoomID and Station (of the admission room), Service,
//   AttendingDr, AdmissionType, Plan, Account, PlanAccount, PHIC ("Y" or empty), NewOld ("N"/"O"),
//   Source ("ER"/"OPD"/"DIRECT"), Clerk, and the flags IsNewborn, IsNew, IsOld, IsER, IsOPD,
//   IsDirect, IsPHIC (true/false) that the report's counts add up.
report::RowSet sp_Adm_DailyAdmission(const QSqlDatabase& db, const QDate& from, const QDate& to);

} // namespace Patient_Data
