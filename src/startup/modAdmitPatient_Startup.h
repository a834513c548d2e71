#pragma once
// Program start-up with its welcome window: Main runs the steps in order and shows the main window;
// the log-in row is written on the turn after the main window first paints.

#include "services/modAdmitPatient.h"

class frmWelcom;

namespace modAdmitPatient {

// Returns true when the main window is shown and the program should run; false when it ends.
bool Main();
void LogStartupStep(const QString& stepText);
// The welcome window while it is open (the main window's first timer tick closes it).
frmWelcom* WelcomeForm();
void CloseWelcomeWindow();

} // namespace modAdmitPatient
