/*
 * Draws and runs an analog clock control: a cached face (background, tick marks, numbers, AM/PM
 * box) is built once per change, and on every repaint the hands are drawn over a copy of it.
 * TWatchSettings and TWatchAppearance hold the options and report each change through OnChange,
 * which the clock turns into a settings refresh or a face rebuild. Free drawing functions paint
 * each part from an appearance and a geometry, so the face cache and the per-frame hands share
 * them. The clock takes its time from keys and clicks, optionally stepping the hands on an
 * animation timer, and in Auto mode follows the wall clock on a 100 ms timer.
 */
#include "grid/dropdown/ExtWatch.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/core/SysUtils.h"
#include "platform/core/WallClock.h"

#include <QImage>

#include <cmath>
#include <numbers>

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TFont;

namespace {

// Rounds through platform::Round so every pixel position in this file uses the same rounding rule.
int Rounded(double value) { return int(platform::Round(value)); }

// Draws one segment with the canvas's current pen; callers set the pen first.
void Line(TCanvas &canvas, const TPoint &from, const TPoint &to)
{
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
}

// Offsets a point; used for shadows and the doubled quarter marks.
TPoint Moved(const TPoint &p, int dx, int dy) { return TPoint(p.X + dx, p.Y + dy); }

// Sets a solid pen of the given colour and width; drawing functions restore width 1 when they
// finish.
void SetPen(TCanvas &canvas, TColor color, int width)
{
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Color = color;
    canvas.Pen.Width = width;
}

using THms = TClockTime;

// Splits a TDateTime into hour, minute, second and millisecond fields; all time arithmetic in this
// file goes through this and Encoded.
THms Decoded(TDateTime time) { return ClockTime(time); }

TDateTime Encoded(int h, int m, int s, int ms) { return platform::EncodeTime(h, m, s, ms); }

} // namespace

// ================================================================ settings

void TWatchSettings::Changed()
{
    // Without a handler a change is simply not reported.
    if (OnChange)
        OnChange(this);
}

// Each setter reports only a real change, so writing the same value twice fires OnChange once.
void TWatchSettings::SetAuto(bool value)
{
    if (value == FAuto)
        return;
    FAuto = value;
    Changed();
}

void TWatchSettings::SetSecond(bool value)
{
    if (value == FSecond)
        return;
    FSecond = value;
    Changed();
}

void TWatchSettings::SetTimeOffset(int value)
{
    if (value == FTimeOffset)
        return;
    FTimeOffset = value;
    Changed();
}

// Copies by setter, so a copy from another settings object can fire OnChange up to three times,
// once per differing field; any other source goes to the base class.
void TWatchSettings::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TWatchSettings *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    SetAuto(s->FAuto);
    SetSecond(s->FSecond);
    SetTimeOffset(s->FTimeOffset);
}

// ================================================================ look

TWatchAppearance::TWatchAppearance()
    : FHourFont(QStringLiteral("Tahoma"), 8), FAMPMFont(QStringLiteral("Tahoma"), 10)
{
    // Changes made to the picture on its own reach this object's OnChange, unless an update is in
    // progress (see Changed).
    FPicture.OnChange = [this](platform::TObject *) { Changed(); };
}

// Unhooks the picture so a change it reports while being destroyed does not call back into this
// half-destroyed object.
TWatchAppearance::~TWatchAppearance() { FPicture.OnChange = nullptr; }

void TWatchAppearance::Changed()
{
    // Inside SetPicture or CopyFrom the counter is above zero, so notifications are held back and
    // only noted; those methods then send a single notification.
    if (FUpdating > 0) {
        FChangedMeanwhile = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}

void TWatchAppearance::SetHourFont(const TFont &value)
{
    // Font setters always notify, even when the font is unchanged.
    FHourFont = value;
    Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont &value)
{
    FAMPMFont = value;
    Changed();
}

void TWatchAppearance::SetPicture(const THTMLPicture &value)
{
    // Suppresses the notification the picture sends during Assign, so the caller sees exactly one
    // OnChange from the Changed call below.
    ++FUpdating;
    FPicture.Assign(value.Empty() ? nullptr : &value);
    --FUpdating;
    // The held-back flag is cleared because Changed fires unconditionally next.
    FChangedMeanwhile = false;
    Changed();
}

void TWatchAppearance::ResetToDefaults()
{
    // A default-constructed appearance holds the defaults; copying it resets every field and the
    // picture with one notification.
    const TWatchAppearance defaults;
    CopyFrom(defaults);
}

void TWatchAppearance::CopyFrom(const TWatchAppearance &s)
{
    // Every field is copied with notifications held back; CopyFrom then reports once, whatever
    // changed.
    ++FUpdating;
    FSize = s.FSize;
    FShape = s.FShape;
    FBackgroundColor = s.FBackgroundColor;
    FBackgroundColorTo = s.FBackgroundColorTo;
    FBackgroundGradient = s.FBackgroundGradient;
    FBorderColor = s.FBorderColor;
    FBorderWidth = s.FBorderWidth;
    FTickMarks = s.FTickMarks;
    FHourMarkStyle = s.FHourMarkStyle;
    FHourColor = s.FHourColor;
    FHourMarkLength = s.FHourMarkLength;
    FHourMarkWidth = s.FHourMarkWidth;
    FMinuteColor = s.FMinuteColor;
    FMinuteMarkLength = s.FMinuteMarkLength;
    FMinuteMarkWidth = s.FMinuteMarkWidth;
    FPointerStyle = s.FPointerStyle;
    FHourPointer = s.FHourPointer;
    FHourPointerShadow = s.FHourPointerShadow;
    FHourPointerSize = s.FHourPointerSize;
    FMinutePointer = s.FMinutePointer;
    FMinutePointerShadow = s.FMinutePointerShadow;
    FMinutePointerSize = s.FMinutePointerSize;
    FSecondPointer = s.FSecondPointer;
    FSecondPointerSize = s.FSecondPointerSize;
    FCenterPointSize = s.FCenterPointSize;
    FCenterPointColor = s.FCenterPointColor;
    FCenterPointBorderColor = s.FCenterPointBorderColor;
    FCenterPointOuterBorderColor = s.FCenterPointOuterBorderColor;
    FAMPMColor = s.FAMPMColor;
    FAMPMBorderColor = s.FAMPMBorderColor;
    FAMPMFrame = s.FAMPMFrame;
    FHourFont = s.FHourFont;
    FAMPMFont = s.FAMPMFont;
    // An empty picture has no data to copy: it empties this one.
    FPicture.Assign(s.FPicture.Empty() ? nullptr : &s.FPicture);
    --FUpdating;
    FChangedMeanwhile = false;
    Changed();
}

// Only another TWatchAppearance is copied field by field; any other source goes to the base class.
void TWatchAppearance::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TWatchAppearance *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    CopyFrom(*s);
}

