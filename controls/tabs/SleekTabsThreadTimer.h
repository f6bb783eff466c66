#pragma once
// The tab strip's animation timer: ticks on the UI thread, every Interval
// milliseconds from one tick's start to the next.
//
// While enabled the timer keeps one tick scheduled with the platform's timer
// service. The first tick comes at once; after each tick the next is
// scheduled Interval minus the time the tick took, but never less than
// 10 ms later, so the rate holds while ticks are short and ticks never
// overlap. A disabled timer has nothing scheduled and costs nothing: the
// strip enables it only while something moves, fades or scrolls.
//
// Disabling (or destroying) the timer drops a tick that is due but has not
// run. Disabling and enabling again from inside OnTimer keeps the rhythm; a
// timer must not be destroyed from its own OnTimer. An error
// escaping OnTimer goes to the application's handler and the ticks go on.
// Tests step the timer with the service's manual clock.

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/TimerService.h"

#include <QObject>
#include <QtGlobal>

namespace sleektabs {

using platform::TNotifyEvent;

// A component: its owner frees it.
class TThreadTimer : public QObject, public platform::TComponent {
public:
    explicit TThreadTimer(platform::TComponent *owner = nullptr) : platform::TComponent(owner) {}
    ~TThreadTimer() override = default;

    // Milliseconds between tick starts; read after each tick.
    int Interval() const { return FInterval; }
    void SetInterval(int value) { FInterval = value; }

    bool Enabled() const { return FEnabled; }
    // Starts the ticks on True, stops them on False; equal values do nothing.
    void SetEnabled(bool value);

    const TNotifyEvent &OnTimer() const { return FOnTimer; }
    // Read at each tick, so a handler bound after enabling still gets ticks.
    void SetOnTimer(TNotifyEvent handler) { FOnTimer = std::move(handler); }

    // True while a tick is scheduled (from enabling until disabling).
    bool Scheduled() const { return FNextTick.Pending(); }

    // The pause after a tick that started at TickStart and ended at TickEnd
    // (tick counts; wrap-safe): Interval minus the elapsed time, at least 10.
    static quint32 PauseAfterTick(int interval, quint32 tickStart, quint32 tickEnd);

private:
    void DoTimer();

    int FInterval = 0;
    TNotifyEvent FOnTimer;
    bool FEnabled = false;
    bool FInTick = false;
    platform::TScheduledTick FNextTick;
};

} // namespace sleektabs
