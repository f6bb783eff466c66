// The string grid's focus steps, the cursor it shows and the hints of its
// cells.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/GridCursors.h"
#include "grid/core/GridEditing.h"
#include "grid/core/satellite/FooterPanel.h"
#include "grid/core/satellite/HTMLHintWindow.h"

#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/grid/InplaceEdit.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// ---------------------------------------------------------------- focus

void TExtStringGrid::WMSetFocus()
{
    // An edit link's popup was left without the link handing the focus
    // back: the focus that follows is none of the grid's doing. Only that
    // one is ignored, so later focus changes are handled again.
    if (FInvokedFocusChange) {
        FInvokedFocusChange = false;
        return;
    }
    TBaseGrid::WMSetFocus();
    const int col = Col();
    const int row = Row();
    if (HasCheckBox(RealColIndex(col), row))
        return;
    if (m_editing->EditControl() == edRichEdit && m_editing->SpecialEditorShown())
        HideInplaceEdit();
    const bool inView = LeftCol() <= col && col < LeftCol() + VisibleColCount() && TopRow() <= row &&
                        row < TopRow() + VisibleRowCount();
    if (QWidget *edit = InplaceEditor()) {
        const bool moving = GridState() == platform::gsRowMoving || GridState() == platform::gsColMoving;
        // The focus coming back from the grid's own editor opens nothing:
        // the editor has just been closed.
        if (FocusedWnd() != edit && !moving && m_navigation.AlwaysEdit() && m_editing->EditControl() == edNormal) {
            bool canEdit = true;
            CanEditCell(col, row, canEdit);
            if (inView && canEdit) {
                ShowInplaceEdit();
                return;
            }
        }
    } else if (m_navigation.AlwaysEdit()) {
        bool canEdit = true;
        CanEditCell(col, row, canEdit);
        if (inView && canEdit && !MouseActions().DirectEdit() && !m_controlLook.DropDownAlwaysVisible() &&
            HasComboBox(col, row))
            ShowInplaceEdit();
    }
    // The focus frame covers the whole merged block (the current cell is
    // displayed; the block is found by its real column).
    if (IsMergedCell(RealColIndex(col), row))
        RepaintCell(col, row);
}

void TExtStringGrid::WMKillFocus()
{
    if (m_editing->BlockKill())
        return;
    TBaseGrid::WMKillFocus();
    if (IsMergedCell(RealColIndex(Col()), Row()))
        RepaintCell(Col(), Row());
    if (FCtrlDown)
        SetMarkupButtonDown(TPoint(-1, -1));
}

void TExtStringGrid::DoEnter()
{
    // The value the current cell has now is its value before any edit,
    // also when the selection rule refused it.
    struct TStoreOld {
        TExtStringGrid &g;
        ~TStoreOld() { g.StoreOldCellValue(g.Col(), g.Row()); }
    } storeOld{*this};
    TBaseGrid::DoEnter();
    if (Options().Contains(platform::goEditing) || MouseActions().RangeSelectAndEdit())
        SelectCell(Col(), Row());
}

void TExtStringGrid::DoExit()
{
    if (m_editing->BlockKill())
        return;
    if (Model().SelChange() && MouseActions().DisjunctRowSelect())
        SelectionToRowSelect(false);
    Model().SetSelChange(false);
    TBaseGrid::DoExit();
}

void TExtStringGrid::SetColor(platform::TColor value)
{
    TBaseGrid::SetColor(value);
    if (m_footerPanel && m_footerPanel->isVisible())
        m_footerPanel->update();
}

// ---------------------------------------------------------------- cursor

void TExtStringGrid::CursorChanged()
{
    if (FInvokedChange)
        return;
    // A cursor set from outside the grid ends a header's selection mode.
    FMouseSelectMode = msNormal;
    UpdateMouseCursor(m_cursorPoint.X, m_cursorPoint.Y);
}

void TExtStringGrid::UpdateMouseCursor(int x, int y)
{
    RegisterGridCursors();
    TOwnCursorChange own(FInvokedChange);
    m_cursorPoint = TPoint(x, y);
    const platform::TGridState state = GridState();
    const bool sizing = state == platform::gsRowSizing || state == platform::gsColSizing;
    // Set again only when it changes: the mouse moves often.
    auto show = [this](platform::TCursor id) {
        if (ShownCursor() && m_shownCursorId == id)
            return;
        m_shownCursorId = id;
        SetShownCursor(platform::CursorOf(id));
    };
    auto clear = [this] {
        m_shownCursorId = platform::crDefault;
        ClearShownCursor();
    };
    if (FMouseSelectMode != msNormal && !sizing) {
        switch (FMouseSelectMode) {
        case msColumn: show(crGridColSelect); break;
        case msRow: show(crGridRowSelect); break;
        case msAll:
        case msResize: show(crGridAllSelect); break;
        default: clear(); break; // a link shows the grid's own cursor
        }
    } else if (FCellSelectorMode) {
        show(crGridCellSelector);
    } else {
        clear();
        int col = -1;
        int row = -1;
        if (x >= 0 && y >= 0)
            MouseToCell(x, y, col, row);
        if (col >= 0 && row >= 0)
            GetCellCursor(col, row, x, y);
    }
    // A fixed border's split cursor wins over whatever was chosen.
    const platform::TCursor split = m_editing->FixedSizingCursor();
    if (split != platform::crDefault)
        show(split);
}

void TExtStringGrid::ResetFixedCellHighlight()
{
    m_editing->ResetFixedSizeHover();
    FNoMouseLeave = false;
    if (FHoverFixedCells == hfNone || (FHoverFixedX == -1 && FHoverFixedY == -1))
        return;
    const TPoint old(FHoverFixedX, FHoverFixedY);
    FHoverFixedX = -1;
    FHoverFixedY = -1;
    if (old.X >= 0 && old.Y >= 0)
        RepaintCell(old.X, old.Y);
}

