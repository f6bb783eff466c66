// Roads that once took a displayed index where a real one was meant, or a
// covered cell of a merged block where its base cell was meant: the
// repaint of a program write beside a hidden column, an edit that starts
// on a covered cell, the automatic advance of a full editor, the modified
// marks that travel with sorted rows beside hidden ones, the fixed row's
// check-all box beside a hidden row, a refused value, a hidden node's
// group count, a replace on a node caption, the undo of a cut after a
// column was inserted, removed or moved beside a hidden one, a copy
// that widens the selection to a merged block over a hidden column, a
// sort (a grouping's too) that parts the rows of a merged block, rows and
// columns that move under an open edit, and the focus frame of a merged
// block beside a hidden column.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/UndoRedo.h"
#include "grid/core/model/FindScan.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace gridtest {
namespace {

// The regions the grid's client paints, as the event loop delivers them.
struct TPaintedRegion : QObject {
    explicit TPaintedRegion(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
    QRegion Region;
};

QPoint Centre(const platform::TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// ---- a program write beside a hidden column repaints the cell the user sees

struct TWriteCase {
    const char *name;
    // Writes a new text into real cell (3, 2); column 1 is hidden.
    std::function<void(TEditFixture &, grid::TExtGridUndoRedo &)> write;
};

void PrintTo(const TWriteCase &c, std::ostream *os) { *os << c.name; }

class HiddenColumnRepaint : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(HiddenColumnRepaint, TheDisplayedCellIsRepainted)
{
    const TWriteCase &c = GetParam();
    TEditFixture t;
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.g->HideColumn(1);
    // The current cell stays away from row 2: a move would repaint it too.
    t.Goto(0, 4);
    QCoreApplication::processEvents();
    TPaintedRegion painted(t.g->viewport());
    c.write(t, undo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.Region.contains(Centre(t.g->CellRect(2, 2)))) << c.name << ": displayed (2, 2)";
    t.g->SetUndoRedo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, HiddenColumnRepaint,
    ::testing::Values(
        TWriteCase{"SetCells", [](TEditFixture &t, auto &) { t.g->SetCells(3, 2, QStringLiteral("new")); }},
        TWriteCase{"SetCellEditValue",
                   [](TEditFixture &t, auto &) { t.g->SetCellEditValue(3, 2, QStringLiteral("new")); }},
        TWriteCase{"SetInts", [](TEditFixture &t, auto &) { t.g->SetInts(3, 2, 42); }},
        TWriteCase{"SetAllCells", [](TEditFixture &t, auto &) { t.g->SetAllCells(3, 2, QStringLiteral("new")); }},
        TWriteCase{"CellWithProperties",
                   [](TEditFixture &t, auto &) {
                       t.g->SetColors(3, 2, 0xE0E0E0);
                       QCoreApplication::processEvents();
                       TPaintedRegion fresh(t.g->viewport());
                       t.g->SetCells(3, 2, QStringLiteral("new"));
                       QCoreApplication::processEvents();
                       EXPECT_TRUE(fresh.Region.contains(Centre(t.g->CellRect(2, 2))));
                   }},
        TWriteCase{"PasteTextBlock", [](TEditFixture &t, auto &) { t.g->PasteTextBlock(2, 2, QStringLiteral("new")); }},
        TWriteCase{"Undo",
                   [](TEditFixture &t, grid::TExtGridUndoRedo &undo) {
                       t.Goto(2, 2);
                       undo.RegisterChange(3, 2, t.g->Cells(3, 2), QStringLiteral("new"));
                       t.g->SetCells(3, 2, QStringLiteral("new"));
                       QCoreApplication::processEvents();
                       TPaintedRegion fresh(t.g->viewport());
                       undo.Undo();
                       QCoreApplication::processEvents();
                       EXPECT_EQ(t.g->Cells(3, 2), QStringLiteral("c3r2"));
                       EXPECT_TRUE(fresh.Region.contains(Centre(t.g->CellRect(2, 2)))) << "the undone cell";
                   }}),
    [](const ::testing::TestParamInfo<TWriteCase> &info) { return std::string(info.param.name); });

// ---- F2 or Enter on the covered cell of a merged block

struct TCoveredCase {
    const char *name;
    int key;
};

class CoveredCellEdit : public ::testing::TestWithParam<TCoveredCase> {};

TEST_P(CoveredCellEdit, NothingTypedChangesNothing)
{
    const TCoveredCase &c = GetParam();
    TEditFixture t;
    t.g->SetFixedCols(1);
    t.g->ShowModified().SetEnabled(true);
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.g->MergeCells(1, 2, 2, 1); // base (1, 2) "c1r2", covered (2, 2) "c2r2"
    t.Goto(1, 3);
    t.g->MoveColRow(2, 2, true, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.g->Col(), 2) << "the program put the current cell on the covered cell";
    t.Log.clear();
    t.Key(c.key);
    if (t.g->EditorMode())
        t.Key(Qt::Key_Return);
    EXPECT_FALSE(undo.CanUndo()) << c.name << ": no undo step";
    EXPECT_TRUE(t.Log.filter(QStringLiteral("changed")).isEmpty()) << c.name << ": " << t.Log.join(u' ').toStdString();
    EXPECT_FALSE(t.g->GetRowModified(2)) << c.name;
    EXPECT_EQ(t.g->ModifiedRowCount(), 0) << c.name;
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2")) << c.name;
    undo.Undo();
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2")) << c.name << ": an undo writes no covered text";
    t.g->SetUndoRedo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, CoveredCellEdit,
                         ::testing::Values(TCoveredCase{"F2", Qt::Key_F2}, TCoveredCase{"Enter", Qt::Key_Return}),
                         [](const ::testing::TestParamInfo<TCoveredCase> &info) { return std::string(info.param.name); });

// ---- AdvanceAuto moves on

struct TAdvanceCase {
    const char *name;
    int maxLength;
    const char *mask;
    const char *typed;
};

class AutoAdvance : public ::testing::TestWithParam<TAdvanceCase> {};

TEST_P(AutoAdvance, AFilledFieldMovesTheCurrentCellAsEnterDoes)
{
    const TAdvanceCase &c = GetParam();
    // The cell Enter by hand reaches, from a twin grid.
    TEditFixture hand;
    hand.g->Navigation().SetAdvanceOnEnter(true); // as AdvanceAuto sets it
    hand.g->SetCells(1, 2, QString());
    hand.Goto(1, 2);
    hand.Key(Qt::Key_F2);
    hand.Type(QString::fromLatin1(c.typed));
    hand.Key(Qt::Key_Return);
    const QPoint byHand(hand.g->Col(), hand.g->Row());
    ASSERT_NE(byHand, QPoint(1, 2)) << "Enter by hand moves";

    TEditFixture t;
    t.g->Navigation().SetAdvanceAuto(true);
    t.g->SetMaxEditLength(c.maxLength);
    const QString mask = QString::fromLatin1(c.mask);
    t.g->OnGetEditMask = [mask](platform::TObject *, int col, int, QString &m) {
        if (col == 1)
            m = mask;
    };
    t.g->SetCells(1, 2, QString());
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Type(QString::fromLatin1(c.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(1, 2), QString::fromLatin1(c.typed)) << c.name;
    EXPECT_EQ(QPoint(t.g->Col(), t.g->Row()), byHand) << c.name << ": the current cell moves on";
    EXPECT_FALSE(t.EditorOpen() && t.g->Row() == 2) << c.name;
    t.g->OnGetEditMask = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Fields, AutoAdvance,
                         ::testing::Values(TAdvanceCase{"LengthLimit", 3, "", "abc"},
                                           TAdvanceCase{"FilledMask", 0, "00", "12"}),
                         [](const ::testing::TestParamInfo<TAdvanceCase> &info) { return std::string(info.param.name); });

// ---- sorting beside hidden rows keeps each row's modified mark

// A grid whose exchanges are watched: the sort goes one exchange at a time
// through SortSwapRows.
class TSwapGrid : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    void SortSwapRows(int row1, int row2) override { grid::TExtStringGrid::SortSwapRows(row1, row2); }
};

template <class TGrid> void SortKeepsMarks(const char *road)
{
    TEditFixtureOf<TGrid> t(8);
    auto *g = t.g;
    g->SetFixedCols(1);
    g->ShowModified().SetEnabled(true);
    // Real rows 1..7 in column 1: g f HIDDEN e d c b; marks on f and c.
    const QStringList texts{"g", "f", "HIDDEN", "e", "d", "c", "b"};
    for (int r = 1; r <= 7; ++r)
        g->SetCells(1, r, texts[r - 1]);
    g->SetRowModified(2, true);
    g->SetRowModified(6, true);
    g->HideRow(3);
    ASSERT_TRUE(g->IsHiddenRow(3));
    g->Sort(1, grid::sdAscending);
    QStringList shown;
    for (int r = 1; r < g->RowCount(); ++r) {
        const QString text = g->Cells(1, r);
        shown << text;
        const bool marked = text == QStringLiteral("f") || text == QStringLiteral("c");
        EXPECT_EQ(g->GetRowModified(g->RealRowIndex(r)), marked) << road << ": the row showing " << text.toStdString();
    }
    EXPECT_EQ(shown, QStringList({"b", "c", "d", "e", "f", "g"})) << road;
    EXPECT_EQ(g->ModifiedRowCount(), 2) << road << ": the hidden row got no mark";
}

TEST(SortBesideHiddenRows, TheModifiedMarksTravelWithTheirRows)
{
    SortKeepsMarks<grid::TExtStringGrid>("one pass");
    SortKeepsMarks<TSwapGrid>("exchanges");
}

// ---- the fixed row's box checks the shown rows

TEST(CheckAllCheck, BesideAHiddenRowTheShownRowsAreChecked)
{
    TEditFixture t(7);
    t.g->MouseActions().SetCheckAllCheck(true);
    for (int r = 0; r < t.g->RowCount(); ++r)
        t.g->AddCheckBox(3, r, false, false);
    t.g->HideRow(2);
    const int shownRows = t.g->RowCount();
    t.g->setFocus();
    t.Goto(1, 1);
    const platform::TRect cell = t.g->CellRect(3, 0);
    QPoint box;
    for (int y = cell.Top; y < cell.Bottom && box.isNull(); ++y)
        for (int x = cell.Left; x < cell.Right && box.isNull(); ++x)
            if (t.g->IsInCheckBox(3, 0, x, y))
                box = QPoint(x + 1, y + 1);
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCoreApplication::processEvents();
    for (int r = 1; r < shownRows; ++r)
        EXPECT_TRUE(t.g->IsChecked(3, t.g->RealRowIndex(r))) << "displayed row " << r;
    EXPECT_FALSE(t.g->IsChecked(3, 2)) << "the hidden row keeps its box";
}

// ---- a refused value marks nothing

TEST(RefusedValue, LeavesTheRowUnmarked)
{
    TEditFixture t;
    t.g->SetFixedCols(1);
    t.g->ShowModified().SetEnabled(true);
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
        valid = value != QStringLiteral("bad");
    };
    t.Goto(1, 2);
    t.Type(QStringLiteral("bad"));
    t.Key(Qt::Key_Return);
    ASSERT_TRUE(t.EditorOpen()) << "the editor reopens";
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("c1r2"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2"));
    EXPECT_FALSE(t.g->GetRowModified(2));
    EXPECT_EQ(t.g->ModifiedRowCount(), 0);
    // A value that is taken still marks its row.
    t.Goto(1, 3);
    t.Type(QStringLiteral("good"));
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.g->GetRowModified(3));
    EXPECT_EQ(t.g->ModifiedRowCount(), 1);
}

// ---- group counts and node captions

// Column 1 grouped: Apple (2 rows), Pear (3 rows), Plum (1 row), counts shown.
struct TGroupedTable : TEditFixture {
    TGroupedTable() : TEditFixture(7)
    {
        const QStringList fruit{"Apple", "Pear", "Apple", "Pear", "Plum", "Pear"};
        for (int r = 1; r <= 6; ++r)
            g->SetCells(1, r, fruit[r - 1]);
        g->Grouping().SetShowGroupCount(true);
        g->Group(1);
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->IsNode(r))
                Nodes << r;
    }
    QList<int> Nodes;
};

TEST(GroupCount, AHiddenNodesCaptionShowsItsOwnCount)
{
    TGroupedTable shown;
    ASSERT_EQ(shown.Nodes.size(), 3);
    for (int k = 0; k < shown.Nodes.size(); ++k) {
        const int node = shown.Nodes[k];
        const QString caption = shown.g->Cells(1, node);
        ASSERT_TRUE(caption.endsWith(u')')) << caption.toStdString();
        TGroupedTable t;
        // Hide the node and one row before it, so that its real index and
        // the displayed row of that index differ.
        t.g->HideRow(node);
        if (node > 1)
            t.g->HideRow(node - 1);
        EXPECT_EQ(t.g->AllCells(1, node), caption) << "node " << k;
    }
}

TEST(GroupCount, ReplaceOnANodeCaptionStoresNoCount)
{
    TGroupedTable t;
    const int apple = t.Nodes[0];
    const QString before = t.g->Cells(1, apple);
    ASSERT_TRUE(before.startsWith(QStringLiteral("Apple ("))) << before.toStdString();
    const QString count = before.mid(QStringLiteral("Apple").size());
    t.g->Replace(QStringLiteral("Apple"), QStringLiteral("Pear"), {});
    EXPECT_EQ(t.g->Cells(1, apple), QStringLiteral("Pear") + count);
    const platform::TPoint base = t.g->BaseCell(1, apple);
    EXPECT_EQ(t.g->Model().GetGridCell(base.X, base.Y), QStringLiteral("Pear"));
}

// ---- an undo after the columns were renumbered writes where the cut was

struct TRenumberCase {
    const char *name;
    bool hideColumn2;
    std::function<void(grid::TExtStringGrid &)> step; // by real columns
    // Real row 3 after the undo; a hidden column's cell is marked "(h)".
    const char *afterUndo;
};

void PrintTo(const TRenumberCase &c, std::ostream *os) { *os << c.name; }

class UndoAfterColumnsRenumbered : public ::testing::TestWithParam<TRenumberCase> {};

// Real row 3 of every real column, hidden ones marked.
QString RealRow3(grid::TExtStringGrid &g)
{
    QStringList cells;
    for (int c = 0; c < g.ColCount() + g.NumHiddenColumns(); ++c)
        cells << g.AllGridCells(c, 3) + (g.IsHiddenColumn(c) ? QStringLiteral("(h)") : QString());
    return cells.join(u'|');
}

TEST_P(UndoAfterColumnsRenumbered, TheTextsComeBackToTheirOwnCells)
{
    const TRenumberCase &c = GetParam();
    TEditFixture t;
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.g->SetColCount(6);
    for (int r = 1; r < t.g->RowCount(); ++r)
        for (int col = 0; col < 6; ++col)
            t.g->SetCells(col, r, QStringLiteral("c%1r%2").arg(col).arg(r));
    if (c.hideColumn2)
        t.g->HideColumn(2);
    // Displayed cells (1, 3) and (2, 3): real columns 1 and 3 beside the
    // hidden column 2, else real columns 1 and 2.
    t.g->SetSelection(platform::TGridRect{1, 3, 2, 3});
    t.g->CutSelectionToClipboard();
    const QString cut1 = QStringLiteral("c1r3");
    const QString cut2 = c.hideColumn2 ? QStringLiteral("c3r3") : QStringLiteral("c2r3");
    ASSERT_EQ(t.fakes.clipboard.AsText().toStdString(), (cut1 + u'\t' + cut2).toStdString());
    c.step(*t.g);
    undo.Undo();
    const QString expected = QString::fromLatin1(c.afterUndo);
    EXPECT_EQ(RealRow3(*t.g).toStdString(), expected.toStdString());
    // The redo cuts the same cells again, and no other.
    undo.Redo();
    QStringList cutAgain = expected.split(u'|');
    for (QString &cell : cutAgain)
        if (cell == cut1 || cell == cut2)
            cell.clear();
    EXPECT_EQ(RealRow3(*t.g).toStdString(), cutAgain.join(u'|').toStdString());
    t.g->SetUndoRedo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoAfterColumnsRenumbered,
    ::testing::Values(
        TRenumberCase{"InsertedBefore", true, [](grid::TExtStringGrid &g) { g.InsertCols(1, 1); },
                      "c0r3||c1r3|c2r3(h)|c3r3|c4r3|c5r3"},
        TRenumberCase{"InsertedBetween", true, [](grid::TExtStringGrid &g) { g.InsertCols(3, 1); },
                      "c0r3|c1r3|c2r3(h)||c3r3|c4r3|c5r3"},
        TRenumberCase{"InsertedAfter", true, [](grid::TExtStringGrid &g) { g.InsertCols(4, 2); },
                      "c0r3|c1r3|c2r3(h)|c3r3|||c4r3|c5r3"},
        TRenumberCase{"OneOfThemRemoved", true, [](grid::TExtStringGrid &g) { g.RemoveCols(1, 1); },
                      "c0r3|c2r3(h)|c3r3|c4r3|c5r3"},
        TRenumberCase{"HiddenOneRemoved", true, [](grid::TExtStringGrid &g) { g.RemoveCols(2, 1); },
                      "c0r3|c1r3|c3r3|c4r3|c5r3"},
        TRenumberCase{"MovedBefore", true, [](grid::TExtStringGrid &g) { g.MoveColumn(3, 1); },
                      "c0r3|c4r3|c1r3|c2r3(h)|c3r3|c5r3"},
        // A lower count moves the hidden column to its new end, before the
        // cut cells; the count grown back shows them again.
        TRenumberCase{"CountCutAndGrownBack", true,
                      [](grid::TExtStringGrid &g) {
                          g.SetColCount(1);
                          g.SetColCount(5);
                      },
                      "c0r3|c2r3(h)|c1r3|c3r3|c4r3|c5r3"},
        TRenumberCase{"InsertedWithoutHidden", false, [](grid::TExtStringGrid &g) { g.InsertCols(1, 1); },
                      "c0r3||c1r3|c2r3|c3r3|c4r3|c5r3"}),
    [](const ::testing::TestParamInfo<TRenumberCase> &info) { return std::string(info.param.name); });

// ---- a copy widens the selection to a merged block by displayed columns

struct TMergedCopyCase {
    const char *name;
    int hidden;               // real column hidden
    int mergeCol, mergeWidth; // the block on row 2, by real columns
    int selLeft, selRight;    // displayed columns selected on row 2
    int wantRight;            // displayed right edge after the copy
};

void PrintTo(const TMergedCopyCase &c, std::ostream *os) { *os << c.name; }

class CopyIntoMergedBlock : public ::testing::TestWithParam<TMergedCopyCase> {};

TEST_P(CopyIntoMergedBlock, TheSelectionEndsAtTheBlocksLastShownColumn)
{
    const TMergedCopyCase &c = GetParam();
    TEditFixture t;
    t.g->SetColCount(6);
    for (int col = 0; col < 6; ++col)
        t.g->SetCells(col, 2, QStringLiteral("c%1").arg(col));
    t.g->MergeCells(c.mergeCol, 2, c.mergeWidth, 1);
    t.g->HideColumn(c.hidden);
    t.g->SetSelection(platform::TGridRect{c.selLeft, 2, c.selRight, 2});
    t.g->CopySelectionToClipboard();
    const platform::TGridRect sel = t.g->Selection();
    EXPECT_EQ(sel.Left, c.selLeft);
    EXPECT_EQ(sel.Right, c.wantRight);
    // One field per displayed column selected, none from the hidden one.
    const QString text = t.fakes.clipboard.AsText();
    EXPECT_EQ(text.count(u'\t'), c.wantRight - c.selLeft) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("c%1").arg(c.hidden))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CopyIntoMergedBlock,
    ::testing::Values(TMergedCopyCase{"HiddenInside", 3, 2, 3, 1, 2, 3},
                      TMergedCopyCase{"HiddenAtItsEnd", 3, 2, 2, 1, 2, 2},
                      TMergedCopyCase{"HiddenAfter", 3, 1, 2, 1, 1, 2},
                      TMergedCopyCase{"HiddenBefore", 1, 2, 2, 1, 1, 2}),
    [](const ::testing::TestParamInfo<TMergedCopyCase> &info) { return std::string(info.param.name); });

