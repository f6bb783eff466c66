/*
 * Tests EnumSerialPorts and EnumSerialPortLinks on fake trees in temporary folders. FakeSysfs
 * builds class/tty entries that link to device folders. Each folder holds a uevent naming the
 * device node, and optionally a device link and a type file. EnumSerialPorts reads such a tree
 * with a device folder prefix and returns the node paths of the ports that have hardware.
 * EnumSerialPortLinks takes that list and a by-id folder and returns the links that resolve to
 * listed ports. One test runs on the real system and checks only the form of the result.
 */
#include "platform/serial/PortList.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A fake sysfs: devices/<name> folders linked from class/tty/<name>, as the
// kernel lays them out.
class FakeSysfs {
public:
    // class/tty exists from the start, so a fake with nothing added is a valid tree with no ports.
    FakeSysfs() { EXPECT_TRUE(m_dir.isValid()); QDir(m_dir.path()).mkpath(QStringLiteral("class/tty")); }

    QString root() const { return m_dir.path(); }

    // withDevice: a "device" link exists; type: content of "type" or none.
    void add(const QString &name, bool withDevice, const char *type = nullptr, const QString &devName = QString())
    {
        const QString real = m_dir.filePath(QStringLiteral("devices/") + name);
        QDir().mkpath(real);
        if (withDevice) {
            // The device link points at a hw- folder that exists, so the link resolves instead of
            // dangling.
            QDir().mkpath(m_dir.filePath(QStringLiteral("devices/hw-") + name));
            QFile::link(m_dir.filePath(QStringLiteral("devices/hw-") + name), real + QStringLiteral("/device"));
        }
        if (type)
            writeFile(real + QStringLiteral("/type"), type);
        // DEVNAME defaults to the tty name; devName overrides it, to test a node name that differs
        // from the folder name.
        writeFile(real + QStringLiteral("/uevent"),
                  "MAJOR=4\nMINOR=64\nDEVNAME=" + (devName.isEmpty() ? name : devName).toUtf8() + "\n");
        QFile::link(real, m_dir.filePath(QStringLiteral("class/tty/") + name));
    }

private:
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // ASSERT inside a void helper returns only from the helper, so the calling test carries on
        // after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(PortList, ListsTtysWithHardwareInNaturalOrder)
{
    FakeSysfs sys;
    sys.add(QStringLiteral("tty0"), false);           // virtual terminal
    sys.add(QStringLiteral("console"), false);
    sys.add(QStringLiteral("ptmx"), false);
    sys.add(QStringLiteral("ttyS0"), true, "4\n");    // a real 16550A
    // A type of 0 leaves ttyS1 out of the expected list.
    sys.add(QStringLiteral("ttyS1"), true, "0\n");    // legacy placeholder without a chip
    sys.add(QStringLiteral("ttyS10"), true, "4\n");
    sys.add(QStringLiteral("ttyS2"), true, "4\n");
    sys.add(QStringLiteral("ttyUSB0"), true);         // USB adapters report no UART type
    sys.add(QStringLiteral("ttyACM0"), true);
    // A type file that is not a number excludes the port, unlike a missing type file, which does
    // not.
    sys.add(QStringLiteral("ttyUSB1"), true, "garbage");

    // The order is natural: ttyS2 comes before ttyS10 because the numbers are compared, not the
    // characters. Entries without a device link are dropped.
    EXPECT_EQ(EnumSerialPorts(sys.root(), QStringLiteral("/dev")),
              (QStringList{QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS2"),
                           QStringLiteral("/dev/ttyS10"), QStringLiteral("/dev/ttyUSB0")}));
}

TEST(PortList, UsesTheKernelsDeviceNodeName)
{
    FakeSysfs sys;
    // The node path comes from DEVNAME, which here contains a subfolder, and is joined to the
    // given device prefix.
    sys.add(QStringLiteral("ttyGS0"), true, nullptr, QStringLiteral("serial/gadget0"));
    EXPECT_EQ(EnumSerialPorts(sys.root(), QStringLiteral("/devx")), QStringList{QStringLiteral("/devx/serial/gadget0")});
}

TEST(PortList, NoPortsAndMissingTreeGiveAnEmptyList)
{
    FakeSysfs sys;
    sys.add(QStringLiteral("tty1"), false);
    // The only tty has no device link, so the list is empty.
    EXPECT_TRUE(EnumSerialPorts(sys.root()).isEmpty());
    QTemporaryDir empty;
    // A sysfs root that does not exist also gives an empty list rather than an error.
    EXPECT_TRUE(EnumSerialPorts(empty.path() + QStringLiteral("/none")).isEmpty());
}

TEST(PortList, RealSystemListIsWellFormed)
{
    // Whatever this machine has: every entry is a path under /dev, none repeats.
    const QStringList ports = EnumSerialPorts();
    for (const QString &port : ports)
        EXPECT_TRUE(port.startsWith(QStringLiteral("/dev/"))) << port.toStdString();
    // Building a set removes duplicates, so equal sizes mean no port repeats.
    EXPECT_EQ(ports.size(), QSet<QString>(ports.begin(), ports.end()).size());
}

// The by-id links of the listed ports, and only those.
TEST(PortList, StableLinksOfTheListedPorts)
{
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    const QString byId = dev.filePath(QStringLiteral("serial/by-id"));
    ASSERT_TRUE(QDir().mkpath(byId));
    // Files created under these names give the by-id links something to resolve to.
    for (const char *node : {"ttyUSB0", "ttyACM0", "ttyS0"}) {
        QFile file(dev.filePath(QString::fromLatin1(node)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto link = [&](const char *name, const char *target) {
        // Targets are relative and resolve two levels up from serial/by-id, into the temporary
        // device folder.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../") + QString::fromLatin1(target),
                                byId + QLatin1Char('/') + QString::fromLatin1(name)));
    };
    link("usb-Maker_Adapter_A1-if00-port0", "ttyUSB0");
    link("usb-Board_B2-if00", "ttyACM0");
    link("usb-Unplugged-if00", "ttyUSB9"); // dangling
    link("usb-Other-if00", "ttyS0");       // a port not in the list
    {
        QFile plain(byId + QStringLiteral("/not-a-link"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    const QStringList ports = {dev.filePath(QStringLiteral("ttyACM0")), dev.filePath(QStringLiteral("ttyUSB0"))};
    // Only links that resolve to a listed port are returned. The dangling link, the link to an
    // unlisted port and the plain file are all skipped.
    EXPECT_EQ(EnumSerialPortLinks(ports, byId),
              (QStringList{byId + QStringLiteral("/usb-Board_B2-if00"),
                           byId + QStringLiteral("/usb-Maker_Adapter_A1-if00-port0")}));
    // An empty port list or a missing by-id folder gives an empty result.
    EXPECT_TRUE(EnumSerialPortLinks({}, byId).isEmpty());
    EXPECT_TRUE(EnumSerialPortLinks(ports, dev.filePath(QStringLiteral("missing"))).isEmpty());
}
