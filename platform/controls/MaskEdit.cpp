/*
 * Wraps QLineEdit as an edit with an optional edit mask, a chosen password character, line and
 * position queries and length-limited input. SetEditMask translates the mask into Qt's input mask,
 * and Text and SetText convert between the stored value and what is shown. The line helpers split
 * text at CR, LF or CRLF. Keyboard shortcuts, the edit's own context menu and input-method commits
 * all go through Fits and the same clipboard methods. Text changes reach ChangeNotification
 * through Dispatch.
 */
#include "platform/controls/MaskEdit.h"

#include "platform/controls/Clipboard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include <functional>
#include <QSignalBlocker>

#include <vector>

namespace platform {

namespace {

// The first character of each line of a text.
std::vector<int> LineStarts(const QString &text)
{
    // Starts with 0, so even empty text has one line.
    std::vector<int> starts{0};
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CRLF counts as one break: the index skips the LF so the next line starts after it.
        // Example: "a\r\nb" gives starts {0, 3}.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            starts.push_back(i + 1);
    }
    return starts;
}

int LineOf(const std::vector<int> &starts, int index)
{
    int line = 0;
    while (line + 1 < static_cast<int>(starts.size()) && starts[static_cast<std::size_t>(line + 1)] <= index)
        ++line;
    return line;
}

// The characters of a line, its break left out.
int LineLength(const QString &text, const std::vector<int> &starts, int line)
{
    const int start = starts[static_cast<std::size_t>(line)];
    int end = line + 1 < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(line + 1)] : int(text.size());
    while (end > start && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
        --end;
    return end - start;
}

bool IsClipboardKey(QKeyEvent *event, QKeySequence::StandardKey key, int windowsKey, Qt::KeyboardModifier modifier)
{
    // The platform's standard shortcut wins. Otherwise the alternative key must come with exactly
    // the given modifier among Shift, Ctrl and Alt, e.g. Ctrl+Insert for copy, Shift+Insert for
    // paste, Shift+Delete for cut.
    if (event->matches(key))
        return true;
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return event->key() == windowsKey && mods == modifier;
}

} // namespace

namespace {

// Shows a password with the edit's own character.
class TPasswordStyle : public QProxyStyle {
public:
    explicit TPasswordStyle(QChar ch) : m_char(ch) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the password character hint is overridden; everything else goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_char.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_char;
};

} // namespace

TCustomMaskEdit::TCustomMaskEdit(QWidget *parent) : TInputWidget<QLineEdit>(parent)
{
    SetNativeInput(true);
    setAcceptDrops(false);
    // textChanged fires for programmatic changes as well as typing, and each one reaches
    // ChangeNotification through Dispatch.
    connect(this, &QLineEdit::textChanged, this, [this] { Dispatch([this] { ChangeNotification(); }); });
}

void TCustomMaskEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomMaskEdit::SetReadOnly(bool value)
{
    // Read-only travels as an EM_SETREADONLY message through WndProc, with WParam 1 for true and 0
    // for false.
    TMessage message{EM_SETREADONLY, value ? 1 : 0, 0};
    WndProc(message);
}

void TCustomMaskEdit::WndProc(TMessage &message)
{
    // Other messages are ignored here.
    if (message.Msg == EM_SETREADONLY)
        setReadOnly(message.WParam != 0);
}

void TCustomMaskEdit::SetPasswordChar(QChar value)
{
    if (value == m_passwordChar)
        return;
    m_passwordChar = value;
    // Only a style this edit owns (a previous TPasswordStyle) is removed; the widget is moved off
    // it before it is deleted.
    if (QStyle *old = style(); old && old->parent() == this) {
        setStyle(nullptr);
        delete old;
    }
    // A null character returns to normal echo with the widget's default style.
    if (value.isNull()) {
        setEchoMode(Normal);
        return;
    }
    auto *passwordStyle = new TPasswordStyle(value);
    // Parenting lets the next call recognise and delete this style.
    passwordStyle->setParent(this);
    setStyle(passwordStyle);
    setEchoMode(Password);
}

TRect TCustomMaskEdit::FormattingRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style's contents rectangle minus the current text margins is the area text is laid out
    // in.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return TRectFromQRect(contents.marginsRemoved(textMargins()));
}

void TCustomMaskEdit::SetFormattingRect(const TRect &rect)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QRect target = ToQRect(rect);
    // Margins are the distances from the contents rectangle to the target. Example: contents
    // (2,2)-(97,20) and target (5,3)-(90,18) give margins left 3, top 1, right 7, bottom 2.
    setTextMargins(target.left() - contents.left(), target.top() - contents.top(), contents.right() - target.right(),
                   contents.bottom() - target.bottom());
}

