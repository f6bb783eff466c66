// The sort settings: defaults, Assign, the change report, the sort row's
// bound and the sort settings string, written and restored.

#include "grid/core/SatelliteSettings.h"
#include "platform/core/SysUtils.h"
#include "tests/grid/core/ExtCellsFixture.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Fixture that turns each OnChange and OnSort notification of the cells' sort settings into one
// string in reports, so a test can check the whole event sequence with one comparison.
struct SortSettingsFixture : gridtest::TExtCellsFixture {
    QStringList reports;
    SortSettingsFixture()
    {
        // Only two words are kept: scGrid becomes "grid" and any other change kind becomes
        // "header".
        sort().OnChange = [this](TSortSettings *, TSortSettingsChange what) {
            reports << (what == scGrid ? QStringLiteral("grid") : QStringLiteral("header"));
        };
        // An indexed sort logs the saved index list; a plain sort logs column and direction as
        // numbers, e.g. column 3 descending gives "sort 3 1", ascending prints as 0.
        sort().OnSort = [this](TSortSettings *, bool indexed) {
            reports << (indexed ? QStringLiteral("sort indexed %1").arg(cells->SortIndexes().SaveToString())
                                : QStringLiteral("sort %1 %2").arg(sort().Column()).arg(sort().Direction()));
        };
    }
    // Every test reaches the settings owned by the fixture's cells through this accessor, so the
    // callbacks above fire.
    TSortSettings &sort() { return cells->SortSettings(); }
};

// A standalone object needs no cells; Column -1 means no sort column, which SaveToString later
// writes as "u-1".
TEST(SortSettings, DefaultsOfANewObject)
{
    const TSortSettings s;
    EXPECT_EQ(s.Column(), -1);
    EXPECT_EQ(s.Row(), 0);
    EXPECT_FALSE(s.Show());
    EXPECT_FALSE(s.IndexShow());
    EXPECT_TRUE(s.Full());
    EXPECT_FALSE(s.SingleColumn());
    EXPECT_FALSE(s.IgnoreBlanks());
    EXPECT_EQ(s.BlankPos(), blFirst);
    EXPECT_TRUE(s.AutoFormat());
    EXPECT_EQ(s.Direction(), sdAscending);
    EXPECT_FALSE(s.NormalCellsOnly());
    EXPECT_FALSE(s.FixedCols());
    EXPECT_FALSE(s.AutoColumnMerge());
    EXPECT_EQ(s.IndexColor(), 0x00FFFF);
    EXPECT_EQ(s.InitSortDirection(), sdAscending);
    EXPECT_FALSE(s.UndoSort());
    EXPECT_TRUE(s.AutoSortForGrouping());
    EXPECT_TRUE(s.SortOnVirtualCells());
    EXPECT_FALSE(s.IgnoreCase());
    EXPECT_EQ(s.HeaderColor(), platform::clNone);
    EXPECT_EQ(s.HeaderColorTo(), platform::clNone);
    EXPECT_EQ(s.HeaderMirrorColor(), platform::clNone);
    EXPECT_EQ(s.HeaderMirrorColorTo(), platform::clNone);
    EXPECT_EQ(s.IndexSortKey(), ikShift);
}

