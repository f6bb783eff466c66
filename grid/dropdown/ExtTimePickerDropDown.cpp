/*
 * Implements the time picker drop-down: a masked edit holding a time of day in FTime, and a popup
 * panel with an analogue clock and, when ShowTimePicker is set, a time editor docked below it.
 * SetTime writes the edit text and, while the popup is open, pushes the time to the clock and
 * editor. Clock changes come back through WatchChange and editor changes through TimePickerChange.
 * FInternalCall marks text the control writes itself so Change does not parse it back.
 * BeforeDropDown records FOldTime and loads the clock, and DoHideDropDown restores that time on
 * cancel or takes the clock's time otherwise.
 */
#include "grid/dropdown/ExtTimePickerDropDown.h"

#include "platform/controls/InputState.h"
#include "platform/core/FormatSettings.h"

namespace grid {

namespace {

// Read at every call, so mask and text follow the current regional setting.
QChar TimeSeparator() { return platform::FormatSettings().TimeSeparator; }

QString TwoDigitText(int value)
{
    const QString text = QString::number(value);
    // Pads a single digit: 7 gives "07", while 12 stays "12".
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

// Leading and trailing blanks and control characters left out.
QString Stripped(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Every code point up to 32, that is space and the control characters, counts as blank here.
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

// Empty, or one or two digits in front: the number they give (0 when
// empty); -1 otherwise.
int TimeDigits(const QString &part)
{
    const QString s = part.trimmed();
    if (s.isEmpty())
        return 0;
    if (!s.at(0).isDigit())
        return -1;
    // Traced: "9" gives 9, "09" gives 9, "9a" gives -1 (one digit, two characters), "123" gives
    // -1.
    const int length = s.size() >= 2 && s.at(1).isDigit() ? 2 : 1;
    if (s.size() > length)
        return -1;
    return s.left(length).toInt();
}

using THms = TClockTime;

THms Decoded(TDateTime time) { return ClockTime(time); }

// The same time of day to the second.
bool SameTime(TDateTime a, TDateTime b)
{
    const THms x = Decoded(a);
    const THms y = Decoded(b);
    // Milliseconds are ignored, so times that differ only below a second count as equal.
    return x.h == y.h && x.m == y.m && x.s == y.s;
}

} // namespace

TExtTimePickerDropDown::TExtTimePickerDropDown(QWidget *parent)
    : TExtCustomDropDown(parent),
      FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
    // The base constructor made the plain popup: the clock joins it; the
    // constructor's style reaches the clock's look.
    CreateDropDownForm();
    // Runs after the members exist, so the clock's appearance takes the style's colours.
    DoSetComponentStyle(GetComponentStyle());
    FShowTimePicker = false;
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    FShowSeconds = true;
    InstallMask();
    // FTime starts at 0, so the edit first shows "00:00:00".
    WriteTimeText();
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
}

TExtTimePickerDropDown::~TExtTimePickerDropDown()
{
    // Detaches the lambdas that capture this, so a late change from the clock or editor no longer
    // calls into this object.
    if (FExtWatch)
        FExtWatch->OnChange = nullptr;
    if (FDateTimePicker) {
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->OnKeyDown = nullptr;
        FDateTimePicker->OnKeyUp = nullptr;
        FDateTimePicker->OnKeyPress = nullptr;
    }
}

QString TExtTimePickerDropDown::FormatTimeText(TDateTime time) const
{
    const THms t = Decoded(time);
    const QChar s = TimeSeparator();
    // Traced with ':' as separator, 9:05:07 gives "09:05:07", or "09:05" without seconds.
    QString text = TwoDigitText(t.h) + s + TwoDigitText(t.m);
    if (FShowSeconds)
        text += s + TwoDigitText(t.s);
    return text;
}

void TExtTimePickerDropDown::InstallMask()
{
    const QChar s = TimeSeparator();
    // The mask change rewrites the edit text; FInternalCall keeps Change from parsing it.
    FInternalCall = true;
    SetEditMask(FShowSeconds ? QStringLiteral("!90") + s + QStringLiteral("00") + s + QStringLiteral("00;1; ")
                             : QStringLiteral("!90") + s + QStringLiteral("00;1; "));
    FInternalCall = false;
}

void TExtTimePickerDropDown::WriteTimeText()
{
    FInternalCall = true;
    SetRawText(FormatTimeText(FTime));
    FInternalCall = false;
}

void TExtTimePickerDropDown::SetTime(TDateTime value)
{
    // Compares the raw day fraction, so an equal value writes nothing; SetShowSeconds relies on
    // this.
    if (value == FTime)
        return;
    FTime = value;
    WriteTimeText();
    // While closed only the edit changes; BeforeDropDown loads the clock and editor at the next
    // opening.
    if (!DroppedDown())
        return;
    if (FExtWatch)
        FExtWatch->SetTime(value);
    if (FShowTimePicker && FDateTimePicker)
        FDateTimePicker->SetTime(value);
}

void TExtTimePickerDropDown::SetShowSeconds(bool value)
{
    if (value == FShowSeconds)
        return;
    const TDateTime time = FTime;
    FInternalCall = true;
    // The old mask and text are emptied before the new mask goes in, all under FInternalCall so
    // Change parses none of these writes.
    SetEditMask(QString());
    SetRawText(QString());
    FShowSeconds = value;
    InstallMask();
    FInternalCall = false;
    // A different value, so that writing the old one shows it anew.
    FTime = time + 1;
    SetTime(time);
}

void TExtTimePickerDropDown::SetText(const QString &value)
{
    // A cancelled close puts the time back itself.
    if (FCancelling)
        return;
    TExtCustomDropDown::SetText(value);
}

void TExtTimePickerDropDown::SetTimeHour(int value)
{
    const THms t = Decoded(FTime);
    // Unchanged or out-of-range values return without firing OnTimeChange.
    if (value == t.h || value < 0 || value > 23)
        return;
    // The old milliseconds are kept.
    SetTime(platform::EncodeTime(value, t.m, t.s, t.ms));
    if (OnTimeChange)
        OnTimeChange(this);
}

void TExtTimePickerDropDown::SetTimeMinute(int value)
{
    const THms t = Decoded(FTime);
    if (value == t.m || value < 0 || value > 59)
        return;
    SetTime(platform::EncodeTime(t.h, value, t.s, t.ms));
    if (OnTimeChange)
        OnTimeChange(this);
}

void TExtTimePickerDropDown::SetTimeSecond(int value)
{
    const THms t = Decoded(FTime);
    if (value == t.s || value < 0 || value > 59)
        return;
    SetTime(platform::EncodeTime(t.h, t.m, value, t.ms));
    if (OnTimeChange)
        OnTimeChange(this);
}

void TExtTimePickerDropDown::StepField(quint16 key, TShiftState shift)
{
    if (key != platform::VK_UP && key != platform::VK_DOWN)
        return;
    if (shift.Contains(platform::ssAlt) || shift.Contains(platform::ssCtrl) ||
        platform::InputState().KeyboardShift().Contains(platform::ssAlt))
        return;
    // Up subtracts and Down adds, as the edit's fields are stepped.
    const int delta = key == platform::VK_UP ? -1 : 1;
    const QString text = EditText();
    const QChar s = TimeSeparator();
    const int caret = SelStart();
    // p is the index just past the first separator. Traced on "12:34:56": p is 3, rest is "34:56",
    // q is 3; caret 2 steps the hour, caret 4 the minute (4-3 < 3), caret 6 the second (6-3 >= 3).
    const int p = int(text.indexOf(s)) + 1;
    const QString rest = text.mid(p);
    const int q = int(rest.indexOf(s)) + 1;
    const THms t = Decoded(FTime);
    if (caret < p)
        SetTimeHour((t.h + delta + 24) % 24);
    else if (FShowSeconds && q > 0 && caret - p >= q)
        SetTimeSecond((t.s + delta + 60) % 60);
    else
        SetTimeMinute((t.m + delta + 60) % 60);
    // SetTime rewrote the text, so the caret is put back into the same field.
    SetSelStart(caret);
}

void TExtTimePickerDropDown::KeyDown(quint16 &key, TShiftState shift)
{
    // Kept before the base call, which takes key by reference and may change it.
    const quint16 pressed = key;
    TExtCustomDropDown::KeyDown(key, shift);
    StepField(pressed, shift);
}

void TExtTimePickerDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    const quint16 pressed = key;
    TExtCustomDropDown::WMKeyDown(key, shift);
    // A non-editable edit leaves its keys before the key hook: the steps
    // run here then.
    if (!EditorEnabled())
        StepField(pressed, shift);
}

void TExtTimePickerDropDown::Change()
{
    TExtCustomDropDown::Change();
    if (FInternalCall)
        return;
    const QString text = Stripped(EditText());
    const QChar s = TimeSeparator();
    const int separators = int(text.count(s));
    // Only the full shape passes: with seconds 8 characters and two separators, without 5 and one;
    // "9:30" (4 characters) returns here.
    if (text.size() != (FShowSeconds ? 8 : 5) || separators != (FShowSeconds ? 2 : 1))
        return;
    QString digits = text;
    // Blanks left inside by the mask read as zeros: "12: 5: 0" becomes "12:05:00".
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QStringList parts = digits.split(s);
    const int hour = TimeDigits(parts.value(0));
    const int minute = TimeDigits(parts.value(1));
    const int second = FShowSeconds ? TimeDigits(parts.value(2)) : 0;
    if (hour < 0 || minute < 0 || second < 0 || hour > 23 || minute > 59 || second > 59)
        return;
    // Assigned directly rather than through SetTime, so the clock and editor are not told and
    // OnTimeChange does not fire.
    FTime = platform::EncodeTime(hour, minute, second, 0);
    // Rewritten only for a whole hour whose text differs from the formatted one, e.g. "12: 0: 0"
    // is shown again as "12:00:00".
    if (FormatTimeText(FTime) != text && minute == 0 && second == 0)
        WriteTimeText();
}

// ---------------------------------------------------------------- popup

void TExtTimePickerDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    // The constructor calls this after the base made the popup, so the panel and clock are built
    // at most once.
    if (FPanelCtrl || !DropDownForm())
        return;
    FPanelCtrl = new platform::TPanel(DropDownForm());
    FPanelCtrl->SetBevelOuter(platform::bvNone);
    FPanelCtrl->setLineWidth(0);
    FPanelCtrl->SetBounds(0, 0, FPanelCtrl->width(), 180);
    FExtWatch = new TExtWatch(FPanelCtrl);
    FExtWatch->SetAlign(platform::alClient);
    // The panel rather than the clock is the popup's control, so the editor can later dock inside
    // it.
    SetDropDownControl(FPanelCtrl);
}

