/*
 * A colour picker drop-down whose field paints a swatch of the selected colour, with optional
 * text, and whose popup holds one of four selectors chosen by the colour selection style: a list
 * of named colours, a discrete palette, a colour cube or a spectrum. PrepareSelector builds each
 * selector once on the popup form, and PrepareStyle wires and shows the current one before each
 * opening. A choice comes back through SelectorItemSelect, ColorSelectorSelect or PanelSelect into
 * SetSelectedColor and SetItemIndex, which fire OnSelect. FSelectedColor and FItemIndex are the
 * shared state, and the colour and entry at opening are kept so that a cancel can restore them.
 * FInternalCall marks selections made by keys or the wheel, which leave the popup open.
 */
#include "grid/dropdown/ExtColorPickerDropDown.h"


#include "platform/controls/ScreenInfo.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;

namespace {

// A caption and its colour, one row of the default table.
struct TNamedColor {
    const char *caption;
    TColor color;
};

// The sixteen basic colours, in the order they are appended.
constexpr TNamedColor kDefaultColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
};

} // namespace

// ================================================================ items

TColorItem::TColorItem(platform::TCollection *collection) { SetCollection(collection); }

// An unchanged caption returns early, so the owning collection hears only of real changes.
void TColorItem::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    NotifyItemChanged(*this);
}

void TColorItem::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    NotifyItemChanged(*this);
}

// Caption and colour go through the setters, so the collection is notified of a change; the
// enabled flag and hint are copied without a report. Any other source falls to the base Assign.
void TColorItem::Assign(const platform::TPersistent *source)
{
    if (const auto *item = dynamic_cast<const TColorItem *>(source)) {
        SetCaption(item->FCaption);
        SetColor(item->FColor);
        FEnabled = item->FEnabled;
        FHint = item->FHint;
        return;
    }
    platform::TCollectionItem::Assign(source);
}

// ================================================================ the picker

TExtColorPickerDropDown::TExtColorPickerDropDown(QWidget *parent)
    : TExtCustomDropDown(parent),
      FColors(std::make_unique<TColorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FKeySearch(this)
{
    // With the editor disabled, the field shows only the swatch and text painted by
    // PaintSelectedColor.
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetDropDownHeight(200);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetCursor(platform::crArrow);
    // Colour changes reach the list when it next opens.
    FColors->OnChange = [](TObject *) {};
    // The base construction ran the base operations; these are the
    // picker's (the list selector, the item appearance's colours).
    CreateDropDownForm();
    SetSelectionColorStyle(SelectionColorStyle());
    SetComponentStyle(GetComponentStyle());
}

// With FDestroying set, DropDownFormDestroy leaves the selector pointers as they are while the
// picker itself is being destroyed.
TExtColorPickerDropDown::~TExtColorPickerDropDown() { FDestroying = true; }

// ---------------------------------------------------------------- the value

void TExtColorPickerDropDown::SetSelectedColor(TColor value)
{
    // The first entry holding the new colour becomes the selected entry, which fires OnSelect.
    // Example: after AddDefaultColors, 0x808080 selects index 7 ("Gray"). With no matching entry,
    // FItemIndex keeps its old value.
    if (value == FSelectedColor)
        return;
    FSelectedColor = value;
    for (int i = 0; i < FColors->Count(); ++i)
        if (FColors->Items(i)->Color() == value) {
            SetItemIndex(i);
            break;
        }
    Invalidate();
}

// An index at or past Count is ignored. A negative index clears the entry but keeps
// FSelectedColor. The control repaints and OnSelect fires even when the index is unchanged.
void TExtColorPickerDropDown::SetItemIndex(int value)
{
    if (value >= FColors->Count())
        return;
    FItemIndex = value;
    if (value >= 0)
        FSelectedColor = FColors->Items(value)->Color();
    Invalidate();
    if (OnSelect)
        OnSelect(this);
}

// An entry's caption is shown only in list style with an index in range; otherwise the colour
// value is formatted as FColorValueText says.
QString TExtColorPickerDropDown::SelectedColorText() const
{
    if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors->Count())
        return FColors->Items(FItemIndex)->Caption();
    return grid::ColorValueText(FSelectedColor, FColorValueText);
}

// The colours are appended, not replacing any, so a second call gives 32 items; SetSelectedColor
// then matches the first copy.
void TExtColorPickerDropDown::AddDefaultColors()
{
    for (const TNamedColor &c : kDefaultColors) {
        TColorItem *item = FColors->Add();
        item->SetCaption(QString::fromLatin1(c.caption));
        item->SetColor(c.color);
    }
}

