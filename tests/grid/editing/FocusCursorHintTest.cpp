// The string grid's focus steps, the cursor it shows where the mouse is,
// the hints of its cells and its columns following its size, driven by real
// focus moves, mouse moves and tool-tip requests on an offscreen grid.

#include "EditFixture.h"
#include "NavigationFixture.h"

#include "grid/core/GridCursors.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/satellite/SearchPanel.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/core/TimerService.h"

#include <QHelpEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace gridtest;
using platform::TPoint;
using platform::TRect;

namespace {

// Integer midpoint of a cell rectangle, the point the tests move to or click: Left 50 and Right
// 101 give x 75.
QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The cursor the grid's cells show now, by name: a grid cursor's number,
// or the shape of a standard one ("arrow" when none is set).
QString ShownCursor(grid::TExtStringGrid &g)
{
    // Without WA_SetCursor the viewport has no cursor of its own and shows the inherited arrow.
    QWidget *v = g.viewport();
    if (!v->testAttribute(Qt::WA_SetCursor))
        return QStringLiteral("arrow");
    const QCursor c = v->cursor();
    if (c.shape() == Qt::BitmapCursor) {
        // The shown pixmap is converted to premultiplied ARGB32 before it is compared with each
        // grid cursor's picture.
        const QImage shown = c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (platform::TCursor n : {grid::crGridRowSelect, grid::crGridColSelect, grid::crGridAllSelect,
                                    grid::crGridCellSelector})
            if (shown == grid::GridCursorImage(n))
                return QString::number(n);
        // A bitmap cursor that matches none of the four grid pictures.
        return QStringLiteral("bitmap");
    }
    switch (c.shape()) {
    case Qt::ArrowCursor: return QStringLiteral("arrow");
    case Qt::SplitHCursor: return QStringLiteral("hsplit");
    case Qt::SplitVCursor: return QStringLiteral("vsplit");
    case Qt::PointingHandCursor: return QStringLiteral("hand");
    case Qt::CrossCursor: return QStringLiteral("cross");
    // Any other shape is named by its enum value, so a failure shows what was seen.
    default: return QStringLiteral("shape %1").arg(int(c.shape()));
    }
}

// A move to p (from a pixel beside it, so that there is a move to make).
void MoveTo(grid::TExtStringGrid &g, QPoint p)
{
    // The first move to the pixel beside p makes the second a real move even when the mouse
    // already rests on p.
    QTest::mouseMove(g.viewport(), p + QPoint(1, 0));
    QTest::mouseMove(g.viewport(), p);
    QCoreApplication::processEvents();
}

// The platform asks the grid for the hint at p (client point), as it does
// when the mouse rests there.
void AskHint(grid::TExtStringGrid &g, QPoint p)
{
    // The event carries the point both in viewport and in global coordinates, as a tool-tip
    // request from the platform does.
    QHelpEvent help(QEvent::ToolTip, p, g.viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(g.viewport(), &help);
}

// Where the hint shows, in the grid's client coordinates.
QPoint HintPlace(grid::TExtStringGrid &g)
{
    const TPoint p = g.ShownHint().Place;
    // The hint's place is kept in global coordinates; mapping it back lets the tests compare it
    // with cell rectangles.
    return g.viewport()->mapFromGlobal(QPoint(p.X, p.Y));
}

// A point on the anchor of a markup cell: the first one the grid's own hit
// test answers along the cell's middle line.
QPoint OnAnchor(grid::TExtStringGrid &g, int col, int row)
{
    const TRect r = g.CellRect(col, row);
    const int y = (r.Top + r.Bottom) / 2;
    // Scans left to right along the middle line and returns the first x the hit test answers with
    // a non-empty anchor value.
    for (int x = r.Left; x < r.Right; ++x) {
        grid::TMarkupDrawOutput out;
        if (g.MarkupHitTest(col, row, x, y, out) && !out.AnchorVal.isEmpty())
            return QPoint(x, y);
    }
    // With no anchor found the test fails but goes on with the cell's left edge.
    ADD_FAILURE() << "no anchor in the cell";
    return QPoint(r.Left, y);
}

// A grid of a program that picks cells for formulas: it switches the cell
// selector mode.
class TSelectorGrid : public grid::TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // Sets the protected selector flag directly, without any other path through the grid.
    void SetSelector(bool value) { FCellSelectorMode = value; }
    // Each pick is recorded as "col,row", so a press on column 3, row 2 gives "3,2".
    void CellSelectorClick(int col, int row) override { Picked << QStringLiteral("%1,%2").arg(col).arg(row); }
    QStringList Picked;
};

// The text editor exists once a cell was edited: cell (1, 2) is edited
// and left, and the focus goes out of the grid. False when the editor did
// not open or did not close.
bool EditOnceThenLeave(TEditFixture &t)
{
    // The focus tests watch the editor, so it must exist first; Escape closes it without writing
    // and the focus then leaves the grid.
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    if (!t.EditorOpen())
        return false;
    t.Key(Qt::Key_Escape);
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    // True only when the editor opened and is closed again after the focus left.
    return !t.EditorOpen();
}

// Calls back each time the watched widget is shown.
struct TShowSpy : QObject {
    TShowSpy(QWidget *w, std::function<void()> f) : m_f(std::move(f))
    {
        // With a null widget nothing is watched and the callback never runs.
        if (w)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            m_f();
        // Returning false lets the show event go on to the widget.
        return false;
    }
    std::function<void()> m_f;
};

} // namespace

// ---------------------------------------------------------------- focus

