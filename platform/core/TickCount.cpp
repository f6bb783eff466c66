/*
 * Keeps an optional replacement tick function in a shared slot guarded by a mutex. GetTickCount
 * copies the shared pointer under the lock, calls the function outside it, and falls back to the
 * steady clock when the slot is empty. ScopedTickSource copies the installed function and installs
 * that copy again when it is destroyed.
 */
#include "TickCount.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace platform {

namespace {

std::mutex &sourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TickSource> &sourceSlot()
{
    static std::shared_ptr<TickSource> slot;
    return slot;
}

quint32 systemTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Milliseconds of the steady clock cut to 32 bits, so the count wraps every 2^32 ms.
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::shared_ptr<TickSource> currentSource()
{
    std::lock_guard lock(sourceMutex());
    // Returning a copy of the pointer keeps the function alive while GetTickCount calls it, even
    // if another thread replaces the slot meanwhile.
    return sourceSlot();
}

} // namespace

quint32 GetTickCount()
{
    const std::shared_ptr<TickSource> source = currentSource();
    return source && *source ? (*source)() : systemTicks();
}

void SetTickSource(TickSource source)
{
    std::lock_guard lock(sourceMutex());
    // An empty function stores null, which sends GetTickCount back to the system clock.
    sourceSlot() = source ? std::make_shared<TickSource>(std::move(source)) : nullptr;
}

ScopedTickSource::ScopedTickSource(TickSource source)
{
    {
        std::lock_guard lock(sourceMutex());
        if (sourceSlot())
            m_previous = *sourceSlot();
    }
    SetTickSource(std::move(source));
}

ScopedTickSource::~ScopedTickSource()
{
    SetTickSource(std::move(m_previous));
}

} // namespace platform
