#pragma once
// The connection the windows read and write through: the logged-in clerk's.

#include "platform/classlib/Confidentiality.h"
#include "platform/ui/Boxes.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QSqlDatabase>
#include <stdexcept>

namespace modAdmitPatient {

// The logged-in clerk's connection; throws when nobody is logged in.
inline QSqlDatabase userConnection()
{
    if (!modAdmitPatient::ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return modAdmitPatient::ActiveUser->sqlconnection();
}

// Whether the clerk logged in now may see confidential admissions whole (View Patient Info), by
// the rights stored for him now; throws when nobody is logged in.
inline bool clerkMayViewConfidential()
{
    return confidential::HoldsViewRight(userConnection(), modAdmitPatient::ActiveUser->employeecode());
}

// Whether the clerk logged in now may see the patient with this hospital number whole, read now
// (confidential::MayViewPatient); throws when nobody is logged in.
inline bool clerkMayViewPatient(const QString& hospNum)
{
    return confidential::MayViewPatient(userConnection(), hospNum, modAdmitPatient::ActiveUser->employeecode());
}

// The check of a save from a window on one patient for the clerk logged in now (after Lock, the one
// who unlocked), before anything is written: confidential::MaySavePatient, its refusal told in a box.
// Nobody logged in: refused with the same box.
inline bool clerkMaySavePatient(const QString& hospNum, bool shownConfidential = false)
{
    if (!modAdmitPatient::ActiveUser) {
        ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                   confidential::NoPermissionTitle);
        return false;
    }
    return confidential::MaySavePatient(userConnection(), hospNum, modAdmitPatient::ActiveUser->employeecode(),
                                        shownConfidential);
}

} // namespace modAdmitPatient
