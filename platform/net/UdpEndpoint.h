#pragma once
// A UDP socket bound to one local port, used both to send requests and to
// receive their replies (a device answers to the port the request came from).
//
// Received datagrams are delivered on the thread that owns the endpoint (the
// UI thread) through its event loop, so they reach OnDatagram whenever that
// thread runs its message loop, including inside a waiting request's
// ProcessMessages. An error escaping OnDatagram goes to the application's
// handler (HandleApplicationException) and the endpoint goes on reading;
// nothing crosses back into Qt's event dispatch.

#include "platform/net/LoopbackGuard.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>

class QUdpSocket;

namespace platform {

class TUdpEndpoint : public QObject {
    Q_OBJECT
public:
    using DatagramHandler =
        std::function<void(const QByteArray &data, const QHostAddress &sender, quint16 senderPort)>;

    explicit TUdpEndpoint(QObject *parent = nullptr);
    ~TUdpEndpoint() override;

    // Binds to address:port (port 0 picks a free one). Raises ENetError when
    // the port is taken or the address is not local. Binding an active
    // endpoint closes it first.
    void Bind(const QHostAddress &address, quint16 port);
    bool Active() const;
    quint16 LocalPort() const;
    void Close();

    // Sends one datagram holding exactly data from the bound socket. The host
    // is resolved with ResolveHost (loopback guard included). Raises
    // ENetError when not bound, when the host is unusable or the send fails.
    void SendTo(const QByteArray &data, const QString &host, quint16 port);
    void SendTo(const QByteArray &data, const QHostAddress &address, quint16 port);

    DatagramHandler OnDatagram;

private:
    void readPending();

    QUdpSocket *m_socket = nullptr;
};

} // namespace platform
