#pragma once
// How two cells of one column compare when rows are sorted: the kind of
// data (text, number, money, date, time, check box, image, markup, or the
// application's own rule) decided per column and, for automatic columns,
// per pair of cells; empty cells placed first or last; ties broken by the
// following columns or sort index entries. QtCore only: the grid is reached
// through ISortCellSource.
//
// Results are -1, 0 or 1 (first before, equal, first after in ascending
// order); only the placement of empty cells depends on the direction, the
// caller applies the direction to everything else. Numbers and dates are
// read with the regional settings in force at the call
// (platform::FormatSettings()), by a comparer when it is made.

#include "grid/core/GridLists.h"
#include "grid/core/GridTypes.h"
#include "grid/core/SatelliteSettings.h"

#include "platform/core/FormatSettings.h"

#include <QString>

namespace grid {

// What the comparison reads of the grid. Columns are real columns, rows
// are the grid's displayed rows.
class ISortCellSource {
public:
    virtual ~ISortCellSource() = default;
    // The text that is compared (displayed or stored, as the settings say).
    virtual QString SortText(int col, int row) = 0;
    // The displayed text (an empty one counts as 0 in numeric columns).
    virtual QString DisplayText(int col, int row) = 0;
    // The text with its markup removed.
    virtual QString StrippedText(int col, int row) = 0;
    virtual bool IsCheckBoxCell(int col, int row) = 0;
    virtual bool IsChecked(int col, int row) = 0;
    virtual int ImageKey(int col, int row) = 0;
    // The column's sort style (a TSortStyle), prefix and suffix; they come
    // in with the defaults.
    virtual void ColumnFormat(int col, int &style, QString &prefix, QString &suffix) = 0;
    // The application's rule for ssCustom and ssRaw; 0 without one.
    virtual int CustomCompare(const QString &s1, const QString &s2) = 0;
    virtual int RawCompare(int col, int row1, int row2) = 0;
    virtual bool IsIgnoredColumn(int col) = 0;
    // Columns a tie may pass on to (hidden ones not counted).
    virtual int ColCount() = 0;
};

// The style an automatic column takes for this pair of texts: check box
// when the first cell is one, numeric when the first text is a number, a
// date (date and time) or time when the first text has the separator as its
// 2nd or 3rd character between digits and the second text has one too,
// text otherwise (ssAlphaNoCase with IgnoreCase). ssAlphaNumeric(NoCase)
// becomes numeric when both texts are numbers, else text. Other styles
// stay.
TSortStyle ResolveSortStyle(TSortStyle style, const QString &s1, const QString &s2, bool firstIsCheckBox,
                            bool ignoreCase);
TSortStyle ResolveSortStyle(TSortStyle style, const QString &s1, const QString &s2, bool firstIsCheckBox,
                            bool ignoreCase, const platform::TFormatSettings &fs);

// Two texts by a text, number or date style (the styles that need nothing
// but the texts). Prefix and suffix are removed from numbers; a number
// that does not convert counts as 0 when its EmptyN flag says the
// displayed cell is empty, and as its leading numeric part otherwise; two
// numbers that both fail compare equal. Dates and times that do not
// convert count as 0. Styles that need the cells answer 0.
int CompareSortTexts(TSortStyle style, QString &s1, QString &s2, const QString &prefix, const QString &suffix,
                     bool empty1 = false, bool empty2 = false);
int CompareSortTexts(TSortStyle style, QString &s1, QString &s2, const QString &prefix, const QString &suffix,
                     bool empty1, bool empty2, const platform::TFormatSettings &fs);

// The regional settings are read once, when the comparer is made (one
// sort reads them once).
class TSortComparer {
public:
    TSortComparer(ISortCellSource &source, const TSortSettings &settings)
        : m_source(source), m_settings(settings), m_format(platform::FormatSettings())
    {
    }

    // The cells (Col, Row1) and (Col, Row2).
    int CompareSortCells(int col, int row1, TSortDirection direction, int row2);
    // The plain sort's rows: 0 in an ignored column; a tie passes to the
    // next column with Full, up to the last one.
    int CompareSortRows(int col, int row1, int row2);
    // The indexed sort's rows from entry Index of Indexes on, each entry's
    // direction applied; a tie passes to the next entry with Full.
    int CompareIndexedRows(const TSortIndexList &indexes, int index, int row1, int row2);

    // Cell comparisons made so far.
    int Compares = 0;

private:
    ISortCellSource &m_source;
    const TSortSettings &m_settings;
    platform::TFormatSettings m_format;
};

} // namespace grid
