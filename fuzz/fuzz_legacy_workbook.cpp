// The legacy workbook reader (compound document and BIFF records): the
// bytes as a file. Reading answers whole and sound values or raises a
// clear error; the values a sheet holds are bounded lower than for a file.
// Nothing outlives an input: the reader keeps no state between files.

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
        fuzz::check(reader.ActiveSheet() >= 0 && reader.ActiveSheet() < names.size());
        for (int i = 0; i < names.size(); ++i) {
            try {
                fuzz::CheckSheet(reader.ReadSheet(i), true);
            } catch (const grid::office::EOfficeFileError &) {
            }
        }
    } catch (const grid::office::EOfficeFileError &) {
    }
    return 0;
}
