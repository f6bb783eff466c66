/*
 * Paints classic three-dimensional scroll buttons, push buttons, check boxes, radio buttons and
 * bordered edges from one-pixel solid fills and ellipses in system colours. Both public functions
 * first set a KeepTools guard, since Fill overwrites the brush and RadioButton changes the pen as
 * well. DrawFrameControl picks a helper from the type and from the kind in the low byte of state.
 * ButtonFrame draws a border and answers the face inside it, and ScrollButton centres its arrow in
 * that face. DrawEdge draws an outer and an inner edge on the chosen sides.
 */
#include "platform/graphics/FrameControl.h"

#include <algorithm>

namespace platform {

namespace {

// Restores the caller's pen and brush when drawing ends.
struct KeepTools {
    // Saves the pen and brush on construction and assigns them back in the destructor, so every
    // exit path of the holding function restores them.
    explicit KeepTools(TCanvas &c) : canvas(c), pen(c.Pen), brush(c.Brush) {}
    ~KeepTools()
    {
        canvas.Pen = pen;
        canvas.Brush = brush;
    }
    TCanvas &canvas;
    TPen pen;
    TBrush brush;
};

// Leaves the brush solid and set to color; the KeepTools guard in the public callers undoes that.
void Fill(TCanvas &c, const TRect &r, TColor color)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = color;
    c.FillRect(r);
}

// One-pixel lines along the top and left edge in `topLeft`, along the
// bottom and right edge in `bottomRight`.
void Edge(TCanvas &c, const TRect &r, TColor topLeft, TColor bottomRight)
{
    // Bottom and right are filled last, so the top-right and bottom-left corner pixels end up in
    // bottomRight.
    if (r.IsEmpty())
        return;
    Fill(c, TRect(r.Left, r.Top, r.Right, r.Top + 1), topLeft);
    Fill(c, TRect(r.Left, r.Top, r.Left + 1, r.Bottom), topLeft);
    Fill(c, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), bottomRight);
    Fill(c, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), bottomRight);
}

TRect Inset(const TRect &r, int d) { return TRect(r.Left + d, r.Top + d, r.Right - d, r.Bottom - d); }

// Raised, sunken or flat frame around a face; answers the face.
TRect ButtonFrame(TCanvas &c, const TRect &r, unsigned state, bool sunkenWhenPushed)
{
    // A checked button counts as pushed, so a latched push button draws pressed in.
    const bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
    TColor face = clBtnFace;
    if ((state & DFCS_FLAT) && (state & DFCS_HOT) && !pushed)
        face = cl3DLight;
    if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED))
        face = cl3DLight;
    if (state & DFCS_FLAT) {
        Edge(c, r, clBtnShadow, clBtnShadow);
        const TRect inner = Inset(r, 1);
        Fill(c, inner, face);
        return inner;
    }
    // Without sunkenWhenPushed, as for scroll buttons, a pressed button gets a single shadow frame
    // and a face one pixel in instead of two.
    if (pushed && sunkenWhenPushed) {
        Edge(c, r, cl3DDkShadow, clBtnHighlight);
        Edge(c, Inset(r, 1), clBtnShadow, cl3DLight);
    } else if (pushed) {
        Edge(c, r, clBtnShadow, clBtnShadow);
        Fill(c, Inset(r, 1), face);
        return Inset(r, 1);
    } else {
        Edge(c, r, cl3DLight, cl3DDkShadow);
        Edge(c, Inset(r, 1), clBtnHighlight, clBtnShadow);
    }
    const TRect inner = Inset(r, 2);
    Fill(c, inner, face);
    return inner;
}

// A solid arrow of `size` rows centred in r, pointing in direction kind.
void Arrow(TCanvas &c, const TRect &r, unsigned kind, int dx, int dy, TColor color)
{
    const int extent = std::min(r.Width(), r.Height());
    // A 12 by 12 face gives size 3: an up arrow fills rows 1, 3 and 5 pixels wide from cy - 1 to
    // cy + 1, around cx = Left + 5 + dx.
    const int size = std::max(1, (extent - 1) / 3);
    const int cx = r.Left + (r.Width() - 1) / 2 + dx;
    const int cy = r.Top + (r.Height() - 1) / 2 + dy;
    // Each pass fills one row or column; pass 0 is the tip for up and left, and the widest base
    // for down, combo box and right. Other kinds draw nothing.
    for (int i = 0; i < size; ++i) {
        const int half = size - 1 - i;
        switch (kind) {
        case DFCS_SCROLLUP:
            Fill(c, TRect(cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1), color);
            break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
            Fill(c, TRect(cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1), color);
            break;
        case DFCS_SCROLLLEFT:
            Fill(c, TRect(cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1), color);
            break;
        case DFCS_SCROLLRIGHT:
            Fill(c, TRect(cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1), color);
            break;
        default:
            break;
        }
    }
}

