/*
 * Paints the drag button. It fills the face in the window colour and draws a black one-pixel
 * border. When a grid is given, the grid paints cell (0, 0) inside the border and the caption is
 * drawn in the grid's fixed font. SetCaption repaints only when the text really changes.
 */
#include "grid/core/satellite/HeaderDragButton.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/markup/draw/MarkupRenderer.h"

namespace grid {

using platform::TRect;

THeaderDragButton::THeaderDragButton(QWidget *owner, TExtStringGrid *grid) : platform::TOverlayWindow(owner), m_grid(grid)
{
    setObjectName(QStringLiteral("headerDragButton"));
    SetColor(platform::clBtnFace);
}

void THeaderDragButton::SetCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    update();
}

void THeaderDragButton::Paint()
{
    platform::TCanvas &canvas = Canvas();
    TRect r(0, 0, width(), height());
    canvas.Brush.Color = Color();
    canvas.Brush.Style = platform::bsSolid;
    canvas.FillRect(r);
    // The window's own one-pixel border; the cell look goes inside it.
    canvas.Pen.Color = platform::clBlack;
    canvas.Brush.Style = platform::bsClear;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    TRect inner(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    // The grid paints its cell (0, 0), with an empty draw state, into the inner rectangle, so the
    // face takes whatever look the grid gives that cell.
    if (m_grid)
        m_grid->PaintCellExt(canvas, 0, 0, inner, platform::TGridDrawState());
    // The brush is cleared again after the grid's painting, so the caption is drawn without a
    // background.
    canvas.Brush.Style = platform::bsClear;
    if (m_grid)
        canvas.Font = m_grid->FixedFont();
    // Any closing tag "</" makes the caption markup; otherwise it is drawn as plain text.
    if (m_caption.contains(QStringLiteral("</"))) {
        TMarkupDrawInput in;
        in.Text = m_caption;
        in.Rect = inner;
        in.Images = m_grid ? dynamic_cast<platform::TCustomImageList *>(m_grid->GridImages()) : nullptr;
        TMarkupDrawOutput out;
        DrawMarkupText(canvas, in, out);
        return;
    }
    canvas.DrawText(m_caption, inner,
                    platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS |
                        platform::DT_NOPREFIX);
}

} // namespace grid
