// Outline nodes of the cell model: levels, spans, contraction and
// expansion (nested, one at a time, all at once), the rows they hide
// against the rows a filter hides, parents, and the node-aware row
// insertion and removal.

#include "tests/grid/core/ExtCellsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

using gridtest::TExtCellsFixture;
using gridtest::Texts;

namespace {

// Ten rows, one fixed, column 1 holding the real row number.
struct TNodeFixture : TExtCellsFixture {
    // Every real row writes its own number into column 1 at construction, while nothing is hidden,
    // so Shown later lists the real row numbers of the displayed rows.
    TNodeFixture() : TExtCellsFixture(4, 10)
    {
        for (int r = 0; r < cells->RowCount(); ++r)
            cells->SetGridCell(1, r, QString::number(r));
    }
    grid::TExtGridCells &g() { return *cells; }
    QStringList Shown() { return Column(1); }
    // Walks AllRowCount, which covers hidden rows too, so levels can be compared while nodes are
    // contracted or a filter is on.
    std::vector<int> Levels()
    {
        std::vector<int> levels;
        for (int r = 0; r < g().AllRowCount(); ++r)
            levels.push_back(g().LevelOf(r));
        return levels;
    }
};

// A filter hides the displayed rows.
void FilterOut(grid::TExtGridCells &g, std::initializer_list<int> rows)
{
    // The rows are display indexes, as the grid shows them at the moment of the call.
    grid::TIntList list;
    for (int r : rows)
        list.Add(r);
    g.HideRowList(list);
}

} // namespace

// AddNode(2, 3) raises rows 2 to 4 to level 1 and puts the node graphic in column 0. Span, level
// and state are reported only on the node row itself; other rows give -1 and a sub-node count of
// 0. A new node starts expanded, and the host's current column moves from 0 to 1.
TEST(NodesTest, AddNodeRaisesTheLevelsOfItsBlockAndLeavesColumnZero)
{
    TNodeFixture f;
    // Column 0 is made current first, so the move to column 1 after AddNode can be seen.
    f.host.SetCol(0);
    f.g().AddNode(2, 3);
    EXPECT_EQ(f.Levels(), (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.g().GetNodeSpan(2), 3);
    EXPECT_FALSE(f.g().GetNodeState(2));
    EXPECT_EQ(f.g().GetNodeLevel(2), 1);
    EXPECT_EQ(f.g().GetNodeLevel(3), -1) << "no node";
    EXPECT_EQ(f.g().GetNodeSpan(3), -1);
    EXPECT_EQ(f.g().GetSubNodeCount(3), 0);
    EXPECT_EQ(f.host.Col(), 1);
    EXPECT_EQ(f.g().NumNodes(), 1);
    EXPECT_TRUE(f.host.Log.contains(QStringLiteral("repaint col 0"))) << "the first node repaints column 0";
    EXPECT_FALSE(f.g().IsNode(-1));
}

TEST(NodesTest, ContractingHidesTheBlockAndExpandingBringsItBack)
{
    TNodeFixture f;
    // Row 3, which the contraction hides, gets a height of 33, to check that hiding and showing a
    // row keeps its height.
    f.layout.Rows.SetSize(3, 33);
    f.g().AddNode(2, 3);
    f.g().ContractNode(2);
    // Rows 3 and 4 are hidden, so 10 - 2 = 8 rows show and display row 3 is real row 5.
    EXPECT_EQ(f.g().RowCount(), 8);
    EXPECT_EQ(f.g().RealRowIndex(3), 5);
    EXPECT_TRUE(f.g().GetNodeState(2));
    EXPECT_TRUE(f.g().IsNodeHidden(3));
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "5", "6", "7", "8", "9"}));
    f.g().ExpandNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(f.layout.Rows.Size(3), 33) << "the row keeps its height";
    EXPECT_FALSE(f.g().GetNodeState(2));
    EXPECT_TRUE(f.g().isConsistent()) << f.g().ConsistencyError().toStdString();
}

