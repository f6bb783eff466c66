/*
 * Lists serial ports by scanning sysfsRoot/class/tty. It keeps entries that have a device link
 * and, when a type file exists, a nonzero type. Each kept entry is renamed to its announced device
 * node name, and the names are deduplicated, sorted in natural order and prefixed with devFolder.
 * EnumSerialPortLinks then finds the symbolic links in linkFolder whose resolved target is one of
 * those ports.
 */
#include "platform/serial/PortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace platform {

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 4096 bytes; an unreadable file gives an empty array.
    return file.read(4096);
}

// The device node name the kernel announces (DEVNAME may hold a sub-folder).
QString deviceNodeName(const QString &classEntry, const QString &fallback)
{
    const QList<QByteArray> lines = readSmallFile(classEntry + QStringLiteral("/uevent")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("DEVNAME=")) {
            const QString name = QString::fromLocal8Bit(line.mid(8)).trimmed();
            // Names containing ".." are refused so the result stays inside devFolder; the class
            // entry name is used instead.
            if (!name.isEmpty() && !name.contains(QLatin1String("..")))
                return name;
        }
    }
    return fallback;
}

bool hasHardware(const QString &classEntry)
{
    if (!QFileInfo::exists(classEntry + QStringLiteral("/device")))
        return false;
    const QString typeFile = classEntry + QStringLiteral("/type");
    // A present type file must hold a nonzero number; an entry without one is kept.
    if (QFileInfo::exists(typeFile)) {
        bool ok = false;
        const int type = readSmallFile(typeFile).trimmed().toInt(&ok);
        if (!ok || type == 0)
            return false;
    }
    return true;
}

// Natural order: text runs compare as text, digit runs as numbers.
bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Digit runs compare by value: "ttyS2" sorts before "ttyS10" since 2 < 10, and "01"
            // equals "1".
            const qulonglong na = a.mid(i, ei - i).toULongLong();
            const qulonglong nb = b.mid(j, ej - j).toULongLong();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When one remainder runs out first, the shorter one sorts first, e.g. "ttyS" before "ttyS0".
    return (a.size() - i) < (b.size() - j);
}

} // namespace

QStringList EnumSerialPorts(const QString &sysfsRoot, const QString &devFolder)
{
    const QDir classDir(sysfsRoot + QStringLiteral("/class/tty"));
    QStringList names;
    const QStringList entries =
        classDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &entry : entries) {
        const QString path = classDir.filePath(entry);
        if (hasHardware(path))
            names << deviceNodeName(path, entry);
    }
    // Two entries can yield the same node name, directly or through the fallback, so duplicates go
    // before sorting.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), naturalLess);
    QStringList paths;
    for (const QString &name : names)
        paths << devFolder + QLatin1Char('/') + name;
    return paths;
}

QStringList EnumSerialPortLinks(const QStringList &ports, const QString &linkFolder)
{
    QSet<QString> targets;
    for (const QString &port : ports) {
        const QString canonical = QFileInfo(port).canonicalFilePath();
        // A port whose path cannot be resolved gives an empty result and is left out of the
        // targets.
        if (!canonical.isEmpty())
            targets.insert(canonical);
    }
    QStringList links;
    const QDir folder(linkFolder);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        const QFileInfo link(folder.filePath(entry));
        // Only symbolic links count; their fully resolved path is compared, so a chain of links
        // ending at a port also matches.
        if (link.isSymLink() && targets.contains(link.canonicalFilePath()))
            links << link.filePath();
    }
    return links;
}

} // namespace platform
