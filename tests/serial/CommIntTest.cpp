/*
 * Exercises the serial component TComm against a pseudo-terminal pair: the component opens the
 * slave side, and PtyPair plays the device on the master side, sending and receiving bytes and
 * hanging up. The fixture points a fresh TTestComm at the slave before each test and makes sure a
 * QCoreApplication exists, because handler calls from the event thread are posted and only arrive
 * while WaitFor or QTest::qWait runs the event loop. Leaks are checked by comparing thread and
 * open-file counts from /proc before and after; an open port adds one event thread. ECommError
 * messages take the form text (Error: code) with a trailing space.
 */
#include "serial/CommInt.h"

#include "PtyPair.h"
#include "platform/core/ExceptionBoundary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <termios.h>
#include <vector>

using namespace serial;

namespace {

// Reads the Threads: line of /proc/self/status; substr(8) drops the eight-character label and stoi
// skips the blanks before the number. Returns -1 if the line is absent.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

int OpenFileCount()
{
    // Counts the entries of /proc/self/fd; System is included so descriptors that are not regular
    // files, such as pipes and devices, are counted too.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Runs f, which must raise ECommError, and returns the error.
ECommError Raised(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ECommError &e) {
        return e;
    }
    // With nothing raised, the test is marked failed and an error with empty text and code 0 is
    // returned so the caller's checks can still run.
    ADD_FAILURE() << "no ECommError raised";
    return ECommError(QString(), 0);
}

// Exposes the dispatch of the event thread's masks.
class TTestComm : public TComm {
public:
    using TComm::CommEvent;
    using TComm::TComm;
};

// Fixture giving each test a pty pair and a TTestComm aimed at its slave, not yet opened.
class CommTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application object and its argument storage are function statics, so they are
        // created once and outlive every test; another suite may already have made one.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "serial_tests";
            static char *argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        // Without a working pty pair nothing else in the test means anything, so it stops here.
        ASSERT_TRUE(pty.Ok());
        comm.SetDeviceName(pty.SlavePath());
    }

    static bool WaitFor(const std::function<bool()> &condition, int ms = 300)
    {
        // Runs the event loop while polling condition for up to ms milliseconds, 300 by default,
        // so posted handler calls get delivered.
        return QTest::qWaitFor(condition, ms);
    }

    termios SlaveTermios() const
    {
        // Reads the slave's current termios, which is what TComm configured on its handle.
        termios t{};
        EXPECT_EQ(::tcgetattr(pty.Slave(), &t), 0);
        return t;
    }

    PtyPair pty;
    TTestComm comm;
};

} // namespace

TEST(ECommErrorTest, MessageCarriesTheCode)
{
    const ECommError e(QStringLiteral("Read error"), 5);
    // The code is appended in parentheses, followed by a trailing space.
    EXPECT_EQ(e.Message(), QStringLiteral("Read error (Error: 5) "));
    EXPECT_EQ(e.ErrorCode(), 5);
    EXPECT_EQ(ECommError(QStringLiteral("Port already assigned (open)"), -1).Message(),
              QStringLiteral("Port already assigned (open) (Error: -1) "));
}

TEST(BaudRateTest, NamesTheirRate)
{
    // Each enumerator must map to its rate in bits per second.
    const std::pair<TBaudrate, std::uint32_t> rows[] = {
        {br110, 110},       {br300, 300},         {br600, 600},        {br1200, 1200},     {br2400, 2400},
        {br4800, 4800},     {br9600, 9600},       {br14400, 14400},    {br19200, 19200},   {br38400, 38400},
        {br56000, 56000},   {br57600, 57600},     {br115200, 115200},  {br128000, 128000}, {br256000, 256000},
        {br1500000, 1500000}, {br3000000, 3000000},
    };
    for (const auto &[rate, value] : rows)
        EXPECT_EQ(BaudRateValue(rate), value) << rate;
}

