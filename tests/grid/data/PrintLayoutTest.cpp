// Pagination on a fake canvas with fixed measures: every cell measures
// the width of its column and 80 high (a row of 90 with the eighth added),
// text lines are 40 high (line gap g = 5), "g" is 20 wide. With no header
// items a row step is 2 × 5 + 90 = 100 and the footer takes 5 + 40 = 45,
// so a page 1000 high holds nine rows (y = 0 .. -800).
//
// Each case is a grid, widths, settings → the pages: per page its band,
// the columns and rows printed and their y.

#include "grid/core/model/PrintLayout.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>

// PrintTo is declared in Qt's namespace so gtest finds it by argument lookup and prints failing
// QStrings as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }
QT_END_NAMESPACE

using namespace grid;
using platform::TPoint;
using platform::TSize;

namespace {

// FakeHost gives the layout fixed measures and records what is drawn. Each PrintCells call adds a
// line "b<band> r<row> c<first>-<last> @<y> x<indent>" to page PagesDone + 1. A drawn header adds
// "header", and events collects frames, sheets, page starts, page ends and column widths in order.
class FakeHost : public TPrintLayoutHost {
public:
    int fixedCols = 0;
    int fixedRows = 0;
    int rows = 20;
    // A column beyond this list measures 100 wide.
    std::vector<int> widths;           // page units per column (measured)
    std::map<int, int> tallRows;       // row -> measured height
    int screenWidth = 50;
    std::set<int> newPageAfter;        // OnPrintNewPage answers true at these R
    int cancelAfterPage = 0;           // OnPrintCancel true on this page
    // When set, FitToPage refuses the offered scale, so the layout keeps 1.0 (see FitModes).
    bool refuseFit = false;
    // Stays 0 unless FitToPage is called, which tells the tests whether a fit mode asks the host
    // at all.
    double offeredScale = 0;
    std::set<int> selectedRows;

    // What happened, page by page.
    std::map<int, QStringList> pages;
    QStringList events;
    int headersDrawn = 0;

