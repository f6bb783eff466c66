/*
 * Holds the process-wide maker that new grids take their editing part from, and supplies the plain
 * part for when no maker is set. The plain part reports no edit state and passes every hook
 * straight to the platform grid's own rule. It maps showing, finishing and ending an edit to the
 * grid's ShowEditor and HideEditor, and its validation always succeeds.
 */
#include "grid/core/GridEditing.h"

#include "grid/core/ExtStringGrid.h"

#include "platform/grid/InplaceEdit.h"

namespace grid {

namespace {

TGridEditingMaker &DefaultMaker()
{
    // Made on first call, so it exists whenever SetDefaultGridEditing or DefaultGridEditing runs.
    // It starts empty, which new grids take as the plain part.
    static TGridEditingMaker maker;
    return maker;
}

// A grid without the editing library: the platform grid edits its cells
// with its own text editor; what the editor holds goes into the cell the
// user sees through the grid's Cells.
class TPlainGridEditing : public IGridEditing {
public:
    explicit TPlainGridEditing(TExtStringGrid &grid) : m_grid(grid) {}

    bool EditMode() const override { return false; }
    void SetEditMode(bool) override {}
    bool Editing() const override { return false; }
    bool Validating() const override { return false; }
    bool EditActive() const override { return false; }
    TEditorType EditControl() const override { return edNormal; }
    QString CellCache() const override { return QString(); }
    QString NewCellText() const override { return QString(); }
    bool SpecialEditorShown() const override { return false; }

    bool CanEditShow(const std::function<bool()> &platform) override { return platform(); }
    platform::TInplaceEdit *CreateEditor() override { return new platform::TInplaceEdit(&m_grid); }
    // Col is a displayed column. RealColIndex turns it into the column that Cells and SetCells
    // address, so the text read here and the text written back in SetEditText belong to the cell
    // the user sees.
    QString GetEditText(int col, int row) override { return m_grid.Cells(m_grid.RealColIndex(col), row); }
    void SetEditText(int col, int row, const QString &value) override
    {
        m_grid.SetCells(m_grid.RealColIndex(col), row, value);
    }
    bool SelectCell(int col, int row, const std::function<bool(int, int)> &platform) override
    {
        return platform(col, row);
    }
    void KeyDown(quint16 &, platform::TShiftState) override {}
    void KeyPress(QChar &key, const std::function<void(QChar &)> &platform) override { platform(key); }

    void ShowCellEditor(int, int) override {}
    void ApplyCellEditor(int, int) override {}
    void ShowInplaceEdit() override { m_grid.ShowEditor(); }
    void HideInplaceEdit() override { m_grid.HideEditor(); }
    void DoneInplaceEdit(quint16, platform::TShiftState) override { m_grid.HideEditor(); }
    void EndEdit() override { m_grid.HideEditor(); }
    void StoreOldCellValue(int, int) override {}
    void RestoreEditCell() override {}
    bool ValidateCell(const QString &) override { return true; }
    bool ValidateCellWide(const QString &) override { return true; }
    void GridDestroying() override {}

private:
    TExtStringGrid &m_grid;
};

} // namespace

void SetDefaultGridEditing(TGridEditingMaker maker) { DefaultMaker() = std::move(maker); }

const TGridEditingMaker &DefaultGridEditing() { return DefaultMaker(); }

std::unique_ptr<IGridEditing> MakePlainGridEditing(TExtStringGrid &grid)
{
    return std::make_unique<TPlainGridEditing>(grid);
}

} // namespace grid
