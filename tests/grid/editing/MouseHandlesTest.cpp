// The grid's smaller mouse handles, driven by real QTest mouse events at
// cell-rectangle points: the selection's resize handle (hit, drag, drop
// and fill), fixed cells pressed as buttons, the always-visible spin
// buttons, group selection on node rows, the header's drop-down button
// and its pressed look.

#include "NavigationFixture.h"

#include "grid/editing/GridSpin.h"

#include "platform/controls/Menus.h"

#include <QDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace gridtest;
using platform::TGridRect;
using platform::TRect;

namespace {

// Shared sketch of a plain grid; every case builds its own TSketchGrid from it, so no case sees
// another's state. TMouse runs press, move, release and click on the viewport and processes events
// after each, so the grid's reaction has finished before a check. TResizeGrid and THeaderGrid put
// a grid into a given starting state, and TResizeGrid logs the resize events as "from -> to"
// rectangles. Most tests are tables of cases, and some grab the widget to compare pixels and save
// screenshots.
const std::vector<const char *> &Plain = PlainSketch();

// Integer halves: Left 10 and Right 21 give x 15.
QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// TMouse keeps a reference to the grid, so it must not outlive it; the fixtures declare it after t
// for that reason.
struct TMouse {
    explicit TMouse(TSketchGrid &t) : t(t) {}
    QWidget *V() const { return t.g->viewport(); }
    void Press(QPoint p)
    {
        // Moving first gives the grid the hover that a press relies on, such as msResize over the
        // handle.
        QTest::mouseMove(V(), p);
        QTest::mousePress(V(), Qt::LeftButton, Qt::NoModifier, p);
        QCoreApplication::processEvents();
    }
    void Move(QPoint p)
    {
        QTest::mouseMove(V(), p);
        QCoreApplication::processEvents();
    }
    void Release(QPoint p)
    {
        QTest::mouseRelease(V(), Qt::LeftButton, Qt::NoModifier, p);
        QCoreApplication::processEvents();
    }
    void Click(QPoint p)
    {
        Press(p);
        Release(p);
    }
    TSketchGrid &t;
};

// Formats Left,Top-Right,Bottom, that is col,row-col,row; {1, 1, 2, 2} gives "1,1-2,2".
QString Rect(const TGridRect &s) { return QStringLiteral("%1,%2-%3,%4").arg(s.Left).arg(s.Top).arg(s.Right).arg(s.Bottom); }

QString Dir()
{
    // Screenshots go next to the test binary; mkpath also succeeds when the folder already exists.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

QImage Shot(grid::TExtStringGrid &g)
{
    // Pending paints are handled first, so the grab shows the latest state.
    QCoreApplication::processEvents();
    return g.grab().toImage();
}

// A grid whose selection (1,1)-(2,2) shows its rectangle and resize
// handle; the drop events are logged.
struct TResizeGrid {
    TResizeGrid()
    {
        t.Options({platform::goRangeSelect});
        t.g->SetSelectionRectangle(true);
        t.g->SetSelectionResizer(true);
        t.Start(1, 1);
        // The selection is set after Start, so that moving to the first cell does not reset it.
        t.g->SetSelection(TGridRect{1, 1, 2, 2});
        t.g->OnSelectionResize = [this](platform::TObject *, const TGridRect &from, const TGridRect &to) {
            t.Log << QStringLiteral("resize %1 -> %2").arg(Rect(from), Rect(to));
        };
        t.g->OnSelectionResized = [this](platform::TObject *, const TGridRect &from, const TGridRect &to) {
            t.Log << QStringLiteral("resized %1 -> %2").arg(Rect(from), Rect(to));
        };
    }
    // Both handlers capture this, so they are dropped before the grid outlives them.
    ~TResizeGrid()
    {
        t.g->OnSelectionResize = nullptr;
        t.g->OnSelectionResized = nullptr;
    }
    // Bottom-right cell of the selection, which is where the handle is drawn.
    TRect Last() const { return t.g->CellRect(2, 2); }
    // t must come before m, because m binds to it on construction.
    TSketchGrid t{Plain};
    TMouse m{t};
};

} // namespace

TEST(MouseResize, TheHandleIsTheSixPixelSquareOfTheLastCell)
{
    struct TCase {
        const char *name;
        bool resizer;
        bool rectangle;
        bool rightToLeft;
        // The press from the selection's last cell.
        std::function<QPoint(const TRect &)> at;
        bool starts;
    };
    // The left-to-right cases place the handle at Right-6 through Right-1 and Bottom-6 through
    // Bottom-1; one more pixel left or up misses it. In right-to-left the handle moves to the
    // cell's bottom-left corner.
    const std::vector<TCase> cases{
        {"BottomRightPixel", true, true, false, [](const TRect &r) { return QPoint(r.Right - 1, r.Bottom - 1); }, true},
        {"SquaresTopLeftPixel", true, true, false, [](const TRect &r) { return QPoint(r.Right - 6, r.Bottom - 6); }, true},
        {"OnePixelLeftOfIt", true, true, false, [](const TRect &r) { return QPoint(r.Right - 7, r.Bottom - 1); }, false},
        {"OnePixelAboveIt", true, true, false, [](const TRect &r) { return QPoint(r.Right - 1, r.Bottom - 7); }, false},
        {"WithoutTheResizer", false, true, false, [](const TRect &r) { return QPoint(r.Right - 1, r.Bottom - 1); }, false},
        {"WithoutTheRectangle", true, false, false, [](const TRect &r) { return QPoint(r.Right - 1, r.Bottom - 1); }, false},
        {"RightToLeftBottomLeft", true, true, true, [](const TRect &r) { return QPoint(r.Left + 1, r.Bottom - 1); }, true},
        {"RightToLeftNotBottomRight", true, true, true, [](const TRect &r) { return QPoint(r.Right - 2, r.Bottom - 1); },
         false},
    };
    for (const TCase &c : cases) {
        TResizeGrid f;
        f.t.g->SetSelectionResizer(c.resizer);
        f.t.g->SetSelectionRectangle(c.rectangle);
        if (c.rightToLeft)
            f.t.g->ChangeGridOrientation(true);
        QCoreApplication::processEvents();
        // The point is taken after the orientation change, since that moves the cell's rectangle.
        const QPoint p = c.at(f.Last());
        f.m.Move(p);
        // The hover mode is checked after a move with no button held, before any press.
        EXPECT_EQ(f.t.g->MouseSelectMode() == grid::msResize, c.starts) << c.name << ": the hover mode";
        f.m.Press(p);
        // A press on the handle leaves the current cell and the selection
        // until the mouse moves; any other press selects the cell.
        EXPECT_EQ(f.t.Sel(), c.starts ? QStringLiteral("1,1-2,2") : QStringLiteral("2,2-2,2")) << c.name;
        EXPECT_EQ(f.t.Cell(), QStringLiteral("2,2")) << c.name;
        f.m.Release(p);
        // A drop without a move still reports both events, with the rectangle unchanged.
        const QStringList drop{QStringLiteral("resize 1,1-2,2 -> 1,1-2,2"), QStringLiteral("resized 1,1-2,2 -> 1,1-2,2")};
        EXPECT_EQ(f.t.Log, c.starts ? drop : QStringList()) << c.name;
    }
}

TEST(MouseResize, ACurrentCellAtTheTopLeftStaysUntilTheMouseMoves)
{
    TResizeGrid f;
    // Selected from the bottom-right up: the current cell is the top-left.
    f.t.g->MoveColRow(2, 2, true, false);
    f.t.g->MoveColRow(1, 1, false, false);
    ASSERT_EQ(f.t.Cell(), QStringLiteral("1,1"));
    ASSERT_EQ(f.t.Sel(), QStringLiteral("1,1-2,2"));
    const TRect r = f.Last();
    // Right-2, Bottom-2 lies inside the six-pixel handle.
    f.m.Press(QPoint(r.Right - 2, r.Bottom - 2));
    EXPECT_EQ(f.t.Cell(), QStringLiteral("1,1"));
    EXPECT_EQ(f.t.Sel(), QStringLiteral("1,1-2,2"));
    // The handle still drags the bottom-right corner.
    f.m.Move(Centre(f.t.g->CellRect(3, 3)));
    EXPECT_EQ(f.t.Sel(), QStringLiteral("1,1-3,3"));
    f.m.Release(Centre(f.t.g->CellRect(3, 3)));
    EXPECT_EQ(f.t.Log.last(), QStringLiteral("resized 1,1-2,2 -> 1,1-3,3"));
}

TEST(MouseResize, DraggingTheHandleGrowsAndShrinksTheSelectionFromItsTopLeft)
{
    struct TCase {
        const char *name;
        // Where the handle is dropped.
        std::function<QPoint(TSketchGrid &)> to;
        const char *selection;
    };
    // Plain's last cell is 4,5, so the beyond case stops there; over the header, the row stops at
    // 1.
    const std::vector<TCase> cases{
        {"DownAndRight", [](TSketchGrid &t) { return Centre(t.g->CellRect(3, 4)); }, "1,1-3,4"},
        {"ShrunkToTheFirstCell", [](TSketchGrid &t) { return Centre(t.g->CellRect(1, 1)); }, "1,1-1,1"},
        {"DownOnly", [](TSketchGrid &t) { return Centre(t.g->CellRect(2, 5)); }, "1,1-2,5"},
        {"BeyondTheCellsStopsAtTheLast", [](TSketchGrid &t) { return QPoint(t.g->viewport()->width() - 1,
                                                                            t.g->viewport()->height() - 1); },
         "1,1-4,5"},
        {"OverTheHeaderStopsAtTheFirstRow", [](TSketchGrid &t) { return Centre(t.g->CellRect(3, 0)); }, "1,1-3,1"},
        {"OntoAnInCellButton",
         [](TSketchGrid &t) {
             // This runs after the press, so the button appears in the middle of the drag and must
             // not catch the drop.
             t.g->AddButton(3, 4, 40, 16, QStringLiteral("Go"), grid::haCenter, grid::vaCenter);
             const TRect b = t.g->GetCellButtonRect(3, 4);
             return Centre(b);
         },
         "1,1-3,4"},
    };
    for (const TCase &c : cases) {
        TResizeGrid f;
        // The clipboard is emptied so the check below sees only what the press copied.
        f.t.fakes.clipboard.Clear();
        const TRect r = f.Last();
        f.m.Press(QPoint(r.Right - 2, r.Bottom - 2));
        // Cells of the selected block, tab-separated, with each row ending in CRLF.
        EXPECT_EQ(f.t.fakes.clipboard.AsText(), QStringLiteral("c1r1\tc2r1\r\nc1r2\tc2r2\r\n"))
            << c.name << ": the block is copied at the press";
        const QPoint to = c.to(f.t);
        f.m.Move(to);
        EXPECT_EQ(f.t.Sel(), QString::fromLatin1(c.selection)) << c.name << ": while dragged";
        f.m.Release(to);
        EXPECT_EQ(f.t.Sel(), QString::fromLatin1(c.selection)) << c.name;
        EXPECT_EQ(f.t.Log, (QStringList{QStringLiteral("resize 1,1-2,2 -> %1").arg(QString::fromLatin1(c.selection)),
                                        QStringLiteral("resized 1,1-2,2 -> %1").arg(QString::fromLatin1(c.selection))}))
            << c.name;
        EXPECT_EQ(f.t.g->MouseSelectMode(), grid::msNormal) << c.name;
        // The next move without the button changes nothing.
        f.m.Move(Centre(f.t.g->CellRect(4, 5)));
        EXPECT_EQ(f.t.Sel(), QString::fromLatin1(c.selection)) << c.name << ": after the drop";
    }
}

TEST(MouseResize, AMoveWithoutTheButtonDoesNotDragTheHandle)
{
    TResizeGrid f;
    const TRect r = f.Last();
    f.m.Press(QPoint(r.Right - 2, r.Bottom - 2));
    // The release went to another window: the next move comes without
    // the button.
    const QPointF to = Centre(f.t.g->CellRect(3, 4));
    // A hand-made event with no buttons held, because the drag must check the buttons themselves,
    // not just that a press came earlier.
    QMouseEvent move(QEvent::MouseMove, to, f.t.g->viewport()->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f.t.g->viewport(), &move);
    EXPECT_EQ(f.t.Sel(), QStringLiteral("1,1-2,2"));
    // Ends the press so no drag is left open.
    f.m.Release(QPoint(r.Right - 2, r.Bottom - 2));
}

TEST(MouseResize, BelowTheViewTheGridScrollsARowPerMove)
{
    // A header row plus 30 body rows, which is more than the view shows.
    std::vector<const char *> tall{"# # # # #"};
    for (int i = 0; i < 30; ++i)
        tall.push_back("# . . . .");
    TSketchGrid t(tall);
    TMouse m(t);
    t.Options({platform::goRangeSelect});
    t.g->SetSelectionRectangle(true);
    t.g->SetSelectionResizer(true);
    t.Start(1, 1);
    const int visible = t.g->VisibleRowCount();
    ASSERT_LT(visible, 20) << "the view shows part of the rows";
    const TRect r = t.g->CellRect(1, 1);
    m.Press(QPoint(r.Right - 2, r.Bottom - 2));
    const QWidget *view = t.g->viewport();
    const int x = Centre(r).x();
    // The button held, the mouse goes on below the grid.
    for (int i = 0; i < 3; ++i)
        m.Move(QPoint(x, view->height() + 2 + i));
    EXPECT_EQ(t.g->TopRow(), 4) << "three moves, three rows";
    // While scrolling, the selection reaches the last visible row.
    EXPECT_EQ(t.Sel(), QStringLiteral("1,1-1,%1").arg(t.g->TopRow() + t.g->VisibleRowCount() - 1));
    // Back over the header the view scrolls up again.
    m.Move(QPoint(x, 2));
    EXPECT_EQ(t.g->TopRow(), 3);
    EXPECT_EQ(t.Sel(), QStringLiteral("1,1-1,3"));
    m.Release(QPoint(x, 2));
}

TEST(MouseResize, TheDropFillsTheGrownSelectionOnlyWhereEditingWasSwitchedOff)
{
    struct TCase {
        const char *name;
        bool spreadSheet;
        const char *filled;
    };
    // A spreadsheet grid editing on double clicks only: the selection rule
    // switched editing off for the range, so the block taken at the press
    // fills the grown selection.
    const std::vector<TCase> cases{
        {"SpreadSheetEditingOnDoubleClick", true, "x x x x"},
        {"PlainGrid", false, "x c1r2 c1r3 c1r4"},
    };
    for (const TCase &c : cases) {
        TResizeGrid f;
        f.t.g->SetCells(1, 1, QStringLiteral("x"));
        if (c.spreadSheet) {
            f.t.g->SetSpreadSheet(true);
            f.t.g->MouseActions().SetEditOnDblClickOnly(true);
        }
        // Clicking selects the single cell; in the spreadsheet case this also switches editing
        // off.
        f.m.Click(Centre(f.t.g->CellRect(1, 1)));
        ASSERT_EQ(f.t.Sel(), QStringLiteral("1,1-1,1")) << c.name;
        EXPECT_EQ(f.t.g->EditDisable(), c.spreadSheet) << c.name << ": the selection rule's switch";
        const TRect r = f.t.g->CellRect(1, 1);
        // For a one-cell selection, Right-3, Bottom-3 lies in its handle.
        f.m.Press(QPoint(r.Right - 3, r.Bottom - 3));
        f.m.Move(Centre(f.t.g->CellRect(1, 4)));
        f.m.Release(Centre(f.t.g->CellRect(1, 4)));
        QStringList column;
        for (int row = 1; row <= 4; ++row)
            column << f.t.g->Cells(1, row);
        // When filled, the x copied at the press repeats down the column; otherwise the sketch's
        // own texts stay.
        EXPECT_EQ(column.join(u' '), QString::fromLatin1(c.filled)) << c.name;
        EXPECT_FALSE(f.t.g->EditDisable()) << c.name << ": the drop ends the switch";
        // One resize and one resized event per drop.
        EXPECT_EQ(f.t.Log.size(), 2) << c.name;
    }
}

TEST(FixedAsButtons, PressAndReleaseTable)
{
    struct TCase {
        const char *name;
        bool asButtons;
        bool bothLines;
        QPoint press;   // cells
        QPoint release; // cells
        bool drawnSunken;
        const char *clicks;
    };
    const std::vector<TCase> cases{
        {"ColumnHeaderReleasedOnItself", true, true, {2, 0}, {2, 0}, true, "2,0"},
        {"RowHeaderReleasedOnItself", true, true, {0, 3}, {0, 3}, true, "0,3"},
        {"ReleasedOnAnotherHeader", true, true, {2, 0}, {3, 0}, true, ""},
        {"ReleasedOnANormalCell", true, true, {0, 3}, {2, 3}, true, ""},
        {"WithoutTheOption", false, true, {2, 0}, {2, 0}, false, ""},
        {"WithoutBothFixedLines", true, false, {2, 0}, {2, 0}, false, ""},
        {"NormalCellsAreNoButtons", true, true, {2, 2}, {2, 2}, false, ""},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        t.g->SetFixedAsButtons(c.asButtons);
        // A fixed cell acts as a button only when both fixed grid lines are on, as the
        // WithoutBothFixedLines case shows.
        platform::TGridOptions o = t.g->Options();
        o.Include(platform::goFixedVertLine);
        if (c.bothLines)
            o.Include(platform::goFixedHorzLine);
        else
            o.Exclude(platform::goFixedHorzLine);
        t.g->SetOptions(o);
        QStringList clicks;
        // The handler captures clicks by reference, so it is cleared at the end of each case
        // before clicks goes away.
        t.g->OnButtonClick = [&](platform::TObject *, int col, int row) { clicks << QStringLiteral("%1,%2").arg(col).arg(row); };
        t.Start(1, 1);
        const TRect pressed = t.g->CellRect(c.press.x(), c.press.y());
        m.Press(Centre(pressed));
        // Drawn sunken means the pushed rectangle is this cell's and the pushed flag is set.
        EXPECT_EQ(t.g->PushedFixedCell() == pressed && t.g->FixedCellPushed(), c.drawnSunken) << c.name;
        m.Release(Centre(t.g->CellRect(c.release.x(), c.release.y())));
        EXPECT_FALSE(t.g->FixedCellPushed()) << c.name << ": the release lets it go";
        EXPECT_TRUE(t.g->PushedFixedCell().IsEmpty()) << c.name;
        EXPECT_EQ(clicks.join(u' '), QString::fromLatin1(c.clicks)) << c.name;
        t.g->OnButtonClick = nullptr;
    }
}

TEST(FixedAsButtons, APressedCellIsDrawnSunkenUntilTheRelease)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    t.g->SetFixedAsButtons(true);
    t.Options({platform::goFixedVertLine, platform::goFixedHorzLine});
    t.Start(1, 1);
    const TRect r = t.g->CellRect(2, 0);
    const QImage before = Shot(*t.g);
    m.Press(Centre(r));
    const QImage pressed = Shot(*t.g);
    // The sunken edge: the top-left inner line turns dark, the bottom-right
    // one light.
    EXPECT_LT(qGray(pressed.pixel(r.Left + 3, r.Top)), qGray(before.pixel(r.Left + 3, r.Top)));
    EXPECT_LT(qGray(pressed.pixel(r.Left, r.Top + 3)), qGray(before.pixel(r.Left, r.Top + 3)));
    EXPECT_TRUE(pressed.save(Dir() + QStringLiteral("/grid-fixed-button-pressed.png")));
    m.Release(Centre(r));
    const QImage after = Shot(*t.g);
    // After the release, the pixels must match exactly, not just get lighter.
    EXPECT_EQ(after.pixel(r.Left + 3, r.Top), before.pixel(r.Left + 3, r.Top)) << "raised again";
    EXPECT_EQ(after.pixel(r.Left, r.Top + 3), before.pixel(r.Left, r.Top + 3));
}

