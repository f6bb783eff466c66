// Fixed and header cells of the string grid: the hover, pressed and
// drop-down gradients, the active-cell and sorted-column headers, the look
// gradients and edges, the list-view header of the theme, the row
// indicator, the filter and sort glyphs.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/ExtGridPaintScratch.h"
#include "grid/core/GridResources.h"

#include "grid/markup/ColorMath.h"
#include "grid/markup/draw/Gradients.h"
#include "grid/markup/draw/ThemeBinding.h"
#include "grid/markup/draw/ThemedParts.h"

#include "platform/graphics/FrameControl.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TColor;
using platform::TGridDrawState;
using platform::TRect;

namespace {

// A gradient split into top and bottom halves, framed in Border (clNone:
// no frame).
void HeaderGradient(TCanvas &canvas, const TRect &rect, TColor from, TColor to, TColor mirrorFrom, TColor mirrorTo,
                    TColor border)
{
    // The trailing colours go in the order mirrorTo, mirrorFrom, to, the same order the direct
    // call in PaintFixedBackground uses.
    DrawMirrorGradientRect(canvas, rect, from, true, false, border, true, mirrorTo, mirrorFrom, to);
}

// A bitmap drawn with its bottom-left pixel's colour left out.
void DrawAutoTransparent(TCanvas &canvas, int x, int y, platform::TBitmap &bitmap)
{
    // The bitmap's own Transparent setting is put back after drawing, so other users of the bitmap
    // see no change.
    const bool was = bitmap.Transparent;
    bitmap.Transparent = true;
    canvas.Draw(x, y, bitmap);
    bitmap.Transparent = was;
}

// ColorToRGB runs first, so a system colour constant becomes its RGB value before it is halved.
TColor Halved(TColor color) { return static_cast<TColor>(HalveColor(platform::ColorToRGB(color))); }

} // namespace

