/*
 * Compares two cells of a sort column and, through them, two rows. Each text is classified by its
 * number kind and where its date and time separators sit. An automatic or alphanumeric column then
 * resolves its style from the classes of the pair, and that style decides how the texts are read
 * and ordered. TSortComparer gets the texts and the column format from ISortCellSource, applies
 * the blank rule to the texts as the chosen style left them, and passes ties on to the next
 * columns or index entries. The free functions keep no state, while the comparer counts its
 * comparisons in Compares and reads numbers and dates with the settings held in m_format.
 */
#include "grid/data/SortCompare.h"

#include "grid/data/SortValues.h"

#include "grid/markup/FilterMatch.h"
#include "grid/markup/NumberText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextCase.h"

namespace grid {

namespace {

// Folds any comparison result to -1, 0 or 1, so callers and the blank rule only ever see those
// three values.
int Sign(int value) { return (value > 0) - (value < 0); }

// Three-way order of two values; for doubles, a NaN on either side gives 0.
template <typename T> int Order(T a, T b) { return (a > b) - (a < b); }

} // namespace

// Builds the class bits in one pass: the number kinds come from ClassifyNumberText, then the date
// separator and the time separator are each found at their first occurrence.
quint8 SortTextClass(const QString &text, const platform::TFormatSettings &fs)
{
    quint8 result = 0;
    const quint8 kind = ClassifyNumberText(text, fs);
    if (kind == nkInteger || kind == nkFloat || kind == nkScientific)
        result |= tcNumber;
    // A separator at 1-based position 2 or 3, not the last character.
    const auto placed = [&text](QChar separator, qsizetype &p) {
        // P is the 1-based position, or 0 when the separator is absent, and it is set even when
        // the test fails. Example: "12/05" with '/' gives p = 3, which is placed, with '2' before
        // it and '0' after it, so the text gets tcDate.
        p = text.indexOf(separator) + 1;
        return p > 1 && p < text.size() && p < 4;
    };
    qsizetype p = 0;
    if (placed(fs.DateSeparator, p)) {
        result |= tcDatePlaced;
        // text[p - 2] and text[p] are the characters on either side of the separator, and p < size
        // guarantees that text[p] exists.
        if (IsDigitChar(text[p - 2]) && IsDigitChar(text[p]))
            result |= tcDate;
    }
    // A separator anywhere in the text, placed or not, sets tcHasDateSep.
    if (p > 0)
        result |= tcHasDateSep;
    // P is reused here and now holds the position of the time separator.
    if (placed(fs.TimeSeparator, p) && IsDigitChar(text[p - 2]) && IsDigitChar(text[p]))
        result |= tcTime;
    if (p > 0)
        result |= tcHasTimeSep;
    return result;
}

// The checks run in a fixed order, so the first cell decides everything except dates and times,
// where the second cell only needs the separator somewhere. Example: "12/05 10:30" against "3/4"
// gives ssDateTime.
TSortStyle ResolveSortStyleOfClasses(TSortStyle style, quint8 class1, quint8 class2, bool firstIsCheckBox,
                                     bool ignoreCase)
{
    if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
        if ((class1 & tcNumber) && (class2 & tcNumber))
            return ssNumeric;
        return style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
    }
    if (style != ssAutomatic)
        return style;
    if (firstIsCheckBox)
        return ssCheckBox;
    if (class1 & tcNumber)
        return ssNumeric;
    const TSortStyle text = ignoreCase ? ssAlphaNoCase : ssAlphabetic;
    if (class1 & tcDate) {
        if (class2 & tcHasDateSep)
            return (class1 & tcHasTimeSep) ? ssDateTime : ssDate;
        return text;
    }
    // A placed date separator without digits on both sides also rules out time, so the pair
    // compares as text.
    if (class1 & tcDatePlaced)
        return text;
    if ((class1 & tcTime) && (class2 & tcHasTimeSep))
        return ssTime;
    return text;
}

// Edits Text in place. It removes the first suffix and the first prefix, removes all thousand
// separators for financial columns, and turns the first decimal separator into '.'. Example: with
// ',' as decimal and '.' as thousands, financial, prefix "$", the text "$1.234,5" reads as 1234.5.
double SortNumberValue(QString &text, const QString &prefix, const QString &suffix, bool financial, bool empty,
                       bool &ok, const platform::TFormatSettings &fs)
{
    if (!suffix.isEmpty()) {
        const qsizetype at = text.indexOf(suffix);
        if (at >= 0)
            text.remove(at, suffix.size());
    }
    if (!prefix.isEmpty()) {
        const qsizetype at = text.indexOf(prefix);
        if (at >= 0)
            text.remove(at, prefix.size());
    }
    if (financial)
        text.remove(fs.ThousandSeparator);
    if (fs.DecimalSeparator != u'.') {
        const qsizetype at = text.indexOf(fs.DecimalSeparator);
        if (at >= 0)
            text[at] = u'.';
    }
    // Read in place (no copy of the settings or the text per cell: a sort
    // reads every cell of its column once).
    double value = 0;
    ok = platform::TryStrToFloat(QStringView(text).trimmed(), value, QChar(u'.'));
    if (!ok) {
        // A text that is no number counts as 0; an empty cell is a true 0.
        value = 0;
        ok = empty;
    }
    return value;
}

