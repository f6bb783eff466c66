/*
 * Paints the styled push button's face from a plain TFxFaceState value and answers its colour
 * presets and kinds. PaintFxButton composes the face in an off-screen bitmap and copies it to the
 * target. DrawFxButton fills the background by style, lets Edges draw the border, then puts
 * caption and glyph where FxContentLayout places them. FxFaceColor picks the face colour and
 * FxGlyphImage the strip image. The layout measures with the canvas's current font, so
 * DrawFxButton sets that font before asking for it.
 */
#include "controls/button/FxButtons.h"

#include "platform/core/SysUtils.h"

#include <algorithm>

using namespace platform;

namespace {

// One row per TFxColorStyle in enum order, because FxColorPreset indexes this table by the
// ordinal; the fields follow TFxColorPreset.
const TFxColorPreset Presets[] = {
    /* lcsCustom (never applied) */ {clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal, clBlack},
    /* lcsGold */ {0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, false, bsModern, clBlack},
    /* lcsSleek */ {0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, false, bsModern, clBlack},
    /* lcsBlue */ {0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, false, bsModern, clBlack},
    /* lcsRed */ {0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, false, bsModern, clBlack},
    /* lcsUltraFlat1 */ {clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, true, bsNormal, clBlack},
    /* lcsUltraFlat2 */ {clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, true, bsNormal, clBlack},
    /* lcsUltraFlatXP */ {0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, true, bsNormal, clBlack},
    /* lcsAqua */ {0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, false, bsModern, clBlack},
    /* lcsDefault */ {clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal, clBlack},
    /* lcsQuicken */ {0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, false, bsQuicken, clWhite},
};

// The captions are German and stay so: they belong to the kinds.
const TFxKindInfo Kinds[] = {
    /* bkCustom */ {"", "", 0},
    /* bkOK */ {"LBOK", "OK", 1},
    /* bkCancel */ {"LBCANCEL", "Abbrechen", 2},
    /* bkHelp */ {"LBHELP", "Hilfe", 0},
    /* bkYes */ {"LBYES", "Ja", 6},
    /* bkNo */ {"LBNO", "Nein", 7},
    /* bkClose */ {"LBCLOSE", "Schließen", 0},
    /* bkAbort */ {"LBABORT", "Abbrechen", 3},
    /* bkRetry */ {"LBRETRY", "Wiederholen", 4},
    /* bkIgnore */ {"LBIGNORE", "Ignorieren", 5},
    /* bkAll */ {"LBALL", "Alle", 12},
};

// Colours are packed with red in the low byte, green in the next and blue in the third, and the
// top byte is masked off. Example: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
int Red(TColor c) { return c & 0xFF; }
int Green(TColor c) { return (c >> 8) & 0xFF; }
int Blue(TColor c) { return (c >> 16) & 0xFF; }

// 32 horizontal bands from start (at top) to end (at bottom), between x1
// and x2.
void Gradient(TCanvas &canvas, int x1, int x2, int top, int bottom, TColor start, TColor end)
{
    // Turned into plain values first, so the channel arithmetic below works on real red, green and
    // blue.
    start = ColorToRGB(start);
    end = ColorToRGB(end);
    // Band i starts at top + i*(bottom-top)/31 and runs one pixel past the step, so neighbours
    // overlap and no row stays unpainted. Example: top 0, bottom 62 gives step 2, band 10 covers
    // rows 20 to 23 and band 31 ends clipped at 62.
    const int step = (bottom - top) / 31;
    for (int i = 0; i < 32; ++i) {
        const int y1 = top + i * (bottom - top) / 31;
        const int y2 = std::min(bottom, y1 + step + 1);
        canvas.Brush.Style = bsSolid;
        // Each channel moves in 31 equal steps, so band 0 is exactly start and band 31 exactly
        // end. Example: red from 0 to 255 gives band 10 a red of 10*255/31 = 82.
        canvas.Brush.Color = TColorFromRGB(Red(start) + i * (Red(end) - Red(start)) / 31,
                                           Green(start) + i * (Green(end) - Green(start)) / 31,
                                           Blue(start) + i * (Blue(end) - Blue(start)) / 31);
        canvas.FillRect(TRect(x1, y1, x2, y2));
    }
}

// Image `image` (1-based) of the strip, drawn transparently at `at`: a
// copy of the strip cut to one image, with the strip drawn into it moved
// left. An image beyond the strip leaves the first one in place.
void DrawGlyph(TCanvas &canvas, const TBitmap &strip, int image, int gw, int gh, TPoint at)
{
    // A zero-sized image or an empty strip draws nothing.
    if (gw <= 0 || gh <= 0 || strip.Empty())
        return;
    TBitmap picture;
    // Transparency stays off while the copy is cut down and the strip is drawn into it, and is
    // switched on only for the final draw onto the canvas.
    picture.Assign(strip);
    picture.Transparent = false;
    picture.SetSize(gw, gh);
    // The strip is drawn shifted left so the wanted image lands at 0. Example: image 3 with gw 18
    // draws the strip at x = -36.
    picture.Canvas().Draw(-(image - 1) * gw, 0, strip);
    picture.Transparent = true;
    picture.SetTransparentColor(clDefault);
    canvas.Draw(at.X, at.Y, picture);
}

// Needs at least one point: the first is only moved to, each later one is joined by a line.
void Line(TCanvas &canvas, TColor color, std::initializer_list<TPoint> points)
{
    canvas.Pen.Color = color;
    canvas.Pen.Style = psSolid;
    auto it = points.begin();
    canvas.MoveTo(it->X, it->Y);
    for (++it; it != points.end(); ++it)
        canvas.LineTo(it->X, it->Y);
}

void Edges(TCanvas &canvas, const TFxFaceState &s, TColor face, bool pressed, bool hot)
{
    const int W = s.Width;
    const int H = s.Height;
    canvas.Brush.Style = bsClear;
    // A flat button shows its edges only while enabled and hot or pressed; a disabled button shows
    // them only when not flat. bsModern and bsQuicken below ignore this and always draw their
    // border.
    const bool raised = (s.Enabled && (!s.Flat || hot || pressed)) || (!s.Enabled && !s.Flat);
    switch (s.Style) {
    case bsNormal:
    case bsEncarta:
        if (!raised)
            break;
        // Pressed swaps the light and shadow colours, turning the raised frame into a sunken one.
        canvas.Pen.Color = pressed ? s.ShadowColor : s.LightColor;
        canvas.MoveTo(0, H - 1);
        canvas.LineTo(0, 0);
        canvas.LineTo(W - 1, 0);
        canvas.Pen.Color = pressed ? s.LightColor : s.ShadowColor;
        canvas.LineTo(W - 1, H - 1);
        canvas.LineTo(0, H - 1);
        break;
    case bsOld:
        if (!raised)
            break;
        // bsOld draws an inner line in the shadow colour (top-left when pressed, bottom-right
        // otherwise) inside an outer frame that uses cl3DDkShadow.
        if (pressed)
            Line(canvas, s.ShadowColor, {{1, H - 3}, {1, 1}, {W - 2, 1}});
        else
            Line(canvas, s.ShadowColor, {{W - 2, 0}, {W - 2, H - 2}, {0, H - 2}});
        Line(canvas, pressed ? cl3DDkShadow : s.LightColor, {{0, H - 1}, {0, 0}, {W - 1, 0}});
        canvas.Pen.Color = pressed ? s.LightColor : cl3DDkShadow;
        canvas.LineTo(W - 1, H - 1);
        canvas.LineTo(-1, H - 1);
        break;
    case bsModern:
        canvas.Pen.Style = psSolid;
        // The inner rectangle takes the face colour, so it blends with the gradient, or the shadow
        // colour while pressed; the outer frame is rounded with 6-pixel corners.
        canvas.Pen.Color = pressed ? s.ShadowColor : face;
        canvas.Rectangle(1, 1, W - 1, H - 1);
        canvas.Pen.Color = s.ShadowColor;
        canvas.RoundRect(0, 0, W, H, 6, 6);
        break;
    case bsQuicken:
        // bsQuicken has no background fill in DrawFxButton: this rounded rectangle in the face
        // colour is its background, and the two shadow lines are inset 4 pixels to clear its
        // corners.
        canvas.Pen.Style = psClear;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = face;
        canvas.RoundRect(0, 1, W, H, 4, 4);
        canvas.Brush.Style = bsClear;
        Line(canvas, s.ShadowColor, {{4, 0}, {W - 5, 0}});
        Line(canvas, s.ShadowColor, {{4, H - 1}, {W - 5, H - 1}});
        break;
    case bsShape:
        break;
    }
    // Restored because bsQuicken cleared the pen and later drawing expects a solid one.
    canvas.Pen.Style = psSolid;
}

} // namespace

