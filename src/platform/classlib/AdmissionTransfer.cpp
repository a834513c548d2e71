// The admission object's room transfer and the room object's status: the admission's room, its bed
// through the room ledger and the move's own row; the room's status and remarks.
#include "platform/classlib/TAVRENClasses.h"

#include "platform/classlib/HandedDateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>

namespace classlib {

bool Admission::RoomTransfer(const QString& idNum, const QString& roomID, const QString& transferDate,
                             const QString& employeeCode, const QString& rate, const QString& additionalBed,
                             const QString& reason, Build_File::RoomLedger::RoomFound roomFound)
{
    using namespace Build_File;
    TransferError.clear();
    TransferRefused = TransferRefusal::None;
    AdmissionRevoked = false;
    LastTransferID = 0;
    LastTransfer = {};
    const QSqlDatabase db = connection();
    if (db::transactionDepth(db) == 0)
        throw db::DbError(QStringLiteral("A room transfer is recorded only inside the saving transaction."));
    const QString id = idNum.trimmed();
    const QDateTime at = parseHandedDateTime(transferDate);
    const auto refuse = [this](TransferRefusal why, const QString& text) {
        TransferRefused = why;
        TransferError = text;
        return false;
    };
    if (!at.isValid())
        return refuse(TransferRefusal::Other, QStringLiteral("The transfer date \"%1\" is not a date.").arg(transferDate));
    // The admission's row is locked for the rest of the transaction: two workstations moving the same
    // patient at once move it one after the other, each from the room the other left it in.
    QSqlQuery a = db::exec(db,
                           QStringLiteral("SELECT P.RoomID, P.BedKind, P.DcrDate, P.RoomRate, R.StationID, P.EditDate, "
                                          "P.\"room-in\", P.ServiceID, P.MotherIDNum FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
                                          "WHERE P.IDNum = ?") +
                               (db::Dialect(db).isPostgres() ? QStringLiteral(" FOR UPDATE OF P") : QString()),
                           {id});
    if (!a.next()) {
        AdmissionRevoked = Patient_Data::AdmissionRevoked(db, id);
        return refuse(TransferRefusal::Other, AdmissionRevoked ? Patient_Data::StayText::RevokedElsewhere(id)
                                                                : Patient_Data::StayText::NoAdmission(id));
    }
    if (!a.value(2).isNull())
        return refuse(TransferRefusal::Other, QStringLiteral("Admission %1 is already discharged.").arg(id));
    const QString oldRoom = db::trimmedText(a.value(0));
    const RoomLedger::BedKind oldKind =
        a.value(6).toInt() == 1 ? RoomLedger::BedKind::None : RoomLedger::kindFromCode(a.value(1));
    const QVariant oldRate = a.value(3);
    const QString oldStation = db::trimmedText(a.value(4));
    const QDateTime storedStamp = db::fromDb(a.value(5));
    const QString serviceID = db::trimmedText(a.value(7));
    const QString motherIDNum = db::trimmedText(a.value(8));
    a.finish();

    const QString newRoom = RoomLedger::storedRoomID(db, roomID);
    if (newRoom.isEmpty())
        return refuse(TransferRefusal::Other, QStringLiteral("There is no room %1.").arg(roomID.trimmed()));
    if (newRoom == oldRoom)
        return refuse(TransferRefusal::Other, QStringLiteral("Admission %1 is already in room %2.").arg(id, newRoom));
    const QString newStation = db::trimmedText(
        db::scalar(db, QStringLiteral("SELECT StationID FROM Build_File.tbCoRoom WHERE RoomID = ?"), {newRoom}));

    // The bed option decides the counter: the kind taken is the kind the rate was given for. "N" is a
    // newborn rooming in with its mother: a bassinet, no bed of the room taken.
    const QString option = additionalBed.trimmed();
    const RoomLedger::BedKind kind = option == QLatin1String("1")   ? RoomLedger::BedKind::Additional
                                     : option == QLatin1String("N") ? RoomLedger::BedKind::None
                                                                    : RoomLedger::BedKind::Regular;
    // Only a newborn whose mother is confined in the new room rooms in there; her row stays locked
    // until the commit, so a transfer, discharge or revoke of hers at another desk is ordered with this.
    if (kind == RoomLedger::BedKind::None && !RoomLedger::roomsInWithMother(db, serviceID, motherIDNum, newRoom))
        return refuse(TransferRefusal::RoomingIn, RoomLedger::roomingInRefusal(serviceID, newRoom));
    RoomLedger::Bed from;
    from.roomID = oldRoom;
    from.kind = oldKind;
    try {
        RoomLedger::move(db, id, from, newRoom, kind, roomFound);
    } catch (const RoomLedger::RoomChangedError& e) {
        return refuse(TransferRefusal::RoomChanged, e.message());
    }
    // The move holds both rooms' rows: a room closed to newcomers at another workstation since the
    // window took it is seen now.
    if (!RoomLedger::takesNewcomers(db, newRoom))
        return refuse(TransferRefusal::Other, RoomLedger::RoomClosedMeanwhileText(newRoom));
    // The edit stamp moves too, so an admission form opened before the move does not write the old
    // room back over it: a second past the stored stamp when the clock has not passed it.
    QDateTime stamp = db::serverNow(db);
    stamp = stamp.addMSecs(-stamp.time().msec());
    if (storedStamp.isValid() && stamp <= storedStamp)
        stamp = storedStamp.addSecs(1);
    db::execute(db,
                QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ?, RoomRate = ?, EditDate = ?, EditBy = ?, "
                               "\"room-in\" = ? WHERE IDNum = ?"),
                {newRoom, db::numberOrNull(rate), db::toDb(stamp), employeeCode.trimmed(),
                 kind == RoomLedger::BedKind::None ? 1 : 0, id});

    QSqlQuery ins = db::exec(
        db,
        QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, "
                       "NewStationID, TransferDate, AdmitClerk, OldRoomRate, NewRoomRate, BedKind, Reason) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING TransferID"),
        {id, db::textOrNull(oldRoom), db::textOrNull(oldStation), newRoom, db::textOrNull(newStation), db::toDb(at),
         db::textOrNull(employeeCode.trimmed()), oldRate, db::numberOrNull(rate), RoomLedger::code(kind), reason});
    if (ins.next())
        LastTransferID = ins.value(0).toLongLong();
    ins.finish();
    LastTransfer = {oldRoom, oldStation, oldRate, newRoom, newStation};

    if (IDNumber == id) {
        if (!Room.LoadRoom(newRoom))
            Room.RoomID = newRoom;
        AdditionalBed = kind == RoomLedger::BedKind::Additional ? QStringLiteral("1") : QStringLiteral("0");
    }
    return true;
}

bool clsRoom::UpdateStatus(const QString& status, const QString& remarks)
{
    return UpdateStatus(connection(), status, remarks);
}

bool clsRoom::UpdateStatus(const QSqlDatabase& db, const QString& status, const QString& remarks)
{
    if (RoomID.isEmpty())
        return false;
    const QString letter = status.trimmed();
    if (letter != QLatin1String("A") && letter != QLatin1String("D") && letter != QLatin1String("I"))
        return false;
    const int changed =
        db::execute(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ?, Remarks = ? WHERE RoomID = ?"),
                    {letter, remarks, RoomID});
    if (changed != 1)
        return false;
    RoomStatus = letter;
    Remarks = remarks;
    return true;
}

} // namespace classlib
