/*
 * Connects a TExtStringGrid to the print layout: TGridPrintHost answers the layout's questions
 * about columns, rows, merges and selection from the grid, forwards each print event to the grid's
 * handler when one is set, measures cells and draws the header, footer and cells on a TPageCanvas.
 * Page coordinates are logical units in which y grows upward, so a row's bottom is its top minus
 * its height and the header sits at negative y. Markup, rich text, gradients and custom drawing go
 * through TDevicePainting and work in device pixels of the page. Text measuring keeps two caches,
 * known fonts and line widths, which are emptied together. HeaderFooter and MeasureMarkup behave
 * alike whether the page draws or only counts, so counted pages match printed ones.
 */
#include "grid/core/operations/GridPrintHost.h"

#include "grid/core/CellKinds.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/core/paint/CellPrintPaint.h"
#include "grid/core/paint/RichCellPaint.h"
#include "grid/core/model/CellPlacement.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/draw/Gradients.h"
#include "grid/markup/draw/MarkupRenderer.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/DateUtils.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/print/PrintTarget.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// Rounds to the nearest integer under the current floating-point rounding mode; in the default
// mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// The lines a cell prints: without multi-line cells only the first.
QStringList PrintLines(QString text, bool multiLine, bool stripScheme)
{
    // Takes lines off the front of text one at a time; with multiLine false the loop body runs
    // once, so only the first line is kept even when more remain, and an empty text still yields
    // one empty line.
    QStringList lines;
    do {
        QString line = ExtractFirstLine(text, multiLine);
        if (stripScheme)
            StripUrlScheme(line);
        lines << line;
    } while (multiLine && !text.isEmpty());
    return lines;
}

// Markup on paper is laid out in device pixels at the page's resolution.
// It is measured on a one-pixel image of that resolution whether the page
// draws or only counts, so that counting and printing measure alike.
QImage MeasuringSurface(const platform::TPageCanvas &page)
{
    // The image is never drawn on; only its resolution matters, for the markup renderer's font
    // metrics and layout.
    QImage image(1, 1, QImage::Format_RGB32);
    // Resolution in dots per metre is dots per inch over 0.0254 metres per inch: 600 dpi gives
    // qRound(23622.05) = 23622.
    image.setDotsPerMeterX(qRound(page.DpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(page.DpiY() / 0.0254));
    return image;
}

TRect Normalized(const TRect &r)
{
    // Orders the corners so Left <= Right and Top <= Bottom, whatever direction the rectangle was
    // built in; rectangles converted from y-up page coordinates arrive with Top above Bottom
    // numerically reversed.
    return TRect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom));
}

bool IsBoxKind(TCellType type)
{
    // The kinds whose graphic is a check box or radio button; PrintContent moves these to the
    // cell's own alignment when the cell has no text.
    return type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox ||
           type == ctRadioButton;
}

} // namespace

TGridPrintHost::TGridPrintHost(TExtStringGrid &grid, platform::TPageCanvas &canvas) : m_grid(grid), m_canvas(canvas)
{
}

// Copies the grid's print settings into the plain layout settings struct, reducing the title lines
// to their count and each font to its size.
TPrintLayoutSettings TGridPrintHost::LayoutSettings(const TExtStringGrid &grid)
{
    const TPrintSettings &p = const_cast<TExtStringGrid &>(grid).PrintSettings();
    TPrintLayoutSettings s;
    s.FitToPage = p.FitToPage();
    s.LeftSize = p.LeftSize();
    s.RightSize = p.RightSize();
    s.HeaderSize = p.HeaderSize();
    s.FooterSize = p.FooterSize();
    s.ColumnSpacing = p.ColumnSpacing();
    s.RowSpacing = p.RowSpacing();
    s.TitleSpacing = p.TitleSpacing();
    s.UseFixedWidth = p.UseFixedWidth();
    s.FixedWidth = p.FixedWidth();
    s.UseFixedHeight = p.UseFixedHeight();
    s.FixedHeight = p.FixedHeight();
    s.NoAutoSize = p.NoAutoSize();
    s.NoAutoSizeRow = p.NoAutoSizeRow();
    s.RepeatFixedRows = p.RepeatFixedRows();
    s.RepeatFixedCols = p.RepeatFixedCols();
    s.Centered = p.Centered();
    s.Borders = p.Borders();
    s.Time = p.Time();
    s.Date = p.Date();
    s.PageNr = p.PageNr();
    s.Title = p.Title();
    s.TitleLineCount = p.TitleLines().Count();
    s.FontSize = p.Font().Size();
    s.HeaderFontSize = p.HeaderFont().Size();
    s.FooterFontSize = p.FooterFont().Size();
    s.FixedCellsAlways = p.FixedCellsAlways();
    return s;
}

int TGridPrintHost::FixedCols() const { return m_grid.FixedCols(); }
int TGridPrintHost::FixedRows() const { return m_grid.FixedRows(); }
int TGridPrintHost::RowCount() const { return m_grid.RowCount(); }
int TGridPrintHost::ScreenColWidth(int displCol) const { return m_grid.ColWidths(displCol); }
int TGridPrintHost::ScreenRowHeight(int row) const { return m_grid.RowHeights(row); }
int TGridPrintHost::RealCol(int displCol) const { return m_grid.DisplToRealCol(displCol); }
bool TGridPrintHost::IsXMerged(int realCol, int row) const { return m_grid.IsXMergedCell(realCol, row); }
bool TGridPrintHost::IsYMerged(int realCol, int row) const { return m_grid.IsYMergedCell(realCol, row); }

bool TGridPrintHost::RowSelect(int row) const
{
    auto &g = const_cast<TExtStringGrid &>(m_grid);
    // With persistent row selection the printed row is mapped to the grid's real row index before
    // asking, so selection follows the data rather than the displayed order.
    return g.GetRowSelect(g.MouseActions().RowSelectPersistent() ? g.RealRowIndex(row) : row);
}

bool TGridPrintHost::ColSelect(int col) const { return const_cast<TExtStringGrid &>(m_grid).GetColSelect(col); }

// Scale from screen pixels, taken as 96 per inch, to page device pixels: a 600 dpi page gives
// 6.25.
double TGridPrintHost::ResolutionRatio() const { return m_canvas.DpiX() / 96.0; }

