/*
 * Keeps one process-wide beep service in a function static; MessageBeep calls it when one is set,
 * else the desktop's bell.
 */
#include "platform/controls/Beeper.h"

#include <QApplication>

namespace platform {

namespace {
BeepService &Installed()
{
    static BeepService service;
    return service;
}
} // namespace

BeepService SetBeepService(BeepService service)
{
    BeepService previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

void MessageBeep()
{
    if (Installed())
        Installed()();
    else
        QApplication::beep();
}

} // namespace platform
