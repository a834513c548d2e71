#include "platform/db/procedures/Billing.h"

#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace Billing {

int sp_BILLING_UnConsolidate(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                             const QString& employeeCode)
{
    const QString admission = idNum.trimmed();
    db::Transaction tx(db);
    QStringList visits;
    {
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT VisitIDNum FROM Billing.tbConsolidatedAccount "
                                              "WHERE IDNum = ? AND HospNum = ? AND UnconsolidatedOn IS NULL "
                                              "ORDER BY VisitIDNum"),
                               {admission, hospNum.trimmed()});
        while (q.next())
            visits << q.value(0).toString();
    }
    int moved = 0;
    const QVariant now = db::toDb(db::serverNow(db));
    for (const QString& visit : visits) {
        for (const QString& table :
             {QStringLiteral("Billing.BillingDrugsSOA"), QStringLiteral("Billing.BillingOthersSOA")})
            moved += db::exec(db,
                              QStringLiteral("UPDATE ") + table +
                                  QStringLiteral(" SET IDNum = ConsolidatedFrom, ConsolidatedFrom = NULL "
                                                 "WHERE IDNum = ? AND ConsolidatedFrom = ?"),
                              {admission, visit})
                         .numRowsAffected();
        db::exec(db,
                 QStringLiteral("UPDATE Billing.tbConsolidatedAccount SET UnconsolidatedBy = ?, UnconsolidatedOn = ? "
                                "WHERE IDNum = ? AND VisitIDNum = ? AND UnconsolidatedOn IS NULL"),
                 {employeeCode.trimmed(), now, admission, visit});
    }
    tx.commit();
    return moved;
}

} // namespace Billing
