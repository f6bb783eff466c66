#pragma once
// The drawing surface components paint on, with the toolkit's pixel rules.
//
// A TCanvas draws through a QPainter on a bitmap (TBitmap) or, during a
// paint event, on a widget. It keeps the toolkit's rules, which differ from
// Qt's:
//  - Rectangle, FillRect, FrameRect and RoundRect leave out the right and
//    bottom edge of the rectangle they are given (TRect is exclusive there);
//    Rectangle with a clear pen fills one pixel less on those sides;
//  - LineTo draws from the pen position up to, but not including, its end
//    point, and moves the pen position there;
//  - Ellipse, Pie, RoundRect and Polygon cover the same pixels as the
//    toolkit's: the bounding box's right and bottom edge stay out, a
//    polygon's outline runs through its points;
//  - shapes are drawn without antialiasing (text keeps the font's own
//    smoothing).
// Text measuring goes through TextExtent, which a test canvas may override
// with fixed metrics; DrawText's end ellipsis is cut with the same measure,
// so what is measured is what is drawn.
// Pen, Brush and Font are plain values read at each drawing call, so setting
// them never draws. A clear brush (bsClear) makes text transparent and
// shapes unfilled; any other brush paints text on the brush colour.

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Rect.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QTextLayout>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QImage;

namespace platform {

class TBitmap;
class TGraphic;

enum TPenStyle { psSolid, psClear };
// FloodFill: fsBorder fills up to a border colour, fsSurface fills the
// area of one colour.
enum TFillStyle { fsBorder, fsSurface };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Flags of TCanvas::DrawText (combine with |). Horizontal alignment is one
// of DT_LEFT, DT_CENTER, DT_RIGHT; DT_VCENTER and DT_BOTTOM apply to single
// lines only.
enum TDrawTextFlag : unsigned {
    DT_LEFT = 0x0,
    // Top alignment is the default (no bit).
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    // Breaks lines between words to fit the rectangle's width; a word wider
    // than the rectangle stays whole.
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    // Draws outside the rectangle where the text is larger (else clipped).
    DT_NOCLIP = 0x100,
    // Draws nothing: sets the rectangle's Right and Bottom to the text's
    // extent and answers the text height.
    DT_CALCRECT = 0x400,
    // Tabs advance to the next multiple of eight average character widths.
    DT_EXPANDTABS = 0x40,
    // Line heights include the font's external leading.
    DT_EXTERNALLEADING = 0x200,
    // Shows "&" as it is; without it "&x" underlines x and "&&" shows "&".
    DT_NOPREFIX = 0x800,
    // Lays out like a multi-line edit box: a line that shows only partly at
    // the bottom is clipped with the rest (the layout is the same without it).
    DT_EDITCONTROL = 0x2000,
    // A single line too wide for the rectangle is cut and ends in "...".
    DT_END_ELLIPSIS = 0x8000,
    // Right-to-left reading order.
    DT_RTLREADING = 0x20000,
    // "&x" shows x without the underline ("&&" still shows "&"); measured
    // the same as without it.
    DT_HIDEPREFIX = 0x100000,
};

class TCanvas {
public:
    // A canvas with no surface yet: drawing calls are ignored (and
    // recorded by a recording canvas) until a surface is attached.
    TCanvas();
    // Draws on device (a QImage or QWidget), opening a painter on first use.
    explicit TCanvas(QPaintDevice *device);
    virtual ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // Smooth text edges (the default). Off for text drawn on a bitmap whose
    // background colour will be left out: blended edge pixels would show
    // as a fringe of that colour.
    bool TextAntialiasing = true;

    // Draws through painter (owned by the caller, e.g. a paint event) until
    // EndPaint. Pen, brush and font stay as they were; a clip rectangle set
    // while painting ends with EndPaint.
    // PaintRect is the part of the surface being painted (a paint event's
    // region); ClipRect answers it until EndPaint. Empty: the whole surface.
    void BeginPaint(QPainter *painter, const TRect &paintRect = TRect());
    void EndPaint();
    // Ends the painter the canvas opened on its device (if any), so the
    // device can be read or copied; the next drawing call opens it again.
    void Release();
    bool HasSurface() const;

