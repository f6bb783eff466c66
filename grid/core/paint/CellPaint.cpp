/*
 * Places and draws a cell's graphic. GraphicPlacement turns the graphic's horizontal and vertical
 * placement, its size (Width, Height) and the text's width into a rectangle, and CheckLeft gives
 * the left edge of check boxes and radio buttons from the text's alignment. Each Paint…Graphic
 * function draws one kind of graphic from a TCellPaintState plus that rectangle, and some of them
 * ignore the rectangle and work from the cell's own Rect. PaintButtonGraphic writes the button's
 * offset back into the cell graphic, and PaintBitmapGraphic changes the bitmap's Transparent flag
 * for the length of the draw and then restores it.
 */
#include "grid/core/paint/CellPaint.h"

#include "grid/core/FilePicture.h"
#include "grid/core/paint/InterfacedCell.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "grid/markup/draw/ThemedParts.h"

#include "platform/graphics/Picture.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// The check box kinds that CheckLeft places with no room for text, against the right edge or
// centred on the whole cell.
bool DataKind(TCellType type) { return type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox; }

// The cell's vertical alignment as a graphic placement.
TCellVAlign FromTextAlign(TVAlignment align)
{
    // vtaBottom leaves the switch and falls through to the return, so any value not listed also
    // maps to vaBottom.
    switch (align) {
    case vtaTop: return vaTop;
    case vtaCenter: return vaCenter;
    case vtaBottom: break;
    }
    return vaBottom;
}

// Kinds whose vertical placement follows the cell's own alignment when that differs from the
// grid's (see GraphicPlacement).
bool CheckLike(TCellType type)
{
    return type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox ||
           type == ctTriStateCheckBox || type == ctRadioButton;
}

// Reflects x across the client width when right to left: with ClientWidth 500, x 20 and w 16 the
// result is 464.
int MirroredX(const TCellPaintState &s, int x, int w) { return s.RightToLeft ? s.ClientWidth - x - w : x; }

} // namespace

TRect GraphicPlacement(const TCellPaintState &s, bool shrink)
{
    TRect r = s.Rect;
    // Insets each side by XYOffset - 1: an offset of (3, 2) takes 2 off left and right and 1 off
    // top and bottom.
    if (shrink) {
        const int dx = s.XYOffset.X - 1;
        const int dy = s.XYOffset.Y - 1;
        r = TRect(r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy);
    }
    const TCellGraphic *g = s.Graphic;
    const int W = s.Width;
    const int H = s.Height;
    // The text's width plus a 2 pixel gap, or 0 with no text, so that before- and after-text
    // placements collapse to the plain alignments.
    const int T = s.TextWidth > 0 ? s.TextWidth + 2 : 0;
    const int minLeft = r.Left + 1;
    int left = r.Left + 1;
    // -1 means the right edge is not set yet; after the switch it becomes left + W.
    int right = -1;
    switch (g ? g->CellHAlign() : haLeft) {
    case haLeft: left = r.Left + 1; break;
    case haRight:
        right = r.Right - 1;
        left = right - W;
        break;
    // Centred only when the graphic is narrower than the cell; otherwise it starts 1 pixel in from
    // the left.
    case haCenter: left = W < r.Width() ? r.Left + (r.Width() - W) / 2 : r.Left + 1; break;
    case haBeforeText:
        switch (s.Look.HAlign) {
        case platform::taLeftJustify: left = r.Left + 1; break;
        // The graphic sits left of right-aligned text: a cell from 0 to 100 with T 32 and W 16
        // gives left 52, clamped so it never goes left of minLeft.
        case platform::taRightJustify: left = std::max(minLeft, r.Right - T - W); break;
        case platform::taCenter: left = std::max(minLeft, r.Left + (r.Width() - T - W) / 2); break;
        }
        break;
    case haAfterText:
        switch (s.Look.HAlign) {
        case platform::taLeftJustify: left = r.Left + T; break;
        case platform::taRightJustify:
            right = r.Right - 1;
            left = right - W;
            break;
        case platform::taCenter: left = std::max(minLeft, r.Left + T + (r.Width() - T - W) / 2); break;
        }
        break;
    // Full placement covers the whole cell, with no 1 pixel margin.
    case haFull:
        left = r.Left;
        right = r.Right;
        break;
    }
    if (right < 0)
        right = left + W;
    TCellVAlign valign = g ? g->CellVAlign() : vaTop;
    // Check-like graphics take the cell's vertical alignment when it has been changed from the
    // grid's default.
    if (g && CheckLike(g->CellType()) && s.Look.VAlign != s.GridVAlign)
        valign = FromTextAlign(s.Look.VAlign);
    int top = r.Top + 1;
    int bottom = -1;
    switch (valign) {
    case vaBottom:
        bottom = r.Bottom - 1;
        top = bottom - H;
        break;
    case vaCenter: top = H < r.Height() ? r.Top + (r.Height() - H) / 2 : r.Top + 1; break;
    // Under the text means flush with the bottom edge, with no margin.
    case vaUnderText:
        top = r.Bottom - H;
        bottom = r.Bottom;
        break;
    case vaFull:
        top = r.Top;
        bottom = r.Bottom;
        break;
    case vaTop:
    case vaAboveText: top = r.Top + 1; break;
    }
    if (bottom < 0)
        bottom = top + H;
    // When W or H is larger than the cell, the rectangle reaches past it; nothing here clips it.
    return TRect(left, top, right, bottom);
}

