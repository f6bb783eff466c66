// The rich text reader on arbitrary bytes: no crash, no read outside the
// input, and what it reads writes out as rich text that reads back the same.

#include "FuzzGui.h"
#include "FuzzInput.h"

#include "platform/graphics/RichText.h"

#include <QTextDocument>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::GuiApp();
    // Exactly the bytes given: a copy that owns no extra room past the end.
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    const bool read = platform::ReadRichText(rtf, doc, &error);
    const std::optional<QString> plain = platform::RichTextPlainText(rtf);
    check(read == plain.has_value());
    if (!read) {
        check(!error.isEmpty());
        check(doc.isEmpty());
        return 0;
    }
    const QByteArray written = platform::WriteRichText(doc);
    for (const char byte : written)
        check(static_cast<unsigned char>(byte) < 0x80);
    QTextDocument again;
    check(platform::ReadRichText(written, again, &error));
    check(again.toPlainText() == doc.toPlainText());
    check(platform::WriteRichText(again) == written);
    return 0;
}
