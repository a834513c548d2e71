/*
 * Turns a set of named field values into one INSERT or UPDATE of a single row, and into text
 * describing what changed. The TrackedRow constructor reads the row into m_row; the setters check
 * each value against the table definition and queue it in m_pending; Update adds absent columns,
 * writes the queue, builds the change lines from the difference between m_row and the queue, and
 * then copies the queue into m_row. RequireUnchanged belongs before Update, which moves the stamp
 * on. The remaining functions word the errors for a row that changed meanwhile and normalise text
 * and dates for storing and comparing.
 */
#include "admission/rules/TrackedRow.h"

#include "services/modAdmitPatient.h"

#include "platform/db/Dialect.h"
#include "platform/db/TextLimits.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>

namespace admission {

const QString kEditStamp = QStringLiteral("EditStamp");
const QString kEditedBy = QStringLiteral("EditedBy");
const QString kEditedOn = QStringLiteral("EditedOn");

namespace {

// An empty text is stored as "", never as Null (a null QString binds as NULL).
QString nonNull(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The stored value as the change lines and the comparisons read it: Null gives "", a bit gives
// "True" or "False".
QString storedText(const QVariant& v)
{
    // The spelling "True"/"False" matters: QVariant's own text for a bool is lower case, and
    // changeLines looks for exactly these two words to compare them with "1" and "0".
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString sqlType(const ColumnDef& c)
{
    // Each type allows NULL, because a column added to a table that already has rows has no value
    // for them.
    switch (c.kind) {
    case ColumnKind::DateTime: return QStringLiteral("TIMESTAMP NULL");
    case ColumnKind::Integer: return QStringLiteral("INTEGER NULL");
    case ColumnKind::Decimal: return QStringLiteral("NUMERIC(18,4) NULL");
    case ColumnKind::Text: break;
    }
    // A size of 20 gives VARCHAR(20) NULL; a size of 0 means no limit and gives TEXT NULL.
    return c.size > 0 ? QStringLiteral("VARCHAR(%1) NULL").arg(c.size) : QStringLiteral("TEXT NULL");
}

// A column's name as the SQL text writes it: a name that is not a plain word (the hospital's
// "room-in") goes in double quotes, which both engines read as the name itself.
QString sqlName(const QString& name)
{
    // One character other than a letter, digit or underscore is enough to quote the whole name.
    // Plain names stay unquoted, so the engine goes on matching them without regard to letter
    // case.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return QLatin1Char('"') + name + QLatin1Char('"');
    return name;
}

QString whereKey(const TableDef& def)
{
    // The placeholders follow the order of def.key, so the values bound to them must come in that
    // order too. A key of columns A and B gives " WHERE A = ? AND B = ?".
    QStringList parts;
    for (const ColumnDef& k : def.key)
        parts << sqlName(k.name) + QStringLiteral(" = ?");
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// "SANTOS, MARIA (1002)", or the code alone for someone the user table does not know.
QString editorText(const QSqlDatabase& db, const QString& code)
{
    // A row without a stamp, or with a blank editor, ends up here with no code, and the message
    // still has to name someone.
    if (code.trimmed().isEmpty())
        return QStringLiteral("another user");
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT LastName, FirstName FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                 {code.trimmed()});
    if (q.next()) {
        const QString name =
            QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()}.join(QStringLiteral(", "));
        // Two blank names join to just ", ", which counts as no name, so the code alone is
        // returned.
        if (name != QStringLiteral(", "))
            return name.toUpper() + QStringLiteral(" (") + code.trimmed() + QLatin1Char(')');
    }
    return code.trimmed();
}

// A number column's stored value and the text written are the same number ("1500.00", "1500").
bool sameNumber(const ColumnDef& c, const QString& stored, const QString& written)
{
    // Text columns are left out on purpose: there "007" and "7" are different values and must give
    // a change line.
    if (c.kind != ColumnKind::Decimal && c.kind != ColumnKind::Integer)
        return false;
    bool okStored = false;
    bool okWritten = false;
    const double a = QLocale::c().toDouble(stored.trimmed(), &okStored);
    const double b = QLocale::c().toDouble(written.trimmed(), &okWritten);
    // Both sides must parse. An empty text does not, so clearing a stored 0 still counts as a
    // change, while "1500.00" against "1500" does not.
    return okStored && okWritten && a == b;
}

} // namespace

// Searches the non-key columns, so a field listed just in the key is not found and a setter
// refuses it. The pointer leads into this TableDef's own list and is valid only as long as that
// list lives unchanged; TrackedRow keeps such pointers in m_pending, into its own const copy of
// the definition.
const ColumnDef* TableDef::column(const QString& name) const
{
    // The program names a column as its list does nearly always: that name is found without folding
    // letters. (No two columns of a table differ in letter case alone, so the first found either way
    // is the same column.)
    for (const ColumnDef& c : columns)
        if (c.name == name)
            return &c;
    const AnyCaseName sameName;
    for (const ColumnDef& c : columns)
        if (sameName(c.name, name))
            return &c;
    return nullptr;
}

FieldError::FieldError(const QString& field, const QString& value, const QString& reason)
    : db::DbError(QStringLiteral("Cannot update ") + field + QStringLiteral(" to ") + value + QStringLiteral(". ") +
                  reason),
      m_field(field)
{
}

RecordChangedError::RecordChangedError(const QString& message, const QString& editedBy, const QDateTime& editedOn)
    : db::DbError(message), m_editedBy(editedBy), m_editedOn(editedOn)
{
}

QString SavedAdmissionNumber(const QSqlDatabase& db, const QString& idNum, const QString& outsideTransaction)
{
    // The transaction is checked before the number, so a caller that forgot to open one hears of
    // that first, even when the number is missing as well.
    if (db::Transaction::depth(db) == 0)
        throw db::DbError(outsideTransaction);
    const QString id = idNum.trimmed();
    // The test runs on the trimmed number, so " NEW " is refused too; the word is matched in upper
    // case.
    if (id.isEmpty() || id == u"NEW")
        throw db::DbError(QStringLiteral("The admission has no number."));
    return id;
}

QString TrackedText(const QString& value)
{
    // " O'Brien " becomes "O`Brien". The result is not a null QString even when nothing is left,
    // so a text column receives "" instead of NULL.
    QString text = modAdmitPatient::TrimBlanks(value);
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return nonNull(text);
}

QString ChangeDateText(const QDateTime& value)
{
    if (!value.isValid())
        return QStringLiteral("");
    // Midnight stands for a date without a time. The test is exact to the millisecond, which is
    // why the callers here pass the value through db::toSeconds first.
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("M/d/yyyy"));
    return value.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

TrackedRow::TrackedRow(const QSqlDatabase& db, const TableDef& def, const QVariantList& key)
    : m_db(db), m_def(def), m_key(key)
{
    // Key values are bound by position, so a wrong count is refused before any SQL is run.
    if (key.size() != def.key.size())
        throw db::DbError(QStringLiteral("The row of %1 needs %2 key values.").arg(def.table).arg(def.key.size()));
    // SELECT * brings back whatever columns the table really has, so an absent optional column
    // shows up as a failed lookup and does not fail the read. Where the engine locks the row, the
    // stamp read here stays current until Update.
    const db::RowRead read = db::readRow(
        m_db, QStringLiteral("SELECT * FROM ") + m_def.table + whereKey(m_def) + db::Dialect(m_db).forUpdate(), m_key);
    m_exists = read.found;
    // The record is kept even when no row was found: columnPresent and Update look the table's
    // columns up in it.
    m_row = read.record;
    m_columns = ColumnIndex(m_row);
    if (m_exists && m_def.stamped) {
        m_stamp = stored(kEditStamp).toLongLong();
        m_editedBy = storedText(stored(kEditedBy));
        m_editedOn = db::fromDb(stored(kEditedOn));
    }
}

QVariant TrackedRow::stored(const QString& column) const
{
    // With no row the answer is an invalid value even for a column that exists, so each old value
    // of a new row compares as "".
    const int i = m_columns.of(m_row, column);
    if (!m_exists || i < 0)
        return {};
    return m_row.value(i);
}

QVariant TrackedRow::value(const QString& column) const
{
    // A queued value comes back in the form it will be bound in, which can differ from the stored
    // type: a Decimal is its text, a cleared number is a Null.
    const auto it = m_pendingAt.find(column);
    if (it != m_pendingAt.end())
        return m_pending.at(it->second).bound;
    return stored(column);
}

bool TrackedRow::columnPresent(const QString& column) const
{
    // Asks about the table, not the row: true for an existing column even when the row is missing.
    return m_columns.of(m_row, column) >= 0;
}

void TrackedRow::RequireUnchanged(bool existed, qint64 editStamp) const
{
    if (existed && !m_exists)
        throw RemovedAfterOpening(m_def.what);
    // Two cases fail here: the row was added since the form looked, or its stamp moved, such as 4
    // on the form and 5 in the row. A row absent both times passes, and a table without a stamp is
    // compared by presence alone.
    if ((!existed && m_exists) || (existed && m_def.stamped && editStamp != m_stamp))
        throwChanged();
}

void TrackedRow::throwChanged() const
{
    QString by;
    QDateTime on;
    bool there = false;
    // The editor is read again because the row may have been saved after the constructor read it,
    // which would leave m_editedBy naming the previous editor.
    if (m_def.stamped) {
        QSqlQuery q = db::exec(m_db,
                               QStringLiteral("SELECT ") + kEditedBy + QStringLiteral(", ") + kEditedOn +
                                   QStringLiteral(" FROM ") + m_def.table + whereKey(m_def),
                               m_key);
        there = q.next();
        if (there) {
            by = storedText(q.value(0));
            on = db::fromDb(q.value(1));
        }
    } else {
        // Without a stamp there is no editor to read, just whether the row is still there; the
        // message then says "another user" and gives no date.
        there = db::scalar(m_db, QStringLiteral("SELECT 1 FROM ") + m_def.table + whereKey(m_def), m_key).isValid();
    }
    if (!there)
        throw RemovedAfterOpening(m_def.what);
    throw ChangedAfterOpening(m_db, m_def.what, by, on);
}

namespace {
// "The <what> was <done> by <name> on <date> after it was opened here. <ending>"
RecordChangedError afterOpening(const QSqlDatabase& db, const QString& what, const QString& done, const QString& by,
                                const QDateTime& on, const QString& ending)
{
    // The three texts go in with a single arg call, so a percent sign inside a name is not taken
    // for a placeholder.
    QString message = QStringLiteral("The %1 was %2 by %3").arg(what, done, editorText(db, by));
    if (on.isValid())
        message += QStringLiteral(" on ") + on.toString(QStringLiteral("MM/dd/yyyy h:mm AP"));
    message += QStringLiteral(" after it was opened here. ") + ending;
    return RecordChangedError(message, by, on);
}
} // namespace

RecordChangedError ChangedAfterOpening(const QSqlDatabase& db, const QString& what, const QString& editedBy,
                                       const QDateTime& editedOn)
{
    return afterOpening(db, what, QStringLiteral("changed"), editedBy, editedOn,
                        QStringLiteral("Nothing was saved; open it again to see the changes."));
}

RecordChangedError DischargedAfterOpening(const QSqlDatabase& db, const QString& what, const QString& dischargedBy,
                                          const QDateTime& dischargedOn)
{
    return afterOpening(db, what, QStringLiteral("discharged"), dischargedBy, dischargedOn,
                        QStringLiteral("Nothing was saved."));
}

RecordChangedError RemovedAfterOpening(const QString& what)
{
    // The editor and time are left empty, since the row that held them is gone.
    return RecordChangedError(
        QStringLiteral("The %1 was removed after it was opened here. Nothing was saved.").arg(what), {}, {});
}

const ColumnDef& TrackedRow::columnFor(const QString& field, const QString& valueText) const
{
    // Runs before a value is queued, so a bad name stops the save at the setter and not in the
    // SQL. The valueText argument serves the error message alone.
    const ColumnDef* c = m_def.column(field);
    if (!c) {
        throw FieldError(field, valueText,
                         QStringLiteral("%1 is not a column the program writes in %2.").arg(field, m_def.table));
    }
    // An absent column passes when it is addable; Update adds it just before writing.
    if (!c->addable && !columnPresent(c->name))
        throw FieldError(field, valueText, QStringLiteral("The column is missing from %1.").arg(m_def.table));
    return *c;
}

void TrackedRow::set(const ColumnDef& def, const QString& name, const QVariant& bound, const QString& text,
                     bool tracked)
{
    // Looked up by the definition's name, so two spellings of one field share an entry and the
    // column appears once in the statement. The entry keeps its place and the first spelling,
    // while the value and the tracked switch are those of the last call: an untracked set after a
    // tracked one silences the line.
    const auto it = m_pendingAt.find(def.name);
    if (it != m_pendingAt.end()) {
        Pending& p = m_pending[it->second];
        p.bound = bound;
        p.text = text;
        p.tracked = tracked;
        return;
    }
    // The index is taken before the push, when the size is still the position the new entry will
    // get.
    m_pendingAt.emplace(def.name, int(m_pending.size()));
    m_pending.push_back({&def, name, bound, text, tracked});
}

namespace {
// The value for a text or whole-number column; throws FieldError naming the field.
QVariant checkedValue(const ColumnDef& c, const QString& field, const QString& shown, const QString& text)
{
    if (c.kind == ColumnKind::DateTime)
        throw FieldError(field, shown, QStringLiteral("%1 holds a date.").arg(field));
    if (c.kind == ColumnKind::Integer) {
        // An empty text becomes a typed Null, since "" is no number. The Decimal branch does the
        // same.
        if (text.isEmpty())
            return QVariant(QMetaType::fromType<qlonglong>());
        bool ok = false;
        // The whole text must be a whole number: "12" passes, "12.5" and "12 PHP" throw.
        const qlonglong n = text.toLongLong(&ok);
        if (!ok)
            throw FieldError(field, shown, QStringLiteral("%1 holds a whole number.").arg(field));
        return n;
    }
    if (c.kind == ColumnKind::Decimal) {
        if (text.isEmpty())
            return QVariant(QMetaType::fromType<double>());
        bool ok = false;
        QLocale::c().toDouble(text, &ok);
        if (!ok)
            throw FieldError(field, shown, QStringLiteral("%1 holds a number.").arg(field));
        // The double serves as a check only. The text itself is bound, so the digits of an amount
        // do not pass through binary rounding.
        return text;
    }
    if (const db::TextFault fault = db::textFault(text); fault != db::TextFault::None)
        throw FieldError(field, shown, db::textFaultMessage(QStringLiteral("The text"), fault));
    // The length is that of the text to be stored, so for a tracked field blanks around it do not
    // count. With a size of 50, 51 characters throw and nothing is shortened; size 0 skips the
    // test.
    const qsizetype n = db::characterCount(text);
    if (c.size > 0 && n > c.size) {
        throw FieldError(
            field, shown,
            QStringLiteral("%1 holds at most %2 characters; this text has %3.").arg(field).arg(c.size).arg(n));
    }
    return text;
}
} // namespace

void TrackedRow::SetTrackedField(const QString& field, QString& value, bool upperCase, bool doNotTrack)
{
    // Upper-casing is the one change the caller sees in its variable. Trimming and the backquotes
    // go into the separate text, so an error message quotes the value untrimmed.
    if (upperCase)
        value = value.toUpper();
    const ColumnDef& c = columnFor(field, value);
    const QString text = TrackedText(value);
    set(c, field, checkedValue(c, field, value, text), text, !doNotTrack);
}

void TrackedRow::SetTrackedDateField(const QString& field, const QDateTime& value)
{
    // The value is reduced to seconds before it is bound, and changeLines reduces both sides
    // again, so a fraction of a second does not pass for a change.
    const QDateTime dt = db::toSeconds(value);
    const ColumnDef& c = columnFor(field, ChangeDateText(dt));
    if (c.kind != ColumnKind::DateTime)
        throw FieldError(field, ChangeDateText(dt), QStringLiteral("%1 does not hold a date.").arg(field));
    set(c, field, db::toDb(dt), ChangeDateText(dt), true);
}

void TrackedRow::SetFieldOrAddColumn(const QString& field, const QVariant& value)
{
    // Date values are handled by their own type before anything is turned into text, and are
    // refused for a column of another kind.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime dt = db::toSeconds(db::fromDb(value));
        const ColumnDef& c = columnFor(field, ChangeDateText(dt));
        if (c.kind != ColumnKind::DateTime)
            throw FieldError(field, ChangeDateText(dt), QStringLiteral("%1 does not hold a date.").arg(field));
        set(c, field, db::toDb(dt), ChangeDateText(dt), false);
        return;
    }
    // Unlike SetTrackedField, this keeps surrounding blanks and apostrophes as given.
    const QString text = nonNull(storedText(value));
    const ColumnDef& c = columnFor(field, text);
    if (c.kind == ColumnKind::DateTime) {
        const QDateTime dt = db::toSeconds(db::fromDb(value));
        // An empty text clears the date; a text that does not read as a date throws, since it
        // would otherwise clear the column unnoticed.
        if (!text.isEmpty() && !dt.isValid())
            throw FieldError(field, text, QStringLiteral("%1 holds a date.").arg(field));
        set(c, field, db::toDb(dt), ChangeDateText(dt), false);
        return;
    }
    set(c, field, checkedValue(c, field, text, text), text, false);
}

QString TrackedRow::ReadFieldOrAddColumn(const QString& field)
{
    // Answers from the row as read, not from values queued by the setters. An absent addable
    // column is created at once, inside the caller's transaction, whereas a setter leaves that to
    // Update.
    const ColumnDef* c = m_def.column(field);
    if (!c)
        throw db::DbError(QStringLiteral("%1 is not a column the program reads in %2.").arg(field, m_def.table));
    if (columnPresent(c->name))
        return nonNull(storedText(stored(c->name)));
    db::logProblem(QStringLiteral("Cannot Read ") + field + QStringLiteral(". , adding field"));
    if (c->addable)
        addColumn(*c);
    return QStringLiteral("");
}

void TrackedRow::addColumn(const ColumnDef& def)
{
    // The table is altered first, so if that throws, m_row and its index still match the real
    // table.
    db::exec(m_db, QStringLiteral("ALTER TABLE ") + m_def.table + db::Dialect(m_db).addColumn() + sqlName(def.name) +
                       QLatin1Char(' ') + sqlType(def));
    // The new field goes at the end and its position is indexed, so later lookups, including the
    // copying back in Update, find it.
    m_row.append(QSqlField(def.name));
    m_columns.add(def.name, m_row.count() - 1);
}

QString TrackedRow::changeLines() const
{
    // Compares the queue with m_row, so it must run before Update copies the new values into
    // m_row. Lines come in the order in which the fields were first set.
    QString lines;
    for (const Pending& p : m_pending) {
        if (!p.tracked)
            continue;
        const QVariant old = stored(p.def->name);
        if (p.def->kind == ColumnKind::DateTime) {
            // A column that held no date gives no line; a stored date that changes or is cleared does.
            const QDateTime was = db::toSeconds(db::fromDb(old));
            // An invalid date here means the column is being cleared: a stored 3/5/2024 then gives
            // "<name> from 3/5/2024 to " with nothing after it.
            const QDateTime now = db::toSeconds(db::fromDb(p.bound));
            if (was.isValid() && was != now)
                lines += p.name + QStringLiteral(" from ") + ChangeDateText(was) + QStringLiteral(" to ") +
                         ChangeDateText(now) + kLineEnd;
            continue;
        }
        const QString oldText = nonNull(storedText(old));
        if (p.text == oldText || sameNumber(*p.def, oldText, p.text))
            continue;
        // Switches are compared as digits, though the line shows the stored word: a stored "True"
        // set to "1" gives no line, set to "0" it gives "from `True` to `0`".
        QString mapped = oldText;
        if (mapped == QStringLiteral("True"))
            mapped = QStringLiteral("1");
        else if (mapped == QStringLiteral("False"))
            mapped = QStringLiteral("0");
        // Blanks around the stored text are ignored: a stored " SANTOS " set to "SANTOS" is
        // written without a line.
        if (p.text != modAdmitPatient::TrimBlanks(mapped) && p.text != oldText) {
            // Appended piece by piece: a new row lists most of its hundred fields.
            lines += p.name;
            lines += u" from `";
            lines += oldText;
            lines += u"` to `";
            lines += p.text;
            lines += u'`';
            lines += kLineEnd;
        }
    }
    return lines;
}

void TrackedRow::Update(QString& changeLog, const QString& editedBy, const QDateTime& editedOn)
{
    // Absent columns are added before the statement is built, because it names every queued
    // column.
    for (const Pending& p : m_pending)
        if (!columnPresent(p.def->name))
            addColumn(*p.def);

    // The statement's text is written straight into one string: a save writes rows of a hundred
    // columns, and a list of names joined afterwards copies each name several times.
    QStringList names;
    names.reserve(m_pending.size() + 3);
    QVariantList values;
    values.reserve(m_pending.size() + 3);
    // Names and values grow side by side; the placeholders are matched by position, so the two
    // lists must keep the same order.
    for (const Pending& p : m_pending) {
        names << sqlName(p.def->name);
        values << p.bound;
    }
    // A new row starts at 1; a row read with stamp 4 is written with 5.
    const qint64 nextStamp = m_exists ? m_stamp + 1 : 1;
    const QDateTime on = db::toSeconds(editedOn);
    // The stamp columns also make the list non-empty, so a stamped row is written and its stamp
    // moved on even when no field was set.
    if (m_def.stamped) {
        names << kEditStamp << kEditedBy << kEditedOn;
        values << nextStamp << nonNull(editedBy) << db::toDb(on);
    }
    // name1, name2, ... each with after behind it.
    const auto appendNames = [](QString& sql, const QStringList& list, QStringView after) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                sql += u", ";
            sql += list.at(i);
            sql += after;
        }
    };

    if (!m_exists) {
        QStringList keys;
        for (const ColumnDef& k : m_def.key)
            keys << sqlName(k.name);
        QString sql;
        sql.reserve(64 + (keys.size() + names.size()) * 24);
        sql += u"INSERT INTO ";
        sql += m_def.table;
        sql += u" (";
        // Key names come first here, and the key values come first in the bound list below.
        appendNames(sql, keys + names, {});
        sql += u") VALUES (";
        for (qsizetype i = 0; i < keys.size() + names.size(); ++i)
            sql += i == 0 ? QStringView(u"?") : QStringView(u", ?");
        sql += u')';
        if (m_def.upsert) {
            // Another save added the row since it was read: this one's values go over it, but for
            // the columns written only with a new row.
            QStringList sets;
            // In an upsert, excluded is the row the INSERT tried to add. With key A, column B and
            // createOnly column C, the clause reads ON CONFLICT (A) DO UPDATE SET B = excluded.B;
            // if every queued column is createOnly it becomes DO NOTHING.
            for (const Pending& p : m_pending)
                if (!p.def->createOnly)
                    sets << sqlName(p.def->name) + QStringLiteral(" = excluded.") + sqlName(p.def->name);
            sql += QStringLiteral(" ON CONFLICT (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") DO ") +
                   (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(u", "));
        }
        db::execute(m_db, sql, m_key + values);
    } else if (!names.isEmpty()) {
        QString sql;
        sql.reserve(64 + names.size() * 28);
        sql += u"UPDATE ";
        sql += m_def.table;
        sql += u" SET ";
        appendNames(sql, names, u" = ?");
        sql += whereKey(m_def);
        // Bound in the order of the question marks: the SET values, the key, then the stamp that
        // was read.
        QVariantList params = values + m_key;
        if (m_def.stamped) {
            sql += QStringLiteral(" AND ") + kEditStamp + QStringLiteral(" = ?");
            params << m_stamp;
        }
        // If another save moved the stamp from 4 to 5, the condition on 4 matches no row and the
        // count is 0, as it is for a removed row. The throw comes before the change lines are
        // handed over, so changeLog stays as it was.
        if (db::execute(m_db, sql, params) != 1)
            throwChanged();
    }

    // Written: the lines go to the caller, and the row now reads as written.
    changeLog += changeLines();
    // The key is not in the queue, so a new row's key values are copied into the record
    // separately.
    if (!m_exists) {
        for (int i = 0; i < m_def.key.size(); ++i)
            m_row.setValue(m_columns.of(m_row, m_def.key.at(i).name), m_key.at(i));
    }
    // From here on stored() returns what was written, so a second Update on this object takes its
    // change lines from these values.
    for (const Pending& p : m_pending)
        m_row.setValue(m_columns.of(m_row, p.def->name), p.bound);
    if (m_def.stamped) {
        // The stamp moves on in memory too; without it, a second Update would look for the old
        // stamp and report the object's own write as someone else's.
        m_stamp = nextStamp;
        m_editedBy = nonNull(editedBy);
        m_editedOn = on;
        m_row.setValue(m_columns.of(m_row, kEditStamp), m_stamp);
        m_row.setValue(m_columns.of(m_row, kEditedBy), m_editedBy);
        m_row.setValue(m_columns.of(m_row, kEditedOn), db::toDb(on));
    }
    // Set after the change lines are built, which need the row to count as missing, and after the
    // key is copied. The next Update then takes the UPDATE path.
    m_exists = true;
    // The queue and its index are emptied together, since the index holds positions in the queue.
    m_pending.clear();
    m_pendingAt.clear();
}

} // namespace admission
