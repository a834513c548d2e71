#pragma once
// Stored procedures of the Billing database, written in C++ on portable SQL. Each takes the
// connection it runs on; failures throw db::DbError.

#include "platform/db/Database.h"

namespace Billing {

// Undoes the consolidation of an emergency-room or out-patient visit's bill into an admission: every
// open consolidation of the admission (Billing.tbConsolidatedAccount, for the patient hospNum) has its
// statement-of-account lines put back under the visit number they came from, and is closed with the
// server's clock and employeeCode. An admission without an open consolidation changes nothing.
// Returns how many statement-of-account lines went back. Runs in its own transaction, or as a
// savepoint of the caller's.
int sp_BILLING_UnConsolidate(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                             const QString& employeeCode);

} // namespace Billing
