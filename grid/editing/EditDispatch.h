#pragma once
// The string grid's editing part (TGridEditDispatch): the editor dispatch,
// opening, applying and closing the editors, the keys that start and
// cancel an edit, validation and the selection rule. The grid object
// forwards its editing entries here (grid/core/GridEditing.h).
//
// It owns the grid's edit session (EditSession.h) and the special editors
// it asks of its editor factory (EditorFactory.h) by kind; the text editor
// the platform grid creates through CreateEditor comes from the factory
// too. Editors get the session, not the grid's fields.
//
// MakeGridEditDispatch is the maker of the grid suite's standard
// services: the part over the standard editor factory.

#include "grid/core/GridEditing.h"
#include "grid/editing/EditSession.h"
#include "grid/editing/EditorFactory.h"
#include "grid/editing/GridKeys.h"
#include "grid/editing/GridMouse.h"

#include <QPointer>

#include <array>
#include <memory>
#include <optional>

namespace grid {

class TExtInplaceEdit;
class TGridCombo;

class TGridEditDispatch : public IGridEditing, private IEditSessionHost {
public:
    TGridEditDispatch(TExtStringGrid &grid, const TEditorFactory &factory);
    ~TGridEditDispatch() override;

    TEditSession &Session() { return m_session; }
    // The factory this part makes its editors with.
    const TEditorFactory &Factory() const { return m_factory; }
    // The platform's text editor once made, and the combo editor.
    TExtInplaceEdit *NormalEdit() const;
    TGridCombo *Combo() const;
    // The grid's control of a family (EditorAccessors.h): made by the
    // factory on first request when Make is set, then kept.
    QWidget *Editor(TEditorFamily family, bool make = true);

    // ---- IGridEditing
    bool EditMode() const override { return m_session.EditMode(); }
    void SetEditMode(bool value) override { m_session.SetEditMode(value); }
    bool Editing() const override { return m_session.Editing(); }
    bool Validating() const override { return m_session.Validating(); }
    bool EditActive() const override { return m_session.EditActive(); }
    TEditorType EditControl() const override { return m_session.Kind(); }
    QString CellCache() const override { return m_session.CellCache(); }
    QString NewCellText() const override { return m_session.NewCellText(); }
    bool SpecialEditorShown() const override;

    bool CanEditShow(const std::function<bool()> &platform) override;
    platform::TInplaceEdit *CreateEditor() override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString &value) override;
    bool SelectCell(int col, int row, const std::function<bool(int col, int row)> &platform) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key, const std::function<void(QChar &key)> &platform) override;
    void WMKeyDown(quint16 &key, platform::TShiftState shift, const TKeyHandling &platform) override
    {
        m_keys.WMKeyDown(key, shift, platform);
    }
    void WMChar(QChar &ch, const std::function<void(QChar &ch)> &platform) override { m_keys.WMChar(ch, platform); }
    void KeyUp(quint16 &key, platform::TShiftState shift, const TKeyHandling &platform) override
    {
        m_keys.KeyUp(key, shift, platform);
    }
    void AfterKeyDown(quint16 key, platform::TShiftState shift, int oldCol, int oldRow, bool editorWasOpen) override
    {
        m_keys.AfterKeyDown(key, shift, oldCol, oldRow, editorWasOpen);
        m_mouse.FollowSyncGrid();
    }
    bool TabAdvance(bool backward) override { return m_keys.TabAdvance(backward); }
    void EnterAdvance(int col, int row, bool force, bool autoEdit, bool forward, bool inEditMode) override
    {
        m_keys.EnterAdvance(col, row, force, autoEdit, forward, inEditMode);
    }
    void AutoAppendRow() override { m_keys.AutoAppendRow(); }
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                   const TMouseHandling &platform) override
    {
        m_mouse.MouseDown(button, shift, x, y, platform);
    }
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                 const TMouseHandling &platform) override
    {
        m_mouse.MouseUp(button, shift, x, y, platform);
    }
    void MouseMove(platform::TShiftState shift, int x, int y,
                   const std::function<void(platform::TShiftState shift, int x, int y)> &platform) override
    {
        m_mouse.MouseMove(shift, x, y, platform);
    }
    void DblClick(int x, int y, const std::function<void(int x, int y)> &platform) override
    {
        m_mouse.DblClick(x, y, platform);
    }
    void MouseLeave(const std::function<void()> &platform) override { m_mouse.MouseLeave(platform); }
    bool BlockKill() const override;
    platform::TCursor FixedSizingCursor() const override { return m_mouse.FixedSizingCursor(); }
    void ResetFixedSizeHover() override { m_mouse.ResetFixedSizeHover(); }
    bool DataDrag(QEvent *event) override { return m_mouse.DataDrag(event); }

    void ShowCellEditor(int col, int row) override;
    void ApplyCellEditor(int col, int row) override;
    void ShowInplaceEdit() override;
    void HideInplaceEdit() override;
    void DoneInplaceEdit(quint16 key, platform::TShiftState shift) override;
    void EndEdit() override;
    void StoreOldCellValue(int col, int row) override { m_session.Remember(col, row); }
    void RestoreEditCell() override;
    bool ValidateCell(const QString &newValue) override { return m_session.Validate(newValue) != vnRefused; }
    bool ValidateCellWide(const QString &newValue) override
    {
        return m_session.Validate(newValue, true) != vnRefused;
    }
    void GridDestroying() override;

    // ---- a column's settings for the special editors (EditorAccessors.cpp)
    void SetSpinEditorValues(int minValue, int maxValue, int step) override;

