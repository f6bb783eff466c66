/*
 * Implements a calculator drop-down: an edit whose popup holds a panel of calculator keys.
 * TCustomButtonPanel keeps TButtonItems placed by CalculatorKeyRects, tracks hot and down keys
 * from mouse events, paints them with a themed or classic face, and reports clicks through
 * OnButtonClick. TExtCalculatorDropdown routes those clicks and keys typed in the edit or the
 * popup to TCalculatorEngine, together with a TDisplay adapter that reads and writes the edit's
 * text. The engine's answer to a popup key decides whether the popup closes. Key colours are
 * copied from the edit's button appearance on style changes and assigned to the panel before each
 * drop-down.
 */
#include "grid/dropdown/ExtCalculatorDropdown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/controls/InputState.h"
#include "platform/core/Format.h"
#include "platform/graphics/FrameControl.h"

namespace grid {

using platform::TCanvas;
using platform::TMouseButton;
using platform::TSize;

// ================================================================ keys

TButtonItem::TButtonItem() = default;

void TButtonItem::SetRect(const TRect &r)
{
    // The rectangle is kept as position and size.
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

void TButtonItem::Assign(const platform::TPersistent *source)
{
    // Other sources go to the collection item's own Assign. The rectangle and special flag are not
    // copied and stay as they were.
    const auto *s = dynamic_cast<const TButtonItem *>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    FCaption = s->FCaption;
    FCaptionColor = s->FCaptionColor;
    FTag = s->FTag;
    FImageIndex = s->FImageIndex;
    // An empty picture has no data to copy: it empties this one.
    FImage.Assign(s->FImage.Empty() ? nullptr : &s->FImage);
    FEnabled = s->FEnabled;
    FName = s->FName;
}

TButtonItems::TButtonItems(platform::TPersistent *owner)
    : TOwnedCollection(owner, [](TCollection *c) {
          // Add creates each new key through this factory, which attaches it to the collection.
          auto *item = new TButtonItem;
          item->SetCollection(c);
          return item;
      })
{
}

TButtonItem *TButtonItems::Insert(int index)
{
    // The key is appended first and then moved to index.
    TButtonItem *item = Add();
    item->SetIndex(index);
    return item;
}

// ================================================================ look

TButtonAppearance::TButtonAppearance()
    : FColorChecked(ShiftColorTone(0xF5F0E1, -10, -10, 0)),
      FColorCheckedTo(ShiftColorTone(0xF9D2B2, -10, -10, 0)),
      FColorDisabled(ShiftColorTone(0xFFFFFF, -5, -5, -5)),
      FColorDisabledTo(ShiftColorTone(0xFFFFFF, -5, -5, -5))
{
    // The checked and disabled colours are derived from fixed tones above; every other colour
    // keeps its field default.
    FFont.SetSize(10);
    FFont.SetStyle(platform::fsBold);
}

void TButtonAppearance::SetColorField(TColor &field, TColor value)
{
    // OnChange fires only on a real change, so assigning an equal colour raises nothing.
    if (field == value)
        return;
    field = value;
    if (OnChange)
        OnChange(this);
}

void TButtonAppearance::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TButtonAppearance *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // Colours are copied through the setters rather than the fields. The checked and disabled
    // colours are not copied.
    SetColor(s->FColor);
    SetColorTo(s->FColorTo);
    SetColorHot(s->FColorHot);
    SetColorHotTo(s->FColorHotTo);
    SetColorDown(s->FColorDown);
    SetColorDownTo(s->FColorDownTo);
    SetBorderColor(s->FBorderColor);
    SetBorderColorHot(s->FBorderColorHot);
    SetBorderColorDown(s->FBorderColorDown);
    SetShineColor(s->FShineColor);
    SetGlowColorHot(s->FGlowColorHot);
    SetGlowColorDown(s->FGlowColorDown);
    SetFont(s->FFont);
    SetTextColor(s->FTextColor);
    SetSpecialTextColor(s->FSpecialTextColor);
}

// ================================================================ panel

TCustomButtonPanel::TCustomButtonPanel(QWidget *parent) : platform::TCustomControl(parent), FButtons(this)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Appearance changes repaint only a standalone panel; see AppearanceChanged.
    FButtonAppearance.OnChange = [this](platform::TObject *) { AppearanceChanged(); };
}