// A span of 0 covers the rows below the node down to the next node, here 3 to 5, without raising
// their level. ContractNode is given real row 6 even after rows above it are hidden. Expanding
// node 2 brings back rows 3 to 5 but not row 7, which node 6 still hides.
TEST(NodesTest, ASpanZeroNodeCoversTheRowsDownToTheNextNode)
{
    TNodeFixture f;
    f.g().AddNode(2, 0);
    f.g().AddNode(6, 2);
    EXPECT_EQ(f.g().LevelOf(2), 0) << "a span of 0 raises no level";
    f.g().ContractNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "6", "7", "8", "9"}));
    f.g().ContractNode(6);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "6", "8", "9"}));
    f.g().ExpandNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "3", "4", "5", "6", "8", "9"}));
}

// Contracting the outer node marks the already contracted inner node expanded, so opening the
// outer node shows the whole block 2 to 7 again, row 5 included.
TEST(NodesTest, ExpandingAParentShowsItsWholeBlockAndTheNestedNodeReadsExpanded)
{
    TNodeFixture f;
    f.g().AddNode(2, 6); // 2 .. 7
    f.g().AddNode(4, 2); // 4 .. 5
    EXPECT_EQ(f.Levels(), (std::vector<int>{0, 0, 1, 1, 2, 2, 1, 1, 0, 0}));
    f.g().ContractNode(4);
    f.g().ContractNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "8", "9"}));
    EXPECT_FALSE(f.g().NodeGraphicOf(4)->CellBoolean()) << "marked expanded while its parent is contracted";
    f.g().ExpandNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // GetNodeState takes a display index, hence the DisplRowIndex call.
    EXPECT_FALSE(f.g().GetNodeState(f.g().DisplRowIndex(4)));
}

// Here the inner node is contracted while it is itself hidden inside the contracted outer node,
// and it keeps that state: opening the outer node still leaves row 5 hidden.
TEST(NodesTest, ANestedNodeContractedInsideAContractedParentStaysContractedWhenTheParentOpens)
{
    TNodeFixture f;
    f.g().AddNode(2, 6);
    f.g().AddNode(4, 2);
    f.g().ContractNode(2);
    f.g().ContractNode(4); // hidden itself, contracted now
    f.g().ExpandNode(2);
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "2", "3", "4", "6", "7", "8", "9"}));
    EXPECT_TRUE(f.g().NodeGraphicOf(4)->CellBoolean());
}

// The three nodes start expanded. With ExpandOne on, contracting and re-expanding node 4 contracts
// nodes 1 and 7, leaving only rows 0, 1 and 4 to 7 shown.
TEST(NodesTest, WithExpandOneExpandingANodeContractsEveryOtherExpandedNode)
{
    TNodeFixture f;
    f.g().CellNode().SetExpandOne(true);
    f.g().AddNode(1, 3); // 1 .. 3
    f.g().AddNode(4, 3); // 4 .. 6
    f.g().AddNode(7, 3); // 7 .. 9
    f.g().ContractNode(4);
    f.g().ExpandNode(4);
    EXPECT_TRUE(f.g().NodeGraphicOf(1)->CellBoolean());
    EXPECT_FALSE(f.g().NodeGraphicOf(4)->CellBoolean());
    EXPECT_TRUE(f.g().NodeGraphicOf(7)->CellBoolean());
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "4", "5", "6", "7"}));
}

