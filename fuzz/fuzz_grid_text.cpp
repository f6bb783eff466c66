// The grid's text file and text stream readers on any bytes: a load is
// either refused with its error or lies wholly inside the counts it sets,
// and a stream block never claims more bytes than there are.

#include "FuzzInput.h"

#include "grid/core/ExtGridCells.h"
#include "grid/data/GridFileCommon.h"
#include "grid/data/GridTextCodec.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

#include <cstdint>

using fuzz::check;

namespace {

void CheckLoad(const grid::TGridTextLoad &load)
{
    check(grid::FitsFileLimits(load.ColCount, load.RowCount));
    for (const grid::TGridTextWidth &w : load.Widths)
        check(w.Index >= 0 && w.Index < load.ColCount && w.Width >= 0 && w.Width <= grid::kMaxFileCellSize);
    for (const grid::TGridTextCell &c : load.Cells)
        check(c.Col >= 0 && c.Col < load.ColCount && c.Row >= 0 && c.Row < load.RowCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        CheckLoad(grid::PrepareGridTextFileLoad(platform::DecodeTextFileBytes(bytes), 0, 0, 3, 3, 0, true, {}));
    } catch (const grid::EExtGridError &) {
    }
    try {
        qsizetype consumed = -1;
        const grid::TGridTextLoad load = grid::PrepareGridTextStreamLoad(bytes, 1, 1, 3, 3, true, consumed);
        check(consumed >= 0 && consumed <= bytes.size() && consumed % 2 == 0);
        CheckLoad(load);
    } catch (const platform::EConvertError &) {
    } catch (const grid::EExtGridError &) {
    }
    return 0;
}
