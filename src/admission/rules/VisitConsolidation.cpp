/*
 * Works out what an earlier visit brings to an admission: its unpaid balance, its diet order and
 * the list of nearby visits to pick from. Consolidate takes its figure from VisitBalance, which
 * reads both bill amounts through one strict parser, and hands it to the billing procedure. The
 * database functions work on the connection they are given, and nothing is kept between calls.
 */
#include "admission/rules/VisitConsolidation.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Billing.h"
#include "platform/db/procedures/Station.h"

#include <QSqlQuery>
#include <stdexcept>

namespace admission {

namespace {
Money amount(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    // Text that does not parse throws, so a damaged amount stops the caller instead of counting as
    // zero.
    if (const std::optional<Money> m = Money::fromDb(v))
        return *m;
    throw std::runtime_error(QStringLiteral("The bill holds an amount that is no number: %1").arg(v.toString()).toStdString());
}
} // namespace

Money VisitBalance(const QSqlDatabase& db, const QString& visitNumber)
{
    const Billing::OutPatientBill bill = Billing::sp_PARS_LoadConfinementBill_OutPatient(db, visitNumber);
    if (!bill.found)
        return {};
    // Goes below zero when more was paid than billed: 1500 less 2000 gives -500.
    return amount(bill.HospitalBill) - amount(bill.TotalPayment);
}

Money Consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitNumber, const QString& hospNum,
                  const QString& employeeCode)
{
    const Money balance = VisitBalance(db, visitNumber);
    // The balance travels as text with a point, whatever the workstation's language.
    Billing::sp_BILLING_Consolidate(db, idNum, visitNumber, hospNum, balance.toPlainText(), employeeCode);
    return balance;
}

void SaveDietCommunication(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                           const QString& dietID, const QString& dietRemarks, const QDateTime& requestDate,
                           const QString& userID)
{
    Station::InsertDietOrder(db, hospNum, idNum, dietID, dietRemarks, requestDate, requestDate, userID,
                             QStringLiteral("ER"));
}

QList<NearbyVisit> VisitsAroundAdmission(const QSqlDatabase& db, const QString& hospNum, const QDateTime& admitted)
{
    QList<NearbyVisit> visits;
    if (hospNum.trimmed().isEmpty() || !admitted.isValid())
        return visits;
    // addDays keeps the time of day: for 10 March 14:00 the bounds are 3 March 14:00 and 11 March
    // 14:00. IDNum settles the order of visits with equal dates.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT IDNum, AdmDate FROM Patient_Data.tbOutPatient "
                                          "WHERE HospNum = ? AND AdmDate >= ? AND AdmDate <= ? "
                                          "ORDER BY AdmDate DESC, IDNum DESC"),
                           {hospNum.trimmed(), db::toDb(admitted.addDays(-7)), db::toDb(admitted.addDays(1))});
    while (q.next())
        visits.append({q.value(0).toString().trimmed(), db::fromDb(q.value(1))});
    return visits;
}

} // namespace admission
