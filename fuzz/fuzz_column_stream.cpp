// The binary component-stream reader and the column settings on any bytes:
// a stream either reads whole or raises EReadError; what was read writes
// back to bytes that read as the same tree, and column settings taken from
// it stream out and back unchanged. Widget-free: the codec alone.

#include "FuzzInput.h"

#include "grid/data/ColumnStream.h"
#include "platform/core/BinaryComponentStream.h"

#include <cstdint>
#include <cstdlib>

using fuzz::check;

namespace {

QByteArray ItemBytes(const platform::TStreamItem &item)
{
    return platform::WriteBinaryComponent(
        {QStringLiteral("T"), {}, {{QStringLiteral("I"), platform::TStreamValue::Collection({item})}}, {}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    platform::TStreamComponent component;
    try {
        component = platform::ReadBinaryComponent(bytes);
    } catch (const platform::EReadError &) {
        return 0;
    }
    // Everything read writes back, and what is written reads back as the
    // same tree.
    const QByteArray written = platform::WriteBinaryComponent(component);
    platform::TStreamComponent again;
    try {
        again = platform::ReadBinaryComponent(written);
    } catch (const platform::EReadError &) {
        check(false);
    }
    check(again.ClassName == component.ClassName && again.Name == component.Name);
    check(platform::WriteBinaryComponent(again) == written);
    for (const platform::TStreamProperty &p : component.Properties) {
        if (p.Value.Type != platform::vaCollection)
            continue;
        for (const platform::TStreamItem &props : p.Value.Items) {
            grid::TColumnSettings settings;
            const grid::TColumnSettings before = settings;
            try {
                grid::ReadColumnSettings(props, settings);
            } catch (const platform::EReadError &) {
                // A refused item changes nothing.
                check(settings == before);
                continue;
            }
            grid::TColumnSettings copy;
            grid::ReadColumnSettings(grid::ColumnSettingsToStream(settings), copy);
            check(copy == settings || ItemBytes(grid::ColumnSettingsToStream(settings)) ==
                                          ItemBytes(grid::ColumnSettingsToStream(copy)));
        }
    }
    // The whole stream reads all or nothing.
    try {
        const std::vector<grid::TColumnSettings> columns = grid::ColumnsFromBytes(bytes, grid::TColumnSettings());
        check(grid::ColumnsFromBytes(grid::ColumnsToBytes(columns), grid::TColumnSettings()).size() == columns.size());
    } catch (const platform::EReadError &) {
    }
    return 0;
}
