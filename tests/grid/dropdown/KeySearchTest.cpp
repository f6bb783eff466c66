/*
 * Checks two things used by typed search. SearchCharOfKey maps letters, digits, space and numpad
 * digits to a character and every other key to none. TKeySearch builds a text from added keys and
 * clears it on a timer that runs from the first key. A manual clock drives that timer, so each
 * Advance call fires exactly what is due.
 */
#include "grid/dropdown/KeySearch.h"

#include "platform/controls/Keys.h"
#include "platform/core/TimerService.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace grid;

TEST(KeySearch, CharactersOfKeys)
{
    using namespace platform;
    const std::pair<quint16, QChar> rows[] = {
        {'A', QChar('A')},       {'Z', QChar('Z')},       {'0', QChar('0')},          {'9', QChar('9')},
        {VK_SPACE, QChar(' ')},  {VK_NUMPAD0, QChar('0')}, {VK_NUMPAD0 + 7, QChar('7')}, {VK_NUMPAD0 + 9, QChar('9')},
        {VK_SHIFT, QChar()},     {VK_CONTROL, QChar()},   {VK_F4, QChar()},           {VK_RETURN, QChar()},
        {VK_NUMPAD0 + 10, QChar()}, {0xBD, QChar()},
    };
    for (const auto &[key, ch] : rows)
        EXPECT_EQ(SearchCharOfKey(key), ch) << "key " << key;
}

TEST(KeySearch, TheTextClearsHalfASecondAfterTheFirstKey)
{
    testsupport::App();
    platform::TManualTimerService clock;
    QObject owner;
    TKeySearch search(&owner);
    // AddKey reports whether the key added a character; the shift key adds none and leaves the
    // running count alone.
    EXPECT_TRUE(search.AddKey('G'));
    clock.Advance(300);
    EXPECT_FALSE(search.AddKey(platform::VK_SHIFT));
    EXPECT_TRUE(search.AddKey('R'));
    EXPECT_EQ(search.Text(), QStringLiteral("GR"));
    clock.Advance(199);
    EXPECT_EQ(search.Text(), QStringLiteral("GR"));
    clock.Advance(1);
    EXPECT_EQ(search.Text(), QString()) << "500 ms after the first key, not the last";
    EXPECT_FALSE(search.KeyTimer().Enabled());
    // The next key starts a new search and a new count.
    clock.Advance(1000);
    // After the text has cleared, this key starts a fresh 500 ms from now.
    search.AddKey('B');
    clock.Advance(499);
    EXPECT_EQ(search.Text(), QStringLiteral("B"));
    clock.Advance(1);
    EXPECT_EQ(search.Text(), QString());
}
