#include "grid/core/CellGraphic.h"

namespace grid {

namespace {

int g_liveCount = 0;

} // namespace

TCellGraphic::TCellGraphic() { ++g_liveCount; }

TCellGraphic::~TCellGraphic()
{
    --g_liveCount;
    FreeOwned();
}

void TCellGraphic::FreeOwned()
{
    switch (FCellType) {
    case ctBitmap:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
        if (FCellCreated)
            delete FCellBitmap;
        break;
    case ctImages:
    case ctBalloon:
        delete FCellBitmap;
        break;
    case ctIcon:
        if (FCellCreated)
            delete FCellIcon;
        break;
    default:
        if (HoldsBalloon())
            delete FCellBitmap;
        break;
    }
    FCellBitmap = nullptr;
    FCellIcon = nullptr;
}

int TCellGraphic::LiveCount() { return g_liveCount; }

bool TCellGraphic::HoldsBalloon() const
{
    return (FCellType == ctCheckBox || FCellType == ctDataCheckBox || FCellType == ctRadioButton) && FCellAngle == 1;
}

void TCellGraphic::SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = data ? ctDataCheckBox : ctCheckBox;
    FCellBoolean = value;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
    FCellAngle = 0;
}

void TCellGraphic::SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctTriStateCheckBox;
    FCellCheckBoxState = value;
    FCellBoolean = false;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctRadioButton;
    FCellBoolean = value;
    FCellTransparent = flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetAngle(qint16 angle)
{
    int a = angle;
    while (a < 0)
        a += 360;
    while (a > 360)
        a -= 360;
    FCellType = ctRotated;
    FCellAngle = a;
}

void TCellGraphic::Assign(const platform::TPersistent *source)
{
    const auto *from = dynamic_cast<const TCellGraphic *>(source);
    if (!from) {
        TPersistent::Assign(source);
        return;
    }
    if (from == this)
        return;
    FreeOwned();
    FCellType = from->FCellType;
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
