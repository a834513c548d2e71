#include "services/windows/frmBalanceCheck.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "ui_frmBalanceCheck.h"


frmBalanceCheck::frmBalanceCheck(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::frmBalanceCheck>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->cmdPrintBalance->setEnabled(false);
    m_ui->cmdPrintBalance->setToolTip(QStringLiteral("Printing the confinement balances is not available yet."));
    connect(m_ui->cmdYes, &QPushButton::clicked, this, &frmBalanceCheck::cmdYes_Click);
    connect(m_ui->cmdNo, &QPushButton::clicked, this, &frmBalanceCheck::cmdNo_Click);
}

frmBalanceCheck::~frmBalanceCheck() = default;

QLineEdit* frmBalanceCheck::txtHospNum() const
{
    return m_ui->txtHospNum;
}
QLineEdit* frmBalanceCheck::txtPatientName() const
{
    return m_ui->txtPatientName;
}

void frmBalanceCheck::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
}

void frmBalanceCheck::cmdYes_Click()
{
    using namespace modAdmitPatient;
    const QString code = ActiveUser ? ActiveUser->employeecode().trimmed() : QString();
    if (code.isEmpty() || ActiveUser->ValidateUserID(code, false) != code) {
        ui::msgBox(QStringLiteral("Invalid Password!"), ui::Buttons::OK, ui::Icon::Critical);
        return;
    }
    ContinueWithUnpaidBill = true;
    // The clerk has answered; a remark that cannot be written is reported and the admission goes on.
    ui::guarded(QStringLiteral("frmBalanceCheck"), QStringLiteral("cmdYes_Click"), __LINE__, [this] {
        clsAccountStatus().Update_LogFile(UserEmployeeCode,
                                          LogRemark::ContinueWithUnpaidBill(m_ui->txtHospNum->text().trimmed()));
    });
    accept();
}

void frmBalanceCheck::cmdNo_Click()
{
    modAdmitPatient::ContinueWithUnpaidBill = false;
    if (ShowControlsHook)
        ShowControlsHook();
    QDialog::reject();
}

void frmBalanceCheck::reject()
{
    cmdNo_Click();
}
