#pragma once
// The print layout: cuts a rectangle of grid cells into column bands that
// fit the page width and the rows of each band into pages that fit between
// header and footer, in page units (0.1 mm, y upwards from the top of the
// printable area, so every y on a page is <= 0).
//
// Widget-free: everything it needs to know about the grid, the canvas and
// the application comes through TPrintLayoutHost (cell measures, text
// heights, the drawing of cells, header, footer and frame lines, and the
// events). A run counts pages (modes 2 and 3) or draws the pages of the
// range PageFrom..PageTo (modes 0 and 1); both lay out every page the same
// way, so a count matches what is drawn.
//
// Column tables grow with the rectangle. A row taller than the space between
// header and footer is printed alone on its page (the host clips it), so a
// run always ends.

#include "grid/core/PrintTypes.h"

#include "platform/core/Rect.h"

#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

namespace grid {

// Cells to print: displayed columns Left..Right, rows Top..Bottom.
struct TPrintCells {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
};

enum TPrintMode { pmPreview = 0, pmPrint = 1, pmCountPrint = 2, pmCountPreview = 3 };

// The print settings the layout obeys, lengths in page units.
struct TPrintLayoutSettings {
    TFitToPage FitToPage = fpNever;
    int LeftSize = 0;
    int RightSize = 0;
    int HeaderSize = 0;
    int FooterSize = 0;
    int ColumnSpacing = 0;
    int RowSpacing = 0;
    int TitleSpacing = 0;
    bool UseFixedWidth = false;
    int FixedWidth = 0;
    bool UseFixedHeight = false;
    int FixedHeight = 0;
    bool NoAutoSize = false;
    bool NoAutoSizeRow = false;
    bool RepeatFixedRows = false;
    bool RepeatFixedCols = false;
    bool Centered = true;
    TPrintBorders Borders = pbSingle;
    TPrintPosition Time = ppNone;
    TPrintPosition Date = ppNone;
    TPrintPosition PageNr = ppNone;
    TPrintPosition Title = ppNone;
    int TitleLineCount = 0;
    int FontSize = 10;
    int HeaderFontSize = 10;
    int FooterFontSize = 10;
    bool FixedCellsAlways = false;
};

// The selection that selected-only printing follows.
struct TPrintSelection {
    TPrintCells Selection;
    bool DisjunctRowSelect = false;
    bool DisjunctColSelect = false;
};

enum TPrintFontKind { pfkBody, pfkHeader, pfkFooter };

class TPrintLayout;

// What the layout asks of the grid, the canvas and the application.
class TPrintLayoutHost {
public:
    virtual ~TPrintLayoutHost() = default;

    // The grid.
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int RowCount() const = 0;
    virtual int FixedFooters() const { return 0; }
    virtual int ScreenColWidth(int displCol) const = 0;
    virtual int ScreenRowHeight(int row) const = 0;
    virtual int RealCol(int displCol) const { return displCol; }
    virtual bool IsXMerged(int /*realCol*/, int /*row*/) const { return false; }
    virtual bool IsYMerged(int /*realCol*/, int /*row*/) const { return false; }
    // Disjunct selection flags (asked in selected-only printing).
    virtual bool RowSelect(int /*row*/) const { return false; }
    virtual bool ColSelect(int /*col*/) const { return false; }

    // Measures in page units with the font of that kind at the given
    // height (MapFontHeight of its size): the height of "gh", the width of
    // "g".
    virtual int TextHeight(TPrintFontKind kind, int fontHeight) = 0;
    virtual int GWidth(int fontHeight) = 0;
    // Pixels per inch of the grid's screen, and the target's resolution
    // over the screen's (1.0 when unknown).
    virtual int ScreenDpi() const { return 96; }
    virtual double ResolutionRatio() const { return 1.0; }
    // Size of a cell's content on paper (real column), at the layout's
    // current FontScale.
    virtual platform::TSize MeasureCell(TPrintLayout &layout, int realCol, int row) = 0;

    // The header and footer of the current page: draws them when draw is
    // set and answers the height of a markup title at the top (measured
    // whether drawn or not, so counting and drawing agree).
    virtual int HeaderFooter(TPrintLayout &/*layout*/, bool /*draw*/) { return 0; }
    // Draws displayed columns firstCol..lastCol of row with its top at y.
    virtual void PrintCells(TPrintLayout &/*layout*/, int /*y*/, int /*firstCol*/, int /*lastCol*/, int /*row*/) {}
    // A frame line through the points (page units).
    virtual void FrameLine(const std::vector<platform::TPoint> &/*points*/) {}
    // The printer starts a new sheet.
    virtual void NewPrinterPage() {}

