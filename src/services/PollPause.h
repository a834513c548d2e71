#pragma once
// The main window's four polls of the shared request tables, as the other windows see them.
//
// A window that the polls must not disturb while it is open (the admission form, the report viewer)
// holds a PollPause for as long as it is open:
//
//     std::optional<polls::PollPause> m_handOverPause;   // a member of the window
//     m_handOverPause.emplace(polls::Poll::Communication);   // when it has loaded
//     m_handOverPause.reset();                               // when it unloads
//
// Pauses are counted per poll: a poll stands still while any pause on it is held and runs again only
// when the last one goes, so one window closing never undoes another window's pause. The main window
// hears of the changes through a pause observer and starts and stops its timers there; windows that
// take a pause need not know the main window. Window thread only.

#include <functional>

namespace polls {

// The four polls: ER/OPD hand-over requests, newborn registrations, billed or paid discharge notices,
// room-transfer requests.
enum class Poll { Communication = 0, NicuRevisions = 1, DischargeNotice = 2, RoomTransfer = 3 };
inline constexpr int kPollCount = 4;
inline constexpr Poll kAllPolls[kPollCount] = {Poll::Communication, Poll::NicuRevisions, Poll::DischargeNotice,
                                               Poll::RoomTransfer};

class PollPause {
public:
    explicit PollPause(Poll poll);
    ~PollPause();
    PollPause(PollPause&& other) noexcept;
    PollPause& operator=(PollPause&& other) noexcept;
    PollPause(const PollPause&) = delete;
    PollPause& operator=(const PollPause&) = delete;

    Poll poll() const { return m_poll; }
    bool held() const { return m_held; }
    // Lets the pause go now; the destructor then does nothing.
    void release();

private:
    Poll m_poll;
    bool m_held = true;
};

// How many pauses are held on the poll now.
int pauseCount(Poll poll);
bool isPaused(Poll poll);

// Observers hear when a poll's first pause is taken (paused true) and when its last one goes (false).
// addPauseObserver returns the key that removes the observer again.
using PauseObserver = std::function<void(Poll poll, bool paused)>;
int addPauseObserver(PauseObserver observer);
void removePauseObserver(int key);

} // namespace polls