// ---- a sort that parts the rows of a merged block dissolves the block

struct TPartedBlockCase {
    const char *name;
    bool group;     // grouped on column 1 (which sorts first), else sorted on column 3
    int hiddenCol;  // real column hidden before, or -1
};

void PrintTo(const TPartedBlockCase &c, std::ostream *os) { *os << c.name; }

// A 2x2 block on columns 1 and 2, rows 4 and 5. Sorted on column 3, row 5
// goes first and row 4 last; grouped on column 1, the block's rows tie
// (the covered cells read as the base cell) and column 3 puts row 5 before
// row 4. A row moved away from the block's other row kept
// a covered cell counting its base from where it had been: it showed the
// text of whatever cell lay there now (the header's, a group caption, a
// hidden column's) and hid its own.
template <class TGrid> void SortPartsBlock(const TPartedBlockCase &c, const char *road)
{
    TEditFixtureOf<TGrid> t(6);
    auto *g = t.g;
    const int keyCol = c.group ? 1 : 3;
    const QStringList keys = c.group ? QStringList{"b", "d", "c", "e", "e"} : QStringList{"b", "d", "c", "e", "a"};
    for (int r = 1; r <= 5; ++r)
        g->SetCells(keyCol, r, keys[r - 1]);
    if (c.group)
        g->SetCells(3, 4, QStringLiteral("z"));
    const int cols = g->ColCount();
    // Each row's own texts; the grouped column leaves the grid.
    QStringList want;
    for (int r = 1; r <= 5; ++r) {
        QStringList row;
        for (int col = 0; col < cols; ++col)
            if (!c.group || col != 1)
                row << g->Cells(col, r);
        want << row.join(u'|');
    }
    g->MergeCells(1, 4, 2, 2);
    ASSERT_TRUE(g->IsMergedCell(2, 5));
    if (c.hiddenCol >= 0)
        g->HideColumn(c.hiddenCol);
    if (c.group)
        g->Group(1);
    else
        g->Sort(keyCol, grid::sdAscending);
    QStringList shown;
    const int realCols = g->ColCount() + g->NumHiddenColumns();
    for (int r = 1; r < g->RowCount(); ++r) {
        if (g->IsNode(r))
            continue;
        QStringList row;
        for (int col = 0; col < realCols; ++col) {
            row << g->Cells(col, r);
            EXPECT_FALSE(g->IsMergedCell(col, r)) << road << ": real column " << col << ", row " << r;
        }
        shown << row.join(u'|');
    }
    std::sort(want.begin(), want.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, want) << road;
}

