// The string grid's mouse, driven by real mouse events through QTest at
// cell positions: what a press hits, the release that clicks or sorts, the
// double click that sizes, the right click, sizing feedback, hover and the
// disjunct cell picks.

#include "NavigationFixture.h"

#include "grid/editing/ExtInplaceEdit.h"
#include "platform/process/UrlOpener.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

using namespace gridtest;
using platform::TGridRect;
using platform::TRect;

namespace {

// Row 0 and column 0 are the fixed headers, and columns and rows 1 to 4 form the body, which is
// why a whole row reads 1,3-4,3 and select-all reads 1,1-4,4 below.
const std::vector<const char *> Plain{
    "# # # # #",
    "# . . . .",
    "# . . . .",
    "# . . . .",
    "# . . . .",
};

// Integer midpoint of a cell rectangle in viewport coordinates, where every click here is aimed.
QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// Sends real mouse events to the grid's viewport and runs pending events after each press and
// release, so the grid has reacted before the test reads its state.
struct TMouse {
    explicit TMouse(TSketchGrid &t) : t(t) {}
    QWidget *V() const { return t.g->viewport(); }
    void Press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        // The move comes first, as it does with a real pointer, so any state the grid keeps from
        // mouse moves matches the press position.
        QTest::mouseMove(V(), p);
        QTest::mousePress(V(), b, m, p);
        QCoreApplication::processEvents();
    }
    void Release(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(V(), b, m, p);
        QCoreApplication::processEvents();
    }
    void Click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(p, m, b);
        Release(p, m, b);
    }
    void ClickCell(int col, int row, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Clicks at the centre of the cell, with the left button unless Click is called directly.
        Click(Centre(t.g->CellRect(col, row)), m);
    }
    // A reference only: the TSketchGrid has to outlive the TMouse built on it.
    TSketchGrid &t;
};

} // namespace

TEST(MousePress, OnCanClickCellRefusingChangesNothing)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    int clicks = 0;
    t.g->OnClickCell = [&](platform::TObject *, int, int) { ++clicks; };
    // Refusing in OnCanClickCell must stop the whole click: the current cell, the selection and
    // OnClickCell all stay as they were.
    t.g->OnCanClickCell = [](platform::TObject *, int, int, bool &allow) { allow = false; };
    t.Start(1, 1);
    m.ClickCell(3, 3);
    EXPECT_EQ(t.Cell(), QStringLiteral("1,1"));
    EXPECT_EQ(t.Sel(), QStringLiteral("1,1-1,1"));
    EXPECT_EQ(clicks, 0);
    // With the veto handler removed, the same click now moves to the cell and fires OnClickCell
    // once.
    t.g->OnCanClickCell = nullptr;
    m.ClickCell(3, 3);
    EXPECT_EQ(t.Cell(), QStringLiteral("3,3")) << "the real mouse event reaches the cell";
    EXPECT_EQ(clicks, 1);
    // The handler captures the local counter by reference, so it is cleared before the test ends.
    t.g->OnClickCell = nullptr;
}

