// The string grid's row match of its filter, the column filter list, its
// hooks for selection, rows and cell transfer, the progress appearance,
// the group count after a node's caption, and the quick configuration box
// shown while the grid is designed.

#include "grid/core/ExtStringGrid.h"

#include "platform/core/FormatSettings.h"

#include "tests/support/GridForm.h"
#include "tests/support/PaintCounter.h"

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using grid::TFilterData;

namespace {

using TForm = testsupport::TGridForm<TExtStringGrid>;

// Appends a new item to the grid's filter collection with its column, condition and operation set.
// It returns the item so a caller can set a suffix, prefix, method, case or data option on the
// same item.
TFilterData *AddCondition(TExtStringGrid &g, int col, const QString &condition, grid::TFilterOperation op)
{
    TFilterData *item = g.Filter().Add();
    item->SetColumn(col);
    item->SetCondition(condition);
    item->SetOperation(op);
    return item;
}

} // namespace

TEST(GridHooksTest, AGridWithoutConditionsMatchesEveryRowUnlessTheApplicationDecides)
{
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    // With no filter items the row passes, even though none of its cells holds any text.
    EXPECT_TRUE(g.MatchFilter(1));
    // The grid hands the handler its own verdict in accept; because the lambda only ANDs onto it,
    // this handler can reject a row but cannot admit one the conditions refused.
    g.OnCustomFilter = [](platform::TObject *, int row, bool &accept) { accept = accept && row != 2; };
    EXPECT_TRUE(g.MatchFilter(1));
    // Row 2 fails only through the handler, since there are still no conditions.
    EXPECT_FALSE(g.MatchFilter(2));
}

TEST(GridHooksTest, MatchFilterRows)
{
    // One table case: the name doubles as the failure message, cell is the text put in column 1,
    // conditions adds the filter items, and match is the expected verdict for row 1.
    struct Row {
        const char *name;
        const char *cell;
        std::function<void(TExtStringGrid &)> conditions;
        bool match;
    };
    // Column 2 of row 1 always holds "x", so in the cases with a second condition on column 2 that
    // fixed text decides the second item's outcome.
    const std::vector<Row> rows = {
        {"an empty condition matches", "anything", [](TExtStringGrid &g) { AddCondition(g, 1, QString(), grid::foSHORT); }, true},
        {"a suffix is cut at the end", "  12 kg ",
         [](TExtStringGrid &g) { AddCondition(g, 1, QStringLiteral("12"), grid::foSHORT)->SetSuffix(QStringLiteral(" kg")); }, true},
        {"a suffix found earlier stays", "kg 12 kg",
         [](TExtStringGrid &g) {
             // The cell ends with "kg", but the suffix first occurs at the start, so the test
             // expects nothing to be cut and the literal whole text still matches.
             TFilterData *f = AddCondition(g, 1, QStringLiteral("kg 12 kg"), grid::foSHORT);
             f->SetSuffix(QStringLiteral("kg"));
             f->SetMethod(grid::fmLiteral);
         },
         true},
        {"a suffix found earlier is not cut", "kg 12 kg",
         [](TExtStringGrid &g) {
             // For the same reason the cell keeps its trailing "kg", and the shorter literal "kg
             // 12" no longer equals it.
             TFilterData *f = AddCondition(g, 1, QStringLiteral("kg 12"), grid::foSHORT);
             f->SetSuffix(QStringLiteral("kg"));
             f->SetMethod(grid::fmLiteral);
         },
         false},
        {"a prefix is cut at the start", "EUR 5",
         [](TExtStringGrid &g) { AddCondition(g, 1, QStringLiteral(">4"), grid::foSHORT)->SetPrefix(QStringLiteral("EUR ")); }, true},
        {"a literal is case-sensitive", "ABC",
         [](TExtStringGrid &g) { AddCondition(g, 1, QStringLiteral("abc"), grid::foSHORT)->SetMethod(grid::fmLiteral); }, false},
        {"an expression ignores case when asked", "ABC",
         [](TExtStringGrid &g) { AddCondition(g, 1, QStringLiteral("abc"), grid::foSHORT)->SetCaseSensitive(false); }, true},
        {"NONE then AND: both must match", "apple",
         [](TExtStringGrid &g) {
             // The foNONE item comes first and "a*" matches "apple", so the AND item decides: "y"
             // against the "x" of column 2 fails.
             AddCondition(g, 1, QStringLiteral("a*"), grid::foNONE);
             AddCondition(g, 2, QStringLiteral("y"), grid::foAND);
         },
         false},
        {"NONE then AND: both match", "apple",
         [](TExtStringGrid &g) {
             AddCondition(g, 1, QStringLiteral("a*"), grid::foNONE);
             AddCondition(g, 2, QStringLiteral("x"), grid::foAND);
         },
         true},
        {"NONE then OR", "apple",
         [](TExtStringGrid &g) {
             // The first item fails on "apple", yet OR with the matching "x" in column 2 admits
             // the row.
             AddCondition(g, 1, QStringLiteral("b*"), grid::foNONE);
             AddCondition(g, 2, QStringLiteral("x"), grid::foOR);
         },
         true},
        {"XOR", "apple",
         [](TExtStringGrid &g) {
             // Both items match, and XOR of two true results rejects the row.
             AddCondition(g, 1, QStringLiteral("a*"), grid::foNONE);
             AddCondition(g, 2, QStringLiteral("x"), grid::foXOR);
         },
         false},
        {"a whole-row condition", "apple",
         [](TExtStringGrid &g) { AddCondition(g, 0, QStringLiteral("PPLE"), grid::foSHORT)->SetData(grid::fcRow); }, true},
        {"escaped wide text is decoded", "|\\\x00" "A\x00" "B",
         [](TExtStringGrid &g) { AddCondition(g, 1, QStringLiteral("AB"), grid::foSHORT)->SetMethod(grid::fmLiteral); }, true},
    };
    for (const Row &row : rows) {
        TForm form(4);
        TExtStringGrid &g = *form.grid;
        // Only the row whose name begins with "es" gets an explicit length of 7, because its cell
        // text holds embedded zero characters that a length of -1 would treat as the end; every
        // other cell is read up to its terminating zero.
        g.SetCells(1, 1, QString::fromLatin1(row.cell, row.name[0] == 'e' && row.name[1] == 's' ? 7 : -1));
        g.SetCells(2, 1, QStringLiteral("x"));
        // Conditions are added after the cells are filled, and each case starts from a fresh form,
        // so no item carries over between cases.
        row.conditions(g);
        EXPECT_EQ(g.MatchFilter(1), row.match) << row.name;
    }
}

