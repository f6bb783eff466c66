/*
 * Paints the grid's floating footer strip and handles its mouse input. ForEachColumn walks the
 * grid's displayed columns, fixed ones first and then from LeftCol, and hands each its x offset
 * and width. StripWidth, ColumnAt and both painters build on it, so the strip follows the grid's
 * column widths and scroll position. Mirror flips rectangles when the grid uses right-to-left
 * alignment, and ColumnAt flips its x, so the walk itself always runs left to right. Paint picks a
 * painter by FooterStyle and then draws the border line; the hint and mouse handlers map the
 * cursor to a column and forward to the grid's events, with FLastHintX tracking the column whose
 * hint is up.
 */
#include "grid/core/satellite/FooterPanel.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/SatelliteText.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/controls/Forms.h"

#include <algorithm>

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TRect;

// Starts hidden and zero-sized, and never takes keyboard focus.
TFooterPanel::TFooterPanel(TExtStringGrid *grid) : TCustomControl(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("floatingFooter"));
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
}

// The visitor gets (column, x, width, fixed) and returns false to stop early, with x the running
// sum of the earlier widths; one fixed column of 20 and LeftCol 3 with widths of 50 visit column 0
// at 0, column 3 at 20 and column 4 at 70. With no grid, nothing is visited.
template <typename F>
void TFooterPanel::ForEachColumn(F &&visit) const
{
    const TExtStringGrid *g = m_grid.data();
    if (!g)
        return;
    int x = 0;
    // FixedCols is clamped to ColCount, and the scrolled columns start no earlier than the first
    // non-fixed one, so no column is visited twice.
    const int fixed = std::min(g->FixedCols(), g->ColCount());
    for (int c = 0; c < fixed; ++c) {
        const int w = g->ColWidths(c);
        if (!visit(c, x, w, true))
            return;
        x += w;
    }
    for (int c = std::max(g->LeftCol(), fixed); c < g->ColCount(); ++c) {
        const int w = g->ColWidths(c);
        if (!visit(c, x, w, false))
            return;
        x += w;
    }
}

// The right edge of the last visited column; 0 with no grid or no columns.
int TFooterPanel::StripWidth() const
{
    int total = 0;
    ForEachColumn([&](int, int x, int w, bool) {
        total = x + w;
        return true;
    });
    return total;
}

int TFooterPanel::ColumnAt(int x) const
{
    const TExtStringGrid *g = m_grid.data();
    // In right-to-left the strip runs from the right edge, so x is flipped into the left-to-right
    // coordinates that ForEachColumn uses; with width 300, x 290 looks up 10.
    if (g && g->UseRightToLeftAlignment())
        x = width() - x;
    // Stays -1 when x falls before 0 or past the last column.
    int found = -1;
    ForEachColumn([&](int c, int left, int w, bool) {
        if (x >= left && x < left + w) {
            found = c;
            return false;
        }
        return true;
    });
    return found;
}

TRect TFooterPanel::Mirror(const TRect &r) const
{
    const TExtStringGrid *g = m_grid.data();
    if (!g || !g->UseRightToLeftAlignment())
        return r;
    // Flips horizontally about the panel's width, so with width 300 the span 0..70 becomes
    // 230..300; left-to-right rectangles come back unchanged.
    return TRect(width() - r.Right, r.Top, width() - r.Left, r.Bottom);
}

