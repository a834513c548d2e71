#include "mainwindow/rules/Revocations.h"

#include "platform/db/Dialect.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Billing.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"

namespace revocations {

qint64 HourBoundaries(const QDateTime& from, const QDateTime& to)
{
    // The hour marks on the clock's face: whole days between the dates and the hours between the
    // times, minutes and seconds left out (a change of daylight saving time does not count).
    return from.date().daysTo(to.date()) * 24 + (to.time().hour() - from.time().hour());
}

bool WithinRevokeHours(const QDateTime& admissionDate, const QDateTime& serverNow)
{
    return HourBoundaries(admissionDate, serverNow) <= 24;
}

QString BalanceRefusal(const clsAccountStatus& account)
{
    switch (revokeAdmissionBlock(account)) {
    case RevokeAdmissionBlock::OpenBalance: return Text::ClearTheBill;
    case RevokeAdmissionBlock::PaymentOrDeposit: return Text::WithPayment;
    case RevokeAdmissionBlock::None: break;
    }
    return {};
}

bool NeedsUnconsolidation(const QString& linkedVisit, bool allowAccountUnConsolidation)
{
    return !linkedVisit.isEmpty() && allowAccountUnConsolidation;
}

std::optional<QString> AcceptedRemarks(const std::optional<QString>& typed)
{
    if (!typed || typed->trimmed().isEmpty())
        return std::nullopt;
    return typed->trimmed();
}

QList<db::BoxText> remarksTexts(const QString& remarks)
{
    return {{QString(), QStringLiteral("Remarks"), remarks, 500}};
}

QString ConfirmRevokeAdmissionText(const QString& remarksAsTyped)
{
    return QStringLiteral("Are you sure you want to revoke this admission. With Remarks ") + remarksAsTyped;
}

bool PasswordAccepted(const QString& validated, const QString& employeeCode)
{
    return !employeeCode.isEmpty() && validated == employeeCode;
}

DischargeCheck CheckRevokeDischarge(const QDateTime& dischargeDate, const QDateTime& serverNow)
{
    if (!dischargeDate.isValid())
        return DischargeCheck::NotDischarged;
    return dischargeDate.date() == serverNow.date() ? DischargeCheck::Allowed : DischargeCheck::NotToday;
}

QString Text::OnAdditionalBed(const QString& roomID)
{
    return QStringLiteral("Room %1 has no bed left: the patient is back on an additional bed of the room.").arg(roomID);
}

QString Text::NoLongerRoomingIn(const QString& roomID)
{
    return QStringLiteral("The baby's mother is no longer confined in room %1: the baby does not room in any more "
                          "and is back on a bed of the room.")
        .arg(roomID);
}

QString RevokedAdmissionAuditText(const QString& patientName, const QString& idNum, const QString& employeeName)
{
    return QStringLiteral("Patient ") + patientName + QStringLiteral(" with IDnum: ") + idNum +
           QStringLiteral(" was revoked by ") + employeeName + QLatin1Char(' ');
}

QString RevokedDischargeAuditText(const QString& employeeName, const QString& patientName, const QString& idNum)
{
    return employeeName + QStringLiteral(" cancelled ") + patientName + QStringLiteral("`s discharged transaction. (") +
           idNum + QStringLiteral(") ");
}

namespace {
// The connection of the user logged in now: the audit row is written there too, so the whole
// revocation is one transaction on it.
QSqlDatabase userConnection()
{
    if (!modAdmitPatient::ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    return modAdmitPatient::ActiveUser->sqlconnection();
}

// The admission's row was not found under the revocation's lock: revoked at another workstation since
// the command loaded it (RevokeRefused), or no such admission (db::DbError).
[[noreturn]] void refuseMissing(const QSqlDatabase& db, const QString& idNum)
{
    if (Patient_Data::AdmissionRevoked(db, idNum))
        throw RevokeRefused(Patient_Data::StayText::RevokedElsewhere(idNum), true);
    throw db::DbError(Patient_Data::StayText::NoAdmission(idNum));
}

// Locks the admission's row for the rest of the transaction (the revocations' first lock, as every
// save that shares the row takes it first).
void lockAdmission(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum = ?") + db::Dialect(db).forUpdate(),
        {idNum});
    if (!q.next())
        refuseMissing(db, idNum);
}
} // namespace

QString RevokeAdmission(const RevokeAdmissionRequest& r, QList<Build_File::RoomLedger::BabyRoomingIn>* babiesLeft)
{
    db::refuseTooLong(remarksTexts(r.remarks));
    const QSqlDatabase db = userConnection();
    db::Transaction tx(db);
    // What the command checked before the clerk typed the remarks and the password may have changed at
    // another workstation since: checked again here, with the admission's row locked.
    const QString id = r.idNum.trimmed();
    QSqlQuery stay = db::exec(
        db, QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?") + db::Dialect(db).forUpdate(),
        {id});
    if (!stay.next())
        refuseMissing(db, id);
    const QDateTime admitted = db::fromDb(stay.value(0));
    stay.finish();
    if (!WithinRevokeHours(admitted, db::serverNow(db)))
        throw RevokeRefused(Text::OlderThan24Hours, false);
    clsAccountStatus account;
    if (account.ComputeDebitCreditAndBalance(id, true)) {
        const QString refusal = BalanceRefusal(account);
        if (!refusal.isEmpty())
            throw RevokeRefused(refusal, refusal == Text::WithPayment);
    }
    // Her newborns rooming in, read while her admission is still on file: the revoke moves it away, and
    // with it whether her stay is confidential, which masks their names.
    if (babiesLeft)
        *babiesLeft = Build_File::RoomLedger::babiesRoomingIn(db, id);
    QString note;
    if (r.unconsolidate) {
        Billing::sp_BILLING_UnConsolidate(db, r.idNum, r.hospNum, r.employeeCode);
        note = Text::Unconsolidated;
    }
    Patient_Data::sp_adm_RevokeAdmission_Report(db, r.idNum);
    Patient_Data::sp_Adm_RevokeAdmission(db, r.idNum, r.employeeCode, modAdmitPatient::ProgramVersion());
    db::exec(db, QStringLiteral("UPDATE Patient_Data.tbpatient_Revoke_Report SET Remarks = ? WHERE IDNum = ?"),
             {r.remarks, r.idNum.trimmed()});
    modAdmitPatient::LogPatientInfoUpdate(db, r.employeeCode, r.hospNum, r.idNum,
                                          RevokedAdmissionAuditText(r.patientName, r.idNum, r.employeeName));
    tx.commit();
    return note;
}

RevokeDischargeResult RevokeDischarge(const RevokeDischargeRequest& r)
{
    const QSqlDatabase db = userConnection();
    db::Transaction tx(db);
    lockAdmission(db, r.idNum.trimmed());
    const Build_File::RoomLedger::Bed bed = Patient_Data::sp_Adm_RevokeDischarge(db, r.idNum, r.employeeCode);
    modAdmitPatient::LogPatientInfoUpdate(db, r.employeeCode, r.hospNum, r.idNum,
                                          RevokedDischargeAuditText(r.employeeName, r.patientName, r.idNum));
    tx.commit();
    RevokeDischargeResult result;
    result.roomID = bed.roomID;
    result.additionalBed = bed.moved && bed.kind == Build_File::RoomLedger::BedKind::Additional;
    result.roomingInEnded = bed.roomingInEnded;
    return result;
}

QString RestoredText(const RevokeDischargeResult& result)
{
    QString text = Text::AdmissionRestored;
    if (result.roomingInEnded)
        text += QLatin1Char('\n') + Text::NoLongerRoomingIn(result.roomID);
    if (result.additionalBed)
        text += QLatin1Char('\n') + Text::OnAdditionalBed(result.roomID);
    return text;
}

} // namespace revocations
