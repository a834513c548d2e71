#pragma once
// Who owns a window that opens over the window the clerk works in.
//
// Windows go on their own while something they opened is still up: the patient inquiry closes itself
// 30 seconds after it opened, whatever the clerk is doing, and a window that deletes itself on close
// takes every window it owns with it (a dialog made on the stack under it is then freed twice, once
// by its owner and once by its own scope). So a window opened over "the window the clerk works in"
// (QApplication::activeWindow()) is never made that window's child. It is owned by the program's main
// window, which stays open as long as the program, and only stands over the window it was opened
// from: placed over it, and kept above it by the window manager. When that window goes, what it
// opened stays where it is, usable, until the clerk closes it.
//
// A modal dialog of this kind is a ModalDialog: made on the heap, held by a guard that lets it go
// once, and never made on the stack.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <utility>

namespace ui {

// The owner of a window opened over whatever the clerk works in: the main window while it shows,
// else none (the window stands on its own, as the message boxes do).
QWidget* lastingOwner();

// Before it first shows, the window (not the opener's child) is placed over opener as a dialog is
// placed over its parent, and the window manager keeps it above opener while opener lasts. A window
// its caller has placed already keeps its place; nothing for no opener, a hidden one, or an opener
// that is the window's own parent.
void standOver(QWidget* window, QWidget* opener);

// The window a ModalDialog stands over, where it is another than the active window.
struct Over {
    QWidget* window = nullptr;
};

// A modal dialog opened over a window that may go while the dialog is up. The dialog is made with
// its own arguments followed by its parent, lastingOwner(); it goes with this object, or earlier with
// the main window when the program ends, never twice.
template <typename Dialog> class ModalDialog {
public:
    // Over the active window.
    template <typename... Args>
    explicit ModalDialog(Args&&... args) : ModalDialog(Over{QApplication::activeWindow()}, std::forward<Args>(args)...)
    {
    }
    template <typename... Args>
    explicit ModalDialog(Over over, Args&&... args)
        : m_opener(over.window), m_dialog(new Dialog(std::forward<Args>(args)..., lastingOwner()))
    {
    }
    ~ModalDialog() { delete m_dialog.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog modally over its opener until the clerk answers it; Rejected when the dialog
    // is gone.
    int exec()
    {
        if (!m_dialog)
            return QDialog::Rejected;
        standOver(m_dialog, m_opener);
        return m_dialog->exec();
    }

    Dialog* get() const { return m_dialog.data(); }
    Dialog* operator->() const { return m_dialog.data(); }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<QWidget> m_opener;
    QPointer<Dialog> m_dialog;
};

} // namespace ui
