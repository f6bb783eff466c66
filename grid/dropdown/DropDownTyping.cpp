/*
 * Filters what a drop-down edit gets from typing, editing keys, pastes and mouse releases, per
 * edit type, and does it all through the TDropDownEditTarget interface. TCharFilter runs one
 * character. It checks the Ctrl shortcuts, the keypad separator, the prefix guard and the length
 * limit, then switches on the edit type. Each case either passes the character to the target's own
 * TypeChar, rewrites the text raw, or drops it. TypeCharacter, PasteInto and EditingKeyAfter first
 * try their step on a TDropDownEditModel copy through FitsTheLimit, and only then run it on the
 * real target. The model counts change notifications, swallowing one when BlockChange is set, and
 * Answer turns its end state into a passed, changed or dropped verdict.
 */
#include "grid/dropdown/DropDownTyping.h"

#include "grid/markup/TextUtils.h"


namespace grid {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kEnter = 13;

bool IsDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }
bool IsLetter(QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
bool IsHexLetter(QChar ch) { return (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f'); }
// Backspace, Tab and Enter pass the restrictive edit types whatever their character set; a line
// feed is not one of them.
bool IsEditKey(QChar ch) { return ch == kBackspace || ch == kTab || ch == kEnter; }
// Only these types are refused a minus when unsigned, and only their integer length discounts a
// minus.
bool IsNumberType(TDropDownEditType t) { return t == etNumeric || t == etFloat || t == etMoney; }

// v with count characters removed at the 1-based index (none below 1).
QString RemovedAt(const QString &v, int index, int count)
{
    // For example, v "1234" with index 2 and count 1 gives "134". An index of 0 or 5 returns v
    // unchanged, and a count of 0 still removes one character.
    if (index < 1 || index > v.size())
        return v;
    QString w = v;
    w.remove(index - 1, std::max(count, 1));
    return w;
}

// 1-based position, 0 when absent.
int Pos(QChar ch, const QString &text) { return int(text.indexOf(ch)) + 1; }

// Runs the rules of one character against a target.
class TCharFilter {
public:
    // p is the prefix length, and the separators are read once per filter. m_whole compares only
    // the selection length with the value length; the selection start is not checked.
    TCharFilter(const TDropDownEditRules &rules, TDropDownEditTarget &target)
        : r(rules), t(target), p(int(rules.Prefix.size())), ds(DecimalSeparator()), ts(ThousandSeparator())
    {
        const TDropDownEditState s = t.State();
        m_whole = !Value().isEmpty() && s.SelLength == Value().size();
    }

    void Run(QChar ch, const TCharContext &context);

private:
    // Each accessor re-reads the target, so after a Pass or Raw it sees the new text and caret.
    QString Value() const { return ValueText(r, t.State().Text); }
    int S() const { return t.State().SelStart; }
    int L() const { return t.State().SelLength; }
    // Works in whole-text coordinates, so a selection reaching into the prefix or suffix counts
    // too.
    QString Selected() const
    {
        const TDropDownEditState s = t.State();
        return s.Text.mid(s.SelStart, s.SelLength);
    }

    // The character goes into the edit: a whole selected value replaced
    // swallows the change notification of the replacement (and only when
    // something changes, so no stale flag is left).
    template <class Op> void GoesIn(Op op)
    {
        // m_whole is consumed by the first write, so later writes in the same run notify normally.
        // When the op leaves the text unchanged, no notification fires, so the flag is cleared to
        // keep a later real change from being swallowed.
        const bool whole = m_whole;
        m_whole = false;
        const QString before = t.State().Text;
        if (whole)
            t.SetBlockChange(true);
        op();
        if (whole && t.State().Text == before)
            t.SetBlockChange(false);
    }
    void Pass(QChar ch) { GoesIn([&] { t.TypeChar(ch); }); }
    void Raw(const QString &text) { GoesIn([&] { t.SetRawText(text); }); }
    // Re-marks through the drop-down's SetModified so its IsModified copy follows the edit's own
    // flag.
    void Tail()
    {
        if (t.State().Modified)
            t.SetModified(true);
    }
    // The minus sign of the number types toggled at the caret c.
    void ToggleMinus(int c, bool markFirst);
    bool FloatAndMoneyCommon(QChar ch, int c);

    const TDropDownEditRules &r;
    TDropDownEditTarget &t;
    const int p;
    const QChar ds;
    const QChar ts;
    bool m_whole = false;
};

// Removing drops the first minus, wherever it is. Example: prefix "$" (p 1), text "$-12", caret 4
// gives "$12" with caret 3. Adding always puts the minus at the value's front and marks the edit
// modified. Raw leaves the caret at the end, so the caret is set again afterwards.
void TCharFilter::ToggleMinus(int c, bool markFirst)
{
    const QString v = Value();
    if (v.contains(u'-')) {
        QString w = v;
        w.remove(w.indexOf(u'-'), 1);
        Raw(r.Prefix + w + r.Suffix);
        if (markFirst)
            t.SetModified(true);
        t.SetSelection(c > 0 && c > p ? c - 1 : p, 0);
    } else {
        Raw(r.Prefix + QStringLiteral("-") + v + r.Suffix);
        t.SetSelection(c + 1, 0);
        t.SetModified(true);
    }
}

// Steps shared by float and money after their own first steps: separator
// placement, full decimals, the first separator and the sign. True when
// the character was handled (dropped or done).
bool TCharFilter::FloatAndMoneyCommon(QChar ch, int c)
{
    const QString v = Value();
    // A thousand or decimal separator at a place SeparatorMisplaced rejects is dropped.
    if ((ch == ts || ch == ds) && SeparatorMisplaced(r, v, S()))
        return true;
    // Example with Precision 2 and value "1.23": at k 2 (just after the separator) the next digit
    // "2" is selected and overwritten. At k 4 (the end) the character is dropped.
    if (DecimalsFull(r, v, S()) && (IsDigit(ch) || ch == ds) && L() == 0) {
        const int k = S() - p;
        const int dsAt = Pos(ds, v);
        if (r.Precision > 0 && dsAt <= k && IsDigit(ch) && k < v.size())
            t.SetSelection(S(), 1); // the digit overwrites the next one
        else
            return true;
    }
    // A separator typed into an empty value at caret 0 becomes a leading zero and the separator,
    // with the caret after both (p + 2).
    if (S() == 0 && v.isEmpty() && ch == ds) {
        Raw(r.Prefix + QStringLiteral("0") + ds + r.Suffix);
        t.SetSelection(p + 2, 0);
        t.SetModified(true);
        return true;
    }
    // Without a selection a minus toggles the sign whatever the caret position.
    if (ch == u'-' && L() == 0) {
        ToggleMinus(c, true);
        return true;
    }
    return false;
}

void TCharFilter::Run(QChar ch, const TCharContext &context)
{
    const char16_t code = ch.unicode();
    // These three control codes with Ctrl held go to the edit unfiltered, ahead of every other
    // rule.
    if (context.Ctrl && (code == 3 || code == 22 || code == 24)) {
        Pass(ch);
        return;
    }
    if (r.ExcelStyleDecimalSeparator && context.FromKeypad && (ch == u'.' || ch == u','))
        ch = ds;
    // Keeps Backspace from erasing into the prefix. With prefix "$" and caret 1 it is dropped.
    if (code == kBackspace && !r.Prefix.isEmpty() && p >= S() && L() == 0)
        return;
    if (r.LengthLimit > 0) {
        const QString v = Value();
        // GetIntegerLength is the integer digit count plus one. With limit 3, "12" gives 3 and
        // allows a third digit; "123" gives 4 and drops a fourth typed before the decimal
        // position.
        if (GetIntegerLength(r, v) > r.LengthLimit && L() == 0 && S() < GetDecimalPos(r, v) && code != kBackspace &&
            ch != ds && !IsMinusAllowed(r, ch))
            return;
    }
    if (code == kBackspace) {
        const QString v = Value();
        // w predicts the value after the removal. If the edit ends up empty while w does not, the
        // change event is fired directly.
        const QString w = RemovedAt(v, S() - p, L() > 0 ? L() : 1);
        Pass(ch);
        if (Value().isEmpty() && !w.isEmpty())
            t.Change();
        return;
    }
    if (context.Ctrl && code == kLineFeed)
        return;
    if (ch == u'-' && IsNumberType(r.EditType) && !r.Signed)
        return;

    // The caret before the character, used by the cases that rewrite raw, since a raw rewrite
    // moves the caret to the end.
    const int c = S();
    switch (r.EditType) {
    case etString:
    case etPassword:
        t.SetModified(true);
        Pass(ch);
        break;
    case etUppercase: Pass(ch.toUpper()); break;
    case etLowerCase: Pass(ch.toLower()); break;
    // Passes the character first (consuming m_whole), then recases the whole value and puts the
    // caret back just after the typed character.
    case etMixedCase:
        Pass(ch);
        Raw(r.Prefix + ToMixedCase(Value()) + r.Suffix);
        t.SetSelection(c + 1, 0);
        break;
    case etNumeric:
        if (ch == u'-') {
            const QString v = Value();
            // Also true for an empty value with no selection. With prefix "$" the text becomes
            // "$-" with caret 2, and this return skips Tail.
            if (L() == v.size()) {
                Raw(r.Prefix + QStringLiteral("-") + r.Suffix);
                t.SetSelection(p + 1, 0);
                return;
            }
            ToggleMinus(c, false);
            break;
        }
        // With Ctrl held any character passes; otherwise only edit keys and digits.
        if (IsEditKey(ch) || IsDigit(ch) || context.Ctrl)
            Pass(ch);
        break;
    case etFloat: {
        // A comma or point that is neither regional separator is dropped.
        if ((ch == u',' && ds != u',' && ts != u',') || (ch == u'.' && ds != u'.' && ts != u'.'))
            return;
        // Other characters fall through to Tail without typing.
        if (!(IsEditKey(ch) || ch == u',' || ch == u'-' || ch == u'.' || IsDigit(ch)))
            break;
        const QString v = Value();
        // A second decimal separator, or any separator at Precision 0, is not typed. With decimals
        // allowed, the decimals get selected instead.
        if (ch == ds && !Selected().contains(ds) && (v.contains(ds) || r.Precision == 0)) {
            if (r.Precision > 0)
                ApplySelectAfterDecimal(r, t);
            return;
        }
        if (ch == u',' && v.contains(u',') && !Selected().contains(u',') && ts != u',')
            return;
        if (FloatAndMoneyCommon(ch, c))
            return;
        Pass(ch);
        break;
    }
    case etMoney: {
        const QString v = Value();
        if (ch == ds && (v.contains(ds) || r.Precision == 0)) {
            if (r.Precision > 0) {
                // With the whole value selected, a fixed text is first written through WriteText,
                // which formats it, and only then are the decimals selected.
                if (m_whole) {
                    m_whole = false;
                    t.WriteText(QStringLiteral("0,0"));
                }
                ApplySelectAfterDecimal(r, t);
            }
            return;
        }
        if (!(IsEditKey(ch) || ch == u'-' || IsDigit(ch) || ch == ds))
            break;
        if (FloatAndMoneyCommon(ch, c))
            return;
        Pass(ch);
        const QString now = Value();
        // Not regrouped after a separator, a lone minus or an empty value. Modified is re-marked
        // first because the raw rewrite can clear the edit's own flag (the model's SetRawText
        // does), after which Tail would no longer carry it.
        if (!now.isEmpty() && now != QLatin1String("-") && ch != ds) {
            if (t.State().Modified)
                t.SetModified(true);
            ApplyFormatMoney(r, t);
        }
        break;
    }
    case etRange: {
        if (!(IsEditKey(ch) || IsRangeSeparator(ch) || IsDigit(ch)))
            break;
        // A refused separator leaves the edit as it was, its modified
        // state included.
        if (IsRangeSeparator(ch)) {
            // A separator is refused at or before the prefix end, right after another separator,
            // or right before one. Example: text "1-" with caret 2 refuses ",". The padding space
            // makes the index at the text's end read a non-separator.
            const QString text = t.State().Text + QLatin1Char(' ');
            const int s = S();
            if (s <= p)
                return;
            if (s >= 1 && s <= text.size() && IsRangeSeparator(text.at(s - 1)))
                return;
            if (s + 1 <= text.size() && IsRangeSeparator(text.at(s)))
                return;
        }
        t.SetModified(true);
        Pass(ch);
        break;
    }
    // Here the minus is accepted whatever Signed says, since the earlier minus check covers only
    // number types.
    case etHex:
        if (IsEditKey(ch) || ch == u'-' || IsDigit(ch) || IsHexLetter(ch)) {
            t.SetModified(true);
            Pass(ch);
        }
        break;
    case etAlphaNumeric:
        if (IsEditKey(ch) || IsDigit(ch) || IsLetter(ch)) {
            t.SetModified(true);
            Pass(ch);
        }
        break;
    case etValidChars:
        // Only Backspace is added to ValidChars; Tab and Enter pass only if listed.
        if (r.ValidChars.contains(ch) || code == kBackspace) {
            t.SetModified(true);
            Pass(ch);
        }
        break;
    }
    // Runs after every case that breaks; the returns above skip it.
    Tail();
}

} // namespace

int GetIntegerLength(const TDropDownEditRules &rules, const QString &value)
{
    const QString s = RemoveThousandSeparators(value);
    const qsizetype at = s.indexOf(DecimalSeparator());
    // Example with ts "," and ds ".": "1,234.5" becomes "1234.5", the separator sits at index 4,
    // and the result is 5. A signed "-12" gives 4 - 1 = 3.
    int r = at >= 0 ? int(at) + 1 : int(s.size()) + 1;
    if (rules.Signed && IsNumberType(rules.EditType) && s.contains(u'-'))
        --r;
    return r;
}

// A 1-based position in the whole text. Prefix "$" and value "12.5" give 4, the separator in
// "$12.5". Without a separator the position lies past the suffix.
int GetDecimalPos(const TDropDownEditRules &rules, const QString &value)
{
    const int p = int(rules.Prefix.size());
    const qsizetype at = value.indexOf(DecimalSeparator());
    if (at >= 0)
        return p + int(at) + 1;
    return p + int(value.size()) + int(rules.Suffix.size()) + 1;
}

bool IsMinusAllowed(const TDropDownEditRules &rules, QChar ch)
{
    return rules.Signed && IsNumberType(rules.EditType) && ch == u'-';
}

// Example: "1.23" at Precision 2 has dsAt 2, and k 2, 3 or 4 returns true. With no separator,
// Precision at or below 0, or k more than Precision characters from the end, it returns false.
bool DecimalsFull(const TDropDownEditRules &rules, const QString &value, int selStart)
{
    const int k = selStart - int(rules.Prefix.size());
    const int dsAt = Pos(DecimalSeparator(), value);
    if (rules.Precision <= 0 || value.size() - k > rules.Precision || dsAt == 0)
        return false;
    return k >= dsAt && value.size() - dsAt >= rules.Precision;
}

// Walks the thousand separators left to right, cutting the text through each one and making k
// relative to the rest. It returns true when the caret comes within 2 of a separator, or when the
// nearest stayed over 3 away. Example "1,234": k 1 gives true at distance 1; k 5 gives distance 3,
// then k 3 in "234", and returns false.
bool SeparatorMisplaced(const TDropDownEditRules &rules, const QString &value, int selStart)
{
    const QChar ts = ThousandSeparator();
    QString v = value;
    if (!v.contains(ts))
        return false;
    int k = selStart - int(rules.Prefix.size());
    int d = int(v.size());
    while (v.contains(ts)) {
        const int q = Pos(ts, v);
        const int distance = std::abs(q - k);
        if (distance < d)
            d = distance;
        if (distance < 3)
            return true;
        if (q < k)
            k -= q;
        v.remove(0, q);
    }
    return d > 3;
}

bool IsRangeSeparator(QChar ch) { return ch == u',' || ch == u'-' || ch == u';'; }

void ApplyFloatToDisplay(const TDropDownEditRules &rules, TDropDownEditTarget &target, double x)
{
    // When FloatValue gives nothing, only the modified mark is set. The mark comes after
    // WriteText, which clears it.
    if (const std::optional<QString> value = FloatValue(rules, x)) {
        target.WriteText(*value);
        if (rules.EditType == etMoney)
            ApplyFormatMoney(rules, target);
    }
    target.SetModified(true);
}

void ApplyIntValue(const TDropDownEditRules &rules, TDropDownEditTarget &target, qint32 n)
{
    if (const std::optional<QString> value = IntValue(rules, n)) {
        target.WriteText(*value);
        if (rules.EditType == etMoney)
            ApplyFormatMoney(rules, target);
    }
    target.SetModified(true);
}

// The notification is blocked only when FormatMoney reports a change, since an unchanged rewrite
// fires none. The caret is then restored from FormatMoney because the raw write moved it to the
// end.
void ApplyFormatMoney(const TDropDownEditRules &rules, TDropDownEditTarget &target)
{
    const TDropDownEditState s = target.State();
    if (ValueText(rules, s.Text).isEmpty())
        return;
    const TMoneyText money = FormatMoney(rules, s.Text, s.SelStart);
    target.SetBlockChange(money.Changed);
    target.SetRawText(money.EditText);
    target.SetSelection(money.Caret, 0);
}

void ApplySelectAfterDecimal(const TDropDownEditRules &rules, TDropDownEditTarget &target)
{
    const TEditSelection s = SelectAfterDecimalRange(rules, target.State().Text);
    target.SetSelection(s.Start, s.Length);
}

namespace {

// Whether a step tried first on an edit in memory leaves the text within
// the edit's length limit (or no longer than it was): the limit holds for
// what the rules write as it does for what the user types.
template <class Step> bool FitsTheLimit(const TDropDownEditRules &rules, const TDropDownEditState &state, Step step)
{
    // The trial model copies the state, so the real target is untouched. A step that keeps or
    // shortens the text passes even over MaxLength, so an edit already over the limit can still be
    // edited down.
    if (rules.MaxLength <= 0)
        return true;
    TDropDownEditModel trial(rules, state);
    step(trial);
    const qsizetype length = trial.State().Text.size();
    return length <= rules.MaxLength || length <= state.Text.size();
}

} // namespace

void TypeCharacter(const TDropDownEditRules &rules, TDropDownEditTarget &target, QChar ch, const TCharContext &context)
{
    // The whole character is refused if running it on a copy would grow the text past MaxLength.
    if (!FitsTheLimit(rules, target.State(), [&](TDropDownEditModel &trial) { TCharFilter(rules, trial).Run(ch, context); }))
        return;
    TCharFilter(rules, target).Run(ch, context);
}

bool EditingKeyDown(const TDropDownEditRules &rules, TDropDownEditTarget &target, quint16 key, bool shift)
{
    const TDropDownEditState s = target.State();
    const QString v = ValueText(rules, s.Text);
    const int p = int(rules.Prefix.size());
    // valueEnd is the whole-text position where the suffix starts: prefix "$", value "12" and
    // suffix "kg" give 3.
    const int selEnd = s.SelStart + s.SelLength;
    // Where the value ends and the suffix begins.
    const int valueEnd = p + int(v.size());
    const bool hasPrefix = !rules.Prefix.isEmpty();
    const bool hasSuffix = !rules.Suffix.isEmpty();
    switch (key) {
    case kKeyRight:
        if (hasSuffix && selEnd >= valueEnd)
            return false;
        break;
    case kKeyDelete:
        if (hasSuffix) {
            if (selEnd >= valueEnd && s.SelLength == 0)
                return false;
            target.SetModified(true);
        }
        break;
    case kKeyLeft:
        if (hasPrefix && selEnd <= p)
            return false;
        break;
    case kKeyEnd:
        if (hasSuffix) {
            // End and Home are carried out here and then dropped, so the edit's own handling
            // cannot put the caret inside the suffix or prefix.
            if (shift)
                target.SetSelection(s.SelStart, valueEnd - s.SelStart);
            else
                target.SetSelection(valueEnd, 0);
            return false;
        }
        break;
    case kKeyHome:
        if (hasPrefix) {
            // From the value's end back to the prefix: the caret at the
            // prefix, the anchor at the end.
            if (shift)
                target.SetSelection(p, int(v.size()));
            else
                target.SetSelection(p, 0);
            return false;
        }
        break;
    case kKeyBack:
        if (hasPrefix) {
            // Dropped when the selection starts no further than one past the prefix.
            if (s.SelStart <= p + 1)
                return false;
            target.SetModified(true);
        }
        break;
    default: break;
    }
    // The 1-based index SelStart - p + 1 is the character after the caret. Example with
    // LengthLimit 3: deleting "." from "123.45" gives "12345", integer count 5, so the key is
    // dropped.
    if (key == kKeyDelete && s.SelStart >= p) {
        const QString w = RemovedAt(v, s.SelStart - p + 1, s.SelLength > 0 ? s.SelLength : 1);
        if (rules.LengthLimit > 0 && GetIntegerLength(rules, w) - 1 > rules.LengthLimit)
            return false;
        target.SetModified(true);
    }
    return true;
}

void EditingKeyAfter(const TDropDownEditRules &rules, TDropDownEditTarget &target, quint16 key)
{
    // Money is regrouped after a Delete only if the regrouping, tried on a copy, keeps within
    // MaxLength.
    if (key == kKeyDelete && rules.EditType == etMoney &&
        FitsTheLimit(rules, target.State(), [&](TDropDownEditModel &trial) { ApplyFormatMoney(rules, trial); }))
        ApplyFormatMoney(rules, target);
    const int p = int(rules.Prefix.size());
    if (!rules.Prefix.isEmpty() && target.State().SelStart < p)
        target.SetSelection(p, 0);
}

namespace {
void ApplyPaste(const TDropDownEditRules &rules, TDropDownEditTarget &target, const QString &text, const QString &w,
                const TEditSelection &after);
} // namespace

void PasteInto(const TDropDownEditRules &rules, TDropDownEditTarget &target, const QString &text,
               const TAllowPaste &allowPaste)
{
    const TDropDownEditState s = target.State();
    const QString v = ValueText(rules, s.Text);
    const int p = int(rules.Prefix.size());
    // at is the value position of the caret, clamped so a caret in the prefix or suffix inserts at
    // the value's edge. The after selection stays in whole-text coordinates.
    const int at = std::clamp(s.SelStart - p, 0, int(v.size()));
    QString w = v;
    TEditSelection after;
    if (s.SelLength > 0) {
        // Example: value "12", caret p + 1, paste "34" inserts to give "1342", with the caret at
        // SelStart + 2. A replaced selection instead ends with the pasted text selected.
        w.replace(at, s.SelLength, text);
        after = {s.SelStart, int(text.size())};
    } else {
        w.insert(at, text);
        after = {s.SelStart + int(text.size()), 0};
    }
    // The checks run in order: the caller's veto on the would-be value, the plain size sum against
    // MaxLength, then the trial run on a copy.
    if (allowPaste && !allowPaste(w))
        return;
    if (rules.MaxLength > 0 && text.size() + v.size() - s.SelLength > rules.MaxLength)
        return;
    if (!FitsTheLimit(rules, s, [&](TDropDownEditModel &trial) { ApplyPaste(rules, trial, text, w, after); }))
        return;
    ApplyPaste(rules, target, text, w, after);
}

namespace {

void ApplyPaste(const TDropDownEditRules &rules, TDropDownEditTarget &target, const QString &text, const QString &w,
                const TEditSelection &after)
{
    // A minus anywhere in the new value is refused for unsigned rules, for each type that checks
    // it.
    const bool unsignedOk = rules.Signed || !w.contains(u'-');
    auto allIn = [&](auto accept) {
        for (QChar c : w)
            if (!accept(c))
                return false;
        return true;
    };
    switch (rules.EditType) {
    case etString:
    case etPassword: target.WriteText(w); break;
    case etNumeric:
        if (ClassifyEditText(w) == 0 && unsignedOk) {
            target.WriteText(w);
            target.SetModified(true);
        }
        break;
    case etFloat:
    case etMoney: {
        const quint8 k = ClassifyEditText(w);
        // Float and money accept two ClassifyEditText results, but refuse a pasted decimal
        // separator at Precision 0. The written value is then read back as a number and rewritten
        // in display form.
        if ((k == 0 || k == 1) && !(rules.Precision == 0 && text.contains(DecimalSeparator())) && unsignedOk) {
            target.WriteText(w);
            ApplyFloatToDisplay(rules, target, DisplayToFloat(rules, ValueText(rules, target.State().Text)));
            target.SetModified(true);
        }
        break;
    }
    case etUppercase: target.WriteText(w.toUpper()); break;
    case etLowerCase: target.WriteText(w.toLower()); break;
    case etMixedCase: target.WriteText(ToMixedCase(w)); break;
    // Range and hex take no paste text; only the selection below is applied.
    case etRange:
    case etHex: break;
    case etAlphaNumeric:
        if (allIn([](QChar c) { return IsDigit(c) || IsLetter(c); })) {
            target.WriteText(w);
            target.SetModified(true);
        }
        break;
    case etValidChars:
        if (allIn([&](QChar c) { return rules.ValidChars.contains(c); })) {
            target.WriteText(w);
            target.SetModified(true);
        }
        break;
    }
    // A money value over three characters ends fully selected; otherwise the paste's after
    // selection applies.
    if (rules.EditType == etMoney && ValueText(rules, target.State().Text).size() > 3) {
        const TEditSelection all = SelectAllRange(rules, target.State().Text);
        target.SetSelection(all.Start, all.Length);
    } else {
        target.SetSelection(after.Start, after.Length);
    }
    // WriteText clears the mark, so these types get it back after the write.
    switch (rules.EditType) {
    case etString:
    case etUppercase:
    case etMixedCase:
    case etLowerCase:
    case etPassword: target.SetModified(true); break;
    default: break;
    }
}

} // namespace

// Example: text "$12kg" (prefix "$", suffix "kg"). A click at 0 gives {1, 2}, a click at 4 gives
// {3, 0}, and a selection {2, 3} is trimmed to {2, 1}.
TEditSelection ReleaseSelection(const TDropDownEditRules &rules, const TDropDownEditState &state)
{
    const int p = int(rules.Prefix.size());
    const int length = int(ValueText(rules, state.Text).size());
    TEditSelection s{state.SelStart, state.SelLength};
    if (!rules.Prefix.isEmpty() && s.Start < p)
        s = {p, length};
    if (!rules.Suffix.isEmpty()) {
        const int valueEnd = p + length;
        if (s.Start > valueEnd)
            s = {valueEnd, 0};
        if (s.Start + s.Length > valueEnd)
            s.Length = valueEnd - s.Start;
    }
    return s;
}

// ---- the model

TDropDownEditModel::TDropDownEditModel(const TDropDownEditRules &rules, TDropDownEditState state)
    : m_rules(rules), m_state(std::move(state))
{
    // The given selection is clamped into the given text.
    SetSelection(m_state.SelStart, m_state.SelLength);
}

void TDropDownEditModel::Notify()
{
    // The flag is cleared by the one notification it swallows, not by time or by later calls.
    if (m_state.BlockChange) {
        m_state.BlockChange = false;
        return;
    }
    ++ChangeEvents;
}

void TDropDownEditModel::TypeChar(QChar ch)
{
    // Typed is set before the read-only check, so a read-only model still reports the character as
    // passed.
    Typed = true;
    if (m_rules.ReadOnly)
        return;
    QString text = m_state.Text;
    int caret = m_state.SelStart;
    if (ch == kBackspace) {
        if (m_state.SelLength > 0) {
            text.remove(m_state.SelStart, m_state.SelLength);
        } else if (caret > 0) {
            text.remove(caret - 1, 1);
            --caret;
        }
    } else if (ch.isPrint()) {
        // Example with MaxLength 3: "abc" with no selection refuses a character, while "abc" with
        // one character selected accepts it.
        if (m_rules.MaxLength > 0 && text.size() - m_state.SelLength + 1 > m_rules.MaxLength)
            return;
        text.replace(m_state.SelStart, m_state.SelLength, QString(ch));
        ++caret;
    } else {
        return;
    }
    // Modified and a notification follow only a real change, so Backspace at caret 0 with no
    // selection leaves both alone.
    const bool changed = text != m_state.Text;
    m_state.Text = text;
    m_state.SelStart = caret;
    m_state.SelLength = 0;
    if (changed) {
        m_state.Modified = true;
        Notify();
    }
}

void TDropDownEditModel::PressKey(quint16 key)
{
    const int length = int(m_state.Text.size());
    int caret = m_state.SelStart;
    switch (key) {
    case kKeyDelete:
        if (m_rules.ReadOnly)
            return;
        if (m_state.SelLength > 0)
            m_state.Text.remove(m_state.SelStart, m_state.SelLength);
        else if (caret < length)
            m_state.Text.remove(caret, 1);
        else
            return;
        m_state.SelLength = 0;
        m_state.Modified = true;
        Notify();
        return;
    case kKeyLeft: caret = std::max(0, caret - 1); break;
    // Right moves from the selection's end: caret 1 with selection length 2 goes to 4. Left
    // ignores the selection, and both collapse it.
    case kKeyRight: caret = std::min(length, caret + m_state.SelLength + 1); break;
    case kKeyHome: caret = 0; break;
    case kKeyEnd: caret = length; break;
    default: return;
    }
    SetSelection(caret, 0);
}

// Moves the caret to the end and clears Modified, which is why the filter sets the caret and mark
// again after each Raw.
void TDropDownEditModel::SetRawText(const QString &text)
{
    const bool changed = text != m_state.Text;
    m_state.Text = text;
    m_state.SelStart = int(text.size());
    m_state.SelLength = 0;
    m_state.Modified = false;
    if (changed)
        Notify();
}

void TDropDownEditModel::SetSelection(int start, int length)
{
    const int size = int(m_state.Text.size());
    m_state.SelStart = std::clamp(start, 0, size);
    // Example with text size 5: (7, 3) becomes (5, 0) and (2, 9) becomes (2, 3).
    m_state.SelLength = std::clamp(length, 0, size - m_state.SelStart);
}

void TDropDownEditModel::SetModified(bool value)
{
    // Ignored when the editor is not enabled or is read-only, for both flags.
    if (!m_rules.EditorEnabled || m_rules.ReadOnly)
        return;
    m_state.Modified = value;
    m_state.IsModified = value;
}

void TDropDownEditModel::WriteText(const QString &value)
{
    // OldText keeps the written value without prefix and suffix. The mark is cleared after the raw
    // write.
    const QString v = WrittenValue(m_rules, value);
    SetRawText(m_rules.Prefix + v + m_rules.Suffix);
    OldText = v;
    SetModified(false);
}

namespace {

TTypingAnswer Answer(const TDropDownEditModel &model, const TDropDownEditState &before)
{
    TTypingAnswer answer;
    answer.State = model.State();
    answer.ChangeEvents = model.ChangeEvents;
    // Passed wins even when the rules also rewrote the text. Changed compares the whole state, the
    // flags included.
    if (model.Typed)
        answer.Verdict = tvPassed;
    else if (answer.State != before)
        answer.Verdict = tvChanged;
    else
        answer.Verdict = tvDropped;
    return answer;
}

} // namespace

TTypingAnswer TypeCharacter(const TDropDownEditRules &rules, const TDropDownEditState &state, QChar ch,
                            const TCharContext &context)
{
    TDropDownEditModel model(rules, state);
    TypeCharacter(rules, model, ch, context);
    return Answer(model, state);
}

TTypingAnswer PressEditingKey(const TDropDownEditRules &rules, const TDropDownEditState &state, quint16 key,
                              bool shift)
{
    TDropDownEditModel model(rules, state);
    if (EditingKeyDown(rules, model, key, shift)) {
        model.PressKey(key);
        EditingKeyAfter(rules, model, key);
    }
    return Answer(model, state);
}

TTypingAnswer PasteText(const TDropDownEditRules &rules, const TDropDownEditState &state, const QString &text)
{
    TDropDownEditModel model(rules, state);
    // No veto callback, so only the rules and MaxLength can refuse the paste.
    PasteInto(rules, model, text, nullptr);
    return Answer(model, state);
}

} // namespace grid
