// Workbooks through the transfer back-end, against openpyxl: workbooks it
// writes are read, workbooks written here are read by it.

#include "grid/data/CellAddress.h"
#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"

#include "tests/grid/data/PythonOffice.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

using namespace grid;
using namespace grid::office;
using officetest::Array;

namespace {

// Formats the expected texts depend on: a decimal comma, days before months with slashes, and
// times in hours, minutes and seconds. This is why "-2,5" and "07/03/2024" appear below where a
// dot or another date order would otherwise show.
platform::TFormatSettings Regional()
{
    // Starts from the settings with a comma decimal, then fixes every date and time field the
    // reader's texts use, so that no field comes from the machine's own locale.
    platform::TFormatSettings fs = platform::FormatSettingsWithDecimal(u',');
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    return fs;
}

// Keys every value by its reference, the column letters followed by the row number as stored, so
// tests can look up "B2" directly. QHash::insert replaces on a repeated key, so if two values
// share a reference only the later one is kept.
QHash<QString, TSheetValue> ByCell(const TSheetContent &content)
{
    QHash<QString, TSheetValue> cells;
    for (const TSheetValue &v : content.Values)
        cells.insert(ColumnLetters(v.Col) + QString::number(v.Row), v);
    return cells;
}

using testsupport::ErrorText;

// The texts are in row order. In a 4 by 4 table, texts[4] is the first cell of the second row,
// which is why "12,5" is expected at A2.
TTextTable Table(int rows, int cols, const QStringList &texts)
{
    return TTextTable{rows, cols, texts};
}

// The parts of two packages: names and bytes.
QMap<QString, QByteArray> Parts(const QByteArray &package)
{
    // Each zip entry is read by its index into a map sorted by name. A repeated entry name keeps
    // only the last entry's bytes.
    platform::TZipReader zip(package);
    QMap<QString, QByteArray> parts;
    for (int i = 0; i < zip.Entries().size(); ++i)
        parts.insert(zip.Entries()[i].Name, zip.Read(i));
    return parts;
}

// True when after is before with one piece inserted.
bool OneInsertion(const QByteArray &before, const QByteArray &after)
{
    // First counts the bytes both sides share from the start. Then it requires that after is
    // longer and ends with the rest of before. For example, "abc" and "abXc" share 2 bytes, the
    // rest "c" ends "abXc", so the result is true. Because the shared prefix and suffix together
    // are shorter than after, they cannot overlap, so what lies between them is one contiguous
    // inserted piece. Equal inputs give false.
    qsizetype i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i])
        ++i;
    return after.size() > before.size() && after.endsWith(before.mid(i));
}

// Adds a copy helper and the regional settings to the suite that supplies Path, Fixture,
// OfficeFiles and the test directory.
class WorkbookFiles : public officetest::TWorkbookSuite {
protected:
    QString Copy(const char *fixture, const char *name) const
    {
        // The fixture is copied under a new name in the test directory, so writes never touch the
        // shared fixture file.
        const QString to = Path(name);
        // EXPECT rather than ASSERT: a failed copy is reported, and the test goes on to fail where
        // it reads the missing file.
        EXPECT_TRUE(QFile::copy(Fixture(fixture), to));
        return to;
    }

    // Every test of this fixture runs under Regional(), so the texts read back use a comma decimal
    // and dd/mm/yyyy.
    platform::ScopedFormatSettings m_regional{Regional()};
};

} // namespace