TEST_F(CommTest, DefaultsAndClosedPort)
{
    TComm fresh;
    EXPECT_EQ(fresh.DeviceName(), QStringLiteral("Com2"));
    EXPECT_EQ(fresh.ReadTimeout(), 1000);
    EXPECT_EQ(fresh.WriteTimeout(), 1000);
    EXPECT_EQ(fresh.ReadBufSize(), 4096);
    EXPECT_EQ(fresh.WriteBufSize(), 2048);
    EXPECT_EQ(fresh.MonitorEvents(), (TCommEventTypes{evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar,
                                                      evRxFlag, evTxEmpty}));
    EXPECT_EQ(fresh.BaudRate(), br9600);
    EXPECT_EQ(fresh.Parity(), paNone);
    EXPECT_EQ(fresh.Stopbits(), sb10);
    EXPECT_EQ(fresh.Databits(), da8);
    EXPECT_TRUE(fresh.Options().IsEmpty());
    EXPECT_EQ(fresh.FlowControl(), fcDefault);
    EXPECT_EQ(fresh.EventChars()->XonChar(), 17);
    EXPECT_EQ(fresh.EventChars()->XoffChar(), 19);
    EXPECT_EQ(fresh.EventChars()->ErrorChar(), 0);
    EXPECT_EQ(fresh.EventChars()->EofChar(), 0);
    EXPECT_EQ(fresh.EventChars()->EvtChar(), 0);

    EXPECT_FALSE(fresh.Enabled());
    // Closed: handle and queue counts are -1, purges and Close do nothing, modem and hold flags
    // read false, and Read and Write raise with the EBADF of an invalid handle.
    EXPECT_EQ(fresh.Handle(), -1);
    EXPECT_EQ(fresh.InQueCount(), -1);
    EXPECT_EQ(fresh.OutQueCount(), -1);
    fresh.PurgeIn();
    fresh.PurgeOut();
    fresh.Close();
    EXPECT_FALSE(fresh.CTS() || fresh.DSR() || fresh.RING() || fresh.RLSD());
    EXPECT_FALSE(fresh.CtsHold() || fresh.DsrHold() || fresh.RlsdHold() || fresh.XoffHold() || fresh.XOffSent());
    char buffer[4];
    const ECommError read = Raised([&] { fresh.Read(buffer, sizeof buffer); });
    EXPECT_EQ(read.Message(), QStringLiteral("Read error (Error: %1) ").arg(EBADF));
    const ECommError write = Raised([&] { fresh.Write("x", 1); });
    EXPECT_EQ(write.Message(), QStringLiteral("Write error (Error: %1) ").arg(EBADF));
    // Line settings only store while closed.
    fresh.SetBaudRate(br115200);
    fresh.SetDatabits(da4);
    EXPECT_EQ(fresh.BaudRate(), br115200);
    EXPECT_EQ(fresh.Databits(), da4);
}

TEST_F(CommTest, LineStateSettersNeedAnOpenPort)
{
    // Line-state changes on a closed port raise with code -1 instead of being stored.
    const std::pair<const char *, std::function<void()>> rows[] = {
        {"DTR", [&] { comm.SetDTRState(true); }},
        {"RTS", [&] { comm.SetRTSState(true); }},
        {"BREAK", [&] { comm.SetBREAKState(true); }},
        {"XON", [&] { comm.SetXONState(true); }},
    };
    for (const auto &[name, call] : rows) {
        const ECommError e = Raised(call);
        EXPECT_EQ(e.ErrorCode(), -1) << name;
        EXPECT_EQ(e.Message(), QStringLiteral("Port not open, unable to complete operation (Error: -1) ")) << name;
    }
}

TEST_F(CommTest, OpenPutsThePortInRawModeWithTheLineSettings)
{
    comm.Open();
    ASSERT_TRUE(comm.Enabled());
    EXPECT_GE(comm.Handle(), 0);
    const termios t = SlaveTermios();
    // Raw mode: no CR/LF translation, stripping or software flow on input, no output processing,
    // and no canonical lines, echo or signals, so every byte passes unchanged.
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    // VMIN and VTIME of 0 make a read return at once with whatever is queued, which
    // EmptyPortReadsZeroAtOnce relies on.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);
    // Flow-control thresholds follow ReadBufSize.
    EXPECT_EQ(comm.ControlBlock().XonLim, 1024);
    EXPECT_EQ(comm.ControlBlock().XoffLim, 1024);
}

