/*
 * Paints check boxes and radio-button groups on a screen canvas in the control style of a
 * TCheckPaintLook, and hit-tests a radio group's items. EffectiveStyle first turns an unusable
 * theme style into the classic one; each style then draws its own way: program bitmaps named by
 * CheckBitmapName and RadioBitmapName, the look's own glyphs, hand-drawn Kestrin lines, a
 * visual-style theme part, or a frame control for classic and flat. Right-to-left looks mirror
 * every x by the client width. PaintCheckBox restores pen and brush when done; PaintRadioGroup
 * restores pen and font colour.
 */
#include "grid/core/paint/CheckPaint.h"

#include "grid/core/GridResources.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/graphics/FrameControl.h"
#include "platform/graphics/Resources.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// The key colour of the pictures (their corners).
constexpr TColor kKeyColor = 0xFF00FF;

// The program's bitmap of that name, loaded once.
const platform::TBitmap &ResourceBitmap(const QString &name)
{
    // Bitmaps are cached by name for the life of the program, with grid resources registered
    // before each first load. The hash holds shared pointers so a returned reference stays valid
    // when later inserts move the hash's entries.
    static QHash<QString, std::shared_ptr<platform::TBitmap>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        RegisterGridResources();
        auto bitmap = std::make_shared<platform::TBitmap>();
        platform::LoadBitmapResource(*bitmap, name);
        bitmap->Transparent = true;
        bitmap->SetTransparentColor(kKeyColor);
        it = cache.insert(name, bitmap);
    }
    return *it.value();
}

// X of a picture W wide at X, mirrored by the client width.
int Mirrored(const TCheckPaintLook &look, int x, int w) { return look.RightToLeft ? look.ClientWidth - x - w : x; }

void DrawGlyph(TCanvas &canvas, const TCheckPaintLook &look, const platform::TBitmap &glyph, int x, int y)
{
    if (glyph.Empty())
        return;
    // The x is mirrored with the glyph's own width: in a client 200 wide, a 16-wide glyph at 10 is
    // drawn at 174.
    canvas.Draw(Mirrored(look, x, glyph.Width()), y, glyph);
}

void DrawTransparentGlyph(TCanvas &canvas, const TCheckPaintLook &look, const platform::TBitmap *glyph, int x, int y)
{
    if (!glyph || glyph->Empty())
        return;
    // A glyph of the application: its bottom-left pixel is the key colour.
    platform::TBitmap copy;
    // The glyph is copied so setting Transparent does not change the look's own bitmap.
    copy.Assign(*glyph);
    copy.Transparent = true;
    DrawGlyph(canvas, look, copy, x, y);
}

void ThemePart(TCanvas &canvas, const TCheckPaintLook &look, int part, int state, const TRect &rect)
{
    // Nothing is drawn when the visual-style library is not loaded or the button theme cannot be
    // opened; the handle is opened and closed on every call.
    TThemeBinding &theme = ExtXPVS();
    if (!theme.Loaded() || !theme.OpenThemeData)
        return;
    const platform::HTHEME handle = theme.OpenThemeData(look.Window, QStringLiteral("button"));
    if (!handle)
        return;
    theme.DrawThemeBackground(handle, canvas, part, state, rect, nullptr);
    theme.CloseThemeData(handle);
}

TRect MirrorRect(const TCheckPaintLook &look, const TRect &r)
{
    if (!look.RightToLeft)
        return r;
    // Both edges are mirrored: with ClientWidth 200, Left 10 and Right 23 become 177 and 190.
    return TRect(look.ClientWidth - r.Right, r.Top, look.ClientWidth - r.Left, r.Bottom);
}

} // namespace

