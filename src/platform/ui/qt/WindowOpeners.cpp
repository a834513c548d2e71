/*
 * Keeps two tables keyed by window name: one of functions that open a window, one of functions
 * that build it ahead or drop what was built. Plain openers and one-piece preparers are wrapped
 * into the fuller form, so callers go through a single path for both kinds. Registering a name
 * again replaces its entry.
 */
#include "platform/ui/qt/WindowOpeners.h"

#include <QHash>
#include <QWidget>

namespace ui {

static QHash<QString, PropertyWindowOpener>& openers()
{
    // Built at the first call, so a registration made during static start-up already finds it.
    static QHash<QString, PropertyWindowOpener> o;
    return o;
}

struct Preparer {
    std::function<bool()> nextPiece; // builds a piece, answers whether pieces are left
    std::function<void()> discard;
};

static QHash<QString, Preparer>& preparers()
{
    static QHash<QString, Preparer> p;
    return p;
}

void registerPreparer(const QString& windowName, std::function<void()> prepare, std::function<void()> discard)
{
    // Built in one piece.
    registerPiecewisePreparer(
        windowName,
        [prepare = std::move(prepare)] {
            if (prepare)
                prepare();
            // No pieces are left after the first call; calling again would run prepare again.
            return false;
        },
        std::move(discard));
}

void registerPiecewisePreparer(const QString& windowName, std::function<bool()> nextPiece,
                               std::function<void()> discard)
{
    preparers().insert(windowName, Preparer{std::move(nextPiece), std::move(discard)});
}

bool prepareWindowPiece(const QString& windowName)
{
    const auto it = preparers().constFind(windowName);
    // An unknown name and an empty function both answer false, so a caller that loops until false
    // stops.
    return it != preparers().constEnd() && it->nextPiece && it->nextPiece();
}

void discardPreparedWindow(const QString& windowName)
{
    const auto it = preparers().constFind(windowName);
    if (it != preparers().constEnd() && it->discard)
        it->discard();
}

bool takeShowWithoutBlocking(WindowProperties& properties)
{
    bool withoutBlocking = false;
    for (auto it = properties.begin(); it != properties.end();) {
        if (it->first == ShowWithoutBlocking) {
            // If the name is there more than once, the last value counts and all are removed. A
            // list of ReportType, ShowWithoutBlocking (true), CaseType becomes ReportType,
            // CaseType and the answer is true.
            withoutBlocking = it->second.toBool();
            it = properties.erase(it);
        } else {
            ++it;
        }
    }
    return withoutBlocking;
}

void registerOpener(const QString& windowName, WindowOpener opener)
{
    openers().insert(windowName, [opener = std::move(opener)](const WindowProperties&) { return opener(); });
}

void registerPropertyOpener(const QString& windowName, PropertyWindowOpener opener)
{
    openers().insert(windowName, std::move(opener));
}

bool hasOpener(const QString& windowName)
{
    return openers().contains(windowName);
}

QWidget* openWindow(const QString& windowName)
{
    return openWindow(windowName, {});
}

QWidget* openWindow(const QString& windowName, const WindowProperties& properties)
{
    auto it = openers().constFind(windowName);
    if (it == openers().constEnd())
        return nullptr;
    // A copy: the opener may replace the registry's entry while its window is open.
    const PropertyWindowOpener opener = *it;
    return opener(properties);
}

void applyProperties(QWidget* window, const WindowProperties& properties)
{
    // List order matters: a property's setter may rely on those written before it, and a repeated
    // name ends with its last value.
    for (const auto& [name, value] : properties)
        window->setProperty(name.constData(), value);
}

void clearOpeners()
{
    openers().clear();
    // The discard functions are dropped here without being called.
    preparers().clear();
}

} // namespace ui
