// Showing and applying an edit link (edCustom): the link's parts of
// ShowCellEditor and ApplyCellEditor.

#include "grid/core/EditLink.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace grid {

using platform::TPoint;
using platform::TRect;

// Opens the link on the cell: edit mode is set first, the link learns the grid and the real cell,
// and its control is placed either in the popup or straight on the grid. The cell's colours, the
// column's editor properties and the text come next, and the focus comes last.
void TGridEditDispatch::ShowLink(int col, int row, const TRect &r, const QString &text)
{
    TEditLink *link = m_grid.EditLink();
    if (!link)
        return;
    const int rc = m_grid.RealColIndex(col);
    m_session.SetEditMode(true);
    link->BeginShow(&m_grid, TPoint(rc, row));
    if (link->EditStyle() == esPopup) {
        if (link->AutoPopupWidth())
            link->SetPopupWidth(r.Right - r.Left);
        const QPoint cell = m_grid.viewport()->mapToGlobal(QPoint(r.Left, r.Top));
        // Either coordinate at -1 puts the popup on the cell's screen corner; with PopupLeft 200
        // and PopupTop -1, the link's own position is dropped.
        const TPoint at = link->PopupLeft() == -1 || link->PopupTop() == -1
                              ? TPoint(cell.x(), cell.y())
                              : TPoint(link->PopupLeft(), link->PopupTop());
        link->CreateEditor(link->PreparePopup(at));
        // The control fills the popup, at the popup's own origin.
        link->SetRect(TRect(0, 0, link->PopupWidth(), link->PopupHeight()));
    } else {
        link->CreateEditor(&m_grid);
        // The cell itself, not less the grid line: SetRect takes it off.
        link->SetRect(r);
    }
    link->SetVisible(true);
    // The cell's colour and font, as the cell is painted.
    platform::TGridDrawState state;
    platform::TBrush brush;
    brush.Color = m_grid.Color();
    platform::TFont font = m_grid.Font();
    platform::TColor colorTo = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    TCellGradientDirection gradient{};
    m_grid.GetVisualProperties(col, row, state, false, false, true, brush, colorTo, mirror, mirrorTo, font, hAlign,
                               vAlign, wordWrap, gradient);
    link->SetCellProps(brush.Color, font);
    link->SetProperties();
    m_grid.GetEditorProp(rc, row, link);
    link->SetEditorValue(text);
    // Read before SetFocus and written back afterwards, so the session keeps the character it held
    // before the focus moved.
    const QChar start = m_session.StartEditChar();
    link->SetFocus(true);
    m_session.SetEditActive(true);
    m_session.SetStartEditChar(start);
    QWidget *control = link->GetEditControl();
    // Posted rather than sent, so the shown, focused control gets the typed character as its first
    // key.
    if (control && !start.isNull())
        QCoreApplication::postEvent(control,
                                    new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(start)));
    m_session.SetEditCtrl(control);
}

// Writes the editor's value into the real cell. A popup's hiding is left to EditExit, and
// RestoreWinProc drops an in-place control's key hook.
void TGridEditDispatch::ApplyLink(int realCol, int row)
{
    TEditLink *link = m_grid.EditLink();
    if (!link)
        return;
    m_grid.SetCellEditValue(realCol, row, link->GetEditorValue());
    if (link->EditStyle() != esPopup)
        link->SetVisible(false);
    link->RestoreWinProc();
}

} // namespace grid
