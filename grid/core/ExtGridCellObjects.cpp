// The string grid's cell objects: the Add, Create, Has, Get, Set and Remove
// families of every cell graphic kind.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"
#include "grid/core/paint/CheckPaint.h"

#include "platform/graphics/Picture.h"

namespace grid {

using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// True only for a check box, data check box or radio button whose CellAngle is 1. AddBalloon sets
// that flag when it hangs a balloon's title and text list on such a box, so CellBitmap then holds
// that list and not the box's own data. A null graphic gives false.
bool HoldsBalloonList(const TCellGraphic *g)
{
    return g && (g->CellType() == ctCheckBox || g->CellType() == ctDataCheckBox || g->CellType() == ctRadioButton) &&
           g->CellAngle() == 1;
}

} // namespace

// ---- helpers of this file

// The graphic of the merged block's base cell (negative cells have none).
static TCellGraphic *BaseGraphic(TExtStringGrid &grid, int col, int row)
{
    // Negative column or row indexes stand for no cell and get null before BaseCell is asked.
    // Otherwise a cell inside a merged block is mapped to the block's base cell, so the graphic is
    // found from any cell the block covers.
    if (col < 0 || row < 0)
        return nullptr;
    const TPoint base = grid.BaseCell(col, row);
    return grid.GetCellGraphic(base.X, base.Y);
}

static bool BaseIs(TExtStringGrid &grid, int col, int row, TCellType type)
{
    const TCellGraphic *g = BaseGraphic(grid, col, row);
    return g && g->CellType() == type;
}

// Unlike BaseGraphic, this looks only at the exact cell given and does not map it to a merged
// block's base cell. It returns null for negative indexes, for a cell without a graphic, and for a
// graphic of a kind other than type.
static TCellGraphic *GraphicOf(TExtStringGrid &grid, int col, int row, TCellType type)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? grid.GetCellGraphic(col, row) : nullptr;
    return g && g->CellType() == type ? g : nullptr;
}

// ---- bitmaps, icons, pictures

