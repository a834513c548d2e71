#include "platform/report/qt/ProgressDialogWatch.h"

#include "platform/ui/Boxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace report {

namespace {

qint64 progressSteadyMilliseconds()
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

} // namespace

ProgressDialogWatch::ProgressDialogWatch(const QString& caption, MillisecondClock clock, QWidget* parent)
    : m_caption(caption), m_clock(clock ? std::move(clock) : MillisecondClock(progressSteadyMilliseconds)),
      m_parent(parent ? parent : QApplication::activeWindow())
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
    if (m_cancelled)
        return false;
    const qint64 now = m_clock();
    if (!m_dialog) {
        if (now - m_start < kShowAfterMs)
            return true;
        auto* d = new QProgressDialog(m_caption, QStringLiteral("Cancel"), 0, 0, m_parent);
        d->setObjectName(QStringLiteral("ReportProgress"));
        d->setWindowTitle(ui::programTitle());
        d->setWindowModality(Qt::ApplicationModal);
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setMinimumDuration(0);
        d->setValue(0);
        d->show();
        m_dialog = d;
        QCoreApplication::processEvents();
        m_lastEvents = now;
    } else if (now - m_lastEvents >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        m_lastEvents = now;
    }
    if (m_dialog && m_dialog->wasCanceled()) {
        m_cancelled = true;
        return false;
    }
    return true;
}

ProgressFactory progressDialogFactory(MillisecondClock clock)
{
    return [clock](const QString& caption) -> std::unique_ptr<ProgressWatch> {
        return std::make_unique<ProgressDialogWatch>(caption, clock);
    };
}

} // namespace report
