// Filtering, grouping and the aggregates on a real string grid through its
// filtering service: the levels as the widget counts them, the row test
// with OnCustomFilter, progress, the group column writer, group
// calculations with OnGroupCalc, and the column and row aggregates with
// OnColumnCalc. (The operations themselves are tested on a headless model
// in GridFilteringTest, GridGroupingTest and CalculationsTest.)

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/Calculations.h"
#include "grid/core/model/GridFiltering.h"
#include "tests/support/GridForm.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// One fixed row, one fixed column; column 1 names, column 2 numbers.
struct FilterGrid : testsupport::TGridForm<TExtStringGrid> {
    // The filtering and statistics services are members of the fixture, and the grid holds only
    // pointers to them.
    TGridFiltering filtering;
    TColumnStatistics statistics;
    explicit FilterGrid(const std::vector<std::pair<const char *, const char *>> &rows)
        : TGridForm(static_cast<int>(rows.size()) + 1)
    {
        // The services are set before any cell, so the grid works with them from its first column
        // and text.
        TGridServices services;
        services.Filtering = &filtering;
        services.Statistics = &statistics;
        grid->SetServices(services);
        grid->SetColCount(3);
        grid->SetCells(1, 0, QStringLiteral("Name"));
        grid->SetCells(2, 0, QStringLiteral("Value"));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            grid->SetCells(1, r + 1, QString::fromUtf8(rows[r].first));
            grid->SetCells(2, r + 1, QString::fromUtf8(rows[r].second));
        }
    }
    // Collects one column from the first non-fixed row down, so only the rows currently shown
    // count.
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }
    // Only appends a condition to the grid's filter list. Nothing is filtered until ApplyFilter or
    // a similar call.
    void AddCondition(int col, const char *condition)
    {
        TFilterData *item = grid->Filter().Add();
        item->SetColumn(col);
        item->SetCondition(QString::fromUtf8(condition));
    }
};

// The data rows are 1–5, with values 600, 100, 900, 501 and 500.
const std::vector<std::pair<const char *, const char *>> kRows = {
    {"a", "600"}, {"b", "100"}, {"a", "900"}, {"c", "501"}, {"b", "500"},
};

} // namespace

TEST(GridFilterWidget, LevelsStackAndPeelOffThroughTheService)
{
    FilterGrid f(kRows);
    // With no level applied, there is nothing to remove.
    EXPECT_FALSE(f.grid->RemoveLastFilter()); // no level
    f.AddCondition(2, ">500");
    f.grid->ApplyFilter();
    EXPECT_EQ(f.Column(2), QStringList({"600", "900", "501"}));
    f.grid->Filter().Clear();
    // After Clear, the next ApplyFilter tests only the rows the first level left (600, 900, 501),
    // so "a" stacks a second level.
    f.AddCondition(1, "a");
    f.grid->ApplyFilter();
    EXPECT_EQ(f.Column(2), QStringList({"600", "900"}));
    f.grid->Filter().Clear();
    f.AddCondition(2, "<700");
    f.grid->ApplyFilter();
    EXPECT_EQ(f.Column(2), QStringList({"600"}));
    // Three levels: one off leaves two (more than one), the next leaves one.
    EXPECT_TRUE(f.grid->RemoveLastFilter());
    EXPECT_EQ(f.Column(2), QStringList({"600", "900"}));
    EXPECT_FALSE(f.grid->RemoveLastFilter());
    EXPECT_EQ(f.Column(2), QStringList({"600", "900", "501"}));
    // Removing every level shows all five rows again. The last condition, "<700", stays in the
    // list.
    f.grid->RemoveAllFilters();
    EXPECT_EQ(f.Column(2), QStringList({"600", "100", "900", "501", "500"}));
    // With no level left, RemoveAllFilters clears the conditions.
    EXPECT_EQ(f.grid->Filter().Count(), 1);
    f.grid->RemoveAllFilters();
    EXPECT_EQ(f.grid->Filter().Count(), 0);
}