TEST_F(CommTest, RequestGoesOutAndReplyComesBackByteForByte)
{
    comm.Open();
    const QByteArray request("GET=DATA & TIME\r");
    // Purging first discards anything left on the line before the exchange.
    comm.PurgeIn();
    comm.PurgeOut();
    EXPECT_EQ(comm.Write(request.constData(), int(request.size())), int(request.size()));
    // DeviceReceives reads that many bytes on the master side.
    EXPECT_EQ(pty.DeviceReceives(int(request.size())), request);

    // 0x13 and 0x11 equal the XOFF and XON characters configured above, and 0xff lies outside
    // ASCII; raw mode must deliver them as plain data.
    const QByteArray reply("12/12/2026 11:30:00\r\n\x13\x11\xff\x00", 24);
    pty.DeviceSends(reply);
    // Bytes reach the slave's queue asynchronously, so the test waits until all of them are
    // counted.
    ASSERT_TRUE(WaitFor([&] { return comm.InQueCount() == reply.size(); }));
    QByteArray got(64, '\0');
    const int n = comm.Read(got.data(), int(got.size()));
    ASSERT_EQ(n, reply.size());
    EXPECT_EQ(got.left(n), reply);
    EXPECT_EQ(comm.InQueCount(), 0);
}

TEST_F(CommTest, EmptyPortReadsZeroAtOnce)
{
    // A 5000 ms read time-out is set, yet Read must return 0 at once on an empty queue; 2500 ms
    // leaves room for a slow machine.
    comm.SetReadTimeout(5000);
    comm.Open();
    char buffer[16];
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(comm.Read(buffer, sizeof buffer), 0);
    EXPECT_LT(timer.elapsed(), 2500) << "the read waited for its time-out";
}

TEST_F(CommTest, InQueCountAndPurgeIn)
{
    comm.Open();
    EXPECT_EQ(comm.InQueCount(), 0);
    EXPECT_EQ(comm.OutQueCount(), 0);
    pty.DeviceSends(QByteArray("0123456789"));
    // 10 bytes arrive and 2 are read, leaving 8; PurgeIn discards those, so the next Read returns
    // 0.
    ASSERT_TRUE(WaitFor([&] { return comm.InQueCount() == 10; }));
    char two[2];
    EXPECT_EQ(comm.Read(two, 2), 2);
    EXPECT_EQ(comm.InQueCount(), 8);
    comm.PurgeIn();
    EXPECT_EQ(comm.InQueCount(), 0);
    EXPECT_EQ(comm.Read(two, 2), 0);
}

TEST_F(CommTest, WriteNobodyReadsTimesOut)
{
    // With nobody reading the master side, 1 MiB fills the pty buffers; Write gives up after its
    // 150 ms time-out and returns -1, and the 140 to 1500 ms window allows for timer slack.
    comm.SetWriteTimeout(150);
    const int threads = ThreadCount();
    const int files = OpenFileCount();
    comm.Open();
    const std::vector<char> big(1 << 20, 'x');  // far more than the line's buffers hold
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(comm.Write(big.data(), int(big.size())), -1);
    const qint64 took = timer.elapsed();
    EXPECT_GE(took, 140);
    EXPECT_LT(took, 1500);
    // The port is still usable; what was taken is dropped by a purge.
    comm.PurgeOut();
    EXPECT_EQ(comm.Write("ok", 2), 2);
    comm.Close();
    EXPECT_FALSE(comm.Enabled());
    // Close must end the event thread and release the handle, bringing both counts back.
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenFileCount(), files);
}

TEST_F(CommTest, OpeningGoesThroughTheOverridableDeviceHandle)
{
    class TCountingComm : public TComm {
    public:
        int opened = 0;

    protected:
        // OpenDeviceHandle is virtual and protected; counting its calls shows Open goes through it
        // exactly once.
        int OpenDeviceHandle() override
        {
            ++opened;
            return TComm::OpenDeviceHandle();
        }
    };
    TCountingComm c;
    c.SetDeviceName(pty.SlavePath());
    c.Open();
    EXPECT_EQ(c.opened, 1);
    EXPECT_TRUE(c.Enabled());
}

