/*
 * Asks the clerk whether to go on with an admission despite an unpaid bill, and leaves the answer
 * in the shared flag ContinueWithUnpaidBill. Yes sets the flag only after the password is given
 * again; No and every path through reject() clear it. Printing goes through the report engine in
 * two steps, OpenBillingReport and then ShowReportViewer, and does not touch the flag.
 */
#include "services/windows/frmBalanceCheck.h"

#include "platform/db/procedures/Patient_Data.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "services/PasswordAgain.h"
#include "services/UserConnection.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"
#include "ui_frmBalanceCheck.h"

#include <QApplication>

namespace {

// The busy pointer while the report is prepared; the arrow is back before the viewer shows.
struct BalanceBusyCursor {
    BalanceBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BalanceBusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice.
    BalanceBusyCursor(const BalanceBusyCursor&) = delete;
    BalanceBusyCursor& operator=(const BalanceBusyCursor&) = delete;
};

} // namespace

frmBalanceCheck::frmBalanceCheck(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::frmBalanceCheck>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->cmdYes, &QPushButton::clicked, this, &frmBalanceCheck::cmdYes_Click);
    connect(m_ui->cmdNo, &QPushButton::clicked, this, &frmBalanceCheck::cmdNo_Click);
    connect(m_ui->cmdPrintBalance, &QPushButton::clicked, this, &frmBalanceCheck::cmdPrintBalance_Click);
}

// Defined here, where ui_frmBalanceCheck.h makes the Ui class complete, as unique_ptr needs in
// order to delete it.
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
    // A failed password check leaves both the flag and the window as they were, so the clerk can
    // try again or choose No.
    if (!PasswordAskedAgain(PasswordAgainFor::Clerk, ui::Icon::Critical))
        return;
    // Set before the log write, so a failure there cannot lose the answer.
    ContinueWithUnpaidBill = true;
    // The clerk has answered; a remark that cannot be written is reported and the admission goes on.
    ui::guarded(QStringLiteral("frmBalanceCheck"), QStringLiteral("cmdYes_Click"), __LINE__, [this] {
        clsAccountStatus::Update_LogFile(modAdmitPatient::userConnection(), UserEmployeeCode, LoginSequence,
                                         LogRemark::ContinueWithUnpaidBill(m_ui->txtHospNum->text().trimmed()));
    });
    accept();
}

void frmBalanceCheck::cmdNo_Click()
{
    modAdmitPatient::ContinueWithUnpaidBill = false;
    if (ShowControlsHook)
        ShowControlsHook();
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void frmBalanceCheck::cmdPrintBalance_Click()
{
    using namespace modAdmitPatient;
    // A failure of the look-up or of the report is told; the window stays open.
    ui::guarded(QStringLiteral("frmBalanceCheck"), QStringLiteral("cmdPrintBalance_Click"), __LINE__, [this] {
        ReportFileName = QStringLiteral("ConfinementBalances.rpt");
        const QString hospNum = m_ui->txtHospNum->text();
        const QSqlDatabase conn = userConnection();
        const QString name = Patient_Data::fn_GetPatientName(conn, hospNum).toString();
        const QString address = Patient_Data::fn_GetCompleteAddress(conn, hospNum).toString();
        bool opened = false;
        {
            // The inner block ends the busy pointer before the modal viewer opens, and also when
            // OpenBillingReport throws.
            const BalanceBusyCursor busy;
            // The list is matched to the report's parameter fields by position, so its order must
            // follow the report file.
            opened = OpenBillingReport(ReportFileName, {hospNum, QString(), QStringLiteral("false"), name, address});
        }
        // A cancelled preparation returns false, and the window simply stays open.
        if (opened)
            ShowReportViewer(false, QStringLiteral("Balance Check Report"), false, false);
    });
}

void frmBalanceCheck::reject()
{
    // Dismissing the dialog counts as No, so an earlier true cannot remain in the flag.
    cmdNo_Click();
}