void TExtTimePickerDropDown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
    // Kept so that a cancelled close can restore it.
    FOldTime = FTime;
    // The popup is sized from the panel: the panel, which fills the popup
    // once placed, first takes its own size again.
    FPanelCtrl->SetAlign(platform::alNone);
    FPanelCtrl->SetBounds(0, 0, 170, 170);
    // Widening by one pixel and back makes the popup resize to the panel's restored bounds.
    DropDownForm()->resize(DropDownForm()->width() + 1, DropDownForm()->height());
    DropDownForm()->resize(DropDownForm()->width() - 1, DropDownForm()->height());
    // Losing the focus does not cancel, so the clock's time is kept, through DropDownFormHide.
    DropDownForm()->SetCancelOnDeActivate(false);
    FPanelCtrl->SetColor(DropDownColor());
    FExtWatch->SetAppearance(*FWatchAppearance);
    FExtWatch->SetSettings(*FWatchSettings);
    FExtWatch->SetShowAMPM(FShowWatchAMPM);
    FExtWatch->SetShowNumbers(FShowWatchNumbers);
    FExtWatch->SetAnimation(FAnimation);
    FExtWatch->SetAnimationFactor(FAnimationFactor);
    // Unhooked while the clock is loaded, so loading does not come back through WatchChange.
    FExtWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto())
        FExtWatch->SetTime(FTime);
    FExtWatch->OnChange = [this](platform::TObject *) { WatchChange(); };
    if (!FShowTimePicker) {
        if (FDateTimePicker)
            FDateTimePicker->hide();
        return;
    }
    // Made once and reused; with ShowTimePicker off it is hidden.
    if (!FDateTimePicker)
        FDateTimePicker = new platform::TDateTimePicker(FPanelCtrl);
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->SetAlign(platform::alBottom);
    FDateTimePicker->show();
    FDateTimePicker->SetTime(FTime);
    FDateTimePicker->raise();
    FDateTimePicker->OnChange = [this](platform::TObject *) { TimePickerChange(); };
    FDateTimePicker->OnKeyDown = [this](platform::TObject *, quint16 &key, TShiftState shift) {
        ControlKeyDown(key, shift);
    };
    FDateTimePicker->OnKeyUp = [this](platform::TObject *, quint16 &key, TShiftState shift) {
        ControlKeyUp(key, shift);
    };
    FDateTimePicker->OnKeyPress = [this](platform::TObject *, QChar &key) { ControlKeyPress(key); };
    // This format uses ':' whatever the regional separator.
    FDateTimePicker->SetFormat(FShowSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    // The clock's 170 pixels plus the editor's height.
    FPanelCtrl->SetHeight(FDateTimePicker->Height() + 170);
}

