/*
 * Computes the geometry of grid cell indicators and paints them on a TCanvas: progress bars (a
 * formatted text bar, and a cell bar that is stacked, smooth or made of blocks), progress pies,
 * range bars, shapes and the wavy error underline. The geometry functions (ProgressBarText,
 * CellProgressLevel, CellProgressSegments, TProgressBlocks, ProgressPieEnd, StarPoints,
 * CellShapeGeometry, ErrorUnderlinePath) only compute text, colours, rectangles and points. Each
 * Draw function sets pen, brush and font on the canvas, then paints what those functions return.
 * The Draw functions leave pen, brush and font as they set them; only DrawProgressBar restores the
 * brush colour it found.
 */
#include "grid/markup/draw/CellIndicators.h"

#include "platform/controls/EditLayout.h"
#include "platform/core/Format.h"
#include "platform/core/SysUtils.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::clNone;
using platform::Round;

namespace {

// Every pixel value in this file is rounded with platform::Round and then narrowed to int through
// this helper.
int RoundInt(double v) { return int(Round(v)); }

// The conversion character of the only number specifier of a format, 0
// when it has none, more than one, or a text one.
QChar NumberConversion(const QString &format)
{
    QChar found;
    int count = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) != u'%')
            continue;
        qsizetype j = i + 1;
        // A doubled "%%" is a literal percent sign, so both characters are skipped and nothing is
        // counted.
        if (j < format.size() && format.at(j) == u'%') {
            i = j;
            continue;
        }
        // Skips the index, alignment, width and precision characters (digits, ':', '-', '.', '*')
        // to reach the conversion character.
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == u':' || format.at(j) == u'-' ||
                                     format.at(j) == u'.' || format.at(j) == u'*'))
            ++j;
        // A specifier cut off by the end of the format makes the whole format unusable, not just
        // that specifier.
        if (j >= format.size())
            return QChar();
        const QChar type = format.at(j).toLower();
        // An "s" or "p" conversion rejects the whole format, even when a number conversion is also
        // present.
        if (type == u's' || type == u'p')
            return QChar();
        found = type;
        ++count;
        i = j;
    }
    // For example "%d of %d" counts two specifiers and gives 0, so ProgressBarText falls back to
    // the plain percent text.
    return count == 1 ? found : QChar();
}

void FillSegment(TCanvas &canvas, const TRect &s, TColor c, TColor c2, const TCellProgressLook &look)
{
    // With a gradient, the segment is split in half across its thickness: the first half runs from
    // c2 to c and the second from c to c2, so c lies along the middle line and c2 along both
    // edges.
    if (!look.ShowGradient) {
        FillRectWithColor(canvas, s, c);
        return;
    }
    if (look.Vertical) {
        const int middle = s.Left + (s.Right - s.Left) / 2;
        DrawGradient(canvas, c2, c, true, TRect(s.Left, s.Top, middle, s.Bottom), look.Steps);
        DrawGradient(canvas, c, c2, true, TRect(middle, s.Top, s.Right, s.Bottom), look.Steps);
    } else {
        const int middle = s.Top + (s.Bottom - s.Top) / 2;
        DrawGradient(canvas, c2, c, false, TRect(s.Left, s.Top, s.Right, middle), look.Steps);
        DrawGradient(canvas, c, c2, false, TRect(s.Left, middle, s.Right, s.Bottom), look.Steps);
    }
}

} // namespace

