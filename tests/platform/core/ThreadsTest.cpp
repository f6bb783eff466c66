/*
 * Exercises the worker thread class through a small subclass whose Execute runs a supplied lambda.
 * Synchronize called from a worker hands a call to the UI thread and blocks until it has run,
 * carrying back results and exceptions. The UI thread serves these hand-overs while in WaitFor, in
 * CheckSynchronize or from an idle Qt event loop. Off the UI thread CheckSynchronize returns
 * false, and on the UI thread Synchronize runs the call directly. An exception escaping Execute is
 * stored for FatalException rather than thrown.
 */
#include "platform/core/Threads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>

#include <atomic>
#include <thread>

namespace {

class TLambdaThread : public platform::TThread {
public:
    // The lambda receives the thread itself so that its body can poll Terminated.
    explicit TLambdaThread(std::function<void(TLambdaThread &)> body) : m_body(std::move(body)) {}

protected:
    void Execute() override { m_body(*this); }

private:
    std::function<void(TLambdaThread &)> m_body;
};

} // namespace

TEST(ThreadsTest, SynchronizeRunsOnTheUiThreadAndWaits)
{
    ASSERT_TRUE(platform::IsMainThread());
    const auto uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    bool workerSawResult = false;
    TLambdaThread worker([&](TLambdaThread &) {
        int value = 0;
        platform::TThread::Synchronize([&] {
            ranOn = std::this_thread::get_id();
            value = 5;
        });
        workerSawResult = value == 5;
    });
    worker.Start();
    worker.WaitFor(); // serves the hand-over while waiting
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_TRUE(workerSawResult);
    EXPECT_TRUE(worker.Finished());
}

TEST(ThreadsTest, AnExceptionOfTheHandedOverMethodReachesTheWorker)
{
    QString caught;
    TLambdaThread worker([&](TLambdaThread &) {
        try {
            platform::TThread::Synchronize([] { throw platform::Exception(QStringLiteral("tick failed")); });
        } catch (const platform::Exception &e) {
            caught = e.Message();
        }
    });
    worker.Start();
    worker.WaitFor();
    EXPECT_EQ(caught, QStringLiteral("tick failed"));
}

TEST(ThreadsTest, CheckSynchronizeServesPendingHandOvers)
{
    std::atomic<int> runs{0};
    TLambdaThread worker([&](TLambdaThread &self) {
        // The worker keeps handing over until it is terminated, so runs can exceed three. The UI
        // thread must keep calling CheckSynchronize in the meantime, or the worker would stay
        // blocked inside Synchronize.
        while (!self.Terminated())
            platform::TThread::Synchronize([&] { ++runs; });
    });
    worker.Start();
    while (runs.load() < 3)
        platform::CheckSynchronize(50);
    // Terminate makes Terminated() true for the worker's loop, and WaitFor serves any hand-over
    // the worker is still blocked in, so the join cannot hang.
    worker.Terminate();
    worker.WaitFor();
    EXPECT_GE(runs.load(), 3);
}

TEST(ThreadsTest, OffTheUiThreadCheckSynchronizeDoesNothingAndSynchronizeRunsOnTheUiThread)
{
    bool checked = true;
    TLambdaThread worker([&](TLambdaThread &) { checked = platform::CheckSynchronize(0); });
    worker.Start();
    worker.WaitFor();
    EXPECT_FALSE(checked);

    bool ranHere = false;
    platform::TThread::Synchronize([&] { ranHere = true; });
    EXPECT_TRUE(ranHere);
}

TEST(ThreadsTest, AFailingExecuteIsKeptNotThrown)
{
    TLambdaThread worker([](TLambdaThread &) { throw platform::Exception(QStringLiteral("boom")); });
    worker.Start();
    worker.WaitFor();
    ASSERT_TRUE(worker.FatalException());
    EXPECT_THROW(std::rethrow_exception(worker.FatalException()), platform::Exception);
}

TEST(ThreadsTest, DestroyingAThreadThatWasNeverStartedReturns)
{
    TLambdaThread worker([](TLambdaThread &) {});
    // The object is destroyed at the end of the scope with no thread ever started, and that
    // destruction must return.
    EXPECT_FALSE(worker.Started());
}

TEST(ThreadsTest, AnIdleEventLoopServesHandOvers)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    std::atomic<bool> ran{false};
    TLambdaThread worker([&](TLambdaThread &) { platform::TThread::Synchronize([&] { ran = true; }); });
    worker.Start();
    // The wait is bounded rather than timed: at most 2000 rounds with a 1 ms sleep each, ending as
    // soon as the hand-over has run inside processEvents.
    for (int i = 0; i < 2000 && !ran; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ran.load());
    // The worker is joined before the application object goes out of scope, after its hand-over
    // has already been served.
    worker.WaitFor();
}
