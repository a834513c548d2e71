#pragma once
// The progress dialog of a report preparation: a watch (report/Progress.h) that shows nothing for a
// preparation that ends within a tenth of a second, and after that a busy progress dialog with a
// Cancel button over the window, so that no report leaves the window without a repaint for longer. While the dialog is up the watch lets the window handle its events between
// rows (at most every 50 ms, so a fast source is not slowed down); once Cancel was pressed check()
// answers false and the preparation ends. The dialog is modal: the clerk cannot start another report
// from the window meanwhile. The clock is given (milliseconds that only go forward), so tests move it
// instead of waiting.

#include "platform/report/Progress.h"

#include <QPointer>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

namespace report {

using MillisecondClock = std::function<qint64()>;

class ProgressDialogWatch : public ProgressWatch {
public:
    static constexpr qint64 kShowAfterMs = 100;
    static constexpr qint64 kEventsEveryMs = 50;

    // clock: the steady clock when empty; opener: the window the dialog stands over (the active one
    // when none is given). The dialog is not the opener's: it stays up when the opener goes meanwhile
    // (ui::standOver).
    explicit ProgressDialogWatch(const QString& caption, MillisecondClock clock = {}, QWidget* opener = nullptr);
    ~ProgressDialogWatch() override;
    ProgressDialogWatch(const ProgressDialogWatch&) = delete;
    ProgressDialogWatch& operator=(const ProgressDialogWatch&) = delete;

    bool check() override;
    // The program's preparations run beside the GUI thread: work runs on a thread of its own while the
    // GUI thread waits in a loop of its own that looks at the watch every few milliseconds (the dialog
    // shows after a tenth of a second; its Cancel makes the work's check answer false at its next
    // row). Until the dialog shows, the clerk's mouse, keys and window closing are held back, as the
    // held window did before; once it shows it is modal.
    bool runsAside() const override { return true; }
    void runAside(const std::function<void(const ProgressCheck&)>& work) override;
    // The dialog once it is shown, else nullptr.
    QProgressDialog* dialog() const;

private:
    QString m_caption;
    MillisecondClock m_clock;
    QPointer<QWidget> m_opener;
    qint64 m_start = 0;
    qint64 m_lastEvents = 0;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

// The factory the program installs (setProgressFactory): a dialog watch on the given clock (the
// steady clock when empty).
ProgressFactory progressDialogFactory(MillisecondClock clock = {});

} // namespace report