TProgressText ProgressBarText(double value, int minimum, int maximum, const QString &format)
{
    TProgressText result{QString(), 0};
    // The value is formatted only when the format has exactly one number conversion. d, u and x
    // receive the rounded value as an integer, and every other conversion receives the double.
    const QChar conversion = format.isEmpty() ? QChar() : NumberConversion(format);
    bool formatted = false;
    if (!conversion.isNull()) {
        try {
            if (conversion == u'd' || conversion == u'u' || conversion == u'x')
                result.Text = platform::Format(format, {static_cast<long long>(Round(value))});
            else
                result.Text = platform::Format(format, {value});
            formatted = true;
        } catch (const platform::Exception &) {
            formatted = false; // never raise inside a paint
        }
    }
    if (formatted) {
        // A zero-width range has no proportion, so the bar is either full (value at or above
        // maximum) or empty. Otherwise, for example, value 50 with range 0..200 gives 25.
        if (maximum == minimum)
            result.Percent = value >= maximum ? 100 : 0;
        else
            result.Percent = RoundInt((value - minimum) * 100.0 / (double(maximum) - minimum));
    } else {
        // The fallback treats the value itself as a percentage and ignores minimum and maximum, so
        // 150 shows "150%" and fills the whole bar. The clamp to -1..101 keeps a huge rounded
        // value from overflowing int before the final clamp.
        const auto rounded = Round(value);
        result.Text = QString::number(rounded) + u'%';
        result.Percent = int(std::clamp<std::int64_t>(rounded, -1, 101));
    }
    result.Percent = std::clamp(result.Percent, 0, 100);
    return result;
}

TProgressSegment CellProgressLevel(int percent, const TCellProgressLook &look)
{
    // Picks the colour pair of the first level whose threshold lies above percent. Only exactly
    // 100 or more reaches level 3. The returned Rect is empty; callers set it.
    if (percent < look.Level1Perc)
        return {TRect(), look.Level0Color, look.Level0ColorTo};
    if (percent < look.Level2Perc)
        return {TRect(), look.Level1Color, look.Level1ColorTo};
    if (percent < 100)
        return {TRect(), look.Level2Color, look.Level2ColorTo};
    return {TRect(), look.Level3Color, look.Level3ColorTo};
}

TProgressSegments CellProgressSegments(const TRect &rect, int percent, const TCellProgressLook &look)
{
    TProgressSegments out;
    // Zero or a negative percent yields no segments.
    if (percent <= 0)
        return out;
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    // E is the bar's length along its direction less two, for the 1-pixel inset at each end.
    // Horizontal segments grow rightwards from L + 1, vertical ones upwards from the bottom.
    const int E = (look.Vertical ? B - T : R - L) - 2;
    if (look.Stacked) {
        // Example for a horizontal bar 102 wide (E = 100), Level1Perc 30, Level2Perc 70 and
        // percent 80: w0 = 30 covers L+1..L+31, w1 = 40 covers L+31..L+71, and w2 = 10 covers
        // L+71..L+81.
        const int w0 = percent < look.Level1Perc ? RoundInt(percent / 100.0 * E) : RoundInt(look.Level1Perc / 100.0 * E);
        const TRect s0 = look.Vertical ? TRect(L + 1, B - w0, R - 1, B - 1) : TRect(L + 1, T + 1, L + 1 + w0, B - 1);
        out.Items[out.Count++] = {s0, look.Level0Color, look.Level0ColorTo};
        if (percent < look.Level1Perc)
            return out;
        const int w1 = percent < look.Level2Perc ? RoundInt(E * (percent - look.Level1Perc) / 100.0)
                                                 : RoundInt(E * (look.Level2Perc - look.Level1Perc) / 100.0);
        const TRect s1 = look.Vertical ? TRect(L + 1, s0.Top - w1, R - 1, s0.Top)
                                       : TRect(s0.Right, T + 1, s0.Right + w1, B - 1);
        out.Items[out.Count++] = {s1, look.Level1Color, look.Level1ColorTo};
        if (percent < look.Level2Perc)
            return out;
        // At 100 percent the last length is whatever remains of E, so rounding of w0 and w1 cannot
        // leave a gap before the inner edge.
        const int w2 = percent == 100 ? RoundInt(double(E) - w0 - w1) : RoundInt(E * (percent - look.Level2Perc) / 100.0);
        const TRect s2 = look.Vertical ? TRect(L + 1, s1.Top - 1 - w2, R - 1, s1.Top - 1)
                                       : TRect(s1.Right, T + 1, s1.Right + w2, B - 1);
        // The level-2 colours are not used when stacked.
        out.Items[out.Count++] = {s2, look.Level3Color, look.Level3ColorTo};
        return out;
    }
    // A non-stacked look without CompletionSmooth gets no segments here. DrawCellProgress paints
    // that case as blocks.
    if (!look.CompletionSmooth)
        return out;
    // A smooth bar is a single segment whose colours come from the level that percent falls in.
    const int w = RoundInt(percent / 100.0 * E);
    TProgressSegment s = CellProgressLevel(percent, look);
    s.Rect = look.Vertical ? TRect(L + 1, B - 1 - w, R - 1, B - 1) : TRect(L + 1, T + 1, L + 1 + w, B - 1);
    out.Items[out.Count++] = s;
    return out;
}

