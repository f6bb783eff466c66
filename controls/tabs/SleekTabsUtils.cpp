/*
 * Provides the strip's animation and geometry helpers: easing curves and the rectangle, number and
 * colour blends, mirroring and orientation-aware polygon placement, even-odd hit testing,
 * conversions to Qt's forms, and clip combining on a QPainter. The functions keep no state.
 * TransformRect eases each edge through CalculateEase, and the list form of GeneratePolygon
 * forwards to the TPolygon form. SetTabClipRegion fills with the same even-odd rule that
 * PointInPolygon tests.
 */
#include "SleekTabsUtils.h"

#include "platform/core/Assert.h"
#include "platform/core/SysUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace sleektabs {

// t is the elapsed time, b the start, c the total change and d the duration; the result goes from
// b at t 0 to b + c at t d. Example: ttEaseInQuad with t 5, d 10, b 0 and c 100 gives p 0.5 and
// 25.
double CalculateEase(double t, double b, double c, double d, TSleekTabsEaseType easeType)
{
    // ttNone gives 0 whatever b and c are, not a position.
    if (easeType == ttNone)
        return 0;
    if (easeType > ttEaseInOutCirc)
        throw platform::EAssertionFailed(QStringLiteral("Invalid Ease Type"));
    // A zero or negative duration has no course to follow: it is over at once.
    if (d <= 0)
        return b + c;
    const double pi = std::numbers::pi;
    const double p = t / d;
    // h counts half-durations: below 1 the in-out curves run their first half, and from 1 to 2
    // their second. Example: ttEaseInOutQuad with t 5 and d 10 gives h 1, which takes the second
    // branch and yields b + c/2.
    const double h = t / (d / 2);
    switch (easeType) {
    case ttNone:
        return 0;
    case ttLinearTween:
        return b + c * t / d;
    case ttEaseInQuad:
        return b + c * p * p;
    case ttEaseOutQuad:
        return b - c * p * (p - 2);
    case ttEaseInOutQuad:
        return h < 1 ? b + c / 2 * h * h : b - c / 2 * ((h - 1) * (h - 3) - 1);
    case ttEaseInCubic:
        return b + c * std::pow(p, 3);
    case ttEaseOutCubic:
        return b + c * (std::pow(p - 1, 3) + 1);
    case ttEaseInOutCubic:
        return h < 1 ? b + c / 2 * std::pow(h, 3) : b + c / 2 * (std::pow(h - 2, 3) + 2);
    case ttEaseInQuart:
        return b + c * std::pow(p, 4);
    case ttEaseOutQuart:
        return b - c * (std::pow(p - 1, 4) - 1);
    case ttEaseInOutQuart:
        return h < 1 ? b + c / 2 * std::pow(h, 4) : b - c / 2 * (std::pow(h - 2, 4) - 2);
    case ttEaseInQuint:
        return b + c * std::pow(p, 5);
    case ttEaseOutQuint:
        return b + c * (std::pow(p - 1, 5) + 1);
    case ttEaseInOutQuint:
        return h < 1 ? b + c / 2 * std::pow(h, 5) : b + c / 2 * (std::pow(h - 2, 5) + 2);
    case ttEaseInSine:
        return b + c - c * std::cos(p * pi / 2);
    case ttEaseOutSine:
        return b + c * std::sin(p * pi / 2);
    case ttEaseInOutSine:
        return b - c / 2 * (std::cos(pi * t / d) - 1);
    case ttEaseInExpo:
        // At t 0 this gives b + c/1024, not exactly b.
        return b + c * std::pow(2.0, 10 * (p - 1));
    case ttEaseOutExpo:
        return b + c * (1 - std::pow(2.0, -10 * p));
    case ttEaseInOutExpo:
        return h < 1 ? b + c / 2 * std::pow(2.0, 10 * (h - 1)) : b + c / 2 * (2 - std::pow(2.0, -10 * (h - 1)));
    case ttEaseInCirc:
        return b - c * (std::sqrt(1 - p * p) - 1);
    case ttEaseOutCirc:
        return b + c * std::sqrt(1 - (p - 1) * (p - 1));
    case ttEaseInOutCirc:
        return h < 1 ? b - c / 2 * (std::sqrt(1 - h * h) - 1) : b + c / 2 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1);
    }
    return 0;
}

TRect TransformRect(const TRect &startRect, const TRect &endRect, quint32 currentTime, quint32 duration,
                    TSleekTabsEaseType easeType)
{
    auto ease = [&](int from, int to) {
        // Forming the change in double keeps a wide span between int edges from overflowing; each
        // edge is eased and rounded on its own.
        return static_cast<int>(platform::Round(CalculateEase(currentTime, from, double(to) - from, duration, easeType)));
    };
    return TRect{ease(startRect.Left, endRect.Left), ease(startRect.Top, endRect.Top),
                 ease(startRect.Right, endRect.Right), ease(startRect.Bottom, endRect.Bottom)};
}

int TransformInteger(int startValue, int endValue, int percent)
{
    // Integer division truncates, and percent is not clamped. Example: 0 to 10 at 33 percent gives
    // 330 / 100 = 3.
    return startValue + (endValue - startValue) * percent / 100;
}

float TransformSingle(float startValue, float endValue, int percent)
{
    return startValue + (endValue - startValue) * percent / 100.0f;
}

