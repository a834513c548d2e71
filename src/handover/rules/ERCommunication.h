#pragma once
// The emergency room's and out-patient department's hand-over requests as the admitting desk's inbox
// (frmER_Communication) works them: the list of pending requests, one line per patient with his
// newest request; the check before a request is opened for admission; and the revoke, which changes
// a request only while it is still pending and never for a patient who is still confined.
//
// A confidential patient (Patient_Data::IsConfidentialPatient) is listed with his name masked
// (confidential::ShownName) and never opened for admission to a clerk who may not see him whole:
// the admission form would show his whole record.
//
// Every function runs on the connection it is given. The revoke owns its transaction and has ended it
// before it returns, so the window shows its outcome with no transaction open. Failures throw
// db::DbError.

#include "handover/rules/RevokeOutcome.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace handover {

// One line of the inbox: display texts, empty for a missing patient, employee, visit or date.
struct PendingRequest {
    QString hospNum;     // "Hosp. #"
    QString patientName; // "Patient Name"
    QString opdIdNum;    // "OPD #": the visit that made the request, the request's key
    QString requestBy;   // "Request By": the requesting employee's name
    QString requestDate; // "Request Date": "MM/dd/yyyy"
    QString erNum;       // "ERNum": the ER number of the visit
    bool masked = false; // a confidential patient the clerk may not see: his name is masked
};

// The inbox's columns: headers and first widths in twips.
const QStringList& PendingColumnNames();
const QList<int>& PendingColumnWidths();
inline constexpr int kPendingListLimit = 100;

// The display form of a person's name (Full_Name of the hospital's database): "LAST, FIRST MIDDLE",
// each part trimmed, the parts that are missing left out; empty when every part is.
QString Full_Name(const QVariant& lastName, const QVariant& firstName, const QVariant& middleName);

// The pending requests (RecordStatus empty or NULL), one per patient: his newest request (the latest
// request date; of equal or missing dates the one entered last). Newest first, requests without a
// date last; at most limit patients, counted after the one-per-patient rule, so a patient with many
// requests never pushes another patient off the list. A confidential patient's name is masked unless
// mayViewConfidential.
QList<PendingRequest> LoadPendingRequests(const QSqlDatabase& db, bool mayViewConfidential,
                                          int limit = kPendingListLimit);

// The patient has an admission without a discharge date (or with the other programs' empty date,
// 01/01/1900): he is still confined.
bool HasOpenAdmission(const QSqlDatabase& db, const QString& hospNum);

// What the inbox may do with a request the clerk wants to admit, read afresh.
enum class AdmitVerdict {
    Open,            // open the admission form in hand-over mode
    NoPermission,    // a confidential patient the clerk may not see: nothing is opened
    AlreadyAdmitted, // the patient is still confined: nothing is opened
    NotPending,      // admitted or revoked at another workstation since the list was read
};
struct AdmitCheck {
    AdmitVerdict verdict = AdmitVerdict::Open;
    bool firstTimePat = false; // the patient has no admission at all
};
// The clerk's right is asked before anything else is read, as every opener of a known patient asks it.
AdmitCheck CheckRequestForAdmission(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                                    bool mayViewConfidential);

// Revokes the request (Revoked: the visit is open again) of the visit through Patient_Data::sp_ER_RevokeDischarge in one transaction,
// after the confinement is read again inside it.
RevokeOutcome RevokeRequest(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                            const QString& employeeCode);

// The inbox's words.
namespace ERText {
inline const QString Caption = QStringLiteral("ER/OPD and Admitting Communication");
inline const QString ConfirmRevoke = QStringLiteral("Are you sure you want to revoke this request? Yes or No");
inline const QString RevokeTitle = QStringLiteral("Revoke");
inline const QString AlreadyAdmitted = QStringLiteral("Patient is already admitted.");
inline const QString Revoked =
    QStringLiteral("Request for Admission successfully revoked, and patient OPD registration is again active.");
inline const QString NotPending = QStringLiteral(
    "This request was already admitted or revoked at another workstation. The list is read again.");
inline const QString AdmitErrorTitle = QStringLiteral("Load Admission Request Error");
} // namespace ERText

} // namespace handover
