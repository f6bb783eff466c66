#pragma once
// How the window waits: sleeping, letting the message loop run, reading the
// clock. Production uses the real ones; tests put a virtual clock in place
// so long waits (the 5 s echo test, the 150 s updater limit) run at once.

#include <QtGlobal>

#include <functional>

struct TWaitServices {
    std::function<void(int ms)> Sleep;
    std::function<void()> ProcessMessages;
    std::function<qint64()> TickCount; // milliseconds, monotonic

    // Thread sleep, QCoreApplication::processEvents, a monotonic clock.
    static TWaitServices System();
};

// The reply wait of the device requests: up to tries times, sleep stepMs and
// let the message loop run; stops as soon as pending() is false. Returns
// true when pending() ended false (the reply came).
bool Wait_Reply(const TWaitServices &wait, const std::function<bool()> &pending, int tries = 20, int stepMs = 50);

// Marks the window busy with a device request or an update for its
// lifetime; a second click while busy is ignored. Copying is not allowed.
class TDeviceActivity {
public:
    bool Busy() const { return m_busy; }

    class Scope {
    public:
        explicit Scope(TDeviceActivity &activity) : m_activity(activity), m_entered(!activity.m_busy)
        {
            if (m_entered)
                m_activity.m_busy = true;
        }
        ~Scope()
        {
            if (m_entered)
                m_activity.m_busy = false;
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        // False when the activity was already busy: the caller must return.
        bool Entered() const { return m_entered; }

    private:
        TDeviceActivity &m_activity;
        bool m_entered;
    };

private:
    bool m_busy = false;
};