TEST_F(WorkbookFiles, ValuesOfEveryKindReadAsTheirText)
{
    // Both fixtures hold the same values. One stores its texts inline and the other through the
    // shared-string table, so the same expectations cover both readers.
    for (const char *file : {"types.xlsx", "shared.xlsx"}) {
        SCOPED_TRACE(file);
        // Reads the sheet named "Values" rather than the active one.
        const TSheetContent content = OfficeFiles().ReadSheet(Fixture(file), QStringLiteral("Values"));
        const auto cells = ByCell(content);
        const std::pair<const char *, const char *> expected[] = {
            {"B2", "text"},                 // inline in types, shared in shared
            {"C2", "  spaced  "},
            {"D2", "42"},
            {"B3", "-2,5"},
            {"C3", "True"},
            {"D3", "False"},
            {"B4", "07/03/2024"},           // built-in date format
            {"C4", "31/12/2024 13:45:10"},  // custom date format with a time
            {"E5", "1E20"},
            {"F5", "0,3"},
            {"G5", "06:30:00"},             // a time alone
            {"H5", "15/03/2023 12:00:00"},  // custom, with quoted text and a locale
            {"I5", "3,5"},                  // quoted "days" is no date
        };
        // ASSERT first, so a missing cell stops this file's check before operator[] would return
        // an empty value.
        for (const auto &[ref, text] : expected) {
            ASSERT_TRUE(cells.contains(QString::fromLatin1(ref))) << ref;
            EXPECT_EQ(cells[QString::fromLatin1(ref)].Text, QString::fromUtf8(text)) << ref;
            EXPECT_FALSE(cells[QString::fromLatin1(ref)].Error) << ref;
        }
        // D4 holds #N/A. It is reported through the Error flag, not through a text.
        ASSERT_TRUE(cells.contains(QStringLiteral("D4")));
        EXPECT_TRUE(cells[QStringLiteral("D4")].Error) << "#N/A is an error value";
        // Only shared.xlsx has row 7, with rich text and an escaped text, so its used range
        // reaches I7 while types.xlsx stops at I5.
        if (QByteArray(file) == "shared.xlsx") {
            EXPECT_EQ(cells[QStringLiteral("B7")].Text, "Rich text") << "runs joined, the phonetic run left out";
            EXPECT_EQ(cells[QStringLiteral("C7")].Text, "EscapedA_x0042_");
            EXPECT_EQ(content.UsedRange, "$B$2:$I$7");
        } else {
            EXPECT_EQ(content.UsedRange, "$B$2:$I$5");
        }
    }
}

TEST_F(WorkbookFiles, SheetsInOrderTheActiveOneAndAnUnknownName)
{
    const QString file = Fixture("types.xlsx");
    // Only worksheets are listed, in workbook order. The chart sheet in this file is left out.
    EXPECT_EQ(OfficeFiles().SheetNames(file), QStringList({"Values", "Second", "Hidden"})) << "a chart sheet is no worksheet";
    // An empty name reads the active sheet, which in types.xlsx holds the single text "second
    // sheet".
    const TSheetContent active = OfficeFiles().ReadSheet(file, QString());
    EXPECT_EQ(active.UsedRange, "$A$1");
    ASSERT_EQ(active.Values.size(), 1u);
    EXPECT_EQ(active.Values[0].Text, "second sheet");
    // An unknown name raises EExtGridError. Naming a chart sheet raises platform::Exception with
    // the "Incorrect XLS file" prefix, so the two cases throw different types.
    EXPECT_EQ(ErrorText<EExtGridError>([&] { OfficeFiles().ReadSheet(file, QStringLiteral("Nope")); }),
              "Excel worksheet Nope not found");
    // "values" differs from "Values" only in letter case and is still not found, so lookup by name
    // is exact.
    EXPECT_EQ(ErrorText<EExtGridError>([&] { OfficeFiles().ReadSheet(file, QStringLiteral("values")); }),
              "Excel worksheet values not found")
        << "names match exactly";
    const QString chart = ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(file, QStringLiteral("Chart")); });
    EXPECT_TRUE(chart.startsWith("Incorrect XLS file " + file + ": ")) << chart;
    EXPECT_TRUE(chart.contains("not a worksheet")) << chart;
}

