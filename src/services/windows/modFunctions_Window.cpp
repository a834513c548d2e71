/*
 * Checks typed keys against an allowed set, passes the focus on with a made-up Tab press, and
 * switches a window's stay-on-top flag.
 */
#include "services/windows/modFunctions_Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace modFunctions {

int FilterKeyOrBeep(int keyAscii, const QString& allowed, bool allowBackspace)
{
    QString set = allowed.toUpper();
    if (allowBackspace)
        set += QChar(8);
    const QChar key = QChar(keyAscii).toUpper();
    if (set.contains(key, Qt::CaseInsensitive))
        return keyAscii;
    QApplication::beep();
    return 0;
}

void SendTabKey()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void SetTopMost(QWidget* window, bool on)
{
    if (!window)
        return;
    // Changing a window flag hides a window that is showing, so its visibility and place are read
    // first and put back afterwards.
    const bool visible = window->isVisible();
    const QRect geom = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        window->setGeometry(geom);
        window->show();
    }
}

} // namespace modFunctions
