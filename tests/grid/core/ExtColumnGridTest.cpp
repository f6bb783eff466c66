// The column grid: one item per column through count changes, moves,
// insertions and run-time additions; headers in step; the per-column
// answers; the saved organisation in INI files; the binary column stream
// (a golden one-item stream worked out byte by byte, a round trip, and
// streams that are truncated, oversized or name an unknown property).

#include "grid/core/ExtColumnGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/markup/draw/ThemeBinding.h"
#include "platform/core/IniStore.h"

#include "tests/support/GridForm.h"
#include "tests/support/PaintCounter.h"

#include <QBuffer>
#include <QEvent>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using grid::TExtColumnGrid;
using grid::TGridColumnItem;

namespace {

// Builds a shown form whose grid starts with eight column items, as the first test checks. g() and
// c(i) are shorthand for the grid and its i-th item, so c(i) must stay below the current item
// count.
struct TFixture {
    TFixture() : form(5) { form.Show(); }
    TExtColumnGrid &g() { return *form.grid; }
    TGridColumnItem &c(int i) { return *form.grid->Columns().Items(i); }
    testsupport::TGridForm<TExtColumnGrid> form;
};

// Reads the headers from the column items, in item order. GridHeaders reads the grid's own
// ColumnHeaders list instead, so comparing the two shows whether both sides agree.
QStringList ItemHeaders(TExtColumnGrid &g)
{
    QStringList out;
    for (int i = 0; i < g.Columns().Count(); ++i)
        out << g.Columns().Items(i)->Header();
    return out;
}

QStringList GridHeaders(TExtColumnGrid &g)
{
    QStringList out;
    for (int i = 0; i < g.ColumnHeaders().Count(); ++i)
        out << g.ColumnHeaders().Strings(i);
    return out;
}

} // namespace

TEST(ExtColumnGrid, OneItemPerColumnAndNewItemsCopyTheVisuals)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    EXPECT_EQ(g.Columns().Count(), 8);
    // Shrinking the column count drops items from the end, so the item count follows ColCount.
    g.SetColCount(4);
    ASSERT_EQ(g.Columns().Count(), 4);
    TGridColumnItem &fourth = f.c(3);
    fourth.SetAlignment(platform::taRightJustify);
    fourth.SetEditor(grid::edComboList);
    fourth.SetComboItems({QStringLiteral("a"), QStringLiteral("b")});
    fourth.SetName(QStringLiteral("four"));
    fourth.SetHeader(QStringLiteral("Four"));
    fourth.SetTag(7);
    fourth.SetColor(0x123456);
    // Growing from 4 to 6 creates items 4 and 5. They copy the alignment and editor of the last
    // item, but combo items, name, header and tag start empty.
    g.SetColCount(6);
    ASSERT_EQ(g.Columns().Count(), 6);
    for (int i : {4, 5}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.c(i).Alignment(), platform::taRightJustify);
        EXPECT_EQ(f.c(i).Editor(), grid::edComboList);
        EXPECT_TRUE(f.c(i).ComboItems().isEmpty());
        EXPECT_TRUE(f.c(i).Name().isEmpty());
        EXPECT_TRUE(f.c(i).Header().isEmpty());
        EXPECT_EQ(f.c(i).Tag(), 0);
        // The colour comes from the grid, not from the item before.
        EXPECT_EQ(f.c(i).Color(), g.Color());
    }
    g.SetColCount(3);
    EXPECT_EQ(g.Columns().Count(), 3);
    // A stored layout with fewer items than columns: Loaded fills up.
    g.SetColCount(6);
    // FNoRecursiveUpdate keeps the two deletions from lowering ColCount. This leaves six columns
    // with only four items, as a stored layout with fewer items would.
    g.Columns().FNoRecursiveUpdate = true;
    g.Columns().Delete(5);
    g.Columns().Delete(4);
    g.Columns().FNoRecursiveUpdate = false;
    g.Loaded();
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.Columns().Count(), 6);
    // The item that Loaded adds for column 5 gets DefIdx 5, its own laid-out place.
    EXPECT_EQ(f.c(5).DefIdx, 5);
}

TEST(ExtColumnGrid, AnItemAddedAtRunTimeRaisesTheColumnCount)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    // Adding an item raises ColCount from 8 to 9, so items and columns stay one to one.
    g.Columns().Add();
    EXPECT_EQ(g.ColCount(), 9);
    EXPECT_EQ(g.Columns().Count(), 9);
    // Down to the fixed columns the count does not follow.
    g.SetColCount(2);
    g.Columns().Delete(1);
    EXPECT_EQ(g.ColCount(), 2);
}