TEST(MousePress, HitsTable)
{
    struct TCase {
        const char *name;
        std::function<void(TSketchGrid &)> setup;
        // The press position from the cell (2, 2): its rectangle, and what
        // the test reads after the click.
        std::function<QPoint(TSketchGrid &, const TRect &)> where;
        std::function<QString(TSketchGrid &)> result;
        const char *expected;
    };
    auto editing = [](TSketchGrid &t) { t.Options({platform::goEditing}); };
    // Column 2 is widened to 60 and cell (2,2) gets a five-unit rating; the press lands dx pixels
    // right of the cell's left edge, and the rating is read back through Floats. The four cases
    // pin the steps: 8 pixels reads 0, 9 and 17 read 0.5, and 18 reads 1.
    auto ratingAt = [editing](int dx, const char *name, const char *expected) {
        return TCase{name,
                     [editing](TSketchGrid &t) {
                         editing(t);
                         t.g->SetColWidths(2, 60);
                         t.g->AddRating(2, 2, 5, 0x00FFFF, 0x808080);
                     },
                     [dx](TSketchGrid &, const TRect &r) { return QPoint(r.Left + dx, (r.Top + r.Bottom) / 2); },
                     [](TSketchGrid &t) { return QString::number(t.g->Floats(2, 2)); }, expected};
    };
    const std::vector<TCase> cases{
        ratingAt(8, "RatingAt8", "0"),
        ratingAt(9, "RatingAt9", "0.5"),
        ratingAt(17, "RatingAt17", "0.5"),
        ratingAt(18, "RatingAt18", "1"),
        {"RowHeaderSelectsTheRow",
         [](TSketchGrid &t) { t.g->MouseActions().SetRowSelect(true); },
         [](TSketchGrid &t, const TRect &) { return Centre(t.g->CellRect(0, 3)); },
         [](TSketchGrid &t) { return t.Sel(); }, "1,3-4,3"},
        {"ColumnHeaderSelectsTheColumn",
         [](TSketchGrid &t) {
             t.g->MouseActions().SetColSelect(true);
             // Range selection is on as well, and a column header click is expected to cover all
             // four body rows of column 3: 3,1-3,4.
             t.Options({platform::goRangeSelect});
         },
         [](TSketchGrid &t, const TRect &) { return Centre(t.g->CellRect(3, 0)); },
         [](TSketchGrid &t) { return t.Sel(); }, "3,1-3,4"},
        {"CornerSelectsAll",
         [](TSketchGrid &t) {
             t.g->MouseActions().SetAllSelect(true);
             // A click on the corner cell (0,0) selects the whole body, 1,1-4,4.
             t.Options({platform::goRangeSelect});
         },
         [](TSketchGrid &t, const TRect &) { return Centre(t.g->CellRect(0, 0)); },
         [](TSketchGrid &t) { return t.Sel(); }, "1,1-4,4"},
        {"HeaderWithoutSelectOptionSelectsNothing", nullptr,
         [](TSketchGrid &t, const TRect &) { return Centre(t.g->CellRect(0, 3)); },
         [](TSketchGrid &t) { return t.Sel(); }, "1,1-1,1"},
        {"DirectEditOpensTheEditor",
         [editing](TSketchGrid &t) {
             editing(t);
             // With DirectEdit, the first click both moves to cell (2,2) and opens the editor
             // (EditorMode 1); the next case, without it, reads 0.
             t.g->MouseActions().SetDirectEdit(true);
         },
         [](TSketchGrid &, const TRect &r) { return Centre(r); },
         [](TSketchGrid &t) { return QStringLiteral("%1 %2").arg(t.Cell()).arg(t.g->EditorMode()); }, "2,2 1"},
        {"WithoutDirectEditAFirstClickOnlySelects", editing,
         [](TSketchGrid &, const TRect &r) { return Centre(r); },
         [](TSketchGrid &t) { return QStringLiteral("%1 %2").arg(t.Cell()).arg(t.g->EditorMode()); }, "2,2 0"},
    };
    // Each case gets a fresh grid, so no setting or handler carries over from the case before it.
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        // A null setup keeps the defaults, as the header case without a select option needs.
        if (c.setup)
            c.setup(t);
        t.Start(1, 1);
        // The target rectangle is taken after Start and after setup, so it already reflects
        // changes such as the widened column.
        m.Click(c.where(t, t.g->CellRect(2, 2)));
        // The comparison is made on std::string so that gtest prints both texts, tagged with the
        // case name.
        EXPECT_EQ(c.result(t).toStdString(), c.expected) << c.name;
    }
}

