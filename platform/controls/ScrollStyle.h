#pragma once
// Which scroll bars a control shows (the memo, the grid).

#include <cstdint>

namespace platform {

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

} // namespace platform
