// The string grid's side of cell graphics painting: the cell look as one
// value, the state value the painters read, the node's tree lines and the
// in-cell scroll bar. The drawing itself lives in grid/core/paint.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/ExtGridPaintScratch.h"

#include "grid/core/paint/CellPaint.h"
#include "grid/core/paint/TreePaint.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "grid/markup/draw/ThemedParts.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TColor;
using platform::TRect;

// Gathers a cell's whole look into one value. Word wrap starts from the grid-wide FWordWrapEx
// setting, and GetVisualProperties may override it. The call fills a local brush, and only that
// brush's colour is kept in look.Brush, so any brush style it sets is dropped.
TCellLook TExtStringGrid::GetCellLook(int col, int row, platform::TGridDrawState state, bool print, bool select,
                                      bool remap)
{
    TCellLook look;
    look.State = state;
    look.WordWrap = FWordWrapEx;
    platform::TBrush brush;
    GetVisualProperties(col, row, look.State, print, select, remap, brush, look.ColorTo, look.MirrorColor,
                        look.MirrorColorTo, look.Font, look.HAlign, look.VAlign, look.WordWrap, look.Gradient);
    look.Brush = brush.Color;
    return look;
}

// Copies the control look's check and radio settings into one value for the painters. The glyph
// members point at the bitmaps held in m_controlLook rather than copying them. The returned value
// therefore depends on the grid's control look while it is in use.
TCheckPaintLook TExtStringGrid::CheckPaintLook()
{
    TCheckPaintLook look;
    const TControlLook &cl = m_controlLook;
    look.Style = cl.ControlStyle();
    look.CheckSize = cl.CheckSize();
    look.RadioSize = cl.RadioSize();
    look.Color = cl.Color();
    look.CheckedGlyph = &m_controlLook.CheckedGlyph();
    look.UnCheckedGlyph = &m_controlLook.UnCheckedGlyph();
    look.RadioOnGlyph = &m_controlLook.RadioOnGlyph();
    look.RadioOffGlyph = &m_controlLook.RadioOffGlyph();
    // A check draws as enabled when either the general no-disabled-look switch or the check's own
    // always-active switch is set; radios follow the same rule with their own switch.
    look.AlwaysEnabledCheck = cl.NoDisabledCheckRadioLook() || cl.CheckAlwaysActive();
    look.AlwaysEnabledRadio = cl.NoDisabledCheckRadioLook() || cl.RadioAlwaysActive();
    TThemeBinding &theme = ExtXPVS();
    // Themed drawing needs all of these: FIsWinXP, FIsComCtl6, a loaded theme binding, and an
    // IsThemeActive function that returns true. The function is tested for presence before it is
    // called.
    look.ThemeUsable = FIsWinXP && FIsComCtl6 && theme.Loaded() && theme.IsThemeActive && theme.IsThemeActive();
    look.Window = this;
    look.RightToLeft = UseRightToLeftAlignment();
    look.ClientWidth = Layout().ClientWidth;
    return look;
}

// Collects what the tree painter reads for one displayed row. This covers the cell's left edge,
// the row's indent and level, the node settings and glyphs, and the indent and level of the
// neighbouring rows that the connecting lines depend on.
TNodePaint TExtStringGrid::NodePaint(int col, int row, TColor background)
{
    const TCellNode &settings = CellNode();
    TNodePaint node;
    node.Base = TBaseGrid::CellRect(col, row).Left;
    node.Indent = GetRowIndent(row);
    // Levels are stored per real row, so the displayed row is mapped through RealRowIndex first;
    // the same mapping is used for the next row.
    node.Level = Model().LevelOf(RealRowIndex(row));
    node.NodeIndent = settings.NodeIndent();
    node.Type = settings.NodeType();
    node.Color = settings.Color();
    node.NodeColor = settings.NodeColor();
    node.TreeColor = settings.TreeColor();
    node.ShowTree = settings.ShowTree();
    node.ShowTreeFull = settings.ShowTreeFull();
    node.ExpandGlyph = &m_nodeGlyphs.ExpandGlyph;
    node.ContractGlyph = &m_nodeGlyphs.ContractGlyph;
    node.Contracted = GetNodeState(row);
    // Normal rows lie between the fixed header rows and the footer rows. For example, with 1 fixed
    // row, 10 rows and 1 footer, rows 1 to 8 are normal.
    node.NormalRow = row >= TBaseGrid::FixedRows() && row < RowCount() - FixedFooters();
    node.HasNext = row + 1 < RowCount();
    // At the last row there is no next row, so HasNext is false and NextIndent and NextLevel read
    // 0. Row 0 likewise gets a PrevIndent of 0.
    node.NextIndent = node.HasNext ? GetRowIndent(row + 1) : 0;
    node.NextLevel = node.HasNext ? Model().LevelOf(RealRowIndex(row + 1)) : 0;
    node.PrevIndent = row > 0 ? GetRowIndent(row - 1) : 0;
    node.LastRow = row == RowCount() - 1;
    node.SpanType = GetNodeSpanType(row);
    // The tree is shifted right only in fixed columns of a non-flat grid that uses the soft, QLX,
    // XP or list-view look.
    node.ShiftRight = col < TBaseGrid::FixedCols() && !FFlat &&
                      (FLook == glSoft || FLook == glQLX || FLook == glXP || FLook == glListView);
    // An explicit background wins. clNone falls back to FixedColor when at least one fixed column
    // exists, and to Color otherwise.
    node.Background = background != clNone ? background : (TBaseGrid::FixedCols() >= 1 ? FixedColor() : Color());
    return node;
}

