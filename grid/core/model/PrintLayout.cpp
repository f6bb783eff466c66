/*
 * Lays out a rectangle of grid cells for printing. Run resets the run values, measures the
 * columns, fits them to the page width, then cuts the columns into bands and steps each band's
 * rows down pages, with y falling from 0. PrintRowHeight, PrintRow, HeaderFooterHeights, PageFrame
 * and NextPage work on the shared page counters and tables that Run keeps. Free helpers convert
 * font sizes and build the page number and header texts.
 */
#include "grid/core/model/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grid {

using platform::TPoint;
using platform::TSize;

// Converts points to 0.1 mm (254/72 per point) at the scale, truncates toward zero and negates.
// Example: 10 pt gives 35.27, which becomes -35.
int MapFontHeight(int pointSize, double fontScale)
{
    return -static_cast<int>(std::trunc(pointSize * 254 / 72.0 * fontScale));
}

// Truncates toward zero and keeps the sign. Example: 35 gives 9.92, which becomes 9.
int MapFontSize(int height)
{
    return static_cast<int>(std::trunc(height * 72 / 254.0));
}

QString JoinWithBlank(const QString &a, const QString &b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + QLatin1Char(' ') + b;
    return a.isEmpty() ? b : a;
}

// Example: PagesDone 2, offsets 0, separator "/" and PageCount 5 give "3/5". With several bands,
// PageInBand 0 in Band 2 gives "1-2".
QString PageNumberText(const TPrintLayout &layout, const QString &pageNumSep, int pageNumberOffset, int maxPagesOffset)
{
    if (layout.SeveralBands)
        return QStringLiteral("%1-%2").arg(layout.PageInBand + 1).arg(layout.Band);
    const int page = layout.PagesDone + pageNumberOffset + 1;
    // A job that did not count its pages knows no total.
    if (!pageNumSep.isEmpty() && layout.PageCount > 1 && layout.PageCount != INT_MAX)
        return QStringLiteral("%1%2%3").arg(page).arg(pageNumSep).arg(layout.PageCount + maxPagesOffset);
    return QString::number(page);
}

// Items go in as time, date, page number, then title. At the left positions each one is put in
// front, so the later items read leftmost. A non-empty TitleText wins over the lines. Markup lines
// are concatenated with nothing between them. Otherwise only the first plain line is used.
TPrintHeaderTexts BuildHeaderTexts(const TPrintHeaderItems &items)
{
    TPrintHeaderTexts out;
    auto add = [&](TPrintPosition at, const QString &item) {
        if (at == ppNone)
            return;
        QString &text = out.At[at];
        if (at == ppTopLeft || at == ppBottomLeft)
            text = item + QLatin1Char(' ') + text;
        else
            text = text + QLatin1Char(' ') + item;
    };
    add(items.Time, items.TimeText);
    add(items.Date, items.DateText);
    add(items.PageNr, items.PagePrefix + QLatin1Char(' ') + items.PageText + QLatin1Char(' ') + items.PageSuffix);
    if (!items.TitleText.isEmpty()) {
        add(items.Title, items.TitleText);
    } else if (items.TitleLinesAreMarkup) {
        out.MarkupTitle = items.TitleLines.join(QString());
    } else if (!items.TitleLines.isEmpty() && items.Title != ppNone) {
        QString &text = out.At[items.Title];
        if (items.Title == ppTopLeft || items.Title == ppBottomLeft)
            text = JoinWithBlank(items.TitleLines.first(), text);
        else
            text = JoinWithBlank(text, items.TitleLines.first());
    }
    return out;
}

