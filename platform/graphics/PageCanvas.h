#pragma once
// A drawing surface for printed pages, in page units or in device units.
//
// In mmLoMetric one unit is a tenth of a millimetre; x grows to the right
// and y grows upwards from the top of the printable area, so every point
// on a page has y <= 0. Every call converts its integer coordinates to
// device pixels itself (x * dpi / 254, y negated), rather than through a
// mirroring QTransform, which would turn text upside down. mmText draws in
// device pixels (y downwards); the markup renderer works in it.
//
// One class serves a QImage, a widget (through BeginPaint with the paint
// event's painter) and a printer (the print target hands out its canvas).
// Lengths given to and answered by a call are in the current mode's units.
// Fonts are set by their height in those units (negative: the character
// height without internal leading; positive: the cell height), as printed
// pages size their fonts; SetFontPointSize sets points instead.
//
// Every drawing call is virtual so that a test canvas can record it.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Rect.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;

namespace platform {

enum TMapMode { mmText, mmLoMetric };

// The font of a page canvas: face, height in the mode's units (0 keeps the
// point size), point size, style, colour and escapement in tenths of a
// degree counter-clockwise.
struct TPageFont {
    QString Name = QStringLiteral("Arial");
    int Height = 0;
    int PointSize = 10;
    TFontStyles Style = 0;
    TColor Color = clBlack;
    int Escapement = 0;
};

// Check-box frame states of DrawFrameControl.
enum TPageFrameState : unsigned { pfsChecked = 1, pfsFlat = 2 };

class TPageCanvas {
public:
    // Without a surface: drawing is ignored, measures use dpi.
    explicit TPageCanvas(int dpiX = 96, int dpiY = 96);
    // Draws on device with its own painter (opened at once).
    explicit TPageCanvas(QPaintDevice *device);
    virtual ~TPageCanvas();
    TPageCanvas(const TPageCanvas &) = delete;
    TPageCanvas &operator=(const TPageCanvas &) = delete;

    // Draws through the caller's painter on a device of that resolution
    // until EndPaint (a widget's paint event, the printer's painter).
    void BeginPaint(QPainter *painter, int dpiX, int dpiY, const QRect &deviceArea);
    void EndPaint();
    // Ends the canvas's own painter, so that its image can be read.
    void Release();
    QPainter *Painter() const { return m_painter; }

    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }

    TMapMode MapMode() const { return m_mode; }
    void SetMapMode(TMapMode mode) { m_mode = mode; }

    // Coordinate conversion of the current mode (identity in mmText).
    TPoint LPtoDP(const TPoint &p) const;
    TPoint DPtoLP(const TPoint &p) const;
    TRect LPtoDP(const TRect &r) const;
    TRect DPtoLP(const TRect &r) const;
    int XToDevice(int x) const;
    int YToDevice(int y) const;
    // A length (positive) in device pixels, horizontally and vertically.
    int LengthToDeviceX(int units) const;
    int LengthToDeviceY(int units) const;
    int LengthFromDeviceX(int pixels) const;
    int LengthFromDeviceY(int pixels) const;

    // The area drawing can reach, in the current mode's units: the device
    // area (or the clip limit). In mmLoMetric Top is 0 and Bottom negative.
    TRect ClipRect() const;
    // Limits drawing to r (current units); an empty TRect clears the limit.
    void SetClipRect(const TRect &r);

    TPen Pen;
    TBrush Brush;
    TPageFont Font;
    // Font size in points, keeping the rest; the height becomes 0.
    void SetFontPointSize(int points);

    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y);
    // Fills r with the brush (no outline); r's corners in any order.
    virtual void FillRect(const TRect &r);
    // Outline with the pen, inside with the brush.
    virtual void Rectangle(const TRect &r);
    // One line of text with its top-left at (x, y), turned by the font's
    // escapement about that point; a solid brush paints behind it.
    virtual void TextOut(int x, int y, const QString &text);
    // Width and height of one line in the current font, in current units.
    virtual TSize TextExtent(const QString &text) const;
    int TextWidth(const QString &text) const { return TextExtent(text).cx; }
    int TextHeight(const QString &text) const { return TextExtent(text).cy; }
    // Text laid out in r by the TDrawTextFlag flags (word break, single
    // line, vertical centre and bottom, end ellipsis, expanded tabs, edit
    // control); answers its height in current units. With DT_CALCRECT
    // nothing is drawn and r takes the text's extent (in mmLoMetric its
    // Bottom lies below its Top).
    virtual int DrawText(const QString &text, TRect &r, unsigned flags);
    // Stretches the image into r.
    virtual void StretchDraw(const TRect &r, const QImage &image);
    // The check-box frame (a sunken square with a tick when checked; flat:
    // a one-line frame) filling r.
    virtual void DrawCheckFrame(const TRect &r, unsigned state);

    // Qt font the current font makes on the device.
    QFont QtFont() const;

protected:
    QPainter *m_painter = nullptr;

private:
    void Apply(QPainter &p) const;
    int FontPixelSize() const;
    // The metrics of the current font, made again only when the face, its
    // size on the device or its style changed: a counting pass measures
    // every cell with a few fonts.
    const QFontMetricsF &Metrics() const;
    QRect DeviceRect(const TRect &r) const;

    std::unique_ptr<QPainter> m_own;
    int m_dpiX = 96;
    int m_dpiY = 96;
    TMapMode m_mode = mmText;
    QRect m_deviceArea;
    TRect m_clip;
    TPoint m_pen;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QString m_metricsName;
    mutable int m_metricsPixels = 0;
    mutable TFontStyles m_metricsStyle = 0;
};

// A page canvas that writes one line per drawing call into Log (in the
// caller's units), then draws as the plain one does.
class TRecordingPageCanvas : public TPageCanvas {
public:
    using TPageCanvas::TPageCanvas;
    QStringList Log;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const TRect &r) override;
    void Rectangle(const TRect &r) override;
    void TextOut(int x, int y, const QString &text) override;
    int DrawText(const QString &text, TRect &r, unsigned flags) override;
    void StretchDraw(const TRect &r, const QImage &image) override;
    void DrawCheckFrame(const TRect &r, unsigned state) override;
};

} // namespace platform
