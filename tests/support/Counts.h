#pragma once
// What the tests read back to assert on: a count of rows, a room's bed counters and the amounts posted
// to a bill.

#include "platform/db/Database.h"
#include "platform/db/Money.h"

#include <QStringList>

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

// The amounts of an admission's lines of other charges (Billing.BillingOthersSOA), as the bill reads
// them ("-0.01" for a stored amount that is no number).
inline QStringList postedOtherCharges(const QSqlDatabase& db, const QString& idNum)
{
    QStringList lines;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT Amount FROM Billing.BillingOthersSOA WHERE IDNum = ?"), {idNum});
    while (q.next())
        lines << Money::fromDb(q.value(0)).value_or(Money::fromCentavos(-1)).toFixedText();
    return lines;
}

// How QCOMPARE shows Counters.
inline char* toString(const Counters& c)
{
    return qstrdup(
        QStringLiteral("{bedsLeft %1, additional %2}").arg(c.bedsLeft).arg(c.additional).toUtf8().constData());
}

} // namespace testsupport
