#pragma once
// Which patients are confidential, as every list, search and opener reads it: a patient is
// confidential while an admission of his that is still confined, or his latest admission, is marked
// confidential (Patient_Data.tbPatient2.Confidential 1).

#include "platform/db/Database.h"

namespace Patient_Data {

// The SQL expression, 1 or 0, of whether the patient whose hospital number is in hospNumColumn
// (e.g. "M.HospNum") is confidential. It takes no parameters.
QString ConfidentialPatientExpression(const QString& hospNumColumn);

// Whether the patient with this hospital number is confidential; false for a number not on file.
// Failures throw db::DbError.
bool IsConfidentialPatient(const QSqlDatabase& db, const QString& hospNum);

} // namespace Patient_Data
