#pragma once
// File and folder helpers. Failures raise EInOutError with the path and the
// system's reason in the message; nothing is swallowed.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace platform {

bool FileExists(const QString &fileName);
bool DirectoryExists(const QString &dir);

// Creates the folder and every missing parent; an existing folder is fine.
void ForceDirectories(const QString &dir);

// The whole content of a file.
QByteArray ReadFileBytes(const QString &fileName);

// Replaces (or creates) the file with data: written to a temporary file in
// the same folder, its data synced to the disk, then renamed over the
// target, so a failure leaves the previous file as it was. A failing sync
// fails the write; the message names the system's reason ("No space left on
// device"). An existing file's permissions are kept.
void WriteFileAtomically(const QString &fileName, const QByteArray &data);

// Several files that belong together (each in a folder that exists): every
// temporary is written and synced before the first one takes its target's
// place, and a failure at any later step puts back the files already
// replaced, so the targets are either all new or all as they were.
void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>> &files);

// The system calls the writers above go through, so that tests can make any
// step fail (a full disk, a failing sync, a failed rename). Each returns as
// the system call does: -1 with errno set on failure.
struct TFileSystemCalls {
    std::function<long(int fd, const char *data, unsigned long size)> Write;
    std::function<int(int fd)> DataSync;
    std::function<int(const char *from, const char *to)> Rename;
    // Swaps two existing paths in one step; fails with EINVAL where the file
    // system cannot, and the writer then falls back to two renames.
    std::function<int(const char *a, const char *b)> Exchange;
};
// The calls of the running system.
TFileSystemCalls SystemFileCalls();
// Installs calls (for tests) and answers the previous ones.
TFileSystemCalls SetFileSystemCalls(TFileSystemCalls calls);

} // namespace platform
