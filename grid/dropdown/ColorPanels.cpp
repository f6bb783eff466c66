/*
 * Provides the colour panels of a colour drop-down: a base panel and three selectors built on it,
 * a hexagonal colour cube, a spectrum picture with an eyedropper cursor, and a grid of colour
 * boxes. The geometry comes from helper functions (cube cells, spectrum layout, box layout), and
 * the panels keep only indexes, rectangles and colours. A pointer move marks a hot cell, swatch or
 * box and repaints only the areas that changed. A press selects and raises the select callback. On
 * the cube and spectrum panels, a release calls ShouldHide, which passes the event to the owner's
 * callback.
 */
#include "grid/dropdown/ColorPanels.h"

#include "platform/controls/Cursors.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Resources.h"

#include <vector>

namespace grid {

using platform::clNone;
using platform::TCanvas;

namespace {

// The names under which the spectrum bitmap and the eyedropper cursor are stored, and under which
// the spectrum panel's constructor loads them again; both places must use the same names.
constexpr char kSpectrumResource[] = "QLX_SPECTRUM";
constexpr char kPointerResource[] = "QLX_POINTER";

// The spectrum bitmap and the eyedropper are made once, in code, and kept
// with the program's resources under the names the panel loads.
void RegisterSpectrumResources()
{
    // The checks make the images be built only for the first spectrum panel, even though every
    // spectrum panel's constructor calls this.
    if (!platform::HasBitmapResource(QLatin1String(kSpectrumResource)))
        platform::RegisterBitmapResource(QLatin1String(kSpectrumResource), MakeSpectrumImage());
    if (!platform::HasCursorResource(QLatin1String(kPointerResource)))
        platform::RegisterCursorResource(QLatin1String(kPointerResource), MakeEyedropperImage(), kEyedropperHotSpot);
}

// Grows the rectangle by d on every side, and a negative d shrinks it: (10,10,20,20) with d=1
// gives (9,9,21,21), and with d=-1 it gives (11,11,19,19).
TRect Inflated(const TRect &r, int d) { return TRect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

} // namespace

// ================================================================ the base

TExtCustomColorSelectorPanel::TExtCustomColorSelectorPanel(QWidget *parent) : platform::TCustomControl(parent)
{
    // The panels follow the pointer without a button held.
    setMouseTracking(true);
}

// Always returns true; with FShowHint off, the hint text is left empty.
bool TExtCustomColorSelectorPanel::HintShow(platform::THintInfo &info)
{
    info.HintStr = FShowHint ? FHint : QString();
    return true;
}

// With the colour clDefault, nothing is filled, so the panel keeps whatever is already under it.
void TExtCustomColorSelectorPanel::PaintBackground(TCanvas &canvas)
{
    if (Color() == platform::clDefault)
        return;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(TRect(0, 0, width(), height()));
}

// Every cube and spectrum release comes here; with no callback set, nothing happens.
void TExtCustomColorSelectorPanel::ShouldHide()
{
    if (FOnShouldHide)
        FOnShouldHide(this);
}

// ================================================================ the cube

TExtColorCubePanel::TExtColorCubePanel(QWidget *parent) : TExtCustomColorSelectorPanel(parent)
{
    // The cells must exist before anything paints or hit-tests, since every lookup indexes
    // FCubeCells.
    InitCubeCells();
    SetShowRGBHint(true);
}

void TExtColorCubePanel::SetShowRGBHint(bool value)
{
    FShowRGBHint = value;
    SetShowHint(value);
}

// Slot 0 stays an empty cell so that cell numbers 1..kCubeCellCount index the array directly;
// every range check in this class rejects 0 and negatives.
void TExtColorCubePanel::InitCubeCells()
{
    FCubeSize = kCubeSize;
    FCubeCells[0] = TCubeCell();
    for (int i = 1; i <= kCubeCellCount; ++i)
        FCubeCells[std::size_t(i)] = CubeCell(i);
}

// -1 means no cell has the hot frame.
void TExtColorCubePanel::ResetHotCell()
{
    FHotIndex = -1;
    SetDefaultSize();
}

void TExtColorCubePanel::SetDefaultSize() { resize(182, 160); }

// An index in 1..kCubeCellCount is taken as given; any other index, such as -1, makes the cell be
// looked up by colour. If that lookup gives no cell in range, no selected frame is drawn, because
// every draw and invalidate step checks the range.
void TExtColorCubePanel::SetSelection(TColor color, int index)
{
    FSelectedColor = color;
    if (index >= 1 && index <= kCubeCellCount)
        FSelectedIndex = index;
    else
        FSelectedIndex = CubeCellOfColor(FCubeCells, color);
}

int TExtColorCubePanel::CubeCellAtPos(int x, int y) const { return grid::CubeCellAtPos(FCubeCells, x, y); }

bool TExtColorCubePanel::PtInCubeCell(int index, const TPoint &point) const
{
    return index >= 1 && index <= kCubeCellCount && grid::PtInCubeCell(FCubeCells[std::size_t(index)], point);
}

// One shape serves both the cells (FCubeSize) and the two frames (5/3 and 4/2); the corners are
// copied into a vector for Polygon.
void TExtColorCubePanel::DrawHexagon(TCanvas &canvas, const TPoint &center, int halfWidth, int rise)
{
    const auto corners = HexagonPoints(center, halfWidth, rise);
    canvas.Polygon(std::vector<TPoint>(corners.begin(), corners.end()));
}

// Pen and brush take the cell's colour so the outline does not differ from the fill. The selected
// frame is drawn after the hot one, so it covers the hot frame when both mark the same cell.
void TExtColorCubePanel::DrawCubeCell(TCanvas &canvas, int index)
{
    if (index < 1 || index > kCubeCellCount)
        return;
    const TCubeCell &cell = FCubeCells[std::size_t(index)];
    canvas.Brush.Style = platform::bsSolid;
    canvas.Pen.Color = cell.Color;
    canvas.Brush.Color = cell.Color;
    DrawHexagon(canvas, cell.Center, FCubeSize.X, FCubeSize.Y);
    if (index == FHotIndex)
        DrawHotFrame(canvas);
    if (index == FSelectedIndex)
        DrawSelectedFrame(canvas);
}

void TExtColorCubePanel::DrawCubeCells(TCanvas &canvas)
{
    for (int i = 1; i <= kCubeCellCount; ++i)
        DrawCubeCell(canvas, i);
}

void TExtColorCubePanel::DrawHotFrame(TCanvas &canvas) { DrawCellFrame(canvas, FHotIndex, platform::clRed); }

void TExtColorCubePanel::DrawSelectedFrame(TCanvas &canvas)
{
    DrawCellFrame(canvas, FSelectedIndex, platform::clBlack);
}

// Draws an outer hexagon in the given colour (red for hot, black for selected) and a white hexagon
// one step inside it. The brush goes back to solid because the next cell's fill uses it.
void TExtColorCubePanel::DrawCellFrame(TCanvas &canvas, int index, TColor outer)
{
    if (index < 1 || index > kCubeCellCount)
        return;
    const TPoint center = FCubeCells[std::size_t(index)].Center;
    canvas.Brush.Style = platform::bsClear;
    canvas.Pen.Color = outer;
    DrawHexagon(canvas, center, 5, 3);
    canvas.Pen.Color = platform::clWhite;
    DrawHexagon(canvas, center, 4, 2);
    canvas.Brush.Style = platform::bsSolid;
}

// Covers half the cell width on each side and twice the rise above and below, plus one pixel on
// the right and at the bottom. For centre (50,40) and size (10,6), the rectangle is (40,28,61,53).
void TExtColorCubePanel::InvalidateCubeCell(int index)
{
    if (index < 1 || index > kCubeCellCount)
        return;
    const TPoint c = FCubeCells[std::size_t(index)].Center;
    const int w = FCubeSize.X;
    const int h = 2 * FCubeSize.Y;
    InvalidateRect(TRect(c.X - w, c.Y - h, c.X + w + 1, c.Y + h + 1));
}

void TExtColorCubePanel::Paint()
{
    TCanvas &c = Canvas();
    PaintBackground(c);
    DrawCubeCells(c);
}

// The old and the new hot cell are both invalidated, so the next paint removes the old frame and
// draws the new one. CancelHint drops the showing hint so that the new cell's RGB text can appear.
void TExtColorCubePanel::MouseMove(TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseMove(shift, x, y);
    const int cell = CubeCellAtPos(x, y);
    if (cell < 0) {
        // The hot cell keeps its frame; only the hint goes.
        if (FShowRGBHint) {
            SetHint(QString());
            platform::Application().CancelHint();
        }
        return;
    }
    if (cell == FHotIndex)
        return;
    const int old = FHotIndex;
    FHotIndex = -1;
    InvalidateCubeCell(old);
    FHotIndex = cell;
    InvalidateCubeCell(cell);
    if (FShowRGBHint) {
        SetHint(CubeCellHint(FCubeCells[std::size_t(cell)].Color));
        platform::Application().CancelHint();
    }
}

// A press off every cell changes nothing. Otherwise the old selected cell is repainted without its
// frame before the new one is marked, and OnSelect runs after the state is set.
void TExtColorCubePanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseDown(button, shift, x, y);
    const int cell = CubeCellAtPos(x, y);
    if (cell < 0)
        return;
    if (FSelectedIndex >= 0) {
        const int old = FSelectedIndex;
        FSelectedIndex = -1;
        InvalidateCubeCell(old);
    }
    SetSelection(FCubeCells[std::size_t(cell)].Color, cell);
    InvalidateCubeCell(cell);
    if (OnSelect)
        OnSelect(this);
}

// Every release, including one off the cells, calls ShouldHide.
void TExtColorCubePanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseUp(button, shift, x, y);
    ShouldHide();
}

