/*
 * Wraps a QTextEdit whose content loads and saves as RTF through ReadRichText and WriteRichText.
 * Qt's content, caret, selection and layout-size signals are each routed through Dispatch to the
 * virtual Change, SelectionChange and RequestResize, which call the matching handlers when they
 * are set.
 */
#include "platform/controls/RichEdit.h"

#include "platform/graphics/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace platform {

TRichEdit::TRichEdit(QWidget *parent) : TInputWidget<QTextEdit>(parent)
{
    SetNativeInput(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptRichText(false);
    setAcceptDrops(false);
    setTabChangesFocus(false);
    connect(this, &QTextEdit::textChanged, this, [this] { Dispatch([this] { Change(); }); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { Dispatch([this] { SelectionChange(); }); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { Dispatch([this] { SelectionChange(); }); });
    // Size changes are reported only when the rounded size differs from the last one;
    // m_lastRequest starts at -1 by -1, so the first change always reports.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        const TSize now = RequestedSize();
        if (now.cx == m_lastRequest.cx && now.cy == m_lastRequest.cy)
            return;
        m_lastRequest = now;
        Dispatch([this, now] { RequestResize(now); });
    });
}

bool TRichEdit::LoadRichText(const QByteArray &rtf, QString *error)
{
    // The reader leaves the document alone when the bytes do not read.
    if (!ReadRichText(rtf, *document(), error))
        return false;
    // A freshly loaded document counts as unmodified, with the caret at its start.
    document()->setModified(false);
    setTextCursor(QTextCursor(document()));
    return true;
}

QByteArray TRichEdit::RichText() const { return WriteRichText(*document()); }

void TRichEdit::Clear()
{
    clear();
    document()->setModified(false);
}

QString TRichEdit::Text() const
{
    QString text = toPlainText();
    // Line separators become newlines before newlines become CR LF, so both end as CR LF: "a", a
    // separator, then "b" gives "a\r\nb".
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

int TRichEdit::SelOffset() const { return RichTextOffsetOf(textCursor().charFormat()); }

void TRichEdit::SetSelOffset(int twips)
{
    QTextCharFormat f;
    f.setProperty(kRichTextOffsetProperty, twips);
    // The alignment follows the offset's sign so Qt draws the text raised or lowered, while the
    // exact twips ride in the property that SelOffset reads back.
    f.setVerticalAlignment(twips > 0   ? QTextCharFormat::AlignSuperScript
                           : twips < 0 ? QTextCharFormat::AlignSubScript
                                       : QTextCharFormat::AlignNormal);
    // Selected characters, or what is typed at the caret next.
    mergeCurrentCharFormat(f);
}

int TRichEdit::SelStart() const { return textCursor().selectionStart(); }

int TRichEdit::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void TRichEdit::SetSelection(int start, int length)
{
    QTextCursor c(document());
    // characterCount includes the closing paragraph separator, so positions run from 0 to count-1:
    // for "abc" (count 4), SetSelection(2, 10) selects from 2 to 3.
    const int end = std::max(0, document()->characterCount() - 1);
    c.setPosition(std::clamp(start, 0, end));
    c.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TRichEdit::SetWordWrap(bool value) { setLineWrapMode(value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

void TRichEdit::SetTextMargin(int pixels) { document()->setDocumentMargin(pixels); }

void TRichEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TRichEdit::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TRichEdit::RequestResize(const TSize &requested)
{
    if (OnRequestResize)
        OnRequestResize(this, requested);
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    // Only the text of pasted or dropped data is inserted; data without text inserts nothing.
    if (source && source->hasText())
        insertPlainText(source->text());
}

TSize TRichEdit::RequestedSize() const
{
    const QSizeF size = document()->size();
    // Without wrapping, the layout width is the content's width; with wrapping it is idealWidth.
    // Both sides round up, so 120.2 by 40.5 asks for 121 by 41.
    const qreal width = lineWrapMode() == QTextEdit::NoWrap ? size.width() : document()->idealWidth();
    return TSize(int(std::ceil(width)), int(std::ceil(size.height())));
}

} // namespace platform
