#pragma once
// The GUI thread's turns: each message the application hands out from its loop (a timer, a queued
// call, a paint, a key) and everything done for it before the loop goes on, the time on the clock and
// the thread's CPU time. A bench program makes a TimedApplication in place of QApplication and reads
// the turns it cares about against the window's 100 ms.
//
// A turn that runs a nested loop (a modal dialog, a progress dialog's processEvents) is one long turn
// although the window stays live inside it; for such a walk a bench reads the holds instead: the
// stretches the GUI thread spent between two moments it was in a loop (a message handed out at any
// depth, or a turn ended), so a nested loop that runs often holds nothing and a long read before it
// holds its whole time.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace benchsupport {

inline double clockNowMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Turn {
    double startMs = 0; // since the recording began (DispatcherTurns: on CLOCK_MONOTONIC)
    double wallMs = 0;
    double cpuMs = 0; // the GUI thread's own CPU time
    int type = 0;     // the message's QEvent::Type
};

class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Keeps the turns of minMs or more from now on.
    void record(double minMs = 1.0)
    {
        m_turns.clear();
        m_min = minMs;
        m_origin = clockNowMs(CLOCK_MONOTONIC);
        m_longestHold = 0;
        m_holds.clear();
        m_recording = true;
    }
    // The longest hold since record() (see above), and each hold of at least minMs with when it began.
    double longestHoldMs() const { return m_longestHold; }
    const std::vector<Turn>& holds() const { return m_holds; }
    // Runs the loop for ms on the clock and answers the turns kept since record().
    const std::vector<Turn>& runFor(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return m_turns;
    }
    const std::vector<Turn>& turns() const { return m_turns; }
    double longestMs() const
    {
        double l = 0;
        for (const Turn& t : m_turns)
            l = std::max(l, t.wallMs);
        return l;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_recording || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const int type = int(event->type());
        const double wall = clockNowMs(CLOCK_MONOTONIC), cpu = clockNowMs(CLOCK_THREAD_CPUTIME_ID);
        if (m_depth > 0)
            hold(wall, type); // a nested loop handed this one out: the stretch before it ends here
        m_lastContact = wall;
        ++m_depth;
        const bool done = QApplication::notify(receiver, event);
        --m_depth;
        const double end = clockNowMs(CLOCK_MONOTONIC);
        hold(end, type);
        m_lastContact = end;
        if (m_depth > 0)
            return done;
        const double took = end - wall;
        if (took >= m_min)
            m_turns.push_back({wall - m_origin, took, clockNowMs(CLOCK_THREAD_CPUTIME_ID) - cpu, type});
        return done;
    }

private:
    void hold(double now, int type)
    {
        const double ms = now - m_lastContact;
        m_longestHold = std::max(m_longestHold, ms);
        if (ms >= m_min)
            m_holds.push_back({m_lastContact - m_origin, ms, 0, type});
    }

    bool m_recording = false;
    double m_lastContact = 0;
    double m_longestHold = 0;
    std::vector<Turn> m_holds;
    int m_depth = 0;
    double m_min = 1.0;
    double m_origin = 0;
    std::vector<Turn> m_turns;
};

