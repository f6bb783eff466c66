// The colour, image, detail, multi-column and grid drop-downs as the grid's
// cell editors: what each opens with, the keys with the popup shown and
// hidden, the colour and image choices written back, the events, and
// pictures of each open over its cell.

#include "tests/grid/dropdown/PickerEditorFixture.h"

#include "grid/core/CellGraphic.h"
#include "grid/dropdown/PickerEditorSteps.h"

#include "platform/controls/CustomControl.h"

#include <gtest/gtest.h>

namespace pickereditortest {
namespace {

using grid::TExtCustomDropDown;

// A control of the window that takes Enter and Escape when the focused
// control leaves them to the window (as a default and a cancel button
// would): a key the editor does not claim ends here.
class TDialogKeyTaker : public platform::TCustomControl {
public:
    // The log is held by reference, so the caller's list must outlive this control; each key the
    // taker accepts is appended to it.
    explicit TDialogKeyTaker(QWidget *parent, QStringList &log) : platform::TCustomControl(parent), m_log(log)
    {
        // The taker is sized to nothing; being in the window is enough for it to be offered the
        // keys that the focused editor does not claim.
        setGeometry(0, 0, 0, 0);
    }

protected:
    // Only Enter and Escape are accepted, and each is logged as "window Enter" or "window Escape".
    // A test's log therefore shows a key that went past the editor to the window, and every other
    // key stays unclaimed here.
    bool DialogKey(quint16 key, platform::TShiftState) override
    {
        if (key != platform::VK_RETURN && key != platform::VK_ESCAPE)
            return false;
        m_log << QStringLiteral("window %1").arg(key == platform::VK_RETURN ? "Enter" : "Escape");
        return true;
    }

private:
    QStringList &m_log;
};

// Lower-case hex without leading zeros: 0x0000FF gives "ff", which is how the red picked at index
// 9 appears in the logs below.
QString ColorHex(TColor c) { return QString::number(c, 16); }

// ---------------------------------------------------------------- loading

TEST(PickerEditors, TheColourOpensWithTheShapeOrTheBackgroundColour)
{
    // With shape set, the cell also gets a rectangle filled with fill; expected is the colour the
    // picker must select as it opens.
    struct TCase {
        const char *name;
        bool shape;
        TColor background;
        TColor fill;
        TColor expected;
    };
    // A shape's fill wins over the background (0x0000FF, not 0x00FF00); with no shape the
    // background is used, and clNone passes through as clNone.
    const TCase cases[] = {
        {"background", false, 0x00FF00, 0, 0x00FF00},
        {"shape", true, 0x00FF00, 0x0000FF, 0x0000FF},
        {"no colour", false, platform::clNone, 0, platform::clNone},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so no editor, colour or log carries over from the case
        // before.
        TPickerEditorFixture t;
        t.g->SetColors(ColorCol, EditRow, c.background);
        if (c.shape)
            t.g->AddShape(ColorCol, EditRow, grid::csRectangle, c.fill, 0, grid::haCenter, grid::vaCenter);
        t.Open(ColorCol);
        ASSERT_TRUE(t.EditorOpen(ColorCol));
        EXPECT_EQ(t.g->ColorPickerDropDown()->SelectedColor(), c.expected);
        // Loading is no choice of the user's.
        EXPECT_EQ(t.TakeLog(), QStringList());
    }
}

TEST(PickerEditors, TheImageOpensWithTheCellsIndexOrNothingOutsideItsItems)
{
    struct TCase {
        const char *name;
        bool dataImage;
        int index;       // the image-list cell's index
        const char *text; // the data-image cell's text
        int item;        // the picker's item afterwards
    };
    // The grid holds four images, so 9 and "7" are past the items, and "-3" and "abc" are no valid
    // index; each of these must leave the picker with no item (-1).
    const TCase cases[] = {
        {"image list", false, 2, "", 2},
        {"image list, outside", false, 9, "", -1},
        {"data image", true, 0, "1", 1},
        {"data image, outside", true, 0, "7", -1},
        {"data image, negative", true, 0, "-3", -1},
        {"data image, no integer", true, 0, "abc", -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPickerEditorFixture t;
        // The fixture builds either an image-list cell with index or a data-image cell with text,
        // as the case asks.
        t.ImageCell(c.dataImage, QString::fromLatin1(c.text), c.index);
        t.Open(ImageCol);
        grid::TGridImageDropDown *picker = t.g->ImagePickerDropDown();
        ASSERT_TRUE(t.EditorOpen(ImageCol));
        // Filled from the grid's images, one item each.
        EXPECT_EQ(picker->Items().Count(), 4);
        EXPECT_EQ(picker->ItemIndex(), c.item);
        EXPECT_EQ(picker->ImageIndex(), c.item);
        // Even with an item selected, the image picker's edit text stays empty.
        EXPECT_EQ(picker->text(), QString());
        EXPECT_EQ(t.TakeLog(), QStringList());
    }
}

TEST(PickerEditors, TheListPickersOpenOnTheItemOfTheText)
{
    struct TCase {
        int col;
        const char *text;
        int item;
    };
    const TCase cases[] = {
        // The detail picker: the caption exactly, letter case counting.
        {DetailCol, "Beta", 1},
        {DetailCol, "beta", -1},
        {DetailCol, "Bet", -1},
        // The multi-column drop-down: the lookup text exactly; empty: the
        // first item.
        {GridCol, "Blue", 2},
        {GridCol, "Gre", -1},
        {GridCol, "", 0},
        // The grid drop-down: the first lookup text that starts with it.
        {ExtGridCol, "Gre", 1},
        {ExtGridCol, "Greenish", 3},
        {ExtGridCol, "Zz", -1},
        {ExtGridCol, "", 0},
    };
    for (const TCase &c : cases) {
        // The trace names both the column and the text, because one column has several cases.
        SCOPED_TRACE(std::to_string(c.col) + " " + c.text);
        TPickerEditorFixture t;
        t.g->SetCells(c.col, EditRow, QString::fromLatin1(c.text));
        t.Open(c.col);
        ASSERT_TRUE(t.EditorOpen(c.col));
        // -2 is neither a valid item nor the -1 of "no match", so a branch that set nothing could
        // not pass as either.
        int item = -2;
        if (c.col == DetailCol)
            item = t.g->DetailPickerDropDown()->ItemIndex();
        else if (c.col == GridCol)
            item = t.g->GridDropDown()->ItemIndex();
        else
            item = t.g->ExtGridDropDown()->ItemIndex();
        EXPECT_EQ(item, c.item);
        // The editor shows the cell's text as it stands.
        EXPECT_EQ(t.Member(c.col)->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.TakeLog(), QStringList());
    }
}

// ---------------------------------------------------------------- applying

TEST(PickerEditors, OnColorSelectedChangesTheColourAndTheText)
{
    // The same choice is applied to a cell with a shape and to one without, to see which colour it
    // lands on.
    for (bool shape : {false, true}) {
        SCOPED_TRACE(shape ? "shape" : "background");
        TPickerEditorFixture t;
        if (shape)
            t.g->AddShape(ColorCol, EditRow, grid::csCircle, 0x00FF00, 0, grid::haCenter, grid::vaCenter);
        // The handler logs what it was given, then replaces both the colour and the text; the test
        // checks that the replacements, 0x123456 and "mine", are what the grid stores.
        t.g->OnColorSelected = [&t](TObject *, int col, int row, TColor &color, QString &value) {
            t.Log << QStringLiteral("colorselected %1,%2,%3,%4").arg(col).arg(row).arg(ColorHex(color)).arg(value);
            color = 0x123456;
            value = QStringLiteral("mine");
        };
        t.Open(ColorCol);
        grid::TGridColorDropDown *picker = t.g->ColorPickerDropDown();
        picker->SetItemIndex(9); // Red
        // Discards what opening and SetItemIndex logged (such as the colorselect entry), so only
        // what Enter fires is checked.
        t.TakeLog();
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.EditorOpen(ColorCol));
        // The handler saw column 0, row 2, the picked red as ff and its caption, before it changed
        // them.
        EXPECT_EQ(t.TakeLog().filter(QStringLiteral("colorselected")),
                  QStringList({QStringLiteral("colorselected 0,2,ff,Red")}));
        EXPECT_EQ(t.g->Cells(ColorCol, EditRow), QStringLiteral("mine"));
        // With a shape the chosen colour goes to the shape; without one it becomes the cell's
        // background.
        if (shape) {
            EXPECT_EQ(t.g->GetShapeColor(ColorCol, EditRow), 0x123456);
        } else {
            EXPECT_EQ(t.g->Colors(ColorCol, EditRow), 0x123456);
        }
    }
}

TEST(PickerEditors, OnImageSelectedChangesTheIndexOfEitherCellType)
{
    // The same choice is written back to a data-image cell (index kept as the cell's text) and to
    // an image-list cell (index kept beside the text).
    for (bool dataImage : {false, true}) {
        SCOPED_TRACE(dataImage ? "data image" : "image list");
        TPickerEditorFixture t;
        if (dataImage) {
            t.g->AddDataImage(ImageCol, EditRow, 0, grid::haCenter, grid::vaCenter);
            t.g->SetCells(ImageCol, EditRow, QStringLiteral("0"));
        } else {
            t.g->AddImageIdx(ImageCol, EditRow, 0, grid::haCenter, grid::vaCenter);
        }
        // The handler adds one to the index, so the picked 2 must be stored as 3.
        t.g->OnImageSelected = [&t](TObject *, int col, int row, int &index) {
            t.Log << QStringLiteral("imageselected %1,%2,%3").arg(col).arg(row).arg(index);
            ++index;
        };
        t.Open(ImageCol);
        t.g->ImagePickerDropDown()->SetItemIndex(2);
        t.TakeLog();
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.EditorOpen(ImageCol));
        // Logged as column 1, row 2, index 2: the handler sees the picker's choice before its own
        // change.
        EXPECT_EQ(t.TakeLog().filter(QStringLiteral("imageselected")),
                  QStringList({QStringLiteral("imageselected 1,2,2")}));
        if (dataImage) {
            EXPECT_EQ(t.g->Cells(ImageCol, EditRow), QStringLiteral("3"));
        } else {
            int index = -1;
            ASSERT_TRUE(t.g->GetImageIdx(ImageCol, EditRow, index));
            EXPECT_EQ(index, 3);
        }
    }
}

// The picker opened with no item (-1) because the cell's index lies outside its items; Enter
// without a choice must then write nothing back.
TEST(PickerEditors, AnImageClosedWithoutAChoiceKeepsTheCellsIndex)
{
    struct TCase {
        const char *name;
        bool dataImage;
        const char *text;
        int index;
    };
    const TCase cases[] = {
        {"data image outside the items", true, "7", 0},
        {"data image, no integer", true, "abc", 0},
        {"image list outside the items", false, "", 9},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPickerEditorFixture t;
        t.ImageCell(c.dataImage, QString::fromLatin1(c.text), c.index);
        t.Open(ImageCol);
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.EditorOpen(ImageCol));
        if (c.dataImage) {
            // The data-image text is kept as it stood, even when it is no integer.
            EXPECT_EQ(t.g->Cells(ImageCol, EditRow), QString::fromLatin1(c.text));
        } else {
            int index = -1;
            ASSERT_TRUE(t.g->GetImageIdx(ImageCol, EditRow, index));
            // The image-list index 9 survives, and the cell's text is expected to read c1r2.
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(t.g->Cells(ImageCol, EditRow), QStringLiteral("c1r2"));
        }
    }
}

