// The grouped row layout as a table, and the cell model's one-pass row-set
// insertion and deletion that grouping builds on.

#include "grid/core/model/GroupLayout.h"

#include "tests/grid/data/ModelFixture.h"

#include <gtest/gtest.h>

using namespace grid;
using gridtest::TModelFixture;

namespace {

// Turns the UTF-8 literals into the QString values that the layout functions take.
std::vector<QString> values(std::initializer_list<const char *> list)
{
    std::vector<QString> out;
    for (const char *v : list)
        out.push_back(QString::fromUtf8(v));
    return out;
}

// The layout drawn as one letter per final row: H header (with its span),
// S summary, the value's own letter for a moved row.
QString sketch(const std::vector<QString> &vals, const TGroupedLayout &layout, int firstRow)
{
    // The final row count is the first row plus one row per value plus the inserted rows. The list
    // holds only the rows from firstRow on.
    const int total = firstRow + static_cast<int>(vals.size() + layout.NewRows.size());
    QStringList rows(total - firstRow);
    for (size_t i = 0; i < layout.Headers.size(); ++i)
        rows[layout.Headers[i] - firstRow] = QStringLiteral("H%1").arg(layout.Spans[i]);
    for (int s : layout.Summaries)
        rows[s - firstRow] = QStringLiteral("S");
    for (size_t i = 0; i < vals.size(); ++i)
        rows[layout.Moved[i] - firstRow] = vals[i];
    return rows.join(u' ');
}

} // namespace

// Runs break at every change of value, with no sorting, and the comparison is exact, so "a", "A"
// and "" form three groups. The inserted rows must come out strictly rising.
TEST(GroupLayout, RunsAndRows)
{
    struct TCase {
        const char *Name;
        std::vector<QString> Values;
        bool Summary;
        const char *Expected;
    };
    const TCase cases[] = {
        {"A A B", values({"a", "a", "b"}), false, "H3 a a H2 b"},
        {"A A B with summary", values({"a", "a", "b"}), true, "H3 a a S H2 b S"},
        {"unsorted: a group at every change", values({"a", "b", "a"}), false, "H2 a H2 b H2 a"},
        {"one group", values({"x", "x", "x"}), true, "H4 x x x S"},
        {"exact comparison", values({"a", "A", ""}), false, "H2 a H2 A H2 "},
        {"no rows", {}, true, ""},
    };
    for (const TCase &c : cases) {
        const TGroupedLayout layout = GroupedRowLayout(GroupRuns(c.Values), 1, c.Summary);
        EXPECT_EQ(sketch(c.Values, layout, 1), QString::fromUtf8(c.Expected)) << c.Name;
        for (size_t i = 1; i < layout.NewRows.size(); ++i)
            EXPECT_LT(layout.NewRows[i - 1], layout.NewRows[i]) << c.Name;
    }
}

TEST(ModelRowSets, InsertRowSetPutsEmptyRowsWhereAsked)
{
    TModelFixture f(2, 5);
    for (int r = 0; r < 5; ++r)
        f.cells->SetCellEx(1, r, QString::number(r));
    f.cells->SetRowModified(2, true);
    f.cells->HideRow(3);
    // Displayed: 0 1 2 4; new rows at final 1, 2 and 5.
    f.cells->InsertRowSet({1, 2, 5});
    QStringList shown;
    for (int r = 0; r < f.cells->RowCount(); ++r)
        shown << f.cells->GetCellEx(1, r);
    EXPECT_EQ(shown.join(u','), QStringLiteral("0,,,1,2,,4"));
    // Row 2's modified flag moves with its row to index 4.
    EXPECT_TRUE(f.cells->GetRowModified(4)) << "real row flags follow";
    EXPECT_EQ(f.cells->HiddenRowIndexes(), std::vector<int>{5});
    EXPECT_EQ(f.cells->AllCells(1, 5), QStringLiteral("3"));
    f.cells->UnHideRowsAll();
    shown.clear();
    for (int r = 0; r < f.cells->RowCount(); ++r)
        shown << f.cells->GetCellEx(1, r);
    EXPECT_EQ(shown.join(u','), QStringLiteral("0,,,1,2,3,,4"));
    EXPECT_TRUE(f.cells->isConsistent()) << f.cells->ConsistencyError().toStdString();
}

TEST(ModelRowSets, ABrokenListChangesNothing)
{
    TModelFixture f(2, 3);
    // A list out of order is refused. So is {0, 5}: 3 rows plus 2 new ones make 5, so the last
    // allowed position is 4.
    f.cells->InsertRowSet({2, 1});
    f.cells->InsertRowSet({0, 5});
    EXPECT_EQ(f.cells->RowCount(), 3);
    f.cells->InsertRowSet({0, 4});
    EXPECT_EQ(f.cells->RowCount(), 5) << "the last position may be the new end";
}

// The list is unsorted, repeats 2 and names row 9, past the end. Rows 2 and 4 are each deleted
// once, and the 9 is passed over.
TEST(ModelRowSets, DeleteRowListTakesTheRowsInOnePass)
{
    TModelFixture f(2, 6);
    for (int r = 0; r < 6; ++r)
        f.cells->SetCellEx(1, r, QString::number(r));
    f.cells->GetCellProperties(1, 4)->SetBrushColor(0x123456);
    f.cells->DeleteRowList({4, 2, 2, 9});
    QStringList shown;
    for (int r = 0; r < f.cells->RowCount(); ++r)
        shown << f.cells->GetCellEx(1, r);
    EXPECT_EQ(shown.join(u','), QStringLiteral("0,1,3,5"));
    // The brush colour set on row 4 must go with that row, so no cell properties are left
    // reachable.
    EXPECT_EQ(f.cells->ReachableCellProperties(), 0);
    EXPECT_TRUE(f.cells->isConsistent()) << f.cells->ConsistencyError().toStdString();
}
