/*
 * Builds and tears down the extended string grid and adapts it to the two interfaces its parts
 * call back through. THost is the host the cell model reaches the widget by: each call forwards to
 * the grid until Detach, after which it gives the base host's answers, a neutral value, or does
 * nothing. TView gives the data services the grid's rows, sort counters, compare events, filter
 * and grouping hooks. The constructor makes the host inside the base grid's model factory, wires
 * the settings groups' change hooks to repaints, and replaces the plain editing with the default
 * editing last. The destructor removes editors, timers and the form listener before the model is
 * marked as destroying and the host detached.
 */
#include "grid/core/ExtStringGrid.h"

#include "grid/core/CellKinds.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/EditLink.h"

#include "grid/core/operations/ControlEditors.h"
#include "grid/core/operations/FilterLists.h"
#include "grid/core/satellite/SearchPanel.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/StyleServices.h"

#include "platform/controls/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TColor;
using platform::TGridCoord;
using platform::TGridRect;
using platform::TPoint;
using platform::TRect;

// ---- start-up registrations

QEvent::Type GridEditDoneEvent()
{
    // The function-local static registers the event type once on the first call, and every later
    // call returns the same value. The grid constructor calls both functions, so the types exist
    // before any grid posts such an event.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type DTPShiftFocusEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QString CellBlockMimeType() { return QStringLiteral("application/x-sms-grid-cells"); }

// ---- the model's view of the widget

// Forwards the model's requests to its grid; after the grid's teardown has
// begun (Detach) it answers as a plain host and forwards nothing.
class TExtStringGrid::THost : public TExtGridHost {
public:
    // The host is owned by the model, not by the grid. It holds only this pointer, which Detach
    // clears.
    explicit THost(TExtStringGrid *grid) : m_grid(grid) {}
    void Detach() { m_grid = nullptr; }

    // The base grid's hooks.
    void RepaintCell(int col, int row) override
    {
        if (m_grid)
            m_grid->RepaintCell(col, row);
    }
    void InvalidateCell(int col, int row) override
    {
        if (m_grid)
            m_grid->InvalidateCell(col, row);
    }
    // Query answers after Detach: no parent window, plain display text, no wide text.
    bool HasParentWindow() const override { return m_grid && m_grid->HasParentWindow(); }
    void GetDisplText(int col, int row, QString &value) override
    {
        if (m_grid)
            m_grid->GetDisplText(col, row, value);
    }
    bool DisplTextIsPlain() const override { return !m_grid || m_grid->DisplTextIsPlain(); }
    bool HasDisplWideText() const override { return m_grid && m_grid->HasDisplWideText(); }
    void GetHiddenRowDisplText(int col, int realRow, QString &value) override
    {
        if (m_grid)
            m_grid->GetHiddenRowDisplText(col, realRow, value);
    }
    void GetDisplWideText(int col, int row, QString &value) override
    {
        if (m_grid)
            m_grid->GetDisplWideText(col, row, value);
    }
    void GetCellDefaults(int col, int row, TCellDefaults &defaults) override
    {
        if (m_grid)
            m_grid->GetCellDefaults(col, row, defaults);
    }
    void CellTextChanged(int col, int row) override
    {
        if (m_grid)
            m_grid->CellTextChanged(col, row);
    }
    void LastRowChanged() override
    {
        if (m_grid)
            m_grid->LastRowChanged();
    }
    void ExportNotification(int state, int row) override
    {
        if (m_grid)
            m_grid->ExportNotification(state, row);
    }

    // The view.
    int Col() const override { return m_grid ? m_grid->Col() : TExtGridHost::Col(); }
    // The current cell moves only onto a normal cell, so only while the
    // grid has one (no rows or no columns left: none to move to).
    void SetCol(int value) override
    {
        // Values outside the non-fixed range are dropped silently rather than passed to the grid.
        if (m_grid && HasNormalCell() && value >= m_grid->FixedCols() && value < m_grid->ColCount())
            m_grid->SetCol(value);
    }
    int Row() const override { return m_grid ? m_grid->Row() : TExtGridHost::Row(); }
    void SetRow(int value) override
    {
        if (m_grid && HasNormalCell() && value >= m_grid->FixedRows() && value < m_grid->RowCount())
            m_grid->SetRow(value);
    }
    int TopRow() const override { return m_grid ? m_grid->TopRow() : TExtGridHost::TopRow(); }
    void SetTopRow(int value) override
    {
        if (m_grid)
            m_grid->SetTopRow(value);
    }
    int LeftCol() const override { return m_grid ? m_grid->LeftCol() : TExtGridHost::LeftCol(); }
    TRect Selection() const override
    {
        if (!m_grid)
            return TExtGridHost::Selection();
        const TGridRect s = m_grid->Selection();
        return TRect(s.Left, s.Top, s.Right, s.Bottom);
    }
    void SetSelection(const TRect &value) override
    {
        if (m_grid)
            m_grid->SetSelection(TGridRect{value.Left, value.Top, value.Right, value.Bottom});
    }
    // A detached host reports no visible rows or columns.
    int VisibleRowCount() const override { return m_grid ? m_grid->VisibleRowCount() : 0; }
    int VisibleColCount() const override { return m_grid ? m_grid->VisibleColCount() : 0; }
    void MoveColRow(int col, int row) override
    {
        // The move is made only when both indices lie in the normal (non-fixed) cells; any other
        // target is ignored.
        if (m_grid && col >= m_grid->FixedCols() && col < m_grid->ColCount() && row >= m_grid->FixedRows()
            && row < m_grid->RowCount())
            m_grid->MoveColRow(col, row, true, true);
    }
    // A detached host allows any selection.
    bool SelectCell(int col, int row) override { return !m_grid || m_grid->SelectCell(col, row); }
    bool RowSelectOption() const override { return m_grid && m_grid->Options().Contains(platform::goRowSelect); }
    void SetRowSelectOption(bool value) override
    {
        if (!m_grid)
            return;
        platform::TGridOptions options = m_grid->Options();
        // goRowSelect is switched through SetOptions so that the grid applies the changed option
        // set.
        value ? options.Include(platform::goRowSelect) : options.Exclude(platform::goRowSelect);
        m_grid->SetOptions(options);
    }
    bool EditingOption() const override { return m_grid && m_grid->Options().Contains(platform::goEditing); }
    // The platform takes a fixed count below its count only; a grid left
    // without rows (columns) has none fixed, which CountsChanged settles.
    void SetPlatformFixedRows(int value) override
    {
        // Comparing with the base grid's own count skips setting an unchanged value.
        if (m_grid && value >= 0 && value < m_grid->Layout().Rows.Count() && value != m_grid->TBaseGrid::FixedRows())
            m_grid->TBaseGrid::SetFixedRows(value);
    }
    void SetPlatformFixedCols(int value) override
    {
        if (m_grid && value >= 0 && value < m_grid->Layout().Cols.Count() && value != m_grid->TBaseGrid::FixedCols())
            m_grid->TBaseGrid::SetFixedCols(value);
    }
    void CountsChanged() override
    {
        // The grid is told the counts as they stand after the change.
        if (m_grid)
            m_grid->CountsChanged(m_grid->ColCount(), m_grid->RowCount());
    }

    // Repaints.
    void RepaintRow(int row) override
    {
        if (m_grid)
            m_grid->RepaintRow(row);
    }
    void RepaintCol(int col) override
    {
        if (m_grid)
            m_grid->RepaintCol(col);
    }
    void RepaintRect(const TRect &cells) override
    {
        if (m_grid)
            m_grid->RepaintRect(cells);
    }
    void Invalidate() override
    {
        if (m_grid)
            m_grid->Invalidate();
    }
    bool IsVisible() const override { return m_grid && m_grid->isVisible(); }
    void SetRedraw(bool on) override
    {
        if (m_grid)
            m_grid->setUpdatesEnabled(on);
    }
    void DrawBorder() override
    {
        if (m_grid)
            m_grid->DrawBorder();
    }

    // Events and hooks.
    void NotifyCellsChanged(const TRect &R) override
    {
        if (m_grid)
            m_grid->NotifyCellsChanged(R);
    }
    // Only the OnCellsChanged event is raised here, while NotifyCellsChanged goes to the grid's
    // own handler.
    void CellsChanged(const TRect &R) override
    {
        if (m_grid && m_grid->OnCellsChanged)
            m_grid->OnCellsChanged(m_grid, R);
    }
    // True only when an OnGetDisplText handler is assigned.
    bool HasDisplText() const override { return m_grid && m_grid->OnGetDisplText; }
    void FloatingFooterChanged() override
    {
        if (m_grid) {
            // The whole grid is repainted before the floating footer is updated.
            m_grid->Invalidate();
            m_grid->UpdateFooter();
        }
    }
    void CalcFooter(int col) override
    {
        if (m_grid)
            m_grid->CalcFooter(col);
    }
    void CellsLoaded() override
    {
        if (m_grid)
            m_grid->CellsLoaded();
    }
    void OnRowDisjunctSelect(int row, bool state, bool &allow) override
    {
        if (m_grid && m_grid->OnRowDisjunctSelect)
            m_grid->OnRowDisjunctSelect(m_grid, row, state, allow);
    }
    void OnRowDisjunctSelected(int row) override
    {
        if (m_grid && m_grid->OnRowDisjunctSelected)
            m_grid->OnRowDisjunctSelected(m_grid, row);
    }
    void GetCheckTrue(int col, int row, QString &value) override
    {
        if (m_grid)
            m_grid->GetCheckTrue(col, row, value);
    }
    void GetCheckFalse(int col, int row, QString &value) override
    {
        if (m_grid)
            m_grid->GetCheckFalse(col, row, value);
    }
    void GetCellFloatFormat(int col, int row, QString &format) override
    {
        if (m_grid)
            m_grid->GetCellFloatFormat(col, row, format);
    }
    TCellType GetCellType(int col, int row) override
    {
        return m_grid ? m_grid->GetCellType(col, row) : TExtGridHost::GetCellType(col, row);
    }
    void ColumnHeadersChanged() override
    {
        if (m_grid)
            m_grid->ColumnHeadersChanged();
    }
    void OnCalcFooter(int col, int row, QString &value, bool &assigned) override
    {
        // assigned tells the caller whether a handler ran; value is left untouched when none is
        // assigned.
        assigned = m_grid && m_grid->OnCalcFooter;
        if (assigned)
            m_grid->OnCalcFooter(m_grid, col, row, value);
    }
    void RowMoved(int from, int to) override
    {
        if (m_grid)
            m_grid->RowMovedDone(from, to);
    }
    void ColumnMoved(int from, int to) override
    {
        if (m_grid)
            m_grid->ColumnMovedDone(from, to);
    }
    void EndEdit() override
    {
        if (m_grid)
            m_grid->EndEdit();
    }
    void RemapControlRows(const TIndexRemap &remap) override
    {
        if (m_grid)
            m_grid->RemapControls(remap, true);
    }
    void RemapControlCols(const TIndexRemap &remap) override
    {
        if (!m_grid)
            return;
        // Column remaps also reach the undo/redo store when the grid has one; row remaps move only
        // the controls.
        m_grid->RemapControls(remap, false);
        if (TExtGridUndoRedo *undo = m_grid->UndoRedo())
            undo->RemapColumns(remap);
    }
    void SetRowsControlsVisible(const std::vector<int> &realRows, bool visible) override
    {
        if (!m_grid)
            return;
        // One pass over the controls (most grids hold none), each row found
        // by halving.
        TControlList &list = m_grid->m_controlList;
        for (int i = 0; i < list.Count(); ++i) {
            TControlItem *item = list.GetControl(i);
            // std::binary_search needs realRows sorted ascending. Items without a control are
            // skipped.
            if (item->Control && std::binary_search(realRows.begin(), realRows.end(), item->Y))
                item->Control->SetVisible(visible);
        }
    }
    void CellControlsUpdate() override
    {
        if (m_grid)
            m_grid->CellControlsUpdate();
    }

private:
    // True when at least one non-fixed column and row exist. For example, FixedCols 1 with
    // Cols.Count 1 gives false.
    bool HasNormalCell() const
    {
        const platform::TGridLayout &layout = m_grid->Layout();
        return layout.FixedCols < layout.Cols.Count() && layout.FixedRows < layout.Rows.Count();
    }

    // Null after Detach. Every forwarding call checks it first.
    TExtStringGrid *m_grid;
};

// ---- the data services' view of the widget

class TExtStringGrid::TView : public IGridView, public IFilterGroupView {
public:
    // Held by reference. The grid owns this view through m_view, so the view never outlives it.
    explicit TView(TExtStringGrid &grid) : m_grid(grid) {}

    int Row() const override { return m_grid.Row(); }
    void SetRow(int row) override { m_grid.SetRow(row); }
    int TopRow() const override { return m_grid.TopRow(); }
    void SetTopRow(int row) override { m_grid.SetTopRow(row); }
    void RepaintRow(int row) override { m_grid.RepaintRow(row); }
    TNavigation &Navigation() override { return m_grid.Navigation(); }
    TColumnSize &ColumnSize() override { return m_grid.ColumnSize(); }
    TFilter &Filter() override { return m_grid.Filter(); }
    TGrouping &Grouping() override { return m_grid.Grouping(); }
    int ColWidths(int col) override { return m_grid.ColWidths(col); }
    void SetColWidths(int col, int width) override { m_grid.SetColWidths(col, width); }
    bool Designing() override { return m_grid.ComponentState().Contains(platform::csDesigning); }
    void SortSwapRows(int row1, int row2) override { m_grid.SortSwapRows(row1, row2); }
    bool PermuteSortedRows(int first, const std::vector<int> &order) override
    {
        return m_grid.PermuteSortedRows(first, order);
    }
    void RowChanged(int oldRow, int newRow) override
    {
        if (m_grid.OnRowChanged)
            m_grid.OnRowChanged(&m_grid, oldRow, newRow);
    }
    int CustomCompare(const QString &text1, const QString &text2) override
    {
        // Without an OnCustomCompare handler the texts compare as equal (0). RawCompare below does
        // the same with OnRawCompare.
        int result = 0;
        if (m_grid.OnCustomCompare)
            m_grid.OnCustomCompare(&m_grid, text1, text2, result);
        return result;
    }
    int RawCompare(int col, int row1, int row2) override
    {
        int result = 0;
        if (m_grid.OnRawCompare)
            m_grid.OnRawCompare(&m_grid, col, row1, row2, result);
        return result;
    }
    void ColumnFormat(int col, int &style, QString &prefix, QString &suffix) override
    {
        m_grid.GetColumnFormat(col, style, prefix, suffix);
    }
    bool CompareHandlersAssigned() override
    {
        // True when any one of the three handlers is assigned.
        return m_grid.OnGetFormat || m_grid.OnCustomCompare || m_grid.OnRawCompare;
    }
    bool IsCheckBoxCell(int col, int row) override { return IsCheckKind(m_grid.GetCellType(col, row)); }
    TCellGraphic *CellGraphic(int col, int row) override { return m_grid.GetCellGraphic(col, row); }
    int CellImageKey(int col, int row) override { return m_grid.GetCellImageKey(col, row); }
    QString CheckTrue(int col, int row) override
    {
        // Starts from the grid-wide checked text, which the per-cell hook may then replace.
        QString checked = m_grid.CheckTrue();
        m_grid.GetCheckTrue(col, row, checked);
        return checked;
    }
    bool IsIgnoredColumn(int col) override { return m_grid.IsIgnoredColumn(col); }
    void RowsReordered() override
    {
        // The bar under the grid shows the hits of rows that moved.
        if (m_grid.SearchFooter().Visible() && m_grid.SearchPanel())
            m_grid.SearchPanel()->update();
    }
    // References, so the sort service reads and updates the grid's own direction, sort row and
    // counters in place.
    int &SortDir() override { return m_grid.SortDir; }
    int &SortRow() override { return m_grid.SortRow; }
    int &Swaps() override { return m_grid.Swaps; }
    int &Compares() override { return m_grid.Compares; }
    bool FilterNormalCellsOnly() const override { return m_grid.FilterNormalCellsOnly(); }
    bool MatchFilter(int row) override { return m_grid.MatchFilter(row); }
    // Only the pointer is stored, not a copy of the prepared filter.
    void SetFilterPass(const TRowFilter *prepared) override { m_grid.m_filterPass = prepared; }
    bool HasFilterProgress() const override { return static_cast<bool>(m_grid.OnFilterProgress); }
    void FilterProgress(int percent) override
    {
        if (m_grid.OnFilterProgress)
            m_grid.OnFilterProgress(&m_grid, percent);
    }
    // Grouping sorts with the plain QSort, not the indexed sort.
    void SortForGrouping() override { m_grid.QSort(); }
    void InsertColumns(int col, int count) override { m_grid.InsertCols(col, count); }
    void RemoveColumns(int col, int count) override { m_grid.RemoveCols(col, count); }
    void GroupCalcEvent(int col, int fromRow, int toRow, double &res) override
    {
        if (m_grid.OnGroupCalc)
            m_grid.OnGroupCalc(&m_grid, col, fromRow, toRow, res);
    }
    void SearchFooterRelayout() override
    {
        // One pixel wider and back: the bar lays its parts out anew.
        if (m_grid.SearchFooter().Visible() && m_grid.SearchPanel()) {
            TSearchPanel *panel = m_grid.SearchPanel();
            // The width is raised by one and put back, so the bar ends at its former size.
            panel->resize(panel->width() + 1, panel->height());
            panel->resize(panel->width() - 1, panel->height());
        }
    }

private:
    TExtStringGrid &m_grid;
};

// ---- construction and teardown

TExtStringGrid::TExtStringGrid(QWidget *parent)
    : TBaseGrid(parent,
                [this](platform::TCellStore &store, platform::TGridLayout &layout, TBaseGridHost &) {
                    // The factory runs inside the base constructor. It makes the host and hands it
                    // to the cells through AdoptHost, so the model owns it. THost only stores the
                    // pointer, which is why this can be captured before the grid is fully built.
                    auto host = std::make_unique<THost>(this);
                    auto cells = std::make_unique<TExtGridCells>(store, layout, *host);
                    cells->AdoptHost(std::move(host));
                    return cells;
                }),
      FQLXGradient(DefaultFixedGradientColors())
{
    // The platform grid asks its editing hooks from the first count change
    // on: the plain part answers until the real one is made (below).
    m_editing = MakePlainGridEditing(*this);
    m_view = std::make_unique<TView>(*this);
    // SetServices also passes the statistics service on to the model.
    SetServices(DefaultGridServices());
    // The gradient ends are set here, after the default colours were given in the initializer
    // list.
    FQLXGradient[fgFrom] = 0xFFFFFF;
    FQLXGradient[fgTo] = platform::ColorToRGB(platform::clBtnFace);
    m_controlLook.OnFixedGradient = [this](TFixedGradientRole role, TColor value) { SetQLXGradient(role, value); };
    // The model owns the host it was made with (it may reach it while the
    // base grid's parts go).
    m_host = static_cast<THost *>(&Model().ExtHost());
    // The settings groups report to the grid.
    m_navigation.OnChange = [this](platform::TObject *sender) { EmptyHookB(sender); };
    MouseActions().OnChange = [this](platform::TObject *sender) { EmptyHookA(sender); };
    MouseActions().OnIsDesigning = [this](platform::TObject *, bool &designing) { IsDesignTime(designing); };
    MouseActions().OnInvalidate = [this](platform::TObject *) { RepaintGrid(); };
    m_bands.OnChange = [this](platform::TObject *) { Invalidate(); };
    ShowModified().OnChange = [this](platform::TObject *) { RepaintCol(0); };
    m_progressAppearance.OnChange = [this](platform::TObject *) { Invalidate(); };
    Model().CellNode().OnChange = [this](platform::TObject *) { Invalidate(); };
    m_filterDropDown.OnChange = [this](platform::TObject *) { Invalidate(); };
    m_controlLook.OnChange = [this](platform::TObject *) { Invalidate(); };
    m_backGround.OnChange = [this](platform::TObject *) { Invalidate(); };
    m_searchFooter.OnChange = [this](platform::TObject *) { UpdateSearchFooter(); };
    CreateSearchPanel();
    CreateSatellites();
    // A change of scGrid repaints the whole grid. Any other change repaints only the last fixed
    // row, and nothing when there are no fixed rows.
    SortSettings().OnChange = [this](TSortSettings *, TSortSettingsChange what) {
        if (what == scGrid)
            Invalidate();
        else if (TBaseGrid::FixedRows() > 0)
            RepaintRow(TBaseGrid::FixedRows() - 1);
    };
    SortSettings().OnSort = [this](TSortSettings *, bool indexed) {
        if (indexed)
            QSortIndexed();
        else
            QSort();
    };
    // The stretch column is applied only once the grid has a parent.
    m_columnSize.OnStretchChange = [this](platform::TObject *) {
        if (parentWidget())
            StretchColumn(m_columnSize.StretchColumn());
    };
    m_mergedColumns.OnChange = [this](platform::TObject *, int, int) { Model().ApplyMergedColumns(m_mergedColumns); };
    FTones.Background = {platform::clNone, platform::clNone, platform::clNone};

    SetRowCount(10);
    resize(400, 250);
    SetAutoSize(false);

    // A form that owns the grid tells it of its resizes.
    m_form = dynamic_cast<platform::TForm *>(parent);
    if (m_form && !Designing()) {
        m_form->AddResizeListener(this, [this](platform::TForm *form) { OwnerFormResize(form); });
        // The token lets the destructor see whether the form is already gone before it removes the
        // listener.
        m_formLife = m_form->LifeToken();
        // OwnerFormResize grows the grid by the form's change from these sizes.
        PrevSizeX = m_form->width();
        PrevSizeY = m_form->height();
    }

    SetDefaultRowHeight(22);
    // The fixed row height starts equal to the default row height of 22.
    FFixedRowHeight = DefaultRowHeight();

    const TStyleEnvironment &env = StyleEnvironment();
    const platform::TPlatformProfile &profile = env.ProfileOrDefault();
    FIsWinXP = IsWinXPOrLater(env);
    // True for OS version 6.1 or later. For example, 6.0 gives false, while 6.1 and 10.0 give
    // true.
    FIsWin7 = profile.OsMajor > 6 || (profile.OsMajor == 6 && profile.OsMinor >= 1);
    FIsComCtl6 = IsComCtlVersion6(env);
    FIsWinVista = IsVistaOrLater(env);
    // The border colour that DrawBorder uses depends on whether the profile is XP or later.
    FBorderColor = FIsWinXP ? 0xB99D7F : 0x808080;
    FScrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    FOldLeftCol = LeftCol();
    FOldTopRow = RealRowIndex(TopRow());
    if (!Designing())
        FStyle = tsWindowsXP;
    // The event types are registered when the first grid is made.
    GridEditDoneEvent();
    DTPShiftFocusEvent();
    // When no default editing maker is set, the plain editing made at the start stays.
    if (const TGridEditingMaker &make = DefaultGridEditing())
        m_editing = make(*this);
}

TExtStringGrid::~TExtStringGrid()
{
    // The editors go before anything they could reach, and hear of no
    // focus change on their way.
    Destroying();
    // Nothing may call back into a grid on its way out: the window move
    // watch and the drag-scroll timer.
    HideFocusWindow();
    StopDragScroll();
    m_dropList.reset();
    m_dropCheckList.reset();
    // The control editors go without writing back (their exit reaches the grid).
    FCtrlEditing = false;
    m_controlEdit.reset();
    m_controlCombo.reset();
    // The editing part hears of the teardown before the inline editor is destroyed.
    m_editing->GridDestroying();
    DestroyEditor();
    // A form that goes first (destroying its children) has no list left.
    if (m_form && !m_formLife.expired())
        m_form->RemoveResizeListener(this);
    // Column sizes are saved while the model and the view still work.
    if (m_columnSize.Save() && m_services.ColumnSizes)
        m_services.ColumnSizes->SaveColSizes(Model(), View());
    Model().SetClearTextOnly(false);
    Model().SetSaveHiddenCells(false);
    // After this, CreateWnd, OwnerFormResize and Notification see Model().Destroying() and skip
    // their work.
    Model().MarkDestroying();
    // From here on the model reaches nothing of this grid; its cells (hidden
    // rows included) are freed with it.
    m_host->Detach();
}

IGridView &TExtStringGrid::View() { return *m_view; }

IFilterGroupView &TExtStringGrid::FilterView() { return *m_view; }

void TExtStringGrid::SetServices(const TGridServices &services)
{
    // The services are copied whole, and the statistics service is also set on the model.
    m_services = services;
    Model().SetColumnStatistics(services.Statistics);
}

void TExtStringGrid::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TExtStringGrid *>(source);
    // Sources of any other type are ignored.
    if (!s)
        return;
    // The source's accessors are reached through a non-const reference.
    auto &src = const_cast<TExtStringGrid &>(*s);
    SetFont(src.Font());
    FActiveCellColor = src.FActiveCellColor;
    FActiveCellColorTo = src.FActiveCellColorTo;
    SetActiveCellFont(src.m_activeCellFont);
    FActiveCellShow = src.FActiveCellShow;
    SetActiveRowShow(src.ActiveRowShow());
    SetAlign(src.Align());
    m_filterDropDown.Assign(&src.m_filterDropDown);
    FAutoFilterUpdate = src.FAutoFilterUpdate;
    SetAutoSize(src.FAutoSize);
    MouseActions().Assign(&src.MouseActions());
    m_navigation.Assign(&src.m_navigation);
    m_grouping.Assign(&src.m_grouping);
    m_searchFooter.Assign(&src.m_searchFooter);
    m_printSettings.Assign(&src.m_printSettings);
    m_filter.Assign(&src.m_filter);
    m_htmlSettings.Assign(&src.m_htmlSettings);
    m_bands.Assign(&src.m_bands);
    Model().CellNode().Assign(&src.Model().CellNode());
    m_nodeGlyphs.ExpandGlyph.Assign(src.m_nodeGlyphs.ExpandGlyph);
    m_nodeGlyphs.ContractGlyph.Assign(src.m_nodeGlyphs.ContractGlyph);
    SortSettings().Assign(&src.SortSettings());
    m_dragScrollOptions.Assign(&src.m_dragScrollOptions);
    m_dragDropSettings.Assign(&src.m_dragDropSettings);
    m_progressAppearance.Assign(&src.m_progressAppearance);
    m_columnSize.Assign(&src.m_columnSize);
    m_syncGrid.Assign(&src.m_syncGrid);
    m_focusHelper.Assign(&src.m_focusHelper);
    SetFixedRowAlways(src.FixedRowAlways());

    // Counts are copied before widths and heights, so the loops below cover every source column
    // and row.
    SetColCount(src.ColCount());
    SetRowCount(src.RowCount());
    SetFixedRows(src.FixedRows());
    SetFixedCols(src.FixedCols());
    SetDefaultColWidth(src.DefaultColWidth());
    SetDefaultRowHeight(src.DefaultRowHeight());
    SetFixedRowHeight(src.FixedRowHeight());
    SetFixedColWidth(src.FixedColWidth());
    FInvalidEntryTitle = src.FInvalidEntryTitle;
    FInvalidEntryIcon = src.FInvalidEntryIcon;
    FInvalidEntryText = src.FInvalidEntryText;
    SetOptions(src.Options());
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, src.ColWidths(c));
    SetColumnHeaders(src.ColumnHeaders());
    for (int r = 0; r < RowCount(); ++r)
        SetRowHeights(r, src.RowHeights(r));
    SetScrollBars(src.ScrollBars());
    FScrollColor = src.FScrollColor;
    SetScrollType(src.FScrollType);
    FScrollWidth = src.FScrollWidth;
    // The cell contents come last, after the counts they must fit.
    AssignCells(source);
}