TEST(GridFocus, AlwaysEditOpensTheEditorWhenTheFocusComesIn)
{
    struct TCase {
        const char *name;
        std::function<void(TEditFixture &)> setup;
        bool opens;
    };
    const std::vector<TCase> cases{
        {"an editable cell in view", [](TEditFixture &) {}, true},
        {"without AlwaysEdit", [](TEditFixture &t) { t.g->Navigation().SetAlwaysEdit(false); }, false},
        {"the cell scrolled out of view",
         [](TEditFixture &t) {
             // Forty rows scrolled to top row 20 leave the current row 2 out of view.
             t.g->SetRowCount(40);
             t.g->SetTopRow(20);
         },
         false},
        {"a read-only cell",
         [](TEditFixture &t) {
             t.g->OnCanEditCell = [](platform::TObject *, int, int, bool &canEdit) { canEdit = false; };
         },
         false},
        {"a check box cell", [](TEditFixture &t) { t.g->AddCheckBox(1, 2, grid::cbUnchecked); }, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditFixture t;
        // Each case starts from a grid whose editor already exists and whose focus is outside.
        ASSERT_TRUE(EditOnceThenLeave(t));
        t.g->Navigation().SetAlwaysEdit(true);
        c.setup(t);
        // Backtab from the edit after the grid moves the focus back into the grid, as a user's key
        // would.
        QTest::keyClick(t.f.after, Qt::Key_Backtab);
        QCoreApplication::processEvents();
        // The focus lands either on the grid itself or, when the editor opens, on the editor.
        EXPECT_TRUE(t.g->hasFocus() || t.EditorOpen()) << "the focus went into the grid";
        EXPECT_EQ(t.EditorOpen(), c.opens);
        t.g->OnCanEditCell = nullptr;
    }
}

TEST(GridFocus, APressWithAlwaysEditOpensNoEditorOnTheCellBeingLeft)
{
    TEditFixture t;
    ASSERT_TRUE(EditOnceThenLeave(t));
    t.g->Navigation().SetAlwaysEdit(true);
    // The press gives the grid the focus; the editor must not flash up on
    // the cell the press leaves.
    ASSERT_NE(t.Editor(), nullptr);
    QStringList shown;
    // Records the current cell each time the editor is shown.
    TShowSpy spy(t.Editor(), [&] { shown << QStringLiteral("%1,%2").arg(t.g->Col()).arg(t.g->Row()); });
    t.Click(3, 4);
    EXPECT_EQ(std::pair(t.g->Col(), t.g->Row()), std::pair(3, 4));
    // The editor never shows on the cell the press leaves, and shows at most once in all.
    EXPECT_FALSE(shown.contains(QStringLiteral("1,2"))) << shown.join(u' ').toStdString();
    EXPECT_LE(shown.size(), 1) << "opened once at most: " << shown.join(u' ').toStdString();
    EXPECT_TRUE(t.g->Navigation().AlwaysEdit()) << "switched back on after the press";
}

TEST(MousePress, APressLeavesAParkedSelectionParked)
{
    struct TCase {
        const char *name;
        bool parked;
    };
    for (const TCase c : {TCase{"parked", true}, TCase{"in the grid", false}}) {
        SCOPED_TRACE(c.name);
        TEditFixture t;
        t.Goto(1, 2);
        // A parked selection is hidden; the press must neither bring it back nor move it.
        if (c.parked)
            t.g->HideSelection();
        const platform::TGridRect before = t.g->Selection();
        t.Click(3, 4);
        // The press leaves the hidden state as it found it in both cases.
        EXPECT_EQ(t.g->Model().SelectionHidden(), c.parked);
        if (c.parked)
            EXPECT_EQ(t.g->Selection(), before) << "the press does not bring it back";
        else
            EXPECT_EQ(std::pair(t.g->Col(), t.g->Row()), std::pair(3, 4));
    }
}

TEST(GridFocus, TheFocusComingBackFromTheGridsOwnEditorOpensNothing)
{
    TEditFixture t;
    t.g->Navigation().SetAlwaysEdit(true);
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.EditorOpen());
    // Escape closes the editor and gives the focus back to the grid.
    t.Key(Qt::Key_Escape);
    EXPECT_FALSE(t.EditorOpen());
    // Although AlwaysEdit is on, the focus coming back from the editor reopens nothing.
    EXPECT_TRUE(t.g->hasFocus());
}

TEST(GridFocus, TheSuppressedFocusIsOnlyTheNextOne)
{
    TEditFixture t;
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Escape);
    t.g->Navigation().SetAlwaysEdit(true);
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    // An edit link's popup was left: the next focus is not the grid's doing.
    t.g->SetInvokedFocusChange(true);
    QTest::keyClick(t.f.after, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.g->hasFocus());
    EXPECT_FALSE(t.EditorOpen()) << "the suppressed focus opens nothing";
    // The flag is spent by that one focus entry and cleared.
    EXPECT_FALSE(t.g->InvokedFocusChange());
    // A later focus is handled as always.
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(t.f.after, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    // After that, a focus entry opens the editor as AlwaysEdit asks.
    EXPECT_TRUE(t.EditorOpen()) << "the focus after it opens the editor again";
}

TEST(GridFocus, LosingTheFocusWhileAnEditorAppliesItsValueRunsNoExitStep)
{
    TEditFixture t;
    int exits = 0;
    t.g->OnExit = [&](platform::TObject *) { ++exits; };
    t.Goto(1, 2);
    // BlockKill is on while the focus leaves, as while an editor applies its value, so no OnExit
    // is raised.
    t.Session().SetBlockKill(true);
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    t.Session().SetBlockKill(false);
    t.g->setFocus();
    QCoreApplication::processEvents();
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    // With BlockKill off, one focus in and out raises exactly one OnExit.
    EXPECT_EQ(exits, 1);
    t.g->OnExit = nullptr;
}

