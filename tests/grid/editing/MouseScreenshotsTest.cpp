// Pictures of the mouse feedback, saved under screenshots/ beside the test
// binary: the hover row with a hovered fixed cell, a column being sized
// (with its sizing hint written under the picture), the selection
// rectangle with its resize handle, a disjunct cell selection.

#include "NavigationFixture.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// The sketch every grid in these tests is built from, taken once from PlainSketch.
const std::vector<const char *> &Plain = PlainSketch();

QString Dir()
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // each test can call Dir before every save in any order.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // The result of mkpath is not checked; if the folder cannot be made, the save expectation that
    // follows fails instead.
    QDir().mkpath(dir);
    return dir;
}

// Integer midpoint of the rectangle: for example Left 10 and Right 75 give x 42.
QPoint Centre(const platform::TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The grid's picture; Sampled: the colour at a client point of it.
QImage Shot(grid::TExtStringGrid &g)
{
    // Pending events run first, so repaints queued by the last mouse move or setter are done
    // before grab renders the widget.
    QCoreApplication::processEvents();
    return g.grab().toImage();
}

} // namespace

TEST(MouseScreenshots, HoverRowAndHoveredFixedCell)
{
    TSketchGrid t(Plain);
    t.g->HoverRow = true;
    t.g->HoverRowColor = 0x80FFFF;
    t.g->SetHoverFixedCells(grid::hfAll);
    t.Start(1, 1);
    const QImage before = Shot(*t.g);
    // The pointer rests on cell (3,3), but the check below samples cell (2,3), another cell of the
    // same row, so a change there comes from the row highlight rather than from the cell under the
    // pointer.
    QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(3, 3)));
    const QImage hovered = Shot(*t.g);
    EXPECT_NE(before.pixel(Centre(t.g->CellRect(2, 3))), hovered.pixel(Centre(t.g->CellRect(2, 3))))
        << "the hover row is painted in its colour";
    EXPECT_TRUE(hovered.save(Dir() + QStringLiteral("/grid-hover-row.png")));
    // The pointer moves onto the header cell of column 2, three pixels below its centre.
    QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(2, 0)) + QPoint(0, 3));
    EXPECT_TRUE(Shot(*t.g).save(Dir() + QStringLiteral("/grid-hover-fixed-cell.png")));
}

TEST(MouseScreenshots, ColumnSizingLineWithItsHint)
{
    TSketchGrid t(Plain);
    // Column sizing has to be on, or a press at the header's right border is an ordinary press
    // rather than the start of a sizing.
    t.Options({platform::goColSizing});
    t.g->SetHintShowSizing(true);
    t.Start(1, 1);
    const platform::TRect r = t.g->CellRect(2, 0);
    // The press point is one pixel inside the right border of column 2's header cell, at mid
    // height.
    const QPoint edge(r.Right - 1, (r.Top + r.Bottom) / 2);
    QTest::mouseMove(t.g->viewport(), edge);
    QTest::mousePress(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    // The drag runs 25 pixels to the right, so the hint is expected to show the old width plus 25,
    // for example 89 for a width of 64; ColWidths(2) still reads the old width while the drag is
    // running.
    QTest::mouseMove(t.g->viewport(), edge + QPoint(25, 0));
    QImage shot = Shot(*t.g);
    const QString hint = t.g->ShownHint().Text;
    EXPECT_EQ(hint, QStringLiteral("cw=<b>%1</b>").arg(t.g->ColWidths(2) + 25));
    // The sheet is 24 pixels taller than the shot, so the hint text fits as a white strip under
    // the picture.
    QImage sheet(shot.width(), shot.height() + 24, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.drawImage(0, 0, shot);
    p.drawText(QRect(4, shot.height(), shot.width() - 8, 24), Qt::AlignVCenter, QStringLiteral("hint: ") + hint);
    // Painting ends before the save, so everything drawn is in the image that is written.
    p.end();
    EXPECT_TRUE(sheet.save(Dir() + QStringLiteral("/grid-column-sizing.png")));
    // The press begun above is released at the dragged position.
    QTest::mouseRelease(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(25, 0));
}

TEST(MouseScreenshots, SelectionRectangleAndDisjunctCells)
{
    {
        TSketchGrid t(Plain);
        t.Options({platform::goRangeSelect});
        t.g->SetSelectionRectangle(true);
        t.g->SetSelectionResizer(true);
        t.Start(1, 1);
        // A selection of several cells, so the picture shows the rectangle and its resize handle
        // around them.
        t.g->SetSelection(platform::TGridRect{1, 2, 3, 4});
        EXPECT_TRUE(Shot(*t.g).save(Dir() + QStringLiteral("/grid-selection-rectangle.png")));
    }
    TSketchGrid t(Plain);
    platform::TGridOptions o = t.g->Options();
    // Only editing is taken out; the grid's other current options stay as they were.
    o.Exclude(platform::goEditing);
    t.g->SetOptions(o);
    t.g->MouseActions().SetDisjunctCellSelect(true);
    t.Start(1, 1);
    const QImage before = Shot(*t.g);
    for (const QPoint &c : {QPoint(1, 1), QPoint(3, 2), QPoint(2, 4), QPoint(4, 5)}) {
        const QPoint p = Centre(t.g->CellRect(c.x(), c.y()));
        // With Control held, each click adds its cell to the picked cells instead of replacing
        // them.
        QTest::mouseClick(t.g->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
    }
    const QImage after = Shot(*t.g);
    // The same point, 20 pixels left of the centre of the picked cell (3,2), is read in both
    // pictures.
    EXPECT_NE(before.pixel(Centre(t.g->CellRect(3, 2)) + QPoint(-20, 0)),
              after.pixel(Centre(t.g->CellRect(3, 2)) + QPoint(-20, 0)))
        << "a picked cell is painted selected";
    EXPECT_TRUE(after.save(Dir() + QStringLiteral("/grid-disjunct-cells.png")));
}
