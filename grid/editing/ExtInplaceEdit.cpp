#include "grid/editing/ExtInplaceEdit.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditCharRules.h"

#include "platform/controls/Beeper.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/InputState.h"
#include "platform/core/FormatSettings.h"

#include <QApplication>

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

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid *grid) : platform::TInplaceEdit(grid), m_grid(grid)
{
    // Only the user's changes are written live into the cell.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

void TExtInplaceEdit::SetVAlign(bool value)
{
    m_vAlign = value;
    setAlignment(value ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void TExtInplaceEdit::UpdateContents()
{
    m_grid->FNoEditChange = true;
    platform::TInplaceEdit::UpdateContents();
    SetMaxLength(m_grid->MaxEditLength());
    setEchoMode(m_grid->CurrentEditor() == edPassword ? QLineEdit::Password : QLineEdit::Normal);
    m_grid->EditorLook(m_grid->Col(), m_grid->Row(), this);
    m_colE = m_grid->Col();
    m_rowE = m_grid->RealRowIndex(m_grid->Row());
    m_grid->FNoEditChange = false;
}

void TExtInplaceEdit::UserChanged()
{
    if (m_grid->FNoEditChange)
        return;
    m_grid->EditorTextChanged(Text());
}

bool TExtInplaceEdit::ValidateText()
{
    const QString oldText = m_grid->FOldCellText;
    const bool valid = m_grid->ValidateCell(Text());
    SetText(m_grid->NewCellText());
    if (!valid) {
        if (m_grid->Navigation().EditSelectAll())
            SelectAll();
        else
            SetSelStart(Text().size());
        m_grid->FOldCellText = oldText;
    }
    return valid;
}

bool TExtInplaceEdit::ClaimsKey(quint16 key, TShiftState shift) const
{
    if (key == platform::VK_TAB && m_grid->EditorWantsTab())
        return true;
    return platform::TInplaceEdit::ClaimsKey(key, shift);
}

void TExtInplaceEdit::KeyDown(quint16 &key, TShiftState shift)
{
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
        if (m_grid->Navigation().LineFeedOnEnter() && !ctrl && LineFeedKind(m_grid->CurrentEditor())) {
            // A line break in the text; the edit goes on.
            SetSelText(QStringLiteral("\n"));
            UserChanged();
            key = 0;
            return;
        }
        if (ctrl)
            break;
        if (!ValidateText()) {
            key = 0;
            return;
        }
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
    // The keypad's decimal key types the locale's separator in the number
    // kinds.
    const TEditorType kind = m_grid->CurrentEditor();
    if (CharFromKeypad() && key == u'.' && (kind == edFloat || kind == edPositiveFloat))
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
    platform::TInplaceEdit::KeyUp(key, shift);
    if (key != platform::VK_LEFT && key != platform::VK_RIGHT)
        DoChange();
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
    m_grid->FNoEditChange = false;
    SetMaxLength(m_grid->MaxEditLength());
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
    if (m_grid->LookupHistory() && !Text().isEmpty() && m_grid->LookupItems().IndexOf(Text()) < 0)
        m_grid->LookupItems().Add(Text());
    QWidget *focus = QApplication::focusWidget();
    if (focus != m_grid && m_grid->EditorMode()) {
        // The focus left the grid: the edit ends here.
        m_grid->ValidateCell(Text());
        m_grid->HideInplaceEdit();
        m_grid->FEditing = false;
    }
    if (m_gotFocus) {
        m_gotFocus = false;
        m_grid->PostEditDone(m_grid->RealColIndex(m_colE), m_rowE);
    }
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
        if (PastedText(m_grid->CurrentEditor(), n, m_grid->ValidChars(), accepted)) {
            SetText(accepted);
            UserChanged();
        }
    }
    if (replaced)
        setSelection(start, static_cast<int>(s.size()));
    else
        SetSelStart(start + static_cast<int>(s.size()));
}

} // namespace grid
