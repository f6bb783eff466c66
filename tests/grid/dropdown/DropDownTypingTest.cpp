// The typing rules of a drop-down edit on the in-memory edit: one row per
// rule of the character filter, the editing keys around a prefix and a
// suffix, paste as a second table, and the change events a step gives;
// every table under both separator pairs.

#include "grid/dropdown/DropDownTyping.h"

#include "tests/grid/dropdown/SeparatorPairs.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;
using testsupport::kSeparatorPairs;
using testsupport::SeparatorPair;

namespace {

// The rows fill this by position, so field order matters: {etFloat, 2} sets the type and
// precision, the fifth field gives the prefix, the seventh the valid characters and the eighth the
// edit's MaxLength.
struct EditSetup {
    TDropDownEditType type = etString;
    int precision = 0;
    bool isSigned = false;
    int lengthLimit = 0;
    const char *prefix = "";
    const char *suffix = "";
    const char *validChars = "";
    int maxLength = 0;
};

// Copies a setup into the rules; precision and length limit are narrowed to qint16, which the
// small values in the rows fit.
TDropDownEditRules Rules(const EditSetup &s)
{
    TDropDownEditRules r;
    r.EditType = s.type;
    r.Precision = qint16(s.precision);
    r.Signed = s.isSigned;
    r.LengthLimit = qint16(s.lengthLimit);
    r.Prefix = QString::fromUtf8(s.prefix);
    r.Suffix = QString::fromUtf8(s.suffix);
    r.ValidChars = QString::fromUtf8(s.validChars);
    r.MaxLength = s.maxLength;
    return r;
}

// Verdicts are compared as names so a failure prints words; any verdict other than dropped or
// passed prints as changed.
const char *VerdictName(TTypingVerdict v)
{
    switch (v) {
    case tvDropped: return "dropped";
    case tvPassed: return "passed";
    default: return "changed";
    }
}

// selStart and selLength describe the selection before the key; caret is the expected SelStart
// after it, and a negative caret skips that check.
struct CharRow {
    const char *name;
    EditSetup setup;
    const char *text;
    int selStart;
    int selLength;
    char16_t ch;
    TTypingVerdict verdict;
    const char *after;
    int caret;
};

// Runs each row once under the given separator pair; the caller puts that pair's format settings
// in force first.
void RunCharRows(const CharRow *rows, std::size_t count, const SeparatorPair &pair)
{
    for (std::size_t i = 0; i < count; ++i) {
        const CharRow &row = rows[i];
        TDropDownEditState state;
        state.Text = pair(row.text);
        state.SelStart = row.selStart;
        state.SelLength = row.selLength;
        // Separators in a row follow the pair; other characters stay.
        QChar ch(row.ch);
        if (ch == u'.' || ch == u',')
            ch = pair(QString(ch)).at(0);
        const TTypingAnswer answer = TypeCharacter(Rules(row.setup), state, ch);
        const std::string where = pair.Name() + ": " + row.name;
        EXPECT_STREQ(VerdictName(answer.Verdict), VerdictName(row.verdict)) << where;
        EXPECT_EQ(answer.State.Text, pair(row.after)) << where;
        if (row.caret >= 0) {
            EXPECT_EQ(answer.State.SelStart, row.caret) << where;
        }
        EXPECT_FALSE(answer.State.BlockChange) << where << ": no flag is left behind";
        if (row.verdict == tvDropped) {
            EXPECT_FALSE(answer.State.Modified) << where << ": refused input marks nothing";
        }
    }
}

} // namespace

