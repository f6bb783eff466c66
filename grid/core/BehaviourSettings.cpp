/*
 * Implements the setters and Assign of the grid's five behaviour-settings groups. Setters store
 * the value; some also fire OnChange or another hook bound by the grid, and several fire only when
 * platform::SetIfChanged reports a change. Assign casts the source to its own class and does
 * nothing for any other class. TNavigation and TMouseActions copy fields directly, so no hooks
 * fire, while TSyncGrid, TBands and TShowModified send some fields through their setters, which
 * brings in their checks, derived values and notifications.
 */
#include "grid/core/BehaviourSettings.h"

namespace grid {

// --- TNavigation ---

void TNavigation::SetAdvanceAuto(bool value)
{
    // An unchanged value returns early; switching off leaves AdvanceOnEnter as it is.
    if (FAdvanceAuto == value)
        return;
    FAdvanceAuto = value;
    if (value)
        SetAdvanceOnEnter(true);
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection value)
{
    if (platform::SetIfChanged(FAdvanceDirection, value) && OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool value)
{
    if (platform::SetIfChanged(FAdvanceInsert, value) && OnChange)
        OnChange(this);
}

// Fields are written directly, so no OnChange fires and the AdvanceOnEnter side effect of
// SetAdvanceAuto is not applied.
void TNavigation::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TNavigation *>(source);
    if (!s)
        return;
    FAllowInsertRow = s->FAllowInsertRow;
    FAllowDeleteRow = s->FAllowDeleteRow;
    FAlwaysEdit = s->FAlwaysEdit;
    FAdvanceOnEnter = s->FAdvanceOnEnter;
    FAdvanceOnEnterLoop = s->FAdvanceOnEnterLoop;
    FAdvanceInsert = s->FAdvanceInsert;
    FAdvanceAutoEdit = s->FAdvanceAutoEdit;
    FAdvanceSkipReadOnlyCells = s->FAdvanceSkipReadOnlyCells;
    FAutoGotoWhenSorted = s->FAutoGotoWhenSorted;
    FAutoGotoIncremental = s->FAutoGotoIncremental;
    FAutoComboDropSize = s->FAutoComboDropSize;
    FAdvanceDirection = s->FAdvanceDirection;
    FAllowClipboardShortCuts = s->FAllowClipboardShortCuts;
    FAllowCtrlEnter = s->FAllowCtrlEnter;
    FAllowSmartClipboard = s->FAllowSmartClipboard;
    FAllowRTFClipboard = s->FAllowRTFClipboard;
    FAllowFmtClipboard = s->FAllowFmtClipboard;
    FAllowClipboardAlways = s->FAllowClipboardAlways;
    FAllowClipboardRowGrow = s->FAllowClipboardRowGrow;
    FAllowClipboardColGrow = s->FAllowClipboardColGrow;
    FAdvanceAuto = s->FAdvanceAuto;
    FAppendOnArrowDown = s->FAppendOnArrowDown;
    FEditSelectAll = s->FEditSelectAll;
    FInsertPosition = s->FInsertPosition;
    FClipboardPasteAction = s->FClipboardPasteAction;
    FComboGetUpDown = s->FComboGetUpDown;
    FCursorAdvance = s->FCursorAdvance;
    FCursorWalkEditor = s->FCursorWalkEditor;
    FCursorWalkAlwaysEdit = s->FCursorWalkAlwaysEdit;
    FCursorMoveRows = s->FCursorMoveRows;
    FMoveRowOnSort = s->FMoveRowOnSort;
    FMoveScrollOnly = s->FMoveScrollOnly;
    FImproveMaskSel = s->FImproveMaskSel;
    FLeftRightRowSelect = s->FLeftRightRowSelect;
    FCopyHTMLTagsToClipboard = s->FCopyHTMLTagsToClipboard;
    FKeepHorizScroll = s->FKeepHorizScroll;
    FLineFeedOnEnter = s->FLineFeedOnEnter;
    FHomeEndKey = s->FHomeEndKey;
    FSkipFixedCells = s->FSkipFixedCells;
    FSkipDisabledRows = s->FSkipDisabledRows;
    FTabToNextAtEnd = s->FTabToNextAtEnd;
    FTabAdvanceDirection = s->FTabAdvanceDirection;
}

// --- TMouseActions ---

TMouseActions::TMouseActions() : m_fixedComboValues(std::make_unique<platform::TStringList>()) {}

TMouseActions::~TMouseActions() = default;

// With no handler bound, the answer is false. const_cast is needed because the handler takes a
// non-const sender.
bool TMouseActions::Designing() const
{
    bool designing = false;
    if (OnIsDesigning)
        OnIsDesigning(const_cast<TMouseActions *>(this), designing);
    return designing;
}

// Unbound events are skipped.
void TMouseActions::Fire(const platform::TNotifyEvent &event)
{
    if (event)
        event(this);
}

// There is no change check, so OnInvalidate fires on every write. Switching off leaves
// DisjunctRowSelect and CheckAllCheck on.
void TMouseActions::SetHotmailRowSelect(bool value)
{
    FHotmailRowSelect = value;
    if (value) {
        FDisjunctRowSelect = true;
        FCheckAllCheck = true;
    }
    Fire(OnInvalidate);
}

// OnDisableEdit fires on every write of true, even when the value was already true.
void TMouseActions::SetEditOnDblClickOnly(bool value)
{
    FEditOnDblClickOnly = value;
    if (value)
        Fire(OnDisableEdit);
}

// Outside design time, several disjunct modes can be on together.
void TMouseActions::SetDisjunctRowSelect(bool value)
{
    FDisjunctRowSelect = value;
    if (value && Designing()) {
        FDisjunctColSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctColSelect(bool value)
{
    FDisjunctColSelect = value;
    if (value && Designing()) {
        FDisjunctRowSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctCellSelect(bool value)
{
    FDisjunctCellSelect = value;
    if (value && Designing()) {
        FDisjunctRowSelect = false;
        FDisjunctColSelect = false;
    }
}

void TMouseActions::SetWheelAction(TWheelAction value)
{
    if (platform::SetIfChanged(FWheelAction, value))
        Fire(OnChange);
}

// A null list clears the owned list; otherwise its contents are copied, so the caller keeps its
// own list.
void TMouseActions::SetFixedComboValues(const platform::TStringList *values)
{
    if (values)
        m_fixedComboValues->Assign(values);
    else
        m_fixedComboValues->Clear();
}

// Direct copies fire no hooks. DisjunctRowSelectDirect is also not among the copied fields.
void TMouseActions::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TMouseActions *>(source);
    if (!s)
        return;
    FAllColumnSize = s->FAllColumnSize;
    FAllRowSize = s->FAllRowSize;
    FAllSelect = s->FAllSelect;
    FAutoSizeColOnDblClick = s->FAutoSizeColOnDblClick;
    FCaretPositioning = s->FCaretPositioning;
    FCheckAllCheck = s->FCheckAllCheck;
    FColSelect = s->FColSelect;
    FDirectComboClose = s->FDirectComboClose;
    FDirectComboDrop = s->FDirectComboDrop;
    FDirectDateClose = s->FDirectDateClose;
    FDirectDateDrop = s->FDirectDateDrop;
    FDirectEdit = s->FDirectEdit;
    FDisjunctRowSelect = s->FDisjunctRowSelect;
    FDisjunctRowSelectNoCtrl = s->FDisjunctRowSelectNoCtrl;
    FDisjunctColSelect = s->FDisjunctColSelect;
    FDisjunctCellSelect = s->FDisjunctCellSelect;
    FFixedRowsEdit = s->FFixedRowsEdit;
    FFixedRowsEditor = s->FFixedRowsEditor;
    FFixedColsEditor = s->FFixedColsEditor;
    FFixedColsEdit = s->FFixedColsEdit;
    FMoveRowOnNodeClick = s->FMoveRowOnNodeClick;
    FNoAutoRangeScroll = s->FNoAutoRangeScroll;
    FNodeAllExpandContract = s->FNodeAllExpandContract;
    FNoScrollOnPartialRow = s->FNoScrollOnPartialRow;
    FPreciseCheckBoxCheck = s->FPreciseCheckBoxCheck;
    FPreciseNodeClick = s->FPreciseNodeClick;
    FRangeSelectAndEdit = s->FRangeSelectAndEdit;
    FRowSelect = s->FRowSelect;
    FRowSelectPersistent = s->FRowSelectPersistent;
    FSelectOnRightClick = s->FSelectOnRightClick;
    FSizeFixedCol = s->FSizeFixedCol;
    FWheelIncrement = s->FWheelIncrement;
    FWheelAction = s->FWheelAction;
}

// --- TSyncGrid ---

void TSyncGrid::SetGrid(platform::TObject *value)
{
    // Only the owner is refused; null is accepted and clears the link. With a null owner, any grid
    // is accepted.
    if (value && value == m_owner)
        return;
    FGrid = value;
}

void TSyncGrid::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TSyncGrid *>(source);
    if (!s)
        return;
    // Through the setter, a source that points at this object's owner leaves FGrid at its previous
    // value.
    SetGrid(s->FGrid);
    FScrollVertical = s->FScrollVertical;
    FScrollHorizontal = s->FScrollHorizontal;
    FSelectionColumn = s->FSelectionColumn;
    FSelectionRow = s->FSelectionRow;
    FMoveColumn = s->FMoveColumn;
    FMoveRow = s->FMoveRow;
}

// --- TBands ---

void TBands::ChangedWhileActive()
{
    // Colour and length changes notify only while the bands are active.
    if (FActive && OnChange)
        OnChange(this);
}

void TBands::SetActive(bool value)
{
    if (platform::SetIfChanged(FActive, value) && OnChange)
        OnChange(this);
}

void TBands::SetPrimaryColor(platform::TColor value)
{
    if (platform::SetIfChanged(FPrimaryColor, value))
        ChangedWhileActive();
}

// Example: PrimaryLength 2 and SecondaryLength 3 give a TotalLength of 5. An unchanged value
// returns before the recompute.
void TBands::SetPrimaryLength(int value)
{
    if (!platform::SetIfChanged(FPrimaryLength, value))
        return;
    m_totalLength = FPrimaryLength + FSecondaryLength;
    ChangedWhileActive();
}

void TBands::SetSecondaryColor(platform::TColor value)
{
    if (platform::SetIfChanged(FSecondaryColor, value))
        ChangedWhileActive();
}

void TBands::SetSecondaryLength(int value)
{
    if (!platform::SetIfChanged(FSecondaryLength, value))
        return;
    m_totalLength = FPrimaryLength + FSecondaryLength;
    ChangedWhileActive();
}

void TBands::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TBands *>(source);
    if (!s)
        return;
    // Active is set first, so the colour and length changes that follow fire OnChange only if the
    // copied Active is true. The setters also keep TotalLength in step.
    SetActive(s->FActive);
    SetPrimaryColor(s->FPrimaryColor);
    SetPrimaryLength(s->FPrimaryLength);
    SetSecondaryColor(s->FSecondaryColor);
    SetSecondaryLength(s->FSecondaryLength);
    FPrint = s->FPrint;
}

// --- TShowModified ---

void TShowModified::SetColor(platform::TColor value)
{
    // OnChange fires on every write, whether or not the value changed.
    FColor = value;
    if (OnChange)
        OnChange(this);
}

void TShowModified::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TShowModified *>(source);
    if (!s)
        return;
    // Enabled is stored silently, while SetColor fires OnChange on every Assign.
    FEnabled = s->FEnabled;
    SetColor(s->FColor);
}

} // namespace grid
