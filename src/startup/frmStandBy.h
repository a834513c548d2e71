#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmStandBy;
}

// The lock window: hides the work until a user logs in again.
class frmStandBy : public QDialog {
    Q_OBJECT
public:
    explicit frmStandBy(QWidget* parent = nullptr);
    ~frmStandBy() override;
    void cmdOK_Click();

protected:
    void reject() override { } // Escape does not unlock
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::frmStandBy> m_ui;
    bool m_unlocked = false;
};
