// Work done aside of the window thread: a thread of its own with a connection of its own, opened with
// the first piece of work and kept open (its page cache warm) until the worker goes. Each piece runs
// in the order it was given; its answer comes back through the event queue to the thread that made
// the worker, and is handed to the window that asked only while that window is still there. A window
// that asks again drops the older answer itself (see AsideAnswers), so nothing it shows goes back in
// time.
#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace db {

class AsideWorker : public QObject {
public:
    // A worker on the same database as `source`, with its statement and lock timeouts. The worker
    // keeps no hold on `source`.
    explicit AsideWorker(const Connection& source, QObject* parent = nullptr);
    // Waits for the piece under way (pieces not begun are dropped, their answers never come) and
    // closes the worker's connection on its own thread.
    ~AsideWorker() override;
    AsideWorker(const AsideWorker&) = delete;
    AsideWorker& operator=(const AsideWorker&) = delete;

    // Runs work(connection) aside; then, on this object's thread, answer(result, failure) if
    // `receiver` is still there. A failure (the connection not opened, the work's exception) comes as
    // the exception with an empty result.
    template <typename T>
    void run(QObject* receiver, std::function<T(const QSqlDatabase&)> work,
             std::function<void(T, std::exception_ptr)> answer)
    {
        auto result = std::make_shared<std::optional<T>>();
        auto outcome = std::make_shared<Outcome>();
        outcome->receiver = receiver;
        outcome->answer = [answer = std::move(answer), result](std::exception_ptr failure) {
            answer(*result ? std::move(**result) : T{}, failure);
        };
        enqueue({[work = std::move(work), result](const QSqlDatabase& d) { result->emplace(work(d)); },
                 std::move(outcome)});
    }

    // Blocks until every piece `receiver` gave has run, and hands their answers over now, in order,
    // instead of through the event queue: for a window that must act on what it asked for.
    void waitFor(const QObject* receiver);
    // The same, for at most `within`: the answers back by then are handed over now, in order; the
    // rest come through the event queue. True when every one was handed over.
    bool waitFor(const QObject* receiver, std::chrono::milliseconds within);

    // Runs work(connection) on the worker's thread and waits for it there, from any thread but the
    // worker's own (a thread that already waits on the window's behalf); what work throws is thrown
    // here. It takes its turn behind the pieces given before it.
    void runAndWait(const std::function<void(const QSqlDatabase&)>& work);

    // Pieces given and not answered yet.
    int pending() const { return int(m_outstanding.size()); }

private:
    // waitFor's work: until `until` when given, else until every answer is back.
    bool handOver(const QObject* receiver, std::optional<std::chrono::steady_clock::time_point> until);
    struct Outcome {
        std::mutex mutex;
        std::condition_variable doneWake;
        bool done = false;         // the work ran (under mutex)
        std::exception_ptr failure; // written before done
        // On the owner's thread only:
        QPointer<QObject> receiver;
        std::function<void(std::exception_ptr)> answer;
        bool answered = false;
    };
    struct Piece {
        std::function<void(const QSqlDatabase&)> work;
        std::shared_ptr<Outcome> outcome;
    };
    void enqueue(Piece piece);
    void loop();
    void deliver(const std::shared_ptr<Outcome>& outcome);

    ConnectionSettings m_settings;
    int m_commandSeconds = 0;
    int m_lockMs = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Piece> m_queue;
    bool m_stopping = false;
    std::vector<std::shared_ptr<Outcome>> m_outstanding; // on the owner's thread only
    std::thread m_thread;
};

// The answers a window waits for from its reads aside: each read asked takes a number, and only the
// answer of the latest one is shown; an older one that comes back later is dropped, and one that a
// later read superseded before it began need not run at all (stillWanted).
class AsideAnswers {
public:
    // The number of a read being asked for now.
    quint64 ask()
    {
        m_latest->store(++m_asked);
        return m_asked;
    }
    // Drops every answer still to come (the window read again on its own thread meanwhile).
    void dropPending()
    {
        m_answered = m_asked;
        m_latest->store(0);
    }
    // The answer of read `number` came back: true when it is the latest asked.
    bool take(quint64 number)
    {
        if (number != m_asked || m_answered == m_asked)
            return false;
        m_answered = number;
        return true;
    }
    // A read is under way whose answer will be shown.
    bool waiting() const { return m_answered != m_asked; }
    // Whether read `number` is still the one whose answer will be shown, asked from any thread (the
    // worker's, before it begins the read); it stays valid after the window has gone (false then).
    std::function<bool()> stillWanted(quint64 number) const
    {
        return [latest = std::weak_ptr<const std::atomic<quint64>>(m_latest), number] {
            const auto l = latest.lock();
            return l && l->load() == number;
        };
    }

private:
    quint64 m_asked = 0;
    quint64 m_answered = 0;
    // The read whose answer will be shown (0: none), for the worker's thread.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace db
