// Find, replace and type-ahead on a real string grid: the cases of the
// find operations, both scan orders, empty cells, no wrap, Replace counts,
// moving to the hit, hidden columns and rows, markup, and Search, the
// entry point of the keyboard's type-ahead.

#include "grid/core/ExtStringGrid.h"
#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TPoint;

namespace {

// Records what the grid announces through its export hook.
class TLoggingGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void ExportNotification(int state, int progress) override { Log.push_back({state, progress}); }
    std::vector<std::pair<int, int>> Log;
};

// Columns 0 (fixed) .. 3, rows 0 (fixed) .. 6: "ab" at (1, 5) and (2, 2),
// "xAbCy" at (3, 1), "abc" at (3, 4), an empty cell at (1, 3).
struct FindGrid : testsupport::TGridForm<TLoggingGrid> {
    FindGrid() : TGridForm(7)
    {
        grid->SetColCount(4);
        const char *texts[6][3] = {
            {"p", "q", "xAbCy"}, {"r", "ab", "s"}, {"", "t", "u"}, {"v", "w", "abc"}, {"ab", "x", "y"}, {"z", "zz", "zzz"},
        };
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                grid->SetCells(c + 1, r + 1, QString::fromLatin1(texts[r][c]));
    }
};

} // namespace

TEST(GridFind, FindFirstCases)
{
    struct Case {
        const char *search;
        TFindParams params;
        TPoint expected;
    };
    const Case cases[] = {
        {"abc", {}, {3, 1}},                 // case ignored: xAbCy
        {"abc", {fnMatchCase}, {3, 4}},      // only the lower-case abc
        {"abc", {fnMatchStart}, {3, 4}},
        {"ABC", {fnMatchFull}, {3, 4}},      // any case, whole text
        {"ab", {}, {1, 5}},                  // column by column
        {"ab", {fnDirectionLeftRight}, {3, 1}},
        {"ab", {fnDirectionLeftRight, fnMatchFull}, {2, 2}},
        {"\"\"", {}, {1, 3}},                // the first empty normal cell
        {"ab", {fnBackward}, {3, 4}},        // from the last normal cell
        {"q", {fnIncludeFixed}, {2, 1}},
        {"H", {}, {-1, -1}},
    };
    for (const Case &c : cases) {
        FindGrid f;
        const TPoint hit = f.grid->FindFirst(QString::fromLatin1(c.search), c.params);
        EXPECT_EQ(hit, c.expected) << c.search << " " << c.params.ToBits();
        EXPECT_EQ(f.grid->SearchCell, c.expected) << c.search;
        EXPECT_EQ(f.grid->FindBusy(), c.expected.X >= 0) << c.search;
    }
}

TEST(GridFind, FindNextWalksTheHitsAndDoesNotWrap)
{
    FindGrid f;
    EXPECT_EQ(f.grid->FindFirst("ab", {}), TPoint(1, 5));
    EXPECT_EQ(f.grid->FindNext(), TPoint(2, 2));
    EXPECT_EQ(f.grid->FindNext(), TPoint(3, 1));
    EXPECT_EQ(f.grid->FindNext(), TPoint(3, 4));
    EXPECT_TRUE(f.grid->FindBusy());
    EXPECT_EQ(f.grid->FindNext(), TPoint(-1, -1));
    EXPECT_FALSE(f.grid->FindBusy());
    EXPECT_EQ(f.grid->SearchCache, QStringLiteral("AB"));
    // Start, each visited row, then done (no hit) or fail (a hit).
    f.grid->Log.clear();
    f.grid->FindFirst("zzz", {fnDirectionLeftRight});
    ASSERT_GE(f.grid->Log.size(), 3u);
    EXPECT_EQ(f.grid->Log.front(), std::make_pair(int(esExportStart), -1));
    EXPECT_EQ(f.grid->Log[1], std::make_pair(int(esExportNewRow), 1));
    EXPECT_EQ(f.grid->Log.back(), std::make_pair(int(esExportFail), -1));
    f.grid->Log.clear();
    f.grid->FindFirst("none", {});
    EXPECT_EQ(f.grid->Log.back(), std::make_pair(int(esExportDone), -1));
}

TEST(GridFind, AutoGotoMakesTheHitCurrent)
{
    FindGrid f;
    f.grid->FindFirst("zz", {fnAutoGoto, fnDirectionLeftRight});
    EXPECT_EQ(f.grid->Col(), 2);
    EXPECT_EQ(f.grid->Row(), 6);
    f.grid->MouseActions().SetDisjunctRowSelect(true);
    f.grid->FindFirst("abc", {fnAutoGoto, fnMatchCase});
    EXPECT_EQ(f.grid->Row(), 4);
    EXPECT_TRUE(f.grid->GetRowSelect(4));
    EXPECT_FALSE(f.grid->GetRowSelect(6));
}