class SortPartingABlock : public ::testing::TestWithParam<TPartedBlockCase> {};

TEST_P(SortPartingABlock, EveryRowShowsItsOwnTexts)
{
    SortPartsBlock<grid::TExtStringGrid>(GetParam(), "one pass");
    SortPartsBlock<TSwapGrid>(GetParam(), "exchanges");
}

// Rows that stay where they are keep their block whole, while rows above
// it trade places.
template <class TGrid> void SortKeepsBlock(const char *road)
{
    TEditFixtureOf<TGrid> t(6);
    auto *g = t.g;
    const QStringList keys{"b", "a", "c", "d", "e"};
    for (int r = 1; r <= 5; ++r)
        g->SetCells(3, r, keys[r - 1]);
    g->MergeCells(1, 4, 2, 2);
    g->Sort(3, grid::sdAscending);
    ASSERT_EQ(g->Cells(3, 1), QStringLiteral("a")) << road;
    for (int r = 4; r <= 5; ++r)
        for (int col = 1; col <= 2; ++col) {
            EXPECT_TRUE(g->IsMergedCell(col, r)) << road << ": column " << col << ", row " << r;
            EXPECT_EQ(g->BaseCell(col, r), platform::TPoint(1, 4)) << road;
        }
}

TEST(SortBesideABlock, RowsThatStayKeepTheirBlock)
{
    SortKeepsBlock<grid::TExtStringGrid>("one pass");
    SortKeepsBlock<TSwapGrid>("exchanges");
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SortPartingABlock,
    ::testing::Values(TPartedBlockCase{"Sort", false, -1}, TPartedBlockCase{"SortBesideHiddenColumn", false, 0},
                      TPartedBlockCase{"Group", true, -1}, TPartedBlockCase{"GroupBesideHiddenColumn", true, 0},
                      TPartedBlockCase{"GroupHiddenColumnAfter", true, 3}),
    [](const ::testing::TestParamInfo<TPartedBlockCase> &info) { return std::string(info.param.name); });