TEST(GridFocus, LeavingTheGridFlagsADisjunctRectangleAndLetsGoOfAHeldButton)
{
    TSketchGrid t(PlainSketch());
    t.g->MouseActions().SetDisjunctRowSelect(true);
    t.Start(1, 2);
    // Shift+Down from (1, 2) extends the selection over rows 2 and 3.
    t.Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(t.Sel(), QStringLiteral("1,2-1,3"));
    // A markup button is held down at cell (2, 2) when the focus leaves.
    t.g->SetMarkupButtonDown(TPoint(2, 2));
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    // Leaving turns the rectangle into row flags for rows 2 and 3 only; rows 1 and 4 stay
    // unflagged.
    EXPECT_FALSE(t.g->GetRowSelect(1));
    EXPECT_TRUE(t.g->GetRowSelect(2));
    EXPECT_TRUE(t.g->GetRowSelect(3));
    EXPECT_FALSE(t.g->GetRowSelect(4));
    // The held markup button is let go, back to (-1, -1).
    EXPECT_EQ(t.g->MarkupButtonDown(), TPoint(-1, -1));
}

TEST(GridFocus, EnteringValidatesTheCurrentCellAndRemembersItsValue)
{
    TEditFixture t;
    QStringList selects;
    t.Goto(1, 2);
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    // Installed after the focus left, so only the coming focus entry is counted.
    t.g->OnSelectCell = [&](platform::TObject *, int col, int row, bool &) {
        selects << QStringLiteral("%1,%2").arg(col).arg(row);
    };
    // The value written before the focus comes is the one the grid remembers on entry.
    t.g->SetCells(1, 2, QStringLiteral("before"));
    t.g->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Entering runs the selection rule once, on the current cell.
    EXPECT_EQ(selects, QStringList{QStringLiteral("1,2")});
    // What the cell held as the focus came is the value an Escape restores.
    t.g->SetCells(1, 2, QStringLiteral("changed by the program"));
    // RestoreEditCell writes back the value remembered on entry, undoing the later program write.
    t.g->RestoreEditCell();
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("before"));
    t.g->OnSelectCell = nullptr;
}

// ---------------------------------------------------------------- cursor

TEST(GridCursor, ShownWhereTheMouseIs)
{
    struct TCase {
        const char *name;
        std::function<void(grid::TExtStringGrid &)> setup;
        std::function<QPoint(grid::TExtStringGrid &)> where;
        const char *cursor;
    };
    // Returns a locator for a cell's centre, computed on each case's own grid.
    auto cell = [](int col, int row) {
        return [=](grid::TExtStringGrid &g) { return Centre(g.CellRect(col, row)); };
    };
    // The expected strings are what ShownCursor gives: a grid cursor's number for the selecting
    // headers and corner, or a standard shape's name.
    const std::vector<TCase> cases{
        {"a normal cell", [](grid::TExtStringGrid &) {}, cell(2, 2), "arrow"},
        {"a column header selecting its column", [](grid::TExtStringGrid &g) { g.MouseActions().SetColSelect(true); },
         cell(2, 0), "8011"},
        {"a column header without ColSelect", [](grid::TExtStringGrid &) {}, cell(2, 0), "arrow"},
        {"a row header selecting its row", [](grid::TExtStringGrid &g) { g.MouseActions().SetRowSelect(true); },
         cell(0, 2), "8010"},
        {"the corner selecting all", [](grid::TExtStringGrid &g) { g.MouseActions().SetAllSelect(true); },
         cell(0, 0), "8012"},
        {"a fixed column's border", [](grid::TExtStringGrid &g) { g.MouseActions().SetSizeFixedCol(true); },
         [](grid::TExtStringGrid &g) { return QPoint(g.CellRect(0, 2).Right - 1, Centre(g.CellRect(0, 2)).y()); },
         "hsplit"},
        {"a fixed column's border in a selecting row header",
         [](grid::TExtStringGrid &g) {
             // Both settings apply to the same cell; at its border the sizing cursor wins over row
             // selection.
             g.MouseActions().SetSizeFixedCol(true);
             g.MouseActions().SetRowSelect(true);
         },
         [](grid::TExtStringGrid &g) { return QPoint(g.CellRect(0, 2).Right - 1, Centre(g.CellRect(0, 2)).y()); },
         "hsplit"},
        {"a fixed row's border", [](grid::TExtStringGrid &g) { g.MouseActions().SetSizeFixedRow(true); },
         [](grid::TExtStringGrid &g) { return QPoint(Centre(g.CellRect(2, 0)).x(), g.CellRect(2, 0).Bottom - 1); },
         "vsplit"},
        {"a cell whose handler picks the hand",
         [](grid::TExtStringGrid &g) {
             // The handler sets the hand only for column 3; elsewhere the cursor stays as the grid
             // had it.
             g.OnGetCellCursor = [](platform::TObject *, int col, int, int, int, int &cursor) {
                 if (col == 3)
                     cursor = platform::crHandPoint;
             };
         },
         cell(3, 2), "hand"},
        {"a cell the handler leaves alone",
         [](grid::TExtStringGrid &g) {
             g.OnGetCellCursor = [](platform::TObject *, int col, int, int, int, int &cursor) {
                 if (col == 3)
                     cursor = platform::crHandPoint;
             };
         },
         cell(2, 2), "arrow"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSketchGrid t(PlainSketch());
        c.setup(*t.g);
        MoveTo(*t.g, c.where(*t.g));
        EXPECT_EQ(ShownCursor(*t.g), QString::fromLatin1(c.cursor));
        // The sizing cursors are the grid's Cursor while over a border, as
        // the platform grid's own; the others are only shown.
        if (!QByteArray(c.cursor).endsWith("split")) {
            EXPECT_EQ(t.g->Cursor(), platform::crDefault) << "the grid's Cursor keeps its value";
        }
        t.g->OnGetCellCursor = nullptr;
    }
}

TEST(GridCursor, TheCellSelectorModeShowsItsOwnCursor)
{
    TStandardSuite suite;
    testsupport::TInputFakes fakes;
    // The form holds TSelectorGrid so the test can switch the selector mode and read its picks.
    testsupport::TGridForm<TSelectorGrid> f(6);
    f.Show();
    // ColSelect is on so the header shows its own selection cursor even with the selector mode on.
    f.grid->MouseActions().SetColSelect(true);
    f.grid->SetSelector(true);
    MoveTo(*f.grid, Centre(f.grid->CellRect(2, 2)));
    // With the selector on, a normal cell shows a grid cursor of its own instead of the arrow.
    EXPECT_EQ(ShownCursor(*f.grid), QStringLiteral("8014"));
    // A header's selection mode still shows the header's arrow.
    MoveTo(*f.grid, Centre(f.grid->CellRect(2, 0)));
    EXPECT_EQ(ShownCursor(*f.grid), QStringLiteral("8011"));
    // A press only picks its cell.
    f.grid->setFocus();
    // The current cell is parked at (1, 1), so a press that only picks can be told from one that
    // moves.
    f.grid->MoveColRow(1, 1, true, true);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(f.grid->CellRect(3, 2)));
    // The press reports (3, 2) to CellSelectorClick and leaves the current cell at (1, 1).
    EXPECT_EQ(f.grid->Picked, QStringList{QStringLiteral("3,2")});
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->Row(), 1);
    f.grid->SetSelector(false);
    MoveTo(*f.grid, Centre(f.grid->CellRect(3, 2)));
    // Off again, the arrow returns, and the next press moves the current cell without another
    // pick.
    EXPECT_EQ(ShownCursor(*f.grid), QStringLiteral("arrow"));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(f.grid->CellRect(3, 2)));
    EXPECT_EQ(f.grid->Picked.size(), 1);
    EXPECT_EQ(f.grid->Col(), 3);
}

