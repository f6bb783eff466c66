/*
 * Implements the grid's two in-place date editors and binds the grid's events to them.
 * TGridDatePicker sends Enter, Escape and Tab through its TEditorWrapper, which commits, cancels
 * or tabs via the shared TEditSession. A typed digit first records every field value, then lets
 * the base picker apply it, then posts a private message that WndProc turns into ShiftFocus, so
 * the field moves on only after the keystroke has been handled. TGridDateTimePicker handles the
 * same keys directly on the grid. The Bind functions attach lambdas that forward value changes,
 * drop-downs and close-ups to the grid's events, gated by Heard.
 */
#include "grid/editing/GridDatePicker.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditSession.h"

#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"

#include <QCalendarWidget>
#include <QLayout>

namespace grid {

using namespace platform;

// ---- TGridDatePicker

TGridDatePicker::TGridDatePicker(TExtStringGrid *grid, TEditSession &session)
    : TEsgDateTimePicker(grid), m_wrapper(grid, session, wkDatePicker, this)
{
    // Starts hidden, so anything a program sets before the editor opens fails Heard and fires no
    // grid event.
    hide();
}

bool TGridDatePicker::ClaimsKey(quint16 key, TShiftState shift) const
{
    // The wrapper's keys (Enter, Escape, Tab) are claimed first; any other key is left for the
    // base picker to decide.
    return m_wrapper.Claim(key) || TEsgDateTimePicker::ClaimsKey(key, shift);
}

void TGridDatePicker::SetWrapperText(const QString &text)
{
    // Time kind parses the text as a time, every other kind as a date; text that does not parse
    // leaves the picker's value unchanged.
    TDateTime value = 0;
    if (Kind() == dtkTime) {
        if (TryStrToTime(text, value))
            SetTime(value);
    } else if (TryStrToDate(text, value)) {
        SetDate(value);
    }
}

void TGridDatePicker::KeyPress(QChar &key)
{
    if (key >= u'0' && key <= u'9') {
        // Every field is recorded before the digit is applied, so ShiftFocus can compare
        // afterwards and tell which field the digit changed.
        m_y = FieldValue(QDateTimeEdit::YearSection);
        m_mo = FieldValue(QDateTimeEdit::MonthSection);
        m_d = FieldValue(QDateTimeEdit::DaySection);
        m_h = FieldValue(QDateTimeEdit::HourSection);
        m_mi = FieldValue(QDateTimeEdit::MinuteSection);
        m_s = FieldValue(QDateTimeEdit::SecondSection);
        TEsgDateTimePicker::KeyPress(key);
        // Posted rather than called, so the shift runs later through WndProc, once the digit has
        // been processed.
        PostMessage(static_cast<unsigned>(DTPShiftFocusEvent()));
    } else {
        TEsgDateTimePicker::KeyPress(key);
    }
    // The grid's OnKeyPress hears every key, digit or not, after the picker has had it; since the
    // key is passed by reference, the grid sees any change the picker made to it.
    TExtStringGrid *grid = Grid();
    if (grid->OnKeyPress)
        grid->OnKeyPress(grid, key);
}

void TGridDatePicker::WndProc(TMessage &message)
{
    // Only this picker's own posted message is taken here, and it is never passed on to the base.
    if (message.Msg == static_cast<unsigned>(DTPShiftFocusEvent())) {
        ShiftFocus();
        return;
    }
    TEsgDateTimePicker::WndProc(message);
}

void TGridDatePicker::ShiftFocus()
{
    // Time kind moves on when the hour, minute or second differs from the recorded value. For
    // dates with a format, a change in the field named by the format's last letter stays put; for
    // example, with "dd/MM/yyyy" a year change stays and a day change moves on. With no format,
    // only a day or month change moves on.
    const auto next = [this] { SetCurrentField(CurrentField() + 1); };
    if (Kind() == dtkTime) {
        if (FieldValue(QDateTimeEdit::HourSection) != m_h || FieldValue(QDateTimeEdit::MinuteSection) != m_mi ||
            FieldValue(QDateTimeEdit::SecondSection) != m_s)
            next();
        return;
    }
    const bool day = FieldValue(QDateTimeEdit::DaySection) != m_d;
    const bool month = FieldValue(QDateTimeEdit::MonthSection) != m_mo;
    const bool year = FieldValue(QDateTimeEdit::YearSection) != m_y;
    const QString format = Format();
    if (!format.isEmpty()) {
        // Lowered so both 'M' and 'm', and likewise for the day and year letters, match the
        // comparisons below.
        const QChar last = format.back().toLower();
        // The changed field is the last one: nowhere to go.
        if ((day && last == u'd') || (month && last == u'm') || (year && last == u'y'))
            return;
        if (day || month || year)
            next();
        return;
    }
    if (day || month)
        next();
}

void TGridDatePicker::KeyDown(quint16 &key, TShiftState shift)
{
    // Only these six keys are handled here; every other key reaches the base picker untouched.
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END: break;
    default: TEsgDateTimePicker::KeyDown(key, shift); return;
    }
    TExtStringGrid *grid = Grid();
    if (key == VK_ESCAPE) {
        // Escape cancels the session, then shows the cell's current text again; if that text does
        // not parse as a date or time, the picker shows the current moment.
        m_wrapper.Session().Cancel();
        TDateTime value = 0;
        const QString cell = grid->GetCurrentCell();
        if (Kind() == dtkTime ? TryStrToTime(cell, value) : TryStrToDate(cell, value)) {
            if (Kind() == dtkTime)
                SetTime(value);
            else
                SetDate(value);
        } else {
            SetDate(Now());
        }
    }
    if (key == VK_RETURN) {
        // A field typed part of the way is finished first.
        interpretText();
        // A refused commit returns at once: the editor stays open and the key is not cleared.
        if (!m_wrapper.Commit(key))
            return;
    }
    // Tab goes to the wrapper only when the grid's editors want Tab; otherwise it falls through
    // and closes the editor like the other keys.
    if (key == VK_TAB && grid->EditorWantsTab()) {
        m_wrapper.Tab(key, shift);
        return;
    }
    // While the calendar is dropped down the editor stays open, but the key is still zeroed so the
    // base picker never sees it.
    if (!DroppedDown())
        grid->DoneInplaceEdit(key, shift);
    key = 0;
}

