// Typed views of the cell model's texts, text marking, cell checking, bulk
// fills and the header lists.

#include "grid/core/ExtGridCells.h"

#include "grid/markup/MarkupText.h"
#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/DateText.h"
#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"

#include <QRandomGenerator>

namespace grid {

namespace {

// Highlights and error marks use different tags, so removing one kind leaves the other. CheckCell
// strips this error tag before checking, so marks from an earlier check do not count against a
// cell.
const QString kHighlightTag = QStringLiteral("hi");
const QString kErrorTag = QStringLiteral("e");

// Blank text or a lone minus reads as 0 rather than failing; any other text must parse fully or
// EExtGridError is thrown.
int IntOf(const QString &source)
{
    const QString text = source.trimmed();
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    int value = 0;
    // The one integer parser: a number beyond the integer range is no integer.
    if (!platform::TryStrToInt(text, value))
        throw EExtGridError(QStringLiteral("Cell does not contain integer value"));
    return value;
}

// The number is always parsed with a dot as decimal separator, whatever the locale. The settings
// are a local copy, so the global format settings are left unchanged.
double FloatOf(const QString &source)
{
    const QString text = ExtractNumberText(source);
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    double value = 0;
    platform::TFormatSettings dot = platform::FormatSettings();
    dot.DecimalSeparator = u'.';
    if (!platform::TryStrToFloat(text, value, dot))
        throw EExtGridError(QStringLiteral("Cell does not contain a float value"));
    return value;
}

} // namespace

// --- Typed access ---

QString TExtGridCells::StrippedCells(int col, int row) const { return MarkupToPlainText(GetCellEx(col, row)); }

// The text is read through StrippedCells, so markup is removed before parsing; AllInts and
// AllFloats parse the AllCells text of a real row without that step.
int TExtGridCells::Ints(int col, int row) const { return IntOf(StrippedCells(col, row)); }

void TExtGridCells::SetInts(int col, int row, int value)
{
    SetCellEx(col, row, QString::number(value));
}

int TExtGridCells::AllInts(int col, int realRow) const { return IntOf(AllCells(col, realRow)); }

void TExtGridCells::SetAllInts(int col, int realRow, int value) { SetAllCells(col, realRow, QString::number(value)); }

double TExtGridCells::Floats(int col, int row) const { return FloatOf(StrippedCells(col, row)); }

// FFloatFormat is the default, and the cell format hook may replace it for this cell. SetAllFloats
// always uses FFloatFormat.
void TExtGridCells::SetFloats(int col, int row, double value)
{
    QString format = FFloatFormat;
    m_ext.GetCellFloatFormat(col, row, format);
    SetCellEx(col, row, platform::Format(format, {value}));
}

double TExtGridCells::AllFloats(int col, int realRow) const { return FloatOf(AllCells(col, realRow)); }

void TExtGridCells::SetAllFloats(int col, int realRow, double value)
{
    SetAllCells(col, realRow, platform::Format(FFloatFormat, {value}));
}

platform::TDateTime TExtGridCells::Dates(int col, int row) const { return platform::StrToDate(GetCellEx(col, row)); }

void TExtGridCells::SetDates(int col, int row, platform::TDateTime value)
{
    // Dates of zero or less leave the cell empty unless FShowNullDates asks for them to be shown.
    if (value > 0 || FShowNullDates)
        SetCellEx(col, row, platform::DateToStr(value));
    else
        SetCellEx(col, row, QString());
}

platform::TDateTime TExtGridCells::Times(int col, int row) const { return platform::StrToTime(GetCellEx(col, row)); }

void TExtGridCells::SetTimes(int col, int row, platform::TDateTime value) { SetCellEx(col, row, platform::TimeToStr(value)); }

QString TExtGridCells::GetCtrlVal(int col, int row, const QString &id) const
{
    QString value;
    // When the control id is not found, an empty string is returned, the same as a control whose
    // value is empty.
    if (!GetMarkupControlValue(GetCellEx(col, row), id, value))
        return QString();
    return value;
}

void TExtGridCells::SetCtrlVal(int col, int row, const QString &id, const QString &value)
{
    QString text = GetCellEx(col, row);
    // The cell is written back only when the control value was set, so a missing id leaves the
    // cell untouched.
    if (SetMarkupControlValue(text, id, value))
        SetCellEx(col, row, text);
}

// --- Marks ---

QString TExtGridCells::HilightText(bool doCase, const QString &s, const QString &text)
{
    return HiLightMarkup(s, text, kHighlightTag, doCase);
}

QString TExtGridCells::UnHilightText(const QString &s) { return UnHiLightMarkup(s, kHighlightTag); }

QString TExtGridCells::MarkText(bool doCase, const QString &s, const QString &text)
{
    return HiLightMarkup(s, text, kErrorTag, doCase);
}

QString TExtGridCells::UnMarkText(const QString &s) { return UnHiLightMarkup(s, kErrorTag); }

// The search text and the cell text are both entity-encoded, so matching happens on the encoded
// form. Start indices are clamped to 0 and end indices to the grid size. Example: col1 -3 and col2
// 100 on a grid of 10 columns covers columns 0 to 9. Cells that are not base cells are skipped,
// and display text is used when the grid provides it.
void TExtGridCells::MarkAll(const QString &tag, bool doCase, int col1, int row1, int col2, int row2, const QString &text)
{
    const QString search = EncodeHTMLEntities(text, false);
    for (int r = std::max(row1, 0); r <= row2 && r < RowCount(); ++r) {
        for (int c = std::max(col1, 0); c <= col2 && c < TotalColCount(); ++c) {
            if (!IsBaseCell(c, r))
                continue;
            const QString cell = m_ext.HasDisplText() ? GetCellEx(c, r) : GetGridCell(c, r);
            SetCellEx(c, r, HiLightMarkup(EncodeHTMLEntities(cell, false), search, tag, doCase));
        }
    }
}

// Cell text is entity-decoded before the tag is removed, the reverse of the encoding done by
// MarkAll.
void TExtGridCells::UnMarkAll(const QString &tag, int col1, int row1, int col2, int row2)
{
    for (int r = std::max(row1, 0); r <= row2 && r < RowCount(); ++r) {
        for (int c = std::max(col1, 0); c <= col2 && c < TotalColCount(); ++c) {
            if (!IsBaseCell(c, r))
                continue;
            const QString cell = m_ext.HasDisplText() ? GetCellEx(c, r) : GetGridCell(c, r);
            SetCellEx(c, r, UnHiLightMarkup(DecodeHTMLEntities(cell, false), tag));
        }
    }
}

void TExtGridCells::HilightInCell(bool doCase, int col, int row, const QString &text)
{
    MarkAll(kHighlightTag, doCase, col, row, col, row, text);
}

void TExtGridCells::HilightInCol(bool doFixed, bool doCase, int col, const QString &text)
{
    // Without fixed cells the header rows and the FFixedFooters footer rows are left out. Example:
    // 10 rows, 1 fixed row, 2 footers gives rows 1 to 7. The column variants leave out fixed
    // columns and FFixedRightCols in the same way.
    if (doFixed)
        MarkAll(kHighlightTag, doCase, col, 0, col, RowCount() - 1, text);
    else
        MarkAll(kHighlightTag, doCase, col, FixedRows(), col, RowCount() - FFixedFooters - 1, text);
}

void TExtGridCells::HilightInRow(bool doFixed, bool doCase, int row, const QString &text)
{
    if (doFixed)
        MarkAll(kHighlightTag, doCase, 0, row, ColCount() - 1, row, text);
    else
        MarkAll(kHighlightTag, doCase, FixedCols(), row, ColCount() - FFixedRightCols - 1, row, text);
}

void TExtGridCells::HilightInGrid(bool doFixed, bool doCase, const QString &text)
{
    if (doFixed)
        MarkAll(kHighlightTag, doCase, 0, 0, ColCount() - 1, RowCount() - 1, text);
    else
        MarkAll(kHighlightTag, doCase, FixedCols(), FixedRows(), ColCount() + NumHiddenColumns() - FFixedRightCols - 1,
                RowCount() - FFixedFooters - 1, text);
}

void TExtGridCells::UnHilightInCell(int col, int row) { UnMarkAll(kHighlightTag, col, row, col, row); }

void TExtGridCells::UnHilightInCol(bool doFixed, int col)
{
    if (doFixed)
        UnMarkAll(kHighlightTag, col, 0, col, RowCount() - 1);
    else
        UnMarkAll(kHighlightTag, col, FixedRows(), col, RowCount() - FFixedFooters - 1);
}

void TExtGridCells::UnHilightInRow(bool doFixed, int row)
{
    // Every unmark range counts hidden columns in its right bound, so marks inside hidden columns
    // are removed too.
    if (doFixed)
        UnMarkAll(kHighlightTag, 0, row, ColCount() + NumHiddenColumns() - 1, row);
    else
        UnMarkAll(kHighlightTag, FixedCols(), row, ColCount() + NumHiddenColumns() - FFixedRightCols - 1, row);
}

void TExtGridCells::UnHilightInGrid(bool doFixed)
{
    if (doFixed)
        UnMarkAll(kHighlightTag, 0, 0, ColCount() + NumHiddenColumns() - 1, RowCount() - 1);
    else
        UnMarkAll(kHighlightTag, FixedCols(), FixedRows(), ColCount() + NumHiddenColumns() - FFixedRightCols - 1,
                  RowCount() - FFixedFooters - 1);
}

void TExtGridCells::MarkInCell(bool doCase, int col, int row, const QString &text)
{
    MarkAll(kErrorTag, doCase, col, row, col, row, text);
}

void TExtGridCells::MarkInCol(bool doFixed, bool doCase, int col, const QString &text)
{
    if (doFixed)
        MarkAll(kErrorTag, doCase, col, 0, col, RowCount() - 1, text);
    else
        MarkAll(kErrorTag, doCase, col, FixedRows(), col, RowCount() - FFixedFooters - 1, text);
}

void TExtGridCells::MarkInRow(bool doFixed, bool doCase, int row, const QString &text)
{
    if (doFixed)
        MarkAll(kErrorTag, doCase, 0, row, ColCount() - 1, row, text);
    else
        MarkAll(kErrorTag, doCase, FixedCols(), row, ColCount() - FFixedRightCols - 1, row, text);
}

void TExtGridCells::MarkInGrid(bool doFixed, bool doCase, const QString &text)
{
    if (doFixed)
        MarkAll(kErrorTag, doCase, 0, 0, ColCount() - 1, RowCount() - 1, text);
    else
        MarkAll(kErrorTag, doCase, FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1,
                text);
}

void TExtGridCells::UnMarkInCell(int col, int row) { UnMarkAll(kErrorTag, col, row, col, row); }

void TExtGridCells::UnMarkInCol(bool doFixed, int col)
{
    if (doFixed)
        UnMarkAll(kErrorTag, col, 0, col, RowCount() - 1);
    else
        UnMarkAll(kErrorTag, col, FixedRows(), col, RowCount() - FFixedFooters - 1);
}

void TExtGridCells::UnMarkInRow(bool doFixed, int row)
{
    if (doFixed)
        UnMarkAll(kErrorTag, 0, row, ColCount() + NumHiddenColumns() - 1, row);
    else
        UnMarkAll(kErrorTag, FixedCols(), row, ColCount() + NumHiddenColumns() - FFixedRightCols - 1, row);
}

void TExtGridCells::UnMarkInGrid(bool doFixed)
{
    if (doFixed)
        UnMarkAll(kErrorTag, 0, 0, ColCount() + NumHiddenColumns() - 1, RowCount() - 1);
    else
        UnMarkAll(kErrorTag, FixedCols(), FixedRows(), ColCount() + NumHiddenColumns() - FFixedRightCols - 1,
                  RowCount() - FFixedFooters - 1);
}

// --- Checking ---

bool TExtGridCells::CheckCells(int fromCol, int fromRow, int toCol, int toRow)
{
    // With no checker every cell passes and no text is changed.
    if (!m_cellChecker)
        return true;
    m_cellChecker->StartCheck();
    // The current cell is saved because CheckCell moves to each cell when GotoCell is on; it is
    // restored after the run.
    const int row = m_ext.Row();
    const int col = m_ext.Col();
    bool ok = true;
    for (int r = fromRow; r <= toRow; ++r)
        for (int c = fromCol; c <= toCol; ++c)
            ok = CheckCell(c, r) && ok;
    m_cellChecker->StopCheck();
    if (m_cellChecker->GotoCell()) {
        m_ext.SetRow(row);
        m_ext.SetCol(col);
    }
    return ok;
}

bool TExtGridCells::CheckCell(int col, int row)
{
    if (!m_cellChecker)
        return true;
    const QString base = UnHiLightMarkup(GetCellEx(col, row), kErrorTag);
    if (m_cellChecker->GotoCell())
        m_ext.MoveColRow(col, row);
    QString text = base;
    // Each check sees the unmarked text; with both, the marked one is kept.
    if (m_cellChecker->UseCorrect())
        text = m_cellChecker->Correct(col, row, base);
    if (m_cellChecker->UseMarkError())
        text = m_cellChecker->MarkError(col, row, base);
    SetCellEx(col, row, text);
    // A cell passes only when neither check changed its unmarked text.
    return text == base;
}

bool TExtGridCells::CheckCol(bool doFixed, int col)
{
    if (doFixed)
        return CheckCells(col, 0, col, RowCount() - 1);
    return CheckCells(col, FixedRows(), col, RowCount() - FFixedFooters - 1);
}

bool TExtGridCells::CheckRow(bool doFixed, int row)
{
    if (doFixed)
        return CheckCells(0, row, ColCount() - 1, row);
    return CheckCells(FixedCols(), row, ColCount() - FFixedRightCols - 1, row);
}

bool TExtGridCells::CheckGrid(bool doFixed)
{
    if (doFixed)
        return CheckCells(0, 0, ColCount() - 1, RowCount() - 1);
    return CheckCells(FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

// --- Fills ---

void TExtGridCells::FillRange(bool doFixed, const std::function<void(int, int)> &fill)
{
    // Without fixed cells, the leading fixed rows and columns, FFixedRightCols and FFixedFooters
    // are excluded. CellsLoaded is called once after all cells are written rather than once per
    // cell.
    const int firstCol = doFixed ? 0 : FixedCols();
    const int lastCol = doFixed ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    const int firstRow = doFixed ? 0 : FixedRows();
    const int lastRow = doFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            fill(c, r);
    m_ext.CellsLoaded();
}

void TExtGridCells::TextFill(bool doFixed, const QString &text)
{
    FillRange(doFixed, [&](int c, int r) { SetCellEx(c, r, text); });
}

void TExtGridCells::FormatFill(bool doFixed, const QString &format)
{
    // The column and row are passed to the format as its two arguments in that order.
    FillRange(doFixed, [&](int c, int r) { SetCellEx(c, r, platform::Format(format, {c, r})); });
}

void TExtGridCells::RandomFill(bool doFixed, int rnd, const std::function<int(int)> &random)
{
    // The default source gives 0 to bound-1, and 0 for a bound of zero or less; a caller's
    // function receives rnd unchanged.
    auto next = random ? random : [](int bound) { return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0; };
    FillRange(doFixed, [&](int c, int r) { SetInts(c, r, next(rnd)); });
}

void TExtGridCells::LinearFill(bool doFixed)
{
    // Each cell gets its own coordinates as text, for example "3:5" for column 3, row 5.
    FillRange(doFixed, [&](int c, int r) { SetCellEx(c, r, QStringLiteral("%1:%2").arg(c).arg(r)); });
}

// --- Header lists ---

void TExtGridCells::SetColumnHeaders(const platform::TStringList &list)
{
    // OnChange is detached during Assign so its handler does not run for the new list; it is put
    // back afterwards, and ColumnHeadersChanged is sent once.
    const auto handler = std::move(m_columnHeaders->OnChange);
    m_columnHeaders->OnChange = nullptr;
    m_columnHeaders->Assign(&list);
    m_columnHeaders->OnChange = handler;
    m_ext.ColumnHeadersChanged();
    if (FixedRows() > 0)
        ClearColumnHeaders();
    ShowColumnHeaders();
}

void TExtGridCells::SetRowHeaders(const platform::TStringList &list, bool designing)
{
    const auto handler = std::move(m_rowHeaders->OnChange);
    m_rowHeaders->OnChange = nullptr;
    m_rowHeaders->Assign(&list);
    m_rowHeaders->OnChange = handler;
    // Old row headers are cleared only at design time; otherwise the new names are written over
    // column 0 and rows past the list keep their text.
    if (designing && FixedCols() > 0)
        ClearRowHeaders();
    ShowRowHeaders();
}

void TExtGridCells::ClearColumnHeaders()
{
    for (int c = 0; c < TotalColCount(); ++c)
        SetCellEx(c, 0, QString());
}

void TExtGridCells::ShowColumnHeaders()
{
    // Headers go into row 0, one per column, limited by both the list length and the column count,
    // with escaped line breaks turned back into real ones.
    if (FixedRows() <= 0 || RowCount() == 0)
        return;
    for (int i = 0; i < m_columnHeaders->Count() && i < TotalColCount(); ++i)
        SetCellEx(i, 0, UnescapeLineBreaks(m_columnHeaders->Strings(i)));
}

void TExtGridCells::ClearRowHeaders()
{
    for (int r = 0; r < RowCount(); ++r)
        SetCellEx(0, r, QString());
}

void TExtGridCells::ShowRowHeaders()
{
    if (FixedCols() <= 0 || TotalColCount() == 0)
        return;
    for (int i = 0; i < m_rowHeaders->Count() && i < RowCount(); ++i)
        SetCellEx(0, i, UnescapeLineBreaks(m_rowHeaders->Strings(i)));
}

} // namespace grid

namespace grid {

// --- Column order and views ---

void TExtGridCells::SetColumnOrder()
{
    // The identity order 0 to ColCount-1, with no hidden columns included.
    m_columnOrder.Clear();
    for (int c = 0; c < ColCount(); ++c)
        m_columnOrder.Add(c);
}

void TExtGridCells::ResetColumnOrder()
{
    UnHideColumnsAll();
    if (m_columnOrder.Count() == 0) {
        SetColumnOrder();
        return;
    }
    // Passes repeat until one moves nothing. Each move returns the column at index i to the stored
    // index, but only when that index lies to its left.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < m_columnOrder.Count() && i < ColCount(); ++i) {
            const int target = m_columnOrder[i];
            if (target < i && target >= 0) {
                MoveColumn(i, target);
                moved = true;
            }
        }
    }
}

int TExtGridCells::ColumnPosition(int col) const
{
    // With no order recorded, columns map to themselves; a column missing from the order keeps its
    // own index. Columns at or after FGroupColumn shift down one. Example: order 0,2,1 maps column
    // 1 to position 2, and with FGroupColumn 0 that becomes 1.
    if (m_columnOrder.Count() == 0)
        return col;
    int position = col;
    const int n = std::min(m_columnOrder.Count(), ColCount() + NumHiddenColumns());
    for (int i = 0; i < n; ++i) {
        if (m_columnOrder[i] == col) {
            position = i;
            break;
        }
    }
    if (FGroupColumn != -1 && col >= FGroupColumn)
        --position;
    return position;
}

int TExtGridCells::ColumnAtPosition(int position)
{
    // The identity order is built on first use. A position outside the order list is returned
    // unchanged, and the group adjustment here adds one, the inverse of ColumnPosition.
    if (m_columnOrder.Count() == 0) {
        SetColumnOrder();
        if (m_columnOrder.Count() == 0)
            return position;
    }
    if (position < 0 || position >= m_columnOrder.Count())
        return position;
    int col = m_columnOrder[position];
    if (FGroupColumn != -1 && col >= FGroupColumn)
        ++col;
    return col;
}

int TExtGridCells::ColumnByHeader(const QString &value) const
{
    // Returns the first column whose row-0 text equals value exactly, or -1 when none matches.
    for (int c = 0; c < TotalColCount(); ++c)
        if (AllCells(c, 0) == value)
            return c;
    return -1;
}

QString TExtGridCells::OriginalCells(int col, int row) const
{
    const int position = ColumnPosition(col);
    // ColumnPosition gives -1 when the group shift takes position 0 down; the column index is then
    // used as it is.
    return GetCellEx(position == -1 ? col : position, row);
}

void TExtGridCells::SetOriginalCells(int col, int row, const QString &value)
{
    const int position = ColumnPosition(col);
    SetCellEx(position == -1 ? col : position, row, value);
}

int TExtGridCells::UnSortedRowIndex(int row) const
{
    // Linear search of the sort table for the row; a row not found maps to Count, one past the
    // last entry, and an empty table maps each row to itself.
    if (m_sortRowXRef.Count() == 0)
        return row;
    for (int i = 0; i < m_sortRowXRef.Count(); ++i)
        if (m_sortRowXRef[i] == row)
            return i;
    return m_sortRowXRef.Count();
}

int TExtGridCells::SortedRowIndex(int row) const
{
    // The row is mapped through the sort table when it lies inside it, then through RealRowIndex.
    const int sorted = row >= 0 && row < m_sortRowXRef.Count() ? m_sortRowXRef[row] : row;
    return RealRowIndex(sorted);
}

QString TExtGridCells::UnSortedCells(int col, int row) const
{
    // Rows past the sort table are read directly; SetUnSortedCells writes such rows the same way.
    if (row >= m_sortRowXRef.Count())
        return GetCellEx(col, row);
    return GetCellEx(col, UnSortedRowIndex(row));
}

void TExtGridCells::SetUnSortedCells(int col, int row, const QString &value)
{
    SetCellEx(col, row >= m_sortRowXRef.Count() ? row : UnSortedRowIndex(row), value);
}

int TExtGridCells::LinesInCell(int col, int row) const { return CountTextLines(GetCellEx(col, row), true); }

platform::TRect TExtGridCells::UsedCells() const
{
    // The bounding box of non-empty cells. Rows are scanned in order, so top is the first row that
    // has text and bottom the last. An empty grid gives an all-zero rectangle.
    int left = -1, top = -1, right = -1, bottom = -1;
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColCount(); ++c) {
            if (GetCellEx(c, r).isEmpty())
                continue;
            left = left < 0 ? c : std::min(left, c);
            right = std::max(right, c);
            top = top < 0 ? r : top;
            bottom = r;
        }
    }
    if (left < 0)
        return platform::TRect(0, 0, 0, 0);
    return platform::TRect(left, top, right, bottom);
}

