#include "platform/ui/qt/QtBoxes.h"

#include "platform/ui/qt/WindowOwner.h"
#include "platform/ui/qt/frmLogin.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

namespace ui {

void installQtBoxes()
{
    static QtBoxes real;
    installBoxes(&real);
    db::setWaitObserver([](bool waiting) {
        // Only the window thread owns the cursor; other threads' waits are not shown.
        if (!qGuiApp || QThread::currentThread() != qGuiApp->thread())
            return;
        if (waiting)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

Answer QtBoxes::message(const Box& box)
{
    // Not a child of the window under it: that window may close while the box is open (the main
    // window's first tick closes the welcome window) and would take the box, and the clerk's
    // answer, with it. Modal for the whole program and placed over that window instead.
    QMessageBox mb;
    mb.setWindowModality(Qt::ApplicationModal);
    mb.setWindowTitle(box.title.isEmpty() ? programTitle() : box.title);
    mb.setText(box.text);
    switch (box.icon) {
    case Icon::None: mb.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Warning: mb.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: mb.setIcon(QMessageBox::Critical); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    }
    switch (box.buttons) {
    case Buttons::OK: mb.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case Buttons::RetryCancel: mb.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    if (box.noByDefault && box.buttons == Buttons::YesNo)
        mb.setDefaultButton(QMessageBox::No);
    if (QWidget* under = QApplication::activeWindow()) {
        mb.adjustSize();
        mb.move(under->frameGeometry().center() - mb.rect().center());
    }
    switch (mb.exec()) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return box.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtBoxes::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    // Over the window the clerk works in, which may close while the box is open.
    ModalDialog<QInputDialog> dialog;
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title.isEmpty() ? programTitle() : title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted || !dialog)
        return std::nullopt;
    return dialog->textValue();
}

bool QtBoxes::login(const QString& title, const CredentialCheck& check)
{
    frmLogin dlg(title, check);
    return dlg.exec() == QDialog::Accepted;
}

std::optional<QString> QtBoxes::password(const QString& employeeCode, const QString& title)
{
    QString typed;
    frmLogin dlg(
        title,
        [&](const Credentials& c) {
            typed = c.password;
            return CheckAnswer();
        },
        employeeCode);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return typed;
}

} // namespace ui