void TFooterPanel::PaintFixedLastRow(TCanvas &c, int stripWidth)
{
    TExtStringGrid &g = *m_grid;
    const int h = height();
    const platform::TGridOptions options = g.Options();
    const bool vert = options.Contains(platform::goFixedVertLine);
    const bool horz = options.Contains(platform::goFixedHorzLine);
    const TGridLook look = g.Look();
    // Only these looks, when not flat, get the white highlight at each column's left edge and
    // cells shifted right by one past it.
    const bool raisedLook =
        (look == glSoft || look == glQLX || look == glXP || look == glVista) && !g.Flat();
    const int lastRow = g.RowCount() - 1;

    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = g.FloatingFooter().Color();
    // The column area takes the footer colour and the rest takes the grid colour; std::max keeps
    // the second rectangle from turning negative when the columns are wider than the panel.
    c.FillRect(Mirror(TRect(0, 0, stripWidth, h)));
    c.Brush.Color = g.Color();
    c.FillRect(Mirror(TRect(stripWidth, 0, std::max(stripWidth, width()), h)));
    // With no rows there is no last row to draw, only the background.
    if (lastRow < 0)
        return;

    // Each end point is mirrored as a zero-width rectangle because Mirror works on rectangles.
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        c.Pen.Color = color;
        c.Pen.Width = 1;
        c.Pen.Style = platform::psSolid;
        const TRect a = Mirror(TRect(x1, y1, x1, y1));
        const TRect b = Mirror(TRect(x2, y2, x2, y2));
        c.MoveTo(a.Left, a.Top);
        c.LineTo(b.Left, b.Top);
    };
    // First pass draws the grid lines, the top edge and each column's right divider; scrolled
    // dividers are grey except in the Vista look.
    ForEachColumn([&](int, int x, int w, bool fixed) {
        if (vert && raisedLook)
            line(platform::clWhite, x, 0, x, h);
        if (horz)
            line(g.GridLineColor(), x, 0, x + w, 0);
        if (vert)
            line(fixed || look == glVista ? g.GridLineColor() : TColor(0x808080), x + w - 1, 0, x + w - 1, h);
        return true;
    });

    // Second pass draws the last row's cells, each rectangle one pixel short of its divider and
    // below the top line when there is one.
    ForEachColumn([&](int col, int x, int w, bool fixed) {
        TRect r(x, horz ? 1 : 0, x + w - 1, h);
        // A merged cell extends to the right edge the grid gives for it, so it is not cut at this
        // column.
        if (g.IsMergedCell(col, lastRow))
            r.Right = g.CellRect(col, lastRow).Right - 1;
        if (horz && raisedLook)
            ++r.Left;
        r = Mirror(r);
        platform::TGridDrawState state;
        state.Include(platform::gdFixed);
        // Fixed columns are painted only by the grid and only at a base cell, so a merged span is
        // drawn once.
        if (fixed) {
            if (g.IsBaseCell(col, lastRow))
                g.PaintCellFull(c, col, lastRow, r, state);
            return true;
        }
        // Colour lookups use the real column index, while merging and painting use the displayed
        // column.
        const int real = g.RealColIndex(col);
        // An OnGetCellColor brush is used only when the handler sets a colour other than clNone; a
        // per-cell colour from Colors is painted after it and so wins.
        if (g.OnGetCellColor) {
            platform::TBrush brush{platform::clNone, platform::bsSolid};
            platform::TFont font = g.Font();
            g.OnGetCellColor(&g, lastRow, real, state, brush, font);
            if (brush.Color != platform::clNone) {
                c.Brush = brush;
                c.FillRect(r);
            }
        }
        if (g.Colors(real, lastRow) != platform::clNone) {
            c.Brush = platform::TBrush{g.Colors(real, lastRow), platform::bsSolid};
            c.FillRect(r);
        }
        // For non-fixed columns, OnFooterPaint replaces the grid's own cell painting; cells that
        // are not a base cell get only the colour fills.
        if (g.IsBaseCell(col, lastRow)) {
            if (g.OnFooterPaint)
                g.OnFooterPaint(this, col, c, r);
            else
                g.PaintCellFull(c, col, lastRow, r, state);
        }
        return true;
    });
}

void TFooterPanel::PaintPreviewFrame(TCanvas &c, int stripWidth)
{
    TExtStringGrid &g = *m_grid;
    const int h = height();
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = g.FloatingFooter().Color();
    c.FillRect(Mirror(TRect(0, 0, stripWidth, h)));
    c.Brush.Color = g.Color();
    c.FillRect(Mirror(TRect(stripWidth, 0, std::max(stripWidth, width()), h)));
    // A bevel around the column area: grey along the bottom and right, white along the left and
    // top.
    const TRect area = Mirror(TRect(0, 0, stripWidth, h));
    c.Pen.Width = 1;
    c.Pen.Color = 0x808080;
    c.MoveTo(area.Left, area.Bottom - 1);
    c.LineTo(area.Right - 1, area.Bottom - 1);
    c.LineTo(area.Right - 1, area.Top - 1);
    c.Pen.Color = platform::clWhite;
    c.MoveTo(area.Left, area.Bottom - 1);
    c.LineTo(area.Left, area.Top);
    c.LineTo(area.Right - 1, area.Top);
}

