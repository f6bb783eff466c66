/*
 * Emulates a subset of GDI+ drawing on Qt. Brushes, pens, fonts and paths convert themselves to Qt
 * objects on demand, and TGPGraphics drives a QPainter on a QImage. Along the way it translates
 * GDI+ conventions for pixel centres, arc angles, miter limits, string padding and trimming, and
 * clip combination. Text is measured against a shared 1×1 image at 96 dpi, so results match
 * drawing on the targets, which TGPGraphics and TGPFrame also set to 96 dpi. The clip is kept as a
 * TGPRegion and is re-applied to the painter whenever the clip or the world transform changes.
 */
#include "platform/graphics/gdiplus/GdiPlus.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// 96 dpi in dots per metre, so that point sizes map to GDI+'s pixel sizes.
constexpr int kDotsPerMeter96 = 3780;

// Blends each channel separately and rounds to the nearest value: alpha 0 to 255 at t = 0.5 gives
// 128.
ARGB lerpARGB(ARGB a, ARGB b, float t)
{
    auto mix = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return MakeARGB(mix(ARGBAlpha(a), ARGBAlpha(b)), mix(ARGBRed(a), ARGBRed(b)), mix(ARGBGreen(a), ARGBGreen(b)),
                    mix(ARGBBlue(a), ARGBBlue(b)));
}

QRectF toQ(const TGPRectF& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }

// Built once; fonts measured against it resolve point sizes at 96 dpi without needing a window or
// screen.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter96);
        image.setDotsPerMeterY(kDotsPerMeter96);
        return image;
    }();
    return device;
}

// The generic string format keeps a sixth of the em size free at each end.
qreal paddingOf(const TGPFont& font) { return font.PixelSize() / 6.0; }

bool rightToLeft(const TGPStringFormat& format) { return (format.flags & StringFormatFlagsDirectionRightToLeft) != 0; }

Qt::Alignment qtAlignment(const TGPStringFormat& format)
{
    // Absolute: the direction flag has already turned near into right.
    Qt::Alignment a = Qt::AlignAbsolute;
    StringAlignment h = format.alignment;
    // Right-to-left swaps near and far but leaves centre alone, so Near becomes right-aligned.
    if (rightToLeft(format) && h != StringAlignment::Center)
        h = h == StringAlignment::Near ? StringAlignment::Far : StringAlignment::Near;
    switch (h) {
    case StringAlignment::Near: a |= Qt::AlignLeft; break;
    case StringAlignment::Center: a |= Qt::AlignHCenter; break;
    case StringAlignment::Far: a |= Qt::AlignRight; break;
    }
    switch (format.lineAlignment) {
    case StringAlignment::Near: a |= Qt::AlignTop; break;
    case StringAlignment::Center: a |= Qt::AlignVCenter; break;
    case StringAlignment::Far: a |= Qt::AlignBottom; break;
    }
    return a;
}

// The result of fitting a string into a GDI+ layout rectangle: the text to draw (trimmed if
// needed), Qt alignment and wrap flags, and the padded inner rectangle.
struct TextLayout {
    QString text;
    int flags = 0;
    QRectF inner;
};

TextLayout layoutText(const QString& text, const QFont& font, const TGPFont& gpFont, const TGPRectF& layout,
                      const TGPStringFormat& format)
{
    TextLayout result;
    // Padding comes off both horizontal ends: a 12-pixel em gives 2 pixels a side, so a 100-wide
    // layout leaves 96. A zero or negative width or height means unbounded, and 1e6 is used
    // instead.
    const qreal pad = paddingOf(gpFont);
    const bool unbounded = layout.Width <= 0;
    result.inner = QRectF(layout.X + pad, layout.Y, unbounded ? 1e6 : std::max<qreal>(0, layout.Width - 2 * pad),
                          layout.Height <= 0 ? 1e6 : layout.Height);
    const bool wrap = (format.flags & StringFormatFlagsNoWrap) == 0;
    result.flags = int(qtAlignment(format)) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // Trimming applies only to single-line text in a bounded width; wrapped text is left to Qt's
    // word wrap.
    result.text = (wrap || unbounded) ? text : TrimTextForWidth(text, font, result.inner.width(), format.trimming);
    return result;
}

} // namespace

