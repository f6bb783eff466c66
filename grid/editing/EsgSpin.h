#pragma once
// The spin editor's controls.
//
// TExtTimerSpeedButton: a speed button that repeats its click while it is
// held down: the first repeat 400 ms after the press, then every 100 ms,
// on the program's timer service (a release still clicks once, as any
// speed button does). It draws a small arrow pointing its way: in plain
// colours when its spin button has ButtonColor set; else, with IsWinXP
// and the desktop's theme bound, as the theme's spin part for its
// direction (pressed, hot or normal); else on the button face (a
// Transparent button has no face of its own: what lies under it shows,
// framed only while it is held down).
//
// TEsgSpinButton: an up and a down button, stacked (vertical, at least 15
// wide, one pixel of overlap) or side by side (horizontal, at least 20
// wide, down on the left). A press on either gives the focus to
// FocusControl; a click fires OnUpClick or OnDownClick. Up and Down keys
// (and Space) click the buttons when it has the focus itself.
//
// TEsgSpinEdit: an edit with a spin button at its right edge, editing a
// number, a float, a date or a time (SpinType) under the rules of
// SpinRules.h. Up and Down step the value, Page Up and Page Down step a
// float by its page increment; these four never reach the key handlers.
// Typed characters pass the type's filter or are refused with a beep.
// Without EditorEnabled only the buttons and keys change the value.
// Leaving the edit puts a value outside the range back into it.
// SpinTransparent gives both buttons transparent faces. The edit is never
// lower than MinHeight: the font's line height plus a quarter of the
// smaller of it and the program font's, plus 2, plus 4 more with a frame.

#include "grid/editing/SpinRules.h"

#include "grid/editing/ButtonColors.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/MaskEdit.h"
#include "platform/core/Sets.h"
#include "platform/core/TimerService.h"

#include <QPointer>

namespace grid {

enum TTimeBtnStateItem : std::uint8_t { tbFocusRect, tbAllowTimer };
using TTimeBtnState = platform::TSet<TTimeBtnStateItem, std::uint8_t>;
enum TButtonDirection : std::uint8_t { bdLeft, bdRight, bdUp, bdDown };
enum TSpinDirection : std::uint8_t { spVertical, spHorizontal };
enum TEditAlign : std::uint8_t { eaLeft, eaRight, eaCenter };

class TEsgSpinButton;

class TExtTimerSpeedButton : public platform::TSpeedButton {
public:
    explicit TExtTimerSpeedButton(QWidget *parent = nullptr);

    TTimeBtnState TimeBtnState;
    TButtonDirection ButtonDirection() const { return m_direction; }
    void SetButtonDirection(TButtonDirection value);
    bool IsWinXP() const { return m_isWinXP; }
    void SetIsWinXP(bool value) { m_isWinXP = value; }
    bool HasMouse() const { return m_hasMouse; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // The repeat timer runs (from a press until the release).
    bool Repeating() const { return m_repeat.Pending(); }

protected:
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Paint() override;

private:
    void TimerExpired();
    TEsgSpinButton *Owner() const;
    // The theme's face; false when no theme draws it.
    bool PaintThemed(platform::TCanvas &canvas, const platform::TRect &r, bool down);
    void PaintClassic(platform::TCanvas &canvas, const platform::TRect &r, bool down);

    platform::TScheduledTick m_repeat;
    TButtonDirection m_direction = bdUp;
    bool m_isWinXP = false;
    bool m_hasMouse = false;
    bool m_transparent = false;
};

class TEsgSpinButton : public platform::TCustomControl, public TButtonColors {
public:
    explicit TEsgSpinButton(QWidget *parent = nullptr);

    TExtTimerSpeedButton *UpButton() const { return m_up; }
    TExtTimerSpeedButton *DownButton() const { return m_down; }
    TExtTimerSpeedButton *FocusedButton() const { return m_focused; }
    // Not owned: a control destroyed meanwhile is forgotten.
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *value) { m_focusControl = value; }
    TSpinDirection Direction() const { return m_direction; }
    void SetDirection(TSpinDirection value);
    void SetIsWinXP(bool value);
    // Lays the buttons out in a rectangle of this size (made at least the
    // direction's minimum width).
    void SetBounds(int left, int top, int width, int height);
    // A left press on one of the buttons: it becomes the focused button
    // and FocusControl (else the spin button) takes the focus.
    void ButtonPressed(TExtTimerSpeedButton *button);

    platform::TNotifyEvent OnUpClick;
    platform::TNotifyEvent OnDownClick;

protected:
    platform::TWantedKeys WantedKeys() const override { return {platform::wkArrows}; }
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void Resize() override { AdjustSize(); }
    void WMSetFocus() override;
    void WMKillFocus() override;

private:
    void AdjustSize();
    void SetFocusedButton(TExtTimerSpeedButton *button);
    void Click(TExtTimerSpeedButton *button);

    TExtTimerSpeedButton *m_up;
    TExtTimerSpeedButton *m_down;
    TExtTimerSpeedButton *m_focused;
    QPointer<QWidget> m_focusControl;
    TSpinDirection m_direction = spVertical;
    bool m_adjusting = false;
};

class TEsgSpinEdit : public platform::TCustomMaskEdit {
public:
    explicit TEsgSpinEdit(QWidget *parent = nullptr);

