#pragma once
// The drop button of a drop-down edit: a small holder the edit places
// inside its right edge (TDropDownEditButton) and the face inside it
// (TExtDropDownSpeedButton).
//
// The holder's width is always its button width (FBWidth, 16 until the edit
// sets its DropDownButtonWidth); the face always covers the holder. The
// holder reports OnClick when the left button is released over the face.
//
// Faces of the drop look (bsDropDown), first that applies:
//  - custom: the holder's ButtonColor is set: a fill in ButtonColor (hot:
//    ButtonColorHot, pressed: ButtonColorDown), a line in the edit's
//    BorderColor down the left edge, and the arrow (5, 7)-(11, 7)-(8, 10) in
//    ButtonTextColor (hot, pressed: theirs); an arrow colour of clNone
//    draws in the window-text colour, so a toned button keeps its arrow;
//  - glyph: the glyph on a button-face rectangle outlined in grey;
//  - themed: the visual style's combo-box button (disabled while the edit is
//    disabled or read-only), when the drop-down binding is loaded and a
//    style is active;
//  - classic: the platform's button face with light inner lines and a black
//    arrow.
// The push-button look (bsButton) draws a themed or flat-edged button with
// the glyph and caption. Whatever the face, it can be pressed only while the
// edit is enabled and not read-only (it shows disabled otherwise).

#include "grid/dropdown/DropDownDraw.h"

#include "platform/controls/Buttons.h"

#include <QPointer>

namespace grid {

class TExtCustomDropDown;
class TDropDownEditButton;

// The drop-down controls' visual-style part (their own theme binding) for
// window into rect; false when no theme is bound or the class has none, so
// the caller draws its classic face instead.
bool DrawDropDownThemePart(platform::TCanvas &canvas, QWidget *window, const QString &themeClass, int part, int state,
                           const TRect &rect);

enum TButtonStyle { bsButton, bsDropDown };

class TExtDropDownSpeedButton : public platform::TSpeedButton {
public:
    explicit TExtDropDownSpeedButton(TDropDownEditButton *holder);

    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool value);
    // Set by the edit from its hot state; the faces do not use it.
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);
    bool Hot() const { return FHot; }
    // Down or latched, unless SetUp was called.
    bool Pressed() const;
    // From now on the button never paints pressed.
    void SetUp() { FUp = true; }
    bool DoVisualStyles() const;

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void PaintDropDown(platform::TCanvas &canvas);
    void PaintButton(platform::TCanvas &canvas);
    int ThemeState() const;

    TDropDownEditButton *FHolder;
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP = false;
    TButtonStyle FButtonStyle = bsDropDown;
};

class TDropDownEditButton : public platform::TCustomControl {
public:
    // The edit owns the holder and is its parent.
    explicit TDropDownEditButton(TExtCustomDropDown *edit);

    TExtDropDownSpeedButton *Button() const { return FButton; }
    TExtCustomDropDown *Edit() const { return FEdit; }
    // Not owned; dropped when it goes.
    QWidget *FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget *value) { FFocusControl = value; }
    int ButtonWidth() const { return FBWidth; }
    void SetButtonWidth(int value);
    // The width asked for gives way to the button width.
    void SetBounds(int left, int top, int width, int height);
    // The size rule: the width becomes the button width and the face covers
    // the holder.
    void AdjustWinSize(int &width, int &height);

    platform::TBitmap &Glyph() { return FButton->Glyph(); }
    void SetGlyph(const platform::TBitmap &value) { FButton->SetGlyph(value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int value) { FButton->SetNumGlyphs(value); }
    QString ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const QString &value) { FButton->SetCaption(value); }

#define GRID_DROP_BUTTON_COLOR(Name)                                                                                   \
    TColor Name() const { return F##Name; }                                                                            \
    void Set##Name(TColor value)                                                                                       \
    {                                                                                                                  \
        F##Name = value;                                                                                               \
        FButton->Invalidate();                                                                                         \
    }
    GRID_DROP_BUTTON_COLOR(ButtonColor)
    GRID_DROP_BUTTON_COLOR(ButtonColorHot)
    GRID_DROP_BUTTON_COLOR(ButtonColorDown)
    GRID_DROP_BUTTON_COLOR(ButtonTextColor)
    GRID_DROP_BUTTON_COLOR(ButtonTextColorHot)
    GRID_DROP_BUTTON_COLOR(ButtonTextColorDown)
    // Stored only: the face's separator line uses the edit's BorderColor.
    GRID_DROP_BUTTON_COLOR(ButtonBorderColor)
#undef GRID_DROP_BUTTON_COLOR

    platform::TNotifyEvent OnClick;

protected:
    void Resize() override;
    void EnabledChanged() override;

private:
    void BtnMouseUp(platform::TObject *sender, platform::TMouseButton button, int x, int y);

    TExtCustomDropDown *FEdit;
    TExtDropDownSpeedButton *FButton;
    QPointer<QWidget> FFocusControl;
    int FBWidth = 16;
    TColor FButtonColorDown = platform::clNone;
    TColor FButtonBorderColor = platform::clNone;
    TColor FButtonTextColor = platform::clNone;
    TColor FButtonTextColorHot = platform::clNone;
    TColor FButtonColor = platform::clNone;
    TColor FButtonColorHot = platform::clNone;
    TColor FButtonTextColorDown = platform::clNone;
};

} // namespace grid