void TGridDatePicker::DoExit()
{
    // The calendar taking the focus is no leaving.
    if (DroppedDown())
        return;
    TEsgDateTimePicker::DoExit();
    // The wrapper hears of the exit only after the base's own exit handling.
    m_wrapper.Exit();
}

// ---- TGridDateTimePicker

TGridDateTimePicker::TGridDateTimePicker(TExtStringGrid *grid, TEditSession &session)
    : TExtDateTimePicker(grid), m_grid(grid), m_session(session)
{
    hide();
}

void TGridDateTimePicker::KeyDown(quint16 &key, TShiftState shift)
{
    // Each handled key hides the editor and hands the focus back to the grid before any advance,
    // then zeroes the key so the base picker does not act on it too.
    TExtStringGrid *grid = m_grid;
    if (key == VK_ESCAPE) {
        m_session.Cancel();
        // Escape restores the grid's FOriginalDateTime, the value recorded for this edit on the
        // grid.
        SetDateTime(grid->FOriginalDateTime);
        grid->HideInplaceEdit();
        grid->setFocus(Qt::OtherFocusReason);
        key = 0;
        return;
    }
    if (key == VK_RETURN) {
        grid->HideInplaceEdit();
        grid->setFocus(Qt::OtherFocusReason);
        if (grid->Navigation().AdvanceOnEnter())
            grid->EnterAdvance(grid->Col(), grid->Row(), false, true, true, true);
        key = 0;
        return;
    }
    if (key == VK_TAB && grid->EditorWantsTab()) {
        grid->HideInplaceEdit();
        grid->setFocus(Qt::OtherFocusReason);
        // The text is written into the current cell before moving, because the hidden editor no
        // longer holds the cell.
        grid->SetCurrentCell(Text());
        grid->TabAdvance(shift.Contains(ssShift));
        key = 0;
        return;
    }
    TExtDateTimePicker::KeyDown(key, shift);
}

