/*
 * Draws small control parts inside grid cells, choosing the drawing by look. Themed goes through
 * the ExtXPVS() binding. Classic and flat use frame controls, with flags built from the state.
 * Tones paints rectangles and triangles from the state's tone. The geometry helpers place each
 * button against the cell's right edge and are shared by the draw functions. Transparent bitmaps
 * use their top-left pixel as the key colour.
 */
#include "grid/markup/draw/ThemedParts.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "platform/graphics/FrameControl.h"
#include "platform/graphics/Resources.h"

namespace grid {

namespace {

void ThemedBackground(TCanvas &canvas, QWidget *window, const char *className, int part, int state,
                      const TRect &rect)
{
    TThemeBinding &binding = ExtXPVS();
    // Nothing is drawn when the binding is unbound, or when OpenThemeData returns no handle for
    // the class.
    if (!binding.Loaded())
        return;
    const platform::HTHEME theme = binding.OpenThemeData(window, QString::fromLatin1(className));
    if (!theme)
        return;
    // The theme handle is opened and closed around each single draw; none is kept between calls.
    binding.DrawThemeBackground(theme, canvas, part, state, rect, nullptr);
    binding.CloseThemeData(theme);
}

} // namespace

const TColorTone &ToneOfState(const TColorTones &tones, int state)
{
    // psNormal and any unknown state fall through to Background.
    switch (state) {
    case psHot:
        return tones.Hover;
    case psDown:
        return tones.Selected;
    case psDisabled:
        return tones.Disabled;
    default:
        return tones.Background;
    }
}

// Example: a cell (0,0,100,20) gives (81,1,98,19), which is 17 pixels wide.
TRect ComboButtonRect(const TRect &cell) { return TRect(cell.Right - 19, cell.Top + 1, cell.Right - 2, cell.Bottom - 1); }

TSpinGeometry SpinButtonsGeometry(const TRect &cell, int look)
{
    TSpinGeometry g;
    // Example: a cell (0,0,100,20) gives Button (84,-1,99,19) and M = -1 + 20/2 = 9. Up is
    // (84,-1,99,9). Down starts at 9 when themed and at 10 for the other looks.
    g.Button = TRect(cell.Right - 16, cell.Top - 1, cell.Right - 1, cell.Bottom - 1);
    g.M = g.Button.Top + (g.Button.Bottom - g.Button.Top) / 2;
    g.Up = TRect(g.Button.Left, g.Button.Top, g.Button.Right, g.M);
    g.Down = TRect(g.Button.Left, look == plThemed ? g.M : g.M + 1, g.Button.Right, g.Button.Bottom);
    return g;
}

int ComboThemeState(int state) { return state == psDisabled ? 4 : 1; }

// Normal and any unknown state map to theme state 1.
int ButtonThemeState(int state) { return state == psHot ? 2 : state == psDown ? 3 : state == psDisabled ? 4 : 1; }

void DrawComboButton(TCanvas &canvas, QWidget *window, const TRect &cell, int look, int state, const TColorTones &tones)
{
    TRect b = ComboButtonRect(cell);
    switch (look) {
    case plThemed:
        // Hot and down draw as normal here because ComboThemeState keeps only disabled apart.
        ThemedBackground(canvas, window, "combobox", 1, ComboThemeState(state), b);
        break;
    case plClassic:
    case plFlat: {
        unsigned flags = platform::DFCS_SCROLLCOMBOBOX;
        if (state == psDisabled)
            flags |= platform::DFCS_INACTIVE;
        if (look == plFlat)
            flags |= platform::DFCS_FLAT;
        platform::DrawFrameControl(canvas, b, platform::DFC_SCROLL, flags);
        break;
    }
    case plTones: {
        // The button is narrowed by 3 on the left, filled with the state's brush, split by a
        // border-colour line one pixel inside, and given an arrow in the text colour. Example:
        // Left 81 becomes 84, the line is at x=85, and the arrow is (89,9),(95,9),(92,12).
        b.Left += 3;
        const TColor brush = ToneOfState(tones, state).BrushColor;
        SetSolidTools(canvas, brush, brush);
        canvas.Rectangle(b);
        canvas.Pen.Color = tones.Background.BorderColor;
        canvas.MoveTo(b.Left + 1, b.Top);
        canvas.LineTo(b.Left + 1, b.Bottom);
        SetSolidTools(canvas, tones.Background.TextColor, tones.Background.TextColor);
        canvas.Polygon({TPoint(b.Left + 5, b.Top + 8), TPoint(b.Left + 11, b.Top + 8), TPoint(b.Left + 8, b.Top + 11)});
        break;
    }
    default:
        break;
    }
}

void DrawButtonFace(TCanvas &canvas, QWidget *window, const TRect &rect, int look, int state, const TColorTones &tones)
{
    switch (look) {
    case plThemed:
        ThemedBackground(canvas, window, "button", 1, ButtonThemeState(state), rect);
        break;
    case plClassic:
    case plFlat: {
        unsigned flags = platform::DFCS_BUTTONPUSH;
        if (state == psHot)
            flags |= platform::DFCS_HOT;
        if (state == psDown)
            flags |= platform::DFCS_PUSHED;
        if (state == psDisabled)
            flags |= platform::DFCS_INACTIVE;
        if (look == plFlat)
            flags |= platform::DFCS_FLAT;
        TRect r = rect;
        platform::DrawFrameControl(canvas, r, platform::DFC_BUTTON, flags);
        break;
    }
    case plTones: {
        const TColorTone &tone = ToneOfState(tones, state);
        // A single rectangle drawn with the state's tone, using its border and brush colours.
        SetSolidTools(canvas, tone.BorderColor, tone.BrushColor);
        canvas.Rectangle(rect);
        break;
    }
    default:
        break;
    }
}

void DrawSpinButtons(TCanvas &canvas, QWidget *window, const TRect &cell, int look, int state, const TColorTones &tones)
{
    TSpinGeometry g = SpinButtonsGeometry(cell, look);
    switch (look) {
    case plThemed: {
        // Spin buttons keep only disabled apart; hot and down draw as normal.
        const int themeState = state == psDisabled ? 4 : 1;
        ThemedBackground(canvas, window, "spin", 1, themeState, g.Up);
        // Part 1 draws the up half and part 2 the down half, each in its own rectangle from
        // SpinButtonsGeometry.
        ThemedBackground(canvas, window, "spin", 2, themeState, g.Down);
        break;
    }
    case plClassic:
    case plFlat: {
        // Only the disabled and flat flags are shared; each half then adds its own arrow
        // direction.
        unsigned flags = 0;
        if (state == psDisabled)
            flags |= platform::DFCS_INACTIVE;
        if (look == plFlat)
            flags |= platform::DFCS_FLAT;
        platform::DrawFrameControl(canvas, g.Up, platform::DFC_SCROLL, platform::DFCS_SCROLLUP | flags);
        platform::DrawFrameControl(canvas, g.Down, platform::DFC_SCROLL, platform::DFCS_SCROLLDOWN | flags);
        break;
    }
    case plTones: {
        const TColor brush = ToneOfState(tones, state).BrushColor;
        SetSolidTools(canvas, brush, brush);
        canvas.Rectangle(g.Up);
        canvas.Rectangle(g.Down);
        // The arrows are always black, whatever the tones. Example: with Button.Left 84, Top -1
        // and M 9, the up arrow is (89,4),(93,4),(91,2) and the down arrow is
        // (89,11),(93,11),(91,13).
        SetSolidTools(canvas, platform::clBlack, platform::clBlack);
        const TRect &b = g.Button;
        canvas.Polygon({TPoint(b.Left + 5, b.Top + 5), TPoint(b.Left + 9, b.Top + 5), TPoint(b.Left + 7, b.Top + 3)});
        canvas.Polygon({TPoint(b.Left + 5, g.M + 2), TPoint(b.Left + 9, g.M + 2), TPoint(b.Left + 7, g.M + 4)});
        break;
    }
    default:
        break;
    }
}

void DrawDownArrow(TCanvas &canvas, int x, int y, TColor color)
{
    SetSolidTools(canvas, color, color);
    // Example: x=10 and y=5 give (7,5),(13,5),(10,8).
    canvas.Polygon({TPoint(x - 3, y), TPoint(x + 3, y), TPoint(x, y + 3)});
}

void DrawBitmapTransparent(TCanvas &canvas, const platform::TBitmap &bitmap, TColor backgroundColor, const TRect &rect)
{
    // An empty bitmap draws nothing; it also has no pixel (0,0) to read the key colour from.
    if (bitmap.Empty())
        return;
    const TColor key = platform::QColorToColor(QColor(bitmap.Image().pixel(0, 0)));
    // The brush is set to the background colour because BrushCopy paints the key-colour pixels
    // with it. The caller's brush is restored afterwards.
    const platform::TBrush kept = canvas.Brush;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = backgroundColor;
    const TRect whole(0, 0, bitmap.Width(), bitmap.Height());
    // The bitmap is drawn at the rectangle's top-left at its own size; the rectangle's width and
    // height are not used.
    canvas.BrushCopy(platform::Bounds(rect.Left, rect.Top, bitmap.Width(), bitmap.Height()), bitmap, whole, key);
    canvas.Brush = kept;
}

void DrawTransparentResBitmap(TCanvas &canvas, TColor backgroundColor, const TRect &rect, const QString &name)
{
    platform::TBitmap bitmap;
    // A missing name raises an exception here, before anything is drawn.
    platform::LoadBitmapResource(bitmap, name);
    DrawBitmapTransparent(canvas, bitmap, backgroundColor, rect);
}

} // namespace grid