QString TCustomMaskEdit::Text() const { return m_mask.IsMask() ? MaskedValue(m_mask, displayText()) : text(); }

void TCustomMaskEdit::SetText(const QString &value)
{
    if (!m_mask.IsMask()) {
        setText(value);
        return;
    }
    // Spaces of a value stand for empty positions.
    QString shown = value;
    for (QChar &c : shown)
        if (c == QLatin1Char(' '))
            c = m_mask.Blank;
    setText(shown);
}

QString TCustomMaskEdit::EditText() const { return m_mask.IsMask() ? displayText() : text(); }

void TCustomMaskEdit::SetEditMask(const QString &value)
{
    if (value == m_editMask)
        return;
    // The value is read under the old mask and set again under the new one, so it survives the
    // change.
    const QString value0 = Text();
    m_editMask = value;
    m_mask = TranslateEditMask(value);
    setInputMask(m_mask.QtMask);
    SetText(value0);
}

// With a selection, its start is answered rather than the caret.
int TCustomMaskEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TCustomMaskEdit::SetSelStart(int value)
{
    deselect();
    // Positions count what is shown: a masked edit's own text leaves the
    // blanks out and would hold the caret near the start.
    setCursorPosition(std::clamp(value, 0, int(EditText().size())));
}

int TCustomMaskEdit::TypingStart() const
{
    // Without a mask, typing continues at the end of the text.
    if (!m_mask.IsMask())
        return int(text().size());
    const QString shown = displayText();
    for (int i = 0; i < shown.size(); ++i) {
        // Positions beyond the Editable map count as editable; 'e' marks an editable one. The
        // first blank editable position is returned, or the end when every position is filled.
        const bool editable = i >= m_mask.Editable.size() || m_mask.Editable.at(i) == QLatin1Char('e');
        if (editable && shown.at(i) == m_mask.Blank)
            return i;
    }
    return int(shown.size());
}

int TCustomMaskEdit::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void TCustomMaskEdit::SetSelLength(int value)
{
    const int start = SelStart();
    // Zero or negative collapses to a caret at the start.
    if (value <= 0)
        SetSelStart(start);
    else
        setSelection(start, std::min(value, int(text().size()) - start));
}

// insert replaces any selection.
void TCustomMaskEdit::SetSelText(const QString &value) { insert(value); }

int TCustomMaskEdit::LineCount() const { return static_cast<int>(LineStarts(text()).size()); }

int TCustomMaskEdit::LineFromChar(int index) const
{
    // A negative index means the caret's position.
    if (index < 0)
        index = cursorPosition();
    return LineOf(LineStarts(text()), index);
}

int TCustomMaskEdit::LineIndex(int line) const
{
    const std::vector<int> starts = LineStarts(text());
    if (line < 0)
        line = LineOf(starts, cursorPosition());
    // A line past the last answers -1.
    return line < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(line)] : -1;
}

int TCustomMaskEdit::CharFromPos(const TPoint &point) const
{
    // QLineEdit::cursorPositionAt is not const, hence the cast.
    return const_cast<TCustomMaskEdit *>(this)->cursorPositionAt(QPoint(point.X, point.Y));
}

TPoint TCustomMaskEdit::PosFromChar(int index) const
{
    // The caret's rectangle at the index, the caret put back at once (the
    // view scrolls only when painted).
    auto *self = const_cast<TCustomMaskEdit *>(this);
    // Signals are blocked so the temporary caret moves emit no cursor or selection changes.
    const QSignalBlocker blocker(self);
    const int cursor = cursorPosition();
    const int selStart = hasSelectedText() ? selectionStart() : -1;
    const int selLength = SelLength();
    self->setCursorPosition(std::clamp(index, 0, int(text().size())));
    // The caret's rectangle reaches 5 pixels left of the caret.
    const QRect r = self->cursorRect();
    if (selStart >= 0) {
        // Keep the selection's anchor where it was.
        if (cursor == selStart)
            self->setSelection(selStart + selLength, -selLength);
        else
            self->setSelection(selStart, selLength);
    } else {
        self->setCursorPosition(cursor);
    }
    return TPoint(r.left() + 5, r.top());
}

bool TCustomMaskEdit::Fits(qsizetype inserted) const
{
    // With no limit, or with a mask, any input fits.
    if (m_maxLength <= 0 || m_mask.IsMask())
        return true;
    // Example: 10 characters, 3 selected, 4 inserted and a limit of 12 gives 11, which fits.
    return text().size() - SelLength() + inserted <= m_maxLength;
}

void TCustomMaskEdit::CopyToClipboard()
{
    // Only normal echo copies, so password and no-echo text never reaches the clipboard.
    if (hasSelectedText() && echoMode() == Normal)
        Clipboard().SetAsText(selectedText());
}

