/*
 * Classifies the billing transactions of one admission into running sums and builds and writes the
 * log-in row's action remarks. ComputeDebitCreditAndBalance reads the rows, passes each summed
 * kind to AccountSums::add and replaces the stored sums once the whole result has been read. The
 * balance getters and revokeAdmissionBlock work on those stored sums, so the computation has to
 * run first for the account in question. Remarks take a separate path through Update_LogFile and
 * share no state with the sums.
 */
#include "services/clsAccountStatus.h"

#include "platform/db/procedures/Patient_Data_Billing.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "services/modAdmitPatient.h"

namespace LogRemark {
QString Admitted(const QString& hospNum)
{
    return hospNum + QStringLiteral(" Admitted; ");
}
QString InformationUpdated(const QString& hospNum)
{
    return hospNum + QStringLiteral(" information was Updated; ");
}
// The number is trimmed here, unlike in the other remarks: " 123 " gives "Save Discharge Patient
// 123; ".
QString DischargeSaved(const QString& idNum)
{
    return QStringLiteral("Save Discharge Patient ") + idNum.trimmed() + QStringLiteral("; ");
}
QString ContinueWithUnpaidBill(const QString& hospNum)
{
    return QStringLiteral("Continue with unpaid bill for ") + hospNum + QStringLiteral("; ");
}
} // namespace LogRemark

void clsAccountStatus::Update_LogFile(const QSqlDatabase& db, const QString& employeeCode, qint64 loginSequence,
                                      const QString& remark)
{
    // Either identification is enough to go on; only when both are missing is the remark dropped.
    if (employeeCode.isEmpty() && loginSequence <= 0)
        return;
    // The count of changed rows tells whether a log-in row took the remark; 0 sends it to the
    // fallback.
    const int changed = Patient_Data::sp_Adm_UpdateLogRemarks(db, employeeCode, remark, loginSequence);
    if (changed == 0)
        keepUnwrittenRemark(employeeCode, remark);
}

void clsAccountStatus::keepUnwrittenRemark(const QString& employeeCode, const QString& remark)
{
    if (modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser->addlog(
            QStringLiteral("No open log-in row for %1; remark kept here: %2").arg(employeeCode, remark));
}

namespace {
QString normalised(const QString& text)
{
    return text.trimmed().toUpper();
}
} // namespace

bool AccountSums::isSummedKind(const QString& kind)
{
    const QString k = normalised(kind);
    return k == u"C" || k == u"D" || k == u"P";
}

// Credits are subtracted, so an amount of -500 under C with PY raises payment and both medical-fee
// credit sums by 500, and a positive amount would lower them.
void AccountSums::add(const QString& kind, const QString& revenueCode, Money amount)
{
    const QString k = normalised(kind);
    const QString code = normalised(revenueCode);
    if (k == u"C") {
        if (code == u"PY")
            payment -= amount;
        else if (code == u"PP" || code == u"DE")
            deposit -= amount;
        else
            creditWithoutPaymentAndDeposit -= amount;
        // Stands outside the revenue-code choice so that payments, deposits and other credits all
        // reach both sums, which keeps the credit totals in agreement.
        creditWithMedicalFees -= amount;
        creditWithoutMedicalFees -= amount;
    } else if (k == u"D") {
        debitWithMedicalFees += amount;
        debitWithoutMedicalFees += amount;
        debitWithoutPaymentAndDeposit += amount;
    } else if (k == u"P" && code == u"MD") {
        // This branch must precede the general P branch, or doctors' fees would count as credits.
        // debitWithoutMedicalFees is left alone, so it differs from debitWithMedicalFees by
        // exactly medicalFeeDebit.
        debitWithMedicalFees += amount;
        medicalFeeDebit += amount;
        debitWithoutPaymentAndDeposit += amount;
    } else if (k == u"P") {
        creditWithMedicalFees -= amount;
        medicalFeeCredit -= amount;
        creditWithoutPaymentAndDeposit -= amount;
    }
}

Money AccountSums::openBalance() const
{
    // Debits of 1000, other credits of 200, a payment of 500 and a deposit of 300 leave 1000 - 200
    // - 800 = 0.
    return debitWithoutPaymentAndDeposit - creditWithoutPaymentAndDeposit - (payment + deposit);
}

bool clsAccountStatus::ComputeDebitCreditAndBalance(const QString& idNum, bool inPatient)
{
    using namespace modAdmitPatient;
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    QSqlQuery q = Patient_Data::sp_transactions_with_doctor_related_entries(ActiveUser->sqlconnection(), idNum,
                                                                            inPatient ? 1 : 2);
    // Summed apart and stored only at the end, so a failure leaves the figures as they were.
    AccountSums sums;
    bool found = false;
    while (q.next()) {
        // Set before the kind is tested, so an account holding only unsummed kinds returns true
        // with all figures at 0.
        found = true;
        const QString kind = q.value(0).toString();
        // Skipped before the amount is read, so an empty amount on an unsummed kind does not
        // throw.
        if (!AccountSums::isSummedKind(kind))
            continue;
        const std::optional<Money> amount = Money::fromDb(q.value(2));
        if (!amount)
            throw db::DbError(QStringLiteral("The amount \"%1\" of a billing transaction of account %2 is not a "
                                             "number.")
                                  .arg(q.value(2).toString(), idNum.trimmed()));
        sums.add(kind, q.value(1).toString(), *amount);
    }
    q.finish();
    m_sums = found ? sums : AccountSums{};
    return found;
}

RevokeAdmissionBlock revokeAdmissionBlock(const clsAccountStatus& account)
{
    // Debits of 1000 with a payment of 400 leave 600, so the answer is OpenBalance although a
    // payment exists; the second test decides only at a balance of 0 or below.
    if (account.openBalance() > Money())
        return RevokeAdmissionBlock::OpenBalance;
    // The two are tested separately because a payment of 100 and a deposit of -100 would cancel
    // out in a sum.
    if (!account.Payment().isZero() || !account.Deposit().isZero())
        return RevokeAdmissionBlock::PaymentOrDeposit;
    return RevokeAdmissionBlock::None;
}
