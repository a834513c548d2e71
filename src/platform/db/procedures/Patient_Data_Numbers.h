#pragma once
// New numbers and the log-in row's remarks (Patient_Data procedures).
//
// Numbers come from the one-row counter table (db::nextNumber): a single UPDATE ... RETURNING,
// so two workstations never draw the same number. Call them inside the transaction that stores
// the number: a save that rolls back gives its number back. The formats, fixed width so that the
// numbers sort as text:
//   control (file) number  8 digits, zero-padded        "00000042"
//   admission number       8 digits, zero-padded        "00001234"
//   newborn admission no.  "NB" and 8 digits            "NB00000007"  (apart from the regular numbers,
//                                                                      since both go into one column)
// A number that no longer fits its width (the hospital's output parameter sizes 8, 20 and 10) is
// refused with a DbError instead of being cut.

#include "platform/db/Database.h"

namespace Patient_Data {

// Output parameter @FileNum (8 characters).
QVariant sp_Adm_GetNewFileNum(const QSqlDatabase& db);
// Output parameter @IDNum (20 characters).
QVariant sp_adm_GetNewIDNum(const QSqlDatabase& db);
// Output parameter @IDNum (10 characters).
QVariant sp_Adm_GetNewBornIDNum(const QSqlDatabase& db);

// The formats above, for a counter value.
QString formatFileNum(qint64 n);
QString formatIDNum(qint64 n);
QString formatNewBornIDNum(qint64 n);

// Appends a remark to an open log-in row in one statement (Remarks = Remarks || remark), so two
// windows appending at once lose nothing. With a log-in sequence, that row (when still open);
// without one, the latest open row of the employee. Returns the number of rows changed (0 or 1).
int sp_Adm_UpdateLogRemarks(const QSqlDatabase& db, const QString& employeeCode, const QString& remark,
                            qint64 logSequence = 0);

} // namespace Patient_Data
