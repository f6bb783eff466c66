// Text blocks written into a string grid: where the fields go, what the
// count, Fields and Lines say, read-only cells, growth and its limits,
// inserted rows, the paste events (wide text decoded for its own pair),
// one undo step for the whole block, and the block's size.

#include "tests/grid/data/ClipboardGrid.h"

#include "grid/core/UndoRedo.h"
#include "grid/markup/TextUtils.h"

using namespace grid;
using namespace cliptest;

namespace {

struct TPasteCase {
    const char *name;
    int cols, rows;      // grid size
    int col, row;        // target
    QString text;
    QString cells;       // the grid after the paste
    int count, fields, lines;
    QString changes;     // OnCellsChanged reports
};

TEST(PasteTextBlock, WritesFieldsAndLinesFromTheTarget)
{
    const TPasteCase cases[] = {
        {"2 x 2 with line ends", 3, 3, 1, 1, "a\tb\r\nc\td\r\n", "||/|a|b/|c|d", 5, 2, 2, "1,1-2,2"},
        {"one row", 3, 2, 0, 0, "a\tb\tc", "a|b|c/||", 3, 3, 1, "0,0-2,0"},
        {"multi-line quoted cell", 2, 2, 0, 0, "\"x\ny\"\tz", "x\r\ny|z/|", 2, 2, 1, "0,0-1,0"},
        {"malformed quote kept", 2, 2, 0, 0, "\"x\ty\"z", "\"x|y\"z/|", 2, 2, 1, "0,0-1,0"},
        {"LF line ends", 2, 3, 0, 0, "a\nb\nc", "a|/b|/c|", 3, 1, 3, "0,0-0,2"},
        {"columns grow", 2, 2, 1, 0, "a\tb\tc", "|a|b|c/|||", 3, 3, 1, "1,0-3,0"},
        {"rows grow", 2, 2, 0, 1, "a\r\nb\r\nc", "|/a|/b|/c|", 3, 1, 3, "0,1-0,3"},
        {"empty line moves on", 1, 3, 0, 0, "a\r\n\r\nb", "a//b", 3, 1, 3, "0,0-0,2"},
        {"empty text", 2, 2, 0, 0, "", "|/|", 0, 0, 0, ""},
        {"trailing tab grows nothing", 2, 1, 1, 0, "a\t", "|a", 2, 2, 1, "1,0-1,0"},
    };
    for (const TPasteCase &t : cases) {
        ClipGrid f(t.cols, t.rows);
        int fields = -1, lines = -1;
        EXPECT_EQ(f.grid->PasteTextBlock(t.col, t.row, t.text, fields, lines), t.count) << t.name;
        EXPECT_EQ(f.Cells(), t.cells) << t.name;
        EXPECT_EQ(fields, t.fields) << t.name;
        EXPECT_EQ(lines, t.lines) << t.name;
        EXPECT_EQ(f.Changes.join(u' '), t.changes) << t.name;
    }
}

TEST(PasteTextBlock, WithoutGrowthNeverWritesOutside)
{
    ClipGrid f(2, 2);
    f.grid->Navigation().SetAllowClipboardColGrow(false);
    f.grid->Navigation().SetAllowClipboardRowGrow(false);
    EXPECT_EQ(f.grid->PasteTextBlock(1, 1, "a\tb\tc\r\nd\te\r\n"), 6);
    EXPECT_EQ(f.Cells(), "|/|a");
    EXPECT_EQ(f.grid->ColCount(), 2);
    EXPECT_EQ(f.grid->RowCount(), 2);
}

// The rows a paste adds: as many as its lines reach past the last row
// (line ends inside quotes and a last line end adding none), none when it
// starts below the grid, and with a floating footer row the footer stays
// the last row and keeps its text.
TEST(PasteTextBlock, RowsGrowToWhatTheLinesReach)
{
    struct TGrowCase {
        const char *name;
        int rows;
        bool footer;
        int row;
        QString text;
        QString cells;
        int rowCount;
    } cases[] = {
        {"three lines from the last row", 2, false, 1, "a\r\nb\r\nc", "/a/b/c", 4},
        {"a last line end adds no row", 1, false, 0, "a\r\nb\r\n", "a/b", 2},
        {"a quoted line break adds no row", 1, false, 0, "\"x\ny\"\r\nz", "x\r\ny/z", 2},
        {"empty lines count", 1, false, 0, "a\r\n\r\n\r\nb", "a///b", 4},
        {"inside the grid", 4, false, 0, "a\r\nb", "a/b//", 4},
        {"at the row after the last", 2, false, 2, "a\r\nb\r\nc", "/", 2},
        {"below the grid", 2, false, 5, "a\r\nb", "/", 2},
        {"footer row stays last", 3, true, 0, "a\r\nb\r\nc\r\nd", "a/b/c/d/F", 5},
        {"footer row from the row above it", 3, true, 1, "a\r\nb\r\nc", "x/a/b/c/F", 5},
    };
    for (const TGrowCase &t : cases) {
        ClipGrid f(1, t.rows);
        if (t.footer) {
            f.Fill("x/y/F");
            f.grid->FloatingFooter().SetFooterStyle(fsFixedLastRow);
            f.grid->FloatingFooter().SetVisible(true);
        }
        f.grid->PasteTextBlock(0, t.row, t.text);
        EXPECT_EQ(f.grid->RowCount(), t.rowCount) << t.name;
        EXPECT_EQ(f.Cells(), t.cells) << t.name;
    }
}

// The rows a paste fills are made before its first field is written: the
// texts they held, hidden columns and columns past the count included, stay
// as they were wherever no field lands.
TEST(PasteTextBlock, RowsMadeAheadKeepWhatTheyHeld)
{
    struct TKeepCase {
        const char *name;
        bool hide;
        QString shown; // the grid after the paste (Cells reads real columns)
        QString all;   // every column shown again, the one past the count too
    } cases[] = {
        {"every column shown", false, "a|x|y/d|z|w/|v|", "a|x|y|cut/d|z|w|/|v||"},
        {"the middle column hidden", true, "a|b|x/d|e|z/||v", "a|b|x|y/d|e|z|w/||v|"},
    };
    for (const TKeepCase &t : cases) {
        ClipGrid f(4, 2);
        f.Fill("a|b|c|cut/d|e|f|");
        f.grid->SetColCount(3);
        if (t.hide)
            f.grid->HideColumn(1);
        f.grid->PasteTextBlock(1, 0, "x\ty\r\nz\tw\r\nv");
        EXPECT_EQ(f.Cells(), t.shown) << t.name;
        if (t.hide)
            f.grid->UnHideColumnsAll();
        f.grid->SetColCount(4);
        EXPECT_EQ(f.Cells(), t.all) << t.name;
        EXPECT_TRUE(f.grid->Model().isConsistent()) << t.name;
    }
}

// Pasted cells are texts of their own: the text pasted from can change
// afterwards, and each cell ends where its text ends.
TEST(PasteTextBlock, CellsKeepTheirTextApartFromTheBlock)
{
    ClipGrid f(3, 2);
    QString text = QStringLiteral("ab\tc\t\"q\"\"\"\r\nlong field\t\tz");
    f.grid->PasteTextBlock(0, 0, text);
    text.fill(u'#');
    EXPECT_EQ(f.Cells(), "ab|c|q\"/long field||z");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString cell = f.grid->Cells(c, r);
            EXPECT_EQ(cell.utf16()[cell.size()], 0) << c << "," << r;
        }
    // A cell written over keeps its neighbours as they were.
    f.grid->SetCells(0, 1, f.grid->Cells(0, 1) + QStringLiteral("er"));
    EXPECT_EQ(f.Cells(), "ab|c|q\"/long fielder||z");
}

