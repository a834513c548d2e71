#pragma once
// The few places where SQLite and PostgreSQL differ, kept in one spot.

#include "platform/db/Database.h"

#include <QRegularExpression>

namespace db {

class Dialect {
public:
    explicit Dialect(const QSqlDatabase& db) : m_engine(engineOf(db)) { }
    explicit Dialect(Engine e) : m_engine(e) { }

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }

    // " LIMIT n" (TOP n of the hospital's other programs).
    QString limit(int n) const { return n == 1 ? QStringLiteral(" LIMIT 1") : QStringLiteral(" LIMIT %1").arg(n); }
    // Locks the rows a SELECT reads until the transaction ends, so nobody changes them between the read
    // and the write. SQLite needs nothing: a write transaction (BEGIN IMMEDIATE) holds the database.
    QString forUpdate() const { return isPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }
    // Locks the rows a SELECT reads against a change (an UPDATE, a DELETE, another FOR UPDATE) until the
    // transaction ends, while others may still read and share-lock them. SQLite needs nothing, as above.
    QString forShare() const { return isPostgres() ? QStringLiteral(" FOR SHARE") : QString(); }
    // " ADD COLUMN " for ALTER TABLE; on PostgreSQL a column that another workstation has just added
    // is left as it is (SQLite's write transaction already keeps others out).
    QString addColumn() const
    {
        return isPostgres() ? QStringLiteral(" ADD COLUMN IF NOT EXISTS ") : QStringLiteral(" ADD COLUMN ");
    }
    // COALESCE (ISNULL of the other programs).
    QString ifNull(const QString& expr, const QString& fallback) const
    {
        return QStringLiteral("COALESCE(%1, %2)").arg(expr, fallback);
    }
    // String join: both engines take ||.
    QString concat(const QStringList& parts) const { return parts.join(QStringLiteral(" || ")); }
    // The calendar day of a stored date, as "yyyy-MM-dd" text.
    QString dayOf(const QString& expr) const
    {
        return isPostgres() ? QStringLiteral("TO_CHAR(%1, 'YYYY-MM-DD')").arg(expr)
                            : QStringLiteral("substr(%1, 1, 10)").arg(expr);
    }
    // A stored date moved by a number of days (an SQL integer expression).
    QString addDays(const QString& dateExpr, const QString& daysExpr) const
    {
        return isPostgres() ? QStringLiteral("(%1 + (%2) * INTERVAL '1 day')").arg(dateExpr, daysExpr)
                            : QStringLiteral("datetime(%1, (%2) || ' days')").arg(dateExpr, daysExpr);
    }
    // Whole days from one stored date to another.
    QString daysBetween(const QString& fromExpr, const QString& toExpr) const
    {
        return isPostgres()
                   ? QStringLiteral("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(fromExpr, toExpr)
                   : QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(fromExpr, toExpr);
    }
    // A column in a condition that is not to be looked up in its index. SQLite keeps no figures of how
    // many rows a range of an index holds, and may walk a wide range of one index (every admission
    // before a day) where another's narrow range (the discharges after a day) finds the same rows;
    // a unary plus makes it leave that column's index alone. PostgreSQL's planner weighs the ranges.
    QString withoutIndex(const QString& column) const { return isPostgres() ? column : QStringLiteral("+") + column; }
    // A condition that keeps few of the rows it is tested on (the beginning of a name). SQLite, which
    // keeps no figures of how many rows a condition keeps, is told so (likelihood), so that it reads the
    // condition's table first and looks the rest up by it rather than walking a larger table whole;
    // PostgreSQL's planner weighs the condition by its own figures.
    QString selective(const QString& condition) const
    {
        return isPostgres() ? condition : QStringLiteral("likelihood(%1, 0.05)").arg(condition);
    }
    // A bound date (db::toDb) where the statement gives no column to take its type from (the select
    // list of an INSERT ... SELECT): PostgreSQL is told it is a timestamp; SQLite keeps the text as it is.
    QString timestampParameter() const
    {
        return isPostgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    }
    // Case-insensitive prefix or pattern match. On PostgreSQL it is ILIKE written out: ILIKE lowers
    // the text and the pattern, the pattern anew for every row; here the pattern is lowered once (a
    // sub-select, which the plan kept for a prepared statement evaluates once as well). SQLite's LIKE
    // ignores the case of ASCII letters.
    QString likeNoCase(const QString& expr) const
    {
        return isPostgres() ? QStringLiteral("lower(%1) LIKE (SELECT lower(?))").arg(expr)
                            : QStringLiteral("%1 LIKE ?").arg(expr);
    }
    // The same match with " ESCAPE '\\'", written so that an index of the lowered text serves it: on
    // PostgreSQL the pattern is lowered as the statement is planned (the engine's own reader sends the
    // value with the statement, so it is known then), not in a sub-select the planner cannot see into.
    QString likeNoCasePlanned(const QString& expr) const
    {
        return (isPostgres() ? QStringLiteral("lower(%1) LIKE lower(?)") : QStringLiteral("%1 LIKE ?")).arg(expr) +
               QStringLiteral(" ESCAPE '\\'");
    }
    // A text expression masked as a confidential name is shown (Patient_Data::ReplaceCharsAsterisks):
    // its first letter kept and every later letter an asterisk, a letter being an ASCII letter or digit
    // or any character beyond ASCII; NULL stays NULL. SQLite calls that function itself, which every
    // connection registers under its name. PostgreSQL keeps what stands up to the first letter (the
    // characters of ASCII that are no letter, told by ltrim; none when the name begins with a capital,
    // as nearly every name does) and masks the rest: an ASCII rest by translate, any other by a regular
    // expression. Lists order a thousand masked rows by it, so it is written for speed; the expression
    // names its argument several times, so it takes a column, not a value to bind.
    QString replaceCharsAsterisks(const QString& column) const
    {
        if (!isPostgres())
            return QStringLiteral("ReplaceCharsAsterisks(%1)").arg(column);
        static const QString expression = [] {
            // The characters of ASCII that are no letter, in one escaped text (the control characters by
            // their numbers).
            QString noLetters = QStringLiteral("E'");
            for (int c = 1; c < 128; ++c) {
                const QChar ch(c);
                if (ch.isLetterOrNumber())
                    continue;
                if (c < 32 || c == 127)
                    noLetters += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
                else if (c == '\\')
                    noLetters += QStringLiteral("\\\\");
                else if (c == '\'')
                    noLetters += QStringLiteral("''");
                else
                    noLetters += ch;
            }
            noLetters += QLatin1Char('\'');
            const QString before = QStringLiteral("(CASE WHEN ascii(%1) BETWEEN 65 AND 90 THEN 0 ELSE length(%1) - "
                                                  "length(ltrim(%1, ") +
                                   noLetters + QStringLiteral(")) END)");
            const QString rest = QStringLiteral("substr(%1, ") + before + QStringLiteral(" + 2)");
            return QStringLiteral("(left(%1, ") + before +
                   QStringLiteral(" + 1) || CASE WHEN octet_length(%1) = length(%1) THEN translate(") + rest +
                   QStringLiteral(", 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789', "
                                  "repeat('*', 62)) ELSE regexp_replace(") +
                   rest + QStringLiteral(", '[A-Za-z0-9]|[^\\x01-\\x7F]', '*', 'g') END)");
        }();
        return QString(expression).replace(QStringLiteral("%1"), column);
    }
    // The bound value of a prefix match written with likeNoCase(...) + " ESCAPE '\\'": the typed
    // text is matched as it is (% and _ are letters there), followed by the wildcard.
    static QString likePrefixValue(const QString& text)
    {
        QString v = text;
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        return v + QLatin1Char('%');
    }
    // The same for a match of the whole text: no wildcard after it.
    static QString likeWholeValue(const QString& text) { return likePrefixValue(text).chopped(1); }
    // A key (an admission number) as the hospital's other desk programs may store it: with blanks after
    // it or without. Their server compared texts as if the shorter were padded with blanks, so each of
    // those rows names the key. The condition finds every such row and no other, served by an index on
    // the column: the range from the key to the key followed by more blanks than a key's column holds
    // (each stored form is the key followed by blanks, and a text never sorts before a text it begins
    // with, whatever order the database sorts texts in), then the stored text without its trailing
    // blanks equal to the key. A stored blank before the key makes another text, as it did there. Its
    // values, in order: paddedKeyValues(key), the key taken without the blanks around it.
    static QString paddedKeyCondition(const QString& column)
    {
        return QStringLiteral("(%1 >= ? AND %1 <= ? AND RTRIM(%1) = ?)").arg(column);
    }
    static QVariantList paddedKeyValues(const QString& key)
    {
        // A key's column holds 20 characters at most.
        constexpr qsizetype mostBlanks = 32;
        const QString k = trimBlanks(key);
        return {k, k + QString(mostBlanks, QLatin1Char(' ')), k};
    }
    // Column types for settings switches and codes added at run time.
    QString bitColumn(bool defaultValue) const
    {
        return QStringLiteral("SMALLINT NOT NULL DEFAULT %1").arg(defaultValue ? 1 : 0);
    }
    QString codeColumn(int size) const { return QStringLiteral("VARCHAR(%1) NULL").arg(size); }
    QString identity() const
    {
        return isPostgres() ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                            : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    QString blob() const { return isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"); }
    // A schema file's portable words made concrete for this engine. What only one engine has stands
    // between a line "-- @postgresql" (or "-- @sqlite") and a line "-- @end": kept for that engine,
    // left out for the other.
    QString translateSchema(QString sql) const
    {
        static const QRegularExpression postgresOnly(
            QStringLiteral("^\\s*--\\s*@postgresql\\s*$.*?^\\s*--\\s*@end\\s*$"),
            QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression sqliteOnly(QStringLiteral("^\\s*--\\s*@sqlite\\s*$.*?^\\s*--\\s*@end\\s*$"),
                                                   QRegularExpression::MultilineOption |
                                                       QRegularExpression::DotMatchesEverythingOption);
        sql.remove(isPostgres() ? sqliteOnly : postgresOnly);
        sql.replace(QStringLiteral("@IDENTITY@"), identity());
        sql.replace(QStringLiteral("@BLOB@"), blob());
        if (!isPostgres()) {
            // SQLite names the schema on the index, not on its table, and builds an index only one
            // way: CONCURRENTLY (PostgreSQL's build that lets writes go on) is dropped.
            static const QRegularExpression index(
                QStringLiteral("CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:CONCURRENTLY\\s+)?(IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"
                               "\\s+ON\\s+(\\w+)\\.(\\w+)"),
                QRegularExpression::CaseInsensitiveOption);
            sql.replace(index, QStringLiteral("CREATE \\1INDEX \\2\\4.\\3 ON \\5"));
        }
        return sql;
    }

private:
    Engine m_engine;
};

// The statement's "?" placeholders as PostgreSQL numbers them ($1, $2 ...), those inside quotes kept:
// the text libpq is sent for a statement written with "?".
QByteArray numberedPlaceholders(const QString& sql);

} // namespace db
