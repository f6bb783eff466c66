// The string grid's sizing, numbering, swapping and selection members and
// its text measuring and placement: columns and rows to their contents,
// columns fitted to the control, the control to its cells, automatic
// numbers, exchanged columns and rows, which cells are selected and what
// text they hold, paddings, line counts, rotated text and cell-range
// repaints. The arithmetic that needs no widget is CellPlacement's.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/CellPlacement.h"

#include "grid/markup/TextUtils.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

bool IsCheckBoxCellType(TCellType type)
{
    return type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRadioButton;
}

} // namespace

// ---- columns

void TExtStringGrid::DoAutoSizeCol(int col, bool growOnly)
{
    // Col is a display index: the cells are read through DisplToRealCol, but the width is stored
    // under the display index.
    if (col < 0 || col >= ColCount())
        return;
    const int realCol = DisplToRealCol(col);
    int first = 0;
    int last = RowCount() - 1;
    // ColumnSize().Rows() chooses the rows to measure. arNormal takes the body rows between the
    // fixed rows and the footers, so 10 rows with 1 fixed and 1 footer measure rows 1 to 8.
    // arFixed takes only the fixed header rows, and arAll takes every row.
    switch (ColumnSize().Rows()) {
    case arNormal:
        first = FixedRows();
        last = RowCount() - FixedFooters() - 1;
        break;
    case arFixed:
        last = FixedRows() - 1;
        break;
    case arAll:
        break;
    }
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        // Cells of a horizontal merge are left out of the measure.
        if (IsXMergedCell(realCol, row))
            continue;
        TPoint text;
        CalcCellTextSize(realCol, col, text, false, false, row);
        const TCellGraphicInfo graphic = GetCellGraphicInfo(realCol, row);
        // A cell's width is its graphic plus its text. An always-visible drop-down button adds 16,
        // and the sort indicator adds 10, but only in the column the grid is sorted by.
        int w = GetCellGraphicSize(realCol, row).X + text.X;
        if (ControlLook().DropDownAlwaysVisible() && HasComboBox(realCol, row))
            w += 16;
        if (IsSortIndicatorCell(col, row) && realCol == SortSettings().Column())
            w += 10;
        // A graphic aligned haFull replaces that sum: its width less two grid lines, the X offset
        // and 2.
        if (graphic.Graphic && graphic.HAlign == haFull)
            w = GetCellGraphicSize(realCol, row).X - (2 * GridLineWidth() + FXYOffset.X + 2);
        widest = std::max(widest, w);
    }
    // Width 80 with padding 4 and line width 1 gives 80 + 4 + 2 + 2 = 88. In grow-only mode a
    // column already at least that wide is left untouched.
    int width = widest + GetHorzPadding() + 2 * GridLineWidth() + 2;
    if (growOnly && ColWidths(col) >= width)
        return;
    // UpdateColSize receives the unclamped width; only the stored width is clamped to
    // FMinColWidth..FMaxColWidth.
    UpdateColSize(col, width);
    SetColWidths(col, ClampValue(width, FMinColWidth, FMaxColWidth));
}

void TExtStringGrid::AutoSizeCol(int col, int padding)
{
    if (col < 0 || col >= ColCount())
        return;
    // Grow-only comes from FSizeGrowOnly. The padding is added after measuring and the result is
    // clamped again, so padding 0 keeps the measured width.
    DoAutoSizeCol(col, FSizeGrowOnly);
    if (padding != 0)
        SetColWidths(col, ClampValue(ColWidths(col) + padding, FMinColWidth, FMaxColWidth));
}

void TExtStringGrid::AutoSizeColumns(bool doFixedCols, int padding)
{
    // Without doFixedCols, the fixed left columns and the fixed right columns are both skipped.
    const int first = doFixedCols ? 0 : FixedCols();
    const int last = doFixedCols ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    for (int col = first; col <= last; ++col)
        AutoSizeCol(col, padding);
}

// ---- rows

