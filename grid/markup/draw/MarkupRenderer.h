#pragma once
// The one engine behind every markup text of the grid suite: it lays out a
// markup text in a rectangle of a canvas and, as asked, draws it, measures
// it, or tells which anchor, picture or in-text control lies under a point.
//
// Layout runs line by line: a measuring pass decides what fits on the line
// and how wide it is, then a second pass draws the line at its aligned
// position (or, for hit testing, measures and tests it again). Text is
// measured through the canvas's DrawText in rectangle-calculation mode, so a
// test canvas can fix the metrics. The text is walked by index; every line
// consumes at least one character or tag, so layout always ends and its time
// grows linearly with the text.
//
// The canvas's font at the call is the base font. Pen colour and width,
// brush and font are as before the call when it returns. Pictures loaded
// through the cache stay in it. Nothing is raised of the engine's own;
// resource and file pictures that fail to decode raise from their loader.

#include "grid/markup/draw/PictureContainer.h"

#include "platform/graphics/Canvas.h"

#include <QString>

class QWidget;

namespace platform {
class TCustomImageList;
class TBitmap;
}

namespace grid {

// The window whose theme draws in-text controls.
using TMarkupWindow = QWidget *;

// What the caller gives one call, named after the engine's arguments.
struct TMarkupDrawInput {
    QString Text;
    platform::TRect Rect;
    platform::TCustomImageList *Images = nullptr;
    // Point to test, canvas coordinates; -1 when no test is wanted.
    int XPos = -1;
    int YPos = -1;
    // Zero-based anchor that gets a focus rectangle; -1 for none.
    int FocusLink = -1;
    // One-based anchor shown as hovered.
    int HoverLink = -1;
    int ShadowOffset = 1;
    // The second pass of each line measures and tests instead of drawing,
    // and ControlID names a control to report wherever it is.
    bool HitTestOnly = false;
    // Only the measuring pass runs: nothing drawn, every line laid out.
    bool MeasureOnly = false;
    // Image-list and shell-icon pictures drawn scaled by ResFactor.
    bool Printing = false;
    // Tags leave the text colour and the FONT backgrounds alone.
    bool IgnoreColors = false;
    // The visible phase of BLINK text.
    bool BlinkOn = true;
    // Only anchor HoverLink is underlined and takes the hover colours.
    bool HoverUnderlineOnly = false;
    // Lines break between words; without it text is cut with an ellipsis.
    bool WordWrap = true;
    // The mouse button is held (pressed look of in-text buttons).
    bool MouseDown = false;
    double ResFactor = 1.0;
    platform::TColor URLColor = platform::clBlue;
    platform::TColor HoverBkColor = platform::clNone;
    platform::TColor HoverFontColor = platform::clNone;
    platform::TColor ShadowColor = platform::clGray;
    // In HitTestOnly mode: the ID of a control to report wherever it is.
    QString ControlID;
    THTMLPictureCache *ImageCache = nullptr;
    TPictureContainer *Container = nullptr;
    TMarkupWindow WinHandle = nullptr;
    // 0 left to right, 1 right to left, 2 and 3 right-to-left reading only.
    int BiDiMode = 0;
};

// What one call reports. AnchorVal and HoverRect keep the values they had
// before the call until a hit sets them; everything else is set afresh.
struct TMarkupDrawOutput {
    // HREF of the anchor under the point, or "ctrl" over an in-text control.
    QString AnchorVal;
    // The visible text laid out (a CR for each BR).
    QString StripVal;
    // HREF of the anchor numbered FocusLink.
    QString FocusAnchor;
    // TITLE of the anchor under the point.
    QString AnchorHint;
    // Width of the widest line, total height of the lines.
    int XSize = 0;
    int YSize = 0;
    // Number of anchors laid out.
    int HyperLinks = 0;
    // One-based number of the anchor under the point; -1 when none.
    int MouseLink = -1;
    platform::TRect HoverRect;
    // The in-text control under the point (or named by the input ControlID).
    platform::TRect ControlRect;
    QString ControlID;
    QString ControlValue;
    QString ControlType;
};

// Lays out, draws, measures or hit-tests; true when the point lies on an
// anchor (HitTestOnly), a picture inside an anchor or an in-text control.
bool DrawMarkupText(platform::TCanvas &canvas, const TMarkupDrawInput &input, TMarkupDrawOutput &output);

// The same with the engine's 39 arguments in their order.
bool DrawMarkupText(platform::TCanvas &Canvas, const QString &Text, const platform::TRect &Rect,
                    platform::TCustomImageList *Images, int XPos, int YPos, int FocusLink, int HoverLink,
                    int ShadowOffset, bool HitTestOnly, bool MeasureOnly, bool Printing, bool IgnoreColors,
                    bool BlinkOn, bool HoverUnderlineOnly, bool WordWrap, bool MouseDown, double ResFactor,
                    platform::TColor URLColor, platform::TColor HoverBkColor, platform::TColor HoverFontColor,
                    platform::TColor ShadowColor, QString &AnchorVal, QString &StripVal, QString &FocusAnchor,
                    QString &AnchorHint, int &XSize, int &YSize, int &HyperLinks, int &MouseLink,
                    platform::TRect &HoverRect, platform::TRect &ControlRect, QString &ControlID,
                    QString &ControlValue, QString &ControlType, THTMLPictureCache *ImageCache,
                    TPictureContainer *Container, TMarkupWindow WinHandle, int BiDiMode);

// Text-drawing flags of the engine for a bidirectional mode: in a
// middle-east locale mode 1 swaps left and right alignment (adding right
// alignment when neither right nor centre is set) and every mode but 0 adds
// right-to-left reading. The regional settings are read at each call.
unsigned BiDiDrawTextFlags(unsigned flags, int biDiMode);

// Copies the bitmap, scaled, into rect.
void StretchDrawBitmap(platform::TCanvas &canvas, const platform::TRect &rect, const platform::TBitmap &bitmap);

} // namespace grid
