#pragma once
// Filling runs of 32-bit pixels (or colour values) with one value, several
// at a time. A plain loop stores one value per cycle at the optimisation
// level the program is built with, and a cell's gradient or selection is
// a thousand pixels and more, drawn for every cell of a screen.

#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace platform {

template <class T> inline void FillWords(T *out, qsizetype count, T value)
{
    static_assert(sizeof(T) == 4, "32-bit values");
    using TQuad = std::uint32_t __attribute__((vector_size(16)));
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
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
