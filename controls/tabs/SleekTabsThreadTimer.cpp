#include "SleekTabsThreadTimer.h"

#include "platform/core/TickCount.h"

#include <algorithm>
#include <chrono>

namespace sleektabs {

void TTimerThread::Execute()
{
    while (FTimer->FContinue.load() && !Terminated()) {
        const quint32 tickStart = platform::GetTickCount();
        try {
            Synchronize([timer = FTimer] { timer->DoTimer(); });
        } catch (...) {
            // A failing tick handler must not stop the animation.
        }
        const quint32 tickEnd = platform::GetTickCount();
        FTimer->Pause(TThreadTimer::PauseAfterTick(FTimer->FInterval.load(), tickStart, tickEnd));
    }
}

TThreadTimer::~TThreadTimer()
{
    StopTimer();
    ReapThread();
}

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
    if (value)
        StartTimer();
    else
        StopTimer();
}

void TThreadTimer::StartTimer()
{
    if (FRunning)
        return;
    if (FTimerThread && FInTick) {
        // Stopped and started again within one tick: the worker, still
        // waiting for this tick, simply goes on.
        FContinue.store(true);
        FRunning = true;
        return;
    }
    ReapThread(); // a worker stopped from inside its own tick
    FContinue.store(true);
    FTimerThread = std::make_unique<TTimerThread>(this);
    FTimerThread->Start();
    FRunning = true;
}

void TThreadTimer::StopTimer()
{
    if (!FTimerThread)
        return;
    {
        std::lock_guard lock(FPauseMutex);
        FContinue.store(false);
    }
    FRunning = false;
    FPauseWake.notify_all();
    if (FInTick)
        return; // the worker waits for this tick; it ends once the tick returns
    ReapThread();
}

void TThreadTimer::ReapThread()
{
    if (!FTimerThread)
        return;
    FTimerThread->Terminate();
    FTimerThread->WaitFor();
    FTimerThread.reset();
}

void TThreadTimer::DoTimer()
{
    // A tick that was still pending when the timer stopped is dropped.
    if (!FContinue.load() || !FOnTimer)
        return;
    FInTick = true;
    try {
        TNotifyEvent handler = FOnTimer;
        handler(this);
    } catch (...) {
        FInTick = false;
        throw;
    }
    FInTick = false;
}

void TThreadTimer::Pause(quint32 ms)
{
    if (FSleeper) {
        FSleeper(ms);
        return;
    }
    std::unique_lock lock(FPauseMutex);
    FPauseWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !FContinue.load(); });
}

} // namespace sleektabs