void ApplyWatchStyleColors(TWatchAppearance &a, TQLXStyle style)
{
    // The custom style keeps whatever colours the user set.
    if (style == tsCustom)
        return;
    // One row per style, in the styles' order (tsCustom's row is unused).
    struct Row {
        // Colours for the AM/PM box border and fill, the face background pair, the outer border,
        // the centre point border and fill, the marks and hands, the hand shadows, and the second
        // hand.
        TColor ampmBorder, ampm, back, backTo, border, centreBorder, centre, marks, shadow, second;
    };
    constexpr TColor face = platform::clBtnFace;
    static constexpr Row rows[] = {
        {0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, 0xFFFFFF, 0xFFFFFF},
        {0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xFFFFFF, 0xFFFFFF},
        {0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0xFFFFFF, 0xFFFFFF},
        {0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0x808080},
        {0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, 0xFFFFFF, 0x723708},
        {0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, 0xFFFFFF, 0xF2F1F0},
        {0, face, face, face, 0, 0, 0, 0, 0xFFFFFF, 0},
        {0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, 0xFFFFFF, 0x7E9898},
        {}, // tsCustom
        {0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, 0xFFFFFF, 0x74706F},
        {0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFFFFFF, 0xFEDF9A},
        {0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFFFFFF, 0xFBD6B8},
        {0x808080, face, face, face, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0x808080},
        {0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xFFFFFF, 0xC7B29F},
        {0xD2CDC8, 0xEDE5E0, 0xFFFFFF, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0, 0xD2CDC8},
        {0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0xFFFFFF, 0x6D6D6D},
    };
    // The table needs one row per style value up to tsOffice2010Black; adding a style without a
    // row fails to compile.
    static_assert(std::size(rows) == tsOffice2010Black + 1);
    // A style outside the table's range leaves the appearance untouched.
    if (style < 0 || style > tsOffice2010Black)
        return;
    const Row &r = rows[style];
    // Styled looks never draw the centre point's outer ring in a style colour; it is always set to
    // 0.
    a.SetCenterPointOuterBorderColor(0);
    // Both fonts take one text colour: tsOffice2007Obsidian gets its own, every other style 0.
    const TColor fonts = style == tsOffice2007Obsidian ? 0xF2F1F0 : 0;
    // Fonts are read, recoloured and written back, so face, size and style survive a style change.
    TFont hour = a.HourFont();
    hour.SetColor(fonts);
    a.SetHourFont(hour);
    TFont ampm = a.AMPMFont();
    ampm.SetColor(fonts);
    a.SetAMPMFont(ampm);
    a.SetAMPMBorderColor(r.ampmBorder);
    a.SetAMPMColor(r.ampm);
    a.SetBackgroundColor(r.back);
    a.SetBackgroundColorTo(r.backTo);
    a.SetBorderColor(r.border);
    a.SetCenterPointBorderColor(r.centreBorder);
    a.SetCenterPointColor(r.centre);
    // One colour serves the hour marks, minute marks and both main hands.
    a.SetHourColor(r.marks);
    a.SetMinuteColor(r.marks);
    a.SetHourPointer(r.marks);
    a.SetMinutePointer(r.marks);
    a.SetHourPointerShadow(r.shadow);
    a.SetMinutePointerShadow(r.shadow);
    a.SetSecondPointer(r.second);
}

// ================================================================ painting

void DrawWatchBackground(TCanvas &canvas, const TWatchAppearance &a, const TRect &client, const TWatchGeometry &g)
{
    // The face rectangle comes from the geometry; a circle fills only the face, the other shapes
    // fill the whole client.
    const TRect &f = g.Face;
    const TRect area = a.Shape() == wsCircle ? f : client;
    switch (a.Shape()) {
    // The clip is one pixel larger on the top and left and two on the bottom and right, so the
    // border drawn on the face's edge is not cut off.
    case wsCircle: canvas.SetClipEllipse(TRect(f.Left - 1, f.Top - 1, f.Right + 2, f.Bottom + 2)); break;
    case wsRoundRect:
        // The rounded clip uses the same 20-pixel corners as the border drawn below.
        canvas.SetClipRoundRect(TRect(client.Left - 1, client.Top - 1, client.Right + 2, client.Bottom + 2), 20, 20);
        break;
    case wsRect: break;
    }
    // A second colour turns the fill into a gradient (radial only for wgRadial); with just the
    // first colour the fill is solid; with none, the cache's background shows through.
    if (a.BackgroundColor() != clNone && a.BackgroundColorTo() != clNone) {
        DrawDropDownGradient(canvas, a.BackgroundColor(), a.BackgroundColorTo(), 80, area,
                             a.BackgroundGradient() == wgRadial);
    } else if (a.BackgroundColor() != clNone) {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = a.BackgroundColor();
        canvas.FillRect(area);
    }
    // No border is drawn for clNone or a width of zero or less.
    if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
        SetPen(canvas, a.BorderColor(), a.BorderWidth());
        // A clear brush keeps the border shapes from painting over the fill just drawn.
        canvas.Brush.Style = platform::bsClear;
        switch (a.Shape()) {
        case wsCircle: canvas.Ellipse(f); break;
        case wsRect: canvas.Rectangle(client); break;
        case wsRoundRect: canvas.RoundRect(client.Left, client.Top, client.Right, client.Bottom, 20, 20); break;
        }
        canvas.Brush.Style = platform::bsSolid;
        canvas.Pen.Width = 1;
    }
    // An empty rectangle goes to SetClipRect after the fill and border, ahead of the picture.
    canvas.SetClipRect(TRect());
    if (!a.Picture().Empty()) {
        // The picture at its own size on a transparent bitmap of the
        // client's size, drawn into the client.
        platform::TBitmap stretched(client.Width(), client.Height());
        // The picture goes onto the bitmap at its own size from the top-left corner and is not
        // stretched to fit.
        stretched.Canvas().Draw(0, 0, const_cast<THTMLPicture &>(a.Picture()));
        stretched.Transparent = true;
        canvas.Draw(client.Left, client.Top, stretched);
    }
}

