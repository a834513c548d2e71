#pragma once
// A transaction guard: begins on construction, rolls back on scope exit unless committed.
// Inside an open transaction on the same connection it becomes a savepoint, so a step whose
// failure may be tolerated can be undone without aborting the whole save (PostgreSQL aborts a
// transaction on any failed statement otherwise).
//
// Every transaction the guard begins, it ends: a COMMIT that fails is retried while SQLite is busy
// (within the lock timeout) and otherwise rolled back, and the caller gets the error, marked
// transactionUndone. A rollback that fails is written to the problem log, never dropped.

#include "platform/db/Database.h"

#include <QPointer>

#include <functional>

namespace db {

class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isSavepoint() const { return m_level > 0; }

    // How many transactions (outer plus savepoints) are open on this connection.
    static int depth(const QSqlDatabase& db);

private:
    void end();
    void rollbackAfterFailure(const QString& what) noexcept;

    QSqlDatabase m_db;
    int m_level = 0;
    bool m_open = false;
};

// Marks the statements of a save that run before its transaction (its checks, and the BEGIN itself):
// on PostgreSQL they get their answer, or the lost-connection message, within the time a statement
// inside the transaction gets (the lock timeout plus the answer grace), not the command timeout of a
// long read. Every Transaction holds one while it begins.
class SaveScope {
public:
    explicit SaveScope(const QSqlDatabase& db);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    QPointer<QObject> m_state; // the connection's state; gone with a connection closed meanwhile
};

// Runs work that the caller may let fail: inside a savepoint when a transaction is open.
// Returns false (after undoing the work) when it threw a DbError. A lost connection is never
// tolerated: it goes on to the caller.
bool tolerate(const QSqlDatabase& db, const std::function<void()>& work, QString* error = nullptr);

} // namespace db