const TFxColorPreset &FxColorPreset(TFxColorStyle style)
{
    const auto index = static_cast<std::size_t>(style);
    // An ordinal past the table falls back to the lcsDefault row.
    return Presets[index < std::size(Presets) ? index : std::size_t(lcsDefault)];
}

const TFxKindInfo &FxKindInfo(TFxButtonKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // An ordinal past the table falls back to the bkCustom row, which has no resource, caption or
    // modal result.
    return Kinds[index < std::size(Kinds) ? index : 0];
}

TColor FxFaceColor(const TFxFaceState &s)
{
    TColor face = ColorToRGB(s.Color);
    if (s.Enabled && s.HotTrackColor != clNone) {
        const TColor hot = ColorToRGB(s.HotTrackColor);
        // HotTrackStep is clamped to 0..8 and read as eighths. Example: step 4 gives k = 0.5, so a
        // red of 100 mixed with a hot red of 200 becomes 150.
        const double k = std::clamp(s.HotTrackStep, 0, 8) / 8.0;
        auto mix = [k](int a, int b) { return int(Trunc(a * (1 - k) + b * k)); };
        face = TColorFromRGB(mix(Red(face), Red(hot)), mix(Green(face), Green(hot)), mix(Blue(face), Blue(hot)));
    }
    // The pressed colour replaces the mixed colour entirely, but only when the button is enabled
    // and a pressed colour is set.
    if (s.Pressed && s.Enabled && s.ColorWhenDown != clNone)
        face = ColorToRGB(s.ColorWhenDown);
    return face;
}

