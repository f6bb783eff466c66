// The string grid on the clipboard: the text of a rectangle, what each
// option set puts on the clipboard, the cuts, the selection as text,
// pasting the grid's own format between grids and from a hostile block,
// rich text, and cells carried from one grid to another through the
// clipboard's text.

#include "tests/grid/data/ClipboardGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/UndoRedo.h"
#include "grid/markup/draw/PictureContainer.h"
#include "grid/data/CellStreamCodec.h"
#include "grid/markup/TextUtils.h"
#include "grid/suite/StandardServices.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/MimeFormats.h"
#include "platform/core/ComponentStream.h"
#include "platform/core/RichTextReader.h"
#include "tests/support/InputFakes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

using namespace grid;
using namespace cliptest;
using platform::TGridRect;
using platform::TRect;

namespace {

struct ClipFixture : ClipGrid {
    // The clipboard is declared before scoped, so it exists when scoped takes its address and
    // outlives it on destruction; while the fixture lives, every grid in the test reads and writes
    // this in-memory clipboard, including plain ClipGrid objects made beside it.
    explicit ClipFixture(int cols = 4, int rows = 4) : ClipGrid(cols, rows), scoped(&clipboard) {}
    testsupport::TMemoryClipboard clipboard;
    platform::ScopedClipboard scoped;
    // Lists plain text first when the content has text, then each other format in the order the
    // content stores them; the tests compare these lists in that order.
    QStringList Formats() const
    {
        QStringList f;
        if (clipboard.Content().HasText)
            f << platform::MimePlainText;
        for (const auto &p : clipboard.Content().Formats)
            f << p.first;
        return f;
    }
};

void Select(TExtStringGrid &g, int left, int top, int right, int bottom)
{
    g.SetSelection(TGridRect{left, top, right, bottom});
}

// One row of the RectToText table: cells is the Fill notation, with "|" between columns and "/"
// between rows, and setup runs after Fill but before the text is taken.
struct TTextCase {
    const char *name;
    QString cells;
    TRect rect;
    std::function<void(TExtStringGrid &)> setup;
    QString text;
};

TEST(RectToText, Table)
{
    // Traces: "a|b|c/d|e|f/g|h|i" over columns 0 to 1 and rows 0 to 1 gives "a\tb\r\nd\te\r\n",
    // where each row ends with CRLF. A single row gets no trailing break. A cell holding CRLF, a
    // tab or a quote is quoted, with inner quotes doubled and CRLF written as LF. In the
    // spreadsheet mode the break becomes \x0b, and a rich-text cell is written as its plain text.
    const auto none = [](TExtStringGrid &) {};
    const TTextCase cases[] = {
        {"2 x 2 ends every row", "a|b|c/d|e|f/g|h|i", TRect(0, 0, 1, 1), none, "a\tb\r\nd\te\r\n"},
        {"one row ends none", "a|b|c/d|e|f", TRect(1, 0, 2, 0), none, "b\tc"},
        {"multi-line cell quoted", "x\r\ny|z", TRect(0, 0, 1, 0), none, "\"x\ny\"\tz"},
        {"tab and quotes", "a\tb|\"q\"", TRect(0, 0, 1, 0), none, "\"a\tb\"\t\"\"\"q\"\"\""},
        {"markup kept", "", TRect(0, 0, 0, 0), [](TExtStringGrid &g) { g.SetCells(0, 0, "<b>bold</b>"); },
         "<b>bold</b>"},
        {"markup stripped", "", TRect(0, 0, 0, 0),
         [](TExtStringGrid &g) {
             g.SetCells(0, 0, "<b>bold</b>");
             g.Navigation().SetCopyHTMLTagsToClipboard(false);
         },
         "bold"},
        {"wide text decoded", "", TRect(0, 0, 0, 0),
         [](TExtStringGrid &g) { g.SetCells(0, 0, EncodeWideCellText(QStringLiteral("\u4e2d\u6587"))); },
         "\u4e2d\u6587"},
        {"disjunct rows 2 and 5", "r0/r1/r2/r3/r4/r5", TRect(0, 0, 0, 5),
         [](TExtStringGrid &g) {
             g.MouseActions().SetDisjunctRowSelect(true);
             g.SetRowSelect(2, true);
             g.SetRowSelect(5, true);
         },
         "r2\r\nr5\r\n"},
        {"spreadsheet line breaks", "x\r\ny|z", TRect(0, 0, 1, 0),
         [](TExtStringGrid &g) {
             g.SetExcelClipboardFormat(true);
             g.SetMultilinecells(true);
         },
         "\"x\x0b" "y\"\tz"},
        {"rich text as its text", "{\\rtf1\\ansi hello\\par world}", TRect(0, 0, 0, 0), none, "\"hello\nworld\""},
    };
    for (const TTextCase &t : cases) {
        // A fresh 3 by 6 grid per case, so options set by one case's setup cannot reach the next.
        ClipGrid f(3, 6);
        f.Fill(t.cells);
        t.setup(*f.grid);
        EXPECT_EQ(f.grid->RectToText(t.rect, true), t.text) << t.name;
    }
}

// Hooks read as kind then row, and -1 marks the start and end. For rows 1 and 2 of four, each row
// is announced once with 3 and once with 1. When the rectangle covers all four rows, the first
// announcements use 1 instead.
TEST(RectToText, AnnouncesEachRowTwiceAndRemembersTheTopLeft)
{
    ClipGrid f(3, 4);
    f.grid->RectToText(TRect(1, 1, 2, 2), false);
    EXPECT_EQ(f.grid->Hooks, QStringList({"export 0 -1", "export 3 1", "export 3 2", "export 1 1", "export 1 2",
                                          "export 2 -1"}));
    f.grid->Hooks.clear();
    f.grid->RectToText(TRect(0, 0, 2, 3), false);
    EXPECT_EQ(f.grid->Hooks.mid(1, 2), QStringList({"export 1 0", "export 1 1"})) << "all rows: new row";
}

// Each option set is checked for the exact formats offered and their order. Plain text is in every
// row, and the rich-text cell at 0,0 always copies as its plain text "café".
TEST(ClipboardCopy, WhatEachOptionSetOffers)
{
    struct Row {
        const char *name;
        bool fmt, rtf;
        QStringList formats;
    } rows[] = {
        {"text only", false, false, {platform::MimePlainText}},
        {"own format", true, false, {platform::MimePlainText, platform::MimeGridCells}},
        {"rich text", false, true, {platform::MimePlainText, platform::MimeRichText}},
        {"both", true, true, {platform::MimePlainText, platform::MimeRichText, platform::MimeGridCells}},
    };
    for (const Row &row : rows) {
        ClipFixture f(2, 2);
        f.Fill(QStringLiteral("{\\rtf1 caf\u00e9}|b/c|d"));
        f.grid->Navigation().SetAllowFmtClipboard(row.fmt);
        f.grid->Navigation().SetAllowRTFClipboard(row.rtf);
        Select(*f.grid, 0, 0, 1, 1);
        f.grid->CopySelectionToClipboard();
        EXPECT_EQ(f.Formats(), row.formats) << row.name;
        EXPECT_EQ(f.clipboard.AsText(), QStringLiteral("caf\u00e9\tb\r\nc\td\r\n")) << row.name;
        if (row.rtf) {
            const QByteArray rtf = f.clipboard.Data(platform::MimeRichText);
            // Every byte of the RTF must be 7-bit, so the é has to travel as an escape; reading it
            // back must still give "café".
            EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return (c & 0x80) == 0; })) << row.name;
            EXPECT_EQ(platform::RichTextPlainText(rtf).value_or("<unreadable>"), QStringLiteral("caf\u00e9")) << row.name;
        }
        if (row.fmt) {
            qsizetype consumed = 0;
            // The own-format header must describe the 2 by 2 selection and carry the source grid's
            // ID.
            const TCellStreamBlock block = ReadCellStream(f.clipboard.Data(platform::MimeGridCells), consumed);
            EXPECT_EQ(block.Header.ColCount, 2);
            EXPECT_EQ(block.Header.RowCount, 2);
            EXPECT_EQ(block.Header.ID, f.grid->GridID());
        }
    }
}