TEST(DropDownTyping, TheCharacterFilter)
{
    // Some rows to read closely. With two decimals already typed, a digit inside them overwrites
    // the next one (1.25, caret 3, '7' gives 1.27), while a digit at the end is refused. For
    // money, a separator at caret 4 of 1,234 would break a group and is refused. At MaxLength 2
    // the 'c' is passed on, yet the text stays ab. Character 8 is Backspace.
    const CharRow rows[] = {
        {"float: a digit in full decimals overwrites the next", {etFloat, 2}, "1.25", 3, 0, u'7', tvPassed, "1.27", 4},
        {"float: a digit at the end of full decimals is refused", {etFloat, 2}, "1.25", 4, 0, u'3', tvDropped, "1.25", 4},
        {"float: the separator jumps behind the one there", {etFloat, 2}, "1.25", 1, 0, u'.', tvChanged, "1.25", 2},
        {"float: no separator with precision 0", {etFloat, 0}, "12", 2, 0, u'.', tvDropped, "12", 2},
        {"float: a first separator", {etFloat, 2}, "12", 2, 0, u'.', tvPassed, "12.", 3},
        {"float: a separator into an empty value", {etFloat, 2}, "", 0, 0, u'.', tvChanged, "0.", 2},
        {"float: letters are refused", {etFloat, 2}, "1", 1, 0, u'x', tvDropped, "1", 1},
        {"float: the sign toggles on", {etFloat, 2, true}, "12", 1, 0, u'-', tvChanged, "-12", 2},
        {"float: and off", {etFloat, 2, true}, "-12", 2, 0, u'-', tvChanged, "12", 1},
        {"float: unsigned refuses the sign", {etFloat, 2}, "12", 0, 0, u'-', tvDropped, "12", 0},
        {"money: a separator into an empty value", {etMoney, 2}, "", 0, 0, u'.', tvChanged, "0.", 2},
        {"money: no separator with precision 0", {etMoney, 0}, "", 0, 0, u'.', tvDropped, "", 0},
        {"money: a separator that breaks the grouping", {etMoney, 2}, "1,234", 4, 0, u'.', tvDropped, "1,234", 4},
        {"money: a separator after whole groups", {etMoney, 2}, "1,234", 5, 0, u'.', tvPassed, "1,234.", 6},
        {"money: digits are grouped as typed", {etMoney, 2}, "1234", 4, 0, u'5', tvPassed, "12,345", 6},
        {"money: a separator over the whole value", {etMoney, 2}, "1,234.00", 0, 8, u'.', tvChanged, "0.00", 2},
        {"money: the sign toggles", {etMoney, 2, true}, "1,234", 5, 0, u'-', tvChanged, "-1,234", 6},
        {"numeric: digits pass", {etNumeric}, "12", 2, 0, u'3', tvPassed, "123", 3},
        {"numeric: letters are refused", {etNumeric}, "12", 2, 0, u'a', tvDropped, "12", 2},
        {"numeric: unsigned refuses the sign", {etNumeric}, "12", 2, 0, u'-', tvDropped, "12", 2},
        {"numeric: the sign over the whole value", {etNumeric, 0, true}, "12", 0, 2, u'-', tvChanged, "-", 1},
        {"numeric: the sign anywhere", {etNumeric, 0, true}, "12", 2, 0, u'-', tvChanged, "-12", 3},
        {"range: a separator after a separator", {etRange}, "1-", 2, 0, u',', tvDropped, "1-", 2},
        {"range: a separator first", {etRange}, "", 0, 0, u',', tvDropped, "", 0},
        {"range: a separator before a separator", {etRange}, "1;2", 1, 0, u'-', tvDropped, "1;2", 1},
        {"range: a separator between numbers", {etRange}, "1", 1, 0, u';', tvPassed, "1;", 2},
        {"range: letters are refused", {etRange}, "1", 1, 0, u'x', tvDropped, "1", 1},
        {"length limit: a fourth integer digit", {etFloat, 2, false, 3}, "123", 3, 0, u'4', tvDropped, "123", 3},
        {"length limit: a decimal after the separator", {etFloat, 2, false, 3}, "123.", 4, 0, u'4', tvPassed, "123.4", 5},
        {"length limit: the separator itself", {etFloat, 2, false, 3}, "123", 3, 0, u'.', tvPassed, "123.", 4},
        {"prefix: Backspace into the prefix", {etString, 0, false, 0, "$"}, "$12", 1, 0, 8, tvDropped, "$12", 1},
        {"prefix: Backspace after it", {etString, 0, false, 0, "$"}, "$12", 2, 0, 8, tvPassed, "$2", 1},
        {"upper case", {etUppercase}, "A", 1, 0, u'b', tvPassed, "AB", 2},
        {"lower case", {etLowerCase}, "a", 1, 0, u'B', tvPassed, "ab", 2},
        {"mixed case", {etMixedCase}, "hello w", 7, 0, u'o', tvPassed, "Hello Wo", 8},
        {"hex: a letter beyond F", {etHex}, "1", 1, 0, u'g', tvDropped, "1", 1},
        {"hex: a hex letter", {etHex}, "1", 1, 0, u'f', tvPassed, "1f", 2},
        {"alphanumeric: a sign", {etAlphaNumeric}, "a1", 2, 0, u'-', tvDropped, "a1", 2},
        {"valid characters: in the set", {etValidChars, 0, false, 0, "", "", "xyz"}, "", 0, 0, u'y', tvPassed, "y", 1},
        {"valid characters: out of it", {etValidChars, 0, false, 0, "", "", "xyz"}, "", 0, 0, u'a', tvDropped, "", 0},
        {"the length limit of the edit", {etString, 0, false, 0, "", "", "", 2}, "ab", 2, 0, u'c', tvPassed, "ab", 2},
    };
    // Every row is run under each separator pair, with that pair's format settings in force for
    // the iteration.
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        RunCharRows(rows, std::size(rows), pair);
    }
}

