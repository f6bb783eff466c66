// Translation files (<language>.lng) in any encoding: the table keeps its
// 1000 texts whatever the file holds; a text is one line, and the blank
// keeping mark never stays in it.

#include "FuzzInput.h"

#include "app/ULanguage.h"
#include "platform/core/SysUtils.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString file = fuzz::ScratchFile(QStringLiteral("Fuzz.lng"), data, size);

    Load_Default_Texts();
    try {
        Load_Language_File(file);
    } catch (const platform::Exception &) {
        check(Lang_Texts == Built_In_English_Texts());
        return 0;
    }
    check(Lang_Texts_Count == Lang_Texts_Slots);
    check(Lang_Texts.size() == Lang_Texts_Slots);
    for (const QString &text : Lang_Texts)
        check(!text.contains(QChar(0x00B6)) && !text.contains(u'\n') && !text.contains(u'\r'));
    return 0;
}
