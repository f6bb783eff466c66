/*
 * Tests the button-face drawing functions. FxFaceColor, FxGlyphImage and FxContentLayout compute
 * the face colour, the glyph image index and the placement of text and glyph from a TFxFaceState.
 * DrawFxButton paints that state onto a canvas, and PaintFxButton also takes the focus flag. The
 * checks either read pixels back from a real TBitmap or match the text log of a TRecordingCanvas,
 * whose line formats such as "FillRect(2,2,98,3) brush=$00F8F8F8" are compared literally.
 */
#include "controls/button/FxButtons.h"

#include "FxButtonTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FxFaceTest : public ::testing::Test {
protected:
    // Each test calls testsupport::App() first, before any font, canvas or bitmap is created.
    void SetUp() override { testsupport::App(); }

    // Builds the common face: 100 × 23, normal style, an 8-point DejaVu Sans black font and the
    // caption "Caption". The widths in the layout tests are measured with this font.
    static TFxFaceState State(TFxButtonStyle style = bsNormal, int w = 100, int h = 23)
    {
        TFxFaceState s;
        s.Width = w;
        s.Height = h;
        s.Style = style;
        s.Font = TFont(QStringLiteral("DejaVu Sans"), 8, 0, clBlack);
        s.Caption = QStringLiteral("Caption");
        return s;
    }

    // The face painted on a bitmap of its size.
    static std::unique_ptr<TBitmap> Paint(const TFxFaceState &s)
    {
        // The bitmap has the face's exact size, so pixel coordinates on it match the face
        // coordinates.
        auto bitmap = std::make_unique<TBitmap>(s.Width, s.Height);
        DrawFxButton(bitmap->Canvas(), s);
        return bitmap;
    }

    // A strip of `count` 4 x 4 images on magenta, each with a 2 x 2 dot
    // in its own colour at (1, 1).
    static TBitmap &Strip(TBitmap &strip, int count)
    {
        static const TColor colors[] = {clRed, clGreen, clBlue, clYellow};
        strip.SetSize(4 * count, 4);
        strip.Canvas().Brush.Color = FxMagenta;
        strip.Canvas().FillRect(TRect(0, 0, 4 * count, 4));
        for (int i = 0; i < count; ++i) {
            strip.Canvas().Brush.Color = colors[i];
            strip.Canvas().FillRect(TRect(4 * i + 1, 1, 4 * i + 3, 3));
        }
        return strip;
    }
};

// Counts the log lines that begin with prefix.
int Count(const QStringList &log, const QString &prefix)
{
    int n = 0;
    for (const QString &line : log)
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

// Returns the first log line that begins with prefix, or an empty string when there is none, so a
// later contains() check on it is false.
QString Find(const QStringList &log, const QString &prefix)
{
    for (const QString &line : log)
        if (line.startsWith(prefix))
            return line;
    return QString();
}

} // namespace

// The face colour moves from Color towards HotTrackColor by step/8 on each channel. With 0 to 255,
// step 4 gives 127 (0x7F) and step 1 gives 31 (0x1F), the fractions dropped. A disabled face keeps
// Color at step 8, and a pressed one takes ColorWhenDown whatever the step.
TEST_F(FxFaceTest, FaceColourMixesTheHotTrackColourInEighths)
{
    TFxFaceState s = State();
    s.Color = 0x000000;
    s.HotTrackColor = 0xFFFFFF;
    struct Row {
        int step;
        bool pressed, enabled;
        TColor expected;
    };
    const Row rows[] = {
        {0, false, true, 0x000000}, {4, false, true, 0x7F7F7F}, {8, false, true, 0xFFFFFF},
        {1, false, true, 0x1F1F1F}, {8, false, false, 0x000000}, {8, true, true, 0x0080FF},
    };
    for (const Row &row : rows) {
        s.HotTrackStep = row.step;
        s.Pressed = row.pressed;
        s.Enabled = row.enabled;
        s.ColorWhenDown = 0x0080FF;
        EXPECT_EQ(FxFaceColor(s), row.expected) << row.step << row.pressed << row.enabled;
    }
    // System colours are resolved; clNone as hot-track colour mixes nothing.
    s = State();
    s.HotTrackStep = 8;
    EXPECT_EQ(FxFaceColor(s), ColorToRGB(clBtnFace));
}

