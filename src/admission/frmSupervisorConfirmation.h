#pragma once
// The supervisor's confirmation of an edited admission's save, where the hospital asks for one
// (IsAllowSupervisorConfirmation). A supervisor types a user ID and password; Confirm (or Enter in the
// password box) checks them through Patient_Data::sp_Adm_SupervisorConfirmation, which checks the
// password against the user's stored hash. Accepted, the dialog closes verified; refused, it says
// "Unauthorized User! Please Check UserName and Password!" and stays with the entries as typed, for
// as many tries as the supervisor takes. "Cancel " (or Esc) closes it unverified.
//
// The caller shows it modally and then reads blnUserVerifies, which is false at the start of every
// showing. Refusals go to the technical log with the user ID typed; the password never leaves the box.

#include <QDialog>
#include <memory>

namespace Ui {
class frmSupervisorConfirmation;
}

class frmSupervisorConfirmation : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmSupervisorConfirmation");

public:
    explicit frmSupervisorConfirmation(QWidget* parent = nullptr);
    ~frmSupervisorConfirmation() override;

    // True once a supervisor was accepted in the current showing.
    bool blnUserVerifies = false;
    // The user ID of the supervisor accepted (empty until then).
    QString SupervisorID() const { return m_supervisorID; }

    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool VerifySupervisor();
    void cmdConfirm_Click();
    void Command2_Click();

    std::unique_ptr<Ui::frmSupervisorConfirmation> m_ui;
    QString m_supervisorID;
    bool m_checkFailed = false; // the latest check could not be made (its error was shown)
};
