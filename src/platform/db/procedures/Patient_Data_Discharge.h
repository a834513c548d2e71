#pragma once
// The Patient_Data procedures of a discharge. They run on the caller's connection, inside the
// discharge's transaction; failures throw db::DbError.

#include "platform/db/Database.h"

namespace Patient_Data {

// Records whether the patient refused the discharge (tbPatient.RefuseDischarge: 1 refused, 0 not).
// An admission that does not exist throws.
void sp_Adm_UpdateRefuseDischarge(const QSqlDatabase& db, const QString& idNum, int refused);

} // namespace Patient_Data