TEST(ExtColumnGrid, HeadersAndColumnHeadersStayInStep)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(3);
    f.c(1).SetHeader(QStringLiteral("Volts"));
    // Setting an item's header writes the column's cell in row 0 and the matching entry of the
    // grid's ColumnHeaders list.
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("Volts"));
    EXPECT_EQ(GridHeaders(g), (QStringList{QString(), QStringLiteral("Volts"), QString()}));
    platform::TStringList list;
    for (const char *h : {"A", "B", "C"})
        list.Add(QString::fromLatin1(h));
    // This is the reverse direction: assigning the grid's ColumnHeaders list copies each string
    // into the matching item's header.
    g.SetColumnHeaders(list);
    EXPECT_EQ(ItemHeaders(g), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // A header cell written directly becomes the empty item's header on
    // the next collection report.
    g.SetCells(2, 0, QStringLiteral("typed"));
    f.c(2).SetHeader(QString());
    // The report triggered by this change to an unrelated item leaves item 2's header empty,
    // because the header was cleared after the typed write.
    f.c(0).SetFixed(false);
    EXPECT_EQ(f.c(2).Header(), QString());
    g.SetCells(2, 0, QStringLiteral("typed"));
    // This time the typed text is written after the header was cleared. The report triggered by
    // this colour change copies it into the empty item's header.
    f.c(0).SetColor(0x00FF00);
    EXPECT_EQ(f.c(2).Header(), QStringLiteral("typed"));
}

TEST(ExtColumnGrid, PerColumnAnswers)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(5);
    f.c(2).SetEditor(grid::edComboList);
    // With the drop-down not always visible, HasComboBox still reports the combo column's data
    // cell in row 1. It does not report that column's header row or a column with another editor.
    g.ControlLook().SetDropDownAlwaysVisible(false);
    EXPECT_TRUE(g.HasComboBox(2, 1));
    EXPECT_FALSE(g.HasComboBox(2, 0));
    EXPECT_FALSE(g.HasComboBox(1, 1));

    struct Row {
        const char *name;
        int col;
        bool readOnly, fixed, expect;
    };
    // Each row sets both flags on column 1, overwriting the previous turn, so no case leaks into
    // the next. Editing is allowed only when neither flag is set and the cell is outside the
    // header row.
    for (const Row &r : {Row{"plain", 1, false, false, true}, Row{"read-only", 1, true, false, false},
                         Row{"fixed", 1, false, true, false}, Row{"header row", 1, false, false, false}}) {
        SCOPED_TRACE(r.name);
        f.c(r.col).SetReadOnly(r.readOnly);
        f.c(r.col).SetFixed(r.fixed);
        bool can = true;
        // The header-row case is picked by its name and uses row 0; every other case uses row 1.
        g.CanEditCell(r.col, std::string(r.name) == "header row" ? 0 : 1, can);
        EXPECT_EQ(can, r.expect);
    }
    // This clears the Fixed flag left by the loop. Column 7 lies beyond the five columns, so the
    // answer is false whatever the flags are.
    f.c(1).SetFixed(false);
    bool can = true;
    g.CanEditCell(7, 1, can);
    EXPECT_FALSE(can) << "a cell beyond the columns";

    // The editor kind, the combo items and the drop-down count.
    f.c(2).SetComboItems({QStringLiteral("x"), QStringLiteral("y")});
    f.c(2).SetDropDownCount(3);
    grid::TEditorType editor = grid::edNormal;
    // GetCellEditor reports the column's editor. As the next checks show, it also loads the grid's
    // shared combo list and drop-down count from that item.
    g.GetCellEditor(2, 1, editor);
    EXPECT_EQ(editor, grid::edComboList);
    EXPECT_EQ(g.ComboItems().Count(), 2);
    EXPECT_EQ(g.ControlLook().DropDownCount(), 3);

    // Alignment: header alignment in the header row, cell properties first.
    f.c(3).SetAlignment(platform::taRightJustify);
    f.c(3).SetHeaderAlignment(platform::taCenter);
    platform::TAlignment h = platform::taLeftJustify;
    grid::TVAlignment v = grid::vtaTop;
    g.GetCellAlignment(3, 0, h, v);
    EXPECT_EQ(h, platform::taCenter);
    g.GetCellAlignment(3, 1, h, v);
    EXPECT_EQ(h, platform::taRightJustify);

    // Edit length of the current column, edit mask, password, check texts.
    f.c(1).SetEditLength(12);
    f.c(1).SetEditMask(QStringLiteral("999"));
    f.c(1).SetPassword(true);
    f.c(1).SetCheckTrue(QStringLiteral("on"));
    // GetEditLimit takes no cell, so the current column is set first. The other answers take
    // column 1 directly, and IsPassword holds for any row, here row 3.
    g.SetCol(1);
    EXPECT_EQ(g.GetEditLimit(), 12);
    EXPECT_EQ(g.GetEditMask(1, 1), QStringLiteral("999"));
    EXPECT_TRUE(g.IsPassword(1, 3));
    QString t = QStringLiteral("Y");
    // t starts as Y and is overwritten with the column's CheckTrue text.
    g.GetCheckTrue(1, 1, t);
    EXPECT_EQ(t, QStringLiteral("on"));

    // Names: case counts, the first of two wins.
    f.c(3).SetName(QStringLiteral("Amount"));
    f.c(4).SetName(QStringLiteral("Amount"));
    EXPECT_EQ(g.GetColumnByName(QStringLiteral("Amount")), &f.c(3));
    EXPECT_EQ(g.GetColumnByName(QStringLiteral("amount")), nullptr);
    // When a name is set, the display name joins the index and the name. Unnamed item 2 falls back
    // to the plain column label.
    EXPECT_EQ(f.c(3).GetDisplayName(), QStringLiteral("Col 3: Amount"));
    EXPECT_EQ(f.c(2).GetDisplayName(), QStringLiteral("Column 2"));
    EXPECT_EQ(g.GetVersionString(), QStringLiteral("3.1.3.1 Aug, 2012"));

    // The size limits after user sizing; 0 imposes nothing.
    f.c(2).SetMinSize(40);
    int w = 10;
    // MinSize 40 raises a user-sized width of 10 to 40. Column 3 has no MinSize set, so its 10
    // passes unchanged.
    g.UpdateColSize(2, w);
    EXPECT_EQ(w, 40);
    w = 10;
    g.UpdateColSize(3, w);
    EXPECT_EQ(w, 10);
}

