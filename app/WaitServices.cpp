/*
 * Supplies the real sleep, event pump and clock, and a polling loop that waits for a device reply
 * by alternating sleep and event pumping.
 */
#include "app/WaitServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

TWaitServices TWaitServices::System()
{
    TWaitServices services;
    services.Sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms > 0 ? ms : 0)); };
    services.ProcessMessages = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    services.TickCount = [] {
        // One clock, started at the first reading, serves every copy of the services.
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.elapsed();
    };
    return services;
}

bool Wait_Reply(const TWaitServices &wait, const std::function<bool()> &pending, int tries, int stepMs)
{
    for (int i = 0; i < tries && pending(); ++i) {
        wait.Sleep(stepMs);
        wait.ProcessMessages();
    }
    // Checked once more, so a reply during the last step counts; the defaults wait at most 20 × 50
    // ms.
    return !pending();
}