// ---- the grid's handlers of its date editors

namespace {

// Only the changes of an editor open over a cell count: not the loading
// of its value, not a program setting it up while hidden.
bool Heard(const TEditSession &session, const QWidget &picker)
{
    return picker.isVisible() && !session.NoEditChange();
}

template <class TPicker> TDateTime PickedDateTime(const TPicker &picker)
{
    // With a checkbox shown and unchecked, 0 is reported in place of the picker's value.
    return picker.ShowCheckbox() && !picker.Checked() ? 0 : picker.DateTime();
}

void FireDateTimeChange(TExtStringGrid &grid, int row, TDateTime value)
{
    if (grid.OnDateTimeChange)
        grid.OnDateTimeChange(&grid, grid.Col(), row, value);
}

void CloseUp(TExtStringGrid &grid, const QWidget &picker)
{
    if (grid.OnDatePickerCloseUp)
        grid.OnDatePickerCloseUp(&grid, grid.RealRow(), grid.Col());
    // DirectDateClose closes the editor when the calendar closes, but only while the picker is
    // still shown.
    if (grid.MouseActions().DirectDateClose() && picker.isVisible()) {
        grid.HideInplaceEdit();
        grid.setFocus(Qt::OtherFocusReason);
    }
}

} // namespace

void BindDatePickerHandlers(TExtStringGrid &grid, TEditSession &session, TGridDatePicker &picker)
{
    picker.OnDateTimeChange = [&grid, &session, &picker](TObject *) {
        // Reports grid.Row(), while OnEditChange below gets grid.RealRow().
        if (Heard(session, picker))
            FireDateTimeChange(grid, grid.Row(), PickedDateTime(picker));
    };
    picker.OnChange = [&grid, &session, &picker](TObject *) {
        if (!Heard(session, picker) || !grid.OnEditChange)
            return;
        // The text is formatted from the picker's time or date value, not copied from its shown
        // text.
        const QString text = picker.Kind() == dtkTime ? TimeToStr(picker.Time()) : DateToStr(picker.Date());
        grid.OnEditChange(&grid, grid.Col(), grid.RealRow(), text);
    };
    picker.OnDropDown = [&grid, &picker](TObject *) {
        // Without a calendar only the grid's drop-down event fires.
        if (TMonthCalendar *calendar = picker.Calendar()) {
            calendar->SetWeekNumbers(picker.Weeknumbers());
            calendar->SetShowToday(picker.ShowToday());
            calendar->SetShowTodayCircle(picker.ShowTodayCircle());
            // The window's own minimum follows the options first.
            QWidget *window = calendar->window();
            calendar->updateGeometry();
            if (QLayout *layout = window->layout()) {
                layout->invalidate();
                layout->activate();
            }
            // The window is sized to the calendar's needs plus 2 pixels each way; for example, a
            // hint of 250 by 180 gives a 252 by 182 window.
            window->resize(calendar->minimumSizeHint() + QSize(2, 2));
        }
        if (grid.OnDatePickerDropDown)
            grid.OnDatePickerDropDown(&grid, grid.RealRow(), grid.Col());
    };
    picker.OnCloseUp = [&grid, &picker](TObject *) { CloseUp(grid, picker); };
}

void BindDateTimePickerHandlers(TExtStringGrid &grid, TEditSession &session, TGridDateTimePicker &picker)
{
    // Its date as the grid hears it from the picker, its time through the
    // picker's time event: one report for either.
    picker.OnDateTimeChange = [&grid, &session, &picker](TObject *) {
        if (Heard(session, picker))
            FireDateTimeChange(grid, grid.Row(), PickedDateTime(picker));
    };
    picker.OnTimeChange = [&grid, &session, &picker](TObject *) {
        if (Heard(session, picker))
            FireDateTimeChange(grid, grid.RealRow(), picker.DateTime());
    };
    picker.OnCloseUp = [&grid, &picker](TObject *) { CloseUp(grid, picker); };
}

} // namespace grid
