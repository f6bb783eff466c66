/*
 * Implements copying and change reporting for the grid's satellite settings objects and the filter
 * collection. Each Assign copies fields only from an object of its own class, found by
 * dynamic_cast; all but TFilterData return unchanged for any other source. Where a class has a
 * setter with side effects, Assign calls it last, so the grid or listener reacts to the finished
 * state. Objects bound to a grid push their changes to it and skip that work when the grid is
 * null. TFilter hands out TFilterData items; Add gives the first item foNONE and every later one
 * foAND.
 */
#include "grid/core/SatelliteSettings.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/NumberParse.h"
#include "platform/core/SysUtils.h"

namespace grid {

namespace {

// Null for a null source or one of another class; callers treat null as "copy nothing".
template <typename T>
const T *Same(const platform::TPersistent *source)
{
    return dynamic_cast<const T *>(source);
}

} // namespace

// --- TFloatingFooter ---

void TFloatingFooter::Apply()
{
    // With the fixed-last-row style, the grid gets one fixed footer row and HideLastRow is set.
    // Otherwise it gets no fixed footer and HideLastRow is cleared. The host is told last, so it
    // sees both values.
    if (!m_grid)
        return;
    m_grid->SetFixedFooters(IsFixedLastRow() ? 1 : 0);
    m_grid->SetHideLastRow(IsFixedLastRow());
    m_grid->ExtHost().FloatingFooterChanged();
}

// Reapplies to the grid on every write, even when the value is unchanged.
void TFloatingFooter::SetVisible(bool value)
{
    FVisible = value;
    Apply();
}

// Unlike Apply, this leaves the grid's fixed footer count as it is and updates only HideLastRow.
void TFloatingFooter::SetFooterStyle(TFooterStyle value)
{
    FFooterStyle = value;
    if (m_grid) {
        m_grid->SetHideLastRow(IsFixedLastRow());
        m_grid->ExtHost().FloatingFooterChanged();
    }
}

// The footer's calculation is stored in the cell properties of the last row. With 10 rows, row 9
// is read. An empty grid, or a cell without properties, gives acNONE.
TColumnCalcType TFloatingFooter::ColumnCalc(int ACol) const
{
    if (!m_grid || m_grid->RowCount() == 0)
        return acNONE;
    const int last = m_grid->RowCount() - 1;
    // HasCellProperties is checked first, so the pointer from CellPropertiesOrNull is only used
    // when properties exist.
    return m_grid->HasCellProperties(ACol, last) ? m_grid->CellPropertiesOrNull(ACol, last)->CalcType() : acNONE;
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType value)
{
    if (!m_grid || m_grid->RowCount() == 0)
        return;
    // GetCellProperties is the creating counterpart of CellPropertiesOrNull used above; a null
    // result leaves the footer untouched.
    TCellProperties *props = m_grid->GetCellProperties(ACol, m_grid->RowCount() - 1);
    if (!props)
        return;
    props->SetCalcType(value);
    // Recalculates only this column's footer after the type changes.
    m_grid->ExtHost().CalcFooter(ACol);
}

void TFloatingFooter::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TFloatingFooter>(source);
    if (!s)
        return;
    FCalculateHiddenRows = s->FCalculateHiddenRows;
    FColor = s->FColor;
    FColumn = s->FColumn;
    FCustomTemplate = s->FCustomTemplate;
    FFooterStyle = s->FFooterStyle;
    FShowHint = s->FShowHint;
    // Called last, and always: it applies the copied style to the grid even when visibility does
    // not change. FFooterStyle is copied directly, so SetFooterStyle's separate update does not
    // run.
    SetVisible(s->FVisible);
}

// --- TSortSettings ---