    int FixedCols() const override { return fixedCols; }
    int FixedRows() const override { return fixedRows; }
    int RowCount() const override { return rows; }
    int ScreenColWidth(int) const override { return screenWidth; }
    int ScreenRowHeight(int) const override { return 20; }
    bool RowSelect(int row) const override { return selectedRows.count(row) > 0; }
    int TextHeight(TPrintFontKind, int) override { return 40; }
    int GWidth(int) override { return 20; }
    // Measures asked per (column, row); with heightFollowsScale a cell's
    // height grows with the layout's font scale, as text does.
    std::map<std::pair<int, int>, int> measures;
    bool heightFollowsScale = false;
    // Every call is counted per cell in `measures`. The height is 80 unless tallRows lists the
    // row, and with heightFollowsScale it is multiplied by FontScale, for example 80 × 2.4 = 192.
    TSize MeasureCell(TPrintLayout &layout, int col, int row) override
    {
        ++measures[{col, row}];
        const auto tall = tallRows.find(row);
        const int height = tall != tallRows.end() ? tall->second : 80;
        return TSize(col < int(widths.size()) ? widths[col] : 100,
                     heightFollowsScale ? int(height * layout.FontScale) : height);
    }
    // Always reports a height of 0, so any header space comes from the layout's own sums.
    int HeaderFooter(TPrintLayout &layout, bool draw) override
    {
        if (draw) {
            ++headersDrawn;
            pages[layout.PagesDone + 1] << QStringLiteral("header");
        }
        return 0;
    }
    // PagesDone counts finished pages, so PagesDone + 1 is the page being drawn.
    void PrintCells(TPrintLayout &layout, int y, int first, int last, int row) override
    {
        pages[layout.PagesDone + 1] << QStringLiteral("b%1 r%2 c%3-%4 @%5 x%6")
                                           .arg(layout.Band)
                                           .arg(row)
                                           .arg(first)
                                           .arg(last)
                                           .arg(y)
                                           .arg(layout.Indents[first]);
    }
    void FrameLine(const std::vector<TPoint> &points) override
    {
        QStringList p;
        for (const TPoint &pt : points)
            p << QStringLiteral("%1,%2").arg(pt.X).arg(pt.Y);
        events << QStringLiteral("frame ") + p.join(QLatin1Char(' '));
    }
    void NewPrinterPage() override { events << QStringLiteral("sheet"); }
    void PrintPage(int pageNr, int, int) override { events << QStringLiteral("page %1").arg(pageNr); }
    void PrintNewPage(int row, bool &newPage) override { newPage = newPageAfter.count(row) > 0; }
    void PrintPageDone(int lastRow, int, int lastPage, int, int) override
    {
        events << QStringLiteral("done %1 at row %2").arg(lastPage).arg(lastRow);
    }
    // Page numbers start at 1, so the default cancelAfterPage of 0 never cancels.
    void PrintCancel(int pageNr, bool &cancel) override { cancel = pageNr == cancelAfterPage; }
    void PrintSetColumnWidth(int col, int &width) override { events << QStringLiteral("width %1=%2").arg(col).arg(width); }
    void FitToPage(double &scale, bool &allow) override
    {
        offeredScale = scale;
        allow = !refuseFit;
    }
};

// The fixture prints every column and row, on a page 1000 wide with a height of -1000, so rows run
// down from y 0 through -100, -200 and so on. It uses no borders.
struct Fixture {
    FakeHost host;
    TPrintLayout layout{host};
    Fixture(int cols, int rows, int width = 200)
    {
        host.rows = rows;
        host.widths.assign(cols, width);
        layout.Cells = TPrintCells{0, 0, cols - 1, rows - 1};
        layout.PageWidth = 1000;
        layout.PageHeight = -1000;
        layout.Settings.Borders = pbNoborder;
    }
    // Returns the page count from a preview run, with no given count and no selection.
    int Print() { return layout.Run(pmPreview, -1, false); }
    // Rows of a page as "row@y", for the band's own columns only.
    QString Rows(int page) const
    {
        QStringList out;
        const auto it = host.pages.find(page);
        if (it == host.pages.end())
            return QString();
        for (const QString &line : it->second) {
            if (line == QLatin1String("header"))
                continue;
            const QStringList parts = line.split(QLatin1Char(' '));
            // Turns "b1 r5 c0-3 @-200 x60" into "5:c0-3@-200". A page never drawn gives an empty
            // string.
            out << parts[1].mid(1) + QLatin1Char(':') + parts[2] + parts[3];
        }
        return out.join(QLatin1Char(' '));
    }
};

TEST(PrintLayoutTest, RowsFillPagesDownABandThenAcross)
{
    // Six columns of 200 (+ gap 20): four fit in 1000, so two bands;
    // twenty rows: 9 + 9 + 2 per band.
    Fixture f(6, 20);
    // Three pages per band (9 + 9 + 2 rows) times two bands makes 6.
    EXPECT_EQ(f.Print(), 6);
    EXPECT_TRUE(f.layout.SeveralBands);
    const QString firstPage = f.Rows(1);
    EXPECT_TRUE(firstPage.startsWith(QStringLiteral("0:c0-3@0 1:c0-3@-100 2:c0-3@-200"))) << firstPage.toStdString();
    EXPECT_TRUE(firstPage.endsWith(QStringLiteral("8:c0-3@-800"))) << firstPage.toStdString();
    EXPECT_EQ(f.Rows(3), QStringLiteral("18:c0-3@0 19:c0-3@-100"));
    EXPECT_TRUE(f.Rows(4).startsWith(QStringLiteral("0:c4-5@0"))) << "band 2 starts at row 0";
    EXPECT_EQ(f.Rows(6), QStringLiteral("18:c4-5@0 19:c4-5@-100"));
    // Centred on the page: band 1 is 880 wide (60 each side), band 2 440.
    EXPECT_TRUE(f.host.pages[1][1].endsWith(QStringLiteral("x60"))) << f.host.pages[1][1].toStdString();
    EXPECT_TRUE(f.host.pages[4][1].endsWith(QStringLiteral("x280"))) << f.host.pages[4][1].toStdString();
    EXPECT_EQ(f.host.events.filter(QStringLiteral("page ")),
              QStringList({"page 1", "page 2", "page 3", "page 4", "page 5", "page 6"}));
}

TEST(PrintLayoutTest, PaginationTable)
{
    struct Row {
        const char *name;
        int cols, rows, width;
        void (*setup)(Fixture &);
        int pages;
        std::map<int, QString> expected; // page -> rows
    };
    const Row rows[] = {
        {"one page", 3, 5, 200, [](Fixture &) {}, 1,
         {{1, QStringLiteral("0:c0-2@0 1:c0-2@-100 2:c0-2@-200 3:c0-2@-300 4:c0-2@-400")}}},
        {"exactly nine rows", 2, 9, 200, [](Fixture &) {}, 1, {{2, QString()}}},
        {"ten rows break after nine", 2, 10, 200, [](Fixture &) {}, 2, {{2, QStringLiteral("9:c0-1@0")}}},
        {"a header line takes E = g + hT + HeaderSize", 2, 10, 200,
         [](Fixture &f) {
             // The page number in the header makes a header line of 5 + 40 + 55 = 100, so each
             // page holds one row fewer. Page 2 starts with row 8 at -100.
             f.layout.Settings.PageNr = ppTopLeft;
             f.layout.Settings.HeaderSize = 55;
         },
         2, {{2, QStringLiteral("8:c0-1@-100 9:c0-1@-200")}}},
        {"title spacing lowers the first row", 2, 3, 200,
         [](Fixture &f) { f.layout.Settings.TitleSpacing = 30; }, 1,
         {{1, QStringLiteral("0:c0-1@-30 1:c0-1@-130 2:c0-1@-230")}}},
        {"row spacing lengthens the step", 2, 3, 200,
         [](Fixture &f) { f.layout.Settings.RowSpacing = 20; }, 1,
         {{1, QStringLiteral("0:c0-1@0 1:c0-1@-120 2:c0-1@-240")}}},
        {"a column wider than the page is a band of its own", 3, 2, 1500, [](Fixture &) {}, 3,
         {{2, QStringLiteral("0:c1-1@0 1:c1-1@-100")}}},
        {"Right < Left: no pages", 3, 2, 200,
         [](Fixture &f) { f.layout.Cells.Right = -1; }, 0, {}},
        // Screen widths of 50 px are 132 units: six columns (of 152) a band.
        {"Top > Bottom: one page per band, no rows", 10, 2, 200,
         [](Fixture &f) {
             f.layout.Cells.Bottom = -1;
             f.layout.Settings.NoAutoSize = true;
         },
         2, {{1, QString()}, {2, QString()}}},
        {"a rectangle in the middle", 6, 20, 200,
         [](Fixture &f) { f.layout.Cells = TPrintCells{2, 5, 3, 7}; }, 1,
         {{1, QStringLiteral("5:c2-3@0 6:c2-3@-100 7:c2-3@-200")}}},
        {"a row taller than the page goes alone", 2, 4, 200,
         [](Fixture &f) { f.host.tallRows[1] = 2000; }, 3,
         {{1, QStringLiteral("0:c0-1@0")}, {2, QStringLiteral("1:c0-1@0")}, {3, QStringLiteral("2:c0-1@0 3:c0-1@-100")}}},
    };
    for (const Row &row : rows) {
        // A new fixture for each row, so host records and layout settings never carry over.
        Fixture f(row.cols, row.rows, row.width);
        row.setup(f);
        EXPECT_EQ(f.Print(), row.pages) << row.name;
        for (const auto &[page, text] : row.expected)
            EXPECT_EQ(f.Rows(page), text) << row.name << " page " << page;
    }
}

TEST(PrintLayoutTest, TopAfterBottomDrawsOnlyTheFrames)
{
    // No row is measured, so the six columns are only their gaps wide
    // (120, centred at 440) and form one band.
    Fixture f(6, 2);
    // Bottom above Top means there are no rows to measure.
    f.layout.Cells.Bottom = -1;
    f.layout.Settings.Borders = pbAround;
    EXPECT_EQ(f.Print(), 1);
    EXPECT_EQ(f.host.headersDrawn, 0) << "no row step, no header";
    EXPECT_EQ(f.host.events.filter(QStringLiteral("frame")),
              QStringList({"frame 440,0 560,0 560,2 440,2 440,0"}));
}

TEST(PrintLayoutTest, RepeatedFixedRowsAndColumns)
{
    // One fixed row and one fixed column; seven columns of 200: band 1 holds
    // columns 0..3, later bands repeat column 0 in front of their own.
    Fixture f(7, 20);
    f.host.fixedCols = 1;
    f.host.fixedRows = 1;
    f.layout.Settings.RepeatFixedRows = true;
    f.layout.Settings.RepeatFixedCols = true;
    // Not centred, so band 1 starts at x 0.
    f.layout.Settings.Centered = false;
    EXPECT_EQ(f.Print(), 6);
    // Band 1, page 1: the fixed row printed once, as a row of the rectangle.
    EXPECT_TRUE(f.Rows(1).startsWith(QStringLiteral("0:c0-3@0 1:c0-3@-100"))) << f.Rows(1).toStdString();
    // Band 1, page 2: row 0 repeated on top, then the rows that follow.
    EXPECT_TRUE(f.Rows(2).startsWith(QStringLiteral("0:c0-3@0 9:c0-3@-100"))) << f.Rows(2).toStdString();
    // Band 2: fixed column 0 repeated, then 4..6, at the left after it.
    const QStringList band2 = f.host.pages[4];
    // In band 2, row 0 first prints the repeated column 0 at x 0, then columns 4–6 at x 220 (200 +
    // the gap of 20).
    EXPECT_TRUE(band2[1].startsWith(QStringLiteral("b2 r0 c0-0 @0 x0"))) << band2[1].toStdString();
    EXPECT_TRUE(band2[2].startsWith(QStringLiteral("b2 r0 c4-6 @0 x220"))) << band2[2].toStdString();
    EXPECT_TRUE(f.Rows(5).startsWith(QStringLiteral("0:c0-0@0 0:c4-6@0 9:c0-0@-100 9:c4-6@-100"))) << f.Rows(5).toStdString();
}

TEST(PrintLayoutTest, FixedRowsRepeatFromTheFirstPageWhenTheRectangleStartsBelowThem)
{
    Fixture f(2, 20);
    f.host.fixedRows = 2;
    f.layout.Settings.RepeatFixedRows = true;
    f.layout.Cells = TPrintCells{0, 5, 1, 8};
    // Fixed rows 0 and 1 repeat above rows 5–8, pushing them down by 200 on the single page.
    EXPECT_EQ(f.Print(), 1);
    EXPECT_EQ(f.Rows(1), QStringLiteral("0:c0-1@0 1:c0-1@-100 5:c0-1@-200 6:c0-1@-300 7:c0-1@-400 8:c0-1@-500"));
    // A rectangle that starts after the fixed column repeats it on its
    // first band too.
    Fixture g(4, 2);
    g.host.fixedCols = 1;
    g.layout.Settings.RepeatFixedCols = true;
    // Columns 2–3 with fixed column 0 repeated in front, although the rectangle starts after it.
    g.layout.Cells = TPrintCells{2, 0, 3, 1};
    g.Print();
    EXPECT_EQ(g.Rows(1), QStringLiteral("0:c0-0@0 0:c2-3@0 1:c0-0@-100 1:c2-3@-100"));
}

TEST(PrintLayoutTest, CentredOnTheFullPageWidthWhateverTheMargins)
{
    for (auto [left, right] : {std::pair{0, 0}, std::pair{100, 300}, std::pair{250, 0}}) {
        Fixture f(2, 1);
        // Margins do not move a centred band: x stays 280 whatever the left and right sizes.
        f.layout.Settings.LeftSize = left;
        f.layout.Settings.RightSize = right;
        f.Print();
        // Band 440 wide: (1000 - 440) / 2 = 280 from the page's left edge.
        EXPECT_TRUE(f.host.pages[1][1].endsWith(QStringLiteral("x280"))) << left << "," << right;
    }
    Fixture f(2, 1);
    f.layout.Settings.LeftSize = 130;
    // When not centred, the band starts at LeftSize: x 130.
    f.layout.Settings.Centered = false;
    f.Print();
    EXPECT_TRUE(f.host.pages[1][1].endsWith(QStringLiteral("x130")));
}

TEST(PrintLayoutTest, FitModes)
{
    // Two columns of 200 (+20): total 440, gaps 40 → f = (1000 - 40) / 400
    // = 2.4 for a narrow grid; ten columns: (1000 - 200) / 2000 = 0.4.
    struct Row {
        // fpShrink only scales below 1, fpGrow only above, and fpAlways both ways. fpCustom offers
        // 0.4 to the host and falls back to 1.0 when refused.
        TFitToPage mode;
        int cols;
        bool refuse;
        double scale;
    };
    const Row rows[] = {
        {fpNever, 2, false, 1.0}, {fpShrink, 2, false, 1.0}, {fpShrink, 10, false, 0.4},
        {fpGrow, 2, false, 2.4},  {fpGrow, 10, false, 1.0},  {fpAlways, 2, false, 2.4},
        {fpAlways, 10, false, 0.4}, {fpCustom, 10, false, 0.4}, {fpCustom, 10, true, 1.0},
    };
    for (const Row &row : rows) {
        Fixture f(row.cols, 1);
        f.layout.Settings.FitToPage = row.mode;
        f.host.refuseFit = row.refuse;
        f.Print();
        EXPECT_DOUBLE_EQ(f.layout.FitScale, row.scale) << row.mode << " " << row.cols;
        EXPECT_EQ(f.layout.MaxWidths[0], int(200 * row.scale)) << row.mode << " " << row.cols;
        // The scaled width is reported to PrintSetColumnWidth: 480 at 2.4, 80 at 0.4.
        EXPECT_EQ(f.host.events.contains(QStringLiteral("width 0=%1").arg(int(200 * row.scale))), true) << row.mode;
        if (row.mode == fpCustom) {
            EXPECT_DOUBLE_EQ(f.host.offeredScale, 0.4);
        } else {
            // Only fpCustom calls FitToPage, so every other mode leaves offeredScale at 0.
            EXPECT_EQ(f.host.offeredScale, 0);
        }
        if (row.scale < 1) {
            EXPECT_FALSE(f.layout.SeveralBands) << "shrunk onto one band";
        }
    }
}

TEST(PrintLayoutTest, EachCellIsMeasuredOnceUnlessTheFitScalesTheFont)
{
    // Two columns of 200: the widths and the row heights come from one
    // measure of each cell while the fit keeps the font's size; a fit that
    // scales the font (grow: 2.4) measures the heights again at that scale,
    // 80 x 2.4 = 192 (+ 24) high, a step of 226.
    struct Row {
        TFitToPage mode;
        int measuresPerCell;
        int step;
    };
    const Row rows[] = {{fpNever, 1, 100}, {fpShrink, 1, 100}, {fpGrow, 2, 226}};
    for (const Row &row : rows) {
        Fixture f(2, 20);
        f.layout.Settings.FitToPage = row.mode;
        f.host.heightFollowsScale = true;
        // A counting run alone, so `measures` shows the cost of laying out without drawing.
        f.layout.Run(pmCountPreview, -1, false);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ((f.host.measures[{c, r}]), row.measuresPerCell) << row.mode << " cell " << c << "," << r;
        f.host.measures.clear();
        f.Print();
        // Row 1's y is minus one row step: -100 without scaling, -226 with growth.
        EXPECT_TRUE(f.Rows(1).contains(QStringLiteral(" 1:c0-1@-%1 ").arg(row.step))) << row.mode << ": " << f.Rows(1).toStdString();
    }
}

TEST(PrintLayoutTest, SelectedOnlyPrintsTheSelectedRowsAndColumns)
{
    Fixture f(5, 10);
    f.layout.Selection.Selection = TPrintCells{1, 2, 2, 4};
    EXPECT_EQ(f.layout.Run(pmPreview, -1, true), 1);
    // Every column keeps its place in the call; the unprinted ones are 0
    // wide. The fit scale would still count the gap of all five columns.
    EXPECT_EQ(f.Rows(1), QStringLiteral("2:c0-4@0 3:c0-4@-100 4:c0-4@-200"));
    EXPECT_EQ(f.layout.MaxWidths[0], 0);
    EXPECT_EQ(f.layout.MaxWidths[1], 200);
    // Column 0 is not printed and has width 0, so it adds nothing before column 1.
    EXPECT_EQ(f.layout.Indents[1], f.layout.Indents[0]);

    Fixture d(2, 10);
    d.layout.Selection.DisjunctRowSelect = true;
    d.host.selectedRows = {1, 7};
    d.host.fixedRows = 1;
    d.layout.Settings.FixedCellsAlways = true;
    d.layout.Run(pmPreview, -1, true);
    // Only rows 1 and 7 are selected, and FixedCellsAlways adds fixed row 0. They print one step
    // apart, with no space for the skipped rows.
    EXPECT_EQ(d.Rows(1), QStringLiteral("0:c0-1@0 1:c0-1@-100 7:c0-1@-200"));
}

TEST(PrintLayoutTest, NewPageForcesABreakAndCancelStopsAfterThePage)
{
    Fixture f(2, 6);
    f.host.newPageAfter = {2};
    EXPECT_EQ(f.Print(), 2);
    EXPECT_EQ(f.Rows(1), QStringLiteral("0:c0-1@0 1:c0-1@-100"));
    EXPECT_EQ(f.Rows(2), QStringLiteral("2:c0-1@0 3:c0-1@-100 4:c0-1@-200 5:c0-1@-300"));
    // The row given to PrintPageDone is the first row not yet printed: 2 after rows 0–1, and 6
    // after rows 2–5 of six.
    EXPECT_EQ(f.host.events.filter(QStringLiteral("done")), QStringList({"done 1 at row 2", "done 2 at row 6"}));

    Fixture c(2, 30);
    c.host.cancelAfterPage = 2;
    // Thirty rows would need four pages, but the cancel on page 2 stops the job there. Two pages
    // are returned and two page-done calls made.
    EXPECT_EQ(c.Print(), 2);
    EXPECT_TRUE(c.host.pages.count(3) == 0);
    EXPECT_EQ(c.host.events.filter(QStringLiteral("done")).size(), 2);
}

TEST(PrintLayoutTest, OnlyTheRangeIsDrawnAndThePrinterTurnsSheetsForIt)
{
    Fixture f(2, 40); // five pages of 9, 9, 9, 9, 4
    f.layout.PageFrom = 3;
    f.layout.PageTo = 4;
    // Run still returns the full count of 5, though only pages 3 and 4 are drawn.
    EXPECT_EQ(f.layout.Run(pmPrint, 5, false), 5);
    EXPECT_EQ(f.host.pages.size(), 2u);
    // Page 3 begins at row 18, after two pages of 9 rows.
    EXPECT_TRUE(f.Rows(3).startsWith(QStringLiteral("18:")));
    // The sheet is turned only between drawn pages, so page 3 uses the first sheet.
    EXPECT_EQ(f.host.events.filter(QRegularExpression(QStringLiteral("^(page|sheet)"))),
              QStringList({"page 3", "sheet", "page 4"}));

    Fixture count(2, 40);
    EXPECT_EQ(count.layout.Run(pmCountPrint, -1, false), 5);
    EXPECT_TRUE(count.host.pages.empty()) << "counting draws nothing";
    EXPECT_EQ(count.host.headersDrawn, 0);
}

TEST(PrintLayoutTest, PageNumbersAndFonts)
{
    Fixture f(2, 1);
    f.Print();
    f.layout.PageCount = 5;
    f.layout.PagesDone = 2;
    // The two numbers are added to the page and to the total: page 3 of 5 becomes 13/25.
    EXPECT_EQ(PageNumberText(f.layout, QStringLiteral("/"), 10, 20), QStringLiteral("13/25"));
    EXPECT_EQ(PageNumberText(f.layout, QStringLiteral("/"), 0, 0), QStringLiteral("3/5"));
    f.layout.PageCount = 1;
    f.layout.PagesDone = 0;
    EXPECT_EQ(PageNumberText(f.layout, QStringLiteral("/"), 0, 0), QStringLiteral("1")) << "no total on one page";
    f.layout.PageCount = INT_MAX;
    EXPECT_EQ(PageNumberText(f.layout, QStringLiteral("/"), 0, 0), QStringLiteral("1")) << "an uncounted job";
    f.layout.PageCount = 5;
    EXPECT_EQ(PageNumberText(f.layout, QString(), 0, 0), QStringLiteral("1"));

    Fixture bands(6, 20);
    QStringList seen;
    bands.Print();
    bands.layout.SeveralBands = true;
    // With several bands the text is the page within the band plus one, a dash, then the band: (0,
    // 1) gives "1-1".
    for (auto [pageInBand, band] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 2}}) {
        bands.layout.PageInBand = pageInBand;
        bands.layout.Band = band;
        seen << PageNumberText(bands.layout, QStringLiteral("/"), 0, 0);
    }
    EXPECT_EQ(seen, QStringList({"1-1", "2-1", "1-2"}));

    EXPECT_EQ(MapFontHeight(10), -35);
    // MapFontSize does not exactly undo MapFontHeight: -35 comes from 10, but 35 maps back to 9.
    EXPECT_EQ(MapFontSize(35), 9);
    EXPECT_EQ(MapFontHeight(10, 0.5), -17);
    EXPECT_EQ(JoinWithBlank(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a b"));
    EXPECT_EQ(JoinWithBlank(QString(), QStringLiteral("b")), QStringLiteral("b"));
}

} // namespace

