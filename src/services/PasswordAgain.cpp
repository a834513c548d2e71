/*
 * Has ActiveUser check the clerk's password, through its settings check or by comparing the
 * employee code it answers, and shows the refusal otherwise.
 */
#include "services/PasswordAgain.h"

#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

namespace modAdmitPatient {

bool PasswordAskedAgain(PasswordAgainFor what, ui::Icon icon)
{
    bool accepted = false;
    if (ActiveUser) {
        if (what == PasswordAgainFor::Settings) {
            accepted = ActiveUser->CheckUserSettings();
        } else {
            const QString code = ActiveUser->employeecode().trimmed();
            // An empty code is refused first, since an empty answer would match it.
            accepted = !code.isEmpty() && ActiveUser->ValidateUserID(code, false) == code;
        }
    }
    if (!accepted)
        ui::msgBox(InvalidPasswordText, ui::Buttons::OK, icon);
    return accepted;
}

} // namespace modAdmitPatient
