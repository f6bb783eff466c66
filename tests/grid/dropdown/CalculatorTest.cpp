// The calculator without a widget: its keys and their layout, and the
// engine run on an in-memory edit of the float type with two decimals,
// key by key, under both separator pairs.

#include "grid/dropdown/Calculator.h"

#include "tests/grid/dropdown/SeparatorPairs.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace grid;
using platform::TRect;
using testsupport::kSeparatorPairs;
using testsupport::SeparatorPair;

namespace {

// An edit of the calculator's kind, its engine and a display over both.
TDropDownEditRules FloatRules(int maxLength = 0)
{
    // Float edit with two decimals, which is why every expected display reads "x.00". The
    // maxLength argument passes straight through: the rows use 0, except the MaxLength row, which
    // uses 4.
    TDropDownEditRules rules;
    rules.EditType = etFloat;
    rules.Precision = 2;
    rules.MaxLength = maxLength;
    return rules;
}

// The constructor delegates to the rules form and writes "0" into the edit, so the engine starts
// from a number. A row can replace that text afterwards through its start field.
struct Calculator {
    explicit Calculator(int maxLength = 0) : Calculator(FloatRules(maxLength)) {}
    explicit Calculator(const TDropDownEditRules &r) : rules(r) { edit.WriteText(QStringLiteral("0")); }
    QString Text() const { return display.Text(); }
    // A keypad key by its caption.
    void Click(const QString &caption)
    {
        // Finds the key by a linear search over CalculatorKeys() comparing captions, then hands
        // its Tag and the display to the engine.
        for (const TCalculatorKey &k : CalculatorKeys())
            if (caption == QLatin1String(k.Caption)) {
                engine.Click(display, k.Tag);
                return;
            }
        // An unknown caption records a non-fatal failure and clicks nothing, so a typo in a row
        // shows up as a failure rather than a silently skipped key.
        ADD_FAILURE() << "no key " << caption.toStdString();
    }
    // A character typed into the edit with the popup closed: the
    // calculator first, then the edit's own typing rules.
    void Type(QChar ch)
    {
        // KeyPress returns the character it leaves for the edit, or a null QChar when it takes the
        // key itself. Only a non-null result reaches the edit's own typing rules.
        const QChar left = engine.KeyPress(display, ch, true);
        if (!left.isNull())
            TypeCharacter(rules, edit, left, {});
    }

