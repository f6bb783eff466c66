#include "grid/dropdown/DropDownDraw.h"

#include "grid/markup/draw/Gradients.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "grid/markup/ColorMath.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

namespace grid {

using platform::clNone;

namespace {

TColor Resolve(TColor color) { return static_cast<TColor>(ColorValueToRGB(static_cast<TColorValue>(color))); }

int Channel(TColor c, int i) { return (c >> (8 * i)) & 0xFF; }

} // namespace

TDropDownGradientPlan::TDropDownGradientPlan(TColor fromColor, TColor toColor, quint16 steps, const TRect &rect,
                                             bool horizontal)
    : m_rect(rect), m_horizontal(horizontal), m_steps(steps == 0 ? 1 : steps)
{
    const int span = horizontal ? rect.Right - 1 - rect.Left : rect.Bottom - 1 - rect.Top;
    m_d = double(span) / m_steps;
    m_length = int(platform::Round(m_d)) + 1;
    m_perStep = 1.0 / m_steps;
    const TColor from = Resolve(fromColor);
    const TColor to = Resolve(toColor);
    for (int i = 0; i < 3; ++i) {
        m_from[i] = Channel(from, i);
        m_delta[i] = Channel(to, i) - m_from[i];
    }
    // One division for the cells of a column, which share their steps.
    thread_local int keptSteps = 0;
    thread_local std::uint64_t keptReciprocal = 0;
    if (keptSteps != m_steps) {
        keptSteps = m_steps;
        keptReciprocal = (std::uint64_t(1) << 40) / unsigned(m_steps) + 1;
    }
    for (int i = 0; i < 3; ++i) {
        m_magnitude[i] = unsigned(std::abs(m_delta[i]));
        m_sign[i] = m_delta[i] < 0 ? -1 : 0;
        m_scaled[i] = m_magnitude[i] * keptReciprocal;
    }
}

TColor TDropDownGradientPlan::BandColor(int index) const
{
    if (index >= 0 && index <= kMostQuickIndex)
        return QuickBandColor(index);
    int c[3];
    if (index < 0 || index > 0x7FFFFF) {
        for (int i = 0; i < 3; ++i)
            c[i] = m_from[i] + int(platform::Round(double(index) * m_delta[i] / m_steps));
        return platform::TColorFromRGB(c[0], c[1], c[2]);
    }
    // index * delta / steps rounded half to even, in integers: the double
    // quotient is exact at a half and lies at least 1 / (2 * steps) from
    // one otherwise, so both round alike.
    // The quotient guessed by multiplying (off by at most one) and put
    // right from the remainder.
    const int n = m_steps;
    for (int i = 0; i < 3; ++i) {
        const int num = index * m_delta[i];
        int q = int(num * m_perStep);
        int r = num - q * n;
        // Without branches: which way the guess is off varies band by band.
        const int below = r < 0;
        const int above = r >= n;
        q += above - below;
        r += (below - above) * n;
        q += 2 * r > n || (2 * r == n && (q & 1));
        c[i] = m_from[i] + q;
    }
    return platform::TColorFromRGB(c[0], c[1], c[2]);
}

inline TColor TDropDownGradientPlan::QuickBandColor(int index) const
{
    // |delta| * index / steps rounded half to even, then given delta's sign
    // (rounding half to even is the same either side of zero). The
    // numerator stays below 2^24 and steps below 2^16, so the quotient
    // from the reciprocal scaled by 2^40 is exact: its error, under
    // numerator / 2^40, is less than 1 / steps. Integers only: converting
    // to and from double cost more than the rest of a band.
    const std::uint64_t n = std::uint64_t(m_steps);
    std::uint32_t color = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t num = std::uint64_t(index) * m_magnitude[i];
        std::uint64_t q = (std::uint64_t(index) * m_scaled[i]) >> 40;
        const std::uint64_t twice = 2 * (num - q * n);
        q += (twice > n) | ((twice == n) & q);
        const int step = (int(q) ^ m_sign[i]) - m_sign[i];
        // Past the last band a channel leaves 0..255: wrapped as the
        // colour's bytes are.
        color |= std::uint32_t((m_from[i] + step) & 0xFF) << (8 * i);
    }
    return static_cast<TColor>(color);
}