int FxGlyphImage(const TFxFaceState &s)
{
    // Disabled always shows image 2, even when the strip has a single image.
    if (!s.Enabled)
        return 2;
    int image = 1;
    // Pressed is tested after hot, so it wins. Example: with 3 images, a hot and pressed button
    // shows 3, and a hot one alone shows 1 because hot needs at least 4.
    if (s.Hot && s.NumGlyphs > 3)
        image = 4;
    if (s.Pressed && s.NumGlyphs > 2)
        image = 3;
    return image;
}

TFxContentLayout FxContentLayout(TCanvas &canvas, const TFxFaceState &s)
{
    TFxContentLayout l;
    const int W = s.Width;
    const int H = s.Height;
    const bool pressed = s.Pressed && s.Enabled;
    // Pressed shifts content one pixel right and down, except in bsEncarta, which shows a bold
    // font instead.
    const int offset = pressed && s.Style != bsEncarta ? 1 : 0;
    const bool hasGlyph = s.Glyph && !s.Glyph->Empty();
    // The strip is split into NumGlyphs equal images. Example: a 72-pixel strip with 4 glyphs
    // gives GlyphWidth 18.
    l.GlyphWidth = hasGlyph && s.NumGlyphs > 0 ? s.Glyph->Width() / s.NumGlyphs : 0;
    l.GlyphHeight = hasGlyph ? s.Glyph->Height() : 0;
    const int GW = l.GlyphWidth;
    const int GH = l.GlyphHeight;

    // Left and right layouts also give up the glyph and a 4-pixel gap. Example: W 100 with GW 18
    // leaves 100 - 8 - 22 = 70.
    if (s.Style == bsShape || s.Layout == blGlyphTop || s.Layout == blGlyphBottom)
        l.MaxWidth = std::max(0, W - 8);
    else
        l.MaxWidth = std::max(0, W - 8 - (GW > 0 ? GW + 4 : 0));

    l.Text = s.Caption;
    // Without word wrap the caption loses one character at a time from its end until it fits,
    // possibly down to empty.
    if (!s.WordWrap) {
        while (!l.Text.isEmpty() && canvas.TextWidth(l.Text) > l.MaxWidth)
            l.Text.chop(1);
    }
    TRect measure(0, 0, l.MaxWidth, 0);
    // DT_CALCRECT measures instead of drawing: the height comes back and measure's width is set to
    // the word-broken text's width.
    l.TextHeight = canvas.DrawText(l.Text, measure, DT_CALCRECT | DT_WORDBREAK);
    l.TextWidth = measure.Width();
    const int TH = l.TextHeight;
    const int TW = l.TextWidth;

    // bsShape centres the glyph in the whole face and the text vertically across the full width,
    // whatever Layout and Alignment say.
    if (s.Style == bsShape) {
        l.GlyphPos = TPoint((W - GW) / 2, (H - GH) / 2);
        l.TextRect = TRect(offset, (H - TH) / 2 + offset, W, H);
        return l;
    }
    int textLeft = offset + 4;
    int textTop = 0;
    int glyphLeft = 0;
    int glyphTop = 0;
    switch (s.Layout) {
    case blGlyphLeft:
    case blGlyphRight: {
        textTop = (H - TH) / 2 + offset;
        glyphTop = (H - GH) / 2 + offset;
        // Without a caption there is no text to keep space for, so no 4-pixel gap follows the
        // glyph.
        const int textSpace = l.Text.isEmpty() ? 0 : TW + 4;
        if (s.Layout == blGlyphLeft) {
            if (GW > 0)
                textLeft += GW + 4;
            glyphLeft = offset + 4;
            // Alignment moves only the glyph here, and only without word wrap; the text is aligned
            // later by DrawFxButton's DT flags. Example: taCenter, W 100, GW 18, TW 40 gives
            // textSpace 44 and glyphLeft 41 - 22 = 19.
            if (!s.WordWrap) {
                if (s.Alignment == taRightJustify)
                    glyphLeft = W - 4 - GW - textSpace + offset;
                else if (s.Alignment == taCenter)
                    glyphLeft = (W - GW) / 2 + offset - textSpace / 2;
            }
        } else {
            // The glyph follows the text; right alignment pins it 4 pixels from the right edge,
            // centring puts it half the text's space right of the middle.
            glyphLeft = textLeft + textSpace;
            if (!s.WordWrap) {
                if (s.Alignment == taRightJustify)
                    glyphLeft = W - 4 + offset - GW;
                else if (s.Alignment == taCenter)
                    glyphLeft = (W - GW) / 2 + offset + textSpace / 2;
            }
        }
        break;
    }
    case blGlyphTop:
    case blGlyphBottom: {
        // Glyph, gap and text are centred as one block of this height. Example: H 60, TH 14, GH 18
        // gives total 36, glyphTop 12 and textTop 30 for blGlyphTop.
        const int total = TH + (GH > 0 ? GH + 4 : 0);
        if (s.Layout == blGlyphTop) {
            glyphTop = (H - total) / 2 + offset;
            textTop = glyphTop + GH;
        } else {
            textTop = (H - total) / 2 + offset;
            glyphTop = textTop + TH;
        }
        if (s.Alignment == taLeftJustify)
            glyphLeft = offset + 4;
        else if (s.Alignment == taRightJustify)
            glyphLeft = W - GW - 4 + offset;
        else
            glyphLeft = (W - GW) / 2 + offset;
        break;
    }
    }
    // The text rectangle is MaxWidth wide from textLeft, whatever the measured width.
    l.TextRect = TRect(textLeft, textTop, textLeft + l.MaxWidth, textTop + TH);
    l.GlyphPos = TPoint(glyphLeft, glyphTop);
    return l;
}

