#pragma once
// The rich edit: a formatted-text edit on the input dispatcher (a native
// widget: it types what the hooks leave), whose content reads and writes as
// rich text (RTF) through platform/graphics/RichText.h.
//
// - LoadRichText replaces the content with a rich text document (false, the
//   content unchanged, for unreadable bytes); RichText writes the content
//   out. Text is the plain text, paragraphs joined by CR LF.
// - The selection's vertical offset (SelOffset, in twips, positive up) is
//   the one character format the grid sets itself: with a selection it
//   applies to the selected characters, without one to what is typed next.
// - A change of the content's size reports the size the content asks for
//   (OnRequestResize: the width of its longest line unwrapped, its height
//   at the edit's width), as an edit that grows with its text needs it.
// - Pasted data is taken as plain text.
// - OnChange fires when the content changes, by the user or the program;
//   OnSelectionChange when the selection or the caret moves.

#include "platform/controls/CustomControl.h"

#include <QByteArray>
#include <QTextEdit>

#include <functional>

namespace platform {

class TRichEdit : public TInputWidget<QTextEdit> {
public:
    explicit TRichEdit(QWidget *parent = nullptr);

    bool LoadRichText(const QByteArray &rtf, QString *error = nullptr);
    QByteArray RichText() const;
    void Clear();
    QString Text() const;

    int SelOffset() const;
    void SetSelOffset(int twips);
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    void SelectAll() { selectAll(); }

    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void SetWordWrap(bool value);
    // The content's distance from the edit's border on every side.
    void SetTextMargin(int pixels);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;
    std::function<void(TRichEdit *sender, const TSize &requested)> OnRequestResize;

protected:
    virtual void Change();
    virtual void SelectionChange();
    virtual void RequestResize(const TSize &requested);
    TWantedKeys WantedKeys() const override { return {wkArrows, wkEnter}; }
    void insertFromMimeData(const QMimeData *source) override;

private:
    TSize RequestedSize() const;
    TSize m_lastRequest{-1, -1};
};

} // namespace platform
