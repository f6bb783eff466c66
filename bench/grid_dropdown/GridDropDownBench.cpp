// The grid drop-down over 100,000 items beside Qt's own classes on the same
// texts in the same run:
//  - opening the popup (the list loaded from the items and shown) beside a
//    QComboBox whose QStandardItemModel is filled with the same texts and
//    whose popup is shown;
//  - one lookup of a prefix (LookupItem) beside the match of the same
//    prefix over the same model (QAbstractItemModel::match, the combo box's
//    own search);
//  - one narrow-down keystroke in the open list beside the fixed-string
//    filter of a QSortFilterProxyModel set to the same text.

#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/suite/StandardServices.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include "platform/controls/Forms.h"

#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

using grid::griddropdown::TCustomExtGridDropDown;

const int Items = bench::Size(100000, 200);

// Names in no sorted order, so that a lookup walks far.
QString Name(int i) { return QStringLiteral("Item %1").arg((i * 7919) % Items, 6, 10, QLatin1Char('0')); }
QString Code(int i) { return QString::number(100000 + i); }
// The last item's name: the lookup walks every item before it.
const QString kPrefix = Name(Items - 1);

struct TOurs {
    std::unique_ptr<platform::TForm> form;
    TCustomExtGridDropDown *dropDown = nullptr;
};

TOurs &Ours()
{
    static TOurs *ours = [] {
        bench::App();
        grid::InstallStandardGridServices();
        auto made = std::make_unique<TOurs>();
        made->form = std::make_unique<platform::TForm>();
        made->form->setGeometry(0, 0, 400, 300);
        made->dropDown = new TCustomExtGridDropDown(made->form.get());
        made->dropDown->setGeometry(10, 10, 200, 21);
        made->dropDown->Columns().Add()->SetHeader(QStringLiteral("Name"));
        made->dropDown->Columns().Add()->SetHeader(QStringLiteral("Code"));
        made->dropDown->SetAutoSizeColumns(false);
        made->dropDown->BeginUpdate();
        for (int i = 0; i < Items; ++i)
            made->dropDown->Items().Add()->SetText({Name(i), Code(i)});
        made->dropDown->EndUpdate();
        made->form->Show();
        return &bench::Keep(std::move(made));
    }();
    return *ours;
}

void FillModel(QStandardItemModel &model)
{
    model.clear();
    model.setColumnCount(2);
    for (int i = 0; i < Items; ++i)
        model.appendRow({new QStandardItem(Name(i)), new QStandardItem(Code(i))});
}

void BM_Ours_OpenGridDropDown(benchmark::State &state)
{
    TOurs &o = Ours();
    for (auto _ : state) {
        o.dropDown->ShowDropDown();
        benchmark::DoNotOptimize(o.dropDown->GetGrid()->RowCount());
        state.PauseTiming();
        o.dropDown->HideDropDown(true);
        state.ResumeTiming();
    }
}

void BM_Qt_OpenComboBox(benchmark::State &state)
{
    bench::App();
    QComboBox combo;
    combo.setGeometry(10, 10, 200, 21);
    combo.show();
    for (auto _ : state) {
        auto *model = new QStandardItemModel(&combo);
        FillModel(*model);
        combo.setModel(model);
        combo.showPopup();
        benchmark::DoNotOptimize(combo.count());
        state.PauseTiming();
        combo.hidePopup();
        delete model;
        state.ResumeTiming();
    }
}

void BM_Ours_Lookup(benchmark::State &state)
{
    TOurs &o = Ours();
    QString found;
    int row = -1;
    for (auto _ : state) {
        o.dropDown->LookupItem(kPrefix, found, row);
        benchmark::DoNotOptimize(row);
    }
    if (found != kPrefix)
        state.SkipWithError("the lookup found another item");
}

void BM_Qt_ModelMatchLookup(benchmark::State &state)
{
    bench::App();
    QStandardItemModel model;
    FillModel(model);
    for (auto _ : state) {
        // The first row whose text starts with the prefix, letter case
        // aside, as the combo box's own search finds it (a completer keeps
        // the answers of earlier prefixes and would not search again).
        const QModelIndexList hits = model.match(model.index(0, 0), Qt::DisplayRole, kPrefix, 1, Qt::MatchStartsWith);
        benchmark::DoNotOptimize(hits.size());
    }
}

void BM_Ours_NarrowDownKeystroke(benchmark::State &state)
{
    TOurs &o = Ours();
    TCustomExtGridDropDown &d = *o.dropDown;
    d.SetLookupMethod(grid::griddropdown::lmNarrowDown);
    d.ShowDropDown();
    for (auto _ : state) {
        // One keystroke: "7" narrows the whole list to the names holding it.
        d.IncrementalSearch(QChar(u'7'));
        benchmark::DoNotOptimize(d.GetGrid()->RowCount());
        state.PauseTiming();
        d.GetGrid()->RemoveAllFilters();
        d.IncrementalSearch(QChar(8));
        state.ResumeTiming();
    }
    d.HideDropDown(true);
    d.SetLookupMethod(grid::griddropdown::lmLookup);
}

void BM_Qt_ProxyKeystroke(benchmark::State &state)
{
    bench::App();
    QStandardItemModel model;
    FillModel(model);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(0);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        proxy.setFilterFixedString(QStringLiteral("7"));
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Ours_OpenGridDropDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_OpenComboBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_ModelMatchLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_NarrowDownKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_ProxyKeystroke)->Unit(benchmark::kMillisecond);
