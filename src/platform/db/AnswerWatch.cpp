#include "platform/db/AnswerWatch.h"

#include "platform/db/ConnectionState.h"

#include <QSqlDriver>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <libpq-fe.h>
#include <list>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace db::detail {

struct WatchedStatement {
    int socket = -1;
    std::chrono::steady_clock::time_point deadline;
    bool fired = false; // guarded by the watcher's mutex
};

namespace {

// One thread for the process watches every running statement; it sleeps until the nearest deadline.
class Watcher {
public:
    static Watcher& instance()
    {
        // Never destroyed: the thread may still wait when the process ends.
        static Watcher* w = new Watcher;
        return *w;
    }

    void add(const std::shared_ptr<WatchedStatement>& e)
    {
        bool sooner = false;
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            m_entries.push_back(e);
            // Most statements end long before the thread next looks: it is woken only when this one's
            // deadline comes before that, so a busy connection costs it no wake-ups.
            sooner = e->deadline < m_nextLook;
        }
        if (sooner)
            m_wake.notify_one();
    }

    // Takes the statement off the watch; true when its deadline had passed and its socket was shut.
    bool remove(const std::shared_ptr<WatchedStatement>& e)
    {
        std::lock_guard lock(m_mutex);
        m_entries.remove(e);
        return e->fired;
    }

    bool fired(const std::shared_ptr<WatchedStatement>& e)
    {
        std::lock_guard lock(m_mutex);
        return e->fired;
    }

private:
    Watcher() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            auto next = std::chrono::steady_clock::time_point::max();
            for (const auto& e : m_entries) {
                if (e->fired)
                    continue;
                if (e->deadline <= now) {
                    // The socket is still open: the statement is taken off the watch under this mutex
                    // before its connection can close it.
                    ::shutdown(e->socket, SHUT_RDWR);
                    e->fired = true;
                } else {
                    next = std::min(next, e->deadline);
                }
            }
            // With nothing to watch it looks again after a while anyway, which keeps the statements of
            // the meantime from having to wake it.
            if (next == std::chrono::steady_clock::time_point::max())
                next = now + std::chrono::seconds(1);
            m_nextLook = next;
            m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<std::shared_ptr<WatchedStatement>> m_entries;
    // When the thread looks next (long past before it starts: it looks at once when it does).
    std::chrono::steady_clock::time_point m_nextLook = std::chrono::steady_clock::time_point::min();
    std::thread m_thread;
};

int socketOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return -1;
    PGconn* conn = *static_cast<PGconn* const*>(h.data());
    return conn ? PQsocket(conn) : -1;
}

} // namespace

int answerLimitMs(const ConnectionState* st)
{
    const int limit =
        st->depth > 0 || st->saving > 0 ? std::min(st->lockTimeoutMs, st->commandTimeoutS * 1000) : st->commandTimeoutS * 1000;
    return limit + st->answerGraceMs;
}

AnswerWatch::AnswerWatch(const QSqlDatabase& db, ConnectionState* st) : m_state(st)
{
    if (st->engine != Engine::PostgreSQL)
        return;
    const int socket = socketOf(db);
    if (socket < 0)
        return;
    m_entry = std::make_shared<WatchedStatement>();
    m_entry->socket = socket;
    m_entry->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerLimitMs(st));
    st->watch = m_entry;
    Watcher::instance().add(m_entry);
}

AnswerWatch::~AnswerWatch()
{
    if (!m_entry)
        return;
    Watcher::instance().remove(m_entry);
    if (m_state->watch == m_entry)
        m_state->watch.reset();
}

bool statementUnanswered(const ConnectionState* st)
{
    return st->watch && Watcher::instance().fired(st->watch);
}

QString postgresConnectOptions(int lockTimeoutSeconds)
{
    const int limit = std::max(2, lockTimeoutSeconds);
    // Keepalives find a cut link while the connection is idle; the user timeout ends a send the
    // server does not acknowledge. Both within about the lock timeout.
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                          "keepalives_count=3;tcp_user_timeout=%4")
        .arg(limit)
        .arg(std::max(1, limit / 2))
        .arg(std::max(1, limit / 6))
        .arg((limit + 5) * 1000);
}

} // namespace db::detail
