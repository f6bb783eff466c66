/*
 * Prints each kind of cell graphic onto a page canvas whose rectangles run in page units with y
 * upwards, so a rectangle's height is Top - Bottom. Pictures of a fixed pixel size are drawn at
 * their own size into a QImage filled with a background colour, then stretched into the placement
 * rectangle by the page's StretchDraw. Progress bars, pies and radio groups are drawn through a
 * TDevicePainting instead, whose lifetime brackets a screen canvas on the page's painter and which
 * converts page rectangles to device pixels. The node box and the check frame are drawn straight
 * on the page canvas.
 */
#include "grid/core/paint/CellPrintPaint.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"
#include "grid/core/paint/InterfacedCell.h"
#include "grid/markup/draw/CellIndicators.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// std::nearbyint rounds in the current rounding mode, by default to the nearest even integer on a
// tie: 40.5 gives 40 and 41.5 gives 42.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A bitmap of the given size filled with colour, to draw a picture into.
QImage Filled(int width, int height, TColor color)
{
    // Each side is at least 1, so a picture reporting a zero or negative size still gets an image
    // to draw into.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(platform::ColorToQColor(platform::ColorToRGB(color)));
    return image;
}

// Draws with a screen canvas onto image, then stretches it into place.
template <typename DrawFn>
void StretchDrawn(const TCellPrintState &s, QImage image, DrawFn draw)
{
    {
        // The canvas lives only in this inner scope, so it has ended its drawing on the image
        // before the image is stretched onto the page.
        platform::TCanvas canvas(&image);
        draw(canvas);
    }
    s.Page->StretchDraw(s.Place, image);
}

const platform::TCustomImageList *ImagesOf(const TCellPrintState &s)
{
    return dynamic_cast<const platform::TCustomImageList *>(s.Grid->GetCellImageList(s.Col, s.Row));
}

void PrintListImage(const TCellPrintState &s, const TRect &place, int index)
{
    const platform::TCustomImageList *list = ImagesOf(s);
    // A missing list or an index outside 0..Count-1 leaves the slot blank rather than failing.
    if (list == nullptr || index < 0 || index >= list->Count())
        return;
    QImage image = Filled(list->Width(), list->Height(), s.BrushColor);
    {
        platform::TCanvas canvas(&image);
        list->Draw(canvas, 0, 0, index, true);
    }
    s.Page->StretchDraw(place, image);
}

// The rectangle cut to the graphic's own height (boxes and radio groups
// keep their size when the row is taller).
TRect CutToHeight(const TCellPrintState &s)
{
    TRect r = s.Place;
    // Top stays and Bottom moves down by the screen height in page units, since y grows upwards;
    // with ScreenHeight 16 and Scale 2.54 the graphic keeps 40.64, rounded to 41, units.
    r.Bottom = r.Top - RoundHalfEven(s.ScreenHeight * s.Scale);
    return r;
}

} // namespace

// The map mode is read first so the destructor can set it back; only a page with a painter gets
// its painter state saved and the screen canvas opened on it, which is what marks the object as
// drawing.
TDevicePainting::TDevicePainting(platform::TPageCanvas &page) : m_page(page), m_mode(page.MapMode())
{
    if (QPainter *painter = page.Painter()) {
        painter->save();
        m_canvas.BeginPaint(painter);
        m_drawing = true;
    }
}

TDevicePainting::~TDevicePainting()
{
    // The canvas ends its painting before the painter's saved state is restored, undoing the
    // constructor in reverse order; the map mode is set back whether or not anything was drawn.
    if (m_drawing) {
        m_canvas.EndPaint();
        m_page.Painter()->restore();
    }
    m_page.SetMapMode(m_mode);
}

TRect TDevicePainting::Device(const TRect &pageRect) const
{
    // LPtoDP can turn the page's upward y into the device's downward y, leaving Top below Bottom,
    // so the corners are sorted to give Left <= Right and Top <= Bottom in pixels.
    const TRect d = m_page.LPtoDP(pageRect);
    return TRect(std::min(d.Left, d.Right), std::min(d.Top, d.Bottom), std::max(d.Left, d.Right),
                 std::max(d.Top, d.Bottom));
}

void PrintBitmapGraphic(const TCellPrintState &s)
{
    const auto *bitmap = dynamic_cast<const platform::TBitmap *>(s.Graphic->CellBitmap());
    if (bitmap != nullptr && !bitmap->Empty())
        s.Page->StretchDraw(s.Place, bitmap->Image());
}