bool ScrollButton(TCanvas &c, TRect &rect, unsigned state)
{
    // Any other kind answers false with nothing painted.
    const unsigned kind = state & kFrameControlKindMask;
    if (kind != DFCS_SCROLLUP && kind != DFCS_SCROLLDOWN && kind != DFCS_SCROLLLEFT && kind != DFCS_SCROLLRIGHT &&
        kind != DFCS_SCROLLCOMBOBOX)
        return false;
    // Clearing DFCS_CHECKED keeps a scroll button from showing a latched face.
    const TRect face = ButtonFrame(c, rect, state & ~DFCS_CHECKED, false);
    // A pushed button shows its arrow one pixel down and right.
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    // An inactive arrow is embossed: a highlight copy one pixel down and right, with the shadow
    // arrow painted over it.
    if (state & DFCS_INACTIVE) {
        Arrow(c, face, kind, shift + 1, shift + 1, clBtnHighlight);
        Arrow(c, face, kind, shift, shift, clBtnShadow);
    } else {
        Arrow(c, face, kind, shift, shift, clBtnText);
    }
    return true;
}

void CheckMark(TCanvas &c, const TRect &box, TColor color)
{
    // A seven-pixel tick, three pixels thick, centred in the box.
    const int x0 = box.Left + (box.Width() - 7) / 2;
    // For an 11-pixel box x0 is Left + 2; rise plus the three-pixel thickness spans rows y0 to y0
    // + 6.
    const int y0 = box.Top + (box.Height() - 7) / 2;
    static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        Fill(c, TRect(x0 + i, y0 + rise[i], x0 + i + 1, y0 + rise[i] + 3), color);
}

bool CheckBox(TCanvas &c, const TRect &rect, unsigned state, bool threeState)
{
    // The box is the largest square centred in rect: a 20 by 14 rect gives a 14-pixel square three
    // pixels in from the left.
    const int side = std::min(rect.Width(), rect.Height());
    const TRect box(rect.Left + (rect.Width() - side) / 2, rect.Top + (rect.Height() - side) / 2,
                    rect.Left + (rect.Width() - side) / 2 + side, rect.Top + (rect.Height() - side) / 2 + side);
    TRect inner;
    if (state & DFCS_FLAT) {
        Edge(c, box, clBtnShadow, clBtnShadow);
        inner = Inset(box, 1);
    } else {
        Edge(c, box, clBtnShadow, clBtnHighlight);
        Edge(c, Inset(box, 1), cl3DDkShadow, cl3DLight);
        inner = Inset(box, 2);
    }
    // Inactive, pressed and three-state checked boxes fill with the button face instead of the
    // window colour.
    const bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) || (threeState && (state & DFCS_CHECKED));
    Fill(c, inner, grey ? clBtnFace : clWindow);
    // The tick is shadow-coloured when inactive or three-state.
    if (state & DFCS_CHECKED)
        CheckMark(c, inner, (state & DFCS_INACTIVE) || threeState ? clBtnShadow : clWindowText);
    return true;
}

