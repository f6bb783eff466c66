/*
 * Implements the standard controls as Qt widgets mixed with TControl. Each one passes its events
 * through HandleCommonEvent before the Qt base class, and turns Qt's signals into its handlers or
 * FireClick through Dispatch. TLabel keeps its caption apart from the text it shows and can size
 * itself to it; TEdit filters typing through a validator and the key handler.
 */
#include "platform/controls/StdCtrls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace platform {

// A doubled "&" shows one ampersand and any other "&" is dropped: "Save && &Exit" becomes "Save &
// Exit", and a trailing "&" is dropped.
QString StripAccelerators(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// ---- TLabel

TLabel::TLabel(QWidget *parent) : QLabel(parent), TControl(this)
{
    setTextFormat(Qt::PlainText);
    UpdateBackground();
}

void TLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    ShowCaption();
}

void TLabel::ShowCaption()
{
    // With a focus control Qt shows the accelerator and takes its key;
    // without one the marks are only left out.
    setText(buddy() ? m_caption : StripAccelerators(m_caption));
    FitText();
}

void TLabel::SetAutoSize(bool value)
{
    m_autoSize = value;
    FitText();
}

void TLabel::SetFont(const TFont &font)
{
    TControl::SetFont(font);
    FitText();
}

void TLabel::SetColor(TColor value)
{
    TControl::SetColor(value);
    UpdateBackground();
}

void TLabel::SetTransparent(bool value)
{
    if (value == m_transparent)
        return;
    m_transparent = value;
    UpdateBackground();
}

void TLabel::UpdateBackground()
{
    // The palette's window colour is the label's colour, or the parent's.
    setAutoFillBackground(!m_transparent);
    update();
}

void TLabel::SetFocusControl(QWidget *control)
{
    setBuddy(control);
    ShowCaption();
}

TCanvas &TLabel::Canvas()
{
    // The canvas font is refreshed on each call, so it follows later font changes.
    m_canvas.Font = Font();
    return m_canvas;
}

void TLabel::FitText()
{
    // With AutoSize on, the label takes its size hint, so it resizes whenever the caption, the
    // font or the setting changes.
    if (m_autoSize)
        resize(sizeHint());
}

bool TLabel::event(QEvent *event)
{
    HandleCommonEvent(event);
    // A left double click fires OnDblClick on top of the common handling.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && OnDblClick)
        Dispatch([this] { OnDblClick(this); });
    return KeepClickEvents(event, QLabel::event(event));
}

// ---- TEdit

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), TControl(this)
{
    m_clickFromMouse = true;
    // textChanged fires for program and user edits alike, so SetText also reports through
    // OnChange.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

void TEdit::SetText(const QString &value)
{
    // An equal text returns early, so no OnChange fires and the cursor stays where it is.
    if (text() == value)
        return;
    setText(value);
}

TEditInputRules::TEditInputRules(int maxLength, bool numbersOnly, QObject *parent)
    : QValidator(parent), m_maxLength(maxLength), m_numbersOnly(numbersOnly)
{
}

QValidator::State TEditInputRules::validate(QString &input, int &) const
{
    // A max length of 0 means no limit. The empty string is acceptable, and any character outside
    // ASCII 0 to 9 makes the input Invalid, which QLineEdit refuses.
    if (m_maxLength > 0 && input.size() > m_maxLength)
        return Invalid;
    if (m_numbersOnly)
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
    return Acceptable;
}

void TEdit::SetMaxLength(int value)
{
    // Negative lengths become 0, which UpdateInputRules treats as no length rule.
    m_maxLength = qMax(0, value);
    UpdateInputRules();
}

void TEdit::SetNumbersOnly(bool value)
{
    m_numbersOnly = value;
    UpdateInputRules();
}

void TEdit::UpdateInputRules()
{
    const QValidator *old = validator();
    // The new validator is parented to the edit, and the old one is deleted only after it is
    // replaced. No validator is set when neither rule applies.
    if (m_maxLength > 0 || m_numbersOnly)
        setValidator(new TEditInputRules(m_maxLength, m_numbersOnly, this));
    else
        setValidator(nullptr);
    delete old;
}

bool TEdit::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Only keys that type one character go to OnKeyPress. Afterwards a null key swallows the
    // keystroke, a different key is typed in its place (for example 'a' changed to 'A'), and an
    // unchanged key passes on.
    if (OnKeyPress && typed.size() == 1) {
        QChar key = typed[0];
        Dispatch([&] { OnKeyPress(this, key); });
        if (key.isNull()) {
            event->accept();
            return;
        }
        if (key != typed[0]) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---- TCheckBox

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent), TControl(this)
{
    m_clickFromMouse = false;
    // toggled fires on program changes too, so setting the state from code also raises the click.
    connect(this, &QAbstractButton::toggled, this, [this] { FireClick(); });
}

bool TCheckBox::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QCheckBox::event(event);
}

// ---- TButton

TButton::TButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    m_clickFromMouse = false;
    connect(this, &QAbstractButton::clicked, this, [this] { FireClick(); });
}

bool TButton::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QPushButton::event(event);
}

// ---- TRadioButton

TRadioButton::TRadioButton(QWidget *parent) : QRadioButton(parent), TControl(this)
{
    m_clickFromMouse = false;
    // Only the button that turns on reports, so a choice in a group raises one click rather than
    // one per button.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            FireClick();
    });
}

void TRadioButton::SetChecked(bool value)
{
    // Checking a button, or clearing one that is not checked, needs no workaround.
    if (value || !isChecked()) {
        setChecked(value);
        return;
    }
    // Qt keeps the checked button of a group checked; the program may
    // still clear it, leaving the group with none checked.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

bool TRadioButton::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QRadioButton::event(event);
}

// ---- TComboBox

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    m_clickFromMouse = false;
    SetStyle(csDropDown);
    // Only a choice of the user reports; the program's selections do not.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    m_style = style;
    setEditable(style == csDropDown);
    // What the user types stays the box's text; it never joins the items.
    if (isEditable())
        setInsertPolicy(QComboBox::NoInsert);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::SetItems(const QStringList &items)
{
    clear();
    addItems(items);
    // New items start with none selected.
    setCurrentIndex(-1);
}

void TComboBox::SetItemIndex(int index)
{
    // Out-of-range indexes select nothing (-1).
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

bool TComboBox::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QComboBox::event(event);
}

// ---- TListBox

TListBox::TListBox(QWidget *parent) : QListWidget(parent), TControl(this)
{
    m_clickFromMouse = false;
    // Mouse clicks on an item fire the click; keyboard moves do not.
    connect(this, &QListWidget::itemClicked, this, [this] { FireClick(); });
}

QStringList TListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << item(i)->text();
    return items;
}

void TListBox::SetItemIndex(int index)
{
    // Out-of-range indexes clear the current row (-1).
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

bool TListBox::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QListWidget::event(event);
}

} // namespace platform
