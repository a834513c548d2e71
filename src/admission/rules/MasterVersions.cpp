/*
 * Copies one master row, read whole, into its history table under an admission number. Each column
 * of the row is checked against the history table's columns and length limits, and the table is
 * altered where it could not take the value, while the insert's column and value lists grow in
 * step. Only then does a transaction replace the version's row, so the table changes are not part
 * of it.
 */
#include "admission/rules/MasterVersions.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace admission {

namespace {

// A column name the catalog gave: letters, digits and underscores only, so it can stand in SQL text.
bool plainName(const QString& name)
{
    // Column names cannot be bound as parameters, so each must pass here before it is joined into
    // ALTER or INSERT text.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// PostgreSQL's limit of each character column of the table (lower-case names); empty on SQLite,
// which keeps any length.
QHash<QString, int> textLimits(const QSqlDatabase& db, const QString& table)
{
    QHash<QString, int> limits;
    if (db::engineOf(db) != db::Engine::PostgreSQL)
        return limits;
    // Types without a length limit, such as TEXT, have a null maximum and get no entry, which the
    // copy takes as room for any length. The table name is lowered because PostgreSQL folds
    // unquoted names to lower case.
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns "
                                "WHERE table_schema = 'patient_data' AND table_name = ? "
                                "AND character_maximum_length IS NOT NULL"),
                 {table.toLower()});
    while (q.next())
        limits.insert(q.value(0).toString().toLower(), q.value(1).toInt());
    return limits;
}

} // namespace

bool HasVersions(const QString& masterTable)
{
    return masterTable == u"tbMaster" || masterTable == u"tbMaster2";
}

bool CopyMasterVersion(const QSqlDatabase& db, const QString& hospNum, const QString& version,
                       const QString& masterTable, const std::function<void(const QString&)>& log)
{
    // The table name becomes part of the SQL text, so this test confines it to the two known
    // names. It stands before the try block, so a wrong name is neither logged nor reworded.
    if (!HasVersions(masterTable))
        throw db::DbError(QStringLiteral("%1 has no versions.").arg(masterTable));
    const QString source = QStringLiteral("Patient_Data.") + masterTable;
    const QString historyName = masterTable + QStringLiteral("Hist");
    const QString history = QStringLiteral("Patient_Data.") + historyName;
    const auto note = [&](const QString& text) {
        if (log)
            log(text);
    };
    try {
        const db::RowRead row = db::readRow(
            db, QStringLiteral("SELECT * FROM ") + source + QStringLiteral(" WHERE HospNum = ?"), {hospNum.trimmed()});
        if (!row.found)
            return false;

        // The history table's columns, and the repairs it needs before it can hold this row.
        const db::Dialect d(db);
        QSet<QString> present;
        for (const QString& c : db::tableColumns(db, history))
            present.insert(c.toLower());
        const QHash<QString, int> limits = textLimits(db, historyName);
        QStringList columns;
        QVariantList values;
        for (int i = 0; i < row.record.count(); ++i) {
            const QString column = row.record.fieldName(i);
            // VER is appended after the loop with the version asked for; taking it here too would
            // name the column twice in the insert.
            if (column.compare(QLatin1String("VER"), Qt::CaseInsensitive) == 0)
                continue;
            if (!plainName(column))
                throw db::DbError(QStringLiteral("The column name %1 of %2 cannot be copied.").arg(column, source));
            QVariant value = row.record.value(i);
            if (value.metaType().id() == QMetaType::QDateTime)
                value = db::toDb(value.toDateTime());
            if (!present.contains(column.toLower())) {
                db::exec(db, QStringLiteral("ALTER TABLE ") + history + d.addColumn() + column +
                                 QStringLiteral(" TEXT NULL"));
                present.insert(column.toLower());
                note(QStringLiteral("%1: the column %2 was added to keep the master record's versions.")
                         .arg(historyName, column));
            } else if (const auto limit = limits.find(column.toLower());
                       limit != limits.end() && !value.isNull() && value.toString().size() > *limit) {
                // With a limit of 50, a value of 50 characters fits and one of 51 widens the
                // column. QString counts UTF-16 units, so a character stored as two units may
                // widen the column early, but not too late.
                db::exec(db, QStringLiteral("ALTER TABLE ") + history + QStringLiteral(" ALTER COLUMN ") + column +
                                 QStringLiteral(" TYPE TEXT"));
                note(QStringLiteral("%1: the column %2 was widened to hold a value of %3 characters.")
                         .arg(historyName, column)
                         .arg(value.toString().size()));
            }
            columns << column;
            values << value;
        }

        // Delete and insert share one transaction, so a failed insert does not cost the admission
        // the version it already had.
        db::Transaction tx(db);
        db::execute(db, QStringLiteral("DELETE FROM ") + history + QStringLiteral(" WHERE HospNum = ? AND VER = ?"),
                    {hospNum.trimmed(), version.trimmed()});
        // Goes last because VER closes the column list: three copied columns give four values and
        // four marks.
        values << version.trimmed();
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        db::exec(db,
                 QStringLiteral("INSERT INTO ") + history + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(", VER) VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 values);
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        // The rethrown error keeps the statement, kind and native code, so a caller can still tell
        // what sort of failure it was.
        note(QStringLiteral("%1 of %2, version %3, was not kept: %4").arg(historyName, hospNum, version, e.message()));
        throw db::DbError(
            QStringLiteral("The master record's version in %1 could not be kept: %2").arg(historyName, e.message()),
            e.statement(), e.kind(), e.nativeCode());
    }
}

} // namespace admission
