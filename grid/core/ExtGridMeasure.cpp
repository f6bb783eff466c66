// What a cell of the string grid holds and how much room it takes: its
// graphic's layout and size on screen and on paper, its alignment, the
// extent of its text, the decorations of its displayed text.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/CellKinds.h"
#include "grid/core/paint/RichCellPaint.h"

#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/core/Format.h"

#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"

#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TPoint;
using platform::TRect;

// ---- the graphic

TCellKindContext TExtStringGrid::KindContext(int col, int row)
{
    // col is a real column, while CellRect takes a displayed one, hence the DisplColIndex
    // conversion. HasText reports whether the cell's raw text is non-empty.
    TCellKindContext context;
    context.Grid = this;
    context.Col = col;
    context.Row = row;
    context.Cell = TBaseGrid::CellRect(DisplColIndex(col), row);
    context.HasText = !Cells(col, row).isEmpty();
    return context;
}

// Without a graphic the returned info carries a null Graphic and default values. Otherwise the
// cell kind's LayoutSize gives the width and height.
TExtStringGrid::TCellGraphicInfo TExtStringGrid::GetCellGraphicInfo(int col, int row)
{
    TCellGraphicInfo info;
    TCellGraphic *g = GetCellGraphic(col, row);
    info.Graphic = g;
    if (!g)
        return info;
    info.HAlign = g->CellHAlign();
    info.VAlign = g->CellVAlign();
    const TCellKindOps &kind = CellKind(g->CellType());
    const TPoint size = kind.LayoutSize(KindContext(col, row), *g);
    info.ShowText = kind.ShowsText;
    info.Width = size.X;
    info.Height = size.Y;
    return info;
}

// The size is zero when the cell has no graphic. Button kinds then adjust the kind's screen size,
// and afterwards vaFull takes the cell's height and haFull the cell's width, unless the width was
// already decided.
void TExtStringGrid::CalcCellGraphicSize(int col, int row, TPoint &size, int extraHeight)
{
    size = TPoint(0, 0);
    const TCellGraphic *g = GetCellGraphic(col, row);
    if (!g)
        return;
    TCellKindContext context = KindContext(col, row);
    context.ExtraHeight = extraHeight;
    const bool hasText = context.HasText;
    const TRect cell = context.Cell;
    size = CellKind(g->CellType()).ScreenSize(context, *g);
    // A rating and a text-less full-width button decide their own width.
    bool widthDecided = g->CellType() == ctRating;
    TCanvas &canvas = Canvas();
    // A text-less full-width button takes its caption's width plus 4, so a 40-pixel caption gives
    // 44. With text, a centred button's width becomes 0. A full-width button's caption width is
    // then replaced by the cell width below. Height is zeroed unless the button sits above or
    // under the text, in which case the width is zeroed.
    if (g->CellType() == ctButton || g->CellType() == ctBitButton) {
        if (!hasText) {
            if (g->CellHAlign() == haFull) {
                canvas.Font = Font();
                size.X = canvas.TextWidth(g->CellText()) + 4;
                widthDecided = true;
            }
        } else {
            if (g->CellHAlign() == haCenter)
                size.X = 0;
            if (g->CellHAlign() == haFull)
                size.X = canvas.TextWidth(g->CellText()) + 4;
            if (g->CellVAlign() != vaUnderText && g->CellVAlign() != vaAboveText)
                size.Y = 0;
            else
                size.X = 0;
        }
    }
    if (g->CellVAlign() == vaFull)
        size.Y = cell.Height();
    if (g->CellHAlign() == haFull && !widthDecided)
        size.X = cell.Width();
}

void TExtStringGrid::CalcCellPrintGraphicSize(int col, int row, TPoint &size, double scaleX, double scaleY)
{
    size = TPoint(0, 0);
    const TCellGraphic *g = GetCellGraphic(col, row);
    if (!g)
        return;
    TCellKindContext context = KindContext(col, row);
    context.ScaleX = scaleX;
    context.ScaleY = scaleY;
    size = CellKind(g->CellType()).PrintSize(context, *g);
}

// Returns -1 when there is no graphic; otherwise the cell kind's SortKey gives the value.
int TExtStringGrid::GetCellImageKey(int col, int row)
{
    const TCellGraphic *g = GetCellGraphic(col, row);
    return g ? CellKind(g->CellType()).SortKey(*g) : -1;
}

// ---- alignment and the displayed text