void PrintIconGraphic(const TCellPrintState &s)
{
    // The icon's mask leaves paper white where the icon is transparent.
    auto *icon = dynamic_cast<platform::TGraphic *>(s.Graphic->CellIcon());
    if (icon == nullptr || icon->Empty())
        return;
    StretchDrawn(s, Filled(icon->Width(), icon->Height(), platform::clWhite),
                 [&](platform::TCanvas &canvas) { canvas.Draw(0, 0, *icon); });
}

// The image index here is the graphic's own index, while PrintDataImageGraphic takes it from the
// cell's integer value.
void PrintImageListGraphic(const TCellPrintState &s) { PrintListImage(s, s.Place, s.Graphic->CellIndex()); }

void PrintDataImageGraphic(const TCellPrintState &s) { PrintListImage(s, s.Place, s.Grid->Ints(s.Col, s.Row)); }

void PrintImagesGraphic(const TCellPrintState &s)
{
    const platform::TCustomImageList *list = ImagesOf(s);
    const TIntList *indexes = s.Grid->GetCellImages(s.Col, s.Row);
    if (list == nullptr || indexes == nullptr)
        return;
    // Each image gets a slot of the list's image size in page units; with a 16-pixel list and
    // Scale 2.54 a slot is 41 units, so the third image (i = 2) starts 82 units from Place's left
    // or top.
    const int w = RoundHalfEven(list->Width() * s.Scale);
    const int h = RoundHalfEven(list->Height() * s.Scale);
    for (int i = 0; i < indexes->Count(); ++i) {
        TRect r = s.Place;
        // CellBoolean lays the images side by side to the right; otherwise they stack downwards,
        // which on the page means Top decreasing by one slot per image.
        if (s.Graphic->CellBoolean()) {
            r.Left = s.Place.Left + i * w;
            r.Right = r.Left + w;
        } else {
            r.Top = s.Place.Top - i * h;
            r.Bottom = r.Top - h;
        }
        PrintListImage(s, r, indexes->GetInteger(i));
    }
}

void PrintCheckBoxGraphic(const TCellPrintState &s)
{
    // The state is kept by real row; the printed row is a displayed one.
    bool checked = false;
    s.Grid->GetCheckBoxState(s.Col, s.Grid->RealRowIndex(s.Row), checked);
    unsigned state = checked ? unsigned(platform::pfsChecked) : 0u;
    if (s.FlatChecks)
        state |= platform::pfsFlat;
    s.Page->DrawCheckFrame(CutToHeight(s), state);
}

void PrintNodeGraphic(const TCellPrintState &s)
{
    // A 2 mm box with a minus, and a plus for a closed node.
    platform::TPageCanvas &c = *s.Page;
    const TRect &g = s.Place;
    const int bw = g.Right - g.Left;
    const int bh = g.Top - g.Bottom;
    // The 20-unit box is centred in Place; y0 is its top, so it reaches down to y0 - 20 because
    // page y grows upwards.
    const int x0 = g.Left + (bw - 20) / 2;
    const int y0 = g.Top - (bh - 20) / 2;
    const platform::TPen savedPen = c.Pen;
    const platform::TBrush savedBrush = c.Brush;
    c.Pen.Color = s.Grid->CellNode().NodeColor();
    c.Brush.Style = platform::bsClear;
    c.Rectangle(TRect(x0, y0, x0 + 20, y0 - 20));
    const int midY = g.Top - bh / 2;
    const int midX = g.Left + bw / 2;
    // The bar crosses the box at the middle of Place and stops 2 units short of its right edge;
    // the vertical bar added when CellBoolean is set turns it into a plus.
    c.MoveTo(x0, midY);
    c.LineTo(x0 + 20 - 2, midY);
    if (s.Graphic->CellBoolean()) {
        c.MoveTo(midX, y0);
        c.LineTo(midX, y0 - 20 + 2);
    }
    c.Pen = savedPen;
    c.Brush = savedBrush;
}

void PrintRadioGraphic(const TCellPrintState &s)
{
    const platform::TStringList *items = s.Grid->GetRadioStrings(s.Col, s.Row);
    // Without a painter nothing is drawn; a null item list gives a count of 0, which
    // PaintRadioGroup draws as nothing.
    TDevicePainting device(*s.Page);
    if (!device.Drawing())
        return;
    platform::TCanvas &canvas = device.Canvas();
    canvas.Font = s.Font;
    TRadioGroupPaint group;
    group.Rect = device.Device(CutToHeight(s));
    group.Scale = s.Ratio;
    group.Items = items;
    group.Count = items != nullptr ? items->Count() : 0;
    group.ItemIndex = s.Graphic->CellIndex();
    group.Horizontal = s.Graphic->CellBoolean();
    PaintRadioGroup(canvas, s.Check, group);
}

