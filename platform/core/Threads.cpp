/*
 * Lets worker threads run work on the UI thread through one process-wide queue guarded by one
 * mutex. Synchronize queues a HandOver that lives on the worker's stack, wakes the UI thread, and
 * then blocks on the done condition until the UI thread has run it. The UI thread empties the
 * queue in CheckSynchronize, which WaitFor calls in a loop so that waiting for a worker never
 * stalls that worker's hand-overs. TThread::run sets its finished flag under the same mutex and
 * signals arrived, so WaitFor notices the end of the thread as well.
 */
#include "Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform {

namespace {

// Set during static initialisation; IsMainThread consults it only while no application object
// exists.
const std::thread::id startThreadId = std::this_thread::get_id();

struct HandOver {
    std::function<void()> method;
    // Written and read only under the queue mutex; the waiting worker's predicate reads it.
    bool done = false;
    std::exception_ptr error;
};

// One queue for the whole process: hand-overs, the wake-up of a waiting UI
// thread, and the completion signal back to the workers.
struct HandOverQueue {
    std::mutex mutex;
    std::condition_variable arrived; // a hand-over was queued or a thread ended
    std::condition_variable done;    // a hand-over has run
    std::deque<HandOver *> pending;
};

HandOverQueue &queue()
{
    static HandOverQueue instance;
    return instance;
}

// The batch runs outside the mutex, so workers can queue new hand-overs while these methods run.
void runHandOvers(std::deque<HandOver *> batch)
{
    HandOverQueue &q = queue();
    for (HandOver *item : batch) {
        try {
            item->method();
        } catch (...) {
            // Catching the exception lets the rest of the batch run and lets the worker raise it
            // again.
            item->error = std::current_exception();
        }
        // Once done is set, the worker may return and destroy its HandOver, so the item is not
        // touched after this point.
        std::lock_guard lock(q.mutex);
        item->done = true;
    }
    // One notification covers the whole batch, because each worker's predicate checks only its own
    // item.
    q.done.notify_all();
}

} // namespace

bool IsMainThread()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == startThreadId;
}

bool CheckSynchronize(int timeoutMs)
{
    if (!IsMainThread())
        return false;
    HandOverQueue &q = queue();
    std::deque<HandOver *> batch;
    {
        std::unique_lock lock(q.mutex);
        // The thread waits only when nothing is pending and the timeout is positive, and the
        // predicate ends the wait as soon as something arrives.
        if (q.pending.empty() && timeoutMs > 0)
            q.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !q.pending.empty(); });
        // The swap takes everything that is pending and leaves the queue empty, so the batch can
        // run without the lock.
        batch.swap(q.pending);
    }
    if (batch.empty())
        return false;
    runHandOvers(std::move(batch));
    return true;
}

TThread::TThread() = default;

TThread::~TThread()
{
    if (m_started) {
        Terminate();
        WaitFor();
    }
}

void TThread::Start()
{
    // m_started is never reset, so Execute runs at most once for each object.
    if (m_started)
        return;
    m_started = true;
    // The lambda captures this, so the object must outlive the thread, and the destructor waits
    // for it for that reason.
    m_thread = std::thread([this] { run(); });
}

void TThread::run()
{
    try {
        Execute();
    } catch (...) {
        // An exception escaping a std::thread function would end the process, so it is stored for
        // FatalException instead.
        m_fatal = std::current_exception();
    }
    HandOverQueue &q = queue();
    {
        // The flag is set under the queue mutex, so a WaitFor that has just checked it under that
        // lock cannot miss the following notify.
        std::lock_guard lock(q.mutex);
        m_finished.store(true);
    }
    q.arrived.notify_all();
}

void TThread::WaitFor()
{
    if (!m_started || !m_thread.joinable())
        return;
    if (std::this_thread::get_id() == m_thread.get_id())
        return; // a thread cannot wait for itself
    // Off the UI thread, WaitFor simply joins.
    if (IsMainThread()) {
        HandOverQueue &q = queue();
        for (;;) {
            // Pending hand-overs are run before the check, so a worker blocked in Synchronize can
            // go on towards its end.
            CheckSynchronize(0);
            std::unique_lock lock(q.mutex);
            if (m_finished.load())
                break;
            // The wait ends when the thread finishes or a hand-over arrives, and at the latest
            // after 50 ms.
            q.arrived.wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return m_finished.load() || !q.pending.empty(); });
        }
        // A hand-over of another worker may have arrived together with the end.
        CheckSynchronize(0);
    }
    m_thread.join();
}

void TThread::Synchronize(const std::function<void()> &method)
{
    // Queuing would deadlock here, because only this thread empties the queue.
    if (IsMainThread()) {
        method();
        return;
    }
    HandOverQueue &q = queue();
    // The item lives on the worker's stack, which stays valid because this call does not return
    // before done is set.
    HandOver item;
    item.method = method;
    {
        std::lock_guard lock(q.mutex);
        q.pending.push_back(&item);
    }
    q.arrived.notify_all();
    // Wake an idle event loop too; the call does not wait.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { CheckSynchronize(0); }, Qt::QueuedConnection);
    {
        std::unique_lock lock(q.mutex);
        q.done.wait(lock, [&] { return item.done; });
    }
    if (item.error)
        std::rethrow_exception(item.error);
}

} // namespace platform
