// The base grid's cell frame: background (plain, gradient, mirror gradient,
// active row, hover row or styled selection), grid lines, then the content
// through PaintCellFull.

#include "grid/core/BaseGrid.h"

#include "grid/markup/draw/Gradients.h"

#include <algorithm>

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TGridDrawState;
using platform::TRect;
using platform::clNone;

// The unfocused colour set is the same for every style; when focused, each named style has its own
// set, and ssDefault (or any unlisted value) yields clNone in all eight fields.
TSelectionColors SelectionColors(TGridSelectionStyle style, bool focused)
{
    if (!focused)
        return {0xF8F8F8, 0xE5E5E5, 0xEFEFEF, 0xD9D9D9, 0xF0F0F0, 0xFBFAFA, clNone, clNone};
    switch (style) {
    case ssVista: return {0xFDF8F1, 0xFCEFD5, 0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone};
    case ssWin7: return {0xFCEBDC, 0xFCDBC1, 0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone};
    case ssOffice2007: return {0xD7FFFD, 0x58D4FC, 0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0x58D4FC, 0xB3F1FC};
    case ssDefault: break;
    }
    return {clNone, clNone, clNone, clNone, clNone, clNone, clNone, clNone};
}

// Paints through the grid's own canvas with content; PaintFrame then replaces the given rect with
// CellRect(col, row).
void TBaseGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state)
{
    PaintFrame(Canvas(), col, row, rect, state, true);
}

void TBaseGrid::PaintCell(TCanvas &canvas, int col, int row, TRect rect, TGridDrawState state)
{
    PaintFrame(canvas, col, row, rect, state, true);
}

// Paints without content: the caller's rect is kept, fixed cells are not forced to gdFixed, and a
// gdSelected state takes the active-row colours rather than the normal ones.
void TBaseGrid::PaintCellExt(TCanvas &canvas, int col, int row, TRect rect, TGridDrawState state)
{
    PaintFrame(canvas, col, row, rect, state, false);
}

// FPaintID changes after each full pass, so the merged-block stamps written during this pass no
// longer match on the next one and every block is painted again.
void TBaseGrid::Paint()
{
    TObjStringGrid::Paint();
    ++FPaintID;
}

// bsClear leaves the background that PaintFrame has already drawn under the text.
void TBaseGrid::PaintCellFull(TCanvas &canvas, int col, int row, TRect rect, TGridDrawState)
{
    canvas.Brush.Style = platform::bsClear;
    canvas.DrawText(Cells(col, row), rect,
                    platform::DT_SINGLELINE | platform::DT_CENTER | platform::DT_VCENTER | platform::DT_NOPREFIX);
}

