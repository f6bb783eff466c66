/*
 * Checks the tab-drawing helpers against hand-worked numbers: the easing curves and the rectangle,
 * integer, single and colour blends built on them, right-to-left mirroring, placing shape points
 * inside a rectangle, polygon hit-testing, rectangle and colour conversions, and painter clipping.
 * Each test calls the helpers directly with literal inputs, so no test depends on another's state.
 */
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/Assert.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMetaEnum>
#include <QPainter>

#include <cmath>

using namespace sleektabs;

namespace {

// Looks up the enumerator's declared key through Qt's meta-object data, so a failing row is
// labelled by curve name rather than by number.
QString curveName(TSleekTabsEaseType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<TSleekTabsEaseType>().valueToKey(type));
}

} // namespace

TEST(UtilsTest, EveryCurveAtItsStartMiddleAndEnd)
{
    // Share of the change reached at t = 0, d/2 and d (b = 10, c = 80, d = 200).
    const struct {
        TSleekTabsEaseType type;
        double start, middle, end;
    } rows[] = {
        {ttLinearTween, 0, 0.5, 1},
        {ttEaseInQuad, 0, 0.25, 1},
        {ttEaseOutQuad, 0, 0.75, 1},
        {ttEaseInOutQuad, 0, 0.5, 1},
        {ttEaseInCubic, 0, 0.125, 1},
        {ttEaseOutCubic, 0, 0.875, 1},
        {ttEaseInOutCubic, 0, 0.5, 1},
        {ttEaseInQuart, 0, 0.0625, 1},
        {ttEaseOutQuart, 0, 0.9375, 1},
        {ttEaseInOutQuart, 0, 0.5, 1},
        {ttEaseInQuint, 0, 0.03125, 1},
        {ttEaseOutQuint, 0, 0.96875, 1},
        {ttEaseInOutQuint, 0, 0.5, 1},
        {ttEaseInSine, 0, 1 - std::cos(M_PI / 4), 1},
        {ttEaseOutSine, 0, std::sin(M_PI / 4), 1},
        {ttEaseInOutSine, 0, 0.5, 1},
        {ttEaseInExpo, 1.0 / 1024, 1.0 / 32, 1},
        {ttEaseOutExpo, 0, 1 - 1.0 / 32, 1 - 1.0 / 1024},
        {ttEaseInOutExpo, 1.0 / 2048, 0.5, 1 - 1.0 / 2048},
        {ttEaseInCirc, 0, 1 - std::sqrt(0.75), 1},
        {ttEaseOutCirc, 0, std::sqrt(0.75), 1},
        {ttEaseInOutCirc, 0, 0.5, 1},
    };
    ASSERT_EQ(std::size(rows), 22u) << "every curve but ttNone";
    // With b = 10 and c = 80 every expectation is b + c × share; for ttEaseInQuad at t = 100 the
    // share is (100/200)² = 0.25, giving 30.
    const double b = 10, c = 80, d = 200;
    for (const auto &row : rows) {
        const std::string name = curveName(row.type).toStdString();
        // The exponential curves do not meet their ends exactly: ttEaseInExpo at t = 0 already
        // gives 10 + 80/1024 = 10.078125.
        EXPECT_NEAR(CalculateEase(0, b, c, d, row.type), b + c * row.start, 1e-9) << name;
        EXPECT_NEAR(CalculateEase(d / 2, b, c, d, row.type), b + c * row.middle, 1e-9) << name;
        EXPECT_NEAR(CalculateEase(d, b, c, d, row.type), b + c * row.end, 1e-9) << name;
    }
}

TEST(UtilsTest, NoneYieldsZeroAndAnUnknownCurveFails)
{
    EXPECT_EQ(CalculateEase(50, 10, 80, 100, ttNone), 0);
    try {
        // The cast value matches none of the curves in the table, so CalculateEase has to raise
        // its assertion exception; FAIL() is reached only if the call returns.
        CalculateEase(50, 10, 80, 100, static_cast<TSleekTabsEaseType>(23));
        FAIL();
    } catch (const platform::EAssertionFailed &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Ease Type"));
    }
}

TEST(UtilsTest, AZeroOrNegativeDurationEndsAtOnce)
{
    for (double duration : {0.0, -5.0}) {
        // A duration of zero or below skips the curve and yields b + c = 90 for any t and any
        // curve.
        EXPECT_EQ(CalculateEase(0, 10, 80, duration, ttEaseInOutQuad), 90);
        EXPECT_EQ(CalculateEase(3, 10, 80, duration, ttLinearTween), 90);
    }
    EXPECT_EQ(TransformRect(Rect(0, 0, 10, 10), Rect(20, 20, 40, 40), 0, 0, ttEaseOutExpo), Rect(20, 20, 40, 40));
}

