#pragma once
// The admission form's save in one transaction: every writer of the save, run on the records the form
// collected before the transaction began, with no box and no widget in between.
//
// In order: the master record (a new patient's hospital number), the admission row (its number, the
// room's beds, the reservation the clerk agreed to revoke), the clinical history with its first vital
// signs and a newborn's measurements, the doctors' roles, the extras row, the guarantors and the
// informant, a seafarer's employment, the form's diet order, the closing of a hand-over request, a
// newborn's registration and baby log, the picture chosen, the audit line; then the steps of a visit
// taken over (its discharge, its bill and CF4 consolidated into the admission, the request's diet
// order; for a linked visit as the clerk answered), the remark of the clerk's log-in row; the commit.
//
// A refusal (a record changed elsewhere, a value that cannot be stored, no admission number) rolls
// everything back and comes back as the outcome, with the text the form shows once the transaction has
// ended: a writer's failure as its sentence alone, and a line of the technical log that names the writer
// before it. A save that a rule forbids as the form stands (open nurse requests of a newborn to
// renumber, a stay that may not room in) comes back the same way, as not allowed, with the reason; a
// room whose beds changed since the form's room check found it, as RoomChanged with its state now. A
// busy database, a lock or statement timeout or a lost connection rolls everything back and is thrown
// on (db::DbError): the form asks whether to try again. Nothing is ever half written.

#include "admission/rules/AdmissionContacts.h"
#include "admission/rules/AdmissionExtras.h"
#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/ClinicalHistory.h"
#include "admission/rules/DoctorRoles.h"
#include "admission/rules/HandOverClosing.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveAdmission.h"
#include "admission/rules/SaveMaster.h"
#include "admission/rules/Seafarer.h"
#include "platform/ui/Boxes.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace admission {

// Everything the save writes, as the form holds it when the clerk saves. The numbers the writers give
// (hospital and admission number) are not in it: each writer takes them from the one before.
struct AdmissionSaveRecords {
    MasterRecord master;
    MasterSaveInput masterInput;
    AdmissionRecord admission;
    AdmissionSaveInput admissionInput;

    ClinicalHeader history;
    VitalSignEntry vitalSigns;
    qint64 vitalSignsShown = 0; // the entry the form showed (0: none)
    QString vitalSignsDate;     // the date box's text

    QList<DoctorSlot> doctors;
    QStringList loadedDoctors; // whose roles the form loaded

    ExtrasRecord extras;
    QString roomCreditLimit; // the credit line of the room chosen, as modFunctions gives it
    ContactRecord guarantor;
    ContactRecord otherGuarantor;
    ContactRecord informant;
    std::optional<SeafarerRecord> seafarer; // while the hospital admits seafarers

    // The diet order (none when dietID is blank) and the admission's date and time it is asked for.
    QString dietID;
    QString dietRemarks;
    QDateTime admittedAt;

    // A new admission handed over by the emergency room or out-patient department, and the date of the
    // request whose diet order it sends (invalid when there was no request).
    bool fromHandOver = false;
    QString visitNumber;
    QString roomID;
    QDateTime dietRequestDate;

    // A newborn from the nursery's inbox (empty registration: none).
    QString newbornRegistration;

    QString photoFile; // the picture chosen with "Select Image" ("" none)
    QDateTime workstationNow;

    AuditInput audit; // its numbers and change text are the save's own

    // The linked out-patient visit, as the clerk answered before the transaction.
    bool outPatientVisit = false;
    bool dischargeVisit = false;
    bool consolidateBill = false;
    bool consolidateCF4 = false;

    QString userID;          // the user's ID (diet order, baby log)
    QString logEmployeeCode; // whose log-in row gets the save's remark (the start-up clerk)
    qint64 loginSequence = 0; // that log-in row (opened at start-up); 0: his latest open row
    // The audit line is written in the name of admissionInput.employeecode (the clerk logged in now);
    // the line and the remark go through the save's own connection.
};

// How the save ends.
enum class SaveEnd {
    Commit,
    RollBack // the writers run and everything is rolled back: what an edit would change
};

enum class AdmissionSaveStatus {
    Saved,
    Refused,    // the save failed: the form offers to try again
    NotAllowed, // a rule forbids the save as the form stands: the reason is told once, no retry
    RoomChanged // the room's beds changed since the form's room check (a bed freed, or the last one taken):
                // the room's state is told once, and the form checks the room again before another save
};

// What the save did, or why it refused.
struct AdmissionSaveOutcome {
    AdmissionSaveStatus status = AdmissionSaveStatus::Refused;
    QString refusal; // the text of the box the form shows after the rollback
    ui::Icon refusalIcon = ui::Icon::None;
    QString refusalTitle;
    MasterRecord master;         // the master record as saved (its hospital number, plan code, stamps)
    AdmissionSaveResult written; // the admission's number, room and stamp
    qint64 vitalSignsEntry = 0;  // the vital-sign entry written (the next save writes it again)
    QString changeLog;           // the change lines of every writer
    QStringList technicalLog;    // what the clerk is not told but the technical log keeps
    bool billConsolidated = false; // the visit's bill was taken into the admission
    // The control number the save could not draw (it saved the record without one): the box the form
    // shows once the transaction has ended. Empty text: none.
    modAdmitPatient::NumberRefusal controlNumberRefused;
};

// The save (see above). lastWritten, when given, gets the admission as written before the commit is
// asked for, so that a caller that cannot tell whether a failing commit landed can find out later.
AdmissionSaveOutcome runAdmissionSave(const QSqlDatabase& db, const AdmissionSaveRecords& records, SaveEnd end,
                                      std::optional<AdmissionSaveResult>* lastWritten = nullptr);

} // namespace admission