// ================================================================ the spectrum

TSpectrumImage::TSpectrumImage(QWidget *parent) : platform::TCustomControl(parent) { setMouseTracking(true); }

// Repaints at once; a null picture paints nothing.
void TSpectrumImage::SetPicture(const QImage &picture)
{
    FPicture = picture;
    Invalidate();
}

// Drawn unscaled at the control's origin.
void TSpectrumImage::Paint()
{
    if (!FPicture.isNull())
        Canvas().DrawImage(0, 0, FPicture);
}

// These three handlers only forward to the callbacks; the spectrum panel sets all three in its
// constructor.
void TSpectrumImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TSpectrumImage::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TSpectrumImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

// The resources must be registered before the bitmap and the cursor are loaded from them. Moves
// over the picture update the hot colour, presses select, and releases call ShouldHide.
TExtColorSpectrumPanel::TExtColorSpectrumPanel(QWidget *parent)
    : TExtCustomColorSelectorPanel(parent), FSpectrumImage(new TSpectrumImage(this))
{
    RegisterSpectrumResources();
    FSpectrumImage->resize(kSpectrumSize, kSpectrumSize);
    {
        platform::TBitmap bitmap;
        platform::LoadBitmapResource(bitmap, QLatin1String(kSpectrumResource));
        FSpectrumImage->SetPicture(bitmap.Image());
    }
    FSpectrumImage->OnMouseMove = [this](TObject *, TShiftState, int x, int y) { ImageMouseMove(x, y); };
    FSpectrumImage->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int x, int y) { ImageMouseDown(x, y); };
    FSpectrumImage->OnMouseUp = [this](TObject *, TMouseButton, TShiftState, int, int) { ShouldHide(); };
    platform::RegisterCursor(kEyedropperCursor, platform::LoadCursorResource(QLatin1String(kPointerResource)));
    FSpectrumImage->SetCursor(kEyedropperCursor);
}