TEST(GridFind, RestrictionsToRowsColumnsAndSelection)
{
    FindGrid f;
    f.grid->FindCol = 3;
    EXPECT_EQ(f.grid->FindFirst("ab", {fnFindInPresetCol}), TPoint(3, 1));
    f.grid->FindRow = 2;
    EXPECT_EQ(f.grid->FindFirst("ab", {fnFindInPresetRow}), TPoint(2, 2));
    f.grid->SelectCells(2, 3, 3, 6);
    EXPECT_EQ(f.grid->FindFirst("ab", {fnSelectedCells}), TPoint(3, 4));
    f.grid->SetRow(5);
    EXPECT_EQ(f.grid->FindFirst("ab", {fnFindInCurrentRow}), TPoint(1, 5));
    f.grid->IgnoreColumns().Add(1);
    EXPECT_EQ(f.grid->FindFirst("ab", {fnDirectionLeftRight, fnFindInCurrentRow}), TPoint(-1, -1));
}

TEST(GridFind, MarkupHiddenColumnsAndWideText)
{
    FindGrid f;
    f.grid->SetCells(2, 3, QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(f.grid->FindFirst("bold", {fnMatchFull}), TPoint(-1, -1));
    EXPECT_EQ(f.grid->FindFirst("bold", {fnMatchFull, fnIgnoreHTMLTags}), TPoint(2, 3));

    f.grid->HideColumn(1); // displayed column 1 is now real column 2
    EXPECT_EQ(f.grid->FindFirst("bold", {fnIgnoreHTMLTags}), TPoint(1, 3));
    EXPECT_EQ(f.grid->FindFirst("ab", {}), TPoint(1, 2));
    EXPECT_EQ(f.grid->FindFirst("ab", {fnIncludeHiddenColumns}), TPoint(1, 5));

    f.grid->UnHideColumnsAll();
    f.grid->SetCells(1, 1, QStringLiteral("|\\") + QChar(0) + QChar(0x41)); // escaped wide "A"
    EXPECT_EQ(f.grid->FindWide({-1, -1}, QStringLiteral("a"), {fnMatchFull}), TPoint(1, 1));
}

TEST(GridFind, WideCellsDecodeWhatCellsAnswersWithOrWithoutTheWideDisplayHook)
{
    auto escaped = [](const QString &wide) {
        QString out = QStringLiteral("|\\");
        for (QChar c : wide) {
            out += QChar(char16_t(c.unicode() >> 8));
            out += QChar(char16_t(c.unicode() & 0xFF));
        }
        return out;
    };
    struct Case {
        const char *name;
        bool hook; // upper-cases every wide display text
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"plain", false, QStringLiteral("kw"), QStringLiteral("kw")},
        {"stored escaped", false, escaped(QStringLiteral("a\u00e9")), QStringLiteral("a\u00e9")},
        {"plain, hook", true, QStringLiteral("kw"), QStringLiteral("KW")},
        {"stored escaped, hook", true, escaped(QStringLiteral("a\u00e9")), QStringLiteral("A\u00c9")},
    };
    for (const Case &c : cases) {
        FindGrid f;
        f.grid->SetCells(2, 3, c.stored);
        if (c.hook)
            f.grid->OnGetDisplWideText = [](platform::TObject *, int, int, QString &value) { value = value.toUpper(); };
        EXPECT_EQ(f.grid->WideCells(2, 3), c.expected) << c.name;
        EXPECT_EQ(f.grid->AllWideCells(2, 3), c.expected) << c.name;
        // The wide search compares the decoded text.
        EXPECT_EQ(f.grid->FindWide({-1, -1}, c.expected, {fnMatchFull, fnMatchCase}), TPoint(2, 3)) << c.name;
        EXPECT_EQ(f.grid->FindWide({-1, -1}, QStringLiteral("|"), {}), TPoint(-1, -1)) << c.name << ": no escape seen";
        f.grid->OnGetDisplWideText = nullptr;
    }
}

TEST(GridFind, HiddenRowsAreSearchedByRealRow)
{
    FindGrid f;
    f.grid->HideRow(4); // "abc" at real row 4
    EXPECT_EQ(f.grid->FindFirst("abc", {fnMatchCase}), TPoint(-1, -1));
    EXPECT_EQ(f.grid->FindFirst("abc", {fnMatchCase, fnIncludeHiddenRows}), TPoint(3, 4));
}

