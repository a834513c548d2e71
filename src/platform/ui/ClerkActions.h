#pragma once
// The events by which the clerk acts on the windows, for the filters that hold them back while work
// runs beside the window thread (the password check, a report's read before its progress dialog).

#include <QEvent>

namespace ui {

// A mouse button or the wheel, a key or a shortcut, a touch, or closing a window.
inline bool isClerksAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close: return true;
    default: return false;
    }
}

} // namespace ui