TEST(PasteTextBlock, ReadOnlyCellsOnlyWithClipboardAlways)
{
    for (bool always : {false, true}) {
        ClipGrid f(3, 1);
        f.ReadOnly({"1,0"});
        f.grid->Navigation().SetAllowClipboardAlways(always);
        f.grid->PasteTextBlock(0, 0, "a\tb\tc");
        EXPECT_EQ(f.Cells(), always ? "a|b|c" : "a||c") << always;
    }
}

TEST(PasteTextBlock, NothingWithoutEditingOrAtANegativeCell)
{
    ClipGrid f(2, 2);
    EXPECT_EQ(f.grid->PasteTextBlock(-1, 0, "a"), 0);
    platform::TGridOptions o = f.grid->Options();
    o.Exclude(platform::goEditing);
    f.grid->SetOptions(o);
    EXPECT_EQ(f.grid->PasteTextBlock(0, 0, "a"), 0);
    EXPECT_EQ(f.Cells(), "|/|");
    f.grid->MouseActions().SetRangeSelectAndEdit(true);
    EXPECT_EQ(f.grid->PasteTextBlock(0, 0, "a"), 1);
    EXPECT_EQ(f.Cells(), "a|/|");
}

TEST(PasteTextBlock, InsertModeInsertsARowPerLine)
{
    ClipGrid f(2, 4);
    f.Fill("r0|/r1|/r2|/r3|");
    f.grid->Navigation().SetClipboardPasteAction(paInsert);
    EXPECT_EQ(f.grid->PasteTextBlock(0, 1, "a\r\nb\r\nc"), 3);
    EXPECT_EQ(f.Cells(), "r0|/a|/b|/c|/r1|/r2|/r3|");
}