void DrawFxButton(TCanvas &canvas, const TFxFaceState &s)
{
    const int W = s.Width;
    const int H = s.Height;
    // A disabled button never looks pressed, even with Pressed set.
    const bool pressed = s.Pressed && s.Enabled;
    const int offset = pressed && s.Style != bsEncarta ? 1 : 0;
    const TColor face = FxFaceColor(s);

    // Background.
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    switch (s.Style) {
    case bsShape:
        // Magenta is the transparent colour of PaintFxButton's bitmap, so a bsShape button shows
        // only its glyph and text.
        canvas.Brush.Color = FxMagenta;
        canvas.FillRect(TRect(-1, -1, W + 1, H + 1));
        break;
    case bsNormal:
    case bsEncarta:
    case bsOld:
        canvas.Brush.Color = face;
        canvas.FillRect(TRect(-1, -1, W + 1, H + 1));
        break;
    case bsModern:
        // The top quarter fades from the light colour to the face, the rest back to the light
        // colour; pressing moves the split down one pixel with the content.
        Gradient(canvas, 2, W - 2, 2, H / 4 + offset, s.LightColor, face);
        Gradient(canvas, 2, W - 2, H / 4 + offset, H - 1, face, s.LightColor);
        break;
    case bsQuicken:
        break;
    }

    // The edges see the hot and pressed flags separately, so a flat button gets its frame while
    // hovered.
    Edges(canvas, s, face, pressed, s.Hot);

    canvas.Brush.Style = bsClear;
    canvas.Font = s.Font;
    // The layout is computed after this, so a bold caption is measured in the bold font.
    if (s.Style == bsEncarta && pressed)
        canvas.Font.SetStyle(canvas.Font.Style() | fsBold);
    if (!s.Enabled && s.Style != bsShape)
        canvas.Font.SetColor(clGray);

    const TFxContentLayout l = FxContentLayout(canvas, s);
    const int image = FxGlyphImage(s);
    // bsShape draws the glyph under the text; the other styles draw the text first and the glyph
    // over it.
    if (s.Style == bsShape) {
        if (s.Glyph)
            DrawGlyph(canvas, *s.Glyph, image, l.GlyphWidth, l.GlyphHeight, l.GlyphPos);
        // The text lies on the transparent magenta: no blended edges.
        TRect r = l.TextRect;
        const bool smooth = canvas.TextAntialiasing;
        canvas.TextAntialiasing = false;
        canvas.DrawText(l.Text, r, DT_WORDBREAK | DT_CENTER);
        canvas.TextAntialiasing = smooth;
    } else {
        unsigned format = DT_WORDBREAK;
        if (s.Alignment == taCenter)
            format |= DT_CENTER;
        else if (s.Alignment == taRightJustify)
            format |= DT_RIGHT;
        TRect r = l.TextRect;
        canvas.DrawText(l.Text, r, format);
        if (s.Glyph)
            DrawGlyph(canvas, *s.Glyph, image, l.GlyphWidth, l.GlyphHeight, l.GlyphPos);
    }

    // The drop-down arrow sits 11 pixels in from the right edge, about mid-height, drawn only when
    // its bitmap loads.
    if (s.HasPopupMenu) {
        TBitmap arrow;
        if (LoadFxButtonBitmap(QStringLiteral("LBARROW"), arrow)) {
            arrow.Transparent = true;
            canvas.Draw(W - 11, H / 2 - 1, arrow);
        }
    }
}

