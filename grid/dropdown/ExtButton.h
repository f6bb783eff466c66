#pragma once
// A push button of a popup's header or footer bar: painted from a shared
// colour set (TExtButtonAppearance, owned by the drop-down edit), with its
// caption and an image of an image list. The bar behind it shows through
// (the button fills nothing of its own outside its face).
//
// Faces, first that applies: disabled (ColorDisabled to ColorDisabledTo,
// BorderColorDisabled); pressed with the pointer on it (ColorDown,
// BorderColorDown); down (ColorChecked, BorderColorChecked); hot or focused
// (ColorHot, BorderColorHot); normal (Color to ColorTo, BorderColor). The
// pressed, down and hot faces are one colour.
//
// A click (left press and release on the button, the Enter or Space key,
// or the caption's accelerator) sets the modal result of a parent form,
// then, for a closing modal result (OK, cancel, abort, ignore, yes, no,
// all, no to all, yes to all), closes the bound drop-down's popup, as
// cancelled for cancel, abort, ignore, no and no to all; then OnClick fires,
// except for a click from Enter or Space.
//
// Buttons with the same GroupIndex (not 0) on one parent are exclusive:
// one going down sends the others the button-pressed notice and the one
// that was down goes up; without AllowAllUp a down button stays down when
// clicked again. A tasCheck button toggles down and up.
//
// The hot state follows the pointer (enter and leave); a coarse poll
// catches a pointer that left without a leave event.

#include "grid/dropdown/DropDownAppearance.h"

#include "platform/controls/CustomControl.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/ImageList.h"

namespace grid {

class TExtCustomDropDown;

enum TExtButtonStyle { tasButton, tasCheck };
enum TExtButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

class TExtButton : public platform::TCustomControl {
public:
    explicit TExtButton(QWidget *parent = nullptr);
    ~TExtButton() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    TExtButtonStyle Style() const { return FStyle; }
    void SetStyle(TExtButtonStyle value);
    TExtButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // Shared, not owned.
    TExtButtonAppearance *Appearance() const { return FAppearance; }
    void SetAppearance(TExtButtonAppearance *value);
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    TExtCustomDropDown *ExtDropDown() const { return FExtDropDown; }
    void SetExtDropDown(TExtCustomDropDown *value) { FExtDropDown = value; }
    // The bars number their buttons with it.
    int Tag = 0;

    // Height: text height + 4, width: text width + 8, where the image
    // counts when it is larger (caption and image are not added up).
    void AdaptSize();
    // The click (see above).
    virtual void Click();
    // The face for the current state, on canvas over the client rectangle.
    virtual void DrawButton(platform::TCanvas &canvas);

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    bool DialogChar(QChar ch, platform::TShiftState shift) override;
    void EnabledChanged() override;
    void WMSetFocus() override;
    void WMKillFocus() override;
    void WndProc(platform::TMessage &message) override;
    void Notification(platform::TComponent *component, platform::TOperation operation) override;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    void UnHotTimerTick();
    void UpdateTracking();
    void ButtonPressed();

    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    TExtButtonStyle FStyle = tasButton;
    TExtButtonState FState = absUp;
    bool FMouseDownInControl = false;
    bool FDragging = false;
    platform::TTimer *FUnHotTimer;
    bool FInternalClick = false;
    TExtButtonAppearance *FAppearance = nullptr;
    platform::TCustomImageList *FImages = nullptr;
    int FImageIndex = -1;
    int FModalResult = 0;
    TExtCustomDropDown *FExtDropDown = nullptr;
    QString FCaption;
};

} // namespace grid