namespace {

TEST(PrintHeaderTest, PositionTextsTable)
{
    struct Row {
        const char *name;
        TPrintHeaderItems items;
        TPrintPosition at;
        QString expected;
    };
    // Builds header items with the given positions, a title position, and fixed time, date and
    // page texts.
    auto items = [](TPrintPosition time, TPrintPosition date, TPrintPosition page, TPrintPosition title) {
        TPrintHeaderItems i;
        i.Time = time;
        i.Date = date;
        i.PageNr = page;
        i.Title = title;
        i.TimeText = QStringLiteral("12:34");
        i.DateText = QStringLiteral("13/12/2026");
        i.PageText = QStringLiteral("1/5");
        return i;
    };
    TPrintHeaderItems lines = items(ppNone, ppNone, ppNone, ppTopCenter);
    lines.TitleLines = {QStringLiteral("First"), QStringLiteral("Second")};
    TPrintHeaderItems both = lines;
    both.TitleText = QStringLiteral("Alarms");
    TPrintHeaderItems lineLeft = items(ppTopLeft, ppNone, ppNone, ppTopLeft);
    lineLeft.TitleLines = {QStringLiteral("First")};
    // A lone item at the left gets a trailing blank and one at the right a leading blank. At the
    // left the date comes before the time; at the right the time comes before the date. The page
    // number at bottom centre is "  1/5 ".
    const Row rows[] = {
        {"lone time at the left", items(ppTopLeft, ppNone, ppNone, ppNone), ppTopLeft, QStringLiteral("12:34 ")},
        {"lone time at the right", items(ppTopRight, ppNone, ppNone, ppNone), ppTopRight, QStringLiteral(" 12:34")},
        {"time and date at the left", items(ppTopLeft, ppTopLeft, ppNone, ppNone), ppTopLeft,
         QStringLiteral("13/12/2026 12:34 ")},
        {"time and date at the right", items(ppTopRight, ppTopRight, ppNone, ppNone), ppTopRight,
         QStringLiteral(" 12:34 13/12/2026")},
        {"page number at the bottom centre", items(ppNone, ppNone, ppBottomCenter, ppNone), ppBottomCenter,
         QStringLiteral("  1/5 ")},
        {"first title line", lines, ppTopCenter, QStringLiteral("First")},
        {"title text before the lines", both, ppTopCenter, QStringLiteral(" Alarms")},
        {"title line in front at the left", lineLeft, ppTopLeft, QStringLiteral("First 12:34 ")},
    };
    for (const Row &row : rows) {
        const TPrintHeaderTexts texts = BuildHeaderTexts(row.items);
        EXPECT_EQ(texts.At[row.at], row.expected) << row.name;
        // Unless the title lines are marked as markup, MarkupTitle stays empty.
        EXPECT_TRUE(texts.MarkupTitle.isEmpty()) << row.name;
    }
    TPrintHeaderItems markup = items(ppNone, ppNone, ppNone, ppTopCenter);
    markup.TitleLines = {QStringLiteral("<b>Alarm"), QStringLiteral(" list</b>")};
    markup.TitleLinesAreMarkup = true;
    const TPrintHeaderTexts texts = BuildHeaderTexts(markup);
    // Markup lines are joined with no separator, "<b>Alarm" + " list</b>", into MarkupTitle, and
    // the top-centre text is left empty.
    EXPECT_EQ(texts.MarkupTitle, QStringLiteral("<b>Alarm list</b>"));
    EXPECT_TRUE(texts.At[ppTopCenter].isEmpty());
}

} // namespace