TEST(ClipboardCopy, HtmlOffersTheTableAndTheCellsAsTextWithPicturesInAFolderOfItsOwn)
{
    ClipFixture f(2, 2);
    f.Fill("a|b/c|d");
    f.grid->SetCells(1, 0, "<b>b</b>");
    // A 4 by 4 PNG is built in memory. The buffer is closed and reopened read-only so the picture
    // reads it from its start.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    auto *picture = new THTMLPicture;
    picture->LoadFromStream(&buffer);
    // The picture in cell 1,1 makes the HTML refer to an image file, whose path is pulled out
    // below.
    TCellGraphic *graphic = f.grid->CreateCellGraphic(1, 1);
    graphic->SetCellType(ctBitmap);
    graphic->SetCellBitmap(picture);
    graphic->SetCellCreated(true);
    const QString before = QDir::currentPath();
    f.grid->CopyToClipBoardAsHTML();
    EXPECT_EQ(f.Formats(), QStringList({platform::MimePlainText, platform::MimeHtml}));
    // The plain text keeps the <b> markup, since tag copying is left at its default here.
    EXPECT_EQ(f.clipboard.AsText(), "a\t<b>b</b>\r\nc\td\r\n");
    const QString html = QString::fromUtf8(f.clipboard.Data(platform::MimeHtml));
    EXPECT_TRUE(html.contains("<TABLE")) << html.toStdString();
    EXPECT_TRUE(html.contains("<b>b</b>"));
    EXPECT_FALSE(html.contains("StartHTML")) << "no offset envelope";
    const QString marker = QStringLiteral("src= \"file://");
    const qsizetype src = html.indexOf(marker);
    ASSERT_GE(src, 0) << html.toStdString();
    const qsizetype start = src + marker.size();
    // The path runs from just after the marker to the next quote. It must exist under the temp
    // folder, and no images folder may appear in the current one.
    const QString path = html.mid(start, html.indexOf(u'"', start) - start);
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(path.startsWith(QDir::tempPath())) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(before + "/images")) << "nothing in the current folder";
}

