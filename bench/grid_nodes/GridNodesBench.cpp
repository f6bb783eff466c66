// Outline nodes and the filter's row match beside Qt's own classes on the
// same data in the same run:
//  - one node over 50,000 rows contracted and expanded again, beside a
//    QTreeView over a QStandardItemModel collapsing and expanding one item
//    with 50,000 children (its layout done each time);
//  - ContractAll with 1,000 nodes over 100,000 rows, beside collapseAll of
//    1,000 items with 99 children each (after expandAll, layout done);
//  - MatchFilter over 100,000 rows with two conditions (a wildcard on one
//    column and a comparison on another), beside QSortFilterProxyModel
//    filtering the same rows with the same two tests.

#include "grid/core/ExtGridCells.h"
#include "grid/core/ExtStringGrid.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include "bench/support/BenchApp.h"
#include "bench/support/CellModelBench.h"
#include "bench/support/BenchSize.h"

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The cell model with column 1 holding the rows' names.
struct TModel : bench::TGridBench {
    // Column 1 of every row r gets the name "row r"; the other columns stay as TGridBench left
    // them.
    TModel(int cols, int rows) : TGridBench(cols, rows)
    {
        for (int r = 0; r < rows; ++r)
            cells->SetCellEx(1, r, QStringLiteral("row %1").arg(r));
    }
};

// ---- one node of 50,000 rows

const int NodeRows = bench::Size(50000, 100);