void DrawWatchTickMarks(TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g)
{
    if (a.TickMarks() == tmNone)
        return;
    // With HourMarkLength 0 the marks span the outer tenth; for example ro 80 gives ri 72.
    const double ro = MarkRadius(g, a.BorderWidth());
    const double ri = a.HourMarkLength() > 0 ? ro - a.HourMarkLength() : 0.9 * ro;
    const TPoint &c = g.Center;
    SetPen(canvas, a.HourColor(), a.HourMarkWidth());
    // The four quarter marks are drawn for every tick-mark mode except tmNone, including
    // tmQuartHours.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * 90.0;
        const TPoint from = WatchPoint(c, ri, angle);
        const TPoint to = WatchPoint(c, ro, angle);
        // At 12 and 6 o'clock the lines are shifted left and right by 2 pixels; at 3 and 9 they
        // are shifted up and down, so the pair stays parallel to the mark.
        if (a.HourMarkStyle() == hmsQuartDblLine) {
            // Two parallel lines 4 pixels apart.
            const bool sideways = quarter % 2 == 1; // 3 and 9 o'clock
            const int dx = sideways ? 0 : 2;
            const int dy = sideways ? 2 : 0;
            Line(canvas, Moved(from, -dx, -dy), Moved(to, -dx, -dy));
            Line(canvas, Moved(from, dx, dy), Moved(to, dx, dy));
        } else {
            Line(canvas, from, to);
        }
    }
    // The remaining eight hour marks, at 30 degrees each; hours 3, 6 and 9 were drawn as quarter
    // marks above.
    if (a.TickMarks() == tmAll || a.TickMarks() == tmHours) {
        for (int hour = 1; hour < 12; ++hour) {
            if (hour % 3 == 0)
                continue;
            Line(canvas, WatchPoint(c, ri, hour * 30.0), WatchPoint(c, ro, hour * 30.0));
        }
    }
    // Minute marks only for tmAll, 6 degrees apart, skipping every fifth minute where an hour mark
    // already stands.
    if (a.TickMarks() == tmAll) {
        // Minute marks default to the outer twentieth of the radius, for example 4 pixels when ro
        // is 80.
        const double rm = a.MinuteMarkLength() > 0 ? ro - a.MinuteMarkLength() : 0.95 * ro;
        SetPen(canvas, a.MinuteColor(), a.MinuteMarkWidth());
        for (int minute = 1; minute < 60; ++minute) {
            if (minute % 5 == 0)
                continue;
            Line(canvas, WatchPoint(c, rm, minute * 6.0), WatchPoint(c, ro, minute * 6.0));
        }
    }
    canvas.Pen.Width = 1;
}

void DrawWatchNumbers(TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g)
{
    // Numbers are drawn for tmAll and tmQuartHours only; tmQuartHours shows just 3, 6, 9 and 12.
    if (a.TickMarks() == tmNone || a.TickMarks() == tmHours)
        return;
    canvas.Font = a.HourFont();
    canvas.Brush.Style = platform::bsClear;
    const double ro = MarkRadius(g, a.BorderWidth());
    // l stands for the hour-mark length, or when none is set a tenth of the radius plus 2, for
    // example ro 80 gives 8 + 2 = 10.
    const int l = a.HourMarkLength() > 0 ? a.HourMarkLength() : Rounded(ro - 0.9 * ro) + 2;
    // The numbers' ring lies inside the marks, leaving a gap of l plus 2; with ro 80 and l 10, rn
    // is 80 − 12 − 10 = 58.
    const double rn = ro - (l + 2) - l;
    for (int i = 1; i <= 12; ++i) {
        if (a.TickMarks() == tmQuartHours && i % 3 != 0)
            continue;
        const QString text = QString::number(i);
        const platform::TSize extent = canvas.TextExtent(text);
        // The wide two-digit 10 and 11 sit closer to the centre, by a fifth and by three
        // twentieths of the text height; the integer l / 2 then pushes all numbers outward, giving
        // 58 + 5 = 63 for the example.
        const int d = i == 10 ? Rounded(0.2 * extent.cy) : i == 11 ? Rounded(0.15 * extent.cy) : 0;
        const double r = rn - d + l / 2;
        // Angles count clockwise from 12 o'clock, hence x from the sine and y from the centre
        // minus the cosine.
        const double angle = i * 30.0 * std::numbers::pi / 180.0;
        const int x = Rounded(r * std::sin(angle)) + g.Center.X + 1;
        const int y = g.Center.Y - Rounded(r * std::cos(angle)) + 1;
        // The text is centred on the computed point, with the one-pixel shifts of the two lines
        // above taken back here.
        canvas.TextOut(x - extent.cx / 2 - 1, y - extent.cy / 2 - 1, text);
    }
    canvas.Brush.Style = platform::bsSolid;
}

TRect WatchAMPMRect(TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g)
{
    // The box is measured with the AM/PM font and sized on "AM" whatever half of the day is shown,
    // so switching to PM does not move it.
    canvas.Font = a.AMPMFont();
    const platform::TSize extent = canvas.TextExtent(QStringLiteral("AM"));
    const int width = extent.cx + 8;
    // Centred across, with its top a third of the remaining radius below the centre; for example R
    // 80 and a text height of 13 put the top 22 pixels below.
    return platform::Bounds(g.Center.X - width / 2, g.Center.Y + Rounded((g.R - extent.cy) / 3), width, extent.cy);
}

void DrawWatchAMPM(TCanvas &canvas, const TWatchAppearance &a, const TRect &box, bool am)
{
    // clNone clears the brush and pen instead of painting with clNone as a colour.
    canvas.Brush.Style = a.AMPMColor() == clNone ? platform::bsClear : platform::bsSolid;
    canvas.Brush.Color = a.AMPMColor();
    canvas.Pen.Style = a.AMPMBorderColor() == clNone ? platform::psClear : platform::psSolid;
    canvas.Pen.Color = a.AMPMBorderColor();
    canvas.Pen.Width = 1;
    // The frame is drawn only when it has a fill or a border to show.
    if (a.AMPMColor() != clNone || a.AMPMBorderColor() != clNone) {
        if (a.AMPMFrame() == apRect)
            canvas.Rectangle(box);
        else
            canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
    }
    canvas.Pen.Style = platform::psSolid;
    canvas.Brush.Style = platform::bsClear;
    canvas.Font = a.AMPMFont();
    TRect r = box;
    // DrawText gets a copy of the box, leaving the caller's rectangle untouched.
    canvas.DrawText(am ? QStringLiteral("AM") : QStringLiteral("PM"), r,
                    platform::DT_SINGLELINE | platform::DT_CENTER | platform::DT_VCENTER);
    canvas.Brush.Style = platform::bsSolid;
}

