#include "grid/dropdown/ExtTrackBarDropDown.h"

#include "platform/controls/InputState.h"
#include "platform/core/NumberParse.h"

namespace grid {

using platform::mbLeft;
using platform::TMouseButton;

TExtTrackBarDropDown::TExtTrackBarDropDown(QWidget *parent) : TExtCustomDropDown(parent)
{
    // The base constructor made the plain popup; the track bar joins it.
    CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetEditType(etNumeric);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetForceShadow(true);
}

TExtTrackBarDropDown::~TExtTrackBarDropDown()
{
    if (FTrackBar)
        FTrackBar->OnChange = nullptr;
}

void TExtTrackBarDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (!FTrackBar && DropDownForm()) {
        FTrackBar = new platform::TTrackBar(DropDownForm());
        FTrackBar->setGeometry(0, 0, FTrackBar->width(), 40);
    }
    if (FTrackBar)
        FTrackBar->OnChange = [this](platform::TObject *) { TrackChange(); };
}

void TExtTrackBarDropDown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    SetDropDownControl(FTrackBar);
    if (FTrackBar) {
        FTrackBar->SetMin(FMin);
        FTrackBar->SetMax(FMax);
        FTrackBar->SetPosition(FPosition);
        FTrackBar->SetPageSize(FPageSize);
        FTrackBar->SetFrequency(FFrequency);
        // The popup is sized from the bar: the bar, which fills the popup
        // once placed, first takes its own size again.
        FTrackBar->SetAlign(platform::alNone);
        FTrackBar->SetBounds(0, 0, width(), 40);
    }
}

void TExtTrackBarDropDown::SetMin(int value)
{
    FMin = value;
    if (FTrackBar) {
        FTrackBar->SetMin(value);
        FMin = FTrackBar->Min();
    }
}

void TExtTrackBarDropDown::SetMax(int value)
{
    FMax = value;
    if (FTrackBar) {
        FTrackBar->SetMax(value);
        FMax = FTrackBar->Max();
    }
}

void TExtTrackBarDropDown::SetFrequency(int value)
{
    FFrequency = value;
    if (FTrackBar)
        FTrackBar->SetFrequency(value);
}

void TExtTrackBarDropDown::SetPageSize(int value)
{
    FPageSize = value;
    if (FTrackBar)
        FTrackBar->SetPageSize(value);
}

void TExtTrackBarDropDown::SetPosition(int value)
{
    FPosition = value;
    if (FTrackBar) {
        // The edit follows through TrackChange, only when the bar moves.
        FTrackBar->SetPosition(value);
        FPosition = FTrackBar->Position();
    }
}

void TExtTrackBarDropDown::TrackChange()
{
    FPosition = FTrackBar->Position();
    SetRawText(QString::number(FPosition));
    if (OnTrackChange)
        OnTrackChange(this);
}

void TExtTrackBarDropDown::Change()
{
    TExtCustomDropDown::Change();
    int value = 0;
    // A text that is no integer leaves the value alone.
    if (platform::TryStrToInt(Text(), value))
        SetPosition(value);
}

void TExtTrackBarDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    const quint16 pressed = key;
    TExtCustomDropDown::WMKeyDown(key, shift);
    if (EditorEnabled() || shift.Contains(platform::ssAlt) ||
        platform::InputState().KeyboardShift().Contains(platform::ssAlt))
        return;
    const int step = std::max(1, FFrequency);
    if (pressed == platform::VK_UP && FPosition - step >= FMin)
        SetPosition(FPosition - step);
    else if (pressed == platform::VK_DOWN && FPosition + step <= FMax)
        SetPosition(FPosition + step);
}

void TExtTrackBarDropDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!DropDownEnabled() || EditorEnabled() || button != mbLeft) {
        TExtCustomDropDown::MouseDown(button, shift, x, y);
        return;
    }
    // A press starts a drag; the click that opens the popup is decided on
    // the release.
    FMouseDraging = true;
    FDragMoved = false;
    FMouseX = x;
}

void TExtTrackBarDropDown::MouseMove(TShiftState shift, int x, int y)
{
    TExtCustomDropDown::MouseMove(shift, x, y);
    if (!FMouseDraging || !DropDownEnabled() || EditorEnabled())
        return;
    // Truncated toward zero: slow moves of less than PageSize pixels per
    // move change nothing.
    const int delta = (x - FMouseX) / std::max(1, FPageSize);
    if (delta != 0) {
        SetPosition(FPosition + delta);
        FDragMoved = true;
    }
    FMouseX = x;
}

void TExtTrackBarDropDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const bool click = FMouseDraging && !FDragMoved && button == mbLeft;
    FMouseDraging = false;
    TExtCustomDropDown::MouseUp(button, shift, x, y);
    if (click)
        DropDownButtonClick();
}

} // namespace grid