TCustomButtonPanel::~TCustomButtonPanel()
{
    // OnChange is cleared so that teardown cannot call back into the panel. Passing null to
    // SetImages and SetEdit releases their free notifications.
    Destroying();
    FButtonAppearance.OnChange = nullptr;
    SetImages(nullptr);
    SetEdit(nullptr);
}

void TCustomButtonPanel::AppearanceChanged()
{
    // A panel inside a drop-down is not repainted here. It receives the appearance in
    // BeforeDropDown, and ArrangeButtons then invalidates it.
    if (!FExtDropDown)
        Invalidate();
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType value)
{
    FButtonPanelType = value;
    ArrangeButtons();
}

void TCustomButtonPanel::SetImages(platform::TCustomImageList *value)
{
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages)
        FImages->FreeNotification(this);
    // New images can change the key sizes, so the keys are laid out again.
    ArrangeButtons();
}

void TCustomButtonPanel::SetEdit(platform::TComponent *value)
{
    if (FEdit)
        FEdit->RemoveFreeNotification(this);
    FEdit = value;
    if (FEdit)
        FEdit->FreeNotification(this);
}

void TCustomButtonPanel::Notification(platform::TComponent *component, platform::TOperation operation)
{
    platform::TCustomControl::Notification(component, operation);
    if (operation != platform::opRemove)
        return;
    // A freed image list or edit is forgotten so that it is never used again.
    if (component == FImages)
        FImages = nullptr;
    if (component == FEdit)
        FEdit = nullptr;
}

void TCustomButtonPanel::Loaded()
{
    // Only a standalone panel builds its keys after loading; the drop-down builds them in
    // CreateDropDownForm.
    if (!FExtDropDown)
        CreateButtons();
}

TRect TCustomButtonPanel::GetButtonRect(int index) const
{
    // Out of range gives the rectangle (-1, -1, -1, -1) instead of an error.
    if (index < 0 || index >= FButtons.Count())
        return TRect(-1, -1, -1, -1);
    return FButtons.Items(index)->Rect();
}

int TCustomButtonPanel::ButtonAtPos(int x, int y) const
{
    for (int i = 0; i < FButtons.Count(); ++i) {
        const TRect r = FButtons.Items(i)->Rect();
        // Rectangles are half-open. The first key that matches wins, and -1 means no key.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return i;
    }
    return -1;
}

void TCustomButtonPanel::GetButtonArea(TRect &rect) const
{
    // The key area is the client rectangle inset by FOffSetX and FOffSetY on each side.
    rect = TRect(FOffSetX, FOffSetY, width() - FOffSetX, height() - FOffSetY);
}

TSize TCustomButtonPanel::ImageSize(const TButtonItem &item) const
{
    // A key's own picture takes precedence over its image-list entry. With neither, the size is
    // zero.
    if (!item.Image().Empty())
        return TSize(item.Image().Width(), item.Image().Height());
    if (FImages && item.ImageIndex() >= 0)
        return TSize(FImages->Width(), FImages->Height());
    return TSize();
}

