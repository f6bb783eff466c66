#pragma once
// The grid's date editors, following the editor wrapper steps
// (EditorWrapper.h).
//
// TGridDatePicker (edDateEdit with a calendar, edDateEditUpDown,
// edTimeEdit): Enter, Escape and (when the grid's editors want it) Tab are
// its own. Enter validates the shown text (refused: the validated text
// comes back and the grid does not advance) and closes; Escape undoes the
// edit and closes (not while the calendar is open); Tab validates and
// moves on. A typed digit that completes a field moves on to the next
// field, unless it was the last. OnKeyPress hears every typed key
// afterwards. Losing the focus closes it.
//
// TGridDateTimePicker (edDateTimeEdit): the date-and-time picker; claims
// no key. Escape puts back the value the edit started with and closes;
// Enter closes and advances (with AdvanceOnEnter); Tab (when the editors
// want it) writes the text and moves on.

#include "grid/editing/EditorWrapper.h"
#include "grid/editing/EsgDateTimePicker.h"

namespace grid {

class TGridDatePicker : public TEsgDateTimePicker, private IWrapperEdit {
public:
    TGridDatePicker(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    void ReCreate() {}
    // Calendar options applied when the calendar opens.
    bool Weeknumbers() const { return m_weekNumbers; }
    void SetWeeknumbers(bool value) { m_weekNumbers = value; }
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool value) { m_showToday = value; }
    bool ShowTodayCircle() const { return m_showTodayCircle; }
    void SetShowTodayCircle(bool value) { m_showTodayCircle = value; }

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void WndProc(platform::TMessage &message) override;
    void DoExit() override;
    virtual void ShiftFocus();

private:
    QString WrapperText() const override { return Text(); }
    void SetWrapperText(const QString &text) override;
    void SelectAllText() override {}
    void CaretToEnd() override {}
    int CaretPos() const override { return 0; }
    bool HasSelection() const override { return false; }
    QWidget *WrapperWidget() override { return this; }

    TEditorWrapper m_wrapper;
    bool m_weekNumbers = false;
    bool m_showToday = true;
    bool m_showTodayCircle = true;
    int m_y = 0, m_mo = 0, m_d = 0, m_h = 0, m_mi = 0, m_s = 0;
};

class TGridDateTimePicker : public TExtDateTimePicker {
public:
    TGridDateTimePicker(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_grid; }

protected:
    void KeyDown(quint16 &key, platform::TShiftState shift) override;

private:
    TExtStringGrid *m_grid;
    TEditSession &m_session;
};

// ---- the grid's handlers of its date editors, bound when each is made
//
// The date picker: its value changing while it is open fires the grid's
// OnDateTimeChange (current column and row; 0 for "no date"), then
// OnEditChange with its time (time kind) or date as text; its calendar
// opening takes the picker's calendar options (Weeknumbers, ShowToday,
// ShowTodayCircle), is sized to what the calendar needs plus 2 pixels
// each way and fires OnDatePickerDropDown; its closing fires
// OnDatePickerCloseUp and, with MouseActions.DirectDateClose, closes the
// editor. The date-and-time picker: a change of its date or of its time
// fires OnDateTimeChange; its calendar's closing as above. A program
// setting a hidden editor up fires nothing.
void BindDatePickerHandlers(TExtStringGrid &grid, TEditSession &session, TGridDatePicker &picker);
void BindDateTimePickerHandlers(TExtStringGrid &grid, TEditSession &session, TGridDateTimePicker &picker);

} // namespace grid
