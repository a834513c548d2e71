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

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <vector>

namespace benchsupport {

inline double clockNowMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Turn {
    double startMs = 0; // since the recording began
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

} // namespace benchsupport
