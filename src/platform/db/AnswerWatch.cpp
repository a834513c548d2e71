#include "platform/db/AnswerWatch.h"

#include "platform/db/ConnectionState.h"
#include "platform/db/Database.h"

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
    std::chrono::steady_clock::time_point deadline; // the cancel's, then the giving up's
    std::chrono::milliseconds grace{0};
    std::shared_ptr<pg_cancel> cancel; // the server's key to cancel the statement (null: none)
    // Guarded by the watcher's mutex:
    bool cancelSent = false; // the cancel is on its way (or was sent)
    bool cancelDone = false; // the server has taken the cancel, or could not be reached for it
    bool fired = false;      // the socket was shut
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

    // Takes the statement off the watch. A cancel on its way is waited for (for the grace at most),
    // so that it reaches the server before the connection's next statement does, which it would
    // cancel instead: the server drops a cancel that comes while the session waits for a statement.
    void remove(const std::shared_ptr<WatchedStatement>& e)
    {
        std::unique_lock lock(m_mutex);
        m_entries.remove(e);
        if (e->cancelSent && !e->fired)
            m_cancelled.wait_for(lock, e->grace, [&e] { return e->cancelDone; });
    }

    bool fired(const std::shared_ptr<WatchedStatement>& e)
    {
        std::lock_guard lock(m_mutex);
        return e->fired;
    }

    bool cancelled(const std::shared_ptr<WatchedStatement>& e)
    {
        std::lock_guard lock(m_mutex);
        return e->cancelSent && !e->fired;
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
                if (e->deadline <= now && !e->cancelSent && e->cancel) {
                    // First the server is asked to end the statement; it has the grace to answer.
                    e->cancelSent = true;
                    e->deadline = now + e->grace;
                    sendCancel(e);
                }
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

    // The cancel goes on a connection of its own to the server, which a cut link would keep waiting
    // for the system's connect timeout: it is sent from a thread of its own, and this one goes on
    // watching (and gives the statement up at its deadline, answer or not).
    void sendCancel(const std::shared_ptr<WatchedStatement>& e)
    {
        std::thread([this, e] {
            char error[256];
            PQcancel(e->cancel.get(), error, int(sizeof error));
            {
                std::lock_guard lock(m_mutex);
                e->cancelDone = true;
            }
            m_cancelled.notify_all();
        }).detach();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_cancelled;
    std::list<std::shared_ptr<WatchedStatement>> m_entries;
    // When the thread looks next (long past before it starts: it looks at once when it does).
    std::chrono::steady_clock::time_point m_nextLook = std::chrono::steady_clock::time_point::min();
    std::thread m_thread;
};

// The session's cancel key, made once per session (a new session has a new key).
std::shared_ptr<pg_cancel> cancelKey(PGconn* conn, ConnectionState* st)
{
    const int pid = PQbackendPID(conn);
    if (!st->cancelKey || st->cancelKeyPid != pid) {
        st->cancelKey = std::shared_ptr<pg_cancel>(PQgetCancel(conn), [](pg_cancel* c) {
            if (c)
                PQfreeCancel(c);
        });
        st->cancelKeyPid = pid;
    }
    return st->cancelKey;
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
    PGconn* conn = postgresConnection(db);
    const int socket = conn ? PQsocket(conn) : -1;
    if (socket < 0)
        return;
    m_entry = std::make_shared<WatchedStatement>();
    m_entry->socket = socket;
    m_entry->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerLimitMs(st));
    m_entry->grace = std::chrono::milliseconds(st->answerGraceMs);
    m_entry->cancel = cancelKey(conn, st);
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

bool statementCancelled(const ConnectionState* st)
{
    return st->watch && Watcher::instance().cancelled(st->watch);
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
