#include "SleekTabsThreadTimer.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/core/TickCount.h"

#include <algorithm>

namespace sleektabs {

quint32 TThreadTimer::PauseAfterTick(int interval, quint32 tickStart, quint32 tickEnd)
{
    const qint64 remaining = qint64(interval) - qint64(platform::TicksElapsed(tickStart, tickEnd));
    return static_cast<quint32>(std::max<qint64>(remaining, 10));
}

void TThreadTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (!value) {
        FNextTick.Cancel();
        return;
    }
    // Enabled again from inside a tick: that tick schedules the next one
    // as usual.
    if (!FInTick)
        FNextTick.Schedule(0, [this] { DoTimer(); });
}

void TThreadTimer::DoTimer()
{
    const quint32 tickStart = platform::GetTickCount();
    if (FOnTimer) {
        // A copy: the handler may replace itself.
        const TNotifyEvent handler = FOnTimer;
        FInTick = true;
        platform::RunGuarded([&] { handler(this); });
        FInTick = false;
    }
    if (FEnabled && !FNextTick.Pending())
        FNextTick.Schedule(int(PauseAfterTick(FInterval, tickStart, platform::GetTickCount())), [this] { DoTimer(); });
}

} // namespace sleektabs