void TGridPrintHost::NewPrinterPage()
{
    // The target may be unset; the mapping mode is set again on every page either way, so the
    // coordinates used here hold on each new page.
    if (Target != nullptr)
        Target->NewPage();
    m_canvas.SetMapMode(platform::mmLoMetric);
}

// Each event method below only forwards to the grid's handler when one is assigned; with none
// assigned the by-reference arguments are left as the caller set them.
void TGridPrintHost::PrintPage(int pageNr, int width, int height)
{
    if (m_grid.OnPrintPage)
        m_grid.OnPrintPage(&m_grid, m_canvas, pageNr, width, height);
}

void TGridPrintHost::PrintNewPage(int row, bool &newPage)
{
    if (m_grid.OnPrintNewPage)
        m_grid.OnPrintNewPage(&m_grid, row, newPage);
}

void TGridPrintHost::PrintPageDone(int lastRow, int lastRowOffset, int lastPage, int width, int height)
{
    if (m_grid.OnPrintPageDone)
        m_grid.OnPrintPageDone(&m_grid, m_canvas, lastRow, lastRowOffset, lastPage, width, height);
}

void TGridPrintHost::PrintCancel(int pageNr, bool &cancel)
{
    if (m_grid.OnPrintCancel)
        m_grid.OnPrintCancel(&m_grid, pageNr, cancel);
}

void TGridPrintHost::PrintSetColumnWidth(int col, int &width)
{
    if (m_grid.OnPrintSetColumnWidth)
        m_grid.OnPrintSetColumnWidth(&m_grid, col, width);
}

void TGridPrintHost::PrintSetRowHeight(int row, int &height)
{
    if (m_grid.OnPrintSetRowHeight)
        m_grid.OnPrintSetRowHeight(&m_grid, row, height);
}

void TGridPrintHost::FitToPage(double &scaleFactor, bool &allow)
{
    if (m_grid.OnFitToPage)
        m_grid.OnFitToPage(&m_grid, scaleFactor, allow);
}

void TGridPrintHost::ExportRow(int row, bool wholeGrid)
{
    // Tells the grid's export notification which row is being output, as a new row of the whole
    // grid or as a selected row.
    m_grid.ExportNotification(wholeGrid ? esExportNewRow : esExportSelRow, row);
}

// Puts the header, footer or body font from the print settings on the canvas at the given height,
// unrotated, and measures "gh" so both ascender and descender count; the canvas keeps this font
// afterwards.
int TGridPrintHost::TextHeight(TPrintFontKind kind, int fontHeight)
{
    const TPrintSettings &p = m_grid.PrintSettings();
    const platform::TFont &font = kind == pfkHeader ? p.HeaderFont() : kind == pfkFooter ? p.FooterFont() : p.Font();
    m_canvas.Font.Name = font.Name();
    m_canvas.Font.Style = font.Style();
    m_canvas.Font.Escapement = 0;
    m_canvas.Font.Height = fontHeight;
    return m_canvas.TextHeight(QStringLiteral("gh"));
}

int TGridPrintHost::GWidth(int fontHeight)
{
    // Called for its side effect of setting the body font at this height before measuring one "g".
    TextHeight(pfkBody, fontHeight);
    return m_canvas.TextWidth(QStringLiteral("g"));
}

// Returns the text a cell prints and its kind through kind: data cell types print nothing, rich
// text is reduced to plain text for measuring and line splitting, formulas print their calculated
// value, and markup or plain text prints as formatted.
QString TGridPrintHost::PrintText(int realCol, int row, quint8 &kind)
{
    kind = ctkPlain;
    if (TExtStringGrid::IsDataCellType(&m_grid, realCol, row))
        return QString();
    QString text = m_grid.GetFormattedCell(realCol, row);
    kind = ClassifyCellText(text, m_grid.EnableHTML());
    switch (kind) {
    case ctkMarkup:
        return text;
    case ctkRichText:
        return RichTextToPlainText(text);
    case ctkFormula:
        return m_grid.GetCalculatedCell(realCol, row);
    default:
        return text;
    }
}

// Common renderer input for page drawing: printing mode, the page-to-screen resolution ratio, the
// grid's images and picture cache, and no hover colours.
TMarkupDrawInput TGridPrintHost::MarkupInput(const QString &text, const TRect &deviceRect) const
{
    TMarkupDrawInput in;
    in.Text = text;
    in.Rect = deviceRect;
    in.Images = dynamic_cast<platform::TCustomImageList *>(m_grid.GridImages());
    in.Printing = true;
    in.ResFactor = ResolutionRatio();
    in.URLColor = m_grid.URLColor();
    in.HoverBkColor = platform::clNone;
    in.HoverFontColor = platform::clNone;
    in.ShadowColor = 0x808080;
    in.ImageCache = &m_grid.PictureCache();
    in.Container = m_grid.PictureContainer();
    return in;
}

TSize TGridPrintHost::MeasureMarkup(const QString &text, const platform::TFont &font, int deviceWidth) const
{
    QImage surface = MeasuringSurface(m_canvas);
    platform::TCanvas canvas(&surface);
    canvas.Font = font;
    // The height 65535 leaves the layout unbounded downward, so only the width wraps the text.
    TMarkupDrawInput in = MarkupInput(text, TRect(0, 0, deviceWidth, 65535));
    in.MeasureOnly = true;
    TMarkupDrawOutput out;
    // MeasureOnly makes the renderer fill out the size without drawing; the size comes back in
    // device pixels of the page's resolution.
    DrawMarkupText(canvas, in, out);
    return TSize(out.XSize, out.YSize);
}

void TGridPrintHost::DrawMarkup(const QString &text, const platform::TFont &font, const TRect &pageRect)
{
    // When the page only counts, Drawing() is false and nothing is rendered.
    TDevicePainting device(m_canvas);
    if (!device.Drawing())
        return;
    device.Canvas().Font = font;
    device.Canvas().Brush.Style = platform::bsClear;
    TMarkupDrawOutput out;
    DrawMarkupText(device.Canvas(), MarkupInput(text, device.Device(pageRect)), out);
}

