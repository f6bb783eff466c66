#pragma once
// Zip archives held in memory: a reader over the bytes of an archive and a
// writer that answers the bytes of a new one. Nothing touches the disk.
//
// The reader trusts nothing the archive says. Opening checks the archive's
// structure, the number of entries and every entry's name; bytes after the
// archive's end record are left out. Reading an entry checks its declared
// size against TZipLimits before anything inflates, counts the bytes
// actually inflated and stops as soon as they pass the entry's declared
// size or what is left of the total, so an entry past the limits costs
// itself alone. Every failure raises EZipError with a message saying what
// is wrong; a failed read leaves the reader usable for other entries.
//
// Names: entries are found by name without regard to letter case (the
// packages stored in zips name their parts that way). The reader takes a
// "\" in a name for the folder separator "/" (some writers use it). An
// archive holding two entries whose names differ only in case, an empty
// name, a name that starts with "/", a NUL character or a ".." segment is
// refused as a whole: such a name has no single meaning. The writer
// refuses "\" as well.

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

class EZipError : public Exception {
public:
    using Exception::Exception;
};

struct TZipLimits {
    int MaxEntries = 10000;
    // Uncompressed bytes of one entry (as declared, checked when it is
    // read), and of the entries read together.
    qint64 MaxEntryBytes = qint64(256) * 1024 * 1024;
    qint64 MaxTotalBytes = qint64(512) * 1024 * 1024;
};

struct TZipEntry {
    QString Name;
    qint64 Size = 0;           // declared uncompressed size
    qint64 CompressedSize = 0;
    qint64 ModifiedTime = -1;  // seconds since 1970 (UTC), -1 when unknown
    bool IsFolder() const { return Name.endsWith(u'/'); }
};

class TZipReader {
public:
    // Raises EZipError when the bytes are no zip archive or break a limit.
    explicit TZipReader(const QByteArray &archive, const TZipLimits &limits = {});
    ~TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    // In the order of the archive's directory.
    const QList<TZipEntry> &Entries() const;
    // The entry of that name (letter case ignored), -1 when none.
    int IndexOf(const QString &name) const;
    bool Contains(const QString &name) const { return IndexOf(name) >= 0; }
    // The whole uncompressed content of an entry; raises EZipError when it
    // is missing, encrypted, damaged (its checksum), larger or smaller than
    // it claims, or past the limits.
    QByteArray Read(int index);
    QByteArray Read(const QString &name);
    // Bytes inflated so far by Read.
    qint64 BytesRead() const { return m_bytesRead; }

private:
    // Opens the bytes (kept alive by m_archive); false with the reason.
    bool Open(const QByteArray &bytes, QString &failure);

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QByteArray m_archive;
    TZipLimits m_limits;
    QList<TZipEntry> m_entries;
    qint64 m_bytesRead = 0;
};

// How an entry is written: deflated, or stored as it is (quicker, where
// the size does not matter).
enum class TZipMethod { Deflate, Store };

class TZipWriter {
public:
    TZipWriter();
    ~TZipWriter();
    TZipWriter(const TZipWriter &) = delete;
    TZipWriter &operator=(const TZipWriter &) = delete;

    // Adds an entry (deflated unless told otherwise); modifiedTime -1 stamps
    // it with the current time. The entries keep the order they are added
    // in. Raises EZipError for a name the reader would refuse or one
    // already added.
    void Add(const QString &name, const QByteArray &data, qint64 modifiedTime = -1,
             TZipMethod method = TZipMethod::Deflate);
    // The archive's bytes. The writer is spent afterwards.
    QByteArray Finish();

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QList<QByteArray> m_data; // kept alive until Finish: the archive reads them then
    QList<QString> m_names;
};

// Whether an entry name has one plain meaning (see the file comment).
bool IsSafeZipEntryName(const QString &name);

} // namespace platform
