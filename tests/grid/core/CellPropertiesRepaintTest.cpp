// A cell's properties, and the image list of a multi-image cell, repaint the
// cell that holds them at the time of the change: rows and columns moved,
// swapped, inserted or removed before them, a sort, hidden rows, a filter
// and a grouping all carry them to another cell after they were made.

#include "grid/core/CellGraphic.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/GridFiltering.h"
#include "grid/data/GridSorter.h"
#include "platform/graphics/ImageList.h"
#include "tests/support/GridForm.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>

using namespace grid;
using platform::TGridCoord;

namespace {

// The union of the regions a widget was painted in while it is installed as
// the widget's event filter.
struct TPaintRegions : QObject {
    QRegion Painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Eight normal rows under a header row, one fixed column. Column 1 holds
// sort keys falling down the rows (so a sort turns the rows over), column 3
// group names; the cell (2, 3) shows "mark", and nothing else does.
struct TMarkGrid : testsupport::TGridForm<TExtStringGrid> {
    static constexpr TGridCoord Made{2, 3};

    TGridSorter sorter;
    TGridFiltering filtering;
    platform::TCustomImageList images{16, 16};

    TMarkGrid() : TGridForm(9)
    {
        TGridServices services;
        services.Sorting = &sorter;
        services.Filtering = &filtering;
        grid->SetServices(services);
        grid->SetColCount(6);
        for (int r = 1; r < 9; ++r) {
            grid->SetCells(0, r, QString::number(r));
            grid->SetCells(1, r, QString::number(10 + 9 - r));
            grid->SetCells(2, r, QStringLiteral("t%1").arg(r));
            grid->SetCells(3, r, r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
            grid->SetCells(4, r, QStringLiteral("u%1").arg(r));
        }
        grid->SetCells(Made.X, Made.Y, QStringLiteral("mark"));
        QImage one(16, 16, QImage::Format_RGB32);
        one.fill(Qt::red);
        images.Add(one);
        images.Add(one);
        grid->SetGridImages(&images);
    }

    // The stored (real) cell whose own text is "mark"; (-1, -1) when none is.
    TGridCoord Mark() const
    {
        const TExtGridCells &m = grid->Model();
        for (int r = 0; r < m.RowCount(); ++r)
            for (int c = 0; c < m.TotalColCount(); ++c)
                if (m.GetGridCell(c, r) == QLatin1String("mark"))
                    return {c, r};
        return {-1, -1};
    }
};

// Each operation carries the cell made at (2, 3) somewhere else.
struct TMove {
    const char *name;
    std::function<void(TMarkGrid &)> run;
};

const TMove kMoves[] = {
    {"MoveRow", [](TMarkGrid &f) { f.grid->MoveRow(3, 6); }},
    {"MoveColumn", [](TMarkGrid &f) { f.grid->MoveColumn(2, 4); }},
    {"SwapCells", [](TMarkGrid &f) { f.grid->SwapCells({2, 3}, {4, 6}); }},
    {"SwapRows", [](TMarkGrid &f) { f.grid->SwapRows(3, 7); }},
    {"SwapColumns", [](TMarkGrid &f) { f.grid->SwapColumns(2, 5); }},
    {"rows inserted above", [](TMarkGrid &f) { f.grid->InsertRows(1, 2); }},
    {"a row removed above", [](TMarkGrid &f) { f.grid->RemoveRows(1, 1); }},
    {"a column inserted before", [](TMarkGrid &f) { f.grid->InsertCols(1, 1); }},
    {"a column removed before", [](TMarkGrid &f) { f.grid->RemoveCols(1, 1); }},
    {"a sort", [](TMarkGrid &f) { f.grid->SortByColumn(1); }},
    {"a row hidden above", [](TMarkGrid &f) { f.grid->HideRow(1); }},
    {"a filter",
     [](TMarkGrid &f) {
         TFilterData *item = f.grid->Filter().Add();
         item->SetColumn(3);
         item->SetCondition(QStringLiteral("odd"));
         f.grid->ApplyFilter();
     }},
    {"a grouping", [](TMarkGrid &f) { f.grid->Group(3); }},
};

// What is changed after the move: a property whose setter repaints, or the
// cell's image list.
struct TChange {
    const char *name;
    std::function<void(TMarkGrid &)> prepare; // at the place the cell is made
    std::function<void(TMarkGrid &, TGridCoord)> change; // at the stored place it holds now
};

const TChange kChanges[] = {
    {"BrushColor", [](TMarkGrid &f) { f.grid->CellProperties(TMarkGrid::Made.X, TMarkGrid::Made.Y)->SetBrushColor(platform::clYellow); },
     [](TMarkGrid &f, TGridCoord at) { f.grid->CellProperties(at.X, at.Y)->SetBrushColor(platform::clAqua); }},
    {"the image list",
     [](TMarkGrid &f) {
         f.grid->AddMultiImage(TMarkGrid::Made.X, TMarkGrid::Made.Y, 0, haLeft, vaTop);
         f.grid->GetCellImages(TMarkGrid::Made.X, TMarkGrid::Made.Y)->Add(0);
     },
     [](TMarkGrid &f, TGridCoord at) { f.grid->GetCellImages(at.X, at.Y)->Add(1); }},
};

} // namespace

TEST(CellPropertiesRepaint, AChangeRepaintsTheCellThatHoldsThePropertiesNow)
{
    for (const TChange &change : kChanges) {
        for (const TMove &move : kMoves) {
            SCOPED_TRACE(std::string(change.name) + " after " + move.name);
            TMarkGrid f;
            TExtStringGrid &g = *f.grid;
            f.Show();
            change.prepare(f);
            const TCellProperties *made = g.Model().CellPropertiesOrNull(TMarkGrid::Made.X, TMarkGrid::Made.Y);
            ASSERT_NE(made, nullptr);
            move.run(f);
            const TGridCoord at = f.Mark();
            ASSERT_GE(at.Y, 0) << "the text stays shown";
            ASSERT_NE(at, TMarkGrid::Made) << "the operation moves the cell";
            ASSERT_EQ(g.Model().CellPropertiesOrNull(at.X, at.Y), made) << "the properties follow the text";
            const QRect now = platform::ToQRect(g.CellRect(g.RealToDisplCol(at.X), at.Y));
            const QRect before = platform::ToQRect(g.CellRect(TMarkGrid::Made.X, TMarkGrid::Made.Y));
            ASSERT_FALSE(now.intersects(before));

            QCoreApplication::processEvents();
            TPaintRegions paints;
            g.viewport()->installEventFilter(&paints);
            change.change(f, at);
            QCoreApplication::processEvents();
            g.viewport()->removeEventFilter(&paints);

            EXPECT_TRUE(paints.Painted.contains(now.center())) << "the cell showing the text is repainted";
            EXPECT_FALSE(paints.Painted.contains(before.center())) << "the place where the properties were made is not";
        }
    }
}

// Properties that left the shown rows (a hidden row's) repaint nothing, and
// come back to repaint the cell they are shown in again.
TEST(CellPropertiesRepaint, PropertiesOfAHiddenRowRepaintNothingUntilTheRowIsBack)
{
    TMarkGrid f;
    TExtStringGrid &g = *f.grid;
    f.Show();
    TCellProperties *props = g.CellProperties(TMarkGrid::Made.X, TMarkGrid::Made.Y);
    g.MoveRow(3, 5); // the place kept at creation now holds another row
    g.HideRow(2);    // real row 5 is shown at 4
    g.HideRow(5);
    ASSERT_EQ(f.Mark(), (TGridCoord{-1, -1}));
    const auto paintedBy = [&](const std::function<void()> &write) {
        QCoreApplication::processEvents();
        TPaintRegions paints;
        g.viewport()->installEventFilter(&paints);
        write();
        QCoreApplication::processEvents();
        g.viewport()->removeEventFilter(&paints);
        return paints.Painted;
    };
    EXPECT_TRUE(paintedBy([&] { props->SetBrushColor(platform::clYellow); }).isEmpty());
    EXPECT_TRUE(paintedBy([&] { props->SetBrushColor(platform::clAqua); }).isEmpty()) << "asked twice";

    g.UnHideRow(5);
    const TGridCoord at = f.Mark();
    ASSERT_EQ(at, (TGridCoord{2, 4}));
    const QRegion painted = paintedBy([&] { props->SetWordWrap(!props->WordWrap()); });
    EXPECT_TRUE(painted.contains(platform::ToQRect(g.CellRect(at.X, at.Y)).center()));
    EXPECT_FALSE(painted.contains(platform::ToQRect(g.CellRect(2, 3)).center()));
    EXPECT_FALSE(painted.contains(platform::ToQRect(g.CellRect(2, 5)).center()));
}
