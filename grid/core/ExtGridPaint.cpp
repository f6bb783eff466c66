// The string grid's cell painting: the colour resolution of a cell
// (GetVisualProperties), its displayed text, and PaintCellFull with the
// text, border and focus steps; the header looks live in
// ExtGridHeaderPaint.cpp, the window level in ExtGridWindowPaint.cpp.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/ExtGridPaintScratch.h"
#include "grid/core/paint/InterfacedCell.h"
#include "grid/core/paint/RichCellPaint.h"

#include "grid/markup/ColorMath.h"
#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/CellIndicators.h"
#include "grid/markup/draw/MarkupRenderer.h"
#include "grid/markup/draw/ThemedParts.h"

#include "platform/core/Format.h"
#include "platform/graphics/ImageList.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::clNone;
using platform::TBrush;
using platform::TCanvas;
using platform::TColor;
using platform::TFont;
using platform::TGridDrawState;
using platform::TPoint;
using platform::TRect;

namespace {

// Only the classes 0, 1 and 5 that ClassifyNumberText returns let GetFormattedCell offer a cell's
// text to OnGetFloatFormat; any other class keeps the stored text.
bool IsNumberClass(quint8 numberClass) { return numberClass == 0 || numberClass == 1 || numberClass == 5; }

// The selection colour mixed into a cell's own colour by Factor percent.
TColor MixSelection(int factor, TColor selection, TColor cell)
{
    // The checks run in this order, so a factor of 100 or more returns the selection colour even
    // when that colour is clNone; only below 100 does a clNone selection give back the cell
    // colour.
    if (factor >= 100)
        return selection;
    if (factor < 1 || selection == clNone)
        return cell;
    if (cell == clNone)
        return selection;
    // Both colours are resolved to plain RGB first, so system colours can be mixed byte by byte.
    const TColor s = platform::ColorToRGB(selection);
    const TColor c = platform::ColorToRGB(cell);
    const double f = factor / 100.0;
    TColor result = 0;
    // Each of the three bytes, at shifts 0, 8 and 16, is mixed on its own, and the top byte of the
    // result stays zero. With factor 25, a selection byte of 200 and a cell byte of 100, the
    // result is lround(0.25*200 + 0.75*100) = 125. The min keeps rounding from going past 255.
    for (int shift : {0, 8, 16}) {
        const int sc = int((s >> shift) & 0xFF);
        const int cc = int((c >> shift) & 0xFF);
        const int mixed = std::min(255, int(std::lround(f * sc + (1.0 - f) * cc)));
        result |= TColor(mixed) << shift;
    }
    return result;
}

// Each RGB component grown by Percent (system colours resolved first).
TColor Brighten(TColor color, int percent)
{
    // The colour is resolved through ColorToRGB before BrightenColor, so a system colour is
    // brightened by its actual RGB value.
    return static_cast<TColor>(BrightenColor(platform::ColorToRGB(color), percent));
}

} // namespace

// ---- colour resolution