void TGridPrintHost::CellFont(TPrintLayout &layout, int realCol, int row, bool &wordWrap, platform::TColor &brush,
                              platform::TAlignment &hAlign, int &vAlign, platform::TColor *gradientTo,
                              platform::TFont *printFont)
{
    platform::TGridDrawState state;
    platform::TBrush b;
    platform::TColor colorTo = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    platform::TFont font = m_grid.PrintSettings().Font();
    TVAlignment va = vtaTop;
    TCellGradientDirection gradient = GradientVertical;
    bool wrap = false;
    // Resolves the cell's brush, gradient end colour, font and alignments as the grid would paint
    // them, then applies the cell's word-wrap override on top of the grid-wide setting.
    m_grid.GetVisualProperties(realCol, row, state, true, false, false, b, colorTo, mirror, mirrorTo, font, hAlign, va,
                               wrap, gradient);
    wordWrap = m_grid.WordWrap();
    m_grid.GetCellWordWrap(realCol, row, wordWrap);
    TVAlignment cellVa = va;
    m_grid.CalcCellAlignment(realCol, row, hAlign, cellVa);
    // vAlign takes the alignment from the visual properties, while hAlign is the one
    // CalcCellAlignment may have changed.
    vAlign = va;
    brush = b.Color;
    if (gradientTo != nullptr)
        *gradientTo = colorTo;
    if (printFont != nullptr)
        *printFont = font;
    // Leaves the resolved font on the canvas, unrotated and at the layout's mapped height, so
    // measuring and drawing that follow use it; callers save and restore the canvas font around
    // this.
    m_canvas.Font.Name = font.Name();
    m_canvas.Font.Style = font.Style();
    m_canvas.Font.Color = font.Color();
    m_canvas.Font.Escapement = 0;
    m_canvas.Font.Height = layout.MapHeight(font.Size());
}

int TGridPrintHost::LineHeight()
{
    // Height of "gh" in the canvas's current font, measured once per known font; a negative stored
    // height marks a font not yet measured.
    TMeasuredFont &font = m_fonts[static_cast<size_t>(FontIndex())];
    if (font.LineHeight < 0)
        font.LineHeight = m_canvas.TextHeight(QStringLiteral("gh"));
    return font.LineHeight;
}

TSize TGridPrintHost::MeasureCell(TPrintLayout &layout, int realCol, int row)
{
    // The canvas font is restored before the normal return; the markup branch returns earlier
    // without having changed it.
    const platform::TPageFont saved = m_canvas.Font;
    quint8 kind = ctkPlain;
    QString text = PrintText(realCol, row, kind);
    if (kind == ctkMarkup) {
        // Wrapped at the column's screen width (and the renderer's margin)
        // in device pixels of the page's resolution.
        int width = 65535;
        const int displ = m_grid.RealToDisplCol(realCol);
        if (layout.Settings.NoAutoSize && displ >= 0)
            width = RoundHalfEven((m_grid.ColWidths(displ) + 12) * ResolutionRatio());
        const TSize d = MeasureMarkup(text, m_grid.PrintSettings().Font(), width);
        // The device size goes back to page units, and the height drops one line gap at the screen
        // scale, since the layout adds gaps around each row itself.
        return TSize(m_canvas.LengthFromDeviceX(d.cx),
                     m_canvas.LengthFromDeviceY(d.cy) - RoundHalfEven(layout.LineGap * layout.ScreenScale));
    }
    bool wordWrap = false;
    platform::TColor brush = platform::clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    int vAlign = 0;
    CellFont(layout, realCol, row, wordWrap, brush, hAlign, vAlign);
    int angle = 0;
    const bool rotated = m_grid.IsRotated(realCol, row, angle);
    if (rotated)
        m_canvas.Font.Escapement = -10 * angle;
    TSize graphic;
    if (m_grid.PrintSettings().PrintGraphics()) {
        const TPoint g = m_grid.GetCellGraphicSize(realCol, row);
        // The graphic's screen size is scaled to page units and, on the unwrapped path, added
        // beside the text width.
        graphic = TSize(RoundHalfEven(g.X * layout.ScreenScale), RoundHalfEven(g.Y * layout.ScreenScale));
    }
    if (text.isEmpty())
        text = QStringLiteral("gh");
    int cx = 0, cy = 0;
    int widest = 0;
    if (wordWrap && layout.Settings.NoAutoSize && !rotated) {
        const int displ = m_grid.RealToDisplCol(realCol);
        // Merged cells and columns outside the layout's width table wrap at 65535, in effect not
        // at all.
        const int width = m_grid.IsXMergedCell(realCol, row) || displ < 0 || displ >= int(layout.MaxWidths.size())
                              ? 65535
                              : layout.MaxWidths[displ];
        // DrawText with DT_CALCRECT only measures: it widens or narrows r to the wrapped text and
        // returns its height.
        TRect r(0, 0, width, -50);
        const int h = m_canvas.DrawText(text, r, platform::DT_CALCRECT | platform::DT_WORDBREAK | platform::DT_NOPREFIX);
        cx = r.Right - r.Left;
        cy = h;
        widest = cx;
    } else {
        const QStringList lines =
            PrintLines(text, m_grid.Multilinecells(), m_grid.URLShow() && !m_grid.URLFull());
        for (const QString &line : lines)
            widest = std::max(widest, LineWidth(line));
        cx = widest + graphic.cx;
        cy = LineHeight() * int(lines.size());
    }
    if (rotated) {
        // Bounding box of the rotated text: at 90 degrees, with cx 200, cy 40 and widest 200, ncx
        // = 0 + 40 = 40 and ncy = 200 + 0 = 200, so width and height swap.
        const double a = angle * M_PI / 180.0;
        const int ncx = std::abs(RoundHalfEven(std::cos(a) * cx)) + std::abs(RoundHalfEven(std::sin(a) * cy));
        // The height uses the widest line, not cx, so the graphic's width added to cx does not
        // lengthen a rotated cell.
        const int ncy = std::abs(RoundHalfEven(std::sin(a) * widest)) + std::abs(RoundHalfEven(std::cos(a) * cy));
        cx = ncx;
        cy = ncy;
    }
    // The size is at least the graphic's, so a tall image sets the row height even with short
    // text.
    TPoint size(std::max(cx, graphic.cx), std::max(cy, graphic.cy));
    m_canvas.Font = saved;
    if (m_grid.OnCustomCellSize)
        m_grid.OnCustomCellSize(&m_grid, m_canvas, realCol, row, size, true);
    return TSize(size.X, size.Y);
}