void TExtStringGrid::CalcCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign)
{
    hAlign = FDefaultAlignment;
    vAlign = FVAlignment;
    bool formula = false;
    // With automatic number alignment, a formula cell is judged by its calculated value. A formula
    // is text that begins with '=', or that begins with "|\" and has '=' as its fourth character.
    // Classifier kinds 0, 1 and 5 align right.
    if (FAutoNumAlign) {
        QString s = Cells(col, row);
        if (s.startsWith(u'=') || (s.startsWith(QStringLiteral("|\\")) && s.size() > 3 && s.at(3) == u'=')) {
            formula = true;
            s = GetCalculatedCell(col, row);
        }
        const quint8 kind = ClassifyNumberText(s.trimmed());
        if (kind == 0 || kind == 1 || kind == 5)
            hAlign = platform::taRightJustify;
    }
    // Cell properties override the number alignment only for cells that are not formulas.
    // GetCellAlignment runs last, so it has the final say.
    if (!formula && HasCellProperties(col, row))
        if (const TCellProperties *p = Model().CellPropertiesOrNull(col, row))
            hAlign = p->Alignment();
    GetCellAlignment(col, row, hAlign, vAlign);
}

// When changing what this adds, also update DisplTextIsPlain.
void TExtStringGrid::GetDisplText(int col, int row, QString &value)
{
    // Only a node row passes its column-0 graphic on, which the group count needs.
    DecorateDisplText(col, row, IsNode(row) ? Model().CellGraphicOf(0, row) : nullptr, value);
}

void TExtStringGrid::GetHiddenRowDisplText(int col, int realRow, QString &value)
{
    // A hidden row has no displayed index, so its graphic is read by real row, and only a ctNode
    // graphic counts.
    const TCellGraphic *g = Model().AllCellGraphic(0, realRow);
    DecorateDisplText(col, realRow, g && g->CellType() == ctNode ? g : nullptr, value);
}

