#pragma once
// The calculator drop-down (module ExtCalculatorDropdown): a number edit
// whose popup is a pocket calculator, and the key panel that shows the
// calculator's keys.
//
// TCustomButtonPanel is an owner-drawn panel of keys (TButtonItem) that
// reports a click on a key by its index: the click fires on the release of
// the button over the key it was pressed on. With ButtonPanelType
// plCalculator it fills itself with the calculator's 28 keys and lays them
// out from its client size (see Calculator.h); with plCustom the keys and
// their places are the user's. Key faces are the desktop's push-button
// part in its normal, hot, pressed or disabled state (a classic raised face
// without visual styles); the caption is drawn in TextColor, or in
// SpecialTextColor for the special keys, beside the key's image as
// ButtonLayout says. A panel of a drop-down draws no frame; a stand-alone
// panel draws a black one and makes its keys when loaded.
//
// TExtCalculatorDropdown is a float edit (two decimals by default) whose
// display is the calculator's: every key, on the panel or typed, works on
// the edit text through the widget-free TCalculatorEngine, and the
// arithmetic keys work from the keyboard while the popup is closed too. The
// grid's calculator editor hands characters to the message level
// (PerformChar: the calculator's rules run first) and calls CalcResult on
// Enter. A click outside the popup closes it keeping the result.

#include "grid/dropdown/Calculator.h"
#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ItemSelectorLayout.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/controls/CustomControl.h"
#include "platform/core/Collections.h"
#include "platform/graphics/ImageList.h"

#include <memory>

