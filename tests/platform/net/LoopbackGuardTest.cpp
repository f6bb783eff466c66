/*
 * Tests the loopback guard. IsLoopbackAddress must tell loopback from other addresses. While the
 * guard is on, CheckDestination and ResolveHost refuse any other target with ENetError, and empty
 * or unusable host text is an error. The guard is a shared switch that the test environment turns
 * on before every test, so a test that turns it off must turn it back on, as the third test does.
 */
#include "platform/net/LoopbackGuard.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(LoopbackGuard, TellsLoopbackFromOtherAddresses)
{
    struct Row {
        const char *address;
        bool loopback;
    } rows[] = {
        {"127.0.0.1", true},      {"127.255.255.254", true}, {"127.0.0.2", true},
        {"::1", true},            {"::ffff:127.0.0.1", true}, {"128.0.0.1", false},
        {"192.168.2.205", false}, {"10.0.0.1", false},        {"0.0.0.0", false},
        {"::2", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsLoopbackAddress(QHostAddress(QString::fromLatin1(row.address))), row.loopback) << row.address;
}

TEST(LoopbackGuard, RefusesOtherDestinationsWhileOn)
{
    ASSERT_TRUE(LoopbackGuard());
    EXPECT_THROW(CheckDestination(QHostAddress(QStringLiteral("192.168.2.205"))), ENetError);
    EXPECT_NO_THROW(CheckDestination(QHostAddress(QStringLiteral("127.0.0.1"))));
    EXPECT_THROW(ResolveHost(QStringLiteral("192.168.1.50")), ENetError);
    // A name is not even looked up.
    EXPECT_THROW(ResolveHost(QStringLiteral("device.example")), ENetError);
    EXPECT_EQ(ResolveHost(QStringLiteral("localhost")), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(ResolveHost(QStringLiteral(" 127.0.0.3 ")), QHostAddress(QStringLiteral("127.0.0.3")));
}

TEST(LoopbackGuard, OffLetsAnyAddressThroughTheCheck)
{
    SetLoopbackGuard(false);
    EXPECT_NO_THROW(CheckDestination(QHostAddress(QStringLiteral("192.168.2.205"))));
    SetLoopbackGuard(true);
    EXPECT_THROW(CheckDestination(QHostAddress(QStringLiteral("192.168.2.205"))), ENetError);
}

TEST(LoopbackGuard, EmptyHostIsAnError)
{
    // Both a null string and a string of only dots are refused rather than resolved.
    EXPECT_THROW(ResolveHost(QString()), ENetError);
    EXPECT_THROW(ResolveHost(QStringLiteral("...")), ENetError);
}
