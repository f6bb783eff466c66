#pragma once
// The pocket calculator of the calculator drop-down, without a widget
// (QtCore only): its 28 keys and their layout, and the engine that runs
// the keys on the edit's display.
//
// The display is the drop-down edit's value text (TCalculatorDisplay): the
// engine reads it as text and as a number, and writes it through the
// edit's Text setter (which shows every number with the edit's precision)
// or as a number (FloatToDisplay). So every step that reads the display
// reads the rounded number, while the accumulator keeps the unrounded
// running result between operator keys. Operations run at once from left
// to right, without precedence: 2 + 3 * 4 = shows 20.
//
// The regional decimal and thousand separators are read at each use.
// Nothing raises: a display that is no number reads as 0; a division by
// zero, the square root of a negative number and 1/x of 0 show "Error",
// which the next digit, operator, "=", "%", C, CE or Back leaves again.

#include "grid/dropdown/DropDownTyping.h"
#include "platform/core/Rect.h"

#include <QString>

#include <array>

namespace grid {

// The key codes (a key's Tag): the digits are their own value.
enum TCalculatorTag : int {
    ctPlus = 10,
    ctMinus = 11,
    ctMultiply = 12,
    ctDivide = 13,
    ctSign = 14,
    ctPoint = 15,
    ctClear = 16,
    ctEquals = 17,
    ctPercent = 18,
    ctBlank = 30,
    ctBack = 31,
    ctClearEntry = 32,
    ctMemoryClear = 33,
    ctMemoryRecall = 34,
    ctMemoryStore = 35,
    ctMemoryAdd = 36,
    ctSqrt = 37,
    ctReciprocal = 38,
};

// One key of the calculator's panel: its caption, name, code, whether its
// caption is drawn in the special colour, and its place (column 1-6 from
// the left, row 0-4 from the top; the top row's three wide keys have
// column 0).
struct TCalculatorKey {
    const char *Caption;
    const char *Name;
    int Tag;
    bool Special;
    int Column;
    int Row;
};

constexpr int kCalculatorKeyCount = 28;
// The keys in panel order.
const std::array<TCalculatorKey, kCalculatorKeyCount> &CalculatorKeys();

// The keys' rectangles in a key area (the panel's client rectangle inset
// by its margins), in panel order: six columns of width (area width - 8) /
// 6 in three groups 4 pixels apart (memory keys, digits, operators), keys
// within a group overlapping by one pixel; five rows of height (area
// height - 4) / 5, the top row 4 pixels above the others; "Back", "CE" and
// "C" share the top row right of the blank key.
std::array<platform::TRect, kCalculatorKeyCount> CalculatorKeyRects(const platform::TRect &area);

// The edit as the calculator sees it.
class TCalculatorDisplay {
public:
    virtual ~TCalculatorDisplay() = default;
    // The value text (prefix and suffix left out).
    virtual QString Text() const = 0;
    // Writes through the edit's Text setter (numbers take the precision).
    virtual void SetText(const QString &value) = 0;
    // Shows a number in the edit type's form.
    virtual void FloatToDisplay(double x) = 0;
    // The number the edit reads: 0 for an empty text, "Error" or "-".
    virtual double DisplayToFloat() const = 0;
    virtual void SetModified() = 0;
    // The edit's length limit (0: none).
    virtual int MaxLength() const = 0;
    virtual QString Prefix() const = 0;
    // Places the caret at a position of the edit's text, nothing selected.
    virtual void SetCaret(int position) = 0;
};

// A display over an edit of the typing rules (the in-memory model, or any
// other target): the edit type and precision come from the rules.
class TCalculatorEditDisplay : public TCalculatorDisplay {
public:
    TCalculatorEditDisplay(const TDropDownEditRules &rules, TDropDownEditTarget &target)
        : m_rules(rules), m_target(target)
    {
    }
    QString Text() const override;
    void SetText(const QString &value) override { m_target.WriteText(value); }
    void FloatToDisplay(double x) override { ApplyFloatToDisplay(m_rules, m_target, x); }
    double DisplayToFloat() const override { return grid::DisplayToFloat(m_rules, Text()); }
    void SetModified() override { m_target.SetModified(true); }
    int MaxLength() const override { return m_rules.MaxLength; }
    QString Prefix() const override { return m_rules.Prefix; }
    void SetCaret(int position) override { m_target.SetSelection(position, 0); }

private:
    const TDropDownEditRules &m_rules;
    TDropDownEditTarget &m_target;
};

// What a character typed in the open calculator asks of the popup.
enum TCalculatorClose { ccStayOpen, ccCloseKeep, ccCloseCancel };

class TCalculatorEngine {
public:
    // ---- the state (kept across openings of the popup)
    // The accumulator: the left operand and the running result.
    long double Prevval = 0;
    // The pending operation: -1 none, 0 plus, 1 multiply, 2 minus, 3
    // divide.
    int Prevop = -1;
    // The next digit starts a new number.
    bool Newval = false;
    // The divisor of the next keypad digit after the decimal point (10,
    // 100, ...); 0 while the integer part is entered.
    int Decim = 0;
    // The memory.
    long double MVal = 0;

    // The display read as a number with the regional separators, thousand
    // separators left out; 0 when it is none.
    static double DisplayValue(const TCalculatorDisplay &display);

    // A key of the panel by its code.
    void Click(TCalculatorDisplay &display, int tag);
    // A character reaching the edit (open or closed popup): the character
    // left for the edit's own typing, or a null one when the calculator
    // took it.
    QChar KeyPress(TCalculatorDisplay &display, QChar key, bool popupClosed);
    // A character typed in the open popup, after KeyPress ran on it. Alt:
    // the Alt key is held.
    TCalculatorClose OpenKeyPress(TCalculatorDisplay &display, QChar key, bool alt);
    // Backspace pressed in the open popup: the display loses its last
    // character ("0" when nothing or "Error" is left).
    void PopupBackspace(TCalculatorDisplay &display);
    // Each opening of the popup: the next digit starts a new number.
    void DroppedDown()
    {
        Newval = true;
        Decim = 0;
    }

    void ApplyPendingOperation(TCalculatorDisplay &display);
    void DoPlus(TCalculatorDisplay &display) { Operator(display, 0); }
    void DoMultiply(TCalculatorDisplay &display) { Operator(display, 1); }
    void DoMinus(TCalculatorDisplay &display) { Operator(display, 2); }
    void DoDivide(TCalculatorDisplay &display) { Operator(display, 3); }
    void DoEquals(TCalculatorDisplay &display);
    void DoPercent(TCalculatorDisplay &display);

private:
    void Operator(TCalculatorDisplay &display, int op);
    void Digit(TCalculatorDisplay &display, int digit);
};

} // namespace grid