// A check box's left edge from the text's alignment; a missing graphic is treated as a plain check
// box.
int CheckLeft(const TCellPaintState &s, const TRect &r)
{
    const TCellType type = s.Graphic ? s.Graphic->CellType() : ctCheckBox;
    const int W = s.Width;
    const int T = s.TextWidth > 0 ? s.TextWidth + 2 : 0;
    int left = r.Left + 1;
    switch (s.Look.HAlign) {
    case platform::taLeftJustify: left = r.Left + 1; break;
    // Right-justified: non-data kinds leave room for the text to their right. With Right 100, T 30
    // and W 15 this gives 54; data kinds give 100 - 15 - 1 = 84.
    case platform::taRightJustify: left = (DataKind(type) ? r.Right : r.Right - T) - W - 1; break;
    case platform::taCenter:
        // Centred with text: the text is centred and the box ends where it starts. Width 100 and T
        // 30 put the text at Left + 35 and the box at Left + 35 - W.
        if (DataKind(type) || T == 0)
            left = r.Left + std::max(0, r.Width() - W) / 2;
        else
            left = r.Left + std::max(0, r.Width() - T) / 2 - W;
        break;
    }
    // Never left of the cell's first pixel.
    return std::max(left, r.Left + 1);
}

// Draws with the cell's own transparency flag and then puts the bitmap's flag back, so the change
// does not stay on the bitmap.
void PaintBitmapGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    auto *bitmap = dynamic_cast<platform::TBitmap *>(s.Graphic->CellBitmap());
    if (!bitmap || bitmap->Empty())
        return;
    const bool transparent = bitmap->Transparent;
    bitmap->Transparent = s.Graphic->CellTransparent();
    const int x = s.Graphic->CellTransparent() ? MirroredX(s, place.Left, bitmap->Width()) : place.Left;
    canvas.Draw(x, place.Top, *bitmap);
    bitmap->Transparent = transparent;
}

void PaintIconGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    if (auto *icon = dynamic_cast<platform::TGraphic *>(s.Graphic->CellIcon()))
        canvas.Draw(place.Left, place.Top, *icon);
}

void PaintImageListGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    if (s.Images)
        s.Images->Draw(canvas, place.Left, place.Top, s.Graphic->CellIndex(), true);
}

// The cell's integer value offset by CellIndex, summed in 64 bits so the sum cannot overflow; an
// index outside the list draws nothing.
void PaintDataImageGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    if (!s.Images)
        return;
    const qint64 index = qint64(s.IntValue) + s.Graphic->CellIndex();
    if (index >= 0 && index < s.Images->Count())
        s.Images->Draw(canvas, place.Left, place.Top, int(index), true);
}

// CellBitmap holds a list of image indices. With CellBoolean they run across by the images' width,
// otherwise down by their height.
void PaintImagesGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const auto *list = dynamic_cast<const TIntList *>(s.Graphic->CellBitmap());
    if (!s.Images || !list)
        return;
    int x = place.Left;
    int y = place.Top;
    for (int i = 0; i < list->Count(); ++i) {
        s.Images->Draw(canvas, x, y, list->GetInteger(i), true);
        if (s.Graphic->CellBoolean())
            x += s.Images->Width();
        else
            y += s.Images->Height();
    }
}

