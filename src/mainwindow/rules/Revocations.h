#pragma once
// Revoke Admission and Revoke Discharge without the window: the checks that decide whether a
// revocation may go on, the texts it shows and writes, and the revocation itself, written in one
// transaction. The main window asks the clerk and shows the answers; these functions decide.

#include "platform/db/TextLimits.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/clsAccountStatus.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <stdexcept>

namespace revocations {

// ---- Revoke Admission: the checks, in the order the command makes them ----

// Hour boundaries crossed from one moment to a later one (a date difference in the unit hour):
// 09:59 to 10:00 is 1, 09:00 to 09:59 is 0. Negative when `to` is earlier.
qint64 HourBoundaries(const QDateTime& from, const QDateTime& to);
// An admission may be revoked while at most 24 hour boundaries lie between its admission date and
// the server's clock now.
bool WithinRevokeHours(const QDateTime& admissionDate, const QDateTime& serverNow);

// The balance tests of an account whose computation found transactions (clsAccountStatus), with the
// message that refuses, or an empty text when the account passes.
QString BalanceRefusal(const clsAccountStatus& account);

// Whether the admission's linked emergency or out-patient bill must be unconsolidated first: there
// is a linked visit and the hospital unconsolidates accounts (IsAllowAccountUnConsolidation).
bool NeedsUnconsolidation(const QString& linkedVisit, bool allowAccountUnConsolidation);

// The remarks as they will be stored (trimmed), or nothing when none were typed (blanks only or Cancel).
std::optional<QString> AcceptedRemarks(const std::optional<QString>& typed);
// The remarks as the revocation writes them, for the length and text checks (db::firstTooLong): the
// Remarks of the revocation's report keep 500 characters. The command refuses them before it asks
// anything more, and RevokeAdmission before it writes.
QList<db::BoxText> remarksTexts(const QString& remarks);
// The confirmation question, with the remarks as typed.
QString ConfirmRevokeAdmissionText(const QString& remarksAsTyped);

// The password re-check (clsWenlocke::ValidateUserID) gave back the user's own code.
bool PasswordAccepted(const QString& validated, const QString& employeeCode);

// ---- Revoke Discharge ----

enum class DischargeCheck { Allowed, NotDischarged, NotToday };
// A discharge may be revoked on the day of the discharge only, by the server's calendar day.
DischargeCheck CheckRevokeDischarge(const QDateTime& dischargeDate, const QDateTime& serverNow);

// ---- Messages ----

namespace Text {
inline const QString OlderThan24Hours = QStringLiteral(
    "Revoke admission can only be done within 24 hours from admission. Please call your system administratror "
    "for assistance.");
inline const QString ClearTheBill =
    QStringLiteral("Please request billing section to clear the patient's bill before revoking this admission.");
inline const QString WithPayment = QStringLiteral("Unable to revoke admission with payment.");
inline const QString AskUnconsolidate =
    QStringLiteral("Patient has consolidated account, Do you want to continue and unconsolidate account? .");
inline const QString MustUnconsolidate = QStringLiteral("Patients Account should be uncosolidated before revoking.");
inline const QString AskRemarks = QStringLiteral("Please enter revoke admission remarks.");
inline const QString EnterRemarks = QStringLiteral("Please Enter Remarks");
inline const QString WrongPassword = QStringLiteral("Wrong Password");
inline const QString Unconsolidated = QStringLiteral("Patient's bill unconsolidated.  ");
inline const QString AdmissionRevoked = QStringLiteral("Admission successfully revoked.");
inline const QString NotYetDischarged = QStringLiteral("Patient not yet discharged.");
inline const QString NotOnDischargeDay =
    QStringLiteral("It is not allowed to restore an admission if discharge date is not equal to the current date...");
inline const QString ConfirmRestore = QStringLiteral("Are you sure you want to restore this admission?");
inline const QString AdmissionRestored = QStringLiteral("Admission successfully restored...");
// Added to the restore message when the room had no bed left and the patient went to an additional bed.
QString OnAdditionalBed(const QString& roomID);
// Added to the restore message when a newborn discharged while rooming in no longer rooms in there (its
// mother has moved or left since): it is back on a bed of the room.
QString NoLongerRoomingIn(const QString& roomID);
} // namespace Text

// The audit texts of Patient_Data.tbAdmPatientInfoUpdate.
QString RevokedAdmissionAuditText(const QString& patientName, const QString& idNum, const QString& employeeName);
QString RevokedDischargeAuditText(const QString& employeeName, const QString& patientName, const QString& idNum);

// ---- The revocations, each in one transaction ----

struct RevokeAdmissionRequest {
    QString idNum;
    QString hospNum;
    QString employeeCode;
    QString employeeName;
    QString patientName; // as the header box showed it before the admission was loaded
    QString remarks;     // trimmed
    bool unconsolidate = false;
};

// A revocation refused inside its transaction: the checks the command made before the clerk's remarks and
// password are made again there, on the admission's locked row, and another workstation has meanwhile
// posted a payment or a charge, or the 24 hours have run out, or revoked the admission. Nothing was written.
class RevokeRefused : public std::runtime_error {
public:
    RevokeRefused(const QString& text, bool information)
        : std::runtime_error(text.toStdString()), text(text), information(information)
    {
    }
    QString text;     // one of the command's refusals (Text::OlderThan24Hours, ClearTheBill, WithPayment), or
                      // Patient_Data::StayText::RevokedElsewhere
    bool information; // shown with the information icon (a payment, a revocation), else the critical one
};

// Revokes the admission in one transaction on the connection of the user logged in now
// (ActiveUser->sqlconnection(), where the audit row is written too): the admission's row locked (revoked meanwhile
// at another workstation: RevokeRefused) and the 24-hour and balance checks made again (RevokeRefused), the
// unconsolidation when asked, the report row, the revocation (the admission's rows leave the confined list, its bed
// goes back to the room, and its staying watchers' stays end, their beds given back), the report's remarks and the
// audit row. Everything is written, or, when any step fails, nothing: the db::DbError (or other failure)
// reaches the caller after the rollback. Returns the note that leads the success message (empty, or
// Text::Unconsolidated). babiesLeft, when given, receives the patient's newborns rooming in with her: the
// revoke ends her stay alone, and they stay in the bassinets of their room.
QString RevokeAdmission(const RevokeAdmissionRequest& request,
                        QList<Build_File::RoomLedger::BabyRoomingIn>* babiesLeft = nullptr);

struct RevokeDischargeRequest {
    QString idNum;
    QString hospNum;
    QString employeeCode;
    QString employeeName;
    QString patientName;
};
struct RevokeDischargeResult {
    QString roomID;
    bool additionalBed = false; // the room was full: the patient went back on an additional bed
    bool roomingInEnded = false; // a newborn discharged while rooming in came back to a bed of the room
};
// Restores the discharged admission in one transaction on the logged-in user's connection: the admission's row
// locked (an admission revoked meanwhile at another workstation throws RevokeRefused), the revocation of the
// discharge (the patient is confined again and takes a bed of the room, an additional one when none is left; a newborn
// that roomed in goes back to its bassinet only while its mother is still confined in the room, and otherwise takes a
// bed with the rest) and the audit row; all of it or nothing.
RevokeDischargeResult RevokeDischarge(const RevokeDischargeRequest& request);

// The success message of Revoke Discharge.
QString RestoredText(const RevokeDischargeResult& result);

} // namespace revocations
