/*
 * Checks the timer service. A manual service installs itself as the current TimerService, can
 * drive the tick clock itself, and runs due callbacks in time order, with ties in scheduling
 * order, when Advance moves its clock or when RunDue reads the outside clock. TScheduledTick is a
 * handle with at most one pending callback: scheduling again replaces it, and destruction cancels
 * it, even after its service is gone. Exceptions from callbacks go to the application exception
 * handler while later callbacks still run, and under a QCoreApplication the event loop fires
 * scheduled ticks.
 */
#include "platform/core/TimerService.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TickCount.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

using namespace platform;

TEST(TimerServiceTest, AManualClockRunsDueTicksInOrderAtTheirOwnTime)
{
    // With true the service owns the tick clock, starting at 1000, so GetTickCount reads the
    // service's Now().
    TManualTimerService timers(true, 1000);
    EXPECT_EQ(&TimerService(), &timers);
    EXPECT_EQ(GetTickCount(), 1000u);
    QStringList log;
    auto note = [&](const char *name) { return [&log, name] { log << QStringLiteral("%1@%2").arg(name).arg(GetTickCount()); }; };
    timers.Schedule(30, note("c"));
    timers.Schedule(10, note("a"));
    const auto dropped = timers.Schedule(20, note("dropped"));
    timers.Schedule(10, note("b")); // same time as a: after it
    // A negative delay is due at once, so it runs first at 1000, ahead of the two ticks scheduled
    // earlier at 10 ms.
    timers.Schedule(-5, note("now"));
    timers.Cancel(dropped);
    timers.Cancel(12345); // unknown: nothing
    // Four remain (c, a, b and now); Advance(25) runs those due by 1025 and leaves c for 1030.
    EXPECT_EQ(timers.Pending(), 4);
    timers.Advance(25);
    EXPECT_EQ(log, QStringList({"now@1000", "a@1010", "b@1010"}));
    EXPECT_EQ(timers.Now(), 1025u);
    timers.Advance(5);
    EXPECT_EQ(log.last(), QStringLiteral("c@1030"));
    EXPECT_EQ(timers.Pending(), 0);
}

TEST(TimerServiceTest, AChainOfScheduledTicksRunsWithinOneAdvanceAndTimeSpentInATickCounts)
{
    TManualTimerService timers;
    TScheduledTick tick;
    QList<quint32> starts;
    std::function<void()> step = [&] {
        starts << timers.Now();
        // Advancing inside a tick moves the clock before the next schedule, so each start is 4
        // plus 10 ms after the previous one: 10000, 10014, 10028, 10042, all within the outer
        // Advance(100).
        timers.Advance(4); // the tick takes 4 ms
        if (starts.size() < 4)
            tick.Schedule(10, step);
    };
    tick.Schedule(0, step);
    EXPECT_TRUE(tick.Pending());
    timers.Advance(100);
    EXPECT_EQ(starts, QList<quint32>({10000, 10014, 10028, 10042}));
    EXPECT_FALSE(tick.Pending());

    // Rescheduling replaces; destroying the handle cancels.
    {
        TScheduledTick other;
        other.Schedule(5, [&] { starts << 0; });
        other.Schedule(7, [&] { starts << 1; });
        // The second Schedule replaced the first on the same handle, so only one callback is
        // pending.
        EXPECT_EQ(timers.Pending(), 1);
    }
    EXPECT_EQ(timers.Pending(), 0);
}

TEST(TimerServiceTest, AnErrorInATickGoesToTheApplicationAndLaterTicksRun)
{
    QStringList errors;
    SetApplicationExceptionHandler([&](const std::exception &e) { errors << ExceptionMessage(e); });
    TManualTimerService timers;
    int later = 0;
    timers.Schedule(1, [] { throw Exception(QStringLiteral("tick failed")); });
    timers.Schedule(2, [] { throw 42; });
    timers.Schedule(3, [&] { ++later; });
    timers.Advance(5);
    // The handler is reset before the checks, so the lambda capturing the local list does not stay
    // installed for later tests.
    SetApplicationExceptionHandler({});
    EXPECT_EQ(errors, QStringList({"tick failed", "Unknown error"}));
    EXPECT_EQ(later, 1);
}

TEST(TimerServiceTest, AHandleOutlivingItsServiceIsHarmless)
{
    TScheduledTick tick;
    {
        TManualTimerService timers;
        tick.Schedule(10, [] {});
    }
    EXPECT_TRUE(tick.Pending());
    tick.Cancel(); // the service is gone: nothing to call
    EXPECT_FALSE(tick.Pending());
}

TEST(TimerServiceTest, WithoutItsOwnClockTicksWaitForTheTestsClock)
{
    quint32 now = 500;
    ScopedTickSource clock([&] { return now; });
    // With false the service leaves GetTickCount to the scoped source, so the 10 ms tick becomes
    // due only when that source reads 510.
    TManualTimerService timers(false);
    int ran = 0;
    timers.Schedule(10, [&] { ++ran; });
    timers.RunDue();
    EXPECT_EQ(ran, 0);
    now = 510;
    timers.RunDue();
    EXPECT_EQ(ran, 1);
}

TEST(TimerServiceTest, TheEventLoopRunsTicksAndCancelledOnesNever)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int ran = 0, cancelled = 0;
    TScheduledTick first, second;
    first.Schedule(1, [&] { ++ran; });
    second.Schedule(1, [&] { ++cancelled; });
    second.Cancel();
    QElapsedTimer guard; // a bound, not a timing assertion
    guard.start();
    while (ran == 0 && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A final pass lets the cancelled tick, due at the same moment, show in its counter if it
    // fired.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(first.Pending());
}