// Only the top comes from place; the left comes from CheckLeft within the cell's rect moved in by
// XYOffset - 1. Kinds not listed draw nothing.
void PaintCheckBoxGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const TCellGraphic &g = *s.Graphic;
    TRect shrunk = s.Rect;
    shrunk = TRect(shrunk.Left + s.XYOffset.X - 1, shrunk.Top + s.XYOffset.Y - 1, shrunk.Right - s.XYOffset.X + 1,
                   shrunk.Bottom - s.XYOffset.Y + 1);
    const int left = CheckLeft(s, shrunk);
    const TRect box(left, place.Top, left + s.Width, place.Top + s.Height);
    switch (g.CellType()) {
    case ctCheckBox:
        // A check box with a balloon keeps its list flag in CellAngle: only
        // the row check box grays by it.
        PaintCheckBox(canvas, s.Check, box, g.CellBoolean(), cbUnchecked, false, false, s.Enabled);
        break;
    case ctRowCheckBox:
        PaintCheckBox(canvas, s.Check, box, g.CellBoolean(), cbUnchecked, false, g.CellAngle() > 0, s.Enabled);
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // Checked only when the text equals CheckTrue exactly.
        PaintCheckBox(canvas, s.Check, box, s.Text == s.CheckTrue, cbUnchecked, false, false, s.Enabled);
        break;
    case ctTriStateCheckBox:
        // The state comes from CellCheckBoxState, and a positive CellAngle grays the box.
        PaintCheckBox(canvas, s.Check, box, false, g.CellCheckBoxState(), true, g.CellAngle() > 0, s.Enabled);
        break;
    default: break;
    }
}

// A group of one item: ItemIndex 0 draws it checked and -2 leaves it unchecked.
void PaintRadioButtonGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const TRect shrunk(s.Rect.Left + s.XYOffset.X - 1, s.Rect.Top + s.XYOffset.Y - 1, s.Rect.Right - s.XYOffset.X + 1,
                       s.Rect.Bottom - s.XYOffset.Y + 1);
    // The X offset is added on top of CheckLeft's position.
    const int left = CheckLeft(s, shrunk) + s.XYOffset.X;
    const int size = s.Check.RadioSize;
    TRadioGroupPaint group;
    group.Rect = TRect(left, place.Top, left + size, place.Top + size);
    group.Count = 1;
    group.ItemIndex = s.Graphic->CellBoolean() ? 0 : -2;
    group.Disabled = !s.Enabled;
    PaintRadioGroup(canvas, s.Check, group);
}

// The group fills the moved-in cell rect; its items are the string list in CellBitmap, and with no
// list Count is 0.
void PaintRadioGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const auto *items = dynamic_cast<const platform::TStringList *>(s.Graphic->CellBitmap());
    TRadioGroupPaint group;
    group.Rect = TRect(s.Rect.Left + s.XYOffset.X - 1, s.Rect.Top + s.XYOffset.Y - 1, s.Rect.Right - s.XYOffset.X + 1,
                       s.Rect.Bottom - s.XYOffset.Y + 1);
    Q_UNUSED(place)
    group.Items = items;
    group.Count = items ? items->Count() : 0;
    group.ItemIndex = s.Graphic->CellIndex();
    group.CellText = s.Text;
    group.Selected = s.Selected;
    group.ShowSelection = s.ShowSelection;
    group.SelectionTextColor = s.SelectionTextColor;
    group.Disabled = !s.Enabled;
    group.Horizontal = s.Graphic->CellBoolean();
    PaintRadioGroup(canvas, s.Check, group);
}

// The font's orientation is in tenths of a degree (an angle of 90 becomes 900). The text starts at
// the precomputed RotatedStart, clipped 2 pixels inside the cell, and the font and brush style are
// restored afterwards.
void PaintRotatedGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    const TRect rect = s.Rect;
    const platform::TFont saved = canvas.Font;
    const TPoint start = s.RotatedStart;
    canvas.Font.SetOrientation(s.Graphic->CellAngle() * 10);
    const platform::TBrushStyle brushStyle = canvas.Brush.Style;
    canvas.Brush.Style = platform::bsClear;
    const TRect clip(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
    canvas.TextRect(clip, start.X, start.Y, s.Text);
    canvas.Brush.Style = brushStyle;
    canvas.Font = saved;
    if (s.SortGlyph)
        s.SortGlyph(canvas, rect.Right - 10, rect.Top + 8);
}

void PaintNodeGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    PaintNodeGlyph(canvas, s.Rect, s.Node);
}

