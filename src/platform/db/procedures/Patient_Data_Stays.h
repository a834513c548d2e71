#pragma once
// An admission a save no longer finds, and the two sentences the clerk reads for it. A window loads a
// stay before the clerk saves it (a discharge, a room transfer, a watcher, a revocation, an edit);
// another workstation may revoke it meanwhile, which moves its row from Patient_Data.tbPatient to
// Patient_Data.tbPatient_Revoke. Each save looks for the admission's row under its lock; when the row
// is gone it asks AdmissionRevoked, and returns its own outcome for a revoked stay, so the window says
// so in these words.

#include "platform/db/Database.h"

namespace Patient_Data {

// True when the admission is among the revoked admissions (Patient_Data.tbPatient_Revoke) and no
// longer among the admissions.
bool AdmissionRevoked(const QSqlDatabase& db, const QString& idNum);

namespace StayText {
// "There is no admission 00026105.": no admission of that number is on file, nor was one revoked.
QString NoAdmission(const QString& idNum);
// "Admission 00026105 was revoked at another workstation. Nothing was saved."
QString RevokedElsewhere(const QString& idNum);
// The one of the two that fits an admission whose row the caller did not find.
QString Missing(const QSqlDatabase& db, const QString& idNum);
} // namespace StayText

} // namespace Patient_Data