TEST_F(CommTest, SecondOpenOfTheSamePortFailsEvenAsRoot)
{
    comm.Open();
    TComm second;
    second.SetDeviceName(pty.SlavePath());
    const ECommError e = Raised([&] { second.Open(); });
    // A second component on the same path is refused with EBUSY, and the test name requires this
    // to hold for a root process as well.
    EXPECT_EQ(e.ErrorCode(), EBUSY);
    EXPECT_EQ(e.Message(), QStringLiteral("Error accessing specified device (Error: %1) ").arg(EBUSY));
    EXPECT_FALSE(second.Enabled());
    // The first holder is untouched; once it closes, the port is free.
    EXPECT_EQ(comm.Write("A", 1), 1);
    comm.Close();
    second.Open();
    EXPECT_TRUE(second.Enabled());
}

TEST_F(CommTest, PathsThatAreNoTerminalAreRefused)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("COM3"));
    {
        QFile f(plain);
        // An empty regular file stands for a path that is not a terminal.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString &path : {QStringLiteral("/dev/null"), plain}) {
        SCOPED_TRACE(path.toStdString());
        TComm c;
        c.SetDeviceName(path);
        // Comparing file counts shows any handle opened during the check was closed again.
        const int files = OpenFileCount();
        const ECommError e = Raised([&] { c.Open(); });
        // Both /dev/null and the plain file fail with -1 and fixed text rather than an errno.
        EXPECT_EQ(e.ErrorCode(), -1);
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid device handle, access denied (Error: -1) "));
        EXPECT_FALSE(c.Enabled());
        EXPECT_EQ(c.Handle(), -1);
        EXPECT_EQ(OpenFileCount(), files);
    }
}

TEST_F(CommTest, MissingPathGivesTheSystemCode)
{
    comm.SetDeviceName(QStringLiteral("/dev/no-such-serial-port"));
    const ECommError e = Raised([&] { comm.Open(); });
    // A path that does not exist reports the system's ENOENT.
    EXPECT_EQ(e.ErrorCode(), ENOENT);
    EXPECT_EQ(e.Message(), QStringLiteral("Error accessing specified device (Error: %1) ").arg(ENOENT));
    EXPECT_FALSE(comm.Enabled());
}

TEST_F(CommTest, SizingPropertiesChangeOnlyWhileClosed)
{
    comm.Open();
    // A second Open on an open port raises.
    EXPECT_THROW(comm.Open(), ECommError);
    comm.SetDeviceName(pty.SlavePath());  // same name: nothing happens
    const std::pair<const char *, std::function<void()>> rows[] = {
        {"DeviceName", [&] { comm.SetDeviceName(QStringLiteral("/dev/ttyS9")); }},
        {"ReadBufSize", [&] { comm.SetReadBufSize(100); }},
        {"WriteBufSize", [&] { comm.SetWriteBufSize(100); }},
        {"MonitorEvents", [&] { comm.SetMonitorEvents({evRxChar}); }},
    };
    // Each setter that would change the name, the buffers or the watched events raises while open,
    // and the values stay as they were.
    for (const auto &[name, call] : rows) {
        const ECommError e = Raised(call);
        EXPECT_EQ(e.Message(), QStringLiteral("Port already assigned (open) (Error: -1) ")) << name;
    }
    EXPECT_EQ(comm.DeviceName(), pty.SlavePath());
    EXPECT_EQ(comm.ReadBufSize(), 4096);
    EXPECT_EQ(comm.WriteBufSize(), 2048);
    comm.Close();
    comm.SetReadBufSize(100);
    comm.Open();
    // ReadBufSize 100 gives XonLim 25, a quarter, as 4096 gave 1024.
    EXPECT_EQ(comm.ControlBlock().XonLim, 25);
}

