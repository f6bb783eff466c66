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

} // namespace

bool FileExists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString &dir)
{
    return QFileInfo(dir).isDir();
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

QByteArray ReadFileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir())
        raiseFileError(QStringLiteral("Cannot open file"), fileName, QStringLiteral("it is a folder"));
    if (!file.open(QIODevice::ReadOnly))
        raiseFileError(QStringLiteral("Cannot open file"), fileName, file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseFileError(QStringLiteral("Cannot read file"), fileName, file.errorString());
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
    return calls;
}

namespace {

TFileSystemCalls &CurrentCalls()
{
    static TFileSystemCalls calls = SystemFileCalls();
    return calls;
}

QString reasonOf(int error)
{
    return qt_error_string(error);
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
    if (info.isDir())
        raiseFileError(QStringLiteral("Cannot write file"), file.target, QStringLiteral("it is a folder"));
    struct stat old {};
    const bool exists = ::stat(file.targetPath.constData(), &old) == 0;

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
        // A link is followed: the file it leads to gets the new content.
        const QString &name = files[static_cast<qsizetype>(i)].first;
        const QFileInfo info(name);
        pending[i].target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : name;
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

} // namespace platform
