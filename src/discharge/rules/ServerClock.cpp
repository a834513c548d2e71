/*
 * Adds a timer's elapsed milliseconds to one stored starting time, and falls back to the
 * workstation's clock while that start is invalid.
 */
#include "discharge/rules/ServerClock.h"

#include "platform/db/Database.h"

namespace discharge {

void CarriedClock::start(const QSqlDatabase& db)
{
    startAt(db::serverNow(db));
}

void CarriedClock::startAt(const QDateTime& at)
{
    m_at = at;
    m_elapsed.start();
}

QDateTime CarriedClock::now() const
{
    if (!m_at.isValid())
        return QDateTime::currentDateTime();
    return m_at.addMSecs(m_elapsed.elapsed());
}

} // namespace discharge
