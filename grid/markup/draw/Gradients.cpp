/*
 * Works out linear gradients as bands and draws them, along with two-part backgrounds and the
 * framed selection look. TGradientPlan turns two colours, a rectangle and a step count into
 * overlapping bands. DrawBands draws those bands one Rectangle at a time, or, on a canvas whose
 * fills replace what lies under them, first reduces them to one colour per pixel row or column and
 * draws that in a single FillStripes call. The reduction is kept per thread for the last eight
 * keys. DrawStyledSelection likewise tries to compose every pixel in a per-thread buffer and draw
 * it with one FillPixels call, and falls back to separate shapes otherwise. Each path leaves the
 * pen and brush as the band-by-band drawing would.
 */
#include "grid/markup/draw/Gradients.h"

#include "grid/markup/ColorMath.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/PixelFill.h"

#include <algorithm>
#include <vector>

namespace grid {

using platform::clNone;

namespace {

// Callers treat a result of clNone as a colour that draws nothing, at 204 and at 285.
TColor Resolve(TColor color)
{
    return static_cast<TColor>(ColorValueToRGB(static_cast<TColorValue>(color)));
}

// Splits the colour into its three bytes, lowest first, in the order BandColor later hands them
// back to TColorFromRGB.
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
    // Only the height is checked. A horizontal rectangle of zero width goes on with an extent of
    // -1, which the clamp below turns into one step and two bands.
    if (m_rect.Top == m_rect.Bottom)
        return;
    // Sorting Top and Bottom keeps the extent and the band offsets below positive for a rectangle
    // given upside down.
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
    // The extent is one less than the pixel count. Example: a horizontal rectangle 100 wide with
    // 16 steps gives extent 99, m_steps 16, m_size 6.1875 and 17 bands.
    const int extent = horizontal ? m_rect.Right - m_rect.Left - 1 : m_rect.Bottom - m_rect.Top - 1;
    // Zero or negative steps become 1, and more steps than extent are cut to the extent, so a band
    // averages at least one pixel.
    m_steps = std::max(1, std::min(steps, extent));
    m_size = double(extent) / m_steps;
    Channels(a, m_from);
    Channels(b, m_to);
    // Band k runs from 0 to m_steps inclusive, so band 0 has exactly the first colour and the last
    // band exactly the second.
    m_count = m_steps + 1;
}

TColor TGradientPlan::BandColor(int k) const
{
    if (m_single != clNone)
        return m_single;
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = m_from[i] + int(platform::Round(double(k) * (m_to[i] - m_from[i]) / m_steps));
    return platform::TColorFromRGB(c[0], c[1], c[2]);
}

TRect TGradientPlan::BandRect(int k) const
{
    if (m_single != clNone)
        return m_rect;
    // The offset is truncated, and the length is one pixel more than the band size, so
    // neighbouring bands overlap by up to a pixel and never leave a gap. In the 100-wide example,
    // band 1 spans 6..13 and band 2 starts at 12.
    const int offset = int(platform::Trunc(k * m_size));
    const int length = int(platform::Trunc(m_size + 1));
    TRect r = m_rect;
    if (m_horizontal) {
        r.Left = m_rect.Left + offset;
        // Clipping to the rectangle's edge keeps the last band inside. In the example, band 16
        // starts at offset 99 and is cut to Left + 100.
        r.Right = std::min(m_rect.Right, m_rect.Left + offset + length);
    } else {
        r.Top = m_rect.Top + offset;
        r.Bottom = std::min(m_rect.Bottom, m_rect.Top + offset + length);
    }
    return r;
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

namespace {

// Each band is drawn by Rectangle with pen and brush in its colour, so outline and inside match.
// The last iteration leaves the tools in the last band's colour, which the stripe path copies at
// 454.
void DrawBandByBand(TCanvas &canvas, int count, const void *plan, TBandRectAt rectAt, TBandColorAt colorAt)
{
    for (int k = 0; k < count; ++k) {
        const TColor color = colorAt(plan, k);
        SetSolidTools(canvas, color, color);
        canvas.Rectangle(rectAt(plan, k));
    }
}

// The extent of a band along (Along) or across the gradient, lower edge
// first, as Rectangle takes it.
void Extent(const TRect &r, bool along, bool horizontal, int &from, int &to)
{
    // The x extent is wanted when along and horizontal agree: along a horizontal gradient, or
    // across a vertical one. Min and max keep reversed rectangles lower edge first.
    const bool xs = along == horizontal;
    from = xs ? std::min(r.Left, r.Right) : std::min(r.Top, r.Bottom);
    to = xs ? std::max(r.Left, r.Right) : std::max(r.Top, r.Bottom);
}

// A plain RGB value (high byte zero) always draws; only the others need
// resolving.
bool DrawsNothing(TColor color)
{
    // Special values, such as system colours, clDefault and clNone, carry a nonzero high byte.
    // Only those that are clDefault or resolve to clNone count as drawing nothing.
    return (color & ~0xFFFFFF) != 0 && (color == platform::clDefault || Resolve(color) == clNone);
}

bool OwnersToStripes(bool horizontal, const void *plan, TBandColorAt colorAt, TBandColorsAt colorsAt, int lo,
                     int hi, int crossFrom, int crossTo, const std::vector<int> &owners, TRect &area,
                     std::vector<TColor> &stripes);

// The stripes that stand for the bands where fills replace what lies
// under them: Area (empty when nothing shows) and a colour per pixel row
// (column) of it, the colour of the last band over it. False when stripes
// cannot stand for the bands: bands of different extents across the
// gradient, bands far apart (rectangles of no size), or a band that draws
// nothing over another, which then shows through.
bool BandStripes(int count, bool horizontal, const void *plan, TBandRectAt rectAt, TBandColorAt colorAt,
                 TBandOwnersAt ownersAt, TBandColorsAt colorsAt, TRect &area, std::vector<TColor> &stripes)
{
    // Kept per thread and reused, so repeated calls do not allocate again once the vector has
    // grown. kMostStripes caps a span at 1 << 20 positions; wider spans return false and are drawn
    // band by band.
    thread_local std::vector<int> owners;
    constexpr int kMostStripes = 1 << 20;
    int crossFrom = 0, crossTo = 0, lo = 0, hi = 0;
    // When the plan can name the owners itself, its span is used as given. An empty span, along or
    // across, means nothing shows and counts as success.
    if (ownersAt && ownersAt(plan, lo, hi, crossFrom, crossTo, owners)) {
        area = TRect();
        stripes.clear();
        if (lo >= hi || crossFrom >= crossTo)
            return true;
        if (qint64(hi) - lo > kMostStripes)
            return false;
        return OwnersToStripes(horizontal, plan, colorAt, colorsAt, lo, hi, crossFrom, crossTo, owners, area,
                               stripes);
    }
    thread_local std::vector<std::pair<int, int>> extents;
    extents.resize(static_cast<size_t>(count));
    bool any = false;
    // Every band must share the first band's extent across the gradient, including bands with no
    // extent along it, which are then skipped for the span. lo..hi is the union of the remaining
    // extents.
    for (int k = 0; k < count; ++k) {
        const TRect r = rectAt(plan, k);
        int c = 0, d = 0;
        Extent(r, false, horizontal, c, d);
        if (k == 0) {
            crossFrom = c;
            crossTo = d;
        } else if (c != crossFrom || d != crossTo) {
            return false;
        }
        auto &[a, b] = extents[static_cast<size_t>(k)];
        Extent(r, true, horizontal, a, b);
        if (a >= b)
            continue;
        lo = any ? std::min(lo, a) : a;
        hi = any ? std::max(hi, b) : b;
        any = true;
    }
    area = TRect();
    stripes.clear();
    if (!any || crossFrom >= crossTo)
        return true;
    if (qint64(hi) - lo > kMostStripes)
        return false;
    // Bands are written in drawing order, so a later band overwrites the positions it shares with
    // an earlier one, as it would on screen. Positions no band covers keep -1.
    owners.assign(static_cast<size_t>(hi - lo), -1);
    for (int k = 0; k < count; ++k) {
        const auto [a, b] = extents[static_cast<size_t>(k)];
        if (a < b)
            std::fill(owners.begin() + (a - lo), owners.begin() + (b - lo), k);
    }
    return OwnersToStripes(horizontal, plan, colorAt, colorsAt, lo, hi, crossFrom, crossTo, owners, area, stripes);
}

// The stripes of the positions Lo..Hi-1 from the band each ends with.
bool OwnersToStripes(bool horizontal, const void *plan, TBandColorAt colorAt, TBandColorsAt colorsAt, int lo,
                     int hi, int crossFrom, int crossTo, const std::vector<int> &owners, TRect &area,
                     std::vector<TColor> &stripes)
{
    // Both branches turn each owner into a stripe colour, give clNone for -1, and give up when an
    // owned position's colour draws nothing.
    stripes.resize(owners.size());
    if (colorsAt) {
        colorsAt(plan, owners.data(), owners.size(), stripes.data());
        for (size_t i = 0; i < owners.size(); ++i)
            if (owners[i] >= 0 && DrawsNothing(stripes[i]))
                return false;
    } else {
        // colorAt is called only when the owner changes along the positions. Owners [0,0,0,1,1]
        // cost two calls rather than five.
        int owner = -1;
        TColor color = clNone;
        for (size_t i = 0; i < owners.size(); ++i) {
            if (owners[i] != owner) {
                owner = owners[i];
                color = owner < 0 ? clNone : colorAt(plan, owner);
                if (owner >= 0 && DrawsNothing(color))
                    return false;
            }
            stripes[i] = color;
        }
    }
    // The area is in the bands' own coordinates here; StripesOf moves it relative to the origin.
    area = horizontal ? TRect(lo, crossFrom, hi, crossTo) : TRect(crossFrom, lo, crossTo, hi);
    return true;
}

// These adapters cast the plan pointer back, so they may only be paired with a pointer to a
// TGradientPlan.
TRect GradientRectAt(const void *p, int k) { return static_cast<const TGradientPlan *>(p)->BandRect(k); }
TColor GradientColorAt(const void *p, int k) { return static_cast<const TGradientPlan *>(p)->BandColor(k); }

// BandStripes' answer with Area relative to the rectangle's top left, and
// the colour of the last band.
struct TStripeSet {
    bool Fits = false;
    TRect Area;
    std::vector<TColor> Stripes;
    TColor Last = clNone;
};

TRect Moved(const TRect &r, int dx, int dy)
{
    // An empty rectangle stays as it is, so callers' IsEmpty checks still hold after the move.
    return r.IsEmpty() ? r : TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

// The stripes of Count bands; with a key, from the few kept by key when
// the same key was asked lately.
const TStripeSet &StripesOf(int count, bool horizontal, const void *plan, TBandRectAt rectAt, TBandColorAt colorAt,
                            TBandOwnersAt ownersAt, TBandColorsAt colorsAt, const TBandsKey *key, TPoint origin)
{
    // Eight slots per thread are reused round robin, overwriting the oldest. The returned
    // reference stays valid until a later call on the same thread reuses that slot or the scratch
    // set.
    struct TKept {
        TBandsKey Key;
        TStripeSet Set;
    };
    constexpr int kMostKept = 8;
    thread_local TKept kept[kMostKept];
    thread_local int keptCount = 0;
    thread_local int nextSlot = 0;
    thread_local TStripeSet scratch;
    TStripeSet *set = &scratch;
    if (key) {
        // A hit returns the kept set untouched. Its area is already relative to its own origin and
        // its Last is from the first computation, so only the key decides reuse.
        for (int i = 0; i < keptCount; ++i)
            if (kept[i].Key == *key)
                return kept[i].Set;
        TKept &slot = kept[nextSlot];
        nextSlot = (nextSlot + 1) % kMostKept;
        // keptCount follows nextSlot until the ring wraps. After three inserts it is 3; after the
        // eighth, nextSlot is 0 and it stays 8.
        keptCount = std::max(keptCount, nextSlot == 0 ? kMostKept : nextSlot);
        // Not found until it is complete (BandStripes may give up part way).
        slot.Key = TBandsKey{};
        slot.Key.Plan = -1;
        set = &slot.Set;
        set->Fits = BandStripes(count, horizontal, plan, rectAt, colorAt, ownersAt, colorsAt, set->Area,
                                 set->Stripes);
        slot.Key = *key;
    } else {
        set->Fits = BandStripes(count, horizontal, plan, rectAt, colorAt, ownersAt, colorsAt, set->Area,
                                 set->Stripes);
    }
    set->Area = Moved(set->Area, -origin.X, -origin.Y);
    // Needs count of at least 1. DrawBands returns early for 0, and GradientInto only comes here
    // with more than one band.
    set->Last = colorAt(plan, count - 1);
    return *set;
}

} // namespace

void DrawBands(TCanvas &canvas, int count, bool horizontal, const void *plan, TBandRectAt rectAt,
               TBandColorAt colorAt, const TBandsKey *key, TPoint origin, TBandOwnersAt ownersAt,
               TBandColorsAt colorsAt)
{
    if (count <= 0)
        return;
    // One band is one fill anyway; overlapping bands that blend or land
    // elsewhere are drawn one by one.
    if (count == 1 || !canvas.FillsReplace()) {
        DrawBandByBand(canvas, count, plan, rectAt, colorAt);
        return;
    }
    // The stripe path needs at least two bands and replacing fills; otherwise the bands are drawn
    // one by one.
    const TStripeSet &set = StripesOf(count, horizontal, plan, rectAt, colorAt, ownersAt, colorsAt, key, origin);
    if (!set.Fits) {
        DrawBandByBand(canvas, count, plan, rectAt, colorAt);
        return;
    }
    // An empty area means the bands cover no pixel. The tools are still set below, as the last
    // Rectangle would have left them.
    if (!set.Area.IsEmpty())
        canvas.FillStripes(Moved(set.Area, origin.X, origin.Y), horizontal, set.Stripes.data());
    SetSolidTools(canvas, set.Last, set.Last);
}

// The key holds the size but not the position, so equal gradients in cells at different places
// share one cache entry.
TBandsKey BandsKey(int plan, TColor from, TColor to, int steps, const TRect &rect, bool horizontal)
{
    TBandsKey key;
    key.Plan = plan;
    key.From = from;
    key.To = to;
    key.Steps = steps;
    key.Width = rect.Right - rect.Left;
    key.Height = rect.Bottom - rect.Top;
    key.Horizontal = horizontal;
    return key;
}

namespace {

TBandsKey GradientKey(TColor from, TColor to, bool horizontal, const TRect &rect, int steps)
{
    // Kind 1 marks keys made from a TGradientPlan, so other kinds of plan with equal colours and
    // sizes do not match them.
    return BandsKey(1, from, to, steps, rect, horizontal);
}

} // namespace

void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, bool horizontal, const TRect &rect, int steps)
{
    const TGradientPlan plan(fromColor, toColor, horizontal, rect, steps);
    const TBandsKey key = GradientKey(fromColor, toColor, horizontal, rect, steps);
    // The raw colours go into the key, not the resolved ones. The rectangle's top left is the
    // origin the cached area is moved back by.
    DrawBands(canvas, plan.Count(), horizontal, &plan, GradientRectAt, GradientColorAt, &key,
              TPoint(rect.Left, rect.Top));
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
            // A gradient runs across the split direction: with splitVertical it changes along y,
            // otherwise along x.
            DrawGradient(canvas, color, colorTo, !splitVertical, rect, 128);
        } else {
            TRect first = rect;
            TRect second = rect;
            if (splitVertical) {
                // The middle rounds down. A height of 21 gives a first half of 10 rows and a
                // second half of 11. With colorTo clNone, the first half is a single band of
                // color, by the plan's one-colour rule.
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
    // The border is drawn after the fill and uses rect as possibly enlarged by the plain look
    // above.
    if (borderColor == clNone)
        return;
    if (linesOnly) {
        canvas.Pen.Style = platform::psSolid;
        canvas.Pen.Width = 1;
        canvas.Pen.Color = borderColor;
        Line(canvas, rect.Left, rect.Top, rect.Left, rect.Bottom);
        // Right is outside the rectangle, so the right line sits on column Right - 1.
        Line(canvas, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
    } else {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = borderColor;
        canvas.FrameRect(rect);
    }
}

TSelectionGeometry StyledSelectionGeometry(int piece, const TRect &rect)
{
    // Example: rect (0,0,50,20) as a whole piece gives L 0, T 0, R 49, B 18, M 9 and Fill
    // (2,2,47,17). A side without an end gets inset 0, so the fill runs to its edge.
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

void DrawStyledSelectionShapes(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                         TColor backgroundColor, TColor edgeColor, TColor borderColor, TColor borderColorBottom,
                         TColor borderColorTop, TColor colorMirrorTo, TColor colorMirror)
{
    // The order matters: later lines and pixels overwrite earlier ones where they meet, and the
    // fill comes last inside Fill. ComposeStyledSelection repeats exactly this order.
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
        // The outermost corner pixels are set after the edge pixels, so they end in the background
        // colour.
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
    // Three looks: a solid fill, one 16-band vertical gradient, or two gradients split at the
    // middle of Fill's height.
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

namespace {

// The pixels of one rectangle in memory, drawn the way the canvas draws
// with a one-pixel pen and solid fills where fills replace; clNone where
// nothing is drawn. Outside() tells that something reached past it.
class TPixelBlock {
public:
    explicit TPixelBlock(const TRect &area) : m_area(area)
    {
        // One buffer per thread is shared by every block on that thread, so only one block may be
        // in use at a time, and Pixels stays valid only until the next block is built.
        thread_local std::vector<TColor> buffer;
        const size_t size = static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height());
        buffer.resize(size);
        platform::FillWords(buffer.data(), qsizetype(size), TColor(clNone));
        m_pixels = &buffer;
    }
    const TColor *Pixels() const { return m_pixels->data(); }
    bool Outside() const { return m_outside; }

    void Fill(const TRect &r, TColor color)
    {
        // Colours that draw nothing are skipped, as on the canvas. Anything reaching past the area
        // marks the block rather than being clipped, so the caller can refuse the whole block.
        if (r.IsEmpty() || DrawsNothing(color))
            return;
        if (r.Left < m_area.Left || r.Top < m_area.Top || r.Right > m_area.Right || r.Bottom > m_area.Bottom) {
            m_outside = true;
            return;
        }
        const int w = m_area.Width();
        for (int y = r.Top; y < r.Bottom; ++y) {
            // The row pointer is shifted back by m_area.Left so that absolute x coordinates index
            // it directly.
            TColor *row = m_pixels->data() + size_t(y - m_area.Top) * size_t(w) - m_area.Left;
            platform::FillWords(row + r.Left, r.Right - r.Left, color);
        }
    }
    // MoveTo(x1, y1), LineTo(x2, y2): the end point left out.
    void Line(int x1, int y1, int x2, int y2, TColor color)
    {
        if (x1 == x2 && y1 == y2)
            return;
        // Horizontal example: x1 2 to x2 5 fills 2..4, and x1 5 to x2 2 fills 3..5. Either way the
        // end point is left out and the start kept.
        if (y1 == y2)
            Fill(x2 > x1 ? TRect(x1, y1, x2, y1 + 1) : TRect(x2 + 1, y1, x1 + 1, y1 + 1), color);
        else if (x1 == x2)
            Fill(y2 > y1 ? TRect(x1, y1, x1 + 1, y2) : TRect(x1, y2 + 1, x1 + 1, y1 + 1), color);
        else
            m_outside = true; // not a straight line: not drawn here
    }
    void Pixel(int x, int y, TColor color) { Fill(TRect(x, y, x + 1, y + 1), color); }
    void Stripes(const TRect &area, bool horizontal, const std::vector<TColor> &colors)
    {
        const int count = horizontal ? area.Width() : area.Height();
        for (int i = 0; i < count; ++i)
            Fill(horizontal ? TRect(area.Left + i, area.Top, area.Left + i + 1, area.Bottom)
                            : TRect(area.Left, area.Top + i, area.Right, area.Top + i + 1),
                 colors[static_cast<size_t>(i)]);
    }

private:
    TRect m_area;
    std::vector<TColor> *m_pixels;
    bool m_outside = false;
};

// A vertical gradient into the block as DrawGradient draws it; false when
// its stripes cannot stand for its bands. HasBands: DrawGradient would
// leave the tools of its last band, in colour Last.
bool GradientInto(TPixelBlock &block, TColor from, TColor to, const TRect &rect, int steps, bool &hasBands,
                  TColor &last)
{
    // Built exactly as DrawGradient would build it, vertical only.
    const TGradientPlan plan(from, to, false, rect, steps);
    hasBands = plan.Count() > 0;
    if (!hasBands)
        return true;
    last = plan.BandColor(plan.Count() - 1);
    // A single band is filled directly, with its rectangle sorted so Fill sees left before right
    // and top before bottom.
    if (plan.Count() == 1) {
        const TRect r = plan.BandRect(0);
        block.Fill(TRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                         std::max(r.Top, r.Bottom)),
                   last);
        return true;
    }
    const TBandsKey key = GradientKey(from, to, false, rect, steps);
    // The same key and cache as DrawGradient, so both share entries. The cached area is relative
    // and is moved back by the rectangle's top left.
    const TStripeSet &set = StripesOf(plan.Count(), false, &plan, GradientRectAt, GradientColorAt, nullptr, nullptr,
                                      &key, TPoint(rect.Left, rect.Top));
    if (!set.Fits)
        return false;
    if (!set.Area.IsEmpty())
        block.Stripes(Moved(set.Area, rect.Left, rect.Top), false, set.Stripes);
    return true;
}

// The styled selection's pixels worked out in memory and drawn in one
// call, where fills replace what lies under them; false (nothing drawn)
// where they do not or the selection reaches past its rectangle.
bool ComposeStyledSelection(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                            TColor backgroundColor, TColor edgeColor, TColor borderColor, TColor borderColorBottom,
                            TColor borderColorTop, TColor colorMirrorTo, TColor colorMirror)
{
    // Composition is limited to 65536 pixels. A 300 by 200 selection is composed; a 300 by 300 one
    // is drawn as shapes.
    constexpr qint64 kMostPixels = 1 << 16;
    if (rect.IsEmpty() || qint64(rect.Width()) * rect.Height() > kMostPixels || !canvas.FillsReplace())
        return false;
    const TSelectionGeometry g = StyledSelectionGeometry(piece, rect);
    const int L = g.L, T = g.T, R = g.R, B = g.B, M = g.M;
    TPixelBlock block(rect);
    // The same lines, pixels and fills as DrawStyledSelectionShapes, in
    // the same order.
    block.Line(L, T + 1, R, T + 1, borderColorTop);
    if (g.LeftEnd)
        block.Line(L + 1, T + 1, L + 1, M, borderColorTop);
    if (g.RightEnd)
        block.Line(R - 2, T + 1, R - 2, M, borderColorTop);
    block.Line(L, B - 1, R, B - 1, borderColorBottom);
    if (g.LeftEnd)
        block.Line(L + 1, M, L + 1, B - 1, borderColorBottom);
    if (g.RightEnd)
        block.Line(R - 2, M, R - 2, B - 1, borderColorBottom);
    block.Line(L + g.LeftInset, T, R - g.RightInset, T, borderColor);
    block.Line(L + g.LeftInset, B, R - g.RightInset, B, borderColor);
    if (g.RightEnd)
        block.Line(R - 1, T + 2, R - 1, B - 1, borderColor);
    if (g.LeftEnd)
        block.Line(L, T + 2, L, B - 1, borderColor);
    if (g.LeftEnd) {
        for (auto [x, y] : {std::pair{L + 1, T}, {L + 1, T + 1}, {L, T + 1}, {L + 1, B}, {L + 1, B - 1}, {L, B - 1}})
            block.Pixel(x, y, edgeColor);
        block.Pixel(L, T, backgroundColor);
        block.Pixel(L, B, backgroundColor);
    }
    if (g.RightEnd) {
        for (auto [x, y] : {std::pair{R - 2, T}, {R - 2, T + 1}, {R - 1, T + 1}, {R - 2, B}, {R - 2, B - 1}, {R - 1, B - 1}})
            block.Pixel(x, y, edgeColor);
        block.Pixel(R - 1, T, backgroundColor);
        block.Pixel(R - 1, B, backgroundColor);
    }
    const TRect &F = g.Fill;
    // The tools the fill leaves: its colour, or its last band's.
    bool setTools = false;
    TColor tools = clNone;
    if (colorTo == clNone) {
        block.Fill(F, color);
        setTools = true;
        tools = color;
    } else {
        const bool mirror = colorMirror != clNone;
        const int middle = F.Top + (F.Bottom - F.Top) / 2;
        const TRect first = mirror ? TRect(F.Left, F.Top, F.Right, middle) : F;
        bool hasBands = false;
        TColor last = clNone;
        // A gradient whose stripes cannot stand for its bands returns false before anything has
        // touched the canvas, so the shapes path draws from scratch.
        if (!GradientInto(block, color, colorTo, first, 16, hasBands, last))
            return false;
        if (hasBands) {
            setTools = true;
            tools = last;
        }
        if (mirror) {
            if (!GradientInto(block, colorMirror, colorMirrorTo, TRect(F.Left, middle, F.Right, F.Bottom), 16,
                              hasBands, last))
                return false;
            if (hasBands) {
                setTools = true;
                tools = last;
            }
        }
    }
    // Anything that reached past the rectangle also means nothing has been drawn, and the caller
    // falls back.
    if (block.Outside())
        return false;
    canvas.FillPixels(rect, block.Pixels());
    // The pen is left as the border lines leave it. The fill's tools then replace it, unless the
    // fill drew no band, matching what the shapes path leaves.
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = borderColor;
    if (setTools)
        SetSolidTools(canvas, tools, tools);
    return true;
}

} // namespace

void DrawStyledSelection(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                         TColor backgroundColor, TColor edgeColor, TColor borderColor, TColor borderColorBottom,
                         TColor borderColorTop, TColor colorMirrorTo, TColor colorMirror)
{
    // The composed path is tried first, and the shape-by-shape drawing is used only when it
    // returns false, so the selection is drawn exactly once.
    if (!ComposeStyledSelection(canvas, color, colorTo, piece, rect, backgroundColor, edgeColor, borderColor,
                                borderColorBottom, borderColorTop, colorMirrorTo, colorMirror))
        DrawStyledSelectionShapes(canvas, color, colorTo, piece, rect, backgroundColor, edgeColor, borderColor,
                                  borderColorBottom, borderColorTop, colorMirrorTo, colorMirror);
}

} // namespace grid
