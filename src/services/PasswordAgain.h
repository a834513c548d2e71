#pragma once
// The clerk's password asked again before a change that needs it: the administration windows as the
// main window opens them, their saves, and the unpaid-bill window's go-ahead. One question and one
// refusal for every window that asks.

#include "platform/ui/Boxes.h"

#include <QString>

namespace modAdmitPatient {

inline const QString InvalidPasswordText = QStringLiteral("Invalid Password!");

enum class PasswordAgainFor {
    Settings, // the password, and the clerk's leave to change the program's settings
    Clerk     // the password alone
};

// Asks the password of the clerk logged in now again. True when it is right (and, for Settings, the
// clerk may change settings); otherwise "Invalid Password!" is said with the icon given and false
// returned (also when nobody is logged in, or the password box was cancelled).
bool PasswordAskedAgain(PasswordAgainFor what = PasswordAgainFor::Settings, ui::Icon icon = ui::Icon::Information);

} // namespace modAdmitPatient