TEST(ExtColumnGrid, DataCheckBoxColumnsShareOneVirtualCheckBox)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(5);
    g.SetRowCount(6);
    // One footer row and one right fixed column are set up so the checks below can show that those
    // cells never get the data check box type. With five columns, column 4 is the right fixed one.
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    f.c(2).SetEditor(grid::edDataCheckBox);
    f.c(4).SetEditor(grid::edDataCheckBox);
    EXPECT_EQ(g.GetCellType(2, 1), grid::ctDataCheckBox);
    // The check box graphic is one shared object: row 3 gets the same pointer as row 1, not a
    // graphic of its own.
    grid::TCellGraphic *shared = g.GetCellGraphic(2, 1);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->CellType(), grid::ctVirtCheckBox);
    EXPECT_EQ(g.GetCellGraphic(2, 3), shared);
    EXPECT_NE(g.GetCellType(2, 5), grid::ctDataCheckBox) << "footer row";
    EXPECT_NE(g.GetCellType(4, 1), grid::ctDataCheckBox) << "right fixed column";
    EXPECT_NE(g.GetCellType(2, 0), grid::ctDataCheckBox) << "header row";
}

TEST(ExtColumnGrid, AMovedColumnTakesItsItemAlong)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(4);
    g.SetRowCount(40);
    // After SetOrganization, the moved item is expected to keep DefIdx 0, the place it had before
    // the move.
    g.Columns().SetOrganization();
    TGridColumnItem &first = f.c(0);
    first.SetHeader(QStringLiteral("first"));
    first.SetEditor(grid::edComboList);
    first.SetComboItems({QStringLiteral("x")});
    first.SetSpinMax(9);
    first.SetColumnPopupType(grid::cpAllCellsLClick);
    f.c(1).SetHeader(QStringLiteral("second"));
    // Row 10 is made the top row before the move, to show that moving a column does not scroll the
    // grid.
    g.SetTopRow(10);
    std::vector<std::pair<int, int>> moves;
    g.OnAfterColumnMoved = [&](platform::TObject *, int from, int to) { moves.emplace_back(from, to); };
    // Moving 0 to 2 shifts items 1 and 2 left by one, so the second column's item lands at 0.
    // OnAfterColumnMoved fires exactly once, with (0, 2).
    g.MoveColumn(0, 2);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(0, 2));
    EXPECT_EQ(g.Columns().Count(), 4);
    TGridColumnItem &moved = f.c(2);
    EXPECT_EQ(moved.Header(), QStringLiteral("first"));
    EXPECT_EQ(moved.Editor(), grid::edComboList);
    EXPECT_EQ(moved.ComboItems(), QStringList{QStringLiteral("x")});
    EXPECT_EQ(moved.SpinMax(), 9);
    EXPECT_EQ(moved.DefIdx, 0);
    EXPECT_EQ(moved.ColumnPopupType(), grid::cpFixedCellsRClick) << "not carried by a move";
    EXPECT_EQ(f.c(0).Header(), QStringLiteral("second"));
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("first"));
    EXPECT_EQ(g.TopRow(), 10);
}