TEST(GridCursor, ACursorSetByTheProgramEndsAHeadersSelectionModeTheGridsOwnDoNot)
{
    TSketchGrid t(PlainSketch());
    t.g->MouseActions().SetColSelect(true);
    const QPoint header = Centre(t.g->CellRect(2, 0));
    MoveTo(*t.g, header);
    // Resting over a header with ColSelect puts the grid in column-select mode.
    ASSERT_EQ(t.g->MouseSelectMode(), grid::msColumn);
    // A cursor set by the program ends that mode and is shown as set.
    t.g->SetCursor(platform::crCross);
    EXPECT_EQ(t.g->MouseSelectMode(), grid::msNormal);
    EXPECT_EQ(ShownCursor(*t.g), QStringLiteral("cross"));
    // The grid's own handling changes the cursor on this move (the
    // platform's arrow) and keeps its mode.
    MoveTo(*t.g, header + QPoint(2, 0));
    EXPECT_EQ(t.g->MouseSelectMode(), grid::msColumn);
    EXPECT_EQ(ShownCursor(*t.g), QStringLiteral("8011"));
}

TEST(GridCursor, TheCursorsAreArrowsOfTheirOwn)
{
    // Each picture is the arrow alone: opaque pixels, transparent ones
    // around, and four different pictures.
    QList<QImage> images;
    for (platform::TCursor n :
         {grid::crGridRowSelect, grid::crGridColSelect, grid::crGridAllSelect, grid::crGridCellSelector}) {
        const QImage image = grid::GridCursorImage(n);
        // Each picture is 32 by 32, with the bottom-left pixel transparent.
        ASSERT_EQ(image.size(), QSize(32, 32)) << n;
        EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << n;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // More than 30 fully opaque pixels, so the picture is not empty.
        EXPECT_GT(opaque, 30) << n;
        // Each picture is compared with all earlier ones, so the four are pairwise different.
        EXPECT_FALSE(images.contains(image)) << n;
        images << image;
    }
    // The row arrow points right: its tip lies right of its middle.
    const QImage row = grid::GridCursorImage(grid::crGridRowSelect);
    // On the middle row y 15 the pixel at x 22 is opaque while at y 8 it is clear, so the row
    // arrow's point lies right of the middle; the column arrow is the same check with x and y
    // swapped.
    EXPECT_EQ(qAlpha(row.pixel(22, 15)), 255);
    EXPECT_EQ(qAlpha(row.pixel(22, 8)), 0);
    const QImage col = grid::GridCursorImage(grid::crGridColSelect);
    EXPECT_EQ(qAlpha(col.pixel(15, 22)), 255);
    EXPECT_EQ(qAlpha(col.pixel(8, 22)), 0);
    // A standard cursor has no grid picture and gives a null image.
    EXPECT_TRUE(grid::GridCursorImage(platform::crArrow).isNull());
}