// TransformRect eases each of the four coordinates separately and then rounds; in the second check
// the last coordinate goes from 0 to 1, reaching 0.5, which rounds to the even value 0.
TEST(UtilsTest, RectanglesEaseEachCoordinateAndRoundHalfToEven)
{
    const TRect same = Rect(3, 4, 50, 60);
    for (quint32 t : {0u, 17u, 100u})
        EXPECT_EQ(TransformRect(same, same, t, 100, ttEaseInOutCubic), same) << t;
    // Halfway from 0 to 5 is 2.5 -> 2; from 0 to 7 is 3.5 -> 4; from 0 to -5 is -2.5 -> -2.
    EXPECT_EQ(TransformRect(Rect(0, 0, 0, 0), Rect(5, 7, -5, 1), 50, 100, ttLinearTween), Rect(2, 4, -2, 0));
}

TEST(UtilsTest, PercentageBlends)
{
    EXPECT_EQ(TransformInteger(0, 10, 55), 5);
    // The change is truncated before it is added: 10 + trunc(-5.5) = 10 - 5 = 5, where truncating
    // the blended 4.5 would have given 4.
    EXPECT_EQ(TransformInteger(10, 0, 55), 5) << "truncated toward zero: 10 - 5.5";
    EXPECT_EQ(TransformInteger(-10, 10, 100), 10);
    EXPECT_FLOAT_EQ(TransformSingle(1.0f, 2.0f, 25), 1.25f);
    // Colours blend one byte channel at a time and truncate: 0xFF at 50% is 127.5, kept as 0x7F.
    EXPECT_EQ(TransformColour(clBlack, clWhite, 50), 0x7F7F7F);
    EXPECT_EQ(TransformColour(0x0000FF, 0xFF0000, 100), 0xFF0000);
    EXPECT_EQ(TransformColour(0x0000FF, 0xFF0000, 0), 0x0000FF);
    // System colours are blended as stored, and the high byte is dropped.
    EXPECT_EQ(TransformColour(clGradientActiveCaption, clGradientActiveCaption, 50), 0x1B);
}

TEST(UtilsTest, RightToLeftFlipsMirrorAboutTheFrame)
{
    const TRect frame = Rect(0, 0, 100, 30);
    // Mirroring keeps the sum of the frame's left and right edges: the new left is 0 + 100 - 30 =
    // 70 and the new right is 100 - 10 = 90, while y is untouched.
    EXPECT_EQ(HorzFlipRect(frame, Rect(10, 5, 30, 25)), Rect(70, 5, 90, 25));
    EXPECT_EQ(HorzFlipRect(Rect(20, 0, 120, 30), Rect(20, 0, 40, 30)), Rect(100, 0, 120, 30));
    const TPolygon polygon{{0, 0}, {15, 3}, {100, 30}};
    const TPolygon flipped = HorzFlipPolygon(frame, polygon);
    EXPECT_EQ(flipped, (TPolygon{{100, 0}, {85, 3}, {0, 30}}));
    // Each point maps to x' = 100 - x, so flipping twice gives back the original polygon.
    EXPECT_EQ(HorzFlipPolygon(frame, flipped), polygon);
}

TEST(UtilsTest, GeneratePolygonPlacesAndMirrorsShapes)
{
    const TRect rect = Rect(10, 20, 60, 50);
    EXPECT_EQ(GeneratePolygon(rect, {{0, 0}, {5, 30}}, toTop), (TPolygon{{10, 20}, {15, 50}}));
    // toBottom measures y up from the bottom edge 50, so y values 0, 30 and 10 become 50, 20 and
    // 40, while x still adds the left edge.
    EXPECT_EQ(GeneratePolygon(rect, {{0, 0}, {5, 30}, {7, 10}}, toBottom), (TPolygon{{10, 50}, {15, 20}, {17, 40}}));
}

