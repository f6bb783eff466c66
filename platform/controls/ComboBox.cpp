/*
 * Drives a QComboBox so that only the user's actions report events. Every program-side change runs
 * inside a TProgramChange, which raises a counter that UserSelected and UserEdited check before
 * dispatching Select or EditChange and then Change. Opening the list goes through showPopup, which
 * runs DropDown and starts watching the list view and its popup window once. From then on,
 * eventFilter routes the list's keys to ListKeyDown and reports CloseUp when the popup hides.
 */
#include "platform/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace platform {

// A counter rather than a flag, so nested guards leave reporting off until the outermost one ends;
// Qt's signals fire synchronously, inside the guarded call.
class TCustomComboBox::TProgramChange {
public:
    explicit TProgramChange(TCustomComboBox *combo) : m_combo(combo) { ++m_combo->m_programChanges; }
    ~TProgramChange() { --m_combo->m_programChanges; }
    TProgramChange(const TProgramChange &) = delete;
    TProgramChange &operator=(const TProgramChange &) = delete;

private:
    TCustomComboBox *m_combo;
};

TCustomComboBox::TCustomComboBox(QWidget *parent) : TInputWidget<QComboBox>(parent)
{
    SetNativeInput(true);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { UserSelected(); });
    SetStyle(csDropDown);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    const TProgramChange program(this);
    m_style = value;
    setEditable(value == csDropDown);
    // Switching style can give the combo a new edit field; the property marks a field already
    // wired, so calling SetStyle again never connects textEdited twice.
    if (QLineEdit *edit = lineEdit(); edit && !edit->property("platform_combo_edit").toBool()) {
        // The edit field's user changes; the field types through the
        // combo's own handling of the keys.
        edit->setProperty("platform_combo_edit", true);
        connect(edit, &QLineEdit::textEdited, this, [this] { UserEdited(); });
        edit->setAcceptDrops(false);
    }
    if (isEditable())
        ApplyMaxLength();
    // Completion is the combo's own; Qt's completer exists only on an edit
    // field (asking a list-style combo to drop it only prints a warning).
    if (isEditable())
        setCompleter(nullptr);
}

void TCustomComboBox::SetMaxLength(int value)
{
    m_maxLength = std::max(0, value);
    ApplyMaxLength();
}

void TCustomComboBox::ApplyMaxLength()
{
    // The rules live with the edit field, which a list-style combo lacks;
    // SetStyle applies them again when it gets one.
    QLineEdit *edit = lineEdit();
    if (!edit)
        return;
    const QValidator *old = edit->validator();
    // The new validator is set before the old one is deleted, so the field never points at a freed
    // validator; a length of 0 removes the limit.
    edit->setValidator(m_maxLength > 0 ? new TEditInputRules(m_maxLength, false, edit) : nullptr);
    delete old;
}

TObject *TCustomComboBox::ItemObject(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    // Objects travel as void pointers in the item data; an index out of range gives null.
    return static_cast<TObject *>(itemData(index).value<void *>());
}

QStringList TCustomComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TCustomComboBox::SetItems(const QStringList &items)
{
    const TProgramChange program(this);
    // In an editable combo, Qt copies the selected item's text into the field whenever the current
    // index moves, so the typed text is saved first and written back afterwards. A list-style
    // combo ends with nothing selected.
    const QString text = currentText();
    clear();
    addItems(items);
    if (m_style == csDropDown)
        setEditText(text);
    else
        setCurrentIndex(-1);
}

void TCustomComboBox::AddItem(const QString &text, TObject *object)
{
    const TProgramChange program(this);
    // The edit text is saved for the same reason as in SetItems: restoring the index would
    // overwrite it.
    const QString edited = m_style == csDropDown ? currentText() : QString();
    const int index = currentIndex();
    addItem(text, QVariant::fromValue(static_cast<void *>(object)));
    // Adding never selects.
    setCurrentIndex(index);
    if (m_style == csDropDown)
        setEditText(edited);
}

void TCustomComboBox::ClearItems()
{
    const TProgramChange program(this);
    const QString edited = m_style == csDropDown ? currentText() : QString();
    clear();
    if (m_style == csDropDown)
        setEditText(edited);
}

int TCustomComboBox::IndexOf(const QString &text) const { return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive); }

