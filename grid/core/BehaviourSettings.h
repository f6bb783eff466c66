#pragma once
// Groups of the string grid's published behaviour settings: keyboard and
// clipboard navigation (TNavigation), mouse options (TMouseActions),
// synchronisation with another grid (TSyncGrid), alternating row bands
// (TBands) and the modified-row marker (TShowModified).
//
// Each is created by the grid and freed with it. Assign from an object of
// the same class copies the fields its comment lists; from any other source
// it does nothing. The setters store; those that say so fire OnChange (or
// the other hooks named), which the grid binds.

#include "platform/core/Colors.h"
#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/core/Property.h"
#include "platform/core/StringList.h"

#include <functional>
#include <memory>

namespace grid {


enum TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum TClipboardPasteAction { paReplace, paInsert };
enum TCursorAdvance { caDefault, caSnake, caLoop };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };

// Keyboard navigation and clipboard options. Every Boolean is false unless
// its line says otherwise.
class TNavigation : public platform::TPersistent {
public:
    // Copies every property below except KeepScrollOnSort.
    void Assign(const platform::TPersistent *source) override;

    // When switched on, also switches AdvanceOnEnter on.
    bool AdvanceAuto() const { return FAdvanceAuto; }
    void SetAdvanceAuto(bool value);
    // Fire OnChange when their value changes.
    TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
    void SetAdvanceDirection(TAdvanceDirection value);
    bool AdvanceInsert() const { return FAdvanceInsert; }
    void SetAdvanceInsert(bool value);

    PLATFORM_PROPERTY(bool, AllowInsertRow) = false;
    PLATFORM_PROPERTY(bool, AllowDeleteRow) = false;
    PLATFORM_PROPERTY(bool, AlwaysEdit) = false;
    PLATFORM_PROPERTY(bool, AdvanceOnEnter) = false;
    PLATFORM_PROPERTY(bool, AdvanceOnEnterLoop) = true;
    PLATFORM_PROPERTY(bool, AdvanceAutoEdit) = true;
    PLATFORM_PROPERTY(bool, AdvanceSkipReadOnlyCells) = true;
    PLATFORM_PROPERTY(bool, AutoGotoWhenSorted) = false;
    PLATFORM_PROPERTY(bool, AutoGotoIncremental) = false;
    PLATFORM_PROPERTY(bool, AutoComboDropSize) = false;
    PLATFORM_PROPERTY(bool, AllowClipboardShortCuts) = false;
    PLATFORM_PROPERTY(bool, AllowCtrlEnter) = true;
    PLATFORM_PROPERTY(bool, AllowSmartClipboard) = false;
    PLATFORM_PROPERTY(bool, AllowRTFClipboard) = false;
    PLATFORM_PROPERTY(bool, AllowFmtClipboard) = false;
    PLATFORM_PROPERTY(bool, AllowClipboardAlways) = false;
    PLATFORM_PROPERTY(bool, AllowClipboardRowGrow) = true;
    PLATFORM_PROPERTY(bool, AllowClipboardColGrow) = true;
    PLATFORM_PROPERTY(bool, AppendOnArrowDown) = false;
    PLATFORM_PROPERTY(bool, EditSelectAll) = true;
    PLATFORM_PROPERTY(TInsertPosition, InsertPosition) = pInsertBefore;
    PLATFORM_PROPERTY(TClipboardPasteAction, ClipboardPasteAction) = paReplace;
    PLATFORM_PROPERTY(bool, ComboGetUpDown) = true;
    PLATFORM_PROPERTY(TCursorAdvance, CursorAdvance) = caDefault;
    PLATFORM_PROPERTY(bool, CursorWalkEditor) = false;
    PLATFORM_PROPERTY(bool, CursorWalkAlwaysEdit) = true;
    PLATFORM_PROPERTY(bool, CursorMoveRows) = false;
    PLATFORM_PROPERTY(bool, MoveRowOnSort) = false;
    PLATFORM_PROPERTY(bool, KeepScrollOnSort) = false;
    PLATFORM_PROPERTY(bool, MoveScrollOnly) = false;
    PLATFORM_PROPERTY(bool, ImproveMaskSel) = false;
    PLATFORM_PROPERTY(bool, LeftRightRowSelect) = true;
    PLATFORM_PROPERTY(bool, CopyHTMLTagsToClipboard) = true;
    PLATFORM_PROPERTY(bool, KeepHorizScroll) = false;
    PLATFORM_PROPERTY(bool, LineFeedOnEnter) = false;
    PLATFORM_PROPERTY(THomeEndAction, HomeEndKey) = heFirstLastColumn;
    PLATFORM_PROPERTY(bool, SkipFixedCells) = true;
    PLATFORM_PROPERTY(bool, SkipDisabledRows) = true;
    PLATFORM_PROPERTY(bool, TabToNextAtEnd) = false;
    PLATFORM_PROPERTY(TAdvanceDirection, TabAdvanceDirection) = adLeftRight;

public:
    platform::TNotifyEvent OnChange;

private:
    bool FAdvanceAuto = false;
    TAdvanceDirection FAdvanceDirection = adLeftRight;
    bool FAdvanceInsert = false;
};

enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction { waMoveSelection, waScroll };

// Mouse options. Every Boolean is false unless its line says otherwise.
class TMouseActions : public platform::TPersistent {
public:
    TMouseActions();
    ~TMouseActions() override;

    // Copies every property below except EditOnDblClickOnly,
    // FixedComboValues, HotmailRowSelect and SizeFixedRow.
    void Assign(const platform::TPersistent *source) override;

    // Switching it on also switches DisjunctRowSelect and CheckAllCheck on;
    // then OnInvalidate.
    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    void SetHotmailRowSelect(bool value);
    // Switching it on fires OnDisableEdit.
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    void SetEditOnDblClickOnly(bool value);
    // The three disjunct selections exclude each other while the grid is
    // being designed (OnIsDesigning): switching one on clears the others.
    bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelect(bool value);
    bool DisjunctColSelect() const { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool value);
    bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool value);
    // Fires OnChange when changed.
    TWheelAction WheelAction() const { return FWheelAction; }
    void SetWheelAction(TWheelAction value);
    // The list is owned; writing copies the given one.
    platform::TStringList *FixedComboValues() const { return m_fixedComboValues.get(); }
    void SetFixedComboValues(const platform::TStringList *values);

    PLATFORM_PROPERTY(bool, AllColumnSize) = false;
    PLATFORM_PROPERTY(bool, AllRowSize) = false;
    PLATFORM_PROPERTY(bool, AllSelect) = false;
    PLATFORM_PROPERTY(bool, AutoSizeColOnDblClick) = true;
    PLATFORM_PROPERTY(bool, CaretPositioning) = false;
    PLATFORM_PROPERTY(bool, CheckAllCheck) = false;
    PLATFORM_PROPERTY(bool, ColSelect) = false;
    PLATFORM_PROPERTY(bool, DirectComboClose) = false;
    PLATFORM_PROPERTY(bool, DirectComboDrop) = false;
    PLATFORM_PROPERTY(bool, DirectDateClose) = false;
    PLATFORM_PROPERTY(bool, DirectDateDrop) = false;
    PLATFORM_PROPERTY(bool, DirectEdit) = false;
    PLATFORM_PROPERTY(bool, DisjunctRowSelectNoCtrl) = false;
    PLATFORM_PROPERTY(TGridFixedCellEdit, FixedRowsEdit) = fceNone;
    PLATFORM_PROPERTY(TGridFixedCellEditor, FixedRowsEditor) = fceEdit;
    PLATFORM_PROPERTY(TGridFixedCellEditor, FixedColsEditor) = fceEdit;
    PLATFORM_PROPERTY(TGridFixedCellEdit, FixedColsEdit) = fceNone;
    PLATFORM_PROPERTY(bool, MoveRowOnNodeClick) = false;
    PLATFORM_PROPERTY(bool, NoAutoRangeScroll) = false;
    PLATFORM_PROPERTY(bool, NodeAllExpandContract) = false;
    PLATFORM_PROPERTY(bool, NoScrollOnPartialRow) = false;
    PLATFORM_PROPERTY(bool, PreciseCheckBoxCheck) = false;
    PLATFORM_PROPERTY(bool, PreciseNodeClick) = true;
    PLATFORM_PROPERTY(bool, RangeSelectAndEdit) = false;
    PLATFORM_PROPERTY(bool, RowSelect) = false;
    PLATFORM_PROPERTY(bool, RowSelectPersistent) = false;
    PLATFORM_PROPERTY(bool, SelectOnRightClick) = false;
    PLATFORM_PROPERTY(bool, SizeFixedCol) = false;
    PLATFORM_PROPERTY(bool, SizeFixedRow) = false;
    PLATFORM_PROPERTY(int, WheelIncrement) = 0;
    PLATFORM_PROPERTY(bool, DisjunctRowSelectDirect) = false;