// The state is taken by value so the bsOld focus frame can paint a shrunken copy.
void PaintFxButton(TCanvas &target, TFxFaceState state, bool focused)
{
    const int W = state.Width;
    const int H = state.Height;
    // A button without area paints nothing.
    if (W <= 0 || H <= 0)
        return;
    TBitmap bitmap(W, H);
    TCanvas &c = bitmap.Canvas();
    // These styles leave parts of the face unpainted, so the bitmap starts all magenta and copies
    // to the target as transparent there.
    if (state.Style == bsModern || state.Style == bsShape || state.Style == bsQuicken) {
        bitmap.Transparent = true;
        bitmap.SetTransparentColor(FxMagenta);
        c.Brush.Style = bsSolid;
        c.Brush.Color = FxMagenta;
        c.FillRect(TRect(0, 0, W, H));
    }
    // The focused bsOld button draws its face two pixels smaller inside a black one-pixel frame;
    // pressed, its light colour becomes the shadow colour so the frame reads as sunken.
    if (state.Style == bsOld && focused) {
        TFxFaceState inner = state;
        inner.Width = W - 2;
        inner.Height = H - 2;
        if (state.Pressed && state.Enabled)
            inner.LightColor = inner.ShadowColor;
        DrawFxButton(c, inner);
        c.Draw(1, 1, bitmap);
        c.Pen.Style = psSolid;
        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        c.Rectangle(0, 0, W, H);
    } else {
        DrawFxButton(c, state);
    }
    target.Draw(0, 0, bitmap);
    // The focus rectangle is inset 4 pixels and skipped for bsShape and for disabled buttons.
    if (focused && state.Enabled && state.Style != bsShape)
        target.DrawFocusRect(TRect(4, 4, W - 4, H - 4));
}
