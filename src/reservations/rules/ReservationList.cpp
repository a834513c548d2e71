#include "reservations/rules/ReservationList.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace reservations {

namespace {

// The search text as a LIKE pattern that matches it anywhere, its own % and _ as letters.
QString containsPattern(const QString& text)
{
    QString v = text;
    v.replace(QLatin1Char('!'), QStringLiteral("!!"));
    v.replace(QLatin1Char('%'), QStringLiteral("!%"));
    v.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + v + QLatin1Char('%');
}

QString initial(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QString() : t.left(1) + QLatin1Char('.');
}

} // namespace

QString listDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QLocale c = QLocale::c();
    int hour = dt.time().hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(c.monthName(dt.date().month(), QLocale::ShortFormat))
        .arg(dt.date().day(), 2)
        .arg(dt.date().year())
        .arg(hour, 2)
        .arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString listName(const QString& last, const QString& first, const QString& middle, bool initials)
{
    if (initials)
        return initial(last) + initial(first) + initial(middle);
    QString given = first.trimmed();
    if (!middle.trimmed().isEmpty())
        given += (given.isEmpty() ? QString() : QStringLiteral(" ")) + middle.trimmed();
    const QString l = last.trimmed();
    if (l.isEmpty())
        return given;
    return given.isEmpty() ? l : l + QStringLiteral(", ") + given;
}

QList<ListRow> LoadReservations(const QSqlDatabase& db, const ListFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT ReservationNum, LastName, FirstName, MiddleName, RoomID, Accomodation, Revoked, Clerk, Remarks, "
        "DateReserved, EndDateReserved, DateAccomodated, ServiceID, AdmissionType, TraveskID, ReservationStatus "
        "FROM Patient_Data.tbAdmWaitingList WHERE LastName LIKE ? ESCAPE '!'");
    QVariantList params{containsPattern(f.search)};
    const QString status = f.status.trimmed();
    if (status.compare(QStringLiteral("Pending"), Qt::CaseInsensitive) == 0) {
        sql += QStringLiteral(" AND (ReservationStatus = '' OR ReservationStatus IS NULL)");
    } else if (status.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND ReservationStatus = ?");
        params << f.status;
    }
    // Numbers in their order as whole numbers (9 before 10); the key breaks ties of equal lengths.
    sql += QStringLiteral(" ORDER BY LENGTH(ReservationNum), ReservationNum");
    QSqlQuery q = db::exec(db, sql, params);
    QList<ListRow> rows;
    while (q.next()) {
        ListRow r;
        r.number = q.value(0).toString();
        r.name = listName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), f.initials);
        r.firstName = q.value(2).toString();
        r.middleName = q.value(3).toString();
        r.roomID = q.value(4).toString();
        r.accomodation = q.value(5).toString();
        r.revoked = q.value(6).toString();
        r.clerk = q.value(7).toString();
        r.remarks = q.value(8).toString();
        r.dateReserved = q.value(9).isNull() ? QString() : listDate(db::fromDb(q.value(9)));
        r.endDateReserved = q.value(10).isNull() ? QString() : listDate(db::fromDb(q.value(10)));
        r.statusDate = q.value(11).isNull() ? QString() : listDate(db::fromDb(q.value(11)));
        r.serviceID = q.value(12).toString();
        r.admissionType = q.value(13).toString();
        r.traveskID = q.value(14).toString();
        r.status = q.value(15).toString();
        rows << r;
    }
    return rows;
}

int CountOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now)
{
    return db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList WHERE DateReserved < ?"),
                      {db::toDb(now.addDays(-2))})
        .toInt();
}

int DeleteOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now)
{
    db::Transaction tx(db);
    const int n = db::execute(db, QStringLiteral("DELETE FROM Patient_Data.tbAdmWaitingList WHERE DateReserved < ?"),
                              {db::toDb(now.addDays(-2))});
    tx.commit();
    return n;
}

bool EnsureReservationStatusColumn(const QSqlDatabase& db)
{
    if (db::columnExists(db, QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("ReservationStatus")))
        return false;
    db::exec(db, QStringLiteral("ALTER TABLE Patient_Data.tbAdmWaitingList ADD COLUMN ReservationStatus VARCHAR(100) "
                                "DEFAULT ''"));
    return true;
}

} // namespace reservations