TEST(MousePress, ACheckBoxTogglesAndAFixedRowBoxChecksTheColumn)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    t.Options({platform::goEditing});
    t.g->MouseActions().SetCheckAllCheck(true);
    // Check boxes go in column 3 for every row, including the fixed row 0, whose box is the one
    // that checks the whole column.
    for (int r = 0; r <= 4; ++r)
        t.g->AddCheckBox(3, r, false, false);
    QStringList log;
    t.g->OnCheckBoxClick = [&](platform::TObject *, int col, int row, bool state) {
        log << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(state);
    };
    // Scans the cell pixel by pixel for the first point that IsInCheckBox accepts, and returns the
    // point one pixel right of and below it.
    auto onBox = [&](int row) {
        const TRect r = t.g->CellRect(3, row);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (t.g->IsInCheckBox(3, row, x, y))
                    return QPoint(x + 1, y + 1);
        // A non-fatal failure: the empty point is still clicked, and the checks that follow fail
        // as well.
        ADD_FAILURE() << "no box in the cell";
        return QPoint();
    };
    t.Start(1, 1);
    m.Click(onBox(2));
    EXPECT_TRUE(t.g->IsChecked(3, 2));
    EXPECT_EQ(t.Cell(), QStringLiteral("3,2"));
    // With CheckAllCheck on, clicking the box in fixed row 0 is expected to check every body box
    // of column 3.
    m.Click(onBox(0));
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(t.g->IsChecked(3, r)) << r;
    // OnCheckBoxClick fires once per click, for the body box and then the header box, and not once
    // for each row the header click checks.
    EXPECT_EQ(log.join(u' '), QStringLiteral("3,2=1 3,0=1"));
    t.g->OnCheckBoxClick = nullptr;
}

TEST(MouseRelease, AnInCellButtonClicksOnlyWhenReleasedOnIt)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    t.g->SetColWidths(2, 60);
    // Column 2 is widened to 60 before a 40 by 16 button is centred in cell (2,2).
    t.g->AddButton(2, 2, 40, 16, QStringLiteral("Go"), grid::haCenter, grid::vaCenter);
    int clicks = 0;
    t.g->OnButtonClick = [&](platform::TObject *, int, int) { ++clicks; };
    t.Start(1, 1);
    const QPoint on = Centre(t.g->GetCellButtonRect(2, 2));
    m.Click(on);
    EXPECT_EQ(clicks, 1);
    // A press alone only marks the button as pushed; the click waits for the release.
    m.Press(on);
    EXPECT_EQ(t.g->PushedCellButton(), platform::TPoint(2, 2));
    // Released over another cell: no click, and the pushed marker goes back to (-1,-1).
    m.Release(Centre(t.g->CellRect(4, 4)));
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
    EXPECT_EQ(t.g->PushedCellButton(), platform::TPoint(-1, -1));
    t.g->OnButtonClick = nullptr;
}

TEST(MousePress, LinksOpenOnlyWebAndMailAddresses)
{
    struct TCase {
        const char *text;
        bool opened;
        const char *cell; // after the click
    };
    const TCase cases[]{
        {"http://example.com/a", true, "1,1"},
        {"https://example.com", true, "1,1"},
        {"mailto:someone@example.com", true, "1,1"},
        {"ftp://example.com/file", true, "1,1"},
        {"file:///etc/passwd", false, "1,1"},
        {"javascript://example.com", false, "1,1"},
        {"CELL://R3C4", false, "4,3"},
        {"CELL://X", false, "1,1"},
        {"see x://y here", false, "1,1"},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        t.g->SetURLShow(true);
        t.g->SetCells(2, 2, QString::fromLatin1(c.text));
        QStringList opened;
        QStringList anchors;
        // The recorder captures the local list and returns true; SetUrlOpener hands back the
        // previous opener, which is put back before the checks so it does not outlive this loop
        // pass.
        const platform::UrlOpener old = platform::SetUrlOpener([&](const QString &url) {
            opened << url;
            return true;
        });
        t.g->OnAnchorClick = [&](platform::TObject *, int, int, const QString &a, bool &) { anchors << a; };
        t.Start(1, 1);
        m.ClickCell(2, 2);
        platform::SetUrlOpener(old);
        t.g->OnAnchorClick = nullptr;
        // In every case the anchor handler receives the whole cell text, whether or not it is
        // opened.
        EXPECT_EQ(anchors, QStringList{QString::fromLatin1(c.text)}) << "the handler hears every anchor";
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.text;
        EXPECT_EQ(t.Cell().toStdString(), c.cell) << c.text;
    }
}

