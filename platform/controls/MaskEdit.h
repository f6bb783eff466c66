#pragma once
// The edit base of the program's masked and in-place edits: a one-line
// edit on the input dispatcher (a native widget: it types what the hooks
// leave) with what the toolkit's edit control offers beyond Qt's.
//
// - Text and EditText: without a mask both are the text. With a mask
//   (EditMask, the toolkit's notation, see EditMask.h) EditText is what is
//   shown, blanks in the empty positions, and Text the value: empty
//   positions read as spaces, literals only when the mask saves them.
//   SetText takes the whole text, whatever the length limit.
// - MaxLength (0: none) limits what the user types, pastes or commits
//   through an input method, never what the program loads: a typed
//   character or a paste that would make the text longer is refused
//   whole, silently; deleting is always possible.
// - Line breaks (CR LF, LF or CR) may be in the text: LineCount,
//   LineFromChar and LineIndex count by them, and Up and Down move the
//   caret to the same column of the line above or below (they do nothing
//   on the first and last line). The text is shown on one line.
// - CharFromPos and PosFromChar map between a client point and a character
//   index (the left edge of the character, its line's top).
// - Copy, cut and paste, by every key sequence (Ctrl+C, Ctrl+Insert,
//   Ctrl+X, Shift+Delete, Ctrl+V, Shift+Insert and the desktop's own), by
//   the context menu, and through the operations below, all run the
//   virtual CopyToClipboard, CutToClipboard and PasteFromClipboard, so a
//   descendant can refuse or change them. They use the program's
//   clipboard service. The desktop's selection paste (middle button) and
//   dropping text are off.
// - Alt+Backspace undoes the last change.
// - ShowBalloonTip: a balloon below the edit (see EditBalloon.h).
// - Every change of the text, by the user or by the program (SetText and
//   the clipboard operations included), gives one change notification,
//   and only when the text really changed: ChangeNotification, which by
//   default calls Change, which fires OnChange. A descendant may swallow a
//   notification; a direct call of Change always fires.
// - ReadOnly goes through the message level (WndProc with
//   EM_SETREADONLY), so a descendant sees it change there. PasswordChar
//   (null: none) shows every character as that one. The formatting
//   rectangle is the client area the text is laid out in; setting it
//   leaves the text where it is.

#include "platform/controls/CustomControl.h"
#include "platform/controls/EditBalloon.h"
#include "platform/controls/EditMask.h"

#include <QLineEdit>

namespace platform {

// The message that sets an edit's read-only state (WParam: non-zero for
// read-only).
constexpr unsigned EM_SETREADONLY = 0x00CF;

class TCustomMaskEdit : public TInputWidget<QLineEdit> {
public:
    explicit TCustomMaskEdit(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &value);
    QString EditText() const;
    const QString &EditMask() const { return m_editMask; }
    void SetEditMask(const QString &value);
    bool IsMasked() const { return m_mask.IsMask(); }
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = std::max(0, value); }

    int SelStart() const;
    void SetSelStart(int value);
    // Where typing goes on: the end of the text, or in a masked text the
    // first position to type in that is still blank (the end when none is).
    int TypingStart() const;
    int SelLength() const;
    void SetSelLength(int value);
    QString SelText() const { return selectedText(); }
    // Replaces the selection (or inserts at the caret), as typing would
    // but without the length limit.
    void SetSelText(const QString &value);
    void SelectAll() { selectAll(); }
    void ClearSelection() { deselect(); }
    bool Modified() const { return isModified(); }
    void SetModified(bool value) { setModified(value); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value);
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar value);
    // In client coordinates.
    TRect FormattingRect() const;
    void SetFormattingRect(const TRect &rect);

    TNotifyEvent OnChange;
    bool CanUndo() const { return isUndoAvailable(); }
    void Undo() { undo(); }

    int LineCount() const;
    // The line of a character (-1: of the caret).
    int LineFromChar(int index = -1) const;
    // The first character of a line (-1: of the caret's line); -1 past the
    // last line.
    int LineIndex(int line = -1) const;
    int CharFromPos(const TPoint &point) const;
    TPoint PosFromChar(int index) const;

    virtual void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void PasteFromClipboard();

    void ShowBalloonTip(const QString &title, const QString &text, TBalloonIcon icon);
    void HideBalloonTip() { TEditBalloon::Hide(this); }

protected:
    virtual void ChangeNotification() { Change(); }
    virtual void Change();
    void WndProc(TMessage &message) override;

    // The edit's own handling of what the hooks left of a key or commit.
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Whether inserting text of this length fits the limit.
    bool Fits(qsizetype inserted) const;
    bool MoveLine(bool down, bool extend);

    QString m_editMask;
    TEditMaskInfo m_mask;
    int m_maxLength = 0;
    QChar m_passwordChar;
};

} // namespace platform
