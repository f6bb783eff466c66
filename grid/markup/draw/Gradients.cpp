#include "grid/markup/draw/Gradients.h"

#include "grid/markup/ColorMath.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

namespace grid {

using platform::clNone;

namespace {

TColor Resolve(TColor color)
{
    return static_cast<TColor>(ColorValueToRGB(static_cast<TColorValue>(color)));
}

void Channels(TColor color, int (&out)[3])
{
    out[0] = color & 0xFF;
    out[1] = (color >> 8) & 0xFF;
    out[2] = (color >> 16) & 0xFF;
}

void Line(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

TGradientPlan::TGradientPlan(TColor from, TColor to, bool horizontal, TRect rect, int steps)
    : m_rect(rect), m_horizontal(horizontal)
{
    if (m_rect.Top == m_rect.Bottom)
        return;
    if (m_rect.Bottom < m_rect.Top)
        std::swap(m_rect.Top, m_rect.Bottom);
    const TColor a = Resolve(from);
    const TColor b = Resolve(to);
    if (a == clNone || b == clNone) {
        // One colour missing: one band of the other; both missing: nothing.
        m_single = a == clNone ? b : a;
        m_count = m_single == clNone ? 0 : 1;
        return;
    }
    const int extent = horizontal ? m_rect.Right - m_rect.Left - 1 : m_rect.Bottom - m_rect.Top - 1;
    m_steps = std::max(1, std::min(steps, extent));
    m_size = double(extent) / m_steps;
    Channels(a, m_from);
    Channels(b, m_to);
    m_count = m_steps + 1;
}

TBand TGradientPlan::Band(int k) const
{
    if (m_single != clNone)
        return TBand{m_rect, m_single};
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = m_from[i] + int(platform::Round(double(k) * (m_to[i] - m_from[i]) / m_steps));
    const TColor color = platform::TColorFromRGB(c[0], c[1], c[2]);
    const int offset = int(platform::Trunc(k * m_size));
    const int length = int(platform::Trunc(m_size + 1));
    TRect r = m_rect;
    if (m_horizontal) {
        r.Left = m_rect.Left + offset;
        r.Right = std::min(m_rect.Right, m_rect.Left + offset + length);
    } else {
        r.Top = m_rect.Top + offset;
        r.Bottom = std::min(m_rect.Bottom, m_rect.Top + offset + length);
    }
    return TBand{r, color};
}

void SetSolidTools(TCanvas &canvas, TColor penColor, TColor brushColor)
{
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = penColor;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = brushColor;
}

void FillRectWithColor(TCanvas &canvas, const TRect &rect, TColor color)
{
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = color;
    canvas.FillRect(rect);
}

void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, bool horizontal, const TRect &rect, int steps)
{
    const TGradientPlan plan(fromColor, toColor, horizontal, rect, steps);
    for (int k = 0; k < plan.Count(); ++k) {
        const TBand band = plan.Band(k);
        SetSolidTools(canvas, band.Color, band.Color);
        canvas.Rectangle(band.Rect);
    }
}

void DrawMirrorGradientRect(TCanvas &canvas, TRect rect, TColor color, bool fill, bool linesOnly, TColor borderColor,
                            bool splitVertical, TColor mirrorColorTo, TColor mirrorColor, TColor colorTo)
{
    if (fill && color != clNone) {
        if (mirrorColor == clNone && colorTo == clNone) {
            SetSolidTools(canvas, color, color);
            // The plain look reaches one pixel lower (its border too).
            rect.Bottom += 1;
            canvas.Rectangle(rect);
        } else if (mirrorColor == clNone) {
            DrawGradient(canvas, color, colorTo, !splitVertical, rect, 128);
        } else {
            TRect first = rect;
            TRect second = rect;
            if (splitVertical) {
                const int middle = rect.Top + (rect.Bottom - rect.Top) / 2;
                first.Bottom = middle;
                second.Top = middle;
            } else {
                const int middle = rect.Left + (rect.Right - rect.Left) / 2;
                first.Right = middle;
                second.Left = middle;
            }
            DrawGradient(canvas, color, colorTo, !splitVertical, first, 128);
            DrawGradient(canvas, mirrorColor, mirrorColorTo, !splitVertical, second, 128);
        }
    }
    if (borderColor == clNone)
        return;
    if (linesOnly) {
        canvas.Pen.Style = platform::psSolid;
        canvas.Pen.Width = 1;
        canvas.Pen.Color = borderColor;
        Line(canvas, rect.Left, rect.Top, rect.Left, rect.Bottom);
        Line(canvas, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
    } else {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = borderColor;
        canvas.FrameRect(rect);
    }
}

TSelectionGeometry StyledSelectionGeometry(int piece, const TRect &rect)
{
    TSelectionGeometry g{};
    g.L = rect.Left;
    g.T = rect.Top;
    g.R = rect.Right - 1;
    g.B = rect.Bottom - 2;
    g.M = g.T + (g.B - g.T) / 2;
    g.LeftEnd = piece == 0 || piece == 1;
    g.RightEnd = piece == 0 || piece == 2;
    g.LeftInset = (piece == 2 || piece == 3) ? 0 : 2;
    g.RightInset = (piece == 1 || piece == 3) ? 0 : 2;
    g.Fill = TRect(g.L + g.LeftInset, g.T + 2, g.R - g.RightInset, g.B - 1);
    return g;
}

void DrawStyledSelection(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                         TColor backgroundColor, TColor edgeColor, TColor borderColor, TColor borderColorBottom,
                         TColor borderColorTop, TColor colorMirrorTo, TColor colorMirror)
{
    const TSelectionGeometry g = StyledSelectionGeometry(piece, rect);
    const int L = g.L, T = g.T, R = g.R, B = g.B, M = g.M;
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Width = 1;

    canvas.Pen.Color = borderColorTop;
    Line(canvas, L, T + 1, R, T + 1);
    if (g.LeftEnd)
        Line(canvas, L + 1, T + 1, L + 1, M);
    if (g.RightEnd)
        Line(canvas, R - 2, T + 1, R - 2, M);

    canvas.Pen.Color = borderColorBottom;
    Line(canvas, L, B - 1, R, B - 1);
    if (g.LeftEnd)
        Line(canvas, L + 1, M, L + 1, B - 1);
    if (g.RightEnd)
        Line(canvas, R - 2, M, R - 2, B - 1);

    canvas.Pen.Color = borderColor;
    Line(canvas, L + g.LeftInset, T, R - g.RightInset, T);
    Line(canvas, L + g.LeftInset, B, R - g.RightInset, B);
    if (g.RightEnd)
        Line(canvas, R - 1, T + 2, R - 1, B - 1);
    if (g.LeftEnd)
        Line(canvas, L, T + 2, L, B - 1);

    if (g.LeftEnd) {
        for (auto [x, y] : {std::pair{L + 1, T}, {L + 1, T + 1}, {L, T + 1}, {L + 1, B}, {L + 1, B - 1}, {L, B - 1}})
            canvas.SetPixel(x, y, edgeColor);
        canvas.SetPixel(L, T, backgroundColor);
        canvas.SetPixel(L, B, backgroundColor);
    }
    if (g.RightEnd) {
        for (auto [x, y] : {std::pair{R - 2, T}, {R - 2, T + 1}, {R - 1, T + 1}, {R - 2, B}, {R - 2, B - 1}, {R - 1, B - 1}})
            canvas.SetPixel(x, y, edgeColor);
        canvas.SetPixel(R - 1, T, backgroundColor);
        canvas.SetPixel(R - 1, B, backgroundColor);
    }

    const TRect &F = g.Fill;
    if (colorTo == clNone) {
        SetSolidTools(canvas, color, color);
        canvas.FillRect(F);
    } else if (colorMirror == clNone) {
        DrawGradient(canvas, color, colorTo, false, F, 16);
    } else {
        const int middle = F.Top + (F.Bottom - F.Top) / 2;
        DrawGradient(canvas, color, colorTo, false, TRect(F.Left, F.Top, F.Right, middle), 16);
        DrawGradient(canvas, colorMirror, colorMirrorTo, false, TRect(F.Left, middle, F.Right, F.Bottom), 16);
    }
}

} // namespace grid
