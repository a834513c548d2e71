#pragma once
// What the balance list (services/windows/frmBalanceList) shows, without the window: the
// statement-of-account lines of an admission, their sums by category, the Total and the summary of
// an account object.

#include "platform/db/Database.h"
#include "services/Money.h"
#include "services/clsAccountStatus.h"

#include <QVector>

namespace BalanceList {

// One statement-of-account line as stored: kind and revenue code untouched (a null as an empty text).
struct StatementLine {
    QString drcr;
    Money amount; // 0 for a line without an amount
    QString revenueId;
};

// The lines of Billing.BillingDrugsSOA, then those of Billing.BillingOthersSOA, kept under the
// admission number (matched without surrounding blanks), each table's in the order they were
// posted. A stored amount that is not a number throws a db::DbError, as does a failing query; one
// with a fraction of a centavo is read as it stands (Money).
QVector<StatementLine> StatementOfAccount(const QSqlDatabase& db, const QString& idNum);

// The sums of the category boxes: each line classed as the account classes a transaction
// (AccountSums: kind and code without blanks and in capitals, so a "c" line is a credit).
AccountSums SumStatement(const QVector<StatementLine>& lines);

// The Total box: debits less credits, less payments and deposits, exact, in the money format.
QString TotalText(const AccountSums& sums);

// The summary of an account object's figures, one line each, every line ended by CR LF, then "---":
//   DebitWithoutPaymentAndDeposit <plain>
//   CreditWithoutPaymentAndDeposit <plain>
//   Payment <plain>
//   Deposit <plain>
//   Balance <open balance in the money format>
QString AccountSummaryText(const clsAccountStatus& account);

} // namespace BalanceList
