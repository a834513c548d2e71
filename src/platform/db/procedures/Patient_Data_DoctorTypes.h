#pragma once
// Patient_Data procedures of the doctors' roles of an admission (Patient_Data.tbAdmDoctor: one row
// per admission and doctor, the role as one letter).

#include "platform/db/Database.h"

#include <QHash>
#include <optional>

namespace Patient_Data {

// Stores the role letter of one doctor of an admission: a new row, or the letter of the existing
// one replaced (the letter sent last is kept). Admission number and doctor code are stored trimmed.
// Runs in the caller's transaction; a failure throws a db::DbError.
void sp_Adm_SaveDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID,
                           const QString& doctorType);

// Removes the role row of one doctor of an admission (nothing when there is none).
void sp_Adm_DeleteDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID);

// The stored role letter of one doctor of an admission ("" for a NULL letter); std::nullopt when the
// admission has no row for the doctor.
std::optional<QString> sp_Adm_GetDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID);
// The stored role letters of every doctor of an admission at once, by doctor code as stored ("" for a
// NULL letter): what sp_Adm_GetDoctorType gives for each of them, in one read.
QHash<QString, QString> sp_Adm_GetDoctorTypes(const QSqlDatabase& db, const QString& idNum);

} // namespace Patient_Data