// Returns whether a background was painted. Looks other than the gradient looks and a non-flat
// list view paint none. The method may narrow rect by 16 pixels for a drop-down button and by the
// row indicator's width. indicatorWidth is written only when the indicator is drawn.
bool TExtStringGrid::PaintFixedBackground(TCanvas &canvas, int col, int realCol, int row, TRect &rect,
                                          TGridDrawState state, const TPaintScratch &scratch, int &indicatorWidth)
{
    Q_UNUSED(state)
    const TFixedGradientColors &g = FQLXGradient;
    const bool gradientLook =
        FLook == glQLX || FLook == glXP || FLook == glVista || FLook == glWin7 || FLook == glOffice2007;
    bool painted = false;
    if (gradientLook) {
        const bool moving = GridState() == platform::gsColMoving;
        // During a column move the hover follows the moved column rather than the mouse cell; in
        // design mode nothing shows as hovered.
        const bool hovered =
            IsHoverFixedCell(col, row) && !Designing() &&
            ((col == FHoverFixedX && row == FHoverFixedY && !moving) || (moving && col == FMoveColInd));
        if (hovered) {
            TRect r = rect;
            // The gradient rectangle reaches one pixel below the cell rect.
            r.Bottom += 1;
            const bool dropDown = m_controlLook.FixedDropDownButton() && CanShowFixedDropDown(realCol, row);
            const auto hover = [&](const TRect &area) {
                HeaderGradient(canvas, area, g[fgHoverFrom], g[fgHoverTo], g[fgHoverMirrorFrom], g[fgHoverMirrorTo],
                               g[fgHoverBorder]);
            };
            const auto down = [&](const TRect &area) {
                HeaderGradient(canvas, area, g[fgDownFrom], g[fgDownTo], g[fgDownMirrorFrom], g[fgDownMirrorTo],
                               g[fgDownBorder]);
            };
            // The hover look shows unless a fixed cell is pushed or a column with a valid index is
            // being moved. Otherwise the pressed look shows, split when a drop-down button is
            // present.
            if (!FFixedCellPushed && (!moving || FMoveColInd < 0)) {
                hover(r);
            } else if (dropDown) {
                // For a cell from x 100 to 200, the text part spans 100 to 184 and the button 184
                // to 200. The pressed half is the button when FDropDownDown is set and the text
                // otherwise, and the other half gets the hover gradient.
                const TRect text(r.Left, r.Top, r.Right - 16, r.Bottom);
                const TRect button(r.Right - 16, r.Top, r.Right, r.Bottom);
                if (FDropDownDown) {
                    down(button);
                    hover(text);
                } else {
                    down(text);
                    hover(button);
                }
            } else {
                down(r);
            }
            if (dropDown) {
                canvas.Pen = platform::TPen{FFixedCellPushed ? g[fgDownBorder] : g[fgHoverBorder], 1,
                                            platform::psSolid};
                // The separator and arrow are drawn on the original rect. rect.Right then moves 16
                // pixels left, so later header content stays clear of the button.
                canvas.MoveTo(rect.Right - 16, rect.Top);
                canvas.LineTo(rect.Right - 16, rect.Bottom);
                DrawDownArrow(canvas, rect.Right - 8, rect.Top + 8, platform::clBlack);
                rect.Right -= 16;
            }
            painted = true;
        } else if (FActiveCellShow && ((row == Row() && TBaseGrid::FixedCols() > 0 && col == TBaseGrid::FixedCols() - 1) ||
                                       (col == Col() && TBaseGrid::FixedRows() > 0 && row == TBaseGrid::FixedRows() - 1))) {
            HeaderGradient(canvas, rect, FActiveCellColor, FActiveCellColorTo, clNone, clNone, clNone);
            painted = true;
        } else {
            const TSortSettings &sort = SortSettings();
            // Only the last fixed row of the sorted column gets the sort header colours; realCol
            // is compared because the sort column is a real index. Cells in fixed columns qualify
            // only when the sort settings allow fixed columns.
            if (sort.Column() != -1 && sort.HeaderColor() != clNone && realCol == sort.Column() &&
                row == TBaseGrid::FixedRows() - 1 && (col >= TBaseGrid::FixedCols() || sort.FixedCols())) {
                HeaderGradient(canvas, rect, sort.HeaderColor(), sort.HeaderColorTo(), sort.HeaderMirrorColor(),
                               sort.HeaderMirrorColorTo(), clNone);
                painted = true;
            } else if (!FFlat) {
                // The default look gradient comes from the scratch colours; only glVista gets a
                // frame colour, and the other looks get none.
                DrawMirrorGradientRect(canvas, rect, scratch.Brush, true, true, FLook == glVista ? 0xFFFFFF : clNone,
                                       true, scratch.MirrorColorTo, scratch.MirrorColor, scratch.ColorTo);
                painted = true;
            }
        }
    } else if (FLook == glListView && !FFlat) {
        TThemeBinding &theme = ExtXPVS();
        if (FIsWinXP && theme.Loaded() && theme.OpenThemeData) {
            TRect r = rect;
            r.Bottom += 1;
            // The header theme is opened for each cell and closed after drawing. When no handle
            // comes back, no themed background is drawn, but the white top line still is.
            const platform::HTHEME header = theme.OpenThemeData(this, QStringLiteral("header"));
            const bool inside = col == FHotFixedCell.X && row == FHotFixedCell.Y;
            const int part = inside ? 1 : 3;
            // The hot fixed cell uses part 1 and state 3 when pushed or 2 otherwise; every other
            // cell uses part 3 and state 1.
            const int themeState = !inside ? 1 : (FFixedCellPushed ? 3 : 2);
            if (header) {
                theme.DrawThemeBackground(header, canvas, part, themeState, r, nullptr);
                theme.CloseThemeData(header);
            }
            canvas.Pen = platform::TPen{platform::clWhite, 1, platform::psSolid};
            canvas.MoveTo(rect.Left, rect.Top);
            canvas.LineTo(rect.Right, rect.Top);
        } else {
            // Without usable theming a list-view header is a button-face rectangle outlined with a
            // white pen.
            canvas.Brush = platform::TBrush{platform::clBtnFace, platform::bsSolid};
            canvas.Pen = platform::TPen{platform::clWhite, 1, platform::psSolid};
            canvas.Rectangle(rect);
        }
        painted = true;
    }
    // The brush is reset to the scratch colour and solid style whatever the painters above left on
    // the canvas.
    canvas.Brush.Color = scratch.Brush;
    canvas.Brush.Style = platform::bsSolid;

    // The row indicator.
    if (realCol == 0 && row == Row() && TBaseGrid::FixedCols() > 0 && !m_rowIndicator.Empty() &&
        !(RowCount() == TBaseGrid::FixedRows() && FixedRowAlways())) {
        const int h = m_rowIndicator.Height();
        int y = rect.Top;
        // With a 20-pixel-high rect and a 16-pixel bitmap, centring puts the bitmap 2 pixels below
        // the top, and bottom alignment 4 pixels below it.
        if (FVAlignment == vtaCenter)
            y = rect.Top + (rect.Height() - h) / 2;
        else if (FVAlignment == vtaBottom)
            y = rect.Bottom - h;
        DrawAutoTransparent(canvas, rect.Left + 2, y, m_rowIndicator);
        // The 2-pixel left margin is counted in indicatorWidth, and rect.Left advances by it so
        // the cell's content starts after the indicator.
        indicatorWidth = m_rowIndicator.Width() + 2;
        rect.Left += indicatorWidth;
    }
    return painted;
}