void TCustomButtonPanel::GetButtonSize(TSize &size)
{
    // The largest caption and the largest image over all keys are measured with the panel's font.
    platform::TBitmap measure(1, 1);
    TCanvas &canvas = measure.Canvas();
    canvas.Font = Font();
    int captionWidth = 0, captionHeight = 0, imageWidth = 0, imageHeight = 0;
    for (int i = 0; i < FButtons.Count(); ++i) {
        const TButtonItem &item = *FButtons.Items(i);
        if (!item.Caption().isEmpty()) {
            const TSize extent = canvas.TextExtent(item.Caption());
            captionWidth = std::max(captionWidth, extent.cx);
            captionHeight = std::max(captionHeight, extent.cy);
        }
        const TSize image = ImageSize(item);
        imageWidth = std::max(imageWidth, image.cx);
        imageHeight = std::max(imageHeight, image.cy);
    }
    // For side-by-side layouts, widths add up with the gap only when both image and caption exist.
    // For example, image 16, caption 30, gap 4 and offset 2 give a width of 54. Heights take the
    // larger of the two.
    if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight) {
        size.cx = 2 * FButtonOffSetX + (imageWidth > 0 ? imageWidth : 0) +
                  (imageWidth > 0 && captionWidth > 0 ? FCaptionGap : 0) + captionWidth;
        size.cy = std::max(imageHeight, captionHeight) + 2 * FButtonOffSetY;
    } else {
        size.cx = std::max(imageWidth, captionWidth) + 2 * FButtonOffSetX;
        size.cy = 2 * FButtonOffSetY + (imageHeight > 0 ? imageHeight : 0) +
                  (imageHeight > 0 && captionHeight >= 1 ? FCaptionGap : 0) + (captionHeight >= 1 ? captionHeight : 0);
    }
}

void TCustomButtonPanel::ClearButtons() { FButtons.Clear(); }

void TCustomButtonPanel::ResetButtons()
{
    // CreateButtons does nothing while keys exist, so the keys are cleared first.
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::CreateButtons()
{
    // Keys are created only once. Only the calculator panel type fills them, from the
    // CalculatorKeys table.
    if (FButtons.Count() > 0)
        return;
    if (FButtonPanelType == plCalculator) {
        for (const TCalculatorKey &k : CalculatorKeys()) {
            TButtonItem *item = FButtons.Add();
            item->SetCaption(QString::fromLatin1(k.Caption));
            item->SetName(QString::fromLatin1(k.Name));
            item->SetTag(k.Tag);
            item->SetSpecial(k.Special);
            if (k.Special)
                item->SetCaptionColor(128);
        }
    }
    ArrangeButtons();
}

void TCustomButtonPanel::ArrangeButtons()
{
    // Only calculator keys are placed. Items beyond kCalculatorKeyCount keep their rectangles.
    if (FButtonPanelType != plCalculator || FButtons.Count() == 0)
        return;
    TRect area;
    GetButtonArea(area);
    const auto rects = CalculatorKeyRects(area);
    for (int i = 0; i < std::min(FButtons.Count(), kCalculatorKeyCount); ++i)
        FButtons.Items(i)->SetRect(rects[std::size_t(i)]);
    Invalidate();
}

void TCustomButtonPanel::InvalidateButton(int index)
{
    if (index < 0 || index >= FButtons.Count())
        return;
    const TRect r = FButtons.Items(index)->Rect();
    // The area repainted reaches 8 pixels beyond the key on every side; -1 repaints nothing.
    InvalidateRect(TRect(r.Left - 8, r.Top - 8, r.Right + 8, r.Bottom + 8));
}

void TCustomButtonPanel::ClickButton(int index)
{
    if (OnButtonClick)
        OnButtonClick(this, index);
}

bool TCustomButtonPanel::KeyEnabled(int index) const
{
    // Out-of-range indices count as enabled, so -1 passes the check and clears the hot or down
    // key.
    return index < 0 || index >= FButtons.Count() || FButtons.Items(index)->Enabled();
}

void TCustomButtonPanel::SetHotButton(int index)
{
    if (index == FButtonHot || !KeyEnabled(index))
        return;
    const int old = FButtonHot;
    FButtonHot = index;
    // The old key is repainted later, and the new key is painted immediately.
    InvalidateButton(old);
    DrawButtonNow(index);
}

void TCustomButtonPanel::SetDownButton(int index)
{
    if (index == FButtonDown || !KeyEnabled(index))
        return;
    const int old = FButtonDown;
    FButtonDown = index;
    InvalidateButton(old);
    DrawButtonNow(index);
}

void TCustomButtonPanel::DrawButtonNow(int index)
{
    if (index < 0 || index >= FButtons.Count())
        return;
    // Painting happens in the paint event on this platform: the key's
    // area is painted now.
    repaint(platform::ToQRect(FButtons.Items(index)->Rect()));
}

void TCustomButtonPanel::Resize() { ArrangeButtons(); }

void TCustomButtonPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseDown(button, shift, x, y);
    const int index = ButtonAtPos(x, y);
    // A press on an enabled key marks it down; a press elsewhere changes nothing.
    if (index >= 0 && FButtons.Items(index)->Enabled())
        SetDownButton(index);
}

