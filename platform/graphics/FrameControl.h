#pragma once
// Frame controls painted by the layer itself: the classic three-dimensional
// scroll-bar buttons (arrows and the combo box's drop button) and buttons
// (push, check box, three-state check box, radio button), in the colours of
// the fixed system-colour table, so they look the same on every desktop.
//
// DrawFrameControl(canvas, rect, type, state): type is DFC_SCROLL or
// DFC_BUTTON; state combines one kind (DFCS_SCROLL... or DFCS_BUTTON...)
// with any of the flags. The canvas's pen and brush are left as they were.
// An unknown type or kind draws nothing and answers false.

#include "platform/graphics/Canvas.h"

namespace platform {

enum TFrameControlType : unsigned {
    DFC_SCROLL = 3,
    DFC_BUTTON = 4,
};

enum TFrameControlState : unsigned {
    // Scroll kinds.
    DFCS_SCROLLUP = 0x0,
    DFCS_SCROLLDOWN = 0x1,
    DFCS_SCROLLLEFT = 0x2,
    DFCS_SCROLLRIGHT = 0x3,
    DFCS_SCROLLCOMBOBOX = 0x5,
    // Button kinds.
    DFCS_BUTTONCHECK = 0x0,
    DFCS_BUTTONRADIO = 0x4,
    DFCS_BUTTON3STATE = 0x8,
    DFCS_BUTTONPUSH = 0x10,
    // Flags.
    DFCS_INACTIVE = 0x100,  // greyed
    DFCS_PUSHED = 0x200,    // pressed in
    DFCS_CHECKED = 0x400,   // check mark, radio dot, latched push button
    DFCS_ADJUSTRECT = 0x2000, // push button: rect becomes the face inside the edge
    DFCS_HOT = 0x1000,      // under the pointer (lighter face when flat)
    DFCS_FLAT = 0x4000,     // one-pixel frame instead of the raised edge
};

constexpr unsigned kFrameControlKindMask = 0xFF;

bool DrawFrameControl(TCanvas &canvas, TRect &rect, unsigned type, unsigned state);

// Three-dimensional edges along chosen sides of a rectangle: the outer edge
// on the rectangle's border, the inner one a pixel inside. Raised: light
// top and left, dark bottom and right; sunken the other way round.
enum TEdgeKind : unsigned {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
};
enum TEdgeSides : unsigned {
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = 0xF,
    // The answer is the rectangle inside the edges drawn (one pixel in on
    // each chosen side per edge drawn).
    BF_ADJUST = 0x2000,
    // Flat edges: the outer one in the button shadow colour, the inner one
    // in the button face colour, whatever their kind.
    BF_FLAT = 0x4000,
};
// Answers the rectangle inside the edges with BF_ADJUST, else rect.
TRect DrawEdge(TCanvas &canvas, const TRect &rect, unsigned edge, unsigned sides);

} // namespace platform