    TPoint PenPos() const { return m_penPos; }
    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y);
    // Outline with the pen, inside filled with the brush.
    virtual void Rectangle(const TRect &rect);
    void Rectangle(int x1, int y1, int x2, int y2) { Rectangle(TRect(x1, y1, x2, y2)); }
    // Fills with the brush; no outline.
    virtual void FillRect(const TRect &rect);
    // A one-pixel frame in the brush colour.
    virtual void FrameRect(const TRect &rect);
    // One colour per pixel row of rect (Colors[i] for row Top + i), or per
    // pixel column when horizontal (Colors[i] for column Left + i); clNone
    // leaves its row (column) as it is. The pixels of one FillRect per row
    // (column), drawn in one pass where the surface allows. The brush is
    // not used or changed.
    virtual void FillStripes(const TRect &rect, bool horizontal, const TColor *colors);
    // One colour per pixel of rect, row by row (Pixels[y * Width + x] for
    // the pixel (Left + x, Top + y)); clNone leaves its pixel as it is. The
    // pixels of one FillRect per pixel, drawn in one pass where the surface
    // allows. The brush is not used or changed.
    virtual void FillPixels(const TRect &rect, const TColor *pixels);
    // Whether a fill replaces the pixels it covers, whatever was drawn
    // there before (no transparency, blending or transform of the
    // painter's own): then overlapping fills leave what the last one
    // drew, and a painter may draw only that. True without a surface.
    bool FillsReplace();
    // Rectangle with corners rounded by an ellipse of the given size.
    virtual void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    // Closed polygon through the points: outline with the pen, inside with
    // the brush. Fewer than two points draw nothing.
    virtual void Polygon(const std::vector<TPoint> &points);
    void Polygon(std::initializer_list<TPoint> points) { Polygon(std::vector<TPoint>(points)); }
    // Ellipse inside the bounding box (right and bottom edge left out).
    virtual void Ellipse(const TRect &rect);
    void Ellipse(int x1, int y1, int x2, int y2) { Ellipse(TRect(x1, y1, x2, y2)); }
    // Sector of the ellipse in the box (x1, y1, x2, y2), running
    // counter-clockwise from the radial through (x3, y3) to the radial
    // through (x4, y4); the same two points give the whole ellipse.
    virtual void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Fills with the brush from (x, y): with fsBorder every connected pixel
    // that is not `color`, with fsSurface every connected pixel that is.
    // Works on image surfaces only (answers false elsewhere, and when the
    // start point is outside the surface or the clip rectangle).
    virtual bool FloodFill(int x, int y, TColor color, TFillStyle style);
    // Opaque text limited to rect: rect is filled with the brush (unless the
    // brush is clear), then the text is drawn at (x, y) clipped to rect.
    virtual void TextRect(const TRect &rect, int x, int y, const QString &text);
    // Copies the source area of bitmap into dest (scaled when the sizes
    // differ), showing every pixel of colour `color` in the brush colour.
    virtual void BrushCopy(const TRect &dest, const TBitmap &bitmap, const TRect &source, TColor color);
    // Draws a picture with its top-left at (x, y), its alpha respected.
    virtual void DrawImage(int x, int y, const QImage &image);
    // Draws the bitmap with its top-left at (x, y); a transparent bitmap
    // leaves out the pixels of its transparent colour.
    virtual void Draw(int x, int y, const TBitmap &bitmap);
    // The dotted focus frame: inverts every other pixel along the edges, so
    // drawing it twice removes it.
    virtual void DrawFocusRect(const TRect &rect);
    // A graphic (a decoded picture) at (x, y) in its own size, or into rect.
    virtual void Draw(int x, int y, TGraphic &graphic);
    virtual void StretchDraw(const TRect &rect, TGraphic &graphic);
    // Pixels scaled into dest, their alpha respected (for graphics).
    virtual void DrawImage(const TRect &dest, const QImage &image);
    // Text with its top-left at (x, y).
    virtual void TextOut(int x, int y, const QString &text);
    // Text laid out in rect by flags (TDrawTextFlag); answers the height of
    // the text. With DT_CALCRECT nothing is drawn and rect is resized to the
    // text's extent.
    virtual int DrawText(const QString &text, TRect &rect, unsigned flags);

    // Width and height of one line of text in the current font. Every
    // measurement of the canvas (TextWidth, TextHeight, single-line
    // DT_CALCRECT, the end ellipsis) goes through it.
    virtual TSize TextExtent(const QString &text) const;
    int TextWidth(const QString &text) const { return TextExtent(text).cx; }
    int TextHeight(const QString &text) const { return TextExtent(text).cy; }

    // Logical pixels per inch of the surface (96 without one).
    int PixelsPerInch() const;

    // The painter the canvas draws with (opened on first use), for the
    // platform's own services that draw with Qt directly (theme parts);
    // null without a surface. Pen, brush and font are not applied to it.
    QPainter *Handle() { return Painter(); }

