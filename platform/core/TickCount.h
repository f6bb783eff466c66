#pragma once
// The millisecond tick count: a 32-bit counter of milliseconds since an
// arbitrary start that wraps to 0 after about 49.7 days. Everything that
// measures short spans of time reads it through GetTickCount(), so tests can
// drive time with a fake source instead of waiting.
//
// Compare ticks only through the helpers below: they work across the wrap.

#include <QtGlobal>

#include <functional>

namespace platform {

using TickSource = std::function<quint32()>;

// The current tick count from the installed source (the system's monotonic
// clock unless a test installed another). Safe to call from any thread.
quint32 GetTickCount();

// Installs a tick source; an empty function restores the system clock.
// Install before starting threads that read the clock.
void SetTickSource(TickSource source);

// Milliseconds from Start to Now, correct across one wrap of the counter.
inline quint32 TicksElapsed(quint32 start, quint32 now)
{
    return now - start;
}

// True once Now has reached Deadline (Deadline may lie beyond a wrap; both
// must be within about 24.8 days of each other).
inline bool TickReached(quint32 now, quint32 deadline)
{
    return static_cast<qint32>(now - deadline) >= 0;
}

// Installs a source for the lifetime of the object, then restores the
// previous one.
class ScopedTickSource {
public:
    explicit ScopedTickSource(TickSource source);
    ~ScopedTickSource();
    ScopedTickSource(const ScopedTickSource &) = delete;
    ScopedTickSource &operator=(const ScopedTickSource &) = delete;

private:
    TickSource m_previous;
};

} // namespace platform
