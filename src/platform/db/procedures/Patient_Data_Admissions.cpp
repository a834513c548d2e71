#include "platform/db/procedures/Patient_Data_Admissions.h"

#include <QSqlQuery>

namespace Patient_Data {

std::optional<AddedInfo> sp_Adm_LoadAddedInfo(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT T.AdmissionType, K.Package "
                                          "FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                                          "LEFT OUTER JOIN Build_File.tbCoAdmissionType T "
                                          "ON T.AdmissionTypeID = P.AdmType "
                                          "LEFT OUTER JOIN Build_File.tbCoPackage K ON K.PackageID = P2.PackageID "
                                          "WHERE P.IDNum = ?"),
                           {idNum});
    if (!q.next())
        return std::nullopt;
    AddedInfo info;
    info.AdmissionType = q.value(0).isNull() ? QString() : q.value(0).toString();
    info.Package = q.value(1).isNull() ? QString() : q.value(1).toString();
    return info;
}

} // namespace Patient_Data
