#include "rooms/rules/TransferSave.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/db/procedures/Patient_Data_Transfers.h"
#include "rooms/rules/RoomTexts.h"
#include "rooms/rules/TransferRules.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QSqlQuery>

namespace rooms {

QString AuditRemark(const TransferRecord& r)
{
    return QStringLiteral("Patient ") + r.lastName + QStringLiteral(",") + r.firstName + QStringLiteral(" ") +
           r.middleName + QStringLiteral(" was transfered from room ") + r.oldRoom.trimmed() + QStringLiteral(" to ") +
           r.newRoom.trimmed() + QStringLiteral(" by ") + r.employeeName + QStringLiteral(" ");
}

QList<db::BoxText> boxTexts(const TransferRecord& r)
{
    return {{QStringLiteral("txtRoom"), QStringLiteral("Room No."), r.newRoom.trimmed(), 10},
            {QStringLiteral("txtReason"), QStringLiteral("Reason"), r.reason.trimmed(), 200}};
}

QList<db::BoxAmount> amountBoxes(const TransferRecord& r)
{
    return {{QStringLiteral("txtTransferFee"), r.feeText, kFeeDigits, Text::InvalidFee}};
}

TransferResult SaveTransfer(const QSqlDatabase& db, classlib::Admission& admission, const TransferRecord& r)
{
    db::refuseTooLong(boxTexts(r));
    db::refuseUnfitAmounts(amountBoxes(r));
    const QString id = r.idNum.trimmed();
    if (admission.connection().connectionName() != db.connectionName())
        throw db::DbError(QStringLiteral("The admission object works on another connection than the transfer."));
    db::Transaction tx(db);

    // The move locks the admission's row first and reads the old room, its station and the rate under
    // that lock as they stand now: another desk may have moved the patient since the window loaded, or
    // be moving them now (its transfer then commits before this one reads). A patient no longer in the
    // room the window shows is not moved again on the clerk's old view (nor logged from a room he left,
    // at a time before the other move): the whole transfer is undone and the clerk told. The reason
    // goes on the move's own row, and the rooming-in flag with the room.
    if (!admission.RoomTransfer(id, r.newRoom.trimmed(), r.transferDateText, r.employeeCode, r.newRoomRate.trimmed(),
                                r.roomingIn       ? QStringLiteral("N")
                                : r.additionalBed ? QStringLiteral("1")
                                                  : QStringLiteral("0"),
                                db::trimBlanks(r.reason), r.roomFound))
        return {admission.AdmissionRevoked ? TransferOutcome::Revoked
                : admission.TransferRefused == classlib::Admission::TransferRefusal::RoomingIn
                    ? TransferOutcome::RoomingInRefused
                : admission.TransferRefused == classlib::Admission::TransferRefusal::RoomChanged
                    ? TransferOutcome::RoomChanged
                    : TransferOutcome::NotRecorded,
                admission.TransferError,
                {},
                {},
                {}};
    const classlib::Admission::TransferDone& moved = admission.LastTransfer;
    const QString& oldRoom = moved.oldRoom;
    if (!r.oldRoom.trimmed().isEmpty() && oldRoom.trimmed().compare(r.oldRoom.trimmed(), Qt::CaseInsensitive) != 0)
        return {TransferOutcome::MovedMeanwhile, oldRoom.trimmed(), {}, {}, {}};
    const QString oldRate = moved.oldRate.isNull() ? r.oldRoomRate : moved.oldRate.toString();
    // The room as stored (the code typed in another letter case names the same room).
    const QString& newRoom = moved.newRoom;

    // One reading of the server's clock stamps the log, the audit row and the request.
    const QVariant now = db::toDb(db::serverNow(db));

    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransferLog (IDNum, OldRoomID, OldStationID, "
                               "CurrentRoomId, CurrentStationID, TransferDate, AdmitClerk, OldRoomRate, "
                               "CurrentRoomRate, HighestRoomRate, Reason, HostName) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, db::textOrNull(oldRoom), db::textOrNull(moved.oldStation), newRoom,
                 db::textOrNull(moved.newStation), now, db::textOrNull(r.employeeCode.trimmed()), db::numberOrNull(oldRate),
                 db::numberOrNull(r.newRoomRate), HighestRoomRate(r.newRoomRate, oldRate), db::trimBlanks(r.reason),
                 db::textOrNull(r.hostName)});

