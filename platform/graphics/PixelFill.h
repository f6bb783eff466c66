#pragma once
// Filling runs of 32-bit pixels (or colour values) with one value, several
// at a time. A plain loop stores one value per cycle at the optimisation
// level the program is built with, and a cell's gradient or selection is
// a thousand pixels and more, drawn for every cell of a screen.

#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace platform {

template <class T> inline void FillWords(T *out, qsizetype count, T value)
{
    static_assert(sizeof(T) == 4, "32-bit values");
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    // The C library's wide-character fill is the widest store loop the
    // processor offers, chosen when the program starts; a run of a few
    // pixels is quicker written here than through the call.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "32-bit wide characters");
    if (count >= 16) {
        std::wmemset(reinterpret_cast<wchar_t *>(out), static_cast<wchar_t>(word), static_cast<size_t>(count));
        return;
    }
    using TQuad = std::uint32_t __attribute__((vector_size(16)));
    const TQuad quad = {word, word, word, word};
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(out + i, &quad, sizeof quad);
        std::memcpy(out + i + 4, &quad, sizeof quad);
    }
    if (i + 4 <= count) {
        std::memcpy(out + i, &quad, sizeof quad);
        i += 4;
    }
    for (; i < count; ++i)
        out[i] = value;
}

} // namespace platform
