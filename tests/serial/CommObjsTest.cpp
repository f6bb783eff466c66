/*
 * Checks the event and critical-section wrappers: a manual-reset event that starts clear, an event
 * built to let one wait through, an infinite wait woken from another thread, the refusal of names
 * and security attributes with platform::Exception, and a reentrant section that keeps other
 * threads out.
 */
#include "serial/CommObjs.h"

#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace serial;

TEST(CommObjs, SimpleEventIsManualResetAndStartsClear)
{
    TSimpleEvent event;
    ASSERT_GE(event.Handle(), 0);
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
    event.SetEvent();
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(10), wrSignaled);  // stays signalled
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(20), wrTimeout);
}

TEST(CommObjs, AutoResetEventLetsOneWaitThrough)
{
    // With these arguments the event starts signalled, and each successful wait clears it again.
    TEvent event(nullptr, false, true, QString());
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
    event.SetEvent();
    event.SetEvent();  // still a single pass, not two
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
}

TEST(CommObjs, WaitEndsWhenAnotherThreadSignals)
{
    TSimpleEvent event;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.SetEvent();
    });
    EXPECT_EQ(event.WaitFor(TEvent::Infinite), wrSignaled);
    setter.join();
}

TEST(CommObjs, NamesAndSecurityAttributesHaveNoCounterpart)
{
    EXPECT_THROW(TEvent(nullptr, true, false, QStringLiteral("Global\\Port")), platform::Exception);
    int attributes = 0;
    EXPECT_THROW(TEvent(&attributes, true, false, QString()), platform::Exception);
}

TEST(CommObjs, CriticalSectionIsReentrantAndExclusive)
{
    TCriticalSection section;
    section.Enter();
    // Enter and Acquire both take the section, so the other thread gets in only after both Release
    // and Leave.
    section.Acquire();  // the owner may enter again
    std::atomic<bool> entered{false};
    std::thread other([&] {
        section.Acquire();
        entered = true;
        section.Release();
    });
    // The pause gives the other thread time to reach Acquire and block there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    section.Release();
    section.Leave();
    other.join();
    EXPECT_TRUE(entered.load());
}
