#include "mainwindow/rules/UserRights.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"

namespace userrights {

int RightNumber(const QString& rightsID)
{
    const QString t = rightsID.trimmed();
    for (int r = FirstRight; r <= LastRight; ++r)
        if (t == QString::number(r))
            return r;
    return 0;
}

QSet<int> ReadUserRights(const QSqlDatabase& db, const QString& employeeCode)
{
    const QString code = employeeCode.trimmed();
    {
        db::Transaction tx(db);
        db::exec(db, QStringLiteral("DELETE FROM Patient_Data.tbAdmDumpUserRights WHERE EmployeeID = ?"), {code});
        Patient_Data::sp_Adm_GetSavedUserRights(db, code);
        tx.commit();
    }
    QSet<int> rights;
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT RightsID FROM Patient_Data.tbAdmDumpUserRights WHERE EmployeeID = ?"), {code});
    while (q.next()) {
        if (q.value(0).isNull())
            continue;
        if (const int r = RightNumber(q.value(0).toString()))
            rights.insert(r);
    }
    return rights;
}

} // namespace userrights
