#pragma once
// ICMP echo ("ping") over IPv4.
//
// TIcmpEcho::Echo sends one echo request and waits up to the time limit for
// its reply. It prefers an unprivileged ping socket (SOCK_DGRAM with
// IPPROTO_ICMP, allowed by net.ipv4.ping_group_range), falls back to a raw
// socket (needs CAP_NET_RAW), and when neither can be had the try counts as
// not answered. The loopback guard applies to the destination.
//
// IEchoProber is the seam through which application code pings, so tests
// can put a scripted prober in its place.

#include "platform/net/LoopbackGuard.h"

#include <QString>

namespace platform {

class IEchoProber {
public:
    virtual ~IEchoProber() = default;
    // One echo try to host. Returns the byte count of the reply (above 0 when
    // answered), 0 when no reply came within timeoutMs. Raises ENetError for
    // a host that cannot be used (unresolvable, refused by the guard).
    virtual int Echo(const QString &host, int timeoutMs) = 0;
};

class TIcmpEcho : public IEchoProber {
public:
    // Kinds of socket an echo can go out on.
    enum class TSocketKind { None, Datagram, Raw };

    // payloadSize: bytes of data carried by each request.
    explicit TIcmpEcho(int payloadSize = 1024);

    int Echo(const QString &host, int timeoutMs) override;
    int Echo(const QHostAddress &address, int timeoutMs);

    // The kind of socket this machine lets the process open (probed once).
    static TSocketKind AvailableSocketKind();

private:
    int m_payloadSize;
    quint16 m_sequence = 0;
};

} // namespace platform
