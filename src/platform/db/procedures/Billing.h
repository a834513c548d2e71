#pragma once
// Stored procedures of the Billing database, written in C++ on portable SQL. Each takes the
// connection it runs on; failures throw db::DbError.

#include "platform/db/Database.h"

namespace Billing {

// The bill of an emergency-room or out-patient visit: HospitalBill is what the hospital charged (its
// charges less discounts and other credits; doctors' fees are billed apart), TotalPayment what was paid
// or deposited on it. found is false when the visit has no statement-of-account line.
struct OutPatientBill {
    bool found = false;
    QVariant HospitalBill; // a decimal as the database sums it
    QVariant TotalPayment;
};
OutPatientBill sp_PARS_LoadConfinementBill_OutPatient(const QSqlDatabase& db, const QString& visitIDNum);

// Consolidates the visit's bill into the admission: every statement-of-account line of the visit is
// put under the admission number with ConsolidatedFrom set to the visit, and the consolidation is
// recorded (Billing.tbConsolidatedAccount: who, the server's clock, and the visit's unpaid balance,
// a decimal text with a point). A visit whose bill is consolidated into an admission already (and not
// undone) is refused with std::runtime_error, as is a balance that is no number. Runs in its own
// transaction, or as a savepoint of the caller's (the admission save).
void sp_BILLING_Consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitIDNum,
                            const QString& hospNum, const QString& balance, const QString& employeeCode);

// Undoes the consolidation of an emergency-room or out-patient visit's bill into an admission: every
// open consolidation of the admission (Billing.tbConsolidatedAccount, for the patient hospNum) has its
// statement-of-account lines put back under the visit number they came from, and is closed with the
// server's clock and employeeCode. An admission without an open consolidation changes nothing.
// Returns how many statement-of-account lines went back. Runs in its own transaction, or as a
// savepoint of the caller's.
int sp_BILLING_UnConsolidate(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                             const QString& employeeCode);

} // namespace Billing