void TSortSettings::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TSortSettings>(source);
    if (!s)
        return;
    FAutoSortForGrouping = s->FAutoSortForGrouping;
    FAutoColumnMerge = s->FAutoColumnMerge;
    FColumn = s->FColumn;
    FIndexShow = s->FIndexShow;
    FIndexColor = s->FIndexColor;
    FFull = s->FFull;
    FSingleColumn = s->FSingleColumn;
    FIgnoreBlanks = s->FIgnoreBlanks;
    FBlankPos = s->FBlankPos;
    FAutoFormat = s->FAutoFormat;
    FDirection = s->FDirection;
    FIndexSortKey = s->FIndexSortKey;
    FInitSortDirection = s->FInitSortDirection;
    FFixedCols = s->FFixedCols;
    FNormalCellsOnly = s->FNormalCellsOnly;
    FRow = s->FRow;
    FUndoSort = s->FUndoSort;
    FHeaderColor = s->FHeaderColor;
    FHeaderColorTo = s->FHeaderColorTo;
    FHeaderMirrorColor = s->FHeaderMirrorColor;
    FHeaderMirrorColorTo = s->FHeaderMirrorColorTo;
    SetShow(s->FShow);
    Report(scHeaderRow);
}

// SetIfChanged's result gates the report, so writing the current value reports nothing.
void TSortSettings::SetShow(bool value)
{
    if (platform::SetIfChanged(FShow, value))
        Report(scGrid);
}

void TSortSettings::SetRow(int value)
{
    // The sort row must lie inside the fixed rows. With FixedRows 1, only row 0 or below is
    // accepted. Without a grid, any value is stored.
    if (m_grid && value >= m_grid->FixedRows())
        throw platform::Exception(QStringLiteral("Sort row should be smaller than number of fixed rows"));
    FRow = value;
}

// With an index list the result is "i;" followed by the list's own string. Otherwise it is the
// direction letter and the column: ascending column 3 gives "u3", descending column 12 gives
// "d12".
QString TSortSettings::SaveToString() const
{
    if (FIndexShow)
        return QStringLiteral("i;") + (m_grid ? m_grid->SortIndexes().SaveToString() : QString());
    return (FDirection == sdDescending ? QStringLiteral("d") : QStringLiteral("u")) + QString::number(FColumn);
}

// Empty input is ignored, and a single character throws. "u3" gives ascending column 3. Any text
// without 'u' reads as descending, so "d12" gives descending column 12.
void TSortSettings::LoadFromString(const QString &value)
{
    if (value.isEmpty())
        return;
    if (value.size() < 2)
        throw platform::Exception(QStringLiteral("Invalid sort settings specifier"));
    // The "i;" form is found anywhere in the text, but mid(2) assumes it comes first. The rest is
    // handed to the grid's index list.
    if (value.contains(QLatin1String("i;"))) {
        const QString indexes = value.mid(2);
        SetShow(true);
        FIndexShow = true;
        // With nothing after "i;", or without a grid, Show and IndexShow are still set but no sort
        // is requested.
        if (indexes.isEmpty() || !m_grid)
            return;
        m_grid->SortIndexes().LoadFromString(indexes);
        // OnSort's second argument says which form was loaded: true for the index list, false for
        // a single column.
        if (m_grid->SortIndexes().Count() > 0 && OnSort)
            OnSort(this, true);
        return;
    }
    int column = 0;
    // If the text after the first character is not a whole number, the method returns before
    // anything is changed.
    if (!platform::TryStrToInt(value.mid(1), column))
        return;
    SetShow(true);
    FIndexShow = false;
    FDirection = value.contains(u'u') ? sdAscending : sdDescending;
    FColumn = column;
    if (OnSort)
        OnSort(this, false);
}

// Clears both sort forms, the column and the index list, but leaves Show as it is.
void TSortSettings::Remove()
{
    FColumn = -1;
    if (m_grid)
        m_grid->SortIndexes().Clear();
    Report(scHeaderRow);
}

// --- TSearchFooter ---

void TSearchFooter::SetVisible(bool value)
{
    FVisible = value;
    if (OnChange)
        OnChange(this);
}

void TSearchFooter::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TSearchFooter>(source);
    if (!s)
        return;
    FAlwaysHighLight = s->FAlwaysHighLight;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    FFindNextCaption = s->FFindNextCaption;
    FFindPrevCaption = s->FFindPrevCaption;
    FHighLightCaption = s->FHighLightCaption;
    FMatchCaseCaption = s->FMatchCaseCaption;
    FHintClose = s->FHintClose;
    FHintFindNext = s->FHintFindNext;
    FHintFindPrev = s->FHintFindPrev;
    FHintHighlight = s->FHintHighlight;
    FShowClose = s->FShowClose;
    FShowFindNext = s->FShowFindNext;
    FShowFindPrev = s->FShowFindPrev;
    FShowHighLight = s->FShowHighLight;
    FShowMatchCase = s->FShowMatchCase;
    FSearchActiveColumnOnly = s->FSearchActiveColumnOnly;
    FSearchMatchStart = s->FSearchMatchStart;
    FSearchColumn = s->FSearchColumn;
    FSearchDirection = s->FSearchDirection;
    FSearchHiddenRows = s->FSearchHiddenRows;
    SetVisible(s->FVisible);
}

