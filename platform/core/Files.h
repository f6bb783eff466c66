#pragma once
// File and folder helpers. Failures raise EInOutError with the path and the
// system's reason in the message; nothing is swallowed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace platform {

// True for a regular file (a link is followed): not for a folder, a pipe, a
// device or a socket, which no caller means by a file.
bool FileExists(const QString &fileName);
bool DirectoryExists(const QString &dir);
// True only when the system answers that nothing has this name (a dangling
// link is something). A name that cannot be looked up, such as one in a
// folder the user may not read, is not absent: reading it reports why.
bool PathAbsent(const QString &path);

// A folder and a file mask in one path, as a file search takes them:
// "pictures/*.png". The folder is everything up to the last "/" (the
// current folder when there is none); the mask may hold "*" and "?" and
// matches names whatever their letter case.
struct TFolderMask {
    QString Folder; // ends in "/", or empty for the current folder
    QString Mask;
};
TFolderMask SplitFolderMask(const QString &pathAndMask);
// The names of the regular files (hidden ones and links to files too)
// that the mask matches, in name order: never a folder, "." or "..", a
// pipe or a device. An empty mask, or a folder that is missing or cannot
// be read, lists nothing.
QStringList ListFolderFiles(const QString &pathAndMask);

// Creates the folder and every missing parent; an existing folder is fine.
void ForceDirectories(const QString &dir);

// The whole content of a regular file of at most maxBytes bytes. The file is
// opened without waiting (a pipe with no writer cannot block) and checked on
// the open descriptor, so a name swapped between the check and the read
// cannot slip through. Raises EInOutError naming the file and the reason: it
// cannot be opened or read, it is a folder or no regular file (a pipe, a
// device), or it holds more than maxBytes bytes (the limit is named).
QByteArray ReadFileBytes(const QString &fileName, qint64 maxBytes);

// Keeps whatever is under fileName (a file, a folder, a link...) under the
// first free name of fileName + suffix, fileName + suffix + ".1", ".2"...,
// never replacing anything that is there. A regular file stays in place as
// well (the kept name is a second link to it, or a copy where the file
// system has no links); anything else is moved. Answers the name used;
// raises EInOutError when nothing could be kept.
QString KeepBeside(const QString &fileName, const QString &suffix);
// The name KeepBeside would use now.
QString FreeNameBeside(const QString &fileName, const QString &suffix);

// Replaces (or creates) the file with data: written to a temporary file in
// the same folder, its data synced to the disk, then renamed over the
// target, so a failure leaves the previous file as it was. A failing sync
// fails the write; the message names the system's reason ("No space left on
// device"). An existing file's permissions are kept. Only a regular file is
// replaced: a link (which could lead out of the folder), a folder, a pipe
// or a device under that name is refused with EInOutError and left alone.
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
    // A second name for a file (fails with EPERM where the file system has
    // no such links).
    std::function<int(const char *from, const char *to)> Link;
};
// The calls of the running system.
TFileSystemCalls SystemFileCalls();
// Installs calls (for tests) and answers the previous ones.
TFileSystemCalls SetFileSystemCalls(TFileSystemCalls calls);

} // namespace platform