TEST_F(WorkbookFiles, TheUsedRangeComesFromTheCellsPresent)
{
    // Nine values fill B2:D4. The first and last values returned are the top-left and bottom-right
    // cells.
    const TSheetContent range = OfficeFiles().ReadSheet(Fixture("range.xlsx"), QString());
    EXPECT_EQ(range.UsedRange, "$B$2:$D$4");
    ASSERT_EQ(range.Values.size(), 9u);
    EXPECT_EQ(range.Values.front().Text, "r1c1");
    EXPECT_EQ(range.Values.back().Text, "r3c3");
    // The column AD reaches past single letters, checking that two-letter references are read and
    // ranged correctly.
    const TSheetContent wide = OfficeFiles().ReadSheet(Fixture("wide.xlsx"), QString());
    EXPECT_EQ(wide.UsedRange, "$A$1:$AD$3");
    EXPECT_EQ(ByCell(wide)[QStringLiteral("AD3")].Text, "far");
    // Under the 1904 date system the same day is stored as a serial 1462 smaller, yet it must show
    // the same date as in types.xlsx.
    const TSheetContent mac = OfficeFiles().ReadSheet(Fixture("date1904.xlsx"), QString());
    ASSERT_EQ(mac.Values.size(), 1u);
    EXPECT_EQ(mac.Values[0].Text, "07/03/2024") << "the 1904 date system";
}

TEST_F(WorkbookFiles, AWrittenWorkbookReadsBackInOpenpyxl)
{
    const QString file = Path("out.xlsx");
    // Rows 2 to 4 mix texts that are written as numbers with near-numbers that must stay text: a
    // leading zero, an exponent, sixteen digits, "-0" and padding. C3 is empty.
    const QStringList texts = {"Name", "Value", "Code", "äöü €",       //
                               "12,5", "-3", "007", "1e3",              //
                               "  pad", "line\nbreak", "", "1234567890123456", //
                               "0", "0,25", "-0", "123456789012345"};
    // Table(4, 4, texts) places the sixteen texts in row order, A1 to D4.
    OfficeFiles().WriteSheet(file, QString(), Table(4, 4, texts));
    // The file is read by openpyxl. Each cell comes back as [reference, value, type], where the
    // type is "s" for a string and "n" for a number.
    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Sheet1"}));
    const QJsonArray cells = json["cells"].toObject()["Sheet1"].toArray();
    // Indexes the cells by reference, so each check below finds its cell regardless of the order
    // they were listed in.
    QMap<QString, QJsonArray> byRef;
    for (const QJsonValue &c : cells)
        byRef.insert(c.toArray()[0].toString(), c.toArray());
    struct Expect {
        const char *ref;
        QJsonValue value;
        const char *type;
    };
    // "12,5" under the comma decimal becomes the number 12.5. "007", "1e3", "-0" and sixteen
    // digits stay strings. The same texts are also rejected by PlainNumber in the table at the end
    // of this file.
    const Expect expected[] = {
        {"A1", "Name", "s"},   {"D1", QString::fromUtf8("äöü €"), "s"},
        {"A2", 12.5, "n"},     {"B2", -3, "n"},
        {"C2", "007", "s"},    {"D2", "1e3", "s"},
        {"A3", "  pad", "s"},  {"B3", "line\nbreak", "s"},
        {"D3", "1234567890123456", "s"}, // more digits than a number keeps
        {"A4", 0, "n"},        {"B4", 0.25, "n"},
        {"C4", "-0", "s"},     {"D4", 123456789012345.0, "n"},
    };
    for (const Expect &e : expected) {
        ASSERT_TRUE(byRef.contains(QString::fromLatin1(e.ref))) << e.ref;
        const QJsonArray cell = byRef[QString::fromLatin1(e.ref)];
        // Compares through QVariant, because QJsonValue keeps every number as a double and the
        // values here mix integer and decimal literals.
        EXPECT_EQ(cell[1].toVariant(), e.value.toVariant()) << e.ref;
        EXPECT_EQ(cell[2].toString(), QString::fromLatin1(e.type)) << e.ref;
    }
    // Sixteen texts minus the empty C3 leaves the fifteen cells counted next.
    EXPECT_FALSE(byRef.contains("C3")) << "an empty text writes no cell";
    EXPECT_EQ(cells.size(), 15);
    // And here: the texts come back (numbers as their value).
    const auto back = ByCell(OfficeFiles().ReadSheet(file, QString()));
    EXPECT_EQ(back[QStringLiteral("A2")].Text, "12,5");
    EXPECT_EQ(back[QStringLiteral("B3")].Text, "line\nbreak");
}