    // Members are initialised in declaration order, and edit and display are built from rules, so
    // rules must stay declared first. Moving it below them would hand them an unconstructed
    // object.
    TDropDownEditRules rules;
    TDropDownEditModel edit{rules};
    TCalculatorEditDisplay display{rules, edit};
    TCalculatorEngine engine;
};

// keys and displays are parallel blank-separated lists, one display per key; the test asserts that
// their counts match.
struct KeyRow {
    const char *name;
    const char *keys;     // captions separated by blanks
    const char *displays; // the display after each key
    int maxLength = 0;
    const char *start = "0"; // the text written first
};

// Displays are written with '.' as the decimal separator and ',' as the thousand separator, then
// mapped to the active pair. Trace of the first row: 1, / and 3 show 3.00; * shows 1/3 rounded to
// 0.33; the next 3 shows 3.00; = shows 1.00, because the running value kept its unrounded third.
// In the second row, 2 + 3 * 4 gives 20, not 14.
const KeyRow kKeyRows[] = {
    {"no precedence, the running result unrounded", "1 / 3 * 3 =", "1.00 1.00 3.00 0.33 3.00 1.00"},
    {"left to right", "2 + 3 * 4 =", "2.00 2.00 3.00 5.00 4.00 20.00"},
    {"percent of the accumulator", "2 0 0 + 1 0 % =", "2.00 20.00 200.00 200.00 1.00 10.00 20.00 220.00"},
    {"square root", "9 sqrt", "9.00 3.00"},
    {"square root of a negative number", "2 +/- sqrt", "2.00 -2.00 Error"},
    {"division by zero, left by a digit", "7 / 0 = 5", "7.00 7.00 0.00 Error 5.00"},
    {"division by zero, left by an operator", "7 / 0 = + 2 =", "7.00 7.00 0.00 Error 0.00 2.00 2.00"},
    {"division by zero, left by C", "7 / 0 = C", "7.00 7.00 0.00 Error 0.00"},
    {"division by zero, left by CE", "7 / 0 = CE", "7.00 7.00 0.00 Error 0.00"},
    {"division by zero, left by Back", "7 / 0 = Back", "7.00 7.00 0.00 Error 0.00"},
    {"decimals on the keypad, rounded to the precision", "5 . 2 5 7 1", "5.00 5.00 5.20 5.25 5.26 5.26"},
    {"a digit on a negative number moves away from zero", "5 +/- 3", "5.00 -5.00 -53.00"},
    {"a decimal on a negative number moves away from zero", "5 +/- . 2", "5.00 -5.00 -5.00 -5.20"},
    {"memory store and recall", "5 MS C MR", "5.00 5.00 0.00 5.00"},
    {"memory add", "5 MS C 3 M+ MR", "5.00 5.00 0.00 3.00 3.00 8.00"},
    {"memory clear", "5 MS MC C MR", "5.00 5.00 5.00 0.00 0.00"},
    {"Back drops the last digit", "1 2 Back", "1.00 12.00 1.00"},
    {"Back with an operation pending does nothing", "1 2 + Back", "1.00 12.00 12.00 12.00"},
    {"Back on one digit shows 0", "7 Back", "7.00 0.00"},
    {"1/x", "4 1/x", "4.00 0.25"},
    {"1/x of 0", "0 1/x", "0.00 Error"},
    {"after = the next digit starts a new number", "2 + 3 = 4", "2.00 2.00 3.00 5.00 4.00"},
    {"= again repeats nothing", "2 + 3 = =", "2.00 2.00 3.00 5.00 5.00"},
    {"the blank key clears", "2 + 3 ", "2.00 2.00 3.00"},
    {"MaxLength 4: digits, sign and point ignored, operators work", "1 +/- . + =", "5.00 5.00 5.00 5.00 10.00", 4,
     "5"},
};

// SkipEmptyParts keeps doubled or trailing blanks from turning into empty key captions.
QStringList Words(const char *text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); }

} // namespace

// Checks 28 keys in panel order. Each name is "BTN_" plus the caption, except the blank key
// (BTN_ON) and Back (BTN_BACK). Exactly 13 keys are marked Special.
TEST(CalculatorKeys, TheTwentyEightKeysInPanelOrder)
{
    const auto &keys = CalculatorKeys();
    EXPECT_STREQ(keys[0].Name, "BTN_ON");
    EXPECT_EQ(keys[0].Tag, ctBlank);
    EXPECT_STREQ(keys[1].Caption, "Back");
    EXPECT_STREQ(keys[8].Caption, "0");
    EXPECT_STREQ(keys[16].Caption, ".") << "a full stop whatever the separator";
    EXPECT_EQ(keys[16].Tag, ctPoint);
    EXPECT_STREQ(keys[27].Name, "BTN_sqrt");
    int special = 0;
    for (const TCalculatorKey &k : keys) {
        EXPECT_EQ(QString::fromLatin1(k.Name), QStringLiteral("BTN_") + (k.Tag == ctBlank ? QStringLiteral("ON") : k.Tag == ctBack ? QStringLiteral("BACK") : QString::fromLatin1(k.Caption)));
        special += k.Special ? 1 : 0;
    }
    EXPECT_EQ(special, 13);
}

