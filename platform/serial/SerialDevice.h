#pragma once
// Terminal-device primitives for the serial port component: open a tty
// exclusively, raw mode, line settings (any baud rate, mark/space parity),
// queue counts, purges, break, modem lines and line counters.
//
// Every function that talks to the driver returns 0 on success or the errno
// value of the failure, so callers can put the system's own code into their
// error messages. Nothing here throws and nothing here blocks.

#include <QString>

#include <cstdint>

namespace platform {

enum class SerialParity { None, Odd, Even, Mark, Space };

// The line settings the terminal driver keeps for a port.
struct SerialLine {
    std::uint32_t baudRate = 9600;  // any rate; rates without a fixed code go through the driver's free setting
    int dataBits = 8;               // 5 to 8
    SerialParity parity = SerialParity::None;
    bool twoStopBits = false;       // with 5 data bits a UART sends one and a half
    bool rtsCtsFlow = false;        // hardware handshake on RTS/CTS
    bool xonXoffOutput = false;     // stop sending on XOFF received, resume on XON
    bool xonXoffInput = false;      // send XOFF/XON when the receive queue fills/drains
    bool parityCheck = false;       // check the parity of received bytes
    unsigned char xonChar = 17;
    unsigned char xoffChar = 19;

    bool operator==(const SerialLine &) const = default;
};

// Modem-line bits, as SerialGetModemLines reports them and SerialSetModemLine takes them.
enum SerialModemLine : unsigned {
    smlDTR = 0x01,
    smlRTS = 0x02,
    smlCTS = 0x04,
    smlDSR = 0x08,
    smlRING = 0x10,
    smlDCD = 0x20,
};

// Transition and error counters kept by drivers of real UARTs and USB
// adapters (pseudo-terminals keep none).
struct SerialCounters {
    int cts = 0, dsr = 0, ring = 0, dcd = 0;
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufferOverrun = 0;
};

// Opens path for reading and writing, non-blocking, without making it the
// controlling terminal, closed on exec. On success fd holds the descriptor.
int SerialOpen(const QString &path, int &fd);

// True when fd is a character device and a terminal.
bool SerialIsTerminal(int fd);

// Claims the port for this process alone: the driver's exclusive mode (which
// root ignores) plus an advisory lock (which root does not). EBUSY when
// someone else holds it.
int SerialClaimExclusive(int fd);

// Gives up exclusive mode and closes fd. Safe with fd < 0.
void SerialClose(int fd);

// Raw mode: no echo, no signals, no line editing, no CR/LF translation on
// either side, 8 bits, receiver on, modem lines ignored for opening, and no
// software flow control. A read returns at once with what has arrived.
int SerialSetRaw(int fd);

// The kernel's terminal flags (termios2 fields) that carry a line setting.
struct SerialTermFlags {
    std::uint32_t cflag = 0;
    std::uint32_t iflag = 0;
    std::uint32_t ispeed = 0;
    std::uint32_t ospeed = 0;
    unsigned char startChar = 0;
    unsigned char stopChar = 0;
};

// What current becomes with line applied; flags that line does not cover
// are kept. line must be in range (5 to 8 data bits, a baud rate above 0).
SerialTermFlags SerialEncodeLine(const SerialLine &line, SerialTermFlags current);

int SerialGetLine(int fd, SerialLine &line);
// Applies line; EINVAL when a setting is out of range or the driver did not
// take it (it is read back and compared: pseudo-terminals, for one, keep
// 8 data bits and no parity whatever they are told).
int SerialSetLine(int fd, const SerialLine &line);

int SerialInQueue(int fd, int &count);
int SerialOutQueue(int fd, int &count);
int SerialPurge(int fd, bool input, bool output);
int SerialSetBreak(int fd, bool on);
int SerialSetModemLine(int fd, SerialModemLine line, bool on);
int SerialGetModemLines(int fd, unsigned &lines);
// resume true: carry on sending as if XON arrived; false: stop as if XOFF arrived.
int SerialSetOutputFlow(int fd, bool resume);
int SerialGetCounters(int fd, SerialCounters &counters);

// Reads what has arrived, at most count bytes, without waiting; done is 0
// when nothing has. EIO once the line has hung up.
int SerialRead(int fd, void *buffer, int count, int &done);

// Writes as much of buffer as the driver takes now; done may be less than
// count (the queue is full). EIO once the line has hung up.
int SerialWrite(int fd, const void *buffer, int count, int &done);

// Waits until the driver takes more output. timeoutMs < 0 waits without
// limit. 0 when writable, ETIMEDOUT when the time ran out, EIO on hang-up.
int SerialWaitWritable(int fd, int timeoutMs);

} // namespace platform
