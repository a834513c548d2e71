#pragma once
// What the database layer keeps with each open connection: the transaction depth, whether the
// server dropped the session, the timeouts in force, and (PostgreSQL) the statements made inside
// the open transaction. It lives as a child of the connection's driver object, so it belongs to
// that one connection and goes when it closes; no process-wide table is involved.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <unordered_map>
#include <vector>

struct pg_cancel; // libpq's PGcancel

namespace db::detail {

struct WatchedStatement;
class SqliteKept;

class ConnectionState : public QObject {
public:
    explicit ConnectionState(QObject* driver, Engine e);
    // Goes with the connection's driver, after the driver has closed (or tried to close) its handle.
    ~ConnectionState() override;

    Engine engine;
    int depth = 0;       // open transactions: the outer one plus its savepoints
    int failedDepth = 0; // the depth at which a statement failed (0: none), see Transaction::commit
    bool lost = false;   // PostgreSQL: the server ended the session; reopened before the next statement
    // SQLite: a statement found a file read-only; the files are opened again before the next statement
    // outside a transaction.
    bool reopenFiles = false;
    int commandTimeoutS = 30;
    int lockTimeoutMs = 15000;
    // PostgreSQL: how long the server lets the session sit idle inside an open transaction before it
    // ends the session (ConnectionSettings::idleInTransactionSeconds).
    int idleInTransactionMs = 10000;
    QString randomPageCost; // PostgreSQL: the planner's random_page_cost for the session; empty: the server's
    const Connection* owner = nullptr; // set for connections made by Connection::open
    // PostgreSQL: the grace beyond the server's own timeouts before an unanswered statement is given
    // up (AnswerWatch), and the statement being watched now.
    int answerGraceMs = 5000;
    // Open SaveScopes: a save's statements before its transaction (its checks, its BEGIN) get the
    // answer limit of the statements inside it.
    int saving = 0;
    std::shared_ptr<WatchedStatement> watch;
    // PostgreSQL: the key that cancels the session's statement (PQgetCancel), for the session whose
    // server process it names.
    std::shared_ptr<pg_cancel> cancelKey;
    int cancelKeyPid = 0;

    // PostgreSQL frees a prepared statement when its last QSqlQuery goes. Inside a failed
    // transaction that DEALLOCATE fails too ("Unable to free statement") and the statement stays on
    // the server, so the statements of an open transaction are held here until it has ended.
    std::vector<QSqlQuery> held;

    // PostgreSQL: statements prepared once and run again with new values (every statement with
    // values, whichever call sends it), by their SQL text. A prepared statement outlives the
    // transaction it was made in, so they stay for the session; they go with it when the session is
    // lost or the connection closes. Bounded: once full, the statement used longest ago makes room.
    // SQLite's reads of one row or one value with values sqlite takes directly (readRow, readRowValues,
    // scalar) are kept through sqlite itself instead, by sqliteKept below.
    struct Prepared {
        QSqlQuery query;
        quint64 lastRun = 0; // the value of preparedRuns when it last ran
        int reprepared = 0;  // SQLite's schema probes: how often sqlite had made the probe anew
    };
    std::unordered_map<QString, Prepared> prepared;
    quint64 preparedRuns = 0;
    static constexpr int kPreparedLimit = 200;
    // PostgreSQL: the reads prepared through libpq itself (read with Planned::Kept), by their SQL text:
    // the statement's name in the session and when it last ran (preparedRuns). They go with the session
    // as the statements above do; bounded the same way.
    struct KeptRead {
        QByteArray name;
        quint64 lastRun = 0;
    };
    std::unordered_map<QString, KeptRead> keptReads;
    quint64 keptReadsMade = 0;
    static constexpr int kKeptReadLimit = 50;
    // The session's statements are gone (closed, lost, emptied for reuse): none is kept any more.
    void forgetPrepared()
    {
        prepared.clear();
        keptReads.clear();
    }

    // PostgreSQL: a save's reads of every column of a table's rows, by their SQL text: the same read
    // with the table's columns named, kept prepared as above, and the count of the table's columns
    // (its relnatts) when they were named.
    struct NamedRead {
        QString sql;
        int tableColumns = 0;
        // The row's columns as Qt's driver describes them (names, kinds, sizes; no values), taken from
        // the first read: the later reads of the same statement give the same columns, and only their
        // values are read again (see readEveryColumn).
        QSqlRecord layout;
    };
    std::unordered_map<QString, NamedRead> namedReads;

    // SQLite: the owner of the reads kept through sqlite itself on the connection's handle, which
    // finalizes them when the handle closes (SqliteKept.h).
    std::unique_ptr<SqliteKept> sqliteKept;

    // PostgreSQL: the server clock read in the open transaction. The server's LOCALTIMESTAMP stands
    // still for a whole transaction, so one reading serves every stamp of it.
    QDateTime transactionNow;

    // SQLite's busy handler: how long the current statement has waited.
    QElapsedTimer busySince;
    bool waitShown = false;
};

// Test runs only: PostgreSQL sessions closed on the GUI thread are kept open, emptied, for the next
// connection opened there with the same settings (see Connection::open). Off in the program.
void keepClosedSessions(bool keep);
// The server processes of the sessions kept so, which are no one's: a test's check for sessions left
// on its database passes them over.
QList<qint64> parkedSessionPids();
// Closes the kept sessions on one database (all of them for an empty name), before it is dropped.
void closeParkedSessions(const QString& database);

// The state of a connection, made on first use.
ConnectionState* state(const QSqlDatabase& db);

// The wait observer's two ends.
void waitBegin();
void waitEnd();

} // namespace db::detail
