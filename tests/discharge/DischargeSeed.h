#pragma once
// Rows the discharge tests seed besides those of tests/support/Seed.h: the result and disposition
// lists, watchers and the steps of a stay's way out. Values are bound.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace dischargeseed {

// The hospital's lists as the demo has them: results 1 Recovered, 2 Improved, 3 Unimproved, 4 Died
// (and 5 Not Treated, not in use); dispositions 1 Discharged, 2 Transfered, 3 Home Against Medical
// Advice, 4 Absconded, 5 Expired, 6 Autopsied.
inline void lists(const QSqlDatabase& db)
{
    const char* const results[][3] = {{"1", "Recovered", "1"},
                                      {"2", "Improved", "1"},
                                      {"3", "Unimproved", "1"},
                                      {"4", "Died", "1"},
                                      {"5", "Not Treated", "0"}};
    for (const auto& r : results)
        db::exec(db, QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]).toInt()});
    const char* const dispositions[][2] = {
        {"1", "Discharged"}, {"2", "Transfered"}, {"3", "Home Against Medical Advice"},
        {"4", "Absconded"},  {"5", "Expired"},    {"6", "Autopsied"}};
    for (const auto& d : dispositions)
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) "
                                "VALUES (?, ?, 1)"),
                 {QString::fromLatin1(d[0]), QString::fromLatin1(d[1])});
}

// A watcher of the admission; open unless a discharge date is given.
inline void watcher(const QSqlDatabase& db, int watcherID, const QString& idNum, const QDateTime& left = {})
{
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, LastName, FirstName, "
                            "AdmDate, AdditionalBed, DCRDate) VALUES (?, ?, 'REYES', 'LORNA', ?, '0', ?)"),
             {watcherID, idNum, db::toDb(QDateTime(QDate(2026, 12, 1), QTime(8, 0))), db::toDb(left)});
}

// One step of the stay's way out, as the hospital's other programs record it.
inline void historyStep(const QSqlDatabase& db, const QString& idNum, const QString& step)
{
    db::exec(
        db,
        QStringLiteral("INSERT INTO Patient_Data.tbadmdischargehistory (IDnum, Step, UserID) VALUES (?, ?, 'B014')"),
        {idNum, step});
}

} // namespace dischargeseed
