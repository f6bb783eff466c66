// The sort index text comes back from saved settings: reading it must never
// raise, whatever the file holds, and what it keeps must read back the same.

#include "FuzzInput.h"

#include "grid/core/GridLists.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::Texts(data, size, 1).at(0);
    grid::TSortIndexList list;
    try {
        list.LoadFromString(text);
    } catch (...) {
        std::abort();
    }
    if (list.Count() > text.count(u';') + 1)
        std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (list.SortColumns(i) < 0)
            std::abort();
    // Written and read again, the text is stable.
    const QString saved = list.SaveToString();
    grid::TSortIndexList again;
    again.LoadFromString(saved);
    if (again.SaveToString() != saved || again.Count() != list.Count())
        std::abort();
    return 0;
}