TEST(GridHooksTest, AShortConditionThatFailsSkipsTheRest)
{
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    g.SetCells(1, 1, QStringLiteral("apple"));
    // The foSHORT item fails on "apple", and the test expects the OR item after it to be skipped
    // without reading any cell.
    AddCondition(g, 1, QStringLiteral("b*"), grid::foSHORT);
    AddCondition(g, 1, QStringLiteral("a*"), grid::foOR);
    int asked = 0;
    // Counts how often the grid asks for the display text of cell 1,1, which is once per condition
    // that is evaluated.
    g.OnGetDisplText = [&](platform::TObject *, int col, int row, QString &) {
        if (col == 1 && row == 1)
            ++asked;
    };
    EXPECT_FALSE(g.MatchFilter(1));
    EXPECT_EQ(asked, 1) << "the second condition read no cell";
    // Once the first item matches, evaluation goes on to the second, so the cell is read twice and
    // the OR result is true.
    g.Filter().Items(0)->SetCondition(QStringLiteral("a*"));
    asked = 0;
    EXPECT_TRUE(g.MatchFilter(1));
    EXPECT_EQ(asked, 2);
}

// Outside a filter pass the conditions are read once and kept between row
// tests: a change of any item's field, of the items, or of the regional
// settings is seen by the next test.
TEST(GridHooksTest, MatchFilterSeesEveryChangeSinceTheLastRowTest)
{
    struct Row {
        const char *name;
        std::function<void(TExtStringGrid &)> change;
        bool match;
    };
    // Returns the "<3" item that every case adds before making its change.
    auto first = [](TExtStringGrid &g) { return g.Filter().Items(0); };
    const std::vector<Row> rows = {
        {"nothing changed", [](TExtStringGrid &) {}, false},
        {"the condition", [&](TExtStringGrid &g) { first(g)->SetCondition(QStringLiteral("2,5")); }, true},
        {"the column", [&](TExtStringGrid &g) { first(g)->SetColumn(3); }, true},
        {"the method",
         [&](TExtStringGrid &g) {
             first(g)->SetCondition(QStringLiteral("2,5*"));
             EXPECT_TRUE(g.MatchFilter(1));
             // Once switched to literal, the condition "2,5*" is compared as plain text and no
             // longer equals "2,5".
             first(g)->SetMethod(grid::fmLiteral);
         },
         false},
        {"the prefix",
         [&](TExtStringGrid &g) {
             first(g)->SetCondition(QStringLiteral("5"));
             EXPECT_FALSE(g.MatchFilter(1));
             // The prefix "2," is cut from "2,5", leaving "5", which equals the condition.
             first(g)->SetPrefix(QStringLiteral("2,"));
         },
         true},
        {"the suffix",
         [&](TExtStringGrid &g) {
             first(g)->SetCondition(QStringLiteral("2"));
             EXPECT_FALSE(g.MatchFilter(1));
             // Cutting the suffix ",5" leaves "2", which now equals the condition that failed just
             // before.
             first(g)->SetSuffix(QStringLiteral(",5"));
         },
         true},
        {"the data",
         [&](TExtStringGrid &g) {
             first(g)->SetCondition(QStringLiteral("X"));
             EXPECT_FALSE(g.MatchFilter(1));
             // The whole row includes the "x" of column 2, and case is ignored for this item, so
             // "X" now matches.
             first(g)->SetData(grid::fcRow);
         },
         true},
        {"the case",
         [&](TExtStringGrid &g) {
             first(g)->SetColumn(2);
             first(g)->SetCondition(QStringLiteral("X"));
             EXPECT_TRUE(g.MatchFilter(1));
             // Column 2 holds a lower-case "x", so "X" matches only while case is ignored.
             first(g)->SetCaseSensitive(true);
         },
         false},
        {"an operation",
         [&](TExtStringGrid &g) {
             first(g)->SetOperation(grid::foNONE);
             AddCondition(g, 2, QStringLiteral("x"), grid::foAND);
             EXPECT_FALSE(g.MatchFilter(1));
             // The first item "<3" still fails; with OR the "x" of column 2 now admits the row,
             // where AND did not.
             g.Filter().Items(1)->SetOperation(grid::foOR);
         },
         true},
        {"the items gone", [&](TExtStringGrid &g) { g.Filter().Clear(); }, true},
    };
    for (const Row &row : rows) {
        TForm form(4);
        TExtStringGrid &g = *form.grid;
        g.SetCells(1, 1, QStringLiteral("2,5"));
        g.SetCells(2, 1, QStringLiteral("x"));
        // Column 3 holds "1", which is below 3; the column case relies on this.
        g.SetCells(3, 1, QStringLiteral("1"));
        // "<3" reads 2,5 as 25 with a '.' decimal separator.
        platform::ScopedFormatSettings dot(platform::FormatSettingsWithDecimal(u'.'));
        // Case is ignored here so that the data case can match "X" against "x"; the case row turns
        // it back on.
        AddCondition(g, 1, QStringLiteral("<3"), grid::foSHORT)->SetCaseSensitive(false);
        // Every case starts from a rejected row, so a true result after a change shows that the
        // change was seen.
        EXPECT_FALSE(g.MatchFilter(1)) << row.name;
        row.change(g);
        EXPECT_EQ(g.MatchFilter(1), row.match) << row.name;
    }
    // A second grid checks that a change in the regional settings alone, with the items untouched,
    // alters the next row test.
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    g.SetCells(1, 1, QStringLiteral("2,5"));
    AddCondition(g, 1, QStringLiteral("<3"), grid::foSHORT);
    {
        platform::ScopedFormatSettings dot(platform::FormatSettingsWithDecimal(u'.'));
        EXPECT_FALSE(g.MatchFilter(1));
    }
    // With ',' as the decimal separator, "2,5" reads as 2.5, which is below 3.
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    EXPECT_TRUE(g.MatchFilter(1)) << "the regional settings changed hands";
}

