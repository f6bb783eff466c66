// Gradients drawn as stripes against the band-by-band drawing they stand
// for (a Rectangle per band, pen and brush in the band's colour): the grid's
// banded gradient and the drop-down gradient, both directions, step counts
// from none to more than the pixels, plain, swapped, empty and large
// rectangles, missing and system colours, on the canvas's own painter and
// on a paint event's painter (shifted, clipped, antialiased, half opaque,
// scaled, on an image shared with a copy, at two device pixels a pixel),
// pixel for pixel, and with the same tools left on the canvas.

#include "grid/dropdown/DropDownDraw.h"
#include "grid/markup/draw/Gradients.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

using namespace grid;
using platform::TCanvas;

namespace {

struct TMode {
    const char *name;
    std::function<std::unique_ptr<QPainter>(QImage &)> painter; // null: the canvas's own
};

std::unique_ptr<QPainter> Own(QImage &) { return nullptr; }

std::unique_ptr<QPainter> With(QImage &image, const std::function<void(QPainter &)> &setUp)
{
    auto p = std::make_unique<QPainter>(&image);
    setUp(*p);
    return p;
}

const TMode kModes[] = {
    {"own painter", Own},
    {"paint event", [](QImage &i) { return With(i, [](QPainter &) {}); }},
    {"shifted", [](QImage &i) { return With(i, [](QPainter &p) { p.translate(3, -2); }); }},
    {"clipped", [](QImage &i) { return With(i, [](QPainter &p) { p.setClipRect(QRect(5, 4, 20, 17)); }); }},
    {"antialiased", [](QImage &i) { return With(i, [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }); }},
    {"half opaque", [](QImage &i) { return With(i, [](QPainter &p) { p.setOpacity(0.5); }); }},
    {"scaled", [](QImage &i) { return With(i, [](QPainter &p) { p.scale(1.5, 2); }); }},
    {"ARGB surface", Own},
    // Written where the painter writes: into the pixels the image shares
    // with a copy taken while painting, not into a copy of its own.
    {"image shared while painting",
     [](QImage &i) {
         auto p = With(i, [](QPainter &) {});
         static QImage copy;
         copy = i;
         return p;
     }},
    // Two device pixels a pixel: fills cover blocks.
    {"two device pixels a pixel",
     [](QImage &i) {
         i.setDevicePixelRatio(2);
         return With(i, [](QPainter &) {});
     }},
};

struct TTools {
    platform::TPen pen;
    platform::TBrush brush;
    bool operator==(const TTools &o) const
    {
        return pen.Color == o.pen.Color && pen.Width == o.pen.Width && pen.Style == o.pen.Style &&
               brush.Color == o.brush.Color && brush.Style == o.brush.Style;
    }
};

// Draws on a fresh image through Draw(canvas); answers the image and the
// tools left on the canvas.
QImage Paint(const TMode &mode, QSize size, const std::function<void(TCanvas &)> &draw, TTools &tools)
{
    const bool argb = std::string(mode.name) == "ARGB surface";
    QImage image(size, argb ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        std::unique_ptr<QPainter> painter = mode.painter(image);
        TCanvas canvas(painter ? nullptr : &image);
        if (painter)
            canvas.BeginPaint(painter.get());
        canvas.Pen = platform::TPen{0x123456, 3, platform::psClear};
        canvas.Brush = platform::TBrush{0x654321, platform::bsClear};
        draw(canvas);
        tools = TTools{canvas.Pen, canvas.Brush};
        canvas.EndPaint();
    }
    return image;
}

// The drawing the stripes stand for: each band as a Rectangle.
void GradientBandByBand(TCanvas &c, TColor from, TColor to, bool horizontal, const TRect &rect, int steps)
{
    const TGradientPlan plan(from, to, horizontal, rect, steps);
    for (int k = 0; k < plan.Count(); ++k) {
        SetSolidTools(c, plan.Band(k).Color, plan.Band(k).Color);
        c.Rectangle(plan.Band(k).Rect);
    }
}

void DropDownBandByBand(TCanvas &c, TColor from, TColor to, int steps, const TRect &rect, bool horizontal)
{
    const TDropDownGradientPlan plan(from, to, static_cast<quint16>(steps), rect, horizontal);
    for (int i = 0; i < plan.Count(); ++i) {
        SetSolidTools(c, plan.BandColor(i), plan.BandColor(i));
        c.Rectangle(plan.BandRect(i));
    }
}

struct TColours {
    TColor from, to;
};

} // namespace