void TExtStringGrid::GetVisualProperties(int col, int row, TGridDrawState &state, bool print, bool select, bool remap,
                                         TBrush &brush, TColor &colorTo, TColor &mirrorColor, TColor &mirrorColorTo,
                                         TFont &font, platform::TAlignment &hAlign, TVAlignment &vAlign,
                                         bool &wordWrap, TCellGradientDirection &gradient)
{
    // A normal cell lies outside both the fixed columns and the fixed rows; only normal cells get
    // the grid font and can take the selection colours of step 11.
    const int fixedCols = TBaseGrid::FixedCols();
    const int fixedRows = TBaseGrid::FixedRows();
    const bool normalCell = col >= fixedCols && row >= fixedRows;
    // Printing uses the print settings' fonts unless those settings ask for the display font.
    const bool printFonts = print && !m_printSettings.UseDisplayFont();
    // 1. The font of the cell's kind.
    if (normalCell)
        font = printFonts ? m_printSettings.Font() : Font();
    else
        font = printFonts ? m_printSettings.FixedFont() : m_fixedFont;
    // 2. The column for the cell lookups, the row for the row flags.
    const int rcol = remap ? RealColIndex(col) : col;
    const TMouseActions &mouse = MouseActions();
    // srow is the row used for the row-selection and enabled-row lookups. It is the real row when
    // disjunct row selection is persistent or enabled rows are in use, else the displayed row.
    const int srow = (mouse.DisjunctRowSelect() && mouse.RowSelectPersistent()) || Model().UseEnabledRows()
                         ? RealRowIndex(row)
                         : row;
    // 3.
    brush.Color = clNone;
    colorTo = clNone;
    mirrorColor = clNone;
    mirrorColorTo = clNone;
    // 4. The cell's own properties.
    bool ownColor = false;
    if (const TCellProperties *p = HasCellProperties(rcol, row) ? Model().CellPropertiesOrNull(rcol, row) : nullptr) {
        const TCellType type = GetCellType(rcol, row);
        // For a cell type whose kind has OwnColour, only a brush other than clNone is taken, and
        // only then does ownColor keep step 7 from painting the fixed colour over it. For any
        // other type the brush is copied even when it is clNone, which leaves the choice to step
        // 6.
        if (CellKind(type).OwnColour) {
            if (p->BrushColor() != clNone) {
                brush.Color = p->BrushColor();
                ownColor = true;
            }
        } else {
            brush.Color = p->BrushColor();
        }
        ApplyCellFont(*p, font);
        wordWrap = p->WordWrap();
        colorTo = p->BrushColorTo();
        gradient = p->GradientDirection();
    }
    // 5.
    if (state.Contains(platform::gdSelected))
        gradient = GradientVertical;
    // 6. The grid's colour, row bands, the fixed colour of fixed areas.
    const int colCount = ColCount();
    // Row bands cover only the normal area: past the fixed columns, before the right fixed columns
    // (counting hidden columns), past the fixed rows and above the footers.
    const int rowCount = RowCount();
    // Step 6 runs only while no brush has been chosen yet, so a cell's own brush colour is never
    // replaced by the grid colour or by the bands.
    if (brush.Color == clNone) {
        brush.Color = Color();
        // Bands count from the first normal row. With 1 fixed row, a primary length of 2 and a
        // total length of 3, rows 1 and 2 get the primary colour, row 3 the secondary colour, and
        // row 4 starts again with the primary colour. A zero total length turns bands off and so
        // avoids a modulo by zero.
        if (m_bands.Active() && (!print || m_bands.Print()) && col >= fixedCols &&
            col < colCount + NumHiddenColumns() - FixedRightCols() && row >= fixedRows &&
            row < rowCount - FixedFooters() && m_bands.TotalLength() > 0)
            brush.Color = (row - fixedRows) % m_bands.TotalLength() < m_bands.PrimaryLength() ? m_bands.PrimaryColor()
                                                                                            : m_bands.SecondaryColor();
        // The fixed colour is applied after the bands, so bands never show in fixed columns, fixed
        // rows, right fixed columns or footers.
        if (col < fixedCols || row < fixedRows || (FixedRightCols() > 0 && col >= colCount - FixedRightCols()) ||
            (FixedFooters() > 0 && row >= rowCount - FixedFooters()))
            brush.Color = FixedColor();
    }
    // 7. Fixed cells without a colour of their own.
    bool fixedFont = false;
    // On screen a fixed cell without its own colour takes the fixed colour and the fixed font and
    // gains the gdFixed state. When printing, the cell keeps its colours, but a look above
    // glClassic still replaces them with the look's gradient colours.
    if (!ownColor && (col < fixedCols || row < fixedRows || IsFixed(col, row))) {
        if (!print) {
            brush.Color = FixedColor();
            font = m_fixedFont;
            fixedFont = true;
            state.Include(platform::gdFixed);
        }
        if (FLook > glClassic) {
            brush.Color = FQLXGradient[fgFrom];
            colorTo = FQLXGradient[fgTo];
            mirrorColor = FQLXGradient[fgMirrorFrom];
            mirrorColorTo = FQLXGradient[fgMirrorTo];
        }
    }
    // 8, 9. The colour hooks.
    if (print) {
        GetCellPrintColor(rcol, row, state, brush, font);
    } else {
        // m_keepFixedFont is set only for the length of the GetCellColor call and is cleared right
        // after it, so it tells the hook whether the fixed font was just chosen.
        m_keepFixedFont = fixedFont;
        GetCellColor(rcol, row, state, brush, font);
        m_keepFixedFont = false;
    }
    // The brush colour is passed to the handler through a copy and then written back, so the
    // handler can change the colour but not the rest of the brush.
    if (OnGetCellGradient) {
        TColor c = brush.Color;
        OnGetCellGradient(this, row, rcol, c, colorTo, mirrorColor, mirrorColorTo, gradient);
        brush.Color = c;
    }
    // 10.
    const TColor unselectedBrush = brush.Color;
    const TColor unselectedFont = font.Color();
    Q_UNUSED(unselectedBrush) Q_UNUSED(unselectedFont)
    // 11. Selection.
    const auto selectionColors = [&] {
        colorTo = FSelectionColorTo;
        mirrorColor = FSelectionMirrorColor;
        mirrorColorTo = FSelectionMirrorColorTo;
        if (FSelectionTextColor != clNone)
            font.SetColor(FSelectionTextColor);
    };
    const bool fixedCell = normalCell && IsFixed(col, row);
    // Selection colouring is asked for only on screen, with FShowSelection on, and only for normal
    // cells that IsFixed does not mark as fixed.
    const bool asked = select && !print && FShowSelection && normalCell && !fixedCell;
    // With the mouse up, a cell shows as selected exactly when its row is selected. While the
    // mouse is down, a selected row shows unselected on the current row, and an unselected row
    // follows the gdSelected state that the grid itself gave. A cell shown as selected gets a
    // state of only gdSelected, which drops gdFocused and gdFixed.
    if (mouse.DisjunctRowSelect() && asked) {
        const bool rowSelected = srow >= 0 && srow < (mouse.RowSelectPersistent() ? AllRowCount() : rowCount) &&
                                 GetRowSelect(srow);
        if (((FMouseDown && row == Row()) || !rowSelected) &&
            (!FMouseDown || rowSelected || !state.Contains(platform::gdSelected))) {
            state.Exclude(platform::gdSelected);
        } else {
            state = TGridDrawState{platform::gdSelected};
            brush.Color = FSelectionColor;
            selectionColors();
        }
    }
    // Columns work like rows, except that a cell whose column does not show as selected keeps its
    // incoming state instead of losing gdSelected. While the mouse is down, the current column is
    // left out of the column-selected case.
    if (mouse.DisjunctColSelect() && asked) {
        const bool colSelected = col >= 0 && col < colCount && GetColSelect(col);
        if (((!FMouseDown || Col() != col) && colSelected) ||
            (FMouseDown && !colSelected && state.Contains(platform::gdSelected))) {
            state = TGridDrawState{platform::gdSelected};
            brush.Color = FSelectionColor;
            selectionColors();
        }
    }
    // The common case applies when neither disjunct mode is on, or while the mouse is down over a
    // cell already in gdSelected. A cell still in the grid colour, or any cell while the mixer is
    // off, gets the plain selection colour; a cell with a colour of its own gets a mix by
    // FSelectionColorMixerFactor.
    if ((asked && !mouse.DisjunctRowSelect() && !mouse.DisjunctColSelect() && IsSelected(col, row)) ||
        (state.Contains(platform::gdSelected) && FMouseDown && FShowSelection)) {
        brush.Color = brush.Color == Color() || !FSelectionColorMixer
                          ? FSelectionColor
                          : MixSelection(FSelectionColorMixerFactor, FSelectionColor, brush.Color);
        selectionColors();
        state.Include(platform::gdSelected);
    }
    // 12. The disjunct cell selection comes with the selection handling.
    // 13.
    if (FUseDisabledFont &&
        (!isEnabled() || (Model().UseEnabledRows() && srow >= 0 && srow < rowCount && !GetRowEnabled(srow))))
        font.SetColor(FDisabledFontColor);
    // 14.
    if (mouse.DisjunctRowSelect() && FSelectionColorTo == clNone && row != Row() && IsSelected(col, row))
        brush.Color = Brighten(brush.Color, 7);
    // 15.
    GetCellWordWrap(rcol, row, wordWrap);
    // Word wrap and alignment are asked for last and by rcol, after all the colour steps, so the
    // cell properties' WordWrap read in step 4 is only a starting value.
    CalcCellAlignment(rcol, row, hAlign, vAlign);
}

