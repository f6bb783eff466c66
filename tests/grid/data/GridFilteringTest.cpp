// Filtering on a headless cell model: levels that stack and peel off, the
// type-ahead narrowing, the FilterActive writer, progress, and rows that
// nodes or the application hide.

#include "tests/grid/data/FilterGroupFixture.h"

#include <gtest/gtest.h>

using namespace grid;
using namespace gridtest;

namespace {

struct TNames : TFilterGroupFixture {
    TNames() : TFilterGroupFixture(3, 2)
    {
        Fill({{"", "apple", "1"},
              {"", "banana", "2"},
              {"", "abc", "3"},
              {"", "cab", "4"},
              {"", "abcd", "5"},
              {"", "xyz", "6"},
              {"", "A b", "7"},
              {"", "ab", "8"}});
    }
    // Appends a condition to the view's list without applying it. The operation defaults to
    // foNONE.
    void AddCondition(int col, const char *condition, TFilterOperation op = foNONE)
    {
        TFilterData *item = view.FilterItems.Add();
        item->SetColumn(col);
        item->SetCondition(QString::fromUtf8(condition));
        item->SetOperation(op);
    }
    void Check(const char *step)
    {
        // An empty result from OutlineError means the model's row and outline state is consistent.
        const QString error = OutlineError(*cells);
        EXPECT_TRUE(error.isEmpty()) << step << ": " << error.toStdString();
    }
};

} // namespace

TEST(GridFiltering, NarrowDownKeystrokes)
{
    TNames t;
    struct TStep {
        const char *Typed;
        int Levels;
        const char *Shown;
    };
    // A longer text stacks a level and a shorter one peels a level off. An unrelated text ("xyz")
    // drops back to a single level, and an empty text removes every level. "A b" matches "a", so
    // the match ignores case.
    const TStep steps[] = {
        {"a", 1, "apple,banana,abc,cab,abcd,A b,ab"},
        {"ab", 2, "abc,cab,abcd,ab"},
        {"abc", 3, "abc,abcd"},
        {"ab", 2, "abc,cab,abcd,ab"},
        {"xyz", 1, "xyz"},
        {"", 0, "apple,banana,abc,cab,abcd,xyz,A b,ab"},
    };
    for (const TStep &s : steps) {
        t.ops.NarrowDown(*t.cells, t.view, QString::fromUtf8(s.Typed), 1);
        EXPECT_EQ(t.cells->FilterLevel(), s.Levels) << s.Typed;
        EXPECT_EQ(t.Shown(1).join(u','), QString::fromUtf8(s.Shown)) << s.Typed;
        t.Check(s.Typed);
    }
    EXPECT_TRUE(t.cells->FixedRowAlways());
}

TEST(GridFiltering, EachNarrowingStepTestsOnlyTheRowsStillShown)
{
    TNames t;
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("a"), 1);
    t.view.PreparedMatches = 0;
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("ab"), 1);
    // After "a", 7 rows are shown, and the step to "ab" tests only those 7.
    EXPECT_EQ(t.view.PreparedMatches, 7);
    t.view.PreparedMatches = 0;
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("a"), 1);
    // Going back to "a" restores the level below, so no row is tested.
    EXPECT_EQ(t.view.PreparedMatches, 0) << "a character less peels a level off";
}

TEST(GridFiltering, ATextWithABlankTypedOrPasted)
{
    TNames t;
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("a"), 1);
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("a "), 1);
    // A blank typed after "a" wraps the condition in quotes, so the blank stays part of the
    // pattern.
    EXPECT_EQ(t.view.FilterItems.Items(0)->Condition(), QStringLiteral("\"*a *\""));
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("a b"), 1);
    EXPECT_EQ(t.view.FilterItems.Items(0)->Condition(), QStringLiteral("\"*a b*\""));
    // Only "A b" contains "a b", matched regardless of case.
    EXPECT_EQ(t.Shown(1), Lines({"A b"})) << "any case, the blank kept";
    EXPECT_EQ(t.view.FilterItems.Items(0)->Data(), fcNormal);
    EXPECT_FALSE(t.view.FilterItems.Items(0)->CaseSensitive());

    TNames pasted;
    pasted.ops.NarrowDown(*pasted.cells, pasted.view, QStringLiteral("a b"), 1);
    EXPECT_EQ(pasted.view.FilterItems.Items(0)->Condition(), QStringLiteral("*a b*"));
    EXPECT_EQ(pasted.cells->FilterLevel(), 1);
    // Pasted in one step, "a b" gets no quotes and its blank drops out, so it matches texts
    // containing "ab".
    EXPECT_EQ(pasted.Shown(1), Lines({"abc", "cab", "abcd", "ab"})) << "unquoted, the blank drops out";
}

