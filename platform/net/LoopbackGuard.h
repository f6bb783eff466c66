#pragma once
// Keeps network traffic on this machine while tests run.
//
// When the guard is on, every send (UDP or ICMP) to an address outside
// 127.0.0.0/8 (or ::1) raises ENetError before anything leaves the socket,
// and host names other than "localhost" are not resolved at all (a name
// lookup is traffic too). Tests switch it on; it also starts switched on
// when the environment variable SMS_LOOPBACK_ONLY is set to a non-empty
// value other than "0". Production leaves it off.

#include "platform/core/SysUtils.h"

#include <QHostAddress>
#include <QString>

namespace platform {

// A network operation failed (bind, resolve, send) or was refused.
class ENetError : public Exception {
public:
    using Exception::Exception;
};

void SetLoopbackGuard(bool enabled);
bool LoopbackGuard();

// True for 127.0.0.0/8, ::1 and IPv4-mapped loopback addresses.
bool IsLoopbackAddress(const QHostAddress &address);

// Raises ENetError when the guard is on and address is not a loopback address.
void CheckDestination(const QHostAddress &address);

// Turns a host text (dotted address or host name) into an IPv4 or IPv6
// address. Raises ENetError when it is neither; under the guard only
// literal addresses and "localhost" are accepted, and the result is checked
// with CheckDestination.
QHostAddress ResolveHost(const QString &host);

} // namespace platform
