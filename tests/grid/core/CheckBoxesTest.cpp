// Check boxes, tri-state boxes, radio buttons and radio groups: adding,
// states read with and without hidden rows, toggling with outline groups
// and undo, radio columns, the next radio item, the precise hit test.

#include "grid/core/ExtStringGrid.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using platform::TRect;

namespace {

using TForm = testsupport::TGridForm<TExtStringGrid>;

// Reads the whole option set, adds one option and writes the set back, so options already on stay
// on.
void AddOption(TExtStringGrid &g, platform::TGridOption option)
{
    platform::TGridOptions options = g.Options();
    options.Include(option);
    g.SetOptions(options);
}

} // namespace

TEST(CheckBoxesTest, AddingChecksTheCellAndAlignsByTheGrid)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // Column 8, row 6 of a six-row form and row -1 all lie outside the grid, so each add throws
    // instead of creating a graphic.
    EXPECT_THROW(g.AddCheckBox(8, 1, true, false), platform::Exception);
    EXPECT_THROW(g.AddCheckBox(1, 6, grid::cbChecked), platform::Exception);
    EXPECT_THROW(g.AddRadioButton(1, -1, true), platform::Exception);
    try {
        g.AddCheckBox(1, 99, true, false);
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid cell"));
    }
    // The grid-wide vtaCenter becomes the box's own vaCenter, and a new box is placed before the
    // text.
    g.SetVAlignment(grid::vtaCenter);
    g.AddCheckBox(1, 1, true, false);
    const grid::TCellGraphic *box = g.GetCellGraphic(1, 1);
    EXPECT_EQ(box->CellVAlign(), grid::vaCenter);
    EXPECT_EQ(box->CellHAlign(), grid::haBeforeText);
    EXPECT_TRUE(box->CellTransparent());
    // A data box turns a foreign text into its state; a check text stays.
    g.SetCells(2, 1, QStringLiteral("maybe"));
    // The last argument makes it a data box, whose state is its text. So "maybe" is replaced by
    // "N", while "Y" is kept and reads as checked.
    g.AddCheckBox(2, 1, false, true);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("N"));
    g.SetCells(2, 2, QStringLiteral("Y"));
    g.AddCheckBox(2, 2, false, true);
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("Y"));
    EXPECT_TRUE(g.IsChecked(2, 2));
    EXPECT_TRUE(g.HasDataCheckBox(2, 2));
    EXPECT_FALSE(g.HasDataCheckBox(1, 1));
}

TEST(CheckBoxesTest, TheTriStateCycleOnAPlainRow)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // Starting from unchecked, each toggle moves to the next state in the cycle grayed, checked,
    // unchecked, so the fourth toggle reaches grayed again.
    g.AddCheckBox(1, 1, grid::cbUnchecked);
    const grid::TCheckBoxState expected[] = {grid::cbGrayed, grid::cbChecked, grid::cbUnchecked, grid::cbGrayed};
    for (grid::TCheckBoxState next : expected) {
        EXPECT_TRUE(g.ToggleCheckBox(1, 1));
        grid::TCheckBoxState state = grid::cbUnchecked;
        EXPECT_TRUE(g.GetCheckBoxState(1, 1, state));
        EXPECT_EQ(state, next);
    }
    EXPECT_FALSE(g.ToggleCheckBox(2, 2)) << "no box";
}

TEST(CheckBoxesTest, BoolToCheckBoxStateFeedsTheTriStateBox)
{
    EXPECT_EQ(TExtStringGrid::BoolToCheckBoxState(true), grid::cbChecked);
    EXPECT_EQ(TExtStringGrid::BoolToCheckBoxState(false), grid::cbUnchecked);
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // The bool overload of GetCheckBoxState reads a tri-state box, and checked maps back to true.
    g.AddCheckBox(1, 1, TExtStringGrid::BoolToCheckBoxState(true));
    bool checked = false;
    EXPECT_TRUE(g.GetCheckBoxState(1, 1, checked));
    EXPECT_TRUE(checked);
}

TEST(CheckBoxesTest, TheBooleanReadingOfATriStateBoxIsCheckedOnlyWhenChecked)
{
    // With and without hidden rows alike.
    for (bool hide : {false, true}) {
        TForm form(8);
        TExtStringGrid &g = *form.grid;
        g.AddCheckBox(1, 3, grid::cbChecked);
        g.AddCheckBox(1, 4, grid::cbGrayed);
        g.AddCheckBox(1, 5, grid::cbUnchecked);
        // The hidden row 4 holds the grayed box itself. The query still finds that box by its real
        // row and reads it as false.
        if (hide)
            g.HideRow(4);
        bool state = false;
        EXPECT_TRUE(g.GetCheckBoxState(1, 3, state)) << hide;
        EXPECT_TRUE(state) << hide;
        EXPECT_TRUE(g.GetCheckBoxState(1, 4, state)) << hide;
        EXPECT_FALSE(state) << hide;
        EXPECT_TRUE(g.GetCheckBoxState(1, 5, state)) << hide;
        EXPECT_FALSE(state) << hide;
        EXPECT_FALSE(g.GetCheckBoxState(2, 5, state)) << "no box";
    }
}

