/*
 * Tests the serial device functions against a pseudo-terminal from PtyPair. Its slave is opened by
 * path, as a real port would be, and its other side plays the device through DeviceSends,
 * DeviceReceives and HangUp. The functions return 0 or an errno value and hand results back
 * through reference parameters. The tests cover terminal detection, raw mode, encoding a
 * SerialLine into termios flags, round trips of line settings, refused settings, the exclusive
 * claim, queue counts with purge, missing modem lines, and a hang-up.
 */
#include "platform/serial/SerialDevice.h"

#include "../../serial/PtyPair.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <termios.h>
#include <unistd.h>

using namespace platform;

namespace {

// Opens the pair's slave by path, as the component does.
struct OpenedPty {
    PtyPair pty;
    // fd stays -1 if the pair could not be made or the open failed, which each test checks with
    // ASSERT_GE before using it.
    int fd = -1;
    OpenedPty()
    {
        if (pty.Ok())
            SerialOpen(pty.SlavePath(), fd);
    }
    // A test that closes fd itself sets it to -1 afterwards, so the destructor does not close that
    // number again.
    ~OpenedPty() { SerialClose(fd); }
};

} // namespace

TEST(SerialDevice, TerminalsAreTerminalsAndOtherFilesAreNot)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    EXPECT_TRUE(SerialIsTerminal(p.fd));

    int null = -1;
    // /dev/null opens and is a character device yet is no terminal, so the check must look beyond
    // the file type.
    ASSERT_EQ(SerialOpen(QStringLiteral("/dev/null"), null), 0);
    EXPECT_FALSE(SerialIsTerminal(null));  // a character device, but no terminal
    ::close(null);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    int file = -1;
    ASSERT_EQ(SerialOpen(path, file), 0);
    // A regular file opened the same way is not a terminal either.
    EXPECT_FALSE(SerialIsTerminal(file));
    ::close(file);
}

TEST(SerialDevice, MissingPathGivesItsErrno)
{
    int fd = -1;
    // The open failure comes back as its errno, here ENOENT, and fd is left negative.
    EXPECT_EQ(SerialOpen(QStringLiteral("/dev/no-such-serial-port"), fd), ENOENT);
    EXPECT_LT(fd, 0);
}

TEST(SerialDevice, RawModeLeavesBytesAlone)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialSetRaw(p.fd), 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(p.fd, &t), 0);
    // Raw mode clears CR and NL translation, CR dropping, stripping, software flow control, break
    // interrupts and parity marking.
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | BRKINT | PARMRK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & CREAD);
    // VMIN and VTIME of 0 make a read return at once with whatever is queued, which may be
    // nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);

    // CR stays CR both ways; a read of an empty line returns at once.
    int done = -1;
    char buffer[16];
    // With nothing queued, the read succeeds with 0 bytes instead of blocking.
    EXPECT_EQ(SerialRead(p.fd, buffer, sizeof buffer, done), 0);
    EXPECT_EQ(done, 0);
    // The device sends both a CR and an LF, and both must arrive unconverted.
    p.pty.DeviceSends(QByteArray("A\rB\n"));
    ASSERT_EQ(SerialRead(p.fd, buffer, sizeof buffer, done), 0);
    EXPECT_EQ(QByteArray(buffer, done), QByteArray("A\rB\n"));
    ASSERT_EQ(SerialWrite(p.fd, "C\rD\n", 4, done), 0);
    EXPECT_EQ(done, 4);
    // Output processing is off, so the device side receives exactly the 4 bytes written.
    EXPECT_EQ(p.pty.DeviceReceives(4), QByteArray("C\rD\n"));
}

namespace {

// The single xon flag sets both output and input software flow control together.
SerialLine MakeLine(std::uint32_t baud, int bits, SerialParity parity, bool two, bool rtsCts, bool xon, bool check)
{
    SerialLine l;
    l.baudRate = baud;
    l.dataBits = bits;
    l.parity = parity;
    l.twoStopBits = two;
    l.rtsCtsFlow = rtsCts;
    l.xonXoffOutput = l.xonXoffInput = xon;
    l.parityCheck = check;
    return l;
}

} // namespace

