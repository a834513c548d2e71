/*
 * Writes a patient's discharge as one transaction and reports how it ended. SaveDischarge first
 * checks text lengths and the connection, then locks the stay and tests it, and only then lets the
 * admission object record the discharge. The statements after that add the details to the stay,
 * the history, the room board and the discharge record. Refusals come back as a SaveOutcome, while
 * database failures are thrown; both leave before the commit. AuditDischarge stands apart and is
 * called once the save has succeeded.
 */
#include "discharge/rules/DischargeSave.h"

#include "discharge/rules/DischargeTexts.h"
#include "discharge/rules/DispositionRules.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Discharge.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QSqlQuery>

namespace discharge {

namespace {

QVariant nullText()
{
    // A null that still carries the text type, so the value can be bound as a typed parameter.
    return QVariant(QMetaType::fromType<QString>());
}

QVariant dateOrNull(const QDateTime& at)
{
    return at.isValid() ? db::toDb(at) : QVariant(QMetaType::fromType<QString>());
}

QVariant birthDateOf(const QString& text)
{
    // A text that is no real date, such as 02/30/1980, is stored as null, just like an empty one,
    // and does not stop the discharge.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? db::toDb(d) : nullText();
}

// Locks the admission's row for the rest of the transaction and reads what the discharge records of it
// from there: whether it is still confined, and its room (a transfer at another workstation since the
// window loaded moves it). std::nullopt when there is no such admission.
struct LockedStay {
    bool confined = false;
    QString roomID;
};
std::optional<LockedStay> lockStay(const QSqlDatabase& db, const QString& idNum)
{
    // The dialect supplies the locking clause. Where it locks the row, a second save of the same
    // stay waits here until the first one ends, and then reads the discharge date that one left.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT DcrDate, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?") +
                               db::Dialect(db).forUpdate(),
                           {idNum});
    if (!q.next())
        return std::nullopt;
    // A null discharge date is what marks the stay as confined.
    return LockedStay{q.value(0).isNull(), db::trimmedText(q.value(1))};
}

} // namespace

bool CheckWatcher(const QSqlDatabase& db, const QString& idNum)
{
    return Patient_Data::WatcherStaying(db, idNum);
}

void UpdateRoomStatus(const QSqlDatabase& db, const QString& idNum)
{
    // The LEFT JOIN keeps the admission when it has no notice, leaving the notice's dates null.
    // COALESCE is needed because a null RecordStatus compared with 'R' gives null, which would
    // drop a notice that was not recalled. On conflict every column but the key is overwritten,
    // nulls included, so a date that no longer applies does not linger on the board.
    db::exec(db,
             QStringLiteral(
                 "INSERT INTO Patient_Data.tbAdmRoomStatus (IdNum, NoticeDate, BilledDate, BillUpToDate, PaidDate, "
                 "BillingClerk, RoomID, ClearingDate, HBPSPrintDate, HBPSPrintedBy) "
                 "SELECT P.IDNum, D.NoticeDate, P.BillingDate, D.BillUpTo, D.PaidDate, P.BillingClerk, P.RoomID, "
                 "P.ClearingDate, P.HBPSPrintDate, P.PrintedBy "
                 "FROM Patient_Data.tbPatient P "
                 "LEFT OUTER JOIN Station.tbNurseDischargeNotice D ON D.NoticeID = "
                 "(SELECT MAX(N.NoticeID) FROM Station.tbNurseDischargeNotice N WHERE N.IDNum = P.IDNum "
                 "AND COALESCE(N.RecordStatus, '') <> 'R') "
                 "WHERE P.IDNum = ? "
                 "ON CONFLICT (IdNum) DO UPDATE SET NoticeDate = excluded.NoticeDate, "
                 "BilledDate = excluded.BilledDate, BillUpToDate = excluded.BillUpToDate, "
                 "PaidDate = excluded.PaidDate, BillingClerk = excluded.BillingClerk, RoomID = excluded.RoomID, "
                 "ClearingDate = excluded.ClearingDate, HBPSPrintDate = excluded.HBPSPrintDate, "
                 "HBPSPrintedBy = excluded.HBPSPrintedBy"),
             {idNum.trimmed()});
}

