/*
 * Implements the event object on an eventfd. A non-zero counter is the signalled state: SetEvent
 * adds one and ResetEvent drains it. WaitFor polls the descriptor, and only an auto-reset wait
 * consumes the count.
 */
#include "CommObjs.h"

#include "platform/core/SysUtils.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace serial {

THandleObject::~THandleObject()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

TEvent::TEvent(const void *EventAttributes, bool ManualReset, bool InitialState, const QString &Name)
    : m_manualReset(ManualReset)
{
    if (EventAttributes)
        throw platform::Exception(QStringLiteral("Event security attributes are not supported on this system"));
    if (!Name.isEmpty())
        throw platform::Exception(QStringLiteral("Named events are not supported on this system: %1").arg(Name));
    // Non-blocking, so reads in WaitFor and ResetEvent return EAGAIN instead of waiting when the
    // count is zero. On failure FHandle stays -1 and FError keeps errno.
    FHandle = ::eventfd(InitialState ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FHandle < 0)
        FError = errno;
}

TEventWaitResult TEvent::WaitFor(unsigned Timeout)
{
    if (FHandle < 0)
        return wrError;
    using Clock = std::chrono::steady_clock;
    const bool unlimited = Timeout == Infinite;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : Timeout);
    for (;;) {
        int wait = -1;
        if (!unlimited) {
            // Recomputed on each pass and rounded up, so 0.4 ms left still waits 1 ms instead of
            // polling with 0 too early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd p{FHandle, POLLIN, 0};
        const int r = ::poll(&p, 1, wait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            FError = errno;
            return wrError;
        }
        if (r == 0)
            return wrTimeout;
        if (m_manualReset)
            return wrSignaled;
        // Auto-reset: the one who takes the count is the one let through.
        std::uint64_t value = 0;
        if (::read(FHandle, &value, sizeof value) == sizeof value)
            return wrSignaled;
        // EAGAIN means another waiter drained the count between poll and read, so wait again until
        // the deadline.
        if (errno != EAGAIN && errno != EINTR) {
            FError = errno;
            return wrError;
        }
        if (!unlimited && Clock::now() >= deadline)
            return wrTimeout;
    }
}

void TEvent::SetEvent()
{
    if (FHandle < 0)
        return;
    const std::uint64_t one = 1;
    // For an eventfd, EAGAIN means the counter is already at its maximum, which still reads as
    // signalled, so it is not recorded.
    if (::write(FHandle, &one, sizeof one) != sizeof one && errno != EAGAIN)
        FError = errno;
}

void TEvent::ResetEvent()
{
    if (FHandle < 0)
        return;
    std::uint64_t value = 0;
    while (::read(FHandle, &value, sizeof value) == sizeof value) {
    }
}

} // namespace serial
