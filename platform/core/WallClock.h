#pragma once
// The wall clock: the local date and time now, as a date-time value.
//
// Everything that shows or follows the time of day (a running clock face)
// reads it through Now(), so tests can set the time instead of waiting for
// it. Production reads the system's local time.

#include "platform/core/DateUtils.h"

#include <functional>

namespace platform {

using WallClockSource = std::function<TDateTime()>;

// The local date and time from the installed source.
TDateTime Now();

// Installs a source; an empty function restores the system's clock.
// Answers the source installed before.
WallClockSource SetWallClock(WallClockSource source);

// Installs a source for the lifetime of the object, then restores the
// previous one.
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClockSource source);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock &) = delete;
    ScopedWallClock &operator=(const ScopedWallClock &) = delete;

private:
    WallClockSource m_previous;
};

} // namespace platform
