#pragma once
// The connection to the hospital databases.
//
// SQLite: each hospital database is one file in a folder, attached under its own name to a
// small main file in the same folder (so that a commit over several of them is atomic).
// PostgreSQL: one database in which each hospital database is a schema.
// Either way "Patient_Data.tbMaster" names a table. Values always go in as bound parameters.

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

struct pg_conn; // libpq's PGconn

namespace db {

enum class Engine { SQLite, PostgreSQL };

// The eight hospital databases, in the order their schema files are created.
const QStringList& hospitalDatabases();

// A workstation's connection settings (QSettings group "Database").
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString folder; // SQLite: the folder holding the hospital database files
    QString host = QStringLiteral("localhost");
    int port = 5432;
    int lockTimeoutSeconds = 15; // "LockTimeout": how long a statement waits behind another workstation
    // "IdleInTransactionTimeout" (PostgreSQL): how long the server keeps a session of the program's
    // that sits inside an open transaction without sending a statement, before it ends the session and
    // undoes the transaction. A save never waits for the clerk inside its transaction, and the work it
    // does between two statements takes well under a second (two or three at most on a slow
    // workstation); a workstation stopped in the middle of a save (frozen, suspended, cut off while its
    // socket stays up) would otherwise hold the rows it locked, the counter row of every new number
    // above all, for every other workstation until someone ends its program. A few seconds more than
    // the longest save, and shorter than the lock timeout, so that a save waiting behind the stopped
    // one goes through when the server has ended it rather than failing as busy.
    int idleInTransactionSeconds = 10;
    QString name;                // PostgreSQL database name
    QString user;                // PostgreSQL account of the workstation
    QString password;            // may stay empty when the server trusts the workstation or ~/.pgpass has it
    // "RandomPageCost": what PostgreSQL's planner counts for a page read out of order, for this
    // program's sessions only. A hospital's tables live in the server's memory, where the server's
    // default (4, a disk's) makes it scan and hash whole tables for a report of a few thousand rows
    // instead of looking its rows up by key. Empty keeps the server's own value.
    QString randomPageCost = QStringLiteral("1.1");

    static ConnectionSettings fromWorkstation();
    void saveToWorkstation() const;
    // Settings for a test or tool, from the environment (QUORVANDE_DB_ENGINE, QUORVANDE_PG_*).
    static ConnectionSettings fromEnvironment(const QString& sqliteFolder);
};

// What went wrong, taken from the engine's own error codes (SQLite result codes, PostgreSQL SQLSTATE).
enum class ErrorKind {
    Other,
    Busy,             // another connection holds the lock (SQLite busy or locked, a deadlock, a serialization failure)
    LockTimeout,      // PostgreSQL gave up waiting for a lock (lock_timeout)
    StatementTimeout, // PostgreSQL cancelled a statement that ran too long (statement_timeout)
    LostConnection,   // the server ended the session or cannot be reached
    UniqueViolation,  // a unique key or primary key refused a duplicate
    CheckViolation,   // a CHECK, NOT NULL or foreign-key rule refused a value
    DiskFull,         // the disk (or the database's size limit) is full
    ReadOnly,         // the database file or the server takes no writes
    IoError           // the database file could not be read or written
};

// A failed statement. message() is the engine's text; statement() is the SQL text alone,
// which holds only our own words (values are bound), so it is safe to log.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {}, ErrorKind kind = ErrorKind::Other,
            const QString& nativeCode = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    ErrorKind kind() const { return m_kind; }
    // The engine's code: SQLite's extended result code, or PostgreSQL's SQLSTATE.
    QString nativeCode() const { return m_nativeCode; }
    // The table and column a unique or check rule refused ("tbPatient.IDNum"), when the engine names them.
    QString refusedKey() const;
    // Worth trying again after a moment (busy, lock or statement timeout).
    bool isTransient() const
    {
        return m_kind == ErrorKind::Busy || m_kind == ErrorKind::LockTimeout || m_kind == ErrorKind::StatementTimeout;
    }
    // Set when the failure undid an open transaction (a lost connection, a failed COMMIT).
    bool transactionUndone = false;
    // Set when a lost connection could not be opened again (the server cannot be reached).
    bool reopenFailed = false;

private:
    QString m_message;
    QString m_statement;
    ErrorKind m_kind;
    QString m_nativeCode;
};

// Where the database layer reports what it cannot hand to a caller (a rollback that failed after
// another error, a cleanup at start-up). The current-user component points it at the technical log;
// until then the lines go to standard error.
void setProblemLog(std::function<void(const QString&)> sink);
void logProblem(const QString& text);