TEST(GridHooksTest, TheColumnFilterListShowsEachTextOnceWithAllFirst)
{
    TForm form(5);
    TExtStringGrid &g = *form.grid;
    g.SetCells(1, 1, QStringLiteral("New York"));
    g.SetCells(1, 2, QStringLiteral("Boston"));
    g.SetCells(1, 3, QStringLiteral("Boston "));
    g.SetCells(1, 4, QStringLiteral("Boston"));
    // With FilterDropDownAuto off the grid builds no list and reports false.
    EXPECT_FALSE(g.GetColumnFilter(1)) << "FilterDropDownAuto off";
    g.SetFilterDropDownAuto(true);
    EXPECT_TRUE(g.GetColumnFilter(1));
    QStringList entries;
    for (int i = 0; i < g.FilterList().Count(); ++i)
        entries << g.FilterList().Strings(i);
    // The three Boston cells, one with a trailing blank, give a single entry. The entries after
    // "(All)" come in sorted order, and the text with an inner blank is listed as a name with a
    // quoted value.
    EXPECT_EQ(entries, (QStringList{"(All)", "Boston", "New York=\"New York\""}));
    // Hidden rows count unless filtering is incremental.
    g.SetCells(1, 4, QStringLiteral("Austin"));
    g.HideRow(4);
    g.GetColumnFilter(1);
    // Austin is hidden but still listed, which makes four entries: (All), Austin, Boston and New
    // York.
    EXPECT_EQ(g.FilterList().Count(), 4);
    g.SetFilterIncremental(true);
    g.GetColumnFilter(1);
    // With incremental filtering the hidden row's text is left out again.
    EXPECT_EQ(g.FilterList().Count(), 3);
    g.SetFilterDropDownClear(QString());
    QStringList told;
    // The handler runs after the grid's own entries are gathered and can append to the same list;
    // it records each column it is asked for.
    g.OnGetColumnFilter = [&](platform::TObject *, int col, platform::TStringList &list) {
        told << QString::number(col);
        list.Add(QStringLiteral("extra"));
    };
    g.GetColumnFilter(1);
    // With the clear entry's text set empty, the list begins with Boston, and the handler's entry
    // follows Boston and New York.
    EXPECT_EQ(g.FilterList().Strings(0), QStringLiteral("Boston"));
    EXPECT_EQ(g.FilterList().Strings(2), QStringLiteral("extra"));
    EXPECT_EQ(told, QStringList{"1"});
    // The handler still runs for column 0, and the call reports success.
    EXPECT_TRUE(g.GetColumnFilter(0));
    EXPECT_EQ(g.FilterList().Count(), 1) << "a fixed column lists only the handler's entries";
}