TEST(GridFiltering, NarrowingOnTheWholeRow)
{
    TNames t;
    // Column -1 makes the condition apply to the whole row. "B" then matches every row whose name
    // contains b, in any case.
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("B"), -1);
    EXPECT_EQ(t.view.FilterItems.Items(0)->Data(), fcRow);
    EXPECT_EQ(t.view.FilterItems.Items(0)->Column(), -1);
    EXPECT_EQ(t.Shown(1), Lines({"banana", "abc", "cab", "abcd", "A b", "ab"}));
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("B7"), -1);
    // The name and the number are joined with a line break between them, so "b" and "7" are never
    // adjacent.
    EXPECT_EQ(t.Shown(1), Lines({})) << "the row's texts are joined by line breaks";
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("5"), -1);
    EXPECT_EQ(t.Shown(1), Lines({"abcd"}));
}

TEST(GridFiltering, AnEmptyNarrowingLeavesRowsThatNodesOrTheApplicationHide)
{
    TNames t;
    // The node at row 1 is contracted, hiding its rows, and the last row is hidden separately.
    // Both kinds must survive the narrowing.
    t.cells->AddNode(t.cells->RealRowIndex(1), 3);
    t.cells->ContractNode(t.cells->RealRowIndex(1));
    t.cells->HideRow(t.cells->RealRowIndex(t.cells->RowCount() - 1));
    const std::vector<int> hiddenBefore = t.cells->HiddenRowIndexes();
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("c"), 1);
    t.ops.NarrowDown(*t.cells, t.view, QStringLiteral("cd"), 1);
    EXPECT_EQ(t.cells->FilterLevel(), 2);
    t.ops.NarrowDown(*t.cells, t.view, QString(), 1);
    EXPECT_EQ(t.cells->FilterLevel(), 0);
    // Clearing the narrowing leaves hidden exactly the rows that were hidden before it.
    EXPECT_EQ(t.cells->HiddenRowIndexes(), hiddenBefore);
    t.Check("after");
    t.cells->ExpandNode(t.cells->RealRowIndex(1));
    // Eight rows minus the separately hidden last row leaves 7.
    EXPECT_EQ(t.Shown(1).size(), 7) << "the node's rows are still there";
}

TEST(GridFiltering, RemoveLastFilterWithNoneTwoAndThreeLevels)
{
    TNames t;
    EXPECT_FALSE(t.ops.RemoveLastFilter(*t.cells, t.view));
    t.AddCondition(1, "*a*");
    t.ops.ApplyFilter(*t.cells, t.view);
    // Changing the condition and applying again stacks a second level on top of the first.
    t.view.FilterItems.Items(0)->SetCondition(QStringLiteral("*b*"));
    t.ops.ApplyFilter(*t.cells, t.view);
    EXPECT_EQ(t.cells->FilterLevel(), 2);
    EXPECT_FALSE(t.ops.RemoveLastFilter(*t.cells, t.view)) << "one level remains";
    EXPECT_EQ(t.Shown(1), Lines({"apple", "banana", "abc", "cab", "abcd", "ab"}));
    t.view.FilterItems.Items(0)->SetCondition(QStringLiteral("*b*"));
    t.ops.ApplyFilter(*t.cells, t.view);
    t.view.FilterItems.Items(0)->SetCondition(QStringLiteral("*c*"));
    t.ops.ApplyFilter(*t.cells, t.view);
    EXPECT_EQ(t.cells->FilterLevel(), 3);
    EXPECT_TRUE(t.ops.RemoveLastFilter(*t.cells, t.view)) << "two levels remain";
    EXPECT_EQ(t.Shown(1), Lines({"banana", "abc", "cab", "abcd", "ab"}));
    t.ops.RemoveAllFilters(*t.cells, t.view);
    EXPECT_EQ(t.cells->FilterLevel(), 0);
    EXPECT_EQ(t.Shown(1).size(), 8);
    // Without levels, the first call clears the rows but keeps the condition; the second call
    // clears the conditions.
    EXPECT_EQ(t.view.FilterItems.Count(), 1) << "with levels applied the conditions stay";
    t.ops.RemoveAllFilters(*t.cells, t.view);
    EXPECT_EQ(t.view.FilterItems.Count(), 0) << "without levels the conditions go";
}

