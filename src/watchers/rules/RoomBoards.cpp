/*
 * Reads the room lists of two bed boards and turns each result row into a plain struct. Both
 * queries join the rooms with the ledger's occupancy select, so the database itself drops the full
 * rooms and nothing is counted here. The housekeeping code travels separately: cleanRooms returns
 * it as text, and housekeepingOf translates such a text into a state.
 */
#include "watchers/rules/RoomBoards.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>

namespace bedboards {

namespace RoomLedger = Build_File::RoomLedger;

Housekeeping housekeepingOf(const QString& hkStatus)
{
    // The comparison is exact once blanks are trimmed: " H " is on hold, while a lower-case h
    // falls through to Ready.
    const QString s = hkStatus.trimmed();
    if (s == QLatin1String("C"))
        return Housekeeping::Cleaning;
    if (s == QLatin1String("H"))
        return Housekeeping::OnHold;
    if (s == QLatin1String("D"))
        return Housekeeping::Defective;
    return Housekeeping::Ready;
}

QList<CleanRoom> cleanRooms(const QSqlDatabase& db, const QString& accommodation, const QString& roomPrefix)
{
    QList<CleanRoom> out;
    const QString name = accommodation.trimmed();
    if (name.isEmpty())
        return out; // no accommodation is named by the empty text
    // The arguments are the aliases of the room table and the occupancy select in the FROM clause
    // below, so they must change together. The expression is written out twice because WHERE
    // cannot refer to a column computed in the same SELECT.
    const QString free = RoomLedger::freeBedsExpression(QStringLiteral("A"), QStringLiteral("O"));
    QString sql = QStringLiteral("SELECT A.StationID, A.RoomID, B.RoomClass, A.Remarks, A.RoomRate, A.HKStatus, ") +
                  free +
                  QStringLiteral(" FROM Build_File.tbCoRoom A "
                                 "INNER JOIN Build_File.tbCoAccomodation C ON C.AccomodationID = A.AccomodationID "
                                 "LEFT OUTER JOIN Build_File.TbCoRoomClass B ON B.RoomClassID = A.RoomClassID "
                                 "LEFT OUTER JOIN ") +
                  RoomLedger::occupancyByRoomSelect() +
                  QStringLiteral(" O ON O.RoomID = A.RoomID "
                                 "WHERE C.Accomodation = ? AND A.Status <> 'I' AND ") +
                  free + QStringLiteral(" >= 1");
    // Values are bound by position: the accommodation fills the first question mark, and the
    // prefix, when its clause is added, the second.
    QVariantList params{name};
    if (!roomPrefix.isEmpty()) {
        // ESCAPE makes the backslash the escape character, so a typed underscore or percent sign
        // counts as itself: the prefix 1_ finds 1_A but not 10A.
        sql += QStringLiteral(" AND A.RoomID LIKE ? ESCAPE '\\'");
        params << db::Dialect::likePrefixValue(roomPrefix);
    }
    sql += QStringLiteral(" ORDER BY A.RoomID");
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        // The indexes follow the SELECT list, with the free beds last at 6; a column inserted
        // there shifts those behind it.
        CleanRoom r;
        r.stationID = db::trimmedText(q.value(0));
        r.roomID = db::trimmedText(q.value(1));
        r.roomClass = db::trimmedText(q.value(2));
        r.remarks = db::trimmedText(q.value(3));
        r.roomRate = q.value(4).toDouble();
        r.hkStatus = db::trimmedText(q.value(5));
        r.freeBeds = q.value(6).toInt();
        out.append(r);
    }
    return out;
}

QList<AvailableRoom> availableBeds(const QSqlDatabase& db)
{
    const QString free = RoomLedger::freeBedsExpression(QStringLiteral("R"), QStringLiteral("O"));
    // Unlike in cleanRooms, the accommodation is outer-joined, so a room whose accommodation is
    // not found is still listed, and the status must be exactly A rather than anything but I.
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT AC.Accomodation, R.RoomID, R.TotalBeds, ") +
                RoomLedger::occupiedBedsExpression(QStringLiteral("O")) +
                QStringLiteral(", R.Remarks FROM Build_File.tbCoRoom R "
                               "LEFT OUTER JOIN Build_File.tbCoAccomodation AC ON AC.AccomodationID = R.AccomodationID "
                               "LEFT OUTER JOIN ") +
                RoomLedger::occupancyByRoomSelect() +
                QStringLiteral(" O ON O.RoomID = R.RoomID WHERE R.Status = 'A' AND ") + free +
                QStringLiteral(" > 0 ORDER BY AC.Accomodation, R.RoomID"));
    QList<AvailableRoom> out;
    while (q.next()) {
        AvailableRoom r;
        r.accommodationType = db::trimmedText(q.value(0));
        r.roomID = db::trimmedText(q.value(1));
        r.totalBeds = q.value(2).toInt();
        r.occupiedBeds = q.value(3).toInt();
        r.remarks = db::trimmedText(q.value(4));
        out.append(r);
    }
    return out;
}

} // namespace bedboards
