#pragma once
// The admission row (Patient_Data.tbPatient) as the admission form saves it: one member per column the
// form writes, named as the column, in the table's order; the row's edit stamp as read; and the reader.
//
// Texts are stored trimmed with every apostrophe a backquote (the tracked setters' rule); they read
// back as stored. Switches are stored 1 or 0 and read back as "1" or "0". The bed option is kept as
// the kind of bed the admission holds (tbPatient.BedKind, moved by the room ledger only).

#include "admission/rules/TrackedRow.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace admission {

class StoredRow;

// The admission form's edit stamp of the row: the server time of its latest save and who made it.
// Only the admission form's saves move it.
struct AdmissionStamp {
    bool found = false; // the row was there
    QDateTime EditDate; // invalid: the row was never saved by the form
    QString EditBy;
    // The discharge as read (invalid: the patient was confined). A discharge does not move the edit
    // stamp, so an edit checks it apart.
    QDateTime DcrDate;
    bool operator==(const AdmissionStamp&) const = default;
};

struct AdmissionRecord {
    QString IDNum;   // the admission number; for a new admission whatever the form shows ("NEW")
    QString HospNum; // the patient's hospital number, as the master record's save left it
    // Written only when the row is added: the clerk (from the save's input), and the seconds from the
    // form's opening to the save.
    QString AdmittingClerk;
    QString AdmType; // "N" a new or first-time patient, "O" a readmission
    QString UserID;
    QString RegistrationDuration;
    QString OPDIDNum;
    QString Used_PHICMemberNumber;
    QString Version;            // the program version; written with a new admission only
    bool AdditionalBed = false; // "Additional Bed" chosen, else "Regular Bed"
    // No balance billing: "Yes" (true), "No" (false), or neither chosen (the stored tag stays).
    std::optional<bool> IsNobalanceBilling;
    QString isNobalanceBillingSetBy; // as read: the first user to set the tag, kept once set
    QString isNobalanceBillingSetOn;
    // The newborn's three answers; neither chosen stores NULL.
    std::optional<bool> isOutborn;
    std::optional<bool> isWellBaby;
    std::optional<bool> isCaesarianDelivery;
    QString AccountNum;   // the company account box (txtAccount(0)); the save applies the account rule
    QString HospPlan;     // as read; the save writes the plan chosen
    QString MedicareType; // PhilHealth membership type
    QDateTime AdmDate;    // admission date and time (seconds)
    QString ServiceClassID;
    QString ServiceID;
    QString ReferredFrom;
    QString Age;         // the age box's text
    QString RoomID;      // the room code as typed
    QString RoomRate;    // the rate the form shows (a decimal text); not a number: none stored
    bool RoomIn = false; // "room-in": rooming-in ticked
    QString cardnum;
    // The SMS notification choices as four digits ("1004"); std::nullopt while the form has not
    // loaded or set them, which leaves the stored digits as they are.
    std::optional<QString> SMSnotification;
    bool WithAdmissionKit = false;
    QString MotherIDNum;
    bool WithTransferFee = false;
    QString AccountNumII; // the second account box (txtAccountII(0)); the save applies the account rule
    QString HMONum;
    QString StayTypeID;
    bool isPHIC = false; // the " Claimant " box
    QString AdmLocation; // "R" room, "H" hallway, "E" emergency room
    QString ReasonReferredBy;
    // The doctor codes of the eleven slots: 0-4 attending 1-5, 5 admitting, 6-10 referring 1-5.
    QStringList Doctors = QStringList(11, QString());
    QString SocialClass;
    QString PrincipalCardHolderName;
    QString PrincipalCardHolderNumber;
    QString PreviousConfinements;
    AdmissionStamp stamp; // as read (the form keeps it from its loading)
};

// The columns of the doctor slots, by slot.
const QStringList& DoctorColumns();

// The program's list of Patient_Data.tbPatient's columns the admission form writes, with their sizes;
// EditDate, EditBy and PreviousConfinements are optional (added by the first save that writes them
// when an older database lacks them).
const TableDef& PatientTable();

// The row as stored; std::nullopt when there is no admission of that number.
std::optional<AdmissionRecord> ReadAdmissionRecord(const QSqlDatabase& db, const QString& idNum);
// The row's edit stamp as stored (found false when there is no row).
AdmissionStamp ReadAdmissionStamp(const QSqlDatabase& db, const QString& idNum);
// The edit stamp of an admission row read whole (not found: found false), as ReadAdmissionStamp
// gives it.
AdmissionStamp AdmissionStampOf(const StoredRow& row);

} // namespace admission
