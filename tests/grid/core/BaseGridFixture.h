#pragma once
// A base grid on a form for the widget tests: 8 columns of 50 pixels and 12
// rows of 20, one fixed row and column, a 300 x 200 client without border
// or bars (the fixed row and 9 rows, the fixed column and 5 columns).
//
// TProbeGrid paints cell properties' background colours (the base grid
// leaves visual properties to its descendants), answers HasNodes as told,
// and logs every PaintCellFull with its cell and rectangle.

#include "grid/core/BaseGrid.h"

#include "platform/controls/Forms.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace platform {
inline void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint &p, std::ostream *os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TGridRect &r, std::ostream *os)
{
    *os << "[" << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom << "]";
}
} // namespace platform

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

class TBaseGridFixture {
public:
    TBaseGridFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(50, 50, 420, 300);
        grid = new TProbeGrid(form.get());
        grid->SetBorderStyle(platform::bsNone);
        grid->SetScrollBars(platform::ssNone);
        grid->SetDefaultColWidth(50);
        grid->SetDefaultRowHeight(20);
        grid->SetColCount(8);
        grid->SetRowCount(12);
        grid->setGeometry(0, 0, 300, 200);
        other = new QLineEdit(form.get());
        other->setGeometry(0, 250, 100, 20);
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
        grid->setFocus();
        QCoreApplication::processEvents();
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

    std::unique_ptr<platform::TForm> form;
    TProbeGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace gridtest
