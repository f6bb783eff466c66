// Filtering a column and highlighting search hits: the per-cell text work
// the grid repeats for every row.

#include "grid/markup/FilterMatch.h"
#include "grid/markup/MarkupText.h"

#include "platform/core/FormatSettings.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Builds a column in which every third value (i % 3 == 0) is a number and the others are text: for
// example, i = 3 gives "4.5" and i = 4 gives "Item 4 of the list".
QStringList column(int rows)
{
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values += i % 3 == 0 ? QString::number(i * 1.5) : QStringLiteral("Item %1 of the list").arg(i);
    return values;
}

void filterColumn(benchmark::State &state, const char *condition)
{
    // Keeps '.' as the decimal separator for the whole run, the separator QString::number writes
    // into the number values.
    platform::ScopedFormatSettings scope(platform::FormatSettingsWithDecimal(u'.'));
    const QStringList values = column(1000);
    const QString cond = QString::fromUtf8(condition);
    for (auto _ : state) {
        int matches = 0;
        // Each value of the column is tested against the one condition, and the matches are
        // counted.
        for (const QString &v : values)
            matches += grid::MatchFilterExpression(cond, v, false) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
    // One item per value tested, so 1000 items per iteration.
    state.SetItemsProcessed(state.iterations() * values.size());
}

void BM_FilterWildcard(benchmark::State &state) { filterColumn(state, "item*list|*9*"); }
void BM_FilterRange(benchmark::State &state) { filterColumn(state, ">100&<900"); }
void BM_FilterManyStars(benchmark::State &state) { filterColumn(state, "*i*t*e*m*x"); }

void BM_HighlightCell(benchmark::State &state)
{
    const QString cell = QStringLiteral("<b>Item</b> <font color=\"clRed\">12</font> of the <i>list</i> item");
    for (auto _ : state)
        benchmark::DoNotOptimize(grid::HiLightMarkup(cell, QStringLiteral("item"), QStringLiteral("hi"), false));
}

} // namespace

BENCHMARK(BM_FilterWildcard);
BENCHMARK(BM_FilterRange);
BENCHMARK(BM_FilterManyStars);
BENCHMARK(BM_HighlightCell);
