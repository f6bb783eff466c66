/*
 * Checks the ICMP echo client. Under the loopback guard, which the test environment turns on, a
 * private address and a host name are both refused with ENetError. Where the machine lets a socket
 * be opened, loopback replies with the full payload.
 */
#include "platform/net/IcmpEcho.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(IcmpEcho, RefusesNonLoopbackDestinationsUnderTheGuard)
{
    TIcmpEcho echo;
    EXPECT_THROW(echo.Echo(QStringLiteral("192.168.2.205"), 400), ENetError);
    EXPECT_THROW(echo.Echo(QStringLiteral("no.such.host"), 400), ENetError);
}

TEST(IcmpEcho, LoopbackAnswersWhereTheMachineAllowsEcho)
{
    if (TIcmpEcho::AvailableSocketKind() == TIcmpEcho::TSocketKind::None)
        GTEST_SKIP() << "neither a ping socket nor a raw socket may be opened here";
    // 1024 is the payload size, so the reply must be at least the 8 header bytes plus 1024.
    TIcmpEcho echo(1024);
    const int first = echo.Echo(QStringLiteral("127.0.0.1"), 400);
    EXPECT_GE(first, 8 + 1024) << "the reply carries the header and the whole payload";
    EXPECT_GT(echo.Echo(QStringLiteral("127.0.0.1"), 400), 0) << "a second try is matched to its own sequence";
}