TEST(DropDownTyping, ShortcutsPassAndCtrlEnterIsDropped)
{
    TDropDownEditRules rules;
    rules.EditType = etNumeric;
    TDropDownEditState state{QStringLiteral("12"), 2, 0};
    // Character 22 is Ctrl+V and 10 is the line feed of Ctrl+Enter; with the key context {true},
    // the first passes to the edit and the second is refused.
    EXPECT_EQ(TypeCharacter(rules, state, QChar(22), {true}).Verdict, tvPassed) << "Ctrl+V goes to the edit";
    EXPECT_EQ(TypeCharacter(rules, state, QChar(10), {true}).Verdict, tvDropped);
}

TEST(DropDownTyping, TheKeypadSeparatorTypesTheRegionalOne)
{
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        TDropDownEditRules rules;
        rules.EditType = etFloat;
        rules.Precision = 2;
        rules.ExcelStyleDecimalSeparator = true;
        const TDropDownEditState state{QStringLiteral("1"), 1, 0};
        // The pad's key types "." whatever the region says.
        const TTypingAnswer pad = TypeCharacter(rules, state, u'.', {false, true});
        EXPECT_EQ(pad.State.Text, pair("1.")) << pair.Name();
        rules.ExcelStyleDecimalSeparator = false;
        const TTypingAnswer off = TypeCharacter(rules, state, u'.', {false, true});
        // Without the option the '.' is kept as typed, so the expected text does not go through
        // the pair.
        EXPECT_EQ(off.State.Text, QStringLiteral("1.")) << pair.Name() << ": the main key's character";
    }
}

