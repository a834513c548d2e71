#pragma once
// Patient_Data procedures of one admission: what it was entered with, its new number, and the
// visit it was taken over from.

#include "platform/db/Database.h"

#include <optional>

namespace Patient_Data {

// What the admission was entered with besides its main record: the description of its admission
// type (tbPatient.AdmType in Build_File.tbCoAdmissionType) and of its package (tbPatient2.PackageID
// in Build_File.tbCoPackage). A code that is not in its table gives an empty text.
struct AddedInfo {
    QString AdmissionType;
    QString Package;
};
// std::nullopt when there is no such admission.
std::optional<AddedInfo> sp_Adm_LoadAddedInfo(const QSqlDatabase& db, const QString& idNum);

// Moves a stored admission from its number to a new one (a newborn's well or sick tag changed): its
// row and every row of the hospital's databases that names the admission by its number (the extras,
// the master record's version, the audit rows, the hand-over request, the nurses' problems, notices
// and transfer requests, the nursing stations' communication items (those stored under the number
// with blanks after it too), the bill, the PhilHealth claim, and the admissions of a mother's babies). In
// the caller's transaction; throws a db::DbError when there is no admission of the old number, and
// when the new one is taken (nothing moved).
void sp_Adm_UpdateIDNum(const QSqlDatabase& db, const QString& newIDNum, const QString& oldIDNum);

// Closes the emergency-room or out-patient visit an admission was made from: its discharge date
// becomes the server's time and DischargeClerk the employee. A visit already closed keeps its date
// and clerk; a number without a visit changes nothing. Returns the number of visits closed (0 or 1).
int sp_Adm_DischargeOutPatient(const QSqlDatabase& db, const QString& visitIDNum, const QString& employeeCode);

} // namespace Patient_Data