// SteppedIndex gives the target from the current index and the count; a negative result, such as
// on an empty list, leaves the selection alone.
void TExtColorPickerDropDown::Select(TItemStep step)
{
    const int target = SteppedIndex(FItemIndex, FColors->Count(), step);
    if (target >= 0)
        SetItemIndex(target);
}

void TExtColorPickerDropDown::SetColorValueText(TColorValueText value)
{
    if (value == FColorValueText)
        return;
    FColorValueText = value;
    Invalidate();
}

void TExtColorPickerDropDown::SetShowText(bool value)
{
    if (value == FShowText)
        return;
    FShowText = value;
    Invalidate();
}

// ---------------------------------------------------------------- styles

void TExtColorPickerDropDown::SetComponentStyle(TQLXStyle style)
{
    // The base style is set first, then the item appearance follows the same style.
    TExtCustomDropDown::SetComponentStyle(style);
    SetItemAppearanceStyle(FItemAppearance.get(), style);
}

void TExtColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle value)
{
    // The list selector exists only after list style was prepared once; before that only the base
    // keeps the value.
    TExtCustomDropDown::SetSelectionColorStyle(value);
    if (FItemSelector)
        FItemSelector->ItemAppearance().SetColorStyle(value);
}

// ---------------------------------------------------------------- the selectors

void TExtColorPickerDropDown::PrepareSelector(TColorSelectionStyle style)
{
    // Without a popup form nothing is built. Each selector is created once with the form as parent
    // and is reused on later openings. The chosen one goes to the form's origin in the popup
    // colour and becomes the drop-down control.
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    TControl *control = nullptr;
    switch (style) {
    case csList:
        if (!FItemSelector) {
            FItemSelector = new TExtCustomItemSelector(form);
            FItemSelector->SetSelectorType(stColor);
            FItemSelector->SetHeight(150);
        }
        FItemSelector->UpdateSelectorPanel();
        control = FItemSelector;
        break;
    case csDiscrete:
        if (!FColorSelector) {
            FColorSelector = new TCustomColorSelector(form);
            // The default palette is loaded only when the selector is created.
            FColorSelector->LoadDefaultPalette();
        }
        FColorSelector->UpdateLayout();
        control = FColorSelector;
        break;
    case csColorCube:
        if (!FColorCubePanel)
            FColorCubePanel = new TExtColorCubePanel(form);
        control = FColorCubePanel;
        break;
    case csSpectrum:
        if (!FSpectrumPanel)
            FSpectrumPanel = new TExtColorSpectrumPanel(form);
        control = FSpectrumPanel;
        break;
    }
    control->SetLeft(0);
    control->SetTop(0);
    control->SetColor(DropDownColor());
    SetDropDownControl(control);
}

void TExtColorPickerDropDown::PrepareStyle(TColorSelectionStyle style)
{
    PrepareSelector(style);
    // The array is indexed by style, so the entry at a style's index must be the selector
    // PrepareSelector made for that style.
    QWidget *selectors[] = {FItemSelector, FColorSelector, FColorCubePanel, FSpectrumPanel};
    QWidget *current = selectors[style];
    for (QWidget *w : selectors)
        if (w && w != current)
            w->hide();
    switch (style) {
    case csList:
        InitItemSelector();
        // Custom drawing is hooked only while OnDrawColor is set; otherwise it is cleared, so a
        // handler removed since the last opening no longer draws.
        if (OnDrawColor)
            FItemSelector->OnDrawItem = [this](TObject *, platform::TCanvas &canvas, const TRect &r, int index) {
                DrawSelectorItem(canvas, r, index);
            };
        else
            FItemSelector->OnDrawItem = nullptr;
        // The entry at opening, which a cancel in DoHideDropDown restores.
        FOldItemIndex = FItemIndex;
        break;
    case csDiscrete:
        // The handler stays detached while the palette takes the picker's colour and lays itself
        // out, so neither step is reported as a choice; it is attached again afterwards.
        FColorSelector->OnItemSelect = nullptr;
        SyncColorSelector();
        FColorSelector->UpdateLayout();
        FColorSelector->OnItemSelect = [this](TObject *) { ColorSelectorSelect(); };
        FColorSelector->SetItemColorStyle(SelectionColorStyle());
        break;
    case csColorCube:
        // The cube and the spectrum take the picker's colour before building their cells or
        // swatches; their selection goes to PanelSelect.
        FColorCubePanel->SetSelectedColor(FSelectedColor);
        FColorCubePanel->InitCubeCells();
        FColorCubePanel->ResetHotCell();
        FColorCubePanel->OnSelect = [this](TObject *) { PanelSelect(FColorCubePanel->SelectedColor()); };
        break;
    case csSpectrum:
        FSpectrumPanel->SetSelectedColor(FSelectedColor);
        FSpectrumPanel->ArrangeSwatches();
        FSpectrumPanel->OnSelect = [this](TObject *) { PanelSelect(FSpectrumPanel->SelectedColor()); };
        break;
    }
    current->show();
}

