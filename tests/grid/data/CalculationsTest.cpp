// Column and row aggregates on a headless cell model: a table with the
// regional settings as a column, ranges, grouped grids, merged cells,
// hidden rows read by real row, and the export notifications.

#include "grid/core/model/Calculations.h"

#include "tests/grid/data/ModelFixture.h"

#include "grid/core/GridTypes.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace grid;
using gridtest::TModelFixture;

namespace {

// Selects which TColumnCalculator column method run() calls, so one case table covers them all.
enum TAggregate { agSum, agAvg, agMin, agMax, agStdDev, agDistinct };

// Dispatches to the column method for a; from and to are passed unchanged, and these tests use -1
// for the default range.
double run(TAggregate a, const TExtGridCells &cells, int col, int from, int to)
{
    const TColumnCalculator calc;
    switch (a) {
    case agSum: return calc.ColumnSum(cells, col, from, to);
    case agAvg: return calc.ColumnAvg(cells, col, from, to);
    case agMin: return calc.ColumnMin(cells, col, from, to);
    case agMax: return calc.ColumnMax(cells, col, from, to);
    case agStdDev: return calc.ColumnStdDev(cells, col, from, to);
    case agDistinct: return calc.ColumnDistinct(cells, col, from, to);
    }
    // Not reached for the listed enumerators; gives every path a return value.
    return 0;
}

// One table row: the decimal separator of the regional settings, the column texts from row 1 down,
// the aggregate and its expected result.
struct TColumnCase {
    const char *Name;
    QChar Decimal;
    QStringList Texts;
    TAggregate Aggregate;
    double Expected;
};

// Converts UTF-8 literals to a QStringList, so cases can hold non-ASCII text.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

TEST(Calculations, ColumnAggregatesUnderBothRegionalSettings)
{
    // Worked values: "1.200,50" with a comma decimal reads as 1200.5, "(10)" reads as -10, and
    // texts such as "abc" add nothing to sums. An average divides by every row in range, empty and
    // text included: (3 + 5) / 4 = 2. For the minimum an empty cell counts as 0, but a leading
    // text does not start it. The deviation is over all eight values: mean 5, squared deviations
    // summing to 32, 32 / 8 = 4, root 2. Distinct ignores case and counts the empty text as a
    // value.
    const TColumnCase cases[] = {
        {"thousands and decimals, comma", u',', texts({"1.200,50"}), agSum, 1200.5},
        {"thousands and decimals, dot", u'.', texts({"1,200.50"}), agSum, 1200.5},
        {"parentheses are negative", u',', texts({"(10)"}), agSum, -10},
        {"parentheses are negative, dot", u'.', texts({"(10)"}), agSum, -10},
        {"a text is skipped", u',', texts({"1.200,50", "(10)", "abc"}), agSum, 1190.5},
        {"a text is skipped, dot", u'.', texts({"1,200.50", "(10)", "abc"}), agSum, 1190.5},
        {"markup is stripped", u'.', texts({"<b>4</b>", "1"}), agSum, 5},
        {"average over four rows", u',', texts({"3", "", "abc", "5"}), agAvg, 2},
        {"average over four rows, decimals", u',', texts({"1,5", "", "abc", "2,5"}), agAvg, 1},
        {"average over four rows, decimals, dot", u'.', texts({"1.5", "", "abc", "2.5"}), agAvg, 1},
        {"minimum with an empty cell", u'.', texts({"5", "", "3"}), agMin, 0},
        {"maximum", u'.', texts({"5", "", "3"}), agMax, 5},
        {"minimum starts at the first number", u'.', texts({"x", "1"}), agMin, 1},
        {"maximum starts at the first number", u',', texts({"abc", "-2", "-7"}), agMax, -2},
        {"no number at all", u'.', texts({"x", "y"}), agMin, 0},
        {"minimum of negatives", u',', texts({"-1,5", "(3)", "2"}), agMin, -3},
        {"standard deviation", u'.', texts({"2", "4", "4", "4", "5", "5", "7", "9"}), agStdDev, 2},
        {"distinct ignores case", u'.', texts({"a", "A", "b", ""}), agDistinct, 3},
        {"distinct, accented", u'.', texts({"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "x"}), agDistinct, 2},
    };
    for (const TColumnCase &c : cases) {
        // Sets the decimal separator for this case only, so each case parses under its own
        // settings.
        platform::ScopedFormatSettings scope(platform::FormatSettingsWithDecimal(c.Decimal));
        TModelFixture f(3, 2);
        // Fills column 1 from row 1 downward.
        f.SetColumn(1, c.Texts);
        // Both bounds at -1 take the default range; the tolerance absorbs floating-point rounding.
        EXPECT_NEAR(run(c.Aggregate, *f.cells, 1, -1, -1), c.Expected, 1e-9) << c.Name;
    }
}

TEST(Calculations, StandardDeviationRaisesOnAText)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "x"}));
    // Unlike the sums, which skip a text, the deviation refuses it with EExtGridError.
    EXPECT_THROW(TColumnCalculator().ColumnStdDev(*f.cells, 1, -1, -1), EExtGridError);
}