QColor QColorFromARGB(ARGB c) { return QColor(ARGBRed(c), ARGBGreen(c), ARGBBlue(c), ARGBAlpha(c)); }

QBrush TGPSolidBrush::qtBrush() const { return QBrush(QColorFromARGB(m_color)); }

TGPLinearGradientBrush::TGPLinearGradientBrush(TGPPointF p1, TGPPointF p2, ARGB color1, ARGB color2)
    : m_p1(p1), m_p2(p2), m_color1(color1), m_color2(color2)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(TGPPoint p1, TGPPoint p2, ARGB color1, ARGB color2)
    : TGPLinearGradientBrush(TGPPointF{float(p1.X), float(p1.Y)}, TGPPointF{float(p2.X), float(p2.Y)}, color1, color2)
{
}

void TGPLinearGradientBrush::SetBlend(const std::vector<float>& factors, const std::vector<float>& positions)
{
    if (factors.size() != positions.size() || factors.size() < 2)
        return; // GDI+ rejects such a blend and keeps the previous one
    m_factors = factors;
    m_positions = positions;
}

QBrush TGPLinearGradientBrush::qtBrush() const
{
    QLinearGradient gradient(QPointF(m_p1.X, m_p1.Y), QPointF(m_p2.X, m_p2.Y));
    // Without a blend, the gradient runs straight from colour1 to colour2.
    if (m_factors.empty()) {
        gradient.setColorAt(0, QColorFromARGB(m_color1));
        gradient.setColorAt(1, QColorFromARGB(m_color2));
    } else {
        // Each blend factor picks a colour between the two end colours at its position. Factors
        // {0, 1, 0} at positions {0, 0.5, 1} put colour1 at both ends and colour2 in the middle.
        for (std::size_t i = 0; i < m_factors.size(); ++i) {
            const qreal pos = std::clamp<qreal>(m_positions[i], 0, 1);
            gradient.setColorAt(pos, QColorFromARGB(lerpARGB(m_color1, m_color2, std::clamp(m_factors[i], 0.0f, 1.0f))));
        }
    }
    // Outside the two points the gradient repeats, as GDI+'s default tiling does.
    gradient.setSpread(QGradient::RepeatSpread);
    return QBrush(gradient);
}

TGPGraphicsPath::TGPGraphicsPath(FillMode mode)
{
    // Alternate maps to even-odd filling and any other mode to winding.
    m_path.setFillRule(mode == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill);
}

void TGPGraphicsPath::AddPolygon(const std::vector<TGPPoint>& points)
{
    QPolygonF polygon;
    for (const TGPPoint& p : points)
        polygon << QPointF(p.X, p.Y);
    // An empty point list adds nothing; otherwise the figure is closed back to its first point.
    if (!polygon.isEmpty())
        m_path.addPolygon(polygon), m_path.closeSubpath();
}

void TGPGraphicsPath::AddPolygon(const std::vector<TGPPointF>& points)
{
    QPolygonF polygon;
    for (const TGPPointF& p : points)
        polygon << QPointF(p.X, p.Y);
    if (!polygon.isEmpty())
        m_path.addPolygon(polygon), m_path.closeSubpath();
}

void TGPGraphicsPath::AddEllipse(const TGPRectF& rect) { m_path.addEllipse(toQ(rect)); }

void TGPGraphicsPath::AddRectangle(const TGPRectF& rect) { m_path.addRect(toQ(rect)); }

TGPRectF TGPGraphicsPath::GetBounds() const
{
    const QRectF b = m_path.boundingRect();
    return TGPRectF{float(b.x()), float(b.y()), float(b.width()), float(b.height())};
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath& path) : m_bounds(path.GetBounds())
{
    // The centre point starts at the middle of the path's bounds.
    m_centre = TGPPointF{m_bounds.X + m_bounds.Width / 2, m_bounds.Y + m_bounds.Height / 2};
}

