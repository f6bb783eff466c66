/*
 * Implements a self-painted bar button. Mouse press, move and release keep FState, FDown,
 * FDragging and FMouseInControl up to date, and Paint and DrawButton turn them into a face from
 * the shared appearance. Click sets a parent form's modal result, may close the bound drop-down's
 * popup through DoHideDropDown, and then fires OnClick unless the Enter or Space path marked the
 * click as internal. Group exclusivity travels as a CM_BUTTONPRESSED message broadcast to the
 * parent and handled in WndProc. A timer started on enter polls the cursor to clear the hot state
 * when no leave event arrives.
 */
#include "grid/dropdown/ExtButton.h"

#include "grid/dropdown/ExtDropDown.h"

#include "platform/controls/Forms.h"
#include "platform/controls/InputState.h"

#include <QApplication>
#include <QPointer>

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TMouseButton;
using platform::TShiftState;

namespace {

// The leave events do the work; the poll only catches a pointer that left
// without one.
constexpr int kUnHotPoll = 100;

// Modal results listed here close the bound popup; 0 and any other value leave it open.
bool ClosesPopup(int modalResult)
{
    switch (modalResult) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 12: case 13: case 14: return true;
    default: return false;
    }
}

// Each result here is also in ClosesPopup, so a cancelling click always closes the popup as
// cancelled.
bool Cancels(int modalResult)
{
    switch (modalResult) {
    case 2: case 3: case 5: case 7: case 13: return true;
    default: return false;
    }
}

} // namespace

TExtButton::TExtButton(QWidget *parent) : platform::TCustomControl(parent), FUnHotTimer(new platform::TTimer(this))
{
    // Clicks come from this control's own press and release handling.
    m_clickFromMouse = false;
    // The default size is 23 by 22; AdaptSize can refit it to the caption and image.
    setGeometry(0, 0, 23, 22);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // The bar shows through: nothing is filled behind the face.
    setAutoFillBackground(false);
    platform::TFont font = Font();
    font.SetName(QStringLiteral("Tahoma"));
    SetFont(font);
    // The poll stays off until MouseEnter starts it.
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(kUnHotPoll);
    FUnHotTimer->OnTimer = [this](platform::TObject *) { UnHotTimerTick(); };
}

TExtButton::~TExtButton()
{
    // Entering the destroying state first makes Notification leave FImages alone while the free
    // notification is released.
    Destroying();
    if (FImages)
        FImages->RemoveFreeNotification(this);
}

void TExtButton::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    Invalidate();
}

void TExtButton::SetStyle(TExtButtonStyle value)
{
    FStyle = value;
    Invalidate();
}

void TExtButton::SetAppearance(TExtButtonAppearance *value)
{
    FAppearance = value;
    Invalidate();
}

void TExtButton::SetImages(platform::TCustomImageList *value)
{
    // Watched, so that a freed list is never drawn.
    if (platform::ReplaceWatched(*this, FImages, value))
        Invalidate();
}

void TExtButton::SetImageIndex(int value)
{
    FImageIndex = value;
    Invalidate();
}

void TExtButton::Notification(platform::TComponent *component, platform::TOperation operation)
{
    // The list's pointer is dropped when the list is freed, except while this button is itself
    // being destroyed.
    platform::TCustomControl::Notification(component, operation);
    if (operation == platform::opRemove && component == FImages &&
        !ComponentState().Contains(platform::csDestroying))
        FImages = nullptr;
}

// ---------------------------------------------------------------- size

void TExtButton::AdaptSize()
{
    // Without an appearance there is no font to measure with, and the size is left unchanged. For
    // example, a 40 by 13 caption with a 16 by 16 image gives 48 by 20.
    if (!FAppearance)
        return;
    TCanvas measure;
    measure.Font = FAppearance->Font();
    TPoint size;
    GetTextSize(measure, FCaption, size);
    int w = size.X;
    int h = size.Y;
    if (FImages && FImageIndex >= 0) {
        w = std::max(w, FImages->Width());
        h = std::max(h, FImages->Height());
    }
    resize(w + 8, h + 4);
}

// ---------------------------------------------------------------- painting

void TExtButton::Paint()
{
    // FState is brought back in line with the enabled state before painting. Disabling ends any
    // drag. Re-enabling restores the exclusive state for a down group button and the up state
    // otherwise. A down check button always paints as down.
    if (!isEnabled()) {
        FState = absDisabled;
        FDragging = false;
    } else if (FState == absDisabled) {
        FState = (FDown && FGroupIndex != 0) ? absExclusive : absUp;
    }
    if (FStyle == tasCheck && FDown)
        FState = absDown;
    DrawButton(Canvas());
}