void TExtStringGrid::GetCellDefaults(int col, int row, TCellDefaults &defaults)
{
    TGridDrawState state;
    TBrush brush;
    TFont font;
    TColor colorTo = clNone, mirrorColor = clNone, mirrorColorTo = clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    // wordWrap starts from the value already in defaults, so it comes back unchanged when no cell
    // property or hook sets it.
    bool wordWrap = defaults.WordWrap;
    TCellGradientDirection gradient = GradientVertical;
    // Called with print, select and remap all off: the lookups use col as it is, and step 11 can
    // only apply the selection colours when the state already holds gdSelected while the mouse is
    // down.
    GetVisualProperties(col, row, state, false, false, false, brush, colorTo, mirrorColor, mirrorColorTo, font, hAlign,
                        vAlign, wordWrap, gradient);
    // The brush and the gradient end colour are reported as clNone wherever the colour comes from
    // the grid (a fixed cell, bands, a gradient background) or from the selection, not from the
    // cell.
    if (IsFixed(DisplColIndex(col), row) || m_bands.Active() || m_backGround.IsGradient() ||
        state.Contains(platform::gdSelected)) {
        brush.Color = clNone;
        colorTo = clNone;
    }
    defaults.FontName = font.Name();
    defaults.FontSize = font.Size();
    defaults.FontStyle = font.Style();
    defaults.FontColor = font.Color();
    defaults.BrushColor = brush.Color;
    defaults.ColorTo = colorTo;
    defaults.MirrorColor = mirrorColor;
    defaults.MirrorColorTo = mirrorColorTo;
    defaults.HAlign = hAlign;
    defaults.VAlign = vAlign;
    defaults.WordWrap = wordWrap;
    defaults.Gradient = gradient;
}

void TExtStringGrid::GetFontProperties(int col, int realCol, int row, TBrush &brush, TFont &font,
                                       TGridDrawState state)
{
    // Only the font is set from the cell's kind and properties. The brush is changed only by
    // GetCellColor, which sees the font after the cell properties have been applied.
    font = IsFixed(col, row) || col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows() ? m_fixedFont : Font();
    if (const TCellProperties *p =
            HasCellProperties(realCol, row) ? Model().CellPropertiesOrNull(realCol, row) : nullptr) {
        ApplyCellFont(*p, font);
    }
    GetCellColor(realCol, row, state, brush, font);
}

QString TExtStringGrid::GetFormattedCell(int col, int row)
{
    QString s = Cells(col, row);
    // Without a float format handler, or for text that does not classify as a number, the stored
    // text is returned unchanged.
    if (!OnGetFloatFormat || !IsNumberClass(ClassifyNumberText(s)))
        return s;
    // The handler may turn formatting off by clearing isFloat or by returning an empty format;
    // either case keeps the stored text.
    bool isFloat = true;
    QString format = FloatFormat();
    OnGetFloatFormat(this, col, row, isFloat, format);
    if (!isFloat || format.isEmpty())
        return s;
    try {
        // Any 'd' anywhere in the format selects the integer value: "%d" formats Ints(col, row),
        // while "%.2f" formats Floats(col, row).
        if (format.contains(u'd'))
            return platform::Format(format, {Ints(col, row)});
        return platform::Format(format, {Floats(col, row)});
    } catch (const std::exception &) {
        // A number the format cannot take shows as it is stored.
        return s;
    }
}

bool TExtStringGrid::CanShowFixedDropDown(int col, int row)
{
    // The row plays no part: the drop-down is allowed unless OnCanShowFixedDropDown clears allow
    // for the column.
    Q_UNUSED(row)
    bool allow = true;
    if (OnCanShowFixedDropDown)
        OnCanShowFixedDropDown(this, col, allow);
    return allow;
}

bool TExtStringGrid::IsHoverFixedCell(int col, int row) const
{
    const bool fixedCol = col < TBaseGrid::FixedCols();
    const bool fixedRow = row < TBaseGrid::FixedRows();
    // hfAll counts a cell in either a fixed column or a fixed row; hfNone and any unknown value
    // give false.
    switch (FHoverFixedCells) {
    case hfAll: return fixedCol || fixedRow;
    case hfFixedColumns: return fixedCol;
    case hfFixedRows: return fixedRow;
    case hfNone: break;
    }
    return false;
}

bool TExtStringGrid::IsFixedLook(int col, int row)
{
    // On the hovered row, with hcFixed in HoverRowCells, even fixed cells are painted with the
    // normal look.
    if (HoverRow && row == FHoverRowIdx && HoverRowCells.Contains(hcFixed))
        return false;
    return col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows() || IsFixed(col, row);
}

// ---- the cell

