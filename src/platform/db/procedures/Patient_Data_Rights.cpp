#include "platform/db/procedures/Patient_Data_Rights.h"

#include "platform/db/Transaction.h"

namespace Patient_Data {

void sp_Adm_SaveUserRights(const QSqlDatabase& db, const QString& employeeID, const QString& rightsText,
                           const QString& savedBy)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights AS r (EmployeeID, EmployeeRights, UpdatedBy, "
                            "UpdatedOn) VALUES (?, ?, ?, ?) ON CONFLICT (EmployeeID) DO UPDATE SET "
                            "EmployeeRights = excluded.EmployeeRights, UpdatedBy = excluded.UpdatedBy, "
                            "UpdatedOn = excluded.UpdatedOn"),
             {employeeID, rightsText, savedBy, db::toDb(db::serverNow(db))});
    tx.commit();
}

QStringList SavedUserRightItems(const QSqlDatabase& db, const QString& employeeID)
{
    const QVariant stored =
        db::scalar(db, QStringLiteral("SELECT EmployeeRights FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ?"),
                   {employeeID});
    if (!stored.isValid() || stored.isNull())
        return {};
    return stored.toString().split(u'|', Qt::SkipEmptyParts);
}

void sp_Adm_GetSavedUserRights(const QSqlDatabase& db, const QString& employeeID)
{
    const QStringList items = SavedUserRightItems(db, employeeID);
    if (items.isEmpty())
        return;
    db::Transaction tx(db);
    for (const QString& item : items)
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmDumpUserRights (EmployeeID, RightsID) VALUES (?, ?)"),
                 {employeeID, item});
    tx.commit();
}

} // namespace Patient_Data