TEST_F(WorkbookFiles, OfficeEscapesRoundTrip)
{
    const QString file = Path("escapes.xlsx");
    // A control character, a literal that already looks like an escape, and a tab. Each is handled
    // differently by the escaping.
    const QString odd = QStringLiteral("a\x01z _x0041_ tab\there");
    OfficeFiles().WriteSheet(file, QStringLiteral("S"), Table(1, 1, {odd}));
    EXPECT_EQ(OfficeFiles().ReadSheet(file, QString()).Values.at(0).Text, odd);
    // \x01 becomes _x0001_. The literal _x0041_ is protected by escaping its leading underscore as
    // _x005F_, so it is not decoded into "A" when read back. The tab is kept as it is.
    EXPECT_EQ(EscapeOfficeText(odd), "a_x0001_z _x005F_x0041_ tab\there");
    EXPECT_EQ(UnescapeOfficeText(EscapeOfficeText(odd)), odd);
}

TEST_F(WorkbookFiles, ASheetIsAddedToAnExistingWorkbookAndEveryOtherPartKeepsItsBytes)
{
    const QString file = Copy("existing.xlsx", "book.xlsx");
    // Reads at most 1 << 20 bytes, which is 1 MiB, more than these small workbooks hold.
    const QByteArray before = platform::ReadFileBytes(file, 1 << 20);
    // The sheet name holds & and <, which must be escaped in the workbook XML and then come back
    // unchanged through openpyxl.
    OfficeFiles().WriteSheet(file, QStringLiteral("New & <Sheet>"), Table(2, 2, {"a", "1", "b", "2"}));
    const QByteArray after = platform::ReadFileBytes(file, 1 << 20);

    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Data", "Notes", "New & <Sheet>"}));
    const QJsonObject cells = json["cells"].toObject();
    // The two sheets that were already there keep their cells exactly.
    EXPECT_EQ(cells["Data"].toArray(), Array({Array({"A1", "old", "s"}), Array({"B2", 7, "n"})}));
    EXPECT_EQ(cells["Notes"].toArray(), Array({Array({"A1", "keep me", "s"})}));
    EXPECT_EQ(cells["New & <Sheet>"].toArray(),
              Array({Array({"A1", "a", "s"}), Array({"B1", 1, "n"}), Array({"A2", "b", "s"}),
                          Array({"B2", 2, "n"})}));

    const auto oldParts = Parts(before);
    const auto newParts = Parts(after);
    // Adding a sheet adds exactly one part, the new worksheet.
    EXPECT_EQ(newParts.size(), oldParts.size() + 1);
    // Only these three parts list sheets, relationships and content types, so only they may
    // change. Each must change by a single inserted piece, checked with OneInsertion.
    const QStringList edited = {"[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
    for (auto it = oldParts.cbegin(); it != oldParts.cend(); ++it) {
        ASSERT_TRUE(newParts.contains(it.key())) << it.key().toStdString();
        if (edited.contains(it.key())) {
            EXPECT_TRUE(OneInsertion(it.value(), newParts[it.key()])) << it.key().toStdString();
        } else {
            // Every other part must keep its bytes exactly, not just its meaning.
            EXPECT_EQ(newParts[it.key()], it.value()) << it.key().toStdString();
        }
    }
}

TEST_F(WorkbookFiles, ASheetOfTheSameNameIsReplaced)
{
    const QString file = Copy("existing.xlsx", "book.xlsx");
    const auto oldParts = Parts(platform::ReadFileBytes(file, 1 << 20));
    // Writing to an existing sheet name replaces that sheet's cells in place. "3,5" becomes the
    // number 3.5.
    OfficeFiles().WriteSheet(file, QStringLiteral("Data"), Table(1, 2, {"new", "3,5"}));
    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Data", "Notes"}));
    EXPECT_EQ(json["cells"].toObject()["Data"].toArray(),
              Array({Array({"A1", "new", "s"}), Array({"B1", 3.5, "n"})}));
    EXPECT_EQ(json["cells"].toObject()["Notes"].toArray(), Array({Array({"A1", "keep me", "s"})}));
    const auto newParts = Parts(platform::ReadFileBytes(file, 1 << 20));
    // Replacing a sheet leaves the set of parts unchanged, and only the replaced worksheet's bytes
    // differ.
    EXPECT_EQ(newParts.keys(), oldParts.keys());
    for (auto it = oldParts.cbegin(); it != oldParts.cend(); ++it) {
        if (it.key() != "xl/worksheets/sheet1.xml") {
            EXPECT_EQ(newParts[it.key()], it.value()) << it.key().toStdString();
        }
    }

    // A name that differs in letter case only is refused; the file stays.
    const QByteArray kept = platform::ReadFileBytes(file, 1 << 20);
    // "DATA" differs from the existing "Data" only in letter case, so it is refused. The message
    // quotes the sheet it clashes with.
    const QString clash = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(file, QStringLiteral("DATA"), Table(1, 1, {"x"})); });
    EXPECT_TRUE(clash.startsWith("Cannot Create file " + file + ": ")) << clash;
    EXPECT_TRUE(clash.contains("\"Data\"")) << clash;
    // A slash is a character a sheet name cannot hold. SheetNameProblem at the end of this file
    // lists the others.
    const QString bad = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(file, QStringLiteral("a/b"), Table(1, 1, {"x"})); });
    EXPECT_TRUE(bad.contains("cannot hold")) << bad;
    // Neither refusal changes a byte of the file.
    EXPECT_EQ(platform::ReadFileBytes(file, 1 << 20), kept);
}