void DrawWatchHands(TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g, TDateTime time,
                    bool secondHand)
{
    // The hands use only hours, minutes and seconds; hours count modulo 12, so 15:00 points at 3.
    const THms t = Decoded(time);
    const int hour = t.h % 12;
    // The hour hand turns 30 degrees per hour and gets a further part from the minutes; at minute
    // 0 it points exactly at the hour.
    const double hourAngle = hour * 30 + t.m / 12 * 6;
    const double minuteAngle = t.m * 6;
    const double secondAngle = t.s * 6;
    const TPoint &c = g.Center;
    const double r = g.R;
    // A line hand runs from a tail behind the centre to a tip on the hand's side, both as
    // fractions of the radius, shifted by dx and dy for a shadow.
    auto line = [&](TColor color, int width, double tail, double tip, double angle, int dx, int dy) {
        SetPen(canvas, color, width);
        Line(canvas, Moved(WatchTail(c, r * tail, angle), dx, dy), Moved(WatchPoint(c, r * tip, angle), dx, dy));
    };
    // A pointer hand is a four-point kite: a tail a tenth of the radius back, two side points a
    // twentieth out at right angles, and the tip.
    auto pointer = [&](TColor color, double tip, double angle, int dx, int dy) {
        SetPen(canvas, color, 1);
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = color;
        canvas.Polygon({Moved(WatchTail(c, r * 0.1, angle), dx, dy), Moved(WatchTail(c, r * 0.05, angle + 90), dx, dy),
                        Moved(WatchPoint(c, r * tip, angle), dx, dy),
                        Moved(WatchTail(c, r * 0.05, angle - 90), dx, dy)});
    };
    // Shadows are drawn first, offset down and to the right, so the hand covers them; the hour
    // hand comes before the minute hand, which lies on top.
    if (a.PointerStyle() == psPointer) {
        if (a.HourPointerShadow() != clNone)
            pointer(a.HourPointerShadow(), 0.5, hourAngle, 1, 3);
        pointer(a.HourPointer(), 0.5, hourAngle, 0, 0);
        if (a.MinutePointerShadow() != clNone)
            pointer(a.MinutePointerShadow(), 0.7, minuteAngle, 1, 3);
        pointer(a.MinutePointer(), 0.7, minuteAngle, 0, 0);
    } else {
        // The short-line and arrow styles draw their hands as lines too.
        if (a.HourPointerShadow() != clNone)
            line(a.HourPointerShadow(), a.HourPointerSize(), 0.1, 0.46, hourAngle, -1, 3);
        if (a.MinutePointerShadow() != clNone)
            line(a.MinutePointerShadow(), a.MinutePointerSize(), 0.1, 0.65, minuteAngle, 0, 3);
        line(a.HourPointer(), a.HourPointerSize(), 0.1, 0.5, hourAngle, 0, 0);
        line(a.MinutePointer(), a.MinutePointerSize(), 0.1, 0.7, minuteAngle, 0, 0);
    }
    // The second hand has no shadow and is drawn over both other hands.
    if (secondHand)
        line(a.SecondPointer(), a.SecondPointerSize(), 0.2, 0.9, secondAngle, 0, 0);
    const int s = a.CenterPointSize();
    if (s > 0) {
        // The centre point is an s-by-s circle centred on the face's centre.
        const TRect square = platform::Bounds(Rounded(c.X - s / 2.0), Rounded(c.Y - s / 2.0), s, s);
        int v = 0;
        if (a.CenterPointColor() != clNone) {
            SetPen(canvas, a.CenterPointColor(), 1);
            canvas.Brush.Style = platform::bsSolid;
            canvas.Brush.Color = a.CenterPointColor();
            canvas.Ellipse(square);
        }
        if (a.CenterPointOuterBorderColor() != clNone) {
            // The outer ring's pen is a fifth of the size, for example 2 for s 10; v stays 0
            // without it.
            v = Rounded(0.2 * s);
            SetPen(canvas, a.CenterPointOuterBorderColor(), v);
            canvas.Brush.Style = platform::bsClear;
            canvas.Ellipse(square);
        }
        if (a.CenterPointBorderColor() != clNone) {
            SetPen(canvas, a.CenterPointBorderColor(), Rounded(0.1 * s));
            canvas.Brush.Style = platform::bsClear;
            // The inner border sits on a circle shrunk by the outer ring's width, for example 10 −
            // 2 = 8, so the two rings do not overlap.
            const int side = s - v;
            canvas.Ellipse(platform::Bounds(Rounded(c.X - side / 2.0), Rounded(c.Y - side / 2.0), side, side));
        }
    }
    canvas.Brush.Style = platform::bsSolid;
    canvas.Pen.Width = 1;
}

// ================================================================ the clock

TExtWatch::TExtWatch(QWidget *parent)
    : platform::TCustomControl(parent),
      FWatchTimer(new platform::TTimer(this)),
      FAnimationTimer(new platform::TTimer(this)),
      FRollTimer(new platform::TTimer(this))
{
    // The control starts without keyboard focus, so WantedKeys returns no keys until a focus
    // policy with tab focus is set.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(180, 180);
    FWatchTimer->SetEnabled(false);
    // In Auto mode this timer repaints ten times a second; the hands are recomputed from the wall
    // clock on each repaint.
    FWatchTimer->SetInterval(100);
    FWatchTimer->OnTimer = [this](platform::TObject *) { RefreshHands(); };
    FAnimationTimer->SetEnabled(false);
    // Each tick of the animation timer moves a hand one step toward its target.
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->OnTimer = [this](platform::TObject *) { AnimationTimerTick(); };
    FRollTimer->SetEnabled(false);
    // Each tick of the roll timer scrolls the AM/PM text by one pixel row.
    FRollTimer->SetInterval(10);
    FRollTimer->OnTimer = [this](platform::TObject *) { RollTick(); };
    // Any appearance change forces the cached face to be rebuilt on the next paint.
    FAppearance.OnChange = [this](platform::TObject *) { InvalidateFace(); };
    FSettings.OnChange = [this](platform::TObject *) { SettingsUpdated(); };
}

TExtWatch::~TExtWatch()
{
    // Handlers are unhooked and timers stopped first, so nothing calls back into the clock while
    // its members are being destroyed.
    FAppearance.OnChange = nullptr;
    FSettings.OnChange = nullptr;
    for (platform::TTimer *t : {FWatchTimer, FAnimationTimer, FRollTimer}) {
        t->SetEnabled(false);
        t->OnTimer = nullptr;
    }
}

// The animation timer runs exactly while a hand is travelling to its target.
bool TExtWatch::Animating() const { return FAnimationTimer->Enabled(); }

platform::TWantedKeys TExtWatch::WantedKeys() const
{
    // Keys are requested only when tab focus is enabled; the constructor sets NoFocus, so by
    // default none are.
    if (focusPolicy() & Qt::TabFocus)
        return {platform::wkArrows, platform::wkTab, platform::wkEnter, platform::wkEscape, platform::wkChars};
    return {};
}

