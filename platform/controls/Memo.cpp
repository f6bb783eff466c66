/*
 * Inside, the memo keeps one-character line breaks. This code turns them into CR LF wherever text
 * or positions leave the memo: Text, TextLength, SelStart, SelLength and the clipboard. Every road
 * by which the user inserts text is checked first with Fits. That covers keys, clipboard pastes,
 * input-method commits and mime insertion. Fits measures the text after the selection is replaced,
 * counting in CR LF. The textChanged connection compares against m_lastText, so Change runs
 * through Dispatch only when the plain text really differs.
 */
#include "platform/controls/Memo.h"

#include "platform/controls/Clipboard.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace platform {

namespace {

// The memo's own line breaks (one character) as CR LF.
QString WithCrLf(const QString &plain)
{
    QString text = plain;
    // Separators go to LF before LF goes to CR LF; the reverse order would leave separators
    // unconverted. For example "a" U+2029 "b" becomes "a\nb", then "a\r\nb".
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Any line break as the memo's own.
QString WithLf(const QString &text)
{
    QString plain = text;
    // CR LF must go first; replacing a lone CR first would turn "a\r\nb" into two breaks,
    // "a\n\nb".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

} // namespace

TMemo::TMemo(QWidget *parent) : TInputWidget<QPlainTextEdit>(parent)
{
    SetNativeInput(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(false);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    SetScrollBars(ssNone);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Only a real difference fires; m_lastText starts empty, so the first non-empty text
        // fires.
        const QString now = toPlainText();
        if (now == m_lastText)
            return;
        m_lastText = now;
        Dispatch([this] { Change(); });
    });
}

QString TMemo::Text() const { return WithCrLf(toPlainText()); }

void TMemo::SetText(const QString &value)
{
    const QString plain = WithLf(value);
    // Equal text is left alone, so no textChanged signal is raised and the caret stays where it
    // is.
    if (plain != toPlainText())
        setPlainText(plain);
}

QStringList TMemo::Lines() const
{
    const QString plain = toPlainText();
    if (plain.isEmpty())
        return {};
    // For example, "a\nb\n" splits into "a", "b", "", and the trailing empty entry is dropped.
    QStringList lines = plain.split(QLatin1Char('\n'));
    // A last line break ends the last line; it starts no new one.
    if (plain.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

void TMemo::SetLines(const QStringList &lines) { SetText(lines.join(QStringLiteral("\r\n"))); }

int TMemo::TextLength() const { return int(Text().size()); }

void TMemo::SetScrollBars(TScrollStyle value)
{
    m_scrollBars = value;
    const bool horizontal = value == ssHorizontal || value == ssBoth;
    const bool vertical = value == ssVertical || value == ssBoth;
    // The bars are always on or always off; neither policy shows them only when needed.
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int TMemo::SelStart() const
{
    const QTextCursor c = textCursor();
    // The prefix before the selection is converted to count breaks as two characters. For "ab\ncd"
    // with the caret at 4, the prefix "ab\nc" becomes "ab\r\nc", so the answer is 5.
    return int(WithCrLf(toPlainText().left(c.selectionStart())).size());
}

int TMemo::SelLength() const { return int(WithCrLf(textCursor().selectedText()).size()); }

bool TMemo::Fits(const QString &inserted) const
{
    if (m_maxLength <= 0)
        return true;
    // Example: MaxLength 10, Text "abc\r\nde" (7) with "de" selected (2), inserting "x\ny"
    // (counted as 4): 7 - 2 + 4 = 9, so it fits.
    const qsizetype after = TextLength() - SelLength() + WithCrLf(WithLf(inserted)).size();
    return after <= m_maxLength;
}

void TMemo::Change()
{
    if (OnChange)
        OnChange(this);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    // The clipboard keys use the program's clipboard service.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        const QString selected = textCursor().selectedText();
        if (!selected.isEmpty()) {
            // A selection holds U+2029 in place of line breaks; the clipboard gets CR LF. The
            // event is accepted even when nothing is selected, so the base class never copies by
            // itself.
            Clipboard().SetAsText(WithCrLf(selected));
            if (event->matches(QKeySequence::Cut) && !isReadOnly())
                textCursor().removeSelectedText();
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // A paste that would pass the limit is refused whole, with no partial insert.
        if (!isReadOnly() && Clipboard().HasText() && Fits(Clipboard().AsText()))
            textCursor().insertText(WithLf(Clipboard().AsText()));
        event->accept();
        return;
    }
    if (!isReadOnly() && m_maxLength > 0) {
        QString typed = event->text();
        // Return and Enter carry "\r" as their text; treating them as "\n" makes them count as a
        // two-character break.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = QStringLiteral("\n");
        // Control characters such as Backspace fail isPrint, so deleting is never blocked. Ctrl
        // and Alt chords also go on to the base class.
        const bool printable = !typed.isEmpty() && (typed == QStringLiteral("\n") || typed.at(0).isPrint());
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (printable && !shortcut && !Fits(typed)) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !Fits(event->commitString())) {
        // The commit string is dropped but the preedit is kept, so composing continues and nothing
        // is inserted.
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // A paste that reaches the base class is checked here too, and refused silently when it
    // doesn't fit.
    if (source && source->hasText() && !Fits(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // m_popupMenu is a QPointer; once that menu is destroyed it reads null and the edit's own menu
    // returns.
    if (m_popupMenu) {
        m_popupMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    QPlainTextEdit::contextMenuEvent(event);
}

} // namespace platform
