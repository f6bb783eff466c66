#pragma once
// The string grid's editing part, as the grid object calls it.
//
// The grid object forwards its in-place editing to one editing part: the
// platform grid's editing hooks (CanEditShow, CreateEditor, the edit text,
// the selection rule, the keys that start and cancel an edit, the posted
// end of an edit) and the editing operations and state the grid offers
// (ShowInplaceEdit, HideInplaceEdit, ValidateCell, EditMode...). The
// editing library (grid/editing) supplies the real part; a grid made while
// none is installed gets the plain part below, which leaves everything to
// the platform grid: its own text editor, written back into the cell the
// user sees, no validation, no special editors.
//
// SetDefaultGridEditing installs the maker every new grid takes its part
// from (process-wide, like a toolkit's default item-editor factory); the
// grid suite's InstallStandardGridServices does it.

#include "grid/core/GridTypes.h"

#include "platform/controls/CustomControl.h"

#include <QChar>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QWidget;

namespace platform {
class TInplaceEdit;
}

namespace grid {

class TExtStringGrid;

class IGridEditing {
public:
    virtual ~IGridEditing() = default;

    // ---- state
    // An editor of the dispatch is open (the grid's EditMode).
    virtual bool EditMode() const = 0;
    virtual void SetEditMode(bool value) = 0;
    // An edit is in progress, not yet validated.
    virtual bool Editing() const = 0;
    virtual bool Validating() const = 0;
    // The special editor shown is live.
    virtual bool EditActive() const = 0;
    // The kind of the editor shown or last shown.
    virtual TEditorType EditControl() const = 0;
    virtual QString CellCache() const = 0;
    virtual QString NewCellText() const = 0;
    // A special editor is visible over a cell.
    virtual bool SpecialEditorShown() const = 0;

    // ---- the platform grid's editing hooks; Platform runs the platform
    // grid's own rule.
    virtual bool CanEditShow(const std::function<bool()> &platform) = 0;
    virtual platform::TInplaceEdit *CreateEditor() = 0;
    virtual QString GetEditText(int col, int row) = 0;
    // The platform editor closed with this text (displayed column).
    virtual void SetEditText(int col, int row, const QString &value) = 0;
    virtual bool SelectCell(int col, int row, const std::function<bool(int col, int row)> &platform) = 0;
    // Before the platform's key handling.
    virtual void KeyDown(quint16 &key, platform::TShiftState shift) = 0;
    virtual void KeyPress(QChar &key, const std::function<void(QChar &key)> &platform) = 0;
    // The message level of the keys (the grid focused itself); Platform runs
    // the platform's key handling. By default nothing but that.
    using TKeyHandling = std::function<void(quint16 &key, platform::TShiftState shift)>;
    virtual void WMKeyDown(quint16 &key, platform::TShiftState shift, const TKeyHandling &platform)
    {
        platform(key, shift);
    }
    virtual void WMChar(QChar &ch, const std::function<void(QChar &ch)> &platform) { platform(ch); }
    virtual void KeyUp(quint16 &key, platform::TShiftState shift, const TKeyHandling &platform)
    {
        platform(key, shift);
    }
    // After the platform's key handling ran in KeyDown (Key as pressed,
    // the current cell before it, whether an editor was open then).
    virtual void AfterKeyDown(quint16 key, platform::TShiftState shift, int oldCol, int oldRow, bool editorWasOpen)
    {
        Q_UNUSED(key) Q_UNUSED(shift) Q_UNUSED(oldCol) Q_UNUSED(oldRow) Q_UNUSED(editorWasOpen)
    }
    // The Tab and Enter steps and the appended row (TExtStringGrid's
    // entries of the same names); by default none.
    virtual bool TabAdvance(bool backward)
    {
        Q_UNUSED(backward)
        return true;
    }
    virtual void EnterAdvance(int col, int row, bool force, bool autoEdit, bool forward, bool inEditMode)
    {
        Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(force) Q_UNUSED(autoEdit) Q_UNUSED(forward) Q_UNUSED(inEditMode)
    }
    virtual void AutoAppendRow() {}
    // The mouse hooks of the grid; Platform runs the platform grid's own.
    using TMouseHandling = std::function<void(platform::TMouseButton button, platform::TShiftState shift, int x, int y)>;
    virtual void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                           const TMouseHandling &platform)
    {
        platform(button, shift, x, y);
    }
    virtual void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                         const TMouseHandling &platform)
    {
        platform(button, shift, x, y);
    }
    virtual void MouseMove(platform::TShiftState shift, int x, int y,
                           const std::function<void(platform::TShiftState shift, int x, int y)> &platform)
    {
        platform(shift, x, y);
    }
    virtual void DblClick(int x, int y, const std::function<void(int x, int y)> &platform) { platform(x, y); }
    virtual void MouseLeave(const std::function<void()> &platform) { platform(); }
    // A drag from anywhere over the grid's cells while the grid takes drops
    // (QDragEnterEvent, QDragMoveEvent, QDragLeaveEvent, QDropEvent); true
    // when answered. By default nothing is taken.
    virtual bool DataDrag(QEvent *event)
    {
        Q_UNUSED(event)
        return false;
    }

    // ---- focus and cursor
    // A special editor's value is being applied: the focus it moves is not
    // the grid's loss of focus.
    virtual bool BlockKill() const { return false; }
    // The split cursor a fixed border under (or dragged by) the mouse
    // shows: crHSplit, crVSplit, else crDefault.
    virtual platform::TCursor FixedSizingCursor() const { return platform::crDefault; }
    // The fixed borders stop offering their sizing (the mouse is elsewhere).
    virtual void ResetFixedSizeHover() {}

    // ---- operations (the grid's entries of the same names)
    virtual void ShowCellEditor(int col, int row) = 0;
    virtual void ApplyCellEditor(int col, int row) = 0;
    virtual void ShowInplaceEdit() = 0;
    virtual void HideInplaceEdit() = 0;
    virtual void DoneInplaceEdit(quint16 key, platform::TShiftState shift) = 0;
    // An edit in progress ends as when the focus leaves the grid: the
    // editor's value goes into its cell, is validated there, and the editor
    // closes. Rows and columns about to move under the edit call it, so
    // that nothing the edit remembered (its cell, what Escape puts back)
    // outlives the layout it was taken in.
    virtual void EndEdit() = 0;
    virtual void StoreOldCellValue(int col, int row) = 0;
    virtual void RestoreEditCell() = 0;
    virtual bool ValidateCell(const QString &newValue) = 0;
    virtual bool ValidateCellWide(const QString &newValue) = 0;
    // The grid is being destroyed: editors go first.
    virtual void GridDestroying() = 0;

    // ---- a column's settings for the special editors
    // The spin editor's minimum, maximum (equal: no range) and step, as a
    // column of the column grid sets them before its cell's editor is
    // chosen. They reach the spin editor now when it exists, else when it
    // is made; nothing is made for them. By default nothing.
    virtual void SetSpinEditorValues(int minValue, int maxValue, int step)
    {
        Q_UNUSED(minValue) Q_UNUSED(maxValue) Q_UNUSED(step)
    }
};

using TGridEditingMaker = std::function<std::unique_ptr<IGridEditing>(TExtStringGrid &grid)>;

// The maker new grids take their editing part from; an empty one gives
// the plain part.
void SetDefaultGridEditing(TGridEditingMaker maker);
const TGridEditingMaker &DefaultGridEditing();

// The plain part (see the file comment).
std::unique_ptr<IGridEditing> MakePlainGridEditing(TExtStringGrid &grid);

} // namespace grid