TEST(GridHooksTest, DeletingTheOnlyNormalRowClearsIt)
{
    TForm form(2);
    TExtStringGrid &g = *form.grid;
    g.SetCells(1, 1, QStringLiteral("x"));
    QStringList told;
    g.OnAutoDeleteRow = [&](platform::TObject *, int row) { told << QString::number(row); };
    // Row 1 is the only row below the fixed row, so it is emptied rather than removed, and the row
    // count stays at 2.
    g.AutoDeleteRow(1);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 1), QString());
    g.SetRowCount(4);
    // With four rows there are normal rows to spare, so row 1 is really deleted.
    g.AutoDeleteRow(1);
    EXPECT_EQ(g.RowCount(), 3);
    g.SetRowCount(2);
    g.SetFixedRowAlways(true);
    g.AutoDeleteRow(1);
    EXPECT_EQ(g.RowCount(), 1) << "with FixedRowAlways the row goes";
    // The handler is told row 1 on each of the three calls, whether the row was cleared or
    // removed.
    EXPECT_EQ(told, (QStringList{"1", "1", "1"}));
}

TEST(GridHooksTest, InsertAndDeleteRowsFollowTheOutline)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    // A node at row 2 spanning 3 rows covers rows 2 to 4 before any insert.
    g.AddNode(2, 3);
    g.AutoInsertRow(3); // a child
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    g.AutoInsertRow(7); // outside: a normal row
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    EXPECT_EQ(g.RowCount(), 10);
    // Row 3 is inside the node, so its span shrinks back to 3.
    g.AutoDeleteRow(3);
    EXPECT_EQ(g.GetNodeSpan(2), 3);
    // Deleting row 8, which lies outside the node, returns the grid to eight rows.
    g.AutoDeleteRow(8);
    EXPECT_EQ(g.RowCount(), 8);
}