TEST(GridCursor, ResetFixedCellHighlightLetsGoOfTheHotFixedCellAndTheBorder)
{
    TSketchGrid t(PlainSketch());
    // Fixed cells light up under the mouse, and fixed column borders can be dragged.
    t.g->SetHoverFixedCells(grid::hfAll);
    t.g->MouseActions().SetSizeFixedCol(true);
    MoveTo(*t.g, Centre(t.g->CellRect(2, 0)));
    // The header (2, 0) becomes the hot fixed cell once the mouse rests on it.
    ASSERT_EQ(t.g->HoverFixedCell(), TPoint(2, 0));
    // (A header menu kept the cell hot while it was open.)
    t.g->SetNoMouseLeave(true);
    // The reset lets go of the hot cell and clears NoMouseLeave together.
    t.g->ResetFixedCellHighlight();
    EXPECT_EQ(t.g->HoverFixedCell(), TPoint(-1, -1));
    EXPECT_FALSE(t.g->NoMouseLeave());
    // Over a fixed border a press would size the fixed column; after the
    // reset the same press (no move between) sizes nothing.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "not reset");
        const QPoint border(t.g->CellRect(0, 2).Right - 1, Centre(t.g->CellRect(0, 2)).y());
        MoveTo(*t.g, border);
        ASSERT_EQ(ShownCursor(*t.g), QStringLiteral("hsplit"));
        if (reset)
            t.g->ResetFixedCellHighlight();
        const int before = t.g->ColWidths(0);
        // A 20-pixel drag from the border; it sizes column 0 only when no reset came between the
        // move and the press.
        QTest::mousePress(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, border);
        QTest::mouseMove(t.g->viewport(), border + QPoint(20, 0));
        QTest::mouseRelease(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(20, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(t.g->ColWidths(0) != before, !reset);
        // The width is put back so the second pass starts from the same layout.
        t.g->SetColWidths(0, before);
    }
}

// ---------------------------------------------------------------- hints

TEST(CellHint, TheHintOfTheCellUnderTheMouse)
{
    struct TCase {
        const char *name;
        std::function<void(grid::TExtStringGrid &)> setup;
        std::function<QPoint(grid::TExtStringGrid &)> where;
        // Expected text ("" no hint), place (client), markup flag.
        QString text;
        std::function<QPoint(grid::TExtStringGrid &, QPoint)> place;
        bool markup;
    };
    // Meant not to fit in column 2, so the hint for cut-off text applies.
    const QString longText = QStringLiteral("a text far too long for its fifty pixel column");
    auto middle = [](int col, int row) {
        return [=](grid::TExtStringGrid &g) { return Centre(g.CellRect(col, row)); };
    };
    // Places expected: a comment at the cell's top-right; an anchor 8 right of and 16 above the
    // mouse; cut-off text at the cell's top-left, or with hpMouse at the mouse's x 6 below the
    // cell; every cell's text at the mouse's x on the cell's top.
    const std::vector<TCase> cases{
        {"a comment at the cell's top-right corner",
         [](grid::TExtStringGrid &g) { g.AddComment(2, 2, QStringLiteral("check this")); }, middle(2, 2),
         QStringLiteral("check this"),
         [](grid::TExtStringGrid &g, QPoint) { return QPoint(g.CellRect(2, 2).Right, g.CellRect(2, 2).Top); }, false},
        {"a plain cell shows no hint", [](grid::TExtStringGrid &) {}, middle(2, 2), QString(), nullptr, false},
        {"an anchor without a title shows its target",
         [](grid::TExtStringGrid &g) {
             // AnchorHint shows an anchor's target when the anchor has no title.
             g.SetAnchorHint(true);
             g.SetCells(2, 2, QStringLiteral("<a href=\"http://example.org\">go</a>"));
         },
         [](grid::TExtStringGrid &g) { return OnAnchor(g, 2, 2); }, QStringLiteral("http://example.org"),
         [](grid::TExtStringGrid &, QPoint p) { return p + QPoint(8, -16); }, false},
        {"an anchor's title through OnAnchorHint",
         [](grid::TExtStringGrid &g) {
             g.SetAnchorHint(true);
             g.SetCells(2, 2, QStringLiteral("<a href=\"x\" title=\"old\">go</a>"));
             // The handler gets the anchor's title and may rewrite it; here the result is "old
             // 2,2".
             g.OnAnchorHint = [](platform::TObject *, int row, int col, QString &anchor) {
                 anchor = QStringLiteral("%1 %2,%3").arg(anchor).arg(col).arg(row);
             };
         },
         [](grid::TExtStringGrid &g) { return OnAnchor(g, 2, 2); }, QStringLiteral("old 2,2"),
         [](grid::TExtStringGrid &, QPoint p) { return p + QPoint(8, -16); }, false},
        {"an anchor without AnchorHint shows nothing",
         [](grid::TExtStringGrid &g) { g.SetCells(2, 2, QStringLiteral("<a href=\"http://example.org\">go</a>")); },
         [](grid::TExtStringGrid &g) { return OnAnchor(g, 2, 2); }, QString(), nullptr, false},
        {"cut-off text over the cell",
         [=](grid::TExtStringGrid &g) {
             // With HintShowLargeText only text that does not fit its cell gets a hint, as the
             // "fits" case shows.
             g.SetHintShowLargeText(true);
             g.SetCells(2, 2, longText);
         },
         middle(2, 2), longText,
         [](grid::TExtStringGrid &g, QPoint) { return QPoint(g.CellRect(2, 2).Left, g.CellRect(2, 2).Top); }, false},
        {"cut-off text below the mouse with hpMouse",
         [=](grid::TExtStringGrid &g) {
             g.SetHintShowLargeText(true);
             // hpMouse moves the cut-off hint below the cell, at the mouse's x.
             g.SetHintShowLargeTextPos(grid::hpMouse);
             g.SetCells(2, 2, longText);
         },
         middle(2, 2), longText,
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(2, 2).Bottom + 6); }, false},
        {"text that fits shows no cut-off hint",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowLargeText(true);
             g.SetCells(2, 2, QStringLiteral("fits"));
         },
         middle(2, 2), QString(), nullptr, false},
        {"cut-off markup without HTMLHint loses its tags",
         [](grid::TExtStringGrid &g) {
             // Without HTMLHint the tags are dropped from the hint text and the markup flag stays
             // false.
             g.SetHintShowLargeText(true);
             g.SetCells(2, 2, QStringLiteral("<b>bold</b> and a long tail of words"));
         },
         middle(2, 2), QStringLiteral("bold and a long tail of words"),
         [](grid::TExtStringGrid &g, QPoint) { return QPoint(g.CellRect(2, 2).Left, g.CellRect(2, 2).Top); }, false},
        {"every cell's text at the cell's top",
         [](grid::TExtStringGrid &g) { g.SetHintShowCells(true); }, middle(3, 2), QStringLiteral("c3r2"),
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(3, 2).Top); }, false},
        {"every cell's text, not the fixed cells'",
         [](grid::TExtStringGrid &g) { g.SetHintShowCells(true); }, middle(3, 0), QString(), nullptr, false},
        {"markup without HTMLHint shows its text without tags",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowCells(true);
             g.SetCells(3, 2, QStringLiteral("<b>bold</b> word"));
         },
         middle(3, 2), QStringLiteral("bold word"),
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(3, 2).Top); }, false},
        {"markup with HTMLHint is drawn as markup",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowCells(true);
             // With HTMLHint the raw markup is kept and flagged to be drawn as markup.
             g.SetHTMLHint(true);
             g.SetCells(3, 2, QStringLiteral("<b>bold</b> word"));
         },
         middle(3, 2), QStringLiteral("<b>bold</b> word"),
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(3, 2).Top); }, true},
        {"markup with HTMLHint but no internal hint class shows its tags",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowCells(true);
             g.SetHTMLHint(true);
             // Without the internal hint class the text keeps its tags but is not flagged as
             // markup.
             g.SetUseInternalHintClass(false);
             g.SetCells(3, 2, QStringLiteral("<b>bold</b> word"));
         },
         middle(3, 2), QStringLiteral("<b>bold</b> word"),
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(3, 2).Top); }, false},
        {"OnGridHint sees the final text and changes it",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowCells(true);
             // OnGridHint runs on the text the grid built, here "c3r2", so it can append to it.
             g.OnGridHint = [](platform::TObject *, int row, int col, QString &hint) {
                 hint = QStringLiteral("%1 at %2,%3").arg(hint).arg(col).arg(row);
             };
         },
         middle(3, 2), QStringLiteral("c3r2 at 3,2"),
         [](grid::TExtStringGrid &g, QPoint p) { return QPoint(p.x(), g.CellRect(3, 2).Top); }, false},
        {"the floating footer's row fires no OnGridHint",
         [](grid::TExtStringGrid &g) {
             g.SetHintShowCells(true);
             // The floating footer takes the last row; its cell in column 3 gets no hint even
             // though the handler would write one.
             g.FloatingFooter().SetVisible(true);
             g.OnGridHint = [](platform::TObject *, int, int, QString &hint) { hint = QStringLiteral("changed"); };
         },
         [](grid::TExtStringGrid &g) { return Centre(g.CellRect(3, g.RowCount() - 1)); }, QString(), nullptr, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSketchGrid t(PlainSketch());
        c.setup(*t.g);
        const QPoint p = c.where(*t.g);
        MoveTo(*t.g, p);
        AskHint(*t.g, p);
        const grid::TExtStringGrid::THintRecord &hint = t.g->ShownHint();
        // An empty expected text means no visible hint; whatever text there is gets printed on a
        // failure.
        if (c.text.isEmpty()) {
            EXPECT_FALSE(hint.Visible) << hint.Text.toStdString();
        } else {
            EXPECT_TRUE(hint.Visible);
            EXPECT_EQ(hint.Text, c.text);
            EXPECT_EQ(HintPlace(*t.g), c.place(*t.g, p));
            EXPECT_EQ(hint.Markup, c.markup);
            // Every shown hint carries the grid's HintColor.
            EXPECT_EQ(hint.Color, t.g->HintColor());
        }
        t.g->OnAnchorHint = nullptr;
        t.g->OnGridHint = nullptr;
    }
}