TDateTime TExtWatch::CurrentTime() const
{
    // TimeOffset counts minutes and a TDateTime day has 1440 of them; for example an offset of 60
    // adds 1/24 of a day.
    if (FSettings.Auto())
        return platform::Now() + FSettings.TimeOffset() / 1440.0;
    return FTime;
}

void TExtWatch::SetTime(TDateTime value)
{
    // An unchanged time neither repaints nor updates the AM flag.
    if (value == FTime)
        return;
    InternalSetTime(value);
    RefreshHands();
}

void TExtWatch::InternalSetTime(TDateTime value)
{
    if (value == FTime)
        return;
    FTime = value;
    // Marking the change as internal lets SetAMFlag update the flag without starting the AM/PM
    // roll animation.
    FInternalSet = true;
    SetAMFlag(Decoded(value).h < 12);
    FInternalSet = false;
}

void TExtWatch::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TExtWatch::SetShowAMPM(bool value)
{
    // Both toggles rebuild the face even when the value is unchanged.
    FShowAMPM = value;
    InvalidateFace();
}

void TExtWatch::SetShowNumbers(bool value)
{
    FShowNumbers = value;
    InvalidateFace();
}

TWatchGeometry TExtWatch::Geometry() const
{
    // The geometry is recomputed from the current size on each call; none is cached.
    return WatchGeometry(TRect(0, 0, width(), height()), FAppearance.Size());
}

TRect TExtWatch::GetWatchRect() const { return Geometry().Face; }
TPoint TExtWatch::GetWatchCenter() const { return Geometry().Center; }
double TExtWatch::GetRadius() const { return Geometry().R; }

TRect TExtWatch::GetAMPMRect()
{
    // A rectangle at (-1, -1, -1, -1) has no width, so hit tests against it always fail when the
    // AM/PM box is hidden.
    if (!FShowAMPM)
        return TRect(-1, -1, -1, -1);
    // A 1×1 bitmap provides a canvas to measure the AM/PM font outside of painting.
    platform::TBitmap measure(1, 1);
    return WatchAMPMRect(measure.Canvas(), FAppearance, Geometry());
}

// The AM flag is passed along, so a click on the dial picks the hour in the half of the day
// already shown.
int TExtWatch::HourFromPoint(int x, int y) const { return grid::HourFromPoint(GetWatchCenter(), x, y, FAM); }
int TExtWatch::MinuteFromPoint(int x, int y) const { return grid::MinuteFromPoint(GetWatchCenter(), x, y); }

void TExtWatch::SetHour(int hour)
{
    const THms t = Decoded(CurrentTime());
    // The hour is not range-checked here; an unchanged hour does nothing.
    if (hour == t.h)
        return;
    // Internal calls come from the animation timer and from direct jumps, so they always set the
    // hour at once even with animation on.
    if (!FAnimation || FInternalCall) {
        InternalSetTime(Encoded(hour, t.m, t.s, t.ms));
        RefreshHands();
        // Without animation every change reports; an animation reports
        // when the hand arrives.
        if (hour == FCurrentHourTo || !FAnimation)
            Changed();
        return;
    }
    // With animation the target is only recorded; AnimationTimerTick moves the hand toward it and
    // reports Changed when it lands.
    FCurrentHourTo = hour;
    FHourAnimating = true;
    FAnimationTimer->SetEnabled(true);
}

