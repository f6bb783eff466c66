// Outline nodes of the cell model: node graphics in column 0, levels in
// the column-0 properties, contraction as rows hidden by the node, and the
// node-aware row insertion and removal.

#include "grid/core/ExtGridCells.h"

#include <algorithm>

namespace grid {

using platform::TObject;

// ---- cells of any real row

TCellGraphic *TExtGridCells::AllCellGraphic(int col, int realRow) const
{
    // Cells cut off by a lower count are no part of the grid.
    if (col >= TotalColCount() || realRow >= AllRowCount())
        return nullptr;
    const TCellProperties *p = AllCellProperties(col, realRow);
    return p ? dynamic_cast<TCellGraphic *>(p->GraphicObject()) : nullptr;
}

TCellGraphic *TExtGridCells::CreateAllCellGraphic(int col, int realRow)
{
    if (col < 0 || col >= TotalColCount() || realRow < 0 || realRow >= AllRowCount())
        return nullptr;
    if (!IsHiddenRow(realRow))
        return CreateCellGraphic(col, DisplRowIndex(realRow));
    FreeAllCellGraphic(col, realRow);
    TCellProperties *props = EnsureAllProps(col, realRow);
    if (!props)
        return nullptr;
    auto *graphic = new TCellGraphic;
    props->SetGraphicObject(graphic);
    return graphic;
}

void TExtGridCells::FreeAllCellGraphic(int col, int realRow)
{
    if (!IsHiddenRow(realRow)) {
        FreeCellGraphic(col, DisplRowIndex(realRow));
        return;
    }
    TCellProperties *props = AllCellProperties(col, realRow);
    auto *graphic = props ? dynamic_cast<TCellGraphic *>(props->GraphicObject()) : nullptr;
    if (!graphic)
        return;
    props->SetGraphicObject(nullptr);
    if (graphic->CellType() != ctVirtCheckBox && graphic->CellType() != ctRowCheckBox)
        delete graphic;
}

// ---- nodes by real row

TCellGraphic *TExtGridCells::NodeGraphicOf(int realRow) const
{
    TCellGraphic *g = AllCellGraphic(0, realRow);
    return g && g->CellType() == ctNode ? g : nullptr;
}

int TExtGridCells::LevelOf(int realRow) const
{
    const TCellProperties *p =
        TotalColCount() > 0 && realRow < AllRowCount() ? AllCellProperties(0, realRow) : nullptr;
    return p ? p->NodeLevel() : 0;
}

void TExtGridCells::SetLevel(int realRow, int level)
{
    if (TotalColCount() == 0)
        return;
    TCellProperties *p = level != 0 ? EnsureAllProps(0, realRow) : AllCellProperties(0, realRow);
    if (p)
        p->SetNodeLevel(level);
}

void TExtGridCells::ShiftLevels(int fromRow, int toRow, int delta)
{
    for (int r = std::max(fromRow, 0); r <= toRow && r < AllRowCount(); ++r) {
        const int level = LevelOf(r);
        // Levels never go below 0 (a cell that was never raised stays).
        const int next = std::max(0, level + delta);
        if (next != level)
            SetLevel(r, next);
    }
}

TExtGridCells::TNodeRowsStamp TExtGridCells::NodeRowsStamp() const
{
    return {Store().Changes(), m_hiddenStore.Changes(), TCellGraphic::NodeChanges()};
}

const std::vector<int> &TExtGridCells::NodeRealRows() const
{
    if (!NodeRowsKept()) {
        m_nodeRows.clear();
        for (const auto &[r, g] : WalkNodesIn(0, AllRowCount()))
            m_nodeRows.push_back(r);
        m_nodeRowsStamp = NodeRowsStamp();
        m_nodeRowsKept = true;
    }
    return m_nodeRows;
}

std::vector<std::pair<int, TCellGraphic *>> TExtGridCells::NodesIn(int from, int to) const
{
    // Without a kept list a short range is walked as it is: making the list
    // walks every row, which a change before each call (a property set,
    // then a node contracted) would repeat each time.
    if (!NodeRowsKept() && 2 * (static_cast<qint64>(to) - from) < AllRowCount())
        return WalkNodesIn(from, to);
    std::vector<std::pair<int, TCellGraphic *>> nodes;
    const std::vector<int> &rows = NodeRealRows();
    for (auto it = std::lower_bound(rows.begin(), rows.end(), from); it != rows.end() && *it < to; ++it)
        if (TCellGraphic *g = NodeGraphicOf(*it))
            nodes.emplace_back(*it, g);
    return nodes;
}

std::vector<std::pair<int, TCellGraphic *>> TExtGridCells::WalkNodesIn(int from, int to) const
{
    std::vector<std::pair<int, TCellGraphic *>> nodes;
    from = std::max(from, 0);
    to = std::min(to, AllRowCount());
    if (TotalColCount() == 0 || from >= to)
        return nodes;
    // Shown and hidden rows side by side: the hidden rows below a shown
    // row give its displayed index.
    int k = HiddenRowsBelow(from);
    for (int r = from; r < to; ++r) {
        TObject *object = nullptr;
        if (k < NumHiddenRows() && m_hiddenRows[k].Idx == r)
            object = m_hiddenStore.Object(0, k++);
        else
            object = Store().Object(0, r - k);
        const TCellProperties *props = AsCellProperties(object);
        auto *graphic = props ? dynamic_cast<TCellGraphic *>(props->GraphicObject()) : nullptr;
        if (graphic && graphic->CellType() == ctNode)
            nodes.emplace_back(r, graphic);
    }
    return nodes;
}

int TExtGridCells::NodeBlockEnd(int realRow) const
{
    const TCellGraphic *g = NodeGraphicOf(realRow);
    if (!g)
        return realRow + 1;
    if (g->CellIndex() > 0)
        return std::min(realRow + g->CellIndex(), AllRowCount());
    const auto next = NodesIn(realRow + 1, AllRowCount());
    return next.empty() ? AllRowCount() : next.front().first;
}

bool TExtGridCells::IsNodeHidden(int realRow) const
{
    const int k = HiddenRowsBelow(realRow);
    return k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow && m_hiddenRows[k].Node;
}

int TExtGridCells::ParentOfReal(int realRow) const
{
    if (FNumNodes == 0 || realRow < 0 || realRow >= AllRowCount())
        return -1;
    int limit = 65535;
    int answer = -1;
    if (NodeGraphicOf(realRow)) {
        limit = LevelOf(realRow);
        answer = realRow;
    }
    // Up from the row: over the kept node rows when there is a list, else
    // row by row (the parent is mostly near; making the list walks all).
    if (NodeRowsKept()) {
        const std::vector<int> &rows = NodeRealRows();
        for (auto it = std::upper_bound(rows.begin(), rows.end(), realRow); it != rows.begin();) {
            const int r = *--it;
            if (r < FixedRows())
                break;
            const TCellGraphic *g = NodeGraphicOf(r);
            if (g && LevelOf(r) < limit && realRow < r + g->CellIndex())
                return r;
        }
        return answer;
    }
    for (int r = realRow; r >= FixedRows(); --r) {
        const TCellGraphic *g = NodeGraphicOf(r);
        if (g && LevelOf(r) < limit && realRow < r + g->CellIndex())
            return r;
    }
    return answer;
}

// ---- hiding and showing

void TExtGridCells::HideByNode(const std::vector<std::pair<int, int>> &ranges)
{
    std::vector<int> shown;
    for (const auto &[from, to] : ranges) {
        int k = HiddenRowsBelow(std::max(from, 0));
        for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r) {
            if (k < NumHiddenRows() && m_hiddenRows[k].Idx == r) {
                m_hiddenRows[k++].Node = true;
                continue;
            }
            shown.push_back(r);
        }
    }
    if (shown.empty())
        return;
    const int row = m_ext.Row();
    const int top = m_ext.TopRow();
    HideRealRows(std::move(shown), -1, true);
    RestoreCurrentRow(row, top);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::ShowByNode(const std::vector<std::pair<int, int>> &ranges)
{
    std::vector<int> items;
    for (const auto &[from, to] : ranges) {
        for (int k = HiddenRowsBelow(std::max(from, 0)); k < NumHiddenRows() && m_hiddenRows[k].Idx <= to; ++k) {
            THiddenRow &h = m_hiddenRows[k];
            if (!h.Node)
                continue;
            h.Node = false;
            // A row a filter or the application hides as well stays hidden.
            if (h.Level < 0 && !h.User)
                items.push_back(k);
        }
    }
    if (items.empty())
        return;
    ShowHiddenItems(std::move(items));
    m_ext.CellControlsUpdate();
}

void TExtGridCells::ExpandRanges(int realRow, std::vector<std::pair<int, int>> &ranges) const
{
    const int end = NodeBlockEnd(realRow);
    int from = realRow + 1;
    for (const auto &[r, g] : NodesIn(realRow + 1, end)) {
        if (r < from || !g->CellBoolean())
            continue;
        // The nested node's row shows; its own block stays contracted.
        ranges.emplace_back(from, r);
        from = std::max(r + 1, NodeBlockEnd(r));
    }
    if (from < end)
        ranges.emplace_back(from, end - 1);
}

void TExtGridCells::ExpandBody(int realRow)
{
    TCellGraphic *g = NodeGraphicOf(realRow);
    if (!g || !g->CellBoolean())
        return;
    g->SetCellBoolean(false);
    std::vector<std::pair<int, int>> ranges;
    ExpandRanges(realRow, ranges);
    const int row = m_ext.Row();
    const int top = m_ext.TopRow();
    const bool rowSelect = m_ext.RowSelectOption();
    const bool disjunct = m_mouseActions.DisjunctRowSelect();
    m_mouseActions.SetDisjunctRowSelect(false);
    if (rowSelect)
        m_ext.SetRowSelectOption(false);
    BeginUpdate();
    ShowByNode(ranges);
    m_mouseActions.SetDisjunctRowSelect(disjunct);
    EndUpdate();
    if (rowSelect) {
        m_ext.SetRowSelectOption(true);
        m_ext.SetRow(std::min(row, std::max(RowCount() - 1, 0)));
        m_ext.SetTopRow(top);
    }
    m_ext.CalcFooter(-1);
}

// ---- the operations

void TExtGridCells::AddNode(int row, int span)
{
    if (row < 0 || row >= AllRowCount())
        return;
    span = std::max(span, 0);
    const int displayed = DisplRowIndex(row);
    TCellGraphic *g = CreateAllCellGraphic(0, row);
    if (!g)
        return;
    g->SetCellType(ctNode);
    g->SetCellBoolean(false);
    g->SetCellIndex(span);
    g->SetCellAngle(displayed);
    g->SetCellErrFrom(0);
    g->SetCellVar(-1);
    g->SetCellHAlign(haBeforeText);
    g->SetCellVAlign(vaCenter);
    ShiftLevels(row, row + span - 1, 1);
    if (FNumNodes == 0)
        m_ext.RepaintCol(0);
    ++FNumNodes;
    if (m_ext.Col() == 0 && ColCount() > 1)
        m_ext.SetCol(1);
}

void TExtGridCells::AddSummary(int row)
{
    if (TCellGraphic *g = CreateAllCellGraphic(0, row))
        g->SetCellType(ctSummary);
}

void TExtGridCells::RemoveNode(int row)
{
    TCellGraphic *g = NodeGraphicOf(row);
    if (!g)
        return;
    ExpandBody(row);
    ShiftLevels(row, row + g->CellIndex() - 1, -1);
    FreeAllCellGraphic(0, row);
    if (FNumNodes > 0)
        --FNumNodes;
}

void TExtGridCells::RemoveAllNodes()
{
    // Every row a node hides comes back (unless something else hides it),
    // then each node goes with the levels of its block.
    std::vector<std::pair<int, int>> ranges;
    for (const auto &[r, g] : NodesIn(0, AllRowCount())) {
        if (g->CellBoolean()) {
            g->SetCellBoolean(false);
            ranges.emplace_back(r + 1, NodeBlockEnd(r) - 1);
        }
    }
    BeginUpdate();
    ShowByNode(ranges);
    for (const auto &[r, g] : NodesIn(0, AllRowCount())) {
        ShiftLevels(r, r + g->CellIndex() - 1, -1);
        FreeAllCellGraphic(0, r);
        if (FNumNodes > 0)
            --FNumNodes;
    }
    EndUpdate();
    m_ext.CalcFooter(-1);
    m_ext.Invalidate();
}

void TExtGridCells::ExpandNode(int row)
{
    if (!NodeGraphicOf(row))
        return;
    if (m_cellNode.ExpandOne()) {
        // Every other shown, expanded node contracts; a node whose block
        // holds this one stays (contracting it would hide the node).
        std::vector<int> others;
        for (int d = FixedRows(); d < RowCount(); ++d) {
            const int r = RealRowIndex(d);
            const TCellGraphic *g = NodeGraphicOf(r);
            if (g && !g->CellBoolean() && r != row && !(r < row && row < NodeBlockEnd(r)))
                others.push_back(r);
        }
        // From the bottom, so that the real rows found stay valid.
        for (auto it = others.rbegin(); it != others.rend(); ++it)
            ContractNode(*it);
    }
    ExpandBody(row);
}

void TExtGridCells::ExpandNodesHolding(int realRow)
{
    // Opening an outer node shows its block; a nested node contracted on
    // its own keeps its rows hidden until it opens too. Expanding one node
    // may contract others (CellNode's ExpandOne), never one that holds it,
    // so the ones found stay the ones to open.
    std::vector<int> holders;
    for (const auto &[r, graphic] : NodesIn(0, realRow))
        if (graphic->CellBoolean() && realRow < NodeBlockEnd(r))
            holders.push_back(r);
    for (const int r : holders)
        if (const TCellGraphic *node = NodeGraphicOf(r); node && node->CellBoolean())
            ExpandNode(r);
}

void TExtGridCells::ContractNode(int row)
{
    TCellGraphic *g = NodeGraphicOf(row);
    if (!g || g->CellBoolean())
        return;
    EndEdit();
    g->SetCellBoolean(true);
    const int end = NodeBlockEnd(row);
    // Nested nodes read expanded: expanding this node shows its whole block.
    for (const auto &[r, nested] : NodesIn(row + 1, end))
        nested->SetCellBoolean(false);
    if (end > row + 1)
        HideByNode({{row + 1, end - 1}});
    m_ext.CalcFooter(-1);
}

void TExtGridCells::ExpandAll()
{
    // The rows of contracted nodes in the fixed rows stay hidden.
    std::vector<std::pair<int, int>> ranges;
    std::vector<std::pair<int, int>> kept;
    for (const auto &[r, g] : NodesIn(0, AllRowCount())) {
        if (!g->CellBoolean())
            continue;
        if (r >= FixedRows()) {
            g->SetCellBoolean(false);
            ranges.emplace_back(r + 1, NodeBlockEnd(r) - 1);
        } else {
            kept.emplace_back(r + 1, NodeBlockEnd(r) - 1);
        }
    }
    BeginUpdate();
    if (kept.empty()) {
        ShowByNode(ranges);
    } else {
        // Split the ranges around the kept blocks.
        std::vector<char> keep(static_cast<size_t>(AllRowCount()), 0);
        for (const auto &[from, to] : kept)
            for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r)
                keep[r] = 1;
        std::vector<std::pair<int, int>> pieces;
        for (const auto &[from, to] : ranges) {
            int start = -1;
            for (int r = from; r <= to + 1; ++r) {
                const bool in = r <= to && r < AllRowCount() && !keep[r];
                if (in && start < 0)
                    start = r;
                if (!in && start >= 0) {
                    pieces.emplace_back(start, r - 1);
                    start = -1;
                }
            }
        }
        ShowByNode(pieces);
    }
    EndUpdate();
    m_ext.CalcFooter(-1);
}

