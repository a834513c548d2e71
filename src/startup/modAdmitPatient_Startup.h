#pragma once
// Program start-up with its welcome window: Main runs the steps in order and shows the main window;
// the log-in row is written on the turn after the main window first paints.

#include "services/modAdmitPatient.h"

class frmWelcom;

namespace modAdmitPatient {

// Returns true when the main window is shown and the program should run; false when it ends.
bool Main();
void LogStartupStep(const QString& stepText);
// The welcome window while it is open (the main window's first timer tick closes it); it shows once
// the steps have taken longer than the frame below.
frmWelcom* WelcomeForm();
// The least time between two runs of the window messages while the steps log themselves: a screen
// frame (16 ms) unless set (a test sets 0, every step, or a day, none); below 0 the frame again.
void SetStartupStepFrameMs(qint64 ms);
void CloseWelcomeWindow();

} // namespace modAdmitPatient
