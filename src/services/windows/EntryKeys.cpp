/*
 * Turns Enter into a Tab step and swallows apostrophes through an event filter that sees each key
 * press before the control does.
 */
#include "services/windows/EntryKeys.h"

#include "services/windows/modFunctions_Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

EntryKeys* EntryKeys::installOn(QWidget* window)
{
    auto* keys = new EntryKeys(window);
    // Controls created after this call are not covered.
    for (QWidget* w : window->findChildren<QWidget*>())
        w->installEventFilter(keys);
    return keys;
}

bool EntryKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning false lets the focused button receive Enter itself.
            if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
                return false;
            modFunctions::SendTabKey();
            return true;
        }
        if (key->text() == u"'")
            return true;
    }
    return QObject::eventFilter(watched, event);
}