private:
    // ---- IEditSessionHost
    TExtGridCells &Cells() override;
    int Col() const override;
    int Row() const override;
    TNavigation &Navigation() override;
    TExtGridUndoRedo *UndoRedo() const override;
    bool AlwaysValidate() const override;
    void ValidateEvent(int col, int row, QString &value, bool &valid, bool wide) override;
    void UpdateCellCalc(int col, int row) override;
    bool Modified() const override;
    void SetModified(bool value) override;
    bool GridModified() const override;
    void SetGridModified(bool value) override;
    void NotifyCellsChanged(const platform::TRect &cells) override;
    void RepaintCell(int col, int row) override;
    void EditChanged(const QString &text) override;
    void CloseEditorUnwritten() override;
    void ReopenEditor(int col) override;
    void ShowRefusalBalloon(bool textEditor) override;
    void ValidEnded() override;
    void GridStoreOldCellValue(int col, int row) override;

    bool Designing() const;
    // The combo kinds' part of ShowCellEditor.
    void ShowCombo(int col, int row, const platform::TRect &r, int w, int h, const QString &text);
    // The other special kinds' parts of ShowCellEditor and ApplyCellEditor
    // (SpecialEditorSteps.cpp); Text is the cell's edit text, Col the
    // displayed column and RealCol the real one.
    void ShowSpecial(TEditorFamily family, int col, int row, const platform::TRect &r, int w, int h,
                     const QString &text);
    void ApplySpecial(TEditorFamily family, int realCol, int row);
    // The edit link's parts of them (EditLinkSteps.cpp).
    void ShowLink(int col, int row, const platform::TRect &r, const QString &text);
    void ApplyLink(int realCol, int row);

    TExtStringGrid &m_grid;
    const TEditorFactory &m_factory;
    TEditSession m_session;
    TGridKeys m_keys{m_grid, m_session};
    TGridMouse m_mouse{m_grid, m_session};
    QPointer<TGridCombo> m_combo;
    std::array<QPointer<QWidget>, efFamilyCount> m_editors;
    bool m_destroying = false;
    // The last spin values a column handed on, for a spin editor made
    // later (EditorAccessors.cpp).
    struct TSpinValues {
        int Min = 0, Max = 0, Step = 1;
    };
    std::optional<TSpinValues> m_columnSpin;
    void LoadColumnSpin(QWidget *spin) const;
};

std::unique_ptr<IGridEditing> MakeGridEditDispatch(TExtStringGrid &grid);

} // namespace grid