TEST(ClipboardCut, BothCutsEmptyEditableCellsAndReportTheRange)
{
    // Runs both cuts on the same 3 by 3 grid, with the read-only cell 1,1 ("e") kept in each.
    for (bool selection : {false, true}) {
        ClipFixture f(3, 3);
        f.Fill("a|b|c/d|e|f/g|h|i");
        f.ReadOnly({"1,1"});
        Select(*f.grid, 0, 1, 1, 2);
        if (selection) {
            // The selection cut copies the whole selection, read-only e included, then empties
            // only editable cells and reports the selection's range.
            f.grid->CutSelectionToClipboard();
            EXPECT_EQ(f.clipboard.AsText(), "d\te\r\ng\th\r\n");
            EXPECT_EQ(f.Cells(), "a|b|c/|e|f/||i");
            EXPECT_EQ(f.Changes, QStringList({"0,1-1,2"}));
        } else {
            // The whole-grid cut ignores the selection, empties every editable cell and reports
            // 0,0-2,2.
            f.grid->CutToClipboard();
            EXPECT_EQ(f.Cells(), "||/|e|/||");
            EXPECT_EQ(f.Changes, QStringList({"0,0-2,2"}));
        }
    }
}

TEST(ClipboardCut, SelectionCutIsOneUndoStepAndClipboardAlwaysTakesReadOnlyCells)
{
    ClipFixture f(2, 2);
    f.Fill("a|b/c|d");
    f.ReadOnly({"1,0"});
    // With this option even the read-only b at 1,0 is emptied, as the "|/|" result shows.
    f.grid->Navigation().SetAllowClipboardAlways(true);
    TExtGridUndoRedo undo;
    f.grid->SetUndoRedo(&undo);
    Select(*f.grid, 0, 0, 1, 1);
    f.grid->CutSelectionToClipboard();
    EXPECT_EQ(f.Cells(), "|/|");
    // A single Undo restores all four cells, so the cut was recorded as one step.
    undo.Undo();
    EXPECT_EQ(f.Cells(), "a|b/c|d");
    // undo is destroyed before f, so the grid is detached from it first.
    f.grid->SetUndoRedo(nullptr);
}

