#pragma once
// The checks the main window makes before it opens the discharge, room-transfer and watcher
// windows, without the window: what the database says about the selected admission (its discharge
// date, its bill, its patient; a pending request of a nursing station is read by
// Patient_Data::pendingRequestStation), and the texts the clerk reads. Values are always
// bound; a failure reaches the caller as a db::DbError.

#include <QSqlDatabase>
#include <QString>

namespace staychecks {

// True when the admission has a discharge date. An admission that is not on file is an error
// (std::runtime_error), not an answer.
bool HasDischargeDate(const QSqlDatabase& db, const QString& idNum);

enum class BillState { NoAdmission, NotBilled, Billed };
// Whether the billing section has billed the admission (a billing date is set).
BillState BillStateOf(const QSqlDatabase& db, const QString& idNum);

// The hospital number of the admission; an admission that is not on file is an error.
QString AdmissionHospNum(const QSqlDatabase& db, const QString& idNum);

namespace Text {
inline const QString AlreadyDischarged =
    QStringLiteral("Patient already discharged.Contact Medical Records Department for revisions.");
inline const QString DischargeTitle = QStringLiteral("DISCHARGE PATIENT");
// " <name> is not yet billed. Please refer to Billing Department"
QString NotYetBilled(const QString& patientName);
// "Please contact station '<station>' to cancel/process pending request before transferring patient."
QString PendingRequest(const QString& station);
} // namespace Text

} // namespace staychecks
