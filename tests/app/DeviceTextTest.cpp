/*
 * Checks the text conversions used to talk to the device, the reply wait loop, and the scope guard
 * that lets only one device activity run at a time.
 */
#include "DeviceTestSupport.h"
#include "app/DeviceState.h"
#include "app/DeviceText.h"

#include <gtest/gtest.h>

TEST(DeviceText, RequestsAreOneBytePerCharacterAndSerialAddsCarriageReturn)
{
    EXPECT_EQ(Request_Bytes(Request_DateTime), QByteArrayLiteral("GET=DATA & TIME"));
    EXPECT_EQ(Request_Bytes(Request_Status), QByteArrayLiteral("READSTATUS"));
    // The serial form is the plain request with one trailing carriage return.
    EXPECT_EQ(Serial_Request_Bytes(Request_Status), QByteArrayLiteral("READSTATUS\r"));
    // Low byte of each character.
    EXPECT_EQ(Request_Bytes(QStringLiteral("é\u0141")), QByteArray("\xE9\x41", 2));
}

TEST(DeviceText, ReplyBytesBecomeCharactersOfTheSameCode)
{
    // Each reply byte becomes the character with the same code, so 0xE9 stays é instead of
    // starting a multi-byte sequence.
    const QString text = Reply_Text(QByteArray("\x31\x32\xE9", 3));
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text, QStringLiteral("12\u00E9"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString every = Reply_Text(all);
    ASSERT_EQ(every.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(every[b].unicode(), b);
}

// The rows show the rules. Years under 200 get 2000 added: '24' gives 2024 and '199' gives 2199,
// while '200' stays 200. Empty, unreadable or '-1' fields print as 65535. Hour 65536 and minute
// 65537 print as 00 and 01. Seconds past 99 print in full.
TEST(DeviceText, SetDateTimeText)
{
    struct Row {
        TClockFields fields;
        const char *expected;
    } rows[] = {
        {{"7", "3", "24", "9", "5", "0"}, "SET=07/03/2024 09:05:00"},
        {{"1", "12", "2023", "0", "0", "5"}, "SET=01/12/2023 00:00:05"},
        {{"1", "1", "99", "10", "59", "59"}, "SET=01/01/2099 10:59:59"},
        {{"1", "1", "5", "1", "1", "1"}, "SET=01/01/2005 01:01:01"},
        {{"1", "1", "199", "1", "1", "1"}, "SET=01/01/2199 01:01:01"},
        {{"1", "1", "200", "1", "1", "1"}, "SET=01/01/200 01:01:01"},
        {{"", "1", "2024", "1", "1", "1"}, "SET=65535/01/2024 01:01:01"},
        {{"x", "abc", "", "1", "1", "123"}, "SET=65535/65535/65535 01:01:123"},
        {{"-1", "10", "2024", "65536", "65537", "9"}, "SET=65535/10/2024 00:01:09"},
        {{"07", "3", "24", "9", "5", "0"}, "SET=07/03/2024 09:05:00"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Set_DateTime_Text(row.fields), QString::fromLatin1(row.expected)) << row.expected;
}

TEST(DeviceText, ClockBoxesAreUnpadded)
{
    const QDateTime moment(QDate(2025, 3, 3), QTime(9, 5, 7));
    const TClockFields expected = {"3", "3", "2025", "9", "5", "7"};
    EXPECT_EQ(DateTime_Fields(moment), expected);
}

TEST(DeviceText, DecodeIpAddress)
{
    struct Row {
        const char *lastIp;
        std::array<QString, 4> octets;
    } rows[] = {
        {"192.168.1.50", {"192", "168", "1", "50"}},
        {"", {"192", "168", "2", "10"}},
        {"no dots", {"192", "168", "2", "10"}},
        {"10.1", {"10", "1", "2", "10"}},
        {"10.0.0", {"10", "0", "2", "10"}},
        {" 172 . 16 . 0 . 9 ", {"172", "16", "0", "9"}},
        {"1.2.3.4.5", {"1", "2", "3", "4.5"}},
        {"127.0.0.1", {"127", "0", "0", "1"}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Decode_IP_Address(QString::fromLatin1(row.lastIp)), row.octets) << row.lastIp;
}

TEST(DeviceText, JoinKeepsTheBoxTextsAsTyped)
{
    EXPECT_EQ(Join_IP_Address({"127", "0", "0", "1"}), QStringLiteral("127.0.0.1"));
    // No trimming or filling: empty boxes give empty parts and spaces are kept.
    EXPECT_EQ(Join_IP_Address({"", " 1", "", ""}), QStringLiteral(". 1.."));
}

TEST(WaitReply, PollsUpToTheTryLimitAndStopsOnceTheReplyCame)
{
    VirtualClock clock;
    const TWaitServices wait = clock.services();
    // A condition that never clears costs all 20 tries of 50 ms. The clock moves from 1000 to 2000
    // and the result is false.
    EXPECT_FALSE(Wait_Reply(wait, [] { return true; }));
    EXPECT_EQ(clock.sleeps, 20);
    EXPECT_EQ(clock.now, 1000 + 20 * 50);

    clock.sleeps = 0;
    int checks = 0;
    bool pending = true;
    // The copy keeps the clock's Sleep and TickCount, so only the message-loop step changes.
    TWaitServices replying = wait;
    replying.ProcessMessages = [&] {
        if (++checks == 3)
            pending = false; // the reply is handled by the third message-loop run
    };
    EXPECT_TRUE(Wait_Reply(replying, [&] { return pending; }));
    // There is one sleep for each message-loop run. Polling stops after the run that cleared
    // pending and reports true.
    EXPECT_EQ(clock.sleeps, 3);
}

TEST(DeviceActivity, SecondScopeIsRefusedUntilTheFirstEnds)
{
    TDeviceActivity activity;
    {
        TDeviceActivity::Scope first(activity);
        EXPECT_TRUE(first.Entered());
        EXPECT_TRUE(activity.Busy());
        // Taken while first is alive, this scope does not enter. Busy() is false again only once
        // both scopes are gone.
        TDeviceActivity::Scope second(activity);
        EXPECT_FALSE(second.Entered());
    }
    EXPECT_FALSE(activity.Busy());
    TDeviceActivity::Scope again(activity);
    EXPECT_TRUE(again.Entered());
}
