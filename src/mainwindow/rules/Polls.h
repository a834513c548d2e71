#pragma once
// The main window's four polls of the shared request tables that the hospital's other programs fill:
// the emergency room's and out-patient department's hand-over requests, the nursery's newborn
// registrations, the nursing stations' discharge notices that billing has handled, and their
// room-transfer requests.
//
// Each poll asks once a minute whether work waits, with one existence query through an index. A
// check that finds work stops its poll and starts its blink timer, which flips the poll's tool-bar
// button between amber and white until a later check finds nothing left; then the button is white and
// the poll runs again, unless a window holds a pause on it (services/PollPause.h). The checks run on
// a thread and a connection of their own, so a slow or unreachable database never holds up the
// window; their answers come back on the window thread.

#include "platform/db/Database.h"
#include "services/PollPause.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class QTimer;

namespace polls {

inline constexpr int kPollIntervalMs = 60000;

// The names a poll goes by in the main window.
struct PollInfo {
    const char* pollTimer;  // the 60-second poll timer ("tmrCheckCommunication")
    const char* blinkTimer; // the blink timer ("tmrCommunicationPic")
    int blinkMs;            // its interval
    int button;             // the tool-bar button it colours (cmdToolBar_9 ...)
    const char* handler;    // the public one-check handler ("tmrCheckCommunication_Timer")
};
const PollInfo& info(Poll poll);

// ---- The queries ----

struct Statement {
    QString sql;
    QVariantList params;
};
// The poll's existence query, at most one row. today is the server's day: the discharge-notice poll
// counts the notices dated today or later.
Statement PollStatement(Poll poll, const QDate& today = {});

// An ER or out-patient request waits while its RecordStatus is empty or NULL.
bool PendingHandOverRequests(const QSqlDatabase& db);
// A newborn registration waits while its Status is 'X'.
bool PendingNewbornRegistrations(const QSqlDatabase& db);
// A discharge notice counts when it is dated today or later and billed or paid.
bool BilledDischargeNotices(const QSqlDatabase& db, const QDate& today);
// A room-transfer request waits while its RecordStatus is 'P'.
bool PendingRoomTransferRequests(const QSqlDatabase& db);
// The poll's question on db; the discharge-notice poll takes today from the server clock.
bool HasWork(const QSqlDatabase& db, Poll poll);

// ---- Checks away from the window ----

// Runs checks on a thread of its own, with a connection of its own to the database the settings
// name (kept open between checks, opened anew after a failure). Checks run one at a time in the order
// asked; each answer comes back as checked() on the thread that made the runner. Destroying the
// runner drops the answers not yet delivered; a check still waiting on the database is left to
// finish on its own.
class PollRunner : public QObject {
    Q_OBJECT
public:
    explicit PollRunner(QObject* parent = nullptr);
    ~PollRunner() override;

    void check(Poll poll, const db::ConnectionSettings& settings);

    // How long a check waits for another workstation's lock before it counts as failed (ms).
    static constexpr int kLockWaitMs = 5000;

Q_SIGNALS:
    // found: work waits; error: the description of a failed check (empty when it succeeded).
    void checked(polls::Poll poll, bool found, const QString& error);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
};

// ---- The four polls ----

// The polls' timers and what their checks decide. Made with the main window (the poll timers run, the
// blink timers are off, every button white); a poll runs while no pause is held on it and it is not
// signalling work. A check that fails is reported once through failed(), and again only after a
// later check of that poll has succeeded; it changes nothing else, so the next tick tries again.
class PollBoard : public QObject {
    Q_OBJECT
public:
    // The database the checks go to: the settings of the user's connection now (nullopt: nobody is
    // logged in, nothing is checked).
    using DatabaseSource = std::function<std::optional<db::ConnectionSettings>()>;

    explicit PollBoard(DatabaseSource source, QObject* parent = nullptr);
    ~PollBoard() override;

    // The timers carry the main window's names (info()); tests may shorten their intervals.
    QTimer* pollTimer(Poll poll) const { return m_state[index(poll)].poll; }
    QTimer* blinkTimer(Poll poll) const { return m_state[index(poll)].blink; }

    // One check of the poll now; it returns at once and the answer follows. A check asked while one
    // of the same poll is under way runs once more after it, so it sees what was written meanwhile.
    void check(Poll poll);
    // The four checks, in the order of the polls.
    void checkAll();

    bool isAmber(Poll poll) const { return m_state[index(poll)].amber; }
    bool isSignalling(Poll poll) const;
    bool isChecking(Poll poll) const { return m_state[index(poll)].checking; }
    bool isFailing(Poll poll) const { return m_state[index(poll)].failing; }

    // Whether the window of the poll's button is open. Beside its open window a poll that holds no
    // pause (the hand-over inbox) goes on checking while it signals, so its button turns white within
    // the poll's interval once the last request is handled there; once the window closes, a poll that
    // signals stands still again.
    void setWindowOpen(Poll poll, bool open);

    // The main window unloads: every timer stops and nothing is checked any more.
    void stop();

Q_SIGNALS:
    void colourChanged(polls::Poll poll, bool amber);
    void failed(polls::Poll poll, const QString& description);
    // A check's answer has been taken in (found, nothing, or failed).
    void checked(polls::Poll poll);

private:
    struct State {
        QTimer* poll = nullptr;
        QTimer* blink = nullptr;
        bool amber = false;
        bool checking = false;
        bool again = false;
        bool failing = false;
        bool windowOpen = false;
    };
    static int index(Poll poll) { return static_cast<int>(poll); }
    void answered(Poll poll, bool found, const QString& error);
    void blinkStep(Poll poll);
    void setAmber(Poll poll, bool amber);
    // Runs the poll timer when nothing pauses the poll and it signals no work (or its window is open);
    // stops it otherwise.
    void keepPollTimer(Poll poll);

    std::array<State, kPollCount> m_state;
    DatabaseSource m_source;
    PollRunner* m_runner = nullptr;
    int m_observer = 0;
    bool m_stopped = false;
};

} // namespace polls
