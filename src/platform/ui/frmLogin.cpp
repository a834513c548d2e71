/*
 * Asks for an employee code and password and closes as accepted only when the check it was given
 * returns an empty string. Any other text is shown as the refusal, and the dialog stays open for
 * another try.
 */
#include "platform/ui/frmLogin.h"

#include "ui_frmLogin.h"

namespace ui {

frmLogin::frmLogin(const QString& title, CredentialCheck check, const QString& fixedEmployeeCode,
                   QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmLogin>()), m_check(std::move(check))
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    if (!fixedEmployeeCode.isEmpty()) {
        m_ui->txtEmployeeCode->setText(fixedEmployeeCode);
        m_ui->txtEmployeeCode->setReadOnly(true);
        m_ui->txtPassword->setFocus();
    }
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmLogin::~frmLogin() = default;

void frmLogin::cmdOK_Click()
{
    // The code is trimmed and upper-cased; the password goes exactly as typed.
    const Credentials c{m_ui->txtEmployeeCode->text().trimmed().toUpper(), m_ui->txtPassword->text()};
    const QString refusal = m_check(c);
    // Emptied on acceptance and refusal alike, once the check has run.
    m_ui->txtPassword->clear();
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    m_ui->lblMessage->setText(refusal);
    m_ui->txtPassword->setFocus();
}

} // namespace ui