TEST(ExtColumnGrid, ColumnPositionsInAnIniFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cols.ini"));
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(4);
    for (int i = 0; i < 4; ++i)
        f.c(i).SetHeader(QStringLiteral("h%1").arg(i));
    g.Columns().SetOrganization();
    // The two moves trace as follows: moving 0 to 3 gives h1 h2 h3 h0, then moving 0 to 1 gives h2
    // h1 h3 h0.
    g.MoveColumn(0, 3);
    g.MoveColumn(0, 1);
    const QStringList moved = ItemHeaders(g);
    // The reset calls that follow return the grid to h0..h3. Only the saved file can then restore
    // the moved order.
    g.SaveColumnPositions(file, QStringLiteral("Cols"));
    g.ResetColumnOrder();
    g.Columns().ResetOrganization();
    const QStringList laidOut{QStringLiteral("h0"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")};
    EXPECT_EQ(ItemHeaders(g), laidOut);
    // Back to the saved order.
    platform::TIniStore ini(file);
    // h2 h1 h3 h0: the first place holds the column laid out third.
    EXPECT_EQ(moved, (QStringList{QStringLiteral("h2"), QStringLiteral("h1"), QStringLiteral("h3"), QStringLiteral("h0")}));
    // The lookup uses lower-case section and key names for values saved under Cols, so this
    // expectation relies on the store matching names regardless of case. The value 2 is h2's
    // laid-out index, now at place 0.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("cols"), QStringLiteral("cp0"), -1), 2);
    g.LoadColumnPositions(file, QStringLiteral("Cols"));
    EXPECT_EQ(ItemHeaders(g), moved);

    // The saved file names each column's place; a file that cannot be a
    // column order changes nothing.
    struct Case {
        const char *name;
        QList<int> values; // -1: key missing
        bool applies;
    };
    const std::vector<Case> cases = {
        {"a permutation", {2, 0, 3, 1}, true},
        {"a key missing", {2, 0, -1, 1}, false},
        {"a value out of range", {2, 0, 7, 1}, false},
        {"a value given twice", {2, 0, 2, 1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the laid-out order, with DefIdx reset to 0..3, and writes a fresh
        // section. An earlier case therefore cannot influence the next.
        g.ResetColumnOrder();
        g.Columns().ResetOrganization();
        for (int i = 0; i < 4; ++i)
            f.c(i).DefIdx = i;
        platform::TIniStore w(file);
        w.EraseSection(QStringLiteral("Cols"));
        for (int j = 0; j < 4; ++j)
            if (c.values[j] >= 0)
                w.WriteInteger(QStringLiteral("Cols"), QStringLiteral("CP%1").arg(j), c.values[j]);
        w.Save();
        // The order is applied only when the values are a full permutation of 0..3. A missing key,
        // an index outside 0..3 or a repeated value leaves both the order and DefIdx untouched.
        g.LoadColumnPositions(file, QStringLiteral("Cols"));
        if (c.applies) {
            // CPj names the column laid out at place j.
            EXPECT_EQ(ItemHeaders(g), (QStringList{QStringLiteral("h2"), QStringLiteral("h0"), QStringLiteral("h3"),
                                                   QStringLiteral("h1")}));
            // With values 2 0 3 1, place 0 takes h2, and the item now at place 0 reports DefIdx 2.
            EXPECT_EQ(f.c(0).DefIdx, 2);
        } else {
            EXPECT_EQ(ItemHeaders(g), laidOut);
            EXPECT_EQ(f.c(0).DefIdx, 0);
        }
    }
}

TEST(ExtColumnGrid, ResetOrganizationEndsWhateverDefIdxHolds)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(3);
    for (int i = 0; i < 3; ++i)
        f.c(i).SetHeader(QStringLiteral("h%1").arg(i));
    // All three items get DefIdx 0, a tie, and ResetOrganization keeps the current order h0 h1 h2.
    f.c(0).DefIdx = 0;
    f.c(1).DefIdx = 0;
    f.c(2).DefIdx = 0;
    g.Columns().ResetOrganization();
    EXPECT_EQ(ItemHeaders(g), (QStringList{QStringLiteral("h0"), QStringLiteral("h1"), QStringLiteral("h2")}));
    // Items 1 and 2 get DefIdx 2 and 1, so ordering by DefIdx puts h2 before h1, giving h0 h2 h1.
    f.c(2).DefIdx = 1;
    f.c(1).DefIdx = 2;
    g.Columns().ResetOrganization();
    EXPECT_EQ(ItemHeaders(g), (QStringList{QStringLiteral("h0"), QStringLiteral("h2"), QStringLiteral("h1")}));
}

// ---- the column stream

namespace {

// The bytes of a hex text ("0B 02 00").
QByteArray H(const char *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }
// A length byte and the characters.
QByteArray N(const char *name)
{
    // Only one length byte is written, so this helper suits names of up to 255 bytes. Every
    // property name used below is far shorter.
    const QByteArray b(name);
    return QByteArray(1, static_cast<char>(b.size())) + b;
}

// Fixes every value the golden stream depends on: one column, one font shared by cell, header and
// print text, the window colour, width 300, and a header whose UTF-8 form is longer than its
// character count.
void SetKnownItem(TExtColumnGrid &g)
{
    g.SetColCount(1);
    TGridColumnItem &c = *g.Columns().Items(0);
    const platform::TFont font(QStringLiteral("Tahoma"), 8);
    c.SetFont(font);
    c.SetHeaderFont(font);
    c.SetPrintFont(font);
    c.SetColor(platform::clWindow);
    c.SetHeader(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
    c.SetWidth(300);
}

} // namespace

TEST(ExtColumnGrid, GoldenOneItemStream)
{
    TFixture f;
    SetKnownItem(f.g());
    QByteArray expected;
    expected += "TPF0";
    expected += N("TExtColumnGridIO") + H("00");        // class, empty component name
    expected += N("Items") + H("0E");                   // vaCollection
    expected += H("01");                                // vaList: the item
    // Each property is a length-prefixed name, then a value-kind byte and its payload. The order
    // below is the writer's fixed order, so any reordering fails the comparison.
    expected += N("AutoMinSize") + H("02 00");          // vaInt8 0
    expected += N("AutoMaxSize") + H("02 00");
    expected += N("Alignment") + H("07") + N("taLeftJustify");
    expected += N("Borders") + H("0B 00");              // vaSet, empty
    // Pen and font settings are written as separate dotted names, one per sub-value.
    expected += N("BorderPen.Color") + H("07") + N("clSilver");
    expected += N("BorderPen.Style") + H("07") + N("psSolid");
    expected += N("BorderPen.Width") + H("02 01");
    expected += N("CheckFalse") + H("06") + N("N");     // vaString
    expected += N("CheckTrue") + H("06") + N("Y");
    expected += N("Color") + H("07") + N("clWindow");
    expected += N("ColumnPopupType") + H("07") + N("cpFixedCellsRClick");
    expected += N("DropDownCount") + H("02 08");
    expected += N("EditLength") + H("02 00");
    expected += N("Editor") + H("07") + N("edNormal");
    expected += N("FilterCaseSensitive") + H("08");     // vaFalse
    expected += N("Fixed") + H("08");
    expected += N("Font.Color") + H("07") + N("clWindowText");
    expected += N("Font.Height") + H("02 F5");          // -11 pixels = 8 points
    expected += N("Font.Name") + H("06") + N("Tahoma");
    expected += N("Font.Style") + H("0B 00");
    // 5 characters in 7 UTF-8 bytes: vaUTF8String with a 4-byte count.
    expected += N("Header") + H("14 07 00 00 00") + "Gr\xC3\xB6\xC3\x9F" "e";
    expected += N("HeaderAlignment") + H("07") + N("taLeftJustify");
    expected += N("HeaderFont.Color") + H("07") + N("clWindowText");
    expected += N("HeaderFont.Height") + H("02 F5");
    expected += N("HeaderFont.Name") + H("06") + N("Tahoma");
    expected += N("HeaderFont.Style") + H("0B 00");
    expected += N("MinSize") + H("02 00");
    expected += N("MaxSize") + H("02 00");
    expected += N("Password") + H("08");
    // PrintBorderCustom is True: not written.
    expected += N("PrintBorders") + H("0B") + N("cbTop") + N("cbLeft") + N("cbRight") + N("cbBottom") + H("00");
    expected += N("PrintBorderPen.Color") + H("07") + N("clBlack");
    expected += N("PrintBorderPen.Style") + H("07") + N("psSolid");
    expected += N("PrintBorderPen.Width") + H("02 01");
    expected += N("PrintColor") + H("07") + N("clWhite");
    // PrintFontCustom is True: not written.
    expected += N("PrintFont.Color") + H("07") + N("clWindowText");
    expected += N("PrintFont.Height") + H("02 F5");
    expected += N("PrintFont.Name") + H("06") + N("Tahoma");
    expected += N("PrintFont.Style") + H("0B 00");
    expected += N("ReadOnly") + H("08");
    expected += N("ShowBands") + H("08");
    // Empty strings and lists, such as the combo items, name, edit mask and sort prefix, do not
    // appear in the stream at all.
    expected += N("SortStyle") + H("07") + N("ssAutomatic");
    expected += N("SpinMax") + H("02 00");
    expected += N("SpinMin") + H("02 00");
    expected += N("SpinStep") + H("02 01");
    expected += N("Tag") + H("02 00");
    expected += N("Width") + H("03 2C 01");             // vaInt16 300
    expected += H("00");                                // end of the item
    expected += H("00 00 00");                          // end of collection, properties, children
    // Comparing hex text with spaces makes a mismatch show the differing bytes readably in the
    // failure output.
    EXPECT_EQ(f.g().ColumnsToBytes().toHex(' '), expected.toHex(' '));
}

TEST(ExtColumnGrid, StreamRoundTripRestoresEveryItemProperty)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(3);
    TGridColumnItem &c = f.c(1);
    c.SetAutoMinSize(5);
    c.SetAutoMaxSize(500);
    c.SetAlignment(platform::taCenter);
    c.SetBorders(grid::TCellBorders{grid::cbTop, grid::cbBottom});
    c.SetBorderPen(platform::TPen{0x102030, 2, platform::psClear});
    c.SetCheckFalse(QStringLiteral("no"));
    c.SetCheckTrue(QStringLiteral("yes"));
    c.SetColor(0x00AABB);
    // The combo items include a multi-byte character and a 300-character string, which is longer
    // than a single length byte can count.
    c.SetComboItems({QStringLiteral("one"), QString::fromUtf8("\xE2\x82\xAC"), QString(300, u'x')});
    c.SetDropDownCount(12);
    // EditLength 70000 and SpinMin -100000 do not fit in 16 bits, so they test a wider integer
    // kind than the golden stream's values.
    c.SetEditLength(70000);
    c.SetEditMask(QStringLiteral("!999"));
    c.SetEditor(grid::edComboList);
    c.SetFilter({QStringLiteral("big=>100")});
    c.SetFilterCaseSensitive(true);
    c.SetFixed(true);
    c.SetFloatFormat(QStringLiteral("%.2f"));
    c.SetFont(platform::TFont(QStringLiteral("Arial"), 12, platform::fsBold | platform::fsItalic, platform::clRed));
    c.SetHeader(QStringLiteral("Head"));
    c.SetHeaderAlignment(platform::taRightJustify);
    c.SetHeaderFont(platform::TFont(QStringLiteral("Courier"), 9, platform::fsUnderline));
    c.SetMinSize(20);
    c.SetMaxSize(200);
    c.SetName(QStringLiteral("col"));
    c.SetPassword(true);
    c.SetPrintBorders(grid::TCellBorders{grid::cbLeft});
    c.SetPrintBorderPen(platform::TPen{platform::clBlue, 3, platform::psSolid});
    c.SetPrintColor(0x010203);
    c.SetPrintFont(platform::TFont(QStringLiteral("Serif"), 10));
    c.SetReadOnly(true);
    c.SetShowBands(true);
    c.SetSortStyle(grid::ssNumeric);
    // A lone surrogate has no UTF-8 form; it streams as 16-bit units.
    c.SetSortPrefix(QString(QChar(0xDC00)) + u'$');
    c.SetSortSuffix(QStringLiteral("%"));
    c.SetSpinMax(-5);
    c.SetSpinMin(-100000);
    c.SetSpinStep(3);
    c.SetTag(-1);
    c.SetWidth(77);
    c.DefIdx = 1;
    const QByteArray bytes = g.ColumnsToBytes();

    TFixture f2;
    TExtColumnGrid &g2 = f2.g();
    // The target has the same three columns before loading, so the items map one to one.
    g2.SetColCount(3);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    g2.LoadColumnsFromStream(buffer);
    // Everything that streams comes back: the second stream is the first.
    EXPECT_EQ(g2.ColumnsToBytes().toHex(), bytes.toHex());
    TGridColumnItem &r = f2.c(1);
    EXPECT_EQ(r.EditLength(), 70000);
    EXPECT_EQ(r.SpinMin(), -100000);
    EXPECT_EQ(r.ComboItems(), c.ComboItems());
    EXPECT_EQ(r.Font(), c.Font());
    EXPECT_EQ(r.BorderPen().Style, platform::psClear);
    EXPECT_EQ(r.CheckTrue(), QStringLiteral("yes"));
    EXPECT_EQ(r.SortPrefix(), c.SortPrefix());
    // Loading also reaches the grid itself: the width goes into ColWidths and the header into the
    // header cell, while the column count stays at 3.
    EXPECT_EQ(g2.ColWidths(1), 77);
    EXPECT_EQ(g2.Cells(1, 0), QStringLiteral("Head"));
    EXPECT_EQ(GridHeaders(g2).value(1), QStringLiteral("Head"));
    EXPECT_EQ(g2.ColCount(), 3);
}

TEST(ExtColumnGrid, ABadStreamRaisesAndChangesNothing)
{
    TFixture f;
    SetKnownItem(f.g());
    const QByteArray good = f.g().ColumnsToBytes();
    QByteArray unknown = good;
    // Each bad stream is one edit of a valid stream, so every case fails for a single reason.
    unknown.replace(N("Tag"), N("Tug"));
    QByteArray oversized = good;
    // The header's byte count made far larger than the stream.
    oversized.replace(H("14 07 00 00 00"), H("14 FF FF FF 7F"));
    QByteArray wrongKind = good;
    // Fixed is a boolean written as vaFalse. Replacing it with an 8-bit integer keeps the right
    // name but gives the wrong value kind.
    wrongKind.replace(N("Fixed") + H("08"), N("Fixed") + H("02 00"));
    // After the class and the Items name, 200 list-start bytes open list after list. This exceeds
    // the reader's nesting limit before the bytes run out.
    QByteArray deep = "TPF0" + N("TExtColumnGridIO") + H("00") + N("Items") + QByteArray(200, '\x01');
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"no signature", good.mid(1), "Invalid stream format"},
        {"truncated", good.left(good.size() - 40), "ends early"},
        {"cut to the signature", good.left(4), "ends early"},
        {"oversized count", oversized, "ends early"},
        {"unknown property", unknown, "Property Tug does not exist"},
        {"wrong value kind", wrongKind, "Invalid property value of Fixed"},
        {"trailing bytes", good + H("00"), "after the end"},
        {"nested too deeply", deep, "nested too deeply"},
        {"another class", "TPF0" + N("TForm") + H("00 00 00"), "not a column stream"},
    };
    // The target has distinct values, and its stream is captured before any load. After every
    // failed load, both the stream and the header cell must still match that capture, so a partly
    // applied stream would be detected.
    TFixture target;
    TExtColumnGrid &g = target.g();
    g.SetColCount(1);
    target.c(0).SetHeader(QStringLiteral("kept"));
    target.c(0).SetTag(5);
    g.SetColWidths(0, 33);
    const QByteArray before = g.ColumnsToBytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The load must throw EReadError with a message containing the case's text; returning
            // normally is reported as a failure.
            g.ColumnsFromBytes(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const platform::EReadError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.message))) << e.what();
        }
        EXPECT_EQ(g.ColumnsToBytes().toHex(), before.toHex());
        EXPECT_EQ(g.Cells(0, 0), QStringLiteral("kept"));
    }
}

