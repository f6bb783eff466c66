// The text editor's character rules per kind, with the locale's
// separators as a column.

#include "grid/editing/EditCharRules.h"

#include <gtest/gtest.h>

namespace {

using namespace grid;

// One table row: the editor kind, the text and selection the key meets, the locale's decimal
// separator, the key, the expected verdict, and what the key becomes. The last is compared only
// when the verdict is cvAccept, so rows that beep or ignore leave it 0.
struct TCharCase {
    TEditorType kind;
    const char *text;
    int selStart;
    int selLength;
    char16_t decimal; // the thousand separator is the other of ',' and '.'
    char16_t ch;
    TCharVerdict verdict;
    char16_t typed; // what goes in when accepted
};

class EditCharRules : public ::testing::TestWithParam<TCharCase> {};

// The key is passed by reference so that TypedChar can change it. That is how the case kinds turn
// 'q' into 'Q' and 'Q' into 'q'.
TEST_P(EditCharRules, Decide)
{
    const TCharCase &c = GetParam();
    TEditCharState s;
    s.Text = QString::fromUtf8(c.text);
    s.SelStart = c.selStart;
    s.SelLength = c.selLength;
    s.DecimalSeparator = QChar(c.decimal);
    // With decimal ',' the thousand separator is '.', and the reverse. So in the "1" rows, the
    // other separator is the one ignored for both locales.
    s.ThousandSeparator = QChar(c.decimal == u',' ? u'.' : u',');
    // Fixed for every row. It matters only to the edValidChars rows, where 'b' is accepted and 'z'
    // beeps.
    s.ValidChars = QStringLiteral("abc");
    QChar ch(c.ch);
    EXPECT_EQ(TypedChar(c.kind, s, ch), c.verdict);
    if (c.verdict == cvAccept) {
        EXPECT_EQ(ch, QChar(c.typed));
    }
}

// The selection decides repeats. "1,5" with the caret at 3 already holds a decimal, so another ','
// is ignored. With start 1 and length 1 the ',' itself is selected and gets replaced, so it is
// accepted. In the same way, "-1" selected from 0 over 2 lets a new minus in. 8 and 13 are the
// backspace and carriage return codes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditCharRules,
    ::testing::Values(
        // edNumeric: a minus in front only, and once.
        TCharCase{edNumeric, "12", 0, 0, u'.', u'-', cvAccept, u'-'},
        TCharCase{edNumeric, "-12", 0, 0, u'.', u'-', cvBeep, 0},
        TCharCase{edNumeric, "12", 1, 0, u'.', u'-', cvBeep, 0},
        TCharCase{edNumeric, "12", 2, 0, u'.', u'a', cvBeep, 0},
        TCharCase{edNumeric, "12", 2, 0, u'.', u'7', cvAccept, u'7'},
        TCharCase{edPositiveNumeric, "", 0, 0, u'.', u'-', cvBeep, 0},
        // Float kinds, both locales.
        TCharCase{edFloat, "1", 1, 0, u',', u',', cvAccept, u','},
        TCharCase{edFloat, "1,5", 3, 0, u',', u',', cvIgnore, 0},
        TCharCase{edFloat, "1,5", 1, 1, u',', u',', cvAccept, u','},
        TCharCase{edFloat, "1", 1, 0, u',', u'.', cvIgnore, 0},
        TCharCase{edFloat, "1", 1, 0, u'.', u'.', cvAccept, u'.'},
        TCharCase{edFloat, "1.5", 3, 0, u'.', u'.', cvIgnore, 0},
        TCharCase{edFloat, "1", 1, 0, u'.', u',', cvIgnore, 0},
        TCharCase{edFloat, "1", 0, 0, u'.', u'-', cvAccept, u'-'},
        TCharCase{edFloat, "1", 1, 0, u'.', u'-', cvBeep, 0},
        TCharCase{edFloat, "-1", 0, 2, u'.', u'-', cvAccept, u'-'},
        TCharCase{edFloat, "1", 1, 0, u'.', u'x', cvIgnore, 0},
        TCharCase{edPositiveFloat, "", 0, 0, u'.', u'-', cvIgnore, 0},
        TCharCase{edPositiveFloat, "", 0, 0, u',', u'-', cvIgnore, 0},
        // Case kinds.
        TCharCase{edCapital, "", 0, 0, u'.', u'q', cvAccept, u'Q'},
        TCharCase{edUpperCase, "", 0, 0, u'.', u'q', cvAccept, u'Q'},
        TCharCase{edLowerCase, "", 0, 0, u'.', u'Q', cvAccept, u'q'},
        TCharCase{edNormal, "", 0, 0, u'.', u'Q', cvAccept, u'Q'},
        TCharCase{edPassword, "", 0, 0, u'.', u'!', cvAccept, u'!'},
        // Valid characters.
        TCharCase{edValidChars, "", 0, 0, u'.', u'b', cvAccept, u'b'},
        TCharCase{edValidChars, "", 0, 0, u'.', u'z', cvBeep, 0},
        TCharCase{edValidChars, "a", 1, 0, u'.', 8, cvAccept, 8},
        // Control keys pass the number kinds.
        TCharCase{edNumeric, "1", 1, 0, u'.', 8, cvAccept, 8},
        TCharCase{edFloat, "1", 1, 0, u',', 13, cvAccept, 13}));

// Every other field keeps its default. Even edPositiveFloat, whose rows ignore letters, accepts
// 'c' once Ctrl is down.
TEST(EditCharRules, CtrlShortcutsPassTheFloatKinds)
{
    TEditCharState s;
    s.Ctrl = true;
    QChar ch(u'c');
    EXPECT_EQ(TypedChar(edPositiveFloat, s, ch), cvAccept);
}

// Each call returns whether the whole string is taken, and out receives the converted text.
// edMixedCase capitals each word's first letter. edCapital keeps "aBc" as pasted, unlike a typed
// key. 'z' is refused because it is outside "abc". out is reused and is checked only after
// accepted calls.
TEST(EditCharRules, PastedTextIsTakenWholeOrRefused)
{
    QString out;
    EXPECT_TRUE(PastedText(edNumeric, QStringLiteral("-12"), {}, out));
    EXPECT_FALSE(PastedText(edPositiveNumeric, QStringLiteral("-12"), {}, out));
    EXPECT_FALSE(PastedText(edNumeric, QStringLiteral("1.5"), {}, out));
    EXPECT_TRUE(PastedText(edFloat, QStringLiteral("1.5"), {}, out));
    EXPECT_TRUE(PastedText(edMixedCase, QStringLiteral("hello world"), {}, out));
    EXPECT_EQ(out, QStringLiteral("Hello World"));
    EXPECT_FALSE(PastedText(edValidChars, QStringLiteral("abz"), QStringLiteral("abc"), out));
    EXPECT_TRUE(PastedText(edCapital, QStringLiteral("aBc"), {}, out));
    EXPECT_EQ(out, QStringLiteral("aBc"));
}

} // namespace
