/*
 * Tests TDeviceLink over a serial line. A fixture connects the link to a real TComm through
 * TCommSerialPort and talks to a PtyDevice, whose scripted replies answer each request in turn. A
 * ScriptedPort drives the poll tick and the failure paths step by step under a virtual clock.
 * Read_Status sends the date-and-time request and waits for its reply before it sends the status
 * request. Set_Date_Time writes a single SET line. Most fixture tests finish with expectClean to
 * prove that the link released every flag, the timer, the port and the activity.
 */
#include "DeviceTestSupport.h"
#include "PtyDevice.h"
#include "app/CommSerialPort.h"
#include "app/DeviceLink.h"
#include "serial/CommInt.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test gets a new link on a real TComm. The view callbacks copy whatever the link would show
// into fields, so labels and errors can be compared after each call.
class DeviceLinkSerial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link holds the addresses of activity, state and port. Because those are declared
        // before link, they are destroyed after it, so the link never outlives them.
        link = std::make_unique<TDeviceLink>(activity, state, &port);
        // The window keeps every line setting of its port at the defaults.
        EXPECT_EQ(Comm1.BaudRate(), serial::br9600);
        // Waits run in real time, so bytes the pty device writes can arrive while the link waits.
        link->SetWaitServices(realWait());
        TDeviceLink::TView view;
        view.SetDateTimeText = [this](const QString &text) { dateTimeLabel = text; };
        view.SetStatusText = [this](const QString &text) { statusLabel = text; };
        view.ShowError = [this](const QString &text) { errors << text; };
        link->SetView(view);
    }

    // Proves that a finished request released everything: both request flags and the serial-timer
    // flag are cleared, the poll timer is stopped, the port is closed and the activity is no
    // longer busy.
    void expectClean()
    {
        EXPECT_FALSE(state.En_Get_Data_Time);
        EXPECT_FALSE(state.En_Get_status);
        EXPECT_FALSE(state.Enable_Timer_Ser);
        EXPECT_FALSE(link->PollTimerActive());
        EXPECT_FALSE(Comm1.Enabled());
        EXPECT_FALSE(activity.Busy());
    }

    PtyDevice device;
    serial::TComm Comm1;
    TCommSerialPort port{Comm1};
    TDeviceActivity activity;
    TDeviceState state;
    std::unique_ptr<TDeviceLink> link;
    QString dateTimeLabel = QStringLiteral("unset");
    QString statusLabel = QStringLiteral("unset");
    QStringList errors;
};

} // namespace

// The first reply holds a carriage return and the byte 0xE9, and its length of 21 is passed
// explicitly. The label must hold both unchanged, so a reply is not cut at CR and each byte
// becomes one Latin-1 character.
TEST_F(DeviceLinkSerial, RequestsEndWithCarriageReturnAndRepliesAreShown)
{
    // There is one entry per expected request, each a list of reply chunks. The first entry
    // answers the date-and-time request and the second answers the status request.
    device.script({{{0, QByteArray("07/03/2024 09:05:00\r\xE9", 21)}}, {{0, QByteArrayLiteral("FW 2.204")}}});
    link->Read_Status(true, {}, device.path);
    EXPECT_EQ(device.requests(), (QList<QByteArray>{"GET=DATA & TIME\r", "READSTATUS\r"}));
    EXPECT_EQ(dateTimeLabel, QStringLiteral("07/03/2024 09:05:00\r\u00E9"));
    EXPECT_EQ(statusLabel, QStringLiteral("FW 2.204"));
    EXPECT_TRUE(errors.isEmpty());
    expectClean();
}

TEST_F(DeviceLinkSerial, ReplyInTwoChunksIsShownWhole)
{
    // The date-and-time reply arrives as two chunks, the second one marked 30, and the status
    // request gets no reply at all.
    device.script({{{0, QByteArrayLiteral("07/03/2024")}, {30, QByteArrayLiteral(" 09:05:00")}}, {}});
    link->Read_Status(true, {}, device.path);
    EXPECT_EQ(dateTimeLabel, QStringLiteral("07/03/2024 09:05:00"));
    EXPECT_EQ(statusLabel, Placeholder_Status) << "the device answered only the first request";
    EXPECT_EQ(device.requests().size(), 2);
    expectClean();
}

