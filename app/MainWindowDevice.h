#pragma once
// What the main window's device work stands on: the serial port component,
// the request link with its UDP listener, the echo prober, the update flow
// and the port lister. The window creates one after its layout; tests
// replace the services (ports, waits, prober, limits) before they click.

#include "app/CommSerialPort.h"
#include "app/DeviceLink.h"
#include "app/DevicePanels.h"
#include "app/DeviceUpdate.h"
#include "platform/net/IcmpEcho.h"

#include <memory>

namespace serial {
class TComm;
}

class TFZivezovuradFirmWare;

class TWindowDevice {
public:
    explicit TWindowDevice(TFZivezovuradFirmWare &window);
    ~TWindowDevice();

    // Rebuilds the update flow with other waits and limits (tests).
    void SetUpdateServices(TWaitServices wait, TEchoTestLimits echoLimits = {}, TUpdaterLimits updaterLimits = {});

    TDeviceActivity Activity;
    serial::TComm *Comm1 = nullptr; // owned by the window
    std::unique_ptr<TCommSerialPort> Port;
    std::unique_ptr<TDeviceLink> Link;  // holds IdUDPS
    platform::TIcmpEcho Ping{1024};
    platform::IEchoProber *Prober = &Ping; // the echo test asks this one
    std::unique_ptr<TDeviceUpdate> Update;
    TPortLister Ports = System_Port_Lister();
    TConnectionControls DateTimePanel;
    TConnectionControls UpdatePanel;
    TClockBoxes Clock{};

private:
    // Lets Prober be swapped after the update flow was built.
    struct ForwardingProber : platform::IEchoProber {
        platform::IEchoProber **target;
        explicit ForwardingProber(platform::IEchoProber **t) : target(t) {}
        int Echo(const QString &host, int timeoutMs) override { return (*target)->Echo(host, timeoutMs); }
    };

    TFZivezovuradFirmWare &m_window;
    ForwardingProber m_prober{&Prober};
};