QBrush TGPPathGradientBrush::qtBrush() const
{
    const qreal rx = m_bounds.Width / 2.0, ry = m_bounds.Height / 2.0;
    // A path with zero width or height has no area to shade, so no brush is returned.
    if (rx <= 0 || ry <= 0)
        return QBrush(Qt::NoBrush);
    const qreal cx = m_bounds.X + rx, cy = m_bounds.Y + ry;
    // A unit circle stretched onto the path's bounds; the focal point is the
    // centre point, so the centre colour sits there even when off-centre.
    QRadialGradient gradient(QPointF(0, 0), 1.0, QPointF((m_centre.X - cx) / rx, (m_centre.Y - cy) / ry));
    gradient.setColorAt(0, QColorFromARGB(m_centreColor));
    gradient.setColorAt(1, QColorFromARGB(m_surroundColor));
    QBrush brush(gradient);
    // Scales the unit circle by the half extents. Bounds (0, 0, 100, 50) give centre (50, 25) and
    // radii 50 and 25, and a centre point at (75, 25) puts the focus at (0.5, 0).
    brush.setTransform(QTransform().translate(cx, cy).scale(rx, ry));
    return brush;
}

namespace {
void gdiPlusStroke(QPen& pen)
{
    // Flat caps and miter joins, so strokes stop exactly at their end points and corners come to a
    // point.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // GDI+ limits the miter at 10 widths measured tip to inner corner; Qt
    // measures from the join point, half of that.
    pen.setMiterLimit(5.0);
    // Covers pens copied from a QPen that carries a negative width.
    if (pen.widthF() < 0)
        pen.setWidthF(0);
}
} // namespace

// Widths of zero or less become 0, which Qt draws as a one-pixel cosmetic pen.
TGPPen::TGPPen(ARGB color, float width) : m_pen(QBrush(QColorFromARGB(color)), width <= 0 ? 0 : width)
{
    gdiPlusStroke(m_pen);
}

// A copied pen keeps its width and colour but gets the caps, joins and miter limit set above.
TGPPen::TGPPen(const QPen& pen) : m_pen(pen) { gdiPlusStroke(m_pen); }

ARGB TGPPen::GetColor() const { return m_pen.color().rgba(); }

TGPFont::TGPFont(const QString& family, float emSizePoints, int style)
    : m_family(family), m_size(emSizePoints), m_style(style)
{
}

QFont TGPFont::qtFont() const
{
    QFont font(m_family);
    // Qt ignores a point size of zero or less, so 1 point is used instead.
    font.setPointSizeF(m_size > 0 ? m_size : 1);
    font.setBold(m_style & FontStyleBold);
    font.setItalic(m_style & FontStyleItalic);
    font.setUnderline(m_style & FontStyleUnderline);
    font.setStrikeOut(m_style & FontStyleStrikeout);
    return font;
}

QString TrimTextForWidth(const QString& text, const QFont& font, qreal width, StringTrimming trimming)
{
    // Measured at 96 dpi to match the resolution the drawing targets are set to.
    QFontMetricsF metrics(font, &measuringDevice());
    // Text that already fits, or any text with None trimming, comes back unchanged.
    if (trimming == StringTrimming::None || metrics.horizontalAdvance(text) <= width)
        return text;
    switch (trimming) {
    case StringTrimming::None: return text;
    case StringTrimming::EllipsisCharacter: return metrics.elidedText(text, Qt::ElideRight, width);
    case StringTrimming::EllipsisPath: return metrics.elidedText(text, Qt::ElideMiddle, width);
    case StringTrimming::Character:
    case StringTrimming::Word:
    case StringTrimming::EllipsisWord: break;
    }
    // Character and Word cut with no mark; EllipsisWord appends a single ellipsis character.
    const QString ellipsis = trimming == StringTrimming::EllipsisWord ? QStringLiteral("\u2026") : QString();
    QString best;
    // Tries the longest prefix first and shrinks one character at a time; the first candidate that
    // fits wins. Word modes skip cuts that do not fall just before a space, so "alpha beta" can
    // become "alpha" but never "alph". If nothing fits, the result is empty, with no ellipsis.
    for (int n = text.size(); n >= 0; --n) {
        if (trimming != StringTrimming::Character && n > 0 && n < text.size() && !text.at(n).isSpace())
            continue; // cut only at word ends
        const QString candidate = text.left(n).trimmed() + ellipsis;
        if (n == 0 || metrics.horizontalAdvance(candidate) <= width) {
            best = n == 0 ? QString() : candidate;
            break;
        }
    }
    return best;
}

