/*
 * Draws printed pages and on-screen previews through one QPainter, converting every integer
 * coordinate to device pixels per call instead of through a painter transform. The painter is
 * either owned (opened by the device constructor and ended by Release) or borrowed between
 * BeginPaint and EndPaint; without one, drawing calls do nothing but measuring still works from
 * the dpi. Each drawing call saves the painter, lets Apply set the clip and render hints, draws,
 * and restores, so no state leaks between calls. TRecordingPageCanvas logs each virtual call and
 * then delegates, so calls made inside a base method are logged too.
 */
#include "platform/graphics/PageCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Scales value by mul/div with the integer result rounded to nearest, e.g. (100, 96, 254): 9600 +
// 127 = 9727, / 254 = 38; for -100 the bias is subtracted and division truncates toward zero,
// giving -38.
int MulDivRound(int value, int mul, int div)
{
    // Halves away from zero, as the toolkit's integer scaling does.
    const long long n = static_cast<long long>(value) * mul;
    // The product is taken in 64 bits so large coordinates times a dpi do not overflow before
    // dividing.
    const long long q = (n >= 0 ? n + div / 2 : n - div / 2) / div;
    return static_cast<int>(q);
}

QRect NormalizedQRect(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order; e.g. x1 = 10, x2 = 4 gives left 4 and width 6 (the width is r
    // - l, with no extra pixel).
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    return QRect(l, t, r - l, b - t);
}

} // namespace

