#include "platform/ui/qt/ScreenPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// The frame around a window's client area: as the window manager made it, or, for a window it has
// not framed yet (one never shown), the room a frame takes at most: borders, and a title bar above.
QMargins frameOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins made(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    if (made.isNull() && !window->isVisible() && !(window->windowFlags() & Qt::FramelessWindowHint))
        return {4, 36, 4, 4};
    return made;
}

} // namespace

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmMainNew")
            return w;
    return nullptr;
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame (title bar and borders) counts against the screen too.
    const QMargins frameMargins = frameOf(window);
    const QSize room = available.marginsRemoved(frameMargins).size();
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    QRect frame = window->geometry().marginsAdded(frameMargins);
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

QRect keptOnScreen(const QWidget* window, QRect wanted)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return wanted;
    const QRect room = screen->availableGeometry().marginsRemoved(frameOf(window));
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() - wanted.width() + 1));
    wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() - wanted.height() + 1));
    return wanted;
}

} // namespace ui
