#pragma once
// Test fixtures: a fresh database for each test (SQLite in a temporary folder, or with
// QUORVANDE_DB_ENGINE=postgresql the eight schemas made anew on the test server), and log-ins
// answered through scripted boxes.

#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>

namespace user {
class clsWenlocke;
}
#include <memory>

namespace testsupport {

// Call first in every test program: isolated settings, data folder and instance lock.
void initTestEnvironment();
bool usingPostgres();
// True when the chosen engine can be used; a PostgreSQL run without a server skips.
bool engineAvailable(QString* why = nullptr);

// On PostgreSQL a new session costs the server far more than any test's statements, so a program's
// tests take turns on one database per kind of contents, kept open with the fixture's session: when a
// test is done, the other sessions on it are ended and it is put back to the template's state in place
// (only the tables and sequences that differ), and checked against what it held when made. Whatever
// cannot be put back exactly (a changed schema or session, a connection still held elsewhere or lost)
// drops it, and the next test gets a fresh copy. QUORVANDE_TEST_KEEP_DATABASE=0 turns keeping off.
class TestDb {
public:
    enum Contents { SchemaOnly, Demo };
    explicit TestDb(Contents contents = Demo);
    ~TestDb();

    db::ConnectionSettings settings;
    std::shared_ptr<db::Connection> connection;
    QSqlDatabase db() const { return connection->database(); }
    // Another connection to the same database (a second workstation).
    std::shared_ptr<db::Connection> openAnother() const;
    // Makes the program's current-user component connect here.
    void useForLogins() const;

private:
    QTemporaryDir m_dir;
    bool m_kept = false; // PostgreSQL: the program's kept database, put back in place when done
};

// A database that the read-only tests of a program share: made and seeded at the first test that asks
// for it, and kept. After each test, changes() compares it with what the seeding left (the rows of
// every table, the tables and their columns, indexes and, on PostgreSQL, sequences); a test that
// changed it is told so, and the next test gets it made and seeded anew. One database and one
// connection serve the whole program instead of a copy and a new session per test.
class SharedTestDb {
public:
    using Seed = std::function<void(const QSqlDatabase&)>;
    SharedTestDb(TestDb::Contents contents, Seed seed);
    ~SharedTestDb();

    // Made and seeded when first asked for, or anew after a test changed it.
    TestDb& get();
    // Empty when the database is as the seeding left it; otherwise what differs, and the database
    // is let go so that the next test gets a fresh one.
    QString changes();
    void release();

private:
    TestDb::Contents m_contents;
    Seed m_seed;
    std::unique_ptr<TestDb> m_db;
    QMap<QString, QByteArray> m_seeded;
};

// Each table's (and the schema's) digest: what SharedTestDb compares.
QMap<QString, QByteArray> databaseDigest(const QSqlDatabase& db);

// Makes the fixture's template databases (schema only, and the demo hospital) for the chosen engine
// once for a whole test run: SQLite folders in FOLDER, PostgreSQL template databases on the test
// server. Test programs use them when QUORVANDE_TEST_TEMPLATES names FOLDER.
void makeSharedTemplates(const QString& folder);

// Logs the demo clerk (or another) in through the current-user component and makes it the
// program's ActiveUser, as start-up would; the shared state is otherwise left as it is.
std::shared_ptr<user::clsWenlocke> signIn(const TestDb& t, const QString& code = QStringLiteral("1001"),
                                          const QString& password = QStringLiteral("admit2026"));

// Runs work on two workstations at once, each with a connection of its own (worker 0 and 1);
// returns what went wrong, one line per failure (empty when both finished).
QStringList onTwoWorkstations(const TestDb& t, const std::function<void(const QSqlDatabase&, int worker)>& work);

// Orders two workstations by a handshake, never by a sleep. The one that holds a lock makes a watch
// before it lets the other go on; anotherWaits() then returns true once a statement of the other waits
// behind a lock (SQLite: another connection's busy handler has begun to wait; PostgreSQL: a session
// of the same database waits on a lock), or false after 30 seconds, when the race did not happen.
// With `waiting`, once that many statements of others wait (several workstations queued on one lock).
class LockWaitWatch {
public:
    LockWaitWatch();
    bool anotherWaits(const QSqlDatabase& holder, int waiting = 1) const;

private:
    quint64 m_before;
};

// Another workstation runs hold inside a transaction of its own and keeps it open; here then runs on this
// workstation, and as soon as a statement of this one waits behind the other's locks, the other runs
// afterTheWait (when given) and commits. Returns what went wrong on the other workstation (empty when it
// held, saw the wait and committed); an exception of here is thrown on once the other has ended.
QString whileAnotherHolds(const TestDb& t, const std::function<void(const QSqlDatabase&)>& hold,
                          const std::function<void()>& here,
                          const std::function<void(const QSqlDatabase&)>& afterTheWait = {});

// Queues a log-in for the next ShowMain.
void queueLogin(ui::ScriptedBoxes& boxes, const QString& code, const QString& password);

} // namespace testsupport

#define QUORVANDE_REQUIRE_ENGINE()                                                                                     \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        if (!testsupport::engineAvailable(&why_))                                                                      \
            QSKIP(qPrintable(why_));                                                                                   \
    } while (0)
