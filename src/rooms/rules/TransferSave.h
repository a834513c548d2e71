#pragma once
// The room transfer, written in one transaction on the clerk's connection.
//
// In order: the admission object records the move (the admission's room, rate and bed kind; the old
// room's bed given back by the kind the admission held, one taken in the new room by the bed option
// chosen, through the room ledger; the move's row); its reason; the room-transfer log row; the
// rooming-in flag (only a newborn whose mother is confined in the new room rooms in there, checked with
// her row locked); the transfer fee when one is due; the reservation of the new room that the clerk
// agreed to revoke; the audit row; the nursing station's request closed, only while it is still
// pending; the remark of the clerk's log-in row; the commit. Anything that fails rolls the whole
// transfer back: the patient stays in the old room with the old bed. The bed option the window's room
// check gave (a regular bed in a room with a bed free, an additional one in a full room the clerk agreed
// to share) is taken only while the new room is still as the check found it, read under the move's lock.

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/AmountLimits.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace rooms {

// What a transfer writes, as the window holds it when the clerk saves.
struct TransferRecord {
    QString idNum; // the admission the window was loaded for
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString oldRoom;
    QString oldRoomRate; // texts as shown
    QString newRoom;
    QString newRoomRate;
    bool additionalBed = false; // the new room's bed option: an additional bed
    // What the window's room check found of the new room (a bed free, or full): the save refuses a room
    // that changed since (RoomChanged).
    Build_File::RoomLedger::RoomFound roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    bool roomingIn = false;
    QString transferDateText; // "MM/dd/yyyy hh:mm AM", the time the clerk picked
    Money fee;                // posted when not 0
    QString feeText;          // the fee box as typed
    QString reason;
    QString employeeCode;    // the clerk logged in
    QString employeeName;    // named in the audit row
    QString logEmployeeCode; // whose log-in row gets the remark (the start-up clerk)
    qint64 loginSequence = 0; // that log-in row (opened at start-up); 0: his latest open row
    QString requestID;       // the nursing station's request served; empty: none
    QString reservationNum;  // the new room's open reservation the clerk agreed to revoke; empty: none
    QString hostName;        // the workstation
};

enum class TransferOutcome {
    Saved,
    NotRecorded,       // the admission object did not record the move (why says it): nothing written
    RequestNotPending, // the request was served or revoked meanwhile: nothing written
    MovedMeanwhile,    // another workstation moved the patient since the window read the old room (why
                       // names the room now): nothing written
    RoomingInRefused,  // rooming in asked for an admission that is no newborn of a mother confined in the
                       // new room, as she stands under the save's lock (why says so): nothing written
    Revoked,           // another workstation revoked the admission since the window loaded it: nothing written
    RoomChanged        // a bed of the new room was freed, or its last one taken, since the window's room check
                       // found it otherwise (why says the room's state now): nothing written
};
// A watcher of the stay who stays in a room the patient has left (the transfer does not move watchers).
struct WatcherLeftBehind {
    QString lastName;
    QString firstName;
    QString roomID;
    bool confidential = false; // the patient's stay is confidential

    // "LAST, FIRST" as the clerk is shown it: each part masked (confidential::ShownName) while the
    // stay is confidential and the clerk may not see it whole, since a watcher's surname is often
    // the patient's.
    QString shownName(bool mayView) const;
};
// The staying watchers of the admission (not discharged) whose room is not roomID: those a transfer to
// roomID leaves behind. The window names them before the clerk confirms the transfer; the save reads
// them again inside its transaction.
QList<WatcherLeftBehind> watchersStaying(const QSqlDatabase& db, const QString& idNum, const QString& roomID);

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::NotRecorded;
    QString why;
    QList<WatcherLeftBehind> watchersLeft; // for Saved: the staying watchers not in the new room
    // For Saved: the patient's newborns rooming in with her, who stay in the bassinets of their room.
    QList<Build_File::RoomLedger::BabyRoomingIn> babiesLeft;
    // For Saved: the remark no open log-in row took (empty when it was written), for the window to log.
    QString remarkNotWritten;
};

// The audit remark: "Patient LAST,FIRST MIDDLE was transfered from room 101 to 208 by NAME ".
QString AuditRemark(const TransferRecord& r);

// The room-transfer window's boxes a transfer writes, each with its caption, the text as it is stored
// and the characters its column holds.
QList<db::BoxText> boxTexts(const TransferRecord& r);
// The window's money box a transfer writes: the fee, an amount the bill's line keeps, refused with
// "Transfer fee is not a valid amount. Please check the figure!".
QList<db::BoxAmount> amountBoxes(const TransferRecord& r);

// The transfer, in one transaction on db (a savepoint inside the caller's). A text its column cannot
// hold, or a fee that is not an amount the bill keeps, throws db::TooLongError before anything is
// written. Database failures throw (db::DbError)
// after everything is rolled back.
TransferResult SaveTransfer(const QSqlDatabase& db, classlib::Admission& admission, const TransferRecord& r);

} // namespace rooms