TProgressBlocks::TProgressBlocks(const TRect &rect, int percent, bool vertical) : m_rect(rect), m_vertical(vertical)
{
    const int E = (vertical ? rect.Bottom - rect.Top : rect.Right - rect.Left) - 2;
    // m_n is the filled length in pixels. A length of 0 or 1 draws nothing, and up to 9 draws a
    // single block.
    m_n = RoundInt(double(percent) * E / 100.0);
    if (m_n <= 1)
        m_count = 0;
    else if (m_n < 10)
        m_count = 1;
    else
        m_count = m_n / 9 + (m_n % 9 > 2 ? 1 : 0);
}

TRect TProgressBlocks::Block(int index) const
{
    const int L = m_rect.Left, T = m_rect.Top, R = m_rect.Right, B = m_rect.Bottom;
    // A short fill is a single block of m_n - 1 pixels, whatever the index.
    if (m_n < 10) {
        return m_vertical ? TRect(L + 2, B - 1 - m_n, R - 2, B - 2) : TRect(L + 2, T + 2, L + 1 + m_n, B - 2);
    }
    // Block i starts 9 pixels after block i - 1; the last one of a
    // remainder r is r - 1 pixels long.
    const bool remainder = index == m_count - 1 && m_n % 9 > 2;
    // Continuing m_n = 50: block 5 is the remainder block, starting at 2 + 45 = 47 and 4 pixels
    // long. It ends at L + 51, which is L + 1 + m_n, like the short form.
    const int length = remainder ? m_n % 9 - 1 : 7;
    const int start = 2 + 9 * index;
    if (m_vertical)
        return TRect(L + 2, B - start - length, R - 2, B - start);
    return TRect(L + start, T + 2, L + start + length, B - 2);
}

TPoint ProgressPieEnd(const TRect &r, int percent)
{
    const int cx = r.Left + (r.Right - r.Left) / 2;
    const int cy = r.Top + (r.Bottom - r.Top) / 2;
    // The angle runs clockwise from twelve o'clock, as screen y grows downwards. For example, 25
    // percent gives a = pi/2, the right end of the horizontal diameter. The radii use width + 1
    // and height + 1 over two.
    const double a = percent / 100.0 * 2 * M_PI;
    return TPoint(cx + RoundInt((r.Right - r.Left + 1) * 0.5 * std::sin(a)),
                  cy - RoundInt((r.Bottom - r.Top + 1) * 0.5 * std::cos(a)));
}

std::array<TPoint, 10> StarPoints(int x, int y, int w, int h)
{
    std::array<TPoint, 10> points{};
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    const double rx = w / 2;
    const double ry = h / 2;
    for (int k = 0; k < 10; ++k) {
        // Even k are the outer tips; odd k are inner corners at a third of the radius. The ten
        // points are 36 degrees apart, starting at the top tip and going clockwise.
        const double r = k % 2 == 0 ? rx : rx / 3;
        const double r2 = k % 2 == 0 ? ry : ry / 3;
        points[std::size_t(k)] = TPoint(cx + RoundInt(std::sin(k * M_PI / 5) * r), cy - RoundInt(std::cos(k * M_PI / 5) * r2));
    }
    return points;
}

