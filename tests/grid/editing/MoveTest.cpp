// Column and row moves with EnhRowColMove, driven by real mouse events on
// the header: the floating header button and the arrows that follow the
// mouse, the cursor, the vetoes, the drop that moves once and never sorts;
// the arrows' colour and shapes, with screenshots of a move and of the four
// arrows.

#include "NavigationFixture.h"

#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/satellite/HeaderDragButton.h"

#include "platform/controls/Cursors.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace gridtest;
using grid::TExtStringGrid;

namespace {

QPoint Centre(TExtStringGrid *g, int col, int row)
{
    const platform::TRect r = g->CellRect(col, row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void Press(TExtStringGrid *g, QPoint p)
{
    QTest::mouseMove(g->viewport(), p);
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// Sends a move with the left button reported as held (buttons LeftButton, button NoButton), as a
// drag move carries it. It goes straight to the viewport through sendEvent, with the global
// position mapped from the viewport point.
void MoveHeld(TExtStringGrid *g, QPoint p)
{
    QWidget *v = g->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(p), v->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &move);
}

// Releases the left button at p and then handles pending events, so that anything posted during
// the release is done before the caller checks the grid.
void Release(TExtStringGrid *g, QPoint p)
{
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

// Reads one row in displayed order: each displayed index c is mapped through RealColIndex before
// reading. After column 1 is dropped on column 3, the string reads "c0r0 c2r0 c3r0 c1r0 c4r0".
// Only ColCount columns are read, so a hidden column is left out.
QString Row(TExtStringGrid *g, int row)
{
    QStringList cells;
    for (int c = 0; c < g->ColCount(); ++c)
        cells << g->Cells(g->RealColIndex(c), row);
    return cells.join(u' ');
}

// Reads a whole column down every row, taken at the real index of displayed column col.
QString Column(TExtStringGrid *g, int col)
{
    QStringList cells;
    for (int r = 0; r < g->RowCount(); ++r)
        cells << g->Cells(g->RealColIndex(col), r);
    return cells.join(u' ');
}

// Grid with column and row moving and the enhanced move mode turned on. Widths of 50 + c give each
// column a width of its own (column 1 is 51), so a test can see widths travel with a move. Sorting
// is shown so a drop can be checked not to fire a sort click. The floating picture of the cells
// stays off unless a test turns it on.
struct TMover : TSketchGrid {
    TMover() : TSketchGrid(PlainSketch())
    {
        Options({platform::goColMoving, platform::goRowMoving});
        g->SetEnhRowColMove(true);
        g->DragDropSettings().SetShowCells(false);
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColWidths(c, 50 + c);
        g->SortSettings().SetShow(true);
    }
};

// The grid's picture with the floating windows drawn where they float.
QImage WithOverlays(TExtStringGrid *g)
{
    QImage image = g->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A 20-pixel margin on each side keeps overlays that hang past the viewport's edge on the
    // canvas.
    QImage canvas(image.width() + 40, image.height() + 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.drawImage(20, 20, image);
    // Global position of canvas pixel (0,0): the viewport's global origin less the margin. A
    // window whose global bounds start at b is then drawn at b - origin.
    const QPoint origin = g->viewport()->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20);
    // The move button and the four arrows are the windows that can float; each hidden one is
    // skipped.
    std::vector<QWidget *> windows{g->MoveButton()};
    for (grid::TArrowDirection d : {grid::arrUp, grid::arrDown, grid::arrLeft, grid::arrRight})
        windows.push_back(g->MoveArrow(d));
    for (QWidget *w : windows) {
        if (!w->isVisible())
            continue;
        const auto *overlay = static_cast<platform::TOverlayWindow *>(w);
        const platform::TRect b = overlay->BoundsRect();
        p.save();
        p.translate(b.Left - origin.x(), b.Top - origin.y());
        // Clipping to a non-empty shape draws only the window's outline, such as an arrow's tip.
        // With an empty shape the whole grab is drawn.
        if (!overlay->Shape().isEmpty())
            p.setClipRegion(overlay->Shape());
        p.drawPixmap(0, 0, w->grab());
        p.restore();
    }
    return canvas;
}

} // namespace

TEST(EnhancedMove, AColumnFollowsTheMouseWithItsButtonAndArrowsAndDropsOnce)
{
    TMover t;
    int sorts = 0;
    t.g->OnClickSort = [&](platform::TObject *, int) { ++sorts; };
    int blocks = 0;
    t.g->OnStartBlockFocus = [&](platform::TObject *) { ++blocks; };
    t.g->OnEndBlockFocus = [&](platform::TObject *) { --blocks; };
    const QString rowsBefore = Row(t.g, 2);
    // Press on header row 0 of column 1 and drag across column 2 to column 3. The last two moves
    // reach column 3 at two different points.
    Press(t.g, Centre(t.g, 1, 0));
    MoveHeld(t.g, Centre(t.g, 2, 0));
    MoveHeld(t.g, Centre(t.g, 3, 0) + QPoint(0, 1));
    MoveHeld(t.g, Centre(t.g, 3, 0));
    grid::THeaderDragButton *button = t.g->MoveButton();
    EXPECT_TRUE(button->isVisible());
    // The button carries the pressed header's text and the pressed column's width, 50 + 1.
    EXPECT_EQ(button->Caption(), QStringLiteral("c1r0"));
    EXPECT_EQ(button->width(), 51);
    EXPECT_TRUE(t.g->MoveArrow(grid::arrUp)->isVisible());
    EXPECT_TRUE(t.g->MoveArrow(grid::arrDown)->isVisible());
    // Moving right: the arrows stand at the right border of the target.
    const QPoint target = t.g->viewport()->mapToGlobal(QPoint(t.g->CellRect(3, 0).Left, 0));
    // The down arrow's left is the target cell's global left plus column 3's width, less 5.
    EXPECT_EQ(t.g->MoveArrow(grid::arrDown)->BoundsRect().Left, target.x() + t.g->ColWidths(3) - 5);
    EXPECT_EQ(platform::ScreenCursor(), platform::crDrag);
    // blocks rises on a start of block focus and falls on an end, so 1 means a block focus is open
    // during the drag.
    EXPECT_EQ(blocks, 1);
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(WithOverlays(t.g).save(QStringLiteral("screenshots/column_move.png")));
    Release(t.g, Centre(t.g, 3, 0));
    // Column 1 lands after column 3; the displayed columns 2 and 3 each shift left by one.
    EXPECT_EQ(Row(t.g, 0), QStringLiteral("c0r0 c2r0 c3r0 c1r0 c4r0"));
    EXPECT_EQ(Row(t.g, 2), QStringLiteral("c0r2 c2r2 c3r2 c1r2 c4r2"));
    // The widths went with the columns.
    EXPECT_EQ(t.g->ColWidths(1), 52);
    // Displayed column 1 now holds the former column 2, so its width is 52. Displayed 2 holds 53,
    // and displayed 3 holds the moved column's 51.
    EXPECT_EQ(t.g->ColWidths(2), 53);
    EXPECT_EQ(t.g->ColWidths(3), 51);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(t.g->MoveArrow(grid::arrUp)->isVisible());
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(sorts, 0);
    EXPECT_EQ(t.g->GridState(), platform::gsNormal);
    Q_UNUSED(rowsBefore)
    t.g->OnClickSort = nullptr;
    // The handlers capture sorts and blocks by reference. They are cleared because t was built
    // first and outlives those locals.
    t.g->OnStartBlockFocus = nullptr;
    t.g->OnEndBlockFocus = nullptr;
}

TEST(EnhancedMove, ThePictureOfTheMovedCellsHangsByTheLayoutDirection)
{
    for (const bool rightToLeft : {false, true}) {
        TMover t;
        t.g->DragDropSettings().SetShowCells(true);
        // Each pass builds a fresh grid, once left-to-right and once right-to-left.
        t.g->ChangeGridOrientation(rightToLeft);
        const QPoint press = Centre(t.g, 2, 0);
        const platform::TRect header = t.g->CellRect(2, 0);
        Press(t.g, press);
        const QPoint held = Centre(t.g, 3, 0);
        MoveHeld(t.g, held);
        platform::TOverlayWindow *form = t.g->MoveForm();
        ASSERT_NE(form, nullptr) << rightToLeft;
        ASSERT_TRUE(form->isVisible()) << rightToLeft;
        // The press's offset inside its header cell is kept.
        const QPoint p = t.g->viewport()->mapToGlobal(held - QPoint(press.x() - header.Left, press.y() - header.Top));
        // p is where the header cell's top-left stands when the press offset inside the cell is
        // kept. A press at x 80 in a cell starting at 55 has offset 25, so a hold at 130 gives
        // 105. In right-to-left the expected left is p.x plus column 0's width less the form's
        // width.
        const int left = rightToLeft ? p.x() + t.g->ColWidths(0) - form->width() : p.x();
        EXPECT_EQ(form->BoundsRect().Left, left) << rightToLeft;
        EXPECT_EQ(form->BoundsRect().Top, p.y()) << rightToLeft;
        Release(t.g, held);
        // After the drop MoveForm returns null, so the picture is not kept between drags.
        EXPECT_EQ(t.g->MoveForm(), nullptr) << rightToLeft;
    }
}

TEST(EnhancedMove, ReleasesThatMoveNothing)
{
    // refusePlace answers OnColumnMoving and endMove answers OnColumnMove. releaseCol is where the
    // last move and the release happen, and cursor is the one expected just before release.
    struct TCase {
        const char *name;
        bool refusePlace;
        bool endMove;
        int releaseCol;
        platform::TCursor cursor;
    } cases[] = {
        {"back on its own column", false, false, 1, platform::crDrag},
        {"OnColumnMoving refuses the place", true, false, 3, platform::crNoDrop},
        {"OnColumnMove ends the move", false, true, 3, platform::crDefault},
    };
    for (const TCase &c : cases) {
        TMover t;
        int sorts = 0;
        t.g->OnClickSort = [&](platform::TObject *, int) { ++sorts; };
        // c is captured by reference and stays valid for the whole pass.
        t.g->OnColumnMoving = [&](platform::TObject *, int, bool &allow) { allow = !c.refusePlace; };
        int asked = 0;
        t.g->OnColumnMove = [&](platform::TObject *, int index, bool &allow) {
            ++asked;
            // OnColumnMove is asked about the pressed column, 1.
            EXPECT_EQ(index, 1) << c.name;
            allow = !c.endMove;
        };
        const QString before = Row(t.g, 0) + Row(t.g, 3);
        Press(t.g, Centre(t.g, 1, 0));
        MoveHeld(t.g, Centre(t.g, 3, 0));
        MoveHeld(t.g, Centre(t.g, c.releaseCol, 0));
        // OnColumnMove is asked during the drag, before any release.
        EXPECT_GE(asked, 1) << c.name;
        EXPECT_EQ(platform::ScreenCursor(), c.cursor) << c.name;
        Release(t.g, Centre(t.g, c.releaseCol, 0));
        // Rows 0 and 3 are concatenated so one compare covers a header row and a body row.
        EXPECT_EQ(Row(t.g, 0) + Row(t.g, 3), before) << c.name;
        EXPECT_EQ(sorts, 0) << c.name;
        EXPECT_FALSE(t.g->MoveButton()->isVisible()) << c.name;
        EXPECT_EQ(platform::ScreenCursor(), platform::crDefault) << c.name;
        t.g->OnClickSort = nullptr;
        t.g->OnColumnMoving = nullptr;
        t.g->OnColumnMove = nullptr;
    }
}

TEST(EnhancedMove, ARowMovesWithItsSideArrows)
{
    TMover t;
    std::vector<std::pair<int, int>> moved;
    t.g->OnRowMoved = [&](platform::TObject *, int from, int to) { moved.push_back({from, to}); };
    // Press on fixed column 0 at row 2 and drag through row 3 to row 4.
    Press(t.g, Centre(t.g, 0, 2));
    MoveHeld(t.g, Centre(t.g, 0, 3));
    MoveHeld(t.g, Centre(t.g, 0, 4));
    EXPECT_TRUE(t.g->MoveArrow(grid::arrLeft)->isVisible());
    EXPECT_TRUE(t.g->MoveArrow(grid::arrRight)->isVisible());
    // The expected left arrow is placed from row 3's cell: its left edge less 10, and its top plus
    // row 3's height less 5.
    const QPoint cell = t.g->viewport()->mapToGlobal(QPoint(0, t.g->CellRect(0, 3).Top));
    EXPECT_EQ(t.g->MoveArrow(grid::arrLeft)->BoundsRect().Left, cell.x() - 10);
    EXPECT_EQ(t.g->MoveArrow(grid::arrLeft)->BoundsRect().Top, cell.y() + t.g->RowHeights(3) - 5);
    Release(t.g, Centre(t.g, 0, 4));
    // Row 2 now follows row 4, and rows 3 and 4 move up by one.
    EXPECT_EQ(Column(t.g, 1), QStringLiteral("c1r0 c1r1 c1r3 c1r4 c1r2 c1r5"));
    // OnRowMoved fires exactly once, reporting from 2 to 4.
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_FALSE(t.g->MoveArrow(grid::arrLeft)->isVisible());
    t.g->OnRowMoved = nullptr;
}

TEST(EnhancedMove, AHiddenColumnStaysWithItsNeighbours)
{
    TMover t;
    t.g->HideColumn(2);
    // Displayed: c0 c1 c3 c4; column c1 (displayed 1) goes to displayed 3.
    Press(t.g, Centre(t.g, 1, 0));
    // Hidden columns are skipped in displayed indices, so this drag crosses only c3 to reach c4.
    MoveHeld(t.g, Centre(t.g, 2, 0));
    MoveHeld(t.g, Centre(t.g, 3, 0));
    Release(t.g, Centre(t.g, 3, 0));
    // Row reads only the four displayed columns.
    EXPECT_EQ(Row(t.g, 1), QStringLiteral("c0r1 c3r1 c4r1 c1r1"));
    // Unhiding restores five columns and c2's cells. Its place among the others is not checked.
    t.g->UnHideColumnsAll();
    EXPECT_EQ(t.g->ColCount(), 5);
    EXPECT_TRUE(Row(t.g, 1).contains(QStringLiteral("c2r1")));
}

TEST(EnhancedMove, ASynchronisedGridMovesOnceWithoutEcho)
{
    TMover a;
    TMover b;
    // Each grid forwards column moves to the other. The counts below show each grid moves once,
    // with no move bounced back.
    a.g->SyncGrid().SetGrid(b.g);
    a.g->SyncGrid().SetMoveColumn(true);
    b.g->SyncGrid().SetGrid(a.g);
    b.g->SyncGrid().SetMoveColumn(true);
    int movesA = 0;
    int movesB = 0;
    a.g->OnColumnMoved = [&](platform::TObject *, int, int) { ++movesA; };
    b.g->OnColumnMoved = [&](platform::TObject *, int, int) { ++movesB; };
    // Column 4 is dragged left onto displayed 2 and is inserted before the former column 2.
    Press(a.g, Centre(a.g, 4, 0));
    MoveHeld(a.g, Centre(a.g, 3, 0));
    MoveHeld(a.g, Centre(a.g, 2, 0));
    Release(a.g, Centre(a.g, 2, 0));
    EXPECT_EQ(Row(a.g, 0), QStringLiteral("c0r0 c1r0 c4r0 c2r0 c3r0"));
    EXPECT_EQ(Row(b.g, 0), Row(a.g, 0));
    EXPECT_EQ(movesA, 1);
    EXPECT_EQ(movesB, 1);
    a.g->OnColumnMoved = nullptr;
    b.g->OnColumnMoved = nullptr;
    // The links are removed so that neither grid keeps a pointer to the other while they are
    // destroyed.
    a.g->SyncGrid().SetGrid(nullptr);
    b.g->SyncGrid().SetGrid(nullptr);
}

TEST(EnhancedMove, CancelledByALostGrabHidesTheFeedback)
{
    TMover t;
    Press(t.g, Centre(t.g, 1, 0));
    MoveHeld(t.g, Centre(t.g, 2, 0));
    MoveHeld(t.g, Centre(t.g, 3, 0));
    ASSERT_TRUE(t.g->MoveButton()->isVisible());
    // CancelMouseMode ends the drag as a lost grab would. Button, arrows and cursor are reset
    // without any release.
    t.g->CancelMouseMode();
    EXPECT_FALSE(t.g->MoveButton()->isVisible());
    EXPECT_FALSE(t.g->MoveArrow(grid::arrDown)->isVisible());
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
    // The later release finds no drag, so row 0 keeps its original order.
    Release(t.g, Centre(t.g, 3, 0));
    EXPECT_EQ(Row(t.g, 0), QStringLiteral("c0r0 c1r0 c2r0 c3r0 c4r0"));
}

TEST(MoveArrows, ColourRepaintsAllFourAndTheShapesArePictured)
{
    TSketchGrid t(PlainSketch());
    std::vector<grid::TArrowWindow *> arrows;
    for (grid::TArrowDirection d : {grid::arrUp, grid::arrDown, grid::arrLeft, grid::arrRight})
        arrows.push_back(t.g->MoveArrow(d));
    for (grid::TArrowWindow *a : arrows)
        EXPECT_EQ(a->Color(), platform::TColor(0x00FF00));
    t.g->SetArrowColor(platform::clRed);
    // Four square slots of 14 × 4 pixels, one per arrow, hold each arrow's picture scaled four
    // times.
    QImage sheet(4 * 14 * 4, 14 * 4, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (size_t i = 0; i < arrows.size(); ++i) {
        grid::TArrowWindow *a = arrows[i];
        EXPECT_EQ(a->Color(), platform::clRed);
        a->ShowAtPoint(100 + int(i) * 20, 100);
        const QImage picture = a->grab().toImage();
        // The tip's inside is painted in the new colour.
        const platform::TPoint size = grid::ArrowSize(a->Dir());
        // The centre of the arrow's size is inside its shape and painted in the new colour. The
        // corner at (0,0) lies outside the shape.
        EXPECT_EQ(picture.pixelColor(size.X / 2, size.Y / 2), QColor(Qt::red)) << i;
        EXPECT_TRUE(a->Shape().contains(QPoint(size.X / 2, size.Y / 2))) << i;
        EXPECT_FALSE(a->Shape().contains(QPoint(0, 0))) << i;
        p.save();
        // Slot i starts at i × 56 + 4, so i = 2 gives x 116. The scale follows the translate, so
        // the clip region and the image scale together.
        p.translate(int(i) * 14 * 4 + 4, 4);
        p.scale(4, 4);
        p.setClipRegion(a->Shape());
        p.drawImage(0, 0, picture);
        p.restore();
        a->hide();
    }
    // The painter is ended before the sheet is saved.
    p.end();
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(sheet.save(QStringLiteral("screenshots/move_arrows.png")));
}

TEST(MoveArrows, AChildOverlayStandsInWhereWindowsCannotBePlaced)
{
    TSketchGrid t(PlainSketch());
    grid::TArrowWindow *a = t.g->MoveArrow(grid::arrLeft);
    a->SetChildOverlay(true);
    const QPoint at = t.g->viewport()->mapToGlobal(QPoint(30, 40));
    a->ShowAtPoint(at.x(), at.y());
    // As a child overlay the arrow is a child of the grid's top-level window, not a window of its
    // own. It still takes global coordinates for its bounds and never takes focus.
    EXPECT_FALSE(a->isWindow());
    EXPECT_EQ(a->parentWidget(), t.g->window());
    EXPECT_EQ(a->BoundsRect().Left, at.x());
    EXPECT_EQ(a->BoundsRect().Top, at.y());
    EXPECT_EQ(a->focusPolicy(), Qt::NoFocus);
}

TEST(HeaderDragButton, PlainCaptionCentredAndCutMarkupDrawn)
{
    TSketchGrid t(PlainSketch());
    grid::THeaderDragButton *b = t.g->MoveButton();
    // A width of 60 puts the button's centre at x 30.
    b->resize(60, 20);
    struct TCase {
        QString caption;
    } cases[] = {{QStringLiteral("ab")}, {QStringLiteral("a much too long caption for the button")},
                 {QStringLiteral("<b>bold</b>")}};
    std::vector<QImage> pictures;
    for (const TCase &c : cases) {
        b->SetCaption(c.caption);
        pictures.push_back(b->grab().toImage());
    }
    // Ink of a short caption sits in the middle: as much left of the
    // centre as right of it, give or take a pixel.
    auto inkSpan = [](const QImage &img) {
        // Pixels darker than gray 100 are scanned, skipping a 2-pixel border. No ink leaves left
        // at the width and right at -1, so right < left means nothing was drawn.
        int left = img.width();
        int right = -1;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < img.width() - 2; ++x)
                if (qGray(img.pixel(x, y)) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    const auto [l0, r0] = inkSpan(pictures[0]);
    ASSERT_GE(r0, l0);
    // The midpoint of the ink lies within 2 pixels of the centre at 30.
    EXPECT_LE(std::abs((l0 + r0) / 2 - 30), 2);
    // A long caption fills the width and stays inside it.
    const auto [l1, r1] = inkSpan(pictures[1]);
    // A long caption's ink reaches past x 50 and starts by x 6, across the 60-pixel width.
    EXPECT_LE(l1, 6);
    EXPECT_GE(r1, 50);
    // Markup draws its text, without the tags.
    const auto [l2, r2] = inkSpan(pictures[2]);
    EXPECT_GE(r2, l2);
    // A caption with escaped tags paints differently from the markup caption. This shows the
    // markup's tags were taken as formatting.
    b->SetCaption(QStringLiteral("&lt;b&gt;bold"));
    EXPECT_NE(b->grab().toImage(), pictures[2]);
}