void TExtStringGrid::DecorateDisplText(int col, int row, const TCellGraphic *node, QString &value)
{
    // The first prefix for which MakeUrlLink succeeds decides the link, and the search stops
    // there.
    TBaseGrid::GetDisplText(col, row, value);
    if (FURLShowInText) {
        static const char *const prefixes[] = {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"};
        for (const char *prefix : prefixes) {
            QString linked;
            if (MakeUrlLink(value, QString::fromLatin1(prefix), linked)) {
                value = linked;
                break;
            }
        }
    }
    // A node's group: the rows it was made with (those inserted since are
    // counted apart), after the caption in column 1.
    // Column 1 as the user sees it (col is real).
    if (m_grouping.ShowGroupCount() && node && col == Model().RealColIndex(1)) {
        // With CellIndex 10 and CellErrFrom 4 the count is 5, shown as " (5)" unless a format is
        // set.
        const int n = node->CellIndex() - node->CellErrFrom() - 1;
        const QString format = m_grouping.GroupCountFormat();
        QString count = QStringLiteral(" (%1)").arg(n);
        if (!format.isEmpty()) {
            try {
                count = platform::Format(format, {n});
            } catch (const std::exception &) {
                // A format that takes no number shows the plain count.
            }
        }
        value += count;
    }
}

bool TExtStringGrid::IsSortIndicatorCell(int col, int row)
{
    // For a merged cell, the row compared with the sort row is moved down by the span's Y; a
    // negative span counts as 0. The indicator needs at least two rows beyond the fixed ones.
    if (IsMergedCell(col, row))
        row += std::max(0, CellSpan(col, row).Y);
    const TSortSettings &sort = SortSettings();
    return row == sort.Row() && sort.Show() && TBaseGrid::FixedRows() + 1 < RowCount();
}

// ---- text extent

void TExtStringGrid::GetCellTextSize(int col, int row, TPoint &size, bool withButton, bool wordWrap)
{
    CalcCellTextSize(col, DisplColIndex(col), size, withButton, wordWrap, row);
}

void TExtStringGrid::CalcCellTextSize(int col, int displCol, TPoint &size, bool withButton, bool wordWrap, int row)
{
    // Measures with the font the cell paints with, bold for fixed cells when the active cell font
    // is bold and the active cell is shown, and enlarged by the zoom factor. A formula is
    // classified again after it is calculated.
    QString text = GetFormattedCell(col, row);
    quint8 kind = ClassifyCellText(text, FEnableHTML);
    TCanvas &canvas = Canvas();
    platform::TBrush brush = canvas.Brush;
    GetFontProperties(col, displCol, row, brush, canvas.Font, platform::TGridDrawState());
    if ((col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows()) && FActiveCellShow &&
        (m_activeCellFont.Style() & platform::fsBold))
        canvas.Font.SetStyle(canvas.Font.Style() | platform::fsBold);
    canvas.Font.SetSize(canvas.Font.Size() + FZoomFactor);
    if (kind == ctkFormula) {
        text = GetCalculatedCell(col, row);
        kind = ClassifyCellText(text, FEnableHTML);
    }
    TRect rect = TBaseGrid::CellRect(displCol, row);
    rect.Left += FXYOffset.X;
    rect.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly) {
        rect.Right -= FXYOffset.X;
        rect.Bottom -= FXYOffset.Y;
    }
    // A cell with a button loses 17 pixels on the right.
    if (withButton)
        rect.Right -= 17;
    if (kind == ctkMarkup) {
        TMarkupDrawInput in;
        in.Text = text;
        in.Rect = rect;
        // Markup is measured with no height limit and, unless it wraps, no width limit; the result
        // gets 2 pixels of padding.
        if (!wordWrap)
            in.Rect.Right = 65535;
        in.Rect.Bottom = 65535;
        in.MeasureOnly = true;
        in.WordWrap = wordWrap;
        in.Images = dynamic_cast<platform::TCustomImageList *>(GetCellImageList(col, row));
        in.ImageCache = &m_pictureCache;
        in.Container = FContainer;
        in.WinHandle = this;
        TMarkupDrawOutput out;
        DrawMarkupText(canvas, in, out);
        size = TPoint(out.XSize + 2, out.YSize + 2);
        return;
    }
    if (kind == ctkRichText) {
        QTextDocument doc;
        if (LoadRichCellDocument(text, canvas.Font.ToQFont(), doc)) {
            // Unwrapped, the size the text asks for; wrapped, at the cell's width.
            const QSize asked = RichCellDocumentSize(doc, wordWrap ? rect.Width() : 0);
            size = TPoint(asked.width(), asked.height() + 4);
            return;
        }
        // Text that does not read as rich text measures as it stands.
    }
    int angle = 0;
    const TCellGraphic *g = GetCellGraphic(col, row);
    const bool rotated = g && g->CellType() == ctRotated;
    if (rotated)
        angle = g->CellAngle();
    if (wordWrap) {
        rect = TRect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
        // While this cell is being edited, text that ends with a line break gets a character
        // appended, so the measured height includes the empty last line.
        if (EditorMode() && col == RealCol() && row == Row() && text.endsWith(u'\n'))
            text += u'w';
        unsigned flags = platform::DT_CALCRECT | platform::DT_EDITCONTROL | platform::DT_NOPREFIX |
                         platform::DT_EXPANDTABS | (rotated ? platform::DT_SINGLELINE : platform::DT_WORDBREAK);
        canvas.DrawText(text, rect, flags);
        size = TPoint(rect.Width(), rect.Height());
    } else {
        // Unwrapped text is measured line by line only when cells are multiline; otherwise just
        // the first line counts. Height is the height of "gh" times the number of lines, so three
        // lines of 15 pixels give 45.
        const bool stripScheme = FURLShow && !FURLFull && kind == ctkPlain;
        int widest = 0;
        int lines = 0;
        QString rest = text;
        do {
            QString line = ExtractFirstLine(rest, FMultilineCells);
            if (stripScheme && IsUrlText(line))
                StripUrlScheme(line);
            widest = std::max(widest, canvas.TextWidth(line));
            ++lines;
        } while (FMultilineCells && !rest.isEmpty());
        size = TPoint(widest, canvas.TextHeight(QStringLiteral("gh")) * lines);
    }
    // A rotated block is measured by its turned sides. With w=100, h=20 and an angle of 90, hs=20,
    // wc=0, hc=0 and ws=100, giving (32, 112).
    if (rotated) {
        const double a = angle * M_PI / 180.0;
        const int w = size.X;
        const int h = size.Y;
        const int hs = std::abs(int(std::lround(h * std::sin(a))));
        const int wc = std::abs(int(std::lround(w * std::cos(a))));
        const int hc = std::abs(int(std::lround(h * std::cos(a))));
        const int ws = std::abs(int(std::lround(w * std::sin(a))));
        size = TPoint(std::abs(hs - wc) + 12, std::abs(hc - ws) + 12);
    }
}