void TExtTimePickerDropDown::DoHideDropDown(bool cancel)
{
    // Nothing to do when neither the drop-down is open nor its form visible.
    if (!DroppedDown() && !(DropDownForm() && DropDownForm()->isVisible()))
        return;
    if (cancel) {
        // The time the popup opened with comes back, on the clock too.
        SetTime(FOldTime);
        if (FExtWatch)
            FExtWatch->SetTime(FOldTime);
    }
    // Makes SetText ignore the text written during the base close, so the restored time stays.
    FCancelling = cancel;
    TExtCustomDropDown::DoHideDropDown(cancel);
    FCancelling = false;
    // A confirmed close takes the clock's time.
    if (!cancel && FExtWatch)
        SetTime(FExtWatch->Time());
}

void TExtTimePickerDropDown::DropDownFormHide()
{
    TExtCustomDropDown::DropDownFormHide();
    if (FExtWatch)
        SetTime(FExtWatch->Time());
}

bool TExtTimePickerDropDown::ClockKey(quint16 key, TShiftState shift) const
{
    // PgUp, PgDn, Up and Down without Alt belong to the clock; with Alt they go to the base, so
    // Alt+Down still reaches it.
    return (key == platform::VK_PRIOR || key == platform::VK_NEXT || key == platform::VK_UP ||
            key == platform::VK_DOWN) &&
           !shift.Contains(platform::ssAlt);
}

