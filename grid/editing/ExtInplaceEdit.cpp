#include "grid/editing/ExtInplaceEdit.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditCharRules.h"
#include "grid/editing/EditSession.h"
#include "grid/editing/EditorWrapper.h"
#include "grid/markup/TextUtils.h"

#include "platform/controls/Beeper.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/InputState.h"
#include "platform/core/FormatSettings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>

#include <algorithm>

namespace grid {

using platform::TShiftState;

namespace {

// The kinds whose Enter may type a line break.
bool LineFeedKind(TEditorType kind)
{
    return kind == edNormal || kind == edCapital || kind == edMixedCase || kind == edLowerCase ||
           kind == edUpperCase || kind == edValidChars;
}

} // namespace

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid *grid, TEditSession &session)
    : platform::TInplaceEdit(grid), m_grid(grid), m_session(session)
{
    // Only the user's changes are written live into the cell.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

void TExtInplaceEdit::SetVAlign(bool value)
{
    m_vAlign = value;
    // The line's place up and down is set by the margins (BoundsChanged).
    setAlignment(value ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}

void TExtInplaceEdit::BoundsChanged()
{
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    platform::TRect r = m_grid->CellRect(col, row);
    if (r.IsEmpty()) {
        hide();
        return;
    }
    if (m_grid->UseRightToLeftAlignment())
        r.Left += 1;
    // The cell's right and bottom grid lines stay visible.
    const int w = std::max(1, r.Width() - 1);
    const int h = std::max(1, r.Height() - 1);
    setGeometry(r.Left, r.Top, w, h);

    // The painted text's box in the cell: inside the lines, moved by the
    // grid's XYOffset; its line stands at the top, middle or bottom.
    const int line = m_grid->GridLineWidth();
    const platform::TPoint offset = m_grid->XYOffset();
    const int left = line + offset.X;
    const int top = line + offset.Y;
    const int right = line + (m_grid->XYOffsetTopLeftOnly() ? 0 : offset.X);
    const int boxHeight = r.Height() - top - line;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    m_grid->CalcCellAlignment(m_grid->RealColIndex(col), row, hAlign, vAlign);
    const int lineHeight = QFontMetrics(font()).height();
    int lineTop = top;
    if (vAlign == vtaCenter)
        lineTop = top + (boxHeight - lineHeight) / 2;
    else if (vAlign == vtaBottom)
        lineTop = top + boxHeight - lineHeight;
    // Qt's line edit keeps 2 pixels beside its text and 1 above it inside
    // the margins.
    setTextMargins(std::max(0, left - 2), std::max(0, lineTop - 1), std::max(0, right - 2), 0);
    show();
}

void TExtInplaceEdit::UpdateContents()
{
    m_session.SetNoEditChange(true);
    platform::TInplaceEdit::UpdateContents();
    SetMaxLength(m_grid->MaxEditLength());
    setEchoMode(m_grid->CurrentEditor() == edPassword ? QLineEdit::Password : QLineEdit::Normal);
    m_grid->EditorLook(m_grid->Col(), m_grid->Row(), this);
    m_colE = m_grid->Col();
    m_rowE = m_grid->RealRowIndex(m_grid->Row());
    m_session.SetNoEditChange(false);
}

void TExtInplaceEdit::UserChanged() { m_session.TextChanged(Text()); }

bool TExtInplaceEdit::ValidateText()
{
    const QString oldText = m_session.OldCellText();
    const bool valid = m_grid->ValidateCell(Text());
    SetText(m_grid->NewCellText());
    if (!valid)
        ShowRefused(oldText);
    return valid;
}

void TExtInplaceEdit::ShowRefused(const QString &oldText)
{
    SetText(m_grid->NewCellText());
    if (m_grid->Navigation().EditSelectAll())
        SelectAll();
    else
        SetSelStart(Text().size());
    m_session.SetOldCellText(oldText);
}

bool TExtInplaceEdit::ClaimsKey(quint16 key, TShiftState shift) const
{
    if (key == platform::VK_TAB && m_grid->EditorWantsTab())
        return true;
    return platform::TInplaceEdit::ClaimsKey(key, shift);
}

bool TExtInplaceEdit::CtrlEnterAllowed() const
{
    return m_grid->Navigation().AllowCtrlEnter() && (m_grid->WordWrap() || m_grid->Multilinecells()) &&
           LineFeedKind(m_grid->CurrentEditor());
}

void TExtInplaceEdit::SizeRowForNewLine()
{
    if (!m_grid->SizeWhileTyping().Height() || !m_grid->Multilinecells())
        return;
    const int row = m_grid->Row();
    const int lines = CountTextLines(Text() + QStringLiteral("\r\n "), true);
    if (lines < m_grid->MaxLinesInRow(row))
        m_grid->AutoSizeRow(row);
    else
        m_grid->SetRowHeightForLines(row, lines);
    if (m_grid->OnEndRowSize)
        m_grid->OnEndRowSize(m_grid, row);
}

void TExtInplaceEdit::SizeWhileTyping()
{
    if (m_grid->SizeWhileTyping().Width())
        m_grid->DoAutoSizeCol(m_grid->Col());
    if (m_grid->SizeWhileTyping().Height() && m_grid->WordWrap()) {
        const int row = m_grid->Row();
        m_grid->AutoSizeRow(row);
        if (m_grid->OnEndRowSize)
            m_grid->OnEndRowSize(m_grid, row);
    }
}

bool TExtInplaceEdit::ShiftLeave(quint16 &key, TShiftState shift)
{
    if (!m_grid->Navigation().CursorWalkEditor() || !shift.Contains(platform::ssShift) ||
        shift.Contains(platform::ssCtrl) || shift.Contains(platform::ssAlt) || SelLength() > 0)
        return false;
    const bool atStart = key == platform::VK_LEFT && SelStart() == 0;
    const bool atEnd = key == platform::VK_RIGHT && SelStart() == Text().size();
    if (!atStart && !atEnd)
        return false;
    key = 0;
    m_session.SetValidating(true);
    m_grid->SetCurrentCell(Text());
    m_session.SetValidating(false);
    if (ValidateText()) {
        m_grid->HideInplaceEdit();
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool TExtInplaceEdit::CursorWalk(quint16 &key, TShiftState shift)
{
    if (!m_grid->Navigation().CursorWalkEditor() || !m_grid->EditorMode() || SelLength() > 0 ||
        shift.Contains(platform::ssShift) || shift.Contains(platform::ssCtrl) || shift.Contains(platform::ssAlt))
        return false;
    const int len = static_cast<int>(Text().size());
    // Only a key that went down at the edge walks: one that brought the
    // caret there stops at the edge first.
    const bool left = key == platform::VK_LEFT && m_selKeyDown == 0 && SelStart() == 0 &&
                      m_grid->Col() > m_grid->FixedCols();
    const bool right = key == platform::VK_RIGHT && m_selKeyDown == len && SelStart() == len &&
                       m_grid->Col() < m_grid->ColCount() - 1 - m_grid->FixedRightCols();
    if (!left && !right)
        return false;
    const quint16 step = key;
    key = 0;
    const QString oldText = m_session.OldCellText();
    if (!WalkToNeighbour(m_grid, Text(), step))
        ShowRefused(oldText);
    return true;
}

void TExtInplaceEdit::AutoAdvance()
{
    if (!isVisible() || !m_grid->EditorMode() || !m_grid->Navigation().AdvanceAuto() || SelLength() > 0 ||
        SelStart() != Text().size())
        return;
    const int max = m_grid->MaxEditLength();
    const bool full = m_grid->Navigation().AdvanceOnEnter() && max > 0 && Text().size() == max;
    const bool maskFilled = !EditMask().isEmpty() && !Text().contains(u' ');
    if (!full && !maskFilled)
        return;
    // Enter goes to the grid's key-press handling (OnKeyPress hears it);
    // the step to the next cell is Enter's key-down, so unless a handler
    // already left the cell, the editor takes the same Enter as one typed
    // by hand: the key-down validates and steps, and its character phase
    // (which the step has used up) follows.
    const QPointer<TExtInplaceEdit> self(this);
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    QChar enter(u'\r');
    m_grid->GridKeyPress(enter);
    if (!self || !isVisible() || !m_grid->EditorMode() || m_grid->Col() != col || m_grid->Row() != row)
        return;
    quint16 key = platform::VK_RETURN;
    KeyDown(key, {});
    if (!self)
        return;
    QChar typed(u'\r');
    KeyPress(typed);
}

void TExtInplaceEdit::ReportCaret()
{
    if (!m_grid->EditorMode())
        return;
    const int caret = SelStart();
    if (caret > 0)
        m_grid->InplaceEditSelChanged(Text(), PosFromChar(caret - 1), caret);
    m_grid->SetFormulaEdit(Text().startsWith(u'='));
}

void TExtInplaceEdit::KeyDown(quint16 &key, TShiftState shift)
{
    m_selKeyDown = SelStart();
    m_workMode = key != platform::VK_BACK && key != platform::VK_DELETE;
    const bool ctrl = shift.Contains(platform::ssCtrl);
    switch (key) {
    case 'A':
        if (ctrl && !shift.Contains(platform::ssAlt)) {
            SelectAll();
            key = 0;
            return;
        }
        break;
    case platform::VK_RETURN:
        if (ctrl || shift.Contains(platform::ssShift))
            SizeRowForNewLine();
        if (ctrl) {
            // Ctrl+Enter breaks the line where that is allowed; it never
            // leaves the cell.
            if (CtrlEnterAllowed()) {
                SetSelText(QStringLiteral("\n"));
                UserChanged();
            }
            key = 0;
            return;
        }
        if (m_grid->Navigation().LineFeedOnEnter() && !ctrl && LineFeedKind(m_grid->CurrentEditor())) {
            // A line break in the text; the edit goes on.
            SetSelText(QStringLiteral("\n"));
            UserChanged();
            key = 0;
            return;
        }
        if (!ValidateText()) {
            key = 0;
            return;
        }
        break;
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
        if (ShiftLeave(key, shift))
            return;
        break;
    case platform::VK_UP:
    case platform::VK_DOWN: {
        // Inside a multi-line text the caret moves between lines.
        const int line = LineFromChar();
        if ((key == platform::VK_UP && line > 0) || (key == platform::VK_DOWN && line < LineCount() - 1))
            return;
        if (!ValidateText()) {
            key = 0;
            return;
        }
        break;
    }
    case platform::VK_TAB:
        if (!m_grid->EditorWantsTab())
            break;
        if (!ValidateText()) {
            key = 0;
            return;
        }
        if (!m_grid->Options().Contains(platform::goTabs)) {
            // The focus step is the grid's: it steps to the next control.
            key = 0;
            m_grid->HideInplaceEdit();
            m_grid->setFocus(Qt::TabFocusReason);
            m_grid->PostKeyDown(platform::VK_TAB, shift);
            return;
        }
        break;
    default: break;
    }
    platform::TInplaceEdit::KeyDown(key, shift);
}

void TExtInplaceEdit::KeyPress(QChar &key)
{
    const char16_t c = key.unicode();
    if (c == 1 || c == 10) {
        // Ctrl+A selects (KeyDown), Ctrl+Enter types no line feed here.
        key = QChar();
        return;
    }
    // Control characters (Backspace, Enter, Ctrl+C, Ctrl+V...) are keys
    // of the edit, not text.
    if (c < 0x20) {
        platform::TInplaceEdit::KeyPress(key);
        return;
    }
    TEditCharState state;
    state.Text = Text();
    state.SelStart = SelStart();
    state.SelLength = SelLength();
    const platform::TFormatSettings fs = platform::FormatSettings();
    state.DecimalSeparator = fs.DecimalSeparator;
    state.ThousandSeparator = fs.ThousandSeparator;
    state.ValidChars = m_grid->ValidChars();
    state.Ctrl = platform::InputState().KeyboardShift().Contains(platform::ssCtrl);
    const TEditorType kind = m_grid->CurrentEditor();
    if (m_grid->ExcelStyleDecimalSeparator() && CharFromKeypad() && key == u'.')
        key = fs.DecimalSeparator;
    switch (TypedChar(kind, state, key)) {
    case cvBeep:
        platform::MessageBeep();
        key = QChar();
        return;
    case cvIgnore: key = QChar(); return;
    case cvAccept: break;
    }
    platform::TInplaceEdit::KeyPress(key);
    if (key.isNull())
        return;
    // Looked at once the character is in.
    if (m_grid->Navigation().AdvanceAuto())
        QMetaObject::invokeMethod(this, [this] { AutoAdvance(); }, Qt::QueuedConnection);
    if (kind == edMixedCase && (MaxLength() <= 0 || state.Text.size() - state.SelLength < MaxLength())) {
        const int caret = state.SelStart + 1;
        SetSelText(QString(key));
        SetText(MixedCaseText(Text()));
        SetSelStart(caret);
        key = QChar();
        UserChanged();
    }
}

void TExtInplaceEdit::KeyUp(quint16 &key, TShiftState shift)
{
    if (key == platform::VK_LEFT || key == platform::VK_RIGHT) {
        if (!CursorWalk(key, shift)) {
            platform::TInplaceEdit::KeyUp(key, shift);
            ReportCaret();
        }
        return;
    }
    platform::TInplaceEdit::KeyUp(key, shift);
    DoChange();
    SizeWhileTyping();
    ReportCaret();
}

void TExtInplaceEdit::DoChange()
{
    if (!m_workMode || SelLength() > 0 || !m_grid->Lookup() || m_grid->LookupItems().Count() == 0)
        return;
    const int caret = SelStart();
    const QString typed = Text().left(caret);
    if (typed.isEmpty())
        return;
    const Qt::CaseSensitivity cs = m_grid->LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const platform::TStringList &items = m_grid->LookupItems();
    for (int i = 0; i < items.Count(); ++i) {
        const QString item = items.Strings(i);
        if (!item.startsWith(typed, cs))
            continue;
        const QString completed = typed + item.mid(typed.size(), 255);
        SetText(completed);
        setSelection(static_cast<int>(typed.size()), static_cast<int>(completed.size() - typed.size()));
        UserChanged();
        return;
    }
}

void TExtInplaceEdit::DoEnter()
{
    m_gotFocus = true;
    m_session.SetNoEditChange(false);
    SetMaxLength(m_grid->MaxEditLength());
    // A masked text starts on its first position, ready to be typed over.
    if (!EditMask().isEmpty() && !m_grid->LButFlg && m_grid->Navigation().ImproveMaskSel()) {
        setSelection(0, 1);
        return;
    }
    if (!m_grid->Navigation().EditSelectAll())
        SetSelStart(TypingStart());
    // An edit started by a click puts the caret under the mouse.
    if (m_grid->LButFlg) {
        const platform::TPoint at = platform::InputState().CursorPos();
        const QPoint p = mapFromGlobal(QPoint(at.X, at.Y));
        if (rect().contains(p)) {
            SetSelStart(CharFromPos(platform::TPoint(p.x(), p.y())));
            m_grid->LButFlg = false;
        }
    }
}

void TExtInplaceEdit::DoExit()
{
    // A grid being destroyed frees its editor: nothing is announced.
    if (m_grid->ComponentState().Contains(platform::csDestroying))
        return;
    m_session.SetStartEditChar(QChar());
    m_grid->SetFormulaEdit(false);
    if (m_grid->LookupHistory() && !Text().isEmpty() && m_grid->LookupItems().IndexOf(Text()) < 0)
        m_grid->LookupItems().Add(Text());
    QWidget *focus = QApplication::focusWidget();
    if (focus != m_grid && m_grid->EditorMode()) {
        // The focus left the grid: the edit ends here, with the value the
        // validation settled on (it may rewrite what was typed).
        m_grid->ValidateCell(Text());
        SetText(m_grid->NewCellText());
        m_grid->HideInplaceEdit();
        m_session.SetEditing(false);
        m_session.SetEditMode(false);
    }
    // The editor shows what the cell holds now (a validation may have
    // changed the value), without that counting as an edit.
    m_session.SetNoEditChange(true);
    SetText(m_grid->GetCurrentCell());
    m_session.SetNoEditChange(false);
    m_grid->InplaceEditSelChanged(Text(), platform::TPoint(-1, -1), -1);
    if (m_gotFocus) {
        m_gotFocus = false;
        m_grid->PostEditDone(m_grid->RealColIndex(m_colE), m_rowE);
    }
}

void TExtInplaceEdit::DblClick(int x, int y)
{
    platform::TInplaceEdit::DblClick(x, y);
    if (m_grid->OnDblClickCell)
        m_grid->OnDblClickCell(m_grid, m_grid->Row(), m_grid->Col());
}

bool TExtInplaceEdit::focusNextPrevChild(bool next)
{
    // Tab steps to the next control: the edit ends as the cell is left.
    if (m_grid->EditorMode() && !ValidateText())
        return true;
    return platform::TInplaceEdit::focusNextPrevChild(next);
}

void TExtInplaceEdit::CopyToClipboard()
{
    bool allow = true;
    if (m_grid->OnClipboardCopy)
        m_grid->OnClipboardCopy(this, allow);
    if (allow)
        platform::TInplaceEdit::CopyToClipboard();
}

void TExtInplaceEdit::CutToClipboard()
{
    bool allow = true;
    if (m_grid->OnClipboardCut)
        m_grid->OnClipboardCut(this, allow);
    if (allow)
        platform::TInplaceEdit::CutToClipboard();
}

void TExtInplaceEdit::PasteFromClipboard()
{
    QString s = platform::Clipboard().AsText();
    bool allow = !s.isEmpty();
    if (m_grid->OnClipboardPaste)
        m_grid->OnClipboardPaste(this, allow);
    if (allow && m_grid->OnClipboardBeforePasteCell)
        m_grid->OnClipboardBeforePasteCell(this, m_grid->Col(), m_grid->Row(), s, allow);
    if (!allow || (MaxLength() > 0 && s.size() > MaxLength()))
        return;
    if (s.endsWith(QStringLiteral("\r\n")) && s.indexOf(QStringLiteral("\r\n")) == s.size() - 2)
        s.chop(2);
    const int start = SelStart();
    const bool replaced = SelLength() > 0;
    QString n = Text();
    n.replace(start, SelLength(), s);
    if (MaxLength() <= 0 || n.size() <= MaxLength()) {
        QString accepted;
        if (PastedText(m_grid->CurrentEditor(), n, m_grid->ValidChars(), accepted))
            SetText(accepted);
        UserChanged();
    }
    if (replaced)
        setSelection(start, static_cast<int>(s.size()));
    else
        SetSelStart(start + static_cast<int>(s.size()));
    if (m_grid->OnClipboardAfterPasteCell)
        m_grid->OnClipboardAfterPasteCell(this, m_grid->Col(), m_grid->Row(), Text());
}

} // namespace grid