TEST(GridHooksTest, SavingAnEmptyCheckBoxAndAMarkupCell)
{
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    // Both checkbox cells hold no text of their own; the test expects the first to save as "Y" and
    // the grayed one as "N".
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(2, 1, grid::cbGrayed);
    g.SetCells(3, 1, QStringLiteral("<b>a &amp; b</b>"));
    QString s;
    g.SaveCell(1, 1, s);
    EXPECT_EQ(s, QStringLiteral("Y"));
    g.SaveCell(2, 1, s);
    EXPECT_EQ(s, QStringLiteral("N"));
    g.SaveCell(3, 1, s);
    EXPECT_EQ(s, QStringLiteral("<b>a &amp; b</b>")) << "with SaveWithHTML";
    g.SetSaveWithHTML(false);
    g.SaveCell(3, 1, s);
    EXPECT_EQ(s, QStringLiteral("a &amp; b")) << "tags go, entities stay";
    // The save hook sees the text after the markup is stripped, so its "!" lands after the plain
    // text.
    g.OnSaveCell = [](platform::TObject *, int, int, QString &value) { value += u'!'; };
    g.SaveCell(3, 1, s);
    EXPECT_EQ(s, QStringLiteral("a &amp; b!"));
    // The load hook changes the value before it is stored, and GridCells then reads back the
    // upper-case text.
    g.OnLoadCell = [](platform::TObject *, int, int, QString &value) { value = value.toUpper(); };
    s = QStringLiteral("loaded");
    g.LoadCell(4, 1, s);
    EXPECT_EQ(g.GridCells(4, 1), QStringLiteral("LOADED"));
}

TEST(GridHooksTest, SelectionChangesRepaintOnlyTheStyledLooks)
{
    struct Row {
        grid::TGridLook look;
        bool repaints;
    } rows[] = {{grid::glXP, false}, {grid::glVista, true}, {grid::glOffice2007, true}};
    for (const Row &row : rows) {
        TForm form(6);
        TExtStringGrid &g = *form.grid;
        // The form is shown so that the viewport can receive paint events at all.
        form.Show();
        g.SetLook(row.look);
        QStringList told;
        g.OnSelectionChanged = [&](platform::TObject *, int l, int t, int r, int b) {
            told << QStringLiteral("%1,%2,%3,%4").arg(l).arg(t).arg(r).arg(b);
        };
        // Paints still pending from showing the grid and setting its look are flushed before the
        // counter is installed, so only repaints caused by the selection change are counted.
        QCoreApplication::processEvents();
        testsupport::TPaintCounter counter;
        g.viewport()->installEventFilter(&counter);
        // For every look the handler gets the rectangle in left, top, right, bottom order; only
        // the repaint differs between looks.
        g.SelectionChanged(1, 1, 2, 2);
        QCoreApplication::processEvents();
        g.viewport()->removeEventFilter(&counter);
        EXPECT_EQ(told, QStringList{"1,1,2,2"});
        EXPECT_EQ(counter.Paints > 0, row.repaints) << int(row.look);
    }
}

TEST(GridHooksTest, FixedEditAndFilterDoneTellTheApplication)
{
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    // The handler receives the editor kind and the value list by reference and may replace both.
    g.OnFixedEdit = [](platform::TObject *, int, int, grid::TGridFixedCellEditor &editor, platform::TStringList &values) {
        editor = grid::fceComboList;
        values.Add(QStringLiteral("a"));
    };
    // It starts as fceEdit, so a change to fceComboList shows that the handler's choice came back.
    grid::TGridFixedCellEditor editor = grid::fceEdit;
    platform::TStringList values;
    g.FixedEdit(1, 0, editor, values);
    EXPECT_EQ(editor, grid::fceComboList);
    EXPECT_EQ(values.Count(), 1);
    int done = 0;
    g.OnFilterDone = [&](platform::TObject *) { ++done; };
    g.FilterDone();
    EXPECT_EQ(done, 1);
}