TEST_F(CommTest, LineSettingsApplyAtOnceWhileOpen)
{
    comm.Open();
    comm.SetBaudRate(br14400);  // no fixed rate code: set through the free rate
    comm.SetStopbits(sb20);
    comm.SetFlowControl(fcSoftware);
    comm.SetOptions({coParityCheck, coIgnoreXOff});
    comm.EventChars()->SetXonChar('\x05');
    termios t = SlaveTermios();
    // The free rate is kept in the control block as 14400.
    EXPECT_EQ(comm.ControlBlock().Line.baudRate, 14400u);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    // fcSoftware sets IXON and IXOFF, coParityCheck sets INPCK, and SetXonChar moves VSTART to 5
    // on the open port at once.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK), tcflag_t(IXON | IXOFF | INPCK));
    EXPECT_EQ(t.c_cc[VSTART], 5);
    EXPECT_EQ(t.c_lflag & ICANON, 0u);

    comm.SetFlowControl(fcCTS);  // adds the hardware handshake to what is there
    t = SlaveTermios();
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_TRUE(t.c_iflag & IXON);
    comm.SetFlowControl(fcNone);  // drops every handshake
    t = SlaveTermios();
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);

    // A free-standing event-char set with a null owner is applied through SetEventChars; VSTART
    // and VSTOP follow it, and the component then reports the new XOFF character.
    TCommEventChars chars(nullptr);
    chars.SetXonChar('\x07');
    chars.SetXoffChar('\x08');
    comm.SetEventChars(chars);
    t = SlaveTermios();
    EXPECT_EQ(t.c_cc[VSTART], 7);
    EXPECT_EQ(t.c_cc[VSTOP], 8);
    EXPECT_EQ(comm.EventChars()->XoffChar(), '\x08');
}

TEST_F(CommTest, SettingsWithoutCounterpartFailClearlyAndChangeNothing)
{
    comm.Open();
    struct Row {
        const char *name;
        std::function<void()> set;
        const char *message;
        int code;
    };
    // Each row asks for something this system cannot do; the setter must raise with the shown text
    // and code and leave the open port as it was.
    const Row rows[] = {
        {"4 data bits", [&] { comm.SetDatabits(da4); }, "4 data bits are not supported on this system", -1},
        {"1.5 stop bits", [&] { comm.SetStopbits(sb15); }, "One and a half stop bits need 5 data bits", -1},
        {"DTR flow", [&] { comm.SetFlowControl(fcDTR); }, "DTR/DSR flow control is not supported on this system", -1},
        {"DSR sensitivity", [&] { comm.SetOptions({coDsrSensitivity}); },
         "DSR sensitivity is not supported on this system", -1},
        {"error char", [&] { comm.SetOptions({coErrorChar}); },
         "Replacing bytes with parity errors by ErrorChar is not supported on this system", -1},
        {"null strip", [&] { comm.SetOptions({coNullStrip}); }, "Discarding null bytes is not supported on this system",
         -1},
        {"event char", [&] { comm.EventChars()->SetEvtChar('\r'); },
         "An event character (EvtChar) is not supported on this system", -1},
        // A pseudo-terminal runs 8 bits without parity and says nothing: caught on read-back.
        {"parity the driver drops", [&] { comm.SetParity(paEven); }, "Error updating DataControlBlock", EINVAL},
    };
    // Termios is captured first, so comparing c_cflag and c_iflag afterwards proves no row left a
    // partial change behind.
    const termios before = SlaveTermios();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ECommError e = Raised(row.set);
        EXPECT_EQ(e.ErrorCode(), row.code);
        EXPECT_EQ(e.Message(), QStringLiteral("%1 (Error: %2) ").arg(QLatin1String(row.message)).arg(row.code));
        EXPECT_TRUE(comm.Enabled());
    }
    // The stored properties also keep their earlier values.
    EXPECT_EQ(comm.Databits(), da8);
    EXPECT_EQ(comm.Stopbits(), sb10);
    EXPECT_EQ(comm.FlowControl(), fcDefault);
    EXPECT_TRUE(comm.Options().IsEmpty());
    EXPECT_EQ(comm.EventChars()->EvtChar(), 0);
    EXPECT_EQ(comm.Parity(), paNone);
    const termios after = SlaveTermios();
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);

    // Without evRxFlag watched, an event character changes nothing and is kept.
    comm.Close();
    // Settings are stored while closed; with evRxFlag unwatched, Open must accept the '\r' event
    // character and keep it.
    comm.SetMonitorEvents({evRxChar});
    comm.EventChars()->SetEvtChar('\r');
    comm.Open();
    EXPECT_EQ(comm.EventChars()->EvtChar(), '\r');
}