TEST(CalculatorKeys, TheLayoutOfA230By150Panel)
{
    // The panel's client area less the 8-pixel margins.
    const auto r = CalculatorKeyRects(TRect(8, 8, 230 - 8, 150 - 8));
    const auto &keys = CalculatorKeys();
    const int lefts[] = {0, 8, 46, 79, 112, 150, 183};
    const int tops[] = {8, 38, 63, 88, 113};
    // Every key is 26 high, and its top comes from its Row. Keys 1 to 3 (Back, CE, C) are wider
    // and are checked one by one after the loop.
    for (int i = 0; i < kCalculatorKeyCount; ++i) {
        SCOPED_TRACE(keys[std::size_t(i)].Caption);
        const TRect &k = r[std::size_t(i)];
        EXPECT_EQ(k.Height(), 26);
        EXPECT_EQ(k.Top, tops[keys[std::size_t(i)].Row]);
        if (i >= 1 && i <= 3)
            continue;
        EXPECT_EQ(k.Width(), 34);
        EXPECT_EQ(k.Left, lefts[keys[std::size_t(i)].Column]);
    }
    EXPECT_EQ(r[11], platform::Bounds(46, 38, 34, 26)) << "7";
    EXPECT_EQ(r[24], platform::Bounds(183, 113, 34, 26)) << "=";
    // The top row's three wide keys are 54, 54 and 55 wide, with a 4-pixel gap between them.
    EXPECT_EQ(r[1], platform::Bounds(46, 8, 54, 26)) << "Back";
    EXPECT_EQ(r[2], platform::Bounds(104, 8, 54, 26)) << "CE";
    EXPECT_EQ(r[3], platform::Bounds(162, 8, 55, 26)) << "C";
}

// Runs each parameterised test once per separator pair; the instantiation at the end names the
// runs Plain and Swapped.
class CalculatorKeysTest : public ::testing::TestWithParam<SeparatorPair> {};

TEST_P(CalculatorKeysTest, TheDisplayAfterEachKey)
{
    const SeparatorPair pair = GetParam();
    platform::ScopedFormatSettings settings(pair.Settings());
    for (const KeyRow &row : kKeyRows) {
        SCOPED_TRACE(row.name);
        Calculator c(row.maxLength);
        // Overwrites the constructor's "0" with the row's start text before any key is clicked.
        c.edit.WriteText(QString::fromLatin1(row.start));
        const QStringList keys = Words(row.keys);
        const QStringList expected = Words(row.displays);
        ASSERT_EQ(keys.size(), expected.size());
        QStringList shown;
        for (const QString &key : keys) {
            c.Click(key);
            shown << c.Text();
        }
        QStringList want;
        for (const QString &e : expected)
            want << pair(e);
        EXPECT_EQ(shown.join(u' '), want.join(u' ')) << row.keys;
    }
}

TEST_P(CalculatorKeysTest, TypedWithThePopupClosed)
{
    const SeparatorPair pair = GetParam();
    platform::ScopedFormatSettings settings(pair.Settings());
    Calculator c;
    QStringList shown;
    // Iterates the literal character by character. C clears to 0.00, digits come back from the
    // engine to the edit, and + and = are taken by the engine.
    for (QChar ch : QStringLiteral("C12+3=")) {
        c.Type(ch);
        shown << c.Text();
    }
    EXPECT_EQ(shown.join(u' '), pair("0.00 1.00 12.00 12.00 3.00 15.00"))
        << "the 2 is typed behind the 1";
    // Characters that are no number, separator, minus or Backspace are
    // taken by the calculator; a thousand separator and a second decimal
    // separator too.
    EXPECT_TRUE(c.engine.KeyPress(c.display, u'x', true).isNull());
    // pair(",") yields the active thousand separator and pair(".") the active decimal separator;
    // the calculator swallows both.
    EXPECT_TRUE(c.engine.KeyPress(c.display, pair(",").at(0), true).isNull());
    EXPECT_TRUE(c.engine.KeyPress(c.display, pair(".").at(0), true).isNull()) << "the display has one";
    // With false as the third argument, a minus sign is returned unchanged for the edit to type.
    EXPECT_EQ(c.engine.KeyPress(c.display, u'-', false), QChar(u'-'));
}

