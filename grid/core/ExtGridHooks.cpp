// The string grid's hooks for selection, rows, filtering and cell transfer,
// the row match of its filter and the list of a column's filter drop-down,
// and the node glyph's hit test.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/FilterRows.h"

#include "grid/markup/FilterMatch.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/FormatSettingsGeneration.h"

#include <QScrollBar>

namespace grid {

using platform::TRect;

// ---- selection, rows, cell transfer

void TExtStringGrid::SelectionChanged(int left, int top, int right, int bottom)
{
    // The styled selections of these looks depend on their neighbours.
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007)
        RepaintRect(TRect(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom));
    Model().SetSelChange(true);
    if (OnSelectionChanged)
        OnSelectionChanged(this, left, top, right, bottom);
}

void TExtStringGrid::AutoInsertRow(int row)
{
    if (!HasNodes()) {
        InsertRows(row, 1);
        return;
    }
    const int real = RealRowIndex(row);
    if (Model().ParentOfReal(real) < 0)
        InsertNormalRow(real);
    else
        InsertChildRow(real, 0);
}

void TExtStringGrid::AutoDeleteRow(int row)
{
    if (HasNodes()) {
        const int real = RealRowIndex(row);
        if (Model().ParentOfReal(real) < 0)
            RemoveNormalRow(row);
        else
            RemoveChildRow(real);
    } else if (RowCount() - FixedRows() - FixedFooters() == 1 && !FixedRowAlways()) {
        // The only normal row stays and is emptied.
        ClearRows(row, 1);
    } else {
        DeleteRows(row, 1);
    }
    if (OnAutoDeleteRow)
        OnAutoDeleteRow(this, row);
}

void TExtStringGrid::FixedEdit(int col, int row, TGridFixedCellEditor &editor, platform::TStringList &values)
{
    if (OnFixedEdit)
        OnFixedEdit(this, col, row, editor, values);
}

void TExtStringGrid::FilterDone()
{
    if (OnFilterDone)
        OnFilterDone(this);
}

void TExtStringGrid::LoadCell(int col, int row, QString &value)
{
    if (OnLoadCell)
        OnLoadCell(this, col, row, value);
    SetGridCells(col, row, value);
}

void TExtStringGrid::SaveCell(int col, int row, QString &value)
{
    value = FSaveVirtCells ? GetFormattedCell(col, row) : GridCells(col, row);
    if (value.isEmpty()) {
        // An empty check box cell is saved as its state.
        const TCellGraphic *g = GetCellGraphic(col, row);
        if (g && CellKind(g->CellType()).ExportsCheckText) {
            bool checked = false;
            if (g->CellType() == ctTriStateCheckBox)
                checked = g->CellCheckBoxState() == cbChecked;
            else
                GetCheckBoxState(col, NumHiddenRows() > 0 ? RealRowIndex(row) : row, checked);
            value = CheckText(col, row, checked);
        }
    }
    const quint8 kind = ClassifyCellText(value, true);
    if (kind == ctkMarkup && !FSaveWithHTML)
        value = MarkupToPlainText(value);
    if (kind == ctkRichText) {
        if (FSaveWithRTF)
            value.remove(u'\r').remove(u'\n');
        else
            value = RichTextToPlainText(value);
    }
    if (OnSaveCell)
        OnSaveCell(this, col, row, value);
}

// ---- filtering

bool TExtStringGrid::MatchFilter(int row)
{
    // The conditions as a filter pass read them once; outside a pass as
    // read for the last call, made again when an item or the regional
    // settings changed since: one row test either way.
    TModelRowSource source(Model(), [this](int col, int r) { return GetCalculatedCell(col, r); });
    if (!m_filterPass && (!m_filterKept || m_filterKeptSettings != platform::FormatSettingsGeneration() ||
                          !m_filterKept->MadeFrom(m_filter))) {
        m_filterKeptSettings = platform::FormatSettingsGeneration();
        m_filterKept = std::make_shared<TRowFilter>(m_filter, platform::FormatSettings());
    }
    bool result = (m_filterPass ? m_filterPass : m_filterKept.get())->Match(source, row);
    if (OnCustomFilter)
        OnCustomFilter(this, row, result);
    return result;
}

bool TExtStringGrid::GetColumnFilter(int col)
{
    m_filterList.Clear();
    if (FFilterDropDownAuto && (col >= FixedCols() || FFilterDropDownColumns == fdAll)) {
        m_filterList.SetDuplicates(platform::dupIgnore);
        m_filterList.SetSorted(true);
        // A text with a blank shows as itself and filters as its quoted self.
        const auto add = [&](const QString &text) {
            if (text.contains(u' '))
                m_filterList.Add(text + u'=' + u'"' + text + u'"');
            else
                m_filterList.Add(text);
        };
        for (int r = FixedRows(); r <= RowCount() - FixedFooters() - 1; ++r)
            add(Cells(col, r).trimmed());
        if (!FFilterIncremental)
            for (int real : Model().HiddenRowIndexes())
                add(AllCells(col, real));
        m_filterList.SetSorted(false);
        if (!FFilterDropDownClear.isEmpty())
            m_filterList.Insert(0, FFilterDropDownClear);
    }
    if (OnGetColumnFilter)
        OnGetColumnFilter(this, col, m_filterList);
    return m_filterList.Count() > 0;
}

// ---- nodes

bool TExtStringGrid::IsInNode(int row, int x)
{
    if (!MouseActions().PreciseNodeClick())
        return true;
    const int level = std::max(0, GetNodeLevel(row));
    const int indent = CellNode().NodeIndent();
    int extent = 4;
    int margin = 4;
    switch (CellNode().NodeType()) {
    case cn3D:
        extent = 6;
        margin = 0;
        break;
    case cnGlyph:
        extent = m_nodeGlyphs.ExpandGlyph.Empty() ? 0 : m_nodeGlyphs.ExpandGlyph.Width() / 2;
        margin = m_nodeGlyphs.ExpandGlyph.Empty() ? 0 : 2;
        break;
    case cnLeaf:
        extent = 8;
        margin = 2;
        break;
    case cnFlat:
    case cnXP: break;
    }
    if (!UseRightToLeftAlignment())
        return margin + (level - 1) * indent < x && x < extent + level * indent;
    // Right to left: from the right edge, the vertical bar's width counted
    // when not every normal row fits.
    const int width = Layout().ClientWidth;
    int bar = 0;
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        bar = verticalScrollBar()->width();
    return width - level * indent - extent - 2 <= x + bar && x + bar < width - (level - 1) * indent;
}

void TExtStringGrid::SetExpandGlyph(const platform::TBitmap &value)
{
    m_nodeGlyphs.ExpandGlyph.Assign(value);
    Invalidate();
}

void TExtStringGrid::SetContractGlyph(const platform::TBitmap &value)
{
    m_nodeGlyphs.ContractGlyph.Assign(value);
    Invalidate();
}

} // namespace grid