void TExtStringGrid::AssignCells(const platform::TPersistent *source)
{
    // The cells go through the grid's text stream (texts and widths); the
    // file service does the work.
    auto *s = dynamic_cast<TExtStringGrid *>(const_cast<platform::TPersistent *>(source));
    // Nothing is copied without a file service, from a source of another type, or from the grid
    // itself.
    if (!s || s == this || !m_services.Files)
        return;
    m_services.Files->AssignCells(*this, *s);
    Invalidate();
}

void TExtStringGrid::Loaded()
{
    Model().ShowColumnHeaders();
    Model().ShowRowHeaders();
    if (FAutoSize)
        AutoSizeColumns(false, 4);
    if (m_columnSize.Save() && m_services.ColumnSizes)
        m_services.ColumnSizes->LoadColSizes(Model(), View());
    // The current fixed counts are recorded in the model as minimums, and the row count as the
    // maximum.
    Model().SetFixedRowsMin(TBaseGrid::FixedRows());
    Model().SetFixedColsMin(TBaseGrid::FixedCols());
    Model().SetMaxRowCount(RowCount());
    FLoaded = true;
    // goAlwaysShowEditor moves into the navigation's always-edit setting and is cleared from the
    // options.
    if (Options().Contains(platform::goAlwaysShowEditor)) {
        m_navigation.SetAlwaysEdit(true);
        platform::TGridOptions options = Options();
        options.Exclude(platform::goAlwaysShowEditor);
        SetOptions(options);
    }
    // The look is set to glCustom first and then back to glQLX through SetLook, so SetLook runs
    // with a different previous value.
    if (FLook == glQLX) {
        FLook = glCustom;
        SetLook(glQLX);
    }
    // On profiles older than XP the themed control style falls back to classic, except at design
    // time.
    if (!FIsWinXP && m_controlLook.ControlStyle() == csTheme && !Designing())
        m_controlLook.SetControlStyle(csClassic);
    if (FAutoThemeAdapt && !Designing())
        ThemeAdapt();
    ApplyStyleColors();
    InitOrigColSizes();
    SetColumnOrder();
    // Enable was only stored while the settings were read.
    if (m_balloon.Enable())
        BalloonInit();
}