TEST_F(FxFaceTest, GlyphImageChoice)
{
    struct Row {
        int numGlyphs;
        bool enabled, pressed, hot;
        int image;
    };
    // With four images: 1 normal, 2 disabled, 3 pressed, 4 hot, and pressed wins over hot. With
    // three images hot falls back to 1; with two, pressed and hot gives 1. With one image,
    // disabled still returns 2.
    const Row rows[] = {
        {4, true, false, false, 1}, {4, false, false, false, 2}, {4, true, true, false, 3},
        {4, true, false, true, 4},  {4, true, true, true, 3},    {3, true, false, true, 1},
        {3, true, true, false, 3},  {2, true, true, true, 1},    {1, false, false, false, 2},
    };
    for (const Row &row : rows) {
        TFxFaceState s = State();
        s.NumGlyphs = row.numGlyphs;
        s.Enabled = row.enabled;
        s.Pressed = row.pressed;
        s.Hot = row.hot;
        EXPECT_EQ(FxGlyphImage(s), row.image) << row.numGlyphs << row.enabled << row.pressed << row.hot;
    }
}

// Paints real strips whose images differ only by their dot colour, so the pixel read back shows
// which image was drawn.
TEST_F(FxFaceTest, GlyphDrawnIsTheChosenImageOfASyntheticStrip)
{
    struct Row {
        const char *name;
        int images;
        bool enabled, pressed, hot;
        TColor dot;
    };
    const Row rows[] = {
        {"normal", 4, true, false, false, clRed},
        {"disabled", 4, false, false, false, clGreen},
        {"pressed", 4, true, true, false, clBlue},
        {"hot", 4, true, false, true, clYellow},
        {"disabled, one image", 1, false, false, false, clRed},
    };
    // The "disabled, one image" row expects red, image 1, although FxGlyphImage returns 2 for one
    // disabled image, so drawing has to fall back.
    for (const Row &row : rows) {
        TBitmap strip;
        TFxFaceState s = State(bsEncarta); // no pressed shift
        s.Caption.clear();
        s.Glyph = &Strip(strip, row.images);
        s.NumGlyphs = row.images;
        s.Enabled = row.enabled;
        s.Pressed = row.pressed;
        s.Hot = row.hot;
        auto face = Paint(s);
        TCanvas canvas;
        const TFxContentLayout l = FxContentLayout(face->Canvas(), s);
        // One glyph's width is the strip width over NumGlyphs: 16 / 4 or 4 / 1, both 4.
        EXPECT_EQ(l.GlyphWidth, 4) << row.name;
        // GlyphPos is the image's top-left, so +1, +1 lands on the dot's top-left pixel.
        EXPECT_EQ(face->Canvas().Pixel(l.GlyphPos.X + 1, l.GlyphPos.Y + 1), row.dot) << row.name;
        // The magenta around the dot is transparent: the face shows.
        EXPECT_EQ(face->Canvas().Pixel(l.GlyphPos.X, l.GlyphPos.Y), FxFaceColor(s)) << row.name;
    }
}