TEST(SpinButtons, APressOnAnAlwaysVisibleButtonStepsOnceAsTheEditorOpens)
{
    struct TCase {
        const char *name;
        bool alwaysVisible;
        std::function<QPoint(const TRect &)> at;
        int value;
    };
    // The buttons are 17 pixels wide, from Right-17 to Right-1; the upper half steps 5 up to 6,
    // the lower half down to 4.
    const std::vector<TCase> cases{
        {"UpperButton", true, [](const TRect &r) { return QPoint(r.Right - 5, r.Top + 3); }, 6},
        {"LowerButton", true, [](const TRect &r) { return QPoint(r.Right - 5, r.Bottom - 3); }, 4},
        {"JustInsideTheButtonsPlace", true, [](const TRect &r) { return QPoint(r.Right - 17, r.Top + 3); }, 6},
        {"LeftOfTheButtons", true, [](const TRect &r) { return QPoint(r.Right - 18, r.Top + 3); }, 5},
        {"ButtonsNotShown", false, [](const TRect &r) { return QPoint(r.Right - 5, r.Top + 3); }, 5},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        t.Options({platform::goEditing});
        // With direct editing, the click opens the spin editor without a double click.
        t.g->MouseActions().SetDirectEdit(true);
        t.g->SetDefaultEditor(grid::edSpinEdit);
        t.g->ControlLook().SetSpinButtonsAlwaysVisible(c.alwaysVisible);
        t.g->SetCells(2, 2, QStringLiteral("5"));
        t.Start(1, 1);
        m.Click(c.at(t.g->CellRect(2, 2)));
        ASSERT_TRUE(t.g->SpinEdit() && t.g->SpinEdit()->isVisible()) << c.name << ": the press opened the editor";
        EXPECT_EQ(t.g->SpinEdit()->Value(), c.value) << c.name;
        // The press's step flags are cleared once applied, so they cannot step again.
        EXPECT_FALSE(t.g->SpinUpClick() || t.g->SpinDnClick()) << c.name << ": used once";
        // Opened again from the keyboard it does not step.
        t.Key(Qt::Key_Escape);
        ASSERT_FALSE(t.g->SpinEdit()->isVisible()) << c.name;
        t.Key(Qt::Key_F2);
        ASSERT_TRUE(t.g->SpinEdit()->isVisible()) << c.name;
        // F2 reopens the editor on the stored 5, with no leftover step.
        EXPECT_EQ(t.g->SpinEdit()->Value(), 5) << c.name << ": F2 after Escape";
    }
}