TEST_F(WorkbookFiles, ReplacingASheetDropsTheCalculationChain)
{
    // A workbook with a calculation chain naming a formula cell of Data.
    const QString file = Copy("existing.xlsx", "chain.xlsx");
    // Builds the chain by editing the package's parts: the chain part itself, a relationship to
    // it, and a content-type override for it. All three must be gone after the sheet is replaced.
    auto parts = Parts(platform::ReadFileBytes(file, 1 << 20));
    parts["xl/calcChain.xml"] = "<?xml version=\"1.0\"?><calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"B2\" i=\"1\"/></calcChain>";
    parts["xl/_rels/workbook.xml.rels"].replace("</Relationships>",
        "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/></Relationships>");
    parts["[Content_Types].xml"].replace("</Types>",
        "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    // The edited parts are zipped again in name order and written over the copy, producing a
    // workbook with a calculation chain.
    platform::TZipWriter writer;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        writer.Add(it.key(), it.value());
    platform::WriteFileAtomically(file, writer.Finish());

    // Replacing Data must drop the chain part, its relationship and its content type, and still
    // leave a workbook openpyxl reads with both sheets.
    OfficeFiles().WriteSheet(file, QStringLiteral("Data"), Table(1, 1, {"x"}));
    const auto after = Parts(platform::ReadFileBytes(file, 1 << 20));
    EXPECT_FALSE(after.contains("xl/calcChain.xml"));
    EXPECT_FALSE(after["xl/_rels/workbook.xml.rels"].contains("calcChain"));
    EXPECT_FALSE(after["[Content_Types].xml"].contains("calcChain"));
    EXPECT_EQ(officetest::ReadJson(QStringLiteral("read-workbook"), file)["sheets"].toArray(), Array({"Data", "Notes"}));
}

TEST_F(WorkbookFiles, WithoutAFileSaveToSheetMakesANewWorkbook)
{
    const QString file = Path("fresh.xlsx");
    OfficeFiles().WriteSheet(file, QStringLiteral("Only"), Table(1, 1, {"v"}));
    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Only"}));
    EXPECT_EQ(json["cells"].toObject()["Only"].toArray(), Array({Array({"A1", "v", "s"})}));
}

TEST_F(WorkbookFiles, LegacyAndForeignFilesAreRefusedByTheirContent)
{
    // The .xlsx extension is deliberate: the kind of file must come from its bytes, not from its
    // name.
    const QString legacy = Path("old.xlsx"); // the name says nothing
    // The compound-document signature followed by zeros has a header that cannot be read, so
    // reading it fails on the header.
    platform::WriteFileAtomically(legacy, QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1000, '\0'));
    // A compound document is read as a legacy workbook (this one is empty
    // past its signature); one is never written into.
    EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(legacy); }),
              "Incorrect XLS file " + legacy + ": the compound document's header is damaged");
    // Writing into a legacy file is refused before anything is written, and the check that follows
    // shows the file still starts with its signature.
    const QString write = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(legacy, QStringLiteral("S"), Table(1, 1, {"x"})); });
    EXPECT_TRUE(write.startsWith("Cannot Create file " + legacy + ": a legacy binary office file")) << write;
    EXPECT_TRUE(platform::ReadFileBytes(legacy, 4096).startsWith(QByteArray::fromHex("D0CF11E0")));

    const QString text = Path("notes.xlsx");
    platform::WriteFileAtomically(text, "just some text");
    // Bytes that are neither a compound document nor a zip package are not a workbook.
    EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(text, QString()); }),
              "Incorrect XLS file " + text + ": the file is not a workbook");
    const QString missing = Path("missing.xlsx");
    // Reading a missing file fails with "does not exist", and the check that follows shows no file
    // is created by the attempt.
    EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(missing, QString()); }),
              "Incorrect XLS file " + missing + ": the file does not exist");
    EXPECT_FALSE(QFile::exists(missing));

    // A document is a zip package of another kind.
    const QString doc = Path("table.xlsx");
    TDocumentTable table;
    table.Cells = Table(1, 1, {"x"});
    // WriteDocument produces a zip package whose content is a word-processing document. SheetNames
    // must refuse it by that content even though the file is named .xlsx.
    OfficeFiles().WriteDocument(doc, table, false, QString());
    const QString kind = ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(doc); });
    EXPECT_TRUE(kind.endsWith("The package is a word-processing document, not a workbook")) << kind;
}