TEST(DropDownTyping, ChangeEventsOfAStep)
{
    TDropDownEditRules rules;
    // Backspace over the whole value empties it with one change event.
    TTypingAnswer a = TypeCharacter(rules, {QStringLiteral("12"), 0, 2}, QChar(8));
    EXPECT_EQ(a.State.Text, QString());
    EXPECT_EQ(a.ChangeEvents, 1);
    EXPECT_FALSE(a.State.BlockChange);
    // A character replacing the whole value: the replacement is swallowed.
    a = TypeCharacter(rules, {QStringLiteral("12"), 0, 2}, u'x');
    EXPECT_EQ(a.State.Text, QStringLiteral("x"));
    EXPECT_EQ(a.ChangeEvents, 0);
    // A refused character over the whole value leaves no flag behind, so a
    // later change is reported.
    rules.EditType = etNumeric;
    a = TypeCharacter(rules, {QStringLiteral("12"), 0, 2}, u'x');
    EXPECT_EQ(a.Verdict, tvDropped);
    EXPECT_FALSE(a.State.BlockChange);
    // Money: one event for the digit, none for the regrouping.
    rules.EditType = etMoney;
    // 1234 plus 5 gives 12,345; the regrouping inserts a separator without a second event.
    a = TypeCharacter(rules, {QStringLiteral("1234"), 4, 0}, u'5');
    EXPECT_EQ(a.State.Text, QStringLiteral("12,345"));
    EXPECT_EQ(a.ChangeEvents, 1);
    // Mixed case: the typing and the recasing each report.
    rules.EditType = etMixedCase;
    a = TypeCharacter(rules, {QStringLiteral("a"), 1, 0}, u'b');
    EXPECT_EQ(a.State.Text, QStringLiteral("Ab"));
    // Two events: one for typing b into ab, one for recasing the result to Ab.
    EXPECT_EQ(a.ChangeEvents, 2);
    // Typing marks the value modified.
    rules.EditType = etString;
    a = TypeCharacter(rules, {QString(), 0, 0}, u'q');
    EXPECT_TRUE(a.State.Modified);
    // A single typed character sets both Modified and IsModified.
    EXPECT_TRUE(a.State.IsModified);
}

TEST(DropDownTyping, EditingKeysAroundPrefixAndSuffix)
{
    // Each row gives the state before a key and the caret and selection length after it. With
    // prefix $ and suffix ' kg' on $12 kg, the value spans positions 1 to 3: End lands on 6 - 3 =
    // 3, and Shift+Home from 3 selects from 1 with length 2. Deleting the separator of 123.45
    // under a length limit of 3 would give 12345, five integer digits, so it is refused. Delete on
    // the group separator of 1,234 leaves the text regrouped as before and moves the caret past it
    // to 2.
    const struct {
        const char *name;
        EditSetup setup;
        const char *text;
        int selStart;
        int selLength;
        quint16 key;
        bool shift;
        TTypingVerdict verdict;
        const char *after;
        int caret;
        int length;
    } rows[] = {
        {"Home stops behind the prefix", {etString, 0, false, 0, "$"}, "$12", 3, 0, kKeyHome, false, tvChanged, "$12", 1, 0},
        {"Shift+Home selects the value", {etString, 0, false, 0, "$"}, "$12", 3, 0, kKeyHome, true, tvChanged, "$12", 1, 2},
        {"Left stops at the prefix", {etString, 0, false, 0, "$"}, "$12", 1, 0, kKeyLeft, false, tvDropped, "$12", 1, 0},
        {"Left moves within the value", {etString, 0, false, 0, "$"}, "$12", 3, 0, kKeyLeft, false, tvChanged, "$12", 2, 0},
        {"End with prefix and suffix", {etString, 0, false, 0, "$", " kg"}, "$12 kg", 1, 0, kKeyEnd, false, tvChanged, "$12 kg", 3, 0},
        {"End stops before the suffix", {etString, 0, false, 0, "", " kg"}, "12 kg", 0, 0, kKeyEnd, false, tvChanged, "12 kg", 2, 0},
        {"Shift+End selects to the suffix", {etString, 0, false, 0, "", " kg"}, "12 kg", 0, 0, kKeyEnd, true, tvChanged, "12 kg", 0, 2},
        {"Right stops at the suffix", {etString, 0, false, 0, "", " kg"}, "12 kg", 2, 0, kKeyRight, false, tvDropped, "12 kg", 2, 0},
        {"Delete stops at the suffix", {etString, 0, false, 0, "", " kg"}, "12 kg", 2, 0, kKeyDelete, false, tvDropped, "12 kg", 2, 0},
        {"Delete within the value", {etString, 0, false, 0, "", " kg"}, "12 kg", 0, 0, kKeyDelete, false, tvChanged, "2 kg", 0, 0},
        {"Delete of the separator past the length limit", {etFloat, 2, false, 3}, "123.45", 3, 0, kKeyDelete, false, tvDropped, "123.45", 3, 0},
        {"Delete of a decimal within it", {etFloat, 2, false, 3}, "123.45", 4, 0, kKeyDelete, false, tvChanged, "123.5", 4, 0},
        {"Delete regroups money", {etMoney, 2}, "1,234", 1, 0, kKeyDelete, false, tvChanged, "1,234", 2, 0},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            const TTypingAnswer a =
                PressEditingKey(Rules(row.setup), {pair(row.text), row.selStart, row.selLength}, row.key, row.shift);
            const std::string where = pair.Name() + ": " + row.name;
            EXPECT_STREQ(VerdictName(a.Verdict), VerdictName(row.verdict)) << where;
            EXPECT_EQ(a.State.Text, pair(row.after)) << where;
            EXPECT_EQ(a.State.SelStart, row.caret) << where;
            EXPECT_EQ(a.State.SelLength, row.length) << where;
        }
    }
}

