// Shapes of workbooks that spreadsheet programs write, each made here in a
// small package: what the reader answers for each.

#include "grid/data/CellAddress.h"
#include "grid/data/OfficeTransfer.h"

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"

#include "tests/grid/data/HostileWorkbooks.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace grid;
using namespace grid::office;
using namespace officetest;

namespace {

// Relates the workbook part to sheet1, the styles and the shared strings. Every package built by
// Shaped carries it.
const QByteArray kRels =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "</Relationships>";

// Style 0 plain, 1 a time of day (built-in 21, h:mm:ss), 2 a custom time,
// 3 a date, 4 and 5 elapsed times ([hh]:mm:ss, [h]:mm).
const QByteArray kStyles =
    "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"hh:mm\"/><numFmt numFmtId=\"165\" formatCode=\"[hh]:mm:ss\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/></numFmts>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"21\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>"
    "</styleSheet>";

// Shared-string index 0 is "first" and index 1 is "second", so a cell with t="s" and value 1 reads
// "second".
const QByteArray kStrings =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>first</t></si><si><t>second</t></si></sst>";

// A workbook with this sheet data, the styles and strings above.
QByteArray Shaped(const QByteArray &sheetBody)
{
    // The workbook part itself is left to Workbook. The 1904 cases below read that part back out
    // of such a package and edit it.
    return Workbook({{"xl/_rels/workbook.xml.rels", kRels},
                     {"xl/styles.xml", kStyles},
                     {"xl/sharedStrings.xml", kStrings},
                     {"xl/worksheets/sheet1.xml", Sheet(sheetBody)}});
}

// Every value as "A1=text", in order.
QStringList Texts(const TSheetContent &content)
{
    // Error cells show "#error" in place of any text, so expectations can tell them apart from an
    // empty text.
    QStringList texts;
    for (const TSheetValue &v : content.Values)
        texts << ColumnLetters(v.Col) + QString::number(v.Row) + u'=' + (v.Error ? QStringLiteral("#error") : v.Text);
    return texts;
}

// The same regional settings as the other workbook tests: a comma decimal, dd/mm/yyyy and
// hh:nn:ss.
platform::TFormatSettings Regional()
{
    platform::TFormatSettings fs = platform::FormatSettingsWithDecimal(u',');
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    return fs;
}

} // namespace

