/*
 * Holds the look settings of a drop-down popup's header and footer bars, their button items, the
 * button face colours and the item-selector colours. A button item's setters report only a real
 * change: the item finds its owning collection by dynamic_cast and calls its DoChange, which fires
 * the collection's OnChange. TBarAppearance hooks that event and re-raises it as OnButtonsChanged,
 * with the appearance as sender. Each Assign copies only from its own class. The bar appearances
 * split the copy into AssignLook and AssignRest, so the footer can place its SizeGrip between the
 * two.
 */
#include "grid/dropdown/DropDownAppearance.h"

namespace grid {

// ---- button items

void THeaderButton::SetCaption(const QString &value)
{
    if (value != FCaption) {
        FCaption = value;
        ItemChanged();
    }
}

void THeaderButton::SetEnabled(bool value)
{
    if (value != FEnabled) {
        FEnabled = value;
        ItemChanged();
    }
}

void THeaderButton::SetWidth(int value)
{
    if (value != FWidth) {
        FWidth = value;
        ItemChanged();
    }
}

void THeaderButton::ItemChanged()
{
    // Neither collection class derives from the other, so both casts are tried. A footer button
    // uses this same path through inheritance. An item with no collection, or one of another type,
    // reports nothing.
    if (auto *header = dynamic_cast<THeaderButtons *>(Collection()))
        header->DoChange();
    else if (auto *footer = dynamic_cast<TFooterButtons *>(Collection()))
        footer->DoChange();
}

void THeaderButton::Assign(const TPersistent *source)
{
    // A footer button copies onto a header button and back: the fields
    // they share.
    const auto *other = dynamic_cast<const THeaderButton *>(source);
    // A TFooterButton source passes this cast too. Caption, Enabled and Width go through their
    // setters, so each differing value reports separately. ImageIndex and Height are written
    // silently.
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
    FImageIndex = other->FImageIndex;
    SetEnabled(other->FEnabled);
    SetWidth(other->FWidth);
    FHeight = other->FHeight;
}

void TFooterButton::Assign(const TPersistent *source)
{
    // The modal result is taken only from a footer button. Copying from a header button keeps this
    // button's own value, and then copies the shared fields.
    if (const auto *other = dynamic_cast<const TFooterButton *>(source))
        FModalResult = other->FModalResult;
    THeaderButton::Assign(source);
}

// ---- collections

THeaderButtons::THeaderButtons(TPersistent *owner)
    : TOwnedCollection(owner, [](TCollection *c) {
          // The factory makes the collection's items THeaderButton, and the static_cast in Add
          // relies on that.
          auto *item = new THeaderButton;
          item->SetCollection(c);
          return item;
      })
{
}

THeaderButton *THeaderButtons::Insert(int index)
{
    // The new item is appended first and then moved. For example, with three items, Insert(0)
    // creates item 3 and moves it to position 0.
    THeaderButton *item = Add();
    item->SetIndex(index);
    return item;
}

void THeaderButtons::DoChange()
{
    if (OnChange)
        OnChange(this);
}

TFooterButtons::TFooterButtons(TPersistent *owner)
    : TCollection([](TCollection *c) {
          auto *item = new TFooterButton;
          item->SetCollection(c);
          return item;
      }),
      FMyOwner(owner)
{
}

TFooterButton *TFooterButtons::Insert(int index)
{
    TFooterButton *item = Add();
    item->SetIndex(index);
    return item;
}

void TFooterButtons::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// ---- bar appearances

template <class Buttons>
TBarAppearance<Buttons>::TBarAppearance(TPersistent *owner) : FOwner(owner), FButtons(owner)
{
    // The collection is built with the appearance's owner, not the appearance. Its reports are
    // re-raised here with this appearance as the sender.
    FButtons.OnChange = [this](platform::TObject *) {
        if (OnButtonsChanged)
            OnButtonsChanged(this);
    };
}

template <class Buttons> void TBarAppearance<Buttons>::SetVisible(bool value)
{
    if (value != FVisible) {
        FVisible = value;
        Changed();
    }
}

template <class Buttons> void TBarAppearance<Buttons>::Changed()
{
    if (OnChange)
        OnChange(this);
}

template <class Buttons> void TBarAppearance<Buttons>::AssignLook(const TBarAppearance &source)
{
    // Every field is a plain write, so nothing reports from AssignLook.
    FColorTo = source.FColorTo;
    FColor = source.FColor;
    FBorderColor = source.FBorderColor;
    FCaption = source.FCaption;
    FFont = source.FFont;
    FImageIndex = source.FImageIndex;
    FBorderWidth = source.FBorderWidth;
    FGradientDirection = source.FGradientDirection;
    FHeight = source.FHeight;
}

template <class Buttons> void TBarAppearance<Buttons>::AssignRest(const TBarAppearance &source)
{
    SetVisible(source.FVisible); // through the setter: a change of visibility reports
    FButtonAlignment = source.FButtonAlignment;
    FButtons.Assign(&source.FButtons);
}

template <class Buttons> void TBarAppearance<Buttons>::AssignColorsFrom(const TBarAppearance &source)
{
    // Caption, image, border width and height are left as they are; only the colours, font and
    // gradient direction are copied.
    FColorTo = source.FColorTo;
    FColor = source.FColor;
    FBorderColor = source.FBorderColor;
    FFont = source.FFont;
    FGradientDirection = source.FGradientDirection;
}

// The member definitions live only in this file, so only these two instantiations exist for other
// files to link against.
template class TBarAppearance<THeaderButtons>;
template class TBarAppearance<TFooterButtons>;

THeaderAppearance::THeaderAppearance(TPersistent *owner) : TBarAppearance(owner)
{
    FFont.SetName(QStringLiteral("Tahoma"));
}

void THeaderAppearance::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const THeaderAppearance *>(source);
    // Self-assignment and any other source return silently, without the base class's error.
    if (!other || other == this)
        return;
    AssignLook(*other);
    AssignRest(*other);
}