TEST(DropDownTyping, Paste)
{
    // Pasting over a selection replaces it, and the expected caret and length show what stays
    // selected. The Z pasted into abcd is left selected at (1, 1). Money is formatted to 1,234.00
    // and selected whole at (0, 8). A signed float's -5 becomes -5.00 with the caret after the
    // pasted -5, at 2. A paste that would pass MaxLength 3 (ab plus cd) leaves the text as it was
    // instead of pasting part of it.
    const struct {
        const char *name;
        EditSetup setup;
        const char *text;
        int selStart;
        int selLength;
        const char *clip;
        const char *after;
        int caret;
        int length;
    } rows[] = {
        {"numeric refuses letters", {etNumeric}, "1", 1, 0, "12a", "1", 1, 0},
        {"numeric takes digits", {etNumeric}, "1", 1, 0, "23", "123", 3, 0},
        {"unsigned float refuses a sign", {etFloat, 2}, "", 0, 0, "-5", "", 0, 0},
        {"signed float takes it, formatted", {etFloat, 2, true}, "", 0, 0, "-5", "-5.00", 2, 0},
        {"float without decimals refuses a separator", {etFloat, 0}, "", 0, 0, "1.5", "", 0, 0},
        {"money is formatted and selected", {etMoney, 2}, "", 0, 0, "1234", "1,234.00", 0, 8},
        {"a string takes anything", {etString}, "ab", 1, 0, "XY", "aXYb", 3, 0},
        {"over a selection", {etString}, "abcd", 1, 2, "Z", "aZd", 1, 1},
        {"upper case", {etUppercase}, "", 0, 0, "xy", "XY", 2, 0},
        {"mixed case", {etMixedCase}, "", 0, 0, "big cat", "Big Cat", 7, 0},
        {"hex takes no paste", {etHex}, "1", 1, 0, "F", "1", 1, 0},
        {"range takes no paste", {etRange}, "1", 1, 0, ",2", "1", 1, 0},
        {"alphanumeric refuses a blank", {etAlphaNumeric}, "", 0, 0, "a b", "", 0, 0},
        {"valid characters", {etValidChars, 0, false, 0, "", "", "ab"}, "", 0, 0, "abba", "abba", 4, 0},
        {"the edit's length limit", {etString, 0, false, 0, "", "", "", 3}, "ab", 2, 0, "cd", "ab", 2, 0},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            // Both the value and the clipboard text go through the pair, so separators in either
            // follow the region.
            const TTypingAnswer a = PasteText(Rules(row.setup), {pair(row.text), row.selStart, row.selLength}, pair(row.clip));
            const std::string where = pair.Name() + ": " + row.name;
            EXPECT_EQ(a.State.Text, pair(row.after)) << where;
            EXPECT_EQ(a.State.SelStart, row.caret) << where;
            EXPECT_EQ(a.State.SelLength, row.length) << where;
        }
    }
}

