/*
 * Thin wrappers that turn the kernel's termios2 and tty ioctls into the errno-returning calls the
 * header declares. Line settings go through a read-modify-write of termios2: SerialSetLine reads
 * the current flags, SerialEncodeLine rewrites only the fields a SerialLine covers, and the result
 * is written, then read back with SerialGetLine to catch settings the driver ignored. The rate
 * table maps rates to the fixed speed codes in both directions; any other rate travels as BOTHER
 * with the number in the speed fields. Reads and writes never wait; SerialWaitWritable and a
 * hang-up poll supply the waiting and the end-of-line detection.
 */
#include "SerialDevice.h"

// The kernel's own termios2 interface: it carries any baud rate (BOTHER) and
// stick parity (CMSPAR). It clashes with <termios.h>, so this file uses it alone.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// One row of the rate table: a rate in bits per second and the fixed speed code the kernel uses
// for it.
struct BaudCode {
    std::uint32_t rate;
    unsigned code;
};

constexpr BaudCode kBaudCodes[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Only an exact match gives a fixed code, so 115200 gives B115200 while 115000 falls through to
// BOTHER, which makes the driver take the rate from the speed fields instead.
unsigned CodeForRate(std::uint32_t rate)
{
    for (const BaudCode &b : kBaudCodes)
        if (b.rate == rate)
            return b.code;
    return BOTHER;
}

// Inverse of CodeForRate over the output speed code; a BOTHER code, or a code missing from the
// table, gives the rate held in c_ospeed.
std::uint32_t RateOf(const termios2 &t)
{
    const unsigned code = t.c_cflag & CBAUD;
    if (code == BOTHER)
        return t.c_ospeed;
    for (const BaudCode &b : kBaudCodes)
        if (b.code == code)
            return b.rate;
    return t.c_ospeed;
}

// Repeats the call while a signal interrupts it and returns 0 or the errno of the failure; this
// overload passes a pointer, the next one a plain value for requests that take a number.
int Ioctl(int fd, unsigned long request, void *arg)
{
    for (;;) {
        if (::ioctl(fd, request, arg) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int Ioctl(int fd, unsigned long request, long arg)
{
    for (;;) {
        if (::ioctl(fd, request, arg) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// TCGETS2 and TCSETS2 are the termios2 forms of get and set; SetTermios casts away const only
// because Ioctl takes a non-const pointer.
int GetTermios(int fd, termios2 &t) { return Ioctl(fd, TCGETS2, &t); }
int SetTermios(int fd, const termios2 &t) { return Ioctl(fd, TCSETS2, const_cast<termios2 *>(&t)); }

// Hang-up shows in poll even where read() only reports end of file.
bool HungUp(int fd)
{
    // A zero time-out makes poll report the current state without waiting.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

} // namespace

// Retries while a signal interrupts the open. O_NONBLOCK keeps the open from waiting for carrier
// and makes later reads and writes return at once; on failure fd is negative and the errno is
// returned.
int SerialOpen(const QString &path, int &fd)
{
    const QByteArray native = path.toLocal8Bit();
    for (;;) {
        fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// Both tests are needed: fstat refuses regular files and sockets before any ioctl, and TCGETS2
// succeeds only on a terminal, so a character device that is no tty fails the second.
bool SerialIsTerminal(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    termios2 t{};
    return GetTermios(fd, t) == 0;
}

// EWOULDBLOCK from flock becomes EBUSY, as the header promises. If TIOCEXCL then fails its errno
// is returned, but the lock stays taken until fd is closed.
int SerialClaimExclusive(int fd)
{
    // Advisory lock first: it holds for root too, and it ends with the descriptor.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    return Ioctl(fd, TIOCEXCL, 0L);
}

// Exclusive mode is dropped while the descriptor is still open; the result of that ioctl is
// ignored.
void SerialClose(int fd)
{
    if (fd < 0)
        return;
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);  // no retry on EINTR: the descriptor is gone either way
}

// Works on the port's current flags, so rate, stop bits and RTS/CTS are kept while everything in
// the masks below is switched off.
int SerialSetRaw(int fd)
{
    termios2 t{};
    if (int e = GetTermios(fd, t))
        return e;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK | IUCLC | IMAXBEL);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    // VMIN and VTIME of 0 make read return at once with whatever is queued, even nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return SetTermios(fd, t);
}

// Any size other than CS5 to CS7 reads as 8 bits. With CMSPAR set, PARODD means mark parity and
// its absence space parity, the same encoding SerialEncodeLine writes.
int SerialGetLine(int fd, SerialLine &line)
{
    termios2 t{};
    if (int e = GetTermios(fd, t))
        return e;
    line.baudRate = RateOf(t);
    switch (t.c_cflag & CSIZE) {
    case CS5: line.dataBits = 5; break;
    case CS6: line.dataBits = 6; break;
    case CS7: line.dataBits = 7; break;
    default: line.dataBits = 8; break;
    }
    if (!(t.c_cflag & PARENB))
        line.parity = SerialParity::None;
    else if (t.c_cflag & CMSPAR)
        line.parity = (t.c_cflag & PARODD) ? SerialParity::Mark : SerialParity::Space;
    else
        line.parity = (t.c_cflag & PARODD) ? SerialParity::Odd : SerialParity::Even;
    line.twoStopBits = t.c_cflag & CSTOPB;
    line.rtsCtsFlow = t.c_cflag & CRTSCTS;
    line.xonXoffOutput = t.c_iflag & IXON;
    line.xonXoffInput = t.c_iflag & IXOFF;
    line.parityCheck = t.c_iflag & INPCK;
    line.xonChar = t.c_cc[VSTART];
    line.xoffChar = t.c_cc[VSTOP];
    return 0;
}

// Clears every bit it owns, including the input speed code shifted by IBSHIFT, then sets them from
// line; other cflag and iflag bits pass through. Example: 19200 baud, 7 data bits, even parity
// gives B19200, sizes[7 - 5] = CS7, and PARENB alone.
SerialTermFlags SerialEncodeLine(const SerialLine &line, SerialTermFlags f)
{
    f.cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    f.cflag |= CodeForRate(line.baudRate);  // input rate code 0: same as output
    f.ispeed = f.ospeed = line.baudRate;
    static constexpr unsigned sizes[] = {CS5, CS6, CS7, CS8};
    // The clamp keeps the index within 0 to 3 even for an out-of-range dataBits; SerialSetLine
    // refuses those before calling here.
    f.cflag |= sizes[std::clamp(line.dataBits, 5, 8) - 5];
    switch (line.parity) {
    case SerialParity::None: break;
    case SerialParity::Odd: f.cflag |= PARENB | PARODD; break;
    case SerialParity::Even: f.cflag |= PARENB; break;
    case SerialParity::Mark: f.cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: f.cflag |= PARENB | CMSPAR; break;
    }
    if (line.twoStopBits)
        f.cflag |= CSTOPB;
    if (line.rtsCtsFlow)
        f.cflag |= CRTSCTS;
    f.iflag &= ~(IXON | IXOFF | INPCK);
    if (line.xonXoffOutput)
        f.iflag |= IXON;
    if (line.xonXoffInput)
        f.iflag |= IXOFF;
    if (line.parityCheck)
        f.iflag |= INPCK;
    f.startChar = line.xonChar;
    f.stopChar = line.xoffChar;
    return f;
}

// Rejects a zero rate and data bits outside 5 to 8 before touching the driver; unrelated flags
// come from the port's current termios2.
int SerialSetLine(int fd, const SerialLine &line)
{
    if (line.baudRate == 0 || line.dataBits < 5 || line.dataBits > 8)
        return EINVAL;
    termios2 t{};
    if (int e = GetTermios(fd, t))
        return e;
    SerialTermFlags f{t.c_cflag, t.c_iflag, t.c_ispeed, t.c_ospeed, t.c_cc[VSTART], t.c_cc[VSTOP]};
    f = SerialEncodeLine(line, f);
    t.c_cflag = f.cflag;
    t.c_iflag = f.iflag;
    t.c_ispeed = f.ispeed;
    t.c_ospeed = f.ospeed;
    t.c_cc[VSTART] = f.startChar;
    t.c_cc[VSTOP] = f.stopChar;
    if (int e = SetTermios(fd, t))
        return e;

    // Drivers take what they can and keep quiet about the rest.
    SerialLine taken;
    // The read-back is needed because TCSETS2 succeeds even when the driver keeps its own value
    // for a field.
    if (int e = SerialGetLine(fd, taken))
        return e;
    // The rate may be off by up to 3 percent. Asking 9600 and reading 9300 gives off 300; 300 *
    // 100 = 30000 exceeds 9600 * 3 = 28800, so EINVAL. Reading 115000 for 115200 passes: 20000
    // against 345600.
    const auto off = std::abs(static_cast<long long>(taken.baudRate) - static_cast<long long>(line.baudRate));
    if (off * 100 > static_cast<long long>(line.baudRate) * 3)  // beyond what a UART tolerates
        return EINVAL;
    // The accepted rate is copied over so the equality below compares only the other settings.
    taken.baudRate = line.baudRate;
    return taken == line ? 0 : EINVAL;
}

int SerialInQueue(int fd, int &count)
{
    // count is set first so it reads 0 when the ioctl fails.
    count = 0;
    return Ioctl(fd, FIONREAD, &count);
}

int SerialOutQueue(int fd, int &count)
{
    count = 0;
    return Ioctl(fd, TIOCOUTQ, &count);
}

int SerialPurge(int fd, bool input, bool output)
{
    // Neither flag makes no call; both pick TCIOFLUSH, otherwise only the named queue is dropped.
    if (!input && !output)
        return 0;
    return Ioctl(fd, TCFLSH, static_cast<long>(input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH));
}

int SerialSetBreak(int fd, bool on)
{
    return Ioctl(fd, on ? TIOCSBRK : TIOCCBRK, 0L);
}

int SerialSetModemLine(int fd, SerialModemLine line, bool on)
{
    // Only DTR and RTS can be driven; other bits in line are ignored, and a line with neither
    // sends an empty mask, changing nothing.
    int bits = 0;
    if (line & smlDTR)
        bits |= TIOCM_DTR;
    if (line & smlRTS)
        bits |= TIOCM_RTS;
    return Ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

int SerialGetModemLines(int fd, unsigned &lines)
{
    // Cleared first so a failed ioctl leaves no stale bits; each kernel TIOCM bit is mapped to the
    // header's own bit.
    lines = 0;
    int bits = 0;
    if (int e = Ioctl(fd, TIOCMGET, &bits))
        return e;
    if (bits & TIOCM_DTR)
        lines |= smlDTR;
    if (bits & TIOCM_RTS)
        lines |= smlRTS;
    if (bits & TIOCM_CTS)
        lines |= smlCTS;
    if (bits & TIOCM_DSR)
        lines |= smlDSR;
    if (bits & TIOCM_RI)
        lines |= smlRING;
    if (bits & TIOCM_CD)
        lines |= smlDCD;
    return 0;
}

int SerialSetOutputFlow(int fd, bool resume)
{
    return Ioctl(fd, TCXONC, static_cast<long>(resume ? TCOON : TCOOFF));
}

int SerialGetCounters(int fd, SerialCounters &counters)
{
    serial_icounter_struct ic{};
    // counters is left untouched when the ioctl fails.
    if (int e = Ioctl(fd, TIOCGICOUNT, &ic))
        return e;
    counters.cts = ic.cts;
    counters.dsr = ic.dsr;
    counters.ring = ic.rng;
    counters.dcd = ic.dcd;
    counters.frame = ic.frame;
    counters.overrun = ic.overrun;
    counters.parity = ic.parity;
    counters.brk = ic.brk;
    counters.bufferOverrun = ic.buf_overrun;
    return 0;
}

int SerialRead(int fd, void *buffer, int count, int &done)
{
    done = 0;
    // A non-positive count returns at once without reading.
    if (count <= 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(count));
        if (n > 0) {
            done = static_cast<int>(n);
            return 0;
        }
        if (n == 0)  // nothing there, or a line that hung up and now reads as end of file
            return HungUp(fd) ? EIO : 0;
        if (errno == EINTR)
            continue;
        // EAGAIN, like an empty read, means nothing has arrived; both become EIO when poll shows a
        // hang-up, so a dead line is not mistaken for a quiet one.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return HungUp(fd) ? EIO : 0;
        return errno;
    }
}

int SerialWrite(int fd, const void *buffer, int count, int &done)
{
    done = 0;
    if (count <= 0)
        return 0;
    for (;;) {
        const ssize_t n = ::write(fd, buffer, static_cast<size_t>(count));
        // A write of 0 bytes returns 0 with done 0, the same as EAGAIN below, when the output
        // queue is full; the caller can then wait with SerialWaitWritable.
        if (n >= 0) {
            done = static_cast<int>(n);
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return errno;
    }
}

int SerialWaitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    // The caller loops, so it must check its own deadline; a signal is never reported as a
    // time-out.
    if (r < 0)
        return errno == EINTR ? 0 : errno;  // a signal: let the caller look at its clock and retry
    if (r == 0)
        return ETIMEDOUT;
    // Error and hang-up bits win over POLLOUT, so a port that is both writable and hung up gives
    // EIO.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
        return EIO;
    return 0;
}

} // namespace platform