TColor TransformColour(TColor startColor, TColor endColor, int percent)
{
    // Blends the three low bytes separately; the result's top byte is always zero. Example: a
    // channel going from 0 to 255 at 50 percent gives 127.
    auto channel = [&](int shift) {
        const int from = (static_cast<quint32>(startColor) >> shift) & 0xFF;
        const int to = (static_cast<quint32>(endColor) >> shift) & 0xFF;
        return static_cast<quint32>(from + (to - from) * percent / 100) & 0xFFu;
    };
    return static_cast<TColor>(channel(0) | (channel(8) << 8) | (channel(16) << 16));
}

TRect HorzFlipRect(const TRect &frame, const TRect &r)
{
    // Mirrors about the frame's vertical centre line and swaps the edges so Left stays below
    // Right. Example: frame 0..100 and r 10..30 give 70..90.
    return TRect{frame.Left + frame.Right - r.Right, r.Top, frame.Left + frame.Right - r.Left, r.Bottom};
}

TPolygon HorzFlipPolygon(const TRect &frame, const TPolygon &polygon)
{
    TPolygon result;
    result.reserve(polygon.size());
    for (const TPoint &point : polygon)
        result.append(TPoint{frame.Left + frame.Right - point.X, point.Y});
    return result;
}

TPolygon GeneratePolygon(const TRect &controlRect, const TPolygon &points, TTabOrientation orientation)
{
    TPolygon result;
    result.reserve(points.size());
    for (const TPoint &point : points) {
        // Points are relative to the control rect; with toBottom each Y is measured up from the
        // bottom edge. Example: top 0, height 30 and Y 3 give 27.
        if (orientation == toBottom)
            result.append(TPoint{controlRect.Left + point.X, controlRect.Top + RectHeight(controlRect) - point.Y});
        else
            result.append(TPoint{controlRect.Left + point.X, controlRect.Top + point.Y});
    }
    return result;
}

TPolygon GeneratePolygon(const TRect &controlRect, std::initializer_list<TPoint> points, TTabOrientation orientation)
{
    return GeneratePolygon(controlRect, TPolygon(points), orientation);
}

bool PointInPolygon(const TPolygon &polygon, int x, int y)
{
    bool inside = false;
    const qsizetype count = polygon.size();
    // Even-odd ray test: it counts the edges crossed to the right of the point, and j trails i so
    // the last edge closes the shape. An empty polygon gives false.
    for (qsizetype i = 0, j = count - 1; i < count; j = i++) {
        const TPoint &pi = polygon.at(i);
        const TPoint &pj = polygon.at(j);
        // Half-open Y spans count a shared vertex once and skip horizontal edges, so the division
        // below never divides by zero.
        const bool spans = (y >= pi.Y && y < pj.Y) || (y >= pj.Y && y < pi.Y);
        if (spans && x < double(pj.X - pi.X) * (y - pi.Y) / double(pj.Y - pi.Y) + pi.X)
            inside = !inside;
    }
    return inside;
}

quint32 MakeGDIPColor(TColor color, quint8 alpha)
{
    // Takes red from the low byte and repacks as alpha, red, green, blue from the top byte down.
    // Example: 0x0000FF with alpha 255 gives 0xFFFF0000.
    const quint32 rgb = static_cast<quint32>(ColorToRGB(color));
    const quint32 red = rgb & 0xFF;
    const quint32 green = (rgb >> 8) & 0xFF;
    const quint32 blue = (rgb >> 16) & 0xFF;
    return (quint32(alpha) << 24) | (red << 16) | (green << 8) | blue;
}

QRectF RectToGPRectF(const TRect &r)
{
    return QRectF(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

QRect RectToGPRect(const TRect &r)
{
    return QRect(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

QPoint PointToGPPoint(const TPoint &p)
{
    return QPoint(p.X, p.Y);
}

void SetTabClipRegion(QPainter &graphics, const TPolygon &polygon, TCombineMode combineMode)
{
    QPolygonF points;
    for (const TPoint &point : polygon)
        points << QPointF(point.X, point.Y);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(points);
    path.closeSubpath();

    // Without a clip the painter may draw everywhere: the whole device.
    QPainterPath current;
    // The painter's clip, or the whole device when no clip is set; with neither, it stays empty.
    if (graphics.hasClipping()) {
        current = graphics.clipPath();
    } else if (graphics.device()) {
        current.addRect(QRectF(0, 0, graphics.device()->width(), graphics.device()->height()));
    }
    switch (combineMode) {
    // Replace and Intersect map straight to Qt; the other modes are built by path arithmetic and
    // then replace the clip.
    case CombineModeReplace:
        graphics.setClipPath(path, Qt::ReplaceClip);
        break;
    case CombineModeIntersect:
        graphics.setClipPath(path, Qt::IntersectClip);
        break;
    case CombineModeUnion:
        graphics.setClipPath(current.united(path), Qt::ReplaceClip);
        break;
    case CombineModeXor:
        // Union minus intersection: the areas inside exactly one of the two.
        graphics.setClipPath(current.united(path).subtracted(current.intersected(path)), Qt::ReplaceClip);
        break;
    case CombineModeExclude:
        graphics.setClipPath(current.subtracted(path), Qt::ReplaceClip);
        break;
    case CombineModeComplement:
        // The polygon minus the current region, the reverse of Exclude.
        graphics.setClipPath(path.subtracted(current), Qt::ReplaceClip);
        break;
    }
}

} // namespace sleektabs
