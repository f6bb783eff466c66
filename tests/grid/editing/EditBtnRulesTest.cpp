// The edit-with-button editors' character filter per kind and locale, and
// the split of a text into number and unit.

#include "grid/editing/EditBtnRules.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using grid::TCharVerdict;

// cvAccept types the key, cvBeep refuses it with a beep, and cvDrop refuses it silently. Numeric
// kinds take digits and a minus only at position 0, and only when none is there yet. Float takes
// the locale's decimal once, unless the selection covers the one already there. The other
// separator counts as thousands and is dropped. Ctrl lets a letter through. Enter and Tab type
// nothing in the kinds shown.
TEST(EditBtnRules, TheFiltersUnderBothLocales)
{
    struct TCase {
        const char *name;
        grid::TEditorType kind;
        QChar decimal;
        const char *text;
        int selStart, selLength;
        char16_t key;
        bool ctrl;
        TCharVerdict verdict;
    };
    using enum grid::TCharVerdict;
    const TCase cases[] = {
        {"numeric digit", grid::edNumericEditBtn, u'.', "12", 2, 0, u'5', false, cvAccept},
        {"numeric letter beeps", grid::edNumericEditBtn, u'.', "12", 2, 0, u'a', false, cvBeep},
        {"numeric minus in the middle beeps", grid::edNumericEditBtn, u'.', "12", 1, 0, u'-', false, cvBeep},
        {"numeric minus at 0", grid::edNumericEditBtn, u'.', "12", 0, 0, u'-', false, cvAccept},
        {"numeric second minus beeps", grid::edNumericEditBtn, u'.', "-12", 0, 0, u'-', false, cvBeep},
        {"numeric point beeps", grid::edNumericEditBtn, u'.', "12", 2, 0, u'.', false, cvBeep},
        {"numeric unit kind alike", grid::edNumericUnitEditBtn, u'.', "12", 2, 0, u'a', false, cvBeep},
        {"float point, point locale", grid::edFloatEditBtn, u'.', "12", 2, 0, u'.', false, cvAccept},
        {"float comma, point locale: thousands, dropped", grid::edFloatEditBtn, u'.', "12", 2, 0, u',', false,
         cvDrop},
        {"float second point dropped", grid::edFloatEditBtn, u'.', "1.2", 3, 0, u'.', false, cvDrop},
        {"float comma, comma locale", grid::edFloatEditBtn, u',', "12", 2, 0, u',', false, cvAccept},
        {"float point, comma locale: thousands, dropped", grid::edFloatEditBtn, u',', "12", 2, 0, u'.', false,
         cvDrop},
        {"float second comma dropped", grid::edFloatEditBtn, u',', "1,2", 3, 0, u',', false, cvDrop},
        {"float comma over the selected one", grid::edFloatEditBtn, u',', "1,2", 1, 1, u',', false, cvAccept},
        {"float minus first", grid::edFloatEditBtn, u'.', "12", 0, 0, u'-', false, cvAccept},
        {"float minus in the middle beeps", grid::edFloatEditBtn, u'.', "12", 1, 0, u'-', false, cvBeep},
        {"float minus over the selected one", grid::edFloatEditBtn, u'.', "-12", 0, 1, u'-', false, cvAccept},
        {"float letter beeps", grid::edFloatEditBtn, u'.', "12", 2, 0, u'x', false, cvBeep},
        {"float letter with Ctrl", grid::edFloatEditBtn, u'.', "12", 2, 0, u'x', true, cvAccept},
        {"plain kind takes letters", grid::edEditBtn, u'.', "12", 2, 0, u'x', false, cvAccept},
        {"unit kind takes letters", grid::edUnitEditBtn, u'.', "12", 2, 0, u'k', false, cvAccept},
        {"Enter types nothing", grid::edEditBtn, u'.', "", 0, 0, u'\r', false, cvDrop},
        {"Tab types nothing", grid::edFloatEditBtn, u'.', "", 0, 0, u'\t', false, cvDrop},
    };
    // Each case runs under its own decimal separator, so the same key can be accepted in one
    // locale and dropped in the other.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Installs settings with this case's decimal separator, restored when the iteration ends.
        platform::ScopedFormatSettings locale(platform::FormatSettingsWithDecimal(c.decimal));
        EXPECT_EQ(grid::EditBtnCharVerdict(c.kind, QChar(c.key), QString::fromLatin1(c.text), c.selStart,
                                           c.selLength, c.ctrl),
                  c.verdict);
    }
}

// Units are tried in list order, and the first that ends the text wins, so {"g","kg"} splits
// "12kg" into "12k" and "g". For "g5g" the unit's first occurrence is at index 0, not at the end,
// so there is no split.
TEST(EditBtnRules, AUnitIsTheFirstInTheListThatEndsTheText)
{
    struct TCase {
        QStringList units;
        const char *text;
        bool split;
        const char *number, *unit;
    };
    const TCase cases[] = {
        {{"kg", "g"}, "12kg", true, "12", "kg"},
        {{"g", "kg"}, "12kg", true, "12k", "g"},
        {{"kg", "g"}, "12g", true, "12", "g"},
        {{"kg", "g"}, "12", false, "", ""},
        {{"g"}, "g5g", false, "", ""}, // its first occurrence does not end the text
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        QString number, unit;
        // On no split, both outputs stay empty, as the expected "" values check.
        EXPECT_EQ(grid::SplitUnit(QString::fromLatin1(c.text), c.units, number, unit), c.split);
        EXPECT_EQ(number, QString::fromLatin1(c.number));
        EXPECT_EQ(unit, QString::fromLatin1(c.unit));
    }
}

} // namespace
