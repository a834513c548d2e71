#pragma once
// The program's windows while it is locked (Lock, Ctrl+L) and when a clerk unlocks it.
//
// While the lock window is up no other window of the program shows: hideWork hides every window the
// program shows, tool windows included, except the one it keeps (the main window, which hides its
// own work behind the lock window). After the unlock showWorkAgain brings them back as they were,
// with what was typed in them, above the kept window in the order they stood in, the one the clerk
// worked in last active again; for the clerk who unlocked, who may be another:
// - a window comes back only to a clerk who holds the user right it was opened with (LockRight); to
//   another it stays hidden, held back with what was typed in it, and comes back at the first unlock
//   by a clerk who holds that right. A window the program gives every clerk says so, and why;
// - a list registered with readAgainAfterUnlock reads its rows again before it shows, under that
//   clerk's rights and masked as she is shown them when she opens it herself;
// - a window on one patient registered with holdBackAfterUnlock stays hidden while it shows a
//   confidential patient whole and that clerk may not see him (she holds no View Patient Info). It
//   keeps what was typed in it and comes back at the first unlock by a clerk who may see him;
// - a window registered with keepAfterUnlock shows nothing of a patient (rooms, settings, a report's
//   choices) and comes back as it was to a clerk who holds its right.
// Every window that can stay open while the clerk locks registers itself one of these ways when it
// is made, naming its right; an entry goes with its window. Window thread only.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// The user right (numbered 1 to 19) a window was opened with, which the clerk who unlocks must hold
// for the window to come back to her; or none, for a window the program gives every clerk.
class LockRight {
public:
    // The right by its number.
    static LockRight of(int right);
    // The right as the window stands when the clerk unlocks: a window opened for one work or another
    // (the admission form's new admission or edit) asks the right of the work it holds now.
    static LockRight asNow(std::function<int()> right);
    // No right: the program gives the window every clerk, for the reason said (kept with the entry,
    // for whoever reads the registry).
    static LockRight everyClerk(const char* why);

    // The right the window needs now; 0 for a window given every clerk.
    int needed() const;
    // Why every clerk has the window; empty for a window that needs a right.
    QString everyClerkBecause() const { return m_why; }
    // Whether a clerk who holds these rights gets the window back.
    bool heldBy(const QSet<int>& rights) const;

private:
    LockRight() = default;
    std::function<int()> m_right;
    QString m_why;
};

// The clerk who has just unlocked, as she was read at the unlock. A failed read leaves her without
// rights and without View Patient Info: the windows that need one stay held back.
struct ClerkAtUnlock {
    bool mayViewConfidential = false;
    QSet<int> rights;
};

// The window is a list: read is how it reads its rows again under the clerk logged in now.
void readAgainAfterUnlock(QWidget* window, LockRight right, std::function<void()> read);
// The window shows one patient: showsConfidentialPatient says whether it shows now a confidential
// patient whole. A failure of the question (it throws) counts as yes.
void holdBackAfterUnlock(QWidget* window, LockRight right, std::function<bool()> showsConfidentialPatient);
// The window shows nothing of a patient that one clerk may see and another may not.
void keepAfterUnlock(QWidget* window, LockRight right);
// The window has said how it comes back after an unlock (one of the three above).
bool registeredWithLock(const QWidget* window);
// The right the window registered with; none for a window not registered.
std::optional<LockRight> lockRightOf(const QWidget* window);
// Every window registered now, in the order they registered.
QList<QWidget*> windowsRegisteredWithLock();

// From now on the lock follows the order of the program's windows as the clerk works: a window
// stands on top of the others when it shows or becomes the active window. Called once by the window
// that offers Lock; calling it again does nothing.
void followWindowOrder();

// Hides every window of the program that shows, except keep; tool tips and pop-ups close for good.
void hideWork(const QWidget* keep);
// After the unlock: the windows hideWork hid, and those held back at an earlier unlock, show again
// (lists read again first) above the window hideWork kept, in the order they stood in (those held
// back lowest); the one the clerk worked in last (the last active one other than the kept window)
// becomes the active window again, or the kept window when none of them is back. A window whose right
// the clerk does not hold, and one on a confidential patient when she may not see him, stays hidden,
// held back.
void showWorkAgain(const ClerkAtUnlock& clerk);
// The window is hidden by a lock now, or held back after one; it has not closed.
bool hiddenByLock(const QWidget* window);

} // namespace ui
