// The column-state string on any text: it is taken whole or not at all,
// and a string that is taken writes back to one that parses the same.

#include "FuzzInput.h"

#include "grid/data/GridSettingsCodec.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::Texts(data, size, 1).front();
    const auto states = grid::ParseColumnStates(text);
    if (!states)
        return 0;
    check(int(states->Widths.size()) >= states->Count && int(states->Visible.size()) >= states->Count);
    check(states->Order.empty() || grid::IsPermutation(states->Order, states->Count));
    const auto again = grid::ParseColumnStates(grid::ColumnStatesToText(*states));
    check(again.has_value());
    check(again->Count == states->Count && again->Widths == states->Widths && again->Order == states->Order &&
          again->Visible == states->Visible);
    return 0;
}
