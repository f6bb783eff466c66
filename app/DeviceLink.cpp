/*
 * Runs the device's date-and-time and status requests, and the clock setting, over UDP or a serial
 * port. Each read request sends its text and then waits in Wait_Reply while replies come in
 * another way: through onDatagram for UDP, or through TimerSerTimer watching the serial receive
 * queue. Both ways end in showReply, which shows the text and clears the waiting flags in the
 * shared TDeviceState; a cleared flag is what ends the wait. Each request first takes the
 * TDeviceActivity scope, and read requests clear their flags and close the listener or the port
 * before returning.
 */
#include "app/DeviceLink.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcDeviceLink, "sms.app.devicelink")

namespace {

// Compares as IPv4 when both addresses convert to it, so a reply from an IPv4-mapped IPv6 sender
// still matches a plain IPv4 peer; otherwise it falls back to Qt's tolerant comparison.
bool sameHost(const QHostAddress &a, const QHostAddress &b)
{
    bool aV4 = false;
    bool bV4 = false;
    const quint32 av = a.toIPv4Address(&aV4);
    const quint32 bv = b.toIPv4Address(&bV4);
    if (aV4 && bV4)
        return av == bv;
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

} // namespace

TDeviceLink::TDeviceLink(TDeviceActivity &activity, TDeviceState &state, ISerialPort *port, QObject *parent)
    : QObject(parent), m_activity(activity), m_state(state), m_port(port)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_timings.PollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TDeviceLink::TimerSerTimer);
    SetPollTimer({});
    m_udp.OnDatagram = [this](const QByteArray &data, const QHostAddress &sender, quint16) { onDatagram(data, sender); };
}

TDeviceLink::~TDeviceLink()
{
    // An external poll timer may already be gone; only the own one is stopped.
    m_state.Enable_Timer_Ser = false;
    m_timer.stop();
}

void TDeviceLink::SetPollTimer(TPollTimer timer)
{
    m_timer.stop();
    // Only a complete set of three callbacks replaces the timer; if any one is missing, the link's
    // own timer is used. The own timer is stopped first, so switching never leaves it running.
    if (timer.Start && timer.Stop && timer.Active) {
        m_pollTimer = std::move(timer);
        return;
    }
    m_pollTimer.Start = [this] { m_timer.start(); };
    m_pollTimer.Stop = [this] { m_timer.stop(); };
    m_pollTimer.Active = [this] { return m_timer.isActive(); };
}

bool TDeviceLink::PollTimerActive() const
{
    return m_pollTimer.Active();
}

void TDeviceLink::SetTimings(const TDeviceTimings &timings)
{
    m_timings = timings;
    m_timer.setInterval(m_timings.PollIntervalMs);
}

void TDeviceLink::show(const std::function<void(const QString &)> &target, const QString &text) const
{
    if (target)
        target(text);
}

void TDeviceLink::Read_Status(bool usb, const std::array<QString, 4> &octets, const QString &comPort)
{
    TDeviceActivity::Scope scope(m_activity);
    if (!scope.Entered())
        return;
    // The placeholders go up before sending, so a label never keeps an old reply when no new one
    // comes.
    show(m_view.SetStatusText, Placeholder_Status);
    show(m_view.SetDateTimeText, Placeholder_DateTime);
    if (usb)
        readStatusSerial(comPort);
    else
        readStatusUdp(octets);
}

void TDeviceLink::openListener()
{
    if (!m_udp.Active())
        m_udp.Bind(m_endpoints.ListenAddress, m_endpoints.ListenPort);
}

QHostAddress TDeviceLink::targetAddress(const std::array<QString, 4> &octets)
{
    const QString address = Join_IP_Address(octets);
    show(m_view.RememberAddress, address);
    return platform::ResolveHost(address);
}

void TDeviceLink::readStatusUdp(const std::array<QString, 4> &octets)
{
    // Network errors (port taken, unusable address) end the request and
    // reach the window's error display; the listener and flags are left
    // clean whatever happens.
    struct Cleanup {
        TDeviceLink &link;
        ~Cleanup()
        {
            link.m_state.En_Get_Data_Time = false;
            link.m_state.En_Get_status = false;
            link.m_peer.clear();
            link.m_udp.Close();
        }
    } cleanup{*this};

    openListener();
    m_peer = targetAddress(octets);

    m_state.En_Get_Data_Time = true;
    m_udp.SendTo(Request_Bytes(Request_DateTime), m_peer, m_endpoints.DateTimePort);
    // The status request is sent only when Wait_Reply returns true for the date-and-time wait.
    if (!Wait_Reply(m_wait, [this] { return m_state.En_Get_Data_Time; }, m_timings.ReplyTries, m_timings.ReplyStepMs))
        return;
    m_state.En_Get_status = true;
    m_udp.SendTo(Request_Bytes(Request_Status), m_peer, m_endpoints.StatusPort);
    Wait_Reply(m_wait, [this] { return m_state.En_Get_status; }, m_timings.ReplyTries, m_timings.ReplyStepMs);
}

void TDeviceLink::openSerialPort(const QString &comPort)
{
    // Throwing here lets the callers' catch blocks report a missing port like any other port
    // failure. writeSerial relies on this check, because it uses m_port without testing it.
    if (!m_port)
        throw platform::Exception(QStringLiteral("No serial port"));
    m_port->SetDeviceName(comPort);
    m_port->Open();
    m_port->PurgeIn();
    m_port->PurgeOut();
}