void TCustomButtonPanel::MouseMove(TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseMove(shift, x, y);
    const int index = ButtonAtPos(x, y);
    if (index == FButtonHot)
        return;
    // Empty space or a disabled key clears the hot key.
    if (index < 0 || !FButtons.Items(index)->Enabled())
        SetHotButton(-1);
    else
        SetHotButton(index);
}

void TCustomButtonPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseUp(button, shift, x, y);
    const int pressed = FButtonDown;
    if (pressed < 0)
        return;
    // The down key is cleared before the click, so the handler sees no key down. A release over
    // another key only clears it.
    SetDownButton(-1);
    if (ButtonAtPos(x, y) == pressed)
        ClickButton(pressed);
}

void TCustomButtonPanel::MouseLeave()
{
    platform::TCustomControl::MouseLeave();
    SetHotButton(-1);
}

void TCustomButtonPanel::Paint()
{
    TCanvas &canvas = Canvas();
    const TRect client(0, 0, width(), height());
    // The brush is reset before each key because PaintButton leaves it changed and its FillRect
    // paints with it.
    const TColor color = Color() == platform::clDefault ? platform::clBtnFace : Color();
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = color;
    canvas.FillRect(client);
    if (!FExtDropDown) {
        canvas.Brush.Style = platform::bsClear;
        canvas.Pen.Color = platform::clBlack;
        canvas.Rectangle(client);
    }
    for (int i = 0; i < FButtons.Count(); ++i) {
        if (i == FButtonHot)
            continue;
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = color;
        PaintButton(i, canvas);
    }
    // The hot key is painted last, over its neighbours.
    if (FButtonHot >= 0) {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = color;
        PaintButton(FButtonHot, canvas);
    }
}

