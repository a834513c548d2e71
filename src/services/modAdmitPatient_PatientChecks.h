#pragma once
// Patient checks shared by the admission windows: the spelling of a last or middle name against the
// names on file, the availability of a chosen room, and a service against the patient's sex and age.
// Each shows its own messages and returns whether the caller keeps the entry; database failures
// reach the caller.

#include "platform/db/procedures/RoomLedger.h"

#include <QSqlDatabase>
#include <QString>

namespace modAdmitPatient {

// A room check's answer to the window that asked it. The window takes the bed kind from here, at the
// moment the clerk answered, never from a value another window or a periodic check can write meanwhile.
struct RoomCheck {
    bool taken = false;         // the window may take the room
    bool additionalBed = false; // an additional bed: the clerk agreed to share a room another admission
                                // occupies, or the admission edited holds an additional bed there
    // What the check found of the room: a bed free, or full (the clerk agreed to share it); not checked
    // for the admission's own room. The window keeps it with the bed kind and hands it to its save, which
    // refuses a room that changed since (Build_File::RoomLedger::RoomFound).
    Build_File::RoomLedger::RoomFound found = Build_File::RoomLedger::RoomFound::NotChecked;
    explicit operator bool() const { return taken; }
};

// True keeps the name. An empty name gives blankResult without a word. A name with a label (" SR ",
// " JR ", " II", " IV", searched case-sensitively with a blank added at each end) is refused; a name
// that no patient on file bears as last or middle name is kept only when the clerk says it is
// spelled right. name comes back with one blank added at each end: callers pass a copy.
bool ValidateNameSpelling(QString& name, bool blankResult, bool isLastName);

// Taken (true) lets the caller take the room the class library validated last (clsPatientSearch.Room).
// admNum is the admission allowed to occupy it: the admission form's number ("NEW" for a new one),
// or empty from the windows that only look for a free room.
RoomCheck CheckRoomAvailability(const QString& admNum, QString& reservationToRevoke, QString* sharingAgreed = nullptr);
// The same for a room given by its code. The room admission admNum is confined in now is its own: taken
// at once, with no question about occupants or a reservation, on the kind of bed it holds there. A room
// without a free bed is occupied by its admissions (the room ledger's occupants): the admission admNum
// among them takes it at once; otherwise the clerk may share it on an additional bed
// (IsAllowAdmitOnOccupiedRoom) or is told it is not available. Any other room taken is a regular bed.
// A room closed to newcomers (Build_File::RoomLedger::takesNewcomers) is refused first with
// RoomLedger::RoomDeactivatedText, unless it is admNum's own. Every room taken then asks about an open
// reservation of it, a free room too, whoever the caller (a new admission passes "NEW" or empty).
// Yes sets reservationToRevoke to its number: the window's save revokes it (RevokeReservationTakenBy)
// inside its own transaction, so a save that never happens leaves it open.
// A reservation the window already agreed to revoke (the number handed in) is not asked about again;
// reservationToRevoke is empty when the room has no open reservation. Likewise a window that hands in
// sharingAgreed keeps there the room the clerk agreed to share, and is not asked about it again.
RoomCheck CheckRoomAvailability(const QString& roomID, const QString& admNum, QString& reservationToRevoke,
                                QString* sharingAgreed = nullptr);
// Inside a save that takes the room: revokes the reservation the clerk agreed to, while it is still open
// and is a reservation of that room (nothing for an empty number, nor for a room the save does not take).
void RevokeReservationTakenBy(const QSqlDatabase& db, const QString& reservationNum, const QString& roomID);

// True accepts the service (by its code) for a patient of this sex ("M", "F" or empty) and age (whole
// years as text, "0" under a year): no service 9 or 16 for a male patient, newborn (13) only under a
// year, pediatrics (14) only up to PediaAgeLimit, and obstetrics (16) under 15 only when the clerk
// confirms it.
bool ValidateServiceForPatient(const QString& serviceCode, const QString& sex, const QString& age);

namespace PatientCheckText {
inline const QString NameLabels =
    QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...");
QString NameNotOnFile(const QString& paddedName, bool isLastName);
QString RoomOccupiedAsk(const QString& patientName, const QString& idNum);
QString RoomOccupiedRefused(const QString& patientName, const QString& idNum);
QString RoomReserved(const QString& firstName, const QString& lastName);
inline const QString ServiceMale = QStringLiteral("Cannot use this service for male patient...");
inline const QString ServiceNewborn = QStringLiteral("Patient's age indicates that Newborn is not a valid service...");
inline const QString ServicePediatrics =
    QStringLiteral("Patient's age indicates that Pediatrics is not a valid service...");
inline const QString ServiceObstetricsAsk =
    QStringLiteral("Patient's age indicates that this is a Pediatric case. Are you sure this is an obsteric case?");
} // namespace PatientCheckText

} // namespace modAdmitPatient