TEST(GradientStripes, TheSamePixelsAndToolsAsBandByBand)
{
    testsupport::App();
    const TRect rects[] = {
        TRect(2, 3, 40, 23), TRect(0, 0, 48, 40), TRect(40, 23, 2, 3), TRect(2, 23, 40, 3), TRect(40, 3, 2, 23),
        TRect(5, 7, 5, 30),  TRect(5, 7, 30, 7),  TRect(-10, -6, 70, 50), TRect(9, 9, 10, 10), TRect(4, 30, 44, 31),
    };
    const TColours colours[] = {{0x0000FF, 0xFF0000},
                                {0xFCF2E8, 0xE0B683},
                                {platform::clNone, 0x00C000},
                                {0x00C000, platform::clNone},
                                {platform::clNone, platform::clNone},
                                {platform::clBtnFace, platform::clHighlight},
                                {0x808080, 0x808080}};
    const int steps[] = {0, 1, 2, 16, 80, 128, 1000};
    int differing = 0;
    for (const TMode &mode : kModes)
        for (const TRect &rect : rects)
            for (const TColours &c : colours)
                for (int n : steps)
                    for (bool horizontal : {false, true}) {
                        const auto where = [&] {
                            return std::string(mode.name) + ", rect " + std::to_string(rect.Left) + "," +
                                   std::to_string(rect.Top) + "," + std::to_string(rect.Right) + "," +
                                   std::to_string(rect.Bottom) + ", steps " + std::to_string(n) +
                                   (horizontal ? ", horizontal" : ", vertical");
                        };
                        TTools a, b;
                        const QImage stripes = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                            DrawGradient(cv, c.from, c.to, horizontal, rect, n);
                        }, a);
                        const QImage bands = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                            GradientBandByBand(cv, c.from, c.to, horizontal, rect, n);
                        }, b);
                        ASSERT_TRUE(stripes == bands) << "gradient, " << where();
                        ASSERT_TRUE(a == b) << "gradient tools, " << where();

                        const QImage dropStripes = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                            DrawDropDownGradient(cv, c.from, c.to, static_cast<quint16>(n), rect, horizontal);
                        }, a);
                        const QImage dropBands = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                            DropDownBandByBand(cv, c.from, c.to, n, rect, horizontal);
                        }, b);
                        ASSERT_TRUE(dropStripes == dropBands) << "drop-down gradient, " << where();
                        ASSERT_TRUE(a == b) << "drop-down gradient tools, " << where();
                        QImage white(48, 40, stripes.format());
                        white.fill(Qt::white);
                        differing += stripes != white;
                    }
    EXPECT_GT(differing, 0); // the table draws gradients, not only empty pictures
}

// The drop-down gradient finds the band each pixel ends with from the
// pixel: every extent up to 70 pixels against step counts around it, with
// bands that meet on half pixels (extent - 1 an odd multiple of half the
// steps) and far more bands than pixels, lands on the same pixels.
TEST(GradientStripes, DropDownBandsFoundFromThePixelMatchEveryBandEdge)
{
    testsupport::App();
    const int steps[] = {1, 2, 3, 4, 5, 7, 19, 38, 64, 127, 128, 129, 255, 256, 1000};
    for (int extent = 1; extent <= 70; ++extent)
        for (int n : steps)
            for (bool horizontal : {false, true}) {
                const TRect rect = horizontal ? TRect(3, 2, 3 + extent, 9) : TRect(2, 3, 9, 3 + extent);
                const TColor to = 0x103070 + 0x010305 * static_cast<TColor>(extent % 16);
                TTools a, b;
                const QImage stripes = Paint(kModes[0], QSize(80, 80), [&](TCanvas &cv) {
                    DrawDropDownGradient(cv, 0xFCF2E8, to, static_cast<quint16>(n), rect, horizontal);
                }, a);
                const QImage bands = Paint(kModes[0], QSize(80, 80), [&](TCanvas &cv) {
                    DropDownBandByBand(cv, 0xFCF2E8, to, n, rect, horizontal);
                }, b);
                ASSERT_TRUE(stripes == bands) << "extent " << extent << ", steps " << n
                                              << (horizontal ? ", horizontal" : ", vertical");
                ASSERT_TRUE(a == b) << "extent " << extent << ", steps " << n;
            }
}

TEST(GradientStripes, LargeAreasAndRepeatedGradientsToo)
{
    testsupport::App();
    // Past the size drawn through one picture, and the same gradient twice
    // in a row (the second reuses the first one's picture), then another.
    for (const TMode &mode : {kModes[0], kModes[2], kModes[7]}) {
        TTools a, b;
        const auto stripes = Paint(mode, QSize(420, 320), [](TCanvas &cv) {
            DrawGradient(cv, 0x0000FF, 0xFF0000, false, TRect(3, 2, 403, 302), 128);
            DrawGradient(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 10, 74, 30), 128);
            DrawGradient(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 40, 74, 60), 128);
            DrawGradient(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 70, 74, 91), 128);
            DrawDropDownGradient(cv, 0x00FFFF, 0x800000, 128, TRect(100, 100, 300, 140), false);
        }, a);
        const auto bands = Paint(mode, QSize(420, 320), [](TCanvas &cv) {
            GradientBandByBand(cv, 0x0000FF, 0xFF0000, false, TRect(3, 2, 403, 302), 128);
            GradientBandByBand(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 10, 74, 30), 128);
            GradientBandByBand(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 40, 74, 60), 128);
            GradientBandByBand(cv, 0x00FF00, 0xFF00FF, true, TRect(10, 70, 74, 91), 128);
            DropDownBandByBand(cv, 0x00FFFF, 0x800000, 128, TRect(100, 100, 300, 140), false);
        }, b);
        EXPECT_TRUE(stripes == bands) << mode.name;
        EXPECT_TRUE(a == b) << mode.name;
    }
}