TEST_F(WorkbookFiles, AFailedWriteRaisesAndKeepsTheOldFile)
{
    const QString file = Copy("existing.xlsx", "book.xlsx");
    const QByteArray before = platform::ReadFileBytes(file, 1 << 20);
    // Every system call stays as it is except Write, which fails as a full disk would, with
    // ENOSPC.
    platform::TFileSystemCalls calls = platform::SystemFileCalls();
    calls.Write = [](int, const char *, unsigned long) -> long {
        errno = ENOSPC;
        return -1;
    };
    // The previous calls are kept so they can be put back once both writes have failed.
    const platform::TFileSystemCalls previous = platform::SetFileSystemCalls(calls);
    const QString addSheet = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(file, QStringLiteral("New"), Table(1, 1, {"x"})); });
    // The second write passes no sheet name, which exercises a different writing path from the
    // first one, where a sheet is added to the existing file.
    const QString newBook = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(file, QString(), Table(1, 1, {"x"})); });
    // The real calls are put back before the checks below.
    platform::SetFileSystemCalls(previous);
    for (const QString &message : {addSheet, newBook}) {
        EXPECT_TRUE(message.startsWith("Cannot Create file " + file + ": ")) << message;
        EXPECT_TRUE(message.contains("No space left on device")) << message;
    }
    // After both failures the old file keeps its bytes, and the test directory holds no file other
    // than book.xlsx.
    EXPECT_EQ(platform::ReadFileBytes(file, 1 << 20), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"book.xlsx"})) << "no temporary file left";
}

