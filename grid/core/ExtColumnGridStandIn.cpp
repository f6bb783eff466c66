/*
 * Backs the column grid with a table widget: cell text lives in a map keyed by (column, row), row
 * 0 shows as the horizontal header, and grid row r is table row r - 1. Column items store header,
 * width and read-only state and push each change through ColumnChanged, which sizes the column and
 * re-applies cell flags. While m_programWrite is set, itemChanged is ignored, so only user edits
 * reach UserEdited, which updates the map and raises OnCellsChanged. A delegate gives edComboList
 * columns a drop-down whose choices are reported through ComboSelectionChanged.
 */
#include "grid/core/ExtColumnGridStandIn.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

using platform::Dispatch;

namespace {

// In-place editors: a drop-down list for edComboList columns, the default
// line editor otherwise.
class ColumnDelegate : public QStyledItemDelegate {
public:
    explicit ColumnDelegate(TExtColumnGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Items returns null out of range, so a column without an item gets the default line
        // editor.
        const TGridColumnItem *column = m_grid->Columns().Items(index.column());
        if (!column || column->Editor() != edComboList)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->addItems(column->ComboItems());
        const int col = index.column();
        // Table row 0 is grid row 1, because grid row 0 is the header.
        const int row = index.row() + 1;
        connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo, col, row](int i) {
            // "ready" is set only after setEditorData has selected the cell's text, so index
            // changes from addItems and that first selection are not reported as choices.
            if (combo->property("ready").toBool())
                m_grid->ComboSelectionChanged(col, row, i, combo->itemText(i));
        });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // findText gives -1 when the cell text is not among the combo items, leaving nothing
            // selected.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            combo->setProperty("ready", true);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // With nothing selected the cell keeps its old text.
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TExtColumnGrid *m_grid;
};

} // namespace

void TGridColumnItem::SetHeader(const QString &header)
{
    m_header = header;
    // Row 0 of the map is what ShowCell puts into the horizontal header.
    m_grid->SetCells(m_index, 0, header);
}

void TGridColumnItem::SetWidth(int width)
{
    m_width = width;
    m_grid->ColumnChanged(m_index);
}

void TGridColumnItem::SetReadOnly(bool value)
{
    m_readOnly = value;
    // Read-only state only takes effect when ColumnChanged re-applies the flags of every body cell
    // in the column.
    m_grid->ColumnChanged(m_index);
}

TGridColumnItem *TGridColumnCollection::Add()
{
    // The new item's index is the count before the push, which equals its position.
    m_items.push_back(std::unique_ptr<TGridColumnItem>(new TGridColumnItem(m_grid, Count())));
    // ColumnChanged widens the table when it has fewer columns than items.
    m_grid->ColumnChanged(Count() - 1);
    return m_items.back().get();
}

TGridColumnItem *TGridColumnCollection::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

TExtColumnGrid::TExtColumnGrid(QWidget *parent) : QTableWidget(parent), TControl(this)
{
    m_clickFromMouse = false;
    setItemDelegate(new ColumnDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(m_fixedRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::Box);
    verticalHeader()->setDefaultSectionSize(22);
    // Two grid rows: the header row plus one table row.
    SetRowCount(2);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Program writes also emit itemChanged; the flag keeps them from counting as edits.
        if (!m_programWrite)
            UserEdited(item);
    });
}

TExtColumnGrid::~TExtColumnGrid() = default;

void TExtColumnGrid::ColumnChanged(int col)
{
    if (col < 0)
        return;
    m_programWrite = true;
    // The table only grows here; surplus columns stay.
    if (columnCount() < m_columns.Count())
        setColumnCount(m_columns.Count());
    if (const TGridColumnItem *column = m_columns.Items(col)) {
        setColumnWidth(col, column->Width());
        for (int row = 1; row < m_rowCount; ++row)
            ShowCell(col, row);
    }
    m_programWrite = false;
}

void TExtColumnGrid::SetRowCount(int value)
{
    // At least the header row; for example, 5 gives 4 table rows.
    value = qMax(1, value);
    m_programWrite = true;
    m_rowCount = value;
    setRowCount(value - 1);
    for (int row = 1; row < value; ++row)
        for (int col = 0; col < columnCount(); ++col)
            ShowCell(col, row);
    m_programWrite = false;
}

QString TExtColumnGrid::Cells(int col, int row) const
{
    const auto it = m_cells.find({col, row});
    return it == m_cells.end() ? QString() : it->second;
}

void TExtColumnGrid::SetCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0)
        return;
    // The map holds only non-empty text; Cells answers an empty string for any missing key.
    if (text.isEmpty())
        m_cells.erase({col, row});
    else
        m_cells[{col, row}] = text;
    m_programWrite = true;
    // Writing past the last column widens the table so the cell can be shown.
    if (col >= columnCount())
        setColumnCount(col + 1);
    ShowCell(col, row);
    m_programWrite = false;
}

void TExtColumnGrid::HideInplaceEdit()
{
    if (!EditorMode())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // The committed value reaches the model with m_programWrite clear, so UserEdited treats it
        // like a user edit.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TExtColumnGrid::ShowCell(int col, int row)
{
    // The header item is created on first use.
    if (row == 0) {
        auto *header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem();
            setHorizontalHeaderItem(col, header);
        }
        header->setText(Cells(col, 0));
        return;
    }
    // Cells outside the table are kept in the map only and appear once the table grows.
    if (row >= m_rowCount || col >= columnCount())
        return;
    QTableWidgetItem *cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem();
        setItem(row - 1, col, cell);
    }
    cell->setText(Cells(col, row));
    const TGridColumnItem *column = m_columns.Items(col);
    // A column without an item stays editable.
    const bool readOnly = column && column->ReadOnly();
    cell->setFlags(readOnly ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                            : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
}

void TExtColumnGrid::UserEdited(QTableWidgetItem *item)
{
    const int col = item->column();
    const int row = item->row() + 1;
    // An unchanged value, such as recommitting the same text, raises no OnCellsChanged.
    if (Cells(col, row) == item->text())
        return;
    if (item->text().isEmpty())
        m_cells.erase({col, row});
    else
        m_cells[{col, row}] = item->text();
    if (OnCellsChanged) {
        const platform::TRect r{col, row, col, row};
        Dispatch([&] { OnCellsChanged(this, r); });
    }
}

void TExtColumnGrid::ComboSelectionChanged(int col, int row, int index, const QString &text)
{
    if (OnComboChange)
        Dispatch([&] { OnComboChange(this, col, row, index, text); });
}

// With no current row (-1) this gives 1; table row 2 gives grid row 3.
int TExtColumnGrid::Row() const { return qMax(1, currentRow() + 1); }

void TExtColumnGrid::SetRow(int row)
{
    // Row 0 and rows past the count are ignored; the column stays current, or becomes 0 if there
    // is none.
    if (row >= 1 && row < m_rowCount)
        setCurrentCell(row - 1, qMax(0, currentColumn()));
}

void TExtColumnGrid::SetFixedRowHeight(int value)
{
    m_fixedRowHeight = value;
    horizontalHeader()->setFixedHeight(value);
}

QStringList TExtColumnGrid::ColumnHeaders() const
{
    QStringList headers;
    // One entry per table column, empty where row 0 holds nothing.
    for (int col = 0; col < columnCount(); ++col)
        headers << Cells(col, 0);
    return headers;
}

bool TExtColumnGrid::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QTableWidget::event(event);
}