void TDeviceLink::writeSerial(const QByteArray &bytes)
{
    if (m_port->Write(bytes) != bytes.size())
        throw platform::Exception(QStringLiteral("Write to the serial port timed out"));
}

void TDeviceLink::readStatusSerial(const QString &comPort)
{
    bool failed = false;
    try {
        openSerialPort(comPort);
        m_state.En_Get_Data_Time = true;
        // The flag is set before the timer starts, so every tick re-arms the timer while the
        // request waits.
        m_state.Enable_Timer_Ser = true;
        m_pollTimer.Start();

        const auto sendRequest = [this](const QString &request) {
            m_port->PurgeIn();
            m_port->PurgeOut();
            // Purging drops bytes left from an earlier exchange. Because -1 never equals a queue
            // count, the first tick that sees bytes only records their count.
            m_state.NumByteLast = -1;
            writeSerial(Serial_Request_Bytes(request));
        };
        sendRequest(Request_DateTime);
        if (Wait_Reply(m_wait, [this] { return m_state.En_Get_Data_Time; }, m_timings.ReplyTries, m_timings.ReplyStepMs)) {
            m_state.En_Get_status = true;
            sendRequest(Request_Status);
            Wait_Reply(m_wait, [this] { return m_state.En_Get_status; }, m_timings.ReplyTries, m_timings.ReplyStepMs);
        }
    } catch (const std::exception &error) {
        qCDebug(lcDeviceLink) << "serial request failed:" << error.what();
        failed = true;
    }
    // Every path leaves the link ready for the next request.
    m_state.En_Get_Data_Time = false;
    m_state.En_Get_status = false;
    m_state.Enable_Timer_Ser = false;
    m_pollTimer.Stop();
    // Closing is attempted even after a failure. A close error also counts as a failure, and one
    // error box covers both cases.
    try {
        if (m_port)
            m_port->Close();
    } catch (const std::exception &error) {
        qCDebug(lcDeviceLink) << "closing the serial port failed:" << error.what();
        failed = true;
    }
    if (failed)
        show(m_view.ShowError, Com_Error_Text);
}

void TDeviceLink::Set_Date_Time(bool usb, const std::array<QString, 4> &octets, const QString &comPort,
                                const TClockFields &fields)
{
    TDeviceActivity::Scope scope(m_activity);
    if (!scope.Entered())
        return;
    const QString text = Set_DateTime_Text(fields);
    if (!usb) {
        openListener(); // stays open afterwards
        const QHostAddress address = targetAddress(octets);
        // No reply is awaited and m_peer stays unset, so onDatagram ignores anything the device
        // sends back.
        m_udp.SendTo(Request_Bytes(text), address, m_endpoints.DateTimePort);
        return;
    }
    bool failed = false;
    try {
        openSerialPort(comPort);
        writeSerial(Serial_Request_Bytes(text));
        // The port stays open for SetSettleMs after the write, and only then is it closed below.
        m_wait.Sleep(m_timings.SetSettleMs);
    } catch (const std::exception &error) {
        qCDebug(lcDeviceLink) << "serial clock setting failed:" << error.what();
        failed = true;
    }
    try {
        if (m_port)
            m_port->Close();
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed)
        show(m_view.ShowError, Com_Error_Text);
}

void TDeviceLink::TimerSerTimer()
{
    // The timer is stopped first and restarted at the end only while Enable_Timer_Ser is still
    // set.
    m_pollTimer.Stop();
    try {
        m_wait.ProcessMessages();
        const int count = m_port ? m_port->InQueCount() : -1;
        if (count > 0) {
            if (m_state.En_Get_Data_Time || m_state.En_Get_status) {
                // For example, after a request NumByteLast is -1. A tick that sees 12 bytes stores
                // 12, and a following tick that sees 12 again reads the reply; a count of 20
                // instead would be stored, and the link waits another tick.
                if (count == m_state.NumByteLast) {
                    // Nothing arrived since the previous tick: the reply is whole.
                    showReply(Reply_Text(m_port->Read(m_timings.ReadLimit)));
                } else {
                    m_state.NumByteLast = count;
                }
            } else {
                m_port->Read(m_timings.ReadLimit); // unasked bytes are dropped
            }
        }
    } catch (const std::exception &error) {
        // The waiting request runs out and cleans up; nothing may escape a timer tick.
        qCDebug(lcDeviceLink) << "serial poll failed:" << error.what();
    }
    if (m_state.Enable_Timer_Ser)
        m_pollTimer.Start();
}

void TDeviceLink::Stop_Polling()
{
    // The flag is cleared first, so a tick still in progress sees it and does not re-arm the
    // timer.
    m_state.Enable_Timer_Ser = false;
    m_pollTimer.Stop();
}

void TDeviceLink::onDatagram(const QByteArray &data, const QHostAddress &sender)
{
    if (!(m_state.En_Get_Data_Time || m_state.En_Get_status))
        return;
    // A datagram counts only while a reply is awaited and only when it comes from the asked
    // address; m_peer is null outside readStatusUdp.
    if (m_peer.isNull() || !sameHost(sender, m_peer))
        return;
    showReply(Reply_Text(data));
}

void TDeviceLink::showReply(const QString &text)
{
    if (m_state.En_Get_Data_Time)
        show(m_view.SetDateTimeText, text);
    if (m_state.En_Get_status)
        show(m_view.SetStatusText, text);
    // Clearing both flags makes the Wait_Reply condition false, which ends the wait.
    m_state.En_Get_Data_Time = false;
    m_state.En_Get_status = false;
}
