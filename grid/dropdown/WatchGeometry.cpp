/*
 * Computes the analogue clock's face and converts between angles, points and clock values.
 * `WatchGeometry` centres a square face. `WatchPoint` and `WatchTail` place hand ends from degrees
 * clockwise from 12, with screen y growing downward. `MinuteFromPoint` and `HourFromPoint` turn a
 * click back into a value. `StepHour` and `StepMinute` advance an animated hand. No state is
 * shared between calls.
 */
#include "grid/dropdown/WatchGeometry.h"

#include "platform/core/SysUtils.h"

#include <cmath>
#include <numbers>

namespace grid {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

int Rounded(double value) { return int(platform::Round(value)); }

} // namespace

TClockTime ClockTime(platform::TDateTime time)
{
    TClockTime t;
    platform::DecodeTime(time, t.h, t.m, t.s, t.ms);
    return t;
}

TWatchGeometry WatchGeometry(const TRect &client, int size)
{
    const int w = client.Width();
    const int h = client.Height();
    // Client 200×150: size 0 gives side 130, and size 300 is cut to 150. A client below 20 pixels
    // gives a negative side, which is clamped to 0 on the next line.
    int side = size > 0 ? std::min({size, w, h}) : std::min(w, h) - 20;
    side = std::max(0, side);
    TWatchGeometry g;
    g.Face = platform::Bounds(client.Left + (w - side) / 2, client.Top + (h - side) / 2, side, side);
    g.Center = TPoint(g.Face.Left + g.Face.Width() / 2, g.Face.Top + g.Face.Height() / 2);
    // Integer halving: side 131 gives R = 65.
    g.R = g.Face.Width() / 2;
    return g;
}

// `borderWidth / 2` truncates, so a border of 3 takes 1.
double MarkRadius(const TWatchGeometry &g, int borderWidth) { return g.R - borderWidth / 2; }

TPoint WatchPoint(const TPoint &center, double radius, double angle)
{
    const double a = Radians(angle);
    // Y is subtracted because screen y grows downward: angle 90 gives (`center.X` + `radius`,
    // `center.Y`).
    return TPoint(Rounded(center.X + radius * std::sin(a)), Rounded(center.Y - radius * std::cos(a)));
}

TPoint WatchTail(const TPoint &center, double radius, double angle)
{
    const double a = Radians(angle);
    return TPoint(Rounded(center.X - radius * std::sin(a)), Rounded(center.Y + radius * std::cos(a)));
}

int MinuteFromPoint(const TPoint &center, int x, int y)
{
    int dx = std::abs(center.X - x);
    int dy = std::abs(center.Y - y);
    // Keeps the `atan` division defined on the axes. `dx` 0 with a large `dy` then gives nearly
    // 90°.
    if (dx == 0)
        dx = 1;
    if (dy == 0)
        dy = 1;
    // `f` is the angle from the horizontal in minutes, 0 to 15. For `dx` = `dy`, 45° gives 7.5,
    // which rounds to 8.
    const int f = Rounded(std::atan(double(dy) / dx) * 180.0 / std::numbers::pi / 6.0);
    int minute = 0;
    // Each quadrant turns `f` into minutes from 12 o'clock. Bottom-right with `f` = 8 gives 23.
    if (x >= center.X && y >= center.Y)
        minute = f + 15;
    else if (x <= center.X && y >= center.Y)
        minute = 45 - f;
    else if (x <= center.X && y <= center.Y)
        minute = f + 45;
    else
        minute = 15 - f;
    // The top-left case can reach 60, which becomes 0.
    return minute >= 0 && minute <= 59 ? minute : 0;
}

int HourFromPoint(const TPoint &center, int x, int y, bool am)
{
    // Just left of 12 o'clock rounds to 12: it stays in its half, as just
    // right of it does.
    const int c = Rounded(MinuteFromPoint(center, x, y) / 5.0) % 12;
    // Minute 58 gives 11.6, which rounds to 12 and becomes 0 after `% 12`.
    return am ? c : c + 12;
}

bool InFace(const TRect &face, int x, int y)
{
    const double a = face.Width() / 2.0;
    const double b = face.Height() / 2.0;
    if (a <= 0 || b <= 0)
        return false;
    // Pixel centres are tested in coordinates normalised to the unit circle.
    const double px = (x + 0.5 - (face.Left + a)) / a;
    const double py = (y + 0.5 - (face.Top + b)) / b;
    return px * px + py * py <= 1.0;
}

int StepHour(int from, int to, int factor)
{
    if (from == to)
        return from;
    // From 3 to 10 with factor 3: 7/3 rounds to 2, so the result is 5.
    const int step = std::max(1, Rounded(std::abs(to - from) / double(std::max(1, factor))));
    return from < to ? from + step : from - step;
}

int StepMinute(int from, int to, int factor)
{
    if (from == to)
        return from;
    // From 50 to 0 with factor 2: the distance is 10, the step is 5, and the result is 55; a later
    // step reaching 60 wraps to 0.
    const bool forwardOverTheTop = to == 0 && from > 30;
    const int distance = forwardOverTheTop ? 60 - from : std::abs(to - from);
    const int step = std::max(1, Rounded(distance / double(std::max(1, factor))));
    int next = from >= to && !forwardOverTheTop ? from - step : from + step;
    if (next >= 60)
        next = 0;
    return next;
}

} // namespace grid