void TCustomComboBox::SetItemIndex(int index)
{
    const TProgramChange program(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TCustomComboBox::SetText(const QString &value)
{
    const TProgramChange program(this);
    if (m_style == csDropDown) {
        const int index = IndexOf(value);
        // The index is changed only when it differs, and then the exact value is written back, so
        // text that matches no item stays in the field with index -1.
        if (index != currentIndex())
            setCurrentIndex(index);
        setEditText(value);
    } else {
        setCurrentIndex(IndexOf(value));
    }
}

int TCustomComboBox::SelStart() const
{
    const QLineEdit *edit = lineEdit();
    if (!edit)
        return 0;
    // With no selection the cursor position stands in as the start; a list-style combo has no
    // field and answers 0.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TCustomComboBox::SelLength() const
{
    const QLineEdit *edit = lineEdit();
    return edit && edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
}

void TCustomComboBox::SetSelection(int start, int length)
{
    QLineEdit *edit = lineEdit();
    if (!edit)
        return;
    if (length <= 0) {
        edit->deselect();
        edit->setCursorPosition(start);
    } else {
        edit->setSelection(start, length);
    }
}

bool TCustomComboBox::DroppedDown() const { return view() && view()->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool value)
{
    // Without this guard an open list would be opened again and DropDown would run a second time.
    if (value == DroppedDown())
        return;
    if (value)
        showPopup();
    else
        hidePopup();
}

void TCustomComboBox::SetDropWidth(int value)
{
    m_dropWidth = std::max(0, value);
    if (view())
        view()->setMinimumWidth(m_dropWidth);
}

// A field height of 20 gives a control 26 high; negative values still give at least 1.
void TCustomComboBox::SetFieldHeight(int value)
{
    // The field and the frame around it (3 pixels each side).
    resize(width(), std::max(1, value + 6));
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::UserSelected()
{
    if (m_programChanges > 0)
        return;
    Dispatch([this] {
        Select();
        Change();
    });
}

void TCustomComboBox::UserEdited()
{
    if (m_programChanges > 0)
        return;
    Dispatch([this] {
        EditChange();
        Change();
    });
}

void TCustomComboBox::WatchList()
{
    if (m_watching || !view())
        return;
    m_watching = true;
    view()->installEventFilter(this);
    // The popup sits in its own window, whose Hide event is what reports CloseUp, however the list
    // closed.
    if (QWidget *container = view()->window(); container && container != window())
        container->installEventFilter(this);
}

void TCustomComboBox::showPopup()
{
    // DropDown may hide or delete the combo; the QPointer detects deletion, and in either case the
    // list stays closed.
    QPointer<QWidget> self(this);
    Dispatch([this] { DropDown(); });
    if (!self || !isVisible())
        return;
    WatchList();
    if (view())
        view()->setMinimumWidth(m_dropWidth);
    QComboBox::showPopup();
}

void TCustomComboBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool letter = text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_style != csDropDownList || !letter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString wanted = text.toCaseFolded();
    const int n = count();
    const int from = currentIndex(); // -1: the search starts at the top
    // Searches from the item after the selected one, wrapping around: with 3 items and item 1
    // selected it checks 2, 0, then 1; with nothing selected (-1) it checks 0, 1, 2. An empty list
    // checks nothing.
    for (int step = 1; step <= n; ++step) {
        const int i = (from + step) % n;
        if (itemText(i).left(1).toCaseFolded() == wanted) {
            // When the only match is the item already selected, nothing changes.
            if (i != from)
                setCurrentIndex(i); // the user's choice: reported
            return;
        }
    }
}

bool TCustomComboBox::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (view() && watched == view() && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        // The list answers some keys already when they are offered as
        // shortcuts; the control hears a key once, at the first of the two.
        auto *key = static_cast<QKeyEvent *>(event);
        // A key press that follows its shortcut offer for the same key gets the answer recorded
        // then, without reaching ListKeyDown a second time; any key event clears the record.
        const bool pending = m_listKey.Pending && m_listKey.Key == key->key();
        m_listKey.Pending = false;
        if (type == QEvent::KeyPress && pending)
            return m_listKey.Swallowed;
        quint16 code = VirtualKey(key->key(), key->modifiers() & Qt::KeypadModifier);
        TShiftState shift = ShiftState(key->modifiers());
        // Shift is added so that ListKeyDown sees Shift+Tab with Shift in the state.
        if (key->key() == Qt::Key_Backtab)
            shift.Include(ssShift);
        // Keys with no virtual code go on to the list untouched.
        if (code == 0)
            return false;
        // Enter in the open list chooses the item it highlights: the control
        // hears the key with that item already selected, as a user's choice.
        if (code == VK_RETURN) {
            const QModelIndex highlighted = view()->currentIndex();
            if (highlighted.isValid() && (highlighted.flags() & Qt::ItemIsEnabled) &&
                highlighted.row() != currentIndex())
                setCurrentIndex(highlighted.row());
        }
        QPointer<QWidget> self(this);
        // Captured by reference so that a code set to 0 by ListKeyDown is seen below.
        Dispatch([&] { ListKeyDown(code, shift); });
        // When the handler deleted the combo, the event is consumed and no member is touched.
        if (!self)
            return true;
        const bool swallowed = code == 0;
        if (type == QEvent::ShortcutOverride) {
            m_listKey = {key->key(), swallowed, true};
            if (swallowed)
                event->accept();
        }
        return swallowed;
    }
    if (view() && watched == view()->window() && type == QEvent::Hide) {
        Dispatch([this] { CloseUp(); });
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace platform
