#pragma once
// The unpaid-bill window: stops a returning patient's admission while the patient still owes on
// earlier confinements. The opener fills txtHospNum and txtPatientName, shows it modally and, once
// it has closed, reads modAdmitPatient::ContinueWithUnpaidBill.
//   Yes  re-asks the user's password; when right, the flag becomes true, the remark "Continue with
//        unpaid bill for <hospital number>" goes to the log-in row and the window closes; when not,
//        "Invalid Password!" and the window stays open.
//   No   (also Esc, and closing it from the keyboard) the flag becomes false, the main window is
//        asked to show its list controls again (ShowControlsHook) and the window closes.
//   Print Balance prints the patient's unpaid confinements ("ConfinementBalances.rpt", on the billing
//        database) with the name and address the database holds, in the report viewer ("Balance
//        Check Report"); the window stays open and the flag is left as it is.
// The window has no close box.

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmBalanceCheck;
}
class QLineEdit;

class frmBalanceCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmBalanceCheck(QWidget* parent = nullptr);
    ~frmBalanceCheck() override;

    QLineEdit* txtHospNum() const;
    QLineEdit* txtPatientName() const;

    // Run on No: the main window's ShowControls. The main window sets it when it is built; until
    // then No only clears the flag and closes.
    static inline std::function<void()> ShowControlsHook;

    // Esc: No.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdPrintBalance_Click();

    std::unique_ptr<Ui::frmBalanceCheck> m_ui;
};