TShapeGeometry CellShapeGeometry(int X, int Y, int w, int h, int shape)
{
    TShapeGeometry g;
    // These three shapes use the largest square box that fits the cell.
    if (shape == csCircle || shape == csSquare || shape == csRoundSquare)
        w = h = std::min(w, h);
    auto polygon = [&g](std::initializer_list<TPoint> points) {
        g.Kind = TShapeGeometry::Polygon;
        for (const TPoint &p : points)
            g.Points[std::size_t(g.Count++)] = p;
    };
    switch (shape) {
    case csRectangle:
    case csSquare:
        g.Kind = TShapeGeometry::Rectangle;
        // Rectangles are inset one pixel on each side; ellipses fill the whole box.
        g.Rect = TRect(X + 1, Y + 1, X + w - 1, Y + h - 1);
        break;
    case csCircle:
    case csEllips:
        g.Kind = TShapeGeometry::Ellipse;
        g.Rect = TRect(X, Y, X + w, Y + h);
        break;
    case csTriangleLeft:
        polygon({{X + w, Y}, {X + w, Y + h}, {X, Y + h / 2}});
        break;
    case csTriangleRight:
        polygon({{X, Y}, {X, Y + h}, {X + w, Y + h / 2}});
        break;
    case csTriangleUp:
        polygon({{X, Y + h}, {X + w, Y + h}, {X + w / 2, Y}});
        break;
    case csTriangleDown:
        polygon({{X, Y}, {X + w, Y}, {X + w / 2, Y + h}});
        break;
    case csDiamond: {
        const int a = w / 2, b = h / 2;
        // Using 2 * a and 2 * b keeps the diamond symmetric when w or h is odd, at the cost of one
        // pixel.
        polygon({{X, Y + b}, {X + a, Y}, {X + 2 * a, Y + b}, {X + a, Y + 2 * b}});
        break;
    }
    case csLineVert:
        g.Kind = TShapeGeometry::Rectangle;
        g.Rect = TRect(X + w / 2, Y, X + w / 2 + 1, Y + h);
        break;
    case csLineHorz:
        g.Kind = TShapeGeometry::Rectangle;
        g.Rect = TRect(X, Y + h / 2, X + w, Y + h / 2 + 1);
        break;
    case csRoundRect:
    case csRoundSquare:
        g.Kind = TShapeGeometry::RoundRect;
        g.Rect = TRect(X, Y, X + w, Y + h);
        break;
    case csStar: {
        const auto star = StarPoints(X, Y, w, h);
        g.Kind = TShapeGeometry::Polygon;
        g.Count = 10;
        g.Points = star;
        break;
    }
    case csArrowUp:
    case csArrowDown: {
        // An even width lets the head meet at w / 2 and the shaft run from q to 3q. The head takes
        // half the height and the shaft the other half.
        if (w % 2)
            --w;
        const int q = w / 4;
        if (shape == csArrowUp)
            polygon({{X, Y + h / 2}, {X + w / 2, Y}, {X + w, Y + h / 2}, {X + 3 * q, Y + h / 2}, {X + 3 * q, Y + h},
                     {X + q, Y + h}, {X + q, Y + h / 2}});
        else
            polygon({{X, Y + h / 2}, {X + w / 2, Y + h}, {X + w, Y + h / 2}, {X + 3 * q, Y + h / 2}, {X + 3 * q, Y},
                     {X + q, Y}, {X + q, Y + h / 2}});
        break;
    }
    case csArrowLeft:
    case csArrowRight: {
        if (h % 2)
            --h;
        const int q = h / 4;
        if (shape == csArrowLeft)
            polygon({{X, Y + h / 2}, {X + w / 2, Y}, {X + w / 2, Y + q}, {X + w, Y + q}, {X + w, Y + 3 * q},
                     {X + w / 2, Y + 3 * q}, {X + w / 2, Y + h}});
        else
            polygon({{X + w, Y + h / 2}, {X + w / 2, Y}, {X + w / 2, Y + q}, {X, Y + q}, {X, Y + 3 * q},
                     {X + w / 2, Y + 3 * q}, {X + w / 2, Y + h}});
        break;
    }
    case csHalfStar: {
        const auto star = StarPoints(X, Y, w, h);
        // Top tip, bottom inner corner, then points 6 to 9, which lie left of the vertical axis:
        // the left half of the star.
        polygon({star[0], star[5], star[6], star[7], star[8], star[9]});
        break;
    }
    // Any other shape leaves g as constructed.
    default:
        break;
    }
    return g;
}

