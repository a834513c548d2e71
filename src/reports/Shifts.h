#pragma once
// The admitting desk's three shifts, by the time of day of an event: the night shift up to 06:00:00,
// the morning shift after it up to 14:00:00, the afternoon shift after that. Both boundaries belong
// to the shift that ends there (06:00:00 is night, 14:00:00 is morning). These are the boundaries of
// the statistics window's Night, AM and PM counters; the statistics by user count by them too.

#include <QTime>

namespace census {

enum class Shift { Night = 0, AM = 1, PM = 2 };

inline Shift shiftOf(const QTime& t)
{
    if (t <= QTime(6, 0, 0))
        return Shift::Night;
    if (t <= QTime(14, 0, 0))
        return Shift::AM;
    return Shift::PM;
}

} // namespace census