TEST(SerialDevice, LineEncodesIntoTheKernelFlags)
{
    struct Row {
        const char *name;
        SerialLine line;
        tcflag_t cflag;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS
        tcflag_t iflag;  // of IXON | IXOFF | INPCK
    };
    // Only these bits are compared; between them the masks cover every flag the encoding may set
    // or clear.
    const tcflag_t cmask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    const tcflag_t imask = IXON | IXOFF | INPCK;
    // Mark parity encodes as PARENB | CMSPAR | PARODD, and space parity as PARENB | CMSPAR without
    // PARODD.
    const Row rows[] = {
        {"8N1", MakeLine(9600, 8, SerialParity::None, false, false, false, false), CS8, 0},
        {"7E1 checked", MakeLine(9600, 7, SerialParity::Even, false, false, false, true), CS7 | PARENB, INPCK},
        {"8O1", MakeLine(9600, 8, SerialParity::Odd, false, false, false, false), CS8 | PARENB | PARODD, 0},
        {"8M1", MakeLine(9600, 8, SerialParity::Mark, false, false, false, false), CS8 | PARENB | CMSPAR | PARODD, 0},
        {"6S2", MakeLine(9600, 6, SerialParity::Space, true, false, false, false), CS6 | PARENB | CMSPAR | CSTOPB, 0},
        {"5N2 rts/cts", MakeLine(9600, 5, SerialParity::None, true, true, false, false), CS5 | CSTOPB | CRTSCTS, 0},
        {"8N1 xon/xoff", MakeLine(9600, 8, SerialParity::None, false, false, true, false), CS8, IXON | IXOFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Start from every flag set: the encoding must clear what it does not want.
        SerialTermFlags start;
        // CLOCAL, CREAD, HUPCL and IGNBRK lie outside the masks, and the encoding must keep them
        // as they were.
        start.cflag = cmask | CLOCAL | CREAD | HUPCL;
        start.iflag = imask | IGNBRK;
        // SerialEncodeLine starts from the given flags and returns new ones, so settings outside
        // the line are carried over.
        const SerialTermFlags f = SerialEncodeLine(row.line, start);
        EXPECT_EQ(f.cflag & cmask, row.cflag);
        EXPECT_EQ(f.iflag & imask, row.iflag);
        EXPECT_EQ(f.cflag & (CLOCAL | CREAD | HUPCL), tcflag_t(CLOCAL | CREAD | HUPCL));
        EXPECT_EQ(f.iflag & IGNBRK, tcflag_t(IGNBRK));
        // The speed is kept as the plain rate, 9600, not as a termios speed code.
        EXPECT_EQ(f.ospeed, 9600u);
        // MakeLine leaves the XON and XOFF characters at the SerialLine defaults, and these encode
        // as 17 and 19, the usual XON and XOFF codes.
        EXPECT_EQ(f.startChar, 17);
        EXPECT_EQ(f.stopChar, 19);
    }
}

TEST(SerialDevice, LineSettingsRoundTrip)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialSetRaw(p.fd), 0);

    // A pseudo-terminal keeps rates, stop bits, handshakes and characters
    // (it always runs 8 data bits without parity).
    struct Row {
        const char *name;
        SerialLine line;
    };
    // 14400, 56000, 128000 and 256000 have no fixed speed code, yet each must be set and read back
    // exactly.
    const Row rows[] = {
        {"9600", MakeLine(9600, 8, SerialParity::None, false, false, false, false)},
        {"14400 has no fixed code", MakeLine(14400, 8, SerialParity::None, false, false, false, true)},
        {"56000 has no fixed code", MakeLine(56000, 8, SerialParity::None, true, false, false, false)},
        {"128000 has no fixed code", MakeLine(128000, 8, SerialParity::None, false, true, false, false)},
        {"256000 has no fixed code", MakeLine(256000, 8, SerialParity::None, false, false, true, false)},
        {"1500000", MakeLine(1500000, 8, SerialParity::None, false, false, false, false)},
        {"3000000", MakeLine(3000000, 8, SerialParity::None, true, true, true, true)},
        {"110", MakeLine(110, 8, SerialParity::None, false, false, false, false)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SerialLine wanted = row.line;
        // The characters 0x01 and 0x02 differ from the defaults, so the round trip also checks
        // that the characters are stored.
        wanted.xonChar = 0x01;
        wanted.xoffChar = 0x02;
        ASSERT_EQ(SerialSetLine(p.fd, wanted), 0);
        SerialLine got;
        ASSERT_EQ(SerialGetLine(p.fd, got), 0);
        // The whole SerialLine must compare equal when read back, including rate, stop bits,
        // handshakes and characters.
        EXPECT_EQ(got, wanted);
        termios t{};
        ASSERT_EQ(::tcgetattr(p.fd, &t), 0);
        // Raw mode survives a change of line settings.
        EXPECT_EQ(t.c_lflag & ICANON, 0u);
        EXPECT_EQ(t.c_iflag & ICRNL, 0u);
    }
}

