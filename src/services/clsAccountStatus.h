#pragma once
// The account of an admission, summed from its billing transactions, and the writer of the action
// remarks of the user's log-in row.

#include "services/Money.h"

#include <QSqlDatabase>
#include <QString>

// The remarks that the saving actions append to the log-in row. Every remark ends with "; " so
// that the next one starts apart from it.
namespace LogRemark {
QString Admitted(const QString& hospNum);               // new admission saved
QString InformationUpdated(const QString& hospNum);     // admission edited and saved
QString DischargeSaved(const QString& idNum);           // discharge saved (number trimmed)
QString ContinueWithUnpaidBill(const QString& hospNum); // unpaid bill accepted
inline const QString RoomTransferSaved = QStringLiteral("Save Room Transfer; ");
inline const QString RoomStatusUpdated = QStringLiteral("Update Room Status; ");
inline const QString WatcherSaved = QStringLiteral("Save Watcher; ");
inline const QString ReservationSaved = QStringLiteral("Saving Room Reservation; ");
} // namespace LogRemark

// The ten sums of an account. A transaction is classed by its kind and revenue code, both compared
// without surrounding blanks and in capitals (a null counts as an empty text):
//   'C' with 'PY'          a payment           (its amount negated, to payment)
//   'C' with 'PP' or 'DE'  a deposit           (negated, to deposit)
//   'C' with another code  another credit      (negated, to the credit without payment and deposit)
//   'D'                    a charge            (as it stands, to the debits)
//   'P' with 'MD'          a doctor's fee      (as it stands, to the debits and the fee debit)
//   'P' with another code  a credit on a fee   (negated, to the credits and the fee credit)
// Every 'C' also goes to both credit-with/without-medical-fees sums; any other kind adds nothing.
struct AccountSums {
    Money payment;
    Money deposit;
    Money creditWithoutPaymentAndDeposit;
    Money debitWithoutPaymentAndDeposit;
    Money creditWithMedicalFees;
    Money creditWithoutMedicalFees;
    Money debitWithMedicalFees;
    Money debitWithoutMedicalFees;
    Money medicalFeeDebit;
    Money medicalFeeCredit;

    // Whether a transaction of this kind is summed (C, D or P in any letter case, blanks around it
    // allowed); only those need an amount.
    static bool isSummedKind(const QString& kind);
    // Adds one transaction (nothing for a kind that is not summed).
    void add(const QString& kind, const QString& revenueCode, Money amount);
    // What is still owed once payments and deposits are counted: debits less credits, less the
    // payments and deposits. The revoke-admission check and the balance list's Total show it.
    Money openBalance() const;
};

class clsAccountStatus {
public:
    // The figures of the latest computation that found transactions (all 0 on a new object and
    // after a computation that found none). Invariants: CreditWithMedicalFees =
    // CreditWithoutPaymentAndDeposit + Payment + Deposit = CreditWithoutMedicalFees + MedicalFeeCredit;
    // DebitWithMedicalFees = DebitWithoutPaymentAndDeposit = DebitWithoutMedicalFees + MedicalFeeDebit.
    Money CreditWithoutPaymentAndDeposit() const { return m_sums.creditWithoutPaymentAndDeposit; }
    Money DebitWithoutPaymentAndDeposit() const { return m_sums.debitWithoutPaymentAndDeposit; }
    Money Deposit() const { return m_sums.deposit; }
    Money Payment() const { return m_sums.payment; }

    // Sums the transactions of the account (Patient_Data::sp_transactions_with_doctor_related_entries,
    // mode 1 for in-patient, else 2) on ActiveUser's connection. True when there was at least one
    // transaction (of any kind): the figures are replaced. False when there was none: every figure
    // becomes 0, so that no reader sees the figures of an earlier admission. A failing query, or a
    // summed transaction whose amount is empty or not a number, throws (a
    // db::DbError; std::overflow_error for sums out of range) and leaves the figures as they were.
    bool ComputeDebitCreditAndBalance(const QString& idNum, bool inPatient);

    Money BalanceWithoutMedicalFees() const { return m_sums.debitWithoutMedicalFees - m_sums.creditWithoutMedicalFees; }
    Money MedicalFeeTotal() const { return m_sums.medicalFeeDebit - m_sums.medicalFeeCredit; }
    Money MedicalFeeCredit() const { return m_sums.medicalFeeCredit; }
    Money MedicalFeeDebit() const { return m_sums.medicalFeeDebit; }
    Money BalanceWithMedicalFees() const { return m_sums.debitWithMedicalFees - m_sums.creditWithMedicalFees; }
    Money DebitWithoutMedicalFees() const { return m_sums.debitWithoutMedicalFees; }
    Money DebitWithMedicalFees() const { return m_sums.debitWithMedicalFees; }
    Money CreditWithoutMedicalFees() const { return m_sums.creditWithoutMedicalFees; }
    Money CreditWithMedicalFees() const { return m_sums.creditWithMedicalFees; }

    // DebitWithoutPaymentAndDeposit - CreditWithoutPaymentAndDeposit - (Payment + Deposit), exact.
    Money openBalance() const { return m_sums.openBalance(); }

    // Appends the remark, on db (the caller's saving connection), to the log-in row loginSequence (the
    // one start-up opened, modAdmitPatient::LoginSequence, as the caller hands it in), or, with 0, to
    // the employee's latest open row, with one statement on the stored text. With no open row the
    // remark goes to the technical log instead. Given neither an employee nor a row (a save made by a
    // tool or a benchmark, with no clerk's log-in), it writes nothing. Inside a save's transaction the
    // remark stands or falls with the save. Database failures reach the caller.
    static void Update_LogFile(const QSqlDatabase& db, const QString& employeeCode, qint64 loginSequence,
                               const QString& remark);
    // Keeps a remark no open log-in row took in the technical log of the clerk logged in (none: dropped).
    static void keepUnwrittenRemark(const QString& employeeCode, const QString& remark);

private:
    AccountSums m_sums;
};

// The balance tests of the revoke-admission check, made on an account whose computation returned
// true (an account without transactions is not tested). An open balance above 0 refuses first
// ("Please request billing section to clear the patient's bill before revoking this admission.");
// then any payment or deposit, even one that settles the bill exactly ("Unable to revoke admission
// with payment."). The balance is compared to the centavo: 0.01 owed refuses.
enum class RevokeAdmissionBlock { None, OpenBalance, PaymentOrDeposit };
RevokeAdmissionBlock revokeAdmissionBlock(const clsAccountStatus& account);
