#pragma once
// The admission save's writer of one row of one table (the form's FormRecordset): it reads the row,
// takes the fields a writer sets through the tracked setters, and writes them all in one INSERT (the
// row is missing) or one UPDATE, inside the caller's transaction. Each field whose stored value
// changed adds a line to the change text:
//
//     text field:  <name> from `<old>` to `<new>` CR LF
//     date field:  <name> from <old> to <new> CR LF
//
// The lines are handed to the caller only once the row is written, so the change text never lists
// a change that did not reach the database; a field set twice gives one line, from the stored
// value to the last one set.
//
// Column names come only from the program's own list of the table (TableDef); a name outside it,
// a column the table lacks, a value of the wrong kind or a text longer than its column throws
// FieldError at once, naming the field, and the caller rolls the save back. Nothing is cut.
//
// A number column (whole or decimal) compares by value: a stored 1500.00 takes "1500" without a line.
//
// A table with an edit stamp (EditStamp, EditedBy, EditedOn) is written only where the stamp is
// still the one the writer read; every write moves it on. RequireUnchanged compares the row with
// what the form showed, before anything is written.

#include "admission/rules/ColumnIndex.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

namespace admission {

// Text: a VARCHAR of `size` characters (TEXT without one); Integer: a whole number; Decimal: a
// NUMERIC(18,4) amount; DateTime: a date and time. An empty text writes NULL to the number kinds.
enum class ColumnKind { Text, Integer, Decimal, DateTime };

struct ColumnDef {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0;         // the characters a text column holds (0: no limit)
    bool addable = false; // optional: added to the table by the first save that writes it
    // Written only with the row it adds: an insert-or-update that finds the row there leaves it.
    bool createOnly = false;
};

// The end of each line of an update list (the other programs read it as it is stored).
inline const QString kLineEnd = QStringLiteral("\r\n");

// Column definitions by kind, as the table definitions list them.
inline ColumnDef textColumn(const QString& name, int size, bool addable = false)
{
    return {name, ColumnKind::Text, size, addable};
}
inline ColumnDef textColumn(const char* name, int size, bool addable = false)
{
    return textColumn(QString::fromLatin1(name), size, addable);
}
inline ColumnDef integerColumn(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Integer, 0, false};
}
inline ColumnDef decimalColumn(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Decimal, 0, false};
}
inline ColumnDef dateColumn(const char* name, bool addable = false)
{
    return {QString::fromLatin1(name), ColumnKind::DateTime, 0, addable};
}
// An on/off column; createOnly: written only with the row it adds.
inline ColumnDef flagColumn(const char* name, bool createOnly = false)
{
    ColumnDef c{QString::fromLatin1(name), ColumnKind::Integer, 0, false};
    c.createOnly = createOnly;
    return c;
}

struct TableDef {
    QString table;              // "Patient_Data.tbMaster"
    QString what;               // what a row is, for messages: "patient record"
    QVector<ColumnDef> key;     // the columns that find the row; set only when the row is added
    QVector<ColumnDef> columns; // the other columns the program reads and writes
    bool stamped = false;       // the table has EditStamp, EditedBy and EditedOn
    // One row per key, written by insert-or-update: a row another save added after this one read
    // the table (two first saves at once) is updated instead of refused. The key must be unique.
    bool upsert = false;

    // The column of that name in the list, whatever its letter case; nullptr when it is not there.
    const ColumnDef* column(const QString& name) const;
};

// The edit stamp's columns.
extern const QString kEditStamp; // "EditStamp"
extern const QString kEditedBy;  // "EditedBy"
extern const QString kEditedOn;  // "EditedOn"

// A field that cannot be written. The message is the form's: "Cannot update <field> to <value>. "
// followed by the reason.
class FieldError : public db::DbError {
public:
    FieldError(const QString& field, const QString& value, const QString& reason);
    QString field() const { return m_field; }

private:
    QString m_field;
};

// The row was saved by someone else (or added, or removed) after it was read for the form.
class RecordChangedError : public db::DbError {
public:
    RecordChangedError(const QString& message, const QString& editedBy, const QDateTime& editedOn);
    QString editedBy() const { return m_editedBy; }
    QDateTime editedOn() const { return m_editedOn; }

private:
    QString m_editedBy;
    QDateTime m_editedOn;
};

// The error of a row that editedBy saved on editedOn after the form read it: "The <what> was changed
// by SANTOS, MARIA (1002) on 12/07/2026 10:15 AM after it was opened here. Nothing was saved; open it
// again to see the changes." (the employee's code alone when the user table does not know it).
RecordChangedError ChangedAfterOpening(const QSqlDatabase& db, const QString& what, const QString& editedBy,
                                       const QDateTime& editedOn);