TEST(WorkbookShapes, WhatSpreadsheetProgramsWriteReadsAsItShows)
{
    const platform::ScopedFormatSettings regional(Regional());
    struct Case {
        const char *what;
        QByteArray package;
        const char *usedRange;
        QStringList texts;
    };
    // Formatted rows and columns to the end of the sheet, around two values.
    const QByteArray wholeSheet = "<dimension ref=\"A1:XFD1048576\"/><sheetData>"
                                  "<row r=\"1\" s=\"3\" customFormat=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\" s=\"3\"/></row>"
                                  "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>1</v></c></row>"
                                  "<row r=\"1048576\" s=\"3\" customFormat=\"1\"><c r=\"A1048576\" s=\"3\"/></row>"
                                  "</sheetData>";
    QByteArray backslashes = Shaped("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>");
    // The name must appear exactly twice, in the local header and in the central directory, so the
    // replacement changes both. A backslash is one byte like a slash, so lengths and offsets in
    // the zip stay valid.
    ASSERT_EQ(backslashes.count("xl/worksheets/sheet1.xml"), 2); // the local header and the directory
    backslashes.replace("xl/worksheets/sheet1.xml", "xl\\worksheets\\sheet1.xml");
    backslashes.replace("xl/sharedStrings.xml", "xl\\sharedStrings.xml");
    // The 1904 date system, declared in the workbook part.
    QByteArray workbookPart = platform::TZipReader(Shaped({})).Read(QStringLiteral("xl/workbook.xml"));
    ASSERT_TRUE(workbookPart.contains("<sheets>"));
    workbookPart.replace("<sheets>", "<workbookPr date1904=\"1\"/><sheets>");
    const auto in1904 = [&](const QByteArray &sheetBody) {
        return Workbook({{"xl/_rels/workbook.xml.rels", kRels},
                         {"xl/styles.xml", kStyles},
                         {"xl/sharedStrings.xml", kStrings},
                         {"xl/workbook.xml", workbookPart},
                         {"xl/worksheets/sheet1.xml", Sheet(sheetBody)}});
    };
    // Ten days and a time under each time format, then under one day.
    const QByteArray daysAndTimes = "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>10.632060185185185</v></c>"
                                    "<c r=\"B1\" s=\"4\"><v>10.632060185185185</v></c><c r=\"C1\" s=\"5\"><v>10.632060185185185</v></c>"
                                    "<c r=\"D1\" s=\"4\"><v>0.632060185185185</v></c></row></sheetData>";
    // The last serial of 31/12/9999 under a date format.
    const QByteArray lastSerial = "<sheetData><row r=\"1\"><c r=\"A1\" s=\"3\"><v>2958465.9999</v></c></row></sheetData>";
    const QList<Case> cases = {
        {"a time of day under a built-in and a custom time format",
         Shaped("<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>0.42372685185185184</v></c>"
                "<c r=\"B1\" s=\"2\"><v>0.5</v></c><c r=\"C1\" s=\"1\"><v>0</v></c><c r=\"D1\" s=\"3\"><v>45000.25</v></c>"
                "<c r=\"E1\" t=\"d\"><v>10:10:10</v></c></row></sheetData>"),
         "$A$1:$E$1",
         {"A1=10:10:10", "B1=12:00:00", "C1=00:00:00", "D1=15/03/2023 06:00:00", "E1=10:10:10"}},
        {"an empty shared-string value is an empty cell",
         Shaped("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v/></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                "<c r=\"C1\" s=\"3\"><v></v></c><c r=\"D1\" t=\"str\"><v/></c></row></sheetData>"),
         "$A$1:$D$1",
         {"B1=second", "D1="}},
        {"formatting to the sheet's end leaves the values' range", Shaped(wholeSheet), "$A$1:$B$2", {"A1=1", "B2=second"}},
        {"formatting within the grid's limits widens the range",
         Shaped("<sheetData><row r=\"2\"><c r=\"B2\"><v>7</v></c></row><row r=\"5\"><c r=\"E5\" s=\"3\"/></row></sheetData>"),
         "$B$2:$E$5",
         {"B2=7"}},
        {"entry names with backslashes", backslashes, "$A$1", {"A1=first"}},
        {"below one day in the 1904 date system is a day of 1904",
         in1904("<sheetData><row r=\"1\"><c r=\"A1\" s=\"3\"><v>0.5</v></c></row></sheetData>"), "$A$1",
         {"A1=01/01/1904 12:00:00"}},
        {"a time of a day or more keeps its days", Shaped(daysAndTimes), "$A$1:$D$1",
         {"A1=10/01/1900 15:10:10", "B1=10/01/1900 15:10:10", "C1=10/01/1900 15:10:10", "D1=15:10:10"}},
        {"a time of a day or more keeps its days, 1904 system", in1904(daysAndTimes), "$A$1:$D$1",
         {"A1=11/01/1904 15:10:10", "B1=11/01/1904 15:10:10", "C1=11/01/1904 15:10:10", "D1=01/01/1904 15:10:10"}},
        {"the last day of 9999", Shaped(lastSerial), "$A$1", {"A1=31/12/9999 23:59:51"}},
        {"past 9999 in the 1904 system: the number", in1904(lastSerial), "$A$1", {"A1=2958465,9999"}},
        {"numbers that are not finite read as errors, the rest as usual",
         Shaped("<sheetData><row r=\"1\"><c r=\"A1\"><v>1e309</v></c><c r=\"B1\"><v>NaN</v></c><c r=\"C1\"><v>2</v></c>"
                "<c r=\"D1\" s=\"3\"><v>-INF</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row></sheetData>"),
         "$A$1:$D$2",
         {"A1=#error", "B1=#error", "C1=2", "D1=#error", "A2=first"}},
    };
    // One file is rewritten for each case. A throw becomes a failure naming the case, so the
    // remaining cases still run.
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("shape.xlsx"));
    for (const Case &c : cases) {
        platform::WriteFileAtomically(file, c.package);
        try {
            const TSheetContent content = OfficeFiles().ReadSheet(file, QString());
            EXPECT_EQ(content.UsedRange, QString::fromLatin1(c.usedRange)) << c.what;
            EXPECT_EQ(Texts(content), c.texts) << c.what;
        } catch (const platform::Exception &e) {
            ADD_FAILURE() << c.what << ": " << e.Message();
        }
    }
}

TEST(WorkbookShapes, ValuesBeyondTheGridStopTheReadAndEmptyCellsCostNothing)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("shape.xlsx"));
    // Two values at the sheet's corners span more than a grid holds.
    platform::WriteFileAtomically(
        file, Shaped("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                     "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row></sheetData>"));
    // A1 and XFD1048576 together span more rows and columns than a grid can hold, so the read
    // stops with an exception.
    try {
        OfficeFiles().ReadSheet(file, QString());
        ADD_FAILURE() << "values over the whole sheet were read";
    } catch (const platform::Exception &e) {
        EXPECT_TRUE(e.Message().contains("more than a grid holds")) << e.Message();
    }
    // A hundred thousand formatted cells without a value keep no entry.
    QByteArray rows;
    // A thousand rows of a hundred styled cells each, with no r attribute, so each cell's column
    // follows from its position: the hundredth cell is in column CV.
    for (int r = 1; r <= 1000; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int k = 0; k < 100; ++k)
            rows += "<c s=\"3\"/>";
        rows += "</row>";
    }
    platform::WriteFileAtomically(file, Shaped("<sheetData>" + rows + "<row r=\"1001\"><c r=\"A1001\"><v>5</v></c></row></sheetData>"));
    const TSheetContent content = OfficeFiles().ReadSheet(file, QString());
    // The empty cells widen the range to CV, yet only the one value in A1001 is kept.
    EXPECT_EQ(content.UsedRange, "$A$1:$CV$1001");
    ASSERT_EQ(content.Values.size(), 1u);
    EXPECT_EQ(Texts(content), QStringList{"A1001=5"});
}

