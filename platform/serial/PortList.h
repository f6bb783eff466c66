#pragma once
// The serial ports present on this machine, found without opening any of
// them (opening a port can reset the device behind it).
//
// A port is a tty class device in sysfs with real hardware behind it: it has
// a "device" link, and when the serial core reports its UART type, that type
// is not 0 (the placeholders a legacy serial driver registers for ports that
// have no chip report 0). Consoles, pseudo-terminals and virtual terminals
// have no device link and are left out.

#include <QString>
#include <QStringList>

namespace platform {

// Device paths of the serial ports (devFolder + "/" + the kernel's device
// name, such as /dev/ttyUSB0), in natural order: ttyACM0, ttyS2, ttyS10,
// ttyUSB0. sysfsRoot and devFolder are parameters so tests can use a fake
// tree; nothing under devFolder is touched.
QStringList EnumSerialPorts(const QString &sysfsRoot = QStringLiteral("/sys"),
                            const QString &devFolder = QStringLiteral("/dev"));

// The stable names the system gives serial ports (/dev/serial/by-id links,
// which keep naming one adapter whatever order it was plugged in): the
// links in linkFolder that lead to one of ports, in name order. Links to
// anything else, and dangling links, are left out; a missing folder gives
// an empty list. Nothing is opened.
QStringList EnumSerialPortLinks(const QStringList &ports,
                                const QString &linkFolder = QStringLiteral("/dev/serial/by-id"));

} // namespace platform