TEST(MouseRelease, HeaderClicksCycleTheSortAndUndoIt)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    // Column 2 starts as b, d, a, c in rows 1 to 4, an order that differs from both sorted orders,
    // so the undo step can be told apart.
    const QStringList texts{QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("c")};
    for (int r = 1; r <= 4; ++r)
        t.g->SetCells(2, r, texts[r - 1]);
    // UndoSort adds the third step of the cycle: ascending, descending, then the original order
    // with no sort column (-1).
    t.g->SortSettings().SetShow(true);
    t.g->SortSettings().SetUndoSort(true);
    auto column = [&] {
        QStringList l;
        for (int r = 1; r <= 4; ++r)
            l << t.g->Cells(2, r);
        return l.join(QString());
    };
    t.Start(1, 1);
    const QPoint header = Centre(t.g->CellRect(2, 0));
    m.Click(header);
    EXPECT_EQ(column(), QStringLiteral("abcd"));
    EXPECT_EQ(t.g->SortSettings().Column(), 2);
    m.Click(header);
    EXPECT_EQ(column(), QStringLiteral("dcba")) << "the second click reverses";
    m.Click(header);
    EXPECT_EQ(column(), QStringLiteral("bdac")) << "the third click undoes the sort";
    EXPECT_EQ(t.g->SortSettings().Column(), -1);
    m.Click(header);
    EXPECT_EQ(column(), QStringLiteral("abcd")) << "and the fourth sorts again";
}

TEST(MouseRelease, NoSortAfterSizingAndAutoSizeWithinThreePixels)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    t.Options({platform::goColSizing});
    t.g->SortSettings().SetShow(true);
    t.g->SetCells(2, 1, QStringLiteral("a much longer text than fits"));
    for (int r = 2; r <= 4; ++r)
        t.g->SetCells(2, r, QString(QChar(u'z' - r)));
    t.Start(1, 1);
    const TRect r = t.g->CellRect(2, 0);
    const int before = t.g->ColWidths(2);
    // Two pixels inside the right border of the header cell, which is still inside the three-pixel
    // sizing band.
    const QPoint edge(r.Right - 2, (r.Top + r.Bottom) / 2);
    // The double click at the border sizes the column to its longest text; the separate release
    // that follows is the one that must not sort.
    QTest::mouseDClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    m.Release(edge);
    EXPECT_GT(t.g->ColWidths(2), before) << "the column took its content's width";
    EXPECT_EQ(t.g->SortSettings().Column(), -1) << "the release after the sizing double click did not sort";
    EXPECT_EQ(t.g->Cells(2, 2), QStringLiteral("x"));
}

TEST(MouseMove, TheSizingHintShowsWhatOnColumnSizingReports)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    t.Options({platform::goColSizing});
    t.g->SetHintShowSizing(true);
    t.g->SortSettings().SetShow(true);
    QList<int> sizes;
    t.g->OnColumnSizing = [&](platform::TObject *, int, int size) { sizes << size; };
    t.Start(1, 1);
    const TRect r = t.g->CellRect(2, 0);
    const int before = t.g->ColWidths(2);
    // One pixel inside the border, so the press starts a sizing instead of a header click.
    const QPoint edge(r.Right - 1, (r.Top + r.Bottom) / 2);
    m.Press(edge);
    // A 15-pixel drag: OnColumnSizing is expected to report the old width plus 15, and the hint is
    // expected to show the same number.
    QTest::mouseMove(t.g->viewport(), edge + QPoint(15, 0));
    QCoreApplication::processEvents();
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.last(), before + 15);
    const grid::TExtStringGrid::THintRecord &hint = t.g->ShownHint();
    EXPECT_TRUE(hint.Visible);
    EXPECT_EQ(hint.Text, QStringLiteral("cw=<b>%1</b>").arg(before + 15));
    EXPECT_EQ(hint.MaxWidth, 200);
    EXPECT_TRUE(hint.Markup);
    EXPECT_EQ(hint.Color, t.g->HintColor());
    // The hint sits at the header cell's top-left corner in global screen coordinates.
    const QPoint place = t.g->viewport()->mapToGlobal(QPoint(r.Left, r.Top));
    EXPECT_EQ(hint.Place, platform::TPoint(place.x(), place.y()));
    // Released beyond the grid's right edge: the width stays.
    const QPoint outside(t.g->viewport()->width() + 20, edge.y());
    QTest::mouseMove(t.g->viewport(), outside);
    m.Release(outside);
    EXPECT_EQ(t.g->ColWidths(2), before);
    EXPECT_FALSE(t.g->ShownHint().Visible);
    EXPECT_EQ(t.g->SortSettings().Column(), -1) << "no sort after sizing";
    // A sizing released inside applies.
    m.Press(edge);
    QTest::mouseMove(t.g->viewport(), edge + QPoint(10, 0));
    m.Release(edge + QPoint(10, 0));
    EXPECT_EQ(t.g->ColWidths(2), before + 10);
    EXPECT_EQ(t.g->SortSettings().Column(), -1) << "no sort after sizing";
    // The handler captures the local list, so it is cleared before the test ends.
    t.g->OnColumnSizing = nullptr;
}