// ExpandNodesHolding opens only the nodes that hide the given real row. The row is shown
// afterwards, a contracted inner node whose block does not hold the row stays closed, and a row no
// node hides changes nothing. With ExpandOne on, node 8 stays contracted, so row 9 stays hidden
// while the holders stay open.
TEST(NodesTest, ExpandNodesHoldingOpensExactlyTheNodesThatHideTheRow)
{
    struct TCase {
        const char *name;
        bool expandOne;
        std::vector<std::pair<int, int>> nodes; // real row, span
        std::vector<int> contract;              // in this order
        int row;                                // real row to bring out
        std::vector<const char *> shown;        // afterwards
    };
    const TCase cases[] = {
        {"one node", false, {{2, 3}}, {2}, 3, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"the outer of two", false, {{2, 6}, {4, 2}}, {2}, 5, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"both, the inner contracted inside the outer", false, {{2, 6}, {4, 2}}, {2, 4}, 5,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"only the inner is needed", false, {{2, 6}, {4, 2}}, {4}, 5,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"a row of the outer only keeps the inner closed", false, {{2, 6}, {4, 2}}, {2, 4}, 6,
         {"0", "1", "2", "3", "4", "6", "7", "8", "9"}},
        {"a row in no node changes nothing", false, {{2, 3}}, {2}, 7, {"0", "1", "2", "5", "6", "7", "8", "9"}},
        {"with ExpandOne the holders stay open", true, {{2, 6}, {4, 2}, {8, 2}}, {8, 2, 4}, 5,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const TCase &c : cases) {
        TNodeFixture f;
        f.g().CellNode().SetExpandOne(c.expandOne);
        for (const auto &[row, span] : c.nodes)
            f.g().AddNode(row, span);
        for (const int row : c.contract)
            f.g().ContractNode(row);
        // The row is a real index, as IsNodeHidden below also takes.
        f.g().ExpandNodesHolding(c.row);
        QStringList shown;
        for (const char *t : c.shown)
            shown << QString::fromLatin1(t);
        EXPECT_EQ(f.Shown(), shown) << c.name;
        EXPECT_FALSE(f.g().IsNodeHidden(c.row)) << c.name;
        EXPECT_TRUE(f.g().isConsistent()) << c.name << ": " << f.g().ConsistencyError().toStdString();
    }
}

TEST(NodesTest, AFilterLevelComingOffNeverShowsTheRowsOfAContractedNode)
{
    // The rows a node hides and the rows a filter hides are told apart:
    // each comes back only when nothing hides it any more.
    struct Row {
        const char *name;
        bool filterFirst;
        bool expandFirst;
        const char *shownAfterBoth;
    } rows[] = {
        {"filter, contract, unfilter, expand", true, false, "0,1,2,3,4,5,6,7,8,9"},
        {"contract, filter, unfilter, expand", false, false, "0,1,2,3,4,5,6,7,8,9"},
        {"filter, contract, expand, unfilter", true, true, "0,1,2,3,4,5,6,7,8,9"},
    };
    for (const Row &row : rows) {
        TNodeFixture f;
        f.g().AddNode(2, 4); // 2 .. 5
        grid::TIntList filtered;
        // The filter hides real rows 3 and 7 through their display indexes. When the node already
        // hides row 3, that row is dropped from the list, so the filter then hides only row 7.
        const auto filter = [&] {
            filtered.Clear();
            filtered.Add(f.g().DisplRowIndex(3));
            filtered.Add(f.g().DisplRowIndex(7));
            if (f.g().IsHiddenRow(3))
                filtered.Delete(0);
            f.g().HideRowList(filtered);
        };
        // Showing the filter's rows is followed by lowering FilterLevel by one.
        const auto unfilter = [&] {
            f.g().UnHideRowList();
            f.g().SetFilterLevel(f.g().FilterLevel() - 1);
        };
        if (row.filterFirst) {
            filter();
            f.g().ContractNode(2);
        } else {
            f.g().ContractNode(2);
            filter();
        }
        // Whatever the order, while both are on, rows 3 to 5 are hidden by the node and row 7 by
        // the filter.
        EXPECT_EQ(f.Shown().join(u','), QStringLiteral("0,1,2,6,8,9")) << row.name;
        if (row.expandFirst) {
            f.g().ExpandNode(2);
            EXPECT_EQ(f.Shown().join(u','), QStringLiteral("0,1,2,4,5,6,8,9")) << row.name << ": the filter still hides 3";
            unfilter();
        } else {
            unfilter();
            EXPECT_EQ(f.Shown().join(u','), QStringLiteral("0,1,2,6,7,8,9")) << row.name << ": the node still hides 3";
            f.g().ExpandNode(2);
        }
        // After both are undone, every row shows in all three orders.
        EXPECT_EQ(f.Shown().join(u','), QString::fromLatin1(row.shownAfterBoth)) << row.name;
        EXPECT_TRUE(f.g().isConsistent()) << row.name;
    }
}

// The filter hides display rows 1 and 2, which are real rows 1 and 2, the second being node 2's
// own row. ExpandAll and ContractAll still reach that node through its real row. RemoveAllNodes
// lowers every level to 0, while the filtered rows stay hidden until UnHideRowList.
TEST(NodesTest, ExpandAllAndRemoveAllNodesReachEveryNodeByItsRealRowWhileAFilterHidesRows)
{
    TNodeFixture f;
    f.g().AddNode(2, 2);
    f.g().AddNode(6, 3);
    f.g().ContractNode(2);
    f.g().ContractNode(6);
    grid::TIntList filtered;
    filtered.Add(1);
    filtered.Add(2); // the first node row itself
    f.g().HideRowList(filtered);
    // Node 2 (rows 2 to 3) hides row 3 and node 6 (rows 6 to 8) hides rows 7 and 8, so with rows 1
    // and 2 filtered the rows left are 0, 4, 5, 6 and 9.
    EXPECT_EQ(f.Shown(), Texts({"0", "4", "5", "6", "9"}));
    f.g().ExpandAll();
    EXPECT_FALSE(f.g().NodeGraphicOf(2)->CellBoolean()) << "a hidden node row is reached";
    EXPECT_EQ(f.Shown(), Texts({"0", "3", "4", "5", "6", "7", "8", "9"}));
    f.g().ContractAll();
    EXPECT_EQ(f.Shown(), Texts({"0", "4", "5", "6", "9"}));
    f.g().RemoveAllNodes();
    EXPECT_EQ(f.g().NumNodes(), 0);
    EXPECT_EQ(f.Levels(), (std::vector<int>(10, 0)));
    EXPECT_EQ(f.Shown(), Texts({"0", "3", "4", "5", "6", "7", "8", "9"})) << "the filter's rows stay hidden";
    f.g().UnHideRowList();
    EXPECT_EQ(f.g().RowCount(), 10);
}

// ContractAll contracts nodes 1 and 7 and leaves node 2, nested inside node 1, marked expanded;
// rows 2 to 5 and row 8 are hidden.
TEST(NodesTest, ContractAllLeavesNestedNodesMarkedExpanded)
{
    TNodeFixture f;
    f.g().AddNode(1, 5); // 1 .. 5
    f.g().AddNode(2, 2); // 2 .. 3
    f.g().AddNode(7, 2); // 7 .. 8
    f.g().ContractAll();
    EXPECT_EQ(f.Shown(), Texts({"0", "1", "6", "7", "9"}));
    EXPECT_TRUE(f.g().NodeGraphicOf(1)->CellBoolean());
    EXPECT_FALSE(f.g().NodeGraphicOf(2)->CellBoolean());
    EXPECT_TRUE(f.g().NodeGraphicOf(7)->CellBoolean());
    f.g().ExpandAll();
    EXPECT_EQ(f.g().RowCount(), 10);
}

// The table gives -1 outside every block. A level-1 node row gives itself, the nested node's row 4
// gives its parent 2, and row 5 in the nested block gives 4.
TEST(NodesTest, ParentsOfRows)
{
    TNodeFixture f;
    f.g().AddNode(2, 6); // 2 .. 7, level 1
    f.g().AddNode(4, 2); // 4 .. 5, level 2
    struct Row {
        int row;
        int parent;
    } rows[] = {{1, -1}, {2, 2}, {3, 2}, {4, 2}, {5, 4}, {6, 2}, {7, 2}, {8, -1}};
    for (const Row &r : rows)
        EXPECT_EQ(f.g().GetParentRow(r.row), r.parent) << r.row;
    // GetNodeSpanType reads 0 on the node row and 2 on row 3 inside the block. It reads 1 on row
    // 7, the block's last row, and on row 9, the grid's last row.
    EXPECT_EQ(f.g().GetNodeSpanType(2), 0);
    EXPECT_EQ(f.g().GetNodeSpanType(3), 2);
    EXPECT_EQ(f.g().GetNodeSpanType(7), 1);
    EXPECT_EQ(f.g().GetNodeSpanType(9), 1) << "the last row";
}

// InsertChildRow(2, 0) puts the new row directly under the node row. Row 2 stays the node with
// empty cells, and its former text and colour objects move to the new row 3. The span grows from 3
// to 4 and the sub-node count becomes 1.
TEST(NodesTest, InsertChildRowAtZeroOnANodeRowTakesTheNodeRowsContent)
{
    TNodeFixture f;
    f.cells->SetGridCell(2, 2, QStringLiteral("caption"));
    f.cells->SetColors(2, 2, 0x123456);
    f.g().AddNode(2, 3);
    f.g().InsertChildRow(2, 0);
    EXPECT_EQ(f.g().RowCount(), 11);
    EXPECT_TRUE(f.g().IsNode(2));
    EXPECT_EQ(f.cells->GetCellEx(1, 2), QString());
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QString());
    EXPECT_EQ(f.cells->GetCellEx(1, 3), QStringLiteral("2"));
    EXPECT_EQ(f.cells->GetCellEx(2, 3), QStringLiteral("caption"));
    EXPECT_EQ(f.cells->Colors(2, 3), 0x123456u) << "the objects move along";
    EXPECT_EQ(f.cells->Colors(2, 2), platform::clNone);
    EXPECT_EQ(f.g().GetNodeSpan(2), 4);
    EXPECT_EQ(f.g().GetSubNodeCount(2), 1);
    EXPECT_EQ(f.g().LevelOf(3), 1);
    EXPECT_TRUE(f.g().isConsistent());
}