// --- TGrouping ---

void TGrouping::Assign(const platform::TPersistent *source)
{
    // A plain copy: no listener is told.
    const auto *s = Same<TGrouping>(source);
    if (!s)
        return;
    FGroupCountFormat = s->FGroupCountFormat;
    FHeaderColor = s->FHeaderColor;
    FHeaderColorTo = s->FHeaderColorTo;
    FHeaderTextColor = s->FHeaderTextColor;
    FHeaderUnderline = s->FHeaderUnderline;
    FMergeHeader = s->FMergeHeader;
    FMergeSummary = s->FMergeSummary;
    FShowGroupCount = s->FShowGroupCount;
    FSummaryColor = s->FSummaryColor;
    FSummaryColorTo = s->FSummaryColorTo;
    FSummaryTextColor = s->FSummaryTextColor;
    FSummaryLine = s->FSummaryLine;
    FAutoCheckGroup = s->FAutoCheckGroup;
    FAutoSelectGroup = s->FAutoSelectGroup;
}

void TCellNode::Assign(const platform::TPersistent *source)
{
    // OnChange fires once, after all eight fields are copied.
    if (const auto *s = Same<TCellNode>(source)) {
        FColor = s->FColor;
        FNodeColor = s->FNodeColor;
        FExpandOne = s->FExpandOne;
        FNodeIndent = s->FNodeIndent;
        FNodeType = s->FNodeType;
        FShowTree = s->FShowTree;
        FShowTreeFull = s->FShowTreeFull;
        FTreeColor = s->FTreeColor;
        if (OnChange)
            OnChange(this);
    }
}

// FOleDropRTF is copied directly, not through SetOleDropRTF, so Assign leaves the process-wide RTF
// flag unchanged.
void TDragDropSettings::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TDragDropSettings>(source);
    if (!s)
        return;
    FOleDropTarget = s->FOleDropTarget;
    FOleDropSource = s->FOleDropSource;
    FOleAcceptText = s->FOleAcceptText;
    FOleAcceptFiles = s->FOleAcceptFiles;
    FOleAcceptURLs = s->FOleAcceptURLs;
    FShowCells = s->FShowCells;
    FOleDropRTF = s->FOleDropRTF;
    FOleEntireRows = s->FOleEntireRows;
    FOleRemoveRows = s->FOleRemoveRows;
    FOleInsertRows = s->FOleInsertRows;
    FOleAppendRows = s->FOleAppendRows;
    FOleCopyAlways = s->FOleCopyAlways;
    FOleColumnDragDrop = s->FOleColumnDragDrop;
    FOleColumnReorder = s->FOleColumnReorder;
    FOleColumnsOnly = s->FOleColumnsOnly;
}

namespace {
// One flag for the whole process, shared by all grids; the last SetOleDropRTF call on any grid
// sets it.
bool g_rtfDropEnabled = false;
} // namespace

bool RTFDropEnabled() { return g_rtfDropEnabled; }
void SetRTFDropEnabled(bool value) { g_rtfDropEnabled = value; }

void TDragDropSettings::SetOleDropRTF(bool value)
{
    FOleDropRTF = value;
    SetRTFDropEnabled(value);
}

void TDragScrollOptions::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TDragScrollOptions>(source);
    if (!s)
        return;
    FActive = s->FActive;
    FInitialDelay = s->FInitialDelay;
    FRepeatDelay = s->FRepeatDelay;
    FTopMargin = s->FTopMargin;
    FBottomMargin = s->FBottomMargin;
    FLeftMargin = s->FLeftMargin;
    FRightMargin = s->FRightMargin;
}

// Notifies only when the value actually changes; Assign calls this last.
void TBalloonSettings::SetEnable(bool value)
{
    if (platform::SetIfChanged(FEnable, value) && OnEnableChange)
        OnEnableChange(this);
}

