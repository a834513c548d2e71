#pragma once
// The room windows' own words: captions and messages as the clerk reads them.

#include "platform/db/procedures/RoomLedger.h"

#include <QDate>
#include <QString>

namespace rooms::Text {

// ---- Room transfer ----
inline const QString NoIDNum = QStringLiteral("No IDNum. Select a patient.");
inline const QString AskRoomingIn = QStringLiteral("Is the patient Rooming-In?");
inline const QString Confined = QStringLiteral("Confined");
inline const QString Discharged = QStringLiteral("Discharged");
inline const QString InvalidRoom = QStringLiteral("Invalid Room.");
inline const QString SameRoom = QStringLiteral("Cannot transfer patient from his/her current room.");
// Every room entry refuses a room closed to newcomers in these words.
inline const QString& RoomDeactivated = Build_File::RoomLedger::RoomDeactivatedText;
inline QString RoomOccupied(const QString& patientName, const QString& idNum)
{
    return QStringLiteral("Warning! The room is already occupied by ") + patientName + QStringLiteral(" (") + idNum +
           QStringLiteral("). Room not available");
}
inline QString RoomOccupiedContinue(const QString& patientName, const QString& idNum)
{
    return QStringLiteral("Warning! The room is already occupied by ") + patientName + QStringLiteral(" (") + idNum +
           QStringLiteral("). Do you want to continue?");
}
inline QString RoomReserved(const QString& firstName, const QString& lastName)
{
    return QStringLiteral("This room is reserved by ") + firstName + QStringLiteral("  ") + lastName +
           QStringLiteral(" . Do you want to continue? (Reservation will now be revoked)");
}
// Rooming-In ticked for a room where the patient does not room in: the box is unticked and the room is
// checked for a bed of its own (the admission form says the same when the service leaves the newborn's).
inline QString RoomingInUnticked(const QString& roomID, bool newborn)
{
    return Build_File::RoomLedger::RoomingInUntickedText(roomID, newborn);
}
inline const QString PendingNurseRequests =
    QStringLiteral("Room transfer cannot proceed. There are still pending request!");
inline const QString EnterRoom =
    QStringLiteral("Please enter the room where the patient will be transferred before saving this transaction...");
// The transfer date outside the stay, said with the day it falls outside of: "The transfer date
// 12/04/2026 is before the admission date (12/05/2026). Choose a date from 12/05/2026 to today
// (12/13/2026)."
inline QString TransferDateBeforeAdmission(const QDate& picked, const QDate& admitted, const QDate& today)
{
    const QString f = QStringLiteral("MM/dd/yyyy");
    return QStringLiteral("The transfer date %1 is before the admission date (%2). Choose a date from %2 to today "
                          "(%3).")
        .arg(picked.toString(f), admitted.toString(f), today.toString(f));
}
inline QString TransferDateAfterToday(const QDate& picked, const QDate& admitted, const QDate& today)
{
    const QString f = QStringLiteral("MM/dd/yyyy");
    return QStringLiteral("The transfer date %1 is after today (%3). Choose a date from the admission date (%2) to "
                          "today.")
        .arg(picked.toString(f), admitted.toString(f), today.toString(f));
}
inline const QString InvalidFee = QStringLiteral("Transfer fee is not a valid amount. Please check the figure!");
inline const QString EnterReason = QStringLiteral("Please enter room transfer reason");
inline const QString TransferFailed =
    QStringLiteral("Unable to save transaction. Needed files may be exclusively in use by another station...");
// Any other failure of the save: what failed follows it.
inline const QString TransferNotSaved = QStringLiteral("Unable to save the room transfer.");
inline const QString Transferred = QStringLiteral("Patient successfully transferred...");
// After a transfer, for each staying watcher of the patient in another room.
inline QString WatcherStays(const QString& watcherName, const QString& roomID)
{
    return QStringLiteral("The watcher %1 stays in room %2. Move or discharge the watcher in the watcher window "
                          "(Admission, Discharge Watcher / Non - Patient).")
        .arg(watcherName, roomID);
}
// Before the transfer is confirmed, when watchers of the patient stay in a room the patient leaves:
// each named (WatcherStays), then this question.
inline const QString TransferAllTheSame = QStringLiteral("Transfer the patient all the same?");
inline const QString ConfirmCancel = QStringLiteral("Are you sure you want to exit w/o saving?");
// The request served was served or revoked at another workstation since it was accepted here.
inline const QString RequestNoLongerPending =
    QStringLiteral("This room transfer request was already served or revoked at another workstation. "
                   "The transfer was not saved.");
// The patient was moved at another workstation after this window read the old room.
inline QString MovedMeanwhile(const QString& roomID)
{
    return QStringLiteral("This patient was moved to room %1 at another workstation after this window was "
                          "opened. The transfer was not saved; open it again to see the room.")
        .arg(roomID);
}

// ---- Transfer requests ----
inline const QString PendingRequest = QStringLiteral("Pending Request");
inline QString ContactStation(const QString& station)
{
    return QStringLiteral("Please contact station '") + station +
           QStringLiteral("' to cancel/process pending request before transferring patient.");
}
inline QString ConfirmRevoke(const QString& patientName)
{
    return QStringLiteral("Are you sure you want to revoke transfering patient ") + patientName;
}
inline const QString RevokeTitle = QStringLiteral("Warning");
inline const QString Revoked = QStringLiteral(" Revoked successfully ");
inline const QString RevokeNoLongerPending =
    QStringLiteral("This room transfer request was already served or revoked at another workstation.");

// ---- Room status and information ----
inline const QString StatusCaption = QStringLiteral("Update Room Status");
inline const QString StatusNotSaved = QStringLiteral("Unable to save room status successfully. File needed may be "
                                                     "exclusively in use by another station. Retry?");
inline const QString ConfirmExitStatus = QStringLiteral("Are you sure you want to exit w/o saving...");
// A room whose stored status is none of the three: the clerk chooses one first.
inline const QString ChooseStatus = QStringLiteral("Choose the room's status (Active, Defective or Inactive) "
                                                   "before saving.");

} // namespace rooms::Text
