#pragma once
// The connection the windows read and write through: the logged-in clerk's.

#include "platform/classlib/Confidentiality.h"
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

} // namespace modAdmitPatient
