#pragma once
// The user's gestures on the window's tables, in one place: selecting a
// row, typing into a cell or choosing in a drop-down cell through the
// table's own in-place editor, and a drop-down left open.
//
// Tests reach a table only through the grid's surface (Cells, RowCount,
// Row, EditorMode, HideInplaceEdit...) and these gestures. This is the one
// file that knows how the table builds its editors: a click on a cell makes
// it the current cell, F2 opens its editor (the text editor, or the combo
// of a drop-down column), Enter ends the edit.

#include "grid/core/ExtColumnGrid.h"
#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

struct TableGestures {
    using TExtColumnGrid = grid::TExtColumnGrid;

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

    // A click in the middle of a cell.
    static void Click(TExtColumnGrid *grid, int col, int row)
    {
        grid->ScrollInView(col, row);
        const platform::TRect r = grid->CellRect(col, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QCoreApplication::processEvents();
    }

    // The in-place editor of cell (col, row), opened as a user opens it:
    // a click on the cell, then F2; nullptr when the cell cannot be edited.
    static QWidget *OpenEditor(TExtColumnGrid *grid, int col, int row)
    {
        grid->setFocus();
        Click(grid, col, row);
        if (!grid->EditorMode()) {
            QTest::keyClick(grid, Qt::Key_F2);
            QCoreApplication::processEvents();
        }
        return OpenEditorOf(grid, col, row);
    }

    // The editor now open on cell (col, row), or nullptr.
    static QWidget *OpenEditorOf(TExtColumnGrid *grid, int col, int row)
    {
        if (!grid->EditorMode() || grid->Col() != col || grid->Row() != row)
            return nullptr;
        // Shown by the grid (the grid itself may lie on a panel out of view).
        if (grid->Combobox() && !grid->Combobox()->isHidden())
            return grid->Combobox();
        if (grid->NormalEdit() && !grid->NormalEdit()->isHidden())
            return grid->NormalEdit();
        return nullptr;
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
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }

    // Picks an item of a drop-down cell with the arrow keys and ends the
    // edit with Enter.
    static void ChooseCell(TExtColumnGrid *grid, int col, int row, const QString &item)
    {
        QComboBox *combo = OpenDropDown(grid, col, row);
        ASSERT_NE(combo, nullptr) << "no drop-down on cell " << col << "," << row;
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
    }

    // Edits one cell whatever its editor: the text for a free-text cell,
    // the item to choose for a drop-down cell.
    static void SetCell(TExtColumnGrid *grid, int col, int row, const QString &text)
    {
        const grid::TGridColumnItem *column = grid->Columns().Items(col);
        ASSERT_NE(column, nullptr);
        if (column->Editor() == grid::edComboList)
            ChooseCell(grid, col, row, text);
        else
            EditCell(grid, col, row, text);
    }
};

} // namespace testsupport
