#pragma once
// File and folder helpers. Failures raise EInOutError with the path and the
// system's reason in the message; nothing is swallowed.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace platform {

bool FileExists(const QString &fileName);
bool DirectoryExists(const QString &dir);

// Creates the folder and every missing parent; an existing folder is fine.
void ForceDirectories(const QString &dir);

// The whole content of a file.
QByteArray ReadFileBytes(const QString &fileName);

// Replaces (or creates) the file with data: written to a temporary file in
// the same folder and renamed over the target, so a failure leaves the
// previous file as it was.
void WriteFileAtomically(const QString &fileName, const QByteArray &data);

// Several files that belong together: every temporary is written and flushed
// before the first rename, so a write failure replaces none of them.
void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>> &files);

} // namespace platform
