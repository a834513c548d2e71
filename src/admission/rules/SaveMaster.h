#pragma once
// Saving the patient master record: the first writer of the admission save. It runs inside the
// save's transaction (the caller begins, commits or rolls back; SaveMaster does neither) and:
//
//  - for a patient new to the hospital draws the hospital number: the counter
//    Patient_Data.tbAdmLastNumber.hospnum plus one, formatted with HospNumFormat of
//    Patient_Data.tbHospitalInfo, moved on while tbMaster already holds the number;
//  - refuses, before writing anything, rows that someone saved after the form read them
//    (RecordChangedError says who and when);
//  - writes tbMaster, tbMaster2 and tbMasterAllergies through the tracked writer, every text
//    trimmed with its apostrophes made backquotes; in historical mode tbMasterHist and
//    tbMaster2Hist under the admission number instead (the allergies are always the current row);
//  - gives the record a control number when the form asks for one and the stored record has none.
//    A control number that cannot be drawn is left out and the save goes on; the box that says so is
//    handed back for the form to show once the transaction has ended.
//
// It throws db::DbError (FieldError for a value that cannot be stored, naming the field) and the
// caller rolls back. The change lines are appended to changeLog only when all three rows are written.
// It shows no box.
//
// The record it returns is the record as saved: the hospital number, the plan code, the control
// number, the values as stored and the rows' new edit stamps. The form takes it in place of its own
// once the transaction commits, and saves from it next time; after a rollback it keeps its own
// record, whose stamps still match the database, and a retry saves from that.

#include "admission/rules/MasterRecord.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace admission {

// The service of a newborn admission: the birth date is kept with the time of birth.
extern const QString kNewbornService; // "13"

// What the admission form gives the save besides the record.
struct MasterSaveInput {
    bool NewPatient = false;    // a patient new to the hospital: the save draws the hospital number
    bool IsHistorical = false;  // write the version of txtIDNum instead of the current rows
    QString txtIDNum;           // the admission number (the version written in historical mode)
    int optHospPlan = -1;       // the plan chosen: 0 Self-Pay, 1 Company, 2 Insurance/HMO, 3 Others, -1 none
    bool IsCompanyPlan = false; // "Company" was chosen when the save's validation ran
    bool isAllowNewInsuranceHMOcondition = false; // the admitting setting (the plan options switch it on)
    bool chkFileNum = false;                      // give the record a control number when the stored one is empty
    QString txtService;                           // the admission's service code
    QString employeecode;                         // the clerk saving: CreatedBy of a new record, EditedBy of the rows
};

// Writes the record (see above) and returns it as saved. controlNumberRefused, when given, gets the box
// of a control number that could not be drawn (its text stays empty when none was refused).
MasterRecord SaveMaster(const QSqlDatabase& db, const MasterRecord& record, const MasterSaveInput& in,
                        QString& changeLog, modAdmitPatient::NumberRefusal* controlNumberRefused = nullptr);

// A hospital number formatted with the hospital's picture: a 0 is a digit place that keeps a leading
// zero, a # one that drops it, any other character is copied; digits beyond the places go in front.
// An empty picture (or "-") gives the plain number.
QString FormatHospNum(qint64 number, const QString& picture);
// The next free hospital number, drawn in the caller's transaction. taken, when given, is the look
// whether a stored master record holds a number (by default a read of tbMaster).
QString DrawHospNum(const QSqlDatabase& db, const std::function<bool(const QString&)>& taken = {});
// True only when tbMaster has the patient and its control number (FileNum) is Null or empty.
bool FileNumberIsEmpty(const QSqlDatabase& db, const QString& hospNum);

} // namespace admission
