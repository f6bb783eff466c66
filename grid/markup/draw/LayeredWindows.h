#pragma once
// The two layered-window calls the grid makes for its semi-transparent
// windows, guarded so that they never fail where layering is missing.
//
// CallSetLayeredWindowAttributes: LWA_ALPHA makes the whole window
// alpha/255 opaque; LWA_COLORKEY cuts the pixels of the key colour out of
// the window's shape (as the window looks now).
// CallUpdateLayeredWindow: moves and sizes the window when a point or size
// is given and shows the source image (premultiplied ARGB, from the source
// point, at the given size) as its content, with the blend's constant alpha
// as the window's opacity; ULW_COLORKEY also cuts the key colour out.
// Both answer true where the window system offers neither opacity nor
// shapes (they then change nothing), false only for a missing window.

#include "platform/graphics/Canvas.h"

#include <QImage>

class QWidget;

namespace grid {

constexpr unsigned LWA_COLORKEY = 0x1;
constexpr unsigned LWA_ALPHA = 0x2;
constexpr unsigned ULW_COLORKEY = 0x1;
constexpr unsigned ULW_ALPHA = 0x2;
constexpr unsigned ULW_OPAQUE = 0x4;
constexpr quint8 AC_SRC_OVER = 0;
constexpr quint8 AC_SRC_ALPHA = 1;

struct TBlendFunction {
    quint8 BlendOp = AC_SRC_OVER;
    quint8 BlendFlags = 0;
    quint8 SourceConstantAlpha = 255;
    quint8 AlphaFormat = AC_SRC_ALPHA;
};

bool CallSetLayeredWindowAttributes(QWidget *window, platform::TColor colorKey, quint8 alpha, unsigned flags);

// destination: unused (the window's own surface); source: the picture to
// show, null to keep what the window shows.
bool CallUpdateLayeredWindow(QWidget *window, platform::TCanvas *destination, const platform::TPoint *destinationPoint,
                             const platform::TSize *size, const QImage *source, const platform::TPoint *sourcePoint,
                             platform::TColor colorKey, const TBlendFunction *blend, unsigned flags);

// The picture a layered window currently shows through
// CallUpdateLayeredWindow (null when none), for tests.
QImage LayeredWindowContent(const QWidget *window);

} // namespace grid