void TExtStringGrid::AddBitmap(int col, int row, platform::TBitmap *bitmap, bool transparent, TCellHAlign hal,
                               TCellVAlign val)
{
    // The Add family hands the caller's object to the cell graphic. CreateCellGraphic may give
    // null, for example for negative indexes, and then nothing is stored or repainted. Columns
    // here are real indexes, so DisplColIndex turns them into the display column that RepaintCell
    // expects.
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetBitmap(bitmap, transparent, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

// The grid allocates the bitmap, hangs it on the cell and returns it empty so the caller can draw
// into it afterwards. SetCellCreated marks the object as one the grid made itself, unlike the
// caller's objects passed to AddBitmap. Null comes back when no graphic could be created.
platform::TBitmap *TExtStringGrid::CreateBitmap(int col, int row, bool transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    auto *bitmap = new platform::TBitmap;
    g->SetBitmap(bitmap, transparent, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(col), row);
    return bitmap;
}

// The dynamic_cast gives null when CellBitmap holds no TBitmap, as well as when the cell has no
// ctBitmap graphic.
platform::TBitmap *TExtStringGrid::GetBitmap(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctBitmap);
    return g ? dynamic_cast<platform::TBitmap *>(g->CellBitmap()) : nullptr;
}

void TExtStringGrid::AddIcon(int col, int row, platform::TIcon *icon, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetIcon(icon, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

// Same pattern as CreateBitmap: a new, empty icon is owned by the cell, flagged as grid-made and
// returned for the caller to load.
platform::TIcon *TExtStringGrid::CreateIcon(int col, int row, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    auto *icon = new platform::TIcon;
    g->SetIcon(icon, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(col), row);
    return icon;
}

void TExtStringGrid::AddPicture(int col, int row, platform::TPicture *picture, bool transparent,
                                TStretchMode stretchMode, int padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetPicture(picture, transparent, stretchMode, padding, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

// The stretch mode and padding are handed to SetPicture with the new, empty picture, and the
// picture is returned for the caller to fill.
platform::TPicture *TExtStringGrid::CreatePicture(int col, int row, bool transparent, TStretchMode stretchMode,
                                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    auto *picture = new platform::TPicture;
    g->SetPicture(picture, transparent, stretchMode, padding, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(col), row);
    return picture;
}

platform::TPicture *TExtStringGrid::GetPicture(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctPicture);
    return g ? dynamic_cast<platform::TPicture *>(g->CellBitmap()) : nullptr;
}

void TExtStringGrid::AddFilePicture(int col, int row, TFilePicture *picture, bool transparent,
                                    TStretchMode stretchMode, int padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetFilePicture(picture, transparent, stretchMode, padding, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

// A file picture follows the same create, flag, repaint and return order as the other Create
// methods.
TFilePicture *TExtStringGrid::CreateFilePicture(int col, int row, bool transparent, TStretchMode stretchMode,
                                                int padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    auto *picture = new TFilePicture;
    g->SetFilePicture(picture, transparent, stretchMode, padding, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(col), row);
    return picture;
}

TFilePicture *TExtStringGrid::GetFilePicture(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctFilePicture);
    return g ? dynamic_cast<TFilePicture *>(g->CellBitmap()) : nullptr;
}

// ---- image lists

void TExtStringGrid::AddImageIdx(int col, int row, int index, TCellHAlign hal, TCellVAlign val)
{
    // Image-list cells need the grid's image list. With FGridImages unset, the call returns
    // without creating any graphic.
    if (!FGridImages)
        return;
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetImageIdx(index, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

// Gives false, leaving index unchanged, when there is no image list or the exact cell holds no
// ctImageList graphic.
bool TExtStringGrid::GetImageIdx(int col, int row, int &index)
{
    const TCellGraphic *g = FGridImages ? GraphicOf(*this, col, row, ctImageList) : nullptr;
    if (!g)
        return false;
    index = g->CellIndex();
    return true;
}

void TExtStringGrid::SetImageIdx(int col, int row, int index)
{
    // Changes only an existing image-list cell's index. It never creates one, so a cell without a
    // graphic is left as it is.
    TCellGraphic *g = FGridImages ? GraphicOf(*this, col, row, ctImageList) : nullptr;
    if (!g)
        return;
    g->SetCellIndex(index);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::AddDataImage(int col, int row, int index, TCellHAlign hal, TCellVAlign val)
{
    if (!FGridImages)
        return;
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    g->SetDataImage(index, hal, val);
    // A data image takes its index from the cell text. An empty cell is filled with the index
    // given, so both agree, for example index 3 with an empty cell writes "3". A cell that already
    // has text keeps it.
    if (Cells(col, row).isEmpty())
        SetInts(col, row, index);
    RepaintCell(DisplColIndex(col), row);
}

bool TExtStringGrid::HasDataImage(int col, int row) { return BaseIs(*this, col, row, ctDataImage); }

void TExtStringGrid::RemoveDataImage(int col, int row)
{
    // The cell text is cleared only when a data-image graphic was really removed, so text under
    // any other kind stays.
    if (RemoveCellGraphicOfType(col, row, ctDataImage))
        SetCells(col, row, QString());
}

void TExtStringGrid::AddMultiImage(int col, int row, int dir, TCellHAlign hal, TCellVAlign val)
{
    if (!FGridImages)
        return;
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The list repaints its cell when it changes: the cell that holds it
    // then, which moves, swaps and sorts may have made another.
    g->SetMultiImage(col, row, dir, hal, val, [this](platform::TObject *sender, int, int) {
        // The sender is the image list that changed. PlaceOfImages looks up which cell holds that
        // list now, and only that cell is repainted. A sender that is not a TIntList, or a list
        // found in no cell, repaints nothing.
        const auto *list = dynamic_cast<const TIntList *>(sender);
        int c = 0;
        int r = 0;
        if (list && Model().PlaceOfImages(*list, c, r))
            RepaintCell(DisplColIndex(c), r);
    });
    RepaintCell(DisplColIndex(col), row);
}

TIntList *TExtStringGrid::GetCellImages(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctImages);
    return g ? dynamic_cast<TIntList *>(g->CellBitmap()) : nullptr;
}

// ---- progress kinds

void TExtStringGrid::AddProgress(int col, int row, TColor fgColor, TColor bkColor)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // A progress cell stores its range in the error fields: ErrFrom 0 is the minimum and ErrLen
    // 100 the maximum. BitmapColor is the bar and IconColor the background. CellBoolean false
    // means no per-part text colours, and an empty CellText means no format.
    g->SetCellType(ctProgress);
    g->SetCellBitmapColor(fgColor);
    g->SetCellIconColor(bkColor);
    g->SetCellErrFrom(0);
    g->SetCellErrLen(100);
    g->SetCellText(QString());
    g->SetCellBoolean(false);
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    // With FAutoNumAlign on, the cell is right-justified like a number.
    if (FAutoNumAlign)
        SetAlignments(col, row, platform::taRightJustify);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::AddProgressEx(int col, int row, TColor fgColor, TColor fgTextColor, TColor bkColor,
                                   TColor bkTextColor)
{
    // AddProgress runs first so the graphic exists with its defaults. The text colours are then
    // stored in CellIndex (bar part) and CellAngle (background part), and CellBoolean true
    // switches them on. If AddProgress created nothing, GraphicOf finds no progress graphic and
    // the extra fields are skipped.
    AddProgress(col, row, fgColor, bkColor);
    if (TCellGraphic *g = GraphicOf(*this, col, row, ctProgress)) {
        g->SetCellIndex(int(fgTextColor));
        g->SetCellAngle(int(bkTextColor));
        g->SetCellBoolean(true);
    }
}

void TExtStringGrid::AddProgressFormatted(int col, int row, TColor fgColor, TColor fgTextColor, TColor bkColor,
                                          TColor bkTextColor, const QString &format, int minimum, int maximum)
{
    // Layers on AddProgressEx and then overrides the format text and the 0 .. 100 range. For
    // example, minimum 10 and maximum 50 go to ErrFrom 10 and ErrLen 50.
    AddProgressEx(col, row, fgColor, fgTextColor, bkColor, bkTextColor);
    if (TCellGraphic *g = GraphicOf(*this, col, row, ctProgress)) {
        g->SetCellText(format);
        g->SetCellErrFrom(minimum);
        g->SetCellErrLen(maximum);
    }
}

bool TExtStringGrid::HasProgress(int col, int row) { return BaseIs(*this, col, row, ctProgress); }

void TExtStringGrid::AddExtProgress(int col, int row, int minimum, int maximum)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // This progress kind keeps its minimum and maximum in the same ErrFrom and ErrLen fields as
    // ctProgress, but sets no colours.
    g->SetCellType(ctXPProgress);
    g->SetCellErrFrom(minimum);
    g->SetCellErrLen(maximum);
    g->SetCellBoolean(false);
    g->SetCellText(QString());
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::AddProgressPie(int col, int row, TColor color, int value)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The pie's value goes in CellAngle; SetProgressPie later changes only that field.
    // haBeforeText places the pie ahead of the cell text.
    g->SetCellType(ctProgressPie);
    g->SetCellBitmapColor(color);
    g->SetCellAngle(value);
    g->SetCellHAlign(haBeforeText);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::SetProgressPie(int col, int row, int value)
{
    if (TCellGraphic *g = GraphicOf(*this, col, row, ctProgressPie)) {
        g->SetCellAngle(value);
        RepaintCell(DisplColIndex(col), row);
    }
}

void TExtStringGrid::AddRangeIndicator(int col, int row, int range, TColor negColor, TColor posColor, bool showValue)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // CellIndex holds the range, BitmapColor the colour for negative values, IconColor the colour
    // for positive ones, and CellBoolean whether the value is shown.
    g->SetCellType(ctRangeIndicator);
    g->SetCellIndex(range);
    g->SetCellBitmapColor(negColor);
    g->SetCellIconColor(posColor);
    g->SetCellBoolean(showValue);
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(col), row);
}

// ---- comments

void TExtStringGrid::AddComment(int col, int row, const QString &comment)
{
    // Plain comments use the comment colour of the grid's control look.
    AddColorComment(col, row, comment, m_controlLook.CommentColor());
}

void TExtStringGrid::AddColorComment(int col, int row, const QString &comment, TColor color)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    g->SetCellType(ctComment);
    g->SetCellText(comment);
    // The comment colour is stored as an int in CellIndex and the text in CellText.
    g->SetCellIndex(int(color));
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(col), row);
}

QString TExtStringGrid::GetComment(int col, int row)
{
    QString comment;
    return IsComment(col, row, comment) ? comment : QString();
}

void TExtStringGrid::SetComment(int col, int row, const QString &value)
{
    // With no graphic, a new comment is added. A comment graphic gets its text replaced. A cell
    // holding any other kind is left untouched, so a comment never replaces another graphic.
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g) {
        AddComment(col, row, value);
    } else if (g->CellType() == ctComment) {
        g->SetCellText(value);
        RepaintCell(DisplColIndex(col), row);
    }
}

bool TExtStringGrid::IsComment(int col, int row, QString &comment)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctComment);
    if (!g)
        return false;
    comment = g->CellText();
    return true;
}

