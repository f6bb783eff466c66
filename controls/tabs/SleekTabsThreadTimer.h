#pragma once
// A timer whose ticks are timed by a worker thread and run on the UI thread.
//
// While enabled, one worker thread loops: it reads the tick count, hands the
// tick to the UI thread and waits until it has run there (OnTimer with the
// timer as Sender), then pauses for Interval minus the time the tick took,
// but never less than 10 ms. Ticks therefore keep their rate while the UI
// thread is busy with other work, and never overlap.
//
// Disabling (or destroying) the timer waits for the worker; the wait keeps
// serving hand-overs, so a worker blocked in its hand-over is released, and a
// tick that is still pending when the timer stops is dropped rather than run.
// Disabling from inside OnTimer does not wait (the worker is waiting for that
// very tick): the worker ends by itself and is reaped at the next start or at
// destruction (a timer must not be destroyed from its own OnTimer). An
// exception escaping OnTimer is dropped; the ticks go on.

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Threads.h"

#include <QObject>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace sleektabs {

using platform::TNotifyEvent;

class TThreadTimer;

// The worker of a TThreadTimer.
class TTimerThread : public platform::TThread {
public:
    explicit TTimerThread(TThreadTimer *timer) : FTimer(timer) {}

protected:
    void Execute() override;

private:
    TThreadTimer *FTimer;
};

// A component: its owner frees it.
class TThreadTimer : public QObject, public platform::TComponent {
public:
    explicit TThreadTimer(platform::TComponent *owner = nullptr) : platform::TComponent(owner) {}
    ~TThreadTimer() override;

    // Milliseconds between tick starts; read by the worker after each tick.
    int Interval() const { return FInterval.load(); }
    void SetInterval(int value) { FInterval.store(value); }

    bool Enabled() const { return FEnabled; }
    // Starts the worker on True, stops it on False; equal values do nothing.
    void SetEnabled(bool value);

    const TNotifyEvent &OnTimer() const { return FOnTimer; }
    // Read at each tick, so a handler bound after enabling still gets ticks.
    void SetOnTimer(TNotifyEvent handler) { FOnTimer = std::move(handler); }

    // True while a worker thread exists.
    bool HasThread() const { return FTimerThread != nullptr; }

    // The pause after a tick that started at TickStart and ended at TickEnd
    // (tick counts; wrap-safe): Interval minus the elapsed time, at least 10.
    static quint32 PauseAfterTick(int interval, quint32 tickStart, quint32 tickEnd);

    // Replaces the worker's pause (for tests: record the pauses instead of
    // sleeping). Set it while the timer is disabled.
    void SetSleeper(std::function<void(quint32 ms)> sleeper) { FSleeper = std::move(sleeper); }

private:
    friend class TTimerThread;

    void StartTimer();
    void StopTimer();
    void DoTimer();
    void Pause(quint32 ms);
    void ReapThread();

    std::atomic<int> FInterval{0};
    TNotifyEvent FOnTimer;
    std::atomic<bool> FContinue{false};
    bool FRunning = false;
    bool FEnabled = false;
    bool FInTick = false;
    std::unique_ptr<TTimerThread> FTimerThread;
    std::function<void(quint32)> FSleeper;
    std::mutex FPauseMutex;
    std::condition_variable FPauseWake;
};

} // namespace sleektabs
