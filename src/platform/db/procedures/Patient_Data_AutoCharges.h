#pragma once
// The automatic charges of a new admission (Patient_Data procedures over the Billing database): the
// admission kit and the first day of room and board, as Billing.tbAutoMiscellaneousCharge sets them
// up. The admission form runs them after the admission's transaction has committed, when the
// admitting setup switches them on.
//
// Each posts one debit line to Billing.BillingOthersSOA under the admission number, stamped with the
// server clock and the clerk who saved the admission (employeeCode), with RefNum "AUTO-" and the
// charge's code. The amount is read as the bill reads money (Money: a stored third decimal rounds half
// away from zero), and a stored amount that is no number, or a line the bill's amount column would
// round or could not hold, is not posted: the DbError names the charge. A charge that the
// admission already has is not posted again, so running a procedure twice charges once. Each runs in
// its own transaction (a savepoint inside the caller's) and writes nothing when it throws.

#include "platform/db/Database.h"

namespace Patient_Data {

// The admission kit ('ADMKIT') at its set price. Refused with a DbError when no kit charge in use is
// set up or it has no price, when the admission is not on file for that hospital number, or when it
// is discharged. Returns the number of lines posted: 1, or 0 when the admission had the kit already.
int sp_Adm_AutoMiscellaneousChargeAdmissionKit(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                                               const QString& employeeCode);

// The first day of room and board ('ROOM') at the rate of the admission's room; an additional bed at
// that rate times the hospital's additional rate (the number AdditionalRate begins with; 1 when it
// is 0 or missing). Refused with a DbError when no room charge in use is set up, when the admission is
// not on file or is discharged, or when its room has no rate. Returns the number of lines posted: 1,
// or 0 when the admission has no room or had the charge already.
int sp_Adm_AutoMiscellaneousChargeRoom(const QSqlDatabase& db, const QString& idNum, const QString& employeeCode);

// The RefNum of the line a charge posts ("AUTO-ADMKIT", "AUTO-ROOM").
QString autoChargeRef(const QString& chargeID);

} // namespace Patient_Data
