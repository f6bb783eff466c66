#pragma once
// How a drop-down's popup header and footer bars and their buttons look:
// persistent settings objects owned by a drop-down edit (and, for the two
// bars, by the grid's control look, which copies them into each drop-down
// cell editor with Assign).
//
// An item selector's item colours (TItemAppearance) live here too.
//
// Change reports follow each class's rule: a bar appearance reports only a
// change of Visible (OnChange) and any change of its button items
// (OnButtonsChanged); a button appearance reports every colour and
// direction change (OnChange), not a font change. Assign copies only from
// the same class: the bars' appearances ignore any other source, the
// button appearance raises the platform's "Cannot assign" error.

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownStyles.h"
#include "platform/core/Collections.h"
#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/graphics/Graphics.h"

#include <QString>

namespace grid {

using platform::TFont;
using platform::TPersistent;

// One button of a header bar. Width or Height of 0 or less: as the content
// needs. Caption, Enabled and Width report a change to the collection.
class THeaderButton : public platform::TCollectionItem {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

    void Assign(const TPersistent *source) override;

protected:
    void ItemChanged();

private:
    QString FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    int FHeight = 0;
    int FWidth = 0;
};

// A footer button also carries the modal result that closes the popup.
class TFooterButton : public THeaderButton {
public:
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    void Assign(const TPersistent *source) override;

private:
    int FModalResult = 0;
};

// The bars' button collections: OnChange (sender the collection) when an
// item's caption, enabled flag or width changes.
class THeaderButtons : public platform::TOwnedCollection {
public:
    explicit THeaderButtons(TPersistent *owner);
    THeaderButton *Add() { return static_cast<THeaderButton *>(TCollection::Add()); }
    THeaderButton *Insert(int index);
    THeaderButton *Items(int index) const { return static_cast<THeaderButton *>(GetItem(index)); }
    void SetItem(int index, const THeaderButton *value) { Items(index)->Assign(value); }
    platform::TNotifyEvent OnChange;

private:
    friend class THeaderButton;
    void DoChange();
};

class TFooterButtons : public platform::TCollection {
public:
    explicit TFooterButtons(TPersistent *owner);
    TFooterButton *Add() { return static_cast<TFooterButton *>(TCollection::Add()); }
    TFooterButton *Insert(int index);
    TFooterButton *Items(int index) const { return static_cast<TFooterButton *>(GetItem(index)); }
    void SetItem(int index, const TFooterButton *value) { Items(index)->Assign(value); }
    TPersistent *GetOwner() const override { return FMyOwner; }
    platform::TNotifyEvent OnChange;

private:
    friend class THeaderButton;
    void DoChange();
    TPersistent *FMyOwner;
};

// Shared by the header and footer appearances.
template <class Buttons>
class TBarAppearance : public TPersistent {
public:
    explicit TBarAppearance(TPersistent *owner);
    TPersistent *GetOwner() const override { return FOwner; }

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value) { FColorTo = value; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    const TFont &Font() const { return FFont; }
    void SetFont(const TFont &value) { FFont = value; }
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection value) { FGradientDirection = value; }
    bool Visible() const { return FVisible; }
    // The one property that reports: OnChange when the value differs.
    void SetVisible(bool value);
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value) { FBorderWidth = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    Buttons &GetButtons() { return FButtons; }
    const Buttons &GetButtons() const { return FButtons; }
    void SetButtons(const Buttons &value) { FButtons.Assign(&value); }
    TButtonAlignment ButtonAlignment() const { return FButtonAlignment; }
    void SetButtonAlignment(TButtonAlignment value) { FButtonAlignment = value; }

    platform::TNotifyEvent OnChange;
    platform::TNotifyEvent OnButtonsChanged;

protected:
    void Changed();
    // Everything Assign copies but Visible, ButtonAlignment and the buttons.
    void AssignLook(const TBarAppearance &source);
    void AssignRest(const TBarAppearance &source);
    void AssignColorsFrom(const TBarAppearance &source);

    TPersistent *FOwner;
    bool FVisible = true;
    int FHeight = 22;
    int FBorderWidth = 1;
    int FImageIndex = -1;
    QString FCaption;
    TColor FColorTo = platform::clWhite;
    TColor FColor = platform::clSilver;
    TColor FBorderColor = platform::clBlack;
    TFont FFont;
    Buttons FButtons;
    TGradientDirection FGradientDirection = gdVertical;
    TButtonAlignment FButtonAlignment = baRight;
};

class THeaderAppearance : public TBarAppearance<THeaderButtons> {
public:
    explicit THeaderAppearance(TPersistent *owner = nullptr);
    // From another THeaderAppearance only; any other source is ignored.
    void Assign(const TPersistent *source) override;
    void AssignColors(const TPersistent *source);
};

class TFooterAppearance : public TBarAppearance<TFooterButtons> {
public:
    explicit TFooterAppearance(TPersistent *owner = nullptr);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value) { FSizeGrip = value; }
    // From another TFooterAppearance only; any other source is ignored.
    void Assign(const TPersistent *source) override;
    void AssignColors(const TPersistent *source);

private:
    bool FSizeGrip = true;
};