void TFooterPanel::Paint()
{
    TExtStringGrid *g = m_grid.data();
    if (!g)
        return;
    TCanvas &c = Canvas();
    const TFloatingFooter &ff = g->FloatingFooter();
    // Computed once and shared by the background fill, the preview area and the border line.
    const int strip = StripWidth();
    const TRect area = Mirror(TRect(0, 0, strip, height()));
    switch (ff.FooterStyle()) {
    case fsFixedLastRow: PaintFixedLastRow(c, strip); break;
    case fsColumnPreview: {
        PaintPreviewFrame(c, strip);
        // The selection text colour is set to black for the paint and put back afterwards, which
        // leaves the grid's setting unchanged.
        const TColor kept = g->SelectionTextColor();
        g->StoreSelectionTextColor(platform::clBlack);
        // Without a handler, only a column inside 0..ColCount-1 is painted, from the current row
        // and with an empty draw state.
        if (g->OnFooterPaint)
            g->OnFooterPaint(this, ff.Column(), c, area);
        else if (ff.Column() >= 0 && ff.Column() < g->ColCount())
            g->PaintCellFull(c, ff.Column(), g->Row(), area, platform::TGridDrawState());
        g->StoreSelectionTextColor(kept);
        break;
    }
    case fsCustomPreview: {
        PaintPreviewFrame(c, strip);
        // The template is drawn 2 pixels below the top of the column area.
        TRect r = area.Offset(0, 2);
        c.Brush.Style = platform::bsClear;
        c.Font = g->Font();
        // At design time the raw template is shown; otherwise it is filled in with the current
        // row's cell text and drawn as markup.
        if (g->IsDesigning()) {
            c.DrawText(ff.CustomTemplate(), r, platform::DT_LEFT | platform::DT_NOPREFIX);
            break;
        }
        const int row = g->Row();
        const QString text = ExpandFooterTemplate(ff.CustomTemplate(), g->ColCount(),
                                                  [&](int col) { return g->Cells(col, row); });
        const TColor kept = g->SelectionTextColor();
        g->StoreSelectionTextColor(platform::clBlack);
        TMarkupDrawInput in;
        in.Text = text;
        in.Rect = r;
        in.Images = dynamic_cast<platform::TCustomImageList *>(g->GridImages());
        in.Container = g->PictureContainer();
        in.ImageCache = &g->PictureCache();
        in.URLColor = g->URLColor();
        in.ShadowColor = 0x808080;
        in.WinHandle = this;
        TMarkupDrawOutput out;
        DrawMarkupText(c, in, out);
        g->StoreSelectionTextColor(kept);
        break;
    }
    // Custom paint gets the whole panel rather than the column area, and nothing is painted
    // without a handler.
    case fsCustomPaint:
        if (g->OnFooterPaint)
            g->OnFooterPaint(this, ff.Column(), c, TRect(0, 0, width(), height()));
        break;
    }
    // The border is one line across the column area's top row, drawn over whatever the style
    // painted.
    if (ff.BorderColor() != platform::clNone) {
        c.Pen.Color = ff.BorderColor();
        c.Pen.Width = 1;
        c.Pen.Style = platform::psSolid;
        c.MoveTo(area.Left, 0);
        c.LineTo(area.Right, 0);
    }
}

bool TFooterPanel::HintShow(platform::THintInfo &info)
{
    TExtStringGrid *g = m_grid.data();
    if (!g)
        return false;
    const TFloatingFooter &ff = g->FloatingFooter();
    // OnGridHint receives the last row and the displayed column and may rewrite the hint text.
    const int col = ColumnAt(info.CursorPos.X);
    if (col >= 0 && g->OnGridHint) {
        QString hint = info.HintStr;
        g->OnGridHint(g, g->RowCount() - 1, col, hint);
        info.HintStr = hint;
    }
    // FLastHintX is set only when hints are shown; with ShowHint off the text is cleared, but true
    // is still returned.
    FLastHintX = ff.ShowHint() && col >= 0 ? col : -1;
    if (!ff.ShowHint())
        info.HintStr.clear();
    return true;
}

void TFooterPanel::MouseMove(platform::TShiftState, int x, int)
{
    TExtStringGrid *g = m_grid.data();
    // Nothing to do unless a hint is showing.
    if (!g || !g->FloatingFooter().ShowHint() || FLastHintX < 0)
        return;
    const int col = ColumnAt(x);
    // Moving to another column cancels the current hint so it does not stay over a column it does
    // not describe.
    if (col != FLastHintX) {
        platform::Application().CancelHint();
        FLastHintX = col;
    }
}

// Leaving the strip forgets the hint column, so MouseMove does nothing until a new hint is shown.
void TFooterPanel::MouseLeave() { FLastHintX = -1; }

void TFooterPanel::MouseUp(platform::TMouseButton, platform::TShiftState, int x, int)
{
    TExtStringGrid *g = m_grid.data();
    if (!g)
        return;
    // OnClick fires for any release on the strip, and OnClickCell only over a column, with the
    // last row and the displayed column.
    if (g->OnClick)
        g->OnClick(g);
    const int col = ColumnAt(x);
    if (g && col >= 0 && g->OnClickCell)
        g->OnClickCell(g, g->RowCount() - 1, col);
}

} // namespace grid
