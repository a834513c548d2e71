/*
 * Runs a long piece of work on a second thread while the GUI thread waits in a local event loop
 * and polls the watch through check(). check() puts the dialog up once the delay since
 * construction has passed, pumps events at a limited rate and turns a pressed Cancel into a
 * lasting false. runAside() carries that answer to the worker in one atomic flag, and carries an
 * exception of the work back to the GUI thread.
 */
#include "platform/report/qt/ProgressDialogWatch.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/ClerkActions.h"
#include "platform/ui/qt/WindowOwner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

namespace report {

namespace {

qint64 progressSteadyMilliseconds()
{
    // Starts at the first call, so only differences between two readings mean anything.
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

// Holds back what the clerk does with the mouse and keyboard, and closing a window, until the
// progress dialog is up (the dialog is modal from then on).
class InputHold : public QObject {
public:
    explicit InputHold(const ProgressDialogWatch& watch) : m_watch(watch) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (m_watch.dialog() || !ui::isClerksAction(e->type()))
            return false;
        // Events the program sends itself pass. Qt makes Shortcut events itself and they are not
        // spontaneous, so they are named here.
        return e->spontaneous() || e->type() == QEvent::Shortcut;
    }

private:
    const ProgressDialogWatch& m_watch;
};

// How often the waiting GUI thread looks at the watch.
constexpr int kLookEveryMs = 10;

} // namespace

ProgressDialogWatch::ProgressDialogWatch(const QString& caption, MillisecondClock clock, QWidget* opener)
    : m_caption(caption), m_clock(clock ? std::move(clock) : MillisecondClock(progressSteadyMilliseconds)),
      m_opener(opener ? opener : QApplication::activeWindow())
{
    m_start = m_clock();
    m_lastEvents = m_start;
}

ProgressDialogWatch::~ProgressDialogWatch()
{
    delete m_dialog.data();
}

QProgressDialog* ProgressDialogWatch::dialog() const
{
    return m_dialog.data();
}

bool ProgressDialogWatch::check()
{
    // A cancel is final: later calls answer false without looking at the clock or the dialog.
    if (m_cancelled)
        return false;
    const qint64 now = m_clock();
    if (!m_dialog) {
        if (now - m_start < kShowAfterMs)
            return true;
        auto* d = new QProgressDialog(m_caption, QStringLiteral("Cancel"), 0, 0, ui::lastingOwner());
        d->setObjectName(QStringLiteral("ReportProgress"));
        d->setWindowTitle(ui::programTitle());
        d->setWindowModality(Qt::ApplicationModal);
        d->setAutoClose(false);
        // The range is 0 to 0, so the value 0 set below is also the maximum, and auto reset would
        // reset the dialog at once.
        d->setAutoReset(false);
        d->setMinimumDuration(0);
        d->setValue(0);
        ui::standOver(d, m_opener);
        d->show();
        // Set before events run, because InputHold lets the clerk's input through only once
        // dialog() answers.
        m_dialog = d;
        QCoreApplication::processEvents();
        m_lastEvents = now;
    } else if (now - m_lastEvents >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        m_lastEvents = now;
    }
    // Handling events may have destroyed the dialog, hence the second test of the pointer.
    if (m_dialog && m_dialog->wasCanceled()) {
        m_cancelled = true;
        return false;
    }
    return true;
}

void ProgressDialogWatch::runAside(const std::function<void(const ProgressCheck&)>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        ProgressWatch::runAside(work);
        return;
    }
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
    QEventLoop loop;
    InputHold hold(*this);
    app->installEventFilter(&hold);
    QTimer look;
    look.setInterval(kLookEveryMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [this, &cancelled] {
        if (!cancelled && !check())
            cancelled = true;
    });
    look.start();
    std::thread worker([&] {
        try {
            work([&cancelled] { return !cancelled.load(); });
        } catch (...) {
            // An exception leaving a std::thread's function would end the program.
            failure = std::current_exception();
        }
        // Queued, so a worker that ends before exec() starts still stops the loop; a direct quit()
        // would be lost then.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The worker uses this function's locals, and failure may be read only after the join.
    worker.join();
    look.stop();
    app->removeEventFilter(&hold);
    if (failure)
        std::rethrow_exception(failure);
}

ProgressFactory progressDialogFactory(MillisecondClock clock)
{
    return [clock](const QString& caption) -> std::unique_ptr<ProgressWatch> {
        return std::make_unique<ProgressDialogWatch>(caption, clock);
    };
}

} // namespace report