// Returns the index of the canvas's current font in m_fonts, adding it if new; a font counts as
// the same only with equal map mode, height, point size, style and name.
int TGridPrintHost::FontIndex()
{
    const platform::TPageFont &f = m_canvas.Font;
    const auto same = [&f, this](const TMeasuredFont &known) {
        return known.Mode == m_canvas.MapMode() && known.Font.Height == f.Height &&
               known.Font.PointSize == f.PointSize && known.Font.Style == f.Style && known.Font.Name == f.Name;
    };
    // Fast path: most calls ask about the same font as the last one.
    if (m_font >= 0 && same(m_fonts[static_cast<size_t>(m_font)]))
        return m_font;
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(), same);
    if (known != m_fonts.end()) {
        m_font = static_cast<int>(known - m_fonts.begin());
        return m_font;
    }
    // A job prints in a few fonts; a grid whose cells set many starts over
    // now and then.
    constexpr size_t kMaxFonts = 64;
    if (m_fonts.size() == kMaxFonts) {
        // Width slots record font indices, so they are emptied with the font list; otherwise an
        // old index could match a different font added later.
        m_fonts.clear();
        m_widths.clear();
    }
    // The new font starts unmeasured; its line height is filled in on first use by LineHeight.
    m_fonts.push_back(TMeasuredFont{f, m_canvas.MapMode()});
    m_font = static_cast<int>(m_fonts.size()) - 1;
    return m_font;
}

// Widths are cached in 4096 slots picked by the line's hash masked to 12 bits; two texts in one
// slot replace each other, and a hit needs the same text and font index, so a replaced slot only
// costs a new measure.
int TGridPrintHost::LineWidth(const QString &line)
{
    const int font = FontIndex();
    constexpr size_t kSlots = 4096;
    if (m_widths.empty())
        m_widths.resize(kSlots);
    TWidthSlot &slot = m_widths[qHash(QStringView(line)) & (kSlots - 1)];
    if (slot.Font != font || slot.Text != line) {
        slot.Text = line;
        slot.Font = font;
        slot.Width = m_canvas.TextWidth(line);
    }
    return slot.Width;
}

// Formats a date and time by runs of letters, case ignored: y (four or more gives the full year,
// fewer gives two digits), m month, d day, h hour, n minute, s second; two or more letters pad to
// two digits, and other characters are copied from the original format.
QString TGridPrintHost::FormatPrintDate(const QString &format, double dateTime)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    platform::DecodeDate(dateTime, year, month, day);
    platform::DecodeTime(dateTime, hour, minute, second, msec);
    QString out;
    const QString f = format.toLower();
    // Each step handles a whole run of equal characters: with "hh:nn" at 9:07 the runs "hh", ":"
    // and "nn" give "09", ":" and "07".
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        return n;
    };
    auto two = [](int v, int n) { return n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v); };
    while (i < f.size()) {
        const QChar c = f[i];
        const int n = run(c);
        if (c == QLatin1Char('y')) {
            // "yy" for 2024 gives 24; "yyy" also gives two digits, and "yyyyy" the full year.
            out += n >= 4 ? QString::number(year) : two(year % 100, 2);
        } else if (c == QLatin1Char('m')) {
            out += two(month, n);
        } else if (c == QLatin1Char('d')) {
            out += two(day, n);
        } else if (c == QLatin1Char('h')) {
            out += two(hour, n);
        } else if (c == QLatin1Char('n')) {
            out += two(minute, n);
        } else if (c == QLatin1Char('s')) {
            out += two(second, n);
        } else {
            // Literal text is taken from format, not the lowercased copy, so its case survives.
            out += format.mid(i, n);
        }
        i += n;
    }
    return out;
}