void TExtGridCells::ContractAll()
{
    BeginUpdate();
    ExpandAll();
    std::vector<std::pair<int, int>> ranges;
    int next = FixedRows();
    for (const auto &[r, g] : NodesIn(FixedRows(), AllRowCount())) {
        // Nodes inside a block just collected stay marked expanded.
        if (r < next)
            continue;
        g->SetCellBoolean(true);
        const int end = NodeBlockEnd(r);
        if (end > r + 1)
            ranges.emplace_back(r + 1, end - 1);
        next = std::max(end, r + 1);
    }
    HideByNode(ranges);
    EndUpdate();
    m_ext.CellControlsUpdate();
    m_ext.CalcFooter(-1);
}

// ---- displayed rows

bool TExtGridCells::IsNode(int row) const { return row >= 0 && CellTypeOf(0, row) == ctNode; }

bool TExtGridCells::IsSummary(int row) const { return row >= 0 && CellTypeOf(0, row) == ctSummary; }

bool TExtGridCells::GetNodeState(int row) const { return IsNode(row) && CellGraphicOf(0, row)->CellBoolean(); }

void TExtGridCells::SetNodeState(int row, bool value)
{
    if (!IsNode(row))
        return;
    if (value)
        ContractNode(RealRowIndex(row));
    else
        ExpandNode(RealRowIndex(row));
}

