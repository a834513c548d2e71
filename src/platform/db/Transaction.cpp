#include "platform/db/Transaction.h"

#include "platform/db/ConnectionState.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>

namespace db {

namespace {
QString savepoint(int level)
{
    return QStringLiteral("qv_sp%1").arg(level);
}

// SQLite: is the connection inside a transaction, whatever our count says?
bool sqliteInTransaction(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    return handle && sqlite3_get_autocommit(handle) == 0;
}
} // namespace

SaveScope::SaveScope(const QSqlDatabase& db)
{
    if (!db.isValid())
        return;
    auto* st = detail::state(db);
    ++st->saving;
    m_state = st;
}

SaveScope::~SaveScope()
{
    if (auto* st = static_cast<detail::ConnectionState*>(m_state.data()); st && st->saving > 0)
        --st->saving;
}

int Transaction::depth(const QSqlDatabase& db)
{
    return transactionDepth(db);
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    auto* st = detail::state(m_db);
    m_level = st->depth;
    if (m_level == 0) {
        if (st->engine == Engine::SQLite && sqliteInTransaction(m_db)) {
            // Only a failure outside this guard can leave SQLite inside a transaction; end it rather
            // than fail every later save with "cannot start a transaction within a transaction".
            logProblem(QStringLiteral("A transaction was found still open on the connection; it was rolled back."));
            exec(m_db, QStringLiteral("ROLLBACK"));
        }
        detail::waitBegin();
        const SaveScope beginning(m_db);
        try {
            // SQLite: take the write lock at once, so two writers queue on the busy timeout instead
            // of failing when both started by reading.
            exec(m_db, st->engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        } catch (...) {
            detail::waitEnd();
            throw;
        }
        st->failedDepth = 0;
        st->transactionNow = QDateTime();
    } else {
        exec(m_db, QStringLiteral("SAVEPOINT ") + savepoint(m_level));
    }
    st->depth = m_level + 1;
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        rollbackAfterFailure(QStringLiteral("Rolling back an unfinished transaction failed: "));
}

// Marks the guard closed; the outer one also frees what the transaction held and ends the wait.
void Transaction::end()
{
    m_open = false;
    auto* st = detail::state(m_db);
    st->depth = m_level;
    if (m_level == 0) {
        st->failedDepth = 0;
        st->held.clear();
        detail::waitEnd();
    }
}

void Transaction::commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("The transaction is no longer open."));
    auto* st = detail::state(m_db);
    if (m_level > 0) {
        try {
            exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
        } catch (const DbError&) {
            rollbackAfterFailure(QStringLiteral("Undoing a savepoint after its release failed: "));
            throw;
        }
        end();
        return;
    }
    if (st->failedDepth > 0 && !st->lost) {
        // A save that caught one of its own failures and went on is not saved in part: PostgreSQL
        // would answer its COMMIT with a silent rollback, SQLite would keep the other statements.
        // Both engines end it the same way. (A step allowed to fail runs in tolerate()'s savepoint.)
        rollbackAfterFailure(QStringLiteral("Rolling back a failed transaction failed: "));
        DbError e(QStringLiteral("A statement of the save failed, so the database undid the whole save."),
                  QStringLiteral("COMMIT"));
        e.transactionUndone = true;
        throw e;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            exec(m_db, QStringLiteral("COMMIT"));
            end();
            return;
        } catch (DbError& e) {
            // SQLite keeps the transaction (and its locks) when COMMIT fails; while only busy, and
            // within the lock timeout, the COMMIT is tried again.
            if (e.kind() == ErrorKind::Busy && st->engine == Engine::SQLite && sqliteInTransaction(m_db) &&
                waited.elapsed() < st->lockTimeoutMs) {
                QThread::msleep(20);
                continue;
            }
            rollbackAfterFailure(QStringLiteral("Rolling back after a failed COMMIT failed: "));
            e.transactionUndone = true;
            throw;
        }
    }
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    auto* st = detail::state(m_db);
    if (st->lost) {
        end(); // the server already ended the session and its transaction with it
        return;
    }
    if (st->engine == Engine::SQLite && !sqliteInTransaction(m_db)) {
        // SQLite ends the transaction itself on some failures (a full disk, an I/O error): there is
        // nothing left to undo, and a ROLLBACK would only put its own error in place of the cause.
        if (m_level > 0)
            st->failedDepth = m_level; // the outer transaction is gone: it cannot be committed
        end();
        return;
    }
    try {
        if (m_level == 0) {
            exec(m_db, QStringLiteral("ROLLBACK"));
        } else {
            exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level));
            exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
            // Undoing to this savepoint also undoes a failure inside it.
            if (st->failedDepth > m_level)
                st->failedDepth = 0;
        }
    } catch (const DbError& e) {
        logProblem(QStringLiteral("Rollback failed: ") + e.message());
        if (m_level > 0)
            st->failedDepth = m_level; // the outer transaction can no longer be committed
        end();
        throw;
    }
    end();
}

void Transaction::rollbackAfterFailure(const QString& what) noexcept
{
    try {
        rollback();
    } catch (const std::exception& e) {
        // rollback() logged the engine's text; say where it happened too.
        logProblem(what + QString::fromUtf8(e.what()));
    }
    if (m_open)
        end();
}

bool tolerate(const QSqlDatabase& db, const std::function<void()>& work, QString* error)
{
    if (Transaction::depth(db) == 0) {
        try {
            work();
            return true;
        } catch (const DbError& e) {
            if (e.kind() == ErrorKind::LostConnection)
                throw;
            if (error)
                *error = e.message();
            return false;
        }
    }
    Transaction sp(db);
    try {
        work();
        sp.commit();
        return true;
    } catch (const DbError& e) {
        if (e.kind() == ErrorKind::LostConnection)
            throw;
        if (error)
            *error = e.message();
        return false; // the savepoint rolls back on scope exit
    }
}

} // namespace db