TEST(MouseMove, HoverRowAndHoverFixedCellFollowTheMouseAndLeave)
{
    TSketchGrid t(Plain);
    t.g->HoverRow = true;
    t.g->SetHoverFixedCells(grid::hfAll);
    t.Start(1, 1);
    QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(3, 2)));
    QCoreApplication::processEvents();
    // Over body cell (3,2), the hover row is row 2.
    EXPECT_EQ(t.g->HoverRowIndex(), 2);
    QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(2, 0)));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->HoverFixedCell(), platform::TPoint(2, 0));
    // Over the header cell, the hover row follows to the fixed row 0.
    EXPECT_EQ(t.g->HoverRowIndex(), 0);
    QEvent leave(QEvent::Leave);
    // sendEvent delivers the Leave at once, so both hover markers are already reset to -1 when
    // they are read.
    QCoreApplication::sendEvent(t.g->viewport(), &leave);
    EXPECT_EQ(t.g->HoverRowIndex(), -1);
    EXPECT_EQ(t.g->HoverFixedCell(), platform::TPoint(-1, -1));
}

// A hover move repaints the cells whose look it changes in the old and the
// new row: the fixed cells only when the hover colours reach them.
TEST(MouseMove, HoverRowRepaintsFixedCellsOnlyWhenItColoursThem)
{
    // Adds up the region of every paint event that reaches the viewport, and returns false so the
    // grid still paints.
    struct TPaints : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
        QRegion painted;
    };
    for (bool colourFixed : {false, true}) {
        TSketchGrid t(Plain);
        t.g->HoverRow = true;
        if (colourFixed)
            t.g->HoverRowCells.Include(grid::hcFixed);
        t.Start(1, 1);
        // The first move sets row 2 as the hover row before the filter is installed, so only the
        // repaints caused by the move to row 4 are counted.
        QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(2, 2)));
        QCoreApplication::processEvents();
        TPaints paints;
        t.g->viewport()->installEventFilter(&paints);
        QTest::mouseMove(t.g->viewport(), Centre(t.g->CellRect(3, 4)));
        QCoreApplication::processEvents();
        t.g->viewport()->removeEventFilter(&paints);
        EXPECT_EQ(t.g->HoverRowIndex(), 4);
        for (int row : {2, 4}) {
            for (int col = 1; col < 5; ++col)
                EXPECT_TRUE(paints.painted.contains(Centre(t.g->CellRect(col, row)))) << col << "," << row;
            // The fixed cell of the old and the new row is repainted exactly when hcFixed is
            // included.
            EXPECT_EQ(paints.painted.contains(Centre(t.g->CellRect(0, row))), colourFixed) << colourFixed << " row " << row;
        }
        // Row 3 lies between the two hover rows but is not repainted.
        EXPECT_FALSE(paints.painted.contains(Centre(t.g->CellRect(2, 3)))) << "a row the hover did not touch";
    }
}

TEST(MouseRightClick, SelectOnRightClickMovesFirst)
{
    for (bool select : {false, true}) {
        TSketchGrid t(Plain);
        TMouse m(t);
        t.g->MouseActions().SetSelectOnRightClick(select);
        QString seen;
        // The current cell is read inside the handler, so the text shows whether the cell moved
        // before the event fired: it stays 1,1 without SelectOnRightClick.
        t.g->OnRightClickCell = [&](platform::TObject *, int row, int col) {
            seen = QStringLiteral("%1,%2 at %3").arg(col).arg(row).arg(t.Cell());
        };
        t.Start(1, 1);
        m.Click(Centre(t.g->CellRect(3, 4)), Qt::NoModifier, Qt::RightButton);
        EXPECT_EQ(seen, select ? QStringLiteral("3,4 at 3,4") : QStringLiteral("3,4 at 1,1")) << select;
        t.g->OnRightClickCell = nullptr;
    }
}

