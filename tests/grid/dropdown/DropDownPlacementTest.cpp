// Where a drop-down's popup opens.

#include "grid/dropdown/DropDownPlacement.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TPoint;
using platform::TRect;

TEST(DropDownPlacement, Rows)
{
    // The work area stops 28 pixels above the 768-pixel ScreenHeight set below, so the rows can
    // tell which of the two the vertical choice uses.
    const TRect work(0, 0, 1024, 740);
    // Each row fixes one anchor and expects a top-left corner. Below, y is anchor + EditHeight - 1
    // (100 + 21 - 1 = 120); above, it is anchor - PopupHeight (700 - 150 = 550). dpAuto flips
    // between anchor y 617 and 618, where 618 + 150 reaches the ScreenHeight of 768; the work
    // area's 740 plays no part. Only a popup starting left of the work area's right edge is pulled
    // back: 900 + 200 passes 1024, giving 1024 - 200 = 824.
    const struct {
        const char *name;
        TPoint anchor;
        TDropPosition position;
        TRect workArea;
        TPoint expected;
    } rows[] = {
        {"dpAuto below: overlapping the edit's last row", {100, 100}, dpAuto, work, {100, 120}},
        {"dpAuto above when it would pass the screen's bottom", {100, 700}, dpAuto, work, {100, 550}},
        {"dpAuto above when it would just reach the bottom", {100, 618}, dpAuto, work, {100, 468}},
        {"dpAuto below when it just fits", {100, 617}, dpAuto, work, {100, 637}},
        {"dpDown below, off the screen", {100, 700}, dpDown, work, {100, 720}},
        {"dpUp above, off the screen", {100, 100}, dpUp, work, {100, -50}},
        {"the right edge clamped to the work area", {900, 100}, dpAuto, work, {824, 120}},
        {"a popup starting beyond the work area stays", {1100, 100}, dpAuto, work, {1100, 120}},
        {"a popup starting at the work area's edge stays", {1024, 100}, dpAuto, work, {1024, 120}},
        {"a work area left of the origin corrects nothing", {-100, 100}, dpAuto, TRect(-1280, 0, 0, 1024), {-100, 120}},
        {"a popup leaving at the left stays", {-150, 100}, dpAuto, work, {-150, 120}},
    };
    for (const auto &row : rows) {
        // A fresh placement per row, so no field carries over from the row before.
        TDropDownPlacement p;
        p.Anchor = row.anchor;
        p.EditHeight = 21;
        p.PopupWidth = 200;
        p.PopupHeight = 150;
        p.Position = row.position;
        p.ScreenHeight = 768;
        p.WorkArea = row.workArea;
        EXPECT_EQ(PlaceDropDown(p), row.expected) << row.name;
    }
}

TEST(DropDownPlacement, TheVerticalStepAlone)
{
    TDropDownPlacement p;
    p.Anchor = TPoint(900, 100);
    p.EditHeight = 21;
    p.PopupWidth = 200;
    p.PopupHeight = 150;
    p.ScreenHeight = 768;
    p.WorkArea = TRect(0, 0, 1024, 740);
    // PlaceVertically leaves x at the anchor's 900 even though 900 + 200 passes the work area;
    // only ClampToWorkArea brings it to 824.
    EXPECT_EQ(PlaceVertically(p), TPoint(900, 120)) << "no correction before the opening is accepted";
    EXPECT_EQ(ClampToWorkArea(900, 200, p.WorkArea), 824);
}
