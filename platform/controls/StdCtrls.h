#pragma once
// Standard controls: label, edit, check box, radio button, combo box and
// list box.
//
// Change reports: an edit, check box or radio button reports a change made
// by the program exactly as one made by the user, and only when the value
// really changes. A combo box reports only the user's choice; a selection
// made by the program reports nothing.

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QStringList>
#include <QValidator>

namespace platform {

// Turns a caption with accelerator marks into the text a label shows:
// "&&" shows one "&", a single "&" only marks the next character.
QString StripAccelerators(const QString &caption);

// Static text. With AutoSize (the default) it takes the size of its text.
// Transparent off (the default) fills the label with its colour (the
// parent's when it has none of its own); on, the parent shows through.
// With a FocusControl, the caption's accelerator ("&x" shown as an
// underlined x) gives that control the focus; without one an "&" only
// marks nothing and is left out. A double click fires OnDblClick (after
// the click of its first press).
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget *parent = nullptr);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    void SetFont(const TFont &font) override;
    void SetColor(TColor value) override;
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // Not owned; a control destroyed meanwhile drops out by itself.
    QWidget *FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget *control);
    // A canvas in the label's font, for measuring its caption (it draws
    // nothing).
    TCanvas &Canvas();

    TNotifyEvent OnDblClick;

protected:
    bool event(QEvent *event) override;

private:
    void FitText();
    void ShowCaption();
    void UpdateBackground();
    QString m_caption;
    bool m_autoSize = true;
    bool m_transparent = false;
    TCanvas m_canvas;
};

// The length limit (0: none) and the digits-only rule of an edit box. They
// apply to what the user types or pastes; text set by the program is taken
// whole, as the toolkit does.
class TEditInputRules : public QValidator {
public:
    TEditInputRules(int maxLength, bool numbersOnly, QObject *parent);
    State validate(QString &input, int &pos) const override;

private:
    int m_maxLength;
    bool m_numbersOnly;
};

// One-line text box. OnChange follows every change of Text; OnKeyPress sees
// each typed character first and may replace or swallow it.
class TEdit : public QLineEdit, public TControl {
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &value);
    int MaxLength() const { return m_maxLength; }
    // 0 means no limit. Limits what the user types or pastes; SetText
    // takes the whole text.
    void SetMaxLength(int value);
    bool NumbersOnly() const { return m_numbersOnly; }
    void SetNumbersOnly(bool value);
    // Selects the whole text, so that what is typed next replaces it.
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateInputRules();
    int m_maxLength = 0;
    bool m_numbersOnly = false;
};

// OnClick follows every change of Checked, by the user or the program.
class TCheckBox : public QCheckBox, public TControl {
public:
    explicit TCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }

protected:
    bool event(QEvent *event) override;
};

// Radio buttons with the same parent form one group: checking one unchecks
// the others. OnClick fires when the button becomes checked, by the user or
// the program; a button that is already checked reports nothing.
class TRadioButton : public QRadioButton, public TControl {
public:
    explicit TRadioButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value);

protected:
    bool event(QEvent *event) override;
};

// Push button. OnClick fires for every click, by the mouse (left button
// released over it) or by the keyboard (Space released).
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }

protected:
    bool event(QEvent *event) override;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

// Drop-down list. OnChange fires only for the user's choice.
class TComboBox : public QComboBox, public TControl {
public:
    explicit TComboBox(QWidget *parent = nullptr);

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    QStringList Items() const;
    void SetItems(const QStringList &items);
    void AddItem(const QString &item) { addItem(item); }
    void ClearItems() { clear(); }
    // -1 when nothing is selected; out-of-range values select nothing.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;

protected:
    bool event(QEvent *event) override;

private:
    TComboBoxStyle m_style = csDropDown;
};

class TListBox : public QListWidget, public TControl {
public:
    explicit TListBox(QWidget *parent = nullptr);

    QStringList Items() const;
    void AddItem(const QString &item) { addItem(item); }
    void ClearItems() { clear(); }
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);

protected:
    bool event(QEvent *event) override;
};

} // namespace platform
