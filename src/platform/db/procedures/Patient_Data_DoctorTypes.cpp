/*
 * Keeps the role of a doctor within an admission as one row keyed by admission number and doctor
 * code. Writers and readers trim the keys they are given in the same way, so a padded code still
 * reaches its row.
 */
#include "platform/db/procedures/Patient_Data_DoctorTypes.h"

#include <QSqlQuery>

namespace Patient_Data {

void sp_Adm_SaveDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID,
                           const QString& doctorType)
{
    // The conflict clause needs a unique key on (IDNum, DoctorID). It makes saving repeatable: "A"
    // and then "B" for the same pair leaves one row with "B". The letter itself is bound
    // untrimmed.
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
    // The COALESCE makes a NULL letter an empty text, so only a missing row gives nullopt.
    if (!row.found)
        return std::nullopt;
    return row.record.value(0).toString();
}

QHash<QString, QString> sp_Adm_GetDoctorTypes(const QSqlDatabase& db, const QString& idNum)
{
    QHash<QString, QString> letters;
    QSqlQuery rows = db::exec(
        db, QStringLiteral("SELECT DoctorID, COALESCE(DoctorType, '') FROM Patient_Data.tbAdmDoctor WHERE IDNum = ?"),
        {idNum.trimmed()});
    while (rows.next())
        letters.insert(rows.value(0).toString(), rows.value(1).toString());
    return letters;
}

} // namespace Patient_Data
