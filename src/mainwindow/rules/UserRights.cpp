#include "mainwindow/rules/UserRights.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"

#include <algorithm>

namespace userrights {

QSet<int> ReadUserRights(const QSqlDatabase& db, const QString& employeeCode)
{
    const QString code = employeeCode.trimmed();
    const auto dumped = [&] {
        QStringList items;
        QSqlQuery q = db::exec(
            db, QStringLiteral("SELECT RightsID FROM Patient_Data.tbAdmDumpUserRights WHERE EmployeeID = ?"), {code});
        while (q.next())
            if (!q.value(0).isNull())
                items << q.value(0).toString();
        return items;
    };
    QStringList items = dumped();
    // The dump is written anew only when it differs from the stored rights: the usual log-in finds it
    // as the last one left it, and a write there would cost the start-up a flush of the database.
    QStringList stored = Patient_Data::SavedUserRightItems(db, code);
    std::sort(items.begin(), items.end());
    std::sort(stored.begin(), stored.end());
    if (items != stored) {
        db::Transaction tx(db);
        db::exec(db, QStringLiteral("DELETE FROM Patient_Data.tbAdmDumpUserRights WHERE EmployeeID = ?"), {code});
        Patient_Data::sp_Adm_GetSavedUserRights(db, code);
        tx.commit();
        items = dumped();
    }
    QSet<int> rights;
    for (const QString& item : std::as_const(items))
        if (const int r = RightNumber(item))
            rights.insert(r);
    return rights;
}

} // namespace userrights
