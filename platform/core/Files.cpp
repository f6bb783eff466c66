#include "Files.h"

#include "SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void raiseFileError(const QString &what, const QString &fileName, const QString &reason)
{
    throw EInOutError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(fileName), reason));
}

QString reasonOf(int error)
{
    return qt_error_string(error);
}

// What a name that is no regular file holds, for the messages.
QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("it is a link");
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file");
}

// Closes a descriptor when the scope ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool FileExists(const QString &fileName)
{
    struct stat st {};
    return !fileName.isEmpty() && ::stat(QFile::encodeName(fileName).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

TFolderMask SplitFolderMask(const QString &pathAndMask)
{
    const qsizetype slash = pathAndMask.lastIndexOf(QLatin1Char('/'));
    return TFolderMask{pathAndMask.left(slash + 1), pathAndMask.mid(slash + 1)};
}

QStringList ListFolderFiles(const QString &pathAndMask)
{
    const TFolderMask parts = SplitFolderMask(pathAndMask);
    if (parts.Mask.isEmpty())
        return {};
    QDir dir(parts.Folder.isEmpty() ? QStringLiteral(".") : parts.Folder);
    QStringList names;
    // Filtered once more on the kind: a link that leads to a folder, or a
    // name swapped for something else meanwhile, is no file to list.
    for (const QString &name : dir.entryList({parts.Mask}, QDir::Files | QDir::Hidden, QDir::Name))
        if (FileExists(dir.filePath(name)))
            names.append(name);
    return names;
}

bool DirectoryExists(const QString &dir)
{
    return QFileInfo(dir).isDir();
}

bool PathAbsent(const QString &path)
{
    if (path.isEmpty())
        return true;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

void ForceDirectories(const QString &dir)
{
    if (dir.isEmpty())
        throw EInOutError(QStringLiteral("Cannot create a folder with an empty name"));
    if (DirectoryExists(dir))
        return;
    if (!QDir().mkpath(dir))
        raiseFileError(QStringLiteral("Cannot create folder"), dir,
                       QFileInfo(dir).exists() ? QStringLiteral("a file of that name exists")
                                               : QStringLiteral("permission denied or invalid path"));
}

QByteArray ReadFileBytes(const QString &fileName, qint64 maxBytes)
{
    // Without O_NONBLOCK a pipe with no writer would hold the open forever.
    Descriptor file;
    do
        file.fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0)
        raiseFileError(QStringLiteral("Cannot open file"), fileName, reasonOf(errno));
    // Checked on what was opened, not on the name: the name may have been
    // swapped for something else since any earlier look.
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        raiseFileError(QStringLiteral("Cannot read file"), fileName, reasonOf(errno));
    if (!S_ISREG(st.st_mode))
        raiseFileError(QStringLiteral("Cannot open file"), fileName, kindOf(st.st_mode));
    const QString tooLarge = QStringLiteral("it is larger than the %1 bytes such a file may hold").arg(maxBytes);
    if (st.st_size > maxBytes)
        raiseFileError(QStringLiteral("Cannot read file"), fileName, tooLarge);

    // The size is only a hint (files of the system's own folders report 0,
    // and a file may grow while it is read): read to the end, but never
    // past the limit.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(st.st_size));
    constexpr qint64 kChunk = 64 * 1024;
    for (;;) {
        const qint64 room = maxBytes + 1 - data.size();
        const qsizetype size = data.size();
        const qint64 want = qMin(kChunk, qMax<qint64>(room, 1));
        data.resize(size + static_cast<qsizetype>(want));
        const ssize_t got = ::read(file.fd, data.data() + size, static_cast<size_t>(want));
        if (got < 0 && errno == EINTR) {
            data.resize(size);
            continue;
        }
        if (got < 0)
            raiseFileError(QStringLiteral("Cannot read file"), fileName, reasonOf(errno));
        data.resize(size + static_cast<qsizetype>(got));
        if (got == 0)
            break;
        if (data.size() > maxBytes)
            raiseFileError(QStringLiteral("Cannot read file"), fileName, tooLarge);
    }
    return data;
}

// ---- atomic writes ------------------------------------------------------------

TFileSystemCalls SystemFileCalls()
{
    TFileSystemCalls calls;
    calls.Write = [](int fd, const char *data, unsigned long size) -> long { return ::write(fd, data, size); };
    calls.DataSync = [](int fd) { return ::fdatasync(fd); };
    calls.Rename = [](const char *from, const char *to) { return ::rename(from, to); };
    calls.Exchange = [](const char *a, const char *b) {
        return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
    };
    calls.Link = [](const char *from, const char *to) { return ::link(from, to); };
    return calls;
}

namespace {

TFileSystemCalls &CurrentCalls()
{
    static TFileSystemCalls calls = SystemFileCalls();
    return calls;
}

// One file of a group: its new content waits in a temporary beside the
// target until the group is committed.
struct PendingFile {
    QString target;
    QByteArray targetPath; // encoded for the system calls
    QByteArray tempPath;
    bool haveTemp = false;
    bool replaced = false;  // the target has the new content
    bool exchanged = false; // ...and the temporary holds the old one
};

// Creates a temporary beside the target, with the target's permissions when
// it exists (else the usual ones for a new file), writes data and syncs it.
// Raises with the reason; the temporary is then gone.
void writeTemporary(PendingFile &file, const QByteArray &data, const TFileSystemCalls &calls)
{
    const QFileInfo info(file.target);
    // Only a regular file is replaced in place: renaming over a link would
    // drop the link, and following it could write outside the folder.
    struct stat old {};
    const bool exists = ::lstat(file.targetPath.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        raiseFileError(QStringLiteral("Cannot write file"), file.target, kindOf(old.st_mode));

    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        file.tempPath = QFile::encodeName(info.dir().filePath(
            QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        fd = ::open(file.tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            raiseFileError(QStringLiteral("Cannot create file"), file.target, reasonOf(errno));
    }
    file.haveTemp = true;
    const auto fail = [&](const QString &what, int error) {
        ::close(fd);
        ::unlink(file.tempPath.constData());
        file.haveTemp = false;
        raiseFileError(what, file.target, reasonOf(error));
    };
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        fail(QStringLiteral("Cannot create file"), errno);
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const long written = calls.Write(fd, next, static_cast<unsigned long>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(QStringLiteral("Cannot write file"), errno);
        // Nothing taken with nothing reported: the disk is full.
        if (written == 0)
            fail(QStringLiteral("Cannot write file"), ENOSPC);
        next += written;
        left -= written;
    }
    // Until the data is on the disk the rename could outlive it: a sync that
    // fails fails the write.
    if (calls.DataSync(fd) != 0)
        fail(QStringLiteral("Cannot write file"), errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(file.tempPath.constData());
        file.haveTemp = false;
        raiseFileError(QStringLiteral("Cannot write file"), file.target, reasonOf(error));
    }
}

// Puts the new content in the target's place. Where the target exists, the
// two swap in one step, so the temporary keeps the old content for a roll
// back; a file system that cannot swap gets two renames instead (the old
// content moved aside first).
bool commitOne(PendingFile &file, const TFileSystemCalls &calls, int &error)
{
    struct stat st {};
    if (::lstat(file.targetPath.constData(), &st) == 0) {
        if (calls.Exchange(file.tempPath.constData(), file.targetPath.constData()) == 0) {
            file.replaced = file.exchanged = true;
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            error = errno;
            return false;
        }
        const QByteArray aside = file.tempPath + ".old";
        if (calls.Rename(file.targetPath.constData(), aside.constData()) != 0) {
            error = errno;
            return false;
        }
        if (calls.Rename(file.tempPath.constData(), file.targetPath.constData()) != 0) {
            error = errno;
            calls.Rename(aside.constData(), file.targetPath.constData());
            return false;
        }
        // From here on the old content waits under the temporary's name.
        calls.Rename(aside.constData(), file.tempPath.constData());
        file.replaced = file.exchanged = true;
        return true;
    }
    if (calls.Rename(file.tempPath.constData(), file.targetPath.constData()) != 0) {
        error = errno;
        return false;
    }
    file.haveTemp = false;
    file.replaced = true;
    return true;
}

// Undoes commitOne: the old content back in place, or the new file removed
// where there was none.
void rollBack(PendingFile &file, const TFileSystemCalls &calls)
{
    if (!file.replaced)
        return;
    if (file.exchanged) {
        if (calls.Exchange(file.tempPath.constData(), file.targetPath.constData()) != 0)
            calls.Rename(file.tempPath.constData(), file.targetPath.constData());
    } else {
        ::unlink(file.targetPath.constData());
    }
    file.replaced = file.exchanged = false;
}

void removeTemporaries(std::vector<PendingFile> &files)
{
    for (PendingFile &file : files)
        if (file.haveTemp) {
            ::unlink(file.tempPath.constData());
            file.haveTemp = false;
        }
}

// The folders' entries are on the disk too. A file system without syncs on
// folders answers EINVAL: nothing more can be done there.
int syncFolder(const QString &folder, const TFileSystemCalls &calls)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = calls.DataSync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

TFileSystemCalls SetFileSystemCalls(TFileSystemCalls calls)
{
    TFileSystemCalls previous = std::move(CurrentCalls());
    CurrentCalls() = std::move(calls);
    return previous;
}

void WriteFileAtomically(const QString &fileName, const QByteArray &data)
{
    WriteFilesAtomically({{fileName, data}});
}

void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>> &files)
{
    const TFileSystemCalls &calls = CurrentCalls();
    std::vector<PendingFile> pending(static_cast<size_t>(files.size()));
    for (size_t i = 0; i < pending.size(); ++i) {
        pending[i].target = files[static_cast<qsizetype>(i)].first;
        pending[i].targetPath = QFile::encodeName(pending[i].target);
    }
    try {
        for (size_t i = 0; i < pending.size(); ++i)
            writeTemporary(pending[i], files[static_cast<qsizetype>(i)].second, calls);
    } catch (...) {
        removeTemporaries(pending);
        throw;
    }

    const auto undo = [&](const QString &target, int error) {
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            rollBack(*it, calls);
        removeTemporaries(pending);
        raiseFileError(QStringLiteral("Cannot write file"), target, reasonOf(error));
    };
    for (PendingFile &file : pending) {
        int error = 0;
        if (!commitOne(file, calls, error))
            undo(file.target, error);
    }
    QStringList folders;
    for (const PendingFile &file : pending) {
        const QString folder = QFileInfo(file.target).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString &folder : folders)
        if (const int error = syncFolder(folder, calls))
            undo(folder, error);
    removeTemporaries(pending); // the old contents
}

// ---- keeping a file beside itself ----------------------------------------------

namespace {

constexpr int kMaxKeptNames = 1000;

QString keptName(const QString &fileName, const QString &suffix, int index)
{
    return index == 0 ? fileName + suffix : QStringLiteral("%1%2.%3").arg(fileName, suffix).arg(index);
}

// Copies a regular file to a name that must not exist yet. Answers 0, or
// the errno of the failure (EEXIST: the name is taken; nothing was made).
int copyToNewFile(const QByteArray &from, const QByteArray &to, const TFileSystemCalls &calls)
{
    Descriptor source;
    source.fd = ::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source.fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(source.fd, &st) != 0)
        return errno;
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (fd < 0)
        return errno;
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(to.constData());
        return error;
    };
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const long written = calls.Write(fd, buffer + done, static_cast<unsigned long>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return fail(written < 0 ? errno : ENOSPC);
            done += written;
        }
    }
    if (calls.DataSync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

} // namespace

QString FreeNameBeside(const QString &fileName, const QString &suffix)
{
    for (int i = 0; i < kMaxKeptNames; ++i) {
        const QString name = keptName(fileName, suffix, i);
        if (PathAbsent(name))
            return name;
    }
    raiseFileError(QStringLiteral("Cannot keep file"), fileName, QStringLiteral("no free name beside it"));
}

QString KeepBeside(const QString &fileName, const QString &suffix)
{
    const TFileSystemCalls &calls = CurrentCalls();
    const QByteArray from = QFile::encodeName(fileName);
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0)
        raiseFileError(QStringLiteral("Cannot keep file"), fileName, reasonOf(errno));
    for (int i = 0; i < kMaxKeptNames; ++i) {
        const QString name = keptName(fileName, suffix, i);
        const QByteArray to = QFile::encodeName(name);
        int error = 0;
        if (S_ISREG(st.st_mode)) {
            // A second link keeps the content without copying it, and the
            // file stays where it is until a save replaces it.
            if (calls.Link(from.constData(), to.constData()) == 0)
                return name;
            error = errno;
            if (error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK)
                error = copyToNewFile(from, to, calls);
        } else {
            // Anything else (a folder, a pipe, a link) is moved aside, never
            // over something that is there.
            if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
                return name;
            error = errno;
            if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
                if (!PathAbsent(name))
                    continue;
                error = calls.Rename(from.constData(), to.constData()) == 0 ? 0 : errno;
            }
        }
        if (error == 0)
            return name;
        if (error != EEXIST)
            raiseFileError(QStringLiteral("Cannot keep file"), fileName, reasonOf(error));
    }
    raiseFileError(QStringLiteral("Cannot keep file"), fileName, QStringLiteral("no free name beside it"));
}

} // namespace platform
