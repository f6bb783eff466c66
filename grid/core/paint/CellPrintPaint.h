#pragma once
// Cell graphics on paper: one printer per graphic kind (the Print column of
// the kind table), drawing into a rectangle in page units (0.1 mm, y
// upwards) of a page canvas.
//
// Pictures of a fixed pixel size (bitmaps, icons, image-list images,
// pictures, interface drawings) are drawn into a bitmap of their own size
// and stretched into the rectangle, so they keep their place on any
// resolution. Drawings that scale by themselves (progress bars, pies, radio
// groups) are drawn in device pixels through the page canvas's painter,
// with lengths scaled by the device's resolution over the screen's.
// A canvas without a surface (counting pages) draws nothing.

#include "grid/core/CellGraphic.h"
#include "grid/core/CellKinds.h"
#include "grid/core/paint/CheckPaint.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PageCanvas.h"

namespace grid {

class TExtStringGrid;

struct TCellPrintState {
    platform::TPageCanvas *Page = nullptr;
    TExtStringGrid *Grid = nullptr;
    TCellGraphic *Graphic = nullptr;
    // The real column and the displayed row of the printed cell.
    int Col = 0;
    int Row = 0;
    // The graphic's rectangle and the cell's text area (page units).
    platform::TRect Place;
    platform::TRect TextArea;
    // Page units per screen pixel; device pixels per screen pixel.
    double Scale = 1;
    double Ratio = 1;
    // The graphic's height on screen (check boxes and radio groups are cut
    // to it), the colour behind image-list images, the print font.
    int ScreenHeight = 0;
    platform::TColor BrushColor = platform::clWhite;
    platform::TFont Font;
    TCheckPaintLook Check;
    bool FlatChecks = false;
};

// A screen canvas drawing in device pixels through a page canvas's painter
// for as long as it lives; Device converts a page rectangle to its pixels
// (y downwards). Without a painter it has no surface and draws nothing.
class TDevicePainting {
public:
    explicit TDevicePainting(platform::TPageCanvas &page);
    ~TDevicePainting();
    TDevicePainting(const TDevicePainting &) = delete;
    TDevicePainting &operator=(const TDevicePainting &) = delete;
    platform::TCanvas &Canvas() { return m_canvas; }
    platform::TRect Device(const platform::TRect &pageRect) const;
    bool Drawing() const { return m_drawing; }

private:
    platform::TPageCanvas &m_page;
    platform::TCanvas m_canvas;
    platform::TMapMode m_mode;
    bool m_drawing = false;
};

void PrintBitmapGraphic(const TCellPrintState &s);
void PrintIconGraphic(const TCellPrintState &s);
void PrintImageListGraphic(const TCellPrintState &s);
void PrintDataImageGraphic(const TCellPrintState &s);
void PrintImagesGraphic(const TCellPrintState &s);
void PrintCheckBoxGraphic(const TCellPrintState &s);
void PrintNodeGraphic(const TCellPrintState &s);
void PrintRadioGraphic(const TCellPrintState &s);
void PrintPictureGraphic(const TCellPrintState &s);
void PrintFilePictureGraphic(const TCellPrintState &s);
void PrintProgressGraphic(const TCellPrintState &s);
void PrintProgressPieGraphic(const TCellPrintState &s);
void PrintInterfaceGraphic(const TCellPrintState &s);

} // namespace grid