TEST(UtilsTest, PointInPolygonOnEdgesAndCorners)
{
    const TPolygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        int x, y;
        bool inside;
    } rows[] = {
        {5, 5, true},   {5, 0, true},   // top edge: inside
        {5, 10, false},                 // bottom edge: outside
        {0, 5, true},                   // left edge: inside
        {10, 5, false},                 // right edge: outside
        {0, 0, true},   {10, 10, false}, {-1, 5, false}, {5, -1, false},
    };
    // Taken together the rows describe a half-open square: a point is inside when 0 ≤ x < 10 and 0
    // ≤ y < 10.
    for (const auto &row : rows)
        EXPECT_EQ(PointInPolygon(square, row.x, row.y), row.inside) << row.x << "," << row.y;
    EXPECT_FALSE(PointInPolygon(TPolygon{}, 0, 0));
    // A tab shape: slanted sides.
    const TPolygon tab{{0, 20}, {8, 0}, {40, 0}, {48, 20}};
    // The left side runs from (0, 20) to (8, 0), so at y = 15 it sits at x = 8 × 5 / 20 = 2 and x
    // = 4 is inside; at y = 5 it sits at x = 6, which leaves x = 2 outside.
    EXPECT_TRUE(PointInPolygon(tab, 4, 15));
    EXPECT_FALSE(PointInPolygon(tab, 2, 5));
}

TEST(UtilsTest, RectangleHelpers)
{
    const TRect r = Rect(10, 20, 50, 35);
    EXPECT_EQ(RectWidth(r), 40);
    EXPECT_EQ(RectHeight(r), 15);
    EXPECT_TRUE(SameRect(r, Rect(10, 20, 50, 35)));
    EXPECT_FALSE(SameRect(r, Rect(10, 20, 50, 36)));
    EXPECT_EQ(ContractRect(r, 2), Rect(12, 22, 48, 33));
    EXPECT_EQ(ContractRect(r, -1), Rect(9, 19, 51, 36));
    EXPECT_EQ(RectToGPRect(r), QRect(10, 20, 40, 15));
    EXPECT_EQ(RectToGPRectF(r), QRectF(10, 20, 40, 15));
    EXPECT_EQ(PointToGPPoint(TPoint{3, -4}), QPoint(3, -4));
}

TEST(UtilsTest, ColoursBecomeArgbWithSystemColoursResolved)
{
    // The stored colour has red in its low byte, and the result reads alpha, red, green, blue from
    // the high byte down, so 0x00332211 with alpha 0x80 becomes 0x80112233.
    EXPECT_EQ(MakeGDIPColor(0x00332211, 0x80), 0x80112233u);
    EXPECT_EQ(MakeGDIPColor(clWhite, 255), 0xFFFFFFFFu);
    EXPECT_EQ(MakeGDIPColor(clGradientActiveCaption, 255), 0xFFB9D1EAu);
    EXPECT_EQ(MakeGDIPColor(clNone, 0), 0x00FFFFFFu);
    EXPECT_EQ(ColorToIdent(clGradientActiveCaption), QStringLiteral("clGradientActiveCaption"));
    // The name lookup ignores letter case.
    EXPECT_EQ(IdentToColor(QStringLiteral("CLOLIVE")), clOlive);
    EXPECT_FALSE(ColorToIdent(14586466).has_value());
    EXPECT_EQ(CursorToIdent(crDefault), QStringLiteral("crDefault"));
}

TEST(UtilsTest, ClippingToAPolygon)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const TPolygon left{{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    const TPolygon top{{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    {
        // Each painter lives in its own block, so its drawing is finished on the image before any
        // pixel is read.
        QPainter painter(&image);
        SetTabClipRegion(painter, left, CombineModeReplace);
        // Replace installs the left half and Intersect keeps only what also lies in the top half,
        // so only the top-left quarter turns black.
        SetTabClipRegion(painter, top, CombineModeIntersect);
        painter.fillRect(0, 0, 20, 20, Qt::black);
    }
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(15, 5), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(5, 15), QColor(Qt::white).rgb());

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        SetTabClipRegion(painter, left, CombineModeReplace);
        // Xor keeps what lies in exactly one of the two halves: the top-right and bottom-left
        // quarters are painted, while the shared top-left quarter and the untouched bottom-right
        // stay white.
        SetTabClipRegion(painter, top, CombineModeXor);
        painter.fillRect(0, 0, 20, 20, Qt::black);
    }
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(15, 5), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(5, 15), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(15, 15), QColor(Qt::white).rgb());

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        SetTabClipRegion(painter, top, CombineModeExclude); // everything but the top half
        painter.fillRect(0, 0, 20, 20, Qt::black);
    }
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(5, 15), QColor(Qt::black).rgb());
}