void TExtButton::DrawButton(TCanvas &c)
{
    // Nothing is painted without an appearance. The pressed face needs both a press that started
    // here and the pointer still on the button, so dragging off the button shows the down, hot or
    // normal face instead.
    if (!FAppearance)
        return;
    const TExtButtonAppearance &a = *FAppearance;
    TColor from = a.Color();
    TColor to = a.ColorTo();
    TColor border = a.BorderColor();
    if (!isEnabled()) {
        from = a.ColorDisabled();
        to = a.ColorDisabledTo();
        border = a.BorderColorDisabled();
    } else if (FMouseDownInControl && FMouseInControl) {
        from = to = a.ColorDown();
        border = a.BorderColorDown();
    } else if (FDown) {
        from = to = a.ColorChecked();
        border = a.BorderColorChecked();
    } else if (FMouseInControl || hasFocus()) {
        from = to = a.ColorHot();
        border = a.BorderColorHot();
    }
    const TRect client(0, 0, width(), height());
    DrawGradientFrame(&c, client, from, to, border, 1, a.Gradient());
    c.Brush.Style = platform::bsClear;
    c.Font = a.Font();
    DrawTextAndImage(&c, client, FCaption, FImages, FImageIndex);
}

// ---------------------------------------------------------------- pointer

void TExtButton::MouseEnter()
{
    FMouseInControl = true;
    if (isEnabled())
        Repaint();
    // The poll runs only while the button counts as hot.
    FUnHotTimer->SetEnabled(true);
    platform::TCustomControl::MouseEnter(); // OnMouseEnter
}

void TExtButton::MouseLeave()
{
    // The poll is stopped first so that a tick cannot repeat this leave.
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    if (isEnabled())
        Repaint();
    platform::TCustomControl::MouseLeave(); // OnMouseLeave
}

void TExtButton::UnHotTimerTick()
{
    // The global cursor is mapped into client coordinates. While it is inside, the timer keeps
    // polling. Outside, the hot state is cleared as a leave would clear it, but without firing
    // OnMouseLeave.
    const platform::TPoint cursor = platform::InputState().CursorPos();
    const QPoint p = mapFromGlobal(QPoint(cursor.X, cursor.Y));
    if (rect().contains(p))
        return;
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    if (isEnabled())
        Repaint();
}

void TExtButton::UpdateTracking()
{
    if (!isEnabled())
        return;
    const platform::TPoint cursor = platform::InputState().CursorPos();
    // widgetAt returns the topmost widget under the cursor, so a widget covering the button counts
    // as outside.
    if (QApplication::widgetAt(QPoint(cursor.X, cursor.Y)) == this)
        MouseEnter();
    else if (FMouseInControl)
        MouseLeave();
}

void TExtButton::MouseDown(TMouseButton button, TShiftState, int, int)
{
    // Only a left press on an enabled button starts a drag. FDragging lets MouseMove update the
    // face and MouseUp finish the press.
    if (button != platform::mbLeft || !isEnabled())
        return;
    FMouseDownInControl = true;
    if (!FDown) {
        FState = absDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = absDown;
        Repaint();
    }
    FDragging = true;
}

void TExtButton::MouseMove(TShiftState, int x, int y)
{
    // While dragging, the pressed look shows only with the pointer inside. A down group button
    // keeps its exclusive look, and a down check button stays down.
    if (FDragging) {
        TExtButtonState state = FDown ? absExclusive : absUp;
        if (Inside(x, y))
            state = FDown ? absExclusive : absDown;
        if (FStyle == tasCheck && FDown)
            state = absDown;
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        // A move without a prior enter event still makes the button hot.
        UpdateTracking();
    }
}

void TExtButton::MouseUp(TMouseButton button, TShiftState, int x, int y)
{
    if (button != platform::mbLeft)
        return;
    // A click needs the press to have started on this button and the release to be inside it.
    const bool clicked = FMouseDownInControl && Inside(x, y);
    FMouseDownInControl = false;
    Invalidate();
    // A press and release on the button is a click; its handlers may close
    // the popup (and hide this button) before the release is finished.
    QPointer<QWidget> self(this);
    if (clicked && isEnabled())
        Click();
    // A press on a disabled button never set FDragging, so its release stops here.
    if (!self || !FDragging)
        return;
    FDragging = false;
    const bool inside = Inside(x, y);
    // Outside a group, a check button toggles. A plain button cannot stay down, because SetDown
    // forces false for it.
    if (FGroupIndex == 0) {
        FState = absUp;
        FMouseInControl = false;
        if (FStyle == tasCheck) {
            SetDown(!FDown);
            FState = absUp;
        }
        if (inside && FState != absDown && FState != absExclusive)
            Invalidate();
    } else if (inside) {
        // Whether a down group button may go up is decided by SetDown through AllowAllUp.
        SetDown(!FDown);
        if (FDown)
            Repaint();
    } else {
        // A release outside restores the exclusive look of a down group button.
        if (FDown)
            FState = absExclusive;
        Repaint();
    }
    UpdateTracking();
}

