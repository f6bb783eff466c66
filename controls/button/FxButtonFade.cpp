// The timer behind a button's fading highlight.

#include "controls/button/FxButtons.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/core/TimerService.h"

namespace {

// One step every 30 ms on the UI thread, from Resume until Suspend or Stop,
// through the platform's timer service: nothing is scheduled while the
// highlight rests. A failing step goes to the application's handler and the
// fade goes on.
class TFxFadeTicker final : public TFxFadeTimer {
public:
    explicit TFxFadeTicker(std::function<void()> notify) : m_notify(std::move(notify)) {}

    void Resume() override
    {
        if (m_stopped || m_running)
            return;
        m_running = true;
        ScheduleStep();
    }

    void Suspend() override
    {
        m_running = false;
        m_next.Cancel();
    }

    bool Suspended() const override { return !m_running; }

    void Stop() override
    {
        m_stopped = true;
        Suspend();
    }

private:
    static constexpr int StepMs = 30;

    void ScheduleStep()
    {
        m_next.Schedule(StepMs, [this] {
            platform::RunGuarded(m_notify);
            // The step may have suspended the fade (it reached 0).
            if (m_running && !m_next.Pending())
                ScheduleStep();
        });
    }

    std::function<void()> m_notify;
    bool m_running = false;
    bool m_stopped = false;
    platform::TScheduledTick m_next;
};

TFxFadeTimerFactory &Factory()
{
    static TFxFadeTimerFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<TFxFadeTimer> CreateFxFadeTimer(std::function<void()> step)
{
    if (Factory())
        return Factory()(std::move(step));
    return std::make_unique<TFxFadeTicker>(std::move(step));
}

TFxFadeTimerFactory SetFxFadeTimerFactory(TFxFadeTimerFactory factory)
{
    TFxFadeTimerFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}
