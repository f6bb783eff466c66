// Workbooks built to hurt: each gives a clear error or a bounded result.

#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"

#include "tests/grid/data/HostileWorkbooks.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ZipBytes.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace grid;
using namespace grid::office;
using namespace officetest;

namespace {

// Each test gets its own temporary directory and file path.
class HostileWorkbooks : public ::testing::Test {
protected:
    // Reads the file's active sheet; answers the error's text.
    QString Failure(const QByteArray &bytes)
    {
        // Writes the bytes, reads the sheet names and then the active sheet (empty name). An
        // EExtGridError comes back prefixed with its type. A platform exception must start with
        // the "Incorrect XLS file <path>: " prefix, and only the rest is returned.
        platform::WriteFileAtomically(m_file, bytes);
        try {
            OfficeFiles().SheetNames(m_file);
            OfficeFiles().ReadSheet(m_file, QString());
        } catch (const EExtGridError &e) {
            return QStringLiteral("EExtGridError: ") + e.Message();
        } catch (const platform::Exception &e) {
            EXPECT_TRUE(e.Message().startsWith("Incorrect XLS file " + m_file + ": ")) << e.Message();
            // The 2 skips the ": " after the path.
            return e.Message().mid(QStringLiteral("Incorrect XLS file ").size() + m_file.size() + 2);
        }
        // Reached only when both reads succeed.
        return QStringLiteral("<no error>");
    }

    QTemporaryDir m_dir;
    QString m_file = QDir(m_dir.path()).filePath(QStringLiteral("hostile.xlsx"));
};

} // namespace

TEST_F(HostileWorkbooks, TheBaseWorkbookReads)
{
    platform::WriteFileAtomically(m_file, Workbook());
    EXPECT_EQ(OfficeFiles().ReadSheet(m_file, QString()).UsedRange, "$A$1:$B$1");
}

TEST_F(HostileWorkbooks, ZipBombsStopAtTheirClaimsOrAtTheLimits)
{
    // 40 MB of a string table that claims 200 bytes: inflating stops there.
    QByteArray lying = WithStrings(QByteArray("<sst>") + QByteArray(40 * 1024 * 1024, ' ') + "</sst>");
    // 40 MiB of blanks sit behind a claim of 200 bytes. The read must stop once the data passes
    // what was claimed.
    ASSERT_EQ(testsupport::SetDeclaredZipSize(lying, "xl/sharedStrings.xml", 200), 2);
    EXPECT_TRUE(Failure(lying).contains("holds more than the 200 bytes it claims")) << Failure(lying);
    // An honest claim past the limit is refused before anything inflates.
    QByteArray huge = Workbook();
    ASSERT_EQ(testsupport::SetDeclaredZipSize(huge, "xl/worksheets/sheet1.xml", 0x7FFFFFFFu), 2);
    // The claim 0x7FFFFFFF is refused against the 268435456-byte (256 MiB) limit before anything
    // inflates.
    EXPECT_TRUE(Failure(huge).contains("more than the 268435456 allowed")) << Failure(huge);
}

// What is damaged or too large at the edge of a package costs only
// itself: bytes after the package's end are left out, and a sheet part
// over the size bound refuses that sheet alone.
TEST_F(HostileWorkbooks, ADamagedEdgeCostsOnlyItself)
{
    const QByteArray base = Workbook();
    // Each case appends bytes after the end of the package. Each must read exactly like the base
    // workbook: one sheet "S", range A1:B1, two values.
    const std::pair<const char *, QByteArray> trailing[] = {
        {"a newline", base + "\n"},
        {"a CR LF", base + "\r\n"},
        {"a kilobyte of zeros", base + QByteArray(1024, '\0')},
        {"text", base + "-- end of attachment --\r\n"},
    };
    for (const auto &[what, bytes] : trailing) {
        SCOPED_TRACE(what);
        platform::WriteFileAtomically(m_file, bytes);
        EXPECT_EQ(Failure(bytes), "<no error>");
        EXPECT_EQ(OfficeFiles().SheetNames(m_file), QStringList({"S"}));
        const TSheetContent content = OfficeFiles().ReadSheet(m_file, QString());
        EXPECT_EQ(content.UsedRange, "$A$1:$B$1");
        EXPECT_EQ(content.Values.size(), 2u);
    }

    // The first sheet's part claims 400 MB, past the 256 MB bound; the
    // second is small.
    QByteArray twoSheets = WorkbookWithSheet(NewWorkbook(QStringLiteral("Big"), TTextTable{1, 1, {"b"}}),
                                             QStringLiteral("Small"), TTextTable{1, 2, {"s", "2"}});
    const QByteArray bigPart = platform::TZipReader(twoSheets).Read(QStringLiteral("xl/workbook.xml"));
    // "Big" comes first in the workbook part, so sheet1.xml, the part given the oversized claim,
    // is Big's.
    ASSERT_TRUE(bigPart.indexOf("Big") < bigPart.indexOf("Small"));
    ASSERT_EQ(testsupport::SetDeclaredZipSize(twoSheets, "xl/worksheets/sheet1.xml", 400u * 1024 * 1024), 2);
    platform::WriteFileAtomically(m_file, twoSheets);
    // Sheet names still read, because only opening the big part is refused.
    EXPECT_EQ(OfficeFiles().SheetNames(m_file), QStringList({"Big", "Small"}));
    const TSheetContent small = OfficeFiles().ReadSheet(m_file, QStringLiteral("Small"));
    EXPECT_EQ(small.UsedRange, "$A$1:$B$1");
    ASSERT_EQ(small.Values.size(), 2u);
    EXPECT_EQ(small.Values[0].Text, "s");
    const QString refused = "Incorrect XLS file " + m_file
                            + ": The zip entry \"xl/worksheets/sheet1.xml\" claims 419430400 bytes, more than the 268435456 allowed";
    EXPECT_EQ(testsupport::ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(m_file, QStringLiteral("Big")); }), refused);
    EXPECT_EQ(testsupport::ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(m_file, QString()); }), refused)
        << "the active sheet is the big one";
}