TEST_F(CommTest, FailedOpenLeavesThePortFree)
{
    const int threads = ThreadCount();
    const int files = OpenFileCount();
    // A failure in the line settings, and one in the last step.
    comm.SetDatabits(da4);
    ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.ErrorCode(), -1);
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenFileCount(), files);
    comm.SetDatabits(da8);
    // A write buffer of 0 fails the buffer step with EINVAL, after the handle and line settings
    // have succeeded.
    comm.SetWriteBufSize(0);
    e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), QStringLiteral("Error initializing Read/Write Buffers (Error: %1) ").arg(EINVAL));
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenFileCount(), files);
    // Another component can then open the same slave, so the failed opens held nothing back.
    TComm other;
    other.SetDeviceName(pty.SlavePath());
    other.Open();
    EXPECT_TRUE(other.Enabled());
}

TEST_F(CommTest, LineStateOperationsOnAnOpenPort)
{
    // The 100 ms write time-out bounds the Write that XOFF holds back below.
    comm.SetWriteTimeout(100);
    comm.Open();
    // A pseudo-terminal has no modem lines: the driver refuses, with its code.
    const ECommError dtr = Raised([&] { comm.SetDTRState(true); });
    // The code comes from the driver, so only its sign is checked.
    EXPECT_GT(dtr.ErrorCode(), 0);
    EXPECT_EQ(dtr.Message(), QStringLiteral("EscapeCommFunction failure (Error: %1) ").arg(dtr.ErrorCode()));
    EXPECT_GT(Raised([&] { comm.SetRTSState(false); }).ErrorCode(), 0);
    EXPECT_FALSE(comm.CTS() || comm.DSR() || comm.RING() || comm.RLSD());
    EXPECT_FALSE(comm.CtsHold() || comm.DsrHold() || comm.RlsdHold() || comm.XoffHold() || comm.XOffSent());

    // Break clears both queues.
    pty.DeviceSends(QByteArray("abc"));
    ASSERT_TRUE(WaitFor([&] { return comm.InQueCount() == 3; }));
    // Setting and clearing BREAK purges, so the 3 received bytes are gone.
    comm.SetBREAKState(true);
    comm.SetBREAKState(false);
    EXPECT_EQ(comm.InQueCount(), 0);

    // XOFF state holds output back until XON.
    comm.SetXONState(false);
    // In XOFF state the write waits out its 100 ms and returns -1.
    EXPECT_EQ(comm.Write("x", 1), -1);
    comm.SetXONState(true);
    EXPECT_EQ(comm.Write("y", 1), 1);
    // The device receives y first, so the x refused under XOFF was not kept for later.
    EXPECT_EQ(pty.DeviceReceives(1), QByteArray("y"));
}

TEST_F(CommTest, ReceivedCharactersAreReportedWhenTheQueueGrows)
{
    std::vector<int> counts;
    // OnRxChar gets the component as sender and the total number of bytes now queued.
    comm.SetOnRxChar([&](TObject *sender, int count) {
        EXPECT_EQ(sender, &comm);
        counts.push_back(count);
    });
    comm.Open();
    pty.DeviceSends(QByteArray("abc"));
    ASSERT_TRUE(WaitFor([&] { return !counts.empty(); }));
    EXPECT_EQ(counts, std::vector<int>{3});
    // Unread bytes are not reported again, even when the event thread wakes
    // for something else (a write).
    EXPECT_EQ(comm.Write("w", 1), 1);
    QTest::qWait(100);
    EXPECT_EQ(counts, std::vector<int>{3});
    pty.DeviceSends(QByteArray("de"));
    ASSERT_TRUE(WaitFor([&] { return counts.size() == 2; }));
    // The two new bytes join the three unread ones, so the count is 5, the queue size rather than
    // the increase.
    EXPECT_EQ(counts.back(), 5);
    char buffer[8];
    EXPECT_EQ(comm.Read(buffer, sizeof buffer), 5);
    // After a read, a single new byte still counts as growth.
    pty.DeviceSends(QByteArray("f"));
    ASSERT_TRUE(WaitFor([&] { return counts.size() == 3; }));
    // After the read emptied the queue, one new byte is growth from 0 to 1.
    EXPECT_EQ(counts.back(), 1);
}

