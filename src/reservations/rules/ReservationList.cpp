#include "reservations/rules/ReservationList.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QStringTokenizer>
#include <algorithm>
#include <array>
#include <numeric>

namespace reservations {

namespace {

QString initial(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QString() : t.left(1) + QLatin1Char('.');
}

} // namespace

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

// The stored columns each row's text carries, in their order; the name is made from the three names.
enum Field : int {
    fNumber,
    fLastName,
    fFirstName,
    fMiddleName,
    fRoomID,
    fAccomodation,
    fRevoked,
    fClerk,
    fRemarks,
    fDateReserved,
    fEndDateReserved,
    fDateAccomodated,
    fServiceID,
    fAdmissionType,
    fTraveskID,
    fStatus,
    kFields
};

// The field of a list column (the name has none: it is made from the three names).
constexpr Field kFieldOf[kListColumns] = {
    fNumber,  fLastName,     fFirstName,       fMiddleName,      fRoomID,    fAccomodation,  fRevoked,   fClerk,
    fRemarks, fDateReserved, fEndDateReserved, fDateAccomodated, fServiceID, fAdmissionType, fTraveskID, fStatus};

// The row's fields; a text with fewer separators than fields (never made by the read) gives empty
// fields for the rest.
std::array<QStringView, kFields> fields(QStringView line)
{
    std::array<QStringView, kFields> out{};
    int i = 0;
    for (QStringView part : QStringTokenizer(line, kFieldSeparator)) {
        if (i == kFields)
            break;
        out[i++] = part;
    }
    return out;
}

QString shownDate(QStringView stored)
{
    return stored.isEmpty() ? QString() : patientlist::FormatListDate(db::fromDb(stored.toString()));
}

} // namespace

QString ListTable::cell(int row, ListColumn c) const
{
    if (row < 0 || row >= lines.size())
        return {};
    const auto f = fields(lines.at(row));
    switch (c) {
    case ListColumn::Name:
        return listName(f[fLastName].toString(), f[fFirstName].toString(), f[fMiddleName].toString(), initials);
    case ListColumn::DateReserved:
    case ListColumn::EndDateReserved:
    case ListColumn::StatusDate: return shownDate(f[kFieldOf[int(c)]]);
    default: return f[kFieldOf[int(c)]].toString();
    }
}

ListTable ReadReservationList(const QSqlDatabase& db, const ListFilter& f)
{
    const db::Dialect d(db);
    const bool postgres = d.isPostgres();
    static constexpr const char* kColumns[] = {
        "ReservationNum", "LastName",      "FirstName", "MiddleName",       "RoomID",          "Accomodation",
        "Revoked",        "Clerk",         "Remarks",   "DateReserved",     "EndDateReserved", "DateAccomodated",
        "ServiceID",      "AdmissionType", "TraveskID", "ReservationStatus"};
    static_assert(std::size(kColumns) == kFields);
    QStringList columns;
    for (const char* c : kColumns) {
        const QString column = QLatin1String(c);
        // PostgreSQL: dates as text in the ISO form ("yyyy-MM-dd HH:mm:ss"), the session's date style
        // (Qt's driver sets it when it connects; TO_CHAR would cost the server more than the rest of
        // the read); SQLite keeps them as stored.
        const bool isDate = column.startsWith(QLatin1String("Date")) || column.startsWith(QLatin1String("EndDate"));
        columns << (postgres && isDate ? QStringLiteral("CAST(%1 AS TEXT)").arg(column) : column);
    }
    // SQLite builds each row's text in one printf (a missing value gives an empty field): a chain of
    // || makes a new text at every field and costs twice as much.
    const QString joined =
        postgres ? QStringLiteral("COALESCE(") + columns.join(QStringLiteral(", '') || CHR(31) || COALESCE(")) +
                       QStringLiteral(", '')")
                 : QStringLiteral("printf(") +
                       QStringList(kFields, QStringLiteral("'%s'")).join(QStringLiteral(" || CHAR(31) || ")) +
                       QStringLiteral(", ") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString sql = QStringLiteral("SELECT ") + joined + QStringLiteral(" FROM Patient_Data.tbAdmWaitingList WHERE ") +
                  d.likeNoCase(QStringLiteral("LastName")) + QStringLiteral(" ESCAPE '\\'");
    // Anywhere in the name, the typed % and _ as letters.
    QVariantList params{QLatin1Char('%') + db::Dialect::likePrefixValue(f.search)};
    const QString status = f.status.trimmed();
    if (status.compare(QStringLiteral("Pending"), Qt::CaseInsensitive) == 0) {
        sql += QStringLiteral(" AND (ReservationStatus = '' OR ReservationStatus IS NULL)");
    } else if (status.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND ReservationStatus = ?");
        params << f.status;
    }
    QSqlQuery q = db::exec(db, sql, params);
    ListTable t;
    t.initials = f.initials;
    while (q.next())
        t.lines.append(q.value(0).toString());
    // Numbers in their order as whole numbers (9 before 10), as stored for equal lengths. The rows are
    // put in order here rather than by the database, whose sort would carry every row's text.
    // Each row's number is found once, not at every comparison.
    QList<QStringView> numbers;
    numbers.reserve(t.lines.size());
    for (const QString& line : std::as_const(t.lines)) {
        const qsizetype end = line.indexOf(kFieldSeparator);
        numbers.append(QStringView(line).left(end < 0 ? line.size() : end));
    }
    QList<qsizetype> order(t.lines.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const QStringView x = numbers.at(a), y = numbers.at(b);
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    QList<QString> sorted;
    sorted.reserve(order.size());
    for (const qsizetype i : std::as_const(order))
        sorted.append(t.lines.at(i));
    t.lines = std::move(sorted);
    return t;
}

QList<ListRow> LoadReservations(const QSqlDatabase& db, const ListFilter& f)
{
    const ListTable t = ReadReservationList(db, f);
    QList<ListRow> rows;
    rows.reserve(t.rows());
    for (int r = 0; r < t.rows(); ++r) {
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
