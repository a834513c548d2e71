#include "platform/db/procedures/Patient_Data_DoctorTypes.h"

namespace Patient_Data {

void sp_Adm_SaveDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID,
                           const QString& doctorType)
{
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?) "
                               "ON CONFLICT (IDNum, DoctorID) DO UPDATE SET DoctorType = excluded.DoctorType"),
                {idNum.trimmed(), doctorID.trimmed(), doctorType});
}

void sp_Adm_DeleteDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID)
{
    db::execute(db, QStringLiteral("DELETE FROM Patient_Data.tbAdmDoctor WHERE IDNum = ? AND DoctorID = ?"),
                {idNum.trimmed(), doctorID.trimmed()});
}

std::optional<QString> sp_Adm_GetDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID)
{
    const db::RowRead row = db::readRow(
        db,
        QStringLiteral(
            "SELECT COALESCE(DoctorType, '') FROM Patient_Data.tbAdmDoctor WHERE IDNum = ? AND DoctorID = ?"),
        {idNum.trimmed(), doctorID.trimmed()});
    if (!row.found)
        return std::nullopt;
    return row.record.value(0).toString();
}

} // namespace Patient_Data