TEST(GridFind, FindWideWithHiddenRowsComparesTheRealRowItScans)
{
    // Once a row is hidden the displayed and real rows part: the wide
    // search must read the row it scans, not the one displayed there.
    struct Case {
        const char *search;
        TPoint expected;
    };
    const Case cases[] = {
        {"abc", {3, 4}},   // in the hidden row itself
        {"zzz", {3, 6}},   // below it: displayed row 5 is real row 6
        {"\"\"", {1, 3}}, // the empty cell, above the hidden row
        {"x", {2, 5}},     // below it, in another column
    };
    for (const Case &c : cases) {
        FindGrid f;
        f.grid->HideRow(4); // "abc" at real row 4
        const QString s = QString::fromLatin1(c.search);
        EXPECT_EQ(f.grid->FindWide({-1, -1}, s, {fnMatchFull, fnIncludeHiddenRows}),
                  f.grid->Find({-1, -1}, s, {fnMatchFull, fnIncludeHiddenRows}))
            << c.search << ": the wide and the plain search agree";
        EXPECT_EQ(f.grid->FindWide({-1, -1}, s, {fnMatchFull, fnIncludeHiddenRows}), c.expected) << c.search;
    }
    // Escaped wide text in a hidden row is decoded too.
    FindGrid f;
    f.grid->SetCells(1, 5, QStringLiteral("|\\") + QChar(0) + QChar(0xE9));
    f.grid->HideRow(5);
    EXPECT_EQ(f.grid->FindWide({-1, -1}, QStringLiteral("\u00e9"), {fnMatchFull, fnMatchCase, fnIncludeHiddenRows}),
              TPoint(1, 5));
    EXPECT_EQ(f.grid->FindWide({-1, -1}, QStringLiteral("\u00e9"), {fnMatchFull, fnMatchCase}), TPoint(-1, -1));
}

TEST(GridFind, AutoGotoOpensTheContractedNodesThatHideTheHit)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> nodes; // real row, span
        std::vector<int> contract;              // in this order
    };
    // "abc" sits at real row 4.
    const Case cases[] = {
        {"one node", {{2, 3}}, {2}},
        {"a node inside a node, the outer contracted", {{1, 5}, {3, 2}}, {1}},
        {"both contracted, the inner one last", {{1, 5}, {3, 2}}, {1, 3}},
        {"both contracted, the inner one first", {{1, 5}, {3, 2}}, {3, 1}},
    };
    for (const Case &c : cases) {
        FindGrid f;
        for (const auto &[row, span] : c.nodes)
            f.grid->AddNode(row, span);
        for (const int row : c.contract)
            f.grid->ContractNode(row);
        ASSERT_TRUE(f.grid->IsHiddenRow(4)) << c.name;
        f.grid->SetRow(1);
        const TPoint hit = f.grid->FindFirst("abc", {fnMatchCase, fnIncludeHiddenRows, fnAutoGoto});
        EXPECT_EQ(hit, TPoint(3, 4)) << c.name << ": the hit is the real row";
        EXPECT_FALSE(f.grid->IsHiddenRow(4)) << c.name;
        EXPECT_EQ(f.grid->Row(), f.grid->DisplRowIndex(4)) << c.name;
        EXPECT_EQ(f.grid->Col(), 3) << c.name;
        EXPECT_EQ(f.grid->Cells(3, f.grid->Row()), QStringLiteral("abc")) << c.name;
        for (const auto &[row, span] : c.nodes)
            EXPECT_FALSE(f.grid->GetNodeState(f.grid->DisplRowIndex(row))) << c.name << ": node " << row << " open";
    }
}

TEST(GridFind, AutoGotoLeavesNodesAloneForARowHiddenOtherwise)
{
    FindGrid f;
    f.grid->AddNode(5, 2); // rows 5 and 6, contracted
    f.grid->ContractNode(5);
    f.grid->HideRow(4); // "abc", hidden by the application
    f.grid->FindFirst("abc", {fnMatchCase, fnIncludeHiddenRows, fnAutoGoto});
    EXPECT_TRUE(f.grid->IsHiddenRow(4));
    EXPECT_TRUE(f.grid->IsHiddenRow(6)) << "the unrelated node stays contracted";
    EXPECT_EQ(f.grid->Row(), f.grid->DisplRowIndex(4));
}

