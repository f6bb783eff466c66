// The integer-list text (a cell's image indexes, saved lists) and the comma
// text under it: a reader either takes the text or raises a conversion
// error, and what it took writes back and reads back unchanged.

#include "FuzzInput.h"

#include "grid/core/GridLists.h"

#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::Texts(data, size, 1).at(0);

    platform::TStringList fields;
    fields.SetCommaText(text);
    platform::TStringList back;
    back.SetCommaText(fields.CommaText());
    if (back.Count() != fields.Count())
        std::abort();
    for (int i = 0; i < fields.Count(); ++i)
        if (back[i] != fields[i])
            std::abort();

    grid::TIntList list;
    try {
        list.SetStrValue(text);
    } catch (const platform::EConvertError &) {
        // a field that is no integer: the list keeps the fields before it
    }
    if (list.Count() > fields.Count())
        std::abort();
    grid::TIntList copy;
    try {
        copy.SetStrValue(list.StrValue());
    } catch (...) {
        std::abort();
    }
    if (copy.StrValue() != list.StrValue())
        std::abort();
    return 0;
}
