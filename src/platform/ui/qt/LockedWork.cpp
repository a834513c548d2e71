#include "platform/ui/qt/LockedWork.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace ui {

namespace {

struct Registered {
    QPointer<QWidget> window;
    std::function<void()> readAgain;
    std::function<bool()> showsConfidentialPatient;
};

std::vector<Registered>& registry()
{
    static std::vector<Registered> r;
    return r;
}

// The windows the lock hid that are to show again, and those held back after an unlock.
QList<QPointer<QWidget>>& hiddenNow()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

QList<QPointer<QWidget>>& heldBack()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

// The window the clerk worked in when the program was locked.
QPointer<QWidget>& activeAtLock()
{
    static QPointer<QWidget> w;
    return w;
}

// The window's entry, made when it is missing; entries of windows gone are dropped on the way.
Registered& entryOf(QWidget* window)
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Registered& e) { return e.window.isNull(); }), r.end());
    for (Registered& e : r)
        if (e.window == window)
            return e;
    r.push_back(Registered{window, {}, {}});
    return r.back();
}

const Registered* findEntry(const QWidget* window)
{
    for (const Registered& e : registry())
        if (e.window == window)
            return &e;
    return nullptr;
}

bool holdsBack(const Registered* e)
{
    if (!e || !e->showsConfidentialPatient)
        return false;
    try {
        return e->showsConfidentialPatient();
    } catch (const std::exception&) {
        return true; // not known: he stays hidden
    }
}

bool contains(const QList<QPointer<QWidget>>& list, const QWidget* window)
{
    return std::any_of(list.cbegin(), list.cend(), [window](const QPointer<QWidget>& w) { return w == window; });
}

} // namespace

void readAgainAfterUnlock(QWidget* window, std::function<void()> read)
{
    entryOf(window).readAgain = std::move(read);
}

void holdBackAfterUnlock(QWidget* window, std::function<bool()> showsConfidentialPatient)
{
    entryOf(window).showsConfidentialPatient = std::move(showsConfidentialPatient);
}

void hideWork(const QWidget* keep)
{
    QToolTip::hideText();
    activeAtLock() = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == keep || !w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip) {
            w->close();
            continue;
        }
        // Listed before it hides, so that whoever watches it hide knows it has not closed.
        hiddenNow().append(w);
        w->hide();
    }
}

void showWorkAgain(bool clerkMayViewConfidential)
{
    QList<QPointer<QWidget>> waiting = heldBack() + hiddenNow();
    heldBack().clear();
    hiddenNow().clear();
    for (const QPointer<QWidget>& w : waiting) {
        if (!w)
            continue; // closed while it was hidden
        const Registered* e = findEntry(w);
        if (!clerkMayViewConfidential && holdsBack(e)) {
            heldBack().append(w);
            continue;
        }
        if (e && e->readAgain) {
            const std::function<void()> read = e->readAgain; // a read may open windows that register
            read();
        }
        if (w) {
            // Above the main window again, as they stood before the lock.
            w->show();
            w->raise();
        }
    }
    // The clerk goes on in the window she worked in, when it is back.
    const QPointer<QWidget> active = std::exchange(activeAtLock(), nullptr);
    if (active && active->isVisible() && !hiddenByLock(active)) {
        active->raise();
        active->activateWindow();
    }
}

bool hiddenByLock(const QWidget* window)
{
    return window && (contains(hiddenNow(), window) || contains(heldBack(), window));
}

} // namespace ui