void TExtStringGrid::PaintCellFull(TCanvas &canvas, int col, int row, TRect rect, TGridDrawState state)
{
    // scratch carries the values found for this cell from step to step and into PaintCellText: the
    // base colours, the formatted text, the graphic, the placement and the text width.
    TPaintScratch scratch;
    const int rcol = RealColIndex(col);
    const TMouseActions &mouse = MouseActions();
    // SelectRow is the real row only for persistent disjunct row selection, the index that
    // GetRowSelect then takes.
    scratch.SelectRow = mouse.DisjunctRowSelect() && mouse.RowSelectPersistent() ? RealRowIndex(row) : row;
    // The filter glyph is drawn only in the filter drop-down row, only when fixed rows exist, and
    // only for a column with a filter.
    scratch.FilterGlyph = row == FFilterDropDownRow && TBaseGrid::FixedRows() > 0 && GetColumnFilter(rcol);
    // An in-cell scroll bar takes the cell's right edge; the text scrolls by
    // its position.
    if (GetCellType(rcol, row) == ctScrollbar) {
        // The scroll bar's width comes off the right edge before any other step, so the text,
        // buttons and borders all use the narrower rect; a negative scroll position counts as 0.
        rect.Right -= PaintInCellScrollBar(canvas, rcol, row, rect);
        scratch.ScrollOffset = std::max(0, GetScrollPosition(rcol, row));
    }

    // Colours, font and placement.
    TCellGradientDirection gradient = GradientVertical;
    // FWordWrapEx is only the starting value; GetVisualProperties may change it through the cell
    // properties or GetCellWordWrap.
    scratch.WordWrap = FWordWrapEx;
    // Selection is not asked for here (select is false). Selection colours for painting come from
    // PaintCellText, and from GetVisualProperties only when the state is already selected while
    // the mouse is down.
    GetVisualProperties(col, row, state, false, false, true, canvas.Brush, scratch.ColorTo, scratch.MirrorColor,
                        scratch.MirrorColorTo, canvas.Font, scratch.HAlign, scratch.VAlign, scratch.WordWrap,
                        gradient);
    scratch.Graphic = GetCellGraphicInfo(rcol, row);
    if (col == 0 && GetCellType(0, row) == ctNode) {
        const TCellProperties *p = Model().CellPropertiesOrNull(0, row);
        // The graphic area of a node in column 0 grows with its level, 12 pixels per level plus 4:
        // a node at level 2 takes 28 pixels. Because nodes use haBeforeText, the text starts past
        // this width.
        scratch.Graphic.Width = (p ? p->NodeLevel() : 0) * 12 + 4;
    }
    // A selected cell without focus and without a selection colour of its own falls back to the
    // system highlight colour.
    if (state.Contains(platform::gdSelected) && !state.Contains(platform::gdFocused) && FSelectionColor == clNone)
        canvas.Brush.Color = platform::clHighlight;
    // The zoom factor is added to the font size after all the colour steps, so every step below
    // draws with the zoomed font.
    canvas.Font.SetSize(canvas.Font.Size() + FZoomFactor);
    // These base colours are restored before the borders are drawn, and PaintCellText uses them to
    // undo the selection colours where needed.
    scratch.Brush = canvas.Brush.Color;
    scratch.FontColor = canvas.Font.Color();

    // Fixed-cell background and decorations.
    scratch.Fixed = IsFixedLook(col, row);
    // PaintFixedBackground fills indicatorWidth; it is used later to widen the fixed edges of the
    // current row in column 0.
    int indicatorWidth = 0;
    if (scratch.Fixed)
        PaintFixedBackground(canvas, col, rcol, row, rect, state, scratch, indicatorWidth);
    // A modified row gets a 4-pixel strip of the mark colour along the right edge of column 0.
    // Only the brush colour is set back afterwards; the pen and the solid brush style stay.
    if (col == 0 && ShowModified().Enabled() && GetRowModified(RealRowIndex(row))) {
        const TColor mark = ShowModified().Color();
        canvas.Pen = platform::TPen{mark, 1, platform::psSolid};
        canvas.Brush = TBrush{mark, platform::bsSolid};
        canvas.Rectangle(rect.Right - 4, rect.Top, rect.Right, rect.Bottom);
        canvas.Brush.Color = scratch.Brush;
    }

    // The displayed text (its number format asked before the drawing
    // events that follow).
    scratch.Text = GetFormattedCell(rcol, row);

    // The background hook runs after the fixed background and before the buttons and the text,
    // with the cell's real column.
    if (OnCustomCellBkgDraw)
        OnCustomCellBkgDraw(this, canvas, rcol, row, state, rect, false);

    // Editor buttons shown in every editable cell.
    const int savedRight = rect.Right;
    // Each button that is always visible takes 16 pixels from the right of the text rect. The full
    // width comes back after the text step, so borders and graphics still cover the whole cell.
    if (!scratch.Fixed && (m_controlLook.DropDownAlwaysVisible() || m_controlLook.SpinButtonsAlwaysVisible())) {
        // A flat button look wins over the themed and classic looks, and the tones look replaces
        // all of them when the grid is flat and the tones give a background colour.
        int look = m_controlLook.FlatButton() ? plFlat : (FIsWinXP ? plThemed : plClassic);
        if (FFlat && FTones.Background.BrushColor != clNone)
            look = plTones;
        bool canEdit = true;
        CanEditCell(rcol, row, canEdit);
        // A cell that CanEditCell marks as not editable gets its buttons drawn disabled.
        const int buttonState = canEdit ? psNormal : psDisabled;
        if (m_controlLook.DropDownAlwaysVisible() && HasComboBox(rcol, row)) {
            // The combo button is drawn on a rect 2 pixels wider on the left and 1 pixel wider at
            // the top and right than the cell.
            DrawComboButton(canvas, this, TRect(rect.Left - 2, rect.Top - 1, rect.Right + 1, rect.Bottom), look,
                            buttonState, FTones);
            rect.Right -= 16;
        }
        if (m_controlLook.SpinButtonsAlwaysVisible() && HasSpinEdit(rcol, row)) {
            DrawSpinButtons(canvas, this, rect, look, buttonState, FTones);
            rect.Right -= 16;
        }
    }

    // The look the graphic painters read.
    TCellLook look;
    // The look that the graphic painters read is built from the base colours saved right after
    // GetVisualProperties, not from the canvas brush that later steps may change.
    look.Brush = scratch.Brush;
    look.Font = canvas.Font;
    look.ColorTo = scratch.ColorTo;
    look.MirrorColor = scratch.MirrorColor;
    look.MirrorColorTo = scratch.MirrorColorTo;
    look.HAlign = scratch.HAlign;
    look.VAlign = scratch.VAlign;
    look.WordWrap = scratch.WordWrap;
    look.Gradient = gradient;
    look.State = state;
    // An application object drawn as the cell's background comes first.
    const auto *background =
        scratch.Graphic.Graphic && scratch.Graphic.Graphic->CellType() == ctInterface
            ? dynamic_cast<const IInterfacedCell *>(scratch.Graphic.Graphic->CellBitmap())
            : nullptr;
    // An interface cell whose object reports IsBackground is painted before the text, on the cell
    // rect grown by a pixel on each side and with a text width of 0; the graphic step further down
    // then skips it.
    const bool backgroundGraphic = background && background->IsBackground();
    if (backgroundGraphic)
        PaintCellGraphic(canvas, rcol, row, TRect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1), look,
                         scratch.Graphic, 0);

    // The text.
    const bool customDraw = static_cast<bool>(OnDrawCell) || static_cast<bool>(OnCustomCellDraw);
    // With a graphic, FNoImageAndText hides the text. In either case a draw handler together with
    // FNoDefaultDraw hides the text as well.
    const bool drawText = scratch.Graphic.Graphic ? !FNoImageAndText && (!customDraw || !FNoDefaultDraw)
                                                  : !customDraw || !FNoDefaultDraw;
    if (drawText)
        PaintCellText(canvas, col, rcol, row, rect, state, scratch);
    // The right edge taken by the buttons comes back here, before the borders.
    rect.Right = savedRight;

    // Borders.
    canvas.Brush.Color = scratch.Brush;
    // The base colours come back so that borders and fixed edges are drawn without the selection
    // colours set by PaintCellText.
    canvas.Font.SetColor(scratch.FontColor);
    // From here on the rect is one pixel larger on every side, which the borders, the graphic,
    // OnDrawCell and the focus frame all use.
    rect = TRect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    PaintCellBorders(canvas, rcol, row, rect);

    // On the current row the fixed edges of column 0 also cover the indicator that
    // PaintFixedBackground reported.
    if (col == 0 && row == Row() && indicatorWidth > 0)
        rect.Left -= indicatorWidth;
    PaintFixedEdges(canvas, col, rcol, row, rect);
    // The outline's tree lines in column 0; the rest of the cell starts at
    // the row's indent.
    if (rcol == 0 && HasNodes() && CellNode().ShowTree() && row >= TBaseGrid::FixedRows() &&
        row < RowCount() - FixedFooters()) {
        // After the tree lines, the left edge moves to the cell's own left plus the row indent, so
        // the node graphic and the draw handlers start past the lines.
        PaintTreeLinesOf(canvas, col, row, rect, scratch.Brush);
        rect.Left = TBaseGrid::CellRect(col, row).Left + GetRowIndent(row);
    }
    // The cell graphic (its top a pixel lower in a fixed cell).
    if (scratch.Graphic.Graphic && !backgroundGraphic) {
        // The graphic gets the width of the text that PaintCellText left in scratch, so a graphic
        // placed after the text can follow it.
        TRect graphicRect = rect;
        if (scratch.Fixed)
            graphicRect.Top += 1;
        PaintCellGraphic(canvas, rcol, row, graphicRect, look, scratch.Graphic, scratch.TextWidth);
    }

    if (OnDrawCell) {
        // The rect OnDrawCell gets lies one pixel inside the left and top edges and a grid line's
        // width inside the right and bottom edges.
        const TRect inner(rect.Left + 1, rect.Top + 1, rect.Right - GridLineWidth(), rect.Bottom - GridLineWidth());
        OnDrawCell(this, rcol, row, inner, state);
    }
    if (OnCustomCellDraw)
        OnCustomCellDraw(this, canvas, rcol, row, state, rect, false);

    // The focus frame.
    if (!FHideFocusRect) {
        // The base cell of a merged cell is compared, so the whole merged area carries the frame.
        // No frame is drawn in row-select mode or while the current cell lies in the fixed area.
        const TPoint base = BaseCell(rcol, row);
        if (base.X == RealCol() && base.Y == Row() && GridFocused() && !Options().Contains(platform::goRowSelect) &&
            Row() >= TBaseGrid::FixedRows() && Col() >= TBaseGrid::FixedCols()) {
            const int grow = GridLineWidth() - 1;
            // With a grid line width of 1, grow is 0 and the frame ends a pixel inside the right
            // and bottom edges; with a width of 2, the frame spreads by a pixel on the left and
            // top.
            const TRect focus(rect.Left - grow, rect.Top - grow, rect.Right + grow - 1, rect.Bottom + grow - 1);
            canvas.DrawFocusRect(focus);
        }
    }

    // Column numbers in row 0 while the grid is being designed.
    if (Designing() && FShowColNrs && row == 0) {
        // The font and brush style are saved and restored around the small grey number, which
        // shows the real column index at the bottom right of row 0.
        const platform::TFont saved = canvas.Font;
        canvas.Font.SetSize(8);
        canvas.Font.SetStyle(0);
        canvas.Font.SetColor(0x808080);
        const platform::TBrushStyle brushStyle = canvas.Brush.Style;
        canvas.Brush.Style = platform::bsClear;
        TRect numbers(rect.Left, rect.Top, rect.Right - 2, rect.Bottom);
        canvas.DrawText(QString::number(rcol), numbers,
                        platform::DT_SINGLELINE | platform::DT_RIGHT | platform::DT_BOTTOM | platform::DT_NOPREFIX);
        canvas.Brush.Style = brushStyle;
        canvas.Font = saved;
    }
}

