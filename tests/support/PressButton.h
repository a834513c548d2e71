#pragma once
// Presses a window's push button by its object name, as the clerk's click does: what runs is what the
// window connected to the button, so a button the window left unconnected fails the test that saves
// through it. A button that is missing or disabled cannot be pressed by the clerk either: it is said
// (a warning naming it) and false returned.

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace testsupport {

inline bool pressButton(QWidget* window, const QString& name)
{
    QPushButton* button = window ? window->findChild<QPushButton*>(name) : nullptr;
    if (!button || !button->isEnabled()) {
        qWarning("no enabled button %s to press", qPrintable(name));
        return false;
    }
    button->click();
    return true;
}

} // namespace testsupport