// A 60-wide button leaves MaxWidth 52, 4 pixels of margin on each side. The caption is cut to the
// longest prefix that fits in 52 pixels, with no ellipsis: one more character would overflow.
TEST_F(FxFaceTest, CaptionIsCutAtItsEndUnlessWordWrapped)
{
    TBitmap b(10, 10);
    TCanvas &c = b.Canvas();
    TFxFaceState s = State(bsNormal, 60, 23);
    s.Caption = QStringLiteral("A rather long caption");
    c.Font = s.Font;
    const TFxContentLayout cut = FxContentLayout(c, s);
    EXPECT_EQ(cut.MaxWidth, 52);
    EXPECT_TRUE(s.Caption.startsWith(cut.Text));
    EXPECT_LT(cut.Text.size(), s.Caption.size());
    EXPECT_LE(c.TextWidth(cut.Text), 52);
    EXPECT_GT(c.TextWidth(s.Caption.left(cut.Text.size() + 1)), 52);
    EXPECT_FALSE(cut.Text.endsWith(QStringLiteral("...")));

    s.WordWrap = true;
    // With word wrap the whole caption is kept and wraps onto more lines, so the text grows
    // taller.
    const TFxContentLayout wrapped = FxContentLayout(c, s);
    EXPECT_EQ(wrapped.Text, s.Caption);
    EXPECT_GT(wrapped.TextHeight, cut.TextHeight);

    // A glyph takes its width and 4 more from the room.
    TBitmap glyph(36, 18);
    s.WordWrap = false;
    s.Glyph = &glyph;
    s.NumGlyphs = 2;
    // The 36-wide glyph holds 2 images of 18, so the room is 60 minus 8 of margins, 18 for the
    // glyph and a gap of 4, which is 30.
    EXPECT_EQ(FxContentLayout(c, s).MaxWidth, 60 - 8 - 18 - 4);
    // Never below zero; a button too narrow shows no text.
    s.Width = 20;
    const TFxContentLayout none = FxContentLayout(c, s);
    EXPECT_EQ(none.MaxWidth, 0);
    EXPECT_EQ(none.Text, QString());
}

TEST_F(FxFaceTest, LayoutPlacesTextAndGlyph)
{
    TBitmap b(10, 10);
    TCanvas &c = b.Canvas();
    TBitmap glyph(36, 18);
    TFxFaceState s = State(bsNormal, 100, 30);
    s.Glyph = &glyph;
    s.NumGlyphs = 2;
    c.Font = s.Font;
    TRect measure(0, 0, 100, 0);
    // th and tw are the caption's height and width when measured in a 100-wide rectangle, which
    // the expected rectangles below are built from.
    const int th = c.DrawText(s.Caption, measure, DT_CALCRECT | DT_WORDBREAK);
    const int tw = measure.Width();

    struct Row {
        TFxButtonLayout layout;
        TAlignment alignment;
        bool pressed;
        TRect text;
        TPoint glyphAt;
    };
    // maxW is 100 minus the margins of 4 on each side minus the 18-wide glyph and its gap of 4, so
    // 70. mid centres the text vertically in the 30-pixel height.
    const int maxW = 100 - 8 - 22;
    const int mid = (30 - th) / 2;
    // Glyph left puts the text at 4 + 18 + 4 = 26 and the glyph at y (30 - 18) / 2 = 6. Centred,
    // the glyph x is 41, that is (100 - 18) / 2, minus half of tw + 4. Pressed shifts both by (1,
    // 1). Glyph right with right-justify puts the glyph at 100 - 4 - 18 = 78. For top and bottom
    // layouts the block of text and glyph plus 22 is centred vertically.
    const Row rows[] = {
        {blGlyphLeft, taLeftJustify, false, TRect(26, mid, 26 + maxW, mid + th), TPoint(4, 6)},
        {blGlyphLeft, taCenter, false, TRect(26, mid, 26 + maxW, mid + th), TPoint(41 - (tw + 4) / 2, 6)},
        {blGlyphLeft, taRightJustify, false, TRect(26, mid, 26 + maxW, mid + th), TPoint(100 - 4 - 18 - tw - 4, 6)},
        {blGlyphLeft, taLeftJustify, true, TRect(27, mid + 1, 27 + maxW, mid + 1 + th), TPoint(5, 7)},
        {blGlyphRight, taLeftJustify, false, TRect(4, mid, 4 + maxW, mid + th), TPoint(4 + tw + 4, 6)},
        {blGlyphRight, taRightJustify, false, TRect(4, mid, 4 + maxW, mid + th), TPoint(78, 6)},
        {blGlyphTop, taCenter, false, TRect(4, (30 - th - 22) / 2 + 18, 96, (30 - th - 22) / 2 + 18 + th),
         TPoint(41, (30 - th - 22) / 2)},
        {blGlyphBottom, taLeftJustify, false, TRect(4, (30 - th - 22) / 2, 96, (30 - th - 22) / 2 + th),
         TPoint(4, (30 - th - 22) / 2 + th)},
    };
    for (const Row &row : rows) {
        s.Layout = row.layout;
        s.Alignment = row.alignment;
        s.Pressed = row.pressed;
        const TFxContentLayout l = FxContentLayout(c, s);
        EXPECT_EQ(l.TextRect, row.text) << int(row.layout) << int(row.alignment) << row.pressed;
        EXPECT_EQ(l.GlyphPos, row.glyphAt) << int(row.layout) << int(row.alignment) << row.pressed;
    }
}