void TExtColorSpectrumPanel::SetDefaultSize() { resize(kSpectrumPanelSize.cx, kSpectrumPanelSize.cy); }

// The panel is resized first because the layout is computed from width(). The hot colour is reset
// to clNone, so the hot swatch shows its frames only.
void TExtColorSpectrumPanel::ArrangeSwatches()
{
    SetDefaultSize();
    const TSpectrumLayout l = ArrangeSpectrum(width(), FSpectrumImage->width(), FSpectrumImage->height());
    FSpectrumImage->move(l.Image.Left, l.Image.Top);
    FSelectedRect = l.SelectedRect;
    FHotRect = l.HotRect;
    FHotColor = clNone;
    Invalidate();
}

// Draws a grey frame one pixel outside the rectangle and a white frame on it. A clNone colour
// leaves the brush clear, so only the two frames show.
void TExtColorSpectrumPanel::DrawSwatch(TCanvas &canvas, const TRect &rect, TColor color)
{
    canvas.Pen.Color = 0x808080;
    canvas.Brush.Style = platform::bsClear;
    canvas.Rectangle(Inflated(rect, 1));
    canvas.Pen.Color = platform::clWhite;
    // No colour: the frames alone.
    if (color != clNone) {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = color;
    }
    canvas.Rectangle(rect);
    canvas.Brush.Style = platform::bsSolid;
}

