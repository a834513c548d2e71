#pragma once
// New numbers from the one-row counter table Patient_Data.tbAdmLastNumber, and the log-in's sequence
// number from a counter row of its own (Patient_Data.tbAdmLastLogSequence). Each draw is a single
// UPDATE ... RETURNING, so it is atomic; call it inside the transaction that uses the number, so a
// rolled-back save gives its number back and two workstations never get the same one.
//
// A draw locks its counter row until the transaction ends, and every other draw from that row waits
// meanwhile: draw as late in the transaction as the statements allow. The log-in's row is apart so
// that a log-in never waits behind another workstation's save.

#include "platform/db/Database.h"

#include <functional>

namespace db {

enum class Counter { HospNum, IDNum, FileNum, NewBornIDNum, LogSequence };

QString counterColumn(Counter c);
// The table whose row ID 1 holds the counter.
QString counterTable(Counter c);
qint64 nextNumber(const QSqlDatabase& db, Counter c);
// The next number, formatted, that no stored row holds yet: a counter may be behind the stored rows
// (rows another program wrote, a counter set back), so the draw goes on past the numbers on file.
// takenSql selects a row by the formatted number (one bound value); what names the number in the
// error when none is free.
QString nextFreeNumber(const QSqlDatabase& db, Counter c, const std::function<QString(qint64)>& format,
                       const QString& takenSql, const QString& what);
// The same with the caller's own look (taken: whether a stored row holds the formatted number), for a
// caller that reads the number's row anyway, so that the look is that read.
QString nextFreeNumber(const QSqlDatabase& db, Counter c, const std::function<QString(qint64)>& format,
                       const std::function<bool(const QString&)>& taken, const QString& what);

} // namespace db