void PrintPictureGraphic(const TCellPrintState &s)
{
    auto *picture = dynamic_cast<platform::TGraphic *>(s.Graphic->CellBitmap());
    if (picture == nullptr || picture->Empty())
        return;
    StretchDrawn(s, Filled(picture->Width(), picture->Height(), platform::clWhite),
                 [&](platform::TCanvas &canvas) { canvas.Draw(0, 0, *picture); });
}

void PrintFilePictureGraphic(const TCellPrintState &s)
{
    const auto *picture = dynamic_cast<const TFilePicture *>(s.Graphic->CellBitmap());
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    StretchDrawn(s, Filled(picture->Width(), picture->Height(), platform::clWhite),
                 [&](platform::TCanvas &canvas) {
                     picture->DrawPicture(canvas, TRect(0, 0, picture->Width(), picture->Height()));
                 });
}

void PrintProgressGraphic(const TCellPrintState &s)
{
    const TCellGraphic &g = *s.Graphic;
    TRect r = s.Place;
    // The bar is inset by 2 screen pixels at the top and 4 at the bottom in page units (5 and 10
    // at Scale 2.54); Top moves down and Bottom up because y grows upwards, and the right edge
    // becomes the text area's.
    r.Top -= RoundHalfEven(2 * s.Scale);
    r.Bottom += RoundHalfEven(4 * s.Scale);
    r.Right = s.TextArea.Right;
    TColor bar = g.CellBitmapColor();
    TColor rest = g.CellIconColor();
    // With CellBoolean set, the text colours are the graphic's index and angle fields read as
    // colours; otherwise each starts as the negative of its bar colour.
    TColor barText = g.CellBoolean() ? TColor(g.CellIndex()) : (platform::ColorToRGB(bar) ^ 0xFFFFFF);
    TColor restText = g.CellBoolean() ? TColor(g.CellAngle()) : (platform::ColorToRGB(rest) ^ 0xFFFFFF);
    // After the second inversion each text colour is its bar's original colour: a bar of 0x00FF00
    // prints as 0xFF00FF with its text in 0x00FF00.
    if (!g.CellBoolean()) {
        // Without text colours of their own the bars print as the
        // negative of the screen's: bars, rest and both text colours.
        bar = platform::ColorToRGB(bar) ^ 0xFFFFFF;
        rest = platform::ColorToRGB(rest) ^ 0xFFFFFF;
        barText = platform::ColorToRGB(barText) ^ 0xFFFFFF;
        restText = platform::ColorToRGB(restText) ^ 0xFFFFFF;
    }
    TDevicePainting device(*s.Page);
    if (device.Drawing()) {
        platform::TCanvas &canvas = device.Canvas();
        canvas.Font = s.Font;
        const TControlLook &look = s.Grid->ControlLook();
        // The value is the cell's integer; the margins from the grid's control look are screen
        // pixels scaled by Ratio into device pixels.
        DrawProgressBar(canvas, device.Device(r), bar, barText, rest, restText, s.Grid->Ints(s.Col, s.Row),
                        RoundHalfEven(look.ProgressMarginX() * s.Ratio), RoundHalfEven(look.ProgressMarginY() * s.Ratio),
                        g.CellErrFrom(), g.CellErrLen(), g.CellText(), look.ProgressBorderColor(), false);
    }
    s.Page->Pen.Color = platform::clBlack;
}

void PrintProgressPieGraphic(const TCellPrintState &s)
{
    TDevicePainting device(*s.Page);
    if (device.Drawing())
        DrawProgressPie(device.Canvas(), device.Device(s.Place), s.Graphic->CellBitmapColor(), s.Graphic->CellAngle(),
                        false);
}

void PrintInterfaceGraphic(const TCellPrintState &s)
{
    auto *cell = dynamic_cast<IInterfacedCell *>(s.Graphic->CellBitmap());
    if (cell == nullptr)
        return;
    int w = cell->GetWidth();
    int h = cell->GetHeight();
    // A zero size from the interfaced cell falls back to the placement's size, and negative sizes
    // are made positive before the image is built.
    if (w == 0)
        w = s.Place.Right - s.Place.Left;
    if (h == 0)
        h = s.Place.Top - s.Place.Bottom;
    w = std::abs(w);
    h = std::abs(h);
    StretchDrawn(s, Filled(w, h, platform::clWhite), [&](platform::TCanvas &canvas) {
        cell->Draw(canvas, TRect(0, 0, w - 1, h - 1), s.Grid, false, s.Row, s.Col);
    });
}

} // namespace grid