TEST(GradientStripes, KeptStripesMoveWithTheRectangleAndGiveWayToOthers)
{
    testsupport::App();
    // The same gradients again and again at other places, some past the
    // picture's edges, and between them more other gradients than are
    // kept, so kept stripes are used, moved and dropped.
    const TRect places[] = {TRect(2, 3, 34, 23),   TRect(-7, 11, 25, 31), TRect(20, -5, 52, 15),
                            TRect(30, 30, 62, 50), TRect(2, 3, 34, 23),   TRect(40, 23, 8, 3)};
    for (const TMode &mode : {kModes[0], kModes[2], kModes[7]}) {
        TTools a, b;
        const auto draw = [&](TCanvas &cv, bool stripes) {
            for (int round = 0; round < 3; ++round)
                for (const TRect &r : places) {
                    for (int other = 0; other < 10; ++other) {
                        const TRect o(other * 4, 0, other * 4 + 3, 10 + other);
                        if (stripes)
                            DrawGradient(cv, 0x101010 * other, 0xF0F0F0, other % 2 == 0, o, 16 + other);
                        else
                            GradientBandByBand(cv, 0x101010 * other, 0xF0F0F0, other % 2 == 0, o, 16 + other);
                    }
                    if (stripes) {
                        DrawGradient(cv, 0x0000FF, 0xFF0000, round == 1, r, 128);
                        DrawDropDownGradient(cv, 0x00FFFF, 0x800000, 128, r, round == 2);
                    } else {
                        GradientBandByBand(cv, 0x0000FF, 0xFF0000, round == 1, r, 128);
                        DropDownBandByBand(cv, 0x00FFFF, 0x800000, 128, r, round == 2);
                    }
                }
        };
        const auto stripes = Paint(mode, QSize(48, 40), [&](TCanvas &cv) { draw(cv, true); }, a);
        const auto bands = Paint(mode, QSize(48, 40), [&](TCanvas &cv) { draw(cv, false); }, b);
        EXPECT_TRUE(stripes == bands) << mode.name;
        EXPECT_TRUE(a == b) << mode.name;
    }
}

TEST(GradientStripes, StyledSelectionInOneBlockAsInShapes)
{
    testsupport::App();
    const TRect rects[] = {TRect(2, 3, 44, 23), TRect(5, 5, 15, 13), TRect(5, 5, 10, 10), TRect(5, 5, 8, 8),
                           TRect(5, 5, 6, 6),   TRect(2, 30, 44, 33), TRect(2, 2, 2, 20), TRect(0, 0, 48, 40),
                           TRect(30, 20, 10, 5)};
    struct TLook {
        TColor color, colorTo, mirrorTo, mirror, edge, border, bottom, top;
    };
    const TLook looks[] = {
        {0xFDF1E3, 0xF9D2B2, 0xFBDBBF, 0xF7E1C6, 0xE8C9A4, 0xE0B683, 0xFDF4EB, 0xFEF9F3},
        {0xFDF1E3, 0xF9D2B2, platform::clNone, platform::clNone, 0xE8C9A4, 0xE0B683, 0xFDF4EB, 0xFEF9F3},
        {0xFDF1E3, platform::clNone, platform::clNone, platform::clNone, 0xE8C9A4, 0xE0B683, 0xFDF4EB, 0xFEF9F3},
        {platform::clHighlight, platform::clBtnFace, platform::clWindow, platform::clBtnShadow, platform::clNone,
         platform::clBtnText, platform::clNone, platform::clGrayText},
        {platform::clNone, platform::clNone, platform::clNone, platform::clNone, platform::clNone, platform::clNone,
         platform::clNone, platform::clNone},
    };
    for (const TMode &mode : kModes)
        for (const TRect &rect : rects)
            for (const TLook &l : looks)
                for (int piece = 0; piece < 4; ++piece) {
                    TTools a, b;
                    const QImage block = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                        DrawStyledSelection(cv, l.color, l.colorTo, piece, rect, platform::clWhite, l.edge, l.border,
                                            l.bottom, l.top, l.mirrorTo, l.mirror);
                    }, a);
                    const QImage shapes = Paint(mode, QSize(48, 40), [&](TCanvas &cv) {
                        DrawStyledSelectionShapes(cv, l.color, l.colorTo, piece, rect, platform::clWhite, l.edge,
                                                  l.border, l.bottom, l.top, l.mirrorTo, l.mirror);
                    }, b);
                    const std::string where = std::string(mode.name) + ", piece " + std::to_string(piece) +
                                              ", rect " + std::to_string(rect.Left) + "," + std::to_string(rect.Top) +
                                              "," + std::to_string(rect.Right) + "," + std::to_string(rect.Bottom) +
                                              ", colour " + std::to_string(l.color);
                    ASSERT_TRUE(block == shapes) << where;
                    ASSERT_TRUE(a == b) << "tools, " << where;
                }
}
