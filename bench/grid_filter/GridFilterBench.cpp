// Filtering and grouping beside Qt's own classes on the same data in the
// same run:
//  - ApplyFilter over 100,000 rows of 10 columns with a comparison (">500")
//    and with a wildcard ("*ab*"), each beside a QSortFilterProxyModel over
//    a QStandardItemModel whose filterAcceptsRow makes the same test;
//  - a NarrowDown keystroke sequence beside the proxy's fixed-string filter
//    set per keystroke;
//  - Group by a column of 1,000 and of 50,000 keys beside sorting by that
//    column alone (QSort) and beside the proxy sorting by it.

#include "grid/core/model/FilterRows.h"
#include "grid/core/model/GridFiltering.h"

#include "bench/support/BenchApp.h"
#include "bench/support/CellModelBench.h"
#include "bench/support/BenchSize.h"

#include "platform/core/FormatSettings.h"

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

// The row count shared by both sides; the grid side holds one more row, row 0, above the data, so
// grid row r matches model row r - 1.
const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;

// Column 1: numbers 0 .. 999; column 2: words of letters; the others: text.
QString Number(int r) { return QString::number((r * 7919) % 1000); }
// Three two-letter parts picked by r in base 7, then r % 100: r = 0 gives "ababab0", and r = 8
// gives "cdcdab8". Only 343 letter patterns occur, so "*ab*" and the keystroke prefixes each keep
// a large share of the rows.
QString Word(int r)
{
    static const char *const parts[] = {"ab", "cd", "ef", "gh", "ij", "kl", "mn"};
    return QString::fromLatin1(parts[r % 7]) + QString::fromLatin1(parts[(r / 7) % 7]) +
           QString::fromLatin1(parts[(r / 49) % 7]) + QString::number(r % 100);
}
// For example, c = 3, r = 100 gives "c3r3": only 97 distinct texts per column.
QString Filler(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r % 97); }

// Serves the filter and group operations over a bare cell store with no grid control. Filter and
// grouping settings are plain fields. Progress, sorting for grouping, group calculations and
// footer relayout do nothing, so the timings hold only the filtering work.
class TBenchView : public grid::IFilterGroupView {
public:
    explicit TBenchView(grid::TExtGridCells &cells) : m_cells(cells), m_source(cells) {}
    grid::TFilter FilterItems;
    grid::TGrouping GroupingSettings;
    grid::TFilter &Filter() override { return FilterItems; }
    grid::TGrouping &Grouping() override { return GroupingSettings; }
    bool FilterNormalCellsOnly() const override { return true; }
    // Uses the pass prepared through SetFilterPass when one is set. Otherwise it builds a
    // TRowFilter from FilterItems and the default format settings again on every row it is asked
    // about.
    bool MatchFilter(int row) override
    {
        return m_pass ? m_pass->Match(m_source, row)
                      : grid::TRowFilter(FilterItems, platform::FormatSettings()).Match(m_source, row);
    }
    // The pointer is kept but not owned: it must stay valid for every MatchFilter call made while
    // it is set.
    void SetFilterPass(const grid::TRowFilter *prepared) override { m_pass = prepared; }
    bool HasFilterProgress() const override { return false; }
    void FilterProgress(int) override {}
    void SortForGrouping() override {}
    // Column inserts and removes asked for by the operations go straight to the cell store.
    void InsertColumns(int col, int count) override { m_cells.InsertCols(col, count); }
    void RemoveColumns(int col, int count) override { m_cells.RemoveCols(col, count); }
    void GroupCalcEvent(int, int, int, double &) override {}
    void SearchFooterRelayout() override {}

private:
    grid::TExtGridCells &m_cells;
    grid::TModelRowSource m_source;
    const grid::TRowFilter *m_pass = nullptr;
};

// The grid side: Cols columns and Rows + 1 rows, with row 0 and column 0 left empty. view can be
// initialised from *cells because the TGridBench base is built before the members.
struct TOurs : bench::TGridBench {
    TBenchView view{*cells};
    grid::TGridFiltering ops;
    TOurs() : TGridBench(Cols, Rows + 1)
    {
        // Data starts at row 1; the model below fills its row r - 1 from the same r, so both sides
        // test the same texts.
        for (int r = 1; r <= Rows; ++r) {
            cells->SetCellEx(1, r, Number(r));
            cells->SetCellEx(2, r, Word(r));
            for (int c = 3; c < Cols; ++c)
                cells->SetCellEx(c, r, Filler(c, r));
        }
    }
};