// Prints the header and footer texts and titles when draw is true, and returns the height a top
// markup title reserves below the header; with draw false it measures that height and returns
// without drawing.
int TGridPrintHost::HeaderFooter(TPrintLayout &layout, bool draw)
{
    const TPrintSettings &p = m_grid.PrintSettings();
    QStringList titleLines;
    for (int i = 0; i < p.TitleLines().Count(); ++i)
        titleLines << p.TitleLines()[i];
    TPrintHeaderItems items;
    items.Time = p.Time();
    items.Date = p.Date();
    items.PageNr = p.PageNr();
    items.Title = p.Title();
    const double now = platform::Now();
    items.TimeText = FormatPrintDate(QStringLiteral("hh:nn"), now);
    items.DateText = FormatPrintDate(p.DateFormat(), now);
    items.PageText = PageNumberText(layout, p.PageNumSep(), p.PageNumberOffset(), p.MaxPagesOffset());
    // The page text can be changed by the grid; the number passed is the page within its band when
    // the job has several bands, otherwise the count of pages done, both counted from one.
    m_grid.PrintGetPageNum(layout.SeveralBands ? layout.PageInBand + 1 : layout.PagesDone + 1, layout.Band,
                           items.PageText);
    items.PagePrefix = p.PagePrefix();
    items.PageSuffix = p.PageSuffix();
    items.TitleText = p.TitleText();
    items.TitleLines = titleLines;
    // All title lines joined are classified together; when they read as markup the title is laid
    // out as one markup block.
    items.TitleLinesAreMarkup = ClassifyCellText(titleLines.join(QString()), m_grid.EnableHTML()) == ctkMarkup;
    const TPrintHeaderTexts texts = BuildHeaderTexts(items);

    const platform::TPageFont savedFont = m_canvas.Font;
    const platform::TBrush savedBrush = m_canvas.Brush;
    auto useFont = [&](const platform::TFont &font) {
        m_canvas.Font.Name = font.Name();
        m_canvas.Font.Style = font.Style();
        m_canvas.Font.Color = font.Color();
        m_canvas.Font.Escapement = 0;
        // Unlike CellFont, the height here comes from MapFontHeight, not the layout's mapping.
        m_canvas.Font.Height = MapFontHeight(font.Size());
    };
    // A markup title is laid out across the page right of the left margin
    // in the header font; at the top, its height is reserved below the
    // header (also while counting, so the counted pages are the printed).
    int markupHeight = 0;
    const bool markupTitle = !texts.MarkupTitle.isEmpty() && p.Title() != ppNone;
    if (markupTitle) {
        // The markup width is the page width less the left margin, converted to device pixels;
        // negative widths are held at zero.
        const int width = m_canvas.LengthToDeviceX(std::max(0, layout.PageWidth - p.LeftSize()));
        markupHeight = m_canvas.LengthFromDeviceY(MeasureMarkup(texts.MarkupTitle, p.HeaderFont(), width).cy);
    }
    // Only a title at the top reserves height; a bottom markup title returns 0.
    const int t = markupTitle && IsTopPosition(p.Title()) ? markupHeight : 0;
    useFont(p.HeaderFont());
    const int lineHeight = m_canvas.TextHeight(QStringLiteral("gh"));
    if (!draw) {
        // Counting restores only the font; the brush has not been touched yet.
        m_canvas.Font = savedFont;
        return t;
    }
    m_canvas.Brush.Style = platform::bsClear;
    const int w = layout.PageWidth;
    // Left positions start at the left margin; right positions end 20 units plus the right margin
    // before the page's right edge; centre positions take half the free width.
    auto xAt = [&](TPrintPosition at, int width) {
        if (at == ppTopLeft || at == ppBottomLeft)
            return p.LeftSize();
        if (at == ppTopRight || at == ppBottomRight)
            return w - width - 20 - p.RightSize();
        return static_cast<int>(static_cast<unsigned>(w - width) >> 1);
    };
    // The header items print on one baseline at minus HeaderSize, each at its own alignment.
    for (TPrintPosition at : {ppTopLeft, ppTopRight, ppTopCenter})
        if (!texts.At[at].isEmpty())
            m_canvas.TextOut(xAt(at, m_canvas.TextWidth(texts.At[at])), -p.HeaderSize(), texts.At[at]);
    // Plain title lines from the second on step down one header line height each; the first is
    // expected among the position texts built above.
    if (IsTopPosition(p.Title()) && titleLines.size() > 1 && texts.MarkupTitle.isEmpty())
        for (int k = 2; k <= int(titleLines.size()); ++k)
            m_canvas.TextOut(xAt(p.Title(), m_canvas.TextWidth(titleLines[k - 1])),
                             -p.HeaderSize() - (k - 1) * lineHeight, titleLines[k - 1]);
    // The markup title spans from the left margin to the page width, downward from the header line
    // by its measured height.
    if (markupTitle && IsTopPosition(p.Title()))
        DrawMarkup(texts.MarkupTitle, p.HeaderFont(),
                   TRect(p.LeftSize(), -p.HeaderSize(), w, -p.HeaderSize() - markupHeight));

    useFont(p.FooterFont());
    const int footerLine = m_canvas.TextHeight(QStringLiteral("gh"));
    // The footer baseline sits below the page body by the footer text height, one line gap and the
    // footer size.
    const int yf = layout.PageHeight + layout.FooterTextHeight + layout.LineGap + p.FooterSize();
    for (TPrintPosition at : {ppBottomLeft, ppBottomRight, ppBottomCenter})
        if (!texts.At[at].isEmpty())
            m_canvas.TextOut(xAt(at, m_canvas.TextWidth(texts.At[at])), yf, texts.At[at]);
    if (IsBottomPosition(p.Title()) && titleLines.size() > 1 && texts.MarkupTitle.isEmpty())
        for (int k = 2; k <= int(titleLines.size()); ++k)
            m_canvas.TextOut(xAt(p.Title(), m_canvas.TextWidth(titleLines[k - 1])), yf - (k - 1) * footerLine,
                             titleLines[k - 1]);
    if (markupTitle && IsBottomPosition(p.Title()))
        DrawMarkup(texts.MarkupTitle, p.HeaderFont(),
                   TRect(p.LeftSize(), layout.PageHeight + p.FooterSize(), w, layout.PageHeight));
    // Both font and brush go back to what the caller had.
    m_canvas.Font = savedFont;
    m_canvas.Brush = savedBrush;
    return t;
}

// Draws an open polyline through the points in order; an empty list draws nothing and one point
// only moves the pen.
void TGridPrintHost::FrameLine(const std::vector<TPoint> &points)
{
    if (points.empty())
        return;
    m_canvas.MoveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i)
        m_canvas.LineTo(points[i].X, points[i].Y);
}