TEST(ExtColumnGrid, AStreamOfAnotherColumnCountKeepsOneItemPerColumn)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(4);
    for (int i = 0; i < 4; ++i) {
        f.c(i).SetHeader(QStringLiteral("w%1").arg(i));
        f.c(i).SetWidth(60 + i);
    }
    const QByteArray four = g.ColumnsToBytes();
    TFixture f2;
    TExtColumnGrid &two = f2.g();
    two.SetColCount(2);
    // Loading a four-item stream into two columns keeps ColCount at 2 and applies only the first
    // two items. So w1's width of 61 reaches column 1.
    two.ColumnsFromBytes(four);
    EXPECT_EQ(two.ColCount(), 2);
    EXPECT_EQ(two.Columns().Count(), 2);
    EXPECT_EQ(ItemHeaders(two), (QStringList{QStringLiteral("w0"), QStringLiteral("w1")}));
    EXPECT_EQ(two.ColWidths(1), 61);
    TFixture f3;
    TExtColumnGrid &six = f3.g();
    six.SetColCount(6);
    // Loading into six columns fills places 0 to 3 from the stream, and the last item keeps an
    // empty header.
    six.ColumnsFromBytes(four);
    EXPECT_EQ(six.Columns().Count(), 6);
    EXPECT_EQ(ItemHeaders(six).mid(0, 4),
              (QStringList{QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("w3")}));
    EXPECT_EQ(f3.c(5).Header(), QString());
}

