#pragma once
// The Patient_Data procedures that undo an admission or a discharge. Each runs in its own
// transaction, or as a savepoint of the caller's (the revoke commands run them all in one), and
// moves bed counters only through the room ledger. Failures throw db::DbError.

#include "platform/db/Database.h"
#include "platform/db/procedures/RoomLedger.h"

#include <functional>

namespace Patient_Data {

// Writes the admission's row of the report of revoked admissions (Patient_Data.tbpatient_Revoke_Report,
// one row per admission number, written again when it is there): the patient's name, sex and birth
// date, the admission's date, clerk, service, attending doctor and visit number, its room with the
// station, accommodation and rate, and the server's clock. Remarks are left to the caller. An
// admission that does not exist throws.
void sp_adm_RevokeAdmission_Report(const QSqlDatabase& db, const QString& idNum);

// Revokes an admission: its tbPatient row, with every column, moves to Patient_Data.tbPatient_Revoke
// stamped with the server's clock and employeeCode, and its tbPatient2 row (when there is one) to
// tbPatient2_Revoke. A confined admission gives its bed back to the room, of the kind it held. The
// stays of its staying watchers end with it, at the same time: each watcher's row is closed (DCRDate,
// UserDischarge employeeCode), his bed given back by the kind his row holds, and an update-log row
// (Patient_Data.tbAdmPatientInfoUpdate, module "Quorvande" and programVersion) names him and his room.
// The admission's row is locked first, then the watchers', then the rooms. An admission that does not
// exist throws.
void sp_Adm_RevokeAdmission(const QSqlDatabase& db, const QString& idNum, const QString& employeeCode,
                            const QString& programVersion);

// The update-log remark of a watcher whose stay a revocation ended:
// "Watcher LIM, TERESA GO left room 213: admission 00026105 was revoked."
QString WatcherLeftAuditText(const QString& watcherName, const QString& roomID, const QString& idNum);
// Such a remark with the watcher's name as shownName gives it (masked for a confidential admission);
// any other remark as it is.
QString WatcherLeftAuditTextShown(const QString& remarks, const std::function<QString(const QString&)>& shownName);

// Revokes a discharge: the discharge (date, clerk, condition, disposition, result) is kept in
// Patient_Data.tbPatient_RevokeDischarge with the server's clock and employeeCode, and cleared on the
// admission (with the hospital it was transferred to), which is confined again. The patient goes back to the room left:
// to one of its beds, or to an additional bed when none is left (the result tells which); a newborn that roomed in
// goes back to its bassinet only while its mother is confined in that room (RoomLedger::occupy). An admission that
// does not exist or is not discharged throws.
Build_File::RoomLedger::Bed sp_Adm_RevokeDischarge(const QSqlDatabase& db, const QString& idNum,
                                                   const QString& employeeCode);

} // namespace Patient_Data