void TExtColorPickerDropDown::SyncColorSelector()
{
    // The picker's colour may have changed since the last opening; taking it
    // is no choice of the user's.
    const TNotifyEvent select = FColorSelector->OnItemSelect;
    FColorSelector->OnItemSelect = nullptr;
    FColorSelector->SetSelectedColor(FSelectedColor);
    FColorSelector->OnItemSelect = select;
}

void TExtColorPickerDropDown::InitItemSelector()
{
    if (!FItemSelector)
        return;
    // The setup is handed to InitSelector. Its Fill callback rebuilds the selector's items from
    // FColors each time, copying caption, colour and hint but not the enabled flag, then applies
    // the colour box size.
    TSelectorSetup setup;
    setup.Columns = FColumns;
    setup.Images = Images();
    setup.Layout = FLayout;
    setup.Color = DropDownColor();
    setup.Appearance = FItemAppearance.get();
    setup.Fill = [this] {
        TSelectorItems &items = FItemSelector->Items();
        items.Clear();
        for (int i = 0; i < FColors->Count(); ++i) {
            const TColorItem *c = FColors->Items(i);
            TSelectorItem *item = items.Add();
            item->SetCaption(c->Caption());
            item->SetColor(c->Color());
            item->SetHint(c->Hint());
        }
        FItemSelector->SetColorBoxHeight(FColorBoxHeight);
        FItemSelector->SetColorBoxWidth(FColorBoxWidth);
    };
    setup.ItemIndex = FItemIndex;
    setup.Select = [this](TObject *) { SelectorItemSelect(); };
    InitSelector(*FItemSelector, setup);
}

void TExtColorPickerDropDown::CreateDropDownForm()
{
    // The base creates the form first; PrepareSelector returns early without it.
    TExtCustomDropDown::CreateDropDownForm();
    PrepareSelector(FColorSelectionStyle);
}

void TExtColorPickerDropDown::BeforeDropDown()
{
    // The selector is prepared before the opening colour is recorded for a cancel.
    TExtCustomDropDown::BeforeDropDown();
    PrepareStyle(FColorSelectionStyle);
    FOldSelectedColor = FSelectedColor;
    // The panels are not sized by the user: a size left by another style
    // does not apply to them.
    if (FColorSelectionStyle != csList)
        ForgetUserDropDownSize();
}

void TExtColorPickerDropDown::PlaceDropDownControl()
{
    // The panel styles have a fixed size, so their popup form cannot be resized.
    TExtCustomDropDown::PlaceDropDownControl();
    if (FColorSelectionStyle != csList && DropDownForm())
        DropDownForm()->SetSizeable(false);
}

// The form is sized around the control, with a border on each side plus the visible header and
// footer. Example: control 200×150, border 1, header and footer hidden, gives 202×152. With the
// control hidden, the width is the picker's and the height holds only borders, header and footer.
void TExtColorPickerDropDown::SizePanelPopup()
{
    TDropDownForm *form = DropDownForm();
    TControl *control = DropDownControl();
    if (!form)
        return;
    const bool shown = control && platform::IsOwnVisible(control->Widget());
    const int border = DropDownBorderWidth();
    const int w = shown ? control->Width() + 2 * border : width();
    int h = 2 * border;
    if (DropDownHeader().Visible())
        h += DropDownHeader().Height();
    if (DropDownFooter().Visible())
        h += DropDownFooter().Height();
    if (shown)
        h += control->Height();
    form->resize(w, h);
}

void TExtColorPickerDropDown::UpdateDropDownSize()
{
    if (FColorSelectionStyle != csList) {
        SizePanelPopup();
        return;
    }
    if (!FItemSelector) {
        TExtCustomDropDown::UpdateDropDownSize();
        return;
    }
    SizeSelectorPopup(*this, *FItemSelector);
}

void TExtColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle value)
{
    // Without a form the style is only stored and is applied at the next CreateDropDownForm or
    // BeforeDropDown. With a form it is prepared at once, the opening colour is reset and the
    // popup is resized.
    if (value == FColorSelectionStyle)
        return;
    FColorSelectionStyle = value;
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    PrepareStyle(value);
    if (value == csList) {
        UpdateDropDownSize();
        PlaceDropDownControl();
    }
    FOldSelectedColor = FSelectedColor;
    if (value != csList) {
        // Client alignment is lifted while the form is sized from the control, so the control
        // keeps its own size; it then fills the form again.
        DropDownControl()->SetAlign(platform::alNone);
        SizePanelPopup();
        DropDownControl()->SetAlign(platform::alClient);
    }
    ForgetUserDropDownSize();
    form->Invalidate();
}

void TExtColorPickerDropDown::DoHideDropDown(bool cancel)
{
    // Only a cancel does more: the list returns to its opening entry and the palette to its
    // opening colour, while the cube and spectrum keep what they show.
    TExtCustomDropDown::DoHideDropDown(cancel);
    if (!cancel)
        return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        SetItemIndex(FOldItemIndex);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        FColorSelector->SetSelectedColor(FOldSelectedColor);
    } else {
        return;
    }
    // The colour of the opening comes back also where no entry or box holds
    // it (the list put an entry's colour in its place; the palette has no
    // box to select).
    if (FSelectedColor != FOldSelectedColor)
        SetSelectedColor(FOldSelectedColor);
}

void TExtColorPickerDropDown::DropDownFormDestroy()
{
    // The selectors belonged to the form, so their pointers are cleared for PrepareSelector to
    // build new ones.
    TExtCustomDropDown::DropDownFormDestroy();
    if (FDestroying)
        return;
    FItemSelector = nullptr;
    FColorSelector = nullptr;
    FColorCubePanel = nullptr;
    FSpectrumPanel = nullptr;
}

// ---------------------------------------------------------------- selections

void TExtColorPickerDropDown::SelectorItemSelect()
{
    // Keys and the wheel select under FInternalCall and keep the popup open; a click closes it,
    // keeping the choice.
    SetItemIndex(FItemSelector->ItemIndex());
    if (!FInternalCall)
        DoHideDropDown(false);
}

void TExtColorPickerDropDown::ColorSelectorSelect()
{
    SetSelectedColor(FColorSelector->SelectedColor());
    // The colour is kept and the entry cleared, since a palette colour need not be one of the
    // entries; OnSelect fires at least once.
    SetItemIndex(-1);
    if (!FInternalCall)
        DoHideDropDown(false);
}

void TExtColorPickerDropDown::PanelSelect(TColor color)
{
    SetSelectedColor(color);
    SetItemIndex(-1);
    // A cube or spectrum choice always closes the popup.
    DoHideDropDown(false);
}

void TExtColorPickerDropDown::DrawSelectorItem(TCanvas &canvas, const TRect &rect, int index)
{
    if (OnDrawColor)
        OnDrawColor(this, canvas, rect, index);
}

// ---------------------------------------------------------------- keys and wheel

void TExtColorPickerDropDown::ListKey(quint16 key, TShiftState shift)
{
    // Enter and the navigation keys stop here; any other key goes to the incremental search kept
    // in FKeySearch. Step is the column count.
    TItemPickerKeys keys;
    keys.Selector = FItemSelector;
    keys.InternalCall = &FInternalCall;
    keys.Open = DroppedDown();
    keys.EditorEnabled = EditorEnabled();
    keys.Step = FColumns;
    keys.ItemCount = FColors->Count();
    keys.SelectFirst = [this] { SelectFirst(); };
    keys.SelectLast = [this] { SelectLast(); };
    keys.SelectNext = [this] { SelectNext(); };
    keys.SelectPrevious = [this] { SelectPrevious(); };
    keys.Refill = [this] { InitItemSelector(); };
    if (key == platform::VK_RETURN || ItemPickerNavigationKey(keys, key))
        return;
    ItemPickerSearchKey(FItemSelector, FInternalCall, FKeySearch, key, shift);
}

void TExtColorPickerDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // The key is kept before the base call, which takes it by reference, so the picker acts on the
    // key that was pressed.
    const quint16 pressed = key;
    // Enter in the open popup takes the entry under the pointer first; its
    // selection closes the popup.
    bool tookHot = false;
    if (isEnabled() && DroppedDown() && pressed == platform::VK_RETURN) {
        if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
            tookHot = true;
            FItemSelector->SetItemIndex(FItemSelector->ItemHot());
        } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
            tookHot = true;
            FColorSelector->SetItemIndex(FColorSelector->ItemHot());
        }
    }
    TExtCustomDropDown::WMKeyDown(key, shift);
    if (!isEnabled() || shift.Contains(platform::ssAlt))
        return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        ListKey(pressed, shift);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        // Closed, the palette first takes the picker's colour so that the key steps from it; the
        // step runs under FInternalCall.
        if (!DroppedDown())
            SyncColorSelector();
        TInternalCall internal(FInternalCall);
        FColorSelector->HandleKey(pressed, EditorEnabled(), DroppedDown());
    } else {
        return;
    }
    // Where the hot entry was taken, its selection has already reported, so OnSelect is not fired
    // a second time.
    if (pressed == platform::VK_RETURN && !tookHot && OnSelect)
        OnSelect(this);
}

void TExtColorPickerDropDown::HandleMouseWheelDown()
{
    TExtCustomDropDown::HandleMouseWheelDown();
    Wheel(true);
}

void TExtColorPickerDropDown::HandleMouseWheelUp()
{
    TExtCustomDropDown::HandleMouseWheelUp();
    Wheel(false);
}

void TExtColorPickerDropDown::Wheel(bool down)
{
    // The wheel is ignored while the control is disabled or read-only.
    if (!isEnabled() || ReadOnly())
        return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        // Closed, the wheel steps from the picker's own entry: the popup's
        // selector keeps the one of its last opening.
        if (DroppedDown())
            down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
        else
            down ? SelectNext() : SelectPrevious();
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (DroppedDown()) {
            down ? FColorSelector->HotNext() : FColorSelector->HotPrevious();
        } else {
            // As with keys, the closed palette is synced first and stepped as an internal call.
            SyncColorSelector();
            TInternalCall internal(FInternalCall);
            down ? FColorSelector->SelectNext() : FColorSelector->SelectPrevious();
        }
    }
}

// ---------------------------------------------------------------- painting

void TExtColorPickerDropDown::DrawEditContent()
{
    TExtCustomDropDown::DrawEditContent();
    // The repaint lets Paint draw the swatch over the content the base drew.
    Invalidate();
}

void TExtColorPickerDropDown::Paint()
{
    TExtCustomDropDown::Paint();
    PaintSelectedColor(Canvas());
}

void TExtColorPickerDropDown::PaintSelectedColor(TCanvas &canvas)
{
    // The area leaves out the drop-down button and a 1-pixel border; a handler draws this whole
    // area instead. The box sits 4 px from the left, centred: height 22 and box height 12 give
    // boxTop 1 + 5 = 6. For clNone no box is drawn, but the text keeps its place.
    const int buttonWidth = Button() ? Button()->ButtonWidth() : 0;
    const TRect r(1, 1, width() - buttonWidth - 2, height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, canvas, r);
        return;
    }
    const int boxTop = r.Top + (height() - FColorBoxHeight) / 2;
    const TRect box(r.Left + 4, boxTop, r.Left + 4 + FColorBoxWidth, boxTop + FColorBoxHeight);
    if (FSelectedColor != clNone) {
        canvas.Pen.Color = platform::clBlack;
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = FSelectedColor;
        canvas.Rectangle(box);
    }
    if (!FShowText)
        return;
    const QString text = SelectedColorText();
    // No text, no highlight behind it.
    if (text.isEmpty())
        return;
    platform::TFont font = Font();
    // When the field cannot be edited and has focus, the text uses the highlight colours, like a
    // selected list entry.
    if (!EditorEnabled() && hasFocus())
        font.SetColor(platform::clHighlightText);
    canvas.Font = font;
    TRect textRect(box.Right + 4, r.Top, r.Right, r.Bottom);
    canvas.Brush.Style = platform::bsSolid;
    // Without focus the brush is the control's colour, and clDefault falls back to the window
    // colour.
    canvas.Brush.Color = hasFocus() ? platform::clHighlight : (Color() == platform::clDefault ? platform::clWindow : Color());
    canvas.DrawText(text, textRect, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_END_ELLIPSIS);
}

} // namespace grid
