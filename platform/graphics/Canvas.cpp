#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

QColor Resolved(TColor color) { return ColorToQColor(ColorToRGB(color)); }

// Qt text flags for the toolkit's DrawText flags.
int QtTextFlags(unsigned flags)
{
    int q = 0;
    if (flags & DT_CENTER)
        q |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        q |= Qt::AlignRight;
    else
        q |= Qt::AlignLeft;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        q |= Qt::AlignVCenter;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        q |= Qt::AlignBottom;
    else
        q |= Qt::AlignTop;
    if (flags & DT_SINGLELINE)
        q |= Qt::TextSingleLine;
    else if (flags & DT_WORDBREAK)
        q |= Qt::TextWordWrap;
    if (!(flags & DT_NOPREFIX))
        q |= Qt::TextShowMnemonic;
    if (flags & DT_NOCLIP)
        q |= Qt::TextDontClip;
    return q;
}

// The pixels of a one-pixel line from `from` towards `to`, leaving out `to`.
QVector<QPoint> LinePixels(TPoint from, TPoint to)
{
    QVector<QPoint> points;
    int x = from.X;
    int y = from.Y;
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    int err = dx + dy;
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

TRect Normalized(const TRect &r)
{
    return TRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom));
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice *device) : m_device(device) {}

TCanvas::~TCanvas() { Release(); }

void TCanvas::BeginPaint(QPainter *painter)
{
    Release();
    m_external = painter;
    if (m_external && !m_clip.IsEmpty())
        m_external->setClipRect(ToQRect(m_clip));
}

void TCanvas::EndPaint() { m_external = nullptr; }

void TCanvas::Release()
{
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
}

bool TCanvas::HasSurface() const { return m_external || m_device; }

QPainter *TCanvas::Painter()
{
    if (m_external)
        return m_external;
    if (!m_device)
        return nullptr;
    if (!m_ownPainter) {
        m_ownPainter = std::make_unique<QPainter>();
        if (!m_ownPainter->begin(m_device)) {
            m_ownPainter.reset();
            return nullptr;
        }
        m_ownPainter->setRenderHint(QPainter::Antialiasing, false);
        if (!m_clip.IsEmpty())
            m_ownPainter->setClipRect(ToQRect(m_clip));
    }
    return m_ownPainter.get();
}

void TCanvas::ApplyPen(QPainter &p) const
{
    const QColor color = Resolved(Pen.Color);
    if (Pen.Style == psClear || !color.isValid()) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(color);
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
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
    m_penPos = to;
    QPainter *p = Painter();
    if (!p || from == to)
        return;
    p->save();
    ApplyPen(*p);
    if (p->pen().style() != Qt::NoPen) {
        if (Pen.Width <= 1) {
            // Pixel by pixel, so the end point is left out exactly.
            const QVector<QPoint> points = LinePixels(from, to);
            p->drawPoints(points.constData(), int(points.size()));
        } else {
            p->drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(to.X + 0.5, to.Y + 0.5));
        }
    }
    p->restore();
}

void TCanvas::Rectangle(const TRect &rect)
{
    QPainter *p = Painter();
    const TRect r = Normalized(rect);
    if (!p || r.IsEmpty())
        return;
    const QColor penColor = Resolved(Pen.Color);
    const bool hasPen = Pen.Style != psClear && penColor.isValid();
    const QColor brushColor = Resolved(Brush.Color);
    const bool hasBrush = Brush.Style != bsClear && brushColor.isValid();
    if (!hasPen) {
        // Without an outline the fill stops one pixel short of the right
        // and bottom edge.
        if (hasBrush)
            p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1)), brushColor);
        return;
    }
    const int w = std::max(1, Pen.Width);
    if (hasBrush && r.Width() > 2 * w && r.Height() > 2 * w)
        p->fillRect(ToQRect(TRect(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w)), brushColor);
    // The outline as four bands inside the rectangle.
    const int bw = std::min(w, r.Width());
    const int bh = std::min(w, r.Height());
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right, r.Top + bh)), penColor);
    p->fillRect(ToQRect(TRect(r.Left, r.Bottom - bh, r.Right, r.Bottom)), penColor);
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Left + bw, r.Bottom)), penColor);
    p->fillRect(ToQRect(TRect(r.Right - bw, r.Top, r.Right, r.Bottom)), penColor);
}

void TCanvas::FillRect(const TRect &rect)
{
    QPainter *p = Painter();
    const QColor color = Resolved(Brush.Color);
    if (!p || rect.IsEmpty() || Brush.Style == bsClear || !color.isValid())
        return;
    p->fillRect(ToQRect(rect), color);
}

void TCanvas::FrameRect(const TRect &rect)
{
    QPainter *p = Painter();
    const QColor color = Resolved(Brush.Color);
    const TRect r = Normalized(rect);
    if (!p || r.IsEmpty() || Brush.Style == bsClear || !color.isValid())
        return;
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Right, r.Top + 1)), color);
    p->fillRect(ToQRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom)), color);
    p->fillRect(ToQRect(TRect(r.Left, r.Top, r.Left + 1, r.Bottom)), color);
    p->fillRect(ToQRect(TRect(r.Right - 1, r.Top, r.Right, r.Bottom)), color);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    QPainter *p = Painter();
    const TRect r = Normalized(TRect(x1, y1, x2, y2));
    if (!p || r.IsEmpty())
        return;
    p->save();
    ApplyPen(*p);
    ApplyBrush(*p);
    // An aliased one-pixel outline of the rectangle (L, T, W-1, H-1) covers
    // columns L..R-1; a fill without outline stops one pixel earlier.
    p->drawRoundedRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1), ellipseWidth / 2.0,
                       ellipseHeight / 2.0);
    p->restore();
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
        const QRgb key = Resolved(bitmap.TransparentColor()).rgb() | 0xFF000000u;
        source = source.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < source.height(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(source.scanLine(row));
            for (int col = 0; col < source.width(); ++col) {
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
        if (((x + y) & 1) == 0)
            points.append(QPoint(x, y));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top)
            dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left)
            dot(r.Right - 1, y);
    }
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 0));
    p->drawPoints(points.constData(), int(points.size()));
    p->restore();
}