TEST(DropDownTyping, ARefusedPasteEventKeepsTheValue)
{
    TDropDownEditRules rules;
    TDropDownEditModel model(rules, {QStringLiteral("ab"), 1, 0});
    QString seen;
    // The callback receives the value the paste would give and returns false to refuse it.
    PasteInto(rules, model, QStringLiteral("X"), [&](const QString &value) {
        seen = value;
        return false;
    });
    EXPECT_EQ(seen, QStringLiteral("aXb"));
    // Refused, so the model keeps ab even though aXb was offered.
    EXPECT_EQ(model.State().Text, QStringLiteral("ab"));
}

TEST(DropDownTyping, AReleaseKeepsOffPrefixAndSuffix)
{
    TDropDownEditRules rules;
    rules.Prefix = QStringLiteral("$");
    rules.Suffix = QStringLiteral(" kg");
    // Positions 1 to 3 hold the value of $12 kg. A caret at 0, inside the prefix, selects the
    // whole value (1, 2). A caret at 5, inside the suffix, goes back to 3. A selection from 1 of
    // length 4 that reaches into the suffix is cut to (1, 2).
    EXPECT_EQ(ReleaseSelection(rules, {QStringLiteral("$12 kg"), 0, 0}), (TEditSelection{1, 2}));
    EXPECT_EQ(ReleaseSelection(rules, {QStringLiteral("$12 kg"), 5, 0}), (TEditSelection{3, 0}));
    EXPECT_EQ(ReleaseSelection(rules, {QStringLiteral("$12 kg"), 1, 4}), (TEditSelection{1, 2}));
}

TEST(DropDownTyping, TheEditsLengthLimitHoldsForTheRulesRewritesToo)
{
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        TDropDownEditRules money;
        money.EditType = etMoney;
        money.MaxLength = 5;
        // The digit fits, its grouping would not: refused whole.
        TTypingAnswer a = TypeCharacter(money, {QStringLiteral("1234"), 4, 0}, u'5');
        // 12,345 needs six characters against a MaxLength of 5, so the digit is refused even
        // though 12345 alone would fit.
        EXPECT_EQ(a.Verdict, tvDropped) << pair.Name();
        EXPECT_EQ(a.State.Text, QStringLiteral("1234"));
        money.MaxLength = 6;
        // With room for six characters, the grouped result is accepted.
        a = TypeCharacter(money, {QStringLiteral("1234"), 4, 0}, u'5');
        EXPECT_EQ(a.State.Text, pair("12,345")) << pair.Name();
        TDropDownEditRules signedFloat;
        signedFloat.EditType = etFloat;
        signedFloat.Signed = true;
        signedFloat.MaxLength = 2;
        // -12 needs three characters, one more than MaxLength 2 allows.
        a = TypeCharacter(signedFloat, {QStringLiteral("12"), 1, 0}, u'-');
        EXPECT_EQ(a.State.Text, QStringLiteral("12")) << "no room for the sign";
        a = TypeCharacter(signedFloat, {QStringLiteral("-1"), 1, 0}, u'-');
        EXPECT_EQ(a.State.Text, QStringLiteral("1")) << "taking it off always fits";
        // A paste whose formatting would pass the limit.
        TDropDownEditRules fixed;
        fixed.EditType = etFloat;
        fixed.Precision = 2;
        fixed.MaxLength = 3;
        // 5 with Precision 2 formats to 5.00, four characters against a MaxLength of 3, so nothing
        // is pasted.
        a = PasteText(fixed, {QString(), 0, 0}, QStringLiteral("5"));
        EXPECT_EQ(a.State.Text, QString()) << pair.Name() << ": 5.00 would not fit";
        // Delete regroups money only when the regrouping fits (found by the
        // fuzz target: "$." grew to "$0.").
        money.Prefix = QStringLiteral("$");
        money.MaxLength = 2;
        // $0. would be three characters against MaxLength 2, so the text stays $.
        a = PressEditingKey(money, {pair("$."), 2, 0}, kKeyDelete);
        EXPECT_EQ(a.State.Text, pair("$.")) << pair.Name();
    }
}