TPageCanvas::TPageCanvas(int dpiX, int dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

// A null device leaves the default 96 dpi, an empty device area and no painter, so drawing is
// ignored.
TPageCanvas::TPageCanvas(QPaintDevice *device)
{
    if (device == nullptr)
        return;
    m_dpiX = device->logicalDpiX();
    m_dpiY = device->logicalDpiY();
    m_deviceArea = QRect(0, 0, device->width(), device->height());
    // The painter begins on the device here and stays active until Release ends it.
    m_own = std::make_unique<QPainter>(device);
    m_painter = m_own.get();
}

TPageCanvas::~TPageCanvas() = default;

void TPageCanvas::BeginPaint(QPainter *painter, int dpiX, int dpiY, const QRect &deviceArea)
{
    // Any owned painter is ended first, so BeginPaint switches this canvas to the caller's painter
    // for good.
    Release();
    m_painter = painter;
    // A zero or negative dpi falls back to 96, which keeps the conversions from dividing by zero.
    m_dpiX = dpiX > 0 ? dpiX : 96;
    m_dpiY = dpiY > 0 ? dpiY : 96;
    m_deviceArea = deviceArea;
}

void TPageCanvas::EndPaint()
{
    // A borrowed painter is only forgotten; an owned one stays in use until Release.
    if (m_own == nullptr)
        m_painter = nullptr;
}

void TPageCanvas::Release()
{
    if (m_own != nullptr) {
        // end() must run before the image behind the device is read, or the painter still holds
        // it.
        m_own->end();
        m_own.reset();
    }
    m_painter = nullptr;
}

int TPageCanvas::XToDevice(int x) const
{
    // In mmLoMetric 254 tenths of a millimetre make one inch, so x * dpi / 254 gives pixels.
    return m_mode == mmText ? x : MulDivRound(x, m_dpiX, 254);
}

int TPageCanvas::YToDevice(int y) const
{
    // Page y grows upwards and is <= 0, so negating gives a downward pixel row, e.g. y = -100 at
    // 96 dpi gives row 38.
    return m_mode == mmText ? y : -MulDivRound(y, m_dpiY, 254);
}

int TPageCanvas::LengthToDeviceX(int units) const
{
    // Lengths are never negated, unlike YToDevice, because they are sizes and not positions.
    return m_mode == mmText ? units : MulDivRound(units, m_dpiX, 254);
}

int TPageCanvas::LengthToDeviceY(int units) const
{
    return m_mode == mmText ? units : MulDivRound(units, m_dpiY, 254);
}

int TPageCanvas::LengthFromDeviceX(int pixels) const
{
    return m_mode == mmText ? pixels : MulDivRound(pixels, 254, m_dpiX);
}

int TPageCanvas::LengthFromDeviceY(int pixels) const
{
    return m_mode == mmText ? pixels : MulDivRound(pixels, 254, m_dpiY);
}

TPoint TPageCanvas::LPtoDP(const TPoint &p) const { return TPoint(XToDevice(p.X), YToDevice(p.Y)); }

TPoint TPageCanvas::DPtoLP(const TPoint &p) const
{
    if (m_mode == mmText)
        return p;
    // The inverse of LPtoDP up to rounding: 38 pixels at 96 dpi give 144 units, not the 100 that
    // produced them.
    return TPoint(MulDivRound(p.X, 254, m_dpiX), -MulDivRound(p.Y, 254, m_dpiY));
}

TRect TPageCanvas::LPtoDP(const TRect &r) const
{
    // The corners are converted without reordering, so in mmLoMetric a page rect with Top above
    // Bottom keeps that order in pixels; DeviceRect normalizes.
    const TPoint a = LPtoDP(TPoint(r.Left, r.Top));
    const TPoint b = LPtoDP(TPoint(r.Right, r.Bottom));
    return TRect(a.X, a.Y, b.X, b.Y);
}

TRect TPageCanvas::DPtoLP(const TRect &r) const
{
    const TPoint a = DPtoLP(TPoint(r.Left, r.Top));
    const TPoint b = DPtoLP(TPoint(r.Right, r.Bottom));
    return TRect(a.X, a.Y, b.X, b.Y);
}

QRect TPageCanvas::DeviceRect(const TRect &r) const
{
    const TRect d = LPtoDP(r);
    return NormalizedQRect(d.Left, d.Top, d.Right, d.Bottom);
}

TRect TPageCanvas::ClipRect() const
{
    QRect area = m_deviceArea;
    // An all-default TRect means no clip limit; with one set it is intersected with the device
    // area, or used alone when that area is empty.
    if (!(m_clip == TRect()))
        area = area.isEmpty() ? DeviceRect(m_clip) : area.intersected(DeviceRect(m_clip));
    return DPtoLP(TRectFromQRect(area));
}

void TPageCanvas::SetClipRect(const TRect &r)
{
    m_clip = r;
}

void TPageCanvas::SetFontPointSize(int points)
{
    Font.PointSize = points;
    // A zero Height makes FontPixelSize use the point size instead.
    Font.Height = 0;
}

int TPageCanvas::FontPixelSize() const
{
    // Uses the magnitude of Height, e.g. -40 units at 96 dpi: (3840 + 127) / 254 = 15 pixels.
    if (Font.Height != 0)
        return std::max(1, LengthToDeviceY(std::abs(Font.Height)));
    // Points to pixels at 72 points per inch, e.g. 10 points at 96 dpi: (960 + 36) / 72 = 13; a
    // non-positive point size counts as 10, and the result is at least 1.
    return std::max(1, MulDivRound(Font.PointSize > 0 ? Font.PointSize : 10, m_dpiY, 72));
}

const QFontMetricsF &TPageCanvas::Metrics() const
{
    const int px = FontPixelSize();
    // The cached metrics are rebuilt only when face, device pixel size or style differs;
    // Escapement, Color and the map mode alone do not count unless they change the pixel size.
    if (!m_metrics || m_metricsName != Font.Name || m_metricsPixels != px || m_metricsStyle != Font.Style) {
        // The members are mutable so that const measuring calls can refresh the cache.
        m_metrics.emplace(QtFont());
        m_metricsName = Font.Name;
        m_metricsPixels = px;
        m_metricsStyle = Font.Style;
    }
    return *m_metrics;
}

QFont TPageCanvas::QtFont() const
{
    QFont f(Font.Name);
    f.setPixelSize(FontPixelSize());
    f.setBold((Font.Style & fsBold) != 0);
    f.setItalic((Font.Style & fsItalic) != 0);
    f.setUnderline((Font.Style & fsUnderline) != 0);
    f.setStrikeOut((Font.Style & fsStrikeOut) != 0);
    return f;
}

void TPageCanvas::Apply(QPainter &p) const
{
    // Antialiasing is turned off so hairlines and cell fills land on whole pixels; the caller's
    // save and restore undo this and the clip afterwards.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The clip is set in device pixels; with no limit set, clipping is switched off for this call.
    if (!(m_clip == TRect()))
        p.setClipRect(DeviceRect(m_clip));
    else
        p.setClipping(false);
}

void TPageCanvas::MoveTo(int x, int y)
{
    m_pen = TPoint(x, y);
}

void TPageCanvas::LineTo(int x, int y)
{
    // A clear pen draws nothing, but the pen position below still moves, so a following LineTo
    // continues from here.
    if (m_painter != nullptr && Pen.Style != psClear) {
        QPainter &p = *m_painter;
        p.save();
        Apply(p);
        QPen pen(ColorToQColor(Pen.Color));
        // At least one unit and then at least one pixel, e.g. width 3 units at 96 dpi rounds to 1
        // pixel rather than vanishing.
        pen.setWidth(std::max(1, LengthToDeviceX(std::max(1, Pen.Width))));
        // Flat caps end the line exactly at its endpoints, so outline corners do not overshoot.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const TPoint a = LPtoDP(m_pen), b = LPtoDP(TPoint(x, y));
        p.drawLine(a.X, a.Y, b.X, b.Y);
        p.restore();
    }
    m_pen = TPoint(x, y);
}

void TPageCanvas::FillRect(const TRect &r)
{
    if (m_painter == nullptr || Brush.Style == bsClear)
        return;
    QPainter &p = *m_painter;
    p.save();
    Apply(p);
    p.fillRect(DeviceRect(r), ColorToQColor(Brush.Color));
    p.restore();
}

void TPageCanvas::Rectangle(const TRect &r)
{
    // The outline is drawn through the virtual MoveTo and LineTo, so a recording canvas logs them
    // as well, and the pen position ends at the left top corner.
    FillRect(r);
    const int l = std::min(r.Left, r.Right), rt = std::max(r.Left, r.Right);
    MoveTo(l, r.Top);
    LineTo(rt, r.Top);
    LineTo(rt, r.Bottom);
    LineTo(l, r.Bottom);
    LineTo(l, r.Top);
}

TSize TPageCanvas::TextExtent(const QString &text) const
{
    const QFontMetricsF &fm = Metrics();
    // Measured in pixels, rounded up, then converted to the current units.
    const int w = static_cast<int>(std::ceil(fm.horizontalAdvance(text)));
    const int h = static_cast<int>(std::ceil(fm.height()));
    return TSize(LengthFromDeviceX(w), LengthFromDeviceY(h));
}

void TPageCanvas::TextOut(int x, int y, const QString &text)
{
    if (m_painter == nullptr || text.isEmpty())
        return;
    QPainter &p = *m_painter;
    p.save();
    Apply(p);
    const QFont f = QtFont();
    const QFontMetricsF fm(f);
    p.setFont(f);
    const TPoint d = LPtoDP(TPoint(x, y));
    // The painter is moved to the text's origin so that the rotation below turns the text about
    // that point.
    p.translate(d.X, d.Y);
    if (Font.Escapement != 0)
        p.rotate(-Font.Escapement / 10.0);
    if (Brush.Style != bsClear)
        p.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.height()), ColorToQColor(Brush.Color));
    p.setPen(ColorToQColor(Font.Color));
    // The baseline is placed at the ascent so that (x, y) is the top-left of the text cell and not
    // its baseline.
    p.drawText(QPointF(0, fm.ascent()), text);
    p.restore();
}