TEST(SelectionAsText, ThreeLinesAtTheLastRowAddTwoRows)
{
    ClipGrid f(2, 3);
    // Pasting at row 2 of 3, the three lines need rows 2 to 4, so RowCount grows to 5. The quoted
    // "c\nd" lands as "c\r\nd". The change range 0,2-1,4 spans the widest line's two columns.
    Select(*f.grid, 0, 2, 0, 2);
    f.grid->SetSelectionAsText("a\tb\r\n\"c\nd\"\r\ne\r\n");
    EXPECT_EQ(f.grid->RowCount(), 5);
    EXPECT_EQ(f.Cells(), "|/|/a|b/c\r\nd|/e|");
    EXPECT_EQ(f.Changes, QStringList({"0,2-1,4"}));
    Select(*f.grid, 0, 2, 1, 3);
    // Reading rows 2 to 3 back, the empty cell beside "c\nd" gives a tab before the row break.
    EXPECT_EQ(f.grid->GetSelectionAsText(), "a\tb\r\n\"c\nd\"\t\r\n");
}

TEST(ClipboardPaste, OwnFormatCarriesColourAndMergingToAnotherGrid)
{
    ClipFixture f(3, 3);
    f.Fill("a|b|c/d|e|f");
    f.grid->SetColors(1, 0, 0x112233);
    // Row 1 is merged across columns 0 to 2, but only columns 0 to 1 are copied.
    f.grid->MergeCells(0, 1, 2, 1);
    f.grid->Navigation().SetAllowFmtClipboard(true);
    Select(*f.grid, 0, 0, 1, 1);
    f.grid->CopySelectionToClipboard();

    ClipGrid g(3, 3);
    g.grid->Navigation().SetAllowFmtClipboard(true);
    int fields = 0, lines = 0;
    // Pasted at 1,1, each cell moves by one column and one row: the colour set at 1,0 lands at
    // 2,1, and the merge lands on row 2, columns 1 to 2.
    EXPECT_EQ(g.grid->PasteClipboardAt(1, 1, fields, lines), 4);
    EXPECT_EQ(fields, 2);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(g.grid->Cells(1, 1), "a");
    EXPECT_EQ(g.grid->Cells(2, 1), "b");
    EXPECT_EQ(g.grid->Colors(2, 1), platform::TColor(0x112233));
    EXPECT_TRUE(g.grid->IsMergedCell(1, 2));
    EXPECT_TRUE(g.grid->IsMergedCell(2, 2));
    // The hook holds the source top-left, then the target range, then the mode. Another grid's
    // block has no known source, so it shows -1,-1.
    EXPECT_TRUE(g.grid->Hooks.contains("pasted -1,-1 1,1-2,2 copy")) << g.grid->Hooks.join(u';').toStdString();
}

TEST(ClipboardPaste, OwnFormatInTheSameGridKnowsItsTopLeftCellUnlessAnotherProgramHoldsTheBlock)
{
    ClipFixture f(4, 4);
    f.Fill("a|b/c|d");
    f.grid->Navigation().SetAllowFmtClipboard(true);
    Select(*f.grid, 0, 0, 1, 1);
    f.grid->CutSelectionToClipboard();
    f.grid->Hooks.clear();
    int fields = 0, lines = 0;
    // Pasting back into the cutting grid reports its source top-left 0,0 and the cut mode, and d
    // moves from 1,1 to 3,3.
    f.grid->PasteClipboardAt(2, 2, fields, lines);
    EXPECT_EQ(f.grid->Hooks, QStringList({"begin", "pasted 0,0 2,2-3,3 cut", "end"}));
    EXPECT_EQ(f.grid->Cells(3, 3), "d");

    // The same bytes, put there by another program.
    f.clipboard.SetForeignContent(f.clipboard.Content());
    // With identical bytes, the source is -1,-1 once another program holds the clipboard, so the
    // grid's claim depends on ownership, not on the bytes alone. The cut mark still shows because
    // it travels with the content.
    f.grid->Hooks.clear();
    f.grid->PasteClipboardAt(0, 0, fields, lines);
    EXPECT_EQ(f.grid->Hooks, QStringList({"begin", "pasted -1,-1 0,0-1,1 cut", "end"}));
}