// Every property is set away from its default, so a copied value is told apart from one that was
// never touched.
TEST(SortSettings, AssignCopiesAllButIgnoreCaseAndVirtualCells)
{
    TSortSettings src;
    src.SetColumn(3);
    src.SetShow(true);
    src.SetIndexShow(true);
    src.SetFull(false);
    src.SetSingleColumn(true);
    src.SetIgnoreBlanks(true);
    src.SetBlankPos(blLast);
    src.SetAutoFormat(false);
    src.SetDirection(sdDescending);
    src.SetNormalCellsOnly(true);
    src.SetFixedCols(true);
    src.SetAutoColumnMerge(true);
    src.SetIndexColor(0x123456);
    src.SetInitSortDirection(sdDescending);
    src.SetUndoSort(true);
    src.SetAutoSortForGrouping(false);
    src.SetHeaderColor(1);
    src.SetHeaderColorTo(2);
    src.SetHeaderMirrorColor(3);
    src.SetHeaderMirrorColorTo(4);
    src.SetIndexSortKey(ikCtrl);
    src.SetIgnoreCase(true);
    src.SetSortOnVirtualCells(false);

    TSortSettings dst;
    dst.Assign(&src);
    EXPECT_EQ(dst.Column(), 3);
    EXPECT_TRUE(dst.Show());
    EXPECT_TRUE(dst.IndexShow());
    EXPECT_FALSE(dst.Full());
    EXPECT_TRUE(dst.SingleColumn());
    EXPECT_TRUE(dst.IgnoreBlanks());
    EXPECT_EQ(dst.BlankPos(), blLast);
    EXPECT_FALSE(dst.AutoFormat());
    EXPECT_EQ(dst.Direction(), sdDescending);
    EXPECT_TRUE(dst.NormalCellsOnly());
    EXPECT_TRUE(dst.FixedCols());
    EXPECT_TRUE(dst.AutoColumnMerge());
    EXPECT_EQ(dst.IndexColor(), 0x123456);
    EXPECT_EQ(dst.InitSortDirection(), sdDescending);
    EXPECT_TRUE(dst.UndoSort());
    EXPECT_FALSE(dst.AutoSortForGrouping());
    EXPECT_EQ(dst.HeaderColor(), 1);
    EXPECT_EQ(dst.HeaderColorTo(), 2);
    EXPECT_EQ(dst.HeaderMirrorColor(), 3);
    EXPECT_EQ(dst.HeaderMirrorColorTo(), 4);
    EXPECT_EQ(dst.IndexSortKey(), ikCtrl);
    // IgnoreCase and SortOnVirtualCells are not copied and keep dst's defaults of false and true.
    EXPECT_FALSE(dst.IgnoreCase());
    EXPECT_TRUE(dst.SortOnVirtualCells());

    // Another class is ignored.
    TCellNode other;
    // Assign from an object of another class is a no-op, so the earlier Column 3 survives.
    dst.Assign(&other);
    EXPECT_EQ(dst.Column(), 3);
}

TEST(SortSettings, ChangesReportOnlyWhenAValueChanges)
{
    SortSettingsFixture f;
    f.sort().SetShow(true);
    f.sort().SetShow(true);
    f.sort().SetHeaderColor(0x10);
    f.sort().SetHeaderColor(0x10);
    f.sort().SetHeaderMirrorColorTo(0x20);
    f.sort().SetColumn(2);
    f.cells->SortIndexes().AddIndex(1, true);
    f.sort().Remove();
    // SetColumn and AddIndex report nothing here, as the empty-text load case also shows, so the
    // four entries come from SetShow, the two header colour setters and Remove; each repeated
    // setter with an equal value adds nothing.
    EXPECT_EQ(f.reports, (QStringList{"grid", "header", "header", "header"}));
    // Remove resets the column to -1 and also empties the cells' index list.
    EXPECT_EQ(f.sort().Column(), -1);
    EXPECT_EQ(f.cells->SortIndexes().Count(), 0);
    // ToggleDirection only flips between the two directions, so two calls restore ascending.
    f.sort().ToggleDirection();
    EXPECT_EQ(f.sort().Direction(), sdDescending);
    f.sort().ToggleDirection();
    EXPECT_EQ(f.sort().Direction(), sdAscending);
}

TEST(SortSettings, SortRowMustBeAFixedRow)
{
    // Rows 0 up to fixed rows minus one are valid; with one fixed row only 0 passes.
    SortSettingsFixture f; // one fixed row
    f.sort().SetRow(0);
    EXPECT_EQ(f.sort().Row(), 0);
    try {
        f.sort().SetRow(1);
        FAIL() << "no error";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sort row should be smaller than number of fixed rows"));
    }
    // The rejected SetRow(1) throws before storing, so Row keeps 0.
    EXPECT_EQ(f.sort().Row(), 0);
}

// The string holds the direction letter, u or d, then the column; with IndexShow on it is "i;"
// then each index entry joined by ';'.
TEST(SortSettings, SaveToStringWritesTheSortState)
{
    SortSettingsFixture f;
    EXPECT_EQ(f.sort().SaveToString(), QStringLiteral("u-1"));
    f.sort().SetColumn(3);
    f.sort().SetDirection(sdDescending);
    EXPECT_EQ(f.sort().SaveToString(), QStringLiteral("d3"));
    f.sort().SetIndexShow(true);
    f.cells->SortIndexes().AddIndex(1, true);
    f.cells->SortIndexes().AddIndex(3, false);
    // With IndexShow on, column and direction are left out and entries follow insertion order,
    // true written as u and false as d.
    EXPECT_EQ(f.sort().SaveToString(), QStringLiteral("i;u1;d3"));
}

