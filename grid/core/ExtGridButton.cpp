/*
 * Draws and drives a button that can carry a glyph, a caption and a drop-down zone. Free helpers
 * place the glyph and caption, derive grey and shade glyphs, map a look index to a colour set and
 * paint gradients; PaintExtGridButton combines them from a TExtGridButtonFace snapshot. The
 * control keeps its settings in m_face and its own state (down, hot, button state, dragging,
 * group). Paint copies m_face, fills in the per-paint fields, picks a glyph variant and hands the
 * face over. Mouse handlers move the state between bsUp, bsDown and bsExclusive, and buttons with
 * the same non-zero group index under one parent release each other through NotifyGroup.
 */
#include "grid/core/ExtGridButton.h"

#include "platform/controls/Menus.h"
#include "platform/core/Property.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Graphics.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace grid {

using platform::TBitmap;
using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// Shifts 0, 8 and 16 pick the low, middle and third byte, the same layout Rgb builds.
int Channel(TColor rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Each channel is masked to 0..255, so it cannot spill into its neighbour; Rgb(1, 2, 3) gives
// 0x030201.
TColor Rgb(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

void FillSolid(TCanvas &canvas, const TRect &r, TColor fill, TColor frame)
{
    canvas.Brush.Color = fill;
    canvas.Brush.Style = platform::bsSolid;
    // A frame of clNone outlines in the fill colour, so no border shows.
    canvas.Pen.Color = frame == platform::clNone ? fill : frame;
    canvas.Pen.Style = platform::psSolid;
    canvas.Rectangle(r);
}

// Pixels whose RGB equals the bottom-left pixel's RGB get alpha 0 before drawing; the key's own
// alpha is masked off so it plays no part. An empty bitmap draws nothing.
void DrawTransparent(TCanvas &canvas, int x, int y, const TBitmap &bitmap)
{
    if (bitmap.Empty())
        return;
    // The bottom-left pixel's colour shows what is beneath.
    QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int py = 0; py < image.height(); ++py) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < image.width(); ++px)
            if ((line[px] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[px] = 0;
    }
    canvas.DrawImage(x, y, image);
}

} // namespace