TEST(ClipboardPaste, TruncatedOrHostileBlocksRaiseAndChangeNothing)
{
    ClipFixture f(2, 2);
    f.Fill("a|b/c|d");
    f.grid->Navigation().SetAllowFmtClipboard(true);
    Select(*f.grid, 0, 0, 1, 1);
    f.grid->CopySelectionToClipboard();
    const QByteArray good = f.clipboard.Data(platform::MimeGridCells);

    // g has no clipboard of its own, so it reads the one installed by f.
    ClipGrid g(2, 2);
    g.grid->Navigation().SetAllowFmtClipboard(true);
    g.Fill("p|q/r|s");
    // Cut short at several places, and a stream whose first record is of no
    // known kind with a length beyond the bytes present.
    QList<QByteArray> blocks;
    for (qsizetype cut : {qsizetype(1), qsizetype(12), good.size() / 2, good.size() - 1})
        blocks << good.left(cut);
    blocks << QByteArray("SGRDCELL\x01\x00\x00\x00\xff\xff\xff\xff", 16);
    for (const QByteArray &bytes : blocks) {
        platform::TClipboardContent content;
        content.Add(platform::MimeGridCells, bytes);
        f.clipboard.SetForeignContent(content);
        int fields = 0, lines = 0;
        // try and catch rather than EXPECT_THROW, so the error's message can be checked as well.
        try {
            g.grid->PasteClipboardAt(0, 0, fields, lines);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const platform::EReadError &e) {
            EXPECT_TRUE(e.Message().startsWith("Invalid cell stream")) << e.Message().toStdString();
        }
        // After each refused block, g's cells, column count and row count must be untouched.
        EXPECT_EQ(g.Cells(), "p|q/r|s");
        EXPECT_EQ(g.grid->ColCount(), 2);
        EXPECT_EQ(g.grid->RowCount(), 2);
    }
}

// A block that reads well but holds a picture that cannot be decoded is
// refused before the grid makes room for it: no columns or rows added, no
// rows inserted.
TEST(ClipboardPaste, ABlockWithAPictureThatCannotBeReadMakesNoRoom)
{
    QByteArray bytes;
    // A hand-built 2 by 2 block, written row by row. Only cell 1,1 is flagged as having a picture,
    // and that cell is followed by props and a graphic whose bytes are no image.
    TCellStreamWriter writer(bytes);
    TCellStreamHeader header;
    header.ColCount = 2;
    header.RowCount = 2;
    writer.Header(header);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const bool picture = r == 1 && c == 1;
            writer.Cell(c, r, QStringLiteral("x"), picture);
            if (!picture)
                continue;
            TCellStreamProps props;
            props.HasGraphic = true;
            writer.Props(props);
            TCellStreamGraphic graphic;
            graphic.CellType = ctBitmap;
            graphic.Image = QByteArray("not a picture at all");
            writer.Graphic(graphic);
        }
    // At 1,1 in a 2 by 2 grid, the block needs an extra column and row under replace, or inserted
    // rows under insert. Neither may happen, since the bad picture must raise first.
    for (TClipboardPasteAction action : {paReplace, paInsert}) {
        ClipFixture f(2, 2);
        f.Fill("p|q/r|s");
        f.grid->Navigation().SetAllowFmtClipboard(true);
        f.grid->Navigation().SetClipboardPasteAction(action);
        platform::TClipboardContent content;
        content.Add(platform::MimeGridCells, bytes);
        f.clipboard.SetForeignContent(content);
        int fields = 0, lines = 0;
        EXPECT_THROW(f.grid->PasteClipboardAt(1, 1, fields, lines), platform::EReadError) << action;
        EXPECT_EQ(f.Cells(), "p|q/r|s") << action;
        EXPECT_EQ(f.grid->ColCount(), 2) << action;
        EXPECT_EQ(f.grid->RowCount(), 2) << action;
    }
}