void TExtStringGrid::RemoveAllComments()
{
    // Walks every row and each of TotalColCount columns, so removal is tried cell by cell with
    // real column indexes.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            RemoveComment(c, r);
}

// ---- shapes and ratings

void TExtStringGrid::AddShape(int col, int row, TCellShape shape, TColor fillColor, TColor lineColor, TCellHAlign hal,
                              TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The shape kind goes in CellAngle, the fill colour in CellIndex and the line colour in
    // BitmapColor. SetShapeColor and GetShapeColor read and write only CellIndex.
    g->SetCellType(ctShape);
    g->SetCellAngle(shape);
    g->SetCellIndex(int(fillColor));
    g->SetCellBitmapColor(lineColor);
    g->SetCellHAlign(hal);
    g->SetCellVAlign(val);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::SetShapeColor(int col, int row, TColor fillColor)
{
    if (TCellGraphic *g = GraphicOf(*this, col, row, ctShape)) {
        g->SetCellIndex(int(fillColor));
        RepaintCell(DisplColIndex(col), row);
    }
}

TColor TExtStringGrid::GetShapeColor(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctShape);
    // clNone doubles as "no shape here", which covers both a missing graphic and a graphic of
    // another kind.
    return g ? TColor(g->CellIndex()) : platform::clNone;
}

