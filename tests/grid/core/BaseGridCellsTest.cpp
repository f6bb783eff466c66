/*
 * Exercises the grid's cell layer through TCellsFixture. In that fixture the host records
 * notification and repaint messages in Log, and the store holds each cell's text and object by
 * column and row. The tests cover merged blocks, in which every member reads and writes its base
 * cell; per-cell property objects, which the grid builds from host defaults, repaints through, and
 * frees along with the graphics it owns; display hooks; and on-screen cell rectangles. Leaks and
 * double frees are found by comparing the instance counters TCellProperties::LiveCount and
 * TCellGraphic::Live with their baselines, and a final randomised run checks ownership after every
 * step.
 */
#include "tests/grid/core/CellsFixture.h"

#include "grid/core/BaseGridCells.h"
#include "grid/markup/TextUtils.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>
#include <set>
#include <vector>

using grid::TBaseGridCells;
using grid::TCellProperties;
using gridtest::TCellsFixture;
using platform::TPoint;
using platform::TRect;

namespace {

// Freed with its cell's properties when the grid frees them in bulk.
class TCellGraphic : public platform::TObject {
public:
    // Live counts the instances still alive; because it is static it carries over between tests,
    // so each test compares it with a value read at its own start.
    TCellGraphic() { ++Live; }
    ~TCellGraphic() override { --Live; }
    static int Live;
};
int TCellGraphic::Live = 0;

// A graphic object of the application: never freed by the grid.
class TAppGraphic : public platform::TObject {};

} // namespace

TEST(BaseGridCellsTest, EveryCellOfABlockReadsAndWritesTheBaseCell)
{
    TCellsFixture f;
    // Each text is the column followed by the row, so "11" can only come from cell (1, 1);
    // MergeCells takes column, row and then the column and row spans, which here means columns 1-3
    // and rows 1-2.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            f.cells->SetGridCell(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    f.cells->MergeCells(1, 1, 3, 2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(f.cells->GetCellEx(c, r), QStringLiteral("11")) << "read " << c << "," << r;
    struct Row {
        int col, row;
    } writes[] = {{3, 2}, {2, 1}, {1, 1}};
    for (const Row &w : writes) {
        const QString text = QStringLiteral("w%1%2").arg(w.col).arg(w.row);
        // A write through any member, even the bottom-right one, lands in the base cell, as the
        // raw read of (1, 1) shows.
        f.cells->SetCellEx(w.col, w.row, text);
        EXPECT_EQ(f.cells->GetGridCell(1, 1), text);
        EXPECT_EQ(f.cells->GetCellEx(3, 2), text);
    }
    // The covered cells keep their own texts, unseen while merged.
    EXPECT_EQ(f.cells->GetGridCell(3, 2), QStringLiteral("32"));
    EXPECT_EQ(f.cells->GetCellEx(4, 2), QStringLiteral("42"));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(BaseGridCellsTest, MergeQueriesOfATwoByTwoBlock)
{
    TCellsFixture f;
    f.cells->MergeCells(1, 1, 2, 2);
    const TCellProperties *base = f.cells->CellPropertiesOrNull(1, 1);
    const TCellProperties *corner = f.cells->CellPropertiesOrNull(2, 2);
    ASSERT_TRUE(base && corner);
    EXPECT_TRUE(base->IsBaseCell());
    // The stored spans count the cells after the first one, so a block two cells wide stores 1,
    // and the non-base corner holds the same numbers as the base.
    EXPECT_EQ(TPoint(base->CellSpanX(), base->CellSpanY()), TPoint(1, 1));
    EXPECT_FALSE(corner->IsBaseCell());
    EXPECT_EQ(TPoint(corner->CellSpanX(), corner->CellSpanY()), TPoint(1, 1));

    struct Row {
        int col, row;
        TPoint base, span, ext;
        TRect full;
        bool merged, baseCell, x, y;
    } rows[] = {
        {1, 1, {1, 1}, {1, 1}, {1, 1}, {1, 1, 2, 2}, true, true, true, true},
        {2, 1, {1, 1}, {1, 1}, {0, 1}, {1, 1, 2, 2}, true, false, true, true},
        {1, 2, {1, 1}, {1, 1}, {1, 0}, {1, 1, 2, 2}, true, false, true, true},
        {2, 2, {1, 1}, {1, 1}, {0, 0}, {1, 1, 2, 2}, true, false, true, true},
        {3, 1, {3, 1}, {0, 0}, {0, 0}, {3, 1, 3, 1}, false, true, false, false},
        {-1, 0, {-1, 0}, {0, 0}, {0, 0}, {-1, 0, -1, 0}, false, true, false, false},
        {9, 9, {9, 9}, {0, 0}, {0, 0}, {9, 9, 9, 9}, false, true, false, false},
    };
    // CellExt counts the block's cells to the right of and below the given cell, from 1,1 at the
    // base to 0,0 at the far corner; FullCell gives inclusive column and row bounds. A cell in no
    // block, even one outside the grid, is its own base with zero spans and a one-cell rectangle.
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "cell " << row.col << "," << row.row);
        EXPECT_EQ(f.cells->BaseCell(row.col, row.row), row.base);
        EXPECT_EQ(f.cells->CellSpan(row.col, row.row), row.span);
        EXPECT_EQ(f.cells->CellExt(row.col, row.row), row.ext);
        EXPECT_EQ(f.cells->FullCell(row.col, row.row), row.full);
        EXPECT_EQ(f.cells->IsMergedCell(row.col, row.row), row.merged);
        EXPECT_EQ(f.cells->IsBaseCell(row.col, row.row), row.baseCell);
        EXPECT_EQ(f.cells->IsMergedNonBaseCell(row.col, row.row), row.merged && !row.baseCell);
        EXPECT_EQ(f.cells->IsXMergedCell(row.col, row.row), row.x);
        EXPECT_EQ(f.cells->IsYMergedCell(row.col, row.row), row.y);
        int bc = 0, br = 0;
        // ResolveBaseCell returns whether the cell is its own base and, in every row here, writes
        // the base into bc and br either way.
        EXPECT_EQ(f.cells->ResolveBaseCell(row.col, row.row, bc, br), row.base == TPoint(row.col, row.row));
        EXPECT_EQ(TPoint(bc, br), row.base);
    }
    EXPECT_EQ(f.cells->MergeCount(), 1);
    EXPECT_EQ(f.cells->MinRowSpan(1), 1);
    EXPECT_EQ(f.cells->MaxRowSpan(2), 1);
}

