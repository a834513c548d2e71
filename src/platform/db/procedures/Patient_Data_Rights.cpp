/*
 * Stores and reads each employee's rights as one "|"-separated text, and looks up employees and
 * single entries of the user log. Reading goes through one chain: the stored text is fetched,
 * split into items, and the items are either returned or written as rows to a work table. The two
 * lookups choose their behaviour by a mode text and return an empty result for a mode they do not
 * serve. Both build names with the same helper.
 */
#include "platform/db/procedures/Patient_Data_Rights.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

namespace Patient_Data {

void sp_Adm_SaveUserRights(const QSqlDatabase& db, const QString& employeeID, const QString& rightsText,
                           const QString& savedBy)
{
    db::Transaction tx(db);
    // One statement covers the first save and later ones: when the EmployeeID is already there,
    // the excluded values, those just offered for insertion, replace the old ones, so an employee
    // keeps a single row.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights AS r (EmployeeID, EmployeeRights, UpdatedBy, "
                            "UpdatedOn) VALUES (?, ?, ?, ?) ON CONFLICT (EmployeeID) DO UPDATE SET "
                            "EmployeeRights = excluded.EmployeeRights, UpdatedBy = excluded.UpdatedBy, "
                            "UpdatedOn = excluded.UpdatedOn"),
             {employeeID, rightsText, savedBy, db::toDb(db::serverNow(db))});
    tx.commit();
}

QStringList UserRightItems(const QString& rightsText)
{
    // Skipping empty parts drops the piece before the leading "|". Items are not trimmed or
    // checked to be numbers.
    return rightsText.split(u'|', Qt::SkipEmptyParts);
}

QString SavedUserRightsText(const QSqlDatabase& db, const QString& employeeID)
{
    const QVariant stored =
        db::scalar(db, QStringLiteral("SELECT EmployeeRights FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ?"),
                   {employeeID});
    // An invalid value is what a missing row leaves, so no rights saved and an empty rights text
    // look the same to callers.
    return stored.isValid() ? db::textOf(stored) : QString();
}

QStringList SavedUserRightItems(const QSqlDatabase& db, const QString& employeeID)
{
    return UserRightItems(SavedUserRightsText(db, employeeID));
}

QString userLogName(const QString& last, const QString& first, const QString& middle)
{
    // Both separators are written even when a part is empty: without a middle name the result ends
    // in a space, and three empty parts give a comma and two spaces.
    return last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') + middle.trimmed();
}

QList<AdmUser> sp_Adm_SearchAdmUsers(const QSqlDatabase& db, const QString& mode, const QString& text)
{
    QList<AdmUser> out;
    if (mode.trimmed() != u"1")
        return out;
    const db::Dialect d(db);
    // One prefix pattern is bound three times, once for each column compared; the ESCAPE clauses
    // make the backslash the escape character in it.
    const QString value = db::Dialect::likePrefixValue(text.trimmed());
    QSqlQuery q = db::exec(
        db,
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleInitial FROM Password.tbPasswordMain "
                       "WHERE Status = 'A' AND (") +
            d.likeNoCase(QStringLiteral("EmployeeID")) + QStringLiteral(" ESCAPE '\\' OR ") +
            d.likeNoCase(QStringLiteral("LastName")) + QStringLiteral(" ESCAPE '\\' OR ") +
            d.likeNoCase(QStringLiteral("FirstName")) +
            QStringLiteral(" ESCAPE '\\') ORDER BY LastName, FirstName, EmployeeID"),
        {value, value, value});
    while (q.next()) {
        AdmUser u;
        u.employeeID = db::trimmedText(q.value(0));
        // The outer trim removes the space userLogName leaves when there is no middle initial.
        u.name = userLogName(db::textOf(q.value(1)), db::textOf(q.value(2)), db::textOf(q.value(3))).trimmed();
        out << u;
    }
    return out;
}

UserLogDetail sp_Adm_Search_User(const QSqlDatabase& db, const QString& mode, const QString& value,
                                 const QString& unused)
{
    Q_UNUSED(unused);
    UserLogDetail d;
    bool number = false;
    // Text such as "12a" or an empty value leaves number false, and the function returns with
    // found still false before any query.
    const qint64 sequence = value.trimmed().toLongLong(&number);
    if (mode.trimmed() != u"2" || !number)
        return d;
    // The outer join keeps a log entry whose employee is no longer in tbPasswordMain; its name
    // parts are then empty.
    const db::RowRead r = db::readRow(
        db,
        QStringLiteral("SELECT A.EmployeeID, B.LastName, B.FirstName, B.MiddleInitial, A.LogInDate, A.LogOutDate, "
                       "A.Remarks FROM Patient_Data.tbAdm_UserLogin A LEFT OUTER JOIN Password.tbPasswordMain B "
                       "ON A.EmployeeID = B.EmployeeID WHERE A.LogSequence = ?"),
        {sequence});
    if (!r.found)
        return d;
    d.found = true;
    d.employeeID = db::trimmedText(r.record.value(0));
    d.name = userLogName(db::textOf(r.record.value(1)), db::textOf(r.record.value(2)), db::textOf(r.record.value(3)));
    d.logInDate = db::fromDb(r.record.value(4));
    d.logoutDate = db::fromDb(r.record.value(5));
    d.remarks = db::textOf(r.record.value(6));
    return d;
}

void sp_Adm_GetSavedUserRights(const QSqlDatabase& db, const QString& employeeID)
{
    // The items are read before the transaction opens, so an employee without rights causes no
    // write at all. Otherwise the rows are committed together.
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