void TCustomButtonPanel::PaintButton(int index, TCanvas &canvas)
{
    if (index < 0 || index >= FButtons.Count())
        return;
    const TButtonItem &item = *FButtons.Items(index);
    const TRect r = item.Rect();
    // A key placed wholly to the left of the panel is not painted.
    if (r.Left < 0 && r.Right < 0)
        return;
    // The face: the push-button part of the desktop's visual style.
    canvas.FillRect(r);
    // The states are 1 for normal, 2 for hot, 3 for pressed and 4 for the disabled panel. The
    // classic fallback maps them to its pushed, hot and inactive flags.
    const int state = !isEnabled() ? 4 : index == FButtonDown ? 3 : index == FButtonHot ? 2 : 1;
    if (!DrawDropDownThemePart(canvas, this, QStringLiteral("button"), 1, state, r)) {
        // Without visual styles: the classic raised face.
        unsigned flags = platform::DFCS_BUTTONPUSH;
        if (state == 3)
            flags |= platform::DFCS_PUSHED;
        if (state == 2)
            flags |= platform::DFCS_HOT;
        if (state == 4)
            flags |= platform::DFCS_INACTIVE;
        TRect face = r;
        platform::DrawFrameControl(canvas, face, platform::DFC_BUTTON, flags);
    }

    const TSize image = ImageSize(item);
    const TRect k(r.Left + FButtonOffSetX, r.Top + FButtonOffSetY, r.Right - FButtonOffSetX, r.Bottom - FButtonOffSetY);
    TRect caption = k;
    platform::TFont font = FButtonAppearance.Font();
    font.SetColor(item.Special() ? FButtonAppearance.SpecialTextColor() : FButtonAppearance.TextColor());
    canvas.Font = font;
    canvas.Brush.Style = platform::bsClear;
    unsigned flags = platform::DT_SINGLELINE | platform::DT_VCENTER;
    const bool sideways = FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight;
    // Captions are centred horizontally unless a side-by-side layout also shows an image.
    if (!sideways || image.cx == 0)
        flags |= platform::DT_CENTER;
    TRect measure(0, 0, 1000, 500);
    // This measuring pass draws nothing; it only sizes the caption.
    canvas.DrawText(item.Caption(), measure, platform::DT_SINGLELINE | platform::DT_CALCRECT);
    const int captionWidth = item.Caption().isEmpty() ? 0 : measure.Width();
    const int captionHeight = item.Caption().isEmpty() ? 0 : measure.Height();
    const bool hasCaption = !item.Caption().isEmpty();
    const int centredTop = k.Top + (k.Height() - image.cy) / 2;
    int imageLeft = k.Left;
    int imageTop = centredTop;
    // Without a caption, the caption-left and caption-top layouts leave the image at the left or
    // vertically centred. Caption-bottom puts the image at the top only when a caption follows it.
    switch (FButtonLayout) {
    case ilCaptionLeft:
        if (hasCaption) {
            caption.Right -= image.cx;
            canvas.DrawText(item.Caption(), caption, flags);
            imageLeft = k.Left + captionWidth + FCaptionGap;
        }
        break;
    case ilCaptionRight:
        caption.Left = k.Left + image.cx + FCaptionGap;
        if (hasCaption)
            canvas.DrawText(item.Caption(), caption, flags);
        break;
    case ilCaptionTop:
        if (hasCaption) {
            caption.Bottom -= image.cy;
            canvas.DrawText(item.Caption(), caption, flags);
            imageTop = caption.Top + captionHeight + FCaptionGap;
        }
        break;
    case ilCaptionBottom:
        imageTop = hasCaption ? k.Top : centredTop;
        caption.Top = imageTop + image.cy + FCaptionGap;
        if (hasCaption)
            canvas.DrawText(item.Caption(), caption, flags);
        break;
    }
    canvas.Brush.Style = platform::bsSolid;
    // A picture unscaled; an image-list entry enabled or greyed.
    if (!item.Image().Empty())
        canvas.Draw(imageLeft, imageTop, const_cast<THTMLPicture &>(item.Image()));
    else if (FImages && item.ImageIndex() >= 0)
        FImages->Draw(canvas, imageLeft, imageTop, item.ImageIndex(), item.Enabled());
}

// ================================================================ calculator

// The edit as the calculator's display.
class TExtCalculatorDropdown::TDisplay : public TCalculatorDisplay {
public:
    // Gives the engine access to the edit only through these forwarding calls.
    explicit TDisplay(TExtCalculatorDropdown &edit) : e(edit) {}
    QString Text() const override { return e.Text(); }
    void SetText(const QString &value) override { e.SetText(value); }
    void FloatToDisplay(double x) override { e.FloatToDisplay(x); }
    double DisplayToFloat() const override { return e.DisplayToFloat(); }
    void SetModified() override { e.SetModified(true); }
    int MaxLength() const override { return e.MaxLength(); }
    QString Prefix() const override { return e.Prefix(); }
    void SetCaret(int position) override { e.SetSelStart(position); }

private:
    TExtCalculatorDropdown &e;
};