bool RadioButton(TCanvas &c, const TRect &rect, unsigned state)
{
    const int side = std::min(rect.Width(), rect.Height());
    const TRect box(rect.Left + (rect.Width() - side) / 2, rect.Top + (rect.Height() - side) / 2,
                    rect.Left + (rect.Width() - side) / 2 + side, rect.Top + (rect.Height() - side) / 2 + side);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow;
    c.Pen.Color = clBtnShadow;
    c.Ellipse(box);
    // The dark inner ring needs a side above four and uses a clear brush so the fill beneath
    // stays.
    if (!(state & DFCS_FLAT) && side > 4) {
        c.Brush.Style = bsClear;
        c.Pen.Color = cl3DDkShadow;
        c.Ellipse(Inset(box, 1));
    }
    // A 13-pixel box gives a 5-pixel dot, inset by side / 3 = 4.
    if ((state & DFCS_CHECKED) && side > 8) {
        const TColor dot = (state & DFCS_INACTIVE) ? clBtnShadow : clWindowText;
        c.Brush.Style = bsSolid;
        c.Brush.Color = dot;
        c.Pen.Color = dot;
        c.Ellipse(Inset(box, side / 3));
    }
    return true;
}

} // namespace

bool DrawFrameControl(TCanvas &canvas, TRect &rect, unsigned type, unsigned state)
{
    // Built before any branch, so even a false answer leaves the pen and brush as they were.
    KeepTools keep(canvas);
    const unsigned kind = state & kFrameControlKindMask;
    if (type == DFC_SCROLL)
        return ScrollButton(canvas, rect, state);
    if (type != DFC_BUTTON)
        return false;
    // DFCS_BUTTONCHECK is zero, so a button state with no kind bits draws a check box.
    switch (kind) {
    case DFCS_BUTTONPUSH: {
        const TRect face = ButtonFrame(canvas, rect, state, true);
        if (state & DFCS_ADJUSTRECT)
            rect = face;
        return true;
    }
    case DFCS_BUTTONCHECK:
        return CheckBox(canvas, rect, state, false);
    case DFCS_BUTTON3STATE:
        return CheckBox(canvas, rect, state, true);
    case DFCS_BUTTONRADIO:
        return RadioButton(canvas, rect, state);
    default:
        return false;
    }
}

TRect DrawEdge(TCanvas &canvas, const TRect &rect, unsigned edge, unsigned sides)
{
    KeepTools keep(canvas);
    const bool flat = sides & BF_FLAT;
    // Works like Edge but only on the requested sides, in the same corner order.
    const auto sidesIn = [&](const TRect &r, TColor topLeft, TColor bottomRight) {
        if (r.IsEmpty())
            return;
        if (sides & BF_TOP)
            Fill(canvas, TRect(r.Left, r.Top, r.Right, r.Top + 1), topLeft);
        if (sides & BF_LEFT)
            Fill(canvas, TRect(r.Left, r.Top, r.Left + 1, r.Bottom), topLeft);
        if (sides & BF_BOTTOM)
            Fill(canvas, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), bottomRight);
        if (sides & BF_RIGHT)
            Fill(canvas, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), bottomRight);
    };
    const bool outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const bool innerEdge = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    // BF_FLAT wins over the kind, and raised wins over sunken when both are set.
    if (flat && outer)
        sidesIn(rect, clBtnShadow, clBtnShadow);
    else if (edge & BDR_RAISEDOUTER)
        sidesIn(rect, cl3DLight, cl3DDkShadow);
    else if (edge & BDR_SUNKENOUTER)
        sidesIn(rect, clBtnShadow, clBtnHighlight);
    // Without an outer edge the inner one takes the border itself.
    const TRect inner = outer ? Inset(rect, 1) : rect;
    if (flat && innerEdge)
        sidesIn(inner, clBtnFace, clBtnFace);
    else if (edge & BDR_RAISEDINNER)
        sidesIn(inner, clBtnHighlight, clBtnShadow);
    else if (edge & BDR_SUNKENINNER)
        sidesIn(inner, cl3DDkShadow, cl3DLight);
    if (!(sides & BF_ADJUST))
        return rect;
    // BDR_RAISEDOUTER | BDR_SUNKENINNER with BF_LEFT | BF_TOP | BF_ADJUST turns (0, 0, 10, 10)
    // into (2, 2, 10, 10).
    const int depth = (outer ? 1 : 0) + (innerEdge ? 1 : 0);
    TRect adjusted = rect;
    if (sides & BF_LEFT)
        adjusted.Left += depth;
    if (sides & BF_TOP)
        adjusted.Top += depth;
    if (sides & BF_RIGHT)
        adjusted.Right -= depth;
    if (sides & BF_BOTTOM)
        adjusted.Bottom -= depth;
    return adjusted;
}

} // namespace platform