// Prints one row at height y between two displayed columns: the content of each base cell first,
// then its border lines, skipping columns the layout does not print.
void TGridPrintHost::PrintCells(TPrintLayout &layout, int y, int firstCol, int lastCol, int row)
{
    const TPrintLayoutSettings &s = layout.Settings;
    const int g = layout.LineGap;
    // step is the row's own printed height with a line gap above and below plus the row spacing.
    const int step = 2 * g + layout.PrintRowHeight(row) + s.RowSpacing;
    const platform::TPen savedPen = m_canvas.Pen;
    for (int t = firstCol; t <= lastCol; ++t) {
        if (!layout.IsPrintedCol(t))
            continue;
        const int col = RealCol(t);
        const TPoint ext = m_grid.CellExt(col, row);
        int v = 0;
        // A cell spanning ext.X more columns is as wide as all of them plus a column gap each:
        // ext.X = 1 with widths 300 and 200 and gap 10 gives v = 520; columns past the width table
        // are left out.
        for (int i = 0; i <= ext.X && t + i < int(layout.MaxWidths.size()); ++i)
            v += layout.MaxWidths[t + i] + layout.ColumnGap;
        auto rowTerm = [&](int r) {
            // Screen height less 4 pixels, scaled, plus an eighth for leading: height 24 at scale
            // 2.5 gives k = 50 and 50 + 6 + 2g + RowSpacing.
            const int k = static_cast<int>(std::trunc((m_grid.RowHeights(r) - 4) * layout.ScreenScale));
            return k + k / 8 + 2 * g + s.RowSpacing;
        };
        int b = 0;
        // With row heights taken from the screen, every spanned row uses the screen formula;
        // otherwise the first row uses its printed step and only the rows below use the formula.
        if (s.NoAutoSizeRow && ext.Y != 0) {
            for (int r = row; r <= row + ext.Y; ++r)
                b += rowTerm(r);
        } else {
            b = step;
            for (int r = row + 1; r <= row + ext.Y; ++r)
                b += rowTerm(r);
        }
        const int left = layout.Indents[t];

        TCellBorders borders;
        // The border style sets the default lines; styles not listed start with none, and
        // GetCellPrintBorder may change both pen and lines per cell.
        switch (s.Borders) {
        case pbSingle:
        case pbDouble:
            borders = {cbTop, cbLeft, cbRight, cbBottom};
            break;
        case pbHorizontal:
        case pbAroundHorizontal:
            borders = {cbTop, cbBottom};
            break;
        case pbVertical:
        case pbAroundVertical:
            borders = {cbLeft, cbRight};
            break;
        default:
            break;
        }
        platform::TPen pen;
        pen.Width = 1;
        pen.Color = m_grid.PrintSettings().BorderColor();
        m_grid.GetCellPrintBorder(col, row, pen, borders);
        m_canvas.Pen = pen;

        if (m_grid.IsBaseCell(col, row)) {
            // Passes the chosen lines as bits indexed by the border values, for PrintContent to
            // keep the background off neighbours' lines.
            unsigned bits = 0;
            for (TCellBorder cb : {cbTop, cbLeft, cbRight, cbBottom})
                if (borders.Contains(cb))
                    bits |= 1u << cb;
            PrintContent(layout, t, col, row, y, step, v, b, bits, pen.Width);
        }

        // Borders: a covered cell drops the lines inside its block.
        const bool covered = !m_grid.IsBaseCell(col, row);
        // span is read only for merged cells; for others it stays zero and none of the exclusions
        // below apply.
        const TPoint span = m_grid.IsMergedCell(col, row) ? m_grid.CellSpan(col, row) : TPoint();
        if (covered || m_grid.IsMergedCell(col, row)) {
            if (covered && span.X > 0) {
                borders.Exclude(cbLeft);
                borders.Exclude(cbRight);
            }
            if (covered && span.Y > 0) {
                borders.Exclude(cbTop);
                borders.Exclude(cbBottom);
            }
            // A merged base cell spanning rows drops its top line when it has no rows below in its
            // extent; likewise its left line for columns.
            if (span.Y > 0 && ext.Y == 0)
                borders.Exclude(cbTop);
            if (span.X > 0 && ext.X == 0)
                borders.Exclude(cbLeft);
        }
        // A block's base cell reaches to its far corner: its inner lines are
        // the covered cells' and are dropped there; its own right and bottom
        // lines are drawn at the block's edge.
        platform::TPen linePen = pen;
        if (layout.Mode == pmPrint)
            linePen.Width = RoundHalfEven(pen.Width * layout.ScreenScale);
        m_canvas.Pen = linePen;
        const int right = left + v;
        int top = y;
        int bottom = y - b;
        // A block reaching past the page's lower limit is cut back to this row's height, and its
        // bottom line is not drawn here.
        if (bottom < layout.PageHeight + s.FooterSize) {
            bottom = y - step;
            borders.Exclude(cbBottom);
        }
        int clippedRight = right;
        // A cell running past the page's right edge is cut at the indent of the column after the
        // last one on this page.
        if (clippedRight > layout.PageWidth && layout.ColEnd + 1 < int(layout.Indents.size()))
            clippedRight = layout.Indents[layout.ColEnd + 1];
        if (borders.Contains(cbLeft)) {
            // Beyond the first column the left line moves one pen width left to sit on the
            // neighbour's right line.
            const int x = col > firstCol ? left - linePen.Width : left;
            m_canvas.MoveTo(x, top);
            m_canvas.LineTo(x, bottom);
        }
        if (borders.Contains(cbRight)) {
            m_canvas.MoveTo(clippedRight, top);
            m_canvas.LineTo(clippedRight, bottom);
        }
        if (borders.Contains(cbTop)) {
            m_canvas.MoveTo(left, top);
            m_canvas.LineTo(clippedRight, top);
        }
        if (borders.Contains(cbBottom)) {
            m_canvas.MoveTo(left, bottom);
            m_canvas.LineTo(clippedRight, bottom);
        }
        m_canvas.Pen = savedPen;
    }
}

