/*
 * Draws on one of two surfaces: a QPainter handed in by BeginPaint for the length of a paint, or a
 * painter the canvas opens lazily on its own device, such as a bitmap's QImage. Painter() chooses
 * between them, and each new painter gets the stored clip again. Lines, rectangles, stripes and
 * pixel blocks use whole-pixel fills where the painter allows it, and when the surface is a plain
 * unscaled 32-bit image they write straight into its memory. Text goes through font entries kept
 * per device, which cache metrics, widths, laid-out bounds and shaped layouts. TRecordingCanvas
 * logs each call as a line of Log and then passes it on to TCanvas.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelFill.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPath>
#include <QPolygon>
#include <QTextLayout>
#include <QtMath>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// ColorToRGB turns the toolkit colour into RGB before it becomes a QColor; every caller treats an
// invalid result as nothing to draw.
QColor Resolved(TColor color) { return ColorToQColor(ColorToRGB(color)); }

// The opaque pixel value of a colour; 0 for none (clNone, clDefault).
quint32 OpaqueRgb(TColor color)
{
    if (color == clNone || color == clDefault)
        return 0;
    // The toolkit keeps red in the low byte and blue in bits 16 to 23, while QRgb wants
    // 0xAARRGGBB, so red and blue swap places. For example 0x00336699 becomes 0xFF996633.
    const auto c = static_cast<quint32>(ColorToRGB(color));
    // The forced 0xFF alpha means even black (0xFF000000) is never 0, so callers can use 0 to mean
    // "leave the pixel".
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Qt text flags for the toolkit's DrawText flags.
int QtTextFlags(unsigned flags)
{
    int q = 0;
    // Centre wins over right when both flags are set; with neither, the text is left-aligned.
    if (flags & DT_CENTER)
        q |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        q |= Qt::AlignRight;
    else
        q |= Qt::AlignLeft;
    // Vertical centring and bottom alignment take effect only with DT_SINGLELINE; multi-line text
    // always starts at the top.
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        q |= Qt::AlignVCenter;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        q |= Qt::AlignBottom;
    else
        q |= Qt::AlignTop;
    // Single line takes precedence, so DT_WORDBREAK is ignored when DT_SINGLELINE is also set.
    if (flags & DT_SINGLELINE)
        q |= Qt::TextSingleLine;
    else if (flags & DT_WORDBREAK)
        q |= Qt::TextWordWrap;
    // Unless DT_NOPREFIX is given, "&" acts as a mnemonic mark: DT_HIDEPREFIX hides its underline,
    // otherwise the underline shows.
    if (!(flags & DT_NOPREFIX))
        q |= (flags & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    if (flags & DT_NOCLIP)
        q |= Qt::TextDontClip;
    if (flags & DT_EXPANDTABS)
        q |= Qt::TextExpandTabs;
    if (flags & DT_RTLREADING)
        q |= Qt::TextForceRightToLeft;
    return q;
}

// The text as it shows on one line: without DT_NOPREFIX a single "&" marks
// the next character and shows nothing, "&&" shows one "&".
QString VisibleText(const QString &text, unsigned flags)
{
    // Text without any "&", or with prefixes off, is returned unchanged and is not copied.
    if ((flags & DT_NOPREFIX) || !text.contains(u'&'))
        return text;
    QString shown;
    shown.reserve(text.size());
    // Example: "A&&B&c" gives "A&Bc". The pair is kept as one "&" and the lone "&" before c is
    // dropped, as is a lone "&" at the very end.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&')
                ++i;
            else
                continue;
        }
        shown += text.at(i);
    }
    return shown;
}

bool HasLineBreak(const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); }

// A width or height of 1048576 pixels, large enough that layout never has to break or stop because
// of it.
constexpr int kNoLayoutLimit = 1 << 20;

// The pixels of a one-pixel line from `from` towards `to`, leaving out `to`.
QVector<QPoint> LinePixels(TPoint from, TPoint to)
{
    // An integer Bresenham walk: err tracks the distance from the ideal line, with dy kept
    // negative, and each step moves in x, in y or in both.
    QVector<QPoint> points;
    int x = from.X;
    int y = from.Y;
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    int err = dx + dy;
    // The walk stops on reaching `to`, so `to` itself is never added and from == to gives no
    // points. Example: (0,0) to (3,1) gives (0,0), (1,0), (2,1).
    while (x != to.X || y != to.Y) {
        points.append(QPoint(x, y));
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// Swaps the corners so that Left <= Right and Top <= Bottom. For example (10,5,2,8) becomes
// (2,5,10,8).
TRect Normalized(const TRect &r)
{
    return TRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom));
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice *device) : m_device(device) {}

// Ends the canvas's own painter, if it has one; an external painter belongs to the caller and is
// not touched.
TCanvas::~TCanvas() { Release(); }

void TCanvas::BeginPaint(QPainter *painter, const TRect &paintRect)
{
    // Any painter the canvas opened on its own device is ended first, so the external painter is
    // the only one drawing from here on.
    Release();
    m_external = painter;
    m_paintRect = paintRect;
    // The external painter knows nothing of this canvas's clip, so a clip already set is applied
    // to it now.
    if (m_external && !m_clip.IsEmpty())
        ApplyClip(*m_external);
}

void TCanvas::EndPaint()
{
    // The external painter is only forgotten, not ended; the caller that passed it in still owns
    // it.
    m_external = nullptr;
    m_paintRect = TRect();
    // A clip set during one paint (or restored from ClipRect, which holds
    // the paint rectangle) must not limit the next one.
    m_clip = TRect();
    m_clipShape = csRect;
}

void TCanvas::Release()
{
    // Ending the painter completes its drawing, so code that reads or writes pixels directly
    // (FloodFill, CopyRect) calls this first. The next drawing call opens a fresh painter.
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
}

bool TCanvas::HasSurface() const { return m_external || m_device; }

QPainter *TCanvas::Painter()
{
    // During BeginPaint/EndPaint the external painter always wins over the canvas's own device.
    if (m_external)
        return m_external;
    if (!m_device)
        return nullptr;
    if (!m_ownPainter) {
        m_ownPainter = std::make_unique<QPainter>();
        // If begin fails, the painter is dropped and null is returned; the next call tries again,
        // and every drawing method does nothing on null.
        if (!m_ownPainter->begin(m_device)) {
            m_ownPainter.reset();
            return nullptr;
        }
        // Aliased drawing keeps edges on whole pixels, which PixelExact and the pixel-span fills
        // depend on.
        m_ownPainter->setRenderHint(QPainter::Antialiasing, false);
        // A newly begun painter has no clip, so the stored clip shape is applied again.
        if (!m_clip.IsEmpty())
            ApplyClip(*m_ownPainter);
    }
    return m_ownPainter.get();
}

void TCanvas::ApplyPen(QPainter &p) const
{
    const QColor color = Resolved(Pen.Color);
    // A clear pen, or a colour that does not resolve, means no outline at all.
    if (Pen.Style == psClear || !color.isValid()) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(color);
    // Qt's width 0 is the cosmetic one-pixel pen, so widths 0 and 1 draw the same.
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    // Flat caps end a wide stroke exactly at its end points instead of running half a width beyond
    // them.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
}

void TCanvas::ApplyBrush(QPainter &p) const
{
    const QColor color = Resolved(Brush.Color);
    if (Brush.Style == bsClear || !color.isValid())
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(color);
}

void TCanvas::MoveTo(int x, int y) { m_penPos = TPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = m_penPos;
    const TPoint to(x, y);
    // The pen position moves even when nothing gets drawn, so the next LineTo continues from here
    // in every case.
    m_penPos = to;
    QPainter *p = Painter();
    // A zero-length line draws nothing, since its only pixel would be the end point, which is left
    // out.
    if (!p || from == to || Pen.Style == psClear)
        return;
    const QColor color = Resolved(Pen.Color);
    if (!color.isValid())
        return;
    // A horizontal or vertical line on a painter without scaling or fractional offsets becomes one
    // fillRect; any other line goes through LineToGeneral.
    if ((from.X == to.X || from.Y == to.Y) && PixelExact(*p)) {
        // A straight line is one span of the same pixels.
        p->fillRect(StraightLineSpan(from, to, Pen.Width), color);
        return;
    }
    LineToGeneral(*p, from, to);
}

QRect TCanvas::StraightLineSpan(TPoint from, TPoint to, int width)
{
    if (width <= 1) {
        // From the start up to, not including, the end point.
        if (from.Y == to.Y)
            return to.X > from.X ? QRect(from.X, from.Y, to.X - from.X, 1) : QRect(to.X + 1, from.Y, from.X - to.X, 1);
        return to.Y > from.Y ? QRect(from.X, from.Y, 1, to.Y - from.Y) : QRect(from.X, to.Y + 1, 1, from.Y - to.Y);
    }
    // A wide pen strokes from centre to centre with flat ends, and the
    // aliased fill takes the pixels whose top-left corner the stroke
    // covers: along the line the lower coordinate's pixel is left out and
    // the higher one's drawn, whichever way the line runs; across it the
    // width, its odd pixel above (left of) the line.
    const int before = (width - 1) / 2;
    if (from.Y == to.Y)
        return QRect(std::min(from.X, to.X) + 1, from.Y - before, std::abs(to.X - from.X), width);
    return QRect(from.X - before, std::min(from.Y, to.Y) + 1, width, std::abs(to.Y - from.Y));
}

bool TCanvas::PixelExact(const QPainter &p)
{
    // Antialiased edges blend partial pixels, so a fill would not match the stroke.
    if (p.renderHints() & QPainter::Antialiasing)
        return false;
    const QTransform &t = p.worldTransform();
    const QTransform::TransformationType type = t.type();
    // The range check keeps the qint64 cast in range; the comparison rejects fractions. For
    // example dx = 2.5 is not exact, while dx = 3 is.
    const auto whole = [](qreal v) { return v > -1e9 && v < 1e9 && v == qreal(qint64(v)); };
    // Only the identity or a whole-pixel translation keeps each logical pixel on exactly one
    // device pixel.
    return type == QTransform::TxNone || (type == QTransform::TxTranslate && whole(t.dx()) && whole(t.dy()));
}

void TCanvas::LineToGeneral(QPainter &p, TPoint from, TPoint to)
{
    // The painter's pen is restored afterwards, so an external painter gets back the pen its owner
    // set.
    const QPen saved = p.pen();
    ApplyPen(p);
    if (p.pen().style() != Qt::NoPen) {
        if (Pen.Width <= 1) {
            // Pixel by pixel, so the end point is left out exactly.
            const QVector<QPoint> points = LinePixels(from, to);
            p.drawPoints(points.constData(), int(points.size()));
        } else {
            // The half-pixel shift puts both ends on pixel centres, so the wide stroke is centred
            // on the pixel row or column.
            p.drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(to.X + 0.5, to.Y + 0.5));
        }
    }
    p.setPen(saved);
}

void TCanvas::Rectangle(const TRect &rect)
{
    QPainter *p = Painter();
    const TRect r = Normalized(rect);
    // A rectangle given with its corners swapped draws the same as its normalized form.
    if (!p || r.IsEmpty())
        return;
    const QColor penColor = Resolved(Pen.Color);
    const bool hasPen = Pen.Style != psClear && penColor.isValid();
    const QColor brushColor = Resolved(Brush.Color);
    const bool hasBrush = Brush.Style != bsClear && brushColor.isValid();
    // Example: r = (0,0,10,6) without a pen fills TRect(0,0,9,5), which is one column and one row
    // less than the same rectangle with an outline.
    if (!hasPen) {
        // Without an outline the fill stops one pixel short of the right
        // and bottom edge.
        if (hasBrush)
            p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1)), brushColor);
        return;
    }
    // Pen widths 0 and 1 both give one-pixel bands.
    const int w = std::max(1, Pen.Width);
    if (hasBrush && brushColor == penColor) {
        // Outline and inside of one colour (gradient bands): one fill.
        p->fillRect(ToQRect(r), penColor);
        return;
    }
    // The inside is filled only when room is left between opposite bands; otherwise the four bands
    // cover the whole rectangle on their own.
    if (hasBrush && r.Width() > 2 * w && r.Height() > 2 * w)
        p->fillRect(ToQRect(TRect(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w)), brushColor);
    // The outline as four bands inside the rectangle.
    const int bw = std::min(w, r.Width());
    const int bh = std::min(w, r.Height());
    // Example: r = (0,0,10,6) with w = 1 gives top row 0, bottom row 5, left column 0 and right
    // column 9, and the inside fill from (1,1,9,5).
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right, r.Top + bh)), penColor);
    p->fillRect(ToQRect(TRect(r.Left, r.Bottom - bh, r.Right, r.Bottom)), penColor);
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Left + bw, r.Bottom)), penColor);
    p->fillRect(ToQRect(TRect(r.Right - bw, r.Top, r.Right, r.Bottom)), penColor);
}

void TCanvas::FillRect(const TRect &rect)
{
    QPainter *p = Painter();
    const QColor color = Resolved(Brush.Color);
    // Fills in the brush colour only; the pen plays no part, and the rectangle is not normalized.
    if (!p || rect.IsEmpty() || Brush.Style == bsClear || !color.isValid())
        return;
    p->fillRect(ToQRect(rect), color);
}

void TCanvas::FrameRect(const TRect &rect)
{
    QPainter *p = Painter();
    const QColor color = Resolved(Brush.Color);
    const TRect r = Normalized(rect);
    // Draws a one-pixel frame in the brush colour as four fills, left edge and top edge at Left
    // and Top, right and bottom at Right - 1 and Bottom - 1.
    if (!p || r.IsEmpty() || Brush.Style == bsClear || !color.isValid())
        return;
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right, r.Top + 1)), color);
    p->fillRect(ToQRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom)), color);
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Left + 1, r.Bottom)), color);
    p->fillRect(ToQRect(TRect(r.Right - 1, r.Top, r.Right, r.Bottom)), color);
}

bool TCanvas::FillsReplace()
{
    QPainter *p = Painter();
    // True when a fill writes its colour exactly as given: no scaling, full opacity and plain
    // source-over, so writing the pixel values directly gives the same picture. It also returns
    // true with no painter, but callers only get here with one.
    return !p || (PixelExact(*p) && p->opacity() >= 1.0 && p->compositionMode() == QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillStripes(const TRect &rect, bool horizontal, const TColor *colors)
{
    // colors holds one entry per column when horizontal and one per row otherwise: rect.Width() or
    // rect.Height() entries.
    QPainter *p = Painter();
    if (!p || rect.IsEmpty() || !colors)
        return;
    if (FillsReplace() && BlitStripes(*p, rect, horizontal, colors))
        return;
    // Runs of one colour, one fill each.
    const int count = horizontal ? rect.Width() : rect.Height();
    for (int i = 0; i < count;) {
        int j = i + 1;
        while (j < count && colors[j] == colors[i])
            ++j;
        const QColor color = Resolved(colors[i]);
        // A colour that does not resolve (clNone) leaves its stripe as it was.
        if (color.isValid()) {
            const TRect run = horizontal ? TRect(rect.Left + i, rect.Top, rect.Left + j, rect.Bottom)
                                         : TRect(rect.Left, rect.Top + i, rect.Right, rect.Top + j);
            p->fillRect(ToQRect(run), color);
        }
        i = j;
    }
}

bool TCanvas::CopiesImagesExactly(QPainter &p)
{
    // An opaque 32-bit pixel drawn without scaling onto a 32-bit raster
    // surface is copied as it is, the same value a fill writes; a fully
    // transparent one leaves the surface alone.
    QPaintEngine *engine = p.paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    // Only Qt's raster engine drawing into a QImage is known to copy pixel values unchanged, so
    // anything else falls back to fills.
    if (!engine || engine->type() != QPaintEngine::Raster || !target || target->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage *>(target)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

bool TCanvas::DirectPixels(QPainter &p, const TRect &rect, quint32 *&origin, qsizetype &stride)
{
    // Callers have asked FillsReplace: no scaling, whole-pixel offsets,
    // full opacity, the ordinary composition.
    if (!CopiesImagesExactly(p) || p.hasClipping())
        return false;
    QPaintEngine *engine = p.paintEngine();
    // The painter may be redirected to some other device, or limited by a system clip; in either
    // case its own image is not the pixels being written.
    if (engine->paintDevice() != p.device() || !engine->systemClip().isEmpty())
        return false;
    // The painter's own pixels, shared or not: reached through constBits
    // so that the image is not copied away from under the painter.
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    // With a device pixel ratio other than 1, logical pixels do not map one to one onto the
    // image's pixels.
    if (image->devicePixelRatio() != 1.0)
        return false;
    const QTransform &t = p.worldTransform();
    // FillsReplace has already limited the transform to a whole-pixel translation, so adding dx
    // and dy lands on the device pixel.
    const qint64 left = qint64(rect.Left) + qint64(t.dx());
    const qint64 top = qint64(rect.Top) + qint64(t.dy());
    // The whole rectangle must lie inside the image, because nothing below checks bounds while
    // writing.
    if (left < 0 || top < 0 || left + rect.Width() > image->width() || top + rect.Height() > image->height())
        return false;
    // The stride is counted in 32-bit words. Example: 400 bytes per line gives stride 100, and a
    // rect at (3,2) under translation (10,0) starts at word 2*100 + 13.
    stride = image->bytesPerLine() / 4;
    origin = reinterpret_cast<quint32 *>(const_cast<uchar *>(image->constBits())) + top * stride + left;
    return true;
}

namespace {

// The pixels (rows of W) as 32-bit opaque colours into Out, runs of one
// colour (lines, fills, gradient rows) filled at once; with SkipClear a
// clNone pixel leaves Out as it is, otherwise it is written transparent.
void CopyPixelRuns(const TColor *pixels, int w, int h, quint32 *out, qsizetype stride, bool skipClear)
{
    // The starting pair (clNone, 0) already matches OpaqueRgb(clNone), so the colour is converted
    // only when it changes from one run to the next.
    TColor last = clNone;
    quint32 rgb = 0;
    for (int y = 0; y < h; ++y) {
        const TColor *in = pixels + size_t(y) * size_t(w);
        quint32 *line = out + y * stride;
        for (int x = 0; x < w;) {
            int e = x + 1;
            // Each run of equal colours within a row is written in one FillWords call.
            while (e < w && in[e] == in[x])
                ++e;
            if (in[x] != last) {
                last = in[x];
                rgb = OpaqueRgb(last);
            }
            // 0 stands for clNone: with skipClear the surface keeps its pixel, otherwise a
            // transparent 0 is written.
            if (rgb != 0 || !skipClear)
                FillWords(line + x, e - x, rgb);
            x = e;
        }
    }
}

} // namespace

void TCanvas::FillPixels(const TRect &rect, const TColor *pixels)
{
    QPainter *p = Painter();
    if (!p || rect.IsEmpty() || !pixels)
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    // 65536 pixels, e.g. 256 by 256, is the most the scratch image path takes.
    constexpr qint64 kMostPixels = 1 << 16;
    quint32 *direct = nullptr;
    qsizetype directStride = 0;
    // The first path writes straight into the painter's image when it is unclipped and the block
    // lies wholly inside it.
    if (FillsReplace() && DirectPixels(*p, rect, direct, directStride)) {
        // Straight onto the surface; clNone (transparent) leaves it as it is.
        CopyPixelRuns(pixels, w, h, direct, directStride, true);
        return;
    }
    // The second path builds a scratch premultiplied image and draws it once; a transparent 0
    // pixel leaves the surface under it unchanged with source-over.
    if (FillsReplace() && CopiesImagesExactly(*p) && qint64(w) * h <= kMostPixels) {
        // The scratch image only ever grows and is reused between calls. For example 100x10, then
        // a 20x50 block, makes it 100x50.
        if (m_pixelBlock.width() < w || m_pixelBlock.height() < h)
            m_pixelBlock = QImage(std::max(w, m_pixelBlock.width()), std::max(h, m_pixelBlock.height()),
                                  QImage::Format_ARGB32_Premultiplied);
        const qsizetype stride = m_pixelBlock.bytesPerLine() / 4;
        auto *out = reinterpret_cast<quint32 *>(m_pixelBlock.bits());
        // Transparent (0) where clNone: drawn over, the surface stays.
        CopyPixelRuns(pixels, w, h, out, stride, false);
        // Only the top-left w by h part is drawn; whatever lies beyond it from earlier, larger
        // blocks is ignored.
        p->drawImage(QPoint(rect.Left, rect.Top), m_pixelBlock, QRect(0, 0, w, h));
        return;
    }
    // Runs of one colour along each row, one fill each.
    for (int y = 0; y < h; ++y) {
        const TColor *in = pixels + size_t(y) * size_t(w);
        for (int x = 0; x < w;) {
            int e = x + 1;
            while (e < w && in[e] == in[x])
                ++e;
            const QColor color = Resolved(in[x]);
            if (color.isValid())
                p->fillRect(QRect(rect.Left + x, rect.Top + y, e - x, 1), color);
            x = e;
        }
    }
}

bool TCanvas::BlitStripes(QPainter &p, const TRect &rect, bool horizontal, const TColor *colors)
{
    // Returning false sends FillStripes back to its fill-per-run path.
    if (!CopiesImagesExactly(p))
        return false;
    const int w = rect.Width();
    const int h = rect.Height();
    // Large areas take few fills for their size; the image would only
    // cost memory.
    constexpr qint64 kMostPixels = 1 << 16;
    if (qint64(w) * h > kMostPixels)
        return false;
    const int count = horizontal ? w : h;
    quint32 *direct = nullptr;
    qsizetype directStride = 0;
    // The direct path has no size limit apart from the 65536-pixel cap checked above.
    if (DirectPixels(p, rect, direct, directStride)) {
        // Straight onto the surface; stripes of clNone leave it as it is.
        if (horizontal) {
            // One row of pixel values is built once and then copied into every row of the
            // rectangle.
            m_stripeRow.resize(size_t(count));
            bool holes = false;
            for (int i = 0; i < count; ++i) {
                m_stripeRow[size_t(i)] = i > 0 && colors[i] == colors[i - 1] ? m_stripeRow[size_t(i) - 1]
                                                                            : OpaqueRgb(colors[i]);
                // holes records whether any column is clNone; those columns must keep their
                // surface pixel, so such rows are written word by word.
                holes |= m_stripeRow[size_t(i)] == 0;
            }
            for (int y = 0; y < h; ++y) {
                quint32 *line = direct + y * directStride;
                if (!holes) {
                    std::copy(m_stripeRow.begin(), m_stripeRow.end(), line);
                    continue;
                }
                for (int i = 0; i < count; ++i)
                    if (m_stripeRow[size_t(i)] != 0)
                        line[i] = m_stripeRow[size_t(i)];
            }
        } else {
            // Vertical stripes: each row has one colour, written as a single run of w words.
            quint32 rgb = 0;
            for (int i = 0; i < count; ++i) {
                if (i == 0 || colors[i] != colors[i - 1])
                    rgb = OpaqueRgb(colors[i]);
                if (rgb != 0)
                    FillWords(direct + i * directStride, w, rgb);
            }
        }
        return true;
    }
    // The same stripes again (a gradient repeated down a column) reuse the
    // picture made for them lately.
    const auto sameAs = [&](const StripeCache &kept) {
        return kept.image.width() == w && kept.image.height() == h && kept.horizontal == horizontal &&
               std::equal(colors, colors + count, kept.colors.begin(), kept.colors.end());
    };
    // A linear search over kKeptStripes entries, comparing size, direction and every colour. On a
    // miss the entry at m_nextStripes is taken in round-robin order.
    StripeCache *found = std::find_if(std::begin(m_stripes), std::end(m_stripes), sameAs);
    const bool same = found != std::end(m_stripes);
    if (!same) {
        found = &m_stripes[m_nextStripes];
        m_nextStripes = (m_nextStripes + 1) % kKeptStripes;
    }
    StripeCache &cache = *found;
    if (!same) {
        // The cached image is made again only when the size changes; otherwise its memory is
        // overwritten in place.
        if (cache.image.width() != w || cache.image.height() != h)
            cache.image = QImage(w, h, QImage::Format_RGB32);
        cache.horizontal = horizontal;
        cache.colors.assign(colors, colors + count);
        cache.holes = false;
        auto *pixels = reinterpret_cast<quint32 *>(cache.image.bits());
        const qsizetype stride = cache.image.bytesPerLine() / 4;
        quint32 rgb = 0;
        for (int i = 0; i < count; ++i) {
            if (i == 0 || colors[i] != colors[i - 1]) {
                rgb = OpaqueRgb(colors[i]);
                // holes is updated only when the colour changes, since a repeat gives the same
                // value.
                cache.holes |= rgb == 0;
            }
            if (horizontal)
                pixels[i] = rgb;
            else
                FillWords(pixels + i * stride, w, rgb);
        }
        // For horizontal stripes only the first row is built; it is then copied down into every
        // other row.
        if (horizontal)
            for (int y = 1; y < h; ++y)
                std::copy(pixels, pixels + w, pixels + y * stride);
    }
    // Without clNone stripes, one drawImage covers the whole rectangle.
    if (!cache.holes) {
        p.drawImage(QPoint(rect.Left, rect.Top), cache.image);
        return true;
    }
    // Rows (columns) of clNone stay as they are: the runs between them.
    for (int i = 0; i < count;) {
        while (i < count && OpaqueRgb(colors[i]) == 0)
            ++i;
        int j = i;
        while (j < count && OpaqueRgb(colors[j]) != 0)
            ++j;
        if (j > i) {
            const QRect part = horizontal ? QRect(i, 0, j - i, h) : QRect(0, i, w, j - i);
            p.drawImage(QPoint(rect.Left + part.left(), rect.Top + part.top()), cache.image, part);
        }
        i = j;
    }
    return true;
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    QPainter *p = Painter();
    const TRect r = Normalized(TRect(x1, y1, x2, y2));
    if (!p || r.IsEmpty())
        return;
    // save/restore hands back the painter's own pen and brush after this shape's are applied.
    p->save();
    ApplyPen(*p);
    ApplyBrush(*p);
    // An aliased one-pixel outline of the rectangle (L, T, W-1, H-1) covers
    // columns L..R-1; a fill without outline stops one pixel earlier.
    p->drawRoundedRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1), ellipseWidth / 2.0,
                       ellipseHeight / 2.0);
    p->restore();
}

void TCanvas::Polygon(const std::vector<TPoint> &points)
{
    QPainter *p = Painter();
    // Fewer than two points draws nothing. drawPolygon closes the shape from the last point back
    // to the first.
    if (!p || points.size() < 2)
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TPoint &pt : points)
        polygon << QPoint(pt.X, pt.Y);
    p->save();
    ApplyPen(*p);
    ApplyBrush(*p);
    p->drawPolygon(polygon);
    p->restore();
}

void TCanvas::Ellipse(const TRect &rect)
{
    QPainter *p = Painter();
    const TRect r = Normalized(rect);
    if (!p || r.IsEmpty())
        return;
    p->save();
    ApplyPen(*p);
    ApplyBrush(*p);
    // The box is one pixel smaller than the rectangle, as in RoundRect, so the outline covers
    // columns Left..Right-1.
    p->drawEllipse(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    p->restore();
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    QPainter *p = Painter();
    const TRect r = Normalized(TRect(x1, y1, x2, y2));
    if (!p || r.IsEmpty())
        return;
    const QRectF box(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    const QPointF c = box.center();
    // Angles in degrees, counter-clockwise from three o'clock (y grows down).
    auto angle = [&c](int x, int y) { return std::atan2(-(y - c.y()), x - c.x()) * 180.0 / M_PI; };
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    // The sweep always runs counter-clockwise from start to end. Example: start 90 and end 0 gives
    // -90, which becomes 270. Equal points give 0, which becomes 360, a full ellipse.
    if (span <= 0)
        span += 360.0;
    p->save();
    ApplyPen(*p);
    ApplyBrush(*p);
    // Qt measures pie angles in sixteenths of a degree.
    p->drawPie(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
    p->restore();
}

bool TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    // Only the canvas's own QImage can be filled this way; during an external paint this returns
    // null and nothing is filled.
    QImage *image = ImageSurface();
    const QColor fillColor = Resolved(Brush.Color);
    // false means the fill could not run; once the seed is inside the area, the result is true
    // even when no pixel changes.
    if (!image || Brush.Style == bsClear || !fillColor.isValid())
        return false;
    QRect area = image->rect();
    // The fill stays inside the bounding box of the clip, whatever its shape.
    if (!m_clip.IsEmpty())
        area &= ToQRect(m_clip);
    if (!area.contains(x, y))
        return false;
    // The pixels are written directly: end the painter first.
    Release();
    // Colours are compared on RGB alone; the alpha byte is masked off on both sides.
    const QRgb key = Resolved(color).rgb() & 0xFFFFFFu;
    const QRgb fill = fillColor.rgb() | 0xFF000000u;
    auto inside = [&](int px, int py) {
        const bool same = (image->pixel(px, py) & 0xFFFFFFu) == key;
        // fsBorder fills everything up to pixels of `color`; the other style fills the connected
        // area that has `color`.
        return style == fsBorder ? !same : same;
    };
    if (!inside(x, y))
        return true;
    const int w = area.width();
    // Each pixel of the area is marked once it is filled, so a fill colour equal to the key colour
    // cannot make the loop run forever.
    std::vector<bool> done(std::size_t(w) * std::size_t(area.height()), false);
    auto seen = [&](int px, int py) { return done[std::size_t(py - area.top()) * std::size_t(w) + std::size_t(px - area.left())]; };
    auto mark = [&](int px, int py) { done[std::size_t(py - area.top()) * std::size_t(w) + std::size_t(px - area.left())] = true; };
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint pt = stack.back();
        stack.pop_back();
        // A point may be pushed more than once before it is filled; repeats are skipped here.
        if (seen(pt.x(), pt.y()) || !inside(pt.x(), pt.y()))
            continue;
        // One run of the row, then the rows above and below it.
        int left = pt.x();
        // The run grows left and right from the point while the pixels are inside and not yet
        // filled.
        while (left > area.left() && !seen(left - 1, pt.y()) && inside(left - 1, pt.y()))
            --left;
        int right = pt.x();
        while (right < area.right() && !seen(right + 1, pt.y()) && inside(right + 1, pt.y()))
            ++right;
        for (int px = left; px <= right; ++px) {
            image->setPixel(px, pt.y(), fill);
            mark(px, pt.y());
        }
        // For each row next to the run, every unfilled inside pixel becomes a seed for a later
        // run.
        for (int dy : {-1, 1}) {
            const int ny = pt.y() + dy;
            if (ny < area.top() || ny > area.bottom())
                continue;
            for (int px = left; px <= right; ++px) {
                if (!seen(px, ny) && inside(px, ny))
                    stack.push_back(QPoint(px, ny));
            }
        }
    }
    return true;
}

void TCanvas::BrushCopy(const TRect &dest, const TBitmap &bitmap, const TRect &source, TColor color)
{
    QPainter *p = Painter();
    if (!p || dest.IsEmpty() || source.IsEmpty() || bitmap.Empty())
        return;
    // ARGB32 (not premultiplied) lets the loop below write plain QRgb values.
    QImage part = bitmap.Image().copy(ToQRect(source)).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Resolved(color).rgb() & 0xFFFFFFu;
    const QColor brush = Resolved(Brush.Color);
    // With a clear brush, matching pixels become fully transparent, so the surface shows through
    // them.
    const QRgb replacement = Brush.Style == bsClear || !brush.isValid() ? 0u : (brush.rgb() | 0xFF000000u);
    for (int row = 0; row < part.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(part.scanLine(row));
        for (int col = 0; col < part.width(); ++col) {
            if ((line[col] & 0xFFFFFFu) == key)
                line[col] = replacement;
        }
    }
    // The part is scaled into dest when their sizes differ.
    p->drawImage(ToQRect(dest), part);
}

void TCanvas::DrawImage(int x, int y, const QImage &image)
{
    QPainter *p = Painter();
    if (p && !image.isNull())
        p->drawImage(QPoint(x, y), image);
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (bitmap.Empty())
        return;
    QImage source = bitmap.Image();
    // Drawing a bitmap onto its own canvas reads a copy.
    const bool self = m_device == static_cast<const QPaintDevice *>(&bitmap.Image());
    if (self)
        source = source.copy();
    QPainter *p = Painter();
    if (!p)
        return;
    if (bitmap.Transparent) {
        // The alpha is forced on both sides, so only RGB decides. Example: with red as the key,
        // both 0xFFFF0000 and 0x00FF0000 are cleared.
        const QRgb key = Resolved(bitmap.TransparentColor()).rgb() | 0xFF000000u;
        source = source.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < source.height(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(source.scanLine(row));
            for (int col = 0; col < source.width(); ++col) {
                // A cleared pixel becomes 0, fully transparent in ARGB32, and leaves the canvas
                // under it as it was.
                if ((line[col] | 0xFF000000u) == key)
                    line[col] = 0;
            }
        }
    }
    p->drawImage(QPoint(x, y), source);
}

void TCanvas::DrawFocusRect(const TRect &rect)
{
    QPainter *p = Painter();
    const TRect r = Normalized(rect);
    if (!p || r.IsEmpty())
        return;
    QVector<QPoint> points;
    auto dot = [&](int x, int y) {
        // A checkerboard: only pixels where x + y is even are dotted.
        if (((x + y) & 1) == 0)
            points.append(QPoint(x, y));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // A rectangle one pixel tall has no separate bottom row; dotting the same pixel twice
        // would XOR it back to where it started.
        if (r.Bottom - 1 > r.Top)
            dot(x, r.Bottom - 1);
    }
    // The side loops leave out the top and bottom rows, so each corner is dotted once.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left)
            dot(r.Right - 1, y);
    }
    p->save();
    // XOR with white inverts the dots, so drawing the same focus rectangle a second time restores
    // the pixels.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 0));
    p->drawPoints(points.constData(), int(points.size()));
    p->restore();
}

void TCanvas::Draw(int x, int y, TGraphic &graphic)
{
    // The graphic draws itself at its own size, with (x,y) as its top-left corner.
    if (!graphic.Empty())
        graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect &rect, TGraphic &graphic)
{
    if (!graphic.Empty())
        graphic.Draw(*this, rect);
}

void TCanvas::DrawImage(const TRect &dest, const QImage &image)
{
    QPainter *p = Painter();
    if (!p || image.isNull() || dest.IsEmpty())
        return;
    p->save();
    // Smoothing applies only when the image is scaled; at 1:1 the pixels are copied unfiltered.
    p->setRenderHint(QPainter::SmoothPixmapTransform, dest.Width() != image.width() || dest.Height() != image.height());
    p->drawImage(ToQRect(dest), image);
    p->restore();
}

const QPaintDevice *TCanvas::Device() const
{
    // The canvas's own device comes first; without one, the external painter's device is used
    // during a paint.
    if (m_device)
        return m_device;
    return m_external ? m_external->device() : nullptr;
}

QImage *TCanvas::ImageSurface() const
{
    // Only a QImage the canvas owns, and only while no external painter is active, since direct
    // pixel access must not bypass a paint in progress.
    if (!m_device || m_external || m_device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(m_device);
}

int TCanvas::PixelsPerInch() const
{
    const QPaintDevice *device = Device();
    // Without any device, 96 pixels per inch is assumed.
    return device ? device->logicalDpiY() : 96;
}

TSize TCanvas::TextExtent(const QString &text) const
{
    FontEntry &e = CurrentFont();
    // The height is the font's line height, which does not depend on the text.
    return TSize(Width(e, text), e.height);
}

int TCanvas::Width(FontEntry &e, const QString &text)
{
    // Width goes through two caches: 512 slots chosen by a multiplicative hash of the string
    // data's address, then a QHash keyed by text.
    if (text.isEmpty())
        return 0;
    // The same characters at the same address (kept alive and unchanged
    // by the copy held here: a shared text is copied before it changes)
    // are the same text: no hashing. (A text over memory it does not own,
    // QString::fromRawData, would escape that; none is measured.)
    constexpr size_t kRecentWidths = 512;
    if (e.recent.empty())
        e.recent.resize(kRecentWidths);
    const auto address = reinterpret_cast<quintptr>(text.constData());
    FontEntry::RecentWidth &slot =
        e.recent[((address >> 3) * 0x9E3779B97F4A7C15ull >> 32) % kRecentWidths];
    // A slot hit needs the same data pointer and the same length; the copy kept in the slot holds
    // that data alive, so its address cannot be reused by another text.
    if (slot.text.constData() == text.constData() && slot.text.size() == text.size())
        return slot.width;
    int width;
    const auto it = e.widths.constFind(text);
    if (it != e.widths.cend()) {
        width = it.value();
    } else {
        constexpr qsizetype kMostWidths = 4096;
        // When 4096 widths are reached, the whole map is cleared rather than trimmed, and refills
        // from scratch.
        if (e.widths.size() >= kMostWidths)
            e.widths.clear();
        width = e.metrics.horizontalAdvance(text);
        e.widths.insert(text, width);
    }
    slot.text = text;
    slot.width = width;
    return width;
}

QRect TCanvas::LaidOutBounds(FontEntry &e, const QRect &rect, int flags, const QString &text)
{
    // Where the text lies depends on the rectangle's size, not on where it
    // is: kept relative to its top-left corner.
    const TextBoundsKey key{text, flags, rect.width(), rect.height()};
    auto it = e.bounds.constFind(key);
    if (it == e.bounds.cend()) {
        constexpr qsizetype kMostBounds = 4096;
        // Cleared whole at 4096 entries, like the width map.
        if (e.bounds.size() >= kMostBounds)
            e.bounds.clear();
        it = e.bounds.insert(key, e.metrics.boundingRect(QRect(0, 0, rect.width(), rect.height()), flags, text));
    }
    return it.value().translated(rect.topLeft());
}

size_t qHash(const TCanvas::TextBoundsKey &key, size_t seed)
{
    // Lets QHash key the bounds cache by text, flags, width and height together.
    return qHashMulti(seed, key.text, key.flags, key.width, key.height);
}

size_t qHash(const TCanvas::ShapedKey &key, size_t seed)
{
    // Hashes the text with the two sizes; Shaped puts -1 in a size that does not affect the
    // layout.
    return qHashMulti(seed, key.text, key.width, key.height);
}

TCanvas::FontEntry::FontEntry(const TFont &f, const QPaintDevice *device)
    : name(f.Name()), size(f.Size()), style(f.Style()), font(f.ToQFont()),
      metrics(device ? QFontMetrics(font, const_cast<QPaintDevice *>(device)) : QFontMetrics(font)),
      height(metrics.height()), leading(metrics.leading())
{
}

TCanvas::FontEntry &TCanvas::CurrentFont() const
{
    const QPaintDevice *device = Device();
    // Metrics depend on the device, so moving to another device drops every cached font and
    // everything stored with it.
    if (device != m_fontDevice) {
        m_fonts.clear();
        m_font = nullptr;
        m_fontDevice = device;
    }
    const auto matches = [this](const FontEntry &e) {
        // Entries match on size, style and name only; colour and orientation are applied at
        // drawing time and do not change the metrics.
        return e.size == Font.Size() && e.style == Font.Style() && e.name == Font.Name();
    };
    // The entry used last is checked first, so repeated text in one font skips the search.
    if (!m_font || !matches(*m_font)) {
        m_font = nullptr;
        for (const auto &entry : m_fonts)
            if (matches(*entry)) {
                m_font = entry.get();
                break;
            }
        if (!m_font) {
            constexpr size_t kMostFonts = 8;
            // At most 8 entries are kept; the one with the smallest use stamp (used longest ago)
            // is dropped. The returned reference stays valid only until its entry is dropped.
            if (m_fonts.size() >= kMostFonts) {
                const auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(), [](const auto &a, const auto &b) {
                    return a->used < b->used;
                });
                m_fonts.erase(oldest);
            }
            m_fonts.push_back(std::make_unique<FontEntry>(Font, device));
            m_font = m_fonts.back().get();
        }
    }
    // Every lookup stamps the entry with a rising counter, which orders the eviction above.
    m_font->used = ++m_fontUses;
    return *m_font;
}

const QFont &TCanvas::DrawingFont(FontEntry &entry) const
{
    if (TextAntialiasing)
        return entry.font;
    // The aliased copy is made once per entry and reused after that.
    if (!entry.hasAliased) {
        entry.aliasedFont = entry.font;
        entry.aliasedFont.setStyleStrategy(QFont::NoAntialias);
        entry.hasAliased = true;
    }
    return entry.aliasedFont;
}

void TCanvas::DrawTextLine(QPainter &p, int x, int y, const QString &text)
{
    FontEntry &e = CurrentFont();
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, TextAntialiasing);
    p.setFont(DrawingFont(e));
    const QFontMetrics &fm = e.metrics;
    // Translating first makes the rotation turn about the text's top-left corner.
    p.translate(x, y);
    if (Font.Orientation() != 0)
        p.rotate(-Font.Orientation() / 10.0);
    const QColor back = Resolved(Brush.Color);
    // The background box lies in the rotated frame, so it turns together with the text.
    if (Brush.Style != bsClear && back.isValid())
        p.fillRect(QRect(0, 0, Width(e, text), fm.height()), back);
    p.setPen(Resolved(Font.Color()));
    // The baseline is placed at the ascent, so y is the top of the text, not its baseline.
    p.drawText(QPoint(0, fm.ascent()), text);
    p.restore();
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    QPainter *p = Painter();
    if (!p || text.isEmpty())
        return;
    DrawTextLine(*p, x, y, text);
}

void TCanvas::TextRect(const TRect &rect, int x, int y, const QString &text)
{
    QPainter *p = Painter();
    if (!p || rect.IsEmpty())
        return;
    // The whole rectangle is filled with the brush first, even when there is no text.
    FillRect(rect);
    if (text.isEmpty())
        return;
    p->save();
    // Intersecting keeps any clip already in force and narrows it to the rectangle.
    p->setClipRect(ToQRect(rect), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const TBrushStyle style = Brush.Style;
    // The background was already filled above, so DrawTextLine is kept from filling the text box a
    // second time.
    Brush.Style = bsClear;
    DrawTextLine(*p, x, y, text);
    Brush.Style = style;
    p->restore();
}

namespace {

// The pen QPainter::setPen(color) makes, kept for the colour drawn last:
// made afresh, each run of text would allocate a pen and free it again.
const QPen &TextPen(const QColor &color)
{
    // One kept pen per thread, so painters on different threads never share it.
    thread_local QColor keptColor(Qt::black);
    thread_local QPen kept(keptColor);
    // A colour that does not resolve draws in black.
    const QColor wanted = color.isValid() ? color : QColor(Qt::black);
    if (wanted != keptColor) {
        keptColor = wanted;
        kept = QPen(wanted);
    }
    return kept;
}

} // namespace

int TCanvas::DrawText(const QString &text, TRect &rect, unsigned flags)
{
    FontEntry &e = CurrentFont();
    const int qflags = QtTextFlags(flags);
    // Empty text returns 0; with DT_CALCRECT it also collapses rect to its top-left corner.
    if (text.isEmpty()) {
        if (flags & DT_CALCRECT) {
            rect.Right = rect.Left;
            rect.Bottom = rect.Top;
        }
        return 0;
    }
    // One line when asked for, or when no word break is wanted and the text has no line break in
    // it.
    const bool oneLine = (flags & DT_SINGLELINE) || (!(flags & DT_WORDBREAK) && !HasLineBreak(text));
    const bool tabs = (flags & DT_EXPANDTABS) && text.contains(u'\t');
    // The end ellipsis is cut here with TextExtent, so a canvas that
    // measures differently cuts where it measures.
    QString shown = text;
    // The whole text's extent when it was measured for the ellipsis and
    // shows uncut: not measured a second time.
    bool measuredWhole = false;
    TSize whole;
    // Ellipsis cutting applies only to a single line without tabs; other texts are passed whole to
    // Qt's layout.
    if ((flags & DT_END_ELLIPSIS) && oneLine && !tabs) {
        const int limit = rect.Width();
        whole = TextExtent(VisibleText(text, flags));
        measuredWhole = whole.cx <= limit;
        if (whole.cx > limit) {
            qsizetype lo = 0;
            qsizetype hi = text.size();
            // A binary search for the longest prefix that still fits together with "...". lo
            // always fits, and mid rounds up so the loop ends. If nothing fits, lo stays 0 and
            // only "..." is shown.
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (TextExtent(VisibleText(text.left(mid) + QStringLiteral("..."), flags)).cx <= limit)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // The cut never falls between the two halves of a surrogate pair.
            if (lo > 0 && text.at(lo - 1).isHighSurrogate())
                --lo;
            shown = text.left(lo) + QStringLiteral("...");
        }
    }
    // The external leading is added once for each line.
    const int leading = (flags & DT_EXTERNALLEADING) ? std::max(0, e.leading) : 0;
    TSize extent;
    if (oneLine && !tabs) {
        // The extent measured during the ellipsis check is reused when the text was left uncut.
        extent = measuredWhole ? whole : TextExtent(VisibleText(shown, flags));
        extent.cy += leading;
    } else {
        // Left/top aligned, so the size does not depend on the alignment.
        const int sizeFlags = (qflags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft |
                              Qt::AlignTop;
        const int layoutWidth =
            (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE) ? std::max(0, rect.Width()) : kNoLayoutLimit;
        const QRect box = LaidOutBounds(e, QRect(0, 0, layoutWidth, kNoLayoutLimit), sizeFlags, shown);
        // The line count rounds the box height to whole lines. Example: height 45 with a line
        // height of 15 gives 3 lines, and a leading of 2 makes the extent 51 tall.
        const int lines = std::max(1, (box.height() + e.height / 2) / std::max(1, e.height));
        extent = TSize(box.width(), box.height() + leading * lines);
    }
    // DT_CALCRECT only resizes rect to fit the text and draws nothing.
    if (flags & DT_CALCRECT) {
        rect.Right = rect.Left + extent.cx;
        rect.Bottom = rect.Top + extent.cy;
        return extent.cy;
    }
    QPainter *p = Painter();
    // Without a painter the height is still returned, so measuring works without a surface.
    if (!p)
        return extent.cy;
    // Only the hint, the font and the pen change, and are put back: saving
    // the painter's whole state costs more than drawing a kept text.
    const bool hinted = p->testRenderHint(QPainter::TextAntialiasing);
    const QFont font = p->font();
    const QPen pen = p->pen();
    p->setRenderHint(QPainter::TextAntialiasing, TextAntialiasing);
    p->setFont(DrawingFont(e));
    const QColor back = Resolved(Brush.Color);
    if (Brush.Style != bsClear && back.isValid()) {
        // The background covers only where the laid-out text lies, cut to the rectangle unless
        // DT_NOCLIP is set.
        QRect area = LaidOutBounds(e, ToQRect(rect), qflags, shown);
        if (!(flags & DT_NOCLIP))
            area &= ToQRect(rect);
        p->fillRect(area, back);
    }
    p->setPen(TextPen(Resolved(Font.Color())));
    // Cached shaped layouts draw faster; texts Shaped refuses fall back to drawText.
    if (const ShapedText *shaped = Shaped(e, *p, qflags, shown, ToQRect(rect)))
        DrawShaped(*p, *shaped, ToQRect(rect), qflags);
    else
        p->drawText(ToQRect(rect), qflags, shown);
    p->setPen(pen);
    p->setFont(font);
    p->setRenderHint(QPainter::TextAntialiasing, hinted);
    return extent.cy;
}

const TCanvas::ShapedText *TCanvas::Shaped(FontEntry &e, QPainter &p, int qflags, const QString &text,
                                           const QRect &rect)
{
    // Only texts that QPainter::drawText lays out in plain lines: no
    // line breaks, tabs or mnemonic marks in the text, left to right, and a
    // font without lines through or under it (drawn apart from the glyphs).
    if (text.isEmpty() ||
        (qflags & (Qt::TextWrapAnywhere | Qt::TextForceRightToLeft | Qt::TextJustificationForced | Qt::AlignJustify)))
        return nullptr;
    const Qt::LayoutDirection direction = p.layoutDirection();
    if (direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft()))
        return nullptr;
    const QFont &font = p.font();
    if (font.underline() || font.strikeOut() || font.overline())
        return nullptr;
    // A mark shown underlines its letter, a hidden one is left out.
    const bool mnemonics = qflags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    // Any break, tab or mark character sends the text back to drawText, which handles it itself.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == 0x2028 || u == 0x2029 ||
            (mnemonics && u == u'&'))
            return nullptr;
    }
    // Wrapped lines depend on the width, and lines stop where they fill
    // the height unless drawing runs past the rectangle.
    const bool wrap = qflags & Qt::TextWordWrap;
    const bool dontClip = qflags & Qt::TextDontClip;
    // A size that does not change the layout is keyed as -1, so such texts share one entry
    // whatever the rectangle.
    const ShapedKey key{text, wrap ? rect.width() : -1, wrap && !dontClip ? rect.height() : -1};
    auto it = e.shaped.find(key);
    // The key leaves out the font and the direction, so an entry made under another painter font
    // or direction is dropped and made again.
    if (it != e.shaped.end() && (it.value()->font != font || it.value()->direction != direction)) {
        e.shaped.erase(it);
        it = e.shaped.end();
    }
    if (it == e.shaped.end()) {
        constexpr qsizetype kMostShaped = 2048;
        // Cleared whole at 2048 entries. The returned pointer is valid until its entry is erased
        // or cleared.
        if (e.shaped.size() >= kMostShaped)
            e.shaped.clear();
        auto shaped = std::make_shared<ShapedText>();
        shaped->font = font;
        shaped->direction = direction;
        QTextLayout &layout = shaped->layout;
        layout.setText(text);
        layout.setFont(font);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        // Lines as drawText makes them: on whole pixels, the font's
        // leading between them.
        const qreal lineWidth = wrap ? qMax<qreal>(0, rect.width()) : qreal(0x01000000);
        const qreal leading = QFontMetricsF(font).leading();
        // Starting at -leading puts the first line at 0. Example: with ascent plus descent 13 and
        // leading 2, the lines start at 0 and 15, and the height ends at 28.
        qreal height = -leading;
        qreal width = 0;
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            height += leading;
            // Each line starts on a whole pixel, rounded up.
            height = qCeil(height);
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
            width = qMax(width, line.naturalTextWidth());
            // The line that reaches the rectangle's height is kept and the layout stops there;
            // with TextDontClip every line is laid out.
            if (!dontClip && height >= rect.height())
                break;
        }
        layout.endLayout();
        shaped->height = height;
        shaped->width = width;
        it = e.shaped.insert(key, shaped);
    }
    return it.value().get();
}

void TCanvas::DrawShaped(QPainter &p, const ShapedText &shaped, const QRect &rect, int qflags)
{
    // Placed as drawText places its lines.
    const QRectF r(rect);
    qreal yoff = 0;
    if (qflags & Qt::AlignBottom)
        yoff = r.height() - shaped.height;
    else if (qflags & Qt::AlignVCenter)
        yoff = (r.height() - shaped.height) / 2;
    qreal xoff = 0;
    if (qflags & Qt::AlignRight)
        xoff = r.width() - shaped.width;
    else if (qflags & Qt::AlignHCenter)
        xoff = (r.width() - shaped.width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, shaped.width, shaped.height);
    // The clip is set only when the text would run past the rectangle, which saves a save/restore
    // in the common case.
    const bool clip = !(qflags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < shaped.layout.lineCount(); ++i) {
        const QTextLine line = shaped.layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        // Each line is aligned horizontally on its own advance, not on the block's widest line.
        xoff = 0;
        if (qflags & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (qflags & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        line.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clip)
        p.restore();
}

TColor TCanvas::Pixel(int x, int y)
{
    // Pixels are read only from the canvas's own QImage; any other device, or a point outside the
    // image, gives clNone.
    if (!m_device || m_device->devType() != QInternal::Image)
        return clNone;
    const auto *image = static_cast<const QImage *>(m_device);
    if (!image->valid(x, y))
        return clNone;
    return QColorToColor(QColor(image->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QPainter *p = Painter();
    const QColor c = Resolved(color);
    // A single pixel is a 1x1 fill; a colour that does not resolve draws nothing.
    if (p && c.isValid())
        p->fillRect(QRect(x, y, 1, 1), c);
}

void TCanvas::ApplyClip(QPainter &p) const
{
    // An empty clip turns clipping off completely.
    if (m_clip.IsEmpty()) {
        p.setClipping(false);
        return;
    }
    // Ellipse and round-rect clips use the full width and height, unlike Ellipse and RoundRect,
    // which shrink their box by one pixel.
    const QRectF box(m_clip.Left, m_clip.Top, m_clip.Width(), m_clip.Height());
    switch (m_clipShape) {
    case csRect: p.setClipRect(ToQRect(m_clip)); break;
    case csEllipse: {
        QPainterPath path;
        path.addEllipse(box);
        p.setClipPath(path);
        break;
    }
    case csRoundRect: {
        QPainterPath path;
        // The corner sizes are diameters, halved into Qt radii.
        path.addRoundedRect(box, m_clipCornerWidth / 2.0, m_clipCornerHeight / 2.0);
        p.setClipPath(path);
        break;
    }
    }
}

void TCanvas::SetClipRect(const TRect &rect)
{
    m_clip = rect;
    m_clipShape = csRect;
    // The clip is stored and applied now only to a painter already open; a painter opened later
    // gets it from Painter() or BeginPaint. Unlike the other shapes, the rectangle is kept as
    // given.
    if (QPainter *p = m_external ? m_external : m_ownPainter.get())
        ApplyClip(*p);
}

void TCanvas::SetClipEllipse(const TRect &rect)
{
    m_clip = Normalized(rect);
    m_clipShape = csEllipse;
    if (QPainter *p = m_external ? m_external : m_ownPainter.get())
        ApplyClip(*p);
}

void TCanvas::SetClipRoundRect(const TRect &rect, int ellipseWidth, int ellipseHeight)
{
    m_clip = Normalized(rect);
    m_clipShape = csRoundRect;
    m_clipCornerWidth = ellipseWidth;
    m_clipCornerHeight = ellipseHeight;
    if (QPainter *p = m_external ? m_external : m_ownPainter.get())
        ApplyClip(*p);
}

TRect TCanvas::ClipRect() const
{
    TRect area = m_clip;
    if (area.IsEmpty()) {
        // Without a clip, the whole device is the area.
        const QPaintDevice *device = m_device ? m_device : m_external ? m_external->device() : nullptr;
        if (!device)
            return TRect();
        area = TRect(0, 0, device->width(), device->height());
    }
    // During an external paint the area is cut to the paint rectangle; no overlap at all gives an
    // empty TRect().
    if (m_external && !m_paintRect.IsEmpty()) {
        area = TRect(std::max(area.Left, m_paintRect.Left), std::max(area.Top, m_paintRect.Top),
                     std::min(area.Right, m_paintRect.Right), std::min(area.Bottom, m_paintRect.Bottom));
        if (area.IsEmpty())
            return TRect();
    }
    return area;
}

void TCanvas::CopyImage(int x, int y, const QImage &image)
{
    QPainter *p = Painter();
    if (!p || image.isNull())
        return;
    p->save();
    // Source composition replaces the pixels, alpha included, instead of blending over them.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(QPoint(x, y), image);
    p->restore();
}

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    // Only a canvas that owns a QImage can be copied from; any other source does nothing.
    const QImage *image = source.ImageSurface();
    const TRect from = Normalized(sourceRect);
    const TRect to = Normalized(dest);
    if (!image || from.IsEmpty() || to.IsEmpty())
        return;
    // The source's painter ends first, so its pixels are all there; a copy
    // within one canvas reads a snapshot.
    if (&source != this)
        source.Release();
    // The part is copied before this canvas's painter opens, so a copy within one canvas reads the
    // pixels as they were.
    const QImage part = image->copy(ToQRect(from));
    QPainter *p = Painter();
    if (!p)
        return;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    // The part is scaled into `to` when the two rectangle sizes differ.
    p->drawImage(ToQRect(to), part);
    p->restore();
}

QString ColorText(TColor color)
{
    // "$" followed by 8 uppercase hex digits, e.g. 0xFF gives "$000000FF".
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

QString PenText(const TPen &pen)
{
    return pen.Style == psClear ? QStringLiteral("pen=clear") : QStringLiteral("pen=") + ColorText(pen.Color);
}

QString BrushText(const TBrush &brush)
{
    return brush.Style == bsClear ? QStringLiteral("brush=clear") : QStringLiteral("brush=") + ColorText(brush.Color);
}

QString RectText(const TRect &r)
{
    // The four edges in order Left, Top, Right, Bottom, e.g. "1,2,3,4".
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString FontText(const TFont &font)
{
    // Only colour, bold and orientation are logged; name and size are left out.
    QString s = QStringLiteral("font=") + ColorText(font.Color());
    if (font.Style() & fsBold)
        s += QStringLiteral(" bold");
    if (font.Orientation() != 0)
        s += QStringLiteral(" turned=%1").arg(font.Orientation());
    return s;
}

} // namespace

void TRecordingCanvas::MoveTo(int x, int y)
{
    // Each call is logged before it is passed on, so calls that end up drawing nothing still leave
    // a line.
    Log << QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y);
    TCanvas::MoveTo(x, y);
}

void TRecordingCanvas::LineTo(int x, int y)
{
    Log << QStringLiteral("LineTo(%1,%2) %3").arg(x).arg(y).arg(PenText(Pen));
    TCanvas::LineTo(x, y);
}

void TRecordingCanvas::Rectangle(const TRect &rect)
{
    Log << QStringLiteral("Rectangle(%1) %2 %3").arg(RectText(rect), PenText(Pen), BrushText(Brush));
    TCanvas::Rectangle(rect);
}

void TRecordingCanvas::FillRect(const TRect &rect)
{
    Log << QStringLiteral("FillRect(%1) %2").arg(RectText(rect), BrushText(Brush));
    TCanvas::FillRect(rect);
}

void TRecordingCanvas::FillStripes(const TRect &rect, bool horizontal, const TColor *colors)
{
    // The runs of one colour: "$colour*count".
    QStringList runs;
    // An empty rectangle or null colours log no runs. Example: colours [A,A,B] log "A*2,B*1", with
    // each colour written by ColorText.
    const int count = rect.IsEmpty() || !colors ? 0 : horizontal ? rect.Width() : rect.Height();
    for (int i = 0; i < count;) {
        int j = i + 1;
        while (j < count && colors[j] == colors[i])
            ++j;
        runs << QStringLiteral("%1*%2").arg(ColorText(colors[i])).arg(j - i);
        i = j;
    }
    Log << QStringLiteral("FillStripes(%1) %2=%3")
               .arg(RectText(rect), horizontal ? QStringLiteral("cols") : QStringLiteral("rows"), runs.join(u','));
    TCanvas::FillStripes(rect, horizontal, colors);
}

void TRecordingCanvas::FillPixels(const TRect &rect, const TColor *pixels)
{
    Log << QStringLiteral("FillPixels(%1)").arg(RectText(rect));
    TCanvas::FillPixels(rect, pixels);
}

void TRecordingCanvas::FrameRect(const TRect &rect)
{
    Log << QStringLiteral("FrameRect(%1) %2").arg(RectText(rect), BrushText(Brush));
    TCanvas::FrameRect(rect);
}

void TRecordingCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    Log << QStringLiteral("RoundRect(%1,%2,%3) %4 %5")
               .arg(RectText(TRect(x1, y1, x2, y2)))
               .arg(ellipseWidth)
               .arg(ellipseHeight)
               .arg(PenText(Pen), BrushText(Brush));
    TCanvas::RoundRect(x1, y1, x2, y2, ellipseWidth, ellipseHeight);
}

void TRecordingCanvas::Polygon(const std::vector<TPoint> &points)
{
    QStringList pts;
    for (const TPoint &pt : points)
        pts << QStringLiteral("%1,%2").arg(pt.X).arg(pt.Y);
    Log << QStringLiteral("Polygon(%1) %2 %3").arg(pts.join(u' '), PenText(Pen), BrushText(Brush));
    TCanvas::Polygon(points);
}

void TRecordingCanvas::Ellipse(const TRect &rect)
{
    Log << QStringLiteral("Ellipse(%1) %2 %3").arg(RectText(rect), PenText(Pen), BrushText(Brush));
    TCanvas::Ellipse(rect);
}

void TRecordingCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Log << QStringLiteral("Pie(%1,%2,%3,%4,%5,%6,%7,%8) %9 %10")
               .arg(x1).arg(y1).arg(x2).arg(y2).arg(x3).arg(y3).arg(x4).arg(y4)
               .arg(PenText(Pen), BrushText(Brush));
    TCanvas::Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool TRecordingCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    Log << QStringLiteral("FloodFill(%1,%2,%3,%4) %5")
               .arg(x).arg(y).arg(ColorText(color), style == fsBorder ? QStringLiteral("border") : QStringLiteral("surface"))
               .arg(BrushText(Brush));
    return TCanvas::FloodFill(x, y, color, style);
}

void TRecordingCanvas::TextRect(const TRect &rect, int x, int y, const QString &text)
{
    Log << QStringLiteral("TextRect(%1,%2,%3,\"%4\") %5 %6").arg(RectText(rect)).arg(x).arg(y).arg(text, BrushText(Brush), FontText(Font));
    TCanvas::TextRect(rect, x, y, text);
}

void TRecordingCanvas::BrushCopy(const TRect &dest, const TBitmap &bitmap, const TRect &source, TColor color)
{
    Log << QStringLiteral("BrushCopy(%1,%2x%3,%4,%5) %6")
               .arg(RectText(dest)).arg(bitmap.Width()).arg(bitmap.Height()).arg(RectText(source), ColorText(color), BrushText(Brush));
    TCanvas::BrushCopy(dest, bitmap, source, color);
}

void TRecordingCanvas::DrawImage(int x, int y, const QImage &image)
{
    Log << QStringLiteral("DrawImage(%1,%2,%3x%4)").arg(x).arg(y).arg(image.width()).arg(image.height());
    TCanvas::DrawImage(x, y, image);
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    Log << QStringLiteral("Draw(%1,%2,%3x%4%5)")
               .arg(x)
               .arg(y)
               .arg(bitmap.Width())
               .arg(bitmap.Height())
               .arg(bitmap.Transparent ? QStringLiteral(" transparent") : QString());
    TCanvas::Draw(x, y, bitmap);
}

void TRecordingCanvas::CopyImage(int x, int y, const QImage &image)
{
    Log << QStringLiteral("CopyImage(%1,%2,%3x%4)").arg(x).arg(y).arg(image.width()).arg(image.height());
    TCanvas::CopyImage(x, y, image);
}

void TRecordingCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    Log << QStringLiteral("CopyRect(%1 from %2)").arg(RectText(dest), RectText(sourceRect));
    TCanvas::CopyRect(dest, source, sourceRect);
}

void TRecordingCanvas::DrawFocusRect(const TRect &rect)
{
    Log << QStringLiteral("DrawFocusRect(%1)").arg(RectText(rect));
    TCanvas::DrawFocusRect(rect);
}

void TRecordingCanvas::Draw(int x, int y, TGraphic &graphic)
{
    Log << QStringLiteral("Draw(%1,%2,%3 %4x%5)")
               .arg(x)
               .arg(y)
               .arg(graphic.ClassName())
               .arg(graphic.Width())
               .arg(graphic.Height());
    TCanvas::Draw(x, y, graphic);
}

void TRecordingCanvas::StretchDraw(const TRect &rect, TGraphic &graphic)
{
    Log << QStringLiteral("StretchDraw(%1,%2)").arg(RectText(rect), graphic.ClassName());
    TCanvas::StretchDraw(rect, graphic);
}

void TRecordingCanvas::DrawImage(const TRect &dest, const QImage &image)
{
    Log << QStringLiteral("DrawImage(%1,%2x%3)").arg(RectText(dest)).arg(image.width()).arg(image.height());
    TCanvas::DrawImage(dest, image);
}

void TRecordingCanvas::TextOut(int x, int y, const QString &text)
{
    Log << QStringLiteral("TextOut(%1,%2,\"%3\") %4").arg(x).arg(y).arg(text, FontText(Font));
    TCanvas::TextOut(x, y, text);
}

int TRecordingCanvas::DrawText(const QString &text, TRect &rect, unsigned flags)
{
    const QString before = RectText(rect);
    // Drawn first and logged afterwards; DT_CALCRECT calls, which only measure, leave no line. The
    // flags are logged in hex.
    const int height = TCanvas::DrawText(text, rect, flags);
    if (!(flags & DT_CALCRECT))
        Log << QStringLiteral("DrawText(\"%1\",%2,$%3) %4").arg(text, before).arg(flags, 0, 16).arg(FontText(Font));
    return height;
}

} // namespace platform
