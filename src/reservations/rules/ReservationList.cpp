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

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString formatListDate(QDate d, QTime t)
{
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.day(), 2)
        .arg(d.year())
        .arg(hour, 2)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int digits(QStringView t, int from, int n)
{
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const QChar c = t.at(i);
        if (!c.isDigit())
            return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}

// A stored date as the list shows it. The stored text ("yyyy-MM-dd HH:mm:ss") is read by hand: the
// list formats three dates on each of thousands of rows at every keystroke.
QString storedListDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return listDate(v.toDateTime());
    const QString t = v.toString();
    if (t.size() >= 16 && t.at(4) == u'-' && t.at(7) == u'-' && (t.at(10) == u' ' || t.at(10) == u'T')) {
        const int y = digits(t, 0, 4), mo = digits(t, 5, 2), d = digits(t, 8, 2), h = digits(t, 11, 2),
                  mi = digits(t, 14, 2);
        if (y >= 0 && mo >= 1 && mo <= 12 && d >= 1 && h >= 0 && h < 24 && mi >= 0)
            return formatListDate(QDate(y, mo, d), QTime(h, mi));
    }
    return listDate(db::fromDb(v));
}

} // namespace

QString listDate(const QDateTime& dt)
{
    return dt.isValid() ? formatListDate(dt.date(), dt.time()) : QString();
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
        r.dateReserved = storedListDate(q.value(9));
        r.endDateReserved = storedListDate(q.value(10));
        r.statusDate = storedListDate(q.value(11));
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