TEST(Calculations, EmptyRangesGiveZero)
{
    TModelFixture f(5, 2);
    f.SetColumn(1, texts({"4", "6"}));
    const TColumnCalculator calc;
    // A range whose from exceeds its to (2 .. 1) gives 0 for every aggregate, with no error.
    EXPECT_EQ(calc.ColumnAvg(*f.cells, 1, 2, 1), 0);
    EXPECT_EQ(calc.ColumnStdDev(*f.cells, 1, 2, 1), 0);
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, 2, 1), 0);
    EXPECT_EQ(calc.ColumnMin(*f.cells, 1, 2, 1), 0);
    // Row 1, columns 1 .. 3, holds 7, 8 and a text.
    f.cells->SetCellEx(1, 1, QStringLiteral("7"));
    f.cells->SetCellEx(2, 1, QStringLiteral("8"));
    f.cells->SetCellEx(3, 1, QStringLiteral("x"));
    EXPECT_EQ(calc.RowSum(*f.cells, 1, 3, 1), 0);
    EXPECT_EQ(calc.RowAvg(*f.cells, 1, 3, 1), 0);
    EXPECT_EQ(calc.RowMin(*f.cells, 1, 3, 1), 0);
    // 7 + 8 = 15; the text is skipped in the sum but still counts in the average's divisor: 15 / 3
    // = 5.
    EXPECT_EQ(calc.RowSum(*f.cells, 1, 1, 3), 15);
    EXPECT_EQ(calc.RowAvg(*f.cells, 1, 1, 3), 5);
    EXPECT_EQ(calc.RowMin(*f.cells, 1, 1, 3), 7);
    EXPECT_EQ(calc.RowMax(*f.cells, 1, 1, 3), 8);
    // A range holding only the text gives 0 for the minimum.
    EXPECT_EQ(calc.RowMin(*f.cells, 1, 3, 3), 0);
}

TEST(Calculations, TheDefaultRangeLeavesOutFixedAndFooterRows)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "2", "4", "100"}));
    // Row 0 is a fixed row; with one footer row, row 4 is the footer.
    f.cells->SetCellEx(1, 0, QStringLiteral("1000"));
    f.cells->SetFixedFooters(1);
    const TColumnCalculator calc;
    // The default range is rows 1 .. 3: 1 + 2 + 4 = 7; the explicit range 1 .. 4 takes the footer
    // too, giving 107.
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, -1, -1), 7);
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, 1, 4), 107);
    EXPECT_EQ(calc.ColumnMax(*f.cells, 1, -1, 4), 4) << "one bound -1 takes the default range";
}

TEST(Calculations, WhileGroupedHeaderAndSummaryRowsAreLeftOut)
{
    TModelFixture f(3, 2);
    // A group of two rows with its header (holding a number) and summary.
    f.SetColumn(1, texts({"50", "1", "2", "70"}));
    f.cells->AddNode(1, 3);
    f.cells->AddSummary(4);
    const TColumnCalculator calc;
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, -1, -1), 123) << "not grouped: every row";
    f.cells->SetGroupColumn(2);
    // Once grouped, only rows 2 and 3 count: sum 1 + 2 = 3, max 2, min 1; the header (50) and the
    // summary (70) are left out.
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, -1, -1), 3);
    EXPECT_EQ(calc.ColumnMax(*f.cells, 1, -1, -1), 2);
    EXPECT_EQ(calc.ColumnMin(*f.cells, 1, -1, -1), 1);
    EXPECT_EQ(calc.ColumnDistinct(*f.cells, 1, -1, -1), 4) << "distinct texts count every row";
}

TEST(Calculations, CoveredCellsOfAMergedBlockAreLeftOut)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"5", "5", "1"}));
    // Merges rows 1 and 2 of column 1; the covered cell's 5 is left out, so 5 + 1 = 6.
    f.cells->MergeCells(1, 1, 1, 2);
    EXPECT_EQ(TColumnCalculator().ColumnSum(*f.cells, 1, -1, -1), 6);
}