TEST(CheckBoxesTest, WithHiddenRowsTheRowIsARealRow)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    g.AddCheckBox(1, 4, false, false);
    g.AddCheckBox(2, 4, false, true);
    // From here real row 4 is shown at row 3. SetCheckBoxState takes the real row, while
    // GetCellGraphic and Cells take the shown row.
    g.HideRow(2);
    EXPECT_TRUE(g.SetCheckBoxState(1, 4, true));
    EXPECT_TRUE(g.GetCellGraphic(1, 3)->CellBoolean()) << "real row 4 shows at row 3";
    EXPECT_TRUE(g.SetCheckBoxState(2, 4, true));
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("Y"));
    g.HideRow(4);
    // A hidden row's box can still be set. After UnHideRowsAll, shown row 4 is real row 4 again
    // and shows the new state.
    EXPECT_TRUE(g.SetCheckBoxState(1, 4, false)) << "a hidden row's box";
    EXPECT_FALSE(g.IsChecked(1, 4));
    g.UnHideRowsAll();
    EXPECT_FALSE(g.GetCellGraphic(1, 4)->CellBoolean());
}

// A hidden row without a box answers none, although the row shown at its
// index has one.
TEST(CheckBoxesTest, AHiddenRowWithoutABoxHasNone)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    g.AddCheckBox(1, 3, false, false);
    g.HideRow(2);
    ASSERT_TRUE(g.IsHiddenRow(2));
    bool state = false;
    EXPECT_FALSE(g.GetCheckBoxState(1, 2, state)) << "real row 3's box shows at row 2";
    EXPECT_TRUE(g.GetCheckBoxState(1, 3, state));
}

TEST(CheckBoxesTest, AutoCheckGroupGraysTheParentThenChecksIt)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    g.Grouping().SetAutoCheckGroup(true);
    // Row 1 becomes the node and rows 2 to 4 its children. The column's box on row 1 is therefore
    // tri-state.
    g.AddNode(1, 4); // 1 .. 4: three children
    g.AddCheckBoxColumn(2);
    grid::TCheckBoxState parent = grid::cbUnchecked;
    EXPECT_TRUE(g.GetCheckBoxState(2, 1, parent));
    EXPECT_EQ(g.GetCellType(2, 1), grid::ctTriStateCheckBox) << "a node row gets a tri-state box";
    // With AutoCheckGroup, one checked child out of three grays the parent, and all three check
    // it.
    g.ToggleCheckBox(2, 2);
    g.GetCheckBoxState(2, 1, parent);
    EXPECT_EQ(parent, grid::cbGrayed);
    g.ToggleCheckBox(2, 3);
    g.ToggleCheckBox(2, 4);
    g.GetCheckBoxState(2, 1, parent);
    EXPECT_EQ(parent, grid::cbChecked);
    // The node's box sets every child, also while the node is contracted.
    g.ToggleCheckBox(2, 1);
    EXPECT_FALSE(g.IsChecked(2, 2));
    EXPECT_FALSE(g.IsChecked(2, 4));
    g.ContractNode(1);
    g.ToggleCheckBox(2, 1);
    g.ExpandNode(1);
    EXPECT_TRUE(g.IsChecked(2, 2));
    EXPECT_TRUE(g.IsChecked(2, 4));
    EXPECT_FALSE(g.IsChecked(2, 5)) << "outside the node";
}

TEST(CheckBoxesTest, UndoOfADataCheckBoxRecordsTheRealTexts)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    grid::TExtGridUndoRedo undo;
    g.SetUndoRedo(&undo);
    g.AddCheckBox(1, 1, false, true);
    ASSERT_EQ(g.Cells(1, 1), QStringLiteral("N"));
    // The toggles go N to Y, Y to N, then N to Y, so the cell ends at "Y" and Items()[1] is the
    // second toggle.
    g.ToggleCheckBox(1, 1);
    g.ToggleCheckBox(1, 1);
    g.ToggleCheckBox(1, 1);
    ASSERT_EQ(undo.Items().size(), 3u);
    EXPECT_EQ(undo.Items()[1].OrigValue, QStringLiteral("Y")) << "the text before the second toggle";
    EXPECT_EQ(undo.Items()[1].Value, QStringLiteral("N"));
    // The first undo reverses the third toggle (back to "N"), and the second undo reverses the
    // second toggle (back to "Y").
    undo.Undo();
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("N"));
    undo.Undo();
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Y"));
    // A box whose state is not its text writes no text on undo.
    g.SetCells(2, 1, QStringLiteral("caption"));
    g.AddCheckBox(2, 1, false, false);
    // The text "caption" is not this box's state, so the toggle records no item and leaves the
    // redo history alone. The following Redo then reapplies the second toggle, which sets cell (1,
    // 1) back to "N".
    g.ToggleCheckBox(2, 1);
    EXPECT_EQ(undo.Items().size(), 3u) << "nothing recorded";
    EXPECT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("caption"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("N"));
    // undo was declared after form, so it is destroyed first. The grid must not keep pointing at
    // it once it is gone.
    g.SetUndoRedo(nullptr);
}