int TExtGridCells::GetNodeLevel(int row) const { return IsNode(row) ? LevelOf(RealRowIndex(row)) : -1; }

int TExtGridCells::GetNodeSpan(int row) const { return IsNode(row) ? CellGraphicOf(0, row)->CellIndex() : -1; }

void TExtGridCells::SetNodeSpan(int row, int span)
{
    if (IsNode(row))
        CellGraphicOf(0, row)->SetCellIndex(span);
}

void TExtGridCells::UpdateNodeSpan(int row, int delta)
{
    if (IsNode(row))
        CellGraphicOf(0, row)->SetCellIndex(CellGraphicOf(0, row)->CellIndex() + delta);
}

int TExtGridCells::GetSubNodeCount(int row) const { return IsNode(row) ? CellGraphicOf(0, row)->CellErrFrom() : 0; }

void TExtGridCells::UpdateSubNodeCount(int row, int delta)
{
    if (IsNode(row))
        CellGraphicOf(0, row)->SetCellErrFrom(CellGraphicOf(0, row)->CellErrFrom() + delta);
}

int TExtGridCells::GetParentRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    const int parent = ParentOfReal(RealRowIndex(row));
    return parent < 0 || IsHiddenRow(parent) ? -1 : DisplRowIndex(parent);
}

