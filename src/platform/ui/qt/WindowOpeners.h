#pragma once
// Windows of later subsystems are opened by name through this registry, which the executable
// fills; an earlier subsystem never links a later one. A name with no opener is not built yet.
//
// A window that must know a few values before it loads (a report dialog's ReportType, then its
// CaseType) is opened with them: the caller names each value and gives them in the order they are
// to be written, and the window's opener writes them into the new window, in that order, before
// the window loads and shows. An opener registered without properties ignores them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QWidget;

namespace ui {

using WindowOpener = std::function<QWidget*()>;
// A value for a window, by the window's property name ("ReportType").
using WindowProperty = std::pair<QByteArray, QVariant>;
using WindowProperties = QList<WindowProperty>;
using PropertyWindowOpener = std::function<QWidget*(const WindowProperties& properties)>;

// For a window that opens either way (the month report dialog): a caller adds this value, true, to
// have it shown without blocking; without it the window shows as its opener shows it. The opener
// takes it out of the list (takeShowWithoutBlocking); it is never written into the window.
inline const QByteArray ShowWithoutBlocking = QByteArrayLiteral("ShowWithoutBlocking");
// Removes ShowWithoutBlocking from the list; true when it was there and true.
bool takeShowWithoutBlocking(WindowProperties& properties);

void registerOpener(const QString& windowName, WindowOpener opener);
void registerPropertyOpener(const QString& windowName, PropertyWindowOpener opener);
bool hasOpener(const QString& windowName);
// Opens (or shows) the window; nullptr when no opener is registered.
QWidget* openWindow(const QString& windowName);
QWidget* openWindow(const QString& windowName, const WindowProperties& properties);
// Writes the values into the window as its Qt properties, in order (the openers' part).
void applyProperties(QWidget* window, const WindowProperties& properties);
void clearOpeners();

// A window whose widgets can be built ahead, hidden, before it is opened (the main window while the
// log-in's password is checked): prepare builds them, discard drops them when the window will not be
// opened after all. The window's opener takes what was built ahead. Names without one do nothing.
void registerPreparer(const QString& windowName, std::function<void()> prepare, std::function<void()> discard);
// The same for a window built ahead in pieces: each call of nextPiece builds one and answers whether
// pieces are left, so that a caller may run other work (a paint, a timer) between them.
void registerPiecewisePreparer(const QString& windowName, std::function<bool()> nextPiece,
                               std::function<void()> discard);
// Builds the next piece and answers whether pieces are left (a window prepared in one piece: all of it,
// then false; a name without a preparer: nothing, false).
bool prepareWindowPiece(const QString& windowName);
void discardPreparedWindow(const QString& windowName);

} // namespace ui
