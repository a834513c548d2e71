/*
 * Keeps a count of pauses per poll in one shared registry. A PollPause adds one when built and
 * gives it back once, when released, destroyed or assigned over; moving it hands the debt on
 * without touching the count. Observers are told when a count leaves 0 and when it returns there.
 */
#include "services/PollPause.h"

#include <QList>
#include <QMap>
#include <array>

namespace polls {

namespace {

struct Registry {
    std::array<int, kPollCount> counts{};
    QMap<int, PauseObserver> observers;
    int nextKey = 1;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void tell(Poll poll, bool paused)
{
    // A copy: an observer may add or remove observers while it is told.
    const QList<PauseObserver> observers = registry().observers.values();
    for (const PauseObserver& o : observers)
        if (o)
            o(poll, paused);
}

void take(Poll poll)
{
    // The count changes before the observers are told, so isPaused already gives them the new
    // state.
    if (++registry().counts[static_cast<int>(poll)] == 1)
        tell(poll, true);
}

void give(Poll poll)
{
    int& n = registry().counts[static_cast<int>(poll)];
    if (n > 0 && --n == 0)
        tell(poll, false);
}

} // namespace

PollPause::PollPause(Poll poll) : m_poll(poll)
{
    take(poll);
}

PollPause::~PollPause()
{
    release();
}

PollPause::PollPause(PollPause&& other) noexcept : m_poll(other.m_poll), m_held(other.m_held)
{
    other.m_held = false;
}

PollPause& PollPause::operator=(PollPause&& other) noexcept
{
    if (this != &other) {
        release();
        m_poll = other.m_poll;
        m_held = other.m_held;
        other.m_held = false;
    }
    return *this;
}

void PollPause::release()
{
    if (!m_held)
        return;
    // Cleared before give, so that an observer that releases this same pause again cannot count it
    // down twice.
    m_held = false;
    give(m_poll);
}

int pauseCount(Poll poll)
{
    return registry().counts[static_cast<int>(poll)];
}

bool isPaused(Poll poll)
{
    return pauseCount(poll) > 0;
}

int addPauseObserver(PauseObserver observer)
{
    const int key = registry().nextKey++;
    registry().observers.insert(key, std::move(observer));
    return key;
}

void removePauseObserver(int key)
{
    registry().observers.remove(key);
}

} // namespace polls