void TExtWatch::SetMinute(int minute)
{
    const THms t = Decoded(CurrentTime());
    // The range check comes before any other work, so an invalid minute throws even when it would
    // match nothing.
    if (minute >= 60 || minute < 0)
        throw platform::Exception(QStringLiteral("Invalid time"));
    if (minute == t.m)
        return;
    // Animation records the start minute in FMinuteFrom, kept through the steps, so the hour
    // rollover below still sees where the hand came from.
    if (FAnimation && !FInternalCall) {
        FCurrentMinuteTo = minute;
        FHourAnimating = false;
        FMinuteFrom = t.m;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    if (!FAnimation)
        FMinuteFrom = t.m;
    int hour = t.h;
    // Reaching 0 from beyond the half-hour is read as passing 12 o'clock forward; for example 59
    // to 0 turns 10:59 into 11:00 and 23:59 into 0:00, while 20 to 0 keeps the hour.
    if (minute == 0 && FMinuteFrom > 30) {
        // The hand passed the top going forward.
        hour = hour == 23 ? 0 : hour + 1;
        // Resetting the start stops later steps of the same animation from rolling the hour again.
        FMinuteFrom = 0;
    }
    InternalSetTime(Encoded(hour, minute, t.s, t.ms));
    RefreshHands();
    // During animation only the step that lands on the target reports; direct changes always
    // report.
    if (minute == FCurrentMinuteTo || !FAnimation)
        Changed();
}

void TExtWatch::AnimationTimerTick()
{
    // Turning animation off while a hand is travelling stops it where it is.
    if (!FAnimation) {
        FAnimationTimer->SetEnabled(false);
        return;
    }
    const THms t = Decoded(CurrentTime());
    // Marks the set calls below as internal, so they apply at once instead of starting a new
    // animation.
    FInternalCall = true;
    if (FHourAnimating) {
        if (t.h == FCurrentHourTo) {
            FAnimationTimer->SetEnabled(false);
            // The step that landed on the target has already reported Changed; this call returns
            // at once because the hour already matches.
            SetHour(FCurrentHourTo);
        } else {
            // StepHour chooses the next hour from the current one, the target and the factor, so
            // the hand moves in steps per tick.
            SetHour(StepHour(t.h, FCurrentHourTo, FAnimationFactor));
        }
    } else {
        if (t.m == FCurrentMinuteTo) {
            FAnimationTimer->SetEnabled(false);
            SetMinute(FCurrentMinuteTo);
        } else {
            SetMinute(StepMinute(t.m, FCurrentMinuteTo, FAnimationFactor));
        }
    }
    FInternalCall = false;
}

void TExtWatch::SetAMFlag(bool am)
{
    // Only a real change of the half of the day goes further.
    if (am == FAM)
        return;
    FAM = am;
    // The roll shows only when animating, the AM/PM box is visible with a fill colour, and the
    // change did not come from an internal time set.
    if (FAnimation && FShowAMPM && FAppearance.AMPMColor() != clNone && !FInternalSet) {
        FRollToAM = am;
        FRollStep = 0;
        FRollTimer->SetEnabled(true);
    }
    InvalidateFace();
}

void TExtWatch::RollTick()
{
    const TRect box = GetAMPMRect();
    // The roll covers the inner box height, which is the box height minus its one-pixel frame on
    // top and bottom.
    const int h = box.Height() - 2;
    ++FRollStep;
    if (FRollStep >= h) {
        // A step of -1 marks the roll as finished; Paint then draws the static box from the
        // rebuilt face.
        FRollStep = -1;
        FRollTimer->SetEnabled(false);
        InvalidateFace();
        return;
    }
    update();
}

void TExtWatch::WatchKeyDown(quint16 key)
{
    // In Auto mode the wall clock drives the time and keys are ignored.
    if (FSettings.Auto())
        return;
    const THms t = Decoded(CurrentTime());
    // A change the clock makes at once reports as the hand's arrival.
    auto immediateHour = [this](int hour) {
        FCurrentHourTo = hour;
        FInternalCall = true;
        SetHour(hour);
        FInternalCall = false;
    };
    switch (key) {
    case 'A':
        // A and P switch to the same hour in the other half of the day, only when not already in
        // it.
        if (t.h >= 12)
            SetHour(t.h - 12);
        break;
    case 'P':
        if (t.h < 12)
            SetHour(t.h + 12);
        break;
    // Page Up and Page Down move one hour; from 23 up or from 0 down the hour wraps at once
    // without animation.
    case platform::VK_PRIOR:
        if (t.h < 23)
            SetHour(t.h + 1);
        else
            immediateHour(0);
        break;
    case platform::VK_NEXT:
        if (t.h > 0)
            SetHour(t.h - 1);
        else
            immediateHour(23);
        break;
    case platform::VK_END: SetMinute(0); break;
    // Home jumps straight to 12:mm, noon, in either half of the day.
    case platform::VK_HOME: immediateHour(12); break;
    case platform::VK_LEFT:
        if (t.m > 0) {
            SetMinute(t.m - 1);
        } else {
            // Going back from minute 0 moves to minute 59 of the previous hour, wrapping 0 to 23,
            // in one set and one report.
            SetTime(Encoded(t.h == 0 ? 23 : t.h - 1, 59, t.s, t.ms));
            Changed();
        }
        break;
    case platform::VK_RIGHT:
        // Going forward from 59 sets minute 0, which SetMinute turns into the next hour because
        // the previous minute was past the half-hour.
        if (t.m < 59)
            SetMinute(t.m + 1);
        else
            SetMinute(0);
        break;
    default: break;
    }
}

void TExtWatch::KeyDown(quint16 &key, platform::TShiftState shift)
{
    platform::TCustomControl::KeyDown(key, shift);
    // The base handler may consume the key by setting it to 0; only keys left over move the clock.
    if (key != 0)
        WatchKeyDown(key);
}

void TExtWatch::MouseMove(platform::TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseMove(shift, x, y);
    const TRect box = GetAMPMRect();
    // The hand cursor marks the clickable AM/PM box; when the box is hidden no point matches.
    const bool onBox = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
    SetCursor(onBox ? platform::crHandPoint : platform::crDefault);
}

void TExtWatch::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseUp(button, shift, x, y);
    if (FSettings.Auto())
        return;
    // When InFace reports false for the point, the click sets the minute from the point's
    // direction.
    if (!InFace(GetWatchRect(), x, y)) {
        SetMinute(MinuteFromPoint(x, y));
        return;
    }
    const TRect box = GetAMPMRect();
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) {
        // With animation the flag flips first and starts the roll; the internal time set inside
        // SetHour then finds the flag already matching.
        if (FAnimation)
            SetAMFlag(!FAM);
        const int h = Decoded(FTime).h;
        // A click on the box swaps halves: for example 9 becomes 21 and 21 becomes 9.
        const int hour = h < 12 ? h + 12 : h - 12;
        FCurrentHourTo = hour;
        // The swap applies at once and reports Changed, like the key jumps.
        FInternalCall = true;
        SetHour(hour);
        FInternalCall = false;
        return;
    }
    // Any other click sets the hour from the point's direction, in the current half of the day.
    SetHour(HourFromPoint(x, y));
}

void TExtWatch::SettingsUpdated()
{
    // The 100 ms repaint timer runs only in Auto mode.
    FWatchTimer->SetEnabled(FSettings.Auto());
    if (FSettings.Auto()) {
        // Auto mode stores the wall-clock time and its half of the day without a roll; the offset
        // is applied later by CurrentTime.
        FTime = platform::Now();
        FInternalSet = true;
        SetAMFlag(Decoded(FTime).h < 12);
        FInternalSet = false;
    }
    InvalidateFace();
}

// Recolours the current appearance in place; ApplyWatchStyleColors leaves tsCustom untouched.
void TExtWatch::SetComponentStyle(TQLXStyle style) { ApplyWatchStyleColors(FAppearance, style); }

// The hands are not cached, so a plain repaint redraws them from the current time.
void TExtWatch::RefreshHands() { update(); }

void TExtWatch::InvalidateFace()
{
    FFaceValid = false;
    update();
}

void TExtWatch::Resize() { InvalidateFace(); }

void TExtWatch::UpdateCache()
{
    // The cache holds everything but the hands and the rolling AM/PM text, at the control's full
    // size.
    const TRect client(0, 0, width(), height());
    FBKGCache.SetSize(client.Width(), client.Height());
    TCanvas &c = FBKGCache.Canvas();
    // What lies behind the face: the control's own background.
    c.Brush.Style = platform::bsSolid;
    // Filling with the palette's background colour first covers the corners a circle or rounded
    // face leaves open.
    c.Brush.Color = platform::QColorToColor(palette().color(backgroundRole()));
    c.FillRect(client);
    const TWatchGeometry g = Geometry();
    DrawWatchBackground(c, FAppearance, client, g);
    DrawWatchTickMarks(c, FAppearance, g);
    if (FShowNumbers)
        DrawWatchNumbers(c, FAppearance, g);
    if (FShowAMPM)
        DrawWatchAMPM(c, FAppearance, WatchAMPMRect(c, FAppearance, g), FAM);
    c.Release();
    FFaceValid = true;
    // Counts face rebuilds; nothing in this file reads the count.
    ++FFacePaints;
}

