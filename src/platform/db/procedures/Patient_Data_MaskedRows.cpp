/*
 * Builds a CASE in which a marked stay answers 1 at once and any other row falls to the patient's
 * rule.
 */
#include "platform/db/procedures/Patient_Data_MaskedRows.h"

#include "platform/db/procedures/Patient_Data_Confidential.h"

namespace Patient_Data {

QString MaskedRowExpression(const QString& stayConfidential, const QString& hospNumColumn)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN 1 ELSE %2 END")
        .arg(stayConfidential, ConfidentialPatientExpression(hospNumColumn));
}

} // namespace Patient_Data