TEST(PasteTextBlock, EventsChangeOrRefuseAndWideTextIsDecodedForItsPair)
{
    ClipGrid f(3, 1);
    QStringList log;
    f.grid->OnClipboardBeforePasteCell = [&](platform::TObject *, int c, int r, QString &v, bool &allow) {
        log << QStringLiteral("before %1,%2 %3").arg(c).arg(r).arg(v);
        if (v == "no")
            allow = false;
        v = v.toUpper();
    };
    f.grid->OnClipboardAfterPasteCell = [&](platform::TObject *, int c, int r, const QString &v) {
        log << QStringLiteral("after %1,%2 %3").arg(c).arg(r).arg(v);
    };
    f.grid->OnClipboardBeforePasteWideCell = [&](platform::TObject *, int c, int r, QString &v, bool &) {
        log << QStringLiteral("wide before %1,%2 %3").arg(c).arg(r).arg(v);
        v += u'!';
    };
    f.grid->OnClipboardAfterPasteWideCell = [&](platform::TObject *, int c, int r, const QString &v) {
        log << QStringLiteral("wide after %1,%2 %3").arg(c).arg(r).arg(v);
    };
    const QString wide = EncodeWideCellText(QStringLiteral("\u4e2d"));
    f.grid->PasteTextBlock(0, 0, "a\tno\t" + wide);
    EXPECT_EQ(log, QStringList({"before 0,0 a", "after 0,0 A", "before 1,0 no", "wide before 2,0 \u4e2d",
                                "wide after 2,0 \u4e2d!"}));
    EXPECT_EQ(f.grid->Cells(0, 0), "A");
    EXPECT_EQ(f.grid->Cells(1, 0), "");
    EXPECT_EQ(f.grid->Cells(2, 0), EncodeWideCellText(QStringLiteral("\u4e2d!")));
}

TEST(PasteTextBlock, OneUndoStepTakesTheWholeBlockBack)
{
    ClipGrid f(2, 2);
    f.Fill("p|q/r|s");
    TExtGridUndoRedo undo;
    f.grid->SetUndoRedo(&undo);
    f.grid->PasteTextBlock(0, 0, "a\tb\r\nc\td");
    EXPECT_EQ(f.Cells(), "a|b/c|d");
    undo.Undo();
    EXPECT_EQ(f.Cells(), "p|q/r|s");
    f.grid->SetUndoRedo(nullptr);
}

TEST(PasteTextBlock, CheckBoxCellsTakeTheirStateFromCheckTrue)
{
    ClipGrid f(2, 1);
    f.grid->AddCheckBox(0, 0, false, false);
    f.grid->AddCheckBox(1, 0, true, false);
    f.grid->PasteTextBlock(0, 0, f.grid->CheckTrue() + "\t" + f.grid->CheckFalse());
    bool state = false;
    ASSERT_TRUE(f.grid->GetCheckBoxState(0, 0, state));
    EXPECT_TRUE(state);
    ASSERT_TRUE(f.grid->GetCheckBoxState(1, 0, state));
    EXPECT_FALSE(state);
}

TEST(GetTextBlockSize, TrailingLineEndAndEmptyLines)
{
    ClipGrid f;
    QPoint size;
    f.grid->GetTextBlockSize("a\tb\r\nc\td\r\n", size);
    EXPECT_EQ(size, QPoint(2, 1));
    f.grid->GetTextBlockSize("a\tb\r\nc\td", size);
    EXPECT_EQ(size, QPoint(2, 1));
    f.grid->GetTextBlockSize("a\r\n\r\n\r\nb\tc\td", size);
    EXPECT_EQ(size, QPoint(3, 1));
}

} // namespace