TEST(GroupSelect, AReleaseOnAnExpandedNodeRowSelectsItsGroup)
{
    struct TCase {
        const char *name;
        bool autoSelect;
        bool disjunctRows;
        bool contracted;
        const char *selection;
        const char *flagged;
    };
    // The expectations count rows 1 to 3 as node 1's group, across columns 1 to 4.
    const std::vector<TCase> cases{
        {"SelectsTheNodeAndItsChildren", true, false, false, "1,1-4,3", ""},
        {"FlagsTheChildRows", true, true, false, "2,1-2,1", "1 2 3"},
        {"WithoutTheOption", false, false, false, "2,1-2,1", ""},
        {"AContractedNode", true, false, true, "2,1-2,1", ""},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        t.g->AddNode(1, 3);
        t.g->Grouping().SetAutoSelectGroup(c.autoSelect);
        t.g->MouseActions().SetDisjunctRowSelect(c.disjunctRows);
        if (c.contracted)
            t.g->ContractNode(1);
        // The current cell starts away from the node row, so the click is what makes the
        // selection.
        t.Start(3, 2);
        m.Click(Centre(t.g->CellRect(2, 1)));
        EXPECT_EQ(t.Sel(), QString::fromLatin1(c.selection)) << c.name;
        QStringList flagged;
        // Row flags are only collected in the disjunct case; otherwise flagged stays empty.
        for (int row = 0; row < t.g->RowCount(); ++row)
            if (c.disjunctRows && t.g->GetRowSelect(row))
                flagged << QString::number(row);
        EXPECT_EQ(flagged.join(u' '), QString::fromLatin1(c.flagged)) << c.name;
    }
}

