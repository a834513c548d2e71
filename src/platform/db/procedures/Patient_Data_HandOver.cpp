/*
 * Passes the admission form's diet to the station procedures and keeps one baby log row per
 * admission. Both are writes that may be repeated by a later save of the same admission.
 */
#include "platform/db/procedures/Patient_Data_HandOver.h"

#include "platform/db/procedures/Station.h"

namespace Patient_Data {

bool sp_Adm_DietaryCommunication(const QSqlDatabase& db, const QString& mode, const QString& hospNum,
                                 const QString& idNum, const QString& dietID, const QDateTime& requestDate,
                                 const QString& dietRemarks, const QString& userID)
{
    // The mode is only validated; a new admission and an edit then take the same path.
    if (mode != u"1" && mode != u"2")
        throw db::DbError(QStringLiteral("sp_Adm_DietaryCommunication: unknown mode '%1'.").arg(mode));
    return Station::WriteDietOrder(db, hospNum, idNum, dietID, dietRemarks, requestDate, userID, QStringLiteral("ADM"));
}

QString BabyLogRemarks(const QString& wellBabyTag)
{
    if (wellBabyTag == u"N")
        return QStringLiteral("SickBaby");
    if (wellBabyTag == u"Y")
        return QStringLiteral("WellBaby");
    // An empty but non-null text, so that the log stores "" and not NULL.
    return QStringLiteral("");
}

void sp_Adm_SaveAdmitBabyLogs(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                              const QString& wellBabyTag, const QString& userID)
{
    const QString id = idNum.trimmed();
    // Stops before the log could get a row that belongs to no admission.
    if (id.isEmpty())
        throw db::DbError(QStringLiteral("sp_Adm_SaveAdmitBabyLogs: the admission has no number."));
    const QVariant now = db::toDb(db::serverNow(db));
    const QString remarks = BabyLogRemarks(wellBabyTag);
    // Update first, insert only when no row matched: the first save adds the row and a second save
    // overwrites its remark, time and user.
    if (db::execute(db,
                    QStringLiteral("UPDATE Patient_Data.tbAdmAdmitBabyLogs SET Hospnum = ?, Remarks = ?, "
                                   "TransDate = ?, UserID = ? WHERE IDNum = ?"),
                    {hospNum.trimmed(), remarks, now, userID, id}) == 0)
        db::execute(db,
                    QStringLiteral("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (Hospnum, IDNum, Remarks, TransDate, "
                                   "UserID) VALUES (?, ?, ?, ?, ?)"),
                    {hospNum.trimmed(), id, remarks, now, userID});
}

} // namespace Patient_Data
