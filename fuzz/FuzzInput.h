#pragma once
// Turns fuzzer bytes into what a target works on: texts, or files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// The file targets skip bigger inputs: every real file of their kind is far
// smaller, and deeper XML nesting than this allows only measures the stack.
inline constexpr std::size_t kMaxFileInput = 64 * 1024;

// A broken invariant: stop here, so the fuzzer keeps the input.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The bytes as UTF-16 code units (any unit, lone surrogates included),
// split at each U+0001 into at most `parts` texts.
inline QStringList Texts(const std::uint8_t *data, std::size_t size, int parts)
{
    QString all;
    all.reserve(qsizetype(size / 2));
    for (std::size_t i = 0; i + 1 < size; i += 2)
        all += QChar(char16_t(data[i] | data[i + 1] << 8));
    QStringList texts = all.split(QChar(1));
    while (texts.size() > parts) {
        texts[parts - 1] += texts.takeLast();
    }
    while (texts.size() < parts)
        texts += QString();
    return texts;
}

// A folder of the fuzzing process for the files it makes, in memory where
// the system offers it (saving and syncing then cost next to nothing).
inline QString ScratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/sms-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/sms-fuzz-XXXXXX"));
    check(dir.isValid());
    return dir.path();
}

// Writes the bytes as <scratch folder>/<name> and returns the file's path.
inline QString ScratchFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = ScratchFolder() + u'/' + name;
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    return path;
}

// The whole content of a file.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace fuzz
