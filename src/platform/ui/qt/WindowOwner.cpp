#include "platform/ui/qt/WindowOwner.h"

#include "platform/ui/qt/ScreenPlacement.h"

#include <QWidget>
#include <QWindow>

namespace ui {

QWidget* lastingOwner()
{
    // A main window built ahead of the log-in, hidden, may still be let go: only the one open counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmMainNew" && w->isVisible())
            return w;
    return nullptr;
}

void standOver(QWidget* window, QWidget* opener)
{
    if (!window || !opener)
        return;
    opener = opener->window();
    const QWidget* parent = window->parentWidget();
    if (opener == window || !opener->isVisible() || (parent && parent->window() == opener))
        return;
    if (!window->testAttribute(Qt::WA_Moved)) {
        // The size its showing would give it, centred over the opener and kept on the screen.
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->adjustSize();
            window->setAttribute(Qt::WA_Resized, false);
        }
        QRect wanted(QPoint(), window->size());
        wanted.moveCenter(opener->geometry().center());
        window->setGeometry(keptOnScreen(window, wanted));
    }
    // Above the opener as the opener's own dialogs stand (the window manager is told when it shows).
    // The link is the opener's to drop: it does not keep the opener, and goes when the opener goes.
    window->winId();
    if (QWindow* own = window->windowHandle())
        own->setTransientParent(opener->windowHandle());
}

} // namespace ui