TEST_F(CommTest, TransmitQueueEmptyAfterAWrite)
{
    int empties = 0;
    comm.SetOnTxEmpty([&](TObject *sender) {
        EXPECT_EQ(sender, &comm);
        ++empties;
    });
    comm.Open();
    EXPECT_EQ(comm.Write("hello", 5), 5);
    // Once the 5 written bytes drain, OnTxEmpty fires exactly once.
    EXPECT_TRUE(WaitFor([&] { return empties == 1; }));
}

TEST_F(CommTest, DispatchFollowsTheFixedOrder)
{
    std::vector<std::string> calls;
    // Each recorder captures the vector by reference and the name by value, so the handler it
    // returns stays valid after record returns.
    const auto record = [&](const char *name) { return [&calls, name](TObject *) { calls.push_back(name); }; };
    comm.SetOnBreak(record("break"));
    comm.SetOnCts(record("cts"));
    comm.SetOnDsr(record("dsr"));
    comm.SetOnError([&](TObject *, int errors) { calls.push_back("error " + std::to_string(errors)); });
    comm.SetOnRing(record("ring"));
    comm.SetOnRlsd(record("rlsd"));
    comm.SetOnRxChar([&](TObject *, int count) { calls.push_back("rxchar " + std::to_string(count)); });
    comm.SetOnRxFlag(record("rxflag"));
    comm.SetOnTxEmpty(record("txempty"));
    unsigned all = 0;
    for (TCommEventType t : {evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty})
        all |= CommEventBit(t);

    // CommEvent on a closed port calls no handler.
    comm.CommEvent(all);  // closed: nothing
    EXPECT_TRUE(calls.empty());

    comm.Open();
    comm.CommEvent(all);  // nothing received: no rxchar
    // With every bit set, the handlers run in one fixed order; rxchar is left out because nothing
    // is queued, and error receives 0.
    EXPECT_THAT(calls, ::testing::ElementsAre("break", "cts", "dsr", "error 0", "ring", "rlsd", "rxflag", "txempty"));
    calls.clear();
    pty.DeviceSends(QByteArray("12"));
    ASSERT_TRUE(WaitFor([&] { return comm.InQueCount() == 2; }));
    calls.clear();  // whatever the event thread delivered meanwhile
    // Order comes from the fixed sequence, not from which bits are set: dsr runs before rxchar,
    // which reports the 2 queued bytes.
    comm.CommEvent(CommEventBit(evRxChar) | CommEventBit(evDsr));
    EXPECT_THAT(calls, ::testing::ElementsAre("dsr", "rxchar 2"));
}

TEST_F(CommTest, HangUpIsReportedOnceAndEndsTheEventThread)
{
    std::vector<int> errors;
    comm.SetOnError([&](TObject *, int e) { errors.push_back(e); });
    const int threads = ThreadCount();
    comm.Open();
    // Opening starts exactly one event thread.
    EXPECT_EQ(ThreadCount(), threads + 1);
    pty.CloseSlave();
    pty.HangUp();
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }));
    // After CloseSlave and HangUp, the error handler must receive ceIOError among the flags, and
    // only once.
    EXPECT_EQ(errors.front() & ceIOError, ceIOError);
    // The event thread is gone, not spinning, and nothing more arrives.
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() == threads; }));
    QTest::qWait(100);
    EXPECT_EQ(errors.size(), 1u);

    char buffer[4];
    const ECommError r = Raised([&] { comm.Read(buffer, sizeof buffer); });
    // Reads and writes then raise EIO, while the component stays enabled until Close.
    EXPECT_EQ(r.ErrorCode(), EIO);
    EXPECT_EQ(r.Message(), QStringLiteral("Read error (Error: %1) ").arg(EIO));
    EXPECT_EQ(Raised([&] { comm.Write("x", 1); }).ErrorCode(), EIO);
    EXPECT_TRUE(comm.Enabled());
    comm.Close();
    EXPECT_FALSE(comm.Enabled());
}

