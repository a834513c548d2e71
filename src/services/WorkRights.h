#pragma once
// Which user right each piece of the section's work needs, and the one question every way into that
// work asks: the menu item, the tool-bar button, the shortcut, the double-click, the inbox's button,
// the opening of the saving window and its save. The rights asked are those stored for the clerk
// logged in now (after Lock, the one who unlocked), read again at every asking, so a right taken
// from a clerk stops the work at her next command or save.

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace workrights {

constexpr int FirstRight = 1;
constexpr int LastRight = 19;

enum class Work {
    NewAdmission,       // New Admission and the admission form's new admission
    AdmitFromRequest,   // the ER/OPD and newborn inboxes: admitting a request, or revoking it
    DischargeWatcher,   // Discharge Watcher / Non - Patient
    EditAdmission,      // Edit Patient Info and the admission form's edit
    Discharge,          // Discharge Patient, the discharge window, the discharge status board
    RoomTransfer,       // Room Transfer, the transfer window, the transfer requests: accept and revoke
    RevokeAdmission,    // Revoke Admission
    RevokeDischarge,    // Revoke Discharge
    ViewPatientInfo,    // View Patient Info (the menu item; the inquiry itself keeps confidential patients back)
    PrintDataSheet,     // Print Data Sheet
    NewReservation,     // the reservation list's New and the reservation window's new reservation
    EditReservation,    // the reservation list's Edit (and double-click), the window's edit
    CancelReservation,  // the reservation list's Revoke, the reservation window's cancel
    DeleteReservations, // the reservation list's Delete Old
    UpdateRoomStatus,   // Update Room Status and its window
    Reports,            // the Report menu
    AdmitWatcher,       // Admit Watcher / Non - Patient
    View,               // the View menu and the Refresh button
    ViewRoomInfo,       // View Room Info, the room list's double-click and Enter, the room-cleaning board
    ReservationList,    // the list of reservations: its commands carry their own rights
};

// The right the work needs (1 to 19); 0: the work needs none of its own.
int RightOf(Work work);
// The right's name as the clerk knows it ("Room Transfer").
QString RightName(int right);
// "You have no right to <the work> (<the right's name>)."
QString RefusalText(Work work);
// Whether holding these rights allows the work.
bool Allows(const QSet<int>& rights, Work work);

// One stored rights item: its right's number when, trimmed, it is exactly one of "1" to "19"; else 0.
int RightNumber(const QString& item);
// The rights stored for the employee now (Patient_Data.tbAdmUserRights). Failures reach the caller.
QSet<int> StoredRights(const QSqlDatabase& db, const QString& employeeCode);
// The refusal of the work for the employee as the database holds his rights now; none when allowed.
std::optional<QString> Refusal(const QSqlDatabase& db, const QString& employeeCode, Work work);

// The refusal for the clerk logged in now (nobody logged in: refused). Failures reach the caller.
std::optional<QString> RefusalForClerk(Work work);
// Asks for the clerk logged in now and tells her a refusal in a box; true when she may do the work.
// A failed read of the rights is shown as the error it is, and refuses.
bool MayDo(Work work);

} // namespace workrights
