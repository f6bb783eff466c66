#pragma once
// Settings read and written by section and name, kept either in an INI
// file or in the registry stand-in, through the same operations.
//
// TIniFile is an INI file (TIniStore) read into memory when it is made;
// writes change the memory, UpdateFile writes the file back (creating it
// when it did not exist, atomically). TRegistryIniFile is a registry key
// used the same way: a section is a sub-key of that key, a name one of its
// values; it reads the registry file when it is made and UpdateFile merges
// its writes into the file as it is then, so another process's changes to
// other values are kept.
//
// Reads never raise for a missing or malformed value: they answer the
// default. A file that cannot be read or written raises EInOutError; a
// registry key path with an empty name, "." or ".." raises
// ERegistryException when the object is made. QtCore only.

#include "platform/core/IniStore.h"
#include "platform/core/Registry.h"

#include <QString>

#include <utility>
#include <vector>

namespace platform {

class TCustomIniFile {
public:
    virtual ~TCustomIniFile() = default;

    virtual bool ValueExists(const QString &section, const QString &name) const = 0;
    virtual QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const = 0;
    virtual void WriteString(const QString &section, const QString &name, const QString &value) = 0;
    // A decimal (or "$"/"0x" hexadecimal) integer; a missing value or one
    // that is no integer gives the default.
    virtual int ReadInteger(const QString &section, const QString &name, int defaultValue) const = 0;
    void WriteInteger(const QString &section, const QString &name, int value)
    {
        WriteString(section, name, QString::number(value));
    }
    // Makes the writes lasting.
    virtual void UpdateFile() = 0;
};

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return m_store.FileName(); }

    bool ValueExists(const QString &section, const QString &name) const override;
    QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const override;
    void WriteString(const QString &section, const QString &name, const QString &value) override;
    int ReadInteger(const QString &section, const QString &name, int defaultValue) const override;
    // Writes the whole file, also when nothing was written.
    void UpdateFile() override;

private:
    TIniStore m_store;
};

class TRegistryIniFile : public TCustomIniFile {
public:
    // Key: the path below HKEY_CURRENT_USER.
    explicit TRegistryIniFile(const QString &key, const QString &registryFile = DefaultRegistryFile());

    bool ValueExists(const QString &section, const QString &name) const override;
    QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const override;
    void WriteString(const QString &section, const QString &name, const QString &value) override;
    int ReadInteger(const QString &section, const QString &name, int defaultValue) const override;
    // Nothing when nothing was written.
    void UpdateFile() override;

private:
    QString SectionOf(const QString &section) const;

    QString m_key;
    TIniStore m_store;
    std::vector<std::pair<QString, std::pair<QString, QString>>> m_pending;
};

} // namespace platform