bool TExtStringGrid::MarkupHitTest(int col, int row, int x, int y, TMarkupDrawOutput &out, const QString &controlID)
{
    // Coordinates outside the grid, and cells that are not markup even after a formula is
    // calculated, are never a hit.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return false;
    const int rcol = RealColIndex(col);
    QString text = Cells(rcol, row);
    quint8 kind = ClassifyCellText(text, FEnableHTML);
    if (kind == ctkFormula) {
        text = GetCalculatedCell(rcol, row);
        kind = ClassifyCellText(text, FEnableHTML);
    }
    if (kind != ctkMarkup)
        return false;
    // The text rectangle as the cell paints it: inside the grid lines, the
    // in-cell scroll bar, the offsets, the graphic beside the text, the
    // node indent, the filter glyph and the sort glyph.
    const bool fixedState = col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows();
    TRect rect = CellRect(col, row);
    if (fixedState) {
        rect.Right -= 1;
        rect.Bottom -= 2;
    } else {
        rect = TRect(rect.Left + GridLineWidth(), rect.Top + GridLineWidth(), rect.Right - GridLineWidth(),
                     rect.Bottom - GridLineWidth());
    }
    int scroll = 0;
    if (GetCellType(rcol, row) == ctScrollbar) {
        rect.Right -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // A scroll-bar cell narrows by the bar's width and shifts y by the scroll position. A
        // negative y is passed on unshifted.
        scroll = std::max(0, GetScrollPosition(rcol, row));
    }
    TCanvas &canvas = Canvas();
    platform::TBrush brush = canvas.Brush;
    GetFontProperties(rcol, col, row, brush, canvas.Font, platform::TGridDrawState());
    TRect tr = rect;
    if (IsFixedLook(col, row)) {
        tr.Left += GridLineWidth();
        tr.Top += GridLineWidth();
    }
    tr.Left += FXYOffset.X;
    tr.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly)
        tr.Right -= FXYOffset.X;
    const TCellGraphicInfo gi = GetCellGraphicInfo(rcol, row);
    if (gi.HAlign == haBeforeText)
        tr.Left += gi.Width;
    else if (gi.HAlign == haAfterText)
        tr.Right -= gi.Width;
    if (gi.VAlign == vaAboveText)
        tr.Top += gi.Height;
    else if (gi.VAlign == vaUnderText)
        tr.Bottom -= gi.Height;
    if (rcol == 0 && HasNodes() && GetCellType(0, row) != ctNode)
        tr.Left += GetRowIndent(row);
    if (row == FFilterDropDownRow && TBaseGrid::FixedRows() > 0 && GetColumnFilter(rcol))
        tr.Right -= 18;
    tr.Left -= 1;
    TMarkupDrawInput in;
    in.Text = text;
    in.Rect = tr;
    in.XPos = x;
    in.YPos = y < 0 ? y : y + scroll;
    in.HitTestOnly = true;
    in.ControlID = controlID;
    in.Images = dynamic_cast<platform::TCustomImageList *>(GetCellImageList(rcol, row));
    in.URLColor = FURLColor;
    in.WordWrap = FWordWrapEx;
    in.ImageCache = &m_pictureCache;
    in.Container = FContainer;
    in.WinHandle = this;
    in.BiDiMode = UseRightToLeftAlignment() ? 1 : 0;
    out = TMarkupDrawOutput();
    // The engine's answer leaves out plain anchor text; an anchor it
    // reports counts as well.
    const bool hit = DrawMarkupText(canvas, in, out) || !out.AnchorVal.isEmpty();
    // Restores the canvas brush saved before GetFontProperties ran.
    canvas.Brush = brush;
    return hit;
}

void TExtStringGrid::SetMarkupButtonDown(const TPoint &cell)
{
    const TPoint old = MarkupButtonDown();
    // A negative coordinate clears the pressed state but keeps the last pressed cell. Both the
    // previous and the new cell repaint when they lie inside the grid and have a displayed column.
    FCtrlDown = cell.X >= 0 && cell.Y >= 0;
    if (FCtrlDown)
        FCtrlXY = cell;
    for (const TPoint &p : {old, cell})
        if (p.X >= 0 && p.Y >= 0 && p.X < TotalColCount() && p.Y < RowCount() && DisplColIndex(p.X) >= 0)
            RepaintCell(DisplColIndex(p.X), p.Y);
}

void TExtStringGrid::SetHoverLink(const TPoint &cell, int link)
{
    const TPoint old = FHoverCell;
    // Nothing repaints when both the cell and the link are unchanged. Otherwise both the old and
    // the new hover cell repaint, so the underline moves.
    if (old.X == cell.X && old.Y == cell.Y && FHoverlink == link)
        return;
    FHoverCell = cell;
    FHoverlink = link;
    for (const TPoint &p : {old, cell})
        if (p.X >= 0 && p.Y >= 0 && p.X < TotalColCount() && p.Y < RowCount() && DisplColIndex(p.X) >= 0)
            RepaintCell(DisplColIndex(p.X), p.Y);
}

} // namespace grid
