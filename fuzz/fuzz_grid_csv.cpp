// The CSV reader on any file bytes: the text decoded by the grid's rule,
// the delimiter guessed, the table read; every table it reads, written
// again with the same delimiter, reads back the same; and every field taken
// as a slice of the shared text (after all of them are taken, so that a
// terminator written into another field would show) equals its copy.

#include "FuzzInput.h"

#include "grid/data/CsvCodec.h"
#include "platform/core/TextFile.h"

#include <cstdint>
#include <vector>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString text = platform::DecodeTextFileBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QStringView l1, l2;
    grid::FirstTwoLines(text, l1, l2);
    const QChar guessed = grid::GuessCsvDelimiter(l1, l2);
    const QChar d = guessed.isNull() ? QChar(u',') : guessed;
    const grid::TCsvTable table = grid::ReadCsv(text, d, false, false, 0);
    int fields = 0;
    for (int r = 0; r < table.RowCount(); ++r) {
        check(table.FieldCount(r) >= 0 && table.FieldCount(r) <= table.MaxFieldCount());
        fields += table.FieldCount(r);
    }
    check(fields == table.TotalFields());

    grid::TCsvWriteOptions options;
    options.Delimiter = d;
    QString again;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int i = 0; i < table.FieldCount(r); ++i) {
            if (i > 0)
                again += d;
            grid::AppendCsvField(again, table.Field(r, i), options);
        }
        again += QLatin1String("\r\n");
    }
    const grid::TCsvTable back = grid::ReadCsv(again, d, false, false, 0);
    check(back.RowCount() == table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        check(back.FieldCount(r) == table.FieldCount(r));
        for (int i = 0; i < table.FieldCount(r); ++i)
            check(back.Field(r, i) == table.Field(r, i));
    }

    for (const bool javaCsv : {false, true}) {
        const grid::TCsvTable copies = grid::ReadCsv(text, d, javaCsv, false, 0);
        platform::TTextBlock block{QString(text)};
        grid::TCsvTable shared = grid::ReadCsv(QStringView(block.constData(), block.size()), d, javaCsv, false, 0);
        check(shared.RowCount() == copies.RowCount());
        std::vector<QString> slices;
        for (int r = 0; r < shared.RowCount(); ++r)
            for (int i = 0; i < shared.FieldCount(r); ++i)
                slices.push_back(shared.SharedField(r, i, block));
        size_t k = 0;
        for (int r = 0; r < copies.RowCount(); ++r)
            for (int i = 0; i < copies.FieldCount(r); ++i) {
                check(slices[k] == copies.Field(r, i));
                check(slices[k].utf16()[slices[k].size()] == 0);
                ++k;
            }
    }
    return 0;
}