// The themed path applies only when the theme is loaded and a handle opens; otherwise, or on
// failure, the bar is drawn by DrawProgressBar below.
void PaintProgressGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    const TCellGraphic &g = *s.Graphic;
    if (s.ProgressThemed) {
        TThemeBinding &theme = ExtXPVS();
        if (theme.Loaded() && theme.OpenThemeData) {
            if (const platform::HTHEME handle = theme.OpenThemeData(s.Window, QStringLiteral("Progress"))) {
                const TRect bar(s.Rect.Left + s.ProgressMarginX, s.Rect.Top + s.ProgressMarginY,
                                s.Rect.Right - s.ProgressMarginX, s.Rect.Bottom - s.ProgressMarginY);
                theme.DrawThemeBackground(handle, canvas, 1, 1, bar, nullptr);
                const double p = std::clamp(s.FloatValue, 0.0, 100.0);
                TRect chunk(bar.Left + 2, bar.Top + 2, bar.Right - 2, bar.Bottom - 2);
                // The filled part is proportional to the clamped value: an inner width of 100 and
                // a value of 37.4 fill 37 pixels; a zero width draws no fill.
                chunk.Right = chunk.Left + int(std::lround(p * chunk.Width() / 100.0));
                if (chunk.Right > chunk.Left)
                    theme.DrawThemeBackground(handle, canvas, 3, 1, chunk, nullptr);
                theme.CloseThemeData(handle);
                return;
            }
        }
    }
    const TRect rect(s.Rect.Left + 2, s.Rect.Top + 2, s.Rect.Right - 2, s.Rect.Bottom - 2);
    const TColor bar = g.CellBitmapColor();
    const TColor background = g.CellIconColor();
    // With CellBoolean set, the text colours come from CellIndex and CellAngle; otherwise each is
    // the RGB inverse of its area's colour, so white (0xFFFFFF) gives black text.
    const TColor barText = g.CellBoolean() ? TColor(g.CellIndex()) : (platform::ColorToRGB(bar) ^ 0xFFFFFF);
    const TColor backgroundText =
        g.CellBoolean() ? TColor(g.CellAngle()) : (platform::ColorToRGB(background) ^ 0xFFFFFF);
    DrawProgressBar(canvas, rect, bar, barText, background, backgroundText, s.FloatValue, s.ProgressMarginX,
                    s.ProgressMarginY, g.CellErrFrom(), g.CellErrLen(), g.CellText(), s.ProgressBorderColor, false);
}

// Draws a small triangle in the top-right corner in the colour held in CellIndex, and puts the
// brush back to the cell's colour. Nothing is drawn while CommentColor is clNone.
void PaintCommentGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    if (s.CommentColor == platform::clNone)
        return;
    const TColor color = TColor(s.Graphic->CellIndex());
    const TRect &r = s.Rect;
    canvas.Pen = platform::TPen{color, 1, platform::psSolid};
    canvas.Brush = platform::TBrush{color, platform::bsSolid};
    canvas.Polygon({TPoint(r.Right - 7, r.Top), TPoint(r.Right - 2, r.Top), TPoint(r.Right - 2, r.Top + 5)});
    canvas.Brush.Color = s.Look.Brush;
}

void PaintButtonGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    TCellGraphic &g = *s.Graphic;
    const bool expand = g.CellType() == ctExpand;
    TRect button = expand ? TRect(s.Rect.Right - 13, s.Rect.Top, s.Rect.Right, s.Rect.Top + 13) : place;
    // Stores the button's offset in the cell: the top offset in the high 16 bits, the left offset
    // in the low. An offset of 4 down and 10 across gives 4 * 65536 + 10 = 262154.
    g.SetCellValue(double((button.Top - s.Rect.Top) & 0xFFFF) * 65536.0 + double((button.Left - s.Rect.Left) & 0xFFFF));
    // CellBoolean draws it pressed. A disabled button draws disabled unless it is an expand
    // button, which keeps its state.
    int state = g.CellBoolean() ? psDown : (s.ButtonHot ? psHot : psNormal);
    if (!s.ButtonEnabled && !expand)
        state = psDisabled;
    DrawButtonFace(canvas, s.Window, button, s.ButtonLook, state, s.Tones);
    // Pressed buttons shift their content 1 pixel down and right.
    if (state == psDown)
        button = TRect(button.Left + 1, button.Top + 1, button.Right + 1, button.Bottom + 1);
    // An expand button is a 13 pixel square at the top-right corner: a downward chevron while
    // CellVar is false, an upward one while it is true.
    if (expand) {
        const TRect &r = s.Rect;
        canvas.Pen = platform::TPen{platform::clBlack, 1, platform::psSolid};
        if (!g.CellVar().toBool()) {
            canvas.MoveTo(r.Right - 10, r.Top + 5);
            canvas.LineTo(r.Right - 7, r.Top + 8);
            canvas.LineTo(r.Right - 3, r.Top + 4);
        } else {
            canvas.MoveTo(r.Right - 10, r.Top + 8);
            canvas.LineTo(r.Right - 7, r.Top + 5);
            canvas.LineTo(r.Right - 3, r.Top + 9);
        }
        return;
    }
    TRect content = button;
    if (g.CellType() == ctBitButton) {
        if (auto *glyph = dynamic_cast<platform::TBitmap *>(g.CellBitmap()); glyph && !glyph->Empty()) {
            // The glyph is centred vertically, or set 3 down when it is taller than the button. It
            // is centred across only with no text and room for it, and any text then starts 4
            // pixels after it.
            int gap = (button.Height() - glyph->Height()) / 2;
            if (gap < 1)
                gap = 3;
            const bool room = glyph->Width() + 6 <= button.Width();
            int x = button.Left + 3;
            if (g.CellText().isEmpty() && room)
                x = button.Left + (button.Width() - glyph->Width()) / 2;
            const bool transparent = glyph->Transparent;
            glyph->Transparent = true;
            canvas.Draw(x, button.Top + gap, *glyph);
            glyph->Transparent = transparent;
            if (!g.CellText().isEmpty() || !room)
                content.Left = button.Left + 3 + glyph->Width() + 4;
        }
    }
    if (g.CellText().isEmpty())
        return;
    if (s.ButtonLook == plTones)
        canvas.Font.SetColor(ToneOfState(s.Tones, state).TextColor);
    content.Left += 1;
    // Text with a carriage return wraps; other text is one line centred vertically. Both end in an
    // ellipsis when cut.
    unsigned flags = platform::DT_CENTER | platform::DT_END_ELLIPSIS;
    if (g.CellText().contains(u'\r'))
        flags |= platform::DT_WORDBREAK;
    else
        flags |= platform::DT_SINGLELINE | platform::DT_VCENTER;
    const platform::TBrushStyle brushStyle = canvas.Brush.Style;
    canvas.Brush.Style = platform::bsClear;
    canvas.DrawText(g.CellText(), content, flags);
    canvas.Brush.Style = brushStyle;
}

void PaintPictureGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    auto *picture = dynamic_cast<platform::TGraphic *>(s.Graphic->CellBitmap());
    if (!picture || picture->Empty())
        return;
    TRect r = place;
    // Right to left, the rectangle is mirrored across the client width.
    if (s.RightToLeft)
        r = TRect(s.ClientWidth - place.Right, place.Top, s.ClientWidth - place.Left, place.Bottom);
    // Stretched to the rectangle unless CellAngle is noStretch.
    if (s.Graphic->CellAngle() != noStretch)
        canvas.StretchDraw(r, *picture);
    else
        canvas.Draw(r.Left, r.Top, *picture);
}

void PaintFilePictureGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const auto *picture = dynamic_cast<const TFilePicture *>(s.Graphic->CellBitmap());
    if (!picture)
        return;
    TRect r = place;
    if (s.RightToLeft)
        r = TRect(s.ClientWidth - place.Right, place.Top, s.ClientWidth - place.Left, place.Bottom);
    picture->DrawPicture(canvas, r);
}

void PaintProgressPieGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    // A fixed 20 by 20 pie at the place's top-left, with CellAngle as its value.
    DrawProgressPie(canvas, platform::Bounds(place.Left, place.Top, 20, 20), s.Graphic->CellBitmapColor(),
                    s.Graphic->CellAngle(), false);
}

void PaintRangeIndicatorGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    const TRect r(s.Rect.Left + s.ProgressMarginX, s.Rect.Top + s.ProgressMarginY, s.Rect.Right - s.ProgressMarginX,
                  s.Rect.Bottom - s.ProgressMarginY);
    const TCellGraphic &g = *s.Graphic;
    DrawRangeIndicator(canvas, r, s.IntValue, g.CellIconColor(), g.CellBitmapColor(), g.CellBoolean(), g.CellIndex());
}