// Prints one cell's background, text and graphic inside the rectangle from (Indents[t], y)
// spanning v across and b down; step is the height of one row, used for text placement and for the
// custom draw area.
void TGridPrintHost::PrintContent(TPrintLayout &layout, int t, int col, int row, int y, int step, int v, int b,
                                  unsigned borders, int penWidth)
{
    const TPrintLayoutSettings &s = layout.Settings;
    const platform::TPageFont savedFont = m_canvas.Font;
    const platform::TBrush savedBrush = m_canvas.Brush;
    bool wordWrap = false;
    platform::TColor brush = platform::clWhite;
    platform::TAlignment hAlign = platform::taLeftJustify;
    int vAlign = 0;
    platform::TColor colorTo = platform::clNone;
    platform::TFont printFont;
    CellFont(layout, col, row, wordWrap, brush, hAlign, vAlign, &colorTo, &printFont);
    // Drawings in device pixels take the print font at the fit scale.
    printFont.SetSize(static_cast<int>(std::trunc(printFont.Size() * layout.FontScale)));
    quint8 kind = ctkPlain;
    QString text = PrintText(col, row, kind);
    const bool markup = kind == ctkMarkup;
    // Rich text is laid out as a document on the page's own device, so its
    // point sizes come out at the page's resolution; text that does not
    // read as rich text prints as the text it is.
    std::unique_ptr<QTextDocument> rich;
    // Rich text is laid out only when the canvas has a painter; if the document cannot be loaded
    // the cell falls back to the plain text PrintText returned.
    if (kind == ctkRichText && m_canvas.Painter() != nullptr) {
        rich = std::make_unique<QTextDocument>();
        rich->documentLayout()->setPaintDevice(m_canvas.Painter()->device());
        if (!LoadRichCellDocument(m_grid.GetFormattedCell(col, row), printFont.ToQFont(), *rich))
            rich.reset();
    }
    const int g = layout.LineGap;
    const int halfG = layout.HalfG;
    const double sc = layout.ScreenScale;
    const int left = layout.Indents[t];
    TRect cell(left, y, left + v, y - b);

    // Background, kept off the neighbours' lines where this cell has none.
    TRect back = cell;
    // A side without its own line is pulled in by two pen widths so the fill does not cover the
    // neighbour's line; Top moves down by subtracting since y grows upward.
    if ((borders & (1u << cbLeft)) == 0)
        back.Left += 2 * penWidth;
    if ((borders & (1u << cbTop)) == 0)
        back.Top -= 2 * penWidth;
    // A gradient runs from the gradient colour to the brush colour in device pixels, and only when
    // the page draws; a plain brush is filled directly in page units.
    if (brush != platform::clNone && colorTo != platform::clNone) {
        TDevicePainting device(m_canvas);
        if (device.Drawing())
            DrawGradient(device.Canvas(), colorTo, brush, false, device.Device(back), 64);
    } else if (brush != platform::clNone) {
        m_canvas.Brush.Color = brush;
        m_canvas.Brush.Style = platform::bsSolid;
        m_canvas.FillRect(back);
    }

    // Line pitch is the text height plus row spacing and an eighth more: 40 + 0 gives 45.
    int m = m_canvas.TextHeight(QStringLiteral("gh")) + s.RowSpacing;
    m += m / 8;
    const bool stripScheme = m_grid.URLShow() && !m_grid.URLFull();
    const QStringList lines = PrintLines(text, m_grid.Multilinecells(), stripScheme);
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, m_canvas.TextWidth(line));

    int angle = 0;
    // For rotated text the cosine and sine parts of the widest line and the pitch are kept for
    // AlignRotatedText, and the pitch becomes the rotated height.
    const bool rotated = m_grid.IsRotated(col, row, angle);
    int wc = 0, hs = 0, ws = 0, hc = 0;
    if (rotated) {
        // Escapement in tenths of a degree; the sign is positive only when printing with
        // PrinterDriverFix set, negative otherwise.
        const int factor = layout.Mode == pmPrint && PrinterDriverFix ? 10 : -10;
        m_canvas.Font.Escapement = angle * factor;
        const double a = angle * M_PI / 180.0;
        wc = std::abs(static_cast<int>(std::trunc(std::cos(a) * widest)));
        hs = std::abs(static_cast<int>(std::trunc(std::sin(a) * m)));
        ws = std::abs(static_cast<int>(std::trunc(std::sin(a) * widest)));
        hc = std::abs(static_cast<int>(std::trunc(std::cos(a) * m)));
        m = ws + hc;
    }

    TRect area = cell;
    TRect graphicRect;
    TCellGraphic *graphic = m_grid.GetCellGraphic(col, row);
    const bool printGraphics = graphic != nullptr && m_grid.PrintSettings().PrintGraphics();
    if (printGraphics) {
        TPoint size;
        m_grid.CalcCellPrintGraphicSize(col, row, size, 1.0, 1.0);
        // The graphic's size is taken at scale 1 and then scaled to page units.
        size = TPoint(RoundHalfEven(size.X * sc), RoundHalfEven(size.Y * sc));
        // A radio graphic prints without the cell's text.
        if (graphic->CellType() == ctRadio)
            text.clear();
        TRect gr;
        // Left and before-text graphics take space from the text area's left, right and after-text
        // ones from its right; centred and full graphics leave the text area as it is.
        switch (graphic->CellHAlign()) {
        case haLeft:
        case haBeforeText:
            gr.Left = area.Left + RoundHalfEven(sc);
            gr.Right = gr.Left + size.X;
            area.Left = gr.Right;
            break;
        case haRight:
        case haAfterText:
            gr.Right = area.Right;
            gr.Left = gr.Right - size.X;
            area.Right = gr.Left;
            break;
        case haCenter:
            gr.Left = cell.Left + (v - size.X) / 2;
            gr.Right = gr.Left + size.X;
            break;
        case haFull:
            gr.Left = area.Left;
            gr.Right = area.Right;
            break;
        }
        // Vertical placement works downward from Top: under-text and above-text graphics take
        // their height out of the text area, the others overlap it.
        switch (graphic->CellVAlign()) {
        case vaTop:
            gr.Top = area.Top;
            gr.Bottom = gr.Top - size.Y;
            break;
        case vaBottom:
            gr.Bottom = area.Bottom;
            gr.Top = gr.Bottom + size.Y;
            break;
        case vaCenter:
            gr.Top = area.Top - (b - size.Y) / 2;
            gr.Bottom = gr.Top - size.Y;
            break;
        case vaUnderText:
            gr.Bottom = area.Bottom;
            gr.Top = gr.Bottom + size.Y;
            area.Bottom = gr.Top;
            break;
        case vaAboveText:
            gr.Top = area.Top;
            gr.Bottom = gr.Top - size.Y;
            area.Top = gr.Bottom;
            break;
        case vaFull:
            gr.Top = area.Top;
            gr.Bottom = area.Bottom;
            break;
        }
        // A box without text follows the cell's own alignment.
        if (IsBoxKind(graphic->CellType()) && text.isEmpty()) {
            if (hAlign == platform::taRightJustify) {
                gr.Right = cell.Right;
                gr.Left = gr.Right - size.X;
                area.Right = gr.Left;
            } else if (hAlign == platform::taCenter) {
                // Centred over the whole cell width v, the same as the haCenter case.
                gr.Left = left + (v - size.X) / 2;
                gr.Right = gr.Left + size.X;
            }
        }
        graphicRect = gr;
    }

    m_canvas.Brush.Style = platform::bsClear;
    // Text is cut at the next page column's indent when the area passes the page's right edge.
    const int clipRight = area.Right > layout.PageWidth && layout.ColEnd + 1 < int(layout.Indents.size())
                              ? layout.Indents[layout.ColEnd + 1]
                              : area.Right;
    using namespace platform;
    const unsigned hFlag = hAlign == taRightJustify ? DT_RIGHT : hAlign == taCenter ? DT_CENTER : DT_LEFT;
    if (text.isEmpty()) {
        // nothing to write
    } else if (rich) {
        TDevicePainting device(m_canvas);
        PaintRichCellDocument(device.Canvas(), device.Device(area), *rich, platform::ColorToQColor(printFont.Color()));
    } else if (markup) {
        // Markup is laid out in device pixels: the area is converted and ordered, then trimmed on
        // the right by half a gap plus two screen pixels and at the bottom by a gap, all scaled.
        TRect copy = Normalized(m_canvas.LPtoDP(area));
        copy.Right -= m_canvas.LengthToDeviceX(halfG + RoundHalfEven(2 * sc));
        copy.Bottom -= m_canvas.LengthToDeviceY(RoundHalfEven(g * sc));
        TDevicePainting device(m_canvas);
        if (device.Drawing()) {
            device.Canvas().Font = printFont;
            device.Canvas().Brush.Style = bsClear;
            TMarkupDrawOutput out;
            DrawMarkupText(device.Canvas(), MarkupInput(text, copy), out);
        }
    } else if (wordWrap && s.NoAutoSize && !rotated) {
        // Wrapped text keeps two scaled pixels clear on the left and half a gap on each side its
        // alignment faces.
        TRect r(area.Left + RoundHalfEven(2 * sc), area.Top, clipRight, area.Bottom);
        if (hAlign == taRightJustify)
            r.Right -= halfG;
        else if (hAlign == taCenter) {
            r.Left += halfG;
            r.Right -= halfG;
        } else {
            r.Left += halfG;
        }
        m_canvas.DrawText(text, r, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL | hFlag);
    } else if (lines.size() == 1) {
        // The single-line rectangle is one row's step plus row spacing tall.
        TRect r(area.Left, area.Top, area.Right, area.Top - step - s.RowSpacing);
        const TPoint span = m_grid.IsMergedCell(col, row) ? m_grid.CellSpan(col, row) : TPoint();
        if (rotated) {
            // A merged cell spanning rows extends the box by each extra row's step and spacing.
            if (span.Y > 0)
                r.Bottom -= span.Y * (s.RowSpacing + step);
            r.Top += halfG;
            r.Bottom -= halfG;
            // Placed as on screen, in y-down terms, then turned back.
            TRect down(r.Left, -r.Top, r.Right, -r.Bottom);
            // AlignRotatedText works in y-down terms, so the rectangle's y values are negated
            // before and the result negated back for TextOut.
            AlignRotatedText(down, hAlign, vAlign, angle, wc, hs, -ws, -hc);
            m_canvas.TextOut(down.Left, -down.Top, lines[0]);
        } else if (m_grid.EnhTextSize() && s.NoAutoSize) {
            // The cell's text offset (screen pixels) moves the line in, and
            // a line too long for the cell ends in an ellipsis.
            const TPoint offset = m_grid.XYOffset();
            TRect d(area.Left + RoundHalfEven(offset.X * sc), r.Top - RoundHalfEven(offset.Y * sc), clipRight,
                    r.Bottom);
            m_canvas.DrawText(lines[0], d, DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS | hFlag);
        } else {
            // The box starts one gap below the row top; right alignment keeps half a gap clear on
            // the right, left alignment on the left, centring on both.
            TRect d(0, r.Top - g, 0, r.Bottom);
            if (span.Y > 0)
                d.Bottom -= span.Y * (s.RowSpacing + step);
            if (hAlign == taRightJustify) {
                d.Left = area.Left;
                d.Right = clipRight - halfG;
            } else if (hAlign == taCenter) {
                d.Left = area.Left + halfG;
                d.Right = clipRight - halfG;
            } else {
                d.Left = area.Left + halfG;
                d.Right = area.Right;
            }
            unsigned flags = DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL | hFlag;
            if (vAlign == vtaCenter)
                flags |= DT_VCENTER;
            else if (vAlign == vtaBottom)
                flags |= DT_BOTTOM;
            m_canvas.DrawText(lines[0], d, flags);
        }
    } else {
        // Multi-line text steps by the pitch without row spacing; unmerged cells shift the block
        // for centre or bottom alignment: step 120, pitch 45 and two lines give n = (120 - 90) / 2
        // = 15.
        const int lineStep = m - s.RowSpacing;
        const int total = lineStep * int(lines.size());
        int n = 0;
        if (!m_grid.IsMergedCell(col, row)) {
            if (vAlign == vtaCenter)
                n = (step - total) / 2;
            else if (vAlign == vtaBottom)
                n = step - total;
        }
        // Lines are clipped to the text area and the clip is cleared after.
        m_canvas.SetClipRect(area);
        for (int k = 0; k < int(lines.size()); ++k) {
            const int w = m_canvas.TextWidth(lines[k]);
            int x = area.Left + halfG;
            if (hAlign == taRightJustify)
                x = area.Right - halfG - w;
            else if (hAlign == taCenter)
                x = area.Left + (area.Right - area.Left - w) / 2;
            m_canvas.TextOut(x, area.Top - n - k * lineStep, lines[k]);
        }
        m_canvas.SetClipRect(TRect());
    }
    m_canvas.Brush.Style = bsSolid;

    if (printGraphics) {
        // Graphics are printed by the print function registered for their cell kind; kinds without
        // one print nothing.
        if (const TKindPrintFn print = CellKind(graphic->CellType()).Print) {
            TCellPrintState state;
            state.Page = &m_canvas;
            state.Grid = &m_grid;
            state.Graphic = graphic;
            state.Col = col;
            state.Row = row;
            state.Place = graphicRect;
            state.TextArea = area;
            state.Scale = sc;
            state.Ratio = ResolutionRatio();
            state.ScreenHeight = m_grid.GetCellGraphicSize(col, row).Y;
            state.BrushColor = brush;
            state.Font = printFont;
            state.Check = m_grid.CheckPaintLook();
            state.FlatChecks = m_grid.ControlLook().ControlStyle() == csFlat;
            print(state);
        }
    }
    // The custom draw handler gets one row's height at the cell's text area, in device pixels,
    // with the print font and the printing flag set.
    if (m_grid.OnCustomCellDraw) {
        // The handler draws in device pixels on the cell's text area.
        TDevicePainting device(m_canvas);
        device.Canvas().Font = printFont;
        m_grid.OnCustomCellDraw(&m_grid, device.Canvas(), col, row, platform::TGridDrawState(),
                                device.Device(TRect(area.Left, y, area.Right, y - step)), true);
    }
    // Font and brush go back to what PrintCells had, so the next cell starts from the same canvas
    // state.
    m_canvas.Font = savedFont;
    m_canvas.Brush = savedBrush;
}

} // namespace grid
