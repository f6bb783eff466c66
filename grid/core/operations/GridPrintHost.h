#pragma once
// A string grid's cells on paper: the print layout's host over a grid and a
// page canvas. It measures a cell's content in page units (MeasureCell) and
// prints a row of a band (PrintCells): background (plain or gradient),
// text (markup through the markup renderer, rich text as a document,
// word-wrapped, one line or line by line, turned for rotated cells), the cell's graphic by its kind's
// printer, the custom-draw hook, and the borders of every printed cell,
// merged blocks printed once in their base cell.
//
// Fonts and colours come from the grid's one look resolution with its print
// fonts; lengths are page units (0.1 mm, y upwards).

#include "grid/core/model/PrintLayout.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/graphics/PageCanvas.h"

#include <vector>

namespace platform {
class TPrintTarget;
}

namespace grid {

class TExtStringGrid;

class TGridPrintHost : public TPrintLayoutHost {
public:
    TGridPrintHost(TExtStringGrid &grid, platform::TPageCanvas &canvas);

    // Rotated text on a printer that turns landscape pages by 90 degrees
    // (every printer here) is turned the other way.
    bool PrinterDriverFix = false;
    // The printer whose sheets a print run turns (none for previews).
    platform::TPrintTarget *Target = nullptr;
    // The settings of the grid's PrintSettings, in layout form.
    static TPrintLayoutSettings LayoutSettings(const TExtStringGrid &grid);

    int FixedCols() const override;
    int FixedRows() const override;
    int RowCount() const override;
    int ScreenColWidth(int displCol) const override;
    int ScreenRowHeight(int row) const override;
    int RealCol(int displCol) const override;
    bool IsXMerged(int realCol, int row) const override;
    bool IsYMerged(int realCol, int row) const override;
    int TextHeight(TPrintFontKind kind, int fontHeight) override;
    int GWidth(int fontHeight) override;
    platform::TSize MeasureCell(TPrintLayout &layout, int realCol, int row) override;
    void PrintCells(TPrintLayout &layout, int y, int firstCol, int lastCol, int row) override;
    void FrameLine(const std::vector<platform::TPoint> &points) override;
    bool RowSelect(int row) const override;
    bool ColSelect(int col) const override;
    double ResolutionRatio() const override;
    void NewPrinterPage() override;
    // The grid's events.
    void PrintPage(int pageNr, int width, int height) override;
    void PrintNewPage(int row, bool &newPage) override;
    void PrintPageDone(int lastRow, int lastRowOffset, int lastPage, int width, int height) override;
    void PrintCancel(int pageNr, bool &cancel) override;
    void PrintSetColumnWidth(int col, int &width) override;
    void PrintSetRowHeight(int row, int &height) override;
    void FitToPage(double &scaleFactor, bool &allow) override;
    void ExportRow(int row, bool wholeGrid) override;
    // The page's time, date, page number and title at their positions, and
    // the further title lines; a markup title through the markup renderer.
    int HeaderFooter(TPrintLayout &layout, bool draw) override;

    // A date and time in the toolkit's format letters (yyyy, yy, mm or m
    // for the month, dd or d, hh or h, nn or n for the minutes, ss or s;
    // other characters as they are).
    static QString FormatPrintDate(const QString &format, double dateTime);

private:
    // The cell's text as printed and its kind (data check boxes print none;
    // rich text is measured by its plain text, formulas print their
    // calculated text).
    QString PrintText(int realCol, int row, quint8 &kind);
    // Sets the canvas font to the cell's print font at the layout's scale;
    // answers word wrap and alignment.
    void CellFont(TPrintLayout &layout, int realCol, int row, bool &wordWrap, platform::TColor &brush,
                  platform::TAlignment &hAlign, int &vAlign, platform::TColor *gradientTo = nullptr,
                  platform::TFont *printFont = nullptr);
    // Markup in device pixels of the page's resolution: measured (width
    // in device pixels) and drawn into a page rectangle.
    TMarkupDrawInput MarkupInput(const QString &text, const platform::TRect &deviceRect) const;
    platform::TSize MeasureMarkup(const QString &text, const platform::TFont &font, int deviceWidth) const;
    void DrawMarkup(const QString &text, const platform::TFont &font, const platform::TRect &pageRect);
    void PrintContent(TPrintLayout &layout, int t, int realCol, int row, int y, int step, int v, int b,
                      unsigned borders, int penWidth);

    // The height of a line ("gh") in the canvas's font: every cell of a
    // font measures the same, so it is measured once per font (the fixed
    // and the normal cells of a row take turns in two fonts).
    int LineHeight();
    // The width of one line of text in the canvas's font. A counting pass
    // measures every cell, and columns repeat their texts (notes, states,
    // empty cells), so the widths of texts measured lately are remembered
    // with the font they were measured in: a text in the same font is
    // shaped once, not once a cell.
    int LineWidth(const QString &line);
    // The canvas's font in m_fonts, added when new.
    int FontIndex();

    struct TWidthSlot {
        QString Text;
        int Font = -1; // index into m_fonts, -1: empty slot
        int Width = 0;
    };
    // Fonts as far as the canvas's measures depend on them, and their
    // line height once measured.
    struct TMeasuredFont {
        platform::TPageFont Font;
        platform::TMapMode Mode;
        int LineHeight = -1;
    };

    TExtStringGrid &m_grid;
    platform::TPageCanvas &m_canvas;
    std::vector<TWidthSlot> m_widths; // by the text's hash, a newer text replacing an older
    std::vector<TMeasuredFont> m_fonts;
    int m_font = -1; // the last font measured in
};

} // namespace grid