void TExtColorSpectrumPanel::DrawSelectedSwatch(TCanvas &canvas) { DrawSwatch(canvas, FSelectedRect, FSelectedColor); }

void TExtColorSpectrumPanel::DrawHotSwatch(TCanvas &canvas) { DrawSwatch(canvas, FHotRect, FHotColor); }

// Draws a white frame one pixel outside the picture and a grey frame two pixels outside it, then
// the two swatches.
void TExtColorSpectrumPanel::Paint()
{
    TCanvas &c = Canvas();
    PaintBackground(c);
    const TRect image = platform::TRectFromQRect(FSpectrumImage->geometry());
    c.Brush.Style = platform::bsClear;
    c.Pen.Color = platform::clWhite;
    c.Rectangle(Inflated(image, 1));
    c.Pen.Color = 0x808080;
    c.Rectangle(Inflated(image, 2));
    c.Brush.Style = platform::bsSolid;
    DrawSelectedSwatch(c);
    DrawHotSwatch(c);
}

// Coordinates are relative to the picture; a point outside it, or a null picture, gives clNone.
TColor TExtColorSpectrumPanel::ImageColorAt(int x, int y) const
{
    const QImage &picture = FSpectrumImage->Picture();
    if (!picture.valid(x, y))
        return clNone;
    const QRgb p = picture.pixel(x, y);
    return platform::TColorFromRGB(qRed(p), qGreen(p), qBlue(p));
}

// Only the hot swatch is repainted; the area is inflated by one pixel to cover its grey frame.
void TExtColorSpectrumPanel::ImageMouseMove(int x, int y)
{
    FHotColor = ImageColorAt(x, y);
    InvalidateRect(Inflated(FHotRect, 1));
}

void TExtColorSpectrumPanel::ImageMouseDown(int x, int y)
{
    // The colour under the press, also when the pointer has not moved over
    // the image yet (the popup opened under it).
    FHotColor = ImageColorAt(x, y);
    InvalidateRect(Inflated(FHotRect, 1));
    // The selected colour is whatever the hot colour is now, clNone included.
    FSelectedColor = FHotColor;
    InvalidateRect(Inflated(FSelectedRect, 1));
    if (OnSelect)
        OnSelect(this);
}

// A release on the panel outside the picture also calls ShouldHide; a release on the picture
// reaches it through the picture's callback.
void TExtColorSpectrumPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseUp(button, shift, x, y);
    ShouldHide();
}

// ================================================================ the discrete selector

TColorBoxItem::TColorBoxItem(platform::TCollection *collection) { SetCollection(collection); }

// Equal colours neither assign nor notify.
void TColorBoxItem::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    NotifyItemChanged(*this);
}

// The colour goes through SetColor, so a change notifies the collection. Any other source type
// falls back to the base Assign.
void TColorBoxItem::Assign(const platform::TPersistent *source)
{
    if (const auto *box = dynamic_cast<const TColorBoxItem *>(source)) {
        SetColor(box->FColor);
        FEnabled = box->FEnabled;
        return;
    }
    platform::TCollectionItem::Assign(source);
}

void TColorBoxAppearance::Assign(const platform::TPersistent *source)
{
    if (const auto *a = dynamic_cast<const TColorBoxAppearance *>(source)) {
        BorderColor = a->BorderColor;
        OuterBorderColorHot = a->OuterBorderColorHot;
        InnerBorderColorHot = a->InnerBorderColorHot;
        OuterBorderColorSelected = a->OuterBorderColorSelected;
        InnerBorderColorSelected = a->InnerBorderColorSelected;
        return;
    }
    platform::TPersistent::Assign(source);
}

