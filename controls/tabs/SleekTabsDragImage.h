#pragma once
// Picture routines of the floating window that follows a dragged tab when it
// is over no strip: scaling, copying a control's picture, making a bitmap
// opaque, keying one colour out, and the borderless see-through window that
// shows the result. Stateless; UI thread.
//
// Bitmaps are 32-bit images with premultiplied alpha
// (QImage::Format_ARGB32_Premultiplied); their pixels lie in memory as blue,
// green, red and alpha bytes.

#include "controls/tabs/SleekTabsColors.h"

#include "platform/controls/Forms.h"

#include <QImage>

class QWidget;

namespace sleektabs {

// Dest becomes Source resized by Factor (smooth resampling; at least one
// pixel each way).
void ScaleImage(const QImage &source, QImage &dest, double factor);

// Copies the control's client area (as it draws itself) into Bitmap with its
// top-left corner at (X, Y); parts outside the bitmap are cut off.
void CopyControlToBitmap(QWidget *control, QImage &bitmap, int x, int y);

// Every pixel of the bitmap made opaque, keeping its colour.
void ConvertBitmapToGDIP(QImage &bitmap);

// Every pixel whose blue, green and red bytes equal bytes 0, 1 and 2 of the
// colour value gets alpha Alpha and its colour bytes scaled by Alpha / 255
// (premultiplied); other pixels are untouched. The bitmap must be 32-bit.
void SetColorAlpha(QImage &bitmap, TColor color, quint8 alpha);

// Marks a window as a floating drag picture: the lookup of the strip under
// the mouse looks past such windows.
inline constexpr const char *DragImageProperty = "sleekTabsDragImage";

// A borderless window that shows a premultiplied picture with a constant
// alpha on top, ignores the mouse and takes no focus.
class TAlphaBlendForm : public platform::TForm {
public:
    TAlphaBlendForm(QWidget *owner, const QImage &picture, quint8 alpha);
    const QImage &Picture() const { return FPicture; }
    quint8 Alpha() const { return FAlpha; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FPicture;
    quint8 FAlpha;
};

// A new window owned by Owner whose client size is the bitmap's, showing the
// bitmap with constant alpha Alpha. It is not shown; the caller places and
// shows it.
TAlphaBlendForm *CreateAlphaBlendForm(QWidget *owner, const QImage &bitmap, quint8 alpha);

} // namespace sleektabs
