#pragma once
// The balance list: the breakdown of one admission's bill that the revoke-admission check shows
// before it decides. The statement-of-account lines in the grid Grid1, their sums by category in
// the boxes (with the Total), and in txtCBill the figures of the account object the check has just
// computed. What it shows comes from services/BalanceList.h; the window only shows it.
//
// Made with new for every check; it stays open beside the main window until the clerk closes it
// (Close or Esc), and then deletes itself.

#include <QDialog>
#include <memory>

namespace Ui {
class frmBalanceList;
}
class clsAccountStatus;

class frmBalanceList : public QDialog {
    Q_OBJECT
public:
    explicit frmBalanceList(QWidget* parent = nullptr);
    ~frmBalanceList() override;

    // Shows the window without waiting and fills it for the admission. account is the object whose
    // ComputeDebitCreditAndBalance has just returned true for the same admission (the revoke check's
    // account object, frmMainNew's clsBalance once the main window has it): its figures make the
    // summary. Errors of the query reach the caller; the window keeps what it had shown.
    void Compute(const QString& idNum, const clsAccountStatus& account);

private:
    std::unique_ptr<Ui::frmBalanceList> m_ui;
};
