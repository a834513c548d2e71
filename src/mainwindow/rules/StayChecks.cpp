/*
 * Reads single columns of the selected admission's row and words two of the clerk's messages. A
 * missing row is an exception from HasDischargeDate and AdmissionHospNum, but an ordinary answer,
 * NoAdmission, from BillStateOf, so callers must handle the two differently. Nothing is locked or
 * remembered: an answer holds only for the moment of the read.
 */
#include "mainwindow/rules/StayChecks.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <stdexcept>

namespace staychecks {

namespace {
[[noreturn]] void notOnFile(const QString& idNum)
{
    throw std::runtime_error(QStringLiteral("Admission %1 is not on file.").arg(idNum.trimmed()).toStdString());
}
} // namespace

bool HasDischargeDate(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum.trimmed()});
    if (!q.next())
        notOnFile(idNum);
    // Only NULL counts as not discharged; the date itself is not examined.
    return !q.value(0).isNull();
}

BillState BillStateOf(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {idNum.trimmed()});
    if (!q.next())
        return BillState::NoAdmission;
    const QVariant v = q.value(0);
    // A billing date stored as blank text counts as not billed, just like NULL, so testing for
    // NULL alone would report such an admission as billed.
    return v.isNull() || v.toString().trimmed().isEmpty() ? BillState::NotBilled : BillState::Billed;
}

QString AdmissionHospNum(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ? LIMIT 1"), {idNum});
    if (!q.next())
        notOnFile(idNum);
    return q.value(0).toString().trimmed();
}

namespace Text {
QString NotYetBilled(const QString& patientName)
{
    return QLatin1Char(' ') + patientName + QStringLiteral(" is not yet billed. Please refer to Billing Department");
}

QString PendingRequest(const QString& station)
{
    return QStringLiteral("Please contact station '") + station +
           QStringLiteral("' to cancel/process pending request before transferring patient.");
}
} // namespace Text

} // namespace staychecks
