#pragma once
// The admission form's Save command without its window: the texts of its boxes and the small rules
// it applies to the entries before it writes them. The command itself (frmAdmitPatient_Save.cpp)
// runs the checks, the one transaction over the writers and the steps after the commit.

#include <QString>

namespace admission {

namespace SaveText {
// Step 2: an edited newborn whose well/sick choice changed while nurse requests are open.
QString PendingRequests(const QString& idNum); // "There are still pending requests for Admission # :" + number
// The renumbering of an edited newborn's admission, asked before the transaction begins.
inline const QString UpdateIDNum = QStringLiteral("Update Patient's IDNum?");
// The questions of an out-patient visit linked to a new admission, asked before the transaction.
inline const QString VitalSignsFromOPD = QStringLiteral("Get Vital Signs from OPD?");
inline const QString DischargeOutPatient = QStringLiteral("Discharge Out-Patient?");
inline const QString ConsolidateBill = QStringLiteral("Consolidate Bill?");
inline const QString ConsolidateCF4 = QStringLiteral("Consolidate CF4?");
inline const QString BillConsolidated = QStringLiteral("Account Bill Successfully Consolidated.");
// The edit's confirmation of its change text; two blanks after the question mark, and the change
// lines end in CR LF, so the last "?" stands on a line of its own.
QString ConfirmChanges(const QString& changeLog); // "Save Data?  changes... " + changes + "?"
inline const QString SaveCancelled = QStringLiteral("Save cancelled.");
// The error question of a failure while the writers run (a retry begins the transaction again).
QString ErrorQuestion(const QString& description); // "problem Saving " + description + ". Retry?"
inline const QString UnableToSave = QStringLiteral("Unable to save admission successfully...");
inline const QString Saved = QStringLiteral("Admission Successfully Saved.");
// A step after the commit that failed: the admission stays saved and is not written again.
QString FollowUpFailed(const QString& step, const QString& description);
// The master record on the form is not the whole stored record (its load failed in a step).
inline const QString IncompleteMasterRecord =
    QStringLiteral("The patient's record was not loaded completely, so it cannot be saved. Close the form and "
                   "open the admission again.");
// Reprint Datasheet without the barcode option: the failure's description and " RePrint.".
QString RePrintFailed(const QString& description);
} // namespace SaveText

// The steps after the commit, by the names the clerk reads when one fails.
namespace FollowUpStep {
inline const QString History = QStringLiteral("the copy of the master record into its history");
inline const QString CF4 = QStringLiteral("the CF4 entries");
inline const QString Package = QStringLiteral("the charges of the admission package");
inline const QString AdmissionKit = QStringLiteral("the admission kit charge");
inline const QString Room = QStringLiteral("the room charge");
inline const QString DataSheet = QStringLiteral("the data sheet");
inline const QString PatientList = QStringLiteral("the patient list");
} // namespace FollowUpStep

// The membership defaults of a save: an empty code becomes "NN" and an empty description "NON-PHIC";
// a text of blanks is left as it is.
void ApplyMembershipDefaults(QString& code, QString& description);

// The remark the save appends to the user's log-in row.
QString SaveRemark(bool newAdmission, const QString& hospNum);

} // namespace admission