// The face colours of the bars' buttons in their states. Every colour and
// the gradient direction report a change (OnChange) when they differ.
class TExtButtonAppearance : public TPersistent {
public:
    TExtButtonAppearance();

#define GRID_BUTTON_COLOR(Name)                                                                                       \
    TColor Name() const { return F##Name; }                                                                            \
    void Set##Name(TColor value) { SetColorField(F##Name, value); }
    GRID_BUTTON_COLOR(BorderColor)
    GRID_BUTTON_COLOR(BorderColorHot)
    GRID_BUTTON_COLOR(BorderColorDown)
    GRID_BUTTON_COLOR(BorderColorDisabled)
    GRID_BUTTON_COLOR(BorderColorChecked)
    GRID_BUTTON_COLOR(Color)
    GRID_BUTTON_COLOR(ColorTo)
    GRID_BUTTON_COLOR(ColorDisabled)
    GRID_BUTTON_COLOR(ColorDisabledTo)
    GRID_BUTTON_COLOR(ColorDown)
    GRID_BUTTON_COLOR(ColorDownTo)
    GRID_BUTTON_COLOR(ColorHot)
    GRID_BUTTON_COLOR(ColorHotTo)
    GRID_BUTTON_COLOR(ColorChecked)
    GRID_BUTTON_COLOR(ColorCheckedTo)
#undef GRID_BUTTON_COLOR

    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection value);
    const TFont &Font() const { return FFont; }
    // Copies the font; reports nothing.
    void SetFont(const TFont &value) { FFont = value; }

    // From another TExtButtonAppearance through the setters (the font is
    // not copied); any other source raises "Cannot assign a ... to a ...".
    void Assign(const TPersistent *source) override;

    platform::TNotifyEvent OnChange;

private:
    void SetColorField(TColor &field, TColor value);
    void Changed();

    TColor FBorderColor = platform::clNone;
    TColor FBorderColorHot = platform::clGray;
    TColor FBorderColorDown = platform::clNavy;
    TColor FBorderColorDisabled = platform::clGray;
    TColor FBorderColorChecked = platform::clBlue;
    TColor FColor = platform::clNone;
    TColor FColorTo = platform::clNone;
    TColor FColorDown = 0xF5D8CA;
    TColor FColorDownTo = 0xF9BDA0;
    TColor FColorHot = 0xF5F0E1;
    TColor FColorHotTo = 0xF9D2B2;
    TColor FColorCheckedTo;
    TColor FColorDisabled = 0xF2F2F2;
    TColor FColorDisabledTo = platform::clNone;
    TColor FColorChecked;
    TGradientDirection FGradient = gdVertical;
    TFont FFont;
};

// How the items of an item selector look: the hot and selected gradients
// (with their mirrored halves), the frame lines, the text colours and the
// font. Every property is a plain write (the font setter copies); OnChange
// is there for the owner but nothing fires it. A colour style
// (SetColorStyle) loads its twelve preset colours when it differs from the
// current one; scCustom loads none. A new appearance has the scOffice2007
// colours, black texts, no hot or selected border colour and "Tahoma".
class TItemAppearance : public TPersistent {
public:
    explicit TItemAppearance(TPersistent *owner = nullptr);
    TPersistent *GetOwner() const override { return FOwner; }

#define GRID_ITEM_COLOR(Name)                                                                                          \
    TColor Name() const { return F##Name; }                                                                            \
    void Set##Name(TColor value) { F##Name = value; }
    GRID_ITEM_COLOR(BorderColor)
    GRID_ITEM_COLOR(BorderColorTop)
    GRID_ITEM_COLOR(BorderColorBottom)
    GRID_ITEM_COLOR(BorderColorHot)
    GRID_ITEM_COLOR(BorderColorSelected)
    GRID_ITEM_COLOR(ColorHot)
    GRID_ITEM_COLOR(ColorHotTo)
    GRID_ITEM_COLOR(ColorHotText)
    GRID_ITEM_COLOR(ColorMirrorHot)
    GRID_ITEM_COLOR(ColorMirrorHotTo)
    GRID_ITEM_COLOR(ColorSelected)
    GRID_ITEM_COLOR(ColorSelectedTo)
    GRID_ITEM_COLOR(ColorMirrorSelected)
    GRID_ITEM_COLOR(ColorMirrorSelectedTo)
    GRID_ITEM_COLOR(ColorSelectedText)
    GRID_ITEM_COLOR(EdgeColor)
#undef GRID_ITEM_COLOR

    const TFont &Font() const { return FFont; }
    void SetFont(const TFont &value) { FFont = value; }
    TSelectionColorStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TSelectionColorStyle value);

    // From another TItemAppearance: the twelve style colours, the font, the
    // source's colour style (loading its presets when it differs), then the
    // two text colours and the two border colours. Any other source raises
    // "Cannot assign a ... to a ...".
    void Assign(const TPersistent *source) override;

    platform::TNotifyEvent OnChange;

private:
    TPersistent *FOwner;
    TColor FColorMirrorHotTo = platform::clNone;
    TColor FBorderColor = platform::clNone;
    TColor FColorMirrorHot = platform::clNone;
    TColor FColorSelectedTo = platform::clNone;
    TColor FColorSelected = platform::clNone;
    TColor FEdgeColor = platform::clNone;
    TColor FColorHotTo = platform::clNone;
    TColor FBorderColorBottom = platform::clNone;
    TColor FColorHot = platform::clNone;
    TColor FBorderColorTop = platform::clNone;
    TColor FColorMirrorSelectedTo = platform::clNone;
    TColor FColorMirrorSelected = platform::clNone;
    TColor FColorSelectedText = platform::clBlack;
    TColor FColorHotText = platform::clBlack;
    TSelectionColorStyle FColorStyle = scCustom;
    TFont FFont;
    TColor FBorderColorHot = platform::clNone;
    TColor FBorderColorSelected = platform::clNone;
};

} // namespace grid
