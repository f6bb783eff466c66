#pragma once
// Shared pieces of the button tests: a fake fade timer the test steps by
// hand, and readable QString output.

#include "controls/button/FxButtons.h"
#include "tests/support/QtPrinters.h"

#include <QString>

#include <ostream>
#include <vector>

// Stands in for the fade thread: Tick() runs one step as the thread's
// hand-over would; Stop() may serve one more step first, as a thread
// stopped in the middle of a hand-over does.
class FakeFadeTimer : public TFxFadeTimer {
public:
    explicit FakeFadeTimer(std::function<void()> step) : m_step(std::move(step)) {}
    void Resume() override { ++resumes; running = true; }
    void Suspend() override { ++suspends; running = false; }
    bool Suspended() const override { return !running; }
    void Stop() override
    {
        ++stops;
        if (stepDuringStop)
            m_step();
        running = false;
    }
    // One 30 ms period: a step when running.
    void Tick()
    {
        if (running)
            m_step();
    }

    bool running = false;
    bool stepDuringStop = false;
    int resumes = 0;
    int suspends = 0;
    int stops = 0;

private:
    std::function<void()> m_step;
};

// Installs a factory of fake timers for its lifetime and keeps the timers
// made (in creation order). The timers are owned by their buttons.
class FakeFadeTimers {
public:
    FakeFadeTimers()
    {
        m_previous = SetFxFadeTimerFactory([this](std::function<void()> step) {
            auto timer = std::make_unique<FakeFadeTimer>(std::move(step));
            made.push_back(timer.get());
            return std::unique_ptr<TFxFadeTimer>(std::move(timer));
        });
    }
    ~FakeFadeTimers() { SetFxFadeTimerFactory(std::move(m_previous)); }
    FakeFadeTimers(const FakeFadeTimers &) = delete;
    FakeFadeTimers &operator=(const FakeFadeTimers &) = delete;

    std::vector<FakeFadeTimer *> made;

private:
    TFxFadeTimerFactory m_previous;
};