void TExtStringGrid::AddRating(int col, int row, int scale, TColor fillColor, TColor emptyColor)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The number of rating steps goes in CellAngle, the filled colour in CellIndex and the empty
    // colour in BitmapColor. haFull makes the rating use the whole width.
    g->SetCellType(ctRating);
    g->SetCellAngle(scale);
    g->SetCellIndex(int(fillColor));
    g->SetCellBitmapColor(emptyColor);
    g->SetCellHAlign(haFull);
    RepaintCell(DisplColIndex(col), row);
}

bool TExtStringGrid::HasRating(int col, int row) { return BaseIs(*this, col, row, ctRating); }

// ---- in-cell scroll bars

void TExtStringGrid::AddScrollBar(int col, int row, bool autoRange)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The scroll bar keeps its position in CellIndex, page size in CellAngle and range in
    // CellErrFrom. It starts at position 0, page size 0 and range 100; CellBoolean marks an
    // auto-range bar.
    g->SetCellType(ctScrollbar);
    g->SetCellIndex(0);
    g->SetCellAngle(0);
    g->SetCellErrFrom(100);
    g->SetCellBoolean(autoRange);
    // For an auto-range bar, CellTextChanged is called at once so page size and range come from
    // the current text rather than the 0 and 100 defaults.
    if (autoRange)
        CellTextChanged(col, row);
    RepaintCell(DisplColIndex(col), row);
}

bool TExtStringGrid::HasScrollBar(int col, int row) { return BaseIs(*this, col, row, ctScrollbar); }

bool TExtStringGrid::HasAutoRangeScrollBar(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    return g && g->CellType() == ctScrollbar && g->CellBoolean();
}

void TExtStringGrid::SetScrollPosition(int col, int row, int position)
{
    TCellGraphic *g = BaseGraphic(*this, col, row);
    if (!g || g->CellType() != ctScrollbar)
        return;
    g->SetCellIndex(position);
    RepaintCell(DisplColIndex(col), row);
}

int TExtStringGrid::GetScrollPosition(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    // Gives -1 when the base cell holds no scroll bar, which is how a missing bar is told apart
    // from position 0.
    return g && g->CellType() == ctScrollbar ? g->CellIndex() : -1;
}

void TExtStringGrid::SetScrollProp(int col, int row, TScrollProp prop)
{
    TCellGraphic *g = BaseGraphic(*this, col, row);
    if (!g || g->CellType() != ctScrollbar)
        return;
    // Only page size and range are stored. Unlike SetScrollPosition, nothing is repainted here.
    g->SetCellAngle(prop.PageSize);
    g->SetCellErrFrom(prop.Range);
}

