#pragma once
// A watcher's admission and discharge, each in one transaction on the clerk's connection (a
// savepoint inside the caller's): the watcher's row, the admission's WithWatcher and WatcherRate, and
// the bed the watcher holds through the room ledger (Build_File::RoomLedger), whose kind is on the
// watcher's row. Anything that fails rolls the whole save back; database failures throw a db::DbError
// after the rollback.

#include "platform/db/TextLimits.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace watchers {

// What the admission of a watcher writes, as the window holds it when the clerk saves.
struct WatcherEntry {
    QString idNum;   // the patient's confinement
    QString hospNum; // the patient
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex; // "M" or "F"
    QString roomID;
    double roomRate = 0; // the watcher's rate
    QDateTime admDate;
    QString relation;
    bool additionalBed = false;  // the clerk agreed to share a room that has no bed left
    // What the window's room check found of the room (a bed free, or full): the save refuses a room that
    // changed since (RoomChanged).
    Build_File::RoomLedger::RoomFound roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    QString reservationToRevoke; // the room's open reservation the clerk agreed to revoke (empty: none)
    QString logEmployeeCode;     // whose log-in row gets the save's remark (the start-up clerk)
    qint64 loginSequence = 0;    // that log-in row (opened at start-up); 0: his latest open row
};

enum class AdmitOutcome {
    Admitted,
    NotConfined, // the patient is not confined (discharged meanwhile, or no such admission): nothing written
    Revoked,     // the admission was revoked meanwhile (at another workstation): nothing written
    RoomClosed,  // the room was closed to newcomers meanwhile (Build_File::RoomLedger::takesNewcomers)
    RoomChanged  // a bed of the room was freed, or its last one taken, since the window's room check: the
                 // bed kind the clerk was asked about no longer holds (why says the room's state now);
                 // nothing written
};
struct AdmitResult {
    AdmitOutcome outcome = AdmitOutcome::NotConfined;
    qint64 watcherID = 0; // the new watcher's number
    Build_File::RoomLedger::Bed bed;
    QString why; // RoomChanged: what the clerk is told
};
// The watcher window's boxes an admission writes, each with its caption, the text as it is stored and
// the characters its column holds.
QList<db::BoxText> boxTexts(const WatcherEntry& w);

// Draws the watcher's number from the counter, adds the row, takes a bed of its room of the kind the
// row holds (no regular bed left: "Room … has no bed left.", and nothing is written; a room that changed
// since the window's room check found it: RoomChanged, and nothing is written), sets the
// admission's WithWatcher to 1, adds the rate to its WatcherRate and appends "Save Watcher; " to the
// log-in row the entry names (clsAccountStatus::Update_LogFile). A text its column cannot hold
// throws db::TooLongError before anything is written.
AdmitResult AdmitWatcher(const QSqlDatabase& db, const WatcherEntry& w);

enum class DischargeOutcome {
    Discharged,
    NotStaying, // no open row of the admission has that number: nothing written
    Revoked     // the admission was revoked meanwhile, which ended its watchers' stays: nothing written
};
struct DischargeResult {
    DischargeOutcome outcome = DischargeOutcome::NotStaying;
    Build_File::RoomLedger::Bed bed; // the bed given back
};
// Closes the watcher's open row (discharge date, discharging clerk), gives back the kind of bed its
// row holds, takes its own rate (from its row) off the admission's WatcherRate, and leaves
// WithWatcher at 1 while another watcher of the admission still stays (0 otherwise), and appends
// "Save Watcher; " to the log-in row of logEmployeeCode and loginSequence (as AdmitWatcher's entry
// names it; neither: no remark).
DischargeResult DischargeWatcher(const QSqlDatabase& db, qint64 watcherID, const QString& idNum,
                                 const QDateTime& dcrDate, const QString& employeeCode,
                                 const QString& logEmployeeCode = {}, qint64 loginSequence = 0);

// True when the admission has at least one watcher still staying.
bool CheckWatcher(const QSqlDatabase& db, const QString& idNum);

} // namespace watchers
