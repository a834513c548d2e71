#pragma once
// What the tests read back to assert on: a count of rows and a room's bed counters.

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

namespace testsupport {

// The number a query returns (a COUNT(*)); 0 when it returns no row.
inline int count(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(db, sql, params).toInt();
}

// Build_File.tbCoRoom's counters of a room: regular beds left and additional beds taken.
struct Counters {
    int bedsLeft = 0;
    int additional = 0;
    bool operator==(const Counters&) const = default;
};

// {-1, -1} for a room that is not there.
inline Counters counters(const QSqlDatabase& db, const QString& room)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT BedsLeft, AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    if (!q.next())
        return {-1, -1};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// How QCOMPARE shows Counters.
inline char* toString(const Counters& c)
{
    return qstrdup(
        QStringLiteral("{bedsLeft %1, additional %2}").arg(c.bedsLeft).arg(c.additional).toUtf8().constData());
}

} // namespace testsupport
