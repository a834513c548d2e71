#include "platform/ui/qt/WindowOpeners.h"

#include <QHash>

namespace ui {

static QHash<QString, WindowOpener>& openers()
{
    static QHash<QString, WindowOpener> o;
    return o;
}

void registerOpener(const QString& windowName, WindowOpener opener)
{
    openers().insert(windowName, std::move(opener));
}

bool hasOpener(const QString& windowName)
{
    return openers().contains(windowName);
}

QWidget* openWindow(const QString& windowName)
{
    auto it = openers().constFind(windowName);
    if (it == openers().constEnd())
        return nullptr;
    return (*it)();
}

void clearOpeners()
{
    openers().clear();
}

} // namespace ui