// The Encarta style shows a press with bold text and no offset; the normal style shifts the text
// by (1, 1) and keeps the font regular.
TEST_F(FxFaceTest, EncartaPressedIsBoldWithoutShiftNormalPressedShifts)
{
    TRecordingCanvas up;
    TFxFaceState s = State(bsEncarta);
    DrawFxButton(up, s);
    TRecordingCanvas down;
    s.Pressed = true;
    DrawFxButton(down, s);
    const QString textUp = Find(up.Log, "DrawText");
    const QString textDown = Find(down.Log, "DrawText");
    EXPECT_FALSE(textUp.contains("bold")) << textUp.toStdString();
    EXPECT_TRUE(textDown.contains("bold")) << textDown.toStdString();

    TFxFaceState n = State(bsNormal);
    TBitmap b(10, 10);
    b.Canvas().Font = n.Font;
    const TFxContentLayout normalUp = FxContentLayout(b.Canvas(), n);
    n.Pressed = true;
    const TFxContentLayout normalDown = FxContentLayout(b.Canvas(), n);
    EXPECT_EQ(normalDown.TextRect, normalUp.TextRect.Offset(1, 1));
    TRecordingCanvas normal;
    DrawFxButton(normal, n);
    EXPECT_FALSE(Find(normal.Log, "DrawText").contains("bold"));
}

// On a 20 × 10 face the one-pixel edges use LightColor on the top and left and ShadowColor on the
// bottom and right; pressing swaps them. The expected corner pixels show the right edge covering
// the top-right corner and the left edge covering the bottom-left one. Pixels (1, 1) and (18, 8)
// show only the face.
TEST_F(FxFaceTest, EdgesOfTheNormalStyleFollowLightAndShadow)
{
    TFxFaceState s = State(bsNormal, 20, 10);
    s.Color = clSilver;
    s.LightColor = clWhite;
    s.ShadowColor = clBlack;
    s.Caption.clear();
    struct Row {
        bool pressed;
        TColor topLeft, topRight, bottomLeft, bottomRight;
    };
    const Row rows[] = {
        {false, clWhite, clBlack, clWhite, clBlack},
        {true, clBlack, clWhite, clBlack, clWhite},
    };
    for (const Row &row : rows) {
        s.Pressed = row.pressed;
        auto face = Paint(s);
        TCanvas &c = face->Canvas();
        EXPECT_EQ(c.Pixel(0, 0), row.topLeft) << row.pressed;
        EXPECT_EQ(c.Pixel(19, 0), row.topRight) << row.pressed;
        EXPECT_EQ(c.Pixel(0, 9), row.bottomLeft) << row.pressed;
        EXPECT_EQ(c.Pixel(19, 9), row.bottomRight) << row.pressed;
        EXPECT_EQ(c.Pixel(10, 0), row.topLeft) << row.pressed;
        EXPECT_EQ(c.Pixel(10, 9), row.bottomRight) << row.pressed;
        EXPECT_EQ(c.Pixel(1, 1), clSilver) << row.pressed;
        EXPECT_EQ(c.Pixel(18, 8), clSilver) << row.pressed;
    }
}

