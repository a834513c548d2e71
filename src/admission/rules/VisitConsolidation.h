#pragma once
// What a new admission takes into itself from the emergency-room or out-patient visit it came from,
// inside the admission save's transaction: the visit's bill (its lines move under the admission, the
// unpaid balance recorded beside them) and the hand-over request's diet order. And the visits of the
// patient around an admission's date, which "Detect OPD" offers to link to an admission without one.

#include "services/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace admission {

// The visit's bill less what was paid on it; zero when the visit has no bill.
Money VisitBalance(const QSqlDatabase& db, const QString& visitNumber);

// Consolidates the visit's bill into the admission with its balance (Billing::sp_BILLING_Consolidate);
// a visit without a bill is consolidated with the balance 0. Returns the balance. Throws on a failure,
// a bill consolidated elsewhere already among them: the save it runs in fails whole.
Money Consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitNumber, const QString& hospNum,
                  const QString& employeeCode);

// The diet order a hand-over admission sends to the dietary: the order, its diet-history line and
// the admission's diet, all written as the form holds them (a blank diet code too), dated with the
// request's date (null when the visit had no request).
void SaveDietCommunication(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                           const QString& dietID, const QString& dietRemarks, const QDateTime& requestDate,
                           const QString& userID);

// The patient's out-patient visits from seven days before the admission date to one day after it,
// both ends included, newest first.
struct NearbyVisit {
    QString idNum;
    QDateTime admDate;
};
QList<NearbyVisit> VisitsAroundAdmission(const QSqlDatabase& db, const QString& hospNum, const QDateTime& admitted);

} // namespace admission
