// The binary component-stream reader and the column items on any bytes:
// a stream either reads whole or raises EReadError; what was read writes
// back to bytes that read as the same tree, and column settings taken from
// it stream out and back unchanged.

#include "FuzzInput.h"

#include "grid/core/ExtColumnGrid.h"
#include "platform/core/BinaryComponentStream.h"

#include <cstdint>
#include <cstdlib>

using fuzz::check;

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
            grid::TGridColumnItem item(nullptr);
            try {
                item.FromStream(props);
            } catch (const platform::EReadError &) {
                continue;
            }
            grid::TGridColumnItem copy(nullptr);
            copy.FromStream(item.ToStream());
            const platform::TStreamItem a = item.ToStream();
            const platform::TStreamItem b = copy.ToStream();
            check(platform::WriteBinaryComponent({QStringLiteral("T"), {}, {{QStringLiteral("I"), platform::TStreamValue::Collection({a})}}, {}}) ==
                  platform::WriteBinaryComponent({QStringLiteral("T"), {}, {{QStringLiteral("I"), platform::TStreamValue::Collection({b})}}, {}}));
        }
    }
    return 0;
}
