#pragma once
// The one graphic object a grid cell may carry besides its text: a bitmap,
// icon, picture, image index, check box, radio group or button, button,
// progress bar, comment, shape, rating, scroll bar, balloon, rotation,
// outline node, expand button, summary marker or an application object.
//
// A TCellGraphic lives in the cell's TCellProperties as its graphic object,
// so it travels with the cell through every structure operation and is
// freed with the cell's properties. What each field means depends on the
// kind (CellType); the setters below set the kind and the fields that kind
// uses.
//
// Ownership: destroying a graphic frees CellBitmap for ctBitmap, ctRadio,
// ctPicture, ctFilePicture and ctBitButton only when CellCreated is set,
// always for ctImages and ctBalloon; CellIcon for ctIcon when CellCreated;
// and, for ctCheckBox, ctDataCheckBox and ctRadioButton with CellAngle 1,
// the balloon list held in CellBitmap. Every other reference stays the
// caller's. Some kinds keep colours where others keep objects; those
// colours live in CellBitmapColor and CellIconColor and are never freed.
//
// LiveCount() counts the graphics alive in the process (tests compare it
// with the graphics the grids can reach).

#include "grid/core/GridLists.h"

#include "platform/core/Colors.h"
#include "platform/core/Persistent.h"
#include "platform/core/StringList.h"
#include "platform/core/Rect.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace grid {

enum TCellType : std::uint8_t {
    ctBitmap,
    ctIcon,
    ctNone,
    ctImageList,
    ctCheckBox,
    ctDataCheckBox,
    ctRotated,
    ctDataImage,
    ctNode,
    ctRadio,
    ctEmpty,
    ctImages,
    ctPicture,
    ctFilePicture,
    ctValue,
    ctProgress,
    ctComment,
    ctButton,
    ctBitButton,
    ctVirtCheckBox,
    ctRowCheckBox,
    ctProgressPie,
    ctSummary,
    ctRangeIndicator,
    ctXPProgress,
    ctInterface,
    ctScrollbar,
    ctRadioButton,
    ctBalloon,
    ctShape,
    ctRating,
    ctTriStateCheckBox,
    ctExpand,
};

enum TCellHAlign : std::uint8_t { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign : std::uint8_t { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
enum TStretchMode : std::uint8_t { noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio };
enum TBalloonIcon : std::uint8_t { biNone, biInfo, biWarning, biError };

// The page size and range of an in-cell scroll bar.
struct TScrollProp {
    int PageSize = 0;
    int Range = 0;
};

// A string list a cell graphic made and owns (balloon texts, radio items of
// CreateRadio); LiveCount() counts those alive.
class TCellStrings : public platform::TStringList {
public:
    TCellStrings();
    ~TCellStrings() override;
    static int LiveCount();
};

// The base of the application objects a cell can carry (AddInterfacedCell);
// the painter asks them through IInterfacedCell.
class TInterfacedPersistent : public platform::TPersistent {};

// Whether a graphic's check box, of any check kind, is checked: its own
// state (ctCheckBox, ctRowCheckBox: CellBoolean; ctTriStateCheckBox:
// cbChecked), or the cell text equal to CheckTrue (ctDataCheckBox,
// ctVirtCheckBox). Other kinds answer false.
bool IsCheckedGraphic(const class TCellGraphic &graphic, const QString &text, const QString &checkTrue);

class TCellGraphic : public platform::TPersistent {
public:
    TCellGraphic();
    ~TCellGraphic() override;

    static int LiveCount();
    // Counts the changes that can make a cell an outline node or stop it
    // being one: a graphic's kind turning to or from ctNode, a graphic
    // given to or taken from cell properties. The cell model keeps its list
    // of node rows only while this count (and its stores) stay.
    static std::uint64_t NodeChanges();
    static void NoteNodeChange();

