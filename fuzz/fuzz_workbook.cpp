// The workbook reader: a package from bytes, or (first byte odd) a fixed
// package whose sheet, string table and styles come from the bytes (split
// at 0x01). Reading either answers whole and sound values or raises a
// clear error.

#include "FuzzInput.h"

#include "grid/data/CellAddress.h"
#include "grid/data/WorkbookReader.h"
#include "grid/data/WorkbookWriter.h"

#include "platform/zip/ZipArchive.h"

namespace {

QByteArray Package(const QList<QByteArray> &parts)
{
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    const QByteArray base = grid::office::NewWorkbook(QStringLiteral("S"), grid::office::TTextTable{1, 1, {"x"}});
    platform::TZipReader zip(base);
    platform::TZipWriter out;
    for (int i = 0; i < zip.Entries().size(); ++i) {
        const QString name = zip.Entries()[i].Name;
        if (name == u"xl/_rels/workbook.xml.rels")
            out.Add(name, rels);
        else if (name == u"xl/worksheets/sheet1.xml")
            out.Add(name, parts.value(0));
        else if (name == u"xl/styles.xml")
            out.Add(name, parts.value(2));
        else
            out.Add(name, zip.Read(i));
    }
    out.Add(QStringLiteral("xl/sharedStrings.xml"), parts.value(1));
    return out.Finish();
}

void Check(const grid::office::TSheetContent &content)
{
    const grid::TRangeBounds range = grid::ParseRangeAddress(content.UsedRange);
    fuzz::check(range.Known());
    int lastRow = 0;
    int lastCol = 0;
    for (const grid::office::TSheetValue &v : content.Values) {
        fuzz::check(v.Row >= range.FirstRow && v.Row <= range.LastRow);
        fuzz::check(v.Col >= range.FirstCol && v.Col <= range.LastCol);
        fuzz::check(v.Row > lastRow || (v.Row == lastRow && v.Col > lastCol));
        fuzz::check(!v.Error || v.Text.isEmpty());
        lastRow = v.Row;
        lastCol = v.Col;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > fuzz::kMaxFileInput)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        bytes = Package(bytes.split('\x01'));
    // Smaller bounds than a file gets: a bomb costs the fuzzer no memory.
    platform::TZipLimits limits;
    limits.MaxEntryBytes = 4 << 20;
    limits.MaxTotalBytes = 16 << 20;
    try {
        grid::office::TWorkbookReader reader(bytes, limits);
        fuzz::check(!reader.Sheets().isEmpty());
        fuzz::check(reader.ActiveSheet() >= 0 && reader.ActiveSheet() < reader.Sheets().size());
        for (int i = 0; i < reader.Sheets().size(); ++i) {
            try {
                Check(reader.ReadSheet(i));
            } catch (const grid::office::EOfficeFileError &) {
            } catch (const platform::EZipError &) {
            }
        }
    } catch (const grid::office::EOfficeFileError &) {
    } catch (const platform::EZipError &) {
    }
    return 0;
}
