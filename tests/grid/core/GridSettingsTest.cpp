// The grid's settings groups (defaults, setters with effects, copying) and
// the cell graphic record (ownership of what it references, copying,
// angles).

#include "grid/core/BehaviourSettings.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SatelliteSettings.h"

#include <gtest/gtest.h>

using namespace grid;

// SetAdvanceAuto(true) also switches AdvanceOnEnter on, and switching AdvanceAuto off again leaves
// AdvanceOnEnter as it was. Of the writes made before the count check, the second adTopBottom
// repeats the value just stored and so adds no report. The test expects two reports in all.
TEST(GridSettingsTest, NavigationAdvanceAutoSwitchesAdvanceOnEnterOn)
{
    TNavigation n;
    int changes = 0;
    // The handler ignores its sender and only counts calls, so the count measures how many setters
    // reported a change.
    n.OnChange = [&](platform::TObject *) { ++changes; };
    n.SetAdvanceAuto(true);
    EXPECT_TRUE(n.AdvanceOnEnter());
    n.SetAdvanceAuto(false);
    EXPECT_TRUE(n.AdvanceOnEnter()) << "switching it off leaves AdvanceOnEnter on";
    n.SetAdvanceDirection(adTopBottom);
    n.SetAdvanceDirection(adTopBottom);
    n.SetAdvanceInsert(true);
    EXPECT_EQ(changes, 2) << "only changed values report";

    TNavigation copy;
    n.SetTabAdvanceDirection(adTopBottomInCol);
    n.SetKeepScrollOnSort(true);
    // Assign takes the source by pointer. The checks after it show which fields travel: both
    // directions match n, while KeepScrollOnSort keeps the copy's own false.
    copy.Assign(&n);
    EXPECT_EQ(copy.TabAdvanceDirection(), adTopBottomInCol);
    EXPECT_EQ(copy.AdvanceDirection(), adTopBottom);
    EXPECT_FALSE(copy.KeepScrollOnSort()) << "not copied";
    EXPECT_TRUE(copy.AdvanceOnEnterLoop());
}

// SetHotmailRowSelect(true) turns on DisjunctRowSelect and CheckAllCheck and asks for one repaint
// through OnInvalidate. SetEditOnDblClickOnly reports through OnDisableEdit. The disjunct
// selection modes switch each other off only while OnIsDesigning reports design time.
TEST(GridSettingsTest, MouseActionsSetters)
{
    TMouseActions m;
    int invalidates = 0;
    int disables = 0;
    bool designing = false;
    m.OnInvalidate = [&](platform::TObject *) { ++invalidates; };
    m.OnDisableEdit = [&](platform::TObject *) { ++disables; };
    // The handler fills its out parameter from the local designing flag, so changing that flag
    // switches the object between run-time and design-time behaviour without another setup call.
    m.OnIsDesigning = [&](platform::TObject *, bool &d) { d = designing; };
    m.SetHotmailRowSelect(true);
    EXPECT_TRUE(m.DisjunctRowSelect());
    EXPECT_TRUE(m.CheckAllCheck());
    EXPECT_EQ(invalidates, 1);
    m.SetEditOnDblClickOnly(true);
    EXPECT_EQ(disables, 1);
    // At run time, with designing still false, turning on column selection leaves row selection
    // on.
    m.SetDisjunctColSelect(true);
    EXPECT_TRUE(m.DisjunctRowSelect()) << "at run time the selections do not exclude each other";
    designing = true;
    // With designing now true, turning on cell selection clears both row and column selection.
    m.SetDisjunctCellSelect(true);
    EXPECT_FALSE(m.DisjunctRowSelect());
    EXPECT_FALSE(m.DisjunctColSelect());

    TMouseActions copy;
    m.SetSizeFixedRow(true);
    m.SetWheelIncrement(3);
    // Assign copies WheelIncrement and DisjunctCellSelect, while HotmailRowSelect,
    // EditOnDblClickOnly and SizeFixedRow keep the copy's own false.
    copy.Assign(&m);
    EXPECT_FALSE(copy.HotmailRowSelect());
    EXPECT_FALSE(copy.EditOnDblClickOnly());
    EXPECT_FALSE(copy.SizeFixedRow());
    EXPECT_EQ(copy.WheelIncrement(), 3);
    EXPECT_TRUE(copy.DisjunctCellSelect());
}

