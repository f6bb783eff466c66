#pragma once
// A set over an enumeration, stored as bits: bit n stands for the value of
// ordinal n. Bits is the storage (std::uint8_t for a set saved in a byte,
// std::uint32_t by default); an ordinal must be below its width.

#include <QtGlobal>

#include <cstdint>
#include <initializer_list>

namespace platform {

template <typename Enum, typename Bits = std::uint32_t>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> values)
    {
        for (Enum value : values)
            Include(value);
    }

    constexpr bool Contains(Enum value) const { return (m_bits & Bit(value)) != 0; }
    constexpr void Include(Enum value) { m_bits |= Bit(value); }
    constexpr void Exclude(Enum value) { m_bits &= Bits(~Bit(value)); }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    // The raw bits, for masks and tests.
    constexpr Bits ToBits() const { return m_bits; }
    friend constexpr bool operator==(const TSet &, const TSet &) = default;

private:
    static constexpr Bits Bit(Enum value)
    {
        Q_ASSERT(static_cast<unsigned>(value) < sizeof(Bits) * 8);
        return Bits(Bits(1) << static_cast<unsigned>(value));
    }

    Bits m_bits = 0;
};

} // namespace platform