TEST_F(DeviceLinkSerial, LongReplyShowsItsFirstThousandBytes)
{
    QByteArray longReply;
    // The letters a to z repeat. Index 999, the last byte shown, is 'a' + 999 % 26 = 'l', and
    // index 1000, the first byte cut off, is 'm'.
    for (int i = 0; i < 1500; ++i)
        longReply.append(static_cast<char>('a' + i % 26));
    device.script({{{0, longReply}}, {{0, QByteArrayLiteral("S")}}});
    link->Read_Status(true, {}, device.path);
    EXPECT_EQ(dateTimeLabel, QString::fromLatin1(longReply.left(1000)));
    // The rest was purged before the status request: its reply is clean.
    EXPECT_EQ(statusLabel, QStringLiteral("S"));
    expectClean();
}

TEST_F(DeviceLinkSerial, NoReplyKeepsPlaceholders)
{
    // With no script the device stays silent. Only the date-and-time request goes out, the labels
    // keep their placeholders, and the silence raises no error.
    link->Read_Status(true, {}, device.path);
    EXPECT_EQ(device.requests().size(), 1);
    EXPECT_EQ(dateTimeLabel, Placeholder_DateTime);
    EXPECT_EQ(statusLabel, Placeholder_Status);
    EXPECT_TRUE(errors.isEmpty());
    expectClean();
}

