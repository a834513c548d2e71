#include "reservations/rules/ReservationList.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <optional>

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

// A date of the stored text form "yyyy-MM-dd HH:mm..." as the list shows it, written straight into
// its 19 letters; an empty optional when the text has another form.
std::optional<QString> storedTextListDate(QStringView t)
{
    if (t.size() < 16 || t[4] != u'-' || t[7] != u'-' || (t[10] != u' ' && t[10] != u'T') || t[13] != u':')
        return std::nullopt;
    auto digit = [&](int i) { return t[i].unicode() - u'0'; };
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (digit(i) < 0 || digit(i) > 9)
            return std::nullopt;
    const int month = digit(5) * 10 + digit(6), hour = digit(11) * 10 + digit(12);
    if (month < 1 || month > 12 || hour > 23)
        return std::nullopt;
    const int h12 = (hour + 11) % 12 + 1;
    QString out(19, QLatin1Char(' '));
    QChar* o = out.data();
    const char* m = kMonths[month - 1];
    o[0] = QLatin1Char(m[0]);
    o[1] = QLatin1Char(m[1]);
    o[2] = QLatin1Char(m[2]);
    o[4] = t[8] == u'0' ? QChar(u' ') : t[8];
    o[5] = t[9];
    for (int i = 0; i < 4; ++i)
        o[7 + i] = t[i];
    if (h12 >= 10)
        o[12] = QLatin1Char('1');
    o[13] = QLatin1Char(char('0' + h12 % 10));
    o[14] = QLatin1Char(':');
    o[15] = t[14];
    o[16] = t[15];
    o[17] = QLatin1Char(hour < 12 ? 'A' : 'P');
    o[18] = QLatin1Char('M');
    return out;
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
    // PostgreSQL makes the date texts; SQLite hands over the stored text, which is rewritten below
    // (quicker than SQLite's printf on thousands of rows).
    const bool sqlite = !d.isPostgres();
    auto date = [&](const char* column) { return sqlite ? text(column) : d.listDateText(QString::fromLatin1(column)); };
    QString sql =
        QStringLiteral("SELECT ") +
        QStringList{
            text("ReservationNum"), nameExpression(f.initials), text("FirstName"),       text("MiddleName"),
            text("RoomID"),         text("Accomodation"),       text("Revoked"),         text("Clerk"),
            text("Remarks"),        date("DateReserved"),       date("EndDateReserved"), date("DateAccomodated"),
            text("ServiceID"),      text("AdmissionType"),      text("TraveskID"),       text("ReservationStatus")}
            .join(QStringLiteral(", ")) +
        QStringLiteral(" FROM Patient_Data.tbAdmWaitingList WHERE ") + d.likeNoCase(QStringLiteral("LastName")) +
        QStringLiteral(" ESCAPE '!'");
    QVariantList params{containsPattern(f.search)};
    const QString status = f.status.trimmed();
    if (status.compare(QStringLiteral("Pending"), Qt::CaseInsensitive) == 0) {
        sql += QStringLiteral(" AND (ReservationStatus = '' OR ReservationStatus IS NULL)");
    } else if (status.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND ReservationStatus = ?");
        params << f.status;
    }
    QSqlQuery q = db::exec(db, sql, params);
    QList<QString> cells;
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < kListColumns; ++c)
            cells.append(q.value(c).toString());
        if (sqlite)
            for (ListColumn c : {ListColumn::DateReserved, ListColumn::EndDateReserved, ListColumn::StatusDate}) {
                QString& cell = cells[rows * kListColumns + int(c)];
                if (cell.isEmpty())
                    continue;
                if (std::optional<QString> shown = storedTextListDate(cell))
                    cell = *shown;
                else
                    cell = listDate(db::fromDb(cell));
            }
        ++rows;
    }
    // Numbers in their order as whole numbers (9 before 10), as stored for equal lengths. The rows are
    // put in order here rather than by the database, whose sort would carry every column of every row.
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString& x = cells.at(a * kListColumns);
        const QString& y = cells.at(b * kListColumns);
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    ListTable t;
    t.rows = rows;
    t.cells.reserve(cells.size());
    for (int r : order)
        for (int c = 0; c < kListColumns; ++c)
            t.cells.append(std::move(cells[r * kListColumns + c]));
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
