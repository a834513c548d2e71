#pragma once
// The program's windows while it is locked (Lock, Ctrl+L) and when a clerk unlocks it.
//
// While the lock window is up no other window of the program shows: hideWork hides every window the
// program shows, tool windows included, except the one it keeps (the main window, which hides its
// own work behind the lock window). After the unlock showWorkAgain brings them back as they were,
// with what was typed in them, above the kept window in the order they stood in, the one the clerk
// worked in last active again; for the clerk who unlocked, who may be another:
// - a list registered with readAgainAfterUnlock reads its rows again before it shows, under that
//   clerk's rights and masked as she is shown them when she opens it herself;
// - a window on one patient registered with holdBackAfterUnlock stays hidden while it shows a
//   confidential patient whole and that clerk may not see him (she holds no View Patient Info). It
//   keeps what was typed in it and comes back at the first unlock by a clerk who may see him;
// - a window registered with keepAfterUnlock shows nothing of a patient (rooms, settings, a report's
//   choices) and comes back as it was for any clerk.
// Every window that can stay open while the clerk locks registers itself one of these ways when it
// is made; an entry goes with its window. Window thread only.

#include <functional>

class QWidget;

namespace ui {

// The window is a list: read is how it reads its rows again under the clerk logged in now.
void readAgainAfterUnlock(QWidget* window, std::function<void()> read);
// The window shows one patient: showsConfidentialPatient says whether it shows now a confidential
// patient whole. A failure of the question (it throws) counts as yes.
void holdBackAfterUnlock(QWidget* window, std::function<bool()> showsConfidentialPatient);
// The window shows nothing of a patient that one clerk may see and another may not.
void keepAfterUnlock(QWidget* window);
// The window has said how it comes back after an unlock (one of the three above).
bool registeredWithLock(const QWidget* window);

// From now on the lock follows the order of the program's windows as the clerk works: a window
// stands on top of the others when it shows or becomes the active window. Called once by the window
// that offers Lock; calling it again does nothing.
void followWindowOrder();

// Hides every window of the program that shows, except keep; tool tips and pop-ups close for good.
void hideWork(const QWidget* keep);
// After the unlock: the windows hideWork hid, and those held back at an earlier unlock, show again
// (lists read again first) above the window hideWork kept, in the order they stood in (those held
// back lowest); the one the clerk worked in last (the last active one other than the kept window)
// becomes the active window again, or the kept window when none of them is back. The windows on a
// confidential patient stay hidden, held back, when the clerk who unlocked may not see him
// (clerkMayViewConfidential false).
void showWorkAgain(bool clerkMayViewConfidential);
// The window is hidden by a lock now, or held back after one; it has not closed.
bool hiddenByLock(const QWidget* window);

} // namespace ui
