// The INI store's reader on arbitrary (hand-edited) file bytes: no crash,
// nothing read from outside the bytes, and what it writes reads back the
// same.

#include "FuzzInput.h"

#include "platform/core/IniStore.h"

#include <cstdint>
#include <cstdlib>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    platform::TIniStore store;
    store.Parse(bytes);
    const QByteArray written = store.ToBytes();
    platform::TIniStore again;
    again.Parse(written);
    check(again == store);
    for (const QString &section : store.ReadSections()) {
        check(store.SectionExists(section));
        for (const QString &key : store.ReadSection(section)) {
            check(store.ValueExists(section, key));
            const QString value = store.ReadString(section, key);
            check(!value.contains(u'\n') && !value.contains(u'\r'));
            store.ReadInteger(section, key, 0);
        }
    }
    return 0;
}