TEST(ExtColumnGrid, ColumnPopupMenusOpenOnTheClicksTheirKindNames)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(4);
    platform::TPopupMenu menu(&g);
    menu.addAction(QStringLiteral("Sort"));
    std::vector<std::pair<int, int>> events;
    // The handler checks that it receives the menu attached to the column and records the clicked
    // cell.
    g.OnColumnPopup = [&](platform::TObject *, int col, int row, platform::TPopupMenu *m) {
        EXPECT_EQ(m, &menu);
        events.emplace_back(col, row);
    };
    // Presses the button at the cell's centre and reports whether the menu was showing. It hides
    // the menu afterwards so each case starts with it closed.
    const auto click = [&](Qt::MouseButton button, int col, int row) {
        const platform::TRect r = g.CellRect(col, row);
        QTest::mouseClick(g.viewport(), button, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        const bool shown = menu.isVisible();
        menu.hide();
        return shown;
    };
    f.c(2).SetColumnPopup(&menu);
    struct Case {
        const char *name;
        grid::TColumnPopupType type;
        Qt::MouseButton button;
        int row;
        bool fires, pops;
    };
    // The popup type decides both the button and the cells that count. A header-kind popup fires
    // its event for a right click on a data row but does not open the menu there, and it ignores a
    // left click even on the header.
    const std::vector<Case> cases = {
        {"right click on the header", grid::cpFixedCellsRClick, Qt::RightButton, 0, true, true},
        {"right click on a cell of a header kind", grid::cpFixedCellsRClick, Qt::RightButton, 2, true, false},
        {"left click for a right-click kind", grid::cpFixedCellsRClick, Qt::LeftButton, 0, false, false},
        {"left click on a cell", grid::cpNormalCellsLClick, Qt::LeftButton, 2, true, true},
        {"left click anywhere", grid::cpAllCellsLClick, Qt::LeftButton, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        f.c(2).SetColumnPopupType(c.type);
        EXPECT_EQ(click(c.button, 2, c.row), c.pops);
        EXPECT_EQ(events.size(), c.fires ? 1u : 0u);
        if (!events.empty()) {
            EXPECT_EQ(events[0], std::make_pair(2, c.row));
        }
    }
    // A column without a menu, and a removed menu, open nothing.
    events.clear();
    EXPECT_FALSE(click(Qt::RightButton, 1, 0));
    {
        // Deleting a menu that is attached to a column clears the column's reference to it, so a
        // later click finds no menu.
        auto *gone = new platform::TPopupMenu(&g);
        f.c(1).SetColumnPopup(gone);
        delete gone;
    }
    EXPECT_EQ(f.c(1).ColumnPopup(), nullptr);
    EXPECT_FALSE(click(Qt::RightButton, 1, 0));
    EXPECT_TRUE(events.empty());
}

TEST(ExtColumnGrid, FilterChoiceSetsTheHeaderAndTellsTheCondition)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    g.SetColCount(3);
    // An entry of the form name=>condition lists the name and passes the condition. An entry
    // without the arrow serves as both.
    f.c(1).SetFilter({QStringLiteral("Big=>100"), QStringLiteral("<5")});
    EXPECT_TRUE(g.GetColumnFilter(1));
    EXPECT_EQ(g.FilterList(), (QStringList{QStringLiteral("Big"), QStringLiteral("<5")}));
    EXPECT_FALSE(g.GetColumnFilter(2));
    EXPECT_FALSE(g.GetColumnFilter(9));
    g.SetAutoFilterDisplay(true);
    QStringList told;
    g.OnFilterSelect = [&](platform::TObject *, int col, int index, const QString &name, QString &condition) {
        told << QStringLiteral("%1/%2/%3/%4").arg(col).arg(index).arg(name, condition);
    };
    g.SetFilterColumn(1);
    // A column is noted before each choice. With AutoFilterDisplay on, the choice sets that
    // column's header to the chosen name and calls OnFilterSelect with column, index, name and
    // condition.
    g.FilterSelect(0);
    g.SetFilterColumn(1);
    g.FilterSelect(1);
    EXPECT_EQ(told, (QStringList{QStringLiteral("1/0/Big/>100"), QStringLiteral("1/1/<5/<5")}));
    EXPECT_EQ(f.c(1).Header(), QStringLiteral("<5"));
    // Out of range, or with no column noted: nothing.
    g.SetFilterColumn(1);
    g.FilterSelect(2);
    // The out-of-range choice above still used up the noted column, so this call has no column and
    // tells nothing.
    g.FilterSelect(0);
    EXPECT_EQ(told.size(), 2);
}