// The owner handed to the constructor cannot become the synchronised grid: SetGrid(&owner) leaves
// Grid null. Another object is stored, and Assign copies it along with MoveRow.
TEST(GridSettingsTest, SyncGridRefusesItsOwnGrid)
{
    platform::TObject owner;
    platform::TObject other;
    TSyncGrid s(&owner);
    s.SetGrid(&owner);
    EXPECT_EQ(s.Grid(), nullptr);
    s.SetGrid(&other);
    s.SetMoveRow(true);
    // The copy has the same owner, yet it takes &other from the source, because only the owner
    // itself is refused.
    TSyncGrid copy(&owner);
    copy.Assign(&s);
    EXPECT_EQ(copy.Grid(), &other);
    EXPECT_TRUE(copy.MoveRow());
}

// Writes made while the bands are inactive store their values but report nothing through OnChange.
// TotalLength reads 4 after PrimaryLength is set to 3, and Assign carries both Print and that
// total over.
TEST(GridSettingsTest, BandsReportOnlyWhileActive)
{
    TBands b;
    int changes = 0;
    b.OnChange = [&](platform::TObject *) { ++changes; };
    b.SetPrimaryColor(0x123456);
    b.SetPrimaryLength(3);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(b.TotalLength(), 4);
    // Only SetActive(true) and the secondary colour write follow, so both of them must report for
    // the count to reach 2.
    b.SetActive(true);
    b.SetSecondaryColor(0x654321);
    EXPECT_EQ(changes, 2);
    TBands copy;
    b.SetPrint(true);
    copy.Assign(&b);
    EXPECT_TRUE(copy.Print());
    EXPECT_EQ(copy.TotalLength(), 4);
}

// Color starts at 0x00FFFF, so the colour written here is no change of value; the two writes
// together must give exactly one report.
TEST(GridSettingsTest, ShowModifiedColourReportsEveryWrite)
{
    TShowModified s;
    int changes = 0;
    s.OnChange = [&](platform::TObject *) { ++changes; };
    EXPECT_EQ(s.Color(), platform::TColor(0x00FFFF));
    s.SetColor(0x00FFFF);
    s.SetEnabled(true);
    EXPECT_EQ(changes, 1);
}

// THTMLSettings::Assign copies Width but leaves the target's ExportImages at true and its
// ColWidths list empty. TColumnSize starts with StretchColumn at -1, reports SetStretch through
// OnStretchChange, and copies Key and Stretch.
TEST(GridSettingsTest, HtmlAndColumnSizeCopies)
{
    THTMLSettings a;
    THTMLSettings b;
    a.SetExportImages(false);
    a.ColWidths()->Add(40);
    a.SetWidth(80);
    b.Assign(&a);
    EXPECT_EQ(b.Width(), 80);
    EXPECT_TRUE(b.ExportImages()) << "ExportImages stays";
    EXPECT_EQ(b.ColWidths()->Count(), 0) << "ColWidths stay";

    TColumnSize c;
    EXPECT_EQ(c.StretchColumn(), -1);
    int stretches = 0;
    c.OnStretchChange = [&](platform::TObject *) { ++stretches; };
    c.SetStretch(true);
    EXPECT_EQ(stretches, 1);
    TColumnSize d;
    c.SetKey(QStringLiteral("k"));
    d.Assign(&c);
    EXPECT_EQ(d.Key(), QStringLiteral("k"));
    EXPECT_TRUE(d.Stretch());
    TSizeWhileTyping t;
    TSizeWhileTyping u;
    // Assigning one TSizeWhileTyping to another raises EConvertError instead of copying.
    EXPECT_THROW(u.Assign(&t), platform::EConvertError) << "no copy of its own";
}

