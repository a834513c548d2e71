#include "platform/classlib/Confidentiality.h"

#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

namespace confidential {

bool MayView(bool confidential, const QSet<int>& rights)
{
    return !confidential || rights.contains(ViewPatientInfoRight);
}

bool HoldsViewRight(const QSqlDatabase& db, const QString& employeeCode)
{
    const QString text = Patient_Data::SavedUserRightsText(db, employeeCode.trimmed());
    const QString right = QString::number(ViewPatientInfoRight);
    for (const QString& item : Patient_Data::UserRightItems(text))
        if (item.trimmed() == right)
            return true;
    return false;
}

QString ShownName(const QString& namePart, bool confidential, bool mayView)
{
    return confidential && !mayView ? Patient_Data::ReplaceCharsAsterisks(namePart) : namePart;
}

} // namespace confidential
