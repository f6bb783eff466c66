#pragma once
// Small synchronisation objects of the serial port component: an event
// object over an eventfd and a critical section.

#include <QString>

#include <mutex>

namespace serial {

enum TEventWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// Owns one system handle (a file descriptor; -1 when there is none) and the
// last error code seen on it. Destroying it closes the handle.
class THandleObject {
public:
    THandleObject() = default;
    virtual ~THandleObject();
    THandleObject(const THandleObject &) = delete;
    THandleObject &operator=(const THandleObject &) = delete;

    int Handle() const { return FHandle; }
    int Error() const { return FError; }

protected:
    int FHandle = -1;
    int FError = 0;
};

// An event object: signalled or not; a manual-reset event stays signalled
// until ResetEvent, an auto-reset one lets exactly one wait through.
// Events are process-local: a non-empty Name or non-null EventAttributes
// have no counterpart here and raise platform::Exception. When the system
// refuses the event, Handle is -1, Error holds errno and WaitFor gives wrError.
class TEvent : public THandleObject {
public:
    static constexpr unsigned Infinite = 0xFFFFFFFFu;

    TEvent(const void *EventAttributes, bool ManualReset, bool InitialState, const QString &Name);

    // Waits up to Timeout ms (Infinite: without limit). Never wrAbandoned here.
    TEventWaitResult WaitFor(unsigned Timeout);
    void SetEvent();
    void ResetEvent();

private:
    bool m_manualReset;
};

// An unnamed manual-reset event, not signalled.
class TSimpleEvent : public TEvent {
public:
    TSimpleEvent() : TEvent(nullptr, true, false, QString()) {}
};

// A re-entrant lock: the owning thread may acquire it again.
class TCriticalSection {
public:
    void Acquire() { m_mutex.lock(); }
    void Release() { m_mutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    // For std::lock_guard.
    void lock() { Acquire(); }
    void unlock() { Release(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace serial