namespace {

// Headers that hover, with their drop-down button.
struct THeaderGrid {
    THeaderGrid()
    {
        // Every fixed cell can hover, and headers show a drop-down button.
        t.g->SetHoverFixedCells(grid::hfAll);
        t.g->ControlLook().SetFixedDropDownButton(true);
        t.Start(1, 1);
    }
    TSketchGrid t{Plain};
    TMouse m{t};
};

} // namespace

TEST(HeaderDropDown, APressOnTheButtonOpensTheMenuBelowIt)
{
    struct TCase {
        const char *name;
        bool colSizing;
        bool canShow;
        int dx; // from the cell's right edge
        bool opens;
    };
    // The button covers Right-15 through Right-1, so the menu's position, Right-16, is just left
    // of it. With column sizing on, the last two pixels belong to the sizing edge.
    const std::vector<TCase> cases{
        {"MiddleOfTheButton", false, true, -8, true},
        {"ItsLeftBorderIsOutside", false, true, -16, false},
        {"JustInsideItsLeftBorder", false, true, -15, true},
        {"LastPixel", false, true, -1, true},
        {"LastPixelsKeptForSizing", true, true, -2, false},
        {"InsideTheSizingMargin", true, true, -3, true},
        {"AColumnThatShowsNoButton", false, false, -8, false},
    };
    for (const TCase &c : cases) {
        THeaderGrid f;
        if (c.colSizing)
            f.t.Options({platform::goColSizing});
        // c is captured by reference, which holds only for this case; the handler is cleared
        // before the next one.
        f.t.g->OnCanShowFixedDropDown = [&](platform::TObject *, int, bool &allow) { allow = c.canShow; };
        platform::TPopupMenu menu(f.t.g);
        menu.addAction(QStringLiteral("Sort"));
        f.t.g->SetFixedDropDownMenu(&menu);
        QStringList log;
        f.t.g->OnFixedDropDownClick = [&](platform::TObject *, int col, int row, platform::TPopupMenu *&shown, bool &) {
            log << QStringLiteral("click %1,%2 tag %3").arg(col).arg(row).arg(shown ? shown->Tag() : -1);
        };
        const TRect r = f.t.g->CellRect(3, 0);
        const QPoint p(r.Right + c.dx, (r.Top + r.Bottom) / 2);
        f.m.Press(p);
        EXPECT_EQ(menu.isVisible(), c.opens) << c.name;
        // The expected tag equals the pressed column, 3.
        EXPECT_EQ(log, c.opens ? QStringList{QStringLiteral("click 3,0 tag 3")} : QStringList()) << c.name;
        if (c.opens) {
            // The menu opens below the header, lined up with the button's left border, in screen
            // coordinates.
            EXPECT_EQ(menu.pos(), f.t.g->viewport()->mapToGlobal(QPoint(r.Right - 16, r.Bottom))) << c.name;
            EXPECT_TRUE(f.t.g->DropDownDown()) << c.name;
            EXPECT_TRUE(f.t.g->NoMouseLeave()) << c.name << ": the header stays highlighted while the menu shows";
            EXPECT_EQ(f.t.g->HoverFixedCell(), platform::TPoint(3, 0)) << c.name;
            menu.hide();
            QCoreApplication::processEvents();
            EXPECT_FALSE(f.t.g->DropDownDown()) << c.name << ": the closed menu lets the button go";
            EXPECT_FALSE(f.t.g->NoMouseLeave()) << c.name;
            EXPECT_EQ(f.t.g->HoverFixedCell(), platform::TPoint(-1, -1)) << c.name;
        }
        // The menu took the release; the button goes up all the same.
        f.m.Release(p);
        f.t.g->OnCanShowFixedDropDown = nullptr;
        f.t.g->OnFixedDropDownClick = nullptr;
        // The menu and log are locals of this case, so the grid's handlers and menu pointer are
        // cleared before they go.
        f.t.g->SetFixedDropDownMenu(nullptr);
    }
}

