// The sorting service on a cell model and a view of its own, without a
// widget: the rows travel whole, fixed rows stay, and the current row's
// content is followed with MoveRowOnSort.

#include "grid/core/BehaviourSettings.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SatelliteSettings.h"
#include "grid/data/GridSorter.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace grid;

// A view with no widget: it owns the cell store, the layout, the host and the cell model, and it
// hands the sorter its counters as references. The sorter writes sortDir, sortRow, swaps and
// compares straight into these fields.
struct THeadlessView : IGridView {
    THeadlessView()
    {
        layout.Cols.SetDefaultSize(50);
        layout.Rows.SetDefaultSize(20);
        // The model is built over the store, layout and host fields declared above it, so all
        // three already exist when it is made. It is created after the default column and row
        // sizes are set.
        cells = std::make_unique<TExtGridCells>(store, layout, host);
        cells->SetColCount(3);
        cells->SetRowCount(5);
        // Row 0 is fixed, so the sort leaves it in place and sorts rows 1 to 4 only.
        host.SetPlatformFixedRows(1);
    }
    int Row() const override { return host.Row(); }
    void SetRow(int row) override { host.SetRow(row); }
    int TopRow() const override { return host.TopRow(); }
    void SetTopRow(int row) override { host.SetTopRow(row); }
    void RepaintRow(int) override {}
    TNavigation &Navigation() override { return navigation; }
    TColumnSize &ColumnSize() override { return columnSize; }
    TFilter &Filter() override { return filter; }
    TGrouping &Grouping() override { return grouping; }
    int ColWidths(int) override { return 0; }
    void SetColWidths(int, int) override {}
    bool Designing() override { return false; }
    // Each swap exchanges two whole rows in the model. sortRow follows its content: with sortRow
    // 3, a swap of rows 1 and 3 sets it to 1.
    void SortSwapRows(int row1, int row2) override
    {
        ++swaps;
        cells->ExchangeRows(row1, row2);
        if (row1 == sortRow)
            sortRow = row2;
        else if (row2 == sortRow)
            sortRow = row1;
    }
    // Each row change is recorded as "old>new" so that the test can check that none happened.
    void RowChanged(int oldRow, int newRow) override { changes << QStringLiteral("%1>%2").arg(oldRow).arg(newRow); }
    int CustomCompare(const QString &, const QString &) override { return 0; }
    int RawCompare(int, int, int) override { return 0; }
    void ColumnFormat(int, int &, QString &, QString &) override {}
    bool CompareHandlersAssigned() override { return false; }
    // A cell counts as a check box when its type is any of the five check-box types.
    bool IsCheckBoxCell(int col, int row) override
    {
        const TCellType type = cells->CellTypeOf(col, row);
        return type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox ||
               type == ctTriStateCheckBox;
    }
    TCellGraphic *CellGraphic(int col, int row) override { return cells->CellGraphicOf(col, row); }
    int CellImageKey(int, int) override { return 0; }
    QString CheckTrue(int, int) override { return cells->CheckTrue(); }
    bool IsIgnoredColumn(int) override { return false; }
    void RowsReordered() override {}
    // These four return references, so the sorter's updates land in the fields that the test reads
    // afterwards.
    int &SortDir() override { return sortDir; }
    int &SortRow() override { return sortRow; }
    int &Swaps() override { return swaps; }
    int &Compares() override { return compares; }

    platform::TCellStore store;
    platform::TGridLayout layout;
    TExtGridHost host;
    std::unique_ptr<TExtGridCells> cells;
    TNavigation navigation;
    TColumnSize columnSize{nullptr};
    TFilter filter;
    TGrouping grouping;
    QStringList changes;
    int sortDir = 0, sortRow = 0, swaps = 0, compares = 0;
};

TEST(SortService, SortsAModelWithoutAWidget)
{
    THeadlessView view;
    TExtGridCells &cells = *view.cells;
    const QStringList names{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b")};
    cells.SetCellEx(0, 0, QStringLiteral("Name"));
    for (int r = 1; r <= 4; ++r) {
        cells.SetCellEx(0, r, names[r - 1]);
        cells.SetCellEx(1, r, QString::number(r));
    }
    view.navigation.SetMoveRowOnSort(true);
    // Row 3 holds "d", so after the sort the current row should be the one that then holds "d".
    view.SetRow(3); // "d"
    cells.SortSettings().SetColumn(0);
    TGridSorter sorter;
    // The model's own sort settings are used, with column 0 set as the key.
    sorter.QSort(cells, view);
    EXPECT_EQ(cells.GetCellEx(0, 0), QStringLiteral("Name"));
    QStringList sorted, second;
    for (int r = 1; r <= 4; ++r) {
        sorted << cells.GetCellEx(0, r);
        second << cells.GetCellEx(1, r);
    }
    EXPECT_EQ(sorted, QStringList({"a", "b", "c", "d"}));
    // Column 1 held each row's old number, so "2" next to "a" shows that row 2 moved as a whole.
    EXPECT_EQ(second, QStringList({"2", "4", "1", "3"})) << "rows travel whole";
    // "d" sorts last among rows 1 to 4, so the current row becomes row 4.
    EXPECT_EQ(view.Row(), 4) << "the current row follows its content";
    EXPECT_EQ(view.sortDir, 1);
    EXPECT_GT(view.compares, 0);
    EXPECT_GT(view.swaps, 0);
    EXPECT_TRUE(view.changes.isEmpty()) << "MoveRowOnSort moves the row itself";
    EXPECT_TRUE(cells.isConsistent());
}

} // namespace