// ---------------------------------------------------------------- the editors

TEST(PickerEditors, TheColourEditorHoldsTheSixteenColoursOnceAndReportsItsChoices)
{
    TPickerEditorFixture t;
    grid::TGridColorDropDown *first = t.g->ColorPickerDropDown();
    // The accessor hands back the same picker on each call rather than building a new one.
    EXPECT_EQ(t.g->ColorPickerDropDown(), first);
    ASSERT_EQ(first->Colors().Count(), 16);
    EXPECT_EQ(first->Colors().Items(0)->Caption(), QStringLiteral("Black"));
    EXPECT_EQ(first->Colors().Items(15)->Caption(), QStringLiteral("White"));
    // A choice while editing: OnColorSelect with the cell, the colour and
    // its text.
    t.Open(ColorCol);
    first->SetItemIndex(9);
    // Choosing item 9 while editing fires OnColorSelect with column 0, row 2, the colour ff and
    // the caption "Red".
    EXPECT_EQ(t.TakeLog(), QStringList({QStringLiteral("colorselect 0,2,ff,Red")}));
    // Opening the editor must not add the sixteen colours a second time.
    EXPECT_EQ(first->Colors().Count(), 16);
}

TEST(PickerEditors, TheImageEditorReportsItsChoices)
{
    TPickerEditorFixture t;
    t.g->AddImageIdx(ImageCol, EditRow, 0, grid::haCenter, grid::vaCenter);
    t.Open(ImageCol);
    t.g->ImagePickerDropDown()->SetItemIndex(3);
    // Choosing item 3 reports column 1, row 2 and the image index 3 through OnImageSelect.
    EXPECT_EQ(t.TakeLog(), QStringList({QStringLiteral("imageselect 1,2,3")}));
}

