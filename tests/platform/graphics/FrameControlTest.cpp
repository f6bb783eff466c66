// Frame controls: edges, arrows, marks and flags at fixed pixels, and a
// sheet of every kind and flag saved as
// <build>/tests/platform/graphics/screenshots/frame-controls.png.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FrameControl.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace platform;

namespace {

class FrameControlTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::App(); }
    // Canvas pixels read back as plain RGB, so expected system colours such as clBtnFace go
    // through ColorToRGB before they are compared.
    static TColor Rgb(TColor c) { return ColorToRGB(c); }
};

} // namespace

TEST_F(FrameControlTest, PushButtonRaisedSunkenAndFlat)
{
    // Each row gives the state flags added to DFCS_BUTTONPUSH and the colours expected at the
    // top-left corner (0,0), the bottom-right corner (11,9) and the face centre (6,5) of a 12×10
    // button. Raised is light top-left and dark bottom-right, pushed starts dark at the top-left,
    // flat is one shadow line all round, and hot flat lightens the face to cl3DLight.
    struct Row {
        unsigned flags;
        TColor topLeft, bottomRight, face;
    } rows[] = {
        {0, cl3DLight, cl3DDkShadow, clBtnFace},
        {DFCS_PUSHED, cl3DDkShadow, clBtnHighlight, clBtnFace},
        {DFCS_FLAT, clBtnShadow, clBtnShadow, clBtnFace},
        {DFCS_FLAT | DFCS_HOT, clBtnShadow, clBtnShadow, cl3DLight},
    };
    for (const Row &row : rows) {
        TBitmap b(12, 10);
        TRect r(0, 0, 12, 10);
        // ASSERT ends the test when the call reports failure, because the pixel checks would mean
        // nothing; the flags streamed into each message tell which row failed.
        ASSERT_TRUE(DrawFrameControl(b.Canvas(), r, DFC_BUTTON, DFCS_BUTTONPUSH | row.flags));
        EXPECT_EQ(b.Canvas().Pixel(0, 0), Rgb(row.topLeft)) << row.flags;
        // (11,9) is the last pixel inside the 12×10 rectangle, because right and bottom are
        // exclusive.
        EXPECT_EQ(b.Canvas().Pixel(11, 9), Rgb(row.bottomRight)) << row.flags;
        EXPECT_EQ(b.Canvas().Pixel(6, 5), Rgb(row.face)) << row.flags;
    }
}

