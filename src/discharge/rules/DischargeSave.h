#pragma once
// The discharge of a confined admission, written in one transaction on the clerk's connection, and
// the two reads and writes the discharge window names on its own (CheckWatcher, UpdateRoomStatus).
//
// The transaction, in order: the admission's row is locked and must still be confined (a patient
// discharged or revoked at another workstation meanwhile stops it); no watcher of the stay may be open (one
// admitted meanwhile at another desk stops it); the class library's admission object records the
// discharge and gives the bed back; then the refuse flag, the transfer columns (only for a transfer to
// another hospital), the remark of the clerk's log-in row, the room board's snapshot, the confirming
// clerk of the discharge history, the discharge record, the discharge date and result, and for a
// death the death time; the commit. Anything that fails rolls the whole discharge back: the patient
// stays confined and keeps the bed.

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace discharge {

// What a discharge writes, as the window holds it when the clerk saves.
struct DischargeRecord {
    QString idNum;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString birthDate; // "mm/dd/yyyy" as the window shows it; empty or blank: unknown
    QString age;
    QString sex; // "M" or "F"
    QString admStatus;
    QString doctorCode; // the attending doctor
    QString roomID;     // the admission's room as the admission object holds it
    QString remarks;    // as typed (untrimmed)
    QString transferCode;
    QString transferHospital;
    QString resultID;
    QString dispositionID;
    QString howDischargeID;
    // "MM/dd/yyyy hh:mm AM" texts, formed once when the clerk saves.
    QString dischargeText;
    QString admissionText;
    QString deathText;
    bool death = false;      // the patient died: the death time is kept
    QDate transferDate;      // the server's date, for a transfer to another hospital
    QString employeeCode;    // the clerk who discharges (discharge record, confirming clerk)
    QString logEmployeeCode; // whose log-in row gets the remark (the start-up clerk)
    qint64 loginSequence = 0; // that log-in row (opened at start-up); 0: his latest open row
};

enum class SaveOutcome {
    Saved,
    WatcherStillIn,    // a watcher of the stay is open: nothing written
    AlreadyDischarged, // discharged meanwhile (at another workstation): nothing written
    Revoked,           // the admission was revoked meanwhile (at another workstation): nothing written
    NotRecorded        // the admission object did not record the discharge: nothing written
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NotRecorded;
    QString why; // for NotRecorded: the admission object's reason
    // For Saved: the patient's newborns rooming in with her, who stay in the bassinets of their room.
    QList<Build_File::RoomLedger::BabyRoomingIn> babiesLeft;
    // For Saved: the remark no open log-in row took (empty when it was written), for the window to log.
    QString remarkNotWritten;
};

// True when the admission still has a watcher without a discharge date.
bool CheckWatcher(const QSqlDatabase& db, const QString& idNum);

// Writes the room board's snapshot of the admission (Patient_Data.tbAdmRoomStatus, one row per
// admission, replaced when it is there): the dates of its way out from the admission and from its
// nursing station's latest discharge notice that was not recalled (none: those dates empty). Nothing
// is written for an admission that does not exist.
void UpdateRoomStatus(const QSqlDatabase& db, const QString& idNum);

// The discharge window's boxes a discharge writes, each with its caption, the text as it is stored
// and the characters its column holds: the attending doctor, and for a transfer to another hospital
// its code, its name and the reason (the remarks of any other discharge have no limit).
QList<db::BoxText> boxTexts(const DischargeRecord& r);

// The discharge, in one transaction on db (a savepoint inside the caller's). A text its column cannot
// hold throws db::TooLongError before anything is written. Database failures throw (db::DbError)
// after everything is rolled back.
SaveResult SaveDischarge(const QSqlDatabase& db, classlib::Admission& admission, const DischargeRecord& r);

// The audit row of a saved discharge (Patient_Data.tbAdmPatientInfoUpdate) on db, after the commit, in
// the name of the discharging clerk (employeeCode).
void AuditDischarge(const QSqlDatabase& db, const DischargeRecord& r);

} // namespace discharge
