/*
 * Paints the grid's own look over the platform date-time picker, and adds digit-driven field
 * advance and a combined date-and-time editor. PaintDateTimePickerLook is a free function: it
 * takes a colour set and a state snapshot that TLookDateTimePicker::Paint builds on every paint
 * from size, focus, hover and the mouse buttons. TCustomDateTimePicker records the field values
 * before a typed digit and posts a message to itself, so ShiftFocus compares them once the digit
 * has been applied. TExtDateTimePicker owns a child time picker only in dkDateTime, creating,
 * placing or deleting it through UpdateTimePicker, and passes the child's change and key-down
 * events on as its own. Its label is a sibling widget that UpdateLabel places whenever the picker
 * is resized or moved.
 */
#include "grid/editing/EsgDateTimePicker.h"

#include "grid/core/ExtStringGrid.h"

#include "platform/controls/InputState.h"
#include "platform/core/WallClock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <cmath>

namespace grid {

using namespace platform;

void PaintDateTimePickerLook(TCanvas &c, const TDateTimePickerLook &look, const TDateTimePickerState &state)
{
    const TRect r = state.Bounds;
    // The drop button is drawn only with MetroStyle and a button. The frame below is drawn in
    // either case whenever a colour resolves.
    if (look.MetroStyle && state.HasButton) {
        // The button takes the rightmost ButtonWidth columns, inset 1 px at the top, bottom and
        // right. With a width of 100 and a ButtonWidth of 19, it spans Left 81 to Right 99.
        TRect b(r.Right - state.ButtonWidth, r.Top + 1, r.Right - 1, r.Bottom - 1);
        TColor face = look.ButtonColor != clNone ? look.ButtonColor : clBtnFace;
        // The down colour needs both hover and a pressed button. Hover alone gives the hot colour.
        // Otherwise the face is ButtonColor, or clBtnFace when ButtonColor is clNone.
        if (state.ButtonHover && state.MouseDown && look.ButtonColorDown != clNone)
            face = look.ButtonColorDown;
        else if (state.ButtonHover && look.ButtonColorHot != clNone)
            face = look.ButtonColorHot;
        c.Brush = TBrush{face, platform::bsSolid};
        c.FillRect(b);
        if (look.ButtonBorderColor != clNone) {
            c.Pen = TPen{look.ButtonBorderColor, 1, platform::psSolid};
            c.MoveTo(b.Left, b.Top);
            c.LineTo(b.Left, b.Bottom);
        }
        TColor arrow = look.ButtonTextColor != clNone ? look.ButtonTextColor : clBlack;
        // The arrow's down colour follows any pressed button, hovered or not. A disabled picker
        // overrides every arrow colour with clGrayText.
        if (state.MouseDown && look.ButtonTextColorDown != clNone)
            arrow = look.ButtonTextColorDown;
        if (!state.Enabled)
            arrow = clGrayText;
        // The arrow is a 7×4 triangle centred in the button, with its apex at (x+3, y+3). For a
        // 19-px-wide button, x = Left + 6.
        const int x = b.Left + (b.Width() - 7) / 2;
        const int y = b.Top + (b.Height() - 4) / 2;
        c.Brush = TBrush{arrow, platform::bsSolid};
        c.Pen = TPen{arrow, 1, platform::psSolid};
        c.Polygon({TPoint(x, y), TPoint(x + 6, y), TPoint(x + 3, y + 3)});
    }
    // Frame colour precedence: BorderColor, then FocusBorderColor while focused. A disabled picker
    // replaces any set colour with a fixed one. A colour still none falls to shadow or face under
    // MetroStyle. With no colour at all, no frame is drawn.
    TColor frame = look.BorderColor;
    if (state.Focused && look.FocusBorderColor != clNone)
        frame = look.FocusBorderColor;
    if (!state.Enabled && frame != clNone)
        frame = 0xB99D7F;
    if (frame == clNone && look.MetroStyle)
        frame = state.Enabled ? clBtnShadow : clBtnFace;
    if (frame != clNone) {
        c.Brush = TBrush{frame, platform::bsSolid};
        // FrameRect draws with the brush, which is why the brush is set here and not the pen.
        c.FrameRect(r);
    }
}

// ---- TLookDateTimePicker

TLookDateTimePicker::TLookDateTimePicker(QWidget *parent) : TDateTimePicker(parent)
{
    SetPaintOverNative(true);
    // Tracking delivers MouseMove with no button held, which keeps the hover state current.
    setMouseTracking(true);
    // The width is the scroll bar extent plus 2. MouseMove uses the same width for its hover test.
    m_buttonWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

void TLookDateTimePicker::SetBorderColor(TColor value)
{
    // The setters repaint only on a real change.
    if (value == m_look.BorderColor)
        return;
    m_look.BorderColor = value;
    update();
}

void TLookDateTimePicker::SetMetroStyle(bool value)
{
    if (value == m_look.MetroStyle)
        return;
    m_look.MetroStyle = value;
    update();
}

void TLookDateTimePicker::Paint()
{
    // Pickers whose PlainLook answers true paint nothing over the platform's drawing.
    if (PlainLook())
        return;
    TDateTimePickerState state;
    state.Bounds = TRect(0, 0, width(), height());
    state.ButtonWidth = m_buttonWidth;
    state.Enabled = isEnabled();
    state.Focused = hasFocus();
    state.ButtonHover = m_buttonHover;
    // The mouse state is read from the global input state, for the left or right button anywhere.
    // The painter combines it with hover only for the face colour.
    state.MouseDown = InputState().MouseButtons().Contains(ssLeft) || InputState().MouseButtons().Contains(ssRight);
    // Only a date picker in combo-box mode has the drop button.
    state.HasButton = Kind() == dtkDate && DateMode() == dmComboBox;
    PaintDateTimePickerLook(Canvas(), m_look, state);
}

void TLookDateTimePicker::MouseMove(TShiftState shift, int x, int y)
{
    TDateTimePicker::MouseMove(shift, x, y);
    // Hover means x lies strictly inside the last ButtonWidth columns: with width 100 and button
    // 19, that is x from 82 to 99.
    const bool hover = x > width() - m_buttonWidth && x < width();
    if (hover != m_buttonHover) {
        m_buttonHover = hover;
        update();
    }
}

void TLookDateTimePicker::MouseLeave()
{
    TDateTimePicker::MouseLeave();
    m_buttonHover = false;
    update();
}

// ---- TCustomDateTimePicker

TCustomDateTimePicker::TCustomDateTimePicker(QWidget *parent) : TLookDateTimePicker(parent)
{
    // TCustomDateTimePicker itself keeps the plain look, so this black frame appears only in
    // subclasses whose PlainLook answers false, such as TExtDateTimePicker.
    Look().BorderColor = clBlack;
}

void TCustomDateTimePicker::KeyPress(QChar &key)
{
    if (m_autoTab && key >= u'0' && key <= u'9') {
        // The values are read before the base handler types the digit.
        RememberBeforeDigit();
        TLookDateTimePicker::KeyPress(key);
        // The digit is typed after this hook: look at the value then.
        PostMessage(static_cast<unsigned>(DTPShiftFocusEvent()));
        return;
    }
    TLookDateTimePicker::KeyPress(key);
}

void TCustomDateTimePicker::RememberBeforeDigit()
{
    m_h = FieldValue(QDateTimeEdit::HourSection);
    m_m = FieldValue(QDateTimeEdit::MinuteSection);
    m_s = FieldValue(QDateTimeEdit::SecondSection);
}

void TCustomDateTimePicker::WndProc(TMessage &message)
{
    // The posted message runs ShiftFocus and is not passed to the base class.
    if (message.Msg == static_cast<unsigned>(DTPShiftFocusEvent())) {
        ShiftFocus();
        return;
    }
    TLookDateTimePicker::WndProc(message);
}

void TCustomDateTimePicker::NextField() { SetCurrentField(CurrentField() + 1); }

void TCustomDateTimePicker::ShiftFocus()
{
    if (Kind() != dtkTime)
        return;
    // Advancing needs a changed value. Typing 0 into an hour that is already 0, for example, stays
    // in the field.
    if (FieldValue(QDateTimeEdit::HourSection) != m_h || FieldValue(QDateTimeEdit::MinuteSection) != m_m ||
        FieldValue(QDateTimeEdit::SecondSection) != m_s)
        NextField();
}

// ---- TExtDateTimePicker

TExtDateTimePicker::TExtDateTimePicker(QWidget *parent) : TCustomDateTimePicker(parent)
{
    // The platform kind is date, while m_kind starts as dkDateTime, so UpdateTimePicker creates
    // the child time picker at once.
    SetKind(dtkDate);
    SetMetroStyle(false);
    UpdateTimePicker();
}

// The label's parent is this picker's parent and not the picker itself, so it is deleted here. The
// QPointer is null if the label is already gone, and deleting null does nothing.
TExtDateTimePicker::~TExtDateTimePicker() { delete m_label.data(); }

void TExtDateTimePicker::SetExtKind(TExtDateTimeKind value)
{
    if (value == m_kind)
        return;
    m_kind = value;
    // Both dkDate and dkDateTime use the platform's date kind; in dkDateTime the time lives in the
    // child.
    SetKind(value == dkTime ? dtkTime : dtkDate);
    if (value == dkTime && !m_timeFormat.isEmpty())
        SetFormat(m_timeFormat);
    UpdateTimePicker();
}

void TExtDateTimePicker::UpdateTimePicker()
{
    // The flag blocks nested calls made from handlers that this method's own calls set off.
    if (m_updating)
        return;
    m_updating = true;
    if (m_kind != dkDateTime) {
        // A time picker that is not shown is not kept.
        delete m_timePicker.data();
        m_updating = false;
        return;
    }
    if (!m_timePicker) {
        m_timePicker = new TCustomDateTimePicker(this);
        m_timePicker->SetKind(dtkTime);
        m_timePicker->resize(90, 17);
        m_timePicker->SetAutoTab(AutoTab());
        // A child change first runs this picker's Change, which updates the child's enabled state,
        // and then fires OnTimeChange with this picker as the sender.
        m_timePicker->OnChange = [this](TObject *) {
            Change();
            if (OnTimeChange)
                OnTimeChange(this);
        };
        // Keys typed there reach no handler of this picker; its key-down
        // does.
        m_timePicker->OnKeyDown = [this](TObject *, quint16 &key, TShiftState shift) {
            if (OnKeyDown)
                OnKeyDown(this, key, shift);
        };
    }
    // With no TimeFormat, the child uses HH:mm:ss.
    m_timePicker->SetFormat(m_timeFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : m_timeFormat);
    m_timePicker->setEnabled(isEnabled() && (Checked() || !ShowCheckbox()));
    m_timePicker->setFont(font());
    // The width is the text's advance plus 31 px. The child sits right-aligned, 2 px left of the
    // drop button. With width 200, a button of 19 and text 50 wide, a is 81 and x is 200 − 81 − 19
    // − 2 = 98.
    const int a = QFontMetrics(font()).horizontalAdvance(m_timePicker->text().left(255)) + 31;
    m_timePicker->setGeometry(width() - a - ButtonWidth() - 2, 1, a, std::max(1, height() - 2));
    m_timePicker->show();
    m_updating = false;
}

void TExtDateTimePicker::Resize()
{
    // The base resize runs first, then the child and the label are placed against the new size.
    TCustomDateTimePicker::Resize();
    UpdateTimePicker();
    UpdateLabel();
}

void TExtDateTimePicker::SetTimeFormat(const QString &value)
{
    // The format is kept in every kind. It becomes this picker's own format only in dkTime;
    // otherwise it reaches the child through UpdateTimePicker.
    m_timeFormat = value;
    if (m_kind == dkTime)
        SetFormat(value);
    UpdateTimePicker();
}

void TExtDateTimePicker::SetAutoTab(bool value)
{
    TCustomDateTimePicker::SetAutoTab(value);
    // The child follows the same AutoTab setting.
    if (m_timePicker)
        m_timePicker->SetAutoTab(value);
}

TDateTime TExtDateTimePicker::DateTime() const
{
    // The value is this picker's date plus the child's time of day.
    if (m_timePicker)
        return TDateTimePicker::Date() + m_timePicker->Time();
    return TDateTimePicker::DateTime();
}

void TExtDateTimePicker::SetDateTime(TDateTime value)
{
    // To the second: milliseconds are dropped.
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(value, h, m, s, ms);
    // The floor is the whole day and the time is rebuilt with 0 ms. For example, 10:20:30.750 on a
    // date becomes 10:20:30.000 on the same date.
    const TDateTime whole = std::floor(value) + EncodeTime(h, m, s, 0);
    TDateTimePicker::SetDateTime(whole);
    UpdateTimePicker();
    if (m_timePicker)
        m_timePicker->SetTime(whole);
}

void TExtDateTimePicker::SetDate(TDateTime value)
{
    // The date comes from value, and the time of day is the fraction of Now past midnight.
    SetDateTime(std::floor(value) + (Now() - std::floor(Now())));
}

TDateTime TExtDateTimePicker::Time() const
{
    return m_timePicker ? m_timePicker->Time() : TDateTimePicker::Time();
}

void TExtDateTimePicker::SetTime(TDateTime value)
{
    TDateTimePicker::SetTime(value);
    if (m_timePicker)
        m_timePicker->SetTime(value);
    UpdateTimePicker();
}

void TExtDateTimePicker::Change()
{
    // The "no date" check decides whether the time can be set.
    if (m_timePicker)
        m_timePicker->setEnabled(isEnabled() && (Checked() || !ShowCheckbox()));
    TCustomDateTimePicker::Change();
}

void TExtDateTimePicker::RememberBeforeDigit()
{
    TCustomDateTimePicker::RememberBeforeDigit();
    // The date fields are recorded as well, so ShiftFocus can see which one the digit changed.
    m_y = FieldValue(QDateTimeEdit::YearSection);
    m_mo = FieldValue(QDateTimeEdit::MonthSection);
    m_d = FieldValue(QDateTimeEdit::DaySection);
}

void TExtDateTimePicker::ShiftFocus()
{
    if (m_kind == dkTime) {
        TCustomDateTimePicker::ShiftFocus();
        return;
    }
    const bool day = FieldValue(QDateTimeEdit::DaySection) != m_d;
    const bool month = FieldValue(QDateTimeEdit::MonthSection) != m_mo;
    const bool year = FieldValue(QDateTimeEdit::YearSection) != m_y;
    const auto toTime = [this] {
        // interpretText applies the typed text before the focus moves. The child gets the focus,
        // on its first field, only if it exists and is enabled.
        interpretText();
        if (m_timePicker && m_timePicker->isEnabled()) {
            m_timePicker->setFocus(Qt::TabFocusReason);
            m_timePicker->SetCurrentField(0);
        }
    };
    const QString format = Format();
    if (!format.isEmpty()) {
        // The lowered last format character tells which field comes last. With dd.MM.yyyy, a
        // changed year moves to the time, while a changed day or month moves to the next field.
        const QChar last = format.back().toLower();
        if ((day && last == u'd') || (month && last == u'm') || (year && last == u'y')) {
            // The last field is complete.
            toTime();
            return;
        }
        if (day || month || year)
            NextField();
        return;
    }
    // With no format, the year is treated as the last field.
    if (day || month)
        NextField();
    else if (year)
        toTime();
}

QString TExtDateTimePicker::LabelCaption() const { return m_label ? m_label->Caption() : QString(); }

void TExtDateTimePicker::SetLabelCaption(const QString &value)
{
    if (!m_label) {
        // The label is created on first use, beside the picker under the same parent, with this
        // picker as its focus control.
        m_label = new TLabel(parentWidget());
        m_label->SetFocusControl(this);
        m_label->OnClick = [](TObject *) {};
    }
    m_label->SetCaption(value);
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelPosition(TLabelPosition value)
{
    m_labelPosition = value;
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelMargin(int value)
{
    m_labelMargin = value;
    UpdateLabel();
}

void TExtDateTimePicker::UpdateLabel()
{
    // Nothing is placed until a label exists and has a parent.
    if (!m_label || !m_label->parentWidget())
        return;
    // The picker's rectangle is in parent coordinates, the same space the sibling label moves in.
    const TRect control(x(), y(), x() + width(), y() + height());
    const int textWidth = QFontMetrics(m_label->font()).horizontalAdvance(m_label->text());
    const TPoint at =
        LabelOrigin(m_labelPosition, m_labelMargin, control, m_label->width(), m_label->height(), textWidth);
    m_label->move(at.X, at.Y);
    // The label shows and hides with the picker.
    m_label->setVisible(isVisible());
}

} // namespace grid
