/*
 * Exercises TUdpEndpoint over loopback against a plain QUdpSocket peer. The endpoint is bound
 * first; then SendTo sends datagrams and OnDatagram receives them. Delivery happens only while the
 * event loop runs, so each wait pumps it through spinUntil, using the application object that the
 * test environment creates. The tests cover exact bytes and the source port, the loopback guard on
 * sends, failures to bind and to send, closing from inside the handler, and a throwing handler. A
 * thrown exception goes to the application exception handler while reading goes on.
 */
#include "platform/net/UdpEndpoint.h"

#include "platform/core/ExceptionBoundary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QHostAddress kLocal(QHostAddress::LocalHost);

// Runs the event loop until done() or limitMs have passed.
template <typename Done>
bool spinUntil(Done done, int limitMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    // processEvents waits at most 10 ms per pass, so the limit is checked about that often. The
    // final done() tells a success apart from a timeout.
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(UdpEndpoint, SendsExactBytesFromTheBoundPortAndReceivesReplies)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(kLocal, 0));

    TUdpEndpoint endpoint;
    // Port 0 lets the system choose a free port, which LocalPort then reports.
    endpoint.Bind(kLocal, 0);
    ASSERT_TRUE(endpoint.Active());
    ASSERT_NE(endpoint.LocalPort(), 0);

    QByteArray received;
    QHostAddress from;
    endpoint.OnDatagram = [&](const QByteArray &data, const QHostAddress &sender, quint16) {
        received = data;
        from = sender;
    };

    endpoint.SendTo(QByteArrayLiteral("GET=DATA & TIME"), QStringLiteral("127.0.0.1"), peer.localPort());
    ASSERT_TRUE(spinUntil([&] { return peer.hasPendingDatagrams(); }));
    QHostAddress requestFrom;
    quint16 requestPort = 0;
    // The buffer is sized from the pending datagram, so readDatagram takes the datagram whole.
    QByteArray request(static_cast<int>(peer.pendingDatagramSize()), '\0');
    peer.readDatagram(request.data(), request.size(), &requestFrom, &requestPort);
    EXPECT_EQ(request, QByteArrayLiteral("GET=DATA & TIME"));
    EXPECT_EQ(requestPort, endpoint.LocalPort()) << "requests leave from the listening port";

    // The reply includes a byte above 0x7F, so any text conversion on receipt would show up as a
    // mismatch.
    const QByteArray reply("\x31\x32\xE9", 3);
    peer.writeDatagram(reply, kLocal, endpoint.LocalPort());
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, reply);
    EXPECT_EQ(from, kLocal);
}

TEST(UdpEndpoint, RefusesNonLoopbackDestinationsUnderTheGuard)
{
    TUdpEndpoint endpoint;
    endpoint.Bind(kLocal, 0);
    // Both the string overload and the QHostAddress overload of SendTo are checked.
    EXPECT_THROW(endpoint.SendTo(QByteArrayLiteral("READSTATUS"), QStringLiteral("192.168.2.205"), 10000), ENetError);
    EXPECT_THROW(endpoint.SendTo(QByteArrayLiteral("READSTATUS"), QHostAddress(QStringLiteral("192.168.1.1")), 10000),
                 ENetError);
}

TEST(UdpEndpoint, BindingATakenPortRaisesAndSendingUnboundRaises)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(kLocal, 0));
    TUdpEndpoint endpoint;
    // Binding to a port the holder already has raises and leaves the endpoint inactive, so the
    // send that follows also raises.
    EXPECT_THROW(endpoint.Bind(kLocal, holder.localPort()), ENetError);
    EXPECT_FALSE(endpoint.Active());
    EXPECT_THROW(endpoint.SendTo(QByteArrayLiteral("x"), QStringLiteral("127.0.0.1"), holder.localPort()), ENetError);
}

TEST(UdpEndpoint, CloseFromInsideTheHandlerIsSafeAndStopsDelivery)
{
    TUdpEndpoint endpoint;
    endpoint.Bind(kLocal, 0);
    const quint16 port = endpoint.LocalPort();
    int calls = 0;
    endpoint.OnDatagram = [&](const QByteArray &, const QHostAddress &, quint16) {
        ++calls;
        endpoint.Close();
    };
    QUdpSocket peer;
    // Both datagrams are queued before the loop runs, so the second is already waiting when the
    // handler closes the endpoint.
    peer.writeDatagram("one", kLocal, port);
    peer.writeDatagram("two", kLocal, port);
    ASSERT_TRUE(spinUntil([&] { return calls > 0; }));
    // This wait has no end condition. It just runs the loop for 200 ms, so a wrong second delivery
    // would have time to show.
    spinUntil([] { return false; }, 200); // let the second datagram arrive if it would
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(endpoint.Active());
}

TEST(UdpEndpoint, AFailingHandlerGoesToTheApplicationAndReadingGoesOn)
{
    QStringList errors;
    SetApplicationExceptionHandler([&](const std::exception &e) { errors << ExceptionMessage(e); });
    TUdpEndpoint endpoint;
    endpoint.Bind(kLocal, 0);
    QList<QByteArray> received;
    endpoint.OnDatagram = [&](const QByteArray &data, const QHostAddress &, quint16) {
        received << data;
        if (data == "bad")
            throw ENetError(QStringLiteral("reply not understood"));
    };
    QUdpSocket peer;
    peer.writeDatagram("bad", kLocal, endpoint.LocalPort());
    peer.writeDatagram("good", kLocal, endpoint.LocalPort());
    const bool both = spinUntil([&] { return received.size() == 2; });
    // The handler is cleared before the assertion. A failing ASSERT returns at once and would
    // otherwise leave this lambda installed, holding a reference to a dead local.
    SetApplicationExceptionHandler({});
    ASSERT_TRUE(both);
    EXPECT_EQ(received, QList<QByteArray>({"bad", "good"}));
    EXPECT_EQ(errors, QStringList({QStringLiteral("reply not understood")}));
    EXPECT_TRUE(endpoint.Active());
}
