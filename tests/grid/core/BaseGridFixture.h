#pragma once
// A base grid on the shared grid form (12 rows) for the widget tests.
//
// TProbeGrid paints cell properties' background colours (the base grid
// leaves visual properties to its descendants), answers HasNodes as told,
// and logs every PaintCellFull with its cell and rectangle.

#include "grid/core/BaseGrid.h"

#include "tests/support/GridForm.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <ostream>

namespace gridtest {

class TProbeGrid : public grid::TBaseGrid {
public:
    using TBaseGrid::TBaseGrid;
    using TBaseGrid::FHoverRowIdx;

    bool Nodes = false;
    QStringList Painted; // "col,row Left,Top,Right,Bottom" per PaintCellFull

    platform::TPoint Current() const { return {Col(), Row()}; }

    bool HasNodes() override { return Nodes; }
    void GetVisualProperties(int col, int row, platform::TGridDrawState &state, bool print, bool select, bool remap,
                             platform::TBrush &brush, platform::TColor &colorTo, platform::TColor &mirrorColor,
                             platform::TColor &mirrorColorTo, platform::TFont &font, platform::TAlignment &hAlign,
                             grid::TVAlignment &vAlign, bool &wordWrap, grid::TCellGradientDirection &gradient) override
    {
        TBaseGrid::GetVisualProperties(col, row, state, print, select, remap, brush, colorTo, mirrorColor,
                                       mirrorColorTo, font, hAlign, vAlign, wordWrap, gradient);
        const platform::TPoint base = BaseCell(col, row);
        if (const grid::TCellProperties *props = CellData().CellPropertiesOrNull(base.X, base.Y))
            if (props->BrushColor() != platform::clNone)
                brush.Color = props->BrushColor();
    }
    void PaintCellFull(platform::TCanvas &canvas, int col, int row, platform::TRect rect,
                       platform::TGridDrawState state) override
    {
        Painted << QStringLiteral("%1,%2 %3,%4,%5,%6")
                       .arg(col)
                       .arg(row)
                       .arg(rect.Left)
                       .arg(rect.Top)
                       .arg(rect.Right)
                       .arg(rect.Bottom);
        TBaseGrid::PaintCellFull(canvas, col, row, rect, state);
    }
};

// The shared grid form with 12 rows.
class TBaseGridFixture : public testsupport::TGridForm<TProbeGrid> {
public:
    TBaseGridFixture() : TGridForm(12)
    {
        grid->SetGridLineWidth(1); // its own lines, which the form's setup turned off
        other = after;
        Show();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(grid, static_cast<Qt::Key>(key), modifiers);
    }
    void Wheel(int delta)
    {
        QWheelEvent wheel(QPointF(100, 100), QPointF(grid->viewport()->mapToGlobal(QPoint(100, 100))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
    }
    // One paint pass of the whole client, as the window system asks for it.
    QImage Grab()
    {
        grid->Painted.clear();
        return grid->viewport()->grab().toImage();
    }
    static platform::TColor Pixel(const QImage &image, int x, int y)
    {
        return platform::QColorToColor(QColor(image.pixel(x, y)));
    }

    QLineEdit *other = nullptr;
};

inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace gridtest