void TDropDownGradientPlan::BandColors(const int *indices, size_t count, TColor *out) const
{
    for (size_t k = 0; k < count; ++k) {
        const int index = indices[k];
        out[k] = index < 0 ? clNone : index <= kMostQuickIndex ? QuickBandColor(index) : BandColor(index);
    }
}

TRect TDropDownGradientPlan::BandRect(int index) const
{
    const int o = int(platform::Round(index * m_d) & 0xFFFF);
    const int length = m_length;
    if (m_horizontal)
        return TRect(m_rect.Left + o, m_rect.Top, m_rect.Left + o + length, m_rect.Bottom);
    return TRect(m_rect.Left, m_rect.Top + o, m_rect.Right, m_rect.Top + o + length);
}

bool TDropDownGradientPlan::Owners(int &lo, int &hi, int &crossFrom, int &crossTo, std::vector<int> &owners) const
{
    // Band k starts at Round(k * d) and is Length long; the starts never
    // fall as k grows (d >= 0), and below 2^16 the low 16 bits are the
    // start itself. So the last band over position p is the last k that
    // starts at or before p, if it reaches p.
    const int last = m_steps - 1;
    if (!(m_d >= 0) || platform::Round(last * m_d) > 0xFFFF)
        return false;
    const int start = m_horizontal ? m_rect.Left : m_rect.Top;
    const int from = m_horizontal ? m_rect.Top : m_rect.Left;
    const int to = m_horizontal ? m_rect.Bottom : m_rect.Right;
    crossFrom = std::min(from, to);
    crossTo = std::max(from, to);
    const int span = int(platform::Round(last * m_d)) + m_length;
    lo = start;
    hi = start + span;
    // The owners depend on the steps and the extent alone: cells of one
    // size in other colours find the same ones.
    struct TKept {
        int Steps = 0;
        double D = -1;
        int Length = 0;
        std::vector<int> Owners;
    };
    thread_local TKept kept;
    if (kept.Steps == m_steps && kept.D == m_d && kept.Length == m_length) {
        owners = kept.Owners;
        return true;
    }
    owners.resize(static_cast<size_t>(span));
    auto startOf = [this](int k) { return platform::Round(k * m_d); };
    // Only a first guess, put right below.
    const double perPixel = m_d > 0 ? 1 / m_d : 0;
    for (int p = 0; p < span; ++p) {
        int k = last;
        if (m_d > 0) {
            const double guess = (p + 0.5) * perPixel;
            k = guess >= last ? last : int(guess);
            while (k < last && startOf(k + 1) <= p)
                ++k;
            while (k > 0 && startOf(k) > p)
                --k;
        }
        owners[static_cast<size_t>(p)] = startOf(k) + m_length > p ? k : -1;
    }
    kept = TKept{m_steps, m_d, m_length, owners};
    return true;
}

void DrawDropDownGradient(TCanvas &canvas, TColor fromColor, TColor toColor, quint16 steps, const TRect &rect,
                          bool horizontal)
{
    const TDropDownGradientPlan plan(fromColor, toColor, steps, rect, horizontal);
    const TBandsKey key = BandsKey(2, fromColor, toColor, steps, rect, horizontal);
    DrawBands(
        canvas, plan.Count(), horizontal, &plan,
        [](const void *p, int i) { return static_cast<const TDropDownGradientPlan *>(p)->BandRect(i); },
        [](const void *p, int i) { return static_cast<const TDropDownGradientPlan *>(p)->BandColor(i); }, &key,
        TPoint(rect.Left, rect.Top),
        [](const void *p, int &lo, int &hi, int &crossFrom, int &crossTo, std::vector<int> &owners) {
            return static_cast<const TDropDownGradientPlan *>(p)->Owners(lo, hi, crossFrom, crossTo, owners);
        },
        [](const void *p, const int *indices, size_t count, TColor *out) {
            static_cast<const TDropDownGradientPlan *>(p)->BandColors(indices, count, out);
        });
}

TColor BlendColor(TColor color1, TColor color2, int percent)
{
    if (percent >= 100)
        return color1;
    if (percent <= 0)
        return color2;
    const TColor a = Resolve(color1);
    const TColor b = Resolve(color2);
    const double p = percent / 100.0;
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = int(platform::Round(p * Channel(a, i) + (1 - p) * Channel(b, i)));
    return platform::TColorFromRGB(c[0], c[1], c[2]);
}