TEST(HeaderDropDown, TheHandlerMayKeepTheHeaderHighlightedOrShowNoMenu)
{
    THeaderGrid f;
    f.t.g->SortSettings().SetShow(true);
    const TRect r = f.t.g->CellRect(2, 0);
    const QPoint button(r.Right - 8, (r.Top + r.Bottom) / 2);
    // No menu: the event alone; the press ends there and the release on
    // the button's place does not sort.
    int clicks = 0;
    f.t.g->OnFixedDropDownClick = [&](platform::TObject *, int, int, platform::TPopupMenu *&, bool &keep) {
        ++clicks;
        // Keeping the header highlighted is asked for without giving any menu, so only the event
        // runs.
        keep = true;
    };
    f.m.Press(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.t.g->DropDownDown());
    EXPECT_TRUE(f.t.g->NoMouseLeave()) << "kept highlighted";
    f.m.Release(button);
    EXPECT_FALSE(f.t.g->DropDownDown());
    EXPECT_EQ(f.t.g->SortSettings().Column(), -1) << "the button's place never sorts";
    // Leaving the grid keeps the hovered header while it is kept.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.t.g->viewport(), &leave);
    EXPECT_EQ(f.t.g->HoverFixedCell(), platform::TPoint(2, 0));
    // The rest of the header still sorts.
    f.t.g->OnFixedDropDownClick = nullptr;
    // Undoes the highlight that the handler kept, so the click below is handled like a plain one.
    f.t.g->SetNoMouseLeave(false);
    f.m.Click(Centre(r));
    EXPECT_EQ(f.t.g->SortSettings().Column(), 2);
}