// ---- the text

void TExtStringGrid::PaintCellText(TCanvas &canvas, int col, int rcol, int row, TRect rect, TGridDrawState state,
                                   TPaintScratch &scratch)
{
    const int fixedCols = TBaseGrid::FixedCols();
    const int fixedRows = TBaseGrid::FixedRows();
    const TMouseActions &mouse = MouseActions();
    // 1, 2. Link colour and the colours of a selected cell.
    TColor linkColor = FURLColor;
    // A row selected in row-select mode counts only in the normal columns, and only for a
    // SelectRow within range: all rows when the selection is persistent, else the shown rows.
    const bool rowSelected = Options().Contains(platform::goRowSelect) && rcol >= fixedCols &&
                             rcol < ColCount() - FixedRightCols() && scratch.SelectRow >= 0 &&
                             scratch.SelectRow < (mouse.RowSelectPersistent() ? AllRowCount() : RowCount()) &&
                             GetRowSelect(scratch.SelectRow);
    // On a selected normal cell, the link colour becomes the selection text colour even when that
    // colour is clNone. With the selection hidden, an unfocused grid or a check box cell goes back
    // to the base colours.
    if ((state.Contains(platform::gdSelected) || rowSelected) && !scratch.Fixed) {
        if (FShowSelection) {
            if (FSelectionColor != clNone)
                canvas.Brush.Color = FSelectionColor;
            if (FSelectionTextColor != clNone && isEnabled())
                canvas.Font.SetColor(FSelectionTextColor);
            linkColor = FSelectionTextColor;
        } else if (!GridFocused() || HasCheckBox(rcol, row)) {
            canvas.Brush.Color = scratch.Brush;
            canvas.Font.SetColor(scratch.FontColor);
            linkColor = FURLColor;
        }
    }
    // 3. The text and its kind.
    QString text = scratch.Text;
    // A formula is replaced by its calculated value, and that value is classified again, so a
    // result can still read as markup.
    quint8 kind = ClassifyCellText(text, FEnableHTML);
    if (kind == ctkFormula) {
        text = GetCalculatedCell(rcol, row);
        kind = ClassifyCellText(text, FEnableHTML);
    }
    // 4. The marked range of an error.
    int markFrom = 0;
    int markLength = 0;
    const TCellGraphic *graphic = scratch.Graphic.Graphic;
    if (graphic) {
        // The error range comes from the graphic. A node graphic keeps its sub-node count in
        // CellErrFrom, but the underline at the end is drawn only for ctEmpty and ctValue
        // graphics.
        markFrom = graphic->CellErrFrom();
        markLength = graphic->CellErrLen();
    }
    // 5.
    bool password = false;
    IsPasswordCell(rcol, row, password);
    if (password)
        FillTextWithChar(text, FPasswordChar);
    // 6. The text rectangle.
    TRect tr = rect;
    // Fixed cells start their text a grid line's width in from the left and top.
    if (scratch.Fixed) {
        tr.Left += GridLineWidth();
        tr.Top += GridLineWidth();
    }
    const bool scrolled = scratch.ScrollOffset > 0;
    const TRect savedClip = scrolled ? canvas.ClipRect() : TRect();
    // A scrolled cell clips to its rect and moves the text up by the scroll offset, so only the
    // part scrolled into view shows.
    if (scrolled) {
        canvas.SetClipRect(rect);
        tr.Top -= scratch.ScrollOffset;
    }
    // The clip of a scrolled text comes off however the text step ends.
    struct TClipRestore {
        TCanvas &canvas;
        bool active;
        TRect clip;
        ~TClipRestore()
        {
            if (active)
                canvas.SetClipRect(clip);
        }
    } clipRestore{canvas, scrolled, savedClip};
    // 7. The filter glyph in the header.
    if (scratch.FilterGlyph)
        PaintFilterGlyph(canvas, rcol, rect);
    // 8. A disjunct selection shows unselected cells in their own colours.
    if (!scratch.Fixed && !FMouseDown &&
        ((mouse.DisjunctRowSelect() && scratch.SelectRow >= 0 &&
          scratch.SelectRow < (mouse.RowSelectPersistent() ? AllRowCount() : RowCount()) &&
          !GetRowSelect(scratch.SelectRow)) ||
         (mouse.DisjunctColSelect() && col < ColCount() && !GetColSelect(col)))) {
        // An unselected row or column in disjunct selection is shown in the grid colour and the
        // grid font colour, as GetCellColor changes them, even while the grid's own state marks it
        // selected.
        linkColor = FURLColor;
        canvas.Brush.Color = Color();
        canvas.Font.SetColor(Font().Color());
        GetCellColor(rcol, row, state, canvas.Brush, canvas.Font);
        canvas.Font.SetSize(canvas.Font.Size() + FZoomFactor);
    }
    // 9. The background picture or gradient.
    if (Colors(rcol, row) == clNone) {
        // Background pictures and gradients are drawn only where the cell has no colour of its
        // own, and only on fixed cells when the background covers fixed cells, or on normal cells
        // when it covers normal cells.
        const bool fixedState = state.Contains(platform::gdFixed);
        const TBackGroundCells cells = m_backGround.Cells();
        const bool covered = fixedState ? (cells == bcFixed || cells == bcAll) : (cells == bcNormal || cells == bcAll);
        // A picture is skipped on a selected cell while the selection is shown.
        if (covered && !m_backGround.Bitmap().Empty() && !m_backGround.IsGradient() &&
            !(state.Contains(platform::gdSelected) && FShowSelection)) {
            const int grow = GridLineWidth() - 1;
            PaintCellBackGround(canvas, col, row, TRect(tr.Left - grow, tr.Top - grow, tr.Right, tr.Bottom),
                                fixedState);
        } else if (covered && m_backGround.IsGradient() &&
                   (((!state.Contains(platform::gdSelected) || state.Contains(platform::gdFocused)) &&
                     (!state.Contains(platform::gdFocused) || !Options().Contains(platform::goDrawFocusSelected))) ||
                    !FShowSelection)) {
            PaintCellBackGround(canvas, col, row,
                                TRect(tr.Left - 1, tr.Top - GridLineWidth(), tr.Right, tr.Bottom + GridLineWidth() - 1),
                                fixedState);
        }
    }
    // 10. The selection rectangle.
    if (FSelectionRectangle && !scratch.Fixed)
        PaintSelectionRectangle(canvas, col, row, rect);
    // 11. The text itself.
    if (!scratch.Graphic.ShowText)
        return;
    const TCellGraphicInfo &gi = scratch.Graphic;
    // The offset moves the text right and down; unless only the top left takes it, the right edge
    // comes in by the same amount.
    tr.Left += FXYOffset.X;
    tr.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly)
        tr.Right -= FXYOffset.X;
    // glyphOffset moves the sort glyph of left-justified text past a graphic drawn before it.
    int glyphOffset = 0;
    // haBeforeText moves the text past the graphic, haAfterText shortens the text on the right,
    // and haLeft moves only the sort glyph. AddNode gives nodes haBeforeText, so node text starts
    // past the width set for the node's level.
    switch (gi.HAlign) {
    case haBeforeText:
        tr.Left += gi.Width;
        if (scratch.HAlign == platform::taLeftJustify)
            glyphOffset = gi.Width;
        break;
    case haAfterText: tr.Right -= gi.Width; break;
    case haLeft: glyphOffset = gi.Width; break;
    default: break;
    }
    if (gi.VAlign == vaAboveText)
        tr.Top += gi.Height;
    else if (gi.VAlign == vaUnderText)
        tr.Bottom -= gi.Height;
    // Rows in column 0 that are not nodes are indented by their row indent, so their text lines up
    // under the node above them.
    if (rcol == 0 && HasNodes() && GetCellType(0, row) != ctNode)
        tr.Left += GetRowIndent(row);

    const TSortSettings &sort = SortSettings();
    // A sort glyph needs fixed rows and a column past the fixed columns (unless fixed columns may
    // sort), and the column must be the sort column or in the sort indexes. When the column sits
    // at an index position above 0, IndexShow must also be on.
    const bool sortCell = IsSortIndicatorCell(col, row) && fixedRows > 0 &&
                          (fixedCols < rcol + 1 || sort.FixedCols()) &&
                          (rcol == sort.Column() || SortIndexes().FindIndex(rcol) >= 0) &&
                          (SortIndexes().FindIndex(rcol) <= 0 || sort.IndexShow());
    // The glyph's centre sits 8 pixels below the top, in the middle, or 8 pixels above the bottom,
    // following the text's vertical alignment.
    const auto glyphY = [&](const TRect &r) {
        switch (scratch.VAlign) {
        case vtaTop: return r.Top + 8;
        case vtaCenter: return (r.Top + r.Bottom) / 2;
        case vtaBottom: break;
        }
        return r.Bottom - 8;
    };

    // Markup text loses 18 pixels on the right for the filter glyph and 10 for the sort glyph, and
    // starts a pixel further left.
    if (kind == ctkMarkup) {
        TRect mr = tr;
        if (scratch.FilterGlyph)
            mr.Right -= 18;
        mr.Left -= 1;
        if (sortCell)
            mr.Right -= 10;
        TMarkupDrawInput in;
        in.Text = text;
        in.Rect = mr;
        in.Images = dynamic_cast<platform::TCustomImageList *>(GetCellImageList(rcol, row));
        // A hover link is passed only for the cell under the mouse; -1 means no link is hovered.
        in.HoverLink = FHoverCell.X == rcol && FHoverCell.Y == row ? FHoverlink : -1;
        in.HoverUnderlineOnly = FURLUnderlineOnHover;
        // Blinking text shows whenever blinking is off, else only in the on phase of the grid's
        // blink.
        in.BlinkOn = !FEnableBlink || FGridBlink;
        in.URLColor = linkColor;
        in.ShadowColor = 0x808080;
        in.WordWrap = scratch.WordWrap;
        in.ImageCache = &m_pictureCache;
        in.Container = FContainer;
        in.WinHandle = this;
        in.BiDiMode = UseRightToLeftAlignment() ? 1 : 0;
        TMarkupDrawOutput out;
        canvas.Brush.Style = platform::bsClear;
        DrawMarkupText(canvas, in, out);
        // The measured markup width plus 2 becomes the text width that the graphic step reads.
        scratch.TextWidth = out.XSize + 2;
        canvas.Brush.Style = platform::bsSolid;
        if (sortCell)
            DrawSortGlyph(canvas, rcol, glyphY(mr), mr.Right + 2);
        return;
    }

    if (kind == ctkRichText) {
        // The background is filled behind rich text, except for a selected cell without focus and
        // without a selection colour.
        if (!(state.Contains(platform::gdSelected) && !state.Contains(platform::gdFocused) &&
              FSelectionColor == clNone)) {
            canvas.Pen.Color = canvas.Brush.Color;
            canvas.FillRect(tr);
        }
        // When the text does not load as a rich document, it falls through and is drawn as plain
        // text.
        QTextDocument doc;
        if (LoadRichCellDocument(text, canvas.Font.ToQFont(), doc)) {
            // A selected cell shows its text in the selection's text colour,
            // as plain cells do; the focused cell keeps its own colours.
            const bool shownSelected =
                state.Contains(platform::gdSelected) &&
                (!state.Contains(platform::gdFocused) || Options().Contains(platform::goDrawFocusSelected));
            if (shownSelected && FSelectionTextColor != clNone)
                ColorRichCellDocument(doc, platform::ColorToQColor(FSelectionTextColor));
            canvas.Brush.Style = platform::bsClear;
            PaintRichCellDocument(canvas, tr, doc, platform::ColorToQColor(canvas.Font.Color()));
            canvas.Brush.Style = platform::bsSolid;
            scratch.TextWidth = RichCellDocumentSize(doc, 0).width() + 2;
            return;
        }
        // Text that does not read as rich text is shown as it stands.
    }

    // Plain text.
    if (scratch.HAlign == platform::taCenter && sort.Show() && row == sort.Row() && rcol == sort.Column())
        tr.Left += 10;
    // Link text is underlined in the link colour, optionally without its scheme; the underline
    // comes off at the end of the step.
    const bool url = FURLShow && IsUrlText(text);
    if (url) {
        if (!FURLFull)
            StripUrlScheme(text);
        canvas.Font.SetStyle(canvas.Font.Style() | platform::fsUnderline);
        canvas.Font.SetColor(linkColor);
    }
    // Only text of a single line can be kept on one line; text with more lines always takes the
    // multi-line flags.
    const bool oneLineText = CountTextLines(text, FMultilineCells) == 1;
    // A cell too low for a second line keeps its text on one line: wrapping
    // would only show the top of that line along the cell's lower edge.
    const bool wordWrap =
        scratch.WordWrap && !(oneLineText && tr.Height() < 2 * canvas.TextHeight(QStringLiteral("hg")));
    unsigned flags = platform::DT_EDITCONTROL;
    // Text kept on one line shows only its first line, ending in an ellipsis when FEnhTextSize is
    // set.
    if (oneLineText && !wordWrap) {
        text = ExtractFirstLine(text, false);
        flags = platform::DT_SINGLELINE;
        if (FEnhTextSize)
            flags |= platform::DT_END_ELLIPSIS;
    }
    if (wordWrap && !FMultilineCells && FEnhTextSize)
        flags |= platform::DT_END_ELLIPSIS;
    // The vertical flags are also kept in FVAlignFlags, where other code can read them.
    switch (scratch.VAlign) {
    case vtaTop: FVAlignFlags = platform::DT_TOP; break;
    case vtaCenter: FVAlignFlags = platform::DT_VCENTER; break;
    case vtaBottom: FVAlignFlags = platform::DT_BOTTOM; break;
    }
    flags |= FVAlignFlags;
    switch (scratch.HAlign) {
    case platform::taLeftJustify: flags |= platform::DT_LEFT; break;
    case platform::taRightJustify: flags |= platform::DT_RIGHT; break;
    case platform::taCenter: flags |= platform::DT_CENTER; break;
    }
    if (wordWrap || FMultilineCells)
        flags |= platform::DT_EDITCONTROL | platform::DT_NOPREFIX | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
    else
        flags |= platform::DT_NOPREFIX | platform::DT_SINGLELINE | platform::DT_EXPANDTABS;
    if (UseRightToLeftAlignment())
        flags |= platform::DT_RTLREADING;
    // The filter glyph takes 16 pixels from the right of plain text.
    if (scratch.FilterGlyph)
        tr.Right -= 16;
    int textWidth = 0;
    // The width is measured only when there is a graphic to place next to the text, and on a copy
    // of the rect with DT_CALCRECT, so nothing is drawn. Otherwise the text width stays 0.
    if (gi.Graphic && !text.isEmpty()) {
        TRect measured = tr;
        canvas.DrawText(text, measured, flags | platform::DT_CALCRECT);
        textWidth = measured.Width() + 2;
    }
    // A clear brush keeps the text from painting over the background, gradient or selection
    // already drawn.
    const platform::TBrushStyle brushStyle = canvas.Brush.Style;
    canvas.Brush.Style = platform::bsClear;
    TRect drawn = tr;
    canvas.DrawText(text, drawn, flags);
    canvas.Brush.Style = brushStyle;
    // The error underline is drawn only on ctEmpty and ctValue graphics and only for a marked
    // length above 0.
    if (markLength > 0 && gi.Graphic && (gi.Graphic->CellType() == ctEmpty || gi.Graphic->CellType() == ctValue))
        DrawErrorUnderline(this, canvas, text, markLength, markFrom, canvas.TextHeight(QStringLiteral("hg")), tr);
    if (sortCell) {
        TRect gr = rect;
        if (scratch.FilterGlyph)
            gr.Right -= 16;
        // w is the text width, held between 0 and the glyph rect's width less 16, so the glyph
        // stays inside the cell even for long text.
        const int w = std::max(0, std::min(gr.Right - gr.Left - 16, canvas.TextWidth(text)));
        int x;
        switch (scratch.HAlign) {
        // Left-justified text puts the glyph 10 pixels past the text and any leading graphic;
        // right-justified text puts it 10 pixels before the text; centred text puts it 8 pixels
        // from the left edge.
        case platform::taLeftJustify: x = gr.Left + w + glyphOffset + 10; break;
        case platform::taRightJustify: x = gr.Right - w - 10; break;
        case platform::taCenter:
        default: x = gr.Left + 8; break;
        }
        DrawSortGlyph(canvas, rcol, glyphY(gr), x);
    }
    scratch.TextWidth = textWidth;
    if (url)
        canvas.Font.SetStyle(canvas.Font.Style() & ~platform::fsUnderline);
}