TScrollProp TExtStringGrid::GetScrollProp(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    if (!g || g->CellType() != ctScrollbar)
        return TScrollProp{-1, -1};
    // Reads back the same two fields SetScrollProp writes; {-1, -1} stands for no scroll bar.
    return TScrollProp{g->CellAngle(), g->CellErrFrom()};
}

void TExtStringGrid::CellTextChanged(int col, int row)
{
    // The base grid's handling runs first. The auto-range update that follows touches only the
    // scroll-bar fields.
    TBaseGrid::CellTextChanged(col, row);
    // An auto-range scroll bar pages by the row and ranges over the text.
    TCellGraphic *g = HasCellProperties(col, row) ? Model().CellGraphicOf(col, row) : nullptr;
    if (!g || g->CellType() != ctScrollbar || !g->CellBoolean())
        return;
    TPoint size;
    GetCellTextSize(col, row, size, false, true);
    // Page size becomes the row height and range the height of the cell text. For a 20-pixel row
    // holding text 90 pixels tall, the page is 20 and the range 90, so the bar scrolls through 70
    // pixels.
    g->SetCellAngle(RowHeights(row));
    g->SetCellErrFrom(size.Y);
}

// ---- buttons

void TExtStringGrid::AddButton(int col, int row, int width, int height, const QString &caption, TCellHAlign hal,
                               TCellVAlign val)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetButton(width, height, caption, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

void TExtStringGrid::AddBitButton(int col, int row, int width, int height, const QString &caption,
                                  platform::TBitmap *glyph, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        // The caller's glyph goes to the bit button as given; CreateBitButton below allocates one
        // instead and marks it as grid-made.
        g->SetBitButton(width, height, caption, glyph, hal, val);
        RepaintCell(DisplColIndex(col), row);
    }
}

platform::TBitmap *TExtStringGrid::CreateBitButton(int col, int row, int width, int height, const QString &caption,
                                                   TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    auto *glyph = new platform::TBitmap;
    g->SetBitButton(width, height, caption, glyph, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(col), row);
    return glyph;
}

void TExtStringGrid::SetButtonText(int col, int row, const QString &caption)
{
    // Unlike the Add methods, these button accessors take a display column. RealColIndex finds the
    // stored graphic, and the display column goes straight to RepaintCell. Any graphic kind gets
    // its text replaced, not only buttons.
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(RealColIndex(col), row) : nullptr;
    if (!g)
        return;
    g->SetCellText(caption);
    RepaintCell(col, row);
}

QString TExtStringGrid::GetButtonText(int col, int row)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(RealColIndex(col), row) : nullptr;
    return g ? g->CellText() : QString();
}

void TExtStringGrid::PushButton(int col, int row, bool push)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(RealColIndex(col), row) : nullptr;
    // Node cells are skipped. For other graphics, CellBoolean holds the pressed state that push
    // sets.
    if (!g || g->CellType() == ctNode)
        return;
    g->SetCellBoolean(push);
    RepaintCell(col, row);
}

bool TExtStringGrid::HasButton(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    return g && (g->CellType() == ctButton || g->CellType() == ctBitButton);
}

void TExtStringGrid::RemoveButton(int col, int row)
{
    // Both kinds are tried because a cell holds either a plain button or a bit button, and only
    // the one that matches is removed.
    RemoveCellGraphicOfType(col, row, ctButton);
    RemoveCellGraphicOfType(col, row, ctBitButton);
}

void TExtStringGrid::RemoveAllButtons()
{
    // HasButton resolves each cell to its merged block's base cell before removal is attempted.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (HasButton(c, r))
                RemoveButton(c, r);
}

