#include "platform/zip/ZipArchive.h"

#include <QHash>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <limits>

namespace platform {

namespace {

QString ZipText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString FoldName(const QString &name)
{
    // Part names compare without letter case (ASCII and beyond).
    return name.toCaseFolded();
}

quint32 LittleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Where the archive's end record and its comment end, for each place from
// the back where such a record could stand: its signature, a comment that
// fits the bytes, and a directory that lies before it (a zip64 archive
// gives its directory's place in records of its own). At most a few are
// offered: bytes after an archive are few, and a file made of signatures
// must not cost an attempt each.
QList<qsizetype> EndRecordEnds(const QByteArray &bytes)
{
    static const QByteArray kSignature("PK\x05\x06", 4);
    constexpr int kMostTried = 8;
    QList<qsizetype> ends;
    for (qsizetype at = bytes.lastIndexOf(kSignature); at >= 0 && ends.size() < kMostTried;
         at = at > 0 ? bytes.lastIndexOf(kSignature, at - 1) : -1) {
        if (at + 22 > bytes.size())
            continue;
        const qsizetype end = at + 22 + qsizetype(LittleEndian(bytes, at + 20, 2));
        const quint32 dirSize = LittleEndian(bytes, at + 12, 4);
        const quint32 dirOffset = LittleEndian(bytes, at + 16, 4);
        const bool zip64 = dirSize == 0xFFFFFFFFu || dirOffset == 0xFFFFFFFFu;
        if (end <= bytes.size() && (zip64 || qint64(dirOffset) + dirSize <= at))
            ends.append(end);
    }
    return ends;
}

} // namespace

bool IsSafeZipEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    const QStringList segments = name.split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &s = segments[i];
        if (s == u"..")
            return false;
        // Only a folder entry ends in "/" (an empty last segment).
        if (s.isEmpty() && i + 1 < segments.size())
            return false;
    }
    return true;
}

struct TZipReader::Handle {
    zip_t *archive = nullptr;
    QHash<QString, int> byName;
    ~Handle()
    {
        if (archive)
            zip_discard(archive);
    }
};

TZipReader::TZipReader(const QByteArray &archive, const TZipLimits &limits)
    : m_handle(std::make_unique<Handle>()), m_archive(archive), m_limits(limits)
{
    // The smallest archive is its end record alone; libzip would take no
    // bytes at all for an empty archive.
    if (m_archive.size() < 22)
        throw EZipError(QStringLiteral("Not a zip archive: only %1 bytes").arg(m_archive.size()));
    // Bytes after the end record (a newline a transfer added, padding) are
    // not the archive's: the strict open refuses an archive that
    // does not end with its end record, so a failed open is tried again on
    // the bytes up to each end record found from the back. The first
    // failure is the one reported.
    QString failure;
    if (!Open(m_archive, failure)) {
        const QByteArray whole = m_archive;
        for (const qsizetype end : EndRecordEnds(whole)) {
            if (end == whole.size())
                continue;
            m_archive = whole.left(end);
            QString ignored;
            if (Open(m_archive, ignored))
                break;
        }
        if (!m_handle->archive)
            throw EZipError(failure);
    }

    const zip_int64_t count = zip_get_num_entries(m_handle->archive, 0);
    if (count < 0 || count > m_limits.MaxEntries)
        throw EZipError(QStringLiteral("The zip archive holds %1 entries, more than the %2 allowed")
                            .arg(count)
                            .arg(m_limits.MaxEntries));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_handle->archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            throw EZipError(QStringLiteral("The zip archive's entry %1 cannot be read").arg(i));
        TZipEntry entry;
        // Some writers separate folders with "\": it reads as "/", and the
        // name is then checked like any other.
        entry.Name = QString::fromUtf8(st.name).replace(u'\\', u'/');
        if (!IsSafeZipEntryName(entry.Name))
            throw EZipError(QStringLiteral("The zip archive holds an entry with an unsafe name: \"%1\"").arg(entry.Name));
        // A size past the limits is refused when the entry is read: one
        // oversized entry costs itself, not the entries beside it.
        entry.Size = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
        if (st.valid & ZIP_STAT_COMP_SIZE)
            entry.CompressedSize = qint64(st.comp_size);
        if (st.valid & ZIP_STAT_MTIME)
            entry.ModifiedTime = qint64(st.mtime);
        const QString key = FoldName(entry.Name);
        if (m_handle->byName.contains(key))
            throw EZipError(QStringLiteral("The zip archive holds the entry \"%1\" twice").arg(entry.Name));
        m_handle->byName.insert(key, int(m_entries.size()));
        m_entries.append(entry);
    }
}

TZipReader::~TZipReader() = default;

