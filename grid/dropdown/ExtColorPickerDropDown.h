#pragma once
// The colour picker: a drop-down edit whose value is a colour
// (SelectedColor) and, when the colour was taken from the picker's own
// named colours (Colors), that entry (ItemIndex). The edit is not editable:
// it paints a box of the colour and, with ShowText, its text
// (SelectedColorText, by ColorValueText). The popup shows one selector,
// chosen by ColorSelectionStyle and created the first time it is needed:
//   csList      the item selector listing Colors as colour boxes with captions;
//   csDiscrete  the discrete selector's 60 boxes (ColorPanels.h);
//   csColorCube the honeycomb of 127 cells;
//   csSpectrum  the spectrum with its two swatches.
// A click in the cube or the spectrum takes the colour and closes the popup;
// in the list and the discrete selector the keys move the selection (the
// value follows at once) and Enter, a click or the popup's closing ends it.
// Esc restores the value of the opening.
//
// The picker owns its colours, its item appearance and its four selectors
// (they live in the popup window and go with it). Out-of-range indexes are
// ignored.

#include "grid/dropdown/ColorPanels.h"
#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/ItemPickers.h"
#include "grid/dropdown/KeySearch.h"
#include "grid/dropdown/PickerItems.h"

#include "platform/core/Collections.h"

#include <memory>

namespace grid {

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };

class TColorItem : public platform::TCollectionItem {
public:
    // Joins collection (see TCollectionItem).
    explicit TColorItem(platform::TCollection *collection);

    QString Caption() const { return FCaption; }
    // A different caption is stored, then the collection reports it.
    void SetCaption(const QString &value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    QString Hint() const { return FHint; }
    void SetHint(const QString &value) { FHint = value; }

    // From another colour item: caption and colour (through their setters),
    // the enabled flag and the hint.
    void Assign(const platform::TPersistent *source) override;

private:
    QString FCaption;
    TColor FColor = platform::clNone;
    bool FEnabled = true;
    TRect FRect;
    QString FHint;
};

using TColorItems = TPickerItems<TColorItem>;

class TExtColorPickerDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtColorPickerDropDown(QWidget *parent = nullptr);
    ~TExtColorPickerDropDown() override;

    // ---- the value
    TColor SelectedColor() const { return FSelectedColor; }
    // A new colour is stored; the first entry of Colors with it becomes
    // ItemIndex (firing OnSelect); without one ItemIndex stays.
    void SetSelectedColor(TColor value);
    int ItemIndex() const { return FItemIndex; }
    // Ignored at or past the entry count; an entry's colour becomes the
    // value; OnSelect fires, also for the same index again.
    void SetItemIndex(int value);
    // The entry's caption in the list style when one is chosen; otherwise
    // the colour's text in the ColorValueText form.
    virtual QString SelectedColorText() const;

    // ---- the named colours
    TColorItems &Colors() { return *FColors; }
    void SetColors(const TColorItems &value) { FColors->Assign(&value); }
    // Appends the sixteen basic colours, Black to White.
    void AddDefaultColors();

    void SelectFirst() { Select(TItemStep::First); }
    void SelectLast() { Select(TItemStep::Last); }
    void SelectNext() { Select(TItemStep::Next); }
    void SelectPrevious() { Select(TItemStep::Previous); }

    // ---- settings
    TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle value);
    TColorValueText ColorValueText() const { return FColorValueText; }
    void SetColorValueText(TColorValueText value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);
    int Columns() const { return FColumns; }
    void SetColumns(int value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value) { FColorBoxWidth = value; }
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value) { FColorBoxHeight = value; }
    TItemAppearance &ItemAppearance() { return *FItemAppearance; }
    void SetItemAppearance(const TItemAppearance &value) { FItemAppearance->Assign(&value); }

    // ---- the popup's selectors (null until their style first needs them)
    TExtCustomItemSelector *ItemSelector() const { return FItemSelector; }
    TCustomColorSelector *ColorSelector() const { return FColorSelector; }
    TExtColorCubePanel *ColorCubePanel() const { return FColorCubePanel; }
    TExtColorSpectrumPanel *SpectrumPanel() const { return FSpectrumPanel; }
    TKeySearch &KeySearch() { return FKeySearch; }

    // ---- events
    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedColor;
    TDrawItemEvent OnDrawColor;

    // ---- styles
    void SetComponentStyle(TQLXStyle style) override;
    void SetSelectionColorStyle(TSelectionColorStyle value) override;

    // ---- the drop-down's operations
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancel) override;
    void DropDownFormDestroy() override;
    void HandleMouseWheelDown() override;
    void HandleMouseWheelUp() override;
    void DrawEditContent() override;

protected:
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void Paint() override;

private:
    void Select(TItemStep step);
    // A notch of the wheel over the edit or the popup.
    void Wheel(bool down);
    // Creates the style's selector once and readies it: at (0, 0), in the
    // popup's colour, hosted by the popup.
    void PrepareSelector(TColorSelectionStyle style);
    // Readies the style's selector for an opening (hiding the others).
    void PrepareStyle(TColorSelectionStyle style);
    // The discrete selector takes the picker's colour without reporting it.
    void SyncColorSelector();
    void InitItemSelector();
    // The list style's keys with the popup open or closed.
    void ListKey(quint16 key, TShiftState shift);
    // The popup's size for the styles other than the list.
    void SizePanelPopup();
    void PaintSelectedColor(platform::TCanvas &canvas);

    void SelectorItemSelect();
    void ColorSelectorSelect();
    void PanelSelect(TColor color);
    void DrawSelectorItem(platform::TCanvas &canvas, const TRect &rect, int index);

    TExtCustomItemSelector *FItemSelector = nullptr;
    TExtColorCubePanel *FColorCubePanel = nullptr;
    TExtColorSpectrumPanel *FSpectrumPanel = nullptr;
    TCustomColorSelector *FColorSelector = nullptr;
    int FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    std::unique_ptr<TColorItems> FColors;
    int FItemIndex = -1;
    int FColorBoxWidth = 14;
    int FColorBoxHeight = 14;
    TColorSelectionStyle FColorSelectionStyle = csList;
    TColor FSelectedColor = platform::clNone;
    bool FShowText = true;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    TKeySearch FKeySearch;
    int FOldItemIndex = -1;
    TColor FOldSelectedColor = platform::clNone;
    TColorValueText FColorValueText = cvtNone;
    bool FDestroying = false;
};

} // namespace grid
