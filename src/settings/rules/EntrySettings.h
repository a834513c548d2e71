#pragma once
// The two settings tables of the admission form: which entries are required
// (Patient_Data.tbAdmReqEntrySettings, 28 entries) and how fifteen of its captions read
// (Patient_Data.tbAdmLabelEntrySettings).
//
// Each function here owns its transaction and has ended it before it returns: creating and
// completing a table, a save and a reset write everything or nothing, and a reset never leaves the
// program without its table. None of them asks the clerk anything. Two workstations that create or
// complete a table at once add each row only once (SQLite takes the write lock at BEGIN, PostgreSQL
// waits on an advisory lock).

#include "platform/db/TextLimits.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace entrysettings {

// ---- Required entries ----

struct ReqEntryDefault {
    const char* id;
    const char* entry;
    int seed;  // Status when an empty table is filled (-1: never in that fill)
    int added; // Status when the row is added because it is missing
};
// The 28 default rows, in entry order.
const QList<ReqEntryDefault>& reqEntryDefaults();

// What the window shows and saves: one row per table row.
struct ReqEntryRow {
    QString entryId;
    QString entry;
    bool required = false;
    bool operator==(const ReqEntryRow&) const = default;
};

// The message of an entry that may be switched on but never off; empty for any other entry. The
// test is on the exact text of the entry's number.
QString lockedEntryMessage(const QString& entryId);

// Creates the table when it is missing, fills an empty one with rows 1 to 26, then adds each of the
// 28 rows that is missing. An existing row is never changed.
void CreateReqEntryTable(const QSqlDatabase& db);
// The table's rows in the order the engine returns them.
QList<ReqEntryRow> LoadReqEntrySettings(const QSqlDatabase& db);
// Writes every row's status, addressed by its entry number, in one transaction.
void SaveReqEntrySettings(const QSqlDatabase& db, const QList<ReqEntryRow>& rows);
// Drops the table and makes it again with its default rows, in one transaction.
void ResetReqEntrySettings(const QSqlDatabase& db);

// ---- Field labels ----

struct LabelEntryDefault {
    const char* id;
    const char* entry;
    const char* label;
};
// The 15 default rows this window writes (row 5 "Birth"; row 6's entry "Sex   " with three blanks).
const QList<LabelEntryDefault>& labelEntryDefaults();

struct LabelEntryRow {
    QString entryId;
    QString inUseLabel;
    QString entry;
};
// The longest caption the table holds.
constexpr int kLabelLength = 300;

// Creates the table when it is missing and fills it with the default rows when it is empty.
void CreateLabelEntryTable(const QSqlDatabase& db);
// The active rows (Status 1) in the order the engine returns them.
QList<LabelEntryRow> LoadLabelEntrySettings(const QSqlDatabase& db);
// The caption as stored for a row: a row whose entry is exactly "Sex" gets three blanks after it.
QString storedCaption(const QString& entry, const QString& typed);
// The field-label window's "In Use:" box as a save of the entry writes it: the caption typed, and the
// characters the table holds for it (fewer for an entry exactly "Sex", which gets three blanks after it).
QList<db::BoxText> boxTexts(const QString& entry, const QString& typed);
// Writes the caption of one entry (all rows with that number), in one transaction. A caption longer
// than the table holds throws db::TooLongError, and nothing is written.
void SaveLabelEntry(const QSqlDatabase& db, const QString& entryId, const QString& entry, const QString& typed);
// Drops the table and makes it again with its default rows, in one transaction.
void ResetLabelEntrySettings(const QSqlDatabase& db);

} // namespace entrysettings
