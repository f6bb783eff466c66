// The grid's text file and text stream readers on any bytes: a load is
// either refused with its error or lies wholly inside the counts it sets,
// a file load whose cells are slices of the text reads the same cells as
// one over a plain text, every load holds a cell once, and a stream block
// never claims more bytes than there are.

#include "FuzzInput.h"

#include "grid/core/ExtGridCells.h"
#include "grid/data/GridFileCommon.h"
#include "grid/data/GridTextCodec.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextBlock.h"
#include "platform/core/TextFile.h"

#include <cstdint>
#include <set>
#include <utility>

using fuzz::check;

namespace {

void CheckLoad(const grid::TGridTextLoad &load)
{
    check(grid::FitsFileLimits(load.ColCount, load.RowCount));
    for (const grid::TGridTextWidth &w : load.Widths)
        check(w.Index >= 0 && w.Index < load.ColCount && w.Width >= 0 && w.Width <= grid::kMaxFileCellSize);
    // One entry per cell: a later line for a cell replaced the earlier one.
    std::set<std::pair<int, int>> seen;
    for (const grid::TGridTextCell &c : load.Cells) {
        check(c.Col >= 0 && c.Col < load.ColCount && c.Row >= 0 && c.Row < load.RowCount);
        check(seen.insert({c.Col, c.Row}).second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The file load over a block of the text, whose cells are slices of it,
    // reads what the load over a plain text reads.
    const QString text = platform::DecodeTextFileBytes(bytes);
    bool refused = false;
    grid::TGridTextLoad plain;
    try {
        plain = grid::PrepareGridTextFileLoad(text, 0, 0, 3, 3, 0, true, {});
        CheckLoad(plain);
    } catch (const grid::EExtGridError &) {
        refused = true;
    }
    platform::TTextBlock block{QString(text.constData(), text.size())};
    try {
        const grid::TGridTextLoad sliced = grid::PrepareGridTextFileLoad(block, 0, 0, 3, 3, 0, true, {});
        check(!refused && sliced.ColCount == plain.ColCount && sliced.RowCount == plain.RowCount &&
              sliced.Cells.size() == plain.Cells.size());
        for (size_t i = 0; i < plain.Cells.size(); ++i)
            check(sliced.Cells[i].Col == plain.Cells[i].Col && sliced.Cells[i].Row == plain.Cells[i].Row &&
                  sliced.Cells[i].Text == plain.Cells[i].Text);
    } catch (const grid::EExtGridError &) {
        check(refused);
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
