#include "reservations/rules/ReservationList.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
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

namespace {

// A name column trimmed, NULL read as empty text.
QString trimmed(const char* column)
{
    return QStringLiteral("COALESCE(TRIM(%1), '')").arg(QLatin1String(column));
}

// The name as listName makes it, made by the database: "LAST, FIRST MIDDLE" without the parts that
// are missing, or the initials "L.F.M." of the names there are.
QString nameExpression(bool initials)
{
    const QString last = trimmed("LastName"), first = trimmed("FirstName"), middle = trimmed("MiddleName");
    if (initials) {
        QStringList parts;
        for (const QString& n : {last, first, middle})
            parts << QStringLiteral("CASE WHEN %1 = '' THEN '' ELSE substr(%1, 1, 1) || '.' END").arg(n);
        return parts.join(QStringLiteral(" || "));
    }
    const QString given =
        QStringLiteral("CASE WHEN %2 = '' THEN %1 WHEN %1 = '' THEN %2 ELSE %1 || ' ' || %2 END").arg(first, middle);
    return QStringLiteral("CASE WHEN %1 = '' THEN %2 WHEN %2 = '' THEN %1 ELSE %1 || ', ' || %2 END").arg(last, given);
}

} // namespace

ListTable ReadReservationList(const QSqlDatabase& db, const ListFilter& f)
{
    const db::Dialect d(db);
    auto text = [](const char* column) { return QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(column)); };
    QString sql = QStringLiteral("SELECT ") +
                  QStringList{text("ReservationNum"),
                              nameExpression(f.initials),
                              text("FirstName"),
                              text("MiddleName"),
                              text("RoomID"),
                              text("Accomodation"),
                              text("Revoked"),
                              text("Clerk"),
                              text("Remarks"),
                              d.listDateText(QStringLiteral("DateReserved")),
                              d.listDateText(QStringLiteral("EndDateReserved")),
                              d.listDateText(QStringLiteral("DateAccomodated")),
                              text("ServiceID"),
                              text("AdmissionType"),
                              text("TraveskID"),
                              text("ReservationStatus")}
                      .join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM Patient_Data.tbAdmWaitingList WHERE ") +
                  d.likeNoCase(QStringLiteral("LastName")) + QStringLiteral(" ESCAPE '!'");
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
    ListTable t;
    while (q.next()) {
        for (int c = 0; c < kListColumns; ++c)
            t.cells.append(q.value(c).toString());
        ++t.rows;
    }
    return t;
}

QList<ListRow> LoadReservations(const QSqlDatabase& db, const ListFilter& f)
{
    const ListTable t = ReadReservationList(db, f);
    QList<ListRow> rows;
    rows.reserve(t.rows);
    for (int r = 0; r < t.rows; ++r) {
        auto c = [&](ListColumn col) { return t.cell(r, col); };
        rows.append(ListRow{c(ListColumn::Number), c(ListColumn::Name), c(ListColumn::FirstName),
                            c(ListColumn::MiddleName), c(ListColumn::RoomID), c(ListColumn::Accomodation),
                            c(ListColumn::Revoked), c(ListColumn::Clerk), c(ListColumn::Remarks),
                            c(ListColumn::DateReserved), c(ListColumn::EndDateReserved), c(ListColumn::StatusDate),
                            c(ListColumn::ServiceID), c(ListColumn::AdmissionType), c(ListColumn::TraveskID),
                            c(ListColumn::Status)});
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
