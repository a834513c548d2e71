#pragma once
// The Patient_Data procedure of the emergency room's and out-patient department's hand-over requests
// (Patient_Data.tbEr_Admitting_Communication) that the admitting desk runs: the revoke, which sends
// the patient back to the department. It runs on the caller's connection, in the caller's transaction
// when there is one (else in its own); failures throw db::DbError.

#include "platform/db/Database.h"

namespace Patient_Data {

// Revokes the pending requests of the visit opdIdNum of the patient hospNum: their RecordStatus
// becomes 'R', the visit in Patient_Data.tbOutPatient is open again (no discharge date, status 'A',
// no discharging clerk), and the clerk employeeCode gets the remark "Revoke ER Request <visit>; " on
// the open log-in row. Only a request that is still pending (RecordStatus empty or NULL) changes: a
// request served by an admission or revoked before is left as it is, and so is its visit. Returns
// the count of requests revoked (0: none was pending, nothing changed).
int sp_ER_RevokeDischarge(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                          const QString& employeeCode);

} // namespace Patient_Data