void TExtStringGrid::DoAutoSizeRow(int row, bool growOnly, int padding)
{
    if (row < 0 || row >= RowCount())
        return;
    // Taken before the row is resized, so that a row that grows while typing and pushes rows out
    // of view can have its in-place editor shown again.
    const bool allVisible = TBaseGrid::FixedRows() + VisibleRowCount() >= RowCount();
    const bool typing = EditModeOn() && SizeWhileTyping().Height();
    int tallest = 0;
    for (int col = 0; col < ColCount(); ++col) {
        const int realCol = DisplToRealCol(col);
        if (IsIgnoredColumn(realCol))
            continue;
        if (IsYMergedCell(realCol, row))
            continue; // a cell of a vertical merge takes no part
        const TCellType type = GetCellType(realCol, row);
        // Check boxes and radio buttons count as one default row height, whatever text they hold.
        if (IsCheckBoxCellType(type)) {
            tallest = std::max(tallest, DefaultRowHeight());
            continue;
        }
        TPoint text;
        CalcCellTextSize(realCol, col, text, false, WordWrap(), row);
        int th = text.Y;
        TPoint graphicSize;
        CalcCellGraphicSize(realCol, row, graphicSize, padding);
        int gh = graphicSize.Y;
        const TCellGraphicInfo graphic = GetCellGraphicInfo(realCol, row);
        // A vaFull graphic adds nothing when the cell has text, and one default row height when it
        // has none.
        if (graphic.Graphic && graphic.VAlign == vaFull)
            gh = th > 0 ? 0 : DefaultRowHeight();
        // A data or virtual check box with a graphic is measured by its graphic alone.
        if ((type == ctDataCheckBox || type == ctVirtCheckBox) && gh > 0)
            th = 0;
        tallest = std::max(tallest, th + gh);
    }
    // Vertical padding 4, tallest cell 16 and line width 1 give 22, or 24 with
    // FXYOffsetTopLeftOnly.
    int height = GetVertPadding() + tallest + 2 * GridLineWidth();
    if (FXYOffsetTopLeftOnly)
        height += 2;
    if (!(growOnly && RowHeights(row) >= height))
        SetRowHeights(row, ClampValue(height, FMinRowHeight, FMaxRowHeight));
    if (allVisible && typing && TBaseGrid::FixedRows() + VisibleRowCount() < RowCount())
        ShowInplaceEdit(); // the editor follows its grown row
}

void TExtStringGrid::AutoSizeRow(int row, int padding)
{
    if (row < 0 || row >= RowCount())
        return;
    DoAutoSizeRow(row, FSizeGrowOnly, padding);
    // The padding is added after measuring and clamped again.
    if (padding != 0)
        SetRowHeights(row, ClampValue(RowHeights(row) + padding, FMinRowHeight, FMaxRowHeight));
}

// The row is measured with the font of its first non-fixed column, or of the last column when
// every column is fixed. The height is not measured per cell.
void TExtStringGrid::SetRowHeightForLines(int row, int lines, int padding)
{
    if (row < 0 || row >= RowCount())
        return;
    TCanvas &canvas = Canvas();
    platform::TBrush brush = canvas.Brush;
    // The max with 0 keeps the index valid when ColCount is 0.
    const int col = std::min(FixedCols(), ColCount() - 1);
    GetFontProperties(std::max(col, 0), DisplToRealCol(std::max(col, 0)), row, brush, canvas.Font,
                      platform::TGridDrawState());
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    // Each line takes h plus an eighth of h. With h 16, three lines and padding 4 give 4 + 3 × 18
    // = 58, then clamped.
    SetRowHeights(row, ClampValue(padding + lines * (h + h / 8), FMinRowHeight, FMaxRowHeight));
}

void TExtStringGrid::AutoSizeRows(bool doFixedRows, int padding)
{
    if (RowCount() <= 0)
        return;
    const int first = doFixedRows ? 0 : FixedRows();
    // Progress is reported as a start at the first row, one step per row, and done with -1.
    ExportNotification(esExportStart, first);
    for (int row = first; row < RowCount(); ++row) {
        ExportNotification(esExportNextRow, row);
        // Word-wrapped rows are measured cell by cell. Otherwise a row is as tall as its line
        // count times the font height.
        if (WordWrap())
            AutoSizeRow(row, padding);
        else
            SetRowHeightForLines(row, MaxLinesInRow(row), padding);
    }
    ExportNotification(esExportDone, -1);
}

