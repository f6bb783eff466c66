/*
 * Maps registry keys onto the INI sections of one file: a key is the section named by its root and
 * cleaned path, and its values are that section's entries. TRegistry tracks one open key (its path
 * and a read-only flag), reloads the file before each existence test or write, and saves right
 * after each change. TRegistryWatch keeps a case-folded text snapshot of the watched key's
 * sections. It emits Changed when a file or folder notice yields a different snapshot.
 */
#include "platform/core/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <limits>
#include <utility>

namespace platform {

namespace {

// Separators are normalised and outer backslashes stripped before validating, so
// "/Software/Vendor/" and "Software\Vendor" give the same section; the error quotes the path as
// given.
QString CleanPath(QString path)
{
    const QString given = path;
    path.replace(u'/', u'\\');
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    // A path is a list of key names: an empty name, "." or ".." would make
    // two spellings of one key, or reach outside the key it names.
    if (!path.isEmpty())
        for (const QStringView part : QStringView(path).split(u'\\'))
            if (part.isEmpty() || part == u"." || part == u"..")
                throw ERegistryException(QStringLiteral("Invalid registry key path '%1'").arg(given));
    return path;
}

QString RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    default:
        // Unnamed roots are written as eight hex digits, e.g. 0x80000003 gives "HKEY_80000003".
        return QStringLiteral("HKEY_%1").arg(root, 8, 16, QLatin1Char('0'));
    }
}

// Case-insensitive to match how section names compare; the appended backslash keeps "...\Vendor"
// from matching a sibling "...\VendorX".
bool IsAtOrBelow(const QString &section, const QString &key)
{
    return section.compare(key, Qt::CaseInsensitive) == 0 ||
           section.startsWith(key + u'\\', Qt::CaseInsensitive);
}

} // namespace

namespace {
QString &RegistryFileOverride()
{
    static QString file;
    return file;
}
} // namespace

QString SetDefaultRegistryFile(const QString &fileName)
{
    // Returns the earlier override so a caller can restore it.
    return std::exchange(RegistryFileOverride(), fileName);
}

QString DefaultRegistryFile()
{
    if (!RegistryFileOverride().isEmpty())
        return RegistryFileOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/SmsAlarmConfigurator/registry.ini");
}

TRegistry::TRegistry(const QString &fileName) : m_store(fileName) {}

QString TRegistry::SectionName(HKEY root, const QString &path)
{
    const QString clean = CleanPath(path);
    return clean.isEmpty() ? RootName(root) : RootName(root) + u'\\' + clean;
}

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    m_root = root;
}

bool TRegistry::KeyExists(const QString &key)
{
    m_store.Reload();
    const QString name = SectionName(m_root, key);
    for (const QString &section : m_store.ReadSections())
        if (IsAtOrBelow(section, name))
            return true;
    return false;
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    CloseKey();
    if (!KeyExists(key)) {
        if (!canCreate)
            return false;
        // An empty section keeps the new key in the file.
        m_store.WriteString(SectionName(m_root, key), QStringLiteral("@"), QString());
        m_store.DeleteKey(SectionName(m_root, key), QStringLiteral("@"));
        m_store.Save();
    }
    // Stores the cleaned path, so CurrentPath never carries leading or trailing separators or
    // forward slashes.
    m_current = CleanPath(key);
    m_open = true;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    CloseKey();
    if (!KeyExists(key))
        return false;
    m_current = CleanPath(key);
    m_open = true;
    m_readOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_readOnly = false;
    m_current.clear();
}

bool TRegistry::ValueExists(const QString &name) const
{
    return m_open && m_store.ValueExists(SectionName(m_root, m_current), name);
}

int TRegistry::ReadInteger(const QString &name) const
{
    constexpr int kMissing = std::numeric_limits<int>::min();
    const int value = m_open ? m_store.ReadInteger(SectionName(m_root, m_current), name, kMissing) : kMissing;
    if (value == kMissing)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value;
}

QString TRegistry::ReadString(const QString &name) const
{
    // A closed key reads as an empty string rather than raising.
    return m_open ? m_store.ReadString(SectionName(m_root, m_current), name) : QString();
}

void TRegistry::Write(const QString &name, const QString &value)
{
    if (!m_open || m_readOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    // Reloads before writing so the save does not overwrite values another process stored since
    // the last read.
    m_store.Reload();
    m_store.WriteString(SectionName(m_root, m_current), name, value);
    m_store.Save();
}

void TRegistry::WriteInteger(const QString &name, int value) { Write(name, QString::number(value)); }

void TRegistry::WriteString(const QString &name, const QString &value) { Write(name, value); }

bool TRegistry::DeleteKey(const QString &key)
{
    if (!KeyExists(key))
        return false;
    const QString name = SectionName(m_root, key);
    // Erases the key's own section and every section below it, then saves once.
    for (const QString &section : m_store.ReadSections())
        if (IsAtOrBelow(section, name))
            m_store.EraseSection(section);
    m_store.Save();
    // Closes the open key when it was deleted or lies below the deleted one, so later reads and
    // writes do not act on a key that is gone.
    if (m_open && IsAtOrBelow(SectionName(m_root, m_current), name))
        CloseKey();
    return true;
}

TRegistryWatch::TRegistryWatch(const QString &fileName, HKEY root, const QString &key, QObject *parent)
    : QObject(parent), m_fileName(fileName), m_root(root), m_key(CleanPath(key)),
      m_watcher(new QFileSystemWatcher(this))
{
    // The first snapshot is taken before watching, so only later differences emit Changed.
    m_last = Snapshot();
    // The folder too: an atomic save replaces the file, and a file that
    // does not exist yet cannot be watched.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    m_watcher->addPath(QFileInfo(m_fileName).absolutePath());
    Rewatch();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { Check(); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Check(); });
}

TRegistryWatch::~TRegistryWatch() = default;

void TRegistryWatch::Rewatch()
{
    // A file replaced on disk can drop out of the watcher's list, so it is re-added here; the
    // files() check avoids adding it twice.
    if (QFileInfo::exists(m_fileName) && !m_watcher->files().contains(m_fileName))
        m_watcher->addPath(m_fileName);
}

QString TRegistryWatch::Snapshot() const
{
    QString text;
    try {
        const TIniStore store(m_fileName);
        const QString name = TRegistry::SectionName(m_root, m_key);
        for (const QString &section : store.ReadSections()) {
            if (!IsAtOrBelow(section, name))
                continue;
            // Sections and names are case-folded, so a rewrite that only changes their letter case
            // reports no change; values keep their case.
            text += u'[' + section.toCaseFolded() + QStringLiteral("]\n");
            for (const QString &key : store.ReadSection(section))
                text += key.toCaseFolded() + u'=' + store.ReadString(section, key) + u'\n';
        }
    } catch (const Exception &) {
        // A file that cannot be read right now (half replaced, too large)
        // counts as unchanged; the next change notice reads it again.
        return m_last;
    }
    return text;
}

void TRegistryWatch::Check()
{
    // Rewatch runs first so a file created or replaced since the last notice is watched again
    // before it is read.
    Rewatch();
    const QString now = Snapshot();
    // Equal snapshots mean the notice concerned other keys or other files in the folder, which are
    // ignored.
    if (now == m_last)
        return;
    m_last = now;
    emit Changed();
}

} // namespace platform
