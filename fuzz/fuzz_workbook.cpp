// The workbook reader. The first byte chooses the road (its two low bits):
// 1 and 3: the part readers on raw part bytes, the rest split at 0x01 into
// the sheet, the string table and the styles (3 with the 1904 date system),
// the road most inputs take, hundreds a second; 2: the same parts in a
// small package through the whole reader; 0: a package from the bytes.
// Reading answers whole and sound values or raises a clear error.

#include "FuzzSheet.h"

#include "grid/data/WorkbookReader.h"
#include "grid/data/WorkbookWriter.h"

#include "platform/zip/ZipArchive.h"

#include <utility>
#include <vector>

namespace {

// The parts of a one-sheet workbook that the inputs leave alone, made
// once; the package is stored, not deflated (deflating costs more than
// reading).
const std::vector<std::pair<QString, QByteArray>> &BaseParts()
{
    static const std::vector<std::pair<QString, QByteArray>> parts = [] {
        const QByteArray rels =
            "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
            "</Relationships>";
        const QByteArray base = grid::office::NewWorkbook(QStringLiteral("S"), grid::office::TTextTable{1, 1, {"x"}});
        platform::TZipReader zip(base);
        std::vector<std::pair<QString, QByteArray>> kept;
        for (int i = 0; i < zip.Entries().size(); ++i) {
            const QString name = zip.Entries()[i].Name;
            if (name == u"xl/_rels/workbook.xml.rels")
                kept.emplace_back(name, rels);
            else if (name != u"xl/worksheets/sheet1.xml" && name != u"xl/styles.xml")
                kept.emplace_back(name, zip.Read(i));
        }
        return kept;
    }();
    return parts;
}

QByteArray Package(const QList<QByteArray> &parts)
{
    platform::TZipWriter out;
    for (const auto &[name, bytes] : BaseParts())
        out.Add(name, bytes, 1700000000, platform::TZipMethod::Store);
    out.Add(QStringLiteral("xl/worksheets/sheet1.xml"), parts.value(0), 1700000000, platform::TZipMethod::Store);
    out.Add(QStringLiteral("xl/sharedStrings.xml"), parts.value(1), 1700000000, platform::TZipMethod::Store);
    out.Add(QStringLiteral("xl/styles.xml"), parts.value(2), 1700000000, platform::TZipMethod::Store);
    return out.Finish();
}


void ReadParts(const QList<QByteArray> &parts, bool date1904)
{
    using namespace grid::office;
    QStringList strings;
    std::vector<bool> dateStyles;
    try {
        strings = ReadStringTablePart(QStringLiteral("strings"), parts.value(1));
    } catch (const EOfficeFileError &) {
    }
    try {
        dateStyles = ReadDateStylesPart(QStringLiteral("styles"), parts.value(2));
    } catch (const EOfficeFileError &) {
    }
    try {
        fuzz::CheckSheet(ReadSheetPart(QStringLiteral("sheet"), parts.value(0), TSheetContext{strings, dateStyles, date1904}), true);
    } catch (const EOfficeFileError &) {
    }
}

void ReadPackage(const QByteArray &bytes)
{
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
                fuzz::CheckSheet(reader.ReadSheet(i), true);
            } catch (const grid::office::EOfficeFileError &) {
            } catch (const platform::EZipError &) {
            }
        }
    } catch (const grid::office::EOfficeFileError &) {
    } catch (const platform::EZipError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > fuzz::kMaxFileInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] & 3) {
    case 1:
    case 3:
        ReadParts(bytes.split('\x01'), (data[0] & 3) == 3);
        break;
    case 2:
        ReadPackage(Package(bytes.split('\x01')));
        break;
    default:
        ReadPackage(bytes);
        break;
    }
    return 0;
}
