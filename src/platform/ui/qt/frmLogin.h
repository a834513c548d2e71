#pragma once
#include "platform/ui/Boxes.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmLogin;
}

namespace ui {

// The log-in dialog of the current-user component. OK hands the typed code and password to the
// check; a refusal is shown in the dialog, the password box is cleared, the cursor goes to the box
// the refusal names and the dialog stays open.
// With a fixed employee code (a password re-check) only the password can be typed.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    frmLogin(const QString& title, CredentialCheck check, const QString& fixedEmployeeCode = {},
             QWidget* parent = nullptr);
    ~frmLogin() override;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmLogin> m_ui;
    CredentialCheck m_check;
};

} // namespace ui
