#pragma once
// A small window that floats above the program's windows without ever
// taking the activation or the keyboard: the soft frame around an edited
// cell, balloons, hints, the picture of a selection being moved, the arrows
// marking a drop position.
//
// It is a top-level window without frame or task-bar entry, shown without
// activation, staying on top. What it shows is, in this order of choice:
// a content picture (SetContent: premultiplied ARGB, each pixel with its own
// alpha), else what Paint() draws on Canvas(), by default a fill in the
// control's Color (clBtnFace at the start).
// The whole window can be made partly transparent (SetOpacity, 255 opaque)
// and cut to a shape (SetShape: only the region's pixels belong to the
// window; the mouse passes through the rest).
//
// Owner: the widget given at construction (it frees the window with itself
// and keeps it above its own window); null for a free window. Starts
// hidden, at size 0 x 0.
//
// Where the windowing system does not let a program place its own top-level
// windows (Wayland), a window with an owner stands in as a child overlay of
// the owner's top-level window instead: same picture, same screen place
// while that place lies over the owner's window, never the activation.

#include "platform/controls/CustomControl.h"

#include <QImage>
#include <QRegion>

namespace platform {

// Whether the windowing system places top-level windows where the program
// asks (not so on Wayland).
bool TopLevelPlacementHonoured();

class TOverlayWindow : public TCustomControl {
public:
    explicit TOverlayWindow(QWidget *owner = nullptr);

    // The window's picture (converted to premultiplied ARGB); a null image
    // returns to Paint(). The window is repainted.
    void SetContent(const QImage &image);
    const QImage &Content() const { return m_content; }

    // 0 .. 255, 255 opaque.
    quint8 Opacity() const { return m_opacity; }
    void SetOpacity(quint8 value);

    // The control's colour, used by the default Paint only: the window
    // never fills its background itself (its pixels keep their alpha).
    void SetColor(TColor value) override;

    // Client coordinates; an empty region removes the shape.
    void SetShape(const QRegion &region);
    QRegion Shape() const { return m_shape; }

    // Moves and sizes the window (screen coordinates) and shows it above
    // the others, without activating it.
    void ShowAt(const TRect &bounds);
    void ShowNoActivate();
    void Hide() { hide(); }
    // Screen coordinates.
    TRect BoundsRect() const;

    // Whether the window shows as a child overlay of its owner's window
    // (see above); the start value follows the windowing system. Switched
    // while hidden.
    bool ChildOverlay() const { return m_childOverlay; }
    void SetChildOverlay(bool value);

protected:
    // The default fills the client with Color.
    void Paint() override;

private:
    QWidget *m_owner;
    bool m_childOverlay = false;
    QImage m_content;
    QRegion m_shape;
    quint8 m_opacity = 255;
};

} // namespace platform
