// Shape clips of the canvas (ellipse, rounded rectangle) and rectangle
// copies between bitmaps, as pictures of characters.

#include "platform/graphics/Bitmap.h"
#include "tests/support/PixelRows.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::Rows;

namespace {

// TColor holds red in the low byte and blue in the third byte, so these two are pure red and pure
// blue.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

} // namespace

TEST(CanvasClip, AnEllipseClipKeepsTheFillInsideTheEllipse)
{
    TBitmap b(10, 10);
    TCanvas &c = b.Canvas();
    // ClipRect reports the ellipse's bounding box, while drawing keeps to the elliptic shape
    // itself: row 1 keeps only its middle four pixels and the corners stay white.
    c.SetClipEllipse(TRect(1, 1, 9, 9));
    EXPECT_EQ(c.ClipRect(), TRect(1, 1, 9, 9));
    c.Brush.Color = kRed;
    c.FillRect(TRect(0, 0, 10, 10));
    const QStringList rows = Rows(b, {{kRed, 'r'}});
    EXPECT_EQ(rows[0], QStringLiteral(".........."));
    EXPECT_EQ(rows[1], QStringLiteral("...rrrr..."));
    EXPECT_EQ(rows[4], QStringLiteral(".rrrrrrrr."));
    EXPECT_EQ(rows[9], QStringLiteral(".........."));
    // Equal counts on rows 1 and 8 check that the clip is symmetric from top to bottom.
    EXPECT_EQ(rows[1].count(u'r'), rows[8].count(u'r')) << rows.join(u'\n').toStdString();
    // Clearing the clip lets the fill reach everything again.
    c.SetClipRect(TRect());
    c.FillRect(TRect(0, 0, 10, 10));
    EXPECT_EQ(Rows(b, {{kRed, 'r'}})[0], QStringLiteral("rrrrrrrrrr"));
}

TEST(CanvasClip, ARoundedClipCutsTheCornersOnly)
{
    TBitmap b(20, 12);
    TCanvas &c = b.Canvas();
    // Corner radii of 8 cut only a few pixels at each corner, so the middle row 6 stays full
    // width.
    c.SetClipRoundRect(TRect(0, 0, 20, 12), 8, 8);
    c.Brush.Color = kBlue;
    c.FillRect(TRect(0, 0, 20, 12));
    const QStringList rows = Rows(b, {{kBlue, 'b'}});
    EXPECT_EQ(rows[0].at(0), u'.') << "a corner is cut";
    EXPECT_EQ(rows[11].at(19), u'.');
    EXPECT_EQ(rows[0].at(10), u'b') << "the middle of an edge is not";
    EXPECT_EQ(rows[6], QString(20, u'b'));
}

TEST(CanvasClip, AClipSetBeforeDrawingHoldsWhenThePainterOpens)
{
    TBitmap b(6, 6);
    TCanvas &c = b.Canvas();
    // Release drops the painter, so the clip is set while no painter is open and must still apply
    // when FillRect opens a new one.
    c.Release();
    c.SetClipEllipse(TRect(0, 0, 6, 6));
    c.Brush.Color = kRed;
    c.FillRect(TRect(0, 0, 6, 6));
    EXPECT_EQ(Rows(b, {{kRed, 'r'}})[0].at(0), u'.');
}

TEST(CanvasCopy, CopyRectCopiesAnAreaBetweenBitmaps)
{
    TBitmap source(8, 8);
    source.Canvas().Brush.Color = kRed;
    source.Canvas().FillRect(TRect(2, 2, 4, 4));
    TBitmap target(8, 8);
    target.Canvas().Brush.Color = kBlue;
    target.Canvas().FillRect(TRect(0, 0, 8, 8));
    // The 4x4 source area from (1,1) maps one to one onto (4,4)-(8,8). The red source pixels
    // (2,2)-(3,3) land at (5,5)-(6,6), and the rest of the copied area is the source's white.
    target.Canvas().CopyRect(TRect(4, 4, 8, 8), source.Canvas(), TRect(1, 1, 5, 5));
    const QStringList rows = Rows(target, {{kRed, 'r'}, {kBlue, 'b'}});
    EXPECT_EQ(rows, QStringList({"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbb....", "bbbb.rr.", "bbbb.rr.",
                                 "bbbb...."}));
    // Scaled when the sizes differ, and within one bitmap.
    target.Canvas().CopyRect(TRect(0, 0, 2, 2), target.Canvas(), TRect(5, 5, 6, 6));
    // The single red pixel at (5,5) is stretched to 2x2 at the top left, so rows 0 and 1 both
    // begin with rr.
    EXPECT_EQ(Rows(target, {{kRed, 'r'}, {kBlue, 'b'}})[1], QStringLiteral("rrbbbbbb"));
    // A source without a bitmap copies nothing.
    TCanvas none;
    // A default-constructed TCanvas has no surface, so the target keeps its previous pixels.
    target.Canvas().CopyRect(TRect(0, 0, 8, 8), none, TRect(0, 0, 8, 8));
    EXPECT_EQ(Rows(target, {{kRed, 'r'}, {kBlue, 'b'}})[7], QStringLiteral("bbbb...."));
}

TEST(CanvasCopy, TheRecordingCanvasLogsTheCopy)
{
    QImage image(4, 4, QImage::Format_RGB32);
    TRecordingCanvas c(&image);
    TBitmap source(4, 4);
    c.CopyRect(TRect(0, 0, 2, 2), source.Canvas(), TRect(1, 1, 3, 3));
    // The log lists the destination rectangle, then the source, each as Left,Top,Right,Bottom.
    EXPECT_EQ(c.Log, QStringList({"CopyRect(0,0,2,2 from 1,1,3,3)"}));
}
