#pragma once
// The device status and clock requests, over UDP or over a serial port.
//
// TDeviceLink holds what the requests share: the UDP listener (IdUDPS), the
// 10 ms serial poll timer (TimerSer), the waiting flags and the receive-queue
// count of the previous poll. The window owns one, hands it the serial port
// it owns, and shows what the link reports through the view callbacks.
//
// Everything runs on the UI thread. The reply waits keep the message loop
// running, so UDP replies and poll ticks are handled during them. While a
// request runs, a second request (or an update sharing the same
// TDeviceActivity) is ignored.

#include "app/DeviceState.h"
#include "app/DeviceText.h"
#include "app/WaitServices.h"
#include "platform/net/UdpEndpoint.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>

// The part of the serial port component the requests use. The window adapts
// its TComm to it; tests use a pseudo-terminal or a scripted fake.
class ISerialPort {
public:
    virtual ~ISerialPort() = default;
    virtual void SetDeviceName(const QString &name) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void PurgeIn() = 0;
    virtual void PurgeOut() = 0;
    virtual int Write(const QByteArray &bytes) = 0; // bytes written, -1 on time-out
    virtual int InQueCount() = 0;                   // -1 when closed
    virtual QByteArray Read(int maxCount) = 0;
};

// Where the requests go and where their replies come back.
struct TDeviceEndpoints {
    QHostAddress ListenAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 ListenPort = 10000;
    quint16 DateTimePort = 10001; // "GET=DATA & TIME" and "SET=..."
    quint16 StatusPort = 10000;   // "READSTATUS"
};

// Time limits of the requests.
struct TDeviceTimings {
    int ReplyTries = 20;
    int ReplyStepMs = 50;
    int PollIntervalMs = 10;
    int SetSettleMs = 150; // serial clock setting: wait before closing the port
    int ReadLimit = 1000;  // bytes taken from the receive queue per reply
};

class TDeviceLink : public QObject {
    Q_OBJECT
public:
    // What the link shows; each may be left empty.
    struct TView {
        std::function<void(const QString &)> SetDateTimeText; // L_DT_Status_DT_Value
        std::function<void(const QString &)> SetStatusText;   // L_DT_Status_Firmware_Value
        std::function<void(const QString &)> ShowError;       // error box with OK
        std::function<void(const QString &)> RememberAddress; // Last_IP
    };

    // state: the flags and poll count (the window's fields).
    TDeviceLink(TDeviceActivity &activity, TDeviceState &state, ISerialPort *port, QObject *parent = nullptr);
    ~TDeviceLink() override;

    void SetView(TView view) { m_view = std::move(view); }
    void SetEndpoints(const TDeviceEndpoints &endpoints) { m_endpoints = endpoints; }
    void SetTimings(const TDeviceTimings &timings);
    void SetWaitServices(TWaitServices wait) { m_wait = std::move(wait); }

    // "Read Status Device": date and time, then status. usb selects the
    // serial port named comPort; otherwise the address typed in octets.
    void Read_Status(bool usb, const std::array<QString, 4> &octets, const QString &comPort);

    // "Set Date Time": sends the clock-setting text built from fields.
    void Set_Date_Time(bool usb, const std::array<QString, 4> &octets, const QString &comPort,
                       const TClockFields &fields);

    // One tick of the serial poll timer.
    void TimerSerTimer();

    // At close: the poll timer stops re-arming itself and stops.
    void Stop_Polling();

    platform::TUdpEndpoint &IdUDPS() { return m_udp; }

    // The poll timer. By default the link runs its own 10 ms single-shot
    // timer; a window that owns a timer component (TimerSer) hands over
    // how to start and stop it, and calls TimerSerTimer from its tick.
    struct TPollTimer {
        std::function<void()> Start;
        std::function<void()> Stop;
        std::function<bool()> Active;
    };
    void SetPollTimer(TPollTimer timer);
    bool PollTimerActive() const;

private:
    void readStatusUdp(const std::array<QString, 4> &octets);
    void readStatusSerial(const QString &comPort);
    // Opens the named port with both queues empty; raises when it cannot.
    void openSerialPort(const QString &comPort);
    // Writes the request; a write that times out raises like any port error.
    void writeSerial(const QByteArray &bytes);
    void onDatagram(const QByteArray &data, const QHostAddress &sender);
    void showReply(const QString &text);
    void openListener();
    QHostAddress targetAddress(const std::array<QString, 4> &octets);
    void show(const std::function<void(const QString &)> &target, const QString &text) const;

    TDeviceActivity &m_activity;
    TDeviceState &m_state;
    ISerialPort *m_port;
    platform::TUdpEndpoint m_udp;
    QTimer m_timer;
    TPollTimer m_pollTimer;
    TView m_view;
    TDeviceEndpoints m_endpoints;
    TDeviceTimings m_timings;
    TWaitServices m_wait = TWaitServices::System();
    QHostAddress m_peer; // the device asked; replies from anywhere else do not count
};