// rect is taken by value, so the shifts made here never reach the caller. Look edges are drawn
// only for fixed-look cells of non-flat grids. The right-fixed-column frame and the pushed edge
// are checked on their own.
void TExtStringGrid::PaintFixedEdges(TCanvas &canvas, int col, int realCol, int row, TRect rect)
{
    const platform::TGridOptions options = Options();
    if (IsFixedLook(col, row) && !FFlat) {
        switch (FLook) {
        case glClassic: {
            // The classic look works on a rect moved one pixel right and down. It draws raised
            // edges and then a black right and bottom line inside it.
            const TRect r(rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom + 1);
            platform::DrawEdge(canvas, r, platform::BDR_RAISEDINNER, platform::BF_LEFT | platform::BF_TOP);
            platform::DrawEdge(canvas, r, platform::BDR_RAISEDOUTER | platform::BDR_RAISEDINNER,
                               platform::BF_RIGHT | platform::BF_BOTTOM);
            canvas.Pen = platform::TPen{platform::clBlack, 1, platform::psSolid};
            canvas.MoveTo(r.Right - 1, r.Top);
            canvas.LineTo(r.Right - 1, r.Bottom - 1);
            canvas.LineTo(r.Left - 1, r.Bottom - 1);
            break;
        }
        case glQLX:
        case glXP:
            if (options.Contains(platform::goFixedHorzLine)) {
                // Both lines follow only the fixed horizontal-line option: a dark bottom line in
                // half the fixed colour, then a white highlight along the top and left.
                const int bottom = rect.Bottom + 1;
                canvas.Pen = platform::TPen{Halved(FixedColor()), 1, platform::psSolid};
                canvas.MoveTo(rect.Left, bottom - 1);
                canvas.LineTo(rect.Right - 1, bottom - 1);
                canvas.Pen.Color = platform::clWhite;
                canvas.MoveTo(rect.Right - 2, rect.Top + 1);
                canvas.LineTo(rect.Left + 1, rect.Top + 1);
                canvas.LineTo(rect.Left + 1, bottom - 1);
            }
            break;
        case glSoft: {
            // The soft look also reaches one pixel past the right edge, and its vertical pair of
            // lines follows the fixed vertical-line option.
            const int right = rect.Right + 1;
            const int bottom = rect.Bottom + 1;
            if (options.Contains(platform::goFixedHorzLine)) {
                canvas.Pen = platform::TPen{Halved(FixedColor()), 1, platform::psSolid};
                canvas.MoveTo(rect.Left, bottom - 1);
                canvas.LineTo(right - 1, bottom - 1);
                canvas.Pen.Color = platform::clWhite;
                canvas.MoveTo(right, rect.Top + 1);
                canvas.LineTo(rect.Left + 1, rect.Top + 1);
                canvas.LineTo(rect.Left + 1, bottom - 1);
            }
            if (options.Contains(platform::goFixedVertLine)) {
                canvas.Pen = platform::TPen{Halved(FixedColor()), 1, platform::psSolid};
                canvas.MoveTo(right - 2, rect.Top);
                canvas.LineTo(right - 2, bottom - 1);
                canvas.Pen.Color = platform::clWhite;
                canvas.MoveTo(right - 1, rect.Top);
                canvas.LineTo(right - 1, bottom - 1);
            }
            break;
        }
        default: break;
        }
    }
    // The lines around the right fixed columns of a flat grid.
    const int total = ColCount() + NumHiddenColumns();
    if (FFlat && FLook != glClassic && FixedRightCols() > 0 && realCol >= total - FixedRightCols() && realCol < total) {
        // The grey frame lies one pixel outside the rect on each side that its grid-line option
        // enables.
        canvas.Pen = platform::TPen{0x808080, 1, platform::psSolid};
        if (options.Contains(platform::goFixedHorzLine)) {
            canvas.MoveTo(rect.Left - 1, rect.Top - 1);
            canvas.LineTo(rect.Right + 1, rect.Top - 1);
            canvas.MoveTo(rect.Left - 1, rect.Bottom + 1);
            canvas.LineTo(rect.Right + 1, rect.Bottom + 1);
        }
        if (options.Contains(platform::goFixedVertLine)) {
            canvas.MoveTo(rect.Left - 1, rect.Top - 1);
            canvas.LineTo(rect.Left - 1, rect.Bottom + 1);
            canvas.MoveTo(rect.Right + 1, rect.Top - 1);
            canvas.LineTo(rect.Right + 1, rect.Bottom + 1);
        }
    }
    // A fixed cell pressed as a button shows sunken until the release.
    if (FFixedCellPushed && FFixedAsButtons && !FPushedFixedCell.IsEmpty() &&
        TBaseGrid::CellRect(col, row) == FPushedFixedCell)
        platform::DrawEdge(canvas, FPushedFixedCell, platform::BDR_SUNKENINNER, platform::BF_RECT);
}

