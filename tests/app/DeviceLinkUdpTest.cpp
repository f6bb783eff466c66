/*
 * Tests TDeviceLink over UDP against a FakeDevice that owns two loopback sockets. The link is
 * built with no serial port and given endpoints that point at those sockets. Read_Status sends
 * "GET=DATA & TIME" to the date-and-time port, and it sends "READSTATUS" to the status port only
 * after a reply has come from the device's own address. Replies are shown byte for byte, and the
 * listener, IdUDPS, is closed afterwards. Set_Date_Time sends its SET text from the listener and
 * leaves it open. Further tests cover a refused address, a listen port that is already taken, and
 * clicks made while a request is waiting.
 */
#include "DeviceTestSupport.h"
#include "app/DeviceLink.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A device on a loopback address: one socket for the date-and-time port, one
// for the status port, each answering with a scripted reply (none when the
// script is empty) to wherever the request came from.
class FakeDevice {
public:
    // Both sockets bind port 0, so the system picks free ports, and the fixture reads them back
    // with localPort().
    explicit FakeDevice(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.1")))
    {
        EXPECT_TRUE(dateTime.bind(address, 0));
        EXPECT_TRUE(status.bind(address, 0));
        // Each readyRead answers on the socket that got the request, so date-and-time traffic and
        // status traffic stay apart.
        QObject::connect(&dateTime, &QUdpSocket::readyRead, [this] { answer(dateTime, dateTimeReply, dateTimeRequests); });
        QObject::connect(&status, &QUdpSocket::readyRead, [this] { answer(status, statusReply, statusRequests); });
    }

    QUdpSocket dateTime;
    QUdpSocket status;
    QByteArray dateTimeReply;
    QByteArray statusReply;
    QList<QByteArray> dateTimeRequests;
    QList<QByteArray> statusRequests;
    // Holds the sender port of the latest request on either socket, so a test can tell which link
    // socket sent it.
    quint16 requestSourcePort = 0;
    // When set, replies come from this socket instead (another host).
    QUdpSocket *answerFrom = nullptr;

private:
    void answer(QUdpSocket &socket, const QByteArray &reply, QList<QByteArray> &log)
    {
        // Drains every pending datagram, logging each one and answering to the address and port of
        // its sender.
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram request = socket.receiveDatagram();
            log << request.data();
            requestSourcePort = static_cast<quint16>(request.senderPort());
            // The test uses isNull rather than isEmpty: a default QByteArray sends nothing, which
            // is how a silent device is scripted.
            if (!reply.isNull())
                (answerFrom ? *answerFrom : socket).writeDatagram(reply, request.senderAddress(),
                                                                  static_cast<quint16>(request.senderPort()));
        }
    }
};

class DeviceLinkUdp : public ::testing::Test {
protected:
    void SetUp() override
    {
        link = std::make_unique<TDeviceLink>(activity, state, nullptr);
        TDeviceEndpoints endpoints;
        endpoints.ListenAddress = QHostAddress(QStringLiteral("127.0.0.1"));
        endpoints.ListenPort = 0;
        endpoints.DateTimePort = device.dateTime.localPort();
        endpoints.StatusPort = device.status.localPort();
        link->SetEndpoints(endpoints);
        TDeviceTimings timings;
        timings.ReplyStepMs = 10; // 20 tries of 10 ms keep the no-reply cases short
        link->SetTimings(timings);
        link->SetWaitServices(realWait());
        TDeviceLink::TView view;
        // dateTimeShown keeps every text in order, so a test can see that the placeholder came
        // before the reply.
        view.SetDateTimeText = [this](const QString &text) { dateTimeLabel = text; dateTimeShown << text; };
        view.SetStatusText = [this](const QString &text) { statusLabel = text; };
        view.ShowError = [this](const QString &text) { errors << text; };
        view.RememberAddress = [this](const QString &text) { lastIp = text; };
        link->SetView(view);
    }

