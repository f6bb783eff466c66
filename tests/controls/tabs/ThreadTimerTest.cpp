#include "controls/tabs/SleekTabsThreadTimer.h"

#include "platform/core/TickCount.h"

#include <gtest/gtest.h>

#include <QList>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace sleektabs;

namespace {

// Serves hand-overs on this (UI) thread until Done holds; the bound keeps a
// broken timer from hanging the test.
template <typename Pred>
bool pumpUntil(Pred done)
{
    for (int i = 0; i < 2000 && !done(); ++i)
        platform::CheckSynchronize(5);
    return done();
}

} // namespace

TEST(ThreadTimerTest, ThePauseIsTheIntervalLessTheTickButAtLeastTenMs)
{
    const struct {
        int interval;
        quint32 start, end, pause;
    } rows[] = {
        {15, 1000, 1003, 12},
        {15, 1000, 1030, 10},
        {40, 1000, 1000, 40},
        {0, 1000, 1000, 10},
        {-5, 1000, 1001, 10},
        {15, 0xFFFFFFFEu, 3u, 10},   // 5 ms across the wrap
        {100, 0xFFFFFFF0u, 0x10u, 68},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TThreadTimer::PauseAfterTick(row.interval, row.start, row.end), row.pause)
            << row.interval << " " << row.start << "->" << row.end;
}

TEST(ThreadTimerTest, ThePauseFollowsTheTicksMeasuredByAFakeClock)
{
    std::atomic<quint32> now{5000};
    platform::ScopedTickSource clock([&] { return now.load(); });
    std::mutex mutex;
    QList<quint32> pauses;
    TThreadTimer timer;
    timer.SetInterval(15);
    timer.SetSleeper([&](quint32 ms) {
        std::lock_guard lock(mutex);
        pauses << ms;
    });
    int ticks = 0;
    timer.SetOnTimer([&](QObject *sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
        now += ticks <= 2 ? 3 : 30; // two short ticks, then long ones
        if (ticks == 4)
            timer.SetInterval(100);
    });
    timer.SetEnabled(true);
    ASSERT_TRUE(pumpUntil([&] { std::lock_guard lock(mutex); return pauses.size() >= 5; }));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.HasThread());
    std::lock_guard lock(mutex);
    EXPECT_EQ(pauses.mid(0, 5), QList<quint32>({12, 12, 10, 70, 70}));
}

TEST(ThreadTimerTest, ATimerNeverEnabledHasNoThread)
{
    TThreadTimer timer;
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.HasThread());
}

TEST(ThreadTimerTest, EnablingTwiceStartsOneThread)
{
    std::mutex mutex;
    std::set<std::thread::id> readers;
    const auto uiThread = std::this_thread::get_id();
    platform::ScopedTickSource clock([&] {
        if (std::this_thread::get_id() != uiThread) {
            std::lock_guard lock(mutex);
            readers.insert(std::this_thread::get_id());
        }
        return quint32(0);
    });
    TThreadTimer timer;
    timer.SetInterval(1);
    std::atomic<int> ticks{0};
    timer.SetOnTimer([&](QObject *) { ++ticks; });
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    ASSERT_TRUE(pumpUntil([&] { return ticks.load() >= 3; }));
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    std::lock_guard lock(mutex);
    EXPECT_EQ(readers.size(), 1u);
    EXPECT_FALSE(timer.HasThread());
}

TEST(ThreadTimerTest, AThrowingHandlerKeepsTheTimerAlive)
{
    TThreadTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](QObject *) {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 4; }));
    timer.SetEnabled(false);
}

TEST(ThreadTimerTest, StoppingWhileAHandOverIsPendingReturnsAndDropsTheTick)
{
    std::atomic<bool> workerReadClock{false};
    const auto uiThread = std::this_thread::get_id();
    platform::ScopedTickSource clock([&] {
        if (std::this_thread::get_id() != uiThread)
            workerReadClock = true;
        return quint32(0);
    });
    int ticks = 0;
    {
        TThreadTimer timer;
        timer.SetInterval(1);
        timer.SetOnTimer([&](QObject *) { ++ticks; });
        timer.SetEnabled(true);
        // The worker is about to hand over (or already waits for) its first
        // tick; the UI thread serves nothing until it stops the timer.
        while (!workerReadClock)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        timer.SetEnabled(false);
        EXPECT_FALSE(timer.HasThread());
    }
    EXPECT_EQ(ticks, 0);
}

TEST(ThreadTimerTest, DisablingFromInsideATickDoesNotWaitForItself)
{
    int ticks = 0;
    TThreadTimer timer;
    timer.SetInterval(1);
    timer.SetOnTimer([&](QObject *) {
        ++ticks;
        timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    ASSERT_TRUE(pumpUntil([&] { return ticks >= 1; }));
    platform::CheckSynchronize(20);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
    // Enabling again reaps the old worker and starts a new one.
    timer.SetOnTimer([&](QObject *) { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
}

TEST(ThreadTimerTest, StoppingAndStartingWithinOneTickKeepsTheWorker)
{
    int ticks = 0;
    TThreadTimer timer;
    timer.SetInterval(1);
    timer.SetOnTimer([&](QObject *) {
        ++ticks;
        timer.SetEnabled(false);
        timer.SetEnabled(true);
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 3; }));
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.HasThread());
}
