/*
 * Wraps a QUdpSocket owned by the endpoint. Bind replaces any earlier socket, and SendTo checks
 * the destination with the loopback guard before writing. The socket's readyRead drives
 * readPending, which drains pending datagrams into OnDatagram while keeping handler errors out of
 * the loop.
 */
#include "platform/net/UdpEndpoint.h"

#include "platform/core/ExceptionBoundary.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace platform {

TUdpEndpoint::TUdpEndpoint(QObject *parent) : QObject(parent) {}

TUdpEndpoint::~TUdpEndpoint()
{
    Close();
}

void TUdpEndpoint::Bind(const QHostAddress &address, quint16 port)
{
    Close();
    auto *socket = new QUdpSocket(this);
    if (!socket->bind(address, port)) {
        const QString reason = socket->errorString();
        // The error text is taken before the socket is deleted.
        delete socket;
        throw ENetError(QStringLiteral("Could not bind UDP port %1 on %2: %3")
                            .arg(port)
                            .arg(address.toString(), reason));
    }
    connect(socket, &QUdpSocket::readyRead, this, &TUdpEndpoint::readPending);
    m_socket = socket;
}

bool TUdpEndpoint::Active() const
{
    return m_socket != nullptr;
}

quint16 TUdpEndpoint::LocalPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void TUdpEndpoint::Close()
{
    if (!m_socket)
        return;
    QUdpSocket *socket = m_socket;
    // Cleared first so that a readPending loop still running on this socket sees the change and
    // stops.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    // Deleted later: Close may run from inside this socket's own readyRead.
    socket->deleteLater();
}

void TUdpEndpoint::SendTo(const QByteArray &data, const QString &host, quint16 port)
{
    SendTo(data, ResolveHost(host), port);
}

void TUdpEndpoint::SendTo(const QByteArray &data, const QHostAddress &address, quint16 port)
{
    // Checked before the open test, so a refused destination raises the guard error even on an
    // unbound endpoint.
    CheckDestination(address);
    if (!m_socket)
        throw ENetError(QStringLiteral("UDP socket is not open"));
    const qint64 sent = m_socket->writeDatagram(data, address, port);
    // A short write and a failed write (-1) both count as failure.
    if (sent != data.size())
        throw ENetError(QStringLiteral("Could not send to %1:%2: %3")
                            .arg(address.toString())
                            .arg(port)
                            .arg(m_socket->errorString()));
}

void TUdpEndpoint::readPending()
{
    // The socket may be closed by a handler below; hold on to it locally.
    QUdpSocket *socket = m_socket;
    // socket == m_socket stops the loop once a handler has closed or rebound the endpoint.
    while (socket && socket == m_socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        // Without a handler, datagrams are still read and dropped so the queue drains.
        if (!OnDatagram)
            continue;
        // A failing handler is the application's to report; the endpoint
        // goes on reading.
        RunGuarded([&] {
            OnDatagram(datagram.data(), datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
        });
    }
}

} // namespace platform
