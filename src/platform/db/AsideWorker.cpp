// The aside worker's thread: opens its connection with the first piece (again after a piece that
// failed), runs the pieces in order and posts each answer back.
#include "platform/db/AsideWorker.h"

#include <algorithm>
#include <stdexcept>

namespace db {

AsideWorker::AsideWorker(const Connection& source, QObject* parent)
    : QObject(parent)
    , m_settings(source.settings())
    , m_commandSeconds(source.commandTimeout())
    , m_lockMs(source.lockTimeoutMs())
{
    m_thread = std::thread([this] { loop(); });
}

AsideWorker::~AsideWorker()
{
    std::deque<Piece> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_one();
    m_thread.join();
    // A thread waiting in runAndWait for a piece never begun is let go with a failure.
    for (const Piece& p : dropped) {
        {
            std::lock_guard lock(p.outcome->mutex);
            p.outcome->failure = std::make_exception_ptr(std::runtime_error("The read was stopped: its window closed."));
            p.outcome->done = true;
        }
        p.outcome->doneWake.notify_all();
    }
}

void AsideWorker::enqueue(Piece piece)
{
    m_outstanding.push_back(piece.outcome);
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(piece));
    }
    m_wake.notify_one();
}

void AsideWorker::runAndWait(const std::function<void(const QSqlDatabase&)>& work)
{
    // Not among the outstanding pieces (kept by the owner's thread only): nobody answers it but this
    // wait, and its posted delivery finds no receiver.
    auto outcome = std::make_shared<Outcome>();
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({[&work](const QSqlDatabase& d) { work(d); }, outcome});
    }
    m_wake.notify_one();
    std::unique_lock lock(outcome->mutex);
    outcome->doneWake.wait(lock, [&] { return outcome->done; });
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
}

void AsideWorker::waitFor(const QObject* receiver)
{
    handOver(receiver, std::nullopt);
}

bool AsideWorker::waitFor(const QObject* receiver, std::chrono::milliseconds within)
{
    return handOver(receiver, std::chrono::steady_clock::now() + within);
}

bool AsideWorker::handOver(const QObject* receiver, std::optional<std::chrono::steady_clock::time_point> until)
{
    std::vector<std::shared_ptr<Outcome>> mine;
    for (const auto& o : m_outstanding)
        if (o->receiver == receiver)
            mine.push_back(o);
    for (const auto& o : mine) {
        {
            std::unique_lock lock(o->mutex);
            const auto done = [&] { return o->done; };
            if (!until)
                o->doneWake.wait(lock, done);
            else if (!o->doneWake.wait_until(lock, *until, done))
                return false;
        }
        deliver(o);
    }
    return true;
}

void AsideWorker::deliver(const std::shared_ptr<Outcome>& outcome)
{
    if (outcome->answered)
        return; // handed over already by waitFor
    outcome->answered = true;
    m_outstanding.erase(std::remove(m_outstanding.begin(), m_outstanding.end(), outcome), m_outstanding.end());
    if (outcome->receiver)
        outcome->answer(outcome->failure);
}

void AsideWorker::loop()
{
    std::shared_ptr<Connection> conn;
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            piece = std::move(m_queue.front());
            m_queue.pop_front();
        }
        std::exception_ptr failure;
        try {
            if (!conn) {
                conn = Connection::open(m_settings);
                conn->setCommandTimeout(m_commandSeconds);
                conn->setLockTimeoutMs(m_lockMs);
            }
            piece.work(conn->database());
        } catch (...) {
            failure = std::current_exception();
            // The next piece starts on a connection opened afresh (this one may be lost).
            conn.reset();
        }
        const std::shared_ptr<Outcome> outcome = std::move(piece.outcome);
        {
            std::lock_guard lock(outcome->mutex);
            outcome->failure = failure;
            outcome->done = true;
        }
        outcome->doneWake.notify_all();
        // Answered on the owner's thread; dropped with the worker if it goes first.
        QMetaObject::invokeMethod(this, [this, outcome] { deliver(outcome); }, Qt::QueuedConnection);
    }
    conn.reset(); // closed on the thread that opened it
}

} // namespace db