namespace {
// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

// Fixed rows kept by FixedCellsAlways pass before any selection test. Disjunct row selection asks
// the host for each row. Otherwise the rows of the selection rectangle pass.
bool TPrintLayout::IsPrintedRow(int row) const
{
    if (!SelectedOnly)
        return true;
    if (row < m_host.FixedRows() && Settings.FixedCellsAlways)
        return true;
    if (Selection.DisjunctRowSelect)
        return m_host.RowSelect(row);
    return row >= Selection.Selection.Top && row <= Selection.Selection.Bottom;
}

// With disjunct row selection every column prints, even before the fixed-column rule is tested.
bool TPrintLayout::IsPrintedCol(int col) const
{
    if (!SelectedOnly)
        return true;
    if (Selection.DisjunctRowSelect)
        return true;
    if (col < m_host.FixedCols() && Settings.FixedCellsAlways)
        return true;
    if (Selection.DisjunctColSelect)
        return m_host.ColSelect(col);
    return col >= Selection.Selection.Left && col <= Selection.Selection.Right;
}

// With NoAutoSize the screen widths are scaled. Example: 100 px at 96 dpi gives 264.58, which
// rounds to 265. Otherwise every row of the rectangle is measured, plus the fixed rows above it
// when they repeat. A cell merged along x never widens its column. With UseFixedWidth a column
// gets FixedWidth once any of its printed cells is unmerged.
void TPrintLayout::CalcColWidths()
{
    for (int c = Cells.Left; c <= Cells.Right; ++c)
        MaxWidths[c] = 0;
    m_cellHeights.clear();
    if (Settings.NoAutoSize) {
        for (int c = Cells.Left; c <= Cells.Right; ++c)
            if (IsPrintedCol(c))
                MaxWidths[c] = RoundHalfEven(m_host.ScreenColWidth(c) * ScreenScale);
        return;
    }
    std::vector<int> rows;
    if (Settings.RepeatFixedRows)
        for (int r = 0; r < m_host.FixedRows() && r < Cells.Top; ++r)
            rows.push_back(r);
    for (int r = Cells.Top; r <= Cells.Bottom; ++r)
        rows.push_back(r);
    // Each cell is measured once: where every column is printed and rows
    // take their height from their cells, the heights come from the same
    // measures as the widths (at the unscaled font; PrintRowHeight uses
    // them while the fit keeps that scale).
    bool everyCol = true;
    for (int c = Cells.Left; c <= Cells.Right && everyCol; ++c)
        everyCol = IsPrintedCol(c);
    const bool keepHeights =
        everyCol && !Settings.UseFixedWidth && !Settings.UseFixedHeight && !Settings.NoAutoSizeRow;
    // Indexed by row up to Bottom. Rows that are never measured stay at -1, so PrintRowHeight
    // measures them itself.
    if (keepHeights)
        m_cellHeights.assign(static_cast<size_t>(Cells.Bottom) + 1, -1);
    for (int r : rows) {
        int maxHeight = 0;
        int lastHeight = 0;
        for (int c = Cells.Left; c <= Cells.Right; ++c) {
            if (!IsPrintedCol(c))
                continue;
            const int real = m_host.RealCol(c);
            if (Settings.UseFixedWidth) {
                if (Settings.FixedWidth > MaxWidths[c] && !m_host.IsXMerged(real, r))
                    MaxWidths[c] = Settings.FixedWidth;
                continue;
            }
            const TSize size = m_host.MeasureCell(*this, real, r);
            if (size.cx > MaxWidths[c] && !m_host.IsXMerged(real, r))
                MaxWidths[c] = size.cx;
            lastHeight = size.cy;
            if (keepHeights && size.cy > maxHeight && !m_host.IsYMerged(real, r))
                maxHeight = size.cy;
        }
        // The tallest cell not merged along y. When every cell is merged or measures 0, the last
        // cell measured is used.
        if (keepHeights)
            m_cellHeights[static_cast<size_t>(r)] = maxHeight != 0 ? maxHeight : lastHeight;
    }
}

// f is the room left by the page width minus the margins and every gap, divided by total - gaps,
// which is the sum of the widths when every column prints. Example: width 2000, margins 100 each,
// three columns of 500 with gap 20 give (2000-200-60)/1500 = 1.16. When total equals gaps there is
// nothing to divide, so f stays 1.
void TPrintLayout::ApplyFit()
{
    if (Settings.FitToPage == fpNever)
        return;
    long long total = 0;
    for (int c = Cells.Left; c <= Cells.Right; ++c)
        if (IsPrintedCol(c))
            total += MaxWidths[c] + ColumnGap;
    // The gaps of every column of the rectangle, printed or not.
    const long long gaps = static_cast<long long>(Cells.Right - Cells.Left + 1) * ColumnGap;
    double f = 1.0;
    if (total != gaps)
        f = static_cast<double>(PageWidth - Settings.RightSize - Settings.LeftSize - gaps) / static_cast<double>(total - gaps);
    switch (Settings.FitToPage) {
    case fpShrink:
        if (f > 1)
            f = 1;
        break;
    case fpGrow:
        if (f < 1)
            f = 1;
        break;
    // The host may change f, or veto it by clearing allow, which restores 1.
    case fpCustom:
        if (f != 1) {
            bool allow = true;
            m_host.FitToPage(f, allow);
            if (!allow)
                f = 1;
        }
        break;
    default:
        break;
    }
    FitScale = f;
    // Only the widths are scaled and then truncated; the gaps keep their size. FitScale also
    // scales the fonts used while rows are measured and printed.
    if (f != 1)
        for (int c = Cells.Left; c <= Cells.Right; ++c)
            MaxWidths[c] = static_cast<int>(std::trunc(MaxWidths[c] * f));
}

// Run asks for the same row twice in a row, once to test whether it fits and once to print it, so
// the last answer is returned as it stands.
int TPrintLayout::PrintRowHeight(int row)
{
    if (row == m_lastRow)
        return m_lastRowHeight;
    // The scaled screen height less 4, bypassing PrintSetRowHeight.
    if (Settings.NoAutoSizeRow)
        return RoundHalfEven(m_host.ScreenRowHeight(row) * ScreenScale) - 4;
    int height;
    if (Settings.UseFixedHeight) {
        height = Settings.FixedHeight;
    } else {
        int max = 0;
        // The heights kept by CalcColWidths were measured at the unscaled font, so they are used
        // only while no fit scale applies. Otherwise each column is measured at FitScale and the
        // scale is reset to 1.
        if (FitScale == 1.0 && row >= 0 && static_cast<size_t>(row) < m_cellHeights.size() &&
            m_cellHeights[static_cast<size_t>(row)] >= 0) {
            max = m_cellHeights[static_cast<size_t>(row)];
        } else {
            FontScale = FitScale;
            int last = 0;
            for (int c = Cells.Left; c <= Cells.Right; ++c) {
                const int real = m_host.RealCol(c);
                last = m_host.MeasureCell(*this, real, row).cy;
                if (last > max && !m_host.IsYMerged(real, row))
                    max = last;
            }
            FontScale = 1.0;
            if (max == 0)
                max = last;
        }
        // Adds an eighth for leading. Example: 40 gives 45. The host may change the result through
        // its reference.
        height = max + max / 8;
        m_host.PrintSetRowHeight(row, height);
    }
    m_lastRow = row;
    m_lastRowHeight = height;
    return height;
}

// The step is the row height plus two line gaps plus RowSpacing. It is returned even when nothing
// is drawn, so counting and drawing break pages alike. Cells are drawn only on pages in range, at
// the fit-scaled font.
int TPrintLayout::PrintRow(int y, int firstCol, int lastCol, int row)
{
    const int step = 2 * LineGap + PrintRowHeight(row) + Settings.RowSpacing;
    if (PageDrawn(PagesDone + 1) && firstCol <= lastCol) {
        FontScale = FitScale;
        m_host.PrintCells(*this, y, firstCol, lastCol, row);
        FontScale = 1.0;
    }
    return step;
}

// At a band start the host measures the markup title without drawing it. If the answer is 0, the
// extra title lines are reserved instead. The footer always reserves at least one text line and
// gap.
void TPrintLayout::HeaderFooterHeights(bool bandStart)
{
    const TPrintLayoutSettings &s = Settings;
    const bool titleLines = s.TitleLineCount > 0;
    if (IsTopPosition(s.Time) || IsTopPosition(s.Date) || IsTopPosition(s.PageNr) || IsTopPosition(s.Title)) {
        HeaderHeight = LineGap + HeaderTextHeight + s.HeaderSize;
        if (titleLines && IsTopPosition(s.Title)) {
            if (bandStart) {
                // Measured only: the page's header is drawn by its first row.
                const int t = m_host.HeaderFooter(*this, false);
                HeaderHeight += t != 0 ? t + s.HeaderSize : (s.TitleLineCount - 1) * HeaderTextHeight;
            } else {
                HeaderHeight += (s.TitleLineCount - 1) * HeaderTextHeight;
            }
        }
    } else {
        HeaderHeight = s.HeaderSize;
    }
    if (IsBottomPosition(s.Time) || IsBottomPosition(s.Date) || IsBottomPosition(s.PageNr) || IsBottomPosition(s.Title)) {
        FooterHeight = 2 * (LineGap + FooterTextHeight) + s.FooterSize;
        if (titleLines && IsBottomPosition(s.Title))
            FooterHeight += (s.TitleLineCount - 1) * FooterTextHeight;
    } else {
        FooterHeight = LineGap + FooterTextHeight + s.FooterSize;
    }
}

// The frame runs from the top of the header space to half a line gap below the last row, and from
// the first repeated fixed column, or the band's first column, to the band's right edge. pbSingle
// draws no frame line here. Vertical lines mark only the left edges of the repeated fixed columns.
void TPrintLayout::PageFrame(int b, int e, int y)
{
    if (!PageDrawn(PagesDone + 1))
        return;
    const int x0 = RepeatCols ? Indents[0] : Indents[b];
    const int x1 = Indents[e + 1];
    const int yTop = -HeaderHeight - Settings.TitleSpacing;
    const int yBot = y + LineGap / 2;
    const TPrintBorders borders = Settings.Borders;
    if (borders == pbAround || borders == pbAroundVertical || borders == pbAroundHorizontal)
        m_host.FrameLine({TPoint(x0, yTop), TPoint(x1, yTop), TPoint(x1, yBot), TPoint(x0, yBot), TPoint(x0, yTop)});
    if (borders == pbDouble || borders == pbHorizontal || borders == pbAroundHorizontal)
        m_host.FrameLine({TPoint(x0, yBot), TPoint(x1, yBot)});
    if ((borders == pbDouble || borders == pbVertical || borders == pbAroundVertical) && RepeatCols)
        for (int k = 0; k < m_host.FixedCols(); ++k)
            m_host.FrameLine({TPoint(Indents[k], yTop), TPoint(Indents[k], yBot)});
}

// PagesDone is raised only after this call, so the next page is PagesDone + 2. A new sheet is
// started only when the page just finished was itself in range, so no blank sheet comes before
// PageFrom.
void TPrintLayout::NextPage()
{
    const int next = PagesDone + 2;
    if (next < PageFrom || next > PageTo)
        return;
    if (Mode == pmPrint && PagesDone + 1 >= PageFrom)
        m_host.NewPrinterPage();
    if (Drawing())
        m_host.PrintPage(next, PageWidth, PageHeight);
}

// Example: 96 dpi gives 254/96 = 2.65 page units per pixel; the dpi is raised to at least 1.
// LineGap is the body text height shifted right by 3, so a height of 40 gives 5.
int TPrintLayout::Run(TPrintMode mode, int pageCount, bool selectedOnly)
{
    Mode = mode;
    PageCount = pageCount;
    SelectedOnly = selectedOnly;
    FontScale = 1.0;
    FitScale = 1.0;
    ResolutionRatio = m_host.ResolutionRatio();
    ScreenScale = 254.0 / std::max(1, m_host.ScreenDpi());
    ColumnGap = Settings.UseFixedWidth ? 0 : Settings.ColumnSpacing + 20;
    HeaderTextHeight = m_host.TextHeight(pfkHeader, MapFontHeight(Settings.HeaderFontSize));
    FooterTextHeight = m_host.TextHeight(pfkFooter, MapFontHeight(Settings.FooterFontSize));
    BodyTextHeight = m_host.TextHeight(pfkBody, MapFontHeight(Settings.FontSize));
    LineGap = static_cast<std::int16_t>(static_cast<unsigned>(BodyTextHeight) >> 3);
    HalfG = m_host.GWidth(MapFontHeight(Settings.FontSize)) / 2;
    PagesDone = 0;
    Band = 0;
    PageInBand = 0;
    SeveralBands = false;
    RepeatCols = false;
    m_lastRow = -1;
    // An empty rectangle gives 0 pages and measures nothing.
    if (Cells.Right < Cells.Left)
        return 0;

    const int fixedCols = m_host.FixedCols();
    const int fixedRows = m_host.FixedRows();
    // The tables cover every column up to Right and every fixed column, plus one more slot for
    // Indents[e + 1].
    const size_t tableSize = static_cast<size_t>(std::max(Cells.Right, fixedCols)) + 2;
    MaxWidths.assign(tableSize, 0);
    Indents.assign(tableSize, 0);

    CalcColWidths();
    ApplyFit();
    // The host may change each width through its reference.
    for (int c = Cells.Left; c <= Cells.Right; ++c)
        m_host.PrintSetColumnWidth(c, MaxWidths[c]);

    const bool wholeGrid =
        Cells.Top <= fixedRows && Cells.Bottom >= m_host.RowCount() - 1 - m_host.FixedFooters();
    const int W = PageWidth;
    const int H = PageHeight;
    int lastBreakRow = -1;
    bool cancel = false;
    int b = Cells.Left;
    int y = 0;
    while (b <= Cells.Right && !cancel) {
        ++Band;
        PageInBand = 0;
        // Fixed columns repeat on every later band, and on the first band too when Left exceeds
        // the fixed-column count.
        RepeatCols = fixedCols > 0 && Settings.RepeatFixedCols && (Cells.Left < b || fixedCols < Cells.Left);
        int fw = 0;
        if (RepeatCols)
            for (int k = 0; k < fixedCols; ++k)
                fw += MaxWidths[k] + ColumnGap;
        int bw = fw;
        int e = b;
        // Columns are added while the band still fits inside W - RightSize, then the one that
        // overflowed is taken off again. Example: a limit of 1000 and columns of 400 with gap 20
        // give 420, 840, then 1260; that last column is removed and the band holds two columns.
        while (W - Settings.RightSize >= bw && e <= Cells.Right) {
            bw += MaxWidths[e] + ColumnGap;
            if (W - Settings.RightSize >= bw)
                ++e;
        }
        if (W - Settings.RightSize < bw) {
            bw -= MaxWidths[e] + ColumnGap;
            --e;
        }
        // A band always holds at least one column, even one wider than the page.
        if (e < b)
            e = b;
        if (e > Cells.Right)
            e = Cells.Right;
        if (e < Cells.Right)
            SeveralBands = true;
        BandWidth = bw;

        // Unprinted columns take no width. The repeated fixed columns start at Indents[0].
        const int base = Settings.Centered ? 0 : Settings.LeftSize;
        Indents[b] = base;
        Indents[0] = base;
        for (int c = b; c <= e; ++c)
            Indents[c + 1] = Indents[c] + (IsPrintedCol(c) ? MaxWidths[c] + ColumnGap : 0);
        if (RepeatCols)
            for (int k = 1; k < fixedCols; ++k)
                Indents[k] = Indents[k - 1] + MaxWidths[k - 1] + ColumnGap;
        ColStart = b;
        ColEnd = e;
        // Marking the slots first shifts each index once, even where the band range and the fixed
        // range overlap. Example: W 2000 and band width 1600 give a shift of 200.
        if (Settings.Centered && bw < W) {
            const int d = (W - bw) / 2;
            std::vector<bool> moved(Indents.size(), false);
            for (int c = b; c <= e + 1; ++c)
                moved[c] = true;
            if (RepeatCols)
                for (int k = 0; k <= fixedCols; ++k)
                    moved[k] = true;
            for (size_t i = 0; i < moved.size(); ++i)
                if (moved[i])
                    Indents[i] += d;
        }
        // The band's columns move right past the repeated fixed columns.
        for (int c = b; c <= e + 1; ++c)
            Indents[c] += fw;

        HeaderFooterHeights(true);
        lastBreakRow = -1;
        int R = Cells.Top;
        int rowsOnPage = 0;
        int dataRowsOnPage = 0;
        y = -HeaderHeight - Settings.TitleSpacing;
        if (Band == 1 && PageDrawn(1))
            m_host.PrintPage(1, W, H);

        // The repeated fixed columns are drawn at the same y, and only the band's step moves y
        // down.
        auto printBandRow = [&](int row) {
            if (RepeatCols)
                PrintRow(y, 0, fixedCols - 1, row);
            y -= PrintRow(y, b, e, row);
        };

        while (R <= Cells.Bottom && !cancel) {
            m_host.ExportRow(R, wholeGrid);
            // At the top of a page the header and footer are drawn, and y drops below any markup
            // title. Fixed rows repeat on the page except on the first page of a rectangle that
            // already holds them, and they count as one row.
            if (rowsOnPage == 0) {
                y = -HeaderHeight;
                const int t = m_host.HeaderFooter(*this, PageDrawn(PagesDone + 1));
                y = y - Settings.TitleSpacing - t;
                dataRowsOnPage = 0;
                if (R > 0 && (PagesDone > 0 || fixedRows <= Cells.Top) && Settings.RepeatFixedRows && fixedRows > 0) {
                    for (int r = 0; r < fixedRows; ++r)
                        printBandRow(r);
                    ++rowsOnPage;
                }
            }
            // y and H are both negative, so the row fits while its bottom stays above the footer.
            // The first data row of a page is always placed. A row that does not fit stays at R,
            // so the break test below ends the page.
            if (IsPrintedRow(R)) {
                const int h = PrintRowHeight(R);
                // A row too tall for any page goes alone on its page.
                if (y - h > H + FooterHeight || dataRowsOnPage == 0) {
                    printBandRow(R);
                    ++dataRowsOnPage;
                    ++R;
                }
            } else {
                ++R;
            }
            ++rowsOnPage;
            bool newPage = false;
            // The host may force a page break before row R.
            m_host.PrintNewPage(R, newPage);
            const bool nextDoesNotFit = R <= Cells.Bottom && y - PrintRowHeight(R) <= H + FooterHeight;
            if (newPage || R > Cells.Bottom || nextDoesNotFit) {
                // Cancelling stops both loops, and the open page still gets its frame after the
                // loop.
                if (Drawing()) {
                    m_host.PrintPageDone(R, y, PagesDone + 1, W, H);
                    m_host.PrintCancel(PagesDone + 1, cancel);
                }
            }
            if (cancel)
                break;
            // Reaching the end of the band alone does not break here; the band's last frame and
            // page are handled after the loop.
            if (newPage || nextDoesNotFit) {
                PageFrame(b, e, y);
                rowsOnPage = 0;
                lastBreakRow = R;
                NextPage();
                // Ends the band's rows once the wanted page has passed.
                if (CutBandsAfterWantedPage && PageFrom < PagesDone)
                    R = Cells.Bottom + 1;
                ++PagesDone;
                ++PageInBand;
                HeaderFooterHeights(false);
            }
        }
        // Skips the frame when the band's last step has already closed its page.
        if (lastBreakRow != R || cancel)
            PageFrame(b, e, y);
        b = e + 1;
        if (b <= Cells.Right && !cancel)
            NextPage();
        // Counts the band's last page. Example: one band whose rows fit on one page returns 1.
        ++PagesDone;
    }
    return PagesDone;
}

} // namespace grid