TEST_P(CalculatorKeysTest, KeysInTheOpenPopup)
{
    const SeparatorPair pair = GetParam();
    platform::ScopedFormatSettings settings(pair.Settings());
    Calculator c;
    c.Click(QStringLiteral("7"));
    c.Click(QStringLiteral("+"));
    c.Click(QStringLiteral("3"));
    // OpenKeyPress returns a close code. = computes and stays open; Escape (27) closes and
    // cancels; '&' with true closes and cancels, with false stays open; Enter (13) closes and
    // keeps 20.00; c clears.
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, u'=', false), ccStayOpen);
    EXPECT_EQ(c.Text(), pair("10.00"));
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, QChar(27), false), ccCloseCancel);
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, u'&', true), ccCloseCancel);
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, u'&', false), ccStayOpen);
    c.Click(QStringLiteral("*"));
    c.Click(QStringLiteral("2"));
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, QChar(13), false), ccCloseKeep);
    EXPECT_EQ(c.Text(), pair("20.00"));
    EXPECT_EQ(c.engine.OpenKeyPress(c.display, u'c', false), ccStayOpen);
    EXPECT_EQ(c.Text(), pair("0.00"));
    // After c, the accumulator is 0 and Newval is set, so the next digit starts a fresh number.
    EXPECT_EQ(c.engine.Prevval, 0);
    EXPECT_TRUE(c.engine.Newval);

    // Backspace in the popup: the last character goes; "Error" leaves.
    c.Click(QStringLiteral("7"));
    c.Click(QStringLiteral("/"));
    c.Click(QStringLiteral("0"));
    c.Click(QStringLiteral("="));
    // ASSERT rather than EXPECT, because the Backspace step below is only meaningful from the
    // Error state.
    ASSERT_EQ(c.Text(), QStringLiteral("Error"));
    c.engine.PopupBackspace(c.display);
    EXPECT_EQ(c.Text(), pair("0.00"));
    // Each opening starts a new number, keeping what is pending.
    c.Click(QStringLiteral("4"));
    c.Click(QStringLiteral("+"));
    c.engine.DroppedDown();
    EXPECT_TRUE(c.engine.Newval);
    EXPECT_EQ(c.engine.Prevop, 0);
}

TEST(Calculator, AnUnconvertibleDisplayCountsAsZero)
{
    // Default rules, not the float edit. The text "abc" cannot be converted, yet with Prevop 0 and
    // Prevval 5 the equals step keeps 5 and writes it back into the display.
    TDropDownEditRules rules;
    Calculator c(rules);
    c.edit.WriteText(QStringLiteral("abc"));
    c.engine.Prevop = 0;
    c.engine.Prevval = 5;
    c.engine.DoEquals(c.display);
    EXPECT_EQ(double(c.engine.Prevval), 5.0);
    EXPECT_EQ(TCalculatorEngine::DisplayValue(c.display), 5.0);
}

TEST(Calculator, ModifiedAfterEachKeyButTheIgnoredOnes)
{
    // MaxLength 4, starting from "1". The digit 5 is ignored and leaves Modified false; sqrt of 1
    // changes the edit, sets Modified and shows 1.00.
    Calculator c(4);
    c.edit.WriteText(QStringLiteral("1"));
    c.Click(QStringLiteral("5"));
    EXPECT_FALSE(c.edit.State().Modified) << "a key the length limit ignores does nothing at all";
    c.Click(QStringLiteral("sqrt"));
    EXPECT_TRUE(c.edit.State().Modified);
    EXPECT_EQ(c.Text(), QStringLiteral("1.00"));
}

// Names each instantiation from its Swapped flag so that failures say which separator pair ran.
INSTANTIATE_TEST_SUITE_P(BothSeparatorPairs, CalculatorKeysTest, ::testing::ValuesIn(kSeparatorPairs),
                         [](const auto &info) { return info.param.Swapped ? "Swapped" : "Plain"; });