// Inserting a child into the nested block opens both contracted ancestors and grows the span each
// holds in CellIndex, from 3 to 4 and from 7 to 8; it also sets CellErrFrom to 1 on both. Removing
// the row restores the spans and brings the inner CellErrFrom back to 0. A normal row at 9 lies
// outside node 1's block (rows 1 to 7) and changes no span.
TEST(NodesTest, InsertAndRemoveChildRowsKeepSpansAndCountersOfEveryAncestor)
{
    TNodeFixture f;
    f.g().AddNode(1, 7); // 1 .. 7
    f.g().AddNode(3, 3); // 3 .. 5
    f.g().ContractNode(3);
    f.g().ContractNode(1);
    // Position 1 among node 3's children puts the new row at real row 5.
    f.g().InsertChildRow(4, 1); // inside the nested block: both open up
    EXPECT_FALSE(f.g().NodeGraphicOf(1)->CellBoolean());
    EXPECT_FALSE(f.g().NodeGraphicOf(3)->CellBoolean());
    EXPECT_EQ(f.g().NodeGraphicOf(3)->CellIndex(), 4);
    EXPECT_EQ(f.g().NodeGraphicOf(1)->CellIndex(), 8);
    EXPECT_EQ(f.g().NodeGraphicOf(3)->CellErrFrom(), 1);
    EXPECT_EQ(f.g().NodeGraphicOf(1)->CellErrFrom(), 1);
    EXPECT_EQ(f.g().LevelOf(5), 2) << "the new row at real row 5";
    EXPECT_EQ(f.g().RowCount(), 11);
    f.g().RemoveChildRow(5);
    EXPECT_EQ(f.g().NodeGraphicOf(3)->CellIndex(), 3);
    EXPECT_EQ(f.g().NodeGraphicOf(1)->CellIndex(), 7);
    EXPECT_EQ(f.g().NodeGraphicOf(3)->CellErrFrom(), 0);
    EXPECT_EQ(f.g().RowCount(), 10);
    f.g().InsertNormalRow(9);
    EXPECT_EQ(f.g().RowCount(), 11);
    EXPECT_EQ(f.g().NodeGraphicOf(1)->CellIndex(), 7) << "a normal row changes no span";
    EXPECT_TRUE(f.g().isConsistent());
}

