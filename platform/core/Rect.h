#pragma once
// Points and rectangles in the toolkit's convention.
//
// A TRect's Right and Bottom are exclusive: the rectangle (0, 0, 10, 5)
// covers the pixel columns 0..9 and rows 0..4. Qt's QRect::right() is
// inclusive instead, so the two never meet except in ToQRect/TRectFromQRect,
// which are the only conversions in the code base.

#include <QPoint>
#include <QRect>

namespace platform {

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TPoint &, const TPoint &) = default;
};

// A width and height (the toolkit's SIZE).
struct TSize {
    int cx = 0;
    int cy = 0;

    constexpr TSize() = default;
    constexpr TSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const TSize &, const TSize &) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // True when the rectangle covers no pixel.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(const TPoint &p) const
    {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    // Moves the rectangle by (dx, dy), keeping its size.
    constexpr TRect Offset(int dx, int dy) const
    {
        return TRect(Left + dx, Top + dy, Right + dx, Bottom + dy);
    }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

constexpr TRect Bounds(int left, int top, int width, int height)
{
    return TRect(left, top, left + width, top + height);
}

inline QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

inline TRect TRectFromQRect(const QRect &r)
{
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

inline QPoint ToQPoint(const TPoint &p) { return QPoint(p.X, p.Y); }

} // namespace platform
