#include "platform/ui/qt/LockedWork.h"

#include <QApplication>
#include <QEvent>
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
    LockRight right;
    std::function<void()> readAgain;
    std::function<bool()> showsConfidentialPatient;
};

using Windows = QList<QPointer<QWidget>>;

std::vector<Registered>& registry()
{
    static std::vector<Registered> r;
    return r;
}

// The windows the lock hid that are to show again, and those held back after an unlock; each list
// from the lowest window to the one on top.
Windows& hiddenNow()
{
    static Windows l;
    return l;
}

Windows& heldBack()
{
    static Windows l;
    return l;
}

// The window hideWork kept, and the one among those it hid that the clerk worked in last.
QPointer<QWidget>& keptAtLock()
{
    static QPointer<QWidget> w;
    return w;
}

QPointer<QWidget>& workedInAtLock()
{
    static QPointer<QWidget> w;
    return w;
}

// The windows as they stand, the lowest first, and the windows in the order they became active, the
// latest last: each as far as followWindowOrder has seen them.
Windows& stacking()
{
    static Windows l;
    return l;
}

Windows& activations()
{
    static Windows l;
    return l;
}

bool isPopUp(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

void putOnTop(Windows& list, QWidget* w)
{
    list.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
    list.append(w);
}

// Watches every window of the program show and become active.
class WindowOrder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !isPopUp(w)) {
                putOnTop(stacking(), w);
                if (type == QEvent::WindowActivate)
                    putOnTop(activations(), w);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Where a window stands: its place in the order seen, -1 below every window seen.
qsizetype standing(const QWidget* w)
{
    return stacking().indexOf(w);
}

// The window of the list that became active last; nullptr when none of them has been active.
QWidget* lastActiveOf(const Windows& list)
{
    const Windows& order = activations();
    for (qsizetype i = order.size() - 1; i >= 0; --i)
        if (order.at(i) && list.contains(order.at(i)))
            return order.at(i);
    return nullptr;
}

// The window's entry with its right, made when it is missing; entries of windows gone are dropped on
// the way.
Registered& entryOf(QWidget* window, LockRight right)
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Registered& e) { return e.window.isNull(); }), r.end());
    for (Registered& e : r)
        if (e.window == window) {
            e.right = std::move(right);
            return e;
        }
    r.push_back(Registered{window, std::move(right), {}, {}});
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

bool contains(const Windows& list, const QWidget* window)
{
    return std::any_of(list.cbegin(), list.cend(), [window](const QPointer<QWidget>& w) { return w == window; });
}

// Whether the clerk who unlocked is kept from the window: she does not hold its right, or it shows a
// confidential patient whole and she may not see him.
bool heldBackFrom(const Registered* e, const ClerkAtUnlock& clerk)
{
    if (!e)
        return false;
    if (!e->right.heldBy(clerk.rights))
        return true;
    return !clerk.mayViewConfidential && holdsBack(e);
}

} // namespace

LockRight LockRight::of(int right)
{
    LockRight r;
    r.m_right = [right] { return right; };
    return r;
}

LockRight LockRight::asNow(std::function<int()> right)
{
    LockRight r;
    r.m_right = std::move(right);
    return r;
}

LockRight LockRight::everyClerk(const char* why)
{
    LockRight r;
    r.m_why = QString::fromUtf8(why);
    return r;
}

int LockRight::needed() const
{
    return m_right ? m_right() : 0;
}

bool LockRight::heldBy(const QSet<int>& rights) const
{
    // A right that reads as none (0) is held by nobody: only everyClerk gives a window every clerk.
    return !m_right || rights.contains(m_right());
}

void readAgainAfterUnlock(QWidget* window, LockRight right, std::function<void()> read)
{
    entryOf(window, std::move(right)).readAgain = std::move(read);
}

void holdBackAfterUnlock(QWidget* window, LockRight right, std::function<bool()> showsConfidentialPatient)
{
    entryOf(window, std::move(right)).showsConfidentialPatient = std::move(showsConfidentialPatient);
}

void keepAfterUnlock(QWidget* window, LockRight right)
{
    entryOf(window, std::move(right));
}

bool registeredWithLock(const QWidget* window)
{
    return window && findEntry(window) != nullptr;
}

std::optional<LockRight> lockRightOf(const QWidget* window)
{
    const Registered* e = window ? findEntry(window) : nullptr;
    if (!e)
        return std::nullopt;
    return e->right;
}

QList<QWidget*> windowsRegisteredWithLock()
{
    QList<QWidget*> windows;
    for (const Registered& e : registry())
        if (e.window)
            windows.append(e.window);
    return windows;
}

void followWindowOrder()
{
    static QPointer<WindowOrder> order;
    if (order || !qApp)
        return;
    order = new WindowOrder(qApp);
    qApp->installEventFilter(order);
}

void hideWork(const QWidget* keep)
{
    QToolTip::hideText();
    keptAtLock() = const_cast<QWidget*>(keep);
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == keep || !w->isVisible())
            continue;
        if (isPopUp(w)) {
            w->close();
            continue;
        }
        shown.append(w);
    }
    // The lowest first, as they stand; a window never seen standing goes below those seen.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QWidget* a, const QWidget* b) { return standing(a) < standing(b); });
    for (QWidget* w : shown) {
        // Listed before it hides, so that whoever watches it hide knows it has not closed.
        hiddenNow().append(w);
        w->hide();
    }
    // Locked from the kept window (a click on it, then Lock), the clerk worked last in the window that
    // was active before it.
    workedInAtLock() = lastActiveOf(hiddenNow());
}

void showWorkAgain(const ClerkAtUnlock& clerk)
{
    // Those held back at an earlier unlock stood below the windows the clerk has worked in since.
    const Windows waiting = heldBack() + hiddenNow();
    heldBack().clear();
    hiddenNow().clear();
    Windows back;
    for (const QPointer<QWidget>& w : waiting) {
        if (!w)
            continue; // closed while it was hidden
        const Registered* e = findEntry(w);
        if (heldBackFrom(e, clerk)) {
            heldBack().append(w);
            continue;
        }
        if (e && e->readAgain) {
            const std::function<void()> read = e->readAgain; // a read may open windows that register
            read();
        }
        if (w) {
            // Each above the last, all above the kept window.
            w->show();
            w->raise();
            back.append(w);
        }
    }
    // The clerk goes on in the window she worked in, when it is back; else in the one of them she
    // worked in last, else in the one on top; with none back, in the kept window.
    const QPointer<QWidget> kept = std::exchange(keptAtLock(), nullptr);
    QPointer<QWidget> active = std::exchange(workedInAtLock(), nullptr);
    if (!active || !contains(back, active))
        active = lastActiveOf(back);
    if (!active && !back.isEmpty())
        active = back.last();
    if (!active)
        active = kept;
    if (active && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
}

bool hiddenByLock(const QWidget* window)
{
    return window && (contains(hiddenNow(), window) || contains(heldBack(), window));
}

} // namespace ui
