#pragma once
// The admission's extras row (Patient_Data.tbPatient2), one per admission number: its category and
// tags (admission type, patient class, patient type, how the patient came in, VIP, confidential,
// doctor's order, transferred, pre-natal advance deposit, senior citizen, transient, DTR), the diet
// order, the room's credit line, the package, the notice of admission and the department flags.
//
// The admission save writes it right after the admission row, at every save, through the tracked
// writer (texts trimmed, every apostrophe a backquote, a change line for each changed column; a
// stored switch compares as "1" or "0"), by insert-or-update on the admission number. A new row gets
// the nine department flags OkeyLAb to OkeyHs set to "1", which no later save changes; OkeyPH is the
// opposite of the form's "Cash Basis" box and follows it at every save.

#include "admission/rules/TrackedRow.h"

#include <QSqlDatabase>
#include <QString>

namespace admission {

// The extras row as the form holds it.
struct ExtrasRecord {
    bool CashBasis = false; // "Cash Basis" ticked: OkeyPH "0"
    QString AdmissionTypeID;
    QString PatientClass;
    QString PatientType; // "1" ER, "2" Carried Order, "3" DR, "" none
    bool VIP = false;
    bool Confidential = false;
    QString HowAdmitted; // "A", "S", "W", "C" or "" none
    bool WithDrOrder = false;
    QString Remarks;
    bool Transfered = false;
    QString DietID;
    QString DietRemarks;
    bool PAD = false;
    QString PackageID;
    bool SeniorCitizen = false;
    QString NoticeOfAdmID;
    bool Transient = false;
    bool DTR = false;
};

// The program's list of the row's columns.
const TableDef& ExtrasTable();
// The nine department flags a new row gets, in their order.
const QStringList& DepartmentFlags();

// The credit line stored for the text modFunctions::GetRoomCreditLimit gave: its number as a plain
// decimal text ("1500", "1500.5"); an empty text or one that is no number gives "0".
QString CreditLineValue(const QString& roomCreditLimit);

// Writes the extras row of the admission (see above), the credit line from roomCreditLimit; the
// change lines go to changeLog. Inside the save's transaction only. Failures throw db::DbError
// (FieldError for a value a column cannot hold).
void SaveExtras(const QSqlDatabase& db, const QString& idNum, const ExtrasRecord& extras,
                const QString& roomCreditLimit, QString& changeLog);

} // namespace admission
