/*
 * Tests TThreadTimer, whose pause after each tick is the interval less the tick's duration, but at
 * least 10 ms. While a TManualTimerService exists, the timer's scheduled ticks appear in it:
 * Pending counts them and Advance runs those that fall due. PauseRecorder records the delay of
 * each reschedule made from inside a tick, so the tests can check the pauses the timer takes.
 * Other tests cover repeated enabling, exceptions from the handler, stopping before or during a
 * tick, and a real event loop.
 */
#include "controls/tabs/SleekTabsThreadTimer.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>

using namespace sleektabs;
using platform::TObject;

namespace {

// A manual service that also records the delay of every tick scheduled
// from inside a tick: the pauses the timer takes.
class PauseRecorder : public platform::TManualTimerService {
public:
    // The delays of ticks scheduled while another tick runs, which are the timer's reschedules.
    QList<quint32> pauses;
    bool inTick = false;

    TTimerId Schedule(int delayMs, std::function<void()> tick) override
    {
        if (inTick)
            pauses << quint32(delayMs);
        // Each tick is wrapped so that a Schedule call made from inside it is recognised by
        // inTick.
        return TManualTimerService::Schedule(delayMs, [this, tick = std::move(tick)] {
            inTick = true;
            tick();
            inTick = false;
        });
    }
};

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
    PauseRecorder service;
    TThreadTimer timer;
    timer.SetInterval(15);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
        // Ticks 1 and 2 last 3 ms, giving pauses of 12. Tick 3 lasts 30 ms, longer than 15, so the
        // pause is 10. From tick 4 the interval is 100, so a 30 ms tick gives 70.
        service.Advance(ticks <= 2 ? 3 : 30); // two short ticks, then long ones
        if (ticks == 4)
            timer.SetInterval(100);
    });
    timer.SetEnabled(true);
    service.Advance(400);
    ASSERT_GE(service.pauses.size(), 5);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Scheduled());
    EXPECT_EQ(service.pauses.mid(0, 5), QList<quint32>({12, 12, 10, 70, 70}));
}

TEST(ThreadTimerTest, ATimerNeverEnabledHasNoThread)
{
    platform::TManualTimerService service;
    TThreadTimer timer;
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.Scheduled());
    EXPECT_EQ(service.Pending(), 0);
}

// One chain of ticks, as there used to be one worker thread.
TEST(ThreadTimerTest, EnablingTwiceStartsOneThread)
{
    // The first enable schedules one tick and the second adds none. With interval 1 every pause is
    // 10 ms, so 35 ms yields at least 3 ticks.
    platform::TManualTimerService service;
    TThreadTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *) { ++ticks; });
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    EXPECT_EQ(service.Pending(), 1);
    service.Advance(35);
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    EXPECT_EQ(service.Pending(), 0);
    EXPECT_FALSE(timer.Scheduled());
}

TEST(ThreadTimerTest, AThrowingHandlerKeepsTheTimerAlive)
{
    QStringList errors;
    // Every exception from the handler reaches this handler, and the ticks keep going.
    platform::SetApplicationExceptionHandler([&](const std::exception &e) { errors << platform::ExceptionMessage(e); });
    platform::TManualTimerService service;
    TThreadTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *) {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    timer.SetEnabled(true);
    service.Advance(40);
    // Reset so that later tests do not report into this test's list.
    platform::SetApplicationExceptionHandler({});
    EXPECT_GE(ticks, 4);
    // Every failure reached the application's one error path.
    EXPECT_EQ(errors.size(), ticks);
    EXPECT_EQ(errors.value(0), QStringLiteral("tick failed"));
    timer.SetEnabled(false);
}

TEST(ThreadTimerTest, StoppingWhileAHandOverIsPendingReturnsAndDropsTheTick)
{
    platform::TManualTimerService service;
    int ticks = 0;
    {
        TThreadTimer timer;
        timer.SetInterval(1);
        timer.SetOnTimer([&](TObject *) { ++ticks; });
        timer.SetEnabled(true);
        // The first tick is due; nothing has run it when the timer stops.
        timer.SetEnabled(false);
        EXPECT_FALSE(timer.Scheduled());
        service.Advance(50);
    }
    EXPECT_EQ(ticks, 0);
}

TEST(ThreadTimerTest, DisablingFromInsideATickDoesNotWaitForItself)
{
    platform::TManualTimerService service;
    int ticks = 0;
    TThreadTimer timer;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TObject *) {
        ++ticks;
        // A handler may disable its own timer; exactly one tick runs.
        timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    service.Advance(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
    // Enabling again starts the ticks anew.
    timer.SetOnTimer([&](TObject *) { ++ticks; });
    timer.SetEnabled(true);
    service.Advance(50);
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
}

TEST(ThreadTimerTest, StoppingAndStartingWithinOneTickKeepsTheWorker)
{
    platform::TManualTimerService service;
    int ticks = 0;
    TThreadTimer timer;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TObject *) {
        ++ticks;
        timer.SetEnabled(false);
        // Re-enabling inside the tick adds no immediate tick, so the count follows the 10 ms
        // pauses.
        timer.SetEnabled(true);
    });
    timer.SetEnabled(true);
    service.Advance(35);
    EXPECT_GE(ticks, 3);
    // The rhythm held: one tick every 10 ms, never one at once.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Scheduled());
}

TEST(ThreadTimerTest, TheEventLoopDrivesTheTicksOfARealTimer)
{
    // Here the real timer service is driven by the Qt event loop; the guard bounds the wait at 10
    // s.
    testsupport::App();
    TThreadTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *) { ++ticks; });
    timer.SetEnabled(true);
    QElapsedTimer guard; // a bound, not a timing assertion
    guard.start();
    while (ticks < 3 && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Scheduled());
}
