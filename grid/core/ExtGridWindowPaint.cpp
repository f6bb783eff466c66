// The string grid's painting on the window level: the frame around the
// open editor, the background picture or gradient (in cells and in the
// empty area beyond them), the dotted sizing lines, the coloured border in
// the scroll area's frame.

#include "grid/core/ExtStringGrid.h"

#include "grid/dropdown/DropDownDraw.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TColor;
using platform::TRect;

namespace {

// The colour Position / Extent of the way from From to To.
TColor ColorAt(TColor from, TColor to, qint64 position, qint64 extent)
{
    // Both ends are turned into plain RGB values before their bytes are split. A non-positive
    // extent returns the start colour, so there is no division by zero.
    const TColor a = platform::ColorToRGB(from);
    const TColor b = platform::ColorToRGB(to);
    if (extent <= 0)
        return a;
    TColor result = 0;
    // Each of the three low bytes is blended on its own and rounded, and the clamp keeps each byte
    // inside 0..255 so it cannot spill into its neighbour. For example, from 0x000000 to 0x0000FF
    // at position 50 of 100, the low byte is 0 + lround(255 * 0.5) = 128, giving 0x000080.
    for (int shift : {0, 8, 16}) {
        const int ca = int((a >> shift) & 0xFF);
        const int cb = int((b >> shift) & 0xFF);
        const int c = ca + int(std::lround(double(cb - ca) * double(position) / double(extent)));
        result |= TColor(std::clamp(c, 0, 255)) << shift;
    }
    return result;
}

// Copies Source (a part of Image, in image coordinates) to (X, Y).
void CopyPart(TCanvas &canvas, int x, int y, const QImage &image, const QRect &source)
{
    // Draws only when the canvas has a painter; without one the call does nothing.
    if (QPainter *p = canvas.Handle())
        p->drawImage(QPoint(x, y), image, source);
}

// Tiles Image over Area, the first tile starting Phase pixels into the image.
void Tile(TCanvas &canvas, const QImage &image, const TRect &area, int phaseX, int phaseY)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0 || area.IsEmpty())
        return;
    // Only the first strip starts phaseY rows into the image, so it is h - sy tall; later strips
    // start at image row 0 (sy = 0). For example, h = 20, phaseY = 15 and an area from 0 to 30
    // give strips at y = 0 (image rows 15..19), y = 5 (20 rows) and y = 25, where the last strip
    // is cut to 5 rows by the min.
    for (int y = area.Top, sy = phaseY; y < area.Bottom; y += h - sy, sy = 0) {
        const int rows = std::min(h - sy, area.Bottom - y);
        // Columns follow the same phase rule as the rows, and the last tile in a strip is cut to
        // the area's right edge.
        for (int x = area.Left, sx = phaseX; x < area.Right; x += w - sx, sx = 0) {
            const int cols = std::min(w - sx, area.Right - x);
            CopyPart(canvas, x, y, image, QRect(sx, sy, cols, rows));
        }
    }
}

} // namespace

void TExtStringGrid::Paint()
{
    TCanvas &canvas = Canvas();
    // Solid pen and brush styles are set before the base paint, whatever the previous paint left
    // on the shared canvas.
    canvas.Pen.Style = platform::psSolid;
    canvas.Brush.Style = platform::bsSolid;
    TBaseGrid::Paint();
    // The frame around the cell being edited.
    if (EditorMode()) {
        const platform::TGridOptions options = Options();
        // The editor frame takes the grid line colour only when lines are drawn at least one pixel
        // wide and in at least one direction. Otherwise it takes the grid colour, so no frame
        // shows against the background.
        TColor color = GridLineWidth() < 1 ? Color() : GridLineColor();
        if (!options.Contains(platform::goHorzLine) && !options.Contains(platform::goVertLine))
            color = Color();
        canvas.Pen = platform::TPen{color, 1, platform::psSolid};
        // A clear brush makes the rectangle an outline only, so the editor's cell is not filled
        // over. The solid brush is put back right after.
        canvas.Brush.Style = platform::bsClear;
        canvas.Rectangle(TBaseGrid::CellRect(Col(), Row()));
        canvas.Brush.Style = platform::bsSolid;
    }
    canvas.Pen.Color = platform::clBlack;
    // The empty area beyond the cells is painted only when there is a picture or a gradient end
    // colour.
    if (!m_backGround.Bitmap().Empty() || m_backGround.ColorTo() != clNone)
        PaintEmptyArea(canvas);
    // These run after the cells and the empty area so they lie on top of them. The XOR-drawn
    // sizing lines come after the design helper, and the OnPainted event is raised last.
    PaintDesignHelper();
    PaintSizingLines(canvas);
    PaintWheelPanMark();
    if (OnPainted)
        OnPainted(this);
}

// ---- background picture or gradient