// Widths and heights come from one pass over the cells. Column widths are set directly, unless
// FSizeGrowOnly keeps a wider current width. Rows only ever grow. BeginUpdate and EndUpdate
// bracket all the changes.
void TExtStringGrid::AutoSizeCells(bool doFixedCells, int paddingX, int paddingY)
{
    BeginUpdate();
    const int firstCol = doFixedCells ? 0 : FixedCols();
    const int firstRow = doFixedCells ? 0 : FixedRows();
    std::vector<int> rowHeights(static_cast<size_t>(std::max(RowCount(), 0)), 0);
    for (int col = firstCol; col < ColCount(); ++col) {
        const int realCol = DisplToRealCol(col);
        int widest = 0;
        for (int row = firstRow; row < RowCount(); ++row) {
            TPoint text;
            CalcCellTextSize(realCol, col, text, false, false, row);
            const TPoint graphic = GetCellGraphicSize(realCol, row);
            // Each cell's width and height are clamped on their own before the column or row
            // maximum is taken.
            const int w = ClampValue(graphic.X + text.X + paddingX + FXYOffset.X, FMinColWidth, FMaxColWidth);
            const int h = ClampValue(std::max(graphic.Y, text.Y) + paddingY + FXYOffset.Y, FMinRowHeight, FMaxRowHeight);
            // Merged cells count only in the direction they are not merged in.
            if (!IsXMergedCell(realCol, row))
                widest = std::max(widest, w);
            if (!IsYMergedCell(realCol, row))
                rowHeights[static_cast<size_t>(row)] = std::max(rowHeights[static_cast<size_t>(row)], h);
        }
        if (FSizeGrowOnly)
            widest = std::max(widest, ColWidths(col));
        SetColWidths(col, widest);
    }
    for (int row = firstRow; row < RowCount(); ++row)
        if (rowHeights[static_cast<size_t>(row)] > RowHeights(row))
            SetRowHeights(row, rowHeights[static_cast<size_t>(row)]);
    EndUpdate();
}