// The edges are drawn as four LineTo calls. A flat button shows them only when hot or pressed, and
// never when disabled; a button that is not flat shows them even when disabled.
TEST_F(FxFaceTest, FlatButtonShowsEdgesOnlyWhenHotOrPressed)
{
    struct Row {
        bool enabled, hot, pressed, flat;
        bool edges;
    };
    const Row rows[] = {
        {true, false, false, true, false}, {true, true, false, true, true},   {true, false, true, true, true},
        {true, false, false, false, true}, {false, false, false, true, false}, {false, false, false, false, true},
    };
    for (const Row &row : rows) {
        TRecordingCanvas c;
        TFxFaceState s = State(bsNormal);
        s.Enabled = row.enabled;
        s.Hot = row.hot;
        s.Pressed = row.pressed;
        s.Flat = row.flat;
        DrawFxButton(c, s);
        EXPECT_EQ(Count(c.Log, "LineTo"), row.edges ? 4 : 0)
            << row.enabled << row.hot << row.pressed << row.flat;
    }
}

// Disabled text is drawn in $00808080 in every style except bsShape.
TEST_F(FxFaceTest, DisabledTextIsGreyExceptForTheShapeStyle)
{
    for (TFxButtonStyle style : {bsNormal, bsEncarta, bsModern, bsOld, bsQuicken, bsShape}) {
        TRecordingCanvas c;
        TFxFaceState s = State(style);
        s.Enabled = false;
        DrawFxButton(c, s);
        const QString text = Find(c.Log, "DrawText");
        EXPECT_EQ(text.contains("font=$00808080"), style != bsShape) << int(style) << text.toStdString();
    }
}

// On a 100 × 40 face the gradient is 64 FillRect bands inset 2 pixels, x 2 to 98. They start at
// LightColor at the top, reach the face colour at bands 31 and 32 around y 10, and end at
// LightColor at y 39. Some bands have zero height, such as (2,10,98,10).
TEST_F(FxFaceTest, ModernGradientRunsFromLightToFaceAndBack)
{
    TRecordingCanvas c;
    TFxFaceState s = State(bsModern, 100, 40);
    s.Color = 0x000000;
    s.LightColor = 0xF8F8F8;
    DrawFxButton(c, s);
    QStringList fills;
    for (const QString &line : c.Log)
        if (line.startsWith("FillRect"))
            fills << line;
    ASSERT_EQ(fills.size(), 64);
    EXPECT_EQ(fills.first(), "FillRect(2,2,98,3) brush=$00F8F8F8");
    EXPECT_EQ(fills[31], "FillRect(2,10,98,10) brush=$00000000");
    EXPECT_EQ(fills[32], "FillRect(2,10,98,11) brush=$00000000");
    EXPECT_EQ(fills.last(), "FillRect(2,39,98,39) brush=$00F8F8F8");
    // Edges: the inner frame in the face colour, the rounded outline.
    EXPECT_TRUE(c.Log.contains("Rectangle(1,1,99,39) pen=$00000000 brush=clear"));
    EXPECT_TRUE(c.Log.contains("RoundRect(0,0,100,40,6,6) pen=$00808080 brush=clear"));
}

// The 5 × 3 arrow is drawn transparent at (89, 10) on a 100 × 23 face.
TEST_F(FxFaceTest, PopupMenuArrowIsDrawnAtTheRight)
{
    TRecordingCanvas c;
    TFxFaceState s = State(bsNormal, 100, 23);
    s.HasPopupMenu = true;
    DrawFxButton(c, s);
    EXPECT_TRUE(c.Log.contains("Draw(89,10,5x3 transparent)")) << c.Log.join('\n').toStdString();
}

