#pragma once
// The memo: a multi-line plain-text edit on the input dispatcher (a native
// widget: it types what the hooks leave).
//
// - Text holds the lines joined by CR LF; writing it splits at CR LF, CR or
//   LF (a last line break shows as an empty last line, as the user would
//   have typed it).
// - MaxLength (0: none) limits what the user types, pastes or commits
//   through an input method, counting each line break as two characters
//   (CR LF); a character or paste that would pass it is refused whole.
//   What the program writes is never cut.
// - The clipboard keys (copy, cut, paste) use the program's clipboard
//   service.
// - ScrollBars: none (default), horizontal, vertical or both, always shown.
//   Lines wrap at the memo's width.
// - PopupMenu (not owned, may be null): shown in place of the edit's own
//   context menu.
// - OnChange fires whenever the text really changes, by the user or by the
//   program, and only then.

#include "platform/controls/CustomControl.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ScrollStyle.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace platform {

class TMemo : public TInputWidget<QPlainTextEdit> {
public:
    explicit TMemo(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &value);
    // The lines, without their breaks.
    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    int LineCount() const { return int(Lines().size()); }
    // Length of Text (line breaks counted as two).
    int TextLength() const;

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = std::max(0, value); }
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    TPopupMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu *value) { m_popupMenu = value; }
    void SelectAll() { selectAll(); }
    int SelStart() const;
    int SelLength() const;

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    TWantedKeys WantedKeys() const override { return {wkArrows, wkEnter}; }

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Whether replacing the selection with text keeps within MaxLength.
    bool Fits(const QString &inserted) const;

    int m_maxLength = 0;
    TScrollStyle m_scrollBars = ssNone;
    QPointer<TPopupMenu> m_popupMenu;
    QString m_lastText;
};

} // namespace platform