TEST_F(HostileWorkbooks, ADimensionClaimIsNotTheUsedRange)
{
    // The dimension element claims the whole sheet, but the used range comes from the cells
    // actually present, here B2 alone.
    platform::WriteFileAtomically(
        m_file, Workbook({{"xl/worksheets/sheet1.xml",
                           Sheet("<dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"2\"><c r=\"B2\"><v>5</v></c></row></sheetData>")}}));
    const TSheetContent content = OfficeFiles().ReadSheet(m_file, QString());
    EXPECT_EQ(content.UsedRange, "$B$2");
    ASSERT_EQ(content.Values.size(), 1u);
    EXPECT_EQ(content.Values[0].Text, "5");
}

TEST_F(HostileWorkbooks, MissingPartsAreNamed)
{
    struct Case {
        const char *what;
        QMap<QString, std::optional<QByteArray>> changes;
        const char *expected;
    };
    // In each case a nullopt entry leaves that part out of the package. The error must name what
    // is missing.
    const QList<Case> cases = {
        {"package relationships", {{"_rels/.rels", std::nullopt}}, "names no main part"},
        {"workbook part", {{"xl/workbook.xml", std::nullopt}}, "main part xl/workbook.xml is missing"},
        {"sheet part", {{"xl/worksheets/sheet1.xml", std::nullopt}}, "is missing its part xl/worksheets/sheet1.xml"},
        {"content types", {{"[Content_Types].xml", std::nullopt}}, "not a workbook"},
        {"workbook relationships", {{"xl/_rels/workbook.xml.rels", std::nullopt}}, "lists the sheet \"S\" without a part"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Failure(Workbook(c.changes)).contains(QString::fromLatin1(c.expected))) << c.what << ": " << Failure(Workbook(c.changes));
    // An empty shared-strings part is refused as not well-formed.
    EXPECT_TRUE(Failure(WithStrings({})).contains("xl/sharedStrings.xml is not well-formed")) << Failure(WithStrings({}));
}

TEST_F(HostileWorkbooks, MalformedContentIsRefused)
{
    // 200 nested opening tags, well past the depth of 64 the reader allows.
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<x>";
    struct Case {
        QByteArray sheet;
        const char *expected;
    };
    // XFE is one column past XFD and row 1048577 one row past 1048576. A shared-string reference
    // with no strings part is refused, and so are a document type declaration and any declared
    // encoding other than UTF-8.
    const QList<Case> cases = {
        {kSheetStart + "<sheetData><row>", "not well-formed"},
        {kSheetStart + "<sheetData></row></sheetData></worksheet>", "not well-formed"},
        {Sheet("<sheetData>" + deep + "</sheetData>"), "nests its elements more than 64 deep"},
        {"<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>",
         "declares a document type"},
        {Sheet("<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"), "cell outside the sheet: \"XFE1\""},
        {Sheet("<sheetData><row r=\"1048577\"><c><v>1</v></c></row></sheetData>"), "row outside the sheet"},
        {Sheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>"), "refers to string 0"},
        {Sheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"b\"><v>maybe</v></c></row></sheetData>"), "Boolean cell A1"},
        {Sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>abc</v></c></row></sheetData>"), "number cell A1"},
        {Sheet("<sheetData><row r=\"1\"><c r=\"A1\" t=\"zz\"><v>1</v></c></row></sheetData>"), "unknown type \"zz\""},
        {QByteArray("\xFF\xFE<\0x\0", 6), "not well-formed"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet/>", "encoding ISO-8859-1"},
        {"\xC3\x28<worksheet/>", "not valid UTF-8"},
    };
    for (const Case &c : cases) {
        const QString failure = Failure(Workbook({{"xl/worksheets/sheet1.xml", c.sheet}}));
        EXPECT_TRUE(failure.contains(QString::fromLatin1(c.expected))) << c.sheet.left(80).constData() << " -> " << failure;
    }
}

TEST_F(HostileWorkbooks, NamesAndTargetsThatLeaveThePackageAreRefused)
{
    QByteArray evil = Workbook({{"zz/evil.xml", QByteArray("x")}});
    // The entry name is changed after the package is built, so that the name itself climbs out of
    // the package with "..".
    evil.replace("zz/evil.xml", "../evil.xml");
    EXPECT_TRUE(Failure(evil).contains("unsafe name: \"../evil.xml\"")) << Failure(evil);

    // A relationship whose target climbs out of the package with parent steps must be refused by
    // the relationship reader.
    const QByteArray rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"../../../etc/passwd\"/>"
                            "</Relationships>";
    EXPECT_TRUE(Failure(Workbook({{"xl/_rels/workbook.xml.rels", rels}})).contains("leads out of the package"))
        << Failure(Workbook({{"xl/_rels/workbook.xml.rels", rels}}));
}
