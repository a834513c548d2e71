#pragma once
// SQLite: the reads the database layer keeps prepared through sqlite's own API beside Qt's QSQLITE
// driver, and who owns what.
//
// - The connection's handle (sqlite3*) is Qt's driver's alone. The driver opens it, and closes it at
//   QSqlDatabase::close, at removeDatabase, and when Qt deletes a driver still open (Qt's table of
//   connections does so at the process's end), with the close of its Qt version: sqlite3_close (Qt 6.4),
//   which refuses while any statement of the handle is left, or sqlite3_close_v2, which leaves the
//   handle to be freed with its last statement. Nothing here closes or frees a handle.
// - The reads kept prepared on it through sqlite itself (db::readRow, readRowValues and scalar, with
//   values sqlite takes directly) belong to one SqliteKept, made for that handle and held by the
//   connection's state. It finalizes them when the handle closes, whichever close it is and whoever
//   calls it: sqlite calls the owner (its trace callback, SQLITE_TRACE_CLOSE) at the start of every close
//   of the handle, before it looks for the statements left. So the driver's close finds none of them and
//   the handle closes there and then, with either close; the owner lets go of the handle in the same
//   call, and nothing here touches the handle after its close began. An owner that goes while its handle
//   is still open (its connection's state deleted first) finalizes them then and takes its callback off.
// - A walked read (db::read, Rows) holds its own statement until the read ends or the Rows goes; its
//   caller ends it before the connection closes. One still open then keeps sqlite3_close from closing
//   the handle: the owner writes that in the problem log.
// - sqlite has one trace callback for a handle, and on the database layer's handles it is the owner's:
//   whoever wants to see the statements that run there (the benchmarks) is called through it
//   (traceSqliteStatements), and never sets one of its own.
//
// The handle is used through the sqlite3 library the program links: the system's libsqlite3, built with
// column metadata. Qt's driver must have opened it with that same library, not with a copy of its own:
// checkSqliteLibrary refuses a connection otherwise, before anything of the program's library touches
// its handle.

#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db::detail {

class ConnectionState;

// A read kept prepared through sqlite itself. Qt's driver makes the row's description anew at every run
// of a kept statement (a hundred fields for a "SELECT *" of a patient's row) and cannot follow a table
// another connection has given a column (see refreshSqliteSchemas); sqlite makes its own statement again
// when the schema changes, and the description here is made again with it.
class KeptStatement {
public:
    KeptStatement() = default;
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    ~KeptStatement();

    sqlite3_stmt* statement() const { return m_statement; }
    // The columns, named as Qt's driver names them, without values.
    const QSqlRecord& columns();
    // Ends the read its step began: the statement is reset and its values let go.
    void finish();

private:
    friend class SqliteKept;
    sqlite3_stmt* m_statement = nullptr;
    QSqlRecord m_layout;
    int m_reprepared = -1; // sqlite's count of its own preparations when the layout was made
    quint64 m_lastRun = 0; // the owner's count of runs when it last ran
};

// sqlite's trace callback (sqlite3_trace_v2), for the statements that run on a handle.
using SqliteTrace = int (*)(unsigned event, void* context, void* p, void* x);

// The owner of the reads kept on one handle (see above).
class SqliteKept {
public:
    // The owner for the handle the connection has now, made (and set on the handle) when it has none
    // yet: the first kept read, or the first after its files were opened again.
    static SqliteKept& of(ConnectionState* st, sqlite3* handle);
    ~SqliteKept();
    SqliteKept(const SqliteKept&) = delete;
    SqliteKept& operator=(const SqliteKept&) = delete;

    // Runs the read kept for sql (prepared and kept on first use) with params bound, to its first row:
    // *row tells whether it stands on one, whose values are read from its statement until finish().
    // Null when it fails, with sqlite's error in *error; a statement that failed is kept no longer (its
    // table may have changed).
    KeptStatement* step(const QString& sql, const QVariantList& params, bool* row, QSqlError* error);

    // The statements that run on the handle are given to trace (SQLITE_TRACE_STMT, as sqlite gives them)
    // until it is set to null.
    void traceStatements(SqliteTrace trace, void* context);

    int size() const { return int(m_kept.size()); }
    static constexpr int kLimit = 200; // once full, the read run longest ago makes room

private:
    explicit SqliteKept(sqlite3* handle);
    static int onTrace(unsigned event, void* context, void* p, void* x);
    void setCallback();
    void release();
    void makeRoom();

    sqlite3* m_handle; // null once its close began
    std::unordered_map<QString, std::unique_ptr<KeptStatement>> m_kept;
    quint64 m_runs = 0;
    SqliteTrace m_trace = nullptr;
    void* m_traceContext = nullptr;
};

// The statements that run on the connection's handle, given to trace as sqlite gives them
// (SQLITE_TRACE_STMT), until trace is null. SQLite connections only.
void traceSqliteStatements(const QSqlDatabase& db, SqliteTrace trace, void* context);

// Before Qt's driver opens a connection: sqlite's openings are watched from now on, so that
// checkSqliteLibrary can tell whether the program's library opened the handle.
void watchSqliteOpenings();
// Once Qt's driver has opened the connection, and before the program's library touches its handle:
// throws DbError, with what to install, unless the driver opened it with the library the program uses.
void checkSqliteLibrary(const QSqlDatabase& db);
// Tests only: the check's view of the program's library (its version and source id, and so not the
// library the driver's handle came from); empty texts give the real one back.
void setSqliteLibraryForTests(const QString& version, const QString& sourceId);

// The connection's handle; null when it has none (closed, or not SQLite).
sqlite3* sqliteHandle(const QSqlDatabase& db);
// SQLite takes a bound text as UTF-16 and reads a first U+FEFF (or U+FFFE) as a byte-order mark: it
// drops the one and reads the whole text with its bytes swapped after the other. Such a text is bound
// behind one U+FEFF of SQLite's own, which it drops, and is stored as it was given.
QVariant sqliteText(const QVariant& value);
// Whether sqlite is given each of the values directly (bindSqlite), not through Qt's driver.
bool boundDirectly(const QVariantList& params);
// Binds a value the way Qt's driver binds it (texts as UTF-16, with sqliteText's rule); false for a
// kind of value left to the driver.
bool bindSqlite(sqlite3_stmt* statement, int index, const QVariant& value);
// The error sqlite says its handle's last call ended with, as Qt's driver reports it.
QSqlError sqliteError(sqlite3* handle);
// A stored text in UTF-8: QString::fromUtf8 would drop a first U+FEFF, which the text keeps; an empty
// text is not a null one.
QString utf8Text(const char* text, int bytes);
// A value sqlite holds, as Qt's driver gives it: NULL as a null text, whole numbers as qlonglong, other
// numbers as double, texts as QString, blobs as QByteArray.
QVariant sqliteValue(sqlite3_value* v);

} // namespace db::detail