    // Colour of a pixel of a bitmap surface; clNone outside it or when the
    // canvas does not draw on an image.
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // Drawing is limited to the clip rectangle; an empty TRect clears the
    // limit. ClipRect answers the area drawing can reach: the limit, or the
    // whole surface without one, within the part being painted while a
    // paint event runs. Painters draw only what meets it.
    void SetClipRect(const TRect &rect);
    TRect ClipRect() const;
    // Limits drawing to the ellipse in rect, or to the rectangle with
    // corners rounded by an ellipse of the given size (the right and bottom
    // edge left out, as the region of those shapes); ClipRect answers the
    // bounding rectangle. SetClipRect replaces the shape; an empty
    // rectangle clears every limit.
    void SetClipEllipse(const TRect &rect);
    void SetClipRoundRect(const TRect &rect, int ellipseWidth, int ellipseHeight);

    // Copies the image's pixels, alpha included, onto the surface with
    // their top-left at (x, y), replacing what is there.
    virtual void CopyImage(int x, int y, const QImage &image);
    // Copies the source area of another canvas's bitmap (or of this one)
    // into dest, scaled when the sizes differ, replacing what is there.
    // Nothing when the source does not draw on a bitmap.
    virtual void CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect);

protected:
    QPainter *Painter();
    // LineTo's path for any line (the pen position is not moved): pixel by
    // pixel for a one-pixel pen, a stroke otherwise. LineTo draws
    // horizontal and vertical lines as one span of the same pixels
    // (StraightLineSpan) where the painter maps pixels one to one.
    void LineToGeneral(QPainter &p, TPoint from, TPoint to);
    static QRect StraightLineSpan(TPoint from, TPoint to, int width);
    // No antialiasing and no transform but a whole-pixel shift: a filled
    // rectangle covers exactly the pixels a shape drawn there would.
    static bool PixelExact(const QPainter &p);

private:
    void ApplyPen(QPainter &p) const;
    void ApplyBrush(QPainter &p) const;
    // Sets the clip limit (rectangle or shape) on a painter.
    void ApplyClip(QPainter &p) const;
    QImage *ImageSurface() const;
    const QPaintDevice *Device() const;
    // Draws one line of text with its top-left at (x, y), turned by the
    // font's orientation.
    void DrawTextLine(QPainter &p, int x, int y, const QString &text);

    // Draws the stripes straight into the painter's image (DirectPixels)
    // or through an image of their pixels, where either lands exactly as
    // the fills would; false when neither does.
    bool BlitStripes(QPainter &p, const TRect &rect, bool horizontal, const TColor *colors);
    // Whether the painter draws onto a 32-bit raster image, where a 32-bit
    // image drawn without scaling is copied pixel for pixel.
    static bool CopiesImagesExactly(QPainter &p);
    // The pixel of the painter's image under rect's top-left corner and the
    // image's pixels per line, where opaque pixels written there land as
    // the painter would copy them: an image CopiesImagesExactly, painted
    // directly (not on behalf of a widget) without any clip and at one
    // device pixel per pixel, with rect wholly on it. Callers have checked
    // FillsReplace. False elsewhere.
    static bool DirectPixels(QPainter &p, const TRect &rect, quint32 *&origin, qsizetype &stride);

    QPaintDevice *m_device = nullptr;
    struct StripeCache {
        QImage image;
        bool horizontal = false;
        bool holes = false;
        std::vector<TColor> colors;
    };
    // A few pictures kept: a cell look may draw two gradients of other
    // sizes in turn (a mirrored face), and every cell of a column repeats
    // them.
    static constexpr int kKeptStripes = 4;
    StripeCache m_stripes[kKeptStripes];
    int m_nextStripes = 0;
    std::vector<quint32> m_stripeRow; // a row of stripes across, drawn straight onto the surface
    QImage m_pixelBlock;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_external = nullptr;
    TPoint m_penPos;
    TRect m_clip;
    // The clip's shape within m_clip.
    enum TClipShape { csRect, csEllipse, csRoundRect } m_clipShape = csRect;
    int m_clipCornerWidth = 0;
    int m_clipCornerHeight = 0;
    TRect m_paintRect;

    // The Qt fonts and metrics of the last few fonts used on this surface,
    // each with the widths of the texts measured in it, so that a text is
    // shaped for measuring once and then only looked up (cells repaint the
    // same texts; markup switches between a few fonts run by run). Bounded:
    // a few fonts, a few thousand widths each (dropped whole when full);
    // dropped when the surface changes.
public:
    struct TextBoundsKey {
        QString text;
        int flags;
        int width;
        int height;
        bool operator==(const TextBoundsKey &) const = default;
    };
    // A text as drawText lays it out: its own lines; the width and the
    // height of the rectangle where they depend on them (else -1).
    struct ShapedKey {
        QString text;
        int width;
        int height;
        bool operator==(const ShapedKey &) const = default;
    };