// ---- rows and columns that move under an open edit end it first

struct TUnderEditCase {
    const char *name;
    // Done while the editor is open on displayed (3, 3), real row 4 ("c0r4"
    // in column 0): column 1 and real row 2 are hidden.
    std::function<void(TEditFixture &, grid::TExtGridUndoRedo &)> step;
    bool undone = false; // the step undoes the edit
};

void PrintTo(const TUnderEditCase &c, std::ostream *os) { *os << c.name; }

class StructureUnderAnOpenEdit : public ::testing::TestWithParam<TUnderEditCase> {};

// Every real cell (hidden ones included) and every real row's mark.
QStringList EveryRealCell(grid::TExtStringGrid &g)
{
    QStringList out;
    for (int r = 0; r < g.RowCount() + g.NumHiddenRows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.ColCount() + g.NumHiddenColumns(); ++c)
            row << g.AllGridCells(c, r);
        out << row.join(u'|') + QStringLiteral(" modified %1 hidden %2").arg(g.GetRowModified(r)).arg(g.IsHiddenRow(r));
    }
    return out;
}

// An edit opened afterwards and cancelled with Escape leaves every cell and
// mark as it was.
void ExpectEscapeChangesNothing(TEditFixture &t)
{
    const QStringList before = EveryRealCell(*t.g);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("zz"));
    t.Key(Qt::Key_Escape);
    EXPECT_EQ(EveryRealCell(*t.g), before);
}