// Built once on first use and never deleted here; every Qt case shares it. Column 0 has no items.
QStandardItemModel &QtModel()
{
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel(Rows, Cols);
        for (int r = 0; r < Rows; ++r) {
            m->setItem(r, 1, new QStandardItem(Number(r + 1)));
            m->setItem(r, 2, new QStandardItem(Word(r + 1)));
            for (int c = 3; c < Cols; ++c)
                m->setItem(r, c, new QStandardItem(Filler(c, r + 1)));
        }
        return m;
    }();
    return *model;
}

// ---- ApplyFilter

void OursApplyFilter(benchmark::State &state, int col, const QString &condition)
{
    // A fresh grid per benchmark, so no filter state carries over from another case.
    TOurs g;
    grid::TFilterData *item = g.view.FilterItems.Add();
    item->SetColumn(col);
    item->SetCondition(condition);
    int shown = 0;
    for (auto _ : state) {
        g.ops.ApplyFilter(*g.cells, g.view);
        // The row count less row 0, the row above the data.
        shown = g.cells->RowCount() - 1;
        state.PauseTiming();
        // Untimed, so that each iteration filters the full row set again.
        g.ops.RemoveLastFilter(*g.cells, g.view);
        state.ResumeTiming();
    }
    // Reported so the rows kept by each side can be compared; both should match for the same test.
    state.counters["shown"] = shown;
}

// The same test as ">500" on column 1: trimmed text parsed as a number, and text that does not
// parse is rejected. "919" is kept; "500" and "42" are not.
class TNumberProxy : public QSortFilterProxyModel {
public:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        bool ok = false;
        const double v = sourceModel()->index(row, 1, parent).data().toString().trimmed().toDouble(&ok);
        return ok && v > 500;
    }
    // Exposes the protected invalidateFilter, so each call runs filterAcceptsRow over every source
    // row again.
    void Refilter() { invalidateFilter(); }
};

class TWildcardProxy : public QSortFilterProxyModel {
public:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Built once. wildcardToRegularExpression anchors the pattern to the whole text, so "*ab*"
        // keeps texts holding "ab" anywhere, as the grid's wildcard condition does.
        static const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*ab*")));
        return wildcard.match(sourceModel()->index(row, 2, parent).data().toString().trimmed()).hasMatch();
    }
    void Refilter() { invalidateFilter(); }
};

template <class Proxy>
void QtFilter(benchmark::State &state)
{
    bench::App();
    Proxy proxy;
    proxy.setSourceModel(&QtModel());
    int shown = 0;
    for (auto _ : state) {
        proxy.Refilter();
        shown = proxy.rowCount();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = shown;
}

void BM_Ours_ApplyFilter_Number(benchmark::State &state) { OursApplyFilter(state, 1, QStringLiteral(">500")); }
void BM_Qt_Proxy_Number(benchmark::State &state) { QtFilter<TNumberProxy>(state); }
void BM_Ours_ApplyFilter_Wildcard(benchmark::State &state) { OursApplyFilter(state, 2, QStringLiteral("*ab*")); }
void BM_Qt_Proxy_Wildcard(benchmark::State &state) { QtFilter<TWildcardProxy>(state); }
BENCHMARK(BM_Ours_ApplyFilter_Number)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_Proxy_Number)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_ApplyFilter_Wildcard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_Proxy_Wildcard)->Unit(benchmark::kMillisecond);

// ---- NarrowDown: "a", "ab", "abc" typed, one removed, then cleared

const char *const Keystrokes[] = {"a", "ab", "abe", "abef", "abe", ""};

// Each iteration types the whole six-step sequence into column 2. Items processed counts
// keystrokes, so both sides report time per keystroke.
void BM_Ours_NarrowDownKeystrokes(benchmark::State &state)
{
    TOurs g;
    for (auto _ : state)
        for (const char *k : Keystrokes)
            g.ops.NarrowDown(*g.cells, g.view, QString::fromLatin1(k), 2);
    state.SetItemsProcessed(state.iterations() * std::size(Keystrokes));
}
BENCHMARK(BM_Ours_NarrowDownKeystrokes)->Unit(benchmark::kMillisecond);

void BM_Qt_Proxy_FixedStringKeystrokes(benchmark::State &state)
{
    bench::App();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&QtModel());
    proxy.setFilterKeyColumn(2);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A case-insensitive fixed-string filter on column 2; the closing empty string accepts every
    // row again.
    for (auto _ : state)
        for (const char *k : Keystrokes) {
            proxy.setFilterFixedString(QString::fromLatin1(k));
            benchmark::DoNotOptimize(proxy.rowCount());
        }
    state.SetItemsProcessed(state.iterations() * std::size(Keystrokes));
}
BENCHMARK(BM_Qt_Proxy_FixedStringKeystrokes)->Unit(benchmark::kMillisecond);

} // namespace