void TBalloonSettings::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TBalloonSettings>(source);
    if (!s)
        return;
    FBackgroundColor = s->FBackgroundColor;
    FTextColor = s->FTextColor;
    FInitialDelay = s->FInitialDelay;
    FAutoHideDelay = s->FAutoHideDelay;
    FReshowDelay = s->FReshowDelay;
    SetEnable(s->FEnable);
}

void TGridProgressAppearance::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TGridProgressAppearance>(source);
    if (!s)
        return;
    FCompleteColor = s->FCompleteColor;
    FCompleteFontColor = s->FCompleteFontColor;
    FUnCompleteColor = s->FUnCompleteColor;
    FUnCompleteFontColor = s->FUnCompleteFontColor;
    FLevel0Color = s->FLevel0Color;
    FLevel0ColorTo = s->FLevel0ColorTo;
    FLevel1Color = s->FLevel1Color;
    FLevel1ColorTo = s->FLevel1ColorTo;
    FLevel2Color = s->FLevel2Color;
    FLevel2ColorTo = s->FLevel2ColorTo;
    FLevel3Color = s->FLevel3Color;
    FLevel3ColorTo = s->FLevel3ColorTo;
    FLevel1Perc = s->FLevel1Perc;
    FLevel2Perc = s->FLevel2Perc;
    FBorderColor = s->FBorderColor;
    FShowBorder = s->FShowBorder;
    FStacked = s->FStacked;
    FShowPercentage = s->FShowPercentage;
    FCompletionSmooth = s->FCompletionSmooth;
    FShowGradient = s->FShowGradient;
    FSteps = s->FSteps;
    FStyle = s->FStyle;
    // One Changed call after all 22 fields are copied.
    Changed();
}

void TFocusHelper::Assign(const platform::TPersistent *source)
{
    if (const auto *s = Same<TFocusHelper>(source))
        FEnabled = s->FEnabled;
}

void TFilterDropDown::Assign(const platform::TPersistent *source)
{
    const auto *s = Same<TFilterDropDown>(source);
    if (!s)
        return;
    FColor = s->FColor;
    FColumnWidth = s->FColumnWidth;
    FHeight = s->FHeight;
    FWidth = s->FWidth;
    // OnChange fires once, after the four sizes and the colour are copied.
    if (OnChange)
        OnChange(this);
}

void TFilterData::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TFilterData *>(source);
    // A source of another class goes to the collection item's base Assign instead of being
    // ignored.
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    FColumn = s->FColumn;
    FCondition = s->FCondition;
    FCaseSensitive = s->FCaseSensitive;
    FSuffix = s->FSuffix;
    FPrefix = s->FPrefix;
    FOperation = s->FOperation;
    FData = s->FData;
}

// The factory makes every item the collection creates a TFilterData attached to it. The
// static_cast in Add relies on this.
TFilter::TFilter()
    : TCollection([](platform::TCollection *c) {
          auto *item = new TFilterData;
          item->SetCollection(c);
          return item;
      })
{
}

// Returns the first item for the column. If there is none, it adds an empty one, so the result is
// never null. Looking a column up can therefore grow the collection.
TFilterData *TFilter::ColFilter(int col)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column() == col)
            return Items(i);
    TFilterData *item = Add();
    item->SetColumn(col);
    return item;
}

TFilterData *TFilter::Add()
{
    auto *item = static_cast<TFilterData *>(TCollection::Add());
    // Count is read after adding. On an empty collection the new item is first and gets foNONE;
    // the second and later items get foAND.
    item->SetOperation(Count() == 1 ? foNONE : foAND);
    return item;
}

TFilterData *TFilter::Insert(int index)
{
    Q_UNUSED(index)
    return static_cast<TFilterData *>(TCollection::Add());
}

void TFilter::RemoveColumnFilter(int col)
{
    // Walks backwards, so deleting item i does not shift items still to be visited; every item for
    // the column goes. OnColumnRemoved fires even when none matched.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Column() == col)
            Delete(i);
    if (OnColumnRemoved)
        OnColumnRemoved(col);
}

// An item with an empty condition, such as one ColFilter just created, does not count as a filter.
bool TFilter::HasFilter(int col) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column() == col && !Items(i)->Condition().isEmpty())
            return true;
    return false;
}

} // namespace grid
