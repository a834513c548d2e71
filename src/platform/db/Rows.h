#pragma once
// The rows of a long read, one at a time, for the lists of the reports. On SQLite they come straight
// from sqlite's statement, each value made only when it is asked for, the texts read in the form
// sqlite keeps them (UTF-8); on PostgreSQL all at once, in one answer of the server read through
// libpq, each value made only when it is asked for. Either way value() gives what a QSqlQuery's
// value() on that engine gives (on SQLite: NULL as a null QString, whole numbers as qlonglong, other
// numbers as double, texts as QString; on PostgreSQL the kinds Qt's driver makes of each column's
// type). The statement is finished when next() finds no more rows or the object goes; a failure, at
// the start or on a later row, throws DbError.

#include "platform/db/Database.h"

#include <optional>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
struct pg_result;

namespace db {

// How PostgreSQL plans a read with values: anew for every run, with the values in hand (EachTime), or
// from a statement prepared once a session and run again with new values (Kept), so that the server
// parses it once and may keep one plan for every run. Kept suits a read sent again and again whose
// plan the values do not change (a list driven by a short index such as the confined admissions'), not
// a search whose plan follows what was typed. SQLite prepares each read for its run either way.
enum class Planned { EachTime, Kept };

class Rows {
public:
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&&) = delete;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows();

    bool next();
    QVariant value(int column) const;
    // trimmedText(value(column)), made without the QVariant.
    QString text(int column) const;
    // value(column).toString(), a NULL as a null QString, made without the QVariant.
    QString string(int column) const;
    // The column's text as stored, every character kept (a first U+FEFF too, on either engine),
    // added at the end of out without a QString or QVariant of its own; a NULL adds nothing, another
    // kind of value the text value() gives of it.
    void appendText(int column, QString& out) const;
    // text(column) put into out, whose space is used again (a text read only to be looked at or
    // copied into another makes none of its own).
    void textInto(int column, QString& out) const;
    // value(column).toString() put into out, whose space is used again (a code looked up row after
    // row makes no text of its own); false, and out emptied, for a NULL.
    bool valueText(int column, QString& out) const;
    // fromDb(value(column)); the stored form ("yyyy-MM-dd HH:mm:ss", a fraction after it or not) read
    // straight from sqlite's bytes.
    QDateTime dateTime(int column) const;
    // value(column).toInt(), made without the QVariant.
    int integer(int column) const;
    // A text value made of ASCII characters only, as stored (nothing trimmed): true and its
    // characters in out, valid until next() or the object goes; false for a NULL, another kind of
    // value or a text with any other character. A list reads its codes, dates and flags through here
    // without a QString for each.
    bool asciiText(int column, QLatin1StringView& out) const;
    bool isNull(int column) const;
    int columnCount() const;

private:
    friend Rows read(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Planned planned);
    Rows(const QSqlDatabase& db, const QString& sql) : m_db(db), m_sql(sql) { }
    [[noreturn]] void fail();
    bool onRow(int column) const;
    bool onAnswerRow(int column) const;
    // SQLite: the value of column in the row stepped on, or null off it.
    sqlite3_value* cell(int column) const;
    // A text value's stored bytes (UTF-8, as the engine holds them): false for a NULL or another kind of
    // value, and for a value read through Qt's driver.
    bool storedText(int column, const char** text, int* bytes) const;
    void step();

    QSqlDatabase m_db;
    QString m_sql;
    std::optional<QSqlQuery> m_query; // values neither engine is given directly
    sqlite3_stmt* m_statement = nullptr;
    int m_step = 0;      // sqlite's answer to the last step
    int m_values = 0;    // the values of the row it stepped on (none past the last)
    bool m_taken = true; // that row handed out by next()
    pg_result* m_result = nullptr; // PostgreSQL: every row of the answer
    int m_row = -1;                // the row next() stands on
    std::vector<QMetaType> m_kinds; // PostgreSQL: each column's kind of value, as Qt's driver makes it
};

// Runs a read with bound values (see Rows), planned as `planned` says.
Rows read(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
          Planned planned = Planned::EachTime);

} // namespace db
