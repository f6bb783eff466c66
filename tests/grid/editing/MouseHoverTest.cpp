// The mouse over cells that draw hover feedback (in-cell and expand
// buttons, the list-view look's header), presses on the partly shown cells
// at the view's edges, and the moves a press makes going through the
// selection rule. Real mouse events through QTest at cell positions.

#include "NavigationFixture.h"

#include "tests/grid/editing/EditFixture.h"

#include "grid/markup/draw/ThemeBinding.h"

#include <QPainter>
#include <QStyleFactory>

#include <memory>

#include <gtest/gtest.h>

using namespace gridtest;
using platform::TPoint;
using platform::TRect;

namespace {

// Integer midpoint of a rectangle whose Right and Bottom lie one past its last pixel, as Part
// treats them: Left 10, Right 21 gives x 15.
QPoint Mid(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The events queued by the move are processed before returning, so hover state and the repaints it
// asks for are done by the time the test reads them.
void MoveTo(grid::TExtStringGrid &g, QPoint p)
{
    QTest::mouseMove(g.viewport(), p);
    QCoreApplication::processEvents();
}

// A Leave event is sent straight to the viewport, as when the pointer leaves the grid, and its
// repaints are processed before the caller checks the hover state.
void Leave(grid::TExtStringGrid &g)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(g.viewport(), &leave);
    QCoreApplication::processEvents();
}

// Pending events are processed first, so repaints queued by the last mouse event are in the
// grabbed image.
QImage Shot(grid::TExtStringGrid &g)
{
    QCoreApplication::processEvents();
    return g.viewport()->grab().toImage();
}

// Crops the image to one cell or button. Right and Bottom are exclusive, so Left 10 and Right 60
// copy 50 columns of pixels.
QImage Part(const QImage &image, const TRect &r)
{
    return image.copy(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

// The region painted while it watches.
struct TPaintSpy : QObject {
    // The spy filters events for the widget it is given. Nothing is recorded before it is built.
    explicit TPaintSpy(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only paint events are counted. Their regions are joined, so the result covers everything
        // repainted since the spy was built.
        if (e->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(e)->region();
        // Returning false passes the event on, so the widget still paints normally.
        return false;
    }
    QRegion Region;
};

// Rows enough to scroll, in a grid whose last row in view is cut off.
std::vector<const char *> TallSketch(int rows)
{
    // One first line and then rows - 1 identical lines, so the sketch has exactly `rows` lines.
    std::vector<const char *> sketch{"# # # # #"};
    for (int r = 1; r < rows; ++r)
        sketch.push_back("# . . . .");
    return sketch;
}

// A row height that leaves the row after the last whole one partly in
// view, with at least 6 pixels of it shown.
void CutTheLastRow(grid::TExtStringGrid &g)
{
    // The first height from 18 to 39 that leaves at least 6 pixels of a partly shown row is used.
    // With a 200-pixel viewport, 18 leaves 182 % 18 = 2 pixels, but 19 leaves 181 % 19 = 10, so
    // rows become 19 high.
    const int height = g.viewport()->height();
    for (int h = 18; h < 40; ++h) {
        if ((height - h) % h >= 6) { // the fixed row is h high as well
            g.SetDefaultRowHeight(h);
            QCoreApplication::processEvents();
            return;
        }
    }
    // The test is marked failed but goes on with whatever row height it had.
    ADD_FAILURE() << "no row height cuts the last row";
}

} // namespace

TEST(MouseMove, AnInCellButtonUnderTheMouseIsDrawnHot)
{
    TSketchGrid t(PlainSketch());
    // Columns 2 and 3 and row 3 are widened so the 50 x 16 button and the expand button each fit
    // wholly in their cells.
    t.g->SetColWidths(2, 70);
    t.g->SetColWidths(3, 70);
    t.g->SetRowHeights(3, 40);
    // Flat faces are drawn by the grid itself; buttons of cells that may be
    // edited are enabled.
    t.g->ControlLook().SetFlatButton(true);
    t.Options({platform::goEditing});
    t.g->AddButton(2, 2, 50, 16, QStringLiteral("Go"), grid::haCenter, grid::vaCenter);
    t.g->AddExpand(3, 3, 60);
    t.Start(1, 1);
    // The mouse starts over a plain cell away from both buttons, so `before` shows neither of them
    // hot.
    MoveTo(*t.g, Mid(t.g->CellRect(1, 4)));
    const TRect button = t.g->GetCellButtonRect(2, 2);
    const TRect expand = t.g->GetExpandRect(3, 3);
    // Both rectangles must exist, or the points taken from them below would test nothing.
    ASSERT_FALSE(button.IsEmpty());
    ASSERT_FALSE(expand.IsEmpty());
    const QImage before = Shot(*t.g);

    struct TCase {
        const char *name;
        QPoint at;
        TPoint hot;
    };
    // The cases run in order over one grid. Right - 1 is inside the button and Right is outside,
    // so the hot area ends at the exclusive right edge. BackOnTheButton checks that hot tracking
    // starts again after the expand button. A fixed cell never reports a button.
    const TCase cases[]{
        {"OnTheButton", Mid(button), TPoint(2, 2)},
        {"OnItsLastColumnOfPixels", QPoint(button.Right - 1, Mid(button).y()), TPoint(2, 2)},
        {"JustRightOfIt", QPoint(button.Right, Mid(button).y()), TPoint(-1, -1)},
        {"InTheCellBesideIt", QPoint(t.g->CellRect(2, 2).Left + 1, Mid(button).y()), TPoint(-1, -1)},
        {"OnTheExpandButton", Mid(expand), TPoint(3, 3)},
        {"BelowTheExpandButton", QPoint(Mid(expand).x(), expand.Bottom + 2), TPoint(-1, -1)},
        {"BackOnTheButton", Mid(button), TPoint(2, 2)},
        {"APlainCell", Mid(t.g->CellRect(4, 4)), TPoint(-1, -1)},
        {"AFixedCell", Mid(t.g->CellRect(2, 0)), TPoint(-1, -1)},
    };
    for (const TCase &c : cases) {
        MoveTo(*t.g, c.at);
        EXPECT_EQ(t.g->HoverButton(), c.hot) << c.name;
    }

    // The pixel checks compare crops against `before`. Only the hovered control may differ, and it
    // must return to its plain look once the mouse moves off.
    MoveTo(*t.g, Mid(button));
    const QImage hot = Shot(*t.g);
    EXPECT_NE(Part(hot, button), Part(before, button)) << "the hovered button is drawn hot";
    EXPECT_EQ(Part(hot, expand), Part(before, expand)) << "the other button stays as it was";
    EXPECT_TRUE(hot.save(ScreenshotDir() + QStringLiteral("/grid-hot-button.png")));
    MoveTo(*t.g, Mid(t.g->CellRect(1, 4)));
    EXPECT_EQ(Part(Shot(*t.g), button), Part(before, button)) << "moving off draws it normal again";

    MoveTo(*t.g, Mid(expand));
    EXPECT_NE(Part(Shot(*t.g), expand), Part(before, expand)) << "the expand button is drawn hot too";
    // Leaving the viewport clears the hover state and redraws the expand button as it was before.
    Leave(*t.g);
    EXPECT_EQ(t.g->HoverButton(), TPoint(-1, -1)) << "leaving the grid";
    EXPECT_EQ(Part(Shot(*t.g), expand), Part(before, expand));
}

TEST(MouseMove, TheListViewHeaderCellUnderTheMouseIsHot)
{
    // Each look gets a fresh grid. Only the list-view look reports a hot fixed cell. The classic
    // look must report (-1, -1) at every point.
    for (grid::TGridLook look : {grid::glListView, grid::glClassic}) {
        TSketchGrid t(PlainSketch());
        t.g->SetLook(look);
        t.Start(1, 1);
        const bool listView = look == grid::glListView;
        struct TCase {
            const char *name;
            QPoint at;
            TPoint hot;
        };
        // A normal cell is reported as hot in the list-view look too. HotFixedCell follows any
        // cell under the mouse, not only fixed ones.
        const TCase cases[]{
            {"AColumnHeader", Mid(t.g->CellRect(2, 0)), TPoint(2, 0)},
            {"TheNextHeader", Mid(t.g->CellRect(3, 0)), TPoint(3, 0)},
            {"ARowHeader", Mid(t.g->CellRect(0, 2)), TPoint(0, 2)},
            // Normal cells are followed as well; only fixed ones are drawn.
            {"ANormalCell", Mid(t.g->CellRect(3, 3)), TPoint(3, 3)},
        };
        for (const TCase &c : cases) {
            MoveTo(*t.g, c.at);
            EXPECT_EQ(t.g->HotFixedCell(), listView ? c.hot : TPoint(-1, -1)) << c.name << " look " << look;
        }
        // The mouse is put over a header first, so the Leave that follows has hot state to clear.
        MoveTo(*t.g, Mid(t.g->CellRect(2, 0)));
        Leave(*t.g);
        EXPECT_EQ(t.g->HotFixedCell(), TPoint(-1, -1)) << "leaving the grid, look " << look;
    }
}

TEST(MousePress, EdgeCellsTable)
{
    struct TCase {
        const char *name;
        std::function<void(grid::TExtStringGrid &)> setup;
        // Pressed (and, when Drag, dragged up over the rows in view before
        // the release); then what is read.
        bool partialColumn;
        bool drag;
        std::function<QString(grid::TExtStringGrid &, int topRow, int leftCol, int edge)> result;
        const char *expected;
    };
    // Gives the setup lambdas short access to the grid's mouse settings.
    auto mouse = [](grid::TExtStringGrid &g) -> grid::TMouseActions & { return g.MouseActions(); };
    // Reports whether the current row is the partly shown edge row, and whether TopRow moved from
    // its value before the press. With top 1 and edge 11, landing on row 11 after a scroll gives
    // "row edge scrolled".
    auto scrolledRows = [](grid::TExtStringGrid &g, int topRow, int, int edge) {
        return QStringLiteral("row %1 %2").arg(g.Row() == edge ? QStringLiteral("edge") : QString::number(g.Row()))
            .arg(g.TopRow() == topRow ? QStringLiteral("unscrolled") : QStringLiteral("scrolled"));
    };
    // A one-row selection is named by whether it is the edge row. A taller range is named by
    // whether its bottom is the edge row, which is what a drag upward that kept extending from the
    // edge leaves.
    auto rangeAfterDrag = [](grid::TExtStringGrid &g, int, int, int edge) {
        const platform::TGridRect s = g.Selection();
        if (s.Top == s.Bottom)
            return s.Top == edge ? QStringLiteral("the edge cell") : QStringLiteral("another cell");
        return s.Bottom == edge ? QStringLiteral("a range to the edge") : QStringLiteral("another range");
    };
    // The returned setup adds one option to the grid's current options instead of replacing them,
    // so two options can be set one after another.
    const auto with = [](platform::TGridOption option) {
        return [option](grid::TExtStringGrid &g) {
            platform::TGridOptions o = g.Options();
            o.Include(option);
            g.SetOptions(o);
        };
    };
    // Only checks whether LeftCol kept its value from before the press.
    auto columns = [](grid::TExtStringGrid &g, int, int leftCol, int) {
        return g.LeftCol() == leftCol ? QStringLiteral("columns kept") : QStringLiteral("columns scrolled");
    };
    const std::vector<TCase> cases{
        {"PartialRowScrollsIntoView", nullptr, false, false, scrolledRows, "row edge scrolled"},
        {"NoScrollOnPartialRowKeepsTheRows",
         [mouse](grid::TExtStringGrid &g) { mouse(g).SetNoScrollOnPartialRow(true); }, false, false, scrolledRows,
         "row edge unscrolled"},
        {"NoScrollOnPartialRowEndsThePress",
         [mouse, with](grid::TExtStringGrid &g) {
             mouse(g).SetNoScrollOnPartialRow(true);
             with(platform::goRangeSelect)(g);
         },
         false, true, rangeAfterDrag, "the edge cell"},
        {"ADragFromTheEdgeSelectsOn", with(platform::goRangeSelect),
         false, true, rangeAfterDrag, "a range to the edge"},
        {"NoAutoRangeScrollEndsTheDrag",
         [mouse, with](grid::TExtStringGrid &g) {
             mouse(g).SetNoAutoRangeScroll(true);
             with(platform::goRangeSelect)(g);
         },
         false, true, rangeAfterDrag, "the edge cell"},
        {"RowSelectScrollsToAPartialColumn", with(platform::goRowSelect),
         true, false, columns, "columns scrolled"},
        {"KeepHorizScrollKeepsTheColumnsOfARowSelect",
         [with](grid::TExtStringGrid &g) {
             with(platform::goRowSelect)(g);
             g.Navigation().SetKeepHorizScroll(true);
         },
         true, false, columns, "columns kept"},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(TallSketch(40));
        grid::TExtStringGrid &g = *t.g;
        // Each column past the first is a third of the viewport wide, so the columns overflow it
        // and the one after the last whole column is cut off. The assertion below checks this.
        for (int col = 1; col < g.ColCount(); ++col)
            g.SetColWidths(col, g.viewport()->width() / 3);
        // The row height is chosen before setup and Start, so the edge values read after Start
        // match the final layout.
        CutTheLastRow(g);
        if (c.setup)
            c.setup(g);
        t.Start(1, 1);
        const int topRow = g.TopRow();
        const int leftCol = g.LeftCol();
        // The first row and column past the wholly visible ones are the cut-off ones. With TopRow
        // 1 and 9 whole rows in view, the edge row is 10.
        const int edgeRow = topRow + g.VisibleRowCount();
        const int edgeCol = leftCol + g.VisibleColCount();
        // A column case presses row 2 of the edge column. A row case presses column 1 of the edge
        // row.
        const TRect r = c.partialColumn ? g.CellRect(edgeCol, 2) : g.CellRect(1, edgeRow);
        ASSERT_FALSE(r.IsEmpty()) << c.name;
        // The chosen cell must reach past the viewport's right or bottom, or the case would not be
        // pressing a partly shown cell.
        ASSERT_GT(c.partialColumn ? r.Right : r.Bottom,
                  c.partialColumn ? g.viewport()->width() : g.viewport()->height())
            << c.name << ": the edge cell is cut off";
        // Pressed 3 pixels into the cell's top-left corner. CutTheLastRow leaves at least 6 pixels
        // of the row in view, so this point lies on screen.
        const QPoint at(r.Left + 3, r.Top + 3);
        QTest::mouseMove(g.viewport(), at);
        // The press has no release yet, so the drag cases can move with the button still held.
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QPoint end = at;
        if (c.drag) {
            // Up over the rows in view, the button held.
            end = Mid(g.CellRect(1, g.TopRow() + 1));
            // The move is built by hand so it carries Qt::LeftButton as held in its buttons state.
            QMouseEvent move(QEvent::MouseMove, QPointF(end), g.viewport()->mapToGlobal(QPointF(end)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(g.viewport(), &move);
            QCoreApplication::processEvents();
        }
        // The result is read while the button is still down, so it shows what the press and the
        // drag did, before the release can change anything.
        const QString seen = c.result(g, topRow, leftCol, c.partialColumn ? edgeCol : edgeRow);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, end);
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.toStdString(), c.expected) << c.name;
    }
}

TEST(MousePress, MovesMadeByPressesAskTheSelectionRule)
{
    struct TCase {
        const char *name;
        std::function<void(TSketchGrid &)> setup;
        // Where the gesture goes, and with which button.
        std::function<QPoint(TSketchGrid &)> at;
        Qt::MouseButton button;
        const char *target;
    };
    // Scans the cell row by row for the first pixel the grid counts as inside the check box, then
    // steps one pixel right and down so the click lands inside the box rather than on its edge.
    auto boxAt = [](TSketchGrid &t) {
        const TRect r = t.g->CellRect(3, 2);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (t.g->IsInCheckBox(3, 2, x, y))
                    return QPoint(x + 1, y + 1);
        ADD_FAILURE() << "no box in the cell";
        return QPoint();
    };
    // Targets are "col,row". The link case expects "3,4" because the cell's link text names row 4
    // and column 3.
    const std::vector<TCase> cases{
        {"InCellButton",
         [](TSketchGrid &t) {
             t.g->SetColWidths(2, 60);
             t.g->AddButton(2, 3, 40, 16, QStringLiteral("Go"), grid::haCenter, grid::vaCenter);
         },
         [](TSketchGrid &t) { return Mid(t.g->GetCellButtonRect(2, 3)); }, Qt::LeftButton, "2,3"},
        {"CheckBox",
         [](TSketchGrid &t) {
             t.Options({platform::goEditing});
             t.g->AddCheckBox(3, 2, false, false);
         },
         boxAt, Qt::LeftButton, "3,2"},
        {"CellLink",
         [](TSketchGrid &t) {
             t.g->SetURLShow(true);
             t.g->SetCells(2, 2, QStringLiteral("CELL://R4C3"));
         },
         [](TSketchGrid &t) { return Mid(t.g->CellRect(2, 2)); }, Qt::LeftButton, "3,4"},
        {"SelectOnRightClick", [](TSketchGrid &t) { t.g->MouseActions().SetSelectOnRightClick(true); },
         [](TSketchGrid &t) { return Mid(t.g->CellRect(4, 4)); }, Qt::RightButton, "4,4"},
    };
    // In the refusing pass, OnSelectCell rejects every cell except the start (1,1), so no press
    // may move the current cell.
    for (bool refuse : {false, true}) {
        for (const TCase &c : cases) {
            TSketchGrid t(PlainSketch());
            c.setup(t);
            t.Start(1, 1);
            QStringList rows;
            // Each row change is logged as "from>to". The handlers capture locals by reference and
            // are cleared at the end of each case.
            t.g->OnRowChanged = [&](platform::TObject *, int from, int to) {
                rows << QStringLiteral("%1>%2").arg(from).arg(to);
            };
            t.g->OnSelectCell = [&](platform::TObject *, int col, int row, bool &can) {
                // `can` is left untouched when not refusing, so the grid's own decision stands.
                if (refuse && !(col == 1 && row == 1))
                    can = false;
            };
            const QPoint p = c.at(t);
            QTest::mouseMove(t.g->viewport(), p);
            QTest::mouseClick(t.g->viewport(), c.button, Qt::NoModifier, p);
            QCoreApplication::processEvents();
            const QString target = QString::fromLatin1(c.target);
            EXPECT_EQ(t.Cell(), refuse ? QStringLiteral("1,1") : target) << c.name << " refused " << refuse;
            // The start was placed by the program (no report): the one report
            // names the row the press went to.
            const QString reported = QStringLiteral(">") + target.section(u',', 1);
            if (refuse)
                EXPECT_TRUE(rows.isEmpty()) << c.name;
            else
                EXPECT_TRUE(rows.size() == 1 && rows.front().endsWith(reported))
                    << c.name << ": " << rows.join(u' ').toStdString();
            // Cleared before `rows` goes out of scope, since the handlers hold references to it.
            t.g->OnRowChanged = nullptr;
            t.g->OnSelectCell = nullptr;
        }
    }
}

TEST(MousePress, CaretPositioningPutsTheCaretUnderTheMouse)
{
    struct TCase {
        const char *name;
        bool positioning;
        grid::TEditorType kind;
    };
    const TCase cases[]{
        {"TextEditor", false, grid::edNormal},
        {"TextEditorPositioned", true, grid::edNormal},
        {"ComboEdit", false, grid::edComboEdit},
        {"ComboEditPositioned", true, grid::edComboEdit},
    };
    for (const TCase &c : cases) {
        TEditFixture t;
        t.Kind = c.kind;
        // The editor kind is set before the column is read. Columns before it are narrowed and it
        // is widened to 160, so the whole cell is in view and the press does not scroll first.
        const int col = t.KindCol;
        t.g->MouseActions().SetCaretPositioning(c.positioning);
        t.g->MouseActions().SetDirectEdit(true);
        // The whole cell in view: a press on a cut off one scrolls first.
        for (int other = 0; other < col; ++other)
            t.g->SetColWidths(other, 40);
        t.g->SetColWidths(col, 160);
        t.g->SetCells(col, 2, QStringLiteral("abcdefghijkl"));
        // The current cell is put elsewhere, so the press on (col, 2) is a move to that cell.
        t.Goto(0, 1);
        const TRect r = t.g->CellRect(col, 2);
        // Over the sixth or so character.
        const QPoint at(r.Left + 4 + QFontMetrics(t.g->font()).horizontalAdvance(QStringLiteral("abcde")) + 2,
                        (r.Top + r.Bottom) / 2);
        const QPoint global = t.g->viewport()->mapToGlobal(at);
        // The fake platform state gets the same global point as the click, so any cursor-position
        // query made while the editor opens agrees with it.
        t.fakes.state.Cursor = platform::TPoint(global.x(), global.y());
        QTest::mouseMove(t.g->viewport(), at);
        QTest::mouseClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        int caret = -1;
        int selected = -1;
        // A plain editor reports its caret through SelStart and SelLength. The combo's line edit
        // reports cursorPosition and the length of its selected text.
        if (c.kind == grid::edNormal) {
            ASSERT_TRUE(t.EditorOpen()) << c.name;
            caret = t.Editor()->SelStart();
            selected = t.Editor()->SelLength();
        } else {
            ASSERT_TRUE(t.Combo() && t.Combo()->isVisible() && t.Combo()->lineEdit()) << c.name;
            caret = t.Combo()->lineEdit()->cursorPosition();
            selected = static_cast<int>(t.Combo()->lineEdit()->selectedText().size());
        }
        // Positioned: the caret lies between 3 and 8 with nothing selected, and LButFlg is
        // cleared.
        if (c.positioning) {
            EXPECT_GT(caret, 2) << c.name << ": the caret stands under the mouse";
            EXPECT_LT(caret, 9) << c.name;
            EXPECT_EQ(selected, 0) << c.name;
            EXPECT_FALSE(t.g->LButFlg) << c.name << ": the editor took the flag";
        } else {
            // Not positioned: the 12-character text either has its caret at 12 or is fully
            // selected.
            EXPECT_TRUE(caret == 12 || selected == 12) << c.name << ": the edit starts at the end, " << caret;
        }
    }
}

TEST(MouseMove, TheListViewHeaderIsDrawnHotUnderTheMouseOnly)
{
    // The Fusion style backs a theme provider for the whole test. It is unbound and the provider
    // removed after the inner block, so the grid is destroyed while the theme is still bound.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    auto provider = std::make_unique<platform::TThemeProvider>(fusion.get());
    grid::ExtXPVS().SetProvider(provider.get());
    grid::ExtXPVS().BindThemeLibrary();
    {
        TSketchGrid t(PlainSketch());
        t.g->SetLook(grid::glListView);
        t.Start(1, 1);
        // The mouse starts over a normal cell, so `before` has no hot header.
        MoveTo(*t.g, Mid(t.g->CellRect(3, 3)));
        const TRect header = t.g->CellRect(2, 0);
        const TRect other = t.g->CellRect(3, 0);
        const QImage before = Shot(*t.g);
        MoveTo(*t.g, Mid(header));
        const QImage hot = Shot(*t.g);
        EXPECT_NE(Part(hot, header), Part(before, header)) << "the header under the mouse is hot";
        EXPECT_EQ(Part(hot, other), Part(before, other)) << "its neighbour is not";
        EXPECT_TRUE(hot.save(ScreenshotDir() + QStringLiteral("/grid-listview-hot-header.png")));
        // Held down the header cell is drawn pressed; let go, hot again.
        QTest::mousePress(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, Mid(header));
        const QImage pressed = Shot(*t.g);
        EXPECT_TRUE(t.g->FixedCellPushed());
        EXPECT_NE(Part(pressed, header), Part(hot, header)) << "drawn pressed while held";
        EXPECT_EQ(Part(pressed, other), Part(hot, other)) << "its neighbour is not";
        EXPECT_TRUE(pressed.save(ScreenshotDir() + QStringLiteral("/grid-listview-pressed-header.png")));
        // Paints queued by the press are processed before the spy starts, so the region it gathers
        // comes from the release alone.
        QCoreApplication::processEvents();
        TPaintSpy painted(t.g->viewport());
        QTest::mouseRelease(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, Mid(header));
        QCoreApplication::processEvents();
        EXPECT_FALSE(t.g->FixedCellPushed());
        // The repainted region must cover the whole header rectangle, not just part of it.
        EXPECT_TRUE(painted.Region.contains(QRect(header.Left, header.Top, header.Right - header.Left,
                                                  header.Bottom - header.Top)))
            << "the release repaints the cell";
        EXPECT_EQ(Part(Shot(*t.g), header), Part(hot, header)) << "hot again after the release";
        Leave(*t.g);
        EXPECT_EQ(Part(Shot(*t.g), header), Part(before, header)) << "after the mouse left";
    }
    grid::ExtXPVS().UnbindThemeLibrary();
    grid::ExtXPVS().SetProvider(nullptr);
}