// A rectangle is drawn only around the current selection; each cell draws just the sides it has on
// the selection's edge.
void TExtStringGrid::PaintSelectionRectangle(TCanvas &canvas, int col, int row, const TRect &rect)
{
    platform::TGridRect sel = Selection();
    // A merged selection counts as the base cell of its top-left corner.
    if (IsMergedCell(RealColIndex(sel.Left), sel.Top)) {
        const TPoint base = BaseCell(RealColIndex(sel.Left), sel.Top);
        // With the base at column 2, row 3 and a span of (1, 1), the selection reaches at least
        // column 3 and row 4, so the frame covers the whole merged block.
        const TPoint span = CellSpan(base.X, base.Y);
        sel.Left = DisplColIndex(base.X);
        sel.Top = base.Y;
        sel.Right = std::max(sel.Right, sel.Left + std::max(0, span.X));
        sel.Bottom = std::max(sel.Bottom, sel.Top + std::max(0, span.Y));
    }
    if (!sel.Contains(col, row))
        return;
    const int glw = GridLineWidth();
    const platform::TPen saved = canvas.Pen;
    canvas.Pen = platform::TPen{FSelectionRectangleColor, 2, platform::psSolid};
    // Horizontal lines in the last column stop a pixel short, to meet the right vertical line.
    const int hEnd = col == sel.Right ? rect.Right - 1 : rect.Right;
    if (col == sel.Left) {
        canvas.MoveTo(rect.Left - glw + 1, rect.Bottom);
        canvas.LineTo(rect.Left - glw + 1, rect.Top - glw);
    }
    if (col == sel.Right) {
        canvas.MoveTo(rect.Right - 1, rect.Bottom);
        canvas.LineTo(rect.Right - 1, rect.Top - glw);
    }
    if (row == sel.Top) {
        canvas.MoveTo(rect.Left - glw, rect.Top - glw + 1);
        canvas.LineTo(hEnd, rect.Top - glw + 1);
    }
    if (row == sel.Bottom) {
        canvas.MoveTo(rect.Left - glw, rect.Bottom);
        canvas.LineTo(hEnd, rect.Bottom);
    }
    // The resizer is a 4 by 4 square in the bottom-right corner of the selection's last cell.
    if (FSelectionResizer && col == sel.Right && row == sel.Bottom) {
        canvas.Pen.Width = 1;
        canvas.Brush = TBrush{FSelectionRectangleColor, platform::bsSolid};
        canvas.Pen.Color = FSelectionRectangleColor;
        canvas.Rectangle(rect.Right - 4, rect.Bottom - 4, rect.Right, rect.Bottom);
    }
    // The pen is restored and its width set back to 1, whatever width the saved pen had.
    canvas.Pen = saved;
    canvas.Pen.Width = 1;
}

