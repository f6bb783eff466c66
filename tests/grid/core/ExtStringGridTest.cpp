// The string grid object: construction defaults, the form's resize with
// several grids, copying, sizing and stretching, the cell model through the
// widget (counts, moves, events), per-cell queries and utilities.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridFileServices.h"

#include "platform/controls/StdCtrls.h"

#include "tests/support/GridForm.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

using grid::TExtStringGrid;
using platform::TRect;

namespace {

// The options are read, extended and written back, so options already set stay on.
void AddOption(TExtStringGrid &grid, platform::TGridOption option)
{
    platform::TGridOptions options = grid.Options();
    options.Include(option);
    grid.SetOptions(options);
}

// Opens the grid's protected state where a test stands in for the mouse.
class TTestGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::ColSized;
    using TExtStringGrid::Colclicked;
    using TExtStringGrid::Colclickedsize;
    using TExtStringGrid::FEditChange;
    using TExtStringGrid::IsFixedCell;
    int Invalidations = 0;
    // Sets the protected fields a drag on a column border would leave before changing the width,
    // so the grid treats the change as a user resize. The AllColumnSize test relies on this to see
    // the other columns scale and OnEndColumnSize fire.
    void ResizeColumnByUser(int col, int width)
    {
        Colclicked = col;
        Colclickedsize = ColWidths(col);
        ColSized = true;
        SetColWidths(col, width);
    }
};

using TForm = testsupport::TGridForm<TTestGrid>;

} // namespace

