#include "platform/db/Transaction.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

namespace db {

static QHash<QString, int>& depths()
{
    static QHash<QString, int> d;
    return d;
}

int Transaction::depth(const QSqlDatabase& db)
{
    return depths().value(db.connectionName(), 0);
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    m_level = depth(db);
    if (m_level == 0) {
        // SQLite: take the write lock at once, so two writers queue on the busy timeout instead
        // of failing when both started by reading.
        exec(m_db, engineOf(m_db) == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                     : QStringLiteral("BEGIN"));
    } else {
        exec(m_db, QStringLiteral("SAVEPOINT qv_sp%1").arg(m_level));
    }
    depths()[db.connectionName()] = m_level + 1;
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("The transaction is no longer open."));
    m_open = false;
    depths()[m_db.connectionName()] = m_level;
    if (m_level == 0)
        exec(m_db, QStringLiteral("COMMIT"));
    else
        exec(m_db, QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(m_level));
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    depths()[m_db.connectionName()] = m_level;
    if (m_level == 0) {
        exec(m_db, QStringLiteral("ROLLBACK"));
    } else {
        exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT qv_sp%1").arg(m_level));
        exec(m_db, QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(m_level));
    }
}

bool tolerate(const QSqlDatabase& db, const std::function<void()>& work, QString* error)
{
    if (Transaction::depth(db) == 0) {
        try {
            work();
            return true;
        } catch (const DbError& e) {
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
        if (error)
            *error = e.message();
        return false;   // the savepoint rolls back on scope exit
    }
}

} // namespace db