TEST(ExtColumnGrid, ScreenshotOfATableAsTheWindowSetsItUp)
{
    grid::TThemeBindings themes;
    testsupport::TGridForm<TExtColumnGrid> form(2);
    TExtColumnGrid &g = *form.grid;
    g.SetColCount(4);
    g.SetFixedCols(0);
    g.SetFixedRows(1);
    g.SetFlat(true);
    g.SetScrollBars(platform::ssBoth);
    g.SetRowHeights(0, 22);
    g.ControlLook().SetDropDownAlwaysVisible(true);
    g.SetGridLineWidth(1);
    const QStringList headers{QStringLiteral("Input"), QStringLiteral("Name"), QStringLiteral("Mode"),
                              QStringLiteral("Delay")};
    for (int i = 0; i < 4; ++i) {
        g.Columns().Items(i)->SetHeader(headers[i]);
        g.Columns().Items(i)->SetWidth(i == 1 ? 150 : 60);
    }
    g.Columns().Items(2)->SetEditor(grid::edComboList);
    g.Columns().Items(2)->SetComboItems({QStringLiteral("NO"), QStringLiteral("NC")});
    g.SetCells(0, 1, QStringLiteral("1"));
    g.SetCells(1, 1, QStringLiteral("Door"));
    g.SetCells(2, 1, QStringLiteral("NO"));
    g.SetCells(3, 1, QStringLiteral("5"));
    form.Show();
    // The grab is saved as a PNG beside the test binary. Beyond the save succeeding, only one
    // pixel is checked.
    const QImage image = g.grab().toImage();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + QStringLiteral("/column-grid-window-table.png")));
    EXPECT_TRUE(g.HasComboBox(2, 1));
    // The drop-down button at the right of the combo column's cell.
    const platform::TRect cell = g.CellRect(2, 1);
    // Takes the point 8 pixels left of the cell's right edge, at mid-height, and scales it from
    // widget to image coordinates so it holds when the grab has a higher pixel ratio. A white
    // pixel there would mean no drop-down button was drawn.
    const QPoint button((cell.Right - 8) * image.width() / g.width(),
                        (cell.Top + cell.Bottom) / 2 * image.height() / g.height());
    EXPECT_NE(image.pixelColor(button), QColor(Qt::white));
}