TEST(CellHint, TheFloatingFooterRowIsOnlyLeftOutOfTheHintEvents)
{
    TSketchGrid t(PlainSketch());
    t.g->SetHintShowCells(true);
    t.g->FloatingFooter().SetVisible(true);
    QList<int> rows;
    t.g->OnGridHint = [&](platform::TObject *, int row, int, QString &) { rows << row; };
    const int last = t.g->RowCount() - 1;
    // Both row 2 and the footer row are asked; only row 2 reaches OnGridHint.
    for (int row : {2, last}) {
        const QPoint p = Centre(t.g->CellRect(3, row));
        MoveTo(*t.g, p);
        AskHint(*t.g, p);
    }
    EXPECT_EQ(rows, QList<int>{2});
    t.g->OnGridHint = nullptr;
}

TEST(CellHint, WidthLimitColourAndTheWayAway)
{
    TSketchGrid t(PlainSketch());
    t.g->SetHintShowCells(true);
    // The width limit of 120 and the yellow colour must reach the hint record unchanged.
    t.g->ControlLook().SetHintMaxWidth(120);
    t.g->SetHintColor(platform::clYellow);
    // A block over columns 2 and 3 of row 2 with (2, 2) as its base, which then holds "merged".
    t.g->MergeCells(2, 2, 2, 1);
    t.g->SetCells(2, 2, QStringLiteral("merged"));
    // Asked over the covered part of the block: the hint is the base cell's.
    const QPoint covered = Centre(t.g->CellRect(3, 2));
    MoveTo(*t.g, covered);
    AskHint(*t.g, covered);
    const grid::TExtStringGrid::THintRecord &hint = t.g->ShownHint();
    ASSERT_TRUE(hint.Visible);
    EXPECT_EQ(hint.Text, QStringLiteral("merged"));
    EXPECT_EQ(hint.MaxWidth, 120);
    EXPECT_EQ(hint.Color, platform::clYellow);
    // The hint is tied to the base cell, not to the covered cell under the mouse.
    EXPECT_EQ(t.g->LastHintPos(), TPoint(2, 2));
    ASSERT_TRUE(t.g->HintWindow());
    EXPECT_TRUE(t.g->HintWindow()->isVisible());
    // Moving within the block keeps it; another cell takes it away.
    MoveTo(*t.g, Centre(t.g->CellRect(2, 2)));
    EXPECT_TRUE(t.g->ShownHint().Visible);
    MoveTo(*t.g, Centre(t.g->CellRect(2, 3)));
    EXPECT_FALSE(t.g->ShownHint().Visible);
    EXPECT_FALSE(t.g->HintWindow()->isVisible());
    // When the hint goes, LastHintPos goes back to (-1, -1).
    EXPECT_EQ(t.g->LastHintPos(), TPoint(-1, -1));
    // A press takes it away too.
    const QPoint p = Centre(t.g->CellRect(3, 3));
    MoveTo(*t.g, p);
    AskHint(*t.g, p);
    ASSERT_TRUE(t.g->ShownHint().Visible);
    // A click on the hinted cell hides the hint.
    QTest::mouseClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_FALSE(t.g->ShownHint().Visible);
}