// The error of an admission discharged after the form read it: "The <what> was discharged by <name>
// on <date> after it was opened here. Nothing was saved."
RecordChangedError DischargedAfterOpening(const QSqlDatabase& db, const QString& what, const QString& dischargedBy,
                                          const QDateTime& dischargedOn);
// The error of a row that was removed after the form read it.
RecordChangedError RemovedAfterOpening(const QString& what);

// The number (trimmed) of the admission that a writer of the admission's rows writes for. Throws
// db::DbError with outsideTransaction when no transaction is open on db, and "The admission has no
// number." when the number is empty or "NEW".
QString SavedAdmissionNumber(const QSqlDatabase& db, const QString& idNum, const QString& outsideTransaction);

// The text a tracked setter stores: blanks around it removed, every apostrophe a backquote.
QString TrackedText(const QString& value);
// A date as the change lines show it: "3/5/2024" at midnight, else "3/5/2024 2:30:00 PM"; "" for none.
QString ChangeDateText(const QDateTime& value);

class TrackedRow {
public:
    // Reads the row of the key (values in the order of def.key) and, on PostgreSQL, locks it until the
    // caller's transaction ends.
    TrackedRow(const QSqlDatabase& db, const TableDef& def, const QVariantList& key);
    TrackedRow(const TrackedRow&) = delete;
    TrackedRow& operator=(const TrackedRow&) = delete;

    bool exists() const { return m_exists; }
    // The value as read (invalid for a missing row or column).
    QVariant stored(const QString& column) const;
    // The value last set, else the value as read.
    QVariant value(const QString& column) const;
    // The row's edit stamp, last editor and time: as read, and after Update as written.
    qint64 editStamp() const { return m_stamp; }
    QString editedBy() const { return m_editedBy; }
    QDateTime editedOn() const { return m_editedOn; }

    // Throws RecordChangedError, saying who changed the row and when, unless the row is as the form
    // read it: there (with that edit stamp) or not there.
    void RequireUnchanged(bool existed, qint64 editStamp) const;

    // Sets a text (or whole-number) column to the value trimmed, apostrophes made backquotes. With
    // upperCase the caller's value is upper-cased first (the caller sees it). Unless doNotTrack, the
    // change from the stored text (a stored "True" or "False" compares as "1" or "0", blanks around it
    // ignored) gives a line.
    void SetTrackedField(const QString& field, QString& value, bool upperCase = false, bool doNotTrack = false);
    // Sets a date column; an invalid date clears it. A change from a stored date gives a line, clearing
    // one included; a column that held no date gives none.
    void SetTrackedDateField(const QString& field, const QDateTime& value);
    // Sets a column as given, without a line. An optional column that the table lacks is added first.
    void SetFieldOrAddColumn(const QString& field, const QVariant& value);
    // The column's value as text ("" for Null). An optional column that the table lacks is added and
    // reads ""; the technical log says so.
    QString ReadFieldOrAddColumn(const QString& field);

    // Writes the fields set: adds the row when it was missing (with its key), else updates it where
    // its edit stamp is still the one read (RecordChangedError otherwise). A stamped row gets the
    // next stamp, editedBy and editedOn. Then appends this row's change lines to changeLog.
    void Update(QString& changeLog, const QString& editedBy = {}, const QDateTime& editedOn = {});

private:
    struct Pending {
        const ColumnDef* def = nullptr;
        QString name;   // as the writer named it (the change line shows it)
        QVariant bound; // what is written
        QString text;   // the new value as the change line shows it
        bool tracked = false;
    };

    const ColumnDef& columnFor(const QString& field, const QString& valueText) const;
    bool columnPresent(const QString& column) const;
    void set(const ColumnDef& def, const QString& name, const QVariant& bound, const QString& text, bool tracked);
    void addColumn(const ColumnDef& def);
    QString changeLines() const;
    [[noreturn]] void throwChanged() const;

    QSqlDatabase m_db;
    const TableDef m_def;
    QVariantList m_key;
    QSqlRecord m_row;
    ColumnIndex m_columns; // of m_row
    bool m_exists = false;
    qint64 m_stamp = 0;
    QString m_editedBy;
    QDateTime m_editedOn;
    QVector<Pending> m_pending;
    std::unordered_map<QString, int, AnyCaseName, AnyCaseName> m_pendingAt; // column name (any case) -> index in m_pending
};

} // namespace admission