// ---------------------------------------------------------------- hints

bool TExtStringGrid::HintShow(platform::THintInfo &info)
{
    THintRecord hint;
    hint.Text = info.HintStr;
    if (!BuildCellHint(info.CursorPos, hint)) {
        if (hint.MaxWidth > 0)
            info.HintMaxWidth = hint.MaxWidth;
        return false;
    }
    // The grid shows the cell's hint in its own window; the platform's
    // tool tip shows nothing.
    info.HintStr.clear();
    if (hint.Text.isEmpty()) {
        if (m_cellHintShown) {
            m_cellHintShown = false;
            HideGridHint();
        }
        return true;
    }
    ShowGridHint(hint);
    m_cellHintShown = true;
    // A hint left alone goes after the platform's time, as a tool tip does.
    if (info.HideTimeout > 0)
        m_cellHintTimeout.Schedule(info.HideTimeout, [this] {
            if (m_cellHintShown) {
                m_cellHintShown = false;
                HideGridHint();
            }
        });
    return true;
}

bool TExtStringGrid::BuildCellHint(const TPoint &cursorPos, THintRecord &hint)
{
    if (m_controlLook.HintMaxWidth() > 0)
        hint.MaxWidth = m_controlLook.HintMaxWidth();
    THTMLHintWindow::HintFontName = Font().Name();
    hint.Color = FHintColor;
    int col = -1;
    int row = -1;
    MouseToCell(cursorPos.X, cursorPos.Y, col, row);
    if (col < 0 || row < 0)
        return false;
    int baseCol = col;
    int baseRow = row;
    ResolveBaseCell(col, row, baseCol, baseRow);
    col = baseCol;
    row = baseRow;
    FLastHintPos = TPoint(col, row);
    const TRect r = CellRect(col, row);
    const int w = r.Right - r.Left;
    const int h = r.Bottom - r.Top;
    const int rc = RealColIndex(col);

    TPoint place;
    QString comment;
    if (IsComment(rc, row, comment)) {
        // Beside the comment mark at the cell's top-right corner.
        hint.Text = comment;
        place = TPoint(r.Right, r.Top);
    } else {
        place = TPoint(cursorPos.X, r.Bottom + 6);
    }

    const QString text = Cells(rc, row);
    const quint8 kind = ClassifyCellText(text, FEnableHTML);
    if (kind == ctkMarkup && FAnchorHint) {
        TMarkupDrawOutput out;
        if (MarkupHitTest(col, row, cursorPos.X, cursorPos.Y, out) && !out.AnchorVal.isEmpty()) {
            QString title = out.AnchorHint.isEmpty() ? out.AnchorVal : out.AnchorHint;
            if (OnAnchorHint)
                OnAnchorHint(this, row, rc, title);
            FLastAnchorHint = title;
            hint.Text = title;
            place = TPoint(cursorPos.X + 8, cursorPos.Y - 16);
        }
    }

    if (FHintShowCells && col >= TBaseGrid::FixedCols() && col < ColCount() - FixedRightCols() &&
        row >= TBaseGrid::FixedRows() && row < RowCount() - FixedFooters()) {
        place.Y = r.Top;
        hint.Text = kind == ctkWideText ? WideCells(rc, row) : FHTMLHint ? text : StrippedCells(rc, row);
    }

    if (FHintShowLargeText) {
        // Measured as the text itself, not cut to the cell's width.
        TPoint size;
        const bool enhanced = FEnhTextSize;
        FEnhTextSize = false;
        GetCellTextSize(rc, row, size, false, WordWrap());
        FEnhTextSize = enhanced;
        if (w < size.X || h < size.Y) {
            if (FHintShowLargeTextPos == hpCell)
                place = TPoint(r.Left, r.Top);
            hint.Text = kind == ctkWideText || FHTMLHint || kind != ctkMarkup ? text : StrippedCells(rc, row);
        }
    }

    // The floating footer's row shows no grid hint.
    if (!(FloatingFooter().Visible() && row == RowCount() - 1)) {
        QString wide;
        GridHint(row, col, hint.Text, wide);
    }

    const quint8 hintKind = ClassifyCellText(hint.Text, FEnableHTML);
    hint.Markup = FUseInternalHintClass && (hintKind == ctkMarkup || hintKind == ctkWideText);
    const QPoint screen = viewport()->mapToGlobal(QPoint(place.X, place.Y));
    hint.Place = TPoint(screen.x(), screen.y());
    return true;
}

void TExtStringGrid::AnchorHintReached(const QString &title, bool otherAnchor)
{
    if (title == FLastAnchorHint || FLastAnchorHint.isEmpty() || !otherAnchor)
        return;
    FLastAnchorHint = title;
    if (m_cellHintShown) {
        m_cellHintShown = false;
        HideGridHint();
    }
}

void TExtStringGrid::CancelCellHint(int x, int y)
{
    if (FLastHintPos.X < 0 || FLastHintPos.Y < 0)
        return;
    int col = -1;
    int row = -1;
    if (x >= 0 && y >= 0)
        MouseToCell(x, y, col, row);
    if (col >= 0 && row >= 0) {
        int baseCol = col;
        int baseRow = row;
        ResolveBaseCell(col, row, baseCol, baseRow);
        if (baseCol == FLastHintPos.X && baseRow == FLastHintPos.Y)
            return;
    }
    FLastHintPos = TPoint(-1, -1);
    m_cellHintTimeout.Cancel();
    if (m_cellHintShown) {
        m_cellHintShown = false;
        HideGridHint();
    }
}

} // namespace grid
