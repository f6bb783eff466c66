// The string grid's editing of markup controls inside a cell: an edit or a
// combo placed over the control drawn in the cell, its value written back
// into the control's tag when the editor is left.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/operations/ControlEditors.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include <QAbstractItemView>

namespace grid {

void TExtStringGrid::StartControlEdit(const QString &cellText, const QString &ctrlType, int row, int col,
                                      int eventCol, const platform::TRect &ctrlRect, const QString &ctrlValue,
                                      const QString &ctrlID)
{
    const bool edit = ctrlType == QLatin1String("EDIT") || ctrlType == QLatin1String("PASSWORD") ||
                      ctrlType == QLatin1String("MASK");
    const bool combo = ctrlType == QLatin1String("COMBO");
    if (!edit && !combo)
        return;
    // Another control still open is finished first.
    EndControlEdit();
    FCtrlXY = platform::TPoint{col, row};
    FCtrlID = ctrlID;
    FCtrlType = ctrlType;
    FCtrlEditing = true;
    const int maxLen = GetMarkupControlMaxLen(cellText, ctrlID);
    const int width = ctrlRect.Right - ctrlRect.Left;
    if (edit) {
        if (!m_controlEdit) {
            m_controlEdit = std::make_unique<TControlEdit>(this);
            m_controlEdit->OnExit = [this] { EndControlEdit(); };
        }
        TControlEdit &editor = *m_controlEdit;
        editor.SetPasswordChar(ctrlType == QLatin1String("PASSWORD") ? QChar(u'*') : QChar());
        editor.SetEditMask(ctrlType == QLatin1String("MASK") ? GetMarkupControlProp(cellText, ctrlID) : QString());
        editor.SetText(ctrlValue);
        editor.setFrame(false);
        editor.setGeometry(ctrlRect.Left + 1, ctrlRect.Top + 8, std::max(width - 4, 1), 14);
        editor.SetMaxLength(maxLen);
        editor.show();
        editor.raise();
        editor.setFocus();
        return;
    }
    if (!m_controlCombo) {
        m_controlCombo = std::make_unique<TControlCombo>(this);
        m_controlCombo->OnExit = [this] { EndControlEdit(); };
        m_controlCombo->OnSelect = [this] { ControlComboSelect(); };
    }
    TControlCombo &editor = *m_controlCombo;
    bool editable = true;
    int dropCount = 8;
    // Emptied first: every opening would add the entries again.
    platform::TStringList values;
    if (OnControlComboList)
        OnControlComboList(this, row, eventCol, ctrlID, ctrlType, ctrlValue, values, editable, dropCount);
    QStringList items;
    for (int i = 0; i < values.Count(); ++i)
        items << values[i];
    editor.SetStyle(editable ? platform::csDropDown : platform::csDropDownList);
    editor.SetItems(items);
    const int at = static_cast<int>(items.indexOf(ctrlValue));
    editor.SetItemIndex(at);
    if (editable)
        editor.setEditText(ctrlValue);
    editor.setMaxVisibleItems(std::max(dropCount, 1));
    if (editor.lineEdit())
        editor.lineEdit()->setMaxLength(maxLen > 0 ? maxLen : 32767);
    // The list's lines are DropCount; the field keeps its own height.
    editor.setGeometry(ctrlRect.Left - 1, ctrlRect.Top + 4, std::max(width, 1),
                       std::max(editor.sizeHint().height(), 1));
    editor.show();
    editor.raise();
    editor.setFocus();
    editor.showPopup();
}

void TExtStringGrid::EndControlEdit()
{
    if (!FCtrlEditing)
        return;
    FCtrlEditing = false;
    QString value;
    QWidget *editor = nullptr;
    if (FCtrlType == QLatin1String("COMBO")) {
        value = m_controlCombo->currentText();
        editor = m_controlCombo.get();
    } else {
        value = m_controlEdit->Text();
        editor = m_controlEdit.get();
    }
    const int col = FCtrlXY.X;
    const int row = FCtrlXY.Y;
    QString text = Cells(col, row);
    if (SetMarkupControlValue(text, FCtrlID, value))
        SetCells(col, row, text);
    editor->hide();
    if (OnControlEditDone)
        OnControlEditDone(this, row, col, FCtrlID, FCtrlType, value);
    FCtrlType.clear();
}

void TExtStringGrid::ControlComboSelect()
{
    if (OnControlComboSelect && m_controlCombo)
        OnControlComboSelect(this, FCtrlXY.Y, FCtrlXY.X, m_controlCombo->currentIndex(), FCtrlID,
                             m_controlCombo->currentText());
}

// ---- the Tab step between a cell's markup controls

void TExtStringGrid::FocusNextCellControl(int col, int row, const QString &controlID)
{
    const int rc = RealColIndex(col);
    const QString text = Cells(rc, row);
    const QString next = GetNextMarkupEditControl(text, controlID);
    // Laid out as the cell paints it, so the editor opens where a click on
    // the control would open it.
    TMarkupDrawOutput found;
    if (next.isEmpty() || !MarkupHitTest(col, row, -1, -1, found, next) || found.ControlID != next) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    StartControlEdit(text, found.ControlType.toUpper(), row, rc, col, found.ControlRect, found.ControlValue, next);
}

} // namespace grid
