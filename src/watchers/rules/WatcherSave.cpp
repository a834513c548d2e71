#include "watchers/rules/WatcherSave.h"

#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"

#include <QSqlQuery>

namespace watchers {

namespace RoomLedger = Build_File::RoomLedger;

namespace {

enum class Stay { Confined, Discharged, Revoked, None };

// Locks the admission's row for the rest of the transaction: what became of the stay.
Stay lockStay(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?") + db::Dialect(db).forUpdate(),
        {idNum});
    if (q.next())
        return q.value(0).isNull() ? Stay::Confined : Stay::Discharged;
    q.finish();
    return Patient_Data::AdmissionRevoked(db, idNum) ? Stay::Revoked : Stay::None;
}

} // namespace

QList<db::BoxText> boxTexts(const WatcherEntry& w)
{
    // As the admission binds them: trimmed, an empty text as NULL.
    auto stored = [](const QString& t) { return db::trimmedOrNull(t).toString(); };
    return {{QStringLiteral("txtPatientName_4"), QStringLiteral("Last Name"), stored(w.lastName), 50},
            {QStringLiteral("txtPatientName_5"), QStringLiteral("First Name"), stored(w.firstName), 50},
            {QStringLiteral("txtPatientName_3"), QStringLiteral("Middle Name"), stored(w.middleName), 50},
            {QStringLiteral("txtRoom_0"), QStringLiteral("Room No."), stored(w.roomID), 10},
            {QStringLiteral("txtRelation"), QStringLiteral("Relation"), stored(w.relation), 50}};
}

bool CheckWatcher(const QSqlDatabase& db, const QString& idNum)
{
    return Patient_Data::WatcherStaying(db, idNum);
}

AdmitResult AdmitWatcher(const QSqlDatabase& db, const WatcherEntry& w)
{
    const QString id = w.idNum.trimmed();
    db::refuseTooLong(boxTexts(w));
    db::Transaction tx(db);
    AdmitResult result;
    const Stay stay = lockStay(db, id);
    if (stay != Stay::Confined) {
        result.outcome = stay == Stay::Revoked ? AdmitOutcome::Revoked : AdmitOutcome::NotConfined;
        return result;
    }

    result.watcherID = Patient_Data::NextWatcherID(db);
    // A plain INSERT: the key refuses a number already on file, so no watcher is written over.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {result.watcherID, w.hospNum.trimmed(), id, db::trimmedOrNull(w.lastName), db::trimmedOrNull(w.firstName), db::trimmedOrNull(w.middleName),
              db::trimmedOrNull(w.sex), db::trimmedOrNull(w.roomID), w.roomRate, db::toDb(w.admDate),
              w.additionalBed ? QStringLiteral("1") : QStringLiteral("0"), db::trimmedOrNull(w.relation)});
    try {
        result.bed = RoomLedger::occupyForWatcher(db, result.watcherID, w.roomFound);
    } catch (const RoomLedger::RoomChangedError& e) {
        // Rolled back as the result goes: the window tells the clerk and checks the room again.
        result.outcome = AdmitOutcome::RoomChanged;
        result.why = e.message();
        result.watcherID = 0;
        return result;
    }
    // The bed taken holds the room's row: a room closed at another workstation since the window took it
    // is seen now, and refused (the transaction rolls back).
    if (!RoomLedger::takesNewcomers(db, w.roomID)) {
        result.outcome = AdmitOutcome::RoomClosed;
        return result;
    }
    modAdmitPatient::RevokeReservationTakenBy(db, w.reservationToRevoke, w.roomID);
    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET WithWatcher = 1, "
                            "WatcherRate = COALESCE(WatcherRate, 0) + ? WHERE IDNum = ?"),
             {w.roomRate, id});
    clsAccountStatus::Update_LogFile(db, w.logEmployeeCode, w.loginSequence, LogRemark::WatcherSaved);
    tx.commit();
    result.outcome = AdmitOutcome::Admitted;
    return result;
}

DischargeResult DischargeWatcher(const QSqlDatabase& db, qint64 watcherID, const QString& idNum,
                                 const QDateTime& dcrDate, const QString& employeeCode, const QString& logEmployeeCode,
                                 qint64 loginSequence)
{
    const QString id = idNum.trimmed();
    db::Transaction tx(db);
    DischargeResult result;
    // The admission's row first, as every save that shares it locks it (a discharge of the patient, a
    // transfer, a revocation): then the watcher's, then the room's.
    if (lockStay(db, id) == Stay::Revoked) {
        result.outcome = DischargeOutcome::Revoked;
        return result;
    }
    QSqlQuery open = db::exec(db,
                              QStringLiteral("SELECT RoomRate FROM Patient_Data.tbAdmWatcherMaster "
                                             "WHERE watcherID = ? AND IDNum = ? AND DCRDate IS NULL") +
                                  db::Dialect(db).forUpdate(),
                              {watcherID, id});
    if (!open.next())
        return result;
    const double rate = open.value(0).toDouble();
    open.finish();

    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbAdmWatcherMaster SET DCRDate = ?, UserDischarge = ? "
                            "WHERE watcherID = ? AND DCRDate IS NULL"),
             {db::toDb(dcrDate), db::trimmedOrNull(employeeCode), watcherID});
    result.bed = RoomLedger::releaseWatcher(db, watcherID);
    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET WatcherRate = COALESCE(WatcherRate, 0) - ?, "
                            "WithWatcher = CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbAdmWatcherMaster W "
                            "WHERE W.IDNum = ? AND W.DCRDate IS NULL) THEN 1 ELSE 0 END WHERE IDNum = ?"),
             {rate, id, id});
    clsAccountStatus::Update_LogFile(db, logEmployeeCode, loginSequence, LogRemark::WatcherSaved);
    tx.commit();
    result.outcome = DischargeOutcome::Discharged;
    return result;
}

} // namespace watchers