TEST(CellHint, AnotherAnchorOfTheSameCellTakesTheHintAway)
{
    TSketchGrid t(PlainSketch());
    t.g->SetAnchorHint(true);
    // Widened to 160 so that both anchors of the text lie inside the cell.
    t.g->SetColWidths(2, 160);
    t.g->SetCells(2, 2, QStringLiteral("<a href=\"a\" title=\"first\">one</a> and <a href=\"b\" title=\"second\">two</a>"));
    const TRect r = t.g->CellRect(2, 2);
    const int y = (r.Top + r.Bottom) / 2;
    QList<int> first;
    QList<int> second;
    // Each x along the middle line that the hit test answers is sorted by anchor value: "a" into
    // first, anything else into second.
    for (int x = r.Left; x < r.Right; ++x) {
        grid::TMarkupDrawOutput out;
        if (t.g->MarkupHitTest(2, 2, x, y, out))
            (out.AnchorVal == QStringLiteral("a") ? first : second) << x;
    }
    // At least two pixels on the first anchor are needed to move along it.
    ASSERT_GE(first.size(), 2);
    ASSERT_FALSE(second.isEmpty());
    MoveTo(*t.g, QPoint(first.first(), y));
    AskHint(*t.g, QPoint(first.first(), y));
    ASSERT_TRUE(t.g->ShownHint().Visible);
    EXPECT_EQ(t.g->ShownHint().Text, QStringLiteral("first"));
    // Along the same anchor the hint stays; the next anchor takes it away.
    MoveTo(*t.g, QPoint(first.last(), y));
    EXPECT_TRUE(t.g->ShownHint().Visible);
    MoveTo(*t.g, QPoint(second.first(), y));
    EXPECT_FALSE(t.g->ShownHint().Visible);
    // The second anchor's title is recorded even though no hint shows for it.
    EXPECT_EQ(t.g->LastAnchorHint(), QStringLiteral("second"));
}

TEST(CellHint, AHintLeftAloneGoesAfterThePlatformsTime)
{
    // A manual timer service made before the grid; Advance moves its time by hand.
    platform::TManualTimerService timers;
    TSketchGrid t(PlainSketch());
    t.g->SetHintShowCells(true);
    const QPoint p = Centre(t.g->CellRect(2, 2));
    MoveTo(*t.g, p);
    AskHint(*t.g, p);
    ASSERT_TRUE(t.g->ShownHint().Visible);
    // 4999 ms keep the hint; one more millisecond takes both the hint and its window away.
    timers.Advance(4999);
    EXPECT_TRUE(t.g->ShownHint().Visible);
    timers.Advance(1);
    EXPECT_FALSE(t.g->ShownHint().Visible);
    EXPECT_FALSE(t.g->HintWindow()->isVisible());
}

TEST(CellHint, OutsideTheCellsTheGridLeavesTheHintToThePlatform)
{
    TSketchGrid t(PlainSketch());
    t.g->SetHintShowCells(true);
    // Three columns leave an empty strip right of the last one; the point 5 pixels from the
    // viewport's right edge must fall in it, as the ASSERT below checks.
    t.g->SetColCount(3);
    const QPoint p(t.g->viewport()->width() - 5, 30);
    int col = 0;
    int row = 0;
    t.g->MouseToCell(p.x(), p.y(), col, row);
    // MouseToCell answers column -1 there, so the point is outside every cell.
    ASSERT_EQ(col, -1);
    AskHint(*t.g, p);
    EXPECT_FALSE(t.g->ShownHint().Visible);
    // The grid shows no hint of its own and keeps no hint position.
    EXPECT_EQ(t.g->LastHintPos(), TPoint(-1, -1));
}

