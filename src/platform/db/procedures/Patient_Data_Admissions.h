#pragma once
// Patient_Data procedures that read one admission.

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

} // namespace Patient_Data
