/*
 * A one-line masked edit placed over the grid's current cell. It loads its mask, text and length
 * limit from the grid and sizes itself to the cell's rect. Keys that leave the cell go to the
 * grid's KeyDown and are then cleared here.
 */
#include "platform/grid/InplaceEdit.h"

#include "platform/grid/Grid.h"

namespace platform {

TInplaceEdit::TInplaceEdit(TCustomGrid *grid) : TCustomMaskEdit(grid->viewport()), m_grid(grid)
{
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void TInplaceEdit::UpdateContents()
{
    SetEditMask(m_grid->GetEditMask(m_grid->Col(), m_grid->Row()));
    SetText(m_grid->GetEditText(m_grid->Col(), m_grid->Row()));
    SetMaxLength(m_grid->GetEditLimit());
}

void TInplaceEdit::BoundsChanged()
{
    const TRect r = m_grid->CellRect(m_grid->Col(), m_grid->Row());
    setGeometry(ToQRect(r));
    // An empty cell rect hides the editor instead of leaving it at that rect.
    setVisible(!r.IsEmpty());
}

bool TInplaceEdit::ClaimsKey(quint16 key, TShiftState shift) const
{
    // Tab is claimed only while the grid claims it; otherwise it stays a focus step.
    if (key == VK_TAB)
        return m_grid->ClaimsKey(key, shift);
    return TInputWidget<QLineEdit>::ClaimsKey(key, shift);
}

void TInplaceEdit::KeyDown(quint16 &key, TShiftState shift)
{
    bool toGrid = false;
    const bool alwaysShow = m_grid->Options().Contains(goAlwaysShowEditor);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RETURN:
    case VK_ESCAPE: toGrid = true; break;
    case VK_TAB: toGrid = m_grid->Options().Contains(goTabs); break;
    // With "abc" and the caret at 0, Left moves the grid; at 1 it moves the caret.
    case VK_LEFT: toGrid = alwaysShow && cursorPosition() == 0 && !hasSelectedText(); break;
    case VK_RIGHT: toGrid = alwaysShow && cursorPosition() == text().size() && !hasSelectedText(); break;
    default: break;
    }
    if (!toGrid)
        return;
    m_grid->KeyDown(key, shift);
    // Cleared so the edit does not act on a key the grid already handled.
    key = 0;
}

void TInplaceEdit::KeyPress(QChar &key)
{
    m_grid->KeyPress(key);
    // Enter, Escape and Tab did their work as keys.
    if (key == QChar(0x0D) || key == QChar(0x1B) || key == QChar(0x09))
        key = QChar();
}

void TInplaceEdit::KeyUp(quint16 &key, TShiftState shift) { m_grid->KeyUp(key, shift); }

bool TInplaceEdit::focusNextPrevChild(bool next)
{
    // The focus step goes from the grid, past the editor.
    m_grid->CloseEditor(true);
    // Focus goes to the grid first, so the step is measured from the grid.
    m_grid->setFocus(Qt::OtherFocusReason);
    return m_grid->focusNextPrevChild(next);
}

} // namespace platform
