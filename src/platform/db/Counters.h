#pragma once
// New numbers from the one-row counter table Patient_Data.tbAdmLastNumber. Each draw is a single
// UPDATE ... RETURNING, so it is atomic; call it inside the transaction that uses the number, so a
// rolled-back save gives its number back and two workstations never get the same one.

#include "platform/db/Database.h"

namespace db {

enum class Counter { HospNum, IDNum, FileNum, NewBornIDNum, LogSequence };

QString counterColumn(Counter c);
qint64 nextNumber(const QSqlDatabase& db, Counter c);

} // namespace db