    // Events.
    virtual void PrintPage(int /*pageNr*/, int /*width*/, int /*height*/) {}
    virtual void PrintNewPage(int /*row*/, bool &/*newPage*/) {}
    virtual void PrintPageDone(int /*lastRow*/, int /*lastRowOffset*/, int /*lastPage*/, int /*width*/, int /*height*/) {}
    virtual void PrintCancel(int /*pageNr*/, bool &/*cancel*/) {}
    virtual void PrintSetColumnWidth(int /*col*/, int &/*width*/) {}
    virtual void PrintSetRowHeight(int /*row*/, int &/*height*/) {}
    virtual void FitToPage(double &/*scaleFactor*/, bool &/*allow*/) {}
    // Before every row step; wholeGrid when the rectangle covers every
    // normal row.
    virtual void ExportRow(int /*row*/, bool /*wholeGrid*/) {}
};

// Font height in page units of a point size (negative: character height).
int MapFontHeight(int pointSize, double fontScale = 1.0);
// Point size of a page-unit height (the inverse, without a scale).
int MapFontSize(int height);

class TPrintLayout {
public:
    explicit TPrintLayout(TPrintLayoutHost &host) : m_host(host) {}

    // Input.
    TPrintLayoutSettings Settings;
    TPrintSelection Selection;
    TPrintCells Cells;
    // The page in page units: width W and height H (H negative).
    int PageWidth = 0;
    int PageHeight = 0;
    int PageFrom = 1;
    int PageTo = INT_MAX;
    // A preview without a page count stops a band soon after the wanted
    // page.
    bool CutBandsAfterWantedPage = false;

    // Lays out Cells and answers the number of pages.
    int Run(TPrintMode mode, int pageCount, bool selectedOnly);

    // Run values, readable by the host while it runs (and after).
    TPrintMode Mode = pmCountPreview;
    int PageCount = -1;
    bool SelectedOnly = false;
    double ScreenScale = 254.0 / 96; // s: page units per screen pixel
    double FitScale = 1.0;           // f
    double FontScale = 1.0;          // f while rows are measured and printed
    double ResolutionRatio = 1.0;
    int ColumnGap = 0;               // cs
    int HeaderTextHeight = 0;        // hT
    int FooterTextHeight = 0;        // fT
    int BodyTextHeight = 0;          // bT
    int LineGap = 0;                 // g
    int HalfG = 0;
    int HeaderHeight = 0;            // E
    int FooterHeight = 0;            // G
    int PagesDone = 0;               // C
    int Band = 0;
    int PageInBand = 0;
    bool SeveralBands = false;
    bool RepeatCols = false;
    int ColStart = 0;                // first column of the band
    int ColEnd = -1;                 // last column of the band
    int BandWidth = 0;
    std::vector<int> MaxWidths;      // printed width of each displayed column
    std::vector<int> Indents;        // left edge of each displayed column

    // Whether a row or displayed column takes part (selected-only rules).
    bool IsPrintedRow(int row) const;
    bool IsPrintedCol(int col) const;
    // The printed height of a row (the last answer is remembered).
    int PrintRowHeight(int row);
    // Prints a row of a band at y and answers its step.
    int PrintRow(int y, int firstCol, int lastCol, int row);
    bool Drawing() const { return Mode == pmPreview || Mode == pmPrint; }
    bool PageDrawn(int pageNr) const { return Drawing() && pageNr >= PageFrom && pageNr <= PageTo; }
    // MapFontHeight at the current FontScale.
    int MapHeight(int pointSize) const { return MapFontHeight(pointSize, FontScale); }

private:
    void CalcColWidths();
    void ApplyFit();
    void HeaderFooterHeights(bool bandStart);
    void PageFrame(int b, int e, int y);
    void NextPage();

    TPrintLayoutHost &m_host;
    int m_lastRow = -1;
    int m_lastRowHeight = 0;
    // The tallest cell of each row (indexed by row, -1 where unknown), kept
    // from the measuring of the column widths.
    std::vector<int> m_cellHeights;
};

// Page number text: "page-band" when the layout has several column bands,
// else "n/N" (with the offsets) when there is a separator and more than one
// page (an unknown total, INT_MAX, shows none), else "n".
QString PageNumberText(const TPrintLayout &layout, const QString &pageNumSep, int pageNumberOffset,
                       int maxPagesOffset);
// A + " " + B when both are non-empty, else the non-empty one.
QString JoinWithBlank(const QString &a, const QString &b);

// What a page's header and footer hold.
struct TPrintHeaderItems {
    TPrintPosition Time = ppNone;
    TPrintPosition Date = ppNone;
    TPrintPosition PageNr = ppNone;
    TPrintPosition Title = ppNone;
    QString TimeText;
    QString DateText;
    QString PageText;
    QString PagePrefix;
    QString PageSuffix;
    QString TitleText;
    QStringList TitleLines;
    bool TitleLinesAreMarkup = false;
};

// The text at each position (indexed by TPrintPosition) and a markup
// title, which has no position text and is drawn apart. Items join their
// position with one blank, in front at the left positions and behind
// elsewhere, written even when the position is still empty (so a lone time
// at the top left reads "hh:nn "); the first title line joins without a
// blank of its own.
struct TPrintHeaderTexts {
    QString At[7];
    QString MarkupTitle;
};
TPrintHeaderTexts BuildHeaderTexts(const TPrintHeaderItems &items);

} // namespace grid
