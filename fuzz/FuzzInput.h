#pragma once
// Turns fuzzer bytes into the texts a target works on, and stops on a
// broken invariant.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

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

} // namespace fuzz
