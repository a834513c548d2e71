/*
 * Tests an admission for an open nursing item and reads and writes its diet rows. A new diet first
 * passes a guard that compares it with the newest stored order, then a writer without conditions
 * that touches three tables in turn. No transaction is opened here, so those writes stand or fall
 * together only inside the caller's. Admission numbers are trimmed before they are bound; remarks
 * are stored as given.
 */
#include "platform/db/procedures/Station.h"

#include "platform/db/Dialect.h"

namespace Station {

bool hasOpenCommunicationItem(const QSqlDatabase& db, const QString& idNum)
{
    // The other desk programs may store the number with blanks after it. A status of blanks is no
    // status: trimmed, it is the empty text, as a NULL one is.
    return db::readRow(db,
                       QStringLiteral("SELECT ItemID FROM Station.tbNurseCommunicationFile WHERE ") +
                           db::Dialect::paddedKeyCondition(QStringLiteral("IdNum")) +
                           QStringLiteral(" AND TRIM(COALESCE(RecordStatus, '')) = ''") + db::Dialect(db).limit(1),
                       db::Dialect::paddedKeyValues(idNum))
        .found;
}

DietOrder LatestDietOrder(const QSqlDatabase& db, const QString& idNum)
{
    // The highest DietCommID decides which order is the latest, not RequestDate, so a back-dated
    // order written last still wins.
    const db::RowRead row = db::readRow(db,
                                        QStringLiteral("SELECT DietID, DietRemarks FROM Station.tbDietCommunication "
                                                       "WHERE IDNum = ? ORDER BY DietCommID DESC") +
                                            db::Dialect(db).limit(1),
                                        {idNum.trimmed()});
    DietOrder order;
    order.found = row.found;
    // A NULL column reads as an empty text, so found alone tells a blank order from none.
    if (row.found) {
        order.DietID = row.record.value(0).toString();
        order.DietRemarks = row.record.value(1).toString();
    }
    return order;
}

void InsertDietOrder(const QSqlDatabase& db, const QString& hospNum, const QString& idNum, const QString& dietID,
                     const QString& dietRemarks, const QDateTime& orderDate, const QDateTime& historyDate,
                     const QString& userID, const QString& source)
{
    const QString id = idNum.trimmed();
    const QString diet = dietID.trimmed();
    db::execute(db,
                QStringLiteral("INSERT INTO Station.tbDietCommunication "
                               "(HospNum, IDNum, DietID, DietRemarks, RequestDate, RequestBy, Source) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {hospNum.trimmed(), id, diet, dietRemarks, db::toDb(orderDate), userID, source});
    db::execute(db,
                QStringLiteral("INSERT INTO Station.tbDietHistory (IDNum, DietID, DietRemarks, TransDate, UserID) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {id, diet, dietRemarks, db::toDb(historyDate), userID});
    // The row count of the update decides: 0 means the admission has no tbPatient2 row yet, and
    // one is inserted.
    if (db::execute(db,
                    QStringLiteral("UPDATE Patient_Data.tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"),
                    {diet, dietRemarks, id}) == 0)
        db::execute(db,
                    QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, DietID, DietRemarks) VALUES (?, ?, ?)"),
                    {id, diet, dietRemarks});
}

bool WriteDietOrder(const QSqlDatabase& db, const QString& hospNum, const QString& idNum, const QString& dietID,
                    const QString& dietRemarks, const QDateTime& requestDate, const QString& userID,
                    const QString& source)
{
    const QString id = idNum.trimmed();
    const QString diet = dietID.trimmed();
    if (diet.isEmpty() || id.isEmpty())
        return false;
    const DietOrder latest = LatestDietOrder(db, id);
    // Only the newest order is compared, so going from diet A to B and back to A writes three
    // orders. Remarks must match exactly, blanks included.
    if (latest.found && latest.DietID.trimmed() == diet && latest.DietRemarks == dietRemarks)
        return false;
    // The history line takes the server's time even when the order itself carries an earlier
    // requestDate.
    const QDateTime now = db::serverNow(db);
    InsertDietOrder(db, hospNum, id, diet, dietRemarks, requestDate.isValid() ? requestDate : now, now, userID, source);
    return true;
}

} // namespace Station