TEST(GridSettingsTest, CellGraphicFreesOnlyWhatItOwns)
{
    // Counts live instances through a shared int: construction adds one and destruction takes one
    // away, so an object the graphic deletes shows as a drop in the counter.
    struct TTracked : platform::TObject {
        explicit TTracked(int &alive) : m_alive(alive) { ++m_alive; }
        ~TTracked() override { --m_alive; }
        int &m_alive;
    };
    // Each case gives the kind, the created flag and the angle, and whether the graphic must
    // delete what its bitmap slot and its icon slot hold. The bitmap is deleted for ctBitmap only
    // when created, for a created ctRadio or ctBitButton, for an uncreated ctImages or ctBalloon,
    // and for ctCheckBox and ctRadioButton only with angle 1. The icon is deleted only for a
    // created ctIcon. An uncreated ctPicture and a created ctInterface delete neither.
    struct Case {
        TCellType type;
        bool created;
        int angle;
        bool bitmapFreed;
        bool iconFreed;
    } cases[] = {
        {ctBitmap, false, 0, false, false}, {ctBitmap, true, 0, true, false},    {ctRadio, true, 0, true, false},
        {ctPicture, false, 0, false, false}, {ctBitButton, true, 0, true, false}, {ctImages, false, 0, true, false},
        {ctBalloon, false, 0, true, false},  {ctIcon, true, 0, false, true},      {ctIcon, false, 0, false, false},
        {ctCheckBox, false, 1, true, false}, {ctCheckBox, false, 0, false, false}, {ctRadioButton, false, 1, true, false},
        {ctInterface, true, 0, false, false},
    };
    for (const Case &c : cases) {
        int alive = 0;
        auto *bitmap = new TTracked(alive);
        auto *icon = new TTracked(alive);
        {
            // The graphic lives in its own block, so its destructor has run before the counter is
            // checked.
            TCellGraphic g;
            g.SetCellType(c.type);
            g.SetCellCreated(c.created);
            g.SetCellAngle(c.angle);
            g.SetCellBitmap(bitmap);
            g.SetCellIcon(icon);
        }
        // Both objects start alive, so the expected count is 2 minus one for each deleted object;
        // a created ctBitmap, for example, gives 2 - 1 - 0 = 1.
        EXPECT_EQ(alive, 2 - int(c.bitmapFreed) - int(c.iconFreed)) << "kind " << int(c.type);
        // Objects the graphic left alone are deleted here, so each case starts with a counter of 0
        // and nothing outlives the loop.
        if (!c.bitmapFreed)
            delete bitmap;
        if (!c.iconFreed)
            delete icon;
    }
}

// Assign copies kind, text and index but not the check box state, and it brings over the source's
// empty bitmap slot. SetAngle also turns the graphic into ctRotated and folds the angle into
// range, keeping 360 itself.
TEST(GridSettingsTest, CellGraphicCopyAndAngles)
{
    TCellGraphic source;
    source.SetCellType(ctButton);
    source.SetCellText(QStringLiteral("Go"));
    source.SetCellIndex(7);
    source.SetCellCreated(true);
    source.SetCellCheckBoxState(cbGrayed);
    TCellGraphic target;
    target.SetCellCheckBoxState(cbChecked);
    target.Assign(&source);
    EXPECT_EQ(target.CellType(), ctButton);
    EXPECT_EQ(target.CellText(), QStringLiteral("Go"));
    EXPECT_EQ(target.CellIndex(), 7);
    EXPECT_EQ(target.CellCheckBoxState(), cbChecked) << "not copied";
    EXPECT_EQ(target.CellBitmap(), nullptr);

    struct Case {
        qint16 in;
        int out;
    } angles[] = {{-90, 270}, {450, 90}, {360, 360}, {0, 0}, {-720, 0}};
    // Worked values from the table: 450 - 360 = 90, -90 + 360 = 270, -720 + 360 + 360 = 0, while
    // 360 stays 360.
    for (const Case &a : angles) {
        TCellGraphic g;
        g.SetAngle(a.in);
        EXPECT_EQ(g.CellAngle(), a.out) << a.in;
        EXPECT_EQ(g.CellType(), ctRotated);
    }
}

TEST(GridSettingsTest, AGraphicCopiedOverAnotherKindLetsGoOfItsObjects)
{
    int alive = 0;
    struct TTracked : platform::TObject {
        explicit TTracked(int &a) : m_alive(a) { ++m_alive; }
        ~TTracked() override { --m_alive; }
        int &m_alive;
    };
    // An application bitmap held by a graphic that becomes a check box with
    // a balloon must not be freed as that balloon's list.
    auto *appBitmap = new TTracked(alive);
    {
        TCellGraphic target;
        target.SetCellType(ctBitmap);
        target.SetCellBitmap(appBitmap);
        TCellGraphic balloonBox;
        // SetCheckBox makes the source a check box. The angle of 1 set next is, in the ownership
        // table above, the case in which a check box deletes what its bitmap slot holds.
        balloonBox.SetCheckBox(true, false, false, haBeforeText, vaTop);
        balloonBox.SetCellAngle(1);
        target.Assign(&balloonBox);
        // Assign replaces the target's bitmap pointer with the source's empty one without deleting
        // appBitmap.
        EXPECT_EQ(target.CellBitmap(), nullptr);
    }
    // The counter is still 1 after both graphics are destroyed, so neither Assign nor the
    // destructors freed the application's object; the test deletes it itself.
    EXPECT_EQ(alive, 1);
    delete appBitmap;
}