void TExtStringGrid::PaintFilterGlyph(TCanvas &canvas, int realCol, const TRect &rect)
{
    // A column with an active filter uses the active glyph. An empty bitmap falls back to the
    // resource bitmap in the 16 pixels at the right, passed FixedColor.
    platform::TBitmap &glyph = m_filter.HasFilter(realCol) ? m_filterGlyphs.GlyphActive : m_filterGlyphs.Glyph;
    if (glyph.Empty()) {
        RegisterGridResources();
        DrawTransparentResBitmap(canvas, FixedColor(), TRect(rect.Right - 16, rect.Top, rect.Right, rect.Bottom),
                                 QStringLiteral("ESGFILT"));
        return;
    }
    DrawAutoTransparent(canvas, rect.Right - 16, rect.Top, glyph);
}

// Takes y before x. Bitmap glyphs are used only when both the up and down bitmaps of the chosen
// set are loaded; otherwise the marks are drawn as shapes.
void TExtStringGrid::DrawSortGlyph(TCanvas &canvas, int col, int y, int x)
{
    const TSortSettings &sort = SortSettings();
    const bool indexed = sort.IndexShow();
    platform::TBitmap &up = indexed ? m_sortGlyphs.IndexUpGlyph : m_sortGlyphs.UpGlyph;
    platform::TBitmap &down = indexed ? m_sortGlyphs.IndexDownGlyph : m_sortGlyphs.DownGlyph;
    const bool glyphs = !up.Empty() && !down.Empty();
    if (UseRightToLeftAlignment()) {
        // In right-to-left mode x is mirrored and moved left past the glyph. With ClientWidth 500,
        // x 100 and no bitmaps, the result is 500 - 100 - 4 - 7 = 389.
        x = Layout().ClientWidth - x - 4;
        x -= glyphs ? up.Width() + 7 : 7;
    }
    const platform::TPen savedPen = canvas.Pen;
    const platform::TBrush savedBrush = canvas.Brush;
    const platform::TFont savedFont = canvas.Font;
    if (indexed) {
        // A column missing from the sort indexes returns here, before the canvas has been changed.
        const int position = SortIndexes().FindIndex(col);
        if (position < 0)
            return;
        const bool ascending = SortIndexes().SortDirections(position);
        canvas.Brush = platform::TBrush{sort.IndexColor(), platform::bsSolid};
        canvas.Pen = platform::TPen{platform::clBlack, 1, platform::psSolid};
        // In a descending sort the drawn triangle points down, and in an ascending sort it points
        // up; both are filled with the index colour.
        if (!ascending) {
            if (!glyphs)
                canvas.Polygon({{x - 7, y - 5}, {x + 7, y - 5}, {x, y + 8}});
            else
                DrawAutoTransparent(canvas, x - 7, y - 7, m_sortGlyphs.IndexUpGlyph);
        } else {
            if (!glyphs)
                canvas.Polygon({{x - 6, y + 8}, {x + 6, y + 8}, {x, y - 4}});
            else
                DrawAutoTransparent(canvas, x - 7, y - 7, m_sortGlyphs.IndexDownGlyph);
        }
        canvas.Brush.Style = platform::bsClear;
        canvas.Font = platform::TFont(canvas.Font.Name(), 6, 0, platform::clBlack);
        // The number shown is the column's place in the sort order counted from 1, in black
        // 6-point text. It is raised by 2 more pixels for a descending sort.
        canvas.TextOut(x - 2, ascending ? y - 2 : y - 4, QString::number(position + 1));
    } else if (!glyphs) {
        // Without bitmaps the plain mark is an 8-pixel triangle. A white edge and two grey edges
        // give it a raised look, and it points down when descending.
        canvas.Pen = platform::TPen{platform::clWhite, 1, platform::psSolid};
        if (sort.Direction() == sdDescending) {
            canvas.MoveTo(x + 4, y - 4);
            canvas.LineTo(x, y + 4);
            canvas.Pen.Color = 0x808080;
            canvas.LineTo(x - 4, y - 4);
            canvas.LineTo(x + 4, y - 4);
        } else {
            canvas.MoveTo(x - 4, y + 4);
            canvas.LineTo(x + 4, y + 4);
            canvas.LineTo(x, y - 4);
            canvas.Pen.Color = 0x808080;
            canvas.LineTo(x - 4, y + 4);
        }
        canvas.Pen.Color = platform::clBlack;
    } else {
        // The bitmap is placed 4 pixels up and left of (x, y). The down bitmap is used for a
        // descending sort and the up bitmap otherwise.
        DrawAutoTransparent(canvas, x - 4, y - 4, sort.Direction() == sdDescending ? down : up);
        canvas.Brush.Color = FixedColor();
    }
    // Pen, brush and font are restored on every path that reaches here, which undoes the font and
    // colour changes made above.
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
    canvas.Font = savedFont;
}

} // namespace grid