TEST(HeaderDropDown, APressedHeaderShowsTheDownGradientUntilTheRelease)
{
    THeaderGrid f;
    f.t.g->SetLook(grid::glXP);
    f.t.g->ControlLook().SetFixedDropDownButton(false);
    // All four down-gradient colours are equal, so any background pixel of the pressed header gets
    // that one colour.
    f.t.g->ControlLook().SetFixedGradientDownFrom(0x0000C0);
    f.t.g->ControlLook().SetFixedGradientDownTo(0x0000C0);
    f.t.g->ControlLook().SetFixedGradientDownMirrorFrom(0x0000C0);
    f.t.g->ControlLook().SetFixedGradientDownMirrorTo(0x0000C0);
    const TRect r = f.t.g->CellRect(2, 0);
    const QPoint at = Centre(r);
    // A point of the header's background, away from its text.
    const QPoint probe(r.Right - 6, r.Top + 8);
    // Moves to where the mouse already is are not delivered.
    f.m.Move(at - QPoint(3, 0));
    f.m.Move(at);
    ASSERT_EQ(f.t.g->HoverFixedCell(), platform::TPoint(2, 0));
    const QImage hovered = Shot(*f.t.g);
    f.m.Press(at);
    const QImage pressed = Shot(*f.t.g);
    EXPECT_TRUE(f.t.g->FixedCellPushed());
    // The mask drops the alpha byte before comparing.
    EXPECT_EQ(pressed.pixel(probe) & 0xFFFFFF, qRgb(0xC0, 0, 0) & 0xFFFFFF) << "the down colour (red in the low byte)";
    EXPECT_NE(hovered.pixel(probe), pressed.pixel(probe));
    EXPECT_TRUE(pressed.save(Dir() + QStringLiteral("/grid-header-pressed.png")));
    f.m.Release(at);
    EXPECT_FALSE(f.t.g->FixedCellPushed());
    EXPECT_EQ(Shot(*f.t.g).pixel(probe), hovered.pixel(probe)) << "hovered again after the release";
}