// ---------------------------------------------------------------- down

void TExtButton::SetDown(bool value)
{
    // A plain button outside a group never stays down.
    if (FGroupIndex == 0 && FStyle == tasButton)
        value = false;
    // Check buttons toggle freely and send no group notice.
    if (FStyle == tasCheck) {
        FDown = value;
        FState = value ? absDown : absUp;
        Repaint();
        return;
    }
    // A down button refuses to go up without AllowAllUp, so one member of a group stays down.
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        if (FState == absUp)
            Invalidate();
        FState = absExclusive;
        // Going down tells the other buttons in the group so that the one that was down goes up.
        ButtonPressed();
    } else {
        FState = absUp;
        Repaint();
    }
}

void TExtButton::ButtonPressed()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    platform::TMessage message;
    message.Msg = platform::CM_BUTTONPRESSED;
    message.WParam = FGroupIndex;
    // The pointer is passed through TInputControl, and WndProc casts it back through the same type
    // before dynamic_cast.
    message.LParam = reinterpret_cast<qintptr>(static_cast<platform::TInputControl *>(this));
    Broadcast(parentWidget(), message);
}

void TExtButton::WndProc(platform::TMessage &message)
{
    platform::TCustomControl::WndProc(message);
    // The base class handles the message first, and only notices for this button's group are acted
    // on.
    if (message.Msg != platform::CM_BUTTONPRESSED || message.WParam != FGroupIndex)
        return;
    auto *sender = dynamic_cast<TExtButton *>(reinterpret_cast<platform::TInputControl *>(message.LParam));
    // A notice not from a TExtButton, or this button's own broadcast, is ignored.
    if (!sender || sender == this)
        return;
    if (sender->FDown && FDown) {
        FDown = false;
        FState = absUp;
        Invalidate();
    }
    // Every member of the group adopts the sender's AllowAllUp, so the group shares one setting.
    FAllowAllUp = sender->FAllowAllUp;
}

// ---------------------------------------------------------------- click

void TExtButton::Click()
{
    if (auto *form = dynamic_cast<platform::TForm *>(window()))
        form->SetModalResult(FModalResult);
    // The cancel flag is taken from the modal result before the popup is hidden.
    const bool cancelled = Cancels(FModalResult);
    if (FExtDropDown && ClosesPopup(FModalResult))
        FExtDropDown->DoHideDropDown(cancelled);
    // FInternalClick is set only around KeyDown's call, so keyboard clicks skip OnClick.
    if (!FInternalClick)
        FireClick();
}

void TExtButton::KeyDown(quint16 &key, TShiftState shift)
{
    if (key == platform::VK_RETURN || key == platform::VK_SPACE) {
        if (!FDown) {
            FState = absDown;
            Invalidate();
        }
        if (FStyle == tasCheck) {
            FState = absDown;
            Repaint();
        }
        QPointer<QWidget> self(this);
        FInternalClick = true;
        Click();
        // The click's handlers may have destroyed the button, so no member is touched after that.
        if (!self)
            return;
        FInternalClick = false;
    }
    platform::TCustomControl::KeyDown(key, shift);
}

bool TExtButton::DialogChar(QChar ch, TShiftState shift)
{
    // An accelerator click goes through Click with FInternalClick unset, so OnClick fires, and
    // returning true consumes the character.
    if (isEnabled() && platform::IsAccel(ch, FCaption)) {
        Click();
        return true;
    }
    return platform::TCustomControl::DialogChar(ch, shift);
}

void TExtButton::EnabledChanged()
{
    platform::TCustomControl::EnabledChanged();
    // The disabled face depends on the enabled state, so it is repainted at once.
    Repaint();
}

void TExtButton::WMSetFocus()
{
    platform::TCustomControl::WMSetFocus();
    // A focused button shows the hot face, so a focus change repaints it.
    Invalidate();
}

void TExtButton::WMKillFocus()
{
    platform::TCustomControl::WMKillFocus();
    Invalidate();
}

} // namespace grid