// Loaded without a sheet name, the workbook's active tab is read; a chart
// sheet or a tab past the list gives the first worksheet instead.
TEST(WorkbookShapes, WithoutANameTheActiveWorksheetIsRead)
{
    // Each sheet: a name, and whether it is a chart sheet. A worksheet's one
    // cell holds its name.
    struct TTab {
        const char *name;
        bool chart;
    };
    // Worksheets and chart sheets get their own part folders and relationship types. Ids and rIds
    // count from 1 in list order, and each worksheet's A1 holds its own name as an inline string.
    const auto package = [](const std::vector<TTab> &tabs, const QByteArray &view) {
        QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        QByteArray sheets;
        QMap<QString, std::optional<QByteArray>> parts;
        for (size_t i = 0; i < tabs.size(); ++i) {
            const QByteArray n = QByteArray::number(qulonglong(i + 1));
            const QByteArray name(tabs[i].name);
            const QByteArray part = tabs[i].chart ? "chartsheets/sheet" + n + ".xml" : "worksheets/sheet" + n + ".xml";
            rels += "<Relationship Id=\"rId" + n + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                    (tabs[i].chart ? "chartsheet" : "worksheet") + "\" Target=\"" + part + "\"/>";
            sheets += "<sheet name=\"" + name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            parts.insert(QString::fromLatin1("xl/" + part),
                         tabs[i].chart ? QByteArray("<?xml version=\"1.0\"?><chartsheet/>")
                                       : Sheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + name +
                                               "</t></is></c></row></sheetData>"));
        }
        rels += "</Relationships>";
        parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
        parts.insert(QStringLiteral("xl/workbook.xml"),
                     "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
                         view + "<sheets>" + sheets + "</sheets></workbook>");
        return Workbook(parts);
    };
    const auto tab = [](int n) {
        // activeTab is a zero-based position in the whole sheet list, chart sheets included.
        return QByteArray("<bookViews><workbookView activeTab=\"") + QByteArray::number(n) + "\"/></bookViews>";
    };
    struct Case {
        const char *what;
        std::vector<TTab> tabs;
        QByteArray view;
        const char *read;
    };
    const TTab one{"One", false}, two{"Two", false}, chart{"Chart", true};
    // The fallback is the first worksheet in list order, not the one with the first name. That is
    // why {chart, chart, two, one} with tab 0 reads "Two".
    const Case cases[] = {
        {"the second of two", {one, two}, tab(1), "Two"},
        {"no view: the first", {one, two}, {}, "One"},
        {"a chart before it counts", {chart, one, two}, tab(2), "Two"},
        {"a chart selected: the first worksheet", {one, chart, two}, tab(1), "One"},
        {"a chart selected, first in the list: the first worksheet", {chart, chart, two, one}, tab(0), "Two"},
        {"a tab past the list: the first worksheet", {chart, one, two}, tab(7), "One"},
        {"a negative tab: the first worksheet", {chart, one, two}, tab(-1), "One"},
    };
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("active.xlsx"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::WriteFileAtomically(file, package(c.tabs, c.view));
        try {
            EXPECT_EQ(Texts(OfficeFiles().ReadSheet(file, QString())), QStringList{QStringLiteral("A1=") + c.read});
            // An explicit name is followed whatever activeTab says.
            EXPECT_EQ(Texts(OfficeFiles().ReadSheet(file, QStringLiteral("One"))), QStringList{"A1=One"}) << "a name still chooses";
        } catch (const platform::Exception &e) {
            ADD_FAILURE() << e.Message();
        }
    }
    // A workbook of chart sheets alone has nothing to read.
    platform::WriteFileAtomically(file, package({chart, chart}, tab(1)));
    try {
        OfficeFiles().ReadSheet(file, QString());
        ADD_FAILURE() << "a chart sheet was read";
    } catch (const platform::Exception &e) {
        EXPECT_TRUE(e.Message().contains("is not a worksheet")) << e.Message();
    }
}
