#pragma once
// "SMS Notification": the text-message notifications of the admission on the admission form. The
// form hands the window the admission's choices (setChoices) and shows it modally; each box ticked
// or unticked changes its choice at once, and the form takes choices() when the window has closed
// (by "OK", Enter or the close button). The window reads and writes nothing itself.

#include "admission/rules/SmsChoices.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmSMS;
}

class frmSMS : public QDialog {
    Q_OBJECT

public:
    explicit frmSMS(QWidget* parent = nullptr);
    ~frmSMS() override;

    // The boxes show the choices, and the digits follow the boxes as shown.
    void setChoices(const admission::SmsChoices& choices);
    admission::SmsChoices choices() const { return m_choices; }

    void chkRD_Click();
    void chkPB_Click();
    void chkXR_Click();
    void chkLR_Click();
    void cmdSMS_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow(admission::SmsChoices::Choice choice);

    std::unique_ptr<Ui::frmSMS> m_ui;
    admission::SmsChoices m_choices;
};
