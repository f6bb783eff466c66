#pragma once
// Stand-in for the column grid: a table offering exactly what the
// configurator's window uses of the grid. The real grid replaces it; code
// using it does not change.
//
// - Row 0 is the fixed header row; Cells[c][0] is the header of column c.
// - Cells of the data rows: a cell never written reads ""; writing "" blanks
//   it. Program writes through SetCells and RowCount report nothing.
// - Lowering RowCount hides the last rows but keeps their texts; raising it
//   shows them again, so a caller wanting an empty row blanks it itself.
// - OnCellsChanged fires only after the grid's own changes: an in-place edit
//   accepted by the user.
// - edComboList columns edit through a drop-down of ComboItems only;
//   OnComboChange fires at each selection change while it is open.

#include "platform/controls/Controls.h"

#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

enum TEditorType { edNormal, edComboList };

class TExtColumnGrid;

class TGridColumnItem {
public:
    const QString &Header() const { return m_header; }
    // Also writes the caption into row 0 of the column.
    void SetHeader(const QString &header);
    int Width() const { return m_width; }
    void SetWidth(int width);
    TEditorType Editor() const { return m_editor; }
    void SetEditor(TEditorType editor) { m_editor = editor; }
    const QStringList &ComboItems() const { return m_comboItems; }
    void SetComboItems(const QStringList &items) { m_comboItems = items; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    int Index() const { return m_index; }

private:
    friend class TGridColumnCollection;
    TGridColumnItem(TExtColumnGrid *grid, int index) : m_grid(grid), m_index(index) {}
    TExtColumnGrid *m_grid;
    int m_index;
    QString m_header;
    int m_width = 64;
    TEditorType m_editor = edNormal;
    QStringList m_comboItems;
    bool m_readOnly = false;
};

class TGridColumnCollection {
public:
    explicit TGridColumnCollection(TExtColumnGrid *grid) : m_grid(grid) {}
    TGridColumnItem *Add();
    int Count() const { return static_cast<int>(m_items.size()); }
    // nullptr outside the collection.
    TGridColumnItem *Items(int index) const;

private:
    TExtColumnGrid *m_grid;
    std::vector<std::unique_ptr<TGridColumnItem>> m_items;
};

using TCellsChangedEvent = std::function<void(platform::TObject *Sender, const platform::TRect &R)>;
using TComboChangeEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, int AItemIndex, const QString &ASelection)>;
using TControlComboSelectEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, int ItemIndex,
                                                    const QString &CtrlID, const QString &CtrlValue)>;

class TExtColumnGrid : public QTableWidget, public platform::TControl {
public:
    explicit TExtColumnGrid(QWidget *parent = nullptr);
    ~TExtColumnGrid() override;

    TGridColumnCollection &Columns() { return m_columns; }
    int ColCount() const { return m_columns.Count(); }

    int RowCount() const { return m_rowCount; }
    // At least 1 (the header row).
    void SetRowCount(int value);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    // Current row, at least 1 while data rows exist. Setting it selects that
    // data row (the current column stays); out of range selects nothing new.
    int Row() const;
    void SetRow(int row);
    int FixedRowHeight() const { return m_fixedRowHeight; }
    void SetFixedRowHeight(int value);
    // Header texts in column order.
    QStringList ColumnHeaders() const;

    // True while an in-place editor is open.
    bool EditorMode() const { return state() == QAbstractItemView::EditingState; }
    // Ends an in-place edit that is open: its value goes into the cell (a
    // change reports as the user's) and the editor closes. Nothing happens
    // when no editor is open.
    void HideInplaceEdit();

    TCellsChangedEvent OnCellsChanged;
    TComboChangeEvent OnComboChange;
    // Never fired: the stand-in has no cells with embedded controls.
    TControlComboSelectEvent OnControlComboSelect;

    // Used by the column items and the editor.
    void ColumnChanged(int col);
    void ComboSelectionChanged(int col, int row, int index, const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    void ShowCell(int col, int row);
    void UserEdited(QTableWidgetItem *item);

    TGridColumnCollection m_columns{this};
    std::map<std::pair<int, int>, QString> m_cells; // (col, row) -> text
    int m_rowCount = 2;
    int m_fixedRowHeight = 22;
    bool m_programWrite = false;
};
