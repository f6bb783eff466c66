#pragma once
// Worker threads and the hand-over of work to the UI thread.
//
// A worker hands a piece of work to the UI thread with
// `TThread::Synchronize(method)`: the method is queued in our own queue, the
// UI thread is woken (a queued call into the application object when one
// exists, and a wake-up for a UI thread that is waiting in `WaitFor` or
// `CheckSynchronize`), and the worker blocks until the method has run. No
// blocking queued connection is used, so a UI thread that waits for a worker
// keeps serving that worker's hand-overs instead of deadlocking: `WaitFor`
// called on the UI thread runs pending hand-overs while it waits.
//
// The UI thread is the thread of the application object, or, before one
// exists, the thread that started the program.

#include "platform/core/Persistent.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace platform {

// True on the UI thread.
bool IsMainThread();

// On the UI thread: runs every pending hand-over, first waiting up to
// TimeoutMs for one to arrive when none is pending. Returns true when at
// least one ran. Elsewhere it does nothing and returns false.
bool CheckSynchronize(int timeoutMs = 0);

class TThread : public TObject {
public:
    // Created suspended: nothing runs before Start.
    TThread();
    // Asks the thread to terminate and waits for it when it was started.
    // Execute may use members of a derived class: a derived class that the
    // thread still uses must stop it (Terminate, WaitFor) in its own
    // destructor.
    ~TThread() override;

    // Starts Execute on a new thread (once).
    void Start();
    // Sets the Terminated flag that Execute polls.
    void Terminate() { m_terminated.store(true); }
    bool Terminated() const { return m_terminated.load(); }
    bool Started() const { return m_started; }
    bool Finished() const { return m_finished.load(); }

    // Waits until Execute has returned. On the UI thread, hand-overs that
    // arrive meanwhile (from any worker) are run while waiting.
    void WaitFor();

    // An exception that escaped Execute, kept for the owner to inspect.
    std::exception_ptr FatalException() const { return m_fatal; }

    // Runs Method on the UI thread and waits until it has run there; an
    // exception raised by Method is raised again in the calling thread. On
    // the UI thread Method simply runs.
    static void Synchronize(const std::function<void()> &method);

protected:
    virtual void Execute() = 0;

private:
    void run();

    std::thread m_thread;
    bool m_started = false;
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_finished{false};
    std::exception_ptr m_fatal;
};

} // namespace platform