TCustomColorSelector::TCustomColorSelector(QWidget *parent)
    : TExtCustomColorSelectorPanel(parent),
      FColorBoxAppearance(std::make_unique<TColorBoxAppearance>()),
      FItems(std::make_unique<TColorBoxItems>(this))
{
    // This sets the frame colours through the style setter, which only acts when the style differs
    // from the current one.
    SetItemColorStyle(scOffice2007);
}

TCustomColorSelector::~TCustomColorSelector() = default;

// Items is called without a range check; every caller checks the index first.
bool TCustomColorSelector::BoxEnabled(int index) const { return FItems->Items(index)->Enabled(); }

// An index at or past the end, or a disabled box, leaves the selection as it was. A negative index
// clears the selection without a callback. Selecting the index that is already selected still
// refreshes FSelectedColor and fires OnItemSelect.
void TCustomColorSelector::SetItemIndex(int index)
{
    const int count = FItems->Count();
    if (index >= count || (index >= 0 && !BoxEnabled(index)))
        return;
    if (FItemIndex >= 0 && FItemIndex != index) {
        const int old = FItemIndex;
        FItemIndex = -1;
        InvalidateColorBox(old);
    }
    if (index < 0) {
        FItemIndex = -1;
        return;
    }
    FItemIndex = index;
    FSelectedColor = FItems->Items(index)->Color();
    InvalidateColorBox(index);
    if (OnItemSelect)
        OnItemSelect(this);
}

// Repeating the current index, or naming a disabled box, changes nothing; any negative index
// becomes -1.
void TCustomColorSelector::SetItemHot(int index)
{
    if (index == FItemHot || (index >= 0 && index < FItems->Count() && !BoxEnabled(index)))
        return;
    if (FItemHot >= 0) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateColorBox(old);
    }
    FItemHot = index < 0 ? -1 : index;
    if (FItemHot >= 0)
        InvalidateColorBox(FItemHot);
}

// The first box with that colour is selected. If no box matches, the selection is cleared, but
// FSelectedColor keeps the new value because SetItemIndex(-1) does not touch it.
void TCustomColorSelector::SetSelectedColor(TColor value)
{
    if (value == FSelectedColor)
        return;
    FSelectedColor = value;
    if (value == clNone)
        SetItemIndex(-1);
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Color() == value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

// Like the next three setters, this runs UpdateLayout only on a real change; UpdateLayout also
// resizes the panel and clears the hot box.
void TCustomColorSelector::SetColumns(int value)
{
    if (value == FColumns)
        return;
    FColumns = value;
    UpdateLayout();
}

void TCustomColorSelector::SetColumnGap(int value)
{
    if (value == FColumnGap)
        return;
    FColumnGap = value;
    UpdateLayout();
}

void TCustomColorSelector::SetColorBoxHeight(int value)
{
    if (value == FColorBoxHeight)
        return;
    FColorBoxHeight = value;
    UpdateLayout();
}

void TCustomColorSelector::SetColorBoxWidth(int value)
{
    if (value == FColorBoxWidth)
        return;
    FColorBoxWidth = value;
    UpdateLayout();
}

// Assigning a freshly built appearance puts the frame colours back to their defaults; scCustom
// keeps whatever colours were set.
void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle value)
{
    if (value == FItemColorStyle)
        return;
    FItemColorStyle = value;
    // The three named styles share one set of frame colours.
    if (value != scCustom)
        FColorBoxAppearance->Assign(std::make_unique<TColorBoxAppearance>().get());
}

// Out-of-range indexes give (-1,-1,-1,-1).
TRect TCustomColorSelector::GetItemRect(int index) const
{
    if (index < 0 || index >= FItems->Count())
        return TRect(-1, -1, -1, -1);
    return FItems->Items(index)->FRect;
}

// The first box whose rectangle contains the point wins; -1 means none.
int TCustomColorSelector::ItemAtPos(int x, int y) const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->FRect.Contains(TPoint(x, y)))
            return i;
    return -1;
}