TEST_F(CommTest, CloseFromInsideAHandlerEndsDispatchPromptly)
{
    std::vector<std::string> calls;
    comm.SetOnRxChar([&](TObject *, int) {
        calls.push_back("rxchar");
        // Close inside the handler must end the event thread and the rest of this dispatch, so
        // txempty never follows.
        comm.Close();
    });
    comm.SetOnTxEmpty([&](TObject *) { calls.push_back("txempty"); });
    const int threads = ThreadCount();
    comm.Open();
    pty.DeviceSends(QByteArray("x"));
    ASSERT_TRUE(WaitFor([&] { return !calls.empty(); }));
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(ThreadCount(), threads);
    // Nothing of that opening reaches the closed component any more.
    comm.CommEvent(CommEventBit(evTxEmpty));
    QTest::qWait(50);
    EXPECT_EQ(calls, std::vector<std::string>{"rxchar"});
}

TEST_F(CommTest, EventsOfAnEarlierOpeningAreDropped)
{
    int received = 0;
    comm.SetOnRxChar([&](TObject *, int) { ++received; });
    comm.SetOnTxEmpty([&](TObject *) { ++received; });
    comm.Open();
    pty.DeviceSends(QByteArray("abc"));
    EXPECT_EQ(comm.Write("x", 1), 1);
    // Give the event thread time to post, without running the event loop.
    for (int i = 0; i < 50; ++i)
        QThread::msleep(2);
    // Close and reopen start a new opening; anything the old event thread posted must be dropped
    // when the event loop runs, so received stays 0.
    comm.Close();
    comm.Open();
    QTest::qWait(100);
    EXPECT_EQ(received, 0);
}

TEST_F(CommTest, DestroyingAnOpenComponentFinishesPromptly)
{
    const int threads = ThreadCount();
    const int files = OpenFileCount();
    auto *owner = new QObject;
    // Deleting the owner destroys the open component; the handler fails the test if a posted event
    // reaches it afterwards.
    auto *c = new TComm(owner);  // freed by its owner
    c->SetDeviceName(pty.SlavePath());
    c->SetOnRxChar([](TObject *, int) { FAIL() << "event reached a destroyed component"; });
    c->Open();
    pty.DeviceSends(QByteArray("late"));
    delete owner;
    QTest::qWait(50);
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenFileCount(), files);
    // The fixture's component can open the slave, so destruction released the port.
    comm.Open();  // the port was given back
    EXPECT_TRUE(comm.Enabled());
}

TEST_F(CommTest, AHandlerMayDestroyItsComponent)
{
    auto *c = new TComm;
    c->SetDeviceName(pty.SlavePath());
    bool txEmptyCalled = false;
    bool rxCalled = false;
    c->SetOnRxChar([&](TObject *sender, int) {
        rxCalled = true;
        // Deleting the sender inside its own handler must not crash, and no txempty call may
        // follow for the deleted component.
        delete sender;
    });
    c->SetOnTxEmpty([&](TObject *) { txEmptyCalled = true; });
    c->Open();
    pty.DeviceSends(QByteArray("z"));
    ASSERT_TRUE(WaitFor([&] { return rxCalled; }));
    QTest::qWait(20);
    EXPECT_FALSE(txEmptyCalled);
}

TEST_F(CommTest, AnErrorInAHandlerGoesToTheApplication)
{
    QStringList seen;
    // Exceptions from handlers go to the application exception handler; the cast expects a
    // platform::Exception, which the ECommError raised below is.
    platform::SetApplicationExceptionHandler([&](const std::exception &e) {
        seen << static_cast<const platform::Exception &>(e).Message();
    });
    comm.SetOnRxChar([](TObject *, int) { throw ECommError(QStringLiteral("handler failed"), -1); });
    comm.Open();
    pty.DeviceSends(QByteArray("1"));
    EXPECT_TRUE(WaitFor([&] { return !seen.isEmpty(); }));
    // The global handler is reset before the checks, so a failing expectation leaves no handler
    // pointing at this test's local list.
    platform::SetApplicationExceptionHandler({});
    EXPECT_EQ(seen, QStringList{QStringLiteral("handler failed (Error: -1) ")});
    // A handler that raises does not close the port.
    EXPECT_TRUE(comm.Enabled());
}
