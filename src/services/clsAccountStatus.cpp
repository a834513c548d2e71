#include "services/clsAccountStatus.h"

#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "services/modAdmitPatient.h"

namespace LogRemark {
QString Admitted(const QString& hospNum) { return hospNum + QStringLiteral(" Admitted; "); }
QString InformationUpdated(const QString& hospNum) { return hospNum + QStringLiteral(" information was Updated; "); }
QString DischargeSaved(const QString& idNum)
{
    return QStringLiteral("Save Discharge Patient ") + idNum.trimmed() + QStringLiteral("; ");
}
QString ContinueWithUnpaidBill(const QString& hospNum)
{
    return QStringLiteral("Continue with unpaid bill for ") + hospNum + QStringLiteral("; ");
}
} // namespace LogRemark

void clsAccountStatus::Update_LogFile(const QString& employeeCode, const QString& remark)
{
    using namespace modAdmitPatient;
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    const int changed =
        Patient_Data::sp_Adm_UpdateLogRemarks(ActiveUser->sqlconnection(), employeeCode, remark, LoginSequence);
    if (changed == 0)
        ActiveUser->addlog(QStringLiteral("No open log-in row for %1; remark kept here: %2").arg(employeeCode, remark));
}