void TExtStringGrid::CreateWnd()
{
    // A window made during teardown gets none of this setup.
    if (Model().Destroying())
        return;
    if (m_columnSize.Save() && m_services.ColumnSizes)
        m_services.ColumnSizes->LoadColSizes(Model(), View());
    // XP styling stays on only when themes are active in the profile.
    FIsWinXP = FIsWinXP && StyleEnvironment().ProfileOrDefault().ThemesActive;
    UpdateSearchFooter();
    if (OnCreatedSearchFooter)
        OnCreatedSearchFooter(this);
    LayoutSatellites();
    if (OnCreatedFloatingFooter)
        OnCreatedFloatingFooter(this);
    if (m_balloon.Enable())
        BalloonInit();
}

void TExtStringGrid::SetBounds(int left, int top, int width, int height)
{
    if (FIntegralHeight && !LockUpdate() && DefaultRowHeight() > 0) {
        // The scroll bar's height counts only when a horizontal bar is allowed and the columns do
        // not all fit.
        const bool horizontalBar = ScrollBars() == platform::ssHorizontal || ScrollBars() == platform::ssBoth;
        const int scroll = horizontalBar && VisibleColCount() + TBaseGrid::FixedCols() < ColCount()
            ? style()->pixelMetric(QStyle::PM_ScrollBarExtent)
            : 0;
        const int border = BorderStyle() == platform::bsSingle ? 2 : 0;
        // The height is cut to a whole number of default rows. For example, 250 high with rows of
        // 22, no bar and a single border gives (250 - 2) / 22 = 11 rows, so 242 + 0 + 4 = 246.
        height = (height - scroll - border) / DefaultRowHeight() * DefaultRowHeight() + scroll + 2 * border;
    }
    TBaseGrid::SetBounds(left, top, width, height);
}

