#pragma once
// Windows of later subsystems are opened by name through this registry, which the executable
// fills; an earlier subsystem never links a later one. A name with no opener is not built yet.

#include <QString>
#include <functional>

class QWidget;

namespace ui {

using WindowOpener = std::function<QWidget*()>;

void registerOpener(const QString& windowName, WindowOpener opener);
bool hasOpener(const QString& windowName);
// Opens (or shows) the window; nullptr when no opener is registered.
QWidget* openWindow(const QString& windowName);
void clearOpeners();

} // namespace ui
