#pragma once
// The colour picker's drawn popup panels: the colour cube (a honeycomb of
// 127 fixed colours), the spectrum (hue across, lightness down, under an
// eyedropper pointer, with a swatch of the chosen colour and one of the
// colour under the pointer) and the discrete selector (60 colour boxes in
// strips of shades). Each picks one colour: a click fires OnSelect (the
// selector: OnItemSelect), and the picker takes the panel's SelectedColor.
//
// The numbers (cells, hexagons, layouts, palette, border lines, pictures)
// come from ColorPickerTables.h. A change of selection or hot item repaints
// only the cells or boxes it touches. Each panel owns what it creates (the
// spectrum its image, the selector its boxes and frame colours).

#include "grid/dropdown/ColorPickerTables.h"
#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/PickerItems.h"

#include "platform/controls/CustomControl.h"
#include "platform/core/Collections.h"

#include <QImage>

#include <array>
#include <functional>
#include <memory>

namespace grid {

using platform::TMouseButton;

// The screen cursor number of the spectrum's eyedropper.
inline constexpr platform::TCursor kEyedropperCursor = 54;

// The base of the three panels: a control with its own canvas and a hint.
class TExtCustomColorSelectorPanel : public platform::TCustomControl {
public:
    explicit TExtCustomColorSelectorPanel(QWidget *parent = nullptr);

    const QString &Hint() const { return FHint; }
    void SetHint(const QString &value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }

    // When set, the cube and the spectrum call it with the panel on every
    // mouse-button release. The picker leaves it unset (it closes its popup
    // from OnSelect).
    TNotifyEvent FOnShouldHide;

protected:
    // The hint shows Hint while ShowHint is on, nothing otherwise.
    bool HintShow(platform::THintInfo &info) override;
    // The client in the panel's colour (nothing for clDefault: the parent
    // shows through).
    void PaintBackground(platform::TCanvas &canvas);
    void ShouldHide();

private:
    QString FHint;
    bool FShowHint = false;
};

// ---------------------------------------------------------------- the cube

class TExtColorCubePanel : public TExtCustomColorSelectorPanel {
public:
    using TCells = std::array<TCubeCell, kCubeCellCount + 1>;

    explicit TExtColorCubePanel(QWidget *parent = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    // SetSelection(value, -1): no repaint, no event.
    void SetSelectedColor(TColor value) { SetSelection(value, -1); }
    bool ShowRGBHint() const { return FShowRGBHint; }
    // Also switches the control's hint on or off.
    void SetShowRGBHint(bool value);
    // 1 .. 127, or -1.
    int SelectedIndex() const { return FSelectedIndex; }
    int HotIndex() const { return FHotIndex; }
    TPoint CubeSize() const { return FCubeSize; }
    // Cells[i] is cell i (1 .. 127).
    const TCells &Cells() const { return FCubeCells; }

    // Every cell's centre and colour, and the cell size.
    void InitCubeCells();
    // No hot cell, and the default size (182 x 160); nothing is repainted.
    void ResetHotCell();
    void SetDefaultSize();
    // The colour, and the cell Index when it is 1 .. 127, else the first
    // cell of that colour (-1 when none has it).
    void SetSelection(TColor color, int index);
    int CubeCellAtPos(int x, int y) const;
    bool PtInCubeCell(int index, const TPoint &point) const;

    // Painting on a canvas (the panel's own while it paints): one cell with
    // its hot and selected frames (the selected one on top), all cells, the
    // frames alone, a filled hexagon in the current pen and brush.
    void DrawCubeCell(platform::TCanvas &canvas, int index);
    void DrawCubeCells(platform::TCanvas &canvas);
    void DrawHotFrame(platform::TCanvas &canvas);
    void DrawSelectedFrame(platform::TCanvas &canvas);
    static void DrawHexagon(platform::TCanvas &canvas, const TPoint &center, int halfWidth, int rise);

    // A cell was clicked (also the selected one again).
    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // Repaints the cell's area later.
    void InvalidateCubeCell(int index);
    // The hot and the selected frame differ only in their outer line.
    void DrawCellFrame(platform::TCanvas &canvas, int index, TColor outer);

    TCells FCubeCells{};
    TPoint FCubeSize = kCubeSize;
    TColor FSelectedColor = platform::clNone;
    int FSelectedIndex = -1;
    int FHotIndex = -1;
    bool FShowRGBHint = true;
};

// ---------------------------------------------------------------- the spectrum

// The spectrum panel's picture: shows its image at its own size and
// reports the mouse in its own coordinates.
class TSpectrumImage : public platform::TCustomControl {
public:
    explicit TSpectrumImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);

    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    QImage FPicture;
};

class TExtColorSpectrumPanel : public TExtCustomColorSelectorPanel {
public:
    explicit TExtColorSpectrumPanel(QWidget *parent = nullptr);

    TSpectrumImage *SpectrumImage() const { return FSpectrumImage; }
    TColor SelectedColor() const { return FSelectedColor; }
    // Stores the colour; no repaint, no event.
    void SetSelectedColor(TColor value) { FSelectedColor = value; }
    TColor HotColor() const { return FHotColor; }
    TRect SelectedRect() const { return FSelectedRect; }
    TRect HotRect() const { return FHotRect; }

