#pragma once
// Where a window opens: on the screen it is shown on, never larger than the part of the screen
// that windows may use (a clerk's 1366x768 desktop included), and centred there.

class QWidget;

namespace ui {

// The program's main window (frmMainNew) while it is open, else nullptr.
QWidget* mainWindow();

// Shrinks the window to the screen's available area when it is larger, and centres its frame there.
void centreOnScreen(QWidget* window);

} // namespace ui