TEST(MouseRightClick, URLEditOpensTheEditorOnALinkCell)
{
    struct TCase {
        const char *name;
        bool urlShow, urlEdit, editing;
        const char *text;
        const char *current; // after the right click
        bool editorOpen;
    };
    // The editor opens only when URLShow, URLEdit and editing are all on and the text is a link.
    // Without editing, the link cell still becomes current, but no editor opens.
    const TCase cases[] = {
        {"both on, a link", true, true, true, "http://example.test/a", "3,4", true},
        {"both on, a mail link", true, true, true, "mailto:someone@example.test", "3,4", true},
        {"both on, plain text", true, true, true, "no link here", "1,1", false},
        {"URLShow only", true, false, true, "http://example.test/a", "1,1", false},
        {"URLEdit only", false, true, true, "http://example.test/a", "1,1", false},
        {"both on, no editing: current, not edited", true, true, false, "http://example.test/a", "3,4", false},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(Plain);
        TMouse m(t);
        if (c.editing)
            t.Options({platform::goEditing});
        t.g->SetURLShow(c.urlShow);
        t.g->SetURLEdit(c.urlEdit);
        t.g->SetCells(3, 4, QString::fromLatin1(c.text));
        t.Start(1, 1);
        m.Click(Centre(t.g->CellRect(3, 4)), Qt::NoModifier, Qt::RightButton);
        EXPECT_EQ(t.Cell(), QString::fromLatin1(c.current)) << c.name;
        // Open means editor mode, an existing editor and that editor being visible; the checks
        // short-circuit, so a missing editor is never dereferenced.
        const bool open = t.g->EditorMode() && t.g->NormalEdit() && t.g->NormalEdit()->isVisible();
        EXPECT_EQ(open, c.editorOpen) << c.name;
        if (open) {
            EXPECT_EQ(t.g->NormalEdit()->text(), QString::fromLatin1(c.text)) << c.name;
        }
        // A right click only opens the editor on the text; it never changes the cell.
        EXPECT_EQ(t.g->Cells(3, 4), QString::fromLatin1(c.text)) << c.name << ": nothing written";
    }
}

TEST(MouseRelease, DisjunctCellClicks)
{
    TSketchGrid t(Plain);
    TMouse m(t);
    platform::TGridOptions o = t.g->Options();
    o.Exclude(platform::goEditing);
    t.g->SetOptions(o);
    t.g->MouseActions().SetDisjunctCellSelect(true);
    auto listed = [&] {
        QStringList l;
        // The selected cells are read as column and row pairs, in list order.
        for (const auto &[c, r] : t.g->SelectedCells().Cells())
            l << QStringLiteral("%1,%2").arg(c).arg(r);
        return l.join(u' ');
    };
    t.Start(1, 1);
    m.ClickCell(2, 2);
    EXPECT_EQ(listed(), QStringLiteral("2,2"));
    m.ClickCell(3, 3, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringLiteral("2,2 3,3"));
    m.ClickCell(2, 2, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringLiteral("3,3")) << "Ctrl+click on a listed cell removes it";
    // Shift+click on (3,3) with the current cell at (2,2) covers 2,2 to 3,3. Cell 3,3 is already
    // listed, so only 2,2, 2,3 and 3,2 are appended, in that order.
    m.ClickCell(3, 3, Qt::ShiftModifier);
    EXPECT_EQ(listed(), QStringLiteral("3,3 2,2 2,3 3,2"))
        << "Shift+click lists the range from the current cell, each cell once";
    // Refusing in OnSelectCell makes the Control+click on (4,4) add nothing.
    t.g->OnSelectCell = [](platform::TObject *, int, int, bool &can) { can = false; };
    m.ClickCell(4, 4, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringLiteral("3,3 2,2 2,3 3,2")) << "a refused cell leaves the list";
    // The handler is cleared so that the plain click below is allowed.
    t.g->OnSelectCell = nullptr;
    m.ClickCell(4, 1);
    EXPECT_EQ(listed(), QStringLiteral("4,1")) << "a plain click leaves only the clicked cell";
}