void TExtWatch::Paint()
{
    // In Auto mode the half of the day is updated here directly, without a roll, and a change
    // rebuilds the face.
    if (FSettings.Auto()) {
        // The running clock's half of the day follows the wall clock.
        const bool am = Decoded(CurrentTime()).h < 12;
        if (am != FAM) {
            FAM = am;
            FFaceValid = false;
        }
    }
    // A resize that has not yet invalidated the face is caught by comparing the cache size.
    if (!FFaceValid || FBKGCache.Width() != width() || FBKGCache.Height() != height())
        UpdateCache();
    // The hands over a copy of the face, shown in one piece.
    QImage frame = FBKGCache.Image().copy();
    {
        TCanvas c(&frame);
        const TWatchGeometry g = Geometry();
        // While a roll runs, the inner box is drawn from a strip twice its height with AM on top
        // and PM below.
        if (FRollStep >= 0 && FShowAMPM) {
            const TRect box = WatchAMPMRect(c, FAppearance, g);
            const TRect inner(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
            const int h = inner.Height();
            if (h > 0 && inner.Width() > 0) {
                platform::TBitmap strip(inner.Width(), 2 * h);
                TCanvas &s = strip.Canvas();
                s.Brush.Color = FAppearance.AMPMColor();
                s.FillRect(TRect(0, 0, inner.Width(), 2 * h));
                s.Font = FAppearance.AMPMFont();
                s.Brush.Style = platform::bsClear;
                TRect upper(0, 0, inner.Width(), h);
                TRect lower(0, h, inner.Width(), 2 * h);
                const unsigned centred = platform::DT_SINGLELINE | platform::DT_CENTER | platform::DT_VCENTER;
                s.DrawText(QStringLiteral("AM"), upper, centred);
                s.DrawText(QStringLiteral("PM"), lower, centred);
                // Step is capped at the inner height so the window never leaves the strip.
                const int step = std::min(FRollStep, h);
                // Rolling to AM, the window slides up from the PM half to the AM half; to PM it
                // slides down, for example h 11 and step 4 show rows 4 to 15.
                const int offset = FRollToAM ? h - step : step;
                c.CopyRect(inner, s, TRect(0, offset, inner.Width(), offset + h));
                c.Brush.Style = platform::bsClear;
                SetPen(c, FAppearance.AMPMBorderColor(), 1);
                // The frame is redrawn over the copied text, with no border line for clNone.
                if (FAppearance.AMPMBorderColor() == clNone)
                    c.Pen.Style = platform::psClear;
                if (FAppearance.AMPMFrame() == apRect)
                    c.Rectangle(box);
                else
                    c.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 5, 5);
                c.Pen.Style = platform::psSolid;
            }
        }
        // The second hand shows only in Auto mode with Second set, since a set time has no running
        // seconds.
        DrawWatchHands(c, FAppearance, g, CurrentTime(), FSettings.Auto() && FSettings.Second());
    }
    Canvas().CopyImage(0, 0, frame);
}