TEST_F(WorkbookFiles, ATablePastTheFormatIsRefused)
{
    const QString file = Path("big.xlsx");
    TTextTable wide;
    wide.Rows = 1;
    // One column more than a sheet can hold. The texts are empty, so the size alone must cause the
    // refusal.
    wide.Cols = kSheetMaxColumns + 1;
    for (int i = 0; i < wide.Cols; ++i)
        wide.Texts.append(QString());
    const QString message = ErrorText<EExtGridError>([&] { OfficeFiles().WriteSheet(file, QString(), wide); });
    EXPECT_TRUE(message.contains("do not fit a sheet")) << message;
    // The refusal comes before any file is made.
    EXPECT_FALSE(QFile::exists(file));
}

TEST(WorkbookValues, NumbersDatesAndFormats)
{
    platform::ScopedFormatSettings regional(platform::FormatSettingsWithDecimal(u','));
    const std::pair<double, const char *> numbers[] = {
        {0, "0"}, {-0.0, "0"}, {42, "42"}, {-2.5, "-2,5"}, {0.1 + 0.2, "0,3"}, {1e15, "1E15"},
        {123456789012345, "123456789012345"}, {1e-5, "1E-5"}, {0.0001, "0,0001"}, {1.5e300, "1,5E300"},
    };
    for (const auto &[value, text] : numbers)
        EXPECT_EQ(NumberText(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");

    platform::TDateTime d = 0;
    // In the 1900 system, serial 61 maps to 61 unchanged.
    EXPECT_TRUE(SerialToDateTime(61, false, d));
    EXPECT_EQ(d, 61) << "1 March 1900";
    // Serial 59 maps to 60, so serials below the nonexistent 29 February 1900 are shifted by one.
    EXPECT_TRUE(SerialToDateTime(59, false, d));
    EXPECT_EQ(d, 60) << "28 February 1900, before the day that never was";
    EXPECT_TRUE(SerialToDateTime(0.25, false, d));
    EXPECT_EQ(d, 0.25);
    // The 1904 system adds 1462 days: its serial 0 maps to 1462.
    EXPECT_TRUE(SerialToDateTime(0, true, d));
    EXPECT_EQ(d, 1462) << "1 January 1904";
    // A negative serial gives no date and returns false.
    EXPECT_FALSE(SerialToDateTime(-1, false, d));

    const std::tuple<int, const char *, bool> formats[] = {
        {14, "", true},   {22, "", true},  {45, "", true},  {0, "", false},   {2, "", false},  {49, "", false},
        {164, "dd/mm/yyyy", true}, {164, "[h]:mm:ss", true}, {164, "0.00", false}, {164, "General", false},
        {164, "\"day\" 0", false}, {164, "[Red]0.0;[Blue]-0.0", false}, {164, "0.0E+00", false},
        {164, "#,##0 \\d", false}, {164, "yyyy", true}, {164, "0;\"text\";mm", false}, {164, "_-* #,##0_-", false},
    };
    for (const auto &[id, code, date] : formats)
        EXPECT_EQ(IsDateNumberFormat(id, QString::fromLatin1(code)), date) << id << " " << code;

}

// One rule for the text of a number under its format, whichever reader
// met it: a day part shows its date, a value under one day in the 1900
// system its time alone, a serial no date can show its number.
TEST(WorkbookValues, ANumberUnderItsFormatReadsTheSameInEveryReader)
{
    // A year-first date with dashes, so the expected texts show exactly which day the serial
    // became.
    platform::TFormatSettings fs = platform::FormatSettingsWithDecimal(u',');
    fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u':';
    const platform::ScopedFormatSettings regional(fs);
    struct Case {
        double number;
        bool date;
        bool date1904;
        const char *text;
    };
    const Case cases[] = {
        {10.632060185185185, true, false, "1900-01-10 15:10:10"}, // ten days and a time
        {10.632060185185185, true, true, "1904-01-11 15:10:10"},
        {0.632060185185185, true, false, "15:10:10"},             // under one day: the time alone
        {0.632060185185185, true, true, "1904-01-01 15:10:10"},   // the 1904 system's day 0 is a day
        {0, true, false, "00:00:00"},
        {1, true, false, "1900-01-01"},                           // midnight shows no time
        {61, true, false, "1900-03-01"},
        {45351.75, true, false, "2024-02-29 18:00:00"},
        {2958465.9999, true, false, "9999-12-31 23:59:51"},       // the last day, cut to the second
        {2958465.9999, true, true, "2958465,9999"},               // past 9999 in the 1904 system
        {2957003.5, true, true, "9999-12-31 12:00:00"},           // its last day
        {2957004, true, true, "2957004"},
        {2958466, true, false, "2958466"},
        {-2, true, false, "-2"},
        {10.632060185185185, false, false, "10,6320601851852"},
        {0.5, false, true, "0,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SheetNumberText(c.number, c.date, c.date1904), QString::fromLatin1(c.text))
            << c.number << (c.date ? " date" : " plain") << (c.date1904 ? " 1904" : " 1900");

    platform::TDateTime d = 0;
    // Serial 2958465 is the last day the 1900 system can show.
    EXPECT_TRUE(SerialToDateTime(2958465, false, d));
    EXPECT_EQ(d, 2958465) << "31 December 9999";
    EXPECT_FALSE(SerialToDateTime(2958465, true, d)) << "the same serial lies past 9999 in the 1904 system";
    // Taking away the 1904 system's offset of 1462 gives a serial that maps back to that same last
    // day.
    EXPECT_TRUE(SerialToDateTime(2958465 - 1462, true, d));
    EXPECT_EQ(d, 2958465);
}

// Number cells' texts: numbers, and what a spreadsheet shows as an error
// (past a double, not finite); anything else is no number.
TEST(WorkbookValues, NumberCellTextsAndTheNonFiniteOnes)
{
    // No regional settings are set here, and the texts use a dot decimal.
    struct Case {
        const char *text;
        bool number;
        double value; // NaN: any value that is not finite
    };
    // NaN marks the cases that only need a non-finite result. NaN never compares equal, and the
    // sign of an infinity is not checked.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"12.5", true, 12.5}, {" -3 ", true, -3}, {"1e3", true, 1000}, {"1E-400", true, 0}, {"1e309", true, nan},
        {"-1e309", true, nan}, {"NaN", true, nan}, {"nan", true, nan}, {"INF", true, nan}, {"-inf", true, nan},
        {"Infinity", true, nan}, {"abc", false, 0}, {"", false, 0}, {"1e", false, 0}, {"1.2.3", false, 0},
    };
    for (const Case &c : cases) {
        double value = 0;
        // ASSERT stops at the first text whose acceptance is wrong, before its value is looked at.
        ASSERT_EQ(ReadSheetNumber(QString::fromLatin1(c.text), value), c.number) << c.text;
        if (!c.number)
            continue;
        if (std::isnan(c.value))
            EXPECT_FALSE(std::isfinite(value)) << c.text;
        else
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(WorkbookValues, PlainNumbersAndSheetNames)
{
    platform::ScopedFormatSettings regional(platform::FormatSettingsWithDecimal(u','));
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0"}, {"12", "12"}, {"-3", "-3"}, {"12,5", "12.5"}, {"0,25", "0.25"}, {"12,50", "12.5"},
        {"123456789012345", "123456789012345"}, {"1234567890123456", ""}, {"0,000000000000001", "0.000000000000001"},
        {"007", ""}, {"-007", ""}, {"12.5", ""}, {"1e3", ""}, {" 5", ""}, {"5 ", ""}, {"", ""}, {"-", ""},
        {",5", ""}, {"5,", ""}, {"1.000", ""}, {"+5", ""}, {"-0", ""}, {"-0,0", ""}, {"٣", ""},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(PlainNumber(QString::fromUtf8(text)), QString::fromLatin1(number)) << text;
    EXPECT_EQ(SheetNameProblem(QStringLiteral("Sheet 1")), "");
    for (const char *bad : {"", "a:b", "a\\b", "a/b", "a?b", "a*b", "a[b", "a]b", "'a", "a'", "1234567890123456789012345678901X"})
        EXPECT_NE(SheetNameProblem(QString::fromLatin1(bad)), "") << bad;
}