void TExtStringGrid::PaintCellBackGround(TCanvas &canvas, int col, int row, const TRect &rect, bool fixedState)
{
    Q_UNUSED(fixedState)
    const TBackGround &bg = m_backGround;
    // Each cell draws its slice of one gradient that spans the whole client width or height, so
    // neighbouring cells join. For example, with ClientWidth 400, a cell from 100 to 200 is shaded
    // from 25% to 50% of the way between the two colours.
    if (bg.IsGradient()) {
        const bool horizontal = bg.Display() == bdGradientHorz;
        const qint64 extent = horizontal ? Layout().ClientWidth : Layout().ClientHeight;
        const TColor from = ColorAt(bg.Color(), bg.ColorTo(), horizontal ? rect.Left : rect.Top, extent);
        const TColor to = ColorAt(bg.Color(), bg.ColorTo(), horizontal ? rect.Right : rect.Bottom, extent);
        DrawDropDownGradient(canvas, from, to, 128, rect, horizontal);
        return;
    }
    const QImage &image = bg.Bitmap().Image();
    if (image.isNull())
        return;
    // The picture sits at (Left, Top) in client coordinates, and only its overlap with the cell is
    // copied. For example, a 50×50 picture at (10, 10) and a cell (40, 0, 100, 30) give the part
    // (40, 10, 60, 30), copied from the source (30, 0, 20, 20).
    if (bg.Display() != bdTile) {
        // The part of the rectangle the picture covers at its place.
        const TRect pic(bg.Left(), bg.Top(), bg.Left() + image.width(), bg.Top() + image.height());
        const TRect part(std::max(rect.Left, pic.Left), std::max(rect.Top, pic.Top), std::min(rect.Right, pic.Right),
                         std::min(rect.Bottom, pic.Bottom));
        if (part.IsEmpty())
            return;
        CopyPart(canvas, part.Left, part.Top, image,
                 QRect(part.Left - pic.Left, part.Top - pic.Top, part.Width(), part.Height()));
        return;
    }
    // Tiled: the phase continues from the columns and rows before the cell.
    const bool fromZero = bg.Cells() != bcNormal;
    const int firstCol = fromZero ? 0 : TBaseGrid::FixedCols();
    const int firstRow = fromZero ? 0 : TBaseGrid::FixedRows();
    const auto &cols = Layout().Cols;
    const auto &rows = Layout().Rows;
    const qint64 x = std::max<qint64>(0, cols.Offset(col) - cols.Offset(std::min(col, firstCol)));
    const qint64 y = std::max<qint64>(0, rows.Offset(row) - rows.Offset(std::min(row, firstRow)));
    // The tile area starts one pixel left of and above the cell while the clip is the cell itself.
    // The pixel at rect.Left therefore shows image column phase + 1.
    const TRect area(rect.Left - 1, rect.Top - 1, rect.Right, rect.Bottom);
    const TRect savedClip = canvas.ClipRect();
    canvas.SetClipRect(rect);
    // The modulo keeps the phase inside one tile, as Tile expects phases smaller than the image
    // size.
    Tile(canvas, image, area, int(x % image.width()), int(y % image.height()));
    canvas.SetClipRect(savedClip);
}

void TExtStringGrid::PaintEmptyArea(TCanvas &canvas)
{
    const TBackGround &bg = m_backGround;
    const platform::TGridLayout &layout = Layout();
    // There is empty space beyond the cells only when the last column or the last row is scrolled
    // into view.
    const bool lastColInView = layout.LastVisibleCol() >= ColCount() - 1;
    const bool lastRowInView = layout.LastVisibleRow() >= RowCount() - 1;
    if (!lastColInView && !lastRowInView)
        return;
    // A gradient without an end colour draws nothing here.
    if (bg.IsGradient() && bg.ColorTo() == clNone)
        return;
    // The gradient and the tiles use the client area less the search footer (32 pixels) and the
    // floating footer. The regions themselves still reach the full client edges.
    TRect client(0, 0, layout.ClientWidth, layout.ClientHeight);
    if (m_searchFooter.Visible())
        client.Bottom -= 32;
    if (FloatingFooter().Visible())
        client.Bottom -= FloatingFooter().Height();
    const int glw = GridLineWidth();
    std::vector<TRect> regions;
    // One region lies right of the last column and one below the last row, each starting past its
    // grid line. The two overlap in the bottom-right corner, which is painted twice.
    if (lastColInView && ColCount() > 0) {
        const TRect last = layout.CellBounds(ColCount() - 1, 0);
        regions.emplace_back(last.Right + glw, 0, layout.ClientWidth, layout.ClientHeight);
    }
    if (lastRowInView && RowCount() > 0) {
        const TRect last = layout.CellBounds(0, RowCount() - 1);
        regions.emplace_back(0, last.Bottom + glw, layout.ClientWidth, layout.ClientHeight);
    }
    const TRect savedClip = canvas.ClipRect();
    for (const TRect &region : regions) {
        if (region.IsEmpty())
            continue;
        canvas.SetClipRect(region);
        // Without a picture only a gradient is drawn. A placed picture is drawn whole at its
        // place, and a tiled picture fills the region unless it is limited to fixed cells
        // (bcFixed).
        if (bg.Bitmap().Empty()) {
            if (bg.IsGradient())
                DrawDropDownGradient(canvas, bg.Color(), bg.ColorTo(), 128, client, bg.Display() == bdGradientHorz);
        } else if (bg.Display() != bdTile) {
            const QImage &image = bg.Bitmap().Image();
            CopyPart(canvas, bg.Left(), bg.Top(), image, image.rect());
        } else if (bg.Cells() != bcFixed) {
            int left = 0;
            int top = 0;
            // With bcNormal the tiles start at the corner of the fixed area. In either tiled case
            // the grid's scroll offset FXYOffset is added, and the phase is 0.
            if (bg.Cells() == bcNormal) {
                left = layout.FixedWidth();
                top = layout.FixedHeight();
            }
            left += FXYOffset.X;
            top += FXYOffset.Y;
            Tile(canvas, bg.Bitmap().Image(), TRect(left, top, client.Right, client.Bottom), 0, 0);
        }
    }
    canvas.SetClipRect(savedClip);
}

