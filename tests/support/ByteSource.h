#pragma once
// Fuzzer bytes (or a seeded test's stand-in for them) read as a sequence of
// small choices.

#include <cstddef>
#include <cstdint>

namespace testsupport {

class TByteSource {
public:
    TByteSource(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    // 0 .. bound - 1 (0 once the bytes run out).
    int Next(int bound)
    {
        if (bound <= 1)
            return 0;
        unsigned v = 0;
        for (int i = 0; i < 2 && m_pos < m_size; ++i)
            v = v << 8 | m_data[m_pos++];
        return static_cast<int>(v % static_cast<unsigned>(bound));
    }
    bool Flag() { return Next(2) == 1; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace testsupport