    TEsgSpinButton *Button() const { return m_button; }
    const TSpinSettings &Settings() const { return m_settings; }

    TEsgSpinType SpinType() const { return m_settings.SpinType; }
    // The text is read as the new type and written again.
    void SetSpinType(TEsgSpinType value);
    int MinValue() const { return m_settings.MinValue; }
    void SetMinValue(int value) { m_settings.MinValue = value; }
    int MaxValue() const { return m_settings.MaxValue; }
    void SetMaxValue(int value) { m_settings.MaxValue = value; }
    double MinFloatValue() const { return m_settings.MinFloatValue; }
    void SetMinFloatValue(double value) { m_settings.MinFloatValue = value; }
    double MaxFloatValue() const { return m_settings.MaxFloatValue; }
    void SetMaxFloatValue(double value) { m_settings.MaxFloatValue = value; }
    platform::TDateTime MinDateValue() const { return m_settings.MinDateValue; }
    void SetMinDateValue(platform::TDateTime value) { m_settings.MinDateValue = value; }
    platform::TDateTime MaxDateValue() const { return m_settings.MaxDateValue; }
    void SetMaxDateValue(platform::TDateTime value) { m_settings.MaxDateValue = value; }
    int Increment() const { return m_settings.Increment; }
    void SetIncrement(int value) { m_settings.Increment = value; }
    double IncrementFloat() const { return m_settings.IncrementFloat; }
    void SetIncrementFloat(double value) { m_settings.IncrementFloat = value; }
    double IncrementFloatPage() const { return m_settings.IncrementFloatPage; }
    void SetIncrementFloatPage(double value) { m_settings.IncrementFloatPage = value; }
    int IncrementSeconds() const { return m_settings.IncrementSeconds; }
    void SetIncrementSeconds(int value) { m_settings.IncrementSeconds = value; }
    int IncrementMinutes() const { return m_settings.IncrementMinutes; }
    void SetIncrementMinutes(int value) { m_settings.IncrementMinutes = value; }
    int IncrementHours() const { return m_settings.IncrementHours; }
    void SetIncrementHours(int value) { m_settings.IncrementHours = value; }
    int Precision() const { return m_settings.Precision; }
    // A float is written again with the new number of decimals.
    void SetPrecision(int value);
    bool ShowSeconds() const { return m_settings.ShowSeconds; }
    void SetShowSeconds(bool value) { m_settings.ShowSeconds = value; }
    bool EditorEnabled() const { return m_settings.EditorEnabled; }
    void SetEditorEnabled(bool value) { m_settings.EditorEnabled = value; }
    bool ReturnIsTab() const { return m_returnIsTab; }
    void SetReturnIsTab(bool value) { m_returnIsTab = value; }
    bool ExcelStyleDecimalSeparator() const { return m_excelDecimal; }
    void SetExcelStyleDecimalSeparator(bool value) { m_excelDecimal = value; }
    // An empty text writes an empty cell (read by the grid).
    bool AllowEmptyValue() const { return m_allowEmpty; }
    void SetAllowEmptyValue(bool value) { m_allowEmpty = value; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }
    TEditAlign EditAlign() const { return m_editAlign; }
    void SetEditAlign(TEditAlign value);
    TSpinDirection Direction() const { return m_button->Direction(); }
    void SetDirection(TSpinDirection value);
    bool SpinFlat() const { return m_button->UpButton()->Flat(); }
    void SetSpinFlat(bool value);
    void SetIsWinXP(bool value) { m_button->SetIsWinXP(value); }
    bool SpinTransparent() const { return m_button->UpButton()->Transparent(); }
    void SetSpinTransparent(bool value);
    // The lowest height the edit takes (see the file comment).
    int MinHeight() const;

    int Value() const { return SpinReadInt(m_settings, Text()); }
    void SetValue(int value);
    double FloatValue() const { return SpinReadFloat(m_settings, Text()); }
    void SetFloatValue(double value);
    platform::TDateTime DateValue() const { return SpinReadDate(m_settings, Text()); }
    void SetDateValue(platform::TDateTime value);
    platform::TDateTime TimeValue() const { return SpinReadTime(Text()); }
    void SetTimeValue(platform::TDateTime value);

    virtual void SpinUp(bool page);
    virtual void SpinDown(bool page);
    virtual bool IsValidChar(QChar key) const;
    virtual void UpClick(platform::TObject *sender);
    virtual void DownClick(platform::TObject *sender);

protected:
    platform::TWantedKeys WantedKeys() const override { return {platform::wkArrows}; }
    void WMKeyDown(quint16 &key, platform::TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void FontChanged() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    TSpinSettings m_settings;

private:
    void Step(bool up, bool page);
    // The text set with the caret where it was.
    void SetTextKeepCaret(const QString &text);
    void LayoutButton();

    TEsgSpinButton *m_button;
    bool m_returnIsTab = false;
    bool m_excelDecimal = false;
    bool m_allowEmpty = false;
    bool m_autoSelect = true;
    TEditAlign m_editAlign = eaLeft;
};

// The lowest height of an edit showing Font: its line height plus a
// quarter of the smaller of it and the program font's line height (the
// spin and edit-button edits add their frames to it).
int EditFontMinHeight(const QFont &font);

} // namespace grid
