#pragma once
// The watcher window's, its pick list's and the bed boards' own words, as the clerk reads them.

#include <QString>

namespace watchers::Text {

inline const QString WatcherCaption = QStringLiteral("Non-Patient Room Occupancy");
inline const QString PickCaption = QStringLiteral("Watchers");
// The search boxes, with the captions their refusals name and the characters of the column each looks
// in: a watcher's last name, a room's code, an accommodation's name.
inline const QString PickSearchCaption = QStringLiteral("Last Name");
inline constexpr int PickSearchCharacters = 50;
inline const QString CleanRoomsCaption = QStringLiteral("Clean Rooms");
inline const QString CleanRoomCaption = QStringLiteral("Room Number");
inline constexpr int CleanRoomCharacters = 10;
inline const QString CleanAccommodationCaption = QStringLiteral("Accomodation");
inline constexpr int CleanAccommodationCharacters = 50;
inline const QString AvailableBedsCaption = QStringLiteral("Available Beds");

inline const QString SaveButton = QStringLiteral("&Save");
inline const QString DischargeButton = QStringLiteral("&Discharge");

// Opening.
inline const QString NotConfined = QStringLiteral("The Patient is not currently confined in this hospital!");
inline const QString AlreadyAdmitted =
    QStringLiteral("There is already admitted watcher! Do you want to discharge the watcher?");
inline const QString AlreadyAdmittedTitle = QStringLiteral("INFORMATION");

// Checks of the entries.
inline const QString InvalidName = QStringLiteral("Invalid watcher's name...");
inline const QString NoRoom = QStringLiteral("Please assign a room for the watcher...");
inline const QString NoPatient = QStringLiteral("No valid patient for the watcher!");

inline const QString AdmissionLater = QStringLiteral("Admission must not be later than the current date...");
inline const QString AdmissionBeforeBirth =
    QStringLiteral("Admission date must not be earlier than the patient's birthdate...");
inline const QString AdmissionInvalid = QStringLiteral("Invalid admission date...");
inline const QString DischargeLater = QStringLiteral("Discharging must not be later than the current date...");
inline const QString DischargeBeforeBirth =
    QStringLiteral("Discharging date must not be earlier than the patient's birthdate...");
inline const QString DischargeInvalid = QStringLiteral("Invalid discharging date...");
inline const QString DischargeBeforeAdmission =
    QStringLiteral("Discharge date must not be earlier than the admission date.");

// The save.
inline const QString ConfirmAdmit = QStringLiteral("Are you sure you want to admit this watcher?");
inline const QString ConfirmDischarge = QStringLiteral("Are you sure you want to discharge this watcher?");
inline const QString AdmitFailed = QStringLiteral("Unable to save admission successfully...");
inline const QString DischargeFailed = QStringLiteral("Unable to discharge successfully...");
inline const QString Admitted = QStringLiteral("Watcher has been successfully admitted.");
inline const QString Discharged = QStringLiteral("Watcher has been successfully discharged.");
// The watcher chosen left meanwhile (discharged at another workstation): nothing is written.
inline const QString NotStaying = QStringLiteral("This watcher has already been discharged. Nothing was changed.");
// The patient was discharged meanwhile: no watcher is admitted.
inline const QString PatientLeft = QStringLiteral("The patient has been discharged. The watcher was not admitted.");
inline const QString ConfirmExit = QStringLiteral("Are you sure you want to exit w/o saving?");

} // namespace watchers::Text
