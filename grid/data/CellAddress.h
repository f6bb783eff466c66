#pragma once
// Cell addresses of spreadsheet files: column letters, A1 references and
// the absolute range address a sheet reports for its used range. Pure
// functions, QtCore only.

#include <QString>
#include <QStringView>

namespace grid {

// The largest sheet the workbook format holds.
constexpr int kSheetMaxColumns = 16384; // XFD
constexpr int kSheetMaxRows = 1048576;

// "A" for 1 .. "Z" for 26, "AA" for 27 .. "XFD" for 16384; empty outside
// 1 .. kSheetMaxColumns.
QString ColumnLetters(int column);
// The column of upper- or lower-case letters; -1 for anything else or a
// column past XFD.
int ColumnFromLetters(QStringView letters);

// A cell reference as sheet files write it ("B7", no "$"): its column and
// row from 1, false when it is not one or lies outside the format.
bool ParseCellReference(QStringView reference, int &column, int &row);

// The bounds of a range address, each from 1; -1 where a part does not
// parse.
struct TRangeBounds {
    int FirstCol = -1;
    int FirstRow = -1;
    int LastCol = -1;
    int LastRow = -1;
    bool Known() const { return FirstCol > 0 && FirstRow > 0 && LastCol > 0 && LastRow > 0; }
};

// Reads an absolute range address as a used range reports it:
// - "$B$2:$D$4": each side without its leading "$"; the letters before the
//   remaining "$" give the column and the digits after it the row;
// - a side without a further "$" ("$2:$5") is a whole row: its digits are
//   the row and the columns are 1 to the format's last column;
// - "$C$5" without ":" is one cell, first and last alike; an address
//   without any "$" counts as A1;
// - a side that does not parse (no letters, no digits, a row or column
//   outside the format) gives -1 for its values.
TRangeBounds ParseRangeAddress(const QString &address);

// The used range's address text: "$B$2:$D$4", or "$C$5" for one cell.
QString RangeAddress(int firstCol, int firstRow, int lastCol, int lastRow);
// A plain reference "A1:C3", or "A1" for one cell.
QString RangeReference(int firstCol, int firstRow, int lastCol, int lastRow);

} // namespace grid
