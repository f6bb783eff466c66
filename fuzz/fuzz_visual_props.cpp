// The visual-properties file on any bytes: every key reads, and every
// conversion either gives its value or raises EConvertError.

#include "FuzzInput.h"

#include "grid/data/GridSettingsCodec.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

#include <cstdint>

// Decodes any bytes as the visual-properties text and asks the reader for every line's key through
// each typed getter. String, Bool, FontStyle and Name are called bare, so any exception from them
// ends the run. Color and Int may raise only EConvertError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString text = platform::DecodeTextFileBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const grid::TVisualPropsReader reader(text);
    const QStringList names = {QStringLiteral("glStandard"), QStringLiteral("glXP")};
    for (const QString &line : platform::SplitTextLines(text)) {
        // The key is the text before the first '='; a line without one is its own key.
        const QString key = line.section(u'=', 0, 0);
        reader.String(key);
        reader.Bool(key);
        reader.FontStyle(key);
        reader.Name(key, names);
        try {
            reader.Color(key);
        } catch (const platform::EConvertError &) {
        }
        try {
            reader.Int(key);
        } catch (const platform::EConvertError &) {
        }
    }
    return 0;
}
