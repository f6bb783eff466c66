// Pictures to look at: each drop-down editor open over a grid cell with
// its popup shown (screenshots/ beside the test binary).

#include "tests/grid/dropdown/DropDownEditorFixture.h"

#include <gtest/gtest.h>

namespace dropdowneditortest {
namespace {

TEST(GridDropDownScreenshots, EachEditorOpenOverItsCellWithThePopupShown)
{
    struct TCase {
        grid::TEditorType kind;
        const char *cell;
        const char *file;
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "4", "grid_trackbar_dropdown.png"},
        {grid::edMemoDropDown, "first line\r\nsecond line", "grid_memo_dropdown.png"},
        {grid::edCalculatorDropDown, "12.5", "grid_calculator_dropdown.png"},
        {grid::edTimePickerDropDown, "10:15:00", "grid_timepicker_dropdown.png"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file);
        TEditorFixture t(c.kind);
        t.g->MouseActions().SetDirectComboDrop(true);
        t.Open(QString::fromLatin1(c.cell), 2);
        ASSERT_TRUE(t.EditorOpen());
        ASSERT_TRUE(t.PopupShown());
        const QImage image = t.Screenshot(QString::fromLatin1(c.file));
        // The popup hangs below the editor, over the cells under it.
        const QPoint below = t.f.form->mapFromGlobal(t.Editor()->DropDownForm()->pos());
        EXPECT_GE(below.y(), t.Editor()->geometry().bottom());
        EXPECT_FALSE(image.isNull());
    }
}

} // namespace
} // namespace dropdowneditortest
