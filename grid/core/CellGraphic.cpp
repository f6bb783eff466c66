/*
 * Sets a cell graphic's kind and the fields that kind uses, decides what the graphic deletes, and
 * keeps process-wide counters. The kind setters call FreeOwned first and SetCellType second.
 * FreeOwned must read the old kind to pick what to delete. SetCellType then reports any change to
 * or from ctNode through NoteNodeChange. SetAngle frees only when the graphic is not already
 * rotated. Constructors and destructors move the live counters, so the counts follow every graphic
 * and string list that exists.
 */
#include "grid/core/CellGraphic.h"

namespace grid {

namespace {

// Rises in each TCellGraphic constructor and falls in its destructor, so it equals the graphics
// alive at any moment.
int g_liveCount = 0;
int g_liveStrings = 0;
// Only ever increases; a reader compares two readings to learn whether any node-affecting change
// happened in between.
std::uint64_t g_nodeChanges = 0;

} // namespace

TCellStrings::TCellStrings() { ++g_liveStrings; }
TCellStrings::~TCellStrings() { --g_liveStrings; }
int TCellStrings::LiveCount() { return g_liveStrings; }

bool IsCheckedGraphic(const TCellGraphic &graphic, const QString &text, const QString &checkTrue)
{
    switch (graphic.CellType()) {
    case ctCheckBox:
    case ctRowCheckBox: return graphic.CellBoolean();
    case ctDataCheckBox:
    // The data kinds use QString equality, so the match is exact and case-sensitive: "true" does
    // not match "True".
    case ctVirtCheckBox: return text == checkTrue;
    case ctTriStateCheckBox: return graphic.CellCheckBoxState() == cbChecked;
    default: return false;
    }
}

TCellGraphic::TCellGraphic() { ++g_liveCount; }

TCellGraphic::~TCellGraphic()
{
    --g_liveCount;
    // FreeOwned runs while FCellType still holds the kind, because the kind decides what gets
    // deleted.
    FreeOwned();
}

void TCellGraphic::FreeOwned()
{
    // Bitmap-like kinds delete only objects marked as created by the graphic; other references
    // stay with whoever passed them in.
    switch (FCellType) {
    case ctBitmap:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
        if (FCellCreated)
            delete FCellBitmap;
        break;
    // These kinds always own their object; SetMultiImage allocates the ctImages list itself with
    // new.
    case ctImages:
    case ctBalloon:
        delete FCellBitmap;
        break;
    case ctIcon:
        if (FCellCreated)
            delete FCellIcon;
        break;
    // Covers check boxes and radio buttons carrying a balloon list, and every kind that never owns
    // anything (ctInterface, ctButton and so on).
    default:
        if (HoldsBalloon())
            delete FCellBitmap;
        break;
    }
    // Nulling both references makes a second call, such as a setter followed by the destructor,
    // delete nothing.
    FCellBitmap = nullptr;
    FCellIcon = nullptr;
    FCellCreated = false;
}

int TCellGraphic::LiveCount() { return g_liveCount; }

std::uint64_t TCellGraphic::NodeChanges() { return g_nodeChanges; }

void TCellGraphic::NoteNodeChange() { ++g_nodeChanges; }

bool TCellGraphic::HoldsBalloon() const
{
    // A ctCheckBox with CellAngle 1 holds a balloon; SetCheckBox writes CellAngle 0, so a freshly
    // set check box holds none.
    return (FCellType == ctCheckBox || FCellType == ctDataCheckBox || FCellType == ctRadioButton) && FCellAngle == 1;
}

void TCellGraphic::SetBitmap(platform::TObject *bitmap, bool transparent, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    // The kind changes only after FreeOwned, which still needs the previous kind to free the right
    // object.
    SetCellType(ctBitmap);
    FCellBitmap = bitmap;
    FCellTransparent = transparent;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetIcon(platform::TObject *icon, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctIcon);
    FCellIcon = icon;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetImageIdx(int index, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctImageList);
    FCellIndex = index;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetDataImage(int index, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctDataImage);
    FCellIndex = index;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetMultiImage(int col, int row, int dir, TCellHAlign hal, TCellVAlign val,
                                 const TImageChangeEvent &notifier)
{
    FreeOwned();
    // The list is owned from here on, because FreeOwned always deletes a ctImages bitmap.
    auto *list = new TIntList(col, row);
    list->OnChange = notifier;
    SetCellType(ctImages);
    FCellBitmap = list;
    // Dir 0 stores true, which the Images size function reads as side by side: n times the list
    // width.
    FCellBoolean = dir == 0;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetPicture(platform::TObject *picture, bool transparent, TStretchMode stretchMode, int padding,
                              TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctPicture);
    FCellBitmap = picture;
    FCellTransparent = transparent;
    // The stretch mode goes in CellAngle and the padding in CellIndex, where GetPictureSize reads
    // them back.
    FCellAngle = stretchMode;
    FCellIndex = padding;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetFilePicture(platform::TObject *picture, bool transparent, TStretchMode stretchMode,
                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    // SetPicture frees the old objects and fills the fields; only the kind is switched afterwards,
    // under the same created-only ownership rule.
    SetPicture(picture, transparent, stretchMode, padding, hal, val);
    SetCellType(ctFilePicture);
}

void TCellGraphic::SetButton(int width, int height, const QString &caption, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctButton);
    // Each side is cut to 16 bits. Width 80 and height 24 give (24 << 16) | 80 = 1572944; width
    // 70000 keeps only 4464.
    FCellIndex = int((quint32(height & 0xFFFF) << 16) | quint32(width & 0xFFFF));
    FCellText = caption;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetBitButton(int width, int height, const QString &caption, platform::TObject *glyph,
                                TCellHAlign hal, TCellVAlign val)
{
    SetButton(width, height, caption, hal, val);
    SetCellType(ctBitButton);
    // FreeOwned inside SetButton left CellCreated false, so the glyph is not deleted unless a
    // caller marks it as created.
    FCellBitmap = glyph;
}

void TCellGraphic::SetInterfacedCell(TInterfacedPersistent *object)
{
    FreeOwned();
    SetCellType(ctInterface);
    // ctInterface falls to FreeOwned's default branch and holds no balloon, so the graphic never
    // deletes this object.
    FCellBitmap = object;
}

void TCellGraphic::SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(data ? ctDataCheckBox : ctCheckBox);
    FCellBoolean = value;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
    FCellAngle = 0;
}

void TCellGraphic::SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctTriStateCheckBox);
    FCellCheckBoxState = value;
    FCellBoolean = false;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FreeOwned();
    SetCellType(ctRadioButton);
    FCellBoolean = value;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetAngle(qint16 angle)
{
    // The angle is widened to int before wrapping. For example, -720 becomes -360 and then 0, and
    // 725 becomes 365 and then 5.
    int a = angle;
    while (a < 0)
        a += 360;
    while (a > 360)
        a -= 360;
    // A graphic turned into a rotation lets go of what it held as its
    // former kind.
    if (FCellType != ctRotated)
        FreeOwned();
    SetCellType(ctRotated);
    FCellAngle = a;
}

void TCellGraphic::Assign(const platform::TPersistent *source)
{
    // Sources that are not cell graphics go to the base class's Assign.
    const auto *from = dynamic_cast<const TCellGraphic *>(source);
    if (!from) {
        TPersistent::Assign(source);
        return;
    }
    // A graphic assigned to itself would otherwise free its own objects before copying them.
    if (from == this)
        return;
    // The references are not copied, so after FreeOwned this graphic holds no bitmap or icon.
    FreeOwned();
    SetCellType(from->FCellType);
    FCellHAlign = from->FCellHAlign;
    FCellVAlign = from->FCellVAlign;
    FCellIndex = from->FCellIndex;
    FCellTransparent = from->FCellTransparent;
    FCellValue = from->FCellValue;
    FCellAngle = from->FCellAngle;
    FCellBoolean = from->FCellBoolean;
    FCellErrFrom = from->FCellErrFrom;
    FCellErrLen = from->FCellErrLen;
    FCellText = from->FCellText;
    FCellCreated = from->FCellCreated;
}

} // namespace grid