TEST(CheckBoxesTest, EditPermissionAndEventsOfUserToggles)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    g.AddCheckBox(1, 1, false, false);
    QStringList events;
    g.OnCheckBoxChange = [&](platform::TObject *, int col, int row, bool state) {
        events << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(state);
    };
    // A user toggle (true) needs either CheckAlwaysActive or goEditing; a refused toggle fires no
    // event.
    EXPECT_FALSE(g.DoToggleCheckBox(1, 1, true)) << "the grid does not edit";
    EXPECT_TRUE(events.isEmpty());
    g.ControlLook().SetCheckAlwaysActive(true);
    EXPECT_TRUE(g.DoToggleCheckBox(1, 1, true));
    g.ControlLook().SetCheckAlwaysActive(false);
    AddOption(g, platform::goEditing);
    EXPECT_TRUE(g.DoToggleCheckBox(1, 1, true));
    EXPECT_TRUE(g.DoToggleCheckBox(1, 1, false)) << "a program toggle asks nothing";
    // The events come from the three toggles that went through: the one under CheckAlwaysActive,
    // the one under goEditing and the program toggle.
    EXPECT_EQ(events, (QStringList{"1,1=1", "1,1=0", "1,1=1"}));
    // ChangeCheckBoxState reports only changes; CheckAll and UnCheckAll use it.
    events.clear();
    g.AddCheckBoxColumn(2);
    // This is no event, because box (2, 2) already reads unchecked. The five events come from the
    // first CheckAll alone, one per box on rows 1 to 5. The second CheckAll finds every box
    // checked and reports nothing.
    g.ChangeCheckBoxState(2, 2, false);
    g.CheckAll(2);
    g.CheckAll(2);
    EXPECT_EQ(events.size(), 5);
    g.UnCheckAll(2);
    EXPECT_FALSE(g.IsChecked(2, 3));
    g.RemoveCheckBoxColumn(2);
    EXPECT_FALSE(g.HasCheckBox(2, 3));
}

TEST(CheckBoxesTest, RadioButtonsKeepOneCheckedPerColumn)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    g.AddRadioButtonColumn(1);
    // -1 means no button in the column is checked.
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), -1);
    EXPECT_TRUE(g.DoCheckRadioButton(1, 2, false));
    // Checking row 4 unchecks row 2, so the column index follows the last checked row.
    EXPECT_TRUE(g.DoCheckRadioButton(1, 4, false));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), 4);
    EXPECT_FALSE(g.IsRadioButtonChecked(1, 2));
    EXPECT_TRUE(g.DoCheckRadioButton(1, 4, false)) << "already checked: true, nothing changes";
    EXPECT_TRUE(g.IsRadioButtonChecked(1, 4));
    g.SetRadioButtonColumnIndex(1, 3);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), 3);
    g.SetRadioButtonColumnIndex(1, -1);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(1), -1);
    // SetRadioButtonState sets one button and leaves the others as they are, so rows 2 and 3 end
    // up both checked.
    EXPECT_TRUE(g.SetRadioButtonState(1, 2, true));
    EXPECT_TRUE(g.SetRadioButtonState(1, 3, true)) << "the others are not touched";
    EXPECT_TRUE(g.IsRadioButtonChecked(1, 2));
    EXPECT_FALSE(g.DoCheckRadioButton(2, 2, false)) << "no radio button";
    EXPECT_FALSE(g.DoCheckRadioButton(1, 5, true)) << "the grid does not edit";
    g.RemoveRadioButtonColumn(1);
    EXPECT_FALSE(g.HasRadioButton(1, 2));
}