void TCustomColorSelector::DrawColorBoxes(TCanvas &canvas)
{
    for (int i = 0; i < FItems->Count(); ++i)
        DrawColorBox(i, canvas);
}

// A box is filled only when its colour is not clNone. The hot or selected state draws an outer
// frame and an inner frame one pixel inside it, each skipped when its colour is clNone, and then
// returns. Only unframed boxes get the thin border, whose pen steps depend on the box's position.
void TCustomColorSelector::DrawColorBox(int index, TCanvas &canvas)
{
    if (index < 0 || index >= FItems->Count())
        return;
    const TColorBoxItem *box = FItems->Items(index);
    TRect r = box->FRect;
    const TColorBoxAppearance &a = *FColorBoxAppearance;
    TColor outer = a.BorderColor;
    TColor inner = clNone;
    bool framed = false;
    if (index == FItemHot) {
        outer = a.OuterBorderColorHot;
        inner = a.InnerBorderColorHot;
        framed = true;
    }
    // The selected frame wins over the hot one.
    if (index == FItemIndex) {
        outer = a.OuterBorderColorSelected;
        inner = a.InnerBorderColorSelected;
        framed = true;
    }
    if (box->Color() != clNone) {
        canvas.Pen.Color = box->Color();
        canvas.Brush.Color = box->Color();
        canvas.Brush.Style = platform::bsSolid;
        canvas.Rectangle(r);
    }
    if (framed) {
        canvas.Brush.Style = platform::bsClear;
        if (outer != clNone) {
            canvas.Pen.Color = outer;
            canvas.Rectangle(r);
            r = Inflated(r, -1);
        }
        if (inner != clNone) {
            canvas.Pen.Color = inner;
            canvas.Rectangle(r);
        }
        canvas.Brush.Style = platform::bsSolid;
        return;
    }
    canvas.Pen.Color = a.BorderColor;
    for (const TPenStep &step : BoxBorderSteps(r, box->ColorBoxPos())) {
        if (step.Line)
            canvas.LineTo(step.To.X, step.To.Y);
        else
            canvas.MoveTo(step.To.X, step.To.Y);
    }
}

// Insets by the offsets on both sides: a width of 100 with FOffSetX 4 gives Left 4 and Right 96.
void TCustomColorSelector::GetBoxArea(TRect &rect) const
{
    rect = TRect(FOffSetX, FOffSetY, width() - FOffSetX, height() - FOffSetY);
}

TPoint TCustomColorSelector::GetColorBoxSize() const { return TPoint(FColorBoxWidth, FColorBoxHeight); }

// An empty list gets a fixed 100x50 size. Otherwise the hot box is cleared because the rectangles
// move. Positions are gathered in item order, so l.Rects[i] belongs to item i.
void TCustomColorSelector::UpdateLayout()
{
    if (FItems->Count() == 0) {
        resize(100, 50);
        return;
    }
    FItemHot = -1;
    const TPoint size = GetColorBoxSize();
    TRect area;
    GetBoxArea(area);
    TColorBoxGeometry g;
    g.Columns = FColumns;
    g.ColumnGap = FColumnGap;
    g.BoxWidth = size.X;
    g.BoxHeight = size.Y;
    g.OffsetX = area.Left;
    g.OffsetY = area.Top;
    std::vector<TItemPos> positions;
    positions.reserve(std::size_t(FItems->Count()));
    for (int i = 0; i < FItems->Count(); ++i)
        positions.push_back(FItems->Items(i)->ColorBoxPos());
    const TColorBoxLayout l = LayoutColorBoxes(positions, g);
    for (int i = 0; i < FItems->Count(); ++i)
        FItems->Items(i)->FRect = l.Rects[std::size_t(i)];
    resize(l.Width, l.Height);
    Invalidate();
}

void TCustomColorSelector::InvalidateColorBox(int index)
{
    if (index < 0 || index >= FItems->Count())
        return;
    // The thin border runs one pixel beyond the box on the right and at
    // the bottom (two for a strip's bottom box).
    const TRect r = FItems->Items(index)->FRect;
    // For a box (10,10,22,22), the repainted area is (10,10,23,24).
    InvalidateRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 2));
}

