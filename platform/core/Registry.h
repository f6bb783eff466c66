#pragma once
// The registry of the desktop the components were written for, stood in for
// by one INI file (TIniStore) under the user's configuration folder.
//
// A key is a section named by its root and path, e.g.
// "[HKEY_CURRENT_USER\Software\Vendor\Product]"; its values are the
// section's keys. A key exists when its section exists or a key below it
// does. Every open reads the file again, so a change by another process is
// seen; every write saves the file at once (atomically).
//
// TRegistryWatch reports changes of one key (its values and its sub-keys)
// with a Qt signal on the thread that owns the watch, also when another
// process edits or replaces the file.

#include "platform/core/IniStore.h"
#include "platform/core/SysUtils.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace platform {

using HKEY = quint32;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The file the production registry lives in: "registry.ini" in the user's
// configuration folder for this program, unless another was set (tests).
QString DefaultRegistryFile();
// Sets the file DefaultRegistryFile answers (empty: the production one)
// and answers the previous setting.
QString SetDefaultRegistryFile(const QString &fileName);

class TRegistry {
public:
    explicit TRegistry(const QString &fileName = DefaultRegistryFile());

    const QString &FileName() const { return m_store.FileName(); }

    // The root of the keys opened and tested next (default
    // HKEY_CURRENT_USER). Changing it closes the open key.
    HKEY RootKey() const { return m_root; }
    void SetRootKey(HKEY root);

    // Paths are below the root; leading and trailing "\" are ignored, "/"
    // counts as "\". A path with an empty name, "." or ".." between its
    // separators raises ERegistryException "Invalid registry key path".
    bool KeyExists(const QString &key);
    // Opens a key for reading and writing; with canCreate a missing key is
    // created (and saved), else opening it fails (false).
    bool OpenKey(const QString &key, bool canCreate);
    // Opens an existing key for reading only; false when it is missing.
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    // The open key's path, empty when none is open.
    QString CurrentPath() const { return m_current; }

    bool ValueExists(const QString &name) const;
    // Raises ERegistryException "Invalid data type for '<name>'" when the
    // value is missing or not an integer, or no key is open.
    int ReadInteger(const QString &name) const;
    QString ReadString(const QString &name) const;
    // Raise ERegistryException when no key is open or it was opened
    // read-only; EInOutError when the file cannot be written.
    void WriteInteger(const QString &name, int value);
    void WriteString(const QString &name, const QString &value);
    // Deletes a key with its sub-keys; false when it did not exist.
    bool DeleteKey(const QString &key);

    // "HKEY_CURRENT_USER\<path>": the section name of a key of root.
    static QString SectionName(HKEY root, const QString &path);

private:
    void Write(const QString &name, const QString &value);

    TIniStore m_store;
    HKEY m_root = HKEY_CURRENT_USER;
    QString m_current;
    bool m_readOnly = false;
    bool m_open = false;
};

class TRegistryWatch : public QObject {
    Q_OBJECT
public:
    // Watches root\key of the registry file fileName (sub-keys included).
    TRegistryWatch(const QString &fileName, HKEY root, const QString &key, QObject *parent = nullptr);
    ~TRegistryWatch() override;

    HKEY RootKey() const { return m_root; }
    const QString &Key() const { return m_key; }

    // Compares the key with what it was and reports a difference; the file
    // watcher calls it, tests may call it to skip the wait.
    void Check();

signals:
    void Changed();

private:
    QString Snapshot() const;
    void Rewatch();

    QString m_fileName;
    HKEY m_root;
    QString m_key;
    QString m_last;
    QFileSystemWatcher *m_watcher;
};

} // namespace platform
