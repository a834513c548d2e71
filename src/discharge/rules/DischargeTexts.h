#pragma once
// The discharge window's own words: captions, hints and messages, as the clerk reads them.

#include <QString>

namespace discharge::Text {

inline const QString DischargeCaption = QStringLiteral("Discharge Patient");
inline const QString EditCaption = QStringLiteral("Edit Discharge");
inline const QString Banner = QStringLiteral("Discharge Patient ");
inline const QString Confined = QStringLiteral("Confined");
inline const QString Discharged = QStringLiteral("Discharged");

// Hints the result and disposition rules write above the lists.
inline const QString DischargedSelected = QStringLiteral("For Died/Expired patients, Discharged selected");
inline const QString OnlyDischargedExpiredAutopsied =
    QStringLiteral("For Died/Expired patients, only Discharged/Expired/Autopsied can be selected");

// The Save.
inline const QString WatcherStillIn =
    QStringLiteral("Cannot discharged patient, Discharged first the patient's watcher!");
inline const QString WatcherTitle = QStringLiteral("WARNING");
inline const QString TransferHospitalMissing =
    QStringLiteral("Patient will be transferred, enter the hospital to transfer to.");
inline const QString TransferReasonMissing = QStringLiteral("Please provide reason of Transfer");
inline const QString ConfirmDischarge = QStringLiteral("Are you sure you want to discharge this patient?");
inline const QString DischargeFailed = QStringLiteral("An error occured while discharging the patient...");
inline const QString Discharged_OK = QStringLiteral("Patient successfully discharged...");
inline const QString ConfirmExit = QStringLiteral("Are you sure you want to exit w/o saving the changes done?");
// The patient was discharged at another workstation meanwhile (the main window's own words).
inline const QString AlreadyDischarged =
    QStringLiteral("Patient already discharged.Contact Medical Records Department for revisions.");

// The entry and date checks.
inline const QString ResultMissing = QStringLiteral("Fill discharge result type");
inline const QString DispositionMissing = QStringLiteral("Fill discharge disposition type");
inline const QString HowDischargedMissing = QStringLiteral("Please choose how patient is discharge");
inline const QString DateBeforeAdmission = QStringLiteral("Discharge Date must not be earlier than Admission Date...");
inline const QString TimeBeforeAdmission = QStringLiteral("Discharge Time must not be earlier than Admission Date...");
inline const QString InvalidDischargeDate = QStringLiteral("Invalid discharge date...");

// The audit row's remark.
QString AuditRemark(const QString& lastName, const QString& firstName, const QString& middleName, const QString& idNum,
                    const QString& hospNum);

} // namespace discharge::Text
