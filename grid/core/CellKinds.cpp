/*
 * Gives each cell graphic kind one table row of operations and answers a kind's row through
 * CellKind. A row holds sizes for layout, screen and print, the screen and print painters, and
 * flags for clicks, check handling and data cells, plus a sort-key function. The size functions
 * read the graphic's fields and, through the context, the grid's image list, canvas, offsets and
 * control look. ByTextRule zeroes any side along which text shares the cell unless the graphic
 * sits beside or over it. GetPictureSize measures the picture through the same object-size lookup.
 */
#include "grid/core/CellKinds.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"
#include "grid/core/paint/CellPaint.h"
#include "grid/core/paint/CellPrintPaint.h"
#include "grid/core/paint/InterfacedCell.h"

#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace grid {

using platform::TPoint;

namespace {

// ---- what the sizes read

TPoint ObjectSize(const platform::TObject *object)
{
    // The size comes from whichever of the three types the object is; a null or other object gives
    // (0, 0).
    if (const auto *bitmap = dynamic_cast<const platform::TBitmap *>(object))
        return TPoint(bitmap->Width(), bitmap->Height());
    if (const auto *graphic = dynamic_cast<const platform::TGraphic *>(object))
        return TPoint(graphic->Width(), graphic->Height());
    if (const auto *picture = dynamic_cast<const TFilePicture *>(object))
        return TPoint(picture->Width(), picture->Height());
    return TPoint(0, 0);
}

const platform::TCustomImageList *ImagesOf(const TCellKindContext &c)
{
    // The image list comes from the grid for this cell, not from the graphic; a list of another
    // type counts as none.
    return dynamic_cast<const platform::TCustomImageList *>(c.Grid->GetCellImageList(c.Col, c.Row));
}

TPoint ListSize(const TCellKindContext &c)
{
    const platform::TCustomImageList *list = ImagesOf(c);
    return list ? TPoint(list->Width(), list->Height()) : TPoint(0, 0);
}

// Beside or over the text only: a graphic in a cell with text takes room
// where it goes beside (before, after) or over (above, under) the text.
TPoint ByTextRule(const TCellKindContext &c, const TCellGraphic &g, TPoint full)
{
    // With text present, haLeft and vaCenter take no room, so a 16x16 graphic gives (0, 0); with
    // haBeforeText and vaCenter it gives (16, 0).
    const bool beside = g.CellHAlign() == haBeforeText || g.CellHAlign() == haAfterText || !c.HasText;
    const bool over = g.CellVAlign() == vaUnderText || g.CellVAlign() == vaAboveText || !c.HasText;
    return TPoint(beside ? full.X : 0, over ? full.Y : 0);
}

// Undoes SetButton's packing: 1572944 gives width 1572944 & 0xFFFF = 80 and height 24.
TPoint ButtonSize(const TCellGraphic &g) { return TPoint(g.CellIndex() & 0xFFFF, (g.CellIndex() >> 16) & 0xFFFF); }

TPoint InterfaceSize(const TCellGraphic &g)
{
    // The object must also implement IInterfacedCell; any other object reports no size.
    const auto *cell = dynamic_cast<const IInterfacedCell *>(g.CellBitmap());
    return cell ? TPoint(cell->GetWidth(), cell->GetHeight()) : TPoint(0, 0);
}

TPoint Zero(const TCellKindContext &, const TCellGraphic &) { return TPoint(0, 0); }

TPoint CheckSquare(const TCellKindContext &c, const TCellGraphic &)
{
    const int size = c.Grid->ControlLook().CheckSize();
    return TPoint(size, size);
}

// The table uses this only for printing; ctNode takes no room in layout or on screen.
TPoint Node20(const TCellKindContext &, const TCellGraphic &) { return TPoint(20, 20); }

TPoint Pie(const TCellKindContext &, const TCellGraphic &) { return TPoint(20, 20); }

TPoint ObjectBitmap(const TCellKindContext &, const TCellGraphic &g) { return ObjectSize(g.CellBitmap()); }
TPoint ObjectIcon(const TCellKindContext &, const TCellGraphic &g) { return ObjectSize(g.CellIcon()); }
TPoint ScreenBitmap(const TCellKindContext &c, const TCellGraphic &g) { return ByTextRule(c, g, ObjectSize(g.CellBitmap())); }
TPoint ScreenIcon(const TCellKindContext &c, const TCellGraphic &g) { return ByTextRule(c, g, ObjectSize(g.CellIcon())); }
TPoint LayoutList(const TCellKindContext &c, const TCellGraphic &) { return ListSize(c); }
TPoint ScreenList(const TCellKindContext &c, const TCellGraphic &g) { return ByTextRule(c, g, ListSize(c)); }
TPoint PrintList(const TCellKindContext &c, const TCellGraphic &g)
{
    // Only the width follows the text rule; the height is always the full list height. For a 16x16
    // list beside nothing in a cell with text, this gives (0, 16).
    return TPoint(ByTextRule(c, g, ListSize(c)).X, ListSize(c).Y);
}

TPoint Images(const TCellKindContext &c, const TCellGraphic &g)
{
    const auto *images = dynamic_cast<const TIntList *>(g.CellBitmap());
    const platform::TCustomImageList *list = ImagesOf(c);
    if (!images || !list)
        return TPoint(0, 0);
    const int n = images->Count();
    // With three images in a 16x16 list, CellBoolean true gives 48x16 and false gives 16x48.
    return g.CellBoolean() ? TPoint(n * list->Width(), list->Height()) : TPoint(list->Width(), n * list->Height());
}

TPoint Radio(const TCellKindContext &c, const TCellGraphic &g)
{
    const auto *items = dynamic_cast<const platform::TStringList *>(g.CellBitmap());
    if (!items)
        return TPoint(0, 0);
    platform::TCanvas &canvas = c.Grid->Canvas();
    const int lineHeight = canvas.TextHeight(QStringLiteral("gh"));
    // With CellBoolean false, each item gets its own line. Items 8 and 30 pixels wide at line
    // height 14 give width 12 + 30 = 42 and height 16 * 2 = 32.
    if (!g.CellBoolean()) {
        int widest = 0;
        for (int i = 0; i < items->Count(); ++i)
            widest = std::max(widest, canvas.TextWidth(items->Strings(i)));
        return TPoint(12 + std::max(widest, 12), std::max(16, lineHeight) * items->Count());
    }
    int sum = 0;
    for (int i = 0; i < items->Count(); ++i)
        sum += canvas.TextWidth(items->Strings(i)) + 12;
    return TPoint(sum, lineHeight);
}

int PadX(const TCellKindContext &c)
{
    // The offset counts once when it applies to the top-left only, and twice otherwise. An X
    // offset of 2 gives 2 or 4.
    return c.Grid->XYOffsetTopLeftOnly() ? c.Grid->XYOffset().X : 2 * c.Grid->XYOffset().X;
}

int PadY(const TCellKindContext &c)
{
    return c.Grid->XYOffsetTopLeftOnly() ? c.Grid->XYOffset().Y : 2 * c.Grid->XYOffset().Y;
}

TPoint LayoutPicture(const TCellKindContext &c, const TCellGraphic &g)
{
    return g.GetPictureSize(c.Cell.Width(), c.Cell.Height(), c.HasText);
}

TPoint ScreenPicture(const TCellKindContext &c, const TCellGraphic &g)
{
    // A 100x40 cell with offsets of 2 on both sides, no extra height and no top-left-only setting
    // leaves a 95x35 area.
    return g.GetPictureSize(c.Cell.Width() - PadX(c) - 1, c.Cell.Height() - PadY(c) - c.ExtraHeight - 1, c.HasText);
}

TPoint PrintPicture(const TCellKindContext &c, const TCellGraphic &g)
{
    // The cell is scaled to printer units before measuring. A cell 100 wide at ScaleX 1.5 gives
    // 150.
    return g.GetPictureSize(int(std::lround(c.Cell.Width() * c.ScaleX)), int(std::lround(c.Cell.Height() * c.ScaleY)),
                            c.HasText);
}

TPoint Button(const TCellKindContext &, const TCellGraphic &g) { return ButtonSize(g); }

TPoint LayoutInterface(const TCellKindContext &, const TCellGraphic &g) { return InterfaceSize(g); }

TPoint ScreenInterface(const TCellKindContext &c, const TCellGraphic &g)
{
    const TPoint size = InterfaceSize(g);
    // If either side is zero, the screen uses the whole cell, so (0, 30) gives the full cell size.
    return size.X == 0 || size.Y == 0 ? TPoint(c.Cell.Width(), c.Cell.Height()) : size;
}

TPoint PrintInterface(const TCellKindContext &c, const TCellGraphic &g)
{
    const TPoint size = InterfaceSize(g);
    // Printing fills in only the zero side, so (0, 30) gives the cell width by 30.
    return TPoint(size.X == 0 ? c.Cell.Width() : size.X, size.Y == 0 ? c.Cell.Height() : size.Y);
}

TPoint LayoutRadioButton(const TCellKindContext &c, const TCellGraphic &)
{
    // Layout reserves 4 pixels more than the painted radio size on each side.
    const int size = c.Grid->ControlLook().RadioSize() + 4;
    return TPoint(size, size);
}

TPoint RadioButton(const TCellKindContext &c, const TCellGraphic &)
{
    const int size = c.Grid->ControlLook().RadioSize();
    return TPoint(size, size);
}

TPoint Shape(const TCellKindContext &c, const TCellGraphic &)
{
    // A row 24 high with a Y offset of 2 gives a 20x20 square.
    const int side = c.Grid->RowHeights(c.Row) - 2 * c.Grid->XYOffset().Y;
    return TPoint(side, side);
}

// CellAngle is used as a count here: 5 gives 90x16.
TPoint Rating(const TCellKindContext &, const TCellGraphic &g) { return TPoint(g.CellAngle() * 18, 16); }

TPoint WholeCell(const TCellKindContext &c, const TCellGraphic &)
{
    // Col is mapped through DisplColIndex before the width lookup; the row height is read
    // directly.
    return TPoint(c.Grid->ColWidths(c.Grid->DisplColIndex(c.Col)), c.Grid->RowHeights(c.Row));
}

// -1 marks kinds that supply no sort key.
int NoKey(const TCellGraphic &) { return -1; }
// The reference's address, cut to int, serves as the key, so cells sharing one object sort
// together.
int BitmapKey(const TCellGraphic &g) { return int(reinterpret_cast<quintptr>(g.CellBitmap())); }
int IconKey(const TCellGraphic &g) { return int(reinterpret_cast<quintptr>(g.CellIcon())); }
int IndexKey(const TCellGraphic &g) { return g.CellIndex(); }

// The rows, in the order of TCellType. Columns: type, layout size, shows
// text, screen size, print size, painter, shrink placement, clickable,
// check hit, check store, data cell, own colour, sort key, check text,
// printer on paper.
const std::array<TCellKindOps, ctExpand + 1> kKinds = {{
    {ctBitmap, ObjectBitmap, true, ScreenBitmap, ObjectBitmap, PaintBitmapGraphic, true, false, false, ckNone, false, false, BitmapKey, false, PrintBitmapGraphic},
    {ctIcon, ObjectIcon, true, ScreenIcon, ObjectIcon, PaintIconGraphic, true, false, false, ckNone, false, false, IconKey, false, PrintIconGraphic},
    {ctNone, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, true, NoKey, false, nullptr},
    {ctImageList, LayoutList, true, ScreenList, PrintList, PaintImageListGraphic, true, false, false, ckNone, false, false, IndexKey, false, PrintImageListGraphic},
    {ctCheckBox, CheckSquare, true, CheckSquare, CheckSquare, PaintCheckBoxGraphic, true, true, true, ckGraphic, false, false, NoKey, true, PrintCheckBoxGraphic},
    {ctDataCheckBox, CheckSquare, false, CheckSquare, CheckSquare, PaintCheckBoxGraphic, true, true, true, ckText, true, false, NoKey, false, PrintCheckBoxGraphic},
    {ctRotated, Zero, false, Zero, Zero, PaintRotatedGraphic, true, false, false, ckNone, false, true, NoKey, false, nullptr},
    {ctDataImage, LayoutList, false, ScreenList, LayoutList, PaintDataImageGraphic, true, false, false, ckNone, true, false, NoKey, false, PrintDataImageGraphic},
    {ctNode, Zero, true, Zero, Node20, PaintNodeGraphic, false, false, false, ckNone, false, false, NoKey, false, PrintNodeGraphic},
    {ctRadio, Zero, false, Radio, Radio, PaintRadioGraphic, true, true, false, ckNone, false, false, NoKey, false, PrintRadioGraphic},
    {ctEmpty, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, true, NoKey, false, nullptr},
    {ctImages, Images, true, Images, Images, PaintImagesGraphic, true, false, false, ckNone, false, false, NoKey, false, PrintImagesGraphic},
    {ctPicture, LayoutPicture, true, ScreenPicture, PrintPicture, PaintPictureGraphic, true, false, false, ckNone, false, false, NoKey, false, PrintPictureGraphic},
    {ctFilePicture, LayoutPicture, true, ScreenPicture, PrintPicture, PaintFilePictureGraphic, true, false, false, ckNone, false, false, NoKey, false, PrintFilePictureGraphic},
    {ctValue, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctProgress, Zero, false, Zero, WholeCell, PaintProgressGraphic, false, false, false, ckNone, false, false, NoKey, false, PrintProgressGraphic},
    {ctComment, Zero, true, Zero, Zero, PaintCommentGraphic, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctButton, Button, true, Button, Button, PaintButtonGraphic, true, true, false, ckNone, false, false, NoKey, false, nullptr},
    {ctBitButton, Button, true, Button, Button, PaintButtonGraphic, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctVirtCheckBox, CheckSquare, false, CheckSquare, CheckSquare, PaintCheckBoxGraphic, true, true, true, ckText, true, false, NoKey, false, PrintCheckBoxGraphic},
    {ctRowCheckBox, CheckSquare, false, CheckSquare, CheckSquare, PaintCheckBoxGraphic, true, true, true, ckRow, true, false, NoKey, false, PrintCheckBoxGraphic},
    {ctProgressPie, Pie, true, Pie, Pie, PaintProgressPieGraphic, true, false, false, ckNone, false, false, NoKey, false, PrintProgressPieGraphic},
    {ctSummary, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctRangeIndicator, Zero, false, Zero, Zero, PaintRangeIndicatorGraphic, false, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctXPProgress, Zero, false, Zero, WholeCell, PaintXPProgressGraphic, false, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctInterface, LayoutInterface, true, ScreenInterface, PrintInterface, PaintInterfaceGraphic, true, false, false, ckNone, false, false, NoKey, false, PrintInterfaceGraphic},
    {ctScrollbar, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctRadioButton, LayoutRadioButton, true, RadioButton, RadioButton, PaintRadioButtonGraphic, true, true, true, ckNone, false, false, NoKey, false, nullptr},
    {ctBalloon, Zero, true, Zero, Zero, nullptr, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctShape, Shape, true, Zero, Shape, PaintShapeGraphic, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctRating, Rating, false, Rating, Zero, PaintRatingGraphic, true, false, false, ckNone, false, false, NoKey, false, nullptr},
    {ctTriStateCheckBox, CheckSquare, true, CheckSquare, CheckSquare, PaintCheckBoxGraphic, true, true, true, ckTriState, false, false, NoKey, true, nullptr},
    {ctExpand, Zero, true, Zero, Zero, PaintButtonGraphic, true, false, false, ckNone, false, false, NoKey, false, nullptr},
}};

// Row i must hold kind i, because CellKind indexes the table by the kind's value.
constexpr bool InTypeOrder()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].Type != TCellType(i))
            return false;
    return true;
}

} // namespace

