/*
 * Totals an outpatient visit's statement lines, and moves those lines to an admission and back.
 * Consolidating rewrites IDNum on the lines and keeps the visit's number in ConsolidatedFrom; a
 * row in tbConsolidatedAccount records the link, which is open while UnconsolidatedOn is null.
 * Undoing finds its visits through the open links and its lines through ConsolidatedFrom, so it
 * needs both. Each move runs under one transaction guard, so lines and links change together or
 * not at all.
 */
#include "platform/db/procedures/Billing.h"

#include "platform/db/Transaction.h"

#include "platform/db/Dialect.h"

#include <QLocale>
#include <QSqlQuery>
#include <stdexcept>

namespace Billing {

namespace {
// Both moves loop over this list; the bill's query names the same two tables itself, so a change
// here belongs there too.
const QStringList kStatementTables{QStringLiteral("Billing.BillingDrugsSOA"), QStringLiteral("Billing.BillingOthersSOA")};
} // namespace

OutPatientBill sp_PARS_LoadConfinementBill_OutPatient(const QSqlDatabase& db, const QString& visitIDNum)
{
    // Charges and the credits that lower them count as the bill; payments and deposits as paid.
    const QString lines = QStringLiteral(
        "SELECT DRCR, RevenueID, Amount FROM Billing.BillingDrugsSOA WHERE IDNum = ? "
        "UNION ALL SELECT DRCR, RevenueID, Amount FROM Billing.BillingOthersSOA WHERE IDNum = ?");
    // COALESCE keeps the test from being null: a credit without a RevenueID then passes NOT and
    // lowers the bill.
    const QString paid = QStringLiteral("UPPER(TRIM(COALESCE(L.RevenueID, ''))) IN ('PY', 'PP', 'DE')");
    const QString kind = QStringLiteral("UPPER(TRIM(COALESCE(L.DRCR, '')))");
    // Credits are summed as negative amounts. Lines of D 1000, C -100 with another code and C -400
    // with 'PY' give a bill of 900 and a payment of 400.
    const db::RowRead row = db::readRow(
        db,
        QStringLiteral("SELECT COUNT(*), "
                       "COALESCE(SUM(CASE WHEN %1 = 'D' THEN L.Amount WHEN %1 = 'C' AND NOT %2 THEN L.Amount "
                       "ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN %1 = 'C' AND %2 THEN -L.Amount ELSE 0 END), 0) "
                       "FROM (%3) L")
            .arg(kind, paid, lines),
        {visitIDNum.trimmed(), visitIDNum.trimmed()});
    OutPatientBill bill;
    // The aggregate gives a row even when the visit has no lines, so the count tells that case
    // from lines that sum to zero.
    if (!row.found || row.record.value(0).toLongLong() == 0)
        return bill;
    bill.found = true;
    bill.HospitalBill = row.record.value(1);
    bill.TotalPayment = row.record.value(2);
    return bill;
}

void sp_BILLING_Consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitIDNum,
                            const QString& hospNum, const QString& balance, const QString& employeeCode)
{
    const QString admission = idNum.trimmed();
    const QString visit = visitIDNum.trimmed();
    // An empty visit number would match lines whose IDNum is empty and move them to the admission.
    if (admission.isEmpty() || visit.isEmpty())
        throw std::runtime_error("No admission or visit number was given for the consolidation.");
    bool number = false;
    // The C locale takes a point as the decimal mark whatever the workstation's settings; an empty
    // balance fails here too.
    const double amount = QLocale::c().toDouble(balance.trimmed(), &number);
    if (!number)
        throw std::runtime_error(QStringLiteral("The balance \"%1\" is not a number.").arg(balance).toStdString());
    db::Transaction tx(db);
    // The visit is held until the end, so that two admissions cannot both take its bill.
    db::readRow(db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?") +
                        db::Dialect(db).forUpdate(),
                {visit});
    // Must stay after the lock: read earlier, it could miss a link another save commits meanwhile.
    // Closed links do not count, so a visit can be consolidated again once undone.
    const db::RowRead taken = db::readRow(db,
                                          QStringLiteral("SELECT IDNum FROM Billing.tbConsolidatedAccount "
                                                         "WHERE VisitIDNum = ? AND UnconsolidatedOn IS NULL"),
                                          {visit});
    if (taken.found)
        throw std::runtime_error(QStringLiteral("The bill of visit %1 is consolidated into admission %2 already.")
                                     .arg(visit, taken.record.value(0).toString().trimmed())
                                     .toStdString());
    // For visit V7 and admission A3, a line with IDNum V7 becomes IDNum A3, ConsolidatedFrom V7.
    for (const QString& table : kStatementTables)
        db::execute(db,
                    QStringLiteral("UPDATE ") + table +
                        QStringLiteral(" SET IDNum = ?, ConsolidatedFrom = ? WHERE IDNum = ?"),
                    {admission, visit, visit});
    db::execute(db,
                QStringLiteral("INSERT INTO Billing.tbConsolidatedAccount (IDNum, VisitIDNum, HospNum, ConsolidatedBy, "
                               "ConsolidatedOn, Balance) VALUES (?, ?, ?, ?, ?, ?)"),
                {admission, visit, hospNum.trimmed(), employeeCode.trimmed(), db::toDb(db::serverNow(db)),
                 QString::number(amount, 'f', 2)});
    tx.commit();
}

int sp_BILLING_UnConsolidate(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                             const QString& employeeCode)
{
    const QString admission = idNum.trimmed();
    db::Transaction tx(db);
    QStringList visits;
    {
        // The numbers are gathered before the updates change the table they are read from. Both
        // the admission and the hospital number must match, or nothing is moved.
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT VisitIDNum FROM Billing.tbConsolidatedAccount "
                                              "WHERE IDNum = ? AND HospNum = ? AND UnconsolidatedOn IS NULL "
                                              "ORDER BY VisitIDNum"),
                               {admission, hospNum.trimmed()});
        while (q.next())
            visits << q.value(0).toString();
    }
    int moved = 0;
    const QVariant now = db::toDb(db::serverNow(db));
    for (const QString& visit : visits) {
        // SET reads the values from before the update, so IDNum gets the visit's number although
        // ConsolidatedFrom is cleared in the same statement. The admission's own lines have no
        // matching ConsolidatedFrom and stay.
        for (const QString& table : kStatementTables)
            moved += db::exec(db,
                              QStringLiteral("UPDATE ") + table +
                                  QStringLiteral(" SET IDNum = ConsolidatedFrom, ConsolidatedFrom = NULL "
                                                 "WHERE IDNum = ? AND ConsolidatedFrom = ?"),
                              {admission, visit})
                         .numRowsAffected();
        // The link is closed, not deleted, so who undid it and when stays on record.
        db::exec(db,
                 QStringLiteral("UPDATE Billing.tbConsolidatedAccount SET UnconsolidatedBy = ?, UnconsolidatedOn = ? "
                                "WHERE IDNum = ? AND VisitIDNum = ? AND UnconsolidatedOn IS NULL"),
                 {employeeCode.trimmed(), now, admission, visit});
    }
    tx.commit();
    // Counts statement lines, not visits: 3 in one table and 2 in the other give 5.
    return moved;
}

} // namespace Billing