    // The default size (150 x 174), the image centred 10 from the top, the
    // two swatches below it; the hot colour is forgotten.
    void ArrangeSwatches();
    void SetDefaultSize();
    // A swatch: a grey line around a white frame filled with its colour
    // (the frames alone for clNone).
    void DrawSelectedSwatch(platform::TCanvas &canvas);
    void DrawHotSwatch(platform::TCanvas &canvas);

    // A colour was clicked on the image.
    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ImageMouseMove(int x, int y);
    void ImageMouseDown(int x, int y);
    void DrawSwatch(platform::TCanvas &canvas, const TRect &rect, TColor color);
    // The colour the image shows at (x, y) of its own.
    TColor ImageColorAt(int x, int y) const;

    TSpectrumImage *FSpectrumImage;
    TColor FHotColor = platform::clNone;
    TColor FSelectedColor = platform::clWhite;
    TRect FHotRect;
    TRect FSelectedRect;
};

// ---------------------------------------------------------------- the discrete selector

class TCustomColorSelector;

class TColorBoxItem : public platform::TCollectionItem {
public:
    // Joins collection (see TCollectionItem).
    explicit TColorBoxItem(platform::TCollection *collection);

    TColor Color() const { return FColor; }
    // A different colour is stored, then the collection reports it.
    void SetColor(TColor value);
    // A disabled box is neither hot nor selected; only Assign changes it.
    bool Enabled() const { return FEnabled; }
    TItemPos ColorBoxPos() const { return FColorBoxPos; }
    void SetColorBoxPos(TItemPos value) { FColorBoxPos = value; }
    // The box in the selector's client, from its last layout.
    TRect Rect() const { return FRect; }

    // From another box: the colour and the enabled flag (not the position
    // or the rectangle).
    void Assign(const platform::TPersistent *source) override;

private:
    friend class TCustomColorSelector;
    TColor FColor = platform::clNone;
    bool FEnabled = true;
    TRect FRect;
    TItemPos FColorBoxPos = ipStandAlone;
};

// A box's colour change is reported through OnChange (nothing repaints).
using TColorBoxItems = TPickerItems<TColorBoxItem>;

// The frame colours of the discrete selector's boxes.
class TColorBoxAppearance : public platform::TPersistent {
public:
    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;
    TColor InnerBorderColorHot = 0x94E2FF;
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = 0x94E2FF;
    // Nothing fires it.
    TNotifyEvent OnChange;

    // The five colours of another appearance (not the event).
    void Assign(const platform::TPersistent *source) override;
};

// The discrete selector: boxes in rows of Columns with one hot and one
// selected box, each drawn with a two-line frame, the others with a thin
// border whose sides depend on the box's position in its strip.
class TCustomColorSelector : public TExtCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(QWidget *parent = nullptr);
    ~TCustomColorSelector() override;

    int ItemIndex() const { return FItemIndex; }
    // Refused for an index past the boxes or a disabled box. The old box
    // loses its frame; a box (also the selected one again) is framed at once,
    // gives its colour to SelectedColor and fires OnItemSelect; -1 only
    // clears the selection.
    void SetItemIndex(int index);
    int ItemHot() const { return FItemHot; }
    void SetItemHot(int index);
    TColor SelectedColor() const { return FSelectedColor; }
    // The first box of that colour is selected (with its event); when none
    // has it the selection clears and the colour is kept all the same.
    void SetSelectedColor(TColor value);

    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ColumnGap() const { return FColumnGap; }
    void SetColumnGap(int value);
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value);
    TColorBoxAppearance &ColorBoxAppearance() { return *FColorBoxAppearance; }
    void SetColorBoxAppearance(const TColorBoxAppearance &value) { FColorBoxAppearance->Assign(&value); }
    TColorBoxItems &Items() { return *FItems; }
    const TColorBoxItems &Items() const { return *FItems; }
    void SetItems(const TColorBoxItems &value) { FItems->Assign(&value); }
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    // The named styles load the default frame colours; scCustom keeps them.
    void SetItemColorStyle(TSelectionColorStyle value);

    // (-1, -1, -1, -1) outside the boxes.
    TRect GetItemRect(int index) const;
    // The lowest box holding the point (right and bottom edges outside).
    int ItemAtPos(int x, int y) const;
    void DrawColorBoxes(platform::TCanvas &canvas);

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // The picker's keys for this style (page, home, end and the arrows).
    void HandleKey(quint16 key, bool editorEnabled, bool droppedDown);
    // Replaces the boxes with the default palette (no layout, no repaint).
    void LoadDefaultPalette();

    TNotifyEvent OnItemSelect;

    virtual void DrawColorBox(int index, platform::TCanvas &canvas);
    virtual void GetBoxArea(TRect &rect) const;
    virtual TPoint GetColorBoxSize() const;
    virtual void UpdateLayout();
    virtual void InvalidateColorBox(int index);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseLeave() override;

private:
    bool BoxEnabled(int index) const;

    int FItemIndex = -1;
    int FItemHot = -1;
    int FOffSetX = 4;
    int FOffSetY = 4;
    int FColumns = 10;
    int FColumnGap = 4;
    int FColorBoxHeight = 12;
    int FColorBoxWidth = 12;
    std::unique_ptr<TColorBoxAppearance> FColorBoxAppearance;
    std::unique_ptr<TColorBoxItems> FItems;
    TSelectionColorStyle FItemColorStyle = scCustom;
    TColor FSelectedColor = platform::clNone;
};

} // namespace grid