    const std::array<QString, 4> loopback = {"127", "0", "0", "1"};
    FakeDevice device;
    TDeviceActivity activity;
    TDeviceState state;
    std::unique_ptr<TDeviceLink> link;
    QString dateTimeLabel = QStringLiteral("unset");
    QString statusLabel = QStringLiteral("unset");
    QStringList dateTimeShown;
    QStringList errors;
    QString lastIp;
};

} // namespace

TEST_F(DeviceLinkUdp, ReadStatusSendsBothRequestsAndShowsRepliesByteForByte)
{
    // The length of 19 keeps the 0xE9 byte, which must arrive as the single character U+00E9.
    device.dateTimeReply = QByteArray("12:30:00 07/03/24 \xE9", 19);
    device.statusReply = QByteArrayLiteral("FW 2.204");

    link->Read_Status(false, loopback, QString());

    EXPECT_EQ(device.dateTimeRequests, QList<QByteArray>{QByteArrayLiteral("GET=DATA & TIME")});
    EXPECT_EQ(device.statusRequests, QList<QByteArray>{QByteArrayLiteral("READSTATUS")});
    EXPECT_EQ(dateTimeLabel, QStringLiteral("12:30:00 07/03/24 \u00E9"));
    EXPECT_EQ(statusLabel, QStringLiteral("FW 2.204"));
    EXPECT_EQ(dateTimeShown.first(), Placeholder_DateTime) << "placeholders first";
    EXPECT_EQ(lastIp, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(state.En_Get_Data_Time);
    EXPECT_FALSE(state.En_Get_status);
    EXPECT_FALSE(link->IdUDPS().Active()) << "the listener closes after a read";
    EXPECT_FALSE(activity.Busy());
}

TEST_F(DeviceLinkUdp, NoReplyKeepsThePlaceholdersAndSendsNoStatusRequest)
{
    // Nothing is scripted, so the date-and-time request waits through all its tries and the status
    // request is never sent.
    link->Read_Status(false, loopback, QString());
    EXPECT_EQ(device.dateTimeRequests.size(), 1);
    EXPECT_TRUE(device.statusRequests.isEmpty());
    EXPECT_EQ(dateTimeLabel, Placeholder_DateTime);
    EXPECT_EQ(statusLabel, Placeholder_Status);
    EXPECT_TRUE(errors.isEmpty()) << "no message";
}

TEST_F(DeviceLinkUdp, DeviceAnsweringOnlyTheFirstRequest)
{
    device.dateTimeReply = QByteArrayLiteral("01/01/2025 00:00:01");
    // Only the first reply is scripted, so the status request goes out but its label keeps the
    // placeholder.
    link->Read_Status(false, loopback, QString());
    EXPECT_EQ(dateTimeLabel, QStringLiteral("01/01/2025 00:00:01"));
    EXPECT_EQ(device.statusRequests.size(), 1);
    EXPECT_EQ(statusLabel, Placeholder_Status);
}

TEST_F(DeviceLinkUdp, RepliesFromAnotherHostDoNotCount)
{
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    device.answerFrom = &stranger;
    device.dateTimeReply = QByteArrayLiteral("forged");
    link->Read_Status(false, loopback, QString());
    EXPECT_EQ(dateTimeLabel, Placeholder_DateTime);
    EXPECT_TRUE(device.statusRequests.isEmpty());
}

TEST_F(DeviceLinkUdp, DatagramWithNoRequestWaitingChangesNoLabel)
{
    // Binds the listener directly, with no request pending, and then sends it a datagram.
    link->IdUDPS().Bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    QUdpSocket peer;
    peer.writeDatagram("late", QHostAddress(QStringLiteral("127.0.0.1")), link->IdUDPS().LocalPort());
    // The predicate never holds, so the call just runs the event loop for 100 ms, which gives the
    // datagram time to arrive.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(dateTimeLabel, QStringLiteral("unset"));
    EXPECT_EQ(statusLabel, QStringLiteral("unset"));
}

TEST_F(DeviceLinkUdp, SetDateTimeSendsTheTextFromTheListenerAndKeepsItOpen)
{
    // Day 7, month 3, year 24 and time 9, 5, 0 become 07/03/2024 09:05:00: year 24 is written as
    // 2024 and every other field is padded to two digits.
    link->Set_Date_Time(false, loopback, QString(), {"7", "3", "24", "9", "5", "0"});
    ASSERT_TRUE(spinUntil([&] { return !device.dateTimeRequests.isEmpty(); }));
    EXPECT_EQ(device.dateTimeRequests.first(), QByteArrayLiteral("SET=07/03/2024 09:05:00"));
    EXPECT_TRUE(link->IdUDPS().Active());
    EXPECT_EQ(device.requestSourcePort, link->IdUDPS().LocalPort()) << "sent from the listener's socket";
    EXPECT_EQ(lastIp, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(state.En_Get_Data_Time);

    // The following read reuses the open listener, then closes it.
    device.dateTimeReply = QByteArrayLiteral("ok");
    link->Read_Status(false, loopback, QString());
    EXPECT_EQ(dateTimeLabel, QStringLiteral("ok"));
    EXPECT_FALSE(link->IdUDPS().Active());
}

TEST_F(DeviceLinkUdp, AddressOutsideLoopbackIsRefusedAndLeavesTheLinkClean)
{
    // The address is remembered before the throw, and the throw leaves the flags, the listener and
    // the activity idle.
    EXPECT_THROW(link->Read_Status(false, {"192", "168", "2", "205"}, QString()), platform::ENetError);
    EXPECT_EQ(lastIp, QStringLiteral("192.168.2.205"));
    EXPECT_FALSE(state.En_Get_Data_Time);
    EXPECT_FALSE(link->IdUDPS().Active());
    EXPECT_FALSE(activity.Busy());
    // Set_Date_Time throws the same way and sends nothing.
    EXPECT_THROW(link->Set_Date_Time(false, {"192", "168", "2", "205"}, QString(), {"1", "1", "1", "1", "1", "1"}),
                 platform::ENetError);
    EXPECT_TRUE(device.dateTimeRequests.isEmpty());

    device.dateTimeReply = QByteArrayLiteral("still works");
    link->Read_Status(false, loopback, QString());
    EXPECT_EQ(dateTimeLabel, QStringLiteral("still works"));
}

TEST_F(DeviceLinkUdp, ListenerPortTakenRaises)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    TDeviceEndpoints endpoints;
    endpoints.ListenAddress = QHostAddress(QStringLiteral("127.0.0.1"));
    endpoints.ListenPort = holder.localPort();
    endpoints.DateTimePort = device.dateTime.localPort();
    link->SetEndpoints(endpoints);
    // The listener cannot bind, so nothing is sent and the activity is released.
    EXPECT_THROW(link->Read_Status(false, loopback, QString()), platform::ENetError);
    EXPECT_TRUE(device.dateTimeRequests.isEmpty());
    EXPECT_FALSE(activity.Busy());
}

TEST_F(DeviceLinkUdp, ClicksWhileARequestRunsAreIgnored)
{
    int nested = 0;
    TWaitServices wait = realWait();
    // Wraps the message pump so that its first call makes two nested clicks during the outer wait.
    // base captures the original pump by value, so calling it does not loop back into this
    // wrapper, and nested++ == 0 limits the clicks to one round.
    wait.ProcessMessages = [&, base = wait.ProcessMessages] {
        if (nested++ == 0) {
            // A second click while the first request waits.
            link->Read_Status(false, loopback, QString());
            link->Set_Date_Time(false, loopback, QString(), {"1", "1", "1", "1", "1", "1"});
        }
        base();
    };
    link->SetWaitServices(wait);
    device.dateTimeReply = QByteArrayLiteral("t");
    device.statusReply = QByteArrayLiteral("s");
    link->Read_Status(false, loopback, QString());
    // Only one request reached the date-and-time port, with no second GET and no SET, while the
    // outer read still showed both replies.
    EXPECT_EQ(device.dateTimeRequests, QList<QByteArray>{QByteArrayLiteral("GET=DATA & TIME")});
    EXPECT_EQ(dateTimeLabel, QStringLiteral("t"));
    EXPECT_EQ(statusLabel, QStringLiteral("s"));
}
