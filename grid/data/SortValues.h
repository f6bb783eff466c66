#pragma once
// What one cell contributes to a comparison, shared by the pair-by-pair
// comparison (SortCompare) and the sort keys worked out once per cell
// (SortKeys), so that both read a cell in exactly one way.

#include "grid/core/GridTypes.h"

#include "platform/core/FormatSettings.h"

#include <QString>

namespace grid {

// What an automatic or alphanumeric comparison needs to know of one text
// (bits of a TSortTextClass value).
enum TSortTextClassBit : quint8 {
    tcNumber = 1,      // an integer, floating or scientific number
    tcDatePlaced = 2,  // the date separator is its 2nd or 3rd character, not the last
    tcDate = 4,        // ... and stands between two digits
    tcTime = 8,        // the same for the time separator: placed and between digits
    tcHasDateSep = 16, // holds a date separator somewhere
    tcHasTimeSep = 32, // holds a time separator somewhere
};

quint8 SortTextClass(const QString &text, const platform::TFormatSettings &fs);

// The style a pair of cells compares in, from the two texts' classes: see
// ResolveSortStyle (SortCompare.h).
TSortStyle ResolveSortStyleOfClasses(TSortStyle style, quint8 class1, quint8 class2, bool firstIsCheckBox,
                                     bool ignoreCase);

// The number a numeric (financial) cell compares as. Text is prepared in
// place: the suffix and prefix removed (first occurrence each), thousand
// separators removed (financial), the decimal separator made "."; a text
// that is no number counts 0, and Ok then tells whether the cell was empty
// (Empty: its displayed text was).
double SortNumberValue(QString &text, const QString &prefix, const QString &suffix, bool financial, bool empty,
                       bool &ok, const platform::TFormatSettings &fs);
// Date and time of a date (date and time) cell in the regional settings;
// 0 for an empty text or one that does not convert.
double SortDateTimeValue(const QString &text, const platform::TFormatSettings &fs);
// Time of a time cell in the regional settings; 0 when it does not convert.
double SortTimeValue(const QString &text, const platform::TFormatSettings &fs);
// Date of a short EU or US date; 0 when it does not convert.
double SortShortDateValue(const QString &text, bool eu);

} // namespace grid
