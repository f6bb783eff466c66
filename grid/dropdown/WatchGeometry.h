#pragma once
// The analogue clock's geometry and its rules of points and steps, without
// a widget (QtCore only): the face in a client rectangle, points on the
// face by angle, the minute and hour a click means, and the steps of an
// animated hand.
//
// Angles are degrees clockwise from 12 o'clock. Coordinates are rounded to
// the nearest integer, halves to the even neighbour; integer divisions
// truncate toward zero.

#include "platform/core/DateUtils.h"
#include "platform/core/Rect.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// A date-time's time of day.
struct TClockTime {
    int h = 0, m = 0, s = 0, ms = 0;
};
TClockTime ClockTime(platform::TDateTime time);

struct TWatchGeometry {
    // The face: a square of side S centred in the client rectangle.
    TRect Face;
    TPoint Center;
    // Half the face's side.
    double R = 0;
};

// S is Size when above 0 (reduced to the client's width and height), else
// the smaller of the two less 20.
TWatchGeometry WatchGeometry(const TRect &client, int size);
// The radius the marks end at: R less half the border width.
double MarkRadius(const TWatchGeometry &g, int borderWidth);

// The point at radius `radius` from the centre in the direction of angle,
// and the point opposite it (a hand's tail).
TPoint WatchPoint(const TPoint &center, double radius, double angle);
TPoint WatchTail(const TPoint &center, double radius, double angle);

// The minute (0-59) a point points at from the centre.
int MinuteFromPoint(const TPoint &center, int x, int y);
// The hour a point points at: 0-11 in the AM half, 12-23 in the PM half
// (12 o'clock itself is 0 or 12).
int HourFromPoint(const TPoint &center, int x, int y, bool am);
// Whether the point lies in the ellipse inscribed in the face.
bool InFace(const TRect &face, int x, int y);

// One step of an animated hand from `from` toward `to`: a fixed fraction
// (1 / factor, at least one) of the distance left. A minute hand going to 0
// from past the half hour goes on forward through 59 to 0. Answers the
// next value; `from` itself when it is the target.
int StepHour(int from, int to, int factor);
int StepMinute(int from, int to, int factor);

} // namespace grid