// The GUI thread's blocks as a clerk meets them: a thread of its own posts a call to the GUI thread
// every periodMs and notes when it is delivered. A call waits as long as the GUI thread is away from
// its loop, whatever loop that is (a dialog's, a nested wait's) and whatever the thread does meanwhile
// (its own synchronous events included), so the longest delay of a stretch is its longest block, to
// within the period. Times are CLOCK_MONOTONIC milliseconds (clockNowMs).
class DeliveryProbe : public QObject {
public:
    explicit DeliveryProbe(int periodMs = 2)
    {
        m_thread = std::thread([this, periodMs] {
            while (!m_stop.load()) {
                const double posted = clockNowMs(CLOCK_MONOTONIC);
                QMetaObject::invokeMethod(
                    this,
                    [this, posted] {
                        const std::lock_guard<std::mutex> hold(m_lock);
                        m_delays.push_back({posted, clockNowMs(CLOCK_MONOTONIC)});
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
            }
        });
    }
    ~DeliveryProbe() override
    {
        m_stop = true;
        m_thread.join();
    }
    struct Delay {
        double postedMs;
        double deliveredMs;
    };
    // The longest wait of a call posted from fromMs on and delivered by untilMs, and such waits of at
    // least minMs (a call posted before fromMs waited for what came before too).
    double longestDelayMs(double fromMs, double untilMs) const
    {
        double l = 0;
        for (const Delay& d : delays(fromMs, untilMs, 0))
            l = std::max(l, d.deliveredMs - d.postedMs);
        return l;
    }
    std::vector<Delay> delays(double fromMs, double untilMs, double minMs) const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        std::vector<Delay> kept;
        for (const Delay& d : m_delays)
            if (d.postedMs >= fromMs && d.deliveredMs <= untilMs && d.deliveredMs - d.postedMs >= minMs)
                kept.push_back(d);
        return kept;
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<Delay> m_delays;
};

// The GUI thread's turns as its event dispatcher tells them. The thread is in its loop (any loop: the
// application's, a dialog's, a nested wait's, a processEvents call) each time the dispatcher starts
// handing out messages (awake) and each time it is about to wait (aboutToBlock); a turn is the stretch
// between two such moments, the waits left out (a wait ends where the first message after it is handed
// out: the dispatcher does not say awake for every source that ends it, the window system's among
// them), with its time on the clock and the GUI thread's own CPU time (CLOCK_THREAD_CPUTIME_ID, read on
// the thread at each moment). Made on the GUI thread, after the application.
class DispatcherTurns : public QObject {
public:
    DispatcherTurns()
    {
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        connect(d, &QAbstractEventDispatcher::awake, this, [this] { contact(false); }, Qt::DirectConnection);
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { contact(true); }, Qt::DirectConnection);
        QCoreApplication::instance()->installEventFilter(this);
    }
    // The turns overlapping fromMs..untilMs (CLOCK_MONOTONIC milliseconds): the one under way at fromMs
    // and the one under way at untilMs included, once they have ended.
    std::vector<Turn> turns(double fromMs, double untilMs) const
    {
        std::vector<Turn> kept;
        for (const Turn& t : m_turns)
            if (t.startMs + t.wallMs > fromMs && t.startMs < untilMs)
                kept.push_back(t);
        return kept;
    }
    // Whether the thread has been in its loop after atMs (the turn under way then has ended).
    bool contactAfter(double atMs) const { return m_started && m_lastMs > atMs; }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (m_waiting && QThread::currentThread() == thread()) { // the wait is over: a message is handed out
            m_lastMs = clockNowMs(CLOCK_MONOTONIC);
            m_lastCpuMs = clockNowMs(CLOCK_THREAD_CPUTIME_ID);
            m_waiting = false;
        }
        return false;
    }

private:
    void contact(bool aboutToWait)
    {
        const double wall = clockNowMs(CLOCK_MONOTONIC), cpu = clockNowMs(CLOCK_THREAD_CPUTIME_ID);
        if (m_started && !m_waiting)
            m_turns.push_back({m_lastMs, wall - m_lastMs, cpu - m_lastCpuMs, 0});
        m_lastMs = wall;
        m_lastCpuMs = cpu;
        m_waiting = aboutToWait;
        m_started = true;
    }

    std::vector<Turn> m_turns;
    double m_lastMs = 0, m_lastCpuMs = 0;
    bool m_waiting = false, m_started = false;
};

// A window painted on the screen: its first paint while shown (not a drawing off screen, as a window
// built ahead gets) and the turn of that paint over, in which Qt hands the painted backing store to the
// platform (the offscreen platform keeps it in memory; xcb puts it to the X server). The moment is taken
// by a call queued at the paint, which runs on the next turn after it. -1 until then.
class PaintedWatch : public QObject {
public:
    explicit PaintedWatch(QWidget* window, std::function<double()> clock)
        : QObject(window)
        , m_clock(std::move(clock))
    {
        window->installEventFilter(this);
    }
    double paintedAt = -1; // the first paint shown
    double flushedAt = -1; // the turn after it: the window on the screen

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(parent());
        if (event->type() == QEvent::Paint && watched == window && paintedAt < 0 && window->isVisible()) {
            paintedAt = m_clock();
            QMetaObject::invokeMethod(this, [this] { flushedAt = m_clock(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<double()> m_clock;
};

} // namespace benchsupport
