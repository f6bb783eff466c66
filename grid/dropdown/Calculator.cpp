/*
 * Runs a drop-down calculator: a fixed table of keys placed on a grid of columns and rows, the
 * pixel rectangles of those keys in an area, and an engine acting on clicks and typed characters
 * through a display object. The engine keeps the running result in Prevval, the pending operation
 * in Prevop (-1 for none), Newval to make the next digit start a new number, Decim as the place
 * value of the next digit after the separator, and a memory in MVal. Each operation applies the
 * pending one before recording its own, so a chain evaluates strictly left to right without
 * precedence.
 */
#include "grid/dropdown/Calculator.h"

#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"

#include <cmath>

namespace grid {

using platform::TRect;

namespace {

// ApplyPendingOperation, DoPercent and PopupBackspace turn this text back into 0 before reading
// the display.
const QString kError = QStringLiteral("Error");

// A number in the shortest general form with the regional separator.
QString GeneralText(double x) { return platform::Format(QStringLiteral("%g"), {x}); }

// QChar::isNumber accepts any Unicode number character, not only "0" to "9".
bool IsNumberChar(QChar c) { return c.isNumber(); }

} // namespace

const std::array<TCalculatorKey, kCalculatorKeyCount> &CalculatorKeys()
{
    // Each entry gives the caption, a name, the tag passed to Click, a flag, and the column and
    // row of the key's cell; digit keys use their own value as tag. Back, CE and C sit in column 0
    // of row 0, and CalculatorKeyRects replaces their rectangles.
    static const std::array<TCalculatorKey, kCalculatorKeyCount> keys = {{
        {"", "BTN_ON", ctBlank, false, 1, 0},
        {"Back", "BTN_BACK", ctBack, true, 0, 0},
        {"CE", "BTN_CE", ctClearEntry, true, 0, 0},
        {"C", "BTN_C", ctClear, true, 0, 0},
        {"MC", "BTN_MC", ctMemoryClear, true, 1, 1},
        {"MR", "BTN_MR", ctMemoryRecall, true, 1, 2},
        {"MS", "BTN_MS", ctMemoryStore, true, 1, 3},
        {"M+", "BTN_M+", ctMemoryAdd, true, 1, 4},
        {"0", "BTN_0", 0, false, 2, 4},
        {"1", "BTN_1", 1, false, 2, 3},
        {"4", "BTN_4", 4, false, 2, 2},
        {"7", "BTN_7", 7, false, 2, 1},
        {"8", "BTN_8", 8, false, 3, 1},
        {"5", "BTN_5", 5, false, 3, 2},
        {"2", "BTN_2", 2, false, 3, 3},
        {"+/-", "BTN_+/-", ctSign, false, 3, 4},
        {".", "BTN_.", ctPoint, false, 4, 4},
        {"3", "BTN_3", 3, false, 4, 3},
        {"6", "BTN_6", 6, false, 4, 2},
        {"9", "BTN_9", 9, false, 4, 1},
        {"/", "BTN_/", ctDivide, true, 5, 1},
        {"*", "BTN_*", ctMultiply, true, 5, 2},
        {"-", "BTN_-", ctMinus, true, 5, 3},
        {"+", "BTN_+", ctPlus, true, 5, 4},
        {"=", "BTN_=", ctEquals, true, 6, 4},
        {"1/x", "BTN_1/x", ctReciprocal, false, 6, 3},
        {"%", "BTN_%", ctPercent, false, 6, 2},
        {"sqrt", "BTN_sqrt", ctSqrt, true, 6, 1},
    }};
    return keys;
}

std::array<TRect, kCalculatorKeyCount> CalculatorKeyRects(const TRect &area)
{
    // For an area 200 wide at Left 0: w = 32, and the column lefts are 0, 36, 67, 98, 134 and 165,
    // ending at 197. Columns 2 to 4 and 5 to 6 overlap by one pixel so neighbouring keys share a
    // border, with a 4-pixel gap between groups. Rows follow the same pattern: a 4-pixel gap below
    // row 0, then one-pixel overlaps.
    const int w = (area.Width() - 8) / 6;
    const int h = (area.Height() - 4) / 5;
    int x[7];
    x[1] = area.Left;
    x[2] = x[1] + w + 4;
    x[3] = x[2] + w - 1;
    x[4] = x[3] + w - 1;
    x[5] = x[4] + w + 4;
    x[6] = x[5] + w - 1;
    // Column 0 has no position of its own; it is set to column 1 only so the keys placed there get
    // a rectangle before they are replaced below.
    x[0] = x[1];
    const int right = x[6] + w;
    int y[5];
    y[0] = area.Top;
    y[1] = y[0] + h + 4;
    y[2] = y[1] + h - 1;
    y[3] = y[2] + h - 1;
    y[4] = y[3] + h - 1;
    std::array<TRect, kCalculatorKeyCount> rects;
    const auto &keys = CalculatorKeys();
    for (int i = 0; i < kCalculatorKeyCount; ++i) {
        const TCalculatorKey &k = keys[std::size_t(i)];
        rects[std::size_t(i)] = platform::Bounds(x[k.Column], y[k.Row], w, h);
    }
    // The three wide keys of the top row share what the blank key leaves.
    const int left = x[1] + w + 4;
    // In the 200-wide example left = 36 and third = (197 - 36 - 8) / 3 = 51, giving keys at 36, 91
    // and 146; the last takes whatever remains up to right, so rounding leaves no gap at the edge.
    const int third = (right - left - 8) / 3;
    rects[1] = platform::Bounds(left, y[0], third, h);
    rects[2] = platform::Bounds(left + third + 4, y[0], third, h);
    rects[3] = platform::Bounds(left + 2 * third + 8, y[0], right - (left + 2 * third + 8), h);
    return rects;
}

QString TCalculatorEditDisplay::Text() const { return ValueText(m_rules, m_target.State().Text); }

// Thousand separators are removed before parsing, and an unparsable text counts as 0.
double TCalculatorEngine::DisplayValue(const TCalculatorDisplay &display)
{
    double x = 0;
    return platform::TryStrToFloat(RemoveThousandSeparators(display.Text()), x) ? x : 0;
}

void TCalculatorEngine::ApplyPendingOperation(TCalculatorDisplay &display)
{
    const QString text = display.Text();
    if (text.isEmpty() || text == kError)
        display.SetText(QStringLiteral("0"));
    const long double x = DisplayValue(display);
    // Prevop 0 to 3 add, multiply, subtract and divide into Prevval; any other value, -1 included,
    // makes the display value the new result. Division by zero shows the error text and leaves
    // Prevval at 0 with Newval unchanged.
    switch (Prevop) {
    case 0: Prevval = Prevval + x; break;
    case 1: Prevval = Prevval * x; break;
    case 2: Prevval = Prevval - x; break;
    case 3:
        if (x == 0) {
            Prevval = 0;
            display.SetText(kError);
            return;
        }
        Prevval = Prevval / x;
        break;
    default: Prevval = x; break;
    }
    // A result the arithmetic cannot hold counts as 0.
    if (!std::isfinite(double(Prevval)))
        Prevval = 0;
    display.FloatToDisplay(double(Prevval));
    // The next digit starts a new number instead of extending the shown result.
    Newval = true;
}

void TCalculatorEngine::Operator(TCalculatorDisplay &display, int op)
{
    ApplyPendingOperation(display);
    Prevop = op;
}

void TCalculatorEngine::DoEquals(TCalculatorDisplay &display)
{
    // Afterwards nothing is pending and the shown result becomes Prevval, so a following operation
    // continues from it; an error display leaves Prevval as ApplyPendingOperation set it.
    ApplyPendingOperation(display);
    if (display.Text().isEmpty())
        display.SetText(QStringLiteral("0"));
    Prevop = -1;
    if (display.Text() != kError)
        Prevval = DisplayValue(display);
}

void TCalculatorEngine::DoPercent(TCalculatorDisplay &display)
{
    const QString text = display.Text();
    if (text.isEmpty() || text == kError)
        display.SetText(QStringLiteral("0"));
    // The display becomes that percentage of the running result: with Prevval 200 and 15 shown, it
    // shows 30. Prevval itself is unchanged.
    display.SetText(GeneralText(double(Prevval * DisplayValue(display) / 100)));
}

void TCalculatorEngine::Digit(TCalculatorDisplay &display, int digit)
{
    const double v = display.DisplayToFloat();
    // A zero display with no separator typed, or a pending new number, is replaced by the digit.
    // Otherwise the number is rebuilt arithmetically: with "2" shown and the point pressed (Decim
    // 10), digit 5 gives 2 + 5/10 = 2.5 and Decim becomes 100; digit 3 then gives 2.53. For -2 the
    // digit is subtracted, giving -2.5.
    if ((v == 0 && Decim == 0) || Newval) {
        display.SetText(QString::number(digit));
        Newval = false;
        return;
    }
    // A digit moves the number away from zero, whatever its sign.
    const double d = v < 0 ? -digit : digit;
    if (Decim > 0) {
        display.FloatToDisplay(v + d / Decim);
        Decim *= 10;
    } else {
        display.FloatToDisplay(v * 10 + d);
    }
}

void TCalculatorEngine::Click(TCalculatorDisplay &display, int tag)
{
    // Keys in these two tag ranges end any fraction being typed, so the next digit extends the
    // integer part again.
    if ((tag >= ctPlus && tag <= ctSign) || (tag >= ctClear && tag <= ctPercent))
        Decim = 0;
    const int maxLength = display.MaxLength();
    // At the display's maximum length only keys that lengthen the text are ignored; operations
    // still run. A MaxLength of 0 or less sets no limit.
    if (maxLength > 0 && display.Text().size() >= maxLength && (tag < 10 || tag == ctSign || tag == ctPoint))
        return;
    if (tag >= 0 && tag < 10) {
        Digit(display, tag);
        display.SetModified();
        return;
    }
    switch (tag) {
    case ctPlus: DoPlus(display); break;
    case ctMinus: DoMinus(display); break;
    case ctMultiply: DoMultiply(display); break;
    case ctDivide: DoDivide(display); break;
    case ctSign: {
        const QString text = display.Text();
        // Toggles the sign by dropping the first character when the text holds a minus, otherwise
        // by putting one in front.
        display.SetText(text.contains(QLatin1Char('-')) ? text.mid(1) : QLatin1Char('-') + text);
        break;
    }
    case ctPoint: {
        const QChar separator = DecimalSeparator();
        const QString text = display.Text();
        // The separator is appended only once; when a new number was due the display restarts at
        // "0", and Decim 10 makes the next digit the first after the point.
        if (!text.contains(separator))
            display.SetText(text + separator);
        Decim = 10;
        if (Newval) {
            display.SetText(QStringLiteral("0"));
            Newval = false;
        }
        break;
    }
    case ctClear:
    case ctBlank:
    case ctClearEntry:
        // All three keys clear the display, the running result and the pending operation alike;
        // memory is kept.
        display.SetText(QStringLiteral("0"));
        Prevval = 0;
        Prevop = -1;
        break;
    case ctEquals: DoEquals(display); break;
    case ctPercent: DoPercent(display); break;
    case ctBack:
        // Only when no operation is pending: the value is re-formatted in general form and its
        // last character dropped, so 125 becomes 12.
        if (Prevop == -1) {
            const QString text = GeneralText(display.DisplayToFloat());
            display.SetText(text.left(text.size() - 1));
        }
        break;
    case ctMemoryClear: MVal = 0; break;
    case ctMemoryRecall: display.FloatToDisplay(double(MVal)); break;
    case ctMemoryStore: MVal = DisplayValue(display); break;
    case ctMemoryAdd: MVal = MVal + DisplayValue(display); break;
    case ctSqrt: {
        const double v = display.DisplayToFloat();
        // A negative root or a zero reciprocal shows the error text instead of a value.
        if (v < 0)
            display.SetText(kError);
        else
            display.FloatToDisplay(std::sqrt(v));
        break;
    }
    case ctReciprocal: {
        const double v = display.DisplayToFloat();
        if (v == 0)
            display.SetText(kError);
        else
            display.FloatToDisplay(1 / v);
        break;
    }
    default: return;
    }
    display.SetModified();
}

QChar TCalculatorEngine::KeyPress(TCalculatorDisplay &display, QChar key, bool popupClosed)
{
    const ushort code = key.unicode();
    // With the popup closed, operator keys and Enter (13) act on the engine before the character
    // is filtered; "C" resets the display, marks a new number and drops the pending operation but
    // keeps Prevval.
    if (popupClosed) {
        switch (code) {
        case 13:
        case '=': DoEquals(display); break;
        case '%': DoPercent(display); break;
        case '*': DoMultiply(display); break;
        case '+': DoPlus(display); break;
        case '-': DoMinus(display); break;
        case '/': DoDivide(display); break;
        case 'C':
        case 'c':
            display.SetText(QStringLiteral("0"));
            Newval = true;
            Prevop = -1;
            break;
        default: break;
        }
    }
    const QChar decimal = DecimalSeparator();
    // Only number characters, the decimal separator, backspace (8) and "-" can reach the editor;
    // the empty QChar answers that the key is swallowed, the key itself that the editor should
    // take it.
    if (!IsNumberChar(key) && key != decimal && code != 8 && key != QLatin1Char('-'))
        return QChar();
    const QString text = display.Text();
    // The caret lands just after the display's prefix and the one character typed.
    const int caret = int(display.Prefix().size()) + 1;
    // A digit replaces a lone "0" or a result waiting to be overwritten instead of appending to
    // it.
    if (IsNumberChar(key) && (text == QLatin1String("0") || Newval)) {
        display.SetText(QString(key));
        display.SetCaret(caret);
        Newval = false;
        return QChar();
    }
    // Backspace on the last character leaves "0" rather than an empty display.
    if (code == 8 && text.size() == 1) {
        display.SetText(QStringLiteral("0"));
        display.SetCaret(caret);
        return QChar();
    }
    if (key == ThousandSeparator())
        return QChar();
    // A second decimal separator is swallowed, as is a key equal to the thousand separator above.
    if (key == decimal && text.contains(decimal))
        return QChar();
    return key;
}

TCalculatorClose TCalculatorEngine::OpenKeyPress(TCalculatorDisplay &display, QChar key, bool alt)
{
    const QChar decimal = DecimalSeparator();
    const QString text = display.Text();
    // With the popup open the display always carries a decimal separator before the key is
    // handled.
    if (!text.contains(decimal))
        display.SetText(text + decimal);
    const int maxLength = display.MaxLength();
    if (maxLength > 0 && display.Text().size() >= maxLength && IsNumberChar(key))
        return ccStayOpen;
    // Enter evaluates and asks to close keeping the value, Escape and Alt with "&" ask to close
    // discarding it; every other key keeps the popup open. Unlike the closed-popup "C", this one
    // also clears Prevval.
    switch (key.unicode()) {
    case 13: DoEquals(display); return ccCloseKeep;
    case 27: return ccCloseCancel;
    case '%': DoPercent(display); break;
    case '&':
        if (alt)
            return ccCloseCancel;
        break;
    case '*': DoMultiply(display); break;
    case '+': DoPlus(display); break;
    case '-': DoMinus(display); break;
    case '/': DoDivide(display); break;
    case '=': DoEquals(display); break;
    case 'C':
    case 'c':
        display.SetText(QStringLiteral("0"));
        Prevval = 0;
        Newval = true;
        Prevop = -1;
        break;
    default:
        // For a digit this method only clears Newval; it does not change the display itself.
        if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
            Newval = false;
        break;
    }
    return ccStayOpen;
}

void TCalculatorEngine::PopupBackspace(TCalculatorDisplay &display)
{
    QString text = display.Text();
    text.chop(1);
    // An empty result or the error text becomes "0" instead.
    display.SetText(text.isEmpty() || text == kError ? QStringLiteral("0") : text);
}

} // namespace grid
