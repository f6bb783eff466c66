// The spin editor's value rules as tables: stepping each type, reading
// texts that are no value, and the filter of typed characters.

#include "grid/editing/SpinRules.h"

#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

namespace {

using grid::TSpinSettings;
using platform::TFormatSettings;

// The default settings, which the date cases read as day/month/year (e.g. "31/01/2024").
TFormatSettings DayFirst() { return TFormatSettings{}; }

// Same as the default except for a month-first short date format, used to check that the field
// order follows the format.
TFormatSettings MonthFirst()
{
    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    return fs;
}

// Default settings with only the spin type changed, so each case states just what it tests.
TSpinSettings Typed(grid::TEsgSpinType type)
{
    TSpinSettings s;
    s.SpinType = type;
    return s;
}

// Each row calls SpinStep with the settings, text, caret, direction and page flag, and compares
// the text returned. For dates and times the caret picks the field: in "31/01/2024" caret 1 or 2
// is the day, 4 the month and 8 the year. In "23:30:00", 0 or 1 is the hours, 4 the minutes and 7
// the seconds.
TEST(SpinRules, SteppingTable)
{
    struct TCase {
        const char *name;
        TSpinSettings settings;
        TFormatSettings locale;
        const char *text;
        int caret;
        bool up;
        bool page;
        const char *expected;
    };
    // An increment of a whole day, which must bring a time back to itself in either direction.
    TSpinSettings hours24 = Typed(grid::sptTime);
    hours24.IncrementHours = 24;
    TSpinSettings minutes60 = Typed(grid::sptTime);
    minutes60.IncrementMinutes = 60;
    // 90 seconds: from 23:59:00 it passes midnight and lands on 00:00:30.
    TSpinSettings seconds90 = Typed(grid::sptTime);
    seconds90.IncrementSeconds = 90;
    // Without seconds the text has two fields, so caret 3 in "9:05" is the minutes.
    TSpinSettings noSeconds = Typed(grid::sptTime);
    noSeconds.ShowSeconds = false;
    TSpinSettings precise = Typed(grid::sptFloat);
    precise.Precision = 2;
    // The rows pin the defaults: integers stay within 0..100, a float steps by 0.1, and a page
    // step from 99.5 stops at 100. A month or year step onto a shorter month cuts the day: 31
    // January goes to 29 February 2024, and 29 February 2024 goes to 28 February 2025.
    const TCase cases[] = {
        {"integer up", Typed(grid::sptNormal), DayFirst(), "41", 0, true, false, "42"},
        {"integer capped at 100", Typed(grid::sptNormal), DayFirst(), "100", 0, true, false, "100"},
        {"integer floor at 0", Typed(grid::sptNormal), DayFirst(), "0", 0, false, false, "0"},
        {"float up by 0.1", Typed(grid::sptFloat), DayFirst(), "1.5", 0, true, false, "1.6"},
        {"float page up from 99.5 capped", Typed(grid::sptFloat), DayFirst(), "99.5", 0, true, true, "100"},
        {"float with two decimals", precise, DayFirst(), "1.5", 0, true, false, "1.60"},
        {"day up rolls into the next month", Typed(grid::sptDate), DayFirst(), "31/01/2024", 1, true, false,
         "01/02/2024"},
        {"month up cuts the day", Typed(grid::sptDate), DayFirst(), "31/01/2024", 4, true, false, "29/02/2024"},
        {"caret just before the separator is the first field", Typed(grid::sptDate), DayFirst(), "31/01/2024", 2,
         false, false, "30/01/2024"},
        {"month first: month up cuts the day", Typed(grid::sptDate), MonthFirst(), "01/31/2024", 0, true, false,
         "02/29/2024"},
        {"month first: second field is the day", Typed(grid::sptDate), MonthFirst(), "01/31/2024", 4, true, false,
         "02/01/2024"},
        {"year up from 29 February", Typed(grid::sptDate), DayFirst(), "29/02/2024", 8, true, false, "28/02/2025"},
        {"year down from 29 February", Typed(grid::sptDate), DayFirst(), "29/02/2024", 8, false, false,
         "28/02/2023"},
        {"23:30 plus an hour", Typed(grid::sptTime), DayFirst(), "23:30:00", 0, true, false, "00:30:00"},
        {"00:10 minus a minute", Typed(grid::sptTime), DayFirst(), "00:10:00", 4, false, false, "00:09:00"},
        {"00:00 minus an hour", Typed(grid::sptTime), DayFirst(), "00:00:00", 1, false, false, "23:00:00"},
        {"00:00:00 minus a second", Typed(grid::sptTime), DayFirst(), "00:00:00", 7, false, false, "23:59:59"},
        {"an increment of 24 hours comes round", hours24, DayFirst(), "10:15:00", 0, true, false, "10:15:00"},
        {"24 hours down comes round", hours24, DayFirst(), "10:15:00", 0, false, false, "10:15:00"},
        {"an increment of 60 minutes is an hour", minutes60, DayFirst(), "10:15:00", 4, true, false, "11:15:00"},
        {"90 seconds past midnight", seconds90, DayFirst(), "23:59:00", 7, true, false, "00:00:30"},
        {"without seconds the last field is the minutes", noSeconds, DayFirst(), "9:05", 3, true, false, "9:06"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Installed per case and undone at the end of each pass, so a month-first row can't leak
        // into the next.
        platform::ScopedFormatSettings locale(c.locale);
        EXPECT_EQ(grid::SpinStep(c.settings, QString::fromLatin1(c.text), c.caret, c.up, c.page),
                  QString::fromLatin1(c.expected));
    }
}

// Texts that don't parse fall back: a bad integer to MinValue (3), a blank one to 0, and a bad
// float to MinValue too, not MinFloatValue (5). A bad date falls to MinDateValue, while "0" or
// empty reads as the clock's now, and a bad time to 0. Equal Min and Max turn the range off.
TEST(SpinRules, TextsThatAreNoValueReadAsTheFallbacks)
{
    platform::ScopedFormatSettings locale(DayFirst());
    // A fixed now so the date fallbacks can be compared exactly.
    const platform::TDateTime now = platform::EncodeDate(2030, 6, 15) + platform::EncodeTime(12, 0, 0, 0);
    // Replaces the wall clock while the test runs.
    platform::ScopedWallClock clock([now] { return now; });
    TSpinSettings s;
    s.MinValue = 3;
    s.MaxValue = 9;
    s.MinFloatValue = 5;
    s.MinDateValue = platform::EncodeDate(2001, 1, 1);
    s.MaxDateValue = platform::EncodeDate(2040, 1, 1);
    EXPECT_EQ(grid::SpinReadInt(s, QStringLiteral("abc")), 3);
    EXPECT_EQ(grid::SpinReadInt(s, QStringLiteral("  ")), 0) << "empty reads 0";
    EXPECT_EQ(grid::SpinReadFloat(s, QStringLiteral("abc")), 3.0) << "the integer minimum, not MinFloatValue";
    EXPECT_EQ(grid::SpinReadDate(s, QStringLiteral("abc")), s.MinDateValue);
    EXPECT_EQ(grid::SpinReadDate(s, QStringLiteral("0")), now);
    EXPECT_EQ(grid::SpinReadDate(s, QString()), now);
    EXPECT_EQ(grid::SpinReadTime(QStringLiteral("abc")), 0.0);
    // Min equal to Max: no range at all.
    TSpinSettings open;
    open.MinValue = open.MaxValue = 0;
    open.MinFloatValue = open.MaxFloatValue = 0;
    // With no range, -500 is written unchanged instead of being clamped.
    EXPECT_EQ(grid::SpinWriteInt(open, -500), QStringLiteral("-500"));
    EXPECT_EQ(grid::SpinWriteFloat(open, 1234.5), QStringLiteral("1234.5"));
    // s still has a range, so 1990 is clamped up to MinDateValue and written day first.
    EXPECT_EQ(grid::SpinWriteDate(s, platform::EncodeDate(1990, 1, 1)), QStringLiteral("01/01/2001"));
}

// SpinValidChar judges one typed character against the text and its selection. A minus is accepted
// only at position 0, and only if no minus remains or the old one is selected. The same rule holds
// for a second decimal point. Precision limits only the digits after the point. A date takes '/'
// but not ':', and a time takes at most two ':'.
TEST(SpinRules, TheCharacterFilter)
{
    struct TCase {
        const char *name;
        grid::TEsgSpinType type;
        int precision;
        const char *text;
        int selStart, selLength;
        char16_t key;
        bool accepted;
    };
    const TCase cases[] = {
        {"a digit", grid::sptNormal, 0, "12", 2, 0, u'3', true},
        {"a letter", grid::sptNormal, 0, "12", 2, 0, u'a', false},
        {"a decimal point in an integer", grid::sptNormal, 0, "12", 2, 0, u'.', false},
        {"minus at the start", grid::sptNormal, 0, "12", 0, 0, u'-', true},
        {"minus in the middle", grid::sptNormal, 0, "12", 1, 0, u'-', false},
        {"a second minus", grid::sptNormal, 0, "-12", 0, 0, u'-', false},
        {"a minus over the selected one", grid::sptNormal, 0, "-12", 0, 1, u'-', true},
        {"a minus over a selection not at 0", grid::sptNormal, 0, "1-2", 1, 1, u'-', false},
        {"backspace", grid::sptNormal, 0, "12", 2, 0, u'\b', true},
        {"Precision 2 refuses a third decimal", grid::sptFloat, 2, "1.25", 4, 0, u'3', false},
        {"Precision 2 takes a second decimal", grid::sptFloat, 2, "1.2", 3, 0, u'5', true},
        {"Precision 2, caret before the point", grid::sptFloat, 2, "1.25", 0, 0, u'3', true},
        {"a second decimal point", grid::sptFloat, 0, "1.5", 3, 0, u'.', false},
        {"a decimal point over the selected one", grid::sptFloat, 0, "1.5", 1, 1, u'.', true},
        {"the thousand separator in a float", grid::sptFloat, 0, "1", 1, 0, u',', false},
        {"a time separator in a date", grid::sptDate, 0, "01", 2, 0, u':', false},
        {"a date separator in a date", grid::sptDate, 0, "01", 2, 0, u'/', true},
        {"a third time separator", grid::sptTime, 0, "10:15:00", 8, 0, u':', false},
        {"a second time separator", grid::sptTime, 0, "10:15", 5, 0, u':', true},
    };
    // One day-first locale for every row, so '.' is the decimal point, ',' is refused in a float,
    // and '/' is the date separator.
    platform::ScopedFormatSettings locale(DayFirst());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSpinSettings s = Typed(c.type);
        // Precision 0 in the integer rows; only the float rows use 2.
        s.Precision = c.precision;
        EXPECT_EQ(grid::SpinValidChar(s, QChar(c.key), QString::fromLatin1(c.text), c.selStart, c.selLength),
                  c.accepted);
    }
    TSpinSettings locked = Typed(grid::sptNormal);
    locked.EditorEnabled = false;
    // With EditorEnabled off even a digit is refused, and backspace (character 8) too.
    EXPECT_FALSE(grid::SpinValidChar(locked, u'1', QStringLiteral("1"), 1, 0)) << "typing is off";
    EXPECT_FALSE(grid::SpinValidChar(locked, QChar(8), QStringLiteral("1"), 1, 0));
}

} // namespace