// Fills the fields every painter reads, then only the block for the graphic's own kind. A cell
// without a graphic gets type ctEmpty and none of the kind blocks run.
TCellPaintState TExtStringGrid::GraphicPaintState(int col, int row, const TRect &rect, const TCellLook &look,
                                                  const TCellGraphicInfo &info, int textWidth)
{
    TCellPaintState s;
    s.Graphic = info.Graphic;
    s.Rect = rect;
    s.Width = info.Width;
    s.Height = info.Height;
    s.TextWidth = textWidth;
    s.Look = look;
    s.GridVAlign = FVAlignment;
    s.XYOffset = FXYOffset;
    s.Col = col;
    s.Row = row;
    // canEdit starts true and CanEditCell may clear it; both Enabled and, for buttons,
    // ButtonEnabled come from this one result.
    bool canEdit = true;
    CanEditCell(col, row, canEdit);
    s.Enabled = canEdit;
    s.Selected = look.State.Contains(platform::gdSelected);
    s.ShowSelection = FShowSelection;
    s.SelectionTextColor = FSelectionTextColor;
    s.Text = Cells(col, row);
    s.CheckTrue = CheckText(col, row, true);
    s.Images = dynamic_cast<const platform::TCustomImageList *>(GetCellImageList(col, row));
    s.Check = CheckPaintLook();
    s.CommentColor = m_controlLook.CommentColor();
    s.ProgressBorderColor = m_controlLook.ProgressBorderColor();
    s.ProgressMarginX = m_controlLook.ProgressMarginX();
    s.ProgressMarginY = m_controlLook.ProgressMarginY();
    s.Window = this;
    s.RightToLeft = UseRightToLeftAlignment();
    s.ClientWidth = Layout().ClientWidth;
    s.Grid = this;
    const TCellType type = info.Graphic ? info.Graphic->CellType() : ctEmpty;
    // Numbers only for the kinds that show one; text that is no number
    // reads 0 (painting never raises).
    if (type == ctProgress || type == ctRating || type == ctRangeIndicator || type == ctXPProgress ||
        type == ctDataImage) {
        // Each conversion has its own try, so a failing Floats still lets Ints be read, and the
        // reverse.
        try {
            s.FloatValue = Floats(col, row);
        } catch (const std::exception &) {
            s.FloatValue = 0;
        }
        try {
            s.IntValue = Ints(col, row);
        } catch (const std::exception &) {
            s.IntValue = 0;
        }
    }
    if (type == ctProgress) {
        const TControlStyle style = m_controlLook.ControlStyle();
        // The themed progress bar needs the csWinXP or csTheme control style, FIsWinXP, the
        // ProgressXP option and a loaded theme binding.
        s.ProgressThemed = (style == csWinXP || style == csTheme) && FIsWinXP && m_controlLook.ProgressXP() &&
                           ExtXPVS().Loaded();
    }
    if (type == ctXPProgress) {
        const TGridProgressAppearance &a = m_progressAppearance;
        TCellProgressLook &p = s.XPProgress;
        p.Level0Color = a.Level0Color();
        p.Level0ColorTo = a.Level0ColorTo();
        p.Level1Color = a.Level1Color();
        p.Level1ColorTo = a.Level1ColorTo();
        p.Level2Color = a.Level2Color();
        p.Level2ColorTo = a.Level2ColorTo();
        p.Level3Color = a.Level3Color();
        p.Level3ColorTo = a.Level3ColorTo();
        p.Level1Perc = a.Level1Perc();
        p.Level2Perc = a.Level2Perc();
        p.ShowBorder = a.ShowBorder();
        p.BorderColor = a.BorderColor();
        p.Stacked = a.Stacked();
        p.ShowPercentage = a.ShowPercentage();
        p.CompletionSmooth = a.CompletionSmooth();
        p.ShowGradient = a.ShowGradient();
        p.Font = Font();
        p.CompleteFontColor = a.CompleteFontColor();
        p.Steps = a.Steps();
        // An uncomplete colour of clNone means the bar's empty part takes the cell's brush colour.
        p.UnCompleteColor = a.UnCompleteColor() == clNone ? look.Brush : a.UnCompleteColor();
    }
    if (type == ctButton || type == ctBitButton || type == ctExpand) {
        // Flat buttons win, then themed when FIsWinXP is set, then classic. A flat grid with a
        // tones background colour overrides all three with the tones look.
        s.ButtonLook = m_controlLook.FlatButton() ? plFlat : (FIsWinXP ? plThemed : plClassic);
        if (FFlat && FTones.Background.BrushColor != clNone)
            s.ButtonLook = plTones;
        // FHoverButton holds a displayed column, so col is converted with DisplColIndex before the
        // comparison.
        s.ButtonHot = FHoverButton.X == DisplColIndex(col) && FHoverButton.Y == row;
        s.ButtonEnabled = canEdit || m_controlLook.NoDisabledButtonLook();
        s.Tones = FTones;
    }
    if (type == ctNode) {
        // A node on a selected row that shows its selection sits on FSelectionColor; otherwise it
        // sits on the cell's brush colour.
        TColor background = look.Brush;
        if (FShowSelection && s.Selected)
            background = FSelectionColor;
        s.Node = NodePaint(DisplColIndex(col), row, background);
    }
    if (type == ctRotated) {
        // Measured in the cell's own font.
        TRect start = rect;
        // The canvas font is swapped only for the measurement and restored right after, so the
        // grid's canvas keeps its own font.
        const platform::TFont saved = Canvas().Font;
        Canvas().Font = look.Font;
        CalcRotatedTextRect(start, info.Graphic->CellAngle(), s.Text, look.HAlign, look.VAlign);
        Canvas().Font = saved;
        s.RotatedStart = platform::TPoint(start.Left, start.Top);
    }
    // A sort glyph is added only for rotated cells that are sort-indicator cells of the primary
    // sort column or of any indexed sort column.
    if (type == ctRotated && IsSortIndicatorCell(DisplColIndex(col), row) &&
        (col == SortSettings().Column() || SortIndexes().FindIndex(col) >= 0)) {
        // The painter calls this with (x, y), while DrawSortGlyph takes y before x, so the two are
        // swapped here.
        s.SortGlyph = [this, col](TCanvas &canvas, int x, int y) { DrawSortGlyph(canvas, col, y, x); };
    }
    return s;
}