// When fixed cells, or the matching fixed rows or columns, are saved, the whole grid is used;
// otherwise the save range leaves out the fixed cells on both sides. Example: 10 columns, 1 fixed
// column, 1 fixed right column gives columns 1 to 8, a count of 8.
int TExtGridCells::SaveStartCol() const { return FSaveFixedCells || FSaveFixedCols ? 0 : FixedCols(); }
int TExtGridCells::SaveStartRow() const { return FSaveFixedCells || FSaveFixedRows ? 0 : FixedRows(); }
int TExtGridCells::SaveEndCol() const { return FSaveFixedCells || FSaveFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1; }
int TExtGridCells::SaveEndRow() const { return FSaveFixedCells || FSaveFixedRows ? RowCount() - 1 : RowCount() - FFixedFooters - 1; }
int TExtGridCells::SaveColCount() const
{
    return FSaveFixedCells || FSaveFixedCols ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}
int TExtGridCells::SaveRowCount() const
{
    return FSaveFixedCells || FSaveFixedRows ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

int TExtGridCells::GetPrintColWidth(int col) const
{
    // An index outside the stored print widths throws EExtGridError instead of reading out of
    // range.
    if (col < 0 || col >= static_cast<int>(m_printWidths.size()))
        throw EExtGridError(QStringLiteral("Columns is not in valid range"));
    return m_printWidths[col];
}

int TExtGridCells::GetPrintColOffset(int col) const
{
    if (col < 0 || col >= static_cast<int>(m_printOffsets.size()))
        throw EExtGridError(QStringLiteral("Columns is not in valid range"));
    return m_printOffsets[col];
}

void TExtGridCells::SetPrintColumn(int col, int width, int offset)
{
    if (col < 0 || col >= static_cast<int>(m_printWidths.size()))
        throw EExtGridError(QStringLiteral("Columns is not in valid range"));
    m_printWidths[col] = width;
    m_printOffsets[col] = offset;
}

} // namespace grid
