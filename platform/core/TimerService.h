#pragma once
// The timers of the UI thread.
//
// Every timer of the program (the component timer, the tab strip's
// animation, the push button's fade) asks one service for its ticks, one
// tick at a time: a timer that does not run costs nothing, and a program at
// rest uses no CPU. The service runs each tick on the UI thread, through
// the event loop; an error escaping a tick goes to the application's
// handler (RunGuarded), never into Qt.
//
// Tests install a TManualTimerService instead: ticks run only when the test
// steps its clock, in the order they fall due, and GetTickCount() reads the
// same clock. UI thread only.

#include <QtGlobal>

#include <functional>
#include <memory>

namespace platform {

class TTimerService {
public:
    using TTimerId = quint64; // 0 stands for none

    TTimerService();
    virtual ~TTimerService();
    TTimerService(const TTimerService &) = delete;
    TTimerService &operator=(const TTimerService &) = delete;

    // Runs Tick once, DelayMs from now (a negative delay counts as 0).
    virtual TTimerId Schedule(int delayMs, std::function<void()> tick) = 0;
    // Drops a tick that has not run; an unknown or spent id does nothing.
    virtual void Cancel(TTimerId id) = 0;
};

// The installed service: the event loop's unless a test installed another.
TTimerService &TimerService();
// Installs Service (not owned); null restores the event loop's. Answers the
// service that was installed before.
TTimerService *SetTimerService(TTimerService *service);

// At most one pending tick of the service; rescheduling replaces it and
// destroying the handle cancels it. Timers hold their next tick in one.
class TScheduledTick {
public:
    TScheduledTick() = default;
    ~TScheduledTick() { Cancel(); }
    TScheduledTick(const TScheduledTick &) = delete;
    TScheduledTick &operator=(const TScheduledTick &) = delete;

    // Runs Tick DelayMs from now on the installed service.
    void Schedule(int delayMs, std::function<void()> tick);
    void Cancel();
    // True from Schedule until the tick runs or is cancelled.
    bool Pending() const { return m_id != 0; }

private:
    TTimerService *m_service = nullptr;
    TTimerService::TTimerId m_id = 0;
};

// A service for tests: installed (with its clock as the tick source, when
// it owns the clock) from construction until destruction.
class TManualTimerService : public TTimerService {
public:
    // OwnClock: the service's clock starts at Start and GetTickCount() reads
    // it. Without it the ticks wait for RunDue against the tick source the
    // test installed (or for ever: a test that ticks its components by hand
    // keeps their timers from running on their own).
    explicit TManualTimerService(bool ownClock = true, quint32 start = 10000);
    ~TManualTimerService() override;

    quint32 Now() const;
    // Moves the clock on by Ms, running every tick that falls due within the
    // span in due order (equal times in scheduling order), each with the
    // clock at its due time; ticks scheduled meanwhile run too when due in
    // the span. Called from inside a tick it only moves the clock (the tick
    // took that long). Only for a service that owns its clock.
    void Advance(quint32 ms);
    // Runs the ticks that are due now.
    void RunDue();
    // Ticks scheduled and not yet run.
    int Pending() const;

    TTimerId Schedule(int delayMs, std::function<void()> tick) override;
    void Cancel(TTimerId id) override;

private:
    struct Data;
    std::unique_ptr<Data> m;
};

} // namespace platform
