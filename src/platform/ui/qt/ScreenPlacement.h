#pragma once
// Where a window opens: on the screen it is shown on, never larger than the part of the screen
// that windows may use (a clerk's 1366x768 desktop included), and centred there.

#include <QRect>

class QWidget;

namespace ui {

// The program's main window (frmMainNew) while it is open, else nullptr.
QWidget* mainWindow();

// Shrinks the window to the screen's available area when it is larger, and centres its frame there;
// a window not shown yet is placed with room for the frame the window manager will give it.
void centreOnScreen(QWidget* window);

// A geometry for the window (its client area, as setGeometry takes it) shrunk and moved, where
// needed, so that the window and its frame lie within the screen's available area.
QRect keptOnScreen(const QWidget* window, QRect wanted);

} // namespace ui