TEST(GridFind, ReplaceCountsEveryCellOnce)
{
    FindGrid f;
    f.grid->SetCells(1, 1, "Aa");
    f.grid->SetCells(2, 1, "xa");
    f.grid->SetCells(3, 6, "a"); // the last normal cell: no wrap after it
    f.grid->ShowModified().SetEnabled(true);
    EXPECT_EQ(f.grid->Replace("a", "ba", {}), 7); // Aa, xa, ab x2, xAbCy, abc, a
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("baba"));
    EXPECT_EQ(f.grid->Cells(2, 1), QStringLiteral("xba"));
    EXPECT_EQ(f.grid->Cells(3, 1), QStringLiteral("xbabCy"));
    EXPECT_EQ(f.grid->Cells(3, 6), QStringLiteral("ba"));
    EXPECT_TRUE(f.grid->GetRowModified(1));
    EXPECT_FALSE(f.grid->GetRowModified(3));

    FindGrid g;
    g.grid->SetCells(1, 1, "Aa");
    EXPECT_EQ(g.grid->Replace("a", "b", {fnMatchCase}), 4);
    EXPECT_EQ(g.grid->Cells(1, 1), QStringLiteral("Ab"));
}

TEST(GridFind, ReplaceWritesABlockThroughItsBaseCellAndMarksTheRowWithOrWithoutHiddenRows)
{
    // Row 2: a block over columns 1 and 2 whose covered cell keeps a stored
    // text of its own; rows 4 and 5 plain (5 hidden in the last case).
    // Scanning backwards meets the covered cell before the base cell.
    struct Case {
        const char *name;
        TFindParams params;
        bool hideRow;
    };
    const Case cases[] = {
        {"forward", {fnMatchCase}, false},
        {"backward", {fnMatchCase, fnBackward}, false},
        {"forward, hidden rows", {fnMatchCase, fnIncludeHiddenRows}, false},
        {"backward, hidden rows", {fnMatchCase, fnIncludeHiddenRows, fnBackward}, false},
        {"backward, hidden rows, one hidden", {fnMatchCase, fnIncludeHiddenRows, fnBackward}, true},
    };
    for (const Case &c : cases) {
        FindGrid f;
        f.grid->SetCells(1, 2, "base a");
        f.grid->SetCells(2, 2, "own a");
        f.grid->MergeCells(1, 2, 2, 1);
        ASSERT_EQ(f.grid->Cells(2, 2), QStringLiteral("base a")) << c.name;
        f.grid->SetCells(2, 4, "plain a");
        f.grid->ShowModified().SetEnabled(true);
        if (c.hideRow)
            f.grid->HideRow(5); // real row 5: "ab", "x", "y"
        // The block, "plain a", "abc" at (3, 4) and "ab" at (1, 5).
        EXPECT_EQ(f.grid->Replace("a", "X", c.params), 4) << c.name;
        const int blockRow = 2;
        EXPECT_EQ(f.grid->Cells(1, blockRow), QStringLiteral("bXse X")) << c.name;
        EXPECT_EQ(f.grid->Cells(2, blockRow), QStringLiteral("bXse X")) << c.name;
        EXPECT_EQ(f.grid->Model().GetGridCell(2, blockRow), QStringLiteral("own a")) << c.name << ": the covered cell's own";
        EXPECT_EQ(f.grid->AllCells(2, 4), QStringLiteral("plXin X")) << c.name;
        EXPECT_EQ(f.grid->AllCells(3, 4), QStringLiteral("Xbc")) << c.name;
        EXPECT_EQ(f.grid->AllCells(1, 5), QStringLiteral("Xb")) << c.name;
        for (int row : {2, 4, 5})
            EXPECT_TRUE(f.grid->GetRowModified(row)) << c.name << ": row " << row;
        for (int row : {1, 3, 6})
            EXPECT_FALSE(f.grid->GetRowModified(row)) << c.name << ": row " << row;
    }
}

TEST(GridFind, SearchLooksUpTheSortColumn)
{
    FindGrid f;
    f.grid->SetCells(2, 1, "Alpha");
    f.grid->SetCells(2, 2, "<b>aBle</b>");
    f.grid->SetCells(2, 3, "abacus");
    f.grid->SortSettings().SetShow(true);
    f.grid->SortSettings().SetColumn(2);
    EXPECT_EQ(f.grid->Search("AB"), 2);
    EXPECT_EQ(f.grid->Search("ABA"), 3);
    EXPECT_EQ(f.grid->Search("Q"), -1);
    // Without sort glyphs: the first normal column.
    f.grid->SortSettings().SetShow(false);
    EXPECT_EQ(f.grid->Search("V"), 4);
    // Indexed: the first index entry's column.
    f.grid->SortSettings().SetShow(true);
    f.grid->SortSettings().SetIndexShow(true);
    f.grid->SortIndexes().AddIndex(3, true);
    EXPECT_EQ(f.grid->Search("Y"), 5);
    f.grid->SortSettings().SetIndexShow(false);
    f.grid->SortSettings().SetColumn(-1);
    EXPECT_EQ(f.grid->Search("A"), -1);
}
