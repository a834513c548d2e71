/*
 * Two independent reads: one finds accommodation types by name, the other lists rooms, narrowed by
 * a type's id when one is given. Both bind the caller's text as a parameter, trim the texts they
 * return and keep nothing between calls.
 */
#include "reservations/rules/AccommodationRooms.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>

namespace reservations {

QList<AccomodationType> LoadAccomodations(const QSqlDatabase& db, const QString& text)
{
    const db::Dialect d(db);
    // Anywhere in the name: a wildcard in front of the typed text, which matches as it is.
    const QString pattern = QLatin1Char('%') + db::Dialect::likePrefixValue(text.trimmed());
    // Blank text leaves a pattern of wildcards alone. A NULL name is read as '' so that it still
    // matches; compared as NULL, its type would drop out of the list.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT Accomodation, AccomodationID FROM Build_File.tbCoAccomodation "
                                          "WHERE ") +
                               d.likeNoCase(QStringLiteral("COALESCE(Accomodation, '')")) +
                               QStringLiteral(" ESCAPE '\\' ORDER BY Accomodation, AccomodationID"),
                           {pattern});
    QList<AccomodationType> out;
    while (q.next())
        out.append({db::trimmedText(q.value(0)), db::trimmedText(q.value(1))});
    return out;
}

QList<AccommodationRoom> LoadAccomodationRooms(const QSqlDatabase& db, const QString& accomodationID)
{
    namespace RoomLedger = Build_File::RoomLedger;
    const QString free = RoomLedger::freeBedsExpression(QStringLiteral("R"), QStringLiteral("O"));
    // The outer joins keep a room that has no station or no occupancy row. A NULL Status is read
    // as '' because NULL <> 'I' is not true in SQL and would hide the room.
    QString sql = QStringLiteral("SELECT R.RoomID, S.Station, R.TotalBeds, ") + free +
                  QStringLiteral(", R.RoomRate, R.Remarks FROM Build_File.tbCoRoom R "
                                 "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                 "LEFT OUTER JOIN ") +
                  RoomLedger::occupancyByRoomSelect() +
                  QStringLiteral(" O ON O.RoomID = R.RoomID "
                                 "WHERE UPPER(TRIM(COALESCE(R.Status, ''))) <> 'I'");
    QVariantList params;
    const QString id = accomodationID.trimmed();
    if (!id.isEmpty()) {
        sql += QStringLiteral(" AND R.AccomodationID = ?");
        params << id;
    }
    sql += QStringLiteral(" ORDER BY R.RoomID");
    QSqlQuery q = db::exec(db, sql, params);
    QList<AccommodationRoom> out;
    while (q.next()) {
        AccommodationRoom r;
        r.roomID = db::trimmedText(q.value(0));
        r.station = db::trimmedText(q.value(1));
        r.totalBeds = q.value(2).toInt();
        // A count below zero is listed as 0: -1 from the ledger gives 0, and full() holds.
        r.bedsLeft = std::max(0, q.value(3).toInt());
        // A NULL rate leaves roomRate unset, so a stored rate of 0 stays distinct from no rate.
        if (!q.value(4).isNull())
            r.roomRate = q.value(4).toDouble();
        r.remarks = db::trimmedText(q.value(5));
        out.append(r);
    }
    return out;
}

} // namespace reservations