int TExtGridCells::GetNodeSpanType(int row) const
{
    if (IsNode(row))
        return 0;
    if (row >= RowCount() - FFixedFooters - 1)
        return 1;
    const TCellProperties *next = HasCellProperties(0, row + 1) ? CellPropertiesOrNull(0, row + 1) : nullptr;
    const int level = LevelOf(RealRowIndex(row));
    return next && next->NodeLevel() >= level ? 2 : 1;
}

// ---- node-aware rows

void TExtGridCells::InsertNormalRow(int row) { InsertRows(DisplRowIndex(std::max(row, 0)), 1, true); }

void TExtGridCells::RemoveNormalRow(int row) { RemoveRows(row, 1); }

void TExtGridCells::AdjustSpanAndCounter(int realRow, int delta)
{
    if (TCellGraphic *g = NodeGraphicOf(realRow)) {
        g->SetCellIndex(g->CellIndex() + delta);
        g->SetCellErrFrom(g->CellErrFrom() + delta);
    }
}

void TExtGridCells::InsertChildRow(int row, int insertAt)
{
    if (row < 0 || row >= AllRowCount())
        return;
    // The parent and every ancestor above it grow by the row.
    const int parent = ParentOfReal(row);
    int level = 1;
    if (parent >= 0) {
        AdjustSpanAndCounter(parent, 1);
        ExpandBody(parent);
        level = LevelOf(parent);
        int current = level;
        int q = parent;
        while (current > 1 && q >= 0 && q >= FixedRows()) {
            const int up = ParentOfReal(q);
            if (up >= 0 && LevelOf(up) < current) {
                AdjustSpanAndCounter(up, 1);
                ExpandBody(up);
                current = LevelOf(up);
            }
            if (up == q)
                break;
            q = up;
        }
    }
    // Where it goes: after a node row taking the node row's content
    // (InsertAt 0), else InsertAt rows below the row.
    const int displayed = DisplRowIndex(row);
    const bool takeContent = insertAt == 0 && NodeGraphicOf(row) && !IsHiddenRow(row);
    const int position = takeContent ? displayed + 1 : displayed + insertAt;
    const int total = TotalColCount();
    if (takeContent) {
        // Blocks that would be torn when the row's cells move down go first.
        for (int c = 0; c < total; ++c) {
            // Only a block within this row and without column 0 moves whole.
            const TCellProperties *p = CellPropertiesOrNull(c, displayed);
            if (p && p->CellSpanX() >= 0 && (p->CellSpanY() > 0 || BaseCell(c, displayed).X == 0))
                DissolveStoredBlock(c, displayed);
        }
    }
    InsertRows(position, 1, true);
    const int inserted = std::clamp(position, 0, RowCount() - 1);
    if (takeContent && inserted == displayed + 1) {
        for (int c = 0; c < total; ++c) {
            SetGridCell(c, inserted, GetGridCell(c, displayed));
            SetGridCell(c, displayed, QString());
        }
        for (int c = 1; c < total; ++c) {
            TObject *object = Store().Object(c, displayed);
            if (!object)
                continue;
            Store().ForgetObject(c, displayed);
            Store().SetObject(c, inserted, object);
        }
    }
    if (parent >= 0)
        SetLevel(RealRowIndex(inserted), level);
}

void TExtGridCells::RemoveChildRow(int row)
{
    if (row < 0 || row >= AllRowCount())
        return;
    int p = ParentOfReal(row);
    if (p >= 0) {
        const int limit = LevelOf(p);
        if (const TCellGraphic *g = NodeGraphicOf(p); g && g->CellIndex() > 1)
            AdjustSpanAndCounter(p, -1);
        for (;;) {
            ExpandBody(p);
            if (LevelOf(p) <= 1)
                break;
            const int up = ParentOfReal(p);
            if (up < 0 || up == p || LevelOf(up) >= limit)
                break;
            p = up;
            if (const TCellGraphic *g = NodeGraphicOf(p); g && g->CellIndex() > 1)
                AdjustSpanAndCounter(p, -1);
        }
    }
    // A row still hidden (by a filter, or by a node outside its parent) is
    // shown to be removed.
    if (IsHiddenRow(row))
        UnHideRows(row, row);
    DeleteRows(DisplRowIndex(row), 1);
    FMaxRowCount = std::max(FMaxRowCount - 1, RowCount());
}

void TExtGridCells::RecountNodes()
{
    FNumNodes = 0;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (CellTypeOf(0, r) == ctNode)
            ++FNumNodes;
}

} // namespace grid
