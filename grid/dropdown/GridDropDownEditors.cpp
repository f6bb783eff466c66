/*
 * Grid-bound drop-down editors (track bar, memo, calculator, time picker) and the load and apply
 * hooks used around an edit. LoadTrackBar records whether the cell was empty; WMKillFocus reads
 * that record to keep an untouched empty cell empty. MemoLines yields the text that both ApplyMemo
 * and the accessors' memo handlers write into the cell.
 */
#include "grid/dropdown/GridDropDownEditors.h"

#include "platform/core/NumberParse.h"

#include <utility>

namespace grid {

TGridTrackbarDropDown::TGridTrackbarDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edTrackbarDropDown)
{
}

void TGridTrackbarDropDown::SetWrapperText(const QString &text)
{
    // A parsable integer goes through SetText and anything else through SetRawText, so "12" and
    // "abc" both show as typed.
    int value = 0;
    if (platform::TryStrToInt(text, value))
        SetText(text);
    else
        SetRawText(text);
}

void TGridTrackbarDropDown::WMKillFocus()
{
    // Taken before the base handler runs; if that handler puts text into an editor that was loaded
    // empty and stayed empty, the text is cleared again.
    const bool keepEmpty = m_loadedEmpty && Text().isEmpty();
    TGridDropDownWrapper::WMKillFocus();
    if (keepEmpty && !Text().isEmpty())
        SetRawText(QString());
}

void TGridTrackbarDropDown::BeforeDropDown()
{
    int value = 0;
    // Moves the bar to a typed number before the list opens; text that is not a number leaves the
    // position as it was.
    if (platform::TryStrToInt(Text(), value))
        SetPosition(value);
    TGridDropDownWrapper::BeforeDropDown();
}

TGridMemoDropDown::TGridMemoDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edMemoDropDown)
{
}

QString TGridMemoDropDown::MemoLines() const
{
    platform::TStringList fromEdit;
    const platform::TStringList *lines = &const_cast<TGridMemoDropDown *>(this)->MemoText();
    // While editing is enabled and the list is closed, the edit line holds the current text, so it
    // is used instead of the memo's lines.
    if (EditorEnabled() && !DroppedDown()) {
        fromEdit.SetText(Text());
        lines = &fromEdit;
    }
    // Without the line break the string list puts after its last line: a
    // cell edited without a change keeps its text.
    QStringList joined;
    for (int i = 0; i < lines->Count(); ++i)
        joined << lines->Strings(i);
    return joined.join(QStringLiteral("\r\n"));
}

void TGridMemoDropDown::BeforeDropDown()
{
    if (EditorEnabled()) {
        platform::TStringList &lines = MemoText();
        // OnChange is detached while the edit text is loaded, so loading does not fire a change,
        // and it is restored afterwards.
        platform::TNotifyEvent notify = std::exchange(lines.OnChange, nullptr);
        lines.SetText(Text());
        lines.OnChange = std::move(notify);
    }
    TGridDropDownWrapper::BeforeDropDown();
}

TGridCalculatorDropDown::TGridCalculatorDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edCalculatorDropDown)
{
}

void TGridCalculatorDropDown::BeforeCommit(quint16 key)
{
    // Enter evaluates the pending calculation so that the committed text holds the result.
    if (key == platform::VK_RETURN)
        CalcResult();
}

void TGridCalculatorDropDown::WMChar(QChar &ch)
{
    // Carriage return, Escape and Tab go to the wrapper, which commits, cancels or moves on,
    // instead of being typed into the calculator.
    if (ch == QChar(13) || ch == QChar(27) || ch == QChar(9)) {
        Wrapper().KeyPressRelay(ch, this);
        return;
    }
    TExtCalculatorDropdown::WMChar(ch);
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edTimePickerDropDown)
{
    SetFocusDraw(false);
}

void LoadTrackBar(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    auto &track = static_cast<TGridTrackbarDropDown &>(editor);
    // Read later by WMKillFocus.
    track.m_loadedEmpty = cell.Text.isEmpty();
    int value = 0;
    if (platform::TryStrToInt(cell.Text, value)) {
        track.SetPosition(value);
        // The text comes from Position(), not from the parsed value, so the text and the bar show
        // the same number.
        track.SetText(QString::number(track.Position()));
        return;
    }
    // Not a number: the text is shown as it stands and goes back unchanged
    // unless the user moves the track bar.
    track.SetPosition(track.Min());
    track.SetRawText(cell.Text);
}

void MemoAfterDrop(TExtCustomDropDown &editor, const TDropDownCell &)
{
    auto &memo = static_cast<TExtMemoDropDown &>(editor);
    if (platform::TMemo *inner = memo.Memo()) {
        QTextCursor cursor = inner->textCursor();
        // Puts the caret at the start so the memo opens at its first line.
        cursor.setPosition(0);
        inner->setTextCursor(cursor);
    }
}

void ApplyMemo(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    cell.Grid.SetCellEditValue(cell.RealCol, cell.Row, static_cast<TGridMemoDropDown &>(editor).MemoLines());
}

} // namespace grid
