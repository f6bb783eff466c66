/*
 * Checks the grid's control list: items are found by cell, where the first item added for a cell
 * wins, and by control. Removing an item leaves the control itself in place, and an index out of
 * range raises a list error.
 */
#include "grid/core/ControlList.h"

#include "platform/controls/StdCtrls.h"
#include "platform/core/Collections.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using grid::TControlList;

TEST(ControlListTest, ItemsByCellAndByWindow)
{
    testsupport::App();
    platform::TLabel a, b, c;
    TControlList list;
    list.AddControl(1, 2, &a);
    list.AddControl(3, 4, &b);
    list.AddControl(1, 2, &c);
    EXPECT_EQ(list.ControlIndex(1, 2), 0);
    EXPECT_EQ(list.ControlIndex(3, 4), 1);
    EXPECT_EQ(list.ControlIndex(2, 1), -1);
    EXPECT_EQ(list.GetControl(1)->Control, &b);
    EXPECT_TRUE(list.HasHandle(&b));
    EXPECT_FALSE(list.HasHandle(nullptr));
    list.RemoveControl(0); // the item goes, the control stays
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.HasHandle(&a));
    // Removing item 0 shifts the later items down by one, so the duplicate for cell (1,2), added
    // third, now sits at index 1.
    EXPECT_EQ(list.ControlIndex(1, 2), 1);
    EXPECT_THROW(list.GetControl(2), platform::EListError);
    EXPECT_THROW(list.RemoveControl(-1), platform::EListError);
}
