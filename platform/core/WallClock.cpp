/*
 * Returns the local time as a TDateTime from a replaceable function, or builds it from QDateTime
 * when no function is installed. ScopedWallClock swaps a source in and puts the replaced one back
 * when it goes away.
 */
#include "platform/core/WallClock.h"

#include <QDateTime>

#include <utility>

namespace platform {

namespace {

TDateTime SystemNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    TDateTime date = 0;
    const QDate d = now.date();
    TryEncodeDate(d.year(), d.month(), d.day(), date);
    const QTime t = now.time();
    // Adds the fraction of the day since midnight. For example, 12:00:00.000 is 43,200,000 ms, and
    // 43,200,000 / 86,400,000 gives 0.5.
    return date + (((t.hour() * 60.0 + t.minute()) * 60.0 + t.second()) * 1000.0 + t.msec()) / 86400000.0;
}

WallClockSource &Source()
{
    static WallClockSource source;
    return source;
}

} // namespace

TDateTime Now()
{
    const WallClockSource &source = Source();
    return source ? source() : SystemNow();
}

// std::exchange installs the new source and hands back the old one in a single step.
WallClockSource SetWallClock(WallClockSource source) { return std::exchange(Source(), std::move(source)); }

// m_previous receives the source that was installed before this one, and the destructor puts it
// back.
ScopedWallClock::ScopedWallClock(WallClockSource source) : m_previous(SetWallClock(std::move(source))) {}

ScopedWallClock::~ScopedWallClock() { SetWallClock(std::move(m_previous)); }

} // namespace platform
