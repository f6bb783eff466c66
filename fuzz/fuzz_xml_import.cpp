// The XML import on any file bytes: the parser either gives a tree or
// raises its parsing error, and the walk over a tree stays inside the
// counts it ends with (or is refused beyond the file limits).

#include "FuzzInput.h"

#include "grid/core/ExtGridCells.h"
#include "grid/data/GridFileCommon.h"
#include "grid/data/XmlCodec.h"
#include "platform/core/SysUtils.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    grid::TXmlDocument root;
    try {
        root = grid::ParseXmlDocument(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const platform::Exception &) {
        return 0;
    }
    for (const bool level : {false, true}) {
        grid::TXmlLoadOptions options;
        options.StartCol = 1;
        options.StartRow = 1;
        options.LevelToRow = level;
        options.LoadFieldDescr = true;
        options.Headers = true;
        options.HeaderEmpty = [](int) { return true; };
        try {
            const grid::TXmlLoad load = grid::PlanXmlLoad(root, options, {});
            check(grid::FitsFileLimits(load.ColCount, load.RowCount));
            for (const grid::TXmlLoad::TStore &s : load.Stores)
                check(s.Col >= 0 && s.Col < load.ColCount && s.Row >= 0 && s.Row < load.RowCount);
        } catch (const grid::EExtGridError &) {
        }
    }
    return 0;
}
