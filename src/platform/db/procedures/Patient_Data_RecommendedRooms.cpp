/*
 * Looks up the given room's accommodation type, then builds one query for active rooms with free
 * beds, narrowed by type and by room only where those are known. The room ledger supplies both the
 * occupancy subquery and the free-bed formula, so beds are counted by its rule and not a second
 * one here.
 */
#include "platform/db/procedures/Patient_Data_RecommendedRooms.h"

#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>

namespace Patient_Data {

ResultTable sp_Adm_LoadRecommendedRooms(const QSqlDatabase& db, const QString& roomID)
{
    namespace RoomLedger = Build_File::RoomLedger;

    ResultTable t;
    t.columns = {QStringLiteral("Accomodation"), QStringLiteral("Room #"),    QStringLiteral("Station"),
                 QStringLiteral("Bed Capacity"), QStringLiteral("Beds Left"), QStringLiteral("Room Rate"),
                 QStringLiteral("Room Class"),   QStringLiteral("Remarks")};

    // An empty result skips the type lookup and both filters below.
    const QString room = RoomLedger::storedRoomID(db, roomID);
    QString accomodationID;
    if (!room.isEmpty())
        accomodationID = db::trimmedText(
            db::scalar(db, QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}));

    // The aliases R and O must match those in the FROM clause. The formula is used twice, as a
    // column and as the "> 0" filter.
    const QString free = RoomLedger::freeBedsExpression(QStringLiteral("R"), QStringLiteral("O"));
    QString sql = QStringLiteral("SELECT AC.Accomodation, R.RoomID, S.Station, R.TotalBeds, ") + free +
                  QStringLiteral(", R.RoomRate, RC.RoomClass, R.Remarks "
                                 "FROM Build_File.tbCoRoom R "
                                 "LEFT OUTER JOIN Build_File.tbCoAccomodation AC "
                                 "ON AC.AccomodationID = R.AccomodationID "
                                 "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                 "LEFT OUTER JOIN Build_File.TbCoRoomClass RC ON RC.RoomClassID = R.RoomClassID "
                                 "LEFT OUTER JOIN ") +
                  RoomLedger::occupancyByRoomSelect() +
                  QStringLiteral(" O ON O.RoomID = R.RoomID WHERE R.Status = 'A' AND ") + free + QStringLiteral(" > 0");
    // Values are appended together with their placeholders, because binding goes by position: type
    // first, then room.
    QVariantList params;
    if (!accomodationID.isEmpty()) {
        sql += QStringLiteral(" AND R.AccomodationID = ?");
        params << accomodationID;
    }
    if (!room.isEmpty()) {
        sql += QStringLiteral(" AND R.RoomID <> ?");
        params << room;
    }
    // Position 5 is the free-bed column, so inserting a column before it would change the sort.
    // Rooms 101, 102 and 103 with 3, 1 and 3 free beds come out as 101, 103, 102.
    sql += QStringLiteral(" ORDER BY 5 DESC, R.RoomID");

    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        // A missing rate stays null so that it cannot be mistaken for a rate of 0.
        const QVariant rate = q.value(5);
        t.rows.append({db::trimmedText(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                       q.value(3).toInt(), q.value(4).toInt(), rate.isNull() ? QVariant() : QVariant(rate.toDouble()),
                       db::trimmedText(q.value(6)), db::trimmedText(q.value(7))});
    }
    return t;
}

} // namespace Patient_Data