// The shape style centres the 18 × 18 image at ((100 - 18) / 2, (40 - 18) / 2) = (41, 11). The
// glyph takes no text room, so MaxWidth is 100 - 8 = 92, and the text rectangle spans the full
// width from its centred top down to 40.
TEST_F(FxFaceTest, ShapeStyleCentresGlyphAndText)
{
    TBitmap glyph(36, 18);
    TFxFaceState s = State(bsShape, 100, 40);
    s.Glyph = &glyph;
    s.NumGlyphs = 2;
    TBitmap b(10, 10);
    b.Canvas().Font = s.Font;
    const TFxContentLayout l = FxContentLayout(b.Canvas(), s);
    EXPECT_EQ(l.GlyphPos, TPoint(41, 11));
    EXPECT_EQ(l.MaxWidth, 92);
    EXPECT_EQ(l.TextRect, TRect(0, (40 - l.TextHeight) / 2, 100, 40));
}

// Each face is painted over a red background with no focus. The modern, shape and quicken styles
// leave corner (0, 0) red. Only the shape style also leaves the centre (30, 12) red; every other
// style covers it.
TEST_F(FxFaceTest, TransparentStylesLetTheBackgroundShowThrough)
{
    struct Row {
        TFxButtonStyle style;
        bool cornerShows; // the pixel at (0, 0) stays as the background
    };
    const Row rows[] = {{bsModern, true}, {bsShape, true}, {bsQuicken, true}, {bsNormal, false},
                        {bsEncarta, false}, {bsOld, false}};
    for (const Row &row : rows) {
        TBitmap target(60, 24);
        target.Canvas().Brush.Color = clRed;
        target.Canvas().FillRect(TRect(0, 0, 60, 24));
        TFxFaceState s = State(row.style, 60, 24);
        s.Caption.clear();
        s.Color = clSilver;
        PaintFxButton(target.Canvas(), s, false);
        EXPECT_EQ(target.Canvas().Pixel(0, 0) == clRed, row.cornerShows) << int(row.style);
        if (row.style == bsShape)
            EXPECT_EQ(target.Canvas().Pixel(30, 12), clRed);
        else
            EXPECT_NE(target.Canvas().Pixel(30, 12), clRed) << int(row.style);
    }
}

// With focus, the old style draws a black one-pixel frame around the whole 40 × 20 face, and the
// face itself is painted one pixel further in.
TEST_F(FxFaceTest, FocusedOldStyleGetsABlackFrameAndTheFaceMovesIn)
{
    TBitmap target(40, 20);
    TFxFaceState s = State(bsOld, 40, 20);
    s.Caption.clear();
    s.Color = clSilver;
    PaintFxButton(target.Canvas(), s, true);
    TCanvas &c = target.Canvas();
    for (const TPoint p : {TPoint(0, 0), TPoint(39, 0), TPoint(0, 19), TPoint(39, 19), TPoint(20, 0), TPoint(20, 19)})
        EXPECT_EQ(c.Pixel(p.X, p.Y), clBlack) << p.X << "," << p.Y;
    // The face's own light edge now starts at (1, 1).
    EXPECT_EQ(c.Pixel(1, 1), clWhite);
    EXPECT_EQ(c.Pixel(20, 10), clSilver);
}

// The focus rectangle is inset 4 pixels, (4,4,96,19) on a 100 × 23 face. It appears only when the
// face is focused and enabled and the style is not bsShape.
TEST_F(FxFaceTest, FocusRectangleOnlyWhenFocusedEnabledAndNotShape)
{
    struct Row {
        TFxButtonStyle style;
        bool focused, enabled, frame;
    };
    const Row rows[] = {{bsNormal, true, true, true}, {bsNormal, false, true, false},
                        {bsNormal, true, false, false}, {bsShape, true, true, false}};
    for (const Row &row : rows) {
        TRecordingCanvas c;
        TFxFaceState s = State(row.style);
        s.Enabled = row.enabled;
        PaintFxButton(c, s, row.focused);
        EXPECT_EQ(c.Log.contains("DrawFocusRect(4,4,96,19)"), row.frame) << int(row.style) << row.focused << row.enabled;
    }
}