void TCanvas::Draw(int x, int y, TGraphic &graphic)
{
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
    p->setRenderHint(QPainter::SmoothPixmapTransform, dest.Width() != image.width() || dest.Height() != image.height());
    p->drawImage(ToQRect(dest), image);
    p->restore();
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    QPainter *p = Painter();
    if (!p || text.isEmpty())
        return;
    p->save();
    p->setRenderHint(QPainter::TextAntialiasing, TextAntialiasing);
    p->setFont(Font.ToQFont());
    const QFontMetrics fm = p->fontMetrics();
    const QColor back = Resolved(Brush.Color);
    if (Brush.Style != bsClear && back.isValid())
        p->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), back);
    p->setPen(Resolved(Font.Color()));
    p->drawText(QPoint(x, y + fm.ascent()), text);
    p->restore();
}

int TCanvas::DrawText(const QString &text, TRect &rect, unsigned flags)
{
    const QFont font = Font.ToQFont();
    const QFontMetrics fm = m_device ? QFontMetrics(font, m_device)
                            : m_external && m_external->device() ? QFontMetrics(font, m_external->device())
                                                                  : QFontMetrics(font);
    const int qflags = QtTextFlags(flags);
    if (text.isEmpty()) {
        if (flags & DT_CALCRECT) {
            rect.Right = rect.Left;
            rect.Bottom = rect.Top;
        }
        return 0;
    }
    // Left/top aligned, so the size does not depend on the alignment.
    const int sizeFlags = (qflags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft |
                          Qt::AlignTop;
    const int layoutWidth = (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE) ? std::max(0, rect.Width())
                                                                               : 1 << 20;
    const QRect extent = fm.boundingRect(QRect(0, 0, layoutWidth, 1 << 20), sizeFlags, text);
    if (flags & DT_CALCRECT) {
        rect.Right = rect.Left + extent.width();
        rect.Bottom = rect.Top + extent.height();
        return extent.height();
    }
    QPainter *p = Painter();
    if (!p)
        return extent.height();
    p->save();
    p->setRenderHint(QPainter::TextAntialiasing, TextAntialiasing);
    QFont drawn = font;
    if (!TextAntialiasing)
        drawn.setStyleStrategy(QFont::NoAntialias);
    p->setFont(drawn);
    const QColor back = Resolved(Brush.Color);
    if (Brush.Style != bsClear && back.isValid()) {
        QRect area = fm.boundingRect(ToQRect(rect), qflags, text);
        if (!(flags & DT_NOCLIP))
            area &= ToQRect(rect);
        p->fillRect(area, back);
    }
    p->setPen(Resolved(Font.Color()));
    p->drawText(ToQRect(rect), qflags, text);
    p->restore();
    return extent.height();
}

int TCanvas::TextWidth(const QString &text) const
{
    const QFont font = Font.ToQFont();
    const QFontMetrics fm = m_device ? QFontMetrics(font, m_device) : QFontMetrics(font);
    return fm.horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString &) const
{
    const QFont font = Font.ToQFont();
    const QFontMetrics fm = m_device ? QFontMetrics(font, m_device) : QFontMetrics(font);
    return fm.height();
}

int TCanvas::PixelsPerInch() const
{
    const QPaintDevice *device = m_device ? m_device : m_external ? m_external->device() : nullptr;
    return device ? device->logicalDpiY() : 96;
}

TColor TCanvas::Pixel(int x, int y)
{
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
    if (p && c.isValid())
        p->fillRect(QRect(x, y, 1, 1), c);
}

void TCanvas::SetClipRect(const TRect &rect)
{
    m_clip = rect;
    QPainter *p = m_external ? m_external : m_ownPainter.get();
    if (!p)
        return;
    if (rect.IsEmpty())
        p->setClipping(false);
    else
        p->setClipRect(ToQRect(rect));
}

TRect TCanvas::ClipRect() const
{
    if (!m_clip.IsEmpty())
        return m_clip;
    const QPaintDevice *device = m_device ? m_device : m_external ? m_external->device() : nullptr;
    if (!device)
        return TRect();
    return TRect(0, 0, device->width(), device->height());
}

QString ColorText(TColor color)
{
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
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString FontText(const TFont &font)
{
    QString s = QStringLiteral("font=") + ColorText(font.Color());
    if (font.Style() & fsBold)
        s += QStringLiteral(" bold");
    return s;
}

} // namespace

void TRecordingCanvas::MoveTo(int x, int y)
{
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
    const int height = TCanvas::DrawText(text, rect, flags);
    if (!(flags & DT_CALCRECT))
        Log << QStringLiteral("DrawText(\"%1\",%2,$%3) %4").arg(text, before).arg(flags, 0, 16).arg(FontText(Font));
    return height;
}

} // namespace platform
