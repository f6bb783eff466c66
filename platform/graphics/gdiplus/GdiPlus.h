#pragma once
// Antialiased vector drawing with the conventions of GDI+, on QPainter.
//
// Coordinates follow GDI+: a pixel's centre lies on integer coordinates, so a
// one-pixel line along y = 29 fills pixel row 29 and an antialiased fill of
// the rectangle (0, 0)-(10, 10) half-covers its edge pixels. QPainter puts
// pixel centres at +0.5, so antialiased drawing goes through a translation of
// half a pixel (aliased drawing agrees without it). Pens default to flat caps and miter joins (miter limit 10),
// polygons fill with the odd-even rule, linear gradients repeat outside their
// two points, and the clip is a region that can be replaced, intersected,
// united, xor-ed, excluded and complemented.
//
// Colours are 32-bit ARGB values: alpha in bits 24-31, red 16-23, green
// 8-15, blue 0-7.
//
// Ownership: brushes, pens, fonts, paths and string formats are plain values
// owned by whoever created them; a surface borrows them for one call only.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

using ARGB = std::uint32_t;

constexpr ARGB MakeARGB(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
constexpr std::uint8_t ARGBAlpha(ARGB c) { return std::uint8_t(c >> 24); }
constexpr std::uint8_t ARGBRed(ARGB c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t ARGBGreen(ARGB c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t ARGBBlue(ARGB c) { return std::uint8_t(c); }
QColor QColorFromARGB(ARGB c);

struct TGPPoint {
    int X = 0;
    int Y = 0;
};
struct TGPPointF {
    float X = 0;
    float Y = 0;
};
struct TGPRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
struct TGPRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

// Values as GDI+ numbers them; 2 (high quality) and 4, 5 antialias.
enum class SmoothingMode { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4, AntiAlias8x8 = 5 };
enum class CombineMode { Replace = 0, Intersect = 1, Union = 2, Xor = 3, Exclude = 4, Complement = 5 };
enum class FillMode { Alternate = 0, Winding = 1 };
enum class StringAlignment { Near = 0, Center = 1, Far = 2 };
// Same ordinals as the tab strip's first six text trim types.
enum class StringTrimming { None = 0, Character = 1, Word = 2, EllipsisCharacter = 3, EllipsisWord = 4, EllipsisPath = 5 };
enum class TextRenderingHint {
    SystemDefault = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5
};
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum StringFormatFlags { StringFormatFlagsDirectionRightToLeft = 0x0001, StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsNoClip = 0x4000 };

class TGPBrush {
public:
    virtual ~TGPBrush() = default;
    virtual QBrush qtBrush() const = 0;
};

class TGPSolidBrush : public TGPBrush {
public:
    explicit TGPSolidBrush(ARGB color) : m_color(color) {}
    ARGB GetColor() const { return m_color; }
    QBrush qtBrush() const override;

private:
    ARGB m_color;
};

// A gradient along the line from point 1 to point 2, repeating beyond it.
// SetBlend gives the share of colour 2 (factor) at relative positions 0..1
// along the line; positions must start at 0 and end at 1.
class TGPLinearGradientBrush : public TGPBrush {
public:
    TGPLinearGradientBrush(TGPPointF p1, TGPPointF p2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(TGPPoint p1, TGPPoint p2, ARGB color1, ARGB color2);
    void SetBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    ARGB GetColor1() const { return m_color1; }
    ARGB GetColor2() const { return m_color2; }
    QBrush qtBrush() const override;

private:
    TGPPointF m_p1, m_p2;
    ARGB m_color1, m_color2;
    std::vector<float> m_factors, m_positions;
};

class TGPGraphicsPath {
public:
    explicit TGPGraphicsPath(FillMode mode = FillMode::Alternate);
    void AddPolygon(const std::vector<TGPPoint>& points);
    void AddPolygon(const std::vector<TGPPointF>& points);
    void AddEllipse(const TGPRectF& rect);
    void AddRectangle(const TGPRectF& rect);
    TGPRectF GetBounds() const;
    const QPainterPath& qtPath() const { return m_path; }

private:
    QPainterPath m_path;
};

// Centre colour at the centre point, blending to the surround colour at the
// path's outline.
class TGPPathGradientBrush : public TGPBrush {
public:
    explicit TGPPathGradientBrush(const TGPGraphicsPath& path);
    void SetCenterPoint(TGPPointF centre) { m_centre = centre; }
    void SetCenterColor(ARGB color) { m_centreColor = color; }
    void SetSurroundColor(ARGB color) { m_surroundColor = color; }
    QBrush qtBrush() const override;

private:
    TGPRectF m_bounds;
    TGPPointF m_centre;
    ARGB m_centreColor = 0xFF000000;
    ARGB m_surroundColor = 0xFF000000;
};

// A Qt brush built elsewhere (for example a cached look-and-feel brush).
class TGPQtBrush : public TGPBrush {
public:
    explicit TGPQtBrush(const QBrush& brush) : m_brush(brush) {}
    QBrush qtBrush() const override { return m_brush; }

private:
    QBrush m_brush;
};

// Width 0 draws the thinnest visible line (one pixel). A pen made from a Qt
// pen keeps its colour and width and takes flat caps and miter joins.
class TGPPen {
public:
    explicit TGPPen(ARGB color, float width = 1.0f);
    explicit TGPPen(const QPen& pen);
    ARGB GetColor() const;
    float GetWidth() const { return float(m_pen.widthF()); }
    const QPen& qtPen() const { return m_pen; }

private:
    QPen m_pen;
};

// Size in points (96 dpi: 9 pt = 12 px).
class TGPFont {
public:
    TGPFont(const QString& family, float emSizePoints, int style = FontStyleRegular);
    QString GetFamily() const { return m_family; }
    float GetSize() const { return m_size; }
    QFont qtFont() const;
    float PixelSize() const { return m_size * 96.0f / 72.0f; }

private:
    QString m_family;
    float m_size;
    int m_style;
};

class TGPStringFormat {
public:
    TGPStringFormat() = default;
    StringAlignment alignment = StringAlignment::Near;
    StringAlignment lineAlignment = StringAlignment::Near;
    StringTrimming trimming = StringTrimming::Character;
    int flags = 0;
    void SetAlignment(StringAlignment a) { alignment = a; }
    void SetLineAlignment(StringAlignment a) { lineAlignment = a; }
    void SetTrimming(StringTrimming t) { trimming = t; }
    void SetFormatFlags(int f) { flags = f; }
};

// A clip region: everything (infinite), or an area given by a path.
class TGPRegion {
public:
    TGPRegion() = default; // infinite
    explicit TGPRegion(const QPainterPath& area) : m_area(area) {}
    bool IsInfinite() const { return !m_area.has_value(); }
    const std::optional<QPainterPath>& area() const { return m_area; }

private:
    std::optional<QPainterPath> m_area;
};

// An image drawn at its own size.
class TGPImage {
public:
    explicit TGPImage(QImage image) : m_image(std::move(image)) {}
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    const QImage& qtImage() const { return m_image; }

private:
    QImage m_image;
};

// A drawing surface over an image (the frame of a buffered paint). The image
// must outlive the surface; drawing ends when the surface is destroyed.
class TGPGraphics {
public:
    explicit TGPGraphics(QImage& target);
    ~TGPGraphics();
    TGPGraphics(const TGPGraphics&) = delete;
    TGPGraphics& operator=(const TGPGraphics&) = delete;

    void SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    void SetTextRenderingHint(TextRenderingHint hint) { m_textHint = hint; }
    TextRenderingHint GetTextRenderingHint() const { return m_textHint; }

    void Clear(ARGB color);
    void FillRectangle(const TGPBrush& brush, const TGPRectF& rect);
    void DrawRectangle(const TGPPen& pen, const TGPRectF& rect);
    void FillPolygon(const TGPBrush& brush, const std::vector<TGPPoint>& points, FillMode mode = FillMode::Alternate);
    void DrawPolygon(const TGPPen& pen, const std::vector<TGPPoint>& points);
    void FillEllipse(const TGPBrush& brush, const TGPRectF& rect);
    void DrawEllipse(const TGPPen& pen, const TGPRectF& rect);
    void FillPath(const TGPBrush& brush, const TGPGraphicsPath& path);
    void DrawPath(const TGPPen& pen, const TGPGraphicsPath& path);
    void DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2);
    // Angles in degrees, clockwise from the positive x axis.
    void DrawArc(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    void DrawImage(const TGPImage& image, float x, float y);

    // Text in a layout rectangle with alignment, trimming, wrapping and
    // direction from the format; clipped to the rectangle unless NoClip.
    void DrawString(const QString& text, const TGPFont& font, const TGPRectF& layout, const TGPStringFormat& format,
                    const TGPBrush& brush);
    // The rectangle the text would occupy in the layout rectangle,
    // including the near and far padding of one sixth of the em size.
    TGPRectF MeasureString(const QString& text, const TGPFont& font, const TGPRectF& layout,
                           const TGPStringFormat& format) const;

    void SetClip(const TGPRectF& rect, CombineMode mode = CombineMode::Replace);
    void SetClip(const TGPGraphicsPath& path, CombineMode mode = CombineMode::Replace);
    void SetClip(const TGPRegion& region, CombineMode mode = CombineMode::Replace);
    void ResetClip();
    TGPRegion GetClip() const { return m_clip; }
    bool IsClipEmpty() const;

    QPainter& painter() { return m_painter; }

private:
    void combineClip(const QPainterPath& area, CombineMode mode);
    void applyClip();
    QPainterPath everything() const;

    QPainter m_painter;
    QSize m_size;
    qreal m_offset = 0;
    SmoothingMode m_smoothing = SmoothingMode::Default;
    TextRenderingHint m_textHint = TextRenderingHint::SystemDefault;
    TGPRegion m_clip;
};

// The text actually laid out for a format: trimming applied for one line.
QString TrimTextForWidth(const QString& text, const QFont& font, qreal width, StringTrimming trimming);

// Same as TGPGraphics::MeasureString without a surface (96 dpi).
TGPRectF MeasureStringAt96Dpi(const QString& text, const TGPFont& font, const TGPRectF& layout,
                              const TGPStringFormat& format);

// A frame buffer drawn to in full and published in one copy: resizing keeps
// the pixels of the previous frame that still fit.
class TGPFrame {
public:
    void Resize(int width, int height);
    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace platform