TEST(Calculations, HiddenRowsCountOnceTheRangePassesTheShownRows)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "2", "4", "8", ""}));
    f.cells->FloatingFooter().SetVisible(true);
    // Hides the row holding 2; shown rows 1 .. 3 now hold 1, 4 and 8.
    f.cells->HideRow(2);
    ASSERT_EQ(f.cells->RowCount(), 5);
    // Rows 1 .. 4 shown (the last one the footer row); one hidden row: the
    // footer's own range with hidden rows counted ends at RowCount - 1.
    const TColumnCalculator calc;
    // 1 + 4 + 8 = 13 over the shown rows.
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, 1, 3), 13) << "the shown rows";
    // Writes into the footer row, shown as row 4, so counting it would show in the result.
    f.cells->SetCellEx(1, 4, QStringLiteral("1000"));
    // A range reaching row 4 switches to real rows: 1 + 2 + 4 + 8 = 15, with the 1000 in the
    // footer not taken.
    EXPECT_EQ(calc.ColumnSum(*f.cells, 1, 1, 4), 15) << "real rows: the hidden one in, the footer out";
    EXPECT_EQ(calc.ColumnMax(*f.cells, 1, 1, 4), 8);
    EXPECT_EQ(calc.ColumnMin(*f.cells, 1, 1, 4), 1);
}

TEST(Calculations, ColumnAggregatesReportTheRowsTheyUse)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "2", "3"}));
    // Row 2 becomes a group header, so the grouped aggregates read only rows 1 and 3.
    f.cells->AddNode(2, 1);
    f.cells->SetGroupColumn(2);
    TColumnCalculator().ColumnSum(*f.cells, 1, -1, -1);
    const std::vector<std::pair<int, int>> expected{
        {esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 3}, {esExportDone, -1}};
    EXPECT_EQ(f.host.Exports, expected);
}

TEST(Calculations, ColumnCalcStoresTheKindAndCalculatesAtOnce)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "2", "4", ""}));
    f.SetColumn(2, texts({"5", "5", "6", ""}));
    TColumnStatistics statistics;
    f.cells->SetColumnStatistics(&statistics);
    TFloatingFooter &footer = f.cells->FloatingFooter();
    footer.SetVisible(true);
    EXPECT_EQ(footer.ColumnCalc(1), acNONE);
    // Reading the kind for a column with none set leaves cell (1, 4) without a property object.
    EXPECT_FALSE(f.cells->HasCellProperties(1, 4)) << "reading creates nothing";

    // No CalcFooterCells call: the assignment calculates.
    footer.SetColumnCalc(1, acSUM);
    EXPECT_EQ(footer.ColumnCalc(1), acSUM);
    EXPECT_EQ(f.cells->GetCellProperties(1, 4)->CalcType(), acSUM) << "kept in the last row's cell";
    // 1 + 2 + 4 is written with two decimals into the footer cell, and column 2 is untouched.
    EXPECT_EQ(f.cells->GetCellEx(1, 4), QStringLiteral("7.00"));
    EXPECT_EQ(f.cells->GetCellEx(2, 4), QString()) << "only the assigned column";

    footer.SetColumnCalc(2, acDISTINCT);
    // Texts 5, 5 and 6 give two distinct values, written as a count without decimals.
    EXPECT_EQ(f.cells->GetCellEx(2, 4), QStringLiteral("2"));

    // Without calculation only the kind is stored.
    footer.SetEnableCalculation(false);
    footer.SetColumnCalc(1, acMAX);
    EXPECT_EQ(footer.ColumnCalc(1), acMAX);
    // With calculation off the kind changes to acMAX, but the text keeps the earlier sum.
    EXPECT_EQ(f.cells->GetCellEx(1, 4), QStringLiteral("7.00"));

    // Outside the grid: nothing stored, nothing raised.
    footer.SetColumnCalc(7, acSUM);
    footer.SetColumnCalc(-1, acSUM);
    // Columns 7 and -1 lie outside the grid: setting them is ignored and reading gives acNONE.
    EXPECT_EQ(footer.ColumnCalc(7), acNONE);
    EXPECT_EQ(footer.ColumnCalc(-1), acNONE);
}

TEST(Calculations, TheFooterRowCalculatesThroughTheCalculator)
{
    TModelFixture f(3, 2);
    f.SetColumn(1, texts({"1", "2", "4", ""}));
    TColumnStatistics statistics;
    f.cells->SetColumnStatistics(&statistics);
    f.cells->FloatingFooter().SetVisible(true);
    // Sets the kind directly on the footer cell, so CalcFooterCells has to be called to get the
    // value.
    f.cells->GetCellProperties(1, 4)->SetCalcType(acSUM);
    f.cells->CalcFooterCells(-1);
    EXPECT_EQ(f.cells->GetCellEx(1, 4), QStringLiteral("7.00"));
    f.cells->GetCellProperties(1, 4)->SetCalcType(acMAX);
    // Hiding row 3 (the 4) moves the footer up to shown row 3.
    f.cells->HideRow(3);
    f.cells->CalcFooterCells(1);
    EXPECT_EQ(f.cells->GetCellEx(1, 3), QStringLiteral("4.00")) << "the hidden row counts";
    f.cells->FloatingFooter().SetCalculateHiddenRows(false);
    f.cells->CalcFooterCells(1);
    // Without hidden rows only 1 and 2 remain, so the maximum is 2.
    EXPECT_EQ(f.cells->GetCellEx(1, 3), QStringLiteral("2.00"));
}