int TPageCanvas::DrawText(const QString &source, TRect &r, unsigned flags)
{
    const QFont f = QtFont();
    const QFontMetricsF fm(f);
    QRect box = DeviceRect(r);
    QString text = source;
    if ((flags & DT_NOPREFIX) == 0) {
        // "&&" shows one ampersand; a lone "&" marks an accelerator, which
        // paper does not underline.
        QString out;
        // "&&" becomes one "&", "&x" becomes "x", and a "&" at the very end stays as it is.
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
                ++i;
            }
            out += text[i];
        }
        text = out;
    }
    const bool single = (flags & DT_SINGLELINE) != 0;
    if (single) {
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        // CR LF and lone CR become LF first, then every LF becomes QChar::LineSeparator, which
        // QTextLayout breaks lines at.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }
    // Eliding is skipped when only measuring, so DT_CALCRECT reports the full text's width.
    if (single && (flags & DT_END_ELLIPSIS) != 0 && (flags & DT_CALCRECT) == 0)
        text = fm.elidedText(text, Qt::ElideRight, box.width());

    QTextOption option;
    option.setWrapMode((flags & DT_WORDBREAK) != 0 && !single ? QTextOption::WordWrap : QTextOption::NoWrap);
    if ((flags & DT_EXPANDTABS) != 0)
        option.setTabStopDistance(8 * fm.averageCharWidth());
    if ((flags & DT_RTLREADING) != 0)
        option.setTextDirection(Qt::RightToLeft);
    QTextLayout layout(text, f);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    // Without DT_WORDBREAK lines get a width so large that only explicit separators break them.
    const qreal wrapWidth = (flags & DT_WORDBREAK) != 0 ? std::max(1, box.width()) : 1e9;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrapWidth);
        // Lines are stacked from y = 0; the total y becomes the text height and the widest natural
        // width the text width.
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    const int height = static_cast<int>(std::ceil(y));
    const int width = static_cast<int>(std::ceil(widest));

    if ((flags & DT_CALCRECT) != 0) {
        // The extent is added in pixels to the device top-left and converted back, so in
        // mmLoMetric the new Bottom lies below Top.
        const TPoint topLeft = LPtoDP(TPoint(r.Left, r.Top));
        const TRect d(topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height);
        r = DPtoLP(d);
        return LengthFromDeviceY(height);
    }
    if (m_painter != nullptr) {
        QPainter &p = *m_painter;
        p.save();
        Apply(p);
        // A line that shows only in part at the bottom is cut with the
        // rectangle, as an edit box shows it.
        if ((flags & DT_NOCLIP) == 0)
            p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        qreal dy = box.top();
        // Vertical centring and bottom alignment apply only to single-line text; multi-line text
        // always starts at the box top.
        if (single) {
            if ((flags & DT_VCENTER) != 0)
                dy = box.top() + (box.height() - height) / 2;
            else if ((flags & DT_BOTTOM) != 0)
                dy = box.bottom() + 1 - height;
        }
        p.setPen(ColorToQColor(Font.Color));
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            qreal dx = box.left();
            const qreal lw = line.naturalTextWidth();
            if ((flags & DT_RIGHT) != 0)
                dx = box.left() + box.width() - lw;
            else if ((flags & DT_CENTER) != 0)
                dx = box.left() + (box.width() - lw) / 2;
            // Subtracting line.x() cancels any offset the layout gave the line, so dx alone places
            // it.
            line.draw(&p, QPointF(dx - line.x(), dy));
        }
        p.restore();
    }
    return LengthFromDeviceY(height);
}