// The block is the source's whole grid: the target still keeps its size and
// its other cells.
TEST(ClipboardPaste, OwnFormatSizeIsToldWithoutGrowthAndInsertsItsRows)
{
    ClipFixture f(2, 2);
    f.Fill("a|b/c|d");
    f.grid->Navigation().SetAllowFmtClipboard(true);
    Select(*f.grid, 0, 0, 1, 1);
    f.grid->CopySelectionToClipboard();

    ClipGrid g(2, 3);
    g.Fill("p|q/r|s/t|u");
    g.grid->Navigation().SetAllowFmtClipboard(true);
    // Growth is off and the action is insert. Pasting the 2 by 2 block at 1,1 inserts two rows at
    // row 1, but only column 1 fits, so a and c land and b and d are dropped. fields and lines
    // still report the block's 2 by 2.
    g.grid->Navigation().SetAllowClipboardColGrow(false);
    g.grid->Navigation().SetAllowClipboardRowGrow(false);
    g.grid->Navigation().SetClipboardPasteAction(paInsert);
    int fields = 0, lines = 0;
    g.grid->PasteClipboardAt(1, 1, fields, lines);
    EXPECT_EQ(fields, 2);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(g.grid->ColCount(), 2);
    EXPECT_EQ(g.Cells(), "p|q/|a/|c/r|s/t|u");
}

TEST(ClipboardPaste, WholeGridPasteAnnouncesItsRowsAsNewRows)
{
    ClipFixture f(2, 3);
    // The whole-grid paste ignores the selection and starts at 0,0. Rows 0 and 1 are announced
    // with kind 1, between the start and end marks and before the pasted hook.
    f.clipboard.SetAsText("a\r\nb");
    f.grid->PasteFromClipboard();
    EXPECT_EQ(f.Cells(), "a|/b|/|");
    EXPECT_EQ(f.grid->Hooks, QStringList({"import 0 -1", "import 1 0", "import 1 1", "pasted -1,-1 0,0-0,1 copy",
                                          "import 2 -1"}));
    f.grid->Hooks.clear();
    Select(*f.grid, 1, 1, 1, 1);
    f.grid->PasteSelectionFromClipboard();
    // A selection paste at row 1 announces its rows 1 and 2 with kind 4 instead.
    EXPECT_EQ(f.grid->Hooks.mid(0, 3), QStringList({"import 0 -1", "import 4 1", "import 4 2"}));
}

TEST(ClipboardPaste, TooMuchTextIsRefusedBeforeAnythingChanges)
{
    // AsText returns 200 MiB of text only when asked, and SetAsText("x") lets the clipboard report
    // that it holds text. The paste must refuse with EClipboardError and leave the grid empty.
    struct THuge : testsupport::TMemoryClipboard {
        QString AsText() const override { return QString(qsizetype(200) * 1024 * 1024, u'x'); }
    } huge;
    platform::ScopedClipboard scoped(&huge);
    huge.SetAsText("x");
    ClipGrid g(2, 2);
    int fields = 0, lines = 0;
    EXPECT_THROW(g.grid->PasteClipboardAt(0, 0, fields, lines), platform::EClipboardError);
    EXPECT_EQ(g.Cells(), "|/|");
}

TEST(ClipboardPaste, RichTextGoesIntoOneCell)
{
    ClipFixture f(2, 2);
    // A cell keeps rich text one byte per character.
    const QString rich = QStringLiteral("{\\rtf1\\ansi gr\u00fc\\'df \\u20013?}");
    f.Fill(rich);
    f.grid->Navigation().SetAllowRTFClipboard(true);
    Select(*f.grid, 0, 0, 0, 0);
    f.grid->CopySelectionToClipboard();
    ClipGrid g(2, 2);
    g.grid->Navigation().SetAllowRTFClipboard(true);
    int fields = 0, lines = 0;
    // With the RTF option, the whole rich text goes into one cell: fields and lines are both 1 and
    // only 1,1 changes.
    EXPECT_EQ(g.grid->PasteClipboardAt(1, 1, fields, lines), 0);
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(lines, 1);
    // Back as RTF text with its escapes, which reads as the same text.
    EXPECT_EQ(RichTextToPlainText(g.grid->Cells(1, 1)), RichTextToPlainText(rich));
    EXPECT_EQ(g.Changes, QStringList({"1,1-1,1"}));
    EXPECT_EQ(RichTextToPlainText(g.grid->Cells(1, 1)), QStringLiteral("gr\u00fc\u00df \u4e2d"));
    // Without the option the plain text is taken.
    ClipGrid h(2, 2);
    // h has the option off, so it takes the clipboard's plain text, which is the RTF's text.
    h.grid->PasteClipboardAt(0, 0, fields, lines);
    EXPECT_EQ(h.grid->Cells(0, 0), QStringLiteral("gr\u00fc\u00df \u4e2d"));
    // Rich text that does not read leaves the plain text to paste.
    platform::TClipboardContent broken;
    broken.SetText("plain");
    broken.Add(platform::MimeRichText, QByteArray("{\\rtf1 {{{ \\u"));
    // Unreadable RTF beside the text "plain" makes even the RTF-enabled g fall back to the plain
    // text.
    f.clipboard.SetForeignContent(broken);
    EXPECT_EQ(g.grid->PasteClipboardAt(0, 0, fields, lines), 1);
    EXPECT_EQ(g.grid->Cells(0, 0), "plain");
}