// The Select and Hot moves step by one through SetItemIndex or SetItemHot, so a disabled neighbour
// stops the move instead of being skipped. SelectNext with nothing selected (-1) picks box 0,
// while SelectPrevious from 0 or -1 does nothing.
void TCustomColorSelector::SelectFirst()
{
    if (FItems->Count() > 0)
        SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (FItems->Count() > 0)
        SetItemIndex(FItems->Count() - 1);
}

void TCustomColorSelector::SelectNext()
{
    if (FItemIndex + 1 < FItems->Count())
        SetItemIndex(FItemIndex + 1);
}

void TCustomColorSelector::SelectPrevious()
{
    if (FItemIndex - 1 >= 0)
        SetItemIndex(FItemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    if (FItemHot + 1 < FItems->Count())
        SetItemHot(FItemHot + 1);
}

void TCustomColorSelector::HotPrevious()
{
    if (FItemHot - 1 >= 0)
        SetItemHot(FItemHot - 1);
}

// The early range test relies on the key codes from VK_PRIOR to VK_DOWN forming one contiguous
// block.
void TCustomColorSelector::HandleKey(quint16 key, bool editorEnabled, bool droppedDown)
{
    if (!isEnabled() || key < platform::VK_PRIOR || key > platform::VK_DOWN)
        return;
    // Left and Right move the selection unless the editor is enabled and the list is closed.
    const bool sideways = !(editorEnabled && !droppedDown);
    switch (key) {
    case platform::VK_PRIOR:
    case platform::VK_HOME: SelectFirst(); break;
    case platform::VK_NEXT:
    case platform::VK_END: SelectLast(); break;
    case platform::VK_LEFT:
        if (sideways)
            SelectPrevious();
        break;
    case platform::VK_RIGHT:
        if (sideways)
            SelectNext();
        break;
    case platform::VK_UP:
    case platform::VK_DOWN: {
        // When closed, Up and Down step by one box; when open, they move by a whole row. With 8
        // columns and box 3 selected, Down gives 11 and Up gives -5, which is rejected. With
        // nothing selected, either key picks box 0.
        if (!droppedDown) {
            key == platform::VK_UP ? SelectPrevious() : SelectNext();
            break;
        }
        const int step = key == platform::VK_UP ? -FColumns : FColumns;
        const int target = FItemIndex == -1 ? 0 : FItemIndex + step;
        if (target >= 0 && target < FItems->Count())
            SetItemIndex(target);
        break;
    }
    default: break;
    }
}

// Adds the entries in palette order with their colours and positions. It does not call
// UpdateLayout itself, so the new boxes get their rectangles only when a layout runs.
void TCustomColorSelector::LoadDefaultPalette()
{
    FItems->Clear();
    for (const TPaletteEntry &e : DefaultPalette()) {
        TColorBoxItem *box = FItems->Add();
        box->SetColor(e.Color);
        box->SetColorBoxPos(e.Pos);
    }
}

void TCustomColorSelector::Paint()
{
    TCanvas &c = Canvas();
    PaintBackground(c);
    DrawColorBoxes(c);
}

// Presses on disabled boxes or between boxes change nothing.
void TCustomColorSelector::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseDown(button, shift, x, y);
    const int i = ItemAtPos(x, y);
    if (i >= 0 && BoxEnabled(i))
        SetItemIndex(i);
}

// Moving onto a disabled box clears the hot box instead of keeping the previous one.
void TCustomColorSelector::MouseMove(TShiftState shift, int x, int y)
{
    TExtCustomColorSelectorPanel::MouseMove(shift, x, y);
    const int i = ItemAtPos(x, y);
    if (i < 0) {
        if (FItemHot >= 0)
            SetItemHot(-1);
        return;
    }
    if (i == FItemHot)
        return;
    SetItemHot(BoxEnabled(i) ? i : -1);
}

// Leaving the panel removes the hot frame.
void TCustomColorSelector::MouseLeave()
{
    TExtCustomColorSelectorPanel::MouseLeave();
    if (FItemHot >= 0)
        SetItemHot(-1);
}

} // namespace grid