// Distance from minimum over the span, rounded and kept within 0..100; equal bounds give 0 rather
// than divide by zero. Value 30 with bounds 10 and 60 gives 20 / 50, or 40.
int XPProgressPercent(int value, int minimum, int maximum)
{
    if (maximum == minimum)
        return 0;
    const double p = std::abs(double(value) - minimum) / (double(maximum) - minimum) * 100.0;
    return int(std::clamp<double>(std::round(p), 0, 100));
}

void PaintXPProgressGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    Q_UNUSED(place)
    const TRect r(s.Rect.Left + s.ProgressMarginX, s.Rect.Top + s.ProgressMarginY,
                  s.Rect.Right - s.ProgressMarginX - 1, s.Rect.Bottom - s.ProgressMarginY - 1);
    const TCellGraphic &g = *s.Graphic;
    // CellErrFrom and CellErrLen serve as the bar's minimum and maximum.
    DrawCellProgress(canvas, r, XPProgressPercent(s.IntValue, g.CellErrFrom(), g.CellErrLen()), s.XPProgress);
}

void PaintInterfaceGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    auto *cell = dynamic_cast<IInterfacedCell *>(s.Graphic->CellBitmap());
    if (!cell)
        return;
    // The rectangle is widened by 1 pixel to the left and top of the placement.
    cell->Draw(canvas, TRect(place.Left - 1, place.Top - 1, place.Right, place.Bottom), s.Grid, s.Selected, s.Row,
               s.Col);
}

void PaintShapeGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const TCellGraphic &g = *s.Graphic;
    // The shape is one pixel smaller than the graphic's size in each direction.
    DrawCellShape(canvas, place.Left, place.Top, s.Width - 1, s.Height - 1, g.CellAngle(), TColor(g.CellIndex()),
                  g.CellBitmapColor());
}

void PaintRatingGraphic(TCanvas &canvas, const TCellPaintState &s, const TRect &place)
{
    const TCellGraphic &g = *s.Graphic;
    // Rounded to the nearest half: 3.3 becomes 3.5. With 5 stars (CellAngle) this fills stars 1 to
    // 3, leaves 4 and 5 empty and puts a half star over star 4.
    const double rate = std::round(s.FloatValue * 2) / 2;
    const TColor fill = TColor(g.CellIndex());
    const TColor empty = g.CellBitmapColor();
    for (int i = 1; i <= g.CellAngle(); ++i) {
        // Stars are 16 pixels wide and set 18 apart.
        const int x = place.Left + (i - 1) * 18;
        const TColor color = i <= rate ? fill : empty;
        DrawCellShape(canvas, x, place.Top, 16, 16, csStar, color, color);
        if (i - 1 < rate && rate < i)
            DrawCellShape(canvas, x, place.Top, 16, 16, csHalfStar, fill, fill);
    }
}

// Returns the style's scroll bar width, or 0 with no window or style. Without a painter it draws
// nothing but still reports the width.
int PaintCellScrollBar(TCanvas &canvas, QWidget *window, const TRect &cell, int position, int pageSize, int range)
{
    QStyle *style = window ? window->style() : nullptr;
    if (!style)
        return 0;
    const int width = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    QPainter *painter = canvas.Handle();
    if (!painter)
        return width;
    QStyleOptionSlider opt;
    opt.initFrom(window);
    // The style lays the bar's parts out from the rectangle's origin: the
    // bar is drawn at (0, 0) of a painter moved to the cell's right edge.
    opt.rect = QRect(0, 0, width, cell.Height());
    opt.orientation = Qt::Vertical;
    opt.state |= QStyle::State_Enabled;
    opt.state &= ~QStyle::State_Horizontal;
    opt.minimum = 0;
    // The range the slider can take: range 100 with a page of 30 gives 0 to 70; a page at least as
    // large as the range gives 0.
    opt.maximum = pageSize < range ? std::max(0, range - std::max(pageSize, 0)) : 0;
    opt.pageStep = std::max(1, pageSize);
    opt.singleStep = 1;
    opt.sliderPosition = std::clamp(position, opt.minimum, opt.maximum);
    opt.sliderValue = opt.sliderPosition;
    // save and restore keep the translation from outliving this draw.
    painter->save();
    painter->translate(cell.Right - width, cell.Top);
    style->drawComplexControl(QStyle::CC_ScrollBar, &opt, painter, window);
    painter->restore();
    return width;
}

} // namespace grid
