#pragma once
// The date-time editor controls over the platform's date-time picker.
//
// TDateTimePickerLook: the look the grid's pickers add, written once for
// all of them: a frame in BorderColor (FocusBorderColor while focused),
// and with MetroStyle a flat drop button drawn in the button colours
// (ButtonColor, ButtonColorHot while the pointer is over it,
// ButtonColorDown while a mouse button is down over it) with a line in
// ButtonBorderColor at its left and the arrow in ButtonTextColor. A
// picker whose PlainLook() answers true keeps the platform's look.
//
// TEsgDateTimePicker: the base of the grid's date and time editor; no
// frame colour at first; Version 1.0.0.0.
//
// TCustomDateTimePicker: the same look, a black frame at first, and
// AutoTab: a digit that completes a field of a time picker (its hour,
// minute or second changed) moves on to the next field.
//
// TExtDateTimePicker: Kind dkDate, dkTime or dkDateTime; dkDateTime adds
// a time picker inside it, left of the drop button, in TimeFormat, which
// exists only while that kind is set. DateTime is read and written to the
// second. With AutoTab the date's fields advance as they are typed, and
// completing the last one gives the focus to the time picker. With a
// "no date" check box cleared the time picker is disabled. A label
// (LabelCaption) sits beside it at one of the label positions.
// Version 1.2.0.0.

#include "grid/dropdown/LabelPosition.h"

#include "platform/controls/DateTimePicker.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Graphics.h"

#include <QPointer>

namespace grid {

struct TDateTimePickerLook {
    platform::TColor BorderColor = platform::clNone;
    platform::TColor FocusBorderColor = platform::clNone;
    platform::TColor ButtonColor = platform::clNone;
    platform::TColor ButtonColorHot = platform::clNone;
    platform::TColor ButtonColorDown = platform::clNone;
    platform::TColor ButtonTextColor = platform::clNone;
    platform::TColor ButtonTextColorHot = platform::clNone;
    platform::TColor ButtonTextColorDown = platform::clNone;
    platform::TColor ButtonBorderColor = platform::clNone;
    bool MetroStyle = false;
};

// What the look is painted from.
struct TDateTimePickerState {
    platform::TRect Bounds;
    int ButtonWidth = 0;
    bool Enabled = true;
    bool Focused = false;
    bool ButtonHover = false;
    bool MouseDown = false;
    // The picker has a drop button (a date picker with a calendar).
    bool HasButton = true;
    platform::TColor ParentColor = platform::clBtnFace;
};

// The picker's own look over what the platform painted.
void PaintDateTimePickerLook(platform::TCanvas &canvas, const TDateTimePickerLook &look,
                             const TDateTimePickerState &state);

// A picker with the look; the two pickers below differ only in their
// first frame colour.
class TLookDateTimePicker : public platform::TDateTimePicker {
public:
    explicit TLookDateTimePicker(QWidget *parent = nullptr);

    TDateTimePickerLook &Look() { return m_look; }
    platform::TColor BorderColor() const { return m_look.BorderColor; }
    void SetBorderColor(platform::TColor value);
    bool MetroStyle() const { return m_look.MetroStyle; }
    void SetMetroStyle(bool value);
    int ButtonWidth() const { return m_buttonWidth; }
    bool ButtonHover() const { return m_buttonHover; }
    virtual bool PlainLook() const { return false; }

protected:
    void Paint() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void DoEnter() override { update(); }
    void DoExit() override { update(); }

private:
    TDateTimePickerLook m_look;
    int m_buttonWidth;
    bool m_buttonHover = false;
};

class TEsgDateTimePicker : public TLookDateTimePicker {
public:
    explicit TEsgDateTimePicker(QWidget *parent = nullptr) : TLookDateTimePicker(parent) {}
    QString Version() const { return QStringLiteral("1.0.0.0"); }
};

class TCustomDateTimePicker : public TLookDateTimePicker {
public:
    explicit TCustomDateTimePicker(QWidget *parent = nullptr);

    bool AutoTab() const { return m_autoTab; }
    virtual void SetAutoTab(bool value) { m_autoTab = value; }
    // A plain custom picker (the one inside a date-and-time picker) keeps
    // the platform's look.
    bool PlainLook() const override { return true; }

protected:
    void KeyPress(QChar &key) override;
    void WndProc(platform::TMessage &message) override;
    // Remembers the value before a digit is typed.
    virtual void RememberBeforeDigit();
    // After a typed digit (posted): moves on when it completed a field.
    virtual void ShiftFocus();
    // The next field.
    void NextField();

    int m_h = 0, m_m = 0, m_s = 0;

private:
    bool m_autoTab = false;
};

enum TExtDateTimeKind : std::uint8_t { dkDate, dkTime, dkDateTime };

class TExtDateTimePicker : public TCustomDateTimePicker {
public:
    explicit TExtDateTimePicker(QWidget *parent = nullptr);
    ~TExtDateTimePicker() override;

    QString Version() const { return QStringLiteral("1.2.0.0"); }
    bool PlainLook() const override { return false; }

    TExtDateTimeKind ExtKind() const { return m_kind; }
    void SetExtKind(TExtDateTimeKind value);
    // The time picker inside (dkDateTime only; null otherwise).
    TCustomDateTimePicker *TimePicker() const { return m_timePicker; }
    QString TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &value);
    void SetAutoTab(bool value) override;

    // To the second; the time from the time picker where there is one.
    platform::TDateTime DateTime() const;
    void SetDateTime(platform::TDateTime value);
    // The date of Value with the current time of day.
    void SetDate(platform::TDateTime value);
    platform::TDateTime Time() const;
    void SetTime(platform::TDateTime value);

    QString LabelCaption() const;
    void SetLabelCaption(const QString &value);
    platform::TLabel *PickerLabel() const { return m_label; }
    TLabelPosition LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(TLabelPosition value);
    int LabelMargin() const { return m_labelMargin; }
    void SetLabelMargin(int value);
    void UpdateLabel();

    platform::TNotifyEvent OnTimeChange;

protected:
    void RememberBeforeDigit() override;
    void ShiftFocus() override;
    void Change() override;
    void Resize() override;
    void Moved() override { UpdateLabel(); }

private:
    // Makes, places or frees the time picker as the kind says.
    void UpdateTimePicker();

    TExtDateTimeKind m_kind = dkDateTime;
    QPointer<TCustomDateTimePicker> m_timePicker;
    QString m_timeFormat;
    QPointer<platform::TLabel> m_label;
    TLabelPosition m_labelPosition = lpLeftTop;
    int m_labelMargin = 4;
    int m_y = 0, m_mo = 0, m_d = 0;
    bool m_updating = false;
};

} // namespace grid