    TCellType CellType() const { return FCellType; }
    void SetCellType(TCellType value)
    {
        if ((FCellType == ctNode) != (value == ctNode))
            NoteNodeChange();
        FCellType = value;
    }
    platform::TObject *CellBitmap() const { return FCellBitmap; }
    void SetCellBitmap(platform::TObject *value) { FCellBitmap = value; }
    platform::TColor CellBitmapColor() const { return FCellBitmapColor; }
    void SetCellBitmapColor(platform::TColor value) { FCellBitmapColor = value; }
    platform::TObject *CellIcon() const { return FCellIcon; }
    void SetCellIcon(platform::TObject *value) { FCellIcon = value; }
    platform::TColor CellIconColor() const { return FCellIconColor; }
    void SetCellIconColor(platform::TColor value) { FCellIconColor = value; }
    TCellVAlign CellVAlign() const { return FCellVAlign; }
    void SetCellVAlign(TCellVAlign value) { FCellVAlign = value; }
    TCellHAlign CellHAlign() const { return FCellHAlign; }
    void SetCellHAlign(TCellHAlign value) { FCellHAlign = value; }
    int CellIndex() const { return FCellIndex; }
    void SetCellIndex(int value) { FCellIndex = value; }
    bool CellTransparent() const { return FCellTransparent; }
    void SetCellTransparent(bool value) { FCellTransparent = value; }
    bool CellCreated() const { return FCellCreated; }
    void SetCellCreated(bool value) { FCellCreated = value; }
    bool CellBoolean() const { return FCellBoolean; }
    void SetCellBoolean(bool value) { FCellBoolean = value; }
    int CellAngle() const { return FCellAngle; }
    void SetCellAngle(int value) { FCellAngle = value; }
    double CellValue() const { return FCellValue; }
    void SetCellValue(double value) { FCellValue = value; }
    int CellErrFrom() const { return FCellErrFrom; }
    void SetCellErrFrom(int value) { FCellErrFrom = value; }
    int CellErrLen() const { return FCellErrLen; }
    void SetCellErrLen(int value) { FCellErrLen = value; }
    const QString &CellText() const { return FCellText; }
    void SetCellText(const QString &value) { FCellText = value; }
    const QVariant &CellVar() const { return FCellVar; }
    void SetCellVar(const QVariant &value) { FCellVar = value; }
    TCheckBoxState CellCheckBoxState() const { return FCellCheckBoxState; }
    void SetCellCheckBoxState(TCheckBoxState value) { FCellCheckBoxState = value; }

    // Each setter sets the kind and the fields that kind uses (see the
    // ownership rules above for what the graphic frees).
    void SetBitmap(platform::TObject *bitmap, bool transparent, TCellHAlign hal, TCellVAlign val);
    void SetIcon(platform::TObject *icon, TCellHAlign hal, TCellVAlign val);
    void SetImageIdx(int index, TCellHAlign hal, TCellVAlign val);
    void SetDataImage(int index, TCellHAlign hal, TCellVAlign val);
    // A new owned list of image indexes for the cell; Notifier becomes its
    // change event. Dir 0 lays the images side by side.
    void SetMultiImage(int col, int row, int dir, TCellHAlign hal, TCellVAlign val, const TImageChangeEvent &notifier);
    void SetPicture(platform::TObject *picture, bool transparent, TStretchMode stretchMode, int padding,
                    TCellHAlign hal, TCellVAlign val);
    void SetFilePicture(platform::TObject *picture, bool transparent, TStretchMode stretchMode, int padding,
                        TCellHAlign hal, TCellVAlign val);
    // Size packed into CellIndex: height in the high, width in the low 16 bits.
    void SetButton(int width, int height, const QString &caption, TCellHAlign hal, TCellVAlign val);
    void SetBitButton(int width, int height, const QString &caption, platform::TObject *glyph, TCellHAlign hal,
                      TCellVAlign val);
    void SetInterfacedCell(TInterfacedPersistent *object);
    // The room a ctPicture or ctFilePicture takes in a CW x RH area, by its
    // stretch mode (CellAngle) and padding (CellIndex); (0, 0) for other
    // kinds. HasText changes nothing. (Defined with the grid's pictures.)
    platform::TPoint GetPictureSize(int cw, int rh, bool hasText) const;

    // ctCheckBox (ctDataCheckBox when Data): Value, flat look, the two
    // alignments, no balloon (CellAngle 0).
    void SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal, TCellVAlign val);
    // ctTriStateCheckBox.
    void SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal, TCellVAlign val);
    void SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val);
    // Brings the angle into 0..360 by whole turns: -90 gives 270, 450 gives
    // 90, 360 stays 360.
    void SetAngle(qint16 angle);

    // Copies the kind, both alignments, CellIndex, CellTransparent,
    // CellValue, CellAngle, CellBoolean, CellErrFrom, CellErrLen, CellText
    // and CellCreated; not the referenced objects, CellVar or
    // CellCheckBoxState. The objects this graphic referenced are let go
    // first (freed where it owned them): kept under another kind they would
    // be freed by rules that were never theirs.
    void Assign(const platform::TPersistent *source) override;

private:
    // Frees what the ownership rules give this graphic and forgets both
    // references (nothing is marked created afterwards).
    void FreeOwned();
    // The kinds whose CellBitmap is a balloon list while CellAngle is 1.
    bool HoldsBalloon() const;

    TCellType FCellType = ctNone;
    platform::TObject *FCellBitmap = nullptr;
    platform::TColor FCellBitmapColor = 0;
    platform::TObject *FCellIcon = nullptr;
    platform::TColor FCellIconColor = 0;
    TCellVAlign FCellVAlign = vaTop;
    TCellHAlign FCellHAlign = haLeft;
    int FCellIndex = 0;
    bool FCellTransparent = false;
    bool FCellCreated = false;
    bool FCellBoolean = false;
    int FCellAngle = 0;
    double FCellValue = 0;
    int FCellErrFrom = 0;
    int FCellErrLen = 0;
    QString FCellText;
    QVariant FCellVar;
    TCheckBoxState FCellCheckBoxState = cbUnchecked;
};

} // namespace grid