bool TZipReader::Open(const QByteArray &bytes, QString &failure)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        failure = QStringLiteral("Cannot read the zip archive: %1").arg(ZipText(&error));
        zip_error_fini(&error);
        return false;
    }
    // The strict checks compare every local header with the directory, so
    // that what the directory claims is what the entries hold.
    m_handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_handle->archive) {
        zip_source_free(source);
        failure = QStringLiteral("Not a readable zip archive: %1").arg(ZipText(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    return true;
}

const QList<TZipEntry> &TZipReader::Entries() const
{
    return m_entries;
}

int TZipReader::IndexOf(const QString &name) const
{
    return m_handle->byName.value(FoldName(name), -1);
}

QByteArray TZipReader::Read(const QString &name)
{
    const int index = IndexOf(name);
    if (index < 0)
        throw EZipError(QStringLiteral("The zip archive has no entry \"%1\"").arg(name));
    return Read(index);
}

QByteArray TZipReader::Read(int index)
{
    if (index < 0 || index >= m_entries.size())
        throw EZipError(QStringLiteral("The zip archive has no entry %1").arg(index));
    const TZipEntry &entry = m_entries[index];
    if (entry.Size > m_limits.MaxEntryBytes)
        throw EZipError(QStringLiteral("The zip entry \"%1\" claims %2 bytes, more than the %3 allowed")
                            .arg(entry.Name)
                            .arg(entry.Size)
                            .arg(m_limits.MaxEntryBytes));
    if (entry.Size > m_limits.MaxTotalBytes - m_bytesRead)
        throw EZipError(QStringLiteral("Reading the zip entry \"%1\" would pass the %2 bytes allowed together")
                            .arg(entry.Name)
                            .arg(m_limits.MaxTotalBytes));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_handle->archive, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD)
        && st.encryption_method != ZIP_EM_NONE)
        throw EZipError(QStringLiteral("The zip entry \"%1\" is encrypted").arg(entry.Name));
    zip_file_t *file = zip_fopen_index(m_handle->archive, zip_uint64_t(index), 0);
    if (!file)
        throw EZipError(QStringLiteral("The zip entry \"%1\" cannot be opened: %2")
                            .arg(entry.Name, ZipText(zip_get_error(m_handle->archive))));
    QByteArray data;
    data.reserve(qsizetype(std::min<qint64>(entry.Size, 1 << 20)));
    char buffer[16384];
    QString failure;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            failure = QStringLiteral("The zip entry \"%1\" is damaged: %2").arg(entry.Name, ZipText(zip_file_get_error(file)));
            break;
        }
        if (n == 0)
            break;
        if (data.size() + n > entry.Size) {
            // More than the entry claims: a bomb or a lie; stop inflating.
            failure = QStringLiteral("The zip entry \"%1\" holds more than the %2 bytes it claims")
                          .arg(entry.Name)
                          .arg(entry.Size);
            break;
        }
        data.append(buffer, qsizetype(n));
    }
    zip_fclose(file);
    if (failure.isEmpty() && data.size() != entry.Size)
        failure = QStringLiteral("The zip entry \"%1\" holds %2 bytes, not the %3 it claims")
                      .arg(entry.Name)
                      .arg(data.size())
                      .arg(entry.Size);
    if (!failure.isEmpty())
        throw EZipError(failure);
    m_bytesRead += data.size();
    return data;
}

struct TZipWriter::Handle {
    zip_source_t *target = nullptr;
    zip_t *archive = nullptr;
    ~Handle()
    {
        if (archive)
            zip_discard(archive);
        if (target)
            zip_source_free(target);
    }
};

TZipWriter::TZipWriter() : m_handle(std::make_unique<Handle>())
{
    zip_error_t error;
    zip_error_init(&error);
    m_handle->target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (m_handle->target) {
        // Kept after the archive closes: the finished bytes are read from it.
        zip_source_keep(m_handle->target);
        m_handle->archive = zip_open_from_source(m_handle->target, ZIP_TRUNCATE, &error);
    }
    const QString text = ZipText(&error);
    zip_error_fini(&error);
    if (!m_handle->archive)
        throw EZipError(QStringLiteral("Cannot make a zip archive: %1").arg(text));
}

TZipWriter::~TZipWriter() = default;

void TZipWriter::Add(const QString &name, const QByteArray &data, qint64 modifiedTime, TZipMethod method)
{
    if (!m_handle->archive)
        throw EZipError(QStringLiteral("The zip archive is already finished"));
    if (!IsSafeZipEntryName(name))
        throw EZipError(QStringLiteral("Unsafe zip entry name: \"%1\"").arg(name));
    const QString key = FoldName(name);
    for (const QString &n : std::as_const(m_names))
        if (n == key)
            throw EZipError(QStringLiteral("The zip entry \"%1\" is added twice").arg(name));
    m_data.append(data);
    const QByteArray &kept = m_data.last();
    zip_source_t *source = zip_source_buffer(m_handle->archive, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source)
        throw EZipError(QStringLiteral("Cannot add \"%1\" to the zip archive: %2")
                            .arg(name, ZipText(zip_get_error(m_handle->archive))));
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_file_add(m_handle->archive, utf8.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw EZipError(QStringLiteral("Cannot add \"%1\" to the zip archive: %2")
                            .arg(name, ZipText(zip_get_error(m_handle->archive))));
    }
    if (method == TZipMethod::Store)
        zip_set_file_compression(m_handle->archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(m_handle->archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    zip_file_set_mtime(m_handle->archive, zip_uint64_t(index), time_t(modifiedTime >= 0 ? modifiedTime : std::time(nullptr)), 0);
    m_names.append(key);
}

QByteArray TZipWriter::Finish()
{
    if (!m_handle->archive)
        throw EZipError(QStringLiteral("The zip archive is already finished"));
    if (zip_close(m_handle->archive) != 0) {
        const QString text = ZipText(zip_get_error(m_handle->archive));
        throw EZipError(QStringLiteral("Cannot write the zip archive: %1").arg(text));
    }
    m_handle->archive = nullptr;
    zip_source_t *target = m_handle->target;
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray bytes;
    if (zip_source_stat(target, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(target) != 0)
        throw EZipError(QStringLiteral("Cannot read back the zip archive written"));
    bytes.resize(qsizetype(st.size));
    const zip_int64_t n = zip_source_read(target, bytes.data(), st.size);
    zip_source_close(target);
    if (n != zip_int64_t(st.size))
        throw EZipError(QStringLiteral("Cannot read back the zip archive written"));
    m_data.clear();
    return bytes;
}

} // namespace platform
