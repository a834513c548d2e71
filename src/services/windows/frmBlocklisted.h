#pragma once
// The blacklisted-patient warning that the admission form's pre-admission check shows modally
// (when isAllowAdmitBlockListed is on) before it asks whether to go on: "Please refer to credit and
// collection. Computer shows that the patient has been BLACKLISTED.", or at the sites of the rule
// BlacklistedForPromissoryNote the promissory-note sentence alone. Ok asks the main window to show
// its list controls again (ShowControlsHook) and closes the window.

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmBlocklisted;
}

class frmBlocklisted : public QDialog {
    Q_OBJECT
public:
    explicit frmBlocklisted(QWidget* parent = nullptr);
    ~frmBlocklisted() override;

    // Run by Ok: the main window's ShowControls, which the main window sets when it is built.
    static inline std::function<void()> ShowControlsHook;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Command1_Click();

    std::unique_ptr<Ui::frmBlocklisted> m_ui;
};