// Each text is loaded into settings that start as Column 5, ascending,
// IndexShow off, Show off, index list "u4".
TEST(SortSettings, LoadFromStringRestoresAndSorts)
{
    // Each row holds the input, whether it throws and the state and reports expected afterwards.
    struct Case {
        const char *text;
        bool raises;
        bool show;
        bool indexShow;
        int column;
        TSortDirection direction;
        const char *indexes;
        QStringList reports;
    };
    // A well-formed text turns Show on; any letter but u reads as descending, as "x7" shows; "i;"
    // with no entries keeps the old list and does not sort; "u" throws, while "dx", "u3x" and an
    // overflowing column are dropped silently, and "i;;;x" still empties the list.
    const Case cases[] = {
        {"", false, false, false, 5, sdAscending, "u4", {}},
        {"d3", false, true, false, 3, sdDescending, "u4", {"grid", "sort 3 1"}},
        {"u0", false, true, false, 0, sdAscending, "u4", {"grid", "sort 0 0"}},
        {"u-1", false, true, false, -1, sdAscending, "u4", {"grid", "sort -1 0"}},
        {"x7", false, true, false, 7, sdDescending, "u4", {"grid", "sort 7 1"}},
        {"i;", false, true, true, 5, sdAscending, "u4", {"grid"}},
        {"i;u1;d3", false, true, true, 5, sdAscending, "u1;d3", {"grid", "sort indexed u1;d3"}},
        // Malformed: nothing changes, nothing sorts.
        {"u", true, false, false, 5, sdAscending, "u4", {}},
        {"dx", false, false, false, 5, sdAscending, "u4", {}},
        {"u3x", false, false, false, 5, sdAscending, "u4", {}},
        {"u99999999999", false, false, false, 5, sdAscending, "u4", {}},
        {"i;;;x", false, true, true, 5, sdAscending, "", {"grid"}},
    };
    // A fresh fixture per case keeps state and reports from leaking between rows.
    for (const Case &c : cases) {
        SortSettingsFixture f;
        f.sort().SetColumn(5);
        // Column 5 and list "u4" are preset so a load that changes nothing is visible; these calls
        // add no reports.
        f.cells->SortIndexes().AddIndex(4, true);
        bool raised = false;
        try {
            f.sort().LoadFromString(QString::fromLatin1(c.text));
        } catch (const platform::Exception &e) {
            raised = true;
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid sort settings specifier")) << c.text;
        }
        // Only a missing column after the letter raises; the other malformed rows must not throw.
        EXPECT_EQ(raised, c.raises) << c.text;
        EXPECT_EQ(f.sort().Show(), c.show) << c.text;
        EXPECT_EQ(f.sort().IndexShow(), c.indexShow) << c.text;
        EXPECT_EQ(f.sort().Column(), c.column) << c.text;
        EXPECT_EQ(f.sort().Direction(), c.direction) << c.text;
        EXPECT_EQ(f.cells->SortIndexes().SaveToString(), QString::fromLatin1(c.indexes)) << c.text;
        EXPECT_EQ(f.reports, c.reports) << c.text;
    }
}

// Loading what another object saved must give back an equal string.
TEST(SortSettings, WrittenStringRestoresTheSameState)
{
    SortSettingsFixture a;
    a.sort().SetColumn(2);
    a.sort().SetDirection(sdDescending);
    SortSettingsFixture b;
    // Only column and direction travel in the plain form, so b saves "d2" like a.
    b.sort().LoadFromString(a.sort().SaveToString());
    EXPECT_EQ(b.sort().SaveToString(), QStringLiteral("d2"));

    a.sort().SetIndexShow(true);
    a.cells->SortIndexes().AddIndex(0, false);
    a.cells->SortIndexes().AddIndex(2, true);
    b.sort().LoadFromString(a.sort().SaveToString());
    // Index order and each entry's direction survive the round trip.
    EXPECT_EQ(b.sort().SaveToString(), QStringLiteral("i;d0;u2"));
}

} // namespace