int TExtStringGrid::ScrollBarWidth() const
{
    // The style's scroll bar extent, used as the width a vertical scroll bar takes.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TExtStringGrid::AutoFitColumns(bool doFixedCells)
{
    if (ColCount() <= 0)
        return;
    // A is the scroll bar width when a vertical bar is forced, or when rows overflow and scroll
    // bars are enabled. B is 4 for a single border.
    const bool rowsOverflow = VisibleRowCount() + TBaseGrid::FixedRows() < RowCount();
    const int a = FScrollBarAlways == saVert || (ScrollBars() != platform::ssNone && rowsOverflow) ? ScrollBarWidth() : 0;
    const int b = BorderStyle() == platform::bsSingle ? 4 : 0; // a single 3-D border
    // A lone column fills the width less the scroll bar and 5. The border is not subtracted here.
    if (ColCount() < 2) {
        SetColWidths(0, width() - a - 5);
        return;
    }
    const int first = doFixedCells ? 0 : FixedCols();
    const int last = doFixedCells ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    if (last < first)
        return;
    int available = width();
    // Without doFixedCells the fixed left and right columns keep their widths, and their space is
    // taken off what is shared out.
    if (!doFixedCells) {
        for (int col = 0; col < FixedCols(); ++col)
            available -= ColWidths(col);
        for (int col = ColCount() - FixedRightCols(); col < ColCount(); ++col)
            available -= ColWidths(col);
    }
    int lines = 0;
    const platform::TGridOptions options = Options();
    // One grid line per scrollable column. With doFixedCells, one pixel more per fixed column when
    // fixed vertical lines are drawn.
    if (options.Contains(platform::goVertLine))
        lines = GridLineWidth() * (ColCount() - FixedCols() - FixedRightCols());
    if (options.Contains(platform::goFixedVertLine) && doFixedCells)
        lines += FixedCols() + FixedRightCols();
    std::vector<int> widths;
    for (int col = first; col <= last; ++col)
        widths.push_back(ColWidths(col));
    // FitColumnWidths changes the widths in place; when it returns false, the grid keeps its
    // widths. For example, a 400-pixel grid with a 50-pixel fixed column, a 17-pixel scroll bar
    // and a single border shares out 400 - 50 - 17 - 4 = 329.
    if (!FitColumnWidths(widths, available - a - b, lines))
        return;
    BeginUpdate();
    for (int col = first; col <= last; ++col)
        SetColWidths(col, widths[static_cast<size_t>(col - first)]);
    EndUpdate();
}

void TExtStringGrid::SizeToCols()
{
    int sum = 0;
    for (int col = 0; col < ColCount(); ++col)
        sum += ColWidths(col);
    // The frame is the widget width less the viewport width. Columns summing to 300 in a widget
    // 320 wide with a 300-wide viewport give 320.
    resize(sum + (width() - viewport()->width()), height());
}

void TExtStringGrid::SizeToRows()
{
    int sum = 0;
    for (int row = 0; row < RowCount(); ++row)
        sum += RowHeights(row);
    resize(width(), sum + (height() - viewport()->height()));
}

void TExtStringGrid::SizeToCells()
{
    const platform::TScrollStyle bars = ScrollBars();
    // Scroll bars are off while measuring, so the frame difference excludes them. The old setting
    // is restored afterwards.
    SetScrollBars(platform::ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

// ---- numbering

void TExtStringGrid::AutoNumberCol(int col)
{
    if (RowCount() <= 0)
        return;
    const int last = RowCount() - FixedFooters() - 1;
    // Body rows are numbered from FAutoNumberStart past the fixed rows up to the last row before
    // the footers. Descending writes the same numbers bottom-up. With 1 fixed row, 6 rows, no
    // footers, start 0 and offset 0, k runs 1 to 5; descending, k 1 writes 1 into row 1 + 5 - 1 =
    // 5.
    for (int k = FixedRows() + FAutoNumberStart; k <= last; ++k) {
        const int number = k - FixedRows() + 1 + FAutoNumberOffset;
        const int row = FAutoNumberDirection == sdAscending ? k : FixedRows() + last - k;
        SetInts(col, row, number);
    }
}

void TExtStringGrid::AutoNumberRow(int row)
{
    if (ColCount() <= 0)
        return;
    const int last = ColCount() - FixedRightCols() - 1;
    // The same numbering across a row, stopping before the fixed right columns.
    for (int k = FixedCols() + FAutoNumberStart; k <= last; ++k) {
        const int number = k - FixedCols() + 1 + FAutoNumberOffset;
        const int col = FAutoNumberDirection == sdAscending ? k : FixedCols() + last - k;
        SetInts(col, row, number);
    }
}

// ---- swapping

void TExtStringGrid::SwapColumns(int col1, int col2)
{
    // The cells trade places by real column, the widths by display index. The sort column and any
    // cell control on either real column are switched too, so they stay with their data.
    if (col1 == col2 || col1 < 0 || col2 < 0 || col1 >= ColCount() || col2 >= ColCount())
        return;
    const int real1 = DisplToRealCol(col1);
    const int real2 = DisplToRealCol(col2);
    BeginUpdate();
    for (int row = 0; row < RowCount(); ++row)
        Model().ExchangeCells(real1, row, real2, row);
    const int width1 = ColWidths(col1);
    SetColWidths(col1, ColWidths(col2));
    SetColWidths(col2, width1);
    TSortSettings &sort = SortSettings();
    if (sort.Column() == real1)
        sort.SetColumn(real2);
    else if (sort.Column() == real2)
        sort.SetColumn(real1);
    for (int i = 0; i < m_controlList.Count(); ++i) {
        TControlItem *item = m_controlList.GetControl(i);
        if (item->X == real1)
            item->X = real2;
        else if (item->X == real2)
            item->X = real1;
    }
    EndUpdate();
    // Controls are repositioned only after EndUpdate has applied the swap.
    CellControlsUpdate();
    Invalidate();
}

void TExtStringGrid::SwapRows(int row1, int row2)
{
    if (row1 == row2 || row1 < 0 || row2 < 0 || row1 >= RowCount() || row2 >= RowCount())
        return;
    // Whole rows trade places, hidden columns' cells with them.
    Store().SwapRows(row1, row2);
    const int height1 = RowHeights(row1);
    SetRowHeights(row1, RowHeights(row2));
    SetRowHeights(row2, height1);
    for (int i = 0; i < m_controlList.Count(); ++i) {
        TControlItem *item = m_controlList.GetControl(i);
        // Control rows are matched against the swapped row indices as given.
        if (item->Y == row1)
            item->Y = row2;
        else if (item->Y == row2)
            item->Y = row1;
    }
    CellControlsUpdate();
    Invalidate();
}

// ---- selection

void TExtStringGrid::SelectCells(int fromCol, int fromRow, int toCol, int toRow)
{
    SetSelection(platform::TGridRect{fromCol, fromRow, toCol, toRow});
}

bool TExtStringGrid::IsSelected(int col, int row)
{
    // Fixed cells never count as selected.
    if (row < TBaseGrid::FixedRows() || col < TBaseGrid::FixedCols())
        return false;
    TMouseActions &mouse = MouseActions();
    // The disjunct modes are checked in order: cells, then rows, then columns. Only when none is
    // on does the selection rectangle decide.
    if (mouse.DisjunctCellSelect())
        return m_disjunctCells.Contains(col, row);
    if (mouse.DisjunctRowSelect())
        return row < RowCount() && GetRowSelect(row);
    if (mouse.DisjunctColSelect())
        return col < ColCount() && GetColSelect(col);
    return Selection().Contains(col, row);
}

QString TExtStringGrid::RichCellToText(int col, int row) { return RichTextToPlainText(Cells(col, row)); }

QString TExtStringGrid::SelectedText()
{
    const platform::TGridRect sel = Selection();
    int firstCol = sel.Left;
    int lastCol = sel.Right;
    // With row select and OleEntireRows, every column of a selected row is copied.
    if (Options().Contains(platform::goRowSelect) && DragDropSettings().OleEntireRows()) {
        firstCol = 0;
        lastCol = ColCount() - 1;
    }
    std::vector<int> rows;
    if (MouseActions().DisjunctRowSelect()) {
        for (int row = TBaseGrid::FixedRows(); row < RowCount(); ++row)
            if (GetRowSelect(row))
                rows.push_back(row);
    } else {
        for (int row = sel.Top; row <= sel.Bottom; ++row)
            rows.push_back(row);
    }
    // Rows are joined by CR LF and columns by tab.
    QString result;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            result += QLatin1String("\r\n");
        for (int col = firstCol; col <= lastCol; ++col) {
            const int realCol = DisplToRealCol(col);
            QString text = Cells(realCol, rows[i]);
            if (text.contains(QLatin1String("{\\")))
                text = RichCellToText(realCol, rows[i]);
            // In Excel clipboard format, text of more than one line is quoted.
            if (FExcelClipboardFormat && CountTextLines(text, FMultilineCells) > 1)
                QuoteMultiLineText(text);
            result += text;
            if (col < lastCol)
                result += u'\t';
        }
    }
    return result;
}

// ---- measuring and placing text

int TExtStringGrid::MaxLinesInRow(int row)
{
    // Without multiline cells every row counts as one line.
    if (ColCount() <= 0 || !FMultilineCells)
        return 1;
    int lines = 1;
    for (int col = 0; col < ColCount(); ++col)
        lines = std::max(lines, CountTextLines(Cells(DisplToRealCol(col), row), true));
    return lines;
}

int TExtStringGrid::GetMaxColumnTextLength(int col)
{
    int longest = 0;
    for (int row = 0; row < RowCount(); ++row) {
        QString text = Cells(col, row);
        SaveCell(col, row, text);
        // Each pass takes the first line off text, so the loop ends when text is empty. An empty
        // cell still gives one pass of length 0.
        do {
            longest = std::max(longest, static_cast<int>(ExtractFirstLine(text, FMultilineCells).size()));
        } while (!text.isEmpty());
    }
    return longest;
}

void TExtStringGrid::CalcRotatedTextRect(TRect &r, int angle, const QString &text, int hAlign, int vAlign)
{
    const platform::TSize extent = Canvas().TextExtent(text);
    // The rectangle is shrunk by 2 on each side before the rotated text is aligned in it.
    r.Left += 2;
    r.Top += 2;
    r.Right -= 2;
    r.Bottom -= 2;
    const TRotatedExtent e = RotatedExtent(extent.cx, extent.cy, angle);
    AlignRotatedText(r, hAlign, vAlign, angle, e.Wc, e.Hs, e.Ws, e.Hc);
}

void TExtStringGrid::InvalidateGridRect(const platform::TGridRect &cells)
{
    const TRect a = CellRect(cells.Left, cells.Top);
    const TRect b = CellRect(cells.Right, cells.Bottom);
    // An empty corner rectangle is dropped. With both empty nothing is repainted; otherwise the
    // union of the two corner cells is repainted.
    if (a.IsEmpty() && b.IsEmpty())
        return;
    if (a.IsEmpty() || b.IsEmpty()) {
        InvalidateRect(a.IsEmpty() ? b : a);
        return;
    }
    InvalidateRect(TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                         std::max(a.Bottom, b.Bottom)));
}

void TExtStringGrid::ChangeScale(int m, int d)
{
    if (m == d || d == 0)
        return;
    // Products are taken in 64 bits before dividing, so 20 scaled by 144/96 gives 30 with no
    // overflow for large values.
    auto scale = [m, d](int value) { return static_cast<int>(static_cast<long long>(value) * m / d); };
    // The grid's own sizes and font first.
    SetDefaultRowHeight(scale(DefaultRowHeight()));
    for (int col = 0; col < ColCount(); ++col)
        SetColWidths(col, scale(ColWidths(col)));
    platform::TFont font = Font();
    font.SetSize(scale(font.Size()));
    SetFont(font);
    // In design mode the fixed and active-cell fonts keep their sizes.
    if (Designing())
        return;
    platform::TFont fixedFont = m_fixedFont;
    fixedFont.SetSize(scale(fixedFont.Size()));
    SetFixedFont(fixedFont);
    platform::TFont activeFont = m_activeCellFont;
    activeFont.SetSize(scale(activeFont.Size()));
    SetActiveCellFont(activeFont);
}

} // namespace grid
