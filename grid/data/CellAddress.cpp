/*
 * Converts between column numbers and letters, parses plain A1 references and absolute range
 * addresses into numeric bounds, and writes both forms back as text. Column letters form a base-26
 * numbering with no zero digit. Digits is the shared row check that rejects anything outside 1 to
 * the sheet's row limit. ParseRangeAddress splits an address at ':' and hands each side to
 * ParseSide. ParseSide marks a whole-row side with column 0, and the caller widens that to every
 * column.
 */
#include "grid/data/CellAddress.h"

namespace grid {

namespace {

bool IsLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Decimal digits only, 1 .. limit; -1 otherwise.
int Digits(QStringView text, int limit)
{
    // Nine digits at most keep value * 10 + digit within int, since 999999999 fits.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Zero is rejected, and so is 1048577, one past kSheetMaxRows.
    return value >= 1 && value <= limit ? value : -1;
}

// One side of a range address, its leading "$" already taken off.
void ParseSide(QStringView side, int &col, int &row)
{
    // Both start at -1, so every early return reports failure for both.
    col = -1;
    row = -1;
    const qsizetype dollar = side.indexOf(u'$');
    if (dollar < 0) {
        // A whole row.
        row = Digits(side, kSheetMaxRows);
        // Column 0 is the whole-row mark that the callers test for.
        if (row > 0)
            col = 0; // filled in by the caller: the whole width
        return;
    }
    // For "B$2" the left part "B" gives column 2 and the right part "2" gives row 2.
    const int c = ColumnFromLetters(side.left(dollar));
    const int r = Digits(side.mid(dollar + 1), kSheetMaxRows);
    // If either part fails, both outputs stay -1.
    if (c > 0 && r > 0) {
        col = c;
        row = r;
    }
}

QStringView WithoutLeadingDollar(QStringView side)
{
    return side.startsWith(u'$') ? side.mid(1) : side;
}

} // namespace

QString ColumnLetters(int column)
{
    if (column < 1 || column > kSheetMaxColumns)
        return {};
    QString letters;
    while (column > 0) {
        // A base with no zero digit needs 1 subtracted before each step. For 28: 27 % 26 = 1 gives
        // 'B' and 27 / 26 = 1 remains, then 0 % 26 gives 'A', so the result is "AB".
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

int ColumnFromLetters(QStringView letters)
{
    // Four or more letters always exceed XFD, and this limit also keeps value within int.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int value = 0;
    for (QChar c : letters) {
        if (!IsLetter(c))
            return -1;
        // Letters are valued from 1 to 26. "XFD" gives (24 * 26 + 6) * 26 + 4 = 16384.
        value = value * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return value <= kSheetMaxColumns ? value : -1;
}

bool ParseCellReference(QStringView reference, int &column, int &row)
{
    qsizetype i = 0;
    // Letters are read as the column and the rest as the row. "$B7" has no leading letters, so it
    // fails.
    while (i < reference.size() && IsLetter(reference[i]))
        ++i;
    const int c = ColumnFromLetters(reference.left(i));
    const int r = Digits(reference.mid(i), kSheetMaxRows);
    // On failure the outputs are left untouched.
    if (c < 0 || r < 0)
        return false;
    column = c;
    row = r;
    return true;
}

TRangeBounds ParseRangeAddress(const QString &address)
{
    TRangeBounds bounds;
    const QStringView text(address);
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        // Each side loses only its first "$". The one before the row stays for ParseSide to split
        // on.
        ParseSide(WithoutLeadingDollar(text.left(colon)), bounds.FirstCol, bounds.FirstRow);
        ParseSide(WithoutLeadingDollar(text.mid(colon + 1)), bounds.LastCol, bounds.LastRow);
        // A whole row spans every column of the sheet.
        if (bounds.FirstCol == 0)
            bounds.FirstCol = 1;
        if (bounds.LastCol == 0)
            bounds.LastCol = kSheetMaxColumns;
        return bounds;
    }
    // With neither ':' nor '$', any text gives A1, for example "B7".
    if (!text.contains(u'$')) {
        bounds.FirstCol = bounds.LastCol = 1;
        bounds.FirstRow = bounds.LastRow = 1;
        return bounds;
    }
    int col = -1;
    int row = -1;
    ParseSide(WithoutLeadingDollar(text), col, row);
    if (col == 0) {
        // "$5": a whole row, as one side of a range would be.
        bounds.FirstCol = 1;
        bounds.LastCol = kSheetMaxColumns;
    } else {
        bounds.FirstCol = bounds.LastCol = col;
    }
    // When the side fails, row and col are both -1, so the bounds read as not Known().
    bounds.FirstRow = bounds.LastRow = row;
    return bounds;
}

QString RangeAddress(int firstCol, int firstRow, int lastCol, int lastRow)
{
    // For (2, 2, 4, 4) this writes "$B$2:$D$4". A column outside the format writes no letters.
    const QString first = QStringLiteral("$%1$%2").arg(ColumnLetters(firstCol)).arg(firstRow);
    if (firstCol == lastCol && firstRow == lastRow)
        return first;
    return first + QStringLiteral(":$%1$%2").arg(ColumnLetters(lastCol)).arg(lastRow);
}

QString RangeReference(int firstCol, int firstRow, int lastCol, int lastRow)
{
    // For (1, 1, 3, 3) this writes "A1:C3".
    const QString first = ColumnLetters(firstCol) + QString::number(firstRow);
    if (firstCol == lastCol && firstRow == lastRow)
        return first;
    return first + u':' + ColumnLetters(lastCol) + QString::number(lastRow);
}

} // namespace grid