QString CheckBitmapName(TControlStyle style, bool checked, bool enabled)
{
    // Names count from a base of 1 for csQLX and 5 for every other style, plus 1 when unchecked
    // and 2 when disabled, in two digits: csWinXP unchecked and disabled gives ESGCHK08, csQLX
    // checked and enabled ESGCHK01.
    const int base = style == csQLX ? 1 : 5;
    const int n = base + (checked ? 0 : 1) + (enabled ? 0 : 2);
    return QStringLiteral("ESGCHK%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString RadioBitmapName(TControlStyle style, bool on, bool enabled)
{
    // The same numbering as CheckBitmapName, under the ESGRAD prefix.
    const int base = style == csQLX ? 1 : 5;
    const int n = base + (on ? 0 : 1) + (enabled ? 0 : 2);
    return QStringLiteral("ESGRAD%1").arg(n, 2, 10, QLatin1Char('0'));
}

TControlStyle EffectiveStyle(const TCheckPaintLook &look)
{
    // Only csTheme is replaced, and only when the look marks the theme unusable; every other style
    // passes through.
    return look.Style == csTheme && !look.ThemeUsable ? csClassic : look.Style;
}

void PaintCheckBox(TCanvas &canvas, const TCheckPaintLook &look, const TRect &rect, bool checked,
                   TCheckBoxState state, bool triState, bool grayed, bool enabled)
{
    // AlwaysEnabledCheck makes a disabled box paint as enabled in every style.
    if (look.AlwaysEnabledCheck)
        enabled = true;
    // In tri-state mode the state decides: checked only for cbChecked, and grayed for cbGrayed or
    // when grayed was already passed in.
    if (triState) {
        checked = state == cbChecked;
        grayed = grayed || state == cbGrayed;
    }
    const int size = look.CheckSize;
    const platform::TPen savedPen = canvas.Pen;
    const platform::TBrush savedBrush = canvas.Brush;
    switch (EffectiveStyle(look)) {
    case csWinXP:
    case csQLX:
        DrawGlyph(canvas, look, ResourceBitmap(CheckBitmapName(look.Style, checked, enabled)), rect.Left, rect.Top);
        break;
    case csGlyph:
        DrawTransparentGlyph(canvas, look, checked ? look.CheckedGlyph : look.UnCheckedGlyph, rect.Left, rect.Top);
        break;
    case csKestrin: {
        // The Kestrin box is a raised bevel: a filled face, highlight on the left and top, shadow
        // on the right and bottom. A check adds two doubled strokes, a short one from half the box
        // height down and a long one up to the right, grey when disabled.
        const TRect r = MirrorRect(look, rect);
        canvas.Brush = platform::TBrush{enabled ? platform::clBtnFace : platform::clBtnShadow, platform::bsSolid};
        canvas.Pen = platform::TPen{platform::clBtnFace, 1, platform::psSolid};
        canvas.Rectangle(r);
        canvas.Pen.Color = platform::clBtnHighlight;
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Top);
        canvas.Pen.Color = platform::clBtnShadow;
        canvas.MoveTo(r.Right - 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Bottom - 1);
        if (checked) {
            canvas.Pen = platform::TPen{enabled ? look.Color : TColor(0x808080), 1, platform::psSolid};
            canvas.MoveTo(r.Left + 2, r.Top + size / 2);
            canvas.LineTo(r.Left + 2, r.Bottom - 2);
            canvas.MoveTo(r.Left + 3, r.Top - 1 + size / 2);
            canvas.LineTo(r.Left + 3, r.Bottom - 3);
            canvas.MoveTo(r.Left + 2, r.Bottom - 2);
            canvas.LineTo(r.Right - 2, r.Top + 2);
            canvas.MoveTo(r.Left + 3, r.Bottom - 2);
            canvas.LineTo(r.Right - 1, r.Top + 2);
        }
        break;
    }
    case csTheme: {
        // Grayed outranks checked, and a disabled box uses the state 3 above the enabled one:
        // grayed gives 9 or 12, checked 5 or 8, clear 1 or 4. The themed box is CheckSize square
        // at rect's top-left.
        const int themeState = grayed ? (enabled ? 9 : 12) : checked ? (enabled ? 5 : 8) : (enabled ? 1 : 4);
        ThemePart(canvas, look, 3, themeState, MirrorRect(look, TRect(rect.Left, rect.Top, rect.Left + size, rect.Top + size)));
        break;
    }
    case csClassic:
    case csFlat: {
        // The box is centred in rect, or pinned to its top-left when rect is smaller than
        // CheckSize: a rect 20 wide with size 13 puts the box 3 pixels in.
        const int left = rect.Left + std::max(0, rect.Width() - size) / 2;
        const int top = rect.Top + std::max(0, rect.Height() - size) / 2;
        TRect box = MirrorRect(look, TRect(left, top, left + size, top + size));
        unsigned flags = platform::DFCS_BUTTONCHECK;
        if (checked)
            flags |= platform::DFCS_CHECKED;
        // Grayed sets both the three-state and the checked flags, whatever checked was.
        if (grayed)
            flags |= platform::DFCS_BUTTON3STATE | platform::DFCS_CHECKED;
        if (look.Style == csFlat)
            flags |= platform::DFCS_FLAT;
        if (!enabled)
            flags |= platform::DFCS_INACTIVE;
        platform::DrawFrameControl(canvas, box, platform::DFC_BUTTON, flags);
        break;
    }
    }
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
}

void PaintRadioGroup(TCanvas &canvas, const TCheckPaintLook &look, const TRadioGroupPaint &group)
{
    const bool disabled = group.Disabled && !look.AlwaysEnabledRadio;
    // The brush style is set to clear before the empty-group return and is not put back
    // afterwards.
    canvas.Brush.Style = platform::bsClear;
    if (group.Count <= 0)
        return;
    const TControlStyle style = EffectiveStyle(look);
    // Upwards steps each next row up by one line instead of down.
    const int d = group.Upwards ? -1 : 1;
    const double s = group.Scale;
    // One caption line's height, measured in the canvas's current font.
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    const TRect &r = group.Rect;
    const bool bitmapLook = style == csWinXP || style == csQLX || style == csGlyph;
    const platform::TPen savedPen = canvas.Pen;
    const platform::TColor savedFont = canvas.Font.Color();
    if (group.Selected && group.ShowSelection && group.SelectionTextColor != platform::clNone)
        canvas.Font.SetColor(group.SelectionTextColor);
    // Sum of the widths of the captions already passed; horizontal layouts shift each next item
    // right by it.
    int captionsSoFar = 0;
    for (int i = 1; i <= group.Count; ++i) {
        // Items past the end of the list, up to Count, get an empty caption.
        const bool listed = group.Items && group.Items->Count() >= i;
        const QString caption = listed ? group.Items->Strings(i - 1) : QString();
        // ItemIndex is 0-based and i 1-based, so ItemIndex 2 turns on the third item. With
        // ItemIndex -1 an item is on when its listed caption equals the cell's text, so several
        // equal captions can all be on.
        const bool on = i == group.ItemIndex + 1 || (group.ItemIndex == -1 && listed && caption == group.CellText);
        int boxLeft = 0;
        int boxTop = 0;
        int captionX = 0;
        int captionY = 0;
        if (style == csClassic || style == csFlat) {
            // The box side is the radio size scaled by Scale, flat adding 2: RadioSize 13 at Scale
            // 2 gives 26, or 30 flat.
            const int box = int(std::lround(s * (style == csFlat ? look.RadioSize + 2 : look.RadioSize)));
            if (group.Horizontal) {
                // Horizontal items step by the unscaled RadioSize plus the captions before them,
                // and are centred vertically in the group rectangle.
                boxLeft = r.Left + 2 + (i - 1) * look.RadioSize + captionsSoFar;
                boxTop = r.Top + (r.Height() - box) / 2;
                captionX = boxLeft + int(std::lround(s * look.RadioSize));
                captionY = boxTop - 2;
            } else {
                // Vertical items step by one text line; an item without caption is centred across,
                // one with a caption sits 2 pixels in.
                boxTop = r.Top + h * (i - 1) * d + 2;
                boxLeft = caption.isEmpty() ? r.Left + (r.Width() - box) / 2 : r.Left + 2;
                captionX = boxLeft + int(std::lround(s * (look.RadioSize + 4)));
                captionY = boxTop - 2;
            }
            TRect rect = MirrorRect(look, TRect(boxLeft, boxTop, boxLeft + box, boxTop + box));
            unsigned flags = platform::DFCS_BUTTONRADIO;
            if (style == csFlat)
                flags |= platform::DFCS_FLAT;
            if (disabled)
                flags |= platform::DFCS_INACTIVE;
            if (on)
                flags |= platform::DFCS_CHECKED;
            platform::DrawFrameControl(canvas, rect, platform::DFC_BUTTON, flags);
        } else {
            // A line is never shorter than the 16-pixel radio picture.
            const int lh = std::max(16, h);
            if (group.Horizontal) {
                // i * 16 - 14 puts the first box 2 pixels in and each next one 16 further plus the
                // captions so far: after a first caption 40 wide, the second box starts at Left +
                // 58.
                boxLeft = r.Left + i * 16 - 14 + captionsSoFar;
                boxTop = r.Top + (r.Height() - 16) / 2;
                captionX = boxLeft + 16;
                captionY = bitmapLook ? boxTop + 1 : boxTop - 2;
            } else {
                boxTop = r.Top + lh * (i - 1) * d + 2;
                if (caption.isEmpty()) {
                    boxLeft = r.Left + (r.Width() - 16) / 2;
                } else {
                    boxLeft = r.Left + 2;
                }
                // Bitmap and glyph looks put captions at 18 and 1 pixel below the box top; Kestrin
                // and theme put them at 20 and 2 pixels above it, on the row's own top.
                captionX = bitmapLook ? r.Left + 18 : r.Left + 20;
                captionY = bitmapLook ? boxTop + 1 : r.Top + lh * (i - 1) * d;
            }
            switch (style) {
            case csKestrin: {
                // The Kestrin radio is a diamond with corners 2 pixels inside a 16-pixel square,
                // its x already mirrored; light and dark edges swap when on, and a small inner
                // diamond in look.Color marks the chosen item.
                const int x = Mirrored(look, boxLeft, 16);
                const TPoint left(x + 2, boxTop + 8), top(x + 8, boxTop + 2), right(x + 14, boxTop + 8),
                    bottom(x + 8, boxTop + 14);
                canvas.Brush = platform::TBrush{platform::clBtnFace, platform::bsSolid};
                canvas.Pen = platform::TPen{platform::clBtnFace, 1, platform::psSolid};
                canvas.Polygon({left, top, right, bottom});
                const TColor light = on ? TColor(0x808080) : platform::clWhite;
                const TColor dark = on ? platform::clWhite : TColor(0x808080);
                canvas.Pen.Color = light;
                canvas.MoveTo(bottom.X, bottom.Y);
                canvas.LineTo(left.X, left.Y);
                canvas.LineTo(top.X, top.Y);
                canvas.Pen.Color = dark;
                canvas.LineTo(right.X, right.Y);
                canvas.LineTo(bottom.X, bottom.Y);
                if (on) {
                    canvas.Brush.Color = look.Color;
                    canvas.Pen.Color = look.Color;
                    canvas.Polygon({TPoint(x + 6, boxTop + 8), TPoint(x + 8, boxTop + 6), TPoint(x + 10, boxTop + 8),
                                    TPoint(x + 8, boxTop + 10)});
                }
                canvas.Brush.Style = platform::bsClear;
                break;
            }
            case csTheme:
                ThemePart(canvas, look, 2, on ? (disabled ? 8 : 5) : (disabled ? 4 : 1),
                          MirrorRect(look, TRect(boxLeft, boxTop, boxLeft + 16, boxTop + 16)));
                break;
            case csWinXP:
            case csQLX:
                DrawGlyph(canvas, look, ResourceBitmap(RadioBitmapName(style, on, !disabled)), boxLeft, boxTop);
                break;
            case csGlyph:
                DrawTransparentGlyph(canvas, look, on ? look.RadioOnGlyph : look.RadioOffGlyph, boxLeft, boxTop);
                break;
            default: break;
            }
        }
        if (!caption.isEmpty()) {
            canvas.Brush.Style = platform::bsClear;
            // In right-to-left the caption's right end is mirrored, so its x also subtracts its
            // own width.
            canvas.TextOut(look.RightToLeft ? look.ClientWidth - captionX - canvas.TextWidth(caption) : captionX,
                           captionY, caption);
        }
        captionsSoFar += canvas.TextWidth(caption);
    }
    canvas.Pen = savedPen;
    canvas.Font.SetColor(savedFont);
}

// Answers the 0-based item at dx when horizontal or at dy otherwise, or -1. Items span their text
// width plus spacing across, or max(spacing, lineHeight) down, with strict bounds: with spacing 16
// and lineHeight 13, dy 20 falls in item 1 (16..32), while dy 16 sits on a boundary and hits none.
int RadioGroupItemAt(bool horizontal, int spacing, int lineHeight, const std::vector<int> &textWidths, int dx, int dy)
{
    const int height = std::max(spacing, lineHeight);
    int from = 0;
    for (int i = 0; i < static_cast<int>(textWidths.size()); ++i) {
        const int to = horizontal ? from + textWidths[static_cast<std::size_t>(i)] + spacing : from + height;
        const int at = horizontal ? dx : dy;
        if (at > from && at < to)
            return i;
        from = to;
    }
    return -1;
}

} // namespace grid
