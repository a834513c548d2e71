#include "platform/classlib/Confidentiality.h"

#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"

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

bool MayViewPatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential)
{
    const bool isConfidential = shownConfidential || Patient_Data::IsConfidentialPatient(db, hospNum);
    return !isConfidential || HoldsViewRight(db, employeeCode);
}

bool MaySavePatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential)
{
    bool may = false;
    try {
        may = MayViewPatient(db, hospNum, employeeCode, shownConfidential);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (!may)
        ui::msgBox(NoPermissionText, ui::Buttons::OK, ui::Icon::Information, NoPermissionTitle);
    return may;
}

QString ShownName(const QString& namePart, bool confidential, bool mayView)
{
    return confidential && !mayView ? Patient_Data::ReplaceCharsAsterisks(namePart) : namePart;
}

} // namespace confidential