TEST_F(DeviceLinkSerial, MissingPortShowsTheErrorAndTheNextRequestWorks)
{
    // A path that does not exist shows Com_Error_Text once and still leaves the link idle.
    link->Read_Status(true, {}, QStringLiteral("/nonexistent/ttyUSB9"));
    EXPECT_EQ(errors, QStringList{Com_Error_Text});
    EXPECT_EQ(dateTimeLabel, Placeholder_DateTime);
    EXPECT_EQ(statusLabel, Placeholder_Status);
    expectClean();

    // The same link then works against the real device and adds no second error, so the failure
    // left no stale state behind.
    device.script({{{0, QByteArrayLiteral("T")}}, {{0, QByteArrayLiteral("S")}}});
    link->Read_Status(true, {}, device.path);
    EXPECT_EQ(dateTimeLabel, QStringLiteral("T"));
    EXPECT_EQ(statusLabel, QStringLiteral("S"));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(DeviceLinkSerial, SetDateTimeWritesTheTextWithCarriageReturnAndCloses)
{
    // The fields are day, month, year, hour, minute and second, each padded to two digits: 1, 12,
    // 2023, 0, 0, 5 become 01/12/2023 00:00:05.
    link->Set_Date_Time(true, {}, device.path, {"1", "12", "2023", "0", "0", "5"});
    // The port is already closed when the call returns, so the test spins until the device has
    // read the line.
    EXPECT_FALSE(Comm1.Enabled());
    EXPECT_TRUE(spinUntil([&] { return !device.requests().isEmpty(); }));
    EXPECT_EQ(device.requests(), QList<QByteArray>{"SET=01/12/2023 00:00:05\r"});

    link->Set_Date_Time(true, {}, QStringLiteral("/nonexistent/ttyUSB9"), {"1", "1", "1", "1", "1", "1"});
    EXPECT_EQ(errors, QStringList{Com_Error_Text});
    EXPECT_FALSE(Comm1.Enabled());
}

namespace {

// A port whose every step can be made to fail, and whose receive queue is
// scripted tick by tick.
class ScriptedPort : public ISerialPort {
public:
    void SetDeviceName(const QString &) override {}
    void Open() override
    {
        if (failOpen)
            throw platform::Exception(QStringLiteral("busy"));
        open = true;
    }
    void Close() override { open = false; }
    void PurgeIn() override {}
    void PurgeOut() override {}
    int Write(const QByteArray &bytes) override
    {
        written << bytes;
        // When writeResult is set, it replaces the byte count, and -1 stands for a write that
        // timed out. Otherwise every byte counts as written.
        return writeResult.has_value() ? *writeResult : static_cast<int>(bytes.size());
    }
    // A closed port reports -1 rather than 0.
    int InQueCount() override { return open ? static_cast<int>(queue.size()) : -1; }
    QByteArray Read(int maxCount) override
    {
        const QByteArray taken = queue.left(maxCount);
        queue.remove(0, taken.size());
        reads << taken;
        return taken;
    }

    bool failOpen = false;
    bool open = false;
    std::optional<int> writeResult;
    QByteArray queue;
    QList<QByteArray> written;
    QList<QByteArray> reads;
};

} // namespace

// A tick reads and shows the reply only when the queue count equals the NumByteLast left by the
// tick before; otherwise it records the new count. Traced here, the counts 0, 2, 4, 4 leave
// NumByteLast at -1, 2, 4, 4, and only the fourth tick delivers "1234". An empty queue does not
// overwrite -1.
TEST(DeviceLinkPoll, TickReadsOnlyOnceTheQueueCountHoldsStill)
{
    TDeviceActivity activity;
    ScriptedPort port;
    TDeviceState state;
    TDeviceLink link(activity, state, &port);
    QString shown;
    TDeviceLink::TView view;
    view.SetDateTimeText = [&](const QString &text) { shown = text; };
    link.SetView(view);
    VirtualClock clock;
    link.SetWaitServices(clock.services());

    // Puts the link in the state of a pending date-and-time read on an open port, with no count
    // seen yet.
    port.open = true;
    state.En_Get_Data_Time = true;
    state.Enable_Timer_Ser = true;
    state.NumByteLast = -1;

    struct Step {
        QByteArray arrives;
        int numByteLastAfter;
        bool delivered;
    } steps[] = {
        {"", -1, false},     // nothing yet
        {"12", 2, false},    // first bytes: remembered
        {"34", 4, false},    // more came: remembered again
        {"", 4, true},       // still 4: the reply is whole
    };
    for (const Step &step : steps) {
        port.queue += step.arrives;
        link.TimerSerTimer();
        EXPECT_EQ(state.NumByteLast, step.numByteLastAfter);
        EXPECT_EQ(!state.En_Get_Data_Time, step.delivered);
        EXPECT_TRUE(link.PollTimerActive()) << "re-armed while Enable_Timer_Ser is set";
    }
    EXPECT_EQ(shown, QStringLiteral("1234"));

    // Bytes nobody asked for are read and dropped.
    port.queue = "noise";
    // With no request flag set, the tick still empties the queue and shows nothing.
    link.TimerSerTimer();
    EXPECT_TRUE(port.queue.isEmpty());
    EXPECT_EQ(shown, QStringLiteral("1234"));

    // Closed port: count -1, nothing happens, and without Enable_Timer_Ser no re-arm.
    port.open = false;
    state.Enable_Timer_Ser = false;
    // The -1 count of the closed port leads to no read, and with Enable_Timer_Ser cleared the tick
    // does not start the timer again.
    link.TimerSerTimer();
    EXPECT_FALSE(link.PollTimerActive());
}

TEST(DeviceLinkPoll, FailuresInTheMiddleCleanUpAndShowTheError)
{
    TDeviceActivity activity;
    ScriptedPort port;
    TDeviceState state;
    TDeviceLink link(activity, state, &port);
    QStringList errors;
    TDeviceLink::TView view;
    view.ShowError = [&](const QString &text) { errors << text; };
    link.SetView(view);
    VirtualClock clock;
    link.SetWaitServices(clock.services());

    port.writeResult = -1; // the write times out
    // The failed write must still close the port, clear both flags and stop the poll timer, and it
    // shows one error message.
    link.Read_Status(true, {}, QStringLiteral("/dev/ttyFake"));
    EXPECT_EQ(errors, QStringList{Com_Error_Text});
    EXPECT_FALSE(port.open);
    EXPECT_FALSE(state.En_Get_Data_Time);
    EXPECT_FALSE(state.Enable_Timer_Ser);
    EXPECT_FALSE(link.PollTimerActive());

    port.writeResult.reset();
    port.failOpen = true;
    link.Set_Date_Time(true, {}, QStringLiteral("/dev/ttyFake"), {"1", "1", "1", "1", "1", "1"});
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(clock.now, 1000) << "a failed request waits for nothing";
}