void BM_Ours_ContractExpandOneNode(benchmark::State &state)
{
    TModel m(3, NodeRows + 2);
    // The node starts at row 1 and spans NodeRows + 1 rows, so with row 0 it takes all NodeRows +
    // 2 rows made.
    m.cells->AddNode(1, NodeRows + 1);
    for (auto _ : state) {
        // Each iteration contracts and then expands the same node, so every iteration starts from
        // the same expanded state.
        m.cells->ContractNode(1);
        m.cells->ExpandNode(1);
        benchmark::DoNotOptimize(m.cells->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * NodeRows);
}
BENCHMARK(BM_Ours_ContractExpandOneNode)->Unit(benchmark::kMillisecond);

void BM_Qt_TreeView_CollapseExpandOneItem(benchmark::State &state)
{
    bench::App();
    QStandardItemModel model;
    auto *parent = new QStandardItem(QStringLiteral("node"));
    QList<QStandardItem *> children;
    children.reserve(NodeRows);
    for (int r = 0; r < NodeRows; ++r)
        children << new QStandardItem(QStringLiteral("row %1").arg(r));
    parent->appendColumn(children);
    model.appendRow(parent);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(640, 480);
    view.show();
    const QModelIndex index = model.index(0, 0);
    view.expand(index);
    view.indexBelow(index); // lays the items out
    // Each collapse and each expand is followed by indexBelow, which makes the view lay its items
    // out before the time is taken.
    for (auto _ : state) {
        view.collapse(index);
        benchmark::DoNotOptimize(view.indexBelow(index));
        view.expand(index);
        benchmark::DoNotOptimize(view.indexBelow(index));
    }
    state.SetItemsProcessed(state.iterations() * NodeRows);
}
BENCHMARK(BM_Qt_TreeView_CollapseExpandOneItem)->Unit(benchmark::kMillisecond);

// ---- ContractAll: 1,000 nodes over 100,000 rows

const int Groups = bench::Size(1000, 4);
// A group of 100 rows on each side: one node row and 99 rows under it on the Qt side, matching a
// node of GroupRows rows here.
constexpr int GroupRows = 100;

void BM_Ours_ContractAll(benchmark::State &state)
{
    // Nodes start at rows 1, 101, 201 and so on, each GroupRows long. For example, with 1000
    // groups the last one covers rows 99901 to 100000, the last row of the Groups * GroupRows + 1
    // made.
    TModel m(3, Groups * GroupRows + 1);
    for (int g = 0; g < Groups; ++g)
        m.cells->AddNode(1 + g * GroupRows, GroupRows);
    for (auto _ : state) {
        m.cells->ContractAll();
        benchmark::DoNotOptimize(m.cells->RowCount());
        // ExpandAll is left out of the timing, so each timed ContractAll starts from all nodes
        // expanded.
        state.PauseTiming();
        m.cells->ExpandAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Groups * GroupRows);
}
BENCHMARK(BM_Ours_ContractAll)->Unit(benchmark::kMillisecond);

void BM_Ours_ExpandAll(benchmark::State &state)
{
    TModel m(3, Groups * GroupRows + 1);
    for (int g = 0; g < Groups; ++g)
        m.cells->AddNode(1 + g * GroupRows, GroupRows);
    for (auto _ : state) {
        // The reverse of the case above: ContractAll is untimed, and only ExpandAll from all nodes
        // contracted is timed.
        state.PauseTiming();
        m.cells->ContractAll();
        state.ResumeTiming();
        m.cells->ExpandAll();
        benchmark::DoNotOptimize(m.cells->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * Groups * GroupRows);
}
BENCHMARK(BM_Ours_ExpandAll)->Unit(benchmark::kMillisecond);

void BM_Qt_TreeView_CollapseAll(benchmark::State &state)
{
    bench::App();
    QStandardItemModel model;
    for (int g = 0; g < Groups; ++g) {
        auto *parent = new QStandardItem(QStringLiteral("group %1").arg(g));
        QList<QStandardItem *> children;
        // Children are numbered g * GroupRows + r with r from 1, so group 0 holds rows 1 to 99,
        // group 1 holds rows 101 to 199, and so on.
        for (int r = 1; r < GroupRows; ++r)
            children << new QStandardItem(QStringLiteral("row %1").arg(g * GroupRows + r));
        parent->appendColumn(children);
        model.appendRow(parent);
    }
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(640, 480);
    view.show();
    const QModelIndex first = model.index(0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        // Expanding and laying out are untimed, so each timed collapseAll starts from every item
        // shown.
        view.expandAll();
        view.indexBelow(first);
        state.ResumeTiming();
        view.collapseAll();
        benchmark::DoNotOptimize(view.indexBelow(first));
    }
    state.SetItemsProcessed(state.iterations() * Groups * GroupRows);
}
BENCHMARK(BM_Qt_TreeView_CollapseAll)->Unit(benchmark::kMillisecond);

// ---- MatchFilter over 100,000 rows, two conditions

const int FilterRows = bench::Size(100000, 200);

// Seven names are taken in turn by r % 7, with r appended; for example, Name(9) is "apricot9".
// Four of the seven names start with 'a'.
QString Name(int r)
{
    static const char *const names[] = {"apple", "banana", "apricot", "cherry", "avocado", "damson", "almond"};
    return QString::fromLatin1(names[r % 7]) + QString::number(r);
}

// Gives an amount from 0 to 999 that jumps about with r; for example, r = 1 gives 919 and r = 2
// gives 838. At r = 100000, r * 7919 is 791,900,000, which still fits an int.
int Amount(int r) { return (r * 7919) % 1000; }

void BM_Ours_MatchFilter(benchmark::State &state)
{
    bench::App();
    grid::TExtStringGrid grid;
    grid.SetColCount(3);
    // Row 0 gets no data; rows 1 to FilterRows hold the names in column 1 and the amounts in
    // column 2.
    grid.SetRowCount(FilterRows + 1);
    for (int r = 1; r <= FilterRows; ++r) {
        grid.SetCells(1, r, Name(r));
        grid.SetCells(2, r, QString::number(Amount(r)));
    }
    grid::TFilterData *name = grid.Filter().Add();
    name->SetColumn(1);
    name->SetCondition(QStringLiteral("a*"));
    name->SetOperation(grid::foNONE);
    // The amount condition on column 2 is added after the name condition and given foAND, while
    // the first one has foNONE.
    grid::TFilterData *amount = grid.Filter().Add();
    amount->SetColumn(2);
    amount->SetCondition(QStringLiteral(">500"));
    amount->SetOperation(grid::foAND);
    int matched = 0;
    for (auto _ : state) {
        matched = 0;
        // MatchFilter is asked row by row over the same data rows that were filled, and each match
        // is counted.
        for (int r = 1; r <= FilterRows; ++r)
            matched += grid.MatchFilter(r) ? 1 : 0;
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = matched;
    state.SetItemsProcessed(state.iterations() * FilterRows);
}
BENCHMARK(BM_Ours_MatchFilter)->Unit(benchmark::kMillisecond);

// The same two tests as a proxy model's row filter.
class TTwoConditions : public QSortFilterProxyModel {
public:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Built once for all calls. The wildcard pattern is anchored to the whole name, and the
        // match ignores case, so "a*" accepts names that start with 'a' or 'A'.
        static const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(QStringLiteral("a*")),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QString name = sourceModel()->index(row, 1, parent).data().toString().trimmed();
        if (!wildcard.match(name).hasMatch())
            return false;
        bool ok = false;
        // An amount that does not read as a number leaves ok false, and the row is turned down.
        const double amount = sourceModel()->index(row, 2, parent).data().toString().trimmed().toDouble(&ok);
        return ok && amount > 500;
    }
    // Gives public access to the protected invalidateFilter, which makes the proxy test every
    // source row again.
    void Refilter() { invalidateFilter(); }
};

void BM_Qt_SortFilterProxy_TwoConditions(benchmark::State &state)
{
    QStandardItemModel model(FilterRows, 3);
    for (int r = 0; r < FilterRows; ++r) {
        // Model row r holds Name(r + 1) and Amount(r + 1), the same data as grid row r + 1, so
        // both sides should count the same matches.
        model.setItem(r, 1, new QStandardItem(Name(r + 1)));
        model.setItem(r, 2, new QStandardItem(QString::number(Amount(r + 1))));
    }
    TTwoConditions proxy;
    proxy.setSourceModel(&model);
    int matched = 0;
    for (auto _ : state) {
        // The timed work is a full refilter followed by the count of rows the proxy accepted.
        proxy.Refilter();
        matched = proxy.rowCount();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = matched;
    state.SetItemsProcessed(state.iterations() * FilterRows);
}
BENCHMARK(BM_Qt_SortFilterProxy_TwoConditions)->Unit(benchmark::kMillisecond);

} // namespace
