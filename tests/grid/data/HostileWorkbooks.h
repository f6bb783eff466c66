#pragma once
// Workbooks built to hurt, for the reader's tests and the grid's: a
// workbook written here with parts replaced or removed.

#include "grid/data/WorkbookWriter.h"

#include "platform/zip/ZipArchive.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace officetest {

using grid::office::NewWorkbook;
using grid::office::TTextTable;

inline const QByteArray kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// A workbook written here, with parts replaced (a null value removes one).
inline QByteArray Workbook(const QMap<QString, std::optional<QByteArray>> &changes = {})
{
    const QByteArray base = NewWorkbook(QStringLiteral("S"), TTextTable{1, 2, {"a", "1"}});
    platform::TZipReader zip(base);
    platform::TZipWriter out;
    for (int i = 0; i < zip.Entries().size(); ++i) {
        const QString name = zip.Entries()[i].Name;
        if (!changes.contains(name))
            out.Add(name, zip.Read(i));
        else if (changes[name])
            out.Add(name, *changes[name]);
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        if (!zip.Contains(it.key()) && it.value())
            out.Add(it.key(), *it.value());
    return out.Finish();
}

inline QByteArray Sheet(const QByteArray &data)
{
    return kSheetStart + data + "</worksheet>";
}

// A workbook whose one cell takes the first string of this string table.
inline QByteArray WithStrings(const QByteArray &strings)
{
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                      "</Relationships>";
    return Workbook({{"xl/_rels/workbook.xml.rels", rels},
                     {"xl/sharedStrings.xml", strings},
                     {"xl/worksheets/sheet1.xml", Sheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>")}});
}

} // namespace officetest
