// The legacy workbook reader (libfreexl under it): the bytes as a file.
// Reading answers whole and sound values or raises a clear error; the
// cells the sheets declare are bounded lower than for a file, so a sheet
// claiming the whole format costs the fuzzer no memory.

#include "FuzzSheet.h"

#include "grid/data/LegacyWorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString file = fuzz::ScratchFile(QStringLiteral("book.xls"), data, size);
    try {
        grid::office::TLegacyWorkbookReader reader(file, qint64(1) << 20);
        const QStringList names = reader.WorksheetNames();
        fuzz::check(!names.isEmpty());
        fuzz::check(reader.FindSheet(names.last()) == names.lastIndexOf(names.last()));
        for (int i = 0; i < names.size(); ++i) {
            try {
                fuzz::CheckSheet(reader.ReadSheet(i), false);
            } catch (const grid::office::EOfficeFileError &) {
            }
        }
    } catch (const grid::office::EOfficeFileError &) {
    }
    return 0;
}
