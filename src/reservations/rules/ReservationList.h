#pragma once
// The reservation list: the reservations whose last name contains the search text, by status, in the
// order of their numbers (as whole numbers); clearing out old reservations; the status column of
// older databases.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace reservations {

// The list's status filter: "All", "Pending" (status empty or NULL) or a status matched exactly.
inline const QStringList kStatusFilters{QStringLiteral("All"), QStringLiteral("Pending"), QStringLiteral("Cancelled"),
                                        QStringLiteral("Accomodated"), QStringLiteral("Revoked")};

struct ListFilter {
    QString search; // part of the last name, matched as typed
    QString status = QStringLiteral("All");
    bool initials = false;
};

struct ListRow {
    QString number;
    QString name; // "LAST, FIRST MIDDLE", or "L.F.M." with initials; a missing name is left out
    QString firstName;
    QString middleName;
    QString roomID;
    QString accommodation;
    QString revoked;
    QString clerk;
    QString remarks;
    QString dateReserved; // month abbreviation, day, year, hours and minutes with AM or PM
    QString endDateReserved;
    QString statusDate;
    QString serviceID;
    QString admissionType;
    QString traveskID;
    QString status;
};

// The list's columns in their order, as the window shows them after its row label.
enum class ListColumn : int {
    Number,
    Name,
    FirstName,
    MiddleName,
    RoomID,
    Accomodation,
    Revoked,
    Clerk,
    Remarks,
    DateReserved,
    EndDateReserved,
    StatusDate,
    ServiceID,
    AdmissionType,
    TraveskID,
    Status
};
constexpr int kListColumns = 16;

// The list read in one pass, column by column, one text a row: the row's stored texts one after
// another, as stored, behind where each of them ends (two characters each). A reload at each
// keystroke thus makes one text a row, and a stored text stays in its column whatever characters it
// holds (a tab, a unit or record separator). The shown name and date texts are made only for the
// cells the grid draws.
constexpr int kListFields = kListColumns; // the stored columns: the three names in place of the name
struct ListTable {
    bool initials = false; // names shown as initials
    QList<QString> lines;  // one a row, in the list's order
    QString longestNumber; // the longest reservation number listed, for the column's width
    int rows() const { return int(lines.size()); }
    // The text of the row's column as the list shows it; empty for a row that is not there.
    QString cell(int row, ListColumn c) const;
    // The row of the reservation with this number, or -1.
    int rowOf(QStringView number) const;
};

ListTable readReservationList(const QSqlDatabase& db, const ListFilter& f);
// The same rows, one record each.
QList<ListRow> LoadReservations(const QSqlDatabase& db, const ListFilter& f);

// The name as the list shows it.
QString listName(const QString& last, const QString& first, const QString& middle, bool initials);

// The reservations starting before two days before now, and their removal (whatever their status).
int countOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now);
int deleteOlderThan48Hours(const QSqlDatabase& db, const QDateTime& now);

// Adds ReservationStatus VARCHAR(100) DEFAULT '' when the catalog shows it missing; true when added.
bool EnsureReservationStatusColumn(const QSqlDatabase& db);

} // namespace reservations
