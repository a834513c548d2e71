/*
 * Takes back a visit's pending requests, reopens the visit and logs the remark as one transaction.
 * The first update also serves as the check: its row count decides whether the other two steps
 * run.
 */
#include "platform/db/procedures/Patient_Data_ERCommunication.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"

namespace Patient_Data {

int sp_ER_RevokeDischarge(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                          const QString& employeeCode)
{
    const QString patient = hospNum.trimmed();
    const QString visit = opdIdNum.trimmed();
    db::Transaction tx(db);
    const int revoked = db::execute(db,
                                    QStringLiteral("UPDATE Patient_Data.tbEr_Admitting_Communication "
                                                   "SET RecordStatus = 'R' WHERE OPDIDNum = ? AND HospNum = ? "
                                                   "AND COALESCE(RecordStatus, '') = ''"),
                                    {visit, patient});
    // Returning before the visit is touched keeps a visit closed when its request was already
    // served.
    if (revoked == 0)
        return 0;
    db::execute(db,
                QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL, OPDStatus = 'A', "
                               "DischargeClerk = NULL WHERE IDNum = ? AND HospNum = ?"),
                {visit, patient});
    // The row count is ignored, so a clerk without an open log-in row can still revoke.
    sp_Adm_UpdateLogRemarks(db, employeeCode.trimmed(), QStringLiteral("Revoke ER Request %1; ").arg(visit));
    tx.commit();
    return revoked;
}

} // namespace Patient_Data