TEST_P(StructureUnderAnOpenEdit, TheEditEndsInItsOwnCellAndEscapeLaterTouchesNothing)
{
    const TUnderEditCase &c = GetParam();
    TEditFixture t;
    t.g->SetColCount(5);
    for (int r = 0; r < t.g->RowCount(); ++r)
        t.g->SetCells(4, r, QStringLiteral("c4r%1").arg(r));
    t.g->SetFixedCols(1);
    t.g->ShowModified().SetEnabled(true);
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.g->HideColumn(1);
    t.g->HideRow(2);
    t.g->SetRowModified(2, true); // the hidden row's own mark
    t.Goto(3, 3);
    ASSERT_EQ(t.g->RealColIndex(3), 4);
    ASSERT_EQ(t.g->RealRowIndex(3), 4);
    t.Type(QStringLiteral("new"));
    ASSERT_TRUE(t.EditorOpen());

    c.step(t, undo);
    QCoreApplication::processEvents();

    EXPECT_FALSE(t.g->EditorMode()) << "the edit ended";
    // The edited cell is found by its row's and its column's own texts,
    // wherever the step moved them.
    int editedRow = -1, editedCol = -1;
    for (int r = 0; r < t.g->RowCount() + t.g->NumHiddenRows(); ++r)
        if (t.g->AllGridCells(0, r) == QStringLiteral("c0r4"))
            editedRow = r;
    for (int col = 0; col < t.g->ColCount() + t.g->NumHiddenColumns(); ++col)
        if (t.g->AllGridCells(col, 0) == QStringLiteral("c4r0"))
            editedCol = col;
    ASSERT_GE(editedRow, 0);
    ASSERT_GE(editedCol, 0);
    EXPECT_EQ(t.g->AllGridCells(editedCol, editedRow), c.undone ? QStringLiteral("c4r4") : QStringLiteral("new"));
    int holdingNew = 0;
    for (const QString &line : EveryRealCell(*t.g))
        holdingNew += line.split(u' ').first().split(u'|').count(QStringLiteral("new"));
    EXPECT_EQ(holdingNew, c.undone ? 0 : 1) << "the typed text is in one cell only";
    EXPECT_EQ(undo.CanUndo(), !c.undone) << "the edit is one undo step";
    for (int r = 0; r < t.g->RowCount() + t.g->NumHiddenRows(); ++r)
        if (t.g->AllGridCells(0, r) == QStringLiteral("c0r2")) {
            EXPECT_TRUE(t.g->GetRowModified(r)) << "the hidden row keeps its mark";
            EXPECT_EQ(t.g->AllGridCells(editedCol, r), QStringLiteral("c4r2")) << "the hidden row keeps its text";
        }

    ExpectEscapeChangesNothing(t);
    t.g->SetUndoRedo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StructureUnderAnOpenEdit,
    ::testing::Values(
        TUnderEditCase{"RowRemovedAbove", [](TEditFixture &t, auto &) { t.g->RemoveRows(1, 1); }},
        TUnderEditCase{"RowDeletedAbove", [](TEditFixture &t, auto &) { t.g->DeleteRows(1, 1); }},
        TUnderEditCase{"RowInsertedAbove", [](TEditFixture &t, auto &) { t.g->InsertRows(1, 1); }},
        TUnderEditCase{"RowMovedAbove", [](TEditFixture &t, auto &) { t.g->MoveRow(4, 1); }},
        TUnderEditCase{"RowHiddenAbove", [](TEditFixture &t, auto &) { t.g->HideRow(1); }},
        TUnderEditCase{"ColumnInsertedBefore", [](TEditFixture &t, auto &) { t.g->InsertCols(2, 1); }},
        TUnderEditCase{"ColumnRemovedBefore", [](TEditFixture &t, auto &) { t.g->RemoveCols(2, 1); }},
        TUnderEditCase{"ColumnMoved", [](TEditFixture &t, auto &) { t.g->MoveColumn(3, 1); }},
        TUnderEditCase{"ColumnHiddenBefore", [](TEditFixture &t, auto &) { t.g->HideColumn(2); }},
        TUnderEditCase{"Sorted", [](TEditFixture &t, auto &) { t.g->Sort(0, grid::sdDescending); }},
        TUnderEditCase{"Grouped", [](TEditFixture &t, auto &) { t.g->Group(3); }},
        TUnderEditCase{"Filtered",
                       [](TEditFixture &t, auto &) {
                           grid::TFilterData *item = t.g->Filter().Add();
                           item->SetColumn(0);
                           item->SetCondition(QStringLiteral("!c0r1"));
                           t.g->ApplyFilter();
                       }},
        TUnderEditCase{"Undone", [](TEditFixture &, grid::TExtGridUndoRedo &undo) { undo.Undo(); }, true}),
    [](const ::testing::TestParamInfo<TUnderEditCase> &info) { return std::string(info.param.name); });

