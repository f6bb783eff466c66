/*
 * Adapts TIniStore to the TCustomIniFile interface in two ways. TIniFile forwards every call to
 * one store and saves it whole. TRegistryIniFile maps each section to a sub-key path below its key
 * and writes into its store at once, so reads see the change. It also queues each write so
 * UpdateFile can replay the writes onto a fresh read of the file.
 */
#include "platform/core/IniFiles.h"

#include "platform/core/Files.h"

#include <QFileInfo>

namespace platform {

TIniFile::TIniFile(const QString &fileName) : m_store(fileName) {}

bool TIniFile::ValueExists(const QString &section, const QString &name) const
{
    return m_store.ValueExists(section, name);
}

QString TIniFile::ReadString(const QString &section, const QString &name, const QString &defaultValue) const
{
    return m_store.ReadString(section, name, defaultValue);
}

void TIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    m_store.WriteString(section, name, value);
}

int TIniFile::ReadInteger(const QString &section, const QString &name, int defaultValue) const
{
    return m_store.ReadInteger(section, name, defaultValue);
}

void TIniFile::UpdateFile() { m_store.Save(); }

TRegistryIniFile::TRegistryIniFile(const QString &key, const QString &registryFile)
    : m_key(TRegistry::SectionName(HKEY_CURRENT_USER, key)), m_store(registryFile)
{
}

QString TRegistryIniFile::SectionOf(const QString &section) const
{
    // The section is a sub-key: the same path rules hold for it.
    return TRegistry::SectionName(HKEY_CURRENT_USER, m_key.section(u'\\', 1) + u'\\' + section);
}

bool TRegistryIniFile::ValueExists(const QString &section, const QString &name) const
{
    return m_store.ValueExists(SectionOf(section), name);
}

QString TRegistryIniFile::ReadString(const QString &section, const QString &name, const QString &defaultValue) const
{
    return m_store.ReadString(SectionOf(section), name, defaultValue);
}

void TRegistryIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    const QString s = SectionOf(section);
    m_store.WriteString(s, name, value);
    // Every write is queued in order, repeats included; the replay leaves the last one in place.
    m_pending.push_back({s, {name, value}});
}

int TRegistryIniFile::ReadInteger(const QString &section, const QString &name, int defaultValue) const
{
    return m_store.ReadInteger(SectionOf(section), name, defaultValue);
}

void TRegistryIniFile::UpdateFile()
{
    if (m_pending.empty())
        return;
    // The registry's folder is made with its first value.
    ForceDirectories(QFileInfo(m_store.FileName()).absolutePath());
    // Reload drops this object's view and reads the file as it is now. Replaying the queue on top
    // keeps values other processes changed, and lets these writes win where both touched the same
    // value.
    m_store.Reload();
    for (const auto &[section, value] : m_pending)
        m_store.WriteString(section, value.first, value.second);
    m_store.Save();
    // Reached only when Save returns; if Save raises, the queue stays for a later UpdateFile.
    m_pending.clear();
}

} // namespace platform
