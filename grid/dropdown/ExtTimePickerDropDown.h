#pragma once
// The time picker drop-down (module ExtTimePickerDropDown): a time edit
// (hours, minutes and, by default, seconds) whose popup is the analogue
// clock, optionally with a time editor below it.
//
// Time is a day fraction; the edit shows it as two-digit fields joined by
// the regional time separator ("12:34:56", or "12:34" without
// ShowSeconds). The text is not typed; Up and Down step the field under
// the caret (Up down, Down up, wrapping 0-23 and 0-59) and fire
// OnTimeChange. While the popup is open the clock takes the keys that move
// its hands; its changes reach Time (and the embedded editor, which fires
// OnTimeChange), and the editor's changes reach the clock. Closing the
// popup keeps the clock's time, also when the popup loses the focus; Esc
// puts back the time it opened with. A typed text of the edit's shape
// ("9:30", or "9:30:15" with seconds) is read back into Time by Change;
// anything else leaves Time alone. The grid's time editor calls KeyDown
// and Change.

#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ExtWatch.h"

#include "platform/controls/DateTimePicker.h"
#include "platform/controls/ExtCtrls.h"

#include <memory>

namespace grid {

class TExtTimePickerDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtTimePickerDropDown(QWidget *parent = nullptr);
    ~TExtTimePickerDropDown() override;

    TDateTime Time() const { return FTime; }
    // Shows the time; no event.
    void SetTime(TDateTime value);
    bool ShowSeconds() const { return FShowSeconds; }
    // Shows the time again in the new form; Time is kept.
    void SetShowSeconds(bool value);
    bool ShowTimePicker() const { return FShowTimePicker; }
    void SetShowTimePicker(bool value) { FShowTimePicker = value; }
    TWatchAppearance &WatchAppearance() { return *FWatchAppearance; }
    void SetWatchAppearance(const TWatchAppearance &value) { FWatchAppearance->Assign(&value); }
    TWatchSettings &WatchSettings() { return *FWatchSettings; }
    void SetWatchSettings(const TWatchSettings &value) { FWatchSettings->Assign(&value); }
    bool ShowWatchAMPM() const { return FShowWatchAMPM; }
    void SetShowWatchAMPM(bool value) { FShowWatchAMPM = value; }
    bool ShowWatchNumbers() const { return FShowWatchNumbers; }
    void SetShowWatchNumbers(bool value) { FShowWatchNumbers = value; }
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int value) { FAnimationFactor = std::max(1, value); }
    // The popup's clock and panel (made with the popup), and the embedded
    // editor (made at the first opening with ShowTimePicker).
    TExtWatch *Watch() const { return FExtWatch; }
    platform::TPanel *PanelCtrl() const { return FPanelCtrl; }
    platform::TDateTimePicker *DateTimePicker() const { return FDateTimePicker; }

    // One field of Time (nothing for the same value or one out of range);
    // fire OnTimeChange.
    void SetTimeHour(int value);
    void SetTimeMinute(int value);
    void SetTimeSecond(int value);
    // "hh:mm[:ss]" with the regional separator.
    QString FormatTimeText(TDateTime time) const;

    void KeyDown(quint16 &key, TShiftState shift) override;
    void SetText(const QString &value) override;

    platform::TNotifyEvent OnTimeChange;

    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool cancel) override;
    void DropDownFormHide() override;
    void DropDownFormKeyDown(quint16 &key, TShiftState shift) override;
    void DropDownFormKeyUp(quint16 &key, TShiftState shift) override;
    void ControlKeyDown(quint16 &key, TShiftState shift) override;
    void ControlKeyUp(quint16 &key, TShiftState shift) override;
    void ControlKeyPress(QChar &key) override;

protected:
    // Reads a typed time back (see above).
    void Change() override;
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void DoSetComponentStyle(TQLXStyle style) override;

private:
    void InstallMask();
    // Writes the control's own text (no parse).
    void WriteTimeText();
    // Up and Down on the field under the caret.
    void StepField(quint16 key, TShiftState shift);
    bool ClockKey(quint16 key, TShiftState shift) const;
    void WatchChange();
    void TimePickerChange();

    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    TDateTime FTime = 0;
    bool FShowSeconds = true;
    bool FShowTimePicker = false;
    bool FShowWatchAMPM = true;
    bool FShowWatchNumbers = true;
    bool FAnimation = true;
    int FAnimationFactor = 10;
    TExtWatch *FExtWatch = nullptr;
    platform::TDateTimePicker *FDateTimePicker = nullptr;
    platform::TPanel *FPanelCtrl = nullptr;
    bool FInternalCall = false;
    // The time the popup opened with, and a cancelled close under way.
    TDateTime FOldTime = 0;
    bool FCancelling = false;
};

} // namespace grid