TEST(GridFilterWidget, TheCustomFilterHasTheLastWordInAPassAndOutside)
{
    FilterGrid f(kRows);
    f.AddCondition(2, ">500");
    // The handler refuses the row of "900" and accepts the row of "100".
    f.grid->OnCustomFilter = [&](platform::TObject *, int row, bool &accept) {
        const QString value = f.grid->Cells(2, row);
        if (value == QLatin1String("900"))
            accept = false;
        if (value == QLatin1String("100"))
            accept = true;
    };
    EXPECT_FALSE(f.grid->MatchFilter(3));
    EXPECT_TRUE(f.grid->MatchFilter(2));
    std::vector<int> progress;
    f.grid->OnFilterProgress = [&](platform::TObject *, int percent) { progress.push_back(percent); };
    f.grid->ApplyFilter();
    EXPECT_EQ(f.Column(2), QStringList({"600", "100", "501"}));
    ASSERT_FALSE(progress.empty());
    // Progress percentages are reported during the pass, and the last one is 100.
    EXPECT_EQ(progress.back(), 100);
}

TEST(GridFilterWidget, FilterActiveAndFilterRow)
{
    FilterGrid f(kRows);
    f.AddCondition(1, "b");
    // Switching the filter on applies "b" at once.
    f.grid->SetFilterActive(true);
    EXPECT_TRUE(f.grid->FilterActive());
    EXPECT_EQ(f.Column(2), QStringList({"100", "500"}));
    f.grid->SetFilterActive(false);
    EXPECT_FALSE(f.grid->FilterActive());
    EXPECT_EQ(f.Column(2), QStringList({"600", "100", "900", "501", "500"}));
    // FilterRow hides the one row when it fails.
    f.grid->FilterRow(1);
    EXPECT_EQ(f.Column(2), QStringList({"100", "900", "501", "500"}));
    f.grid->FilterRow(1);
    EXPECT_EQ(f.Column(2), QStringList({"100", "900", "501", "500"}));
}

TEST(GridFilterWidget, NarrowDownOnTheWidget)
{
    FilterGrid f({{"apple", "1"}, {"banana", "2"}, {"cab", "3"}, {"xyz", "4"}});
    // Each call filters column 1 on containing the text: "a" is in apple, banana and cab. "ab"
    // leaves cab alone, and an empty text shows all rows.
    f.grid->NarrowDown(QStringLiteral("a"), 1);
    EXPECT_EQ(f.Column(1), QStringList({"apple", "banana", "cab"}));
    f.grid->NarrowDown(QStringLiteral("ab"), 1);
    EXPECT_EQ(f.Column(1), QStringList({"cab"}));
    f.grid->NarrowDown(QString(), 1);
    EXPECT_EQ(f.Column(1), QStringList({"apple", "banana", "cab", "xyz"}));
}

TEST(GridGroupWidget, TheGroupColumnWriterGroupsAndUngroups)
{
    FilterGrid f({{"a", "1"}, {"a", "2"}, {"b", "4"}});
    f.grid->SetColWidths(1, 77);
    f.grid->Grouping().SetSummary(true);
    // Column 0 is fixed and cannot be grouped: the group column stays -1 and the rows are
    // unchanged.
    f.grid->SetGroupColumn(0); // nothing
    EXPECT_EQ(f.grid->GroupColumn(), -1);
    EXPECT_EQ(f.grid->RowCount(), 4);
    // Grouping on column 1 takes that column out, so the values move into column 1. The rows are:
    // 1 header a, 2–3 data, 4 summary, 5 header b, 6 data, 7 summary.
    f.grid->SetGroupColumn(1);
    EXPECT_EQ(f.grid->GroupColumn(), 1);
    // Header a, two rows, summary, header b, one row, summary.
    EXPECT_EQ(f.grid->RowCount(), 1 + 7);
    EXPECT_TRUE(f.grid->IsNode(1));
    EXPECT_TRUE(f.grid->IsSummary(4));
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("a"));
    f.grid->GroupSum(1);
    // The sums are 1+2 = 3 and 4, written with two decimals in the summary rows.
    EXPECT_EQ(f.grid->Cells(1, 4), QStringLiteral("3.00"));
    EXPECT_EQ(f.grid->Cells(1, 7), QStringLiteral("4.00"));
    f.grid->GroupCount(1);
    EXPECT_EQ(f.grid->Cells(1, 4), QStringLiteral("2"));
    std::vector<std::pair<int, int>> ranges;
    f.grid->OnGroupCalc = [&](platform::TObject *, int, int from, int to, double &res) {
        ranges.emplace_back(from, to);
        res = 42;
    };
    f.grid->GroupCustomCalc(1);
    // The handler receives the data rows of each group without the header or summary: 2–3 and 6–6.
    // Its result is written in the same two-decimal form.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{2, 3}, {6, 6}}));
    EXPECT_EQ(f.grid->Cells(1, 7), QStringLiteral("42.00"));
    // While grouped the column sum skips headers and summary rows.
    EXPECT_DOUBLE_EQ(f.grid->ColumnSum(1, -1, -1), 7);
    // Ungrouping restores the original rows, the name column, its width of 77 and the header text.
    f.grid->SetGroupColumn(-1);
    EXPECT_EQ(f.grid->GroupColumn(), -1);
    EXPECT_EQ(f.grid->RowCount(), 4);
    EXPECT_EQ(f.Column(1), QStringList({"a", "a", "b"}));
    EXPECT_EQ(f.Column(2), QStringList({"1", "2", "4"}));
    EXPECT_EQ(f.grid->ColWidths(1), 77);
    EXPECT_EQ(f.grid->Cells(1, 0), QStringLiteral("Name"));
}

