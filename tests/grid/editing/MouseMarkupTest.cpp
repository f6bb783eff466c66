// The mouse on what a cell's markup holds and on the header's filter
// buttons, driven by real mouse events through QTest: controls in a cell
// (check, radio, button, edit) changed or opened by a press, anchors
// entered and left with the hand cursor, and the filter button's release
// opening its column's list.

#include "NavigationFixture.h"

#include "grid/core/operations/FilterLists.h"
#include "grid/core/operations/ControlEditors.h"
#include "grid/markup/MarkupText.h"
#include "grid/core/paint/CheckPaint.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace gridtest;
using namespace grid;
using platform::TRect;

namespace {

// The mouse is moved before pressing, so the grid's hover state matches the press point as it
// would with a real mouse.
void Press(QWidget *v, QPoint p)
{
    QTest::mouseMove(v, p);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

void Release(QWidget *v, QPoint p)
{
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

void Move(QWidget *v, QPoint p)
{
    QTest::mouseMove(v, p);
    QCoreApplication::processEvents();
}

// Cell (2, 2), 200 x 30, holding Text; the point is 8 pixels into the
// cell's text from its left and at its middle (the first control or word
// of the text lies there).
struct TMarkupCell {
    // Column 2 and row 2 are widened so a 60-wide control and some text fit in the cell. The
    // handlers get row before col but log "col,row". The anchor handler turns off the grid's own
    // handling of the anchor.
    explicit TMarkupCell(const QString &text) : t(PlainSketch())
    {
        t.g->SetColWidths(2, 200);
        t.g->SetRowHeights(2, 30);
        t.g->SetCells(2, 2, text);
        QCoreApplication::processEvents();
        t.g->OnControlClick = [this](platform::TObject *, int row, int col, const QString &id, const QString &type,
                                     const QString &value) {
            t.Log << QStringLiteral("control %1,%2 %3 %4 %5").arg(col).arg(row).arg(id, type, value);
        };
        t.g->OnAnchorClick = [this](platform::TObject *, int row, int col, const QString &anchor, bool &autoHandle) {
            t.Log << QStringLiteral("anchor %1,%2 %3").arg(col).arg(row).arg(anchor);
            autoHandle = false;
        };
    }
    // The handlers capture `this`, so they are cleared before the member grid is destroyed.
    ~TMarkupCell()
    {
        t.g->OnControlClick = nullptr;
        t.g->OnAnchorClick = nullptr;
    }
    QWidget *V() const { return t.g->viewport(); }
    // A point dx pixels right of the cell's left edge, at its vertical middle.
    QPoint At(int dx) const
    {
        const TRect r = t.g->CellRect(2, 2);
        return QPoint(r.Left + dx, (r.Top + r.Bottom) / 2);
    }
    // The lookup's result is ignored, so an id it does not find reads as whatever it leaves in the
    // empty string.
    QString Value(const char *id) const
    {
        QString value;
        GetMarkupControlValue(t.g->Cells(2, 2), QLatin1String(id), value);
        return value;
    }
    TSketchGrid t;
};

QString Control(const char *type, const char *id, const char *value)
{
    // The multi-argument arg substitutes all three markers in one pass, so a `%` inside a value is
    // not replaced again.
    return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"%2\" VALUE=\"%3\" WIDTH=\"60\">")
        .arg(QLatin1String(type), QLatin1String(id), QLatin1String(value));
}

} // namespace

TEST(MousePress, MarkupControlsTable)
{
    struct TCase {
        const char *name;
        QString text;
        bool editing;
        bool readOnly;
        // What the cell's controls hold after the press, and the events.
        const char *values;
        QStringList log;
    };
    const QString check = Control("CHECK", "c", "FALSE") + QStringLiteral(" agree");
    // The two radios sit side by side. At(8) lands on "a", which starts off while "b" starts on.
    const QString radios = Control("RADIO", "a", "FALSE") + Control("RADIO", "b", "TRUE");
    // Without editing, or in a read-only cell, the check box keeps its value and the press is
    // reported only as an anchor named "ctrl".
    const TCase cases[] = {
        {"CheckFlips", check, true, false, "c=TRUE", {QStringLiteral("control 2,2 c CHECK TRUE")}},
        {"CheckWithoutEditingIsAnAnchorOnly", check, false, false, "c=FALSE", {QStringLiteral("anchor 2,2 ctrl")}},
        {"CheckInAReadOnlyCellStays", check, true, true, "c=FALSE", {QStringLiteral("anchor 2,2 ctrl")}},
        {"RadioTakesTheOthersOff", radios, true, false, "a=TRUE b=FALSE", {QStringLiteral("control 2,2 a RADIO TRUE")}},
    };
    for (const TCase &c : cases) {
        TMarkupCell m(c.text);
        if (c.editing)
            m.t.Options({platform::goEditing});
        m.t.g->SetReadOnly(2, 2, c.readOnly);
        m.t.Start(1, 1);
        TMarkupDrawOutput hit;
        // The point must hit the markup, so a wrongly placed point fails here rather than as a
        // missing event.
        ASSERT_TRUE(m.t.g->MarkupHitTest(2, 2, m.At(8).x(), m.At(8).y(), hit)) << c.name;
        Press(m.V(), m.At(8));
        Release(m.V(), m.At(8));
        QStringList values;
        // Each "id=value" entry gives its first character as the control id, and the entry is
        // rebuilt from the cell. "c=TRUE" becomes "c=" plus Value("c").
        for (const QString &id : QString::fromLatin1(c.values).split(u' '))
            values << id.left(1) + u'=' + m.Value(id.left(1).toLatin1().constData());
        EXPECT_EQ(values.join(u' '), QLatin1String(c.values)) << c.name;
        EXPECT_EQ(m.t.Log, c.log) << c.name;
        EXPECT_FALSE(m.t.g->ControlEditing()) << c.name << ": only text controls open an editor";
    }
}

TEST(MousePress, AButtonControlIsHeldDownUntilTheRelease)
{
    TMarkupCell m(Control("BUTTON", "ok", "Go"));
    m.t.Options({platform::goEditing});
    m.t.Start(1, 1);
    // The control event fires on the press, not the release, and the cell is held as the pressed
    // button until the release.
    Press(m.V(), m.At(8));
    EXPECT_EQ(m.t.g->MarkupButtonDown(), platform::TPoint(2, 2));
    EXPECT_EQ(m.t.Log, QStringList{QStringLiteral("control 2,2 ok BUTTON Go")});
    // The release lands away from the button at 40 and still clears the held state.
    Release(m.V(), m.At(40));
    EXPECT_EQ(m.t.g->MarkupButtonDown(), platform::TPoint(-1, -1));
}

TEST(MousePress, AnEditControlOpensItsEditorAndKeepsTheTypedValue)
{
    TMarkupCell m(Control("EDIT", "n", "abc") + QStringLiteral(" name"));
    m.t.Options({platform::goEditing});
    m.t.Start(1, 1);
    // The logged value is the one at opening, "abc". The typed "xyz" reaches the markup only
    // through EndControlEdit and fires no second event.
    Press(m.V(), m.At(8));
    Release(m.V(), m.At(8));
    ASSERT_TRUE(m.t.g->ControlEditing());
    ASSERT_TRUE(m.t.g->ControlEdit()->isVisible());
    EXPECT_EQ(m.t.g->ControlEdit()->Text(), QStringLiteral("abc"));
    m.t.g->ControlEdit()->SetText(QStringLiteral("xyz"));
    m.t.g->EndControlEdit();
    EXPECT_EQ(m.Value("n"), QStringLiteral("xyz"));
    EXPECT_EQ(m.t.Log, QStringList{QStringLiteral("control 2,2 n EDIT abc")});
}

TEST(MousePress, BesideTheControlsTheCellIsOnlySelected)
{
    TMarkupCell m(Control("CHECK", "c", "FALSE"));
    m.t.Options({platform::goEditing});
    m.t.Start(1, 1);
    // At 150 the point is past the 60-wide control, so the check box keeps its value, only the
    // cell is selected, and nothing is logged.
    Press(m.V(), m.At(150));
    Release(m.V(), m.At(150));
    EXPECT_EQ(m.Value("c"), QStringLiteral("FALSE"));
    EXPECT_EQ(m.t.Sel(), QStringLiteral("2,2-2,2"));
    EXPECT_TRUE(m.t.Log.isEmpty()) << m.t.Log.join(u'|').toStdString();
}

TEST(MouseMove, AnAnchorIsEnteredAndLeftOnceWithTheHandCursor)
{
    TMarkupCell m(QStringLiteral("<A href=\"x\">link</A> and plain words"));
    m.t.g->SetURLUnderlineOnHover(true);
    m.t.g->OnAnchorEnter = [&](platform::TObject *, int row, int col, const QString &a) {
        m.t.Log << QStringLiteral("enter %1,%2 %3").arg(col).arg(row).arg(a);
    };
    m.t.g->OnAnchorExit = [&](platform::TObject *, int row, int col, const QString &a) {
        m.t.Log << QStringLiteral("exit %1,%2 %3").arg(col).arg(row).arg(a);
    };
    // Two moves inside the link log a single enter.
    Move(m.V(), m.At(8));
    Move(m.V(), m.At(10));
    EXPECT_EQ(m.t.g->Cursor(), platform::crHandPoint);
    EXPECT_EQ(m.t.g->HoverLink(), 1);
    // Moving off the anchor inside the same cell logs an exit and gives back the default cursor.
    Move(m.V(), m.At(150)); // the same cell, no anchor there
    EXPECT_EQ(m.t.g->Cursor(), platform::crDefault);
    EXPECT_EQ(m.t.g->HoverLink(), -1);
    Move(m.V(), m.At(8));
    // The last exit is logged with the cell now under the mouse, (0, 0), not the anchor's cell.
    Move(m.V(), QPoint(5, 5)); // another cell
    EXPECT_EQ(m.t.Log, (QStringList{QStringLiteral("enter 2,2 x"), QStringLiteral("exit 2,2 x"),
                                    QStringLiteral("enter 2,2 x"), QStringLiteral("exit 0,0 x")}));
    EXPECT_EQ(m.t.g->Cursor(), platform::crDefault);
    m.t.g->OnAnchorEnter = nullptr;
    m.t.g->OnAnchorExit = nullptr;
}

TEST(MouseRelease, TheFilterButtonOpensItsColumnsList)
{
    // Releases in header cell (2, 0): only the button's place (the 13
    // pixels left of the last 3, in the top 19) opens the list.
    struct TCase {
        const char *name;
        int fromRight, down;
        bool opens;
    } cases[] = {
        {"OnTheButton", 10, 8, true},
        {"JustInsideItsLeft", 15, 8, true},
        {"AtItsLeftEdge", 16, 8, false},
        {"InTheLastThreePixels", 3, 8, false},
        {"BelowIt", 10, 19, false},
        {"LeftOfIt", 30, 8, false},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(PlainSketch());
        // The header row is 24 high, so a point 19 pixels down is still in the header but below
        // the button.
        t.g->SetRowHeights(0, 24);
        t.g->SetFilterDropDownAuto(true);
        t.g->SortSettings().SetShow(true);
        // Rows 1 to 5 alternate, so rows 1, 3 and 5 hold "odd". Filtering on it leaves the fixed
        // row plus three rows, a RowCount of 4.
        for (int r = 1; r < 6; ++r)
            t.g->SetCells(2, r, r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        const TRect r = t.g->CellRect(2, 0);
        const QPoint p(r.Right - c.fromRight, r.Top + c.down);
        Press(t.g->viewport(), p);
        Release(t.g->viewport(), p);
        const bool open = t.g->DropList() && t.g->DropList()->isVisible();
        EXPECT_EQ(open, c.opens) << c.name;
        EXPECT_EQ(t.g->FilterCol(), c.opens ? 2 : -1) << c.name;
        if (c.opens) {
            // The release on the button opens the filter list and does not sort the column.
            EXPECT_EQ(t.g->SortSettings().Column(), -1) << c.name << ": the button does not sort";
            // The list is the column's: picking "odd" leaves the odd rows.
            QListWidget *list = &t.g->DropList()->List();
            const QList<QListWidgetItem *> odd = list->findItems(QStringLiteral("odd"), Qt::MatchExactly);
            ASSERT_EQ(odd.size(), 1) << c.name;
            // The click goes to the list's viewport at the middle of the "odd" item, as a user
            // picking it would.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(odd.front()).center());
            QCoreApplication::processEvents();
            EXPECT_EQ(t.g->RowCount(), 4) << c.name;
            EXPECT_EQ(t.g->Cells(2, 1) + u' ' + t.g->Cells(2, 2) + u' ' + t.g->Cells(2, 3),
                      QStringLiteral("odd odd odd"))
                << c.name;
        }
    }
}

TEST(MousePress, ARadioGroupItemIsHitOnlyStrictlyInsideItsSpan)
{
    // Three items down the cell, 20 pixels apart (the classic look's radio
    // size, above a line of text): the borders at 20 and 40 hit nothing.
    const struct {
        int dy;
        int index; // the group's choice after the click (-2: untouched)
    } rows[] = {{1, 0}, {19, 0}, {20, -2}, {21, 1}, {39, 1}, {40, -2}, {41, 2}, {59, 2}, {60, -2}, {70, -2}};
    for (const auto &row : rows) {
        TSketchGrid t(PlainSketch());
        t.Options({platform::goEditing});
        t.g->ControlLook().SetControlStyle(csClassic);
        t.g->ControlLook().SetRadioSize(20);
        t.g->SetRowHeights(2, 80);
        platform::TStringList *items = t.g->CreateRadio(2, 2, 0, 5);
        for (const char *s : {"one", "two", "three"})
            items->Add(QLatin1String(s));
        QStringList clicks;
        t.g->OnRadioClick = [&](platform::TObject *, int col, int r, int index) {
            clicks << QStringLiteral("%1,%2 %3").arg(col).arg(r).arg(index);
        };
        t.Start(1, 1);
        const TRect r = t.g->CellRect(2, 2);
        Press(t.g->viewport(), QPoint(r.Left + 10, r.Top + row.dy));
        Release(t.g->viewport(), QPoint(r.Left + 10, r.Top + row.dy));
        int index = -1;
        t.g->GetRadioIdx(2, 2, index);
        EXPECT_EQ(index, row.index == -2 ? 5 : row.index) << "dy " << row.dy;
        EXPECT_EQ(clicks, row.index == -2 ? QStringList() : QStringList{QStringLiteral("2,2 %1").arg(row.index)})
            << "dy " << row.dy;
        // Even a click that hits no item makes the group's cell current.
        EXPECT_EQ(t.Cell(), QStringLiteral("2,2")) << "dy " << row.dy << ": the group's cell becomes current";
        t.g->OnRadioClick = nullptr;
    }
    // Across: each item is its text's width plus the spacing.
    EXPECT_EQ(RadioGroupItemAt(true, 16, 13, {30, 10}, 45, 0), 0);
    EXPECT_EQ(RadioGroupItemAt(true, 16, 13, {30, 10}, 46, 0), -1);
    EXPECT_EQ(RadioGroupItemAt(true, 16, 13, {30, 10}, 47, 0), 1);
    EXPECT_EQ(RadioGroupItemAt(true, 16, 13, {30, 10}, 72, 0), -1);
    EXPECT_EQ(RadioGroupItemAt(false, 10, 14, {30, 10}, 0, 15), 1) << "down: the line height when it is taller";
}

TEST(MouseRelease, CheckBoxAndRadioCellsReportTheirStateOnTheRelease)
{
    TSketchGrid t(PlainSketch());
    t.Options({platform::goEditing});
    t.g->AddCheckBox(3, 2, false, false);
    t.g->ControlLook().SetControlStyle(csClassic);
    t.g->ControlLook().SetRadioSize(20);
    t.g->SetRowHeights(3, 45);
    platform::TStringList *items = t.g->CreateRadio(2, 3, 0, 0);
    items->Add(QStringLiteral("one"));
    items->Add(QStringLiteral("two"));
    QStringList log;
    t.g->OnCheckBoxMouseUp = [&](platform::TObject *, int col, int row, bool state) {
        log << QStringLiteral("box %1,%2 %3").arg(col).arg(row).arg(state);
    };
    t.g->OnRadioMouseUp = [&](platform::TObject *, int col, int row, int index) {
        log << QStringLiteral("radio %1,%2 %3").arg(col).arg(row).arg(index);
    };
    t.Start(1, 1);
    QPoint box;
    const TRect b = t.g->CellRect(3, 2);
    // The loops stop at the first pixel inside the box and step one pixel in, as boxAt does in the
    // earlier test.
    for (int y = b.Top; y < b.Bottom && box.isNull(); ++y)
        for (int x = b.Left; x < b.Right && box.isNull(); ++x)
            if (t.g->IsInCheckBox(3, 2, x, y))
                box = QPoint(x + 1, y + 1);
    ASSERT_FALSE(box.isNull());
    Press(t.g->viewport(), box);
    Release(t.g->viewport(), box);
    const TRect r = t.g->CellRect(2, 3);
    // 30 pixels down falls in the second 20-pixel item, so the radio reports index 1.
    Press(t.g->viewport(), QPoint(r.Left + 10, r.Top + 30));
    Release(t.g->viewport(), QPoint(r.Left + 10, r.Top + 30));
    // The check box's true state is formatted as 1.
    EXPECT_EQ(log, (QStringList{QStringLiteral("box 3,2 1"), QStringLiteral("radio 2,3 1")}));
    t.g->OnCheckBoxMouseUp = nullptr;
    t.g->OnRadioMouseUp = nullptr;
}

TEST(MousePress, TheSynchronisedGridFollowsPressesAndKeys)
{
    const struct {
        const char *name;
        bool column, row;
        const char *afterClick, *afterDown;
    } rows[] = {
        {"ColumnAndRow", true, true, "3,2", "3,3"},
        {"ColumnOnly", true, false, "3,1", "3,1"},
        {"RowOnly", false, true, "1,2", "1,3"},
        {"Neither", false, false, "1,1", "1,1"},
    };
    for (const auto &c : rows) {
        TSketchGrid t(PlainSketch());
        // The second grid is owned by the form and only receives moves. It is detached at the end
        // of each case before the fixture goes away.
        auto *other = new TExtStringGrid(t.f.form.get());
        other->SetColCount(5);
        other->SetRowCount(5);
        t.g->SyncGrid().SetGrid(other);
        t.g->SyncGrid().SetSelectionColumn(c.column);
        t.g->SyncGrid().SetSelectionRow(c.row);
        t.Start(1, 1);
        const TRect r = t.g->CellRect(3, 2);
        Press(t.g->viewport(), QPoint(r.Left + 5, r.Top + 5));
        Release(t.g->viewport(), QPoint(r.Left + 5, r.Top + 5));
        // Column only: the other grid takes column 3 but keeps row 1, and the Down key then
        // changes nothing in it. Row only: it follows rows 2 and 3 and keeps column 1.
        EXPECT_EQ(QStringLiteral("%1,%2").arg(other->Col()).arg(other->Row()), QLatin1String(c.afterClick)) << c.name;
        t.Key(Qt::Key_Down);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(other->Col()).arg(other->Row()), QLatin1String(c.afterDown)) << c.name;
        t.g->SyncGrid().SetGrid(nullptr);
    }
}

TEST(MouseMove, KeepHorizScrollHoldsTheColumnsWhileTheButtonIsDown)
{
    for (bool keep : {true, false}) {
        TSketchGrid t(PlainSketch());
        t.g->SetColCount(12);
        t.g->Navigation().SetKeepHorizScroll(keep);
        t.Start(1, 1);
        const TRect r = t.g->CellRect(2, 2);
        Press(t.g->viewport(), QPoint(r.Left + 5, r.Top + 5));
        // The columns are scrolled by the program while the button is down. The move that follows
        // shows whether the grid puts LeftCol back to 1.
        t.g->SetLeftCol(4); // the columns scrolled while the button is down
        QTest::mouseMove(t.g->viewport(), QPoint(r.Left + 8, r.Top + 5));
        QCoreApplication::processEvents();
        EXPECT_EQ(t.g->LeftCol(), keep ? 1 : 4) << "keep " << keep;
        Release(t.g->viewport(), QPoint(r.Left + 8, r.Top + 5));
    }
}

TEST(MouseMove, FixedBordersAreDraggedWithinTwoPixels)
{
    // The fixed column (50 wide) and the fixed row (20 high) of the sketch:
    // a press within two pixels of their border and a drag to 70 (35) sizes
    // them; at three pixels, or without the setting, nothing is sized.
    const struct {
        const char *name;
        bool column; // else the row
        bool allowed;
        int at;      // the press, across the border's axis
        int widthAfter;
        const char *events;
    } rows[] = {
        {"ColumnAt48", true, true, 48, 70, "sizing 0 70|end col 0"},
        {"ColumnAt52", true, true, 52, 70, "sizing 0 70|end col 0"},
        {"ColumnAt47", true, true, 47, 50, ""},
        {"ColumnNotAllowed", true, false, 49, 50, ""},
        {"RowAt19", false, true, 19, 35, "sizing 0 35|end row 0"},
        {"RowAt23", false, true, 23, 20, ""},
    };
    for (const auto &c : rows) {
        TSketchGrid t(PlainSketch());
        // Only the setting for the axis under test is turned on.
        t.g->MouseActions().SetSizeFixedCol(c.column && c.allowed);
        t.g->MouseActions().SetSizeFixedRow(!c.column && c.allowed);
        QStringList log;
        t.g->OnColumnSizing = [&](platform::TObject *, int col, int size) {
            log << QStringLiteral("sizing %1 %2").arg(col).arg(size);
        };
        t.g->OnRowSizing = [&](platform::TObject *, int row, int size) {
            log << QStringLiteral("sizing %1 %2").arg(row).arg(size);
        };
        t.g->OnEndColumnSize = [&](platform::TObject *, int col) { log << QStringLiteral("end col %1").arg(col); };
        t.g->OnEndRowSize = [&](platform::TObject *, int row) { log << QStringLiteral("end row %1").arg(row); };
        t.Start(1, 1);
        QWidget *v = t.g->viewport();
        // The press crosses the column border at y 50, or the row border at x 120. The drag ends
        // at 70 for a column, or 35 for a row.
        const QPoint from = c.column ? QPoint(c.at, 50) : QPoint(120, c.at);
        const QPoint to = c.column ? QPoint(70, 50) : QPoint(120, 35);
        QTest::mouseMove(v, from);
        QCoreApplication::processEvents();
        // The split cursor must show exactly in the cases that go on to size.
        const bool onBorder = t.g->Cursor() == (c.column ? platform::crHSplit : platform::crVSplit);
        EXPECT_EQ(onBorder, !QString::fromLatin1(c.events).isEmpty()) << c.name << ": the split cursor";
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(v, to);
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.column ? t.g->ColWidths(0) : t.g->RowHeights(0), c.widthAfter) << c.name;
        const QStringList expected = QString::fromLatin1(c.events).split(u'|', Qt::SkipEmptyParts);
        QStringList fixedEvents;
        // Only events for index 0 and end events are kept. Duplicates are dropped, since moving
        // may report the same size more than once.
        for (const QString &e : log)
            if (e.startsWith(QLatin1String("end")) || e.startsWith(QLatin1String("sizing 0")))
                fixedEvents << e;
        fixedEvents.removeDuplicates();
        EXPECT_EQ(fixedEvents, expected) << c.name;
        t.g->OnColumnSizing = nullptr;
        t.g->OnRowSizing = nullptr;
        t.g->OnEndColumnSize = nullptr;
        t.g->OnEndRowSize = nullptr;
    }
}