// Told when the program starts and stops waiting on the database (a lock held by another
// workstation, a save in progress), so a window can show the wait cursor. Calls nest.
void setWaitObserver(std::function<void(bool waiting)> observer);

// How the database layer sends a statement:
//   Once      on its own through Qt's driver: prepared and run once when it has values, else sent as
//             written (PostgreSQL's simple protocol);
//   Kept      through the connection's prepared statements (Qt's driver; on PostgreSQL PREPARE once a
//             session, then EXECUTE with the values);
//   Directly  through the engine's own library, read's way: on PostgreSQL libpq's PQexecParams (the
//             values as text, every row in one answer), on SQLite a sqlite statement of its own;
//   KeptDirectly  PostgreSQL: read's way through a statement libpq prepared once a session and runs
//             again with new values (read with Planned::Kept).
enum class Sent { Once, Kept, Directly, KeptDirectly };

// Told of each statement the database layer sends (its text and bound values) before it runs, for
// the benchmarks, which run again bare what a piece of the program ran. One observer (setting either
// kind replaces the other); empty: none.
using StatementObserver = std::function<void(const QSqlDatabase& db, const QString& sql, const QVariantList& params)>;
void setStatementObserver(StatementObserver observer);
// The same, told also how each statement is sent.
using SentStatementObserver =
    std::function<void(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Sent how)>;
void setSentStatementObserver(SentStatementObserver observer);

// How many times a statement of this process has found SQLite locked by another connection and begun
// to wait (PostgreSQL's waits happen on the server, which shows them in pg_stat_activity). Tests read
// it to know that a second workstation is blocked behind the lock they hold.
quint64 sqliteLockWaits();

// RAII: the wait observer sees "waiting" for the life of the object.
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// One open connection. Shared by whoever holds it; closed when the last holder lets go.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static std::shared_ptr<Connection> open(const ConnectionSettings& settings);

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    const QString& name() const { return m_name; }
    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }

    // How long a statement may run (PostgreSQL statement_timeout), in seconds.
    int commandTimeout() const;
    void setCommandTimeout(int seconds);
    // How long a statement waits for another connection's lock before it fails as busy: PostgreSQL's
    // lock_timeout, SQLite's busy timeout (every SQLite wait is a lock wait). Never above the
    // command timeout.
    int lockTimeoutMs() const;
    void setLockTimeoutMs(int ms);

    // PostgreSQL: how long beyond the server's own lock and statement timeouts a statement may go
    // unanswered before the connection is given up as lost (5 s).
    void setAnswerGraceMs(int ms);

    // Opens the connection again in place after it was lost (every holder of database() goes on with
    // it); false when the server cannot be reached.
    bool reopen(QString* error = nullptr);

private:
    explicit Connection(QString name, ConnectionSettings s) : m_name(std::move(name)), m_settings(std::move(s)) { }
    QString m_name;
    ConnectionSettings m_settings;
};

Engine engineOf(const QSqlDatabase& db);

// The libpq connection under a PostgreSQL connection, or null (SQLite, or no session open). Qt's
// driver names its handle "PGconn*" or, built against other libpq headers, "pg_conn*" (the struct
// the type stands for); either is taken. read sends its reads through it.
pg_conn* postgresConnection(const QSqlDatabase& db);
// A value read gives libpq as text, as Qt's driver would have written it into its EXECUTE (a whole
// number, a text without NUL, or null, which leaves *text null); false for a kind left to Qt's
// driver, whose read then goes through it (a double or a bool there is a typed constant, which the
// server converts otherwise than a text).
bool postgresTextValue(const QVariant& value, QByteArray* text);

// The session state kept with a connection (transaction depth, lost flag, timeouts).
int transactionDepth(const QSqlDatabase& db);
// The lock timeout in force on this connection, in milliseconds.
int lockTimeoutMs(const QSqlDatabase& db);