TEST(CheckBoxesTest, SelectNextRadioWrapsAndWritesTheItem)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    platform::TStringList items;
    items.Add(QStringLiteral("red"));
    items.Add(QStringLiteral("green"));
    items.Add(QStringLiteral("blue"));
    // The group starts at index 1 ("green"). The next item is "blue", and the one after that wraps
    // around to index 0 ("red"), which is written to the text, CellIndex and CellVar.
    g.AddRadio(1, 1, 0, 1, &items);
    EXPECT_TRUE(g.SelectNextRadio(1, 1, false));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("blue"));
    EXPECT_TRUE(g.SelectNextRadio(1, 1, false));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("red"));
    EXPECT_EQ(g.GetCellGraphic(1, 1)->CellIndex(), 0);
    EXPECT_EQ(g.GetCellGraphic(1, 1)->CellVar().toInt(), 0);
    // Without an index the cell text says where the group is.
    g.AddRadio(2, 1, 0, -1, &items);
    g.SetCells(2, 1, QStringLiteral("green"));
    g.SelectNextRadio(2, 1, false);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("blue"));
    // A group below -1 keeps its selection in the text only.
    g.AddRadio(3, 1, 0, -2, &items);
    g.SetCells(3, 1, QStringLiteral("blue"));
    g.SelectNextRadio(3, 1, false);
    EXPECT_EQ(g.Cells(3, 1), QStringLiteral("red"));
    EXPECT_EQ(g.GetCellGraphic(3, 1)->CellIndex(), -2);
    EXPECT_FALSE(g.SelectNextRadio(3, 1, true)) << "the grid does not edit";
}

TEST(CheckBoxesTest, IsInCheckBoxPreciseAndNot)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    g.AddCheckBox(2, 2, true, false);
    // Without precise checking, any point inside the cell counts as a hit, even its bottom-right
    // corner.
    const TRect r = g.CellRect(2, 2);
    EXPECT_TRUE(g.IsInCheckBox(2, 2, r.Right - 2, r.Bottom - 2)) << "anywhere without precision";
    EXPECT_FALSE(g.IsInCheckBox(3, 2, r.Left + 3, r.Top + 3)) << "no box";
    g.MouseActions().SetPreciseCheckBoxCheck(true);
    g.ControlLook().SetCheckSize(12);
    struct Row {
        int dx, dy;
        bool in;
    } rows[] = {{2, 2, true}, {13, 13, true}, {14, 5, false}, {1, 5, false}, {5, 14, false}};
    for (const Row &row : rows)
        EXPECT_EQ(g.IsInCheckBox(2, 2, r.Left + row.dx, r.Top + row.dy), row.in) << row.dx << "," << row.dy;
    // Right-aligned: the box is left of the text.
    g.AddCheckBox(3, 2, true, false);
    g.SetAlignments(3, 2, platform::taRightJustify);
    const TRect r3 = g.CellRect(3, 2);
    // A point 5 pixels from the right edge hits the box, and one 3 pixels from the left edge does
    // not.
    EXPECT_TRUE(g.IsInCheckBox(3, 2, r3.Right - 5, r3.Top + 5));
    EXPECT_FALSE(g.IsInCheckBox(3, 2, r3.Left + 3, r3.Top + 5));
}

TEST(CheckBoxesTest, IsInCheckBoxAnswersOnlyForPointsOfItsOwnCell)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    g.AddCheckBox(2, 2, true, false);
    // A narrow right-aligned cell whose text pushes the box's square past
    // the cell's left edge.
    g.SetColWidths(4, 30);
    g.AddCheckBox(4, 2, true, false);
    g.SetCells(4, 2, QStringLiteral("a text wider than its column"));
    g.SetAlignments(4, 2, platform::taRightJustify);
    const TRect r = g.CellRect(2, 2);
    const TRect narrow = g.CellRect(4, 2);
    g.ControlLook().SetCheckSize(12);
    // The square as the alignment places it: left of the text.
    const int pushedLeft = narrow.Right - 12 - 2 - g.Canvas().TextWidth(g.Cells(4, 2));
    ASSERT_LT(pushedLeft + 3, narrow.Left) << "the square reaches into the columns to the left";
    struct Case {
        const char *name;
        bool precise;
        int col, x, y;
        bool in;
    } cases[] = {
        {"inside its cell", false, 2, r.Left + 3, r.Top + 3, true},
        {"in the column to the left", false, 2, r.Left - 3, r.Top + 3, false},
        {"in the column to the right", false, 2, r.Right + 3, r.Top + 3, false},
        {"in the row below", false, 2, r.Left + 3, r.Bottom + 3, false},
        {"in the square but left of its cell", true, 4, pushedLeft + 3, narrow.Top + 8, false},
        {"in the square inside its cell", true, 2, r.Left + 3, r.Top + 8, true},
    };
    for (const Case &c : cases) {
        // Both with and without precise checking, a point outside the cell's own rectangle is
        // never a hit. This holds even where the drawn square extends past the cell's left edge.
        g.MouseActions().SetPreciseCheckBoxCheck(c.precise);
        EXPECT_EQ(g.IsInCheckBox(c.col, 2, c.x, c.y), c.in) << c.name;
    }
}
