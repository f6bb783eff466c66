/*
 * Sends one ICMP echo request over IPv4 and waits for its reply. Echo checks the destination with
 * the loopback guard and opens a ping datagram socket, or else a raw one. It builds the packet
 * with a per-call identifier and a per-object sequence number, checksums it and sends it. It then
 * polls until the deadline, discarding anything that is not an echo reply from the target with
 * that sequence. On a raw socket the IP header is skipped and the identifier is checked too.
 */
#include "platform/net/IcmpEcho.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace platform {

namespace {

constexpr quint8 kEchoReply = 0;
constexpr quint8 kEchoRequest = 8;
constexpr int kIcmpHeaderSize = 8;

// Ones' complement sum of big-endian 16-bit words with carries folded back in: words 0x0800 and
// 0x0001 sum to 0x0801, giving 0xF7FE. An odd trailing byte counts as the high byte of a final
// word.
quint16 internetChecksum(const unsigned char *data, size_t size)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<quint32>((data[i] << 8) | data[i + 1]);
    if (size % 2)
        sum += static_cast<quint32>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<quint16>(~sum);
}

class SocketHandle {
public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    ~SocketHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketHandle(const SocketHandle &) = delete;
    SocketHandle &operator=(const SocketHandle &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int openEchoSocket(TIcmpEcho::TSocketKind &kind)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        kind = TIcmpEcho::TSocketKind::Datagram;
        return fd;
    }
    fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        kind = TIcmpEcho::TSocketKind::Raw;
        return fd;
    }
    kind = TIcmpEcho::TSocketKind::None;
    return -1;
}

quint16 nextIdentifier()
{
    // Seeded from the process id; each call takes the next value, wrapping modulo 65536, and the
    // atomic increment keeps concurrent calls from getting the same one.
    static std::atomic<quint16> counter{static_cast<quint16>(::getpid())};
    return counter.fetch_add(1);
}

} // namespace

TIcmpEcho::TIcmpEcho(int payloadSize) : m_payloadSize(payloadSize < 0 ? 0 : payloadSize) {}

TIcmpEcho::TSocketKind TIcmpEcho::AvailableSocketKind()
{
    TSocketKind kind = TSocketKind::None;
    // The socket is opened only to learn its kind; the handle closes it again on return.
    SocketHandle probe(openEchoSocket(kind));
    return kind;
}

int TIcmpEcho::Echo(const QString &host, int timeoutMs)
{
    return Echo(ResolveHost(host), timeoutMs);
}

int TIcmpEcho::Echo(const QHostAddress &address, int timeoutMs)
{
    // Checked before any socket is opened, so a refused destination raises ENetError rather than
    // returning 0.
    CheckDestination(address);
    bool isV4 = false;
    const quint32 target = address.toIPv4Address(&isV4);
    if (!isV4)
        throw ENetError(QStringLiteral("Echo needs an IPv4 address: %1").arg(address.toString()));

    TSocketKind kind = TSocketKind::None;
    SocketHandle socket(openEchoSocket(kind));
    if (kind == TSocketKind::None)
        return 0; // no socket this process may use: counts as not answered

    const quint16 identifier = nextIdentifier();
    // Pre-increment: the first request of an object carries sequence 1, and the count wraps after
    // 65535.
    const quint16 sequence = ++m_sequence;

    std::vector<unsigned char> packet(static_cast<size_t>(kIcmpHeaderSize + m_payloadSize), 0);
    packet[0] = kEchoRequest;
    packet[1] = 0;
    packet[4] = static_cast<unsigned char>(identifier >> 8);
    packet[5] = static_cast<unsigned char>(identifier & 0xFF);
    packet[6] = static_cast<unsigned char>(sequence >> 8);
    packet[7] = static_cast<unsigned char>(sequence & 0xFF);
    for (int i = 0; i < m_payloadSize; ++i)
        packet[static_cast<size_t>(kIcmpHeaderSize + i)] = static_cast<unsigned char>('A' + i % 26);
    // Bytes 2 and 3 are still zero here, since the checksum is computed over a zeroed checksum
    // field.
    const quint16 checksum = internetChecksum(packet.data(), packet.size());
    packet[2] = static_cast<unsigned char>(checksum >> 8);
    packet[3] = static_cast<unsigned char>(checksum & 0xFF);

    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(target);
    if (::sendto(socket.get(), packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr *>(&destination),
                 sizeof destination) < 0)
        return 0; // unreachable network and the like: no answer

    QElapsedTimer clock;
    clock.start();
    // The 128 spare bytes leave room for the IP header a raw socket delivers in front of the ICMP
    // message.
    std::vector<unsigned char> buffer(static_cast<size_t>(kIcmpHeaderSize + m_payloadSize + 128));
    for (;;) {
        // Recomputed on each pass, so retries after signals and discarded packets do not extend
        // the time limit.
        const qint64 remaining = timeoutMs - clock.elapsed();
        if (remaining <= 0)
            return 0;
        pollfd waitFor{socket.get(), POLLIN, 0};
        const int ready = ::poll(&waitFor, 1, static_cast<int>(remaining));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = ::recvfrom(socket.get(), buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return 0;
        }
        if (ntohl(from.sin_addr.s_addr) != target)
            continue;
        size_t offset = 0;
        if (kind == TSocketKind::Raw) {
            // A raw socket hands over the IP header too.
            if (got < 1)
                continue;
            // The low nibble of the first IP header byte is the header length in 32-bit words:
            // 0x45 gives 20 bytes.
            offset = static_cast<size_t>(buffer[0] & 0x0F) * 4;
        }
        if (static_cast<size_t>(got) < offset + kIcmpHeaderSize)
            continue;
        const unsigned char *icmp = buffer.data() + offset;
        if (icmp[0] != kEchoReply)
            continue; // our own request seen on loopback, or other traffic
        const quint16 replySequence = static_cast<quint16>((icmp[6] << 8) | icmp[7]);
        if (replySequence != sequence)
            continue;
        // The kernel rewrites the identifier of ping sockets and matches it itself.
        const quint16 replyIdentifier = static_cast<quint16>((icmp[4] << 8) | icmp[5]);
        if (kind == TSocketKind::Raw && replyIdentifier != identifier)
            continue;
        // The ICMP message size, header included: with the default 1024-byte payload a full reply
        // gives 1032.
        return static_cast<int>(static_cast<size_t>(got) - offset);
    }
}

} // namespace platform
