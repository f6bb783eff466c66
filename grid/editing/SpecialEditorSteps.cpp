// Showing and applying the special editors other than the combo: the
// steps of ShowCellEditor and ApplyCellEditor for each family.

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/CellEditorSteps.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/ExtRichEdit.h"
#include "grid/editing/GridCheckBox.h"
#include "grid/editing/GridDatePicker.h"
#include "grid/editing/GridEditBtn.h"
#include "grid/editing/GridSpin.h"
#include "grid/markup/NumberText.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/WallClock.h"

#include <QApplication>

namespace grid {

using platform::TRect;

namespace {

// The editor goes; the grid keeps the focus it had.
void HideEditor(TExtStringGrid &grid, QWidget *editor)
{
    // A null editor (no control of that family) does nothing here, so ApplySpecial can pass
    // Editor()'s result without checking it.
    if (!editor)
        return;
    // Its own child (a picker's time field) may hold the focus.
    QWidget *focus = QApplication::focusWidget();
    // Focus moves to the grid only when it sits in the editor or inside it; focus elsewhere stays
    // put. Moving it before the hide keeps Qt from passing it to whatever widget comes next when
    // the focused one disappears.
    if (focus && (focus == editor || editor->isAncestorOf(focus)))
        grid.setFocus(Qt::OtherFocusReason);
    // The editor is disabled as well as hidden, the reverse of ShowOverCell, which enables it
    // first.
    editor->setEnabled(false);
    editor->hide();
}

// The end of every showing: enabled and shown over the cell in the cell's
// colours, focused, the character that started the edit typed into it.
void ShowOverCell(TExtStringGrid &grid, TEditSession &session, QWidget *control, int col, int row, bool startChar)
{
    // Enabled and shown before the look and focus are set: a disabled widget does not take the
    // focus.
    control->setEnabled(true);
    control->show();
    control->raise();
    grid.EditorLook(col, row, control);
    control->setFocus(Qt::OtherFocusReason);
    const QChar start = session.StartEditChar();
    // The start character goes in only when the caller asks for it and the control is a
    // TInputControl; otherwise it is dropped.
    if (startChar && !start.isNull())
        if (auto *input = dynamic_cast<platform::TInputControl *>(control))
            input->PostChar(start);
}

} // namespace

// col is the displayed column, used for the look, the mask and ShowOverCell; the real column rc
// goes to GetEditorProp and CellToRich. Each case registers its control with SetEditCtrl, except
// the date-time picker, the check box and the fall-through families.
void TGridEditDispatch::ShowSpecial(TEditorFamily family, int col, int row, const TRect &r, int w, int h,
                                    const QString &text)
{
    QWidget *control = Editor(family);
    // A family without a control shows nothing and leaves the session's EditCtrl as it was.
    if (!control)
        return;
    const int rc = m_grid.RealColIndex(col);
    const TEditorType kind = m_session.Kind();
    switch (family) {
    case efSpin: {
        auto *spin = static_cast<TGridSpin *>(control);
        spin->ReCreate();
        spin->setGeometry(r.Left, r.Top, w, h);
        spin->SetExcelStyleDecimalSeparator(m_grid.ExcelStyleDecimalSeparator());
        m_grid.GetEditorProp(rc, row, nullptr);
        // Loading is no change of the user's.
        m_session.SetNoEditChange(true);
        switch (kind) {
        case edFloatSpinEdit: {
            spin->SetSpinType(sptFloat);
            double value = 0;
            // Text that does not parse as a float loads the spin's MinValue.
            if (!platform::TryStrToFloat(ExtractNumberText(text), value))
                value = spin->MinValue();
            spin->SetFloatValue(value);
            break;
        }
        case edTimeSpinEdit:
            spin->SetSpinType(sptTime);
            spin->SetText(text);
            break;
        case edDateSpinEdit: {
            spin->SetSpinType(sptDate);
            platform::TDateTime value = 0;
            // An empty or unreadable date opens at the current moment rather than at the spin's
            // minimum.
            if (text.isEmpty() || !platform::TryStrToDate(text, value))
                value = platform::Now();
            spin->SetDateValue(value);
            break;
        }
        default:
            spin->SetSpinType(sptNormal);
            // Integer kinds read through SpinReadInt: an empty text gives 0, any other unreadable
            // text MinValue.
            spin->SetValue(SpinReadInt(spin->Settings(), text));
            break;
        }
        // Cleared before ShowOverCell, so a start character typed into the spin counts as the
        // user's change.
        m_session.SetNoEditChange(false);
        ShowOverCell(m_grid, m_session, spin, col, row, true);
        // Opened by a press on an always-visible spin button: the value
        // takes that one step, once.
        if (m_grid.SpinUpClick())
            spin->SpinUp(false);
        else if (m_grid.SpinDnClick())
            spin->SpinDown(false);
        // Both click flags are cleared here, so the next opening without a button press takes no
        // step.
        m_grid.SetSpinClick(false, false);
        m_session.SetEditCtrl(spin);
        return;
    }
    case efEditBtn: {
        auto *edit = static_cast<TGridEditBtn *>(control);
        edit->ReCreate();
        edit->setGeometry(r.Left, r.Top, w, h);
        m_session.SetNoEditChange(true);
        // Only the masked kind gets the grid's mask for this cell; every other kind sets an empty
        // one.
        edit->SetEditMask(kind == edMaskEditBtn ? m_grid.EditorMask(col, row) : QString());
        edit->SetText(text);
        m_session.SetNoEditChange(false);
        edit->SetMaxLength(m_grid.EditorLengthLimit());
        ShowOverCell(m_grid, m_session, edit, col, row, true);
        m_session.SetEditCtrl(edit);
        return;
    }
    case efUnitEditBtn: {
        auto *edit = static_cast<TGridUnitEditBtn *>(control);
        edit->ReCreate();
        edit->setGeometry(r.Left, r.Top, w, h);
        edit->SetMaxLength(m_grid.EditorLengthLimit());
        m_session.SetNoEditChange(true);
        // Unit and text are emptied before SetTextAndUnit fills them from the cell's text.
        edit->SetUnitID(QString());
        edit->SetText(QString());
        edit->SetTextAndUnit(text);
        m_session.SetNoEditChange(false);
        m_grid.GetEditorProp(rc, row, nullptr);
        ShowOverCell(m_grid, m_session, edit, col, row, true);
        m_session.SetEditCtrl(edit);
        return;
    }
    case efDatePicker: {
        auto *picker = static_cast<TGridDatePicker *>(control);
        picker->ReCreate();
        m_session.SetNoEditChange(true);
        if (kind == edTimeEdit) {
            platform::TDateTime value = 0;
            // An empty or unreadable time opens at the current moment.
            if (text.isEmpty() || !platform::TryStrToTime(text, value))
                value = platform::Now();
            picker->SetKind(platform::dtkTime);
            picker->SetTime(value);
        } else {
            // The value starts at now, which stays when the text is empty or when an
            // OnCustomStrToDate handler leaves it untouched.
            platform::TDateTime value = platform::Now();
            if (!text.isEmpty()) {
                if (m_grid.OnCustomStrToDate)
                    m_grid.OnCustomStrToDate(&m_grid, text, value);
                else if (!platform::TryStrToDate(text, value))
                    value = platform::Now();
            }
            // Inside the picker's range, a day in from either end.
            if (picker->MaxDate() != 0 && value > picker->MaxDate())
                value = picker->MaxDate() - 1;
            // A MinDate or MaxDate of 0 means no bound on that side. A value equal to MaxDate is
            // kept, while one equal to MinDate moves a day up.
            if (picker->MinDate() != 0 && value <= picker->MinDate())
                value = picker->MinDate() + 1;
            picker->SetKind(platform::dtkDate);
            // Only edDateEditUpDown gets the up-down mode; the other date kinds open as a
            // drop-down combo.
            picker->SetDateMode(kind == edDateEditUpDown ? platform::dmUpDown : platform::dmComboBox);
            picker->SetDate(value);
        }
        m_session.SetNoEditChange(false);
        m_grid.GetEditorProp(rc, row, nullptr);
        picker->setGeometry(r.Left, r.Top, w, h);
        // A time editor is not given the start character; the date kinds are.
        ShowOverCell(m_grid, m_session, picker, col, row, kind != edTimeEdit);
        // With DirectDateDrop set, a date editor opens with its calendar already dropped.
        if (kind != edTimeEdit && m_grid.MouseActions().DirectDateDrop())
            picker->DropDown();
        m_session.SetEditCtrl(picker);
        return;
    }
    case efDateTimePicker: {
        auto *picker = static_cast<TGridDateTimePicker *>(control);
        platform::TDateTime value = 0;
        // The text splits at spaces: the first part is read as the date and the rest, joined with
        // single spaces, as the time. A text of one part is that date with time 0. If either read
        // fails, the picker opens at now.
        const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
        platform::TDateTime date = 0, time = 0;
        if (!parts.isEmpty() && platform::TryStrToDate(parts[0], date) &&
            (parts.size() < 2 || platform::TryStrToTime(parts.mid(1).join(u' '), time)))
            value = date + time;
        else
            value = platform::Now();
        m_grid.FOriginalDateTime = value;
        m_session.SetNoEditChange(true);
        picker->SetExtKind(dkDateTime);
        picker->SetDateTime(value);
        m_session.SetNoEditChange(false);
        // The height is never less than the picker's own, so a short row does not squeeze it; the
        // picker may then reach below the cell.
        picker->setGeometry(r.Left, r.Top, w, std::max(h, picker->height()));
        m_grid.GetEditorProp(rc, row, nullptr);
        // No start character is typed into this picker, and this case does not make it the
        // session's EditCtrl.
        ShowOverCell(m_grid, m_session, picker, col, row, false);
        return;
    }
    case efCheckBox: {
        auto *check = static_cast<TGridCheckBox *>(control);
        check->ReCreate();
        check->setGeometry(r.Left, r.Top, w, h);
        // The cell text becomes the caption; the box opens unchecked whatever the text says.
        check->SetCaption(text);
        check->setEnabled(true);
        check->SetChecked(false);
        check->show();
        check->raise();
        check->setFocus(Qt::OtherFocusReason);
        // Its value never reaches the cell: it is no EditCtrl.
        return;
    }
    case efButton: {
        auto *button = static_cast<TGridButton *>(control);
        button->ReCreate();
        // One pixel outside the cell on every side: the button's frame
        // covers the grid lines.
        button->setGeometry(r.Left - 1, r.Top - 1, w + 2, h + 2);
        button->SetCaption(text);
        button->show();
        button->raise();
        button->setEnabled(true);
        button->setFocus(Qt::OtherFocusReason);
        m_session.SetEditCtrl(button);
        return;
    }
    case efRichEdit: {
        auto *rich = static_cast<TExtRichEdit *>(control);
        rich->ReCreate();
        rich->setGeometry(r.Left, r.Top, w, h);
        m_grid.GetEditorProp(rc, row, nullptr);
        // Loading the cell must not grow the row: only typing does.
        rich->Lock();
        // The cell's colours and font first: text without a font of its
        // own shows in the cell's.
        m_grid.EditorLook(col, row, rich);
        rich->SetTextMargin(2);
        m_grid.CellToRich(rc, row, rich);
        // With EditSelectAll set, the whole loaded content is selected before the start character
        // is posted.
        if (m_grid.Navigation().EditSelectAll())
            rich->SelectAll();
        rich->show();
        rich->raise();
        rich->setEnabled(true);
        rich->setFocus(Qt::OtherFocusReason);
        const QChar start = m_session.StartEditChar();
        if (!start.isNull())
            rich->PostChar(start);
        // Unlock comes only after the control is shown, focused and given the start character,
        // closing the span in which the row must not grow.
        rich->Unlock();
        m_session.SetEditCtrl(rich);
        return;
    }
    default:
        // The drop-down editors show themselves.
        if (auto *steps = dynamic_cast<ICellEditorSteps *>(control))
            steps->ShowOverCell(col, row, r, w, h, text);
        // A control that does not implement ICellEditorSteps shows nothing here.
        return;
    }
}

// realCol is already the real column, unlike ShowSpecial's col. Every case ends in HideEditor
// whether or not anything is written, so the editor goes even after a cancel.
void TGridEditDispatch::ApplySpecial(TEditorFamily family, int realCol, int row)
{
    QWidget *control = Editor(family, false);
    // A cancelled edit has put the cell back already.
    const bool write = control && !m_session.Cancelled();
    // write is also false for a missing control; the casts below are dereferenced only when write
    // is true, and HideEditor accepts null.
    switch (family) {
    case efSpin: {
        auto *spin = static_cast<TGridSpin *>(control);
        if (write) {
            // An empty spin writes an empty cell only with AllowEmptyValue. Otherwise the
            // session's kind picks the form: integer text, a float through SetFloats, a date
            // through SetDates, and the spin's own text for the rest, such as the time kind.
            if (spin->AllowEmptyValue() && spin->Text().trimmed().isEmpty())
                m_grid.SetCellEditValue(realCol, row, QString());
            else if (m_session.Kind() == edSpinEdit)
                m_grid.SetCellEditValue(realCol, row, QString::number(spin->Value()));
            else if (m_session.Kind() == edFloatSpinEdit)
                m_grid.SetFloats(realCol, row, spin->FloatValue());
            else if (m_session.Kind() == edDateSpinEdit)
                m_grid.SetDates(realCol, row, spin->DateValue());
            else
                m_grid.SetCellEditValue(realCol, row, spin->Text());
        }
        HideEditor(m_grid, control);
        return;
    }
    case efEditBtn:
        // The edit-button text is written only in edit mode; the unit edit below writes regardless
        // of it.
        if (write && m_session.EditMode())
            m_grid.SetCellEditValue(realCol, row, static_cast<TGridEditBtn *>(control)->Text());
        HideEditor(m_grid, control);
        return;
    case efUnitEditBtn:
        if (write)
            m_grid.SetCellEditValue(realCol, row, static_cast<TGridUnitEditBtn *>(control)->TextAndUnit());
        HideEditor(m_grid, control);
        return;
    case efDatePicker: {
        auto *picker = static_cast<TGridDatePicker *>(control);
        // The shown text, as the picker's format writes it; a cleared
        // "no date" box writes an empty cell.
        if (write)
            m_grid.SetCellEditValue(realCol, row, !picker->ShowCheckbox() || picker->Checked() ? picker->Text()
                                                                                             : QString());
        HideEditor(m_grid, control);
        return;
    }
    case efDateTimePicker: {
        auto *picker = static_cast<TGridDateTimePicker *>(control);
        if (write) {
            const platform::TDateTime value = picker->DateTime();
            int h = 0, m = 0, s = 0, ms = 0;
            // The time is written as hours and minutes only, each two digits: 9 hours 5 minutes
            // with ':' as separator gives "09:05". Seconds and milliseconds are dropped, and the
            // date part comes from DateToStr.
            platform::DecodeTime(value, h, m, s, ms);
            const QString text = platform::DateToStr(value) + u' ' +
                                 QStringLiteral("%1%2%3")
                                     .arg(h, 2, 10, QLatin1Char('0'))
                                     .arg(platform::FormatSettings().TimeSeparator)
                                     .arg(m, 2, 10, QLatin1Char('0'));
            // With the picker's check box shown and cleared, the cell is emptied.
            m_grid.SetCellEditValue(realCol, row,
                                    !picker->ShowCheckbox() || picker->Checked() ? text : QString());
        }
        HideEditor(m_grid, control);
        return;
    }
    case efCheckBox:
    case efButton:
        // Nothing is written: the button wrote its action's text already.
        HideEditor(m_grid, control);
        return;
    case efRichEdit:
        // An edit that changed nothing leaves the cell's bytes as they were
        // (the editor would write the same document in its own words).
        if (auto *rich = static_cast<TExtRichEdit *>(control); write && rich->document()->isModified())
            m_grid.SetCellEditValue(realCol, row, m_grid.RichToString(rich));
        HideEditor(m_grid, control);
        return;
    default:
        if (auto *steps = dynamic_cast<ICellEditorSteps *>(control))
            steps->ApplyToCell(realCol, row, write && m_session.EditMode());
        HideEditor(m_grid, control);
        return;
    }
}

} // namespace grid