// RemoveNode on a contracted node shows its rows again and lowers their level to 0; on a row that
// holds no node it does nothing.
TEST(NodesTest, RemoveNodeExpandsAndLowersItsBlock)
{
    TNodeFixture f;
    f.g().AddNode(2, 3);
    f.g().ContractNode(2);
    f.g().RemoveNode(2);
    EXPECT_EQ(f.g().RowCount(), 10);
    EXPECT_EQ(f.g().NumNodes(), 0);
    EXPECT_FALSE(f.g().IsNode(2));
    EXPECT_EQ(f.Levels(), (std::vector<int>(10, 0)));
    f.g().RemoveNode(2); // no node: nothing
    EXPECT_EQ(f.g().NumNodes(), 0);
}

// Clear removes the nodes before clearing, so the contracted rows come back and no hidden row is
// left.
TEST(NodesTest, ClearRemovesEveryNodeFirst)
{
    TNodeFixture f;
    f.g().AddNode(2, 3);
    f.g().ContractNode(2);
    f.g().Clear();
    EXPECT_EQ(f.g().NumNodes(), 0);
    EXPECT_EQ(f.g().RowCount(), 10) << "the node's rows came back before the clearing";
    EXPECT_EQ(f.g().NumHiddenRows(), 0);
}

// The node rows the model keeps between operations against a walk over
// every row, after each kind of change: the list is made before the change
// (so a list kept past a change that should drop it shows), and the change
// must move a node (or, for hiding and showing, must not).
TEST(NodesTest, TheKeptNodeRowsAreTheNodesAWalkFindsAfterEveryKindOfChange)
{
    // Each case names a change, runs it, and says whether it must move some node row.
    struct TCase {
        const char *name;
        std::function<void(TNodeFixture &)> change;
        bool nodesMove;
    };
    const std::vector<TCase> cases = {
        {"rows inserted above the nodes", [](TNodeFixture &f) { f.g().InsertRows(1, 2); }, true},
        {"a row deleted above the nodes", [](TNodeFixture &f) { f.g().DeleteRows(1, 1); }, true},
        {"a node row moved", [](TNodeFixture &f) { f.g().MoveRow(2, 5); }, true},
        {"rows exchanged", [](TNodeFixture &f) { f.g().ExchangeRows(2, 4); }, true},
        {"rows sorted", [](TNodeFixture &f) { f.g().PermuteRows(1, {5, 4, 3, 2, 1}); }, true},
        {"a node made", [](TNodeFixture &f) { f.g().AddNode(4, 1); }, true},
        {"a node removed", [](TNodeFixture &f) { f.g().RemoveNode(2); }, true},
        {"column 0's graphic freed", [](TNodeFixture &f) { f.g().FreeCellGraphic(0, 2); }, true},
        {"a node graphic turned into a check box",
         [](TNodeFixture &f) {
             // Turning the node graphic into a check box leaves row 2 without a node.
             f.g().NodeGraphicOf(2)->SetCheckBox(true, false, false, grid::haCenter, grid::vaCenter);
         },
         true},
        {"a check box turned into a node",
         [](TNodeFixture &f) { f.g().AllCellGraphic(0, 4)->SetCellType(grid::ctNode); }, true},
        {"column 0's properties given to another row",
         [](TNodeFixture &f) {
             // The column 0 object of row 2 is taken out of that cell before it is set on row 5,
             // so only one cell holds it at a time.
             platform::TObject *props = f.g().Store().Object(0, 2);
             f.g().Store().ForgetObject(0, 2);
             f.g().Store().SetObject(0, 5, props);
         },
         true},
        {"a column inserted before column 0", [](TNodeFixture &f) { f.g().InsertCols(0, 1); }, true},
        {"the row count lowered", [](TNodeFixture &f) { f.g().SetRowCount(4); }, true},
        {"the grid cleared", [](TNodeFixture &f) { f.g().Clear(); }, true},
        {"rows hidden by a filter", [](TNodeFixture &f) { FilterOut(f.g(), {1, 2, 3}); }, false},
        {"rows a filter hid shown",
         [](TNodeFixture &f) {
             f.g().UnHideRowList();
             f.g().ExpandNode(6);
         },
         false},
        {"a node contracted and expanded",
         [](TNodeFixture &f) {
             f.g().ContractNode(2);
             f.g().ExpandNode(2);
             f.g().ContractNode(2);
         },
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TNodeFixture f;
        // Nodes at 2 (rows 2 to 4) and 6 (rows 6 to 7), a check box in column 0 of row 4 that is
        // no node, and node 6 contracted, so hidden rows are present before every change.
        f.g().AddNode(2, 3);
        f.g().AddNode(6, 2);
        f.g().CreateCellGraphic(0, 4)->SetCheckBox(true, false, false, grid::haCenter, grid::vaCenter);
        f.g().ContractNode(6);
        // Only this case needs rows that a filter hid beforehand, so that its change can show them
        // again.
        if (std::string_view(c.name) == "rows a filter hid shown")
            FilterOut(f.g(), {1, 3});
        // Reference walk over every real row, hidden ones too, collecting those whose column 0
        // holds a node graphic.
        const auto walk = [&f] {
            std::vector<int> rows;
            for (int r = 0; r < f.g().AllRowCount(); ++r)
                if (f.g().NodeGraphicOf(r))
                    rows.push_back(r);
            return rows;
        };
        const std::vector<int> before = f.g().NodeRealRows();
        // The kept list must match the walk before the change, so a later mismatch comes from the
        // change itself.
        ASSERT_EQ(before, walk());
        c.change(f);
        EXPECT_EQ(f.g().NodeRealRows(), walk());
        // A change marked as moving nodes must alter the walk; without this check the test could
        // pass with a stale kept list.
        if (c.nodesMove)
            EXPECT_NE(walk(), before) << "the change moves a node";
        else
            EXPECT_EQ(walk(), before) << "rows hidden or shown keep their real indexes";
        EXPECT_TRUE(f.g().isConsistent()) << f.g().ConsistencyError().toStdString();
    }
}

// Writing the default indent and node type reports nothing, and the five differing writes report
// once each. Colour and ExpandOne are stored without a report. Assign copies all of them, the
// unreported ones included.
TEST(NodesTest, CellNodeSettingsReportTheirChangesAndCopy)
{
    grid::TCellNode node;
    int reports = 0;
    node.OnChange = [&](platform::TObject *) { ++reports; };
    node.SetNodeIndent(12);
    node.SetNodeType(grid::cnXP);
    EXPECT_EQ(reports, 0) << "the same values";
    node.SetNodeIndent(16);
    node.SetShowTree(false);
    node.SetShowTreeFull(false);
    node.SetTreeColor(0x123456);
    node.SetNodeType(grid::cnLeaf);
    EXPECT_EQ(reports, 5);
    node.SetColor(1);
    node.SetExpandOne(true);
    EXPECT_EQ(reports, 5) << "colour and ExpandOne only store";
    grid::TCellNode copy;
    copy.Assign(&node);
    EXPECT_EQ(copy.NodeIndent(), 16);
    EXPECT_EQ(copy.NodeType(), grid::cnLeaf);
    EXPECT_FALSE(copy.ShowTree());
    EXPECT_EQ(copy.TreeColor(), 0x123456u);
    EXPECT_TRUE(copy.ExpandOne());
    EXPECT_EQ(copy.Color(), 1u);
}
