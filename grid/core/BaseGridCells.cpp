/*
 * Keeps cell texts, per-cell properties and merged blocks on top of the platform cell store and
 * layout, and reports back to the widget through the host's repaint requests and display hooks.
 * Reads and writes of a cell inside a merged block are redirected to its base cell, found from the
 * offsets each member cell's properties store. MergeCells dissolves every block it overlaps before
 * WriteBlock records the new one, and SplitCells dissolves the block holding the cell. Properties
 * are created lazily from the host's defaults. The cell each properties object keeps as its place
 * is checked against the store and refreshed in one pass only when the store's change count has
 * moved since the last refresh.
 */
#include "grid/core/BaseGridCells.h"

#include "grid/core/CellGraphic.h"
#include "grid/markup/TextUtils.h"

#include <algorithm>
#include <vector>

namespace grid {

using platform::TObject;
using platform::TPoint;
using platform::TRect;

namespace {

// The smallest rectangle holding both; CellRect and CellSize use it to cover a merged block from
// its base cell to its far corner.
TRect Union(const TRect &a, const TRect &b)
{
    return TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
}

// Compares the class name instead of casting; a null object gives false. FreeProps uses this to
// decide whether a graphic object goes with the properties.
bool IsCellGraphic(const TObject *object) { return object && object->ClassName() == QLatin1String("TCellGraphic"); }

// The image list of a multi-image cell's properties, or null.
TIntList *ImagesOf(const TCellProperties &props)
{
    const auto *graphic = dynamic_cast<const TCellGraphic *>(props.GraphicObject());
    // Null unless the graphic exists, is of type ctImages and its bitmap casts to a TIntList.
    return graphic && graphic->CellType() == ctImages ? dynamic_cast<TIntList *>(graphic->CellBitmap()) : nullptr;
}

} // namespace

TBaseGridCells::TBaseGridCells(platform::TCellStore &store, const platform::TGridLayout &layout, TBaseGridHost &host)
    : m_store(store), m_layout(layout), m_host(host)
{
}

TBaseGridCells::~TBaseGridCells()
{
    // Set before freeing, so a SetGraphicObjectEx call during the frees returns without creating
    // new properties.
    m_destroying = true;
    FreeAllCellProperties();
}

void TBaseGridCells::ClearHasCellProps()
{
    bool any = false;
    // Any stored object keeps the flag set, not only cell properties.
    m_store.ForEachObject([&](int, int, TObject *) { any = true; });
    FHasCellProps = any;
}

// --- Cells ---

QString TBaseGridCells::GetCellEx(int col, int row) const
{
    int c = col;
    int r = row;
    // A cell inside a merged block reads its base cell: with a block based at (2, 1), cell (3, 2)
    // reads the text of (2, 1).
    if (HasCellProperties(col, row)) {
        const TPoint base = BaseCell(col, row);
        c = base.X;
        r = base.Y;
    }
    QString text = m_store.Text(c, r);
    // Only rows below FNormalRowCount pass through the hooks; with the starting value 0, no row
    // does.
    if (r < FNormalRowCount) {
        m_host.GetDisplText(c, r, text);
        if (m_host.HasDisplWideText()) {
            // The hook sees decoded text and the result is encoded again, so callers always get
            // the escaped form.
            QString wide = DecodeWideCellText(text);
            m_host.GetDisplWideText(c, r, wide);
            text = EncodeWideCellText(wide);
        }
    }
    return text;
}

const QString *TBaseGridCells::PlainCellText(int col, int row) const
{
    // Without any cell properties no cell is merged, and the flag is one
    // read where the lookup would touch the cell's row.
    if (FHasCellProps && HasCellProperties(col, row))
        return nullptr;
    // Any hook that could change the text rules out handing back the stored string.
    if (row < FNormalRowCount && (!m_host.DisplTextIsPlain() || m_host.HasDisplWideText()))
        return nullptr;
    return &m_store.Text(col, row);
}

bool TBaseGridCells::AllCellTextsPlain() const
{
    // Unlike PlainCellText this ignores NormalRowCount, so a hook counts as at work even when no
    // row currently reaches it.
    return !FHasCellProps && m_host.DisplTextIsPlain() && !m_host.HasDisplWideText();
}

void TBaseGridCells::SetCellEx(int col, int row, const QString &value)
{
    // The text goes to the base cell, but the repaint is asked for the written cell's own
    // displayed column and row.
    if (HasCellProperties(col, row)) {
        const TPoint base = BaseCell(col, row);
        m_store.SetText(base.X, base.Y, value);
        m_host.CellTextChanged(base.X, base.Y);
        if (m_host.HasParentWindow())
            m_host.RepaintCell(DisplColIndex(col), row);
    } else if (m_store.SetText(col, row, value)) {
        m_host.InvalidateCell(DisplColIndex(col), row);
    }
    if (FHideLastRow && row == RowCount() - 1)
        m_host.LastRowChanged();
}

// --- Properties ---

TCellProperties *TBaseGridCells::CellPropertiesOrNull(int col, int row) const
{
    return AsCellProperties(m_store.Object(col, row));
}

bool TBaseGridCells::HasCellProperties(int col, int row) const
{
    // A grid that never held properties answers without reaching the
    // cell's row (the writes of a paste or a fill ask for every cell).
    return FHasCellProps && col >= 0 && col < TotalColCount() && row >= 0 && row < RowCount() && CellPropertiesOrNull(col, row);
}

TCellProperties *TBaseGridCells::MergeProps(int col, int row) const
{
    // Unlike CellPropertiesOrNull, this answers null outside the stored grid and whenever
    // FHasCellProps is false, which all merge queries rely on.
    return HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
}

TCellProperties *TBaseGridCells::GetCellProperties(int col, int row)
{
    // Nothing is created outside the stored grid.
    if (col < 0 || col >= TotalColCount() || row < 0 || row >= RowCount())
        return nullptr;
    if (TCellProperties *props = CellPropertiesOrNull(col, row))
        return props;
    if (m_store.Object(col, row))
        return nullptr; // the slot holds something else (a raw GridObjects write)
    // The new properties are stored before the host is asked for defaults; WordWrap starts from
    // the grid's setting and the host may overwrite it.
    auto *props = new TCellProperties(this, col, row);
    m_store.SetObject(col, row, props);
    TCellDefaults d;
    d.WordWrap = FWordWrap;
    m_host.GetCellDefaults(col, row, d);
    props->SetCalcType(acNONE);
    props->m_alignment = d.HAlign;
    props->m_vAlignment = d.VAlign;
    props->m_wordWrap = d.WordWrap;
    props->SetFontName(d.FontName);
    props->FFontSize = d.FontSize;
    props->SetFontStyle(d.FontStyle);
    props->FFontColor = d.FontColor;
    props->FBrushColor = d.BrushColor;
    props->FBrushColorTo = d.ColorTo;
    props->m_gradient = d.Gradient;
    return props;
}

void TBaseGridCells::FreeProps(TCellProperties *props, bool withGraphic)
{
    // Only a graphic of class TCellGraphic is deleted; any other graphic object is left to its
    // owner.
    if (withGraphic && IsCellGraphic(props->GraphicObject()))
        delete props->GraphicObject();
    delete props;
}

void TBaseGridCells::SetCellProperties(int col, int row, TCellProperties *props)
{
    if (col < 0 || col >= TotalColCount() || row < 0 || row >= RowCount())
        return;
    TObject *old = m_store.Object(col, row);
    // Storing the same pointer again must not free it. Otherwise the new object is stored before
    // the old one is deleted, whatever the old object's class.
    if (old == props)
        return;
    m_store.SetObject(col, row, props);
    delete old;
}

// --- Where properties sit now ---

void TBaseGridCells::RefreshPlaces()
{
    m_store.ForEachObject([this](int c, int r, TObject *object) {
        TCellProperties *props = AsCellProperties(object);
        // Objects that are not cell properties, or that belong to another grid, are left alone.
        if (!props || props->FOwnerGrid != this)
            return;
        props->FOwnerCol = c;
        props->FOwnerRow = r;
        if (TIntList *images = ImagesOf(*props))
            images->SetCell(c, r);
    });
    // The change count at this pass lets FindPlace tell later whether any cell moved since.
    m_placesAt = m_store.Changes();
    m_placesKnown = true;
}

template <typename THolds>
bool TBaseGridCells::FindPlace(const THolds &holds)
{
    // The kept place is tried first; it is usually still right.
    if (holds())
        return true;
    // Nothing moved since every place was made true: what holds no cell now
    // will not be found by looking again (a hidden row's properties would
    // otherwise cost a pass over the store at every setter).
    if (m_placesKnown && m_placesAt == m_store.Changes())
        return false;
    // One refresh, then one more check: a second miss means no stored cell holds the object.
    RefreshPlaces();
    return holds();
}

bool TBaseGridCells::PlaceOfProps(TCellProperties &props, int &col, int &row)
{
    const auto holds = [&] {
        // A kept place is valid only if that cell's slot still points back at these very
        // properties.
        return props.FOwnerCol >= 0 && props.FOwnerRow >= 0 && m_store.Object(props.FOwnerCol, props.FOwnerRow) == &props;
    };
    if (!FindPlace(holds))
        return false;
    col = props.FOwnerCol;
    row = props.FOwnerRow;
    return true;
}

bool TBaseGridCells::PlaceOfImages(const TIntList &list, int &col, int &row)
{
    const auto holds = [&] {
        // The list's recorded cell must hold properties of this grid whose image list is this
        // list.
        if (list.Col() < 0 || list.Row() < 0)
            return false;
        const TCellProperties *props = AsCellProperties(m_store.Object(list.Col(), list.Row()));
        return props && props->FOwnerGrid == this && ImagesOf(*props) == &list;
    };
    if (!FindPlace(holds))
        return false;
    col = list.Col();
    row = list.Row();
    return true;
}

quintptr TBaseGridCells::GetObjectEx(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    // Cells without properties answer 0, and so do cells outside the stored grid.
    return props ? props->CellObject() : 0;
}

void TBaseGridCells::SetObjectEx(int col, int row, quintptr object)
{
    // Writing creates the properties when missing; a null answer (outside the grid, or a foreign
    // object in the slot) drops the write.
    if (TCellProperties *props = GetCellProperties(col, row))
        props->SetCellObject(object);
}

TObject *TBaseGridCells::GetGraphicObjectEx(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    return props ? props->GraphicObject() : nullptr;
}

void TBaseGridCells::SetGraphicObjectEx(int col, int row, TObject *object)
{
    // During destruction this returns before GetCellProperties, so no properties are created.
    if (m_destroying)
        return;
    if (TCellProperties *props = GetCellProperties(col, row))
        props->SetGraphicObject(object);
}

// --- Merged cells ---

void TBaseGridCells::WriteBlock(int col, int row, int spanX, int spanY)
{
    // Example: a block at (2, 1) with spanX 3 and spanY 2 gives the base spans (2, 1); cell (3, 1)
    // gets (1, 0) and cell (4, 2) gets (2, 1), the offsets back to the base.
    for (int j = row; j < row + spanY; ++j) {
        for (int i = col; i < col + spanX; ++i) {
            TCellProperties *props = GetCellProperties(i, j);
            // A cell whose properties cannot be created is left out of the block.
            if (!props)
                continue;
            const bool base = i == col && j == row;
            props->SetIsBaseCell(base);
            props->SetCellSpanX(base ? spanX - 1 : i - col);
            props->SetCellSpanY(base ? spanY - 1 : j - row);
        }
    }
}

void TBaseGridCells::DissolveBlock(int baseCol, int baseRow)
{
    // Creates the base cell's properties when missing; a null answer ends the dissolve.
    TCellProperties *base = GetCellProperties(baseCol, baseRow);
    if (!base)
        return;
    // The whole block, also where a lower count cuts through it: no cell may
    // be left pointing at a base cell that is no longer one.
    const int lastCol = baseCol + std::max(base->CellSpanX(), 0);
    const int lastRow = baseRow + std::max(base->CellSpanY(), 0);
    for (int j = baseRow; j <= lastRow; ++j) {
        for (int i = baseCol; i <= lastCol; ++i) {
            // Cells beyond the current counts are read without creating properties and are not
            // repainted.
            const bool inGrid = i < TotalColCount() && j < RowCount();
            TCellProperties *props = inGrid ? GetCellProperties(i, j) : CellPropertiesOrNull(i, j);
            if (props) {
                // Each cell goes back to the unmerged state: a base cell with both spans -1.
                props->SetIsBaseCell(true);
                props->SetCellSpanX(-1);
                props->SetCellSpanY(-1);
            }
            if (inGrid)
                m_host.RepaintCell(DisplColIndex(i), j);
        }
    }
}

void TBaseGridCells::MergeCells(int col, int row, int spanX, int spanY)
{
    // Counted before any check, so rejected calls count as well.
    ++FMergeCount;
    if (spanX < 1 || spanY < 1)
        return;
    if (col < 0 || row < 0 || col >= TotalColCount() || row >= RowCount())
        return;
    // Clipping example: with 5 columns, col 3 and spanX 4, spanX becomes 2.
    spanX = std::min(spanX, TotalColCount() - col);
    spanY = std::min(spanY, RowCount() - row);
    // A block the new one overlaps would keep cells pointing at a base cell
    // that is no longer one: dissolve it first.
    for (int j = row; j < row + spanY; ++j) {
        for (int i = col; i < col + spanX; ++i) {
            // Later cells of an already dissolved block are no longer merged, so each overlapped
            // block is dissolved once.
            if (IsMergedCell(i, j)) {
                const TPoint base = BaseCell(i, j);
                DissolveBlock(base.X, base.Y);
            }
        }
    }
    WriteBlock(col, row, spanX, spanY);
    for (int j = row; j < row + spanY; ++j)
        for (int i = col; i < col + spanX; ++i)
            m_host.RepaintCell(DisplColIndex(i), j);
}

void TBaseGridCells::SplitCells(int col, int row)
{
    // Decremented before any check, like the increment in MergeCells.
    --FMergeCount;
    if (!GetCellProperties(col, row))
        return;
    const TPoint base = BaseCell(col, row);
    DissolveBlock(base.X, base.Y);
}

TPoint TBaseGridCells::BaseCell(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    // Only a member cell with real offsets points elsewhere: cell (4, 2) with spans (2, 1) has
    // base (2, 1).
    if (props && !props->IsBaseCell() && props->CellSpanX() != -1 && props->CellSpanY() != -1)
        return {col - props->CellSpanX(), row - props->CellSpanY()};
    return {col, row};
}

bool TBaseGridCells::IsBaseCell(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    // A cell without properties counts as its own base cell.
    return !props || props->IsBaseCell();
}

bool TBaseGridCells::IsMergedCell(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    // A 1 by 1 block's base has spans 0 and so is not counted as merged.
    return props && (props->CellSpanX() > 0 || props->CellSpanY() > 0);
}

bool TBaseGridCells::IsMergedNonBaseCell(int col, int row) const { return IsMergedCell(col, row) && !IsBaseCell(col, row); }

bool TBaseGridCells::IsXMergedCell(int col, int row) const
{
    // The base cell's spans are read, so any member of the block gives the same answer.
    const TPoint base = BaseCell(col, row);
    const TCellProperties *props = MergeProps(base.X, base.Y);
    return props && props->CellSpanX() > 0;
}

bool TBaseGridCells::IsYMergedCell(int col, int row) const
{
    const TPoint base = BaseCell(col, row);
    const TCellProperties *props = MergeProps(base.X, base.Y);
    return props && props->CellSpanY() > 0;
}

TPoint TBaseGridCells::CellSpan(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    // Any member answers with the base cell's spans, not its own offsets.
    if (!props || props->CellSpanX() == -1 || props->CellSpanY() == -1)
        return {0, 0};
    const TPoint base = BaseCell(col, row);
    const TCellProperties *baseProps = MergeProps(base.X, base.Y);
    if (!baseProps)
        return {0, 0};
    return {baseProps->CellSpanX(), baseProps->CellSpanY()};
}

TPoint TBaseGridCells::CellExt(int col, int row) const
{
    const TCellProperties *props = MergeProps(col, row);
    if (!props || props->CellSpanX() == -1 || props->CellSpanY() == -1)
        return {0, 0};
    const TPoint base = BaseCell(col, row);
    const TPoint span = CellSpan(col, row);
    // Example: base (2, 1) with spans (2, 1), asked from (3, 1), gives (2 + 2 - 3, 1 + 1 - 1) =
    // (1, 1).
    return {base.X + span.X - col, base.Y + span.Y - row};
}

TRect TBaseGridCells::FullCell(int col, int row) const
{
    const TPoint base = BaseCell(col, row);
    const TPoint span = CellSpan(col, row);
    // An unmerged cell gives a rectangle with Right equal to Left and Bottom equal to Top.
    return TRect(base.X, base.Y, base.X + span.X, base.Y + span.Y);
}

bool TBaseGridCells::ResolveBaseCell(int col, int row, int &baseCol, int &baseRow) const
{
    const TPoint base = BaseCell(col, row);
    baseCol = base.X;
    baseRow = base.Y;
    // True only when the cell is its own base.
    return base == TPoint(col, row);
}

int TBaseGridCells::MinRowSpan(int row) const
{
    // -1 marks that no span above 0 has been found yet.
    int result = -1;
    for (int c = 0; c < TotalColCount(); ++c) {
        const int span = CellSpan(c, row).Y;
        if (span > 0 && (result < 0 || span < result))
            result = span;
    }
    return result < 0 ? RowCount() : result;
}

int TBaseGridCells::MaxRowSpan(int row) const
{
    int result = 0;
    for (int c = 0; c < TotalColCount(); ++c)
        result = std::max(result, CellSpan(c, row).Y);
    return result;
}

bool TBaseGridCells::RowSpanIdentical(int row1, int row2) const
{
    bool found = false;
    for (int c = 0; c < TotalColCount(); ++c) {
        // Columns where either row is not vertically merged are skipped, not counted against.
        if (!IsYMergedCell(c, row1) || !IsYMergedCell(c, row2))
            continue;
        if (BaseCell(c, row1).Y != BaseCell(c, row2).Y)
            return false;
        found = true;
    }
    return found;
}

bool TBaseGridCells::ColSpanIdentical(int col1, int col2) const
{
    bool matched = false;
    for (int r = 0; r < RowCount(); ++r) {
        const int span1 = CellSpan(col1, r).X;
        const int span2 = CellSpan(col2, r).X;
        // Two horizontally merged cells must share a base column; otherwise the spans must be
        // equal, so two unmerged cells pass without counting as a match.
        if (span1 > 0 && span2 > 0) {
            if (BaseCell(col1, r).X != BaseCell(col2, r).X)
                return false;
            matched = true;
        } else if (span1 != span2) {
            return false;
        }
    }
    return matched;
}

// --- Rectangles ---

TRect TBaseGridCells::CalcCellRect(int col, int row) const { return m_layout.CellBounds(col, row); }

TRect TBaseGridCells::CellRect(int col, int row) const
{
    // The cell's properties by its real column; the rectangles by the
    // displayed ones (a hidden column inside a block shows nothing).
    const int realCol = RealColIndex(col);
    // Properties are looked up by the real column; the rectangles below are computed by displayed
    // columns.
    const TCellProperties *props = MergeProps(realCol, row);
    if (props && (props->CellSpanX() != -1 || props->CellSpanY() != -1)) {
        const TPoint base = BaseCell(realCol, row);
        const TPoint span = CellSpan(realCol, row);
        TRect a = CalcCellRect(DisplColIndex(base.X), base.Y);
        if (a.IsEmpty())
            a.Right += 1;
        // The displayed column just before the first one after the block, so a hidden last column
        // falls back to the last shown column of the block.
        TRect z = CalcCellRect(DisplColIndex(base.X + span.X + 1) - 1, base.Y + span.Y);
        if (z.IsEmpty())
            z.Left -= 1;
        return Union(a, z);
    }
    // A cell with an embedded control gets the rectangle computed from sizes.
    if (props && props->Control())
        return CalcCellRect(col, row);
    // The layout's rectangle, sized to the cell's own column width and row height.
    TRect r = m_layout.CellRect(col, row);
    r.Right = r.Left + m_layout.Cols.Size(col);
    r.Bottom = r.Top + m_layout.Rows.Size(row);
    return r;
}

TPoint TBaseGridCells::CellSize(int col, int row) const
{
    const int realCol = RealColIndex(col);
    const TCellProperties *props = MergeProps(realCol, row);
    TRect r;
    if (props && (props->CellSpanX() != -1 || props->CellSpanY() != -1)) {
        const TPoint base = BaseCell(realCol, row);
        const TPoint span = CellSpan(realCol, row);
        // The same union as in CellRect, without widening empty rectangles.
        r = Union(CalcCellRect(DisplColIndex(base.X), base.Y),
                  CalcCellRect(DisplColIndex(base.X + span.X + 1) - 1, base.Y + span.Y));
    } else {
        r = CalcCellRect(col, row);
    }
    return {r.Width(), r.Height()};
}

// --- Freeing ---

void TBaseGridCells::FreeCellPropertiesRect(int fromCol, int fromRow, int toCol, int toRow)
{
    // A grid that never held properties has nothing to free here.
    if (!FHasCellProps)
        return;
    fromCol = std::max(fromCol, 0);
    fromRow = std::max(fromRow, 0);
    // The far corner is clipped to the stored grid; cut-off cells are not touched.
    toCol = std::min(toCol, TotalColCount() - 1);
    toRow = std::min(toRow, RowCount() - 1);
    for (int r = fromRow; r <= toRow; ++r) {
        for (int c = fromCol; c <= toCol; ++c) {
            if (TCellProperties *props = CellPropertiesOrNull(c, r)) {
                // The slot is emptied before the free, so the store never points at freed
                // properties.
                m_store.SetObject(c, r, nullptr);
                FreeProps(props, true);
            }
        }
    }
}

void TBaseGridCells::FreeCellProperties(int col, int row)
{
    if (col < 0 || col >= TotalColCount() || row < 0 || row >= RowCount())
        return;
    if (TCellProperties *props = CellPropertiesOrNull(col, row)) {
        m_store.SetObject(col, row, nullptr);
        // Unlike the rectangle form, the graphic object is not freed.
        FreeProps(props, false);
    }
}

void TBaseGridCells::FreeAllCellProperties()
{
    // Cut-off cells too: nothing else would ever free them. Collected first,
    // since freeing empties slots.
    std::vector<std::pair<TPoint, TCellProperties *>> owned;
    // Only this grid's properties are taken, over the whole store and beyond the current counts.
    m_store.ForEachObject([&](int c, int r, TObject *object) {
        if (auto *props = dynamic_cast<TCellProperties *>(object); props && props->OwnerGrid() == this)
            owned.emplace_back(TPoint(c, r), props);
    });
    for (auto &[cell, props] : owned) {
        // ForgetObject reaches cut-off cells, which SetObject would not write outside the stored
        // grid.
        m_store.ForgetObject(cell.X, cell.Y);
        FreeProps(props, true);
    }
    // Cleared, then recomputed from the store, so foreign objects still stored keep the flag set.
    FHasCellProps = false;
    ClearHasCellProps();
}

void TBaseGridCells::ResetCell(int col, int row)
{
    // The text is cleared while the properties are still in place, so a merged cell clears its
    // base cell's text; the slot is then emptied without freeing.
    SetCellEx(col, row, QString());
    m_store.SetObject(col, row, nullptr);
}

void TBaseGridCells::ResetRowCells(int row)
{
    // Every column including hidden ones, since the store holds them all.
    for (int c = 0; c < TotalColCount(); ++c)
        ResetCell(c, row);
}

void TBaseGridCells::ResetColCells(int col)
{
    for (int r = 0; r < RowCount(); ++r)
        ResetCell(col, r);
}

// --- Checker ---

bool TBaseGridCells::isConsistent() const
{
    // The store's own checks come first.
    if (!m_store.isConsistent())
        return false;
    // Blocks are checked in the whole store: a block that a lower count cuts
    // through comes back whole when the count grows again.
    bool ok = true;
    bool any = false;
    m_store.ForEachObject([&](int c, int r, TObject *object) {
        any = true;
        const auto *props = dynamic_cast<const TCellProperties *>(object);
        // Any stored object that is not this grid's cell properties fails the check.
        if (!props || props->OwnerGrid() != this) {
            ok = false;
            return;
        }
        const int sx = props->CellSpanX();
        const int sy = props->CellSpanY();
        if (props->IsBaseCell()) {
            // A base cell needs both spans -1 or neither.
            if ((sx == -1) != (sy == -1)) {
                ok = false;
                return;
            }
            if (sx == -1)
                return; // not merged
            if (sx < 0 || sy < 0) {
                ok = false;
                return;
            }
            // Every other cell of the block must hold non-base properties whose spans are its
            // offset from this base.
            for (int j = r; j <= r + sy && ok; ++j) {
                for (int i = c; i <= c + sx; ++i) {
                    if (i == c && j == r)
                        continue;
                    const TCellProperties *member = CellPropertiesOrNull(i, j);
                    if (!member || member->IsBaseCell() || member->CellSpanX() != i - c || member->CellSpanY() != j - r) {
                        ok = false;
                        break;
                    }
                }
            }
        } else {
            // A member's offsets must be at least 0 and not both 0, or it would point at itself.
            if (sx < 0 || sy < 0 || (sx == 0 && sy == 0)) {
                ok = false;
                return;
            }
            const TCellProperties *base = CellPropertiesOrNull(c - sx, r - sy);
            // The base cell the offsets point at must exist, be a base cell and reach at least as
            // far.
            if (!base || !base->IsBaseCell() || base->CellSpanX() < sx || base->CellSpanY() < sy)
                ok = false;
        }
    });
    // Any stored object requires the flag to be set.
    return ok && (!any || FHasCellProps);
}

void TBaseGridCells::SyncCountsFromLayout()
{
    // The store takes the layout's column and row counts.
    m_store.SetColCount(m_layout.Cols.Count());
    m_store.SetRowCount(m_layout.Rows.Count());
}

} // namespace grid