void TExtStringGrid::Invalidate()
{
    // One invalidate is skipped when FEditChange is set, and the flag is cleared so the next one
    // goes through.
    if (FEditChange) {
        FEditChange = false;
        return;
    }
    TBaseGrid::Invalidate();
}

void TExtStringGrid::Resize()
{
    TBaseGrid::Resize();
    SizeColumnsWithGrid();
    LayoutSatellites();
    if (OnGridResize)
        OnGridResize(this);
    // A gradient spans the client area (see PaintCellBackGround), so every cell's slice changes
    // with the size and the whole grid must be redrawn.
    if ((m_backGround.Display() == bdGradientHorz || m_backGround.Display() == bdGradientVert)
        && m_backGround.ColorTo() != platform::clNone)
        Invalidate();
    CellControlsUpdate();
}

void TExtStringGrid::OwnerFormResize(platform::TForm *form)
{
    if (Designing() || Model().Destroying())
        return;
    if (FSizeWithForm) {
        // The grid grows by the form's change since the last recorded size. For example, a form
        // going from 800 to 850 wide turns a 400-wide grid into 450. The recorded sizes move only
        // when the result is positive.
        const int w = form->width() + width() - PrevSizeX;
        const int h = form->height() + height() - PrevSizeY;
        if (w > 0 && h > 0) {
            resize(w, h);
            PrevSizeX = form->width();
            PrevSizeY = form->height();
        }
    }
    // The form's own resize handler runs as a listener of its own; the
    // stretch column fills the grid again.
    StretchColumn(m_columnSize.StretchColumn());
}

void TExtStringGrid::Notification(platform::TComponent *component, platform::TOperation operation)
{
    // Pointers to a component being removed are cleared. A sync grid is let go only while the
    // model is not destroying.
    if (operation == platform::opRemove) {
        if (component == FGridImages)
            FGridImages = nullptr;
        if (component == FContainer)
            FContainer = nullptr;
        if (!Model().Destroying() && component == m_syncGrid.Grid())
            m_syncGrid.SetGrid(nullptr);
        if (auto *notifier = dynamic_cast<TGridChangeNotifier *>(component))
            Model().UnRegisterNotifier(notifier);
        // The null check keeps a null component from matching an unset checker and clearing it.
        if (component && component == m_checkerComponent) {
            m_checkerComponent = nullptr;
            Model().SetCellChecker(nullptr);
        }
        if (component && component == FEditLink)
            FEditLink = nullptr;
    }
    TBaseGrid::Notification(component, operation);
}

void TExtStringGrid::SetEditLink(TEditLink *value) { platform::ReplaceWatched(*this, FEditLink, value); }

} // namespace grid