    if (!r.fee.isZero())
        Patient_Data::sp_Adm_RoomTranferCharge(db, QStringLiteral("I"), id, r.hospNum, newRoom, {}, {},
                                               QStringLiteral("1"), r.fee.toFixedText(), r.employeeCode, newRoom,
                                               QStringLiteral("D"), {});

    // The reservation the clerk agreed to revoke is revoked with the transfer, not before.
    modAdmitPatient::RevokeReservationTakenBy(db, r.reservationNum, newRoom);

    Patient_Data::addPatientInfoUpdate(db, r.hospNum, id, now, r.employeeCode, AuditRemark(r),
                                       modAdmitPatient::ProgramVersion());

    // The request is closed only while it is still pending: one served or revoked at another
    // workstation meanwhile stops the whole transfer.
    if (!r.requestID.trimmed().isEmpty()) {
        const int closed =
            db::execute(db,
                        QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = 'S', ProcessBy = ?, "
                                       "ProcessDate = ? WHERE TransID = ? AND RecordStatus = 'P'"),
                        {r.logEmployeeCode, now, r.requestID.trimmed().toLongLong()});
        if (closed != 1)
            return {TransferOutcome::RequestNotPending, {}, {}, {}, {}};
    }

    TransferResult result{TransferOutcome::Saved, {}, {}, {}, {}};
    // A remark no open log-in row takes goes back to the window, which keeps it in the clerk's log.
    if (Patient_Data::sp_Adm_UpdateLogRemarks(db, r.logEmployeeCode, LogRemark::RoomTransferSaved, r.loginSequence) ==
        0)
        result.remarkNotWritten = LogRemark::RoomTransferSaved;
    // The staying watchers keep their beds where they are, and the patient's newborns rooming in with
    // her their bassinets: the window tells the clerk of each left behind.
    result.watchersLeft = watchersStaying(db, id, newRoom);
    result.babiesLeft = Build_File::RoomLedger::babiesLeftBehind(db, id, newRoom);
    tx.commit();
    return result;
}

QList<WatcherLeftBehind> watchersStaying(const QSqlDatabase& db, const QString& idNum, const QString& roomID)
{
    QList<WatcherLeftBehind> staying;
    // A watcher names his patient: masked as the patient's rows are (the stay marked, or the patient
    // confidential).
    QSqlQuery watchers = db::exec(
        db,
        QStringLiteral("SELECT W.LastName, W.FirstName, W.RoomID, ") +
            Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                              QStringLiteral("WP.HospNum")) +
            QStringLiteral(" FROM Patient_Data.tbAdmWatcherMaster W "
                           "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = W.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbPatient WP ON WP.IDNum = W.IDNum "
                           "WHERE W.IDNum = ? AND W.DCRDate IS NULL ORDER BY W.watcherID"),
        {idNum.trimmed()});
    while (watchers.next()) {
        const QString room = db::trimmedText(watchers.value(2));
        if (room.compare(roomID.trimmed(), Qt::CaseInsensitive) != 0)
            staying.push_back({db::trimmedText(watchers.value(0)), db::trimmedText(watchers.value(1)), room,
                               watchers.value(3).toInt() == 1});
    }
    return staying;
}

QString WatcherLeftBehind::shownName(bool mayView) const
{
    return confidential::ShownName(lastName, confidential, mayView) + QStringLiteral(", ") +
           confidential::ShownName(firstName, confidential, mayView);
}

} // namespace rooms
