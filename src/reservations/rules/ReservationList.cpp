#include "reservations/rules/ReservationList.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>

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

// The stored columns of each row, in the order they are read; the name is made from the three names.
enum Field : int {
    fNumber,
    fLastName,
    fFirstName,
    fMiddleName,
    fRoomID,
    fAccommodation,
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
static_assert(kFields == kListFields);

// The field of a list column (the name has none: it is made from the three names).
constexpr Field kFieldOf[kListColumns] = {
    fNumber,  fLastName,     fFirstName,       fMiddleName,      fRoomID,    fAccommodation,  fRevoked,   fClerk,
    fRemarks, fDateReserved, fEndDateReserved, fDateAccomodated, fServiceID, fAdmissionType, fTraveskID, fStatus};

// A row's text: kFields ends, two characters each (the high half first), counted from the end of
// that head, then the stored texts.
constexpr int kHead = 2 * kFields;

int endOf(QStringView line, int f)
{
    return f < 0 ? 0 : int(uint(line[2 * f].unicode()) << 16 | line[2 * f + 1].unicode());
}

QStringView field(QStringView line, Field f)
{
    const int begin = endOf(line, f - 1);
    return line.sliced(kHead + begin, endOf(line, f) - begin);
}

QString shownDate(QStringView stored)
{
    return stored.isEmpty() ? QString() : patientlist::formatListDate(db::fromDb(stored.toString()));
}

} // namespace

QString ListTable::cell(int row, ListColumn c) const
{
    if (row < 0 || row >= lines.size())
        return {};
    const QStringView line = lines.at(row);
    switch (c) {
    case ListColumn::Name:
        return listName(field(line, fLastName).toString(), field(line, fFirstName).toString(),
                        field(line, fMiddleName).toString(), initials);
    case ListColumn::DateReserved:
    case ListColumn::EndDateReserved:
    case ListColumn::StatusDate: return shownDate(field(line, kFieldOf[int(c)]));
    default: return field(line, kFieldOf[int(c)]).toString();
    }
}

namespace {

// The list's order: numbers as whole numbers (9 before 10), as stored for equal lengths (the numbers
// are the table's key: no two are equal).
bool numberBefore(QStringView x, QStringView y)
{
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

} // namespace

int ListTable::rowOf(QStringView number) const
{
    const auto at = std::lower_bound(lines.begin(), lines.end(), number, [](const QString& line, QStringView n) {
        return numberBefore(field(line, fNumber), n);
    });
    return at != lines.end() && field(*at, fNumber) == number ? int(at - lines.begin()) : -1;
}

ListTable readReservationList(const QSqlDatabase& db, const ListFilter& f)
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
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM Patient_Data.tbAdmWaitingList WHERE ") +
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
    // Each value goes to the end of its row's text as it comes from the engine (a NULL as an empty
    // text), and where it ends into the head. The text is made in room for the row before it and a
    // little more: one allocation a row.
    db::Rows q = db::read(db, sql, params);
    ListTable read;
    read.initials = f.initials;
    qsizetype room = 256;
    while (q.next()) {
        QString line;
        line.reserve(room);
        line.resize(kHead);
        for (int c = 0; c < kFields; ++c) {
            q.appendText(c, line);
            const uint end = uint(line.size() - kHead);
            line[2 * c] = QChar(char16_t(end >> 16));
            line[2 * c + 1] = QChar(char16_t(end & 0xffff));
        }
        room = line.size() + 16;
        if (const QStringView number = field(line, fNumber); number.size() > read.longestNumber.size())
            read.longestNumber = number.toString();
        read.lines.append(std::move(line));
    }
    // The rows are put in the list's order here rather than by the database, whose sort would carry
    // every row's texts.
    std::sort(read.lines.begin(), read.lines.end(),
              [](const QString& a, const QString& b) { return numberBefore(field(a, fNumber), field(b, fNumber)); });
    return read;
}

QList<ListRow> LoadReservations(const QSqlDatabase& db, const ListFilter& f)
{
    const ListTable t = readReservationList(db, f);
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

int countOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now)
{
    return db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList WHERE DateReserved < ?"),
                      {db::toDb(now.addDays(-2))})
        .toInt();
}

int deleteOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now)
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