// Writing the value a setting already holds repaints nothing; a new value
// repaints. Each row writes either the current value or a new one.
TEST(ExtColumnGrid, ASetterRepaintsOnlyForANewValue)
{
    TFixture f;
    TExtColumnGrid &g = f.g();
    TGridColumnItem &col = f.c(1);
    // A header font 4 points larger gives a value that surely differs from the current one.
    platform::TFont bigger = col.HeaderFont();
    bigger.SetSize(bigger.Size() + 4);
    struct TCase {
        const char *name;
        std::function<void(bool fresh)> write;
    };
    const TCase cases[] = {
        {"column Alignment", [&](bool fresh) { col.SetAlignment(fresh ? platform::taCenter : col.Alignment()); }},
        {"column HeaderAlignment",
         [&](bool fresh) { col.SetHeaderAlignment(fresh ? platform::taRightJustify : col.HeaderAlignment()); }},
        {"column FloatFormat",
         [&](bool fresh) { col.SetFloatFormat(fresh ? QStringLiteral("%.3f") : col.FloatFormat()); }},
        {"column HeaderFont", [&](bool fresh) { col.SetHeaderFont(fresh ? bigger : col.HeaderFont()); }},
        {"grid GridLineColor",
         [&](bool fresh) { g.SetGridLineColor(fresh ? platform::TColor(0x123456) : g.GridLineColor()); }},
        {"grid ActiveCellColor",
         [&](bool fresh) { g.SetActiveCellColor(fresh ? platform::TColor(0x654321) : g.ActiveCellColor()); }},
    };
    testsupport::TPaintCounter counter;
    g.viewport()->installEventFilter(&counter);
    for (const TCase &c : cases) {
        // Pending events are handled before the counter is zeroed, so repaints from the previous
        // case are not counted against this same-value write.
        QCoreApplication::processEvents();
        counter.Paints = 0;
        c.write(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.Paints, 0) << c.name << " rewritten with its own value";
        // The new value must cause at least one viewport paint once events are processed.
        c.write(true);
        QCoreApplication::processEvents();
        EXPECT_GT(counter.Paints, 0) << c.name << " given a new value";
    }
    g.viewport()->removeEventFilter(&counter);
}
