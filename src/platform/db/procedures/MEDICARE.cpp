#include "platform/db/procedures/MEDICARE.h"

#include <QSqlQuery>

namespace MEDICARE {

int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum,
                       const QDate& today)
{
    const QString number = phicNum.trimmed();
    if (number.isEmpty())
        return 0;
    const QDate yearStart(today.year(), 1, 1);
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT P.AdmDate, P.DcrDate FROM MEDICARE.tbMedActual M "
                                "JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum "
                                "WHERE M.PHICNum = ? AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ? "
                                "AND COALESCE(M.MedRoomBoard, 0) + COALESCE(M.MedDrug, 0) + COALESCE(M.MedOthers, 0) "
                                "+ COALESCE(M.MedOR, 0) > 0 AND ") +
                     (isMember ? QStringLiteral("P.HospNum = ?") : QStringLiteral("P.HospNum <> ?")),
                 {number, db::toDb(yearStart), db::toDb(yearStart.addYears(1)), hospNum.trimmed()});
    int days = 0;
    while (q.next()) {
        const QDate admitted = db::fromDb(q.value(0)).date();
        const QDate discharged = db::fromDb(q.value(1)).date();
        if (!admitted.isValid() || !discharged.isValid())
            continue;
        days += std::max<qint64>(1, admitted.daysTo(discharged));
    }
    return days;
}

int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum)
{
    return fn_GetConsumedDays(db, hospNum, isMember, phicNum, db::serverNow(db).date());
}

} // namespace MEDICARE
