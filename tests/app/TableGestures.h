#pragma once
// The user's gestures on the window's tables, in one place: selecting a
// row, typing into a cell or choosing in a drop-down cell through the
// table's own in-place editor, and a drop-down left open.
//
// Tests reach a table only through the grid's surface (Cells, RowCount,
// Row, EditorMode, HideInplaceEdit...) and these gestures. This is the one
// file that knows how the table in use builds its editors, so the window's
// table tests stay the same when the real column grid replaces the
// stand-in: only the gestures change.

#include "grid/core/ExtColumnGridStandIn.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

struct TableGestures {
    // Lets a closed in-place editor hand over its text and go away.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The texts of a row, column by column, as the grid reads them.
    static QStringList Row(const TExtColumnGrid *grid, int row)
    {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, row);
        return cells;
    }

    // Selects a data row (the row the Delete button removes).
    static void SelectRow(TExtColumnGrid *grid, int row) { grid->SetRow(row); }

    // The in-place editor of cell (col, row), opened as a click on the
    // current cell opens it; nullptr when the cell cannot be edited.
    static QWidget *OpenEditor(TExtColumnGrid *grid, int col, int row)
    {
        grid->setFocus();
        grid->setCurrentCell(row - 1, col);
        if (QTableWidgetItem *item = grid->item(row - 1, col))
            grid->editItem(item);
        return grid->indexWidget(grid->model()->index(row - 1, col));
    }

    // The editor now open on cell (col, row), or nullptr.
    static QWidget *OpenEditorOf(TExtColumnGrid *grid, int col, int row)
    {
        return grid->indexWidget(grid->model()->index(row - 1, col));
    }

    // A drop-down cell's list, opened and left open.
    static QComboBox *OpenDropDown(TExtColumnGrid *grid, int col, int row)
    {
        return qobject_cast<QComboBox *>(OpenEditor(grid, col, row));
    }

    // Types text into a free-text cell and ends the edit with Enter.
    static void EditCell(TExtColumnGrid *grid, int col, int row, const QString &text)
    {
        auto *editor = qobject_cast<QLineEdit *>(OpenEditor(grid, col, row));
        ASSERT_NE(editor, nullptr) << "no text editor on cell " << col << "," << row;
        editor->selectAll();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }

    // Picks an item of a drop-down cell and ends the edit with Enter.
    static void ChooseCell(TExtColumnGrid *grid, int col, int row, const QString &item)
    {
        QComboBox *combo = OpenDropDown(grid, col, row);
        ASSERT_NE(combo, nullptr) << "no drop-down on cell " << col << "," << row;
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
    }

    // Edits one cell whatever its editor: the text for a free-text cell,
    // the item to choose for a drop-down cell.
    static void SetCell(TExtColumnGrid *grid, int col, int row, const QString &text)
    {
        const TGridColumnItem *column = grid->Columns().Items(col);
        ASSERT_NE(column, nullptr);
        if (column->Editor() == edComboList)
            ChooseCell(grid, col, row, text);
        else
            EditCell(grid, col, row, text);
    }
};

} // namespace testsupport
