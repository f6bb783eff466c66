#pragma once
// Shared pieces of the button tests: a fake fade timer the test steps by
// hand, and readable QString output.

#include "controls/button/FxButtons.h"
#include "tests/support/QtPrinters.h"

#include <QString>

#include <memory>
#include <ostream>
#include <vector>

// Stands in for the fade timer: Tick() runs one step as the timer would;
// Stop() may serve one more step first, as a timer stopped in the middle of
// a step does. The fakes live as long as the FakeFadeTimers that made them,
// so a test can still read the counts of one its button has freed.
class FakeFadeTimer {
public:
    explicit FakeFadeTimer(std::function<void()> step) : m_step(std::move(step)) {}
    void Resume() { ++resumes; running = true; }
    void Suspend() { ++suspends; running = false; }
    bool Suspended() const { return !running; }
    void Stop()
    {
        ++stops;
        if (stepDuringStop)
            m_step();
        running = false;
    }
    // One 30 ms period: a step when running and still held by its button.
    void Tick()
    {
        if (running && !released)
            m_step();
    }

    bool running = false;
    bool stepDuringStop = false;
    bool released = false; // the button has freed its timer
    int resumes = 0;
    int suspends = 0;
    int stops = 0;

private:
    std::function<void()> m_step;
};

// What a button holds: forwards to its fake and marks it released when freed.
class FakeFadeTimerHandle : public TFxFadeTimer {
public:
    explicit FakeFadeTimerHandle(FakeFadeTimer &fake) : m_fake(fake) {}
    ~FakeFadeTimerHandle() override { m_fake.released = true; }
    void Resume() override { m_fake.Resume(); }
    void Suspend() override { m_fake.Suspend(); }
    bool Suspended() const override { return m_fake.Suspended(); }
    void Stop() override { m_fake.Stop(); }

private:
    FakeFadeTimer &m_fake;
};

// Installs a factory of fake timers for its lifetime and keeps the timers
// made (in creation order).
class FakeFadeTimers {
public:
    FakeFadeTimers()
    {
        m_previous = SetFxFadeTimerFactory([this](std::function<void()> step) {
            m_fakes.push_back(std::make_unique<FakeFadeTimer>(std::move(step)));
            made.push_back(m_fakes.back().get());
            return std::unique_ptr<TFxFadeTimer>(std::make_unique<FakeFadeTimerHandle>(*m_fakes.back()));
        });
    }
    ~FakeFadeTimers() { SetFxFadeTimerFactory(std::move(m_previous)); }
    FakeFadeTimers(const FakeFadeTimers &) = delete;
    FakeFadeTimers &operator=(const FakeFadeTimers &) = delete;

    std::vector<FakeFadeTimer *> made;

private:
    std::vector<std::unique_ptr<FakeFadeTimer>> m_fakes;
    TFxFadeTimerFactory m_previous;
};