// ---- borders

void TExtStringGrid::PaintCellBorders(TCanvas &canvas, int realCol, int row, TRect rect)
{
    const platform::TPen saved = canvas.Pen;
    TCellBorders borders;
    platform::TPen pen = canvas.Pen;
    // GetCellBorder gives the pen and the sides; a cell without sides keeps the canvas pen and
    // draws nothing.
    GetCellBorder(realCol, row, pen, borders);
    if (borders.IsEmpty()) {
        canvas.Pen = saved;
        return;
    }
    platform::TPen left = pen, top = pen, right = pen, bottom = pen;
    // Each side starts as a copy of the one border pen, so the hook can change each side's pen on
    // its own.
    if (OnGetCellBorderProp)
        OnGetCellBorderProp(this, row, realCol, left, top, right, bottom);
    const platform::TGridOptions options = Options();
    // Half the pen width, rounded up (3 gives 2), keeps thick borders inside the cell. It applies
    // only in the directions where grid lines are drawn.
    int h = (pen.Width + 1) / 2;
    const int v = options.Contains(platform::goVertLine) ? h : 0;
    if (!options.Contains(platform::goHorzLine))
        h = 0;
    const int glw = GridLineWidth();
    rect.Left += v;
    rect.Bottom -= h;
    if (borders.Contains(cbLeft)) {
        canvas.Pen = left;
        // The left line is held at x 0 or more, so a cell at the grid's left edge still shows it.
        canvas.MoveTo(std::max(0, rect.Left), rect.Top);
        canvas.LineTo(std::max(0, rect.Left), rect.Bottom);
    }
    // The right edge comes in only after the left line is drawn, so the left line keeps its full
    // length.
    rect.Right -= v;
    if (borders.Contains(cbRight)) {
        canvas.Pen = right;
        canvas.MoveTo(rect.Right - 1, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Bottom);
    }
    if (borders.Contains(cbTop)) {
        rect.Top += h;
        // Without grid lines the top border sits a pixel below the top; with grid lines it sits a
        // grid line's width above the top, but not above 0.
        const int y = glw == 0 ? rect.Top + 1 : std::max(0, rect.Top - glw);
        canvas.Pen = top;
        canvas.MoveTo(rect.Left, y);
        canvas.LineTo(rect.Right, y);
    }
    if (borders.Contains(cbBottom)) {
        canvas.Pen = bottom;
        // The bottom line starts a grid line's width plus a pixel further left, to meet the line
        // of the cell on its left.
        canvas.MoveTo(rect.Left - glw - 1, rect.Bottom - 1);
        canvas.LineTo(rect.Right, rect.Bottom - 1);
    }
    canvas.Pen = saved;
}

void ApplyCellFont(const TCellProperties &p, platform::TFont &font)
{
    // Only the font parts that a cell property sets replace the incoming font: clNone, a style of
    // 0, a size of 0 and an empty name leave those parts alone, so a property cannot force a plain
    // style.
    if (p.FontColor() != platform::clNone)
        font.SetColor(p.FontColor());
    if (p.FontStyle() != 0)
        font.SetStyle(p.FontStyle());
    if (p.FontSize() != 0)
        font.SetSize(p.FontSize());
    if (!p.FontName().isEmpty())
        font.SetName(p.FontName());
}

} // namespace grid