TColor ShiftColorTone(TColor color, int deltaRed, int deltaGreen, int deltaBlue)
{
    const TColor c = Resolve(color);
    const int deltas[3] = {deltaRed, deltaGreen, deltaBlue};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const int v = Channel(c, i);
        const double shifted = v != 0 ? std::min(100, 100 + deltas[i]) / 100.0 * v : std::max(0, deltas[i]);
        // Kept within a channel's range: a shift past black or white stops
        // there instead of wrapping round to another colour.
        out[i] = int(std::clamp<std::int64_t>(platform::Round(shifted), 0, 255));
    }
    return platform::TColorFromRGB(out[0], out[1], out[2]);
}

void DrawGradientFrame(TCanvas *canvas, const TRect &rect, TColor color, TColor colorTo, TColor borderColor,
                       int borderWidth, TGradientDirection direction)
{
    if (!canvas)
        return;
    if (colorTo != clNone) {
        DrawDropDownGradient(*canvas, color, colorTo, 80, rect, direction == gdHorizontal);
    } else if (color != clNone) {
        canvas->Brush.Style = platform::bsSolid;
        canvas->Brush.Color = color;
        canvas->FillRect(rect);
    }
    if (borderColor != clNone && borderWidth > 0) {
        canvas->Brush.Style = platform::bsClear;
        canvas->Pen.Style = platform::psSolid;
        canvas->Pen.Width = borderWidth;
        canvas->Pen.Color = borderColor;
        canvas->Rectangle(rect);
    }
}

void DrawTextAndImage(TCanvas *canvas, TRect rect, const QString &text, const platform::TCustomImageList *images,
                      int imageIndex)
{
    if (!canvas)
        return;
    bool image = false;
    if (imageIndex >= 0 && images) {
        images->Draw(*canvas, rect.Left + 4, rect.Top + (rect.Height() - images->Height()) / 2, imageIndex, true);
        rect.Left += images->Width() + 8;
        image = true;
    }
    if (text.isEmpty())
        return;
    unsigned flags = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_END_ELLIPSIS;
    if (!image)
        flags |= platform::DT_CENTER;
    canvas->DrawText(text, rect, flags);
}

void DrawTransparentBitmap(TCanvas &canvas, const platform::TBitmap &bitmap, TColor color, const TRect &rect)
{
    if (bitmap.Empty() || rect.IsEmpty())
        return;
    const TColor key = platform::QColorToColor(QColor(bitmap.Image().pixel(0, 0)));
    const platform::TBrush kept = canvas.Brush;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = color;
    const TRect source(0, 0, std::min(rect.Width(), bitmap.Width()), std::min(rect.Height(), bitmap.Height()));
    canvas.BrushCopy(platform::Bounds(rect.Left, rect.Top, source.Width(), source.Height()), bitmap, source, key);
    canvas.Brush = kept;
}

void GetTextSize(TCanvas &canvas, const QString &text, TPoint &size)
{
    size = TPoint(0, 0);
    if (text.isEmpty())
        return;
    TRect r(0, 0, 1000, 500);
    canvas.DrawText(text, r, platform::DT_CALCRECT | platform::DT_SINGLELINE);
    size = TPoint(r.Right, r.Bottom);
}

void TruncateText(TCanvas &canvas, const QString &text, int maxWidth, bool ellipsis, QString &result)
{
    result = text;
    TPoint size;
    GetTextSize(canvas, text, size);
    if (size.X <= maxWidth)
        return;
    const int length = int(text.size());
    for (int i = 0; i < length; ++i) {
        const QString candidate = text.left(length - i - 1) + (ellipsis ? QStringLiteral("...") : QString());
        GetTextSize(canvas, candidate, size);
        if (size.X < maxWidth) {
            result = candidate;
            return;
        }
    }
}

void CaseFoldText(const QString &text, bool matchCase, QString &result)
{
    result = matchCase ? text : platform::AnsiUpperCase(text);
}

void DrawMarkupCaption(TCanvas &canvas, const QString &text, const TRect &rect, platform::TCustomImageList *images,
                       bool draw, QWidget *window, TPoint &size)
{
    size = TPoint(0, 0);
    if (text.isEmpty())
        return;
    TMarkupDrawInput in;
    in.Text = text;
    in.Rect = rect;
    in.Images = images;
    in.MeasureOnly = !draw;
    in.WinHandle = window;
    TMarkupDrawOutput out;
    DrawMarkupText(canvas, in, out);
    size = TPoint(out.XSize, out.YSize);
}

} // namespace grid