// A value the validation refuses is not written when the rows move: the
// cell keeps its old text, its row stays unmarked, nothing is recorded.
TEST(StructureUnderAnOpenEdit, ARefusedValueLeavesTheOldText)
{
    TEditFixture t;
    t.g->SetFixedCols(1);
    t.g->ShowModified().SetEnabled(true);
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
        valid = value != QStringLiteral("bad");
    };
    t.g->HideRow(1);
    t.Goto(3, 3);
    t.Type(QStringLiteral("bad"));
    ASSERT_TRUE(t.EditorOpen());
    t.g->InsertRows(1, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.g->EditorMode());
    // The edited row (real 4, below the hidden one) moved one down.
    EXPECT_EQ(t.g->AllGridCells(0, 5), QStringLiteral("c0r4"));
    EXPECT_EQ(t.g->AllGridCells(3, 5), QStringLiteral("c3r4"));
    for (const QString &line : EveryRealCell(*t.g))
        EXPECT_FALSE(line.contains(QStringLiteral("bad"))) << line.toStdString();
    EXPECT_EQ(t.g->ModifiedRowCount(), 0);
    EXPECT_FALSE(undo.CanUndo());
    ExpectEscapeChangesNothing(t);
    t.g->SetUndoRedo(nullptr);
}

// ---- the focus frame of a merged block beside a hidden column