TEST(CellHint, ScreenshotOfACutOffCellsHint)
{
    TSketchGrid t(PlainSketch());
    t.g->SetHintShowLargeText(true);
    t.g->SetCells(2, 2, QStringLiteral("<b>Pump 3</b> stopped: pressure low"));
    // HTMLHint is set after the text; the hint is still drawn as markup.
    t.g->SetHTMLHint(true);
    const QPoint p = Centre(t.g->CellRect(2, 2));
    MoveTo(*t.g, p);
    AskHint(*t.g, p);
    ASSERT_TRUE(t.g->ShownHint().Visible);
    EXPECT_TRUE(t.g->ShownHint().Markup);
    QWidget *hintWindow = t.g->HintWindow();
    ASSERT_TRUE(hintWindow);
    // The grid with the hint window drawn where it shows on the screen.
    QImage shot = t.g->grab().toImage();
    // The hint window's screen position, mapped into the grid, must equal the cell's top-left
    // mapped from the viewport.
    const QPoint at = t.g->mapFromGlobal(hintWindow->pos());
    EXPECT_EQ(at, t.g->viewport()->mapTo(t.g, QPoint(t.g->CellRect(2, 2).Left, t.g->CellRect(2, 2).Top)));
    QPainter painter(&shot);
    // The hint window is drawn over the grid's image at that same place.
    painter.drawImage(at, hintWindow->grab().toImage());
    painter.end();
    EXPECT_TRUE(shot.save(ScreenshotDir() + QStringLiteral("/grid-cut-off-cell-hint.png")));
    // A hint wider than column 2 shows the whole text, not only the part the cell can show.
    EXPECT_GT(hintWindow->width(), t.g->ColWidths(2)) << "the hint shows the whole text";
}

// ---------------------------------------------------------------- resize

TEST(GridResize, TheColumnsFollowTheGridsSize)
{
    struct TCase {
        const char *name;
        std::function<void(grid::TExtStringGrid &)> setup;
        int newWidth;
        // The expected widths of columns 0 to 3 after the resize.
        std::vector<int> widths;
    };
    // Widths start at 30, 75, 50 and 10 in a grid 200 wide; scaling to 300 multiplies by 1.5 and
    // cuts fractions, so 75 becomes 112, while scaling to 100 halves them and 75 becomes 37.
    const std::vector<TCase> cases{
        {"scaled with the grid (75 x 1.5 = 112, cut)",
         [](grid::TExtStringGrid &g) { g.ColumnSize().SetSynchWithGrid(true); }, 300, {45, 112, 75, 15}},
        {"scaled, the fixed column kept with SynchNormalCellsOnly",
         [](grid::TExtStringGrid &g) {
             g.ColumnSize().SetSynchWithGrid(true);
             // SynchNormalCellsOnly keeps the fixed column at 30 while the other columns scale.
             g.ColumnSize().SetSynchNormalCellsOnly(true);
         },
         300, {30, 112, 75, 15}},
        {"scaled down", [](grid::TExtStringGrid &g) { g.ColumnSize().SetSynchWithGrid(true); }, 100,
         {15, 37, 25, 5}},
        {"not scaled without SynchWithGrid", [](grid::TExtStringGrid &) {}, 300, {30, 75, 50, 10}},
        {"the last column stretched to the client",
         [](grid::TExtStringGrid &g) { g.ColumnSize().SetStretch(true); }, 300, {30, 75, 50, 144}},
        {"the stretch column named",
         [](grid::TExtStringGrid &g) {
             // With StretchColumn 1 the stretch goes to column 1, and the last column keeps its
             // 10.
             g.ColumnSize().SetStretchColumn(1);
             g.ColumnSize().SetStretch(true);
         },
         300, {30, 209, 50, 10}},
        // (Switching Stretch on already gave the stretch column its default
        // width, the columns being wider than the grid; the resize keeps it.)
        {"columns wider than the grid are not stretched",
         [](grid::TExtStringGrid &g) {
             g.SetColWidths(2, 400);
             g.ColumnSize().SetStretch(true);
         },
         300, {30, 75, 400, 50}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSketchGrid t(PlainSketch());
        grid::TExtStringGrid &g = *t.g;
        g.SetColCount(4);
        for (int col = 0; col < 4; ++col)
            g.SetColWidths(col, std::vector<int>{30, 75, 50, 10}[col]);
        g.setGeometry(0, 0, 200, 150);
        QCoreApplication::processEvents();
        // The original sizes are recorded at width 200, before the case's setup, so scaling starts
        // from 30, 75, 50 and 10.
        g.InitOrigColSizes();
        c.setup(g);
        int resized = 0;
        // Set after setup and after the first resize, so only the tested resize is counted.
        g.OnGridResize = [&](platform::TObject *) { ++resized; };
        g.setGeometry(0, 0, c.newWidth, 150);
        QCoreApplication::processEvents();
        std::vector<int> widths;
        for (int col = 0; col < 4; ++col)
            widths.push_back(g.ColWidths(col));
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(resized, 1) << "one resize, one OnGridResize";
        g.OnGridResize = nullptr;
    }
}

TEST(GridResize, TheSearchBarStaysDockedAtTheBottom)
{
    TSketchGrid t(PlainSketch());
    t.g->SearchFooter().SetVisible(true);
    QCoreApplication::processEvents();
    // Checked at two sizes, one larger and one smaller, so the bar must follow both ways.
    for (const QSize size : {QSize(360, 240), QSize(250, 160)}) {
        t.g->setGeometry(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
        const QWidget *bar = t.g->SearchPanel();
        ASSERT_TRUE(bar);
        // The bar is 32 high, its bottom on the contents' bottom, and as wide as the contents.
        EXPECT_EQ(bar->height(), 32);
        EXPECT_EQ(bar->geometry().bottom(), t.g->contentsRect().bottom());
        EXPECT_EQ(bar->width(), t.g->contentsRect().width());
    }
}
