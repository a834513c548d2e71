/*
 * Answers two questions with one query: whether an admission has an open request, and which
 * station its present room belongs to. The outer joins keep the request's row even when room or
 * station is missing.
 */
#include "platform/db/procedures/Patient_Data_NurseRequests.h"

#include "platform/db/Dialect.h"

namespace Patient_Data {

std::optional<QString> pendingRequestStation(const QSqlDatabase& db, const QString& idNum)
{
    // TRIM of a NULL status is NULL, which is not the empty text: NULL is not open.
    const db::RowRead row = db::readRow(db,
                                        QStringLiteral("SELECT D.Station FROM Station.tbNurseLogBook A "
                                                       "LEFT OUTER JOIN Patient_Data.tbPatient B ON B.IDNum = A.IDNum "
                                                       "LEFT OUTER JOIN Build_File.tbCoRoom C ON C.RoomID = B.RoomID "
                                                       "LEFT OUTER JOIN Build_File.tbCoStation D "
                                                       "ON D.StationID = C.StationID "
                                                       "WHERE A.IDNum = ? AND TRIM(A.RecordStatus) = '' "
                                                       "ORDER BY A.LogID") +
                                            db::Dialect(db).limit(1),
                                        {db::trimBlanks(idNum)});
    // The row is tested, not the station, because a NULL station on a found row still means an
    // open request; it comes back as "" below.
    if (!row.found)
        return std::nullopt;
    return db::trimmedText(row.record.value(0));
}

} // namespace Patient_Data