void TCustomMaskEdit::CutToClipboard()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    CopyToClipboard();
    // del removes the selection that was just copied.
    del();
}

void TCustomMaskEdit::PasteFromClipboard()
{
    if (isReadOnly() || !Clipboard().HasText())
        return;
    const QString pasted = Clipboard().AsText();
    // Text that would exceed the limit is dropped whole, not truncated.
    if (!Fits(pasted.size()))
        return;
    insert(pasted);
}

void TCustomMaskEdit::ShowBalloonTip(const QString &title, const QString &text, TBalloonIcon icon)
{
    TEditBalloon::Show(this, title, text, icon);
}

bool TCustomMaskEdit::MoveLine(bool down, bool extend)
{
    const QString t = text();
    const std::vector<int> starts = LineStarts(t);
    const int caret = cursorPosition();
    const int line = LineOf(starts, caret);
    const int target = down ? line + 1 : line - 1;
    if (target < 0 || target >= static_cast<int>(starts.size()))
        return false;
    const int column = caret - starts[static_cast<std::size_t>(line)];
    const int to = starts[static_cast<std::size_t>(target)] + std::min(column, LineLength(t, starts, target));
    cursorForward(extend, to - caret);
    return true;
}

void TCustomMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt are compared; keypad and other modifier bits are ignored.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (IsClipboardKey(event, QKeySequence::Copy, Qt::Key_Insert, Qt::ControlModifier)) {
        CopyToClipboard();
        event->accept();
        return;
    }
    if (IsClipboardKey(event, QKeySequence::Cut, Qt::Key_Delete, Qt::ShiftModifier)) {
        CutToClipboard();
        event->accept();
        return;
    }
    if (IsClipboardKey(event, QKeySequence::Paste, Qt::Key_Insert, Qt::ShiftModifier)) {
        PasteFromClipboard();
        event->accept();
        return;
    }
    // Alt+Backspace undoes.
    if (event->key() == Qt::Key_Backspace && mods == Qt::AltModifier) {
        undo();
        event->accept();
        return;
    }
    // Up and Down with at most Shift move between lines; the key is taken even on the first or
    // last line, where nothing moves.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !(mods & ~Qt::ShiftModifier)) {
        MoveLine(event->key() == Qt::Key_Down, mods & Qt::ShiftModifier);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A printable key without Ctrl that would exceed the limit is swallowed; other keys fall
    // through to QLineEdit.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(mods & Qt::ControlModifier) && !Fits(typed.size())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomMaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // A commit replaces replacementLength characters, so only the net growth is checked.
    if (commit.isEmpty() || Fits(commit.size() - event->replacementLength())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // What does not fit is dropped whole; the preedit goes on.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
}

void TCustomMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The edit's own menu, so that its clipboard entries run the edit's
    // operations.
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool writable = !isReadOnly();
    const bool selected = hasSelectedText();
    auto add = [&](const QString &name, const QString &text, QKeySequence::StandardKey key, bool enabled,
                   std::function<void()> run) {
        // Each entry shows its standard shortcut in native text after a tab.
        QAction *action = menu->addAction(text + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
        action->setObjectName(name);
        action->setEnabled(enabled);
        // The action copies run and executes it through Dispatch when triggered.
        connect(action, &QAction::triggered, this, [run = std::move(run)] { Dispatch(run); });
    };
    // Enabled states are computed once, when the menu is built.
    add(QStringLiteral("edit-undo"), tr("&Undo"), QKeySequence::Undo, writable && isUndoAvailable(), [this] { undo(); });
    add(QStringLiteral("edit-redo"), tr("&Redo"), QKeySequence::Redo, writable && isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    // Cut and Copy follow the same normal-echo rule as the clipboard methods.
    add(QStringLiteral("edit-cut"), tr("Cu&t"), QKeySequence::Cut, writable && selected && echoMode() == Normal,
        [this] { CutToClipboard(); });
    add(QStringLiteral("edit-copy"), tr("&Copy"), QKeySequence::Copy, selected && echoMode() == Normal,
        [this] { CopyToClipboard(); });
    add(QStringLiteral("edit-paste"), tr("&Paste"), QKeySequence::Paste, writable && Clipboard().HasText(),
        [this] { PasteFromClipboard(); });
    add(QStringLiteral("edit-delete"), tr("Delete"), QKeySequence::Delete, writable && selected, [this] { del(); });
    menu->addSeparator();
    add(QStringLiteral("select-all"), tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(),
        [this] { selectAll(); });
    // popup does not block; the handler returns while the menu is open.
    menu->popup(event->globalPos());
    event->accept();
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // No paste of the desktop's selection with the middle button.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace platform