// Random blocks copied from one grid and pasted into another come back as
// they were (escaped wide text compared as its text).
TEST(ClipboardProperty, RandomBlocksComeBack)
{
    const QStringList parts = {"a", "\"", "\t", "\r\n", " ", "", "x\"y", "\u00e9\u4e2d", "B  "};
    // A linear congruential generator with a fixed seed, so every run repeats the same 300 rounds.
    // The shift drops its low bits, which have short cycles.
    quint32 seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    testsupport::TMemoryClipboard clipboard;
    platform::ScopedClipboard scoped(&clipboard);
    ClipGrid from(5, 5);
    ClipGrid to(5, 5);
    for (int round = 0; round < 300; ++round) {
        // Each round copies a block of 1 to 5 columns by 1 to 5 rows. Each source cell joins 0 to
        // 3 random parts, and about one in seven is then wide-encoded.
        const int cols = 1 + int(next() % 5);
        const int rows = 1 + int(next() % 5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                QString cell;
                for (int k = int(next() % 4); k > 0; --k)
                    cell += parts[int(next() % parts.size())];
                if (next() % 7 == 0)
                    cell = EncodeWideCellText(cell);
                from.grid->SetCells(c, r, cell);
                // The target is cleared each round, so text left from an earlier round cannot pass
                // as a match.
                to.grid->SetCells(c, r, QString());
            }
        Select(*from.grid, 0, 0, cols - 1, rows - 1);
        from.grid->CopySelectionToClipboard();
        Select(*to.grid, 0, 0, 0, 0);
        to.grid->PasteSelectionFromClipboard();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                ASSERT_EQ(DecodeWideCellText(to.grid->Cells(c, r)), DecodeWideCellText(from.grid->Cells(c, r)))
                    << "round " << round << " cell " << c << "," << r << " text "
                    << ::testing::PrintToString(clipboard.AsText());
    }
}

} // namespace

namespace {

// The clipboard keys reach the copy and the paste through the services
// every program installs.
TEST(ClipboardKeys, CopyCutAndPasteWithTheKeys)
{
    // Installs the services that route the shortcut keys to the grid's copy, cut and paste. Show
    // lets the grid receive the key events.
    grid::InstallStandardGridServices();
    ClipFixture f(3, 3);
    f.Fill("a|b|/c|d|/||");
    f.grid->Navigation().SetAllowClipboardShortCuts(true);
    f.Show();
    Select(*f.grid, 0, 0, 1, 1);
    QTest::keyClick(f.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.clipboard.AsText(), "a\tb\r\nc\td\r\n");
    Select(*f.grid, 1, 1, 1, 1);
    // Ctrl+V at 1,1 puts the copied 2 by 2 block into columns 1 to 2 of rows 1 to 2, giving
    // "c|a|b" and "|c|d".
    QTest::keyClick(f.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Cells(), "a|b|/c|a|b/|c|d");
    Select(*f.grid, 0, 0, 0, 0);
    QTest::keyClick(f.grid, Qt::Key_X, Qt::ControlModifier);
    // A one-cell cut gives just "a", with no row break, and empties cell 0,0.
    EXPECT_EQ(f.clipboard.AsText(), "a");
    EXPECT_EQ(f.grid->Cells(0, 0), "");
}

} // namespace
