/*
 * Draws the outline's graphics in column 0 from one TNodePaint value: PaintNodeGlyph draws a node
 * row's expand or contract glyph with the short tree stubs above and below it, and PaintTreeLines
 * draws a row's connector lines for its own level and each level above. Both work in canvas pixels
 * offset by Base and Indent, and both restore the caller's pen (and, for the glyph, the brush)
 * before returning. cnFlat, cn3D and a cnGlyph without two non-empty bitmaps draw the small
 * painted box of PaintNodeBox; cnLeaf and cnXP draw named resource bitmaps instead.
 */
#include "grid/core/paint/TreePaint.h"

#include "grid/markup/draw/ThemedParts.h"

#include "platform/graphics/FrameControl.h"
#include "platform/graphics/Resources.h"

#include <algorithm>

namespace grid {

using platform::TCanvas;
using platform::TRect;

namespace {

void Line(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The 8 x 8 box of the flat, 3D and glyph-less glyph types.
void PaintNodeBox(TCanvas &canvas, int left, int top, const TNodePaint &node)
{
    // The brush fills the box in both branches. Flat draws a frame in NodeColor with a horizontal
    // bar through its middle, and a vertical bar across it when contracted, so a contracted node
    // shows a plus and an expanded one a minus.
    canvas.Brush = platform::TBrush{node.Color, platform::bsSolid};
    if (node.Type == cnFlat) {
        canvas.Pen = platform::TPen{node.NodeColor, 1, platform::psSolid};
        canvas.Rectangle(left, top, left + 9, top + 9);
        Line(canvas, left + 2, top + 4, left + 7, top + 4);
        if (node.Contracted)
            Line(canvas, left + 4, top + 2, left + 4, top + 7);
        return;
    }
    // Other box types fill an 8 x 8 square and bevel its edge: raised when contracted, sunken when
    // expanded.
    canvas.Pen = platform::TPen{node.Color, 1, platform::psSolid};
    canvas.FillRect(TRect(left, top, left + 8, top + 8));
    platform::DrawEdge(canvas, TRect(left, top, left + 8, top + 8),
                       node.Contracted ? platform::BDR_RAISEDINNER : platform::BDR_SUNKENINNER, platform::BF_RECT);
}

} // namespace

void PaintNodeGlyph(TCanvas &canvas, const TRect &rect, const TNodePaint &node)
{
    const int I = node.Indent;
    const int N = node.NodeIndent;
    const int top = rect.Top;
    const int bottom = rect.Bottom;
    const int mid = (top + bottom) / 2;
    // Saved here and restored at the end, so every glyph type leaves the canvas's pen and brush as
    // the caller set them.
    const platform::TPen savedPen = canvas.Pen;
    const platform::TBrush savedBrush = canvas.Brush;
    // The stubs joining the glyph to the tree.
    if (node.ShowTree && node.NormalRow) {
        canvas.Pen = platform::TPen{node.TreeColor, 1, platform::psSolid};
        // The stub column; with Base 0, Indent 24 and NodeIndent 12 it is 24 - 12 + 6 + 2 = 20,
        // the same column PaintTreeLines uses for its vertical line.
        const int x = node.Base + I - N + N / 2 + 2;
        // The lower stub runs from the middle to the bottom only when a next row exists with a
        // positive indent, and not when this node is contracted and the next row is less indented.
        if (node.HasNext && node.NextIndent > 0 && !(node.Contracted && node.NextIndent < I))
            Line(canvas, x, mid, x, bottom);
        // The upper stub is 6 pixels long and drawn only when the previous row is indented at
        // least as far as this one.
        if (node.PrevIndent >= I)
            Line(canvas, x, top, x, top + 6);
    }
    const int shift = node.ShiftRight ? 1 : 0;
    // With Base 0, Indent 24 and NodeIndent 12 the glyph area starts at 24 - 6 - 4 = 14, or 15
    // with ShiftRight.
    const int left = node.Base + I - N / 2 - 4 + shift;
    const int height = rect.Height();
    bool box = false;
    switch (node.Type) {
    // cn3D fills from left to the cell's right edge, draws white top and left edges and grey right
    // and bottom edges, and then also gets the box drawn on top of it.
    case cn3D: {
        const TRect area(left, top, rect.Right, bottom);
        canvas.Brush = platform::TBrush{node.Color, platform::bsSolid};
        canvas.FillRect(area);
        canvas.Pen = platform::TPen{platform::clWhite, 1, platform::psSolid};
        Line(canvas, area.Left, area.Bottom - 1, area.Left, area.Top);
        canvas.LineTo(area.Right, area.Top);
        canvas.Pen.Color = 0x808080;
        Line(canvas, area.Right - 1, area.Top, area.Right - 1, area.Bottom - 1);
        canvas.LineTo(area.Left, area.Bottom - 1);
        box = true;
        break;
    }
    case cnLeaf:
        // The 12-pixel leaf bitmap is centred vertically: a 20-pixel row puts it at top + 4; a row
        // shorter than 12 puts it at top.
        DrawTransparentResBitmap(canvas, node.Background,
                                 TRect(left, top + std::max(0, height - 12) / 2, left + 12, bottom),
                                 node.Contracted ? QStringLiteral("ESGLEAFCLOSE") : QStringLiteral("ESGLEAFOPEN"));
        break;
    case cnXP:
        // The XP bitmap is 10 pixels wide and starts 4 pixels right of left, the same place as the
        // painted box.
        DrawTransparentResBitmap(canvas, node.Background,
                                 TRect(left + 4, top + std::max(0, height - 10) / 2, left + 14, bottom),
                                 node.Contracted ? QStringLiteral("XPNODEC") : QStringLiteral("XPNODEO"));
        break;
    case cnGlyph:
        // Both bitmaps must exist and be non-empty, or the painted box is drawn. The vertical
        // centring uses ContractGlyph's height for either bitmap.
        if (node.ExpandGlyph && node.ContractGlyph && !node.ExpandGlyph->Empty() && !node.ContractGlyph->Empty()) {
            const platform::TBitmap &glyph = node.Contracted ? *node.ContractGlyph : *node.ExpandGlyph;
            const int y = top + std::max(0, height - node.ContractGlyph->Height()) / 2;
            DrawBitmapTransparent(canvas, glyph, node.Background, TRect(left, y, left + glyph.Width(), bottom));
        } else {
            box = true;
        }
        break;
    case cnFlat: box = true; break;
    }
    if (box)
        PaintNodeBox(canvas, left + 4, top + std::max(0, height - 8) / 2, node);
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
}

void PaintTreeLines(TCanvas &canvas, const TRect &rect, const TNodePaint &node)
{
    const int N = node.NodeIndent;
    const int L = node.Level;
    const int left = node.Base + node.Indent;
    // With Base 0, Indent 24 and NodeIndent 12, c is 24 + 6 - 12 + 2 = 20, the glyph's stub
    // column.
    const int c = left + N / 2 - N + 2;
    const int top = rect.Top;
    const int bottom = rect.Bottom;
    const int mid = (top + bottom) / 2;
    const platform::TPen savedPen = canvas.Pen;
    canvas.Pen = platform::TPen{node.TreeColor, 1, platform::psSolid};
    // Rows below the top level get a horizontal branch from c at mid-height, out to the cell's
    // right edge with ShowTreeFull or to 4 pixels past the indent without it.
    if (L > 0)
        Line(canvas, c, mid, node.ShowTreeFull ? rect.Right : left + 4, mid);
    // SpanType 1 (last of its branch) stops at mid-height. SpanType 2 runs 4 pixels past the
    // bottom so the line meets the next row's line.
    if (node.SpanType == 1)
        Line(canvas, c, top, c, mid);
    else if (node.SpanType == 2)
        Line(canvas, c, top, c, bottom + 4);
    // Each ancestor level i gets a vertical line at c - NodeIndent x i; with c 20, NodeIndent 12
    // and Level 2 that is x 8 and x -4.
    for (int i = 1; i <= L; ++i) {
        const int x = c - N * i;
        Line(canvas, x, top, x, mid);
        // On the grid's last row, and above a row at level 0, each level except the outermost
        // turns right at mid-height for NodeIndent pixels. Otherwise the line continues 4 pixels
        // past the bottom.
        if (node.LastRow) {
            if (i < L)
                canvas.LineTo(c + N - N * i, mid);
        } else if (node.NextLevel != 0) {
            canvas.LineTo(x, bottom + 4);
        } else if (i < L) {
            canvas.LineTo(c + N - N * i, mid);
        }
    }
    canvas.Pen = savedPen;
}

} // namespace grid