TRect TExtStringGrid::GetCellButtonRect(int col, int row)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(RealColIndex(col), row) : nullptr;
    if (!g)
        return TRect();
    const TRect cell = TBaseGrid::CellRect(col, row);
    // The button's offset within the cell is packed into CellValue: x in the low 16 bits and y in
    // the next 16. Its size is packed into CellIndex the same way, width low and height high.
    const qint64 v = qRound64(g->CellValue());
    const int width = g->CellIndex() & 0xFFFF;
    const int height = (g->CellIndex() >> 16) & 0xFFFF;
    // Example: CellValue 0x00030005 and CellIndex 0x00140050 in a cell whose left is 100 and top
    // 40 give offset (5, 3) and size 80 x 20, so the rect runs from (105, 43) to (185, 63).
    TRect r(cell.Left + int(v & 0xFFFF), cell.Top + int((v >> 16) & 0xFFFF), 0, 0);
    r.Right = r.Left + width;
    r.Bottom = r.Top + height;
    // Full alignment makes the button span the whole cell in that direction, overriding the packed
    // offset and size.
    if (g->CellVAlign() == vaFull) {
        r.Top = cell.Top;
        r.Bottom = cell.Bottom;
    }
    if (g->CellHAlign() == haFull) {
        r.Left = cell.Left;
        r.Right = cell.Right;
    }
    return r;
}

TRect TExtStringGrid::GetExpandRect(int col, int row)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(RealColIndex(col), row) : nullptr;
    if (!g || g->CellType() != ctExpand)
        return TRect();
    const TRect cell = TBaseGrid::CellRect(col, row);
    // The expand box is an 11 x 11 square near the cell's top-right corner. A cell with right edge
    // 200 and top 40 gives (187, 42) to (198, 53).
    return TRect(cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13);
}

// ---- markers

void TExtStringGrid::AddMarker(int col, int row, int errPos, int errLen)
{
    // A marker sits on whatever graphic the cell already has. Only a cell with none gets a new
    // ctEmpty graphic, which exists just to carry the error position and length.
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g) {
        g = CreateCellGraphic(col, row);
        if (!g)
            return;
        g->SetCellType(ctEmpty);
    }
    g->SetCellErrFrom(errPos);
    g->SetCellErrLen(errLen);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::GetMarker(int col, int row, int &errPos, int &errLen)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    // A cell without a graphic reports position 0 and length 0, the same as "no marker".
    errPos = g ? g->CellErrFrom() : 0;
    errLen = g ? g->CellErrLen() : 0;
}

void TExtStringGrid::RemoveMarker(int col, int row)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g)
        return;
    // A ctEmpty graphic holds nothing but the marker, so it is freed as a whole. Any other kind
    // keeps its graphic and only has the two marker fields zeroed.
    if (g->CellType() == ctEmpty) {
        FreeCellGraphic(col, row);
        return;
    }
    g->SetCellErrFrom(0);
    g->SetCellErrLen(0);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::RemoveAllMarkers()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            RemoveMarker(c, r);
}

// ---- balloons

void TExtStringGrid::AddBalloon(int col, int row, const QString &title, const QString &text, TBalloonIcon icon)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    const auto makeList = [&] {
        auto *list = new TCellStrings;
        list->Add(title);
        list->Add(text);
        return list;
    };
    // Check boxes, data check boxes and radio buttons keep their own kind. The balloon list is
    // hung on them with CellAngle set to 1 as the marker that HoldsBalloonList reads. The icon
    // goes in CellIndex.
    if (g && (g->CellType() == ctCheckBox || g->CellType() == ctDataCheckBox || g->CellType() == ctRadioButton)) {
        // A balloon the box already has gives way to the new one.
        if (HoldsBalloonList(g))
            delete g->CellBitmap();
        g->SetCellBitmap(makeList());
        g->SetCellAngle(1);
        g->SetCellIndex(icon);
        return;
    }
    // Any other existing graphic keeps its place, and no balloon is added to it.
    if (g)
        return;
    g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // A stand-alone balloon graphic has CellAngle 0, so HoldsBalloonList stays false for it.
    g->SetCellType(ctBalloon);
    g->SetCellBitmap(makeList());
    g->SetCellIndex(icon);
    g->SetCellAngle(0);
}

bool TExtStringGrid::HasBalloon(int col, int row) { return BaseIs(*this, col, row, ctBalloon); }

bool TExtStringGrid::IsBalloon(int col, int row, QString &title, QString &text, TBalloonIcon &icon)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g || (g->CellType() != ctBalloon && !HoldsBalloonList(g)))
        return false;
    // Reads the list back in the layout AddBalloon builds. A list with fewer than two lines, or an
    // object that is not a string list, yields empty strings for whatever is missing.
    const auto *list = dynamic_cast<const platform::TStringList *>(g->CellBitmap());
    title = list && list->Count() > 0 ? list->Strings(0) : QString();
    text = list && list->Count() > 1 ? list->Strings(1) : QString();
    icon = TBalloonIcon(g->CellIndex());
    return true;
}

