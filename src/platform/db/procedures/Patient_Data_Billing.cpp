#include "platform/db/procedures/Patient_Data_Billing.h"

namespace Patient_Data {

QSqlQuery sp_transactions_with_doctor_related_entries(const QSqlDatabase& db, const QString& idNum, int mode)
{
    if (mode != 1 && mode != 2)
        throw db::DbError(
            QStringLiteral("sp_transactions_with_doctor_related_entries: unknown account mode %1.").arg(mode));
    // The amount travels as text so that no engine turns it into a binary fraction on the way:
    // PostgreSQL gives its NUMERIC digits; SQLite, which keeps NUMERIC as an integer or a real,
    // gives the real's 15 significant digits, which hold every amount up to 9,999,999,999,999.99.
    static const QString sql = QStringLiteral("SELECT DRCR, RevenueID, CAST(Amount AS VARCHAR(40)) AS Amount "
                                              "FROM Billing.BillingDrugsSOA WHERE IDNum = ? "
                                              "UNION ALL "
                                              "SELECT DRCR, RevenueID, CAST(Amount AS VARCHAR(40)) AS Amount "
                                              "FROM Billing.BillingOthersSOA WHERE IDNum = ?");
    const QString number = idNum.trimmed();
    return db::exec(db, sql, {number, number});
}

} // namespace Patient_Data
