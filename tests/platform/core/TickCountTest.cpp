/*
 * Checks that GetTickCount reads from a scoped, nestable replacement source that brings back the
 * previous one when it is destroyed, and that elapsed-time and deadline checks on the 32-bit tick
 * count stay correct across the wrap from 0xFFFFFFFF to 0.
 */
#include "platform/core/TickCount.h"

#include <gtest/gtest.h>

TEST(TickCountTest, AFakeSourceDrivesTheTickCountAndIsRestored)
{
    quint32 fake = 1000;
    {
        platform::ScopedTickSource scoped([&] { return fake; });
        EXPECT_EQ(platform::GetTickCount(), 1000u);
        fake = 1234;
        EXPECT_EQ(platform::GetTickCount(), 1234u);
        {
            platform::ScopedTickSource inner([] { return 7u; });
            EXPECT_EQ(platform::GetTickCount(), 7u);
        }
        EXPECT_EQ(platform::GetTickCount(), 1234u);
    }
    // The system clock again: it moves forward, never back to the fake values.
    const quint32 a = platform::GetTickCount();
    const quint32 b = platform::GetTickCount();
    EXPECT_LT(platform::TicksElapsed(a, b), 1000u);
}

TEST(TickCountTest, ComparisonsHoldAcrossTheWrap)
{
    struct Row {
        quint32 start, now, elapsed;
    };
    const Row rows[] = {
        {100, 150, 50},
        {0xFFFFFFF0u, 0x10u, 0x20u},
        {0xFFFFFFFFu, 0u, 1u},
        {5, 5, 0},
    };
    // Elapsed time is the unsigned 32-bit difference, so 0x10 minus 0xFFFFFFF0 wraps to 0x20 and 0
    // minus 0xFFFFFFFF gives 1.
    for (const Row &row : rows)
        EXPECT_EQ(platform::TicksElapsed(row.start, row.now), row.elapsed) << row.start << " -> " << row.now;

    // The first argument is the current tick and the second the deadline, compared across the wrap
    // rather than by plain magnitude.
    EXPECT_TRUE(platform::TickReached(0x10u, 0xFFFFFFF0u)); // deadline before the wrap, now after it
    EXPECT_FALSE(platform::TickReached(0xFFFFFFF0u, 0x10u)); // deadline after the wrap
    // A deadline counts as reached at the very tick it names, and one tick earlier does not.
    EXPECT_TRUE(platform::TickReached(500u, 500u));
    EXPECT_FALSE(platform::TickReached(499u, 500u));
}