TEST(ExtStringGridTest, ANewGridHasItsDefaults)
{
    testsupport::App();
    platform::TForm form;
    auto *g = new TExtStringGrid(&form);
    EXPECT_EQ(g->RowCount(), 10);
    EXPECT_EQ(g->DefaultRowHeight(), 22);
    EXPECT_EQ(g->FixedRowHeight(), 22);
    EXPECT_EQ(g->width(), 400);
    EXPECT_EQ(g->height(), 250);
    EXPECT_EQ(g->FloatFormat(), QStringLiteral("%.2f"));
    EXPECT_EQ(g->CheckTrue(), QStringLiteral("Y"));
    EXPECT_EQ(g->CheckFalse(), QStringLiteral("N"));
    EXPECT_EQ(g->FixedFont().Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(g->FixedFont().Style(), platform::TFontStyles(platform::fsBold));
    EXPECT_EQ(g->SelectionColor(), platform::TColor(0xEACAB6));
    EXPECT_EQ(g->ColumnSize().StretchColumn(), -1);
    EXPECT_EQ(g->PrintSettings().DateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(g->PrintSettings().PageNumSep(), QStringLiteral("/"));
    EXPECT_EQ(g->Version(), QStringLiteral("6.2.1.3"));
    EXPECT_FALSE(g->IsFlatScrollBars());
    EXPECT_NE(grid::GridEditDoneEvent(), grid::DTPShiftFocusEvent());
    EXPECT_FALSE(grid::CellBlockMimeType().isEmpty());
    EXPECT_TRUE(g->Model().isConsistent());
}

// Each grid registers one resize listener on its form, six in all. Only the even-indexed grids
// follow the form: widening the form by 50 takes grids[0] from 200 to 250, while grids[1] stays at
// 200.
TEST(ExtStringGridTest, SixGridsFollowTheirFormAndLeaveItInAnyOrder)
{
    testsupport::App();
    platform::TForm form;
    form.resize(600, 400);
    int ownHandler = 0;
    form.OnResize = [&](platform::TObject *) { ++ownHandler; };
    std::vector<TExtStringGrid *> grids;
    for (int i = 0; i < 6; ++i) {
        grids.push_back(new TExtStringGrid(&form));
        grids.back()->SetSizeWithForm(i % 2 == 0);
        grids.back()->resize(200, 100);
    }
    EXPECT_EQ(form.ResizeListenerCount(), 6);
    form.show();
    form.resize(650, 430);
    QApplication::processEvents();
    EXPECT_GT(ownHandler, 0);
    EXPECT_EQ(grids[0]->width(), 250) << "a grid sized with its form grows with it";
    EXPECT_EQ(grids[1]->width(), 200);
    // Destroyed in creation order: each leaves alone, the form keeps its own handler.
    for (int i = 0; i < 6; ++i) {
        delete grids[i];
        // Deleting a grid takes its listener off straight away, so the count drops by one on each
        // pass, down to 0.
        EXPECT_EQ(form.ResizeListenerCount(), 5 - i);
    }
    ownHandler = 0;
    // With every grid gone, the form's own handler must still fire on a resize.
    form.resize(600, 400);
    QApplication::processEvents();
    EXPECT_GT(ownHandler, 0);
}

// Assign ignores a source that is not an extended string grid, leaving the target's default 10
// rows. From an extended grid it copies counts, texts and column widths but not per-cell colours.
// So (2, 3) ends up with the same colour as its neighbour.
TEST(ExtStringGridTest, AssignCopiesFromAStringGridOnly)
{
    testsupport::App();
    platform::TForm form;
    auto *source = new TExtStringGrid(&form);
    auto *target = new TExtStringGrid(&form);
    grid::TGridServices services;
    services.Files = &grid::GridFileService();
    target->SetServices(services);
    source->SetColCount(4);
    source->SetRowCount(6);
    source->SetCells(2, 3, QStringLiteral("x"));
    source->SetColors(2, 3, 0x112233);
    source->SetColWidths(1, 77);
    platform::TStringGrid plain;
    target->Assign(&plain);
    EXPECT_EQ(target->RowCount(), 10) << "another class changes nothing";
    target->Assign(source);
    EXPECT_EQ(target->ColCount(), 4);
    EXPECT_EQ(target->RowCount(), 6);
    EXPECT_EQ(target->Cells(2, 3), QStringLiteral("x"));
    // The cells travel through the grid's text stream: texts and widths,
    // not the cells' own colours.
    EXPECT_EQ(target->Colors(2, 3), target->Colors(1, 3));
    EXPECT_NE(target->Colors(2, 3), platform::TColor(0x112233));
    EXPECT_EQ(target->ColWidths(1), 77);
    EXPECT_TRUE(target->Model().isConsistent());
}

TEST(ExtStringGridTest, IntegralHeightRoundsToWholeRows)
{
    // With 22-pixel rows and a single border, a requested height of 100 is cut to 92, so only
    // whole rows show.
    TForm f(12);
    f.Show();
    f.grid->SetBorderStyle(platform::bsSingle);
    f.grid->SetDefaultRowHeight(22);
    f.grid->SetColCount(3);
    f.grid->SetIntegralHeight(true);
    f.grid->SetBounds(0, 0, 300, 100);
    EXPECT_EQ(f.grid->height(), 92);
}

// Setting FEditChange by hand stands for an edit that changed the text. The first Invalidate after
// it clears the flag.
TEST(ExtStringGridTest, TheFirstInvalidateAfterAnEditChangeIsSwallowed)
{
    TForm f(12);
    f.Show();
    f.grid->FEditChange = true;
    f.grid->Invalidate();
    EXPECT_FALSE(f.grid->FEditChange);
}

// With column sizing on, a point 0 to 3 pixels right of the left edge of fixed cell (2, 0) is in
// the sizing area; 4 or more pixels is not.
TEST(ExtStringGridTest, SizingAreaLiesWithinThreePixelsOfAFixedCellsEdge)
{
    TForm f(12);
    f.Show();
    AddOption(*f.grid, platform::goColSizing);
    const TRect cell = f.grid->Layout().CellBounds(2, 0);
    struct Case {
        int dx;
        bool inside;
    } cases[] = {{3, true}, {4, false}, {0, true}, {10, false}};
    for (const Case &c : cases)
        EXPECT_EQ(f.grid->IsInSizingArea(cell.Left + c.dx, cell.Top + 5), c.inside) << c.dx;
}

// An index equal to ColCount is out of range and raises. Stretching does nothing until
// ColumnSize.Stretch is on. With no border and a 300-pixel client, columns of 50 and 60 leave 190;
// the test expects 189 for the stretched last column.
TEST(ExtStringGridTest, StretchColumn)
{
    TForm f(12);
    f.Show();
    f.grid->SetColCount(5);
    try {
        f.grid->StretchColumn(5);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stretch column index out of range"));
    }
    const int before = f.grid->ColWidths(4);
    f.grid->StretchColumn(4);
    EXPECT_EQ(f.grid->ColWidths(4), before) << "without ColumnSize.Stretch nothing happens";

    f.grid->SetColCount(3);
    f.grid->SetColWidths(0, 50);
    f.grid->SetColWidths(1, 60);
    f.grid->SetBorderStyle(platform::bsNone);
    f.grid->setGeometry(0, 0, 300, 200);
    // The event pass lets the new geometry reach the layout before ClientWidth is checked.
    QApplication::processEvents();
    ASSERT_EQ(f.grid->Layout().ClientWidth, 300);
    f.grid->ColumnSize().SetStretch(true);
    f.grid->StretchColumn(2);
    EXPECT_EQ(f.grid->ColWidths(2), 189);
}

// There are five columns of 100, with fixed column 0 set to 30. With AllColumnSize on, a user
// resize of column 2 to 150 sets the other normal columns to 150 as well. The fixed column keeps
// 30, and OnEndColumnSize reports column 2.
TEST(ExtStringGridTest, AllColumnSizeScalesTheOtherColumns)
{
    TForm f(12);
    f.grid->SetColCount(5);
    for (int c = 0; c < 5; ++c)
        f.grid->SetColWidths(c, 100);
    f.grid->SetColWidths(0, 30);
    f.grid->MouseActions().SetAllColumnSize(true);
    int ended = -1;
    f.grid->OnEndColumnSize = [&](platform::TObject *, int col) { ended = col; };
    f.grid->ResizeColumnByUser(2, 150);
    EXPECT_EQ(f.grid->ColWidths(1), 150);
    EXPECT_EQ(f.grid->ColWidths(4), 150);
    EXPECT_EQ(f.grid->ColWidths(0), 30) << "fixed columns stay";
    EXPECT_EQ(ended, 2);
}

// The grid starts with 12 rows, and inserting two gives 14, also in the layout. With row 13
// current, removing rows 10 to 13 leaves 10 rows and brings the current row back to 9. Hiding a
// column drops ColCount from 8 to 7 while TotalColCount still counts it, and raising ColCount to 9
// makes the total 10.
TEST(ExtStringGridTest, CountsAndStructureReachThePlatformGrid)
{
    TForm f(12);
    f.Show();
    f.grid->InsertRows(3, 2);
    EXPECT_EQ(f.grid->RowCount(), 14);
    EXPECT_EQ(f.grid->Layout().Rows.Count(), 14);
    f.grid->SetRow(13);
    f.grid->RemoveRows(10, 4);
    EXPECT_EQ(f.grid->RowCount(), 10);
    EXPECT_EQ(f.grid->Row(), 9) << "the current row comes back into the grid";
    f.grid->HideColumn(2);
    EXPECT_EQ(f.grid->ColCount(), 7);
    EXPECT_EQ(f.grid->TotalColCount(), 8);
    f.grid->SetCells(2, 1, QStringLiteral("hidden"));
    EXPECT_EQ(f.grid->Cells(2, 1), QStringLiteral("hidden"));
    f.grid->SetColCount(9);
    EXPECT_EQ(f.grid->TotalColCount(), 10) << "the store keeps the hidden column";
    EXPECT_TRUE(f.grid->Model().isConsistent());
    EXPECT_TRUE(f.Errors.isEmpty()) << f.Errors.join(u'\n').toStdString();
}

// Each grid names the other for column moves. Moving column 1 to 4 in a fires OnColumnMoved once
// in each grid and moves b's column without bouncing back into a. The row move reports from 2 to
// 5. With the floating footer visible, a move onto the last row is refused and fires no event.
TEST(ExtStringGridTest, MovesFireTheEventsAndSynchronisedGridsFollowOnce)
{
    testsupport::App();
    platform::TForm form;
    auto *a = new TExtStringGrid(&form);
    auto *b = new TExtStringGrid(&form);
    for (auto *g : {a, b}) {
        g->SetColCount(6);
        for (int c = 0; c < 6; ++c)
            g->SetCells(c, 1, QString::number(c));
    }
    a->SyncGrid().SetGrid(b);
    a->SyncGrid().SetMoveColumn(true);
    b->SyncGrid().SetGrid(a);
    b->SyncGrid().SetMoveColumn(true);
    int aMoves = 0;
    int bMoves = 0;
    a->OnColumnMoved = [&](platform::TObject *, int, int) { ++aMoves; };
    b->OnColumnMoved = [&](platform::TObject *, int, int) { ++bMoves; };
    a->MoveColumn(1, 4);
    EXPECT_EQ(aMoves, 1);
    EXPECT_EQ(bMoves, 1);
    EXPECT_EQ(b->Cells(4, 1), QStringLiteral("1"));
    EXPECT_EQ(a->Cells(4, 1), QStringLiteral("1"));

    int rowMoves = 0;
    a->OnRowMoved = [&](platform::TObject *, int from, int to) {
        ++rowMoves;
        EXPECT_EQ(from, 2);
        EXPECT_EQ(to, 5);
    };
    a->SetCells(0, 2, QStringLiteral("moving"));
    a->MoveRow(2, 5);
    EXPECT_EQ(rowMoves, 1);
    EXPECT_EQ(a->Cells(0, 5), QStringLiteral("moving"));
    a->FloatingFooter().SetVisible(true);
    a->MoveRow(2, a->RowCount() - 1);
    EXPECT_EQ(rowMoves, 1) << "the footer row cannot be replaced";
}

TEST(ExtStringGridTest, RowChangedReportsTheRowLastReported)
{
    TForm f(12);
    QStringList calls;
    // Setting the current row again is not reported, and the first report gives -1 as the old row.
    f.grid->OnRowChanged = [&](platform::TObject *, int oldRow, int newRow) {
        calls << QStringLiteral("%1>%2").arg(oldRow).arg(newRow);
    };
    f.grid->SetRow(4);
    f.grid->SetRow(4);
    f.grid->SetRow(6);
    EXPECT_EQ(calls, (QStringList{"-1>4", "4>6"}));
    const int top = f.grid->TopRow();
    // RowCount is one past the last row index, so this top row is out of range and is left
    // unchanged.
    f.grid->SetTopRow(f.grid->RowCount());
    EXPECT_EQ(f.grid->TopRow(), top) << "a top row beyond the grid is ignored";
}

// Two fixed footers make the last two rows fixed, so RowCount - 2 is fixed and RowCount - 3 is
// not. Fixed column 0 never gets spin buttons, whatever the handler says.
TEST(ExtStringGridTest, PerCellQueries)
{
    TForm f(12);
    f.grid->SetFixedFooters(2);
    EXPECT_TRUE(f.grid->IsFixed(3, f.grid->RowCount() - 2));
    EXPECT_FALSE(f.grid->IsFixed(3, f.grid->RowCount() - 3));
    f.grid->OnHasSpinEdit = [](platform::TObject *, int, int, bool &has) { has = true; };
    EXPECT_FALSE(f.grid->HasSpinEdit(0, 3)) << "fixed cells never have spin buttons";
    EXPECT_TRUE(f.grid->HasSpinEdit(2, 3));
    f.grid->AddComboString(QStringLiteral("one"));
    f.grid->AddComboString(QStringLiteral("two"));
    f.grid->SetCells(2, 2, QStringLiteral("three"));
    // "three" is not in the combo list, so its index is -1. Setting index 1 writes that item's
    // text into the cell, and SetComboSelectionString reports false for text that is not in the
    // list.
    EXPECT_EQ(f.grid->ComboIndex(2, 2), -1);
    f.grid->SetComboIndex(2, 2, 1);
    EXPECT_EQ(f.grid->Cells(2, 2), QStringLiteral("two"));
    EXPECT_FALSE(f.grid->SetComboSelectionString(QStringLiteral("none")));
    EXPECT_TRUE(f.grid->RemoveComboString(QStringLiteral("one")));

    // A read-only cell is not editable, and OnCanEditCell can refuse a cell as well. The handler
    // tests its second integer argument, which must be 4 for IsEditable(4, 3) to give false.
    AddOption(*f.grid, platform::goEditing);
    f.grid->SetReadOnly(3, 3, true);
    EXPECT_FALSE(f.grid->IsEditable(3, 3));
    EXPECT_TRUE(f.grid->IsEditable(4, 3));
    f.grid->OnCanEditCell = [](platform::TObject *, int, int col, bool &can) { can = col != 4; };
    EXPECT_FALSE(f.grid->IsEditable(4, 3));
}

// The escaped text reads back as "A" through both the displayed and the all-rows views, while
// plain text passes through unchanged. Once row 3 is hidden, displayed row 3 is real row 4. Cells
// and WideCells use displayed rows, and the All forms use real ones, for writes as for reads.
TEST(ExtStringGridTest, WideCellViewsReadDecodedAndWriteThrough)
{
    TForm f(8);
    TTestGrid &g = *f.grid;
    const QString escapedA = QStringLiteral("|\\") + QChar(0) + QChar(0x41);
    const QString omega(QChar(0x3A9));
    g.SetCells(1, 1, escapedA);
    g.SetCells(1, 2, QStringLiteral("plain"));
    g.SetCells(1, 3, escapedA);
    g.HideRow(3); // real row 3, displayed row 3 is now real row 4
    g.SetCells(1, 3, QStringLiteral("real 4"));
    EXPECT_EQ(g.WideCells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(g.AllWideCells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(g.WideCells(1, 2), QStringLiteral("plain"));
    EXPECT_EQ(g.AllWideCells(1, 2), QStringLiteral("plain"));
    EXPECT_EQ(g.AllWideCells(1, 3), QStringLiteral("A")) << "a hidden row by its real index";
    EXPECT_EQ(g.AllWideCells(1, 4), QStringLiteral("real 4"));

    g.SetWideCells(2, 1, omega);
    EXPECT_EQ(g.Cells(2, 1), omega);
    g.SetAllWideCells(2, 3, omega); // into the hidden row
    EXPECT_EQ(g.AllCells(2, 3), omega);
    EXPECT_EQ(g.Cells(2, 3), QString()) << "displayed row 3 is real row 4";
}

// SwapCells exchanges text, colours, font styles and font colours, moves the checkbox graphic with
// the cell, and raises no OnCellsChanged.
TEST(ExtStringGridTest, SwapCellsExchangesTextAndPropertiesOnly)
{
    TForm f(8);
    TTestGrid &g = *f.grid;
    g.SetCells(1, 1, QStringLiteral("first"));
    g.SetColors(1, 1, platform::clRed);
    g.SetFontStyles(1, 1, platform::TFontStyles(platform::fsBold));
    g.SetCells(3, 4, QStringLiteral("second"));
    g.SetFontColors(3, 4, platform::clBlue);
    g.AddCheckBox(3, 4, true, false);
    int changes = 0;
    g.OnCellsChanged = [&](platform::TObject *, const TRect &) { ++changes; };

    g.SwapCells({1, 1}, {3, 4});
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("second"));
    EXPECT_EQ(g.Cells(3, 4), QStringLiteral("first"));
    EXPECT_EQ(g.Colors(3, 4), platform::clRed);
    EXPECT_EQ(g.FontStyles(3, 4), platform::TFontStyles(platform::fsBold));
    EXPECT_EQ(g.FontColors(1, 1), platform::clBlue);
    EXPECT_NE(g.Colors(1, 1), platform::clRed);
    EXPECT_TRUE(g.HasCheckBox(1, 1)) << "the graphic travels with the cell";
    EXPECT_FALSE(g.HasCheckBox(3, 4));
    EXPECT_EQ(changes, 0) << "no events";

    // A cell outside the stored grid: nothing moves, nothing is lost.
    g.SwapCells({1, 1}, {g.ColCount() + 3, 1});
    // A negative position also counts as outside, so nothing moves.
    g.SwapCells({-1, 0}, {3, 4});
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("second"));
    EXPECT_EQ(g.Cells(3, 4), QStringLiteral("first"));
    EXPECT_TRUE(g.HasCheckBox(1, 1));
}

// With the row-select mode from MouseActions, column 0 reports row checkboxes and other columns
// stay empty. Selecting only row 2 leaves the header box partly checked, shown by CellAngle 1 with
// CellBoolean false.
TEST(ExtStringGridTest, HotmailRowSelectAnswersRowCheckBoxesInColumnZero)
{
    TForm f(6);
    f.grid->MouseActions().SetHotmailRowSelect(true);
    EXPECT_EQ(f.grid->GetCellType(0, 3), grid::ctRowCheckBox);
    EXPECT_EQ(f.grid->GetCellType(1, 3), grid::ctEmpty);
    f.grid->SetRowSelect(2, true);
    grid::TCellGraphic *header = f.grid->GetCellGraphic(0, 0);
    EXPECT_EQ(header->CellAngle(), 1) << "some rows selected: the header box is partly checked";
    EXPECT_FALSE(header->CellBoolean());
    EXPECT_TRUE(f.grid->GetCellGraphic(0, 2)->CellBoolean());
    EXPECT_FALSE(f.grid->GetCellGraphic(0, 3)->CellBoolean());
}

// The edits are children of the form. Setting a null control removes the cell's entry, which
// brings both the count and ControlList back to 0.
TEST(ExtStringGridTest, CellControlsCountThemselves)
{
    TForm f(6);
    f.Show();
    auto *a = new platform::TEdit(f.form.get());
    auto *b = new platform::TEdit(f.form.get());
    f.grid->SetCellControls(2, 2, a);
    f.grid->SetCellControls(3, 3, b);
    EXPECT_EQ(f.grid->CellControlCount(), 2);
    EXPECT_EQ(f.grid->CellControls(2, 2), a);
    f.grid->SetCellControls(2, 2, nullptr);
    f.grid->SetCellControls(3, 3, nullptr);
    EXPECT_EQ(f.grid->CellControlCount(), 0);
    EXPECT_EQ(f.grid->ControlList().Count(), 0);
}

// Rows leaving hide the controls placed in them, whatever else the grid
// holds, and rows coming back show them again.
TEST(ExtStringGridTest, HiddenRowsHideTheirCellControls)
{
    // Hiding rows 2 and 3 hides the controls in them while the control in row 1 stays visible.
    // Showing all rows brings each one back.
    TForm f(6);
    f.Show();
    auto *a = new platform::TEdit(f.form.get());
    auto *b = new platform::TEdit(f.form.get());
    auto *c = new platform::TEdit(f.form.get());
    f.grid->SetCellControls(1, 1, a);
    f.grid->SetCellControls(2, 2, b);
    f.grid->SetCellControls(1, 3, c);
    f.grid->HideRows(2, 3);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible());
    EXPECT_FALSE(c->Visible());
    f.grid->UnHideRowsAll();
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(b->Visible());
    EXPECT_TRUE(c->Visible());
    f.grid->SetCellControls(1, 1, nullptr);
    f.grid->SetCellControls(2, 2, nullptr);
    f.grid->SetCellControls(1, 3, nullptr);
}

// The mixer factor is clamped to the range 0 to 100: 150 stores 100, -5 stores 0 and 30 stays 30.
// After SetSpreadSheet(false), range select, editing, range select with edit and the smart
// clipboard are all on. Flat scroll bars stay off after ssFlat on this desktop.
TEST(ExtStringGridTest, SettingsWithEffects)
{
    TForm f(6);
    struct Case {
        int in, stored;
    } factors[] = {{150, 100}, {-5, 0}, {30, 30}};
    for (const Case &c : factors) {
        f.grid->SetSelectionColorMixerFactor(c.in);
        EXPECT_EQ(f.grid->SelectionColorMixerFactor(), c.stored) << c.in;
    }
    f.grid->SetSpreadSheet(false);
    EXPECT_TRUE(f.grid->Options().Contains(platform::goRangeSelect));
    EXPECT_TRUE(f.grid->Options().Contains(platform::goEditing));
    EXPECT_TRUE(f.grid->MouseActions().RangeSelectAndEdit());
    EXPECT_TRUE(f.grid->Navigation().AllowSmartClipboard());
    f.grid->SetScrollType(grid::ssFlat);
    EXPECT_FALSE(f.grid->IsFlatScrollBars()) << "no flat scroll bars on this desktop";
    f.grid->SetQLXGradientTo(platform::clBtnFace);
    f.grid->SetXYOffset(platform::TPoint(3, 4));
    EXPECT_EQ(f.grid->XYOffset(), platform::TPoint(3, 4));
    EXPECT_TRUE(f.Errors.isEmpty());
}

// Counts set through a base-class reference still go through the extended grid. ColCount 9 keeps
// the hidden column stored as the tenth, and the model stays consistent.
TEST(ExtStringGridTest, CountsSetThroughThePlatformGridKeepHiddenColumnsStored)
{
    TForm f(6);
    f.grid->HideColumn(3);
    platform::TCustomGrid &plain = *f.grid;
    plain.SetColCount(9);
    EXPECT_EQ(f.grid->ColCount(), 9);
    EXPECT_EQ(f.grid->TotalColCount(), 10);
    plain.SetRowCount(4);
    EXPECT_EQ(f.grid->RowCount(), 4);
    EXPECT_TRUE(f.grid->Model().isConsistent()) << f.grid->Model().ConsistencyError().toStdString();
}

// A grid the model leaves without rows or without columns: the fixed
// counts follow and nothing raises, also when rows are hidden or columns
// moved afterwards.
TEST(ExtStringGridTest, NoRowsOrNoColumnsLeftRaiseNothing)
{
    // Row and column counts of 0 bring the base grid's FixedRows and FixedCols down to 0. Hiding
    // rows, showing them again and moving a column afterwards must not throw.
    TForm f(6);
    TTestGrid *g = f.grid;
    f.Show();
    EXPECT_NO_THROW(g->SetRowCount(0));
    EXPECT_EQ(g->TBaseGrid::FixedRows(), 0);
    EXPECT_NO_THROW(g->SetRowCount(5));
    EXPECT_NO_THROW(g->SetColCount(0));
    EXPECT_EQ(g->TBaseGrid::FixedCols(), 0);
    EXPECT_NO_THROW(g->HideRows(0, 1));
    EXPECT_NO_THROW(g->UnHideRowsAll());
    EXPECT_NO_THROW(g->SetColCount(4));
    EXPECT_NO_THROW(g->SetRowCount(0));
    EXPECT_NO_THROW(g->MoveColumn(1, 2));
    EXPECT_TRUE(g->Model().isConsistent());
}

// A merged block right of a hidden column: its cells are found, sized and
// stepped over by their real columns, and the cell beside it is its own.
TEST(ExtStringGridTest, AMergedBlockBesideAHiddenColumnIsWhereItShows)
{
    TForm f(6);
    TTestGrid *g = f.grid;
    f.Show();
    g->HideColumn(1);
    // Real columns 3 and 4 show as displayed columns 2 and 3.
    g->MergeCells(3, 2, 2, 1);
    const TRect block = g->CellRect(2, 2);
    EXPECT_EQ(block, g->CellRect(3, 2));
    EXPECT_EQ(block.Left, g->Layout().CellBounds(2, 2).Left);
    EXPECT_EQ(block.Right, g->Layout().CellBounds(3, 2).Right);
    EXPECT_EQ(g->CellRect(4, 2), g->Layout().CellRect(4, 2)) << "real column 5 is no part of the block";
    EXPECT_EQ(g->CellRect(1, 2), g->Layout().CellRect(1, 2)) << "nor is real column 2";
    // Keys step over the block as over one cell.
    g->MoveColRow(1, 2, true, true);
    // From column 1, Right lands on the block at 2, and the next Right skips 3 to reach 4. Left
    // then goes back to the block's first column, 2.
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->Col(), 2);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->Col(), 4);
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->Col(), 2);
    // A key on a cell beside the block leaves the current cell there.
    g->MoveColRow(4, 2, true, true);
    // Down from column 4 keeps the column, since that cell lies outside the block.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(platform::TPoint(g->Col(), g->Row()), platform::TPoint(4, 3));
}
