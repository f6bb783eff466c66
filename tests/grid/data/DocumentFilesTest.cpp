// Documents through the transfer back-end, read back by python-docx.

#include "grid/data/CellAddress.h"
#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"

#include "tests/grid/data/PythonOffice.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace grid;
using namespace grid::office;
using officetest::Array;

namespace {

// The title holds & and <, and cells hold a line break and a tab, so the writer's escaping is
// tested. Align gives one alignment per cell, row by row.
TDocumentTable Sample()
{
    TDocumentTable table;
    table.Title = QStringLiteral("Grid & <title>");
    table.Cells = TTextTable{2, 3, {"Name", "Amount", "Mid", "a\nb", "12,50", "c\td"}};
    table.Align = {TParagraphAlign::Left, TParagraphAlign::Right, TParagraphAlign::Center,
                   TParagraphAlign::Left, TParagraphAlign::Right, TParagraphAlign::Center};
    return table;
}

// Builds a paragraph as the read-document script reports it; the alignment is left unless given.
QJsonObject Paragraph(const QString &text, const char *align = "left")
{
    return QJsonObject{{"type", "p"}, {"text", text}, {"align", QString::fromLatin1(align)}};
}

// Builds Sample's table as read-document reports it: 2 rows of 3 cells, with cells and alignments
// nested by row.
QJsonObject SampleTable()
{
    return QJsonObject{{"type", "tbl"},
                       {"rows", 2},
                       {"cols", 3},
                       {"cells", Array({Array({"Name", "Amount", "Mid"}), Array({"a\nb", "12,50", "c\td"})})},
                       {"align", Array({Array({"left", "right", "center"}), Array({"left", "right", "center"})})}};
}

// Builds the one-cell table already in base.docx, as the expected bodies show.
QJsonObject OldTable()
{
    return QJsonObject{{"type", "tbl"},
                       {"rows", 1},
                       {"cols", 1},
                       {"cells", Array({Array({"old table"})})},
                       {"align", Array({Array({"left"})})}};
}

// Maps each zip entry's name to its bytes, reading the file up to 4 MiB, so parts can be compared
// before and after a write.
QMap<QString, QByteArray> Parts(const QString &file)
{
    platform::TZipReader zip(platform::ReadFileBytes(file, 1 << 22));
    QMap<QString, QByteArray> parts;
    for (int i = 0; i < zip.Entries().size(); ++i)
        parts.insert(zip.Entries()[i].Name, zip.Read(i));
    return parts;
}

class DocumentFiles : public ::testing::Test {
protected:
    // The make-document script writes the fixture documents into the temporary folder. Calling
    // SetUp again rebuilds base.docx.
    void SetUp() override { officetest::RunScript(QStringLiteral("make-document"), m_dir.path()); }
    QString Path(const char *name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }
    QJsonArray Body(const QString &file) const
    {
        return officetest::ReadJson(QStringLiteral("read-document"), file)["body"].toArray();
    }
    // Appends to base.docx and checks that only the document part changed.
    QJsonArray Append(const QString &bookmark)
    {
        const QString file = Path("base.docx");
        const auto before = Parts(file);
        // true asks for an append at the bookmark instead of a new document.
        OfficeFiles().WriteDocument(file, Sample(), true, bookmark);
        const auto after = Parts(file);
        // The same part names must remain, and every part except word/document.xml must keep its
        // exact bytes.
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() != "word/document.xml") {
                EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
            }
        }
        EXPECT_TRUE(after["word/document.xml"].contains("w:name=\"GridHere\"")) << "bookmarks stay";
        return Body(file);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DocumentFiles, ANewDocumentHasTheTableFirstThenTheTitle)
{
    const QString file = Path("new.docx");
    OfficeFiles().WriteDocument(file, Sample(), false, QString());
    // A new document holds the table, then the title, then an empty paragraph.
    EXPECT_EQ(Body(file), Array({SampleTable(), Paragraph("Grid & <title>"), Paragraph("")}));
}

TEST_F(DocumentFiles, AppendingPutsTheTitleFirstAndSplitsTheParagraphAtTheBookmark)
{
    // The title goes before the old body. The paragraph "Here after" is split at GridHere into
    // "Here " and "after", with the table between them.
    EXPECT_EQ(Append(QStringLiteral("GridHere")),
              Array({Paragraph("Grid & <title>"), Paragraph("Report"), Paragraph("Before"), Paragraph("Here "),
                          SampleTable(), Paragraph("after"), Paragraph("Start"), OldTable(), Paragraph("End", "center")}));
}

TEST_F(DocumentFiles, ABookmarkAtTheStartOfAParagraphTakesTheTableBeforeIt)
{
    // Here the paragraph stays whole: the table goes before the paragraph "Start", where this
    // bookmark sits.
    EXPECT_EQ(Append(QStringLiteral("atstart")),
              Array({Paragraph("Grid & <title>"), Paragraph("Report"), Paragraph("Before"), Paragraph("Here after"),
                          SampleTable(), Paragraph("Start"), OldTable(), Paragraph("End", "center")}));
}

TEST_F(DocumentFiles, WithoutTheBookmarkTheTableGoesToTheEnd)
{
    for (const char *bookmark : {"Missing", ""}) {
        // SetUp runs again so each round appends to a fresh base.docx, not to the result of the
        // round before.
        SetUp();
        // An unknown name and an empty name both put the table at the end, followed by an empty
        // paragraph.
        EXPECT_EQ(Append(QString::fromLatin1(bookmark)),
                  Array({Paragraph("Grid & <title>"), Paragraph("Report"), Paragraph("Before"), Paragraph("Here after"),
                              Paragraph("Start"), OldTable(), Paragraph("End", "center"), SampleTable(), Paragraph("")}))
            << bookmark;
    }
}

TEST_F(DocumentFiles, AppendingToWhatIsNoDocumentRaisesAndChangesNothing)
{
    const QString missing = Path("missing.docx");
    const auto failure = [&](const QString &file) -> QString {
        return testsupport::ErrorText<EExtGridError>([&] { OfficeFiles().WriteDocument(file, Sample(), true, QString()); });
    };
    EXPECT_EQ(failure(missing), "Cannot Create file " + missing + ": the file does not exist");
    EXPECT_FALSE(QFile::exists(missing));

    const QString book = Path("book.docx");
    // WriteSheet makes a workbook package. The refused append must leave its bytes as they were.
    OfficeFiles().WriteSheet(book, QString(), TTextTable{1, 1, {"x"}});
    const QByteArray bytes = platform::ReadFileBytes(book, 1 << 20);
    EXPECT_TRUE(failure(book).endsWith("The package is a workbook, not a word-processing document")) << failure(book);
    EXPECT_EQ(platform::ReadFileBytes(book, 1 << 20), bytes);

    const QString legacy = Path("old.doc");
    // A file starting with these eight bytes and padded with zeros must be refused as a legacy
    // binary office file.
    platform::WriteFileAtomically(legacy, QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    EXPECT_TRUE(failure(legacy).contains("a legacy binary office file")) << failure(legacy);

    TDocumentTable empty;
    const QString none = Path("none.docx");
    try {
        // A table with no cells is refused before any file is made.
        OfficeFiles().WriteDocument(none, empty, false, QString());
        ADD_FAILURE() << "a table without cells was written";
    } catch (const EExtGridError &e) {
        EXPECT_TRUE(e.Message().contains("at least one row")) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(none));
}