TGPRectF MeasureStringAt96Dpi(const QString& text, const TGPFont& font, const TGPRectF& layout,
                              const TGPStringFormat& format)
{
    const QFont qfont = font.qtFont();
    const TextLayout tl = layoutText(text, qfont, font, layout, format);
    QFontMetricsF metrics(qfont, &measuringDevice());
    // Vertical alignment is masked off so the box is measured from the top, within the padded
    // inner width and an effectively unbounded height.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, tl.inner.width(), 1e6), tl.flags & ~Qt::AlignVertical_Mask, tl.text);
    const qreal pad = paddingOf(font);
    // Padding is added back and the result is clipped to the layout box. A 50-pixel run with
    // 2-pixel padding measures 54, or 40 in a 40-wide layout. Empty text measures 0 by 0.
    qreal width = text.isEmpty() ? 0 : box.width() + 2 * pad;
    if (layout.Width > 0)
        width = std::min<qreal>(width, layout.Width);
    qreal height = text.isEmpty() ? 0 : box.height();
    if (layout.Height > 0)
        height = std::min<qreal>(height, layout.Height);
    return TGPRectF{layout.X, layout.Y, float(width), float(height)};
}

TGPGraphics::TGPGraphics(QImage& target) : m_size(target.size())
{
    // Setting the target to 96 dpi makes the painter resolve font point sizes the same way as the
    // measuring image.
    target.setDotsPerMeterX(kDotsPerMeter96);
    target.setDotsPerMeterY(kDotsPerMeter96);
    m_painter.begin(&target);
    // Antialiasing stays off until SetSmoothingMode asks for it.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

TGPGraphics::~TGPGraphics()
{
    // end() releases the target image; it is skipped if begin() failed.
    if (m_painter.isActive())
        m_painter.end();
}

void TGPGraphics::SetSmoothingMode(SmoothingMode mode)
{
    m_smoothing = mode;
    const bool aa = mode == SmoothingMode::HighQuality || mode == SmoothingMode::AntiAlias ||
                    mode == SmoothingMode::AntiAlias8x8;
    m_painter.setRenderHint(QPainter::Antialiasing, aa);
    // Antialiased, GDI+ puts pixel centres on integer coordinates and Qt at
    // +0.5. Aliased, both fill the pixels whose centres lie inside a shape
    // (left and top edges in, right and bottom out) without any shift.
    m_offset = aa ? 0.5 : 0.0;
    // The clip path is taken in the coordinates in force when it is set, so it is re-applied after
    // the transform changes to keep it aligned with the shapes.
    m_painter.setWorldTransform(QTransform::fromTranslate(m_offset, m_offset));
    applyClip();
}

void TGPGraphics::Clear(ARGB color)
{
    m_painter.save();
    // Clip, transform and blending are all bypassed, so every pixel of the target takes the colour
    // exactly, alpha included; restore() brings them back.
    m_painter.setClipping(false);
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.resetTransform();
    m_painter.fillRect(QRect(QPoint(0, 0), m_size), QColorFromARGB(color));
    m_painter.restore();
}

void TGPGraphics::FillRectangle(const TGPBrush& brush, const TGPRectF& rect)
{
    // Filled as a path, so no pen outline is added to the rectangle.
    QPainterPath path;
    path.addRect(toQ(rect));
    m_painter.fillPath(path, brush.qtBrush());
}

void TGPGraphics::DrawRectangle(const TGPPen& pen, const TGPRectF& rect)
{
    // Every Draw call sets the pen itself, and an empty brush where shapes are involved, so state
    // left by an earlier call does not carry over.
    m_painter.setPen(pen.qtPen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toQ(rect));
}

void TGPGraphics::FillPolygon(const TGPBrush& brush, const std::vector<TGPPoint>& points, FillMode mode)
{
    TGPGraphicsPath path(mode);
    path.AddPolygon(points);
    m_painter.fillPath(path.qtPath(), brush.qtBrush());
}

// Drawn as a closed outline only, since the brush is cleared.
void TGPGraphics::DrawPolygon(const TGPPen& pen, const std::vector<TGPPoint>& points)
{
    QPolygonF polygon;
    for (const TGPPoint& p : points)
        polygon << QPointF(p.X, p.Y);
    m_painter.setPen(pen.qtPen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(polygon);
}

void TGPGraphics::FillEllipse(const TGPBrush& brush, const TGPRectF& rect)
{
    QPainterPath path;
    path.addEllipse(toQ(rect));
    m_painter.fillPath(path, brush.qtBrush());
}

void TGPGraphics::DrawEllipse(const TGPPen& pen, const TGPRectF& rect)
{
    m_painter.setPen(pen.qtPen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(toQ(rect));
}

void TGPGraphics::FillPath(const TGPBrush& brush, const TGPGraphicsPath& path)
{
    m_painter.fillPath(path.qtPath(), brush.qtBrush());
}

void TGPGraphics::DrawPath(const TGPPen& pen, const TGPGraphicsPath& path)
{
    m_painter.strokePath(path.qtPath(), pen.qtPen());
}

void TGPGraphics::DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2)
{
    m_painter.setPen(pen.qtPen());
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TGPGraphics::DrawArc(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    QPainterPath path;
    // Qt counts angles anticlockwise; on a y-down surface GDI+ counts clockwise.
    path.arcMoveTo(toQ(rect), -startAngle);
    // Start 0 and sweep 90 trace from the rightmost point down to the bottom, clockwise on screen.
    path.arcTo(toQ(rect), -startAngle, -sweepAngle);
    m_painter.strokePath(path, pen.qtPen());
}

void TGPGraphics::DrawImage(const TGPImage& image, float x, float y)
{
    m_painter.save();
    m_painter.translate(-m_offset, -m_offset); // images land on whole pixels
    m_painter.drawImage(QPointF(x, y), image.qtImage());
    m_painter.restore();
}

void TGPGraphics::DrawString(const QString& text, const TGPFont& font, const TGPRectF& layout,
                             const TGPStringFormat& format, const TGPBrush& brush)
{
    // Empty text draws nothing.
    if (text.isEmpty())
        return;
    QFont qfont = font.qtFont();
    // Single-bit hints turn off glyph antialiasing for this font only; every other hint prefers
    // it.
    const bool aliased = m_textHint == TextRenderingHint::SingleBitPerPixel ||
                         m_textHint == TextRenderingHint::SingleBitPerPixelGridFit;
    qfont.setStyleStrategy(aliased ? QFont::NoAntialias : QFont::PreferAntialias);
    const TextLayout tl = layoutText(text, qfont, font, layout, format);
    m_painter.save();
    m_painter.translate(-m_offset, -m_offset); // glyphs are placed on the pixel grid
    // Unless NoClip is set, glyphs are clipped to a bounded layout rectangle. It is intersected
    // with the graphics' own clip, so that clip still applies.
    if ((format.flags & StringFormatFlagsNoClip) == 0 && layout.Width > 0 && layout.Height > 0)
        m_painter.setClipRect(toQ(layout), Qt::IntersectClip);
    m_painter.setLayoutDirection(rightToLeft(format) ? Qt::RightToLeft : Qt::LeftToRight);
    m_painter.setFont(qfont);
    // Text is drawn with the pen, so the brush becomes the fill of a cosmetic pen.
    m_painter.setPen(QPen(brush.qtBrush(), 0));
    m_painter.drawText(tl.inner, tl.flags, tl.text);
    m_painter.restore();
}

TGPRectF TGPGraphics::MeasureString(const QString& text, const TGPFont& font, const TGPRectF& layout,
                                    const TGPStringFormat& format) const
{
    // Uses the 96-dpi measuring image, not this painter's target, so the result does not depend on
    // the target.
    return MeasureStringAt96Dpi(text, font, layout, format);
}

QPainterPath TGPGraphics::everything() const
{
    QPainterPath path;
    // The rectangle reaches a million pixels beyond every side of the target. It serves as the
    // whole plane when an infinite clip must be combined through path operations.
    path.addRect(QRectF(-1e6, -1e6, 2e6 + m_size.width(), 2e6 + m_size.height()));
    return path;
}

void TGPGraphics::combineClip(const QPainterPath& area, CombineMode mode)
{
    // An empty optional means the clip is infinite.
    const std::optional<QPainterPath>& current = m_clip.area();
    switch (mode) {
    case CombineMode::Replace: m_clip = TGPRegion(area); break;
    case CombineMode::Intersect: m_clip = TGPRegion(current ? current->intersected(area) : area); break;
    // Union with an infinite clip stays infinite, so nothing changes.
    case CombineMode::Union:
        if (current)
            m_clip = TGPRegion(current->united(area));
        break;
    case CombineMode::Xor: {
        const QPainterPath cur = current ? *current : everything();
        m_clip = TGPRegion(cur.subtracted(area).united(area.subtracted(cur)));
        break;
    }
    case CombineMode::Exclude: m_clip = TGPRegion((current ? *current : everything()).subtracted(area)); break;
    // Complement keeps the part of the new area outside the current clip; against an infinite
    // clip, that part is empty.
    case CombineMode::Complement: m_clip = TGPRegion(current ? area.subtracted(*current) : QPainterPath()); break;
    }
    applyClip();
}

void TGPGraphics::applyClip()
{
    // An infinite clip turns clipping off rather than setting a huge path.
    if (m_clip.IsInfinite())
        m_painter.setClipping(false);
    else
        m_painter.setClipPath(*m_clip.area(), Qt::ReplaceClip);
}

void TGPGraphics::SetClip(const TGPRectF& rect, CombineMode mode)
{
    QPainterPath path;
    path.addRect(toQ(rect));
    combineClip(path, mode);
}

void TGPGraphics::SetClip(const TGPGraphicsPath& path, CombineMode mode) { combineClip(path.qtPath(), mode); }

void TGPGraphics::SetClip(const TGPRegion& region, CombineMode mode)
{
    if (region.IsInfinite()) {
        // Replacing or uniting with an infinite region makes the clip infinite directly; every
        // other mode combines with the whole-plane rectangle.
        if (mode == CombineMode::Replace || mode == CombineMode::Union) {
            m_clip = TGPRegion();
            applyClip();
        } else {
            combineClip(everything(), mode);
        }
        return;
    }
    combineClip(*region.area(), mode);
}

void TGPGraphics::ResetClip()
{
    // Resetting makes the clip infinite, which turns the painter's clipping off.
    m_clip = TGPRegion();
    applyClip();
}

// Only a finite clip can be empty; an infinite one never is.
bool TGPGraphics::IsClipEmpty() const { return !m_clip.IsInfinite() && m_clip.area()->isEmpty(); }

void TGPFrame::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Keeping the same size leaves the existing pixels untouched.
    if (m_image.width() == width && m_image.height() == height)
        return;
    QImage next(width, height, QImage::Format_ARGB32_Premultiplied);
    next.fill(Qt::transparent);
    next.setDotsPerMeterX(kDotsPerMeter96);
    next.setDotsPerMeterY(kDotsPerMeter96);
    // Old content is copied to the top-left in Source mode, so its alpha is kept as is. Growing
    // leaves the new area transparent, and shrinking crops at the right and bottom.
    if (!m_image.isNull() && width > 0 && height > 0) {
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m_image);
    }
    m_image = next;
}

} // namespace platform
