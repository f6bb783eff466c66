#include "Files.h"

#include "SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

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

void WriteFileAtomically(const QString &fileName, const QByteArray &data)
{
    WriteFilesAtomically({{fileName, data}});
}

void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> pending;
    const auto cancelAll = [&pending] {
        for (auto &f : pending)
            f->cancelWriting();
    };
    for (const auto &[fileName, data] : files) {
        auto file = std::make_unique<QSaveFile>(fileName);
        // The temporary must stay in the target's folder for the rename to
        // be atomic; never fall back to writing the target in place.
        file->setDirectWriteFallback(false);
        if (!file->open(QIODevice::WriteOnly)) {
            const QString reason = file->errorString();
            cancelAll();
            raiseFileError(QStringLiteral("Cannot create file"), fileName, reason);
        }
        if (file->write(data) != data.size() || !file->flush()) {
            const QString reason = file->errorString();
            file->cancelWriting();
            cancelAll();
            raiseFileError(QStringLiteral("Cannot write file"), fileName, reason);
        }
        pending.push_back(std::move(file));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit()) {
            const QString reason = pending[i]->errorString();
            for (size_t j = i + 1; j < pending.size(); ++j)
                pending[j]->cancelWriting();
            raiseFileError(QStringLiteral("Cannot write file"), files[static_cast<qsizetype>(i)].first, reason);
        }
    }
}

} // namespace platform
