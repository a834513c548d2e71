#include "platform/ui/qt/ScreenPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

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
    const QSize decoration = window->frameGeometry().size() - window->geometry().size();
    const QSize room = available.size() - decoration;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

} // namespace ui