// A date, a date and time, or a time in the regional settings; 0 for an
// empty text and for one that is none of them. The same reading as the
// filter's date comparisons.
double SortDateTimeValue(const QString &text, const platform::TFormatSettings &fs)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // The unset value shows whether the date parse wrote a value even though it reported failure.
    constexpr platform::TDateTime unset = -1e300;
    platform::TDateTime value = unset;
    // A date whose time part has no time separator still counts as the date.
    if (ParseLocaleDateTime(t, value, fs) || value != unset)
        return value;
    if (ParseLocaleTime(t, value, fs))
        return value;
    return 0;
}

double SortTimeValue(const QString &text, const platform::TFormatSettings &fs)
{
    platform::TDateTime value = 0;
    return ParseLocaleTime(text, value, fs) ? value : 0;
}

// A parse error arrives as platform::Exception and is caught here, so the date counts as 0, like
// other unreadable dates.
double SortShortDateValue(const QString &text, bool eu)
{
    try {
        return eu ? ParseShortDateEU(text) : ParseShortDateUS(text);
    } catch (const platform::Exception &) {
        return 0;
    }
}

// Reads the current regional settings on every call; a comparer passes its own stored copy
// instead.
TSortStyle ResolveSortStyle(TSortStyle style, const QString &s1, const QString &s2, bool firstIsCheckBox,
                            bool ignoreCase)
{
    return ResolveSortStyle(style, s1, s2, firstIsCheckBox, ignoreCase, platform::FormatSettings());
}

TSortStyle ResolveSortStyle(TSortStyle style, const QString &s1, const QString &s2, bool firstIsCheckBox,
                            bool ignoreCase, const platform::TFormatSettings &fs)
{
    // Fixed styles return before any text is classified.
    if (style != ssAutomatic && style != ssAlphaNumeric && style != ssAlphaNumericNoCase)
        return style;
    return ResolveSortStyleOfClasses(style, SortTextClass(s1, fs), SortTextClass(s2, fs), firstIsCheckBox,
                                     ignoreCase);
}

int CompareSortTexts(TSortStyle style, QString &s1, QString &s2, const QString &prefix, const QString &suffix,
                     bool empty1, bool empty2)
{
    return CompareSortTexts(style, s1, s2, prefix, suffix, empty1, empty2, platform::FormatSettings());
}

// The ssAlphaNoCase and numeric cases rewrite S1 and S2 (uppercased, or stripped of prefix, suffix
// and separators), and the caller sees the rewritten texts.
int CompareSortTexts(TSortStyle style, QString &s1, QString &s2, const QString &prefix, const QString &suffix,
                     bool empty1, bool empty2, const platform::TFormatSettings &fs)
{
    switch (style) {
    case ssAlphabetic:
    case ssAlphaCase:
    case ssHTML:
        return Sign(s1.compare(s2));
    case ssAlphaNoCase:
        s1 = platform::UpperCaseAscii(s1);
        s2 = platform::UpperCaseAscii(s2);
        return Sign(s1.compare(s2));
    case ssAnsiAlphaCase:
        return Sign(QString::localeAwareCompare(s1, s2));
    case ssAnsiAlphaNoCase:
        return Sign(QString::localeAwareCompare(platform::AnsiUpperCase(s1), platform::AnsiUpperCase(s2)));
    case ssNumeric:
    case ssFinancial: {
        bool ok1 = false, ok2 = false;
        const double v1 = SortNumberValue(s1, prefix, suffix, style == ssFinancial, empty1, ok1, fs);
        const double v2 = SortNumberValue(s2, prefix, suffix, style == ssFinancial, empty2, ok2, fs);
        // Only a pair where both texts fail compares equal. If just one fails, it counts as 0, so
        // "abc" against "5" gives -1.
        if (!ok1 && !ok2)
            return 0;
        return Order(v1, v2);
    }
    case ssDate:
    case ssDateTime:
        return Order(SortDateTimeValue(s1, fs), SortDateTimeValue(s2, fs));
    case ssTime:
        return Order(SortTimeValue(s1, fs), SortTimeValue(s2, fs));
    case ssShortDateEU:
    case ssShortDateUS:
        return Order(SortShortDateValue(s1, style == ssShortDateEU), SortShortDateValue(s2, style == ssShortDateEU));
    default:
        return 0;
    }
}

