/*
 * Asks the database whether work waits in four request tables and turns the answers into blinking
 * buttons. PollBoard's timers call check(), which hands a job to PollRunner; its thread takes jobs
 * from a queue, runs the poll's one-row query through HasWork() and posts the result back to the
 * runner's own thread, where answered() starts or stops the blinking. The queue, the stop flag and
 * the receiver pointer are shared between the two threads under one mutex, while the board's state
 * stays on the window's side and needs no lock. After stop() no timer starts again, as nothing
 * resets its flag.
 */
#include "mainwindow/rules/Polls.h"

#include "platform/db/Dialect.h"
#include "platform/ui/DatabaseErrors.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <deque>

namespace polls {

const PollInfo& info(Poll poll)
{
    // The enum value is the row index, so the rows must stand in the order of Poll's values.
    static const PollInfo infos[kPollCount] = {
        {"tmrCheckCommunication", "tmrCommunicationPic", 888, 9, "tmrCheckCommunication_Timer"},
        {"tmrNicuRevisions", "TmrImageNicuComm", 1500, 10, "tmrNicuRevisions_Timer"},
        {"timerDischargeNotice", "timerDischargeStatus", 1500, 12, "timerDischargeNotice_Timer"},
        {"tmrRoomTransfer", "tmrImgRoomTransfer", 1500, 13, "tmrRoomTransfer_Timer"}};
    return infos[static_cast<int>(poll)];
}

// ---------------------------------------------------------------- the queries

Statement PollStatement(Poll poll, const QDate& today)
{
    // LIMIT is written the same on both engines; each WHERE is served by the index named beside it.
    switch (poll) {
    case Poll::Communication: // ix_tbEr_Admitting_Communication_Status
        return {QStringLiteral("SELECT 1 FROM Patient_Data.tbEr_Admitting_Communication "
                               "WHERE (RecordStatus = '' OR RecordStatus IS NULL) LIMIT 1"),
                {}};
    case Poll::NicuRevisions: // ix_tbNewBornRegistration_Status
        return {QStringLiteral("SELECT 1 FROM Station.tbNewBornRegistration WHERE Status = 'X' LIMIT 1"), {}};
    case Poll::DischargeNotice: // ix_tbNurseDischargeNotice_NoticeDate (NoticeDate, BilledDate, PaidDate)
        // With today 5 March, a notice dated the 5th counts once it has a billed or a paid date;
        // one dated the 4th does not, even if billed.
        return {QStringLiteral("SELECT 1 FROM Station.tbNurseDischargeNotice WHERE NoticeDate >= ? "
                               "AND (BilledDate IS NOT NULL OR PaidDate IS NOT NULL) LIMIT 1"),
                {db::toDb(today)}};
    case Poll::RoomTransfer: // ix_tbRoomTransferRequest_Status
        return {QStringLiteral("SELECT 1 FROM Station.tbRoomTransferRequest WHERE RecordStatus = 'P' LIMIT 1"), {}};
    }
    return {};
}

namespace {
bool anyRow(const QSqlDatabase& db, const Statement& s)
{
    QSqlQuery q = db::exec(db, s.sql, s.params);
    return q.next();
}
} // namespace

bool PendingHandOverRequests(const QSqlDatabase& db)
{
    return anyRow(db, PollStatement(Poll::Communication));
}

bool PendingNewbornRegistrations(const QSqlDatabase& db)
{
    return anyRow(db, PollStatement(Poll::NicuRevisions));
}

bool BilledDischargeNotices(const QSqlDatabase& db, const QDate& today)
{
    return anyRow(db, PollStatement(Poll::DischargeNotice, today));
}

bool PendingRoomTransferRequests(const QSqlDatabase& db)
{
    return anyRow(db, PollStatement(Poll::RoomTransfer));
}

bool HasWork(const QSqlDatabase& db, Poll poll)
{
    switch (poll) {
    case Poll::Communication: return PendingHandOverRequests(db);
    case Poll::NicuRevisions: return PendingNewbornRegistrations(db);
    // The day is read anew for each check, so the query moves on at the server's midnight whatever
    // the workstation's clock says.
    case Poll::DischargeNotice: return BilledDischargeNotices(db, db::serverNow(db).date());
    case Poll::RoomTransfer: return PendingRoomTransferRequests(db);
    }
    return false;
}

// ---------------------------------------------------------------- the runner

// One check waiting for the runner's thread.
struct PollJob {
    Poll poll;
    db::ConnectionSettings settings;
};

namespace {

bool sameDatabase(const db::ConnectionSettings& a, const db::ConnectionSettings& b)
{
    // Every setting used to connect counts, user and password included, so a login under another
    // name does not go on over the previous user's connection.
    return a.engine == b.engine && a.folder == b.folder && a.host == b.host && a.port == b.port && a.name == b.name &&
           a.user == b.user && a.password == b.password;
}

} // namespace

// Held by both the runner and the thread's lambda through a shared_ptr, so it outlives the runner
// when the thread is still busy at destruction.
struct PollRunner::Shared {
    QMutex mutex;
    QWaitCondition wake;
    std::deque<PollJob> jobs;
    bool stop = false;
    PollRunner* receiver = nullptr; // cleared (under the mutex) when the runner goes

