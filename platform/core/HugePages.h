#pragma once
// A hint for the big blocks a loader or a store fills at once (a file's
// text, its field list, the cell store's slabs and text blocks): the system
// may back the whole 2 MB pages inside such a block with huge pages, so
// that writing it stops at one page fault per 2 MB instead of one per 4 KB.
// A block holding no whole huge page, and a system that refuses the hint,
// are left as they are; nothing else changes either way.

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace platform {

inline constexpr size_t kHugePage = size_t(2) << 20;

inline void AdviseHugePages(const void *data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace platform