void TExtStringGrid::RemoveBalloon(int col, int row)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    // On a box that carries a balloon, only the list is deleted and the flag cleared, so the box
    // itself stays. Otherwise a stand-alone balloon graphic is removed.
    if (HoldsBalloonList(g)) {
        delete g->CellBitmap();
        g->SetCellBitmap(nullptr);
        g->SetCellAngle(0);
        return;
    }
    RemoveCellGraphicOfType(col, row, ctBalloon);
}

// ---- radio groups

void TExtStringGrid::AddRadio(int col, int row, int dirRadio, int idxRadio, platform::TStringList *items)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The item list lives in CellBitmap, the item count in CellAngle, the layout direction in
    // CellBoolean (any nonzero dirRadio) and the selected item in CellIndex. A null items list
    // gives a count of 0.
    g->SetCellType(ctRadio);
    g->SetCellBitmap(items);
    g->SetCellAngle(items ? items->Count() : 0);
    g->SetCellBoolean(dirRadio != 0);
    g->SetCellIndex(idxRadio);
    RepaintCell(DisplColIndex(col), row);
}

platform::TStringList *TExtStringGrid::CreateRadio(int col, int row, int dirRadio, int idxRadio)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return nullptr;
    // The grid allocates the list and returns it empty, so CellAngle starts at 0 since there are
    // no items yet.
    auto *items = new TCellStrings;
    g->SetCellType(ctRadio);
    g->SetCellBitmap(items);
    g->SetCellCreated(true);
    g->SetCellAngle(0);
    g->SetCellBoolean(dirRadio != 0);
    g->SetCellIndex(idxRadio);
    RepaintCell(DisplColIndex(col), row);
    return items;
}

bool TExtStringGrid::GetRadioIdx(int col, int row, int &index)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g)
        return false;
    index = g->CellIndex();
    return g->CellType() == ctRadio;
}

bool TExtStringGrid::SetRadioIdx(int col, int row, int index)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g)
        return false;
    g->SetCellIndex(index);
    // An index of -1 also clears the cell text.
    if (index == -1)
        SetCells(col, row, QString());
    RepaintCell(DisplColIndex(col), row);
    return g->CellType() == ctRadio;
}

platform::TStringList *TExtStringGrid::GetRadioStrings(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    return g && g->CellType() == ctRadio ? dynamic_cast<platform::TStringList *>(g->CellBitmap()) : nullptr;
}

bool TExtStringGrid::IsRadio(int col, int row) { return BaseIs(*this, col, row, ctRadio); }

void TExtStringGrid::ClickRadioItem(int col, int row, int dx, int dy)
{
    // A click anywhere in a merged block is handled by the block's base cell.
    const TPoint base = BaseCell(col, row);
    TCellGraphic *g = GetCellGraphic(base.X, base.Y);
    if (!g || g->CellType() != ctRadio)
        return;
    platform::TCanvas &canvas = Canvas();
    platform::TBrush brush = canvas.Brush;
    // The canvas is given the cell's own font before measuring, so the item widths match the ones
    // used to paint the group.
    GetFontProperties(base.X, DisplColIndex(base.X), base.Y, brush, canvas.Font, platform::TGridDrawState());
    const int displCol = DisplColIndex(base.X);
    // A click on a non-fixed cell also makes it the current cell.
    if (!IsFixed(displCol, base.Y) && displCol >= 0)
        MoveColRow(displCol, base.Y, true, true);
    const auto *items = dynamic_cast<const platform::TStringList *>(g->CellBitmap());
    if (!items)
        return;
    const TControlStyle style = m_controlLook.ControlStyle();
    // Classic and flat styles use the control look's radio size as the gap for each item's circle;
    // the other styles use 16 pixels. The height of "gh" stands for one line of item text.
    const int spacing = style == csClassic || style == csFlat ? m_controlLook.RadioSize() : 16;
    std::vector<int> widths;
    for (int i = 0; i < items->Count(); ++i)
        widths.push_back(canvas.TextWidth(items->Strings(i)));
    // RadioGroupItemAt maps the click offset (dx, dy) to an item index from the layout direction,
    // spacing, line height and item widths. A negative result means no item was hit, and the click
    // is then ignored.
    const int hit =
        RadioGroupItemAt(g->CellBoolean(), spacing, canvas.TextHeight(QStringLiteral("gh")), widths, dx, dy);
    if (hit < 0)
        return;
    // With CellIndex -1, the selection is carried by the cell text, so the chosen item's string is
    // written into the cell.
    if (g->CellIndex() == -1) {
        SetCells(base.X, base.Y, items->Strings(hit));
    } else {
        // The text written back unchanged tells the cell's listeners.
        SetCells(base.X, base.Y, Cells(base.X, base.Y));
        SetRadioIdx(base.X, base.Y, hit);
    }
    // The event reports the display column of the base cell together with the index of the item
    // hit.
    if (OnRadioClick)
        OnRadioClick(this, displCol, base.Y, hit);
}