    void run()
    {
        // Opened, used and closed inside run(), because a Qt SQL connection may be used only on
        // the thread that created it.
        std::shared_ptr<db::Connection> conn;
        db::ConnectionSettings connected;
        for (;;) {
            PollJob job;
            {
                QMutexLocker lock(&mutex);
                // The condition is tested again after each wake-up, since a wait can return
                // without a job; wait() releases the mutex meanwhile, so check() can add one.
                while (!stop && jobs.empty())
                    wake.wait(&mutex);
                if (stop)
                    break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            bool found = false;
            QString error;
            try {
                if (!conn || !sameDatabase(connected, job.settings)) {
                    conn.reset();
                    conn = db::Connection::open(job.settings);
                    // Noted only once the open has succeeded; if it throws, conn is still null and
                    // the next job tries again.
                    connected = job.settings;
                    // Shortens the wait but never lengthens it: 30000 becomes 5000, while 2000
                    // stays 2000.
                    conn->setLockTimeoutMs(std::min(conn->lockTimeoutMs(), kLockWaitMs));
                }
                found = HasWork(conn->database(), job.poll);
            } catch (const std::exception& e) {
                error = ui::errorDescription(e);
                // answered() takes an empty text for success, so a failure without a description
                // needs one here.
                if (error.isEmpty())
                    error = QStringLiteral("The check failed.");
                conn.reset(); // the next check opens the connection anew
            }
            // Held until the answer is posted: the destructor clears receiver under the same
            // mutex, so the runner cannot go between the test and the post. Qt drops a posted call
            // whose receiver is destroyed before delivery.
            QMutexLocker lock(&mutex);
            if (PollRunner* r = receiver)
                QMetaObject::invokeMethod(
                    r, [r, poll = job.poll, found, error] { Q_EMIT r->checked(poll, found, error); },
                    Qt::QueuedConnection);
        }
        conn.reset(); // closed on the thread that opened it
    }
};

PollRunner::PollRunner(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    // Set before the thread starts, so no lock is needed yet.
    m_shared->receiver = this;
    m_thread = QThread::create([shared = m_shared] { shared->run(); });
    m_thread->setObjectName(QStringLiteral("polls"));
    m_thread->start();
}

PollRunner::~PollRunner()
{
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->stop = true;
        m_shared->receiver = nullptr;
        m_shared->jobs.clear();
        m_shared->wake.wakeAll();
    }
    // A check under way ends within its lock wait or the statement timeout; the program does not
    // wait that long when it closes: the thread then finishes and goes on its own.
    if (m_thread->wait(3000)) {
        // The thread has ended here; a QThread must not be deleted while it still runs.
        delete m_thread;
    } else {
        QThread* t = m_thread;
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    }
}

void PollRunner::check(Poll poll, const db::ConnectionSettings& settings)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->jobs.push_back({poll, settings});
    m_shared->wake.wakeOne();
}

// ---------------------------------------------------------------- the board

