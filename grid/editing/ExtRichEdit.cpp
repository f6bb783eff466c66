/*
 * Implements the grid's rich-text editor and the grid's conversions between cell text and rich
 * documents. The editor sets and reads the selection's vertical offset, passes Tab and Up/Down to
 * the grid depending on its options, closes the grid's in-place edit when the focus moves to the
 * grid, and grows the current row when its content asks for more height. CellToRich loads a cell
 * into an editor and falls back to plain text; RichToString and RichToCell turn the document back
 * into cell text.
 */
#include "grid/editing/ExtRichEdit.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditorAccessors.h"

#include "platform/controls/Keys.h"
#include "platform/graphics/RichText.h"

#include <QApplication>

namespace grid {

TExtRichEdit::TExtRichEdit(TExtStringGrid *grid) : platform::TRichEdit(grid), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    hide();
}

void TExtRichEdit::SelNormal() { SetSelOffset(0); }

void TExtRichEdit::SelSubscript() { SetSelOffset(platform::kRichTextSubscriptOffset); }

void TExtRichEdit::SelSuperscript() { SetSelOffset(platform::kRichTextSuperscriptOffset); }

bool TExtRichEdit::IsSelNormal() const { return SelOffset() == 0; }

bool TExtRichEdit::IsSelSubscript() const { return SelOffset() == platform::kRichTextSubscriptOffset; }

bool TExtRichEdit::IsSelSuperscript() const { return SelOffset() == platform::kRichTextSuperscriptOffset; }

bool TExtRichEdit::ClaimsKey(quint16 key, platform::TShiftState shift) const
{
    // Tab is the editor's, whatever the form would do with it.
    return key == platform::VK_TAB || platform::TRichEdit::ClaimsKey(key, shift);
}

void TExtRichEdit::KeyDown(quint16 &key, platform::TShiftState shift)
{
    platform::TRichEdit::KeyDown(key, shift);
    // A key the base cleared to 0 was already used, so the grid gets nothing.
    if (!m_grid || key == 0)
        return;
    // The grid takes the focus before its key handler runs, so it moves as the focused control;
    // ShowInplaceEdit then reopens an editor at the new cell, and clearing key keeps a tab from
    // being typed.
    if (key == platform::VK_TAB && m_grid->Options().Contains(platform::goTabs)) {
        m_grid->setFocus(Qt::TabFocusReason);
        quint16 tab = platform::VK_TAB;
        m_grid->GridKeyDown(tab, shift);
        m_grid->ShowInplaceEdit();
        key = 0;
        return;
    }
    if ((key == platform::VK_UP || key == platform::VK_DOWN) && !m_grid->WordWrap() && !m_grid->Multilinecells()) {
        m_grid->setFocus(Qt::OtherFocusReason);
        // The grid gets its own copy of the key; clearing key keeps the caret from moving as well.
        quint16 step = key;
        m_grid->GridKeyDown(step, shift);
        key = 0;
    }
}

void TExtRichEdit::WMKillFocus()
{
    // During a focus change the grid made itself, the edit stays open.
    if (m_grid && m_grid->InvokedFocusChange())
        return;
    if (m_grid && QApplication::focusWidget() == m_grid)
        m_grid->HideInplaceEdit();
    platform::TRichEdit::WMKillFocus();
}

void TExtRichEdit::RequestResize(const platform::TSize &requested)
{
    // Stored on every request, even when the row is not resized.
    m_reqWidth = requested.cx;
    m_reqHeight = requested.cy;
    // Only the grid's current rich in-place editor grows rows, never the hidden conversion buffer.
    if (m_grid && !m_locked && m_grid->SizeWhileTyping().Height() && isVisible() &&
        GridEditorAs<TExtRichEdit>(*m_grid, efRichEdit, false) == this) {
        const int a = requested.cy;
        const int row = m_grid->Row();
        const platform::TRect cell = m_grid->CellRect(m_grid->Col(), row);
        // The row only grows. With a request of 30 and a row height of 20 (less than 35), if the
        // cell's top plus 35 fits the grid, the editor becomes 39 high and the row 40.
        if (m_grid->RowHeights(row) < a + 5 && cell.Top + a + 5 <= m_grid->height()) {
            resize(width(), a + 9);
            m_grid->SetRowHeights(row, a + 10);
            if (m_grid->OnEndRowSize)
                m_grid->OnEndRowSize(m_grid, row);
        }
    }
    platform::TRichEdit::RequestResize(requested);
}

// ---- the grid's rich-text conversions

void TExtStringGrid::CellToRich(int col, int row, TExtRichEdit *editor)
{
    if (!editor)
        return;
    const QString text = Cells(col, row);
    if (text.isEmpty()) {
        editor->Clear();
        return;
    }
    // A cell that holds no rich text opens as the plain text it is.
    if (!editor->LoadRichText(platform::RichTextBytesFromCell(text))) {
        editor->setPlainText(text);
        // A plain-text fallback still reads as unmodified.
        editor->document()->setModified(false);
    }
}

QString TExtStringGrid::RichToString(TExtRichEdit *editor)
{
    // Answers an empty string when there is no editor or the model is being destroyed.
    if (!editor || Model().Destroying())
        return QString();
    return platform::RichTextCellFromBytes(editor->RichText());
}

void TExtStringGrid::RichToCell(int col, int row, TExtRichEdit *editor) { SetCells(col, row, RichToString(editor)); }

} // namespace grid