// Returns glyph and caption offsets from the area's top-left; a margin or spacing of -1 is
// computed from the free space. Example, horizontal: w=100, gw=16, tw=40, margin=-1, spacing=4
// gives margin (100-60+1)/2=20, glyph at 20 and text at 20+16+4=40, leaving 20 on the right.
TGlyphCaptionLayout LayoutGlyphAndCaption(int w, int h, int gw, int gh, int tw, int th, TButtonLayout layout,
                                          int margin, int spacing, bool rightToLeft)
{
    // Right-to-left swaps only the left and right placements; top and bottom stay.
    if (rightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    TGlyphCaptionLayout result;
    const bool vertical = layout == blGlyphTop || layout == blGlyphBottom;
    // The cross axis is centred, and +1 puts an odd leftover pixel on the near side: w=23, gw=16
    // gives X=4.
    if (vertical) {
        result.Glyph.X = (w - gw + 1) / 2;
        result.Text.X = (w - tw + 1) / 2;
    } else {
        result.Glyph.Y = (h - gh + 1) / 2;
        result.Text.Y = (h - th + 1) / 2;
    }
    // With no caption or no glyph there is nothing to separate, so spacing becomes 0, which also
    // overrides -1.
    if (tw == 0 || gw == 0)
        spacing = 0;
    // c, g and t are the main-axis sizes of area, glyph and text, so the steps below serve both
    // orientations.
    const int c = vertical ? h : w;
    const int g = vertical ? gh : gw;
    const int t = vertical ? th : tw;
    if (margin == -1 && spacing == -1) {
        // The free space splits into three equal parts: c=100, g=16, t=40 gives margin and spacing
        // (100-56)/3=14.
        margin = spacing = (c - (g + t)) / 3;
    } else if (margin == -1) {
        margin = (c - (g + spacing + t) + 1) / 2;
    } else if (spacing == -1) {
        // Spacing takes half of what is left after margin, glyph and text.
        spacing = (c - (margin + g) - t) / 2;
    }
    int glyphAt = 0;
    int textAt = 0;
    switch (layout) {
    case blGlyphLeft:
    case blGlyphTop:
        glyphAt = margin;
        textAt = glyphAt + g + spacing;
        break;
    case blGlyphRight:
    case blGlyphBottom:
        // Right and bottom layouts measure the margin from the far edge and put the text before
        // the glyph.
        glyphAt = c - margin - g;
        textAt = glyphAt - spacing - t;
        break;
    }
    if (vertical) {
        result.Glyph.Y = glyphAt;
        result.Text.Y = textAt;
    } else {
        result.Glyph.X = glyphAt;
        result.Text.X = textAt;
    }
    return result;
}

// Averages each pixel's channels, halves and adds 96, so every result lies in 96..223: white
// becomes 223, black 96. Key colours are greyed too, with no separate handling.
void MakeDisabledGlyph(const TBitmap &glyph, TBitmap &disabled)
{
    QImage image = glyph.Image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = static_cast<int>(
                platform::Round((qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3.0));
            const int grey = g / 2 + 96;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    disabled.SetImage(image);
}

// Every pixel differing from the bottom-left key becomes 0x808080 while key pixels stay, so
// DrawTransparent later drops the background and leaves a flat silhouette. An empty glyph gives an
// empty shade, which painting skips.
void MakeGlyphShade(const TBitmap &glyph, TBitmap &shade)
{
    if (glyph.Empty()) {
        shade.SetSize(0, 0);
        return;
    }
    QImage image = glyph.Image().convertToFormat(QImage::Format_RGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != key)
                line[x] = qRgb(0x80, 0x80, 0x80);
    }
    shade.SetImage(image);
}

// Copies row look of the table into c; a look outside 0..6 returns false and leaves c and rounded
// untouched. BorderColor is reset to clNone for every look, and only look 0 is rounded.
bool ExtGridButtonLook(int look, TExtGridButtonColors &c, bool &rounded)
{
    using platform::clBtnFace;
    using platform::clNone;
    struct Row {
        TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, borderDown, borderHot;
    };
    static const Row rows[7] = {
        {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE},
        {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
        {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 5615103, 0x000000, 0x000000},
        {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 5615103, 0x000000, 0x000000},
        {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 5615103, 0x000000, 0x000000},
        {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
        {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080},
    };
    if (look < 0 || look > 6)
        return false;
    const Row &r = rows[look];
    c.Color = r.color;
    c.ColorTo = r.colorTo;
    c.ColorHot = r.hot;
    c.ColorHotTo = r.hotTo;
    c.ColorDown = r.down;
    c.ColorDownTo = r.downTo;
    c.ColorChecked = r.checked;
    c.ColorCheckedTo = r.checkedTo;
    c.BorderDownColor = r.borderDown;
    c.BorderHotColor = r.borderHot;
    c.BorderColor = clNone;
    rounded = look == 0;
    return true;
}

// Paints 16 horizontal bands, band i taking i/16 of the way from 'from' to 'to' per channel, so
// the last band reaches 15/16, not 'to'. Both colours go through ColorToRGB first so channel
// arithmetic works on RGB values. With height 32, band 0 covers rows 0..2 and band 1 rows 2..4.
void DrawButtonGradient(TCanvas &canvas, TColor from, TColor to, TColor border, const TRect &rect)
{
    const TColor a = platform::ColorToRGB(from);
    const TColor b = platform::ColorToRGB(to);
    const int height = rect.Bottom - rect.Top;
    canvas.Pen.Style = platform::psSolid;
    canvas.Brush.Style = platform::bsSolid;
    for (int i = 0; i < 16; ++i) {
        auto mix = [&](int shift) {
            return Channel(a, shift) +
                   static_cast<int>(platform::Round((Channel(b, shift) - Channel(a, shift)) * i / 16.0));
        };
        const TColor color = Rgb(mix(0), mix(8), mix(16));
        const int top = rect.Top + height * i / 16;
        // Each band is one pixel taller than its share so integer division leaves no unpainted
        // row; std::min keeps the last band inside the rectangle.
        const int bottom = std::min(rect.Bottom, rect.Top + height * (i + 1) / 16 + 1); // one pixel taller
        canvas.Brush.Color = color;
        canvas.Pen.Color = color;
        canvas.FillRect(TRect(rect.Left, top, rect.Right, bottom));
    }
    if (border != platform::clNone) {
        // A clear brush lets the outline leave the gradient intact; the solid brush is restored
        // afterwards.
        canvas.Brush.Style = platform::bsClear;
        canvas.Pen.Color = border;
        canvas.Rectangle(rect);
        canvas.Brush.Style = platform::bsSolid;
    }
}

// Paints in order: background (flat colours or the native panel), the latched fill, the drop-down
// arrow, glyph with optional shade, then caption. r shrinks after the background (by 1 or 2 on
// flat, 2 on native) to give the content area.
void PaintExtGridButton(TCanvas &canvas, const TExtGridButtonFace &f, QWidget *styleWidget)
{
    using platform::clNone;
    const TExtGridButtonColors &c = f.Colors;
    // Covers both a mouse press (bsDown) and a latched grouped button (bsExclusive).
    const bool pressed = f.State == bsDown || f.State == bsExclusive;
    const bool checkedDown = f.CheckStyle && f.Down;
    TRect r = f.Client;
    canvas.Font = f.Font;
    if (f.Flat) {
        // The inset keeps a rounded frame, drawn one pixel outside r, within the client area.
        if (c.BorderDownColor == clNone || f.Rounded)
            r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        const bool hot = f.Hot && f.State != bsDisabled;
        if (!hot) {
            if (checkedDown) {
                if (c.ColorCheckedTo == clNone)
                    FillSolid(canvas, r, c.ColorChecked, c.BorderDownColor);
                else
                    DrawButtonGradient(canvas, c.ColorChecked, c.ColorCheckedTo, c.BorderDownColor, r);
            } else if (c.ColorTo == clNone) {
                canvas.Brush.Color = c.Color;
                canvas.Brush.Style = platform::bsSolid;
                canvas.FillRect(r);
            } else {
                const TColor frame = f.Rounded ? clNone : (pressed ? c.BorderDownColor : c.BorderColor);
                DrawButtonGradient(canvas, c.Color, c.ColorTo, frame, r);
            }
            if (c.BorderColor != clNone) {
                canvas.Brush.Style = platform::bsClear;
                canvas.Pen.Color = c.BorderColor;
                if (f.Rounded)
                    canvas.RoundRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1, 8, 8);
                else
                    canvas.Rectangle(r);
                canvas.Brush.Style = platform::bsSolid;
            }
        } else {
            // Hot colours by default, down colours during a mouse press, checked colours for a
            // down check-style button.
            TColor from = c.ColorHot, to = c.ColorHotTo, frame = c.BorderHotColor;
            if (f.State == bsDown) {
                from = c.ColorDown;
                to = c.ColorDownTo;
                frame = c.BorderDownColor;
            } else if (checkedDown) {
                from = c.ColorChecked;
                to = c.ColorCheckedTo;
                frame = c.BorderDownColor;
            }
            const TColor rectFrame = f.Rounded ? clNone : frame;
            if (to == clNone)
                FillSolid(canvas, r, from, f.Rounded ? from : rectFrame);
            else
                DrawButtonGradient(canvas, from, to, rectFrame, r);
            if (f.Rounded) {
                canvas.Brush.Style = platform::bsClear;
                canvas.Pen.Color = f.State == bsDown ? c.BorderDownColor : c.BorderHotColor;
                canvas.RoundRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1, 8, 8);
                canvas.Brush.Style = platform::bsSolid;
            }
            // The divider sits 12 pixels from the right, the same zone MouseDown treats as the
            // drop-down area.
            if (f.DropDownButton) {
                canvas.Pen.Color = frame == clNone ? from : frame;
                canvas.MoveTo(r.Right - 12, r.Top);
                canvas.LineTo(r.Right - 12, r.Bottom);
            }
        }
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    } else if (QPainter *painter = canvas.Handle()) {
        QStyleOptionButton option;
        option.rect = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        option.state = QStyle::State_Enabled;
        if (f.State == bsDisabled)
            option.state = QStyle::State_None;
        if (pressed)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (f.Hot)
            option.state |= QStyle::State_MouseOver;
        QStyle *style = styleWidget ? styleWidget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, painter, styleWidget);
        r = TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
    }

    TPoint offset(0, 0);
    if (pressed) {
        // A latched button gets the checked fill over r grown by one pixel, unless it is flat and
        // hot, where the hover colours stay.
        if (f.State == bsExclusive && (!f.Flat || !f.Hot)) {
            const TRect grown(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
            if (c.ColorCheckedTo == clNone)
                FillSolid(canvas, grown, c.ColorChecked, c.ColorChecked);
            else
                DrawButtonGradient(canvas, c.ColorChecked, c.ColorCheckedTo, clNone, grown);
        }
        // Non-flat pressed content moves one pixel down-right; flat hot shaded content moves one
        // pixel up-left, above its shade.
        if (!f.Flat)
            offset = TPoint(1, 1);
    } else if (f.Flat && f.Hot && f.State != bsDisabled && f.Shaded) {
        offset = TPoint(-1, -1);
    }

    TRect content = r;
    if (f.DropDownButton) {
        const int m = r.Top + (r.Bottom - r.Top) / 2;
        canvas.Brush.Color = f.Font.Color();
        canvas.Pen.Color = f.Font.Color();
        // A small filled triangle in the font colour, vertically centred; content then loses 12
        // pixels so the layout avoids the arrow.
        canvas.Polygon({TPoint(r.Right - 8, m - 1), TPoint(r.Right - 4, m - 1), TPoint(r.Right - 6, m + 1)});
        content.Right -= 12;
    }

    const TBitmap *glyph = f.Glyph && !f.Glyph->Empty() ? f.Glyph : nullptr;
    const QString caption = f.ShowCaption ? f.Caption : QString();
    int tw = 0, th = 0;
    if (!caption.isEmpty()) {
        // DT_CALCRECT fills in the caption's size within the content width, giving tw and th.
        TRect measure(0, 0, content.Right - content.Left, 0);
        canvas.DrawText(caption, measure, platform::DT_CALCRECT | platform::DT_SINGLELINE);
        tw = measure.Right - measure.Left;
        th = measure.Bottom - measure.Top;
    }
    const int gw = glyph ? glyph->Width() : 0;
    const int gh = glyph ? glyph->Height() : 0;
    const TGlyphCaptionLayout layout =
        LayoutGlyphAndCaption(content.Right - content.Left, content.Bottom - content.Top, gw, gh, tw, th, f.Layout,
                              f.Margin, f.Spacing, f.RightToLeft);
    const TPoint glyphAt(content.Left + layout.Glyph.X + offset.X, content.Top + layout.Glyph.Y + offset.Y);
    if (glyph) {
        // The shade goes first so the glyph covers it, offset by 2 when a caption is shown and 0
        // otherwise.
        if (f.Hot && f.Shaded && f.State != bsDisabled && f.State != bsDown && f.Shade && !f.Shade->Empty()) {
            const int shift = caption.isEmpty() ? 0 : 2;
            DrawTransparent(canvas, glyphAt.X + shift, glyphAt.Y + shift, *f.Shade);
        }
        DrawTransparent(canvas, glyphAt.X, glyphAt.Y, *glyph);
    }
    if (!caption.isEmpty()) {
        const int shift = f.Flat && f.Hot && f.Shaded && f.State != bsDisabled ? 1 : 0;
        TRect text(content.Left + layout.Text.X + offset.X + shift, content.Top + layout.Text.Y + offset.Y + shift, 0,
                   0);
        text.Right = text.Left + tw;
        text.Bottom = text.Top + th;
        const unsigned flags = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE |
                               (f.RightToLeft ? platform::DT_RTLREADING : 0u);
        canvas.Brush.Style = platform::bsClear;
        // A disabled caption is drawn once in the highlight colour one pixel down-right, then in
        // the shadow colour in place.
        if (f.State == bsDisabled) {
            TRect light(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
            canvas.Font.SetColor(platform::clBtnHighlight);
            canvas.DrawText(caption, light, flags);
            canvas.Font.SetColor(platform::clBtnShadow);
        }
        canvas.DrawText(caption, text, flags);
        canvas.Brush.Style = platform::bsSolid;
    }
}

// ---- the control

TExtGridButton::TExtGridButton(QWidget *parent) : TCustomControl(parent)
{
    // Mouse tracking lets MouseMove arrive without a held button, which the hover check needs.
    setGeometry(0, 0, 22, 23);
    setMouseTracking(true);
    m_clickFromMouse = false; // clicks come from MouseUp's own rules
    m_face.Font = Font();
}

TExtGridButton::~TExtGridButton() = default;

void TExtGridButton::SetCaption(const QString &value)
{
    if (platform::SetIfChanged(m_caption, value))
        Changed();
}

void TExtGridButton::SetAllowAllUp(bool value)
{
    if (m_allowAllUp == value)
        return;
    m_allowAllUp = value;
    NotifyGroup();
}

void TExtGridButton::SetGroupIndex(int value)
{
    if (m_groupIndex == value)
        return;
    m_groupIndex = value;
    NotifyGroup();
}

void TExtGridButton::SetDown(bool value)
{
    // A plain button outside a group can never be down. Check style takes any value; otherwise
    // nothing happens when unchanged, or when down with AllowAllUp off, so a grouped button is
    // released only by another going down.
    if (m_groupIndex == 0 && m_style == tasButton)
        value = false;
    if (m_style == tasCheck) {
        m_down = value;
        Changed();
        return;
    }
    if (value == m_down || (m_down && !m_allowAllUp))
        return;
    m_down = value;
    if (value) {
        if (m_state == bsUp)
            Changed();
        m_state = bsExclusive;
    } else {
        m_state = bsUp;
        Changed();
    }
    // Only going down notifies the group, so the other down sibling releases.
    if (value)
        NotifyGroup();
}

void TExtGridButton::NotifyGroup()
{
    // Only a down grouped button with a parent notifies; each direct child of that parent that is
    // a TExtGridButton, other than this one, is told.
    if (m_groupIndex == 0 || !m_down || !parentWidget())
        return;
    for (QObject *child : parentWidget()->children())
        if (auto *other = dynamic_cast<TExtGridButton *>(child); other && other != this)
            other->GroupButtonPressed(this);
}

void TExtGridButton::GroupButtonPressed(TExtGridButton *other)
{
    // With both down in the same group this one releases and adopts the sender's AllowAllUp; it
    // bypasses SetDown, whose AllowAllUp rule would block the release.
    if (other->m_groupIndex != m_groupIndex || !other->m_down || !m_down)
        return;
    m_down = false;
    m_state = bsUp;
    m_allowAllUp = other->m_allowAllUp;
    Changed();
}

void TExtGridButton::SetStyle(TExtGridButtonStyle value)
{
    m_style = value;
    Changed();
}

void TExtGridButton::SetFlat(bool value)
{
    if (platform::SetIfChanged(m_face.Flat, value))
        Changed();
}

void TExtGridButton::SetRounded(bool value)
{
    m_face.Rounded = value;
    Changed();
}

void TExtGridButton::SetShaded(bool value)
{
    m_face.Shaded = value;
    // Turning shading on rebuilds the shade from the current glyph.
    if (value)
        MakeGlyphShade(m_glyph, m_glyphShade);
}

void TExtGridButton::SetShowCaption(bool value)
{
    if (platform::SetIfChanged(m_face.ShowCaption, value))
        Changed();
}

void TExtGridButton::SetDropDownButton(bool value)
{
    m_face.DropDownButton = value;
    Changed();
}

void TExtGridButton::SetLayout(TButtonLayout value)
{
    if (platform::SetIfChanged(m_face.Layout, value))
        Changed();
}

void TExtGridButton::SetMargin(int value)
{
    // Values below -1 are ignored; -1 asks the layout to compute the margin.
    if (value < -1)
        return;
    if (platform::SetIfChanged(m_face.Margin, value))
        Changed();
}

void TExtGridButton::SetSpacing(int value)
{
    if (platform::SetIfChanged(m_face.Spacing, value))
        Changed();
}

void TExtGridButton::SetAutoThemeAdapt(bool value)
{
    m_autoThemeAdapt = value;
    if (value)
        SetLook(1); // the desktop offers no XP colour scheme here
}

void TExtGridButton::SetRightToLeft(bool value)
{
    if (platform::SetIfChanged(m_face.RightToLeft, value))
        Changed();
}

void TExtGridButton::SetColor(TColor value)
{
    // Sets both the control's background and the face's fill colour.
    TCustomControl::SetColor(value);
    m_face.Colors.Color = value;
    Changed();
}

void TExtGridButton::SetColorTo(TColor value)
{
    m_face.Colors.ColorTo = value;
    Changed();
}

void TExtGridButton::SetColorChecked(TColor value)
{
    m_face.Colors.ColorChecked = value;
    Changed();
}

void TExtGridButton::SetColorCheckedTo(TColor value)
{
    m_face.Colors.ColorCheckedTo = value;
    Changed();
}

void TExtGridButton::SetBorderColor(TColor value)
{
    m_face.Colors.BorderColor = value;
    Changed();
}

void TExtGridButton::SetLook(int value)
{
    bool rounded = false;
    // An unknown look changes nothing; a valid one forces flat, takes roundness from the table and
    // sets the background to the look's colour.
    if (!ExtGridButtonLook(value, m_face.Colors, rounded))
        return;
    m_look = value;
    m_face.Rounded = rounded;
    m_face.Flat = true;
    TCustomControl::SetColor(m_face.Colors.Color);
    Changed();
}

void TExtGridButton::SetGlyph(const TBitmap &value)
{
    m_glyph.Assign(value);
    // A grey glyph is derived only while none exists, so an explicitly set disabled glyph or an
    // earlier derived one stays.
    if (m_glyphDisabled.Empty() && !m_glyph.Empty())
        MakeDisabledGlyph(m_glyph, m_glyphDisabled);
    if (m_face.Shaded)
        MakeGlyphShade(m_glyph, m_glyphShade);
    Changed();
}

// The hot, down and disabled variants are only stored; Paint chooses among them.
void TExtGridButton::SetGlyphHot(const TBitmap &value) { m_glyphHot.Assign(value); }

void TExtGridButton::SetGlyphDown(const TBitmap &value) { m_glyphDown.Assign(value); }

void TExtGridButton::SetGlyphDisabled(const TBitmap &value) { m_glyphDisabled.Assign(value); }

void TExtGridButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TExtGridButton::SetHot(bool value)
{
    if (m_hot == value)
        return;
    m_hot = value;
    Changed();
}

void TExtGridButton::Paint()
{
    // A disabled control shows bsDisabled and drops any drag; when re-enabled it returns to
    // bsExclusive if down and grouped, else bsUp.
    if (!isEnabled()) {
        m_state = bsDisabled;
        m_dragging = false;
    } else if (m_state == bsDisabled) {
        m_state = m_down && m_groupIndex != 0 ? bsExclusive : bsUp;
    }
    if (m_style == tasCheck && m_down && isEnabled())
        m_state = bsDown;
    TExtGridButtonFace face = m_face;
    face.Client = TRect(0, 0, width(), height());
    face.State = m_state;
    face.Hot = m_hot;
    face.CheckStyle = m_style == tasCheck;
    face.Down = m_down;
    face.Grouped = m_groupIndex != 0;
    face.Caption = m_caption;
    face.Font = Font();
    const bool pressed = m_state == bsDown || m_state == bsExclusive;
    const TBitmap *glyph = &m_glyph;
    // Variant priority: disabled, then pressed, then hot, then the normal glyph, each used only if
    // not empty.
    if (face.State == bsDisabled && !m_glyphDisabled.Empty())
        glyph = &m_glyphDisabled;
    else if (pressed && !m_glyphDown.Empty())
        glyph = &m_glyphDown;
    else if (m_hot && !m_glyphHot.Empty())
        glyph = &m_glyphHot;
    face.Glyph = glyph;
    face.Shade = &m_glyphShade;
    PaintExtGridButton(Canvas(), face, this);
}

void TExtGridButton::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    Q_UNUSED(y)
    if (button != platform::mbLeft || !isEnabled())
        return;
    // A press in the rightmost 12 pixels of a drop-down button fires OnDropDown and pops the menu
    // under the button, starting no drag.
    if (m_face.DropDownButton && x >= width() - 12) {
        m_state = bsUp;
        if (OnDropDown)
            OnDropDown(this);
        if (m_dropDownMenu) {
            const QPoint at = mapToGlobal(QPoint(0, height()));
            m_dropDownMenu->Popup(at.x(), at.y());
        }
        return;
    }
    // A latched button keeps bsExclusive on press; check-style buttons always show bsDown.
    if (!m_down || m_style == tasCheck) {
        m_state = bsDown;
        repaint();
    }
    m_dragging = true;
}

void TExtGridButton::MouseMove(platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    if (m_dragging) {
        const bool inside = x >= 0 && x < width() && y >= 0 && y <= height();
        TButtonState state = inside ? bsDown : bsUp;
        if (m_down)
            state = bsExclusive;
        if (m_down && m_style == tasCheck)
            state = bsDown;
        if (state != m_state) {
            m_state = state;
            Changed();
        }
    } else if (!m_hot && isEnabled()) {
        SetHot(rect().contains(x, y));
    }
}

void TExtGridButton::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    if (button != platform::mbLeft || !m_dragging)
        return;
    m_dragging = false;
    const bool inside = x >= 0 && x < width() && y >= 0 && y <= height();
    // Ungrouped: back to up, and a check-style button toggles when released inside. Grouped:
    // inside toggles through SetDown, outside restores bsExclusive if down. Click fires only for a
    // release inside.
    if (m_groupIndex == 0) {
        m_state = bsUp;
        if (m_style == tasCheck && inside)
            m_down = !m_down;
        Changed();
    } else if (inside) {
        SetDown(!m_down);
        if (m_down)
            Changed();
    } else {
        if (m_down)
            m_state = bsExclusive;
        Changed();
    }
    if (inside)
        Click();
    // Hover is recomputed from the cursor's current position after the release.
    SetHot(isEnabled() && rect().contains(mapFromGlobal(QCursor::pos())));
}

void TExtGridButton::DblClick(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (m_down && OnDblClick)
        OnDblClick(this);
}

void TExtGridButton::MouseEnter()
{
    // No hover while another control holds the mouse capture.
    if (isEnabled() && !TInputControl::CaptureControl())
        SetHot(true);
    TCustomControl::MouseEnter();
}

void TExtGridButton::MouseLeave()
{
    if (isEnabled() && !m_dragging)
        SetHot(false);
    TCustomControl::MouseLeave();
}

bool TExtGridButton::DialogChar(QChar ch, platform::TShiftState shift)
{
    Q_UNUSED(shift)
    if (platform::IsAccel(ch, m_caption) && isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible()) {
        Click();
        return true;
    }
    return false;
}

void TExtGridButton::EnabledChanged()
{
    // Disabling drops the hover state before repainting.
    if (!isEnabled())
        m_hot = false;
    Changed();
}

} // namespace grid
