// The worker thread behind a button's fading highlight.

#include "controls/button/FxButtons.h"

#include "platform/core/Threads.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Sleeps 30 ms, then hands one fade step to the UI thread and waits for it,
// over and over while resumed. Suspended it waits without a step; the
// thread itself starts on the first Resume.
class TFxButtonThread final : public platform::TThread, public TFxFadeTimer {
public:
    explicit TFxButtonThread(std::function<void()> notify) : m_notify(std::move(notify)) {}
    ~TFxButtonThread() override { Stop(); }

    void Resume() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_running = true;
        }
        m_wake.notify_all();
        if (!Started())
            Start();
    }

    void Suspend() override
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

    bool Suspended() const override
    {
        std::lock_guard lock(m_mutex);
        return !m_running;
    }

    void Stop() override
    {
        {
            std::lock_guard lock(m_mutex);
            Terminate();
        }
        m_wake.notify_all();
        WaitFor();
    }

protected:
    void Execute() override
    {
        using namespace std::chrono_literals;
        std::unique_lock lock(m_mutex);
        while (!Terminated()) {
            m_wake.wait(lock, [this] { return m_running || Terminated(); });
            if (Terminated())
                break;
            m_wake.wait_for(lock, 30ms, [this] { return Terminated(); });
            if (Terminated() || !m_running)
                continue;
            lock.unlock();
            Synchronize(m_notify);
            lock.lock();
        }
    }

private:
    std::function<void()> m_notify;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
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
    return std::make_unique<TFxButtonThread>(std::move(step));
}

TFxFadeTimerFactory SetFxFadeTimerFactory(TFxFadeTimerFactory factory)
{
    TFxFadeTimerFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}
