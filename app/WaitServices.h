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