const TCellKindOps &CellKind(TCellType type)
{
    // The static_assert fixes the row count at compile time; the row order is checked only by
    // Q_ASSERT in debug builds.
    static_assert(kKinds.size() == std::size_t(ctExpand) + 1, "one row per kind");
    Q_ASSERT(InTypeOrder());
    // A value past ctExpand is clamped to the last row rather than read beyond the table. For
    // example, 40 gives row 32, ctExpand.
    return kKinds[std::min<std::size_t>(type, kKinds.size() - 1)];
}

// The picture's room by its stretch mode (the picture kinds keep it in
// CellAngle, their padding in CellIndex).
TPoint TCellGraphic::GetPictureSize(int cw, int rh, bool hasText) const
{
    // The size does not depend on whether the cell has text.
    Q_UNUSED(hasText)
    if (FCellType != ctPicture && FCellType != ctFilePicture)
        return TPoint(0, 0);
    const TPoint size = ObjectSize(FCellBitmap);
    const int w = size.X;
    const int h = size.Y;
    // The padding is subtracted once from each side of the area. A 60x60 area with padding 4
    // leaves 56x56.
    const int a = cw - FCellIndex;
    const int b = rh - FCellIndex;
    // Scaled by the smaller ratio (a side of 0 counts as 1), which gives the
    // area's side exactly along that ratio.
    const auto aspect = [&](bool capped) {
        double ra = w > 0 ? double(a) / w : 1.0;
        double rb = h > 0 ? double(b) / h : 1.0;
        if (capped) {
            ra = std::min(ra, 1.0);
            rb = std::min(rb, 1.0);
        }
        const double scale = std::min(ra, rb);
        return TPoint(int(std::lround(w * scale)), int(std::lround(h * scale)));
    };
    // A 100x50 picture in a 56x56 area does not fit, while a 20x10 picture does.
    const bool fits = a >= w && b >= h;
    // For 100x50 in 56x56: Stretch gives 56x56, and both aspect modes give scale 0.56, so 56x28.
    // For 20x10, StretchWithAspectRatio gives 56x28, and both shrink modes keep 20x10.
    switch (TStretchMode(FCellAngle)) {
    case noStretch: return TPoint(w, h);
    case Stretch: return TPoint(a, b);
    case StretchWithAspectRatio: return aspect(false);
    case Shrink: return fits ? TPoint(w, h) : TPoint(a, b);
    case ShrinkWithAspectRatio: return fits ? TPoint(w, h) : aspect(true);
    }
    // A CellAngle outside the five stretch modes keeps the picture's own size.
    return TPoint(w, h);
}

} // namespace grid