TEST(MouseRelease, DisjunctRowsAndColumnsAreFlaggedAndTakenAwayByClicks)
{
    const struct {
        const char *click; // cell
        Qt::KeyboardModifiers mods;
        const char *rows, *cols; // flagged after the click
    } steps[] = {
        {"2,2", Qt::NoModifier, "2", "2"},
        {"3,4", Qt::ControlModifier, "2 4", "2 3"},
        {"2,2", Qt::ControlModifier, "4", "3"},
        {"4,3", Qt::NoModifier, "3", "4"},
        {"2,1", Qt::ShiftModifier, "1 2 3", "2 3 4"},
    };
    TSketchGrid t(PlainSketch());
    t.g->MouseActions().SetDisjunctRowSelect(true);
    t.g->MouseActions().SetDisjunctColSelect(true);
    t.Start(1, 1);
    // Reads the flags of rows or columns 1 to 4 as a space-separated list of indexes.
    auto flagged = [&](bool rows) {
        QStringList out;
        for (int i = 1; i < 5; ++i)
            if (rows ? t.g->GetRowSelect(i) : t.g->GetColSelect(i))
                out << QString::number(i);
        return out.join(u' ');
    };
    for (const auto &step : steps) {
        const QStringList at = QString::fromLatin1(step.click).split(u',');
        const TRect r = t.g->CellRect(at[0].toInt(), at[1].toInt());
        const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mouseMove(t.g->viewport(), p);
        QTest::mousePress(t.g->viewport(), Qt::LeftButton, step.mods, p);
        QTest::mouseRelease(t.g->viewport(), Qt::LeftButton, step.mods, p);
        QCoreApplication::processEvents();
        EXPECT_EQ(flagged(true), QLatin1String(step.rows)) << step.click << " rows";
        EXPECT_EQ(flagged(false), QLatin1String(step.cols)) << step.click << " columns";
    }
}