PollBoard::PollBoard(DatabaseSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_runner(new PollRunner(this))
{
    connect(m_runner, &PollRunner::checked, this, &PollBoard::answered);
    for (Poll p : kAllPolls) {
        State& s = m_state[index(p)];
        s.poll = new QTimer(this);
        s.poll->setObjectName(QString::fromLatin1(info(p).pollTimer));
        s.poll->setInterval(kPollIntervalMs);
        connect(s.poll, &QTimer::timeout, this, [this, p] { check(p); });
        s.blink = new QTimer(this);
        s.blink->setObjectName(QString::fromLatin1(info(p).blinkTimer));
        s.blink->setInterval(info(p).blinkMs);
        connect(s.blink, &QTimer::timeout, this, [this, p] { blinkStep(p); });
    }
    // The observer captures this, so the destructor has to remove it.
    m_observer = addPauseObserver([this](Poll p, bool) { keepPollTimer(p); });
    for (Poll p : kAllPolls)
        keepPollTimer(p);
}

PollBoard::~PollBoard()
{
    removePauseObserver(m_observer);
}

bool PollBoard::isSignalling(Poll poll) const
{
    return m_state[index(poll)].blink->isActive();
}

void PollBoard::check(Poll poll)
{
    if (m_stopped)
        return;
    State& s = m_state[index(poll)];
    // At most one job per poll is in the runner's hands. Three requests during a running check set
    // the same flag and lead to one further check, not three.
    if (s.checking) {
        s.again = true;
        return;
    }
    const std::optional<db::ConnectionSettings> settings = m_source ? m_source() : std::nullopt;
    if (!settings)
        return;
    s.checking = true;
    m_runner->check(poll, *settings);
}

void PollBoard::checkAll()
{
    for (Poll p : kAllPolls)
        check(p);
}

void PollBoard::answered(Poll poll, bool found, const QString& error)
{
    State& s = m_state[index(poll)];
    // Cleared before the repeat below, because check() would otherwise just set again and return.
    s.checking = false;
    if (m_stopped)
        return;
    bool report = false;
    // For the answers failed, failed, succeeded, failed, the first and the fourth are reported.
    if (!error.isEmpty()) {
        // The poll goes on as it was; only the first failure of a run of them is told.
        report = !s.failing;
        s.failing = true;
    } else {
        s.failing = false;
        if (found) {
            // Starting an active QTimer begins its interval afresh, which would delay the next
            // colour change.
            if (!s.blink->isActive())
                s.blink->start(); // the button changes colour at the first blink
        } else {
            s.blink->stop();
            setAmber(poll, false);
        }
    }
    // Comes after the blink timer is settled, because its state decides whether the poll timer
    // runs.
    keepPollTimer(poll);
    if (s.again) {
        s.again = false;
        check(poll);
    }
    // Signals go out last, when the poll's state is settled; if a repeat was started above,
    // isChecking() is already true again for the slots.
    if (report)
        Q_EMIT failed(poll, error);
    Q_EMIT checked(poll);
}

void PollBoard::blinkStep(Poll poll)
{
    setAmber(poll, !m_state[index(poll)].amber);
}

void PollBoard::setAmber(Poll poll, bool amber)
{
    State& s = m_state[index(poll)];
    const bool changed = s.amber != amber;
    s.amber = amber;
    if (changed)
        Q_EMIT colourChanged(poll, amber);
}

void PollBoard::keepPollTimer(Poll poll)
{
    State& s = m_state[index(poll)];
    // A signalling poll rests unless its window is open; a pause or stop() overrides both.
    const bool run = !m_stopped && !isPaused(poll) && (!s.blink->isActive() || s.windowOpen);
    if (run && !s.poll->isActive())
        s.poll->start(); // a running poll keeps its pace
    else if (!run && s.poll->isActive())
        s.poll->stop();
}

void PollBoard::setWindowOpen(Poll poll, bool open)
{
    m_state[index(poll)].windowOpen = open;
    keepPollTimer(poll);
}

void PollBoard::stop()
{
    // Set first and kept: a late answer then just clears checking, and a pause change cannot
    // restart a poll timer. The button keeps the colour it had.
    m_stopped = true;
    for (State& s : m_state) {
        s.poll->stop();
        s.blink->stop();
        s.again = false;
    }
}

} // namespace polls
