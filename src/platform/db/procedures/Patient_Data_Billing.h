#pragma once
// The billing transactions of an account (Patient_Data procedures over the Billing database).

#include "platform/db/Database.h"

namespace Patient_Data {

// The transactions of one account, doctors' fees included: every statement-of-account line of
// Billing.BillingDrugsSOA and Billing.BillingOthersSOA kept under the number. Columns, in order:
//   DRCR       the kind of entry as stored ('C', 'D', 'P'; may be NULL)
//   RevenueID  the revenue code as stored (may be NULL)
//   Amount     the amount as its exact decimal text ("1500.25", "-1000"), NULL when the line has none
// mode 1: the in-patient account, idNum an admission number; mode 2: the out-patient account,
// idNum a visit number (out-patient visits keep their lines in the same tables under their own
// number). Any other mode is refused with a DbError. The number is matched without surrounding
// blanks; an account without lines gives no rows.
QSqlQuery sp_transactions_with_doctor_related_entries(const QSqlDatabase& db, const QString& idNum, int mode);

} // namespace Patient_Data
