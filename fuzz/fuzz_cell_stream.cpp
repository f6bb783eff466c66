// The binary cell stream reader on any bytes: a stream either reads whole
// or raises EReadError; a block that reads writes back to bytes that read
// as the same block.

#include "FuzzInput.h"

#include "grid/data/CellStreamCodec.h"
#include "platform/core/ComponentStream.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    grid::TCellStreamBlock block;
    // Starting at -1 means a reader that returns without setting the count fails the check below,
    // which needs a positive count.
    qsizetype consumed = -1;
    try {
        block = grid::ReadCellStream(bytes, consumed);
    } catch (const platform::EReadError &) {
        // Refused bytes end the run; only a stream that reads whole is checked further.
        return 0;
    }
    check(consumed > 0 && consumed <= bytes.size());
    // The product is taken in 64 bits, so large header counts cannot wrap before the comparison.
    check(qint64(block.Cells.size()) == qint64(block.Header.ColCount) * block.Header.RowCount);
    QByteArray again;
    grid::TCellStreamWriter writer(again);
    writer.Header(block.Header);
    for (const grid::TCellStreamCell &c : block.Cells) {
        writer.Cell(c.Col, c.Row, c.Text, c.Props != nullptr);
        if (c.Props)
            writer.Props(*c.Props);
        if (c.Graphic)
            writer.Graphic(*c.Graphic);
    }
    qsizetype consumedAgain = -1;
    // Not guarded: bytes just written must read back, so an EReadError here escapes uncaught and
    // ends the run as a crash.
    const grid::TCellStreamBlock back = grid::ReadCellStream(again, consumedAgain);
    // The first read may stop before trailing bytes, but the rewritten stream must be consumed to
    // its exact end.
    check(consumedAgain == again.size());
    check(back.Cells.size() == block.Cells.size());
    for (size_t i = 0; i < block.Cells.size(); ++i) {
        check(back.Cells[i].Col == block.Cells[i].Col && back.Cells[i].Row == block.Cells[i].Row);
        check(back.Cells[i].Text == block.Cells[i].Text);
        check((back.Cells[i].Graphic != nullptr) == (block.Cells[i].Graphic != nullptr));
    }
    return 0;
}