void TExtWatch::SetStyle(TWatchStyle value)
{
    // Only a new style resets the look; setting the current style again keeps any changes made
    // since.
    if (value == FStyle)
        return;
    FStyle = value;
    TWatchAppearance &a = FAppearance;
    // Every style starts from the defaults, so each case below sets only what differs.
    a.ResetToDefaults();
    // The smaller side is used for size-dependent marks: with 180 it gives SuperNova marks of 40
    // and 60 and a Sports centre point of 50.
    const int m = std::min(width(), height());
    auto font = [](const QString &name, int size, platform::TFontStyles style = 0, TColor color = platform::clWindowText) {
        return TFont(name, size, style, color);
    };
    auto recolored = [](TFont f, TColor color) {
        f.SetColor(color);
        return f;
    };
    const TColor windowText = platform::clWindowText;
    const TColor shadow = platform::clBtnShadow;
    // Four styles keep the default AM/PM font; all others get this face at the current size, and
    // some cases replace it again below.
    if (value != wsBlackWhite && value != wsSuperNova && value != wsSports && value != wsSmooth)
        a.SetAMPMFont(font(QStringLiteral("MS Sans Serif"), a.AMPMFont().Size()));
    switch (value) {
    case wsClassic:
        a.SetHourFont(font(QStringLiteral("Comic Sans MS"), 10, platform::fsBold));
        a.SetHourMarkLength(8);
        a.SetHourPointer(0);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointerShadow(shadow);
        a.SetMinuteMarkLength(4);
        // Styles also set the control's own options such as animation and the AM/PM and number
        // toggles, not just the appearance.
        SetAnimation(true);
        SetAnimationFactor(10);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsTower:
        a.SetAMPMFrame(apRect);
        a.SetBorderWidth(1);
        a.SetBackgroundColor(0xB1F0FE);
        a.SetBackgroundColorTo(0x5BCCE8);
        a.SetBackgroundGradient(wgDiagonalForward);
        a.SetCenterPointColor(0x002BD5);
        a.SetCenterPointSize(6);
        a.SetHourFont(font(QStringLiteral("Century"), a.HourFont().Size(), platform::fsBold, windowText));
        a.SetHourPointer(0);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointerShadow(shadow);
        a.SetSecondPointer(0x002BD5);
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        // The AM/PM box takes the background colour set a few lines above.
        a.SetAMPMColor(a.BackgroundColor());
        SetShowNumbers(false);
        a.SetTickMarks(tmHours);
        break;
    case wsFluorescent:
        a.SetAMPMFont(recolored(font(QStringLiteral("MS Sans Serif"), 10), windowText));
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFF3E3E);
        a.SetBackgroundColor(0);
        a.SetBackgroundColorTo(0);
        a.SetCenterPointColor(0xFF3E3E);
        a.SetCenterPointBorderColor(0);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointSize(20);
        a.SetHourFont(font(QStringLiteral("MS Sans Serif"), 8, 0, windowText));
        a.SetHourColor(0xFF3E3E);
        a.SetHourMarkLength(10);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetHourPointer(0xFF3E3E);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0xFF3E3E);
        a.SetMinutePointer(0xFF3E3E);
        a.SetMinutePointerShadow(shadow);
        a.SetMinutePointerSize(2);
        a.SetShape(wsRoundRect);
        a.SetTickMarks(tmHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsEmerald:
        a.SetAMPMFont(recolored(a.AMPMFont(), 0xA00000));
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0x3AE800);
        a.SetBackgroundColor(0x3AE800);
        a.SetBackgroundColorTo(0);
        a.SetBackgroundGradient(wgDiagonalForward);
        a.SetCenterPointBorderColor(0x40FF00);
        a.SetCenterPointColor(0x38E100);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointSize(16);
        // The hour font takes the background colour set above, matching the hour marks on the next
        // line.
        a.SetHourFont(recolored(font(QStringLiteral("MS Sans Serif"), a.HourFont().Size()), a.BackgroundColor()));
        a.SetHourColor(a.BackgroundColor());
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetHourPointer(0x40FF00);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(0x40FF00);
        a.SetMinutePointerShadow(shadow);
        a.SetSecondPointer(0x00FFFF);
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        a.SetAMPMColor(clNone);
        a.SetTickMarks(tmHours);
        SetShowNumbers(false);
        SetShowAMPM(false);
        break;
    case wsBlueStar:
        a.SetAMPMFont(recolored(font(QStringLiteral("MS Sans Serif"), 10), 0xA00000));
        a.SetAMPMBorderColor(clNone);
        a.SetAMPMColor(clNone);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD5D5);
        a.SetBackgroundColor(0xFFD5D5);
        a.SetBackgroundColorTo(0xA00000);
        a.SetBackgroundGradient(wgRadial);
        // The hour font takes the background colour set above.
        a.SetHourFont(recolored(font(QStringLiteral("MS Sans Serif"), 8), a.BackgroundColor()));
        a.SetHourPointer(0xA00000);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(0xA00000);
        a.SetMinutePointerShadow(shadow);
        a.SetShape(wsRoundRect);
        a.SetPointerStyle(psPointer);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsFuchsia:
        a.SetAMPMFont(recolored(font(QStringLiteral("MS Sans Serif"), 10), windowText));
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD0FF);
        a.SetBackgroundColor(0);
        a.SetBackgroundColorTo(0);
        a.SetCenterPointBorderColor(0xDD68DD);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointSize(20);
        a.SetHourFont(font(QStringLiteral("MS Sans Serif"), 8, 0, windowText));
        a.SetHourColor(0xFFD0FF);
        a.SetHourMarkLength(10);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetHourPointer(0xFFD0FF);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0xFFD0FF);
        a.SetMinutePointer(0xFFD0FF);
        a.SetMinutePointerShadow(shadow);
        a.SetMinutePointerSize(2);
        a.SetSecondPointer(0xDD68DD);
        a.SetShape(wsRect);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsBlack:
        a.SetBackgroundColor(0x202020);
        a.SetBackgroundColorTo(clNone);
        a.SetBorderColor(0);
        a.SetCenterPointBorderColor(0xFFFFFF);
        a.SetCenterPointOuterBorderColor(0xFFFFFF);
        a.SetCenterPointColor(0xFFFFFF);
        a.SetHourColor(0x585858);
        a.SetHourFont(font(QStringLiteral("Century Gothic"), 11, 0, 0xFFFFFF));
        a.SetHourPointer(0xFFFFFF);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinuteColor(0x585858);
        a.SetMinutePointer(0xFFFFFF);
        a.SetMinutePointerShadow(shadow);
        a.SetMinuteMarkLength(4);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsBlackWhite:
        a.SetBackgroundColor(0xFFFFFF);
        a.SetBackgroundColorTo(clNone);
        a.SetBorderColor(0);
        a.SetBorderWidth(8);
        a.SetCenterPointBorderColor(0);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointColor(0);
        a.SetCenterPointSize(8);
        a.SetHourColor(0x585858);
        a.SetHourFont(font(QStringLiteral("Century Gothic"), 14, platform::fsBold, 0));
        a.SetHourPointer(0);
        a.SetHourPointerShadow(shadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(0);
        a.SetMinutePointerShadow(shadow);
        a.SetMinuteMarkLength(4);
        a.SetSecondPointer(0x000080);
        a.SetPointerStyle(psPointer);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsGray:
        a.SetAMPMFont(font(QStringLiteral("MS Sans Serif"), 10));
        a.SetBackgroundColor(0xD1D1D1);
        a.SetBackgroundColorTo(0x6C6C6C);
        a.SetBackgroundGradient(wgRadial);
        a.SetBorderColor(0x454545);
        a.SetCenterPointBorderColor(0x454545);
        a.SetCenterPointColor(0);
        a.SetCenterPointOuterBorderColor(clNone);
        a.SetHourColor(0);
        a.SetHourFont(font(QStringLiteral("Comic Sans MS"), 8));
        a.SetHourPointer(0x4E4E4E);
        a.SetHourPointerShadow(clNone);
        a.SetHourPointerSize(1);
        a.SetMinuteColor(0x808080);
        a.SetMinutePointer(0x4E4E4E);
        a.SetMinutePointerShadow(clNone);
        a.SetMinutePointerSize(1);
        a.SetSecondPointer(0x0000FF);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsSuperNova:
        a.SetBackgroundColorTo(0xD1D3D3);
        a.SetBorderColor(clNone);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointSize(10);
        // Marks sized from the control: with m 180 the hour marks are 40 pixels long and the
        // minute marks 60.
        a.SetHourMarkLength(Rounded(m / 4.5));
        a.SetHourPointer(0);
        a.SetHourPointerShadow(shadow);
        a.SetMinuteColor(0x808080);
        a.SetMinuteMarkLength(m / 3);
        a.SetMinutePointer(0);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsSports:
        a.SetBackgroundColor(0);
        a.SetBackgroundColorTo(clNone);
        a.SetBorderColor(0);
        a.SetBorderWidth(1);
        a.SetCenterPointBorderColor(0xFF0000);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointColor(0x191919);
        // The centre point grows with the control, for example 50 pixels for m 180.
        a.SetCenterPointSize(Rounded(m / 3.6));
        a.SetHourColor(0xABB0B1);
        a.SetHourFont(font(QStringLiteral("Times New Roman"), 9, 0, 0x797979));
        a.SetHourPointer(0x0000FF);
        a.SetHourPointerShadow(clNone);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0x808080);
        a.SetMinutePointer(0x00FFFF);
        a.SetMinutePointerSize(2);
        a.SetMinutePointerShadow(clNone);
        a.SetMinuteMarkLength(1);
        a.SetSecondPointer(0x188BFE);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsSmooth:
        a.SetBackgroundColor(0xFFFFFF);
        a.SetBackgroundColorTo(0xABB0B1);
        a.SetBorderColor(0x585858);
        a.SetBorderWidth(1);
        a.SetCenterPointBorderColor(0);
        a.SetCenterPointOuterBorderColor(0x4A4A4A);
        a.SetCenterPointColor(0xFFFFFF);
        a.SetCenterPointSize(6);
        a.SetHourColor(0xABB0B1);
        a.SetHourFont(font(QStringLiteral("Times New Roman"), 9, 0, 0x797979));
        a.SetHourPointer(0x4A4A4A);
        a.SetHourPointerShadow(0xB2B2B2);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0x808080);
        a.SetMinutePointer(0x4A4A4A);
        a.SetMinutePointerSize(2);
        a.SetMinutePointerShadow(0xB2B2B2);
        a.SetMinuteMarkLength(1);
        a.SetSecondPointer(0x4A4A4A);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    }
}

} // namespace grid