TEST(PickerEditors, TheGridDropDownsGridIsItsList)
{
    TPickerEditorFixture t;
    grid::TGridExtGridDropDown *editor = t.g->ExtGridDropDown();
    // The drop-down's own grid exists, Grid() and GetGrid() return the same one, and it is not the
    // grid being edited.
    ASSERT_NE(editor->Grid(), nullptr);
    EXPECT_EQ(editor->Grid(), editor->GetGrid());
    EXPECT_NE(editor->Grid(), t.g);
}

TEST(PickerEditors, PicturesOfEachOpenOverItsCellWithItsPopup)
{
    struct TCase {
        int col;
        const char *cell;
        const char *file;
    };
    const TCase cases[] = {
        {ColorCol, "", "grid-color-dropdown-editor.png"},
        {ImageCol, "2", "grid-image-dropdown-editor.png"},
        {DetailCol, "Beta", "grid-detail-dropdown-editor.png"},
        {GridCol, "Blue", "grid-multicolumn-dropdown-editor.png"},
        {ExtGridCol, "Green", "grid-grid-dropdown-editor.png"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file);
        TPickerEditorFixture t;
        // Every case sets the colour and data-image cells, so those two editors have a value to
        // open on; for the image case the cell's "2" then picks the third image.
        t.g->SetColors(ColorCol, EditRow, 0x0000FF);
        t.g->AddDataImage(ImageCol, EditRow, 0, grid::haCenter, grid::vaCenter);
        t.g->SetCells(c.col, EditRow, QString::fromLatin1(c.cell));
        t.Open(c.col);
        // The popup is dropped explicitly, since opening the editor alone does not show it, and
        // the picture must include it.
        t.DropDown(c.col);
        ASSERT_TRUE(t.PopupShown(c.col));
        const QImage image = t.Picture(c.col);
        // The editor covers its cell: the cell's rectangle shows the editor.
        const platform::TRect r = t.g->CellRect(c.col, EditRow);
        // The cell rectangle is in the viewport's coordinates and the editor's geometry in the
        // grid's, hence the mapTo before comparing top-left corners.
        EXPECT_EQ(t.Member(c.col)->geometry().topLeft(), t.g->viewport()->mapTo(t.g, QPoint(r.Left, r.Top)));
        // save reports failure, so an unwritable screenshot folder fails the test instead of
        // passing silently.
        EXPECT_TRUE(image.save(ScreenshotDir() + QLatin1Char('/') + QString::fromLatin1(c.file)));
    }
}

} // namespace
} // namespace pickereditortest
