#pragma once
// A client-side limit on how long a PostgreSQL statement may go unanswered. The server ends a
// statement itself at its lock and statement timeouts, but a server that stops answering (a frozen
// backend, a link cut without a word) ends nothing: libpq would wait on the socket for ever. While a
// statement runs, a watch stands over its socket. When the server has been silent past the limit, the
// server is first asked to cancel the statement: one that is there cancels it at once, and the
// statement fails as a wait that ran out (inside a save, where the limit is the lock timeout, a lock
// wait that stood in line behind other workstations' waits: each wait for a lock has the lock timeout
// to itself, so the second in line may wait twice as long). When no answer comes within the grace
// after that either, the socket is shut, the statement fails at once and the connection counts as lost
// (it is opened again before the next statement).

#include <QSqlDatabase>
#include <memory>

namespace db::detail {

class ConnectionState;
struct WatchedStatement;

class AnswerWatch {
public:
    // Watches the statement about to run on db (PostgreSQL only; nothing on SQLite).
    AnswerWatch(const QSqlDatabase& db, ConnectionState* st);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

private:
    std::shared_ptr<WatchedStatement> m_entry;
    ConnectionState* m_state;
};

// True while a failing statement is unwinding whose answer did not come in time.
bool statementUnanswered(const ConnectionState* st);
// True while a failing statement is unwinding that the watch asked the server to cancel, and whose
// answer then came.
bool statementCancelled(const ConnectionState* st);

// How long a statement on this connection may go unanswered before the server is asked to cancel it,
// in milliseconds: inside a save the lock timeout (the longest a save's statement waits by design),
// outside one the command timeout, each with a grace for the answer to travel. The statement is given
// up the grace after that.
int answerLimitMs(const ConnectionState* st);

// The libpq connection options of a workstation's connection: a connect timeout, TCP keepalives and
// a user timeout on the socket, so a cut link or a silent server is noticed within about the lock
// timeout instead of the operating system's minutes.
QString postgresConnectOptions(int lockTimeoutSeconds);

} // namespace db::detail
