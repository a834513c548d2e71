/*
 * Reads one admission's audit rows with a single ordered query and turns each into a tab-separated
 * line.
 */
#include "admission/rules/PatientInfoUpdates.h"

#include "admission/rules/TrackedRow.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace admission {

QStringList PatientInfoUpdateLines(const QSqlDatabase& db, const QString& hospNum, const QString& idNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT TransDate, UserID, Remarks, Module, Version "
                                          "FROM Patient_Data.tbAdmPatientInfoUpdate "
                                          "WHERE Hospnum = ? AND IDNum = ? ORDER BY TransDate, ID"),
                           {hospNum, idNum});
    QStringList lines;
    const QChar tab(u'\t');
    while (q.next()) {
        const QVariant when = q.value(0);
        // A null time is caught before the conversion and gives an empty piece, but its tab is
        // still written: each line has three tabs, so the pieces keep their positions.
        const QString time = when.isNull() ? QString() : ChangeDateText(db::fromDb(when));
        lines << time + tab + q.value(1).toString() + tab + q.value(2).toString() + tab + QStringLiteral("\r\n");
    }
    return lines;
}

} // namespace admission
