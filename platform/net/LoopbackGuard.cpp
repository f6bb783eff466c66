/*
 * Holds a process-wide guard flag, read from the environment on first use and changeable later,
 * which CheckDestination and ResolveHost consult before any traffic or name lookup.
 */
#include "platform/net/LoopbackGuard.h"

#include <QHostInfo>

#include <atomic>

namespace platform {

namespace {

bool guardFromEnvironment()
{
    const QByteArray value = qgetenv("SMS_LOOPBACK_ONLY");
    // A missing or empty value and "0" leave the guard off; anything else, such as "1" or even
    // "no", turns it on.
    return !value.isEmpty() && value != "0";
}

std::atomic<bool> &guardFlag()
{
    static std::atomic<bool> flag{guardFromEnvironment()};
    return flag;
}

} // namespace

void SetLoopbackGuard(bool enabled)
{
    guardFlag().store(enabled);
}

bool LoopbackGuard()
{
    return guardFlag().load();
}

bool IsLoopbackAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4); // also unwraps ::ffff:a.b.c.d
    if (isV4)
        return (v4 >> 24) == 127;
    return address == QHostAddress(QHostAddress::LocalHostIPv6);
}

void CheckDestination(const QHostAddress &address)
{
    if (LoopbackGuard() && !IsLoopbackAddress(address))
        throw ENetError(QStringLiteral("Destination %1 refused: only loopback addresses are allowed")
                            .arg(address.toString()));
}

QHostAddress ResolveHost(const QString &host)
{
    const QString text = host.trimmed();
    QHostAddress address;
    // A literal address skips name resolution entirely.
    if (!address.setAddress(text)) {
        if (text.isEmpty())
            throw ENetError(QStringLiteral("No host address given"));
        if (LoopbackGuard()) {
            if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
                throw ENetError(QStringLiteral("Host name %1 refused: only loopback addresses are allowed").arg(text));
            address = QHostAddress(QHostAddress::LocalHost);
        } else {
            const QHostInfo info = QHostInfo::fromName(text);
            QHostAddress found;
            // The first IPv4 result wins; a name with only IPv6 addresses is reported as
            // unresolved.
            for (const QHostAddress &candidate : info.addresses()) {
                if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
                    found = candidate;
                    break;
                }
            }
            if (found.isNull())
                throw ENetError(QStringLiteral("Host %1 could not be resolved").arg(text));
            address = found;
        }
    }
    // Literal addresses are checked only here, after parsing.
    CheckDestination(address);
    return address;
}

} // namespace platform