private:
    // A text shaped and laid out in lines in the painter's font, the way
    // QPainter::drawText lays it out, with the extent of its lines.
    struct ShapedText {
        QFont font;
        Qt::LayoutDirection direction;
        QTextLayout layout;
        qreal width = 0;
        qreal height = 0;
    };
    struct FontEntry {
        QString name;
        int size = 0;
        TFontStyles style = 0;
        QFont font;
        QFont aliasedFont; // made on first use
        bool hasAliased = false;
        QFontMetrics metrics;
        // metrics.height() and leading(), which look the font up each time.
        int height;
        int leading;
        QHash<QString, int> widths;
        // Texts measured lately, found by where their characters lie: a
        // repainted screen measures the same cells' texts (and a literal
        // such as "hg" every cell) in the same memory, with no need to hash
        // them. Made on first use; a slot per address.
        struct RecentWidth {
            QString text;
            int width = 0;
        };
        std::vector<RecentWidth> recent;
        QHash<TextBoundsKey, QRect> bounds;
        QHash<ShapedKey, std::shared_ptr<ShapedText>> shaped;
        quint64 used = 0;
        FontEntry(const TFont &f, const QPaintDevice *device);
    };
    FontEntry &CurrentFont() const;
    // The text's advance in the entry's font, measured once.
    static int Width(FontEntry &entry, const QString &text);
    // QFontMetrics::boundingRect of the text laid out in rect by the Qt
    // flags, worked out once per size of rectangle.
    static QRect LaidOutBounds(FontEntry &entry, const QRect &rect, int flags, const QString &text);
    // The text shaped once and kept, where QPainter::drawText would lay it
    // out in plain lines in rect in the painter's font; null elsewhere.
    static const ShapedText *Shaped(FontEntry &entry, QPainter &p, int qflags, const QString &text,
                                    const QRect &rect);
    // Draws it where drawText would draw those lines in rect.
    static void DrawShaped(QPainter &p, const ShapedText &shaped, const QRect &rect, int qflags);
    const QFont &DrawingFont(FontEntry &entry) const;
    const QFont &QtFont() const { return CurrentFont().font; }
    const QFontMetrics &QtFontMetrics() const { return CurrentFont().metrics; }
    mutable std::vector<std::unique_ptr<FontEntry>> m_fonts;
    mutable FontEntry *m_font = nullptr;
    mutable const QPaintDevice *m_fontDevice = nullptr;
    mutable quint64 m_fontUses = 0;
};

// A canvas that writes one line per drawing call into Log (with the pen,
// brush or font colour that call uses), then draws as a plain canvas would.
// Tests read the log to check what a painter function drew, independent of
// pixels and fonts.
class TRecordingCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;

    QStringList Log;

    using TCanvas::Draw;
    using TCanvas::Ellipse;
    using TCanvas::Polygon;
    using TCanvas::Rectangle;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const TRect &rect) override;
    void FillRect(const TRect &rect) override;
    void FrameRect(const TRect &rect) override;
    void FillStripes(const TRect &rect, bool horizontal, const TColor *colors) override;
    void FillPixels(const TRect &rect, const TColor *pixels) override;
    void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) override;
    void Polygon(const std::vector<TPoint> &points) override;
    void Ellipse(const TRect &rect) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    bool FloodFill(int x, int y, TColor color, TFillStyle style) override;
    void TextRect(const TRect &rect, int x, int y, const QString &text) override;
    void BrushCopy(const TRect &dest, const TBitmap &bitmap, const TRect &source, TColor color) override;
    void DrawImage(int x, int y, const QImage &image) override;
    void Draw(int x, int y, const TBitmap &bitmap) override;
    void CopyImage(int x, int y, const QImage &image) override;
    void CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect) override;
    void DrawFocusRect(const TRect &rect) override;
    void Draw(int x, int y, TGraphic &graphic) override;
    void StretchDraw(const TRect &rect, TGraphic &graphic) override;
    void DrawImage(const TRect &dest, const QImage &image) override;
    void TextOut(int x, int y, const QString &text) override;
    int DrawText(const QString &text, TRect &rect, unsigned flags) override;
};

size_t qHash(const TCanvas::TextBoundsKey &key, size_t seed = 0);
size_t qHash(const TCanvas::ShapedKey &key, size_t seed = 0);

// "$00BBGGRR" text of a colour, as the recording canvas writes it.
QString ColorText(TColor color);

} // namespace platform