void TBaseGrid::PaintFrame(TCanvas &canvas, int col, int row, TRect rect, TGridDrawState state, bool withContent)
{
    // The hidden last row shows the grid's colour only.
    if (m_cells->HideLastRow() && row == RowCount() - 1) {
        canvas.Brush = platform::TBrush{Color(), platform::bsSolid};
        canvas.Pen = platform::TPen{Color(), 1, platform::psSolid};
        canvas.Rectangle(rect);
        return;
    }
    // A merged block is painted once per pass, through its base cell, from
    // whichever of its cells comes first. The base cell stamps the pass, also
    // when it is painted directly.
    if (HasCellProperties(col, row)) {
        // ResolveBaseCell returning false means this cell is not the block's base; baseCol/baseRow
        // then name the base, which is painted instead unless this pass has already stamped it.
        int baseCol, baseRow;
        if (!ResolveBaseCell(col, row, baseCol, baseRow)) {
            const TCellProperties *base = m_cells->CellPropertiesOrNull(baseCol, baseRow);
            if (base && base->PaintID() != FPaintID)
                PaintFrame(canvas, baseCol, baseRow, rect, state, withContent);
            return;
        }
        // A merged base cell stamps itself, so a second request in the same pass (direct, or
        // through another covered cell) returns at once.
        if (IsMergedCell(col, row)) {
            TCellProperties *props = m_cells->CellPropertiesOrNull(col, row);
            if (props->PaintID() == FPaintID)
                return;
            props->SetPaintID(FPaintID);
        }
    }

    // Only the content path forces the fixed state; without content the caller's state is used as
    // given.
    if (withContent && IsFixed(col, row)) {
        state.Include(platform::gdFixed);
        state.Exclude(platform::gdSelected);
    }
    if (withContent)
        rect = CellRect(col, row);

    // A block reaching under the fixed columns or rows is clipped below them.
    const TRect savedClip = canvas.ClipRect();
    // Example: with FixedCols 1, a fixed width of 64 and a scrolled cell whose rect.Left is 40,
    // underFixedCols is true and the clip starts at x = 64; in right-to-left layout the test is on
    // rect.Right against clientW - fixedW.
    const int fixedW = col >= FixedCols() ? Layout().FixedWidth() : 0;
    const int fixedH = row >= FixedRows() ? Layout().FixedHeight() : 0;
    const int clientW = Layout().ClientWidth;
    const bool rtl = UseRightToLeftAlignment();
    const bool underFixedCols = col >= FixedCols() && FixedCols() > 0 && (rtl ? rect.Right > clientW - fixedW : rect.Left < fixedW);
    const bool underFixedRows = row >= FixedRows() && FixedRows() > 0 && rect.Top < fixedH;
    const bool clipped = underFixedCols || underFixedRows;
    if (clipped) {
        TRect area = rtl ? TRect(0, fixedH, clientW - fixedW, Layout().ClientHeight)
                         : TRect(fixedW, fixedH, clientW, Layout().ClientHeight);
        // An existing clip narrows the area further, so painting never spills outside what the
        // caller allowed.
        if (!savedClip.IsEmpty())
            area = TRect(std::max(area.Left, savedClip.Left), std::max(area.Top, savedClip.Top),
                         std::min(area.Right, savedClip.Right), std::min(area.Bottom, savedClip.Bottom));
        // No clip has been changed yet, so returning here needs no restore.
        if (area.IsEmpty())
            return; // nothing of it shows
        canvas.SetClipRect(area);
    }

    canvas.Pen.Width = 1;
    canvas.Font = Font();
    TColor colorTo = clNone;
    TColor mirrorColor = clNone;
    TColor mirrorColorTo = clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = WordWrap();
    TCellGradientDirection gradient = GradientVertical;
    // The colours, font and alignment come from the cell's visual properties; the hover and
    // active-row rules below may override the background.
    GetVisualProperties(col, row, state, false, true, true, canvas.Brush, colorTo, mirrorColor, mirrorColorTo,
                        canvas.Font, hAlign, vAlign, wordWrap, gradient);
    canvas.Pen.Color = canvas.Brush.Color;

    const bool selected = state.Contains(platform::gdSelected);
    const bool fixed = state.Contains(platform::gdFixed);
    // Hover row, then the active row over it.
    if (HoverRow && row == FHoverRowIdx && (selected ? HoverRowCells.Contains(hcSelected) : true) &&
        (fixed ? HoverRowCells.Contains(hcFixed) : true) && (selected || fixed || HoverRowCells.Contains(hcNormal))) {
        canvas.Brush.Color = HoverRowColor;
        colorTo = HoverRowColorTo;
        mirrorColor = clNone;
        mirrorColorTo = clNone;
        gradient = GradientVertical;
    }
    // The active row overrides the hover colours for scrolling cells of the current row, except
    // the current cell while FShowSel is on, and for every selected cell painted without content.
    if ((m_activeRowShow && row == Row() && (col != Col() || !FShowSel) && col >= FixedCols()) ||
        (!withContent && selected)) {
        canvas.Brush.Color = m_activeRowColor;
        colorTo = m_activeRowColorTo;
        mirrorColor = m_activeRowMirrorColor;
        mirrorColorTo = m_activeRowMirrorColorTo;
    }
    // The pen is reset so that the shapes drawn in the background step have no outline in another
    // colour.
    canvas.Pen.Color = canvas.Brush.Color;

    // Background.
    const platform::TGridOptions options = Options();
    if (selected && m_selectionStyle != ssDefault && FShowSel) {
        const platform::TGridRect sel = Selection();
        const int left = std::min(sel.Left, sel.Right);
        const int right = std::max(sel.Left, sel.Right);
        // Example: a selection with Left 3 and Right 1 gives left 1 and right 3, so column 1 is
        // spLeftEnd, 2 spMiddle and 3 spRightEnd; a single-column selection (left == right) is
        // spWhole.
        const int piece = left == col && col < right   ? spLeftEnd
                          : right == col && col > left ? spRightEnd
                          : left < col && col < right  ? spMiddle
                                                       : spWhole;
        TRect r = rect;
        // Without vertical or horizontal grid lines the rect grows by one pixel to the right or
        // bottom; right-to-left layout adds one more in both directions.
        if (!options.Contains(platform::goVertLine))
            ++r.Right;
        if (!options.Contains(platform::goHorzLine))
            ++r.Bottom;
        if (rtl) {
            ++r.Right;
            ++r.Bottom;
        }
        // goDrawFocusSelected keeps the focused colours while the grid does not have focus.
        const bool focused = GridFocused() || options.Contains(platform::goDrawFocusSelected);
        const TSelectionColors c = SelectionColors(m_selectionStyle, focused);
        DrawStyledSelection(canvas, c.Color, c.ColorTo, piece, r, Color(), c.EdgeColor, c.BorderColor,
                            c.BorderColorBottom, c.BorderColorTop, c.ColorMirrorTo, c.ColorMirror);
    } else if (!(IsStyled() && (fixed || selected))) {
        // With no mirror end colour this is a two-colour gradient, horizontal only for
        // GradientHorizontal; otherwise a mirror gradient is drawn over the whole rect.
        if (mirrorColorTo == clNone)
            DrawGradient(canvas, canvas.Brush.Color, colorTo, gradient == GradientHorizontal, rect, 64);
        else
            DrawMirrorGradientRect(canvas, rect, canvas.Brush.Color, true, false, clNone, true, mirrorColorTo,
                                   mirrorColor, colorTo);
    }

    // Grid lines: fixed cells 1 pixel in their colour, the others
    // GridLineWidth wide, drawn inside the cell at its right and bottom.
    int d;
    // d is how far the line is moved inside the cell: for width 1, d = 1; for width 3, d = 2; for
    // width 0, d = 0, and the pen then keeps the background colour.
    if (fixed) {
        canvas.Pen = platform::TPen{m_gridFixedLineColor, 1, platform::psSolid};
        d = 1;
    } else {
        if (m_gridLineWidth > 0)
            canvas.Pen.Color = m_gridLineColor;
        canvas.Pen.Width = m_gridLineWidth;
        canvas.Pen.Style = platform::psSolid;
        d = (m_gridLineWidth + 1) / 2;
    }
    // Column 0 of a grid with nodes gets no horizontal line.
    const bool noTreeColumn = !(col == 0 && HasNodes());
    if (noTreeColumn &&
        ((options.Contains(platform::goHorzLine) && !fixed) || (options.Contains(platform::goFixedHorzLine) && fixed))) {
        // With d = 1 the horizontal line lies on the cell's last pixel row, Bottom - 1.
        canvas.MoveTo(rect.Left - d + 1, rect.Bottom - d);
        canvas.LineTo(rect.Right - d + 1, rect.Bottom - d);
    }
    if (((options.Contains(platform::goVertLine) && !fixed) || (options.Contains(platform::goFixedVertLine) && fixed))) {
        // In right-to-left layout the vertical line sits one pixel further right.
        const int x = rtl ? rect.Right - d + 1 : rect.Right - d;
        canvas.MoveTo(x, rect.Bottom - d);
        canvas.LineTo(x, rect.Top - d);
    }

    // The content inside the lines.
    if (withContent) {
        // Fixed cells lose 1 pixel on the right and 2 at the bottom; other cells are inset by the
        // line width on every side.
        TRect inner = rect;
        if (fixed) {
            inner.Right -= 1;
            inner.Bottom -= 2;
        } else {
            inner = TRect(rect.Left + m_gridLineWidth, rect.Top + m_gridLineWidth, rect.Right - m_gridLineWidth,
                          rect.Bottom - m_gridLineWidth);
        }
        PaintCellFull(canvas, col, row, inner, state);
    }

    // The clip is restored only when this call replaced it, and the brush is reset because
    // PaintCellFull leaves it clear.
    if (clipped)
        canvas.SetClipRect(savedClip);
    canvas.Brush.Style = platform::bsSolid;
    canvas.Pen.Style = platform::psSolid;
}

} // namespace grid