QList<db::BoxText> boxTexts(const DischargeRecord& r)
{
    // The disposition decides the limits: a remark of 501 characters is refused for a transfer,
    // where it goes into the reason column, but passes for any other discharge, whose limit of 1
    // << 30 is there only to fill the field.
    QList<db::BoxText> texts{{QStringLiteral("txtDoctorID"), QStringLiteral("Attending Dr."), r.doctorCode.trimmed(), 10}};
    if (r.dispositionID.trimmed() == TransferDispositionID)
        texts << db::BoxText{QStringLiteral("txtTranferedTo_0"), QStringLiteral("Transfer To"), r.transferCode.trimmed(), 10}
              << db::BoxText{QStringLiteral("txtTranferedTo_1"), QStringLiteral("Transfer To"),
                             r.transferHospital.trimmed(), 100}
              << db::BoxText{QStringLiteral("txtRemarks"), QStringLiteral("Remarks / Reason of Transfer"),
                             r.remarks.trimmed(), 500};
    else
        texts << db::BoxText{QStringLiteral("txtRemarks"), QStringLiteral("Remarks"), r.remarks, 1 << 30};
    return texts;
}

SaveResult SaveDischarge(const QSqlDatabase& db, classlib::Admission& admission, const DischargeRecord& r)
{
    // Done before the transaction opens, so a text that is too long costs no lock and leaves
    // nothing to roll back.
    db::refuseTooLong(boxTexts(r));
    const QString id = r.idNum.trimmed();
    // The admission object must write on the discharge's own connection, inside its transaction.
    if (admission.connection().connectionName() != db.connectionName())
        throw db::DbError(QStringLiteral("The admission object works on another connection than the discharge."));
    // Each return or throw from here to the commit abandons the transaction, which is why the
    // refusals below need no clean-up of their own.
    db::Transaction tx(db);

    const std::optional<LockedStay> stay = lockStay(db, id);
    if (!stay) {
        // A missing row has two meanings: a revoked admission is an expected outcome the window
        // can explain, while an unknown number is an error.
        if (Patient_Data::AdmissionRevoked(db, id))
            return {SaveOutcome::Revoked, {}, {}, {}};
        throw db::DbError(Patient_Data::StayText::NoAdmission(id));
    }
    if (!stay->confined)
        return {SaveOutcome::AlreadyDischarged, {}, {}, {}};
    // The room as stored now, not as the window loaded it.
    const QString roomID = stay->roomID.isEmpty() ? r.roomID : stay->roomID;
    // Asked after the stay is locked and before the first write, so a refusal finds nothing
    // changed yet.
    if (CheckWatcher(db, id))
        return {SaveOutcome::WatcherStillIn, {}, {}, {}};

    // The rest of the function reads these copies and not the fields of r, so the later tables get
    // the same discharge time, result and disposition as the admission object's call worked with.
    QString dischargeText = r.dischargeText;
    QString resultID = r.resultID;
    QString dispositionID = r.dispositionID;
    if (!admission.DischargePatient(id, dischargeText, resultID, dispositionID, r.employeeCode, roomID,
                                    r.doctorCode.trimmed()))
        return {SaveOutcome::NotRecorded, admission.DischargeError, {}, {}};

    Patient_Data::sp_Adm_UpdateRefuseDischarge(db, id, 0);
    // Only a transfer to another hospital names one.
    if (dispositionID.trimmed() == TransferDispositionID)
        db::exec(db,
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET HospID = ?, TransferDate = ?, ReasonReferredTo = ?, "
                                "ReferredTo = ?, ResultID = ? WHERE IDNum = ?"),
                 {db::textOrNull(r.transferCode.trimmed()), db::toDb(r.transferDate),
                  db::textOrNull(db::trimBlanks(r.remarks)), db::textOrNull(db::trimBlanks(r.transferHospital)),
                  db::textOrNull(resultID), id});
    // The remark goes to the clerk's log-in row on this connection, inside the transaction; one no open
    // row takes goes back to the window, which keeps it in the clerk's log.
    const bool remarkWritten =
        Patient_Data::sp_Adm_UpdateLogRemarks(db, r.logEmployeeCode, LogRemark::DischargeSaved(id), r.loginSequence) != 0;
    UpdateRoomStatus(db, id);
    // This touches only history rows that exist; when there is none for the stay, nothing changes
    // and no error is raised.
    db::exec(db, QStringLiteral("UPDATE Patient_Data.tbadmdischargehistory SET confirminguser = ? WHERE IDnum = ?"),
             {r.employeeCode, id});

    // Parsed once and bound twice below, so the discharge record and the stay hold the same
    // moment.
    const QDateTime dischargedAt = fromDateTimeText(dischargeText);
    QString columns = QStringLiteral("hospNum, idNum, AdmStatus, LastName, FirstName, MiddleName, BirthDate, Age, "
                                     "Sex, AttendingDr1, DcrDate, RoomID, AdmDate, ResultID, DispositionID, "
                                     "HowDischargeID, Remarks, userid");
    // The values are bound by position, so their order has to follow the column list above, 18 of
    // each. A column added to one needs its value at the same place in the other.
    QVariantList values{r.hospNum.trimmed(),
                        id,
                        db::textOrNull(r.admStatus),
                        db::textOrNull(r.lastName),
                        db::textOrNull(r.firstName),
                        db::textOrNull(r.middleName),
                        birthDateOf(r.birthDate),
                        db::textOrNull(r.age.trimmed()),
                        db::textOrNull(r.sex),
                        db::textOrNull(r.doctorCode.trimmed()),
                        db::toDb(dischargedAt),
                        db::textOrNull(roomID),
                        dateOrNull(fromDateTimeText(r.admissionText)),
                        db::textOrNull(resultID),
                        db::textOrNull(dispositionID),
                        db::textOrNull(r.howDischargeID),
                        r.remarks,
                        db::textOrNull(r.employeeCode)};
    const QDateTime diedAt = fromDateTimeText(r.deathText);
    // Column and value are added together, making 19 of each for a death. A death text that cannot
    // be read is stored as null.
    if (r.death) {
        columns += QStringLiteral(", Dateofdeath");
        values << dateOrNull(diedAt);
    }
    // The marks are counted from the values: one to start with and one more for each further
    // value, so 18 normally and 19 for a death.
    QString marks = QStringLiteral("?");
    for (qsizetype i = 1; i < values.size(); ++i)
        marks += QStringLiteral(", ?");
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (") + columns + QStringLiteral(") VALUES (") +
                 marks + QLatin1Char(')'),
             values);
    // Once committed, this date is what lockStay finds, so a repeated save of the same stay ends
    // as AlreadyDischarged.
    db::exec(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, ResultID = ? WHERE IDNum = ?"),
             {db::toDb(dischargedAt), db::textOrNull(resultID), id});
    // One row is kept per hospital number, not per admission; a time already stored there is
    // replaced.
    if (r.death)
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?) "
                                "ON CONFLICT (HospNum) DO UPDATE SET DeathTime = excluded.DeathTime"),
                 {r.hospNum.trimmed(), dateOrNull(diedAt)});
    // The patient's newborns rooming in with her stay in their bassinets: the window names them.
    SaveResult saved{SaveOutcome::Saved, {}, Build_File::RoomLedger::babiesRoomingIn(db, id),
                     remarkWritten ? QString() : LogRemark::DischargeSaved(id)};
    // The result is built before this point, so if the lookup of the newborns fails, the discharge
    // is rolled back with it and is not left saved but unreported.
    tx.commit();
    return saved;
}

void AuditDischarge(const QSqlDatabase& db, const DischargeRecord& r)
{
    // Runs outside SaveDischarge's transaction, so a failure here does not undo a discharge
    // already committed.
    modAdmitPatient::LogPatientInfoUpdate(db, r.employeeCode, r.hospNum, r.idNum,
                                          Text::AuditRemark(r.lastName, r.firstName, r.middleName, r.idNum, r.hospNum));
}

} // namespace discharge