void THeaderAppearance::AssignColors(const TPersistent *source)
{
    if (const auto *other = dynamic_cast<const THeaderAppearance *>(source))
        AssignColorsFrom(*other);
}

TFooterAppearance::TFooterAppearance(TPersistent *owner) : TBarAppearance(owner) {}

void TFooterAppearance::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const TFooterAppearance *>(source);
    if (!other || other == this)
        return;
    AssignLook(*other);
    // SizeGrip is set before AssignRest, so an OnChange raised by its SetVisible already sees the
    // new grip flag.
    FSizeGrip = other->FSizeGrip;
    AssignRest(*other);
}

void TFooterAppearance::AssignColors(const TPersistent *source)
{
    if (const auto *other = dynamic_cast<const TFooterAppearance *>(source))
        AssignColorsFrom(*other);
}

// ---- button appearance

TExtButtonAppearance::TExtButtonAppearance()
    // The checked (down) colours are the hot ones with red and green a
    // tenth darker.
    : FColorCheckedTo(ShiftColorTone(0xF9D2B2, -10, -10, 0)), FColorChecked(ShiftColorTone(0xF5F0E1, -10, -10, 0))
{
    FFont.SetName(QStringLiteral("Tahoma"));
}

void TExtButtonAppearance::SetColorField(TColor &field, TColor value)
{
    // This is the shared body of every macro-generated colour setter: compare, write, then report.
    if (field != value) {
        field = value;
        Changed();
    }
}

void TExtButtonAppearance::SetGradient(TGradientDirection value)
{
    if (FGradient != value) {
        FGradient = value;
        Changed();
    }
}

void TExtButtonAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TExtButtonAppearance::Assign(const TPersistent *source)
{
    const auto *o = dynamic_cast<const TExtButtonAppearance *>(source);
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    // Each differing colour and the gradient raise their own OnChange, so one Assign can report
    // many times.
    SetColor(o->FColor);
    SetColorTo(o->FColorTo);
    SetColorHot(o->FColorHot);
    SetColorHotTo(o->FColorHotTo);
    SetColorDown(o->FColorDown);
    SetColorDownTo(o->FColorDownTo);
    SetColorChecked(o->FColorChecked);
    SetColorCheckedTo(o->FColorCheckedTo);
    SetColorDisabled(o->FColorDisabled);
    SetColorDisabledTo(o->FColorDisabledTo);
    SetBorderColor(o->FBorderColor);
    SetBorderColorHot(o->FBorderColorHot);
    SetBorderColorDown(o->FBorderColorDown);
    SetBorderColorChecked(o->FBorderColorChecked);
    SetBorderColorDisabled(o->FBorderColorDisabled);
    SetGradient(o->FGradient);
}

// ---- item appearance

TItemAppearance::TItemAppearance(TPersistent *owner) : FOwner(owner)
{
    FFont.SetName(QStringLiteral("Tahoma"));
    // FColorStyle starts as scCustom, so this call differs from it and loads the scOffice2007
    // presets.
    SetColorStyle(scOffice2007);
}

void TItemAppearance::SetColorStyle(TSelectionColorStyle value)
{
    // Setting the current style again returns early and does not reload the presets over any
    // edited colours. A style with no preset only records the style.
    if (value == FColorStyle)
        return;
    FColorStyle = value;
    const std::optional<TItemColorStyle> s = ItemColorStyle(value);
    if (!s)
        return;
    FColorHot = s->ColorHot;
    FColorHotTo = s->ColorHotTo;
    FColorMirrorHot = s->ColorMirrorHot;
    FColorMirrorHotTo = s->ColorMirrorHotTo;
    FBorderColorTop = s->BorderColorTop;
    FBorderColorBottom = s->BorderColorBottom;
    FBorderColor = s->BorderColor;
    FEdgeColor = s->EdgeColor;
    FColorSelected = s->ColorSelected;
    FColorSelectedTo = s->ColorSelectedTo;
    FColorMirrorSelected = s->ColorMirrorSelected;
    FColorMirrorSelectedTo = s->ColorMirrorSelectedTo;
}

void TItemAppearance::Assign(const TPersistent *source)
{
    const auto *o = dynamic_cast<const TItemAppearance *>(source);
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    FColorHot = o->FColorHot;
    FColorHotTo = o->FColorHotTo;
    FColorMirrorHot = o->FColorMirrorHot;
    FColorMirrorHotTo = o->FColorMirrorHotTo;
    FBorderColorTop = o->FBorderColorTop;
    FBorderColorBottom = o->FBorderColorBottom;
    FBorderColor = o->FBorderColor;
    FEdgeColor = o->FEdgeColor;
    FColorSelected = o->FColorSelected;
    FColorSelectedTo = o->FColorSelectedTo;
    FColorMirrorSelected = o->FColorMirrorSelected;
    FColorMirrorSelectedTo = o->FColorMirrorSelectedTo;
    FFont = o->FFont;
    // This runs after the twelve colours were copied. If the source's style differs from this
    // one's, its presets overwrite them. For example, this is scCustom and the source is
    // scOffice2007 with an edited ColorHot: the preset ColorHot replaces the copied one. With
    // equal styles, the copied colours stay.
    SetColorStyle(o->FColorStyle);
    FColorSelectedText = o->FColorSelectedText;
    FColorHotText = o->FColorHotText;
    FBorderColorHot = o->FBorderColorHot;
    FBorderColorSelected = o->FBorderColorSelected;
}

} // namespace grid