TEST(MergedBlockFocus, FocusLeavingAndComingBackRepaintsTheWholeBlockOnly)
{
    TEditFixture t;
    t.g->SetColCount(6);
    t.g->HideColumn(1);
    // Real columns 2 and 3, rows 2 and 3: displayed columns 1 and 2.
    t.g->MergeCells(2, 2, 2, 2);
    t.Goto(1, 2);
    ASSERT_TRUE(t.g->IsMergedCell(t.g->RealColIndex(t.g->Col()), t.g->Row()));
    const auto blockPainted = [&](const QRegion &region) {
        QStringList missed;
        for (int r = 2; r <= 3; ++r)
            for (int col = 1; col <= 2; ++col)
                if (!region.contains(Centre(t.g->CalcCellRect(col, r))))
                    missed << QStringLiteral("%1,%2").arg(col).arg(r);
        return missed.join(u' ').toStdString();
    };
    {
        TPaintedRegion painted(t.g->viewport());
        t.f.after->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(blockPainted(painted.Region), "") << "focus out";
    }
    TPaintedRegion painted(t.g->viewport());
    t.g->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(blockPainted(painted.Region), "") << "focus in";
    for (int col = 0; col < t.g->ColCount(); ++col)
        EXPECT_FALSE(painted.Region.contains(Centre(t.g->CalcCellRect(col, 4)))) << "the row below, column " << col;
}

} // namespace
} // namespace gridtest