std::vector<TPoint> ErrorUnderlinePath(TPoint p0, TPoint p1, const TRect &rect, int offset)
{
    std::vector<TPoint> path;
    // The path is relative to rect and starts 3 pixels below the line at p0. It then alternates
    // between offset and offset + 3 every 3 pixels until it passes p1.X, so the wave is 3 pixels
    // high.
    path.emplace_back(rect.Left + p0.X, rect.Top + p0.Y + offset + 3);
    int g = 3;
    int x = p0.X;
    while (x <= p1.X) {
        g = g == 3 ? 0 : 3;
        path.emplace_back(rect.Left + x + 3, rect.Top + p1.Y + offset + g);
        x += 3;
    }
    // Trace for p0.X = 0 and p1.X = 5: points at x 0 (+3), 3 (+0), 6 (+3), then this closing point
    // at 9 (+0), the opposite level of the last one. The path always has at least two points.
    path.emplace_back(rect.Left + x + 3, rect.Top + p1.Y + offset + (g == 0 ? 3 : 0));
    return path;
}

void DrawProgressBar(TCanvas &canvas, TRect rect, TColor doneColor, TColor doneTextColor, TColor restColor,
                     TColor restTextColor, double value, int horizontalMargin, int verticalMargin, int minimum,
                     int maximum, const QString &format, TColor borderColor, bool invertedY)
{
    // The brush colour on entry is kept for the outermost frame.
    const TColor remembered = canvas.Brush.Color;
    SetSolidTools(canvas, doneColor, doneColor);
    canvas.Font.SetColor(doneTextColor);
    const TProgressText text = ProgressBarText(value, minimum, maximum, format);
    rect = TRect(rect.Left + horizontalMargin, rect.Top + verticalMargin, rect.Right - horizontalMargin,
                 rect.Bottom - verticalMargin);
    // split is the x where the done part ends. For example, a width of 200 at 25 percent splits 50
    // pixels in.
    const int split = rect.Left + RoundInt(rect.Width() * text.Percent / 100.0);
    const TRect done(rect.Left, rect.Top, split, rect.Bottom);
    const TRect rest(split, rect.Top, rect.Right, rect.Bottom);
    const platform::TSize size = canvas.TextExtent(text.Text);
    const int s = invertedY ? -1 : 1;
    const int x = rect.Left + (rect.Width() - size.cx) / 2;
    // The text is centred on the whole bar. With invertedY the height enters with the opposite
    // sign for a canvas whose y axis points up.
    const int y = rect.Top + (rect.Height() - s * size.cy) / 2;
    // The text is drawn once into each part with that part's colours, so it changes colour where
    // the bar does. The brush set before each call gives each part its background.
    canvas.TextRect(done, x, y, text.Text);
    SetSolidTools(canvas, restColor, restColor);
    canvas.Font.SetColor(restTextColor);
    canvas.TextRect(rest, x, y, text.Text);
    TRect frame(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    if (borderColor != clNone) {
        canvas.Brush.Color = borderColor;
        canvas.FrameRect(frame);
    }
    // A second frame, one pixel outside the border, is drawn in the brush colour the canvas had on
    // entry.
    frame = TRect(frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1);
    canvas.Brush.Color = remembered;
    canvas.FrameRect(frame);
}

void DrawCellProgress(TCanvas &canvas, const TRect &rect, int percent, const TCellProgressLook &look)
{
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    // Without ShowBorder, the outline takes the incomplete colour and merges into the background.
    const TColor outline = look.ShowBorder ? look.BorderColor : look.UnCompleteColor;
    SetSolidTools(canvas, outline, look.UnCompleteColor);
    canvas.Rectangle(rect);
    if (percent > 0) {
        if (look.Stacked || look.CompletionSmooth) {
            const TProgressSegments segments = CellProgressSegments(rect, percent, look);
            for (int i = 0; i < segments.Count; ++i) {
                const TProgressSegment &s = segments.Items[std::size_t(i)];
                FillSegment(canvas, s.Rect, s.Color, s.ColorTo, look);
            }
        } else {
            canvas.Brush.Color = look.UnCompleteColor;
            const TProgressSegment level = CellProgressLevel(percent, look);
            const TProgressBlocks blocks(rect, percent, look.Vertical);
            // Every block uses the colours of the level the whole percent falls in.
            for (int i = 0; i < blocks.Count(); ++i)
                FillSegment(canvas, blocks.Block(i), level.Color, level.ColorTo, look);
            canvas.Brush.Style = platform::bsClear;
        }
    }
    if (look.ShowPercentage) {
        canvas.Brush.Style = platform::bsClear;
        canvas.Font.SetName(look.Font.Name());
        canvas.Font.SetSize(look.Font.Size());
        canvas.Font.SetStyle(look.Font.Style());
        canvas.Font.SetColor(look.CompleteFontColor);
        const QString text = QString::number(percent) + u'%';
        const platform::TSize size = canvas.TextExtent(text);
        if (!look.Vertical) {
            canvas.TextOut(L + (R - L) / 2 - size.cx / 2, T + (B - T) / 2 - size.cy / 2, text);
        } else {
            const platform::TFont kept = canvas.Font;
            platform::TFont turned = look.Font;
            // The orientation is in tenths of a degree, so 900 turns the text upright. Width and
            // height swap in the centring, and the start sits below the middle because the text
            // runs upwards.
            turned.SetOrientation(900);
            canvas.Font = turned;
            canvas.TextOut(L + (R - L) / 2 - size.cy / 2, T + (B - T) / 2 + size.cx / 2, text);
            canvas.Font = kept;
        }
    }
    // The outline is drawn again with a clear brush, so fills and text cannot cover the border.
    canvas.Pen.Color = outline;
    canvas.Brush.Style = platform::bsClear;
    canvas.Rectangle(rect);
}

void DrawProgressPie(TCanvas &canvas, const TRect &rect, TColor color, int percent, bool invertedY)
{
    constexpr TColor kBorder = 0x808080;
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Color = kBorder;
    canvas.Pen.Width = 1;
    canvas.Ellipse(rect);
    const int cx = rect.Left + (rect.Right - rect.Left) / 2;
    const int cy = rect.Top + (rect.Bottom - rect.Top) / 2;
    // Two radii are drawn: centre to twelve o'clock, then centre to the end point. Together with
    // the ellipse they enclose the sector to fill.
    canvas.MoveTo(cx, rect.Top);
    canvas.LineTo(cx, cy);
    const TPoint end = ProgressPieEnd(rect, percent);
    canvas.LineTo(end.X, end.Y);
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = color;
    // At 0 percent both radii coincide, and a flood fill would spread over the whole disc.
    if (percent == 0)
        return;
    // The fill starts just right of the upright radius, near the top edge, and stops at pixels of
    // the border colour.
    if (!canvas.FloodFill(cx + 1, invertedY ? rect.Top - 2 : rect.Top + 2, kBorder, platform::fsBorder)) {
        // Pixels that cannot be read (a printer): the same sector drawn
        // as a pie, from the end radius counter-clockwise to twelve o'clock.
        canvas.Pie(rect.Left, rect.Top, rect.Right, rect.Bottom, end.X, end.Y, cx, rect.Top);
    }
}

void DrawRangeIndicator(TCanvas &canvas, TRect rect, int value, TColor positiveColor, TColor negativeColor,
                        bool showValue, int range)
{
    // After a 2-pixel inset, a positive value grows rightwards from the centre and a negative one
    // leftwards. For example, half = 50, range = 50 and value -20 fill centre-20 to centre.
    rect = TRect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
    const int half = rect.Width() / 2;
    const int centre = rect.Left + half;
    // With a range of 0 or less, no bar is drawn and the value is shown unclamped.
    if (range > 0) {
        value = std::clamp(value, -range, range);
        const double x = double(half) * value / range;
        if (value < 0) {
            SetSolidTools(canvas, negativeColor, negativeColor);
            canvas.Rectangle(centre + RoundInt(x), rect.Top, centre, rect.Bottom);
        } else {
            SetSolidTools(canvas, positiveColor, positiveColor);
            canvas.Rectangle(centre, rect.Top, centre + RoundInt(x), rect.Bottom);
        }
    }
    if (showValue) {
        canvas.Brush.Style = platform::bsClear;
        TRect r = rect;
        canvas.DrawText(QString::number(value), r, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
    }
}

void DrawCellShape(TCanvas &canvas, int x, int y, int w, int h, int shape, TColor brushColor, TColor penColor)
{
    SetSolidTools(canvas, penColor, brushColor);
    const TShapeGeometry g = CellShapeGeometry(x, y, w, h, shape);
    switch (g.Kind) {
    case TShapeGeometry::Rectangle:
        canvas.Rectangle(g.Rect);
        break;
    case TShapeGeometry::Ellipse:
        canvas.Ellipse(g.Rect);
        break;
    case TShapeGeometry::RoundRect:
        // Round rectangles always use 10-pixel corner ellipses.
        canvas.RoundRect(g.Rect.Left, g.Rect.Top, g.Rect.Right, g.Rect.Bottom, 10, 10);
        break;
    case TShapeGeometry::Polygon:
        // Only the first Count points are filled in by CellShapeGeometry.
        canvas.Polygon(std::vector<TPoint>(g.Points.begin(), g.Points.begin() + g.Count));
        break;
    case TShapeGeometry::None:
        break;
    }
}

void DrawErrorUnderline(QWidget *owner, TCanvas &canvas, const QString &text, int errorLength, int errorPosition,
                        int offset, const TRect &rect)
{
    // A layout with the owner's font and style, sized to the rect, gives the pixel position of
    // each character. Without an owner, the canvas font is used with no style.
    const QFont font = owner ? owner->font() : canvas.Font.ToQFont();
    const platform::TEditLayout edit(font, QSize(rect.Width(), rect.Height()), owner ? owner->style() : nullptr);
    const int length = int(text.size());
    TPoint p0;
    // An error starting at or past the end of the text begins 4 pixels after the last character.
    if (errorPosition < length) {
        p0 = edit.PosFromChar(text, errorPosition);
    } else {
        p0 = edit.PosFromChar(text, length);
        p0.X += 4;
    }
    TPoint p1;
    // An error reaching the end of the text runs 4 pixels past the last character and stays on
    // p0's line.
    if (errorPosition + errorLength < length) {
        p1 = edit.PosFromChar(text, errorPosition + errorLength - 1);
    } else {
        p1 = edit.PosFromChar(text, length - 1);
        p1.X += 4;
        p1.Y = p0.Y;
    }
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Color = platform::clRed;
    canvas.Pen.Width = 2;
    const std::vector<TPoint> path = ErrorUnderlinePath(p0, p1, rect, offset);
    canvas.MoveTo(path.front().X, path.front().Y);
    for (std::size_t i = 1; i < path.size(); ++i)
        canvas.LineTo(path[i].X, path[i].Y);
}

} // namespace grid
