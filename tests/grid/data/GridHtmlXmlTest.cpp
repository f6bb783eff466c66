// HTML and XML on real grids: golden HTML tables (classes shared and added,
// spans, the header row, links, images numbered on from the folder), XHTML
// checked by xmllint, ASCII pages lossless; the XML rows export byte for
// byte and the imports of old, indented, malformed and level-mode files.

#include "tests/grid/data/FileGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/ExtGridCells.h"
#include "grid/data/XmlCodec.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/process/UrlOpener.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace grid;
using namespace filetest;

namespace {

// The table lines after the style block.
QStringList Lines(const QString &html) { return html.split(QStringLiteral("\r\n")); }

// Finds the style rule for class index N by looking for a line that starts ".cN {". It answers the
// whole rule line, or an empty string when no such rule exists, so a later contains() check fails
// instead of throwing.
QString Style(const QString &html, int index)
{
    for (const QString &line : Lines(html))
        if (line.startsWith(QStringLiteral(".c%1 {").arg(index)))
            return line;
    return QString();
}

// Compares the page line by line, split on CRLF by Lines. Any change to the spacing, the attribute
// order, the line ends or the escaping of '<' and '&' shows up here as a mismatch.
TEST(GridHtml, PlainTableGolden)
{
    auto f = FileGrid::Plain(2, 2);
    f->grid->SetCells(0, 0, QStringLiteral("a<b"));
    f->grid->SetCells(1, 1, QStringLiteral("x & y"));
    const QString html = f->grid->SaveToHTMLString(QString());
    const QStringList lines = Lines(html);
    ASSERT_GE(lines.size(), 10) << html.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("<style>"));
    // The grid's font and colours: window text on window white.
    EXPECT_EQ(lines[1], QStringLiteral(".c0 {background-color: #FFFFFF;color: #000000;font-size:8pt;font-family: Tahoma;"
                                       "vertical-align: top}"));
    // The filled and the empty cells look alike, so every cell shares class c0 and the style block
    // holds that single rule.
    EXPECT_EQ(lines[2], QStringLiteral("</style>")) << "one look, one class";
    EXPECT_EQ(lines[3], QStringLiteral("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">"));
    // The nowrap attribute follows the grid's WordWrap setting, so the expected cells are built
    // from that setting instead of assuming one.
    const QString wrap = f->grid->WordWrap() ? QString() : QStringLiteral(" nowrap");
    EXPECT_EQ(lines.mid(4, 8), (QStringList{
                                   QStringLiteral("<TR>"),
                                   QStringLiteral("<TD class=\"c0\"%1>a&lt;b</td>").arg(wrap),
                                   QStringLiteral("<TD class=\"c0\"%1>&nbsp;</td>").arg(wrap),
                                   QStringLiteral("</TR>"),
                                   QStringLiteral("<TR>"),
                                   QStringLiteral("<TD class=\"c0\"%1>&nbsp;</td>").arg(wrap),
                                   QStringLiteral("<TD class=\"c0\"%1>x &amp; y</td>").arg(wrap),
                                   QStringLiteral("</TR>"),
                               }));
    EXPECT_EQ(lines[12], QStringLiteral("</TABLE>"));
}

// The fixed row is saved and becomes the header row. The two column widths go onto the header
// cells, and no width attribute appears in the body. The 2x2 merge becomes COLSPAN/ROWSPAN and
// writes its text once. Link texts are escaped both in href and in the shown text, and only the
// http and mailto cells become links.
TEST(GridHtml, ClassesSpansHeaderAndLinks)
{
    FileGrid f(3, 5); // one fixed row and column
    f.grid->SetSaveFixedRows(true);
    f.grid->SetCells(1, 0, QStringLiteral("Head <1>"));
    f.grid->SetCells(1, 1, QStringLiteral("bold"));
    f.grid->SetFontStyles(1, 1, platform::fsBold);
    f.grid->SetCells(2, 1, QStringLiteral("plain"));
    f.grid->MergeCells(1, 2, 2, 2);
    f.grid->SetCells(1, 2, QStringLiteral("merged"));
    f.grid->SetURLShow(true);
    f.grid->HTMLSettings().ColWidths()->Add(40);
    f.grid->HTMLSettings().ColWidths()->Add(41);
    f.grid->SetCells(0, 4, QStringLiteral("http://example.org/a?b=1&c=\"2\""));
    f.grid->SetCells(1, 4, QStringLiteral("mailto:me@example.org"));
    f.grid->SetCells(2, 4, QStringLiteral("see javascript:alert(1)"));
    const QString html = f.grid->SaveToHTMLString(QString());
    EXPECT_TRUE(html.contains(QStringLiteral(">Head &lt;1&gt;</td>"))) << "the header row is encoded too";
    EXPECT_TRUE(html.contains(QStringLiteral(" WIDTH=40>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral(" width="))) << "body widths only without a header row";
    EXPECT_TRUE(html.contains(QStringLiteral(" COLSPAN=\"2\" ROWSPAN=\"2\"")));
    EXPECT_EQ(html.count(QStringLiteral(">merged</td>")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"http://example.org/a?b=1&amp;c=&quot;2&quot;\">"
                                             "example.org/a?b=1&amp;c=&quot;2&quot;</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"mailto:me@example.org\">me@example.org</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">see javascript:alert(1)</td>"))) << "no link of other schemes";
    // The bold cell has a class of its own; plain body cells share one.
    const int boldAt = int(html.indexOf(QStringLiteral(">bold</td>")));
    const int plainAt = int(html.indexOf(QStringLiteral(">plain</td>")));
    // Takes the three characters after class=", for example `c2"`. Then mid(1, 1) gives "2" for
    // Style(). This reading holds only while class indexes stay single digits.
    const QString boldClass = html.mid(html.lastIndexOf(QStringLiteral("class=\""), boldAt) + 7, 3);
    const QString plainClass = html.mid(html.lastIndexOf(QStringLiteral("class=\""), plainAt) + 7, 3);
    EXPECT_NE(boldClass, plainClass);
    EXPECT_TRUE(Style(html, boldClass.mid(1, 1).toInt()).contains(QStringLiteral("font-weight: bold")));
    EXPECT_FALSE(Style(html, plainClass.mid(1, 1).toInt()).contains(QStringLiteral("font-weight: bold")));
    // With SetURLFull the link text keeps its scheme, so the mailto link shows the whole "mailto:"
    // text instead of the bare address.
    f.grid->SetURLFull(true);
    EXPECT_TRUE(f.grid->SaveToHTMLString(QString()).contains(QStringLiteral(">mailto:me@example.org</a>")));
}

// Encodes an 8x8 red image as PNG into a byte array, then reads it into a new picture. The buffer
// is closed and reopened ReadOnly because after writing its position is at the end, and
// LoadFromStream must start at the first byte. The heap-allocated picture is passed straight on to
// SetCellBitmap.
THTMLPicture *RedPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto *picture = new THTMLPicture;
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    picture->LoadFromStream(&buffer);
    return picture;
}

TEST(GridHtml, ImagesAreNumberedOnAfterThoseInTheFolder)
{
    auto f = FileGrid::Plain(3, 1);
    // One bitmap cell for each of the three columns of the single row, so the save writes three
    // pictures.
    for (int c = 0; c < 3; ++c) {
        TCellGraphic *g = f->grid->CreateCellGraphic(c, 0);
        g->SetCellType(ctBitmap);
        g->SetCellBitmap(RedPicture());
        g->SetCellCreated(true);
    }
    const QString page = f->Path(QStringLiteral("page.html"));
    f->grid->SaveToHTML(page);
    const QString images = f->Path(QStringLiteral("images"));
    EXPECT_EQ(QDir(images).entryList(QDir::Files),
              (QStringList{"img1.jpg", "img2.jpg", "img3.jpg"}));
    EXPECT_TRUE(ReadBytes(images + QStringLiteral("/img1.jpg")).startsWith("\xFF\xD8\xFF"));
    const QString html = QString::fromLatin1(ReadBytes(page));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src= \"file://") + f->dir.path() + QStringLiteral("/images/img2.jpg\">")))
        << html.toStdString();
    // The folder already holds img1 to img3, so the three pictures of the appended table become
    // img4, img5 and img6. The page then contains two tables.
    f->grid->AppendToHTML(page);
    EXPECT_TRUE(QFile::exists(images + QStringLiteral("/img4.jpg")));
    EXPECT_TRUE(QFile::exists(images + QStringLiteral("/img6.jpg")));
    EXPECT_EQ(QString::fromLatin1(ReadBytes(page)).count(QStringLiteral("<TABLE")), 2);
}

TEST(GridHtml, AsciiPagesSpellOtherCharactersAsNumbers)
{
    auto f = FileGrid::Plain(1, 1);
    // "café 😀" mixes a Latin-1 letter and a character outside the 16-bit range. Both must survive
    // in a page that holds only ASCII.
    f->grid->SetCells(0, 0, QStringLiteral("caf\u00E9 \U0001F600"));
    const QString page = f->Path(QStringLiteral("a.html"));
    QString opened;
    // The URL opener is swapped for a recorder around the save, because the `true` argument opens
    // the saved page, as `opened` proves. The previous opener is put back straight after the save.
    const platform::UrlOpener previous = platform::SetUrlOpener([&](const QString &url) {
        opened = url;
        return true;
    });
    f->grid->SaveToHTML(page, true);
    platform::SetUrlOpener(previous);
    // Each code point becomes one decimal reference: U+00E9 gives &#233; and U+1F600 gives
    // &#128512;, a single reference rather than one for each UTF-16 half.
    EXPECT_TRUE(ReadBytes(page).contains("caf&#233; &#128512;"));
    EXPECT_TRUE(opened.endsWith(QStringLiteral("/a.html"))) << opened.toStdString();
    // The third argument writes the page in its other byte form, told apart here only by the first
    // two bytes of the file.
    f->grid->SaveToHTML(page, false, true);
    EXPECT_TRUE(ReadBytes(page).startsWith("\xFF\xFE"));
}

// In XHTML mode the page opens with an us-ascii XML declaration. nowrap may appear only in its
// attribute form nowrap="nowrap". The CRLF inside a cell becomes "<br />". The summary, header,
// link and merge are then checked for well-formedness by xmllint.
TEST(GridHtml, XhtmlIsWellFormed)
{
    FileGrid f(3, 3);
    f.grid->SetSaveFixedRows(true);
    f.grid->HTMLSettings().SetXHTML(true);
    f.grid->HTMLSettings().SetNonBreakingText(true);
    f.grid->HTMLSettings().SetSummary(QStringLiteral("a \"table\" & more"));
    f.grid->HTMLSettings().ColWidths()->Add(20);
    f.grid->SetURLShow(true);
    f.grid->SetCells(1, 0, QStringLiteral("H\u00E9ad"));
    f.grid->SetCells(1, 1, QStringLiteral("two\r\nlines < & >"));
    f.grid->SetCells(2, 1, QStringLiteral("https://example.org/?a=1&b=2"));
    f.grid->MergeCells(1, 2, 2, 1);
    const QString page = f.Path(QStringLiteral("x.html"));
    f.grid->SaveToHTML(page);
    const QString html = QString::fromLatin1(ReadBytes(page));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"us-ascii\"?>\r\n"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("nowrap=\"nowrap\"")) || !html.contains(QStringLiteral("nowrap")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br />")));
    const QString unicodePage = f.Path(QStringLiteral("u.html"));
    f.grid->SaveToHTML(unicodePage, false, true);

    // Both pages are written before the skip, so the in-process checks above still run on machines
    // without xmllint.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (libxml2-utils)";
    for (const QString &file : {page, unicodePage}) {
        QProcess p;
        // --noout prints only errors, and --nonet keeps xmllint from loading anything over the
        // network. Each run is bounded at 30 s, so a hung tool fails the test rather than stalling
        // it.
        p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

// ---- XML

TEST(GridXml, ExportsTheRowsExactly)
{
    // Each grid row becomes a <row> element, and each cell becomes FIELD<col>. With ISO-8859-1, é
    // is the single byte \xE9. By default an empty cell is left out, which is why the second row
    // holds only FIELD0.
    auto f = FileGrid::Plain(2, 2);
    f->grid->SetCells(0, 0, QStringLiteral("a&b"));
    f->grid->SetCells(1, 0, QStringLiteral("\u00E9"));
    f->grid->SetCells(0, 1, QStringLiteral("z"));
    const QString path = f->Path(QStringLiteral("r.xml"));
    f->grid->SaveToXML(path, QStringLiteral("rows"), QStringLiteral("row"), nullptr);
    EXPECT_EQ(ReadBytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<rows>\r\n"
                                          "<row>\r\n<FIELD0>a&amp;b</FIELD0>\r\n<FIELD1>\xE9</FIELD1>\r\n</row>\r\n"
                                          "<row>\r\n<FIELD0>z</FIELD0>\r\n</row>\r\n</rows>\r\n"));
    // The single name replaces FIELD0 by "name", while FIELD1 keeps its default. The trailing true
    // writes the empty cell as an escaped pair of quotes.
    platform::TStringList names;
    names.Add(QStringLiteral("name"));
    f->grid->SaveToXML(path, QStringLiteral("rows"), QStringLiteral("row"), &names, true);
    const QByteArray withEmpty = ReadBytes(path);
    EXPECT_TRUE(withEmpty.contains("<name>z</name>\r\n<FIELD1>&quot;&quot;</FIELD1>")) << withEmpty.toStdString();

    // Loading into a 1x1 grid grows it to the file's size, and the quote pair reads back as an
    // empty cell, so the two grids match.
    auto g = FileGrid::Plain(1, 1);
    g->grid->LoadFromXML(path);
    EXPECT_EQ(g->Snapshot(), f->Snapshot()) << "empty cells read back as empty";

    // A control character, a root name containing a space, and a KOI8-R encoding each make
    // SaveToXML throw. The byte comparison after the first refusal shows the previous file is left
    // unchanged.
    f->grid->SetCells(1, 1, QString(QChar(1)));
    EXPECT_THROW(f->grid->SaveToXML(path, QStringLiteral("rows"), QStringLiteral("row"), nullptr), EExtGridError);
    EXPECT_EQ(ReadBytes(path), withEmpty) << "a refused export leaves the file";
    EXPECT_THROW(f->grid->SaveToXML(path, QStringLiteral("two words"), QStringLiteral("row"), nullptr), EExtGridError);
    f->grid->SetXMLEncoding(QStringLiteral("KOI8-R"));
    EXPECT_THROW(f->grid->SaveToXML(path, QStringLiteral("rows"), QStringLiteral("row"), nullptr), EExtGridError);
}

// Row 0 skips FIELD1 and row 1 has only FIELD1. Reading back places "c" in the third column and
// "b" in the second, with the gaps empty.
TEST(GridXml, AFileWrittenWithoutEmptyCellsReadsBack)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(0, 0, QStringLiteral("a"));
    f->grid->SetCells(2, 0, QStringLiteral("c"));
    f->grid->SetCells(1, 1, QStringLiteral("b"));
    const QString path = f->Path(QStringLiteral("gaps.xml"));
    f->grid->SaveToXML(path, QStringLiteral("rows"), QStringLiteral("row"), nullptr, false);
    auto g = FileGrid::Plain(1, 1);
    g->grid->LoadFromXML(path);
    EXPECT_EQ(g->Row(0), (QStringList{"a", "", "c"}));
    EXPECT_EQ(g->Row(1), (QStringList{"", "b", ""}));
}

TEST(GridXml, ImportsOldIndentedAndLevelFiles)
{
    auto g = FileGrid::Plain(1, 1);
    const QString path = g->Path(QStringLiteral("in.xml"));
    // Elements are indented with spaces and é is a raw Latin-1 byte. The whitespace between
    // elements must not become cells: the grid ends up 2 columns by 1 row.
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<rows>\r\n  <row>\r\n"
                     "    <FIELD0>a$amp;b</FIELD0>\r\n    <FIELD1>caf\xE9</FIELD1>\r\n  </row>\r\n</rows>\r\n");
    g->grid->LoadFromXML(path);
    EXPECT_EQ(g->grid->ColCount(), 2);
    EXPECT_EQ(g->grid->RowCount(), 1);
    EXPECT_EQ(g->Row(0), (QStringList{"a&b", "caf\u00E9"}));

    FileGrid h(3, 3);
    WriteBytes(path, "<list><item id=\"1\" kind=\"k\"><p>x</p><q>y</q></item></list>");
    // With both flags set, row 0 takes header names, starting with the attribute names. Row 1
    // holds the attribute values, and the child texts land one row lower.
    h.grid->LoadFromXML(path, true, true);
    EXPECT_EQ(h.grid->Cells(0, 0), QStringLiteral("id")) << "attribute names as headers";
    EXPECT_EQ(h.grid->Cells(1, 0), QStringLiteral("kind"));
    EXPECT_EQ(h.grid->Cells(2, 0), QStringLiteral("q")) << "an element name where the header is empty";
    EXPECT_EQ(h.Row(1), (QStringList{"1", "k", ""})) << "the data below the fixed row";
    EXPECT_EQ(h.Row(2), (QStringList{"", "x", "y"})) << "the children a row lower, from the level counter";
}

TEST(GridXml, MalformedAndMissingFilesChangeNothing)
{
    FileGrid f(3, 3);
    f.grid->SetCells(1, 1, QStringLiteral("kept"));
    const QStringList before = f.Snapshot();
    const QString path = f.Path(QStringLiteral("bad.xml"));
    WriteBytes(path, "<rows>\n<row>\n<a>1</b>\n</rows>\n");
    try {
        f.grid->LoadFromXML(path);
        ADD_FAILURE();
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("XMLDOM Parsing error 3 on line 3, column 8: Opening and ending tag mismatch."));
    }
    try {
        f.grid->LoadFromXML(f.Path(QStringLiteral("none.xml")));
        ADD_FAILURE();
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("XML file not found"));
    }
    // Neither the parse error nor the missing file touched a cell.
    EXPECT_EQ(f.Snapshot(), before);
}