TEST_F(FrameControlTest, AdjustRectGivesTheFaceAndToolsAreKept)
{
    // DFCS_ADJUSTRECT is expected to shrink r in place to the face: by two pixels per side for a
    // raised push button, so (2,2,18,18) becomes (4,4,16,16), and by one pixel for a flat one,
    // giving (3,3,17,17).
    TBitmap b(20, 20);
    b.Canvas().Pen.Color = clRed;
    b.Canvas().Brush.Color = clBlue;
    TRect r(2, 2, 18, 18);
    DrawFrameControl(b.Canvas(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(r, TRect(4, 4, 16, 16));
    TRect flat(2, 2, 18, 18);
    DrawFrameControl(b.Canvas(), flat, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT | DFCS_ADJUSTRECT);
    EXPECT_EQ(flat, TRect(3, 3, 17, 17));
    // Pen and brush colours set before both calls must come back unchanged, so a frame control
    // leaves no drawing tools changed for later canvas work.
    EXPECT_EQ(b.Canvas().Pen.Color, clRed);
    EXPECT_EQ(b.Canvas().Brush.Color, clBlue);
}

TEST_F(FrameControlTest, ArrowsPointTheirWayAndGreyWhenInactive)
{
    // Count the arrow's pixels per row (down arrow) or column (right arrow):
    // the count narrows towards the point.
    TBitmap b(17, 17);
    TRect r(0, 0, 17, 17);
    DrawFrameControl(b.Canvas(), r, DFC_SCROLL, DFCS_SCROLLDOWN);
    QList<int> widths;
    // Only the inner area from 2 to 14 on each axis is scanned, which leaves out the frame, and
    // rows without any clBtnText pixel are not added, so widths holds arrow rows only.
    for (int y = 2; y < 15; ++y) {
        int n = 0;
        for (int x = 2; x < 15; ++x)
            n += b.Canvas().Pixel(x, y) == Rgb(clBtnText);
        if (n)
            widths << n;
    }
    // Widest row first: the down arrow's point is at the bottom.
    ASSERT_EQ(widths, QList<int>({7, 5, 3, 1}));

    TBitmap g(17, 17);
    TRect gr(0, 0, 17, 17);
    DrawFrameControl(g.Canvas(), gr, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE);
    int text = 0, shadow = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            text += g.Canvas().Pixel(x, y) == Rgb(clBtnText);
            // Shadow pixels are counted only strictly inside 2..14 so the frame's shadow edge is
            // left out; 16 equals 7 + 5 + 3 + 1, the pixel count of the down arrow above, and no
            // clBtnText pixel may remain.
            shadow += g.Canvas().Pixel(x, y) == Rgb(clBtnShadow) && x > 1 && y > 1 && x < 15 && y < 15;
        }
    EXPECT_EQ(text, 0);
    EXPECT_EQ(shadow, 16);
}

TEST_F(FrameControlTest, CheckBoxMarksAndUnknownKinds)
{
    TBitmap b(13, 13);
    TRect r(0, 0, 13, 13);
    // For a checked 13×13 check box the test expects a shadow corner at (0,0), the mark in
    // clWindowText at (6,7) and the clWindow interior at (3,3).
    DrawFrameControl(b.Canvas(), r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(b.Canvas().Pixel(6, 7), Rgb(clWindowText));
    EXPECT_EQ(b.Canvas().Pixel(3, 3), Rgb(clWindow));

    TBitmap m(13, 13);
    TRect mr(0, 0, 13, 13);
    // A checked three-state box draws its mark in clBtnShadow on a clBtnFace interior.
    DrawFrameControl(m.Canvas(), mr, DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED);
    EXPECT_EQ(m.Canvas().Pixel(6, 7), Rgb(clBtnShadow));
    EXPECT_EQ(m.Canvas().Pixel(3, 3), Rgb(clBtnFace));

    TBitmap none(5, 5);
    TRect nr(0, 0, 5, 5);
    // Type 99 and scroll kind 0x7 must both return false and draw nothing, so (2,2) is still
    // expected to read clWhite afterwards.
    EXPECT_FALSE(DrawFrameControl(none.Canvas(), nr, 99, 0));
    EXPECT_FALSE(DrawFrameControl(none.Canvas(), nr, DFC_SCROLL, 0x7));
    EXPECT_EQ(none.Canvas().Pixel(2, 2), clWhite);
}

TEST_F(FrameControlTest, SheetOfEveryKindAndFlag)
{
    // The loops below use the fixed counts 9 and 8, which must stay equal to the sizes of kinds
    // and flags.
    const struct {
        unsigned type, kind;
    } kinds[] = {{DFC_SCROLL, DFCS_SCROLLUP},      {DFC_SCROLL, DFCS_SCROLLDOWN},  {DFC_SCROLL, DFCS_SCROLLLEFT},
                 {DFC_SCROLL, DFCS_SCROLLRIGHT},   {DFC_SCROLL, DFCS_SCROLLCOMBOBOX}, {DFC_BUTTON, DFCS_BUTTONPUSH},
                 {DFC_BUTTON, DFCS_BUTTONCHECK},   {DFC_BUTTON, DFCS_BUTTON3STATE}, {DFC_BUTTON, DFCS_BUTTONRADIO}};
    const unsigned flags[] = {0, DFCS_INACTIVE, DFCS_PUSHED, DFCS_CHECKED, DFCS_HOT, DFCS_FLAT, DFCS_FLAT | DFCS_HOT,
                              DFCS_FLAT | DFCS_CHECKED};
    // Cells are 24 px apart with a 4 px margin: 8 × 24 + 4 = 196 px wide for the flags and 9 × 24
    // + 4 = 220 px high for the kinds.
    TBitmap sheet(8 * 24 + 4, 9 * 24 + 4);
    for (int k = 0; k < 9; ++k)
        for (int f = 0; f < 8; ++f) {
            // Column f starts at x = 4 + 24·f, so the last column (f = 7) starts at 172 and ends
            // at 189, inside the 196 px width.
            TRect r = Bounds(4 + f * 24, 4 + k * 24, 17, 17);
            // The result is ignored here; the sheet is only saved for viewing.
            DrawFrameControl(sheet.Canvas(), r, kinds[k].type, kinds[k].kind | flags[f]);
        }
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // Scaling by 3 makes single pixels visible; only the success of the save is checked.
    EXPECT_TRUE(sheet.Image().scaled(sheet.Width() * 3, sheet.Height() * 3).save(dir + QStringLiteral("/frame-controls.png")));
}

TEST(DrawEdgeTest, SunkenOuterEdgeAndTheAdjustedRectangle)
{
    platform::TBitmap b(6, 5);
    b.Canvas().Brush.Color = platform::clWhite;
    // The white prefill lets the test check that the pixels inside the edge are left alone.
    b.Canvas().FillRect(platform::TRect(0, 0, 6, 5));
    const platform::TRect inside =
        platform::DrawEdge(b.Canvas(), platform::TRect(0, 0, 6, 5), platform::BDR_SUNKENOUTER,
                           platform::BF_RECT | platform::BF_ADJUST);
    // BF_ADJUST moves each side in by one pixel for a single outer edge: (0,0,6,5) becomes
    // (1,1,5,4).
    EXPECT_EQ(inside, platform::TRect(1, 1, 5, 4));
    const platform::TColor shadow = platform::ColorToRGB(platform::clBtnShadow);
    const platform::TColor light = platform::ColorToRGB(platform::clBtnHighlight);
    // A sunken outer edge is shadow along the top and left and highlight along the bottom row 4
    // and the right column 5, the last row and column inside.
    EXPECT_EQ(b.Canvas().Pixel(2, 0), shadow) << "top: shadow";
    EXPECT_EQ(b.Canvas().Pixel(0, 2), shadow) << "left: shadow";
    EXPECT_EQ(b.Canvas().Pixel(2, 4), light) << "bottom: light";
    EXPECT_EQ(b.Canvas().Pixel(5, 2), light) << "right: light";
    EXPECT_EQ(b.Canvas().Pixel(2, 2), platform::clWhite) << "inside untouched";
    // Without BF_ADJUST the rectangle comes back as given; flat edges are
    // shadow all round.
    const platform::TRect same = platform::DrawEdge(b.Canvas(), platform::TRect(0, 0, 6, 5),
                                                    platform::BDR_RAISEDOUTER, platform::BF_RECT | platform::BF_FLAT);
    EXPECT_EQ(same, platform::TRect(0, 0, 6, 5));
    // The second edge is drawn over the first one, so these pixels show that the flat edge
    // replaced the highlight with shadow.
    EXPECT_EQ(b.Canvas().Pixel(2, 4), shadow);
    EXPECT_EQ(b.Canvas().Pixel(5, 2), shadow);
}
