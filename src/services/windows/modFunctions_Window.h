#pragma once
// The functions module's key and window helpers (its text, date and database helpers are in
// services/modFunctions.h).

#include "services/modFunctions.h"

class QWidget;

namespace modFunctions {

// Returns the key when it is in the allowed set (ignoring case), else beeps and returns 0.
int FilterKeyOrBeep(int keyAscii, const QString& allowed, bool allowBackspace);
// Moves the focus to the next field, as the Tab key would.
void SendTabKey();
void SetTopMost(QWidget* window, bool on);

} // namespace modFunctions