public:
    platform::TNotifyEvent OnChange;
    // Designing := whether the grid is being designed.
    std::function<void(platform::TObject *Sender, bool &Designing)> OnIsDesigning;
    platform::TNotifyEvent OnInvalidate;
    platform::TNotifyEvent OnDisableEdit;

private:
    bool Designing() const;
    void Fire(const platform::TNotifyEvent &event);

    bool FHotmailRowSelect = false;
    bool FEditOnDblClickOnly = false;
    bool FDisjunctRowSelect = false;
    bool FDisjunctColSelect = false;
    bool FDisjunctCellSelect = false;
    TWheelAction FWheelAction = waMoveSelection;
    std::unique_ptr<platform::TStringList> m_fixedComboValues;
};

// Which scrolling, selection and move actions of the grid are repeated on
// another grid. Grid is not owned; the owning grid itself is refused.
class TSyncGrid : public platform::TPersistent {
public:
    // The grid that owns these settings (never synchronised with itself).
    explicit TSyncGrid(platform::TObject *owner = nullptr) : m_owner(owner) {}

    // Copies all seven, Grid through its setter.
    void Assign(const platform::TPersistent *source) override;

    platform::TObject *Grid() const { return FGrid; }
    void SetGrid(platform::TObject *value);

    PLATFORM_PROPERTY(bool, ScrollVertical) = false;
    PLATFORM_PROPERTY(bool, ScrollHorizontal) = false;
    PLATFORM_PROPERTY(bool, SelectionColumn) = false;
    PLATFORM_PROPERTY(bool, SelectionRow) = false;
    PLATFORM_PROPERTY(bool, MoveColumn) = false;
    PLATFORM_PROPERTY(bool, MoveRow) = false;

private:
    platform::TObject *m_owner;
    platform::TObject *FGrid = nullptr;
};

// Alternating row bands: runs of PrimaryLength rows in PrimaryColor and
// SecondaryLength rows in SecondaryColor while Active. Active fires
// OnChange when it changes; the colours and lengths store only changed
// values and fire OnChange only while Active.
class TBands : public platform::TPersistent {
public:
    // Copies Active, both colours, both lengths and Print.
    void Assign(const platform::TPersistent *source) override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    platform::TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(platform::TColor value);
    int PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(int value);
    platform::TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(platform::TColor value);
    int SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(int value);
    // PrimaryLength + SecondaryLength.
    int TotalLength() const { return m_totalLength; }

    PLATFORM_PROPERTY(bool, Print) = false;

public:
    platform::TNotifyEvent OnChange;

private:
    void ChangedWhileActive();

    bool FActive = false;
    platform::TColor FPrimaryColor = platform::clInfoBk;
    int FPrimaryLength = 1;
    platform::TColor FSecondaryColor = platform::clWindow;
    int FSecondaryLength = 1;
    int m_totalLength = 2;
};

// The marker of rows changed by editing: a 4-pixel bar in Color along the
// right edge of displayed column 0. Color fires OnChange on every write;
// Enabled only stores.
class TShowModified : public platform::TPersistent {
public:
    // Copies Enabled and Color.
    void Assign(const platform::TPersistent *source) override;

    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value);

    PLATFORM_PROPERTY(bool, Enabled) = false;

public:
    platform::TNotifyEvent OnChange;

private:
    platform::TColor FColor = 0x00FFFF;
};

} // namespace grid
