/*
 * Reads an admission's statement-of-account lines, adds them up by category and words the results
 * for display. StatementOfAccount supplies the lines, SumStatement folds them into an AccountSums,
 * and TotalText prints the open balance of those sums. AccountSummaryText stands apart from that
 * path: its figures come from the account object it is given, not from the lines read here.
 */
#include "services/BalanceList.h"

namespace BalanceList {

// The constant SourceTable keeps the two tables apart in the sort: a drugs line with SOAID 90
// still comes before an others line with SOAID 7.
QVector<StatementLine> StatementOfAccount(const QSqlDatabase& db, const QString& idNum)
{
    // Amounts travel as text (see Patient_Data::sp_transactions_with_doctor_related_entries).
    static const QString sql =
        QStringLiteral("SELECT DRCR, Amount, RevenueID FROM ("
                       "SELECT COALESCE(DRCR, '') AS DRCR, CAST(COALESCE(Amount, 0) AS VARCHAR(40)) AS Amount, "
                       "COALESCE(RevenueID, '') AS RevenueID, 1 AS SourceTable, SOAID "
                       "FROM Billing.BillingDrugsSOA WHERE IDNum = ? "
                       "UNION ALL "
                       "SELECT COALESCE(DRCR, ''), CAST(COALESCE(Amount, 0) AS VARCHAR(40)), "
                       "COALESCE(RevenueID, ''), 2, SOAID "
                       "FROM Billing.BillingOthersSOA WHERE IDNum = ?) SOA "
                       "ORDER BY SourceTable, SOAID");
    // Bound twice, once for each half of the union.
    const QString number = idNum.trimmed();
    QSqlQuery q = db::exec(db, sql, {number, number});
    QVector<StatementLine> lines;
    while (q.next()) {
        const std::optional<Money> amount = Money::fromDb(q.value(1));
        // One unreadable amount fails the whole read, since skipping the line would give a total
        // that looks right but is short.
        if (!amount)
            throw db::DbError(QStringLiteral("The amount \"%1\" of a statement-of-account line of admission %2 is "
                                             "not a number.")
                                  .arg(q.value(1).toString(), number));
        lines.push_back({q.value(0).toString(), *amount, q.value(2).toString()});
    }
    return lines;
}

// With no lines the sums stay as AccountSums starts them.
AccountSums SumStatement(const QVector<StatementLine>& lines)
{
    AccountSums sums;
    for (const StatementLine& line : lines)
        sums.add(line.drcr, line.revenueId, line.amount);
    return sums;
}

QString TotalText(const AccountSums& sums)
{
    return sums.openBalance().toGroupedText();
}

// Only the balance is grouped; the four figures before it are plain text. The closing dashes have
// no line end after them.
QString AccountSummaryText(const clsAccountStatus& account)
{
    static const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("DebitWithoutPaymentAndDeposit ") + account.DebitWithoutPaymentAndDeposit().toPlainText() +
           crlf + QStringLiteral("CreditWithoutPaymentAndDeposit ") +
           account.CreditWithoutPaymentAndDeposit().toPlainText() + crlf + QStringLiteral("Payment ") +
           account.Payment().toPlainText() + crlf + QStringLiteral("Deposit ") + account.Deposit().toPlainText() +
           crlf + QStringLiteral("Balance ") + account.openBalance().toGroupedText() + crlf + QStringLiteral("---");
}

} // namespace BalanceList
