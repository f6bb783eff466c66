#pragma once
// The controls of the update panel and of the date and time panel that the
// device requests and the update read and fill: the connection switch with
// its address boxes and port list, and the six clock boxes.

#include "app/DeviceText.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class TComboBox;
class TControl;
class TEdit;
class TLabel;
} // namespace platform

// One panel's connection controls.
struct TConnectionControls {
    platform::TComboBox *Type = nullptr;   // items "Ethernet", "USB"
    platform::TLabel *Caption = nullptr;   // "IP Address" or "COM Port"
    std::array<platform::TEdit *, 4> Octets{};
    std::array<platform::TLabel *, 3> Dots{};
    platform::TComboBox *PortList = nullptr;
    platform::TControl *Refresh = nullptr;
    // Where the port list and its refresh button go when shown.
    int PortLeft = 8;
    int RefreshLeft = 158;
};

// Lists the serial ports present (device paths). The default reads sysfs,
// then adds the ports' /dev/serial/by-id links.
using TPortLister = std::function<QStringList()>;
TPortLister System_Port_Lister();

// Shows the address boxes (item 0, Ethernet) or the port list with its
// refresh button (any other item, USB, after refilling the list).
void CB_Type_UpdateChange(const TConnectionControls &panel, const TPortLister &ports);

// Clears the port list, adds the ports in order and selects the first. The
// list's box also takes a device path typed by the user.
void Update_ComPort(platform::TComboBox *list, const TPortLister &ports);

// True when the panel's connection is USB (any item but 0).
bool Is_Usb(const TConnectionControls &panel);

// The four octet boxes' texts, and writing the last address into them.
std::array<QString, 4> Read_Octets(const TConnectionControls &panel);
void Decode_IP_Address(const TConnectionControls &panel, const QString &lastIp);

// The six clock boxes (day, month, year, hour, minute, second).
using TClockBoxes = std::array<platform::TEdit *, 6>;
TClockFields Read_Clock(const TClockBoxes &boxes);
void Update_DataTime_Label(const TClockBoxes &boxes, const QDateTime &now = QDateTime::currentDateTime());