TEST(GridCalcWidget, ColumnAndRowAggregatesAndTheCustomCalc)
{
    FilterGrid f({{"3", "1.5"}, {"abc", "2"}, {"", "x"}, {"5", "4"}});
    // Column 1 holds 3, abc, empty and 5. Both abc and the empty cell count as 0, so the sum is 8
    // and the average is 8 / 4 = 2.
    EXPECT_DOUBLE_EQ(f.grid->ColumnSum(1, -1, -1), 8);
    EXPECT_DOUBLE_EQ(f.grid->ColumnAvg(1, -1, -1), 2);
    EXPECT_DOUBLE_EQ(f.grid->ColumnMin(1, -1, -1), 0); // the empty cell reads 0
    EXPECT_DOUBLE_EQ(f.grid->ColumnMax(1, -1, -1), 5);
    EXPECT_DOUBLE_EQ(f.grid->ColumnDistinct(1, -1, -1), 4);
    // Row 4 holds 5 and 4, so the sum is 9. A reversed range (2, 1) gives 0.
    EXPECT_DOUBLE_EQ(f.grid->RowSum(4, 1, 2), 9);
    EXPECT_DOUBLE_EQ(f.grid->RowSum(4, 2, 1), 0);
    EXPECT_DOUBLE_EQ(f.grid->RowAvg(4, 1, 2), 4.5);
    // Row 1 holds 3 and 1.5, giving a minimum of 1.5 and a maximum of 3.
    EXPECT_DOUBLE_EQ(f.grid->RowMin(1, 1, 2), 1.5);
    EXPECT_DOUBLE_EQ(f.grid->RowMax(1, 1, 2), 3);
    // With no handler assigned, the custom calculation returns 0.
    EXPECT_DOUBLE_EQ(f.grid->ColumnCustomCalc(1, 2, 3), 0);
    int seenFrom = -1;
    f.grid->OnColumnCalc = [&](platform::TObject *, int, int from, int, double &res) {
        seenFrom = from;
        res = -7.5;
    };
    // The range is passed as it is given (no default range).
    EXPECT_DOUBLE_EQ(f.grid->ColumnCustomCalc(1, -1, -1), -7.5);
    EXPECT_EQ(seenFrom, -1);
}

TEST(GridGroupWidget, AGroupedGridWithHeaderAndSummaryRowsShows)
{
    FilterGrid f({{"North", "10"}, {"North", "20"}, {"South", "5"}, {"West", "7"}, {"West", "8"}});
    f.grid->SetColCount(4);
    f.grid->SetCells(3, 0, QStringLiteral("Note"));
    f.grid->Grouping().SetSummary(true);
    f.grid->Grouping().SetMergeHeader(true);
    f.grid->Grouping().SetHeaderColor(0xF0D8B0);
    f.grid->Grouping().SetSummaryColor(0xD8F0D8);
    f.grid->Group(1);
    f.grid->GroupSum(1);
    // At least 10 rows are kept so the screenshot shows blank rows below the groups.
    f.grid->SetRowCount(std::max(f.grid->RowCount(), 10));
    f.Show();
    // Header North over two rows and its sum, South, West.
    EXPECT_TRUE(f.grid->IsNode(1));
    EXPECT_TRUE(f.grid->IsSummary(4));
    EXPECT_EQ(f.grid->Cells(1, 4), QStringLiteral("30.00"));
    // The merged header cell's span X is checked against the column count minus 2 after grouping.
    EXPECT_EQ(f.grid->CellSpan(1, 1).X, f.grid->ColCount() - 2);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // The screenshot is saved in a screenshots folder next to the test binary, which is created if
    // missing.
    EXPECT_TRUE(f.form->grab().save(dir + QStringLiteral("/grouped-grid.png")));
}
