#include "platform/grid/InplaceEdit.h"

#include "platform/controls/StdCtrls.h"
#include "platform/grid/Grid.h"

namespace platform {

TInplaceEdit::TInplaceEdit(TCustomGrid *grid) : TInputWidget<QLineEdit>(grid->viewport()), m_grid(grid)
{
    SetNativeInput(true);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void TInplaceEdit::SetMaxLength(int value)
{
    value = std::max(0, value);
    if (value == m_maxLength)
        return;
    m_maxLength = value;
    const QValidator *old = validator();
    setValidator(value > 0 ? new TEditInputRules(value, false, this) : nullptr);
    delete old;
}

int TInplaceEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TInplaceEdit::SetSelStart(int value)
{
    deselect();
    setCursorPosition(value);
}

void TInplaceEdit::SetSelLength(int value)
{
    const int start = SelStart();
    if (value <= 0)
        SetSelStart(start);
    else
        setSelection(start, value);
}

void TInplaceEdit::UpdateContents()
{
    SetText(m_grid->GetEditText(m_grid->Col(), m_grid->Row()));
    SetMaxLength(m_grid->GetEditLimit());
    SetEditMask(m_grid->GetEditMask(m_grid->Col(), m_grid->Row()));
}

void TInplaceEdit::BoundsChanged()
{
    const TRect r = m_grid->CellRect(m_grid->Col(), m_grid->Row());
    setGeometry(ToQRect(r));
    setVisible(!r.IsEmpty());
}

bool TInplaceEdit::ClaimsKey(quint16 key, TShiftState shift) const
{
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
    case VK_LEFT: toGrid = alwaysShow && cursorPosition() == 0 && !hasSelectedText(); break;
    case VK_RIGHT: toGrid = alwaysShow && cursorPosition() == text().size() && !hasSelectedText(); break;
    default: break;
    }
    if (!toGrid)
        return;
    m_grid->KeyDown(key, shift);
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
    m_grid->setFocus(Qt::OtherFocusReason);
    return m_grid->focusNextPrevChild(next);
}

} // namespace platform