TExtCalculatorDropdown::TExtCalculatorDropdown(QWidget *parent)
    : TExtCustomDropDown(parent),
      FCalcButtonAppearance(std::make_unique<TButtonAppearance>()),
      FDisplay(std::make_unique<TDisplay>(*this))
{
    // The base constructor ran its own popup and style operations: the key
    // panel joins the popup and the style reaches the keys now.
    CreateDropDownForm();
    // The remaining fields are set after the base constructor, so the calculator keeps precision 2
    // and the float type unless changed later. The popup counts as closed until the first
    // drop-down.
    DoSetComponentStyle(GetComponentStyle());
    SetDropDownColor(0xFFFFFF);
    SetDropDownWidth(230);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetEditType(etFloat);
    FEngine.Prevop = -1;
    SetPrecision(2);
    FEngine.Decim = 0;
    FCalcClosed = true;
    FEngine.MVal = 0;
}

TExtCalculatorDropdown::~TExtCalculatorDropdown()
{
    // The panel belongs to the popup form, so its callback is cleared to keep it from calling into
    // the destroyed edit.
    if (FExtButtonPanel)
        FExtButtonPanel->OnButtonClick = nullptr;
}

void TExtCalculatorDropdown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    // The base constructor calls this before the constructor here calls it again, and the panel
    // check keeps a second panel from being created.
    if (FExtButtonPanel || !DropDownForm())
        return;
    FExtButtonPanel = new TCustomButtonPanel(DropDownForm());
    FExtButtonPanel->SetOwnerDropDown(this);
    FExtButtonPanel->SetHeight(150);
    FExtButtonPanel->CreateButtons();
    SetDropDownControl(FExtButtonPanel);
    FExtButtonPanel->OnButtonClick = [this](platform::TObject *, int index) { CalcButtonClick(index); };
}

void TExtCalculatorDropdown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
    // Deactivating the popup does not cancel it.
    DropDownForm()->SetCancelOnDeActivate(false);
    if (FExtButtonPanel) {
        FExtButtonPanel->ButtonAppearance().Assign(FCalcButtonAppearance.get());
        FExtButtonPanel->SetColor(DropDownColor());
        // The popup is sized from the panel: the panel, which fills the
        // popup once placed, first takes its own height again.
        FExtButtonPanel->SetAlign(platform::alNone);
        // The panel gets the drop-down width and a height of 150 before the popup is sized from
        // it.
        FExtButtonPanel->SetBounds(0, 0, DropDownWidth(), 150);
        FExtButtonPanel->ArrangeButtons();
    }
    // Running DroppedDown and clearing FCalcClosed here tell the engine and PopupClosed that the
    // popup is open.
    FEngine.DroppedDown();
    FCalcClosed = false;
}

bool TExtCalculatorDropdown::PopupClosed() const
{
    // After the first drop-down, the popup's visibility decides whether it counts as closed.
    return FCalcClosed || (DropDownForm() && !DropDownForm()->isVisible());
}

void TExtCalculatorDropdown::CalcButtonClick(int index)
{
    if (!FExtButtonPanel || index < 0 || index >= FExtButtonPanel->Buttons().Count())
        return;
    BeforeCalcKey();
    // The engine identifies the key by its Tag, not by its index or caption.
    FEngine.Click(*FDisplay, FExtButtonPanel->Buttons().Items(index)->Tag());
}

void TExtCalculatorDropdown::CalcResult() { FEngine.DoEquals(*FDisplay); }

double TExtCalculatorDropdown::Value()
{
    // Reading the value writes "0" into an empty edit.
    if (Text().isEmpty())
        SetText(QStringLiteral("0"));
    return TCalculatorEngine::DisplayValue(*FDisplay);
}

// The value is written in the %g form, so the precision does not apply here.
void TExtCalculatorDropdown::SetValue(double value) { SetText(platform::Format(QStringLiteral("%g"), {value})); }

void TExtCalculatorDropdown::SetShowThousandSeparator(bool value)
{
    if (value == FShowThousandSeparator)
        return;
    FShowThousandSeparator = value;
    // The number is read under the old edit type's rules before the type changes, and is then
    // written back in the new type's form.
    const double shown = DisplayToFloat();
    SetEditType(value ? etMoney : etFloat);
    FloatToDisplay(shown);
}

