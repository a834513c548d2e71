#pragma once
// Saving the admission row: the second writer of the admission save, after the master record. It
// runs inside the save's transaction (the caller begins, commits or rolls back; it does neither) and:
//
//  - gives a new admission its number: a newborn number (Patient_Data::sp_Adm_GetNewBornIDNum) for a
//    well baby handed over from the nursery while the hospital uses newborn numbers, else a regular
//    one (sp_adm_GetNewIDNum); a number another admission already holds is refused, and nothing of
//    either admission is written;
//  - renumbers an edited newborn whose well or sick tag changed, when the clerk said so before the
//    save began (sp_Adm_UpdateIDNum moves the admission; the question is the form's);
//  - refuses, before writing anything, an admission that the admission form saved elsewhere after
//    this form read it (RecordChangedError says who and when);
//  - writes the columns of Patient_Data.tbPatient through the tracked writer (texts trimmed, every
//    apostrophe a backquote, a change line for each changed column), with the account rule and the
//    form's edit stamp (EditDate, EditBy);
//  - moves the beds of the rooms through the room ledger: a confined admission that changes room or
//    kind of bed gives back the bed it held (the kind on its row) and takes one of the kind chosen in
//    its room; a new admission takes one. No bed left throws, and the caller rolls back; so does a room
//    whose beds changed since the form's room check found it (a bed freed since the clerk agreed to an
//    additional one, or the last one taken since): Build_File::RoomLedger::RoomChangedError;
//  - lets a stay keep Rooming-In, without a bed, only as a newborn (the newborn service) whose mother is
//    confined in its room, checked when the rooming-in begins or what it rests on changes (the room,
//    the service, the mother); otherwise it refuses with the reason.
//
// Failures throw db::DbError (FieldError naming the field for a value that cannot be stored,
// RecordChangedError, NumberRefused when the number routine has already told the clerk, SaveNotAllowed
// for a stay that may not room in, with the reason). The change lines are appended to changeLog only
// once the row is written.

#include "admission/rules/AdmissionRecord.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace admission {

// What the admission form gives the save besides the record.
struct AdmissionSaveInput {
    bool NewAdmission = false;
    bool isNewBorn = false;        // opened from the nursery's newborn inbox
    bool isAllowNewbornID = false; // the hospital gives well babies newborn numbers
    QString WellBabyTag;           // "Y" well baby, "N" sick baby, "" neither (as chosen now)
    QString StoredWellBabyTag;     // as the admission was loaded
    bool RenumberAnswer = false;   // "Update Patient's IDNum?" answered Yes
    int optHospPlan = -1;          // the plan chosen: 0 Self-Pay, 1 Company, 2 Insurance/HMO, 3 Others, -1 none
    bool isAllowNewInsuranceHMOcondition = false;
    QString employeecode;          // the clerk saving
    QString ReservationToRevoke;   // the room's open reservation the clerk agreed to revoke (empty: none)
    // What the form's room check found of the room (a bed free, or full and the clerk agreed to an
    // additional bed): a room that changed since is refused (Build_File::RoomLedger::RoomChangedError).
    Build_File::RoomLedger::RoomFound roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    QString AppVersion;            // "major.minor.revision"
    QDateTime Transdate;           // the server time of this save (get_TransDate); invalid: read now
    QDateTime WorkstationNow;      // the workstation's time (the no-balance-billing tag's time)
    QDateTime RegistrationStarted; // when the form was opened (the registration's duration)
};

// The renumbering question applies: an edit, newborn numbers in use, and the well or sick tag changed.
bool WantsRenumbering(const AdmissionSaveInput& in);

// The admission number routine said why it could not give a number; the clerk has read it.
class NumberRefused : public db::DbError {
public:
    NumberRefused() : db::DbError(QStringLiteral("No admission number was given.")) { }
    explicit NumberRefused(modAdmitPatient::NumberRefusal why)
        : db::DbError(why.text.isEmpty() ? QStringLiteral("No admission number was given.") : why.text),
          refusal(std::move(why))
    {
    }
    modAdmitPatient::NumberRefusal refusal; // the box the draw did not show (empty text: none)
};

// A rule forbids the save as the form stands (a stay that may not room in where it is): the message is the
// reason, and the same save tried again is refused again.
class SaveNotAllowed : public db::DbError {
public:
    explicit SaveNotAllowed(const QString& reason) : db::DbError(reason) { }
};

// What the save wrote.
struct AdmissionSaveResult {
    QString IDNum;    // the admission's number now
    QString OldIDNum; // the number it had before a renumbering ("" when none)
    QString RoomID;   // the room as stored ("" none)
    bool AdditionalBed = false;
    AdmissionStamp stamp; // the row's new edit stamp
    // The admission's newborns still rooming in, in the room it left (an edit that moved it to another
    // room): the form names them once the save has committed.
    QList<Build_File::RoomLedger::BabyRoomingIn> babiesLeft;
};

// Writes the admission (see above). record.IDNum is the admission edited (ignored for a new one),
// record.stamp the stamp the form read with it.
AdmissionSaveResult SaveAdmission(const QSqlDatabase& db, const AdmissionRecord& record, const AdmissionSaveInput& in,
                                  QString& changeLog);

// The age stored for an age text: "0" for a child under a year whose text ends in "Y" or "M".
QString StoredAge(const QString& ageText);
// The two accounts the row stores for a plan (account rule): {AccountNum, AccountNumII}.
std::pair<QString, QString> AccountsOf(const QString& hospNum, const QString& companyAccount,
                                       const QString& secondAccount, int optHospPlan,
                                       bool isAllowNewInsuranceHMOcondition);

} // namespace admission