TEST(BaseGridCellsTest, AOneCellBlockIsNotMerged)
{
    TCellsFixture f;
    // Spans of 1 by 1 leave the cell unmerged and its spans at zero.
    f.cells->MergeCells(2, 2, 1, 1);
    EXPECT_FALSE(f.cells->IsMergedCell(2, 2));
    EXPECT_TRUE(f.cells->IsBaseCell(2, 2));
    EXPECT_EQ(f.cells->CellSpan(2, 2), TPoint(0, 0));
    EXPECT_EQ(f.cells->MergeCount(), 1);
    // A span below 1 merges nothing but still counts.
    f.cells->MergeCells(3, 3, 0, 2);
    EXPECT_FALSE(f.cells->HasCellProperties(3, 3));
    EXPECT_EQ(f.cells->MergeCount(), 2);
}

TEST(BaseGridCellsTest, SplitCellsOnAnUnmergedCellOnlyCountsDown)
{
    TCellsFixture f;
    // Splitting an unmerged cell creates its properties, sets both spans one below zero and lowers
    // MergeCount, so the counter balances only when merges and splits are paired.
    f.cells->SplitCells(4, 3);
    const TCellProperties *props = f.cells->CellPropertiesOrNull(4, 3);
    ASSERT_NE(props, nullptr); // created on the way
    EXPECT_TRUE(props->IsBaseCell());
    EXPECT_EQ(TPoint(props->CellSpanX(), props->CellSpanY()), TPoint(-1, -1));
    EXPECT_EQ(f.cells->MergeCount(), -1);
    // Splitting any cell of a block dissolves the whole block.
    f.cells->MergeCells(1, 1, 3, 2);
    // The log is cleared so that only the split's own repaints are counted.
    f.host.Log.clear();
    f.cells->SplitCells(3, 2);
    EXPECT_EQ(f.cells->MergeCount(), -1);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_FALSE(f.cells->IsMergedCell(c, r)) << c << "," << r;
    // The six entries are one for each cell of the 3 by 2 block.
    EXPECT_EQ(f.host.Log.size(), 6); // every cell of the block repainted
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(BaseGridCellsTest, MergeCellsStaysInsideTheStoredGridAndDissolvesBlocksItOverlaps)
{
    TCellsFixture f; // 6 x 8
    // The requested block would reach column 8 and row 10, but it is cut to columns 4-5 and rows
    // 6-7 of the 6 by 8 grid, and the stored row count does not grow.
    f.cells->MergeCells(4, 6, 5, 5);
    EXPECT_EQ(f.cells->FullCell(5, 7), TRect(4, 6, 5, 7));
    EXPECT_EQ(f.store.StoredRowCount(), 8);
    f.cells->MergeCells(6, 0, 2, 2); // wholly outside: nothing written
    // A block that starts at column -1 writes nothing either, not even into its cells that do lie
    // in the grid; both calls still count.
    f.cells->MergeCells(-1, 0, 2, 2);
    EXPECT_FALSE(f.cells->HasCellProperties(0, 0));
    EXPECT_EQ(f.cells->MergeCount(), 3);

    f.cells->MergeCells(1, 1, 2, 3); // columns 1-2, rows 1-3
    f.cells->MergeCells(2, 3, 2, 2); // overlaps its corner (2, 3)
    // The new block touches only one corner of the old one, yet every cell of the old block ends
    // up unmerged.
    EXPECT_FALSE(f.cells->IsMergedCell(1, 1));
    EXPECT_FALSE(f.cells->IsMergedCell(1, 3));
    EXPECT_EQ(f.cells->FullCell(3, 4), TRect(2, 3, 3, 4));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(BaseGridCellsTest, DisplayHooksRunBelowTheNormalRowCountOnly)
{
    TCellsFixture f;
    f.cells->SetGridCell(1, 2, QStringLiteral("Ab"));
    f.cells->SetGridCell(1, 3, QStringLiteral("Ab"));
    // The hooks run only for rows below 3, as the unchanged row 3 shows.
    f.cells->SetNormalRowCount(3);
    f.host.DisplText = [](int, int, QString &v) { v += u'!'; };
    EXPECT_EQ(f.cells->GetCellEx(1, 2), QStringLiteral("Ab!"));
    f.host.DisplWideText = [](int, int, QString &v) { v = v.toUpper(); };
    // Row 2 goes through DisplText and then DisplWideText: "Ab" becomes "Ab!" and then "AB!", and
    // it is returned in the wide-text encoding built here.
    const QString wide = QStringLiteral("|\\") + QChar(0) + u'A' + QChar(0) + u'B' + QChar(0) + u'!';
    struct Row {
        int row;
        QString answer;
    } rows[] = {{2, wide}, {3, QStringLiteral("Ab")}};
    for (const Row &row : rows)
        EXPECT_EQ(f.cells->GetCellEx(1, row.row), row.answer) << "row " << row.row;
    // An escaped text is decoded before the wide hook sees it.
    f.cells->SetGridCell(2, 0, grid::EncodeWideCellText(QStringLiteral("\u00e9t\u00e9")));
    f.host.DisplText = nullptr;
    // The stored text is decoded, uppercased by the wide hook and encoded again.
    EXPECT_EQ(f.cells->GetCellEx(2, 0), grid::EncodeWideCellText(QStringLiteral("\u00c9T\u00c9")));
}

TEST(BaseGridCellsTest, WritingCellsNotifiesAsTheCellRequires)
{
    struct Row {
        const char *what;
        bool props, parentWindow, hideLastRow;
        int col, row;
        QStringList log;
    } rows[] = {
        {"plain cell", false, true, false, 2, 2, {"invalidate 2,2"}},
        {"cell with properties", true, true, false, 2, 2, {"text changed 2,2", "repaint 2,2"}},
        {"no parent window", true, false, false, 2, 2, {"text changed 2,2"}},
        {"hidden last row", false, true, true, 2, 7, {"invalidate 2,7", "last row"}},
        {"last row shown", false, true, false, 2, 7, {"invalidate 2,7"}},
        {"outside the grid", false, true, false, 6, 2, {}},
    };
    // Each case gets a fresh fixture, and properties are created before the log is cleared, so a
    // case's log holds only the write's messages. Row 7 is the grid's last row, so hiding it adds
    // the "last row" message; column 6 is outside the grid and nothing is written.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TCellsFixture f;
        if (row.props)
            f.cells->GetCellProperties(row.col, row.row);
        f.host.ParentWindow = row.parentWindow;
        f.cells->SetHideLastRow(row.hideLastRow);
        f.host.Log.clear();
        f.cells->SetCellEx(row.col, row.row, QStringLiteral("x"));
        EXPECT_EQ(f.host.Log, row.log);
    }
}

TEST(BaseGridCellsTest, NewPropertiesStartFromTheCellDefaults)
{
    TCellsFixture f;
    // Word wrap is switched off on the grid so the test can see the hook receive it.
    f.cells->SetWordWrap(false);
    bool wordWrapSeen = true;
    // The hook receives the grid's current defaults and may change them; every field it sets here
    // except MirrorColor ends up in the new properties.
    f.host.Defaults = [&](int, int, grid::TCellDefaults &d) {
        wordWrapSeen = d.WordWrap;
        d.FontName = QStringLiteral("Tahoma");
        d.FontSize = 9;
        d.FontStyle = platform::fsBold;
        d.FontColor = platform::clRed;
        d.BrushColor = platform::clYellow;
        d.ColorTo = platform::clWhite;
        d.MirrorColor = platform::clBlue; // not kept
        d.HAlign = platform::taCenter;
        d.VAlign = grid::vtaBottom;
        d.Gradient = grid::GradientHorizontal;
    };
    f.host.Log.clear();
    const TCellProperties *p = f.cells->GetCellProperties(3, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(wordWrapSeen);
    EXPECT_FALSE(p->WordWrap());
    EXPECT_EQ(p->FontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(p->FontSize(), 9);
    EXPECT_EQ(p->FontStyle(), platform::fsBold);
    EXPECT_EQ(p->FontColor(), platform::clRed);
    EXPECT_EQ(p->BrushColor(), platform::clYellow);
    EXPECT_EQ(p->BrushColorTo(), platform::clWhite);
    EXPECT_EQ(p->Alignment(), platform::taCenter);
    EXPECT_EQ(p->VAlignment(), grid::vtaBottom);
    EXPECT_EQ(p->GradientDirection(), grid::GradientHorizontal);
    EXPECT_EQ(p->CalcType(), grid::acNONE);
    // A second request returns the same object and makes no new one.
    EXPECT_EQ(f.cells->GetCellProperties(3, 4), p); // once
    EXPECT_TRUE(f.host.Log.isEmpty());              // creating repaints nothing
    EXPECT_TRUE(f.cells->HasCellProps());
    EXPECT_EQ(f.cells->GetCellProperties(6, 0), nullptr); // outside: none made
}

TEST(BaseGridCellsTest, PropertySettersRepaintTheOwnerCellOnlyWhenTheyChange)
{
    TCellsFixture f;
    TCellProperties *p = f.cells->GetCellProperties(2, 3);
    f.host.Log.clear();
    p->SetBrushColor(platform::clRed);
    p->SetBrushColor(platform::clRed);
    p->SetBrushColorTo(platform::clBlue);
    p->SetVAlignment(grid::vtaCenter);
    p->SetWordWrap(false);
    p->SetAlignment(platform::taRightJustify); // stores only
    p->SetFontSize(12);
    // The four repaints come from the first red brush, the brush end colour, the vertical
    // alignment and word wrap; the repeated red, the horizontal alignment and the font size add
    // none.
    EXPECT_EQ(f.host.Log, QStringList({"repaint 2,3", "repaint 2,3", "repaint 2,3", "repaint 2,3"}));
}

// The store carries properties to other cells without telling them; a
// setter repaints the cell that holds them when it runs, and nothing for
// properties no stored cell holds. Each case starts with the properties of
// (2, 3) and ends with one BrushColor write.
TEST(BaseGridCellsTest, PropertySettersRepaintTheCellThatHoldsThePropertiesNow)
{
    struct TCase {
        const char *name;
        std::function<void(TCellsFixture &, TCellProperties &)> before;
        QStringList repainted;
    };
    const TCase cases[] = {
        {"row moved down", [](TCellsFixture &f, TCellProperties &) { f.store.MoveRow(3, 5); }, {"repaint 2,5"}},
        {"column moved", [](TCellsFixture &f, TCellProperties &) { f.store.MoveCol(2, 4); }, {"repaint 4,3"}},
        {"rows swapped", [](TCellsFixture &f, TCellProperties &) { f.store.SwapRows(6, 3); }, {"repaint 2,6"}},
        {"rows inserted above", [](TCellsFixture &f, TCellProperties &) { f.store.InsertRows(0, 2); }, {"repaint 2,5"}},
        {"rows permuted", [](TCellsFixture &f, TCellProperties &) { f.store.PermuteRows(1, {3, 1, 2}); }, {"repaint 2,1"}},
        {"taken out of the store",
         [](TCellsFixture &f, TCellProperties &) {
             f.store.MoveRow(3, 4);
             f.store.ForgetObject(2, 4);
         },
         {}},
        {"a place written by hand after a lookup",
         [](TCellsFixture &f, TCellProperties &p) {
             f.store.MoveRow(3, 5);
             p.SetBrushColor(platform::clYellow); // finds (2, 5)
             // The earlier write found the object at (2, 5); an owner row written by hand
             // afterwards does not move the next repaint.
             p.SetOwnerRow(1);
         },
         {"repaint 2,5"}},
        {"a place assigned from other properties",
         [](TCellsFixture &f, TCellProperties &p) {
             f.store.MoveRow(3, 5);
             p.SetBrushColor(platform::clYellow);
             // Assign copies the owner column and row of (4, 6), yet the repaint still goes to (2,
             // 5).
             p.Assign(f.cells->GetCellProperties(4, 6));
         },
         {"repaint 2,5"}},
    };
    for (const TCase &c : cases) {
        TCellsFixture f;
        TCellProperties *p = f.cells->GetCellProperties(2, 3);
        // before may move, hand-edit or detach the properties; only the final write below reaches
        // the log.
        c.before(f, *p);
        f.host.Log.clear();
        p->SetBrushColor(platform::clRed);
        EXPECT_EQ(f.host.Log, c.repainted) << c.name;
        if (c.repainted.isEmpty())
            delete p; // the store forgot it; the grid no longer frees it
    }
}

TEST(BaseGridCellsTest, AssignCopiesTheListedFieldsOnly)
{
    TAppGraphic graphic; // outlives the grid, which looks at it when freeing
    TCellsFixture f;
    TCellProperties *a = f.cells->GetCellProperties(1, 1);
    a->SetIsBaseCell(false);
    a->SetCellSpanX(1);
    a->SetCellSpanY(2);
    a->SetCellObject(77);
    a->SetBorderWidth(2);
    a->SetBorderColor(platform::clGreen);
    a->SetBrushColor(platform::clRed);
    a->SetBrushColorTo(platform::clBlue);
    a->SetBrushStyle(platform::bsClear);
    a->SetFontName(QStringLiteral("Arial"));
    a->SetReadOnly(true);
    a->SetEditor(grid::edComboList);
    a->SetNodeLevel(3);
    a->SetGraphicObject(&graphic);
    a->SetCalcType(grid::acSUM);
    a->SetGradientDirection(grid::GradientHorizontal);
    // b starts with no grid and owner (0, 0); Assign gives it a's owner (1, 1) but leaves the grid
    // pointer null.
    TCellProperties b(nullptr, 0, 0);
    b.Assign(a);
    EXPECT_FALSE(b.IsBaseCell());
    EXPECT_EQ(TPoint(b.CellSpanX(), b.CellSpanY()), TPoint(1, 2));
    EXPECT_EQ(TPoint(b.OwnerCol(), b.OwnerRow()), TPoint(1, 1));
    EXPECT_EQ(b.CellObject(), 77u);
    EXPECT_EQ(b.BorderWidth(), 2);
    EXPECT_EQ(b.BorderColor(), platform::clGreen);
    EXPECT_EQ(b.BrushColor(), platform::clRed);
    EXPECT_EQ(b.BrushStyle(), platform::bsClear);
    EXPECT_EQ(b.FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(b.ReadOnly());
    EXPECT_EQ(b.Editor(), grid::edComboList);
    EXPECT_EQ(b.NodeLevel(), 3);
    // Not copied:
    EXPECT_EQ(b.BrushColorTo(), platform::clNone);
    EXPECT_EQ(b.GraphicObject(), nullptr);
    EXPECT_EQ(b.CalcType(), grid::acNONE);
    EXPECT_EQ(b.GradientDirection(), grid::GradientVertical);
    EXPECT_EQ(b.OwnerGrid(), nullptr);
    // a's graphic is cleared before the fixture is destroyed.
    a->SetGraphicObject(nullptr);
}

TEST(BaseGridCellsTest, PropertiesStayCompact)
{
    // Colours, sizes, spans and flags inline; the rare fields behind one pointer.
    EXPECT_LE(sizeof(TCellProperties), 64u);
}

TEST(BaseGridCellsTest, CellRectOfABlockPartlyOutOfViewAndOfAnUnmergedCellOutOfView)
{
    TCellsFixture f; // fixed 50 x 20; scrolled to column 3, row 3
    f.layout.LeftCol = 3;
    f.layout.TopRow = 3;
    // The block spans two columns and three rows, so it measures 100 by 60; column 0 and row 0 are
    // fixed, so column 3 starts at x 50 and row 3 at y 20, which puts (4, 3) at x 100.
    f.cells->MergeCells(2, 2, 2, 3); // columns 2-3, rows 2-4
    struct Row {
        int col, row;
        TRect rect;
    } rows[] = {
        {2, 2, TRect(0, 0, 100, 60)},   // left of and above the view: from x 0, y 0
        {3, 4, TRect(0, 0, 100, 60)},   // any cell of the block
        {4, 3, TRect(100, 20, 150, 40)}, // unmerged, in view
        {1, 1, TRect(0, 0, 50, 20)},    // unmerged, scrolled away: its size at (0, 0)
    };
    for (const Row &row : rows)
        EXPECT_EQ(f.cells->CellRect(row.col, row.row), row.rect) << "cell " << row.col << "," << row.row;
    f.layout.LeftCol = 4;
    f.layout.TopRow = 4;
    // With column 4 now at x 50, column 2 starts two widths earlier at -50, and row 2 starts at 20
    // - 2 × 20 = -20.
    EXPECT_EQ(f.cells->CellRect(2, 2), TRect(-50, -20, 50, 40));
    // CalcCellRect places a scrolled-away cell where it would lie: column 1 at 50 - 3 × 50 = -100
    // and row 1 at 20 - 3 × 20 = -40.
    EXPECT_EQ(f.cells->CalcCellRect(1, 1), TRect(-100, -40, -50, -20));
    EXPECT_EQ(f.cells->CalcCellRect(0, 5), TRect(0, 40, 50, 60)); // fixed column: no scroll
    // CellSize gives the whole block's size for any member of it.
    EXPECT_EQ(f.cells->CellSize(3, 3), TPoint(100, 60));
    EXPECT_EQ(f.cells->CellSize(5, 5), TPoint(50, 20));
}

TEST(BaseGridCellsTest, ObjectsOfAnEmptyCellLeaveItsTextEmpty)
{
    // The application's graphic outlives the grid that shows it: the grid
    // still looks at it when it frees its cells.
    TAppGraphic graphic;
    TCellsFixture f;
    // A number stored as the cell's object leaves its text empty.
    f.cells->SetObjectEx(2, 2, 1234);
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QString());
    EXPECT_EQ(f.cells->GetObjectEx(2, 2), 1234u);
    EXPECT_EQ(f.cells->GetObjectEx(3, 2), 0u);
    f.cells->SetGraphicObjectEx(3, 3, &graphic);
    EXPECT_EQ(f.cells->GetGraphicObjectEx(3, 3), &graphic);
    EXPECT_EQ(f.cells->GetGraphicObjectEx(-1, 3), nullptr);
    // While the grid is torn down graphic objects are not taken.
    f.cells->MarkDestroying();
    f.cells->SetGraphicObjectEx(4, 4, &graphic);
    EXPECT_EQ(f.cells->GetGraphicObjectEx(4, 4), nullptr);
}

TEST(BaseGridCellsTest, SpanComparisonsOfRowsAndColumns)
{
    TCellsFixture f(6, 10);
    EXPECT_FALSE(f.cells->RowSpanIdentical(2, 3));
    EXPECT_EQ(f.cells->MinRowSpan(2), 10);
    EXPECT_EQ(f.cells->MaxRowSpan(2), 0);
    f.cells->MergeCells(1, 1, 1, 3); // column 1: rows 1-3
    f.cells->MergeCells(1, 4, 1, 2); // column 1: rows 4-5
    f.cells->MergeCells(2, 1, 1, 2); // column 2: rows 1-2
    struct Row {
        int row1, row2;
        bool identical;
    } rows[] = {{2, 1, true}, {3, 2, true}, {5, 4, true}, {4, 3, false}, {6, 7, false}};
    // Rows 2 and 1, and rows 5 and 4, lie in the same column-1 blocks; rows 4 and 3 lie in
    // different blocks, and rows 6 and 7 hold no merge, which compares false just as rows 2 and 3
    // did before any merge.
    for (const Row &row : rows)
        EXPECT_EQ(f.cells->RowSpanIdentical(row.row1, row.row2), row.identical) << row.row1 << "/" << row.row2;
    EXPECT_EQ(f.cells->MinRowSpan(1), 1);
    EXPECT_EQ(f.cells->MaxRowSpan(1), 2);

    TCellsFixture g(6, 4);
    g.cells->MergeCells(1, 1, 2, 1); // row 1: columns 1-2
    g.cells->MergeCells(3, 1, 2, 1); // row 1: columns 3-4
    EXPECT_TRUE(g.cells->ColSpanIdentical(2, 1));  // one block in row 1, nothing elsewhere
    EXPECT_FALSE(g.cells->ColSpanIdentical(3, 2)); // different blocks
    EXPECT_FALSE(g.cells->ColSpanIdentical(5, 4)); // spans differ in row 1
    EXPECT_FALSE(g.cells->ColSpanIdentical(0, 5)); // equal everywhere, no match
}

TEST(BaseGridCellsTest, StoringPropertiesFreesTheOldOnesButNotTheSameOnes)
{
    TCellsFixture f;
    const int live = TCellProperties::LiveCount();
    TCellProperties *p = f.cells->GetCellProperties(1, 1);
    // Storing the object the cell already holds keeps it alive, one object above the start.
    f.cells->SetCellProperties(1, 1, p);
    EXPECT_EQ(f.cells->GetGridObject(1, 1), p);
    EXPECT_EQ(TCellProperties::LiveCount(), live + 1);
    auto *q = new TCellProperties(f.cells.get(), 1, 1);
    // Replacing it frees the previous object, so the count stays one above the start even though q
    // was allocated.
    f.cells->SetCellProperties(1, 1, q);
    EXPECT_EQ(f.cells->GetGridObject(1, 1), q);
    EXPECT_EQ(TCellProperties::LiveCount(), live + 1);
    // Outside the stored grid the caller keeps what it offered.
    TCellProperties outside(f.cells.get(), 9, 9);
    // Coordinates outside the grid store nothing, and the stack object is left for its own scope
    // to destroy.
    f.cells->SetCellProperties(9, 9, &outside);
    EXPECT_EQ(f.cells->GetGridObject(9, 9), nullptr);
}

TEST(BaseGridCellsTest, FreeingTakesTheGridsOwnGraphicsButNotTheApplications)
{
    const int graphics = TCellGraphic::Live;
    const int live = TCellProperties::LiveCount();
    TAppGraphic appGraphic;
    {
        TCellsFixture f;
        f.cells->SetGraphicObjectEx(1, 1, new TCellGraphic);
        f.cells->SetGraphicObjectEx(2, 2, &appGraphic);
        f.cells->SetGraphicObjectEx(3, 3, new TCellGraphic);
        f.cells->SetGraphicObjectEx(4, 7, new TCellGraphic);
        f.store.SetRowCount(5); // row 7 is cut off, still freed at the end
        // The layout is cut along with the store so that both agree on five rows.
        f.layout.Rows.SetCount(5);
        EXPECT_EQ(TCellGraphic::Live, graphics + 3);
        // The rectangle covers (1, 1) and (2, 2): the grid frees its own graphic at (1, 1) but not
        // the application's at (2, 2), whose properties are freed all the same.
        f.cells->FreeCellPropertiesRect(0, 0, 2, 2);
        EXPECT_EQ(TCellGraphic::Live, graphics + 2);
        EXPECT_FALSE(f.cells->HasCellProperties(2, 2));
        // One cell's properties alone: the graphic is the caller's to free.
        platform::TObject *kept = f.cells->GetGraphicObjectEx(3, 3);
        f.cells->SetGraphicObjectEx(3, 3, nullptr);
        delete kept;
        f.cells->FreeCellProperties(3, 3);
        // Only the properties at (4, 7), beyond the row count, remain.
        EXPECT_EQ(TCellProperties::LiveCount(), live + 1);
        f.cells.reset(); // destruction: the cut-off cell's too
        EXPECT_TRUE(f.cells == nullptr);
    }
    // Both counters are back at their baselines, so the graphic at (4, 7) was freed together with
    // the grid.
    EXPECT_EQ(TCellGraphic::Live, graphics);
    EXPECT_EQ(TCellProperties::LiveCount(), live);
}

TEST(BaseGridCellsTest, HasCellPropsIsClearedOnlyWhenNoCellHoldsAny)
{
    TCellsFixture f;
    EXPECT_FALSE(f.cells->HasCellProps());
    f.cells->GetCellProperties(5, 7);
    f.store.SetRowCount(4);
    f.cells->ClearHasCellProps(); // the cut-off cell still holds some
    EXPECT_TRUE(f.cells->HasCellProps());
    f.store.SetRowCount(8);
    // With those properties freed, the recount finds none and clears the flag.
    f.cells->FreeCellProperties(5, 7);
    f.cells->ClearHasCellProps();
    EXPECT_FALSE(f.cells->HasCellProps());
}

TEST(BaseGridCellsTest, ResetDetachesWithoutFreeing)
{
    TCellsFixture f;
    f.cells->SetGridCell(2, 2, QStringLiteral("x"));
    TCellProperties *p = f.cells->GetCellProperties(2, 2);
    // ResetRowCells empties the row's texts and objects without freeing them, so p stays valid and
    // this test frees it itself.
    f.cells->ResetRowCells(2);
    EXPECT_EQ(f.cells->GetGridCell(2, 2), QString());
    EXPECT_EQ(f.cells->GetGridObject(2, 2), nullptr);
    EXPECT_EQ(p->OwnerGrid(), f.cells.get()); // still alive: the caller moved it elsewhere
    delete p;
}

// Random sequences of the cell operations: after every step the grid is
// consistent and the live properties are exactly those it can reach.
TEST(BaseGridCellsTest, RandomOperationsKeepOwnershipAndMergesSound)
{
    const int baseline = TCellProperties::LiveCount();
    const int graphicsBaseline = TCellGraphic::Live;
    // Thirty fixed seeds make every run, and so every failure, repeatable.
    for (quint32 seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator rng(seed);
        // pick returns 0 to bound - 1, or 0 for a bound of zero or less.
        auto pick = [&](int bound) { return bound <= 0 ? 0 : static_cast<int>(rng.bounded(bound)); };
        TCellsFixture f(5, 7);
        // The caller's duty before properties go one by one: free their graphic.
        auto dropGraphic = [&](int c, int r) {
            if (TCellProperties *p = f.cells->CellPropertiesOrNull(c, r)) {
                delete p->GraphicObject();
                p->SetGraphicObject(nullptr);
            }
        };
        for (int step = 0; step < 250; ++step) {
            // Columns run from -1 to 5 and rows from -1 to 7, one past each side of the starting 5
            // by 7 grid, so calls outside the grid are exercised too.
            const int c = pick(7) - 1, r = pick(9) - 1;
            const int op = pick(10);
            SCOPED_TRACE(testing::Message() << "op " << op << " at " << c << "," << r);
            switch (op) {
            case 0:
            case 1:
                // Spans from 0 to 3 include zero spans, which merge nothing.
                f.cells->MergeCells(c, r, pick(4), pick(4));
                break;
            case 2:
                f.cells->SplitCells(c, r);
                break;
            case 3:
                f.cells->GetCellProperties(c, r);
                break;
            case 4:
                if (f.cells->IsMergedCell(c, r))
                    break; // replacing a block member would cut its block
                dropGraphic(c, r);
            {
                // Offering nullptr exercises storing nothing in a cell; a new object is offered
                // about half the time.
                TCellProperties *offered = pick(2) ? new TCellProperties(f.cells.get(), c, r) : nullptr;
                f.cells->SetCellProperties(c, r, offered);
                if (offered && f.cells->GetGridObject(c, r) != offered)
                    delete offered; // outside the grid: still ours
                break;
            }
            case 5:
                if (f.cells->IsMergedCell(c, r))
                    break;
                dropGraphic(c, r);
                f.cells->FreeCellProperties(c, r);
                break;
            case 6: {
                // Whole blocks only: split what the rectangle cuts first.
                const int c2 = c + pick(3), r2 = r + pick(3);
                for (int j = r; j <= r2; ++j)
                    for (int i = c; i <= c2; ++i)
                        if (f.cells->IsMergedCell(i, j))
                            f.cells->SplitCells(i, j);
                f.cells->FreeCellPropertiesRect(c, r, c2, r2);
                break;
            }
            case 7:
                // A graphic is attached only where properties exist and hold none yet, so no
                // graphic is overwritten and lost.
                if (f.cells->GetGraphicObjectEx(c, r) == nullptr && f.cells->HasCellProperties(c, r))
                    f.cells->SetGraphicObjectEx(c, r, new TCellGraphic);
                break;
            case 8:
                f.cells->SetCellEx(c, r, QString::number(step));
                break;
            case 9: {
                // Counts go down and up: cut-off cells keep their properties.
                const int cols = 3 + pick(3), rows = 4 + pick(4);
                f.SetCounts(cols, rows);
                break;
            }
            }
            ASSERT_TRUE(f.cells->isConsistent()) << "step " << step;
            std::set<const platform::TObject *> reachable, graphics;
            // The sets count each distinct object once; only property objects contribute graphics.
            f.store.ForEachObject([&](int, int, platform::TObject *o) {
                reachable.insert(o);
                if (auto *p = dynamic_cast<TCellProperties *>(o); p && p->GraphicObject())
                    graphics.insert(p->GraphicObject());
            });
            // Live properties must equal the distinct objects the store can reach, so a leak or an
            // early free fails at the step that caused it.
            ASSERT_EQ(TCellProperties::LiveCount() - baseline, static_cast<int>(reachable.size())) << "step " << step;
            ASSERT_EQ(TCellGraphic::Live - graphicsBaseline, static_cast<int>(graphics.size())) << "step " << step;
        }
        // Destroying the grid must bring both counters back to their baselines, including objects
        // held by cells cut off by a smaller count.
        f.cells.reset();
        ASSERT_EQ(TCellProperties::LiveCount(), baseline);
        ASSERT_EQ(TCellGraphic::Live, graphicsBaseline);
    }
}