// ---- sizing lines

void TExtStringGrid::ToggleSizingLine(bool vertical, int pos)
{
    // The same call both draws and erases: a line already listed at that place is removed,
    // otherwise it is added. Calling DrawColSizingLine(120) twice leaves no line. Only the
    // one-pixel strip is repainted.
    const auto line = std::make_pair(vertical, pos);
    const auto it = std::find(m_sizingLines.begin(), m_sizingLines.end(), line);
    if (it != m_sizingLines.end())
        m_sizingLines.erase(it);
    else
        m_sizingLines.push_back(line);
    const int w = Layout().ClientWidth;
    const int h = Layout().ClientHeight;
    viewport()->update(vertical ? QRect(pos, 0, 1, h) : QRect(0, pos, w, 1));
}

void TExtStringGrid::DrawColSizingLine(int x) { ToggleSizingLine(true, x); }

void TExtStringGrid::DrawRowSizingLine(int y) { ToggleSizingLine(false, y); }

void TExtStringGrid::PaintSizingLines(TCanvas &canvas)
{
    if (m_sizingLines.empty())
        return;
    const platform::TGridLayout &layout = Layout();
    const TRect lastRow = RowCount() > 0 ? layout.CellBounds(0, RowCount() - 1) : TRect();
    const TRect lastCol = ColCount() > 0 ? layout.CellBounds(ColCount() - 1, 0) : TRect();
    // Lines stop at the last row's bottom or the last column's right edge, or at the client edge
    // when that is nearer.
    const int bottom = std::min(layout.ClientHeight, lastRow.Bottom);
    const int right = std::min(layout.ClientWidth, lastCol.Right);
    QPainter *p = canvas.Handle();
    if (!p)
        return;
    // Every other pixel inverted: a dotted line that shows on any colour.
    p->save();
    // XOR with white inverts each pixel it touches, and the points are set every second pixel.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 1));
    for (const auto &[vertical, pos] : m_sizingLines) {
        if (vertical) {
            for (int y = 0; y < bottom; y += 2)
                p->drawPoint(pos, y);
        } else {
            for (int x = 0; x < right; x += 2)
                p->drawPoint(x, pos);
        }
    }
    p->restore();
}

// ---- the border

void TExtStringGrid::NCPaint(TCanvas &canvas)
{
    // The border is not drawn while the model locks updates.
    if (!Model().LockUpdate())
        DrawBorder(canvas);
}

void TExtStringGrid::DrawBorder()
{
    // Painted with the frame: ask for the frame's repaint.
    update();
}

void TExtStringGrid::DrawBorder(TCanvas &canvas)
{
    // A border is drawn only for the soft look or for looks from glQLX to glOffice2007. It is also
    // skipped with no border style, a clNone colour, or a flat grid.
    const bool look = FLook == glSoft || (FLook >= glQLX && FLook <= glOffice2007);
    if (!look || BorderStyle() == platform::bsNone || FBorderColor == clNone || FFlat)
        return;
    const int w = width();
    const int h = height();
    canvas.Pen = platform::TPen{FBorderColor, 1, platform::psSolid};
    // With FFitCellsInGrid the border is inset by one pixel. When there is a parent, the outer
    // pixel ring is painted in the parent's background colour.
    if (FFitCellsInGrid) {
        canvas.MoveTo(1, h);
        canvas.LineTo(1, 1);
        canvas.LineTo(w - 2, 1);
        canvas.LineTo(w - 2, h - 2);
        canvas.LineTo(1, h - 2);
        if (parentWidget()) {
            canvas.Pen.Color = platform::QColorToColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
            canvas.MoveTo(0, h);
            canvas.LineTo(0, 0);
            canvas.LineTo(w - 1, 0);
            canvas.LineTo(w - 1, h - 1);
            canvas.LineTo(0, h - 1);
        }
    } else if (FIsComCtl6) {
        canvas.MoveTo(0, h - 1);
        canvas.LineTo(0, 0);
        canvas.LineTo(w - 1, 0);
        canvas.LineTo(w - 1, h - 1);
        canvas.LineTo(0, h - 1);
    }
}

} // namespace grid
