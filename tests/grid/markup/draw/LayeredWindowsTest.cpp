/*
 * Checks the layered-window calls on Qt widgets: CallSetLayeredWindowAttributes turns a constant
 * alpha into window opacity and a key colour into a window mask, and CallUpdateLayeredWindow moves
 * and resizes the window and shows part of a picture, read back through LayeredWindowContent. Both
 * calls report false for a null window.
 */
#include "grid/markup/draw/LayeredWindows.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace grid;

TEST(LayeredWindows, AlphaBecomesOpacityAndTheKeyColourIsCutOut)
{
    drawtest::Fusion();
    QWidget window;
    window.resize(20, 10);
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    window.setPalette(palette);
    window.show();
    // With LWA_ALPHA, alpha 128 becomes opacity 128/255 and no mask is set.
    EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, platform::clNone, 255, LWA_ALPHA));
    EXPECT_TRUE(CallSetLayeredWindowAttributes(&window, platform::clNone, 128, LWA_ALPHA));
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
    EXPECT_TRUE(window.mask().isEmpty());
    // The whole window is the key colour: nothing of it is left in its shape.
    EXPECT_TRUE(CallSetLayeredWindowAttributes(&window, 0xFF00FF, 0, LWA_COLORKEY));
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));
}

TEST(LayeredWindows, UpdateShowsThePictureAtThePlaceAndSizeWithItsAlpha)
{
    drawtest::Fusion();
    QWidget window;
    window.show();
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(0, 0, 128, 128)); // premultiplied half-transparent blue
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    // The window moves to (30,40) and shows 30x20 pixels from source column 5 on, so its first
    // five columns come from the red part.
    const platform::TPoint at(30, 40);
    const platform::TSize size(30, 20);
    const platform::TPoint from(5, 0);
    TBlendFunction blend;
    // SourceConstantAlpha becomes the window's opacity, 200/255.
    blend.SourceConstantAlpha = 200;
    ASSERT_TRUE(CallUpdateLayeredWindow(&window, nullptr, &at, &size, &picture, &from, platform::clNone, &blend, ULW_ALPHA));
    EXPECT_EQ(window.pos(), QPoint(30, 40));
    EXPECT_EQ(window.size(), QSize(30, 20));
    EXPECT_NEAR(window.windowOpacity(), 200 / 255.0, 0.01);
    const QImage shown = LayeredWindowContent(&window);
    ASSERT_EQ(shown.size(), QSize(30, 20));
    EXPECT_EQ(shown.pixel(0, 0), qRgba(255, 0, 0, 255)); // source column 5
    EXPECT_EQ(shown.pixel(5, 0), qRgba(0, 0, 128, 128)); // source column 10
    const QImage grabbed = window.grab().toImage();
    EXPECT_EQ(QColor(grabbed.pixel(2, 2)), QColor(255, 0, 0));

    // Without a picture only place and size change.
    const platform::TPoint back(0, 0);
    EXPECT_TRUE(CallUpdateLayeredWindow(&window, nullptr, &back, nullptr, nullptr, nullptr, platform::clNone, nullptr, 0));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(LayeredWindowContent(&window).size(), QSize(30, 20));
    // The key colour is cut out of the shown picture.
    picture.fill(qRgba(0, 255, 0, 255));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgba(255, 0, 255, 255));
    ASSERT_TRUE(CallUpdateLayeredWindow(&window, nullptr, nullptr, &size, &picture, nullptr, 0xFF00FF, nullptr,
                                        ULW_COLORKEY | ULW_OPAQUE));
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(window.mask().contains(QPoint(25, 5)));
    EXPECT_FALSE(CallUpdateLayeredWindow(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, platform::clNone, nullptr, 0));
}