// Runs a statement with bound values; throws DbError on failure.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// Runs a write (INSERT, UPDATE, DELETE) with bound values and returns the count of rows it changed;
// throws DbError on failure. On PostgreSQL the statement is prepared once per session and run again
// with new values, which saves the server a parse and plan on every call of a busy path.
int execute(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// The first row of a query read at once: its columns (named even when there is no row) and values.
struct RowRead {
    bool found = false;
    QSqlRecord record;
};
RowRead readRow(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// The same read with the row's values apart from its columns: `columns` names them (no values) and,
// on SQLite, is the kept statement's own description, one shared copy for as long as the table's
// columns stay the same; a caller that works something out from the columns may keep it for the next
// read whose columns compare equal (==, at once for the shared copy). No row: found false, no values.
struct RowValues {
    bool found = false;
    QSqlRecord columns;
    QVariantList values;
};
RowValues readRowValues(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// First column of the first row, or an invalid QVariant when there is no row (prepared once per
// session on PostgreSQL, like execute).
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// Runs a script of statements separated by semicolons at line ends; "--" lines are comments. A
// PostgreSQL function's body between $$ and $$, and a SQLite trigger's statements from its BEGIN to the
// line that ends with its END;, belong to the statement they stand in.
void execScript(const QSqlDatabase& db, const QString& script);
QStringList splitScript(const QString& script);

// PostgreSQL: opens each of the tables on the session in one round trip, reading no row, so that the
// server has loaded what it keeps per session about them (its catalogue caches) before the reads that
// follow; a fresh session pays 3-6 ms for the first table it touches and about 0.5 ms for each further
// one; tableExists's catalogue read is planned once too. Meant for a wait the program spends anyway
// (the password's hash) before reads the clerk waits on. Quiet: a table missing or a lost connection
// leaves the rest unwarmed, and the reads themselves meet it. Nothing inside a transaction; SQLite:
// nothing.
void warmTables(const QSqlDatabase& db, const QStringList& qualifiedTables);

// The server clock (GetDate() of the hospital's programs). Tests may set a clock of their own.
QDateTime serverNow(const QSqlDatabase& db);
// The server clock as serverNow gives it, read in the one statement that also asks whether the table
// (our own constant name) has a row: an invalid QDateTime when it has none. Throws as serverNow does.
QDateTime serverNowWithRowOf(const QSqlDatabase& db, const QString& table);
void setClockOverride(std::function<QDateTime()> clock);
// The workstation's own clock, where the hospital's programs read the workstation's date and time
// rather than the server's; a clock set by setClockOverride stands for it too, unless a test sets the
// workstation's apart with setWorkstationClockOverride (an empty function puts it back).
QDateTime workstationNow();
void setWorkstationClockOverride(std::function<QDateTime()> clock);

// A text without the blanks (spaces, U+0020) at its ends: the only characters the program ever takes
// from a text it stores or reads. Other spaces (no-break, ideographic, ...), tabs, line and paragraph
// breaks and invisible characters stay where they are, as QString::trimmed would not leave them.
inline QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

// A stored text as the program reads it: NULL as a null text. trimmedText also drops the blanks
// around it (fixed-width columns keep them at the end).
inline QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
inline QString trimmedText(const QVariant& v)
{
    return v.isNull() ? QString() : trimBlanks(v.toString());
}

// A text's length as the engines count a VARCHAR's size: in characters (code points), a character
// outside the basic plane (a surrogate pair) once.
inline qsizetype characterCount(const QString& text)
{
    qsizetype n = text.size();
    for (const QChar c : text)
        if (c.isHighSurrogate())
            --n;
    return n;
}

// A text to bind: NULL for the empty text (textOrNull keeps the blanks of a text that has more;
// trimmedOrNull stores it trimmed, and a text of blanks as NULL).
inline QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}
inline QVariant trimmedOrNull(const QString& text)
{
    const QString t = trimBlanks(text);
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}
// A number typed as text (a rate) to bind: the number, or a NULL number for a text that is not one
// (empty included); the blanks and other white space around it do not count.
inline QVariant numberOrNull(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType::fromType<double>());
}

// The one conversion between dates and their stored form: "yyyy-MM-dd HH:mm:ss" text on both engines.
QVariant toDb(const QDateTime& dt);
QVariant toDb(const QDate& d);
QDateTime fromDb(const QVariant& v);
// The day and time of a text in the stored form "yyyy-MM-dd HH:mm:ss" exactly, without the local
// time worked out for them; false for any other text or one that names no real day and time.
bool readStoredForm(const QString& text, QDate* date, QTime* time);
// A time cut to whole seconds, the precision it is stored with.
inline QDateTime toSeconds(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()));
}

// Does a table exist ("Patient_Data.tbAdmLabelEntrySettings")? Does it have the column?
bool tableExists(const QSqlDatabase& db, const QString& qualifiedTable);
bool columnExists(const QSqlDatabase& db, const QString& qualifiedTable, const QString& column);
// The table's columns in their order, as the engine's catalog names them (PostgreSQL: lower case).
QStringList tableColumns(const QSqlDatabase& db, const QString& qualifiedTable);

} // namespace db
