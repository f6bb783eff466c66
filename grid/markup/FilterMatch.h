#pragma once
// Filter conditions typed by the user, tested against one cell text.
//
// A condition is a chain of terms joined by "&" (and) or ";", "^", "|" (or),
// evaluated left to right without precedence ("a|b&c" is "(a or b) and c"),
// with "(" ... ")" groups. A term compares (">", ">=", "<", "<=") numbers in
// the user's regional settings, dates in the user's short date order or else
// text, negates ("!") and matches wildcards ("*" any run, "?" one character).
// Double quotes enclose an operand and are dropped when matching.
//
// The matcher never fails: an unclosed "(" runs to the end of the condition,
// "*" matching is memoised (polynomial time), and nesting deeper than
// kMaxFilterNesting groups or wildcard runs answers "no match".

#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"

#include <QString>

#include <array>
#include <memory>

namespace grid {

constexpr int kMaxFilterNesting = 200;

bool MatchFilterExpression(const QString &condition, const QString &value, bool caseSensitive);

// A condition read once, for testing many cell texts: Match answers exactly
// what MatchFilterExpression (condition, value, caseSensitive) answers under
// the regional settings given when it was made. Reading splits the condition
// into its terms and groups, upper-cases the terms without case sensitivity,
// reads the operands of comparisons as numbers and dates, and turns terms
// made of wildcards and plain characters into segment searches; what only a
// cell text can tell is left to Match. Copies share what was read.
class TFilterCondition {
public:
    // The empty condition (it matches the empty text only).
    TFilterCondition();
    TFilterCondition(const QString &condition, bool caseSensitive, const platform::TFormatSettings &fs);
    ~TFilterCondition();
    TFilterCondition(const TFilterCondition &) = default;
    TFilterCondition &operator=(const TFilterCondition &) = default;

    bool Match(const QString &value) const;

    struct TData;

private:
    std::shared_ptr<const TData> m_data;
};

// One term: without case sensitivity both sides are upper-cased first.
bool MatchFilterTerm(const QString &term, const QString &value, bool caseSensitive);

// The comparisons and wildcards of one term.
bool MatchFilterPattern(const QString &term, const QString &value);

// The first of "(", "&", ";", "^", "|" outside double quotes and its 1-based
// position; QChar(0) and position 0 when there is none.
QChar FindFilterOperator(const QString &text, int &position);

// Position of the ")" closing the "(" at position 1; 0 when there is none.
int FindClosingParenthesis(const QString &text);

// The text without the blanks outside double quotes.
QString RemoveUnquotedBlanks(const QString &text);

// Thousand separators removed and the decimal separator turned into ".".
QString NormalizeLocaleNumber(const QString &text);
QString NormalizeLocaleNumber(const QString &text, const platform::TFormatSettings &fs);

// A date (and optional time) in the order of the short date format, with the
// date and time separators of the regional settings: "d/m/y" or
// "d/m/y h:n[:s]". False for anything else; with a time text lacking the time
// separator the date is still stored but the answer is false.
bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime);
// The same in the given regional settings (read once by the caller).
bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime, const platform::TFormatSettings &fs);
// Day, month and year ('D', 'M', 'Y') in the order of a short date format
// (a letter the format lacks comes last).
struct TDateFieldOrder {
    std::array<QChar, 3> Letters;
};
TDateFieldOrder DateFieldOrder(const platform::TFormatSettings &fs);
// The same with the field order worked out once by the caller.
bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime, const platform::TFormatSettings &fs,
                         const TDateFieldOrder &order);
// A time "h:n" or "h:n:s" in the settings' time separator (hours 0..23,
// minutes and seconds 0..59); false for anything else.
bool ParseLocaleTime(const QString &text, platform::TDateTime &time, const platform::TFormatSettings &fs);

} // namespace grid