void TPageCanvas::StretchDraw(const TRect &r, const QImage &image)
{
    if (m_painter == nullptr || image.isNull())
        return;
    QPainter &p = *m_painter;
    p.save();
    Apply(p);
    // DeviceRect normalizes the corners, so a page-unit rect with Top above Bottom still gives a
    // positive-sized target.
    p.drawImage(DeviceRect(r), image);
    p.restore();
}

void TPageCanvas::DrawCheckFrame(const TRect &r, unsigned state)
{
    if (m_painter == nullptr)
        return;
    QPainter &p = *m_painter;
    p.save();
    Apply(p);
    const QRect box = DeviceRect(r);
    // The frame edge scales with the box, e.g. a 24-pixel box gives a 2-pixel edge.
    const int edge = std::max(1, box.width() / 12);
    p.fillRect(box, Qt::white);
    if ((state & pfsFlat) != 0) {
        QPen pen(QColor(0x80, 0x80, 0x80));
        pen.setWidth(edge);
        p.setPen(pen);
        p.drawRect(box.adjusted(edge / 2, edge / 2, -edge, -edge));
    } else {
        // Sunken: dark on the top and left, light on the bottom and right.
        p.fillRect(QRect(box.left(), box.top(), box.width(), edge), QColor(0x80, 0x80, 0x80));
        p.fillRect(QRect(box.left(), box.top(), edge, box.height()), QColor(0x80, 0x80, 0x80));
        p.fillRect(QRect(box.left() + edge, box.top() + edge, box.width() - 2 * edge, edge), QColor(0x40, 0x40, 0x40));
        p.fillRect(QRect(box.left() + edge, box.top() + edge, edge, box.height() - 2 * edge), QColor(0x40, 0x40, 0x40));
        // The bottom and right strips are painted after the top and left ones, so they cover them
        // where they overlap at the corners.
        p.fillRect(QRect(box.left(), box.bottom() + 1 - edge, box.width(), edge), QColor(0xFF, 0xFF, 0xFF));
        p.fillRect(QRect(box.right() + 1 - edge, box.top(), edge, box.height()), QColor(0xFF, 0xFF, 0xFF));
        p.fillRect(QRect(box.left() + edge, box.bottom() + 1 - 2 * edge, box.width() - 2 * edge, edge), QColor(0xD4, 0xD0, 0xC8));
        p.fillRect(QRect(box.right() + 1 - 2 * edge, box.top() + edge, edge, box.height() - 2 * edge), QColor(0xD4, 0xD0, 0xC8));
    }
    if ((state & pfsChecked) != 0) {
        QPen pen(Qt::black);
        // The tick is a three-point polyline placed in fractions of the box, with a pen of an
        // eighth of its width (3 pixels for a 24-pixel box).
        pen.setWidth(std::max(1, box.width() / 8));
        p.setPen(pen);
        const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
        QPolygonF tick;
        tick << QPointF(l + w * 0.25, t + h * 0.5) << QPointF(l + w * 0.42, t + h * 0.68)
             << QPointF(l + w * 0.75, t + h * 0.3);
        p.drawPolyline(tick);
    }
    p.restore();
}