namespace grid {

class TCustomButtonPanel;

// One key of a panel. Assign copies the caption, its colour, the tag, the
// image index, the picture, the enabled flag and the name; not the
// rectangle nor the special flag.
class TButtonItem : public platform::TCollectionItem {
public:
    TButtonItem();

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    // Stored and copied only.
    TColor CaptionColor() const { return FCaptionColor; }
    void SetCaptionColor(TColor value) { FCaptionColor = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    // Shown in place of the image-list entry when not empty.
    THTMLPicture &Image() { return FImage; }
    const THTMLPicture &Image() const { return FImage; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    QString Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    bool Special() const { return FSpecial; }
    void SetSpecial(bool value) { FSpecial = value; }
    // The key's rectangle in the panel's client coordinates.
    TRect Rect() const { return platform::Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetRect(const TRect &r);

    void Assign(const platform::TPersistent *source) override;

private:
    QString FCaption;
    TColor FCaptionColor = 0xFFFFFF;
    int FImageIndex = -1;
    THTMLPicture FImage;
    int FTag = 0;
    bool FEnabled = true;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    QString FName;
    bool FSpecial = false;
};

class TButtonItems : public platform::TOwnedCollection {
public:
    explicit TButtonItems(platform::TPersistent *owner);
    TButtonItem *Add() { return static_cast<TButtonItem *>(TCollection::Add()); }
    TButtonItem *Insert(int index);
    TButtonItem *Items(int index) const { return static_cast<TButtonItem *>(GetItem(index)); }
};

// The look of a panel's keys. Every colour setter that changes a value
// fires OnChange; ShineColor and the glow colours are stored without a
// report, and Font is copied without one. Of all this only Font and the
// two text colours show on the desktop's key faces; the colours are
// carried for the styles and for copying.
class TButtonAppearance : public platform::TPersistent {
public:
    TButtonAppearance();

#define GRID_KEY_COLOR(Name)                                                                                           \
    TColor Name() const { return F##Name; }                                                                            \
    void Set##Name(TColor value) { SetColorField(F##Name, value); }
    GRID_KEY_COLOR(Color)
    GRID_KEY_COLOR(ColorTo)
    GRID_KEY_COLOR(ColorHot)
    GRID_KEY_COLOR(ColorHotTo)
    GRID_KEY_COLOR(ColorDown)
    GRID_KEY_COLOR(ColorDownTo)
    GRID_KEY_COLOR(BorderColor)
    GRID_KEY_COLOR(BorderColorHot)
    GRID_KEY_COLOR(BorderColorDown)
    GRID_KEY_COLOR(TextColor)
    GRID_KEY_COLOR(SpecialTextColor)
#undef GRID_KEY_COLOR
    TColor ShineColor() const { return FShineColor; }
    void SetShineColor(TColor value) { FShineColor = value; }
    TColor GlowColorHot() const { return FGlowColorHot; }
    void SetGlowColorHot(TColor value) { FGlowColorHot = value; }
    TColor GlowColorDown() const { return FGlowColorDown; }
    void SetGlowColorDown(TColor value) { FGlowColorDown = value; }
    const platform::TFont &Font() const { return FFont; }
    void SetFont(const platform::TFont &value) { FFont = value; }

    // Kept without published properties; the styles set them.
    TColor FBorderColorChecked = 0xFF0000;
    TColor FColorChecked;
    TColor FColorCheckedTo;
    TColor FColorDisabled;
    TColor FColorDisabledTo;

    // Every colour, the font and both text colours, through the setters.
    void Assign(const platform::TPersistent *source) override;

    platform::TNotifyEvent OnChange;

private:
    void SetColorField(TColor &field, TColor value);

    TColor FColor = 0x9A915F;
    TColor FColorTo = 0xB0A170;
    TColor FColorHot = 0x9F6F1C;
    TColor FColorHotTo = 0xD5C244;
    TColor FColorDown = 0x4B2F08;
    TColor FColorDownTo = 0xADB514;
    TColor FBorderColor = 0;
    TColor FBorderColorHot = 0;
    TColor FBorderColorDown = 0;
    TColor FTextColor = 0;
    TColor FSpecialTextColor = 128;
    TColor FShineColor = 0xFFFFFF;
    TColor FGlowColorHot = 0xD5C244;
    TColor FGlowColorDown = 0xD5C244;
    platform::TFont FFont;
};

enum TButtonPanelType { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(platform::TObject *Sender, int ButtonIndex)>;

class TCustomButtonPanel : public platform::TCustomControl {
public:
    explicit TCustomButtonPanel(QWidget *parent = nullptr);
    ~TCustomButtonPanel() override;

    TButtonItems &Buttons() { return FButtons; }
    void SetButtons(const TButtonItems &value) { FButtons.Assign(&value); }
    TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
    void SetButtonPanelType(TButtonPanelType value);
    TItemLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TItemLayout value) { FButtonLayout = value; }
    TButtonAppearance &ButtonAppearance() { return FButtonAppearance; }
    void SetButtonAppearance(const TButtonAppearance &value) { FButtonAppearance.Assign(&value); }
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    platform::TComponent *Edit() const { return FEdit; }
    void SetEdit(platform::TComponent *value);
    int ButtonHot() const { return FButtonHot; }
    int ButtonDown() const { return FButtonDown; }
    TExtCustomDropDown *OwnerDropDown() const { return FExtDropDown; }
    // The drop-down that shows the panel: the panel then draws no frame and
    // leaves repainting after appearance changes to it.
    void SetOwnerDropDown(TExtCustomDropDown *value) { FExtDropDown = value; }

    // (-1, -1, -1, -1) for an index outside the keys.
    TRect GetButtonRect(int index) const;
    // The first key, in collection order, whose rectangle holds the point;
    // -1 for none.
    int ButtonAtPos(int x, int y) const;
    // The panel's settings were read (a stand-alone panel then makes its
    // keys).
    void Loaded();

    TCalculatorButtonClickEvent OnButtonClick;

    // ---- the virtual operations (slot order)
    virtual void PaintButton(int index, platform::TCanvas &canvas);
    // The client rectangle less the margins.
    virtual void GetButtonArea(TRect &rect) const;
    // The size that fits the largest caption and image (not used by the
    // calculator's layout).
    virtual void GetButtonSize(platform::TSize &size);
    virtual void ClearButtons();
    virtual void ResetButtons();
    // Adds the calculator's keys to an empty plCalculator panel, then
    // arranges the keys.
    virtual void CreateButtons();
    // Lays out the calculator's keys from the client size; a plCustom
    // panel or one without keys keeps its keys where they are.
    virtual void ArrangeButtons();
    virtual void InvalidateButton(int index);
    virtual void ClickButton(int index);

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void Notification(platform::TComponent *component, platform::TOperation operation) override;

    void SetHotButton(int index);
    void SetDownButton(int index);

private:
    // The size of a key's image: its picture's, else the image list's when
    // it shows an entry, else none.
    platform::TSize ImageSize(const TButtonItem &item) const;
    bool KeyEnabled(int index) const;
    // Draws the key at once.
    void DrawButtonNow(int index);
    void AppearanceChanged();

    TButtonItems FButtons;
    TButtonPanelType FButtonPanelType = plCalculator;
    TItemLayout FButtonLayout = ilCaptionRight;
    TButtonAppearance FButtonAppearance;
    platform::TCustomImageList *FImages = nullptr;
    platform::TComponent *FEdit = nullptr;
    int FButtonHot = -1;
    int FButtonDown = -1;
    int FOffSetX = 8;
    int FOffSetY = 8;
    int FButtonOffSetX = 4;
    int FButtonOffSetY = 4;
    int FCaptionGap = 0;
    TExtCustomDropDown *FExtDropDown = nullptr;
};

class TExtCalculatorDropdown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtCalculatorDropdown(QWidget *parent = nullptr);
    ~TExtCalculatorDropdown() override;

    // Runs "=" (the grid's editor does on Enter).
    void CalcResult();
    // The displayed number (an empty text shows 0 first); 0 for a text
    // that is no number. Writing shows the value in the general form.
    double Value();
    void SetValue(double value);
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    // Money form with thousand separators, or the plain float form.
    void SetShowThousandSeparator(bool value);
    TButtonAppearance &CalcButtonAppearance() { return *FCalcButtonAppearance; }
    void SetCalcButtonAppearance(const TButtonAppearance &value) { FCalcButtonAppearance->Assign(&value); }
    // The popup's key panel (made with the popup).
    TCustomButtonPanel *ButtonPanel() const { return FExtButtonPanel; }
    // The calculator's state.
    TCalculatorEngine &Engine() { return FEngine; }
    // True until the popup was prepared the first time.
    bool CalcClosed() const { return FCalcClosed; }

    // Runs first for every key clicked and every character that reaches
    // the open calculator.
    virtual void BeforeCalcKey() {}

    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DropDownFormKeyPress(QChar &key) override;
    void DropDownFormKeyDown(quint16 &key, TShiftState shift) override;

protected:
    void DoSetComponentStyle(TQLXStyle style) override;
    void WMChar(QChar &ch) override;
    void WMKeyDown(quint16 &key, TShiftState shift) override;

private:
    class TDisplay;
    void CalcButtonClick(int index);
    // The characters of the open popup.
    void CalcKeyPress(QChar key);
    bool PopupClosed() const;

    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
    std::unique_ptr<TDisplay> FDisplay;
    TCustomButtonPanel *FExtButtonPanel = nullptr;
    TCalculatorEngine FEngine;
    bool FCalcClosed = true;
    bool FShowThousandSeparator = false;
};

} // namespace grid