TEST(MouseScreenshots, TheSelectionRectangleWithItsHandleWhileDragged)
{
    TResizeGrid f;
    // The current cell's focus frame would cross the handle.
    f.t.g->SetHideFocusRect(true);
    // Given in the same low-byte-red order as the header test, so the rectangle and handle draw
    // red.
    f.t.g->SetSelectionRectangleColor(0x0000FF);
    const TRect r = f.Last();
    f.m.Press(QPoint(r.Right - 2, r.Bottom - 2));
    f.m.Move(Centre(f.t.g->CellRect(3, 4)));
    const QImage shot = Shot(*f.t.g);
    const TRect last = f.t.g->CellRect(3, 4);
    // The handle: a square of the rectangle's colour in the new last
    // cell's corner, the selection's fill just left of it.
    const QRgb red = qRgb(0xFF, 0, 0);
    // The 4x4 corner pixels, from Right-4 to Right-1 and Bottom-4 to Bottom-1, must all be the
    // handle's colour.
    for (int dx = 1; dx <= 4; ++dx)
        for (int dy = 1; dy <= 4; ++dy)
            EXPECT_EQ(shot.pixel(last.Right - dx, last.Bottom - dy) & 0xFFFFFF, red & 0xFFFFFF) << dx << "," << dy;
    // Right-6 is outside the painted square and shows the selection's fill.
    EXPECT_NE(shot.pixel(last.Right - 6, last.Bottom - 2) & 0xFFFFFF, red & 0xFFFFFF);
    EXPECT_TRUE(shot.save(Dir() + QStringLiteral("/grid-selection-resize-handle.png")));
    // Four times as large around the handle, to see it.
    const QRect around(last.Right - 40, last.Bottom - 20, 50, 28);
    EXPECT_TRUE(shot.copy(around).scaled(around.size() * 4).save(Dir() + QStringLiteral("/grid-selection-resize-handle-zoom.png")));
    f.m.Release(Centre(f.t.g->CellRect(3, 4)));
}
