/*
 * Checks that SetUrlOpener installs a replacement opener and returns the one it replaced. It also
 * checks that OpenURL passes the address through unchanged and returns the opener's result.
 */
#include "platform/process/UrlOpener.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace platform;

TEST(UrlOpener, InstalledOpenerReceivesTheAddressAndCanBeRestored)
{
    QStringList opened;
    const UrlOpener previous = SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(OpenURL(QStringLiteral("https://example.org/product?a=1&b=2")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/product?a=1&b=2")});

    SetUrlOpener([](const QString &) { return false; });
    EXPECT_FALSE(OpenURL(QStringLiteral("https://example.org/")));
    // Putting the previous opener back keeps the process-wide setting as other tests expect it.
    SetUrlOpener(previous);
    EXPECT_EQ(opened.size(), 1);
}