// ---- expand buttons

void TExtStringGrid::AddExpand(int col, int row, int expandedHeight)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // CellAngle holds the expanded height, and CellIndex the collapsed height, taken from the row
    // height at the time of adding. CellVar is the expanded flag and starts false.
    g->SetCellType(ctExpand);
    g->SetCellAngle(expandedHeight);
    g->SetCellIndex(RowHeights(row));
    g->SetCellVar(false);
    RepaintCell(DisplColIndex(col), row);
}

bool TExtStringGrid::HasExpand(int col, int row) { return BaseIs(*this, col, row, ctExpand); }

bool TExtStringGrid::ToggleExpand(int col, int row)
{
    TCellGraphic *g = BaseGraphic(*this, col, row);
    if (!g || g->CellType() != ctExpand)
        return false;
    // Flips the stored flag and returns the new state, so true means the cell is now expanded.
    const bool expanded = !g->CellVar().toBool();
    g->SetCellVar(expanded);
    RepaintCell(DisplColIndex(col), row);
    return expanded;
}

bool TExtStringGrid::GetExpandState(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    return g && g->CellType() == ctExpand && g->CellVar().toBool();
}

int TExtStringGrid::GetExpandHeight(int col, int row, bool expanded)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    // Without a graphic, the grid's default row height is returned for either state.
    if (!g)
        return DefaultRowHeight();
    return expanded ? g->CellAngle() : g->CellIndex();
}

// ---- rotation

void TExtStringGrid::AddRotated(int col, int row, qint16 angle, const QString &text)
{
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // The angle is set before the text is written, so the text goes into a cell that already has
    // its rotation.
    g->SetAngle(angle);
    SetCells(col, row, text);
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::SetRotated(int col, int row, qint16 angle)
{
    // Reuses the cell's existing graphic when there is one, and creates one only when the cell has
    // none.
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g)
        g = CreateCellGraphic(col, row);
    if (!g)
        return;
    g->SetAngle(angle);
    RepaintCell(DisplColIndex(col), row);
}

bool TExtStringGrid::IsRotated(int col, int row, int &angle)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctRotated);
    if (!g)
        return false;
    angle = g->CellAngle();
    return true;
}

// ---- application objects

void TExtStringGrid::AddInterfacedCell(int col, int row, TInterfacedPersistent *object)
{
    if (TCellGraphic *g = CreateCellGraphic(col, row)) {
        g->SetInterfacedCell(object);
        RepaintCell(DisplColIndex(col), row);
    }
}

TInterfacedPersistent *TExtStringGrid::GetInterfacedCell(int col, int row)
{
    const TCellGraphic *g = GraphicOf(*this, col, row, ctInterface);
    return g ? dynamic_cast<TInterfacedPersistent *>(g->CellBitmap()) : nullptr;
}

// ---- kinds

bool TExtStringGrid::IsClickableCell(int col, int row)
{
    const TCellGraphic *g = BaseGraphic(*this, col, row);
    // Whether a kind is clickable comes from the CellKind table for the base cell's graphic type.
    // A cell with no graphic is never clickable.
    return g && CellKind(g->CellType()).Clickable;
}

bool TExtStringGrid::IsDataCellType(TExtStringGrid *grid, int col, int row)
{
    // A null grid, like a cell without a graphic, gives false. The DataCell flag is looked up in
    // the same CellKind table.
    const TCellGraphic *g = grid ? BaseGraphic(*grid, col, row) : nullptr;
    return g && CellKind(g->CellType()).DataCell;
}

} // namespace grid