// ---- recording

namespace {
// Formats a rect as "(Left,Top,Right,Bottom)" in the caller's units for the log lines below.
QString R(const TRect &r)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}
} // namespace

void TRecordingPageCanvas::MoveTo(int x, int y)
{
    Log << QStringLiteral("MoveTo %1,%2").arg(x).arg(y);
    TPageCanvas::MoveTo(x, y);
}

void TRecordingPageCanvas::LineTo(int x, int y)
{
    Log << QStringLiteral("LineTo %1,%2 pen=%3 width=%4").arg(x).arg(y).arg(ColorText(Pen.Color)).arg(Pen.Width);
    TPageCanvas::LineTo(x, y);
}

void TRecordingPageCanvas::FillRect(const TRect &r)
{
    Log << QStringLiteral("FillRect %1 brush=%2").arg(R(r), ColorText(Brush.Color));
    TPageCanvas::FillRect(r);
}

void TRecordingPageCanvas::Rectangle(const TRect &r)
{
    // The base Rectangle then calls the virtual FillRect, MoveTo and LineTo, so one Rectangle adds
    // six more log lines after this one.
    Log << QStringLiteral("Rectangle %1").arg(R(r));
    TPageCanvas::Rectangle(r);
}

void TRecordingPageCanvas::TextOut(int x, int y, const QString &text)
{
    Log << QStringLiteral("TextOut %1,%2 \"%3\" escapement=%4").arg(x).arg(y).arg(text).arg(Font.Escapement);
    TPageCanvas::TextOut(x, y, text);
}

int TRecordingPageCanvas::DrawText(const QString &text, TRect &r, unsigned flags)
{
    // Measuring calls with DT_CALCRECT are not logged, so only drawn text appears; flags are
    // written in hexadecimal.
    if ((flags & DT_CALCRECT) == 0)
        Log << QStringLiteral("DrawText %1 \"%2\" flags=%3").arg(R(r), text).arg(flags, 0, 16);
    return TPageCanvas::DrawText(text, r, flags);
}

void TRecordingPageCanvas::StretchDraw(const TRect &r, const QImage &image)
{
    Log << QStringLiteral("StretchDraw %1 %2x%3").arg(R(r)).arg(image.width()).arg(image.height());
    TPageCanvas::StretchDraw(r, image);
}

void TRecordingPageCanvas::DrawCheckFrame(const TRect &r, unsigned state)
{
    Log << QStringLiteral("CheckFrame %1%2%3").arg(R(r), (state & pfsChecked) ? QStringLiteral(" checked") : QString(),
                                                   (state & pfsFlat) ? QStringLiteral(" flat") : QString());
    TPageCanvas::DrawCheckFrame(r, state);
}

} // namespace platform