int TSortComparer::CompareSortCells(int col, int row1, TSortDirection direction, int row2)
{
    ++Compares;
    // The settings give the default style and ColumnFormat may replace it. A value outside
    // ssAutomatic..ssAlphaNumericNoCase falls back to ssAlphabetic.
    int style = m_settings.AutoFormat() ? ssAutomatic : m_settings.IgnoreCase() ? ssAlphaNoCase : ssAlphabetic;
    QString prefix, suffix;
    m_source.ColumnFormat(col, style, prefix, suffix);
    if (style < ssAutomatic || style > ssAlphaNumericNoCase)
        style = ssAlphabetic;
    QString s1 = m_source.SortText(col, row1);
    QString s2 = m_source.SortText(col, row2);
    const bool automatic = style == ssAutomatic;
    // The source is asked about check boxes only for automatic columns.
    const TSortStyle resolved = ResolveSortStyle(static_cast<TSortStyle>(style), s1, s2,
                                                 automatic && m_source.IsCheckBoxCell(col, row1),
                                                 m_settings.IgnoreCase(), m_format);
    int result = 0;
    switch (resolved) {
    case ssHTML:
        // The stripped texts replace S1 and S2, so the blank test below sees the text with its
        // markup removed.
        s1 = m_source.StrippedText(col, row1);
        s2 = m_source.StrippedText(col, row2);
        result = Sign(s1.compare(s2));
        break;
    case ssCustom:
        result = Sign(m_source.CustomCompare(s1, s2));
        break;
    case ssRaw:
        result = Sign(m_source.RawCompare(col, row1, row2));
        break;
    case ssImages:
        result = Order(m_source.ImageKey(col, row1), m_source.ImageKey(col, row2));
        break;
    case ssCheckBox:
        result = Order(m_source.IsChecked(col, row1), m_source.IsChecked(col, row2));
        break;
    case ssNumeric:
    case ssFinancial:
        // Whether the displayed text is empty decides if a number that fails to read counts as a
        // true 0.
        result = CompareSortTexts(resolved, s1, s2, prefix, suffix, m_source.DisplayText(col, row1).isEmpty(),
                                  m_source.DisplayText(col, row2).isEmpty(), m_format);
        break;
    default:
        result = CompareSortTexts(resolved, s1, s2, prefix, suffix, false, false, m_format);
        break;
    }
    // Uses S1 and S2 as the style left them, so a numeric cell holding only its prefix is blank
    // here. Example: with blanks first, descending order and S1 empty, blank is -1 and the result
    // is 1, which the caller reverses to put the blank first.
    if (m_settings.IgnoreBlanks() && s1.isEmpty() != s2.isEmpty()) {
        // Blanks keep their end in both directions: the caller reverses
        // descending results, so they are reversed here first.
        int blank = s1.isEmpty() ? -1 : 1;
        if (m_settings.BlankPos() == blLast)
            blank = -blank;
        result = direction == sdDescending ? -blank : blank;
    }
    return result;
}

// Starts at Col and walks right. The loop stops at the first nonzero result, when Full is off, or
// at the last counted column, so a Col already past that column still gets one comparison.
int TSortComparer::CompareSortRows(int col, int row1, int row2)
{
    const int last = m_source.ColCount() - 1;
    for (;; ++col) {
        const int result =
            m_source.IsIgnoredColumn(col) ? 0 : CompareSortCells(col, row1, m_settings.Direction(), row2);
        if (result != 0 || !m_settings.Full() || col >= last)
            return result;
    }
}

// Each entry holds the column in its low 31 bits and the descending flag in its top bit, so
// 0x80000003 is column 3, descending. The direction is passed down for the blank rule and applied
// to the result here; a tie at the last entry returns 0.
int TSortComparer::CompareIndexedRows(const TSortIndexList &indexes, int index, int row1, int row2)
{
    for (; index < indexes.Count(); ++index) {
        const unsigned entry = static_cast<unsigned>(indexes[index]);
        const int col = static_cast<int>(entry & 0x7FFFFFFFu);
        const bool descending = (entry & 0x80000000u) != 0;
        const int result = m_source.IsIgnoredColumn(col)
                               ? 0
                               : CompareSortCells(col, row1, descending ? sdDescending : sdAscending, row2);
        if (result == 0 && m_settings.Full() && index < indexes.Count() - 1)
            continue;
        return descending ? -result : result;
    }
    // Reached only when Index starts at or past the end of Indexes.
    return 0;
}

} // namespace grid