// Does nothing without a graphic or when the kind has no painter; the paint state is built only
// after both checks. Pen, brush and font are saved and restored around the kind's painter, so
// drawing after it sees the canvas as it was.
void TExtStringGrid::PaintCellGraphic(TCanvas &canvas, int col, int row, const TRect &rect, const TCellLook &look,
                                      const TCellGraphicInfo &info, int textWidth)
{
    if (!info.Graphic)
        return;
    const TCellKindOps &kind = CellKind(info.Graphic->CellType());
    if (!kind.Paint)
        return;
    const TCellPaintState state = GraphicPaintState(col, row, rect, look, info, textWidth);
    const platform::TPen pen = canvas.Pen;
    const platform::TBrush brush = canvas.Brush;
    const platform::TFont font = canvas.Font;
    kind.Paint(canvas, state, GraphicPlacement(state, kind.ShrinkPlace));
    canvas.Pen = pen;
    canvas.Brush = brush;
    canvas.Font = font;
}

void TExtStringGrid::PaintTreeLinesOf(TCanvas &canvas, int col, int row, const TRect &rect, TColor background)
{
    PaintTreeLines(canvas, rect, NodePaint(col, row, background));
}

int TExtStringGrid::PaintInCellScrollBar(TCanvas &canvas, int col, int row, const TRect &rect)
{
    // The scroll property supplies the page size and range; the position is read separately for
    // the same cell.
    const TScrollProp prop = GetScrollProp(col, row);
    return PaintCellScrollBar(canvas, this, rect, GetScrollPosition(col, row), prop.PageSize, prop.Range);
}

} // namespace grid
