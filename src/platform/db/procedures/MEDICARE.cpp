/*
 * Works out how many benefit days a year's discharged stays have used under a membership number,
 * and searches the member list for a form. The day count lets SQL choose the stays and adds up
 * their lengths here, so no database-specific date arithmetic is needed. The member search builds
 * its WHERE clause and its bound values side by side, and the two must keep the same order. Both
 * only read, on the connection the caller hands in.
 */
#include "platform/db/procedures/MEDICARE.h"

#include "platform/db/Dialect.h"

#include <QSqlQuery>

namespace MEDICARE {

// The isMember flag changes just the last condition, equal or unequal hospital number, and both
// forms bind the same four values. A stay whose HospNum is NULL meets neither condition in SQL and
// is not counted.
int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum,
                       const QDate& today)
{
    const QString number = phicNum.trimmed();
    if (number.isEmpty())
        return 0;
    // The window is half open: for a date in 2024 it runs from 2024-01-01 up to, but not
    // including, 2025-01-01, so a discharge late on 31 December still falls inside it.
    const QDate yearStart(today.year(), 1, 1);
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT P.AdmDate, P.DcrDate FROM MEDICARE.tbMedActual M "
                                "JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum "
                                "WHERE M.PHICNum = ? AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ? "
                                "AND COALESCE(M.MedRoomBoard, 0) + COALESCE(M.MedDrug, 0) + COALESCE(M.MedOthers, 0) "
                                "+ COALESCE(M.MedOR, 0) > 0 AND ") +
                     (isMember ? QStringLiteral("P.HospNum = ?") : QStringLiteral("P.HospNum <> ?")),
                 {number, db::toDb(yearStart), db::toDb(yearStart.addYears(1)), hospNum.trimmed()});
    int days = 0;
    while (q.next()) {
        const QDate admitted = db::fromDb(q.value(0)).date();
        const QDate discharged = db::fromDb(q.value(1)).date();
        if (!admitted.isValid() || !discharged.isValid())
            continue;
        // Admitted 3 March and discharged 7 March gives 4, while a same-day stay gives 0 and is
        // raised to 1. A stay from 30 December to 2 January adds all its 3 days to the year of
        // discharge. daysTo returns a qint64, hence the explicit type for std::max.
        days += std::max<qint64>(1, admitted.daysTo(discharged));
    }
    return days;
}

int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum)
{
    return fn_GetConsumedDays(db, hospNum, isMember, phicNum, db::serverNow(db).date());
}

QList<QStringList> sp_Med_Memberlist(const QSqlDatabase& db, const QString& search)
{
    const db::Dialect d(db);
    const QString text = search.trimmed();
    QString sql = QStringLiteral("SELECT PHICNum, LastName, FirstName, MiddleName, Address, EmployerName, Sex, "
                                 "MemberType, BirthDate, PIN FROM MEDICARE.tbMedMemberList");
    QVariantList values;
    if (!text.isEmpty()) {
        // Goes after each LIKE so that a backslash in the bound prefix marks the next character as
        // a plain letter.
        const QString escape = QStringLiteral(" ESCAPE '\\'");
        const QString undashed = QStringLiteral("REPLACE(%1, '-', '')");
        sql += QStringLiteral(" WHERE ") + d.likeNoCase(QStringLiteral("PHICNum")) + escape + QStringLiteral(" OR ") +
               d.likeNoCase(undashed.arg(QStringLiteral("PHICNum"))) + escape + QStringLiteral(" OR ") +
               d.likeNoCase(QStringLiteral("COALESCE(PIN, '')")) + escape + QStringLiteral(" OR ") +
               d.likeNoCase(undashed.arg(QStringLiteral("COALESCE(PIN, '')"))) + escape + QStringLiteral(" OR ") +
               d.likeNoCase(QStringLiteral("COALESCE(LastName, '')")) + escape + QStringLiteral(" OR ") +
               d.likeNoCase(d.concat({QStringLiteral("COALESCE(LastName, '')"), QStringLiteral("', '"),
                                      QStringLiteral("COALESCE(FirstName, '')")})) +
               escape;
        const QString prefix = db::Dialect::likePrefixValue(text);
        // A search for "12-345" is also tried as "12345" against the columns with their dashes
        // removed, so either way of typing finds the number. A text of dashes alone would become
        // an empty prefix that matches every row, so it keeps the typed prefix instead.
        QString undashedText = text;
        undashedText.remove(QLatin1Char('-'));
        const QString undashedPrefix = undashedText.isEmpty() ? prefix : db::Dialect::likePrefixValue(undashedText);
        // One value for each LIKE above, in the same order: number, undashed number, PIN, undashed
        // PIN, last name, "LAST, FIRST".
        values = {prefix, undashedPrefix, prefix, undashedPrefix, prefix, prefix};
    }
    // The number as the last sort key settles the order of members with the same name, so the
    // limit cuts the list at a definite place.
    sql += QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, PHICNum") + d.limit(kMemberListLimit);
    QSqlQuery q = db::exec(db, sql, values);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < 10; ++c) {
            const QVariant v = q.value(c);
            // Column 8 is BirthDate in the SELECT; moving a column there means changing this index
            // too.
            if (c == 8)
                row << (v.isNull() ? QString() : db::fromDb(v).date().toString(QStringLiteral("MM/dd/yyyy")));
            else
                row << (v.isNull() ? QString() : v.toString().trimmed());
        }
        rows << row;
    }
    return rows;
}

} // namespace MEDICARE
