#pragma once
// The program's progress dialog installed for a report dialog's test, with a look at where the report's
// rows are read: every statement on Patient_Data.tbPatient is counted by the thread that sends it, and
// the first one sent beside the window's thread waits until the progress dialog is on screen and the
// clerk has done what the test asks (waited, clicked Cancel, or closed the dialog). The dialog can only
// come up while the window's thread runs its loop, so a read held on that thread never gets the dialog.
// The dialog's clock moves 20 ms at each look once the first read has begun, so it cannot come and go
// before there is a read to hold; the read goes on from the event queue once the look in which the
// clerk acted has ended, so the watch has taken what he did. Nothing waits for a timer's period beyond
// the watch's own looks.

#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/qt/ProgressDialogWatch.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

namespace testsupport {

class ReadAsideWatch {
public:
    enum class Clerk { Waits, Cancels, ClosesTheDialog };

    explicit ReadAsideWatch(Clerk clerk) : m_gui(QThread::currentThread())
    {
        db::setStatementObserver([this](const QSqlDatabase&, const QString& sql, const QVariantList&) {
            if (!sql.contains(QStringLiteral("Patient_Data.tbPatient")))
                return;
            if (QThread::currentThread() == m_gui) {
                ++readsOnTheWindowsThread;
                return;
            }
            if (readsAside++ == 0)
                waitedForTheDialog = m_dialogUp.tryAcquire(1, 20000);
        });
        report::setProgressFactory(report::progressDialogFactory([this, clerk] {
            if (readsAside > 0)
                m_now += 20;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(top);
                if (m_acted || !dialog || !dialog->isVisible())
                    continue;
                m_acted = true;
                if (clerk == Clerk::Cancels)
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                else if (clerk == Clerk::ClosesTheDialog)
                    dialog->close();
                QTimer::singleShot(0, [this] { m_dialogUp.release(); });
            }
            return m_now;
        }));
    }
    ~ReadAsideWatch()
    {
        db::setStatementObserver({});
        report::setProgressFactory({});
    }
    ReadAsideWatch(const ReadAsideWatch&) = delete;
    ReadAsideWatch& operator=(const ReadAsideWatch&) = delete;

    static bool progressDialogShown()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(top) && top->isVisible())
                return true;
        return false;
    }

    std::atomic<int> readsOnTheWindowsThread{0};
    std::atomic<int> readsAside{0};
    std::atomic<bool> waitedForTheDialog{false};

private:
    QThread* m_gui;
    QSemaphore m_dialogUp;
    qint64 m_now = 0;
    bool m_acted = false;
};

// Every line a prepared report shows (header, headings, table lines with their kind, the group tree),
// to compare a report read beside the window with the same report read on the window's thread.
inline QStringList everyLine(const report::Document& doc)
{
    QStringList out = doc.headerLines;
    for (const report::Block& b : doc.blocks) {
        out << b.heading;
        for (const report::TableLine& l : b.lines)
            out << QString::number(int(l.kind)) + u'|' + l.text + u'|' + l.cells.join(u'|');
    }
    for (const report::TreeNode& t : doc.tree)
        out << QStringLiteral("tree ") + t.label;
    return out;
}

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::ReadAsideWatch::Clerk)