TEST(GridHooksTest, TheGroupCountFollowsANodesCaption)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    g.SetCells(1, 1, QStringLiteral("Fruit"));
    // The node at row 1 spans 4 rows, so rows 2 to 4 are its three children.
    g.AddNode(1, 4);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Fruit")) << "off by default";
    g.Grouping().SetShowGroupCount(true);
    // With the count switched on, Cells returns the caption followed by the default " (n)" form.
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Fruit (3)"));
    // The child row inserted under the node is not added to the shown count, which stays at 3.
    g.InsertChildRow(2, 1);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Fruit (3)")) << "an inserted row counts apart";
    // The %d in the format takes the child count, and the format's leading blank separates it from
    // the caption.
    g.Grouping().SetGroupCountFormat(QStringLiteral(" [%d rows]"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Fruit [3 rows]"));
    // Without %d this format is not used, and the default form comes back.
    g.Grouping().SetGroupCountFormat(QStringLiteral(" %s"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Fruit (3)")) << "a format without a number falls back";
    EXPECT_EQ(g.Cells(2, 1), QString()) << "only in column 1";
}

TEST(GridHooksTest, ProgressAppearanceReportsChangesAndCopiesEverything)
{
    // A new appearance starts with 11 steps and no color for the uncompleted part.
    grid::TGridProgressAppearance a;
    int reports = 0;
    a.OnChange = [&](platform::TObject *) { ++reports; };
    EXPECT_EQ(a.Steps(), 11);
    EXPECT_EQ(a.Level2Color(), 0x53A9FFu);
    EXPECT_EQ(a.UnCompleteColor(), platform::clNone);
    // Setting the value it already has raises no change report.
    a.SetSteps(11);
    EXPECT_EQ(reports, 0) << "the same Steps again";
    a.SetSteps(20);
    a.SetStyle(grid::psClassic);
    a.SetLevel1Perc(50);
    // Steps, style and the level-1 percentage each report once, three reports in all.
    EXPECT_EQ(reports, 3);
    TForm form(4);
    TExtStringGrid &g = *form.grid;
    // The grid takes over every field set on a, as the three reads below show.
    g.SetProgressAppearance(a);
    EXPECT_EQ(g.ProgressAppearance().Style(), grid::psClassic);
    EXPECT_EQ(g.ProgressAppearance().Steps(), 20);
    EXPECT_EQ(g.ProgressAppearance().Level1Perc(), 50);
    grid::TGridProgressAppearance b;
    int copies = 0;
    b.OnChange = [&](platform::TObject *) { ++copies; };
    // Assign copies the style and the other fields from the grid's appearance and reports one
    // change for the whole copy, not one per field.
    b.Assign(&g.ProgressAppearance());
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(b.Style(), grid::psClassic);
}

TEST(GridHooksTest, TheQuickConfigurationBoxOnlyWhileDesigned)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // The box sits against the client's right edge and is 150 wide.
    const platform::TRect box = g.DesignHelperRect();
    EXPECT_EQ(box.Right, g.Layout().ClientWidth);
    EXPECT_EQ(box.Width(), 150);
    // Outside design mode the top-right corner of the box is not a hit.
    EXPECT_FALSE(g.DesignHitTest(box.Right - 8, box.Top + 8)) << "at run time nothing";
    g.SetDesigning(true);
    // The items by their places.
    const int h = (box.Height() - 18) / 4;
    // Item 4 is the top-right corner and items 1 to 3 stack down the left side. A point left of
    // the box, or far to the right in item 1's band, gives -1.
    struct Row {
        int x, y, item;
    } rows[] = {
        {box.Right - 8, box.Top + 8, 4},
        {box.Left + 10, box.Top + h + 8, 1},
        {box.Left + 10, box.Top + 2 * h + 10, 2},
        {box.Left + 10, box.Top + 3 * h + 12, 3},
        {box.Left - 5, box.Top + 3 * h + 12, -1},
        {box.Left + 140, box.Top + h + 8, -1},
    };
    for (const Row &row : rows)
        EXPECT_EQ(g.DesignHelperHitTest(row.x, row.y), row.item) << row.x << "," << row.y;
    EXPECT_TRUE(g.DesignHitTest(box.Right - 8, box.Top + 8));
    // Allow edit switches editing; the look menu sets the chosen look.
    EXPECT_FALSE(g.Options().Contains(platform::goEditing));
    // Clicking item 1 adds goEditing to the options.
    g.DesignHelperClick(box.Left + 10, box.Top + h + 8);
    EXPECT_TRUE(g.Options().Contains(platform::goEditing));
    const bool numbers = g.ShowColNrs();
    // Item 2 flips the column-number display, whichever way it was set.
    g.DesignHelperClick(box.Left + 10, box.Top + 2 * h + 10);
    EXPECT_NE(g.ShowColNrs(), numbers);
    int checked = -1;
    // The look handler is given the menu entry to show checked and returns the value of the chosen
    // entry; here it picks the "Office 2007" entry from the static menu.
    g.OnDesignLookChoice = [&](const platform::TPoint &, int current) {
        checked = current;
        const auto &menu = TExtStringGrid::DesignLookMenu();
        const auto it = std::find_if(menu.begin(), menu.end(), [](const auto &e) { return e.first == QStringLiteral("Office 2007"); });
        return it->second;
    };
    g.DesignHelperClick(box.Left + 10, box.Top + 3 * h + 12);
    // The checked entry is the look's value plus one, which leaves 0 for no entry.
    EXPECT_EQ(checked, int(grid::glXP) + 1) << "the current look is the checked entry";
    EXPECT_EQ(g.Look(), grid::glOffice2007);
    g.SetLook(grid::glCustom);
    g.DesignHelperClick(box.Left + 10, box.Top + 3 * h + 12);
    EXPECT_EQ(checked, 0) << "no entry checked for a custom look";
    // Item 4 hides the box itself, after which even design mode gets no hit there.
    g.DesignHelperClick(box.Right - 8, box.Top + 8);
    EXPECT_FALSE(g.ShowDesignHelper());
    EXPECT_FALSE(g.DesignHitTest(box.Right - 8, box.Top + 8));
}

TEST(GridHooksTest, IsInNodeLeftToRightAndRightToLeft)
{
    TForm form(8);
    TExtStringGrid &g = *form.grid;
    g.AddNode(1, 5);
    g.AddNode(2, 2);
    // Without precise node clicks, any x in the node row counts as a hit.
    g.MouseActions().SetPreciseNodeClick(false);
    EXPECT_TRUE(g.IsInNode(1, 250)) << "without precision anywhere";
    g.MouseActions().SetPreciseNodeClick(true);
    // For cnXP the button covers x 5 to 15 on row 1 and x 17 to 27 on row 2, so the child node one
    // level deeper is shifted right by 12; the other node types bound the button differently.
    struct Row {
        grid::TNodeType type;
        int row;
        int x;
        bool in;
    } rows[] = {
        {grid::cnXP, 1, 4, false},   {grid::cnXP, 1, 5, true},    {grid::cnXP, 1, 15, true},
        {grid::cnXP, 1, 16, false},  {grid::cnXP, 2, 16, false},  {grid::cnXP, 2, 17, true},
        {grid::cnXP, 2, 27, true},   {grid::cnXP, 2, 28, false},  {grid::cn3D, 1, 1, true},
        {grid::cn3D, 1, 17, true},   {grid::cn3D, 1, 18, false},  {grid::cnLeaf, 1, 2, false},
        {grid::cnLeaf, 1, 19, true}, {grid::cnLeaf, 1, 20, false}, {grid::cnGlyph, 1, 11, true},
        {grid::cnGlyph, 1, 12, false}, {grid::cnFlat, 1, 5, true},
    };
    for (const Row &row : rows) {
        // Each case sets the node type on the same grid, so the result depends only on the type,
        // the row and x.
        g.CellNode().SetNodeType(row.type);
        EXPECT_EQ(g.IsInNode(row.row, row.x), row.in) << int(row.type) << " row " << row.row << " x " << row.x;
    }
    // A glyph of its own: half its width and a margin of 2.
    platform::TBitmap glyph(10, 10);
    // With a 10 by 10 glyph, the test expects a miss at x 2 and at x 17 and a hit at x 16 on row
    // 1.
    g.SetExpandGlyph(glyph);
    g.CellNode().SetNodeType(grid::cnGlyph);
    EXPECT_FALSE(g.IsInNode(1, 2));
    EXPECT_TRUE(g.IsInNode(1, 16));
    EXPECT_FALSE(g.IsInNode(1, 17));
    // Right to left, from the client's right edge.
    g.CellNode().SetNodeType(grid::cnXP);
    // Right to left, row 1's band runs from w-18 to w-1, measured from the client width. The
    // child's band lies further left: it includes w-30 but not w-12.
    g.ChangeGridOrientation(true);
    const int w = g.Layout().ClientWidth;
    EXPECT_FALSE(g.IsInNode(1, w - 19));
    EXPECT_TRUE(g.IsInNode(1, w - 18));
    EXPECT_TRUE(g.IsInNode(1, w - 1));
    EXPECT_FALSE(g.IsInNode(1, w));
    EXPECT_TRUE(g.IsInNode(2, w - 30));
    EXPECT_FALSE(g.IsInNode(2, w - 12));
}