void TExtTimePickerDropDown::DropDownFormKeyDown(quint16 &key, TShiftState shift)
{
    const quint16 pressed = key;
    if (!ClockKey(key, shift))
        TExtCustomDropDown::DropDownFormKeyDown(key, shift);
    // The clock gets the original key even after the base handled it.
    if (DropDownForm() && DropDownForm()->isVisible() && FExtWatch)
        FExtWatch->WatchKeyDown(pressed);
}

void TExtTimePickerDropDown::DropDownFormKeyUp(quint16 &key, TShiftState shift)
{
    if (!ClockKey(key, shift))
        TExtCustomDropDown::DropDownFormKeyUp(key, shift);
}

void TExtTimePickerDropDown::ControlKeyDown(quint16 &key, TShiftState shift)
{
    if (!ClockKey(key, shift))
        TExtCustomDropDown::ControlKeyDown(key, shift);
}

void TExtTimePickerDropDown::ControlKeyUp(quint16 &key, TShiftState shift)
{
    if (!ClockKey(key, shift))
        TExtCustomDropDown::ControlKeyUp(key, shift);
}

void TExtTimePickerDropDown::ControlKeyPress(QChar &key)
{
    const ushort c = key.unicode();
    const bool alt = platform::InputState().KeyboardShift().Contains(platform::ssAlt);
    // Four character codes are dropped unless Alt is held; every other character goes to the base.
    if ((c == 33 || c == 34 || c == 38 || c == 40) && !alt)
        return;
    TExtCustomDropDown::ControlKeyPress(key);
}

void TExtTimePickerDropDown::WatchChange()
{
    // The editor is written and OnTimeChange fired only when it differs to the second, so the
    // editor's own change does not repeat the event.
    if (FDateTimePicker && FShowTimePicker && !SameTime(FDateTimePicker->Time(), FExtWatch->Time())) {
        FDateTimePicker->SetTime(FExtWatch->Time());
        if (OnTimeChange)
            OnTimeChange(this);
    }
    // No event of its own: SetTime fires nothing.
    SetTime(FExtWatch->Time());
}

void TExtTimePickerDropDown::TimePickerChange()
{
    // With Auto watch settings the editor's changes do not reach the clock or the drop-down.
    if (!FExtWatch || FWatchSettings->Auto())
        return;
    // Writing the clock's time reports nothing: the drop-down follows the
    // clock itself.
    FExtWatch->SetTime(FDateTimePicker->Time());
    WatchChange();
}

void TExtTimePickerDropDown::DoSetComponentStyle(TQLXStyle style)
{
    TExtCustomDropDown::DoSetComponentStyle(style);
    if (FWatchAppearance)
        ApplyWatchStyleColors(*FWatchAppearance, style);
}

} // namespace grid
