/*
 * Fills a non-modal, fixed-size dialog with one admission's statement lines, their sums by
 * category and a text summary. The constructor prepares the widgets; Compute then shows the
 * window, reads the lines over the logged-in user's connection and uses that one list for both the
 * grid and the sums, so the two agree. The summary comes from the account object handed in, not
 * from the lines. Compute can throw after the window is already visible.
 */
#include "services/windows/frmBalanceList.h"

#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "services/BalanceList.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmBalanceList.h"

#include <QCoreApplication>
#include <QHeaderView>

frmBalanceList::frmBalanceList(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmBalanceList>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // An admission number and its figures, no name: the window stays as it is for a clerk who unlocks
    // the program and holds the right of the revocation that opened it.
    ui::keepAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::RevokeAdmission)));
    // Freezes the size that setupUi gave; the font set below therefore cannot change it.
    setFixedSize(size());
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(8.25);
    setFont(font);
    QTableWidget* grid = m_ui->Grid1;
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setColumnWidth(0, ui::twips(900));
    grid->setColumnWidth(1, ui::twips(1650));
    grid->setColumnWidth(2, ui::twips(1275));
    // The row height follows the dialog font, so this has to come after setFont: a font 15 pixels
    // high gives rows of 21.
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The sum boxes read "0" until Compute fills them, and go on doing so if its query throws.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != m_ui->txtIDNum && box != m_ui->txtTotal)
            box->setText(QStringLiteral("0"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// Defaulted here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
frmBalanceList::~frmBalanceList() = default;

void frmBalanceList::Compute(const QString& idNum, const clsAccountStatus& account)
{
    show();
    // Lets the window paint before the query below holds up this thread.
    QCoreApplication::processEvents();
    m_ui->txtIDNum->setText(idNum);

    if (!modAdmitPatient::ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    const QVector<BalanceList::StatementLine> lines =
        BalanceList::StatementOfAccount(modAdmitPatient::ActiveUser->sqlconnection(), idNum);
    QTableWidget* grid = m_ui->Grid1;
    grid->clearContents();
    grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const BalanceList::StatementLine& line = lines.at(row);
        auto* amount = new QTableWidgetItem(line.amount.toFixedText());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid takes ownership of the items, and clearContents above deletes those of an
        // earlier call.
        grid->setItem(row, 0, new QTableWidgetItem(line.drcr));
        grid->setItem(row, 1, amount);
        grid->setItem(row, 2, new QTableWidgetItem(line.revenueId));
    }

    const AccountSums sums = BalanceList::SumStatement(lines);
    m_ui->txtPayment->setText(sums.payment.toPlainText());
    m_ui->txtDeposit->setText(sums.deposit.toPlainText());
    m_ui->txtCreditWithoutPaymentAndDeposit->setText(sums.creditWithoutPaymentAndDeposit.toPlainText());
    m_ui->txtCreditWithMedical->setText(sums.creditWithMedicalFees.toPlainText());
    m_ui->txtCreditWithoutMedical->setText(sums.creditWithoutMedicalFees.toPlainText());
    m_ui->txtDebitWithMedical->setText(sums.debitWithMedicalFees.toPlainText());
    m_ui->txtDebitWithoutMedical->setText(sums.debitWithoutMedicalFees.toPlainText());
    m_ui->txtDebitWithoutPaymentandDeposit->setText(sums.debitWithoutPaymentAndDeposit.toPlainText());
    m_ui->txtMedicalFeeDebit->setText(sums.medicalFeeDebit.toPlainText());
    m_ui->txtMedicalFeeCredit->setText(sums.medicalFeeCredit.toPlainText());
    m_ui->txtTotal->setText(BalanceList::TotalText(sums));

    // The text box shows the summary's CR LF line ends as plain line breaks.
    m_ui->txtCBill->setPlainText(
        BalanceList::AccountSummaryText(account).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
