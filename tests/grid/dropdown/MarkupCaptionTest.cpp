/*
 * Checks DrawMarkupCaption in its two modes: with the drawing flag false it only fills in the
 * size, and with it true it also draws each text run, which the test canvas logs with its
 * position. An empty caption gives a zero size and draws nothing.
 */
#include "grid/dropdown/DropDownDraw.h"

#include "tests/support/TestApp.h"
#include "../markup/draw/MarkupTestCanvas.h"

#include <gtest/gtest.h>

using namespace grid;

TEST(DropDownMarkupCaption, MeasuresOrDrawsWithTheItemImages)
{
    testsupport::App();
    testsupport::TMarkupTestCanvas canvas;
    canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 9, 0, platform::clBlack);
    platform::TCustomImageList images(16, 16);
    images.Add(QImage(16, 16, QImage::Format_ARGB32));
    TPoint size(5, 5);

    DrawMarkupCaption(canvas, QString(), TRect(0, 0, 1000, 500), &images, true, nullptr, size);
    EXPECT_EQ(size, TPoint(0, 0));
    EXPECT_TRUE(canvas.Log.isEmpty());

    DrawMarkupCaption(canvas, QStringLiteral("ab<B>cd</B><IMG SRC=\"idx:0\">"), TRect(0, 0, 1000, 500), &images,
                      false, nullptr, size);
    // The size is 24 for "abcd" (see the third call) plus 16 for the list image, and the image's
    // 16 sets the height.
    EXPECT_EQ(size, TPoint(40, 16));
    EXPECT_TRUE(canvas.Log.isEmpty());

    DrawMarkupCaption(canvas, QStringLiteral("ab<B>cd</B>"), TRect(10, 20, 100, 40), &images, true, nullptr, size);
    EXPECT_EQ(size, TPoint(24, 10));
    // The first run starts one pixel inside the rectangle's left edge. The bold run starts where
    // the first ends: 11 + 12 = 23.
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"ab\" 11,20,100,30 $00000000)",
                                           "Text(\"cd\" 23,20,100,30 B $00000000)"}));
}