void TExtCalculatorDropdown::WMChar(QChar &ch)
{
    // The engine may change the character or swallow it by returning null, depending on whether
    // the popup is closed.
    ch = FEngine.KeyPress(*FDisplay, ch, PopupClosed());
    if (!ch.isNull())
        TExtCustomDropDown::WMChar(ch);
}

void TExtCalculatorDropdown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // The key is taken by reference and the base handler may change it, so the pressed key is
    // saved first.
    const quint16 pressed = key;
    TExtCustomDropDown::WMKeyDown(key, shift);
    if (pressed == platform::VK_DELETE && (Text().isEmpty() || Text() == QLatin1String("Error")))
        SetText(QStringLiteral("0"));
}

void TExtCalculatorDropdown::DropDownFormKeyPress(QChar &key)
{
    // Backspace did its work on the key's way down (DropDownFormKeyDown):
    // its character is not typed into the edit a second time.
    if (key != QChar(8))
        TExtCustomDropDown::DropDownFormKeyPress(key);
    CalcKeyPress(key);
}

void TExtCalculatorDropdown::CalcKeyPress(QChar key)
{
    BeforeCalcKey();
    // The Alt state is read from the keyboard at the moment the key is handled.
    const bool alt = platform::InputState().KeyboardShift().Contains(platform::ssAlt);
    switch (FEngine.OpenKeyPress(*FDisplay, key, alt)) {
    case ccCloseKeep: DoHideDropDown(false); break;
    case ccCloseCancel: DoHideDropDown(true); break;
    case ccStayOpen: break;
    }
}

void TExtCalculatorDropdown::DropDownFormKeyDown(quint16 &key, TShiftState shift)
{
    const quint16 pressed = key;
    TExtCustomDropDown::DropDownFormKeyDown(key, shift);
    // Tab and F4 close the popup and keep the value. Backspace goes to the engine here, which is
    // why DropDownFormKeyPress skips character 8.
    if (pressed == platform::VK_TAB || pressed == platform::VK_F4)
        DoHideDropDown(false);
    else if (pressed == platform::VK_BACK)
        FEngine.PopupBackspace(*FDisplay);
}

void TExtCalculatorDropdown::DoSetComponentStyle(TQLXStyle style)
{
    TExtCustomDropDown::DoSetComponentStyle(style);
    // The base constructor calls this before FCalcButtonAppearance exists, so the style is skipped
    // then.
    if (!FCalcButtonAppearance)
        return;
    const TExtButtonAppearance &b = ButtonAppearance();
    TButtonAppearance &c = *FCalcButtonAppearance;
    c.SetBorderColor(b.BorderColor());
    c.SetBorderColorHot(b.BorderColorHot());
    c.SetBorderColorDown(b.BorderColorDown());
    c.SetColor(b.Color());
    c.SetColorTo(b.ColorTo());
    c.SetColorDown(b.ColorDown());
    c.SetColorDownTo(b.ColorDownTo());
    c.SetColorHot(b.ColorHot());
    c.SetColorHotTo(b.ColorHotTo());
    // The checked and disabled colours are written to the fields directly, so they raise no
    // OnChange.
    c.FBorderColorChecked = b.BorderColorDisabled();
    c.FColorChecked = b.ColorDisabledTo();
    c.FColorCheckedTo = b.ColorHotTo();
    c.FColorDisabled = b.ColorDisabled();
    c.FColorDisabledTo = b.ColorDisabledTo();
    // The glow colours depend on whether the style is one of the three Office 2010 styles.
    if (style == tsOffice2010Blue || style == tsOffice2010Silver || style == tsOffice2010Black) {
        c.SetGlowColorHot(b.ColorHot());
        c.SetGlowColorDown(b.ColorHot());
    } else {
        c.SetGlowColorDown(0xD5C244);
        c.SetGlowColorHot(b.ColorDownTo());
    }
}

} // namespace grid