TEST(GridFiltering, TheActiveSwitch)
{
    TNames t;
    t.AddCondition(2, ">4");
    // Applying the filter moves the top row back to 1.
    t.cells->ExtHost().SetTopRow(3);
    t.ops.SetFilterActive(*t.cells, t.view, true);
    EXPECT_TRUE(t.ops.FilterActive(*t.cells));
    EXPECT_EQ(t.Shown(1), Lines({"abcd", "xyz", "A b", "ab"}));
    EXPECT_EQ(t.cells->ExtHost().TopRow(), 1);
    t.ops.SetFilterActive(*t.cells, t.view, true);
    EXPECT_EQ(t.cells->FilterLevel(), 1) << "no change, no new level";
    t.ops.SetFilterActive(*t.cells, t.view, false);
    EXPECT_FALSE(t.ops.FilterActive(*t.cells));
    EXPECT_EQ(t.Shown(1).size(), 8);
    // Switching off shows every row but keeps the level count, which stays 1 from the first
    // switch.
    EXPECT_EQ(t.cells->FilterLevel(), 1) << "switching off keeps the level count";
}

TEST(GridFiltering, NodeAndSummaryRowsPassAndProgressIsReported)
{
    TNames t;
    // Row 1 becomes a node and row 3 a summary. Both pass "x*" while only normal cells are tested,
    // which keeps apple and abc beside xyz.
    t.cells->AddNode(t.cells->RealRowIndex(1), 2);
    t.cells->AddSummary(t.cells->RealRowIndex(3));
    t.AddCondition(1, "x*");
    t.view.ProgressAssigned = true;
    t.ops.ApplyFilter(*t.cells, t.view);
    EXPECT_EQ(t.Shown(1), Lines({"apple", "abc", "xyz"}));
    // For 8 rows, each step is k/8 rounded half to even: 12.5→12, 37.5→38, 62.5→62, 87.5→88. A
    // final 100 follows the last row's 100.
    EXPECT_EQ(t.view.Progress, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100, 100}));
    t.ops.RemoveLastFilter(*t.cells, t.view);
    // With NormalCellsOnly off, the node and summary rows are tested too and fail "x*".
    t.view.NormalCellsOnly = false;
    t.ops.ApplyFilter(*t.cells, t.view);
    EXPECT_EQ(t.Shown(1), Lines({"xyz"}));
}

TEST(GridFiltering, FilterRowHidesOneRowWithoutALevel)
{
    TNames t;
    t.AddCondition(1, "a*");
    // Row 2 (banana) fails "a*" and is hidden, while row 1 (apple) passes. No level is added.
    t.ops.FilterRow(*t.cells, t.view, 2);
    t.ops.FilterRow(*t.cells, t.view, 1);
    EXPECT_EQ(t.cells->FilterLevel(), 0);
    EXPECT_EQ(t.Shown(1).first(), QStringLiteral("apple"));
    EXPECT_EQ(t.Shown(1).size(), 7);
}

TEST(GridFiltering, TheApplicationHasTheLastWord)
{
    TNames t;
    t.AddCondition(1, "a*");
    // The handler sees each row's verdict from the conditions and can only widen it here. It also
    // accepts row 6, xyz.
    t.view.CustomFilter = [](int row, bool &accept) { accept = accept || row == 6; };
    t.ops.ApplyFilter(*t.cells, t.view);
    EXPECT_EQ(t.Shown(1), Lines({"apple", "abc", "abcd", "xyz", "ab"}));
}
