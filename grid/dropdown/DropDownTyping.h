#pragma once
// What a drop-down edit does with a typed character, an editing key, a
// paste and a mouse release, per edit type, without a widget (QtCore
// only).
//
// The rules work on an edit through TDropDownEditTarget: they read its
// state and ask it for the few things an edit does -- type a character
// itself (its own character handling), replace its text, select, mark
// itself modified, swallow its next change notification, write a value
// through its Text, fire its change event. The drop-down widget is one
// target; TDropDownEditModel is another, an edit in memory that types as a
// one-line edit does and counts its change events, for tables and the fuzz
// target. TypeCharacter, PressEditingKey and PasteText on the model give
// the answer of one step: dropped, passed to the edit's own typing, or a
// new text, caret, selection, modified state and block-change flag.
//
// Separators are read from the regional settings at each call. Refused
// input is dropped silently.

#include "grid/dropdown/DropDownValue.h"

#include <functional>

namespace grid {

// The state of an edit the rules read. Text is the edit's whole text
// (prefix and suffix included).
struct TDropDownEditState {
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
    // The edit's own modified flag, and the drop-down's copy of it.
    bool Modified = false;
    bool IsModified = false;
    // The next change notification is swallowed.
    bool BlockChange = false;
    friend bool operator==(const TDropDownEditState &, const TDropDownEditState &) = default;
};

class TDropDownEditTarget {
public:
    virtual ~TDropDownEditTarget() = default;
    virtual TDropDownEditState State() const = 0;
    // The edit's own handling of a character: what a one-line edit does
    // with it (and anything the edit runs before, such as its key-press
    // event).
    virtual void TypeChar(QChar ch) = 0;
    // Replaces the edit's text as it stands (one change notification when
    // it differs).
    virtual void SetRawText(const QString &text) = 0;
    virtual void SetSelection(int start, int length) = 0;
    // The drop-down's SetModified: both flags, unless the edit is read-only
    // or not editable.
    virtual void SetModified(bool value) = 0;
    virtual void SetBlockChange(bool value) = 0;
    // Writes a value through the drop-down's Text (which formats it).
    virtual void WriteText(const QString &value) = 0;
    // Fires the edit's change event directly.
    virtual void Change() = 0;
};

// The editing keys by their virtual-key codes (the toolkit's numbers).
enum : quint16 {
    kKeyBack = 0x08,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyRight = 0x27,
    kKeyDelete = 0x2E,
};

struct TCharContext {
    // Ctrl is held (shortcuts of the edit).
    bool Ctrl = false;
    // The character comes from the numeric pad.
    bool FromKeypad = false;
};

// Routines of the rules, on a value text v and a caret S in the edit's
// text.
int GetIntegerLength(const TDropDownEditRules &rules, const QString &value);
int GetDecimalPos(const TDropDownEditRules &rules, const QString &value);
bool IsMinusAllowed(const TDropDownEditRules &rules, QChar ch);
bool DecimalsFull(const TDropDownEditRules &rules, const QString &value, int selStart);
bool SeparatorMisplaced(const TDropDownEditRules &rules, const QString &value, int selStart);
// "," "-" or ";".
bool IsRangeSeparator(QChar ch);

// Writes a number through the target in the edit type's form and marks it
// modified (money then regrouped); nothing but the mark for the types that
// take no number.
void ApplyFloatToDisplay(const TDropDownEditRules &rules, TDropDownEditTarget &target, double x);
void ApplyIntValue(const TDropDownEditRules &rules, TDropDownEditTarget &target, qint32 n);
// Regroups a money value in the target, keeping its caret: the change
// notification of the rewrite is swallowed.
void ApplyFormatMoney(const TDropDownEditRules &rules, TDropDownEditTarget &target);
void ApplySelectAfterDecimal(const TDropDownEditRules &rules, TDropDownEditTarget &target);

// The character filter, after the edit's routing of Enter and Escape: the
// steps from the Ctrl shortcuts on. A whole selected value that the
// character replaces swallows the change notification of the replacement.
void TypeCharacter(const TDropDownEditRules &rules, TDropDownEditTarget &target, QChar ch, const TCharContext &context);

// The editing keys before the edit's own key handling (Right, Delete, Left,
// End, Home, Backspace around a prefix or suffix; Delete against the
// length limit): false when the key is dropped.
// Shift: the Shift key is held.
bool EditingKeyDown(const TDropDownEditRules &rules, TDropDownEditTarget &target, quint16 key, bool shift);
// The steps after the edit's own key handling: money regrouped after
// Delete, the caret kept behind the prefix.
void EditingKeyAfter(const TDropDownEditRules &rules, TDropDownEditTarget &target, quint16 key);

// A paste of Text. AllowPaste sees the value the paste would give and may
// refuse it (the clipboard-paste event); null allows.
using TAllowPaste = std::function<bool(const QString &value)>;
void PasteInto(const TDropDownEditRules &rules, TDropDownEditTarget &target, const QString &text,
               const TAllowPaste &allowPaste);

// The selection after a left release in an edit with a prefix or suffix:
// kept off them.
TEditSelection ReleaseSelection(const TDropDownEditRules &rules, const TDropDownEditState &state);

// An edit in memory that types as a one-line edit does: a printable
// character replaces the selection (refused whole by MaxLength or
// ReadOnly), Backspace deletes the selection or the character before the
// caret, Tab, Enter, Escape and control characters change nothing. It
// counts the change events that reach the drop-down's change handling.
class TDropDownEditModel : public TDropDownEditTarget {
public:
    explicit TDropDownEditModel(const TDropDownEditRules &rules, TDropDownEditState state = {});

    TDropDownEditState State() const override { return m_state; }
    void TypeChar(QChar ch) override;
    void SetRawText(const QString &text) override;
    void SetSelection(int start, int length) override;
    void SetModified(bool value) override;
    void SetBlockChange(bool value) override { m_state.BlockChange = value; }
    void WriteText(const QString &value) override;
    void Change() override { ++ChangeEvents; }
    // The edit's own handling of a key that types no character: Delete
    // removes the selection or the character after the caret; Left, Right,
    // Home and End move the caret.
    void PressKey(quint16 key);

    const TDropDownEditRules &Rules() const { return m_rules; }
    // The last value written through WriteText.
    QString OldText;
    int ChangeEvents = 0;
    // The edit's own typing ran (the character passed).
    bool Typed = false;

private:
    // The edit's change notification: swallowed once by BlockChange.
    void Notify();

    TDropDownEditRules m_rules;
    TDropDownEditState m_state;
};

enum TTypingVerdict { tvDropped, tvPassed, tvChanged };

struct TTypingAnswer {
    TTypingVerdict Verdict = tvDropped;
    TDropDownEditState State;
    int ChangeEvents = 0;
};

// One step on the model from State: the verdict (passed when the edit's own
// typing ran, changed when the rules rewrote the edit, dropped when nothing
// happened) and the state after it.
TTypingAnswer TypeCharacter(const TDropDownEditRules &rules, const TDropDownEditState &state, QChar ch,
                            const TCharContext &context = {});
TTypingAnswer PressEditingKey(const TDropDownEditRules &rules, const TDropDownEditState &state, quint16 key,
                              bool shift = false);
TTypingAnswer PasteText(const TDropDownEditRules &rules, const TDropDownEditState &state, const QString &text);

} // namespace grid