TEST(GridXml, APipeOrAFolderIsNamedForWhatItIs)
{
    FileGrid f(3, 3);
    f.grid->SetCells(1, 1, QStringLiteral("kept"));
    const QStringList before = f.Snapshot();
    const QString pipe = f.Path(QStringLiteral("pipe.xml"));
    // A FIFO made with mode 0600 and a directory both bear the .xml name. Each refusal must name
    // the path and say what kind of file it is, and the grid must keep its texts.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = f.Path(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::pair<QString, const char *> cases[] = {{pipe, "it is not a regular file"}, {folder, "it is a folder"}};
    for (const auto &[path, kind] : cases) {
        try {
            f.grid->LoadFromXML(path);
            ADD_FAILURE() << kind;
        } catch (const platform::Exception &e) {
            EXPECT_TRUE(e.Message().contains(path) && e.Message().contains(QString::fromLatin1(kind)))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(f.Snapshot(), before);
}

TEST(GridXml, AnImportOfTooManyElementsIsRefusedWhileParsing)
{
    // Elements, attributes and texts all count; the limit is checked as
    // they come (a tree of the whole document would take seconds here).
    const QByteArray many = "<rows><row>" + QByteArray("<a/>").repeated(1000000) + "</row></rows>";
    // The second document counts 1 for <rows> and 3 for <row> plus its attributes a and b. Each of
    // the 340 <a> elements adds 3 nodes: itself, its attribute x and its text "t".
    const QByteArray attributes = "<rows><row a=\"1\" b=\"2\">" + QByteArray("<a x=\"1\">t</a>").repeated(340) + "</row></rows>";
    for (const QByteArray &xml : {many, attributes}) {
        try {
            // Both documents break a limit of 1000: the first holds over a million <a/> elements,
            // and the second holds 1024 nodes.
            ParseXmlDocument(xml, 1000);
            ADD_FAILURE() << "no limit";
        } catch (const platform::Exception &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("more than 1000 elements"))) << e.Message().toStdString();
        }
    }
    // 1 + 3 + 340 x 3 nodes: just within a limit of 1024.
    const TXmlDocument within = ParseXmlDocument(attributes, 1024);
    // Child(0) of the root is <row>. Its children are the 340 <a> elements, and its attributes
    // keep document order, so index 1 is "b".
    EXPECT_EQ(within.Root().Child(0).ChildCount(), 340);
    EXPECT_EQ(within.Root().Child(0).AttributeCount(), 2);
    EXPECT_EQ(within.Root().Child(0).AttributeName(1), QStringLiteral("b"));
    EXPECT_EQ(within.Root().Child(0).Child(339).AttributeValue(0), QStringLiteral("1"));
    // One node below the exact count is enough for a refusal.
    EXPECT_THROW(ParseXmlDocument(attributes, 1023), platform::Exception);
}

} // namespace