TEST(SerialDevice, SettingsTheDriverDropsAreRefused)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialSetRaw(p.fd), 0);
    // The pseudo-terminal keeps only 8 data bits without parity, so 7E1 and mark parity are
    // refused with EINVAL rather than silently dropped.
    EXPECT_EQ(SerialSetLine(p.fd, MakeLine(9600, 7, SerialParity::Even, false, false, false, false)), EINVAL);
    EXPECT_EQ(SerialSetLine(p.fd, MakeLine(9600, 8, SerialParity::Mark, false, false, false, false)), EINVAL);
}

TEST(SerialDevice, OutOfRangeSettingsAreRefused)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    SerialLine line;
    // Fewer than 5 data bits and a rate of 0 are both refused with EINVAL.
    line.dataBits = 4;
    EXPECT_EQ(SerialSetLine(p.fd, line), EINVAL);
    line.dataBits = 8;
    line.baudRate = 0;
    EXPECT_EQ(SerialSetLine(p.fd, line), EINVAL);
}

TEST(SerialDevice, ExclusiveClaimHoldsEvenForRoot)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialClaimExclusive(p.fd), 0);
    int second = -1;
    const int e = SerialOpen(p.pty.SlavePath(), second);
    if (e == 0) {  // root passes the driver's exclusive mode; the lock still stops it
        EXPECT_EQ(SerialClaimExclusive(second), EBUSY);
        SerialClose(second);
    } else {
        EXPECT_EQ(e, EBUSY);
    }
    // Closing gives the port back.
    SerialClose(p.fd);
    p.fd = -1;
    int third = -1;
    // Once the first descriptor is closed, a new open and claim both succeed, so the claim lasts
    // only as long as its descriptor.
    ASSERT_EQ(SerialOpen(p.pty.SlavePath(), third), 0);
    EXPECT_EQ(SerialClaimExclusive(third), 0);
    SerialClose(third);
}

TEST(SerialDevice, QueuesAndPurge)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialSetRaw(p.fd), 0);
    p.pty.DeviceSends(QByteArray("12345"));
    int count = -1;
    ASSERT_EQ(SerialInQueue(p.fd, count), 0);
    // The 5 bytes the device sent wait in the input queue until they are read.
    EXPECT_EQ(count, 5);
    // This purge drops the 5 queued bytes, leaving the input queue at 0.
    ASSERT_EQ(SerialPurge(p.fd, true, false), 0);
    ASSERT_EQ(SerialInQueue(p.fd, count), 0);
    EXPECT_EQ(count, 0);
    // Nothing was written, so the output queue is empty too.
    ASSERT_EQ(SerialOutQueue(p.fd, count), 0);
    EXPECT_EQ(count, 0);
}

TEST(SerialDevice, PseudoTerminalHasNoModemLines)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    unsigned lines = 0;
    // A pseudo-terminal has no modem status lines and no line counters, so these three calls
    // return a nonzero error.
    EXPECT_NE(SerialGetModemLines(p.fd, lines), 0);
    EXPECT_NE(SerialSetModemLine(p.fd, smlDTR, true), 0);
    SerialCounters counters;
    EXPECT_NE(SerialGetCounters(p.fd, counters), 0);
}

TEST(SerialDevice, HangUpMakesReadsAndWritesFail)
{
    OpenedPty p;
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(SerialSetRaw(p.fd), 0);
    // After the device side hangs up, reads, writes and the wait for writability all return EIO,
    // and the failed read reports 0 bytes done.
    p.pty.HangUp();
    char buffer[8];
    int done = -1;
    EXPECT_EQ(SerialRead(p.fd, buffer, sizeof buffer, done), EIO);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(SerialWrite(p.fd, "x", 1, done), EIO);
    EXPECT_EQ(SerialWaitWritable(p.fd, 100), EIO);
}
