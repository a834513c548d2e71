#include "platform/ui/qt/frmLogin.h"

#include "platform/ui/qt/CharacterLimits.h"
#include "ui_frmLogin.h"

namespace ui {

frmLogin::frmLogin(const QString& title, CredentialCheck check, const QString& fixedEmployeeCode, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmLogin>()), m_check(std::move(check))
{
    m_ui->setupUi(this);
    // A paste past a box's limit is not taken, and the box says so.
    ui::announceLengthLimits(this);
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
    const Credentials c{m_ui->txtEmployeeCode->text().trimmed().toUpper(), m_ui->txtPassword->text()};
    const CheckAnswer answer = m_check(c);
    m_ui->txtPassword->clear();
    if (answer.accepted()) {
        accept();
        return;
    }
    m_ui->lblMessage->setText(answer.message);
    // The cursor goes to the box the message is about (a fixed code cannot be changed).
    if (answer.box == LoginBox::EmployeeCode && !m_ui->txtEmployeeCode->isReadOnly()) {
        m_ui->txtEmployeeCode->setFocus();
        m_ui->txtEmployeeCode->selectAll();
    } else {
        m_ui->txtPassword->setFocus();
    }
}

} // namespace ui