TEST(MouseDoubleClick, OnColumnSizeMayRefuseTheAutoSize)
{
    for (bool allowed : {true, false}) {
        TSketchGrid t(PlainSketch());
        t.Options({platform::goColSizing});
        t.g->SetCells(2, 1, QStringLiteral("a much longer text than fits"));
        QStringList log;
        t.g->OnColumnSize = [&](platform::TObject *, int col, bool &allow) {
            log << QStringLiteral("size %1").arg(col);
            allow = allowed;
        };
        t.g->OnEndColumnSize = [&](platform::TObject *, int col) { log << QStringLiteral("end %1").arg(col); };
        t.Start(1, 1);
        const TRect r = t.g->CellRect(2, 0);
        const int before = t.g->ColWidths(2);
        // The double-click lands 2 pixels inside the right edge of header cell 2, on its sizing
        // border.
        const QPoint edge(r.Right - 2, (r.Top + r.Bottom) / 2);
        QTest::mouseDClick(t.g->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
        Release(t.g->viewport(), edge);
        // A refused auto-size leaves the width unchanged and logs the question but no end event.
        EXPECT_EQ(t.g->ColWidths(2) > before, allowed) << "allowed " << allowed;
        EXPECT_EQ(log, allowed ? QStringList({QStringLiteral("size 2"), QStringLiteral("end 2")})
                               : QStringList{QStringLiteral("size 2")})
            << "allowed " << allowed;
        t.g->OnColumnSize = nullptr;
        t.g->OnEndColumnSize = nullptr;
    }
}

TEST(MouseMove, OnColumnMoveMayRefuseAColumnBeingMoved)
{
    for (bool allowed : {true, false}) {
        TSketchGrid t(PlainSketch());
        t.Options({platform::goColMoving});
        QStringList asked;
        t.g->OnColumnMove = [&](platform::TObject *, int col, bool &allow) {
            asked << QString::number(col);
            allow = allowed;
        };
        t.Start(1, 1);
        const TRect from = t.g->CellRect(2, 0);
        const TRect to = t.g->CellRect(4, 0);
        QWidget *v = t.g->viewport();
        // The press is 20 pixels into header cell 2 and the drag ends inside header cell 4.
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(from.Left + 20, from.Top + 8));
        QTest::mouseMove(v, QPoint(to.Left + 30, to.Top + 8));
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, QPoint(to.Left + 30, to.Top + 8));
        QCoreApplication::processEvents();
        ASSERT_FALSE(asked.isEmpty()) << "allowed " << allowed;
        EXPECT_EQ(asked.front(), QStringLiteral("2")) << "allowed " << allowed;
        // The column counts as moved when cell (2, 0) no longer holds its starting text "c2r0".
        // The grid returns to gsNormal whether or not the move was allowed.
        EXPECT_EQ(t.g->Cells(2, 0) != QStringLiteral("c2r0"), allowed) << "allowed " << allowed << ": "
                                                                     << t.g->Cells(2, 0).toStdString();
        EXPECT_EQ(t.g->GridState(), platform::gsNormal) << "allowed " << allowed;
        t.g->OnColumnMove = nullptr;
    }
}
